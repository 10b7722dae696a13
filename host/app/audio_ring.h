// The ring of stereo frames between the machine (producer, main thread) and
// the audio device callback (consumer, the device's thread). The producer
// publishes its index in batches; each shared index is stored by one side
// only, and the consumer's underrun count is the one read-modify-write.
// Clearing the ring is safe only while the consumer cannot run (the device
// locked).
#pragma once

#include <atomic>
#include <cstdint>

constexpr uint32_t GB_AUDIO_RING_FRAMES = 16384;  // one slot always stays free
constexpr uint32_t GB_AUDIO_PUBLISH_BATCH_FRAMES = 32;
constexpr int GB_AUDIO_VOLUME_UNITY = 100;

struct GBAudioFrame {
    int16_t left;
    int16_t right;
};

struct GBAudioRing {
    GBAudioFrame frames[GB_AUDIO_RING_FRAMES];
    // Producer only.
    uint32_t producer_write_pos;    // next frame the producer writes
    uint32_t pending_write_frames;  // written but not yet published
    uint64_t samples_written;       // frames published
    uint64_t write_publications;
    uint64_t reported_underruns;  // the part of `underruns` already counted in the statistics
    // Shared: stored by the producer, by the consumer, added to by the consumer.
    std::atomic<uint32_t> write_pos;  // published end of valid data
    std::atomic<uint32_t> read_pos;   // next frame the consumer reads
    std::atomic<uint64_t> underruns;  // frames the consumer filled with silence
};

// Published frames not yet read (producer side: main thread).
uint32_t gb_audio_ring_buffered(const GBAudioRing& ring);

// One frame from the sound unit: stored, and published once a batch is
// pending; when the ring is full the pending batch is published and the
// frame dropped (and counted). True when frames were published.
bool gb_audio_ring_produce(GBAudioRing& ring, int16_t left, int16_t right);
// Publishes the pending frames (counted as queued); returns how many.
uint32_t gb_audio_ring_publish(GBAudioRing& ring);

// Consumer: fills `count` frames of `out` from the ring with mute and
// volume applied (the frames are consumed also when muted) and silence for
// what is missing, which counts as underruns.
void gb_audio_ring_consume(GBAudioRing& ring, GBAudioFrame* out, uint32_t count, bool muted, int volume_percent);

// Empties the ring (indices, pending batch, samples); without `keep_counters`
// also zeroes the publication and underrun counters.
void gb_audio_ring_clear(GBAudioRing& ring, bool keep_counters);

// Adds underruns not yet reported to the statistics, then the buffer fill.
void gb_audio_ring_report_stats(GBAudioRing& ring, uint32_t sample_rate);

// volume · sample / 100, truncated toward zero and clamped to 16 bits.
int16_t gb_audio_scale_sample(int16_t sample, int volume_percent);
// Mute and volume over `count` frames; volume 100 copies as they are.
void gb_audio_mix_frames(const GBAudioFrame* in, GBAudioFrame* out, uint32_t count, bool muted, int volume_percent);
