// The battle windows of bank $34 on both paths, on the colour and the
// monochrome machine: every layout drawn at its origin with its prelude
// (attribute 0 under it on colour only), the party status window, the enemy
// group window, and the item and spell windows' pages and page marks. The
// words in the windows' canvases are checked against the text engine's own
// print of the message each should show.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_windows.h"
#include "guest_machine.h"
#include "window_layouts.h"

namespace {

using namespace quillfire_test;
using namespace battle_windows;

constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, CANVAS_ADDR = 0xC80A, CANVAS_SIZE = 0xC80C;
constexpr uint16_t MENU_CURSOR = 0xC8B0, MENU_ROWS = 0xC8B5, MENU_COUNT = 0xC8B6, PAGE_SIZE = 0xC8B7,
                   MENU_PANEL = 0xC8B9, MENU_MODE = 0xC8BA, MENU_LIST = 0xC8C3, BATTLE_GROUPS = 0xD2FA,
                   GROUP_COUNTS = 0xD2FE, ITEM_STACKS = 0xCAF5;
// The tile data that the windows' canvases use, $F8-$4B, patterned before a call.
constexpr uint16_t TILE_DATA_FIRST = 0x8F80, TILE_DATA_SIZE = 0x9540 - 0x8F80;
constexpr uint8_t TILE_DATA_PATTERN = 0x5A;
// Row 17, column 17 of the map: 0x9A31 - 0x9800 is 561, and 561 is 17 * 32 + 17.
constexpr uint16_t PAGE_MARK = 0x9A31;

// Reads a word stored low byte first; CANVAS_SIZE read this way has the width in its high byte and
// the line count in its low byte.
uint16_t word_at(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}

// Call it after put_screen, which turns the screen off; with the screen on, writes to tile data
// can be lost.
void put_tile_data(GuestMachine& m) { m.fill(TILE_DATA_FIRST, TILE_DATA_SIZE, TILE_DATA_PATTERN); }
Bytes tile_data(GuestMachine& m) { return m.read(TILE_DATA_FIRST, TILE_DATA_SIZE); }

// One message printed by the text engine into a canvas of one line.
struct Print {
    // The address of the canvas in tile data, where a tile takes 16 bytes, so a canvas of width 10
    // covers 0xA0 bytes.
    uint16_t canvas;
    uint8_t width;
    bool first_table;  // 0E:400F; else 0E:4024
    uint8_t group, index;
};

// The tile data as the text engine leaves it after clearing `cleared` (a
// canvas of one line of `cleared_width` tiles, none when 0) and printing
// `prints` in order, from the same patterned start.
Bytes printed_tile_data(uint32_t model, uint16_t cleared, uint8_t cleared_width, const std::vector<Print>& prints) {
    // The expected bytes come from running the text engine itself on a fresh interpreted machine
    // of the same model. The tests thus check that a window asks for the right words in the right
    // place, without holding any glyphs.
    GuestMachine m(GuestPath::Interpreted, options_for(model));
    put_screen(m, model == GB_MODEL_CGB);
    put_tile_data(m);
    if (cleared_width) {
        // HL takes the canvas address, D the width and E the number of lines: 33 tiles on one line
        // is 0x2101.
        m.set_hl(cleared), m.set_de(uint16_t(cleared_width << 8 | 1));
        // EXPECT and not ASSERT, because a function that returns a value cannot use the ASSERT
        // macros.
        EXPECT_TRUE(m.call(0x00, 0x0931).returned);
    }
    // The clearing comes first and the prints follow in order, as in the windows; where two
    // canvases overlap, the later one stays.
    for (const Print& p : prints) {
        m.write8(CANVAS_ADDR, uint8_t(p.canvas)), m.write8(CANVAS_ADDR + 1, uint8_t(p.canvas >> 8));
        m.write8(CANVAS_SIZE, 1), m.write8(CANVAS_SIZE + 1, p.width);
        m.write8(MSG_GROUP, p.group), m.write8(MSG_INDEX, p.index);
        EXPECT_TRUE(m.call(0x0E, p.first_table ? 0x400F : 0x4024).returned);
    }
    return tile_data(m);
}

std::string tile_data_mismatch(const Bytes& got, const Bytes& expected) {
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        if (got[i] != expected[i]) {
            char text[80];
            // Tiles are numbered from 0x9000 and the number wraps to one byte: offset 0 of the
            // range is tile $F8, and offset 0x80 is tile $00.
            std::snprintf(text, sizeof text, "tile $%02X byte %zu: $%02X, expected $%02X",
                          unsigned(((TILE_DATA_FIRST + i) - 0x9000) / 16 & 0xFF), i % 16, got[i], expected[i]);
            return text;
        }
    }
    return got.size() == expected.size() ? "" : "sizes differ";
}

void put_layout(MapModel& model, int n, bool colour) {
    const LayoutSpec& spec = layout_specs()[size_t(n)];
    // The last argument clears the attributes under the block, which happens on the colour machine
    // alone.
    model.put_block(spec.origin, spec.width, spec.height, layout_tiles(spec), colour);
}

// --- The layout drawer ---

class DrawLayout : public testing::TestWithParam<int> {};

// Draws one layout on both machines and checks all it may touch: the map, the tile data that its
// prelude prints or clears, and the text engine's cells for the canvas.
TEST_P(DrawLayout, BlockAtItsOriginWithItsPrelude) {
    const int n = GetParam();
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, DRAW_LAYOUT,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                put_tile_data(m);
                m.write8(MATH_SCRATCH, uint8_t(n));
            },
            options_for(model));
        // Once the two paths are known to agree, the checks below need to read only one of the
        // machines.
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        MapModel expected;
        put_layout(expected, n, colour);
        // Put on the model after the layout, so its 25 tiles win wherever the two overlap. The
        // attributes under it keep the pattern, unlike those under the layout.
        if (n == 15) expected.put_block(0x99A0, 5, 5, cost_box_tiles(), false);  // attributes kept
        EXPECT_EQ(map_mismatch(m, colour, expected), "");
        EXPECT_EQ(m.read8(MATH_SCRATCH), n) << "the layout number kept";
        // The monochrome machine has no second VRAM bank to select. On colour only bit 0 of the
        // register is the bank, so the rest is masked off.
        if (colour) {
            EXPECT_EQ(m.read8(VBK) & 1, 0) << "VRAM bank 0 selected again";
        }
        // The prelude's canvas.
        std::vector<Print> prints;
        // A width of 0 means that the prelude clears nothing. With no prints either, as for
        // layouts 0 to 2, 7 to 10 and 16 to 18, the tile data must still hold the whole pattern.
        uint16_t cleared = 0;
        uint8_t width = 0;
        if (n >= 3 && n <= 6) {
            prints = {{0x8F80, 9, false, 1, 1}};
        } else if (n >= 12 && n <= 14) {
            prints = {{0x8F80, 10, false, 1, 3}};
        } else if (n == 11 || n == 15) {
            // Item rows are 11 tiles wide, so 33 tiles are exactly three rows. Spell rows are 9
            // wide and take 27 of the 30 tiles cleared.
            cleared = 0x9030, width = n == 11 ? 33 : 30;
        }
        EXPECT_EQ(tile_data_mismatch(tile_data(m), printed_tile_data(model, cleared, width, prints)), "");
        // A print and a clearing both leave their canvas in the text engine's cells, so the
        // address and size show which of the two ran last.
        if (!prints.empty()) {
            EXPECT_EQ(word_at(m, CANVAS_ADDR), prints[0].canvas);
            EXPECT_EQ(word_at(m, CANVAS_SIZE), prints[0].width << 8 | 1);
            EXPECT_EQ(m.read8(MSG_GROUP), 1);
            EXPECT_EQ(m.read8(MSG_INDEX), prints[0].index);
        } else if (width) {
            EXPECT_EQ(word_at(m, CANVAS_ADDR), cleared);
            EXPECT_EQ(word_at(m, CANVAS_SIZE), width << 8 | 1);
        }
    }
}

// The upper bound is left out of the range: layouts 0 to 18.
INSTANTIATE_TEST_SUITE_P(Layouts, DrawLayout, testing::Range(0, 19),
                         [](const testing::TestParamInfo<int>& info) { return "Layout" + std::to_string(info.param); });

// The tables as the drawer reads them: the blocks back to back in their
// memory order, 34:7560-7B92, and the preludes' addresses.
TEST(LayoutTables, BlocksBackToBackAndPreludes) {
    GuestMachine m(GuestPath::Interpreted);
    // The tables lie in the switchable bank, so the bank must be mapped before any of the reads
    // below.
    m.map_bank(BANK);
    // Indexed by layout number, which is not the order in memory: the lowest block belongs to
    // layout 2 and the highest to layout 18.
    const uint16_t expected_blocks[19] = {0x790E, 0x78BE, 0x7560, 0x7637, 0x75DA, 0x7694, 0x7861,
                                          0x77A9, 0x775C, 0x76F1, 0x77D8, 0x793A, 0x79AC, 0x7A20,
                                          0x79D6, 0x7A5A, 0x7AC5, 0x7AEA, 0x7B2D};
    for (int n = 0; n < 19; ++n) {
        SCOPED_TRACE(n);
        const LayoutSpec& spec = layout_specs()[size_t(n)];
        // A block is its width, its height and then its tiles row by row. Layout 2 at 0x7560 has
        // 120 tiles and so takes 122 bytes, which leads to 0x75DA, where layout 4 begins.
        const uint16_t block = word_at(m, uint16_t(LAYOUT_MAPS + 2 * n));
        EXPECT_EQ(block, expected_blocks[n]);
        EXPECT_EQ(word_at(m, uint16_t(LAYOUT_ORIGINS + 2 * n)), spec.origin);
        EXPECT_EQ(m.read8(block), spec.width);
        EXPECT_EQ(m.read8(uint16_t(block + 1)), spec.height);
        EXPECT_EQ(m.read(uint16_t(block + 2), size_t(spec.width * spec.height)), layout_tiles(spec));
    }
    EXPECT_EQ(uint16_t(0x7B2D + 2 + 20 * 5), 0x7B93) << "the last block ends at 7B92";
    // Entry 0 belongs to layout 3. Layouts 3 to 6 share one prelude, 7 to 10 the next, 11 has its
    // own, 12 to 14 share one, and 15 has the last.
    const uint16_t preludes[13] = {0x4AE1, 0x4AE1, 0x4AE1, 0x4AE1, 0x4B15, 0x4B15, 0x4B15,
                                   0x4B15, 0x4B16, 0x4AFB, 0x4AFB, 0x4AFB, 0x4B20};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(word_at(m, uint16_t(LAYOUT_PRELUDES + 2 * i)), preludes[i]) << i;
    EXPECT_EQ(m.read8(0x4B15), 0xC9) << "the group windows' prelude is a lone ret";
    // The cost box has the same form as a layout block: width and height in front, then the 25
    // tiles.
    EXPECT_EQ(m.read(COST_BOX, 2), (Bytes{5, 5}));
    EXPECT_EQ(m.read(COST_BOX + 2, 25), cost_box_tiles());
}

// The dispatch alone: a prelude for layouts 3-15 only. Without one nothing
// runs, even with a message under way (work RAM $C000-$CFFF stays).
TEST(PreludeDispatch, OnlyLayoutsThreeToFifteen) {
    constexpr uint16_t TEXT_STATE = 0xC808;
    // 2 and 16 are the nearest numbers outside the range on either side. 0x80 and 0xFF would show
    // a signed comparison, or a table index taken without an upper check.
    for (int n : {0, 2, 16, 18, 0x80, 0xFF}) {
        SCOPED_TRACE(n);
        const auto prepare = [&](GuestMachine& m) {
            put_screen(m, true);
            put_tile_data(m);
            // 0x77 is a value that no prelude writes here, so a message or a canvas set up by
            // mistake shows at once.
            m.write8(MSG_GROUP, 0x77), m.write8(CANVAS_ADDR, 0x77);
            m.write8(TEXT_STATE, 0x01);
            // The dispatch takes the layout number in A, while the whole drawer takes it from
            // MATH_SCRATCH.
            m.set_a(uint8_t(n));
        };
        // A second machine with the same preparation and no call, so its work RAM is what must be
        // left after a dispatch that does nothing.
        GuestMachine before(GuestPath::Interpreted);
        prepare(before);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, PRELUDE_DISPATCH, prepare);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(tile_data(r.translated), Bytes(TILE_DATA_SIZE, TILE_DATA_PATTERN));
        EXPECT_EQ(r.translated.read8(MSG_GROUP), 0x77);
        EXPECT_EQ(r.translated.read8(CANVAS_ADDR), 0x77);
        EXPECT_EQ(r.translated.read(0xC000, 0x1000), before.read(0xC000, 0x1000)) << "work RAM changed";
    }
}

// --- The party status window ---

struct StatusCase {
    const char* name;
    // A party_flag of 0 asks for the full window and 0xFF for none; the other values tried, 1 and
    // 0x7F, give the compact one.
    uint8_t party_flag, count;
    // The full window uses layout count - 1 and the compact one layout count + 15, so three
    // members give 2 or 18.
    int layout;  // -1: nothing drawn
};

class StatusWindow : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusWindow, LayoutAndEveryPanel) {
    const StatusCase& k = GetParam();
    // The values cover one, two and three digits, a zero and the largest byte. Member 1 has the
    // mark for status 0x80. Member 2 has bits 4 and 5 both set, and the test of bit 4 comes first,
    // so the mark is 0x50.
    const Member members[3] = {{34, 12, 0, 0}, {0, 255, 0x80, 0}, {101, 7, 0, 0x30}};
    // No member stands at the position of the same number, so a panel that used its position as
    // the member number would show the wrong values.
    const Bytes order{2, 0, 1};
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, STATUS_WINDOW,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                put_tile_data(m);
                put_party(m, k.count, order, k.party_flag);
                // All three records are filled even for a smaller party, so a panel drawn beyond
                // the count would show on the map.
                for (int member = 0; member < 3; ++member) put_member(m, record_of(member), members[member]);
                m.write8(MATH_SCRATCH, 0x99);
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        MapModel expected;
        if (k.layout >= 0) {
            put_layout(expected, k.layout, colour);
            // Panels go on after the layout because they overwrite its tiles. The row of magic
            // points is expected in the full form only.
            for (int p = 0; p < k.count; ++p) put_panel(expected, p, members[order[size_t(p)]], k.party_flag == 0);
        }
        EXPECT_EQ(map_mismatch(r.translated, colour, expected), "");
        // The status window prints no text of its own; its names are tiles that are already
        // loaded, so the tile data stays as it was.
        EXPECT_EQ(tile_data(r.translated), Bytes(TILE_DATA_SIZE, TILE_DATA_PATTERN)) << "no canvas";
        if (k.layout < 0) {
            EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0x99) << "nothing done";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, StatusWindow,
                         testing::Values(StatusCase{"NoWindow", 0xFF, 3, -1}, StatusCase{"FullOne", 0, 1, 0},
                                         StatusCase{"FullTwo", 0, 2, 1}, StatusCase{"FullThree", 0, 3, 2},
                                         StatusCase{"CompactOne", 1, 1, 16}, StatusCase{"CompactTwo", 1, 2, 17},
                                         StatusCase{"Compact7FThree", 0x7F, 3, 18}),
                         [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

// --- The enemy group window ---

struct GroupCase {
    const char* name;
    Bytes list;  // menu_list, packed, $FF after the last
};

class GroupWindow : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupWindow, NamesAndCounts) {
    const GroupCase& k = GetParam();
    // Both are indexed by group number, not by row, and the lists out of order tell the two apart.
    const Bytes types{0x05, 0x2A, 0x77, 0x01}, counts{3, 8, 1, 5};
    // The count stops at the first $FF or at the end of the list, since the lists of four groups
    // have no end byte.
    size_t count = 0;
    while (count < k.list.size() && k.list[count] != 0xFF) ++count;
    const int layout = int(count) + 6;
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, GROUP_WINDOW,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                put_tile_data(m);
                m.write(BATTLE_GROUPS, types), m.write(GROUP_COUNTS, counts);
                // Filled before the list is written, which gives a list of four its end byte in
                // memory.
                m.fill(MENU_LIST, 12, 0xFF), m.write(MENU_LIST, k.list);
                m.write8(MENU_COUNT, uint8_t(count));
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        MapModel expected;
        put_layout(expected, layout, colour);
        std::vector<Print> prints;
        // The window for four groups starts two map rows higher; in both forms the rows are 0x40
        // apart. For the list {3, 1}, group 3 puts digit tile 0x75 at 0x9992 and group 1 puts 0x78
        // at 0x99D2.
        const uint16_t first_cell = count == 4 ? 0x9952 : 0x9992;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t g = k.list[i];
            expected.put(uint16_t(first_cell + 0x40 * i), {uint8_t(DIGIT_0 + counts[g])});
            // Each name has ten tiles, 0xA0 bytes, so the canvases follow each other from 0x9240
            // on.
            prints.push_back({uint16_t(0x9240 + 0xA0 * i), 10, false, 0, types[g]});
        }
        EXPECT_EQ(map_mismatch(m, colour, expected), "");
        // The cleared canvas, 0x9280 to 0x943F, is not the same range as the name canvases, which
        // is why the expected data is made with the clearing and the prints together.
        EXPECT_EQ(tile_data_mismatch(tile_data(m), printed_tile_data(model, 0x9280, 28, prints)), "");
        EXPECT_EQ(m.read8(MATH_SCRATCH), layout);
        // The index of the last row is left here: 0 for a single group, 3 for four.
        EXPECT_EQ(m.read8(MATH_SCRATCH + 2), count - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, GroupWindow,
                         testing::Values(GroupCase{"OneGroup", {2, 0xFF}}, GroupCase{"TwoGroups", {3, 1, 0xFF}},
                                         GroupCase{"ThreeGroups", {0, 1, 2, 0xFF}},
                                         GroupCase{"FourGroups", {0, 1, 2, 3}},
                                         GroupCase{"FourGroupsOutOfOrder", {3, 0, 2, 1}}),
                         [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// --- The item and spell windows ---

// The acting member's (member 1's) item slots, and the list's slot order.
const Bytes ITEM_SLOTS{0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0x52, 0x64, 0x0A};
// Visits the slots as 0, 7, 4, 1, 8, 5, 2, 9, 6, 3. Since 7 and 10 share no factor, no slot comes
// twice, and from the second entry on the place in the list differs from the slot it names.
uint8_t listed_slot(size_t i) { return uint8_t(i * 7 % 10); }
constexpr uint8_t STACKS = 0x31;  // three of $12, one of $16
// The record byte before the slots: an item's number, never shown.
constexpr uint8_t BEFORE_THE_SLOTS = 0x20;

// Bit 7 is not part of the item number, so 0x85 prints word 5. The two stacked items print a word
// chosen by their count: with stacks 0x31, item 0x12 gives 0x65 + 3 = 0x68 and item 0x16 gives
// 0x6B + 1 = 0x6C.
uint8_t item_word(uint8_t slot_byte, uint8_t stacks) {
    const uint8_t item = slot_byte & 0x7F;
    if (item == 0x12) return uint8_t(0x65 + (stacks >> 4));
    if (item == 0x16) return uint8_t(0x6B + (stacks & 0x0F));
    return item;
}

struct PageCase {
    const char* name;
    // Mode 0 turns a page to the right, 1 to the left, 3 opens on the first page, and 2 comes back
    // to the page that was shown. shown is the panel before the call.
    uint8_t count, mode, shown, page_size;
    // What the call must leave in MENU_PANEL and MENU_ROWS.
    uint8_t page, rows;
    uint8_t stacks = STACKS;  // item_stacks, for the item window
};

void put_menu(GuestMachine& m, const PageCase& k, const Bytes& list) {
    m.fill(MENU_LIST, 12, 0xFF), m.write(MENU_LIST, list);
    m.write8(MENU_COUNT, k.count), m.write8(MENU_MODE, k.mode), m.write8(MENU_PANEL, k.shown);
    // 0x55 is a row count that no page has, so the routine must write the cell itself.
    m.write8(PAGE_SIZE, k.page_size), m.write8(MENU_ROWS, 0x55);
}

// Nine spells, the most that three pages can hold.
const Bytes SPELLS{0x01, 0x04, 0x0A, 0x0E, 0x12, 0x15, 0x18, 0x1C, 0x20};

// A page of the item window (11 tiles a row, words of the acting member's
// item slots, four pages) or the spell window (9 tiles a row, spell words,
// three pages, the cost box beside it).
void expect_page(const PageCase& k, bool items) {
    Bytes list;
    // For items the list holds slot numbers, which lead to the item through the acting member's
    // record; for spells it holds the spell numbers themselves.
    for (size_t i = 0; i < k.count; ++i) list.push_back(items ? listed_slot(i) : SPELLS[i]);
    const uint8_t layout = items ? 11 : 15, width = items ? 11 : 9;
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, items ? ITEM_PAGE : SPELL_PAGE,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                put_tile_data(m);
                // This number would be printed if the slots were read one byte too early.
                m.write8(uint16_t(record_of(1) + 0x14), BEFORE_THE_SLOTS);
                m.write(uint16_t(record_of(1) + 0x15), ITEM_SLOTS);
                m.write8(ACTOR_PTR, uint8_t(record_of(1))), m.write8(ACTOR_PTR + 1, uint8_t(record_of(1) >> 8));
                m.write8(ITEM_STACKS, k.stacks);
                put_menu(m, k, list);
                // Switched on last, so that the trace begins with the routine under test.
                m.record_entry_trace(true);
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MENU_PANEL), k.page) << "page";
        EXPECT_EQ(m.read8(MENU_ROWS), k.rows) << "rows";
        MapModel expected;
        put_layout(expected, layout, colour);
        if (!items) expected.put_block(0x99A0, 5, 5, cost_box_tiles(), false);
        // Page 0 is shown as 0x71, the digit 1, followed by tile 0x62. Without a page size there
        // is no mark.
        if (k.page_size) expected.put(PAGE_MARK, {uint8_t(0x71 + k.page), 0x62});
        EXPECT_EQ(map_mismatch(m, colour, expected), "");
        std::vector<Print> prints;
        // A fourth page has room for one entry, since ten slots less three pages of three leave
        // one.
        const size_t first = 3 * k.page, shown = k.page == 3 ? 1 : 3;
        for (size_t row = 0; row < shown; ++row) {
            // Rows beyond the list print nothing. With two entries on page 1 the first index is 3,
            // so no row prints, although the row count is expected to be 3.
            if (first + row >= list.size()) continue;
            const uint8_t v = list[first + row];
            // Rows start one width apart: for items at 0x9030, 0x90E0 and 0x9190, for spells at
            // 0x9030, 0x90C0 and 0x9150. Message group 2 holds the item words and group 5 the
            // spell words.
            prints.push_back({uint16_t(0x9030 + 16 * width * row), width, true, uint8_t(items ? 2 : 5),
                              items ? item_word(ITEM_SLOTS[v], k.stacks) : v});
        }
        EXPECT_EQ(tile_data_mismatch(tile_data(m), printed_tile_data(model, 0x9030, items ? 33 : 30, prints)), "");
        EXPECT_EQ(m.read8(MATH_SCRATCH), layout);
        // The text engine left on the last row's canvas, or on the whole
        // canvas when the page printed nothing.
        const uint16_t canvas = prints.empty() ? 0x9030 : prints.back().canvas;
        const uint8_t canvas_width = prints.empty() ? (items ? 33 : 30) : width;
        EXPECT_EQ(word_at(m, CANVAS_ADDR), canvas) << "the last canvas";
        EXPECT_EQ(word_at(m, CANVAS_SIZE), canvas_width << 8 | 1) << "the last canvas's size";
        // The message routine entered once a shown entry (the trace repeats
        // an entry for each way in).
        size_t printed = 0;
        const GuestEntry message{0x0E, 0x400F};
        const std::vector<GuestEntry>& trace = r.interpreted.entry_trace();
        // Counts only the first of a run of equal entries, so several trace lines for one way into
        // the routine make one print.
        for (size_t i = 0; i < trace.size(); ++i) printed += trace[i] == message && (i == 0 || !(trace[i - 1] == message));
        EXPECT_EQ(printed, prints.size()) << "one print a shown entry";
    }
}

class ItemPage : public testing::TestWithParam<PageCase> {};

TEST_P(ItemPage, PageRowsMarkAndWords) { expect_page(GetParam(), true); }

// Rows are the entries left on the page, at most three: seven items on page 2 leave one. Turning
// wraps round: ten items go from page 2 to page 3, while nine have no fourth page and return to
// page 0. Page numbers out of range, such as 5 or 7, must still lead to a real page.
INSTANTIATE_TEST_SUITE_P(
    Pages, ItemPage,
    testing::Values(PageCase{"OpenedFive", 5, 3, 2, 1, 0, 3}, PageCase{"OpenedOne", 1, 3, 0, 0, 0, 1},
                    PageCase{"TenRightFromTwo", 10, 0, 2, 1, 3, 1}, PageCase{"TenLeftFromZero", 10, 1, 0, 1, 3, 1},
                    PageCase{"TenRightFromThree", 10, 0, 3, 1, 0, 3}, PageCase{"TenLeftFromThree", 10, 1, 3, 1, 2, 3},
                    PageCase{"FiveLeftFromZero", 5, 1, 0, 1, 1, 2}, PageCase{"FiveRightFromOne", 5, 0, 1, 1, 0, 3},
                    PageCase{"SevenRightFromZero", 7, 0, 0, 1, 1, 3}, PageCase{"SevenRightFromOne", 7, 0, 1, 1, 2, 1},
                    PageCase{"SevenRightFromTwo", 7, 0, 2, 1, 0, 3}, PageCase{"SevenLeftFromZero", 7, 1, 0, 1, 2, 1},
                    PageCase{"NineLeftFromZero", 9, 1, 0, 1, 2, 3}, PageCase{"NineRightFromTwo", 9, 0, 2, 1, 0, 3},
                    PageCase{"LeftFromTwo", 8, 1, 2, 1, 1, 3}, PageCase{"LeftFromOne", 8, 1, 1, 1, 0, 3},
                    PageCase{"RightFromAnotherPage", 10, 0, 5, 1, 3, 1},
                    PageCase{"RightFromAnotherPageBelowTen", 9, 0, 5, 1, 0, 3},
                    PageCase{"LeftFromAnotherPage", 4, 1, 6, 1, 1, 1},
                    PageCase{"LeftFromPageFourBelowTen", 8, 1, 4, 1, 2, 2},
                    PageCase{"SixRightFromOne", 6, 0, 1, 1, 0, 3}, PageCase{"SixLeftFromZero", 6, 1, 0, 1, 1, 3},
                    // Four of $12 and six of $16: the middle bits of both counts.
                    PageCase{"TenRightFromOneOtherStacks", 10, 0, 1, 1, 2, 3, 0x46},
                    PageCase{"TenRightFromTwoOtherStacks", 10, 0, 2, 1, 3, 1, 0x46},
                    // Two entries on page 1: 2 - 3 taken unsigned is not below 4.
                    PageCase{"TwoLeftFromZero", 2, 1, 0, 1, 1, 3},
                    PageCase{"BackOutOnPageThree", 10, 2, 3, 1, 3, 1}, PageCase{"BackOutOnPageOne", 6, 2, 1, 1, 1, 3},
                    PageCase{"BackOutFromAnotherPage", 10, 2, 7, 1, 3, 1},
                    PageCase{"OtherModeAsBackOut", 8, 5, 2, 1, 2, 2}, PageCase{"NoPageSizeNoMark", 5, 0, 0, 0, 1, 2}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

class SpellPage : public testing::TestWithParam<PageCase> {};

TEST_P(SpellPage, PageRowsMarkAndWords) { expect_page(GetParam(), false); }

// The same rules with three pages: eight spells turn from page 1 to page 2 with two rows, and from
// page 2 back to page 0. Coming back from page 4 lands on page 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, SpellPage,
    testing::Values(PageCase{"OpenedEight", 8, 3, 2, 1, 0, 3}, PageCase{"OpenedTwo", 2, 3, 1, 0, 0, 2},
                    PageCase{"EightRightFromOne", 8, 0, 1, 1, 2, 2}, PageCase{"EightRightFromZero", 8, 0, 0, 1, 1, 3},
                    PageCase{"EightRightFromTwo", 8, 0, 2, 1, 0, 3}, PageCase{"FiveRightFromOne", 5, 0, 1, 1, 0, 3},
                    PageCase{"FourLeftFromZero", 4, 1, 0, 1, 1, 1}, PageCase{"NineLeftFromZero", 9, 1, 0, 1, 2, 3},
                    PageCase{"LeftFromTwo", 9, 1, 2, 1, 1, 3}, PageCase{"LeftFromOne", 9, 1, 1, 1, 0, 3},
                    PageCase{"RightFromAnotherPage", 7, 0, 4, 1, 2, 1},
                    PageCase{"SixRightFromOne", 6, 0, 1, 1, 0, 3}, PageCase{"SevenLeftFromZero", 7, 1, 0, 1, 2, 1},
                    PageCase{"LeftFromAnotherPageBelowSeven", 6, 1, 4, 1, 1, 3},
                    PageCase{"TwoLeftFromZero", 2, 1, 0, 1, 1, 3}, PageCase{"BackOutOnPageOne", 6, 2, 1, 1, 1, 3},
                    PageCase{"BackOutFromAnotherPage", 8, 2, 4, 1, 2, 2},
                    PageCase{"OtherModeAsBackOut", 9, 7, 0, 1, 0, 3}, PageCase{"NoPageSizeNoMark", 5, 0, 0, 0, 1, 2}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// --- The page marks alone ---

struct MarkCase {
    const char* name;
    uint16_t routine;
    // The item and spell marks follow panel and the cursor mark follows bit 3 of cursor, so each
    // case varies the cell that its routine reads.
    uint8_t page_size, panel, cursor;
    int digit;  // -1: nothing drawn
};

class PageMark : public testing::TestWithParam<MarkCase> {};

TEST_P(PageMark, DigitAndEndOnlyWithAPageSize) {
    const MarkCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, k.routine, [&](GuestMachine& m) {
        put_screen(m, true);
        m.write8(PAGE_SIZE, k.page_size), m.write8(MENU_PANEL, k.panel), m.write8(MENU_CURSOR, k.cursor);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    MapModel expected;
    // When digit is -1 the model stays as it was made, so the comparison proves that no map cell
    // was written.
    if (k.digit >= 0) expected.put(PAGE_MARK, {uint8_t(k.digit), 0x62});
    EXPECT_EQ(map_mismatch(r.translated, true, expected), "");
}

// The spell mark stops at the third digit: panels 2, 3 and 5 all give 0x73, while the item mark
// goes on to 0x74. For the cursor mark, 0xF7 has every bit but bit 3 set and still gives the first
// digit.
INSTANTIATE_TEST_SUITE_P(
    Marks, PageMark,
    testing::Values(MarkCase{"ItemNoPageSize", ITEM_MARK, 0, 1, 0, -1}, MarkCase{"ItemPageOne", ITEM_MARK, 3, 0, 0, 0x71},
                    MarkCase{"ItemPageFour", ITEM_MARK, 3, 3, 0, 0x74},
                    MarkCase{"SpellNoPageSize", SPELL_MARK, 0, 1, 0, -1},
                    MarkCase{"SpellPageOne", SPELL_MARK, 3, 0, 0, 0x71},
                    MarkCase{"SpellPageTwo", SPELL_MARK, 3, 1, 0, 0x72},
                    MarkCase{"SpellPageThree", SPELL_MARK, 3, 2, 0, 0x73},
                    MarkCase{"SpellPageFourAsThree", SPELL_MARK, 3, 3, 0, 0x73},
                    MarkCase{"SpellAnotherPage", SPELL_MARK, 3, 5, 0, 0x73},
                    MarkCase{"CursorNoPageSize", CURSOR_MARK, 0, 0, 8, -1},
                    MarkCase{"CursorBitThreeClear", CURSOR_MARK, 1, 0, 0xF7, 0x71},
                    MarkCase{"CursorBitThreeSet", CURSOR_MARK, 1, 0, 0x08, 0x72}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

}  // namespace
