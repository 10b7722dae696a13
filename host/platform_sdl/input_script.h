// Scripted joypad input and the recording of live input.
#pragma once

struct GBContext;

// Parses and installs a script; false when it is rejected.
bool gb_platform_set_input_script(const char* script);
// Records the run's live joypad input into `path` (null or empty: stop).
void gb_platform_set_input_record_file(const char* path);

// Releases every scripted button.
void reset_scripted_joypad_state();
// The script step of event polling: scripted presses for the current time.
void step_input_script(GBContext* ctx);
// The record step of event polling.
void step_input_record();
void close_input_record_file();
