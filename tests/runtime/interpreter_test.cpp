/*
 * Runs short hand-assembled byte programs through gb_interpret and checks where a run stops, how
 * many instructions and cycles it takes and what it leaves in the registers. machine_with places
 * the bytes at CODE in a synthetic cartridge, and run_once starts the interpreter there and turns
 * the context's counters into a RunResult. Tests set flags, registers and switches between those
 * two calls, because building the machine resets it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/interpreter.h"
#include "runtime/switches.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

constexpr uint16_t CODE = 0x0150;

ContextPtr machine_with(std::vector<uint8_t> code) {
    std::vector<uint8_t> rom = make_cartridge({});
    for (size_t i = 0; i < code.size(); ++i) rom[CODE + i] = code[i];
    ContextPtr ctx = make_machine(rom);
    ctx->sp = 0xDFF0;
    ctx->io[0x0F] = 0;
    return ctx;
}

// Instructions executed by one interpreter run from CODE, and where it stopped.
struct RunResult {
    uint64_t instructions;
    uint16_t pc;
};

RunResult run_once(GBContext* ctx) {
    // The counter accumulates over the life of the context, so only the difference belongs to this
    // run.
    uint64_t before = ctx->interpreter_instructions;
    gb_interpret(ctx, CODE);
    return {ctx->interpreter_instructions - before, ctx->pc};
}

TEST(Interpreter, UntakenBranchesDoNotEndTheRun) {
    // With Z set: JP NZ; CALL NZ; JR NZ; RET NZ; then JP $0200 ends the run.
    ContextPtr ctx = machine_with({0xC2, 0x00, 0x30, 0xC4, 0x00, 0x30, 0x20, 0x10, 0xC0, 0xC3, 0x00, 0x02});
    ctx->f_z = 1;
    uint32_t start = ctx->cycles;
    RunResult r = run_once(ctx.get());
    EXPECT_EQ(r.instructions, 5u);
    EXPECT_EQ(r.pc, 0x0200);
    // Four untaken branches cost 12, 12, 8 and 8 cycles and the final taken JP costs 16, 56 in
    // all.
    EXPECT_EQ(ctx->cycles - start, 12u + 12u + 8u + 8u + 16u);
}

TEST(Interpreter, ControlTransfersEndTheRun) {
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        // Expected stop address. For jr, the NOP is at $0150 and the two-byte JR at $0151, so the
        // offset counts from $0153 and gives $0163.
        uint16_t pc;
    } cases[] = {
        {"jr", {0x00, 0x18, 0x10}, CODE + 3 + 0x10},
        {"call", {0xCD, 0x00, 0x30}, 0x3000},
        {"rst", {0xEF}, 0x0028},
        {"jp_hl", {0x21, 0x34, 0x12, 0xE9}, 0x1234},
        {"halt", {0x00, 0x76}, CODE + 2},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ContextPtr ctx = machine_with(k.code);
        RunResult r = run_once(ctx.get());
        EXPECT_EQ(r.pc, k.pc);
    }
}

TEST(Interpreter, StopSkipsTheFollowingByte) {
    ContextPtr ctx = machine_with({0x10, 0xAA, 0x00});
    RunResult r = run_once(ctx.get());
    // STOP counts as one instruction but takes two bytes, so $AA is never run as an opcode and pc
    // ends at $0152.
    EXPECT_EQ(r.pc, CODE + 2);
    EXPECT_EQ(ctx->stop_mode_active, 1);
    EXPECT_EQ(r.instructions, 1u);
}

TEST(Interpreter, RunStartedWhileStoppedDoesNothing) {
    ContextPtr ctx = machine_with({0x3C});
    ctx->stopped = 1;
    ctx->a = 7;
    uint32_t start = ctx->cycles;
    RunResult r = run_once(ctx.get());
    EXPECT_EQ(r.instructions, 0u);
    EXPECT_EQ(ctx->a, 7);
    EXPECT_EQ(ctx->cycles, start);
    // The entry is counted even though no instruction runs and no cycles pass.
    EXPECT_EQ(ctx->interpreter_entries, 1u);
}

TEST(Interpreter, TestBreakpointEndsTheRunOnlyWhenEnabled) {
    for (bool enabled : {false, true}) {
        // $40 is LD B,B. With the switch on, the run ends right after it, 4 cycles in and before
        // INC A; with it off, it is a plain load and the run goes on to the JP.
        ContextPtr ctx = machine_with({0x40, 0x3C, 0xC3, 0x00, 0x02});
        ctx->a = 0;
        uint32_t start = ctx->cycles;
        RunResult r;
        {
            ScopedSwitch breakpoint(gbrt_test_breakpoint_enabled, enabled);
            r = run_once(ctx.get());
        }
        EXPECT_EQ(ctx->a, enabled ? 0 : 1);
        EXPECT_EQ(r.pc, enabled ? CODE + 1 : 0x0200);
        if (enabled) {
            EXPECT_EQ(ctx->cycles - start, 4u);
        }
    }
}

TEST(Interpreter, SingleStepRunsExactlyOneInstruction) {
    ContextPtr ctx = machine_with({0x3C, 0x3C, 0x3C});
    ctx->a = 0;
    // Nothing in this program transfers control, so the step flag alone has to end the run after
    // the first INC A.
    ctx->single_step = 1;
    RunResult r = run_once(ctx.get());
    EXPECT_EQ(r.instructions, 1u);
    EXPECT_EQ(ctx->a, 1);
}

TEST(Interpreter, PushAndPopOfAfKeepOnlyTheFlagNibble) {
    // LD BC,$12FF; PUSH BC; POP AF; PUSH AF; POP DE; JP $0200
    ContextPtr ctx = machine_with({0x01, 0xFF, 0x12, 0xC5, 0xF1, 0xF5, 0xD1, 0xC3, 0x00, 0x02});
    run_once(ctx.get());
    EXPECT_EQ(ctx->a, 0x12);
    // POP AF drops the low four bits of $FF, leaving $F0 with all four flags set; the second push
    // then hands the same $F0 to E.
    EXPECT_EQ(ctx->f, 0xF0);
    EXPECT_TRUE(ctx->f_z && ctx->f_n && ctx->f_h && ctx->f_c);
    EXPECT_EQ(ctx->d, 0x12);
    EXPECT_EQ(ctx->e, 0xF0);
}

TEST(Interpreter, UnusedOpcodeIsAFourCycleNoOp) {
    ContextPtr ctx = machine_with({0xDD, 0x3C, 0xC3, 0x00, 0x02});
    ctx->a = 0;
    // The report goes to stderr, so capture has to start before the run. A ending at 1 shows that
    // execution carried on past the unused byte.
    testing::internal::CaptureStderr();
    RunResult r = run_once(ctx.get());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[GB] Interpreter (0x0150): Executed unused opcode 0xDD"), std::string::npos);
    EXPECT_EQ(ctx->a, 1);
    EXPECT_EQ(r.pc, 0x0200);
}

TEST(Interpreter, CountsEveryInstructionWithoutALimit) {
    ContextPtr ctx = machine_with({0x00, 0x00, 0x00, 0xC3, 0x00, 0x02});
    // This counter is global and carries over between tests, hence the difference: three NOPs and
    // the JP make 4.
    uint64_t before = gbrt_instruction_count;
    run_once(ctx.get());
    EXPECT_EQ(gbrt_instruction_count - before, 4u);
}

TEST(InterpreterDeathTest, InstructionLimitEndsTheProcessWithStatusZero) {
    // The threadsafe style runs the statement in a freshly started child process, so the changed
    // global count and limit do not reach the other tests. The JR offset $FC is -4, which leads
    // from $0154 back to CODE, making each pass three instructions long, equal to the limit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ContextPtr ctx = machine_with({0x00, 0x00, 0x18, 0xFC});
            gbrt_instruction_count = 0;
            gbrt_instruction_limit = 3;
            for (;;) gb_interpret(ctx.get(), CODE);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
