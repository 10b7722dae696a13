// The save-record menu's drawing and number routines: tile blocks with and
// without access waits, the hex digit printer, the colour palette set and the
// position wrap of the sound test.
#include <gtest/gtest.h>

#include <vector>

#include "built_content.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls single routines of bank 0x0F directly and checks the registers and memory they leave. A
// lambda passed to call_on_both_paths sets up the machine, and the routine then runs on both
// paths. An empty r.difference has to be asserted first, because the later expectations read only
// the translated side and stand for the other one through that equality. Tests that write to the
// tile map turn the LCD off before anything else, so set-up writes and later reads both reach
// VRAM. Parameter tables hold the edge values, and the expected results are worked out from the
// same table row.
constexpr uint8_t BANK = 0x0F;
constexpr uint16_t BLOCK = 0x474A, WAIT_NUMBERED = 0x4F5B, WAIT_FILLED = 0x4F74, HEX = 0x5894;
constexpr uint16_t PALETTE_SET = 0x4717, POSITION_WRAP = 0x52E4, DIVIDE = 0x58CE, DIGIT = 0x58D6;
constexpr uint16_t LCDC = 0xFF40, CGB_FLAG = 0xC7FE, BG_PALETTES = 0xC778, BG_PALETTES_DIRTY = 0xC803;
constexpr uint16_t WORK_BUFFER = 0xC0A0, MENU_CURSOR = 0xC8B0;

// With the LCD off the picture hardware never holds VRAM, so cells can be written and read back at
// any moment and a wait for access ends at once.
void lcd_off(GuestMachine& m) { m.write8(LCDC, 0x00); }

struct BlockCase {
    const char* name;
    uint16_t hl;
    uint8_t width, rows, first;
};

// PastFF runs the tile number over a byte: 48 tiles from 0xE8 end at 0x117, so the last cell holds
// 0x17. OneCell sits on the last cell of the map at 0x9800, where the returned pointer already
// lies in the next map.
const BlockCase BLOCK_CASES[] = {
    {"WarpLabel", 0x9883, 10, 8, 0x12},
    {"Title", 0x98A3, 16, 2, 0x80},
    {"PastFF", 0x9800, 16, 3, 0xE8},
    {"OneCell", 0x9BFF, 1, 1, 0x00},
};

class TileBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(TileBlock, NumbersRowsOnAndReturnsTheEndOfTheBlock) {
    const BlockCase& bc = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, BLOCK, [&](GuestMachine& m) {
        lcd_off(m);
        m.set_hl(bc.hl);
        // Width travels in B and the row count in C; swapping them would still draw the right
        // number of tiles, but in another shape.
        m.set_bc(uint16_t(bc.width << 8 | bc.rows));
        m.set_a(bc.first);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const GuestRegisters& regs = r.translated_call.regs;
    // HL comes back at the block's left column, one row below it. A map row is 0x20 cells, so
    // WarpLabel goes from 0x9883 to 0x9983 after 8 rows and a caller can draw on from there.
    EXPECT_EQ(regs.hl(), uint16_t(bc.hl + 0x20 * bc.rows));
    // A holds the tile after the last one drawn, cut to a byte: WarpLabel gives 0x12 + 80 = 0x62,
    // PastFF gives 0x18.
    EXPECT_EQ(regs.a, uint8_t(bc.first + bc.width * bc.rows));
    EXPECT_EQ(regs.b, bc.width);
    EXPECT_EQ(regs.c, 0);
    for (int row = 0; row < bc.rows; ++row)
        for (int col = 0; col < bc.width; ++col)
            EXPECT_EQ(m.read8(uint16_t(bc.hl + 0x20 * row + col)), uint8_t(bc.first + row * bc.width + col))
                << "row " << row << " column " << col;
}

INSTANTIATE_TEST_SUITE_P(Blocks, TileBlock, testing::ValuesIn(BLOCK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaitingCase {
    const char* name;
    uint16_t routine;
    uint16_t hl;
    uint8_t width, rows, first;  // 0 = 256
};

// The 256-row cases start at 0x8000 because 256 rows of 0x20 bytes are 0x2000, exactly the length
// of VRAM; from 0x9800 they would run out of it. The 256-wide cases write one unbroken run, 0x9800
// to 0x98FF, across eight map rows.
const WaitingCase WAITING_CASES[] = {
    {"NumberedSmall", WAIT_NUMBERED, 0x9862, 5, 3, 0x40},     {"FilledSmall", WAIT_FILLED, 0x9862, 5, 3, 0x07},
    {"NumberedWidth256", WAIT_NUMBERED, 0x9800, 0, 1, 0x10},  {"FilledWidth256", WAIT_FILLED, 0x9800, 0, 1, 0x33},
    {"NumberedHeight256", WAIT_NUMBERED, 0x8000, 1, 0, 0x00}, {"FilledHeight256", WAIT_FILLED, 0x8000, 2, 0, 0x5A},
};

class WaitingRectangle : public testing::TestWithParam<WaitingCase> {};

TEST_P(WaitingRectangle, TakesZeroAs256AndReturnsTheDocumentedRegisters) {
    const WaitingCase& wc = GetParam();
    // The expected sizes need the same reading of zero as the routine, or the loops below would
    // visit no cell and the zero cases would check no tile.
    const int width = wc.width ? wc.width : 256, rows = wc.rows ? wc.rows : 256;
    const bool numbered = wc.routine == WAIT_NUMBERED;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, wc.routine, [&](GuestMachine& m) {
        lcd_off(m);
        m.set_hl(wc.hl);
        m.set_bc(uint16_t(wc.width << 8 | wc.rows));
        m.set_a(wc.first);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const GuestRegisters& regs = r.translated_call.regs;
    // A numbered rectangle ends on the next tile number, 0x40 + 15 = 0x4F for NumberedSmall, and
    // 256 tiles bring it back to the start. A filled one keeps its value.
    const uint8_t end_value = numbered ? uint8_t(wc.first + width * rows) : wc.first;
    EXPECT_EQ(regs.hl(), uint16_t(wc.hl + 0x20 * rows));
    EXPECT_EQ(regs.b, wc.width);
    // D returns the raw width byte as B does, so a width of 256 reads 0 in both; E matches A in
    // the same way.
    EXPECT_EQ(regs.d, wc.width);
    EXPECT_EQ(regs.c, 0);
    EXPECT_EQ(regs.a, end_value);
    EXPECT_EQ(regs.e, end_value);
    // Wide rows are sampled at every 37th column, 0 to 222, while narrow ones are read in full.
    // The check stops at the first wrong cell, since FilledHeight256 alone has 512 of them.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < width; col += (width > 8 ? 37 : 1)) {
            const uint8_t want = numbered ? uint8_t(wc.first + row * width + col) : wc.first;
            ASSERT_EQ(m.read8(uint16_t(wc.hl + 0x20 * row + col)), want) << "row " << row << " column " << col;
        }
}

INSTANTIATE_TEST_SUITE_P(Rectangles, WaitingRectangle, testing::ValuesIn(WAITING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

struct HexCase {
    uint8_t value, high_tile, low_tile;
};

class HexPrinter : public testing::TestWithParam<HexCase> {};

TEST_P(HexPrinter, WritesEachNibblePlusOne) {
    const HexCase& hc = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, HEX, [&](GuestMachine& m) {
        lcd_off(m);
        // 0xEE lies outside the digit tiles 0x01 to 0x10, so a cell the routine skipped cannot
        // pass for a digit.
        m.fill(0x98CD, 2, 0xEE);
        m.set_hl(0x98CD);
        m.set_a(hc.value);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(0x98CD), hc.high_tile);
    EXPECT_EQ(m.read8(0x98CE), hc.low_tile);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x98CF);
    // C carries the printed value out unchanged, beside HL standing just past the two cells.
    EXPECT_EQ(r.translated_call.regs.c, hc.value);
}

// Digit tiles start at 1, so 0x3C prints as 0x04 and 0x0D, and 0xFF as two tiles 0x10.
INSTANTIATE_TEST_SUITE_P(Values, HexPrinter,
                         testing::Values(HexCase{0x00, 0x01, 0x01}, HexCase{0xFF, 0x10, 0x10},
                                         HexCase{0x3C, 0x04, 0x0D}, HexCase{0xA9, 0x0B, 0x0A}),
                         [](const testing::TestParamInfo<HexCase>& info) {
                             return "value" + std::to_string(info.param.value);
                         });

struct DivideCase {
    uint8_t value, divisor, quotient, remainder;
};

class Divide : public testing::TestWithParam<DivideCase> {};

TEST_P(Divide, GivesTheQuotientInDAndTheRemainderInA) {
    const DivideCase& dc = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DIVIDE, [&](GuestMachine& m) {
        // The divisor goes in E. D starts at 0x77 so that a quotient counted up without clearing D
        // first shows at once, above all in 5 / 10, where D must be 0.
        m.set_de(uint16_t(0x7700 | dc.divisor));
        m.set_a(dc.value);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.d, dc.quotient);
    EXPECT_EQ(r.translated_call.regs.a, dc.remainder);
}

// Besides plain divisions the table has a value below its divisor, 5 by 10, and one equal to it,
// 100 by 100, which must give 1 and 0 and not 0 and 100.
INSTANTIATE_TEST_SUITE_P(Values, Divide,
                         testing::Values(DivideCase{255, 100, 2, 55}, DivideCase{99, 10, 9, 9},
                                         DivideCase{5, 10, 0, 5}, DivideCase{100, 100, 1, 0}),
                         [](const testing::TestParamInfo<DivideCase>& info) {
                             return "value" + std::to_string(info.param.value) + "by" +
                                    std::to_string(info.param.divisor);
                         });

TEST(DigitTile, IsBPlusDWhateverTheCarry) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DIGIT, [&](GuestMachine& m) {
        lcd_off(m);
        m.write8(0x98CD, 0xEE);
        m.set_hl(0x98CD);
        m.set_bc(0x3000);
        m.set_de(0x0700);
        m.set_a(0x42);
        // The last flag is the carry. It is set so that an add which took it in would write 0x38
        // in place of 0x30 + 0x07 = 0x37.
        m.set_flags(false, false, false, true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(0x98CD), 0x37);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x98CE);
    EXPECT_EQ(r.translated_call.regs.a, 0x42);
}

TEST(MenuPalettes, ChangeNothingWithoutColour) {
    // The flag byte is 0 under both models, which shows that the byte in RAM decides and not the
    // hardware the machine stands for.
    for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) {
        GuestOptions options;
        options.model = model;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, PALETTE_SET,
            [&](GuestMachine& m) {
                m.write8(CGB_FLAG, 0);
                m.fill(BG_PALETTES, 64, 0x5A);
                m.write8(BG_PALETTES_DIRTY, 0);
            },
            options);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(BG_PALETTES, 64), std::vector<uint8_t>(64, 0x5A));
        EXPECT_EQ(r.translated.read8(BG_PALETTES_DIRTY), 0);
    }
}

TEST(MenuPalettes, CopyTheWorldMapSetOnColour) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PALETTE_SET, [&](GuestMachine& m) {
        m.write8(CGB_FLAG, 1);
        // The filler makes sure the 64 bytes compared below were copied by this call: eight
        // palettes of four two-byte colours.
        m.fill(BG_PALETTES, 64, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const std::vector<uint8_t> world = built_content("maps/world.pal.bin");
    ASSERT_EQ(world.size(), 64u);
    EXPECT_EQ(m.read(BG_PALETTES, 64), world) << "the world map's set as converted";
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0x7F);
}

struct WrapCase {
    const char* name;
    uint8_t row, count, position, wrapped;
};

// Valid positions run from 0 to count - 1. The count itself wraps to 0, and 0xFF, the result of
// stepping down from 0, wraps to the last position, 0x3F of 0x40 or 0x5F of 0x60.
const WrapCase WRAP_CASES[] = {
    {"SongPastEnd", 0, 0x40, 0x40, 0x00},     {"SongBelowZero", 0, 0x40, 0xFF, 0x3F},
    {"SongInside", 0, 0x40, 0x3F, 0x3F},      {"EffectPastEnd", 1, 0x60, 0x60, 0x00},
    {"EffectBelowZero", 1, 0x60, 0xFF, 0x5F}, {"EffectInside", 1, 0x60, 0x20, 0x20},
};

class PositionWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(PositionWrap, WrapsTheCursorRowsPositionAndKeepsAAndTheFlags) {
    const WrapCase& wc = GetParam();
    // The two rounds use opposite flag patterns, so a flag that the routine forces to either value
    // fails in one of them.
    for (bool flags : {false, true}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, POSITION_WRAP, [&](GuestMachine& m) {
            m.write8(MENU_CURSOR, wc.row);
            m.write8(WORK_BUFFER, 0x11);
            m.write8(WORK_BUFFER + 1, 0x22);
            // This must follow the two filler writes, since it replaces one of them. With row 1
            // the buffer holds 0x11 and the position; the 0x11 then proves that the other row was
            // left alone.
            m.write8(uint16_t(WORK_BUFFER + wc.row), wc.position);
            m.set_a(0xA5);
            // The count is passed in B; the 0x77 in C is only filler.
            m.set_bc(uint16_t(wc.count << 8 | 0x77));
            m.set_hl(0x1234);
            m.set_flags(flags, !flags, flags, !flags);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const GuestRegisters& regs = r.translated_call.regs;
        EXPECT_EQ(m.read8(uint16_t(WORK_BUFFER + wc.row)), wc.wrapped);
        EXPECT_EQ(m.read8(uint16_t(WORK_BUFFER + (1 - wc.row))), wc.row ? 0x11 : 0x22) << "other row kept";
        EXPECT_EQ(regs.a, 0xA5);
        EXPECT_EQ(regs.zf, flags);
        EXPECT_EQ(regs.nf, !flags);
        EXPECT_EQ(regs.hf, flags);
        EXPECT_EQ(regs.cf, !flags);
        EXPECT_EQ(regs.hl(), 0x1234);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PositionWrap, testing::ValuesIn(WRAP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
