/*
 * Works out both fill levels in 64 bits, then narrows them.
 */
#include "host/app/audio_latency.h"

GBAudioLevels gb_audio_levels(uint32_t sample_rate, int latency_ms, uint32_t device_buffer_frames) {
    const uint64_t rate = sample_rate != 0 ? sample_rate : GB_AUDIO_SAMPLE_RATE;
    const uint64_t latency = latency_ms > 0 ? uint64_t(latency_ms) : 0;
    const uint64_t buffer = device_buffer_frames != 0 ? device_buffer_frames : GB_AUDIO_DEFAULT_DEVICE_BUFFER;
    // Adding 999 rounds up: 44100 Hz at 15 ms gives 662, not 661.
    uint64_t threshold = (rate * latency + 999) / 1000;
    if (threshold < buffer) threshold = buffer;
    // The cap comes last, so it wins over a larger device buffer.
    if (threshold > GB_AUDIO_MAX_START_THRESHOLD) threshold = GB_AUDIO_MAX_START_THRESHOLD;
    const uint32_t start = uint32_t(threshold);
    return GBAudioLevels{start, start / 2 != 0 ? start / 2 : 1};
}
