// The program in differential mode on the built-in image: the default run,
// an injected difference and a script only the host's format accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/app/builtin_cartridge.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "runtime/savestate.h"
#include "runtime/timing.h"

namespace {

TEST_F(Program, DifferentialDefaultRunMatchesDespiteAnInstructionLimit) {
    ProgramRun r = run({"--differential", "--limit", "50", "--dump-state", "state.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Instruction limit: 50\n");
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched 1000/10000 steps at ")) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution for 10000 steps / ")) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "state.json")) << "the first machine's state dump";
}

TEST_F(Program, DifferentialInjectedMismatchExitsOneWithBothStateLines) {
    ProgramRun r = run({"--differential", "100", "--differential-inject-mismatch", "1"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(
        contains(r.err, "[DIFF] Injected mismatch at step 1\n[DIFF] Mismatch at step 1 before 000:0100 opcode="))
        << r.err;
    EXPECT_TRUE(contains(r.err, "\n[DIFF] a mismatch: ")) << r.err;
    EXPECT_TRUE(contains(r.err, "\n[DIFF] Generated PC=000:0101 ")) << r.err;
    EXPECT_TRUE(contains(r.err, "\n[DIFF] Interpreter PC=000:0101 ")) << r.err;
    EXPECT_FALSE(contains(r.err, "Matched generated")) << r.err;
}

// A comparison state of the built-in game some frames' cycles after
// power-on, saved in-process: after its start-up the game keeps the LCD off
// until a state's set-up switches it on, so no run of the program ends after
// whole frames. Returns the state's total cycles, 0 when it was not saved.
uint64_t save_builtin_state(const std::string& path) {
    GBConfig config = *Orlenwick_I___II__USA__default_config();
    GBContext* ctx = gb_context_create(&config);
    if (!ctx) return 0;
    Orlenwick_I___II__USA__init(ctx);
    while (ctx->total_cycles < 3 * 70224) gb_run_cycles(ctx, 70224);
    const uint64_t cycles = gb_context_save_state_file(ctx, path.c_str()) ? ctx->total_cycles : 0;
    gb_context_destroy(ctx);
    return cycles;
}

uint64_t dumped_total_cycles(const std::string& dump) {
    const std::string key = "\"total_cycles\": ";
    const size_t at = dump.find(key);
    return at == std::string::npos ? 0 : std::stoull(dump.substr(at + key.size()));
}

TEST_F(Program, DifferentialRunStartsBothMachinesFromTheComparisonState) {
    const uint64_t saved_cycles = save_builtin_state((dir_ / "run.state").string());
    ASSERT_GT(saved_cycles, 0u);
    ProgramRun r = run({"--differential", "500", "--differential-state", "run.state", "--dump-state", "state.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Loaded comparison state: run.state\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution for 500 steps / ")) << r.err;
    // The state dump shows the machine going on from the state, not from power-on.
    const std::string dump = read_text_file((dir_ / "state.json").string());
    EXPECT_GT(dumped_total_cycles(dump), saved_cycles) << dump.substr(0, 2000);
}

TEST_F(Program, DifferentialRejectsAPeriodicScriptEntry) {
    ProgramRun r = run({"--differential", "--input", "P0-1000/100:A:5"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] invalid input script token: P0-1000/100:A:5\n")) << r.err;
}

}  // namespace
