// A member's turn shown frame by frame on both paths, from the result cells
// the turn start leaves: nothing done, defend and lost actions, attacks
// (dodge, no damage, hit, heavy blow, defeat, victory, the second blow),
// flight, and spells by how each is shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_frames.h"
#include "guest_machine.h"
#include "member_turn_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

using Steps = std::vector<uint8_t>;
using Messages = std::vector<int>;

// StepsAndMessages looks both up in the sounds recorded during the turn: the first must come with
// a blink step and the second with a spell turn, and neither may sound without its cause.
constexpr uint8_t SFX_HIT = 0x48, SFX_SPELL = 0x41;
// MSG_DEFEND and MSG_ASLEEP also go in through the turn's msg cell, and the same number is then
// expected on screen. In the other cases msg is a plain 0 or 1.
constexpr uint8_t MSG_ATTACKS = 0x0C, MSG_CASTS = 0x0D, MSG_DEFEND = 0x14, MSG_ASLEEP = 0x09, MSG_RUNS = 0x15,
                  MSG_ALL_RUN = 0x16, MSG_HEAVY_BLOW = 0x32, MSG_DAMAGE = 0x35, MSG_HEALED = 0x37, MSG_VANISHES = 0x38,
                  MSG_GUARD_RISES = 0x3F, MSG_REVIVED = 0x42, MSG_NO_DAMAGE = 0x57, MSG_UNAFFECTED = 0x59,
                  MSG_NO_ESCAPE = 0x5A, MSG_NOTHING = 0x5C, MSG_DODGES = 0x62, MSG_DEFEATED = 0x6C,
                  MSG_STRUCK_DOWN = 0x6D, MSG_SPENT = 0x6E;

bool contains(const std::vector<uint8_t>& v, uint8_t x) {
    for (uint8_t y : v) {
        if (y == x) return true;
    }
    return false;
}

// The three share group 0, so results in slots 0 to 2 each have an enemy to land on.
std::vector<std::pair<uint8_t, uint8_t>> three_of_one_group() { return {{0x30, 0}, {0x30, 0}, {0x30, 0}}; }

// --- a table of turns: the steps gone through and the messages opened ---

struct TurnCase {
    const char* name;
    MemberTurn turn;
    Steps steps;
    Messages messages;
    // Stays 0 where the battle goes on, is 1 after a victory and 0x82 after a flight that
    // succeeds.
    uint8_t result = 0;  // battle_result after the turn
};

// The meaning of value and msg depends on kind. For an attack (1, or 7 with the heavy blow) value
// is the damage, 0 gives the no-damage message, and 0xFF with msg 1 is a dodge. For flight (2) msg
// 1 means no escape.
MemberTurn turn(uint8_t kind, uint8_t value = 0, uint8_t msg = 0) {
    MemberTurn t;
    t.kind = kind, t.value = value, t.msg = msg;
    return t;
}
// Takes the turn by value and appends, so calls nest: with_hp(with_hp(t, 0, 0), 1, 0) sets slots 0
// and 1. Hit points of 0 are what lead to the defeat message; the damage figure alone does not.
MemberTurn with_hp(MemberTurn t, int slot, uint16_t hp) {
    t.hit_points.push_back({slot, hp});
    return t;
}
// The actor counts from 0, so a count of 2 with actor 1 is the second of two members.
MemberTurn in_party_of(MemberTurn t, uint8_t count, uint8_t actor = 0) {
    t.party_count = count, t.actor = actor;
    return t;
}
// Kind 6 takes its outcome from the eight result cells. Enemies are always set up, even for spells
// on members.
MemberTurn spell(uint8_t action, std::array<uint8_t, 8> results, uint8_t value = 0) {
    MemberTurn t = turn(6, value);
    t.action = action, t.results = results;
    t.enemies = three_of_one_group();
    return t;
}
// Marks a result cell with no result. Spells on several targets pass over such a slot, while a
// heal on one member shows MSG_NOTHING for it.
constexpr uint8_t F = 0xFF;

// The steps show where paths part: a hit runs 6, 7, 8, 9, but a dodge or no damage goes from 6
// straight to 10. In OneFigureThenEach the results {5, F, 0} give a damage message for slot 0,
// nothing for slot 1 and MSG_UNAFFECTED for slot 2, yet step 23 is listed once for the two
// messages.
const std::vector<TurnCase>& turn_cases() {
    static const std::vector<TurnCase> cases = {
        {"NothingDone", turn(0), {TURN_OVER}, {}},
        {"Defend", turn(3, 0, MSG_DEFEND), {1, 2, 3, TURN_OVER}, {MSG_DEFEND}},
        {"ActionLostAsleep", in_party_of(turn(8, 0, MSG_ASLEEP), 2, 1), {1, 2, 3, TURN_OVER}, {MSG_ASLEEP}},
        // attacks
        {"Dodged", turn(1, 0xFF, 1), {4, 6, 10, TURN_OVER}, {MSG_ATTACKS, MSG_DODGES}},
        {"NoDamage", turn(1, 0), {4, 6, 10, TURN_OVER}, {MSG_ATTACKS, MSG_NO_DAMAGE}},
        {"Hit", with_hp(turn(1, 12), 0, 8), {4, 6, 7, 8, 9, TURN_OVER}, {MSG_ATTACKS, MSG_DAMAGE}},
        {"HeavyBlow", with_hp(turn(7, 40), 0, 3), {4, 5, 6, 7, 8, 9, TURN_OVER},
         {MSG_ATTACKS, MSG_HEAVY_BLOW, MSG_DAMAGE}},
        {"HeavyBlowDodged", turn(7, 0xFF, 1), {4, 5, 6, 10, TURN_OVER}, {MSG_ATTACKS, MSG_HEAVY_BLOW, MSG_DODGES}},
        {"DefeatWinsTheBattle", with_hp(turn(1, 30), 0, 0), {4, 6, 7, 8, 9, 10, TURN_OVER},
         {MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED}, 1},
        // flight
        {"RunAlone", turn(2, 0, 0), {11, 12, TURN_OVER}, {MSG_RUNS}, 0x82},
        {"RunWithCompanions", in_party_of(turn(2, 0, 0), 3, 2), {11, 12, TURN_OVER}, {MSG_ALL_RUN}, 0x82},
        {"RunFails", turn(2, 0, 1), {11, 12, 3, TURN_OVER}, {MSG_RUNS, MSG_NO_ESCAPE}},
        // spells on one enemy
        {"SpellOnOneEnemy", with_hp(spell(0x00, {9, F, F, F, F, F, F, F}), 0, 4),
         {13, 14, 15, 16, 7, 8, 9, TURN_OVER}, {MSG_CASTS, MSG_DAMAGE}},
        {"SpellOnOneEnemyNoEffect", spell(0x0A, {0, F, F, F, F, F, F, F}), {13, 14, 15, 16, 7, 3, TURN_OVER},
         {MSG_CASTS, MSG_UNAFFECTED}},
        // on each enemy: one figure first, then a result each
        {"OneFigureThenEach", with_hp(spell(0x01, {5, F, 0, F, F, F, F, F}), 0, 6),
         {13, 14, 15, 19, 20, 22, 23, TURN_OVER}, {MSG_CASTS, MSG_DAMAGE, MSG_UNAFFECTED}},
        {"OneFigureEachDefeated", with_hp(with_hp(spell(0x0B, {5, 6, F, F, F, F, F, F}), 0, 0), 1, 0),
         {13, 14, 15, 19, 20, 22, 23, 24, 22, 23, 24, TURN_OVER},
         {MSG_CASTS, MSG_DAMAGE, MSG_DEFEATED, MSG_DAMAGE, MSG_DEFEATED}},
        // a figure on each target
        {"FigureOnEachTarget", spell(0x0D, {4, 0, 3, F, F, F, F, F}), {13, 14, 15, 20, 21, 22, 23, 21, 23, 21, 22, 23, TURN_OVER},
         {MSG_CASTS, MSG_DAMAGE, MSG_UNAFFECTED, MSG_DAMAGE}},
        // no figure: struck down or not affected
        {"DoomNoFigure", with_hp(spell(0x0E, {1, 0, F, F, F, F, F, F}), 0, 0), {13, 14, 15, 20, 23, 24, 23, TURN_OVER},
         {MSG_CASTS, MSG_STRUCK_DOWN, MSG_DEFEATED, MSG_UNAFFECTED}},
        // the banishment: each enemy leaves, no victory test between, the caster falls
        {"Banish", spell(0x14, {1, 0, 1, F, F, F, F, F}), {13, 14, 15, 19, 20, 24, 23, 24, 35},
         {MSG_CASTS, MSG_VANISHES, MSG_UNAFFECTED, MSG_VANISHES, MSG_SPENT}},
        {"BanishFindsNoOne", spell(0x14, {F, F, F, F, F, F, F, F}), {13, 14, 15, 19, 20, 35}, {MSG_CASTS, MSG_SPENT}},
        // a victory ends the loop though a later slot has a result
        {"VictoryEndsTheLoop",
         [] {
             // Slots 1 and 2 are marked defeated beforehand, so slot 0 falling to 0 hit points
             // wins the battle. The 4 in slot 2 would add a second damage message if the loop went
             // on.
             MemberTurn t = with_hp(spell(0x0C, {7, F, 4, F, F, F, F, F}), 0, 0);
             t.defeated = {1, 2};
             return t;
         }(),
         {13, 14, 15, 19, 20, 22, 23, 24, TURN_OVER}, {MSG_CASTS, MSG_DAMAGE, MSG_DEFEATED}, 1},
        // spells on members
        {"HealOneMember",
         [] {
             // The result stands in the first cell although the target is member 1: with a single
             // target the cell does not follow the target's number.
             MemberTurn t = in_party_of(spell(0x04, {0, F, F, F, F, F, F, F}), 2);
             t.target = 1, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 17, 3, TURN_OVER}, {MSG_CASTS, MSG_HEALED}},
        {"HealFallenMember",
         [] {
             // Same target and steps as HealOneMember, but the first cell is F, which turns
             // MSG_HEALED into MSG_NOTHING.
             MemberTurn t = in_party_of(spell(0x17, {F, F, F, F, F, F, F, F}), 2);
             t.target = 1, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 17, 3, TURN_OVER}, {MSG_CASTS, MSG_NOTHING}},
        {"Revival",
         [] {
             MemberTurn t = in_party_of(spell(0x1F, {0, F, F, F, F, F, F, F}), 3);
             t.target = 2, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 18, 3, TURN_OVER}, {MSG_CASTS, MSG_REVIVED}},
        {"RevivalOfTheStanding",
         [] {
             MemberTurn t = in_party_of(spell(0x1F, {0, F, F, F, F, F, F, F}), 3);
             // The results equal those of Revival; msg 1 alone changes the message to MSG_NOTHING.
             t.target = 2, t.target_is_member = true, t.msg = 1;
             return t;
         }(),
         {13, 14, 15, 18, 3, TURN_OVER}, {MSG_CASTS, MSG_NOTHING}},
        {"GuardOnEachMember", in_party_of(spell(0x13, {3, F, 0, F, F, F, F, F}), 3),
         {13, 14, 15, 25, 26, TURN_OVER}, {MSG_CASTS, MSG_GUARD_RISES, MSG_GUARD_RISES}},
        // spells without an outcome shown
        {"NoOutcomeSpell", spell(0x06, {F, F, F, F, F, F, F, F}), {13, 14, 15, TURN_OVER}, {MSG_CASTS}},
        {"LastNoOutcomeSpell", spell(0x1E, {F, F, F, F, F, F, F, F}), {13, 14, 15, TURN_OVER}, {MSG_CASTS}},
    };
    return cases;
}

class MemberTurnSteps : public testing::TestWithParam<TurnCase> {};

TEST_P(MemberTurnSteps, StepsAndMessages) {
    const TurnCase& c = GetParam();
    MemberTurn t = c.turn;
    // Recording also ends at these steps. The banishment cases need it: their lists end in 35, not
    // in TURN_OVER.
    t.stop_steps = {28, 30, 35};
    MemberTurnFrames run(t);
    // A fatal failure inside a called function leaves only that function, so the test has to stop
    // here itself before it reads an incomplete run.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.steps(), c.steps) << run.b.log();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), c.result);
    // a hit always sounds before the blink; a spell is cast with its sound
    const std::vector<uint8_t> sounds = run.sounds();
    // Steps 8 and 22 are the blinks of an attack and of a spell. Comparing for equality also
    // demands silence without them, as in Dodged or DoomNoFigure.
    const bool blinks = contains(c.steps, 8) || contains(c.steps, 22);
    EXPECT_EQ(contains(sounds, SFX_HIT), blinks);
    EXPECT_EQ(contains(sounds, SFX_SPELL), c.turn.kind == 6);
}

// The case names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Turns, MemberTurnSteps, testing::ValuesIn(turn_cases()),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

}  // namespace
