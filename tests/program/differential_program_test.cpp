// The program in differential mode on the built-in image: the default run,
// an injected difference and a script only the host's format accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_fixture.h"
#include "program_runner.h"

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

TEST_F(Program, DifferentialRunStartsBothMachinesFromTheComparisonState) {
    ASSERT_EQ(run({"--headless", "--limit-frames", "3", "--save-state-file", "run.state"}).status, 0);
    ProgramRun r = run({"--differential", "500", "--differential-state", "run.state", "--dump-state", "state.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Loaded comparison state: run.state\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution for 500 steps / ")) << r.err;
    // The state dump shows the machine going on from the state, not from power-on.
    EXPECT_TRUE(contains(read_text_file((dir_ / "state.json").string()), "\"completed_frames\": 3"))
        << read_text_file((dir_ / "state.json").string()).substr(0, 2000);
}

TEST_F(Program, DifferentialRejectsAPeriodicScriptEntry) {
    ProgramRun r = run({"--differential", "--input", "P0-1000/100:A:5"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] invalid input script token: P0-1000/100:A:5\n")) << r.err;
}

}  // namespace
