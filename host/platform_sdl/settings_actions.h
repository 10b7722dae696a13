// What the settings menu's controls do to the host: each function is one
// control's effect on the display, pacing, audio, savestate and input state,
// and the snapshot functions gather what the menu's texts are made from.
#pragma once

#include <string>

#include "host/app/input_actions.h"
#include "host/app/menu_texts.h"

// Graphics.
void menu_set_fullscreen(bool on);
void menu_set_scaling_mode(int mode);
void menu_set_filter_mode(int filter);
// The "Window Size" list's item: preset item + 1.
void menu_choose_window_size(int item);

// Runtime.
void menu_set_vsync(bool on);
void menu_set_speed_percent(int percent);
void menu_reset_speed();

// Audio.
void menu_set_audio_enabled(bool on);
void menu_set_audio_muted(bool muted);
void menu_set_audio_volume(int percent);
// Requests the named output device (empty: the system's default), saves the
// preferences and reopens the output.
void menu_choose_output_device(const std::string& name);
void menu_set_audio_latency(int milliseconds);
void menu_refresh_audio_devices();
void menu_reconnect_audio();
void menu_clear_audio_buffer();
void menu_reset_audio();

// Savestates, on the registered context and the active slot.
void menu_set_savestate_slot(int slot);
void menu_save_state();
void menu_load_state();
void menu_delete_slot();

// Controls.
void menu_clear_binding(GBBindingCaptureDevice device, GBInputAction action, int slot);
void menu_reset_controls();

// The two buttons under the menu.
void menu_reset_display();
void menu_quit();

// The host's values behind the audio section's texts.
GBAudioPanelState current_audio_panel_state();
// The active slot's file, empty when it has none.
std::string current_slot_file_path();
GBOverlayTimings current_overlay_timings();
