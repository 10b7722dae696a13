// The first game's new game run on through its start town's scripts: from
// the 71st field frame the hero walks to the second person and talks (a
// greeting, then gold and a message naming the amount), walks to the chest
// and opens it (its item into the first record with a message naming it, a
// jingle, its flag, the chest drawn open), opens it again (its empty
// message), leaves by the town's bottom edge for the world map, comes back in
// through the entrance into group 1's map 0 and talks to the room's keeper.
// The second game's run enters its start map and takes a person's greeting
// and gold. Checked: the key frames, no trap, the final state dump and a
// differential run over the same script.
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

struct ScriptsRun {
    const char* name;
    const char* model;
    int field_frame;  // the frame in which the field mode's set-up runs
    int greeting;     // the last frame of the greeting in full: a frame later on colour
};

constexpr int WALK_START = 71;  // frames after the field's set-up
constexpr int ROOM = 2029;  // the room after its fade-in
constexpr int FRAMES = 2200;
constexpr const char* KEY_FRAMES_FILE = "field_scripts_frames.txt";

using Holds = std::vector<std::tuple<int, const char*, int>>;

// The input script of the holds (frame from `first`, pad, frames held).
std::string pad_script(int first, const Holds& holds) {
    std::string out;
    for (const auto& [at, pad, frames] : holds)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    return out;
}

// From `first` on: six steps down and fifteen right (held against the second
// person), A; seventeen down and sixteen right, a tap up to face the chest,
// A, and A again; down onto the bottom edge; on the world map a step
// right and back onto the entrance, timed to meet no random battle on
// either model; in the room a step up before the keeper and A.
std::string scripts_script(int first) {
    return pad_script(first, Holds{
             {0, "D", 5 + 6 * 16}, {110, "R", 5 + 15 * 16 + 20}, {380, "A", 2}, {570, "D", 5 + 17 * 16},
             {860, "R", 5 + 16 * 16}, {1130, "U", 3}, {1150, "A", 2}, {1320, "A", 2}, {1450, "D", 5 + 18 * 16},
             {1836, "R", 5 + 16}, {1876, "L", 5 + 16}, {2040, "U", 5 + 16}, {2080, "A", 2}});
}

// The key frames: before the person, the greeting and the gold message
// printed, before the chest, its item's message, the chest drawn open after
// its script, its empty message, the world map and the room after their
// fades, the keeper's message printed, the end.
std::string scripts_key_frames(int first, int greeting) {
    std::string out;
    for (int at : {379, greeting, 497, 1145, 1199, 1300, 1366, 1799, ROOM, 2152, FRAMES - 1})
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class FieldScriptsProgram : public Program, public testing::WithParamInterface<ScriptsRun> {};

TEST_P(FieldScriptsProgram, TalkGoldChestAndTheWayOutAndBack) {
    const ScriptsRun& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + scripts_script(first);
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(first + FRAMES), "--input",
                        input, "--dump-frames", scripts_key_frames(first, k.greeting), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAMES_FILE)) << r.out;

    // Right after the chest's script, still in the town.
    ProgramRun opened = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(first + 1300),
                             "--input", input, "--dump-state", "opened.json"});
    ASSERT_EQ(opened.status, 0) << opened.err;
    const StateDump o((dir_ / "opened.json").string());
    EXPECT_EQ(o.at(0xC924), 1) << "map_number: the town";
    EXPECT_EQ(o.at(0xCC77 + 4 * 32), 0x20) << "record 4: the chest, a background object";
    EXPECT_EQ(o.at(0xCC77 + 4 * 32 + 1), 0x86) << "its block: the open chest";

    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(0xC923), 1) << "map_group: in through the town's entrance";
    EXPECT_EQ(s.at(0xC924), 0) << "map_number";
    EXPECT_EQ(s.at(0xD07C), 0) << "script_flags: no script running";
    EXPECT_EQ(s.at(0xFF97), 5) << "player cell x: before the keeper";
    EXPECT_EQ(s.at(0xFF98), 6) << "player cell y";
    EXPECT_EQ(s.at(0xC805), 1) << "msg_group";
    EXPECT_EQ(s.at(0xC806), 0x00) << "msg_index: the keeper's words were the last";
    const uint32_t gold = s.at(0xCA88) | s.at(0xCA89) << 8 | s.at(0xCA8A) << 16;
    EXPECT_EQ(gold, 50u) << "the person's gold, once";
    std::vector<uint8_t> items;
    for (uint16_t a = 0xC9F5; a < 0xC9FF; ++a) items.push_back(s.at(a));
    EXPECT_EQ(items, (std::vector<uint8_t>{0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "record 0: the chest's item";
    EXPECT_EQ(s.at(0xD236 + 0x0A1 / 8) & 0x40, 0x40) << "the person's flag $0A1";
    EXPECT_EQ(s.at(0xD236 + 0x0A2 / 8) & 0x20, 0x20) << "the chest's flag $0A2";
    EXPECT_EQ(s.at(0xD19A), 1) << "the town's progress byte: the chest's open set";
    EXPECT_EQ(s.at(0xC8A4), 0x06) << "resume_music: the town's song, kept by the jingle";
}

TEST_P(FieldScriptsProgram, DifferentialRunMatchesOverTheScripts) {
    const ScriptsRun& k = GetParam();
    const std::string state = (dir_ / "in_the_field.state").string();
    const int saved_at = k.field_frame + WALK_START - 10;
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(saved_at), "--input",
                             quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE), "--save-state-file",
                             state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(10 + FRAMES), "--model", k.model, "--input", scripts_script(10)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, FieldScriptsProgram,
                         testing::Values(ScriptsRun{"first_game_colour_scripts", "cgb", 4569, 456},
                                         ScriptsRun{"first_game_monochrome_scripts", "dmg", 4648, 455}),
                         [](const testing::TestParamInfo<ScriptsRun>& info) { return std::string(info.param.name); });

// ---- The second game's start map ------------------------------------------

// From the second game's first step on its world map (cell (99, 110)): five
// steps left onto the entrance into its start map (group $31), six up and
// three left (held against the person standing at (95, 104)), A (a greeting,
// then gold and the message naming it), A again (the greeting alone).
constexpr int SECOND_GAME_WALK = 3470, SECOND_GAME_FRAMES = 650;
std::string second_game_script(int first) {
    return pad_script(first, Holds{{0, "L", 5 + 5 * 16}, {140, "U", 5 + 6 * 16}, {250, "L", 5 + 3 * 16 + 20},
                                   {330, "A", 2}, {520, "A", 2}});
}
// The key frames: before the person, the greeting and the gold message
// printed, the greeting printed again, the end.
std::string second_game_key_frames(int first) {
    std::string out;
    for (int at : {329, 398, 440, 590, SECOND_GAME_FRAMES - 1})
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class SecondGameScriptsProgram : public Program {};

TEST_F(SecondGameScriptsProgram, GreetingAndGoldOnTheStartMap) {
    const std::string input = quillfire_test::new_game_script(quillfire_test::SECOND_GAME_CHOICE) + "," +
                              second_game_script(SECOND_GAME_WALK);
    ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames",
                        std::to_string(SECOND_GAME_WALK + SECOND_GAME_FRAMES), "--input", input, "--dump-frames",
                        second_game_key_frames(SECOND_GAME_WALK), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("second_game_colour_scripts", KEY_FRAMES_FILE)) << r.out;

    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(0xC923), 0x31) << "map_group: the second game's start map";
    EXPECT_EQ(s.at(0xC924), 0) << "map_number";
    EXPECT_EQ(s.at(0xFF97), 96) << "player cell x: beside the person";
    EXPECT_EQ(s.at(0xFF98), 104) << "player cell y";
    EXPECT_EQ(s.at(0xD07C), 0) << "script_flags: no script running";
    const uint32_t gold = s.at(0xCA88) | s.at(0xCA89) << 8 | s.at(0xCA8A) << 16;
    EXPECT_EQ(gold, 30u) << "the person's gold, once";
    EXPECT_EQ(s.at(0xD236 + 0x0B0 / 8) & 0x80, 0x80) << "the person's flag $0B0";
    EXPECT_EQ(s.at(0xC805), 1) << "msg_group";
    EXPECT_EQ(s.at(0xC806), 0x1E) << "msg_index: the greeting was the last";
}

TEST_F(SecondGameScriptsProgram, DifferentialRunMatchesOverTheScripts) {
    const std::string state = (dir_ / "before_the_walk.state").string();
    constexpr int BEFORE = 10;
    ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(SECOND_GAME_WALK - BEFORE),
                             "--input", quillfire_test::new_game_script(quillfire_test::SECOND_GAME_CHOICE),
                             "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(BEFORE + SECOND_GAME_FRAMES), "--model", "cgb", "--input",
                        second_game_script(BEFORE)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

}  // namespace
