#include "host/app/input_actions.h"

#include <cstring>

namespace {

const char* const kConfigNames[GB_INPUT_ACTION_COUNT] = {
    "right",
    "left",
    "up",
    "down",
    "a",
    "b",
    "select",
    "start",
    "fast_forward",
    "toggle_max_speed",
    "save_state",
    "load_state",
    "previous_state_slot",
    "next_state_slot",
    "toggle_overlay",
    "toggle_mute",
    "toggle_menu",
    "toggle_port_ui",
};

constexpr GBInputBinding none() { return {}; }
constexpr GBInputBinding key(uint16_t scancode) { return {GB_BINDING_KEY, scancode}; }
constexpr GBInputBinding button(uint16_t b) { return {GB_BINDING_CONTROLLER_BUTTON, b}; }
constexpr GBInputBinding axis_pos(uint16_t axis) { return {GB_BINDING_CONTROLLER_AXIS_POS, axis}; }
constexpr GBInputBinding axis_neg(uint16_t axis) { return {GB_BINDING_CONTROLLER_AXIS_NEG, axis}; }

// SDL scancodes.
const GBInputBindingTable kDefaultKeyboard = {{
    {key(79), key(7)},    // right: Right arrow, D
    {key(80), key(4)},    // left: Left arrow, A
    {key(82), key(26)},   // up: Up arrow, W
    {key(81), key(22)},   // down: Down arrow, S
    {key(29), key(13)},   // a: Z, J
    {key(27), key(14)},   // b: X, K
    {key(42), key(229)},  // select: Backspace, right Shift
    {key(40), none()},    // start: Return
    {key(43), none()},    // fast_forward: Tab
    {key(53), none()},    // toggle_max_speed: grave
    {key(62), none()},    // save_state: F5
    {key(65), none()},    // load_state: F8
    {key(63), none()},    // previous_state_slot: F6
    {key(64), none()},    // next_state_slot: F7
    {key(58), none()},    // toggle_overlay: F1
    {key(16), none()},    // toggle_mute: M
    {key(67), none()},    // toggle_menu: F10
    {key(59), none()},    // toggle_port_ui: F2
}};

// SDL game-controller buttons and axes.
const GBInputBindingTable kDefaultController = {{
    {button(14), axis_pos(0)},  // right: D-pad right, left stick right
    {button(13), axis_neg(0)},  // left: D-pad left, left stick left
    {button(11), axis_neg(1)},  // up: D-pad up, left stick up
    {button(12), axis_pos(1)},  // down: D-pad down, left stick down
    {button(1), button(10)},    // a: east face, right shoulder
    {button(0), button(9)},     // b: south face, left shoulder
    {button(4), none()},        // select: Back
    {button(6), none()},        // start: Start
    {axis_pos(5), none()},      // fast_forward: right trigger
    {axis_pos(4), none()},      // toggle_max_speed: left trigger
    {button(2), none()},        // save_state: west face
    {button(3), none()},        // load_state: north face
    {none(), none()},           // previous_state_slot
    {none(), none()},           // next_state_slot
    {none(), none()},           // toggle_overlay
    {none(), none()},           // toggle_mute
    {button(7), none()},        // toggle_menu: left stick click
    {button(8), none()},        // toggle_port_ui: right stick click
}};

bool valid(GBInputAction action) { return action >= 0 && action < GB_INPUT_ACTION_COUNT; }

}  // namespace

const char* const g_input_action_names[GB_INPUT_ACTION_COUNT] = {
    "Right",
    "Left",
    "Up",
    "Down",
    "Game Boy A",
    "Game Boy B",
    "Select",
    "Start",
    "Fast Forward (Hold)",
    "Toggle Max Speed",
    "Save State",
    "Load State",
    "Previous State Slot",
    "Next State Slot",
    "Toggle Overlay",
    "Toggle Mute",
    "Toggle Menu",
    "Toggle Game Panel",
};

const char* input_action_config_name(GBInputAction action) { return valid(action) ? kConfigNames[action] : "unknown"; }

const char* input_action_display_name(GBInputAction action) {
    return valid(action) ? g_input_action_names[action] : "unknown";
}

bool parse_input_action_name(const char* name, GBInputAction* action) {
    if (!name) return false;
    for (int i = 0; i < GB_INPUT_ACTION_COUNT; ++i) {
        if (std::strcmp(name, kConfigNames[i]) == 0) {
            if (action) *action = GBInputAction(i);
            return true;
        }
    }
    return false;
}

const GBInputBindingTable& default_keyboard_bindings() { return kDefaultKeyboard; }

const GBInputBindingTable& default_controller_bindings() { return kDefaultController; }
