// The first game's town walked into its zone and out again, from the field
// of a new game: three steps down, 32 right along the row below the houses
// and 25 down onto the zone's top row (the zone change: everything outside
// the zone covered, the zone uncovered), a step on inside and back up out of
// it (the outside uncovered, the zone covered again). Checked: key frames,
// the zone state inside and at the end, no trap, and a differential run over
// the walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"

namespace {

struct ZoneWalk {
    const char* name;
    const char* model;
    int walk;  // the first frame of the walk: 71 frames after the field's set-up
};

constexpr int INSIDE = 1040, OUT_AGAIN = 1060, WALK_FRAMES = 1160;
constexpr const char* KEY_FRAME_FILE = "zone_frames.txt";

// From `first` on: down, right, down onto the zone's top row, a step down
// inside, and two up, out of the zone.
std::string walk_script(int first) {
    std::string out;
    const std::vector<std::tuple<int, const char*, int>> holds = {{0, "D", 5 + 3 * 16},
                                                                  {60, "R", 5 + 32 * 16},
                                                                  {585, "D", 5 + 25 * 16},
                                                                  {1005, "D", 16},
                                                                  {OUT_AGAIN, "U", 5 + 2 * 16}};
    for (const auto& [at, pad, frames] : holds) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    }
    return out;
}

// The key frames: the zone covered ahead, the zone change under way (its
// covers going), inside at rest (the outside covered), out again with the
// outside's covers still up, and the end (the zone covered again).
std::string key_frames(int first) {
    std::string out;
    for (int at : {960, 1000, INSIDE - 1, OUT_AGAIN + 40, WALK_FRAMES - 1}) {
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    }
    return out;
}

constexpr uint16_t ZONE_INSIDE = 0xC91B, ZONE_CURRENT = 0xC91C, PLAYER_CELL = 0xFF97, MAP_GROUP = 0xC923;
constexpr uint16_t MAP_NUMBER = 0xC924, FIELD_STATUS = 0xC8EC;

class ZoneProgram : public Program, public testing::WithParamInterface<ZoneWalk> {
  protected:
    ProgramRun run_to(int frames, const std::string& dumped) {
        const ZoneWalk& k = GetParam();
        const std::string input =
            quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + walk_script(k.walk);
        std::vector<std::string> args = {
            "--headless", "--model", k.model,        "--limit-frames", std::to_string(k.walk + frames),
            "--input",    input,     "--dump-state", "state.json"};
        if (!dumped.empty()) args.insert(args.end(), {"--dump-frames", dumped});
        return run(args);
    }
};

TEST_P(ZoneProgram, WalksIntoTheTownsZoneAndOut) {
    const ZoneWalk& k = GetParam();
    ProgramRun inside = run_to(INSIDE, "");
    ASSERT_EQ(inside.status, 0) << inside.err;
    const StateDump in((dir_ / "state.json").string());
    EXPECT_EQ(in.at(MAP_GROUP), 1) << "the town";
    EXPECT_EQ(in.at(MAP_NUMBER), 1);
    EXPECT_EQ(in.at(PLAYER_CELL), 41) << "player cell x";
    EXPECT_EQ(in.at(uint16_t(PLAYER_CELL + 1)), 37) << "player cell y: a step into the zone";
    EXPECT_EQ(in.at(ZONE_INSIDE) & 0x7F, 1) << "zone_inside";
    EXPECT_EQ(in.at(ZONE_CURRENT), 0) << "zone_current: the town's one zone";

    ProgramRun r = run_to(WALK_FRAMES, key_frames(k.walk));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    const StateDump out((dir_ / "state.json").string());
    EXPECT_EQ(out.at(PLAYER_CELL), 41) << "player cell x";
    EXPECT_EQ(out.at(uint16_t(PLAYER_CELL + 1)), 35) << "player cell y: a step above the zone";
    EXPECT_EQ(out.at(ZONE_INSIDE) & 0x7F, 0) << "zone_inside: outside again";
    EXPECT_EQ(out.at(FIELD_STATUS), 0) << "no field activity";
}

TEST_P(ZoneProgram, DifferentialRunMatchesOverTheWalk) {
    const ZoneWalk& k = GetParam();
    constexpr int BEFORE = 10;
    const std::string state = (dir_ / "before_the_walk.state").string();
    ProgramRun before =
        run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.walk - BEFORE), "--input",
             quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(BEFORE + WALK_FRAMES), "--model", k.model, "--input", walk_script(BEFORE)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, ZoneProgram,
                         testing::Values(ZoneWalk{"first_game_colour_zone", "cgb", 4569 + 71},
                                         ZoneWalk{"first_game_monochrome_zone", "dmg", 4648 + 71}),
                         [](const testing::TestParamInfo<ZoneWalk>& info) { return std::string(info.param.name); });

}  // namespace
