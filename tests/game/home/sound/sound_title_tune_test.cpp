// The title tune through the sound unit: three seconds of samples from frame
// runs, alike on both paths, audible, and with their hash kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "sound_frames.h"

namespace {

using namespace quillfire_test;

// Plays a song on both paths and compares the samples. The sample callback receives only the
// context and the two values, so record_sample finds its buffer in a static map keyed by context.
// The test clears both buffers before the song request and empties the map once the samples are
// copied out.
std::map<const GBContext*, std::vector<int16_t>>& recorded() {
    static std::map<const GBContext*, std::vector<int16_t>> samples;
    return samples;
}

void record_sample(GBContext* ctx, int16_t left, int16_t right) {
    std::vector<int16_t>& samples = recorded()[ctx];
    samples.push_back(left);
    samples.push_back(right);
}

// Takes the low byte of each sample first, so the hash does not depend on the host's byte order.
uint64_t fnv1a(const std::vector<int16_t>& samples) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const int16_t s : samples) {
        for (const uint8_t byte : {uint8_t(uint16_t(s)), uint8_t(uint16_t(s) >> 8)}) {
            hash ^= byte;
            hash *= 0x100000001B3ull;
        }
    }
    return hash;
}

constexpr uint8_t TITLE = 0x8E;
constexpr int FRAMES = 180;
constexpr uint64_t TITLE_HASH = 0x49E0F5E863ADBC49;

TEST(TitleTune, SamplesAgreeOnBothPathsAndKeepTheirHash) {
    SoundFrames run;
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = record_sample;
    run.pair.both([&](GuestMachine& m) {
        gb_set_platform_callbacks(&m.ctx(), &callbacks);
        recorded()[&m.ctx()].clear();
    });
    run.request_song(TITLE);
    run.frames(FRAMES);
    const std::vector<int16_t> interpreted = recorded()[&run.pair.interpreted.ctx()];
    const std::vector<int16_t> translated = recorded()[&run.pair.translated.ctx()];
    recorded().clear();
    // Two seconds of stereo at 44100 Hz make 176400 values, a floor well under the three seconds
    // played.
    ASSERT_GT(translated.size(), 2u * 44100 * 2);
    EXPECT_TRUE(interpreted == translated);
    size_t loud = 0;
    // Two silent runs would also agree, so over a quarter of the values must lie beyond 1000
    // either way.
    for (const int16_t s : translated) loud += (s > 1000 || s < -1000);
    EXPECT_GT(loud, translated.size() / 4) << "the tune is heard";
    EXPECT_EQ(fnv1a(translated), TITLE_HASH) << std::hex << "0x" << fnv1a(translated);
}

}  // namespace
