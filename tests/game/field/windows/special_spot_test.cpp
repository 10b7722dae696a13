// The special-spot test (03:4001) on both paths: each of the five places with
// its flag clear (Z) and set, the second map of group $11, a wrong map of a
// listed group (no flag read) and a group outside the list; on a match the
// flag test's BC, HL and A, and DE kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t BC_IN = 0x1234, DE_IN = 0x5678, HL_IN = 0x9ABC;

struct SpotCase {
    const char* name;
    uint8_t group, map;
    int flag;   // the place's flag, -1 where no place matches
    bool set;   // that flag set (every other flag of its byte set in any case)
};

class SpecialSpot : public testing::TestWithParam<SpotCase> {};

TEST_P(SpecialSpot, AnswersZOnAPlaceWhoseFlagIsClear) {
    const SpotCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x4001, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(MAP_GROUP, k.group), m.write8(MAP_NUMBER, k.map);
        m.fill(EVENT_FLAGS, 64, 0xFF);  // every flag set ...
        if (k.flag >= 0 && !k.set) {    // ... but the place's own
            const uint16_t byte = uint16_t(EVENT_FLAGS + k.flag / 8);
            m.write8(byte, uint8_t(0xFF & ~(0x80 >> (k.flag % 8))));
        }
        if (k.flag < 0) m.fill(EVENT_FLAGS, 64, 0x00);  // no place: every flag clear, still NZ
        m.set_bc(BC_IN), m.set_de(DE_IN), m.set_hl(HL_IN);
        m.set_flags(true, false, false, false);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.de(), DE_IN);
    if (k.flag < 0) {
        EXPECT_FALSE(regs.zf);
        EXPECT_EQ(regs.bc(), BC_IN) << "no flag tested";
        EXPECT_EQ(regs.hl(), HL_IN) << "no flag tested";
        return;
    }
    EXPECT_EQ(regs.zf, !k.set);
    EXPECT_EQ(regs.bc(), k.flag);
    EXPECT_EQ(regs.hl(), EVENT_FLAGS + k.flag / 8);
    EXPECT_EQ(regs.a, k.set ? 0x80 >> (k.flag % 8) : 0) << "the flag's byte masked";
}

INSTANTIATE_TEST_SUITE_P(
    Places, SpecialSpot,
    testing::Values(SpotCase{"Group20Map0Clear", 0x20, 0x00, 0x29, false},
                    SpotCase{"Group20Map0Set", 0x20, 0x00, 0x29, true},
                    SpotCase{"Group11Map0Clear", 0x11, 0x00, 0x2A, false},
                    SpotCase{"Group11Map3Clear", 0x11, 0x03, 0x2A, false},
                    SpotCase{"Group11Map3Set", 0x11, 0x03, 0x2A, true},
                    SpotCase{"Group11Map1", 0x11, 0x01, -1, false},
                    SpotCase{"Group33Map2Clear", 0x33, 0x02, 0x2B, false},
                    SpotCase{"Group33Map2Set", 0x33, 0x02, 0x2B, true},
                    SpotCase{"Group33Map0", 0x33, 0x00, -1, false},
                    SpotCase{"Group0BMap1Clear", 0x0B, 0x01, 0x2C, false},
                    SpotCase{"Group0BMap1Set", 0x0B, 0x01, 0x2C, true},
                    SpotCase{"Group0BMap0", 0x0B, 0x00, -1, false},
                    SpotCase{"Group32Map1Clear", 0x32, 0x01, 0x2D, false},
                    SpotCase{"Group32Map1Set", 0x32, 0x01, 0x2D, true},
                    SpotCase{"Group32Map2", 0x32, 0x02, -1, false},
                    SpotCase{"Group20Map1", 0x20, 0x01, -1, false},
                    SpotCase{"Group00", 0x00, 0x00, -1, false},
                    SpotCase{"Group21", 0x21, 0x00, -1, false}),
    [](const testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

// Only the place's own flag counts: group $20 with flag $29 set and every
// other flag clear.
TEST(SpecialSpot, OtherFlagsClearDoNotCount) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x4001, [](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(MAP_GROUP, 0x20), m.write8(MAP_NUMBER, 0x00);
        m.write8(EVENT_FLAGS + 5, 0x40);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_FALSE(r.translated_call.regs.zf);
    EXPECT_EQ(r.translated_call.regs.a, 0x40);
}

// A holds what was compared last when nothing matches: the group, or the map.
TEST(SpecialSpot, NoMatchLeavesTheLastComparedNumber) {
    struct Place {
        uint8_t group, map, a;
    };
    for (const Place& p : {Place{0x00, 0x07, 0x00}, Place{0x11, 0x05, 0x05}, Place{0x32, 0x09, 0x09}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x4001, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(MAP_GROUP, p.group), m.write8(MAP_NUMBER, p.map);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, p.a) << int(p.group);
        EXPECT_FALSE(r.translated_call.regs.zf) << int(p.group);
    }
}

}  // namespace
