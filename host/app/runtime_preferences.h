// runtime_prefs.ini: the settings kept between runs (audio output, the
// active savestate slot and every input binding), read once at start-up and
// written whole whenever one of them changes. The record is the one place
// those settings live; the audio output, the input bindings, the savestate
// slots and the menu read and change it, then ask for it to be saved.
#pragma once

#include <iosfwd>
#include <string>

#include "host/app/input_actions.h"

inline constexpr const char* GB_RUNTIME_PREFERENCES_FILE = "runtime_prefs.ini";
constexpr int GB_RUNTIME_PREFERENCES_LINES = 78;
constexpr int GB_MAX_AUDIO_VOLUME_PERCENT = 200;
// The most of a file that is read: the 78 lines the program writes take a
// few KiB, so a longer file is not one of its own.
constexpr size_t GB_RUNTIME_PREFERENCES_MAX_BYTES = 64 * 1024;
constexpr size_t GB_BINDING_VALUE_CAPACITY = 64;  // binding_to_config_value's buffer, terminator included

struct GBRuntimePreferences {
    bool audio_enabled;             // audio.enabled
    bool audio_muted;               // audio.muted
    int audio_latency_ms;           // audio.latency_ms, above 0
    int audio_volume_percent;       // audio.volume_percent, 0..200
    std::string audio_device_name;  // audio.device_name; empty = the system's default output
    int savestate_slot;             // savestate.slot, 0..9 (shown as 1..10)
    GBInputBindingTable keyboard;      // keyboard.ACTION.SLOT
    GBInputBindingTable controller;    // controller.ACTION.SLOT

    GBRuntimePreferences();  // the defaults
    friend bool operator==(const GBRuntimePreferences&, const GBRuntimePreferences&) = default;
};

// The defaults: audio on, not muted, 80 ms, 100 %, the system's device,
// slot 0 and the default bindings.
void gb_set_default_runtime_preferences(GBRuntimePreferences* prefs);

// Applies the lines of a preferences file over `prefs`; unknown keys and
// malformed lines change nothing. Returns whether a controller line for
// toggle_port_ui took effect.
bool gb_read_runtime_preferences(std::istream& in, GBRuntimePreferences* prefs);

// Files from before toggle_port_ui existed bound the right stick click (its
// default) as toggle_menu's second controller binding; that binding goes
// unless the file also set toggle_port_ui's controller bindings.
void gb_migrate_runtime_preferences(GBRuntimePreferences* prefs, bool port_ui_line_seen);

// Defaults, then the file when it can be opened (an empty path opens none),
// then the migration. Only a regular file is read (opened without waiting;
// anything else is reported and ignored), and of it only the whole lines in
// its first GB_RUNTIME_PREFERENCES_MAX_BYTES (a longer file is reported).
void gb_load_runtime_preferences_file(const std::string& path, GBRuntimePreferences* prefs);

// The 78 lines of the file.
std::string gb_format_runtime_preferences(const GBRuntimePreferences& prefs);

// Replaces the file through a staging file; nothing for an empty path. A
// failure prints "[SDL] Failed to save runtime prefs to <path>" and keeps the
// previous file.
bool gb_save_runtime_preferences_file(const std::string& path, const GBRuntimePreferences& prefs);

// "runtime_prefs.ini" in the preference folder, or in the current folder
// when there is none (null or empty), in lexically normal form.
std::string gb_runtime_preferences_file(const char* preference_folder);

// "none", "key:N", "button:N", "axis:N:+" or "axis:N:-".
void binding_to_config_value(const GBInputBinding& binding, char out[GB_BINDING_VALUE_CAPACITY]);
