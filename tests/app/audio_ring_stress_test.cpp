// The ring with a real consumer thread, as the device callback runs it: every
// frame arrives whole and in order, and none is lost uncounted. Also built
// with ThreadSanitizer (audio_ring_tsan_tests), which checks the ordering of
// the shared indices.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/app/audio_ring.h"
#include "host/diagnostics/audio_stats.h"

namespace {

// Frame n carries n in both channels (left 1..32000, right the rest), so a
// torn or reordered frame shows; silence decodes to 0.
constexpr uint32_t kLeftSpan = 32000;
GBAudioFrame encode(uint32_t n) { return GBAudioFrame{int16_t(1 + n % kLeftSpan), int16_t(n / kLeftSpan)}; }
uint64_t decode(GBAudioFrame f) { return f.left == 0 ? 0 : uint64_t(f.right) * kLeftSpan + uint64_t(f.left - 1); }

struct Consumer {
    GBAudioRing& ring;
    std::mutex& device_lock;  // what SDL holds around each callback
    std::atomic<bool> stop{false};
    uint64_t frames_heard = 0;
    uint64_t last = 0;
    bool in_order = true;

    void run() {
        std::vector<GBAudioFrame> out(4096);
        uint32_t request = 1;
        while (!stop.load(std::memory_order_acquire)) {
            request = request * 1103515245u + 12345u;
            const uint32_t count = 1 + (request >> 16) % 3000;
            {
                std::lock_guard<std::mutex> lock(device_lock);
                gb_audio_ring_consume(ring, out.data(), count, false, 100);
            }
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t n = decode(out[i]);
                if (n == 0) continue;
                in_order = in_order && n > last;
                last = n;
                ++frames_heard;
            }
            // Now and then the device is slow, so the producer's bursts fill the ring.
            if ((request >> 8) % 16 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
};

class AudioRingStress : public testing::Test {
  protected:
    void SetUp() override { audio_stats_init(); }
    void TearDown() override { g_audio_stats = GBAudioStats{}; }

    // Frame n, mostly paced by the consumer like the real machine; in every
    // 50000 frames a burst of 20000 may run into the full ring.
    void produce(uint32_t n) {
        const bool burst = n % 50000 >= 30000;
        while (!burst && gb_audio_ring_buffered(ring) > kBackOffFrames) std::this_thread::yield();
        const GBAudioFrame f = encode(n);
        gb_audio_ring_produce(ring, f.left, f.right);
    }
    void drain() {
        gb_audio_ring_publish(ring);
        while (gb_audio_ring_buffered(ring) != 0) std::this_thread::yield();
    }

    static constexpr uint32_t kBackOffFrames = 6000;

    std::unique_ptr<GBAudioRing> owner = std::make_unique<GBAudioRing>();
    GBAudioRing& ring = *owner;
    std::mutex device_lock;
};

TEST_F(AudioRingStress, EveryFrameIsHeardOnceInOrderOrCountedAsDropped) {
    constexpr uint32_t kFrames = 600000;
    Consumer consumer{ring, device_lock};
    std::thread device(&Consumer::run, &consumer);
    for (uint32_t n = 1; n <= kFrames; ++n) produce(n);
    drain();
    consumer.stop.store(true, std::memory_order_release);
    device.join();

    EXPECT_TRUE(consumer.in_order);
    EXPECT_EQ(consumer.frames_heard + g_audio_stats.dropped_total, kFrames);
    EXPECT_EQ(ring.samples_written, consumer.frames_heard);
    EXPECT_GT(consumer.frames_heard, kFrames / 2);
}

TEST_F(AudioRingStress, ResetsUnderTheDeviceLockNeverTearAFrame) {
    constexpr uint32_t kFrames = 400000;
    Consumer consumer{ring, device_lock};
    std::thread device(&Consumer::run, &consumer);
    for (uint32_t n = 1; n <= kFrames; ++n) {
        produce(n);
        if (n % 7919 == 0) {
            std::lock_guard<std::mutex> lock(device_lock);
            gb_audio_ring_clear(ring, true);
        }
    }
    drain();
    consumer.stop.store(true, std::memory_order_release);
    device.join();

    EXPECT_TRUE(consumer.in_order) << "a reset drops frames but never replays or reorders them";
    EXPECT_LE(consumer.frames_heard + g_audio_stats.dropped_total, uint64_t(kFrames));
    EXPECT_GT(consumer.frames_heard, 0u);
}

}  // namespace
