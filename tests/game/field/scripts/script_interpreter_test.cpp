// The event-script interpreter of bank $10 on both paths, with the test
// scripts of group 9 (fixture/group_09.txt): the start and the
// dispatch (an end first, a message word, the pad commands standing, $FF80
// as command $00, $FEFF a message), the relative jump back and forward, the
// flag and memory commands, the runner's guards in order and its tick wait,
// the showing of a pending message, the decimal number print and the step
// triggers (the tests' own lists, fixture/triggers.txt: two on one cell of
// map $30/3, a flag word whose bytes AND to 1 on map $30/4, and on map 1/2 a
// script that starts on a camera pan).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "field/scripts/interpreter_test_scripts.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// SCRIPT_PC counts words from the script's start, not bytes: word 17 of script 6 lies 34 bytes
// past its first word. WORK is the scratch area where the test scripts leave marks. After the zero
// fill, a mark that still reads 0 was not written.
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_PC = 0xD07A, SCRIPT_FLAGS2 = 0xD07D;
constexpr uint16_t SCRIPT_MSG = 0xD07E, SCRIPT_TIMER = 0xD080, FRAME_COUNTER = 0xC891, FIELD_MSG_STATE = 0xC913;
constexpr uint16_t FIELD_MSG_SUBSTATE = 0xC914, FIELD_MSG = 0xC915, MATH_SCRATCH = 0xFFCD, WORK = 0xC100;
constexpr uint8_t TEST_GROUP = 0x09, INTERPRETER = 0x10;
// Entry points that the tests call directly in bank $10, with memory and registers set up by hand,
// so a routine can be tried without running the ones that normally lead to it.
constexpr uint16_t RUNNER = 0x4001, START = 0x49B8, JUMP = 0x6575, SHOW = 0x4AFA, PRINT = 0x659A, TRIGGERS = 0x67A9;

// A machine with the field quiet (no window, fade, text or transition) and
// the test group's script `index` chosen.
void quiet(GuestMachine& m, uint8_t index) {
    use_interpreter_test_scripts(m);
    // The zero fill has to come first. Done later it would wipe the script number written below,
    // and the marks at WORK could no longer be told from old contents.
    fill_ram(m, 0x00);
    sane_field(m, 0, 1, 1);
    m.write8(SCRIPT_GROUP, TEST_GROUP), m.write8(SCRIPT_INDEX, index);
}

// Calls START on both paths after quiet(). `more` runs last, so a test can override anything
// quiet() has set; left out, it is an empty function and is skipped.
GuestCallOnBothPaths start(uint8_t index, const std::function<void(GuestMachine&)>& more = {}) {
    return call_on_both_paths(INTERPRETER, START, [&](GuestMachine& m) {
        quiet(m, index);
        if (more) more(m);
    });
}

TEST(ScriptStart, AnEndFirstLeavesNoScript) {
    GuestCallOnBothPaths r = start(0, [](GuestMachine& m) { m.write8(SCRIPT_FLAGS, 0x00); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x00);
    // The position stays on word 0, the end itself. Script 6 likewise stops with SCRIPT_PC on its
    // end word, 17.
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 0);
}

TEST(ScriptStart, AMessageWordIsLeftPending) {
    GuestCallOnBothPaths r = start(5);
    ASSERT_EQ(r.difference, "");
    // $03 is bit 0, a script running, plus bit 1, a message waiting to be shown. The start only
    // stores the word; opening the message is left to the routine at SHOW.
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x03);
    EXPECT_EQ(read16(r.translated, SCRIPT_MSG), 0x210B);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 0);
}

// The high byte decides here. $FF80 is taken as a command, while $FEFF, whose low byte is all
// ones, is still kept whole as a message word.
TEST(ScriptStart, WordFEFFIsAMessage) {
    GuestCallOnBothPaths r = start(4);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x03);
    EXPECT_EQ(read16(r.translated, SCRIPT_MSG), 0xFEFF);
}

TEST(ScriptStart, Command80RunsCommand00) {
    for (bool flag_set : {false, true}) {
        GuestCallOnBothPaths r = start(3, [&](GuestMachine& m) {
            // Flags count from the top bit of a byte, so flag 1 is $80 >> 1 = $40 in the first
            // byte. With it set the script writes $EE to WORK, with it clear WORK stays 0, and
            // both ways reach the $80 mark and the end.
            if (flag_set) m.write8(EVENT_FLAGS, 0x40);  // flag 1
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(WORK), flag_set ? 0xEE : 0x00) << flag_set;
        EXPECT_EQ(r.translated.read8(WORK + 1), 0x80) << flag_set;
        EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x00) << flag_set;
    }
}

// The pad commands step back onto themselves: the runner's next word fetches
// the same command word on every frame.
TEST(ScriptStart, PadCommandsStandOnTheirWord) {
    for (uint8_t index : {uint8_t(1), uint8_t(2)}) {
        // One pair is kept for the start and the three runner calls, so each call carries on from
        // the state the one before it left.
        GuestMachinePair p;
        p.both([&](GuestMachine& m) { quiet(m, index); });
        GuestCallPair c = p.call(INTERPRETER, START);
        ASSERT_EQ(c.difference, "");
        // The runner advances SCRIPT_PC before it fetches. A command at word 0 that wants to run
        // again therefore steps back to $FFFF, which wraps to 0 on the next advance.
        EXPECT_EQ(read16(p.translated, SCRIPT_PC), 0xFFFF);
        for (int frame = 0; frame < 3; ++frame) {
            c = p.call(INTERPRETER, RUNNER);
            ASSERT_EQ(c.difference, "");
            EXPECT_EQ(read16(p.translated, SCRIPT_PC), 0xFFFF) << frame;
            EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS), 0x01) << frame;
        }
    }
}

// Script 6: a word table entry's first word plus 2 * index.
uint16_t script_word(uint8_t index, int word) {
    GuestMachine m(GuestPath::Interpreted);
    use_interpreter_test_scripts(m);
    // The script tables are in bank $11, which must be mapped before the two reads below.
    m.map_bank(0x11);
    // The first table has a two-byte pointer per group, so group 9 is read at $4052 + $12 = $4064.
    // That pointer leads to the group's own table, where script 6 has its pointer 12 bytes in.
    const uint16_t table = read16(m, uint16_t(0x4052 + 2 * TEST_GROUP));
    return uint16_t(read16(m, uint16_t(table + 2 * index)) + 2 * word);
}

// Runs the jump command inside a whole script, where ScriptJumpDistance calls its handler alone.
// Mark $66 is written by the words just before the end, so finding it with SCRIPT_PC on 17 shows
// that the script left its loop and ran through to its last word.
TEST(ScriptJump, LoopsBackAndJumpsForwardThroughAScript) {
    GuestCallOnBothPaths r = start(6);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(WORK), 2);
    EXPECT_EQ(r.translated.read8(WORK + 1), 0x66);
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x00);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 17) << "on the end word";
}

// One relative jump. The distance is in bytes and SCRIPT_PC moves in words, so the handler has to
// halve it: operand word 17 with distance -6 gives 17 - 3 = 14.
struct Jump {
    const char* name;
    int operand;     // word index of the operand
    int distance;    // target - operand, bytes
    int lands;       // word index run next
};

class ScriptJumpDistance : public testing::TestWithParam<Jump> {};

// Script 6's words 14-17 are `write_byte $C101, $66` and the end.
TEST_P(ScriptJumpDistance, MovesScriptPcByHalfTheDistance) {
    const Jump& j = GetParam();
    const uint16_t operand = script_word(6, j.operand);
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, JUMP, [&](GuestMachine& m) {
        quiet(m, 6);
        m.write8(SCRIPT_FLAGS, 0x01);
        // The handler is entered as the interpreter would enter it: SCRIPT_PC on the operand word,
        // HL at the operand's address and BC at the target's. The position and HL must name the
        // same word, or the halved distance would be added to the wrong place.
        write16(m, SCRIPT_PC, uint16_t(j.operand));
        m.set_hl(operand), m.set_bc(uint16_t(operand + j.distance));
    });
    ASSERT_EQ(r.difference, "");
    // The handler goes on to run the words at the target. Landing on word 14 writes $66 and stops
    // at the end, word 17, so these two checks prove the landing place without seeing it directly.
    EXPECT_EQ(r.translated.read8(WORK + 1), 0x66);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 17);
    // Checks the row itself, not the machine: `lands` has to agree with the operand and the
    // distance.
    EXPECT_EQ(j.operand + j.distance / 2, j.lands);
}

// Both rows land on word 14, one from behind and one from ahead, so the same mark and end position
// serve for both. A forward distance of 2 from word 13 is one word on.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptJumpDistance,
                         testing::Values(Jump{"SixBytesBack", 17, -6, 14}, Jump{"TwoBytesForward", 13, 2, 14}),
                         [](const testing::TestParamInfo<Jump>& info) { return std::string(info.param.name); });

TEST(ScriptFlagAndMemoryCommands, EachWayOfEveryCommand) {
    // Flag $00F starts set so that clearing it can be seen. Flag n is in byte n / 8 under the mask
    // $80 >> (n & 7), which for 15 is byte 1, mask $01. Flag 0 starts clear and must end up set.
    GuestCallOnBothPaths r = start(7, [](GuestMachine& m) { m.write8(EVENT_FLAGS + 1, 0x01); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // WORK is where a wrongly taken branch would leave its mark, so 0 here covers all the script's
    // conditional jumps at once.
    EXPECT_EQ(m.read8(WORK), 0x00) << "no wrong way taken";
    EXPECT_EQ(m.read8(WORK + 1), 0x77) << "the end reached";
    EXPECT_EQ(m.read8(WORK + 2), 0x34) << "write_word: low byte first";
    EXPECT_EQ(m.read8(WORK + 3), 0x12);
    EXPECT_EQ(m.read8(EVENT_FLAGS), 0x80) << "flag 0 is bit 7 of the first byte";
    EXPECT_EQ(m.read8(EVENT_FLAGS + 1), 0x00) << "flag $00F is bit 0 of the second";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x00);
}

// ---- The runner ---------------------------------------------------------

// Script 7 resumes from its start when the runner takes the next word.
void resumable(GuestMachine& m) {
    quiet(m, 7);
    // One before word 0: the runner's advance wraps it to the first word.
    write16(m, SCRIPT_PC, 0xFFFF);
    m.write8(SCRIPT_FLAGS, 0x01);
    // $0B is the state in which an open window lets the script go on. It has no effect while bit 0
    // of FIELD_STATUS is clear, as the row StateWithoutWindowRuns shows.
    m.write8(FIELD_MSG_STATE, 0x0B);
}

// One byte changed from the resumable state, and whether the runner still takes the next word.
// Address 0 stands for no change at all.
struct Guard {
    const char* name;
    uint16_t address;
    uint8_t value;
    bool runs;
};

class ScriptRunner : public testing::TestWithParam<Guard> {};

TEST_P(ScriptRunner, GuardHoldsTheScriptOrLetsItRun) {
    const Guard& g = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, RUNNER, [&](GuestMachine& m) {
        resumable(m);
        // Written after resumable(), so a row can also replace the script flags or window state
        // set there.
        if (g.address) m.write8(g.address, g.value);
    });
    ASSERT_EQ(r.difference, "");
    // Script 7 writes $77 shortly before its end on word 44. A held script must show neither the
    // mark nor any movement of SCRIPT_PC, so the same word is still next when the guard lifts.
    EXPECT_EQ(r.translated.read8(WORK + 1), g.runs ? 0x77 : 0x00);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), g.runs ? 44 : 0xFFFF) << "on the end word, or as it was";
}

// Bits 1, 3, 4, 5 and 7 of FIELD_STATUS hold the script when set alone. Bit 2 does not, and bit 0
// does not while the window state is $0B. The last two rows change the script flags: $00 means
// nothing is running, and $03 means a message has yet to be shown.
INSTANTIATE_TEST_SUITE_P(
    Guards, ScriptRunner,
    testing::Values(Guard{"Runs", 0, 0, true}, Guard{"Transition", FIELD_TRANSITION, 1, false},
                    Guard{"CommandMenu", FIELD_STATUS, 0x02, false}, Guard{"FacilityBit", FIELD_STATUS, 0x10, false},
                    Guard{"StatusBit7", FIELD_STATUS, 0x80, false}, Guard{"StatusBit3", FIELD_STATUS, 0x08, false},
                    Guard{"StatusBit5", FIELD_STATUS, 0x20, false}, Guard{"StatusBit2Runs", FIELD_STATUS, 0x04, true},
                    Guard{"WindowReadyRuns", FIELD_STATUS, 0x01, true},
                    Guard{"StateWithoutWindowRuns", FIELD_MSG_STATE, 0x0A, true},
                    Guard{"Fade", FADE_STATE, 0x01, false}, Guard{"Text", TEXT_STATE, 0x01, false},
                    Guard{"NoScript", SCRIPT_FLAGS, 0x00, false}, Guard{"MessagePending", SCRIPT_FLAGS, 0x03, false}),
    [](const testing::TestParamInfo<Guard>& info) { return std::string(info.param.name); });

// Needs two bytes changed together, which a Guard row cannot express: the window bit is on, but
// the state is $0A instead of $0B.
TEST(ScriptRunner, WindowNotReadyHoldsTheScript) {
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, RUNNER, [](GuestMachine& m) {
        resumable(m);
        m.write8(FIELD_STATUS, 0x01), m.write8(FIELD_MSG_STATE, 0x0A);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(WORK + 1), 0x00);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 0xFFFF);
}

// Runner calls, one a frame with frame_counter counting up from `from`,
// until the tick wait ends; both paths alike. Returns the calls it took.
int frames_of_tick_wait(uint8_t ticks, uint16_t from) {
    int calls[2] = {0, 0};
    GuestMachine machines[2] = {GuestMachine(GuestPath::Interpreted), GuestMachine(GuestPath::Translated)};
    for (int i = 0; i < 2; ++i) {
        GuestMachine& m = machines[i];
        resumable(m);
        // Bit 0 is the running script and bit 2 the tick wait. The timer holds the ticks still to
        // come.
        m.write8(SCRIPT_FLAGS, 0x05), m.write8(SCRIPT_TIMER, ticks);
        // The limit of 4000 calls keeps a wait that never ends from hanging the test. It has to
        // stay above the longest wait tried here, 2048 calls.
        for (uint16_t f = from; calls[i] < 4000 && (m.read8(SCRIPT_FLAGS) & 0x04); ++f) {
            write16(m, FRAME_COUNTER, f);
            EXPECT_TRUE(m.call(INTERPRETER, RUNNER).returned);
            ++calls[i];
            EXPECT_EQ(read16(m, SCRIPT_PC), 0xFFFF) << "no word runs while the wait lasts";
        }
    }
    // The machines ran one after the other, each through its own loop, so they are compared once
    // at the end and not after each call.
    EXPECT_EQ(first_difference(machines[0], {}, machines[1], {}), "");
    EXPECT_EQ(calls[0], calls[1]);
    // Even the call that ends the wait must not run a word, so script 7's mark is still missing.
    EXPECT_EQ(machines[1].read8(WORK + 1), 0x00);
    return calls[1];
}

TEST(ScriptRunner, TickWaitOfOneEndsOnTheNextEighthFrame) {
    // A tick falls when the frame counter is a multiple of 8. Starting at $0100 the first call is
    // already a tick. From $0101 the calls run up to $0108, which makes 8, and from $0107 there
    // are 2.
    EXPECT_EQ(frames_of_tick_wait(1, 0x0100), 1);
    EXPECT_EQ(frames_of_tick_wait(1, 0x0101), 8);
    EXPECT_EQ(frames_of_tick_wait(1, 0x0107), 2);
}

// The count is lowered before it is tested, so 0 wraps to 255 instead of ending at once. The first
// tick comes on frame 8, after 8 calls, and the other 255 take 8 calls each: 8 + 2040 = 2048.
TEST(ScriptRunner, TickWaitOfZeroLasts256Ticks) { EXPECT_EQ(frames_of_tick_wait(0, 0x0001), 255 * 8 + 8); }

TEST(ScriptRunner, TheWordAfterATickWaitRunsOnTheFollowingFrame) {
    GuestMachinePair p;
    p.both([](GuestMachine& m) {
        resumable(m);
        m.write8(SCRIPT_FLAGS, 0x05), m.write8(SCRIPT_TIMER, 1);
        // Frame 8 is a tick, so the first call brings the timer from 1 to 0 and clears bit 2. The
        // second call, with the wait gone, runs script 7 to its $77 mark.
        write16(m, FRAME_COUNTER, 0x0008);
    });
    ASSERT_EQ(p.call(INTERPRETER, RUNNER).difference, "");
    EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS), 0x01);
    EXPECT_EQ(p.translated.read8(WORK + 1), 0x00);
    ASSERT_EQ(p.call(INTERPRETER, RUNNER).difference, "");
    EXPECT_EQ(p.translated.read8(WORK + 1), 0x77);
}

// ---- Message words and the window's call ----------------------------------

TEST(ScriptMessage, APendingMessageOpensThroughTheTextEngine) {
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, SHOW, [](GuestMachine& m) {
        quiet(m, 5);
        // Word $210B splits into its bytes: $0B becomes the message index, and the high byte $21
        // gives group 1. Showing it clears bit 1 of the script flags and leaves bit 0, so the
        // script stays active behind the text.
        m.write8(SCRIPT_FLAGS, 0x03), write16(m, SCRIPT_MSG, 0x210B);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x01);
    EXPECT_EQ(r.translated.read8(MSG_GROUP), 0x01);
    EXPECT_EQ(r.translated.read8(MSG_INDEX), 0x0B);
    EXPECT_NE(r.translated.read8(TEXT_STATE), 0x00);
}

TEST(ScriptMessage, NothingPendingShowsNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, SHOW, [](GuestMachine& m) {
        quiet(m, 5);
        // The message word is the same as in the test above, but bit 1 is clear. The flag alone
        // must decide, so an old word left in SCRIPT_MSG is not shown again; index $55 would be
        // overwritten if it were.
        m.write8(SCRIPT_FLAGS, 0x01), write16(m, SCRIPT_MSG, 0x210B), m.write8(MSG_INDEX, 0x55);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x01);
    EXPECT_EQ(r.translated.read8(MSG_INDEX), 0x55);
    EXPECT_EQ(r.translated.read8(TEXT_STATE), 0x00);
}

// ---- The window commands, called alone ------------------------------------

struct WindowCommand {
    const char* name;
    uint16_t handler;
    // Window status and state before the call, then after it. The expected substate needs no field
    // of its own, since the test derives it from field_msg_after.
    uint8_t status_before, state_before;
    uint8_t status_after, state_after;
    uint16_t field_msg_after;
};

class ScriptWindowCommand : public testing::TestWithParam<WindowCommand> {};

TEST_P(ScriptWindowCommand, ActsOnlyAsTheWindowStands) {
    const WindowCommand& w = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, w.handler, [&](GuestMachine& m) {
        quiet(m, 8);
        m.write8(SCRIPT_FLAGS, 0x01);
        m.write8(FIELD_STATUS, w.status_before), m.write8(FIELD_MSG_STATE, w.state_before);
        // Values that neither command would write itself, so a changed substate or message word
        // shows that the window was opened anew.
        m.write8(FIELD_MSG_SUBSTATE, 0x44), write16(m, FIELD_MSG, 0x2208);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FIELD_STATUS), w.status_after);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), w.state_after);
    EXPECT_EQ(read16(m, FIELD_MSG), w.field_msg_after);
    // Opening a window resets message and substate together: $FFFF goes with 0. In the other cases
    // both keep what was put there.
    EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), w.field_msg_after == 0xFFFF ? 0x00 : 0x44);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "returns, the script paused";
}

// $4C4E closes and $4C59 opens. Closing leaves the window bit on and moves the state from $0B to
// $0C. Opening adds bit 0 to the status and keeps the rest, $04 becoming $05, with the state back
// at 0. Closing without a window and opening a second time change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWindowCommand,
    testing::Values(WindowCommand{"CloseOpenWindow", 0x4C4E, 0x01, 0x0B, 0x01, 0x0C, 0x2208},
                    WindowCommand{"CloseNoWindow", 0x4C4E, 0x00, 0x0B, 0x00, 0x0B, 0x2208},
                    WindowCommand{"OpenNoWindow", 0x4C59, 0x04, 0x0B, 0x05, 0x00, 0xFFFF},
                    WindowCommand{"OpenOpenWindow", 0x4C59, 0x01, 0x0B, 0x01, 0x0B, 0x2208}),
    [](const testing::TestParamInfo<WindowCommand>& info) { return std::string(info.param.name); });

TEST(ScriptWaitTicks, TakesTheOperandsLowByteAndSetsTheWait) {
    // Script 8's word 3 is wait_ticks, word 4 its operand 1.
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, 0x4C78, [](GuestMachine& m) {
        // The handler is called with SCRIPT_PC still on its command word, 3. It must advance by
        // itself to read the operand and stay there, because the runner's own advance then leads
        // to word 5. Timer $55 would survive if the operand were not taken.
        quiet(m, 8);
        m.write8(SCRIPT_FLAGS, 0x01), write16(m, SCRIPT_PC, 3), m.write8(SCRIPT_TIMER, 0x55);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_TIMER), 1);
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x05);
    EXPECT_EQ(read16(r.translated, SCRIPT_PC), 4) << "on its operand";
}

// ---- The number print -------------------------------------------------------

struct Number {
    // A 24-bit value and the digit bytes expected for it, without the end byte, which the test
    // appends.
    const char* name;
    uint32_t value;
    std::vector<uint8_t> bytes;
};

class ScriptNumberPrint : public testing::TestWithParam<Number> {};

TEST_P(ScriptNumberPrint, DigitBytesWithoutLeadingZerosThenTheEnd) {
    const Number& n = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, PRINT, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        // The $AA fill reaches past the longest text, seven digits and the end, so a byte written
        // too many is seen.
        m.fill(0xC200, 16, 0xAA);
        // The value is passed in three bytes, the high one in D and the low two in BC. For 1234567
        // = $12D687 that is D = $12 and BC = $D687. E gets $33, which is no part of the number and
        // must not affect the digits.
        m.set_hl(0xC200), m.set_bc(uint16_t(n.value)), m.set_de(uint16_t(n.value >> 16 << 8 | 0x33));
    });
    ASSERT_EQ(r.difference, "");
    std::vector<uint8_t> expected = n.bytes;
    expected.push_back(0xF0);
    EXPECT_EQ(r.translated.read(0xC200, expected.size()), expected);
    EXPECT_EQ(r.translated.read8(uint16_t(0xC200 + expected.size())), 0xAA);
    // HL is left on the end byte, not behind it, so more text written from HL would replace the
    // end.
    EXPECT_EQ(r.translated_call.regs.hl(), 0xC200 + expected.size() - 1) << "HL on the end";
}

// Zero still prints one digit, and zeros after the first digit are kept. There are seven places at
// most, so the top one is not limited to 9: the largest 24-bit value, 16777215, gives 16 as a
// single byte and then 7, 7, 7, 2, 1, 5.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptNumberPrint,
                         testing::Values(Number{"Zero", 0, {0}}, Number{"Hundred", 100, {1, 0, 0}},
                                         Number{"Millions", 1234567, {1, 2, 3, 4, 5, 6, 7}},
                                         Number{"Largest", 16777215, {16, 7, 7, 7, 2, 1, 5}},
                                         Number{"NinesAndEights", 9898989, {9, 8, 9, 8, 9, 8, 9}}),
                         [](const testing::TestParamInfo<Number>& info) { return std::string(info.param.name); });

// ---- The step triggers ------------------------------------------------------

struct Arrival {
    // One arrival of the player on a position of a map, and the script that should start there, if
    // one does.
    const char* name;
    uint8_t group, map;
    uint16_t x, y;
    int flag_set;          // -1: none
    uint8_t script_flags;  // before
    int started;           // the script number, -1 none
    bool window;
    uint8_t waiting = 0;   // script_flags after a start that stops on a wait other than a message
};

class StepTrigger : public testing::TestWithParam<Arrival> {};

TEST_P(StepTrigger, StartsTheFirstLiveTriggerOnThePosition) {
    const Arrival& a = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, TRIGGERS, [&](GuestMachine& m) {
        use_interpreter_test_triggers(m);
        fill_ram(m, 0x00);
        sane_field(m, 0, a.group, a.map);
        write16(m, PLAYER_X, a.x), write16(m, PLAYER_Y, a.y);
        // Group and index get $EE so that an arrival that starts nothing can be seen to leave them
        // alone.
        m.write8(SCRIPT_FLAGS, a.script_flags), m.write8(SCRIPT_GROUP, 0xEE), m.write8(SCRIPT_INDEX, 0xEE);
        // All bits on, so the check for $FC below shows that a start clears the two lowest bits
        // and leaves the other six.
        m.write8(SCRIPT_FLAGS2, 0xFF);
        write16(m, FIELD_MSG, 0x1234);
        // Must be switched on before the call, since the check on the party names looks for a
        // routine's entry in this trace.
        m.record_entry_trace(true);
        // Flag $050 is byte 10, mask $80. A negative number leaves all the flags clear.
        if (a.flag_set >= 0) m.write8(uint16_t(EVENT_FLAGS + a.flag_set / 8), uint8_t(0x80 >> (a.flag_set & 7)));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The search leaves its result here: the number of the script to start, or $FF when no trigger
    // fits.
    EXPECT_EQ(m.read8(MATH_SCRATCH), a.started < 0 ? 0xFF : a.started);
    if (a.started < 0) {
        EXPECT_EQ(m.read8(SCRIPT_GROUP), 0xEE);
        EXPECT_EQ(m.read8(SCRIPT_FLAGS), a.script_flags);
        return;
    }
    EXPECT_EQ(m.read8(SCRIPT_GROUP), a.group);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), a.started);
    // The trace is taken from the interpreted machine, unlike the memory values around it, which
    // are read from the translated one.
    const std::vector<GuestEntry>& trace = r.interpreted.entry_trace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), GuestEntry{0x04, 0x489D}), trace.end()) << "the party names first";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2), 0xFC);
    // A start that opens a window stops with its message pending, $03. Without one, `waiting` is
    // expected: 0 when the script has already ended within the call, or the wait bits that stopped
    // it.
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), a.window ? 0x03 : a.waiting);
    EXPECT_EQ(m.read8(FIELD_STATUS), a.window ? 0x01 : 0x00);
    EXPECT_EQ(read16(m, FIELD_MSG), a.window ? 0xFFFF : 0x1234);
    if (a.window) {
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0);
    }
}

// Both coordinates are compared in full: y 520 + $100 has the same low byte as 520 and still finds
// nothing. A set flag switches off its own record and the search goes on, so with flag $050 set on
// map $30/3 the second record starts script 2 instead of script 1. Any script already running
// blocks the search.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepTrigger,
    testing::Values(Arrival{"PassageFirstCell", 1, 0, 248, 520, -1, 0, 0x2E, true},
                    Arrival{"PassageSecondCell", 1, 0, 264, 520, -1, 0, 0x2E, true},
                    Arrival{"ColumnLastCell", 1, 0, 280, 216, -1, 0, 0x30, true},
                    Arrival{"PassageFlagSet", 1, 0, 248, 520, 0x040, 0, -1, false},
                    Arrival{"ScriptRunning", 1, 0, 248, 520, -1, 0x01, -1, false},
                    Arrival{"YHighByteDiffers", 1, 0, 248, 520 + 0x100, -1, 0, -1, false},
                    Arrival{"XOnly", 1, 0, 248, 536, -1, 0, -1, false},
                    Arrival{"FlagSetLaterRecordMatches", 0x30, 3, 88, 88, 0x050, 0, 2, false},
                    Arrival{"FirstOfTwoOnACell", 0x30, 3, 88, 88, -1, 0, 1, false},
                    Arrival{"EndAtOnceNoWindow", 0x30, 6, 216, 200, -1, 0, 0x10, false},
                    Arrival{"ThirdCellOwnScript", 0x30, 6, 248, 200, -1, 0, 0x12, false},
                    Arrival{"FlagWordBytesAndToOne", 0x30, 4, 104, 88, -1, 0, 3, false},
                    // The scene's queued moves and camera pan: running, records and camera bits.
                    Arrival{"StartsOnACameraPanNoWindow", 1, 2, 56, 72, -1, 0, 7, false, 0x91},
                    Arrival{"WorldMapEmpty", 0, 0, 248, 520, -1, 0, -1, false},
                    Arrival{"DefaultTable", 5, 2, 248, 520, -1, 0, -1, false}),
    [](const testing::TestParamInfo<Arrival>& info) { return std::string(info.param.name); });

TEST(StepTriggerTable, DefaultTableAndEmptyListInPlace) {
    // The tests' own trigger lists are not put in here, so the tables are read as the machine
    // holds them.
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(0x10);
    // A list that begins with the end word $FFFF is empty. Sharing this one address lets any map
    // without triggers point to it.
    EXPECT_EQ(read16(m, 0x68AE), 0xFFFF);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read16(m, uint16_t(0x6AAA + 2 * i)), 0x68AE) << i;
    int defaults = 0;
    // Each group has a two-byte pointer from $6840 on, and each comparison adds 1 when it leads to
    // the default table at $6AAA.
    for (int g = 0; g < 54; ++g) defaults += read16(m, uint16_t(0x6840 + 2 * g)) == 0x6AAA;
    EXPECT_EQ(defaults, 54 - 4) << "groups 0, 1, $0C and $30 have tables of their own";
    // Group 0 has a table of its own, but its first map points to the same empty list, which is
    // why the row WorldMapEmpty starts nothing.
    const uint16_t world = read16(m, 0x6840);
    EXPECT_EQ(read16(m, world), 0x68AE);
}

}  // namespace
