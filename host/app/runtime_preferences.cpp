/*
 * Reads, migrates, formats and saves the player's settings as key=value lines. Loading starts from
 * the defaults and lets each valid line override one setting, so a missing or malformed line
 * leaves the value already there. The reader also reports whether a controller line for the port
 * UI action was applied, and the migration needs that answer, so it runs after reading. Saving
 * formats every setting and replaces the file through a staged write.
 */
#include "host/app/runtime_preferences.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <sstream>
#include <string_view>

#include "runtime/input_file.h"
#include "runtime/staged_file.h"

namespace {

constexpr std::string_view kKeyboardPrefix = "keyboard.";
constexpr std::string_view kControllerPrefix = "controller.";

std::string_view trim(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values. Carriage returns
    // count as blank, so files with CRLF line ends read the same.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole decimal number with an optional sign.
bool parse_decimal(std::string_view text, long long* value) {
    // The sign is taken off by hand because from_chars does not accept '+', nor a minus for an
    // unsigned type.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a lone sign and a second one, as in "+-5".
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // `end` must reach the end of the text, so "12x" is refused. The 2^62 limit makes both the
    // cast and the negation below fit a long long.
    if (error != std::errc() || end != text.data() + text.size() || magnitude > (1ull << 62)) return false;
    *value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

// The number after `prefix` when it is within first..last.
bool parse_code(std::string_view value, std::string_view prefix, long long first, long long last, uint16_t* code) {
    if (!value.starts_with(prefix)) return false;
    long long n = 0;
    // The range test comes before the cast to 16 bits, which would otherwise fold a large number
    // into a valid-looking code. Callers must pass bounds that fit uint16_t.
    if (!parse_decimal(value.substr(prefix.size()), &n) || n < first || n > last) return false;
    *code = uint16_t(n);
    return true;
}

bool parse_keyboard_value(std::string_view value, GBInputBinding* binding) {
    uint16_t code = 0;
    if (!parse_code(value, "key:", GB_MIN_KEY_CODE, GB_MAX_KEY_CODE, &code)) return false;
    *binding = {GB_BINDING_KEY, code};
    return true;
}

// Accepts "button:3", "axis:1:+" and "axis:1:-". The binding is written only when the value is
// accepted.
bool parse_controller_value(std::string_view value, GBInputBinding* binding) {
    uint16_t code = 0;
    if (parse_code(value, "button:", 0, GB_MAX_BUTTON_CODE, &code)) {
        *binding = {GB_BINDING_CONTROLLER_BUTTON, code};
        return true;
    }
    constexpr std::string_view axis = "axis:";
    if (!value.starts_with(axis)) return false;
    std::string_view parts = value.substr(axis.size());
    // In "axis:1:+" the parts are "1:+", so the colon at index 1 separates the axis number from
    // the direction.
    size_t colon = parts.find(':');
    if (colon == std::string_view::npos) {
        *binding = {};  // an axis without a direction unbinds the slot
        return true;
    }
    long long n = 0;
    if (!parse_decimal(parts.substr(0, colon), &n) || n < 0 || n > GB_MAX_AXIS_CODE) return false;
    // Only "+" selects the positive half of the axis; other text after the colon gives the
    // negative half.
    const bool positive = parts.substr(colon + 1) == "+";
    *binding = {positive ? GB_BINDING_CONTROLLER_AXIS_POS : GB_BINDING_CONTROLLER_AXIS_NEG, uint16_t(n)};
    return true;
}

// keyboard.ACTION.SLOT and controller.ACTION.SLOT; false when the line changed nothing.
bool apply_binding_line(std::string_view key, std::string_view value, GBRuntimePreferences* prefs, bool* port_ui_line) {
    const bool keyboard = key.starts_with(kKeyboardPrefix);
    if (!keyboard && !key.starts_with(kControllerPrefix)) return false;
    std::string_view rest = key.substr(keyboard ? kKeyboardPrefix.size() : kControllerPrefix.size());
    // Splits at the last dot, so the slot is the final piece and an action name may itself contain
    // dots.
    size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos) return false;
    long long slot = 0;
    // The slot indexes an array below, so it must be within 0..GB_BINDING_SLOT_COUNT - 1.
    if (!parse_decimal(rest.substr(dot + 1), &slot) || slot < 0 || slot >= GB_BINDING_SLOT_COUNT) return false;
    GBInputAction action;
    // The copy into a std::string supplies the terminator that a string_view slice lacks.
    if (!parse_input_action_name(std::string(rest.substr(0, dot)).c_str(), &action)) return false;

    // The value is decoded into a local first, so a refused one leaves the slot's earlier binding
    // in place.
    GBInputBinding binding;
    if (value == "none") {
        binding = {};
    } else if (!(keyboard ? parse_keyboard_value(value, &binding) : parse_controller_value(value, &binding))) {
        return false;
    }
    (keyboard ? prefs->keyboard : prefs->controller).slots[action][slot] = binding;
    // Set for an accepted line of this action whatever its slot, and also when its value is
    // "none".
    if (!keyboard && action == GB_ACTION_TOGGLE_PORT_UI) *port_ui_line = true;
    return true;
}

void apply_line(std::string_view line, GBRuntimePreferences* prefs, bool* port_ui_line) {
    line = trim(line);
    if (line.empty() || line.front() == '#') return;
    // Splits at the first '=', so a device name may contain further ones.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    long long n = 0;
    if (key == "audio.enabled") {
        // Everything except exactly "0" switches the setting on, including an empty value.
        prefs->audio_enabled = value != "0";
    } else if (key == "audio.muted") {
        prefs->audio_muted = value != "0";
    } else if (key == "audio.latency_ms") {
        // Zero, negative and oversized latencies are ignored, and the earlier value stays.
        if (parse_decimal(value, &n) && n > 0 && n <= INT32_MAX) prefs->audio_latency_ms = int(n);
    } else if (key == "audio.volume_percent") {
        // Unlike the latency, a volume that is too high is clamped to the maximum; a negative one
        // is ignored.
        if (parse_decimal(value, &n) && n >= 0) {
            prefs->audio_volume_percent = int(n < GB_MAX_AUDIO_VOLUME_PERCENT ? n : GB_MAX_AUDIO_VOLUME_PERCENT);
        }
    } else if (key == "audio.device_name") {
        prefs->audio_device_name = value;
    } else if (key == "savestate.slot") {
        if (parse_decimal(value, &n) && n >= 0 && n <= 9) prefs->savestate_slot = int(n);
    } else {
        // Other keys are tried as bindings. The result is dropped, so unknown keys pass silently.
        apply_binding_line(key, value, prefs, port_ui_line);
    }
}

// The file's text, its first GB_RUNTIME_PREFERENCES_MAX_BYTES at most (whole
// lines of them); false when there is none to read.
bool read_preferences_text(const std::string& path, std::string* text) {
    if (path.empty()) return false;
    const GBInputFile input = gbrt_open_input_file(path.c_str());
    if (input.status == GBInputStatus::not_regular) {
        std::fprintf(stderr, "[SDL] Ignoring runtime prefs %s: not a regular file\n", path.c_str());
        return false;
    }
    if (!input.file) return false;
    // The one extra byte tells a file of exactly the maximum size, which is read whole, from a
    // longer one.
    text->resize(GB_RUNTIME_PREFERENCES_MAX_BYTES + 1);
    text->resize(std::fread(text->data(), 1, text->size(), input.file));
    std::fclose(input.file);
    if (text->size() > GB_RUNTIME_PREFERENCES_MAX_BYTES) {
        text->resize(GB_RUNTIME_PREFERENCES_MAX_BYTES);
        // Cuts back to the last complete line, since half a line could parse as a different value:
        // "audio.latency_ms=120" cut short might read as 12. Without a newline the text becomes
        // empty, and the read still counts as successful.
        const size_t last_line_end = text->rfind('\n');
        text->resize(last_line_end == std::string::npos ? 0 : last_line_end + 1);
        std::fprintf(stderr, "[SDL] Runtime prefs %s is longer than %zu bytes; only the lines within them are read\n",
                     path.c_str(), GB_RUNTIME_PREFERENCES_MAX_BYTES);
    }
    return true;
}

// `format` must take a string, an int and a string, in that order, to match the arguments passed
// to snprintf.
void append_line(std::string* out, const char* format, const char* name, int slot, const GBInputBinding& binding) {
    char value[GB_BINDING_VALUE_CAPACITY];
    binding_to_config_value(binding, value);
    char line[160];
    std::snprintf(line, sizeof line, format, name, slot, value);
    *out += line;
}

}  // namespace

GBRuntimePreferences::GBRuntimePreferences() { gb_set_default_runtime_preferences(this); }

void gb_set_default_runtime_preferences(GBRuntimePreferences* prefs) {
    prefs->audio_enabled = true;
    prefs->audio_muted = false;
    prefs->audio_latency_ms = 80;
    prefs->audio_volume_percent = 100;
    prefs->audio_device_name.clear();
    prefs->savestate_slot = 0;
    prefs->keyboard = default_keyboard_bindings();
    prefs->controller = default_controller_bindings();
}

// Works on top of what `prefs` already holds and does not reset it; when a key appears twice, the
// later valid line wins.
bool gb_read_runtime_preferences(std::istream& in, GBRuntimePreferences* prefs) {
    bool port_ui_line = false;
    // Whole lines, however long: a long line is never taken as two.
    for (std::string line; std::getline(in, line);) apply_line(line, prefs, &port_ui_line);
    return port_ui_line;
}

// Clears slot 1 of the controller's menu action when it holds button 8 and no port UI line was
// applied. Both conditions must hold, so a file with such a line keeps button 8 on the menu.
void gb_migrate_runtime_preferences(GBRuntimePreferences* prefs, bool port_ui_line_seen) {
    constexpr GBInputBinding right_stick_click{GB_BINDING_CONTROLLER_BUTTON, 8};
    GBInputBinding& menu = prefs->controller.slots[GB_ACTION_TOGGLE_MENU][1];
    if (!port_ui_line_seen && menu == right_stick_click) menu = {};
}

// The defaults must come first because lines only override. The migration runs even when no file
// could be read, and then works on the defaults.
void gb_load_runtime_preferences_file(const std::string& path, GBRuntimePreferences* prefs) {
    gb_set_default_runtime_preferences(prefs);
    bool port_ui_line = false;
    std::string text;
    if (read_preferences_text(path, &text)) {
        std::istringstream in(text);
        port_ui_line = gb_read_runtime_preferences(in, prefs);
    }
    gb_migrate_runtime_preferences(prefs, port_ui_line);
}

// Writes every slot, unbound ones as "none". Leaving those out would bring the default binding
// back at the next load, because loading starts from the defaults.
std::string gb_format_runtime_preferences(const GBRuntimePreferences& prefs) {
    std::string out;
    char line[64];
    std::snprintf(line, sizeof line, "audio.enabled=%d\n", prefs.audio_enabled ? 1 : 0);
    out += line;
    std::snprintf(line, sizeof line, "audio.muted=%d\n", prefs.audio_muted ? 1 : 0);
    out += line;
    std::snprintf(line, sizeof line, "audio.latency_ms=%u\n", unsigned(prefs.audio_latency_ms));
    out += line;
    std::snprintf(line, sizeof line, "audio.volume_percent=%u\n", unsigned(prefs.audio_volume_percent));
    out += line;
    out += "audio.device_name=" + prefs.audio_device_name + "\n";
    std::snprintf(line, sizeof line, "savestate.slot=%d\n", prefs.savestate_slot);
    out += line;
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        const char* name = input_action_config_name(GBInputAction(action));
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            append_line(&out, "keyboard.%s.%d=%s\n", name, slot, prefs.keyboard.slots[action][slot]);
        }
    }
    // These lines include the port UI action, so a saved file meets the migration's test as long
    // as parse_input_action_name accepts the names written here.
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        const char* name = input_action_config_name(GBInputAction(action));
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            append_line(&out, "controller.%s.%d=%s\n", name, slot, prefs.controller.slots[action][slot]);
        }
    }
    return out;
}

bool gb_save_runtime_preferences_file(const std::string& path, const GBRuntimePreferences& prefs) {
    // An empty path means there is no file to keep, which counts as success.
    if (path.empty()) return true;
    const std::string text = gb_format_runtime_preferences(prefs);
    GBStagedFile staged;
    bool ok = gbrt_staged_open(&staged, path.c_str());
    if (!ok) gbrt_report_refused_target(staged);
    // The && skips the write after a failed open, and the commit is reached only when both
    // succeeded. Either failure takes the discard branch, so discard is also called on a file that
    // did not open.
    ok = ok && gbrt_staged_write(&staged, text.data(), text.size());
    if (ok) {
        ok = gbrt_staged_commit(&staged);
    } else {
        gbrt_staged_discard(&staged);
    }
    if (!ok) std::fprintf(stderr, "[SDL] Failed to save runtime prefs to %s\n", path.c_str());
    return ok;
}

std::string gb_runtime_preferences_file(const char* preference_folder) {
    // Without a folder the bare file name is returned, which resolves against the current
    // directory.
    if (!preference_folder || !*preference_folder) return GB_RUNTIME_PREFERENCES_FILE;
    return (std::filesystem::path(preference_folder) / GB_RUNTIME_PREFERENCES_FILE).lexically_normal().string();
}

// Produces the text that parse_keyboard_value and parse_controller_value read back, so a change of
// format has to be made on both sides. Kinds not listed, the unbound one among them, become
// "none", which apply_binding_line handles itself.
void binding_to_config_value(const GBInputBinding& binding, char out[GB_BINDING_VALUE_CAPACITY]) {
    switch (binding.kind) {
        case GB_BINDING_KEY: std::snprintf(out, GB_BINDING_VALUE_CAPACITY, "key:%d", binding.code); return;
        case GB_BINDING_CONTROLLER_BUTTON: std::snprintf(out, GB_BINDING_VALUE_CAPACITY, "button:%d", binding.code); return;
        case GB_BINDING_CONTROLLER_AXIS_POS: std::snprintf(out, GB_BINDING_VALUE_CAPACITY, "axis:%d:+", binding.code); return;
        case GB_BINDING_CONTROLLER_AXIS_NEG: std::snprintf(out, GB_BINDING_VALUE_CAPACITY, "axis:%d:-", binding.code); return;
        default: std::snprintf(out, GB_BINDING_VALUE_CAPACITY, "none"); return;
    }
}
