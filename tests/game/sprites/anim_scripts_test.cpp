// The animation script interpreter on both paths, call by call: telling
// scripts of the image from their start to their end and on; and on scripts
// of the test's own in work RAM, an end as the first step, $FF bytes that are
// no end, a step of duration 0, sound steps, the hold and the step-1 restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "figure_support.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t INTERPRETER = 0x438A;
constexpr uint16_t SCRIPT_ROOT = 0x445D;
constexpr uint16_t FIXTURE_TABLE = 0xDD00;  // work RAM that no cell of the game names

using Script = std::vector<uint8_t>;

// The root's table 0 becomes a table of `scripts` in work RAM: animation i
// of table 0 runs scripts[i].
void put_fixture_scripts(GuestMachinePair& pair, const std::vector<Script>& scripts) {
    pair.both([&](GuestMachine& m) {
        uint16_t at = uint16_t(FIXTURE_TABLE + 2 * scripts.size());
        for (size_t i = 0; i < scripts.size(); ++i) {
            m.write8(uint16_t(FIXTURE_TABLE + 2 * i), uint8_t(at));
            m.write8(uint16_t(FIXTURE_TABLE + 2 * i + 1), uint8_t(at >> 8));
            m.write(at, scripts[i]);
            at = uint16_t(at + scripts[i].size());
        }
        uint8_t* root = m.ctx().rom + FIGURE_BANK * 0x4000 + (SCRIPT_ROOT - 0x4000);
        root[0] = uint8_t(FIXTURE_TABLE), root[1] = uint8_t(FIXTURE_TABLE >> 8);
    });
}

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
    put_fixture_scripts(pair, {{0xFF, 0xFF, 0x00, 0x03, 0xFF, 0xFF}});
    start_record(pair, {0, 0, 0, 0, 7, 3});
    const Record r = step(pair);
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(r.step, 0);
    EXPECT_EQ(r.frame, 7);
    EXPECT_EQ(r.timer, 3);
}

// A running record after a call.
struct Want {
    uint8_t step, frame, timer;
};

// Starts `script` afresh and checks the record after each call.
void expect_calls(const Script& script, const std::vector<Want>& wants) {
    GuestMachinePair pair;
    put_fixture_scripts(pair, {script});
    start_record(pair, {0, 0, 0, 0, 0, 0});
    for (size_t call = 0; call < wants.size(); ++call) {
        SCOPED_TRACE("call " + std::to_string(call + 1));
        const Record r = step(pair);
        EXPECT_EQ(r.active, 1);
        EXPECT_EQ(r.step, wants[call].step);
        EXPECT_EQ(r.frame, wants[call].frame);
        EXPECT_EQ(r.timer, wants[call].timer);
    }
}

// Only $FF $FF ends a script: $FF before another byte is frame $FF, and a
// duration of $FF holds any other frame.
TEST(AnimScripts, OneFFByteIsNoEnd) {
    expect_calls({0xFF, 0x01, 0x02, 0xFF, 0xFF, 0xFF},
                 {{0, 0xFF, 1}, {0, 0xFF, 0}, {1, 0x02, 0xFF}, {1, 0x02, 0xFF}, {1, 0x02, 0xFF}});
}

// 00:01, three no-ops, 02:01, then $FE 4 back to step 1.
TEST(AnimScripts, StepOneRestartKeepsTheFrameTwoMoreCalls) {
    expect_calls({0x00, 0x01, 0xFE, 0x01, 0xFE, 0x02, 0xFE, 0x03, 0x02, 0x01, 0xFE, 0x04, 0xFF, 0xFF},
                 {{0, 0, 1}, {0, 0, 0}, {4, 2, 1}, {4, 2, 0}, {1, 2, 1}, {1, 2, 0}, {4, 2, 1}, {4, 2, 0}, {1, 2, 1}});
}

TEST(AnimScripts, DurationZeroSoundStepsAndHold) {
    GuestMachinePair pair;
    // the second script, replayed from step 1: ff:ff 00:00 fd:69 fd:6a 01:02 fe:00
    put_fixture_scripts(pair, {{0xFF, 0xFF}, {0xFF, 0xFF, 0x00, 0x00, 0xFD, 0x69, 0xFD, 0x6A, 0x01, 0x02, 0xFE, 0x00}});
    start_record(pair, {1, 0, 1, 0, 0, 0});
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
