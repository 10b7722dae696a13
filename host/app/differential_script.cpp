/*
 * Turns the script text into a list of timed presses and works out which joypad lines they hold
 * down at a given moment. Parsing copies the text and cuts the copy in place, at commas and then
 * at colons, so the pieces are plain pointers into one buffer. Applying tests the entries against
 * the context's cycle count or the script's frame counter, then overwrites both joypad bytes.
 */
#include "host/app/differential_script.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/app/input_bindings.h"

namespace {

constexpr size_t kButtonFieldLength = 31;

// The when field: an optional F or C, then the first frame or cycle.
bool parse_when(char* when, GBDiffScriptEntry* entry) {
    entry->kind = GB_DIFF_SCRIPT_FRAMES;
    if (*when == 'C' || *when == 'c') {
        entry->kind = GB_DIFF_SCRIPT_CYCLES;
        ++when;
    } else if (*when == 'F' || *when == 'f') {
        ++when;
    }
    // Trimmed again because blanks may follow the letter: "C 100" starts at cycle 100.
    return parse_script_u64(gb_diff_trim_ascii(when), &entry->start);
}

void parse_buttons(const char* letters, GBDiffScriptEntry* entry) {
    for (size_t i = 0; i < kButtonFieldLength && letters[i]; ++i) {
        press_script_button(letters[i], &entry->direction_bits, &entry->button_bits);
    }
}

// One piece, cut in place at its first two colons.
bool parse_piece(char* piece, GBDiffScriptEntry* entry) {
    piece = gb_diff_trim_ascii(piece);
    char* first_colon = std::strchr(piece, ':');
    if (!first_colon) return false;
    char* second_colon = std::strchr(first_colon + 1, ':');
    if (!second_colon) return false;
    *first_colon = '\0';
    *second_colon = '\0';
    char* when = gb_diff_trim_ascii(piece);
    char* buttons = gb_diff_trim_ascii(first_colon + 1);
    char* duration = gb_diff_trim_ascii(second_colon + 1);
    *entry = GBDiffScriptEntry{GB_DIFF_SCRIPT_FRAMES, 0, 0, 0xFF, 0xFF};
    if (!parse_when(when, entry)) return false;
    if (!parse_script_u64(duration, &entry->duration) || entry->duration == 0) return false;
    parse_buttons(buttons, entry);
    return true;
}

bool parse_copy(char* text, GBDiffInputScript* script, std::string* error) {
    for (char* piece = text; piece;) {
        char* comma = std::strchr(piece, ',');
        if (comma) *comma = '\0';
        // Tested before any trimming, so "1:A:2,,3:B:4" gives two entries, while a piece of blanks
        // alone has no colons and fails the parse.
        if (*piece) {
            if (script->entries.size() == GB_DIFF_SCRIPT_MAX_ENTRIES) {
                char line[64];
                std::snprintf(line, sizeof line, "input script exceeds %u entries", GB_DIFF_SCRIPT_MAX_ENTRIES);
                *error = line;
                return false;
            }
            // Kept before parsing, which cuts the piece at its colons.
            const std::string as_written = piece;
            GBDiffScriptEntry entry;
            if (!parse_piece(piece, &entry)) {
                *error = "invalid input script token: " + as_written;
                return false;
            }
            script->entries.push_back(entry);
        }
        piece = comma ? comma + 1 : nullptr;
    }
    return true;
}

// Whether `t` lies in [start, start + duration), without overflow.
bool holds_at(const GBDiffScriptEntry& entry, uint64_t t) {
    // With start 10 and duration 3, t = 12 gives 2 < 3 and holds, while t = 13 gives 3 and does
    // not. The first test keeps t = 9 from wrapping round in the subtraction.
    return t >= entry.start && t - entry.start < entry.duration;
}

}  // namespace

bool gb_diff_parse_input_script(const char* text, GBDiffInputScript* script, std::string* error) {
    script->entries.clear();
    script->frame = 0;
    if (!text) return true;
    try {
        std::vector<char> copy(text, text + std::strlen(text) + 1);
        if (parse_copy(copy.data(), script, error)) return true;
    } catch (const std::bad_alloc&) {
        *error = "failed to allocate input script copy";
    }
    // Drops the entries accepted before the bad piece, so a failed parse leaves no half script.
    script->entries.clear();
    return false;
}

void gb_diff_apply_input_state(const GBDiffInputScript& script, GBContext* ctx, uint8_t joypad_state[2]) {
    const uint64_t cycle = ctx ? ctx->total_cycles : 0;
    GBJoypadBytes now;
    for (const GBDiffScriptEntry& entry : script.entries) {
        if (!holds_at(entry, entry.kind == GB_DIFF_SCRIPT_CYCLES ? cycle : script.frame)) continue;
        // A 0 bit means pressed, so AND merges overlapping entries: Right (0xFE) with Down (0xF7)
        // gives 0xF6, both held.
        now.dpad &= entry.direction_bits;
        now.buttons &= entry.button_bits;
    }
    // Taken before the bytes are overwritten, since finding a new press needs the old state as
    // well as the new.
    const GBJoypadBytes before{joypad_state[0], joypad_state[1]};
    joypad_state[0] = now.dpad;
    joypad_state[1] = now.buttons;
    if (!ctx) return;
    request_joypad_interrupt_on_press(ctx, joypad_select_register(ctx), before, now);
    ctx->last_joypad = uint8_t(now.dpad & now.buttons);
}
