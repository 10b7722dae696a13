// The name-entry content of the image: the name screen's block with the
// character page laid out on the grid, the page message in grid order, the
// grid's table, the party-set-up bank's bytes and the setup steps on both
// paths (where the routines they call are written).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/text/message_tables.h"

namespace {

using namespace quillfire_test;

// Checks the name screen's data in the ROM image and the steps that put it on the screen. The
// first tests read bytes straight from the image and tie three tables together: the screen block,
// the character page's message and the grid table have to agree cell by cell. The later tests call
// bank 6 routines on both paths, require an empty difference and then look at the translated
// machine. Memory is first given values that differ from the expected ones, so that a missing
// write is noticed.
constexpr uint16_t SCREEN_BLOCK = 0x5E6F, GRID_TABLE = 0x5778, SECOND_TABLE_GROUPS = 0x525C;
constexpr uint8_t PAGE_FIRST_TILE = 0x84, BLANK = 0x7E;

// The BG column of grid cell (r, c) and the cell's place in the page.
int grid_column(int c) { return c <= 12 ? 1 + c : 2 + c; }
// Rows 0 to 2 have 17 characters each, row 3 has 13 and row 4 has 6, 70 in total. The remaining
// columns of rows 3 and 4 belong to the delete and end areas.
bool is_character_cell(int r, int c) { return r < 3 || (r == 3 && c <= 12) || (r == 4 && c <= 5); }

TEST(NameScreen, ShowsEachCellsCharacterOnTheGrid) {
    // The block starts with its width and height, then holds 20 * 18 tile numbers row by row.
    ASSERT_EQ(rom_byte(0x06, SCREEN_BLOCK), 20);
    ASSERT_EQ(rom_byte(0x06, SCREEN_BLOCK + 1), 18);
    // Skips the two size bytes: tile(1, 8) is at offset 2 + 20 + 8 = 30, address 0x5E8D.
    auto tile = [](int row, int column) { return rom_byte(0x06, uint16_t(SCREEN_BLOCK + 2 + 20 * row + column)); };
    const std::vector<uint8_t> page =
        message_text(0x0E, message_text_address(0x0E, SECOND_TABLE_GROUPS, 3, 1), 100);
    // An ASSERT, because the loop below indexes the page up to 69 and must not run past its end.
    ASSERT_EQ(page.size(), 76u) << "75 glyphs and the end";
    // Counts character cells only. The cells skipped below use up no glyph, so index stays in step
    // with the page.
    int index = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 17; ++c) {
            const uint8_t code = rom_byte(0x06, uint16_t(GRID_TABLE + 17 * r + c));
            if (!is_character_cell(r, c)) {
                EXPECT_EQ(code, 0xB0) << r << "," << c;
                continue;
            }
            // Cell (1, 13) is character 17 + 13 = 30, so BG row 9, column 15 has to hold tile 0x84
            // + 30 = 0xA2.
            EXPECT_EQ(tile(7 + 2 * r, grid_column(c)), PAGE_FIRST_TILE + index) << r << "," << c;
            EXPECT_EQ(page[index], code) << "page glyph " << index;
            EXPECT_EQ(tile(8 + 2 * r, grid_column(c)), BLANK) << "underline row";
            ++index;
        }
    }
    // The page has 75 glyphs, so five of them have no cell on the grid.
    EXPECT_EQ(index, 70);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tile(1, 8 + i), 0x80 + i) << "name box";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tile(2, 8 + i), BLANK) << "name mark row";
    // The labels stand on the BG rows of grid rows 3 and 4. Four cells here and three for the end
    // label match the widths of their underlines.
    for (int c = 15; c < 19; ++c) EXPECT_NE(tile(13, c), BLANK) << "delete label";
    for (int c = 15; c < 18; ++c) EXPECT_NE(tile(15, c), BLANK) << "end label";
    EXPECT_EQ(tile(15, 18), BLANK);
}

TEST(PartySetupBank, HoldsItsNumberAndIsEmptyBehindItsCode) {
    EXPECT_EQ(rom_byte(0x07, 0x4000), 0x07);
    EXPECT_EQ(rom_byte(0x07, 0x417B), 0xC9) << "the last ret";
    // Starts right behind the ret checked above, so both addresses move together when the bank's
    // code changes length. ASSERT stops at the first stray byte instead of reporting up to 16004
    // of them.
    for (uint32_t a = 0x417C; a < 0x8000; ++a) ASSERT_EQ(rom_byte(0x07, uint16_t(a)), 0xFF) << std::hex << a;
}

TEST(CharacterPage, PrintsPageZeroIntoItsTiles) {
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4C79, [](GuestMachine& m) {
        m.write8(0xFF40, 0x00);
        m.fill(0xDC00, 0xA8, 0xFF);
        // A pattern over the tiles 0x80 to 0xFF, so that printed and untouched tiles can be told
        // apart.
        m.fill(0x8800, 0x800, 0x33);
        m.write8(0xC8B2, 0);  // page 0
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(0xC805), 3);
    EXPECT_EQ(m.read8(0xC806), 1);
    // Four tiles of 16 bytes, 0x80 to 0x83. The page starts behind them at 0x8840, which is tile
    // 0x84.
    EXPECT_EQ(m.read(0x8800, 0x40), std::vector<uint8_t>(0x40, 0x33)) << "the name box stays";
    EXPECT_NE(m.read(0x8840, 16), std::vector<uint8_t>(16, 0x33));
    EXPECT_NE(m.read(0x8840, 16), m.read(0x8850, 16)) << "two glyphs printed, not a cleared canvas";
    EXPECT_NE(m.read(0x8840 + 16 * 69, 16), std::vector<uint8_t>(16, 0x33)) << "the last grid glyph";
    // The 75 glyphs fill 16 * 75 = 0x4B0 bytes, so 0x8CF0 is the first tile that has to stay as it
    // was.
    EXPECT_EQ(m.read(0x8840 + 16 * 75, 16), std::vector<uint8_t>(16, 0x33)) << "past the page";
}

struct SetupCase {
    const char* name;
    uint16_t entry;
    uint8_t step_before, step_after;
    bool cleared;  // the speed reset and the cleared record
};

class NameEntrySetup : public testing::TestWithParam<SetupCase> {};

TEST_P(NameEntrySetup, DrawsTheScreenAndShowsTheFigure) {
    const SetupCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, k.entry, [&](GuestMachine& m) {
        m.write8(0xFF40, 0x00);
        m.fill(0xDC00, 0xA8, 0xFF);
        // Not the reset value 4, so the check can tell a reset from a value left alone.
        m.write8(0xC824, 6);
        // 0xD31B and 0xD31C hold the record's address 0xC9E0, low byte first.
        m.write8(0xC8EA, 0), m.write8(0xD31A, 0), m.write8(0xD31B, 0xE0), m.write8(0xD31C, 0xC9);
        m.fill(0xC9E0, 8, 0x0C);
        // 18 bytes are the 16 of the name buffer and two behind it, which have to keep 0x77.
        m.fill(0xC8B0, 8, 0x77), m.fill(0xC8C3, 18, 0x77);
        m.write8(0xC8A9, k.step_before);
        m.write8(0xC8AE, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(0xC8A9), k.step_after);
    EXPECT_EQ(m.read8(0xC8AE), 1);
    EXPECT_EQ(m.read8(0xC824), k.cleared ? 4 : 6);
    EXPECT_EQ(m.read(0xC9E0, 8), std::vector<uint8_t>(8, k.cleared ? 0 : 0x0C));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.read(uint16_t(0xC8C3 + 2 * i), 2), (std::vector<uint8_t>{0x94, 0}));
    EXPECT_EQ(m.read(0xC8D3, 2), (std::vector<uint8_t>{0x77, 0x77})) << "past the name buffer";
    EXPECT_EQ(m.read(0xC8B0, 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(m.read(0xC200, 5), (std::vector<uint8_t>{0x94, 0x94, 0x94, 0x94, 0xF0}));
    // The call may leave another bank mapped, and 0x5E71 lies in the switchable window. It is the
    // block's first tile, behind the two size bytes.
    m.map_bank(0x06);
    const std::vector<uint8_t> block = m.read(0x5E71, 20);
    EXPECT_EQ(m.read(0x9800, 20), block);
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 20; ++column) {
            // A row is 32 cells long in the BG map but 20 in the block: row 1, column 8 compares
            // 0x9828 with block offset 30.
            EXPECT_EQ(m.read8(uint16_t(0x9800 + 32 * row + column)),
                      rom_byte(0x06, uint16_t(SCREEN_BLOCK + 2 + 20 * row + column)))
                << "the whole screen is the block, at " << row << "," << column;
        }
    }
    EXPECT_EQ(m.read(0x9820, 12), (std::vector<uint8_t>{0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x80, 0x81,
                                                        0x82, 0x83}));
}

// Both entries draw the same screen with an empty name. The new hero's clears the record and
// resets 0xC824, while the rename's keeps both.
INSTANTIATE_TEST_SUITE_P(Entries, NameEntrySetup,
                         testing::Values(SetupCase{"NewHero", 0x4C1A, 8, 9, true},
                                         SetupCase{"Rename", 0x4C35, 17, 18, false}),
                         [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

struct BackCase {
    const char* name;
    uint16_t entry;
    uint8_t step_before, step_after;
};

class BackToTheList : public testing::TestWithParam<BackCase> {};

TEST_P(BackToTheList, RedrawsAndStepsBack) {
    const BackCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, k.entry, [&](GuestMachine& m) {
        m.write8(0xFF40, 0x00);
        m.fill(0xDC00, 0xA8, 0xFF);
        m.write8(0xC8A9, k.step_before);
        // Cursor and blink start away from 0, so the zeros checked below must have been written by
        // the step.
        m.write8(0xC8B0, 0x85), m.write8(0xC8AF, 9);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(0xC8A9), k.step_after);
    EXPECT_EQ(r.translated.read8(0xC8B0), 0);
    EXPECT_EQ(r.translated.read8(0xC8AF), 0);
}

// 10 is also the step in which the entry is left when B is pressed on an empty name.
INSTANTIATE_TEST_SUITE_P(Steps, BackToTheList,
                         testing::Values(BackCase{"EmptySlots", 0x4CFE, 10, 7}, BackCase{"UsedSlots", 0x4E71, 19, 15}),
                         [](const testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    uint8_t pressed, repeat, step_after;
};

class NewGameSpeed : public testing::TestWithParam<SpeedCase> {};

// Runs a single frame from step 12 and looks only at the step it leads to.
TEST_P(NewGameSpeed, GoesOnOrBack) {
    const SpeedCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4D29, [&](GuestMachine& m) {
        m.write8(0xFF40, 0x00);
        m.fill(0xDC00, 0xA8, 0xFF);
        m.write8(0xC8A9, 12);
        m.write8(0xC8B0, 2), m.write8(0xC8AF, 0);
        m.write8(0xC82A, k.pressed), m.write8(0xC82B, k.repeat);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(0xC8A9), k.step_after);
}

// A goes on to 13 and B goes back to 8, the step from which the new hero's name screen is set up.
// A direction or no button stays on 12.
INSTANTIATE_TEST_SUITE_P(Buttons, NewGameSpeed,
                         testing::Values(SpeedCase{"A", 0x01, 0, 13}, SpeedCase{"B", 0x02, 0, 8},
                                         SpeedCase{"Nothing", 0, 0, 12}, SpeedCase{"Right", 0, 0x10, 12}),
                         [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

}  // namespace
