// The start menu's record line of one slot, and the action, empty-slot and
// saved-record windows with their lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "start_menu_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::start_menu;

// Plants slots, status bytes or a record count in guest memory, calls one menu routine through
// call_on_both_paths and compares the memory it leaves with a table row. A case first demands an
// empty difference between the two paths, then reads its results from the translated run alone.
// Output areas are filled with 0x55 or 0x77 beforehand in the table-driven tests, so a byte the
// routine failed to write, or wrote too far, stands out. Expected window cells come from the block
// in guest memory that the row names, and the last test checks such a block without calling a
// routine.
struct LineCase {
    const char* name;
    int game, slot;
    std::vector<uint8_t> hero;  // name codes, $F0 added when shorter than 8
    uint8_t level;
    std::vector<uint8_t> line;  // text_args up to and including the $F0
};

// Each line opens with the slot's code (1, 2, 3 for slots 0-2, 0x1C for slot 3) and 0xA4. The name
// is padded with 0xB0 to five columns, and a name of eight codes still gets one 0xB0 before 0xA6.
// The level is shown one higher than its byte, in two places with a leading zero blanked: 4 gives
// 0xB0 0x05, 9 gives 0x01 0x00, 98 gives 0x09 0x09.
const LineCase LINE_CASES[] = {
    {"suspend_slot", 0, 3, {0x0A, 0x0B, 0x0C, 0x0D}, 4,
     {0x1C, 0xA4, 0x0A, 0x0B, 0x0C, 0x0D, 0xB0, 0xA6, 0xB0, 0xB0, 0x05, 0xB0, 0xF0}},
    {"two_codes", 0, 0, {0x0A, 0x0B}, 0, {0x01, 0xA4, 0x0A, 0x0B, 0xB0, 0xB0, 0xB0, 0xA6, 0xB0, 0xB0, 0x01, 0xB0, 0xF0}},
    {"level_byte_9", 0, 1, {0x10, 0x11, 0x12}, 9,
     {0x02, 0xA4, 0x10, 0x11, 0x12, 0xB0, 0xB0, 0xA6, 0xB0, 0x01, 0x00, 0xB0, 0xF0}},
    {"level_byte_98", 1, 2, {0x24, 0x25, 0x26, 0x27}, 98,
     {0x03, 0xA4, 0x24, 0x25, 0x26, 0x27, 0xB0, 0xA6, 0xB0, 0x09, 0x09, 0xB0, 0xF0}},
    {"mark_in_name", 0, 0, {0x0A, 0x92, 0x0B, 0x0C, 0x0D}, 1,
     {0x01, 0xA4, 0x0A, 0x92, 0x0B, 0x0C, 0x0D, 0xB0, 0xA6, 0xB0, 0xB0, 0x02, 0xB0, 0xF0}},
    {"empty_name", 1, 3, {}, 19, {0x1C, 0xA4, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xA6, 0xB0, 0x02, 0x00, 0xB0, 0xF0}},
    // marks take no column, so a short name with one gets the full padding
    {"first_mark_in_short_name", 0, 2, {0x0A, 0x92, 0x0B}, 5,
     {0x03, 0xA4, 0x0A, 0x92, 0x0B, 0xB0, 0xB0, 0xB0, 0xA6, 0xB0, 0xB0, 0x06, 0xB0, 0xF0}},
    {"second_mark_in_short_name", 1, 1, {0x93, 0x0A}, 10,
     {0x02, 0xA4, 0x93, 0x0A, 0xB0, 0xB0, 0xB0, 0xB0, 0xA6, 0xB0, 0x01, 0x01, 0xB0, 0xF0}},
    // eight codes without an end: the name stops at its eighth byte
    {"eight_codes", 0, 0, {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, 0,
     {0x01, 0xA4, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0xB0, 0xA6, 0xB0, 0xB0, 0x01, 0xB0, 0xF0}},
};

class RecordLine : public testing::TestWithParam<LineCase> {};

TEST_P(RecordLine, WritesTheLineAndReturnsZero) {
    const LineCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_LINE, [&](GuestMachine& m) {
        Slot s = record({}, c.level, 0x21, c.game);
        for (size_t i = 0; i < c.hero.size(); ++i) s[HERO_NAME + i] = c.hero[i];
        // A name of eight codes fills its field, so an end code here would land on the byte after
        // the name.
        if (c.hero.size() < 8) s[HERO_NAME + c.hero.size()] = NAME_END;
        put_slot(m, c.game, c.slot, sealed(s));
        m.write8(GAME_SELECT, uint8_t(c.game));
        // The longest line in the table is 17 bytes, so 0x77 still follows it inside these 32 and
        // shows whether the routine wrote past its 0xF0.
        m.fill(TEXT_ARGS, 0x20, 0x77);
        m.set_a(uint8_t(c.slot));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(r.translated.read(TEXT_ARGS, c.line.size()), c.line);
    EXPECT_EQ(r.translated.read8(uint16_t(TEXT_ARGS + c.line.size())), 0x77);
    EXPECT_EQ(r.translated.read8(SAVE_SLOT), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Slots, RecordLine, testing::ValuesIn(LINE_CASES),
                         [](const testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

// The failure result is 0xFF in A with the text arguments untouched, but the slot number passed in
// A is still stored in SAVE_SLOT.
TEST(RecordLine, InvalidSlotReturnsFFAndLeavesTheArguments) {
    for (const Slot& bad : {damaged(0x40), filled_slot(0xFF), filled_slot(0x00)}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_LINE, [&](GuestMachine& m) {
            put_slot(m, 0, 1, bad);
            m.write8(GAME_SELECT, 0);
            m.fill(TEXT_ARGS, 0x20, 0x77);
            m.set_a(1);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, 0xFF);
        EXPECT_EQ(r.translated.read(TEXT_ARGS, 0x20), std::vector<uint8_t>(0x20, 0x77));
        EXPECT_EQ(r.translated.read8(SAVE_SLOT), 1);
    }
}

// The action window by number of saved records.
struct ActionCase {
    uint8_t records;
    uint16_t block;
    std::vector<uint8_t> list;
};

// One and two records share a block and a list. With none, entry 2 alone is offered; with three,
// entries 2 and 3 drop out.
const ActionCase ACTION_CASES[] = {
    {0, 0x5FD9, {2, 0xFF}},
    {1, 0x5D45, {0, 1, 2, 3, 4, 0xFF}},
    {2, 0x5D45, {0, 1, 2, 3, 4, 0xFF}},
    {3, 0x6005, {0, 1, 4, 0xFF}},
};

class ActionWindow : public testing::TestWithParam<ActionCase> {};

TEST_P(ActionWindow, DrawsTheBlockAndFillsTheList) {
    const ActionCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ACTION_WINDOW, [&](GuestMachine& m) {
        m.fill(MENU_LIST, 12, 0x55);
        m.write8(MENU_COUNT, 0x55);
        m.set_a(c.records);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    int w, h;
    const std::vector<uint8_t> cells = block_cells(r.translated, c.block, &w, &h);
    EXPECT_EQ(w, 14);
    // The list size includes its closing 0xFF, so this is two rows per entry plus one: five
    // entries make a list of 6 and a height of 11.
    EXPECT_EQ(h, int(2 * c.list.size() + 1) - 2);
    EXPECT_EQ(bg_rect(r.translated, 0x9800, w, h), cells);
    EXPECT_EQ(r.translated.read(MENU_LIST, c.list.size()), c.list);
    // The count leaves out the 0xFF that closes the list.
    EXPECT_EQ(r.translated.read8(MENU_COUNT), c.list.size() - 1);
}

INSTANTIATE_TEST_SUITE_P(RecordCounts, ActionWindow, testing::ValuesIn(ACTION_CASES),
                         [](const testing::TestParamInfo<ActionCase>& info) {
                             return std::to_string(info.param.records) + "_records";
                         });

// The slot windows for statuses of slots 0-2 (0 = record, $FF = none).
struct SlotCase {
    const char* name;
    std::vector<uint8_t> status;
    uint16_t routine, block, at;
    int w, h;
    // With all three slots listed there is no 0xFF within these bytes.
    std::vector<uint8_t> list;  // menu_list bytes 0-2
};

// Each window is 2 * count + 1 rows high, and the block is picked by the number of listed slots,
// not by which slots they are.
const SlotCase SLOT_CASES[] = {
    {"records_0_and_2", {0, 0xFF, 0}, RECORD_WINDOW, 0x5BFF, 0x9805, 15, 5, {0, 2, 0xFF}},
    {"record_1", {0xFF, 0, 0xFF}, RECORD_WINDOW, 0x5BD0, 0x9805, 15, 3, {1, 0xFF, 0xFF}},
    {"records_all", {0, 0, 0}, RECORD_WINDOW, 0x5C4C, 0x9805, 15, 7, {0, 1, 2}},
    {"empty_1", {0, 0xFF, 0}, EMPTY_WINDOW, 0x5AD6, 0x98E5, 12, 3, {1, 0xFF, 0xFF}},
    {"empty_0_and_2", {0xFF, 0, 0xFF}, EMPTY_WINDOW, 0x5AFC, 0x98E5, 12, 5, {0, 2, 0xFF}},
    {"empty_all", {0xFF, 0xFF, 0xFF}, EMPTY_WINDOW, 0x5B3A, 0x98E5, 12, 7, {0, 1, 2}},
};

class SlotWindow : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotWindow, DrawsTheBlockAndListsTheSlots) {
    const SlotCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, c.routine, [&](GuestMachine& m) {
        m.write(MODE_WORK, c.status);
        m.write8(uint16_t(MODE_WORK + 3), 0xFF);  // the suspend slot is never listed
        m.fill(MENU_LIST, 3, 0x55);
        m.write8(MATH_SCRATCH, 0x55);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    int w, h;
    std::vector<uint8_t> expected = block_cells(m, c.block, &w, &h);
    ASSERT_EQ(w, c.w);
    ASSERT_EQ(h, c.h);
    // Counts the slots before the 0xFF filler, which is the value MENU_COUNT must hold.
    const size_t count = c.list.size() - std::count(c.list.begin(), c.list.end(), 0xFF);
    // The blocks for one and two empty slots carry 0x70 in column 10 of each entry row, and the
    // routine puts the slot's digit tile there. For slots 0 and 2 the expected tiles are 0x71 in
    // row 1 and 0x73 in row 3. The block for three slots is compared as it stands.
    if (c.routine == EMPTY_WINDOW && count < 3) {
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(expected[(1 + 2 * i) * w + 10], 0x70) << "placeholder in the block";
            expected[(1 + 2 * i) * w + 10] = uint8_t(0x71 + c.list[i]);
        }
    }
    EXPECT_EQ(bg_rect(m, c.at, w, h), expected);
    EXPECT_EQ(m.read(MENU_LIST, 3), c.list);
    EXPECT_EQ(m.read8(MENU_COUNT), count);
    if (c.routine == RECORD_WINDOW) {
        EXPECT_EQ(m.read8(MATH_SCRATCH), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, SlotWindow, testing::ValuesIn(SLOT_CASES),
                         [](const testing::TestParamInfo<SlotCase>& i) { return std::string(i.param.name); });

TEST(SlotWindow, OneEmptySlotShowsItsDigitAtTheFirstRow) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, EMPTY_WINDOW, [](GuestMachine& m) {
        m.write(MODE_WORK, std::vector<uint8_t>{0, 0xFF, 0});
    });
    ASSERT_EQ(r.difference, "");
    // Row 1, column 10 of the window at 0x98E5 is 0x98E5 + 0x20 + 10 = 0x990F, and slot 1 gives
    // tile 0x71 + 1.
    EXPECT_EQ(bg(r.translated, 0x990F), 0x72);
}

// The record windows show the canvases in slot order: row k, tiles
// $D0 + 12k on.
TEST(SlotWindow, RecordRowsShowTheCanvasTiles) {
    GuestMachine m(GuestPath::Translated);
    int w, h;
    const std::vector<uint8_t> cells = block_cells(m, 0x5C4C, &w, &h);
    // Checks the three-record block itself: row 2k + 1 holds twelve consecutive tiles from column
    // 2, so k = 2 covers 0xE8 to 0xF3 in row 5.
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 12; ++i) EXPECT_EQ(cells[(1 + 2 * k) * w + 2 + i], 0xD0 + 12 * k + i);
    }
}

}  // namespace
