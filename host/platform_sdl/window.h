// The host's display: SDL start-up and shutdown, the window, its renderer and
// the streaming texture, where the picture goes in the window, and the
// presentation of guest frames, intermediate frames and the LCD-off picture.
#pragma once

#include <cstdint>

#include "host/app/viewport_layout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// Durations of the last presentation and pacing call.
struct GBPlatformTimingInfo {
    double upload_ms;   // texture lock, pixel copy and unlock
    double compose_ms;  // after the upload to after the menu/overlay draw data is rendered
    double present_ms;  // the renderer's present call
    double render_ms;   // the whole presentation
    double vsync_ms;    // the last pacing call, waiting included
    uint32_t cycles;    // guest cycles of the last pacing call
};

constexpr int GB_PALETTE_COUNT = 3;
constexpr uint32_t GB_LCD_OFF_COLOR = 0xFFE0F8D0;

// Display state (one host per process).
extern SDL_Window* g_window;
extern SDL_Renderer* g_renderer;
extern SDL_Texture* g_texture;
extern int g_scale;
extern int g_windowed_width;
extern int g_windowed_height;
extern bool g_fullscreen;
extern GBRect g_game_viewport;
extern int g_render_scaling_mode;
extern int g_render_filter_mode;
extern int g_palette_idx;
extern bool g_vsync;
extern bool g_renderer_reset_pending;
extern bool g_benchmark_mode;
extern uint32_t g_frame_count;
extern uint64_t g_present_count;
extern uint32_t g_last_guest_framebuffer[160 * 144];
extern bool g_last_guest_framebuffer_valid;
extern uint32_t g_lcd_off_framebuffer[160 * 144];
extern bool g_lcd_off_framebuffer_initialized;
extern GBPlatformTimingInfo g_last_timing;
extern double g_timing_render_total;
extern double g_timing_vsync_total;
extern uint32_t g_timing_frame_count;

extern const char* const g_scale_names[8];
extern const char* const g_render_scaling_mode_names[4];
extern const char* const g_render_filter_names[2];
extern const char* const g_palette_names[GB_PALETTE_COUNT];
extern const uint32_t g_palettes[GB_PALETTE_COUNT][4];

// Selects the headless host (no window, presentation, audio device or
// pacing); before gb_platform_init.
void gb_platform_set_benchmark_mode(int on);
// Starts the host with a window-size preset (clamped to 1..8).
bool gb_platform_init(int scale);
void gb_platform_shutdown();

// A finished guest frame.
void gb_platform_render_frame(const uint32_t* frame);
// An intermediate presentation: the last guest frame when one is held, else `frame`.
void gb_platform_present_framebuffer(const uint32_t* frame);
// While the LCD is off: the last guest frame when one is held, else the blank picture.
void gb_platform_render_lcd_off_frame();
void gb_platform_get_timing_info(GBPlatformTimingInfo* out);

// A desktop the user sees (a display, a real video driver) and a run that
// is neither headless nor benchmark: dialogs and message boxes may be shown.
bool gb_platform_interactive_display();

void update_game_viewport();
bool recreate_streaming_texture();
void update_render_filter();
void set_fullscreen_enabled(bool on);
void apply_window_scale_preset();
