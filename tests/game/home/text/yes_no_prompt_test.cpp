// The yes/no prompts of codes $E0, $E3, $E6, $E7 and $FF through the text
// step on both paths and both models, with the LCD on: the box and its label
// tiles, the saved area, the cursor, the answer and the sounds of each button
// case, and the area, its attributes and tiles $4C/$4D after the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_content.h"
#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// The code that ends a message. The pass after the close reads it and takes the state to 0.
constexpr uint8_t END = 0xF0;

// Where the 20 by 13 cell text area lies: its map, and the two pixel positions its top left cell
// is worked out from.
struct Placement {
    uint16_t map;  // $9C00 window map, $9800 BG map
    uint8_t x, y;  // WX/WY shadows or scroll shadows
};

// The cell of area row r, column c.
uint16_t cell(const Placement& p, int r, int c) {
    // The low three bits of a position are dropped and the sums wrap at 32, as the maps do. For
    // code $E0, y = $B0 gives row 22, so area row 9 is map row 31 and area row 10 is map row 0.
    const int row = ((p.y & 0xF8) / 8 + r) & 31, column = ((p.x & 0xF8) / 8 + c) & 31;
    return uint16_t(p.map + row * 32 + column);
}

// Cells a page or a map apart hold different values.
uint8_t tile_before(uint16_t address) { return uint8_t(address * 3 + 1 + (address >> 8) * 7); }
// The mask keeps the palette and tile bank bits and leaves flips and priority clear. The odd
// factor makes neighbouring cells differ.
uint8_t attr_before(uint16_t address) { return uint8_t((address * 5 + (address >> 8) * 3) & 0x0F); }
// Guard values placed right behind the saved area and behind the label's tiles, so that a copy
// running too far shows.
constexpr uint8_t SAVE_END = 0xC3, PAST_THE_LABEL = 0x5A;

// Area rows 8 to 12, columns 14 to 19, just after opening. Both cursor cells, BOX[1][1] and
// BOX[3][1], are still blank ($7E). Tiles $4C and $4D are the second answer's label; their pixels
// start at $9000 + $4C * 16 = $94C0.
const uint8_t BOX[5][6] = {{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x65},
                           {0x68, 0x7E, 0x7A, 0x7B, 0x7C, 0x69},
                           {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x69},
                           {0x68, 0x7E, 0x4C, 0x4D, 0x7E, 0x69},
                           {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}};

// One way of answering: the buttons pressed in successive passes, one element a pass.
struct ButtonCase {
    const char* name;
    std::vector<uint8_t> frames;  // the last one closes the box
};

// The cases that test UP press DOWN first, so that UP has a choice to change even where the prompt
// opens on the first answer.
const ButtonCase BUTTON_CASES[] = {
    {"A", {A}},
    {"B", {B}},
    {"DownThenA", {DOWN, A}},
    {"UpThenA", {DOWN, UP, A}},
    {"UpAndA", {DOWN, UP | A}},
    {"DownAndA", {DOWN | A}},
    {"UpAndDownThenA", {DOWN, UP | DOWN, A}},
    {"AAndB", {A | B}},
    {"StartLeftRightThenB", {START, LEFT | RIGHT, B}},
};

struct PromptCase {
    uint8_t code;
    Placement placement;
};

// Positions that are not multiples of 8 check the rounding: 13 gives column 1 and 250 gives row
// 31.
const PromptCase PROMPTS[] = {
    {0xE0, {0x9C00, 0x0F, 0xB0}},  // the box's rows cross the map's bottom
    {0xE3, {0x9C00, 0x07, 0xF8}},
    {0xE6, {0x9800, 0x10, 0x08}},
    {0xE7, {0x9800, 13, 250}},
    {0xFF, {0x9800, 13, 0xA0}},  // its last row is the map's first
};

using Param = std::tuple<PromptCase, ButtonCase, uint32_t>;

class YesNoPrompt : public testing::TestWithParam<Param> {};

// One pass opens the box, one pass per button frame serves it, and a last pass reads the end code.
// The test keeps its own model of choice and sound beside the run and compares the two after each
// button pass.
TEST_P(YesNoPrompt, OpensServesAndClosesTheBox) {
    const auto& [prompt, buttons, model] = GetParam();
    const Placement& p = prompt.placement;
    const bool cgb = model == GB_MODEL_CGB;
    const bool window = p.map == 0x9C00;
    const Bytes window_font = built_content("window_font.bin"), no_label = built_content("no_label.bin");
    ASSERT_EQ(window_font.size(), 32u);
    ASSERT_EQ(no_label.size(), 32u);
    TextRun run(
        cat({{prompt.code, END}}),
        [&](GuestMachine& m) {
            m.write8(CGB_FLAG, cgb ? 1 : 0);
            if (window) {
                m.write8(WINDOW_POS, p.x), m.write8(WINDOW_POS + 1, p.y);
                // The pair that does not apply gets other values, so a placement taken from the
                // wrong registers lands on other cells: $55 and $66 would give column 10, row 12.
                m.write8(SCROLL_X, 0x55), m.write8(SCROLL_Y, 0x66);
            } else {
                m.write8(SCROLL_X, p.x), m.write8(SCROLL_Y, p.y);
                m.write8(WINDOW_POS, 0x33), m.write8(WINDOW_POS + 1, 0x44);
            }
            for (uint16_t a = 0x9800; a < 0xA000; ++a) {
                m.ctx().vram[a - 0x8000] = tile_before(a);
                // Attributes lie in VRAM bank 1, $2000 bytes further on in the array, and exist on
                // the colour model only.
                if (cgb) m.ctx().vram[a - 0x8000 + 0x2000] = attr_before(a);
            }
            for (int i = 0; i < 32; ++i) m.ctx().vram[0x94C0 - 0x8000 + i] = window_font[i];
            for (int i = 0; i < 16; ++i) m.ctx().vram[0x94E0 - 0x8000 + i] = PAST_THE_LABEL;
            // 260 is 13 rows of 20 cells, so the guard starts at the first byte past each save.
            m.fill(WINDOW_TILES_SAVE + 260, 20, SAVE_END), m.fill(WINDOW_ATTRS_SAVE + 260, 20, SAVE_END);
        },
        model);
    GuestMachine& m = run.m();
    // The box clears text_flags bit 7 only (bit 6 means nothing).
    run.both([](GuestMachine& g) { g.write8(TEXT_FLAGS, 0x40); });
    run.pass();
    EXPECT_EQ(run.flags(), 0x40);
    EXPECT_EQ(run.state(), 0x05) << "open and waiting, in the pass that reaches the code";
    EXPECT_EQ(m.read(WINDOW_TILES_SAVE + 260, 20), Bytes(20, SAVE_END)) << "13 rows saved";
    EXPECT_EQ(m.read(WINDOW_ATTRS_SAVE + 260, 20), Bytes(20, SAVE_END));
    EXPECT_EQ(vram_bytes(m, 0x94E0, 16), Bytes(16, PAST_THE_LABEL)) << "the label is two tiles";
    EXPECT_EQ(run.sfx(), 0x38) << "the opening sound";
    EXPECT_EQ(run.state() & 0x04, 0x04);
    // Codes $E0 and $E7 open on the second answer. They are then stored as $E3 and $FF, so from
    // here on the starting choice is all that sets them apart from those codes.
    const bool second_first = prompt.code == 0xE0 || prompt.code == 0xE7;
    EXPECT_EQ(m.read8(YES_NO_CHOICE), second_first ? 1 : 0);
    const uint8_t kind = prompt.code == 0xE0 ? 0xE3 : prompt.code == 0xE7 ? 0xFF : prompt.code;
    EXPECT_EQ(m.read8(CTRL_CODE), kind);
    EXPECT_EQ(vram_bytes(m, 0x94C0, 32), no_label) << "the second answer's label";
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 20; ++c) {
            const uint16_t a = cell(p, r, c);
            ASSERT_EQ(m.read8(uint16_t(WINDOW_TILES_SAVE + r * 20 + c)), tile_before(a)) << r << "," << c;
            if (cgb) {
                ASSERT_EQ(m.read8(uint16_t(WINDOW_ATTRS_SAVE + r * 20 + c)), attr_before(a)) << r << "," << c;
            }
            // Inside the box the expected tile comes from BOX: row 9, column 15 is BOX[1][1].
            // Elsewhere the map must be unchanged.
            const bool in_box = r >= 8 && c >= 14;
            const uint8_t tile = in_box ? BOX[r - 8][c - 14] : tile_before(a);
            ASSERT_EQ(vram(m, a), tile) << "tile " << r << "," << c;
            if (cgb) {
                ASSERT_EQ(vram(m, a, 1), in_box ? 0 : attr_before(a)) << "attribute " << r << "," << c;
            }
        }
    }
    EXPECT_EQ(m.ctx().vram_bank, 0) << "VBK back to 0";
    // Column 20 is outside the saved area, so the close could not put back a cell overwritten
    // there.
    EXPECT_EQ(vram(m, cell(p, 8, 20)), tile_before(cell(p, 8, 20))) << "nothing right of the box";
    EXPECT_EQ(vram(m, cell(p, 12, 20)), tile_before(cell(p, 12, 20))) << "the stream ends with the box";

    // Serve it, printing without the timer as after code $F5; the close ends that.
    run.both([](GuestMachine& g) { g.write8(TEXT_STATE, uint8_t(g.read8(TEXT_STATE) | 0x02)); });
    uint8_t choice = second_first ? 1 : 0;
    // $FF is what the sound reads as when none was asked for.
    uint8_t sound = 0xFF;
    for (size_t f = 0; f < buttons.frames.size(); ++f) {
        const uint8_t pressed = buttons.frames[f];
        const bool last = f + 1 == buttons.frames.size();
        // UP is tested first because it wins when both directions are held.
        if (pressed & UP) {
            choice = 0;
        } else if (pressed & DOWN) {
            choice = 1;
        }
        // A wins over B and keeps the choice, including one moved in the same frame. B forces the
        // second answer. The first answer of code $E6 is the one that closes without the button
        // sound.
        if (pressed & A) {
            sound = choice == 0 && prompt.code == 0xE6 ? 0xFF : 0x35;
        } else if (pressed & B) {
            choice = 1, sound = 0x35;
        }
        run.pass(pressed);
        // The last frame is left out here because its pass closes the box, and the cursor cells
        // then hold the restored map.
        if (!last) {
            EXPECT_EQ(run.state() & 0x04, 0x04) << "frame " << f;
            EXPECT_EQ(run.sfx(), 0xFF);
            EXPECT_EQ(m.read8(YES_NO_CHOICE), choice);
            EXPECT_EQ(vram(m, cell(p, 9, 15)), choice == 0 ? 0x60 : 0x7E) << "frame " << f;
            EXPECT_EQ(vram(m, cell(p, 11, 15)), choice == 1 ? 0x60 : 0x7E) << "frame " << f;
        }
    }
    // The state was $05 with $02 added, so $07; clearing bits 2 and 1 leaves $01, a message still
    // running.
    EXPECT_EQ(run.state(), 0x01) << "closed: bits 2 and 1 cleared";
    EXPECT_EQ(m.read8(YES_NO_CHOICE), choice);
    EXPECT_EQ(run.sfx(), sound);
    for (int r = 0; r < 13; ++r) {
        for (int c = 0; c < 20; ++c) {
            const uint16_t a = cell(p, r, c);
            ASSERT_EQ(vram(m, a), tile_before(a)) << "restored tile " << r << "," << c;
            if (cgb) {
                ASSERT_EQ(vram(m, a, 1), attr_before(a)) << "restored attribute " << r << "," << c;
            }
        }
    }
    EXPECT_EQ(m.ctx().vram_bank, 0);
    EXPECT_EQ(vram_bytes(m, 0x94C0, 32), cgb ? window_font : no_label)
        << "the window font tiles are put back on the Game Boy Color only";
    EXPECT_EQ(vram_bytes(m, 0x94E0, 16), Bytes(16, PAST_THE_LABEL)) << "two tiles put back";
    run.pass();
    EXPECT_EQ(run.state(), 0) << "the message's $F0";
}

// Test names may hold only letters, digits and underscores and must be unique, so the code is
// spelled as two hex digits: CodeE0_A_Cgb.
std::string prompt_name(const testing::TestParamInfo<Param>& info) {
    static const char* digits = "0123456789ABCDEF";
    const auto& [prompt, buttons, model] = info.param;
    return std::string("Code") + digits[prompt.code >> 4] + digits[prompt.code & 15] + "_" + buttons.name +
           (model == GB_MODEL_CGB ? "_Cgb" : "_Dmg");
}

// 5 prompts, 9 button cases and 2 models make 90 tests.
INSTANTIATE_TEST_SUITE_P(Cases, YesNoPrompt,
                         testing::Combine(testing::ValuesIn(PROMPTS), testing::ValuesIn(BUTTON_CASES),
                                          testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         prompt_name);

// The instantiated tests above are registered under Cases/YesNoPrompt, so this plain test can
// share the name without mixing fixtures.
TEST(YesNoPrompt, TheChoiceCursorBlinksWithTheFrameCounter) {
    TextRun run(cat({{0xFF, END}}));
    run.pass();
    const Placement p{0x9800, 0, 0};
    // The frames lie on both sides of each change of bit 4: the cursor shows at $0F, is blank at
    // $10 and $1F, and shows again at $20.
    for (uint16_t frame : {uint16_t(0x0F), uint16_t(0x10), uint16_t(0x1F), uint16_t(0x20)}) {
        run.set_frame(frame);
        run.pass();
        const uint8_t shown = frame & 0x10 ? 0x7E : 0x60;
        EXPECT_EQ(vram(run.m(), cell(p, 9, 15)), shown) << frame;
        // Code $FF opens on the first answer, so the second row's cursor cell stays blank in both
        // phases.
        EXPECT_EQ(vram(run.m(), cell(p, 11, 15)), 0x7E) << frame;
    }
    EXPECT_EQ(run.state() & 0x04, 0x04) << "open without a button";
}

}  // namespace
