// Battery RAM and cartridge-clock persistence through the host callbacks.
#pragma once

#include <cstdint>

#include "runtime/context.h"

struct GBRtcRecord {
    uint64_t saved_unix_time;
    // Cycles counted toward the next clock second, not a running total.
    uint64_t cycle_count;
    // In dh, bit 0 is the ninth day bit, bit 6 halts the clock and bit 7 marks day overflow.
    uint8_t s, m, h, dl, dh;
    uint8_t latched_s, latched_m, latched_h, latched_dl, latched_dh;
    uint8_t latch_state;
};

// Magic 4, version 4, two 8-byte counts and 11 clock bytes make 35; the rest is zero.
constexpr size_t GB_RTC_FILE_SIZE = 40;

void gb_context_try_load_battery_ram(GBContext* ctx);
void gb_context_try_load_rtc(GBContext* ctx);
bool gb_context_save_ram(GBContext* ctx);
bool gb_context_save_battery_snapshot(GBContext* ctx, const uint8_t* data, uint64_t size);
bool gbrt_decode_rtc_persistence(const uint8_t record[GB_RTC_FILE_SIZE], GBRtcRecord* out, uint32_t* version);
void gbrt_encode_rtc_persistence(const GBContext* ctx, uint64_t unix_time, uint8_t record[GB_RTC_FILE_SIZE]);
void gb_rtc_advance_seconds(GBContext* ctx, uint64_t seconds);
