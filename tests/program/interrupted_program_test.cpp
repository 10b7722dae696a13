// Runs ended by Ctrl-C (SIGINT) or SIGTERM: in every mode the run closes as
// closing the window does, with the battery file saved, the state dump and
// savestate written and the status the run would have had.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_fixture.h"
#include "program_runner.h"

namespace fs = std::filesystem;

namespace {

// The battery cartridge of the fixtures, as the run names its file.
const std::string kBatteryFile = "serial_failed_gbc.sav";
constexpr size_t kBatteryRamSize = 8192;

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 5 + 1);
    return bytes;
}

struct Interruption {
    const char* name;
    std::vector<std::string> mode;  // the mode's options; none: the window (SDL's off-screen driver)
    int signal_number;
};

class InterruptedRun : public Program, public testing::WithParamInterface<Interruption> {
  protected:
    // Starts the program on the fixture cartridge and signals it once the
    // running program has printed `sign` on standard error.
    ProgramRun interrupt(const std::string& program, const std::vector<std::string>& args, const std::string& sign,
                         int signal_number) {
        StartedProgram started =
            start_program(program, with_save_dir(args), dir_.string(), {{"QUILLFIRE_TEST_ROM", QUILLFIRE_SERIAL_FAILED_ROM}});
        EXPECT_GT(started.pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!contains(read_text_file((dir_ / ".stderr").string()), sign) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well into the run
        ::kill(started.pid, signal_number);
        if (!ends_within(started.pid, std::chrono::seconds(30))) {
            ADD_FAILURE() << "the program did not end on signal " << signal_number;
            ::kill(started.pid, SIGKILL);
        }
        return finish_program(started);
    }

    // Whether the process has ended (it is left to be collected).
    static bool ends_within(int pid, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            siginfo_t info{};
            if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_P(InterruptedRun, SavesAndWritesEverythingAndExitsWithZero) {
    const Interruption& c = GetParam();
    std::ofstream(dir_ / kBatteryFile, std::ios::binary) << pattern(kBatteryRamSize);
    std::vector<std::string> args = c.mode;
    for (const char* a : {"--dump-state", "state.json", "--save-state-file", "run.state"}) args.push_back(a);
    ProgramRun r = interrupt(kSeamedProgram, args, "[GBRT] Loaded battery RAM", c.signal_number);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Saved battery RAM for 'serial_failed_gbc'\n")) << r.err;
    EXPECT_EQ(read_text_file((dir_ / kBatteryFile).string()), pattern(kBatteryRamSize));
    EXPECT_FALSE(fs::exists(dir_ / (kBatteryFile + ".tmp-v1")));
    EXPECT_TRUE(contains(read_text_file((dir_ / "state.json").string()), "\"pc\"")) << "the state dump";
    EXPECT_GT(fs::exists(dir_ / "run.state") ? fs::file_size(dir_ / "run.state") : 0u, 0u) << "the savestate";
}

const Interruption kInterruptions[] = {
    {"HeadlessCtrlC", {"--headless"}, SIGINT},
    {"HeadlessTerm", {"--headless"}, SIGTERM},
    {"BenchmarkCtrlC", {"--benchmark"}, SIGINT},
    {"BenchmarkTerm", {"--benchmark"}, SIGTERM},
    {"WindowCtrlC", {}, SIGINT},
    {"WindowTerm", {}, SIGTERM},
    {"WholeFramesTerm", {"--headless", "--no-smooth-lcd-transitions"}, SIGTERM},
};

INSTANTIATE_TEST_SUITE_P(Program, InterruptedRun, testing::ValuesIn(kInterruptions),
                         [](const testing::TestParamInfo<Interruption>& info) { return info.param.name; });

// A write that fails at the end makes the status 1, as at any other end;
// the battery file is still saved.
TEST_F(InterruptedRun, KeepsTheStatusOfAFailedWrite) {
    std::ofstream(dir_ / kBatteryFile, std::ios::binary) << pattern(kBatteryRamSize);
    ProgramRun r = interrupt(kSeamedProgram, {"--headless", "--dump-state", "no/dir/state.json"},
                             "[GBRT] Loaded battery RAM", SIGTERM);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(contains(r.err, "Failed to write state snapshot: no/dir/state.json\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Saved battery RAM for 'serial_failed_gbc'\n")) << r.err;
}

// The differential runner ends after its step as a run that reached its
// limit: every step so far matched.
TEST_F(InterruptedRun, DifferentialRunEndsAsAMatchOfTheStepsSoFar) {
    ProgramRun r = interrupt(kProgram, {"--differential", "--differential-frames", "1000000", "--dump-state", "d.json"},
                             "[DIFF] Matched 1000 steps", SIGINT);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Stopped by a signal after ")) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution for ")) << r.err;
    EXPECT_TRUE(contains(read_text_file((dir_ / "d.json").string()), "\"pc\"")) << "the state dump";
}

}  // namespace
