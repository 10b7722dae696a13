// The screen shake over frames: before each, the scroll registers are
// written from their shadows as the VBlank handler does, then the shake adds
// the offset of the decremented count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

struct ShakeCase {
    const char* name;
    uint8_t vertical, horizontal;  // the counts set before the first frame
    uint8_t scy, scx;              // the shadows
    std::vector<uint8_t> scy_frames, scx_frames;
};

class ScreenShake : public testing::TestWithParam<ShakeCase> {};

// The register on each of `frames` frames for a count set to `count`: the
// offset of n = count - 1 down to 0, by n mod 8, then the shadow.
std::vector<uint8_t> shaken(uint8_t shadow, int count, int frames) {
    static const int OFFSET[8] = {3, 1, -1, -3, -4, -2, 0, 2};
    std::vector<uint8_t> v;
    for (int f = 0; f < frames; ++f) v.push_back(uint8_t(shadow + (f < count ? OFFSET[(count - 1 - f) % 8] : 0)));
    return v;
}

TEST_P(ScreenShake, DisplacesThePictureForTheCountedFrames) {
    const ShakeCase& s = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(SCREEN_SHAKE_CELLS, s.vertical), m.write8(SCREEN_SHAKE_CELLS + 1, s.horizontal);
        m.write8(SCREEN_SHAKE_CELLS + 2, 0x66), m.write8(SCREEN_SHAKE_CELLS + 3, 0x66);
        m.set_de(0x1357), m.set_hl(0x2468);
    });
    for (size_t frame = 0; frame < s.scy_frames.size(); ++frame) {
        pair.both([&](GuestMachine& m) { m.write8(SCY, s.scy), m.write8(SCX, s.scx); });
        const GuestCallPair r = pair.call(0x00, SCREEN_SHAKE);
        ASSERT_EQ(r.difference, "") << "frame " << frame;
        ASSERT_TRUE(r.translated.returned);
        EXPECT_EQ(r.translated.regs.de(), 0x1357);
        EXPECT_EQ(r.translated.regs.hl(), 0x2468);
        EXPECT_EQ(pair.translated.read8(SCY), s.scy_frames[frame]) << "frame " << frame;
        EXPECT_EQ(pair.translated.read8(SCX), s.scx_frames[frame]) << "frame " << frame;
    }
    EXPECT_EQ(pair.translated.read(SCREEN_SHAKE_CELLS, 4), (std::vector<uint8_t>{0, 0, 0x66, 0x66}));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenShake,
                         testing::Values(ShakeCase{"VerticalNine",
                                                   9,
                                                   0,
                                                   100,
                                                   50,
                                                   {103, 102, 100, 98, 96, 97, 99, 101, 103, 100, 100},
                                                   std::vector<uint8_t>(11, 50)},
                                         ShakeCase{"HorizontalEight",
                                                   0,
                                                   8,
                                                   10,
                                                   200,
                                                   std::vector<uint8_t>(9, 10),
                                                   {202, 200, 198, 196, 197, 199, 201, 203, 200}},
                                         ShakeCase{
                                             "BothWrapping", 4, 3, 1, 255, {254, 0, 2, 4, 1}, {254, 0, 2, 255, 255}},
                                         // n from 127 down: every bit of n below bit 7 is set somewhere.
                                         ShakeCase{"Vertical128", 128, 0, 60, 9, shaken(60, 128, 129),
                                                   std::vector<uint8_t>(129, 9)},
                                         ShakeCase{"Horizontal255", 0, 255, 7, 120, std::vector<uint8_t>(256, 7),
                                                   shaken(120, 255, 256)}),
                         [](const testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

}  // namespace
