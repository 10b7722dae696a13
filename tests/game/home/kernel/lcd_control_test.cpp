// Switching the LCD off and on, the interrupt enable mask and the STAT
// interrupt sources, on both paths and both models: the registers each
// routine returns and keeps, and LCDC, lcdc_shadow, IF, IE and STAT after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40, STAT = 0xFF41, LYC = 0xFF45, IF = 0xFF0F, IE = 0xFFFF;
constexpr uint16_t LCDC_SHADOW = 0xC88E, SGB_PACKET_NUMBER = 0xC755;

// The preparation runs on the machine of each path, while the check sees only the translated one;
// the interpreted one is covered by the empty difference.
struct LcdCase {
    const char* name;
    uint16_t routine;
    std::function<void(GuestMachine&)> prepare;
    std::function<void(GuestMachine&, const GuestRegisters&)> check;
};

// Every case starts with these in B, C, D, E, so that kept registers show.
constexpr uint16_t BC_BEFORE = 0x1122, DE_BEFORE = 0x3344;

// The two values are separate so that a case can let LCDC and its shadow disagree.
void lcd(GuestMachine& m, uint8_t lcdc, uint8_t shadow) {
    m.write8(LCDC, lcdc);
    m.write8(LCDC_SHADOW, shadow);
}

// Expects C = $22 and DE = $3344, and B = $11 unless the routine hands its mask back in B, when
// the caller passes false.
void expect_kept(const GuestRegisters& r, bool b = true) {
    if (b) {
        EXPECT_EQ(r.b, BC_BEFORE >> 8);
    }
    EXPECT_EQ(r.c, uint8_t(BC_BEFORE));
    EXPECT_EQ(r.de(), DE_BEFORE);
}

// The mask goes in through A and must come out in IE, A and B. The lambdas capture by value
// because they run long after this function has returned.
LcdCase on_with_interrupts(const char* name, uint8_t mask) {
    return {name, 0x0BE8,
            [=](GuestMachine& m) {
                lcd(m, 0x63, 0x63);
                // All five requests are pending and IE is empty beforehand, so both the clearing
                // of IF and the write to IE show.
                m.write8(IF, 0x1F), m.write8(IE, 0x00), m.write8(SGB_PACKET_NUMBER, 0xAA);
                m.set_a(mask);
            },
            [=](GuestMachine& m, const GuestRegisters& r) {
                EXPECT_EQ(m.read8(LCDC), 0xE3);
                EXPECT_EQ(m.read8(LCDC_SHADOW), 0xE3);
                // Only the low five bits of IF are requests; the upper three read as 1.
                EXPECT_EQ(m.read8(IF) & 0x1F, 0);
                EXPECT_EQ(m.read8(IE), mask);
                EXPECT_EQ(m.ctx().ime, 1) << "enabled from the instruction after the return";
                EXPECT_EQ(r.a, mask);
                EXPECT_EQ(r.b, mask);
                expect_kept(r, false);
                EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0xAA) << "no packet without a Super Game Boy";
            }};
}

// In each case the expected IE is the old one with bits 0, 2, 3 and 4 cleared: $FF gives $E2 and
// $03 gives $02. The STAT bit survives, the VBlank bit does not.
LcdCase off_masking(const char* name, bool on, uint8_t ie, uint8_t ie_after) {
    return {name, 0x0BF2,
            [=](GuestMachine& m) {
                lcd(m, on ? 0xE3 : 0x63, on ? 0xE3 : 0x63);
                m.write8(IF, 0x1F), m.write8(IE, ie);
            },
            [=](GuestMachine& m, const GuestRegisters& r) {
                EXPECT_EQ(m.read8(LCDC), 0x63);
                EXPECT_EQ(m.read8(LCDC_SHADOW), 0x63);
                EXPECT_EQ(m.read8(IF) & 0x1F, 0);
                EXPECT_EQ(m.read8(IE), ie_after);
                expect_kept(r);
            }};
}

// The expected values are given for LCDC and the shadow separately, because with the LCD off
// already the routine leaves both as they were, even a shadow whose bit 7 is still set ($E3).
LcdCase off(const char* name, uint8_t lcdc, uint8_t shadow, uint8_t lcdc_after, uint8_t shadow_after) {
    return {name, 0x0BFB,
            [=](GuestMachine& m) {
                lcd(m, lcdc, shadow);
                m.write8(IE, 0x1F);
            },
            [=](GuestMachine& m, const GuestRegisters& r) {
                EXPECT_EQ(m.read8(LCDC), lcdc_after);
                EXPECT_EQ(m.read8(LCDC_SHADOW), shadow_after);
                EXPECT_EQ(m.read8(IE), 0x1F) << "IE is left alone";
                expect_kept(r);
            }};
}

const LcdCase LCD_CASES[] = {
    on_with_interrupts("OnWithVBlank", 0x01),
    on_with_interrupts("OnWithVBlankAndStat", 0x03),
    off_masking("OffMaskingWhenOffAlready", false, 0x1F, 0x02),
    off_masking("OffMaskingKeepsTheUpperBits", false, 0xFF, 0xE2),
    off_masking("OffMaskingFromOn", true, 0x03, 0x02),
    off_masking("OffMaskingFromOnVBlankOnly", true, 0x01, 0x00),
    off("OffFromOn", 0xE3, 0xE3, 0x63, 0x63),
    off("OffKeepsTheOtherBitsOfEach", 0x91, 0xC5, 0x11, 0x45),
    off("OffWhenOffAlready", 0x63, 0xE3, 0x63, 0xE3),
    {"On", 0x0C0F,
     [](GuestMachine& m) {
         // LCDC starts at 0 and the shadow at $63, so $E3 in both shows that the value is built
         // from the shadow; built from LCDC it would be $80.
         lcd(m, 0x00, 0x63);
         m.write8(SGB_PACKET_NUMBER, 0xAA);
     },
     [](GuestMachine& m, const GuestRegisters& r) {
         EXPECT_EQ(m.read8(LCDC), 0xE3);
         EXPECT_EQ(m.read8(LCDC_SHADOW), 0xE3);
         EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0xAA);
         expect_kept(r);
     }},
    {"SetIe", 0x0C2D,
     [](GuestMachine& m) {
         m.write8(IF, 0x1F), m.write8(IE, 0x00);
         m.set_a(0x05);
     },
     [](GuestMachine& m, const GuestRegisters& r) {
         EXPECT_EQ(m.read8(IF) & 0x1F, 0);
         EXPECT_EQ(m.read8(IE), 0x05);
         EXPECT_EQ(r.a, 0x05);
         EXPECT_EQ(r.b, 0x05);
         expect_kept(r, false);
         // Unlike the routine at $0BE8, this one ends with interrupts still disabled.
         EXPECT_EQ(m.ctx().ime, 0);
     }},
    {"LycSourceOn", 0x0CC0, [](GuestMachine& m) { m.write8(STAT, 0x08); },
     [](GuestMachine& m, const GuestRegisters& r) {
         // Bits 3 to 6 are the interrupt sources: bit 6 is added to the $08 already there. The
         // mode and coincidence bits below them change with the line and are masked out.
         EXPECT_EQ(m.read8(STAT) & 0x78, 0x48);
         // Bit 7 of STAT reads as 1, so A holds $80 + $40 + $08 = $C8 above the three changing
         // bits.
         EXPECT_EQ(r.a & 0xF8, 0xC8) << "A = the STAT value written";
         expect_kept(r);
     }},
    // With the LCD off the mode and coincidence bits read 0.
    {"LycSourceOnReturnsTheWholeStat", 0x0CC0,
     [](GuestMachine& m) {
         m.write8(LCDC, 0x00), m.write8(LYC, 0x50);
         m.write8(STAT, 0x08);
     },
     [](GuestMachine& m, const GuestRegisters& r) {
         EXPECT_EQ(m.read8(STAT) & 0x7F, 0x48);
         EXPECT_EQ(r.a, 0xC8) << "A = the STAT value written";
         expect_kept(r);
     }},
    {"StatSourcesOffKeepsTheCoincidenceInA", 0x0CC7,
     [](GuestMachine& m) {
         m.write8(LCDC, 0x91), m.write8(LYC, 145);
         m.write8(STAT, 0x78);
         ASSERT_TRUE(run_until_line(m, 145));
     },
     [](GuestMachine&, const GuestRegisters& r) {
         // Coincidence bit $04 plus mode 1 gives $05; the sources and bit 7 are gone from A.
         EXPECT_EQ(r.a, 0x05) << "read in line 145 = LYC, mode 1";
         expect_kept(r);
     }},
    {"StatSourcesOffKeepsTheModeInA", 0x0CC7,
     [](GuestMachine& m) {
         // LY goes no higher than 153, so LYC = $FF never matches and the coincidence bit stays 0,
         // leaving just the mode in A.
         m.write8(LCDC, 0x91), m.write8(LYC, 0xFF);
         m.write8(STAT, 0x78);
         ASSERT_TRUE(run_until_mode(m, 3));
     },
     [](GuestMachine&, const GuestRegisters& r) {
         EXPECT_EQ(r.a, 0x03) << "read in mode 3";
         expect_kept(r);
     }},
    {"StatSourcesOff", 0x0CC7, [](GuestMachine& m) { m.write8(STAT, 0x78); },
     [](GuestMachine& m, const GuestRegisters& r) {
         EXPECT_EQ(m.read8(STAT) & 0x78, 0x00);
         EXPECT_EQ(r.a & 0xF8, 0x00) << "A = the STAT value written";
         expect_kept(r);
     }},
};

class LcdControl : public testing::TestWithParam<std::tuple<LcdCase, uint32_t>> {};

// Runs one case on one model and checks what holds for every routine, the return, the stack
// pointer and the mapped bank, before the case's own check.
TEST_P(LcdControl, LeavesTheRegistersAsDocumented) {
    const LcdCase& lcd_case = std::get<0>(GetParam());
    const uint32_t model = std::get<1>(GetParam());
    GuestOptions options;
    options.model = model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, lcd_case.routine,
        [&](GuestMachine& m) {
            lcd_case.prepare(m);
            // Set after the case's preparation, so a case can choose A but not B, C, D or E.
            m.set_bc(BC_BEFORE), m.set_de(DE_BEFORE);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.sp, GuestOptions{}.stack);
    EXPECT_EQ(r.translated.read8(0x4000), 1) << "the mapped bank is left alone";
    lcd_case.check(r.translated, c.regs);
}

// Every case runs on both models, and the suffix keeps the names apart, as in OffFromOnColour and
// OffFromOnMonochrome.
INSTANTIATE_TEST_SUITE_P(Cases, LcdControl,
                         testing::Combine(testing::ValuesIn(LCD_CASES), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<std::tuple<LcdCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
