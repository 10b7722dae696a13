// The STAT handler's scroll effect over whole frames: the LY=LYC interrupt
// of every second line sets SCX from the table, and from line 142 or 143 on
// SCX is the scroll shadow again and LYC is 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

constexpr uint16_t SAMPLES = 0xD800;  // SCX of lines 0-153, one byte each

uint8_t table_byte(int line) { return uint8_t(0x80 + line); }

// Code that records SCX for every line of one frame, from line 0 on, with
// the STAT interrupt enabled: the handler runs at each LYC. SCX is read
// before LY and stored at that line, so that the last store of each line
// holds SCX as it stood at the line's end.
GuestCode sampler() {
    GuestCode c(0xD000);
    c.op({0xF0, 0x44, 0xB7, 0x20, 0xFB});              // wait: ldh a,[LY]; or a; jr nz, wait (line 0)
    c.op({0x26, uint8_t(SAMPLES >> 8)});               // ld h, HIGH(SAMPLES)
    c.op({0xF0, 0x43, 0x47, 0xF0, 0x44, 0x6F, 0x70});  // loop: ldh a,[SCX]; ld b,a; ldh a,[LY]; ld l,a; ld [hl],b
    c.op({0x7D, 0xFE, 144, 0x20, 0xF4});               // ld a,l; cp 144; jr nz, loop
    return c.ret();
}

struct EffectCase {
    const char* name;
    uint8_t raster_on;
    uint8_t lyc;
};

class StatHandler : public testing::TestWithParam<EffectCase> {};

TEST_P(StatHandler, SetsTheScrollOfEverySecondLine) {
    const EffectCase& e = GetParam();
    constexpr uint8_t SHADOW = 0x21, START_SCX = 0x33;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0xD000, [&](GuestMachine& m) {
        sampler().put(m);
        for (int i = 0; i < 144; ++i) m.write8(uint16_t(RASTER_TABLE + i), table_byte(i));
        m.write8(RASTER_ON, e.raster_on);
        m.write8(SCROLL_X, SHADOW);
        m.write8(LCDC, 0x91);
        ASSERT_TRUE(run_until_line(m, 150));
        m.write8(SCX, START_SCX);
        m.write8(LYC, e.lyc);
        m.write8(STAT, 0x40);
        m.write8(IF, 0x00), m.write8(IE, 0x02);
        m.ctx().ime = 1;
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const std::vector<uint8_t> scx = r.translated.read(SAMPLES, 144);
    if (e.raster_on != 1) {
        for (int line = 0; line < 144; ++line) EXPECT_EQ(scx[line], START_SCX) << "line " << line;
        EXPECT_EQ(r.translated.read8(LYC), e.lyc);
        return;
    }
    // LYC 2 starts on the even lines and LYC 1 on the odd ones; the lines
    // before the first keep the starting SCX.
    const int first = e.lyc, last = e.lyc == 2 ? 142 : 143;
    for (int line = 0; line < 144; ++line) {
        uint8_t expected = START_SCX;
        if (line >= last) {
            expected = SHADOW;
        } else if (line >= first) {
            expected = table_byte(line - (line - first) % 2);
        }
        EXPECT_EQ(scx[line], expected) << "line " << line;
    }
    EXPECT_EQ(r.translated.read8(LYC), 0) << "the next frame starts at line 0";
    EXPECT_EQ(r.translated.read8(SCX), SHADOW);
}

INSTANTIATE_TEST_SUITE_P(Effects, StatHandler,
                         testing::Values(EffectCase{"EvenLines", 1, 2}, EffectCase{"OddLines", 1, 1},
                                         EffectCase{"OffWithTwo", 2, 2}, EffectCase{"OffWithZero", 0, 2}),
                         [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(StatHandler, KeepsAfAndHl) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0xD000, [](GuestMachine& m) {
        // The interrupted code: A, F and HL set, then a halt that the
        // handler ends; its reti comes back into the code.
        GuestCode c(0xD000);
        c.op({0x3E, 0x5A, 0x21}).word(0x1234).op({0x37, 0x76, 0x00}).ret();  // ld a,$5A; ld hl,$1234; scf; halt
        c.put(m);
        m.write8(RASTER_ON, 1);
        m.write8(LCDC, 0x91);
        ASSERT_TRUE(run_until_line(m, 150));
        m.write8(LYC, 0x10), m.write8(STAT, 0x40), m.write8(IF, 0), m.write8(IE, 0x02);
        m.ctx().ime = 1;
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0x5A);
    EXPECT_TRUE(r.translated_call.regs.cf);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x1234);
    EXPECT_EQ(r.translated.read8(LYC), 0x12) << "the handler ran";
}

}  // namespace
