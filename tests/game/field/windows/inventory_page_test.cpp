// The item command's item-name window and inventory page (bank $03) on both
// paths, the LCD on: a member's inventory listed and one page drawn into the
// opened window (the window map against the built block with the marks and
// the page mark, each row's canvas run against its name printed on its own:
// the first game's stack words, the second game's plain names, empty rows),
// the chosen row's item, the slot addresses, the step after the window and
// the counts cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_code.h"
#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Checks the inventory page from its parts up to the whole: small routines called alone for the
// slot address, a row's mark and the chosen item, and a short guest program that runs the list and
// the page drawing in sequence. The tests share one way of judging the screen: the window map must
// equal the block from the image plus an overlay of the cells that may differ, and text is
// compared with the same message printed separately. The mark cells lie two map rows (0x40 bytes)
// apart, one for each of the five item rows.
constexpr uint16_t CANVAS = 0x89C0, MARKS = 0x9CC8, PAGE_MARK = 0x9DF1, WINDOW = 0x9CA8, BLOCK = 0x75AA;
constexpr uint16_t PAGE_SHOWN = 0xC912, ROWS_DRAWN = 0xC911;
// P is the mark cell's tile for an entry with bit 7 clear and for an empty row, E the one for an
// entry with bit 7 set.
constexpr uint8_t P = 0x68, E = 0x6F, NO = 0xFF;  // NO: an empty row

struct PageCase {
    const char* name;
    uint8_t game, member;
    Bytes slots;
    uint8_t page, stacks;
    Bytes names;  // the five rows' messages of group 2, NO for an empty row
    Bytes marks;
    // The expected pair is 0x6B, 0x6B while the list fits on one page; with a second page it is
    // 0x71 or 0x72, for the page shown, and then 0x62.
    uint8_t page_mark_0, page_mark_1;
    uint8_t rows;
};

class InventoryPage : public testing::TestWithParam<PageCase> {};

TEST_P(InventoryPage, WindowMarksAndNames) {
    const PageCase& c = GetParam();
    GuestCode caller(0xD400);
    // Three routines in one guest call, so each finds what the one before left. 0x63E8 builds the
    // list and its counts and therefore has to run before 0x6321 draws a page of it.
    caller.call(0x6278).call(0x63E8).call(0x6321).ret();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, caller.origin(), [&](GuestMachine& m) {
        prepare_party(m, c.game, 3);
        // The call starts in RAM with bank 0 given, so the bank holding the three routines has to
        // be mapped by hand.
        m.map_bank(BANK);
        caller.put(m);
        m.write8(MENU_SUBSTATE, c.member), m.write8(PAGE_SHOWN, c.page), m.write8(ITEM_STACKS, c.stacks);
        m.write(uint16_t(record(c.member) + RECORD_ITEMS), c.slots);
        // Not zero on purpose: a loop that ran one byte past the ten slots would take it for an
        // eleventh item.
        m.write8(uint16_t(record(c.member) + RECORD_ITEMS + 10), 3);  // the record's spell count after the slots
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    Overlay over;
    // The overlay covers all five cells even when fewer rows are filled, since an empty row still
    // gets the plain tile.
    for (int row = 0; row < 5; ++row) over[uint16_t(MARKS + 0x40 * row)] = c.marks[size_t(row)];
    over[PAGE_MARK] = c.page_mark_0, over[PAGE_MARK + 1] = c.page_mark_1;
    EXPECT_EQ(map_difference(m, rom_block(m, BLOCK), WINDOW, over), "");
    for (int row = 0; row < 5; ++row) {
        const uint8_t name = c.names[size_t(row)];
        // A row is 9 tiles of 16 bytes, hence 144. The reference is printed at the first row's
        // address each time, because only the pixels are compared; -1 asks for a blank run.
        EXPECT_EQ(canvas_bytes(m, uint16_t(CANVAS + 144 * row), 9), printed(2, name == NO ? -1 : name, CANVAS, 9))
            << "row " << row;
    }
    EXPECT_EQ(m.read8(ROWS_DRAWN), c.rows);
    EXPECT_EQ(m.read(CANVAS_SIZE, 2), (Bytes{1, 9}));
    // Empty rows do not move the address: with 3 items it ends at 0x89C0 + 432 = 0x8B70, although
    // all five runs are checked.
    EXPECT_EQ(field::read16(m, CANVAS_ADDR), CANVAS + 144 * c.rows) << "the canvas moved on a run a row";
    EXPECT_EQ(m.read8(PAGE_SHOWN), c.page);
}

// In game 0 two items show their stack in the name: stacks 0x31 gives item 0x12 message 0x65 + 3 =
// 0x68 and item 0x16 message 0x6B + 1 = 0x6C. The ranges meet at 0x6B, which is six of the first
// or none of the second. For other names only bit 7 is dropped, so 0xDA becomes 0x5A.
INSTANTIATE_TEST_SUITE_P(
    Pages, InventoryPage,
    testing::Values(
        PageCase{"FiveItems", 1, 0, {0x01, 0x83, 0x05, 0x07, 0x09, 0, 0, 0, 0, 0}, 0, 0,
                 {0x01, 0x03, 0x05, 0x07, 0x09}, {P, E, P, P, P}, 0x6B, 0x6B, 5},
        PageCase{"SixItemsFirstPage", 1, 1, {0x81, 0x02, 0x03, 0x04, 0x05, 0x86, 0, 0, 0, 0}, 0, 0,
                 {0x01, 0x02, 0x03, 0x04, 0x05}, {E, P, P, P, P}, 0x71, 0x62, 5},
        PageCase{"SixItemsSecondPage", 1, 2, {0x01, 0x02, 0x03, 0x04, 0x05, 0x86, 0, 0, 0, 0}, 1, 0,
                 {0x06, NO, NO, NO, NO}, {E, P, P, P, P}, 0x72, 0x62, 1},
        PageCase{"NoItems", 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, {NO, NO, NO, NO, NO}, {P, P, P, P, P}, 0x6B,
                 0x6B, 0},
        PageCase{"HolesClosedUp", 1, 1, {0, 0x81, 0, 0, 0x20, 0, 0x33, 0, 0, 0}, 0, 0, {0x01, 0x20, 0x33, NO, NO},
                 {E, P, P, P, P}, 0x6B, 0x6B, 3},
        PageCase{"HighNumbers", 1, 0, {0xDA, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, {0x5A, 0x2A, NO, NO, NO},
                 {E, P, P, P, P}, 0x6B, 0x6B, 2},
        PageCase{"FirstGameStackWords", 0, 0, {0x12, 0x96, 0x05, 0, 0, 0, 0, 0, 0, 0}, 0, 0x31,
                 {0x68, 0x6C, 0x05, NO, NO}, {P, E, P, P, P}, 0x6B, 0x6B, 3},
        PageCase{"FirstGameFullStacks", 0, 0, {0x12, 0x16, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0x66, {0x6B, 0x71, NO, NO, NO},
                 {P, P, P, P, P}, 0x6B, 0x6B, 2},
        PageCase{"FirstGameNoneLeft", 0, 0, {0x12, 0x16, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0x00, {0x65, 0x6B, NO, NO, NO},
                 {P, P, P, P, P}, 0x6B, 0x6B, 2},
        PageCase{"SecondGamePlainNames", 1, 0, {0x12, 0x96, 0x05, 0, 0, 0, 0, 0, 0, 0}, 0, 0x31,
                 {0x12, 0x16, 0x05, NO, NO}, {P, E, P, P, P}, 0x6B, 0x6B, 3},
        PageCase{"TenItemsSecondPage", 1, 0, {1, 2, 3, 4, 5, 0x86, 7, 8, 9, 0x8A}, 1, 0, {6, 7, 8, 9, 10},
                 {E, P, P, P, E}, 0x72, 0x62, 5}),
    [](const testing::TestParamInfo<PageCase>& i) { return std::string(i.param.name); });

TEST(InventoryPageSteps, ChosenRowsItemOnThePageShown) {
    struct Pick {
        uint8_t page, row, item;
    };
    const Bytes list = {0x01, 0x82, 0x03, 0x04, 0x05, 0x86, 0x07, 0x08, 0x09, 0x0A};
    // The list index is 5 * page + row: page 1, row 4 gives entry 9, which is 0x0A. Page 1, row 0
    // gives 0x86, so the equipped bit must survive.
    for (const Pick p : {Pick{0, 0, 0x01}, Pick{0, 1, 0x82}, Pick{0, 4, 0x05}, Pick{1, 0, 0x86}, Pick{1, 4, 0x0A}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x629F, [&](GuestMachine& m) {
            prepare_party(m, 1, 1);
            m.write(WORK_LIST, list);
            // CHOSEN_ITEM is input and output: it holds the row before the call and the item after
            // it.
            m.write8(PAGE_SHOWN, p.page), m.write8(CHOSEN_ITEM, p.row);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(CHOSEN_ITEM), p.item) << int(p.page) << " " << int(p.row);
    }
}

TEST(InventoryPageSteps, ItemSlotsOfAMember) {
    // Index 3 is past the party of three and must give the last record's slots.
    for (uint8_t member : {0, 1, 2, 3}) {
        GuestCallOnBothPaths a = call_on_both_paths(BANK, 0x62BB, [&](GuestMachine& m) {
            prepare_party(m, 1, 3);
            // BC and DE get known values because the routine has to hand them back unchanged; only
            // HL carries the result.
            m.set_a(member), m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(a.difference, "");
        EXPECT_EQ(a.translated_call.regs.hl(), record(member > 2 ? 2 : member) + RECORD_ITEMS) << int(member);
        EXPECT_EQ(a.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(a.translated_call.regs.de(), 0x5678);
        // The second entry takes the member from MENU_SUBSTATE, not from A, and must reach the
        // same address.
        GuestCallOnBothPaths b = call_on_both_paths(BANK, 0x62B8, [&](GuestMachine& m) {
            prepare_party(m, 1, 3);
            m.write8(MENU_SUBSTATE, member);
        });
        ASSERT_EQ(b.difference, "");
        EXPECT_EQ(b.translated_call.regs.hl(), record(member > 2 ? 2 : member) + RECORD_ITEMS) << int(member);
    }
}

TEST(InventoryPageSteps, WindowThenTheStepByTheOtherMembers) {
    struct Party {
        uint8_t game, count, step;
    };
    // A party of one ends in step 1, a larger one in step 0. The 7 written beforehand is neither,
    // so the step must really be stored.
    for (const Party p : {Party{0, 1, 1}, Party{1, 1, 1}, Party{1, 2, 0}, Party{1, 3, 0}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x6241, [&](GuestMachine& m) {
            prepare_party(m, p.game, p.count);
            m.write8(CMD_MENU_STEP, 7);
            // Fills the 45 tiles (five rows of nine) with a pattern, since a canvas that was
            // already blank could not show that it was cleared.
            for (uint16_t a = CANVAS; a < CANVAS + 45 * 16; ++a) m.ctx().vram[a - 0x8000] = 0x3C;
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(CMD_MENU_STEP), p.step) << int(p.game) << " " << int(p.count);
        EXPECT_EQ(map_difference(m, rom_block(m, BLOCK), WINDOW), "");
        EXPECT_EQ(canvas_bytes(m, CANVAS, 45), printed(2, -1, CANVAS, 45)) << "the canvas blanked";
        EXPECT_EQ(field::read16(m, CANVAS_ADDR), CANVAS);
        EXPECT_EQ(m.read(CANVAS_SIZE, 2), (Bytes{1, 45}));
    }
}

TEST(InventoryPageSteps, MarkOfARow) {
    for (uint8_t row = 0; row < 5; ++row) {
        for (uint8_t entry : {0x05, 0x85}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x62DE, [&](GuestMachine& m) {
                prepare_party(m, 1, 1);
                m.write8(ROWS_DRAWN, row);
                m.set_a(entry), m.set_de(0x5678), m.set_hl(0x9ABC);
            });
            ASSERT_EQ(r.difference, "");
            const uint8_t tile = entry & 0x80 ? E : P;
            // With an empty block as the base, the mark is the only cell of the whole map that may
            // differ; row 4 puts it at 0x9DC8.
            EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, {{uint16_t(MARKS + 0x40 * row), tile}}), "")
                << int(row) << " " << int(entry);
            // The tile is also left in C, while HL and DE must come back as they were.
            EXPECT_EQ(r.translated_call.regs.c, tile);
            EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
            EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
        }
    }
}

TEST(InventoryPageSteps, PlainEdgeInTheFiveMarkCells) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x62FE, [](GuestMachine& m) {
        prepare_party(m, 1, 1);
        m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    Overlay over;
    for (int row = 0; row < 5; ++row) over[uint16_t(MARKS + 0x40 * row)] = P;
    EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, over), "");
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
}

TEST(InventoryPageSteps, CountsClearedRowsDrawnKept) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x63DA, [](GuestMachine& m) {
        prepare_party(m, 1, 1);
        m.write(CMD_MENU_VARS, Bytes{5, 3, 8, 4, 1});
    });
    ASSERT_EQ(r.difference, "");
    // The fourth byte keeps its 4 among cleared neighbours, so the five bytes cannot be cleared as
    // one run.
    EXPECT_EQ(r.translated.read(CMD_MENU_VARS, 5), (Bytes{0, 0, 0, 4, 0}));
}

}  // namespace
