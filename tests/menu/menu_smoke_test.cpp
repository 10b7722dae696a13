// The settings menu and the overlay drawn by the host for many frames under
// SDL's dummy drivers, with Dear ImGui's assertions fatal: keyboard and
// gamepad navigation through pushed events, every section in its states,
// and window sizes from the smallest to a large one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/app/input_bindings.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/input_events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/settings_actions.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"
#include "machine_fixture.h"
#include "runtime/cartridge.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int16_t kTriggerReleased = -32768;

class MenuSmoke : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        // The dummy window never has the focus, without which SDL drops controller input.
        ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        ::setenv("XDG_DATA_HOME", dir_.file("preferences").c_str(), 1);
        ASSERT_TRUE(gb_platform_set_persistence_dir(dir_.path.c_str()));
        gb_platform_set_benchmark_mode(0);
        testing::internal::CaptureStderr();
        started_ = gb_platform_init(5);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started_) << err;
        g_show_menu = false;
        gb_context_set_save_id(ctx_.get(), "smoke");
        gb_platform_register_context(ctx_.get());
    }
    void TearDown() override {
        for (SDL_Joystick* joystick : joysticks_) SDL_JoystickClose(joystick);
        for (int i = SDL_NumJoysticks(); i-- > 0;) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        if (started_) gb_platform_shutdown();
        gb_platform_set_persistence_dir(nullptr);
        g_show_menu = false;
        g_show_overlay = false;
        g_fast_forward_active = false;
        g_max_speed_mode = false;
        g_speed_percent = 100;
        g_render_scaling_mode = GB_SCALING_PIXEL_PERFECT;
        g_audio_target_device_name.clear();
        g_savestate_status.clear();
        g_timing_frame_count = 0;
        set_default_input_bindings();
        update_effective_joypad_state();
    }

    // One turn of the driver's loop: the pending events, then a presentation.
    void frame() {
        ASSERT_TRUE(gb_platform_poll_events(ctx_.get()));
        gb_platform_render_frame(picture_.data());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
    // Pressed for a frame, released for a frame.
    void tap(SDL_Scancode code, int times = 1) {
        for (int i = 0; i < times; ++i) {
            key(code, true);
            frame();
            key(code, false);
            frame();
        }
    }

    // A virtual game controller with every button and axis, opened as a
    // joystick to press its buttons.
    SDL_Joystick* attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerReleased);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerReleased);
        joysticks_.push_back(joystick);
        return joystick;
    }
    void tap_button(SDL_Joystick* joystick, SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        frame();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
        frame();
    }

    uint32_t pixel(int x, int y) {
        uint32_t value = 0;
        const SDL_Rect one{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(g_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4), 0) << SDL_GetError();
        return value;
    }
    static int red(uint32_t argb) { return int(argb >> 16 & 0xFF); }

    void resize(int width, int height) {
        SDL_SetWindowSize(g_window, width, height);
        frame();  // the size-changed event recomputes the viewport
    }

    // Interpreter statistics with a hotspot and a coverage gap.
    void note_interpreter_use() {
        ctx_->frame_fallbacks = 1;
        ctx_->dispatch_fallbacks = 4;
        ctx_->interpreter_entries = 9;
        ctx_->hotspots[0] = GBHotspot{1, 0x01, 0x4000, 9, 90, 360, 1};
        ctx_->coverage_gap = GBCoverageGap{1, 0xDD, 0x00, 0x0150};
    }

    TempDir dir_;
    testing_support::ContextPtr ctx_ = testing_support::make_machine(testing_support::make_cartridge({}));
    std::vector<uint32_t> picture_ = std::vector<uint32_t>(160 * 144, kWhite);
    std::vector<SDL_Joystick*> joysticks_;
    bool started_ = false;
};

TEST_F(MenuSmoke, OverlayDrawsOverThePictureAndTakesNoInput) {
    g_show_overlay = true;
    frames(60);
    gb_platform_vsync(0);  // paced frames bring the timing lines
    gb_platform_vsync(0);
    note_interpreter_use();
    frames(120);
    EXPECT_LT(red(pixel(14, 14)), 230) << "the translucent box in the corner";
    EXPECT_GT(red(pixel(14, 14)), 100);
    EXPECT_EQ(pixel(400, 400), kWhite) << "the picture elsewhere";

    tap(SDL_SCANCODE_DOWN, 3);
    tap(SDL_SCANCODE_SPACE, 3);
    EXPECT_FALSE(g_show_menu);
    EXPECT_FALSE(g_fullscreen);
    EXPECT_EQ(g_render_scaling_mode, GB_SCALING_PIXEL_PERFECT);

    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(g_show_menu);
    EXPECT_LT(red(pixel(14, 14)), 60) << "the menu, not the overlay";
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_LT(red(pixel(14, 14)), 230) << "the overlay again";
}

TEST_F(MenuSmoke, KeyboardNavigationReachesEveryPartOfTheMenu) {
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(g_show_menu);
    EXPECT_LT(red(pixel(400, 700)), 60) << "the menu covers the picture";

    // The first press shows where navigation is: "Resume".
    tap(SDL_SCANCODE_UP);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(g_show_menu);
    frames(10);
    EXPECT_EQ(pixel(400, 700), kWhite);

    // Into the scrolling region: "Fullscreen" first, then "Scaling Mode".
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(g_show_menu);
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_SPACE);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(g_fullscreen);
    frames(10);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(g_fullscreen);
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_SPACE);  // opens the list
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(g_render_scaling_mode, GB_SCALING_ASPECT_FIT);

    // Down to the region's last control, "Reset Controls".
    menu_clear_binding(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_RIGHT, 0);
    tap(SDL_SCANCODE_DOWN, 300);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(g_keyboard_bindings, default_keyboard_bindings());

    // Above it, the last slot of the controller's shortcuts starts a capture.
    tap(SDL_SCANCODE_UP);
    tap(SDL_SCANCODE_SPACE);
    ASSERT_TRUE(binding_capture_active());
    EXPECT_EQ(binding_capture_device(), GB_CAPTURE_DEVICE_CONTROLLER);
    EXPECT_EQ(binding_capture_action(), GB_ACTION_TOGGLE_PORT_UI);
    EXPECT_EQ(binding_capture_slot(), 0);
    frames(10);
    // "Cancel Capture" appeared below the editor.
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(binding_capture_active());
    tap(SDL_SCANCODE_UP, 300);
    EXPECT_TRUE(g_show_menu);
}

TEST_F(MenuSmoke, GamepadNavigationFollowsTheHostsController) {
    SDL_Joystick* first = attach("Pad Zero");
    frame();
    ASSERT_EQ(g_controller_name, "Pad Zero");
    SDL_Joystick* second = attach("Pad One");
    frame();
    clear_controller_state();
    ASSERT_TRUE(open_controller_index(1));
    ASSERT_EQ(g_controller_name, "Pad One");

    tap_button(second, SDL_CONTROLLER_BUTTON_GUIDE);
    ASSERT_TRUE(g_show_menu);
    tap_button(second, SDL_CONTROLLER_BUTTON_DPAD_UP);  // shows the cursor on "Resume"
    tap_button(first, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(g_show_menu) << "device 0 is not the host's controller";
    tap_button(second, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(g_show_menu);

    // Escape this time: SDL holds back a Guide release that follows its
    // press within a quarter second, and with it the next press.
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(g_show_menu);
    tap_button(second, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap_button(second, SDL_CONTROLLER_BUTTON_A);  // into the scrolling region
    tap_button(second, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(g_fullscreen);
    tap_button(second, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(g_fullscreen);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // the stick scrolls
    frames(30);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(5);

    // Out of the region, down to the bottom row and across to "Quit".
    tap_button(second, SDL_CONTROLLER_BUTTON_B);
    tap_button(second, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap_button(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_FALSE(gb_platform_poll_events(ctx_.get())) << "Quit asked the loop to end";
    EXPECT_EQ(gb_platform_get_exit_action(), 0);
}

TEST_F(MenuSmoke, EverySectionInEveryStateAtManySizes) {
    attach("Pad Zero");
    frame();
    ASSERT_NE(g_controller, nullptr);
    note_interpreter_use();
    g_fast_forward_active = true;
    g_savestate_status = "Delete slot 1 failed: Slot file does not exist";
    g_audio_target_device_name = "Unplugged Headset";
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(g_show_menu);
    start_binding_capture(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 1);
    tap(SDL_SCANCODE_DOWN);
    tap(SDL_SCANCODE_SPACE);  // into the scrolling region

    const struct { int width, height; } sizes[] = {{800, 720}, {1920, 1080}, {640, 576}, {1000, 300}, {160, 144}};
    for (const auto& size : sizes) {
        resize(size.width, size.height);
        for (int step = 0; step < 60; ++step) {
            key(SDL_SCANCODE_PAGEDOWN, step % 2 == 0);
            frame();
        }
        for (int step = 0; step < 60; ++step) {
            key(SDL_SCANCODE_PAGEUP, step % 2 == 0);
            frame();
        }
        EXPECT_TRUE(g_show_menu) << size.width << " x " << size.height;
    }
    cancel_binding_capture();
    g_fast_forward_active = false;
    g_max_speed_mode = true;
    menu_set_fullscreen(true);
    ASSERT_TRUE(g_fullscreen);
    frames(60);
    clear_controller_state();
    g_registered_ctx = nullptr;
    frames(60);
    EXPECT_TRUE(g_show_menu);
}

}  // namespace
