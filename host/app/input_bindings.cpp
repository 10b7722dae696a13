#include "host/app/input_bindings.h"

#include "host/app/input_script.h"
#include "runtime/context.h"
#include "runtime/extension_port.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"

GBInputBindingTable g_keyboard_bindings = default_keyboard_bindings();
GBInputBindingTable g_controller_bindings = default_controller_bindings();
uint8_t g_manual_joypad_dpad = 0xFF;
uint8_t g_manual_joypad_buttons = 0xFF;

namespace {

using PressedFlags = bool[GB_INPUT_ACTION_COUNT][GB_BINDING_SLOT_COUNT];

PressedFlags g_keyboard_binding_pressed = {};
PressedFlags g_controller_button_binding_pressed = {};
PressedFlags g_controller_axis_binding_pressed = {};
int16_t g_controller_axis_values[GB_CONTROLLER_AXIS_COUNT] = {};
bool g_runtime_action_pressed[GB_INPUT_ACTION_COUNT] = {};

// Port event kinds for the joypad lines a capturing module receives.
constexpr uint32_t kPortKindUp = 2;
constexpr uint32_t kPortKindDown = 3;
constexpr uint32_t kPortKindLeft = 4;
constexpr uint32_t kPortKindRight = 5;
constexpr uint32_t kPortKindA = 6;
constexpr uint32_t kPortKindB = 7;

bool valid_slot(GBInputAction action, int slot) {
    return action >= 0 && action < GB_INPUT_ACTION_COUNT && slot >= 0 && slot < GB_BINDING_SLOT_COUNT;
}

bool axis_binding_pressed(const GBInputBinding& binding) {
    const int16_t value = binding.code < GB_CONTROLLER_AXIS_COUNT ? g_controller_axis_values[binding.code] : 0;
    switch (binding.kind) {
        case GB_BINDING_CONTROLLER_AXIS_POS: return value >= GB_AXIS_PRESS_THRESHOLD;
        case GB_BINDING_CONTROLLER_AXIS_NEG: return value <= -GB_AXIS_PRESS_THRESHOLD;
        default: return false;
    }
}

void clear_flags(PressedFlags& flags) {
    for (auto& action : flags) {
        for (bool& flag : action) flag = false;
    }
}

// Newly pressed lines: 1 (released) before, 0 (pressed) after.
uint8_t newly_pressed(uint8_t before, uint8_t after) { return uint8_t(before & ~after & 0x0F); }

}  // namespace

GBInputBindingTable* input_binding_table(GBBindingCaptureDevice device) {
    switch (device) {
        case GB_CAPTURE_DEVICE_KEYBOARD: return &g_keyboard_bindings;
        case GB_CAPTURE_DEVICE_CONTROLLER: return &g_controller_bindings;
        default: return nullptr;
    }
}

void set_input_binding(GBBindingCaptureDevice device, GBInputAction action, int slot, const GBInputBinding& binding) {
    GBInputBindingTable* table = input_binding_table(device);
    if (!table || !valid_slot(action, slot)) return;
    table->slots[action][slot] = binding;
    if (device == GB_CAPTURE_DEVICE_CONTROLLER) {
        g_controller_button_binding_pressed[action][slot] = false;
        g_controller_axis_binding_pressed[action][slot] = false;
        update_controller_axis_binding_state();
    } else {
        g_keyboard_binding_pressed[action][slot] = false;
    }
    update_effective_joypad_state();
}

void clear_input_pressed_state() {
    clear_flags(g_keyboard_binding_pressed);
    clear_controller_input_state();
    for (bool& held : g_runtime_action_pressed) held = false;
}

void clear_controller_input_state() {
    clear_flags(g_controller_button_binding_pressed);
    clear_flags(g_controller_axis_binding_pressed);
    for (int16_t& value : g_controller_axis_values) value = 0;
}

void set_keyboard_binding_pressed(int scancode, bool pressed) {
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            const GBInputBinding& b = g_keyboard_bindings.slots[action][slot];
            if (b.kind == GB_BINDING_KEY && b.code == scancode) g_keyboard_binding_pressed[action][slot] = pressed;
        }
    }
}

void set_controller_button_binding_pressed(int button, bool pressed) {
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            const GBInputBinding& b = g_controller_bindings.slots[action][slot];
            if (b.kind == GB_BINDING_CONTROLLER_BUTTON && b.code == button) {
                g_controller_button_binding_pressed[action][slot] = pressed;
            }
        }
    }
}

void set_controller_axis_value(int axis, int16_t value) {
    if (axis < 0 || axis >= GB_CONTROLLER_AXIS_COUNT) return;
    g_controller_axis_values[axis] = value;
    update_controller_axis_binding_state();
}

void update_controller_axis_binding_state() {
    for (int action = 0; action < GB_INPUT_ACTION_COUNT; ++action) {
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            g_controller_axis_binding_pressed[action][slot] =
                axis_binding_pressed(g_controller_bindings.slots[action][slot]);
        }
    }
}

bool input_action_held(GBInputAction action) {
    if (action < 0 || action >= GB_INPUT_ACTION_COUNT) return false;
    for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
        if (g_keyboard_binding_pressed[action][slot] || g_controller_button_binding_pressed[action][slot] ||
            g_controller_axis_binding_pressed[action][slot]) {
            return true;
        }
    }
    return false;
}

void reset_manual_joypad_state() {
    g_manual_joypad_dpad = 0xFF;
    g_manual_joypad_buttons = 0xFF;
}

void update_effective_joypad_state() {
    uint8_t dpad = 0xFF;
    uint8_t buttons = 0xFF;
    for (int line = 0; line < 4; ++line) {
        if (input_action_held(GBInputAction(GB_ACTION_RIGHT + line))) dpad &= uint8_t(~(1u << line));
        if (input_action_held(GBInputAction(GB_ACTION_A + line))) buttons &= uint8_t(~(1u << line));
    }
    g_manual_joypad_dpad = dpad;
    g_manual_joypad_buttons = buttons;
    g_joypad_dpad = uint8_t(dpad & g_script_joypad_dpad);
    g_joypad_buttons = uint8_t(buttons & g_script_joypad_buttons);
}

GBJoypadBytes effective_joypad_bytes() { return {g_joypad_dpad, g_joypad_buttons}; }

GBShortcutEdges update_shortcut_action_state() {
    GBShortcutEdges edges;
    for (int action = GB_FIRST_SHORTCUT_ACTION; action < GB_INPUT_ACTION_COUNT; ++action) {
        const bool held = input_action_held(GBInputAction(action));
        if (held && !g_runtime_action_pressed[action]) edges.pressed |= 1u << action;
        g_runtime_action_pressed[action] = held;
    }
    edges.fast_forward_held = g_runtime_action_pressed[GB_ACTION_FAST_FORWARD];
    return edges;
}

uint8_t joypad_select_register(const GBContext* ctx) { return ctx ? gb_io(ctx, REG_P1) : 0xFF; }

bool request_joypad_interrupt_on_press(GBContext* ctx, uint8_t p1, GBJoypadBytes before, GBJoypadBytes after) {
    if (!ctx) return false;
    const bool directions = !(p1 & 0x10) && newly_pressed(before.dpad, after.dpad) != 0;
    const bool buttons = !(p1 & 0x20) && newly_pressed(before.buttons, after.buttons) != 0;
    if (!directions && !buttons) return false;
    gb_io(ctx, REG_IF) |= INT_JOYPAD;
    ctx->halted = 0;
    return true;
}

bool dispatch_captured_port_input(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons) {
    if (!ctx) return false;
    GBPortSnapshot snapshot;
    gbrt_port_snapshot(&snapshot, ctx);
    // The snapshot has no capture report of its own: an attached, active
    // module is the one that takes the joypad.
    if (!snapshot.active) return false;
    const uint8_t dpad = newly_pressed(old_dpad, g_joypad_dpad);
    const uint8_t buttons = newly_pressed(old_buttons, g_joypad_buttons);
    const struct {
        uint8_t pressed;
        uint8_t bit;
        uint32_t kind;
    } forwarded[] = {
        {dpad, 0x01, kPortKindRight}, {dpad, 0x02, kPortKindLeft}, {dpad, 0x04, kPortKindUp},
        {dpad, 0x08, kPortKindDown},  {buttons, 0x01, kPortKindA}, {buttons, 0x02, kPortKindB},
    };
    for (const auto& line : forwarded) {
        if (!(line.pressed & line.bit)) continue;
        GBPortEvent event{line.kind, 0, 1, 0};
        (void)gbrt_port_input(ctx, &event);
    }
    g_joypad_dpad = 0xFF;
    g_joypad_buttons = 0xFF;
    return true;
}
