// Ways out of a map, each from a record of its own continued from the start
// menu (see room_record.h): the return-point warp (the field effect that
// asks for it set in a savestate of the room, as a spell or an item sets
// it), a warp cell of the second game through the wave into another group,
// and a flagged passage of group $32 into the group's next map. Checked:
// where the player stands after it, what it leaves, key frames in
// fixture/leaving_field_frames.txt, and the differential runner over the
// way out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "room_record.h"
#include "state_dump.h"
#include "state_poke.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

constexpr int FIELD_FRAMES[] = {4640, 3470};  // each game's new game standing in its field: the records' source
constexpr int IN_THE_ROOM = 2760;             // the continued game standing on the room's arrival cell
constexpr uint16_t GAME_STATE = 0xC872, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, MAP_ARRIVAL = 0xC925;
constexpr uint16_t FIELD_EFFECT_3 = 0xC920, STEPS_ON_MAP = 0xCAF3, EVENT_FLAGS = 0xD236, FIELD_STATUS = 0xC8EC;
constexpr uint16_t ARRIVAL_KIND = 0xD27C;
constexpr uint16_t PLAYER_FACING = 0xFF8E, PLAYER_CELL = 0xFF97;
constexpr uint8_t FACING_DOWN = 0;
constexpr const char* KEY_FRAME_FILE = "leaving_field_frames.txt";

const char* choice(int game) { return game ? quillfire_test::SECOND_GAME_CHOICE : quillfire_test::FIRST_GAME_CHOICE; }
std::string continue_script(int game) { return std::string(choice(game)) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }

class LeavingFieldProgram : public Program {
  protected:
    // The new game into its field (on the colour machine), its state there
    // made the record of map `number` of `group`, on arrival 0.
    void write_the_record(int game, uint8_t group, uint8_t number) {
        ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(FIELD_FRAMES[game]),
                            "--input", quillfire_test::new_game_script(choice(game)), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE), 1) << "in the field";
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", game,
                                                     room_record::slot_in_a_room(field, group, number, 0)));
    }
    // Where the player stands in the dump.
    static void expect_place(const StateDump& s, uint8_t group, uint8_t number, uint8_t x, uint8_t y) {
        EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
        EXPECT_EQ(s.at(MAP_GROUP), group) << "map_group";
        EXPECT_EQ(s.at(MAP_NUMBER), number) << "map_number";
        EXPECT_EQ(s.at(PLAYER_CELL), x) << "the player's column";
        EXPECT_EQ(s.at(PLAYER_CELL + 1), y) << "the player's row";
        EXPECT_EQ(s.at(FIELD_STATUS), 0) << "the field free";
    }
    // The differential runner from a state of the record's room saved just
    // before `walk` (its frames counted from that state) to `last`.
    void expect_differential_from_the_room(int game, uint8_t group, uint8_t number, int last,
                                           std::string (*walk)(int start)) {
        ASSERT_NO_FATAL_FAILURE(write_the_record(game, group, number));
        constexpr int saved_at = IN_THE_ROOM - 10;
        const std::string state = (dir_ / "in_the_room.state").string();
        ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(saved_at), "--input",
                                 continue_script(game), "--save-state-file", state});
        ASSERT_EQ(before.status, 0) << before.err;
        expect_differential("cgb", state, last - saved_at, walk(saved_at));
    }
    void expect_differential(const std::string& model, const std::string& state, int frames, const std::string& input) {
        ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                            std::to_string(frames), "--model", model, "--input", input});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    }
};

// The return-point warp from the vault's room of the first game: a state
// saved standing in the room with field_effect_3 made 1; the automatic
// events start the warp's script, which sends the party to the group's
// return point, the world map beside the town's entrance, facing down. The
// arrival is a walk-in: the world map's entry script walks the player down
// from five cells above onto the return point and frees him; then a press of
// Down takes him a step further.
class ReturnPointProgram : public LeavingFieldProgram, public testing::WithParamInterface<bool> {
  protected:
    const char* model() const { return GetParam() ? "cgb" : "dmg"; }
    std::string state_with_the_effect() {
        const std::string state = (dir_ / "in_the_room.state").string();
        ProgramRun r = run({"--headless", "--model", model(), "--limit-frames", std::to_string(IN_THE_ROOM), "--input",
                            continue_script(0), "--save-state-file", state});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(poke_state(state, FIELD_EFFECT_3, 1)) << state;
        return state;
    }
};
constexpr uint8_t VAULT_GROUP = 0x03;
constexpr uint8_t RETURN_X = 0x2C, RETURN_Y = 0x2D;  // the return point of the vault's group
constexpr int RETURN_FRAMES = 400;
constexpr const char* STEP_DOWN = "F220:D:5";  // after the walk-in, one step

TEST_P(ReturnPointProgram, TheFieldEffectWarpsToTheReturnPoint) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(0, VAULT_GROUP, 0));
    const std::string state = state_with_the_effect();
    ProgramRun r = run({"--headless", "--model", model(), "--load-state-file", state, "--limit-frames",
                        std::to_string(RETURN_FRAMES), "--input", STEP_DOWN, "--dump-frames",
                        "40,130,200," + std::to_string(RETURN_FRAMES - 1), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(std::string("return_point_") + (GetParam() ? "colour" : "monochrome"),
                                                   KEY_FRAME_FILE))
        << r.out;
    const StateDump s((dir_ / "state.json").string());
    expect_place(s, 0, 0, RETURN_X, RETURN_Y + 1);
    EXPECT_EQ(s.at(PLAYER_FACING), FACING_DOWN);
    EXPECT_EQ(s.at(ARRIVAL_KIND), 0) << "the walk-in over";
    EXPECT_EQ(s.at(FIELD_EFFECT_3), 0) << "spent by the map entry";
    EXPECT_EQ(s.word(STEPS_ON_MAP), 2) << "the map entry's step and the pad's";
}

TEST_P(ReturnPointProgram, DifferentialRunMatches) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(0, VAULT_GROUP, 0));
    expect_differential(model(), state_with_the_effect(), RETURN_FRAMES, STEP_DOWN);
}

INSTANTIATE_TEST_SUITE_P(Models, ReturnPointProgram, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Colour" : "Monochrome");
});

// The second game's warp cell of group $1D map 1 at (10, 7): from the
// arrival cell (5, 7) five steps right; the wave, then group $20 map 0 at
// its arrival 1, cell (6, 7).
constexpr uint8_t WARP_GROUP = 0x1D, WARP_TARGET_GROUP = 0x20;
constexpr int WARP_LAST = 3900;
std::string warp_walk(int start) { return "F" + std::to_string(IN_THE_ROOM - start) + ":R:84"; }

TEST_F(LeavingFieldProgram, TheSecondGamesWarpCellLeadsThroughTheWave) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(1, WARP_GROUP, 1));
    ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(WARP_LAST), "--input",
                        continue_script(1) + "," + warp_walk(0), "--dump-frames", "2860,2950,3100,3899", "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("second_game_warp_cell", KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    expect_place(s, WARP_TARGET_GROUP, 0, 6, 7);
    EXPECT_EQ(s.at(MAP_ARRIVAL), 1);
}

TEST_F(LeavingFieldProgram, TheSecondGamesWarpCellDifferentialRunMatches) {
    expect_differential_from_the_room(1, WARP_GROUP, 1, WARP_LAST, warp_walk);
}

// Group $32 map 0 of the first game: from the arrival cell (5, 7) seven steps
// right along row 7 onto the passage at (12, 7), which sets flag $1FD and
// leads into map 1 at its arrival 1, cell (6, 7), where the group's entry
// script walks the player in from five cells above.
constexpr uint8_t PASSAGE_GROUP = 0x32;
constexpr int PASSAGE_FLAG = 0x1FD, PASSAGE_LAST = 3300;
std::string passage_walk(int start) { return "F" + std::to_string(IN_THE_ROOM - start) + ":R:116"; }

TEST_F(LeavingFieldProgram, AFlaggedPassageLeadsIntoTheNextMap) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(0, PASSAGE_GROUP, 0));
    ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(PASSAGE_LAST), "--input",
                        continue_script(0) + "," + passage_walk(0), "--dump-frames", "2860,3000,3299", "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("flagged_passage", KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    expect_place(s, PASSAGE_GROUP, 1, 6, 7);
    EXPECT_EQ(s.at(MAP_ARRIVAL), 1);
    EXPECT_EQ(s.at(ARRIVAL_KIND), 0) << "the walk-in over";
    EXPECT_TRUE(s.at(uint16_t(EVENT_FLAGS + PASSAGE_FLAG / 8)) & (0x80 >> (PASSAGE_FLAG % 8))) << "the passage's flag";
}

TEST_F(LeavingFieldProgram, AFlaggedPassageDifferentialRunMatches) {
    expect_differential_from_the_room(0, PASSAGE_GROUP, 0, PASSAGE_LAST, passage_walk);
}

// Group 6 map 1 of the first game: from the arrival cell (5, 7) four steps
// right and two up onto the edge exit at (9, 5), which leads into map 0 at its
// arrival 3, cell (8, 7), with a walk-in: the group's entry script walks the
// player down onto the cell from five cells above (through the map's zones,
// whose covers change on the way) and frees him, and a press of Down takes
// him a step.
constexpr uint8_t EDGE_GROUP = 0x06;
constexpr int EDGE_LAST = 3400;
std::string edge_walk(int start) {
    const int at = IN_THE_ROOM - start;
    return "F" + std::to_string(at) + ":R:69,F" + std::to_string(at + 90) + ":U:37,F" + std::to_string(at + 500) +
           ":D:5";
}

TEST_F(LeavingFieldProgram, AnEdgeExitArrivesWithAWalkIn) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(0, EDGE_GROUP, 1));
    ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(EDGE_LAST), "--input",
                        continue_script(0) + "," + edge_walk(0), "--dump-frames", "2860,3050,3200,3399", "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("edge_exit", KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    expect_place(s, EDGE_GROUP, 0, 8, 8);
    EXPECT_EQ(s.at(MAP_ARRIVAL), 3);
    EXPECT_EQ(s.at(ARRIVAL_KIND), 0) << "the walk-in over";
}

TEST_F(LeavingFieldProgram, AnEdgeExitDifferentialRunMatches) {
    expect_differential_from_the_room(0, EDGE_GROUP, 1, EDGE_LAST, edge_walk);
}

}  // namespace
