// The default shades before every state's set-up: the same three bytes in
// the shadows and in the copy last mapped, on every hardware kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

// The flags are given apart from the model, since the Super Game Boy case is the DMG model with
// sgb_flag set.
struct ResetCase {
    const char* name;
    uint32_t model;
    uint8_t cgb_flag, sgb_flag;
};

class PaletteReset : public testing::TestWithParam<ResetCase> {};

TEST_P(PaletteReset, WritesTheDefaultShadesTwice) {
    const ResetCase& p = GetParam();
    GuestOptions options;
    options.model = p.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, PALETTE_RESET,
        [&](GuestMachine& m) {
            // Eight bytes, $C887-$C88E: the six that the routine writes and one guard on each
            // side, which must still hold $3C afterwards.
            m.fill(DMG_PALETTES - 1, 8, 0x3C);
            m.write8(CGB_FLAG, p.cgb_flag), m.write8(SGB_FLAG, p.sgb_flag);
            m.set_bc(0x1357), m.set_de(0x2468);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(r.translated.read(DMG_PALETTES - 1, 8),
              (std::vector<uint8_t>{0x3C, 0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3, 0x3C}));
    // A and HL are left from the last write: the third shade, $D3, at $C888 + 5 = $C88D.
    EXPECT_EQ(c.regs.a, 0xD3);
    EXPECT_EQ(c.regs.hl(), 0xC88D);
    // The zero flag follows sgb_flag, not the stored shades, so it is set for the colour and
    // monochrome cases and clear for the Super Game Boy.
    EXPECT_EQ(c.regs.zf, p.sgb_flag == 0) << "the flags of the test of sgb_flag";
    EXPECT_EQ(c.regs.bc(), 0x1357);
    EXPECT_EQ(c.regs.de(), 0x2468);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaletteReset,
                         testing::Values(ResetCase{"Colour", GB_MODEL_CGB, 1, 0},
                                         ResetCase{"Monochrome", GB_MODEL_DMG, 0, 0},
                                         ResetCase{"SuperGameBoy", GB_MODEL_DMG, 0, 1}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
