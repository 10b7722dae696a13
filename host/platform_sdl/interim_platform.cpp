// INTERIM: stand-ins for the host's parts that are not built yet: input
// bindings, input scripts and recording, the settings menu and game
// controllers. Each does nothing
// (or reports that nothing is there); each part replaces its own group here
// with a file of its own.
#include <cstdint>

#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/input_bindings.h"
#include "host/platform_sdl/input_script.h"
#include "host/platform_sdl/settings_menu.h"

// INTERIM input bindings: no key or controller reaches the joypad.
void reset_manual_joypad_state() {}
void update_effective_joypad_state() {}
void handle_keyboard_binding(int, bool, bool) {}
void handle_controller_button_binding(int, bool) {}
void handle_controller_axis_binding(int, int16_t) {}

// INTERIM input scripts and recording: scripts are accepted and ignored.
bool gb_platform_set_input_script(const char*) { return true; }
void gb_platform_set_input_record_file(const char*) {}
void reset_scripted_joypad_state() {}
void step_input_script(GBContext*) {}
void step_input_record() {}
void close_input_record_file() {}

// INTERIM settings menu: only the shown flag, nothing is drawn.
bool g_show_menu = false;
void toggle_settings_menu() { g_show_menu = !g_show_menu; }
void reset_overlay() {}
void draw_settings_menu_or_overlay() {}

// INTERIM game controllers: none is opened, no binding is captured.
void open_first_available_controller() {}
bool open_controller_index(int) { return false; }
void clear_controller_state() {}
void refresh_controller_profile() {}
int active_controller_instance_id() { return -1; }
bool binding_capture_active() { return false; }
void end_binding_capture() {}
void handle_binding_capture_event(const SDL_Event*) {}
