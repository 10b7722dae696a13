// The settings menu's controls on the host under SDL's dummy drivers: what
// each one changes, what it saves, and the texts the menu then shows.
#include "host/platform_sdl/settings_actions.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/app/input_bindings.h"
#include "host/app/runtime_preferences.h"
#include "host/app/savestate_slots.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"
#include "machine_fixture.h"
#include "runtime/cartridge.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the menu actions against the real host. Nearly everything they change is global, so SetUp
// gives each test its own folders and TearDown puts the globals back. Starting the host is left to
// the test, which can pick a scale or benchmark mode first.
class SettingsActions : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        gb_platform_set_benchmark_mode(0);
        ASSERT_TRUE(gb_platform_set_persistence_dir(dir_.path.c_str()));
        // A preference folder of this test's own: it starts from the defaults,
        // and tests running beside it write theirs elsewhere.
        const char* data_home = std::getenv("XDG_DATA_HOME");
        // Copied before setenv replaces the variable, as the pointer from getenv may not survive
        // that.
        if (data_home) saved_data_home_ = data_home;
        had_data_home_ = data_home != nullptr;
        ::setenv("XDG_DATA_HOME", dir_.file("preferences").c_str(), 1);
    }
    void TearDown() override {
        // False when the test never started the host or when its start failed; then there is
        // nothing to shut down.
        if (started_) gb_platform_shutdown();
        gb_platform_set_benchmark_mode(0);
        gb_platform_set_persistence_dir(nullptr);
        if (had_data_home_) {
            ::setenv("XDG_DATA_HOME", saved_data_home_.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        g_speed_percent = 100;
        g_fast_forward_active = false;
        g_max_speed_mode = false;
        g_palette_idx = 0;
        g_render_scaling_mode = GB_SCALING_PIXEL_PERFECT;
        g_render_filter_mode = 0;
        g_vsync = false;
        g_smooth_lcd_transitions = true;
        g_show_overlay = false;
        g_show_menu = false;
        // The effective joypad is worked out from the bindings, so it is updated after they
        // change.
        set_default_input_bindings();
        update_effective_joypad_state();
        g_savestate_status.clear();
    }

    // Returns nothing because ASSERT_TRUE can only be used in a void function. What the host
    // prints while starting is shown only if the start fails.
    void start(int scale = 1) {
        testing::internal::CaptureStderr();
        started_ = gb_platform_init(scale);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started_) << err;
    }

    // The ring holds `frames` published frames and has counted one publication at least.
    static void fill_ring(uint32_t frames) {
        // Samples are collected in batches, so the last, partly filled one is published by hand;
        // without that the ring would hold fewer than asked for. Samples are dropped while the
        // speed is not 100 %, so a test that needs a filled ring calls this at 100 %.
        for (uint32_t i = 0; i < frames; ++i) on_audio_sample(nullptr, 100, -100);
        publish_audio_write_batch();
    }

    // Asking for the path makes the folder but not the file, and each test starts with a fresh
    // folder, so the file exists only if an action saved it.
    static bool preferences_saved() { return fs::exists(runtime_preferences_path()); }
    // Reads the file into a separate structure, so a value found here has reached the disk and not
    // just the globals.
    static GBRuntimePreferences saved_preferences() {
        GBRuntimePreferences prefs;
        gb_load_runtime_preferences_file(runtime_preferences_path(), &prefs);
        return prefs;
    }

    // Asks SDL for the actual size, which shows that the window was resized and not only g_scale
    // changed.
    static std::string window_text() {
        int w = 0, h = 0;
        SDL_GetWindowSize(g_window, &w, &h);
        return gb_window_size_text(w, h);
    }
    // A snapshot: call it again after each change, as texts already fetched do not follow the
    // state.
    static GBAudioPanelTexts audio_texts() { return gb_audio_panel_texts(current_audio_panel_state()); }

    TempDir dir_;
    std::string saved_data_home_;
    bool had_data_home_ = false;
    bool started_ = false;
};

TEST_F(SettingsActions, ResetDisplayRestoresTheDisplayAndSavesNothing) {
    // Starts at scale 2 so that the reset to 5 is visible.
    start(2);
    g_speed_percent = 300;
    g_palette_idx = 2;
    g_smooth_lcd_transitions = false;
    menu_set_vsync(true);
    g_show_overlay = true;
    g_max_speed_mode = true;
    menu_set_scaling_mode(GB_SCALING_STRETCH);
    menu_set_filter_mode(1);
    // Back to normal speed for a moment, because the ring takes no samples otherwise. Below, speed
    // and max speed are moved off their defaults again for the reset to undo.
    g_speed_percent = 100;
    g_max_speed_mode = false;
    // 3000 frames stay under the default start threshold of 3528, so playback does not begin and
    // drain the ring before the check.
    fill_ring(3000);
    const uint64_t publications = g_audio_ring.write_publications;
    g_speed_percent = 300;
    g_max_speed_mode = true;

    menu_reset_display();
    EXPECT_EQ(g_scale, 5);
    EXPECT_EQ(g_speed_percent, 100);
    EXPECT_EQ(g_palette_idx, 0);
    EXPECT_TRUE(g_smooth_lcd_transitions);
    EXPECT_FALSE(g_vsync);
    EXPECT_FALSE(g_show_overlay);
    EXPECT_FALSE(g_max_speed_mode);
    EXPECT_EQ(g_render_scaling_mode, GB_SCALING_PIXEL_PERFECT);
    EXPECT_EQ(g_render_filter_mode, 0);
    // Starts as the opposite of the expected value, so a call that writes nothing cannot pass.
    SDL_ScaleMode filter = SDL_ScaleModeLinear;
    ASSERT_EQ(SDL_GetTextureScaleMode(g_texture, &filter), 0);
    EXPECT_EQ(filter, SDL_ScaleModeNearest);
    // The Game Boy picture is 160 x 144, and five times that is 800 x 720.
    EXPECT_EQ(window_text(), "Window: 800 x 720");
    EXPECT_EQ(gb_viewport_text(g_game_viewport), "Viewport: 800 x 720 (5.00x)");
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u) << "the audio buffer is emptied";
    // The buffer is emptied without zeroing its counters; a complete reset of the ring would fail
    // here.
    EXPECT_EQ(g_audio_ring.write_publications, publications) << "keeping the statistics";
    EXPECT_FALSE(preferences_saved());
}

TEST_F(SettingsActions, ResetDisplayLeavesFullscreenForTheWindowSize) {
    start(2);
    menu_set_fullscreen(true);
    ASSERT_TRUE(g_fullscreen);
    menu_reset_display();
    EXPECT_FALSE(g_fullscreen);
    EXPECT_EQ(SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(window_text(), "Window: 800 x 720");
    // The remembered window size must follow too, or leaving fullscreen later would bring back the
    // 320 x 288 of scale 2.
    EXPECT_EQ(g_windowed_width, 800);
    EXPECT_EQ(g_game_viewport.w, 800);
}

TEST_F(SettingsActions, ResetDisplayWithoutAWindowTurnsFullscreenOff) {
    // Has to come before start, since the host decides at initialisation whether to make a window.
    gb_platform_set_benchmark_mode(1);
    start(3);
    ASSERT_EQ(g_window, nullptr);
    // Set directly, as there is no window to switch. The reset must still clear the flag and
    // restore the other values without touching SDL's window.
    g_fullscreen = true;
    g_speed_percent = 50;
    menu_reset_display();
    EXPECT_FALSE(g_fullscreen);
    EXPECT_EQ(g_scale, 5);
    EXPECT_EQ(g_speed_percent, 100);
}

TEST_F(SettingsActions, WindowSizeScalingAndFilterChoices) {
    start();
    // The choice is an index from 0, so 3 means scale 4: 160 x 4 = 640 and 144 x 4 = 576.
    menu_choose_window_size(3);
    EXPECT_EQ(g_scale, 4);
    EXPECT_EQ(window_text(), "Window: 640 x 576");
    menu_set_scaling_mode(GB_SCALING_STRETCH);
    SDL_SetWindowSize(g_window, 1000, 600);
    // No events are polled in this test, so the viewport is brought up to date by hand after the
    // resize.
    update_game_viewport();
    menu_set_scaling_mode(GB_SCALING_ASPECT_FIT);
    // The smaller ratio wins: 1000 / 160 = 6.25 and 600 / 144 = 4.1667, so the height limits the
    // picture and the width is 160 x 4.1667 = 666.67, rounded to 667.
    EXPECT_EQ(gb_viewport_text(g_game_viewport), "Viewport: 667 x 600 (4.17x)");
    menu_set_filter_mode(1);
    SDL_ScaleMode filter = SDL_ScaleModeNearest;
    ASSERT_EQ(SDL_GetTextureScaleMode(g_texture, &filter), 0);
    EXPECT_EQ(filter, SDL_ScaleModeLinear);
    EXPECT_FALSE(preferences_saved());
}

TEST_F(SettingsActions, ResetSpeedAndTheSpeedSlider) {
    start();
    fill_ring(3000);
    // Leaving 100 % discards what was queued, so no old sound is left to play when normal speed
    // returns.
    menu_set_speed_percent(150);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    EXPECT_EQ(gb_effective_speed_text(gb_platform_effective_speed_percent()), "Effective Speed: 150%");
    EXPECT_EQ(audio_texts().pause_notice, "Audio output pauses while Speed % is not 100.");
    fill_ring(100);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u) << "nothing is queued at 150 %";

    // Back to 100 %: the buffer restarts and playback waits for the threshold.
    menu_set_speed_percent(100);
    EXPECT_FALSE(g_audio_started);
    // Filling exactly up to the threshold is enough to start playback; it need not be passed.
    fill_ring(g_audio_start_threshold);
    EXPECT_TRUE(g_audio_started);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(g_audio_device), SDL_AUDIO_PLAYING);

    menu_set_speed_percent(400);
    // Max speed is a flag beside the percentage. The reset has to clear both, or the effective
    // speed would not be the 100 % checked below.
    g_max_speed_mode = true;
    EXPECT_EQ(gb_speed_shortcut_notice(g_fast_forward_active, g_max_speed_mode),
              std::string("Max speed shortcut is active."));
    menu_reset_speed();
    EXPECT_EQ(g_speed_percent, 100);
    EXPECT_FALSE(g_max_speed_mode);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    EXPECT_EQ(gb_effective_speed_text(gb_platform_effective_speed_percent()), "Effective Speed: 100%");
    EXPECT_EQ(audio_texts().pause_notice, "");
    EXPECT_FALSE(preferences_saved());
}

TEST_F(SettingsActions, AudioSwitchesAreSaved) {
    start();
    fill_ring(3000);
    menu_set_audio_enabled(false);
    EXPECT_FALSE(g_audio_output_enabled);
    // Switching the output off drops the queued frames as well.
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    // Read back from the file after each change, which shows that every switch saves by itself and
    // not only at shutdown.
    EXPECT_FALSE(saved_preferences().audio_enabled);
    menu_set_audio_muted(true);
    EXPECT_TRUE(g_audio_muted.load());
    EXPECT_TRUE(saved_preferences().audio_muted);
    menu_set_audio_volume(35);
    EXPECT_EQ(g_audio_volume_percent.load(), 35);
    EXPECT_EQ(saved_preferences().audio_volume_percent, 35);
}

TEST_F(SettingsActions, ResetAudio) {
    start();
    // Every audio setting is moved off its default first, so each check after the reset proves a
    // change.
    menu_set_audio_enabled(false);
    menu_set_audio_muted(true);
    menu_set_audio_volume(150);
    menu_set_audio_latency(200);
    menu_choose_output_device("No Such Device");
    g_audio_output_devices.clear();

    // Captured only to keep messages about opening devices out of the test's output.
    testing::internal::CaptureStderr();
    menu_reset_audio();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(g_audio_output_enabled);
    EXPECT_FALSE(g_audio_muted.load());
    EXPECT_EQ(g_audio_latency_ms, 80);
    EXPECT_EQ(g_audio_volume_percent.load(), 100);
    EXPECT_EQ(g_audio_target_device_name, "");
    // SDL uses 0 for no device, so the reset must leave an open one behind.
    EXPECT_NE(g_audio_device, 0u);
    // 80 ms at 44100 Hz is 44100 x 80 / 1000 = 3528 frames. The low-water mark in the device text
    // is half of that, 1764.
    EXPECT_EQ(g_audio_start_threshold, 3528u);
    const GBRuntimePreferences saved = saved_preferences();
    EXPECT_TRUE(saved.audio_enabled);
    EXPECT_FALSE(saved.audio_muted);
    EXPECT_EQ(saved.audio_latency_ms, 80);
    EXPECT_EQ(saved.audio_volume_percent, 100);
    EXPECT_EQ(saved.audio_device_name, "");
    const GBAudioPanelTexts texts = audio_texts();
    EXPECT_EQ(texts.requested, "Requested Output: System Default");
    EXPECT_EQ(texts.active, "Active Output: System Default");
    // With nothing requested by name, falling back to the default output is no failure and gives
    // no notice.
    EXPECT_EQ(texts.unavailable_notice, "");
    EXPECT_EQ(texts.device, "Device: 44100 Hz, device buffer 2048, start 3528, low-water 1764");
}

TEST_F(SettingsActions, ChoosingAnOutputDevice) {
    start();
    refresh_audio_output_devices();
    // A copy, because the loop below chooses devices while walking through the names and must not
    // depend on the global list staying as it is.
    const std::vector<std::string> listed = g_audio_output_devices;

    // A device that is not there: the request is kept and saved, the output falls back.
    testing::internal::CaptureStderr();
    menu_choose_output_device("Unplugged Headset");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to open requested audio device 'Unplugged Headset'"), std::string::npos) << err;
    // The requested name and the active one are kept apart: the request survives a failed open, so
    // the panel can show both and the choice is still there at the next start.
    EXPECT_EQ(g_audio_target_device_name, "Unplugged Headset");
    EXPECT_EQ(saved_preferences().audio_device_name, "Unplugged Headset");
    GBAudioPanelTexts texts = audio_texts();
    EXPECT_EQ(texts.device_preview, "Unplugged Headset");
    EXPECT_EQ(texts.requested, "Requested Output: Unplugged Headset");
    EXPECT_EQ(texts.active, "Active Output: System Default");
    EXPECT_EQ(texts.unavailable_notice, "Requested device is unavailable. Using the default output when possible.");

    // Every listed device can be chosen and opens.
    for (const std::string& name : listed) {
        testing::internal::CaptureStderr();
        menu_choose_output_device(name);
        testing::internal::GetCapturedStderr();
        // Here request and active device agree, which is what makes the notice disappear.
        EXPECT_EQ(g_audio_active_device_name, name);
        texts = audio_texts();
        EXPECT_EQ(texts.active, "Active Output: " + name);
        EXPECT_EQ(texts.unavailable_notice, "");
    }

    // "System Default" clears the request.
    testing::internal::CaptureStderr();
    menu_choose_output_device("");
    // The capture ends before the checks, so a failing check can still print its message normally.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_audio_target_device_name, "");
    EXPECT_EQ(saved_preferences().audio_device_name, "");
    texts = audio_texts();
    EXPECT_EQ(texts.device_preview, "System Default");
    EXPECT_EQ(texts.active, "Active Output: System Default");
    EXPECT_EQ(texts.unavailable_notice, "");
}

TEST_F(SettingsActions, ChangingTheLatencyMovesTheThresholdAndTheLowWaterMark) {
    start();
    fill_ring(3000);
    // Taken after filling, to show that the new latency empties the ring but leaves the
    // publication count alone.
    const uint64_t publications = g_audio_ring.write_publications;
    menu_set_audio_latency(120);  // 5292 frames at 44100 Hz
    // 44100 x 120 / 1000 = 5292, which is above the device buffer of 2048 and so used as it is;
    // the low-water mark is half, 2646.
    EXPECT_EQ(g_audio_start_threshold, 5292u);
    EXPECT_EQ(g_audio_low_watermark, 2646u);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    EXPECT_EQ(g_audio_ring.write_publications, publications);
    EXPECT_EQ(saved_preferences().audio_latency_ms, 120);
    EXPECT_EQ(audio_texts().device, "Device: 44100 Hz, device buffer 2048, start 5292, low-water 2646");

    menu_set_audio_latency(20);  // 882 frames, less than the device's buffer
    // The threshold never goes below the device buffer: 882 is raised to 2048, and the low-water
    // mark follows as 1024.
    EXPECT_EQ(audio_texts().device, "Device: 44100 Hz, device buffer 2048, start 2048, low-water 1024");

    // Without a device: 44100 Hz and a buffer of 512.
    close_audio_output_device();
    menu_set_audio_latency(10);
    // 10 ms would be 441 frames, so the floor of 512 applies.
    EXPECT_EQ(audio_texts().device, "Device: 44100 Hz, device buffer 0, start 512, low-water 256");
    EXPECT_EQ(audio_texts().active, "Active Output: Unavailable");
    menu_set_audio_latency(250);
    // 250 ms would be 11025 frames; the threshold is capped at 8192 and the low-water mark is
    // 4096.
    EXPECT_EQ(audio_texts().device, "Device: 44100 Hz, device buffer 0, start 8192, low-water 4096");
}

TEST_F(SettingsActions, DeleteSlot) {
    start();
    menu_set_savestate_slot(2);
    EXPECT_EQ(saved_preferences().savestate_slot, 2);
    // No machine is registered yet, so the action fails with a message and does not touch a file.
    menu_delete_slot();
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: No active game context");

    testing_support::ContextPtr ctx = testing_support::make_machine(testing_support::make_cartridge({}));
    gb_context_set_save_id(ctx.get(), "menu");
    // The menu actions take no context; from here on they work on the registered one.
    gb_platform_register_context(ctx.get());
    const std::string path = current_slot_file_path();
    // Built from the save id and the slot number counted from 1: index 2 gives menu.state3 in the
    // persistence folder.
    EXPECT_EQ(path, (dir_.path / "menu.state3").string());
    EXPECT_EQ(gb_slot_file_text(path), "Slot File: " + path);

    // The slot has a path now but no file, which is reported differently from a missing machine.
    menu_delete_slot();
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: Slot file does not exist");
    EXPECT_EQ(gb_slot_status_text(gb_slot_file_present(path)), "Slot Status: Empty");

    menu_save_state();
    EXPECT_EQ(g_savestate_status, "Save slot 3 succeeded: " + path);
    EXPECT_EQ(gb_slot_status_text(gb_slot_file_present(path)), "Slot Status: Present");
    menu_load_state();
    EXPECT_EQ(g_savestate_status, "Load slot 3 succeeded: " + path);
    menu_delete_slot();
    EXPECT_EQ(g_savestate_status, "Delete slot 3 succeeded: " + path);
    EXPECT_FALSE(fs::exists(path));

    // What cannot be removed (a folder with something in it) fails with the path.
    fs::create_directory(path);
    std::ofstream(path + "/inside") << "x";
    menu_delete_slot();
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: " + path);
    // A folder at the slot's path counts as present, so the status agrees with the failed delete.
    EXPECT_EQ(gb_slot_status_text(gb_slot_file_present(path)), "Slot Status: Present");
}

TEST_F(SettingsActions, ClearingAndResettingBindings) {
    start();
    menu_clear_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 0);
    EXPECT_EQ(binding_display_label(g_keyboard_bindings.slots[GB_ACTION_A][0]), "Unbound");
    // A cleared slot is saved as an empty binding. It must not read back as the default key, or
    // clearing would be undone at the next start.
    EXPECT_EQ(saved_preferences().keyboard.slots[GB_ACTION_A][0], GBInputBinding{});
    menu_clear_binding(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_START, 0);
    EXPECT_EQ(saved_preferences().controller.slots[GB_ACTION_START][0], GBInputBinding{});

    // Held through a binding, then the defaults: nothing stays held.
    set_keyboard_binding_pressed(SDL_SCANCODE_J, true);  // A's second key
    update_effective_joypad_state();
    // A pressed button is a 0 bit: 0xFE has only the lowest bit clear, which is A. Its first key
    // was cleared above, so the second slot alone holds it.
    EXPECT_EQ(effective_joypad_bytes().buttons, 0xFE);
    // Started before the reset, to show that restoring the defaults does not cancel it.
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_B, 1);
    menu_reset_controls();
    EXPECT_EQ(g_keyboard_bindings, default_keyboard_bindings());
    EXPECT_EQ(g_controller_bindings, default_controller_bindings());
    // The key was never released, so the reset itself has to forget what was held.
    EXPECT_EQ(effective_joypad_bytes(), GBJoypadBytes{});
    EXPECT_EQ(binding_display_label(g_keyboard_bindings.slots[GB_ACTION_A][0]), "Z");
    const GBRuntimePreferences saved = saved_preferences();
    EXPECT_EQ(saved.keyboard, default_keyboard_bindings());
    EXPECT_EQ(saved.controller, default_controller_bindings());
    EXPECT_TRUE(binding_capture_active()) << "a running capture goes on";
    // The slot is counted from 0 in the code and from 1 in the text, so 1 is shown as slot 2.
    EXPECT_EQ(gb_capture_waiting_text(binding_capture_device(), binding_capture_action(), binding_capture_slot()),
              "Waiting for keyboard input for Game Boy B slot 2");
    // The capture is global and TearDown does not end it, so it would still be waiting for input
    // in the next test.
    cancel_binding_capture();
}

TEST_F(SettingsActions, QuitEndsTheLoopAtTheNextPoll) {
    start();
    // Any value other than 0 will do; it makes the change to 0 visible.
    g_exit_action = 3;
    menu_quit();
    EXPECT_EQ(g_exit_action, 0);
    // Quitting only leaves a request behind. The next poll returns false, which is how the loop
    // learns that it should stop, and it does so without a machine too.
    EXPECT_FALSE(gb_platform_poll_events(nullptr));
}

}  // namespace
