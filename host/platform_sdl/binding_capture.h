// Binding capture: while it runs, the next key, controller button or stick
// movement becomes the binding of one slot instead of reaching the game or
// the shortcuts. The menu's binding editor starts and cancels it and assigns
// or clears slots.
#pragma once

#include "host/app/input_actions.h"

typedef union SDL_Event SDL_Event;

bool binding_capture_active();
GBBindingCaptureDevice binding_capture_device();
GBInputAction binding_capture_action();
int binding_capture_slot();

// Waits for input of `device` for one slot (a device, action or slot out of range: nothing).
void start_binding_capture(GBBindingCaptureDevice device, GBInputAction action, int slot);
void cancel_binding_capture();
// Assigns the binding to the slot being captured (when a capture runs) and ends the capture.
void commit_binding_capture(const GBInputBinding& binding);
// Stores the binding in the slot, releases it and saves the preferences;
// the editor's "Clear" assigns {GB_BINDING_NONE}.
void assign_binding_slot(GBBindingCaptureDevice device, GBInputAction action, int slot, const GBInputBinding& binding);

// A key or controller event while a capture runs (the event loop hands
// these here instead of to the bindings).
void handle_binding_capture_event(const SDL_Event* event);
