// The title's screen tools on both paths: the blinking marks of a cell table,
// the message-speed row, the BG-map fills, the attribute-map clear and the
// Super Game Boy scene palettes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls the title's drawing and input routines by address, on the interpreted and the translated
// path, and checks the guest memory they leave. Each test first fills the target area with a
// marker value, so that a missing write and a write too many both show, then sets the registers or
// variables the routine takes its input from. It requires that the two paths report no difference,
// and after that reads the translated machine alone. The parameterised suites keep their inputs
// and expected results side by side in case tables.
constexpr uint8_t BANK = 0x06;
constexpr uint16_t ATTRIBUTE_CLEAR = 0x54C4, SCENE_PALETTES = 0x54DC, BLANK_FILL = 0x5527, TILE_FILL = 0x5529;
constexpr uint16_t FILL_FROM = 0x552E, MARKS = 0x5573, SPEED_ROW = 0x55BD;
constexpr uint16_t LCDC = 0xFF40, VBK = 0xFF4F, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t BLINK = 0xC8AF, CURSOR = 0xC8B0, JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B;
constexpr uint16_t SFX_REQUEST = 0xC8A6, TEXT_SPEED = 0xC824, CGB_FLAG = 0xC7FE;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, SGB_PALETTE_IDS = 0xC83F;
constexpr uint16_t SGB_PACKET_BUFFER = 0xC758, SGB_PACKET_NUMBER = 0xC755;
constexpr uint16_t TABLE = 0xD000;  // a cell table of the test's own
constexpr uint8_t CURSOR_MARK = 0x60, CHOSEN_MARK = 0x61, BLANK = 0x7E, BEFORE = 0x33;
constexpr uint8_t A = 0x01, B = 0x02, RIGHT = 0x10, LEFT = 0x20;

// The LCD off, so that every VRAM access is open and reads back.
void lcd_off(GuestMachine& m) { m.write8(LCDC, 0x00); }

// Reads the VRAM array itself, so the bank is chosen by the argument and not by VBK: bank 1, $9800
// is index 0x2000 + 0x1800 = 0x3800.
uint8_t vram(const GuestMachine& m, int bank, uint16_t address) {
    return m.ctx().vram[bank * 0x2000 + (address - 0x8000)];
}

// The end is exclusive, and an empty range gives true. The fills that start at $9800 rely on that,
// as they have no map cells before them to check.
bool vram_all(const GuestMachine& m, int bank, uint16_t first, uint16_t end, uint8_t value) {
    for (uint32_t a = first; a < end; ++a) {
        if (vram(m, bank, uint16_t(a)) != value) return false;
    }
    return true;
}

// Cells $9A00, $9A02, ... in the table at TABLE, ended by $FFFF.
std::vector<uint16_t> cells(int count) {
    std::vector<uint16_t> c;
    for (int i = 0; i < count; ++i) c.push_back(uint16_t(0x9A00 + 2 * i));
    return c;
}

// Words go in low byte first, as the routine reads them, with $FFFF behind the last. The cells
// named are in VRAM, so lcd_off must run before this for their markers to arrive.
void write_table(GuestMachine& m, const std::vector<uint16_t>& table) {
    uint16_t at = TABLE;
    for (uint16_t cell : table) m.write8(at++, uint8_t(cell)), m.write8(at++, uint8_t(cell >> 8));
    m.write8(at++, 0xFF), m.write8(at, 0xFF);
    for (uint16_t cell : table) m.write8(cell, BEFORE);
}

struct MarkCase {
    const char* name;
    // The counter is the value before the call. In the cursor byte, bits 0-6 are the entry and bit
    // 7 says it has been chosen: 0x82 is entry 2, chosen.
    uint8_t counter, cursor, entries;
    // Set apart from the entry count so that either limit, the count or the end word, can be the
    // one that stops the routine.
    int table_length;
    std::vector<uint8_t> tiles;  // the cells afterwards, table order
};

class TitleMarks : public testing::TestWithParam<MarkCase> {};

// The counter goes up by one on each call, but cells are drawn only if its old value has the low
// four bits clear. Bit 4 of that value then picks the phase: 0x00 and 0x20 show the cursor's mark,
// 0x10 blanks it. A chosen entry gets its own mark in both phases.
TEST_P(TitleMarks, DrawOnEverySixteenthCallAsTheCounterSays) {
    const MarkCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MARKS, [&](GuestMachine& m) {
        lcd_off(m);
        write_table(m, cells(k.table_length));
        m.write8(0x9A00 + 2 * k.table_length, BEFORE);  // the cell behind the end word's place
        m.write8(BLINK, k.counter);
        m.write8(CURSOR, k.cursor);
        // HL points at the cursor byte, DE at the table, and B holds the number of entries, hence
        // the shift by 8.
        m.set_hl(CURSOR), m.set_de(TABLE), m.set_bc(uint16_t(k.entries << 8));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(BLINK), uint8_t(k.counter + 1));
    EXPECT_EQ(m.read8(CURSOR), k.cursor) << "the cursor byte is only read";
    for (int i = 0; i < k.table_length; ++i) {
        EXPECT_EQ(m.read8(uint16_t(0x9A00 + 2 * i)), k.tiles[i]) << "cell " << i;
    }
    EXPECT_EQ(m.read8(uint16_t(0x9A00 + 2 * k.table_length)), BEFORE);
}

// What a call that only counts must leave of a three-cell table.
const std::vector<uint8_t> untouched3 = {BEFORE, BEFORE, BEFORE};

// 121 cells with the cursor's mark on the last, entry $78.
std::vector<uint8_t> mark_on_entry_0x78() {
    std::vector<uint8_t> tiles(0x79, BLANK);
    tiles[0x78] = CURSOR_MARK;
    return tiles;
}

// WrapsWithoutDrawing shows that the old counter decides: 0xFF becomes 0x00, yet nothing is drawn.
// The four CounterBit cases set one low bit each, so a test of fewer bits would be caught, and
// entry 0x78 does the same for bits 3-6 of the cursor. StopsAtTheEndWord asks for 5 entries of a
// 2-cell table; StopsAfterTheEntries asks for 2 of 3, and the cursor's entry 2 is then never
// reached.
INSTANTIATE_TEST_SUITE_P(Cases, TitleMarks,
                         testing::Values(MarkCase{"ShownPhase", 0x00, 1, 3, 3, {BLANK, CURSOR_MARK, BLANK}},
                                         MarkCase{"HiddenPhase", 0x10, 1, 3, 3, {BLANK, BLANK, BLANK}},
                                         MarkCase{"ShownAgain", 0x20, 0, 3, 3, {CURSOR_MARK, BLANK, BLANK}},
                                         MarkCase{
                                             "ChosenInTheShownPhase", 0x00, 0x82, 3, 3, {BLANK, BLANK, CHOSEN_MARK}},
                                         MarkCase{"ChosenDoesNotBlink", 0x30, 0x81, 3, 3, {BLANK, CHOSEN_MARK, BLANK}},
                                         MarkCase{"BetweenRedraws", 0x05, 1, 3, 3, untouched3},
                                         MarkCase{"WrapsWithoutDrawing", 0xFF, 1, 3, 3, untouched3},
                                         MarkCase{"CounterBit0", 0x01, 1, 3, 3, untouched3},
                                         MarkCase{"CounterBit1", 0x02, 1, 3, 3, untouched3},
                                         MarkCase{"CounterBit2", 0x04, 1, 3, 3, untouched3},
                                         MarkCase{"CounterBit3", 0x08, 1, 3, 3, untouched3},
                                         MarkCase{"DrawsWithBit6", 0x40, 1, 3, 3, {BLANK, CURSOR_MARK, BLANK}},
                                         MarkCase{"DrawsWithBit7", 0x80, 1, 3, 3, {BLANK, CURSOR_MARK, BLANK}},
                                         MarkCase{"EntryWithBits3To6", 0x00, 0x78, 0x79, 0x79, mark_on_entry_0x78()},
                                         MarkCase{"StopsAtTheEndWord", 0x00, 0, 5, 2, {CURSOR_MARK, BLANK}},
                                         MarkCase{"StopsAfterTheEntries", 0x00, 2, 2, 3, {BLANK, BLANK, BEFORE}}),
                         [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

struct SpeedCase {
    const char* name;
    // A and B are taken from the pressed byte, the directions from the repeat byte.
    uint8_t pressed, repeat, cursor, counter;
    // The result comes back in A: 1 for a choice, 0xFF for a cancel, 0 while the row stays open.
    uint8_t result, cursor_after, counter_after;
    int drawn;  // the speed whose cell shows a mark afterwards, or -1 for none drawn
    uint8_t mark;
};

class TitleSpeedRow : public testing::TestWithParam<SpeedCase> {};

// Every second cell of one map row: speed 0 is at $99C2, speed 7 at $99D0.
constexpr uint16_t speed_cell(int i) { return uint16_t(0x99C2 + 2 * i); }

TEST_P(TitleSpeedRow, MovesChoosesAndCancels) {
    const SpeedCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SPEED_ROW, [&](GuestMachine& m) {
        lcd_off(m);
        for (int i = 0; i < 8; ++i) m.write8(speed_cell(i), BEFORE);
        m.write8(JOY_PRESSED, k.pressed), m.write8(JOY_REPEAT, k.repeat);
        m.write8(CURSOR, k.cursor), m.write8(BLINK, k.counter);
        // The old speed 4 is not the speed of the cases that choose, so a store of 3 can be told
        // from no store.
        m.write8(TEXT_SPEED, 4), m.write8(SFX_REQUEST, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.result);
    EXPECT_EQ(m.read8(CURSOR), k.cursor_after);
    EXPECT_EQ(m.read8(BLINK), k.counter_after);
    // The speed is stored on a choice only, without the chosen bit: cursor 0x83 gives speed 3.
    // Moving or cancelling leaves the 4 from the setup.
    EXPECT_EQ(m.read8(TEXT_SPEED), k.result == 1 ? (k.cursor_after & 0x7F) : 4);
    EXPECT_EQ(m.read8(SFX_REQUEST), (k.pressed & A) ? 0x35 : 0);
    for (int i = 0; i < 8; ++i) {
        // A redraw writes all eight cells, so those without the mark must be blank, not merely
        // unmarked. Without a redraw all of them keep the marker.
        const uint8_t want = k.drawn < 0 ? BEFORE : (i == k.drawn ? k.mark : BLANK);
        EXPECT_EQ(m.read8(speed_cell(i)), want) << "speed " << i;
    }
}

// A move sets the blink counter back to 0 before the marks are drawn, so the cursor shows at once
// at its new place: from counter 0x07 the call draws and leaves 0x01. A choice doesn't restart it,
// so 0x05 becomes 0x06 and the chosen mark waits for the next redraw. B returns before the marks:
// counter 0x00 would draw, but stays 0x00. B and A both win over a direction, and left wins over
// right. The last case falls in the hidden phase, so its mark is a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleSpeedRow,
    testing::Values(SpeedCase{"AChoosesWithoutRestartingTheBlink", A, 0, 3, 0x05, 1, 0x83, 0x06, -1, 0},
                    SpeedCase{"AOnARedrawShowsTheChosenMark", A, 0, 3, 0x10, 1, 0x83, 0x11, 3, CHOSEN_MARK},
                    SpeedCase{"AWithADirectionIgnoresIt", A, LEFT, 3, 0x05, 1, 0x83, 0x06, -1, 0},
                    SpeedCase{"BCancelsAndDrawsNothing", B, LEFT, 3, 0x00, 0xFF, 3, 0x00, -1, 0},
                    SpeedCase{"LeftAtZeroWrapsToSeven", 0, LEFT, 0, 0x07, 0, 7, 0x01, 7, CURSOR_MARK},
                    SpeedCase{"RightAtSevenWrapsToZero", 0, RIGHT, 7, 0x07, 0, 0, 0x01, 0, CURSOR_MARK},
                    SpeedCase{"LeftBeforeRight", 0, LEFT | RIGHT, 5, 0x07, 0, 4, 0x01, 4, CURSOR_MARK},
                    SpeedCase{"NothingPressedOnlyCounts", 0, 0, 2, 0x03, 0, 2, 0x04, -1, 0},
                    SpeedCase{"NothingPressedOnARedraw", 0, 0, 2, 0x10, 0, 2, 0x11, 2, BLANK}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    uint32_t model;
    // The entries differ in where the tile comes from: BLANK_FILL brings its own, TILE_FILL takes
    // A, and FILL_FROM takes the byte in MATH_SCRATCH and starts at HL.
    uint16_t entry;
    uint8_t a;       // A on entry
    uint16_t hl;     // HL on entry (FILL_FROM only)
    uint8_t value;   // the tile written
    uint16_t first;  // the tiles' first cell
};

class TitleFills : public testing::TestWithParam<FillCase> {};

TEST_P(TitleFills, WriteRowsZeroToSeventeenAndClearTheirAttributes) {
    const FillCase& k = GetParam();
    const bool colour = k.model == GB_MODEL_CGB;
    GuestOptions options;
    options.model = k.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        BANK, k.entry,
        [&](GuestMachine& m) {
            lcd_off(m);
            m.write8(CGB_FLAG, colour);
            for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
                if (colour) m.write8(VBK, uint8_t(bank));
                // Both maps, $9800-$9FFF, get 0x55 in bank 0 and 0x56 in bank 1, so a write to the
                // wrong bank can't pass for an untouched cell.
                m.fill(0x9800, 0x800, uint8_t(0x55 + bank));
            }
            if (colour) m.write8(VBK, 0);
            // The input of FILL_FROM, which has A = 0 in its case and must still write 0x81. The
            // other two entries overwrite it with their own tile, as the check after the call
            // expects.
            m.write8(MATH_SCRATCH, 0x81);
            m.set_a(k.a), m.set_hl(k.hl);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.value);
    EXPECT_TRUE(vram_all(m, 0, k.first, k.first + 576, k.value));
    EXPECT_TRUE(vram_all(m, 0, k.first + 576, 0xA000, 0x55)) << "the rows after them";
    EXPECT_TRUE(vram_all(m, 0, 0x9800, k.first, 0x55)) << "the cells before them";
    if (colour) {
        // The attribute pass has a fixed start: even when the tiles go to $9C00-$9E3F, the
        // attributes cleared are those of $9800-$9A3F.
        EXPECT_TRUE(vram_all(m, 1, 0x9800, 0x9A40, 0x00)) << "the attributes of rows 0-17 of $9800";
        EXPECT_TRUE(vram_all(m, 1, 0x9A40, 0xA000, 0x56)) << "every other attribute";
        // Only bit 0 holds the bank; the other bits of VBK read as 1 on a colour machine.
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TitleFills,
    testing::Values(FillCase{"BlankColour", GB_MODEL_CGB, BLANK_FILL, 0x00, 0x0000, BLANK, 0x9800},
                    FillCase{"BlankMonochrome", GB_MODEL_DMG, BLANK_FILL, 0x00, 0x0000, BLANK, 0x9800},
                    FillCase{"TileColour", GB_MODEL_CGB, TILE_FILL, 0xB4, 0x0000, 0xB4, 0x9800},
                    FillCase{"TileMonochrome", GB_MODEL_DMG, TILE_FILL, 0x80, 0x0000, 0x80, 0x9800},
                    FillCase{"WindowMapClearsTheMainMapsAttributes", GB_MODEL_CGB, FILL_FROM, 0x00, 0x9C00, 0x81,
                             0x9C00}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

class TitleAttributeClear : public testing::TestWithParam<uint32_t> {};

// Unlike the fills, which stop after 18 rows, this clears all 32 rows of the first map, 1024 cells
// up to $9BFF. The tile numbers in bank 0 must survive, which would fail if the routine cleared
// without switching VBK first.
TEST_P(TitleAttributeClear, ClearsTheWholeAttributeMapOnColourOnly) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        BANK, ATTRIBUTE_CLEAR,
        [&](GuestMachine& m) {
            lcd_off(m);
            m.write8(CGB_FLAG, colour);
            for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
                // A monochrome machine has one VRAM bank, so the loop runs once there and leaves
                // VBK alone.
                if (colour) m.write8(VBK, uint8_t(bank));
                m.fill(0x9800, 0x800, 0x44);
            }
            if (colour) m.write8(VBK, 0);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_TRUE(vram_all(m, 0, 0x9800, 0xA000, 0x44)) << "the tile maps";
    if (colour) {
        EXPECT_TRUE(vram_all(m, 1, 0x9800, 0x9C00, 0x00));
        EXPECT_TRUE(vram_all(m, 1, 0x9C00, 0xA000, 0x44)) << "the window map's attributes";
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, TitleAttributeClear, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
                         });

struct SceneCase {
    const char* name;
    uint8_t scene, attr_file;
    // Four times the scene number, since each scene has four palettes in a row.
    uint16_t first_id;
};

class TitleScenePalettes : public testing::TestWithParam<SceneCase> {};

TEST_P(TitleScenePalettes, NameTheFourPalettesAndKeepTheRestOfThePacket) {
    const SceneCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SCENE_PALETTES, [&](GuestMachine& m) {
        m.write8(PALETTE_SCENE, k.scene), m.write8(SGB_ATTR_FILE, k.attr_file);
        for (int i = 0; i < 16; ++i) m.write8(uint16_t(SGB_PACKET_BUFFER + i), uint8_t(0xA0 + i));
        m.fill(0xC7B8, 64, 0x5A);
        // Guards right behind the fourth id, to catch a loop that stores a fifth.
        m.write8(SGB_PALETTE_IDS + 8, 0xEE), m.write8(SGB_PALETTE_IDS + 9, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Ids are words, low byte first. Scene 0x41 gives 0x104 to 0x107, so an id worked out in eight
    // bits would lose its high byte and fail here.
    for (int i = 0; i < 4; ++i) {
        const uint16_t id = uint16_t(k.first_id + i);
        EXPECT_EQ(m.read8(uint16_t(SGB_PALETTE_IDS + 2 * i)), uint8_t(id)) << i;
        EXPECT_EQ(m.read8(uint16_t(SGB_PALETTE_IDS + 2 * i + 1)), uint8_t(id >> 8)) << i;
    }
    EXPECT_EQ(m.read8(SGB_PALETTE_IDS + 8), 0xEE) << "four ids only";
    EXPECT_EQ(m.read8(SGB_PALETTE_IDS + 9), 0xEE) << "four ids only";
    EXPECT_EQ(m.read8(SGB_PACKET_BUFFER), 0xB1);
    EXPECT_EQ(m.read8(SGB_PACKET_BUFFER + 1), k.attr_file);
    // The routine sets just the first two bytes of the packet; the rest must still be the filler
    // from the setup.
    for (int i = 2; i < 16; ++i) EXPECT_EQ(m.read8(uint16_t(SGB_PACKET_BUFFER + i)), 0xA0 + i) << "byte " << i;
    EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0xFF);
    EXPECT_EQ(m.read(0xC7B8, 64), std::vector<uint8_t>(64, 0x5A)) << "no palette store without a Super Game Boy";
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleScenePalettes,
                         testing::Values(SceneCase{"TitleScene", 1, 0, 4}, SceneCase{"SceneZero", 0, 0x05, 0},
                                         SceneCase{"WideScene", 0x41, 0x02, 0x104}),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

// A rectangle of C rows of B tiles, numbered on from A row by row, from the
// top-left cell in HL; the cells around it keep theirs and DE is kept.
TEST(TitleTileRectangle, NumbersTheCellsRowByRowFromTheTopLeft) {
    constexpr uint16_t RECTANGLE = 0x555E, TOP_LEFT = 0x9A21;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECTANGLE, [](GuestMachine& m) {
        lcd_off(m);
        for (uint16_t a = 0x9A00; a < 0x9A80; ++a) m.write8(a, BEFORE);
        // B = 3 columns, C = 2 rows. The tile number runs on across the row's end: $9A21-$9A23 get
        // 0x20-0x22, and the next row, 32 cells on at $9A41, gets 0x23-0x25.
        m.set_a(0x20), m.set_bc(0x0302), m.set_hl(TOP_LEFT), m.set_de(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Goes one cell beyond the rectangle on each side. The setup filled $9A00-$9A7F, four map
    // rows, so this border lies within the marked cells.
    for (int row = -1; row <= 2; ++row) {
        for (int column = -1; column <= 3; ++column) {
            const uint16_t cell = uint16_t(TOP_LEFT + 32 * row + column);
            const bool inside = row >= 0 && row < 2 && column >= 0 && column < 3;
            EXPECT_EQ(vram(m, 0, cell), inside ? uint8_t(0x20 + 3 * row + column) : BEFORE)
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(uint16_t(m.ctx().d << 8 | m.ctx().e), 0x1234);
}

}  // namespace
