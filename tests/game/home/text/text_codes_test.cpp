// Control codes through the text step on both paths with the LCD on: the new
// line and the two-stage scroll of the message window, the line and page
// codes, the rate codes, the shake and the effect request; and $EE through
// the dispatcher, which leaves the cartridge RAM bank alone.
#include <gtest/gtest.h>

#include <string>

#include "guest_code.h"
#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Drives messages made of control codes one pass at a time and checks the cursor, canvas tiles,
// map rows and state bytes after the steps that matter. Most tests build a TextRun, whose
// constructor opens the message on both machines; each pass goes on from where the last one
// stopped, so the order and number of passes are part of a test. Expected tiles come from the font
// in the same machine, expected map rows from runs of consecutive tile numbers. The page tests
// swap in another canvas before the opening. The last test does without TextRun and reaches $EE
// through a small caller in work RAM.
constexpr uint8_t END = 0xF0;
// A line takes 16 bytes for each of 18 tiles, $120 in all, so the second line starts at $9280 +
// $120 = $93A0, which is tile $3A.
constexpr uint16_t LINE_1 = CANVAS + 16 * WIDTH;
constexpr uint8_t FIRST_TILE = 0x28;  // $9280

Bytes map_row(GuestMachine& m, uint16_t first) { return vram_bytes(m, first, WIDTH); }
Bytes tiles_from(uint8_t first) {
    Bytes b;
    for (int i = 0; i < WIDTH; ++i) b.push_back(uint8_t(first + i));
    return b;
}
Bytes canvas_line(GuestMachine& m, int line) { return vram_bytes(m, uint16_t(CANVAS + 16 * WIDTH * line), 16 * WIDTH); }
// Builds a whole canvas line from the font: a glyph per code, then blank tiles up to 288 bytes. A
// comparison with it therefore also shows that the rest of the line is blank, and an empty list
// gives a blank line.
Bytes line_of(GuestMachine& m, const Bytes& codes) {
    Bytes b;
    for (uint8_t c : codes) {
        const Bytes g = glyph(m, c);
        b.insert(b.end(), g.begin(), g.end());
    }
    while (b.size() < 16u * WIDTH) {
        const Bytes blank = blank_tile();
        b.insert(b.end(), blank.begin(), blank.end());
    }
    return b;
}

TEST(TextCodes, NewLineOnTheFirstLineSkipsTheFollowingByte) {
    // The default pace draws A in pass 3 and B in pass 5, so $EF runs in pass 6. C still comes in
    // pass 7: the code does not put the character off.
    TextRun run(cat({chars("AB"), {0xEF, 0xEE}, chars("C"), {END}}));
    run.pass_until_glyph(5);
    run.pass_until_glyph(5);
    run.pass();
    EXPECT_EQ(run.cursor(), LINE_1);
    EXPECT_EQ(read16(run.m(), LINE_START), LINE_1);
    // A, B, $EF and $EE take offsets 0 to 3, so the pointer now stands on C.
    EXPECT_EQ(read16(run.m(), PTR), MESSAGE + 4) << "past the $EE";
    EXPECT_EQ(run.pass_until_glyph(3), 7);
    EXPECT_EQ(vram_bytes(run.m(), LINE_1, 16), glyph(run.m(), ch('C')));
}

TEST(TextCodes, NewLineOnTheSecondLineScrollsInTwoStages) {
    // The opening $EF puts AB on the second line, so that the next $EF has to scroll. The three
    // map rows (first line, spacing row, second line) get values from $C0 up beforehand, so a row
    // the scroll fails to write shows.
    TextRun run(cat({{0xEF, 0xEE}, chars("AB"), {0xEF, 0xEE}, chars("C"), {END}}), [](GuestMachine& m) {
        for (uint16_t row : {uint16_t(0), uint16_t(0x20), uint16_t(0x40)}) {
            for (int i = 0; i < WIDTH; ++i) m.ctx().vram[ORIGIN + row + i - 0x8000] = uint8_t(0xC0 + i);
        }
    });
    run.pass();
    EXPECT_EQ(run.pass_until_glyph(3), 3);
    EXPECT_EQ(run.pass_until_glyph(3), 5);
    GuestMachine& m = run.m();
    // Taken from the font and not from the canvas, so the checks below do not depend on what the
    // scroll has moved.
    const Bytes ab = line_of(m, chars("AB"));
    run.pass();  // 6: the first stage
    // $7E is the blank window tile: the text now shows only in the row between the two line rows,
    // half way up.
    EXPECT_EQ(map_row(m, ORIGIN), Bytes(WIDTH, 0x7E));
    EXPECT_EQ(map_row(m, ORIGIN + 0x20), tiles_from(FIRST_TILE + WIDTH)) << "the second line in the spacing row";
    EXPECT_EQ(map_row(m, ORIGIN + 0x40), Bytes(WIDTH, 0x7E));
    EXPECT_EQ(canvas_line(m, 0), ab) << "its tiles copied onto the first line's";
    EXPECT_EQ(canvas_line(m, 1), ab);
    EXPECT_EQ(vram(m, ORIGIN + WIDTH), 0x00) << "W cells only";
    EXPECT_EQ(run.state() & 0x80, 0x80);
    EXPECT_EQ(m.read8(DELAY_TIMER), 4);
    // A is pressed to show that it does not shorten the pause. If it did, $EE would run within
    // these passes and the map check below would fail.
    for (int i = 0; i < 4; ++i) run.pass(A);
    EXPECT_EQ(run.state() & 0x80, 0) << "4 passes";
    EXPECT_EQ(map_row(m, ORIGIN + 0x20), tiles_from(FIRST_TILE + WIDTH)) << "nothing more during the pause";
    // Sets the timer bit by hand on both machines, since otherwise it would be clear already and
    // the check after $EE would prove nothing.
    run.both([](GuestMachine& g) { g.write8(TEXT_STATE, uint8_t(g.read8(TEXT_STATE) | 0x02)); });
    run.pass();  // 11: $EE
    EXPECT_EQ(map_row(m, ORIGIN), tiles_from(FIRST_TILE));
    EXPECT_EQ(map_row(m, ORIGIN + 0x20), Bytes(WIDTH, 0x7E));
    EXPECT_EQ(map_row(m, ORIGIN + 0x40), tiles_from(FIRST_TILE + WIDTH));
    EXPECT_EQ(canvas_line(m, 0), ab);
    EXPECT_EQ(canvas_line(m, 1), line_of(m, {}));
    EXPECT_EQ(run.cursor(), LINE_1);
    EXPECT_EQ(run.state() & 0x02, 0) << "$EE clears the timer bit";
    EXPECT_EQ(run.pass_until_glyph(3), 12);
    EXPECT_EQ(vram_bytes(m, LINE_1, 16), glyph(m, ch('C')));
}

TEST(TextCodes, FastPrintingRunsThroughTheScrollPauseWithinOneCall) {
    // $E4 takes the first call and turns fast printing on. The second call then has to get through
    // both new lines, the scroll's pause and the final $F0.
    TextRun run(cat({{0xE4, 0xEF, 0xEE}, chars("AB"), {0xEF, 0xEE}, chars("CD"), {END}}));
    run.pass();
    run.pass();
    EXPECT_EQ(run.state(), 0) << "the whole message in the second call";
    GuestMachine& m = run.m();
    EXPECT_EQ(map_row(m, ORIGIN), tiles_from(FIRST_TILE));
    EXPECT_EQ(map_row(m, ORIGIN + 0x40), tiles_from(FIRST_TILE + WIDTH));
    EXPECT_EQ(canvas_line(m, 0), line_of(m, chars("AB")));
    EXPECT_EQ(canvas_line(m, 1), line_of(m, chars("CD")));
}

TEST(TextCodes, LineAndPageCodes) {
    // The third canvas line is there for $F2, whose clearing must follow the canvas height and not
    // a fixed two lines. Passes: A 3, $F1 4, B 5, $F3 6, C 7, then $FA, $E4 and $F2 in 8 to 10.
    TextRun run(cat({chars("A"), {0xF1}, chars("B"), {0xF3}, chars("C"), {0xFA, 0xE4, 0xF2}, chars("D"), {END}}),
                [](GuestMachine& m) { m.write8(CANVAS_SIZE, 3); });
    run.pass_until_glyph(5);
    run.pass();
    EXPECT_EQ(run.cursor(), LINE_1) << "$F1";
    EXPECT_EQ(read16(run.m(), LINE_START), LINE_1);
    run.pass_until_glyph(3);
    run.pass();
    EXPECT_EQ(run.cursor(), CANVAS) << "$F3";
    EXPECT_EQ(read16(run.m(), LINE_START), CANVAS);
    run.pass_until_glyph(3);
    EXPECT_EQ(vram_bytes(run.m(), CANVAS, 16), glyph(run.m(), ch('C'))) << "nothing cleared by $F3";
    run.pass();  // $FA
    run.pass();  // $E4
    run.pass();  // $F2, in a fast pass, which it ends
    EXPECT_EQ(run.cursor(), CANVAS);
    EXPECT_EQ(run.state() & 0x22, 0) << "cursor hidden, timer bit clear";
    EXPECT_EQ(run.flags() & 0x80, 0) << "fast printing stopped";
    // B stood here until this pass, because $F3 moved the cursor back without clearing.
    EXPECT_EQ(vram_bytes(run.m(), LINE_1, 16), blank_tile()) << "the canvas cleared, all three lines";
    EXPECT_EQ(vram_bytes(run.m(), CANVAS + 2 * 16 * WIDTH, 16), blank_tile());
    EXPECT_EQ(vram_bytes(run.m(), CANVAS, 16), blank_tile());
    run.pass_until_glyph(3);
    EXPECT_EQ(vram_bytes(run.m(), CANVAS, 16), glyph(run.m(), ch('D')));
}

TEST(TextCodes, OneCharacterPerPassCodes) {
    // $E1 runs in pass 1 and A, B and C follow in passes 2 to 4, one a pass, where the default
    // pace would need two passes each.
    TextRun run(cat({{0xE1}, chars("ABC"), {END}}));
    run.pass();
    for (int i = 1; i <= 3; ++i) {
        run.pass(A);
        EXPECT_EQ(run.glyphs(), i);
        EXPECT_EQ(run.flags() & 0x80, 0) << "A does not hurry $E1";
    }
    // $F5 sets the timer bit in pass 1, which gives A in pass 2 and B in pass 3. $F4 clears it in
    // pass 4 and C comes in pass 5.
    TextRun rate(cat({{0xF5}, chars("AB"), {0xF4}, chars("CD"), {END}}));
    rate.pass();
    EXPECT_EQ(rate.state() & 0x02, 0x02);
    rate.pass();
    rate.pass();
    EXPECT_EQ(rate.glyphs(), 2);
    rate.pass();
    EXPECT_EQ(rate.state() & 0x02, 0) << "$F4";
    EXPECT_EQ(rate.pass_until_glyph(3), 5);
}

TEST(TextCodes, ShakeAndEffect) {
    TextRun run(cat({{0xE2, 0xE9, 0x4B}, chars("A"), {END}}));
    run.pass();
    EXPECT_EQ(run.m().read8(SCREEN_SHAKE), 8);
    EXPECT_EQ(run.m().read8(SCREEN_SHAKE + 1), 8);
    run.pass();
    // pass() resets the request to $FF beforehand, so $4B can only come from the $E9 of this pass.
    EXPECT_EQ(run.sfx(), 0x4B);
    EXPECT_EQ(run.m().read8(CTRL_CODE), 0xE9);
}

// A canvas whose tiles run from $F7 across the page to tile $00: line 1
// starts at $9000, tile $00.
constexpr uint16_t PAGE_CANVAS = 0x8F70, PAGE_LINE_1 = 0x9000;
// Nine tiles are $90 bytes, and $8F70 + $90 = $9000: the line step overflows the low byte exactly.
// glyphs() counts from CANVAS and so has no meaning on this canvas.
constexpr uint8_t PAGE_WIDTH = 9;

// Handed to TextRun as its preparation, which runs after the usual canvas values are written and
// before the opening reads them. The height stays at two lines.
void page_canvas(GuestMachine& m) {
    write16(m, CANVAS_ADDR, PAGE_CANVAS);
    m.write8(CANVAS_SIZE + 1, PAGE_WIDTH);
}

Bytes page_row(GuestMachine& m, uint16_t first) { return vram_bytes(m, first, PAGE_WIDTH); }
Bytes page_tiles(uint8_t first) {
    Bytes b;
    for (int i = 0; i < PAGE_WIDTH; ++i) b.push_back(uint8_t(first + i));
    return b;
}

TEST(TextCodes, TheScrollNumbersTheTilesOfACanvasAcrossAPage) {
    TextRun run(cat({{0xEF, 0xEE}, chars("AB"), {0xEF, 0xEE}, chars("C"), {END}}), page_canvas);
    GuestMachine& m = run.m();
    run.pass();
    // Without the carry, $70 + $90 would leave the low byte $00 under the old high byte, $8F00.
    EXPECT_EQ(read16(m, LINE_START), PAGE_LINE_1) << "the line's address carries into the high byte";
    EXPECT_EQ(run.cursor(), PAGE_LINE_1);
    // Waits for the pause bit instead of a fixed pass; the limit of 8 keeps a scroll that never
    // starts from looping for ever.
    for (int i = 0; i < 8 && !(run.state() & 0x80); ++i) run.pass();
    ASSERT_EQ(run.state() & 0x80, 0x80) << "the scroll's pause";
    EXPECT_EQ(page_row(m, ORIGIN), Bytes(PAGE_WIDTH, 0x7E));
    EXPECT_EQ(page_row(m, ORIGIN + 0x20), page_tiles(0x00)) << "line 1 is tiles $00-$08";
    EXPECT_EQ(page_row(m, ORIGIN + 0x40), Bytes(PAGE_WIDTH, 0x7E));
    // Four passes use up the pause and the fifth runs $EE.
    for (int i = 0; i < 5; ++i) run.pass();
    EXPECT_EQ(page_row(m, ORIGIN), page_tiles(0xF7)) << "line 0 is tiles $F7-$FF";
    EXPECT_EQ(page_row(m, ORIGIN + 0x20), Bytes(PAGE_WIDTH, 0x7E));
    EXPECT_EQ(page_row(m, ORIGIN + 0x40), page_tiles(0x00));
    EXPECT_EQ(run.cursor(), PAGE_LINE_1);
}

// The same carry as in the scroll, but reached through $F1, which also has to step a line.
TEST(TextCodes, TheNextCanvasLineCarriesIntoTheHighByte) {
    TextRun run(cat({chars("A"), {0xF1}, chars("B"), {END}}), page_canvas);
    run.pass_until_glyph(5);
    run.pass();
    EXPECT_EQ(read16(run.m(), LINE_START), PAGE_LINE_1);
    EXPECT_EQ(run.cursor(), PAGE_LINE_1);
}

// Codes that set or clear bits: one pass runs the code, and every other bit
// of text_state and text_flags stays (text_flags bit 6 means nothing).
struct BitCode {
    const char* name;
    Bytes code;
    uint8_t speed;
    uint8_t flags_before;
    // Whole bytes, not masks, so a stray change of another bit fails. An opened message starts
    // with state $01.
    uint8_t state, flags;
    int sound = -1;  // text_sound afterwards, -1: as before
    int delay = -1;  // text_delay_timer afterwards, -1: as before
};

class BitCodes : public testing::TestWithParam<BitCode> {};

constexpr uint8_t SOUND_BEFORE = 0x11, DELAY_BEFORE = 0x22;

TEST_P(BitCodes, SetTheirBitsOnly) {
    const BitCode& c = GetParam();
    TextRun run(cat({c.code, chars("A"), {END}}), [&](GuestMachine& m) {
        m.write8(SPEED, c.speed);
        m.write8(TEXT_SOUND, SOUND_BEFORE), m.write8(DELAY_TIMER, DELAY_BEFORE);
    });
    // Written after the opening and not in the preparation, because the opening clears text_flags.
    run.both([&](GuestMachine& m) { m.write8(TEXT_FLAGS, c.flags_before); });
    run.pass();
    EXPECT_EQ(run.state(), c.state);
    EXPECT_EQ(run.flags(), c.flags);
    // The two values from before match no value expected of a code, so an unwanted write to either
    // byte is noticed.
    EXPECT_EQ(run.m().read8(TEXT_SOUND), c.sound < 0 ? SOUND_BEFORE : c.sound);
    EXPECT_EQ(run.m().read8(DELAY_TIMER), c.delay < 0 ? DELAY_BEFORE : c.delay);
    EXPECT_EQ(run.glyphs(), 0) << "the pass ran the code only";
}

// Reading two rows: $ED at speed 7 gives state $25, which is $01 printing, $04 button wait and $20
// cursor; $FE turns flags $43 into $42, clearing the voice bit and keeping bit 6.
INSTANTIATE_TEST_SUITE_P(
    Codes, BitCodes,
    testing::Values(BitCode{"EAHighVoice", {0xEA}, 4, 0x40, 0x01, 0x41, 0x37},
                    BitCode{"EBLowVoice", {0xEB}, 4, 0x40, 0x01, 0x41, 0x36},
                    BitCode{"ECWaitsForTheMusic", {0xEC}, 4, 0x40, 0x01, 0x44},
                    BitCode{"EDAtTheSlowestSpeedWaitsWithTheCursor", {0xED}, 7, 0x40, 0x25, 0x40},
                    BitCode{"F7WaitsForAButton", {0xF7}, 4, 0x40, 0x05, 0x40},
                    BitCode{"FCPauses", {0xFC, 0x09}, 4, 0x40, 0x81, 0x40, -1, 0x09},
                    BitCode{"FDVoiceOn", {0xFD}, 4, 0x40, 0x01, 0x41},
                    BitCode{"FEVoiceOff", {0xFE}, 4, 0x43, 0x01, 0x42}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodes, TheScrollEndThroughTheDispatcherLeavesTheCartridgeRamBankAlone) {
    constexpr uint16_t CALLER = 0xD400;
    GuestMachinePair pair;
    // Sets by hand what an opened message on its second line would hold, because no message is
    // opened here. State $03 has the timer bit set, and $EE must bring it to $01.
    pair.both([](GuestMachine& m) {
        write16(m, CANVAS_ADDR, CANVAS);
        m.write8(CANVAS_SIZE, LINES), m.write8(CANVAS_SIZE + 1, WIDTH);
        write16(m, WINDOW_ORIGIN, ORIGIN);
        write16(m, LINE_START, LINE_1);
        m.write8(TEXT_STATE, 0x03);
        m.write8(TEXT_BANK, CALLER_BANK);
        m.write8(0x0000, 0x0A);  // cartridge RAM on, its bank 0
        m.write8(0x4000, 0x00);
        // Must come after the two writes that enable the RAM and choose its bank, or the pattern
        // would not reach it.
        for (int i = 0; i < 16; ++i) m.write8(uint16_t(0xA000 + i), uint8_t(0x30 + i));
        m.map_bank(CALLER_BANK);
        GuestCode c(CALLER);
        c.op({0x16, 0xEE}).ld_hl(0x4001).ld_b(0x08).rst(0x10).ret();  // ld d,$EE; far call
        c.put(m);
    });
    const GuestCallPair r = pair.call(0x00, CALLER);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated.returned);
    // The caller lies in work RAM, so at least its own instructions have to be interpreted even on
    // the translated path.
    EXPECT_GT(r.translated.interpreted_instructions, 0u) << "its first instruction interpreted";
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.ctx().ram_bank, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.read8(uint16_t(0xA000 + i)), 0x30 + i) << "the save bytes still there";
    EXPECT_EQ(m.read8(CTRL_CODE), 0xEE);
    EXPECT_EQ(map_row(m, ORIGIN), tiles_from(FIRST_TILE)) << "and does its work";
    EXPECT_EQ(map_row(m, ORIGIN + 0x40), tiles_from(FIRST_TILE + WIDTH));
    EXPECT_EQ(read16(m, CURSOR), LINE_1);
    EXPECT_EQ(m.read8(TEXT_STATE), 0x01);
}

}  // namespace
