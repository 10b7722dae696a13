// The vault's amount and list windows on both paths: the digit row and its
// blink, the amount and balance texts, digits to a number, the member item
// window in both variants, the store item window, the stored-kinds count,
// the equipped-item test, the store-to-slot routines and the balance window.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// The first four lines are routine entry points in VAULT_BANK, handed to `run` or `pair.call`. The
// two digit-cell addresses are not called: they go into DE for the digit row, which takes its map
// cells from there.
constexpr uint16_t DIGIT_ROW = 0x5861, AMOUNT_TEXT = 0x58BB, BALANCE_TEXT = 0x58D1, DIGITS_TO_NUMBER = 0x58EA;
constexpr uint16_t DEPOSIT_ITEMS = 0x58FF, EQUIPPED_MARK = 0x5A0F, HIGH_STACK_LINE = 0x5A31, LOW_STACK_LINE = 0x5A3B;
constexpr uint16_t STORE_ITEMS = 0x5A4B, COUNT_KINDS = 0x5B66, WITHDRAWAL_ITEMS = 0x5B7A, EQUIPPED_TEST = 0x5C7A;
constexpr uint16_t STORE_TO_SLOT = 0x5CA0, TAKE_FROM_STORE = 0x5CA9, BALANCE_WINDOW_ROUTINE = 0x5CEE;
constexpr uint16_t DEPOSIT_DIGIT_CELLS = 0x4693, WITHDRAWAL_DIGIT_CELLS = 0x5144;
constexpr uint16_t STEPS_ON_MAP = 0xCAF3;  // the byte after the store

// ORIGIN is $9899, row 4 and column 25 of the map, so a window reaching seven or more columns to
// the right must wrap to the start of its row. Cell offsets in these tests are 32 * row + column
// from here: $0068 is row 3, column 8.
constexpr uint16_t ORIGIN = 0x9800 + 4 * 32 + 25;  // columns wrap inside the row
// CANVAS is the data of tile $05 under $9000-based numbering ($9000 + 5 * 16), which is why the
// list frames number their tiles from $05. A line is nine tiles of 16 bytes, 144 in all.
constexpr uint16_t TEXT_ARG = TEXT_ARGS + 0x2A, CANVAS = 0x9050, LINE_BYTES = 9 * 16;
constexpr uint16_t MEMBER_WINDOW = 0x0048, STORE_WINDOW = 0x0046, PAGE_CELLS = 0x0110;
constexpr uint8_t EDGE = 0x68, BOTTOM = 0x6B, EQUIPPED = 0x6F, PAGE_END = 0x62, UNSET = 0x00;

// The routines draw relative to the origin held in MENU_VALUE, and `tiles_at` reads relative to
// the same ORIGIN, so the two must stay equal or the checks look at other cells.
void over_the_field(GuestMachine& m) {
    put_field(m);
    write16(m, MENU_VALUE, ORIGIN);
}

// One call of a vault routine on both paths over the field picture.
GuestCallOnBothPaths run(uint16_t routine, const std::function<void(GuestMachine&)>& prepare,
                         uint32_t model = GB_MODEL_CGB) {
    // The options carry only the model, CGB by default; the balance window test passes both
    // models.
    GuestOptions options;
    options.model = model;
    GuestCallOnBothPaths r = call_on_both_paths(VAULT_BANK, routine, [&](GuestMachine& m) {
        // The field goes in before `prepare`, so a case can overwrite parts of the picture or the
        // menu bytes and still have its own values when the routine starts.
        over_the_field(m);
        prepare(m);
    }, options);
    // An empty difference means both paths ended alike, so the tests may check the translated
    // machine alone. These are EXPECTs: after a failure the machines are still returned and the
    // caller's own checks still run.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned) << "stopped at " << std::hex << r.translated_call.regs.pc;
    return r;
}

// Reads a block row by row, 32 cells apart, with each cell wrapped by `map_cell` on its own. Bank
// 0 gives the tile numbers; bank 1 gives the CGB attributes of the same cells.
Bytes tiles_at(GuestMachine& m, uint16_t offset, int columns, int rows = 1, int bank = 0) {
    Bytes cells;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            cells.push_back(vram_byte(m, map_cell(ORIGIN, uint16_t(offset + 32 * r + c)), bank));
    }
    return cells;
}

// A list window's frame, `width` cells by 7 rows: the canvas's nine tiles
// a line ($05-$0D, $0E-$16, $17-$1F) in rows 1, 3 and 5 from column 2.
Bytes list_frame(int width) {
    Bytes frame;
    // A `first_tile` of -1 makes a row without canvas tiles. In a text row, column 1 stays blank
    // and columns 2-10 take the nine tiles; at width 14 that leaves columns 11-12 as `inside`, the
    // place of the store's counts.
    auto row = [&](uint8_t left, uint8_t inside, uint8_t right, int first_tile) {
        frame.push_back(left);
        for (int column = 1; column < width - 1; ++column) {
            const bool canvas = first_tile >= 0 && column >= 2 && column < 11;
            frame.push_back(canvas ? uint8_t(first_tile + column - 2) : inside);
        }
        frame.push_back(right);
    };
    row(0x64, 0x6A, 0x65, -1);
    // The blank row follows only the first two lines, so the rows add up to 7: top, three text
    // rows, two blank rows and bottom.
    for (int line = 0; line < 3; ++line) {
        row(EDGE, 0x7E, 0x69, 0x05 + 9 * line);
        if (line < 2) row(EDGE, 0x7E, 0x69, -1);
    }
    row(0x66, BOTTOM, 0x67, -1);
    return frame;
}

// ---- the digit row

TEST(VaultDigitRow, DrawsAtOnceAfterARestartThenEverySixteenthCallWithTheCursorBlinking) {
    // One pair of machines serves the whole loop, because the blink counter has to carry over from
    // call to call; `run` would start afresh each time.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        over_the_field(m);
        m.write8(MENU_WORD, 3), m.write8(MENU_WORD + 1, 7);
        m.write8(DIGIT_CURSOR, 1);
        m.write8(CURSOR_BLINK, 0);
    });
    auto clear_cells = [&] {
        pair.both([](GuestMachine& m) {
            for (int i = 0; i < 2; ++i) m.ctx().vram[map_cell(ORIGIN, uint16_t(AMOUNT_DIGITS + i)) - 0x8000] = UNSET;
        });
    };
    // past the counter's bits 6 and 7 (calls 65 and 129 draw too)
    for (int call = 1; call <= 145; ++call) {
        // Both cells are wiped before each call, so a call that draws nothing leaves UNSET rather
        // than the tiles of an earlier draw.
        clear_cells();
        // The registers are set again for each call: HL the cursor byte, DE the cell table, B the
        // number of digits.
        pair.both([](GuestMachine& m) { m.set_hl(DIGIT_CURSOR), m.set_de(DEPOSIT_DIGIT_CELLS), m.set_bc(0x0200); });
        const GuestCallPair c = pair.call(VAULT_BANK, DIGIT_ROW);
        ASSERT_EQ(c.difference, "") << "call " << call;
        // The counter goes up by one on every call, drawing or not. It starts at 0 and 145 calls
        // stay below 256, so it equals the call number without wrapping.
        EXPECT_EQ(pair.translated.read8(CURSOR_BLINK), call) << "call " << call;
        const Bytes cells = tiles_at(pair.translated, AMOUNT_DIGITS, 2);
        // The counter before the call is `call - 1`: a multiple of 16 draws, and its bit 4 picks
        // the half of the blink. Call 1 finds 0 and shows the digits, call 17 finds $10 and shows
        // the cursor, call 33 finds $20 and shows the digits again.
        if ((call - 1) % 16 == 0 && (call >> 4) % 2 == 0) {
            EXPECT_EQ(cells, (Bytes{digit_tile(3), digit_tile(7)})) << "call " << call << ": the digit shows";
        } else if ((call - 1) % 16 == 0) {
            EXPECT_EQ(cells, (Bytes{digit_tile(3), TILE_DIGIT_CURSOR})) << "call " << call << ": the cursor on the units";
        } else {
            EXPECT_EQ(cells, (Bytes{UNSET, UNSET})) << "call " << call << " draws nothing";
        }
    }
}

// Bit 7 of the cursor byte means confirmed. $80 also selects position 0, so without that bit the
// tens would show the cursor tile here, as in the last part of this test.
TEST(VaultDigitRow, AConfirmedCursorShowsBothDigitsAndOnlyTheGivenCellsAreDrawn) {
    for (int count : {1, 2}) {
        GuestCallOnBothPaths r = run(DIGIT_ROW, [&](GuestMachine& m) {
            m.write8(MENU_WORD, 4), m.write8(MENU_WORD + 1, 2);
            m.write8(DIGIT_CURSOR, 0x80);
            m.write8(CURSOR_BLINK, 0x10);  // the cursor's half of the blink
            // The units cell starts UNSET, so with a count of 1 it shows that the routine stopped
            // after the tens.
            m.ctx().vram[map_cell(ORIGIN, AMOUNT_DIGITS + 1) - 0x8000] = UNSET;
            m.set_hl(DIGIT_CURSOR), m.set_de(DEPOSIT_DIGIT_CELLS), m.set_bc(uint16_t(count << 8));
        });
        const Bytes expected = count == 2 ? Bytes{digit_tile(4), digit_tile(2)} : Bytes{digit_tile(4), UNSET};
        EXPECT_EQ(tiles_at(r.translated, AMOUNT_DIGITS, 2), expected) << count << " digits";
    }
    // the tens selected, unconfirmed, in the cursor's half: the tens blink
    GuestCallOnBothPaths r = run(DIGIT_ROW, [](GuestMachine& m) {
        m.write8(MENU_WORD, 4), m.write8(MENU_WORD + 1, 2);
        m.write8(DIGIT_CURSOR, 0);
        m.write8(CURSOR_BLINK, 0x10);
        m.set_hl(DIGIT_CURSOR), m.set_de(DEPOSIT_DIGIT_CELLS), m.set_bc(0x0200);
    });
    EXPECT_EQ(tiles_at(r.translated, AMOUNT_DIGITS, 2), (Bytes{TILE_DIGIT_CURSOR, digit_tile(2)}));
}

// Same digits and blink half as above but with the other table in DE: the tiles must land in the
// same AMOUNT_DIGITS cells, so one reader serves both windows.
TEST(VaultDigitRow, TheWithdrawalsCellsAreTheDepositsCells) {
    GuestCallOnBothPaths r = run(DIGIT_ROW, [](GuestMachine& m) {
        m.write8(MENU_WORD, 4), m.write8(MENU_WORD + 1, 2);
        m.write8(DIGIT_CURSOR, 1);
        m.write8(CURSOR_BLINK, 0x10);
        m.set_hl(DIGIT_CURSOR), m.set_de(WITHDRAWAL_DIGIT_CELLS), m.set_bc(0x0200);
    });
    EXPECT_EQ(tiles_at(r.translated, AMOUNT_DIGITS, 2), (Bytes{digit_tile(4), TILE_DIGIT_CURSOR}));
}

// ---- texts and numbers

struct TextCase {
    const char* name;
    uint8_t a, b, c;  // the entered digits (tens, units), or the balance's digits (hundreds, tens, units)
    Bytes expected;
};

// The entered digits count thousands: 0 and 7 give 7000, 1 and 0 give 10000. A zero in the tens is
// dropped, a zero in the units is kept. `c` is not used here.
TEST(VaultTexts, TheDepositedAmountIsTheThousandsAndThreeZeros) {
    const TextCase cases[] = {{"0_7", 0, 7, 0, {7, 0, 0, 0, 0xF0}},
                              {"1_0", 1, 0, 0, {1, 0, 0, 0, 0, 0xF0}},
                              {"4_0", 4, 0, 0, {4, 0, 0, 0, 0, 0xF0}},
                              {"9_9", 9, 9, 0, {9, 9, 0, 0, 0, 0xF0}}};
    for (const TextCase& c : cases) {
        GuestCallOnBothPaths r = run(AMOUNT_TEXT, [&](GuestMachine& m) {
            // The $AA filler makes sure that the zeros and the $F0 end code come from the routine
            // and were not there before.
            m.fill(TEXT_ARG, 8, 0xAA);
            m.write8(MENU_WORD, c.a), m.write8(MENU_WORD + 1, c.b);
        });
        EXPECT_EQ(r.translated.read(TEXT_ARG, c.expected.size()), c.expected) << c.name;
        // HL is left on the $F0 itself, not after it: for 7000 that is TEXT_ARG + 4, where more
        // text could be appended.
        EXPECT_EQ(r.translated_call.regs.hl(), TEXT_ARG + c.expected.size() - 1) << c.name << ": HL at the end";
    }
}

// Only leading zeros go: 40 becomes 4, 0 and 205 keeps its middle zero. A balance of 0 still gives
// one digit, so the text is never empty.
TEST(VaultTexts, TheBalanceHasNoLeadingZeros) {
    const TextCase cases[] = {{"5", 0, 0, 5, {5, 0xF0}},         {"100", 1, 0, 0, {1, 0, 0, 0xF0}},
                              {"0", 0, 0, 0, {0, 0xF0}},         {"40", 0, 4, 0, {4, 0, 0xF0}},
                              {"205", 2, 0, 5, {2, 0, 5, 0xF0}}, {"999", 9, 9, 9, {9, 9, 9, 0xF0}}};
    for (const TextCase& c : cases) {
        GuestCallOnBothPaths r = run(BALANCE_TEXT, [&](GuestMachine& m) {
            m.fill(TEXT_ARG, 8, 0xAA);
            // The scratch digits lie units first: hundreds at +2, tens at +1, units at +0, the
            // reverse of the order in which the text is written.
            m.write8(MATH_SCRATCH + 2, c.a), m.write8(MATH_SCRATCH + 1, c.b), m.write8(MATH_SCRATCH, c.c);
        });
        EXPECT_EQ(r.translated.read(TEXT_ARG, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(r.translated_call.regs.hl(), TEXT_ARG + c.expected.size() - 1) << c.name << ": HL at the end";
    }
}

// B holds the tens and C the units, and the result comes back in HL: 2 and 5 give 2 * 10 + 5 = 25.
// DE must survive the call, so it is loaded with a recognizable value.
TEST(VaultTexts, DigitsToNumber) {
    const uint8_t cases[][3] = {{0, 0, 0}, {0, 7, 7}, {4, 0, 40}, {9, 9, 99}, {2, 5, 25}};
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(DIGITS_TO_NUMBER, [&](GuestMachine& m) {
            m.set_bc(uint16_t(c[0] << 8 | c[1])), m.set_de(0x1234);
        });
        EXPECT_EQ(r.translated_call.regs.hl(), c[2]) << int(c[0]) << " " << int(c[1]);
        EXPECT_EQ(r.translated_call.regs.de(), 0x1234) << "DE kept";
    }
}

// ---- list windows

// Name line tiles as message 2/`index` prints them alone into one 9-tile
// canvas line.
const Bytes& name_line(uint8_t index) {
    // Each line is printed once and then reused by all cases. Returning references is sound
    // because a std::map keeps its elements in place when others are added; callers do hold two at
    // a time, as in `name_line(1)` against `name_line(0)`.
    static std::map<uint8_t, Bytes> lines;
    auto found = lines.find(index);
    if (found != lines.end()) return found->second;
    GuestMachine m(GuestPath::Translated);
    put_field(m);
    // The canvas has to be set up before the message is printed into it. DE $0901 stands for nine
    // tiles by one line, the shape of one name line in the windows.
    m.set_hl(CANVAS), m.set_de(0x0901);
    m.call(0x00, 0x0931);
    m.write8(MSG_GROUP, 2), m.write8(MSG_INDEX, index);
    m.call(0x0E, 0x400F);
    Bytes tiles;
    for (int i = 0; i < LINE_BYTES; ++i) tiles.push_back(vram_byte(m, uint16_t(CANVAS + i)));
    return lines[index] = tiles;
}

// Lines follow each other without a gap: row 1 starts at $90E0 and row 2 at $9170, matching tiles
// $0E and $17 in `list_frame`.
Bytes canvas_line(GuestMachine& m, int row) {
    Bytes tiles;
    for (int i = 0; i < LINE_BYTES; ++i) tiles.push_back(vram_byte(m, uint16_t(CANVAS + row * LINE_BYTES + i)));
    return tiles;
}

// Clears all ten slots first, so the slots after the given ones are empty (0). Bit 7 of a slot
// byte marks the item as equipped, the lower seven bits are its number. Pass at most ten, since
// further bytes would run into the rest of the record.
void put_items(GuestMachine& m, int member, const std::vector<uint8_t>& slots) {
    const uint16_t first = uint16_t(record_address(member) + RECORD_ITEMS);
    m.fill(first, 10, 0);
    for (size_t i = 0; i < slots.size(); ++i) m.write8(uint16_t(first + i), slots[i]);
}

// The canvas and its size as a text step left them, to be kept.
void message_canvas(GuestMachine& m) {
    // Neither the address nor the size matches the canvas the list windows print into, so a window
    // routine that did not put them back would be seen.
    write16(m, TEXT_CANVAS_ADDR, 0x9280);
    m.write8(TEXT_CANVAS_SIZE, 2), m.write8(TEXT_CANVAS_SIZE + 1, 18);
}

struct MemberCase {
    const char* name;
    bool deposit;              // the deposit's variant ($58FF), else the withdrawal's ($5B7A)
    std::vector<uint8_t> slots;  // of the member at party position 1 (member 2)
    // Two counts in one byte: the high nibble for item $12, the low nibble for item $16.
    uint8_t stacks;            // item_stacks
    uint8_t page;
    // The number of entries decides whether the page mark shows: three or fewer fit one page and
    // leave the bottom edge, more give a mark.
    uint8_t entries;  // menu_temp
    // The deposit's list names items $12 and $16 by their counted lines, the withdrawal's by their
    // plain item number.
    std::vector<uint8_t> lines;  // the message index of each name line, empty lines 0
    Bytes marks;               // column 8 of rows 3, 5, 7
    Bytes page_cells;          // row 8, columns 17-18
    uint8_t cursor = 0x81;     // the member's cursor byte: position 1, the chosen bit set
};

class VaultMemberItems : public testing::TestWithParam<MemberCase> {};

TEST_P(VaultMemberItems, NamesMarksAndPageMark) {
    const MemberCase& c = GetParam();
    // If both printed alike, comparing name lines would prove nothing, so the test stops here.
    ASSERT_NE(name_line(1), name_line(0)) << "a name shows, the empty line does not";
    GuestCallOnBothPaths r = run(c.deposit ? DEPOSIT_ITEMS : WITHDRAWAL_ITEMS, [&](GuestMachine& m) {
        // Mirrors the party order written below. Position and member number differ for positions 1
        // and 2, so a routine that took the cursor's position for a member number would list the
        // wrong slots.
        const int members_by_position[] = {0, 2, 1};
        m.write8(PARTY_ORDER, 0), m.write8(PARTY_ORDER + 1, 2), m.write8(PARTY_ORDER + 2, 1);
        put_items(m, members_by_position[c.cursor & 0x7F], c.slots);
        m.write8(ITEM_STACKS, c.stacks);
        // The two variants keep their state in different bytes: MENU_CURSOR + 4 is the page for
        // the deposit but the member's cursor for the withdrawal, whose page is at + 5.
        m.write8(MENU_CURSOR + (c.deposit ? 2 : 4), c.cursor);
        m.write8(MENU_CURSOR + (c.deposit ? 4 : 5), c.page);
        m.write8(MENU_TEMP, c.entries);
        message_canvas(m);
        // a page mark left by an earlier member
        m.ctx().vram[map_cell(ORIGIN, 0x0111) - 0x8000] = 0x73;
        // With the old mark in place, a short list passes only if the routine puts the bottom edge
        // back over both cells.
        m.ctx().vram[map_cell(ORIGIN, 0x0112) - 0x8000] = PAGE_END;
        // the left edge as the frame has it
        for (uint16_t cell : {0x0068, 0x00A8, 0x00E8}) m.ctx().vram[map_cell(ORIGIN, cell) - 0x8000] = EDGE;
    });
    GuestMachine& m = r.translated;
    for (size_t row = 0; row < 3; ++row)
        EXPECT_EQ(canvas_line(m, int(row)), name_line(c.lines[row])) << "name line " << row;
    EXPECT_EQ((Bytes{tiles_at(m, 0x0068, 1)[0], tiles_at(m, 0x00A8, 1)[0], tiles_at(m, 0x00E8, 1)[0]}), c.marks);
    EXPECT_EQ(tiles_at(m, 0x0111, 2), c.page_cells);
    EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
    EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE), 2);
    EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE + 1), 18);
    if (!c.deposit) {  // its own frame, but the marks and the page mark
        // The equipped marks in column 0 and the page mark in columns 9-10 of the bottom row were
        // checked above, so the expected tiles are copied over them and the comparison covers the
        // rest of the frame.
        Bytes frame = list_frame(12), drawn = tiles_at(m, MEMBER_WINDOW, 12, 7);
        for (int row : {1, 3, 5}) drawn[row * 12] = frame[row * 12];
        drawn[6 * 12 + 9] = frame[6 * 12 + 9], drawn[6 * 12 + 10] = frame[6 * 12 + 10];
        EXPECT_EQ(drawn, frame) << "the member window's frame";
        EXPECT_EQ(tiles_at(m, MEMBER_WINDOW, 12, 7, 1), Bytes(12 * 7, 0)) << "its attributes";
    }
}

// Fills every slot, each with a different item, so a wrong page offset shows as a wrong name. The
// second item carries the equipped bit.
const std::vector<uint8_t> TEN = {0x01, 0x82, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// Pages count from 0 with three slots each, and the mark shows the page plus one: page 3 starts at
// slot 9, lists $0A alone and shows $74, the digit 4. With stacks $32, item $12 uses line $65 + 3
// = $68 and item $16 line $6B + 2 = $6D. The equipped bit is stripped for the name, so $A0 gives
// line $20. A cursor without its chosen bit still finds the same member.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaultMemberItems,
    testing::Values(
        MemberCase{"DepositFirstPageEquippedSecond", true, TEN, 0, 0, 10, {0x01, 0x02, 0x03}, {EDGE, EQUIPPED, EDGE},
                   {0x71, PAGE_END}},
        MemberCase{"DepositLastPageAlone", true, TEN, 0, 3, 10, {0x0A, 0, 0}, {EDGE, EDGE, EDGE}, {0x74, PAGE_END}},
        MemberCase{"DepositLastPageEquipped", true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x8A}, 0, 3, 10, {0x0A, 0, 0},
                   {EQUIPPED, EDGE, EDGE}, {0x74, PAGE_END}},
        MemberCase{"DepositThreeItemsNoPageMark", true, {0x81, 2, 3}, 0, 0, 3, {0x01, 0x02, 0x03},
                   {EQUIPPED, EDGE, EDGE}, {BOTTOM, BOTTOM}},
        MemberCase{"DepositSevenItemsPage2", true, {1, 2, 3, 4, 5, 6, 7}, 0, 2, 7, {0x07, 0, 0}, {EDGE, EDGE, EDGE},
                   {0x73, PAGE_END}},
        MemberCase{"DepositStackCounts", true, {0x12, 0x16, 0x92}, 0x32, 0, 3, {0x68, 0x6D, 0x68},
                   {EDGE, EDGE, EQUIPPED}, {BOTTOM, BOTTOM}},
        MemberCase{"WithdrawalStacksByNumber", false, {0x12, 0x16, 0x92}, 0x32, 0, 3, {0x12, 0x16, 0x12},
                   {EDGE, EDGE, EQUIPPED}, {BOTTOM, BOTTOM}},
        MemberCase{"WithdrawalSecondPage", false, TEN, 0, 1, 10, {0x04, 0x05, 0x06}, {EDGE, EDGE, EDGE},
                   {0x72, PAGE_END}},
        MemberCase{"WithdrawalLastPageAlone", false, TEN, 0, 3, 10, {0x0A, 0, 0}, {EDGE, EDGE, EDGE},
                   {0x74, PAGE_END}},
        MemberCase{"WithdrawalTwoItems", false, {0x85, 0x06}, 0, 0, 2, {0x05, 0x06, 0}, {EQUIPPED, EDGE, EDGE},
                   {BOTTOM, BOTTOM}},
        MemberCase{"DepositHighItemNumbers", true, {0x65, 0xA0, 0x40}, 0, 0, 3, {0x65, 0x20, 0x40},
                   {EDGE, EQUIPPED, EDGE}, {BOTTOM, BOTTOM}},
        MemberCase{"DepositUnchosenCursorStillCounts", true, {0x12, 0x16, 0x92}, 0x32, 0, 3, {0x68, 0x6D, 0x68},
                   {EDGE, EDGE, EQUIPPED}, {BOTTOM, BOTTOM}, 0x01},
        MemberCase{"DepositPositionTwo", true, {0x07, 0x08}, 0, 0, 2, {0x07, 0x08, 0}, {EDGE, EDGE, EDGE},
                   {BOTTOM, BOTTOM}, 0x82},
        MemberCase{"WithdrawalPositionTwo", false, {0x87, 0x08}, 0, 0, 2, {0x07, 0x08, 0}, {EQUIPPED, EDGE, EDGE},
                   {BOTTOM, BOTTOM}, 0x02}),
    [](const auto& info) { return std::string(info.param.name); });

// A holds the item and C the window row, 0 to 2. An item without bit 7, even an empty slot, gets
// the plain edge, so the call also removes an old mark.
TEST(VaultEquippedMark, OneCellAndEveryRegisterKept) {
    const uint8_t items[] = {0x00, 0x05, 0x85};
    for (uint8_t row = 0; row < 3; ++row) {
        GuestCallOnBothPaths r = run(EQUIPPED_MARK, [&](GuestMachine& m) {
            // All three cells start UNSET, so the two rows not asked for must stay that way.
            for (uint16_t cell : {0x0068, 0x00A8, 0x00E8}) m.ctx().vram[map_cell(ORIGIN, cell) - 0x8000] = UNSET;
            // B, DE and HL hold arbitrary values and the flags a fixed mix; all of them, and A,
            // must come back unchanged, since a caller may rely on them across the call.
            m.set_a(items[row]), m.set_bc(uint16_t(0x5500 | row)), m.set_de(0x6677), m.set_hl(0x8899);
            m.set_flags(true, false, true, false);
        });
        Bytes expected(3, UNSET);
        expected[row] = items[row] & 0x80 ? EQUIPPED : EDGE;
        GuestMachine& m = r.translated;
        EXPECT_EQ((Bytes{tiles_at(m, 0x0068, 1)[0], tiles_at(m, 0x00A8, 1)[0], tiles_at(m, 0x00E8, 1)[0]}), expected);
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(g.a, items[row]);
        EXPECT_EQ(g.bc(), 0x5500 | row);
        EXPECT_EQ(g.de(), 0x6677);
        EXPECT_EQ(g.hl(), 0x8899);
        EXPECT_TRUE(g.zf && g.hf && !g.nf && !g.cf) << "flags kept";
    }
}

// The count is added to the first counted line of its item: stacks $36 give $65 + 3 = $68 from the
// high nibble and $6B + 6 = $71 from the low one.
TEST(VaultStackLines, TheCountEntriesOfItems12And16) {
    for (uint8_t stacks : {0x00, 0x10, 0x36, 0x61}) {
        GuestCallOnBothPaths high = run(HIGH_STACK_LINE, [&](GuestMachine& m) { m.write8(ITEM_STACKS, stacks); });
        EXPECT_EQ(high.translated_call.regs.a, 0x65 + (stacks >> 4)) << int(stacks);
        GuestCallOnBothPaths low = run(LOW_STACK_LINE, [&](GuestMachine& m) { m.write8(ITEM_STACKS, stacks); });
        EXPECT_EQ(low.translated_call.regs.a, 0x6B + (stacks & 15)) << int(stacks);
    }
}

struct StoreCase {
    const char* name;
    // The store has one byte per item number, holding how many are kept, so the list comes out in
    // order of item number, whatever the order given here.
    std::vector<std::pair<uint8_t, uint8_t>> store;  // item, count
    uint8_t page, entries;
    std::vector<uint8_t> lines;  // name line of each row (0 blank)
    // Counts are right-aligned digit tiles with a blank in front: 5 is $7E $75 and 42 is $74 $72.
    // Rows without an item have two blanks.
    Bytes counts;                // columns 17-18 of rows 3, 5, 7
    // Three cells because the page number can reach two digits; below ten the first cell keeps the
    // bottom edge.
    Bytes page_cells;            // row 8, columns 16-18
};

class VaultStoreItems : public testing::TestWithParam<StoreCase> {};

TEST_P(VaultStoreItems, KindsCountsAndPageMark) {
    const StoreCase& c = GetParam();
    GuestCallOnBothPaths r = run(STORE_ITEMS, [&](GuestMachine& m) {
        m.fill(ITEM_STORE, ITEM_STORE_SIZE, 0);
        for (const auto& [item, count] : c.store) m.write8(uint16_t(ITEM_STORE + item), count);
        // Both bytes after the store are nonzero, so a walk that ran past the last item would list
        // them as another kind.
        write16(m, STEPS_ON_MAP, 0x0101);  // after the store: counted steps, not a kind
        m.write8(MENU_CURSOR + 3, c.page);
        m.write8(MENU_TEMP, c.entries);
        message_canvas(m);
        // Marks the 144 bytes right after the third name line, to show that clearing or printing
        // the lines stops where it should.
        for (int i = 0; i < LINE_BYTES; ++i) m.ctx().vram[CANVAS + 3 * LINE_BYTES + i - 0x8000] = 0x5A;
    });
    GuestMachine& m = r.translated;
    for (int i = 0; i < LINE_BYTES; ++i)
        ASSERT_EQ(vram_byte(m, uint16_t(CANVAS + 3 * LINE_BYTES + i)), 0x5A) << "the tiles after the lines kept";
    for (size_t row = 0; row < 3; ++row)
        EXPECT_EQ(canvas_line(m, int(row)), name_line(c.lines[row])) << "name line " << row;
    Bytes counts;
    for (uint16_t cell : {0x0071, 0x00B1, 0x00F1}) {
        const Bytes two = tiles_at(m, cell, 2);
        counts.insert(counts.end(), two.begin(), two.end());
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(tiles_at(m, PAGE_CELLS, 3), c.page_cells);
    EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
    EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE), 2);
    EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE + 1), 18);
    // the frame, but the count cells and the page mark
    Bytes frame = list_frame(14), drawn = tiles_at(m, STORE_WINDOW, 14, 7);
    // Window columns 11-12 hold the counts and 10-12 of the bottom row the page mark (map columns
    // 17-18 and 16-18). They were compared above, so they are masked here.
    for (int row : {1, 3, 5}) drawn[row * 14 + 11] = frame[row * 14 + 11], drawn[row * 14 + 12] = frame[row * 14 + 12];
    for (int column = 10; column <= 12; ++column) drawn[6 * 14 + column] = frame[6 * 14 + column];
    EXPECT_EQ(drawn, frame) << "the store window's frame";
}

// Builds `count` kinds, `step` item numbers apart, the nth with a count of n, so name and count
// together tell which kind a row shows. The last item number, first + step * (count - 1), has to
// stay inside the store.
std::vector<std::pair<uint8_t, uint8_t>> kinds(int count, int first = 1, int step = 3) {
    std::vector<std::pair<uint8_t, uint8_t>> store;
    for (int i = 0; i < count; ++i) store.push_back({uint8_t(first + step * i), uint8_t(i + 1)});
    return store;
}

constexpr uint8_t B_ = 0x7E;

// The page skips three nonzero kinds each. Page 9 of `kinds(30, 2)` starts at index 27: item 2 + 3
// * 27 = $53 with count 28, tiles $72 $78, and the mark reads 10. A page past the kinds gives
// blank rows. Entry 0 is not listed although it is in the number of entries, so that case has two
// entries and one name.
INSTANTIATE_TEST_SUITE_P(
    Cases, VaultStoreItems,
    testing::Values(
        StoreCase{"ThreeKindsNoPageMark", {{0x05, 5}, {0x20, 42}, {0x65, 99}}, 0, 3, {0x05, 0x20, 0x65},
                  {B_, 0x75, 0x74, 0x72, 0x79, 0x79}, {BOTTOM, BOTTOM, BOTTOM}},
        StoreCase{"SecondPageOfFour", {{0x01, 1}, {0x02, 2}, {0x03, 3}, {0x04, 10}}, 1, 4, {0x04, 0, 0},
                  {0x71, 0x70, B_, B_, B_, B_}, {BOTTOM, 0x72, PAGE_END}},
        StoreCase{"LastOfSevenByNumber", kinds(7), 2, 7, {0x13, 0, 0}, {B_, 0x77, B_, B_, B_, B_},
                  {BOTTOM, 0x73, PAGE_END}},
        StoreCase{"TenthPageOfThirty", kinds(30, 2), 9, 30, {0x53, 0x56, 0x59}, {0x72, 0x78, 0x72, 0x79, 0x73, 0x70},
                  {0x71, 0x70, PAGE_END}},
        StoreCase{"NinthPageOneDigit", kinds(27, 2), 8, 27, {0x4A, 0x4D, 0x50}, {0x72, 0x75, 0x72, 0x76, 0x72, 0x77},
                  {BOTTOM, 0x79, PAGE_END}},
        StoreCase{"TwentiethPageOfSixty", kinds(60, 1, 1), 19, 60, {0x3A, 0x3B, 0x3C},
                  {0x75, 0x78, 0x75, 0x79, 0x76, 0x70}, {0x72, 0x70, PAGE_END}},
        StoreCase{"TheLastKindEndsTheWalk", {{0x64, 1}, {0x65, 2}}, 0, 2, {0x64, 0x65, 0}, {B_, 0x71, B_, 0x72, B_, B_},
                  {BOTTOM, BOTTOM, BOTTOM}},
        StoreCase{"APagePastTheKinds", kinds(3), 1, 3, {0, 0, 0}, {B_, B_, B_, B_, B_, B_}, {BOTTOM, BOTTOM, BOTTOM}},
        StoreCase{"APagePastTwoKinds", kinds(2), 1, 2, {0, 0, 0}, {B_, B_, B_, B_, B_, B_}, {BOTTOM, BOTTOM, BOTTOM}},
        StoreCase{"EntryZeroNeverListed", {{0x00, 7}, {0x10, 1}}, 0, 2, {0x10, 0, 0}, {B_, 0x71, B_, B_, B_, B_},
                  {BOTTOM, BOTTOM, BOTTOM}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count differs from the list on entry 0: entries 0 and $65 make two here, while the store
// window would name only $65. The result is left in MENU_TEMP, where the list windows read it, and
// in A and C, with B at 0.
TEST(VaultStoreKinds, CountsEveryNonzeroEntryEntryZeroIncluded) {
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"empty", {}}, {"entry 0", {0x00}}, {"entry 0 and $65", {0x00, 0x65}}, {"spread", {0x01, 0x12, 0x33, 0x64}}};
    for (const auto& [name, listed] : cases) {
        const std::vector<int>& entries = listed;  // a named copy for the lambda (clang)
        GuestCallOnBothPaths r = run(COUNT_KINDS, [&](GuestMachine& m) {
            m.fill(ITEM_STORE, ITEM_STORE_SIZE, 0);
            // A nonzero byte just after the last entry must not be counted.
            m.write8(uint16_t(ITEM_STORE + ITEM_STORE_SIZE), 9);  // past the store
            for (int e : entries) m.write8(uint16_t(ITEM_STORE + e), 3);
        });
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(r.translated.read8(MENU_TEMP), entries.size()) << name;
        EXPECT_EQ(g.a, entries.size()) << name;
        EXPECT_EQ(g.c, entries.size()) << name;
        EXPECT_EQ(g.b, 0) << name;
    }
}

// ---- the equipped-item test

constexpr uint16_t ATTRIBUTES = 0x7BE5;

// Bit 7 of $21 is clear, so the routine returns with Z set at once and leaves the menu word and
// the registers as they were.
TEST(VaultEquippedTest, AnUnequippedItemAnswersZeroWithoutReading) {
    GuestCallOnBothPaths r = run(EQUIPPED_TEST, [](GuestMachine& m) {
        m.write8(MENU_WORD, 0xAA), m.write8(MENU_WORD + 1, 0xBB);
        m.set_a(0x21), m.set_de(0x1234), m.set_hl(0x5678), m.set_bc(0x9ABC);
        // Tracing has to be on before the call for the check at the end, which looks for an entry
        // at $0EBE, the banked copy.
        m.record_entry_trace(true);
    });
    const GuestRegisters& g = r.translated_call.regs;
    EXPECT_TRUE(g.zf);
    EXPECT_EQ(r.translated.read(MENU_WORD, 2), (Bytes{0xAA, 0xBB})) << "menu_word untouched";
    EXPECT_EQ(g.a, 0x21);
    EXPECT_EQ(g.de(), 0x1234);
    EXPECT_EQ(g.hl(), 0x5678);
    EXPECT_EQ(g.bc(), 0x9ABC);
    for (const GuestEntry& e : r.interpreted.entry_trace())
        EXPECT_NE(e.address, 0x0EBE) << "no banked copy";
}

// Z clear is the answer for a fixed item. The cases turn on bit 0 of the word's high byte: $01 and
// $E1 are fixed, $E0 and $00 are not. The word is also left in DE and the menu word, while A and
// HL are kept.
TEST(VaultEquippedTest, AnEquippedItemReadsItsAttributeWord) {
    const struct {
        uint8_t item;
        uint8_t high;
        bool fixed;
    } cases[] = {{0xA1, 0x01, true}, {0xA1, 0xE1, true}, {0x85, 0xE0, false}, {0xE5, 0x00, false}};
    for (const auto& c : cases) {
        // Two bytes per item, low byte first, indexed without the equipped bit: $A1 becomes $21
        // and its word is at $7BE5 + $42 = $7C27.
        const uint16_t entry = uint16_t(ATTRIBUTES + 2 * (c.item & 0x7F));
        GuestCallOnBothPaths r = run(EQUIPPED_TEST, [&](GuestMachine& m) {
            // Writing the attribute word into the ROM lets each case choose its own bits,
            // independent of the item's real data.
            patch_rom(m, 0x30, entry, {0x5C, c.high});
            m.set_a(c.item), m.set_hl(0x5678);
        });
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(!g.zf, c.fixed) << std::hex << int(c.item) << " " << int(c.high);
        EXPECT_EQ(g.de(), c.high << 8 | 0x5C);
        EXPECT_EQ(r.translated.read(MENU_WORD, 2), (Bytes{0x5C, c.high}));
        EXPECT_EQ(g.a, c.item);
        EXPECT_EQ(g.hl(), 0x5678);
    }
}

// ---- the store and the slots

constexpr uint16_t RECEIVER = 0xC9E0 + RECORD_ITEMS, ITEM_CELL = MENU_WORD;

// HL points at the receiver's slots and DE at the cell with the item number. The first zero slot
// is index 3, which gets $30, and the store's count goes from 4 to 3.
TEST(VaultStoreToSlot, TheFirstEmptySlotGetsTheItemAndTheStoreOneFewer) {
    GuestCallOnBothPaths r = run(STORE_TO_SLOT, [](GuestMachine& m) {
        put_items(m, 0, {0x81, 0x02, 0x03});
        m.write8(ITEM_CELL, 0x30);
        m.write8(ITEM_STORE + 0x30, 4);
        m.set_hl(RECEIVER), m.set_de(ITEM_CELL);
    });
    EXPECT_EQ(r.translated.read(RECEIVER, 10), (Bytes{0x81, 0x02, 0x03, 0x30, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.translated.read8(ITEM_STORE + 0x30), 3);
}

TEST(VaultStoreToSlot, TenFullSlotsWriteNoSlotAndKeepTheStore) {
    // A following byte of 0 looks like an empty slot, so that round catches a search that goes
    // past the tenth; $55 covers a nonzero neighbour.
    for (uint8_t after : {0x55, 0x00}) {  // the record after the slots (the spells byte first)
        GuestCallOnBothPaths r = run(STORE_TO_SLOT, [&](GuestMachine& m) {
            put_items(m, 0, TEN);
            m.fill(RECEIVER + 10, 0x20 - 0x15, after);
            m.write8(ITEM_CELL, 0x30);
            m.write8(ITEM_STORE + 0x30, 4);
            m.set_hl(RECEIVER), m.set_de(ITEM_CELL);
        });
        EXPECT_EQ(r.translated.read(RECEIVER, 10), TEN) << int(after);
        EXPECT_EQ(r.translated.read(RECEIVER + 10, 0x20 - 0x15), Bytes(0x20 - 0x15, after)) << int(after);
        // With no slot found the count must stay at 4, or the item would vanish from the store
        // without reaching anyone.
        EXPECT_EQ(r.translated.read8(ITEM_STORE + 0x30), 4) << int(after);
    }
}

// A holds the item number. Every entry starts at 2, so exactly one may become 1. Items $12 and
// $16, which are counted as stacks elsewhere, are taken like any other, and the member's slots
// stay empty.
TEST(VaultStoreToSlot, TakingOneFromTheStoreOnly) {
    for (uint8_t item : {0x12, 0x16, 0x65}) {
        GuestCallOnBothPaths r = run(TAKE_FROM_STORE, [&](GuestMachine& m) {
            put_items(m, 0, {});
            m.fill(ITEM_STORE, ITEM_STORE_SIZE, 2);
            m.set_a(item);
        });
        for (int i = 0; i < ITEM_STORE_SIZE; ++i)
            EXPECT_EQ(r.translated.read8(uint16_t(ITEM_STORE + i)), i == item ? 1 : 2) << std::hex << int(item);
        EXPECT_EQ(r.translated.read(RECEIVER, 10), Bytes(10, 0));
    }
}

// ---- the balance window

TEST(VaultBalanceWindow, FrameLabelBalanceAndThreeZeros) {
    // The balance is kept in thousands and right-aligned over three cells: 12 shows as a blank, 1,
    // 2 and then the three fixed zeros. A balance of 0 still shows one digit before them.
    const std::pair<uint16_t, Bytes> cases[] = {{999, {0x79, 0x79, 0x79}},
                                                {12, {B_, 0x71, 0x72}},
                                                {7, {B_, B_, 0x77}},
                                                {0, {B_, B_, 0x70}}};
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const auto& [balance, digits] : cases) {
            const uint16_t units = balance;  // a named copy for the lambda (clang)
            GuestCallOnBothPaths r = run(BALANCE_WINDOW_ROUTINE, [&](GuestMachine& m) {
                write16(m, FACILITY_BALANCE, units);
            }, model);
            // Three rows of 13 cells. The middle one is the left edge, four label tiles, tile $50,
            // three digits, three zeros and the right edge: 1 + 4 + 1 + 3 + 3 + 1 = 13.
            Bytes expected = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65,
                              0x68, 0xF8, 0xF9, 0xFA, 0xFB, 0x50};
            expected.insert(expected.end(), digits.begin(), digits.end());
            for (uint8_t t : {0x70, 0x70, 0x70, 0x69, 0x66}) expected.push_back(t);
            for (int i = 0; i < 11; ++i) expected.push_back(BOTTOM);
            expected.push_back(0x67);
            EXPECT_EQ(tiles_at(r.translated, BALANCE_WINDOW, 13, 3), expected) << balance;
            // Map attributes live in VRAM bank 1, which only the CGB has, so the DMG run checks
            // the tiles alone.
            if (model == GB_MODEL_CGB) {
                EXPECT_EQ(tiles_at(r.translated, BALANCE_WINDOW, 13, 3, 1), Bytes(39, 0)) << "attributes";
            }
        }
    }
}

}  // namespace
