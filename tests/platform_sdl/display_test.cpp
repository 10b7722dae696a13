// The host under SDL's dummy video driver: start-up with the software
// renderer, what a presentation puts on screen, titles, the event loop's
// quit, keys, suspension and renderer resets.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "host/platform_sdl/events.h"
#include "host/platform_sdl/imgui_adapter.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/settings_menu.h"
#include "host/platform_sdl/window.h"
#include "machine_fixture.h"

namespace {

// These tests run the SDL host without a real display and check what it leaves behind: pixels read
// back from the renderer, window titles, timing figures and the host's global variables. The
// fixture sets the environment and resets some of those globals before each test, since they
// belong to the process and not to the test. Most tests call start() first, then feed the host
// frames or pushed SDL events, and read the result with screen() or from the globals. TearDown
// shuts the host down only while started_ is set, so a test that shuts it down itself clears that
// flag.
constexpr int kPixels = 160 * 144;

// Builds a frame in which no two pixels are alike, so a shifted, swapped or badly scaled pixel
// shows up in a comparison. Red holds x and green holds y, both below 256: the pixel at x=3, y=2
// is 0xFF03025A. The fixed blue 0x5A occurs in none of the four shades that the palettes replace,
// so the picture stays the same under each palette.
std::vector<uint32_t> pattern_frame() {
    std::vector<uint32_t> frame(kPixels);
    for (int y = 0; y < 144; ++y) {
        for (int x = 0; x < 160; ++x) frame[y * 160 + x] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5A;
    }
    return frame;
}

class Display : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        // Clearing the environment variable does not undo a mode set by a call, so the mode is
        // cleared as well. The other three globals also change what is drawn or toggled.
        gb_platform_set_benchmark_mode(0);
        g_palette_idx = 0;
        g_render_scaling_mode = 0;
        g_show_menu = false;
    }
    void TearDown() override {
        if (started_) gb_platform_shutdown();
    }

    // Starts the host; returns what it printed.
    std::string start(int scale = 1) {
        // The capture is closed before the check below, so that the captured text can be used as
        // its failure message. The check is not fatal: after a failed start the test goes on, and
        // tests that need the window assert it themselves.
        testing::internal::CaptureStderr();
        started_ = gb_platform_init(scale);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started_) << err;
        return err;
    }

    // What the renderer shows, as 0xAARRGGBB pixels.
    std::vector<uint32_t> screen(int* width = nullptr, int* height = nullptr) {
        // The size comes from the renderer, not from the frame: at scale 2 the picture is 320 x
        // 288. Rows are packed, so the pitch is four bytes times the width.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(g_renderer, &w, &h);
        std::vector<uint32_t> pixels(size_t(w) * h);
        EXPECT_EQ(SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4), 0)
            << SDL_GetError();
        if (width) *width = w;
        if (height) *height = h;
        return pixels;
    }

    // Queues the event and runs one poll without a machine context. The result is the host's own:
    // false means that the loop should end.
    bool push_and_poll(SDL_Event event) {
        SDL_PushEvent(&event);
        return gb_platform_poll_events(nullptr);
    }

    // Fills in the window ID from g_window, so the host must be running before this is called.
    SDL_Event key(SDL_Scancode code, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.keysym.mod = mod;
        e.key.windowID = SDL_GetWindowID(g_window);
        return e;
    }

    bool started_ = false;
};

TEST_F(Display, StartsWithTheSoftwareRendererWhenNoHardwareOneIsThere) {
    std::string err = start();
    // The whole text is compared, so a start-up message that is added, reworded or moved needs a
    // change here too.
    EXPECT_EQ(err,
              "[SDL] Initializing SDL...\n[SDL] SDL initialized.\n[SDL] Audio initialized: 44100 Hz, 2 channels, "
              "device 'System Default', buffer 2048 samples, target latency 80 ms\n[SDL] Creating window...\n"
              "[SDL] Window created.\n"
              "[SDL] Creating renderer...\n[SDL] Hardware renderer failed, trying software fallback...\n"
              "[SDL] No display found (SDL video driver 'dummy'): nothing is shown. Run without a window with "
              "--headless --limit-frames N; --dump-frames N,M saves those frames as PPM files.\n");
    // These two are fatal because the calls below use the window and the renderer.
    ASSERT_NE(g_window, nullptr);
    ASSERT_NE(g_renderer, nullptr);
    EXPECT_NE(g_texture, nullptr);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(g_renderer, &info);
    EXPECT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(g_window), "Quillfire");
    EXPECT_TRUE(gb_imgui_active());
    EXPECT_FALSE(gb_platform_interactive_display()) << "the dummy driver shows nothing";
}

TEST_F(Display, WindowSizePresetIsClamped) {
    // Each pair is the requested scale and the one expected: 0 and -3 are raised to 1, 12 is
    // lowered to 8, and 2 is kept.
    for (auto [requested, scale] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{12, 8}, std::pair{2, 2}}) {
        start(requested);
        EXPECT_EQ(g_scale, scale);
        int w = 0, h = 0;
        SDL_GetWindowSize(g_window, &w, &h);
        EXPECT_EQ(w, 160 * scale);
        EXPECT_EQ(h, 144 * scale);
        EXPECT_EQ(g_game_viewport.w, 160 * scale);
        gb_platform_shutdown();
        // The host has just been shut down inside the loop, so that the next preset starts afresh.
        // Clearing the flag keeps TearDown from doing it again.
        started_ = false;
        EXPECT_EQ(g_window, nullptr);
        EXPECT_FALSE(gb_imgui_active());
    }
}

TEST_F(Display, PresentedFrameReadsBackPixelForPixel) {
    start(2);
    std::vector<uint32_t> frame = pattern_frame();
    gb_platform_render_frame(frame.data());
    int w = 0, h = 0;
    std::vector<uint32_t> shown = screen(&w, &h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 288);
    // Differences are counted and checked once, so a broken picture gives one failure and not up
    // to 92160 of them.
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        // At scale 2 each frame pixel covers a block of 2 x 2. The screen pixel at x=5, y=3 must
        // therefore equal the frame pixel at x=2, y=1, which is index 162.
        for (int x = 0; x < w; ++x) differing += shown[y * w + x] != frame[(y / 2) * 160 + x / 2];
    }
    EXPECT_EQ(differing, 0);
    GBPlatformTimingInfo timing{};
    gb_platform_get_timing_info(&timing);
    // The time for rendering includes the time for presenting, so it can't be the smaller one.
    EXPECT_GE(timing.render_ms, timing.present_ms);
    gb_platform_get_timing_info(nullptr);  // nothing happens
}

TEST_F(Display, PalettesReplaceExactlyTheFourOriginalShades) {
    start();
    // The filler colour is none of the four shades. It must come through unchanged, which the
    // fifth pixel checks below.
    std::vector<uint32_t> frame(kPixels, 0xFF123456);
    const uint32_t shades[4] = {0xFFE0F8D0, 0xFF88C070, 0xFF346856, 0xFF081820};
    for (int i = 0; i < 4; ++i) frame[i] = shades[i];
    g_palette_idx = 1;
    gb_platform_render_frame(frame.data());
    std::vector<uint32_t> shown = screen();
    EXPECT_EQ(std::vector<uint32_t>(shown.begin(), shown.begin() + 5),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555, 0xFF000000, 0xFF123456}));
    // The same frame is drawn again, so the second palette has to start from the original shades
    // and not from the black and white ones just shown.
    g_palette_idx = 2;
    gb_platform_render_frame(frame.data());
    shown = screen();
    EXPECT_EQ(shown[0], 0xFFFFB000u);
    EXPECT_EQ(shown[3], 0xFF330000u);
}

TEST_F(Display, LcdOffPictureIsBlankUntilAGuestFrameThenThatFrame) {
    start();
    // No guest frame has been drawn yet, so the picture is filled with the lightest of the four
    // shades. At scale 1 the screen has exactly kPixels pixels, which lets a count stand for the
    // whole screen.
    gb_platform_render_lcd_off_frame();
    std::vector<uint32_t> shown = screen();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFFE0F8D0u), kPixels);
    g_palette_idx = 1;
    gb_platform_render_lcd_off_frame();
    shown = screen();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0xFFFFFFFFu), kPixels) << "the blank picture in black & white";
    g_palette_idx = 0;

    std::vector<uint32_t> frame = pattern_frame();
    std::vector<uint32_t> other(kPixels, 0xFF0000FF);
    gb_platform_present_framebuffer(other.data());
    EXPECT_EQ(screen(), other) << "with no guest frame yet, an intermediate presentation shows what it is given";
    gb_platform_render_frame(frame.data());
    // From the first guest frame on, the picture for a switched-off LCD is that last frame and no
    // longer the blank one.
    gb_platform_render_lcd_off_frame();
    EXPECT_EQ(screen(), frame);
    // Now that a guest frame exists, the buffer passed here is not shown; the guest frame stays on
    // screen.
    gb_platform_present_framebuffer(other.data());
    EXPECT_EQ(screen(), frame);
    // Only gb_platform_render_frame counts as a guest frame, and it was called once. Each of the
    // three functions counts as a presentation: three LCD-off pictures, two intermediate ones and
    // one guest frame make six.
    EXPECT_EQ(g_frame_count, 1u);
    EXPECT_EQ(g_present_count, 6u);
}

TEST_F(Display, Titles) {
    start();
    std::vector<uint32_t> frame = pattern_frame();
    // The title depends on both counters, so the loop lengths matter: after this loop there are 30
    // presentations and no guest frame, after the next one 90 presentations and 60 guest frames.
    for (int i = 0; i < 30; ++i) gb_platform_render_lcd_off_frame();
    EXPECT_STREQ(SDL_GetWindowTitle(g_window), "Quillfire - Starting... (1)");
    for (int i = 0; i < 60; ++i) gb_platform_render_frame(frame.data());
    EXPECT_STREQ(SDL_GetWindowTitle(g_window), "Quillfire - Frame 60");
    for (int i = 0; i < 30; ++i) gb_platform_present_framebuffer(frame.data());  // presentation 120
    EXPECT_STREQ(SDL_GetWindowTitle(g_window), "Quillfire - Frame 60 (Working...)");
}

TEST_F(Display, QuitAndWindowClose) {
    start();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(push_and_poll(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Any ID other than that of the host's window will do. A close event ends the loop only when
    // it names that window.
    close.window.windowID = SDL_GetWindowID(g_window) + 7;
    EXPECT_TRUE(push_and_poll(close)) << "another window's close";
    close.window.windowID = SDL_GetWindowID(g_window);
    EXPECT_FALSE(push_and_poll(close));
}

TEST_F(Display, EscapeTogglesTheMenuOncePerPress) {
    start();
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_ESCAPE, true)));
    EXPECT_TRUE(g_show_menu);
    // Holding a key down makes SDL send further key-down events marked as repeats. If they toggled
    // too, the menu would flicker while Escape is held.
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_ESCAPE, true, /*repeat=*/true)));
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_ESCAPE, false)));
    EXPECT_TRUE(g_show_menu);
    // The Back key shares the toggle with Escape, so it closes the menu that Escape opened.
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_AC_BACK, true)));
    EXPECT_FALSE(g_show_menu);
}

TEST_F(Display, AltEnterTogglesFullscreenAndRestoresTheWindowedSize) {
    start(2);
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_RETURN, true)));
    EXPECT_FALSE(g_fullscreen) << "Return alone goes to the bindings";
    // The left Alt key switches to fullscreen here and the right one switches back below, so both
    // sides of the modifier are covered.
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_RETURN, true, false, KMOD_LALT)));
    ASSERT_TRUE(g_fullscreen);
    EXPECT_NE(SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_RETURN, true, true, KMOD_LALT)));
    EXPECT_TRUE(g_fullscreen) << "a key repeat does not toggle";
    EXPECT_TRUE(push_and_poll(key(SDL_SCANCODE_RETURN, true, false, KMOD_RALT)));
    EXPECT_FALSE(g_fullscreen);
    // 320 x 288 is the size at scale 2 before fullscreen. The viewport must follow the window back
    // to it.
    int w = 0, h = 0;
    SDL_GetWindowSize(g_window, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 288);
    EXPECT_EQ(g_game_viewport.w, 320);
}

TEST_F(Display, ResizingRecomputesTheViewport) {
    start();
    g_render_scaling_mode = 2;  // Aspect Fill
    SDL_SetWindowSize(g_window, 1000, 720);
    // The new size reaches the host as a window event, so the viewport is only right after a poll.
    EXPECT_TRUE(gb_platform_poll_events(nullptr));
    // Filling takes the larger of the two ratios: 1000 / 160 = 6.25 against 720 / 144 = 5. The
    // picture becomes 1000 x 900, and the 180 rows too many are split evenly, which puts its top
    // at (720 - 900) / 2 = -90.
    EXPECT_EQ(std::vector<int>({g_game_viewport.x, g_game_viewport.y, g_game_viewport.w, g_game_viewport.h}),
              std::vector<int>({0, -90, 1000, 900}));
    EXPECT_EQ(g_windowed_width, 1000);
    EXPECT_EQ(g_windowed_height, 720);
}

TEST_F(Display, SuspensionThroughPushedEvents) {
    start();
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    // Both events are queued before the poll. With the first one alone the poll would wait for a
    // resume that never comes.
    SDL_PushEvent(&background);
    SDL_PushEvent(&foreground);
    EXPECT_TRUE(gb_platform_poll_events(nullptr));
    EXPECT_FALSE(g_app_suspended);
    EXPECT_TRUE(g_renderer_reset_pending) << "the texture is recreated after a resume";

    // While suspended the poll waits for the event that resumes.
    SDL_PushEvent(&background);
    // The resume comes from a second thread because this one may be blocked in the poll. The test
    // holds whichever comes first, since an event pushed early just waits in the queue.
    std::thread resume([&] { SDL_PushEvent(&foreground); });
    EXPECT_TRUE(gb_platform_poll_events(nullptr));
    resume.join();
    EXPECT_FALSE(g_app_suspended);

    std::vector<uint32_t> frame = pattern_frame();
    // The first frame after the resume recreates the texture before it is uploaded, and this
    // clears the pending flag.
    gb_platform_render_frame(frame.data());
    EXPECT_FALSE(g_renderer_reset_pending);
    EXPECT_EQ(screen(), frame);
}

TEST_F(Display, SuspendedHostSkipsPresentationAndPacing) {
    start();
    // The state is set directly, because a suspending event would make the poll block.
    set_app_suspended(true);
    std::vector<uint32_t> frame = pattern_frame();
    gb_platform_render_frame(frame.data());
    GBPlatformTimingInfo timing{};
    gb_platform_get_timing_info(&timing);
    EXPECT_EQ(timing.render_ms, 0);
    EXPECT_EQ(g_frame_count, 1u) << "the frame still counts";
    // A cycle count of zero is reported as 70224. While suspended, the call records the cycles but
    // neither waits nor adds to the pacing's frame count.
    gb_platform_vsync(0);
    gb_platform_get_timing_info(&timing);
    EXPECT_EQ(timing.cycles, 70224u);
    EXPECT_EQ(timing.vsync_ms, 0);
    EXPECT_EQ(g_timing_frame_count, 0u);
    // SetUp does not reset this state, so the test has to leave it cleared.
    set_app_suspended(false);
}

TEST_F(Display, RendererResetRecreatesTheTexture) {
    start();
    // The texture is destroyed and its pointer cleared by hand, so a pointer that is set after the
    // poll proves that a new one was made.
    SDL_DestroyTexture(g_texture);
    g_texture = nullptr;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // A device reset recreates the texture within the poll, whereas a resume only marks it for the
    // next frame.
    EXPECT_TRUE(push_and_poll(reset));
    ASSERT_NE(g_texture, nullptr);
    EXPECT_FALSE(g_renderer_reset_pending);
    std::vector<uint32_t> frame = pattern_frame();
    gb_platform_render_frame(frame.data());
    EXPECT_EQ(screen(), frame);

    reset.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_TRUE(push_and_poll(reset));
    g_renderer_reset_pending = true;  // as after a resume: recreated before the next upload
    gb_platform_render_frame(frame.data());
    EXPECT_FALSE(g_renderer_reset_pending);
    EXPECT_EQ(screen(), frame);
}

TEST_F(Display, RegisteredContextGetsTheHostCallbacks) {
    start();
    testing_support::ContextPtr ctx = testing_support::make_machine({});
    // The host keeps a plain pointer, and the test still owns the machine.
    gb_platform_register_context(ctx.get());
    EXPECT_EQ(g_registered_ctx, ctx.get());
    EXPECT_NE(ctx->platform_callbacks.audio_sample, nullptr);
    EXPECT_EQ(ctx->platform_callbacks.serial_byte, nullptr);
    EXPECT_EQ(ctx->platform_callbacks.load_battery_ram, sdl_load_battery_ram);
    EXPECT_EQ(ctx->platform_callbacks.save_battery_ram, sdl_save_battery_ram);
    EXPECT_EQ(ctx->platform_callbacks.load_rtc, sdl_load_rtc_data);
    EXPECT_EQ(ctx->platform_callbacks.save_rtc, sdl_save_rtc_data);
    // Shutting down here, while ctx is alive, makes the host drop its pointer first. TearDown runs
    // only after this function's locals are destroyed.
    gb_platform_shutdown();
    started_ = false;
    EXPECT_EQ(g_registered_ctx, nullptr);
}

TEST_F(Display, BenchmarkModeFromTheEnvironment) {
    struct Case {
        const char* value;
        bool benchmark;
    };
    // Lower and upper case spellings both count, but the mixed "On" does not.
    for (const Case& c : {Case{"on", true}, Case{"ON", true}, Case{"1", true}, Case{"YES", true}, Case{"On", false},
                          Case{"0", false}}) {
        ::setenv("QUILLFIRE_BENCHMARK", c.value, 1);
        // Clears the mode left by the case before, so that the variable alone decides.
        gb_platform_set_benchmark_mode(0);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(gb_platform_init(5));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_benchmark_mode, c.benchmark) << c.value;
        // With the mode on there is no window and nothing is printed; with it off there are both.
        EXPECT_EQ(g_window == nullptr, c.benchmark) << c.value;
        EXPECT_EQ(err.empty(), c.benchmark) << c.value;
        gb_platform_shutdown();
    }
    ::unsetenv("QUILLFIRE_BENCHMARK");
}

TEST_F(Display, HeadlessHostOnlyCountsAndPacesNothing) {
    gb_platform_set_benchmark_mode(1);
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(gb_platform_init(5));
    started_ = true;
    // The variable was removed just before the start, so the host itself must have set it.
    EXPECT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
    // There is no window, yet the viewport is still worked out from the preset: 160 x 5 = 800 and
    // 144 x 5 = 720.
    EXPECT_EQ(std::vector<int>({g_game_viewport.x, g_game_viewport.y, g_game_viewport.w, g_game_viewport.h}),
              std::vector<int>({0, 0, 800, 720}));
    std::vector<uint32_t> frame = pattern_frame();
    gb_platform_render_frame(frame.data());
    EXPECT_EQ(g_frame_count, 1u);
    EXPECT_TRUE(gb_platform_poll_events(nullptr));
    gb_platform_vsync(1234);
    GBPlatformTimingInfo timing{};
    gb_platform_get_timing_info(&timing);
    EXPECT_EQ(timing.cycles, 1234u);
    EXPECT_EQ(timing.vsync_ms, 0);
    gb_platform_set_benchmark_mode(0);
}

}  // namespace
