// The name-entry grid cursor and its underline on both paths: every move that
// is not a plain step, a few plain ones, the underline's cells and widths,
// and the blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Tests the grid cursor's step at 0x57CD and the underline drawer at 0x58E1, both in bank 6, on
// both paths. Each case fills the BG rows that hold the underlines with AROUND, sets cursor, keys
// and blink counter, makes the call and then compares those rows cell by cell. The moves get their
// expected cells from underline_cells, while the drawer's cases spell the addresses out. The blink
// test instead keeps one pair of machines running over many frames without a key.
constexpr uint16_t CURSOR = 0xC8B0, BLINK = 0xC8AF, JOY_REPEAT = 0xC82B;
constexpr uint16_t UNDERLINE_ROWS = 0x9900;
// AROUND differs from both tiles the routines write, so an erased cell can be told from one that
// was not touched.
constexpr uint8_t UNDERLINE = 0x1A, BLANK = 0x7E, AROUND = 0x55;
constexpr uint8_t RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;

// Row first, unlike the guest, which keeps the column at CURSOR and the row in the byte behind it.
struct Cell {
    uint8_t row, column;
};

// The BG cells of a grid cell's underline.
std::vector<uint16_t> underline_cells(Cell c) {
    const uint16_t base = uint16_t(0x9901 + 64 * c.row);
    // From column 6 on, row 4 is a single cell, the end cell, with an underline of three BG cells.
    // For (4, 6) base is 0x9A01, so they are 0x9A0F to 0x9A11.
    if (c.row == 4 && c.column >= 6) return {uint16_t(base + 14), uint16_t(base + 15), uint16_t(base + 16)};
    if (c.row == 3 && c.column >= 13)
        return {uint16_t(base + 14), uint16_t(base + 15), uint16_t(base + 16), uint16_t(base + 17)};
    // One BG cell is left free before column 13: column 12 of row 0 is at 0x990D, column 13 at
    // 0x990F.
    return {uint16_t(base + c.column + (c.column >= 13 ? 1 : 0))};
}

void prepare(GuestMachine& m, Cell at, uint8_t keys, uint8_t blink) {
    m.write8(0xFF40, 0x00);  // LCD off: VRAM always open
    // 0x140 bytes are ten BG rows of 32, two for each of the five grid rows.
    m.fill(UNDERLINE_ROWS, 0x140, AROUND);
    m.write8(CURSOR, at.column), m.write8(CURSOR + 1, at.row);
    m.write8(JOY_REPEAT, keys);
    m.write8(BLINK, blink);
}

struct Move {
    const char* name;
    uint8_t keys;
    Cell from, to;
};

class GridMove : public testing::TestWithParam<Move> {};

TEST_P(GridMove, MovesTheCursorAndItsUnderline) {
    const Move& k = GetParam();
    // The counter starts at 0x0B, which is no multiple of 8, so the blink alone would draw nothing
    // in this frame. What is written comes from the move.
    GuestCallOnBothPaths r =
        call_on_both_paths(0x06, 0x57CD, [&](GuestMachine& m) { prepare(m, k.from, k.keys, 0x0B); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CURSOR + 1), k.to.row);
    EXPECT_EQ(m.read8(CURSOR), k.to.column);
    // The counter restarts at 0, the underline is drawn, and the frame is then counted.
    EXPECT_EQ(m.read8(BLINK), 1) << "the blink restarts with the underline shown";
    for (uint16_t cell : underline_cells(k.from)) EXPECT_EQ(m.read8(cell), BLANK) << std::hex << cell;
    for (uint16_t cell : underline_cells(k.to)) EXPECT_EQ(m.read8(cell), UNDERLINE) << std::hex << cell;
    // nothing else of the underline rows is written
    std::vector<uint16_t> written = underline_cells(k.from);
    for (uint16_t cell : underline_cells(k.to)) written.push_back(cell);
    // Old and new cells were checked above. The rest of the area has to keep its fill, which
    // catches a wrong width or address.
    for (uint16_t a = UNDERLINE_ROWS; a < UNDERLINE_ROWS + 0x140; ++a) {
        if (std::find(written.begin(), written.end(), a) == written.end()) {
            ASSERT_EQ(m.read8(a), AROUND) << std::hex << a;
        }
    }
}

// Going up from row 0 lands on the lowest cell below the column: column 5 reaches row 4, columns 6
// and 12 stop at row 3, columns 13 and 16 reach the end cell. The column is not remembered across
// a wide cell: (2, 16) goes down to (3, 13), and up from there leads to (2, 13). With several keys
// held, one move is made, in the order up, down, left, right.
INSTANTIATE_TEST_SUITE_P(
    Moves, GridMove,
    testing::Values(Move{"UpRow0Column0", UP, {0, 0}, {4, 0}}, Move{"UpRow0Column5", UP, {0, 5}, {4, 5}},
                    Move{"UpRow0Column6", UP, {0, 6}, {3, 6}}, Move{"UpRow0Column12", UP, {0, 12}, {3, 12}},
                    Move{"UpRow0Column13", UP, {0, 13}, {4, 6}}, Move{"UpRow0Column16", UP, {0, 16}, {4, 6}},
                    Move{"UpEndCell", UP, {4, 6}, {3, 13}}, Move{"UpDeleteCell", UP, {3, 13}, {2, 13}},
                    Move{"UpRow4", UP, {4, 2}, {3, 2}}, Move{"UpRow1", UP, {1, 16}, {0, 16}},
                    Move{"DownRow2Column14", DOWN, {2, 14}, {3, 13}}, Move{"DownRow2Column16", DOWN, {2, 16}, {3, 13}},
                    Move{"DownRow2Column13", DOWN, {2, 13}, {3, 13}}, Move{"DownRow3Column6", DOWN, {3, 6}, {0, 6}},
                    Move{"DownRow3Column12", DOWN, {3, 12}, {0, 12}}, Move{"DownRow3Column5", DOWN, {3, 5}, {4, 5}},
                    Move{"DownDeleteCell", DOWN, {3, 13}, {4, 6}}, Move{"DownRow4Column0", DOWN, {4, 0}, {0, 0}},
                    Move{"DownRow4Column5", DOWN, {4, 5}, {0, 5}}, Move{"DownEndCell", DOWN, {4, 6}, {0, 13}},
                    Move{"DownRow0", DOWN, {0, 7}, {1, 7}}, Move{"LeftRow0", LEFT, {0, 0}, {0, 16}},
                    Move{"LeftRow1", LEFT, {1, 0}, {1, 16}}, Move{"LeftRow2", LEFT, {2, 0}, {2, 16}},
                    Move{"LeftRow3", LEFT, {3, 0}, {3, 13}}, Move{"LeftRow4", LEFT, {4, 0}, {4, 6}},
                    Move{"LeftEndCell", LEFT, {4, 6}, {4, 5}}, Move{"LeftDeleteCell", LEFT, {3, 13}, {3, 12}},
                    Move{"LeftPlain", LEFT, {2, 14}, {2, 13}}, Move{"RightRow0", RIGHT, {0, 16}, {0, 0}},
                    Move{"RightRow1", RIGHT, {1, 16}, {1, 0}}, Move{"RightRow2", RIGHT, {2, 16}, {2, 0}},
                    Move{"RightDeleteCell", RIGHT, {3, 13}, {3, 0}}, Move{"RightEndCell", RIGHT, {4, 6}, {4, 0}},
                    Move{"RightIntoEndCell", RIGHT, {4, 5}, {4, 6}}, Move{"RightIntoDeleteCell", RIGHT, {3, 12}, {3, 13}},
                    Move{"RightPlain", RIGHT, {0, 12}, {0, 13}},
                    Move{"UpWinsOverTheOthers", UP | DOWN | LEFT | RIGHT, {1, 3}, {0, 3}},
                    Move{"DownWinsOverLeftAndRight", DOWN | LEFT | RIGHT, {1, 3}, {2, 3}},
                    Move{"LeftWinsOverRight", LEFT | RIGHT, {1, 3}, {1, 2}}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

// The underline drawer alone: the cells of each kind of cell.
struct UnderlineCase {
    const char* name;
    Cell cell;
    // Written as plain addresses instead of calling underline_cells, so a mistake in that helper
    // cannot hide here.
    std::vector<uint16_t> cells;
};

class Underline : public testing::TestWithParam<UnderlineCase> {};

TEST_P(Underline, WritesTheCellsOfItsWidth) {
    const UnderlineCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x58E1, [&](GuestMachine& m) {
        prepare(m, k.cell, 0, 0);
        // The drawer takes the tile to write in register A, so one routine can both show and erase
        // the underline.
        m.set_a(UNDERLINE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (uint16_t a = UNDERLINE_ROWS; a < UNDERLINE_ROWS + 0x140; ++a) {
        const bool in = std::find(k.cells.begin(), k.cells.end(), a) != k.cells.end();
        ASSERT_EQ(m.read8(a), in ? UNDERLINE : AROUND) << std::hex << a;
    }
}

// Column12 is 0x9901 + 0x40 + 12 = 0x994D. The cases take both sides of each change in width or
// offset: columns 12 and 13, and in row 4 columns 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cells, Underline,
    testing::Values(UnderlineCase{"TopLeft", {0, 0}, {0x9901}}, UnderlineCase{"Column12", {1, 12}, {0x994D}},
                    UnderlineCase{"Column13", {0, 13}, {0x990F}}, UnderlineCase{"Column16", {2, 16}, {0x9992}},
                    UnderlineCase{"Row3Column12", {3, 12}, {0x99CD}},
                    UnderlineCase{"DeleteCell", {3, 13}, {0x99CF, 0x99D0, 0x99D1, 0x99D2}},
                    UnderlineCase{"Row4Column5", {4, 5}, {0x9A06}},
                    UnderlineCase{"EndCell", {4, 6}, {0x9A0F, 0x9A10, 0x9A11}}),
    [](const testing::TestParamInfo<UnderlineCase>& info) { return std::string(info.param.name); });

TEST(GridBlink, ShownEightFramesHiddenEight) {
    GuestMachinePair pair;
    // The delete cell is used, so all four cells of the widest underline have to blink together.
    pair.both([](GuestMachine& m) { prepare(m, {3, 13}, 0, 0); });
    for (int frame = 0; frame < 264; ++frame) {  // on past the counter's wrap
        // Refilled before each frame; otherwise the tile drawn earlier would still be there and a
        // frame that draws nothing could not be recognised.
        pair.both([](GuestMachine& m) { m.fill(0x99CF, 4, AROUND); });
        const GuestCallPair r = pair.call(0x06, 0x57CD);
        ASSERT_EQ(r.difference, "") << "frame " << frame;
        // Drawing happens on multiples of 8 only: frame 0 shows the underline, frame 8 blanks it,
        // frame 16 shows it again, and the frames between write nothing.
        const uint8_t want = frame % 8 ? AROUND : (frame & 8) ? BLANK : UNDERLINE;
        EXPECT_EQ(pair.translated.read(0x99CF, 4), std::vector<uint8_t>(4, want)) << "frame " << frame;
        // The counter is one byte: after frame 255 it is 0, and frame 256 shows the underline
        // again without a break in the rhythm.
        EXPECT_EQ(pair.translated.read8(BLINK), uint8_t(frame + 1));
        EXPECT_EQ(pair.translated.read8(CURSOR + 1), 3);
        EXPECT_EQ(pair.translated.read8(CURSOR), 13);
    }
}

}  // namespace
