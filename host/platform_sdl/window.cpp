/*
 * Owns the SDL window, renderer and texture and shows the guest's 160x144 frames through them.
 * gb_platform_init resets the state, starts SDL and builds window, renderer and texture in that
 * order; gb_platform_shutdown takes them down in reverse. Frames go through render_frame_internal,
 * which counts them, keeps a copy of guest frames, uploads the pixels with the palette applied,
 * scales them into g_game_viewport, draws the menu or overlay on top and presents. In benchmark
 * mode no window is opened, and frames are counted and offered for dumping but not drawn.
 */
#include "host/platform_sdl/window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/app/input_bindings.h"
#include "host/app/input_record.h"
#include "host/app/input_script.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/frame_dumps.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/imgui_adapter.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/runtime_preferences.h"
#include "host/platform_sdl/settings_menu.h"

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int g_scale = 5;
// The size to return to when fullscreen ends. The defaults match scale 5: 160 * 5 = 800 and 144 *
// 5 = 720.
int g_windowed_width = 800;
int g_windowed_height = 720;
bool g_fullscreen = false;
GBRect g_game_viewport = {0, 0, 800, 720};
int g_render_scaling_mode = GB_SCALING_PIXEL_PERFECT;
int g_render_filter_mode = 0;
int g_palette_idx = 0;
bool g_vsync = false;
bool g_renderer_reset_pending = false;
bool g_benchmark_mode = false;
// Counts guest frames only, while g_present_count counts repeats too: 100 guest frames and 20
// repeats give 100 and 120.
uint32_t g_frame_count = 0;
uint64_t g_present_count = 0;
// A copy of the newest guest frame, so it can be shown again after the caller's buffer has
// changed. It counts only while the flag below is set.
uint32_t g_last_guest_framebuffer[160 * 144];
bool g_last_guest_framebuffer_valid = false;
uint32_t g_lcd_off_framebuffer[160 * 144];
bool g_lcd_off_framebuffer_initialized = false;
GBPlatformTimingInfo g_last_timing = {};
double g_timing_render_total = 0;
double g_timing_vsync_total = 0;
uint32_t g_timing_frame_count = 0;

const char* const g_scale_names[8] = {"1x (160x144)", "2x (320x288)", "3x (480x432)",   "4x (640x576)",
                                      "5x (800x720)", "6x (960x864)", "7x (1120x1008)", "8x (1280x1152)"};
const char* const g_render_scaling_mode_names[4] = {"Pixel Perfect", "Aspect Fit", "Aspect Fill", "Stretch"};
const char* const g_render_filter_names[2] = {"Nearest", "Linear"};
const char* const g_palette_names[GB_PALETTE_COUNT] = {"Original (Green)", "Black & White (Pocket)", "Amber (Plasma)"};
// Pixels are ARGB. Row 0 holds the four colours looked for in a frame, the other rows their
// replacements, position for position.
const uint32_t g_palettes[GB_PALETTE_COUNT][4] = {
    {0xFFE0F8D0, 0xFF88C070, 0xFF346856, 0xFF081820},
    {0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555, 0xFF000000},
    {0xFFFFB000, 0xFFCB4F0E, 0xFF800000, 0xFF330000},
};

namespace {

// Ticks times 1000 over ticks per second: 8000 ticks at 1000000 per second give 8 ms. A frequency
// of 0 gives 0 instead of a division by zero.
double ms_since(uint64_t start) {
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (frequency == 0) return 0;
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(frequency);
}

// The match is exact: "1" and "ON" count, while "0", "True" and an unset variable do not.
bool benchmark_requested_by_environment() {
    const char* value = std::getenv("QUILLFIRE_BENCHMARK");
    if (!value) return false;
    for (const char* accepted : {"1", "true", "TRUE", "yes", "YES", "ON", "on"}) {
        if (std::strcmp(value, accepted) == 0) return true;
    }
    return false;
}

// Called before SDL_Init, so nothing in here may need SDL to be up. A scale of 3 gives a window
// size of 480x432.
void reset_host_state(int scale) {
    g_scale = gb_clamp_window_scale(scale);
    g_windowed_width = GB_SCREEN_WIDTH * g_scale;
    g_windowed_height = GB_SCREEN_HEIGHT * g_scale;
    g_game_viewport = GBRect{0, 0, g_windowed_width, g_windowed_height};
    g_exit_action = 0;
    g_frame_count = 0;
    reset_manual_joypad_state();
    reset_scripted_joypad_state();
    g_fullscreen = false;
    reset_overlay();
    g_app_suspended = false;
    g_renderer_reset_pending = false;
    g_max_speed_mode = false;
    cancel_binding_capture();
    // Comes after the manual and scripted joypad states are reset, so the effective state is not
    // worked out from input of an earlier run.
    update_effective_joypad_state();
    g_last_guest_framebuffer_valid = false;
    g_present_count = 0;
    g_last_timing = GBPlatformTimingInfo{};
}

// Takes down whatever exists, so a start that failed halfway can use it too. The texture goes
// first because destroying a renderer frees its textures; the nulls make a second call do nothing.
void destroy_display() {
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
}

// A start that fails after SDL came up: the audio device closes with it.
void quit_sdl_after_failed_start() {
    close_audio_output_device();
    g_audio_output_devices.clear();
    SDL_Quit();
}

// The source frame is left unchanged, so the kept copy holds the guest's own colours and a newly
// chosen palette also shows when that copy is presented again.
void upload(const uint32_t* frame) {
    void* pixels = nullptr;
    int pitch = 0;
    // On failure the texture keeps its earlier contents, and the caller goes on to present those.
    if (SDL_LockTexture(g_texture, nullptr, &pixels, &pitch) != 0) return;
    auto* rows = static_cast<uint8_t*>(pixels);
    if (g_palette_idx <= 0 || g_palette_idx >= GB_PALETTE_COUNT) {
        for (int y = 0; y < GB_SCREEN_HEIGHT; ++y) {
            // Goes row by row because the pitch can be larger than the 160 * 4 = 640 bytes of a
            // row.
            std::memcpy(rows + size_t(y) * pitch, frame + y * GB_SCREEN_WIDTH, GB_SCREEN_WIDTH * sizeof(uint32_t));
        }
    } else {
        const uint32_t* from = g_palettes[0];
        const uint32_t* to = g_palettes[g_palette_idx];
        for (int y = 0; y < GB_SCREEN_HEIGHT; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(rows + size_t(y) * pitch);
            const uint32_t* source = frame + y * GB_SCREEN_WIDTH;
            for (int x = 0; x < GB_SCREEN_WIDTH; ++x) {
                uint32_t p = source[x];
                // A pixel is replaced once at most: under palette 1, 0xFF88C070 becomes
                // 0xFFAAAAAA. A colour that is not in row 0 passes unchanged.
                if (p == from[0])
                    p = to[0];
                else if (p == from[1])
                    p = to[1];
                else if (p == from[2])
                    p = to[2];
                else if (p == from[3])
                    p = to[3];
                row[x] = p;
            }
        }
    }
    SDL_UnlockTexture(g_texture);
}

// Sets the title on every 60th guest frame, or on a repeat when the presentation count is a
// multiple of 30. Before the first guest frame it shows presentations / 30, so the 90th shows 3.
void update_title(bool guest_frame) {
    char title[96];
    if (guest_frame) {
        if (g_frame_count % 60 != 0) return;
        std::snprintf(title, sizeof title, "Quillfire - Frame %d", int(g_frame_count));
    } else {
        if (g_present_count % 30 != 0) return;
        if (g_frame_count != 0) {
            std::snprintf(title, sizeof title, "Quillfire - Frame %d (Working...)", int(g_frame_count));
        } else {
            std::snprintf(title, sizeof title, "Quillfire - Starting... (%llu)",
                          (unsigned long long)(g_present_count / 30));
        }
    }
    SDL_SetWindowTitle(g_window, title);
}

void render_frame_internal(const uint32_t* frame, bool guest_frame) {
    if (!frame) return;
    ++g_present_count;
    if (guest_frame) {
        ++g_frame_count;
        // The two buffers must not overlap. They don't, as g_last_guest_framebuffer is passed in
        // only for repeats, which come with guest_frame false.
        std::memcpy(g_last_guest_framebuffer, frame, sizeof g_last_guest_framebuffer);
        g_last_guest_framebuffer_valid = true;
        dump_guest_frame_if_listed(g_frame_count, frame);
    }
    dump_presentation_if_listed(g_frame_count, g_present_count, frame);

    // Decided after counting, keeping and dumping, so those also happen when nothing can be drawn.
    bool skip = g_benchmark_mode || g_app_suspended || !g_renderer;
    // Tried only if drawing is otherwise possible. When it fails the frame is skipped, and as
    // g_texture is then null the next frame tries again.
    if (!skip && (!g_texture || g_renderer_reset_pending)) skip = !recreate_streaming_texture();
    if (skip) {
        // Zeroed so that a skipped frame does not report the times of the last one drawn.
        g_last_timing.upload_ms = g_last_timing.compose_ms = g_last_timing.present_ms = g_last_timing.render_ms = 0;
        return;
    }

    const uint64_t render_start = SDL_GetPerformanceCounter();
    update_title(guest_frame);

    const uint64_t upload_start = SDL_GetPerformanceCounter();
    upload(frame);
    g_last_timing.upload_ms = ms_since(upload_start);

    const uint64_t compose_start = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    const SDL_Rect viewport{g_game_viewport.x, g_game_viewport.y, g_game_viewport.w, g_game_viewport.h};
    SDL_RenderCopy(g_renderer, g_texture, nullptr, &viewport);
    // Drawn after the picture, so it lies on top. A control that changes the viewport in here
    // moves the picture from the next frame on.
    if (gb_imgui_active()) {
        gb_imgui_new_frame(g_controller);
        draw_settings_menu_or_overlay();
        gb_imgui_render();
    }
    g_last_timing.compose_ms = ms_since(compose_start);

    // With V-Sync on, SDL_RenderPresent can wait for the display, and that wait counts as present
    // time.
    const uint64_t present_start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(g_renderer);
    g_last_timing.present_ms = ms_since(present_start);

    g_last_timing.render_ms = ms_since(render_start);
    g_timing_render_total += g_last_timing.render_ms;
}

// Without a display SDL runs on a driver that shows nothing; say so, and how
// to run without a window instead.
void report_missing_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return;
    std::fprintf(stderr,
                 "[SDL] No display found (SDL video driver '%s'): nothing is shown. Run without a window with "
                 "--headless --limit-frames N; --dump-frames N,M saves those frames as PPM files.\n",
                 driver);
}

}  // namespace

// Has to be called before gb_platform_init to keep it from opening a window; switched on later, it
// only stops the drawing.
void gb_platform_set_benchmark_mode(int on) { g_benchmark_mode = on != 0; }

bool gb_platform_init(int scale) {
    // The environment can turn the mode on but not off.
    if (!g_benchmark_mode && benchmark_requested_by_environment()) g_benchmark_mode = true;
    reset_host_state(scale);

    if (g_benchmark_mode) {
        // The final 0 keeps a driver that is already set in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_TIMER) != 0) {
            std::fprintf(stderr, "[SDL] SDL_Init failed in benchmark mode: %s\n", SDL_GetError());
            return false;
        }
        load_runtime_preferences();
        return true;
    }

    std::fprintf(stderr, "[SDL] Initializing SDL...\n");
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "[SDL] SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    // Follows reset_host_state, which would overwrite loaded values, and precedes the opening of
    // the audio output and the window, which can then use them.
    load_runtime_preferences();
    std::fprintf(stderr, "[SDL] SDL initialized.\n");
    clear_controller_state();
    open_first_available_controller();
    refresh_audio_output_devices();
    reopen_audio_output_device(false);

    std::fprintf(stderr, "[SDL] Creating window...\n");
    g_window = SDL_CreateWindow("Quillfire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g_windowed_width,
                                g_windowed_height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!g_window) {
        std::fprintf(stderr, "[SDL] SDL_CreateWindow failed: %s\n", SDL_GetError());
        quit_sdl_after_failed_start();
        return false;
    }
    std::fprintf(stderr, "[SDL] Window created.\n");
    SDL_SetWindowMinimumSize(g_window, GB_SCREEN_WIDTH, GB_SCREEN_HEIGHT);

    std::fprintf(stderr, "[SDL] Creating renderer...\n");
    // The index -1 takes the first render driver that meets the flags; the software one is tried
    // only if this fails.
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED);
    if (!g_renderer) {
        std::fprintf(stderr, "[SDL] Hardware renderer failed, trying software fallback...\n");
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g_renderer) {
        std::fprintf(stderr, "[SDL] SDL_CreateRenderer failed: %s\n", SDL_GetError());
        destroy_display();
        quit_sdl_after_failed_start();
        return false;
    }

    update_render_filter();
    gb_imgui_init(g_window, g_renderer);

    // Failure unwinds in reverse: ImGui was set up on this window and renderer, so it goes before
    // them, and SDL goes last.
    if (!recreate_streaming_texture()) {
        gb_imgui_shutdown();
        destroy_display();
        quit_sdl_after_failed_start();
        return false;
    }
    update_game_viewport();
    report_missing_display();
    return true;
}

// ImGui lets go before its renderer and window are destroyed, and SDL_Quit comes after everything
// that uses SDL. g_registered_ctx is only forgotten here, not freed.
void gb_platform_shutdown() {
    close_input_record_file();
    close_audio_output_device();
    g_audio_output_devices.clear();
    clear_controller_state();
    cancel_binding_capture();
    gb_imgui_shutdown();
    destroy_display();
    g_registered_ctx = nullptr;
    g_app_suspended = false;
    g_renderer_reset_pending = false;
    SDL_Quit();
}

void gb_platform_render_frame(const uint32_t* frame) { render_frame_internal(frame, true); }

// Repeats the last guest frame if there is one; the argument is used only before that, and null
// then draws nothing.
void gb_platform_present_framebuffer(const uint32_t* frame) {
    render_frame_internal(g_last_guest_framebuffer_valid ? g_last_guest_framebuffer : frame, false);
}

void gb_platform_render_lcd_off_frame() {
    // Filled once, at first use, and shown only until a guest frame exists; from then on the last
    // guest frame stays on screen.
    if (!g_lcd_off_framebuffer_initialized) {
        for (uint32_t& pixel : g_lcd_off_framebuffer) pixel = GB_LCD_OFF_COLOR;
        g_lcd_off_framebuffer_initialized = true;
    }
    render_frame_internal(g_last_guest_framebuffer_valid ? g_last_guest_framebuffer : g_lcd_off_framebuffer, false);
}

void gb_platform_get_timing_info(GBPlatformTimingInfo* out) {
    if (out) *out = g_last_timing;
}

bool gb_platform_interactive_display() {
    if (g_benchmark_mode) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null until SDL's video is started, so the answer is false before
    // gb_platform_init.
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void update_game_viewport() {
    if (!g_window) {
        g_game_viewport = gb_layout_windowless_viewport(g_scale);
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSize(g_window, &width, &height);
    g_game_viewport = gb_layout_game_viewport(g_render_scaling_mode, width, height);
}

// Returns true without a renderer or in benchmark mode, where there is nothing to build. On
// failure g_texture is null rather than a freed pointer, and a pending reset stays pending.
bool recreate_streaming_texture() {
    if (!g_renderer || g_benchmark_mode) return true;
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, GB_SCREEN_WIDTH,
                                  GB_SCREEN_HEIGHT);
    if (!g_texture) {
        std::fprintf(stderr, "[SDL] Failed to recreate texture: %s\n", SDL_GetError());
        return false;
    }
    // The scale mode belongs to the texture, so a new one needs the chosen filter set again.
    update_render_filter();
    g_renderer_reset_pending = false;
    return true;
}

void update_render_filter() {
    if (!g_renderer || !g_texture) return;
    SDL_SetTextureScaleMode(g_texture, g_render_filter_mode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// A request for the current state does nothing. This also protects the stored window size, which a
// second switch to fullscreen would overwrite with the fullscreen size.
void set_fullscreen_enabled(bool on) {
    if (!g_window || on == g_fullscreen) return;
    if (on) {
        SDL_GetWindowSize(g_window, &g_windowed_width, &g_windowed_height);
        // The flag changes only when SDL reports success, so it matches the window's real state.
        if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) g_fullscreen = true;
    } else if (SDL_SetWindowFullscreen(g_window, 0) == 0) {
        g_fullscreen = false;
        SDL_SetWindowSize(g_window, g_windowed_width, g_windowed_height);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    update_game_viewport();
}

// In fullscreen the size is only stored: scale 4 leaves 640x576, which set_fullscreen_enabled
// applies when fullscreen ends.
void apply_window_scale_preset() {
    g_windowed_width = GB_SCREEN_WIDTH * g_scale;
    g_windowed_height = GB_SCREEN_HEIGHT * g_scale;
    if (g_window && !g_fullscreen) {
        SDL_SetWindowSize(g_window, g_windowed_width, g_windowed_height);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    update_game_viewport();
}
