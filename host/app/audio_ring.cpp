/*
 * Passes stereo frames from one producer to one consumer without a lock. The producer writes at
 * its private position and makes frames visible by storing `write_pos`; the consumer mixes them
 * out and hands the slots back by storing `read_pos`. Both positions stay below the ring size, and
 * equal positions mean an empty ring.
 */
#include "host/app/audio_ring.h"

#include <cstring>

#include "host/diagnostics/audio_stats.h"

namespace {

constexpr uint32_t kIndexMask = GB_AUDIO_RING_FRAMES - 1;
static_assert((GB_AUDIO_RING_FRAMES & kIndexMask) == 0, "the ring size is a power of two");

// The mask undoes the unsigned wrap: read 16380 and write 4 give 8.
uint32_t frames_between(uint32_t read, uint32_t write) { return (write - read) & kIndexMask; }

}  // namespace

uint32_t gb_audio_ring_buffered(const GBAudioRing& ring) {
    return frames_between(ring.read_pos.load(std::memory_order_acquire),
                          ring.write_pos.load(std::memory_order_relaxed));
}

bool gb_audio_ring_produce(GBAudioRing& ring, int16_t left, int16_t right) {
    const uint32_t next = (ring.producer_write_pos + 1) & kIndexMask;
    // Filling the last slot would make the positions equal, and a full ring would look empty.
    if (next == ring.read_pos.load(std::memory_order_acquire)) {
        // Up to 31 stored frames may still be pending here; publishing them lets the consumer
        // reach them although no further frame fits.
        const bool published = gb_audio_ring_publish(ring) != 0;
        audio_stats_count_dropped();
        return published;
    }
    ring.frames[ring.producer_write_pos] = GBAudioFrame{left, right};
    ring.producer_write_pos = next;
    if (++ring.pending_write_frames < GB_AUDIO_PUBLISH_BATCH_FRAMES) return false;
    return gb_audio_ring_publish(ring) != 0;
}

uint32_t gb_audio_ring_publish(GBAudioRing& ring) {
    const uint32_t frames = ring.pending_write_frames;
    if (frames == 0) return 0;
    // Release order after the frame writes: a consumer that acquires this position also sees the
    // samples behind it.
    ring.write_pos.store(ring.producer_write_pos, std::memory_order_release);
    ring.write_publications += 1;
    ring.samples_written += frames;
    audio_stats_count_queued(frames);
    ring.pending_write_frames = 0;
    return frames;
}

void gb_audio_ring_consume(GBAudioRing& ring, GBAudioFrame* out, uint32_t count, bool muted, int volume_percent) {
    const uint32_t write = ring.write_pos.load(std::memory_order_acquire);
    uint32_t read = ring.read_pos.load(std::memory_order_relaxed);
    const uint32_t available = frames_between(read, write);
    const uint32_t n = available < count ? available : count;
    // A read may cross the end of the array: from 16380 with n = 10, 4 frames come from the end
    // and 6 from the start.
    const uint32_t first = n < GB_AUDIO_RING_FRAMES - read ? n : GB_AUDIO_RING_FRAMES - read;
    gb_audio_mix_frames(ring.frames + read, out, first, muted, volume_percent);
    gb_audio_mix_frames(ring.frames, out + first, n - first, muted, volume_percent);
    if (n < count) {
        std::memset(out + n, 0, size_t(count - n) * sizeof(GBAudioFrame));
        ring.underruns.fetch_add(count - n, std::memory_order_relaxed);
    }
    read = (read + n) & kIndexMask;
    // Stored only after the copies, because the producer may overwrite these slots once it sees
    // the new position.
    ring.read_pos.store(read, std::memory_order_release);
}

void gb_audio_ring_clear(GBAudioRing& ring, bool keep_counters) {
    ring.producer_write_pos = 0;
    ring.pending_write_frames = 0;
    ring.write_pos.store(0, std::memory_order_relaxed);
    ring.read_pos.store(0, std::memory_order_relaxed);
    std::memset(ring.frames, 0, sizeof ring.frames);
    if (keep_counters) return;
    ring.underruns.store(0, std::memory_order_relaxed);
    ring.reported_underruns = 0;
    ring.samples_written = 0;
    ring.write_publications = 0;
}

void gb_audio_ring_report_stats(GBAudioRing& ring, uint32_t sample_rate) {
    const uint64_t underruns = ring.underruns.load(std::memory_order_relaxed);
    if (underruns != ring.reported_underruns) {
        // Only the growth since the last report is added, so repeated calls do not count an
        // underrun twice.
        audio_stats_count_underruns(underruns - ring.reported_underruns);
        ring.reported_underruns = underruns;
    }
    audio_stats_update_buffer(gb_audio_ring_buffered(ring), GB_AUDIO_RING_FRAMES, sample_rate);
}

int16_t gb_audio_scale_sample(int16_t sample, int volume_percent) {
    // The 64-bit product cannot overflow before the clamp: 30000 at 200 gives 60000, returned as
    // 32767.
    const int64_t scaled = int64_t(sample) * volume_percent / GB_AUDIO_VOLUME_UNITY;
    if (scaled > INT16_MAX) return INT16_MAX;
    if (scaled < INT16_MIN) return INT16_MIN;
    return int16_t(scaled);
}

void gb_audio_mix_frames(const GBAudioFrame* in, GBAudioFrame* out, uint32_t count, bool muted, int volume_percent) {
    if (count == 0) return;
    if (muted || volume_percent == 0) {
        std::memset(out, 0, size_t(count) * sizeof(GBAudioFrame));
    } else if (volume_percent == GB_AUDIO_VOLUME_UNITY) {
        std::memcpy(out, in, size_t(count) * sizeof(GBAudioFrame));
    } else {
        for (uint32_t i = 0; i < count; ++i) {
            out[i].left = gb_audio_scale_sample(in[i].left, volume_percent);
            out[i].right = gb_audio_scale_sample(in[i].right, volume_percent);
        }
    }
}
