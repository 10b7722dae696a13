// The name entry's editing on both paths, frame by frame through the entry
// step (the buttons, then the grid cursor): sequences of A, B and directions
// with the name, the fill offset, the cursor, the result, the sound and the
// record written at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/text/message_tables.h"

namespace {

using namespace quillfire_test;

// Drives the name entry one frame at a time on a pair of machines that keep their memory between
// calls, and compares the two after each call. The sequences go through the whole entry step at
// 0x4C95, with the buttons written straight into the joypad variables, and are judged by the state
// left after the last frame. The display test calls 0x561D instead and follows the mark and the
// text arguments while a name grows from zero to four characters. Both start from prepare, which
// sets an empty name, a fill offset of 0 and title step 9.
constexpr uint16_t NAME = 0xC8C3, CURSOR = 0xC8B0, FILL = 0xC8B3, BLINK = 0xC8AF, FIGURE_SHOWN = 0xC8AE;
constexpr uint16_t TITLE_STEP = 0xC8A9, JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B, RESULT = 0xFFCD;
constexpr uint16_t SFX_REQUEST = 0xC8A6, MUSIC_REQUEST = 0xC8A5, TEXT_ARGS = 0xC200, ACTOR_PTR = 0xD31B;
constexpr uint16_t RECORD_1 = 0xCA0A, MARK_CELLS = 0x9848;
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40;
// EMPTY is the code of an unfilled name position. NO_SOUND is written to the request bytes before
// a frame, so finding it afterwards means nothing was requested.
constexpr uint8_t EMPTY = 0x94, NO_SOUND = 0xFF, CHOOSE = 0x35, AROUND = 0x5A;

// A and B are given in pressed and directions in repeat, since the two go to different joypad
// variables. {B} alone leaves repeat at 0.
struct Frame {
    uint8_t pressed, repeat = 0;
};

// Filled by position in the table below, so a new field has to go at the end, with a default, or
// each entry shifts.
struct Sequence {
    const char* name;
    uint8_t row = 0, column = 0;  // the cursor at the start
    std::vector<Frame> frames;
    // after the last frame
    uint8_t result;
    // The request of the last frame only, because it is reset before each one: after A, A, B it is
    // NO_SOUND although the A frames choose.
    uint8_t sound;
    std::vector<uint8_t> name_codes;  // the four codes
    // A byte offset into the name buffer, two per character: 2 after one character, 8 after four.
    uint8_t fill;
    uint8_t end_row, end_column;
    // 9 while editing goes on, 10 after leaving with B, 11 after accepting.
    uint8_t step = 9;
    std::vector<uint8_t> record = {};  // the record's 8 name bytes when accepted
};

void prepare(GuestMachine& m, const Sequence& k) {
    m.write8(0xFF40, 0x00);
    m.fill(0x9800, 0x400, 0x7E);
    m.fill(0xDC00, 0xA8, 0xFF);  // every sound slot free
    m.fill(0xC0C8, 9, 0xF0);
    // Each of the eight positions is a pair of code and zero, so the codes lie at even offsets.
    for (int i = 0; i < 8; ++i) m.write8(uint16_t(NAME + 2 * i), EMPTY), m.write8(uint16_t(NAME + 2 * i + 1), 0);
    // The eight bytes include FILL at 0xC8B3, which makes the name start empty. The cursor has to
    // be written after this fill.
    m.fill(CURSOR, 8, 0);
    m.write8(CURSOR, k.column), m.write8(CURSOR + 1, k.row);
    m.write8(TITLE_STEP, 9), m.write8(FIGURE_SHOWN, 1), m.write8(BLINK, 0);
    // The pointer is stored low byte first: 0x0A, then 0xCA.
    m.write8(ACTOR_PTR, uint8_t(RECORD_1)), m.write8(ACTOR_PTR + 1, uint8_t(RECORD_1 >> 8));
    m.fill(RECORD_1, 42, AROUND);
    // Guards the byte below the buffer against a delete at offset 0.
    m.write8(NAME - 1, AROUND);
}

// The BG cell of the underline of grid cell (row, column) outside the end area.
uint16_t underline_cell(uint8_t row, uint8_t column) {
    // Grid rows are two BG rows of 32 cells apart, and the columns from 13 on stand one cell
    // further right. Cell (1, 2) gives 0x9943, cell (0, 13) gives 0x990F.
    return uint16_t(0x9901 + 0x40 * row + column + (row < 4 && column >= 13 ? 1 : 0));
}

class NameEditing : public testing::TestWithParam<Sequence> {};

TEST_P(NameEditing, Sequence) {
    const Sequence& k = GetParam();
    // One pair lives through the whole sequence, so each frame continues from the state the last
    // one left.
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare(m, k); });
    for (size_t i = 0; i < k.frames.size(); ++i) {
        pair.both([&](GuestMachine& m) {
            m.write8(JOY_PRESSED, k.frames[i].pressed), m.write8(JOY_REPEAT, k.frames[i].repeat);
            m.write8(SFX_REQUEST, NO_SOUND), m.write8(MUSIC_REQUEST, NO_SOUND);
        });
        const GuestCallPair r = pair.call(0x06, 0x4C95);
        // Checked inside the loop so that a failure names the first frame on which the paths part.
        ASSERT_EQ(r.difference, "") << "frame " << i;
        ASSERT_TRUE(r.translated.returned) << "frame " << i;
    }
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(RESULT), k.result);
    EXPECT_EQ(m.read8(SFX_REQUEST), k.sound);
    std::vector<uint8_t> codes;
    for (int i = 0; i < 4; ++i) codes.push_back(m.read8(uint16_t(NAME + 2 * i)));
    EXPECT_EQ(codes, k.name_codes);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.read8(uint16_t(NAME + 2 * i + 1)), 0);
    EXPECT_EQ(m.read8(FILL), k.fill);
    EXPECT_EQ(m.read8(CURSOR + 1), k.end_row);
    EXPECT_EQ(m.read8(CURSOR), k.end_column);
    EXPECT_EQ(m.read8(TITLE_STEP), k.step);
    EXPECT_EQ(m.read8(FIGURE_SHOWN), k.result == 0xFE ? 0 : 1);
    EXPECT_EQ(m.read8(NAME - 1), AROUND) << "before the name buffer";
    // Skipped when the cursor ends where it began, since the underline may then be showing in that
    // cell.
    if (k.end_row != k.row || k.end_column != k.column) {
        EXPECT_EQ(m.read8(underline_cell(k.row, k.column)), 0x7E) << "the underline left the first cell";
    }
    if (k.name_codes[0] < 0x80 && k.name_codes[1] == EMPTY) {  // a letter's glyph, then the empty one
        EXPECT_NE(m.read(0x8800, 16), m.read(0x8810, 16)) << "the name box shows the name";
    }
    if (k.record.empty()) {
        // Without an accepted name the record must still hold the fill from prepare.
        EXPECT_EQ(m.read(RECORD_1, 8), std::vector<uint8_t>(8, AROUND));
    } else {
        EXPECT_EQ(m.read(RECORD_1, 8), k.record);
        // The ninth byte is untouched: accepting writes exactly eight, the codes, 0xF0 and zeros.
        EXPECT_EQ(m.read8(RECORD_1 + 8), AROUND);
    }
}

const std::vector<uint8_t> none = {EMPTY, EMPTY, EMPTY, EMPTY};

// AOnTheEndCellAccepts types at (0, 0), goes up to (4, 0), left around to the end cell (4, 6) and
// accepts there. AWithADirection shows the buttons being handled before the direction: the fourth
// A sends the cursor to (4, 6), and RIGHT in the same frame takes it on to (4, 0).
// AFullNameReplacesTheFourth steps off the end cell the same way and types over the last
// character, with the fill staying at 8.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NameEditing,
    testing::Values(
        Sequence{"BOnAnEmptyNameLeaves", 0, 0, {{B}}, 0xFE, NO_SOUND, none, 0, 0, 0, 10},
        Sequence{"BDeletesWithoutSound", 0, 0, {{A}, {A}, {B}}, 0, NO_SOUND, {0x0A, EMPTY, EMPTY, EMPTY}, 2, 0, 0},
        Sequence{"AOnTheEndCellOfAnEmptyName", 4, 6, {{A}}, 0, CHOOSE, none, 0, 4, 6},
        Sequence{"AOnTheEndCellAccepts",
                 0,
                 0,
                 {{A}, {0, UP}, {0, LEFT}, {A}},
                 0xFF,
                 CHOOSE,
                 {0x0A, EMPTY, EMPTY, EMPTY},
                 2,
                 4,
                 6,
                 11,
                 {0x0A, 0xF0, 0, 0, 0, 0, 0, 0}},
        Sequence{"TheFourthCharacterMovesToTheEndCell",
                 1,
                 2,
                 {{A}, {A}, {A}, {A}},
                 0,
                 CHOOSE,
                 {0x19, 0x19, 0x19, 0x19},
                 8,
                 4,
                 6},
        Sequence{"AFourLetterName",
                 1,
                 2,
                 {{A}, {A}, {A}, {A}, {A}},
                 0xFF,
                 CHOOSE,
                 {0x19, 0x19, 0x19, 0x19},
                 8,
                 4,
                 6,
                 11,
                 {0x19, 0x19, 0x19, 0x19, 0xF0, 0, 0, 0}},
        Sequence{"AFullNameReplacesTheFourth",
                 0,
                 0,
                 {{A}, {A}, {A}, {A}, {0, RIGHT}, {A}},
                 0,
                 CHOOSE,
                 {0x0A, 0x0A, 0x0A, 0xAD},
                 8,
                 4,
                 6},
        Sequence{"AWithBTakesB", 0, 0, {{A}, {A | B}}, 0, NO_SOUND, none, 0, 0, 0},
        Sequence{"AWithBOnAnEmptyName", 0, 0, {{A | B}}, 0xFE, NO_SOUND, none, 0, 0, 0, 10},
        Sequence{"AWithADirection",
                 0,
                 0,
                 {{A}, {A}, {A}, {A, RIGHT}},
                 0,
                 CHOOSE,
                 {0x0A, 0x0A, 0x0A, 0x0A},
                 8,
                 4,
                 0},
        Sequence{"TheCursorStaysAfterADelete",
                 0,
                 0,
                 {{A}, {0, RIGHT}, {B}, {A}},
                 0,
                 CHOOSE,
                 {0x0B, EMPTY, EMPTY, EMPTY},
                 2,
                 0,
                 1},
        Sequence{"TheDeleteCellDeletes", 0, 0, {{A}, {A}, {0, UP}, {0, UP}, {0, LEFT}, {A}}, 0, CHOOSE,
                 {0x0A, EMPTY, EMPTY, EMPTY}, 2, 3, 13},
        Sequence{"TheDeleteCellOnAnEmptyName", 3, 13, {{A}}, 0, CHOOSE, none, 0, 3, 13},
        Sequence{"TheCellBeforeTheDeleteArea", 3, 12, {{A}}, 0, CHOOSE, {0x3D, EMPTY, EMPTY, EMPTY}, 2, 3, 12},
        Sequence{"TheCellBeforeTheEndArea", 4, 5, {{A}}, 0, CHOOSE, {0x40, EMPTY, EMPTY, EMPTY}, 2, 4, 5},
        Sequence{"AnEndRowCharacter", 4, 2, {{A}}, 0, CHOOSE, {0xAF, EMPTY, EMPTY, EMPTY}, 2, 4, 2},
        Sequence{"SelectAndStartDoNothing", 0, 0, {{SELECT}, {START}}, 0, NO_SOUND, none, 0, 0, 0}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST(NameDisplay, TheCodesAndTheEndIntoTextArgsAndTheMarkUnderTheNextPosition) {
    GuestMachinePair pair;
    // Only the row and column matter here, as prepare reads nothing else from the sequence.
    Sequence k{"", 0, 0, {}, 0, 0, {}, 0, 0, 0};
    pair.both([&](GuestMachine& m) { prepare(m, k); });
    // One row per number of typed characters. The last two are equal because a full name keeps the
    // mark under the fourth position.
    const uint8_t marks[][4] = {{0x1A, 0x7E, 0x7E, 0x7E}, {0x7E, 0x1A, 0x7E, 0x7E}, {0x7E, 0x7E, 0x1A, 0x7E},
                                {0x7E, 0x7E, 0x7E, 0x1A}, {0x7E, 0x7E, 0x7E, 0x1A}};
    for (int typed = 0; typed <= 4; ++typed) {
        // a frame without A or B draws the mark
        pair.both([](GuestMachine& m) { m.write8(JOY_PRESSED, 0), m.write8(JOY_REPEAT, 0); });
        ASSERT_EQ(pair.call(0x06, 0x561D).difference, "");
        EXPECT_EQ(pair.translated.read(MARK_CELLS, 4), std::vector<uint8_t>(marks[typed], marks[typed] + 4))
            << typed << " typed";
        // Unfilled positions are padded with EMPTY before the 0xF0 end, so two typed characters
        // give 0x0A, 0x0A, 0x94, 0x94, 0xF0.
        std::vector<uint8_t> args(4, EMPTY);
        for (int i = 0; i < typed; ++i) args[i] = 0x0A;
        args.push_back(0xF0);
        // Before the first character only a frame without buttons has run, so nothing is expected
        // in the text arguments yet.
        if (typed > 0) {
            EXPECT_EQ(pair.translated.read(TEXT_ARGS, 5), args);
        }
        if (typed < 4) {
            pair.both([](GuestMachine& m) {
                // The cursor is put on (0, 0) each time so that A types 0x0A, and the blink gets a
                // value other than 0 so that its restart can be seen.
                m.write8(JOY_PRESSED, A), m.write8(CURSOR, 0), m.write8(CURSOR + 1, 0), m.write8(BLINK, 9);
            });
            ASSERT_EQ(pair.call(0x06, 0x561D).difference, "");
            EXPECT_EQ(pair.translated.read8(BLINK), 0) << "the display restarts the blink";
            EXPECT_EQ(pair.translated.read8(0xC805), 3);
            EXPECT_EQ(pair.translated.read8(0xC806), 3);
        }
    }
}

}  // namespace
