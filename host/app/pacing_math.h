// The arithmetic of real-time pacing: how many performance-counter ticks a
// number of guest cycles lasts at a speed, with the remainder carried so no
// time is lost, and the sleep steps of the wait. Exact for any counter
// frequency and slice length (128-bit intermediates).
#pragma once

#include <cstdint>

constexpr uint64_t GB_GUEST_CLOCK_HZ = 1u << 22;  // cycles per second at 100 %
constexpr int GB_MAX_SPEED_PERCENT = 500;
constexpr int GB_FAST_FORWARD_PERCENT = 250;

// 500 in max-speed mode; else the setting (100 when 0 or less), raised to
// 250 while fast-forward is held.
int gb_effective_speed_percent(int speed_percent, bool fast_forward_active, bool max_speed_mode);

struct GBPacingStep {
    uint64_t ticks;      // counter ticks until the cycles are due
    uint64_t remainder;  // carried to the next slice (below percent * 2^22)
};

// N = cycles * frequency * 100 + remainder; ticks = N / (percent * 2^22),
// but 1 when N is smaller than the divisor (the whole of N is carried).
GBPacingStep gb_pacing_step(uint32_t cycles, uint64_t frequency, int percent, uint64_t remainder);

// Microseconds from `now` until `due` at `frequency` (0 when due has passed
// or the frequency is 0).
uint64_t gb_pacing_remaining_us(uint64_t now, uint64_t due, uint64_t frequency);

// How long to sleep with `remaining_us` left: whole milliseconds with a 2 ms
// margin above 4 ms, 1 ms above 1.5 ms, else 0 (spin for the rest).
uint32_t gb_pacing_sleep_ms(uint64_t remaining_us);

// A stall of more than three slices: the schedule restarts from now.
bool gb_pacing_must_resync(uint64_t now, uint64_t due, uint64_t ticks);
