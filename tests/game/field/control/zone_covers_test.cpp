// The zone covers over the 14 x 14 cells around the screen (04:57A5 with
// 04:5856 .. 04:5C14) on both paths, after the map set-up has drawn the map:
// the BG map's tiles and attributes against a model of the zones.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// Two words in RAM that point to the metatile tables, and the ROM bank those tables lie in.
constexpr uint16_t METATILE_TILES_PTR = 0xC8D5, METATILE_ATTRS_PTR = 0xC8D7, MAP_BANK = 0xC8DB;

// Relies on the map set-up having filled in the pointers and the bank. An entry takes four bytes,
// so number $50 is at offset $140. The tables' bank stays mapped on m afterwards.
std::array<uint8_t, 4> metatile(GuestMachine& m, uint16_t table_ptr, uint8_t number) {
    const uint16_t table = read16(m, table_ptr);
    m.map_bank(m.read8(MAP_BANK));
    std::array<uint8_t, 4> bytes{};
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = m.read8(uint16_t(table + 4 * number + i));
    return bytes;
}

// The scroll position fixes the window of cells, and `colour` picks the machine model, which
// decides whether there are attributes to check.
struct CoverCase {
    const char* name;
    uint8_t group, map, inside, current;
    uint16_t scroll_x, scroll_y;
    bool colour;
    int covered_cells;  // of the window, as the zones give it
};

class ZoneCovers : public testing::TestWithParam<CoverCase> {};

TEST_P(ZoneCovers, DrawnOverTheWindow) {
    const CoverCase& c = GetParam();
    GuestOptions options;
    options.model = c.colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    GuestMachinePair pair(options);
    pair.both([&](GuestMachine& m) {
        fill_ram(m);
        if (c.group == TEST_MAP_GROUP) use_test_map(m);
        sane_field(m, 0, c.group, c.map);
        write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
    });
    // The covers are drawn over a finished map, and the set-up also supplies the metatile pointers
    // that the expected covers are read through.
    const GuestCallPair setup = pair.call(0x00, 0x2FD1);
    ASSERT_EQ(setup.difference, "");
    GuestMachine& m = pair.translated;
    // Taken between the two calls, so that a difference found later is due to the covers and not
    // to the set-up.
    const std::vector<uint8_t> tiles_before = bg_map(m, 0), attrs_before = bg_map(m, 1);
    // The bytes just behind the two cover buffers are kept to catch a copy that runs too long.
    const std::vector<uint8_t> past_tiles = m.read(uint16_t(COVER_TILES + 4), 4);
    const uint8_t past_attrs = m.read8(uint16_t(COVER_ATTRS + 4));
    pair.both([&](GuestMachine& g) {
        // Set after the map set-up, so these values are sure to be in place when the covers are
        // drawn.
        g.write8(ZONE_INSIDE, c.inside), g.write8(ZONE_CURRENT, c.current);
        g.write8(VBK, 0);
    });
    const GuestCallPair call = pair.call(ZONE_BANK, 0x57A5);
    ASSERT_EQ(call.difference, "");
    ASSERT_TRUE(call.translated.returned);

    // Outside, the zones are covered with metatile $50; inside, the cells beyond the current zone
    // are covered with $51.
    const uint8_t number = c.inside ? 0x51 : 0x50;
    const std::array<uint8_t, 4> tiles = metatile(m, METATILE_TILES_PTR, number);
    const std::array<uint8_t, 4> attrs = metatile(m, METATILE_ATTRS_PTR, number);
    EXPECT_EQ(m.read(COVER_TILES, 4), std::vector<uint8_t>(tiles.begin(), tiles.end()));
    EXPECT_EQ(m.read(COVER_ATTRS, 4), std::vector<uint8_t>(attrs.begin(), attrs.end()));
    EXPECT_EQ(m.read(uint16_t(COVER_TILES + 4), 4), past_tiles) << "four bytes copied, no more";
    EXPECT_EQ(m.read8(uint16_t(COVER_ATTRS + 4)), past_attrs) << "four bytes copied, no more";
    EXPECT_EQ(read16(m, ZONE_LIST_PTR), zone_list_address(m, c.group, c.map));
    if (c.colour) {
        // Attributes are written through VRAM bank 1, so bank 0 has to be selected again on
        // return. The mask is there because bit 0 alone holds the bank.
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }

    std::vector<uint8_t> tiles_expected = tiles_before, attrs_expected = attrs_before;
    const std::vector<Zone> zones = map_zones(m, c.group, c.map);
    // The window begins two cells up and left of the view and wraps at 8 bits: scroll 0 gives $FE,
    // scroll $0010 gives $FF, scroll $00A0 gives 8.
    const uint8_t x0 = uint8_t((c.scroll_x >> 4) - 2), y0 = uint8_t((c.scroll_y >> 4) - 2);
    int covered = 0;
    for (int row = 0; row < 14; ++row) {
        for (int col = 0; col < 14; ++col) {
            const uint8_t x = uint8_t(x0 + col), y = uint8_t(y0 + row);
            const Cover cover = cover_of(zones, c.group, c.inside, c.current, x, y);
            if (!cover.drawn) continue;
            ++covered;
            // The BG map holds 16 x 16 cells of 2 x 2 tiles and repeats beyond that. Cell (5, 7)
            // is at $1CA, and cell $FE falls on column 14. As the window is 14 cells wide and
            // high, no two of its cells share a place.
            const size_t at = size_t(0x40 * (y & 15) + 2 * (x & 15));
            const size_t quarters[4] = {at, at + 1, at + 0x20, at + 0x21};
            // A cell that is not whole gets its top two quarters, and the map's own tiles stay
            // visible in the lower two.
            for (int q = 0; q < (cover.whole ? 4 : 2); ++q) {
                tiles_expected[quarters[q]] = uint8_t(tiles[size_t(q)] ^ 0x80);
                if (c.colour) attrs_expected[quarters[q]] = attrs[size_t(q)];
            }
        }
    }
    // For the window from $FE, zone 0 gives 16 + 4 cells and zone 1 another 16, so 36 in all.
    // Inside zone 0 its own 20 cells are left out of the 196.
    EXPECT_EQ(covered, c.covered_cells) << "the case covers what it says";
    const std::vector<uint8_t> tiles_after = bg_map(m, 0), attrs_after = bg_map(m, 1);
    // The whole map is compared, so a cover drawn on a cell that should have none fails as well.
    for (size_t i = 0; i < BG_MAP_BYTES; ++i) {
        EXPECT_EQ(tiles_after[i], tiles_expected[i]) << "tile at $" << std::hex << (BG_MAP + i);
        if (c.colour) {
            EXPECT_EQ(attrs_after[i], attrs_expected[i]) << "attribute at $" << std::hex << (BG_MAP + i);
        }
    }
}

// Group 2 map 0: zone 0 = (4-7, 4-7) and (8-9, 4-5), zone 1 = (8-11, 6-9),
// zone 2 = an empty rectangle and (16-18, 10-11), zone 3 = (16-18, 11-13).
INSTANTIATE_TEST_SUITE_P(
    Windows, ZoneCovers,
    testing::Values(CoverCase{"OutsideWindowFromCellFE", 2, 0, 0, 4, 0x0000, 0x0000, true, 36},
                    CoverCase{"OutsideMonochrome", 2, 0, 0, 4, 0x0000, 0x0000, false, 36},
                    CoverCase{"OutsideWindowFromCellFF", 2, 0, 0, 4, 0x0010, 0x0010, true, 36},
                    CoverCase{"OutsideOverlappingZones", 2, 0, 0, 4, 0x00A0, 0x0060, true, 32},
                    CoverCase{"InsideZoneZero", 2, 0, 1, 0, 0x0000, 0x0000, true, 196 - 20},
                    CoverCase{"InsideZoneThree", 2, 0, 1, 3, 0x00A0, 0x0060, true, 196 - 9},
                    CoverCase{"InsideTheListsEndWord", 2, 0, 1, 4, 0x0000, 0x0000, true, 0},
                    CoverCase{"EmptyZoneList", 0x14, 0, 0, 0, 0x0000, 0x0000, true, 0},
                    CoverCase{"GroupSixLastRows", 0x06, 0, 0, 2, 0x0000, 0x0140, true, 24},
                    CoverCase{"GroupSixOtherRectangle", 0x06, 0, 0, 2, 0x0040, 0x0000, true, 16},
                    CoverCase{"GroupTwoBWhole", 0x2B, 0, 0, 1, 0x0000, 0x0000, true, 16},
                    CoverCase{"GroupThirtyWhole", 0x30, 0, 0, 1, 0x0000, 0x0000, true, 12},
                    CoverCase{"GroupThirtyThreeWhole", 0x33, 0, 0, 1, 0x0000, 0x0000, true, 16}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The cell tests and the BG-map steps by themselves.
TEST(ZoneCoverCells, AddressesAndSteps) {
    struct Step {
        uint16_t address, hl, de, expected;
        bool carry = false;  // on entry
    };
    // 04:5967 turns a cell (y in D, x in E) into its BG-map address. 04:5980 goes one tile right
    // and wraps within the row, $981F to $9800. 04:598C adds $1F, from a cell's top right tile to
    // its bottom left one, and the last step shows that a carry set on entry must not be added in.
    const Step steps[] = {{0x5967, 0, 0x0000, 0x9800},       {0x5967, 0, 0x1F1F, 0x9BDE},
                          {0x5967, 0, 0xFEFE, 0x9B9C},       {0x5980, 0x981F, 0, 0x9800},
                          {0x5980, 0x9BDE, 0, 0x9BDF},       {0x5980, 0x98BF, 0, 0x98A0},
                          {0x5980, 0x9BFF, 0, 0x9BE0},       {0x598C, 0x98FF, 0, 0x991E},
                          {0x598C, 0x9801, 0, 0x9820},       {0x598C, 0x9801, 0, 0x9820, true}};
    for (const Step& s : steps) {
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, s.address, [&](GuestMachine& m) {
            m.set_hl(s.hl), m.set_de(s.de), m.set_flags(false, false, false, s.carry);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), s.expected)
            << std::hex << s.address << " " << s.hl << " " << s.de << (s.carry ? " with the carry set" : "");
        EXPECT_EQ(r.translated_call.regs.de(), s.de);
    }
}

TEST(ZoneCoverCells, WindowOrigin) {
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x59A1, [](GuestMachine& m) {
        // x: $1017 >> 4 = $101, less 2 and cut to a byte is $FF. y: 0 - 2 gives $FE. B and C come
        // back as 14, the window's size in cells.
        write16(m, SCROLL_X, 0x1017), write16(m, SCROLL_Y, 0x0008);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.e, 0xFF);
    EXPECT_EQ(r.translated_call.regs.d, 0xFE);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x0E0E);
}

TEST(ZoneCoverCells, LastRowRuleThroughTheZoneTest) {
    struct Cell {
        uint8_t group, x, y;
        bool in;
        uint8_t full;
    };
    // group 2: (5, 7) on zone 0's last row, (5, 6) above it; (0x11, 0x0B)
    // on zone 2's last row though zone 3 holds it whole
    const Cell cells[] = {{2, 5, 7, true, 0}, {2, 5, 6, true, 1}, {2, 0x11, 0x0B, true, 0}, {2, 3, 3, false, 0},
                          {0x06, 3, 0x1D, true, 1}, {0x06, 9, 5, true, 0}, {0x30, 3, 4, true, 1}};
    for (const Cell& cell : cells) {
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5856, [&](GuestMachine& m) {
            fill_ram(m);
            // The rule for a zone's last row depends on the group, so the map has to be set even
            // though the list address is passed in HL.
            set_map(m, cell.group, 0);
            // The result flag starts at 0, so a 1 found afterwards was written by this call.
            m.write8(ZONE_SCAN, 0), m.write8(COVER_FULL, 0);
            // y goes in the high byte and x in the low one: cell (5, 7) is $0705.
            m.set_hl(zone_list_address(m, cell.group, 0)), m.set_de(uint16_t(cell.y << 8 | cell.x));
        });
        ASSERT_EQ(r.difference, "");
        const std::string where = std::to_string(cell.group) + " (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
        // The answer comes back twice, as the zero flag and in A, where 0 means that the cell lies
        // in a zone.
        EXPECT_EQ(r.translated_call.regs.zf, cell.in) << where;
        EXPECT_EQ(r.translated_call.regs.a, cell.in ? 0 : 1) << where;
        EXPECT_EQ(r.translated.read8(COVER_FULL), cell.full) << where;
        // HL must still point to the start of the list, so that the next cell can be tested
        // without loading it again.
        EXPECT_EQ(r.translated_call.regs.hl(), zone_list_address(r.translated, cell.group, 0)) << where;
    }
}

}  // namespace
