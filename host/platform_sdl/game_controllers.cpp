/*
 * Keeps one SDL controller open, with the type, name and label profile read from it.
 * open_controller_index replaces the current controller only after the new one has passed every
 * check, so a failed attempt leaves the old one in use. Both closing and replacing go through
 * clear_controller_state, which also drops held input.
 */
#include "host/platform_sdl/game_controllers.h"

#include <cstdio>

#include "host/app/input_bindings.h"

SDL_GameController* g_controller = nullptr;
SDL_GameControllerType g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
std::string g_controller_name;
GBControllerLabelProfile g_controller_label_profile = GB_LABELS_GENERIC;

void open_first_available_controller() {
    if (g_controller) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (open_controller_index(i)) return;
    }
}

bool open_controller_index(int device_index) {
    if (device_index < 0 || device_index >= SDL_NumJoysticks() || !SDL_IsGameController(device_index)) return false;
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (!controller) return false;
    // The name is read from an opened controller, so a rejected one has to be closed again here.
    if (controller_name_looks_like_keyboard(SDL_GameControllerName(controller))) {
        SDL_GameControllerClose(controller);
        return false;
    }
    // SDL counts opens of the same device, so if the new controller is the current one, this close
    // gives up only the earlier reference.
    clear_controller_state();
    g_controller = controller;
    refresh_controller_profile();
    return true;
}

void clear_controller_state() {
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    clear_controller_input_state();
    g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
    g_controller_label_profile = GB_LABELS_GENERIC;
    g_controller_name.clear();
    // Runs after the input state is cleared, so a button held when the controller goes away does
    // not stay pressed.
    update_effective_joypad_state();
}

void refresh_controller_profile() {
    if (!g_controller) {
        g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
        g_controller_label_profile = GB_LABELS_GENERIC;
        g_controller_name.clear();
        return;
    }
    g_controller_type = SDL_GameControllerGetType(g_controller);
    const char* name = SDL_GameControllerName(g_controller);
    // SDL may give no name; the fallback text is then also what the label profile is chosen from.
    g_controller_name = name && *name ? name : "Controller";
    g_controller_label_profile = controller_label_profile(g_controller_type, g_controller_name.c_str());
    std::fprintf(stderr, "[SDL] Controller: %s [%s]\n", g_controller_name.c_str(),
                 controller_type_name(g_controller_type));
}

const char* controller_type_name(SDL_GameControllerType type) { return controller_type_display_name(type); }

int active_controller_instance_id() {
    // SDL numbers instances from 0, so -1 matches no real controller, and callers can test for a
    // negative value.
    if (!g_controller) return -1;
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller));
}

std::string binding_display_label(const GBInputBinding& binding) {
    // The code is a scancode only for key bindings; for other kinds it is a button or axis number,
    // which SDL would turn into the name of an unrelated key.
    const char* key_name = binding.kind == GB_BINDING_KEY ? SDL_GetScancodeName(SDL_Scancode(binding.code)) : "";
    return binding_label_text(binding, g_controller_label_profile, key_name);
}
