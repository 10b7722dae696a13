// The audio ring without a device: start threshold and low-water mark, the
// mixer's mute and volume, batched publication, drops when full, underruns
// when empty, and the statistics taken from the ring.
#include "host/app/audio_ring.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/app/audio_latency.h"
#include "host/diagnostics/audio_stats.h"

namespace {

// Checks the audio ring and its mixer on one thread, so each count can be worked out exactly. The
// level and mixer tests are tables over pure calculations; the ring tests share a fixture that
// numbers its frames, which makes a lost, repeated or reordered frame visible. Frames go through
// produce, become readable when a batch is published, and leave through consume. The ring keeps
// its own counters, while g_audio_stats is global and has to be reset around each test.
TEST(AudioLevels, ThresholdAndLowWaterMark) {
    struct Case {
        uint32_t rate;
        int latency_ms;
        uint32_t buffer;
        uint32_t start, low;
    };
    // The start threshold is rate * latency / 1000 rounded up, then held between one device buffer
    // and 8192 frames. The low-water mark is half of it, rounded down: 3573 gives 1786.
    const Case cases[] = {
        {44100, 80, 2048, 3528, 1764},   // the default latency
        {44100, 20, 2048, 2048, 1024},   // 882 raised to one device buffer
        {44100, 250, 2048, 8192, 4096},  // 11025 capped
        {44100, 81, 2048, 3573, 1786},   // 3572.1 rounded up
        {0, 80, 2048, 3528, 1764},       // no rate reported: 44100
        {48000, 10, 0, 512, 256},        // no buffer reported: 512
        {1000, 1, 1, 1, 1},              // the low-water mark is at least 1
        {44100, 0, 2048, 2048, 1024},
        {44100, -5, 2048, 2048, 1024},
        {44100, 2000000000, 2048, 8192, 4096},  // no overflow on the way to the cap
    };
    for (const Case& c : cases) {
        GBAudioLevels levels = gb_audio_levels(c.rate, c.latency_ms, c.buffer);
        EXPECT_EQ(levels.start_threshold, c.start) << c.rate << " Hz, " << c.latency_ms << " ms, " << c.buffer;
        EXPECT_EQ(levels.low_watermark, c.low) << c.rate << " Hz, " << c.latency_ms << " ms, " << c.buffer;
    }
}

TEST(AudioMixer, VolumeScalesTruncatesAndClamps) {
    struct Case {
        int16_t sample;
        int volume;
        int16_t expected;
    };
    // Volume is a percentage, and the result is cut toward zero before it is clamped. So -3 at 50
    // % is -1.5 and becomes -1, 21845 at 150 % is 32767.5 and just fits, and -21846 gives -32769
    // and clamps.
    const Case cases[] = {
        {20000, 200, 32767},
        {-20000, 200, -32768},
        {1000, 200, 2000},
        {-3, 50, -1},
        {3, 50, 1},
        {-32768, 50, -16384},
        {99, 1, 0},
        {-99, 1, 0},
        {1, 199, 1},
        {21845, 150, 32767},
        {-21846, 150, -32768},
        {12345, 100, 12345},
        {12345, 0, 0},
        {-32768, 100, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gb_audio_scale_sample(c.sample, c.volume), c.expected) << c.sample << " at " << c.volume << " %";
    }
}

TEST(AudioMixer, MuteVolumeZeroAndUnityOverFrames) {
    const GBAudioFrame in[] = {{20000, -20000}, {-3, 3}, {0, 1}};
    struct Case {
        bool muted;
        int volume;
        std::vector<int> expected;  // left, right, ...
    };
    const Case cases[] = {
        {false, 100, {20000, -20000, -3, 3, 0, 1}},
        {false, 200, {32767, -32768, -6, 6, 0, 2}},
        {false, 50, {10000, -10000, -1, 1, 0, 0}},
        {false, 0, {0, 0, 0, 0, 0, 0}},
        {true, 100, {0, 0, 0, 0, 0, 0}},
        {true, 200, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Filled with 7 so that silence has to be written: a mixer that merely skipped muted
        // frames would leave the 7s behind.
        GBAudioFrame out[3] = {{7, 7}, {7, 7}, {7, 7}};
        gb_audio_mix_frames(in, out, 3, c.muted, c.volume);
        std::vector<int> got;
        for (const GBAudioFrame& f : out) got.insert(got.end(), {f.left, f.right});
        EXPECT_EQ(got, c.expected) << (c.muted ? "muted" : "not muted") << " at " << c.volume << " %";
    }
}

class AudioRing : public testing::Test {
  protected:
    void SetUp() override {
        g_audio_stats = GBAudioStats{};
        g_audio_stats.enabled = 1;
    }
    // The statistics outlive the fixture, so they are cleared again for whichever test runs next.
    void TearDown() override { g_audio_stats = GBAudioStats{}; }

    // Frames numbered from `first`: left = n, right = -n.
    void produce(uint32_t count, int first = 1) {
        // Nothing is published explicitly here, so up to 31 frames can stay pending and out of the
        // consumer's reach until the next full batch or gb_audio_ring_publish.
        for (uint32_t i = 0; i < count; ++i) {
            const int n = first + int(i);
            gb_audio_ring_produce(ring, int16_t(n), int16_t(-n));
        }
    }
    std::vector<GBAudioFrame> consume(uint32_t count, bool muted = false, int volume = 100) {
        // The 7s expose any frame the consumer leaves unwritten, since it must fill all of
        // `count`, with silence if need be.
        std::vector<GBAudioFrame> out(count, GBAudioFrame{7, 7});
        gb_audio_ring_consume(ring, out.data(), count, muted, volume);
        return out;
    }

    // Must stay declared before `ring`, which binds to *owner while the members are initialised in
    // order.
    std::unique_ptr<GBAudioRing> owner = std::make_unique<GBAudioRing>();
    GBAudioRing& ring = *owner;
};

TEST_F(AudioRing, PublishesInBatchesOf32Frames) {
    struct Case {
        uint32_t frames;
        uint32_t published, publications, pending;
    };
    // Only whole batches become visible: 100 frames make 3 publications of 32, 96 in all, and
    // leave 4 pending.
    const Case cases[] = {
        {1, 0, 0, 1}, {31, 0, 0, 31}, {32, 32, 1, 0}, {33, 32, 1, 1}, {64, 64, 2, 0}, {100, 96, 3, 4},
    };
    for (const Case& c : cases) {
        gb_audio_ring_clear(ring, false);
        // Clearing the ring resets its own counters but not this one, which would otherwise add up
        // over the cases.
        g_audio_stats.queued = 0;
        produce(c.frames);
        EXPECT_EQ(gb_audio_ring_buffered(ring), c.published) << c.frames << " frames";
        EXPECT_EQ(ring.write_publications, c.publications) << c.frames << " frames";
        EXPECT_EQ(ring.samples_written, c.published) << c.frames << " frames";
        EXPECT_EQ(ring.pending_write_frames, c.pending) << c.frames << " frames";
        EXPECT_EQ(g_audio_stats.queued, c.published) << c.frames << " frames";
    }
}

TEST_F(AudioRing, ProduceReportsEachPublication) {
    for (int i = 1; i < 32; ++i) EXPECT_FALSE(gb_audio_ring_produce(ring, 1, 1)) << i;
    EXPECT_TRUE(gb_audio_ring_produce(ring, 1, 1));
    EXPECT_EQ(gb_audio_ring_publish(ring), 0u) << "nothing pending";
    produce(5);
    EXPECT_EQ(gb_audio_ring_publish(ring), 5u) << "an explicit publication takes a partial batch";
    // One full batch of 32 and the partial batch of 5.
    EXPECT_EQ(gb_audio_ring_buffered(ring), 37u);
    EXPECT_EQ(ring.write_publications, 2u);
}

TEST_F(AudioRing, FullRingPublishesThePendingBatchAndDropsNewFrames) {
    produce(GB_AUDIO_RING_FRAMES - 1);  // the capacity: one slot stays free
    // 16383 frames are 511 batches of 32 and 31 over.
    EXPECT_EQ(gb_audio_ring_buffered(ring), GB_AUDIO_RING_FRAMES - 1 - 31) << "31 frames still pending";
    EXPECT_EQ(g_audio_stats.dropped, 0u);

    // The result tells whether frames were published, not whether this one was stored: it is
    // dropped, and the 31 pending frames go out.
    EXPECT_TRUE(gb_audio_ring_produce(ring, 9, 9)) << "the pending frames are published";
    EXPECT_EQ(gb_audio_ring_buffered(ring), GB_AUDIO_RING_FRAMES - 1);
    EXPECT_FALSE(gb_audio_ring_produce(ring, 9, 9)) << "nothing left to publish";
    EXPECT_EQ(g_audio_stats.dropped, 2u);
    EXPECT_EQ(g_audio_stats.dropped_total, 2u);
    EXPECT_EQ(g_audio_stats.queued_total, GB_AUDIO_RING_FRAMES - 1);

    // The dropped frames never reach the consumer; room comes back as it reads.
    std::vector<GBAudioFrame> out = consume(GB_AUDIO_RING_FRAMES - 1);
    EXPECT_EQ(out.front().left, 1);
    EXPECT_EQ(out.back().left, int16_t(GB_AUDIO_RING_FRAMES - 1));
    produce(32, 100);
    EXPECT_EQ(gb_audio_ring_buffered(ring), 32u);
    EXPECT_EQ(g_audio_stats.dropped, 2u);
}

TEST_F(AudioRing, DropsAreCountedOnlyWhileStatisticsAreEnabled) {
    g_audio_stats.enabled = 0;
    // Eleven frames find the ring full. The first of them still publishes the pending 31, so the
    // whole capacity is readable although no statistic moves.
    produce(GB_AUDIO_RING_FRAMES + 10);
    EXPECT_EQ(gb_audio_ring_buffered(ring), GB_AUDIO_RING_FRAMES - 1);
    EXPECT_EQ(g_audio_stats.dropped_total, 0u);
    EXPECT_EQ(g_audio_stats.queued_total, 0u);
    EXPECT_EQ(ring.samples_written, GB_AUDIO_RING_FRAMES - 1) << "the ring's own counters always count";
}

TEST_F(AudioRing, ShortRingPlaysWhatIsThereAndCountsTheRestAsUnderruns) {
    produce(100);
    gb_audio_ring_publish(ring);
    std::vector<GBAudioFrame> out = consume(1024);
    EXPECT_EQ(out[0].left, 1);
    EXPECT_EQ(out[99].left, 100);
    EXPECT_EQ(out[99].right, -100);
    // ASSERT stops at the first bad frame instead of reporting up to 924 of them.
    for (size_t i = 100; i < out.size(); ++i) ASSERT_TRUE(out[i].left == 0 && out[i].right == 0) << i;
    EXPECT_EQ(ring.underruns.load(), 924u);
    EXPECT_EQ(gb_audio_ring_buffered(ring), 0u);
}

TEST_F(AudioRing, ReadsAcrossTheEndOfTheRingInTwoRuns) {
    produce(GB_AUDIO_RING_FRAMES - 8);
    gb_audio_ring_publish(ring);
    // Moves the read index to 8 slots before the end, so the next 16 frames lie in slots 16376 to
    // 16383 and 0 to 7.
    consume(GB_AUDIO_RING_FRAMES - 8);  // read index 16376
    produce(16, 1000);
    gb_audio_ring_publish(ring);
    // Volume 200 shows that both runs pass through the mixer: frame 1000 must come out as 2000 on
    // one side of the wrap and 1008 as 2016 on the other.
    std::vector<GBAudioFrame> out = consume(16, false, 200);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i].left, 2 * (1000 + i)) << i;
    EXPECT_EQ(ring.read_pos.load(), 8u);
    EXPECT_EQ(ring.underruns.load(), 0u);
}

TEST_F(AudioRing, MutedOutputStillConsumesSoUnmutingResumesWhereItIs) {
    produce(64);
    std::vector<GBAudioFrame> muted = consume(32, true);
    for (const GBAudioFrame& f : muted) ASSERT_TRUE(f.left == 0 && f.right == 0);
    std::vector<GBAudioFrame> heard = consume(32);
    // Frames 1 to 32 were used up in silence, so sound resumes at 33, not at 1.
    EXPECT_EQ(heard[0].left, 33);
    EXPECT_EQ(ring.underruns.load(), 0u);
}

TEST_F(AudioRing, ClearEmptiesTheRingAndOptionallyItsCounters) {
    for (bool keep : {true, false}) {
        // Wipes the counters the first pass kept, so both passes start from zero.
        gb_audio_ring_clear(ring, false);
        produce(70);
        // Of the 70 frames 64 are published, so asking for 100 leaves 36 underruns; the 6 pending
        // frames are discarded by the clear.
        consume(100);
        gb_audio_ring_clear(ring, keep);
        EXPECT_EQ(gb_audio_ring_buffered(ring), 0u);
        EXPECT_EQ(ring.producer_write_pos, 0u);
        EXPECT_EQ(ring.pending_write_frames, 0u);
        EXPECT_EQ(ring.read_pos.load(), 0u);
        EXPECT_EQ(ring.frames[0].left, 0) << "the samples are zeroed";
        EXPECT_EQ(ring.samples_written, keep ? 64u : 0u);
        EXPECT_EQ(ring.write_publications, keep ? 2u : 0u);
        EXPECT_EQ(ring.underruns.load(), keep ? 36u : 0u);
    }
}

TEST_F(AudioRing, StatisticsTakeNewUnderrunsOnceAndTheFill) {
    produce(96);
    consume(40);
    // Set by hand, as the 40 frames read out of 96 cause no underrun.
    ring.underruns.store(10);
    gb_audio_ring_report_stats(ring, 44100);
    gb_audio_ring_report_stats(ring, 44100);
    EXPECT_EQ(g_audio_stats.underruns, 10u) << "reported once";
    EXPECT_EQ(g_audio_stats.underruns_total, 10u);
    EXPECT_EQ(g_audio_stats.buffer_fill, 56u);
    EXPECT_EQ(g_audio_stats.buffer_capacity, GB_AUDIO_RING_FRAMES);
    EXPECT_EQ(g_audio_stats.sample_rate, 44100u);

    // The rise since the last report is 2^32 + 5, more than a 32-bit count can hold.
    ring.underruns.store(10 + 0x1'0000'0005ull);
    gb_audio_ring_report_stats(ring, 44100);
    EXPECT_EQ(g_audio_stats.underruns_total, 10ull + 0xFFFFFFFFull) << "one report adds at most 0xFFFFFFFF";
    // The mark moves to the full value even though the report was capped, so the excess is not
    // added by a later report.
    EXPECT_EQ(ring.reported_underruns, 10 + 0x1'0000'0005ull);
}

}  // namespace
