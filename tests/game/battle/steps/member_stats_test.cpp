// Member stats of bank $30 on both paths: the item check and search, and the
// recompute of attack and defence from the bases and the equipment.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// The records follow one another without gaps, and the work record is the fourth: 0xC9E0 + 3 * 42
// = 0xCA5E. Filling four records therefore covers it as well.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, RECORD_WORK = 0xCA5E;
constexpr uint16_t MEMBER_INDEX = 0xC9DF, GAME_SELECT = 0xC8EA, MATH_SCRATCH = 0xFFCD;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }

struct ItemCase {
    const char* name;
    // A shorter list leaves the other slots at 0 from the fill. The top bit of an entry marks the
    // item as equipped, so 0x94 is the item 0x14 in use.
    std::vector<uint8_t> slots;  // from +$15
    uint8_t item, found;
};

class ItemCheck : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemCheck, AnswersInMathScratch) {
    const ItemCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x30, 0x532C, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write(record(1) + 0x15, k.slots);
        // The inputs are the item in the first scratch byte and the member number in the second.
        // The answer replaces the item, while the member number must stay.
        m.write8(MATH_SCRATCH, k.item), m.write8(MATH_SCRATCH + 1, 1);
    });
    // Both paths must end alike. After that it is enough to check the translated machine's cells
    // and registers.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.found);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 1), 1);
}

// An item asked for without the top bit is found carried or equipped, but one asked for with it
// must be equipped: 0x94 does not match 0x14. Ten slots are searched, +$15 to +$1E, so an eleventh
// entry at +$1F is not found.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemCheck,
    testing::Values(ItemCase{"CarriedPlain", {0x03, 0x14}, 0x14, 1}, ItemCase{"EquippedAskedPlain", {0x94}, 0x14, 1},
                    ItemCase{"EquippedAskedEquipped", {0x01, 0x94}, 0x94, 1},
                    ItemCase{"CarriedAskedEquipped", {0x14}, 0x94, 0},
                    ItemCase{"EveryLowBitCompared", {0x01, 0x28, 0x21, 0x09, 0x29}, 0x29, 1},
                    ItemCase{"EquippedAskedPlainEveryLowBit", {0xA9}, 0x29, 1},
                    ItemCase{"LastSlot", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x46}, 0x46, 1},
                    ItemCase{"PastTheSlots", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x46}, 0x46, 0},
                    ItemCase{"None", {}, 0x46, 0}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

struct RecomputeCase {
    const char* name;
    uint8_t game, member, attack_base, defence_base;
    // The first entry adds to attack, the other three to defence.
    std::vector<uint8_t> equipment;  // +$21..+$24
    std::vector<uint8_t> hero_slots;  // member 0's slots
    uint8_t attack, defence;
};

class Recompute : public testing::TestWithParam<RecomputeCase> {};

TEST_P(Recompute, DerivesAttackAndDefence) {
    const RecomputeCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x30, 0x5930, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, k.game), m.write8(MEMBER_INDEX, k.member);
        m.write8(record(k.member) + 0x13, k.attack_base), m.write8(record(k.member) + 0x14, k.defence_base);
        m.write(record(k.member) + 0x21, k.equipment);
        // Goes to member 0 even when another member is recomputed, since the guard item counts
        // from the hero's slots alone.
        m.write(record(0) + 0x15, k.hero_slots);
        // This byte follows the last piece directly. A loop that ran one entry too far would take
        // it for equipment and raise the defence.
        m.write8(record(k.member) + 0x25, 0x07);  // the battle defence, no piece
        // A marker just after the four scratch bytes that the lookup may use.
        m.write8(MATH_SCRATCH + 4, 0x5A);
        // Three values that are easy to recognise, to show that the routine hands BC, DE and HL
        // back unchanged.
        m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(record(k.member) + 0x10), k.attack);
    EXPECT_EQ(m.read8(record(k.member) + 0x11), k.defence);
    EXPECT_EQ(m.read8(MATH_SCRATCH + 4), 0x5A) << "four values looked up, no more";
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.bc(), 0x1234);
    EXPECT_EQ(regs.de(), 0x5678);
    EXPECT_EQ(regs.hl(), 0x9ABC);
}

// Sums stop at 255: a base of 200 with a piece worth 87 would be 287, and three such pieces 261.
// The guard adds 5 in the first game if equipped, so 3 becomes 8 and 253 stops at 255; carried
// only, or in the second game, it adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, Recompute,
    testing::Values(RecomputeCase{"NoEquipment", 1, 1, 7, 3, {}, {}, 7, 3},
                    RecomputeCase{"FirstGameNoEquipment", 0, 0, 7, 3, {}, {}, 7, 3},
                    RecomputeCase{"WeaponAndPieces", 1, 2, 5, 2, {0x04, 0x0B, 0x10, 0x44}, {}, 20, 2 + 16 + 10 + 6},
                    RecomputeCase{"AttackCapped", 1, 0, 200, 0, {0x33}, {}, 255, 0},
                    RecomputeCase{"ThreePieces", 1, 0, 0, 0, {0, 0x3E, 0x43, 0x45}, {}, 0, 87 + 40 + 20},
                    RecomputeCase{"DefenceCappedByTheBase", 1, 0, 0, 200, {0, 0x3E}, {}, 0, 255},
                    RecomputeCase{"PiecesAloneCap", 1, 0, 0, 0, {0, 0x3E, 0x3E, 0x3E}, {}, 0, 255},
                    RecomputeCase{"GuardEquipped", 0, 0, 7, 3, {}, {0x01, 0x94}, 7, 8},
                    RecomputeCase{"GuardCarriedOnly", 0, 0, 7, 3, {}, {0x14}, 7, 3},
                    RecomputeCase{"GuardCapped", 0, 0, 7, 253, {}, {0x94}, 7, 255},
                    RecomputeCase{"GuardOfTheHeroCountsForAnyRecord", 0, 1, 7, 3, {}, {0x94}, 7, 8},
                    RecomputeCase{"SecondGameNoGuard", 1, 0, 7, 3, {}, {0x94}, 7, 3}),
    [](const testing::TestParamInfo<RecomputeCase>& info) { return std::string(info.param.name); });

// This entry takes the record's address in DE rather than a member number, so a change of
// equipment can be worked out on the work record.
TEST(RecomputePreview, ThePreviewEntryChangesOnlyTheRecordAtDe) {
    GuestCallOnBothPaths r = call_on_both_paths(0x30, 0x5929, [&](GuestMachine& m) {
        m.fill(RECORDS, 4 * RECORD_SIZE, 0);
        // The second game, in which no guard bonus is added, so the result rests on the work
        // record alone.
        m.write8(GAME_SELECT, 1);
        m.write8(RECORD_WORK + 0x13, 4), m.write8(RECORD_WORK + 0x14, 1);
        m.write8(RECORD_WORK + 0x21, 0x07), m.write8(RECORD_WORK + 0x22, 0x08);
        m.set_de(RECORD_WORK);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The base 4 plus 40 for the weapon 0x07; below, the base 1 plus 2 for the piece 0x08.
    EXPECT_EQ(m.read8(RECORD_WORK + 0x10), 44);
    EXPECT_EQ(m.read8(RECORD_WORK + 0x11), 3);
    // The three party records were filled with 0 and must still be, which shows that the preview
    // wrote nothing to them.
    EXPECT_EQ(m.read(RECORDS, 3 * RECORD_SIZE), std::vector<uint8_t>(3 * RECORD_SIZE, 0));
    EXPECT_EQ(r.translated_call.regs.de(), RECORD_WORK);
}

}  // namespace
