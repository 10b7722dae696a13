/*
 * Drains SDL events and routes each one: quit and window close end the run, a running binding
 * capture takes key and controller input first, and the rest goes to the menu, bindings, window,
 * controllers or audio. After the events, gb_platform_poll_events steps the input script, the
 * joypad and the input record, in benchmark mode too, where SDL events are not read.
 * g_app_suspended links the parts: it pauses audio and holds the poll in a waiting loop, so the
 * caller does not get on with emulation.
 */
#include "host/platform_sdl/events.h"

#include <SDL.h>

#include "host/app/input_bindings.h"
#include "host/app/input_record.h"
#include "host/app/input_script.h"
#include "host/app/stop_request.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/imgui_adapter.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"
#include "runtime/context.h"
#include "runtime/extension_port.h"

GBContext* g_registered_ctx = nullptr;
bool g_app_suspended = false;
int g_exit_action = 0;
bool g_smooth_lcd_transitions = true;

namespace {

constexpr Uint8 kGuideButton = SDL_CONTROLLER_BUTTON_GUIDE;
constexpr int kSuspendedWaitMs = 100;

// SDL reports a close for each window separately, so the id is compared; with no main window, any
// close counts.
bool is_main_window_close(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_CLOSE) return false;
    return !g_window || event.window.windowID == SDL_GetWindowID(g_window);
}

void send_port_key(GBContext* ctx, uint32_t kind) {
    GBPortEvent port_event{kind, 0, 1, 0};
    (void)gbrt_port_input(ctx, &port_event);
}

// Fixed shortcuts are tested before the bindings. Escape, Back, F2 and F3 return for presses,
// repeats and releases alike, so a binding on them gets nothing from here.
void handle_key(const SDL_KeyboardEvent& key, GBContext* ctx) {
    const bool pressed = key.type == SDL_KEYDOWN;
    const bool fresh_press = pressed && key.repeat == 0;
    const SDL_Scancode code = key.keysym.scancode;
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (fresh_press) toggle_settings_menu();
            return;
        case SDL_SCANCODE_RETURN:
            if ((key.keysym.mod & KMOD_ALT) != 0) {
                if (fresh_press) set_fullscreen_enabled(!g_fullscreen);
                // Repeats are swallowed with the press, but a release goes on to the bindings.
                // Otherwise a Return pressed before Alt went down would stay held after it is let
                // go.
                if (pressed) return;
            }
            break;
        case SDL_SCANCODE_F2:
        case SDL_SCANCODE_F3:
            // Repeats send nothing, and without a context the key is still swallowed.
            if (fresh_press && ctx) send_port_key(ctx, code == SDL_SCANCODE_F2 ? 0 : 10);
            return;
        default: break;
    }
    handle_keyboard_binding(ctx, code, pressed, key.repeat != 0);
}

void handle_window_event(const SDL_WindowEvent& window) {
    if (window.event != SDL_WINDOWEVENT_RESIZED && window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    // In fullscreen the event carries the fullscreen size, which must not overwrite the remembered
    // windowed one.
    if (!g_fullscreen) {
        g_windowed_width = window.data1;
        g_windowed_height = window.data2;
    }
    update_game_viewport();
}

void handle_audio_device_event(const SDL_AudioDeviceEvent& device, bool added) {
    if (device.iscapture) return;
    refresh_audio_output_devices();
    // SDL puts a device index in `which` for an added device but the id of the open device for a
    // removed one. Only a removal may be compared: an added index 2 could equal an open id 2 by
    // chance. The reopen keeps the statistics.
    if (!added && device.which != 0 && device.which == g_audio_device) reopen_audio_output_device(true);
}

bool is_controller_event(Uint32 type) {
    return type == SDL_CONTROLLERAXISMOTION || type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP;
}

}  // namespace

void gb_platform_register_context(GBContext* ctx) {
    g_registered_ctx = ctx;
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = on_audio_sample;
    callbacks.load_battery_ram = sdl_load_battery_ram;
    callbacks.save_battery_ram = sdl_save_battery_ram;
    callbacks.load_rtc = sdl_load_rtc_data;
    callbacks.save_rtc = sdl_save_rtc_data;
    gb_set_platform_callbacks(ctx, &callbacks);
}

bool handle_runtime_event(const SDL_Event* event, GBContext* ctx) {
    const SDL_Event& e = *event;
    // Tested before the capture, so the window can still be closed while a binding is awaited.
    if (e.type == SDL_QUIT || is_main_window_close(e)) return false;
    // Only key and controller input is diverted; window, audio and device changes are still
    // handled below during a capture.
    if (binding_capture_active() && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || is_controller_event(e.type))) {
        handle_binding_capture_event(event);
        return true;
    }
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            if (!g_app_suspended) {
                g_app_suspended = true;
                refresh_audio_device_pause_state();
            }
            break;
        // Coming back takes more than clearing the flag: set_app_suspended also updates the
        // viewport and asks for a renderer reset.
        case SDL_APP_DIDENTERFOREGROUND: set_app_suspended(false); break;
        case SDL_WINDOWEVENT: handle_window_event(e.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handle_key(e.key, ctx); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis < GB_CONTROLLER_AXIS_COUNT) {
                handle_controller_axis_binding(ctx, e.caxis.axis, e.caxis.value);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Guide toggles the menu on its press, and its release is swallowed too, so the
            // bindings never see half of a pair.
            if (e.cbutton.button == kGuideButton) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) toggle_settings_menu();
            } else {
                handle_controller_button_binding(ctx, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removed and remapped events it is an
            // instance id. A controller plugged in while another is open is not taken up.
            if (active_controller_instance_id() < 0) open_controller_index(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == active_controller_instance_id()) {
                // Must come first: open_first_available_controller returns at once while
                // g_controller is still set.
                clear_controller_state();
                open_first_available_controller();
            }
            break;
        case SDL_CONTROLLERDEVICEREMAPPED:
            if (e.cdevice.which == active_controller_instance_id()) refresh_controller_profile();
            break;
        case SDL_AUDIODEVICEADDED: handle_audio_device_event(e.adevice, true); break;
        case SDL_AUDIODEVICEREMOVED: handle_audio_device_event(e.adevice, false); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // A lost device also loses the menu's font texture.
            if (e.type == SDL_RENDER_DEVICE_RESET) gb_imgui_invalidate_device_objects();
            g_renderer_reset_pending = true;
            recreate_streaming_texture();
            break;
        default: break;
    }
    return true;
}

void set_app_suspended(bool suspended) {
    // A repeated call with the same state does not trigger another viewport update or renderer
    // reset.
    if (suspended == g_app_suspended) return;
    g_app_suspended = suspended;
    refresh_audio_device_pause_state();
    if (!suspended) {
        if (g_window) update_game_viewport();
        g_renderer_reset_pending = true;
    }
}

bool gb_platform_poll_events(GBContext* ctx) {
    if (!g_benchmark_mode) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // The menu layer sees each event before the host does, including those a capture then
            // takes.
            if (gb_imgui_active()) gb_imgui_process_event(&event);
            // Returns at once: events still queued are not handled, and the script, joypad and
            // record steps are skipped.
            if (!handle_runtime_event(&event, ctx)) return false;
        }
        // Waits in short steps, so a stop request is seen while suspended.
        while (g_app_suspended && !gb_stop_requested()) {
            // A timeout only goes round to test the stop request again. That request ends the loop
            // without returning false; the steps below still run and the call returns true.
            if (!SDL_WaitEventTimeout(&event, kSuspendedWaitMs)) continue;
            if (gb_imgui_active()) gb_imgui_process_event(&event);
            if (!handle_runtime_event(&event, ctx)) return false;
        }
    }
    // The order matters: the script acts for the current frame, the joypad state is then rebuilt,
    // and the record runs on the result.
    step_input_script(ctx, g_frame_count);
    update_effective_joypad_state();
    step_input_record(ctx);
    return true;
}

bool gb_platform_get_smooth_lcd_transitions() { return g_smooth_lcd_transitions; }

void gb_platform_set_smooth_lcd_transitions(int on) { g_smooth_lcd_transitions = on != 0; }

int gb_platform_get_exit_action() { return g_exit_action; }
