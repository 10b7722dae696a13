// The text step on both paths with the LCD on, one pass at a time, scripted
// buttons and frame counter: the pace of characters, codes and marks, fast
// printing, the voice, the waits and prompts, the music-resume hold, inserted
// strings, the end of a message, the copy and an opening over a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Prints short messages a pass at a time and checks in which pass each character, code, sound or
// wait takes effect. TextRun opens the message and compares both machines after each pass; the
// tests read the cursor, state, flags and request bytes in between. Pass numbers count from the
// opening, so they state the pace exactly: a code takes a pass, and at the default pace a
// character comes every second pass from pass 3. Parameterised tests cover the delays, speeds,
// buttons and inserted strings. The last two call the copy and the print-to-end routine.
constexpr uint8_t END = 0xF0;

// The glyph tiles of canvas tiles first..first+count-1 against the font.
void expect_glyphs(TextRun& run, const Bytes& codes, int first = 0) {
    // Compares only as many tiles as there are codes; what follows them on the canvas is not
    // looked at.
    for (size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(vram_bytes(run.m(), uint16_t(CANVAS + 16 * (first + i)), 16), glyph(run.m(), codes[i]))
            << "canvas tile " << first + i;
    }
}

// The passes in which the cursor moved, up to `limit` passes.
std::vector<int> glyph_passes(TextRun& run, int limit) {
    std::vector<int> passes;
    for (int i = 0; i < limit; ++i) {
        // A drawn character moves the cursor while codes and marks leave it, so comparing it tells
        // the two apart.
        const uint16_t before = run.cursor();
        run.pass();
        if (run.cursor() != before) passes.push_back(run.passes());
        // The pass that ran the final $F0 has been counted by now, which is why passes() ends one
        // above the last character.
        if (run.state() == 0) break;
    }
    return passes;
}

TEST(TextStep, OpeningClearsTheCanvasAndSetsTheState) {
    // The $5A fill and the flag and timer values are there to be removed: a canvas that was blank
    // already would not show that the opening clears it.
    TextRun run(cat({chars("AB"), {END}}), [](GuestMachine& m) {
        for (int i = 0; i < LINES * WIDTH * 16; ++i) m.ctx().vram[CANVAS - 0x8000 + i] = 0x5A;
        m.write8(TEXT_FLAGS, 0xFF), m.write8(CHAR_TIMER, 9);
    });
    GuestMachine& m = run.m();
    for (int t = 0; t < LINES * WIDTH; ++t) ASSERT_EQ(vram_bytes(m, uint16_t(CANVAS + 16 * t), 16), blank_tile());
    // The canvas is 2 * 18 * 16 = 576 bytes, and this is the first byte after them.
    EXPECT_EQ(vram(m, CANVAS + LINES * WIDTH * 16), 0x00) << "nothing past the canvas";
    EXPECT_EQ(run.cursor(), CANVAS);
    EXPECT_EQ(read16(m, LINE_START), CANVAS);
    EXPECT_EQ(read16(m, PTR), MESSAGE);
    EXPECT_EQ(read16(m, PTR_START), MESSAGE);
    EXPECT_EQ(m.read8(TEXT_BANK), CALLER_BANK);
    EXPECT_EQ(run.state(), 1);
    EXPECT_EQ(run.flags(), 0);
    EXPECT_EQ(m.read8(CHAR_TIMER), 0);
}

TEST(TextStep, DefaultPaceDrawsTheFirstCharacterInPassThreeAndTheTenthInPassTwentyOne) {
    const Bytes text = chars("ABCDEFGHIJ");
    TextRun run(cat({text, {END}}));
    // Character n comes in pass 2n + 1, so the tenth comes in pass 21.
    EXPECT_EQ(glyph_passes(run, 40), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 21}));
    EXPECT_EQ(run.passes(), 22) << "the $F0 right after the last character";
    EXPECT_EQ(run.state(), 0);
    expect_glyphs(run, text);
    // The first byte of the bank is its number, so reading $4000 tells which bank is mapped.
    EXPECT_EQ(run.m().read8(0x4000), CALLER_BANK) << "each pass maps the bank it found";
}

struct PaceCase {
    uint8_t delay;
    std::vector<int> passes;
};

class OwnPace : public testing::TestWithParam<PaceCase> {};

// $F8 runs in pass 1 and the count starts there: with 5, the characters come in passes 6, 11 and
// 16. A delay of 0 behaves like 1, a character in each pass.
TEST_P(OwnPace, CharactersComeEveryDelayPasses) {
    TextRun run(cat({{0xF8, GetParam().delay}, chars("ABC"), {END}}));
    EXPECT_EQ(glyph_passes(run, 30), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Delays, OwnPace,
                         testing::Values(PaceCase{0, {2, 3, 4}}, PaceCase{1, {2, 3, 4}}, PaceCase{5, {6, 11, 16}}),
                         [](const testing::TestParamInfo<PaceCase>& info) {
                             return "delay" + std::to_string(info.param.delay);
                         });

TEST(TextStep, ACodeAfterACharacterRunsInTheNextPass) {
    // text_sound is filled in from the start, so the silence at A is due to the voice bit alone
    // and not to a missing sound number.
    TextRun run(cat({chars("A"), {0xFD}, chars("B"), {END}}), [](GuestMachine& m) { m.write8(TEXT_SOUND, 0x36); });
    EXPECT_EQ(run.pass_until_glyph(5), 3);
    EXPECT_EQ(run.sfx(), 0xFF) << "no voice yet";
    run.pass();
    EXPECT_EQ(run.flags() & 0x01, 0x01) << "$FD ran in pass 4";
    EXPECT_EQ(run.glyphs(), 1);
    run.pass();
    EXPECT_EQ(run.glyphs(), 2) << "B in pass 5: the timer kept counting";
    EXPECT_EQ(run.sfx(), 0x36);
}

TEST(TextStep, AMarkIsDrawnOntoThePreviousGlyphInThePassThatReachesIt) {
    // Passes: $EA 1, A 3, its mark 4, B 5 and its mark 6. The marks fall between characters and do
    // not delay them.
    TextRun run(cat({{0xEA}, chars("A"), {0x92}, chars("B"), {0x93, END}}));
    EXPECT_EQ(run.pass_until_glyph(5), 3);
    run.pass();
    EXPECT_EQ(run.glyphs(), 1) << "the mark takes no tile";
    EXPECT_EQ(run.sfx(), 0xFF) << "a mark has no voice";
    EXPECT_EQ(run.pass_until_glyph(3), 5);
    run.pass();
    EXPECT_EQ(run.glyphs(), 2);
    for (int tile = 0; tile < 2; ++tile) {
        Bytes expected = glyph(run.m(), tile == 0 ? ch('A') : ch('B'));
        const Bytes mark = glyph(run.m(), tile == 0 ? 0x92 : 0x93);
        // ORing works because the mark's ink is colour 3, both planes set, on colour 0: ink wins
        // and the rest of the glyph shows through. Afterwards one pixel of row 1 loses its high
        // plane bit, also where the glyph itself had set it.
        for (int i = 0; i < 16; ++i) expected[i] |= mark[i];
        expected[3] &= 0xFD;
        EXPECT_EQ(vram_bytes(run.m(), uint16_t(CANVAS + 16 * tile), 16), expected) << "tile " << tile;
    }
}

TEST(TextStep, TheSecondSetTakesTheNextByteEvenAMarkAndStillRunsAControlByte) {
    // After $E5 the byte $92 is a glyph with a tile of its own and not a mark. $FC stays a code
    // even then, takes the 3 as its argument, and leaves the request for the second set to B.
    TextRun run(cat({{0xE5, 0x92}, chars("A"), {0xE5, 0xFC, 0x03}, chars("B"), {END}}));
    run.pass();
    EXPECT_EQ(run.pass_until_glyph(4), 3) << "at the character's time";
    EXPECT_EQ(vram_bytes(run.m(), CANVAS, 16), glyph(run.m(), 0x92, true)) << "a glyph of its own";
    EXPECT_EQ(run.flags() & 0x20, 0) << "for one glyph";
    run.pass_until_glyph(3);
    EXPECT_EQ(vram_bytes(run.m(), CANVAS + 16, 16), glyph(run.m(), ch('A')));
    run.pass();  // $E5
    while (run.m().read8(CTRL_CODE) != 0xFC) run.pass();
    EXPECT_EQ(run.state() & 0x80, 0x80) << "$FC ran as a code";
    EXPECT_EQ(run.m().read8(DELAY_TIMER), 3) << "with the next byte as its argument";
    EXPECT_EQ(run.flags() & 0x20, 0x20) << "the next character still from the second set";
    for (int i = 0; i < 8 && run.glyphs() < 3; ++i) run.pass();
    EXPECT_EQ(vram_bytes(run.m(), CANVAS + 32, 16), glyph(run.m(), ch('B'), true));
}

TEST(TextStep, DFIsTheLastCharacterAndE0TheFirstCodeInBothSets) {
    // Tests both sides of the border: $DF is drawn in either set, and $E0 runs as a code even
    // right after $E5.
    TextRun run(cat({{0xDF, 0xE5, 0xDF, 0xE5, 0xE0}, {END}}));
    GuestMachine& m = run.m();
    ASSERT_EQ(run.pass_until_glyph(5), 3);
    EXPECT_EQ(vram_bytes(m, CANVAS, 16), glyph(m, 0xDF));
    run.pass();  // $E5
    ASSERT_NE(run.pass_until_glyph(5), 0);
    EXPECT_EQ(vram_bytes(m, CANVAS + 16, 16), glyph(m, 0xDF, true)) << "drawn from the second set";
    run.pass();  // $E5
    for (int i = 0; i < 5 && !(run.state() & 0x04); ++i) run.pass();
    EXPECT_EQ(run.state() & 0x04, 0x04) << "$E0 ran as the yes/no code";
    // The stored code is $E3 although the message holds $E0.
    EXPECT_EQ(m.read8(CTRL_CODE), 0xE3);
    EXPECT_EQ(run.glyphs(), 2);
}

TEST(TextStep, ANewlyPressedWhileACharacterWaitsPrintsTheRestInTheNextCall) {
    const Bytes text = chars("ABCDEFGH");
    TextRun run(cat({text, {END}}));
    EXPECT_EQ(run.pass_until_glyph(5), 3);
    // The press in pass 4 only sets the fast bit. The seven remaining characters and the $F0 all
    // come in pass 5.
    run.pass(A);
    EXPECT_EQ(run.glyphs(), 1);
    EXPECT_EQ(run.flags() & 0x80, 0x80);
    run.pass();
    EXPECT_EQ(run.glyphs(), 8);
    EXPECT_EQ(run.state(), 0) << "the end within the same call";
    expect_glyphs(run, text);
}

TEST(TextStep, AfterFastPrintingStopsAtATimedWaitTheCharactersComeOnePerPass) {
    // Pass 5 prints B and C quickly and stops at $FB. Passes 6 to 8 are the wait, and D, E and F
    // follow in passes 9 to 11, no longer two passes apart.
    TextRun run(cat({chars("ABC"), {0xFB, 3}, chars("DEF"), {END}}));
    EXPECT_EQ(run.pass_until_glyph(5), 3);
    run.pass(A);
    run.pass();
    EXPECT_EQ(run.glyphs(), 3);
    EXPECT_EQ(run.state() & 0x42, 0x42) << "timed wait, print without timer";
    EXPECT_EQ(run.flags() & 0x80, 0) << "fast printing stopped";
    for (int i = 0; i < 3; ++i) run.pass();
    EXPECT_EQ(run.state() & 0x40, 0) << "the wait ended after 3 passes";
    EXPECT_EQ(run.sfx(), 0xFF) << "without a sound";
    for (int i = 1; i <= 3; ++i) {
        run.pass();
        EXPECT_EQ(run.glyphs(), 3 + i) << "one per pass";
    }
}

TEST(TextStep, TheVoiceSkipsTheSpace) {
    TextRun run(cat({{0xEA}, chars("A B"), {END}}));
    std::vector<uint8_t> sounds;
    for (int i = 0; i < 3; ++i) {
        // Stops at the pass that drew the character, so the request read next belongs to it.
        run.pass_until_glyph(4);
        sounds.push_back(run.sfx());
    }
    EXPECT_EQ(sounds, (std::vector<uint8_t>{0x37, 0xFF, 0x37}));
    EXPECT_EQ(run.m().read8(TEXT_SOUND), 0x37);
}

struct LongWait {
    const char* name;
    uint8_t code;
    // The text_state bit that is set while the wait lasts.
    uint8_t bit;
};

class LongWaits : public testing::TestWithParam<LongWait> {};

TEST_P(LongWaits, AnArgumentOfZeroLastsTwoHundredFiftySixPasses) {
    const LongWait& w = GetParam();
    TextRun run(cat({{w.code, 0}, chars("A"), {END}}));
    run.pass();
    // A is pressed only for $FC, whose pause ignores it; in $FB's timed wait it would end the wait
    // at once.
    for (int i = 0; i < 255; ++i) run.pass(w.code == 0xFC ? A : 0);
    EXPECT_EQ(run.state() & w.bit, w.bit) << "still waiting after 255 passes";
    run.pass();
    EXPECT_EQ(run.state() & w.bit, 0) << "over after 256";
    EXPECT_EQ(run.glyphs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, LongWaits,
                         testing::Values(LongWait{"TimedWait", 0xFB, 0x40}, LongWait{"Pause", 0xFC, 0x80}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shortest wait: $FB sets the bit in pass 1 and the next pass already clears it. Silence tells
// this end from one by button.
TEST(TextStep, ATimedWaitOfOneEndsInTheNextPassWithoutASound) {
    TextRun run(cat({{0xFB, 1}, chars("A"), {END}}));
    run.pass();
    EXPECT_EQ(run.state() & 0x40, 0x40);
    run.pass();
    EXPECT_EQ(run.state() & 0x40, 0);
    EXPECT_EQ(run.sfx(), 0xFF);
}

TEST(TextStep, ATimedWaitEndsOnAWithTheConfirmationSound) {
    TextRun run(cat({{0xFB, 50}, chars("A"), {END}}));
    run.pass();
    // B is tried first, because the wait of 50 is far from over and only a button could end it
    // here.
    run.pass(B);
    EXPECT_EQ(run.state() & 0x40, 0x40) << "only A ends it";
    run.pass(A);
    EXPECT_EQ(run.state() & 0x40, 0);
    EXPECT_EQ(run.sfx(), 0x35);
}

// The buttons of a joypad byte, as a test name.
std::string button_names(uint8_t buttons) {
    const char* const names[] = {"A", "B", "Select", "Start", "Right", "Left", "Up", "Down"};
    std::string name;
    // Goes up from bit 0, so Start with A gives the name AStart.
    for (int bit = 0; bit < 8; ++bit) {
        if (buttons & (1 << bit)) name += names[bit];
    }
    return name;
}

class ButtonPrompt : public testing::TestWithParam<uint8_t> {};

TEST_P(ButtonPrompt, AnyButtonButStartEndsItWithTheConfirmationSound) {
    TextRun run(cat({{0xFA, 0xF7}, chars("A"), {END}}));
    run.pass();
    run.pass();
    EXPECT_EQ(run.state() & 0x24, 0x24) << "cursor and button wait";
    // The cursor cell is three rows below the first line and 9 columns in, half of the 18: $99C1 +
    // $69 = $9A2A.
    EXPECT_EQ(vram(run.m(), uint16_t(ORIGIN + 0x60 + 9)), 0x63) << "the cursor, frame counter bit 4 clear";
    // Takes effect with the next pass. $10 sets bit 4 of the frame counter, which chooses the
    // other cursor tile.
    run.set_frame(0x10);
    run.pass(START);
    EXPECT_EQ(run.state() & 0x04, 0x04) << "Start alone does nothing";
    EXPECT_EQ(run.sfx(), 0xFF);
    EXPECT_EQ(vram(run.m(), uint16_t(ORIGIN + 0x60 + 9)), 0x6B) << "the blink's other half";
    run.pass(GetParam());
    EXPECT_EQ(run.state() & 0x26, 0) << "wait, timer bit and cursor cleared";
    EXPECT_EQ(run.sfx(), 0x35);
    // Ending the prompt clears the cursor bit but does not wipe the cell in the same pass.
    EXPECT_EQ(vram(run.m(), uint16_t(ORIGIN + 0x60 + 9)), 0x6B);
}

// The last value shows that Start does not block another button pressed with it.
INSTANTIATE_TEST_SUITE_P(Buttons, ButtonPrompt,
                         testing::Values(A, B, SELECT, RIGHT, LEFT, UP, DOWN, uint8_t(START | A)),
                         [](const testing::TestParamInfo<uint8_t>& info) { return button_names(info.param); });

struct SpeedCase {
    uint8_t speed;
    int passes;  // of the pause; 0 = a button wait
};

class SpeedPause : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedPause, TheMessageSpeedSetsThePause) {
    const SpeedCase& c = GetParam();
    // $E4 turns fast printing on first, so that $ED has something to stop; otherwise A would be
    // printed in the same call.
    TextRun run(cat({{0xE4, 0xED}, chars("A"), {END}}), [&](GuestMachine& m) { m.write8(SPEED, c.speed); });
    run.pass();
    run.pass();
    EXPECT_EQ(run.flags() & 0x80, 0) << "fast printing stopped";
    if (c.passes == 0) {
        // The mask includes the pause bit $80, so this also shows that no timed pause runs beside
        // the button wait.
        EXPECT_EQ(run.state() & 0xA4, 0x24) << "button wait with the cursor";
        run.pass(START);
        EXPECT_EQ(run.state() & 0x04, 0x04);
        run.pass(B);
        EXPECT_EQ(run.state() & 0x24, 0);
        EXPECT_EQ(run.sfx(), 0x35);
        return;
    }
    EXPECT_EQ(run.m().read8(DELAY_TIMER), c.passes);
    // All passes of the pause but the last, with A pressed in each. At speed 4 that is 31 passes,
    // and the 32nd clears the bit.
    for (int i = 1; i < c.passes; ++i) run.pass(A);
    EXPECT_EQ(run.state() & 0x80, 0x80) << "no button shortens it";
    run.pass();
    EXPECT_EQ(run.state() & 0x80, 0);
    EXPECT_EQ(run.glyphs(), 0) << "the pass that ends a pause prints nothing";
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedPause,
                         testing::Values(SpeedCase{0, 6}, SpeedCase{1, 12}, SpeedCase{2, 20}, SpeedCase{3, 26},
                                         SpeedCase{4, 32}, SpeedCase{5, 40}, SpeedCase{6, 48}, SpeedCase{7, 0}),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             return "speed" + std::to_string(info.param.speed);
                         });

TEST(TextStep, TheMusicResumeHoldsEverythingUntilBothMusicSlotsAreFree) {
    // $E8 stores the song that is playing, $11, and asks for $20; $EC then waits in pass 3 until
    // the stored song can come back.
    TextRun run(cat({{0xE8, 0x20, 0xFA, 0xEC}, chars("A"), {END}}),
                [](GuestMachine& m) { m.write8(CURRENT_MUSIC, 0x11); });
    run.pass();
    EXPECT_EQ(run.m().read8(RESUME_MUSIC), 0x11);
    EXPECT_EQ(run.m().read8(MUSIC_REQUEST), 0x20);
    run.pass();  // $FA: the cursor from the next pass on
    run.pass();
    EXPECT_EQ(run.flags() & 0x04, 0x04);
    // A free slot holds $FF. Each case changes a single byte; $7F and $FE differ from $FF in one
    // bit only, so a check of just the top or bottom bit would be caught.
    const struct {
        uint16_t address;
        uint8_t value;
    } busy[] = {{0xDC38, 0x00}, {0xDC54, 0x7F}, {0xDC55, 0xFE}};
    for (const auto& b : busy) {
        run.both([&](GuestMachine& m) {
            m.fill(0xDC00, 0xA8, 0xFF);
            m.write8(b.address, b.value);
            // Wipes the cursor cell, so a cursor drawn during the hold would show.
            m.ctx().vram[ORIGIN + 0x60 + 9 - 0x8000] = 0x00;
        });
        const uint8_t timer = run.m().read8(CHAR_TIMER);
        for (int i = 0; i < 3; ++i) run.pass(A);
        EXPECT_EQ(run.m().read8(CHAR_TIMER), timer) << "nothing of the step runs";
        // Bit 2 must stay set for the hold, and bit 7 must stay clear: A, pressed in these passes,
        // would otherwise have started fast printing.
        EXPECT_EQ(run.flags() & 0x84, 0x04) << "no button taken";
        EXPECT_EQ(run.m().read8(MUSIC_REQUEST), 0xFF);
        EXPECT_EQ(vram(run.m(), uint16_t(ORIGIN + 0x60 + 9)), 0x00) << "the cursor does not blink";
        EXPECT_EQ(run.glyphs(), 0);
    }
    run.both([](GuestMachine& m) { m.fill(0xDC00, 0xA8, 0xFF); });
    run.pass();
    EXPECT_EQ(run.m().read8(MUSIC_REQUEST), 0x11) << "the interrupted song again";
    EXPECT_EQ(run.flags() & 0x04, 0);
    EXPECT_EQ(vram(run.m(), uint16_t(ORIGIN + 0x60 + 9)), 0x63) << "the same pass goes on";
}

struct Insertion {
    const char* name;
    Bytes message;
    uint8_t game_state;
    // The characters expected on the canvas, with the inserted string in place and no tile for the
    // codes.
    Bytes printed;
};

class InsertedStrings : public testing::TestWithParam<Insertion> {};

TEST_P(InsertedStrings, PrintAndTheMessageGoesOnAfterThem) {
    const Insertion& c = GetParam();
    TextRun run(c.message, [&](GuestMachine& m) {
        m.write(NAME_BUFFER, cat({chars("Bo"), {END}}));
        // $F9's argument is an offset into the argument area, so $10 finds the string here. Both
        // strings end with their own $F0, which must not end the message.
        m.write(TEXT_ARGS + 0x10, cat({chars("xyz"), {END}}));
        m.write8(GAME_STATE, c.game_state);
    });
    for (int i = 0; i < 60 && run.state() != 0; ++i) run.pass();
    EXPECT_EQ(run.state(), 0);
    EXPECT_EQ(run.glyphs(), int(c.printed.size()));
    expect_glyphs(run, c.printed);
}

// Game state 6 changes the argument code only: six characters of a placeholder are printed in
// place of xyz, while the name still comes from its buffer.
INSTANTIATE_TEST_SUITE_P(
    Codes, InsertedStrings,
    testing::Values(Insertion{"Name", cat({chars("A"), {0xF6}, chars("C"), {END}}), 2, chars("ABoC")},
                    Insertion{"NameInStateSix", cat({chars("A"), {0xF6}, chars("C"), {END}}), 6, chars("ABoC")},
                    Insertion{"Argument", cat({chars("A"), {0xF9, 0x10}, chars("C"), {END}}), 2, chars("AxyzC")},
                    Insertion{"ArgumentInTheMessageList", cat({chars("A"), {0xF9, 0x10}, chars("C"), {END}}), 6,
                              cat({chars("A"), Bytes(6, 0x43), chars("C")})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextStep, TheEndOfAnInsertedStringResumesAndTheEndOfTheMessageClearsStateAndFlags) {
    // The inserted string is empty, just its $F0. $FD, $F9 and $10 take offsets 0 to 2, so the
    // message goes on at MESSAGE + 3, which PTR_START keeps during the insertion.
    TextRun run(cat({{0xFD, 0xF9, 0x10, END}}), [](GuestMachine& m) { m.write8(TEXT_ARGS + 0x10, END); });
    run.pass();
    run.pass();
    EXPECT_EQ(run.state() & 0x10, 0x10);
    EXPECT_EQ(read16(run.m(), PTR), TEXT_ARGS + 0x10);
    EXPECT_EQ(read16(run.m(), PTR_START), MESSAGE + 3);
    run.pass();
    // Bit 4, which marks an insertion, is gone; the voice bit survives the string's end but not
    // the message's.
    EXPECT_EQ(run.state(), 0x01) << "the string's $F0 resumes";
    EXPECT_EQ(read16(run.m(), PTR), MESSAGE + 3);
    EXPECT_EQ(run.flags(), 0x01);
    run.pass();
    EXPECT_EQ(run.state(), 0);
    EXPECT_EQ(run.flags(), 0);
}

TEST(TextStep, OpeningWhilePrintingReplacesTheMessage) {
    TextRun run(cat({{0xEA}, chars("ABCDEF"), {END}}));
    run.pass_until_glyph(5);
    run.pass_until_glyph(5);
    EXPECT_EQ(run.glyphs(), 2);
    run.both([](GuestMachine& m) {
        m.write(MESSAGE, cat({chars("Z"), {END}}));
        // The calls in between may have changed DE, so the table address is given again. Group and
        // index are still in memory.
        m.set_de(GROUP_TABLE);
    });
    run.call(0x00, OPEN);
    EXPECT_EQ(run.cursor(), CANVAS);
    EXPECT_EQ(run.flags(), 0);
    EXPECT_EQ(run.state(), 1);
    EXPECT_EQ(vram_bytes(run.m(), CANVAS, 16), blank_tile());
    EXPECT_EQ(vram_bytes(run.m(), CANVAS + 16, 16), blank_tile());
    for (int i = 0; i < 10 && run.state() != 0; ++i) run.pass();
    expect_glyphs(run, chars("Z"));
}

TEST(TextCopy, CopiesUpToTheFirstF0EvenAnArgument) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, COPY, [](GuestMachine& m) {
        write16(m, GROUP_TABLE + 2, MESSAGE_TABLE);
        write16(m, MESSAGE_TABLE + 4, MESSAGE);
        // $F0 stands here as the argument of $F9, but the copy does not interpret codes and stops
        // at it, so CD is never reached.
        m.write(MESSAGE, cat({chars("AB"), {0xF9, END}, chars("CD"), {END}}));
        m.write8(MSG_GROUP, 1), m.write8(MSG_INDEX, 2);
        write16(m, OUT_PTR, 0xD700);
        // The $EE fill shows that nothing is written after the copied $F0.
        m.fill(0xD700, 8, 0xEE);
        m.write8(TEXT_STATE, 0x42);
        m.map_bank(CALLER_BANK);
        m.set_de(GROUP_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(r.translated.read(0xD700, 6), cat({chars("AB"), {0xF9, END, 0xEE, 0xEE}}));
    // Both pointers end just past the $F0: four bytes were copied, from $D700 to $D703.
    EXPECT_EQ(c.regs.hl(), 0xD704);
    EXPECT_EQ(c.regs.de(), MESSAGE + 4);
    EXPECT_EQ(c.regs.a, END);
    EXPECT_EQ(read16(r.translated, OUT_PTR), 0xD700) << "not advanced";
    EXPECT_EQ(r.translated.read8(TEXT_BANK), CALLER_BANK);
    EXPECT_EQ(r.translated.read8(TEXT_STATE), 0x42) << "the state is not touched";
}

TEST(TextPrintToEnd, PrintsTheWholeMessageInOneCall) {
    const Bytes text = chars("Hello there");
    // $FC in the middle shows that the pause is also run to its end inside the call. Codes take no
    // tile, so the 13 characters stand side by side on the first line.
    TextRun run(cat({{0xEA}, text, {0xFC, 3}, chars("ok"), {END}}));
    run.call(0x00, PRINT_TO_END);
    EXPECT_EQ(run.state(), 0);
    expect_glyphs(run, cat({text, chars("ok")}));
}

}  // namespace
