// Key, controller-button and stick events reaching the bindings: the joypad
// they press, the shortcut actions they trigger and the joypad interrupt.
#pragma once

#include <cstdint>

struct GBContext;

// The default bindings; every pressed flag, the shortcut actions' state,
// the axis values and fast forward released.
void set_default_input_bindings();

// A key (outside binding capture; repeats included), a controller button
// other than Guide, and a stick or trigger motion (axes 0..5). `ctx` may be
// null: then no joypad interrupt, savestate or port event.
void handle_keyboard_binding(GBContext* ctx, int scancode, bool pressed, bool repeat);
void handle_controller_button_binding(GBContext* ctx, int button, bool pressed);
void handle_controller_axis_binding(GBContext* ctx, int axis, int16_t value);

// Performs the shortcut actions pressed since the last evaluation and
// follows fast forward; a change of the effective speed resets the audio
// buffer.
void update_runtime_action_state(GBContext* ctx);
