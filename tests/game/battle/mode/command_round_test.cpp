// The command round frame by frame on both paths: who is asked, member after
// member in party order, backing out to the member before, run ending the
// input, the defend marks, the first strike leaving out the enemies' choice,
// the action phase's windows and the turn order walked; and the round's end
// and the turn starts of state 9 called alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "command_round_frames.h"
#include "guest_code.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::command_round;

// SLOT_ACTION is an offset added to slot_address(); the other two are full addresses.
constexpr uint16_t SLOT_ACTION = 0x10, NEXT_ACTOR = 0x4A75, TEXT_CANVAS_SIZE_CELL = 0xC80C;
constexpr uint16_t SCENE_TILES = 0xC4C0, SCENE_MAP = 0x98A0;
// Fills the entries of COMMAND_MEMBERS after the last member asked. In the first entry it means
// that no member can give a command.
constexpr uint8_t NOBODY = 0xFF;

// order and asked run by party position and hold member indices, while status and battle_status
// run by member index. With order {2, 0, 1}, the third status belongs to the member asked first.
struct AskedCase {
    const char* name;
    uint8_t game, party_count;
    std::array<uint8_t, 3> order;
    std::array<uint8_t, 3> status, battle_status;  // by member index
    Bytes asked;                                   // command_members
};

class CommandRoundStart : public testing::TestWithParam<AskedCase> {};

TEST_P(CommandRoundStart, ListsWhoMayGiveACommand) {
    const AskedCase& c = GetParam();
    Round r;
    r.game = c.game, r.party_count = c.party_count, r.party_order = c.order;
    for (int m = 0; m < 3; ++m) {
        r.members[size_t(m)].status = c.status[size_t(m)];
        // Every member enters the round already marked as defending, so the check below that the
        // mark is gone can fail if the round start does not clear it.
        r.members[size_t(m)].battle_status = c.battle_status[size_t(m)] | DEFENDING;
    }
    // The check for 0, 0, 0 needs the command bytes as the round start leaves them. Tests that
    // keep the markers expect UNTOUCHED in bytes the input did not write.
    r.markers = false;
    // Leftovers that differ from what the start must write: a run chosen, position 2, a false
    // member list and substate 9. A start that skipped one of these cells would show.
    r.cells = {{RUN_CHOSEN, 1}, {COMMAND_POS, 2}, {COMMAND_MEMBERS, 0x44}, {MODE_SUBSTATE, 9}};
    for (int s = 0; s < 8; ++s) r.cells.push_back({uint16_t(slot_address(s) + SLOT_ACTION), 0x05});
    RoundFrames f(r);
    // A fatal googletest failure inside a helper ends only that helper, so a failed setup has to
    // be tested for here before its memory is read.
    ASSERT_FALSE(testing::Test::HasFailure());
    GuestMachine& m = f.m();
    EXPECT_EQ(m.read(COMMAND_MEMBERS, 3), c.asked);
    EXPECT_EQ(m.read8(FIRST_MEMBER), c.asked[0]);
    EXPECT_EQ(m.read8(COMMAND_POS), 0);
    EXPECT_EQ(m.read8(RUN_CHOSEN), 0);
    for (int member = 0; member < 3; ++member) {
        EXPECT_EQ(f.command(member), (Bytes{0, 0, 0})) << "member " << member << ": the round reset";
        EXPECT_EQ(f.battle_status(member) & DEFENDING, 0) << "member " << member;
    }
    for (int s = 0; s < 8; ++s) EXPECT_EQ(m.read8(uint16_t(slot_address(s) + SLOT_ACTION)), 0x33) << "slot " << s;
    // With nobody to ask, state 6 follows directly. The case must return here, since 0xFF is no
    // member index and record_address() below needs one.
    if (c.asked[0] == NOBODY) {
        EXPECT_EQ(m.read8(MODE_STATE), 6) << "the enemies choose at once";
        return;
    }
    const uint16_t record = record_address(c.asked[0]);
    EXPECT_EQ(m.read8(MODE_STATE), 4);
    EXPECT_EQ(m.read8(MODE_SUBSTATE), 0);
    EXPECT_EQ(m.read8(ROUND_ACTOR), c.asked[0]);
    // Pointers lie in memory with the low byte first, so the second cell is shifted up by 8.
    // COMMAND_PTR points RECORD_COMMAND bytes into the record that ROUND_ACTOR_PTR names.
    EXPECT_EQ(m.read8(ROUND_ACTOR_PTR) | m.read8(ROUND_ACTOR_PTR + 1) << 8, record);
    EXPECT_EQ(m.read8(COMMAND_PTR) | m.read8(COMMAND_PTR + 1) << 8, record + RECORD_COMMAND);
}

// The expected list is packed to the front, not kept by position: in OnlyTheMiddlePosition the
// order {1, 2, 0} with members 0 and 1 fallen gives {2, NOBODY, NOBODY}. In TwoPositions member 2
// is fit to act but stands third in a party of two, so it is left out.
INSTANTIATE_TEST_SUITE_P(
    Rounds, CommandRoundStart,
    testing::Values(
        AskedCase{"Everyone", 1, 3, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, {0, 1, 2}},
        AskedCase{"InPartyOrder", 1, 3, {2, 0, 1}, {0, 0, 0}, {0, 0, 0}, {2, 0, 1}},
        AskedCase{"FallenAndSleepingSkipped", 1, 3, {0, 1, 2}, {0, FALLEN, 0}, {0, 0, ASLEEP}, {0, NOBODY, NOBODY}},
        AskedCase{"SleeperFirstInOrder", 1, 3, {2, 0, 1}, {0, 0, 0}, {0, 0, ASLEEP}, {0, 1, NOBODY}},
        AskedCase{"OnlyTheMiddlePosition", 1, 3, {1, 2, 0}, {FALLEN, FALLEN, 0}, {0, 0, 0}, {2, NOBODY, NOBODY}},
        AskedCase{"TwoPositions", 1, 2, {1, 0, 2}, {0, 0, 0}, {0, 0, 0}, {1, 0, NOBODY}},
        AskedCase{"Nobody", 1, 3, {0, 1, 2}, {FALLEN, 0, FALLEN}, {0, ASLEEP | 0x03, 0}, {NOBODY, NOBODY, NOBODY}},
        AskedCase{"TheHero", 0, 1, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, {0, NOBODY, NOBODY}},
        AskedCase{"TheHeroAsleep", 0, 1, {0, 1, 2}, {0, 0, 0}, {ASLEEP, 0, 0}, {NOBODY, NOBODY, NOBODY}}),
    [](const testing::TestParamInfo<AskedCase>& info) { return std::string(info.param.name); });

// The second game's three members, all able to act.
Round party_of_three() { return Round{}; }

// The second member backs out to the first; the first cannot back out.
TEST(CommandRound, BackingOutToTheMemberBefore) {
    RoundFrames f(party_of_three());
    ASSERT_FALSE(testing::Test::HasFailure());
    GuestMachine& m = f.m();
    // The first A takes attack, the second the group under the cursor. The command then reads 1 in
    // its first byte and the group, 0, in its third.
    f.keys({A, A});  // member 0 attacks group 0
    f.settle();
    ASSERT_EQ(m.read8(MODE_STATE), 4);
    EXPECT_EQ(m.read8(COMMAND_POS), 1);
    EXPECT_EQ(m.read8(ROUND_ACTOR), 1) << "the second member asked";
    EXPECT_EQ(m.read8(COMMAND_PTR) | m.read8(COMMAND_PTR + 1) << 8, record_address(1) + RECORD_COMMAND);
    f.press(B);
    f.settle();
    EXPECT_EQ(m.read8(COMMAND_POS), 0);
    EXPECT_EQ(m.read8(ROUND_ACTOR), 0) << "the first member asked again";
    EXPECT_EQ(m.read8(MODE_STATE), 4);
    // Backing out moves the position and the actor but clears nothing in the record, so a command
    // given earlier stays until another is entered over it.
    EXPECT_EQ(f.command(0), (Bytes{1, UNTOUCHED, 0})) << "kept until the new input";
    f.press(B);
    f.settle();
    EXPECT_EQ(m.read8(COMMAND_POS), 0) << "the first member cannot back out";
    EXPECT_EQ(m.read8(ROUND_ACTOR), 0);
    EXPECT_EQ(m.read8(MODE_SUBSTATE), 1);
    f.keys({DOWN, RIGHT, A});  // member 0 defends
    f.settle();
    EXPECT_EQ(m.read8(ROUND_ACTOR), 1);
    f.keys({A, DOWN, A});  // member 1 attacks group 1
    f.settle();
    EXPECT_EQ(m.read8(ROUND_ACTOR), 2);
    EXPECT_EQ(m.read8(COMMAND_POS), 2);
    f.keys({A, A});
    f.frames_until_input_over();
    // Defend writes just the first byte. The 0 in the third is the group of the attack entered
    // before backing out; a member that defends without such an attack keeps UNTOUCHED there, as
    // member 1 does in RunEndsTheInput.
    EXPECT_EQ(f.command(0), (Bytes{3, UNTOUCHED, 0}));
    EXPECT_EQ(f.command(1), (Bytes{1, UNTOUCHED, 1}));
    EXPECT_EQ(f.command(2), (Bytes{1, UNTOUCHED, 0}));
    EXPECT_EQ(f.states_since_start().at(0), 4);
}

// Run ends the input at once; the later members give no command.
TEST(CommandRound, RunEndsTheInput) {
    Round r = party_of_three();
    r.round = 1;
    RoundFrames f(r);
    ASSERT_FALSE(testing::Test::HasFailure());
    GuestMachine& m = f.m();
    f.keys({A, A});            // member 0 attacks
    f.keys({DOWN, RIGHT, A});  // member 1, not the first asked (1 4 / 6 3): defend
    f.settle();
    ASSERT_EQ(m.read8(ROUND_ACTOR), 2);
    // Member 2 backs out before choosing anything, which is why the first byte of its command is
    // still 0 at the end.
    f.press(B);  // back to member 1
    f.settle();
    ASSERT_EQ(m.read8(ROUND_ACTOR), 1);
    f.press(B);  // back to member 0
    f.settle();
    ASSERT_EQ(m.read8(ROUND_ACTOR), 0);
    f.keys({DOWN, A});  // run
    f.frames_until_input_over();
    EXPECT_EQ(m.read8(RUN_CHOSEN), 1);
    // The third byte is again the group 0 of the attack that the run replaced.
    EXPECT_EQ(f.command(0), (Bytes{2, UNTOUCHED, 0}));
    EXPECT_EQ(f.command(1), (Bytes{3, UNTOUCHED, UNTOUCHED})) << "left from the abandoned input";
    EXPECT_EQ(f.command(2), (Bytes{0, UNTOUCHED, UNTOUCHED}));
    // The marks are set from the command bytes when the input is over, not when a member chooses.
    // Member 1's first byte still holds 3, so it is marked although its input was abandoned.
    EXPECT_EQ(f.battle_status(1) & DEFENDING, DEFENDING) << "its defend still marks it";
    EXPECT_EQ(f.battle_status(0) & DEFENDING, 0);
    const std::vector<uint8_t> states = f.states_since_start();
    // State 5 comes up after each command, so the search runs from the back to find the last one.
    // On a reverse iterator, minus 1 is the entry that came later: for 4, 5, 6 it finds 5 and then
    // reads 6. The check against rbegin() makes sure such an entry exists.
    const auto last_input = std::find(states.rbegin(), states.rend(), 5);
    ASSERT_NE(last_input, states.rend());
    ASSERT_NE(last_input, states.rbegin());
    EXPECT_EQ(*(last_input - 1), 6) << "the enemies choose next";
}

// The defend marks: every position whose command is defend.
TEST(CommandRound, DefendMarks) {
    Round r = party_of_three();
    r.party_order = {2, 0, 1};
    RoundFrames f(r);
    ASSERT_FALSE(testing::Test::HasFailure());
    // The same keys choose by what the member is offered: here they give command 2, while for
    // member 0 asked first, as in the second half, they give 3.
    f.keys({DOWN, RIGHT, A});  // member 2, asked first, is offered run there, not defend
    f.frames_until_input_over();
    EXPECT_EQ(f.command(2), (Bytes{2, UNTOUCHED, UNTOUCHED})) << "the first asked runs";
    for (int member = 0; member < 3; ++member) EXPECT_EQ(f.battle_status(member) & DEFENDING, 0) << member;

    Round t = party_of_three();
    RoundFrames g(t);
    ASSERT_FALSE(testing::Test::HasFailure());
    g.keys({DOWN, RIGHT, A});  // member 0: defend
    g.keys({DOWN, RIGHT, A});  // member 1: defend
    g.keys({A, A});            // member 2: attack
    g.frames_until_input_over();
    EXPECT_EQ(g.command(0)[0], 3);
    EXPECT_EQ(g.command(1)[0], 3);
    EXPECT_EQ(g.command(2)[0], 1);
    EXPECT_EQ(g.battle_status(0) & DEFENDING, DEFENDING);
    EXPECT_EQ(g.battle_status(1) & DEFENDING, DEFENDING);
    EXPECT_EQ(g.battle_status(2) & DEFENDING, 0);
}

// State 5 alone, the first game's input over: only the records of the party's
// positions are marked, whatever the other records' commands hold.
TEST(CommandRound, DefendMarksOnlyThePartysPositions) {
    constexpr uint16_t AFTER_A_COMMAND = 0x49D6;
    constexpr uint8_t BATTLE_STATUS = 0x26;
    GuestCallOnBothPaths r = call_on_both_paths(0x30, AFTER_A_COMMAND, [&](GuestMachine& g) {
        // The battle status bytes are compared whole further down, not masked with DEFENDING, so
        // they have to start at 0.
        g.fill(PARTY_RECORDS, 3 * RECORD_SIZE, 0);
        // Position 0 is member 1 and position 1 is member 0. Member 2 is listed but lies beyond
        // the count of two, though its command is set to defend as well.
        g.write8(GAME_SELECT, 0), g.write8(PARTY_COUNT, 2), g.write(PARTY_ORDER, Bytes{1, 0, 2});
        for (int member = 0; member < 3; ++member) {
            g.write8(uint16_t(record_address(member) + RECORD_COMMAND), member == 1 ? 1 : 3);
        }
        const uint16_t actor = record_address(1);
        g.write8(ROUND_ACTOR_PTR, uint8_t(actor)), g.write8(ROUND_ACTOR_PTR + 1, uint8_t(actor >> 8));
        // Without a first strike state 5 leads to 6. With it set the next state would be 7, as
        // UpToTheFirstTurn shows.
        g.write8(FIRST_STRIKE, 0), g.write8(MODE_STATE, 5);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + BATTLE_STATUS)), DEFENDING) << "position 1 defends";
    EXPECT_EQ(m.read8(uint16_t(record_address(1) + BATTLE_STATUS)), 0) << "position 0 attacks";
    EXPECT_EQ(m.read8(uint16_t(record_address(2) + BATTLE_STATUS)), 0) << "in no position of a party of two";
    EXPECT_EQ(m.read8(MODE_STATE), 6);
}

// A whole round up to the first turn: with and without the party's first
// strike; state 8's windows; the turn order walked from its start.
TEST(CommandRound, UpToTheFirstTurn) {
    for (uint8_t first_strike : {uint8_t(0), uint8_t(1)}) {
        Round r = hero_alone();
        r.first_strike = first_strike;
        r.members[0].agility = 200;
        // Stale values for the turn order's position and the turn index; both are expected to be 0
        // once a member's turn has started.
        r.cells = {{TURN_ORDER_POS, 5}, {ROUND_TURN_INDEX, 9}};
        RoundFrames f(r);
        ASSERT_FALSE(testing::Test::HasFailure());
        const std::string what = first_strike ? "party first" : "no first strike";
        // Written on both machines after the round has started, so that a changed byte can come
        // only from the enemies' choice in state 6.
        f.b.both([](GuestMachine& g) { g.write8(uint16_t(slot_address(0) + 0x10), NOT_CHOSEN); });
        f.keys({A, A});
        f.frames_until_state({10, 11});
        GuestMachine& m = f.m();
        // Both lists hold six states. Without a first strike the list stops at 9, because the
        // state after it is 10 or 11 depending on who comes first in the order.
        const std::vector<uint8_t> expected_states =
            first_strike ? std::vector<uint8_t>{4, 5, 7, 8, 9, 10} : std::vector<uint8_t>{4, 5, 6, 7, 8, 9};
        std::vector<uint8_t> states = f.states_since_start();
        // Must stop the test when too few states were seen, since begin() plus the expected length
        // would otherwise run past the end of the vector.
        ASSERT_GE(states.size(), expected_states.size()) << what;
        EXPECT_EQ(std::vector<uint8_t>(states.begin(), states.begin() + long(expected_states.size())), expected_states)
            << what << "\n" << f.b.log();
        EXPECT_EQ(m.read8(uint16_t(slot_address(0) + 0x10)) == NOT_CHOSEN, first_strike != 0)
            << what << ": the enemies' choice";
        EXPECT_EQ(m.read8(PARTY_FLAG), 1) << what;
        EXPECT_EQ(m.read8(TURN_ORDER_POS), 0) << what;
        EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE_CELL), 2) << what << ": the message window's canvas";
        EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE_CELL + 1), 18) << what;
        EXPECT_EQ(f.bg(SCENE_MAP, 20), m.read(SCENE_TILES, 20)) << what << ": the scene's first row";
        // Bit 7 of an entry tells an enemy from a member and the low bits give the slot or member
        // index: 0x85 is the enemy in slot 5, 0x02 is member 2. 0xFF ends the order.
        const uint8_t first = m.read8(TURN_ORDER);
        if (first_strike) {
            EXPECT_EQ(m.read(TURN_ORDER, 2), (Bytes{0x00, 0xFF})) << what << ": the hero alone";
        }
        EXPECT_EQ(m.read8(ROUND_ACTOR), first & 0x7F) << what << ": the first actor's turn started";
        EXPECT_EQ(turn_actor_record(m), first & 0x80 ? slot_address(first & 0x7F) : record_address(first)) << what;
        EXPECT_EQ(m.read8(MODE_STATE), first & 0x80 ? 11 : 10) << what;
        EXPECT_EQ(m.read8(MODE_SUBSTATE), 0) << what;
        // An enemy's turn start leaves the turn index alone, so the stale 9 may still stand there.
        if (!(first & 0x80)) {
            EXPECT_EQ(m.read8(ROUND_TURN_INDEX), 0) << what;
        }
    }
}

// The first group of values is put into memory, the last line is what must be found afterwards.
// battle_actor is the entry without bit 7, or 0x42 when no turn starts.
struct NextActorCase {
    const char* name;
    Bytes order;
    uint8_t pos, round, first_strike;
    uint8_t state, battle_actor, next_round, turn_index;
};

class NextActor : public testing::TestWithParam<NextActorCase> {};

TEST_P(NextActor, StartsATurnOrEndsTheRound) {
    const NextActorCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x30, NEXT_ACTOR, [&](GuestMachine& g) {
        // Lets the checks tell that no turn started: the actor's record then still reads 0xEEEE.
        mark_no_turn(g);
        g.fill(PARTY_RECORDS, 3 * RECORD_SIZE, 0);  // a member's turn start finds no command
        for (int slot = 0; slot < 8; ++slot) g.write8(slot_address(slot), 0xFF);  // an enemy's turn: nothing to do
        g.write8(TURN_EFFECT_KIND, 0xEE);
        // The fill must come before the order is written. It puts the end mark 0xFF behind the
        // last entry, and an empty order ends at position 0.
        g.fill(TURN_ORDER, 16, 0xFF);
        g.write(TURN_ORDER, c.order);
        g.write8(TURN_ORDER_POS, c.pos), g.write8(BATTLE_ROUND, c.round), g.write8(FIRST_STRIKE, c.first_strike);
        // 0x42 is a stale value in the three cells that a turn start may write, so a cell still
        // holding it was left alone.
        g.write8(MODE_STATE, 9), g.write8(MODE_SUBSTATE, 0x42), g.write8(ROUND_TURN_INDEX, 0x42);
        g.write8(ROUND_ACTOR, 0x42);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MODE_STATE), c.state);
    if (c.state == 11) {  // the enemy turn ran for the empty slot
        EXPECT_EQ(m.read8(TURN_EFFECT_KIND), NO_ACTION);
        EXPECT_EQ(turn_actor_record(m), slot_address(c.battle_actor));
    } else if (c.state == 10) {
        EXPECT_EQ(turn_actor_record(m), record_address(c.battle_actor));
    } else {
        EXPECT_EQ(turn_actor_record(m), 0xEEEE) << "no turn started";
    }
    EXPECT_EQ(m.read8(ROUND_ACTOR), c.battle_actor);
    EXPECT_EQ(m.read8(BATTLE_ROUND), c.next_round);
    EXPECT_EQ(m.read8(TURN_ORDER_POS), c.pos) << "never moved here";
    EXPECT_EQ(m.read8(ROUND_TURN_INDEX), c.turn_index);
    // The round's end leaves the substate as it was and clears the first strike; a turn start does
    // the reverse.
    EXPECT_EQ(m.read8(MODE_SUBSTATE), c.state == 3 ? 0x42 : 0);
    EXPECT_EQ(m.read8(FIRST_STRIKE), c.state == 3 ? 0 : c.first_strike);
}

// In LaterMember position 2 of {0x83, 0x80, 0x01} holds 0x01, so member 1 gets state 10. In
// RoundEndsFirstRound position 2 is past both entries and meets 0xFF: state 3, round 0 becoming 1.
// The round counts up to 255 and then goes on at 1, skipping 0.
INSTANTIATE_TEST_SUITE_P(
    Actors, NextActor,
    testing::Values(NextActorCase{"Member", {0x02, 0x81}, 0, 4, 1, 10, 0x02, 4, 0},
                    NextActorCase{"LaterMember", {0x83, 0x80, 0x01}, 2, 4, 0, 10, 0x01, 4, 0},
                    NextActorCase{"Enemy", {0x02, 0x85}, 1, 4, 0xFF, 11, 0x05, 4, 0x42},
                    NextActorCase{"EnemyInSlotZero", {0x80}, 0, 0, 0, 11, 0x00, 0, 0x42},
                    NextActorCase{"RoundEndsFirstRound", {0x80, 0x00}, 2, 0, 0xFF, 3, 0x42, 1, 0x42},
                    NextActorCase{"RoundEndsFirstStrikeCleared", {0x00}, 1, 7, 1, 3, 0x42, 8, 0x42},
                    NextActorCase{"RoundAfter255IsOne", {}, 0, 255, 0, 3, 0x42, 1, 0x42},
                    NextActorCase{"Round254", {}, 0, 254, 0, 3, 0x42, 255, 0x42}),
    [](const testing::TestParamInfo<NextActorCase>& info) { return std::string(info.param.name); });

}  // namespace
