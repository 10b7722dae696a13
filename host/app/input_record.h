// `--record-input`: the live joypad input of a run (keyboard and controller,
// not the script) written as cycle-anchored script tokens, so that the file
// fed back through `--input` presses the same lines at the same cycles.
#pragma once

#include <cstdint>
#include <string>

struct GBContext;

// Starts recording to `path`, truncating it (null or empty: stops). Any
// recording before is closed first. The first write that fails (the final
// newline and close included) is reported once on standard error and ends
// the recording; the run goes on.
void gb_platform_set_input_record_file(const char* path);
bool input_record_file_open();

// The record step of event polling, with the context's cycle counter and
// the manual joypad bytes.
void step_input_record(const GBContext* ctx);
// One poll's sample: a change of the bytes ends the open segment (written
// when something was held in it for at least one cycle) and opens the next.
void record_input_sample(uint64_t cycle, uint8_t dpad, uint8_t buttons);

// Writes the open segment when something was held in it, and closes it.
void flush_input_record_segment();
// Flushes, ends the line and closes the file (also at process exit).
void close_input_record_file();

// "c<start>:<letters>:<length>", the letters of the pressed lines in the
// order U D L R A B S T.
std::string format_input_record_token(uint64_t start, uint64_t length, uint8_t dpad, uint8_t buttons);
