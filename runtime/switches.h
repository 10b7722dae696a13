// Process-wide runtime switches, set from the command line before the
// machine runs. All are off or zero at start except where noted.
#pragma once

#include <cstdint>

extern bool gbrt_trace_enabled;
extern uint64_t gbrt_instruction_limit;
extern uint64_t gbrt_instruction_count;
extern void (*gbrt_instruction_limit_callback)(void);
extern bool gbrt_benchmark_fast_tick_enabled;
extern bool gbrt_dispatch_fallback_tracking_enabled;
extern bool gbrt_force_scalar_timer;
extern bool gbrt_force_eager_audio;
extern bool gbrt_test_breakpoint_enabled;
extern bool gbrt_log_lcd_transitions;
extern bool gbrt_rgb_framebuffer_enabled;  // on at start

// Catch the picture processor up on every tick instead of at its events
// (for tests that compare the two).
extern bool gbrt_force_eager_ppu;

// Every tick takes all its steps and a halted or stopped CPU advances by the
// halted step size, instead of the tick's scheduled fast path and the skip to
// the next event (for tests that compare the two).
extern bool gbrt_force_polled_clock;
