// The differential runner's joypad script, fed to both machines alike.
//
// Comma-separated pieces "when:buttons:duration" (empty pieces are skipped):
//   when      N or FN (from frame N), CN (from cycle N); the letter in either case
//   buttons   U D L R A B T (Select) S (Start) among its first 31 characters;
//             any other character presses nothing
//   duration  frames or cycles the press lasts, at least 1
// There are no periodic entries: the host's "P" form is an invalid piece here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/app/input_script.h"
#include "runtime/context.h"

enum GBDiffScriptKind : uint32_t {
    GB_DIFF_SCRIPT_FRAMES = 0,
    GB_DIFF_SCRIPT_CYCLES = 1,
};

struct GBDiffScriptEntry {
    uint32_t kind;
    uint64_t start;          // first frame or cycle at which the entry holds
    uint64_t duration;       // frames or cycles it holds, at least 1
    uint8_t direction_bits;  // 0 = pressed: bit 0 Right, 1 Left, 2 Up, 3 Down; others 1
    uint8_t button_bits;     // 0 = pressed: bit 0 A, 1 B, 2 Select, 3 Start; others 1
    friend bool operator==(const GBDiffScriptEntry&, const GBDiffScriptEntry&) = default;
};

constexpr unsigned GB_DIFF_SCRIPT_MAX_ENTRIES = 2048;

struct GBDiffInputScript {
    std::vector<GBDiffScriptEntry> entries;  // at most GB_DIFF_SCRIPT_MAX_ENTRIES
    uint64_t frame = 0;                      // frames both machines have completed
};

// Parses a script text into `script` (its frame counter starts at 0). On
// failure `error` holds the reason and `script` has no entries.
bool gb_diff_parse_input_script(const char* text, GBDiffInputScript* script, std::string* error);

// Sets a machine's joypad bytes {directions, buttons} to what the script
// presses now (its cycle counter for cycle entries, the script's frame for
// frame entries), requests the joypad interrupt for a newly pressed line that
// P1 selects, and sets `last_joypad`. A null context is at cycle 0 and gets
// only the bytes.
void gb_diff_apply_input_state(const GBDiffInputScript& script, GBContext* ctx, uint8_t joypad_state[2]);

// Skips leading white space and cuts trailing white space in place.
inline char* gb_diff_trim_ascii(char* text) { return trim_ascii(text); }
