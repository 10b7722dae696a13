// A halted or stopped CPU skips ahead to its next wake event in one tick,
// and ticks inside the tick's window take the fast path: the machine must
// equal one that walks a waiting CPU in 4-cycle steps and takes every step
// of every tick (gbrt_force_polled_clock), after every run-loop call, with
// whole frames and with odd budgets, on both models and in double speed.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine_fixture.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/machine_comparison.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

constexpr size_t CODE = 0x0150;
constexpr size_t STAT_HANDLER = 0x0200;

// Machine code with backward relative jumps to labels.
struct Program {
    std::vector<uint8_t> bytes;
    Program& op(std::initializer_list<uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    size_t here() const { return bytes.size(); }
    Program& jr_to(size_t label) {
        bytes.push_back(0x18);
        bytes.push_back(uint8_t(int(label) - int(bytes.size() + 1)));
        return *this;
    }
};

// LDH [n],A with A = value.
Program& set_io(Program& p, uint8_t reg, uint8_t value) { return p.op({0x3E, value, 0xE0, reg}); }

Program timer_stop_loop() {
    Program p;
    set_io(p, 0x07, 0x05);  // TAC: on, a count every 16 cycles
    set_io(p, 0x06, 0xF0);  // TMA: an overflow every 256 cycles
    set_io(p, 0xFF, 0x04);  // IE: timer
    p.op({0xFB});
    const size_t loop = p.here();
    p.op({0x10, 0x00, 0x00}).jr_to(loop);  // STOP, NOP
    return p;
}

Program halt_without_ime_loop() {
    Program p;
    set_io(p, 0x07, 0x04);  // TAC: on, the slowest clock
    set_io(p, 0x06, 0xC0);
    set_io(p, 0xFF, 0x05);  // IE: VBlank and timer
    p.op({0xF3});
    const size_t loop = p.here();
    p.op({0x76, 0x00, 0xAF, 0xE0, 0x0F, 0xF0, 0x80, 0x3C, 0xE0, 0x80}).jr_to(loop);  // HALT; clear IF; count
    return p;
}

Program serial_halt_loop() {
    Program p;
    set_io(p, 0xFF, 0x08);  // IE: serial
    p.op({0xFB});
    const size_t loop = p.here();
    set_io(p, 0x01, 0x55);
    set_io(p, 0x02, 0x81);  // start, internal clock
    p.op({0x76, 0x00}).jr_to(loop);
    return p;
}

Program lyc_halt_loop() {
    Program p;
    set_io(p, 0x41, 0x40);  // STAT: coincidence interrupt
    set_io(p, 0x45, 0x03);
    set_io(p, 0xFF, 0x02);  // IE: STAT
    p.op({0xFB});
    const size_t loop = p.here();
    p.op({0x76, 0x00}).jr_to(loop);
    return p;
}

Program double_speed_halt_loop() {
    Program p;
    set_io(p, 0x4D, 0x01);
    p.op({0x10, 0x00});     // STOP: switch to double speed
    set_io(p, 0x07, 0x06);  // TAC: on, a count every 64 cycles
    set_io(p, 0x06, 0x80);
    set_io(p, 0x41, 0x08);  // STAT: HBlank interrupt
    set_io(p, 0xFF, 0x07);  // IE: VBlank, STAT, timer
    p.op({0xFB});
    const size_t loop = p.here();
    p.op({0x76, 0x00}).jr_to(loop);
    return p;
}

Program dma_halt_loop() {
    Program p;
    set_io(p, 0xFF, 0x01);  // IE: VBlank
    p.op({0xFB});
    const size_t loop = p.here();
    set_io(p, 0x46, 0xC0);  // OAM DMA from $C000, then HALT while it copies
    p.op({0x76, 0x00}).jr_to(loop);
    return p;
}

struct Case {
    const char* name;
    Program (*program)();
    uint32_t model;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << (c.model ? " cgb" : " dmg"); }

ContextPtr machine_for(const Case& c) {
    std::vector<uint8_t> rom = make_cartridge({0x00, 0x00, 2, uint8_t(c.model == GB_MODEL_CGB ? 0x80 : 0x00)});
    const Program p = c.program();
    for (size_t i = 0; i < p.bytes.size(); ++i) rom[CODE + i] = p.bytes[i];
    for (size_t vector = 0x40; vector <= 0x60; vector += 8) rom[vector] = 0xD9;  // RETI
    // STAT: LYC moves on by 7 lines each time. PUSH AF; LDH A,[LYC]; ADD 7;
    // CP 154; JR C,+2; SUB 154; LDH [LYC],A; POP AF; RETI
    put_code(rom, 0x48, {0xC3, uint8_t(STAT_HANDLER), uint8_t(STAT_HANDLER >> 8)});
    put_code(rom, STAT_HANDLER,
             {0xF5, 0xF0, 0x45, 0xC6, 0x07, 0xFE, 0x9A, 0x38, 0x02, 0xD6, 0x9A, 0xE0, 0x45, 0xF1, 0xD9});
    ContextPtr ctx = make_machine(rom, c.model, 0, true);
    ctx->pc = CODE;
    ctx->sp = 0xDFF0;
    return ctx;
}

class WaitingCpu : public ::testing::TestWithParam<Case> {};

TEST_P(WaitingCpu, SameMachineAsTheFourCycleWalk) {
    ContextPtr walked = machine_for(GetParam());
    ContextPtr skipped = machine_for(GetParam());
    // Whole frames and budgets that end inside a 4-cycle step.
    const uint32_t budgets[] = {0, 1001, 3, 70224, 7, 4567, 2, 0, 123457, 5};
    for (int round = 0; round < 4; ++round) {
        for (uint32_t budget : budgets) {
            SCOPED_TRACE(testing::Message() << "round " << round << " budget " << budget);
            {
                ScopedSwitch polled(gbrt_force_polled_clock, true);
                gb_run_cycles(walked.get(), budget);
            }
            gb_run_cycles(skipped.get(), budget);
            if (walked->frame_done) gb_reset_frame(walked.get());
            if (skipped->frame_done) gb_reset_frame(skipped.get());
            quillfire_test::expect_same_machine(walked.get(), skipped.get());
            if (HasFatalFailure()) return;
        }
    }
    EXPECT_GT(walked->completed_frames, 8u);
}

// The instruction limit counts ticks: with a limit set, a waiting CPU walks
// and the count is the walk's.
TEST_P(WaitingCpu, TheInstructionLimitCountsTheWalksTicks) {
    ContextPtr walked = machine_for(GetParam());
    ContextPtr limited = machine_for(GetParam());
    uint64_t walk_count = 0, limited_count = 0;
    for (int frame = 0; frame < 6; ++frame) {
        ScopedSwitch limit(gbrt_instruction_limit, uint64_t{1} << 62);
        {
            ScopedSwitch polled(gbrt_force_polled_clock, true);
            ScopedSwitch count(gbrt_instruction_count, uint64_t{0});
            gb_run_cycles(walked.get(), 0);
            walk_count += gbrt_instruction_count;
        }
        ScopedSwitch count(gbrt_instruction_count, uint64_t{0});
        gb_run_cycles(limited.get(), 0);
        limited_count += gbrt_instruction_count;
        gb_reset_frame(walked.get());
        gb_reset_frame(limited.get());
    }
    EXPECT_EQ(walk_count, limited_count);
    quillfire_test::expect_same_machine(walked.get(), limited.get());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WaitingCpu,
    ::testing::Values(Case{"timer_stop", timer_stop_loop, GB_MODEL_DMG},
                      Case{"timer_stop", timer_stop_loop, GB_MODEL_CGB},
                      Case{"halt_without_ime", halt_without_ime_loop, GB_MODEL_DMG},
                      Case{"halt_without_ime", halt_without_ime_loop, GB_MODEL_CGB},
                      Case{"serial_halt", serial_halt_loop, GB_MODEL_DMG},
                      Case{"serial_halt", serial_halt_loop, GB_MODEL_CGB},
                      Case{"lyc_halt", lyc_halt_loop, GB_MODEL_DMG}, Case{"lyc_halt", lyc_halt_loop, GB_MODEL_CGB},
                      Case{"double_speed_halt", double_speed_halt_loop, GB_MODEL_CGB},
                      Case{"dma_halt", dma_halt_loop, GB_MODEL_DMG}, Case{"dma_halt", dma_halt_loop, GB_MODEL_CGB}),
    [](const auto& info) { return std::string(info.param.name) + (info.param.model ? "_cgb" : "_dmg"); });

}  // namespace
