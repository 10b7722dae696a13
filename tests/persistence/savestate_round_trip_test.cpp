// A savestate taken in the middle of a frame and loaded into a fresh machine
// reproduces the following frames' pictures and samples bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "persistence_fixture.h"
#include "runtime/savestate.h"
#include "runtime/timing.h"
#include "tests/support/case_names.h"

namespace {

using namespace persistence_testing;

// Two machines run side by side: one is saved partway through a frame and keeps running, the other
// is started separately, advanced by one frame and then overwritten by the load. The audio
// callback files samples by context pointer in one shared map, so the two streams can be compared
// after each frame. The map is emptied after each test, because a later context may be given an
// address that was used before.
struct Recording {
    std::vector<int16_t> samples;  // left, right, left, right, ...
};
std::map<const GBContext*, Recording> g_recordings;

void record_sample(GBContext* ctx, int16_t left, int16_t right) {
    Recording& r = g_recordings[ctx];
    r.samples.push_back(left);
    r.samples.push_back(right);
}

struct RoundTripCase {
    const char* rom;
    uint32_t model;
    int frames_before;
    // Must be shorter than a frame, since the test asserts that frame_done is still clear after
    // running this many cycles.
    uint32_t cut;  // cycles into the next frame
    bool plays;    // the ROM makes sound in the compared frames
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTripCase.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.rom << (c.model ? " cgb" : " dmg") << " after " << c.frames_before << " frames + " << c.cut;
}

testing_support::ContextPtr start_machine(const Bytes& rom, uint32_t model) {
    GBConfig config = testing_support::make_config(model, 0, true);
    // Set for a colour model running a ROM whose header byte 0x143 has bit 7 clear. Reading that
    // byte needs a ROM of at least 0x144 bytes, which the size check in the test ensures before
    // the first call.
    config.cgb_compatibility_mode = model == GB_MODEL_CGB && !(rom[0x143] & 0x80);
    testing_support::ContextPtr ctx(gb_context_create(&config));
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = record_sample;
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    return ctx;
}

void run_frame(GBContext* ctx) {
    gb_run_cycles(ctx, 0);
    gb_reset_frame(ctx);
}

class SavestateRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
  protected:
    void TearDown() override { g_recordings.clear(); }
};

TEST_P(SavestateRoundTrip, ReproducesTheFollowingFrames) {
    const RoundTripCase& c = GetParam();
    Bytes rom = read_test_rom(c.rom);
    ASSERT_GE(rom.size(), 0x8000u) << "cannot read " << c.rom;
    TempDir dir;
    const std::string state = dir.file("cut.state");

    auto original = start_machine(rom, c.model);
    for (int i = 0; i < c.frames_before; ++i) run_frame(original.get());
    gb_run_cycles(original.get(), c.cut);
    ASSERT_FALSE(original->frame_done) << "the cut must fall inside a frame";
    ASSERT_TRUE(gb_context_save_state_file(original.get(), state.c_str()));

    auto restored = start_machine(rom, c.model);
    run_frame(restored.get());  // a different machine until the load replaces it
    ASSERT_TRUE(gb_context_load_state_file(restored.get(), state.c_str()));
    // Drops what the original played before the cut and what the restored machine played in its
    // extra frame; otherwise the two vectors would already differ in frame 1.
    g_recordings.clear();

    for (int frame = 1; frame <= 40; ++frame) {
        run_frame(original.get());
        run_frame(restored.get());
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(0, std::memcmp(gb_get_framebuffer(original.get()), gb_get_framebuffer(restored.get()),
                                 sizeof(uint32_t) * 160 * 144));
        // The vectors keep growing, so each pass compares everything since the cut.
        ASSERT_EQ(g_recordings[original.get()].samples, g_recordings[restored.get()].samples);
    }
    const std::vector<int16_t>& samples = g_recordings[original.get()].samples;
    // 40 frames of 735 pairs are 58,800 values. The bound of 56,000 leaves room for the first
    // frame, of which only the rest after the cut is recorded. It also keeps two empty recordings
    // from passing as equal.
    EXPECT_GT(samples.size(), 40u * 1400) << "about 735 stereo samples a frame";
    if (c.plays) {
        EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; }));
    }

    // Both machines are the same machine: their next savestates agree byte for byte.
    ASSERT_TRUE(gb_context_save_state_file(original.get(), dir.file("a.state").c_str()));
    ASSERT_TRUE(gb_context_save_state_file(restored.get(), dir.file("b.state").c_str()));
    EXPECT_EQ(read_file(dir.file("a.state")), read_file(dir.file("b.state")));
}

INSTANTIATE_TEST_SUITE_P(
    TestRoms, SavestateRoundTrip,
    ::testing::Values(RoundTripCase{"blargg/dmg_sound/dmg_sound.gb", GB_MODEL_DMG, 90, 23456, true},
                      RoundTripCase{"blargg/dmg_sound/dmg_sound.gb", GB_MODEL_DMG, 200, 61111, true},
                      RoundTripCase{"blargg/cgb_sound/cgb_sound.gb", GB_MODEL_CGB, 120, 777, true},
                      RoundTripCase{"cgb-acid2/cgb-acid2.gbc", GB_MODEL_CGB, 10, 40000, false}),
    quillfire_test::PrintedCaseName());

}  // namespace
