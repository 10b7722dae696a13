// The settings menu and the overlay, drawn over the game picture.
#pragma once

#include "host/app/input_actions.h"

extern bool g_show_menu;
extern bool g_show_overlay;

void toggle_settings_menu();
// Hides the overlay (at host start).
void reset_overlay();
// Between the ImGui frame start and the draw-data rendering of every
// presentation: the interface scale, then the menu when shown, else the
// overlay when on.
void draw_settings_menu_or_overlay();

// One section of the binding editor, inside an ImGui window: the actions
// first_action .. end_action - 1 of one device, each with its two slots.
void render_binding_editor(const char* title, GBBindingCaptureDevice device, const GBInputBindingTable& bindings,
                           int first_action, int end_action);
