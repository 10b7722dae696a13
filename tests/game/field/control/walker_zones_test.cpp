// The followers' hide bits by zone (04:5C45 with 04:5CDF and 04:5D4A) on
// both paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// Runs the hide-bit routine at 04:5C45 on both paths over a table of cases, and the scan at
// 04:5CDF by itself. A case gives the inside flag, the current zone and the two followers' trail
// positions; the set-up lambda writes them, and the two paths must agree before the translated
// machine's byte is checked. Outside the zones a follower standing in one is hidden; inside, a
// follower anywhere but in the current zone is. A fade out or certain status bits leave the byte
// as it was.
struct WalkerCase {
    const char* name;
    uint8_t group, map, inside, current;
    uint8_t trail_index;
    uint16_t second_x, second_y, third_x, third_y;  // pixels of the records 16 and 32 back
    // The update runs with $85 in the fade byte but not with $05, so bit 7 tells the two fades
    // apart. Status bits 2, 5, 6 and 7 also stop it, and the world flag does so in group 8 for map
    // 1 but not for map 0.
    uint8_t fade, status, world_flag;
    // Bit 1 belongs to the record 16 back and bit 2 to the one 32 back, and the other bits must
    // survive: $05 becomes $03 when just the second is in a zone, $FF becomes $F9 when both are
    // out.
    uint8_t skip_before, skip_after;
};

// The trail is a ring of 33 records, so a step back past record 0 comes round to the end: index 20
// gives records 4 and 21 for 16 and 32 back, index 0 gives 17 and 1.
uint8_t slot_back(uint8_t index, uint8_t back) { return uint8_t(index >= back ? index - back : index - back + 33); }

class WalkerZones : public testing::TestWithParam<WalkerCase> {};

TEST_P(WalkerZones, SetsTheHideBits) {
    const WalkerCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5C45, [&](GuestMachine& m) {
        fill_ram(m);
        set_map(m, c.group, c.map);
        write16(m, ZONE_LIST_PTR, zone_list_address(m, c.group, c.map));
        m.write8(ZONE_INSIDE, c.inside), m.write8(ZONE_CURRENT, c.current);
        for (int i = 0; i < 33; ++i) {  // every other record far off any zone
            const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * i);
            write16(m, at, 0x0F08), write16(m, uint16_t(at + 2), 0x0F08);
        }
        m.write8(TRAIL_INDEX, c.trail_index);
        // These two records are written after the loop, which would otherwise put the far-off
        // position over them.
        const uint16_t second = uint16_t(FOLLOWER_TRAIL + 5 * slot_back(c.trail_index, 16));
        const uint16_t third = uint16_t(FOLLOWER_TRAIL + 5 * slot_back(c.trail_index, 32));
        write16(m, second, c.second_x), write16(m, uint16_t(second + 2), c.second_y);
        write16(m, third, c.third_x), write16(m, uint16_t(third + 2), c.third_y);
        m.write8(FADE_STATE, c.fade), m.write8(FIELD_STATUS, c.status), m.write8(WORLD_STATE_FLAG, c.world_flag);
        m.write8(WALKER_SKIP_BITS, c.skip_before);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(WALKER_SKIP_BITS), c.skip_after);
}

// Group 2 map 0: zone 0 = (4-7, 4-7) and (8-9, 4-5), zone 1 = (8-11, 6-9).
// Pixel words: $0058 = cell 5, $0048 = cell 4, $0078 = cell 7, $0098 = 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkerZones,
    testing::Values(
        WalkerCase{"OutsideSecondInAZone", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0, 0, 0x05, 0x03},
        WalkerCase{"OutsideThirdInAZone", 2, 0, 0, 4, 20, 0x0F08, 0x0F08, 0x0098, 0x0098, 0, 0, 0, 0xFB, 0xFD},
        WalkerCase{"OutsideBothOut", 2, 0, 0, 4, 20, 0x0F08, 0x0F08, 0x0F08, 0x0F08, 0, 0, 0, 0xFF, 0xF9},
        WalkerCase{"OutsideOnTheEdges", 2, 0, 0, 4, 20, 0x0048, 0x0048, 0x00B8, 0x0098, 0, 0, 0, 0x00, 0x06},
        WalkerCase{"OutsideHighBitsOfThePosition", 2, 0, 0, 4, 20, 0x1058, 0x2058, 0x0F08, 0x0F08, 0, 0, 0, 0x00, 0x02},
        WalkerCase{"InsideSecondWithTheThirdElsewhere", 2, 0, 1, 0, 20, 0x0058, 0x0058, 0x0098, 0x0098, 0, 0, 0, 0x02, 0x04},
        WalkerCase{"InsideThirdInTheZoneSecondOutside", 2, 0, 1, 0, 20, 0x0F08, 0x0F08, 0x0058, 0x0058, 0, 0, 0, 0x04, 0x02},
        WalkerCase{"InsideBothOutside", 2, 0, 1, 1, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0, 0, 0x00, 0x06},
        WalkerCase{"InsideTheListsEndWord", 2, 0, 1, 4, 20, 0x0058, 0x0058, 0x0058, 0x0058, 0, 0, 0, 0x00, 0x06},
        WalkerCase{"TrailIndexZero", 2, 0, 0, 4, 0, 0x0058, 0x0058, 0x0058, 0x0058, 0, 0, 0, 0x00, 0x06},
        WalkerCase{"TrailIndexThirtyTwo", 2, 0, 0, 4, 32, 0x0F08, 0x0F08, 0x0058, 0x0058, 0, 0, 0, 0x00, 0x04},
        WalkerCase{"EmptyZoneList", 0x14, 0, 0, 0, 20, 0x0058, 0x0058, 0x0058, 0x0058, 0, 0, 0, 0x07, 0x01},
        WalkerCase{"FadeInUpdates", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0x85, 0, 0, 0x00, 0x02},
        WalkerCase{"FadeOutKeeps", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0x05, 0, 0, 0x04, 0x04},
        WalkerCase{"ZoneChangeKeeps", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0x04, 0, 0x04, 0x04},
        WalkerCase{"StatusBit5Keeps", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0x20, 0, 0x04, 0x04},
        WalkerCase{"StatusBit6Keeps", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0x40, 0, 0x04, 0x04},
        WalkerCase{"StatusBit7Keeps", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0x80, 0, 0x04, 0x04},
        WalkerCase{"OtherStatusBitsUpdate", 2, 0, 0, 4, 20, 0x0058, 0x0058, 0x0F08, 0x0F08, 0, 0x1B, 0, 0x04, 0x02},
        WalkerCase{"WorldStateKeepsGroupEightMapOne", 8, 1, 0, 1, 20, 0x0038, 0x0038, 0x0F08, 0x0F08, 0, 0, 1, 0x04, 0x04},
        WalkerCase{"WorldStateOtherMapUpdates", 8, 0, 0, 1, 20, 0x0038, 0x0038, 0x0F08, 0x0F08, 0, 0, 1, 0x04, 0x02},
        WalkerCase{"GroupEightMapOneWithoutWorldState", 8, 1, 0, 1, 20, 0x0038, 0x0038, 0x0F08, 0x0F08, 0, 0, 0, 0x04, 0x02}),
    [](const testing::TestParamInfo<WalkerCase>& info) { return std::string(info.param.name); });

TEST(WalkerZoneScan, ZoneNumberAndCell) {
    // The carry on entry must not matter: both runs expect the same registers and zone.
    for (bool carry : {false, true}) {
        SCOPED_TRACE(carry ? "entered with the carry set" : "entered with the carry clear");
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5CDF, [&](GuestMachine& m) {
            use_test_map(m);
            fill_ram(m);
            m.write8(TRAIL_INDEX, 20);
            // Record 20 - 16 = 4, in line with the $10 in BC's high byte.
            const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * 4);
            write16(m, at, 0x0098), write16(m, uint16_t(at + 2), 0x0078);
            m.set_hl(zone_list_address(m, 2, 0)), m.set_bc(0x1000);
            m.set_flags(false, false, false, carry);
        });
        ASSERT_EQ(r.difference, "");
        // Cell (9, 7) lies in zone 1, x 8-11 and y 6-9, but outside zone 0, whose second box ends
        // at y 5; the clear zero flag goes with a zone found.
        EXPECT_FALSE(r.translated_call.regs.zf);
        EXPECT_EQ(r.translated_call.regs.a, 1);
        EXPECT_EQ(r.translated.read8(WALKER_ZONE_INDEX), 1);
        // D is the y cell and E the x cell: $78 / 16 = 7 and $98 / 16 = 9.
        EXPECT_EQ(r.translated_call.regs.de(), 0x0709);
        // HL comes back at the start of the list, ready for another scan.
        EXPECT_EQ(r.translated_call.regs.hl(), zone_list_address(r.translated, 2, 0));
    }
}

}  // namespace
