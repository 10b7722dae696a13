/*
 * Holds the speed settings and makes gb_platform_vsync wait for a deadline that advances by each
 * batch's share of real time. The deadline and the remainder persist between calls, so a slightly
 * late batch is made up by a shorter wait next time.
 */
#include "host/platform_sdl/pacing.h"

#include <SDL.h>

#include "host/app/pacing_math.h"
#include "host/diagnostics/audio_stats.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/window.h"
#include "runtime/context.h"

int g_speed_percent = 100;
bool g_fast_forward_active = false;
bool g_max_speed_mode = false;

int gb_platform_effective_speed_percent() {
    return gb_effective_speed_percent(g_speed_percent, g_fast_forward_active, g_max_speed_mode);
}

uint64_t gb_platform_performance_counter() { return SDL_GetPerformanceCounter(); }

uint64_t gb_platform_performance_frequency() { return SDL_GetPerformanceFrequency(); }

void gb_platform_vsync(uint32_t cycles) {
    static uint64_t frame_remainder = 0;
    static uint64_t next_frame_time = 0;

    if (cycles == 0) cycles = GB_CYCLES_PER_FRAME;
    // Neither the deadline nor the timing totals move while pacing is off.
    if (g_benchmark_mode || g_app_suspended) {
        g_last_timing.cycles = cycles;
        g_last_timing.vsync_ms = 0;
        return;
    }

    const uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t start = now;

    const GBPacingStep step = gb_pacing_step(cycles, frequency, gb_platform_effective_speed_percent(), frame_remainder);
    frame_remainder = step.remainder;
    // Zero means no deadline yet, so the first call counts from now.
    next_frame_time = (next_frame_time != 0 ? next_frame_time : now) + step.ticks;

    // A refill skips the wait, but the deadline has still advanced.
    if (!audio_output_needs_refill()) {
        while (now < next_frame_time) {
            uint32_t sleep_ms = gb_pacing_sleep_ms(gb_pacing_remaining_us(now, next_frame_time, frequency));
            // Sleeping covers the coarse part; the loop below spins through the rest.
            if (sleep_ms == 0) break;
            SDL_Delay(sleep_ms);
            now = SDL_GetPerformanceCounter();
        }
        while (now < next_frame_time) now = SDL_GetPerformanceCounter();
        now = SDL_GetPerformanceCounter();
    }

    // Resyncing drops the backlog instead of racing to catch up.
    if (gb_pacing_must_resync(now, next_frame_time, step.ticks)) {
        next_frame_time = now;
        frame_remainder = 0;
    }

    update_audio_stats_from_ring();
    audio_stats_tick(SDL_GetTicks64());

    g_last_timing.cycles = cycles;
    // For example, 160000 ticks at 10 MHz are 16 ms.
    g_last_timing.vsync_ms = frequency ? double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(frequency) : 0;
    g_timing_vsync_total += g_last_timing.vsync_ms;
    g_timing_frame_count += 1;
}
