#include "host/platform_sdl/runtime_preferences.h"

#include <SDL.h>

#include "host/platform_sdl/input_bindings.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"

GBRuntimePreferences g_runtime_preferences;

std::string runtime_preferences_path() {
    char* folder = SDL_GetPrefPath("quillfire", "runtime");
    std::string path = gb_runtime_preferences_file(folder);
    SDL_free(folder);
    return path;
}

void load_runtime_preferences() {
    g_savestate_status.clear();
    g_max_speed_mode = false;
    gb_load_runtime_preferences_file(runtime_preferences_path(), &g_runtime_preferences);
    update_effective_joypad_state();
}

void save_runtime_preferences() { gb_save_runtime_preferences_file(runtime_preferences_path(), g_runtime_preferences); }
