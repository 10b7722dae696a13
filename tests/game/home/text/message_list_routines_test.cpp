// The message-list screen's helpers called alone: the index from the digit
// pair and the run of tile numbers into map cells.
#include <gtest/gtest.h>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Calls two helper routines and twelve message stubs at fixed addresses, each on an interpreted
// and on a translated machine. A setup lambda puts the inputs in registers and RAM before the
// call. Each checked call must first show no difference between the two paths and must have
// returned; the expected values are then read from the translated machine alone.
constexpr uint16_t DIGIT_HI = 0xDF06, DIGIT_LO = 0xDF07, MSG_INDEX = 0xDF01;

// Each digit is a tile number counted from $70, and the two make one byte: $7A and $75 give $A and
// $5, so the index is $A5.
TEST(MessageListIndex, IsTheDigitPairInHexadecimal) {
    struct Case {
        uint8_t hi, lo, index;
    };
    for (const Case c : {Case{0x70, 0x70, 0x00}, Case{0x7F, 0x7F, 0xFF}, Case{0x71, 0x70, 0x10}, Case{0x7A, 0x75, 0xA5},
                         Case{0x70, 0x7F, 0x0F}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x08, 0x4909, [&](GuestMachine& m) {
            // The index starts at $5A, which no case expects, so a routine that never stores its
            // result fails.
            m.write8(DIGIT_HI, c.hi), m.write8(DIGIT_LO, c.lo), m.write8(MSG_INDEX, 0x5A);
            m.set_flags(false, false, false, true);  // the carry on entry is not taken
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        EXPECT_EQ(r.translated.read8(MSG_INDEX), c.index) << int(c.hi) << " " << int(c.lo);
    }
}

TEST(MessageListTileRun, WritesRowsOfTileNumbersAndReturnsTheNext) {
    struct Case {
        uint16_t map;
        uint8_t columns, rows, first;
    };
    // The return value is the first tile plus the cell count, cut to a byte: 18 by 4 from $80
    // gives $C8, and the single cell from $FF wraps to $00.
    for (const Case c : {Case{0x9C00, 18, 4, 0x80}, Case{0x9823, 16, 2, 0x10}, Case{0x9881, 1, 1, 0xFF}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x08, 0x463C, [&](GuestMachine& m) {
            // Both tile maps are filled with $1F, so a write outside the rectangle shows.
            m.fill(0x9800, 0x800, 0x1F);
            // B carries the columns and C the rows.
            m.set_hl(c.map), m.set_bc(uint16_t(c.columns << 8 | c.rows)), m.set_a(c.first);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.first + c.columns * c.rows));
        GuestMachine& m = r.translated;
        for (int row = 0; row < c.rows + 1; ++row) {
            // The scan takes in one column on each side and one row below the run.
            for (int column = -1; column <= c.columns; ++column) {
                const bool inside = row < c.rows && column >= 0 && column < c.columns;
                const uint8_t want = inside ? uint8_t(c.first + c.columns * row + column) : 0x1F;
                EXPECT_EQ(m.ctx().vram[c.map + 32 * row + column - 0x8000], want) << row << ", " << column;
            }
        }
    }
}

// Each source stub opens message 0/0 of its table through the table's show
// entry, all in translated code.
TEST(MessageListSources, EachStubOpensItsTablesMessage) {
    constexpr uint16_t GROUP = 0xC805, INDEX = 0xC806, TEXT_BANK = 0xC807, TEXT_STATE = 0xC808, CANVAS = 0xC80A;
    const uint8_t banks[12] = {0x0E, 0x0E, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B};
    for (int selector = 0; selector < 12; ++selector) {
        SCOPED_TRACE(selector);
        // The stubs lie 7 bytes apart: selector 1 is at $485E.
        GuestCallOnBothPaths r = call_on_both_paths(0x08, uint16_t(0x4857 + 7 * selector), [](GuestMachine& m) {
            m.write8(0xFF40, 0x00);
            m.write8(GROUP, 0), m.write8(INDEX, 0), m.write8(TEXT_STATE, 0);
            // The canvas is at $8800, low byte first, with 4 lines of 18 tiles.
            m.write8(CANVAS, 0x00), m.write8(CANVAS + 1, 0x88), m.write8(CANVAS + 2, 4), m.write8(CANVAS + 3, 18);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        EXPECT_EQ(r.translated.read8(TEXT_STATE), 1);
        EXPECT_EQ(r.translated.read8(TEXT_BANK), banks[selector]);
        EXPECT_EQ(r.translated.read8(0x4000), 0x08) << "the caller's bank mapped again";
    }
    // The second table of bank $0E: its own group table.
    GuestCallOnBothPaths first = call_on_both_paths(0x08, 0x4857, [](GuestMachine&) {});
    GuestCallOnBothPaths second = call_on_both_paths(0x08, 0x485E, [](GuestMachine&) {});
    // Selectors 0 and 1 both report bank $0E, so the text pointers have to tell their tables
    // apart.
    EXPECT_NE(first.translated.read(0xC810, 2), second.translated.read(0xC810, 2));
}

}  // namespace
