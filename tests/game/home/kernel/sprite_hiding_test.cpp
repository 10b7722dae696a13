// The hiding of the sprite entries a frame did not fill: the Y byte of every
// entry from oam_used to 39 becomes 0, nothing else changes.
#include <gtest/gtest.h>

#include <string>

#include "frame_cells.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

struct HidingCase {
    const char* name;
    uint8_t oam_used;
};

class SpriteHiding : public testing::TestWithParam<HidingCase> {};

// Bit 7 is set in each value, so no byte starts as 0 and a zero found afterwards was written by
// the routine.
uint8_t buffer_byte(int i) { return uint8_t(0x80 | (i * 37 + 11)); }

TEST_P(SpriteHiding, ZerosTheYBytesOfTheFreeEntries) {
    const HidingCase& h = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, SPRITE_HIDING, [&](GuestMachine& m) {
        for (int i = 0; i < 160; ++i) m.write8(uint16_t(OAM_BUFFER + i), buffer_byte(i));
        // A marker just past the 40 entries of 4 bytes; a loop that runs one entry too far would
        // zero it.
        m.write8(OAM_BUFFER + 160, 0x5A);
        m.write8(OAM_USED, h.oam_used);
        m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    for (int i = 0; i < 160; ++i) {
        // Y is the first byte of an entry. With oam_used 5, byte 20 (entry 5) must be zero, while
        // byte 16 (entry 4) and byte 21 keep their pattern.
        const bool hidden = i % 4 == 0 && i / 4 >= h.oam_used;
        EXPECT_EQ(r.translated.read8(uint16_t(OAM_BUFFER + i)), hidden ? 0 : buffer_byte(i)) << "byte " << i;
    }
    EXPECT_EQ(r.translated.read8(OAM_BUFFER + 160), 0x5A);
    EXPECT_TRUE(c.regs.zf);
    // With no free entry BC, DE and HL keep their marker values, and A holds the count.
    if (h.oam_used >= 40) {
        EXPECT_EQ(c.regs.a, h.oam_used);
        EXPECT_EQ(c.regs.bc(), 0x1234);
        EXPECT_EQ(c.regs.de(), 0x5678);
        EXPECT_EQ(c.regs.hl(), 0x9ABC);
    } else {
        // The end state is the same for counts 0, 5 and 39: B has run down to 0, DE holds the
        // entry size, and HL ends in $A0, which is 160.
        EXPECT_EQ(c.regs.a, 0);
        EXPECT_EQ(c.regs.b, 0);
        EXPECT_EQ(c.regs.de(), 4);
        EXPECT_EQ(c.regs.hl(), 0xC0A0);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SpriteHiding,
                         testing::Values(HidingCase{"AllEntries", 0}, HidingCase{"AfterFive", 5},
                                         HidingCase{"LastEntry", 39}, HidingCase{"Full", 40}),
                         [](const testing::TestParamInfo<HidingCase>& info) { return std::string(info.param.name); });

// The fill goes on past the 160 buffer bytes, so that a loop count wrapped below zero (40 - 41
// gives 255) would show up there too.
TEST(SpriteHiding, AboveFortyHidesNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, SPRITE_HIDING, [](GuestMachine& m) {
        m.fill(OAM_BUFFER, 0x100, 0x77);
        m.write8(OAM_USED, 41);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (int i = 0; i < 0x100; ++i) ASSERT_EQ(r.translated.read8(uint16_t(OAM_BUFFER + i)), 0x77) << "byte " << i;
}

}  // namespace
