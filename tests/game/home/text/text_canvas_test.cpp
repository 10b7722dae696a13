// The canvas, glyph and window-map routines on both paths with the LCD on:
// the map addresses from window and screen positions, the canvas set-up and
// clear, glyphs running into the next line, the mark overlay, the 20 x 13
// area save and restore with their wraps, the prompt cursor, the banked
// byte read, the lookup and the text pointer.
#include <gtest/gtest.h>

#include <string>

#include "text_fixture.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Checks the canvas routines by calling them at their addresses on both paths and comparing
// registers, VRAM and variables with values computed here. The tests go from map address
// arithmetic through canvas set-up, glyphs and marks to saving and restoring an area, then to the
// prompt cursor and the message reads. Two rules return throughout: a position that leaves a 32 by
// 32 map comes back in on the other side of the same map, and a routine changes no more than its
// own cells. Many tests therefore put known bytes around the target and seed registers or flags
// that must not matter.
struct AddressCase {
    const char* name;
    uint16_t routine;
    uint16_t hl;
    uint8_t b;
    uint16_t origin;
    uint8_t scroll_x, scroll_y, wx, wy;
    uint16_t expected;
    bool keeps_af;
};

class MapAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(MapAddresses, GiveTheCell) {
    const AddressCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, c.routine, [&](GuestMachine& m) {
        write16(m, WINDOW_ORIGIN, c.origin);
        m.write8(SCROLL_X, c.scroll_x), m.write8(SCROLL_Y, c.scroll_y);
        m.write8(WINDOW_POS, c.wx), m.write8(WINDOW_POS + 1, c.wy);
        // 0x77 in C and 0x1234 in DE are values no case expects as a result, so an address that
        // took them in would come out wrong.
        m.set_hl(c.hl), m.set_bc(uint16_t(c.b << 8 | 0x77)), m.set_de(0x1234), m.set_a(0xA5);
        m.set_flags(true, false, true, true);  // no routine adds the carry it is entered with
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    EXPECT_EQ(call.regs.hl(), c.expected);
    EXPECT_EQ(call.regs.de(), 0x1234);
    // The routines that step along a row have to leave A and the flags as they were; for the
    // others the flags are not looked at.
    if (c.keeps_af) {
        EXPECT_EQ(call.regs.a, 0xA5);
        EXPECT_TRUE(call.regs.zf && call.regs.hf && !call.regs.nf && call.regs.cf) << "flags kept";
    }
    // B is the count of cells to step and is used up.
    if (c.routine == 0x0966) {
        EXPECT_EQ(call.regs.b, 0);
    }
    if (c.routine == 0x098F || c.routine == 0x09B2) {
        const int y = c.routine == 0x098F ? c.scroll_y : c.wy, x = c.routine == 0x098F ? c.scroll_x : c.wx;
        // y & 0xF8 is eight times the tile row, so four times that is 32 bytes a row. Scroll y 20
        // and x 12 give 4 * 16 + 1 = 0x41, and the cell is 0x9841.
        EXPECT_EQ(call.regs.bc(), 4 * (y & 0xF8) + (x & 0xF8) / 8) << "the added offset";
    }
}

// Sums are cut to the map's 10 bits and put back on its base: 0x9FE1 + 0x40 = 0xA021 becomes
// 0x9C21, and 0x9BFF + 1 becomes 0x9800, not the second map. Stepping along a row keeps bits 5 and
// up, so 0x99DF goes to 0x99C0. A count of 0 gives the start back, as 256 steps in a row of 32 do.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapAddresses,
    testing::Values(AddressCase{"WindowRowThree", 0x097B, 0x0060, 0, 0x9DC1, 0, 0, 0, 0, 0x9E21, false},
                    AddressCase{"WindowWrapsInItsMap", 0x097B, 0x0040, 0, 0x9FE1, 0, 0, 0, 0, 0x9C21, false},
                    AddressCase{"WindowCarryKeptInTheMap", 0x097B, 0x0001, 0, 0x9BFF, 0, 0, 0, 0, 0x9800, false},
                    AddressCase{"WindowOffsetPastTheMap", 0x097B, 0x4860, 0, 0x9800, 0, 0, 0, 0, 0x9860, false},
                    AddressCase{"NextCellWrapsTheColumn", 0x096D, 0x99DF, 0, 0, 0, 0, 0, 0, 0x99C0, true},
                    AddressCase{"NextCell", 0x096D, 0x9800, 0, 0, 0, 0, 0, 0, 0x9801, true},
                    AddressCase{"NextCellLastRow", 0x096D, 0x9BFF, 0, 0, 0, 0, 0, 0, 0x9BE0, true},
                    AddressCase{"ThreeCellsAlong", 0x0966, 0x99DE, 3, 0, 0, 0, 0, 0, 0x99C1, true},
                    AddressCase{"ZeroCellsIsAFullTurn", 0x0966, 0x99DE, 0, 0, 0, 0, 0, 0, 0x99DE, true},
                    AddressCase{"ScreenThroughTheScroll", 0x098F, 0x0000, 0, 0, 12, 20, 0, 0, 0x9841, false},
                    AddressCase{"ScreenWrapsTheMap", 0x098F, 0x0021, 0, 0, 255, 255, 0, 0, 0x9820, false},
                    AddressCase{"ScreenRowNine", 0x098F, 0x0120, 0, 0, 0, 0, 0, 0, 0x9920, false},
                    AddressCase{"ScreenScrollInsideATile", 0x098F, 0x0000, 0, 0, 0x0A, 0x09, 0, 0, 0x9821, false},
                    AddressCase{"ScreenOffsetPastTheMap", 0x098F, 0x6021, 0, 0, 0, 0, 0, 0, 0x9821, false},
                    AddressCase{"WindowMapThroughTheWindowPosition", 0x09B2, 0x0000, 0, 0, 0, 0, 0xA7, 0x60, 0x9D94,
                                false},
                    AddressCase{"WindowMapWraps", 0x09B2, 0x0160, 0, 0, 0, 0, 0x07, 0xF8, 0x9D40, false},
                    AddressCase{"WindowMapPositionInsideATile", 0x09B2, 0x0000, 0, 0, 0, 0, 0x0F, 0x0B, 0x9C21, false},
                    AddressCase{"WindowMapColumnEight", 0x09B2, 0x0000, 0, 0, 0, 0, 0x47, 0x00, 0x9C08, false},
                    AddressCase{"WindowMapOffsetPastTheMap", 0x09B2, 0x6021, 0, 0, 0, 0, 0, 0, 0x9C21, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCanvas, SettingTheCanvasClearsItsTilesAndLeavesTheCursor) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0931, [](GuestMachine& m) {
        // Covers 0x9270 to 0x956F, more than the canvas on both sides, so that the bytes next to
        // it can be checked.
        for (int i = 0; i < 0x300; ++i) m.ctx().vram[0x9270 - 0x8000 + i] = 0x5A;
        write16(m, CURSOR, 0x1234);
        // HL is the first tile's address, D the width of 18 and E the 2 lines. They are stored low
        // byte first, so the lines come before the width.
        m.set_hl(0x9280), m.set_de(0x1202);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(read16(m, CANVAS_ADDR), 0x9280);
    EXPECT_EQ(m.read8(CANVAS_SIZE), 2);
    EXPECT_EQ(m.read8(CANVAS_SIZE + 1), 18);
    for (int t = 0; t < 36; ++t) EXPECT_EQ(vram_bytes(m, uint16_t(0x9280 + 16 * t), 16), blank_tile()) << t;
    EXPECT_EQ(vram(m, 0x927F), 0x5A);
    // 36 tiles of 16 bytes take 0x240, so 0x94C0 is the first byte past the canvas.
    EXPECT_EQ(vram(m, 0x94C0), 0x5A) << "$9280-$94BF only";
    EXPECT_EQ(read16(m, CURSOR), 0x1234);
}

// Catches a loop that counts down before it tests: entered with 0 it would run 256 times and clear
// tiles nobody asked for.
TEST(TextCanvas, NoCanvasClearsNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0856, [](GuestMachine& m) {
        m.ctx().vram[0x9280 - 0x8000] = 0x5A;
        write16(m, CANVAS_ADDR, 0x9280);
        m.write8(CANVAS_SIZE, 0), m.write8(CANVAS_SIZE + 1, 0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(vram(r.translated, 0x9280), 0x5A);
}

TEST(TextCanvas, TheNineteenthGlyphOfALineOfEighteenFillsTheNextLinesFirstTile) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        write16(m, CURSOR, CANVAS);
        m.write8(TEXT_FLAGS, 0);
        m.map_bank(CALLER_BANK);
    });
    // The cursor is set once, before the loop, and moves on from call to call; only A and BC are
    // loaded again.
    for (int i = 0; i < 19; ++i) {
        pair.both([&](GuestMachine& m) { m.set_a(uint8_t(i)), m.set_bc(0xC3C3); });
        const GuestCallPair r = pair.call(0x00, 0x07BE);
        ASSERT_EQ(r.difference, "") << i;
        EXPECT_EQ(r.translated.regs.b, 0xC3) << "B kept";
        EXPECT_EQ(r.translated.regs.a, CALLER_BANK) << "the bank mapped again";
    }
    GuestMachine& m = pair.translated;
    // The cursor moves 16 bytes a glyph and knows no line end, so tile 18 is reached simply by
    // going on.
    EXPECT_EQ(read16(m, CURSOR), CANVAS + 19 * 16);
    EXPECT_EQ(vram_bytes(m, CANVAS + 18 * 16, 16), glyph(m, 18)) << "first tile of line 1";
    // The byte at 0x4000 of a bank is the bank's own number here, so reading it tells which bank
    // is mapped.
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
}

TEST(TextCanvas, TheSecondSetServesWhileItsFlagIsSet) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x07BE, [](GuestMachine& m) {
        write16(m, CURSOR, CANVAS);
        m.write8(TEXT_FLAGS, 0x20);
        m.set_a(ch('Q'));
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(vram_bytes(r.translated, CANVAS, 16), glyph(r.translated, ch('Q'), true));
    // Without a difference between the two sets, the check above would pass whichever one was
    // used.
    EXPECT_NE(glyph(r.translated, ch('Q'), true), glyph(r.translated, ch('Q')));
}

struct MarkCase {
    const char* name;
    uint8_t mark;
    uint8_t under;  // every byte of the tile before the cursor
};

class Marks : public testing::TestWithParam<MarkCase> {};

TEST_P(Marks, AreOredOntoTheTileBeforeTheCursorWithBitOneOfByteThreeCleared) {
    const MarkCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x07EF, [&](GuestMachine& m) {
        // Two tiles of the case's byte and a third of 0x11, with the cursor at the third: the mark
        // belongs in the second, and the other two show stray writes.
        for (int i = 0; i < 48; ++i) m.ctx().vram[CANVAS - 0x8000 + i] = i < 32 ? c.under : 0x11;
        write16(m, CURSOR, CANVAS + 32);
        m.write8(TEXT_FLAGS, 0);
        m.set_a(c.mark);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    Bytes expected = glyph(m, c.mark);
    for (uint8_t& b : expected) b |= c.under;
    // Cleared after the OR, so the bit goes whether it came from the mark or from the tile below.
    // On 0xFF the tile becomes 0xFF throughout but for byte 3, which is 0xFD.
    expected[3] &= 0xFD;
    EXPECT_EQ(vram_bytes(m, CANVAS + 16, 16), expected);
    EXPECT_EQ(vram_bytes(m, CANVAS, 16), Bytes(16, c.under)) << "only that tile";
    EXPECT_EQ(vram_bytes(m, CANVAS + 32, 16), Bytes(16, 0x11));
    EXPECT_EQ(read16(m, CURSOR), CANVAS + 32) << "the cursor stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, Marks,
                         testing::Values(MarkCase{"DotsOnBlank", 0x92, 0x00}, MarkCase{"DotsOnInk", 0x92, 0xFF},
                                         MarkCase{"RingOnBlank", 0x93, 0x00},
                                         MarkCase{"RingOnInk", 0x93, 0xFF}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keeps the blank ring case meaningful: the bit is set in the glyph itself, so its absence from
// the tile proves that the routine cleared it.
TEST(TextCanvas, TheRingMarkSetsBitOneOfByteThree) {
    GuestMachine m(GuestPath::Translated);
    EXPECT_EQ(glyph(m, 0x93)[3] & 0x02, 0x02);
}

// One start address, the control code that picks the map for the later rows, and the hand-written
// address where the second row must begin.
struct AreaCase {
    const char* name;
    uint16_t first;
    uint8_t ctrl_code;
    uint16_t second_row;
};

class AreaRestore : public testing::TestWithParam<AreaCase> {};

// The cell of row r, column c of an area from `first`, wrapping as the routines do.
uint16_t area_cell(uint16_t first, int r, int c, uint16_t map) {
    // The row address and the column wrap apart: 0x3E0 keeps the row bits, 0x1F the column bits.
    // From 0x9BF4, row 1, column 12 gives row bits 0 and column 0, so 0x9800.
    const uint16_t row = uint16_t(map | ((first + 0x20 * r) & 0x3E0));
    return uint16_t(row | ((first + c) & 0x1F));
}

TEST_P(AreaRestore, WritesThirteenRowsOfTwentyCellsWrappingInItsMap) {
    const AreaCase& c = GetParam();
    // Code 0xE3 stands for the window's map at 0x9C00; the other codes used here go to 0x9800.
    const uint16_t map = c.ctrl_code == 0xE3 ? 0x9C00 : 0x9800;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x078A, [&](GuestMachine& m) {
        // The values pass through 0 at the 256th byte and start again, and the comparison below is
        // cut to a byte in the same way.
        for (int i = 0; i < 260; ++i) m.write8(uint16_t(0xD000 + i), uint8_t(i + 1));
        m.write8(CTRL_CODE, c.ctrl_code);
        m.set_hl(c.first), m.set_de(0xD000);
        m.set_flags(false, false, false, true);  // the carry on entry is not added
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.de(), 0xD000 + 260);
    // Ties the helper to the address written out in the case, so a mistake in area_cell cannot
    // hide behind itself.
    EXPECT_EQ(area_cell(c.first, 1, 0, map), c.second_row);
    for (int row = 0; row < 13; ++row) {
        for (int col = 0; col < 20; ++col) {
            // The first row is expected where HL points; the map from the control code enters with
            // the second row. In the listed cases HL already lies in that map.
            const uint16_t cell =
                row == 0 ? uint16_t((c.first & 0xFFE0) | ((c.first + col) & 0x1F)) : area_cell(c.first, row, col, map);
            ASSERT_EQ(vram(m, cell), uint8_t(row * 20 + col + 1)) << "row " << row << " column " << col;
        }
    }
}

// The third-quarter cases need a carry out of the low byte: 0x99F0 + 0x20 is 0x9A10. The start at
// 0x9814 is column 20, so each row has 12 cells before the wrap and 8 after it.
INSTANTIATE_TEST_SUITE_P(Cases, AreaRestore,
                         testing::Values(AreaCase{"BgMapWrapsToItsTop", 0x9BE0, 0xFF, 0x9800},
                                         AreaCase{"WindowMapForCodeE3", 0x9FE0, 0xE3, 0x9C00},
                                         AreaCase{"ColumnsWrapInTheRow", 0x9814, 0xE6, 0x9834},
                                         AreaCase{"RowsCrossIntoTheMapsThirdQuarter", 0x99F0, 0xFF, 0x9A10},
                                         AreaCase{"WindowMapRowsCrossIntoItsThirdQuarter", 0x9DF0, 0xE3, 0x9E10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A map pattern that differs between cells a page or a map apart.
uint8_t map_pattern(int i) { return uint8_t(i * 7 + 3 + (i >> 8) * 0x35); }

TEST(TextCanvas, SavingAnAreaReadsWhatRestoringWrites) {
    // 0x9BF4 is row 31, column 20, so its second row wraps to the top of the map. 0x99F4 is row 15
    // and crosses from one page to the next instead.
    for (const uint16_t first : {uint16_t(0x9BF4), uint16_t(0x99F4)}) {
        SCOPED_TRACE(first);
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            for (int i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = map_pattern(i);
            // Longer than the 260 bytes of an area, so the byte after the last one shows whether
            // the save ran on.
            m.fill(0xD000, 300, 0x00);
            m.set_hl(first), m.set_de(0xD000);
            m.set_flags(false, false, false, true);  // the carry on entry is not added
        });
        GuestCallPair r = pair.call(0x00, 0x0898);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.regs.de(), 0xD000 + 260);
        GuestMachine& m = pair.translated;
        for (int row = 0; row < 13; ++row) {
            for (int col = 0; col < 20; ++col) {
                ASSERT_EQ(m.read8(uint16_t(0xD000 + row * 20 + col)), vram(m, area_cell(first, row, col, 0x9800)))
                    << row << "," << col;
            }
        }
        EXPECT_EQ(m.read8(0xD000 + 260), 0x00);
        pair.both([&](GuestMachine& m) {
            // Blanks the map between save and restore, so the pattern found afterwards has to come
            // from the buffer.
            for (int i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = 0;
            // Sends the restore to the map at 0x9800, the one the area was saved from.
            m.write8(CTRL_CODE, 0xFF);
            m.set_hl(first), m.set_de(0xD000);
        });
        r = pair.call(0x00, 0x078A);
        ASSERT_EQ(r.difference, "");
        for (int row = 0; row < 13; ++row) {
            for (int col = 0; col < 20; ++col) {
                const uint16_t cell = area_cell(first, row, col, 0x9800);
                ASSERT_EQ(vram(m, cell), map_pattern(cell - 0x9800)) << row << "," << col;
            }
        }
    }
}

// Bit 5 of the state says whether the cursor is shown; the last field is the tile expected in its
// cell afterwards.
struct CursorCase {
    const char* name;
    uint8_t state;
    uint8_t cell;
};

class PromptCursorClear : public testing::TestWithParam<CursorCase> {};

TEST_P(PromptCursorClear, LeavesTheBottomEdgeOnlyWhenShown) {
    const CursorCase& c = GetParam();
    // Three rows down and nine cells along from the window's origin, which is 0x9E2A.
    constexpr uint16_t cell = 0x9DC1 + 0x60 + 9;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0A09, [&](GuestMachine& m) {
        write16(m, WINDOW_ORIGIN, 0x9DC1);
        m.write8(TEXT_STATE, c.state);
        m.ctx().vram[cell - 0x8000] = 0x63;
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(vram(r.translated, cell), c.cell);
    // The bit is cleared either way: 0x25 becomes 0x05, and 0x05 stays as it is.
    EXPECT_EQ(r.translated.read8(TEXT_STATE), c.state & ~0x20);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptCursorClear,
                         testing::Values(CursorCase{"Shown", 0x25, 0x6B}, CursorCase{"NotShown", 0x05, 0x63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCanvas, TheBankedReadTakesTheMessageBankAndMapsTheCallersAgain) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0A25, [](GuestMachine& m) {
        // The message bank differs from the mapped one, so a read that forgot to switch would
        // return the caller's bank number.
        m.write8(TEXT_BANK, 0x0C);
        m.map_bank(CALLER_BANK);
        m.set_hl(0x4000);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    EXPECT_EQ(c.regs.a, 0x0C) << "$4000 of bank $0C";
    EXPECT_EQ(c.regs.b, 0x0C);
    // HL is not advanced; moving on is left to the caller.
    EXPECT_EQ(c.regs.hl(), 0x4000);
    EXPECT_EQ(r.translated.read8(0x4000), CALLER_BANK);
}

TEST(TextLookup, TakesTheGroupThenTheIndexAndRecordsTheBank) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x08C4, [](GuestMachine& m) {
        // Entries are two bytes, so group 3 is at offset 6. Index 0xFF is at 0x1FE, which does not
        // fit in a byte and catches a doubling that loses its carry.
        write16(m, GROUP_TABLE + 6, MESSAGE_TABLE);
        write16(m, MESSAGE_TABLE + 0x1FE, 0xBEEF);
        m.write8(MSG_GROUP, 3), m.write8(MSG_INDEX, 0xFF);
        m.map_bank(0x2A);
        m.set_de(GROUP_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.de(), 0xBEEF);
    // The bank recorded is the one mapped during the lookup.
    EXPECT_EQ(r.translated.read8(TEXT_BANK), 0x2A);
}

TEST(TextPointer, ReturnsTheByteAddressAndAdvances) {
    // 0xD5FF makes the step carry into the high byte. HL must hold the address from before the
    // step, the variable the one after it.
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x08E1, [](GuestMachine& m) { write16(m, PTR, 0xD5FF); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.hl(), 0xD5FF);
    EXPECT_EQ(read16(r.translated, PTR), 0xD600);
}

}  // namespace
