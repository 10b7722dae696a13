/*
 * Turns key, button and axis events into joypad state, shortcut actions and joypad interrupts.
 * Each handler notes the select register and the effective joypad first, then changes the pressed
 * flag and passes both notes to process_input_change. Taken later, they would already include the
 * event and hide the press.
 */
#include "host/platform_sdl/input_events.h"

#include <string>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/settings_menu.h"
#include "runtime/context.h"
#include "runtime/extension_port.h"

namespace {

constexpr int kSlotCount = 10;
constexpr uint32_t kPortKindToggleUi = 0;

void select_savestate_slot(int step) {
    // Adding the slot count keeps the sum positive when stepping back: slot 0 with step -1 gives 9
    // % 10 = 9, and slot 9 with step +1 gives 20 % 10 = 0.
    g_savestate_slot = ((g_savestate_slot % kSlotCount) + kSlotCount + step) % kSlotCount;
    g_savestate_status = "Selected slot " + std::to_string(g_savestate_slot + 1);
    save_runtime_preferences();
}

// What every key, button and axis event does after its flags changed.
void process_input_change(GBContext* ctx, uint8_t p1, GBJoypadBytes before, bool may_interrupt) {
    update_effective_joypad_state();
    update_runtime_action_state(ctx);
    // Input taken by the port ends here, so the machine gets no joypad interrupt for it.
    if (dispatch_captured_port_input(ctx, before.dpad, before.buttons)) return;
    if (may_interrupt) request_joypad_interrupt_on_press(ctx, p1, before, effective_joypad_bytes());
}

}  // namespace

void set_default_input_bindings() {
    g_keyboard_bindings = default_keyboard_bindings();
    g_controller_bindings = default_controller_bindings();
    clear_input_pressed_state();
    g_fast_forward_active = false;
}

void handle_keyboard_binding(GBContext* ctx, int scancode, bool pressed, bool repeat) {
    const uint8_t p1 = joypad_select_register(ctx);
    const GBJoypadBytes before = effective_joypad_bytes();
    set_keyboard_binding_pressed(scancode, pressed);
    // Releases and key repeats may not raise the interrupt.
    process_input_change(ctx, p1, before, pressed && !repeat);
}

void handle_controller_button_binding(GBContext* ctx, int button, bool pressed) {
    const uint8_t p1 = joypad_select_register(ctx);
    const GBJoypadBytes before = effective_joypad_bytes();
    set_controller_button_binding_pressed(button, pressed);
    process_input_change(ctx, p1, before, pressed);
}

void handle_controller_axis_binding(GBContext* ctx, int axis, int16_t value) {
    const uint8_t p1 = joypad_select_register(ctx);
    const GBJoypadBytes before = effective_joypad_bytes();
    set_controller_axis_value(axis, value);
    // A motion can press or release, so the states before and after it are always passed on.
    process_input_change(ctx, p1, before, true);
}

void update_runtime_action_state(GBContext* ctx) {
    // Sampled before any toggle, for the comparison at the end.
    const int speed_before = gb_platform_effective_speed_percent();
    const GBShortcutEdges edges = update_shortcut_action_state();
    auto pressed = [&](GBInputAction action) { return (edges.pressed & (1u << action)) != 0; };
    if (pressed(GB_ACTION_TOGGLE_MAX_SPEED)) g_max_speed_mode = !g_max_speed_mode;
    // Saving and loading come before the slot steps, so a save pressed together with a step uses
    // the old slot.
    if (pressed(GB_ACTION_SAVE_STATE)) save_savestate_slot(ctx, g_savestate_slot);
    if (pressed(GB_ACTION_LOAD_STATE)) load_savestate_slot(ctx, g_savestate_slot);
    if (pressed(GB_ACTION_PREVIOUS_STATE_SLOT)) select_savestate_slot(-1);
    if (pressed(GB_ACTION_NEXT_STATE_SLOT)) select_savestate_slot(+1);
    if (pressed(GB_ACTION_TOGGLE_OVERLAY)) g_show_overlay = !g_show_overlay;
    if (pressed(GB_ACTION_TOGGLE_MUTE)) {
        g_audio_muted = !g_audio_muted;
        save_runtime_preferences();
    }
    if (pressed(GB_ACTION_TOGGLE_MENU)) toggle_settings_menu();
    if (pressed(GB_ACTION_TOGGLE_PORT_UI) && ctx) {
        GBPortEvent event{kPortKindToggleUi, 0, 1, 0};
        (void)gbrt_port_input(ctx, &event);
    }
    // Fast forward follows the held state, unlike the other actions, which react to a new press.
    g_fast_forward_active = edges.fast_forward_held;
    if (gb_platform_effective_speed_percent() != speed_before) reset_audio_output_buffer(true);
}
