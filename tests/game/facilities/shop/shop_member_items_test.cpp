// The shop's member item window on both paths: one page of a member's slots
// with the equipped marks, the counted names of the stacking items and the
// page number; the mark of one row; the counted names' numbers; the window
// across the map's edges and the caller's canvas kept.
#include <gtest/gtest.h>

#include <string>

#include "shop_calls.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::shop;

// Three lines of nine tiles follow each other from 0x9050, 27 tiles in all, ending just before
// 0x9200.
constexpr uint16_t NAMES = 0x9050, LINE = 9 * 16;
// With 32 cells to a row these are column 8 of rows 3, 5 and 7.
constexpr uint16_t MARKS[3] = {0x0068, 0x00A8, 0x00E8};

// names may have fewer than three entries; the missing rows are expected to show message 0. marks
// needs all three, because expect_page indexes it for every row.
struct PageCase {
    const char* name;
    Bytes slots;
    uint8_t page, count, stacks;
    Bytes names;  // the group-2 message of each list row
    Bytes marks;
    Bytes page_cells;
};

// One page of member 1 at party position 2, over a window area whose mark
// and page cells hold other tiles.
GuestCallOnBothPaths page(const PageCase& c, uint32_t model = GB_MODEL_CGB, uint16_t origin = ORIGIN) {
    return run(ITEM_PAGE, [&](GuestMachine& m) {
        // run() has already put ORIGIN here; this replaces it with the origin of the case.
        write16(m, MENU_VALUE, origin);
        // Position 2 leads to member 1 and position 1 to member 0, whose ten $05 slots would show
        // up as names if the wrong position were used.
        m.write8(PARTY_ORDER + 2, 1), m.write8(PARTY_ORDER + 1, 0);
        m.write8(MEMBER, 0x82);  // the chosen mark drops out
        m.write8(LIST_PAGE, c.page), m.write8(MENU_TEMP, c.count);
        m.write8(ITEM_STACKS, c.stacks);
        put_items(m, 1, c.slots);
        put_items(m, 0, Bytes(10, 0x05));
        // The pattern has to disappear from empty rows too, so a row without an item must still be
        // printed.
        m.fill(NAMES, 27 * 16, 0x55);
        // These cells start as EQUIPPED, so a plain edge or bottom tile has to be written and
        // cannot just be left over.
        for (uint16_t o : {MARKS[0], MARKS[1], MARKS[2], uint16_t(0x0111), uint16_t(0x0112)})
            m.ctx().vram[map_cell(origin, o) - 0x8000] = EQUIPPED;
        // the message window's canvas, set and printed into
        write16(m, TEXT_CANVAS_ADDR, 0x9280), m.write8(TEXT_CANVAS_SIZE, 2), m.write8(TEXT_CANVAS_SIZE + 1, 18);
        m.fill(0x9280, 16, 0x3C);
    }, model);
}

void expect_page(const PageCase& c, GuestCallOnBothPaths& r, const std::string& name, uint16_t origin = ORIGIN) {
    GuestMachine& m = r.translated;
    for (size_t row = 0; row < 3; ++row) {
        const Bytes line = vram_bytes(m, uint16_t(NAMES + LINE * row), LINE);
        EXPECT_EQ(line, printed(2, row < c.names.size() ? c.names[row] : 0, 9)) << name << ": row " << row;
        EXPECT_EQ(cells(m, MARKS[row], 1, 1, 0, origin)[0], c.marks[row]) << name << ": mark " << row;
    }
    EXPECT_EQ(cells(m, 0x0111, 2, 1, 0, origin), c.page_cells) << name;
    // The names go to tiles of their own, and afterwards the caller's canvas address, size and
    // contents have to be as they were.
    EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280) << name << ": canvas put back";
    EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18})) << name;
    EXPECT_EQ(m.read(0x9280, 16), Bytes(16, 0x3C)) << name << ": its tiles untouched";
    EXPECT_EQ(m.read8(MSG_GROUP), 2) << name;
    EXPECT_EQ(m.read8(TEXT_STATE), 0) << name;
}

// Ten slots without a gap: $85, $92 and $8A are equipped, and $92 and $16 are the stacking items.
// A page shows three slots, so page 3 starts at slot 9 and has two rows past the end.
const Bytes TEN = {0x85, 0x92, 0x16, 0x01, 0x02, 0x03, 0x04, 0x06, 0x08, 0x8A};

TEST(ShopMemberItems, PagesOfAMembersSlots) {
    // The names of $12 and $16 follow the two nibbles of stacks: $42 gives $65 + 4 = $69 and $6B +
    // 2 = $6D. The page tile is $71 + page. Up to three items leave the bottom edge in the page
    // cells; a fourth brings the number.
    const PageCase cases[] = {
        {"page 0 with marks and counted names", TEN, 0, 10, 0x42, {0x05, 0x69, 0x6D}, {EQUIPPED, EQUIPPED, EDGE},
         {0x71, PAGE_END}},
        {"page 1", TEN, 1, 10, 0x42, {0x01, 0x02, 0x03}, {EDGE, EDGE, EDGE}, {0x72, PAGE_END}},
        {"page 3: slot 9 alone", TEN, 3, 10, 0x42, {0x0A}, {EQUIPPED, EDGE, EDGE}, {0x74, PAGE_END}},
        {"three items: no page number", {0x01, 0x12, 0x83}, 0, 3, 0x10, {0x01, 0x66, 0x03}, {EDGE, EDGE, EQUIPPED},
         {BOTTOM, BOTTOM}},
        {"empty rows", {0x07}, 0, 1, 0, {0x07, 0, 0}, {EDGE, EDGE, EDGE}, {BOTTOM, BOTTOM}},
        {"four items: page 2 of them", {0x01, 0x02, 0x03, 0x16}, 1, 4, 0x06, {0x71}, {EDGE, EDGE, EDGE},
         {0x72, PAGE_END}},
        {"six copies of both", {0x12, 0x16}, 0, 2, 0x66, {0x6B, 0x71}, {EDGE, EDGE, EDGE}, {BOTTOM, BOTTOM}},
    };
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const PageCase& c : cases) {
            GuestCallOnBothPaths r = page(c, model);
            expect_page(c, r, std::string(c.name) + (model == GB_MODEL_DMG ? " (monochrome)" : ""));
        }
    }
}

TEST(ShopMemberItems, TheCellsWrapAtTheMapsEdges) {
    // the window area's rows 2-8 cross the bottom of the map, its columns
    // 8-19 the right edge
    const uint16_t origin = 0x9800 + 28 * 32 + 24;
    const PageCase c = {"page 3 across the edges", TEN, 3, 10, 0, {0x0A}, {EQUIPPED, EDGE, EDGE}, {0x74, PAGE_END}};
    GuestCallOnBothPaths r = page(c, GB_MODEL_CGB, origin);
    expect_page(c, r, c.name, origin);
    // Written out without map_cell, which the setup and expect_page share: row 28 + 5 = 33 wraps
    // to 1, column 24 + 8 = 32 wraps to 0.
    EXPECT_EQ(vram_byte(r.translated, uint16_t(0x9800 + 1 * 32 + 0)), EDGE) << "row 1's mark: map row 1, column 0";
    // Offset 0x0111 is row 8, column 17: row 36 wraps to 4 and column 41 to 9.
    EXPECT_EQ(vram_byte(r.translated, uint16_t(0x9800 + 4 * 32 + 9)), 0x74) << "the page number: map row 4, column 9";
}

TEST(ShopMemberItems, TheMarkOfOneRowKeepsEveryRegister) {
    for (uint8_t row = 0; row < 3; ++row) {
        for (uint8_t slot : {uint8_t(0x85), uint8_t(0x05), uint8_t(0x00)}) {
            GuestCallOnBothPaths r = run(ITEM_MARK, [&](GuestMachine& m) {
                // The slot byte goes in A and the list row in C; the other registers hold markers.
                m.set_a(slot), m.set_bc(uint16_t(0x7700 | row)), m.set_de(0x1234), m.set_hl(0x5678);
                // With slot $85 a plain test of bit 7 would clear Z, so this mix survives only if
                // the flags are preserved.
                m.set_flags(true, false, true, false);
            });
            const GuestRegisters& g = r.translated_call.regs;
            EXPECT_EQ(cells(r.translated, MARKS[row], 1)[0], slot & 0x80 ? EQUIPPED : EDGE) << int(row);
            EXPECT_EQ(g.a, slot);
            EXPECT_EQ(g.bc(), 0x7700 | row);
            EXPECT_EQ(g.de(), 0x1234);
            EXPECT_EQ(g.hl(), 0x5678);
            EXPECT_TRUE(g.zf && g.hf && !g.nf && !g.cf) << "flags kept";
        }
    }
}

TEST(ShopMemberItems, TheCountedNamesOfTheStackingItems) {
    // One byte counts both items, $12 in the high nibble and $16 in the low. Counts 1 to 6 give
    // $66 to $6B for the one and $6C to $71 for the other, so the two runs of names adjoin.
    for (uint8_t stacks : {0x00, 0x41, 0x62, 0x16}) {
        GuestCallOnBothPaths high = run(COUNTED_HIGH, [&](GuestMachine& m) {
            m.write8(ITEM_STACKS, stacks), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
        });
        EXPECT_EQ(high.translated_call.regs.a, 0x65 + (stacks >> 4));
        EXPECT_EQ(high.translated_call.regs.hl(), 0x5566);
        EXPECT_EQ(high.translated_call.regs.bc(), 0x1122);
        GuestCallOnBothPaths low = run(COUNTED_LOW, [&](GuestMachine& m) { m.write8(ITEM_STACKS, stacks); });
        EXPECT_EQ(low.translated_call.regs.a, 0x6B + (stacks & 15));
    }
    // Literal results for $42, independent of the formula in the loop.
    GuestCallOnBothPaths four = run(COUNTED_HIGH, [](GuestMachine& m) { m.write8(ITEM_STACKS, 0x42); });
    EXPECT_EQ(four.translated_call.regs.a, 0x69) << "item $12 four times";
    GuestCallOnBothPaths two = run(COUNTED_LOW, [](GuestMachine& m) { m.write8(ITEM_STACKS, 0x42); });
    EXPECT_EQ(two.translated_call.regs.a, 0x6D) << "item $16 twice";
}

TEST(ShopMemberItems, TheWindowBlockAndTheMarkCells) {
    const Bytes top = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65};
    const Bytes blank = {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69};
    const Bytes bottom = {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
    // The block begins with its width 12 and height 7, followed by 7 * 12 tile numbers: 86 bytes
    // in all.
    Bytes expected = {12, 7};
    auto add = [&](const Bytes& row) { expected.insert(expected.end(), row.begin(), row.end()); };
    add(top);
    for (int r = 0; r < 3; ++r) {
        Bytes names = {0x68, 0x7E};
        // The tiles run from $05 to $1F, nine to a row. With tile 0 at 0x9000, tile 5 lies at
        // 0x9050, which is NAMES, so these cells show the printed lines.
        for (int i = 0; i < 9; ++i) names.push_back(uint8_t(0x05 + 9 * r + i));
        names.push_back(0x69);
        add(names);
        // A blank row follows the first two name rows and the bottom edge follows the third, which
        // makes 1 + 3 * 2 = 7 rows.
        add(r < 2 ? blank : bottom);
    }
    Bytes got;
    for (size_t i = 0; i < expected.size(); ++i) got.push_back(rom(BANK, uint16_t(ITEM_WINDOW_BLOCK + i)));
    EXPECT_EQ(got, expected);
    // The first three words are the offsets in MARKS; $FFFF closes the list.
    const uint16_t marks[4] = {0x0068, 0x00A8, 0x00E8, 0xFFFF};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rom_word(BANK, uint16_t(MARK_CELLS + 2 * i)), marks[i]);
}

}  // namespace
