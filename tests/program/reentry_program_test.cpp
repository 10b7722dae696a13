// The first game's town after the automatic-events run (town_spot_walk.h):
// the person sent away under map bit 3. A state saved there, with an item
// used on the object ahead asked for script $11 of the town's group, which
// sets the field up anew as for a resumed game; the object list is built
// again and the entry script hides the person once more. Then out by the
// town's bottom edge onto the world map, in through the town's entrance and
// its room's door: the map bits are cleared and the person is back. Key
// frames in fixture/reentry_frames.txt; the differential runner over the
// same frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "state_poke.h"
#include "support/new_game_script.h"
#include "town_spot_walk.h"

namespace {

struct ReentryRun {
    const char* name;
    const char* model;
    int field_frame;  // the frame in which the field mode's set-up runs
};

constexpr uint16_t FIELD_EFFECT_4 = 0xC921, PENDING_SCRIPT_INDEX = 0xCB9D;
constexpr uint16_t MAP_BITS = 0xD293, OBJECT_0_KIND = 0xCC77, FIELD_FLAGS = 0xC8EB, FIELD_STATUS = 0xC8EC;
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_FLAGS = 0xD07C;
constexpr uint16_t MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, MAP_ARRIVAL = 0xC925, PLAYER_CELL = 0xFF97;
constexpr uint8_t RESTART_SCRIPT = 0x11, MAP_BIT_3 = 0x10, HIDDEN = 0x80;
constexpr uint8_t TOWN_GROUP = 1, TOWN_MAP = 1, ARRIVAL = 1, ARRIVAL_X = 9, ARRIVAL_Y = 8;

constexpr int RESTARTED = 100;  // frames from the state: the field set up anew, faded in
constexpr int ON_THE_WORLD_MAP = 860;
constexpr int FRAMES = 1360;
constexpr const char* KEY_FRAMES = "1,99,859,1030,1359";
constexpr const char* KEY_FRAME_FILE = "reentry_frames.txt";

// From arrival 1 (9, 8), facing down: left to column 5 and down its 38 cells
// onto the town's bottom edge; on the world map, standing on the town's wide
// entrance, a step down and up onto it again; in the room at (5, 7) down,
// right and down onto its door (7, 15), which leads to the town's arrival 1.
constexpr const char* WALK = "F100:L:69,F180:D:613,F864:D:21,F904:U:42,F1040:D:117,F1170:R:37,F1220:D:21";

class ReentryProgram : public Program, public testing::WithParamInterface<ReentryRun> {
  protected:
    // The state at the automatic-events run's end, with the restart script
    // asked for as the script of the object ahead.
    std::string state_before_the_restart() {
        const ReentryRun& k = GetParam();
        const int first = k.field_frame + town_spot_walk::FIRST_PAD;
        const std::string state = (dir_ / "person_gone.state").string();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames",
                            std::to_string(first + town_spot_walk::FRAMES), "--input",
                            quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," +
                                town_spot_walk::pads(first),
                            "--save-state-file", state, "--dump-state", "person_gone.json"});
        EXPECT_EQ(r.status, 0) << r.err;
        const StateDump s((dir_ / "person_gone.json").string());
        EXPECT_EQ(s.at(MAP_BITS), MAP_BIT_3) << "map bit 3 set by script $10";
        EXPECT_EQ(s.at(OBJECT_0_KIND), HIDDEN) << "the person sent away";
        EXPECT_TRUE(poke_state(state, FIELD_EFFECT_4, 2)) << state;
        EXPECT_TRUE(poke_state(state, PENDING_SCRIPT_INDEX, RESTART_SCRIPT)) << state;
        return state;
    }
    ProgramRun run_from(const std::string& state, int frames, const std::string& dumped = "") {
        std::vector<std::string> args = {"--headless", "--model", GetParam().model, "--load-state-file", state,
                                         "--limit-frames", std::to_string(frames), "--input", WALK,
                                         "--dump-state", "state.json", "--trace-entries", "entries.txt"};
        if (!dumped.empty()) args.insert(args.end(), {"--dump-frames", dumped});
        return run(args);
    }
    static void expect_at_the_arrival(const StateDump& s) {
        EXPECT_EQ(s.at(MAP_GROUP), TOWN_GROUP);
        EXPECT_EQ(s.at(MAP_NUMBER), TOWN_MAP);
        EXPECT_EQ(s.at(MAP_ARRIVAL), ARRIVAL);
        EXPECT_EQ(s.at(PLAYER_CELL), ARRIVAL_X) << "the player's column";
        EXPECT_EQ(s.at(PLAYER_CELL + 1), ARRIVAL_Y) << "the player's row";
        EXPECT_EQ(s.at(FIELD_STATUS), 0) << "the field free";
    }
};

TEST_P(ReentryProgram, TheMapBitAndTheHiddenPersonOutliveTheRestart) {
    ProgramRun r = run_from(state_before_the_restart(), RESTARTED);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(traced("2:46e8"), 1u) << "the object list built anew";
    const StateDump s((dir_ / "state.json").string());
    expect_at_the_arrival(s);
    EXPECT_EQ(s.at(FIELD_FLAGS), 0x61) << "set up, placed, the list built; no longer resumed";
    EXPECT_EQ(s.at(SCRIPT_GROUP), TOWN_GROUP);
    EXPECT_EQ(s.at(SCRIPT_INDEX), 0) << "the entry script the last started";
    EXPECT_EQ(s.at(SCRIPT_FLAGS), 0) << "ended";
    EXPECT_EQ(s.at(MAP_BITS), MAP_BIT_3) << "map bit 3 kept";
    EXPECT_EQ(s.at(OBJECT_0_KIND), HIDDEN) << "the person hidden again by the entry script";
}

TEST_P(ReentryProgram, AWayOutAndBackClearsTheMapBitsAndBringsThePersonBack) {
    const std::string state = state_before_the_restart();
    ProgramRun out = run_from(state, ON_THE_WORLD_MAP);
    ASSERT_EQ(out.status, 0) << out.err;
    const StateDump world((dir_ / "state.json").string());
    EXPECT_EQ(world.at(MAP_GROUP), 0) << "on the world map";
    for (uint16_t at = MAP_BITS; at < MAP_BITS + 4; ++at) EXPECT_EQ(world.at(at), 0) << "map_bits cleared, " << at;

    ProgramRun r = run_from(state, FRAMES, KEY_FRAMES);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(GetParam().name, KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    expect_at_the_arrival(s);
    for (uint16_t at = MAP_BITS; at < MAP_BITS + 4; ++at) EXPECT_EQ(s.at(at), 0) << "map_bits, " << at;
    EXPECT_EQ(s.at(OBJECT_0_KIND), 0) << "the person back";
}

TEST_P(ReentryProgram, DifferentialRunMatches) {
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state_before_the_restart(),
                        "--differential-frames", std::to_string(FRAMES), "--model",
                        GetParam().model, "--input", WALK});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, ReentryProgram,
                         testing::Values(ReentryRun{"first_game_colour_reentry", "cgb", 4569},
                                         ReentryRun{"first_game_monochrome_reentry", "dmg", 4648}),
                         [](const testing::TestParamInfo<ReentryRun>& info) { return std::string(info.param.name); });

}  // namespace
