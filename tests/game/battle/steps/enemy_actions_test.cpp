// An enemy's turn shown frame by frame on both paths, from the result cells
// the enemy turn leaves: no action, messages alone, attacks on a member
// (dodge, no damage, hits, heavy blows, states given, a member falling, the
// last one falling), flight, spells (the casting blink, damage on a member,
// heals, a revival, every enemy's guard), and the actions on every member,
// the drain, the call for help and an enemy striking another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/actions/enemy_side.h"
#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "member_turn_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

using Steps = std::vector<uint8_t>;
using Messages = std::vector<int>;

// SCENE_MAP is a tile map address in video memory: $98A0 lies $A0 past $9800, which is the start
// of row 5 at 32 cells a row.
constexpr uint16_t SCREEN_SHAKE = 0xC89F, GROUP_RECORDS = 0xD30A, SCENE_MAP = 0x98A0, FIGURE_TYPE = 0xD2EF;
constexpr uint8_t SFX_MEMBER_HIT = 0x71, SFX_SPELL = 0x41, SFX_STRUCK = 0x48;
constexpr uint8_t MSG_ASLEEP = 0x09, MSG_CANNOT_CAST = 0x0A, MSG_ATTACKS = 0x0C, MSG_CASTS = 0x0D, MSG_FIRE = 0x0E,
                  MSG_MIST = 0x0F, MSG_LIGHTNING = 0x10, MSG_SONG = 0x11, MSG_DUST = 0x12, MSG_MIND = 0x13,
                  MSG_GUARDS = 0x14, MSG_FLEES = 0x15, MSG_CALLS = 0x17, MSG_DODGES = 0x31, MSG_LUNGES = 0x33,
                  MSG_DAMAGE = 0x35, MSG_MEMBER_HIT = 0x36, MSG_VANISHES = 0x38, MSG_GUARD_FALLS = 0x3A,
                  MSG_SEALED = 0x3C, MSG_DRAINED = 0x3D, MSG_GUARD_RISES = 0x3F, MSG_HALF_BLIND = 0x40,
                  MSG_JOINS = 0x43, MSG_NONE_COMES = 0x44, MSG_RISES = 0x4E, MSG_NO_DAMAGE = 0x57,
                  MSG_MISSES = 0x58, MSG_UNAFFECTED = 0x59, MSG_STAYS_AWAKE = 0x60, MSG_NOT_POISONED = 0x61,
                  MSG_SPARED = 0x63, MSG_FALLS_ASLEEP = 0x67, MSG_POISONED = 0x68, MSG_SLEEPS = 0x69,
                  MSG_WAKES = 0x6A, MSG_FALLS = 0x6B, MSG_DEFEATED = 0x6C, MSG_NO_MAGIC = 0x78,
                  MSG_ENEMY_ATTACKS = 0x86, MSG_HEALED = 0x87;
// Markers in the per-target result bytes: F passes a target over without a message, and so does
// HAS_IT in the song and dust cases. A result of 0 is different, since the steps still report it,
// for example as a resisted state.
constexpr uint8_t F = 0xFF, HAS_IT = 0x80, TYPE = 0x30;
constexpr uint8_t RECORD_HP = 0x0C, RECORD_STATUS = 0x20;

template <typename T>
bool contains(const std::vector<T>& v, int x) {
    // The cast brings x to the element type, so the same helper searches byte lists of steps or
    // sounds and int lists of messages.
    return std::find(v.begin(), v.end(), T(x)) != v.end();
}

// An enemy's turn as the enemy turn leaves it: slot 0 acts, at member 0.
MemberTurn enemy(uint8_t code, uint8_t value = 0, uint8_t msg = 0) {
    // The value is the damage or amount to show. For the attack codes msg is a flag, 1 meaning
    // dodged, while for code $22 it is the message number itself.
    MemberTurn t;
    t.enemy_turn = true;
    t.kind = code, t.value = value, t.msg = msg;
    t.target_is_member = true;
    return t;
}
MemberTurn in_party(MemberTurn t, uint8_t count, uint8_t target = 0) {
    // The builders take the turn by value and return the changed copy, so they can be nested in a
    // table row without one case altering another.
    t.party_count = count, t.target = target;
    return t;
}
MemberTurn member_hp(MemberTurn t, int member, uint8_t hp) {
    // These are the hit points left after the blow, because the turn's results are already in
    // place when the steps start. The Hit case shows 7 damage with 13 left, and 0 here is what
    // makes the steps show a fall.
    t.cells.push_back({uint16_t(record_address(member) + RECORD_HP), hp});
    return t;
}
MemberTurn member_fallen(MemberTurn t, int member) {
    // Bit 7 of the status byte marks a fallen member. The steps set the same value themselves when
    // they show a fall, so presetting it stands for a member who fell in an earlier turn.
    t.cells.push_back({uint16_t(record_address(member) + RECORD_STATUS), 0x80});
    return t;
}
MemberTurn in_game(MemberTurn t, uint8_t game) {
    t.game = game;
    return t;
}
MemberTurn with_enemies(MemberTurn t, int count) {
    // All the enemies share one type and group 0, so their names need a number to tell them apart.
    t.enemies.assign(size_t(count), {TYPE, 0});
    return t;
}
// A spell of code `code`, `action` its spell number.
MemberTurn spell(uint8_t code, uint8_t action, uint8_t value = 0) {
    MemberTurn t = enemy(code, value);
    // The message byte stays 0 here, so a case that needs both an action and a message sets the
    // action by hand.
    t.action = action;
    return t;
}
// The target is the enemy in slot `slot`.
MemberTurn at_enemy(MemberTurn t, uint8_t slot) {
    // Both fields have to change together: the target number means an enemy slot only while
    // target_is_member is false.
    t.target = slot, t.target_is_member = false;
    return t;
}
MemberTurn with_results(MemberTurn t, std::array<uint8_t, 8> results) {
    // One byte for each member or enemy slot, by index. Its meaning depends on the code: damage, a
    // number to show, or whether a state took hold.
    t.results = results;
    return t;
}
MemberTurn enemy_hp(MemberTurn t, int slot, uint16_t hp) {
    // As with members, these are the points left after the blow, and 0 leads to the defeat steps.
    t.hit_points.push_back({slot, hp});
    return t;
}

TEST(EnemyActionHead, NothingOnceTheTurnIsOver) {
    // Code $04 would open the guard message if the finished turn were not noticed first, so the
    // small cycle limit and the unchanged substate show that nothing was started.
    GuestCallOnBothPaths r = call_on_both_paths(0x30, 0x63B2, [](GuestMachine& m) {
        m.write8(MODE_SUBSTATE, TURN_OVER);
        m.write8(EFFECT_KIND, 0x04);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), TURN_OVER);
    EXPECT_LT(r.translated_call.cycles, 60u) << "it returns at once";
}

// --- a table of turns: the steps gone through and the messages opened ---

struct EnemyCase {
    const char* name;
    MemberTurn turn;
    // Consecutive frames in one step count as a single entry. In FireSecondFalls members 0 and 1
    // are both hit in step 28, which is listed once; step 29 then shows the fall and 28 comes back
    // for member 2.
    Steps steps;
    Messages messages;
    // The cases use 0 while the battle goes on, 1 when the last enemy is defeated, 2 when the
    // whole party has fallen and $81 when the last enemy has fled.
    uint8_t result = 0;            // battle_result after the turn
    std::vector<int> panels = {};  // the party positions whose panels were drawn
};

const std::vector<EnemyCase>& enemy_cases() {
    // The rows pair outcomes that part at a single step. PoisonBlow goes from 8 to 3 to name the
    // poison because the member still stands, while PoisonBlowFells has 0 hit points left and goes
    // from 8 to 9 for the fall, so the poison is not mentioned. In the first game the fall has no
    // step 9 and no message, but the result is still 2.
    static const std::vector<EnemyCase> cases = {
        {"NoAction", enemy(0x21), {TURN_OVER}, {}},
        {"Guards", enemy(0x04, 0, MSG_GUARDS), {1, 2, 3, TURN_OVER}, {MSG_GUARDS}},
        {"Asleep", enemy(0x22, 0, MSG_ASLEEP), {1, 2, 3, TURN_OVER}, {MSG_ASLEEP}},
        {"WakesUp", enemy(0x22, 0, MSG_WAKES), {1, 2, 3, TURN_OVER}, {MSG_WAKES}},
        {"NotEnoughMagic", [] {
             // Built in a lambda because enemy() sets the message but not the action, and spell()
             // sets the action but not the message.
             MemberTurn t = enemy(0x22, 0, MSG_NO_MAGIC);
             t.action = 0x0A;
             return t;
         }(),
         {1, 2, 3, TURN_OVER}, {MSG_NO_MAGIC}},
        {"SpellsBlocked", enemy(0x22, 0, MSG_CANNOT_CAST), {1, 2, 3, TURN_OVER}, {MSG_CANNOT_CAST}},
        // attacks on a member
        {"Dodged", enemy(0x00, 0, 1), {4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_DODGES}},
        {"NoDamage", enemy(0x00, 0), {4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MISSES}},
        {"Hit", member_hp(enemy(0x00, 7), 0, 13), {4, 6, 7, 8, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT}, 0, {0}},
        {"HeavyBlow", member_hp(enemy(0x01, 15), 0, 5), {4, 5, 6, 7, 8, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_LUNGES, MSG_MEMBER_HIT}, 0, {0}},
        {"HeavyBlowDodged", enemy(0x01, 0, 1), {4, 5, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_LUNGES, MSG_DODGES}},
        {"PoisonBlow", member_hp(enemy(0x02, 3), 0, 10), {4, 6, 7, 8, 3, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_POISONED}, 0, {0}},
        {"SleepBlow", member_hp(enemy(0x03, 3), 0, 10), {4, 6, 7, 8, 3, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_SLEEPS}, 0, {0}},
        {"FixedTargetAttack", member_hp(in_party(enemy(0x1E, 4), 2, 1), 1, 10), {4, 6, 7, 8, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT}, 0, {1}},
        {"MemberFalls", member_hp(in_party(enemy(0x00, 9), 2, 1), 1, 0), {4, 6, 7, 8, 9, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_FALLS}, 0, {1}},
        {"PoisonBlowFells", member_hp(in_party(enemy(0x02, 9), 2, 1), 1, 0), {4, 6, 7, 8, 9, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_FALLS}, 0, {1}},
        {"LastMemberFalls", member_hp(enemy(0x00, 9), 0, 0), {4, 6, 7, 8, 9, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_FALLS}, 2, {0}},
        {"LastMemberFallsFirstGame", in_game(member_hp(enemy(0x00, 9), 0, 0), 0), {4, 6, 7, 8, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT}, 2, {0}},
        // flight
        {"LastEnemyFlees", enemy(0x05), {10, 3, TURN_OVER}, {MSG_FLEES}, 0x81},
        {"EnemyFleesOthersStay", with_enemies(enemy(0x05), 2), {10, 3, TURN_OVER}, {MSG_FLEES}, 0},
        // spells
        {"SpellOnAMember", member_hp(spell(0x06, 0x0A, 6), 0, 14), {11, 12, 13, 15, 7, 8, TURN_OVER},
         {MSG_CASTS, MSG_MEMBER_HIT}, 0, {0}},
        {"SpellFellsTheLastMember", member_hp(spell(0x06, 0x0A, 30), 0, 0), {11, 12, 13, 15, 7, 8, 9, TURN_OVER},
         {MSG_CASTS, MSG_MEMBER_HIT, MSG_FALLS}, 2, {0}},
        {"HealsItself", at_enemy(spell(0x09, 0x15), 0), {11, 12, 13, 16, 3, TURN_OVER}, {MSG_CASTS, MSG_HEALED}},
        {"HealsAnother", at_enemy(with_enemies(spell(0x0E, 0x17), 3), 2), {11, 12, 13, 16, 3, TURN_OVER},
         {MSG_CASTS, MSG_HEALED}},
        {"HealsItselfWhole", at_enemy(spell(0x0B, 0x17), 0), {11, 12, 13, 16, 3, TURN_OVER}, {MSG_CASTS, MSG_HEALED}},
        {"Revival",
         [] {
             MemberTurn t = at_enemy(with_enemies(spell(0x0F, 0x1F), 2), 1);
             // Blanks 192 scene cells, six rows of 32, so that the revival has pictures to put
             // back.
             for (int i = 0; i < 192; ++i) t.cells.push_back({uint16_t(SCENE_TILES + i), 0x7E});
             return t;
         }(),
         {11, 12, 13, 14, 3, TURN_OVER}, {MSG_CASTS, MSG_RISES}},
        {"GuardsRise", with_results(with_enemies(spell(0x11, 0x13), 3), {4, F, 0, F, F, F, F, F}),
         {11, 12, 13, 17, 18, 19, 18, 19, TURN_OVER}, {MSG_CASTS, MSG_GUARD_RISES, MSG_GUARD_RISES}},
        {"GuardsRiseSlot7", with_results(spell(0x11, 0x13), {F, F, F, F, F, F, F, 2}),
         {11, 12, 13, 17, 18, 19, TURN_OVER}, {MSG_CASTS, MSG_GUARD_RISES}},
        {"GuardsRiseNone", with_results(spell(0x11, 0x13), {F, F, F, F, F, F, F, F}), {11, 12, 13, 17, TURN_OVER},
         {MSG_CASTS}},
        // states and the guard on every member
        {"GuardFalls", with_results(in_party(spell(0x10, 0x0F), 2), {5, 0, F, F, F, F, F, F}),
         {11, 12, 13, 20, 21, 22, 21, 22, TURN_OVER}, {MSG_CASTS, MSG_GUARD_FALLS, MSG_UNAFFECTED}, 0, {0, 1}},
        {"SleepSpell", with_results(in_party(spell(0x12, 0x10), 2), {0, 1, F, F, F, F, F, F}),
         {11, 12, 13, 20, 21, 22, 21, 22, TURN_OVER}, {MSG_CASTS, MSG_STAYS_AWAKE, MSG_FALLS_ASLEEP}, 0, {0, 1}},
        {"SealSpell", with_results(in_party(spell(0x13, 0x11), 2), {1, 0, F, F, F, F, F, F}),
         {11, 12, 13, 20, 21, 22, 21, 22, TURN_OVER}, {MSG_CASTS, MSG_SEALED, MSG_UNAFFECTED}, 0, {0, 1}},
        {"BlindSpell", with_results(in_party(spell(0x14, 0x12), 2), {1, 0, F, F, F, F, F, F}),
         {11, 12, 13, 20, 21, 22, 21, 22, TURN_OVER}, {MSG_CASTS, MSG_HALF_BLIND, MSG_UNAFFECTED}, 0, {0, 1}},
        {"SongSkipsHadItAndFallen",
         member_fallen(with_results(in_party(enemy(0x1A), 3), {1, HAS_IT, 1, F, F, F, F, F}), 2),
         {23, 24, 20, 21, 22, TURN_OVER}, {MSG_SONG, MSG_POISONED}, 0, {0}},
        {"SongResisted", with_results(in_party(enemy(0x1A), 2), {F, 0, F, F, F, F, F, F}),
         {23, 24, 20, 21, 22, TURN_OVER}, {MSG_SONG, MSG_NOT_POISONED}, 0, {1}},
        {"DustOnNoOne", with_results(in_party(enemy(0x1B), 2), {HAS_IT, F, F, F, F, F, F, F}),
         {23, 24, 20, TURN_OVER}, {MSG_DUST}},
        {"DustTakes", with_results(enemy(0x1B), {1, F, F, F, F, F, F, F}), {23, 24, 20, 21, 22, TURN_OVER},
         {MSG_DUST, MSG_FALLS_ASLEEP}, 0, {0}},
        // member 2 is the last one looked at: the byte after its result is not read
        {"DustOnTheThirdMemberOnly", with_results(in_party(enemy(0x1B), 3), {F, F, 1, 1, F, F, F, F}),
         {23, 24, 20, 21, 22, TURN_OVER}, {MSG_DUST, MSG_FALLS_ASLEEP}, 0, {2}},
        // the drain
        {"DrainNothing", enemy(0x1F, 0), {25, 26, 3, TURN_OVER}, {MSG_MIND, MSG_SPARED}},
        {"DrainSome", enemy(0x1F, 4), {25, 26, 3, TURN_OVER}, {MSG_MIND, MSG_DRAINED}},
        // damage and deaths member by member
        {"FireSecondFalls",
         member_hp(with_results(in_party(enemy(0x17), 3), {4, 9, 3, F, F, F, F, F}), 1, 0),
         {30, 31, 27, 28, 29, 28, TURN_OVER},
         {MSG_FIRE, MSG_MEMBER_HIT, MSG_MEMBER_HIT, MSG_FALLS, MSG_MEMBER_HIT}, 0, {0, 1, 2}},
        {"MistPassesTheUnhit", with_results(in_party(enemy(0x18), 3), {F, 2, F, F, F, F, F, F}),
         {30, 31, 27, 28, TURN_OVER}, {MSG_MIST, MSG_MEMBER_HIT}, 0, {1}},
        // member 2 is the last one looked at: the byte after its result is not read
        {"MistOnTheThirdMemberOnly", with_results(in_party(enemy(0x18), 3), {F, F, 2, 2, F, F, F, F}),
         {30, 31, 27, 28, TURN_OVER}, {MSG_MIST, MSG_MEMBER_HIT}, 0, {2}},
        // an unnumbered enemy of group 2: its name's copy ends with the carry set
        {"MistOfAnEnemyInGroupTwo",
         [] {
             MemberTurn t = with_results(enemy(0x18), {3, F, F, F, F, F, F, F});
             // The byte after the slot's type holds the group in its low two bits and the enemy's
             // number above them, so $02 means group 2 and no number.
             t.cells.push_back({uint16_t(slot_address(0) + 1), 0x02});
             return t;
         }(),
         {30, 31, 27, 28, TURN_OVER}, {MSG_MIST, MSG_MEMBER_HIT}, 0, {0}},
        {"LightningFellsAll",
         member_hp(member_hp(with_results(in_party(enemy(0x19), 2), {6, 7, F, F, F, F, F, F}), 0, 0), 1, 0),
         {30, 31, 27, 28, 29, 28, 29, TURN_OVER},
         {MSG_LIGHTNING, MSG_MEMBER_HIT, MSG_FALLS, MSG_MEMBER_HIT, MSG_FALLS}, 2, {0, 1}},
        {"SpellDamageFellsAll",
         member_hp(member_hp(member_hp(with_results(in_party(spell(0x07, 0x0B), 3), {5, 6, 7, F, F, F, F, F}), 0, 0),
                             1, 0),
                   2, 0),
         {11, 12, 13, 27, 28, 29, 28, 29, 28, 29, TURN_OVER},
         {MSG_CASTS, MSG_MEMBER_HIT, MSG_FALLS, MSG_MEMBER_HIT, MSG_FALLS, MSG_MEMBER_HIT, MSG_FALLS}, 2, {0, 1, 2}},
        {"KillSpares", member_hp(with_results(in_party(spell(0x15, 0x0E), 2), {0, 1, F, F, F, F, F, F}), 1, 0),
         {11, 12, 13, 27, 29, TURN_OVER}, {MSG_CASTS, MSG_SPARED, MSG_FALLS}, 0, {1}},
        {"KillSparesAll", with_results(in_party(spell(0x15, 0x0E), 2), {0, 0, F, F, F, F, F, F}),
         {11, 12, 13, 27, 29, TURN_OVER}, {MSG_CASTS, MSG_SPARED, MSG_SPARED}},
        {"SelfDestruct",
         [] {
             MemberTurn t = member_hp(member_hp(with_results(in_party(spell(0x16, 0x14), 2), {1, 1, F, F, F, F, F, F}),
                                                0, 0),
                                      1, 0);
             // The actor is listed as defeated before the steps run, since its own spell has
             // already taken it; the steps have only to show it vanish.
             t.defeated = {0};
             return t;
         }(),
         {11, 12, 13, 39, 40, 27, 29, TURN_OVER}, {MSG_CASTS, MSG_VANISHES, MSG_FALLS, MSG_FALLS}, 2, {0, 1}},
        // the call for help
        {"NoOneComes", enemy(0x1C, 0, 0), {32, 33, 3, TURN_OVER}, {MSG_CALLS, MSG_NONE_COMES}},
        // an enemy striking another
        {"StrikesOwnNoDamage", at_enemy(with_enemies(enemy(0x20, 0), 2), 1), {34, 35, 3, TURN_OVER},
         {MSG_ATTACKS, MSG_NO_DAMAGE}},
        {"StrikesOwn", enemy_hp(at_enemy(with_enemies(enemy(0x20, 5), 2), 1), 1, 10), {34, 35, 36, 37, TURN_OVER},
         {MSG_ATTACKS, MSG_DAMAGE}},
        {"StrikesOwnDefeated", enemy_hp(at_enemy(with_enemies(enemy(0x20, 5), 2), 1), 1, 0),
         {34, 35, 36, 37, 38, TURN_OVER}, {MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED}, 0},
        {"StrikesItselfLast", enemy_hp(at_enemy(enemy(0x20, 5), 0), 0, 0), {34, 35, 36, 37, 38, TURN_OVER},
         {MSG_ATTACKS, MSG_DAMAGE, MSG_DEFEATED}, 1},
    };
    return cases;
}

class EnemyTurnSteps : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyTurnSteps, StepsAndMessages) {
    const EnemyCase& c = GetParam();
    MemberTurn t = c.turn;
    // each message opens once the one before has printed, and so does the turn's end
    std::vector<uint8_t> opened_over;  // the steps that opened a message over a printing one
    // The callback runs frame by frame. A message of 0 or more means one opened on this frame, and
    // the text state of the frame before tells whether the previous message was still printing.
    // The size test keeps the look back inside the list on the first frame.
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
        const std::vector<BattleFrame>& f = r.b.frames();
        if (f.back().message >= 0 && f.size() > 1 && f[f.size() - 2].text_state != 0)
            opened_over.push_back(f.back().mode_substate);
    });
    // A fatal assertion inside a helper only leaves that helper, so the test has to stop here
    // itself before it reads results from a run that was cut short.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.steps(), c.steps) << run.b.log();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    EXPECT_EQ(opened_over, Steps{}) << run.b.log();
    EXPECT_EQ(run.m().read8(TEXT_STATE), 0) << "the turn ends after its last message";
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), c.result);
    EXPECT_EQ(run.panels(), c.panels);
    // a member hit shakes with its sound, a spell is cast with its sound,
    // an enemy struck blinks with its sound
    const std::vector<uint8_t> sounds = run.sounds();
    // Comparing two truth values checks both directions: a hit without its sound fails, and so
    // does the sound in a case where nobody is hit.
    EXPECT_EQ(contains(sounds, SFX_MEMBER_HIT), contains(c.messages, MSG_MEMBER_HIT));
    EXPECT_EQ(contains(sounds, SFX_SPELL), contains(c.steps, 11));
    EXPECT_EQ(contains(sounds, SFX_STRUCK), contains(c.steps, 36));
}

// Google Test builds each test's name from this string, so a case name has to be unique in its
// table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Turns, EnemyTurnSteps, testing::ValuesIn(enemy_cases()),
                         [](const testing::TestParamInfo<EnemyCase>& info) { return std::string(info.param.name); });

// --- what the steps leave ---

// The frames whose end found the screen shaking, by step.
struct ShakeLog {
    std::vector<uint8_t> shaking_steps;
    void operator()(MemberTurnFrames& run) {
        // The shake cell is read after the frame has run and is paired with that frame's step, so
        // the log gives both how long the shaking lasts and where it happens.
        if (run.m().read8(SCREEN_SHAKE) != 0) shaking_steps.push_back(run.b.frames().back().mode_substate);
    }
};

TEST(EnemyAttack, HitShakesSixteenFramesThenNamesTheDamage) {
    // Three different digits of damage and a target other than member 0 make a swapped digit or a
    // default target visible.
    MemberTurn t = member_hp(in_party(enemy(0x00, 123), 3, 2), 2, 8);
    ShakeLog shakes;
    // The lambda hands frames to shakes by reference. Passing the object itself as the callback
    // could fill a copy and leave this log empty.
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) { shakes(r); });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Parentheses matter here: Steps(16, 7) is sixteen entries of step 7, while braces would make
    // a list of the two values 16 and 7.
    EXPECT_EQ(shakes.shaking_steps, Steps(16, 7)) << run.b.log();
    EXPECT_EQ(run.sounds(), (std::vector<uint8_t>{SFX_MEMBER_HIT}));
    EXPECT_GT(run.b.text_arg(0x00).size(), 2u) << "the enemy's name";
    // Text arguments end with $F0. The first byte of the members' names tells them apart: $0A for
    // member 0, $0B for member 1 and $0C for member 2.
    EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x0C, 0x32, 0x35, 0x24, 0xF0})) << "member 2's name";
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x02, 0x03, 0xF0})) << "the damage, 123";
    EXPECT_EQ(run.m().read8(uint16_t(record_address(2) + RECORD_STATUS)), 0) << "standing";
    // A hit that leaves the member standing must not touch this cell, which names the last member
    // to fall.
    EXPECT_EQ(run.m().read8(BATTLE_MEMBER), 0);
}

TEST(EnemyAttack, DodgeAndNoDamageNeitherShakeNorSound) {
    // The value is 0 in both runs; only the dodge flag differs, which picks the message but must
    // change nothing else on screen or in sound.
    for (uint8_t dodged : {0, 1}) {
        ShakeLog shakes;
        MemberTurnFrames run(enemy(0x00, 0, dodged), GB_MODEL_CGB, [&](MemberTurnFrames& r) { shakes(r); });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_TRUE(shakes.shaking_steps.empty()) << int(dodged);
        EXPECT_TRUE(run.sounds().empty()) << int(dodged);
        EXPECT_TRUE(run.panels().empty()) << int(dodged);
        // The member is named even though nothing landed, because both messages still speak of the
        // target.
        EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0})) << int(dodged);
    }
}

// Message (group, index) of a bank-$0E table with its end byte, from the image.
Bytes table_message(GuestMachine& m, uint16_t table, int group, int index) {
    // Reads a little-endian word from bank $0E, turning a guest address in the $4000 window into
    // an offset in the image.
    const auto word = [&](uint16_t address) {
        const uint8_t* p = m.ctx().rom + 0x0E * 0x4000 + (address - 0x4000);
        return uint16_t(p[0] | p[1] << 8);
    };
    // Two levels of pointers: the table gives the group's list, and the list gives the text. For
    // table $402B, group 5, index 0, the word at $4035 points to the list and the first word there
    // points to the text.
    const uint16_t text = word(uint16_t(word(uint16_t(table + 2 * group)) + 2 * index));
    Bytes bytes;
    // The end byte is the loop's only stop, so group and index must name a message that exists. It
    // is kept in the result because the text arguments carry it too.
    for (const uint8_t* p = m.ctx().rom + 0x0E * 0x4000 + (text - 0x4000);; ++p) {
        bytes.push_back(*p);
        if (*p == 0xF0) return bytes;
    }
}

// The sleep case names the enemy and the word of action 0.
TEST(EnemyCannotAct, AsleepNamesTheEnemyAndWordZero) {
    MemberTurn t = enemy(0x22, 0, MSG_ASLEEP);
    // Sets the action cell explicitly, so the word expected below is entry 0 whatever the harness
    // would put there.
    t.cells.push_back({ACTION, 0});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    constexpr uint16_t ENEMY_NAMES = 0x525C, ACTION_WORDS = 0x402B;
    EXPECT_EQ(run.b.text_arg(0x00), table_message(run.m(), ENEMY_NAMES, 0, TYPE));
    EXPECT_EQ(run.b.text_arg(0x20), table_message(run.m(), ACTION_WORDS, 5, 0));
}

struct FallCase {
    const char* name;
    uint8_t game, party_count, target;
};

class MemberFall : public testing::TestWithParam<FallCase> {};

TEST_P(MemberFall, MarkedAndNamedInBattleMember) {
    const FallCase& c = GetParam();
    // No status is preset for the target, so the $80 checked below can come only from the steps
    // that show the fall.
    MemberTurn t = in_game(member_hp(in_party(enemy(0x00, 9), c.party_count, c.target), c.target, 0), c.game);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(m.read8(uint16_t(record_address(c.target) + RECORD_STATUS)), 0x80);
    EXPECT_EQ(m.read8(BATTLE_MEMBER), c.target);
    // The first game still marks the member and names it in BATTLE_MEMBER; only the message is
    // left out.
    EXPECT_EQ(contains(run.messages(), MSG_FALLS), c.game != 0);
    EXPECT_EQ(m.read8(BATTLE_RESULT), c.party_count == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemberFall,
                         testing::Values(FallCase{"SecondGameOneOfThree", 1, 3, 2},
                                         FallCase{"SecondGameLast", 1, 1, 0}, FallCase{"FirstGameLast", 0, 1, 0}),
                         [](const testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

// The scene cells of slot `slot`'s picture.
std::vector<uint16_t> picture_cells(GuestMachine& m, int slot) {
    // The size and row come from the group's four-byte record, the column from the slot. The
    // slot's type byte is not read, so this also works for an enemy that has been emptied or
    // defeated, as long as its group and column bytes stay.
    const uint8_t group = m.read8(uint16_t(slot_address(slot) + 1)) & 3;
    const uint16_t record = uint16_t(GROUP_RECORDS + 4 * group);
    const uint8_t width = m.read8(record), height = m.read8(uint16_t(record + 1)), row = m.read8(uint16_t(record + 2));
    const uint8_t column = m.read8(uint16_t(slot_address(slot) + 2));
    std::vector<uint16_t> cells;
    for (int y = 0; y < height; ++y) {
        // Offsets are row by row at 32 cells a row and fit both the scene buffer and the screen
        // map. With row 2 and column 14 the first cell is 2 * 32 + 14 = 78.
        for (int x = 0; x < width; ++x) cells.push_back(uint16_t(32 * (row + y) + column + x));
    }
    return cells;
}

struct FlightCase {
    const char* name;
    int enemies;
    uint8_t result;
};

class EnemyFlight : public testing::TestWithParam<FlightCase> {};

TEST_P(EnemyFlight, SlotEmptiedPictureErasedNoReward) {
    const FlightCase& c = GetParam();
    MemberTurn t = with_enemies(enemy(0x05), c.enemies);
    // The last slot flees, so when there are others slot 0 is a bystander whose picture can be
    // checked.
    t.actor = uint8_t(c.enemies - 1);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    // Flight empties the slot with $FF, unlike a defeat, which keeps the type and sets bit 7.
    EXPECT_EQ(m.read8(slot_address(t.actor)), 0xFF);
    // The type is recorded as it is for a defeat, but the count stays at 0, and that is what
    // separates a flight from a win over the enemy.
    EXPECT_EQ(m.read8(LAST_DEFEATED), TYPE);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 0);
    EXPECT_EQ(m.read8(BATTLE_RESULT), c.result);
    for (uint16_t cell : picture_cells(m, t.actor)) {
        EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + cell)), 0x7E) << "scene cell " << cell;
        // The video memory array starts at $8000, hence the subtraction. Both places are checked
        // because the buffer could be blanked without the change reaching the screen.
        EXPECT_EQ(m.ctx().vram[SCENE_MAP + cell - 0x8000], 0x7E) << "screen cell " << cell;
    }
    // The erased area must not spill over: every cell of slot 0's picture still has to hold
    // something other than the blank tile $7E.
    if (c.enemies > 1) {
        for (uint16_t cell : picture_cells(m, 0)) EXPECT_NE(m.read8(uint16_t(SCENE_TILES + cell)), 0x7E) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyFlight,
                         testing::Values(FlightCase{"TheLast", 1, 0x81}, FlightCase{"OneOfTwo", 2, 0},
                                         FlightCase{"OneOfThree", 3, 0}),
                         [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

// --- spells ---

// The casting blink: 41 frames before message $0D; on colour hardware the
// caster's picture takes palette 3 by turns, elsewhere nothing changes.
class CastingBlink : public testing::TestWithParam<uint32_t> {};

TEST_P(CastingBlink, LastsFortyOneFrames) {
    {
        const uint32_t model = GetParam();
        std::vector<uint8_t> palettes;  // the caster's first cell's attribute, frame by frame in step 12
        std::vector<uint64_t> pictures;
        MemberTurn t = at_enemy(spell(0x09, 0x15), 0);
        MemberTurnFrames run(t, model, [&](MemberTurnFrames& r) {
            if (r.b.frames().back().mode_substate != 12) return;
            if (model == GB_MODEL_CGB) {
                const uint16_t cell = picture_cells(r.m(), 0).front();
                // On colour hardware the second video memory bank, at offset $2000 here, holds the
                // attributes of the same map cells, and their low three bits are the palette
                // number.
                palettes.push_back(r.m().ctx().vram[0x2000 + SCENE_MAP + cell - 0x8000] & 7);
            }
            pictures.push_back(r.b.frames().back().picture);
        });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        // 41 frames of the blink, counted 0-40; the message opened on the
        // last may finish opening in the next frames
        EXPECT_EQ(run.m().read8(BLINK_COUNTER), 41) << model << run.b.log();
        ASSERT_GE(pictures.size(), 41u) << model << run.b.log();
        EXPECT_EQ(run.sounds().at(0), SFX_SPELL);
        if (model == GB_MODEL_CGB) {
            std::vector<uint8_t> expected = {4};  // before the first frame of the blink
            // The palette changes every four counts: 0-3 give 4, 4-7 give 3, 8-11 give 4 again,
            // and 36-39 end on 3. With the leading entry this makes 41 values.
            for (int counter = 0; counter < 40; ++counter) expected.push_back(counter / 4 % 2 ? 3 : 4);
            // Frames after the blink must show the usual palette 4. Both lists grow together on
            // colour hardware and at least 41 entries were asserted above, so this can only
            // lengthen the expectation, not cut it.
            expected.resize(palettes.size(), 4);
            EXPECT_EQ(palettes, expected);
        } else {
            // The comparison stops at 41 frames because the message that opens afterwards changes
            // the picture.
            for (size_t i = 0; i < 41; ++i) EXPECT_EQ(pictures[i], pictures.front()) << "no change on screen, " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CastingBlink, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

TEST(EnemySpell, DamageOnAMemberRunsNoFigure) {
    MemberTurn t = member_hp(spell(0x06, 0x0A, 6), 0, 14);
    // $5A is a marker: the figure's step runs through small values, so finding $5A afterwards
    // means no figure was started.
    t.cells.push_back({FIGURE_STEP, 0x5A});
    ShakeLog shakes;
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) { shakes(r); });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(FIGURE_STEP), 0x5A) << "no figure started or run";
    EXPECT_EQ(shakes.shaking_steps, Steps(16, 7));
    EXPECT_EQ(run.sounds(), (std::vector<uint8_t>{SFX_SPELL, SFX_MEMBER_HIT}));
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x06, 0xF0}));
}

// Only the heals, the revival and the guards start their figure on an enemy.
TEST(EnemySpell, FigureStartedOnlyForTheSpellsOnEnemies) {
    for (uint8_t code : {0x07, 0x08, 0x10, 0x12, 0x15}) {
        // Results of 0 for both members keep the per-member steps busy, so the marker is tested
        // over a turn that really shows something.
        MemberTurn t = with_results(in_party(spell(code, 0x0B), 2), {0, 0, F, F, F, F, F, F});
        t.cells.push_back({FIGURE_STEP, 0x5A});
        MemberTurnFrames run(t);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(run.m().read8(FIGURE_STEP), 0x5A) << int(code);
    }
    // the guards' figure is started before the scan, even when no slot has a rise
    MemberTurn t = with_results(spell(0x11, 0x13), {F, F, F, F, F, F, F, F});
    t.cells.push_back({FIGURE_STEP, 0x5A});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Here the marker must be gone: starting the figure resets its step to 0, and with no slot to
    // show it is not run any further.
    EXPECT_EQ(run.m().read8(FIGURE_STEP), 0);
}

TEST(EnemySpell, HealNamesTheHealedEnemyAfterItsFigure) {
    // The first pair is written out in full so that the list's element type can be deduced; the
    // second then converts to it.
    for (const auto& [code, action] : {std::pair<uint8_t, uint8_t>{0x09, 0x15}, {0x0C, 0x16}}) {
        SCOPED_TRACE(int(code));
        MemberTurn t = at_enemy(with_enemies(spell(code, action), 3), 2);
        t.cells.push_back({FIGURE_STEP, 0x02});  // a figure that ran before
        // the figure's type when it starts: the next type, the healed group
        // being 5 tiles wide
        std::vector<std::pair<uint8_t, uint8_t>> types;
        MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
            // Only the first frame found in step 16 is recorded, so the types are those at the
            // figure's start.
            if (r.b.frames().back().mode_substate == 16 && types.empty())
                types.push_back({r.m().read8(FIGURE_TYPE), r.m().read8(FIGURE_BASE_TYPE)});
        });
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_EQ(types.size(), 1u);
        EXPECT_EQ(types[0].first, uint8_t(types[0].second + 1)) << "the wide target's type";
        EXPECT_EQ(run.m().read8(FIGURE_STEP), 2) << "the figure ran";
        // The figure ends on step 2, the very value preset above, so the end value alone proves
        // nothing. More than one frame spent here shows that the old 2 was not taken for a
        // finished figure.
        EXPECT_GT(run.frames_in_step(16), 1);
        EXPECT_EQ(run.b.text_arg(0x10).back(), 0xF0);
        // The number is the last byte before the end byte: $0A stands for 1, $0B for 2 and $0C for
        // 3. Slot 2 is the third enemy of its type.
        EXPECT_EQ(run.b.text_arg(0x10)[run.b.text_arg(0x10).size() - 2], 0x0C) << "numbered 3 among its type";
    }
}

TEST(EnemySpell, RevivalDrawsEveryPictureAgain) {
    MemberTurn t = at_enemy(with_enemies(spell(0x0F, 0x1F), 2), 1);
    // With the scene blank from the start, every tile found later must have been drawn by the
    // revival, including those of slot 0, which was not the one revived.
    for (int i = 0; i < 192; ++i) t.cells.push_back({uint16_t(SCENE_TILES + i), 0x7E});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    // The fourth byte of the group's record is its first tile number. A picture's tiles are
    // numbered on from it row by row, in the order picture_cells lists them, so cell i holds first
    // + i.
    const uint8_t first = m.read8(uint16_t(GROUP_RECORDS + 3));
    for (int slot : {0, 1}) {
        const std::vector<uint16_t> cells = picture_cells(m, slot);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + cells[i])), uint8_t(first + i)) << slot << " " << cells[i];
            EXPECT_EQ(m.ctx().vram[SCENE_MAP + cells[i] - 0x8000], uint8_t(first + i)) << slot << " " << cells[i];
        }
    }
    EXPECT_EQ(run.b.text_arg(0x10)[run.b.text_arg(0x10).size() - 2], 0x0B) << "the enemy brought back, number 2";
}

TEST(EnemySpell, GuardRisesShownPerSlotZeroToo) {
    // Slot 0 rises by 4, slot 1 is passed over and slot 2 has a rise of 0, which must still get
    // its figure and message.
    MemberTurn t = with_results(with_enemies(spell(0x11, 0x13), 3), {4, F, 0, F, F, F, F, F});
    std::vector<Bytes> numbers;
    std::vector<uint8_t> figure_steps;  // when each message opens
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
        if (r.b.frames().back().message == message_id(2, MSG_GUARD_RISES)) {
            // The number is copied as the message opens, because the next slot's report replaces
            // the same text argument.
            numbers.push_back(r.b.text_arg(0x30));
            figure_steps.push_back(r.m().read8(FIGURE_STEP));
        }
    });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(numbers, (std::vector<Bytes>{{0x04, 0xF0}, {0x00, 0xF0}}));
    EXPECT_EQ(figure_steps, (std::vector<uint8_t>{2, 2})) << "each after its figure";
    // The target cell doubles as the scan's slot counter, so it is left one past slot 7 and no
    // longer names an enemy.
    EXPECT_EQ(run.m().read8(TARGET), 8) << "the scan ran past the last slot";
}

// --- every member, the drain, the call for help ---

TEST(EnemyOnEveryMember, GuardFallsNamesTheNumber) {
    // Member 0 is passed over, so the arguments left at the end belong to member 1. The 12 has to
    // come out as the separate digits 1 and 2.
    MemberTurn t = with_results(in_party(spell(0x10, 0x0F), 2), {F, 12, F, F, F, F, F, F});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x02, 0xF0}));
    EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0}));
}

TEST(EnemyOnEveryMember, DamageReportedInIndexOrderEachFallMarked) {
    MemberTurn t = member_hp(member_hp(with_results(in_party(enemy(0x17), 3), {4, 9, 3, F, F, F, F, F}), 0, 0), 2, 0);
    // Swaps members 0 and 2 in the marching order. The reports must still go by member number, so
    // a scan by position would name member 2 first and fail.
    t.cells.push_back({uint16_t(PARTY_ORDER), 2}), t.cells.push_back({uint16_t(PARTY_ORDER + 2), 0});
    std::vector<std::pair<int, Bytes>> shown;  // message and target's name
    ShakeLog shakes;
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
        shakes(r);
        // Name and message are taken together on the opening frame, since the argument is
        // overwritten for the next member.
        if (r.b.frames().back().message >= 0) shown.push_back({r.b.frames().back().message & 0xFF, r.b.text_arg(0x10)});
    });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    // One message for the fire, three for the hits and two for the falls. Each fall follows its
    // own hit directly instead of waiting until all the damage is shown.
    ASSERT_EQ(shown.size(), 6u) << run.b.log();
    EXPECT_EQ(shown[1].second[0], 0x0A);
    EXPECT_EQ(shown[2].second[0], 0x0A) << "member 0 falls first";
    EXPECT_EQ(shown[3].second[0], 0x0B);
    EXPECT_EQ(shown[4].second[0], 0x0C);
    EXPECT_EQ(shown[5].first, MSG_FALLS);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_STATUS)), 0x80);
    EXPECT_EQ(m.read8(uint16_t(record_address(1) + RECORD_STATUS)), 0);
    EXPECT_EQ(m.read8(uint16_t(record_address(2) + RECORD_STATUS)), 0x80);
    // Each fall writes this cell, so after members 0 and 2 have fallen in that order it holds 2.
    EXPECT_EQ(m.read8(BATTLE_MEMBER), 2) << "the last to fall";
    EXPECT_EQ(shakes.shaking_steps.size(), 3u * 16) << "16 frames for each member hit";
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0);
}

TEST(EnemyOnEveryMember, SelfDestructErasesTheEnemyAndFellsEveryMember) {
    MemberTurn t = member_hp(member_hp(with_results(in_party(spell(0x16, 0x14), 2), {1, 1, F, F, F, F, F, F}), 0, 0),
                             1, 0);
    // A second enemy is left standing in slot 1, which shows that only the actor's picture is
    // erased and that the battle is still lost when every member falls.
    t.enemies = {{TYPE, 0}, {TYPE, 0}};
    t.defeated = {0};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    for (uint16_t cell : picture_cells(m, 0)) {
        EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + cell)), 0x7E) << cell;
        EXPECT_EQ(m.ctx().vram[SCENE_MAP + cell - 0x8000], 0x7E) << cell;
    }
    for (uint16_t cell : picture_cells(m, 1)) EXPECT_NE(m.read8(uint16_t(SCENE_TILES + cell)), 0x7E) << cell;
    EXPECT_EQ(m.read8(BATTLE_MEMBER), 1);
    EXPECT_EQ(m.read8(BATTLE_RESULT), 2);
}

TEST(EnemyDrain, NamesTheMemberAndTheAmount) {
    // Member 1 is the target, so a step that always named member 0 would be caught.
    MemberTurn t = in_party(enemy(0x1F, 4), 2, 1);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0}));
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x04, 0xF0}));
}

TEST(EnemyCallForHelp, NewcomerDrawnNumberedAndNamed) {
    // For this code msg 1 means that someone came, where NoOneComes uses 0, and the target is the
    // slot the newcomer took.
    MemberTurn t = at_enemy(enemy(0x1C, 0, 1), 1);
    // The newcomer's type, group and column are written as raw cells because the call has already
    // filled the slot by the time the steps run; drawing it is left to them.
    t.cells.push_back({slot_address(1), TYPE});
    t.cells.push_back({uint16_t(slot_address(1) + 1), 0});
    t.cells.push_back({uint16_t(slot_address(1) + 2), 14});
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.messages(), (Messages{MSG_CALLS, MSG_JOINS}));
    // The number sits above the two group bits, so 1 is stored as $04 and 2 as $08. The caller had
    // no number while it was alone and must get one when another of its type joins.
    EXPECT_EQ(m.read8(uint16_t(slot_address(0) + 1)) >> 2, 1) << "the caller numbered 1";
    EXPECT_EQ(m.read8(uint16_t(slot_address(1) + 1)) >> 2, 2) << "the newcomer 2";
    const Bytes name = run.b.text_arg(0x10);
    EXPECT_EQ(name[name.size() - 2], 0x0B) << "named with its number";
    const uint8_t first = m.read8(uint16_t(GROUP_RECORDS + 3));
    const std::vector<uint16_t> cells = picture_cells(m, 1);
    for (size_t i = 0; i < cells.size(); ++i) {
        // The map is 32 cells wide but the screen shows 20, so columns from 20 on are not
        // compared.
        if (cells[i] % 32 >= 20) continue;
        EXPECT_EQ(m.ctx().vram[SCENE_MAP + cells[i] - 0x8000], uint8_t(first + i)) << "screen cell " << cells[i];
    }
}

// --- the double attack ---

constexpr uint8_t SLOT_TARGET = 0x11;

// The second attack is the enemy turn run again: the enemy is dazzled and
// misses it (a draw from $80 whatever the frame), so no damage routine runs;
// confused, it strikes the first enemy standing (itself, in slot 0), and
// asleep it sleeps.
struct DoubleCase {
    const char* name;
    MemberTurn turn;
    uint8_t target_byte;   // slot byte $11 before the turn
    uint8_t second_status;  // slot byte $0F for the second run
    Steps steps;
    Messages messages;
    bool shown_twice;      // the second attack shown as one (slot byte $11 bit 7 across frames)
    uint8_t target_after;  // slot byte $11 after the turn
    // While the second attack is shown, bit 7 is set, the byte's earlier value moves to bits 4-6
    // and the low bits hold the member just attacked plus one. An earlier 3 with member 2 gives
    // $80 + $30 + 3 = $B3. If that member fell the low bits are 0, so a 0 before gives $80 and a
    // new target is chosen.
    uint8_t during;        // slot byte $11 while the second attack is shown
    uint8_t kind_after;    // the code the last run of the enemy turn left
    uint8_t second_target = 0xFF;  // battle_target after the second run ($FF: not checked)
    uint8_t result = 0;
    // Set where the second run computes real damage. The amount is not fixed, so it is checked
    // against the hit points lost.
    bool second_hits = false;      // the second blow lands on member 0 (40 hit points after the first)
};

constexpr uint8_t SLOT_STATUS_BYTE = 0x0F, SLOT_ACTION_BYTE = 0x10, DAZZLED = 0x20, CONFUSED = 0x40;
constexpr uint16_t RNG = 0xC881;

MemberTurn double_attack(uint8_t value, uint8_t msg) { return enemy(0x1D, value, msg); }

MemberTurn drawing(MemberTurn t, uint8_t low, uint8_t high) {
    // The second run of the enemy turn really draws random numbers, so the four state bytes are
    // preset to keep its outcome the same on every run.
    const RngState s = rng_state_drawing(low, high);
    for (int i = 0; i < 4; ++i) t.cells.push_back({uint16_t(RNG + i), s[size_t(i)]});
    return t;
}

// Member 0 with 40 hit points after the first blow and no defence.
MemberTurn open_to_blows(MemberTurn t) {
    t = member_hp(t, 0, 40);
    // Clears byte $25 of the record, which with 40 hit points lets the second blow do damage
    // without felling the member.
    t.cells.push_back({uint16_t(record_address(0) + 0x25), 0});
    return t;
}

const std::vector<DoubleCase>& double_cases() {
    // In each row the first attack comes from preset results, while the second is worked out by
    // the guest from the slot's bytes. A repeated 4 is a second attack shown directly; a 0 in the
    // middle means the second run left a different action, which is then shown from the start.
    static const std::vector<DoubleCase> cases = {
        {"StrikesOneMemberTwice", open_to_blows(double_attack(5, 0)), 0, 0, {4, 6, 7, 8, 4, 6, 7, 8, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT}, true, 0, 0x81, 0x1D, 0, 0, true},
        {"TwiceAtOneMember", drawing(member_hp(double_attack(5, 0), 0, 10), 0x80, 0xFE), 0, DAZZLED,
         {4, 6, 7, 8, 4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ENEMY_ATTACKS, MSG_MISSES}, true, 0,
         0x81, 0x1D, 0},
        {"FixedTargetKept", drawing(member_hp(in_party(double_attack(5, 0), 3, 2), 2, 10), 0x80, 0xFE), 3, DAZZLED,
         {4, 6, 7, 8, 4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ENEMY_ATTACKS, MSG_MISSES}, true, 3,
         0xB3, 0x1D, 2},
        {"AtTheSecondMember", drawing(member_hp(in_party(double_attack(5, 0), 2, 1), 1, 10), 0x80, 0xFE), 2, DAZZLED,
         {4, 6, 7, 8, 4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ENEMY_ATTACKS, MSG_MISSES}, true, 2,
         0xA2, 0x1D, 1},
        {"AfterADodge", drawing(member_hp(double_attack(0, 1), 0, 10), 0x80, 0xFE), 1, DAZZLED,
         {4, 6, 9, 4, 6, 9, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_DODGES, MSG_ENEMY_ATTACKS, MSG_MISSES}, true, 1, 0x91, 0x1D, 0},
        {"ChoosesAnewWhenItFell", drawing(member_hp(in_party(double_attack(9, 0), 2, 0), 0, 0), 0x80, 0xFE), 0,
         DAZZLED, {4, 6, 7, 8, 9, 4, 6, 9, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_FALLS, MSG_ENEMY_ATTACKS, MSG_MISSES}, true, 0, 0x80, 0x1D, 1},
        {"OnceWhenTheFirstFelledTheParty", member_hp(double_attack(9, 0), 0, 0), 1, DAZZLED, {4, 6, 7, 8, 9, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_FALLS}, false, 1, 0, 0x1D, 0xFF, 2},
        // the second run leaves another action: the target byte comes back
        // and step 0 shows that action
        {"ConfusionStrikesAFellowEnemy",
         drawing(with_enemies(member_hp(double_attack(5, 0), 0, 10), 2), 0xAA, 0xFE), 1, CONFUSED,
         {4, 6, 7, 8, 0, 34, 35, 36, 37, TURN_OVER}, {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ATTACKS, MSG_DAMAGE},
         false, 1, 0, 0x20},
        {"AsleepSecondRunSleeps", member_hp(double_attack(5, 0), 0, 10), 2, 0x0C, {4, 6, 7, 8, 0, 1, 2, 3, TURN_OVER},
         {MSG_ENEMY_ATTACKS, MSG_MEMBER_HIT, MSG_ASLEEP}, false, 2, 0, 0x22},
    };
    return cases;
}

class DoubleAttack : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleAttack, SecondAttackAndTheTargetByte) {
    const DoubleCase& c = GetParam();
    MemberTurn t = c.turn;
    t.cells.push_back({uint16_t(slot_address(0) + SLOT_TARGET), c.target_byte});
    // The slot needs the double attack's code because the second run reads its action from here
    // and not from the results already shown.
    t.cells.push_back({uint16_t(slot_address(0) + SLOT_ACTION_BYTE), 0x1D});
    // This status affects only the second run: the first attack was decided before the steps
    // began, so a dazzled enemy can still land that one.
    t.cells.push_back({uint16_t(slot_address(0) + SLOT_STATUS_BYTE), c.second_status});
    std::vector<uint8_t> during;  // slot byte $11 while its second-attack bit is set
    MemberTurnFrames run(t, GB_MODEL_CGB, [&](MemberTurnFrames& r) {
        const uint8_t target = r.m().read8(uint16_t(slot_address(0) + SLOT_TARGET));
        if (target & 0x80) during.push_back(target);
    });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.steps(), c.steps) << run.b.log();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    EXPECT_EQ(!during.empty(), c.shown_twice);
    // The byte must come back to its value from before the turn, whichever way the second attack
    // went, or the marker bits would carry over into the next turn.
    EXPECT_EQ(m.read8(uint16_t(slot_address(0) + SLOT_TARGET)), c.target_after);
    if (c.shown_twice) {
        // The check above does not stop the test, so front() needs this one: reading the first
        // element of an empty list is undefined.
        ASSERT_FALSE(during.empty());
        EXPECT_EQ(during.front(), c.during);
    }
    EXPECT_EQ(m.read8(EFFECT_KIND), c.kind_after);
    if (c.second_target != 0xFF) {
        EXPECT_EQ(m.read8(TARGET), c.second_target);
    }
    EXPECT_EQ(m.read8(BATTLE_RESULT), c.result);
    if (c.second_hits) {
        // Without this a second blow of 0 would pass the next check, since 40 = 40 - 0.
        EXPECT_GT(m.read8(EFFECT_VALUE), 0);
        EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_HP)), 40 - m.read8(EFFECT_VALUE));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleAttack, testing::ValuesIn(double_cases()),
                         [](const testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// --- an enemy striking another ---

TEST(EnemyStrikesOwn, BlinksFortyFiveFramesThenNamesTheDamage) {
    MemberTurn t = enemy_hp(at_enemy(with_enemies(enemy(0x20, 17), 2), 1), 1, 10);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(BLINK_COUNTER), 45) << "45 frames of the blink";
    // The step may hold frames beyond the blink itself, so this is a lower bound, while the
    // counter above gives the exact length.
    EXPECT_GE(run.frames_in_step(36), 45) << run.b.log();
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x07, 0xF0}));
    EXPECT_EQ(run.m().read8(slot_address(1)), TYPE) << "not defeated";
    EXPECT_EQ(run.m().read8(DEFEATED_COUNT), 0);
}

TEST(EnemyStrikesOwn, DefeatPaysItsRewards) {
    MemberTurn t = enemy_hp(at_enemy(with_enemies(enemy(0x20, 5), 2), 1), 1, 0);
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    // A defeated enemy keeps its type with bit 7 added, so the slot still tells what stood there.
    EXPECT_EQ(m.read8(slot_address(1)), TYPE | 0x80);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), 1);
    EXPECT_EQ(m.read8(LAST_DEFEATED), TYPE);
    constexpr uint16_t EXP_REWARD = 0xD2BD;
    // The two bytes are joined by OR because a reward may leave either one at 0; the test asks
    // only that some experience was added, not how much.
    EXPECT_NE(m.read8(EXP_REWARD) | m.read8(EXP_REWARD + 1), 0) << "experience booked";
    for (uint16_t cell : picture_cells(m, 1)) EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + cell)), 0x7E) << cell;
}

}  // namespace
