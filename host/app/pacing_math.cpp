/*
 * Converts emulated cycles into host counter ticks and decides how the wait for them goes.
 * gb_pacing_step returns a remainder that the caller must pass into the next step, since nothing
 * is stored here.
 */
#include "host/app/pacing_math.h"

namespace {
using u128 = unsigned __int128;
}

int gb_effective_speed_percent(int speed_percent, bool fast_forward_active, bool max_speed_mode) {
    if (max_speed_mode) return GB_MAX_SPEED_PERCENT;
    int s = speed_percent <= 0 ? 100 : speed_percent;
    if (fast_forward_active && s < GB_FAST_FORWARD_PERCENT) s = GB_FAST_FORWARD_PERCENT;
    return s;
}

GBPacingStep gb_pacing_step(uint32_t cycles, uint64_t frequency, int percent, uint64_t remainder) {
    const u128 divisor = u128(uint32_t(percent > 0 ? percent : 100)) * GB_GUEST_CLOCK_HZ;
    // One cycle at 100 percent and a frequency of 10000000 gives n = 1000000000 over a divisor of
    // 419430400: 2 ticks, with 161139200 carried.
    const u128 n = u128(cycles) * frequency * 100u + remainder;
    if (n < divisor) return GBPacingStep{1, uint64_t(n)};
    // The quotient fits 64 bits for any real counter; an absurd frequency saturates.
    u128 ticks = n / divisor;
    return GBPacingStep{ticks > UINT64_MAX ? UINT64_MAX : uint64_t(ticks), uint64_t(n % divisor)};
}

uint64_t gb_pacing_remaining_us(uint64_t now, uint64_t due, uint64_t frequency) {
    if (frequency == 0 || due <= now) return 0;
    u128 us = u128(due - now) * 1000000u / frequency;
    return us > UINT64_MAX ? UINT64_MAX : uint64_t(us);
}

uint32_t gb_pacing_sleep_ms(uint64_t remaining_us) {
    // 4001 us sleeps 4 - 2 = 2 ms, while 4000 us sleeps 1 ms.
    if (remaining_us > 4000) {
        uint64_t ms = remaining_us / 1000 - 2;
        return ms > UINT32_MAX ? UINT32_MAX : uint32_t(ms);
    }
    return remaining_us > 1500 ? 1 : 0;
}

bool gb_pacing_must_resync(uint64_t now, uint64_t due, uint64_t ticks) {
    // The 128-bit sum cannot wrap. Being exactly three slices late does not resync yet.
    return u128(now) > u128(due) + u128(ticks) * 3;
}
