// Game controllers and the capture of a new binding.
#pragma once

typedef union SDL_Event SDL_Event;

void open_first_available_controller();
bool open_controller_index(int device_index);
void clear_controller_state();
void refresh_controller_profile();
// Joystick instance id of the open controller, -1 when none.
int active_controller_instance_id();

bool binding_capture_active();
void end_binding_capture();
// While a capture runs it takes the key and controller events.
void handle_binding_capture_event(const SDL_Event* event);
