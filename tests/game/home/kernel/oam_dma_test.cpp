// The OAM DMA: the copier of the high-RAM routine and the DMA start, which
// copies oam_buffer to OAM and returns after the routine's 652-cycle wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// These bytes have to be in high RAM before the DMA start is called, as it jumps there: during a
// transfer the CPU can count on high RAM alone.
const std::vector<uint8_t> HRAM_ROUTINE = {0xE2, 0x05, 0x20, 0xFD, 0xC9};

class OamDma : public testing::TestWithParam<uint32_t> {};

TEST_P(OamDma, CopierPutsTheRoutineInHighRam) {
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0080,
        [](GuestMachine& m) {
            // Clears the five bytes and their neighbours, so that a match can come only from the
            // copier and $FF85 shows whether it went one too far.
            m.fill(0xFF7F, 8, 0x00);
            m.set_de(0x1357);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.b, 0);
    EXPECT_EQ(c.regs.c, 0x85);
    // One past the last source byte: five bytes from $0096, just as C is one past $FF84.
    EXPECT_EQ(c.regs.hl(), 0x009B);
    EXPECT_EQ(c.regs.de(), 0x1357);
    EXPECT_EQ(r.translated.read(0xFF80, 5), HRAM_ROUTINE);
    EXPECT_EQ(r.translated.read8(0xFF85), 0x00);
}

// ld bc (12), ld a (8), jp (16), the DMA write (8), 41 rounds of dec b and
// jr nz (652) and the return (16).
constexpr uint64_t DMA_CALL_CYCLES = 12 + 8 + 16 + 8 + 652 + 16;

TEST_P(OamDma, CopiesTheSpriteBufferToOam) {
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x008E,
        [](GuestMachine& m) {
            // The copier runs first, or the jump to $FF80 would find no routine there.
            ASSERT_TRUE(m.call(0x00, 0x0080).returned);
            // 7 is odd, so the 160 values all differ modulo 256 and a shifted or repeated byte is
            // caught. 0xEE, put just past the buffer, is not among them.
            for (int i = 0; i < 0xA0; ++i) m.write8(uint16_t(0xC000 + i), uint8_t(i * 7 + 3));
            m.write8(0xC0A0, 0xEE);
            m.set_de(0x2468), m.set_hl(0x1111);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    // 712 cycles. Of the 41 rounds, 40 take 16 cycles and the last, whose jump is not taken, 12:
    // 652, enough to outlast the 640 of the transfer.
    EXPECT_EQ(c.cycles, DMA_CALL_CYCLES);
    // A still holds the source page, $C0 for $C000, and C the low byte of the DMA register, $FF46.
    EXPECT_EQ(c.regs.a, 0xC0);
    EXPECT_EQ(c.regs.b, 0);
    EXPECT_EQ(c.regs.c, 0x46);
    EXPECT_EQ(c.regs.de(), 0x2468);
    EXPECT_EQ(c.regs.hl(), 0x1111);
    const GBContext& ctx = r.translated.ctx();
    EXPECT_FALSE(ctx.dma.active) << "the transfer has ended";
    for (int i = 0; i < 0xA0; ++i) EXPECT_EQ(ctx.oam[i], uint8_t(i * 7 + 3)) << "OAM byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Models, OamDma, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
