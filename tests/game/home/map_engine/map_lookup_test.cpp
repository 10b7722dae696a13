// Field-map cell lookup on both paths, against a sector list in work RAM:
// entry k of the list points at REGION + k, where byte i of the region is
// i AND $FF, so a cell reads (k + 16 * (y AND 15) + (x AND 15)) AND $FF and
// tells which entry was used. The probe maps the map's bank and restores the
// caller's.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// The tests lay out their map with put_field_map, run a bank 0 routine at a fixed address on both
// paths, and compare the tile with cell_value, which recomputes the byte from the list entry the
// test expects. The lookups call $3475 with cell coordinates already in QUERY; the probes call
// $339C with pixel positions in PROBE and expect QUERY to be filled from them. Values are checked
// on the translated run, so the assertion that the paths do not differ comes first.
constexpr uint16_t LIST = 0xD480, REGION = 0xD500;
constexpr uint16_t MAP_WIDTH = 0xC8D3, SECTOR_LIST_PTR = 0xC8D9, MAP_BANK = 0xC8DB, MAP_GROUP = 0xC923;
constexpr uint16_t LIGHT_MODE = 0xD283, OBJECT_LIST = 0xCC77, FIRST_BG_OBJECT = 0xCC56;
constexpr uint16_t QUERY = 0xFF86, PROBE = 0xFFA1, PROBE_TILE = 0xFFA6;

// The 64 two-byte pointers fill $D480 to $D4FF, right up to REGION, so the list cannot grow
// without moving it. The furthest byte a lookup can reach is entry 63 plus cell offset 255, index
// 318, which the 320 bytes cover. Light mode 0 and the end mark in the first object record keep
// the object overlay out until a test overwrites them.
void put_field_map(GuestMachine& m, uint8_t width) {
    for (int k = 0; k < 64; ++k) {
        m.write8(uint16_t(LIST + 2 * k), uint8_t((REGION + k) & 0xFF));
        m.write8(uint16_t(LIST + 2 * k + 1), uint8_t((REGION + k) >> 8));
    }
    for (int i = 0; i < 320; ++i) m.write8(uint16_t(REGION + i), uint8_t(i));
    m.write8(MAP_WIDTH, width);
    m.write8(SECTOR_LIST_PTR, uint8_t(LIST & 0xFF));
    m.write8(SECTOR_LIST_PTR + 1, uint8_t(LIST >> 8));
    m.write8(LIGHT_MODE, 0);
    m.write8(FIRST_BG_OBJECT, 0);
    m.write8(OBJECT_LIST, 0xFF);
}

// For a given cell the 64 entries give 64 different values, so a lookup through the wrong entry
// cannot pass. Entry 30 with x $25 and y $47 gives 30 + 112 + 5 = 147.
uint8_t cell_value(int entry, uint8_t x, uint8_t y) { return uint8_t(entry + 16 * (y & 15) + (x & 15)); }

struct FieldCell {
    const char* name;
    uint8_t width, x, y;
    int entry;  // the list entry the lookup reads
};

class FieldLookup : public testing::TestWithParam<FieldCell> {};

TEST_P(FieldLookup, ReadsTheCellOfItsListEntry) {
    const FieldCell& f = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3475, [&](GuestMachine& m) {
        put_field_map(m, f.width);
        // The coordinates take the even bytes; $5C and $6D between them, like $BEEF in HL, are
        // markers the routine must leave alone.
        m.write8(QUERY, f.x), m.write8(QUERY + 1, 0x5C), m.write8(QUERY + 2, f.y), m.write8(QUERY + 3, 0x6D);
        m.set_hl(0xBEEF);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.a, cell_value(f.entry, f.x, f.y));
    EXPECT_EQ(c.regs.c, c.regs.a);
    EXPECT_EQ(c.regs.hl(), 0xBEEF);
    EXPECT_EQ(r.translated.read(QUERY, 4), (std::vector<uint8_t>{f.x, 0x5C, f.y, 0x6D}));
}

// The entry is row times width plus column, taken from the high nibbles with no check against the
// width. The row's byte offset keeps only 8 bits: width 10 and row 15 make 150 entries or 300
// bytes, which wraps to 44, so 22 entries plus column 1 select entry 23.
INSTANTIATE_TEST_SUITE_P(Cells, FieldLookup,
                         testing::Values(FieldCell{"Origin", 3, 0, 0, 0}, FieldCell{"InsideFirstSector", 3, 15, 15, 0},
                                         FieldCell{"SecondColumn", 3, 16, 3, 1},
                                         FieldCell{"SecondRowOfWidth3", 3, 2, 16, 3},
                                         FieldCell{"PastTheWidthReadsTheNextRow", 3, 48, 0, 3},
                                         FieldCell{"Width7Row4Adds56", 7, 0x25, 0x47, 2 + 28},
                                         FieldCell{"Width7LastCell", 7, 0x6F, 0x4F, 6 + 28},
                                         FieldCell{"RowOffsetWrapsIn8Bits", 10, 0x1A, 0xF3, 1 + (150 * 2 % 256) / 2},
                                         FieldCell{"RowFrom128WithACellXBelow8", 3, 0x12, 0x83, 1 + 24}),
                         [](const testing::TestParamInfo<FieldCell>& info) { return std::string(info.param.name); });

TEST(FieldLookup, DarkMapShowsAMapBlockObjectLitMapDoesNot) {
    for (uint8_t light : {0, 1}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3475, [&](GuestMachine& m) {
            put_field_map(m, 3);
            m.write8(LIGHT_MODE, light);
            // This replaces the end mark put_field_map left here, so it has to follow that call;
            // the new mark goes one 32-byte record later. The bytes are flags, block number, cell
            // x and cell y. When lit, the cell reads entry 7 instead: 7 + 16 + 2 = 25.
            m.write(OBJECT_LIST, std::vector<uint8_t>{0x20, 0xD7, 0x12, 0x21});
            m.write8(OBJECT_LIST + 32, 0xFF);
            m.write8(QUERY, 0x12), m.write8(QUERY + 2, 0x21);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, light ? 0xD7 : cell_value(1 + 3 * 2, 0x12, 0x21))
            << "light mode " << int(light);
    }
}

// The expected cell is bits 4 to 11 of each pixel coordinate: $7018 shifted right by 4 is $701, of
// which $01 remains.
struct Probe {
    const char* name;
    uint16_t x, y;
    uint8_t cell_x, cell_y;
};

class FieldProbe : public testing::TestWithParam<Probe> {};

TEST_P(FieldProbe, ReadsTheCellOfThePixelAndRestoresTheBank) {
    const Probe& p = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x339C, [&](GuestMachine& m) {
        put_field_map(m, 4);
        m.write8(MAP_GROUP, 7);
        m.write8(MAP_BANK, 0x50);
        m.map_bank(0x23);
        m.write(PROBE, std::vector<uint8_t>{uint8_t(p.x), uint8_t(p.x >> 8), uint8_t(p.y), uint8_t(p.y >> 8)});
        m.write8(QUERY + 1, 0x77), m.write8(QUERY + 3, 0x88);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The 4 is the width given to put_field_map above. HighBits has column 15 and row 10, so entry
    // 55, still inside the list.
    const int entry = (p.cell_x >> 4) + 4 * (p.cell_y >> 4);
    EXPECT_EQ(r.translated.read8(PROBE_TILE), cell_value(entry, p.cell_x, p.cell_y));
    EXPECT_EQ(r.translated.read(QUERY, 4), (std::vector<uint8_t>{p.cell_x, 0x77, p.cell_y, 0x88}));
    EXPECT_EQ(r.translated.read8(0x4000), 0x23) << "the caller's bank is mapped again";
}

INSTANTIATE_TEST_SUITE_P(Positions, FieldProbe,
                         testing::Values(Probe{"Origin", 0, 0, 0, 0}, Probe{"CellCentre", 0x0128, 0x0038, 0x12, 0x03},
                                         Probe{"HighBits", 0x0FFF, 0x0A2F, 0xFF, 0xA2},
                                         Probe{"AboveBit11Dropped", 0x7018, 0xF030, 0x01, 0x03}),
                         [](const testing::TestParamInfo<Probe>& info) { return std::string(info.param.name); });

}  // namespace
