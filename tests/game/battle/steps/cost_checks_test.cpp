// The spell cost checks on both paths: a member's (near and far entries),
// with the saving of the worn item $46, and an enemy's; the cost table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

// ROM bank that holds both checks and the table; its code is addressed through the switchable
// window at $4000-$7FFF.
constexpr uint8_t BANK = 0x30;
constexpr uint16_t FAR_MEMBER_CHECK = 0x5352, MEMBER_CHECK = 0x5362, ENEMY_CHECK = 0x5396, COST_TABLE = 0x7ECF;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, SLOTS = 0xD331, SLOT_SIZE = 18, MATH_SCRATCH = 0xFFCD;
constexpr uint8_t RECORD_MP = 0x0E, RECORD_ITEMS = 0x15, SLOT_MAGIC = 0x0B;
constexpr uint8_t SAVING_ITEM = 0x46, EQUIPPED = 0x80;

// Expected costs indexed by spell number, so entry 24 ($18) is 15 and entry 20 ($14) is 1. The
// table test compares this copy with the image, and the other tests draw their expectations from
// it.
constexpr uint8_t COSTS[32] = {2, 5, 2, 2, 3, 8, 6, 8, 2, 2, 2, 4, 8, 4, 4, 2,
                               3, 2, 2, 2, 1, 3, 5, 8, 15, 3, 6, 6, 2, 1, 2, 15};

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }

// A spell whose listed cost is `cost`.
uint8_t spell_costing(uint8_t cost) {
    // Several spells share a cost, so the lowest number is returned: cost 5 gives spell 1,
    // although spell 22 costs 5 too.
    for (uint8_t s = 0; s < 32; ++s) {
        if (COSTS[s] == cost) return s;
    }
    ADD_FAILURE() << "no spell costs " << int(cost);
    return 0;
}

TEST(SpellCostTable, InTheImageWithTheBankUnusedBehind) {
    GuestMachine m(GuestPath::Translated);
    // The pointer is biased by $4000 so that guest addresses index it directly: bank[$7ECF] is
    // image offset $C0000 - $4000 + $7ECF = $C3ECF.
    const uint8_t* bank = m.ctx().rom + BANK * 0x4000 - 0x4000;
    for (int s = 0; s < 32; ++s) EXPECT_EQ(bank[COST_TABLE + s], COSTS[s]) << "spell " << s;
    // ASSERT stops at the first byte in use, where EXPECT could report up to 273 of them
    // ($7EEF-$7FFF).
    for (int a = COST_TABLE + 32; a < 0x8000; ++a) ASSERT_EQ(bank[a], 0xFF) << std::hex << a;
}

struct MemberCase {
    const char* name;
    uint8_t cost;               // the listed cost of the spell asked for
    std::vector<uint8_t> slots;  // from +$15
    uint8_t mp;
    // The cost after any saving, then 1 if the points cover it or 0 if not.
    uint8_t applies, enough;
};

class MemberCostCheck : public testing::TestWithParam<MemberCase> {};

// The near entry: HL = record, A = spell; A and B answer.
TEST_P(MemberCostCheck, NearEntry) {
    const MemberCase& k = GetParam();
    const uint8_t spell = spell_costing(k.cost);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MEMBER_CHECK, [&](GuestMachine& m) {
        // Clearing the records makes every item slot that a case does not list empty, so a short
        // list never picks up a stray item.
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write(uint16_t(record(2) + RECORD_ITEMS), k.slots);
        m.write8(uint16_t(record(2) + RECORD_MP), k.mp);
        // B starts as $5A, which no case expects as its cost, so a routine that left B alone would
        // fail.
        m.set_hl(record(2)), m.set_a(spell), m.set_bc(0x5A5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.enough);
    EXPECT_EQ(r.translated_call.regs.b, k.applies);
}

// The far entry: member in $FFCE, spell in $FFCD; $FFCD and $FFCE answer.
TEST_P(MemberCostCheck, FarEntry) {
    const MemberCase& k = GetParam();
    const uint8_t spell = spell_costing(k.cost);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FAR_MEMBER_CHECK, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write(uint16_t(record(1) + RECORD_ITEMS), k.slots);
        m.write8(uint16_t(record(1) + RECORD_MP), k.mp);
        // the other members could pay anything and wear the item
        for (int other : {0, 2}) {
            m.write8(uint16_t(record(other) + RECORD_MP), 0xFF);
            m.write8(uint16_t(record(other) + RECORD_ITEMS), SAVING_ITEM | EQUIPPED);
        }
        // The two cells carry arguments in and answers out: the spell's cell comes back as the
        // verdict and the member's cell as the cost applied.
        m.write8(MATH_SCRATCH, spell), m.write8(MATH_SCRATCH + 1, 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.enough);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 1), k.applies);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + RECORD_MP)), k.mp) << "nothing paid";
}

// The item sits in the second slot, so the search has to go past an ordinary item.
const Bytes worn = {0x01, SAVING_ITEM | EQUIPPED};

// The worn cases follow three quarters of the cost rounded down, but at least 1: 15 gives 11, 5
// gives 3, and 1 stays 1. From cost 2 up, the passing worn cases hold exactly the reduced cost, so
// charging the full cost would refuse them.
INSTANTIATE_TEST_SUITE_P(
    Costs, MemberCostCheck,
    testing::Values(
        MemberCase{"EqualPointsPass", 5, {}, 5, 5, 1}, MemberCase{"OneShortRefuses", 5, {}, 4, 5, 0},
        MemberCase{"PlentyPasses", 15, {}, 200, 15, 1}, MemberCase{"NoPointsRefuse", 1, {}, 0, 1, 0},
        MemberCase{"WornOneGivesOne", 1, worn, 1, 1, 1}, MemberCase{"WornTwoGivesOne", 2, worn, 1, 1, 1},
        MemberCase{"WornThreeGivesTwo", 3, worn, 2, 2, 1}, MemberCase{"WornFourGivesThree", 4, worn, 3, 3, 1},
        MemberCase{"WornFiveGivesThree", 5, worn, 3, 3, 1}, MemberCase{"WornSixGivesFour", 6, worn, 4, 4, 1},
        MemberCase{"WornEightGivesSix", 8, worn, 6, 6, 1}, MemberCase{"WornFifteenGivesEleven", 15, worn, 11, 11, 1},
        MemberCase{"WornRefusalHoldsTheReducedCost", 15, worn, 10, 11, 0},
        MemberCase{"CarriedUnequippedFullCost", 8, {SAVING_ITEM}, 6, 8, 0},
        MemberCase{"WornInTheLastSlot", 8, {0, 0, 0, 0, 0, 0, 0, 0, 0, SAVING_ITEM | EQUIPPED}, 6, 6, 1},
        MemberCase{"AnotherItemWornFullCost", 8, {0x45 | EQUIPPED}, 6, 8, 0}),
    [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

struct EnemyCase {
    const char* name;
    uint8_t slot, spell, magic;
    uint8_t enough;
};

class EnemyCostCheck : public testing::TestWithParam<EnemyCase> {};

TEST_P(EnemyCostCheck, PaysInFull) {
    const EnemyCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ENEMY_CHECK, [&](GuestMachine& m) {
        // Any other slot would appear to hold $EE (238) points, so reading the wrong slot turns an
        // expected refusal into a pass.
        m.fill(SLOTS, 8 * SLOT_SIZE, 0xEE);
        m.write8(uint16_t(SLOTS + SLOT_SIZE * k.slot + SLOT_MAGIC), k.magic);
        m.write8(MATH_SCRATCH, k.spell), m.write8(MATH_SCRATCH + 1, k.slot);
        // a member wearing the saving item changes nothing for an enemy
        m.write8(uint16_t(RECORDS + RECORD_ITEMS), SAVING_ITEM | EQUIPPED);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.enough);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 1), COSTS[k.spell]);
    EXPECT_EQ(r.translated.read8(uint16_t(SLOTS + SLOT_SIZE * k.slot + SLOT_MAGIC)), k.magic) << "nothing paid";
}

// Spell $05 costs 8, and 6 points would be enough with the saving, so NoSavingForEnemies separates
// the two rules.
INSTANTIATE_TEST_SUITE_P(
    Costs, EnemyCostCheck,
    testing::Values(EnemyCase{"EqualPointsPass", 0, 0x18, 15, 1}, EnemyCase{"OneShortRefuses", 3, 0x18, 14, 0},
                    EnemyCase{"ZeroPointsRefuseTheCheapest", 7, 0x14, 0, 0},
                    EnemyCase{"CheapestWithOne", 5, 0x1D, 1, 1}, EnemyCase{"NoSavingForEnemies", 1, 0x05, 6, 0},
                    EnemyCase{"LastSpell", 6, 0x1F, 255, 1}),
    [](const testing::TestParamInfo<EnemyCase>& info) { return std::string(info.param.name); });

}  // namespace
