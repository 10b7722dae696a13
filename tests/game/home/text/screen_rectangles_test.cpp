// The screen rectangle on both paths and both models: saved with the map wrap
// from column 30 of row 29 of either map, and across column 31 of row 3,
// restored to exactly those cells after the screen changed, attributes only
// on colour hardware; a second save wins.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Checks the four routines that save and restore a 20 by 6 rectangle of the background map, tiles
// and attributes apart. The helpers give map cells values that depend on their address, so
// expected buffers and maps can be computed instead of copied from the machine. The round trip
// saves attributes, then tiles, inverts both maps, restores, and compares the whole of both maps.
// HL carries the top left cell into the saves; the restores get it from the start of the save
// buffer. The last test checks that the buffer holds one rectangle, the latest.
constexpr uint16_t LCDC = 0xFF40, VBK = 0xFF4F, CGB_FLAG = 0xC7FE;
constexpr uint16_t BG_SAVE = 0xC100, ATTR_SAVE = 0xC180;
constexpr uint16_t MAP = 0x9800;

// Cells a page or a map apart hold different values.
uint8_t tile_at(uint16_t a) { return uint8_t(a * 7 + 3 + (a >> 8) * 0x35); }
// a * 5 + 1 alone repeats every 256 cells, so the high byte is mixed in: a page apart differs by
// 3, a map apart by 12.
uint8_t attr_at(uint16_t a) { return uint8_t(a * 5 + 1 + (a >> 8) * 3) & 0x7F; }

// The 120 cells of the rectangle from map column `col`, row `row`, in order.
std::vector<uint16_t> cells(uint16_t base, int col, int row) {
    // Row and column wrap separately, so running off column 31 does not move down a row. From
    // column 30 of row 29 the list starts 0x9BBE, 0x9BBF, 0x9BA0, and its fourth row starts at
    // 0x981E, on map row 0.
    std::vector<uint16_t> out;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 20; ++c) out.push_back(uint16_t(base + ((row + r) % 32) * 32 + (col + c) % 32));
    return out;
}

// Both maps.
void fill_maps(GuestMachine& m, bool colour, uint8_t tile_xor) {
    std::vector<uint8_t> tiles(0x800), attrs(0x800);
    for (uint16_t i = 0; i < 0x800; ++i) tiles[i] = tile_at(MAP + i) ^ tile_xor, attrs[i] = attr_at(MAP + i) ^ tile_xor;
    // Attributes share the tiles' addresses in VRAM bank 1. The bank has to be back at 0 before
    // the tiles are written, or they would overwrite the attributes.
    if (colour) {
        m.write8(VBK, 1);
        m.write(MAP, attrs);
        m.write8(VBK, 0);
    }
    m.write(MAP, tiles);
}

struct Start {
    const char* name;
    uint16_t map;
    int col, row;
};

class ScreenRectangle : public testing::TestWithParam<std::tuple<uint32_t, Start>> {};

TEST_P(ScreenRectangle, RoundTripsWithTheWraps) {
    const auto& [model, start] = GetParam();
    const bool colour = model == GB_MODEL_CGB;
    GuestOptions options;
    options.model = model;
    GuestMachinePair pair(options);
    const std::vector<uint16_t> rect = cells(start.map, start.col, start.row);
    // For row 29 this is row 35 % 32 = 3, so 0x987E in the first map: the wrap applies to the row
    // after the last one too.
    const uint16_t below = uint16_t(start.map + ((start.row + 6) % 32) * 32 + start.col);
    const uint16_t top_left = rect[0];
    pair.both([&](GuestMachine& m) {
        // With the LCD off VRAM is open to the CPU at any time, so the bulk fills and reads in
        // this test need no wait.
        m.write8(LCDC, 0x00);
        m.write8(CGB_FLAG, colour ? 1 : 0);
        fill_maps(m, colour, 0);
        // Covers both save buffers, 0xC100 to 0xC1FF, so that a write past a record or into an
        // unused buffer shows.
        m.fill(BG_SAVE, 256, 0xEE);
        m.set_hl(top_left);
    });
    GuestCallPair attrs = pair.call(0x00, 0x1BFE);
    ASSERT_EQ(attrs.difference, "");
    ASSERT_TRUE(attrs.translated.returned);
    EXPECT_EQ(attrs.translated.regs.a, 0);
    // The tile save below is called without setting HL again, so the attribute save has to hand it
    // back unchanged.
    EXPECT_EQ(attrs.translated.regs.hl(), top_left);
    GuestCallPair tiles = pair.call(0x00, 0x1BC6);
    ASSERT_EQ(tiles.difference, "");
    ASSERT_TRUE(tiles.translated.returned);
    const GuestRegisters& t = tiles.translated.regs;
    // Two address bytes and 120 cells make 122 = 0x7A bytes, so HL ends just past the record.
    EXPECT_EQ(t.hl(), 0xC17A);
    EXPECT_EQ(t.b, 0x14);
    EXPECT_EQ(t.c, 0x00);
    EXPECT_EQ(t.de(), below);  // the first column, one row below the last
    GuestMachine& m = pair.translated;
    if (colour) {
        // Only bit 0 of VBK holds the bank; the unused bits read as 1 on colour hardware.
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
    // A record starts with the address of its top left cell, low byte first, then the cells row by
    // row.
    std::vector<uint8_t> saved_tiles = {uint8_t(top_left), uint8_t(top_left >> 8)}, saved_attrs = saved_tiles;
    for (uint16_t a : rect) saved_tiles.push_back(tile_at(a)), saved_attrs.push_back(attr_at(a));
    EXPECT_EQ(m.read(BG_SAVE, 122), saved_tiles);
    EXPECT_EQ(m.read(BG_SAVE + 122, 6), std::vector<uint8_t>(6, 0xEE));
    if (colour) {
        EXPECT_EQ(m.read(ATTR_SAVE, 122), saved_attrs);
    } else {
        // On the monochrome model the attribute save must return without touching its buffer.
        EXPECT_EQ(m.read(ATTR_SAVE, 128), std::vector<uint8_t>(128, 0xEE));
        EXPECT_TRUE(attrs.translated.regs.zf);
    }

    // The screen changes; the restore puts back exactly the rectangle.
    pair.both([&](GuestMachine& m) { fill_maps(m, colour, 0xFF); });
    GuestCallPair attrs_back = pair.call(0x00, 0x1C56);
    ASSERT_EQ(attrs_back.difference, "");
    if (colour) {
        EXPECT_EQ(attrs_back.translated.regs.hl(), 0xC1FA);
    }
    EXPECT_EQ(attrs_back.translated.regs.a, 0);
    GuestCallPair tiles_back = pair.call(0x00, 0x1C20);
    ASSERT_EQ(tiles_back.difference, "");
    EXPECT_EQ(tiles_back.translated.regs.hl(), 0xC17A);
    EXPECT_EQ(tiles_back.translated.regs.de(), below);
    const std::set<uint16_t> inside(rect.begin(), rect.end());
    std::vector<uint8_t> want_tiles(0x800), want_attrs(0x800);
    // Runs over both maps, so a restore that strays from one into the other is caught.
    for (uint16_t i = 0; i < 0x800; ++i) {
        const uint16_t a = uint16_t(MAP + i);
        const bool restored = inside.count(a) != 0;
        want_tiles[i] = restored ? tile_at(a) : tile_at(a) ^ 0xFF;
        want_attrs[i] = restored && colour ? attr_at(a) : attr_at(a) ^ 0xFF;
    }
    EXPECT_EQ(m.read(MAP, 0x800), want_tiles);
    if (colour) {
        EXPECT_EQ(m.read8(VBK) & 1, 0);
        // The attributes can only be read with bank 1 selected, and the bank goes back to 0
        // afterwards.
        m.write8(VBK, 1);
        EXPECT_EQ(m.read(MAP, 0x800), want_attrs);
        m.write8(VBK, 0);
    }
}

// Row 29 wraps both ways, in either map, while row 3 wraps its columns only and keeps rows 3 to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenRectangle,
    testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                     testing::Values(Start{"Column30Row29", MAP, 30, 29}, Start{"SecondMapColumn30Row29", 0x9C00, 30, 29},
                                     Start{"Column30Row3", MAP, 30, 3})),
    [](const testing::TestParamInfo<std::tuple<uint32_t, Start>>& info) {
        return std::string(std::get<0>(info.param) == GB_MODEL_CGB ? "Colour" : "Monochrome") +
               std::get<1>(info.param).name;
    });

TEST(ScreenRectangle, ASecondSaveWins) {
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        fill_maps(m, false, 0);
        m.set_hl(0x9C00 + 2 * 32 + 1);  // the second map
    });
    ASSERT_EQ(pair.call(0x00, 0x1BC6).difference, "");
    // Row 10, column 4 of the first map is 0x9944. Its save goes over the record for 0x9C41.
    pair.both([&](GuestMachine& m) { m.set_hl(MAP + 10 * 32 + 4); });
    ASSERT_EQ(pair.call(0x00, 0x1BC6).difference, "");
    pair.both([&](GuestMachine& m) {
        m.fill(MAP, 0x400, 0x00);
        m.fill(0x9C00, 0x400, 0x00);
    });
    ASSERT_EQ(pair.call(0x00, 0x1C20).difference, "");
    GuestMachine& m = pair.translated;
    const std::vector<uint16_t> second = cells(MAP, 4, 10);
    const std::set<uint16_t> inside(second.begin(), second.end());
    // Everything outside the second rectangle stays 0x00, including the place in the other map
    // that was saved first.
    for (uint16_t a = MAP; a < 0xA000; ++a) ASSERT_EQ(m.read8(a), inside.count(a) ? tile_at(a) : 0x00) << std::hex << a;
}

}  // namespace
