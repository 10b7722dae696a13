// The host's input vocabulary: the eighteen input actions (eight joypad
// lines and ten shortcuts), the binding record, the two binding tables'
// shape and their defaults, and the actions' names.
#pragma once

#include <cstdint>

enum GBInputAction : int {
    GB_ACTION_RIGHT = 0,
    GB_ACTION_LEFT = 1,
    GB_ACTION_UP = 2,
    GB_ACTION_DOWN = 3,
    GB_ACTION_A = 4,
    GB_ACTION_B = 5,
    GB_ACTION_SELECT = 6,
    GB_ACTION_START = 7,
    GB_ACTION_FAST_FORWARD = 8,
    GB_ACTION_TOGGLE_MAX_SPEED = 9,
    GB_ACTION_SAVE_STATE = 10,
    GB_ACTION_LOAD_STATE = 11,
    GB_ACTION_PREVIOUS_STATE_SLOT = 12,
    GB_ACTION_NEXT_STATE_SLOT = 13,
    GB_ACTION_TOGGLE_OVERLAY = 14,
    GB_ACTION_TOGGLE_MUTE = 15,
    GB_ACTION_TOGGLE_MENU = 16,
    GB_ACTION_TOGGLE_PORT_UI = 17,
};

constexpr int GB_INPUT_ACTION_COUNT = 18;
// Actions below this one are joypad lines: 0-3 the direction bits 0-3,
// 4-7 the button bits 0-3. The rest are shortcuts.
constexpr int GB_FIRST_SHORTCUT_ACTION = GB_ACTION_FAST_FORWARD;
constexpr int GB_BINDING_SLOT_COUNT = 2;

enum GBInputBindingKind : uint32_t {
    GB_BINDING_NONE = 0,
    GB_BINDING_KEY = 1,                  // code: SDL scancode, 1..511
    GB_BINDING_CONTROLLER_BUTTON = 2,    // code: SDL game-controller button, 0..20
    GB_BINDING_CONTROLLER_AXIS_POS = 3,  // code: SDL game-controller axis, 0..5
    GB_BINDING_CONTROLLER_AXIS_NEG = 4,
};

struct GBInputBinding {
    GBInputBindingKind kind = GB_BINDING_NONE;
    uint16_t code = 0;

    friend bool operator==(const GBInputBinding&, const GBInputBinding&) = default;
};

// Which binding table a binding belongs to (and which device a capture waits for).
enum GBBindingCaptureDevice : int {
    GB_CAPTURE_DEVICE_NONE = 0,
    GB_CAPTURE_DEVICE_KEYBOARD = 1,
    GB_CAPTURE_DEVICE_CONTROLLER = 2,
};

// Slot 0 and slot 1 of every action, for one device.
struct GBInputBindingTable {
    GBInputBinding slots[GB_INPUT_ACTION_COUNT][GB_BINDING_SLOT_COUNT];

    friend bool operator==(const GBInputBindingTable&, const GBInputBindingTable&) = default;
};

// SDL's game-controller axes: left X, left Y, right X, right Y, left trigger, right trigger.
constexpr int GB_CONTROLLER_AXIS_COUNT = 6;
// The codes a stored binding may carry.
constexpr int GB_MIN_KEY_CODE = 1;
constexpr int GB_MAX_KEY_CODE = 511;
constexpr int GB_MAX_BUTTON_CODE = 20;
constexpr int GB_MAX_AXIS_CODE = GB_CONTROLLER_AXIS_COUNT - 1;
// An axis binding is held from this far out (positive: value >= it; negative: value <= -it).
constexpr int GB_AXIS_PRESS_THRESHOLD = 16000;

// Display names, as the menu shows them.
extern const char* const g_input_action_names[GB_INPUT_ACTION_COUNT];

// The name in runtime_prefs.ini ("right" .. "toggle_port_ui"); "unknown" outside 0..17.
const char* input_action_config_name(GBInputAction action);
// "Right" .. "Toggle Game Panel"; "unknown" outside 0..17.
const char* input_action_display_name(GBInputAction action);
// Exact, case-sensitive match of a configuration name.
bool parse_input_action_name(const char* name, GBInputAction* action);

const GBInputBindingTable& default_keyboard_bindings();
const GBInputBindingTable& default_controller_bindings();
