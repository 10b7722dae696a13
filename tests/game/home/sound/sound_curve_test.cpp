// The curve step on the working copy of a pulse 1 slot that owns its
// channel, on both paths: the volume scale in full, the period by curve
// length and volume, and the bits of the curve byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sound_run.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SND_CUR_CHANNEL = 0xDCF2, SND_CUR_MASK = 0xDCF3, SND_PAN_MASK = 0xDCF4, SND_REG_OFFSET = 0xDCF5;

uint16_t working(SlotField f) { return uint16_t(0xFFE2 + f); }

// NR12 after one curve step with curve `curve` (1-15) of `length` frames,
// `frames` into the note, at `envelope`, with NR12 reading `nr12` before.
uint8_t nr12_after_step(SoundRun& run, int curve, uint8_t length, uint8_t frames, uint8_t envelope, uint8_t nr12) {
    run.pair.both([&](GuestMachine& m) {
        m.write8(SND_CUR_CHANNEL, PULSE1), m.write8(SND_CUR_MASK, 0x11), m.write8(SND_PAN_MASK, 0x11);
        m.write8(SND_REG_OFFSET, 0), m.write8(SND_CLAIMED, 0);
        m.write8(working(CHANNEL_BITS), PULSE1);
        m.write8(working(ENVELOPE), envelope);
        m.write8(working(CURVE_NUMBER), uint8_t(curve << 4));
        m.write8(working(CURVE_LENGTH), length);
        m.write8(working(NOTE_FRAMES), frames);
        m.write8(working(CURVE_TABLE), 0);
        m.write8(working(FREQ_LO), 0x83), m.write8(working(FREQ_HI), 0x87);
        m.write8(NR12, nr12);
    });
    const GuestCallPair r = run.pair.call(0x00, 0x2C35);
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated.returned);
    return run.byte(NR12);
}

// Curve 12 has level q at position q (09 18 28 ... E8 F5); over 128 frames
// position q is frame 8q, and a curve that long has no period, so every bit
// of the scaled volume shows: bit 3 is the steps' direction bit, or the one
// the volume write sets for the last step.
TEST(SoundCurveStep, TheVolumeScaleInFull) {
    SoundRun run;
    for (int level = 0; level < 16; ++level) {
        for (int volume = 0; volume < 16; ++volume) {
            const long scaled = std::lround(level * volume / 15.0);
            const uint8_t nr12 = nr12_after_step(run, 12, 0x80, uint8_t(8 * level), uint8_t(volume << 4), 0x00);
            EXPECT_EQ(nr12, (scaled << 4) | 0x08) << "level " << level << " volume " << volume;
        }
    }
}

struct CurveCase {
    const char* name;
    int curve;
    uint8_t length, frames, envelope;
    uint8_t nr12_before, nr12_after;
};

class SoundCurveStepCase : public testing::TestWithParam<CurveCase> {};

TEST_P(SoundCurveStepCase, WritesTheScaledVolumeWithItsPeriod) {
    const CurveCase& c = GetParam();
    SoundRun run;
    EXPECT_EQ(nr12_after_step(run, c.curve, c.length, c.frames, c.envelope, c.nr12_before), c.nr12_after);
}

// Curve 1 starts F1 D0, curve 2 F3, curve 3 89.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCurveStepCase,
    testing::Values(CurveCase{"ShortCurvePeriod1", 1, 8, 0, 0xF0, 0x00, 0xF1},
                    CurveCase{"Length128Period8IsNone", 1, 0x80, 0, 0xF0, 0x00, 0xF8},
                    CurveCase{"Length128HalvedIsNone", 2, 0x80, 0, 0xF0, 0x00, 0xF8},
                    CurveCase{"Length127Period7", 1, 0x7F, 0, 0xF0, 0x00, 0xF7},
                    CurveCase{"Length64Period4", 1, 0x40, 0, 0xF0, 0x00, 0xF4},
                    CurveCase{"Length32Period2", 1, 0x20, 0, 0xF0, 0x00, 0xF2},
                    CurveCase{"Volume8Period1", 1, 0x10, 0, 0x80, 0x00, 0x81},
                    CurveCase{"Volume7Period2", 1, 0x10, 0, 0x70, 0x00, 0x72},
                    CurveCase{"Volume5Period2", 1, 0x10, 0, 0x50, 0x00, 0x52},
                    CurveCase{"Volume4Period2", 1, 0x10, 0, 0x40, 0x00, 0x42},
                    CurveCase{"Volume2Period4", 1, 0x10, 0, 0x20, 0x00, 0x24},
                    CurveCase{"Volume1NoPeriod", 1, 0x10, 0, 0x10, 0x00, 0x18},
                    CurveCase{"EnvelopeLowBitsAreNoVolume", 1, 0x10, 0, 0x2F, 0x00, 0x24},
                    CurveCase{"NoVolumeWrittenAs08", 1, 0x10, 0, 0x00, 0x00, 0x08},
                    CurveCase{"HalvedNoVolumeWrittenAs08", 2, 0x10, 0, 0x00, 0x00, 0x08},
                    CurveCase{"TheDirectionBitGoesIn", 3, 0x10, 0, 0xF0, 0x00, 0x89},
                    CurveCase{"SameDirectionWritesNothing", 1, 0x10, 1, 0xF0, 0xE6, 0xE6},
                    CurveCase{"OtherDirectionWrites", 1, 0x10, 1, 0xF0, 0xEE, 0xD1}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

}  // namespace
