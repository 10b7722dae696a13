// The figure step on both paths: the placement of the anchor by type, mode
// and target picture; the sound of a figure; whole runs from step 0 to the
// end with the calls that draw and those that do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "figure_support.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Drives the figure code of one bank through call_on_both_paths, which calls once from a prepared
// state, and through GuestMachinePair, whose two machines keep their memory between calls. Each
// test writes the input cells, makes the call and requires an empty difference before it reads
// results from the translated machine. The placement and sound tests enter those two routines
// directly. The step tests go through start_figure and then repeat the step entry, since a
// figure's progress lives in guest memory: step 0 starts it and step 2 means it has finished.
constexpr uint16_t FIGURE_STEP_ENTRY = 0x4001;
constexpr uint16_t PLACEMENT = 0x4094;
constexpr uint16_t FIGURE_SOUND = 0x412E;
constexpr uint16_t ANCHOR = 0xFFBB;  // X word, Y word
constexpr uint16_t BATTLE_TARGET = 0xD31D;
constexpr uint16_t ENEMY_SLOTS = 0xD331;
constexpr uint16_t GROUP_DATA = 0xD30A;

// One row of the placement table: the inputs in the order type, mode, width, top, column, then the
// expected low bytes of X and Y. The initializers are positional, so a new field must go at the
// end with a default, as group does, or the existing rows shift.
struct Placement {
    const char* name;
    uint8_t type, mode, width, top, column;
    uint8_t x, y;
    uint8_t group = 1;  // the target's group, bits 0-1 of its slot byte
};

class FigurePlacement : public testing::TestWithParam<Placement> {};

// Puts the target in slot index 3 and that slot's group in the group table, so a routine that
// ignored either index would read the wrong picture. With 18 bytes to a slot the record starts at
// $D331 + 54 = $D367.
TEST_P(FigurePlacement, AnchorOverTheTarget) {
    const Placement& p = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(FIGURE_BANK, PLACEMENT, [&](GuestMachine& m) {
        // Neither $AA survives in the expected words, so this shows that the routine writes both
        // high bytes as zero and not just the low ones.
        m.fill(ANCHOR, 4, 0xAA);
        m.write8(FIGURE_TYPE, p.type);
        m.write8(FIGURE_MODE, p.mode);
        m.write8(BATTLE_TARGET, 3);
        const uint16_t slot = ENEMY_SLOTS + 18 * 3;
        // The six upper bits are set on purpose: the group has to be masked out of the byte. For
        // group 2 the byte is $FE, and using it unmasked would index far past the group's four
        // bytes.
        m.write8(slot + 1, uint8_t(0xFC | p.group));
        m.write8(slot + 2, p.column);
        // Width is byte 0 and top row is byte 2 of the four-byte group record. The $77 bytes are
        // filler that would give a visibly wrong anchor if they were read instead.
        m.write(uint16_t(GROUP_DATA + 4 * p.group), std::vector<uint8_t>{p.width, 0x77, p.top, 0x77});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    EXPECT_EQ(r.translated.read(ANCHOR, 4), (std::vector<uint8_t>{p.x, 0, p.y, 0}));
}

// By the rows, X is 8 * (column + width / 2) in eight bits: column 7 and width 6 give $50, while
// column 31 and width 8 give 280, which wraps to $18. In mode 2, Y is 8 * (top + 7) but at least
// $40, so top 5 gives $60 and top 0 gives $38, raised to $40. Types $12 and $2D to $2F ignore the
// target, $27 to $2A have a Y of their own, and the rows for $26, $2B, $2C and $30 pin the edges
// of those ranges.
INSTANTIATE_TEST_SUITE_P(Rows, FigurePlacement,
                         testing::Values(Placement{"EffectRowOneAtTheFixedPoint", 0x12, 2, 4, 5, 2, 0x50, 0x58},
                                         Placement{"Type2DFixed", 0x2D, 2, 4, 5, 2, 0x50, 0x58},
                                         Placement{"Type2EFixed", 0x2E, 2, 4, 5, 2, 0x50, 0x58},
                                         Placement{"Type2FFixed", 0x2F, 2, 4, 5, 2, 0x50, 0x58},
                                         Placement{"FollowsTheTopRow", 0x08, 2, 6, 2, 7, 0x50, 0x48},
                                         Placement{"RaisedToForty", 0x08, 2, 6, 0, 7, 0x50, 0x40},
                                         Placement{"LowTopRow", 0x08, 2, 4, 5, 2, 0x20, 0x60},
                                         Placement{"OtherModesAtFiftyEight", 0x08, 0, 6, 2, 7, 0x50, 0x58},
                                         Placement{"Type27", 0x27, 2, 6, 2, 7, 0x50, 0x50},
                                         Placement{"Type28", 0x28, 0, 6, 2, 7, 0x50, 0x50},
                                         Placement{"Type29", 0x29, 2, 6, 2, 7, 0x50, 0x48},
                                         Placement{"Type2A", 0x2A, 1, 6, 0, 7, 0x50, 0x48},
                                         Placement{"Type30ByMode", 0x30, 2, 2, 3, 1, 0x10, 0x50},
                                         Placement{"ColumnWrapsInEightBits", 0x08, 1, 8, 2, 31, 0x18, 0x58},
                                         Placement{"Type2CBelowTheFixedTypes", 0x2C, 2, 4, 5, 2, 0x20, 0x60},
                                         Placement{"Type26ByMode", 0x26, 0, 6, 2, 7, 0x50, 0x58},
                                         Placement{"Type2BByMode", 0x2B, 0, 6, 2, 7, 0x50, 0x58},
                                         Placement{"GroupTwoTarget", 0x08, 0, 6, 2, 3, 0x30, 0x58, 2}),
                         [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

struct Sound {
    uint8_t type, request, effect;
};

// The request cell matters for type $08: request 0 gives $69 and request 1 gives $6A. The other
// rows with request 0 expect the same sound that the full table below lists for their type, so the
// exception must not spread to them.
TEST(FigureSound, ByTypeAndTheBareHandedAttack) {
    for (const Sound& s : {Sound{0x08, 0, 0x69}, Sound{0x08, 1, 0x6A}, Sound{0x00, 0, 0x68}, Sound{0x2D, 0, 0x54},
                           Sound{0x3D, 0, 0xD7}, Sound{0x12, 1, 0xDD}}) {
        GuestCallOnBothPaths r = call_on_both_paths(FIGURE_BANK, FIGURE_SOUND, [&](GuestMachine& m) {
            m.write8(FIGURE_TYPE, s.type);
            m.write8(FIGURE_REQUEST, s.request);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(SFX_REQUEST), s.effect) << "type " << int(s.type);
    }
}

// The sound of every type, as the table gives it by runs of types.
TEST(FigureSound, EveryTypesSound) {
    // Each pair is a run length and its sound, laid end to end from type 0: the first run covers
    // types $00 to $07, the next one $08 and $09. Changing one length moves the sound of every
    // type after it.
    const std::vector<std::pair<int, uint8_t>> runs = {
        {8, 0x68}, {2, 0x6A}, {2, 0x6D}, {2, 0x6C}, {2, 0x6B}, {1, 0x6A}, {1, 0x70}, {1, 0xDD}, {1, 0xDE},
        {1, 0xD7}, {4, 0x4C}, {2, 0x73}, {2, 0x4D}, {2, 0x4E}, {2, 0x4F}, {2, 0x5A}, {2, 0x60}, {2, 0xDC},
        {4, 0xD8}, {2, 0x74}, {1, 0x54}, {1, 0xDA}, {1, 0x58}, {1, 0x6A}, {2, 0x6C}, {4, 0x68}, {1, 0x6A},
        {2, 0x6D}, {2, 0x6B}, {1, 0x6A}, {1, 0xD7}};
    std::vector<uint8_t> sounds;
    for (const auto& [count, sound] : runs) sounds.insert(sounds.end(), size_t(count), sound);
    // The lengths must add up to 62 types, $00 to $3D. This catches a miscounted run before it
    // shows up as a string of shifted sounds.
    ASSERT_EQ(sounds.size(), 0x3Eu);
    GuestMachinePair pair;
    for (uint8_t type = 0; type < sounds.size(); ++type) {
        pair.both([&](GuestMachine& m) {
            m.write8(FIGURE_TYPE, type);
            // Request 1 is needed for type $08 to give its table sound $6A; with request 0 it
            // would give $69.
            m.write8(FIGURE_REQUEST, 1);
        });
        ASSERT_EQ(pair.call(FIGURE_BANK, FIGURE_SOUND).difference, "");
        EXPECT_EQ(pair.translated.read8(SFX_REQUEST), sounds[type]) << "type " << int(type);
    }
}

// The record of a whole run; drawn[0] belongs to the first call, so messages print the index plus
// one.
struct FigureRun {
    int calls = 0;
    std::vector<int> drawn;  // entries drawn per call
};

// A figure of `type` about to start, placed on enemy slot 1.
void start_figure(GuestMachinePair& pair, uint8_t type) {
    // Writes the cells on both machines, so that they start equal. Target 0 selects the first slot
    // record, whose group 0 picture is 4 wide at column 6. By the placement rows, mode 1 then
    // anchors a type without a place of its own at X $40, Y $58.
    pair.both([&](GuestMachine& m) {
        m.write8(FIGURE_TYPE, type);
        m.write8(FIGURE_MODE, 1);
        m.write8(FIGURE_REQUEST, 1);
        m.write8(FIGURE_STEP, 0);
        m.write8(BATTLE_TARGET, 0);
        m.write8(ENEMY_SLOTS + 1, 0);
        m.write8(ENEMY_SLOTS + 2, 6);
        m.write(GROUP_DATA, std::vector<uint8_t>{4, 0, 2, 0});
        // These are the two bytes of each scroll word and the clip mode that the composers read.
        // Zeroes keep the pieces unscrolled and unclipped, so the drawn counts depend on the
        // figure alone.
        m.write8(0xFFB3, 0), m.write8(0xFFB4, 0), m.write8(0xFFB7, 0), m.write8(0xFFB8, 0);
        m.write8(0xFFCB, 0);
    });
}

// Calls the step until figure_step is 2, at most `limit` calls.
FigureRun run_figure(uint8_t type, int limit) {
    // One pair serves the whole run, because each call continues from the state that the previous
    // one left.
    GuestMachinePair pair;
    start_figure(pair, type);
    FigureRun run;
    // The limit ends a run that never reaches step 2. Callers pass a limit above the count they
    // expect, so a stuck figure shows as a wrong number of calls.
    while (run.calls < limit && pair.translated.read8(FIGURE_STEP) != 2) {
        // The composer adds to this count, so it is cleared before each call; what is left
        // afterwards is the number of entries drawn by that call alone.
        pair.both([](GuestMachine& m) { m.write8(OAM_USED_CELL, 0); });
        GuestCallPair r = pair.call(FIGURE_BANK, FIGURE_STEP_ENTRY);
        EXPECT_EQ(r.difference, "") << "call " << run.calls + 1;
        // Once the machines differ, later calls would only repeat the failure. The differing call
        // is not counted, so the caller's check on the count fails too. An ASSERT cannot be used
        // here because the function returns a value.
        if (!r.difference.empty()) break;
        ++run.calls;
        run.drawn.push_back(pair.translated.read8(OAM_USED_CELL));
    }
    return run;
}

TEST(FigureStep, TypeZeroTakesTwentySixCalls) {
    const FigureRun run = run_figure(0x00, 100);
    EXPECT_EQ(run.calls, 26);
    ASSERT_EQ(run.drawn.size(), 26u);
    EXPECT_EQ(run.drawn.front(), 0);  // the set-up call draws nothing
    EXPECT_EQ(run.drawn.back(), 0);   // nor the call that finds the end
    // Covers calls 2 to 25, leaving out the two that draw nothing. Writing the bound as call + 1 <
    // size avoids the unsigned wrap of size - 1 on an empty vector.
    for (size_t call = 1; call + 1 < run.drawn.size(); ++call) EXPECT_GT(run.drawn[call], 0) << "call " << call + 1;
}

TEST(FigureStep, Type2DPlaysTenTimesInOneHundredThirteenCalls) {
    // The limit of 200 lies well above 113, so a figure that does not stop reports 200 and cannot
    // pass by accident.
    const FigureRun run = run_figure(0x2D, 200);
    EXPECT_EQ(run.calls, 113);
}

TEST(FigureStep, SecondBankTypeDrawsAndBlankFramesDoNot) {
    // type $29: its script shows frame $1F twice a round
    const FigureRun run = run_figure(0x29, 200);
    EXPECT_EQ(run.calls, 73);
    int blank = 0;
    // The first and last calls are left out because they draw nothing in any case; a zero between
    // them comes from a blank frame.
    for (size_t call = 1; call + 1 < run.drawn.size(); ++call) blank += run.drawn[call] == 0;
    EXPECT_EQ(blank, 8);
}

// The first drawing call goes to the composer of the type's bank with its
// set there: below $29 bank $36 and the type, from $29 bank $37 and the type
// less $29.
TEST(FigureStep, TheTypeChoosesTheComposerAndItsSet) {
    struct Case {
        uint8_t type, bank, set;
    };
    for (const Case& c : {Case{0x28, 0x36, 0x28}, Case{0x29, 0x37, 0x00}, Case{0x2A, 0x37, 0x01}}) {
        SCOPED_TRACE(int(c.type));
        GuestMachinePair pair;
        start_figure(pair, c.type);
        // Bank 0 and set -1 mean that no composer has been reached, values that no case expects.
        int reached[2] = {0, 0}, set[2] = {-1, -1};  // interpreted, translated
        pair.both([&](GuestMachine& m) {
            const int k = &m == &pair.translated ? 1 : 0;
            for (const uint8_t bank : {uint8_t(0x36), uint8_t(0x37)}) {
                // The handler runs during later calls, after the loop variables are gone, so it
                // copies k and bank. It refers to reached and set, which live as long as the calls
                // do.
                m.on_reaching(bank, 0x4001, [&reached, &set, k, bank](GuestMachine& g) {
                    // Keeps the first arrival only. The set is read on entry to the composer, and
                    // the comma puts both assignments under the one condition.
                    if (reached[k] == 0) reached[k] = bank, set[k] = g.read8(0xFFBF);
                });
            }
        });
        // The set-up call draws nothing, so more than one call is needed. The loop watches the
        // translated machine, and the checks below then ask the same of the interpreted one.
        for (int call = 0; call < 20 && reached[1] == 0; ++call) {
            ASSERT_EQ(pair.call(FIGURE_BANK, FIGURE_STEP_ENTRY).difference, "");
        }
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(reached[k], c.bank) << (k ? "translated" : "interpreted");
            EXPECT_EQ(set[k], c.set) << (k ? "translated" : "interpreted");
        }
    }
}

// Fills the six record bytes with a pattern and expects it back whole: a step that went on past
// the finished state and updated the record would disturb it.
TEST(FigureStep, FinishedStepReturnsAtOnce) {
    GuestCallOnBothPaths r = call_on_both_paths(FIGURE_BANK, FIGURE_STEP_ENTRY, [](GuestMachine& m) {
        m.write8(FIGURE_STEP, 2);
        m.fill(FIGURE_RECORD, 6, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(FIGURE_STEP), 2);
    EXPECT_EQ(r.translated.read(FIGURE_RECORD, 6), std::vector<uint8_t>(6, 0x5A));
}

}  // namespace
