// The built-in game from power-on to a new game, driven by an input script:
// the title screens, the start menu's new-game entry, the empty-slot list, a
// four-letter name, the message speed, in the first game its opening scene,
// the hand-over to the field and 60 frames of the field. Checked: the dumped
// key frames against the checked-in hashes, the field set up and run without
// a trap, the new record in the battery file, and differential runs of the
// script up to the name entry and from just before the field into it. Then
// the first game's town walked through among its people, one of whom holds
// the hero up: key frames and a differential run of the walk; the town's
// doors, edge and entrance; the second game's entrance, warps and edge; and
// A before a person, who turns to the hero; the command menu opened with
// B, its cursor moved and closed again; and on the world map the first
// traveller's script showing the world map's effect to its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"

namespace {

struct NewGameRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;  // the game's choice on the main title
    uint8_t name_codes[4];
    int field_frame;  // the frame in which the field mode's set-up runs
};

std::string script(const NewGameRun& k) { return quillfire_test::new_game_script(k.choice); }
constexpr int FIELD_FRAMES = 60;
// The title's and the name entry's key frames, in the first game the four
// pictures of its opening scene, then two of the field's: its fade in and its
// last frame.
std::string key_frames(const NewGameRun& k) {
    // the monochrome field stays white for a while after its set-up
    const int fading_in = k.field_frame + (std::string(k.model) == "dmg" ? 22 : 10);
    return std::string("1500,2400,2550,2650,2790,") + (k.game == 0 ? "3050,3470,3770,4190," : "") +
           std::to_string(fading_in) + "," + std::to_string(k.field_frame + FIELD_FRAMES);
}
// The frames up to the set-up's and 60 more.
int frames_into_the_field(const NewGameRun& k) { return k.field_frame + 1 + FIELD_FRAMES; }
constexpr int NAME_ENTRY_FRAMES = quillfire_test::NEW_GAME_NAME_ENTRY_FRAMES;
// The field's differential run starts from a state this many frames before
// the field's set-up.
constexpr int FRAMES_BEFORE_THE_FIELD = 10;

class NewGameProgram : public Program, public testing::WithParamInterface<NewGameRun> {};

TEST_P(NewGameProgram, ReachesTheFieldWithTheNewRecordSaved) {
    const NewGameRun& k = GetParam();
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(frames_into_the_field(k)),
                        "--input", script(k), "--dump-frames", key_frames(k), "--trace-entries", "entries.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(traced("1:4001"), 1u) << "the field's set-up, once";
    EXPECT_GT(traced("1:53d6"), 0u) << "the field's frame hook";
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;

    // The record in the first empty slot of the game: used, its checksum
    // right, field_flags 0, the starting map and cell, the name, the speed.
    std::ifstream sav(dir_ / "Orlenwick_I___II__USA_.sav", std::ios::binary);
    const std::vector<uint8_t> battery(std::istreambuf_iterator<char>(sav), {});
    ASSERT_GE(battery.size(), 0x2000u);
    const size_t slot = size_t(0x1000 * k.game);
    auto saved = [&](uint16_t cell) { return battery[slot + 0x20 + (cell - 0xC8EA)]; };
    auto saved_word = [&](uint16_t cell) { return uint16_t(saved(cell) | saved(uint16_t(cell + 1)) << 8); };
    uint32_t sum = 0x4638;
    for (size_t i = 2; i < 0x400; ++i) sum += battery[slot + i];
    EXPECT_EQ(battery[slot + 2], 1) << "used";
    EXPECT_EQ(uint16_t(battery[slot] | battery[slot + 1] << 8), uint16_t(sum));
    EXPECT_EQ(saved(0xC8EA), k.game) << "game_select";
    EXPECT_EQ(saved(0xC8EB), 0) << "field_flags";
    EXPECT_EQ(saved(0xC923), k.game ? 0x31 : 1) << "map_group";
    EXPECT_EQ(saved(0xC924), k.game ? 0 : 1) << "map_number";
    EXPECT_EQ(saved_word(0xC92A), k.game ? 0x0638 : 0x02C8) << "entry_x";
    EXPECT_EQ(saved_word(0xC92C), k.game ? 0x06E8 : 0x02C8) << "entry_y";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(saved(uint16_t(0xC9E0 + i)), k.name_codes[i]) << "name byte " << i;
    EXPECT_EQ(saved(0xC9E4), 0xF0);
    EXPECT_EQ(saved(0xCAF7), k.game ? 3 : 1) << "party_count";
    EXPECT_EQ(battery[slot + 0x3FF], 4) << "text_speed_setting: the speed window starts on 4";
}

TEST_P(NewGameProgram, DifferentialRunMatchesOverTheScript) {
    const NewGameRun& k = GetParam();
    ProgramRun r = run({"--headless", "--differential", "--differential-frames", std::to_string(NAME_ENTRY_FRAMES),
                        "--model", k.model, "--input", script(k)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

TEST_P(NewGameProgram, DifferentialRunMatchesIntoTheField) {
    const NewGameRun& k = GetParam();
    const std::string state = (dir_ / "before_the_field.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames",
                             std::to_string(k.field_frame - FRAMES_BEFORE_THE_FIELD), "--input", script(k),
                             "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(FRAMES_BEFORE_THE_FIELD + 1 + FIELD_FRAMES), "--model", k.model});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

// ---- The first game's town walked through ----------------------------------

// From the 60th field frame on: seven steps down and ten right, 200 frames
// standing (the status pop-up shows), sixteen steps right, eleven down and
// one right; the town's people wander and walk their ring meanwhile, and the
// wandering third person holds the hero up during the steps right (so the
// walk ends short of the chest).
struct FieldWalk {
    const char* name;
    const char* model;
    int field_frame;  // as in the new-game run
    bool colour;
};

constexpr int WALK_START = 71;  // frames after the field's set-up
constexpr int WALK_FRAMES = 950;

// The walk's pad holds from frame `first` on; closing the pop-up holds the
// first step a frame on colour.
std::string walk_script(int first, bool colour) {
    const int close = colour ? 1 : 0;
    auto hold = [](int frame, const char* pad, int frames) {
        return "F" + std::to_string(frame) + ":" + pad + ":" + std::to_string(frames);
    };
    return hold(first, "D", 5 + 7 * 16) + "," + hold(first + 117, "R", 5 + 10 * 16) + "," +
           hold(first + 482, "R", close + 16 * 16) + "," + hold(first + 738 + close, "D", 5 + 11 * 16) + "," +
           hold(first + 919 + close, "R", 5 + 16);
}

// The key frames: the end of each part of the walk.
std::string walk_key_frames(const FieldWalk& k) {
    const int w = k.field_frame + WALK_START, close = k.colour ? 1 : 0;
    std::string out;
    for (int at : {116, 281, 481, 737 + close, 918 + close, WALK_FRAMES - 1}) {
        out += (out.empty() ? "" : ",") + std::to_string(w + at);
    }
    return out;
}

// The field runs of the first game: from a state saved in the field, the
// differential runner over `frames` frames of the script that `script` makes
// from its first frame.
class FirstGameFieldProgram : public Program, public testing::WithParamInterface<FieldWalk> {
  protected:
    void expect_differential_run(int frames, std::string (*script)(int first, bool colour)) {
        const FieldWalk& k = GetParam();
        const std::string state = (dir_ / "in_the_field.state").string();
        const int saved_at = k.field_frame + 1 + FIELD_FRAMES;
        ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(saved_at),
                                 "--input", quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE),
                                 "--save-state-file", state});
        ASSERT_EQ(before.status, 0) << before.err;
        // the differential run counts its script's frames from the state
        const int first = k.field_frame + WALK_START - saved_at;
        ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                            std::to_string(first + frames), "--model", k.model, "--input", script(first, k.colour)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    }
};

class FieldWalkProgram : public FirstGameFieldProgram {};

TEST_P(FieldWalkProgram, PeopleAndTheChestComeIntoView) {
    const FieldWalk& k = GetParam();
    const std::string input = quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," +
                              walk_script(k.field_frame + WALK_START, k.colour);
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames",
                        std::to_string(k.field_frame + WALK_START + WALK_FRAMES), "--input", input, "--dump-frames",
                        walk_key_frames(k)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;
}

TEST_P(FieldWalkProgram, DifferentialRunMatchesOverTheWalk) { expect_differential_run(WALK_FRAMES, walk_script); }

INSTANTIATE_TEST_SUITE_P(Runs, FieldWalkProgram,
                         testing::Values(FieldWalk{"first_game_colour_walk", "cgb", 4569, true},
                                         FieldWalk{"first_game_monochrome_walk", "dmg", 4648, false}),
                         [](const testing::TestParamInfo<FieldWalk>& info) { return std::string(info.param.name); });

// ---- The first game's ways between maps -----------------------------------

// From the 71st field frame on: one step down and thirteen right, up onto the
// second house's door (the warp into map 2, its song), two steps right and
// eight down onto the room's door (the warp back before the house), 37 down
// onto the town's bottom row (its edge: the world map at the town's entrance
// cell, its song), a step right and back onto the entrance (in by the
// entrance, into map 0). The two steps on the world map are timed to meet no
// random encounter.
std::string transitions_script(int first) {
    std::string out;
    for (const auto& [at, pad, frames] : std::vector<std::tuple<int, const char*, int>>{
             {0, "D", 5 + 16}, {30, "R", 5 + 13 * 16}, {250, "U", 5 + 16}, {370, "R", 5 + 2 * 16},
             {410, "D", 5 + 8 * 16}, {700, "D", 5 + 37 * 16}, {1366, "R", 5 + 16}, {1406, "L", 5 + 16}}) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    }
    return out;
}
constexpr int TRANSITIONS_FRAMES = 1560;
// The key frames: below the door, in the room, back in the town, on the
// world map's entrance cell, in through the entrance.
std::string transitions_key_frames(int first) {
    std::string out;
    for (int at : {245, 340, 689, 1359, TRANSITIONS_FRAMES - 1}) out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

// The walks of the transitions run reuse FieldWalk: its model and field frame.
class TransitionsProgram : public FirstGameFieldProgram {};

TEST_P(TransitionsProgram, FirstGameWarpsEdgeAndEntrance) {
    const FieldWalk& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input = quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," +
                              transitions_script(first);
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(first + TRANSITIONS_FRAMES),
                        "--input", input, "--dump-frames", transitions_key_frames(first), "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;
    const std::vector<uint8_t> wram = dumped_bytes(read_text_file((dir_ / "state.json").string()), "wram_bank_0_c000_cfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    EXPECT_EQ(wram[0xC923 - 0xC000], 1) << "map_group: in through the town's entrance";
    EXPECT_EQ(wram[0xC924 - 0xC000], 0) << "map_number";
    EXPECT_EQ(wram[0xC8A3 - 0xC000], 0x06) << "current_music: the town's song again";
    const std::vector<uint8_t> high = dumped_bytes(read_text_file((dir_ / "state.json").string()), "wram_bank_1_d000_dfff");
    ASSERT_EQ(high.size(), 0x1000u);
    EXPECT_EQ(std::vector<uint8_t>(high.begin() + 0x29E, high.begin() + 0x2A1), (std::vector<uint8_t>{1, 0, 0}))
        << "return_map: the entrance's destination";
}

TEST_P(TransitionsProgram, DifferentialRunMatchesOverTheTransitions) {
    expect_differential_run(TRANSITIONS_FRAMES, [](int first, bool) { return transitions_script(first); });
}

INSTANTIATE_TEST_SUITE_P(Runs, TransitionsProgram,
                         testing::Values(FieldWalk{"first_game_colour_transitions", "cgb", 4569, true},
                                         FieldWalk{"first_game_monochrome_transitions", "dmg", 4648, false}),
                         [](const testing::TestParamInfo<FieldWalk>& info) { return std::string(info.param.name); });

// ---- The second game's ways between maps ----------------------------------

// From the second game's first step on its world map (cell (99, 110)): five
// steps left onto the entrance (94, 110) into its start map, a step right onto
// the warp into the small room beside it, two right and eight down onto the
// room's door (the warp back onto the start map), seven up and 98 left onto
// the map's left column (its edge: the world map at the entrance's cell),
// held for 104 steps since the start map's people may hold the hero up. The
// random encounters of the way hang on its timing (the frame the walk starts
// at included): this one meets none.
constexpr int SECOND_GAME_WALK = 3474, SECOND_GAME_TRANSITIONS_FRAMES = 2410;
std::string second_game_transitions_script(int first) {
    std::string out;
    for (const auto& [at, pad, frames] : std::vector<std::tuple<int, const char*, int>>{
             {0, "L", 5 + 5 * 16}, {140, "R", 5 + 16}, {271, "R", 5 + 2 * 16}, {321, "D", 5 + 8 * 16},
             {551, "U", 5 + 7 * 16}, {691, "L", 5 + 104 * 16}}) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    }
    return out;
}
// The key frames: on the start map, in the room, back on the start map, at
// its left column, on the world map.
std::string second_game_transitions_key_frames(int first) {
    std::string out;
    for (int at : {130, 260, 540, 2314, SECOND_GAME_TRANSITIONS_FRAMES - 1}) {
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    }
    return out;
}

class SecondGameTransitionsProgram : public Program {};

TEST_F(SecondGameTransitionsProgram, EntranceWarpsAndEdge) {
    const std::string input = quillfire_test::new_game_script(quillfire_test::SECOND_GAME_CHOICE) + "," +
                              second_game_transitions_script(SECOND_GAME_WALK);
    ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames",
                        std::to_string(SECOND_GAME_WALK + SECOND_GAME_TRANSITIONS_FRAMES), "--input", input,
                        "--dump-frames", second_game_transitions_key_frames(SECOND_GAME_WALK), "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("second_game_colour_transitions")) << r.out;
    const std::string dump = read_text_file((dir_ / "state.json").string());
    const std::vector<uint8_t> wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    const std::vector<uint8_t> high = dumped_bytes(dump, "hram_ff80_fffe");
    const std::vector<uint8_t> bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    ASSERT_EQ(high.size(), 0x7Fu);
    ASSERT_EQ(bank1.size(), 0x1000u);
    EXPECT_EQ(wram[0xC923 - 0xC000], 0) << "map_group: out by the start map's edge";
    EXPECT_EQ(wram[0xC924 - 0xC000], 0) << "map_number";
    EXPECT_EQ(high[0x17], 94) << "player cell x: the entrance's cell";
    EXPECT_EQ(high[0x18], 110) << "player cell y";
    EXPECT_EQ(wram[0xC8A3 - 0xC000], 0xA8) << "current_music: the second game's world song before its first flag";
    EXPECT_EQ(std::vector<uint8_t>(bank1.begin() + 0x29E, bank1.begin() + 0x2A1), (std::vector<uint8_t>{0x31, 0, 0}))
        << "return_map: the entrance's destination";
}

TEST_F(SecondGameTransitionsProgram, DifferentialRunMatchesOverTheTransitions) {
    const std::string state = (dir_ / "before_the_walk.state").string();
    constexpr int BEFORE = 10;
    ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(SECOND_GAME_WALK - BEFORE),
                             "--input", quillfire_test::new_game_script(quillfire_test::SECOND_GAME_CHOICE),
                             "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(BEFORE + SECOND_GAME_TRANSITIONS_FRAMES), "--model", "cgb", "--input",
                        second_game_transitions_script(BEFORE)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

// ---- The first game's world-map effect ------------------------------------

// The transitions run's way onto the world map (its holds before the one at
// frame 1366), then eighteen steps right and fifteen down to stand above the
// first traveller at (62, 60), A: his words, closed with A, then his script pans the camera
// to put the effect's place in the screen's middle, starts the effect and
// waits for its end, and pans back. The steps on the world map start some
// frames after the arrival, chosen on each model to meet no random
// encounter.
constexpr int WORLD_EFFECT_DELAY = 15, WORLD_EFFECT_DELAY_MONOCHROME = 11;
constexpr int WORLD_EFFECT_A = 1370 + WORLD_EFFECT_DELAY + 600;
constexpr int WORLD_EFFECT_FRAMES = WORLD_EFFECT_A + 920;
// The words printed and waiting for the button, in a key frame on both models.
constexpr int WORDS_SHOWN = 100;
std::string world_effect_script(int first, bool colour) {
    const int steps = first + 1370 + (colour ? WORLD_EFFECT_DELAY : WORLD_EFFECT_DELAY_MONOCHROME);
    auto hold = [](int frame, const char* pad, int frames) {
        return "F" + std::to_string(frame) + ":" + pad + ":" + std::to_string(frames);
    };
    std::string way = transitions_script(first);
    way = way.substr(0, way.find(",F" + std::to_string(first + 1366) + ":"));
    return way + "," + hold(steps, "R", 5 + 18 * 16) + "," + hold(steps + 310, "D", 5 + 15 * 16 + 20) + "," +
           hold(first + WORLD_EFFECT_A, "A", 2) + "," + hold(first + WORLD_EFFECT_A + WORDS_SHOWN, "A", 2);
}
// The key frames: every 32nd frame from before the A to the end, through
// the pans, the effect's frames and the world map's tile rotation.
std::string world_effect_key_frames(int first) {
    std::string out;
    for (int at = WORLD_EFFECT_A - 1; at < WORLD_EFFECT_FRAMES; at += 32)
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class WorldEffectProgram : public FirstGameFieldProgram {};

TEST_P(WorldEffectProgram, TheTravellersScriptRunsTheEffectToItsEnd) {
    const FieldWalk& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + world_effect_script(first, k.colour);
    // Each run from an empty battery file: a used slot changes the timing
    // of the way, and with it the world map's encounters.
    auto run_to = [&](int frames, const std::string& key_frames) {
        std::filesystem::remove(dir_ / "Orlenwick_I___II__USA_.sav");
        std::vector<std::string> args = {"--headless", "--model", k.model, "--limit-frames",
                                         std::to_string(first + frames), "--input", input, "--dump-state", "state.json"};
        if (!key_frames.empty()) args.insert(args.end(), {"--dump-frames", key_frames});
        return run(args);
    };
    // Amid the effect: the camera moved, the record running animation 1.
    ProgramRun amid = run_to(WORLD_EFFECT_A + 500, "");
    ASSERT_EQ(amid.status, 0) << amid.err;
    StateDump at = StateDump((dir_ / "state.json").string());
    EXPECT_EQ(at.at(0xFF97), 62) << "player cell x: above the traveller";
    EXPECT_EQ(at.at(0xFF98), 59) << "player cell y";
    EXPECT_EQ(at.at(0xD078), 0) << "script_group: the world map's";
    EXPECT_EQ(at.at(0xD079), 1) << "script_index: the first traveller's";
    EXPECT_EQ(at.at(0xCB5B), 2) << "effect_state: running";
    EXPECT_EQ(at.at(0xCC4B), 1) << "the record running";
    EXPECT_EQ(at.at(0xCC4D), 1) << "animation 1";
    EXPECT_EQ(at.word(0xFFB3), 0x0390 + 56) << "scroll_x: panned right";
    EXPECT_EQ(at.word(0xFFB7), 0x0370 - 176) << "scroll_y: panned up";

    ProgramRun r = run_to(WORLD_EFFECT_FRAMES, world_effect_key_frames(first));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;
    at = StateDump((dir_ / "state.json").string());
    EXPECT_EQ(at.at(0xCB5B), 0) << "effect_state: idle again";
    EXPECT_EQ(at.at(0xCC4B), 0) << "the record at its end";
    EXPECT_EQ(at.at(0xCC4E), 32) << "past the animation's 32 entries";
    EXPECT_EQ(at.at(0xCC4F), 0x14) << "its last frame";
    EXPECT_EQ(at.at(0xCB4D), at.at(0xCB57) + 1) << "sprite_tile_slot: one slot taken";
    EXPECT_EQ(at.word(0xFFB3), 0x0390) << "scroll_x: panned back";
    EXPECT_EQ(at.word(0xFFB7), 0x0370) << "scroll_y";
    EXPECT_EQ(at.at(0xD07C), 0) << "script_flags: the script ended";
}

TEST_P(WorldEffectProgram, DifferentialRunMatchesOverTheEffect) {
    expect_differential_run(WORLD_EFFECT_FRAMES, world_effect_script);
}

INSTANTIATE_TEST_SUITE_P(Runs, WorldEffectProgram,
                         testing::Values(FieldWalk{"first_game_colour_world_effect", "cgb", 4569, true},
                                         FieldWalk{"first_game_monochrome_world_effect", "dmg", 4648, false}),
                         [](const testing::TestParamInfo<FieldWalk>& info) { return std::string(info.param.name); });

// ---- A in front of a person, and a step trigger ---------------------------

// From the door: four steps down and two right, then held against the first
// person (at (12, 12)) until the hero stands still on (11, 12) facing him; A
// runs the person's talk script, whose message opens the window, prints,
// waits for A and closes. Then a step down onto the town's step trigger at
// (11, 13): its script's message shows and A closes the window, the script
// sets the trigger's flag; a step up and back down again starts nothing.
constexpr int TALK_FRAMES = 470, TALK_A = 130, TRIGGER_STEP = 260;
std::string talk_script(int first, bool) {
    auto hold = [first](int at, const char* pad, int frames) {
        return "F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames);
    };
    return hold(0, "D", 5 + 4 * 16) + "," + hold(69, "R", 5 + 2 * 16 + 20) + "," + hold(TALK_A, "A", 2) + "," +
           hold(235, "A", 2) + "," + hold(TRIGGER_STEP, "D", 5 + 16) + "," + hold(355, "A", 2) + "," +
           hold(380, "U", 5 + 16) + "," + hold(420, "D", 5 + 16);
}

// The key frames: before A, the talk message shown, the window closed, the
// trigger's message shown, the end.
std::string talk_key_frames(int first) {
    std::string out;
    for (int at : {TALK_A - 1, 200, TRIGGER_STEP - 1, 320, TALK_FRAMES - 1})
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class TalkProgram : public FirstGameFieldProgram {};

TEST_P(TalkProgram, TheTalkAndTheTriggerShowTheirScriptsMessages) {
    const FieldWalk& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + talk_script(first, k.colour);
    auto run_to = [&](int frames, const std::string& key_frames) {
        std::vector<std::string> args = {"--headless", "--model", k.model, "--limit-frames",
                                         std::to_string(first + frames), "--input", input, "--dump-state", "state.json"};
        if (!key_frames.empty()) args.insert(args.end(), {"--dump-frames", key_frames});
        return run(args);
    };
    // The talk's message printing.
    ProgramRun talking = run_to(200, "");
    ASSERT_EQ(talking.status, 0) << talking.err;
    std::string dump = read_text_file((dir_ / "state.json").string());
    std::vector<uint8_t> wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    std::vector<uint8_t> high = dumped_bytes(dump, "hram_ff80_fffe");
    std::vector<uint8_t> bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    ASSERT_EQ(high.size(), 0x7Fu);
    ASSERT_EQ(bank1.size(), 0x1000u);
    EXPECT_EQ(high[0x17], 11) << "player cell x: held before the person";
    EXPECT_EQ(high[0x18], 12) << "player cell y";
    EXPECT_EQ(high[0x0E], 2) << "the hero faces right";
    const int person = 0xCC77 - 0xC000;  // object record 0
    EXPECT_EQ(wram[person + 6], 3) << "the person turned left, to the hero";
    EXPECT_EQ(wram[person + 5] & 0x40, 0x40) << "marked as spoken to";
    EXPECT_EQ(wram[0xC8EC - 0xC000] & 0x01, 0x01) << "the window shows";
    EXPECT_EQ(wram[0xC913 - 0xC000], 0x0B) << "ready, the message printing";
    EXPECT_EQ(bank1[0x078], 1) << "script_group: the town's";
    EXPECT_EQ(bank1[0x079], 1) << "script_index: the person's";
    EXPECT_EQ(bank1[0x07C], 0x01) << "script_flags: running, the message shown";
    EXPECT_EQ(wram[0xC806 - 0xC000], 0x00) << "msg_index: the person's message";

    ProgramRun r = run_to(TALK_FRAMES, talk_key_frames(first));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;
    dump = read_text_file((dir_ / "state.json").string());
    wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    high = dumped_bytes(dump, "hram_ff80_fffe");
    bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    EXPECT_EQ(high[0x17], 11) << "on the trigger's cell again";
    EXPECT_EQ(high[0x18], 13);
    EXPECT_EQ(wram[0xC8EC - 0xC000], 0x00) << "the window closed, no second start";
    EXPECT_EQ(bank1[0x07C], 0x00) << "script_flags: the trigger's script ended";
    EXPECT_EQ(bank1[0x079], 6) << "script_index: the trigger's script";
    EXPECT_EQ(bank1[0x236 + 0x0A0 / 8] & (0x80 >> (0x0A0 % 8)), 0x80) << "the trigger's flag set by its script";
    EXPECT_EQ(wram[0xC806 - 0xC000], 0x05) << "msg_index: the trigger's message was the last";
}

TEST_P(TalkProgram, DifferentialRunMatchesOverTheTalk) { expect_differential_run(TALK_FRAMES, talk_script); }

INSTANTIATE_TEST_SUITE_P(Runs, TalkProgram,
                         testing::Values(FieldWalk{"first_game_colour_talk", "cgb", 4569, true},
                                         FieldWalk{"first_game_monochrome_talk", "dmg", 4648, false}),
                         [](const testing::TestParamInfo<FieldWalk>& info) { return std::string(info.param.name); });

// ---- The first game's command menu ----------------------------------------

// From the 71st field frame on: B opens the command menu (its window over the
// whole screen, the party and gold shown), Down takes the cursor to the
// status command, B closes the menu and the town comes back with its people.
// Opening and closing each take some thirty frames (thousands of VRAM writes,
// each waiting for the picture processor), in which no button is read.
constexpr int MENU_FRAMES = 160, MENU_OPENS = 0, MENU_DOWN = 60, MENU_CLOSES = 80;
std::string menu_script(int first, bool) {
    auto press = [first](int at, const char* pad) { return "F" + std::to_string(first + at) + ":" + pad + ":2"; };
    return press(MENU_OPENS, "B") + "," + press(MENU_DOWN, "D") + "," + press(MENU_CLOSES, "B");
}
// The key frames: the menu up, the cursor moved, the field back, the end.
std::string menu_key_frames(int first) {
    std::string out;
    for (int at : {50, 70, 150, MENU_FRAMES - 1}) out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class MenuProgram : public FirstGameFieldProgram {};

TEST_P(MenuProgram, BOpensTheMenuTheCursorMovesAndBClosesIt) {
    const FieldWalk& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + menu_script(first, k.colour);
    auto run_to = [&](int frames, const std::string& key_frames) {
        std::vector<std::string> args = {"--headless", "--model", k.model, "--limit-frames",
                                         std::to_string(first + frames), "--input", input, "--dump-state", "state.json"};
        if (!key_frames.empty()) args.insert(args.end(), {"--dump-frames", key_frames});
        return run(args);
    };
    ProgramRun open = run_to(MENU_DOWN + 5, "");
    ASSERT_EQ(open.status, 0) << open.err;
    std::string dump = read_text_file((dir_ / "state.json").string());
    std::vector<uint8_t> wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    EXPECT_EQ(wram[0xC8EC - 0xC000] & 0x02, 0x02) << "field_status: the menu open";
    EXPECT_EQ(wram[0xC90B - 0xC000], 3) << "cmd_menu_state: the command choice";
    EXPECT_EQ(wram[0xC8B0 - 0xC000], 2) << "the cursor on the status command";
    EXPECT_EQ(wram[0xC88E - 0xC000], 0xE1) << "lcdc_shadow: the window, no sprites";

    ProgramRun r = run_to(MENU_FRAMES, menu_key_frames(first));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name)) << r.out;
    dump = read_text_file((dir_ / "state.json").string());
    wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    EXPECT_EQ(wram[0xC8EC - 0xC000] & 0x02, 0x00) << "field_status: the menu closed";
    EXPECT_EQ(wram[0xC90B - 0xC000], 0) << "cmd_menu_state";
    EXPECT_EQ(wram[0xC88E - 0xC000], 0x83) << "lcdc_shadow: the field with its sprites";
}

TEST_P(MenuProgram, DifferentialRunMatchesOverTheMenu) { expect_differential_run(MENU_FRAMES, menu_script); }

INSTANTIATE_TEST_SUITE_P(Runs, MenuProgram,
                         testing::Values(FieldWalk{"first_game_colour_menu", "cgb", 4569, true},
                                         FieldWalk{"first_game_monochrome_menu", "dmg", 4648, false}),
                         [](const testing::TestParamInfo<FieldWalk>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Runs, NewGameProgram,
    testing::Values(
        NewGameRun{"first_game_colour", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, {0x0A, 0x0B, 0x0C, 0x0D}, 4569},
        NewGameRun{"second_game_colour", "cgb", 1, quillfire_test::SECOND_GAME_CHOICE, {0x0A, 0x0B, 0x0C, 0x0D}, 2877},
        NewGameRun{
            "first_game_monochrome", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, {0x0A, 0x0B, 0x0C, 0x0D}, 4648}),
    [](const testing::TestParamInfo<NewGameRun>& info) { return std::string(info.param.name); });

}  // namespace
