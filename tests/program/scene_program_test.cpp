// The first game's scene, run by the built program: the hero steps onto the
// town's step trigger (its message and flag), walks to the second house and
// in by its door onto the town group's map 2, stands below the person there,
// turns up to him and presses A: with the trigger's flag set the person's
// script plays the scene: he walks away right and up through movement
// records while the camera pans right and back, then the hero walks a cell
// left facing up with the facing lock set; the scene sets its flag and ends.
// Checked: key frames (fixture/scene_frames.txt), the places and facings at
// the end, and the differential runner over the same frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "support/new_game_script.h"

namespace {

struct SceneRun {
    const char* name;
    const char* model;
    int field_frame;  // the frame of the field's set-up, as in the new-game run
};

constexpr int FIELD_FRAMES = 60;  // the new-game run's frames in the field
constexpr int WALK_START = 71;    // the pad's first hold, after the set-up
constexpr int SCENE_A = 800, SCENE_FRAMES = 960;

// Down and right (held against the first person), down onto the trigger
// below him; up, left, up and right along the first row below the houses,
// up onto the second house's door; in the room three steps right below its
// person, a tap up to face him and A.
std::string scene_pad(int first) {
    std::string out;
    for (const auto& [at, pad, frames] : std::vector<std::tuple<int, const char*, int>>{
             {0, "D", 5 + 4 * 16}, {69, "R", 5 + 2 * 16 + 20}, {130, "D", 5 + 16}, {250, "U", 5 + 16},
             {280, "L", 5 + 2 * 16}, {325, "U", 5 + 3 * 16}, {385, "R", 5 + 13 * 16}, {605, "U", 5 + 16},
             {725, "R", 5 + 3 * 16}, {785, "U", 3}, {SCENE_A, "A", 2}}) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + at) + ":" + pad + ":" + std::to_string(frames));
    }
    return out;
}

// Before A, the person walking while the camera pans out, the pan's far end,
// the camera on its way back while the person walks up, the hero's locked
// walk under way, the end.
std::string scene_key_frames(int first) {
    std::string out;
    for (int at : {SCENE_A - 1, 825, 850, 870, 918, SCENE_FRAMES - 1})
        out += (out.empty() ? "" : ",") + std::to_string(first + at);
    return out;
}

class SceneProgram : public Program, public testing::WithParamInterface<SceneRun> {};

TEST_P(SceneProgram, RecordsPanAndLockedWalk) {
    const SceneRun& k = GetParam();
    const int first = k.field_frame + WALK_START;
    const std::string input =
        quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE) + "," + scene_pad(first);
    auto state_after = [&](int frames, const std::string& key_frames, ProgramRun* run_out) {
        std::vector<std::string> args = {"--headless", "--model", k.model, "--limit-frames",
                                         std::to_string(first + frames), "--input", input, "--dump-state", "state.json"};
        if (!key_frames.empty()) args.insert(args.end(), {"--dump-frames", key_frames});
        *run_out = run(args);
        return read_text_file((dir_ / "state.json").string());
    };
    // Amid the pan out: the script waits on the camera, the person's record
    // still walks.
    ProgramRun r;
    std::string dump = state_after(830, "", &r);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<uint8_t> bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(bank1.size(), 0x1000u);
    const std::vector<uint8_t> bank0 = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    ASSERT_EQ(bank0.size(), 0x1000u);
    EXPECT_EQ(bank0[0x924], 2) << "map_number: in the second house";
    EXPECT_EQ(bank1[0x079], 1) << "script_index: the person's, jumped on into the scene";
    EXPECT_EQ(bank1[0x07C], 0x91) << "script_flags: running, the records, the pan";
    EXPECT_EQ(bank1[0x096], 1) << "record 1: the person's walk under way";

    dump = state_after(SCENE_FRAMES, scene_key_frames(first), &r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, "scene_frames.txt")) << r.out;
    const std::vector<uint8_t> wram = dumped_bytes(dump, "wram_bank_0_c000_cfff");
    const std::vector<uint8_t> high = dumped_bytes(dump, "hram_ff80_fffe");
    bank1 = dumped_bytes(dump, "wram_bank_1_d000_dfff");
    ASSERT_EQ(wram.size(), 0x1000u);
    ASSERT_EQ(high.size(), 0x7Fu);
    ASSERT_EQ(bank1.size(), 0x1000u);
    auto word = [](const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    const size_t person = 0xCC77 - 0xC000;  // object 1, the room's person at (8, 6)
    EXPECT_EQ(wram[0xC924 - 0xC000], 2) << "map_number";
    EXPECT_EQ(word(wram, person + 0x18), 0x88 + 32) << "the person 32 pixels right";
    EXPECT_EQ(word(wram, person + 0x1A), 0x68 - 32) << "and 32 up";
    EXPECT_EQ(word(high, 0x12), 0x88 - 16) << "player_x: the hero a cell left of where he talked";
    EXPECT_EQ(word(high, 0x15), 0x78) << "player_y";
    EXPECT_EQ(high[0x0E], 1) << "player_facing: up, kept through the locked walk";
    EXPECT_EQ(high[0x10] & 0x01, 0) << "player_flags: standing";
    EXPECT_EQ(word(high, 0x33), 0x30) << "scroll_x: back where the pan began";
    EXPECT_EQ(bank1[0x07C], 0x00) << "script_flags: the scene ended";
    EXPECT_EQ(bank1[0x08E + 8], 0) << "record 1 idle";
    for (int flag : {0x0A0, 0x0A3}) EXPECT_NE(bank1[0x236 + flag / 8] & (0x80 >> (flag % 8)), 0) << "flag " << flag;
}

TEST_P(SceneProgram, DifferentialRunMatchesOverTheScene) {
    const SceneRun& k = GetParam();
    const std::string state = (dir_ / "in_the_field.state").string();
    const int saved_at = k.field_frame + 1 + FIELD_FRAMES;
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(saved_at), "--input",
                             quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE), "--save-state-file",
                             state});
    ASSERT_EQ(before.status, 0) << before.err;
    const int first = k.field_frame + WALK_START - saved_at;  // counted from the state
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(first + SCENE_FRAMES), "--model", k.model, "--input", scene_pad(first)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, SceneProgram,
                         testing::Values(SceneRun{"first_game_colour_scene", "cgb", 4569},
                                         SceneRun{"first_game_monochrome_scene", "dmg", 4648}),
                         [](const testing::TestParamInfo<SceneRun>& info) { return std::string(info.param.name); });

}  // namespace
