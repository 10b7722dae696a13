// The party checks at field entry on both paths: whether the whole party
// has fallen (01:4E8A) and the status bits of six equipped items (01:535C).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// Each test seeds guest memory, calls one bank 1 routine through call_on_both_paths and first
// asserts that the two machines show no difference, so the later checks read the translated side
// alone. Records are addressed by member number, while PARTY_ORDER turns a party position into a
// member and PARTY_COUNT limits the positions examined. fill_ram has to come first in each set-up,
// since the writes after it replace its filler.
constexpr uint16_t RECORD_SIZE = 42, STATUS = 0x20, ITEMS = 0x15;

// Takes a member number, not a party position: member 2 lies at PARTY_RECORDS + 84 wherever the
// order puts it.
uint16_t record(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

struct FallenCase {
    const char* name;
    uint8_t count;
    Bytes order;
    Bytes status;  // of members 0, 1, 2
    bool standing;
    // A is 1 both when nobody stands and when member 1 does, so only the Z flag tells those two
    // results apart.
    uint8_t a;  // the standing member, or 1
};

class AllFallen : public testing::TestWithParam<FallenCase> {};

TEST_P(AllFallen, ZWhenSomeoneStands) {
    const FallenCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4E8A, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(PARTY_COUNT, c.count);
        m.write(PARTY_ORDER, c.order);
        // All three records are written whatever the count, so a case can place a standing member
        // outside the party.
        for (int i = 0; i < 3; ++i) m.write8(uint16_t(record(i) + STATUS), c.status[size_t(i)]);
        m.set_bc(0x5A5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.zf, c.standing);
    EXPECT_EQ(r.translated_call.regs.a, c.a);
    EXPECT_EQ(r.translated_call.regs.c, 0x5A) << "C is kept";
}

// Bit 7 alone decides: 0x7F stands with every other bit set, 0x80 has fallen. In the last case
// member 2 stands at position 2, but a count of 2 ends the search after position 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllFallen,
    testing::Values(FallenCase{"OnlyTheLastPositionStands", 3, {2, 0, 1}, {0x80, 0x00, 0xFF}, true, 1},
                    FallenCase{"FirstPositionStands", 3, {2, 0, 1}, {0x80, 0x80, 0x7F}, true, 2},
                    FallenCase{"AllThreeFallen", 3, {2, 0, 1}, {0x80, 0xC0, 0xFF}, false, 1},
                    FallenCase{"OneFallen", 1, {0, 0xFF, 0xFF}, {0x80, 0x00, 0x00}, false, 1},
                    FallenCase{"OneStanding", 1, {0, 0xFF, 0xFF}, {0x7F, 0x80, 0x80}, true, 0},
                    FallenCase{"OnlyAMemberOutsideTheCountStands", 2, {0, 1, 2}, {0x80, 0x80, 0x00}, false, 1}),
    [](const testing::TestParamInfo<FallenCase>& info) { return std::string(info.param.name); });

struct EquipmentCase {
    const char* name;
    Bytes items;  // slots of member 1 (position 0)
    // The item bits are ORed into the old status: 0xA1 gives 0x04 and 0xDE gives 0x02, so 0x80
    // becomes 0x86.
    uint8_t status_before, status_after;
};

class EquipmentStatus : public testing::TestWithParam<EquipmentCase> {};

TEST_P(EquipmentStatus, BitsOfTheEquippedItemsSet) {
    const EquipmentCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x535C, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(PARTY_COUNT, 1);
        m.write(PARTY_ORDER, Bytes{1, 0, 2});
        // Empty slots keep the filler from counting as items, and 0x40 lies outside the three item
        // bits, so a wrongly touched record shows.
        for (int i = 0; i < 3; ++i) {
            m.fill(uint16_t(record(i) + ITEMS), 10, 0x00);
            m.write8(uint16_t(record(i) + STATUS), 0x40);
        }
        m.write(uint16_t(record(1) + ITEMS), c.items);
        m.write8(uint16_t(record(1) + STATUS), c.status_before);
        // These three would turn member 0's 0x40 into 0x47 if the routine looked past the party
        // count.
        m.write(uint16_t(record(0) + ITEMS), Bytes{0xA1, 0xB3, 0xDE});  // not in the party
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(uint16_t(record(1) + STATUS)), c.status_after);
    EXPECT_EQ(m.read8(uint16_t(record(0) + STATUS)), 0x40) << "a member outside party_count positions";
    EXPECT_EQ(m.read8(uint16_t(record(2) + STATUS)), 0x40);
    // The ten slots end at 0x1E, so this is the byte between them and the status; it must still
    // hold the filler.
    EXPECT_EQ(m.read8(uint16_t(record(1) + 0x1F)), 0xFF) << "spells";
}

// Bit 7 of an item byte marks it as equipped: 0x5E is 0xDE without that bit and sets nothing.
// BitsOnlySet shows that bits already present stay when no item asks for them.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquipmentStatus,
    testing::Values(EquipmentCase{"UnequippedItemSetsNothing", {0x5E, 0x21, 0x33}, 0x00, 0x00},
                    EquipmentCase{"EquippedSetsBit1", {0x00, 0x00, 0xDE}, 0x00, 0x02},
                    EquipmentCase{"TwoItemsTwoBits", {0xA1, 0x00, 0x00, 0xDE}, 0x80, 0x86},
                    EquipmentCase{"EveryItemOfTheTable", {0xA1, 0xA2, 0xB3, 0xBE, 0xC3, 0xDE}, 0x00, 0x07},
                    EquipmentCase{"C3AloneSetsBit0", {0xC3}, 0x00, 0x01},
                    EquipmentCase{"LastSlotCounts", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBE}, 0x00, 0x01},
                    EquipmentCase{"OtherEquippedItems", {0xA0, 0xA3, 0xB2, 0xDF, 0xFF}, 0x00, 0x00},
                    EquipmentCase{"BitsOnlySet", {0x00}, 0x07, 0x07}),
    [](const testing::TestParamInfo<EquipmentCase>& info) { return std::string(info.param.name); });

// Every member of a party of three in the order 2, 0, 1 is examined.
TEST(EquipmentStatusOrder, EveryPositionOfThePartyInItsOrder) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x535C, [](GuestMachine& m) {
        fill_ram(m);
        m.write8(PARTY_COUNT, 3);
        m.write(PARTY_ORDER, Bytes{2, 0, 1});
        // One item per member, each with a different bit, so a result stored in the wrong record
        // cannot pass.
        const Bytes items[3] = {{0xB3}, {0xDE}, {0xA2}};
        for (int i = 0; i < 3; ++i) {
            m.fill(uint16_t(record(i) + ITEMS), 10, 0x00);
            m.write(uint16_t(record(i) + ITEMS), items[i]);
            m.write8(uint16_t(record(i) + STATUS), 0x00);
        }
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(uint16_t(record(0) + STATUS)), 0x01);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + STATUS)), 0x02);
    EXPECT_EQ(r.translated.read8(uint16_t(record(2) + STATUS)), 0x04);
}

}  // namespace
