// The opening scene's figures and scene timer on both paths: the timer's
// periods, the animated figure's draw and its ends, the frame scripts of
// figures A and B, and the reset of the animation record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// The routines named below lie between $4000 and $7FFF, the switchable part of the cartridge, so
// this bank must be mapped before any code in RAM calls them.
constexpr uint8_t TITLE_BANK = 0x06;
constexpr uint16_t RECORD_RESET = 0x48CE, COUNTDOWN_DRAW = 0x51DC, FIGURE_A_NEXT = 0x51F3, FIGURE_B_NEXT = 0x5222;
constexpr uint16_t SCENE_TIMER = 0x5401, FIGURE_STEP = 0x5418;
constexpr uint16_t START_SCENE_1 = 0x5435, START_SCENE_2 = 0x5443, START_SCENE_4 = 0x5451;
// The pointer's two bytes come directly before the record it points at, so both can be written or
// read as one block of 8 bytes.
constexpr uint16_t ANIM_POINTER = 0xCC41, ANIM_RECORD = 0xCC43;  // active, table, animation, step, frame, timer
constexpr uint16_t TIMER_FRAMES = 0xC8AE, TIMER_PERIODS = 0xC8AF;
// Each figure has three bytes of its own and the two records are adjacent; a write one byte past
// figure A would change figure B's script index.
constexpr uint16_t FIGURE_A = 0xC0D8, FIGURE_B = 0xC0DB;  // script index, frames left, frame
constexpr uint16_t ANCHOR = 0xFFBB, DRAW_SET = 0xFFBF, DRAW_FRAME = 0xFFC0, OAM_USED = 0xFFC3;
constexpr uint16_t OAM_BUFFER = 0xC000;
constexpr uint16_t FRAME_CALLER = 0xD400;

// A record that the next step of the controller leaves on animation
// `animation` at `step` with `timer` frames left; the pointer at it.
void put_record(GuestMachine& m, uint8_t active, uint8_t animation, uint8_t step, uint8_t frame, uint8_t timer) {
    // $43, $CC is the address of the record, low byte first. The table byte is fixed at 0 and the
    // other five come from the caller.
    m.write(ANIM_POINTER, std::vector<uint8_t>{0x43, 0xCC, active, 0, animation, step, frame, timer});
}

// The 8 bytes written here reach over DRAW_SET and DRAW_FRAME as well, so a test has to set those
// two after this call or lose its values.
void put_anchor(GuestMachine& m) {
    m.write(ANCHOR, std::vector<uint8_t>{72, 0, 64, 0, 0, 0, 0, 0});
    m.write8(OAM_USED, 0);
    // 160 bytes are 40 sprites of 4 bytes. The pattern makes any sprite write visible, even one
    // that leaves OAM_USED at 0.
    m.fill(OAM_BUFFER, 160, 0xA5);
}

// State before and after one call. A period is 60 frames: 59 becomes 0 and takes one from the
// periods.
struct TimerCase {
    const char* name;
    uint8_t frames, periods;
    uint8_t a, frames_after, periods_after;
};

class SceneTimer : public testing::TestWithParam<TimerCase> {};

TEST_P(SceneTimer, OneFrame) {
    const TimerCase& t = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, SCENE_TIMER, [&](GuestMachine& m) {
        m.write8(TIMER_FRAMES, t.frames), m.write8(TIMER_PERIODS, t.periods);
        // A nonzero value in A beforehand shows that the timer itself returns the 0 of a running
        // scene.
        m.set_a(0x5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    EXPECT_EQ(r.translated_call.regs.a, t.a);
    EXPECT_EQ(r.translated.read8(TIMER_FRAMES), t.frames_after);
    EXPECT_EQ(r.translated.read8(TIMER_PERIODS), t.periods_after);
}

// With one period left, the count is put back to 1 and A is $FF, so the byte never rests on 0.
// With 0 periods the count goes on to $FF, which is not an end.
INSTANTIATE_TEST_SUITE_P(Cases, SceneTimer,
                         testing::Values(TimerCase{"FirstFrame", 0, 5, 0, 1, 5},
                                         TimerCase{"LastFrameOfAPeriodToCome", 58, 5, 0, 59, 5},
                                         TimerCase{"PeriodEnds", 59, 5, 0, 0, 4},
                                         TimerCase{"LastPeriodEndsAndStaysAtOne", 59, 1, 0xFF, 0, 1},
                                         TimerCase{"NoPeriodsCountsOn", 59, 0, 0, 0, 0xFF}),
                         [](const testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

// Started with byte 6 = 0 and byte 7 = n, the timer returns $FF on call 60n
// and not before; byte 7 = 0 stands for 256 periods.
TEST(SceneTimer, EndsOnCallSixtyTimesThePeriods) {
    struct Run {
        uint8_t periods;
        int calls;
    };
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        // 5 periods end on call 300 and 7 on call 420. Starting at 0 takes 256 * 60 = 15360 calls,
        // which still fits the 16-bit counter.
        for (Run run : {Run{5, 300}, Run{7, 420}, Run{0, 256 * 60}}) {
            GuestMachine m(path);
            m.write8(TIMER_FRAMES, 0), m.write8(TIMER_PERIODS, run.periods);
            m.map_bank(TITLE_BANK);
            GuestCode c(FRAME_CALLER);  // calls the timer until it returns nonzero, counting in DE
            // The jump offset $F9 is -7, which leads from the end of the jr back over its own 2
            // bytes, the and a, the 3-byte call and the inc de. The call is therefore counted
            // before its result is tested, and the last one is included.
            c.ld_de(0).op({0x13, 0xCD}).word(SCENE_TIMER).op({0xA7, 0x28, 0xF9}).ret();  // inc de; call; and a; jr z
            c.put(m);
            // 70224 clock cycles make one video frame, so the limit is 400 frames; a timer that
            // never ends fails the test and does not hang it.
            const GuestCall call = m.call(0x00, c.origin(), 400 * 70224);
            ASSERT_TRUE(call.returned) << guest_path_name(path);
            EXPECT_EQ(call.regs.de(), run.calls) << guest_path_name(path) << " periods " << int(run.periods);
            EXPECT_EQ(call.regs.a, 0xFF);
            EXPECT_EQ(m.read8(TIMER_PERIODS), 1);
        }
    }
}

TEST(AnimationRecord, ResetKeepsOnlyTheAnimationNumber) {
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, RECORD_RESET, [](GuestMachine& m) {
        // The fill also covers the pointer, so the reset has to write the record's address again.
        // The animation number is the one byte that may still hold $5A.
        m.fill(ANIM_POINTER, 8, 0x5A);
        m.set_a(0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(r.translated.read(ANIM_POINTER, 8), (std::vector<uint8_t>{0x43, 0xCC, 0, 0, 0x5A, 0, 0, 0}));
}

// The record before the step, the result in A and the frame number left in the record. A is not a
// sign that something was drawn: the empty frame returns 1 as well.
struct FigureStepCase {
    const char* name;
    uint8_t active, animation, step, frame, timer;
    uint8_t a;
    bool draws;
    uint8_t frame_after;
};

class AnimatedFigure : public testing::TestWithParam<FigureStepCase> {};

TEST_P(AnimatedFigure, StepAndDraw) {
    const FigureStepCase& t = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, FIGURE_STEP, [&](GuestMachine& m) {
        put_anchor(m);
        put_record(m, t.active, t.animation, t.step, t.frame, t.timer);
        // Picks the set to go with the animation, 0 for $40 and 1 for the $42 case, the same pairs
        // that FigureStart expects the scene entries to write.
        m.write8(DRAW_SET, t.animation == 0x40 ? 0 : 1);
        m.write8(DRAW_FRAME, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, t.a);
    EXPECT_EQ(r.translated.read8(ANIM_RECORD + 4), t.frame_after);
    if (t.draws) {
        EXPECT_NE(r.translated.read8(OAM_USED), 0);
        // A drawn frame must be the one in the record. In the other branch $77 has to survive,
        // which shows that the drawing was not even prepared.
        EXPECT_EQ(r.translated.read8(DRAW_FRAME), t.frame_after);
    } else {
        EXPECT_EQ(r.translated.read8(OAM_USED), 0);
        EXPECT_EQ(r.translated.read(OAM_BUFFER, 160), std::vector<uint8_t>(160, 0xA5));
        EXPECT_EQ(r.translated.read8(DRAW_FRAME), 0x77);
    }
}

// The third case has 5 frames left and keeps frame $01. In the last one the timer is used up at
// step 3, and A = 0 reports the end while the record keeps its old frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatedFigure,
    testing::Values(FigureStepCase{"StartsAndDrawsItsFirstFrame", 0, 0x40, 0, 0, 0, 1, true, 0x00},
                    FigureStepCase{"EmptyFrameDrawsNothing", 0, 0x42, 0, 0, 0, 1, false, 0x1F},
                    FigureStepCase{"HeldFrameDrawsAgain", 1, 0x40, 1, 0x01, 5, 1, true, 0x01},
                    FigureStepCase{"EndOfTheScriptDrawsNothing", 1, 0x40, 3, 0x01, 0, 0, false, 0x01}),
    [](const testing::TestParamInfo<FigureStepCase>& info) { return info.param.name; });

struct StartCase {
    const char* name;
    uint16_t entry;
    uint8_t animation, set;
};

class FigureStart : public testing::TestWithParam<StartCase> {};

TEST_P(FigureStart, ResetsTheRecordAndDrawsTheFirstFrame) {
    const StartCase& t = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, t.entry, [&](GuestMachine& m) {
        put_anchor(m);
        // A record in the middle of another animation, so that the step going back to 0 and the
        // new animation number are both visible.
        put_record(m, 1, 0x29, 7, 9, 3);
        // The anchor setup has just put 0 here, which is also what the first picture expects; $77
        // makes that case prove a write.
        m.write8(DRAW_SET, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 1);
    EXPECT_EQ(r.translated.read8(ANIM_RECORD), 1);
    EXPECT_EQ(r.translated.read8(ANIM_RECORD + 2), t.animation);
    EXPECT_EQ(r.translated.read8(ANIM_RECORD + 3), 0);
    EXPECT_EQ(r.translated.read8(DRAW_SET), t.set);
}

INSTANTIATE_TEST_SUITE_P(Cases, FigureStart,
                         testing::Values(StartCase{"FirstPicture", START_SCENE_1, 0x40, 0},
                                         StartCase{"SecondPicture", START_SCENE_2, 0x42, 1},
                                         StartCase{"FourthPicture", START_SCENE_4, 0x41, 2}),
                         [](const testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// The frames left in an entry before and after one call. The count is taken down first and the
// frame is still drawn when it reaches 0, so 1 left means one more picture.
struct CountdownCase {
    const char* name;
    uint8_t frames_left;
    uint8_t a, frames_after;
    bool draws;
};

class CountdownDraw : public testing::TestWithParam<CountdownCase> {};

// A 0-frame entry is passed over with nothing drawn; otherwise the frame is
// drawn at the anchor's low bytes 0, the high bytes and the set as they were.
TEST_P(CountdownDraw, OneFrameOfTheEntry) {
    const CountdownCase& t = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, COUNTDOWN_DRAW, [&](GuestMachine& m) {
        put_anchor(m);
        m.write8(ANCHOR + 1, 0), m.write8(ANCHOR + 3, 0);
        m.write8(DRAW_SET, 1), m.write8(DRAW_FRAME, 0x77);
        m.write(FIGURE_A, std::vector<uint8_t>{3, t.frames_left, 0x02});
        // The routine takes the figure's record in HL, which is how figures A and B can share it.
        m.set_hl(FIGURE_A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, t.a);
    EXPECT_EQ(r.translated.read(FIGURE_A, 3), (std::vector<uint8_t>{3, t.frames_after, 0x02}));
    if (t.draws) {
        // In order these are two anchor words, the set and the frame number. The low bytes 72 and
        // 64 become 0, and the frame $02 is taken from the record.
        EXPECT_EQ(r.translated.read(ANCHOR, 6), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0x02}));
        EXPECT_NE(r.translated.read8(OAM_USED), 0);
    } else {
        EXPECT_EQ(r.translated.read(ANCHOR, 6), (std::vector<uint8_t>{72, 0, 64, 0, 1, 0x77}));
        EXPECT_EQ(r.translated.read8(OAM_USED), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CountdownDraw,
                         testing::Values(CountdownCase{"UsedUpDrawsNothing", 0, 0, 0, false},
                                         CountdownCase{"LastFrame", 1, 1, 0, true},
                                         CountdownCase{"FramesLeft", 6, 1, 5, true}),
                         [](const testing::TestParamInfo<CountdownCase>& info) { return info.param.name; });

// One frame of a figure as step 4 runs it: count down and draw, and read the
// next entry when the entry is used up. Returns the frame shown (or -1 for
// nothing drawn) and the result of the reading call.
struct FigureFrame {
    int frame;
    uint8_t a;
};

std::vector<FigureFrame> run_figure(GuestMachine& m, uint16_t record, uint16_t next, int frames) {
    m.map_bank(TITLE_BANK);
    // With no frames left, the first call finds the entry used up and reads the script at once, so
    // frame 0 already shows the first entry.
    m.fill(record, 3, 0);
    GuestCode c(FRAME_CALLER);
    // A nonzero A from the countdown returns at once through ret nz. The script is read only after
    // a 0, and that reading call also draws, so no frame stays blank between two entries.
    c.ld_hl(record).call(COUNTDOWN_DRAW).op({0xA7, 0xC0}).call(next).ret();  // and a; ret nz
    c.put(m);
    std::vector<FigureFrame> shown;
    for (int i = 0; i < frames; ++i) {
        m.write8(OAM_USED, 0);
        m.write8(DRAW_SET, 1);
        m.write8(DRAW_FRAME, 0x77);
        const GuestCall call = m.call(0x00, c.origin());
        // EXPECT is needed here, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(call.returned);
        // Drawn means that a frame number replaced the $77. Figure B's first frame $1F counts as
        // shown in this sense.
        const bool drawn = m.read8(DRAW_FRAME) != 0x77;
        shown.push_back({drawn ? m.read8(DRAW_FRAME) : -1, call.regs.a});
    }
    return shown;
}

TEST(FigureScripts, FigureALoopsEveryThirtyFrames) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        const std::vector<FigureFrame> shown = run_figure(m, FIGURE_A, FIGURE_A_NEXT, 75);
        // Five frames of 6 calls each make the loop: calls 24 to 29 show frame 4 and call 30 shows
        // frame 0 again. 75 calls cover two full loops and half of a third.
        for (int i = 0; i < 75; ++i) {
            EXPECT_EQ(shown[i].frame, (i % 30) / 6) << guest_path_name(path) << " frame " << i;
            EXPECT_EQ(shown[i].a, 1) << guest_path_name(path) << " frame " << i;
        }
    }
}

TEST(FigureScripts, FigureBRunsOnceAndThenReturnsTheEnd) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        const std::vector<FigureFrame> shown = run_figure(m, FIGURE_B, FIGURE_B_NEXT, 60);
        for (int i = 0; i < 60; ++i) {
            // Calls 0 to 5 show $1F, then seven frames follow for 6 calls each: call 6 gives $18,
            // call 47 gives $18 + 41 / 6 = $1E. From call 48 on nothing is drawn and A stays $FF.
            const int expected = i < 6 ? 0x1F : i < 48 ? 0x18 + (i - 6) / 6 : -1;
            EXPECT_EQ(shown[i].frame, expected) << guest_path_name(path) << " frame " << i;
            EXPECT_EQ(shown[i].a, i < 48 ? 1 : 0xFF) << guest_path_name(path) << " frame " << i;
        }
        // The eight entries shown have the indexes 0 to 7, so 8 is the end. The index not moving
        // on is what makes every later call return $FF again.
        EXPECT_EQ(m.read8(FIGURE_B), 8) << "stays on the end entry";
    }
}

TEST(FigureScripts, FigureBAtItsEndDrawsNothingOnBothPaths) {
    GuestCallOnBothPaths r = call_on_both_paths(TITLE_BANK, FIGURE_B_NEXT, [](GuestMachine& m) {
        put_anchor(m);
        // The state that the finished script leaves: index 8, no frames left and the last frame
        // $1E. Reading from here must change none of the three bytes.
        m.write(FIGURE_B, std::vector<uint8_t>{8, 0, 0x1E});
        m.write8(DRAW_FRAME, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0xFF);
    EXPECT_EQ(r.translated.read(FIGURE_B, 3), (std::vector<uint8_t>{8, 0, 0x1E}));
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
    EXPECT_EQ(r.translated.read8(DRAW_FRAME), 0x77);
}

}  // namespace
