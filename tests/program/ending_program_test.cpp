// Both games from power-on with an empty battery file to their ending
// through an event script of the runs' own (fixture/ending_group_01.txt and
// ending_group_00.txt, laid over the image with a data mod): in the first
// game the start town's second person, spoken to again after his gift of
// gold; in the second the first traveller beside its start on the world
// map. The script hands over to
// top-level state 5 on the field's screen, and the ending plays its credit
// pages (in the second game with its pictures between them), the final page
// and the closing screen. Checked: a key frame in the hold of every screen
// against fixture/ending_frames.txt, the state as the script leaves and at
// the closing screen (--dump-state), and the differential runner over the
// same script from just before the talk to the closing screen, every
// fallback it logs an entry that starts in the interpreter or code in RAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "test_content.h"

namespace {

using Hold = std::tuple<int, const char*, int>;  // frame after the walk's start, pad, frames held

struct EndingRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;         // the game's choice on the main title
    int walk;                   // the frame of the walk's first pad
    std::vector<Hold> pads;     // the walk and the talk, from `walk` on
    int talk;                   // the A that starts the ending's script, from `walk` on
    std::vector<int> screens;   // a frame in the hold of each screen, in order
    int closing;                // a frame of the closing screen's first hold
    int frames;                 // the run's length, from `walk` on
};

std::string pads(const EndingRun& k, int first) {
    std::string out;
    for (const auto& [at, pad, frames] : k.pads)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    return out;
}

std::string key_frames(const EndingRun& k) {
    std::string out;
    for (int at : k.screens) out += (out.empty() ? "" : ",") + std::to_string(at);
    return out + "," + std::to_string(k.closing) + "," + std::to_string(k.walk + k.frames - 1);
}

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, MODE_SUBSTATE = 0xC874, CURRENT_MUSIC = 0xC8A3;
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_FLAGS = 0xD07C;
constexpr uint16_t PICTURE_INDEX = 0xC0D8, PAGE_INDEX = 0xC0D9;
constexpr uint8_t CLOSING_STEP = 9;

// The data mod that puts the runs' own talks in place of the image's.
void write_ending_talks(const std::filesystem::path& path) {
    using namespace quillfire_test;
    const TestContent content(PROGRAM_TEST_CONTENT_IMAGE, PROGRAM_TEST_CONTENT_MAP);
    std::vector<RomPatch> patches = content.scripts(builtin_image(), 0x01, {2});
    for (RomPatch& p : content.scripts(builtin_image(), 0x00, {1})) patches.push_back(std::move(p));
    std::string error;
    ASSERT_TRUE(write_data_mod(path.string(), builtin_image(), patches, &error)) << error;
}

class EndingProgram : public Program, public testing::WithParamInterface<EndingRun> {
  protected:
    void SetUp() override {
        Program::SetUp();
        ASSERT_NO_FATAL_FAILURE(write_ending_talks(talks()));
    }
    std::string talks() const { return (dir_ / "ending_talks.gbdmod").string(); }
    // Each run from an empty battery file.
    ProgramRun run_to(int frames, const std::string& frames_dumped = "") {
        const EndingRun& k = GetParam();
        std::filesystem::remove(dir_ / "Orlenwick_I___II__USA_.sav");
        const std::string input = quillfire_test::new_game_script(k.choice) + "," + pads(k, k.walk);
        std::vector<std::string> args = {"--headless", "--model",       k.model, "--limit-frames",
                                         std::to_string(k.walk + frames), "--input", input, "--dump-state",
                                         "state.json",  "--data-mod",    talks()};
        if (!frames_dumped.empty()) args.insert(args.end(), {"--dump-frames", frames_dumped});
        return run(args);
    }
    StateDump state() const { return StateDump((dir_ / "state.json").string()); }
};

TEST_P(EndingProgram, TheScriptHandsOverAndTheEndingReachesTheClosingScreen) {
    const EndingRun& k = GetParam();
    // Before the A: still the field; in the first game the person's gift
    // taken at the first talk.
    ProgramRun before = run_to(k.talk);
    ASSERT_EQ(before.status, 0) << before.err;
    StateDump field = state();
    EXPECT_EQ(field.at(GAME_STATE), 1) << "game_state: the field";
    EXPECT_EQ(field.at(SCRIPT_FLAGS), 0) << "script_flags: no script running";
    if (k.game == 0) {
        EXPECT_EQ(field.at(0xCA88), 50) << "gold: the gift of the first talk";
        EXPECT_EQ(field.at(0xD236 + 0x0A1 / 8) & 0x40, 0x40) << "the gift's flag $0A1";
    }
    // Some frames after the A: the script has written the state and ended.
    ProgramRun talked = run_to(k.talk + 120);
    ASSERT_EQ(talked.status, 0) << talked.err;
    StateDump handed = state();
    EXPECT_EQ(handed.at(GAME_STATE), 5) << "game_state: the ending";
    EXPECT_EQ(handed.at(MODE_STATE), 0);
    EXPECT_EQ(handed.at(SCRIPT_GROUP), k.game ? 0 : 1) << "script_group: the world map's, the town's";
    EXPECT_EQ(handed.at(SCRIPT_INDEX), k.game ? 1 : 2) << "script_index: the person spoken to";
    EXPECT_EQ(handed.at(SCRIPT_FLAGS), 0) << "script_flags: the script ended";

    ProgramRun r = run_to(k.frames, key_frames(k));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    const std::map<int, std::string> hashes = frame_hashes(r.out);
    EXPECT_EQ(hashes, expected_hashes(k.name, "ending_frames.txt")) << r.out;
    // Every screen its own; the closing screen held to the run's end.
    std::set<std::string> seen;
    for (int at : k.screens) seen.insert(hashes.count(at) ? hashes.at(at) : "");
    EXPECT_EQ(seen.size(), k.screens.size()) << "a screen shown twice or missing";
    ASSERT_TRUE(hashes.count(k.closing));
    EXPECT_EQ(hashes.at(k.closing), hashes.at(k.walk + k.frames - 1)) << "the closing screen changed";

    StateDump closing = state();
    EXPECT_EQ(closing.at(GAME_STATE), 5);
    EXPECT_EQ(closing.at(MODE_SUBSTATE), CLOSING_STEP) << "mode_substate: the closing screen's step";
    EXPECT_EQ(closing.at(PAGE_INDEX), 19) << "ending_page_index: past the final page";
    EXPECT_EQ(closing.at(PICTURE_INDEX), k.game ? 19 : 0) << "ending_picture_index: every slot in the second game";
    EXPECT_EQ(closing.at(CURRENT_MUSIC), k.game ? 0x9E : 0x06) << "the second game's song; none asked in the first";
}

TEST_P(EndingProgram, DifferentialRunMatchesFromTheTalkToTheClosingScreen) {
    const EndingRun& k = GetParam();
    constexpr int BEFORE = 10;  // frames before the talk's A
    const std::string state_file = (dir_ / "before_the_talk.state").string();
    const std::string walk = quillfire_test::new_game_script(k.choice) + "," + pads(k, k.walk);
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.walk + k.talk - BEFORE),
                             "--input", walk, "--save-state-file", state_file, "--data-mod", talks()});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state_file, "--differential-frames",
                        std::to_string(k.closing - (k.walk + k.talk) + BEFORE), "--model", k.model, "--input",
                        "F" + std::to_string(BEFORE) + ":A:2", "--data-mod", talks()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

// The first game: six steps down and fifteen right, held against the second
// person, A (his greeting and gold), and A again once his script has ended.
const std::vector<Hold> FIRST_GAME_PADS = {{0, "D", 5 + 6 * 16}, {110, "R", 5 + 15 * 16 + 20}, {380, "A", 2},
                                           {560, "A", 2}};
// The second game: four steps up and four right from its first cell, held
// against the traveller, A.
const std::vector<Hold> SECOND_GAME_PADS = {{0, "U", 5 + 4 * 16}, {90, "R", 5 + 4 * 16 + 20}, {200, "A", 2}};

// Frames in the middle of each hold: the first game's sixteen pages and its
// final page; the second game's pictures before pages 0, 1, 2, 3, 5, 6, 7,
// 11, 12, 13 and 14 among them.
INSTANTIATE_TEST_SUITE_P(
    Runs, EndingProgram,
    testing::Values(
        EndingRun{"first_game_colour_ending", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4569 + 71, FIRST_GAME_PADS,
                  560,
                  {5540, 5990, 6440, 6890, 7345, 7800, 8250, 8710, 9160, 9610, 10060, 10520, 10970, 11420, 11875, 12330,
                   12800},
                  13300, 9200},
        EndingRun{"first_game_monochrome_ending", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4648 + 71,
                  FIRST_GAME_PADS, 560,
                  {5640, 6110, 6585, 7055, 7525, 7995, 8465, 8935, 9405, 9880, 10350, 10825, 11295, 11765, 12235, 12705,
                   13195},
                  13700, 9400},
        EndingRun{"second_game_colour_ending", "cgb", 1, quillfire_test::SECOND_GAME_CHOICE, 3470, SECOND_GAME_PADS,
                  200,
                  {4065,  4530,  5015,  5490,  5975,  6445,  6935,  7400,  7820,  8305,  8780,  9265,  9740,  10225,
                   10700, 11110, 11530, 11940, 12435, 12900, 13395, 13860, 14355, 14820, 15315, 15780, 16200, 16640},
                  17100, 13800}),
    [](const testing::TestParamInfo<EndingRun>& info) { return std::string(info.param.name); });

}  // namespace
