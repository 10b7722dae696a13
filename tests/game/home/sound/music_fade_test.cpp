// The music fade start on both paths: which inputs arm the fade, the four
// cells, A, B and the flags it leaves, and its cycles on the full set-up and
// the shortest exit.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t MUSIC_FADE = 0xC87C, MUSIC_FADE_TIMER = 0xC87D, MUSIC_FADE_STEPS = 0xC87E,
                   MUSIC_FADE_VOLUME = 0xC87F;
constexpr uint16_t FIELD_TRANSITION = 0xC877, STATE_EXIT = 0xC876, SGB_FLAG = 0xC7FD;
constexpr uint16_t NR50 = 0xFF24, NR52 = 0xFF26;
// What the cells hold before each call, so that kept cells show.
constexpr uint8_t BEFORE = 0x5A;
// Each byte differs from the others, so a register that is changed or swapped shows. B is the
// exception: the routine leaves the speed in it.
constexpr uint16_t BC_BEFORE = 0x11C2, DE_BEFORE = 0xD3E4, HL_BEFORE = 0xF5A6;

// The inputs of one start and what it must leave. `arms` and `music_fade` are separate because a
// set-up can run in full and still leave speed 0.
struct MusicFadeCase {
    const char* name;
    uint8_t speed, state_exit, field_transition, sgb, nr50;
    bool arms;            // the full set-up runs
    uint8_t music_fade;   // the speed it leaves (0 when it does not arm)
    uint64_t cycles = 0;  // 0: not checked
};

// Without the Super Game Boy flag the speed is halved and the remainder dropped: 4 gives 2, $7F
// gives $3F, and 1 gives 0 although the other cells are set up. Refused are speed 0 or bit 7 in
// the speed, the same two for STATE_EXIT, any nonzero FIELD_TRANSITION, and an NR50 that is 0 or
// has bit 3 or 7 set. The halving accounts for the 36 cycles between 348 and 312.
const MusicFadeCase CASES[] = {
    {"Speed4", 4, 1, 0, 0, 0x77, true, 2, 348},
    {"Speed4OnSuperGameBoy", 4, 1, 0, 1, 0x77, true, 4, 312},
    {"Speed1IsHalvedToNothing", 1, 1, 0, 0, 0x77, true, 0},
    {"Speed1OnSuperGameBoy", 1, 1, 0, 1, 0x77, true, 1},
    {"Speed7FHalved", 0x7F, 0x7F, 0, 0, 0x35, true, 0x3F},
    {"Speed0", 0, 1, 0, 1, 0x77, false, 0},
    {"Speed80", 0x80, 1, 0, 1, 0x77, false, 0},
    {"SpeedFF", 0xFF, 1, 0, 0, 0x77, false, 0},
    {"NoStateExit", 4, 0, 0, 1, 0x77, false, 0},
    {"StateExit80", 4, 0x80, 0, 1, 0x77, false, 0},
    {"StateExitFF", 4, 0xFF, 0, 0, 0x77, false, 0},
    {"FieldTransition", 4, 1, 1, 1, 0x77, false, 0, 72},
    {"FieldTransitionWithNothingElse", 0, 0, 0xFF, 0, 0x00, false, 0, 72},
    {"Nr50Zero", 4, 1, 0, 0, 0x00, false, 0},
    {"Nr50F7", 4, 1, 0, 1, 0xF7, false, 0},
    {"Nr507F", 4, 1, 0, 0, 0x7F, false, 0},
    {"Nr5008", 4, 1, 0, 1, 0x08, false, 0},
};

class MusicFadeStart : public testing::TestWithParam<MusicFadeCase> {};

// Runs one start on both paths, requires them to agree, then checks the cells and registers on the
// translated one.
TEST_P(MusicFadeStart, ArmsTheFadeOnlyWhenEveryTestPasses) {
    const MusicFadeCase& c = GetParam();
    GuestOptions options;
    options.audio = true;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x16A4,
        [&](GuestMachine& m) {
            // The sound hardware must be on before NR50 is written, or the write is ignored and
            // the case's volume never arrives.
            m.write8(NR52, 0x80);
            m.write8(NR50, c.nr50);
            m.fill(MUSIC_FADE, 4, BEFORE);
            m.write8(STATE_EXIT, c.state_exit), m.write8(FIELD_TRANSITION, c.field_transition);
            m.write8(SGB_FLAG, c.sgb);
            m.set_a(c.speed), m.set_bc(BC_BEFORE), m.set_de(DE_BEFORE), m.set_hl(HL_BEFORE);
            m.set_flags(!c.arms, true, true, true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    if (c.cycles != 0) {
        EXPECT_EQ(call.cycles, c.cycles);
    }
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MUSIC_FADE), c.music_fade);
    if (c.arms) {
        // The timer starts from the halved speed, not from the one passed in A: for Speed4 both
        // cells hold 2.
        EXPECT_EQ(m.read8(MUSIC_FADE_TIMER), c.music_fade);
        EXPECT_EQ(m.read8(MUSIC_FADE_STEPS), 8);
        EXPECT_EQ(m.read8(MUSIC_FADE_VOLUME), c.nr50);
        // A ends with the NR50 value just stored as the volume. An armed fade has a nonzero one,
        // which fits the clear zero flag.
        EXPECT_EQ(call.regs.a, c.nr50);
        EXPECT_FALSE(call.regs.zf);
    } else {
        // A refused start clears MUSIC_FADE alone. The three cells after it keep $5A, so code
        // reading them must look at MUSIC_FADE first.
        EXPECT_EQ(m.read(MUSIC_FADE_TIMER, 3), std::vector<uint8_t>(3, BEFORE)) << "kept";
        EXPECT_EQ(call.regs.a, 0);
        EXPECT_TRUE(call.regs.zf);
    }
    EXPECT_FALSE(call.regs.nf);
    EXPECT_FALSE(call.regs.hf);
    EXPECT_FALSE(call.regs.cf);
    // B carries the speed as it was passed, before any halving: 4 in Speed4, where the cell holds
    // 2. The refused starts leave it there too.
    EXPECT_EQ(call.regs.b, c.speed);
    EXPECT_EQ(call.regs.c, uint8_t(BC_BEFORE));
    EXPECT_EQ(call.regs.de(), DE_BEFORE);
    EXPECT_EQ(call.regs.hl(), HL_BEFORE);
    EXPECT_EQ(m.read8(NR50), c.nr50) << "NR50 is only read";
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicFadeStart, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<MusicFadeCase>& info) {
                             return std::string(info.param.name);
                         });

// Both calls run on the same pair of machines, so the second one meets the cells the first left.
// Speed 6 is halved to 3 each time; a start that halved the stored 3 again would leave 1.
TEST(MusicFadeStart, TwoStartsInARowLeaveWhatOneLeaves) {
    GuestOptions options;
    options.audio = true;
    GuestMachinePair pair(options);
    pair.both([](GuestMachine& m) {
        m.write8(NR52, 0x80), m.write8(NR50, 0x66);
        m.write8(STATE_EXIT, 1);
    });
    std::vector<uint8_t> after_first;
    for (int i = 0; i < 2; ++i) {
        // A is loaded before each call because the start returns NR50's value in it, here $66,
        // which the second call would take as its speed.
        pair.both([](GuestMachine& m) { m.set_a(6); });
        const GuestCallPair c = pair.call(0x00, 0x16A4);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned);
        if (i == 0) after_first = pair.translated.read(MUSIC_FADE, 4);
    }
    EXPECT_EQ(after_first, (std::vector<uint8_t>{3, 3, 8, 0x66}));
    EXPECT_EQ(pair.translated.read(MUSIC_FADE, 4), after_first);
}

}  // namespace
