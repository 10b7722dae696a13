// Input actions, their keyboard and controller bindings, and the joypad
// state the machine reads.
#pragma once

#include <cstdint>

// Releases every manually pressed button.
void reset_manual_joypad_state();
// Recomputes the manual and effective joypad bytes.
void update_effective_joypad_state();

// Keyboard-binding, controller-button and controller-axis processing.
void handle_keyboard_binding(int scancode, bool pressed, bool repeat);
void handle_controller_button_binding(int button, bool pressed);
void handle_controller_axis_binding(int axis, int16_t value);
