// The fill routine $0D09 on both paths and both models: the bytes it writes,
// the registers and flags it returns, and its 40 cycles a byte and 16 more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint8_t AROUND = 0x11;  // what the bytes next to the block hold

struct FillCase {
    const char* name;
    uint32_t model;
    uint8_t value;
    uint16_t start;
    uint16_t count;
    bool lcd_off = false;  // for a block in VRAM
};

class Fill : public testing::TestWithParam<FillCase> {};

TEST_P(Fill, WritesTheValueAndReturnsAsDocumented) {
    const FillCase& f = GetParam();
    GuestOptions options;
    options.model = f.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0D09,
        [&](GuestMachine& m) {
            if (f.lcd_off) m.write8(0xFF40, 0x00);
            m.fill(uint16_t(f.start - 1), f.count + 2u, AROUND);
            m.set_a(f.value), m.set_hl(f.start), m.set_bc(f.count), m.set_de(0x3344);
            m.set_flags(false, true, true, true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(c.cycles, 40u * f.count + 16);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.hl(), uint16_t(f.start + f.count));
    EXPECT_EQ(c.regs.bc(), 0);
    EXPECT_EQ(c.regs.d, f.value);
    EXPECT_EQ(c.regs.e, 0x44) << "E is kept";
    EXPECT_EQ(c.regs.a, 0);
    EXPECT_TRUE(c.regs.zf);
    EXPECT_FALSE(c.regs.nf);
    EXPECT_FALSE(c.regs.hf);
    EXPECT_FALSE(c.regs.cf);
    EXPECT_EQ(c.regs.sp, GuestOptions{}.stack);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(uint16_t(f.start - 1)), AROUND);
    EXPECT_EQ(m.read8(uint16_t(f.start + f.count)), AROUND);
    EXPECT_EQ(m.read(f.start, f.count), std::vector<uint8_t>(f.count, f.value));
}

INSTANTIATE_TEST_SUITE_P(Blocks, Fill,
                         testing::Values(FillCase{"OneByte", GB_MODEL_CGB, 0x5A, 0xC100, 1},
                                         FillCase{"TwoBytes", GB_MODEL_CGB, 0xA5, 0xC100, 2},
                                         FillCase{"AcrossAPage", GB_MODEL_CGB, 0x7F, 0xC0F8, 16},
                                         FillCase{"Zeros", GB_MODEL_CGB, 0x00, 0xC200, 100},
                                         FillCase{"BankedWorkRam", GB_MODEL_CGB, 0xFF, 0xD000, 256},
                                         FillCase{"WorkRamAsTheStartUpClearsIt", GB_MODEL_CGB, 0x00, 0xC001, 0x1AFE},
                                         FillCase{"HighRam", GB_MODEL_CGB, 0xE7, 0xFF8B, 0x72},
                                         FillCase{"VramWithTheLcdOff", GB_MODEL_CGB, 0x3C, 0x8001, 0x1BFE, true},
                                         FillCase{"MonochromeOneByte", GB_MODEL_DMG, 0x5A, 0xC100, 1},
                                         FillCase{"MonochromeBlock", GB_MODEL_DMG, 0x99, 0xC800, 0x300},
                                         FillCase{"MonochromeVram", GB_MODEL_DMG, 0x42, 0x9801, 0x3FE, true}),
                         [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

// A count of 0 is 65,536 bytes, as for any count the loop stops only when BC
// comes back to 0: stopped after 4,096 bytes, the fill is still under way.
TEST(Fill, CountZeroGoesOnPastZero) {
    constexpr uint64_t limit = 4 + 40 * 0x1000;  // ld d,a and 4,096 rounds of the loop
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0D09,
        [](GuestMachine& m) {
            m.fill(0xD000, 1, AROUND);
            m.set_a(0x66), m.set_hl(0xC000), m.set_bc(0);
        },
        {}, limit);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    EXPECT_FALSE(c.returned);
    EXPECT_EQ(c.cycles, limit);
    EXPECT_EQ(c.regs.pc, 0x0D0A) << "at the top of the loop";
    EXPECT_EQ(c.regs.bc(), 0xF000);
    EXPECT_EQ(c.regs.hl(), 0xD000);
    EXPECT_EQ(r.translated.read(0xC000, 0x1000), std::vector<uint8_t>(0x1000, 0x66));
    EXPECT_EQ(r.translated.read8(0xD000), AROUND);
}

}  // namespace
