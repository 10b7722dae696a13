// The field control (04:4001) on both paths: the activity that each
// field_status advances by the entry trace, the frames in which nothing runs,
// the command-menu frame and what its closing asks for by menu_walk_mode, and
// the wave transition's state table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Calls the routine with chosen RAM contents and judges it by which known addresses the entry
// trace holds and by the cells it leaves behind. The prepare function gives a field in which
// nothing blocks the control, and each test then changes only the cells it is about, so those
// writes must come after it. The menu tests build on prepare_close, which adds a party, script
// markers and a hook that ends the menu within the call. Every call runs on both paths and must
// leave no difference; after that the cells are read from the translated machine and the trace
// from the interpreted one.
constexpr uint16_t FIELD_MOVE_TIMER = 0xD285, MENU_STATE = 0xC903, FIELD_SEQ_ACTIVE = 0xCBA2;
constexpr uint16_t MENU_WALK_MODE = 0xCBA3, PARTY_WALK_MODE = 0xD289, FIELD_SEQ_STATE = 0xC8FB;
constexpr uint16_t EVENT_COUNTER = 0xD1B7, RECORD_19 = 0xCED7, FLAG_61_BYTE = 0xD236 + 0x61 / 8;
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_FLAGS2 = 0xD07D;
constexpr uint16_t FIELD_MSG = 0xC915, FIELD_MSG_STATE = 0xC913, FIELD_MSG_SUBSTATE = 0xC914;
constexpr uint16_t TEXT_CANVAS = 0xC80A;
// Flags count from the top bit of each byte: 0x61 / 8 = 12 gives the byte 0xD242, and 0x61 & 7 = 1
// gives the mask 0x40.
constexpr uint8_t FLAG_61_MASK = 0x80 >> (0x61 & 7);
// Any state from 10 to 18 would do, since their table entries all lead to the bare return at
// 04:4C76.
constexpr uint8_t IDLE_WAVE_STATE = 12;

// Everything the control may reach, in the order of the decision.
const std::vector<std::string> CONTROL_CALLS = {"04:4C4C", "04:4C76", "04:44D3", "1F:4001", "04:5ED8", "04:6223",
                                                "04:40CE", "1E:5F38", "03:426B", "04:4AEB", "04:40B9", "04:489D",
                                                "10:49B8", "04:53CD", "04:4F34", "04:44DA", "04:40E0"};

// fill_ram has to come first, because the writes below replace what it left. The transition and
// the move timer must be zero, or the control runs nothing whatever field_status holds.
void prepare(GuestMachine& m, uint8_t field_status) {
    fill_ram(m);
    m.write8(CGB_FLAG, 1), m.write8(SGB_FLAG, 0), m.write8(GAME_SELECT, 0);
    m.write8(FIELD_TRANSITION, 0), m.write8(FIELD_MOVE_TIMER, 0);
    m.write8(FIELD_STATUS, field_status);
    m.write8(MENU_STATE, IDLE_WAVE_STATE);
    m.write8(FIELD_SEQ_ACTIVE, 0);
    m.write8(FIELD_SEQ_STATE, 0), m.write8(FIELD_SEQ_STATE + 1, 0);  // the overview's first step
    m.write8(MENU_WALK_MODE, 0);
    m.write8(FIELD_MSG_STATE, 3);  // a message window state that only waits a frame
    // the command menu in its input state waiting for the jingle (sound slot
    // 2 busy): its frame step changes nothing
    m.write8(0xC90B, 3), m.write8(0xD44E, 1), m.write8(0xDC38, 0x00);
}

// calls is compared as a whole with what was reached out of CONTROL_CALLS, so an extra activity
// fails a row just as a missing one does.
struct PriorityCase {
    const char* name;
    uint8_t field_status;
    std::vector<std::string> calls;
};

class FieldControlPriority : public testing::TestWithParam<PriorityCase> {};

// 04:4C76 belongs here only because prepare selects an idle state; a working state would jump to
// its own routine instead.
const std::vector<std::string> WAVE = {"04:4C4C", "04:4C76"};
const std::vector<std::string> FACILITY = {"04:44D3", "1F:4001"};
// 04:4AEB is reached in menu frames even while bit 1 stays set, so finding it in a trace does not
// show that the menu closed.
const std::vector<std::string> MENU = {"03:426B", "04:4AEB"};

// The facility dispatcher runs facilities that are not all written: it
// returns at once here, as a `ret` would. (A watch single-steps the call,
// which puts fall-throughs into the trace too, so only these cases set one.)
void return_from_the_facility(GuestMachine& m) {
    // The hook must fire on entry, while the return address is still on top of the stack. It is
    // stored low byte first: 0x34 at sp and 0x12 at sp + 1 give pc = 0x1234, and sp then moves up
    // by 2.
    m.on_reaching(0x1F, 0x4001, [](GuestMachine& at) {
        GBContext* c = &at.ctx();
        c->pc = uint16_t(at.read8(c->sp) | at.read8(uint16_t(c->sp + 1)) << 8);
        c->sp = uint16_t(c->sp + 2);
    });
}

TEST_P(FieldControlPriority, AdvancesOnlyTheFirstActivity) {
    const PriorityCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [&](GuestMachine& m) {
        prepare(m, c.field_status);
        // The row's expected list doubles as the switch for the hook, so a new facility row must
        // use FACILITY itself or an equal list.
        if (c.calls == FACILITY) return_from_the_facility(m);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS), c.calls);
}

// The "over the rest" rows peel off one winner at a time: 0xFF runs the wave, 0xDF without 0x20
// the facility, 0xCF without 0x10 the message window, 0xCE without 0x01 the sequence, 0xC6 without
// 0x08 the menu, 0xC4 without 0x02 the zone change, 0xC0 without 0x04 the battle start, and 0x80
// is left for the door. 04:40CE shows up only once the first five bits are all clear.
INSTANTIATE_TEST_SUITE_P(
    Bits, FieldControlPriority,
    testing::Values(
        PriorityCase{"AllBits", 0xFF, WAVE}, PriorityCase{"Wave", 0x20, WAVE},
        PriorityCase{"WaveOverTheMessageWindow", 0x21, WAVE}, PriorityCase{"AllButWave", 0xDF, FACILITY},
        PriorityCase{"Facility", 0x10, FACILITY}, PriorityCase{"FacilityOverTheMessageWindow", 0x11, FACILITY},
        PriorityCase{"MessageWindowOverTheRest", 0xCF, {"04:5ED8"}}, PriorityCase{"MessageWindow", 0x01, {"04:5ED8"}},
        PriorityCase{"SequenceOverTheMenu", 0x0A, {"04:6223"}}, PriorityCase{"SequenceOverTheRest", 0xCE, {"04:6223"}},
        PriorityCase{"Sequence", 0x08, {"04:6223"}}, PriorityCase{"MenuOverTheRest", 0xC6, MENU},
        PriorityCase{"Menu", 0x02, MENU}, PriorityCase{"ZoneChangeOverTheRest", 0xC4, {"04:40CE", "04:53CD"}},
        PriorityCase{"ZoneChange", 0x04, {"04:40CE", "04:53CD"}},
        PriorityCase{"BattleStartOverTheDoor", 0xC0, {"04:40CE", "04:4F34"}},
        PriorityCase{"BattleStart", 0x40, {"04:40CE", "04:4F34"}}, PriorityCase{"Door", 0x80, {"04:40CE", "04:44DA"}},
        PriorityCase{"NoBitSet", 0x00, {"04:40CE"}}),
    [](const testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

// With no bit set the decision's second half runs on into the idle input.
TEST(FieldControl, NoBitSetReachesTheIdleInput) {
    // The NoBitSet row cannot show this address, because it is reached by running on and not by a
    // call, so a hook counts it. Both machines share the one counter, hence 2.
    int reached_idle = 0;
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [&](GuestMachine& m) {
        prepare(m, 0x00);
        m.on_reaching(0x04, 0x40E0, [&](GuestMachine&) { ++reached_idle; });
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached_idle, 2) << "on both paths";
}

TEST(FieldControl, NothingRunsDuringAMapChangeOrAFieldMove) {
    struct Hold {
        uint8_t transition, move_timer;
    };
    // field_status is 0xFF here, so a gate that failed to hold would let the wave run. The timer
    // is tried with only its top bit and only its lowest bit set, so a check of one bit alone
    // would fail.
    for (const Hold& h : {Hold{1, 0}, Hold{5, 0}, Hold{0, 0x80}, Hold{0, 0x01}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [&](GuestMachine& m) {
            prepare(m, 0xFF);
            m.write8(FIELD_TRANSITION, h.transition), m.write8(FIELD_MOVE_TIMER, h.move_timer);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS), std::vector<std::string>{})
            << "field_transition " << int(h.transition) << ", field_move_timer " << int(h.move_timer);
    }
}

TEST(FieldControl, TheSequenceStandsInForTheMenu) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) {
        prepare(m, 0x02);
        // The status still has only the menu bit. This cell swaps the menu step 03:426B for
        // 1E:5F38, while 04:4AEB is reached as before.
        m.write8(FIELD_SEQ_ACTIVE, 1);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS), (std::vector<std::string>{"1E:5F38", "04:4AEB"}));
}

// An idle wave-transition state leaves everything as it was.
TEST(FieldControl, AnIdleWaveStateChangesNothing) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare(m, 0x20); });
    // The snapshot covers 0xC000 to 0xDAFF; changes from 0xDB00 up are not seen by this
    // comparison. One machine is enough, as the difference check ties the other to it.
    const std::vector<uint8_t> before = pair.translated.read(0xC000, 0xDB00 - 0xC000);
    GuestCallPair r = pair.call(0x04, 0x4001);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(pair.translated.read(0xC000, 0xDB00 - 0xC000), before);
}

TEST(FieldControl, TheWaveStateTableHoldsTheTenStatesThenReturns) {
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(0x04);
    // The operand is stored low byte first, so 0x03, 0xC9 is 0xC903, the address of MENU_STATE.
    // The jump table starts directly after these four bytes, at 0x4C50.
    EXPECT_EQ(m.read(0x4C4C, 4), (std::vector<uint8_t>{0xFA, 0x03, 0xC9, 0xC7})) << "ld a, [menu_state]; rst $00";
    const std::vector<uint16_t> targets = {0x4C77, 0x4CF6, 0x4D1B, 0x4DC9, 0x4DFC, 0x4E1E, 0x4E33,
                                           0x4E66, 0x4E8F, 0x4EAD, 0x4C76, 0x4C76, 0x4C76, 0x4C76,
                                           0x4C76, 0x4C76, 0x4C76, 0x4C76, 0x4C76};
    for (size_t i = 0; i < targets.size(); ++i) {
        // Entries are two bytes wide: state 12 is read at 0x4C50 + 24 = 0x4C68, and the last one,
        // state 18, at 0x4C74. The table therefore ends right where the bare return at 0x4C76
        // begins.
        EXPECT_EQ(read16(m, uint16_t(0x4C50 + 2 * i)), targets[i]) << "menu_state " << i;
    }
    EXPECT_EQ(m.read8(0x4C76), 0xC9) << "the bare return of states 10-18";
}

// The command menu closes in this frame: its step (03:426B) clears bit 1.
void menu_closes(GuestMachine& m) {
    // The hook only writes and does not return, so the real menu step still runs after it; prepare
    // has put that step into a waiting state that leaves the cleared bit alone.
    m.on_reaching(0x03, 0x426B, [](GuestMachine& at) { at.write8(FIELD_STATUS, at.read8(FIELD_STATUS) & ~0x02); });
}

// Fills the cells a close may touch with values that make a change visible: three members in
// order, 0x77 as a script that was never asked for, and blank tiles where the name would be drawn.
// With closes false the hook is left out and bit 1 stays set.
void prepare_close(GuestMachine& m, uint8_t walk_mode, uint8_t party_walk_mode, bool closes = true) {
    prepare(m, 0x02);
    m.write8(MENU_WALK_MODE, walk_mode), m.write8(PARTY_WALK_MODE, party_walk_mode);
    m.write8(MAP_GROUP, 0x0B);
    m.write8(PARTY_COUNT, 3);
    const uint8_t order[] = {0, 1, 2};
    m.write(PARTY_ORDER, order);
    const uint8_t name[] = {0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0xF0, 0xF0, 0xF0};
    m.write(PARTY_RECORDS, name);
    m.write8(SCRIPT_FLAGS, 0x5A), m.write8(SCRIPT_FLAGS2, 0xFF);
    m.write8(SCRIPT_GROUP, 0x77), m.write8(SCRIPT_INDEX, 0x77);
    // With the LCD off, video memory can be written at any time, so drawing does not depend on the
    // screen's timing.
    m.write8(LCDC, 0x00);
    m.fill(0x9540, 0x40, 0x00);
    if (closes) menu_closes(m);
    m.record_entry_trace(true);
}

TEST(FieldControlMenuClose, WalkModeOneMakesThePartyMembersZeroAndTwo) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) { prepare_close(m, 1, 1); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PARTY_COUNT), 2);
    // Member 1 is dropped and member 2 moves up; the freed third place holds 0xFF.
    EXPECT_EQ(m.read(PARTY_ORDER, 3), (std::vector<uint8_t>{0, 2, 0xFF}));
    EXPECT_NE(m.read(0x9540, 0x40), std::vector<uint8_t>(0x40, 0x00)) << "the hero's name drawn at $9540";
    EXPECT_EQ(read16(m, TEXT_CANVAS), 0x9280) << "the message canvas current again";
    EXPECT_EQ(m.read(TEXT_CANVAS + 2, 2), (std::vector<uint8_t>{2, 18}));
    EXPECT_EQ(m.read(0x9280, 2), (std::vector<uint8_t>{0xFF, 0x00})) << "and cleared";
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 0x77) << "no script";
    EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS), (std::vector<std::string>{"03:426B", "04:4AEB"}));
}

TEST(FieldControlMenuClose, WalkModeOneWithTwoWalkersStartsTheGroupsScript14) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) { prepare_close(m, 1, 2); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(PARTY_ORDER, 3), (std::vector<uint8_t>{0, 2, 0xFF}));
    // The group is the map group 0x0B from prepare_close, not a fixed number. Only the party walk
    // mode, 2 instead of 1, differs from the test before.
    EXPECT_EQ(m.read8(SCRIPT_GROUP), 0x0B);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 0x14);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0) << "cleared before the script starts";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2), 0xFC) << "bits 0 and 1 cleared";
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00) << "no message pending: no window";
    EXPECT_EQ(m.read(FIELD_MSG, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS),
              (std::vector<std::string>{"03:426B", "04:4AEB", "04:489D", "10:49B8"}));
}

// A script whose first word is a message: the script start sets bits 0 and 1
// of script_flags, and the window opens for the script's messages.
TEST(FieldControlMenuClose, AScriptMessageOpensTheWindowForTheScript) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) {
        prepare_close(m, 1, 2);
        m.write8(FIELD_MSG, 0x08), m.write8(FIELD_MSG + 1, 0x22);
        // Both start at 9 so that the reset to 0 can be seen when the window opens.
        m.write8(FIELD_MSG_STATE, 9), m.write8(FIELD_MSG_SUBSTATE, 9);
        // Stands in for the script start: it leaves the flags as a message would and returns, so
        // the outcome rests on the flags and not on any script's content.
        m.on_reaching(0x10, 0x49B8, [](GuestMachine& at) { at.write8(SCRIPT_FLAGS, 0x03), return_at_once(at); });
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(FIELD_MSG, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x01);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
    EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0);
}

// A script whose first word is a command: only bit 0 of script_flags, no
// window.
TEST(FieldControlMenuClose, AScriptCommandOpensNoWindow) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) {
        prepare_close(m, 1, 2);
        m.write8(FIELD_MSG, 0x08), m.write8(FIELD_MSG + 1, 0x22);
        // Only this value differs from the message case, 0x01 instead of 0x03, and the message
        // number written above must survive.
        m.on_reaching(0x10, 0x49B8, [](GuestMachine& at) { at.write8(SCRIPT_FLAGS, 0x01), return_at_once(at); });
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(FIELD_MSG, 2), (std::vector<uint8_t>{0x08, 0x22}));
    EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0x00);
}

TEST(FieldControlMenuClose, WalkModeTwoHappensOnce) {
    // A pair keeps its memory between calls, which the second close needs in order to find the
    // flag that the first one set.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare_close(m, 2, 3);
        // Clears only flag 0x61 and sets its seven neighbours: the byte goes from 0xBF to 0xFF,
        // and a neighbour cleared by mistake would show.
        m.write8(FLAG_61_BYTE, uint8_t(~FLAG_61_MASK));
        m.write8(EVENT_COUNTER, 4), m.write8(RECORD_19, 0x01);
    });
    GuestCallPair first = pair.call(0x04, 0x4001);
    ASSERT_EQ(first.difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(FLAG_61_BYTE), 0xFF) << "event flag $61 set";
    EXPECT_EQ(m.read8(RECORD_19), 0x80) << "record 19 inactive";
    EXPECT_EQ(m.read8(EVENT_COUNTER), 5);
    EXPECT_EQ(m.read(PARTY_ORDER, 3), (std::vector<uint8_t>{0, 1, 2})) << "the party stays";
    EXPECT_EQ(reached(pair.interpreted, CONTROL_CALLS), (std::vector<std::string>{"03:426B", "04:4AEB", "04:40B9"}));

    pair.both([](GuestMachine& m) {
        // Only the menu bit and the record are renewed. Running prepare_close again would refill
        // RAM and lose the flag. With the record back at 0x01, a second deactivation would show as
        // 0x80.
        m.write8(FIELD_STATUS, 0x02), m.write8(RECORD_19, 0x01);
        menu_closes(m);
    });
    GuestCallPair second = pair.call(0x04, 0x4001);
    ASSERT_EQ(second.difference, "");
    EXPECT_EQ(m.read8(RECORD_19), 0x01) << "left alone the second time";
    EXPECT_EQ(m.read8(EVENT_COUNTER), 5);
}

TEST(FieldControlMenuClose, OtherWalkModesAskForNothing) {
    for (uint8_t mode : {0, 3, 0xFF}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [&](GuestMachine& m) {
            // Party walk mode 2 is the value that starts a script under walk mode 1, so a close
            // that ignored the walk mode would be noticed.
            prepare_close(m, mode, 2);
            m.write8(EVENT_COUNTER, 4);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(PARTY_ORDER, 3), (std::vector<uint8_t>{0, 1, 2})) << "mode " << int(mode);
        EXPECT_EQ(r.translated.read8(EVENT_COUNTER), 4) << "mode " << int(mode);
        EXPECT_EQ(reached(r.interpreted, CONTROL_CALLS), (std::vector<std::string>{"03:426B", "04:4AEB"}))
            << "mode " << int(mode);
    }
}

TEST(FieldControlMenuClose, AMenuStillOpenAsksForNothing) {
    // The same modes as in the script 14 test, but without the closing hook: the party stays at 3
    // because bit 1 is still set.
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) { prepare_close(m, 1, 2, false); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(PARTY_COUNT), 3);
    EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0x02);
}

}  // namespace
