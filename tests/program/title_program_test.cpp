// The title mode in runs of the built program under input scripts: the key
// frames' hashes against the checked-in list (title_key_frames.txt, made by
// scripts/title-key-frames), and the differential runner over a script.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

// One "run" line of the key-frame list. The limit and the frame list stay text because they go to
// the program's command line as they stand.
struct ScriptRun {
    std::string name, limit, input, frames;
};

struct KeyFrames {
    std::vector<ScriptRun> runs;
    std::map<std::string, std::string> hashes;  // "name model frame" -> hash
};

// Sorts the list's lines by their first word: "run" adds a script, another word is taken as a
// run's name and adds a hash. Blank lines and # lines are skipped; a file that cannot be opened
// gives empty lists.
KeyFrames read_key_frames() {
    KeyFrames k;
    std::ifstream file(QUILLFIRE_TITLE_KEY_FRAMES);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "run") {
            ScriptRun r;
            // Fields end at white space, so the input script and the frame list must be written
            // without spaces.
            words >> r.name >> r.limit >> r.input >> r.frames;
            k.runs.push_back(r);
        } else {
            std::string model, frame, hash;
            words >> model >> frame >> hash;
            // A line "intro cgb 120 1a2b3c4d" is kept under "intro cgb 120", the same form the
            // test builds from the program's output.
            k.hashes[first + " " + model + " " + frame] = hash;
        }
    }
    return k;
}

class TitleProgram : public Program, public testing::WithParamInterface<const char*> {};

TEST_P(TitleProgram, KeyFramesMatchTheList) {
    const std::string model = GetParam();
    const KeyFrames k = read_key_frames();
    // Without this stop, an unreadable list would leave the loop below with no runs and the test
    // would pass.
    ASSERT_EQ(k.runs.size(), 2u) << "cannot read " << QUILLFIRE_TITLE_KEY_FRAMES;
    for (const ScriptRun& s : k.runs) {
        SCOPED_TRACE(s.name);
        std::filesystem::remove_all(dir_);  // a fresh battery for every run
        std::filesystem::create_directories(dir_);
        ProgramRun r = run({"--headless", "--model", model, "--limit-frames", s.limit, "--input", s.input,
                            "--dump-frames", s.frames, "--screenshot-prefix", (dir_ / "shot").string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << "on to the start menu: " << r.err;
        std::map<std::string, std::string> seen;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            int frame = 0;
            char hash[9] = {};
            // Lines of another form give fewer than two fields and are passed over; %8s and its
            // closing null fill the nine bytes.
            if (std::sscanf(line.c_str(), "[AUTO] Frame %d hash: %8s", &frame, hash) == 2) {
                seen[s.name + " " + model + " " + std::to_string(frame)] = hash;
            }
        }
        int listed = 0;
        for (const auto& [key, hash] : k.hashes) {
            // The space after the model ends the prefix, so a run whose name merely begins with
            // this one's is not taken for it.
            if (key.rfind(s.name + " " + model + " ", 0) != 0) continue;
            ++listed;
            // A listed frame the program did not print is inserted here as an empty hash and fails
            // the comparison.
            EXPECT_EQ(seen[key], hash) << key;
        }
        EXPECT_GT(listed, 0);
        // Missing frames were inserted above, so a difference here means frames printed but not
        // listed: three listed and four printed gives 4 against 3.
        EXPECT_EQ(seen.size(), size_t(listed));
    }
}

TEST_P(TitleProgram, DifferentialRunMatchesOverTheScript) {
    const KeyFrames k = read_key_frames();
    ASSERT_FALSE(k.runs.empty());
    // The list's first run alone is used, so the order of its lines decides which script this test
    // covers.
    const ScriptRun& s = k.runs.front();
    ProgramRun r = run({"--differential", "--differential-frames", s.limit, "--input", s.input, "--model", GetParam()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Models, TitleProgram, testing::Values("cgb", "dmg"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The returned word ends the test's name, as in
                             // Models/TitleProgram.KeyFramesMatchTheList/Colour.
                             return std::string(info.param) == "dmg" ? "Monochrome" : "Colour";
                         });

}  // namespace
