// The two ways the driver runs the machine: the frame loop (presentation and
// pacing after every frame, events after every slice) and the benchmark loop
// (whole frames as fast as possible).
#pragma once

#include <cstdint>

#include "host/platform_sdl/window.h"
#include "runtime/context.h"

// The host calls of the frame loop. The driver passes the platform's; tests
// pass recorders.
struct GBFrameHost {
    bool (*get_smooth_lcd_transitions)();
    bool (*poll_events)(GBContext* ctx);
    void (*present_framebuffer)(const uint32_t* frame);
    void (*render_lcd_off_frame)();
    void (*render_frame)(const uint32_t* frame);
    void (*get_timing_info)(GBPlatformTimingInfo* out);
    void (*vsync)(uint32_t cycles);
    uint64_t (*performance_counter)();
    uint64_t (*performance_frequency)();
};

struct GBLoopOptions {
    uint64_t frame_limit = 0;  // 0 = none
    double slow_frame_ms = 0;  // "[FRAME]" lines at or above; 0 = off
    double slow_vsync_ms = 0;  // "[VSYNC]" lines at or above; 0 = off
    bool log_frame_fallbacks = false;
    bool stop_on_serial_verdict = false;
};

enum class GBLoopEnd { quit, frame_limit, serial_verdict };

GBLoopEnd gb_run_frame_loop(GBContext* ctx, const GBFrameHost& host, const GBLoopOptions& options);

// Writes the "[LIMIT]" line however it ends; never ends without a limit or
// a watched verdict.
GBLoopEnd gb_run_benchmark_loop(GBContext* ctx, const GBLoopOptions& options);
