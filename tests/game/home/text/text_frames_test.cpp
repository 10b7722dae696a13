// Whole frames in top-level state 2, whose hook only returns: a message with
// a scroll, a button prompt and a yes/no box prints through the VBlank
// handler with scripted buttons, on both paths and both models, and every
// frame's picture is the same on both.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "built_content.h"
#include "runtime/host_interface.h"
#include "runtime/ppu.h"
#include "support/scoped_switch.h"
#include "key_frames.h"
#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Prints one message on an interpreted and a translated machine, a frame at a time, and compares
// the picture after each frame. prepare brings each machine to the same start: video memory and
// variables with the LCD off, then the canvas, the opening, and last the LCD and the VBlank
// interrupt. From there the handler does the printing, and the test only sets the joypad values,
// which both machines read. The translated machine's state decides when a button is pressed.
constexpr uint8_t END = 0xF0;
constexpr uint16_t LCDC_SHADOW = 0xC88E, STATE_EXIT = 0xC876, FADE_STATE = 0xC834, VBLANK_BUSY = 0xC88F;
constexpr uint16_t BG_PALETTES_DIRTY = 0xC803, OBJ_PALETTES_DIRTY = 0xC804, DMG_PALETTES = 0xC888;
constexpr uint16_t FRAME_ORIGIN = 0x9841;  // row 2, column 1 of the BG map

// Returns void because ASSERT_TRUE can only be used in such a function.
void prepare(GuestMachine& m, bool cgb, const Bytes& message) {
    m.write8(0xFF40, 0x00);  // LCD off for the set-up
    ASSERT_TRUE(m.call(0x00, 0x0080).returned);  // the OAM-DMA routine into high RAM, as the start-up does
    const Bytes window_tiles = built_content("window_tiles.bin");
    // Tile $4C lies at $9000 + $4C * 16 = $94C0, and the 52 tiles end right below the map at
    // $9800.
    for (size_t i = 0; i < window_tiles.size(); ++i) m.ctx().vram[0x94C0 - 0x8000 + i] = window_tiles[i];
    for (uint16_t a = 0x9800; a < 0x9C00; ++a) m.ctx().vram[a - 0x8000] = 0x7E;
    // The printer draws into tiles, so the map must already show them: $28-$39 for the first line
    // and $3A-$4B two rows lower for the second.
    for (int i = 0; i < WIDTH; ++i) {
        m.ctx().vram[FRAME_ORIGIN - 0x8000 + i] = uint8_t(0x28 + i);
        m.ctx().vram[FRAME_ORIGIN + 0x40 - 0x8000 + i] = uint8_t(0x28 + WIDTH + i);
    }
    if (cgb) {
        // Bit 7 makes the palette index go up after each write, so the four colours follow one
        // another, low byte first.
        m.write8(0xFF68, 0x80);
        for (uint16_t colour : {0x7FFF, 0x56B5, 0x294A, 0x0000})
            m.write8(0xFF69, uint8_t(colour)), m.write8(0xFF69, uint8_t(colour >> 8));
        m.write8(0xFF4F, 0x00);
    }
    // $E4 maps each colour number to the shade of the same number.
    m.write8(0xFF47, 0xE4);
    m.fill(DMG_PALETTES, 3, 0xE4);
    m.write8(BG_PALETTES_DIRTY, 0), m.write8(OBJ_PALETTES_DIRTY, 0);
    m.write8(CGB_FLAG, cgb ? 1 : 0);
    m.write8(GAME_STATE, 2), m.write8(STATE_EXIT, 0), m.write8(FADE_STATE, 0), m.write8(VBLANK_BUSY, 0);
    m.write8(MUSIC_REQUEST, 0xFF), m.write8(SFX_REQUEST, 0xFF);
    m.fill(0xDC00, 0xA8, 0xFF);
    m.write8(SCROLL_X, 0), m.write8(SCROLL_Y, 0), m.write8(WINDOW_POS, 0xA7), m.write8(WINDOW_POS + 1, 0x90);
    m.write8(LCDC_SHADOW, 0x81);
    write16(m, GROUP_TABLE, MESSAGE_TABLE);
    write16(m, MESSAGE_TABLE, MESSAGE);
    m.write(MESSAGE, message);
    write16(m, WINDOW_ORIGIN, FRAME_ORIGIN);
    m.write8(MSG_GROUP, 0), m.write8(MSG_INDEX, 0), m.write8(SPEED, 4);
    // HL is the canvas address; DE holds the width in D and the number of lines in E, here $1202.
    // It comes before the opening, which clears the canvas.
    m.set_hl(CANVAS), m.set_de(uint16_t(WIDTH << 8 | LINES));
    ASSERT_TRUE(m.call(0x00, 0x0931).returned);
    m.set_de(GROUP_TABLE);
    ASSERT_TRUE(m.call(0x00, OPEN).returned);
    m.write8(0xFF40, 0x81);
    // Only bit 0, the VBlank interrupt, is enabled.
    m.idle_with_interrupts(0x01);
}

class TextFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(TextFrames, AMessageWithAScrollAPromptAndAYesNoBoxPrintsThroughTheVblankHandler) {
    const bool cgb = GetParam() == GB_MODEL_CGB;
    // The second new line finds the cursor on the second line and scrolls. $FA and $F7 make the
    // prompt, $F2 clears the page for the last word, and $FF opens the box.
    const Bytes message = cat({chars("Hello"),
                               {0xEF, 0xEE},
                               chars("there"),
                               {0xEF, 0xEE},
                               chars("ok"),
                               {0xFA, 0xF7, 0xF2},
                               chars("Sure"),
                               {0xFF, END}});
    GuestOptions options;
    options.model = GetParam();
    GuestMachine interpreted(GuestPath::Interpreted, options), translated(GuestPath::Translated, options);
    prepare(interpreted, cgb, message);
    prepare(translated, cgb, message);
    // Joypad lines are low when pressed, so $FF means no button is held.
    ScopedSwitch<uint8_t> dpad(g_joypad_dpad, 0xFF), buttons(g_joypad_buttons, 0xFF);
    // Buttons a few frames after each wait begins: A ends the prompt, Down
    // and then A answer the box.
    bool prompted = false, boxed = false;
    int waiting = 0;  // frames the current wait has lasted
    std::vector<uint8_t> answers = {A, DOWN, A};
    for (int frame = 0; frame < 300 && translated.read8(TEXT_STATE) != 0; ++frame) {
        const bool wait = translated.read8(TEXT_STATE) & 0x04;
        // Starts again from 0 when a wait ends, so the box gets its own count after the prompt.
        waiting = wait ? waiting + 1 : 0;
        uint8_t b = 0;
        // A press comes in the 8th, 16th and so on frame of a wait and lasts one frame, so each
        // counts as newly pressed. The prompt gets A at 8; the box gets Down at 8 and A at 16.
        if (wait && !answers.empty() && waiting % 8 == 0) {
            b = answers.front();
            answers.erase(answers.begin());
        }
        if (wait) (translated.read8(CTRL_CODE) == 0xFF ? boxed : prompted) = true;
        // The low four bits of b are the buttons and the high four the directions, both inverted.
        // Down, $80, gives $F7 for the directions and leaves the buttons at $FF.
        g_joypad_buttons = uint8_t(0xF0 | (~b & 0x0F));
        g_joypad_dpad = uint8_t(0xF0 | (~b >> 4 & 0x0F));
        interpreted.run_frames(1);
        translated.run_frames(1);
        ASSERT_EQ(picture_hash(interpreted), picture_hash(translated)) << "frame " << frame;
    }
    EXPECT_EQ(first_difference(interpreted, {}, translated, {}), "");
    EXPECT_TRUE(prompted) << "the button prompt was reached";
    EXPECT_TRUE(boxed) << "the yes/no box was reached";
    EXPECT_EQ(translated.read8(TEXT_STATE), 0) << "the message ended";
    // Down moved the choice from its first entry before A took it.
    EXPECT_EQ(translated.read8(YES_NO_CHOICE), 1);
    EXPECT_EQ(vram_bytes(translated, CANVAS, 16), glyph(translated, ch('S'))) << "the page after the prompt";
}

INSTANTIATE_TEST_SUITE_P(Models, TextFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return std::string(info.param == GB_MODEL_CGB ? "Cgb" : "Dmg"); });

}  // namespace
