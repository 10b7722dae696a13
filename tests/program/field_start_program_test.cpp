// A new game run on into its field by the input script, from power-on with an
// empty battery file: the first game in its town, the second game through
// its three opening pictures and their messages and the fade to white onto
// its world map. There the party turns and walks two steps each way (the
// view scrolling across the map's sector borders, the second game's
// followers closing up), A searches the ground in front of nothing (the
// message opens, prints, and A closes it), the still party gets the status pop-up
// and a step closes it. Checked: key frames, the final state dump, no trap,
// the battery file as the new game saved it, and a differential run over the
// walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"

namespace {

struct FieldStart {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int walk;  // the frame of the first step, once the field is shown
    uint8_t group, number, cell_x, cell_y;
};

// From `walk` on: down, right, up and left, a turn's hold and two steps each
// (the second game's up first), A, A again once the message waits, the still
// frames of the pop-up, a step.
constexpr int PHASE = 45, SEARCH = 4 * PHASE, STEP = SEARCH + 380, END = STEP + 40;
std::string walk_script(const FieldStart& k, int walk) {
    const char* ways = k.game ? "URDL" : "DRUL";
    std::string out;
    for (int i = 0; i < 4; ++i) out += "F" + std::to_string(walk + PHASE * i) + ":" + ways[i] + ":37,";
    return out + "F" + std::to_string(walk + SEARCH) + ":A:2,F" + std::to_string(walk + SEARCH + 95) + ":A:2,F" +
           std::to_string(walk + STEP) + ":D:21";
}
std::string script(const FieldStart& k) {
    return quillfire_test::new_game_script(k.choice) + "," + walk_script(k, k.walk);
}
// The ends of the four ways, the message printing and closed, the pop-up, the step.
std::string key_frames(const FieldStart& k) {
    std::string out;
    for (int at : {PHASE - 8, 2 * PHASE - 8, 3 * PHASE - 8, 4 * PHASE - 8, SEARCH + 50, SEARCH + 120, STEP - 10,
                   END - 1}) {
        out += (out.empty() ? "" : ",") + std::to_string(k.walk + at);
    }
    return out;
}

class FieldStartProgram : public Program, public testing::WithParamInterface<FieldStart> {};

TEST_P(FieldStartProgram, WalksSearchesAndRestsOnTheStartMap) {
    const FieldStart& k = GetParam();
    const int limit = k.walk + END;
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(limit), "--input",
                        script(k), "--dump-frames", key_frames(k), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;

    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(0xC872), 1) << "game_state: the field";
    EXPECT_EQ(s.at(0xC923), k.group) << "map_group";
    EXPECT_EQ(s.at(0xC924), k.number) << "map_number";
    EXPECT_EQ(s.at(0xFF97), k.cell_x) << "player cell x";
    EXPECT_EQ(s.at(0xFF98), k.cell_y) << "player cell y: a step down from the start";
    EXPECT_EQ(s.word(0xFF92), 16 * k.cell_x + 8) << "player_x on the cell's centre";
    EXPECT_EQ(s.word(0xFF95), 16 * k.cell_y + 8) << "player_y";
    EXPECT_EQ(s.at(0xFF8E), 0) << "facing down";
    EXPECT_EQ(s.at(0xC9D7), 12) << "trail_index: a record a step from 0 after the map entry";
    const uint8_t flags = s.at(0xC8EB);
    EXPECT_EQ(flags & 0xA1, 0x21) << "field_flags bits 0 and 5 set, 7 clear";
    EXPECT_EQ(s.at(0xCB94), k.game) << "field_started: only the second game's opening sets it";
    EXPECT_EQ(s.at(0xC8EC), 0) << "no field activity";
    EXPECT_LT(s.at(0xC9DE), 181) << "popup_timer restarted by the step";

    // the new record as the new game saved it: used, the start map and entry
    std::ifstream sav(dir_ / "Orlenwick_I___II__USA_.sav", std::ios::binary);
    const std::vector<uint8_t> battery(std::istreambuf_iterator<char>(sav), {});
    ASSERT_GE(battery.size(), 0x2000u);
    const size_t slot = size_t(0x1000 * k.game);
    auto saved = [&](uint16_t cell) { return battery[slot + 0x20 + (cell - 0xC8EA)]; };
    EXPECT_EQ(battery[slot + 2], 1) << "used";
    EXPECT_EQ(saved(0xC8EB), 0) << "field_flags as saved before the field";
    EXPECT_EQ(saved(0xC923), k.game ? 0x31 : 1) << "map_group as saved";
}

TEST_P(FieldStartProgram, DifferentialRunMatchesOverTheWalk) {
    const FieldStart& k = GetParam();
    const std::string state = (dir_ / "before_the_walk.state").string();
    constexpr int BEFORE = 10;
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.walk - BEFORE),
                             "--input", quillfire_test::new_game_script(k.choice), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(BEFORE + END), "--model", k.model, "--input", walk_script(k, BEFORE)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FieldStartProgram,
    testing::Values(FieldStart{"first_game_colour_start", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4569 + 71, 1,
                               1, 9, 9},
                    FieldStart{"first_game_monochrome_start", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4648 + 71,
                               1, 1, 9, 9},
                    FieldStart{"second_game_colour_start", "cgb", 1, quillfire_test::SECOND_GAME_CHOICE, 3470, 0, 0,
                               99, 111}),
    [](const testing::TestParamInfo<FieldStart>& info) { return std::string(info.param.name); });

}  // namespace
