// The damage of a blow and how it lands, on both paths with the draw model:
// the standard formula over seeds (every value of each worked row reached,
// one draw each), the heavy blow for every draw 0-10, the landing test of an
// enemy's blow on a member, and the damage taken off a member, off the party
// by its list and off an enemy.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "battle_draws.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

// The six routine addresses below lie in the switchable ROM window $4000-$7FFF, where an address
// alone does not pick a routine, so every call passes this bank number along with it.
constexpr uint8_t BANK = 0x34;
constexpr uint16_t STANDARD = 0x592B, HEAVY = 0x5987, LANDING = 0x59BB, PARTY_DAMAGE = 0x59F0, MEMBER_DAMAGE = 0x5A2F,
                   ENEMY_DAMAGE = 0x5A7F;
// The formula routines take their operands from high RAM and leave the result both in register A
// and at DAMAGE; the tests check the two separately.
constexpr uint16_t ATTACK = 0xFFD1, DEFENCE = 0xFFD2, DAMAGE = 0xFFD3;
// TARGET_PTR is a two-byte word, so it goes through set_word and word_at. EFFECT_VALUE is input
// and output at once: the damage routines read the value to deal there and leave the value dealt
// after halving.
constexpr uint16_t TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_VALUE = 0xD321, RESULTS = 0xD329;
// One record per party member and one slot per enemy. RESULTS holds one byte for each member,
// indexed by member number and not by place in the party order.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, SLOTS = 0xD331, SLOT_SIZE = 18;
// PARTY_ORDER lists member numbers, and only its first PARTY_COUNT bytes count.
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
// Offsets within a member's record. Hit points are a single byte here, unlike an enemy's. Bit 7
// means different things in the two status bytes: in RECORD_STATUS it marks a fallen member, in
// RECORD_BATTLE_STATUS a defending one, whose damage is halved.
constexpr uint8_t RECORD_HP = 0x0C, RECORD_STATUS = 0x20, RECORD_ARMOUR = 0x22, RECORD_BATTLE_STATUS = 0x26;
// Offsets within an enemy's slot. SLOT_HP is a word, low byte first, and bit 7 of SLOT_STATUS
// halves the damage.
constexpr uint8_t SLOT_HP = 7, SLOT_STATUS = 0x0F;

// Address of a member's record, counted from 0: record(1) is $C9E0 + 42 = $CA0A and record(2) is
// $CA34.
uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
using battle_enemies::set_word;
using battle_enemies::slot;
using battle_enemies::word_at;

// --- the standard formula ---

struct StandardRow {
    // The range is inclusive at both ends, and every value in it must be reachable, since the
    // first test looks for a seed for each one.
    uint8_t attack, defence, low, high;
};

// The name is built from attack and defence alone, so two rows must not share both: googletest
// refuses duplicate names within a suite.
std::string row_name(const testing::TestParamInfo<StandardRow>& info) {
    return "Attack" + std::to_string(info.param.attack) + "Defence" + std::to_string(info.param.defence);
}

class StandardDamage : public testing::TestWithParam<StandardRow> {};

// Each value of the row's range comes from some seed, as the model says, and
// the call takes exactly one draw.
TEST_P(StandardDamage, EveryValueOfTheRangeWithOneDraw) {
    const StandardRow& row = GetParam();
    GuestMachinePair pair;
    // The counter is wider than the byte bounds on purpose: a uint8_t could never pass a high of
    // 255, and the loop would not end.
    for (unsigned v = row.low; v <= row.high; ++v) {
        // The search runs the model on a fresh generator for each candidate. A value the formula
        // cannot give ends the whole test program in seed_where instead of failing this one case.
        const RngSeed seed = seed_where([&](DrawModel& d) { return standard_damage(d, row.attack, row.defence) == v; });
        // The search used up its own model, so the draw is replayed on a new one. That leaves
        // model.state() one step past the seed, which is the state the routine must leave behind.
        DrawModel model(seed);
        ASSERT_EQ(standard_damage(model, row.attack, row.defence), v);
        pair.both([&](GuestMachine& m) {
            set_rng_state(m, seed);
            // DAMAGE starts at $EE (238), above the highest value of the rows (142), so a routine
            // that never stored its result would be noticed. The machines are reused for every
            // value, so all inputs are written again each time.
            m.write8(ATTACK, row.attack), m.write8(DEFENCE, row.defence), m.write8(DAMAGE, 0xEE);
        });
        const GuestCallPair r = pair.call(BANK, STANDARD);
        ASSERT_EQ(r.difference, "") << "value " << v;
        ASSERT_TRUE(r.translated.returned);
        EXPECT_EQ(r.translated.regs.a, v);
        EXPECT_EQ(pair.translated.read8(DAMAGE), v);
        EXPECT_EQ(pair.translated.read8(ATTACK), row.attack);
        EXPECT_EQ(pair.translated.read8(DEFENCE), row.defence);
        EXPECT_EQ(rng_state_of(pair.translated), model.state()) << "one draw for value " << v;
    }
}

// Nothing outside the range, over a spread of seeds; on every 64th seed the
// routine gives the model's value (its draw taking any byte, not only the
// first seed of each value).
TEST_P(StandardDamage, NothingOutsideTheRange) {
    const StandardRow& row = GetParam();
    GuestMachinePair pair;
    std::set<unsigned> seen;
    for (uint32_t i = 0; i < 4096; ++i) {
        // The multipliers and shifts make the four state bytes change at different rates, so the
        // 4096 seeds are spread out yet the same on each run.
        const RngSeed seed = {{uint8_t(i * 77), uint8_t(i >> 3), uint8_t(i * 13 + 5), uint8_t(i >> 5)}, uint16_t(i)};
        DrawModel model(seed);
        const uint8_t expected = standard_damage(model, row.attack, row.defence);
        seen.insert(expected);
        // The model runs on all 4096 seeds but the routine on only 64 of them (0, 64, ... 4032),
        // which keeps the number of guest calls small.
        if (i % 64 != 0) continue;
        pair.both([&](GuestMachine& m) {
            set_rng_state(m, seed);
            m.write8(ATTACK, row.attack), m.write8(DEFENCE, row.defence);
        });
        const GuestCallPair r = pair.call(BANK, STANDARD);
        ASSERT_EQ(r.difference, "") << "seed " << i;
        ASSERT_EQ(r.translated.regs.a, expected) << "seed " << i;
    }
    // The set is ordered, so its first and last elements are the extremes. They come from the
    // model's values on all seeds; the routine is tied to them by the comparison on every 64th.
    EXPECT_EQ(*seen.begin(), row.low);
    EXPECT_EQ(*seen.rbegin(), row.high);
}

// Worked through for attack 50, defence 20: h = 10, d = (50 - 10) / 2 = 20, the base is 7 * 20 / 8
// = 17 and the draw adds byte * 6 / 256, 0 to 5, giving 17-22. Attack 21 on defence 4 has d = 9,
// the last of the small range (7-9); attack 23 has d = 10, the first of the scaled one (8-10).
// Defence 255 is not halved, so even attack 255 leaves d = 0 and a result of 0 or 1.
INSTANTIATE_TEST_SUITE_P(WorkedRows, StandardDamage,
                         testing::Values(StandardRow{0, 0, 0, 1}, StandardRow{3, 0, 0, 1}, StandardRow{10, 30, 0, 1},
                                         StandardRow{12, 10, 1, 3}, StandardRow{13, 10, 2, 4},
                                         StandardRow{20, 10, 5, 7}, StandardRow{21, 4, 7, 9},
                                         StandardRow{23, 4, 8, 10}, StandardRow{24, 0, 10, 13},
                                         StandardRow{50, 20, 17, 22}, StandardRow{100, 40, 35, 45},
                                         StandardRow{255, 254, 56, 72}, StandardRow{255, 0, 111, 142},
                                         StandardRow{40, 255, 0, 1}, StandardRow{255, 255, 0, 1},
                                         // an attack equal to the halved defence, and two above it
                                         StandardRow{50, 100, 0, 1}, StandardRow{52, 100, 0, 1},
                                         // the first difference of the small range, d = 2
                                         StandardRow{4, 0, 0, 2}, StandardRow{9, 10, 0, 2}),
                         row_name);

// --- the heavy blow ---

struct HeavyRow {
    // The low end belongs to draw 0 (attack * 55 / 64) and the high end to draw 10 (attack * 65 /
    // 64, capped).
    uint8_t attack, low, high;
};

class HeavyBlow : public testing::TestWithParam<HeavyRow> {};

// Every draw 0-10: the model's value, one draw, the defence neither read nor
// changed; the values span the row.
TEST_P(HeavyBlow, EveryDraw) {
    const HeavyRow& row = GetParam();
    GuestMachinePair pair;
    std::set<unsigned> seen;
    for (uint8_t r = 0; r <= 10; ++r) {
        // The predicate compares the draw itself, not the damage, because several draws can give
        // the same damage: attack 0 gives 0 for all eleven.
        const RngSeed seed = seed_where([&](DrawModel& d) { return d.up_to(10) == r; });
        DrawModel model(seed);
        const uint8_t expected = heavy_blow(model, row.attack);
        seen.insert(expected);
        pair.both([&](GuestMachine& m) {
            set_rng_state(m, seed);
            m.write8(ATTACK, row.attack), m.write8(DEFENCE, 0xA5), m.write8(DAMAGE, 0xEE);
        });
        const GuestCallPair res = pair.call(BANK, HEAVY);
        ASSERT_EQ(res.difference, "") << "draw " << int(r);
        EXPECT_EQ(res.translated.regs.a, expected) << "draw " << int(r);
        EXPECT_EQ(pair.translated.read8(DAMAGE), expected);
        EXPECT_EQ(pair.translated.read8(DEFENCE), 0xA5);
        EXPECT_EQ(rng_state_of(pair.translated), model.state()) << "one draw";
        // 252 * 65 / 64 is 255 after truncation, the smallest result that the cap changes.
        if (row.attack == 252 && r == 10) {
            EXPECT_EQ(expected, 254) << "255 becomes 254";
        }
        // With attack 1 the quotient is (draw + 55) / 64, which reaches 1 only from draw 9, where
        // the sum is 64.
        if (row.attack == 1) {
            EXPECT_EQ(expected, r >= 9 ? 1 : 0) << "draw " << int(r);
        }
    }
    EXPECT_EQ(*seen.begin(), row.low);
    EXPECT_EQ(*seen.rbegin(), row.high);
}

// Attacks 250 to 252 surround the cap at draw 10: 253 and 254 come out of the division as they
// are, while 252 gives 255 and is lowered to 254. Attack 100 runs from 5500 / 64 = 85 to 6500 / 64
// = 101.
INSTANTIATE_TEST_SUITE_P(WorkedRows, HeavyBlow,
                         testing::Values(HeavyRow{0, 0, 0}, HeavyRow{1, 0, 1}, HeavyRow{100, 85, 101},
                                         HeavyRow{250, 214, 253}, HeavyRow{251, 215, 254}, HeavyRow{252, 216, 254},
                                         HeavyRow{255, 219, 254}),
                         [](const testing::TestParamInfo<HeavyRow>& info) {
                             return "Attack" + std::to_string(info.param.attack);
                         });

// --- the landing test ---

struct LandingCase {
    const char* name;
    uint8_t battle_status, armour;
    // Only the low six bits matter to the cases: when all are zero the member dodges without a
    // draw, unless its battle status rules dodging out.
    uint16_t frame_counter;
    int dodge_byte;  // the armour's draw, or -1 for none
    uint8_t lands;
};

class Landing : public testing::TestWithParam<LandingCase> {};

TEST_P(Landing, LandsOrDodges) {
    const LandingCase& k = GetParam();
    // A case without a draw can use any state, so a fixed one serves. With a draw, the case's
    // frame counter is handed to the search and kept, since it both feeds the generator and
    // selects the path under test.
    const RngSeed seed =
        k.dodge_byte < 0 ? RngSeed{{1, 2, 3, 4}, k.frame_counter}
                         : seed_where([&](DrawModel& d) { return d.byte() == k.dodge_byte; }, k.frame_counter);
    DrawModel model(seed);
    // Advances the model only when a draw is expected, so the state comparison at the end also
    // proves that the other cases make no draw at all.
    if (k.dodge_byte >= 0) model.byte();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LANDING, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(uint16_t(record(1) + RECORD_BATTLE_STATUS), k.battle_status);
        m.write8(uint16_t(record(1) + RECORD_ARMOUR), k.armour);
        set_word(m, TARGET_PTR, record(1));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.lands);
    EXPECT_EQ(rng_state_of(r.translated), model.state()) << "draws: " << model.draws();
}

// The order of the tests shows in the cases: status $40 with counter $0100 lands although the low
// six bits are zero, so the status is decided before the counter. Armour $37 then dodges on a byte
// below $20, 32 chances in 256: $1F dodges and $20 lands. Armour $36 lands without drawing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    testing::Values(LandingCase{"AsleepNeverDodges", 0x0C, 0x37, 0x0140, -1, 1},
                    LandingCase{"AsleepCounterZeroNeverDodges", 0x08, 0x00, 0x0000, -1, 1},
                    LandingCase{"BitSixNeverDodges", 0x40, 0x37, 0x0100, -1, 1},
                    LandingCase{"CounterLowBitsZeroDodgesWithoutADraw", 0x00, 0x37, 0x00C0, -1, 0},
                    LandingCase{"CounterLowBitsZeroDefenderDodges", 0x80, 0x00, 0x0040, -1, 0},
                    LandingCase{"StatusBitsZeroToTwoStillDodge", 0x37, 0x36, 0x0040, -1, 0},
                    LandingCase{"OtherArmourLandsWithoutADraw", 0x00, 0x36, 0x0001, -1, 1},
                    LandingCase{"CounterBit1Lands", 0x00, 0x36, 0x0002, -1, 1},
                    LandingCase{"CounterBit2Lands", 0x00, 0x36, 0x0004, -1, 1},
                    LandingCase{"CounterBit3Lands", 0x00, 0x36, 0x0008, -1, 1},
                    LandingCase{"CounterBit4Lands", 0x00, 0x36, 0x0010, -1, 1},
                    LandingCase{"CounterBit5Lands", 0x00, 0x36, 0x0020, -1, 1},
                    LandingCase{"ArmourDrawBelowChanceDodges", 0x00, 0x37, 0x0021, 0x1F, 0},
                    LandingCase{"ArmourDrawZeroDodges", 0x30, 0x37, 0x0003, 0x00, 0},
                    LandingCase{"ArmourDrawAtChanceLands", 0x00, 0x37, 0x0021, 0x20, 1},
                    LandingCase{"ArmourDrawHighLands", 0x00, 0x37, 0x003F, 0xFF, 1}),
    [](const testing::TestParamInfo<LandingCase>& info) { return std::string(info.param.name); });

// --- damage to a member ---

struct MemberDamageCase {
    const char* name;
    uint8_t hp, battle_status, value;
    // value_after is the value after halving but before any limit by the hit points, so it can be
    // larger than what was really lost.
    uint8_t hp_after, value_after;
};

class MemberDamage : public testing::TestWithParam<MemberDamageCase> {};

TEST_P(MemberDamage, HitPointsAndValue) {
    const MemberDamageCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MEMBER_DAMAGE, [&](GuestMachine& m) {
        // A non-zero fill gives the neighbouring record a known value of $11, so a write to the
        // wrong member shows.
        m.fill(RECORDS, 3 * RECORD_SIZE, 0x11);
        m.write8(uint16_t(record(2) + RECORD_HP), k.hp);
        m.write8(uint16_t(record(2) + RECORD_BATTLE_STATUS), k.battle_status);
        set_word(m, TARGET_PTR, record(2));
        m.write8(EFFECT_VALUE, k.value);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(uint16_t(record(2) + RECORD_HP)), k.hp_after);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), k.value_after);
    EXPECT_EQ(r.translated.read8(uint16_t(record(2) + RECORD_BATTLE_STATUS)), k.battle_status);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + RECORD_HP)), 0x11) << "another member untouched";
}

// Halving rounds down: 9 becomes 4, 1 becomes 0, and 255 becomes 127, which leaves 200 - 127 = 73.
// With 5 hit points and a value of 9 the hit points stop at 0, yet 9 is still reported. Status $7F
// sets every bit except 7 and halves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberDamage,
    testing::Values(MemberDamageCase{"Plain", 20, 0x00, 9, 11, 9},
                    MemberDamageCase{"DefendingNineLosesFour", 20, 0x80, 9, 16, 4},
                    MemberDamageCase{"DefendingOneLosesNothing", 20, 0x80, 1, 20, 0},
                    MemberDamageCase{"MoreThanTheHitPointsReportsItAll", 5, 0x00, 9, 0, 9},
                    MemberDamageCase{"ExactlyTheHitPoints", 9, 0x0C, 9, 0, 9},
                    MemberDamageCase{"OtherBitsDoNotHalve", 200, 0x7F, 255, 0, 255},
                    MemberDamageCase{"DefendingAsleep", 200, 0x8C, 255, 73, 127}),
    [](const testing::TestParamInfo<MemberDamageCase>& info) { return std::string(info.param.name); });

// --- damage to an enemy ---

struct EnemyDamageCase {
    const char* name;
    uint16_t hp;
    uint8_t status, value;
    uint16_t hp_after;
    uint8_t value_after;
};

class EnemyDamage : public testing::TestWithParam<EnemyDamageCase> {};

TEST_P(EnemyDamage, HitPointsAndValue) {
    const EnemyDamageCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ENEMY_DAMAGE, [&](GuestMachine& m) {
        m.fill(SLOTS, 8 * SLOT_SIZE, 0x22);
        // The hit points are written after the fill, so the byte just past the word keeps $22 and
        // later shows whether the subtraction ran over.
        set_word(m, uint16_t(slot(5) + SLOT_HP), k.hp);
        m.write8(uint16_t(slot(5) + SLOT_STATUS), k.status);
        set_word(m, TARGET_PTR, slot(5));
        m.write8(EFFECT_VALUE, k.value);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(word_at(r.translated, uint16_t(slot(5) + SLOT_HP)), k.hp_after);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), k.value_after);
    EXPECT_EQ(word_at(r.translated, uint16_t(slot(4) + SLOT_HP)), 0x2222) << "another slot untouched";
    EXPECT_EQ(r.translated.read8(uint16_t(slot(5) + SLOT_HP + 2)), 0x22) << "the maximum untouched";
}

// The subtraction must carry across both bytes: 300 - 45 is $012C - $2D = $00FF, clearing the high
// byte. $0105 guarded against 20 loses 10 and becomes $00FB. A low byte smaller than the value
// must not count as zero hit points while the high byte is set, as $0100 - 255 = 1 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyDamage,
    testing::Values(EnemyDamageCase{"BorrowsFromTheHighByte", 300, 0x00, 45, 255, 45},
                    EnemyDamageCase{"StopsAtZeroReportingAll", 20, 0x00, 45, 0, 45},
                    EnemyDamageCase{"ExactlyTheHitPoints", 45, 0x00, 45, 0, 45},
                    EnemyDamageCase{"GuardingHalves", 100, 0x80, 45, 78, 22},
                    EnemyDamageCase{"GuardingOneToZero", 100, 0x80, 1, 100, 0},
                    EnemyDamageCase{"OtherBitsDoNotHalve", 1000, 0x7F, 200, 800, 200},
                    EnemyDamageCase{"LargeHitPoints", 0xFFFF, 0x00, 255, 0xFF00, 255},
                    EnemyDamageCase{"HighByteOnlyStopsAtZero", 0x0100, 0x00, 255, 1, 255},
                    EnemyDamageCase{"LowByteBelowTheValueWithAHighByte", 0x0105, 0x80, 20, 0x00FB, 10}),
    [](const testing::TestParamInfo<EnemyDamageCase>& info) { return std::string(info.param.name); });

// --- damage to every standing member by its entry ---

struct PartyDamageCase {
    const char* name;
    uint8_t count;
    std::vector<uint8_t> order;
    // Each list needs three elements whatever the count, because the setup and the checks index
    // all three members.
    std::vector<uint8_t> hp, status, battle_status, entries;  // by member number
    std::vector<uint8_t> hp_after, entries_after;
    // The member left in TARGET is the last one visited, even if it was skipped as fallen, while
    // value_after comes from the last member actually dealt damage.
    uint8_t last_target;
    uint8_t value_after;
};

class PartyDamage : public testing::TestWithParam<PartyDamageCase> {};

TEST_P(PartyDamage, ByMemberNumberInPartyOrder) {
    const PartyDamageCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PARTY_DAMAGE, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(PARTY_COUNT, k.count);
        // The whole list is written even when the count is smaller, so that a routine reading past
        // the count would hit a member it should leave alone.
        m.write(PARTY_ORDER, k.order);
        for (int i = 0; i < 3; ++i) {
            m.write8(uint16_t(record(i) + RECORD_HP), k.hp[i]);
            m.write8(uint16_t(record(i) + RECORD_STATUS), k.status[i]);
            m.write8(uint16_t(record(i) + RECORD_BATTLE_STATUS), k.battle_status[i]);
        }
        m.write(RESULTS, k.entries);
        // Values that no case expects afterwards, so the final checks prove that the routine set
        // the target, its pointer and the value itself.
        m.write8(TARGET, 0x5A), set_word(m, TARGET_PTR, 0x1234), m.write8(EFFECT_VALUE, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Members outside the count and fallen ones are compared too: their hit points and entries
    // must stay as they were.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.translated.read8(uint16_t(record(i) + RECORD_HP)), k.hp_after[i]) << "member " << i;
        EXPECT_EQ(r.translated.read8(uint16_t(RESULTS + i)), k.entries_after[i]) << "entry " << i;
    }
    EXPECT_EQ(r.translated.read8(TARGET), k.last_target);
    EXPECT_EQ(word_at(r.translated, TARGET_PTR), record(k.last_target));
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), k.value_after);
}

// In the first case member 2 defends, so its 9 becomes 4 (50 to 46) and the halved 4 goes back
// into its entry. Member 0 then loses 10. Member 1 is fallen and keeps 50 and its entry 7, but
// ends as the target, while the value stays at member 0's 10. In the third case a defending member
// with no hit points has $FF halved to $7F and stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyDamage,
    testing::Values(
        // member 1 fallen, member 2 defending; the first entry handled is $D32B
        PartyDamageCase{"OrderTwoZeroOne", 3, {2, 0, 1}, {50, 50, 50}, {0, 0x80, 0}, {0, 0, 0x80},
                        {10, 7, 9}, {40, 50, 46}, {10, 7, 4}, 1, 10},
        PartyDamageCase{"TwoPositionsLeaveTheThird", 2, {2, 0, 1}, {50, 50, 50}, {0, 0, 0}, {0, 0, 0},
                        {10, 7, 9}, {40, 50, 41}, {10, 7, 9}, 0, 10},
        // no hit points left without the fallen mark: the entry $FF is dealt
        PartyDamageCase{"EntryLeftAtFFOnAMemberWithoutHitPoints", 3, {0, 1, 2}, {0, 30, 30}, {0, 0, 0x80},
                        {0x80, 0, 0}, {0xFF, 5, 6}, {0, 25, 30}, {0x7F, 5, 6}, 2, 5},
        PartyDamageCase{"OneMember", 1, {1, 0xFF, 0xFF}, {30, 30, 30}, {0, 0, 0}, {0, 0, 0}, {3, 4, 5},
                        {30, 26, 30}, {3, 4, 5}, 1, 4}),
    [](const testing::TestParamInfo<PartyDamageCase>& info) { return std::string(info.param.name); });

}  // namespace
