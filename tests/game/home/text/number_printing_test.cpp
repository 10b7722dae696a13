// Number printing on both paths: the tiles of each entry for values that fit,
// values wider than the cells and quotients that wrap at 256; the registers
// and the scratch bytes each entry leaves; rows that wrap at column 31, the
// last row of a page among them (the cell's high byte never changes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Calls the printing entries and their inner quotients through call_on_both_paths, which reports
// any difference between the two runs. Each test first requires that report to be empty, then
// checks the translated run against values worked out here. Memory is filled with a marker
// beforehand, so a byte that an entry must leave alone shows up if it changes.
constexpr uint16_t MATH_SCRATCH = 0xFFCD, DIGIT_COUNT = 0xFFD3, WORK_BUFFER = 0xC0A0, LCDC = 0xFF40;
constexpr uint16_t ROW = 0x9A20;  // row 17 of the first map
constexpr uint8_t UNTOUCHED = 0xA5;

enum class Width { Bits24, Bits16 };

// One call and what it must leave. The defaults suit a value that fits its cells; the later fields
// are for wrapped quotients and other rows.
struct Printing {
    const char* name;
    uint16_t entry;
    uint32_t value;
    // A digit's tile is 0x70 plus the digit, and 0x7E fills a suppressed leading cell. The first
    // quotient is not limited to 9: 1234 in three cells starts with 12, tile 0x7C, and 300 in two
    // cells with 30, tile 0x8E.
    std::vector<uint8_t> tiles;
    uint8_t column = 2;
    int returned_bc = -1;            // BC on return where the value does not fit its cells
    bool scratch_unchanged = false;  // math_scratch as on entry (a quotient of 256 suppressed)
    uint16_t row = ROW;
};

// The two 24-bit entries take their value from MATH_SCRATCH, low byte first; the others take it in
// BC. A new 24-bit entry must be added here, or the test would pass its value in the wrong place.
Width width_of(uint16_t entry) { return entry == 0x1DE3 || entry == 0x1E0C ? Width::Bits24 : Width::Bits16; }

class NumberPrinting : public testing::TestWithParam<Printing> {};

TEST_P(NumberPrinting, WritesItsCellsAndLeavesItsRegisters) {
    const Printing& k = GetParam();
    const bool wide = width_of(k.entry) == Width::Bits24;
    const uint16_t start = uint16_t(k.row + k.column);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.entry, [&](GuestMachine& m) {
        // With the LCD off, the hardware lets the tile map be written at any time.
        m.write8(LCDC, 0x00);
        // Fills the whole row, so a write outside the expected cells is caught as well.
        m.fill(k.row, 32, UNTOUCHED);
        m.fill(WORK_BUFFER, 3, UNTOUCHED), m.write8(DIGIT_COUNT, UNTOUCHED);
        if (wide) {
            m.write8(MATH_SCRATCH, uint8_t(k.value)), m.write8(MATH_SCRATCH + 1, uint8_t(k.value >> 8));
            m.write8(MATH_SCRATCH + 2, uint8_t(k.value >> 16));
        } else {
            // The 16-bit entries must not use the scratch bytes; the marker lets the checks below
            // prove it.
            m.fill(MATH_SCRATCH, 3, UNTOUCHED);
            m.set_bc(uint16_t(k.value));
        }
        // Guards the byte just past the 24-bit value.
        m.write8(MATH_SCRATCH + 3, UNTOUCHED);
        m.set_hl(start);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    std::vector<uint8_t> row(32, UNTOUCHED);
    // Columns wrap within the row: three tiles from column 30 land in columns 30, 31 and 0.
    for (size_t i = 0; i < k.tiles.size(); ++i) row[(k.column + i) % 32] = k.tiles[i];
    EXPECT_EQ(m.read(k.row, 32), row);
    // HL must come back on the units cell, not one past it. From column 30 with three tiles that
    // is (30 + 2) % 32 = 0, the start of the same row.
    const uint16_t units = uint16_t(k.row + (k.column + k.tiles.size() - 1) % 32);
    EXPECT_EQ(c.regs.hl(), units);
    EXPECT_EQ(c.regs.a, k.tiles.back());
    EXPECT_EQ(c.regs.de(), 0x000A);
    if (k.returned_bc >= 0) {
        EXPECT_EQ(c.regs.bc(), k.returned_bc);
    } else {
        // The units digit is what remains in BC when no quotient wrapped.
        EXPECT_EQ(c.regs.b, 0);
        EXPECT_EQ(c.regs.c, k.value % 10);
    }
    EXPECT_EQ(m.read8(MATH_SCRATCH + 3), UNTOUCHED);
    if (wide) {
        // The scratch bytes keep what is left after the 10000s: 16777215 leaves 7215. When a
        // quotient of 256 counts as 0 and is suppressed, the full value stays.
        const uint32_t left = k.scratch_unchanged ? k.value : k.value % 10000;
        EXPECT_EQ(m.read(MATH_SCRATCH, 3),
                  (std::vector<uint8_t>{uint8_t(left), uint8_t(left >> 8), uint8_t(left >> 16)}));
        EXPECT_EQ(m.read8(DIGIT_COUNT), 0x00);
        // The 24-bit entries leave a copy of the value as it was passed in.
        EXPECT_EQ(m.read(WORK_BUFFER, 3),
                  (std::vector<uint8_t>{uint8_t(k.value), uint8_t(k.value >> 8), uint8_t(k.value >> 16)}));
    } else {
        EXPECT_EQ(m.read(MATH_SCRATCH, 3), std::vector<uint8_t>(3, UNTOUCHED));
        EXPECT_EQ(m.read8(DIGIT_COUNT), UNTOUCHED);
        EXPECT_EQ(m.read(WORK_BUFFER, 3), std::vector<uint8_t>(3, UNTOUCHED));
    }
    // Interrupts must be enabled on return.
    EXPECT_TRUE(m.ctx().ime);
}

using T = std::vector<uint8_t>;

// Two cases wrap a count at 256. 25600 in three cells gives 256 hundreds, counted as 0, so BC
// keeps 25600 and the last tile comes from its low byte, 0. 2560000 in five cells gives 256
// ten-thousands, also 0; its low 16 bits, 0x1000 = 4096, supply the other four digits. The -1 and
// false in the later rows repeat the defaults, just to reach the row field.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberPrinting,
    testing::Values(Printing{"FiveCellsZero", 0x1E0C, 0, T{0x7E, 0x7E, 0x7E, 0x7E, 0x70}},
                    Printing{"SevenCellsZero", 0x1DE3, 0, T{0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x70}},
                    Printing{"ThreeCellsFive", 0x1EC4, 5, T{0x7E, 0x7E, 0x75}},
                    Printing{"TwoCellsFive", 0x1ED5, 5, T{0x7E, 0x75}},
                    Printing{"ThreeCellsHundred", 0x1EC4, 100, T{0x71, 0x70, 0x70}},
                    Printing{"SevenCellsMillion", 0x1DE3, 1000000, T{0x71, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70}},
                    Printing{"FiveCells54321", 0x1E0C, 54321, T{0x75, 0x74, 0x73, 0x72, 0x71}},
                    Printing{"FiveCells99999", 0x1E0C, 99999, T{0x79, 0x79, 0x79, 0x79, 0x79}},
                    Printing{"SevenCells9999999", 0x1DE3, 9999999, T{0x79, 0x79, 0x79, 0x79, 0x79, 0x79, 0x79}},
                    Printing{"SevenCells300", 0x1DE3, 300, T{0x7E, 0x7E, 0x7E, 0x7E, 0x73, 0x70, 0x70}},
                    Printing{"SevenCells123456", 0x1DE3, 123456, T{0x7E, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76}},
                    Printing{"FourCellsShowsZeros", 0x1EE8, 7, T{0x70, 0x70, 0x70, 0x77}},
                    Printing{"FourCells1234", 0x1EE8, 1234, T{0x71, 0x72, 0x73, 0x74}},
                    Printing{"ThreeCells1234", 0x1EC4, 1234, T{0x7C, 0x73, 0x74}},
                    Printing{"TwoCells300", 0x1ED5, 300, T{0x8E, 0x70}},
                    Printing{"FiveCells123456", 0x1E0C, 123456, T{0x7C, 0x73, 0x74, 0x75, 0x76}},
                    Printing{"SevenCells16777215", 0x1DE3, 16777215, T{0x80, 0x77, 0x77, 0x77, 0x72, 0x71, 0x75}},
                    Printing{"ThreeCells25600", 0x1EC4, 25600, T{0x7E, 0x7E, 0x70}, 2, 25600},
                    Printing{"FiveCells2560000", 0x1E0C, 2560000, T{0x7E, 0x74, 0x70, 0x79, 0x76}, 2, 0x0006, true},
                    Printing{"ThreeCellsFromColumn30", 0x1EC4, 123, T{0x71, 0x72, 0x73}, 30},
                    Printing{"FiveCellsAcrossColumn16", 0x1E0C, 54321, T{0x75, 0x74, 0x73, 0x72, 0x71}, 14},
                    Printing{"ThreeCellsFromColumn30OfRowFour", 0x1EC4, 123, T{0x71, 0x72, 0x73}, 30, -1, false,
                             0x9880},
                    Printing{"SevenCellsFromColumn30", 0x1DE3, 4567, T{0x7E, 0x7E, 0x7E, 0x74, 0x75, 0x76, 0x77}, 30},
                    Printing{"ThreeCellsFromColumn30OfAPagesLastRow", 0x1EC4, 123, T{0x71, 0x72, 0x73}, 30, -1, false,
                             0x98E0},
                    Printing{"FourCellsFromColumn31OfAPagesLastRow", 0x1EE8, 5678, T{0x75, 0x76, 0x77, 0x78}, 31, -1,
                             false, 0x99E0}),
    [](const testing::TestParamInfo<Printing>& info) { return std::string(info.param.name); });

struct Quotient {
    const char* name;
    uint16_t entry;
    uint32_t value, divisor;
    bool carry = false;  // set on entry: the first subtraction takes no borrow in
};

class NumberQuotient : public testing::TestWithParam<Quotient> {};

// The inner quotients: 8-bit count, remainder left (or the value kept by the
// trial), HL kept.
TEST_P(NumberQuotient, CountsSubtractionsInEightBits) {
    const Quotient& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.entry, [&](GuestMachine& m) {
        m.set_hl(0x1234);
        m.set_flags(false, false, false, k.carry);
        // This entry works on BC and DE. The others take the value from MATH_SCRATCH and a 24-bit
        // divisor split between DIGIT_COUNT and DE: 1000000 = 0x0F4240 goes in as 0x0F and 0x4240.
        if (k.entry == 0x1F11) {
            m.set_bc(uint16_t(k.value)), m.set_de(uint16_t(k.divisor));
        } else {
            m.write8(MATH_SCRATCH, uint8_t(k.value)), m.write8(MATH_SCRATCH + 1, uint8_t(k.value >> 8));
            m.write8(MATH_SCRATCH + 2, uint8_t(k.value >> 16));
            m.write8(DIGIT_COUNT, uint8_t(k.divisor >> 16)), m.set_de(uint16_t(k.divisor));
            // A marker that the 24-bit entries must preserve.
            m.set_bc(0x5678);
        }
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    GuestMachine& m = r.translated;
    // The count wraps at 256: 25600 / 100 gives 0 in A, though the remainder is still 0.
    EXPECT_EQ(c.regs.a, uint8_t(k.value / k.divisor));
    EXPECT_EQ(c.regs.hl(), 0x1234);
    EXPECT_EQ(c.regs.de(), uint16_t(k.divisor));
    // 0x1E65 hands back the count but not the remainder: 987654 by 100000 gives 9 and leaves
    // 987654 in place.
    const uint32_t left = k.entry == 0x1E65 ? k.value : k.value % k.divisor;
    if (k.entry == 0x1F11) {
        EXPECT_EQ(c.regs.bc(), left);
    } else {
        EXPECT_EQ(c.regs.bc(), 0x5678);
        EXPECT_EQ(m.read(MATH_SCRATCH, 3),
                  (std::vector<uint8_t>{uint8_t(left), uint8_t(left >> 8), uint8_t(left >> 16)}));
    }
}

// The carry cases repeat the numbers of the cases without it, so a carry on entry must not alter
// the result.
INSTANTIATE_TEST_SUITE_P(Quotients, NumberQuotient,
                         testing::Values(Quotient{"Sixteen", 0x1F11, 54321, 1000},
                                         Quotient{"SixteenWraps", 0x1F11, 25600, 100},
                                         Quotient{"SixteenWithTheCarrySet", 0x1F11, 54321, 1000, true},
                                         Quotient{"TwentyFour", 0x1E89, 16777215, 1000000},
                                         Quotient{"TwentyFourWithTheCarrySet", 0x1E89, 16777215, 1000000, true},
                                         Quotient{"TwentyFourWraps", 0x1E89, 2560000, 10000},
                                         Quotient{"TrialKeepsTheValue", 0x1E65, 987654, 100000}),
                         [](const testing::TestParamInfo<Quotient>& info) { return std::string(info.param.name); });

}  // namespace
