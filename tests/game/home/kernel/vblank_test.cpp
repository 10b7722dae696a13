// The VBlank handler called once with IE = 0, so that no further interrupt
// is taken: the colour palette requests on each hardware kind, the frame
// counter, the nested path's few effects, the interrupted code's registers
// and mapped bank, and a VBlank taken inside a far call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

constexpr uint8_t UNUSED_STATE = 2;

// A machine as the main loop leaves it while state 2 runs: the DMA routine
// in high RAM, the default shades, the LCD on and in line 144, or off.
void prepare_handler(GuestMachine& m, uint8_t cgb_flag, bool lcd_on = true) {
    ASSERT_TRUE(m.call(0x00, DMA_COPIER).returned);
    m.write8(CGB_FLAG, cgb_flag);
    m.write8(GAME_STATE, UNUSED_STATE);
    m.write8(STATE_EXIT, 0), m.write8(FADE_STATE, 0);
    const uint8_t shades[] = {0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3};
    m.write(DMG_PALETTES, shades);
    m.write8(LCDC_SHADOW, 0x91), m.write8(LCDC, 0x91);
    m.write8(IE, 0x00);
    if (lcd_on) {
        ASSERT_TRUE(run_until_line(m, 144));
    } else {
        m.write8(LCDC_SHADOW, 0x11), m.write8(LCDC, 0x11);
    }
}

// Palette memory, read with the LCD switched off so that every byte reads.
std::vector<uint8_t> palette_memory(GuestMachine& m, uint16_t index_register) {
    m.write8(LCDC, 0x00);
    std::vector<uint8_t> bytes(64);
    for (int i = 0; i < 64; ++i) {
        m.write8(index_register, uint8_t(i));
        bytes[i] = m.read8(uint16_t(index_register + 1));
    }
    return bytes;
}

struct RequestCase {
    const char* name;
    uint32_t model;
    uint8_t cgb_flag, sgb_flag, fade_state;
    bool carried_out;
};

class PaletteRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(PaletteRequests, UploadOnlyOnColourWithoutAFade) {
    const RequestCase& p = GetParam();
    GuestOptions options;
    options.model = p.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, VBLANK_HANDLER,
        [&](GuestMachine& m) {
            prepare_handler(m, p.cgb_flag, false);
            m.write8(SGB_FLAG, p.sgb_flag);
            m.write8(FADE_STATE, p.fade_state);
            for (int i = 0; i < 64; ++i) {
                m.write8(uint16_t(BG_PALETTES + i), uint8_t(0x11 + i));
                m.write8(uint16_t(OBJ_PALETTES + i), uint8_t(0x21 + i));  // colours keep 15 bits
            }
            m.write8(BG_DIRTY, 0x7F), m.write8(OBJ_DIRTY, 0x7F);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(BG_DIRTY), p.carried_out ? 0 : 0x7F);
    EXPECT_EQ(r.translated.read8(OBJ_DIRTY), p.carried_out ? 0 : 0x7F);
    if (p.carried_out) {
        const std::vector<uint8_t> bg = palette_memory(r.translated, BCPS), obj = palette_memory(r.translated, OCPS);
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(bg[i], r.translated.read8(uint16_t(BG_PALETTES + i))) << "BG byte " << i;
            EXPECT_EQ(obj[i], r.translated.read8(uint16_t(OBJ_PALETTES + i))) << "OBJ byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaletteRequests,
                         testing::Values(RequestCase{"ColourNoFade", GB_MODEL_CGB, 1, 0, 0x00, true},
                                         RequestCase{"ColourFadeOut", GB_MODEL_CGB, 1, 0, 0x04, false},
                                         RequestCase{"ColourFadeIn", GB_MODEL_CGB, 1, 0, 0xFC, false},
                                         RequestCase{"Monochrome", GB_MODEL_DMG, 0, 0, 0x00, false},
                                         RequestCase{"SuperGameBoy", GB_MODEL_DMG, 0, 1, 0x00, false}),
                         [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// Both uploads together outlast the vertical blank, so these cases run with
// the LCD off, where palette memory takes every write.

// A request held back by a fade is carried out by the first handler after
// the fade has ended.
TEST(PaletteRequests, HeldBackUntilTheFadeEnds) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare_handler(m, 1, false);
        m.write8(FADE_STATE, 0x04);
        m.write8(BG_DIRTY, 0x7F), m.write8(OBJ_DIRTY, 0x7F);
    });
    GuestCallPair r = pair.call(0x00, VBLANK_HANDLER);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(pair.translated.read8(BG_DIRTY), 0x7F);
    pair.both([](GuestMachine& m) {
        m.write8(FADE_STATE, 0x00);
        for (int i = 0; i < 64; ++i) m.write8(uint16_t(BG_PALETTES + i), uint8_t(0x40 + i));
    });
    r = pair.call(0x00, VBLANK_HANDLER);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(pair.translated.read8(BG_DIRTY), 0);
    EXPECT_EQ(pair.translated.read8(OBJ_DIRTY), 0);
    EXPECT_EQ(palette_memory(pair.translated, BCPS), pair.translated.read(BG_PALETTES, 64));
}

struct CounterCase {
    uint16_t before, after;
};

class FrameCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(FrameCounter, CountsEachOuterHandler) {
    const CounterCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, VBLANK_HANDLER, [&](GuestMachine& m) {
        prepare_handler(m, 1);
        m.write8(FRAME_COUNTER, uint8_t(c.before)), m.write8(FRAME_COUNTER + 1, uint8_t(c.before >> 8));
        m.write8(VBLANK_BUSY, 0xFE);
        m.write8(VBLANK_END_LY, 0xEE);
        m.set_a(0x12), m.set_flags(true, false, true, false);
        m.set_bc(0x3456), m.set_de(0x789A), m.set_hl(0xBCDE);
        m.map_bank(5);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(r.translated.read8(FRAME_COUNTER) | r.translated.read8(FRAME_COUNTER + 1) << 8, c.after);
    EXPECT_EQ(r.translated.read8(VBLANK_BUSY), 0xFE) << "only the guard bit is cleared";
    EXPECT_LE(r.translated.read8(VBLANK_END_LY), 153) << "LY at the handler's end";
    EXPECT_EQ(call.regs.a, 0x12);
    EXPECT_TRUE(call.regs.zf && call.regs.hf && !call.regs.nf && !call.regs.cf);
    EXPECT_EQ(call.regs.bc(), 0x3456);
    EXPECT_EQ(call.regs.de(), 0x789A);
    EXPECT_EQ(call.regs.hl(), 0xBCDE);
    EXPECT_EQ(r.translated.ctx().rom_bank, 5);
    EXPECT_EQ(r.translated.ctx().ime, 1) << "reti";
}

INSTANTIATE_TEST_SUITE_P(Values, FrameCounter,
                         testing::Values(CounterCase{0x0000, 0x0001}, CounterCase{0x00FF, 0x0100},
                                         CounterCase{0x12FF, 0x1300}, CounterCase{0xFFFF, 0x0000}),
                         [](const testing::TestParamInfo<CounterCase>& info) {
                             return "From" + std::to_string(info.param.before);
                         });

TEST(VblankHandler, NestedPathLeavesTheFrameToTheOuterOne) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, VBLANK_HANDLER, [](GuestMachine& m) {
        prepare_handler(m, 1);
        m.write8(VBLANK_BUSY, 0x01);
        m.write8(SOUND_BUSY, 0x01);  // the outer handler is inside the driver
        m.write8(LCDC_SHADOW, 0x83);
        m.write8(FRAME_COUNTER, 0x34), m.write8(FRAME_COUNTER + 1, 0x12);
        m.write8(BG_DIRTY, 0x7F);
        m.write8(SCROLL_X, 0x55), m.write8(SCX, 0x00);
        m.fill(OAM_BUFFER, 160, 0x66);
        m.write8(JOY_HELD, 0x0F), m.write8(RESET_LOCK, 0);
        m.set_bc(0x3456), m.set_de(0x789A), m.set_hl(0xBCDE);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned) << "no soft reset";
    EXPECT_EQ(r.translated.read8(LCDC), 0x83);
    EXPECT_EQ(r.translated.read8(VBLANK_BUSY), 0x01) << "the outer handler still runs";
    EXPECT_EQ(r.translated.read8(FRAME_COUNTER) | r.translated.read8(FRAME_COUNTER + 1) << 8, 0x1234);
    EXPECT_EQ(r.translated.read8(BG_DIRTY), 0x7F);
    EXPECT_EQ(r.translated.read8(SCX), 0x00);
    EXPECT_NE(r.translated.ctx().oam[0], 0x66) << "no sprite DMA";
    EXPECT_GE(r.translated.read8(VBLANK_END_LY), 144);
    EXPECT_EQ(call.regs.bc(), 0x3456);
    EXPECT_EQ(call.regs.de(), 0x789A);
    EXPECT_EQ(call.regs.hl(), 0xBCDE);
}

// A VBlank that comes while a far call runs in bank 7, called while bank 5
// was mapped: the routine still sees bank 7, its caller bank 5.
TEST(VblankHandler, KeepsTheBankOfAnInterruptedFarCall) {
    constexpr uint16_t INNER_BANK = 0xD1F0, OUTER_BANK = 0xD1F1;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0xD000, [&](GuestMachine& m) {
        prepare_handler(m, 1);
        ASSERT_TRUE(run_until_line(m, 0));
        GuestCode caller(0xD000);
        caller.ld_hl(0xD100).ld_b(7).rst(0x10).load_a(0x4000).store_a(OUTER_BANK).ret();
        caller.put(m);
        GuestCode routine(0xD100);
        routine.op({0x76, 0x00}).load_a(0x4000).store_a(INNER_BANK).ret();  // halt; nop
        routine.put(m);
        m.map_bank(5);
        m.write8(IF, 0x00), m.write8(IE, 0x01);
        m.ctx().ime = 1;
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(FRAME_COUNTER), 1) << "one outer handler ran";
    EXPECT_EQ(r.translated.read8(INNER_BANK), 7);
    EXPECT_EQ(r.translated.read8(OUTER_BANK), 5);
}

}  // namespace
