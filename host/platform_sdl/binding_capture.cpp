/*
 * Holds one pending target (device, action, slot) and turns the next matching input event into its
 * binding. handle_binding_capture_event sorts events by type to a helper, which ignores input from
 * the other device kind. A match goes through commit_binding_capture, which stores and saves the
 * binding and then ends the capture, while Escape, the Back key and the Guide button cancel it.
 */
#include "host/platform_sdl/binding_capture.h"

#include <SDL.h>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/runtime_preferences.h"

namespace {

bool g_binding_capture_active = false;
GBBindingCaptureDevice g_binding_capture_device = GB_CAPTURE_DEVICE_NONE;
GBInputAction g_binding_capture_action = GB_ACTION_RIGHT;
int g_binding_capture_slot = 0;

// Checked both when a capture starts and when a slot is assigned directly, so set_input_binding
// gets no out-of-range index from here.
bool valid_target(GBBindingCaptureDevice device, GBInputAction action, int slot) {
    return (device == GB_CAPTURE_DEVICE_KEYBOARD || device == GB_CAPTURE_DEVICE_CONTROLLER) && action >= 0 &&
           action < GB_INPUT_ACTION_COUNT && slot >= 0 && slot < GB_BINDING_SLOT_COUNT;
}

void capture_key(const SDL_KeyboardEvent& key) {
    // Releases and auto-repeats are skipped, so a key already held when the capture starts does
    // not bind itself.
    if (key.type != SDL_KEYDOWN || key.repeat != 0 || g_binding_capture_device != GB_CAPTURE_DEVICE_KEYBOARD) return;
    const SDL_Scancode code = key.keysym.scancode;
    // These keys open the settings menu in the event loop, so a capture cannot bind them.
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        cancel_binding_capture();
        return;
    }
    commit_binding_capture({GB_BINDING_KEY, uint16_t(code)});
}

void capture_axis(const SDL_ControllerAxisEvent& axis) {
    if (g_binding_capture_device != GB_CAPTURE_DEVICE_CONTROLLER || axis.axis >= GB_CONTROLLER_AXIS_COUNT) return;
    // Values between the two thresholds leave the capture waiting, so slight stick drift binds
    // nothing. The sign chooses which half of the axis is bound.
    if (axis.value >= GB_AXIS_PRESS_THRESHOLD) {
        commit_binding_capture({GB_BINDING_CONTROLLER_AXIS_POS, axis.axis});
    } else if (axis.value <= -GB_AXIS_PRESS_THRESHOLD) {
        commit_binding_capture({GB_BINDING_CONTROLLER_AXIS_NEG, axis.axis});
    }
}

void capture_button(const SDL_ControllerButtonEvent& button) {
    // Ignoring releases means that letting go of a button pressed before the capture binds
    // nothing.
    if (button.type != SDL_CONTROLLERBUTTONDOWN || g_binding_capture_device != GB_CAPTURE_DEVICE_CONTROLLER) return;
    if (button.button == SDL_CONTROLLER_BUTTON_GUIDE) {
        cancel_binding_capture();
        return;
    }
    commit_binding_capture({GB_BINDING_CONTROLLER_BUTTON, button.button});
}

}  // namespace

bool binding_capture_active() { return g_binding_capture_active; }

GBBindingCaptureDevice binding_capture_device() { return g_binding_capture_device; }

GBInputAction binding_capture_action() { return g_binding_capture_action; }

int binding_capture_slot() { return g_binding_capture_slot; }

void start_binding_capture(GBBindingCaptureDevice device, GBInputAction action, int slot) {
    // A rejected target also leaves a capture that is already running as it was.
    if (!valid_target(device, action, slot)) return;
    g_binding_capture_active = true;
    g_binding_capture_device = device;
    g_binding_capture_action = action;
    g_binding_capture_slot = slot;
}

// The action keeps its last value, so it means something only while binding_capture_active() is
// true.
void cancel_binding_capture() {
    g_binding_capture_active = false;
    g_binding_capture_device = GB_CAPTURE_DEVICE_NONE;
    g_binding_capture_slot = 0;
}

void commit_binding_capture(const GBInputBinding& binding) {
    // With no capture running the binding is dropped, and the cancel below only resets idle state.
    if (g_binding_capture_active) {
        assign_binding_slot(g_binding_capture_device, g_binding_capture_action, g_binding_capture_slot, binding);
    }
    cancel_binding_capture();
}

void assign_binding_slot(GBBindingCaptureDevice device, GBInputAction action, int slot, const GBInputBinding& binding) {
    if (!valid_target(device, action, slot)) return;
    set_input_binding(device, action, slot, binding);
    save_runtime_preferences();
}

void handle_binding_capture_event(const SDL_Event* event) {
    if (!g_binding_capture_active || !event) return;
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: capture_key(event->key); break;
        case SDL_CONTROLLERAXISMOTION: capture_axis(event->caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: capture_button(event->cbutton); break;
        default: break;
    }
}
