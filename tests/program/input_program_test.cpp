// Scripted and recorded input in runs of the built program: a script
// presses buttons at the frames and cycles it names, so the dumped frames of
// a cartridge that shows its joypad change the same way in every run; a
// rejected script ends the start-up; a record file holds the live input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"

namespace fs = std::filesystem;

namespace {

class ScriptedRun : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillfire_input_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "shots");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The joypad cartridge for 40 frames with frames 10, 20 and 30 dumped,
    // and the script (if any); the dumped frames' hashes by frame.
    std::map<int, std::string> frame_hashes(const std::vector<std::string>& extra, ProgramRun* run = nullptr) {
        std::vector<std::string> args = {"--headless",  "--model",       "dmg",      "--limit-frames",
                                         "40",          "--dump-frames", "10,20,30", "--screenshot-prefix",
                                         "shots/joypad"};
        args.insert(args.end(), extra.begin(), extra.end());
        ProgramRun r = run_program(QUILLFIRE_SEAMED_PROGRAM, args, dir_.string(),
                                   {{"QUILLFIRE_TEST_ROM", QUILLFIRE_JOYPAD_SHADE_ROM}});
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<int, std::string> hashes;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            int frame = 0;
            char hash[9] = {};
            if (std::sscanf(line.c_str(), "[AUTO] Frame %d hash: %8s", &frame, hash) == 2) hashes[frame] = hash;
        }
        EXPECT_EQ(hashes.size(), 3u) << r.out;
        if (run) *run = r;
        return hashes;
    }

    fs::path dir_;
};

TEST_F(ScriptedRun, ScriptChangesTheFramesItPressesIn) {
    const std::map<int, std::string> idle = frame_hashes({});
    EXPECT_EQ(idle.at(10), idle.at(20));
    EXPECT_EQ(idle.at(20), idle.at(30));

    ProgramRun run;
    const std::map<int, std::string> a_held = frame_hashes({"--input", "F15:A:10"}, &run);
    EXPECT_NE(run.out.find("[AUTO] Installed 1 input entries\n"), std::string::npos) << run.out;
    EXPECT_EQ(a_held.at(10), idle.at(10));
    EXPECT_NE(a_held.at(20), idle.at(20));
    EXPECT_EQ(a_held.at(30), idle.at(30)) << "released after frame 24";

    // The same script gives the same frames; B shows differently from A.
    EXPECT_EQ(frame_hashes({"--input", "F15:A:10"}), a_held);
    const std::map<int, std::string> b_held = frame_hashes({"--input", "f15:B:10"});
    EXPECT_NE(b_held.at(20), a_held.at(20));
    EXPECT_NE(b_held.at(20), idle.at(20));

    // Cycle-anchored: frame 20 runs over cycles 20 * 70224 onwards; a
    // periodic press that covers every one of its cycles shows as A there.
    EXPECT_EQ(frame_hashes({"--input", "C1200000:A:300000"}).at(20), a_held.at(20));
    EXPECT_EQ(frame_hashes({"--input", "P1000000-1500000/100000:A:99999"}).at(20), a_held.at(20));
    // Directions alone do not show (only the A and B lines set the shade).
    EXPECT_EQ(frame_hashes({"--input", "F0:UDLR:40"}), idle);
}

TEST_F(ScriptedRun, RejectedScriptEndsTheStartUp) {
    ProgramRun r = run_program(QUILLFIRE_PROGRAM, {"--headless", "--limit-frames", "1", "--input", "F1:A:1,F2:x:1"},
                               dir_.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("[AUTO] Invalid input token 'F2:x:1'\nInvalid input script\n"), std::string::npos) << r.err;
}

// On the fixtures' battery cartridge: the built-in game keeps its LCD off
// after its start-up, so its runs end after no whole frame.
TEST_F(ScriptedRun, RecordFileOfARunWithoutLiveInput) {
    const std::vector<std::pair<std::string, std::string>> rom = {{"QUILLFIRE_TEST_ROM", QUILLFIRE_SERIAL_FAILED_ROM}};
    ProgramRun r = run_program(
        QUILLFIRE_SEAMED_PROGRAM,
        {"--headless", "--limit-frames", "3", "--input", "F0:A:3", "--record-input", "./rec.txt"}, dir_.string(), rom);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("[AUTO] Recording live input to rec.txt (cycle anchored)\n"), std::string::npos) << r.err;
    // Scripted presses are not live input.
    EXPECT_EQ(read_text_file((dir_ / "rec.txt").string()), "\n");

    r = run_program(QUILLFIRE_SEAMED_PROGRAM, {"--headless", "--limit-frames", "1", "--record-input", "no/dir/rec.txt"},
                    dir_.string(), rom);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("[AUTO] Failed to open input record file 'no/dir/rec.txt'\n"), std::string::npos) << r.err;
}

}  // namespace
