// The message-list screen (state 6) frame by frame with scripted buttons, on
// both models and both paths: the screen it builds, the index, the rows, the
// pages, the messages shown and the way back; and its tables against the
// message tables as built.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "message_list_screen.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::screens;

// Runs the message-list screen on a pair of machines and checks its RAM, tile maps and tile data
// after scripted buttons. The fixture's enter() writes the state request into both machines and
// waits for the set-up, so that a test's frame counts start just before the first hook frame. From
// there each frame() compares the two pictures, the values are read from the translated machine,
// and difference() closes most tests by comparing the whole machines. A test that enters more than
// once calls restart() first, because counters, rows and blink phase live on in work RAM. The last
// test runs no frames and checks the tables in bank $08 against the counts of the built messages.
constexpr uint16_t FIRST_CELL = 0x988E;
// The sixteen digit symbols take tiles $70 to $7F, so a digit's value is its tile number minus
// DIGIT_0.
constexpr uint8_t BLANK = 0x1F, DIGIT_0 = 0x70;
// The message index expected, with bank $08 and group 0, when the chosen index has no message.
constexpr uint8_t NOTICE = 0x10;
constexpr int SET_UP_FRAMES = 40;  // the set-up's two prints run with the LCD off

// Reads a byte of bank $08 whatever bank is mapped. The byte at $4000 serves as the number of the
// mapped bank, and that bank is mapped again afterwards because the game goes on running on the
// same machine.
uint8_t rom8(GuestMachine& m, uint16_t address) {
    const uint8_t bank = m.read8(0x4000);
    m.map_bank(0x08);
    const uint8_t v = m.read8(address);
    m.map_bank(bank);
    return v;
}

// The 16 bytes of a character's tile in the font of bank $0C: code $0A lies at $4010 + $A0 =
// $40B0. The mapped bank is put back as in rom8.
std::vector<uint8_t> glyph(GuestMachine& m, uint8_t code) {
    const uint8_t bank = m.read8(0x4000);
    m.map_bank(0x0C);
    std::vector<uint8_t> g = m.read(uint16_t(0x4010 + 16 * code), 16);
    m.map_bank(bank);
    return g;
}

// Character code of a letter, digit or hyphen: 'A' is $0A and 'M' is $16. A space, like any
// character not handled here, becomes the blank $B0, so expected texts must keep to capitals.
uint8_t ch(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'Z') return uint8_t(0x0A + c - 'A');
    if (c == '-') return 0x43;
    return 0xB0;
}

// Tile n of the signed tile data the screen uses.
uint16_t tile_address(uint8_t tile) { return uint16_t(tile < 0x80 ? 0x9000 + 16 * tile : 0x8800 + 16 * (tile - 0x80)); }

// The message window's canvas starts with the characters of `text`.
void expect_window_text(ScreenPair& p, const std::string& text) {
    // Tiles follow each other along the first canvas line, which is 18 wide; a longer text would
    // run on into the second line.
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(vram_bytes(p.translated, uint16_t(0x8800 + 16 * i), 16), glyph(p.translated, ch(text[i])))
            << "character " << i << " of \"" << text << "\"";
    }
}

// Fixture for one model per parameter. It owns the machine pair and brings it to the point where
// the list takes buttons.
class MessageList : public testing::TestWithParam<uint32_t> {
  protected:
    MessageList() : p(GetParam()) {}

    // State 6 asked for as the record menu's SELECT asks for it, on `page`
    // (the entry of row 0 set as a page change leaves it), and run until the
    // set-up has switched the LCD on and the first frame has run; the next
    // frame is the hook's first.
    void enter(uint8_t page = 0, uint8_t blink_phase = 0) {
        p.both([&](GuestMachine& m) {
            // Clears the four bytes from LIST_ENTRY to LIST_ROW: entry, message index, page base
            // and row.
            m.fill(LIST_ENTRY, 4, 0);
            // A page holds four entries, so page 3 starts at entry 12.
            m.write8(LIST_ENTRY, uint8_t(page * 4)), m.write8(LIST_PAGE_BASE, uint8_t(page * 4));
            // With both counts at zero, the first step of the index comes on the eighth held
            // frame.
            m.write8(LIST_INC_COUNT, 0), m.write8(LIST_DEC_COUNT, 0);
            m.write8(LIST_BLINK_PHASE, blink_phase);
            // A value other than song 0, so that the later check for $00 proves that the song
            // started.
            m.write8(CURRENT_MUSIC, 0xFF);
            // The mode state carries the page number into the set-up.
            m.write8(frame::GAME_STATE, MESSAGE_LIST), m.write8(frame::MODE_STATE, page);
            m.write8(frame::STATE_EXIT, uint8_t(m.read8(frame::STATE_EXIT) + 1));
        });
        wait_for_entry();
    }
    // Also used after a page change, when the old screen may still be showing. LCDC alone would
    // not tell the two apart, so the full blink timer and row 0 are asked for as well.
    void wait_for_entry() {
        const int n = p.frames_until(
            [](GuestMachine& m) {
                return m.read8(0xFF40) == 0xE3 && m.read8(LIST_BLINK_TIMER) == 10 && m.read8(LIST_ROW) == 0;
            },
            SET_UP_FRAMES);
        ASSERT_LT(n, SET_UP_FRAMES) << "the set-up switched the LCD on";
        // The LCD's first frame; its end brings the first VBlank with the hook.
        p.frame();
        // Had the hook already run, the timer would stand at 9 and the frame counts of the tests
        // would be one off.
        ASSERT_EQ(p.translated.read8(LIST_BLINK_TIMER), 10) << "no hook frame yet";
    }
    // Holds `buttons` for `frames` frames, then releases them.
    void hold(uint8_t buttons, int frames) {
        // Setting the pad runs no frame, and neither does the release below, so hold(RIGHT, 8)
        // means exactly eight held frames.
        p.hold(buttons);
        p.frames(frames);
        p.hold(0);
    }
    uint8_t read(uint16_t address) { return p.translated.read8(address); }
    // The cell pointer is stored high byte first, unlike the text pointer, which has its low byte
    // first.
    uint16_t cell_ptr() { return uint16_t(read(LIST_CELL_PTR) << 8 | read(LIST_CELL_PTR + 1)); }

    ScreenPair p;
};

TEST_P(MessageList, EntryBuildsTheHeadingTheLabelsAndTheIndexSymbols) {
    enter();
    GuestMachine& m = p.translated;
    // BG map: heading, labels, digit cells, the blank tile elsewhere.
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            // Tile $1F does double duty: it fills the empty cells and is also the last tile of the
            // heading's first line, at row 1, column 18.
            uint8_t want = BLANK;
            if ((row == 1 || row == 2) && column >= 3 && column <= 18)
                want = uint8_t(0x10 + 16 * (row - 1) + column - 3);
            // The labels take tiles $30 to $6F, 16 to a row, and end just below the digit symbols.
            if (row >= 4 && row <= 7 && column >= 1 && column <= 16) want = uint8_t(0x30 + 16 * (row - 4) + column - 1);
            // Must come after the label test, as the digit cells lie inside the label area: row 4,
            // column 14 would otherwise be expected to hold $3D.
            if (row >= 4 && row <= 7 && (column == 14 || column == 15)) want = DIGIT_0;
            ASSERT_EQ(vram(m, uint16_t(0x9800 + 32 * row + column)), want) << "BG row " << row << " column " << column;
        }
    }
    // Window map: the message canvas in rows 0-3, columns 0-17.
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            // Canvas tiles count on from row to row, from $80 up to $C7 at row 3, column 17.
            const uint8_t want = row < 4 && column < 18 ? uint8_t(0x80 + 18 * row + column) : BLANK;
            ASSERT_EQ(vram(m, uint16_t(0x9C00 + 32 * row + column)), want)
                << "window row " << row << " column " << column;
        }
    }
    // The symbols: tile $70 + d is the glyph of d; the blank tile is blank.
    for (uint8_t d = 0; d < 16; ++d) EXPECT_EQ(vram_bytes(m, tile_address(uint8_t(DIGIT_0 + d)), 16), glyph(m, d)) << d;
    EXPECT_EQ(vram_bytes(m, tile_address(BLANK), 16), vram_bytes(m, tile_address(0x00), 16));
    EXPECT_EQ(vram_bytes(m, tile_address(BLANK), 16), glyph(m, 0xB0));
    EXPECT_EQ(vram_bytes(m, tile_address(0x10), 16), glyph(m, ch('M'))) << "the heading";
    // The page digit is the sixth character of the label, hence tile $30 + 5; the second row's
    // label has it at $45.
    EXPECT_EQ(vram_bytes(m, tile_address(0x35), 16), glyph(m, ch('0'))) << "PAGE 0";
    // Registers, cursor and the rest of the set-up.
    EXPECT_EQ(read(0xFF40), 0xE3);
    // These two high RAM bytes turn up in the window position registers WX and WY after the next
    // frame, as checked below. WX 7 is the left edge of the screen.
    EXPECT_EQ(read(0xFFB1), 7);
    EXPECT_EQ(read(0xFFB2), 0x64);
    // Only the VBlank interrupt is enabled.
    EXPECT_EQ(read(0xFFFF), 0x01);
    EXPECT_EQ(read(MUSIC_REQUEST), 0x00) << "song 0 requested";
    // The first four codes spell NAME, the text that the name code prints in the show test.
    EXPECT_EQ(m.read(NAME_BUFFER, 5), (std::vector<uint8_t>{0x17, 0x0A, 0x16, 0x0E, 0xF0}));
    EXPECT_EQ(m.read(WORK_BUFFER, 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(read(MENU_CURSOR), 0);
    EXPECT_EQ(read(LIST_ROW), 0);
    EXPECT_EQ(cell_ptr(), FIRST_CELL);
    EXPECT_EQ(read(LIST_DIGIT_HI), DIGIT_0);
    EXPECT_EQ(read(LIST_DIGIT_LO), DIGIT_0);
    p.frame();
    EXPECT_EQ(read(CURRENT_MUSIC), 0x00) << "song 0 started";
    EXPECT_EQ(read(0xFF4B), 7);
    EXPECT_EQ(read(0xFF4A), 0x64);
    EXPECT_EQ(p.difference(), "");
}

TEST_P(MessageList, ALaterPageShowsItsOwnLabels) {
    enter(3);
    EXPECT_EQ(vram_bytes(p.translated, tile_address(0x35), 16), glyph(p.translated, ch('3'))) << "PAGE 3 ROW 1";
    EXPECT_EQ(vram_bytes(p.translated, tile_address(0x45), 16), glyph(p.translated, ch('3'))) << "PAGE 3 ROW 2";
    EXPECT_EQ(vram(p.translated, 0x988E), DIGIT_0);
    EXPECT_EQ(read(LIST_ENTRY), 12);
}

// The first toggle after entry: a zero phase blanks the cells, a nonzero
// one writes the digits again.
TEST_P(MessageList, TheBlinkPhaseCarriesOverAnEntry) {
    for (uint8_t phase : {0, 1}) {
        SCOPED_TRACE(int(phase));
        // The phase is stored in work RAM, so each case needs fresh machines.
        p.restart();
        enter(0, phase);
        // The timer starts at 10 and runs down to 0 over these frames; the toggle falls on the
        // eleventh.
        p.frames(10);
        EXPECT_EQ(vram(p.translated, FIRST_CELL), DIGIT_0) << "no toggle in the first 10 frames";
        p.frame();
        EXPECT_EQ(vram(p.translated, FIRST_CELL), phase ? DIGIT_0 : BLANK);
        EXPECT_EQ(vram(p.translated, FIRST_CELL + 1), phase ? DIGIT_0 : BLANK);
        EXPECT_EQ(read(LIST_BLINK_PHASE), phase ? 0 : 1);
        p.frames(11);
        EXPECT_EQ(vram(p.translated, FIRST_CELL), phase ? BLANK : DIGIT_0);
        EXPECT_EQ(p.difference(), "");
    }
}

TEST_P(MessageList, RightHeldStepsTheIndexEveryEighthFrameAndTheCountCarriesOverARelease) {
    enter();
    // Frame by frame: the index after each frame with Right held or not.
    struct Frame {
        uint8_t buttons;
        uint8_t index;
    };
    std::vector<Frame> script;
    // Integer division gives the expected index: 0 up to frame 7, 1 from frame 8 and 2 from frame
    // 16. Frames 17 to 20 leave four counted towards the next step.
    for (int i = 1; i <= 20; ++i) script.push_back({RIGHT, uint8_t(i / 8)});  // count 4 after frame 20
    for (int i = 0; i < 5; ++i) script.push_back({0, 2});
    // The four frames left over and these four make eight, so the index moves to 3 on the last
    // one.
    for (int i = 1; i <= 4; ++i) script.push_back({RIGHT, uint8_t(i < 4 ? 2 : 3)});
    int n = 0;
    for (const Frame& f : script) {
        p.hold(f.buttons);
        p.frame();
        ASSERT_EQ(read(LIST_MSG_INDEX), f.index) << "frame " << n;
        ++n;
    }
    EXPECT_EQ(read(LIST_DIGIT_LO), DIGIT_0 + 3);
    EXPECT_EQ(read(LIST_INC_COUNT), 0);
    hold(RIGHT, 1);
    EXPECT_EQ(read(LIST_INC_COUNT), 1) << "counted up";
    // Left has a count of its own: one frame brings it to 1, and the index stays at 3.
    hold(LEFT, 1);
    EXPECT_EQ(read(LIST_DEC_COUNT), 1) << "counted up";
    EXPECT_EQ(read(LIST_MSG_INDEX), 3);
    EXPECT_EQ(p.difference(), "");
}

TEST_P(MessageList, TheIndexWrapsBothWays) {
    enter();
    hold(LEFT, 8);
    EXPECT_EQ(read(LIST_MSG_INDEX), 0xFF) << "Left from 00";
    EXPECT_EQ(read(LIST_DIGIT_HI), 0x7F);
    EXPECT_EQ(read(LIST_DIGIT_LO), 0x7F);
    hold(RIGHT, 8);
    EXPECT_EQ(read(LIST_MSG_INDEX), 0x00) << "Right from FF";
    EXPECT_EQ(read(LIST_DIGIT_HI), DIGIT_0);
    EXPECT_EQ(read(LIST_DIGIT_LO), DIGIT_0);
    // 136 frames are $11 steps, and $00 - $11 is $EF as a byte. The way there passes from $F0 to
    // $EF, where the low digit borrows.
    hold(LEFT, 8 * 0x11);
    EXPECT_EQ(read(LIST_MSG_INDEX), 0xEF) << "the low digit borrows from the high one";
    EXPECT_EQ(read(LIST_DIGIT_HI), 0x7E);
    EXPECT_EQ(read(LIST_DIGIT_LO), 0x7F);
    EXPECT_EQ(p.difference(), "");
}

TEST_P(MessageList, RightAndLeftTogetherActAsRightAndHoldOffTheOtherButtons) {
    enter();
    // Sixteen frames give two steps to the right. The checks below show that Left did not count,
    // SELECT turned no page, B opened no message and START did not leave.
    hold(RIGHT | LEFT | SELECT | B | START, 16);
    EXPECT_EQ(read(LIST_MSG_INDEX), 2);
    EXPECT_EQ(read(LIST_DEC_COUNT), 0);
    EXPECT_EQ(read(GAME_STATE), MESSAGE_LIST);
    EXPECT_EQ(read(MODE_STATE), 0);
    EXPECT_EQ(read(TEXT_STATE), 0) << "no message opened";
    EXPECT_EQ(read(STATE_EXIT), 0);
    EXPECT_EQ(p.difference(), "");
}

// The changed index shows when the blink writes the saved digits back: the
// cells change every 11th frame.
TEST_P(MessageList, TheBlinkShowsAChangedIndex) {
    enter();
    hold(RIGHT, 8);
    std::vector<int> changes;
    uint8_t shown = vram(p.translated, FIRST_CELL + 1);
    bool seen_new = false;
    // Numbering goes on from the eight frames already held. With phase 0 the first toggle blanks
    // the cell and the second writes the new digit.
    for (int frame = 8; frame < 8 + 40; ++frame) {
        p.frame();
        const uint8_t now = vram(p.translated, FIRST_CELL + 1);
        // The comma keeps both actions under the condition: the frame is noted and the new tile
        // becomes the one to compare with.
        if (now != shown) changes.push_back(frame), shown = now;
        seen_new = seen_new || now == DIGIT_0 + 1;
    }
    EXPECT_TRUE(seen_new) << "the cell showed index 01";
    // Three changes give at least two gaps to measure.
    ASSERT_GE(changes.size(), 3u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 11);
    EXPECT_EQ(p.difference(), "");
}

// A run of button presses and the row it must end on. Buttons joined with | go down in the same
// frame.
struct RowCase {
    const char* name;
    std::vector<uint8_t> presses;
    uint8_t row;
};

TEST_P(MessageList, UpAndDownMoveTheCursorRow) {
    const RowCase cases[] = {
        {"up from row 0 wraps", {UP}, 3},
        {"down", {DOWN}, 1},
        {"up and down in one frame", {UP | DOWN}, 0},
        {"down four times wraps", {DOWN, DOWN, DOWN, DOWN}, 0},
        {"down twice then up", {DOWN, DOWN, UP}, 1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        p.restart();
        // Page 2 starts at entry 8, so the entry check below also shows that the page base is
        // added to the row.
        enter(2);
        // The extra frame runs with the buttons up, so four times DOWN is four presses and not one
        // long hold.
        for (uint8_t b : c.presses) p.press(b), p.frame();
        EXPECT_EQ(read(LIST_ROW), c.row);
        EXPECT_EQ(read(LIST_ENTRY), 8 + c.row);
        // A map row is 32 cells: row 3 has its digits at $988E + 96 = $98EE.
        EXPECT_EQ(cell_ptr(), FIRST_CELL + 32 * c.row);
        EXPECT_EQ(p.difference(), "");
    }
}

// Leaving a row writes its index back; the new row's digits are read from
// the map.
TEST_P(MessageList, TheCursorCarriesEachRowsIndex) {
    enter();
    // Sixteen frames bring row 0 to index 02, while row 1 keeps the 00 from the set-up.
    hold(RIGHT, 16);
    p.press(DOWN);
    EXPECT_EQ(vram(p.translated, FIRST_CELL + 1), DIGIT_0 + 2) << "row 0 shows 02";
    EXPECT_EQ(read(LIST_MSG_INDEX), 0) << "row 1 holds 00";
    p.press(UP);
    EXPECT_EQ(read(LIST_MSG_INDEX), 2) << "back on row 0";
    EXPECT_EQ(p.difference(), "");
}

TEST_P(MessageList, SelectOnTheLastPageRebuildsTheScreenOnPageZero) {
    // The 60 entries fill 15 pages of four, so page 14 is the last.
    enter(14);
    EXPECT_EQ(vram_bytes(p.translated, tile_address(0x35), 16), glyph(p.translated, ch('E'))) << "PAGE E";
    // Moves the index to 01, and DOWN then leaves row 0, so the zeros checked after the rebuild
    // differ from what stood there before.
    p.hold(RIGHT);
    p.frames(8);
    p.press(DOWN);
    p.press(SELECT);
    EXPECT_EQ(read(MODE_STATE), 0);
    EXPECT_EQ(read(LIST_PAGE_BASE), 0);
    EXPECT_EQ(read(LIST_ENTRY), 0);
    // The request may already have been taken up by the sound code within this frame, so either
    // place counts.
    EXPECT_TRUE(read(SFX_REQUEST) == 0x0C || read(SND_LAST_SOUND) == 0x0C) << "effect $0C";
    wait_for_entry();
    EXPECT_EQ(vram_bytes(p.translated, tile_address(0x35), 16), glyph(p.translated, ch('0'))) << "PAGE 0";
    EXPECT_EQ(read(LIST_ROW), 0);
    EXPECT_EQ(read(LIST_MSG_INDEX), 0);
    EXPECT_EQ(vram(p.translated, FIRST_CELL + 1), DIGIT_0);
    EXPECT_EQ(read(MUSIC_REQUEST), 0x00) << "song 0 again";
    p.frame();
    EXPECT_EQ(read(SND_LAST_SOUND), 0x0C) << "the effect started after the song";
    EXPECT_EQ(p.difference(), "");
}

// Checks the frame of the press itself, without waiting for the rebuild: page 3 and its first
// entry, 3 * 4 = 12.
TEST_P(MessageList, SelectTurnsToTheNextPage) {
    enter(2);
    p.press(SELECT);
    EXPECT_EQ(read(MODE_STATE), 3);
    EXPECT_EQ(read(LIST_PAGE_BASE), 12);
    EXPECT_EQ(read(LIST_ENTRY), 12);
    EXPECT_EQ(p.difference(), "");
}

// The row to choose, as page and steps down, with the index to set on it; then the bank, group and
// index that the open must arrive at. These differ from the row's own where a bank hands the
// message on.
struct ShowCase {
    const char* name;
    uint8_t page, downs, index;
    uint8_t bank, group, msg_index;
    std::string text;  // the window's first characters
};

TEST_P(MessageList, BShowsTheMessageOfTheRowThroughItsSource) {
    // In the last case, bank $22 keeps the indexes below $18 of its group 2, so $2C becomes $2C -
    // $18 = $14 in group 0 of bank $2C.
    const ShowCase cases[] = {
        {"the name code prints the list's name", 0, 3, 0, 0x0E, 3, 0, "NAME"},
        {"the argument code prints the placeholder", 2, 1, 3, 0x0E, 9, 3, "------ ------"},
        {"past the last index: the notice", 0, 1, 4, 0x08, 0, NOTICE, "NO SUCH MESSAGE"},
        {"the last index of a group", 0, 1, 3, 0x0E, 1, 3, "HP"},
        {"selector 4, group 1, index 00", 5, 3, 0, 0x24, 1, 0, "24-1-0"},
        {"selector 4, group 1, index 01", 5, 3, 1, 0x08, 0, NOTICE, "NO SUCH MESSAGE"},
        {"a group that bank $29 hands on", 12, 3, 0x47, 0x2D, 0, 0x47, "2D-0-47"},
        {"indexes that bank $22 hands on", 4, 2, 0x2C, 0x2C, 0, 0x14, "2C-0-14"},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        p.restart();
        enter(c.page);
        for (int i = 0; i < c.downs; ++i) p.press(DOWN), p.frame();
        // Only the digits are written; the next frame works out LIST_MSG_INDEX from them. Reaching
        // $47 with Right would take 568 frames.
        p.both([&](GuestMachine& m) {  // the row's index, as Right would have set it
            m.write8(LIST_DIGIT_HI, uint8_t(DIGIT_0 + (c.index >> 4)));
            m.write8(LIST_DIGIT_LO, uint8_t(DIGIT_0 + (c.index & 15)));
        });
        p.frame();
        ASSERT_EQ(read(LIST_MSG_INDEX), c.index);
        p.press(B);
        EXPECT_EQ(read(MSG_GROUP), c.group);
        EXPECT_EQ(read(MSG_INDEX), c.msg_index);
        EXPECT_EQ(read(0xC80C), 4) << "a canvas of four lines";
        EXPECT_EQ(read(0xC80D), 18) << "of 18 tiles";
        // The open clears the canvas, which takes the VBlank handler over
        // a few frames.
        EXPECT_LT(p.frames_until([](GuestMachine& m) { return m.read8(TEXT_STATE) != 0; }, 5), 5) << "printing";
        if (c.bank != 0x08) {
            // The table at $4960 gives each entry its source selector. The notice cases are left
            // out of this check.
            EXPECT_EQ(read(LIST_SOURCE), rom8(p.translated, uint16_t(0x4960 + c.page * 4 + c.downs)));
        }
        // The text state falls back to 0 when the print ends, and the window is compared only
        // then.
        EXPECT_LT(p.frames_until([](GuestMachine& m) { return m.read8(TEXT_STATE) == 0; }, 400), 400);
        EXPECT_EQ(read(TEXT_BANK), c.bank);
        expect_window_text(p, c.text);
        EXPECT_EQ(read(GAME_STATE), MESSAGE_LIST);
        EXPECT_EQ(p.difference(), "");
    }
}

TEST_P(MessageList, BAgainRestartsThePrint) {
    enter();
    auto text_ptr = [&] { return uint16_t(read(TEXT_PTR) | read(TEXT_PTR + 1) << 8); };
    p.press(B);
    ASSERT_LT(p.frames_until([](GuestMachine& m) { return m.read8(TEXT_STATE) != 0; }, 5), 5);
    // The print may already have taken a byte when this is read, which is why the last pointer
    // check allows one more.
    const uint16_t start = text_ptr();
    p.frames(4);
    const uint16_t later = text_ptr();
    ASSERT_GT(later, start) << "the print went on";
    p.press(B);
    // A pointer lower than before shows the restart, since it had moved forward up to then.
    EXPECT_LT(p.frames_until([&](GuestMachine&) { return text_ptr() < later; }, 5), 5) << "back to the start";
    EXPECT_LE(text_ptr(), start + 1);
    EXPECT_EQ(p.difference(), "");
}

TEST_P(MessageList, StartHeldOnTheFirstFrameReturnsToTheRecordMenu) {
    // The button goes down before entry, so it is already held when the hook runs for the first
    // time.
    p.hold(START);
    enter();
    // Stops at the first frame that moves the timer. One countdown step, from 10 to 9, shows that
    // START was taken on that very frame.
    p.frames_until([](GuestMachine& m) { return m.read8(LIST_BLINK_TIMER) != 10; }, 3);
    EXPECT_EQ(read(GAME_STATE), RECORD_MENU);
    EXPECT_EQ(read(LIST_BLINK_TIMER), 9) << "left on the screen's first frame";
    EXPECT_EQ(p.difference(), "");
}

INSTANTIATE_TEST_SUITE_P(Models, MessageList, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return std::string(info.param == GB_MODEL_CGB ? "Cgb" : "Dmg"); });

// From the record menu: SELECT shows the list, START held goes back.
TEST(MessageListScript, SelectInTheRecordMenuEntersTheListAndStartLeavesIt) {
    ScreenPair p(GB_MODEL_CGB);
    p.both([](GuestMachine& m) {
        // Fills $DF00 to $DF0C with a marker, so the zeros found later must come from entering the
        // list, while LIST_SOURCE still holds $33.
        m.fill(LIST_ENTRY, 13, 0x33);
        m.write8(GAME_STATE, RECORD_MENU), m.write8(MODE_STATE, 0);
        m.write8(STATE_EXIT, uint8_t(m.read8(STATE_EXIT) + 1));
    });
    // Gives the record menu time to set itself up before SELECT is pressed.
    p.frames(30);
    ASSERT_EQ(p.translated.read8(GAME_STATE), RECORD_MENU);
    p.press(SELECT);
    // The first heading tile in the map is asked for along with LCDC, so the wait ends on the
    // list's own picture.
    EXPECT_LT(p.frames_until([](GuestMachine& m) { return m.read8(0xFF40) == 0xE3 && vram(m, 0x9823) == 0x10; },
                             SET_UP_FRAMES),
              SET_UP_FRAMES);
    EXPECT_EQ(p.translated.read8(GAME_STATE), MESSAGE_LIST);
    EXPECT_EQ(p.translated.read8(MODE_STATE), 0);
    EXPECT_EQ(p.translated.read8(LIST_ENTRY), 0);
    EXPECT_EQ(p.translated.read8(LIST_INC_COUNT), 0);
    EXPECT_EQ(vram(p.translated, 0x9823), 0x10) << "the heading";
    EXPECT_EQ(p.translated.read8(LIST_SOURCE), 0x33) << "kept from before";
    p.frames(5);
    p.hold(START);
    p.frame();
    EXPECT_EQ(p.translated.read8(GAME_STATE), RECORD_MENU);
    p.hold(0);
    // Thirty more frames with no button show that the menu stays.
    p.frames(30);
    EXPECT_EQ(p.translated.read8(GAME_STATE), RECORD_MENU);
    EXPECT_EQ(p.difference(), "");
}

// Each entry's group count as the message tables were built: the count
// constants of generated/messages, with the groups banks $22, $24, $25, $27
// and $29 hand on to banks $2C and $2D.
std::map<std::string, int> message_counts() {
    // Keyed by table tag and group, such as "2C_1", with the MESSAGES_ prefix left off.
    std::map<std::string, int> counts;
    for (const char* table : {"bank0e_first", "bank0e_second", "bank22", "bank23", "bank24", "bank25", "bank26",
                              "bank27", "bank28", "bank29", "bank2a", "bank2b", "bank2c", "bank2d"}) {
        std::ifstream in(std::string(CONTENT_DIR) + "/messages/" + table + "_counts.inc");
        EXPECT_TRUE(in) << table;
        for (std::string line; std::getline(in, line);) {
            // The field width 63 in the format leaves room for the closing zero; both must change
            // together.
            char name[64];
            int n = 0;
            // Lines that do not yield both a name and a number are skipped.
            if (std::sscanf(line.c_str(), "DEF MESSAGES_%63s EQU %d", name, &n) == 2) counts[name] = n;
        }
    }
    return counts;
}

TEST(MessageListTables, TheLastIndexesMatchTheBuiltMessageTables) {
    std::map<std::string, int> c = message_counts();
    // Indexed by source selector. E1 and E2 are the two tables of bank $0E.
    const char* tags[] = {"E1", "E2", "22", "23", "24", "25", "26", "27", "28", "29", "2A", "2B"};
    // Groups a bank hands on: (tag, group) -> the overflow group.
    const std::map<std::pair<std::string, int>, std::string> handed = {
        {{"24", 8}, "2C_1"}, {{"24", 9}, "2C_2"}, {{"25", 4}, "2C_3"},
        {{"27", 3}, "2C_4"}, {{"29", 3}, "2D_0"}, {{"29", 4}, "2D_1"},
    };
    // One interpreted machine is enough, as the test only reads ROM.
    GuestMachine m(GuestPath::Interpreted);
    for (int entry = 0; entry < 60; ++entry) {
        // Three tables run in parallel, one byte per entry: the group at $4923, the source at
        // $4960 and the last index at $499D.
        const uint8_t group = rom8(m, uint16_t(0x4923 + entry));
        const uint8_t source = rom8(m, uint16_t(0x4960 + entry));
        // Stops the test before a bad selector could index past the twelve tags.
        ASSERT_LT(source, 12) << entry;
        const std::string tag = tags[source];
        int count = 0;
        auto h = handed.find({tag, group});
        if (h != handed.end()) {
            // at() throws on a missing name, so a count that was not read cannot pass as zero.
            count = c.at(h->second);
        } else {
            count = c.at(tag + "_" + std::to_string(group));
            // Unlike the handed groups, this one is split: its last index covers the messages in
            // both banks.
            if (tag == "22" && group == 2) count += c.at("2C_0");  // indexes past the group go on in bank $2C
        }
        // The table holds the last index, not the count: a group of 4 messages has 3 here.
        EXPECT_EQ(rom8(m, uint16_t(0x499D + entry)), count - 1) << "entry " << entry;
        if (entry > 0) {
            // Within one source the group must go up by one from entry to entry, and a change of
            // source must start again at group 0.
            const uint8_t previous = rom8(m, uint16_t(0x4960 + entry - 1));
            EXPECT_TRUE(source == previous ? group == rom8(m, uint16_t(0x4923 + entry - 1)) + 1 : group == 0)
                << "entries run through the sources in order, groups from 0: " << entry;
        }
    }
}

}  // namespace
