// runtime_prefs.ini in SDL's preference folder: the record of the settings
// kept between runs, loaded once at start-up and saved whole on a change.
#pragma once

#include <string>

#include "host/app/runtime_preferences.h"

// The settings of this run as the file holds them. Loading hands the audio
// settings to the audio module and saving collects them back; input
// bindings, the savestate slot and the menu read and change the record and
// then call save_runtime_preferences.
extern GBRuntimePreferences g_runtime_preferences;

// runtime_prefs.ini in the preference folder "quillfire"/"runtime" (created
// when missing), or in the current folder when SDL has none.
std::string runtime_preferences_path();
// Defaults, then the file; also clears the savestate status and max-speed
// mode and recomputes the joypad.
void load_runtime_preferences();
void save_runtime_preferences();
