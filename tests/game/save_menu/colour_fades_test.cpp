// Colour fades: the set-up's level, delay and fill; seven steps, one every
// delay + 1 calls, each rebuilding all 64 colours from the RAM palettes at
// the new level with bit 15 kept; the end colours of each direction and
// target.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "colour_memory.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SET_UP = 0x6342, STEP = 0x63C5, REBUILD_OUT = 0x6425, REBUILD_IN = 0x651C;
// FADE_STATE holds the fade's code while it runs and reads 0 once it has ended. Bit 7 of the code
// gives the direction (set for a fade in), and bit 7 of FADE_MODE gives the target (set for
// black).
constexpr uint16_t FADE_STATE = 0xC834, FADE_MODE = 0xC835, FADE_LEVEL = 0xC83A;
constexpr uint16_t FADE_STEP_DELAY = 0xC83B, FADE_STEP_TIMER = 0xC83C;
// Differs from both fills, 0x0000 and 0x7FFF, so palette memory that a routine left alone can be
// told from memory it filled.
constexpr uint16_t BEFORE = 0x2345;
constexpr uint8_t WHITE_MODE = 0x07, BLACK_MODE = 0x87;

// The rules the guest code is held to, per 5-bit channel. Black subtracts the level in both
// directions and stops at 0. White adds the level on a fade in and stops at 31, but on a fade out
// takes the larger of channel and level. For channels 2, 20, 31, black at level 5 gives 0, 15, 26;
// white out at 5 gives 5, 20, 31; white in at 27 gives 29, 31, 31.
uint16_t faded(uint16_t colour, bool fade_in, bool black, int level) {
    auto f = [&](int v) {
        if (black) return std::max(v - level, 0);
        return fade_in ? std::min(v + level, 31) : std::max(v, level);
    };
    return uint16_t((colour & 0x8000) | f(colour & 31) | f((colour >> 5) & 31) << 5 | f((colour >> 10) & 31) << 10);
}

std::vector<uint16_t> faded(const std::vector<uint16_t>& colours, bool fade_in, bool black, int level) {
    std::vector<uint16_t> out;
    for (uint16_t c : colours) out.push_back(faded(c, fade_in, black, level));
    return out;
}

// The LCD goes off first because the palette memory fills below need access to that memory. Level,
// delay and timer are not written here: SET_UP derives them, and a test that calls a rebuild
// directly must write FADE_LEVEL itself after this.
void prepare(GuestMachine& m, uint8_t code, uint8_t mode) {
    m.write8(LCDC, 0x00);
    m.write8(CGB_FLAG, 1);
    fill_colour_memory(m, BCPS, BEFORE);
    fill_colour_memory(m, OCPS, BEFORE);
    put_ram_colours(m, BG_PALETTES, sample_colours(3));
    put_ram_colours(m, OBJ_PALETTES, sample_colours(4));
    m.write8(FADE_STATE, code);
    m.write8(FADE_MODE, mode);
}

struct SetUpCase {
    const char* name;
    uint8_t code, mode;
    // Expected after the set-up; the delay is also the timer's first value.
    uint8_t level, delay;
    bool fill;  // a fade in: colour memory filled
};

// The delay comes from bits 2 to 6 of the code. A fade out uses them as they are: 0x04 gives 1,
// 0x7C and 0x7F both give 31, so the low two bits do not count. A fade in uses them inverted: 0xFC
// gives 0, 0xF0 gives 3 (0x0F shifted right by 2), 0x80 gives 31. InF0 has mode 0x00 and still
// fills white, since bit 7 alone selects the target.
const SetUpCase SET_UP_CASES[] = {
    {"Out04", 0x04, WHITE_MODE, 0x00, 1, false},     {"Out04Black", 0x04, BLACK_MODE, 0x00, 1, false},
    {"Code0", 0x00, WHITE_MODE, 0x00, 0, false},     {"Out03", 0x03, WHITE_MODE, 0x00, 0, false},
    {"Out7F", 0x7F, BLACK_MODE, 0x00, 31, false},    {"Out7C", 0x7C, WHITE_MODE, 0x00, 31, false},
    {"InFC", 0xFC, WHITE_MODE, 0x20, 0, true},       {"InFCBlack", 0xFC, BLACK_MODE, 0x20, 0, true},
    {"InFF", 0xFF, WHITE_MODE, 0x20, 0, true},       {"In80", 0x80, WHITE_MODE, 0x20, 31, true},
    {"In83Black", 0x83, BLACK_MODE, 0x20, 31, true}, {"InF0", 0xF0, 0x00, 0x20, 3, true},
};

class FadeSetUp : public testing::TestWithParam<SetUpCase> {};

TEST_P(FadeSetUp, SetsLevelDelayTimerAndTheFillOfAFadeIn) {
    const SetUpCase& s = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, SET_UP, [&](GuestMachine& m) {
        prepare(m, s.code, s.mode);
        // 0x55 is no expected level or delay in the table, so a field the set-up failed to write
        // would show.
        m.write8(FADE_LEVEL, 0x55), m.write8(FADE_STEP_DELAY, 0x55), m.write8(FADE_STEP_TIMER, 0x55);
        // Interrupts start disabled, so finding them enabled afterwards can only come from the
        // routine.
        m.ctx().ime = 0;
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FADE_LEVEL), s.level);
    EXPECT_EQ(m.read8(FADE_STEP_DELAY), s.delay);
    EXPECT_EQ(m.read8(FADE_STEP_TIMER), s.delay);
    EXPECT_EQ(m.read8(FADE_STATE), s.code);
    // A fade out must leave the old palette memory in place until its first step; a fade in
    // replaces it at once with the colour it starts from.
    const uint16_t fill = !s.fill ? BEFORE : (s.mode & 0x80) ? 0x0000 : 0x7FFF;
    EXPECT_EQ(colour_memory(m, BCPS), std::vector<uint16_t>(COLOURS, fill));
    EXPECT_EQ(colour_memory(m, OCPS), std::vector<uint16_t>(COLOURS, fill));
    EXPECT_EQ(m.ctx().ime != 0, s.fill) << "a fade in enables interrupts after each write";
}

INSTANTIATE_TEST_SUITE_P(Codes, FadeSetUp, testing::ValuesIn(SET_UP_CASES),
                         [](const testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

struct FadeCase {
    const char* name;
    uint8_t code, mode;
    int delay;
    // The level after each of the seven steps, in order.
    std::vector<int> levels;
};

// The level moves by 5 and is clamped at the end of its range. A fade out starts at 0 and its
// seventh step would reach 35, so it stops at 31; a fade in starts at 0x20 (32) and its seventh
// would pass from 2 to -3, so it stops at 0.
const std::vector<int> OUT_LEVELS = {5, 10, 15, 20, 25, 30, 31};
const std::vector<int> IN_LEVELS = {27, 22, 17, 12, 7, 2, 0};

const FadeCase FADE_CASES[] = {
    {"OutToWhite04", 0x04, WHITE_MODE, 1, OUT_LEVELS}, {"OutToBlack04", 0x04, BLACK_MODE, 1, OUT_LEVELS},
    {"OutToWhite01", 0x01, WHITE_MODE, 0, OUT_LEVELS}, {"InFromWhiteFC", 0xFC, WHITE_MODE, 0, IN_LEVELS},
    {"InFromBlackFC", 0xFC, BLACK_MODE, 0, IN_LEVELS}, {"InFromWhite80", 0x80, WHITE_MODE, 31, IN_LEVELS},
    {"OutToBlack10", 0x10, BLACK_MODE, 4, OUT_LEVELS},
};

class FadeSteps : public testing::TestWithParam<FadeCase> {};

// One step call per frame, as the VBlank handler makes them.
TEST_P(FadeSteps, SevenStepsOneEveryDelayPlusOneFrames) {
    const FadeCase& f = GetParam();
    const bool fade_in = f.code & 0x80, black = f.mode & 0x80;
    // The pair keeps both machines alive between calls, so the timer, level and state that one
    // step leaves behind are what the next step finds.
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare(m, f.code, f.mode); });
    ASSERT_EQ(pair.call(0x0F, SET_UP).difference, "");
    GuestMachine& m = pair.translated;
    if (fade_in) {
        const uint16_t fill = black ? 0x0000 : 0x7FFF;
        ASSERT_EQ(colour_memory(m, BCPS), std::vector<uint16_t>(COLOURS, fill)) << "64 slots of the fill at set-up";
        ASSERT_EQ(colour_memory(m, OCPS), std::vector<uint16_t>(COLOURS, fill));
    }
    // With a delay of 4 the period is 5, and the steps fall on calls 5, 10 and so on up to 35. The
    // first step also waits a full period after the set-up.
    const int period = f.delay + 1;
    int steps = 0;
    for (int frame = 1; frame <= 7 * period; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const GuestCallPair c = pair.call(0x0F, STEP);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned);
        if (frame % period == 0) {
            EXPECT_EQ(m.read8(FADE_LEVEL), f.levels[steps]);
            EXPECT_EQ(colour_memory(m, BCPS), faded(sample_colours(3), fade_in, black, f.levels[steps]));
            EXPECT_EQ(colour_memory(m, OCPS), faded(sample_colours(4), fade_in, black, f.levels[steps]));
            ++steps;
        } else {
            // Between steps the level keeps its last value. Before the first step there is no
            // earlier entry in `levels`, so the set-up's own starting level is expected instead.
            EXPECT_EQ(m.read8(FADE_LEVEL), steps ? f.levels[steps - 1] : (fade_in ? 0x20 : 0));
            // The timer counts down from the delay, and the call that finds it at 0 makes the step
            // and reloads it. For a period of 5, calls 1 to 4 leave 3, 2, 1, 0, and call 6 leaves
            // 3 again.
            EXPECT_EQ(m.read8(FADE_STEP_TIMER), period - 1 - frame % period);
        }
        // The state must clear on exactly the last step's call, neither earlier nor later.
        EXPECT_EQ(m.read8(FADE_STATE) == 0, frame == 7 * period);
    }
    EXPECT_EQ(steps, 7);
    // The end colours: the target, or the stored colours exactly; bit 15 kept.
    std::vector<uint16_t> bg_end, obj_end;
    // Worked out without faded(), as a second check on the last level: a fade in must end on the
    // stored colour bit for bit, a fade out on the pure target plus the stored bit 15.
    for (uint16_t c : sample_colours(3)) bg_end.push_back(fade_in ? c : uint16_t((c & 0x8000) | (black ? 0 : 0x7FFF)));
    for (uint16_t c : sample_colours(4)) obj_end.push_back(fade_in ? c : uint16_t((c & 0x8000) | (black ? 0 : 0x7FFF)));
    EXPECT_EQ(colour_memory(m, BCPS), bg_end);
    EXPECT_EQ(colour_memory(m, OCPS), obj_end);
    // Each rebuild starts from these colours, so they must survive the fade; writing faded values
    // back would make the steps compound.
    EXPECT_EQ(ram_colours(m, BG_PALETTES), sample_colours(3)) << "RAM colours kept";
    EXPECT_EQ(ram_colours(m, OBJ_PALETTES), sample_colours(4));
}

INSTANTIATE_TEST_SUITE_P(Codes, FadeSteps, testing::ValuesIn(FADE_CASES),
                         [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST(FadeSteps, TotalFramesOfTheCodes) {
    // Seven steps times delay + 1: 0x04 has delay 1, so 14; 0xFC has delay 0, so 7; 0x80 has delay
    // 31, so 224.
    for (const auto& entry :
         {std::pair{uint8_t(0x04), 14}, std::pair{uint8_t(0xFC), 7}, std::pair{uint8_t(0x80), 224}}) {
        const uint8_t code = entry.first;
        const int frames = entry.second;
        SCOPED_TRACE("code " + std::to_string(code));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) { prepare(m, code, WHITE_MODE); });
        ASSERT_EQ(pair.call(0x0F, SET_UP).difference, "");
        int frame = 0;
        // The limit of 1000 ends the loop if the state never clears; the count then fails the
        // comparison below.
        while (pair.translated.read8(FADE_STATE) != 0 && frame < 1000) {
            const GuestCallPair c = pair.call(0x0F, STEP);
            ASSERT_EQ(c.difference, "");
            ASSERT_TRUE(c.translated.returned);
            ++frame;
        }
        EXPECT_EQ(frame, frames);
    }
}

struct ColourCase {
    const char* name;
    uint16_t rebuild;
    uint8_t mode;
    uint8_t level;
    uint16_t colour, expected;
};

// Red is in the low bits, then green, then blue, with bit 15 left clear. Nothing is masked, so
// each argument must be 0 to 31 or it spills into the next channel.
constexpr uint16_t rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// Results written out by hand, independent of faded(). At level 27 a white fade in turns 2, 20, 31
// into 29, 47, 58, and the last two stop at 31.
const ColourCase COLOUR_CASES[] = {
    {"OutWhiteLevel5", REBUILD_OUT, WHITE_MODE, 5, rgb(2, 20, 31), rgb(5, 20, 31)},
    {"InWhiteLevel27", REBUILD_IN, WHITE_MODE, 27, rgb(2, 20, 31), rgb(29, 31, 31)},
    {"OutBlackLevel5", REBUILD_OUT, BLACK_MODE, 5, rgb(2, 20, 31), rgb(0, 15, 26)},
    {"InBlackLevel5", REBUILD_IN, BLACK_MODE, 5, rgb(2, 20, 31), rgb(0, 15, 26)},
    {"Bit15Kept", REBUILD_OUT, WHITE_MODE, 31, uint16_t(0x8000 | rgb(1, 2, 3)), 0xFFFF},
    {"Level0Unchanged", REBUILD_IN, WHITE_MODE, 0, uint16_t(0x8000 | rgb(7, 0, 31)), uint16_t(0x8000 | rgb(7, 0, 31))},
};

class FadedColour : public testing::TestWithParam<ColourCase> {};

TEST_P(FadedColour, InEverySlot) {
    const ColourCase& cc = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, cc.rebuild, [&](GuestMachine& m) {
        prepare(m, cc.rebuild == REBUILD_IN ? 0xFC : 0x04, cc.mode);
        put_ram_colours(m, BG_PALETTES, std::vector<uint16_t>(COLOURS, cc.colour));
        put_ram_colours(m, OBJ_PALETTES, std::vector<uint16_t>(COLOURS, cc.colour));
        // No set-up runs here, so the level must be given; it is written after prepare(), as are
        // the RAM colours that replace the samples.
        m.write8(FADE_LEVEL, cc.level);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(colour_memory(r.translated, BCPS), std::vector<uint16_t>(COLOURS, cc.expected));
    EXPECT_EQ(colour_memory(r.translated, OCPS), std::vector<uint16_t>(COLOURS, cc.expected));
}

INSTANTIATE_TEST_SUITE_P(Examples, FadedColour, testing::ValuesIn(COLOUR_CASES),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// Every channel value at the levels that the steps reach, against the rules.
TEST(FadedColour, EveryChannelAtEveryLevel) {
    for (uint16_t rebuild : {REBUILD_OUT, REBUILD_IN}) {
        for (uint8_t mode : {WHITE_MODE, BLACK_MODE}) {
            const bool fade_in = rebuild == REBUILD_IN, black = mode & 0x80;
            for (int level : fade_in ? IN_LEVELS : OUT_LEVELS) {
                SCOPED_TRACE(std::to_string(rebuild) + " " + std::to_string(mode) + " " + std::to_string(level));
                GuestCallOnBothPaths r = call_on_both_paths(0x0F, rebuild, [&](GuestMachine& m) {
                    // The code stays 0x04, a fade out, even when the fade in's rebuild is called:
                    // the address called decides the direction here, while the target is still
                    // read from the mode.
                    prepare(m, 0x04, mode);
                    m.write8(FADE_LEVEL, uint8_t(level));
                });
                ASSERT_EQ(r.difference, "");
                ASSERT_TRUE(r.translated_call.returned);
                EXPECT_EQ(colour_memory(r.translated, BCPS), faded(sample_colours(3), fade_in, black, level));
                EXPECT_EQ(colour_memory(r.translated, OCPS), faded(sample_colours(4), fade_in, black, level));
            }
        }
    }
}

// A palette changed in RAM during a fade shows, faded, from the next step.
TEST(FadeSteps, ReadTheRamPalettesAfreshAtEveryStep) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare(m, 0xFC, WHITE_MODE); });
    ASSERT_EQ(pair.call(0x0F, SET_UP).difference, "");
    ASSERT_EQ(pair.call(0x0F, STEP).difference, "");
    // Only the BG palettes change between the two steps, so the OBJ half shows that unchanged
    // colours go on fading as before. Code 0xFC has delay 0, so both calls are steps and the
    // second is at level 22.
    pair.both([](GuestMachine& m) { put_ram_colours(m, BG_PALETTES, sample_colours(9)); });
    ASSERT_EQ(pair.call(0x0F, STEP).difference, "");
    EXPECT_EQ(colour_memory(pair.translated, BCPS), faded(sample_colours(9), true, false, 22));
    EXPECT_EQ(colour_memory(pair.translated, OCPS), faded(sample_colours(4), true, false, 22));
}

}  // namespace
