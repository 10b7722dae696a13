// The lists' blinking cursor (03:602E, 03:6018 and 03:5FFB) and the
// single-cell writes (03:62C6, 03:62CD, 03:62D6) on both paths, with the LCD
// on: the redraw on every 16th call in the visible and the hidden phase, the
// chosen mark, the entry count and the table's end bounding the walk, B = 0,
// the remembered list redrawn hidden; the registers each keeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using quillfire_test::field::fill_ram;
using quillfire_test::field::read16;
using quillfire_test::field::write16;
using Bytes = std::vector<uint8_t>;

// Calls the cursor and single-cell routines of bank $03 and compares the whole second tile map,
// $9C00-$9FFF, with an expected picture. The map is first filled with a marker tile, so a stray
// write anywhere in it shows up as well as a missing one. Tests of one call use
// call_on_both_paths; those that need RAM to carry over from call to call keep a GuestMachinePair.
constexpr uint16_t MENU_VALUE = 0xC907, MENU_LIST_PTRS = 0xC8BE, MENU_ENTRY_COUNT = 0xC8C2, CURSOR = 0xC8B3;
constexpr uint16_t CELLS = 0xD500;
// The marker differs from the three tiles drawn, so a cell left alone can be told from one drawn
// blank.
constexpr uint8_t CURSOR_TILE = 0x60, CHOSEN = 0x61, BLANK = 0x7E, UNTOUCHED = 0x11;

// The member-choice window's cells, and two more for longer lists.
const std::vector<uint16_t> THREE_CELLS = {0x9C61, 0x9CA1, 0x9CE1};
// The cells are $40 apart, two rows of the 32-column map, and the first three match the shorter
// list.
const std::vector<uint16_t> FIVE_CELLS = {0x9C61, 0x9CA1, 0x9CE1, 0x9D21, 0x9D61};

void cell_table(GuestMachine& m, const std::vector<uint16_t>& cells) {
    uint16_t at = CELLS;
    for (uint16_t c : cells) write16(m, at, c), at += 2;
    // The end mark takes the place of a cell address, so a table of two cells has it at $D504.
    write16(m, at, 0xFFFF);
}

Bytes second_map(const GuestMachine& m) { return Bytes(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000); }

// The second map with `tiles` at `cells`, all else untouched.
Bytes map_with(const std::vector<uint16_t>& cells, const Bytes& tiles) {
    Bytes map(0x400, UNTOUCHED);
    // The loop runs over the tiles, so cells past the last tile stay untouched, and there must be
    // no more tiles than cells. Cell $9C61 becomes index $61.
    for (size_t i = 0; i < tiles.size(); ++i) map[cells[i] - 0x9C00] = tiles[i];
    return map;
}

void list_of(GuestMachine& m, const std::vector<uint16_t>& cells, uint8_t cursor, uint8_t counter) {
    // RAM is filled first, because the cell table, the cursor and the counter written below must
    // outlast the fill.
    fill_ram(m, 0x00);
    std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
    cell_table(m, cells);
    m.write8(CURSOR, cursor), m.write8(MENU_VALUE, counter);
}

// The cursor's low bits give the entry's index from 0, and bit 7 marks it as chosen: $81 is entry
// 1, chosen. The count is passed in B.
struct BlinkCase {
    std::string name;
    uint8_t counter, cursor, count;
    std::vector<uint16_t> cells;
    Bytes drawn;  // the tiles of the cells in table order; empty: nothing drawn
};

class BlinkingCursor : public testing::TestWithParam<BlinkCase> {};

TEST_P(BlinkingCursor, RedrawsTheCellsOnEverySixteenthCall) {
    const BlinkCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x602E, [&](GuestMachine& m) {
        list_of(m, k.cells, k.cursor, k.counter);
        m.set_bc(uint16_t(k.count << 8 | 0x44)), m.set_hl(CURSOR), m.set_de(CELLS);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(second_map(m), map_with(k.cells, k.drawn));
    // The counter goes up on every call, whether or not it draws, and wraps from $FF to 0.
    EXPECT_EQ(m.read8(MENU_VALUE), uint8_t(k.counter + 1));
    EXPECT_EQ(m.read8(MENU_ENTRY_COUNT), k.count);
    EXPECT_EQ(r.translated_call.regs.hl(), CURSOR) << "HL kept";
    // The walk must leave the cursor cell as it was, with its chosen bit.
    EXPECT_EQ(m.read8(CURSOR), k.cursor);
}

// The empty tile list means that the whole map must still hold the marker after the call.
BlinkCase counter_case(uint8_t counter) { return {"Counter" + std::to_string(counter), counter, 1, 3, THREE_CELLS, {}}; }

// A redraw needs the counter's low four bits to be 0, and bit 4 then picks the phase: $20, $40 and
// $80 have it clear and show the cursor, $10 and $F0 have it set and hide it. A chosen entry keeps
// its mark in both phases. The walk stops at the count or at the end mark, whichever comes first;
// a count of 0 leaves only the end mark to stop it. An index past the walked entries blanks them
// all.
INSTANTIATE_TEST_SUITE_P(
    Phases, BlinkingCursor,
    testing::Values(BlinkCase{"Counter0Visible", 0x00, 1, 3, THREE_CELLS, {BLANK, CURSOR_TILE, BLANK}},
                    BlinkCase{"Counter10Hidden", 0x10, 1, 3, THREE_CELLS, {BLANK, BLANK, BLANK}},
                    BlinkCase{"Counter20Visible", 0x20, 0, 3, THREE_CELLS, {CURSOR_TILE, BLANK, BLANK}},
                    BlinkCase{"CounterF0Hidden", 0xF0, 2, 3, THREE_CELLS, {BLANK, BLANK, BLANK}},
                    BlinkCase{"Counter40Visible", 0x40, 2, 3, THREE_CELLS, {BLANK, BLANK, CURSOR_TILE}},
                    BlinkCase{"Counter80Visible", 0x80, 2, 3, THREE_CELLS, {BLANK, BLANK, CURSOR_TILE}},
                    BlinkCase{"ChosenVisible", 0x00, 0x81, 3, THREE_CELLS, {BLANK, CHOSEN, BLANK}},
                    BlinkCase{"ChosenHidden", 0x10, 0x81, 3, THREE_CELLS, {BLANK, CHOSEN, BLANK}},
                    BlinkCase{"TableEndsFirst", 0x00, 1, 3, {0x9C61, 0x9CA1}, {BLANK, CURSOR_TILE}},
                    BlinkCase{"CountEndsFirst", 0x00, 1, 2, FIVE_CELLS, {BLANK, CURSOR_TILE}},
                    BlinkCase{"CountZeroWalksToTheEnd", 0x00, 4, 0, FIVE_CELLS,
                              {BLANK, BLANK, BLANK, BLANK, CURSOR_TILE}},
                    BlinkCase{"CursorOutsideTheList", 0x00, 5, 3, FIVE_CELLS, {BLANK, BLANK, BLANK}},
                    BlinkCase{"LastOfFive", 0x00, 4, 5, FIVE_CELLS, {BLANK, BLANK, BLANK, BLANK, CURSOR_TILE}}),
    [](const testing::TestParamInfo<BlinkCase>& info) { return info.param.name; });

// Every counter between two redraws draws nothing.
std::vector<BlinkCase> between_redraws() {
    std::vector<BlinkCase> all;
    // $10 is skipped because it is a redraw in the hidden phase, which leaves 30 counters.
    for (unsigned counter = 0x01; counter <= 0x1F; ++counter)
        if (counter != 0x10) all.push_back(counter_case(uint8_t(counter)));
    // $FF draws nothing itself but wraps the counter to 0, so the next call would redraw.
    all.push_back(counter_case(0xFF));
    return all;
}

INSTANTIATE_TEST_SUITE_P(Between, BlinkingCursor, testing::ValuesIn(between_redraws()),
                         [](const testing::TestParamInfo<BlinkCase>& info) { return info.param.name; });

// Thirty-two calls: the cursor shows on the first redraw and hides on the
// second; the cells are written on calls 1 and 17 only.
TEST(BlinkingCursor, ShowsSixteenCallsAndHidesSixteen) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { list_of(m, THREE_CELLS, 2, 0); });
    for (int call = 1; call <= 32; ++call) {
        // The map and the registers are set afresh for each call, but the counter is not, so call
        // n starts with the counter at n - 1.
        pair.both([](GuestMachine& m) {
            std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
            m.set_bc(3 << 8), m.set_hl(CURSOR), m.set_de(CELLS);
        });
        GuestCallPair r = pair.call(0x03, 0x602E);
        ASSERT_EQ(r.difference, "") << call;
        // Call 1 runs at counter 0 and call 17 at 16, the two values in this range that redraw.
        // The marker was put back before each call, so the other thirty must leave the map
        // untouched.
        const Bytes want = call == 1    ? map_with(THREE_CELLS, {BLANK, BLANK, CURSOR_TILE})
                           : call == 17 ? map_with(THREE_CELLS, {BLANK, BLANK, BLANK})
                                        : map_with(THREE_CELLS, {});
        EXPECT_EQ(second_map(pair.translated), want) << "call " << call;
    }
}

// The list remembered by 03:6018 and redrawn by 03:5FFB in the hidden phase,
// once with the entry chosen and once without.
TEST(BlinkingCursor, RememberedListRedrawsHidden) {
    for (uint8_t cursor : {uint8_t(0x02), uint8_t(0x82)}) {
        SCOPED_TRACE(int(cursor));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            list_of(m, THREE_CELLS, cursor, 0);
            m.set_bc(3 << 8), m.set_hl(CURSOR), m.set_de(CELLS);
        });
        // This entry stores the list's addresses and also draws at once; with the counter at 0
        // that is a visible redraw.
        GuestCallPair first = pair.call(0x03, 0x6018);
        ASSERT_EQ(first.difference, "");
        GuestMachine& m = pair.translated;
        // The table's address comes first and the cursor's address in the next word, with the
        // entry count right after them at $C8C2.
        EXPECT_EQ(read16(m, MENU_LIST_PTRS), CELLS);
        EXPECT_EQ(read16(m, MENU_LIST_PTRS + 2), CURSOR);
        EXPECT_EQ(m.read8(MENU_ENTRY_COUNT), 3);
        EXPECT_EQ(first.translated.regs.hl(), CURSOR);
        EXPECT_EQ(second_map(m), map_with(THREE_CELLS, {BLANK, BLANK, cursor & 0x80 ? CHOSEN : CURSOR_TILE}));
        // The registers now hold values unrelated to the list, so a correct redraw can only come
        // from what was remembered. A counter of 5 would draw nothing in an ordinary step, so the
        // routine must set the phase itself.
        pair.both([](GuestMachine& m) {
            std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
            m.write8(MENU_VALUE, 0x05);
            m.set_bc(0x0909), m.set_hl(0x1234), m.set_de(0x5678);
        });
        GuestCallPair again = pair.call(0x03, 0x5FFB);
        ASSERT_EQ(again.difference, "");
        EXPECT_EQ(second_map(m), map_with(THREE_CELLS, {BLANK, BLANK, cursor & 0x80 ? CHOSEN : BLANK}));
        // $11 is the hidden redraw's counter, $10, after the step has added one; going on from 5
        // would have given 6.
        EXPECT_EQ(m.read8(MENU_VALUE), 0x11);
        // The count is still the remembered 3, not the 9 passed in B.
        EXPECT_EQ(m.read8(MENU_ENTRY_COUNT), 3);
    }
}

// --- Single cells -----------------------------------------------------------

TEST(CellWrites, TileCAtHlKeepsHlAndC) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x62C6, [](GuestMachine& m) {
        std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
        // The tile is C, $60; B and DE hold values that would show a change to either.
        m.set_hl(0x9C85), m.set_bc(0x3360), m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(second_map(r.translated), map_with({0x9C85}, {0x60}));
    EXPECT_EQ(regs.hl(), 0x9C85);
    EXPECT_EQ(regs.bc(), 0x3360);
    EXPECT_EQ(regs.de(), 0x5678);
}

TEST(CellWrites, TileAAtDeSetsC) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x62CD, [](GuestMachine& m) {
        std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
        // C starts at 0, so the $6F expected in it must be copied from A. $9FFF is the last cell
        // of the map.
        m.set_a(0x6F), m.set_de(0x9FFF), m.set_bc(0x3300), m.set_hl(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(second_map(r.translated), map_with({0x9FFF}, {0x6F}));
    EXPECT_EQ(regs.a, 0x6F);
    EXPECT_EQ(regs.c, 0x6F);
    EXPECT_EQ(regs.b, 0x33);
    EXPECT_EQ(regs.de(), 0x9FFF);
    EXPECT_EQ(regs.hl(), 0x1234);
}

TEST(CellWrites, TileCAtHlMovesHlOn) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x62D6, [](GuestMachine& m) {
        std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, UNTOUCHED);
        // $9C1F is the last column of the map's first row, so adding one leads to the start of the
        // next row, $9C20, where a wrap within the row would give $9C00.
        m.set_hl(0x9C1F), m.set_bc(0x337E), m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(second_map(r.translated), map_with({0x9C1F}, {0x7E}));
    EXPECT_EQ(regs.hl(), 0x9C20) << "on by one, not wrapped";
    EXPECT_EQ(regs.bc(), 0x337E);
    EXPECT_EQ(regs.de(), 0x5678);
}

}  // namespace
