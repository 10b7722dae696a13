// The rectangle copy $1C74 and the banked tile-map block draw $1A5D on both
// paths: where the bytes land in the two BG maps (rows wrap within their map
// row, the row after row 31 is row 0 of the same map), nothing else of the
// maps changes, the registers returned, interrupts enabled, the caller's bank
// mapped again; with the LCD on, every byte arrives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guest_machine.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

constexpr uint16_t RECTANGLE = 0x1C74, BLOCK = 0x1A5D;
constexpr uint16_t SOURCE = 0xC300;  // work RAM
constexpr uint8_t UNTOUCHED = 0xEE;  // what the maps hold before the call
constexpr size_t MAPS = 0x800;       // $9800-$9FFF

uint8_t source_byte(size_t i) { return uint8_t(i * 13 + 1); }

// The map address of cell (row, column) of the rectangle from `start`.
uint16_t cell(uint16_t start, unsigned row, unsigned column) {
    const unsigned map = start & 0xFC00, row0 = start >> 5 & 31, column0 = start & 31;
    return uint16_t(map + ((row0 + row) & 31) * 32 + ((column0 + column) & 31));
}

// Both BG maps after a rectangle of `columns` x `rows` bytes (0 meaning 256)
// is written in order from `start`.
std::vector<uint8_t> expected_maps(uint16_t start, unsigned columns, unsigned rows, const uint8_t* bytes) {
    std::vector<uint8_t> maps(MAPS, UNTOUCHED);
    columns = columns ? columns : 256, rows = rows ? rows : 256;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c) maps[cell(start, r, c) - 0x9800] = *bytes++;
    }
    return maps;
}

std::vector<uint8_t> maps_of(const GuestMachine& m) {
    return std::vector<uint8_t>(m.ctx().vram + 0x1800, m.ctx().vram + 0x1800 + MAPS);
}

void prepare_maps(GuestMachine& m, bool lcd_on) {
    if (!lcd_on) m.write8(0xFF40, 0x00);
    std::memset(m.ctx().vram + 0x1800, UNTOUCHED, MAPS);
    m.ctx().ime = 0;
}

struct Shape {
    const char* name;
    uint16_t start;  // DE
    uint8_t columns, rows;
    bool lcd_on = false;
};

const Shape SHAPES[] = {
    {"AtColumn28EightWideWrapsToColumn0", 0x981C, 8, 3},
    {"FiveRowsFromRow29WrapToRow0OfTheFirstMap", 0x9BA0, 6, 5},
    {"SecondMapStaysInTheSecondMap", 0x9DA0, 20, 5},
    {"FourFromColumn30OneRow", 0x981E, 4, 1},
    {"LastRowOfTheFirstMapThenItsRow0", 0x9BE0, 3, 2},
    {"LastRowOfTheSecondMapThenItsRow0", 0x9FE0, 3, 2},
    {"OneByte", 0x9A4B, 1, 1},
    {"FullScreen", 0x9800, 20, 18},
    {"FullScreenWithTheLcdOn", 0x9C00, 20, 18, true},
    {"WidthZeroCountsAs256", 0x9C41, 0, 1},
};

std::vector<uint8_t> source_bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = source_byte(i);
    return bytes;
}

size_t count_of(const Shape& k) { return size_t(k.columns ? k.columns : 256) * (k.rows ? k.rows : 256); }

class TileRectangle : public testing::TestWithParam<Shape> {};

TEST_P(TileRectangle, WritesTheCellsWithinTheMapAndReturnsAsDocumented) {
    const Shape& k = GetParam();
    const std::vector<uint8_t> bytes = source_bytes(count_of(k));
    GuestCallOnBothPaths r = call_on_both_paths(0x00, RECTANGLE, [&](GuestMachine& m) {
        prepare_maps(m, k.lcd_on);
        m.write(SOURCE, bytes);
        m.set_hl(SOURCE), m.set_de(k.start), m.set_bc(uint16_t(k.columns << 8 | k.rows));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(maps_of(r.translated), expected_maps(k.start, k.columns, k.rows, bytes.data()));
    EXPECT_EQ(regs.hl(), SOURCE + bytes.size());
    EXPECT_EQ(regs.de(), cell(k.start, k.rows, 0));
    EXPECT_EQ(regs.b, k.columns);
    EXPECT_EQ(regs.c, 0);
    EXPECT_EQ(regs.a, regs.d);
    EXPECT_TRUE(regs.zf);
    EXPECT_EQ(r.translated.ctx().ime, 1) << "interrupts enabled on return";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TileRectangle, testing::ValuesIn(SHAPES),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// The same shapes as tile-map blocks (width, height, bytes) in work RAM, with
// another bank named and the caller's bank mapped again.
class TileMapBlock : public testing::TestWithParam<Shape> {};

TEST_P(TileMapBlock, DrawsTheBlockAndMapsTheCallersBankAgain) {
    const Shape& k = GetParam();
    const std::vector<uint8_t> bytes = source_bytes(count_of(k));
    GuestCallOnBothPaths r = call_on_both_paths(0x00, BLOCK, [&](GuestMachine& m) {
        prepare_maps(m, k.lcd_on);
        m.write(SOURCE, std::vector<uint8_t>{k.columns, k.rows});
        m.write(SOURCE + 2, bytes);
        m.map_bank(0x07);
        m.set_hl(SOURCE), m.set_de(k.start), m.set_bc(0x3100);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(maps_of(r.translated), expected_maps(k.start, k.columns, k.rows, bytes.data()));
    EXPECT_EQ(regs.hl(), SOURCE + 2 + bytes.size());
    EXPECT_EQ(regs.de(), cell(k.start, k.rows, 0));
    EXPECT_EQ(regs.b, k.columns);
    EXPECT_EQ(regs.c, 0);
    EXPECT_EQ(regs.a, 0x07);
    EXPECT_EQ(r.translated.read8(0x4000), 0x07) << "the caller's bank";
    EXPECT_EQ(r.translated.ctx().ime, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TileMapBlock, testing::ValuesIn(SHAPES),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

// A block read from the bank B names: at $4000 of each bank lies its own
// number, so the block there is as wide as the bank's number.
TEST(TileMapBlock, ReadsTheBlockFromTheBankNamed) {
    constexpr uint8_t bank = 0x02, caller = 0x0B;
    const uint8_t* block = rom_data + bank * 0x4000;
    ASSERT_EQ(block[0], bank);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, BLOCK, [&](GuestMachine& m) {
        prepare_maps(m, false);
        m.map_bank(caller);
        m.set_hl(0x4000), m.set_de(0x9862), m.set_bc(uint16_t(bank << 8));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const unsigned rows = block[1] ? block[1] : 256;
    EXPECT_EQ(maps_of(r.translated), expected_maps(0x9862, bank, block[1], block + 2));
    EXPECT_EQ(r.translated_call.regs.hl(), 0x4000 + 2 + bank * rows);
    EXPECT_EQ(r.translated.read8(0x4000), caller);
}

}  // namespace
