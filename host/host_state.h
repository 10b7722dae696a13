// Process-wide host state that the runtime reads or fills.
#pragma once

#include <cstdint>

// Joypad lines, active low (0 = pressed); bits 4-7 always 1.
// Directions: bit 0 Right, 1 Left, 2 Up, 3 Down. Buttons: 0 A, 1 B, 2 Select, 3 Start.
extern uint8_t g_joypad_dpad;
extern uint8_t g_joypad_buttons;

struct GBAudioStats {
    uint32_t generated;
    uint32_t queued;
    uint32_t dropped;
    uint32_t buffer_fill;
    uint32_t buffer_capacity;
    uint32_t buffer_max;
    float buffer_ms;
    uint32_t sample_rate;
    uint64_t last_tick_ms;
    float rate_hz;
    uint32_t generated_last;
    uint32_t queued_last;
    uint32_t dropped_last;
    uint32_t underruns;
    uint64_t generated_total;
    uint64_t queued_total;
    uint64_t dropped_total;
    uint64_t underruns_total;
    uint8_t enabled;
    uint8_t log_to_console;
};

extern GBAudioStats g_audio_stats;
