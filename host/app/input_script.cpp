/*
 * Turns the text of an input script into masked press entries and, at each poll, turns the
 * installed entries into scripted joypad bytes. Text is split at commas, each token at its colons,
 * and the parts are parsed in a scratch copy that is cut in place. An accepted list replaces
 * g_input_script, the state shared between installing and stepping. Bytes and masks are active
 * low: a cleared bit is a pressed line, so ANDing masks combines presses.
 */
#include "host/app/input_script.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "runtime/context.h"

uint8_t g_script_joypad_dpad = 0xFF;
uint8_t g_script_joypad_buttons = 0xFF;

namespace {

std::vector<GBInputScriptEntry> g_input_script;

constexpr size_t kMaxButtonLetters = 15;

// The cast matters because std::isspace is undefined for negative values other than EOF, which a
// plain char above 0x7F can yield.
bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool adds_without_overflow(uint64_t a, uint64_t b) { return a <= UINT64_MAX - b; }

// "A-B/Q": exactly one '-', and after it exactly one '/'.
bool parse_period(char* text, GBInputScriptEntry* entry) {
    char* dash = std::strchr(text, '-');
    if (!dash || std::strchr(dash + 1, '-')) return false;
    char* slash = std::strchr(dash + 1, '/');
    // The last test rejects a slash before the dash, which the search from the dash onwards would
    // miss.
    if (!slash || std::strchr(slash + 1, '/') || std::strchr(text, '/') != slash) return false;
    *dash = '\0';
    *slash = '\0';
    return parse_script_u64(text, &entry->first) && parse_script_u64(dash + 1, &entry->last) &&
           parse_script_u64(slash + 1, &entry->period);
}

// Without a prefix letter the kind stays frame-anchored, the default of a fresh entry. The number
// must follow the letter directly, since parse_script_u64 refuses blanks.
bool parse_when(char* when, GBInputScriptEntry* entry, bool* periodic) {
    switch (when[0]) {
        case 'F':
        case 'f': ++when; break;
        case 'C':
        case 'c':
            entry->kind = GB_SCRIPT_CYCLE_ANCHORED;
            ++when;
            break;
        case 'P':
        case 'p':
            entry->kind = GB_SCRIPT_CYCLE_ANCHORED;
            *periodic = true;
            return parse_period(when + 1, entry);
        default: break;
    }
    if (!parse_script_u64(when, &entry->first)) return false;
    entry->last = entry->first;
    return true;
}

// Expects masks that start at 0xFF, as parse_token's fresh entry gives. "UA" yields dpad_mask 0xFB
// and buttons_mask 0xFE; a repeated letter clears the same bit again and changes nothing.
bool parse_buttons(const char* letters, GBInputScriptEntry* entry) {
    const size_t count = std::strlen(letters);
    if (count == 0 || count > kMaxButtonLetters) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!press_script_button(letters[i], &entry->dpad_mask, &entry->buttons_mask)) return false;
    }
    return true;
}

// One trimmed token "when:buttons:duration".
bool parse_token(char* token, GBInputScriptEntry* entry) {
    char* first_colon = std::strchr(token, ':');
    if (!first_colon) return false;
    char* second_colon = std::strchr(first_colon + 1, ':');
    if (!second_colon || std::strchr(second_colon + 1, ':')) return false;
    *first_colon = '\0';
    *second_colon = '\0';
    *entry = GBInputScriptEntry{};
    bool periodic = false;
    if (!parse_when(trim_ascii(token), entry, &periodic)) return false;
    if (!parse_buttons(trim_ascii(first_colon + 1), entry)) return false;
    if (!parse_script_u64(trim_ascii(second_colon + 1), &entry->duration) || entry->duration == 0) return false;
    // The end of the window, start plus duration, must fit in 64 bits because
    // input_script_entry_active adds them unchecked.
    if (!periodic) return adds_without_overflow(entry->first, entry->duration);
    // A duration of at least 1 that is below the period forces a period of 2 or more, so a
    // periodic entry can't be mistaken for a single press (period 0), and the button is released
    // between repetitions.
    return entry->first <= entry->last && entry->duration < entry->period &&
           adds_without_overflow(entry->last, entry->duration);
}

bool parse_copy(char* text, std::vector<GBInputScriptEntry>* entries, std::string* error) {
    char* token = text;
    while (token) {
        char* comma = std::strchr(token, ',');
        if (comma) *comma = '\0';
        // Tested before the token is parsed, so 2048 tokens pass and the next one fails even if it
        // is malformed.
        if (entries->size() == GB_INPUT_SCRIPT_MAX_ENTRIES) {
            char line[96];
            std::snprintf(line, sizeof line, "[AUTO] Invalid input script: exceeds %u entries\n",
                          GB_INPUT_SCRIPT_MAX_ENTRIES);
            *error = line;
            return false;
        }
        token = trim_ascii(token);
        // Copied before parsing, which cuts the token at its colons.
        const std::string as_written = token;
        GBInputScriptEntry entry;
        if (!parse_token(token, &entry)) {
            *error = "[AUTO] Invalid input token '" + as_written + "'\n";
            return false;
        }
        entries->push_back(entry);
        // The comma was found before trimming and parsing wrote further terminators into the
        // token, so it still leads to the next one.
        token = comma ? comma + 1 : nullptr;
    }
    return true;
}

}  // namespace

bool press_script_button(char letter, uint8_t* dpad_mask, uint8_t* buttons_mask) {
    switch (letter) {
        case 'R': *dpad_mask &= ~0x01; return true;
        case 'L': *dpad_mask &= ~0x02; return true;
        case 'U': *dpad_mask &= ~0x04; return true;
        case 'D': *dpad_mask &= ~0x08; return true;
        case 'A': *buttons_mask &= ~0x01; return true;
        case 'B': *buttons_mask &= ~0x02; return true;
        case 'T': *buttons_mask &= ~0x04; return true;
        case 'S': *buttons_mask &= ~0x08; return true;
        default: return false;
    }
}

// The leading loop stops at the terminator, which is not a blank, so an all-blank text becomes an
// empty string. The result points into the caller's buffer.
char* trim_ascii(char* text) {
    while (is_blank(*text)) ++text;
    size_t length = std::strlen(text);
    while (length > 0 && is_blank(text[length - 1])) text[--length] = '\0';
    return text;
}

bool parse_script_u64(const char* text, uint64_t* value) {
    if (!text || !*text) return false;
    uint64_t n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        const uint64_t digit = uint64_t(*p - '0');
        // Checks before multiplying that n * 10 + digit fits. With n = 1844674407370955161, digit
        // 5 gives exactly 2^64 - 1 and passes, while digit 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (n > (UINT64_MAX - digit) / 10) return false;
        n = n * 10 + digit;
    }
    *value = n;
    return true;
}

bool parse_input_script(const char* text, std::vector<GBInputScriptEntry>* entries, std::string* error) {
    entries->clear();
    if (!text) text = "";
    const size_t length = std::strlen(text);
    // The length test comes first, as it guards the index length - 1.
    if (length == 0 || text[0] == ',' || text[length - 1] == ',' || std::strstr(text, ",,")) {
        *error = "[AUTO] Invalid input script: empty token\n";
        return false;
    }
    try {
        std::vector<char> copy(text, text + length + 1);
        entries->reserve(GB_INPUT_SCRIPT_MAX_ENTRIES);
        if (parse_copy(copy.data(), entries, error)) return true;
    } catch (const std::bad_alloc&) {
        *error = "[AUTO] Invalid input script: allocation failed\n";
    }
    // Reached after a bad token or a failed allocation; drops the entries parsed before the
    // failure.
    entries->clear();
    return false;
}

bool input_script_entry_active(const GBInputScriptEntry& entry, uint64_t frame, uint64_t cycle) {
    // `last` equals `first` for a single press, so one window rule serves all three forms.
    const uint64_t t = entry.kind == GB_SCRIPT_FRAME_ANCHORED ? frame : cycle;
    // Passing this test also ensures that t - entry.first below can't wrap around.
    if (t < entry.first || t >= entry.last + entry.duration) return false;
    // For "P100-300/100:A:10" the window is 100..309; cycle 205 gives 105 % 100 = 5 and is
    // pressed, cycle 215 gives 15 and is not.
    return entry.period == 0 || (t - entry.first) % entry.period < entry.duration;
}

GBJoypadBytes input_script_joypad(const std::vector<GBInputScriptEntry>& entries, uint64_t frame, uint64_t cycle) {
    GBJoypadBytes bytes;
    for (const GBInputScriptEntry& entry : entries) {
        if (!input_script_entry_active(entry, frame, cycle)) continue;
        bytes.dpad &= entry.dpad_mask;
        bytes.buttons &= entry.buttons_mask;
    }
    return bytes;
}

bool gb_platform_set_input_script(const char* script) {
    // Removing the old script and releasing its buttons comes before any parsing, so a null or
    // rejected script can't leave a line held.
    g_input_script.clear();
    reset_scripted_joypad_state();
    update_effective_joypad_state();
    if (!script) return true;
    std::vector<GBInputScriptEntry> entries;
    std::string error;
    if (!parse_input_script(script, &entries, &error)) {
        std::fputs(error.c_str(), stderr);
        return false;
    }
    g_input_script = std::move(entries);
    std::printf("[AUTO] Installed %d input entries\n", int(g_input_script.size()));
    return true;
}

size_t installed_input_script_size() { return g_input_script.size(); }

void reset_scripted_joypad_state() {
    g_script_joypad_dpad = 0xFF;
    g_script_joypad_buttons = 0xFF;
}

void step_input_script(GBContext* ctx, uint64_t frame) {
    // Saved before the reset, since the interrupt request compares the previous poll's bytes with
    // the new ones.
    const GBJoypadBytes before{g_script_joypad_dpad, g_script_joypad_buttons};
    reset_scripted_joypad_state();
    // Returning after the reset leaves every scripted line released when no script is installed.
    if (g_input_script.empty()) return;
    // Without a context, cycle-anchored entries are evaluated at cycle 0, and no interrupt is
    // requested.
    const GBJoypadBytes after = input_script_joypad(g_input_script, frame, ctx ? ctx->total_cycles : 0);
    g_script_joypad_dpad = after.dpad;
    g_script_joypad_buttons = after.buttons;
    if (ctx) request_joypad_interrupt_on_press(ctx, joypad_select_register(ctx), before, after);
}
