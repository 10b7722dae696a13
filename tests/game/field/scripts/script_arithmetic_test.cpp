// The memory arithmetic, random branch, direct message and restart commands
// on both paths: $10, $29 and $2A wrapping, $1A's ranges, $12 with a message
// word after it and $13 leaving the field to be set up again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t WORK = 0xC100, MARK = 0xC104, SCRIPT_MSG = 0xD07E;

struct Sum {
    const char* name;
    std::vector<uint16_t> words;
    uint16_t before, after;
};

TEST(ScriptArithmetic, AddsAndWraps) {
    for (const Sum& c : {
             Sum{"increment FF", {cmd(0x10), WORK}, 0x12FF, 0x1200},
             Sum{"increment 41", {cmd(0x10), WORK}, 0x0041, 0x0042},
             Sum{"byte + low byte", {cmd(0x29), WORK, 0x0310}, 0x05F8, 0x0508},
             Sum{"word + FFFF", {cmd(0x2A), WORK, 0xFFFF}, 0x0000, 0xFFFF},
             Sum{"word + 2 carries", {cmd(0x2A), WORK, 0x0002}, 0x00FF, 0x0101},
             Sum{"word + FFFE", {cmd(0x2A), WORK, 0xFFFE}, 0x1234, 0x1232},
         }) {
        std::vector<uint16_t> words = c.words;
        words.insert(words.end(), {cmd(0x0A), MARK, 0x55, END});
        ScriptFrames s(words, [&](GuestMachine& m) { write16(m, WORK, c.before); });
        EXPECT_EQ(read16(s.t(), WORK), c.after) << c.name;
        EXPECT_EQ(s.t().read8(MARK), 0x55) << c.name;  // continued
        EXPECT_EQ(s.flags(), 0) << c.name;
    }
}

TEST(ScriptArithmetic, AddsToHighRam) {
    ScriptFrames s({cmd(0x2A), PLAYER_X, 0x0010, END});
    EXPECT_EQ(read16(s.t(), PLAYER_X), 0x210);
}

// jump_if_random R:V: jumps when a draw of 0..R equals V.
std::vector<uint16_t> random_branch(uint16_t range_value) {
    // 0: $FF1A, 1: R:V, 2: target, 3-6: the word after (no jump), 7-10: jumped
    return {cmd(0x1A), range_value, uint16_t(0x7E00 + 2 * 7), cmd(0x0A), MARK, 0x11, END,
            cmd(0x0A), MARK, 0x22, END};
}

TEST(RandomBranch, RangeZeroAlwaysJumpsValueAboveRangeNever) {
    for (uint32_t seed = 0; seed < 6; ++seed) {
        for (const auto& [range_value, mark] : {std::pair<uint16_t, uint8_t>{0x0000, 0x22}, {0x0203, 0x11}}) {
            ScriptFrames s(random_branch(range_value), [&](GuestMachine& m) {
                for (int i = 0; i < 4; ++i) m.write8(uint16_t(RNG_STATE + i), uint8_t(seed * 37 + i * 11));
            });
            EXPECT_EQ(s.t().read8(MARK), mark) << seed << " " << range_value;
        }
    }
}

struct Draw {
    const char* name;
    uint16_t range_value;
};

TEST(RandomBranch, JumpsExactlyWhenTheDrawEqualsTheValue) {
    for (const Draw& c : {Draw{"R 2 V 1", 0x0201}, Draw{"R FF V 7", 0xFF07}, Draw{"R 5 V 0", 0x0500}}) {
        int jumped = 0;
        for (uint32_t seed = 0; seed < 24; ++seed) {
            ScriptFrames s(random_branch(c.range_value), [&](GuestMachine& m) {
                for (int i = 0; i < 4; ++i) m.write8(uint16_t(RNG_STATE + i), uint8_t(seed * 53 + i * 29 + 3));
            });
            // the generator's output after the draw, as the draw reads it
            const uint16_t word = read16(s.t(), RNG_STATE + 2);
            const uint8_t range = uint8_t(c.range_value >> 8), value = uint8_t(c.range_value);
            const uint8_t x = range == 0xFF ? uint8_t(word) : uint8_t(word % (range + 1));
            const bool jump = x == value;
            EXPECT_EQ(s.t().read8(MARK), jump ? 0x22 : 0x11) << c.name << " seed " << seed;
            jumped += jump;
        }
        if (c.range_value < 0x0800) {  // both outcomes seen in the small ranges
            EXPECT_GT(jumped, 0) << c.name;
            EXPECT_LT(jumped, 24) << c.name;
        }
    }
}

// $12 opens its message at once and goes on: the message word after it is
// left pending in the same call.
TEST(DirectMessage, OpensAtOnceAndAMessageWordAfterIsPending) {
    ScriptFrames s({cmd(0x12), 0x2101, 0x210B, END}, [](GuestMachine& m) { m.write8(LCDC, 0x00); });
    EXPECT_NE(s.t().read8(TEXT_STATE), 0);
    EXPECT_EQ(s.flags(), RUNNING | 0x02);
    EXPECT_EQ(read16(s.t(), SCRIPT_MSG), 0x210B);
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 2);
}

// $13: state_exit + 1, the fade out of code 4 started, the script paused;
// the runner runs no word while the fade runs.
TEST(RestartState, AsksForTheSetUpAndRunsNoFurtherWord) {
    ScriptFrames s({cmd(0x13), cmd(0x0A), MARK, 0x55, END}, [](GuestMachine& m) { m.write8(STATE_EXIT, 0); });
    EXPECT_EQ(s.t().read8(STATE_EXIT), 1);
    EXPECT_EQ(s.t().read8(FADE_STATE), 4);  // the fade out of code 4
    EXPECT_EQ(s.flags(), RUNNING);
    EXPECT_EQ(read16(s.t(), SCRIPT_PC), 0);
    for (uint16_t f = 0; f < 4; ++f) s.frame(f);
    EXPECT_EQ(s.t().read8(MARK), 0);
}

}  // namespace
