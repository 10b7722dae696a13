// How full the audio ring must be: the start threshold (buffered frames
// before playback starts) and the low-water mark (below it pacing does not
// wait), from the target latency and the device's rate and buffer.
#pragma once

#include <cstdint>

constexpr uint32_t GB_AUDIO_SAMPLE_RATE = 44100;
constexpr uint32_t GB_AUDIO_DEFAULT_DEVICE_BUFFER = 512;  // when the device reports none
constexpr uint32_t GB_AUDIO_MAX_START_THRESHOLD = 8192;

struct GBAudioLevels {
    uint32_t start_threshold;
    uint32_t low_watermark;
};

// Threshold = the latency in frames rounded up, at least one device buffer,
// at most 8192; low-water mark = half of it, at least 1. A rate of 0 counts
// as 44100, a buffer of 0 as 512.
GBAudioLevels gb_audio_levels(uint32_t sample_rate, int latency_ms, uint32_t device_buffer_frames);
