// The playthrough runs' fixtures and the battery file they leave: a run's
// fixture, fixture/<game>_playthrough_<run>.txt, holds `frames N`,
// `keys F,F,...` and `input SCRIPT` lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"


struct Playthrough {
    int frames = 0;
    std::string keys, input;
};

// `game`: "first_game" or "second_game".
inline Playthrough read_playthrough(const std::string& game, const std::string& run) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/" + game + "_playthrough_" + run + ".txt");
    Playthrough p;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "frames") words >> p.frames;
        if (key == "keys") words >> p.keys;
        if (key == "input") words >> p.input;
    }
    return p;
}

// The battery file a run leaves in its folder.
inline std::vector<uint8_t> read_battery(const std::filesystem::path& dir) {
    std::ifstream in(dir / "Orlenwick_I___II__USA_.sav", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class PlaythroughProgram : public Program {
  protected:
    // The differential runner over the shop visit of `game`'s run one, from a
    // savestate taken where its `shop` fixture begins.
    void expect_differential_over_the_shop(const std::string& game) {
        const Playthrough p = read_playthrough(game, "shop");
        const std::string state = (dir_ / "before_the_shop.state").string();
        ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(p.frames),
                                 "--input", read_playthrough(game, "one").input, "--save-state-file", state});
        ASSERT_EQ(before.status, 0) << before.err;
        ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                            p.keys, "--model", "cgb", "--input", p.input});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    }
};
