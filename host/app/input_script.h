// Scripted joypad input (`--input`): the script text format, its entries'
// activity windows, and the installed script that presses buttons at every
// event poll.
//
// A script is comma-separated tokens "when:buttons:duration" (blanks around
// a token and its parts are ignored):
//   when      N or FN (frame-anchored, frame N), CN (cycle N), or PA-B/Q
//             (cycles A, A+Q, A+2Q, ... up to B); the letters in either case
//   buttons   1..15 of A B U D L R S (Start) T (Select), upper case
//   duration  frames or cycles each press lasts, at least 1
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/app/input_bindings.h"

struct GBContext;

enum GBInputScriptKind : uint32_t {
    GB_SCRIPT_FRAME_ANCHORED = 0,
    GB_SCRIPT_CYCLE_ANCHORED = 1,
};

struct GBInputScriptEntry {
    uint32_t kind = GB_SCRIPT_FRAME_ANCHORED;
    uint64_t first = 0;     // first frame or cycle
    uint64_t last = 0;      // last start cycle of a periodic entry; = first otherwise
    uint64_t period = 0;    // cycles between repetitions; 0 = not periodic
    uint64_t duration = 1;  // frames or cycles each press lasts
    uint8_t dpad_mask = 0xFF;
    uint8_t buttons_mask = 0xFF;

    friend bool operator==(const GBInputScriptEntry&, const GBInputScriptEntry&) = default;
};

constexpr unsigned GB_INPUT_SCRIPT_MAX_ENTRIES = 2048;

// The scripted joypad bytes (0xFF = nothing pressed), ANDed into the effective joypad.
extern uint8_t g_script_joypad_dpad;
extern uint8_t g_script_joypad_buttons;

// Parses a whole script. On failure `error` holds the line to print
// (ending in a newline) and `entries` is left empty.
bool parse_input_script(const char* text, std::vector<GBInputScriptEntry>* entries, std::string* error);

// Plain decimal digits, at most 2^64 - 1.
bool parse_script_u64(const char* text, uint64_t* value);
// Clears the bit of a button letter (R L U D in `dpad_mask`, A B T S in
// `buttons_mask`); false for a letter that names no button.
bool press_script_button(char letter, uint8_t* dpad_mask, uint8_t* buttons_mask);
// Skips leading blanks and cuts trailing ones in place.
char* trim_ascii(char* text);

// Whether an entry presses its buttons at frame `frame` and cycle `cycle`.
bool input_script_entry_active(const GBInputScriptEntry& entry, uint64_t frame, uint64_t cycle);
// The AND of every active entry's masks.
GBJoypadBytes input_script_joypad(const std::vector<GBInputScriptEntry>& entries, uint64_t frame, uint64_t cycle);

// Parses and installs a script (null: removes it and returns true). A
// rejected script prints its message and leaves no script installed.
bool gb_platform_set_input_script(const char* script);
size_t installed_input_script_size();

// Releases every scripted button.
void reset_scripted_joypad_state();
// The script step of event polling: the scripted bytes for the context's
// cycle counter and `frame` (frames presented so far), and the joypad
// interrupt for newly scripted presses that P1 selects.
void step_input_script(GBContext* ctx, uint64_t frame);
