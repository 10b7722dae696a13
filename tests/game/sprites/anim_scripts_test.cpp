// The animation script interpreter on both paths, call by call: a telling
// script from its start to its end and on, an end as the first step, a
// step of duration 0, sound steps, the hold and the step-1 restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "figure_support.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t INTERPRETER = 0x438A;

struct Record {
    uint8_t active, table, animation, step, frame, timer;
};

void start_record(GuestMachinePair& pair, const Record& r) {
    pair.both([&](GuestMachine& m) {
        m.write8(ANIM_POINTER, uint8_t(FIGURE_RECORD));
        m.write8(ANIM_POINTER + 1, uint8_t(FIGURE_RECORD >> 8));
        m.write(FIGURE_RECORD, std::vector<uint8_t>{r.active, r.table, r.animation, r.step, r.frame, r.timer});
        m.write8(SFX_REQUEST, 0);
    });
}

// One call on both paths; the record afterwards.
Record step(GuestMachinePair& pair) {
    GuestCallPair r = pair.call(FIGURE_BANK, INTERPRETER);
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated.returned);
    const std::vector<uint8_t> b = pair.translated.read(FIGURE_RECORD, 6);
    return {b[0], b[1], b[2], b[3], b[4], b[5]};
}

TEST(AnimScripts, TwelveCallsOfSixFramesThenTheEnd) {
    GuestMachinePair pair;
    start_record(pair, {0, 0, 0x2D, 0, 0, 0});
    for (int call = 0; call < 12; ++call) {
        const Record r = step(pair);
        EXPECT_EQ(r.active, 1) << "call " << call + 1;
        EXPECT_EQ(r.frame, call / 2) << "call " << call + 1;
    }
    const Record end = step(pair);
    EXPECT_EQ(end.active, 0);
    EXPECT_EQ(end.frame, 5);
    // the next call starts the script again on that call
    const Record again = step(pair);
    EXPECT_EQ(again.active, 1);
    EXPECT_EQ(again.step, 0);
    EXPECT_EQ(again.frame, 0);
}

TEST(AnimScripts, FigureScriptOfTypeZeroShowsEachFrameFourCalls) {
    GuestMachinePair pair;
    start_record(pair, {0, 0, 0x00, 0, 0, 0});
    for (int call = 0; call < 24; ++call) EXPECT_EQ(step(pair).frame, call / 4) << "call " << call + 1;
    EXPECT_EQ(step(pair).active, 0);
}

TEST(AnimScripts, EndAsTheFirstStepLeavesFrameAndTimer) {
    GuestMachinePair pair;
    start_record(pair, {0, 0, 0x3F, 0, 7, 3});
    const Record r = step(pair);
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(r.step, 0);
    EXPECT_EQ(r.frame, 7);
    EXPECT_EQ(r.timer, 3);
}

TEST(AnimScripts, StepOneRestartKeepsTheFrameTwoMoreCalls) {
    GuestMachinePair pair;
    start_record(pair, {0, 0, 0x3E, 0, 0, 0});
    struct Want {
        uint8_t step, frame, timer;
    };
    // 00:01, three no-ops, 02:01, then $FE 4 back to step 1
    const Want wants[] = {{0, 0, 1}, {0, 0, 0}, {4, 2, 1}, {4, 2, 0}, {1, 2, 1},
                          {1, 2, 0}, {4, 2, 1}, {4, 2, 0}, {1, 2, 1}};
    for (const Want& want : wants) {
        const Record r = step(pair);
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.step, want.step);
        EXPECT_EQ(r.frame, want.frame);
        EXPECT_EQ(r.timer, want.timer);
    }
}

TEST(AnimScripts, DurationZeroSoundStepsAndHold) {
    GuestMachinePair pair;
    // a replay from step 1: ff:ff 00:00 fd:69 fd:6a 01:02 fe:00
    start_record(pair, {1, 0, 0x3F, 0, 0, 0});
    const Record first = step(pair);
    EXPECT_EQ(first.step, 1);
    EXPECT_EQ(first.frame, 0);
    EXPECT_EQ(first.timer, 0);
    const Record second = step(pair);
    EXPECT_EQ(second.step, 4);
    EXPECT_EQ(second.frame, 1);
    EXPECT_EQ(second.timer, 2);
    EXPECT_EQ(pair.translated.read8(SFX_REQUEST), 0x6A);
    EXPECT_EQ(step(pair).frame, 1);
    EXPECT_EQ(step(pair).frame, 1);
    for (int call = 0; call < 3; ++call) {
        const Record held = step(pair);
        EXPECT_EQ(held.active, 1);
        EXPECT_EQ(held.frame, 0xFF);
        EXPECT_EQ(held.timer, 0xFF);
        EXPECT_EQ(held.step, 5);
    }
}

}  // namespace
