// The one SDL game controller in use: which device is opened and when, its
// type and name with the label profile they select, and the text shown for
// every binding.
#pragma once

#include <SDL.h>

#include <string>

#include "host/app/controller_labels.h"
#include "host/app/input_actions.h"

extern SDL_GameController* g_controller;  // null when none is open
extern SDL_GameControllerType g_controller_type;
extern std::string g_controller_name;  // "Controller" when SDL has none; empty when none is open
extern GBControllerLabelProfile g_controller_label_profile;

// When none is open: the first device that opens, in SDL's order.
void open_first_available_controller();
// False for an index out of range, a device that is not a game controller,
// one that does not open, or one that looks like a keyboard.
bool open_controller_index(int device_index);
// Closes the controller and releases everything it held.
void clear_controller_state();
// Type, profile and name from SDL (a line on standard error).
void refresh_controller_profile();
// "Xbox 360" .. "Joy-Con Pair", "Unknown".
const char* controller_type_name(SDL_GameControllerType type);
// Joystick instance id of the open controller, -1 when none.
int active_controller_instance_id();

// The binding's text in the menu, with the open controller's button names.
std::string binding_display_label(const GBInputBinding& binding);
