// The built-in game from power-on into the title mode: on both models, with
// no trap on the way, and in differential mode with no difference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"
#include "program_runner.h"

namespace {

const std::string kTrap = "Executed unused opcode";

class BootProgram : public Program, public testing::WithParamInterface<const char*> {};

TEST_P(BootProgram, HeadlessRunEntersTheTitleMode) {
    const std::string model = GetParam();
    ProgramRun r = run({"--headless", "--model", model, "--limit", "400000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Instruction limit reached (400000)\n")) << r.out;
    EXPECT_FALSE(contains(r.err, kTrap)) << r.err;
}

TEST_P(BootProgram, DifferentialRunMatchesIntoTheTitleMode) {
    const std::string model = GetParam();
    ProgramRun r = run({"--differential", "300000", "--model", model});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution for 300000 steps / ")) << r.err;
    EXPECT_FALSE(contains(r.err, kTrap)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Models, BootProgram, testing::Values("dmg", "cgb"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "dmg" ? "Monochrome" : "Colour";
                         });

}  // namespace
