// The shadows to the hardware, on both paths and both models: scroll and
// window, LCDC after the mode wait, and the monochrome palettes after the far
// call of the colour remap.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Fills the shadows in work and high RAM, calls the routine that copies them, and checks the
// hardware registers and the CPU registers left behind. Each test runs once per model through the
// fixture's options. The two paths are compared first, and a difference ends the test, so the
// later checks read the translated machine alone and still hold for both.
constexpr uint16_t LCDC = 0xFF40, SCY = 0xFF42, SCX = 0xFF43, BGP = 0xFF47, OBP0 = 0xFF48, OBP1 = 0xFF49, WY = 0xFF4A,
                   WX = 0xFF4B;
constexpr uint16_t WINDOW_POS = 0xFFB1, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
constexpr uint16_t LCDC_SHADOW = 0xC88E, DMG_PALETTES = 0xC888;

class VideoRegisters : public testing::TestWithParam<uint32_t> {
  protected:
    GuestOptions options() const {
        GuestOptions o;
        o.model = GetParam();
        return o;
    }
};

TEST_P(VideoRegisters, ScrollAndWindowFromTheirShadows) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0C35,
        [](GuestMachine& m) {
            // The window shadows are two single bytes, WX then WY, while each scroll shadow is a
            // 16-bit word with its low byte first. The high bytes 0x01 and 0x02 differ from the
            // low ones, so copying the wrong half would show.
            m.write8(WINDOW_POS, 0x57), m.write8(WINDOW_POS + 1, 0x68);
            m.write8(SCROLL_X, 0x12), m.write8(SCROLL_X + 1, 0x01);
            m.write8(SCROLL_Y, 0x34), m.write8(SCROLL_Y + 1, 0x02);
            m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCX), 0x12) << "the low byte of scroll_x";
    EXPECT_EQ(m.read8(SCY), 0x34) << "the low byte of scroll_y";
    EXPECT_EQ(m.read8(WX), 0x57);
    EXPECT_EQ(m.read8(WY), 0x68);
    // A still holds the last value copied, the one for WY.
    EXPECT_EQ(c.regs.a, 0x68);
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_EQ(c.regs.hl(), 0x5566);
}

TEST_P(VideoRegisters, LcdcFromItsShadow) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0C46,
        [](GuestMachine& m) {
            // Bit 7 of 0x91 keeps the LCD on, so the routine meets a running screen, and the value
            // differs from the shadow, so the final 0xE7 can only come from the copy.
            m.write8(LCDC, 0x91);
            m.write8(LCDC_SHADOW, 0xE7);
            m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(r.translated.read8(LCDC), 0xE7);
    EXPECT_EQ(c.regs.a, 0xE7);
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_EQ(c.regs.hl(), 0x5566);
}

TEST_P(VideoRegisters, MonochromePalettesFromTheirShadows) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0C52,
        [](GuestMachine& m) {
            m.write8(DMG_PALETTES, 0xE4), m.write8(DMG_PALETTES + 1, 0xD2), m.write8(DMG_PALETTES + 2, 0x1B);
            m.map_bank(0x22);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(BGP), 0xE4);
    EXPECT_EQ(m.read8(OBP0), 0xD2);
    EXPECT_EQ(m.read8(OBP1), 0x1B);
    // HL ends on the third shadow, $C88A, and not one past it: it advances between the reads but
    // not after the last.
    EXPECT_EQ(c.regs.hl(), DMG_PALETTES + 2);
    EXPECT_EQ(c.regs.a, 0x1B);
    // The byte at $4000 of each bank is the bank's own number, so this read tells which bank is
    // mapped.
    EXPECT_EQ(m.read8(0x4000), 0x22) << "the far call maps the caller's bank again";
}

INSTANTIATE_TEST_SUITE_P(Models, VideoRegisters, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
