// The command menu's item window (0A:4C0B) on both paths, the LCD on: the
// five name runs of the canvas against the names printed on their own (the
// page's slots, the first game's stack names, the second game's plain
// numbers, empty slots), the markers of equipped items, the page mark, and
// the step routines 4BDC and 4BEA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_tiles.h"
#include "field/field_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The window routine and its smaller steps run on a machine laid out by window(), and the results
// are read straight from VRAM, RAM and the registers. Expected name pixels come from
// printed_name(), which prints one message alone on a second machine at the same canvas address,
// so names are compared as tile bytes. VRAM is seeded with a pattern before each call, so that a
// cell left unwritten shows up.
constexpr uint16_t MENU_STEP = 0xC905, PAGE_FLAG = 0xD453, ITEM_STACKS = 0xCAF5;
// A run is 9 tiles of 16 bytes, $90 in all, and the five runs follow without a gap: row 1 starts
// at $8A50, row 4 ends before $8C90.
constexpr uint16_t CANVAS = 0x89C0, RUN_BYTES = 9 * 16;
constexpr uint16_t MARKERS = 0x9CC8, PAGE_MARK = 0x9DF1;

using Bytes = std::vector<uint8_t>;

// MENU_STEP selects the party member. The ten slots start at $15 in a record of 42 bytes, so
// member 2's are at PARTY_RECORDS + 84 + 21. RAM is cleared first, so any other write has to
// follow it.
void window(GuestMachine& m, uint8_t game, uint8_t member, const Bytes& slots, uint8_t page, uint8_t stacks) {
    fill_ram(m, 0);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB), m.write8(GAME_SELECT, game);
    m.write8(MENU_STEP, member), m.write8(PAGE_FLAG, page), m.write8(ITEM_STACKS, stacks);
    m.write8(PARTY_COUNT, 3);
    m.write(uint16_t(PARTY_RECORDS + 42 * member + 0x15), slots);
    seed_vram(m);
    m.write8(LCDC, 0x91);
}

// The run a name message leaves in a canvas of one line of 9 tiles; the
// empty slot's message leaves the blank run.
Bytes printed_name(uint8_t index) {
    if (index == 0) {
        Bytes blank;
        // $FF, $00 is one tile row of eight pixels in colour 1, and 72 such rows fill the 144
        // bytes. A blank run is therefore not made of zeros.
        for (int i = 0; i < RUN_BYTES / 2; ++i) blank.push_back(0xFF), blank.push_back(0x00);
        return blank;
    }
    GuestMachine m(GuestPath::Translated);
    fill_ram(m, 0);
    m.write8(CGB_FLAG, 1);
    m.write8(LCDC, 0x91);
    // D is the width of 9 tiles and E the one line. The canvas has to be set up before the message
    // is printed into it.
    m.set_hl(CANVAS), m.set_de(0x0901);
    m.call(0x00, 0x0931);
    m.write8(MSG_GROUP, 2), m.write8(MSG_INDEX, index);
    m.call(0x0E, 0x400F);
    return m.read(CANVAS, RUN_BYTES);
}

struct WindowCase {
    const char* name;
    uint8_t game, member;
    // Bits 0-6 are the item number and bit 7 marks it as equipped: $83 gives name $03 and marker
    // E. Page 0 shows slots 0 to 4, page 1 slots 5 to 9.
    Bytes slots;
    uint8_t page, stacks;
    std::vector<uint8_t> names;    // the five messages shown
    std::vector<uint8_t> markers;  // the five marker tiles
    uint8_t mark_0, mark_1;
};

class InventoryWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(InventoryWindow, NamesMarkersAndPageMark) {
    const WindowCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4C0B, [&](GuestMachine& m) {
        window(m, c.game, c.member, c.slots, c.page, c.stacks);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint8_t* vram = m.ctx().vram;
    for (int row = 0; row < 5; ++row) {
        const uint16_t run = uint16_t(CANVAS - 0x8000 + row * RUN_BYTES);
        EXPECT_EQ(Bytes(vram + run, vram + run + RUN_BYTES), printed_name(c.names[row])) << "row " << row;
        // $40 is two rows of the 32-tile map, so the markers stand on every second row.
        EXPECT_EQ(vram[MARKERS - 0x8000 + 0x40 * row], c.markers[row]) << "row " << row;
    }
    EXPECT_EQ(vram[PAGE_MARK - 0x8000], c.mark_0);
    EXPECT_EQ(vram[PAGE_MARK + 1 - 0x8000], c.mark_1);
    EXPECT_EQ(m.read8(0xD455), 5) << "the row counter";
    // The canvas size left behind, 1 line and 9 tiles, the same pair as $0901 in printed_name().
    EXPECT_EQ(m.read8(0xC80C), 1);
    EXPECT_EQ(m.read8(0xC80D), 9);
}

// P stands beside plain and empty slots, E beside equipped ones. B fills both page mark cells
// while there are five items or fewer.
const uint8_t P = 0x68, E = 0x6F, B = 0x6B;

// With stacks $23 the first game shows items $16 and $12 as messages $6E and $67; with $56, each
// digit 3 higher, as $71 and $6A. $96 also gives $6E, so bit 7 does not hide a stack item. The
// second game keeps $16 and $12 under the same $23. From six items on, the mark's first tile is
// $71 on page 0 and $72 on page 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, InventoryWindow,
    testing::Values(
        WindowCase{"FiveItems", 0, 0, {0x01, 0x83, 0x05, 0x07, 0x09, 0, 0, 0, 0, 0}, 0, 0,
                   {0x01, 0x03, 0x05, 0x07, 0x09}, {P, E, P, P, P}, B, B},
        WindowCase{"SixItemsPage1", 0, 1, {0x01, 0x02, 0x03, 0x04, 0x05, 0x86, 0, 0, 0, 0}, 0, 0,
                   {0x01, 0x02, 0x03, 0x04, 0x05}, {P, P, P, P, P}, 0x71, 0x62},
        WindowCase{"SixItemsPage2", 0, 2, {0x01, 0x02, 0x03, 0x04, 0x05, 0x86, 0, 0, 0, 0}, 1, 0,
                   {0x06, 0x00, 0x00, 0x00, 0x00}, {E, P, P, P, P}, 0x72, 0x62},
        WindowCase{"EmptySlots", 0, 0, {0, 0, 0x81, 0, 0, 0, 0, 0, 0, 0}, 0, 0, {0, 0, 1, 0, 0}, {P, P, E, P, P},
                   B, B},
        WindowCase{"FirstGameStacks", 0, 0, {0x16, 0x12, 0x96, 0, 0, 0, 0, 0, 0, 0}, 0, 0x23,
                   {0x6E, 0x67, 0x6E, 0, 0}, {P, P, E, P, P}, B, B},
        WindowCase{"FirstGameFullStacksAndAHighNumber", 0, 0, {0x16, 0x12, 0xCA, 0, 0, 0, 0, 0, 0, 0}, 0, 0x56,
                   {0x71, 0x6A, 0x4A, 0, 0}, {P, P, E, P, P}, B, B},
        WindowCase{"SecondGamePlain", 1, 0, {0x16, 0x12, 0x20, 0, 0, 0, 0, 0, 0, 0}, 0, 0x23,
                   {0x16, 0x12, 0x20, 0, 0}, {P, P, P, P, P}, B, B},
        WindowCase{"TenItemsPage2", 1, 0, {1, 2, 3, 4, 5, 0x86, 7, 8, 9, 0x8A}, 1, 0, {6, 7, 8, 9, 10},
                   {E, P, P, P, E}, 0x72, 0x62}),
    [](const testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

TEST(InventorySteps, SlotsAndCount) {
    for (uint8_t member : {0, 1, 2}) {
        GuestCallOnBothPaths a = call_on_both_paths(EFFECTS_BANK, 0x4BDC, [&](GuestMachine& m) {
            window(m, 0, member, Bytes(10, 0), 0, 0);
        });
        ASSERT_EQ(a.difference, "");
        EXPECT_EQ(a.translated_call.regs.hl(), PARTY_RECORDS + 42 * member + 0x15);
    }
    for (int count = 0; count <= 10; ++count) {
        Bytes slots(10, 0);
        // Filled from the last slot backwards, with bit 7 set: count 3 puts $81, $82 and $83 in
        // slots 9, 8 and 7. A count that stopped at the first empty slot would return 0 here.
        for (int i = 0; i < count; ++i) slots[size_t(9 - i)] = uint8_t(0x80 | (i + 1));
        GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4BEA, [&](GuestMachine& m) {
            window(m, 0, 1, slots, 0, 0);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, count);
        // The zero flag tells the caller of an empty list without a compare.
        EXPECT_EQ(r.translated_call.regs.zf, count == 0);
    }
}

TEST(InventorySteps, MarkersToPlainBorder) {
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4BB9, [](GuestMachine& m) {
        window(m, 0, 0, Bytes(10, 0), 0, 0);
    });
    ASSERT_EQ(r.difference, "");
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(r.translated.ctx().vram[MARKERS - 0x8000 + 0x40 * row], 0x68) << "row " << row;
    }
    // The seed pattern leaves $BF in this cell, so $68 could only come from a sixth write.
    EXPECT_NE(r.translated.ctx().vram[MARKERS - 0x8000 + 0x40 * 5], 0x68) << "no sixth";
}

TEST(InventorySteps, PrintKeepsEveryRegister) {
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4BFC, [](GuestMachine& m) {
        window(m, 0, 0, Bytes(10, 0), 0, 0);
        m.set_hl(CANVAS), m.set_de(0x0901);
        m.call(0x00, 0x0931);
        m.write8(MSG_GROUP, 2), m.write8(MSG_INDEX, 1);
        // Loaded last, so that the calls above cannot disturb them; all seven bytes differ, so a
        // swapped pair would show.
        m.set_a(0x5A), m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& g = r.translated_call.regs;
    EXPECT_EQ(g.a, 0x5A);
    EXPECT_EQ(g.bc(), 0x1234);
    EXPECT_EQ(g.de(), 0x5678);
    EXPECT_EQ(g.hl(), 0x9ABC);
    // $9C0 is CANVAS less $8000. The whole run must match, so none of the seed pattern may remain
    // around the letters.
    EXPECT_EQ(Bytes(r.translated.ctx().vram + 0x9C0, r.translated.ctx().vram + 0x9C0 + RUN_BYTES), printed_name(1));
}

}  // namespace
