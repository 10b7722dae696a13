// A run of the first game saved at a frame's end and continued from that
// savestate, in a new program, with the rest of its input script, is the
// uninterrupted run: the same pictures after the save and the same state
// dump at the end. The rest of a script is its frame-anchored presses from
// the saved frame count on, renumbered from 0. The save points hold no
// button at the script's last frame before them: the pad that the next
// frame reads is set at the end of the saved frame from that script frame,
// and the pad is the program's, not the machine's, so it is not saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "playthrough_fixture.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "tests/support/case_names.h"

namespace {

// Run one's input script: frame-anchored "F<first>:<pads>:<frames>" tokens.
std::string run_one_script() { return read_playthrough("first_game", "one").input; }

// The presses of `script` still to come after `saved` frames, counted from
// there; a press under way keeps its remaining frames.
std::string rest_of(const std::string& script, uint64_t saved) {
    std::string out;
    std::istringstream tokens(script);
    for (std::string token; std::getline(tokens, token, ',');) {
        const size_t colon = token.find(':'), last = token.rfind(':');
        const uint64_t first = std::stoull(token.substr(1, colon - 1)), frames = std::stoull(token.substr(last + 1));
        if (first + frames <= saved) continue;
        const uint64_t from = std::max(first, saved);
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(from - saved) + ":" +
                                           token.substr(colon + 1, last - colon - 1) + ":" +
                                           std::to_string(first + frames - from));
    }
    return out;
}

// Whether the script presses anything at script frame `frame`.
bool pressed_at(const std::string& script, uint64_t frame) {
    std::istringstream tokens(script);
    for (std::string token; std::getline(tokens, token, ',');) {
        const size_t colon = token.find(':'), last = token.rfind(':');
        const uint64_t first = std::stoull(token.substr(1, colon - 1)), frames = std::stoull(token.substr(last + 1));
        if (frame >= first && frame < first + frames) return true;
    }
    return false;
}

struct Continued {
    const char* name;
    int saved;  // frames before the save
    int more;   // frames after it
};

void PrintTo(const Continued& c, std::ostream* os) { *os << c.name; }

// Frames after the save point, numbered from it.
std::string frames_after(const Continued& c, int offset) {
    std::string out;
    for (int at : {1, 2, c.more / 2, c.more}) out += (out.empty() ? "" : ",") + std::to_string(offset + at);
    return out;
}

std::map<int, std::string> renumbered(const std::map<int, std::string>& hashes, int by) {
    std::map<int, std::string> out;
    for (const auto& [frame, hash] : hashes) out[frame - by] = hash;
    return out;
}

class SavestateContinue : public Program, public testing::WithParamInterface<Continued> {
  protected:
    // Each run from no battery file: the others' would change the title's
    // menu, and a loaded state brings its own cartridge RAM.
    ProgramRun fresh_run(const std::vector<std::string>& args) {
        std::filesystem::remove(dir_ / "Orlenwick_I___II__USA_.sav");
        return run(args);
    }
};

TEST_P(SavestateContinue, IsTheUninterruptedRun) {
    const Continued& c = GetParam();
    const std::string script = run_one_script();
    ASSERT_FALSE(script.empty());
    ASSERT_FALSE(pressed_at(script, uint64_t(c.saved - 1))) << "nothing held at the save point";
    const std::string state = (dir_ / "saved.state").string();

    ProgramRun whole = fresh_run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(c.saved + c.more),
                            "--input", script, "--dump-frames", frames_after(c, c.saved), "--dump-state",
                            "whole.json"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ProgramRun before = fresh_run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(c.saved), "--input",
                             script, "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    std::vector<std::string> args = {"--headless", "--model", "cgb", "--load-state-file", state, "--limit-frames",
                                     std::to_string(c.more), "--dump-frames", frames_after(c, 0), "--dump-state",
                                     "continued.json"};
    const std::string rest = rest_of(script, uint64_t(c.saved));
    if (!rest.empty()) args.insert(args.end(), {"--input", rest});
    ProgramRun continued = fresh_run(args);
    ASSERT_EQ(continued.status, 0) << continued.err;

    const std::map<int, std::string> shown = frame_hashes(continued.out);
    EXPECT_EQ(shown.size(), 4u) << continued.out;
    EXPECT_EQ(shown, renumbered(frame_hashes(whole.out), c.saved)) << "the pictures after the save";
    EXPECT_EQ(read_text_file((dir_ / "continued.json").string()), read_text_file((dir_ / "whole.json").string()))
        << "the state dump at the end";
}

// A dump without its `completed_frames` line: a frame split by a save is
// counted once on each side of it.
std::string without_frame_count(std::string dump) {
    const size_t at = dump.find("\"completed_frames\"");
    if (at != std::string::npos) dump.erase(at, dump.find('\n', at) - at);
    return dump;
}

// Saved inside a frame: the display stays off for the first frames' worth
// after power-on, so a run limited to fewer frames ends in the middle of the
// run's first frame, and the continued run's frames are the whole run's.
class SavestateInsideAFrame : public Program {};

TEST_F(SavestateInsideAFrame, ContinuesThatFrame) {
    const std::string script = run_one_script();
    const std::string state = (dir_ / "saved.state").string();
    const std::vector<std::string> shown = {"--dump-frames", "1,2,300,1800", "--input", script};
    auto without_battery = [&] { std::filesystem::remove(dir_ / "Orlenwick_I___II__USA_.sav"); };

    std::vector<std::string> args = {"--headless", "--model", "cgb", "--limit-frames", "1800", "--dump-state",
                                     "whole.json"};
    args.insert(args.end(), shown.begin(), shown.end());
    without_battery();
    ProgramRun whole = run(args);
    ASSERT_EQ(whole.status, 0) << whole.err;
    without_battery();
    ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", "5", "--save-state-file", state,
                             "--dump-frames", "1"});
    ASSERT_EQ(before.status, 0) << before.err;
    ASSERT_TRUE(frame_hashes(before.out).empty()) << "no frame shown before the save";
    args = {"--headless", "--model", "cgb", "--load-state-file", state, "--limit-frames", "1800", "--dump-state",
            "continued.json"};
    args.insert(args.end(), shown.begin(), shown.end());
    without_battery();
    ProgramRun continued = run(args);
    ASSERT_EQ(continued.status, 0) << continued.err;

    EXPECT_EQ(frame_hashes(continued.out).size(), 4u) << continued.out;
    EXPECT_EQ(frame_hashes(continued.out), frame_hashes(whole.out)) << "the pictures";
    EXPECT_EQ(without_frame_count(read_text_file((dir_ / "continued.json").string())),
              without_frame_count(read_text_file((dir_ / "whole.json").string())))
        << "the state dump at the end";
}

INSTANTIATE_TEST_SUITE_P(FirstGame, SavestateContinue,
                         testing::Values(
                             // on the title, before the first press
                             Continued{"on_the_title", 1000, 1700},
                             // in the new game's menus, the frame before a tap
                             Continued{"before_a_tap", 2600, 1200},
                             // walking in the town, between two walks
                             Continued{"in_the_town", 6000, 1500},
                             // on the world map, through its battles
                             Continued{"on_the_world_map", 9000, 1500}),
                         quillfire_test::PrintedCaseName());

}  // namespace
