// A member's hit and magic points changed by an amount (01:6B0B, 6B1E, 6B2F,
// 6B42) and the party-order look-up (01:6B00) on both paths: the bounds, the
// record chosen and the registers left.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// One parameterised test drives the four add and subtract routines through a single set of checks,
// with offset_of and adds turning the entry address into the field touched and the direction. It
// plants a value and its maximum in one record, calls the routine on both paths, and checks the
// stored result, the registers and the same field in the other records. A separate test covers the
// party-order look-up.
constexpr uint16_t RECORD_SIZE = 42;

struct PointsCase {
    const char* name;
    uint16_t entry;
    uint8_t member, current, maximum, amount;
    uint8_t result;
};

// Any entry other than the two named here counts as magic points, and in adds as a subtraction, so
// a new entry address needs both functions extended.
uint8_t offset_of(uint16_t entry) { return entry == 0x6B0B || entry == 0x6B1E ? 0x0C : 0x0E; }
bool adds(uint16_t entry) { return entry == 0x6B0B || entry == 0x6B2F; }

class MemberPoints : public testing::TestWithParam<PointsCase> {};

TEST_P(MemberPoints, KeptWithinBoundsWithItsRegisters) {
    const PointsCase& c = GetParam();
    // Member numbers above 2 share the third record: 3 and 0xFF both give record 2.
    const uint8_t record = c.member < 2 ? c.member : 2;
    const uint16_t value_at = uint16_t(PARTY_RECORDS + RECORD_SIZE * record + offset_of(c.entry));
    GuestCallOnBothPaths r = call_on_both_paths(0x01, c.entry, [&](GuestMachine& m) {
        fill_ram(m, 0x5A);
        m.write8(value_at, c.current), m.write8(uint16_t(value_at + 1), c.maximum);
        m.set_a(c.member);
        // The amount is in L alone; the 0xEE in H would spoil the result if the routine used all
        // of HL. BC and DE get values that the checks below would not accept if left as they are.
        m.set_hl(uint16_t(0xEE00 | c.amount));
        m.set_bc(0x1234), m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const GuestRegisters g = m.registers();
    EXPECT_EQ(m.read8(value_at), c.result);
    EXPECT_EQ(m.read8(uint16_t(value_at + 1)), c.maximum) << "maximum kept";
    EXPECT_EQ(g.a, c.result);
    EXPECT_EQ(g.hl(), value_at);
    // Adding leaves the maximum in B and DE one past the value's offset; subtracting leaves the
    // member number as passed, not cut to 2. HpAddThirdRecordFromFF ends with A = 5, B = 9, C = 2
    // and DE = 0x0D.
    EXPECT_EQ(g.b, adds(c.entry) ? c.maximum : c.member);
    EXPECT_EQ(g.c, c.amount);
    EXPECT_EQ(g.de(), offset_of(c.entry) + (adds(c.entry) ? 1 : 0));
    for (uint8_t other = 0; other < 3; ++other) {
        if (other == record) continue;
        EXPECT_EQ(m.read8(uint16_t(PARTY_RECORDS + RECORD_SIZE * other + offset_of(c.entry))), 0x5A) << other;
    }
}

// 250 + 10 is 260, which leaves 4 in a byte, so the carry has to trigger the cap as well as the
// comparison. The cap applies to the sum even when the amount is 0: 50 with a maximum of 40 drops
// to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberPoints,
    testing::Values(PointsCase{"HpAddFullAt255", 0x6B0B, 0, 255, 255, 1, 255},
                    PointsCase{"HpAddCarryCapped", 0x6B0B, 0, 250, 255, 10, 255},
                    PointsCase{"HpAddBelowMaximum", 0x6B0B, 1, 20, 40, 1, 21},
                    PointsCase{"HpAddReachesMaximum", 0x6B0B, 1, 39, 40, 1, 40},
                    PointsCase{"HpAddAboveMaximumDrops", 0x6B0B, 0, 50, 40, 0, 40},
                    PointsCase{"HpAddThirdRecordFromFF", 0x6B0B, 0xFF, 3, 9, 2, 5},
                    PointsCase{"HpSubtractBelowZero", 0x6B1E, 0, 5, 30, 7, 0},
                    PointsCase{"HpSubtractToZero", 0x6B1E, 1, 7, 30, 7, 0},
                    PointsCase{"HpSubtractLeavesOne", 0x6B1E, 2, 8, 30, 7, 1},
                    PointsCase{"HpSubtractFifteen", 0x6B1E, 3, 200, 255, 15, 185},
                    PointsCase{"MpAddCapped", 0x6B2F, 2, 250, 255, 10, 255},
                    PointsCase{"MpAddBelowMaximum", 0x6B2F, 0, 10, 20, 5, 15},
                    PointsCase{"MpSubtractBelowZero", 0x6B42, 1, 5, 20, 7, 0},
                    PointsCase{"MpSubtractLeaves", 0x6B42, 0xFF, 9, 20, 7, 2}),
    [](const testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

TEST(PartyOrderLookUp, MemberAtPosition) {
    // No position holds its own number, so a routine that returned A unchanged would fail at every
    // position.
    const uint8_t order[] = {2, 0, 1};
    for (uint8_t position = 0; position < 3; ++position) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6B00, [&](GuestMachine& m) {
            fill_ram(m);
            m.write(PARTY_ORDER, order);
            m.set_a(position);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.ctx().a, order[position]) << int(position);
    }
}

}  // namespace
