// The keyboard and controller bindings in force, which of them are held,
// the joypad bytes derived from them (with the scripted presses), the held
// state of the shortcut actions, and the joypad interrupt on a new press.
#pragma once

#include <cstdint>

#include "host/app/input_actions.h"

struct GBContext;

// The bindings in force. Preferences load and save these tables; a change
// from outside should go through set_input_binding (or be followed by
// clear_input_pressed_state), so no flag stays held for a binding that is gone.
extern GBInputBindingTable g_keyboard_bindings;
extern GBInputBindingTable g_controller_bindings;

// Joypad bytes from keyboard and controller alone (active low, layout of
// g_joypad_dpad / g_joypad_buttons).
extern uint8_t g_manual_joypad_dpad;
extern uint8_t g_manual_joypad_buttons;

struct GBJoypadBytes {
    uint8_t dpad = 0xFF;
    uint8_t buttons = 0xFF;

    friend bool operator==(const GBJoypadBytes&, const GBJoypadBytes&) = default;
};

// The table of a device; null for GB_CAPTURE_DEVICE_NONE or anything else.
GBInputBindingTable* input_binding_table(GBBindingCaptureDevice device);

// Stores a binding in one slot (out-of-range device, action or slot: nothing)
// and releases that slot; the effective joypad is recomputed.
void set_input_binding(GBBindingCaptureDevice device, GBInputAction action, int slot, const GBInputBinding& binding);

// Every pressed flag, the shortcut actions' held state and the axis values
// back to released / 0 (the bindings stay).
void clear_input_pressed_state();
// Controller button and axis flags and the axis values (the controller is gone).
void clear_controller_input_state();

// A key press or release: every key binding with this scancode.
void set_keyboard_binding_pressed(int scancode, bool pressed);
// A controller button press or release: every button binding with this button.
void set_controller_button_binding_pressed(int button, bool pressed);
// Stores an axis value (axes 0..5; others are ignored) and recomputes the axis flags.
void set_controller_axis_value(int axis, int16_t value);
// Recomputes the axis flags from the stored values.
void update_controller_axis_binding_state();

// Held when any of the action's six bindings is.
bool input_action_held(GBInputAction action);

// The manual bytes back to 0xFF (until the next recomputation).
void reset_manual_joypad_state();
// Recomputes the manual bytes from the held actions and the effective bytes
// g_joypad_dpad / g_joypad_buttons = manual AND scripted.
void update_effective_joypad_state();
GBJoypadBytes effective_joypad_bytes();

// Takes the held state of the shortcut actions: the actions that were
// pressed since the last call (bit n = action n), and whether fast forward
// is held now.
struct GBShortcutEdges {
    uint32_t pressed = 0;
    bool fast_forward_held = false;
};
GBShortcutEdges update_shortcut_action_state();

// The P1 select bits the joypad interrupt rule looks at: the context's P1
// register, or 0xFF without a context.
uint8_t joypad_select_register(const GBContext* ctx);

// A line newly pressed that P1 selects (bit 4 clear: directions, bit 5
// clear: buttons) requests the joypad interrupt (IF bit 4) and ends a HALT.
// True when it did.
bool request_joypad_interrupt_on_press(GBContext* ctx, uint8_t p1, GBJoypadBytes before, GBJoypadBytes after);

// While an attached extension module takes the joypad: forwards the newly
// pressed directions, A and B to it, releases both joypad bytes and returns
// true. False without a context or module.
bool dispatch_captured_port_input(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons);
