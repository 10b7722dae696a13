// A member's turn shown frame by frame on both paths, from the result cells
// the turn start leaves: nothing done, defend and lost actions, attacks
// (dodge, no damage, hit, heavy blow, defeat, victory, the second blow),
// flight, and spells by how each is shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "member_turn_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

using Steps = std::vector<uint8_t>;
using Messages = std::vector<int>;

// Plays whole turns from hand-made result cells and checks what the steps make of them. Small
// builders fill a MemberTurn, constructing a MemberTurnFrames from it plays the turn, and the
// tests then ask that object for steps, messages, sounds and panels or read the cells left in
// memory. The tests check for a fatal failure before trusting a run, since a failure inside a
// constructor cannot end the test by itself. Stop steps cut a turn short where its cells must be
// seen before later steps change them.
constexpr uint8_t SFX_HIT = 0x48, SFX_SPELL = 0x41;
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

// Each pair is an enemy's type and its group, here three of type $30 in group 0.
std::vector<std::pair<uint8_t, uint8_t>> three_of_one_group() { return {{0x30, 0}, {0x30, 0}, {0x30, 0}}; }

// --- a table of turns: the steps gone through and the messages opened ---

struct TurnCase {
    const char* name;
    MemberTurn turn;
    // Each step is listed once per visit, however many frames it lasts. The list ends with
    // TURN_OVER or with the stop step that cut the turn short.
    Steps steps;
    Messages messages;
    // 0 while the battle goes on, 1 after a victory, $82 after a successful flight.
    uint8_t result = 0;          // battle_result after the turn
    std::vector<int> panels = {};  // the party positions whose panels were drawn
};

// The meaning of msg depends on the kind: for defend and lost actions it is the message number
// itself, for an attack with value $FF a 1 gives the dodge, and for flight 0 is success and 1
// failure.
MemberTurn turn(uint8_t kind, uint8_t value = 0, uint8_t msg = 0) {
    MemberTurn t;
    t.kind = kind, t.value = value, t.msg = msg;
    return t;
}
// Sets the hit points an enemy slot has left once the blow has been taken off, so 0 makes the
// steps show a defeat. The turn is passed and returned by value, which lets calls be nested to set
// several slots.
MemberTurn with_hp(MemberTurn t, int slot, uint16_t hp) {
    t.hit_points.push_back({slot, hp});
    return t;
}
MemberTurn in_party_of(MemberTurn t, uint8_t count, uint8_t actor = 0) {
    t.party_count = count, t.actor = actor;
    return t;
}
// One result per slot, where $FF means the slot is left alone and 0 is still a result, such as not
// affected. For spells on a single target the outcome is in results[0], whatever the target's
// number.
MemberTurn spell(uint8_t action, std::array<uint8_t, 8> results, uint8_t value = 0) {
    MemberTurn t = turn(6, value);
    t.action = action, t.results = results;
    t.enemies = three_of_one_group();
    return t;
}
constexpr uint8_t F = 0xFF;

// A static inside a function is built on first use, so the table does not depend on the order of
// static initialisation. As an example of a loop, FigureOnEachTarget has the results 4, 0, 3: slot
// 0 goes through 21, 22, 23, slot 1 skips the blink of step 22 because its result is 0, and slot 2
// goes through all three again.
const std::vector<TurnCase>& turn_cases() {
    static const std::vector<TurnCase> cases = {
        {"NothingDone", turn(0), {TURN_OVER}, {}},
        {"Defend", turn(3, 0, MSG_DEFEND), {1, 2, 3, TURN_OVER}, {MSG_DEFEND}, 0, {0}},
        {"ActionLostAsleep", in_party_of(turn(8, 0, MSG_ASLEEP), 2, 1), {1, 2, 3, TURN_OVER}, {MSG_ASLEEP}, 0, {1}},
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
         {MSG_CASTS, MSG_VANISHES, MSG_UNAFFECTED, MSG_VANISHES, MSG_SPENT}, 0, {0}},
        {"BanishFindsNoOne", spell(0x14, {F, F, F, F, F, F, F, F}), {13, 14, 15, 19, 20, 35}, {MSG_CASTS, MSG_SPENT}, 0, {0}},
        // a victory ends the loop though a later slot has a result
        {"VictoryEndsTheLoop",
         [] {
             // Slot 0 falls to this spell and slots 1 and 2 are already down, so the battle is won
             // at step 24. The 4 in slot 2 must then bring up no message.
             MemberTurn t = with_hp(spell(0x0C, {7, F, 4, F, F, F, F, F}), 0, 0);
             t.defeated = {1, 2};
             return t;
         }(),
         {13, 14, 15, 19, 20, 22, 23, 24, TURN_OVER}, {MSG_CASTS, MSG_DAMAGE, MSG_DEFEATED}, 1},
        // spells on members
        {"HealOneMember",
         [] {
             // The target is member 1, yet the result that counts is the 0 in results[0];
             // results[1] is $FF. A result of 0 still counts as healed, and only $FF gives the
             // nothing message of the next case.
             MemberTurn t = in_party_of(spell(0x04, {0, F, F, F, F, F, F, F}), 2);
             t.target = 1, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 17, 3, TURN_OVER}, {MSG_CASTS, MSG_HEALED}, 0, {1}},
        {"HealFallenMember",
         [] {
             MemberTurn t = in_party_of(spell(0x17, {F, F, F, F, F, F, F, F}), 2);
             t.target = 1, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 17, 3, TURN_OVER}, {MSG_CASTS, MSG_NOTHING}, 0, {1}},
        {"Revival",
         [] {
             MemberTurn t = in_party_of(spell(0x1F, {0, F, F, F, F, F, F, F}), 3);
             t.target = 2, t.target_is_member = true;
             return t;
         }(),
         {13, 14, 15, 18, 3, TURN_OVER}, {MSG_CASTS, MSG_REVIVED}, 0, {2}},
        {"RevivalOfTheStanding",
         [] {
             // The results equal those of the revival above; msg = 1 alone turns the message into
             // MSG_NOTHING.
             MemberTurn t = in_party_of(spell(0x1F, {0, F, F, F, F, F, F, F}), 3);
             t.target = 2, t.target_is_member = true, t.msg = 1;
             return t;
         }(),
         {13, 14, 15, 18, 3, TURN_OVER}, {MSG_CASTS, MSG_NOTHING}, 0, {2}},
        {"GuardOnEachMember", in_party_of(spell(0x13, {3, F, 0, F, F, F, F, F}), 3),
         {13, 14, 15, 25, 26, TURN_OVER}, {MSG_CASTS, MSG_GUARD_RISES, MSG_GUARD_RISES}, 0, {0, 2}},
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
    // Steps at which the run halts. Of these the table reaches only 35, so the two banishment
    // cases end in 35 instead of TURN_OVER.
    t.stop_steps = {28, 30, 35};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.steps(), c.steps) << run.b.log();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), c.result);
    EXPECT_EQ(run.panels(), c.panels);
    // a hit always sounds before the blink; a spell is cast with its sound
    const std::vector<uint8_t> sounds = run.sounds();
    // Step 8 is the blink for a single target, step 22 the one inside the loop over enemies.
    // Comparing for equality checks both directions: a turn without a blink, such as Dodged with
    // 4, 6, 10, must not sound a hit either.
    const bool blinks = contains(c.steps, 8) || contains(c.steps, 22);
    EXPECT_EQ(contains(sounds, SFX_HIT), blinks);
    EXPECT_EQ(contains(sounds, SFX_SPELL), c.turn.kind == 6);
    EXPECT_TRUE(run.messages_wait_their_turn()) << run.b.log();
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Turns, MemberTurnSteps, testing::ValuesIn(turn_cases()),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });


// --- what the steps leave ---

TEST(MemberAttack, HitNamesTheTargetAndItsDamage) {
    MemberTurn t = with_hp(turn(1, 123), 0, 8);
    t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
    t.target = 1;
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), (Messages{MSG_ATTACKS, MSG_DAMAGE}));
    // A number argument is one byte per digit, closed by $F0.
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x02, 0x03, 0xF0})) << "the damage, 123";
    EXPECT_EQ(run.m().read8(FIGURE_REQUEST), t.weapon) << "the weapon's figure";
    EXPECT_EQ(run.m().read8(FIGURE_BASE_TYPE), 0x08) << "from the plain table";
    EXPECT_GE(run.frames_in_step(8), 45) << "the blink";
    // A defeat would set bit 7 and make this $B1.
    EXPECT_EQ(run.m().read8(slot_address(1)), 0x31) << "not defeated";
    EXPECT_EQ(run.m().read8(DEFEATED_COUNT), 0);
}

TEST(MemberAttack, HeavyBlowTakesTheHeavyTable) {
    MemberTurn t = with_hp(turn(7, 40), 0, 3);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The request is the weapon for plain and heavy blows alike. Only the base type tells which
    // table was used: $08 for a plain blow, $30 for a heavy one.
    EXPECT_EQ(run.m().read8(FIGURE_REQUEST), t.weapon);
    EXPECT_EQ(run.m().read8(FIGURE_BASE_TYPE), 0x30) << "from the heavy-blow table";
}

TEST(MemberAttack, DefeatErasesThePictureAndBooksTheEnemy) {
    MemberTurn t = with_hp(turn(1, 30), 1, 0);
    // The second enemy keeps the battle going, so the cells of a defeat can be checked apart from
    // those of a victory.
    t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
    t.target = 1;
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.messages(), (Messages{MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED}));
    // A defeat sets bit 7 of the slot's type byte and keeps the type below it, $31 becoming $B1.
    // LAST_DEFEATED holds the type without that bit.
    EXPECT_EQ(m.read8(slot_address(1)), 0x31 | 0x80);
    EXPECT_EQ(m.read8(slot_address(0)), 0x30);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 1);
    EXPECT_EQ(m.read8(LAST_DEFEATED), 0x31);
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0) << "one enemy is left";
    // the picture's cells are blank in the scene and on the screen, which
    // shows the whole scene again
    expect_picture_erased(m, 1);
}

// --- the second blow of the runeblade ---
// (its target and outcome: second_strike_test.cpp)

struct SecondBlowCase {
    const char* name;
    // A second blow needs all three at once: weapon $31, command 1 and turn index 0. The cases
    // without a second blow each change one of them.
    uint8_t weapon, command, turn_index;
    uint16_t hit_points;  // of the target after the first blow
    bool second;          // the member's attack runs again
    // For a second blow the list stops at its announcement, because what follows depends on how
    // that blow turns out.
    Messages messages;    // up to the second blow's announcement
};

class SecondBlow : public testing::TestWithParam<SecondBlowCase> {};

TEST_P(SecondBlow, OnlyForTheRunebladeOncePerTurn) {
    const SecondBlowCase& c = GetParam();
    MemberTurn t = turn(1, 9);
    t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
    t.target = 1, t.weapon = c.weapon, t.command = c.command, t.turn_index = c.turn_index;
    t.hit_points = {{1, c.hit_points}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    const Messages shown = run.messages();
    // Must be fatal: with fewer messages than expected, the iterator range below would run past
    // the end.
    ASSERT_GE(shown.size(), c.messages.size()) << run.b.log();
    EXPECT_EQ(Messages(shown.begin(), shown.begin() + long(c.messages.size())), c.messages) << run.b.log();
    int announced = 0;
    // The comparison adds 1 for each announcement, so a third blow would be caught even though
    // only the start of the list is compared.
    for (int msg : shown) announced += msg == MSG_ATTACKS;
    EXPECT_EQ(announced, c.second ? 2 : 1) << "once per turn";
    if (c.second) {
        // The index goes from 0 to 1 with the second blow, and this is what rules out a third: the
        // case that starts at 1 gets no further blow.
        EXPECT_EQ(m.read8(TURN_INDEX), 1);
        // The second blow has an outcome of its own, so either attack kind is accepted.
        const uint8_t kind = m.read8(EFFECT_KIND);
        EXPECT_TRUE(kind == 1 || kind == 7) << "an attack or a heavy blow: " << int(kind);
        EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_COMMAND_TARGET)), 1) << "the first target's group";
    } else {
        EXPECT_EQ(m.read8(TURN_INDEX), c.turn_index);
        // Without a second blow nothing may follow, so here the whole list has to match.
        EXPECT_EQ(shown, c.messages);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondBlow,
    testing::Values(
        SecondBlowCase{"Runeblade", 0x31, 1, 0, 5, true, {MSG_ATTACKS, MSG_DAMAGE, MSG_ATTACKS}},
        SecondBlowCase{"RunebladeAfterADefeat", 0x31, 1, 0, 0, true, {MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED, MSG_ATTACKS}},
        SecondBlowCase{"AnotherWeapon", 0x30, 1, 0, 5, false, {MSG_ATTACKS, MSG_DAMAGE}},
        SecondBlowCase{"AfterEquipping", 0x31, 5, 0, 5, false, {MSG_ATTACKS, MSG_DAMAGE}},
        SecondBlowCase{"SecondBlowGiven", 0x31, 1, 1, 5, false, {MSG_ATTACKS, MSG_DAMAGE}}),
    [](const testing::TestParamInfo<SecondBlowCase>& info) { return std::string(info.param.name); });

// The only enemy falls to the first blow. Weapon, command and index would allow a second one, but
// the victory ends the turn first and the index stays 0.
TEST(SecondBlowAfterVictory, NotGiven) {
    MemberTurn t = with_hp(turn(1, 9), 0, 0);
    t.weapon = 0x31;
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), (Messages{MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED}));
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), 1);
    EXPECT_EQ(run.m().read8(TURN_INDEX), 0);
}

// The group of the first target, from its group byte (bits 0-1; the number
// above them left out), whatever its type's low bits say.
struct SecondBlowGroupCase {
    const char* name;
    // Bits 0-1 are the group and the bits above them the enemy's number: 15 << 2 | 3 is $3F, 16 <<
    // 2 | 3 is $43.
    uint8_t group_byte;  // of the first target, in group 3
};

class SecondBlowGroup : public testing::TestWithParam<SecondBlowGroupCase> {};

TEST_P(SecondBlowGroup, TheGroupBitsAlone) {
    MemberTurn t = with_hp(turn(1, 9), 3, 5);
    // The target's type $30 has 0 in its low two bits while its group is 3, so taking the group
    // from the type byte instead would give 0 and fail.
    t.enemies = {{0x31, 0}, {0x32, 1}, {0x33, 2}, {0x30, 3}}, t.groups = {0x31, 0x32, 0x33, 0x30};
    t.target = 3, t.weapon = 0x31;
    // Overwrites the slot's second byte, the group byte, with one that also carries a number.
    t.cells = {{uint16_t(slot_address(3) + 1), GetParam().group_byte}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(TURN_INDEX), 1) << run.b.log();
    // Both $3F and $43 must come out as 3; a number left in would give a larger value.
    EXPECT_EQ(run.m().read8(uint16_t(record_address(0) + RECORD_COMMAND_TARGET)), 3);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SecondBlowGroup,
                         testing::Values(SecondBlowGroupCase{"NumberFifteen", 15 << 2 | 3},
                                         SecondBlowGroupCase{"NumberSixteen", 16 << 2 | 3}),
                         [](const testing::TestParamInfo<SecondBlowGroupCase>& info) {
                             return std::string(info.param.name);
                         });

// --- spells ---

TEST(Banishment, NoRewardsAndTheCasterNamed) {
    MemberTurn t = spell(0x14, {1, 0, 1, F, F, F, F, F});
    t.party_count = 2, t.actor = 1;
    // Halts at step 35, once the caster has been named.
    t.stop_steps = {35};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(m.read8(slot_address(0)), 0x30 | 0x80);
    EXPECT_EQ(m.read8(slot_address(1)), 0x30);
    EXPECT_EQ(m.read8(slot_address(2)), 0x30 | 0x80);
    // Slots 0 and 2 vanish and slot 1 resists. The two count as defeated, but unlike after a blow
    // LAST_DEFEATED stays $FF and the reward cells stay 0.
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 2);
    EXPECT_EQ(m.read8(LAST_DEFEATED), 0xFF);
    // The OR of the four bytes is 0 only if each of them is 0.
    EXPECT_EQ(m.read8(0xD2BB) | m.read8(0xD2BC) | m.read8(0xD2BD) | m.read8(0xD2BE), 0) << "no rewards";
    EXPECT_EQ(m.read8(BATTLE_MEMBER), 1);
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0) << "no victory test between the targets";
    EXPECT_EQ(run.b.text_arg(0), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0})) << "the caster";
    EXPECT_EQ(run.panels(), (std::vector<int>{1}));
}

TEST(SpellOnEachEnemy, SlotsLeftAloneTakeNoFrame) {
    // Plays spell $01 with the given results and returns the turn's length in frames and the final
    // TARGET. The check inside is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    auto frames_for = [](std::array<uint8_t, 8> results) {
        MemberTurnFrames run(spell(0x01, results));
        EXPECT_EQ(run.frames_in_step(20), 1) << "step 20 passes every slot in its frame";
        return std::make_pair(run.turn_frames().size(), run.m().read8(TARGET));
    };
    const auto first = frames_for({3, F, F, F, F, F, F, F});
    const auto last = frames_for({F, F, 3, F, F, F, F, F});
    // The one hit is in slot 0 in the first run and in slot 2 in the second. Equal lengths show
    // that passing over slots marked $FF costs no frames.
    EXPECT_EQ(first.first, last.first);
    EXPECT_EQ(first.second, 8) << "the scan went on past slot 7";
    EXPECT_EQ(last.second, 8);
}

TEST(SpellOnEachEnemy, FigureOnEachTargetOnly) {
    // Spell $0D enters the loop at step 20 and shows its figure in step 21 for each target, while
    // $0C shows one figure in step 19 beforehand and never reaches 21.
    MemberTurnFrames each(spell(0x0D, {4, F, 3, F, F, F, F, F}));
    MemberTurnFrames once(spell(0x0C, {4, F, 3, F, F, F, F, F}));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_GT(each.frames_in_step(21), 2) << "a figure on each target";
    EXPECT_EQ(once.frames_in_step(21), 0);
    EXPECT_GT(once.frames_in_step(19), 1) << "one figure first";
}

struct StateSpellCase {
    const char* name;
    uint8_t action;
    std::array<uint8_t, 8> results;
    // A figure_step of 0 means the figure is still to be shown, 2 that it counts as over and is
    // skipped.
    uint8_t step, target, value, figure_step;
};

class StateSpell : public testing::TestWithParam<StateSpellCase> {};

TEST_P(StateSpell, FirstTargetAndItsFigure) {
    const StateSpellCase& c = GetParam();
    MemberTurn t = spell(c.action, c.results);
    // Step 28 is where the first target has been chosen, and halting there keeps its cells as they
    // were set.
    t.stop_steps = {28};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(m.read8(MODE_SUBSTATE), c.step);
    // Without a target the turn is already over, so the zeros in the NoTarget row are not
    // compared.
    if (c.step != 28) return;
    EXPECT_EQ(m.read8(TARGET), c.target);
    EXPECT_EQ(m.read8(TARGET_PTR) | m.read8(TARGET_PTR + 1) << 8, slot_address(c.target));
    EXPECT_EQ(m.read8(EFFECT_VALUE), c.value);
    EXPECT_EQ(m.read8(FIGURE_STEP), c.figure_step);
}

// Result 1 gives the state and shows the figure; 0 (resisted) and 2 (already had) skip it. Spell
// $12 is the exception, with a figure even at 0. LastSlot makes the scan pass seven slots marked
// $FF before it finds slot 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateSpell,
    testing::Values(StateSpellCase{"StateGiven", 0x02, {F, 1, F, F, F, F, F, F}, 28, 1, 1, 0},
                    StateSpellCase{"AlreadyHad", 0x03, {F, F, 2, F, F, F, F, F}, 28, 2, 2, 2},
                    StateSpellCase{"Resisted", 0x0F, {0, F, F, F, F, F, F, F}, 28, 0, 0, 2},
                    StateSpellCase{"WeakenAlwaysWithFigure", 0x12, {0, F, F, F, F, F, F, F}, 28, 0, 0, 0},
                    StateSpellCase{"LastSlot", 0x0F, {F, F, F, F, F, F, F, 2}, 28, 7, 2, 2},
                    StateSpellCase{"NoTarget", 0x10, {F, F, F, F, F, F, F, F}, TURN_OVER, 0, 0, 0}),
    [](const testing::TestParamInfo<StateSpellCase>& info) { return std::string(info.param.name); });

TEST(RandomSpell, NoFigureAndItsOwnStep) {
    MemberTurn t = spell(0x18, {F, F, F, F, F, F, F, F});
    // The step table sends spell $18 to step 30, and halting there shows that no figure was
    // requested on the way.
    t.stop_steps = {30};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(MODE_SUBSTATE), 30);
    EXPECT_NE(run.m().read8(FIGURE_REQUEST), 0x18) << "no figure started";
}

struct MemberResultCase {
    const char* name;
    // With outcome 4 a result of 0 is shown as a revival, with outcome 0 the same 0 is shown as
    // healing.
    uint8_t action, outcome;
    std::array<uint8_t, 8> results;
    Messages messages;
    std::vector<int> panels;
};

class EachMember : public testing::TestWithParam<MemberResultCase> {};

TEST_P(EachMember, MessagesAndPanels) {
    const MemberResultCase& c = GetParam();
    MemberTurn t = in_party_of(spell(c.action, c.results), 3);
    t.outcome = c.outcome;
    // Starting at step 25 skips the cast in steps 13 to 15, which is why the random cases expect
    // no MSG_CASTS.
    if (c.action == 0x18) t.first_step = 25;  // as the random spell's step goes on
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), c.messages);
    EXPECT_EQ(run.panels(), c.panels);
    // The loop ends with TARGET one past the last member, even if no result was set.
    EXPECT_EQ(run.m().read8(TARGET), 3) << "all three records looked at";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachMember,
    testing::Values(MemberResultCase{"GuardRises", 0x13, 0, {F, 12, F, F, F, F, F, F}, {MSG_CASTS, MSG_GUARD_RISES}, {1}},
                    MemberResultCase{"RandomHealing", 0x18, 0, {25, F, 0, F, F, F, F, F},
                                     {MSG_HEALED, MSG_HEALED}, {0, 2}},
                    MemberResultCase{"RandomRevival", 0x18, 4, {1, 0, F, F, F, F, F, F},
                                     {MSG_HEALED, MSG_REVIVED}, {0, 1}},
                    MemberResultCase{"NoOne", 0x13, 0, {F, F, F, F, F, F, F, F}, {MSG_CASTS}, {}}),
    [](const testing::TestParamInfo<MemberResultCase>& info) { return std::string(info.param.name); });

TEST(GuardRises, TheNumberShown) {
    // The third result belongs to member 2, counting from 0. Its value 207 has a zero inside,
    // which must be kept as a digit.
    MemberTurnFrames run(in_party_of(spell(0x13, {F, F, 207, F, F, F, F, F}), 3));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x02, 0x00, 0x07, 0xF0}));
    EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x0C, 0x32, 0x35, 0x24, 0xF0})) << "member 2";
}


TEST(MemberAttack, AnAttackSoundsItsHitWhateverTheValue) {
    // step 7 with the figure over: an attack goes on to the blink even at 0
    MemberTurn t = turn(1, 0);
    // An attack with value 0 normally goes 4, 6, 10 and never gets to step 7, so the turn is
    // started there. FIGURE_STEP 2 makes the step see a finished figure and go on.
    t.first_step = 7, t.cells = {{FIGURE_STEP, 2}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // A spell without effect leaves step 7 for step 3 instead, as in SpellOnOneEnemyNoEffect, so
    // the way on depends on the kind and not just on the value.
    EXPECT_EQ(run.steps(), (Steps{7, 8, 9, TURN_OVER}));
    EXPECT_EQ(run.messages(), (Messages{MSG_DAMAGE}));
    // Zero is written as a single digit 0, not as an empty number.
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x00, 0xF0}));
}

struct SpellFigureCase {
    const char* name;
    uint8_t action;
    bool figure;
    uint8_t stop;
};

class SpellFigure : public testing::TestWithParam<SpellFigureCase> {};

TEST_P(SpellFigure, StartedUnlessRandomOrDoom) {
    const SpellFigureCase& c = GetParam();
    MemberTurn t = spell(c.action, {0, F, F, F, F, F, F, F});
    // $77 is none of the spell numbers tested, so if it is still there afterwards no figure was
    // requested.
    t.cells = {{FIGURE_REQUEST, 0x77}};
    t.stop_steps = {c.stop};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(FIGURE_REQUEST), c.figure ? c.action : 0x77);
}

// The spells next to the exceptions are included, $0D and $0F around $0E and $17 below $18, so
// that a comparison off by one or widened to a range would fail.
INSTANTIATE_TEST_SUITE_P(Spells, SpellFigure,
                         testing::Values(SpellFigureCase{"Doom", 0x0E, false, 0}, SpellFigureCase{"Random", 0x18, false, 30},
                                         SpellFigureCase{"AfterDoom", 0x0F, true, 28},
                                         SpellFigureCase{"BeforeRandom", 0x17, true, 0},
                                         SpellFigureCase{"EachTarget", 0x0D, true, 0}),
                         [](const testing::TestParamInfo<SpellFigureCase>& info) { return std::string(info.param.name); });

}  // namespace
