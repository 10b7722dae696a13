// The command menu's item lists (bank $03) on both paths, the LCD on: the
// inventory list's counters (empty, five, six, ten, holes, equipped), the
// category list by menu level with the image's attribute table, the
// category list's window for every page length on both pages (the built
// block with the level-5 closing line, page marks, equipped marks, title row
// and text, the names' canvas runs), the chosen item's name, the fixed
// windows and the name copies for messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Follows the item lists from the member's slots to the screen. The list tests fill the slots and
// check the entries and counters that come out; the window tests start from such entries and
// counters, written directly, and check the map and the text canvases, so a fault in building a
// list cannot disturb a drawing case. Buffers are filled with marker values first, which shows
// both what a routine wrote and where it stopped. Names are compared with the same message printed
// or copied separately.
constexpr uint16_t BLOCK_BUFFER = 0xC4C0, BLOCK_COPY = 180;
constexpr uint16_t PAGE_SHOWN = 0xC912, EQUIPPED = 0xD44F, LIST_ROW = 0xCB48, LIST_PAGE = 0xCB49;
constexpr uint16_t SLOT_COUNTER = 0xFFD5;
// The three canvases do not overlap: five names of 112 bytes end at 0x8BF0, the chosen name runs
// from 0x8C00 to 0x8C70 and the three title tiles start at 0x8CC0.
constexpr uint16_t LIST_WINDOW = 0x9C4A, NAMES_CANVAS = 0x89C0, TITLE_CANVAS = 0x8CC0, CHOSEN_CANVAS = 0x8C00;
// Indexed by the number of entries on the page, 0 to 5. The blocks lie 152 bytes apart, so a copy
// of 180 bytes also takes in the first 28 bytes behind that spacing.
const uint16_t LIST_BLOCKS[6] = {0x7A8F, 0x7B27, 0x7BBF, 0x7C57, 0x7CEF, 0x7D87};
// Indexed by menu level; 0 and 6 lie outside the five categories and expect message 0.
const uint8_t TITLES[7] = {0x00, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x00};

// ---- the inventory list

struct FullListCase {
    const char* name;
    Bytes slots, list;
    // rows is the first page's length, at most 5, and rows_2 what is left for the second; count is
    // their sum and equipped the number of entries with bit 7 set.
    uint8_t rows, rows_2, count, equipped;
};

class InventoryList : public testing::TestWithParam<FullListCase> {};

TEST_P(InventoryList, EntriesAndCounters) {
    const FullListCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x63E8, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        m.write8(MENU_SUBSTATE, 1);
        m.write(uint16_t(record(1) + RECORD_ITEMS), c.slots);
        // Filler in another member's slots: if the wrong record were read, 0x44 would turn up in
        // the list.
        m.write(uint16_t(record(0) + RECORD_ITEMS), Bytes(10, 0x44));  // another member's
        // Covers the spell count and the 16 bytes of the work area behind it, so the test sees
        // that the first stays and the rest is cleared.
        m.fill(0xCB3C, 17, 0x77);
        m.write(CMD_MENU_VARS, Bytes{9, 9, 9, 9, 9});
        m.write8(EQUIPPED, 9);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    Bytes list = c.list;
    list.resize(16, 0x00);
    EXPECT_EQ(m.read(WORK_LIST, 16), list) << "the list, then the rest of the work area cleared";
    EXPECT_EQ(m.read8(0xCB3C), 0x77) << "the spell count left alone";
    // The last two of the five bytes keep their 9: building the list sets the three counters and
    // leaves the others alone.
    EXPECT_EQ(m.read(CMD_MENU_VARS, 5), (Bytes{c.rows, c.rows_2, c.count, 9, 9}));
    EXPECT_EQ(m.read8(EQUIPPED), c.equipped);
}

// Empty slots are skipped and the order is kept, so {0, 0x92, 0, 0x85, ...} starts the list with
// 0x92, 0x85. In Ten the entry 0x7F has bit 7 clear and is not counted as equipped, which leaves
// 3.
INSTANTIATE_TEST_SUITE_P(
    Lists, InventoryList,
    testing::Values(FullListCase{"Empty", Bytes(10, 0), {}, 0, 0, 0, 0},
                    FullListCase{"Five", {1, 2, 3, 4, 5, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, 5, 0, 5, 0},
                    FullListCase{"Six", {0x81, 2, 3, 4, 5, 6, 0, 0, 0, 0}, {0x81, 2, 3, 4, 5, 6}, 5, 1, 6, 1},
                    FullListCase{"Ten", {0x81, 0x82, 0x83, 4, 5, 6, 7, 8, 9, 0x7F},
                                 {0x81, 0x82, 0x83, 4, 5, 6, 7, 8, 9, 0x7F}, 5, 5, 10, 3},
                    FullListCase{"HolesAndEquipped", {0, 0x92, 0, 0x85, 0, 0, 0x16, 0, 0x12, 0},
                                 {0x92, 0x85, 0x16, 0x12}, 4, 0, 4, 2}),
    [](const testing::TestParamInfo<FullListCase>& i) { return std::string(i.param.name); });

// ---- the category list

struct CategoryCase {
    const char* name;
    uint8_t level;
    // `list` holds the entries with their equipped bit, `sort` the slot from 0 to 9 that each
    // entry came from.
    Bytes slots, list, sort;
    uint8_t length_1, length_2;
};

class CategoryList : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryList, EntriesSlotsAndPages) {
    const CategoryCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x6724, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        // The menu step serves as the level that selects the category.
        m.write8(MENU_SUBSTATE, 2), m.write8(CMD_MENU_STEP, c.level);
        m.write(uint16_t(record(2) + RECORD_ITEMS), c.slots);
        m.fill(0xCB3C, 17, 0x77);
        // Filled with 0x66 because, unlike the list, this buffer is not cleared behind the last
        // entry: only as many bytes as there are entries may change.
        m.fill(ITEM_SORT_BUFFER, 11, 0x66);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    Bytes list = c.list;
    list.resize(11, 0x00);
    EXPECT_EQ(m.read(WORK_LIST, 11), list) << "the entries, then 0 to the eleventh";
    Bytes sort = c.sort;
    sort.resize(11, 0x66);
    EXPECT_EQ(m.read(ITEM_SORT_BUFFER, 11), sort) << "each entry's slot";
    EXPECT_EQ(m.read8(LIST_ROW), 0x77) << "the row counter left alone";
    // Building the list also goes back to page 0, then stores both page lengths and the total.
    EXPECT_EQ(m.read(LIST_PAGE, 4), (Bytes{0, c.length_1, c.length_2, uint8_t(c.list.size())}));
    EXPECT_EQ(m.read8(0xCB3C), 0x77);
    // Expected for the empty levels 0 and 6 as well, so the walk over the slots may not be cut
    // short for them.
    EXPECT_EQ(m.read8(SLOT_COUNTER), 10) << "the slot counter went over every slot";
}

// By the image's attribute table: weapons $01, $02, $05 and $06 (also used on
// a group), armour $08, a shield $0F, an accessory $44, a worn item $14, no
// category $13.
const Bytes MIXED = {0x81, 0, 0x08, 0x8F, 0x44, 0x02, 0x14, 0x86, 0x13, 0x05};

// With MIXED at level 1 the entries 0x81, 0x02, 0x86 and 0x05 come from slots 0, 5, 7 and 9, which
// is the expected `sort`. Ten entries split into 5 and 5, six into 5 and 1.
INSTANTIATE_TEST_SUITE_P(
    Levels, CategoryList,
    testing::Values(CategoryCase{"LevelZeroIsEmpty", 0, MIXED, {}, {}, 0, 0},
                    CategoryCase{"Weapons", 1, MIXED, {0x81, 0x02, 0x86, 0x05}, {0, 5, 7, 9}, 4, 0},
                    CategoryCase{"Armour", 2, MIXED, {0x08}, {2}, 1, 0},
                    CategoryCase{"Shields", 3, MIXED, {0x8F}, {3}, 1, 0},
                    CategoryCase{"Accessories", 4, MIXED, {0x44}, {4}, 1, 0},
                    CategoryCase{"WornItems", 5, MIXED, {0x14}, {6}, 1, 0},
                    CategoryCase{"LevelSixIsEmpty", 6, MIXED, {}, {}, 0, 0},
                    CategoryCase{"NoneOfTheCategory", 4, {0x81, 0x08, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, 0, 0},
                    CategoryCase{"FiveOnOnePage", 1, {1, 2, 3, 4, 5, 8, 9, 0, 0, 0}, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4},
                                 5, 0},
                    CategoryCase{"SixOnTwoPages", 1, {0, 1, 2, 0x83, 4, 5, 0x86, 0, 0, 0},
                                 {1, 2, 0x83, 4, 5, 0x86}, {1, 2, 3, 4, 5, 6}, 5, 1},
                    CategoryCase{"TenOnTwoPages", 1, {1, 2, 3, 4, 5, 0x81, 0x82, 0x06, 0x86, 0x03},
                                 {1, 2, 3, 4, 5, 0x81, 0x82, 0x06, 0x86, 0x03}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 5, 5}),
    [](const testing::TestParamInfo<CategoryCase>& i) { return std::string(i.param.name); });

// ---- the category list's window

struct WindowCase {
    const char* name;
    uint8_t game, level, page;
    Bytes list;  // the ten entries
    uint8_t length_1, length_2, level_count, stacks;
    int closing_row;  // the row of the level's own closing line, -1 for none
};

class CategoryWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(CategoryWindow, BlockMarksTitleAndNames) {
    const WindowCase& c = GetParam();
    GuestCode caller(0xD400);
    // A is saved to 0xD800 between the two calls, because the second routine is free to overwrite
    // the first one's result.
    caller.call(0x64E2).store_a(0xD800).call(0x666F).ret();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, caller.origin(), [&](GuestMachine& m) {
        prepare_party(m, c.game, 1);
        m.map_bank(BANK);
        caller.put(m);
        // PAGE_SHOWN receives level_count here and not a page number; the page to draw is the
        // first byte at LIST_PAGE.
        m.write8(CMD_MENU_STEP, c.level), m.write8(PAGE_SHOWN, c.level_count), m.write8(ITEM_STACKS, c.stacks);
        m.write(WORK_LIST, c.list);
        m.write(LIST_PAGE, Bytes{c.page, c.length_1, c.length_2, uint8_t(c.length_1 + c.length_2)});
        // Shows whether an entry was chosen: an empty page must leave the 0x99 in place.
        m.write8(CHOSEN_ITEM, 0x99);
        // One byte more than the copy is long, so the last 0xEE guards the end of the buffer.
        m.fill(BLOCK_BUFFER, BLOCK_COPY + 1, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint8_t n = c.page ? c.length_2 : c.length_1;
    // The copy into the buffer runs 180 bytes, past the block's own bytes.
    const Block block = rom_block(m, LIST_BLOCKS[n]);
    // A block begins with its width and height, so its own bytes end at 2 + width * height. Only
    // the bytes behind them are compared with the image here; the block's contents are judged on
    // the map below.
    for (int i = 2 + block.width * block.height; i < BLOCK_COPY; ++i)
        EXPECT_EQ(m.read8(uint16_t(BLOCK_BUFFER + i)), rom_byte(m, BANK, uint16_t(LIST_BLOCKS[n] + i))) << "buffer byte " << i;
    EXPECT_EQ(m.read8(uint16_t(BLOCK_BUFFER + BLOCK_COPY)), 0xEE) << "the byte after the copy";
    EXPECT_EQ(m.read8(0xD800), n) << "the window's result: the page's length";
    // Page 1 begins at the sixth entry: SevenSecondPage takes 2 entries from index 5 of TEN, 0x06
    // and 0x87.
    const Bytes entries(c.list.begin() + 5 * c.page, c.list.begin() + 5 * c.page + n);
    Overlay over;
    // Seven tiles from the window's column 2. In the cases given the row is 3 + 2 * n, directly
    // behind the last entry: 9 for three entries, 13 for five.
    if (c.closing_row >= 0) {
        const Bytes line = {0x17, 0x18, 0x19, 0x7E, 0x7E, 0x7E, 0x7E};
        for (int i = 0; i < 7; ++i) over[uint16_t(LIST_WINDOW + 32 * c.closing_row + 2 + i)] = line[size_t(i)];
    }
    // Depends on the second page having entries, not on the page shown, so both pages carry the
    // mark. It sits in row 4 + 2 * n and moves with the page's length: row 14 for five entries,
    // row 6 for one.
    if (c.length_2) {
        const uint16_t mark = uint16_t(LIST_WINDOW + 32 * (4 + 2 * n) + 7);
        over[mark] = uint8_t(0x71 + c.page), over[uint16_t(mark + 1)] = 0x62;
    }
    // Entries take two map rows each, the first in window row 3, and the mark goes in column 0. An
    // entry that is not equipped keeps the block's own tile.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] & 0x80) over[uint16_t(LIST_WINDOW + 32 * (3 + 2 * i))] = 0x6F;
    EXPECT_EQ(map_difference(m, rom_block(m, LIST_BLOCKS[n]), LIST_WINDOW, over), "");
    EXPECT_EQ(canvas_bytes(m, TITLE_CANVAS, 3), printed(7, TITLES[c.level], TITLE_CANVAS, 3)) << "the title";
    // Goes over all five runs whatever the page's length, because the runs behind the last entry
    // must be blank and not hold old text.
    for (size_t i = 0; i < 5; ++i) {
        int word = -1;
        if (i < entries.size()) {
            word = entries[i] & 0x7F;
            // The high half of the stack byte belongs to item 0x12, the low half to 0x16: 0x31
            // gives 0x65 + 3 = 0x68 and 0x6B + 1 = 0x6C. In game 1 both keep their plain names.
            if (c.game == 0 && word == 0x12) word = 0x65 + (c.stacks >> 4);
            if (c.game == 0 && word == 0x16) word = 0x6B + (c.stacks & 15);
        }
        EXPECT_EQ(canvas_bytes(m, uint16_t(NAMES_CANVAS + 112 * i), 7), printed(2, word, NAMES_CANVAS, 7))
            << "entry " << i;
    }
    EXPECT_EQ(m.read8(LIST_ROW), n);
    EXPECT_EQ(m.read8(CHOSEN_ITEM), n ? entries[0] : 0x99) << "the page's first entry";
    EXPECT_EQ(m.read(CANVAS_SIZE, 2), (Bytes{1, 7}));
}

// Ten entries shared by the two-page cases; the page lengths decide how many are used, so those
// past the end must not show up in the window.
const Bytes TEN = {0x81, 0x02, 0x03, 0x84, 0x05, 0x06, 0x87, 0x08, 0x09, 0x8A};

INSTANTIATE_TEST_SUITE_P(
    Pages, CategoryWindow,
    testing::Values(
        WindowCase{"EmptyList", 1, 2, 0, Bytes(10, 0), 0, 0, 0, 0, -1},
        WindowCase{"OneEntry", 1, 2, 0, {0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 0, 0, -1},
        WindowCase{"TwoEntries", 1, 3, 0, {0x01, 0x82, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 0, 0, 0, -1},
        WindowCase{"ThreeEntries", 1, 4, 0, {0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 0, 0, -1},
        WindowCase{"FourEntries", 1, 1, 0, {0x01, 0x02, 0x03, 0x84, 0, 0, 0, 0, 0, 0}, 4, 0, 0, 0, -1},
        WindowCase{"FiveEntries", 1, 1, 0, {0x81, 0x02, 0x03, 0x04, 0x85, 0, 0, 0, 0, 0}, 5, 0, 0, 0, -1},
        WindowCase{"SixFirstPage", 1, 1, 0, TEN, 5, 1, 0, 0, -1},
        WindowCase{"SixSecondPage", 1, 1, 1, TEN, 5, 1, 0, 0, -1},
        WindowCase{"SevenSecondPage", 1, 2, 1, TEN, 5, 2, 0, 0, -1},
        WindowCase{"EightSecondPage", 1, 3, 1, TEN, 5, 3, 0, 0, -1},
        WindowCase{"NineSecondPage", 1, 4, 1, TEN, 5, 4, 0, 0, -1},
        WindowCase{"TenFirstPage", 1, 1, 0, TEN, 5, 5, 0, 0, -1},
        WindowCase{"TenSecondPage", 1, 1, 1, TEN, 5, 5, 0, 0, -1},
        WindowCase{"LevelFiveEmpty", 1, 5, 0, Bytes(10, 0), 0, 0, 0, 0, 3},
        WindowCase{"LevelFiveThree", 1, 5, 0, {0x01, 0x82, 0x03, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 3, 0, 9},
        WindowCase{"LevelFiveEightFirstPage", 1, 5, 0, TEN, 5, 3, 8, 0, 13},
        WindowCase{"LevelFiveEightSecondPage", 1, 5, 1, TEN, 5, 3, 8, 0, 9},
        WindowCase{"LevelFiveSixFirstPage", 1, 5, 0, TEN, 5, 1, 6, 0, 13},
        WindowCase{"LevelFiveSixSecondPage", 1, 5, 1, TEN, 5, 1, 6, 0, 5},
        WindowCase{"HighNumberedEntries", 1, 2, 0, {0xDA, 0x2A, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 0, 0, 0, -1},
        WindowCase{"LevelZero", 1, 0, 0, Bytes(10, 0), 0, 0, 0, 0, -1},
        WindowCase{"LevelSix", 1, 6, 0, Bytes(10, 0), 0, 0, 0, 0, -1},
        WindowCase{"FirstGameStackWords", 0, 5, 0, {0x12, 0x96, 0x05, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 3, 0x31, 9},
        WindowCase{"SecondGamePlainNames", 1, 5, 0, {0x12, 0x96, 0x05, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 3, 0x31, 9}),
    [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

TEST(CategoryWindowSteps, EquippedMarkOnlyForAnEquippedEntry) {
    for (uint8_t row = 0; row < 6; ++row) {
        for (uint8_t entry : {0x07, 0x87}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x65FE, [&](GuestMachine& m) {
                prepare_party(m, 1, 1);
                m.write8(LIST_ROW, row);
                m.set_a(entry), m.set_hl(0x9ABC);
            });
            ASSERT_EQ(r.difference, "");
            Overlay over;
            // Unlike the inventory page's mark, which writes a plain tile for other entries, this
            // one writes nothing when bit 7 is clear, so the overlay stays empty.
            if (entry & 0x80) over[uint16_t(0x9CAA + 0x40 * row)] = 0x6F;
            EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, over), "") << int(row) << " " << int(entry);
            EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
        }
    }
}

// ---- the chosen item's name, the fixed windows, the name copies

TEST(ItemListWindows, ChosenItemsName) {
    // 0x00 and 0x80 must both give a blank: the test for no item comes after bit 7 is dropped.
    // 0xDA becomes 0x5A, while 0x72 stays as it is.
    for (uint8_t item : {0x05, 0x85, 0x00, 0x80, 0x72, 0xDA}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x6703, [&](GuestMachine& m) {
            prepare_party(m, 1, 1);
            // A pattern under the name, so that a blank result or the rest of a short name must
            // really have been drawn.
            for (uint16_t a = CHOSEN_CANVAS; a < CHOSEN_CANVAS + 7 * 16; ++a) m.ctx().vram[a - 0x8000] = 0x3C;
            m.write8(CHOSEN_ITEM, item);
        });
        ASSERT_EQ(r.difference, "");
        const int word = item & 0x7F ? item & 0x7F : -1;
        EXPECT_EQ(canvas_bytes(r.translated, CHOSEN_CANVAS, 7), printed(2, word, CHOSEN_CANVAS, 7)) << int(item);
        EXPECT_EQ(field::read16(r.translated, CANVAS_ADDR), CHOSEN_CANVAS);
    }
}

// The title row: its seven tiles (the title canvas's tiles between blanks)
// from row 3, column 12, the rest of the map as it was.
TEST(ItemListWindows, TitleRowTiles) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x65C1, [&](GuestMachine& m) {
        prepare_party(m, 1, 1);
        m.write8(CMD_MENU_STEP, 2);
    });
    ASSERT_EQ(r.difference, "");
    Overlay over;
    // 0xCC is the tile at TITLE_CANVAS: (0x8CC0 - 0x8000) / 16. The row has to point at these
    // tiles for the title printed there to be seen.
    const uint8_t tiles[] = {0x7E, 0xCC, 0xCD, 0xCE, 0xCF, 0x7E, 0x7E};
    for (int i = 0; i < 7; ++i) over[uint16_t(0x9C6C + i)] = tiles[i];
    EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, over), "");
}

TEST(ItemListWindows, FixedBlocks) {
    struct Fixed {
        uint16_t routine;
        uint8_t game;
        uint16_t block, corner;
    };
    // 0x64BD chooses its block by game and puts both at the same corner; 0x64D6 uses one block for
    // either game.
    for (const Fixed f : {Fixed{0x64BD, 0, 0x79F5, 0x9D20}, Fixed{0x64BD, 1, 0x7999, 0x9D20},
                          Fixed{0x64D6, 0, 0x7A47, 0x9C40}, Fixed{0x64D6, 1, 0x7A47, 0x9C40}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, f.routine, [&](GuestMachine& m) {
            prepare_party(m, f.game, 1);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(map_difference(r.translated, rom_block(r.translated, f.block), f.corner), "")
            << std::hex << f.routine << " game " << int(f.game);
    }
}

TEST(ItemListWindows, MemberNameCopies) {
    struct Name {
        const char* name;
        uint8_t member;
        Bytes letters, copied;
    };
    // A name of eight letters fills its field without an end code, so the copy has to add 0xF0 as
    // a ninth byte. A shorter name stops at its own 0xF0, and the 0x55 bytes behind it must not be
    // copied.
    const Name names[] = {
        {"EightLetters", 1, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0xF0}},
        {"ThreeLetters", 2, {0x0A, 0x0B, 0x0C, 0xF0, 0x55, 0x55, 0x55, 0x55}, {0x0A, 0x0B, 0x0C, 0xF0}},
        {"NoLetters", 0, {0xF0, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, {0xF0}},
    };
    for (const Name& n : names) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x6799, [&](GuestMachine& m) {
            prepare_party(m, 1, 3);
            m.write(record(n.member), n.letters);
            m.fill(0xD800, 12, 0x77);
            m.set_a(n.member), m.set_de(0xD800);
        });
        ASSERT_EQ(r.difference, "") << n.name;
        Bytes want = n.copied;
        want.resize(12, 0x77);
        EXPECT_EQ(r.translated.read(0xD800, 12), want) << n.name;
        // DE stays on the end code and not behind it, so text written from there replaces the end:
        // 0xD808 after eight letters, 0xD800 after none.
        EXPECT_EQ(r.translated_call.regs.de(), 0xD800 + n.copied.size() - 1) << n.name << ": DE on the end code";
    }
}

TEST(ItemListWindows, ItemNameForRunningText) {
    for (uint8_t item : {0x16, 0x96, 0x01, 0xDA, 0x2A}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x67AD, [&](GuestMachine& m) {
            prepare_party(m, 1, 1);
            m.fill(TEXT_ARGS, 0x40, 0x77);
            m.write8(CHOSEN_ITEM, item);
        });
        ASSERT_EQ(r.difference, "");
        // The same name copied by the text engine on its own.
        GuestMachine ref(GuestPath::Translated);
        fill_ram(ref, 0x77);
        // The reference is asked for without the equipped bit: item 0x96 gives HL = 0x0B16, the
        // same name as 0x16.
        ref.set_de(0xD000), ref.set_hl(uint16_t(0x0B00 | (item & 0x7F)));
        ref.call(0x00, 0x0903);
        Bytes want = ref.read(0xD000, 16);
        // Cuts the reference just behind its end code, so the 0xF0 is compared as well and the
        // filler after it is not.
        want.resize(size_t(std::find(want.begin(), want.end(), 0xF0) - want.begin() + 1));
        // At least one letter before the end code; otherwise an empty reference could match an
        // empty copy and prove nothing.
        ASSERT_GT(want.size(), 1u) << "a name, then its end";
        EXPECT_EQ(r.translated.read(TEXT_ARGS + 9, want.size()), want) << int(item);
        EXPECT_EQ(r.translated.read8(uint16_t(TEXT_ARGS + 9 + want.size())), 0x77) << "nothing behind it";
        EXPECT_EQ(r.translated.read8(TEXT_ARGS + 8), 0x77) << "nothing in front of it";
    }
}

}  // namespace
