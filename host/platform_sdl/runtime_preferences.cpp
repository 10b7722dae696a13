/*
 * Moves settings between the preferences record, its file and the modules that use them. Loading
 * fills the record and applies it outwards; saving first collects the live values back. Fields
 * without a collector are written as the record holds them, so whoever changes those must change
 * the record itself.
 */
#include "host/platform_sdl/runtime_preferences.h"

#include <SDL.h>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"

GBRuntimePreferences g_runtime_preferences;

namespace {

// The audio settings live in the audio module (the device callback reads
// mute and volume); the record carries them to and from the file.
void apply_audio_preferences(const GBRuntimePreferences& prefs) {
    g_audio_output_enabled = prefs.audio_enabled;
    // Relaxed order is enough because mute and volume are independent values that publish no other
    // data.
    g_audio_muted.store(prefs.audio_muted, std::memory_order_relaxed);
    g_audio_volume_percent.store(prefs.audio_volume_percent, std::memory_order_relaxed);
    g_audio_latency_ms = prefs.audio_latency_ms;
    g_audio_target_device_name = prefs.audio_device_name;
}

// The slot and the bindings live in their modules too.
void apply_slot_and_bindings(const GBRuntimePreferences& prefs) {
    g_savestate_slot = prefs.savestate_slot;
    // This must come before the two assignments, since it also installs the default bindings and
    // would otherwise overwrite the loaded ones.
    set_default_input_bindings();  // releases every held binding
    g_keyboard_bindings = prefs.keyboard;
    g_controller_bindings = prefs.controller;
}

void collect_slot_and_bindings(GBRuntimePreferences* prefs) {
    prefs->savestate_slot = g_savestate_slot;
    prefs->keyboard = g_keyboard_bindings;
    prefs->controller = g_controller_bindings;
}

void collect_audio_preferences(GBRuntimePreferences* prefs) {
    prefs->audio_enabled = g_audio_output_enabled;
    prefs->audio_muted = g_audio_muted.load(std::memory_order_relaxed);
    prefs->audio_volume_percent = g_audio_volume_percent.load(std::memory_order_relaxed);
    prefs->audio_latency_ms = g_audio_latency_ms;
    prefs->audio_device_name = g_audio_target_device_name;
}

}  // namespace

std::string runtime_preferences_path() {
    // The caller owns this string, so it is freed once the file path has been built from it.
    char* folder = SDL_GetPrefPath("quillfire", "runtime");
    std::string path = gb_runtime_preferences_file(folder);
    SDL_free(folder);
    return path;
}

void load_runtime_preferences() {
    g_savestate_status.clear();
    g_max_speed_mode = false;
    gb_load_runtime_preferences_file(runtime_preferences_path(), &g_runtime_preferences);
    apply_audio_preferences(g_runtime_preferences);
    apply_slot_and_bindings(g_runtime_preferences);
    // Applying the bindings cleared the pressed flags, so the joypad bytes are recomputed to
    // match.
    update_effective_joypad_state();
}

void save_runtime_preferences() {
    // Without collecting first, the file would get the values from the last load or save instead
    // of the current ones.
    collect_audio_preferences(&g_runtime_preferences);
    collect_slot_and_bindings(&g_runtime_preferences);
    gb_save_runtime_preferences_file(runtime_preferences_path(), g_runtime_preferences);
}
