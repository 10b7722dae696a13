// The host's input vocabulary: the eighteen input actions with their names,
// the binding record, and the default bindings of keyboard and controller.
#pragma once

#include <cstdint>

enum GBInputAction : int {
    GB_ACTION_RIGHT,
    GB_ACTION_LEFT,
    GB_ACTION_UP,
    GB_ACTION_DOWN,
    GB_ACTION_A,
    GB_ACTION_B,
    GB_ACTION_SELECT,
    GB_ACTION_START,
    GB_ACTION_FAST_FORWARD,
    GB_ACTION_TOGGLE_MAX_SPEED,
    GB_ACTION_SAVE_STATE,
    GB_ACTION_LOAD_STATE,
    GB_ACTION_PREVIOUS_STATE_SLOT,
    GB_ACTION_NEXT_STATE_SLOT,
    GB_ACTION_TOGGLE_OVERLAY,
    GB_ACTION_TOGGLE_MUTE,
    GB_ACTION_TOGGLE_MENU,
    GB_ACTION_TOGGLE_PORT_UI,
    GB_INPUT_ACTION_COUNT
};

constexpr int GB_BINDING_SLOTS = 2;  // per action and device

enum GBBindingKind : uint32_t {
    GB_BINDING_NONE = 0,
    GB_BINDING_KEY = 1,            // code: SDL scancode
    GB_BINDING_BUTTON = 2,         // code: SDL game-controller button
    GB_BINDING_AXIS_POSITIVE = 3,  // code: SDL game-controller axis
    GB_BINDING_AXIS_NEGATIVE = 4,
};

constexpr int GB_MIN_KEY_CODE = 1;
constexpr int GB_MAX_KEY_CODE = 511;
constexpr int GB_MAX_BUTTON_CODE = 20;
constexpr int GB_MAX_AXIS_CODE = 5;  // left X, left Y, right X, right Y, left trigger, right trigger

struct GBInputBinding {
    uint32_t kind = GB_BINDING_NONE;
    uint16_t code = 0;
    friend bool operator==(const GBInputBinding&, const GBInputBinding&) = default;
};

using GBActionBindings = GBInputBinding[GB_INPUT_ACTION_COUNT][GB_BINDING_SLOTS];

// The name in runtime_prefs.ini ("right" .. "toggle_port_ui"); "unknown"
// outside the actions.
const char* input_action_config_name(GBInputAction action);
// The name the menu shows ("Right" .. "Toggle Game Panel"); "unknown" outside.
const char* input_action_display_name(GBInputAction action);
// An exact, case-sensitive configuration name.
bool parse_input_action_name(const char* name, GBInputAction* action);

extern const GBActionBindings gb_default_keyboard_bindings;
extern const GBActionBindings gb_default_controller_bindings;
