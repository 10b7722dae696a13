#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/instruction_helpers.h"
#include "runtime/host_interface.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"

using namespace testing_support;

namespace {

constexpr uint16_t CODE = 0x0150;

// A machine whose program at $0150 is the given bytes, followed by JR -2.
ContextPtr machine_running(std::vector<uint8_t> code, uint32_t model = GB_MODEL_DMG) {
    std::vector<uint8_t> rom = make_cartridge({});
    code.push_back(0x18);
    code.push_back(0xFE);
    for (size_t i = 0; i < code.size(); ++i) rom[CODE + i] = code[i];
    // Every interrupt vector just returns with RETI.
    for (uint16_t vector = 0x40; vector <= 0x60; vector += 8) rom[vector] = 0xD9;
    ContextPtr ctx = make_machine(rom, model);
    ctx->pc = CODE;
    ctx->sp = 0xDFF0;
    ctx->io[0x0F] = 0;
    return ctx;
}

uint16_t stacked_word(GBContext* ctx, uint16_t at) {
    return uint16_t(gb_read8(ctx, at) | (gb_read8(ctx, uint16_t(at + 1)) << 8));
}

TEST(InterruptEntry, TakesTwentyCyclesAndClearsTheRequest) {
    ContextPtr ctx = machine_running({});
    GBContext* c = ctx.get();
    c->ime = 1;
    c->io[GB_IO_IE] = 0x05;
    c->io[0x0F] = 0x05;
    uint32_t start = c->cycles;
    gb_handle_interrupts(c);
    EXPECT_EQ(c->cycles - start, 20u);
    EXPECT_EQ(c->pc, 0x0040);
    EXPECT_EQ(c->io[0x0F] & 0x1F, 0x04);
    EXPECT_EQ(c->ime, 0);
    EXPECT_EQ(c->stopped, 1);
    EXPECT_EQ(stacked_word(c, c->sp), CODE);
}

// The pushes of the return address may overwrite IE or IF before the
// vector is chosen.
TEST(InterruptEntry, PushesIntoInterruptRegisters) {
    struct Case {
        const char* name;
        uint16_t sp, pc;
        uint8_t ie, iflag;
        uint16_t vector;
    } cases[] = {
        // High byte $01 lands in IE: the timer request loses its enable.
        {"sp_0000_cancels", 0x0000, 0x0100, 0x04, 0x04, 0x0000},
        // High byte $04 keeps the timer enabled.
        {"sp_0000_keeps_enable", 0x0000, 0x0400, 0x04, 0x04, 0x0050},
        // High byte $01 lands in IF, replacing the timer request by VBlank.
        {"sp_ff10_rewrites_if", 0xFF10, 0x0100, 0x05, 0x04, 0x0040},
        {"sp_ff10_cancels", 0xFF10, 0x0200, 0x05, 0x04, 0x0000},
        // The low byte lands in IF, but IF was read before that write.
        {"sp_ff11_uses_if_before_write", 0xFF11, 0x0100, 0x04, 0x04, 0x0050},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ContextPtr ctx = machine_running({});
        GBContext* c = ctx.get();
        c->ime = 1;
        c->sp = k.sp;
        c->pc = k.pc;
        c->io[GB_IO_IE] = k.ie;
        c->io[0x0F] = k.iflag;
        uint32_t start = c->cycles;
        gb_handle_interrupts(c);
        EXPECT_EQ(c->pc, k.vector);
        EXPECT_EQ(c->cycles - start, 20u);
    }
}

TEST(InterruptEntry, EiEnablesAfterTheFollowingInstruction) {
    // EI; NOP; NOP with a timer request already pending.
    ContextPtr ctx = machine_running({0xFB, 0x00, 0x00});
    GBContext* c = ctx.get();
    c->io[GB_IO_IE] = 0x04;
    c->io[0x0F] = 0x04;
    gb_run_cycles(c, 40);
    // The interrupt returned to the second NOP, right after the first.
    ASSERT_EQ(c->io[0x0F] & 0x04, 0);
    EXPECT_EQ(stacked_word(c, uint16_t(c->sp - 2)), CODE + 2);
}

TEST(InterruptEntry, DiBlocksAPendingEnable) {
    ContextPtr ctx = machine_running({0xFB, 0xF3, 0x00, 0x00});
    GBContext* c = ctx.get();
    c->io[GB_IO_IE] = 0x04;
    c->io[0x0F] = 0x04;
    gb_run_cycles(c, 200);
    EXPECT_EQ(c->io[0x0F] & 0x04, 0x04);
    EXPECT_EQ(c->ime, 0);
}

TEST(Halt, PendingInterruptWithImeClearSetsTheBug) {
    ContextPtr ctx = machine_running({});
    GBContext* c = ctx.get();
    c->io[GB_IO_IE] = 0x01;
    c->io[0x0F] = 0x01;
    gbrt_execute_halt(c, 0x1234, 4);
    EXPECT_EQ(c->halt_bug, 1);
    EXPECT_EQ(c->halted, 0);
    EXPECT_EQ(c->pc, 0x1234);
    c->io[0x0F] = 0;
    c->halt_bug = 0;
    gbrt_execute_halt(c, 0x1234, 4);
    EXPECT_EQ(c->halted, 1);
    EXPECT_EQ(c->halt_bug, 0);
}

TEST(Halt, TheByteAfterHaltRunsTwice) {
    // HALT; INC A with an interrupt pending and IME clear.
    ContextPtr ctx = machine_running({0x76, 0x3C});
    GBContext* c = ctx.get();
    c->a = 0;
    c->io[GB_IO_IE] = 0x04;
    c->io[0x0F] = 0x04;
    gb_run_cycles(c, 16);
    EXPECT_EQ(c->a, 2);
    EXPECT_EQ(c->pc, CODE + 2);
}

TEST(Halt, WakesOnARequestAndServesItWithIme) {
    ContextPtr ctx = machine_running({0x76, 0x00});
    GBContext* c = ctx.get();
    c->ime = 1;
    c->io[GB_IO_IE] = 0x04;
    c->io[0x07] = 0x05;  // timer on, 16-cycle period
    c->io[0x05] = 0xFE;
    gb_run_cycles(c, 400);
    EXPECT_EQ(c->halted, 0);
    EXPECT_EQ(c->io[0x0F] & 0x04, 0);  // served
    EXPECT_EQ(stacked_word(c, uint16_t(c->sp - 2)), CODE + 1);
}

TEST(RunLoop, UnbudgetedCallReturnsAtVBlank) {
    ContextPtr ctx = machine_running({});
    GBContext* c = ctx.get();
    gb_write8(c, 0xFFFF, 0x00);
    uint32_t ran = gb_run_cycles(c, 0);
    EXPECT_EQ(c->frame_done, 1);
    EXPECT_EQ(c->ppu->ly, 144);
    EXPECT_EQ(c->ppu->mode, PPU_MODE_VBLANK);
    // From line 145, 4 dots in: the rest of VBlank, then a whole visible frame.
    EXPECT_NEAR(double(ran), double(456 - 4 + 8 * 456 + 144 * 456), 16.0);
}

TEST(RunLoop, BudgetIsALimitAndIsRestored) {
    ContextPtr ctx = machine_running({});
    GBContext* c = ctx.get();
    c->cycle_budget = 7;
    c->cycle_budget_start = 3;
    uint32_t ran = gb_run_cycles(c, 1000);
    EXPECT_GE(ran, 1000u);
    EXPECT_LT(ran, 1024u);
    EXPECT_EQ(c->cycle_budget, 7u);
    EXPECT_EQ(c->cycle_budget_start, 3u);
}

TEST(RunLoop, LcdOffCallStillReturns) {
    // LD A,0; LDH [$40],A turns the LCD off, then the program spins.
    ContextPtr ctx = machine_running({0x3E, 0x00, 0xE0, 0x40});
    GBContext* c = ctx.get();
    uint32_t ran = gb_run_cycles(c, 0);
    EXPECT_EQ(c->frame_done, 0);
    EXPECT_GE(ran, GB_UNBUDGETED_RUN_CAP);
    EXPECT_LT(ran, GB_UNBUDGETED_RUN_CAP + 64);
    EXPECT_EQ(c->lcd_off, 1);
    EXPECT_GT(c->frame_lcd_off_cycles, 0u);
    ran = gb_run_cycles(c, 0xFFFFFFFFu);
    EXPECT_GE(ran, GB_UNBUDGETED_RUN_CAP);
}

TEST(RunLoop, ResetFrameCountsFinishedFrames) {
    ContextPtr ctx = machine_running({});
    GBContext* c = ctx.get();
    gb_reset_frame(c);  // nothing ran yet
    EXPECT_EQ(c->completed_frames, 0u);
    gb_run_cycles(c, 0);
    gb_reset_frame(c);
    EXPECT_EQ(c->completed_frames, 1u);
    EXPECT_EQ(c->frame_done, 0);
    EXPECT_EQ(c->frame_cycles, 0u);
    EXPECT_EQ(c->ppu->frame_ready, 0);
}

TEST(Stop, ArmedSpeedSwitchTogglesDoubleSpeed) {
    // LD A,1; LDH [$4D],A; STOP; NOP
    ContextPtr ctx = machine_running({0x3E, 0x01, 0xE0, 0x4D, 0x10, 0x00}, GB_MODEL_CGB);
    GBContext* c = ctx.get();
    gb_run_cycles(c, 64);
    EXPECT_EQ(c->cgb_double_speed, 1);
    EXPECT_EQ(c->stop_mode_active, 0);
    EXPECT_EQ(gb_read8(c, 0xFF4D), 0xFE);
}

TEST(Stop, StopModeWaitsForAButton) {
    ContextPtr ctx = machine_running({0x10, 0x00, 0x3C});
    GBContext* c = ctx.get();
    c->a = 0;
    gb_write8(c, 0xFF00, 0x10);  // button line selected
    gb_run_cycles(c, 400);
    EXPECT_EQ(c->stop_mode_active, 1);
    EXPECT_EQ(c->a, 0);
    g_joypad_buttons = 0xFE;  // A pressed
    gb_run_cycles(c, 40);
    g_joypad_buttons = 0xFF;
    EXPECT_EQ(c->stop_mode_active, 0);
    EXPECT_GE(c->a, 1);
}

TEST(DebugStep, RunsOneInstructionOrOneHaltedStep) {
    ContextPtr ctx = machine_running({0x3C, 0x3C, 0x76});
    GBContext* c = ctx.get();
    c->a = 0;
    EXPECT_EQ(gb_debug_step(c, true), 4u);
    EXPECT_EQ(c->a, 1);
    EXPECT_EQ(gb_debug_step(c, false), 4u);
    EXPECT_EQ(c->a, 2);
    gb_debug_step(c, true);  // HALT
    EXPECT_EQ(c->halted, 1);
    EXPECT_EQ(gb_debug_step(c, true), 4u);
    EXPECT_EQ(c->single_step, 0);
}

}  // namespace
