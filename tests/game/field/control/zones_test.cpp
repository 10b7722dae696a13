// The zone lookup (04:5527) and the zone crossing check at the end of a step
// (04:559A) on both paths, on the test map of group 2 and the zone fixtures,
// and the zone table's telling rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// --- the table ------------------------------------------------------------

TEST(ZoneTable, TellingRows) {
    // Nothing is run on this machine; it only gives access to the image's bank $04 through rom16.
    // These rows pin the data that the model in zone_support.h and the cases below are built on.
    GuestMachine m(GuestPath::Interpreted);
    EXPECT_EQ(rom16(m, 0x64E1), EMPTY_ZONE_LIST) << "the one-word map table of groups $00 and $34";
    EXPECT_EQ(rom16(m, EMPTY_ZONE_LIST), 0xFFFF);
    EXPECT_EQ(rom16(m, ZONE_TABLE + 2 * 0x00), 0x64E1);
    EXPECT_EQ(rom16(m, ZONE_TABLE + 2 * 0x34), 0x64E1);
    // These groups must point at the very same map table as group $07, not merely at equal
    // contents.
    for (uint8_t g : {0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x28}) EXPECT_EQ(rom16(m, ZONE_TABLE + 2 * g), rom16(m, ZONE_TABLE + 2 * 0x07));
    for (uint8_t g : {0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x31})
        EXPECT_EQ(rom16(m, ZONE_TABLE + 2 * g), rom16(m, ZONE_TABLE + 2 * 0x1C));
    EXPECT_EQ(rom16(m, ZONE_TABLE + 2 * 0x35), rom16(m, ZONE_TABLE + 2 * 0x08));
    // The shared table has an entry for each of nine maps here, and all of them lead to the empty
    // list, so a group using it has no zones on those maps. The next line does the same for seven
    // maps of group $1C's table.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rom16(m, uint16_t(rom16(m, ZONE_TABLE + 2 * 0x07) + 2 * i)), EMPTY_ZONE_LIST);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rom16(m, uint16_t(rom16(m, ZONE_TABLE + 2 * 0x1C) + 2 * i)), EMPTY_ZONE_LIST);

    const std::vector<Zone> first = map_zones(m, 0x01, 0);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(first[0].size(), 12u);
    EXPECT_EQ((std::vector<uint8_t>{first[0][0].x_first, first[0][0].x_last, first[0][0].y_first, first[0][0].y_last}),
              (std::vector<uint8_t>{0x04, 0x08, 0x10, 0x15}));
    const std::vector<Zone> loops = map_zones(m, 0x32, 2);
    ASSERT_EQ(loops.size(), 14u);
    for (const Zone& z : loops) EXPECT_EQ(z.size(), 1u);
    // Looks at the first rectangle alone, so the zone passed in must have at least one.
    auto rect = [](const Zone& z) { return std::vector<uint8_t>{z[0].x_first, z[0].x_last, z[0].y_first, z[0].y_last}; };
    EXPECT_EQ(rect(loops[0]), (std::vector<uint8_t>{0x42, 0x4F, 0x14, 0x21}));
    // Zone 0 ends at row 0x21 and zone 1 starts at row 0x22 over the same columns. A single step
    // down therefore goes from one zone straight into the other, which the crossing cases use.
    EXPECT_EQ(rect(loops[1]), (std::vector<uint8_t>{0x42, 0x4F, 0x22, 0x2F}));
    EXPECT_EQ(rect(loops[3]), (std::vector<uint8_t>{0x10, 0x41, 0x18, 0x1D}));
    const std::vector<Zone> overlap = map_zones(m, 0x11, 3);
    ASSERT_EQ(overlap.size(), 2u);
    EXPECT_EQ(overlap[0].size(), 4u);
    EXPECT_EQ(rect(overlap[0]), (std::vector<uint8_t>{0x04, 0x07, 0x1C, 0x20}));
    // This rectangle starts one row above zone 0's first rectangle. Cell (5, 0x1C) lies in both,
    // while row 0x1B is used by the lookup cases as a row that belongs to zone 1.
    EXPECT_EQ(rect(overlap[1]), (std::vector<uint8_t>{0x04, 0x07, 0x1B, 0x20}));
    EXPECT_EQ(map_zones(m, 0x32, 8).size(), 16u);
    EXPECT_EQ(map_zones(m, 0x2C, 0)[0].size(), 13u);
    // The first row, 0x0C, is greater than the last, 0x09, so no y can meet both bounds and the
    // rectangle holds no cell.
    const Zone empty_first = map_zones(m, 0x30, 0)[0];
    EXPECT_EQ(empty_first[0].y_first, 0x0C);
    EXPECT_EQ(empty_first[0].y_last, 0x09);
    EXPECT_EQ(zone_list_address(m, 0x00, 0), EMPTY_ZONE_LIST);
}

TEST(ZoneTable, TheZonedGroups) {
    GuestMachine m(GuestPath::Interpreted);
    // a zoned map of each of the 23 groups with zones (group 2's map is the
    // tests' own, test_map.h)
    const std::vector<std::pair<int, int>> zoned = {
        {0x01, 0}, {0x03, 0}, {0x04, 0}, {0x05, 0}, {0x06, 0}, {0x08, 0}, {0x09, 0}, {0x0F, 0}, {0x11, 3},
        {0x12, 0}, {0x13, 0}, {0x1A, 0}, {0x1B, 0}, {0x25, 0}, {0x26, 0}, {0x2B, 0}, {0x2C, 0}, {0x2D, 0}, {0x2F, 1},
        {0x30, 0}, {0x32, 2}, {0x33, 0}, {0x35, 0}};
    // There are 0x36 entries, one for each group from $00 to $35.
    std::vector<bool> has_zones(0x36, false);
    for (const auto& [group, map] : zoned) {
        has_zones[size_t(group)] = true;
        // A first word other than the end word means that the map has at least one zone.
        EXPECT_NE(rom16(m, zone_list_address(m, uint8_t(group), uint8_t(map))), 0xFFFF) << "group " << group;
    }
    for (int g = 0; g < 0x36; ++g) {
        if (!has_zones[size_t(g)]) {
            // Only map 0 of the remaining groups is looked at. Group 2 is among them: set_map,
            // which lays the test map over the image, is not called here, so this expects the
            // image's own empty list. Calling it first would make this loop fail for that group.
            EXPECT_EQ(zone_list_address(m, uint8_t(g), 0), EMPTY_ZONE_LIST) << "group " << g;
        }
    }
}

// The looping passages of group $32: every target inside a zone other than
// the zones next to its cell, which lies outside all.
TEST(ZoneTable, LoopingPassagesCrossAZoneBorder) {
    GuestMachine m(GuestPath::Interpreted);
    struct Loop {
        uint8_t map, x, y, to_x, to_y;
    };
    // In the first row, (80, 26) lies one column right of zone 0, whose last column is 0x4F = 79.
    // Its target (16, 26) falls in the rectangle of zone 3, so stepping from the passage back into
    // zone 0 and arriving at the target never mean the same zone.
    const Loop loops[] = {{2, 80, 26, 16, 26}, {2, 15, 26, 79, 26}, {2, 20, 15, 20, 43},
                          {2, 20, 44, 20, 16}, {4, 78, 60, 80, 32}, {8, 32, 30, 26, 52}};
    for (const Loop& l : loops) {
        const std::vector<Zone> zones = map_zones(m, 0x32, l.map);
        const std::string where = "map " + std::to_string(l.map) + " (" + std::to_string(l.x) + ", " + std::to_string(l.y) + ")";
        // The passage cell must have no zone of its own; only its four neighbours are compared
        // with the target's zone.
        EXPECT_FALSE(zone_of(zones, l.x, l.y).has_value()) << where;
        const auto target = zone_of(zones, l.to_x, l.to_y);
        ASSERT_TRUE(target.has_value()) << where;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const auto next = zone_of(zones, uint8_t(l.x + s[0]), uint8_t(l.y + s[1]));
            // A neighbour outside all zones has no index to compare and is passed over.
            if (next) {
                EXPECT_NE(*next, *target) << where;
            }
        }
    }
}

TEST(ZoneTable, TheTownsZoneLiesOffTheStartCell) {
    GuestMachine m(GuestPath::Interpreted);
    const std::vector<Zone> zones = map_zones(m, 0x01, 1);
    ASSERT_EQ(zones.size(), 1u);
    // Covers the 49 cells with x from 6 to 12 and y from 5 to 11 around (9, 8), the town's start
    // cell.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) EXPECT_FALSE(zone_holds(zones[0], uint8_t(9 + dx), uint8_t(8 + dy)));
}

// rectangle_holding (04:560C): carry and HL on the first rectangle that
// holds cell (E, D), bounds included; else no carry and HL past the end mark.
TEST(ZoneRectangles, FirstHoldingRectangleOrPastTheEnd) {
    constexpr uint16_t LIST = 0xC300;
    // Two rectangles in the order x first, x last, y first, y last: columns 2-4 with rows 2-4,
    // then columns 3-8 with rows 6-8, closed by 0xFF. Row 5 is a gap between them, which is why
    // (3, 5) finds nothing.
    const std::vector<uint8_t> list = {0x02, 0x04, 0x02, 0x04, 0x03, 0x08, 0x06, 0x08, 0xFF};
    struct Cell {
        uint8_t x, y;
        int rectangle;  // -1: none
    };
    for (const Cell& c : {Cell{2, 2, 0}, Cell{4, 4, 0}, Cell{3, 7, 1}, Cell{8, 8, 1}, Cell{1, 3, -1}, Cell{5, 3, -1},
                          Cell{3, 1, -1}, Cell{3, 5, -1}, Cell{9, 7, -1}, Cell{5, 9, -1}}) {
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x560C, [&](GuestMachine& m) {
            // The cell goes in with y in D and x in E. BC holds a marker that must come back
            // unchanged.
            m.write(LIST, list);
            m.set_hl(LIST), m.set_de(uint16_t(c.y << 8 | c.x)), m.set_bc(0x1234);
        });
        ASSERT_EQ(r.difference, "");
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(g.cf, c.rectangle >= 0) << int(c.x) << "," << int(c.y);
        // A hit leaves HL on the rectangle's first byte, so (3, 7) in rectangle 1 gives 0xC304. A
        // miss leaves it one past the 0xFF, at 0xC300 + 9 = 0xC309.
        EXPECT_EQ(g.hl(), c.rectangle >= 0 ? uint16_t(LIST + 4 * c.rectangle) : uint16_t(LIST + list.size()))
            << int(c.x) << "," << int(c.y);
        EXPECT_EQ(g.de(), uint16_t(c.y << 8 | c.x));
        EXPECT_EQ(g.bc(), 0x1234);
    }
}

// --- the lookup -----------------------------------------------------------

struct LookupCase {
    const char* name;
    uint8_t group, map, x, y;
    // Expected after the call. Outside all zones, current is the number of zones in the map's
    // list: 4 on the test map, 0 on a map without zones.
    uint8_t inside, current;
};

class ZoneLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ZoneLookup, SetsTheState) {
    const LookupCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5527, [&](GuestMachine& m) {
        fill_ram(m);
        set_map(m, c.group, c.map);
        set_cell(m, c.x, c.y);
        // Recognisable values, so that a routine which fails to restore BC or DE is caught below.
        m.set_bc(0x1234), m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(ZONE_INSIDE), c.inside);
    EXPECT_EQ(m.read8(ZONE_CURRENT), c.current);
    // The lookup leaves the same index in both cells, unlike the crossing check, which moves the
    // scan cell and keeps the current one.
    EXPECT_EQ(m.read8(ZONE_SCAN), c.current);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
    EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    // the model
    const std::vector<Zone> zones = map_zones(m, c.group, c.map);
    const auto zone = zone_of(zones, c.x, c.y);
    EXPECT_EQ(zone.has_value(), c.inside == 1);
    // Checks the case's own numbers against the rectangles in the image, so a wrong expectation
    // cannot agree with a wrong routine by chance. For (3, 4) on the test map zone_of finds
    // nothing and value_or gives the list's size, 4; for (0x11, 0x0B), held by zones 2 and 3, it
    // gives 2.
    EXPECT_EQ(zone.value_or(uint8_t(zones.size())), c.current);
}

// The cells sit on the first and last row or column of a rectangle, or one step beyond, because
// both bounds are included. Others lie in an empty rectangle or in two zones at once, where the
// lowest index has to win.
INSTANTIATE_TEST_SUITE_P(
    Cells, ZoneLookup,
    testing::Values(LookupCase{"FirstCorner", 2, 0, 4, 4, 1, 0}, LookupCase{"LastCorner", 2, 0, 7, 7, 1, 0},
                    LookupCase{"SecondRectangle", 2, 0, 9, 5, 1, 0}, LookupCase{"LeftOfTheBorder", 2, 0, 3, 4, 0, 4},
                    LookupCase{"AboveTheBorder", 2, 0, 4, 3, 0, 4}, LookupCase{"ZoneOneTopLeft", 2, 0, 8, 6, 1, 1},
                    LookupCase{"ZoneOneBottomRight", 2, 0, 0x0B, 9, 1, 1},
                    LookupCase{"OnlyInTheEmptyRectangle", 2, 0, 0x11, 0x09, 0, 4},
                    LookupCase{"TwoZonesTheLowerWins", 2, 0, 0x11, 0x0B, 1, 2},
                    LookupCase{"AfterTheEmptyRectangle", 2, 0, 0x11, 0x0D, 1, 3},
                    LookupCase{"OverlapGivesZoneZero", 0x11, 3, 0x05, 0x1C, 1, 0},
                    LookupCase{"OverlapRowOfZoneOne", 0x11, 3, 0x05, 0x1B, 1, 1},
                    LookupCase{"EmptyRectangleAlone", 0x30, 0, 0x03, 0x0A, 0, 1},
                    LookupCase{"LoopZoneZero", 0x32, 2, 0x45, 0x21, 1, 0},
                    LookupCase{"LoopZoneOne", 0x32, 2, 0x45, 0x22, 1, 1},
                    LookupCase{"GroupTwelveMapZero", 0x12, 0, 0x03, 0x04, 1, 0},
                    LookupCase{"WorldMap", 0x00, 0, 0x05, 0x05, 0, 0},
                    LookupCase{"SharedTableWithoutZones", 0x14, 0, 0x04, 0x04, 0, 0}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// --- the crossing check ---------------------------------------------------

struct CrossingCase {
    const char* name;
    uint8_t group, map;
    uint8_t inside, current;  // before
    uint8_t x, y;             // the cell after the step
    // Either a pending map change or bit 5 or bit 7 of the status makes the routine leave the zone
    // state alone, even if the cell lies in another zone.
    uint8_t status, pending;
    bool crossing;
    // The sense of inside_after is the reverse of what the lookup writes: 0 when the new cell lies
    // in a zone, 1 when it lies outside all of them. The scan holds the new zone's index, or the
    // number of zones when there is none, such as 4 on the test map. Both fields are ignored when
    // no crossing is expected.
    uint8_t inside_after, scan_after;  // when crossing
};

class ZoneCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(ZoneCrossing, StartsTheZoneChangeOnACrossing) {
    const CrossingCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x559A, [&](GuestMachine& m) {
        fill_ram(m);
        set_map(m, c.group, c.map);
        set_cell(m, c.x, c.y);
        // 0x77 is not a scan value that a case expects, so a match after a crossing shows that the
        // routine wrote the cell.
        m.write8(ZONE_INSIDE, c.inside), m.write8(ZONE_CURRENT, c.current), m.write8(ZONE_SCAN, 0x77);
        m.write8(FIELD_STATUS, c.status), m.write8(MAP_CHANGE_PENDING, c.pending);
        m.fill(MENU_STATE, 8, 0xAA);
        // A ninth byte behind the eight work bytes, there to reveal a clear that runs too far.
        m.write8(uint16_t(MENU_STATE + 8), 0xAA);
        m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Only the D half of DE is required to survive; E is left open.
    EXPECT_EQ(r.translated_call.regs.d, 0x56);
    EXPECT_EQ(m.read8(ZONE_CURRENT), c.current) << "kept until the sequence copies the scan";
    EXPECT_EQ(m.read8(uint16_t(MENU_STATE + 8)), 0xAA) << "only the eight work bytes";
    // Without a crossing the inside cell, the status and the work bytes must all be as they were
    // set, and the return keeps the crossing assertions from running.
    if (!c.crossing) {
        EXPECT_EQ(m.read8(ZONE_INSIDE), c.inside);
        EXPECT_EQ(m.read8(FIELD_STATUS), c.status);
        EXPECT_EQ(m.read(MENU_STATE, 8), std::vector<uint8_t>(8, 0xAA));
        return;
    }
    EXPECT_EQ(m.read8(ZONE_INSIDE), c.inside_after);
    EXPECT_EQ(m.read8(ZONE_SCAN), c.scan_after);
    // Bit 2 is added and the others are kept: 0x5B becomes 0x5F, and a status that is already 0x04
    // stays so.
    EXPECT_EQ(m.read8(FIELD_STATUS), c.status | 0x04);
    EXPECT_EQ(m.read(MENU_STATE, 8), std::vector<uint8_t>(8, 0x00));
}

// The current zone is tested before the others: cell (5, 0x1C) of group $11 lies in zones 0 and 1,
// and a player in zone 1 stays there although the lookup would answer 0. Status 0x5B has every bit
// set but 2, 5 and 7, which shows that none of those five bits stops the check.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoneCrossing,
    testing::Values(CrossingCase{"OutsideToOutside", 2, 0, 0, 4, 2, 2, 0x00, 0, false, 0, 0},
                    CrossingCase{"OutsideIntoZoneZero", 2, 0, 0, 4, 4, 4, 0x00, 0, true, 0, 0},
                    CrossingCase{"OutsideIntoZoneOne", 2, 0, 0, 4, 0x0B, 9, 0x00, 0, true, 0, 1},
                    CrossingCase{"WithinZoneZero", 2, 0, 1, 0, 5, 5, 0x00, 0, false, 0, 0},
                    CrossingCase{"ZoneZeroOut", 2, 0, 1, 0, 3, 4, 0x00, 0, true, 1, 4},
                    CrossingCase{"ZoneZeroStraightIntoZoneOne", 2, 0, 1, 0, 8, 6, 0x00, 0, true, 0, 1},
                    CrossingCase{"StaysInTheHigherOverlappingZone", 0x11, 3, 1, 1, 0x05, 0x1C, 0x00, 0, false, 0, 0},
                    CrossingCase{"LoopZoneZeroDownIntoZoneOne", 0x32, 2, 1, 0, 0x45, 0x22, 0x00, 0, true, 0, 1},
                    CrossingCase{"MapChangeStepSkipped", 2, 0, 0, 4, 4, 4, 0x00, 1, false, 0, 0},
                    CrossingCase{"StatusBit5Skipped", 2, 0, 0, 4, 4, 4, 0x20, 0, false, 0, 0},
                    CrossingCase{"StatusBit7Skipped", 2, 0, 0, 4, 4, 4, 0x80, 0, false, 0, 0},
                    CrossingCase{"OtherStatusBitsChecked", 2, 0, 0, 4, 4, 4, 0x5B, 0, true, 0, 0},
                    CrossingCase{"ZoneChangeBitChecked", 2, 0, 0, 4, 4, 4, 0x04, 0, true, 0, 0},
                    CrossingCase{"CurrentAtTheListsEndWord", 2, 0, 1, 4, 4, 4, 0x00, 0, true, 0, 0},
                    CrossingCase{"WorldMap", 0x00, 0, 0, 0, 5, 5, 0x00, 0, false, 0, 0}),
    [](const testing::TestParamInfo<CrossingCase>& info) { return std::string(info.param.name); });

// The inside test: A = zone_inside without bit 7, Z when nothing is left.
TEST(ZoneInsideTest, AnswersWithoutBitSeven) {
    // The values separate bit 7 from the rest: 0x80 must answer 0 with Z set, just as 0x00 does,
    // and 0xFF must answer 0x7F with Z clear.
    for (uint8_t inside : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
        // The cast makes the trace print a number, since a uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(int(inside));
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4C3E, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(ZONE_INSIDE, inside);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, inside & 0x7F);
        EXPECT_EQ(r.translated_call.regs.zf, (inside & 0x7F) == 0);
    }
}

}  // namespace
