#include "host/app/input_actions.h"

#include <cstring>

namespace {

struct ActionNames {
    const char* config;
    const char* display;
};

constexpr ActionNames kActionNames[GB_INPUT_ACTION_COUNT] = {
    {"right", "Right"},
    {"left", "Left"},
    {"up", "Up"},
    {"down", "Down"},
    {"a", "Game Boy A"},
    {"b", "Game Boy B"},
    {"select", "Select"},
    {"start", "Start"},
    {"fast_forward", "Fast Forward (Hold)"},
    {"toggle_max_speed", "Toggle Max Speed"},
    {"save_state", "Save State"},
    {"load_state", "Load State"},
    {"previous_state_slot", "Previous State Slot"},
    {"next_state_slot", "Next State Slot"},
    {"toggle_overlay", "Toggle Overlay"},
    {"toggle_mute", "Toggle Mute"},
    {"toggle_menu", "Toggle Menu"},
    {"toggle_port_ui", "Toggle Game Panel"},
};

bool is_action(GBInputAction action) { return action >= 0 && action < GB_INPUT_ACTION_COUNT; }

constexpr GBInputBinding key(uint16_t scancode) { return {GB_BINDING_KEY, scancode}; }
constexpr GBInputBinding button(uint16_t code) { return {GB_BINDING_BUTTON, code}; }
constexpr GBInputBinding axis_plus(uint16_t code) { return {GB_BINDING_AXIS_POSITIVE, code}; }
constexpr GBInputBinding axis_minus(uint16_t code) { return {GB_BINDING_AXIS_NEGATIVE, code}; }
constexpr GBInputBinding none{};

}  // namespace

const char* input_action_config_name(GBInputAction action) {
    return is_action(action) ? kActionNames[action].config : "unknown";
}

const char* input_action_display_name(GBInputAction action) {
    return is_action(action) ? kActionNames[action].display : "unknown";
}

bool parse_input_action_name(const char* name, GBInputAction* action) {
    if (!name) return false;
    for (int i = 0; i < GB_INPUT_ACTION_COUNT; ++i) {
        if (std::strcmp(name, kActionNames[i].config) == 0) {
            if (action) *action = GBInputAction(i);
            return true;
        }
    }
    return false;
}

const GBActionBindings gb_default_keyboard_bindings = {
    {key(79), key(7)},    // right: Right arrow, D
    {key(80), key(4)},    // left: Left arrow, A
    {key(82), key(26)},   // up: Up arrow, W
    {key(81), key(22)},   // down: Down arrow, S
    {key(29), key(13)},   // a: Z, J
    {key(27), key(14)},   // b: X, K
    {key(42), key(229)},  // select: Backspace, right Shift
    {key(40), none},      // start: Return
    {key(43), none},      // fast_forward: Tab
    {key(53), none},      // toggle_max_speed: grave
    {key(62), none},      // save_state: F5
    {key(65), none},      // load_state: F8
    {key(63), none},      // previous_state_slot: F6
    {key(64), none},      // next_state_slot: F7
    {key(58), none},      // toggle_overlay: F1
    {key(16), none},      // toggle_mute: M
    {key(67), none},      // toggle_menu: F10
    {key(59), none},      // toggle_port_ui: F2
};

const GBActionBindings gb_default_controller_bindings = {
    {button(14), axis_plus(0)},   // right: D-pad right, left stick right
    {button(13), axis_minus(0)},  // left: D-pad left, left stick left
    {button(11), axis_minus(1)},  // up: D-pad up, left stick up
    {button(12), axis_plus(1)},   // down: D-pad down, left stick down
    {button(1), button(10)},      // a: east face button, right shoulder
    {button(0), button(9)},       // b: south face button, left shoulder
    {button(4), none},            // select: Back
    {button(6), none},            // start: Start
    {axis_plus(5), none},         // fast_forward: right trigger
    {axis_plus(4), none},         // toggle_max_speed: left trigger
    {button(2), none},            // save_state: west face button
    {button(3), none},            // load_state: north face button
    {none, none},                 // previous_state_slot
    {none, none},                 // next_state_slot
    {none, none},                 // toggle_overlay
    {none, none},                 // toggle_mute
    {button(7), none},            // toggle_menu: left stick click
    {button(8), none},            // toggle_port_ui: right stick click
};
