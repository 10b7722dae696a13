// The suspended game: a record of the first game on its world map, with the
// event flag that allows the suspend set, continued from the start menu;
// START on the world map asks whether to rest, A saves the game into the
// suspend slot and the program goes back to the title; through the title
// again, the start menu offers the suspended game with its hero's name, and A
// resumes it on the world map where it was saved. Checked: the battery file's
// suspend slot after the save and after the resume, the resumed state, key
// frames in fixture/suspend_frames.txt, and the differential runner from the
// world map through the title back into the field. The save and the resume
// run on both models.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

constexpr int FIELD_FRAME = 4640;                    // the new game standing in its town: the record's source
constexpr uint8_t CELL_X = 55, CELL_Y = 66;          // the record's world-map cell
constexpr int SUSPEND_FLAG = 0x05;                   // the first game's suspend is offered once it is set
constexpr int START_PRESS = 2760, YES = 2900;        // START on the world map, A on its question
constexpr int READ = 2975;                           // A on the closing message
// Up, before START: a turn, or, in the resume's run, where the continue's
// last A lands in the field and searches the ground, the end of that message.
constexpr int SEARCHED = 2710;
constexpr int TITLE_AGAIN = 3010;                    // the title's frames from here on are the power-on's + this
constexpr int RESUMED = 5800;
constexpr int SAVED = 3005;                          // the save done, the screen fading to the title
constexpr uint16_t GAME_STATE = 0xC872, MAP_GROUP = 0xC923, SAVE_SLOT = 0xCB19, SUSPEND_SAVE_SLOT = 0xD29B;
constexpr uint16_t LIGHT_RADIUS = 0xD3C2, SUSPEND_LIGHT = 0xD297, ENTRY_X = 0xC92A, PLAYER_X = 0xFF92;
constexpr size_t SUSPEND_SLOT = 3 * world_map_slot::SLOT_SIZE;  // game 0's slot 3 in the battery file

// The continue from the start menu's first record, Up, START and A on the
// world map, A on the closing message, then the title again: the game's choice, Start on its title and A on
// the start menu's offer.
std::string script() {
    return std::string(quillfire_test::FIRST_GAME_CHOICE) + ",F2300:S:2,F2500:A:2,F2600:A:2,F" +
           std::to_string(SEARCHED) + ":U:2,F" +
           std::to_string(START_PRESS) + ":S:2,F" + std::to_string(YES) + ":A:2,F" + std::to_string(READ) + ":A:2,F" +
           std::to_string(TITLE_AGAIN + 1600) +
           ":A:2,F" + std::to_string(TITLE_AGAIN + 2300) + ":S:2,F" + std::to_string(TITLE_AGAIN + 2500) + ":A:2";
}

// The question, the closing message, the start menu's offer, back in the field.
constexpr const char* KEY_FRAMES = "2900,2960,5480,5790";

class SuspendProgram : public Program {
  protected:
    void write_the_record() {
        ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(FIELD_FRAME), "--input",
                            quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE), "--dump-state",
                            "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        std::vector<uint8_t> slot = world_map_slot::slot_on_the_world_map(field, CELL_X, CELL_Y);
        slot.at(world_map_slot::slot_offset(uint16_t(world_map_slot::EVENT_FLAGS + SUSPEND_FLAG / 8))) |=
            uint8_t(0x80 >> (SUSPEND_FLAG % 8));
        const uint16_t sum = world_map_slot::checksum(slot);
        slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
        ASSERT_TRUE(world_map_slot::write_first_slot(battery(), 0, slot));
    }
    void saves_and_resumes(const char* model, const char* run_name);
    std::filesystem::path battery() const { return dir_ / "Orlenwick_I___II__USA_.sav"; }
    std::vector<uint8_t> suspend_slot() const {
        std::ifstream in(battery(), std::ios::binary);
        std::vector<uint8_t> all{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(all.size(), world_map_slot::BATTERY_SIZE);
        if (all.size() != world_map_slot::BATTERY_SIZE) return {};
        return {all.begin() + std::ptrdiff_t(SUSPEND_SLOT),
                all.begin() + std::ptrdiff_t(SUSPEND_SLOT + world_map_slot::SLOT_SIZE)};
    }
};

// The save and the resume on `model`, its key frames those of `run_name`.
void SuspendProgram::saves_and_resumes(const char* model, const char* run_name) {
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun saved = run({"--headless", "--model", model, "--limit-frames", std::to_string(SAVED), "--input", script(),
                            "--dump-state", "saved.json"});
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::vector<uint8_t> slot = suspend_slot();
    ASSERT_EQ(slot.size(), world_map_slot::SLOT_SIZE);
    EXPECT_EQ(slot[world_map_slot::USED], 1) << "the suspend slot holds the game";
    EXPECT_EQ(uint16_t(slot[0] | slot[1] << 8), world_map_slot::checksum(slot));
    EXPECT_EQ(slot[world_map_slot::slot_offset(MAP_GROUP)], 0) << "saved on the world map";
    EXPECT_EQ(slot[world_map_slot::slot_offset(SUSPEND_SAVE_SLOT)], 0) << "the record's slot kept for the resume";
    const StateDump at_save((dir_ / "saved.json").string());
    EXPECT_EQ(at_save.at(SAVE_SLOT), 3);

    ProgramRun r = run({"--headless", "--model", model, "--limit-frames", std::to_string(RESUMED), "--input", script(),
                        "--dump-frames", KEY_FRAMES, "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(run_name, "suspend_frames.txt")) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(MAP_GROUP), 0) << "on the world map";
    EXPECT_EQ(s.word(PLAYER_X), at_save.word(PLAYER_X)) << "where it was saved";
    EXPECT_EQ(s.at(SAVE_SLOT), 0) << "the record's slot again";
    for (uint16_t i = 0; i < 4; ++i) EXPECT_EQ(s.at(uint16_t(LIGHT_RADIUS + i)), s.at(uint16_t(SUSPEND_LIGHT + i)));
    slot = suspend_slot();
    ASSERT_EQ(slot.size(), world_map_slot::SLOT_SIZE);
    EXPECT_EQ(slot[world_map_slot::USED], 0) << "the suspend slot erased on the resume";
}

TEST_F(SuspendProgram, StartSavesTheGameAndTheTitleResumesIt) {
    saves_and_resumes("cgb", "first_game_colour_suspend");
}

TEST_F(SuspendProgram, StartSavesTheGameAndTheTitleResumesItOnMonochrome) {
    saves_and_resumes("dmg", "first_game_monochrome_suspend");
}

TEST_F(SuspendProgram, DifferentialRunMatchesThroughTheTitle) {
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    constexpr int saved_at = START_PRESS - 10;
    const std::string state = (dir_ / "on_the_world_map.state").string();
    ProgramRun before = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(saved_at), "--input",
                             script(), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    // the differential run counts its script's frames from the state
    auto at = [&](int frame, const char* pad) { return "F" + std::to_string(frame - saved_at) + ":" + pad + ":2"; };
    const std::string input = at(START_PRESS, "S") + "," + at(YES, "A") + "," + at(READ, "A") + "," +
                              at(TITLE_AGAIN + 1600, "A") + "," +
                              at(TITLE_AGAIN + 2300, "S") + "," + at(TITLE_AGAIN + 2500, "A");
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(RESUMED - saved_at), "--model", "cgb", "--input", input});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

}  // namespace
