/*
 * Defines the switches once for the whole process, with the values they hold until something sets
 * them.
 */
#include "runtime/switches.h"

bool gbrt_trace_enabled = false;
// Zero means no limit; otherwise the process exits when the count reaches it.
uint64_t gbrt_instruction_limit = 0;
uint64_t gbrt_instruction_count = 0;
void (*gbrt_instruction_limit_callback)(void) = nullptr;
bool gbrt_benchmark_fast_tick_enabled = false;
bool gbrt_dispatch_fallback_tracking_enabled = false;
bool gbrt_force_scalar_timer = false;
bool gbrt_force_eager_audio = false;
bool gbrt_test_breakpoint_enabled = false;
bool gbrt_log_lcd_transitions = false;
bool gbrt_rgb_framebuffer_enabled = true;
bool gbrt_force_eager_ppu = false;
bool gbrt_force_polled_clock = false;
