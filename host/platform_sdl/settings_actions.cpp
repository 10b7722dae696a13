/*
 * Carries out what the user picks in the settings menu and gathers the values the menu and overlay
 * show. Most setters store the new value first and then call the module that applies it, because
 * that module reads the shared variable. The audio and slot setters also save the preferences,
 * while the display and speed setters here leave that out. Slot commands act on the registered
 * context and the active slot.
 */
#include "host/platform_sdl/settings_actions.h"

#include <SDL.h>

#include "host/app/audio_ring.h"
#include "host/app/input_bindings.h"
#include "host/app/menu_settings.h"
#include "host/app/savestate_slots.h"
#include "host/app/viewport_layout.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"

namespace {

constexpr bool kKeepStats = true;

void apply_vsync() {
    // Without a renderer only the setting is stored.
    if (g_renderer) SDL_RenderSetVSync(g_renderer, g_vsync ? 1 : 0);
}

void store_audio_settings(const GBAudioSettings& settings) {
    g_audio_output_enabled = settings.enabled;
    g_audio_muted.store(settings.muted, std::memory_order_relaxed);
    g_audio_latency_ms = settings.latency_ms;
    g_audio_volume_percent.store(settings.volume_percent, std::memory_order_relaxed);
    g_audio_target_device_name = settings.device_name;
}

}  // namespace

void menu_set_fullscreen(bool on) { set_fullscreen_enabled(on); }

void menu_set_scaling_mode(int mode) {
    g_render_scaling_mode = mode;
    update_game_viewport();
}

void menu_set_filter_mode(int filter) {
    g_render_filter_mode = filter;
    update_render_filter();
}

void menu_choose_window_size(int item) {
    // Menu items count from 0 and scales from 1, so item 2 asks for scale 3 before clamping.
    g_scale = gb_clamp_window_scale(item + 1);
    apply_window_scale_preset();
}

void menu_set_vsync(bool on) {
    g_vsync = on;
    apply_vsync();
}

void menu_set_speed_percent(int percent) {
    g_speed_percent = percent;
    // The buffered audio was made for the old speed, so the buffer is reset after each speed
    // change.
    reset_audio_output_buffer(kKeepStats);
}

void menu_reset_speed() {
    g_speed_percent = GB_RESET_SPEED_SETTINGS.speed_percent;
    g_max_speed_mode = GB_RESET_SPEED_SETTINGS.max_speed_mode;
    reset_audio_output_buffer(kKeepStats);
}

// The buffer is reset after the flag changes, and the choice is then kept for the next run.
void menu_set_audio_enabled(bool on) {
    g_audio_output_enabled = on;
    reset_audio_output_buffer(kKeepStats);
    save_runtime_preferences();
}

void menu_set_audio_muted(bool muted) {
    g_audio_muted.store(muted, std::memory_order_relaxed);
    save_runtime_preferences();
}

void menu_set_audio_volume(int percent) {
    g_audio_volume_percent.store(percent, std::memory_order_relaxed);
    save_runtime_preferences();
}

void menu_choose_output_device(const std::string& name) {
    g_audio_target_device_name = name;
    // Saved before the reopen, so the choice is recorded whatever becomes of the device.
    save_runtime_preferences();
    reopen_audio_output_device(kKeepStats);
}

void menu_set_audio_latency(int milliseconds) {
    g_audio_latency_ms = milliseconds;
    // The levels are updated from the new latency before the buffer is reset.
    update_audio_output_levels();
    reset_audio_output_buffer(kKeepStats);
    save_runtime_preferences();
}

void menu_refresh_audio_devices() { refresh_audio_output_devices(); }

void menu_reconnect_audio() { reopen_audio_output_device(kKeepStats); }

void menu_clear_audio_buffer() { reset_audio_output_buffer(kKeepStats); }

void menu_reset_audio() {
    // A default-constructed record replaces all five audio settings, including the device name, so
    // the device list and the device itself are renewed before saving.
    store_audio_settings(GBAudioSettings{});
    refresh_audio_output_devices();
    reopen_audio_output_device(kKeepStats);
    save_runtime_preferences();
}

void menu_set_savestate_slot(int slot) {
    g_savestate_slot = gb_clamp_savestate_slot(slot);
    save_runtime_preferences();
}

// With no registered context this only sets a status text saying so; loading and deleting behave
// the same way.
void menu_save_state() { save_savestate_slot(g_registered_ctx, g_savestate_slot); }

void menu_load_state() { load_savestate_slot(g_registered_ctx, g_savestate_slot); }

void menu_delete_slot() { delete_savestate_slot(g_registered_ctx, g_savestate_slot); }

void menu_clear_binding(GBBindingCaptureDevice device, GBInputAction action, int slot) {
    // An empty binding in the slot is how a binding is removed.
    assign_binding_slot(device, action, slot, GBInputBinding{});
}

void menu_reset_controls() {
    set_default_input_bindings();
    // The defaults come with all pressed flags cleared, so the joypad is recomputed to drop
    // buttons that were held.
    update_effective_joypad_state();
    save_runtime_preferences();
}

// Resets speed, palette and overlay along with the picture settings. The values are stored first,
// so the window steps that follow already see the new scale, scaling mode and filter.
void menu_reset_display() {
    const GBDisplaySettings& d = GB_RESET_DISPLAY_SETTINGS;
    g_scale = d.scale;
    g_speed_percent = d.speed_percent;
    g_palette_idx = d.palette;
    g_smooth_lcd_transitions = d.smooth_slow_frames;
    g_vsync = d.vsync;
    apply_vsync();
    g_show_overlay = d.show_overlay;
    g_max_speed_mode = d.max_speed_mode;
    g_render_scaling_mode = d.scaling_mode;
    g_render_filter_mode = d.filter_mode;
    update_render_filter();
    if (!g_window) {
        // With no window there is nothing to resize, so clearing the flag is enough.
        g_fullscreen = false;
    } else if (g_fullscreen) {
        set_fullscreen_enabled(false);  // recomputes the viewport also when leaving fails
        // Leaving fullscreen can fail and keep the flag set; the window size is then left alone.
        if (!g_fullscreen) apply_window_scale_preset();
    } else {
        apply_window_scale_preset();
    }
    reset_audio_output_buffer(kKeepStats);
}

// Quitting goes through an SDL_QUIT event, so the menu's own frame can finish first. The exit
// action is set beforehand, ready for whoever handles the event.
void menu_quit() {
    g_exit_action = 0;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

GBAudioPanelState current_audio_panel_state() {
    // The values are matched to the fields by position, so a field added or moved in the struct
    // needs the same change here. It is a snapshot, and later changes do not reach it.
    return GBAudioPanelState{
        g_audio_target_device_name,    g_audio_active_device_name,
        g_audio_output_devices,        gb_audio_ring_buffered(g_audio_ring),
        GB_AUDIO_RING_FRAMES,          g_audio_device_sample_rate,
        g_audio_device_buffer_samples, g_audio_start_threshold,
        g_audio_low_watermark,         g_speed_percent,
        g_fast_forward_active,         g_max_speed_mode,
    };
}

std::string current_slot_file_path() {
    char path[GB_PERSISTENT_PATH_CAPACITY];
    sdl_get_savestate_path(path, g_registered_ctx, g_savestate_slot);
    // The return value copies the local buffer into a string, so nothing refers to the array
    // afterwards.
    return path;
}

GBOverlayTimings current_overlay_timings() {
    // Also filled by position. The vsync total is a running sum to be read against the frame
    // count: 320 ms over 20 frames averages 16 ms. The upload, compose and present times come from
    // the latest timing record alone.
    return GBOverlayTimings{
        g_timing_frame_count,
        g_timing_render_total,
        g_timing_vsync_total,
        g_last_timing.upload_ms,
        g_last_timing.compose_ms,
        g_last_timing.present_ms,
        gb_audio_ring_buffered(g_audio_ring),
        GB_AUDIO_RING_FRAMES,
        g_audio_ring.underruns.load(std::memory_order_relaxed),
        g_smooth_lcd_transitions,
    };
}
