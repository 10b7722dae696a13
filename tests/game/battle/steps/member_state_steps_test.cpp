// A member's state spells, the random spell and the spell that costs its
// caster's life, shown frame by frame on both paths from the result cells
// the spell handler leaves: each enemy's outcome named, the random effects
// shown as other spells or as their own loops over the party and the
// enemies, and the outcome tests after the caster has fallen.
#include <gtest/gtest.h>

#include <array>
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
using Results = std::array<uint8_t, 8>;

// Marks an entry as not in play: in a result list, a slot or member the spell did not touch, which
// gets no message; in a party order, an empty position.
constexpr uint8_t F = 0xFF;
constexpr uint8_t SPELL_CAST = 6, SPELL_RANDOM = 0x18, SPELL_BANISH = 0x14;
constexpr uint8_t MSG_CASTS = 0x0D, MSG_WHITE_FLASH = 0x30, MSG_HEALED = 0x37,
                  MSG_LOSES_GUARD = 0x39, MSG_SEALED = 0x3B, MSG_TURNS = 0x3E, MSG_GUARD_RISES = 0x3F,
                  MSG_HALF_BLIND = 0x40, MSG_REVIVED = 0x42, MSG_SPARED = 0x4A, MSG_GONE = 0x4B,
                  MSG_UNAFFECTED = 0x59, MSG_STATE_TAKEN = 0x66, MSG_DEFEATED = 0x6C, MSG_STRUCK_DOWN = 0x6D,
                  MSG_SPENT = 0x6E, MSG_STATE_HELD = 0x8B;
constexpr uint8_t HUSKBUG = 0x30;
constexpr uint16_t ACTOR_NAME = 0xC200, TARGET_NAME = 0xC210, NUMBER = 0xC230;
// FALLEN is the top bit of a record's status byte. The tests write the whole byte, so a member
// marked this way has no other status bit set.
constexpr uint8_t RECORD_STATUS = 0x20, FALLEN = 0x80;
// Written to the figure request before the turn. If it is still there afterwards, the turn
// requested no figure; a real request overwrites it.
constexpr uint8_t UNSEEN_FIGURE = 0xEE;

// The name that the text helpers give the enemy in `slot` (type $30): its
// type's name and, for a same-type number n, the letter n + 9.
Bytes husk_name(GuestMachine& m, int slot) {
    // The expected name is built from the slot's own cells, so it can also be taken after the
    // turn, as long as the byte at +1 is unchanged.
    Bytes name = {0x11, 0x1E, 0x1C, 0x14, 0x0B, 0x1E, 0x10};
    // The number sits above the two low bits of the byte at +1: 0x08 gives number 2 and the letter
    // 0x0B. Number 0 adds no letter, so the name goes straight to its 0xF0 end mark.
    const uint8_t number = uint8_t(m.read8(uint16_t(slot_address(slot) + 1)) >> 2);
    if (number != 0) name.push_back(uint8_t(number + 9));
    name.push_back(0xF0);
    return name;
}

// A spell of the member 0 on the enemies of slots 0, 1, ... (type $30, one
// group), with the name places cleared before the turn.
MemberTurn spell_on(uint8_t action, Results results, int enemies = 1) {
    MemberTurn t;
    // The results are given here as the finished outcome of the spell, so a test picks an enemy's
    // outcome directly and needs no luck from a random roll.
    t.kind = SPELL_CAST, t.action = action, t.results = results;
    t.enemies.assign(size_t(enemies), {HUSKBUG, 0});
    // 0xF0 alone is an empty text. A place that still reads as {0xF0} after the turn was not
    // written, which is how the tests prove that no name or number was taken.
    t.cells = {{ACTOR_NAME, 0xF0}, {TARGET_NAME, 0xF0}, {NUMBER, 0xF0}, {FIGURE_REQUEST, UNSEEN_FIGURE}};
    return t;
}
// The random spell keeps its own action number and carries the chosen effect, 0 to 7 in these
// tests, in the outcome field. The meaning of the results then depends on that effect.
MemberTurn random_effect(uint8_t effect, Results results, int enemies = 3) {
    MemberTurn t = spell_on(SPELL_RANDOM, results, enemies);
    t.outcome = effect;
    return t;
}

// --- step 28: one enemy's outcome of a state spell ---

struct OutcomeCase {
    const char* name;
    // What the result means depends on the action: 0 is "unaffected" for all of the spells listed,
    // while for $12 any other value is the amount of guard lost.
    uint8_t action, result;
    Messages shown;  // after the cast
    // Most messages name the enemy as the target. The message for a sleep or drowse already held
    // takes the name from the actor's place instead, so those cases override this.
    uint16_t name_at = TARGET_NAME;
    // The digits expected at the number place, ended by 0xF0. The default is the empty text
    // written before the turn, meaning that no number was printed.
    Bytes number = {0xF0};
};

class StateSpellOutcome : public testing::TestWithParam<OutcomeCase> {};

// Plays one enemy's outcome and checks the message, the place its name went to and the number.
// Slots 1 to 7 are untouched, so steps 28 and 29 run once.
TEST_P(StateSpellOutcome, MessageAndName) {
    const OutcomeCase& c = GetParam();
    MemberTurnFrames run(spell_on(c.action, {c.result, F, F, F, F, F, F, F}));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Messages expected = {MSG_CASTS};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(run.messages(), expected) << run.b.log();
    // The route is the same for every case, even the silent ones: a seal already held still passes
    // through steps 28 and 29, only without a message.
    EXPECT_EQ(run.steps(), (Steps{13, 14, 15, 27, 28, 29, TURN_OVER}));
    if (c.shown.empty()) {
        EXPECT_EQ(run.b.text_arg(0x10), Bytes{0xF0}) << "no name taken";
        EXPECT_EQ(run.frames_in_step(29), 1) << "step 29 finds no text printing";
    } else {
        // text_arg takes an offset from TEXT_ARGS, not an address, hence the subtraction. The
        // offsets 0x10 and 0x30 used here are the target name and the number.
        EXPECT_EQ(run.b.text_arg(uint16_t(c.name_at - TEXT_ARGS)), husk_name(run.m(), 0));
        if (c.name_at == ACTOR_NAME) {
            EXPECT_EQ(run.b.text_arg(0x10), Bytes{0xF0}) << "the name in one place only";
        }
    }
    EXPECT_EQ(run.b.text_arg(0x30), c.number);
    // A state spell defeats nobody, so the battle result must still be 0 after the turn.
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), 0);
    EXPECT_TRUE(run.messages_wait_their_turn()) << run.b.log();
}

// The value 2 is read differently by each spell: silent for the two seals, "already held" for
// sleep and drowse, two points for $12, and the same as 1 for $11. For $12 a result of 17 prints
// as the digits 1 and 7.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, StateSpellOutcome,
    testing::Values(OutcomeCase{"SleepResisted", 0x02, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"SealResisted", 0x03, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"DrowseResisted", 0x0F, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"GreatSealResisted", 0x10, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"BlindResisted", 0x11, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"WeakenTookNothing", 0x12, 0, {MSG_UNAFFECTED}},
                    OutcomeCase{"WeakenByOne", 0x12, 1, {MSG_LOSES_GUARD}, TARGET_NAME, {0x01, 0xF0}},
                    OutcomeCase{"WeakenBySeventeen", 0x12, 17, {MSG_LOSES_GUARD}, TARGET_NAME, {0x01, 0x07, 0xF0}},
                    OutcomeCase{"WeakenByTwo", 0x12, 2, {MSG_LOSES_GUARD}, TARGET_NAME, {0x02, 0xF0}},
                    OutcomeCase{"SealTaken", 0x03, 1, {MSG_SEALED}},
                    OutcomeCase{"SealHeld", 0x03, 2, {}},
                    OutcomeCase{"GreatSealTaken", 0x10, 1, {MSG_SEALED}},
                    OutcomeCase{"GreatSealHeld", 0x10, 2, {}},
                    OutcomeCase{"BlindTaken", 0x11, 1, {MSG_HALF_BLIND}},
                    OutcomeCase{"BlindAnyOtherValue", 0x11, 2, {MSG_HALF_BLIND}},
                    OutcomeCase{"SleepTaken", 0x02, 1, {MSG_STATE_TAKEN}},
                    OutcomeCase{"DrowseTaken", 0x0F, 1, {MSG_STATE_TAKEN}},
                    OutcomeCase{"SleepHeld", 0x02, 2, {MSG_STATE_HELD}, ACTOR_NAME},
                    OutcomeCase{"DrowseHeld", 0x0F, 2, {MSG_STATE_HELD}, ACTOR_NAME}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST(StateSpellSlots, EachTouchedSlotInTurn) {
    // Slot 0 already holds the state, slot 1 is untouched and slot 2 takes it, so a turn that
    // stopped at the first gap would miss the last message.
    MemberTurn t = spell_on(0x0F, {2, F, 1, F, F, F, F, F}, 3);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), (Messages{MSG_CASTS, MSG_STATE_HELD, MSG_STATE_TAKEN}));
    // Steps 28 and 29 come up twice for three enemies: the untouched slot 1 is passed over without
    // a round of its own.
    EXPECT_EQ(run.steps(), (Steps{13, 14, 15, 27, 28, 29, 28, 29, TURN_OVER}));
    // The two messages use different name places, so both names can still be read when the turn is
    // over: the held one at 0x00, the taken one at 0x10.
    EXPECT_EQ(run.b.text_arg(0x00), husk_name(run.m(), 0));
    EXPECT_EQ(run.b.text_arg(0x10), husk_name(run.m(), 2)) << "the last named";
    // Makes sure that the two checks above can tell the slots apart. With equal names they would
    // pass even if the wrong enemy had been named.
    EXPECT_NE(husk_name(run.m(), 0), husk_name(run.m(), 2));
}

TEST(StateSpellSlots, SealsAlreadyHeldPassOnAtOnce) {
    // Two silent slots come before the one that speaks, so this shows that a held seal does not
    // end the loop over the enemies.
    MemberTurnFrames then_taken(spell_on(0x03, {2, 2, 1, F, F, F, F, F}, 3));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(then_taken.messages(), (Messages{MSG_CASTS, MSG_SEALED}));
    EXPECT_EQ(then_taken.b.text_arg(0x10), husk_name(then_taken.m(), 2));
    MemberTurnFrames held(spell_on(0x10, {2, F, 2, F, F, F, F, F}, 3));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(held.messages(), (Messages{MSG_CASTS}));
    // Slots 0 and 2 are held and take one frame each, while the untouched slot 1 takes none, which
    // gives 2 for three enemies.
    EXPECT_EQ(held.frames_in_step(28), 2) << "a frame a slot";
    EXPECT_EQ(held.frames_in_step(29), 2);
}

// Compares two turns that differ only in the result of slot 0, taken against already held, so the
// extra time in step 28 comes from the figure alone.
TEST(StateSpellSlots, WaitsForTheSlotsFigure) {
    MemberTurnFrames run(spell_on(0x02, {1, F, F, F, F, F, F, F}));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    MemberTurnFrames held(spell_on(0x02, {2, F, F, F, F, F, F, F}));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The margin of 8 frames keeps a small difference of a frame or two from passing as a figure
    // that was played.
    EXPECT_GT(run.frames_in_step(28), held.frames_in_step(28) + 8) << "the figure runs in step 28; none when held";
}

// --- step 30: the random spell's effects ---

struct RandomCase {
    const char* name;
    MemberTurn turn;
    Steps steps;
    Messages shown;  // after the cast
    // The spell's own number if the effect has its own loop, or the number of the spell it is
    // shown as: effect 1 leaves 0x0F here.
    uint8_t action;  // battle_action afterwards
    // UNSEEN_FIGURE here means that no request was made during the turn.
    uint8_t figure;  // the figure requested last
};

// Takes the turn by value and returns the changed copy, as does with_hp, so that a case can be put
// together in one expression inside the list of values.
MemberTurn in_party(MemberTurn t, uint8_t count) {
    t.party_count = count;
    return t;
}
MemberTurn with_hp(MemberTurn t, int slot, uint16_t hp) {
    t.hit_points.push_back({slot, hp});
    return t;
}

class RandomSpell : public testing::TestWithParam<RandomCase> {};

// Checks the route together with the action and the figure, because effects may share their steps:
// 0, 3 and 4 all go from 30 to 25 and 26, and only the other cells and the messages tell them
// apart.
TEST_P(RandomSpell, ShownByItsEffect) {
    const RandomCase& c = GetParam();
    MemberTurnFrames run(c.turn);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    Messages expected = {MSG_CASTS};
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    EXPECT_EQ(run.messages(), expected) << run.b.log();
    EXPECT_EQ(run.steps(), c.steps);
    EXPECT_EQ(run.m().read8(ACTION), c.action);
    EXPECT_EQ(run.m().read8(FIGURE_REQUEST), c.figure);
    EXPECT_TRUE(run.messages_wait_their_turn()) << run.b.log();
}

// Step 30 branches on the effect: 0, 3 and 4 go to the party loop at 25, 1 and 2 to the enemy loop
// at 27, and 5 to 20. In effect 4 a result of 0 shows a revival and 1 a healing. Effect 5 starts
// with slot 0 at zero hit points, to agree with its result of 1.
INSTANTIATE_TEST_SUITE_P(
    Effects, RandomSpell,
    testing::Values(
        RandomCase{"HealsEachMember", in_party(random_effect(0, {25, F, 29, F, F, F, F, F}), 3),
                   {13, 14, 15, 30, 25, 26, TURN_OVER}, {MSG_HEALED, MSG_HEALED}, SPELL_RANDOM, UNSEEN_FIGURE},
        RandomCase{"AsDrowse", random_effect(1, {1, 0, F, F, F, F, F, F}),
                   {13, 14, 15, 30, 27, 28, 29, 28, 29, TURN_OVER}, {MSG_STATE_TAKEN, MSG_UNAFFECTED}, 0x0F, 0x0F},
        RandomCase{"AsWeaken", random_effect(2, {3, F, 0, F, F, F, F, F}),
                   {13, 14, 15, 30, 27, 28, 29, 28, 29, TURN_OVER}, {MSG_LOSES_GUARD, MSG_UNAFFECTED}, 0x12, 0x12},
        RandomCase{"AsWard", in_party(random_effect(3, {6, 0, F, F, F, F, F, F}), 2),
                   {13, 14, 15, 30, 25, 26, TURN_OVER}, {MSG_GUARD_RISES, MSG_GUARD_RISES}, 0x13, 0x13},
        RandomCase{"RevivesAndRestores", in_party(random_effect(4, {0, 1, F, F, F, F, F, F}), 2),
                   {13, 14, 15, 30, 25, 26, TURN_OVER}, {MSG_REVIVED, MSG_HEALED}, SPELL_RANDOM, UNSEEN_FIGURE},
        RandomCase{"AsDoomWithoutFigure", with_hp(random_effect(5, {1, 0, F, F, F, F, F, F}), 0, 0),
                   {13, 14, 15, 30, 20, 23, 24, 23, TURN_OVER}, {MSG_STRUCK_DOWN, MSG_DEFEATED, MSG_UNAFFECTED}, 0x0E,
                   UNSEEN_FIGURE}),
    [](const testing::TestParamInfo<RandomCase>& info) { return std::string(info.param.name); });

TEST(RandomSpellTurned, TurnedEnemiesNamedThenTheVictoryTest) {
    MemberTurn t = random_effect(6, {0, F, 0, F, F, F, F, F}, 3);
    // The enemy of slot 1 is out before the turn, so it is neither named nor counted: two messages
    // and a group count of 2.
    t.defeated = {1};
    // 9 cannot be the true count of three enemies, so finding 2 afterwards proves that the count
    // was made anew in this turn.
    t.cells.push_back({GROUP_COUNTS, 9});  // the victory test counts again
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.messages(), (Messages{MSG_CASTS, MSG_TURNS, MSG_TURNS})) << run.b.log();
    EXPECT_EQ(run.steps(), (Steps{13, 14, 15, 30, 33, 34, TURN_OVER}));
    EXPECT_EQ(run.b.text_arg(0x10), husk_name(m, 2));
    for (int s : {0, 2}) EXPECT_EQ(m.read8(slot_address(s)), HUSKBUG) << "slot " << s << " stays";
    EXPECT_EQ(m.read8(GROUP_COUNTS), 2) << "the victory test ran";
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 0);
}

// With nobody to name, step 33 goes straight to the end of the turn without step 34, and the
// result becomes 0x81.
TEST(RandomSpellTurned, TurnedWithNoEnemyLeft) {
    MemberTurn t = random_effect(6, {F, F, F, F, F, F, F, F}, 2);
    t.defeated = {0, 1};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), (Messages{MSG_CASTS}));
    EXPECT_EQ(run.steps(), (Steps{13, 14, 15, 30, 33, TURN_OVER}));
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), 0x81);
}

// Effect 7: the party named, then every enemy sent away without rewards.
struct SentAwayCase {
    const char* name;
    uint8_t party_count;
    // The record numbers by position in the party. All three are written whatever the party count
    // is.
    std::array<uint8_t, 3> order;
    std::vector<int> fallen;
    std::vector<Bytes> spared;  // the members named, in order
};

class RandomSpellSentAway : public testing::TestWithParam<SentAwayCase> {};

// The names of the members 0, 1 and 2, in that order, each with its 0xF0 end mark so that it
// compares equal to a whole text argument.
const Bytes ALDA = {0x0A, 0x2F, 0x27, 0x24, 0xF0}, BREN = {0x0B, 0x35, 0x28, 0x31, 0xF0},
            CORA = {0x0C, 0x32, 0x35, 0x24, 0xF0};

// The cases fix the order in which the members are named: by position, passing over empty
// positions and fallen members. The loop covers all three positions rather than the party count:
// with a count of 1 and the order {1, F, 2}, both BREN and CORA are named.
TEST_P(RandomSpellSentAway, PartySparedEnemiesGone) {
    const SentAwayCase& c = GetParam();
    MemberTurn t = random_effect(7, {F, F, F, F, F, F, F, F}, 3);
    t.party_count = c.party_count;
    t.defeated = {1};
    for (int p = 0; p < 3; ++p) t.cells.push_back({uint16_t(PARTY_ORDER + p), c.order[size_t(p)]});
    for (int member : c.fallen) t.cells.push_back({uint16_t(record_address(member) + RECORD_STATUS), FALLEN});
    std::vector<Bytes> named;
    // The members share one name place, so each name is lost when the next is written. This
    // callback reads it in the frame whose message is MSG_SPARED, and so collects the names in
    // order.
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
        const BattleFrame& f = r.b.frames().back();
        if (f.message == message_id(2, MSG_SPARED)) named.push_back(r.b.text_arg(0x10));
    });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    Messages expected = {MSG_CASTS, MSG_WHITE_FLASH};
    expected.insert(expected.end(), c.spared.size(), MSG_SPARED);
    // Two messages for three enemies, since slot 1 was defeated before the turn.
    expected.insert(expected.end(), 2, MSG_GONE);
    EXPECT_EQ(run.messages(), expected) << run.b.log();
    EXPECT_EQ(named, c.spared);
    for (int s : {0, 2}) EXPECT_EQ(m.read8(slot_address(s)), EMPTY) << "slot " << s;
    // A defeated enemy keeps its type with the top bit set, here 0xB0, while one sent away has its
    // whole type cell set to EMPTY. The two must not be mixed up.
    EXPECT_EQ(m.read8(slot_address(1)), HUSKBUG | 0x80) << "defeated before: left alone";
    EXPECT_EQ(m.read8(LAST_DEFEATED), HUSKBUG);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 0) << "not counted as defeated";
    // The four cells are joined with OR, so the sum is 0 only if every one of them is 0.
    EXPECT_EQ(m.read8(0xD2BB) | m.read8(0xD2BC) | m.read8(0xD2BD) | m.read8(0xD2BE), 0) << "no rewards";
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0x81);
    // Slot 2 is already EMPTY here. The comparison works because husk_name reads the number at +1
    // and not the type cell.
    EXPECT_EQ(run.b.text_arg(0x10), husk_name(m, 2)) << "named before it left";
}

INSTANTIATE_TEST_SUITE_P(
    Parties, RandomSpellSentAway,
    testing::Values(SentAwayCase{"OneMember", 1, {0, F, F}, {}, {ALDA}},
                    SentAwayCase{"ThreeStanding", 3, {2, 0, 1}, {}, {CORA, ALDA, BREN}},
                    SentAwayCase{"FallenSkipped", 3, {0, 1, 2}, {1}, {ALDA, CORA}},
                    SentAwayCase{"EmptyPositionSkipped", 2, {F, 1, 0}, {}, {BREN, ALDA}},
                    SentAwayCase{"PositionsPastTheCount", 1, {1, F, 2}, {}, {BREN, CORA}},
                    SentAwayCase{"OneStandingOfThree", 3, {1, 2, 0}, {0, 1}, {CORA}}),
    [](const testing::TestParamInfo<SentAwayCase>& info) { return std::string(info.param.name); });

TEST(RandomSpellSentAwayScene, PicturesErasedFromTheScene) {
    MemberTurn t = random_effect(7, {F, F, F, F, F, F, F, F}, 2);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    // The full route of effect 7: from 30 through 31 and 32, then on to 33 and 34, the steps that
    // effect 6 enters directly.
    EXPECT_EQ(run.steps(), (Steps{13, 14, 15, 30, 31, 32, 33, 34, TURN_OVER}));
    for (int slot = 0; slot < 2; ++slot) expect_picture_erased(m, slot);
}

TEST(RandomSpellSentAwayScene, TheLastSlotToo) {
    // the enemies of slots 0-2 defeated, one that joined later in slot 7
    MemberTurn t = random_effect(7, {F, F, F, F, F, F, F, F});
    t.defeated = {0, 1, 2};
    // The enemies list fills slots from 0 upwards, so slot 7 is written by hand. The 0 at +1 gives
    // it no letter after its name.
    t.cells.push_back({slot_address(7), HUSKBUG});
    t.cells.push_back({uint16_t(slot_address(7) + 1), 0});
    // Only the first position is filled, so one MSG_SPARED is expected before the one MSG_GONE.
    for (int p = 0; p < 3; ++p) t.cells.push_back({uint16_t(PARTY_ORDER + p), p == 0 ? uint8_t(0) : F});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.messages(), (Messages{MSG_CASTS, MSG_WHITE_FLASH, MSG_SPARED, MSG_GONE})) << run.b.log();
    EXPECT_EQ(m.read8(slot_address(7)), EMPTY);
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0x81) << "no enemy left";
}

// --- step 35: after the spell that costs its caster's life ---

struct BanishCase {
    const char* name;
    uint8_t party_count;
    std::vector<int> fallen_before;  // besides the caster
    Results results;
    // The expected battle result: 2 when the whole party has fallen, 1 when no enemy is left, 0
    // when the battle goes on.
    uint8_t result;
};

class BanishOutcome : public testing::TestWithParam<BanishCase> {};

// When the caster was the last one standing and all enemies are gone too, both tests would apply.
// The expected 2 shows that the party is tested first.
TEST_P(BanishOutcome, FallenPartyTestFirst) {
    const BanishCase& c = GetParam();
    MemberTurn t = spell_on(SPELL_BANISH, c.results, 2);
    t.party_count = c.party_count;
    // The caster's status is set before the turn, because these steps start after the spell has
    // already taken its life.
    t.cells.push_back({uint16_t(record_address(0) + RECORD_STATUS), FALLEN});
    for (int member : c.fallen_before) t.cells.push_back({uint16_t(record_address(member) + RECORD_STATUS), FALLEN});
    // A count that two enemies cannot give. It survives only if the victory test did not run,
    // which the last check uses.
    t.cells.push_back({GROUP_COUNTS, 9});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const Steps steps = run.steps();
    // The route before step 35 depends on the results, so only its end is compared. This guards
    // the index size() - 2 below.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], 35);
    EXPECT_EQ(steps.back(), TURN_OVER);
    ASSERT_FALSE(run.messages().empty());
    EXPECT_EQ(run.messages().back(), MSG_SPENT);
    EXPECT_GT(run.frames_in_step(35), 1) << "the tests wait for the caster's message";
    // No text may still be printing when the turn ends, so the outcome is not decided over an open
    // message.
    EXPECT_EQ(run.m().read8(TEXT_STATE), 0);
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), c.result) << run.b.log();
    // Both sides must agree: 9 is left if and only if the result is 2. An overwritten count with a
    // fallen party fails, and so does an untouched one with members standing.
    EXPECT_EQ(run.m().read8(GROUP_COUNTS) == 9, c.result == 2) << "the victory test runs unless the party fell";
}

INSTANTIATE_TEST_SUITE_P(
    Casters, BanishOutcome,
    testing::Values(BanishCase{"LastStandingCaster", 1, {}, {1, 1, F, F, F, F, F, F}, 2},
                    BanishCase{"LastStandingOfThree", 3, {1, 2}, {1, 0, F, F, F, F, F, F}, 2},
                    BanishCase{"OthersStandAllGone", 2, {}, {1, 1, F, F, F, F, F, F}, 1},
                    BanishCase{"OthersStandOneLeft", 3, {2}, {1, 0, F, F, F, F, F, F}, 0}),
    [](const testing::TestParamInfo<BanishCase>& info) { return std::string(info.param.name); });

}  // namespace
