// The VRAM-access wait and the guarded writes on both paths and both models,
// started with the LCD off and in each mode: the byte lands, the registers and
// flags they keep, and interrupts enabled after the guarded writes whatever
// they were; a VBlank pending at the return is taken right after it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "guest_code.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40, IF = 0xFF0F, IE = 0xFFFF;
constexpr uint16_t TARGET = 0x9A3F;  // in the second BG map
constexpr int LCD_OFF = -1;

struct Start {
    const char* name;
    int mode;  // LCD_OFF, or the STAT mode the call starts in
};

struct Routine {
    const char* name;
    uint16_t address;
    bool writes;
    int hl_step;
};

const Routine WAIT = {"Wait", 0x15AE, false, 0};
const Routine WRITE = {"Write", 0x15B5, true, 0};
const Routine WRITE_AND_ADVANCE = {"WriteAndAdvance", 0x15C1, true, 1};

using Param = std::tuple<Routine, Start, bool, uint32_t>;  // routine, start, IME at the call, model

class VramAccess : public testing::TestWithParam<Param> {};

TEST_P(VramAccess, WaitsForModeZeroOrOneAndKeepsTheRegisters) {
    const Routine& routine = std::get<0>(GetParam());
    const Start& start = std::get<1>(GetParam());
    const bool ime = std::get<2>(GetParam());
    const uint32_t model = std::get<3>(GetParam());
    GuestOptions options;
    options.model = model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, routine.address,
        [&](GuestMachine& m) {
            if (start.mode == LCD_OFF) {
                m.write8(LCDC, 0x11);
            } else {
                ASSERT_TRUE(run_until_mode(m, uint8_t(start.mode)));
            }
            m.ctx().vram[TARGET - 0x8000] = 0x00;
            m.write8(IE, 0x00);
            m.ctx().ime = ime;
            m.set_a(0xB7), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(TARGET);
            m.set_flags(false, true, false, true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_EQ(c.regs.hl(), TARGET + routine.hl_step);
    EXPECT_EQ(c.regs.cf, true);
    const GBContext& ctx = r.translated.ctx();
    if (routine.writes) {
        EXPECT_EQ(ctx.vram[TARGET - 0x8000], 0xB7) << "the byte is not lost";
        EXPECT_EQ(c.regs.a, 0xB7);
        EXPECT_FALSE(c.regs.zf);
        EXPECT_TRUE(c.regs.nf);
        EXPECT_FALSE(c.regs.hf);
        EXPECT_EQ(ctx.ime, 1) << "interrupts enabled whatever they were";
    } else {
        EXPECT_EQ(ctx.vram[TARGET - 0x8000], 0x00);
        EXPECT_EQ(c.regs.a & 0x82, 0x80) << "A = the STAT value read last, in mode 0 or 1";
        EXPECT_TRUE(c.regs.zf);
        EXPECT_EQ(ctx.ime, ime) << "the interrupt enable is not touched";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, VramAccess,
                         testing::Combine(testing::Values(WAIT, WRITE, WRITE_AND_ADVANCE),
                                          testing::Values(Start{"LcdOff", LCD_OFF}, Start{"HBlank", 0},
                                                          Start{"VBlank", 1}, Start{"OamScan", 2},
                                                          Start{"Transfer", 3}),
                                          testing::Bool(), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
                                    (std::get<2>(info.param) ? "Ime" : "Di") +
                                    (std::get<3>(info.param) == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

// A caller in work RAM: call $15B5, then ld a,$99 at CALLER + 3.
constexpr uint16_t CALLER = 0xD000;

TEST(GuardedWrite, APendingVBlankIsTakenRightAfterTheReturn) {
    constexpr uint16_t VBLANK_BUSY = 0xC88F;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, CALLER, [](GuestMachine& m) {
        GuestCode caller(CALLER);
        caller.call(0x15B5).ld_a(0x99).ret();
        caller.put(m);
        m.write8(LCDC, 0x11);
        m.write8(IE, 0x01), m.write8(IF, 0x01);
        m.write8(VBLANK_BUSY, 0x01);  // the handler's short nested path
        m.ctx().ime = 0;
        m.set_a(0x5E), m.set_hl(TARGET);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.ctx().vram[TARGET - 0x8000], 0x5E);
    // Below the sentinel: the place the interrupt was taken at, then the AF
    // that the handler saved.
    const uint16_t sp = GuestOptions{}.stack - 4;
    EXPECT_EQ(m.read8(sp) | m.read8(uint16_t(sp + 1)) << 8, CALLER + 3) << "taken before the next instruction";
    EXPECT_EQ(m.read8(uint16_t(sp - 1)), 0x5E) << "A when it was taken";
    EXPECT_EQ(m.read8(IF) & 0x01, 0) << "the VBlank request is taken";
}

}  // namespace
