// The clearing routines on both paths and both models: work RAM and high RAM
// with cgb_flag kept, the BG maps in one or both VRAM banks, the scroll
// shadows, the four-byte store and the sprite buffer; what each leaves alone
// and the registers each returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40, VBK = 0xFF4F;
constexpr uint16_t CGB_FLAG = 0xC7FE, OAM_USED = 0xFFC3;
// Any value but 0 would serve: it tells a byte left alone from a cleared one.
constexpr uint8_t AROUND = 0xA5;

class MemoryClear : public testing::TestWithParam<uint32_t> {
  protected:
    bool colour() const { return GetParam() == GB_MODEL_CGB; }
    GuestOptions options() const {
        GuestOptions o;
        o.model = GetParam();
        return o;
    }
};

bool all_equal(const std::vector<uint8_t>& bytes, uint8_t value) {
    for (uint8_t b : bytes) {
        if (b != value) return false;
    }
    return true;
}

TEST_P(MemoryClear, WorkRamAndHighRamKeepingTheColourFlag) {
    const uint8_t flag = colour() ? 0x01 : 0x00;
    const uint16_t stack = GuestOptions{}.stack, sentinel = GuestOptions{}.sentinel;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0CCF,
        [&](GuestMachine& m) {
            // The work RAM fill stops just below the sentinel address, and the high RAM one at
            // $FFFE, short of IE at $FFFF.
            m.fill(0xC000, sentinel - 0xC000, AROUND);
            m.fill(0xFF80, 0x7F, AROUND);
            // Has to follow the fill, which covers $C7FE as well.
            m.write8(CGB_FLAG, flag);
            // D and E start different from 0 and from each other: D must come back 0 and E still
            // 0x44, so a change to either half of the pair is seen.
            m.set_de(0x3344);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    // $C000-$DAFF. The stack page from $DB00 is checked apart, since the routine returns through
    // it.
    std::vector<uint8_t> cleared = m.read(0xC000, 0x1B00);
    EXPECT_EQ(cleared[CGB_FLAG - 0xC000], flag);
    // With the flag zeroed in this copy, after its own check, one comparison covers the other
    // 0x1AFF bytes.
    cleared[CGB_FLAG - 0xC000] = 0;
    EXPECT_TRUE(all_equal(cleared, 0x00));
    // The stack page up to the bytes this call pushed, and what lies above it.
    EXPECT_TRUE(all_equal(m.read(0xDB00, stack - 8 - 0xDB00), AROUND));
    EXPECT_EQ(m.read8(stack), AROUND);
    EXPECT_TRUE(all_equal(m.read(0xDC00, sentinel - 0xDC00), AROUND));
    EXPECT_TRUE(all_equal(m.read(0xFF80, 10), AROUND)) << "$FF80-$FF89 are left alone";
    // 0x74 bytes from $FF8A end at $FFFD. With the 10 bytes before them and $FFFE after, the
    // checks account for all 0x7F bytes filled above.
    EXPECT_TRUE(all_equal(m.read(0xFF8A, 0x74), 0x00));
    EXPECT_EQ(m.read8(0xFFFE), AROUND);
    EXPECT_EQ(c.regs.a, flag);
    EXPECT_EQ(c.regs.bc(), 0);
    EXPECT_EQ(c.regs.d, 0);
    EXPECT_EQ(c.regs.e, 0x44);
    // One past the last byte cleared, $FFFD.
    EXPECT_EQ(c.regs.hl(), 0xFFFE);
}

struct MapClear {
    const char* name;
    uint16_t routine;
    uint8_t vbk;  // the VRAM bank selected at the call (colour model)
};

// Each routine and starting bank runs on both models, eight cases in all. The monochrome model has
// no bank to select, so there the starting bank makes no difference to what is expected.
class BgMapClear : public testing::TestWithParam<std::tuple<MapClear, uint32_t>> {};

// Both banks' BG maps and the tile data below them start as AROUND.
TEST_P(BgMapClear, ZerosTheMapsOfTheBanksItNames) {
    const MapClear& clear = std::get<0>(GetParam());
    const uint32_t model = std::get<1>(GetParam());
    const bool colour = model == GB_MODEL_CGB;
    GuestOptions options;
    options.model = model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, clear.routine,
        [&](GuestMachine& m) {
            // With the LCD off the PPU does not hold VRAM, so no write is lost to its timing.
            m.write8(LCDC, 0x00);
            // Filled through the context's array and not over the bus, which reaches one bank at a
            // time: both banks get the pattern whatever VBK holds, even on the monochrome model.
            std::fill(m.ctx().vram, m.ctx().vram + 0x4000, AROUND);
            m.write8(0xC7FE, colour ? 1 : 0);
            if (colour) m.write8(VBK, clear.vbk);
            m.set_de(0x3344);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    const uint8_t* vram = r.translated.ctx().vram;
    // Which banks are cleared: $0CEC both on the colour model, else the one selected.
    const bool both = clear.routine == 0x0CEC && colour;
    // SelectedBank1 on the colour model expects bank 1 cleared and bank 0 kept; on the monochrome
    // one vbk is ignored, and bank 0 is the one cleared.
    const int selected = colour ? clear.vbk : 0;
    for (int bank = 0; bank < 2; ++bank) {
        // 0x1800 is $9800 less $8000. For bank 1 the maps start at 0x3800 in the array and run to
        // its end.
        const uint8_t* maps = vram + bank * 0x2000 + 0x1800;
        const bool cleared = both || bank == selected;
        EXPECT_TRUE(all_equal(std::vector<uint8_t>(maps, maps + 0x800), cleared ? 0x00 : AROUND)) << "bank " << bank;
        EXPECT_TRUE(all_equal(std::vector<uint8_t>(vram + bank * 0x2000, maps), AROUND)) << "tiles of bank " << bank;
    }
    if (colour) {
        // $0CEC ends with bank 0 selected even when called with bank 1, while $0CFD leaves the
        // selection as it was. The mask is needed because the other bits of VBK read as 1.
        EXPECT_EQ(r.translated.read8(VBK) & 1, clear.routine == 0x0CEC ? 0 : clear.vbk);
    }
    EXPECT_EQ(c.regs.a, 0);
    EXPECT_EQ(c.regs.bc(), 0);
    EXPECT_EQ(c.regs.d, 0);
    EXPECT_EQ(c.regs.e, 0x44);
    EXPECT_EQ(c.regs.hl(), 0xA000);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, BgMapClear,
    testing::Combine(testing::Values(MapClear{"BothBanks", 0x0CEC, 0}, MapClear{"BothBanksFromBank1", 0x0CEC, 1},
                                     MapClear{"SelectedBank0", 0x0CFD, 0}, MapClear{"SelectedBank1", 0x0CFD, 1}),
                     testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
    [](const testing::TestParamInfo<std::tuple<MapClear, uint32_t>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == GB_MODEL_CGB ? "Colour" : "Monochrome");
    });

TEST_P(MemoryClear, ScrollShadows) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0F0F,
        [](GuestMachine& m) {
            // Two guard bytes on each side of the eight shadows: $FFB1-$FFB2 and $FFBB-$FFBC must
            // keep the pattern, and HL ends on the first of the upper pair.
            m.fill(0xFFB1, 12, AROUND);
            m.set_bc(0x1122), m.set_de(0x3344);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(0xFFB1, 12), (std::vector<uint8_t>{AROUND, AROUND, 0, 0, 0, 0, 0, 0, 0, 0, AROUND, AROUND}));
    EXPECT_EQ(c.regs.a, 0);
    EXPECT_EQ(c.regs.hl(), 0xFFBB);
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
}

TEST_P(MemoryClear, FourByteStore) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0F16,
        [](GuestMachine& m) {
            m.fill(0xC1FE, 6, AROUND);
            // The block starts on the last byte of a page, so HL has to carry into H: $C1FF + 4 =
            // $C203.
            m.set_a(0x3C), m.set_hl(0xC1FF), m.set_bc(0x1122), m.set_de(0x3344);
            // A mix of set and clear flags, all expected back unchanged. A store that counted its
            // bytes with a DEC, for example, would disturb N, Z or H.
            m.set_flags(false, true, false, true);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(r.translated.read(0xC1FE, 6), (std::vector<uint8_t>{AROUND, 0x3C, 0x3C, 0x3C, 0x3C, AROUND}));
    EXPECT_EQ(c.regs.hl(), 0xC203);
    EXPECT_EQ(c.regs.a, 0x3C);
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_FALSE(c.regs.zf);
    EXPECT_TRUE(c.regs.nf);
    EXPECT_FALSE(c.regs.hf);
    EXPECT_TRUE(c.regs.cf);
}

TEST_P(MemoryClear, SpriteBuffer) {
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0F1B,
        [](GuestMachine& m) {
            // The 0xA0 bytes of the buffer and one guard byte at $C0A0.
            m.fill(0xC000, 0xA1, AROUND);
            // Not 0 beforehand, so that the routine's own clearing of the cell shows.
            m.write8(OAM_USED, 0x27);
            m.set_bc(0x1122), m.set_de(0x3344);
        },
        options());
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    EXPECT_TRUE(all_equal(m.read(0xC000, 0xA0), 0x00));
    EXPECT_EQ(m.read8(0xC0A0), AROUND);
    EXPECT_EQ(m.read8(OAM_USED), 0);
    EXPECT_EQ(c.regs.a, 0);
    EXPECT_EQ(c.regs.b, 0);
    // C keeps its 0x22 though B comes back 0: callers lose B, not the whole pair.
    EXPECT_EQ(c.regs.c, 0x22);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_EQ(c.regs.hl(), 0xC0A0);
}

INSTANTIATE_TEST_SUITE_P(Models, MemoryClear, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
