// The first game's hero casts the ward from the command menu on the world
// map, continued from a battery file the test writes from a new game: B opens
// the menu, Right and A choose the spell command, Down four times and A cast
// the fifth field spell; the message is read, B closes the menu. Key frames
// (the spell list, the message, the field again), the state at the end (the
// ward and its step count, the cost paid, the menu closed) and the
// differential run over the cast.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

struct SpellRun {
    const char* name;
    const char* model;
    int field_frame;         // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;  // the world-map cell of the record
};

constexpr uint16_t HERO_SPELLS = 0xC9FF, HERO_MP = 0xC9EE, WARD = 0xC9D9, WARD_STEPS = 0xD29C;
constexpr uint16_t FIELD_STATUS = 0xC8EC, GAME_STATE = 0xC872;
constexpr uint8_t HERO_MP_BEFORE = 20, WARD_COST = 2;
constexpr int LAST_FRAME = 3360, SAVED_AT = 2740;
constexpr const char* KEY_FRAME_FILE = "field_spell_frames.txt";
constexpr const char* KEY_FRAMES = "2960,3100,3359";

std::string continue_script() {
    return std::string(quillfire_test::FIRST_GAME_CHOICE) + ",F2300:S:2,F2500:A:2,F2600:A:2";
}
// From `start` on: B opens the menu, Right and A the spell command, Down
// four times, A casts; A ends the message, B closes the menu.
std::string spell_script(int start = 0) {
    std::string out;
    for (auto [at, pad] : std::vector<std::pair<int, const char*>>{
             {2760, "B"}, {2860, "R"}, {2890, "A"}, {2930, "D"}, {2950, "D"}, {2970, "D"}, {2990, "D"},
             {3020, "A"}, {3180, "A"}, {3240, "B"}}) {
        if (at < start) continue;
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(at - start) + ":" + pad + ":2");
    }
    return out;
}

class FieldSpellProgram : public Program, public testing::WithParamInterface<SpellRun> {
  protected:
    // The new game into its field, its state there made the world-map record
    // of the battery file, the hero knowing all its spells.
    void write_the_record() {
        const SpellRun& k = GetParam();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.field_frame),
                            "--input", quillfire_test::new_game_script(quillfire_test::FIRST_GAME_CHOICE),
                            "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE), 1) << "in the field";
        std::vector<uint8_t> slot = world_map_slot::slot_on_the_world_map(field, k.cell_x, k.cell_y);
        slot.at(world_map_slot::slot_offset(HERO_SPELLS)) = 10;
        slot.at(world_map_slot::slot_offset(HERO_MP)) = HERO_MP_BEFORE;
        const uint16_t sum = world_map_slot::checksum(slot);
        slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", 0, slot));
    }
    // The key frames' pictures kept where QUILLFIRE_FRAME_DIR says.
    void keep_frames() {
        const char* keep = std::getenv("QUILLFIRE_FRAME_DIR");
        if (!keep) return;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().extension() == ".ppm")
                std::filesystem::copy_file(entry.path(), std::filesystem::path(keep) / (std::string(GetParam().name) + "_" +
                                                                                       entry.path().filename().string()),
                                           std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_P(FieldSpellProgram, TheWardIsCastOnTheWorldMap) {
    const SpellRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(LAST_FRAME), "--input",
                        continue_script() + "," + spell_script(), "--dump-frames", KEY_FRAMES, "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames();
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    EXPECT_EQ(r.err.find("Executed unused opcode"), std::string::npos) << r.err;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
    EXPECT_EQ(s.at(WARD), 0xFF);
    EXPECT_EQ(s.at(WARD_STEPS), 0x7F);
    EXPECT_EQ(s.at(HERO_MP), HERO_MP_BEFORE - WARD_COST);
}

TEST_P(FieldSpellProgram, DifferentialRunMatchesOverTheCast) {
    const SpellRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    const std::string state = (dir_ / "before.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(SAVED_AT), "--input",
                             continue_script(), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(LAST_FRAME - SAVED_AT), "--model", k.model, "--input", spell_script(SAVED_AT)});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, FieldSpellProgram,
                         testing::Values(SpellRun{"first_game_colour_ward", "cgb", 4640, 55, 66},
                                         SpellRun{"first_game_monochrome_ward", "dmg", 4719, 56, 66}),
                         [](const testing::TestParamInfo<SpellRun>& info) { return std::string(info.param.name); });

}  // namespace
