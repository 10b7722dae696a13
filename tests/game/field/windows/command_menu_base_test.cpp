// The command menu's base windows and small steps on both paths: the window
// map's blanking (tiles, and attributes on the colour model only), the party
// window by game and party size, the party status rows in party order, the
// gold, the status mark rule, the records cleared at opening, the item
// cursor placements and the equipment command's first member.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "field/menu/menu_frames.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using quillfire_test::field::fill_ram;
using Bytes = std::vector<uint8_t>;

// Guest bank of the routines called here, and the tile a cleared cell must hold. The same 0x7E
// also stands for suppressed leading zeros and for an empty status mark in the tables further
// down.
constexpr uint8_t BANK = 0x03, TILE_BLANK = 0x7E;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD;
constexpr uint16_t ITEM_SECOND_PAGE = 0xC90F, ITEM_COUNT = 0xC910, ITEM_PAGE = 0xC912, ITEM_CURSOR = 0xC8B2;
constexpr uint16_t EQUIPPED = 0xD44F, ITEM_TAKEN = 0xD450;

// Copies the 32 by 32 cells of the map at guest address 0x9C00, which is offset 0x1C00 into video
// memory. Bank 1 has the colour attributes at the same offsets. The result is a copy, so it does
// not follow later writes.
Bytes window_map(const GuestMachine& m, int bank = 0) {
    const uint8_t* v = m.ctx().vram + bank * 0x2000 + 0x1C00;
    return Bytes(v, v + 0x400);
}
// Tile in bank 0 at a window map position, 32 cells to a row and both coordinates from zero.
// Nothing checks the range, so a column past 31 reads the next row.
uint8_t cell(const GuestMachine& m, int column, int row) { return m.ctx().vram[0x1C00 + 32 * row + column]; }
// Seeds one bank with a value the routine under test does not write there. A cell that still holds
// it afterwards was left alone.
void fill_window_map(GuestMachine& m, int bank, uint8_t value) {
    std::fill(m.ctx().vram + bank * 0x2000 + 0x1C00, m.ctx().vram + bank * 0x2000 + 0x2000, value);
}
GuestOptions model(uint32_t m) {
    GuestOptions o;
    o.model = m;
    return o;
}
// The checks shared by the tests here: both paths agree and the translated call came back. They
// are EXPECT because gtest's ASSERT needs a void function. The reference points into r, so r must
// be a named object that outlives it.
GuestMachine& returned(GuestCallOnBothPaths& r) {
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    return r.translated;
}

// --- Blanking ---------------------------------------------------------------

TEST(WindowMapBlank, EveryCellBecomesTheBlankTileAndTheAttributesStay) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5908, [](GuestMachine& m) {
        // The two banks get different values, so a fill that went to the wrong bank would show in
        // one of the two comparisons.
        fill_window_map(m, 0, 0x11), fill_window_map(m, 1, 0x05);
        // The cell directly before the window map, at 0x9BFF. It catches a fill that begins one
        // cell too early.
        m.ctx().vram[0x1BFF] = 0x22;
    });
    GuestMachine& m = returned(r);
    EXPECT_EQ(window_map(m), Bytes(0x400, TILE_BLANK));
    EXPECT_EQ(window_map(m, 1), Bytes(0x400, 0x05));
    EXPECT_EQ(m.ctx().vram[0x1BFF], 0x22) << "the first map's last cell";
}

TEST(WindowMapBlank, TheFillWritesExactlyTheCellsAsked) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x590E, [](GuestMachine& m) {
        fill_window_map(m, 0, 0x11);
        // HL is the first cell and BC the number of cells. 0x9C21 is row 1, column 1, so a count
        // of one must change index 0x21 and neither neighbour.
        m.set_hl(0x9C21), m.set_bc(1);
    });
    GuestMachine& m = returned(r);
    Bytes want(0x400, 0x11);
    want[0x21] = TILE_BLANK;
    EXPECT_EQ(window_map(m), want);
    // On return HL has moved past the last cell written and BC has counted down to zero.
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9C22);
    EXPECT_EQ(r.translated_call.regs.bc(), 0);
}

TEST(WindowMapBlank, PartyRowsAreBlankedAndNothingAroundThem) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x59AB, [](GuestMachine& m) { fill_window_map(m, 0, 0x11); });
    GuestMachine& m = returned(r);
    const Bytes map = window_map(m);
    for (size_t i = 0; i < map.size(); ++i) {
        // 32 cells make a row, so 0x180 is the start of row 12 and 0x240 the start of row 18. The
        // blanked block is rows 12 to 17 at the full map width, 192 cells.
        const bool party_rows = i >= 0x180 && i < 0x240;
        ASSERT_EQ(map[i], party_rows ? TILE_BLANK : 0x11) << "cell " << i;
    }
}

TEST(WindowAttributes, ColourModelClearsTheSecondBankAndSelectsTheFirstAgain) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x591B, [](GuestMachine& m) {
        // The colour flag in RAM is what lets the routine clear the attributes. The
        // ColourFlagClear case below runs the colour model without it and expects no write.
        m.write8(CGB_FLAG, 1);
        fill_window_map(m, 0, 0x11), fill_window_map(m, 1, 0x07);
        // Last attribute cell of the first map in bank 1, just below the range to be cleared.
        m.ctx().vram[0x2000 + 0x1BFF] = 0x07;
    });
    GuestMachine& m = returned(r);
    EXPECT_EQ(window_map(m, 1), Bytes(0x400, 0x00));
    EXPECT_EQ(window_map(m), Bytes(0x400, 0x11));
    EXPECT_EQ(m.ctx().vram[0x2000 + 0x1BFF], 0x07);
    // 0xFF4F is the bank select register and only its bit 0 chooses the bank, so the other bits
    // are masked off. Leaving bank 1 selected would send later tile writes into the attributes.
    EXPECT_EQ(m.read8(0xFF4F) & 1, 0) << "VRAM bank 0 selected";
}

struct HardwareCase {
    const char* name;
    uint32_t model;
    // Written to SGB_FLAG as it stands. The SuperGameBoy case differs from Monochrome in this
    // value alone.
    uint8_t sgb;
};
class WindowAttributesElsewhere : public testing::TestWithParam<HardwareCase> {};

TEST_P(WindowAttributesElsewhere, WritesNothing) {
    const HardwareCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        BANK, 0x591B,
        [&k](GuestMachine& m) {
            // Both flags are written in each case, so the outcome does not hang on what the
            // machine's RAM starts with.
            m.write8(CGB_FLAG, 0), m.write8(SGB_FLAG, k.sgb);
            fill_window_map(m, 0, 0x11);
            // The second video bank belongs to the colour hardware, so it is seeded and compared
            // on that model alone.
            if (k.model == GB_MODEL_CGB) fill_window_map(m, 1, 0x07);
        },
        model(k.model));
    GuestMachine& m = returned(r);
    EXPECT_EQ(window_map(m), Bytes(0x400, 0x11));
    if (k.model == GB_MODEL_CGB) {
        // The attributes stay even though this model has the bank, which shows that the flag
        // decides and not the hardware.
        EXPECT_EQ(window_map(m, 1), Bytes(0x400, 0x07));
    }
}

INSTANTIATE_TEST_SUITE_P(Hardware, WindowAttributesElsewhere,
                         testing::Values(HardwareCase{"Monochrome", GB_MODEL_DMG, 0},
                                         HardwareCase{"SuperGameBoy", GB_MODEL_DMG, 1},
                                         HardwareCase{"ColourFlagClear", GB_MODEL_CGB, 0}),
                         [](const testing::TestParamInfo<HardwareCase>& i) { return std::string(i.param.name); });

// --- Party window -----------------------------------------------------------

struct PartyWindowCase {
    const char* name;
    // Width is in cells. One and two members give 6 * count + 1, so 7 and 13, but three give 20,
    // the full visible width, and not 19.
    uint8_t game, count, width;
};
class PartyWindow : public testing::TestWithParam<PartyWindowCase> {};

TEST_P(PartyWindow, TheBlockOfTheGameAndCountAndTheFontTiles) {
    const PartyWindowCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5971, [&k](GuestMachine& m) {
        m.write8(field::GAME_SELECT, k.game), m.write8(field::PARTY_COUNT, k.count);
        fill_window_map(m, 0, 0x11);
        // Four tiles' worth of bytes at 0x94C0, 16 bytes a tile. The font covers the first two and
        // the rest shows where the copy stops.
        std::fill(m.ctx().vram + 0x14C0, m.ctx().vram + 0x1500, uint8_t(0x3C));
        // Carry is set on entry, so a routine that took it as clear in its arithmetic would give a
        // different block.
        m.set_flags(false, false, false, true);  // whatever the flags on entry
    });
    GuestMachine& m = returned(r);
    for (int row = 12; row < 18; ++row) {
        for (int c = 0; c < 32; ++c) {
            const uint8_t t = cell(m, c, row);
            // Cells right of the block must keep the seed and cells inside it must have lost it.
            // Together the two branches pin the exact width on each of the six rows.
            if (c >= k.width) {
                ASSERT_EQ(t, 0x11) << "row " << row << " column " << c;
            } else {
                ASSERT_NE(t, 0x11) << "row " << row << " column " << c;
            }
        }
    }
    // Corner tiles: top left, top right and bottom right. The two on the right follow the width of
    // the case, so a block cut off at its edge fails here even if the cells were overwritten.
    EXPECT_EQ(cell(m, 0, 12), 0x64);
    EXPECT_EQ(cell(m, k.width - 1, 12), 0x65);
    EXPECT_EQ(cell(m, k.width - 1, 17), 0x67);
    EXPECT_EQ(cell(m, 0, 11), 0x11);
    const Bytes font = built_content("window_font.bin");
    // Two tiles of 16 bytes. The size is asserted first, since a content file of another length
    // would make the comparison below meaningless.
    ASSERT_EQ(font.size(), 32u);
    EXPECT_EQ(Bytes(m.ctx().vram + 0x14C0, m.ctx().vram + 0x14E0), font);
    EXPECT_EQ(m.ctx().vram[0x14E0], 0x3C) << "two tiles only";
}

INSTANTIATE_TEST_SUITE_P(Parties, PartyWindow,
                         testing::Values(PartyWindowCase{"FirstGameNoCount", 0, 0, 7},
                                         PartyWindowCase{"FirstGameHero", 0, 1, 7},
                                         PartyWindowCase{"SecondGameOne", 1, 1, 7},
                                         PartyWindowCase{"SecondGameTwo", 1, 2, 13},
                                         PartyWindowCase{"SecondGameThree", 1, 3, 20}),
                         [](const testing::TestParamInfo<PartyWindowCase>& i) { return std::string(i.param.name); });

// --- Party status rows ------------------------------------------------------

struct RowsCase {
    const char* name;
    uint8_t game, count;
    // Columns expected on screen. It is separate from count because the first game shows one
    // column even with a count of 3.
    int columns;
};
class PartyStatusRows : public testing::TestWithParam<RowsCase> {};

TEST_P(PartyStatusRows, OneColumnAMemberInPartyOrder) {
    const RowsCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x59B5, [&k](GuestMachine& m) {
        MenuParty p;
        // The order differs from the record numbers, so column 0 must show member 1, column 1
        // member 2 and column 2 member 0. Reading the records straight through would fail.
        p.game = k.game, p.count = k.count, p.order = {1, 2, 0};
        // Level is stored one below what is shown: 0 prints as 1, 254 as 255 and 9 as 10. The
        // other values cover three digits, a zero inside a number, a lone zero and blanked leading
        // cells.
        p.members[1] = {.level = 0, .hp = 205, .mp = 0, .status = 0x40};
        p.members[2] = {.level = 254, .hp = 9, .mp = 99, .status = 0x04};
        p.members[0] = {.level = 9, .hp = 0, .mp = 5, .status = 0x80};
        menu_party(m, p);
        fill_window_map(m, 0, 0x11);
    });
    GuestMachine& m = returned(r);
    // mark, then hit points, magic points, level + 1 as three cells
    const uint8_t want[3][4][3] = {{{0x11, 0x11, 0x53}, {0x72, 0x70, 0x75}, {0x7E, 0x7E, 0x70}, {0x7E, 0x7E, 0x71}},
                                   {{0x11, 0x11, 0x52}, {0x7E, 0x7E, 0x79}, {0x7E, 0x79, 0x79}, {0x72, 0x75, 0x75}},
                                   {{0x11, 0x11, 0x51}, {0x7E, 0x7E, 0x70}, {0x7E, 0x7E, 0x75}, {0x7E, 0x71, 0x70}}};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 4; ++row) {
            for (int c = 0; c < 3; ++c) {
                // Columns start at 3, 9 and 15 on rows 13 to 16. A column the party does not have
                // must still hold the seed. The mark row writes its third cell only, hence the two
                // 0x11 before each mark.
                const uint8_t expected = col < k.columns ? want[col][row][c] : 0x11;
                EXPECT_EQ(cell(m, 3 + 6 * col + c, 13 + row), expected)
                    << "column " << col << " row " << 13 + row << " cell " << c;
            }
        }
    }
    // nothing else written
    const Bytes map = window_map(m);
    int written = 0;
    for (uint8_t t : map) written += t != 0x11;
    int expected_written = 0;
    // Ten cells a column: one for the mark and three for each of the three numbers. Leading blanks
    // are 0x7E and count as written, so three columns make 30.
    for (int col = 0; col < k.columns; ++col) expected_written += 10;
    EXPECT_EQ(written, expected_written);
}

INSTANTIATE_TEST_SUITE_P(Parties, PartyStatusRows,
                         testing::Values(RowsCase{"FirstGameOneColumnWhateverTheCount", 0, 3, 1},
                                         RowsCase{"SecondGameOne", 1, 1, 1}, RowsCase{"SecondGameTwo", 1, 2, 2},
                                         RowsCase{"SecondGameThree", 1, 3, 3}),
                         [](const testing::TestParamInfo<RowsCase>& i) { return std::string(i.param.name); });

// --- Gold -------------------------------------------------------------------

struct GoldCase {
    const char* name;
    uint32_t gold;
    uint8_t cells[5];
};
class GoldWindow : public testing::TestWithParam<GoldCase> {};

TEST_P(GoldWindow, TheWindowAndTheAmountInFiveCells) {
    const GoldCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5950, [&k](GuestMachine& m) {
        // Three bytes, lowest first. The amount 70123 is 0x0111EB and goes in as EB, 11, 01, so a
        // routine that dropped the third byte would show 4587.
        m.write8(GOLD, uint8_t(k.gold)), m.write8(GOLD + 1, uint8_t(k.gold >> 8)), m.write8(GOLD + 2, uint8_t(k.gold >> 16));
        fill_window_map(m, 0, 0x11);
    });
    GuestMachine& m = returned(r);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(cell(m, 14 + c, 1), k.cells[c]) << "cell " << c;
    // The window covers columns 12 to 19 and rows 0 to 2. Two of its corners are checked, then one
    // cell to its left and one below it, which must keep the seed.
    EXPECT_EQ(cell(m, 12, 0), 0x64);
    EXPECT_EQ(cell(m, 13, 1), 0x50);
    EXPECT_EQ(cell(m, 19, 2), 0x67);
    EXPECT_EQ(cell(m, 11, 0), 0x11);
    EXPECT_EQ(cell(m, 12, 3), 0x11);
}

// Leading zeros become blanks, but the last cell prints its digit even for an amount of 0. In 305
// the zero stands inside the number and is printed.
INSTANTIATE_TEST_SUITE_P(Amounts, GoldWindow,
                         testing::Values(GoldCase{"None", 0, {0x7E, 0x7E, 0x7E, 0x7E, 0x70}},
                                         GoldCase{"Most", 99999, {0x79, 0x79, 0x79, 0x79, 0x79}},
                                         GoldCase{"PastSixteenBits", 70123, {0x77, 0x70, 0x71, 0x72, 0x73}},
                                         GoldCase{"Some", 305, {0x7E, 0x7E, 0x73, 0x70, 0x75}}),
                         [](const testing::TestParamInfo<GoldCase>& i) { return std::string(i.param.name); });

// --- Status mark ------------------------------------------------------------

struct MarkCase {
    const char* name;
    uint8_t status, mark;
};
class PartyStatusMark : public testing::TestWithParam<MarkCase> {};

TEST_P(PartyStatusMark, TheMarkInCWithADeHlAndTheFlagsKept) {
    const MarkCase& k = GetParam();
    for (uint8_t member : {0, 1, 2}) {
        for (bool z : {false, true}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5B4E, [&](GuestMachine& m) {
                fill_ram(m, 0x00);
                m.write8(uint16_t(record(member) + 0x20), k.status);
                // Another member gets 0x80, whose mark is 0x51. Reading the wrong record would
                // then show in the cases that expect a different mark. For member 2 the neighbour
                // wraps round to member 0.
                m.write8(uint16_t(record((member + 1) % 3) + 0x20), 0x80);
                m.set_a(member), m.set_de(0x5678), m.set_hl(0x9ABC), m.set_bc(0x1234);
                // Neighbouring flags get opposite values and the loop runs both patterns, so each
                // flag is seen kept both set and clear.
                m.set_flags(z, !z, z, !z);
            });
            returned(r);
            const GuestRegisters& g = r.translated_call.regs;
            // The mark comes back in C. B is not compared, so these checks promise nothing about
            // it.
            EXPECT_EQ(g.c, k.mark) << "member " << int(member);
            EXPECT_EQ(g.a, member);
            EXPECT_EQ(g.de(), 0x5678);
            EXPECT_EQ(g.hl(), 0x9ABC);
            EXPECT_EQ(g.zf, z);
            EXPECT_EQ(g.nf, !z);
            EXPECT_EQ(g.hf, z);
            EXPECT_EQ(g.cf, !z);
        }
    }
}

// The first match wins: bit 7 gives 0x51, then bit 6 gives 0x53, then any of bits 0 to 2 gives
// 0x52, otherwise the blank. So 0x47 gives 0x53 although its low bits are set, and 0x38 gives
// 0x7E.
INSTANTIATE_TEST_SUITE_P(Statuses, PartyStatusMark,
                         testing::Values(MarkCase{"None", 0x00, 0x7E}, MarkCase{"FallenOverEverything", 0xC7, 0x51},
                                         MarkCase{"Fallen", 0x80, 0x51}, MarkCase{"BitSixOverCurses", 0x47, 0x53},
                                         MarkCase{"BitSix", 0x40, 0x53}, MarkCase{"CurseBitZero", 0x01, 0x52},
                                         MarkCase{"CurseBitOne", 0x02, 0x52}, MarkCase{"CurseBitTwo", 0x04, 0x52},
                                         MarkCase{"BitsThreeToFive", 0x38, 0x7E}),
                         [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

// --- Small steps ------------------------------------------------------------

TEST(FallenRecords, BitSixLeavesEveryRecordWithNoHitPoints) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5AC0, [](GuestMachine& m) {
        fill_ram(m, 0x00);
        // A count of 1 with three records prepared. Record 2 must still be handled, so the routine
        // may not stop at the party's size.
        m.write8(field::PARTY_COUNT, 1);
        // Hit points are at offset 0x0C and status at 0x20. With no hit points 0xFF must become
        // 0xBF: bit 6 goes and the other seven stay.
        m.write8(uint16_t(record(0) + 0x0C), 0), m.write8(uint16_t(record(0) + 0x20), 0xFF);
        // A single hit point is enough to keep bit 6.
        m.write8(uint16_t(record(1) + 0x0C), 1), m.write8(uint16_t(record(1) + 0x20), 0x40);
        m.write8(uint16_t(record(2) + 0x0C), 0), m.write8(uint16_t(record(2) + 0x20), 0x40);
        m.write8(uint16_t(record(3) + 0x0C), 0), m.write8(uint16_t(record(3) + 0x20), 0x40);
    });
    GuestMachine& m = returned(r);
    EXPECT_EQ(m.read8(uint16_t(record(0) + 0x20)), 0xBF);
    EXPECT_EQ(m.read8(uint16_t(record(1) + 0x20)), 0x40);
    EXPECT_EQ(m.read8(uint16_t(record(2) + 0x20)), 0x00) << "beyond the party's count too";
    EXPECT_EQ(m.read8(uint16_t(record(3) + 0x20)), 0x40) << "the work record behind is not a member";
}

TEST(ColumnStep, HlPlusSixTimesC) {
    for (bool carry : {false, true}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5A29, [&](GuestMachine& m) {
            // C is 2, so HL moves on by 12 from 0x9DFE to 0x9E0A. The low byte overflows, which
            // makes the step into H part of the test. B holds 0x77 and must not enter the product.
            m.set_hl(0x9DFE), m.set_bc(0x7702), m.set_de(0x1234);
            m.set_flags(false, false, false, carry);
        });
        returned(r);
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(g.hl(), 0x9E0A) << "carry on entry " << carry;
        // BC comes back as the offset that was added, 6 * 2, with B cleared. A caller that needs
        // its old C has to save it.
        EXPECT_EQ(g.bc(), 0x000C);
        EXPECT_EQ(g.de(), 0x1234);
    }
}

TEST(EquipmentStart, MemberZeroFirst) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x574D, [](GuestMachine& m) {
        // Three nonzero bytes go in and only the substate may be reset. The other two show that
        // the state and step are left to the caller.
        m.write8(MENU_SUBSTATE, 2), m.write8(MENU_STATE, 2), m.write8(MENU_STEP, 2);
    });
    GuestMachine& m = returned(r);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0);
    EXPECT_EQ(m.read8(MENU_STATE), 2);
    EXPECT_EQ(m.read8(MENU_STEP), 2);
}

// --- Item cursor ------------------------------------------------------------

struct CursorCase {
    const char* name;
    uint8_t equipped, count, second_page, taken, page_in;
    uint8_t page_42e6, row_42e6;  // func_03_42e6: the page and row
    uint8_t row_4312;             // func_03_4312 on page_in
};
class ItemCursor : public testing::TestWithParam<CursorCase> {};

void item_list(GuestMachine& m, const CursorCase& k) {
    m.write8(EQUIPPED, k.equipped), m.write8(ITEM_COUNT, k.count), m.write8(ITEM_SECOND_PAGE, k.second_page);
    // 0x44 lies outside the rows 0 to 4, so finding it afterwards means that the cursor was not
    // written.
    m.write8(ITEM_TAKEN, k.taken), m.write8(ITEM_PAGE, k.page_in), m.write8(ITEM_CURSOR, 0x44);
}

TEST_P(ItemCursor, OnTheFirstUnequippedItem) {
    const CursorCase& k = GetParam();
    GuestCallOnBothPaths a = call_on_both_paths(BANK, 0x42E6, [&k](GuestMachine& m) { item_list(m, k); });
    GuestMachine& m = returned(a);
    EXPECT_EQ(m.read8(ITEM_PAGE), k.page_42e6) << "page";
    EXPECT_EQ(m.read8(ITEM_CURSOR), k.row_42e6) << "row";
    // A second run from the same starting bytes, not a continuation of the first, because the
    // first routine may already have changed the page.
    GuestCallOnBothPaths b = call_on_both_paths(BANK, 0x4312, [&k](GuestMachine& m) { item_list(m, k); });
    GuestMachine& n = returned(b);
    EXPECT_EQ(n.read8(ITEM_PAGE), k.page_in) << "the page shown is kept";
    EXPECT_EQ(n.read8(ITEM_CURSOR), k.row_4312) << "row on the page shown";
}

// Equipped items come first, so their number is the index of the first unequipped one, at five
// rows a page. Six of eight gives page 1, row 1. The second routine keeps the page and uses row 0
// when that item is on the other page. With all equipped, or no second page count, both fall back
// to row 0. With ItemTaken at 2 nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Lists, ItemCursor,
    testing::Values(CursorCase{"ThreeEquippedOfSeven", 3, 7, 2, 0, 0, 0, 3, 3},
                    CursorCase{"ThreeEquippedOfSevenOnPageTwo", 3, 7, 2, 0, 1, 0, 3, 0},
                    CursorCase{"SixEquippedOfEight", 6, 8, 3, 0, 1, 1, 1, 1},
                    CursorCase{"SixEquippedOfEightOnPageOne", 6, 8, 3, 0, 0, 1, 1, 0},
                    CursorCase{"AllEquipped", 4, 4, 0, 0, 0, 0, 0, 0},
                    CursorCase{"NothingHeld", 0, 0, 0, 0, 0, 0, 0, 0},
                    CursorCase{"FiveEquippedOfFive", 5, 5, 0, 0, 0, 0, 0, 0},
                    CursorCase{"FiveEquippedOfSix", 5, 6, 1, 0, 0, 1, 0, 0},
                    CursorCase{"FiveEquippedOfSixOnPageTwo", 5, 6, 1, 0, 1, 1, 0, 0},
                    CursorCase{"FourEquippedOfSix", 4, 6, 1, 0, 0, 0, 4, 4},
                    CursorCase{"NoSecondPageCount", 7, 9, 0, 0, 1, 0, 0, 0},
                    CursorCase{"ItemTaken", 3, 7, 2, 2, 1, 1, 0x44, 0x44}),
    [](const testing::TestParamInfo<CursorCase>& i) { return std::string(i.param.name); });

}  // namespace
