// The first game played as a player plays it, by input script only, the
// program started anew between the runs with the battery file it kept.
// Run one: a new game takes the townsman's 50 gold, buys and wears a club at
// the arms seller and buys a herb at the goods seller of the town's house,
// leaves the town by its bottom row and walks the world map below the gate
// until two won battles lift the hero to level 2, walks back through the
// gate and its gatehouse to the inn, rests there and saves at the record
// keeper. Run two: the record continued from the title goes straight to the
// inn (the record keeper marked the opening as seen); the party leaves the
// town, fights its way along the hills to level 3, walks back to the inn to
// rest, leaves again, enters the cave's mouth in the hills, walks up through
// the dark cave to its guardians, beats the one it speaks to and the ending
// plays to the closing screen. Each run's input script, length and key
// frames are in fixture/first_game_playthrough_<run>.txt; the hashes in
// fixture/first_game_playthrough_frames.txt. Checked besides: the places,
// the hero and the battery record each run leaves, a monochrome run of run
// one to the end of the shop visits, and two differential runs: over the
// shop visits and from power-on over the whole of run one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "playthrough_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "world_map_slot.h"

namespace {

Playthrough playthrough(const std::string& run) { return read_playthrough("first_game", run); }

constexpr const char* KEY_FRAME_FILE = "first_game_playthrough_frames.txt";
constexpr uint16_t GAME_STATE = 0xC872, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, GOLD = 0xCA88, HERO = 0xC9E0,
                   EVENT_FLAGS = 0xD236, SPECIAL_BATTLE_STATE = 0xD292;
constexpr int LEVEL = 0x08, ITEMS = 0x15;
constexpr uint8_t TOWN = 0x01, INN = 2, SHOPS = 0x03, CAVE = 0x14;
constexpr uint8_t CLUB_WORN = 0x82, HERB = 0x12;
constexpr uint8_t FIELD = 1, ENDING = 5;
constexpr uint8_t OPENING_SEEN = 0x80;  // event flag 0
constexpr uint8_t GUARDIAN_BEATEN = 2;  // the special battle won

class FirstGamePlaythrough : public PlaythroughProgram {
  protected:
    ProgramRun play(const std::string& name, const std::string& model = "cgb") {
        const Playthrough p = playthrough(name);
        EXPECT_GT(p.frames, 0) << name;
        return run({"--headless", "--model", model, "--limit-frames", std::to_string(p.frames), "--input", p.input,
                    "--dump-frames", p.keys, "--dump-state", "state.json"});
    }
    StateDump state() const { return StateDump((dir_ / "state.json").string()); }
    std::vector<uint8_t> battery() const { return read_battery(dir_); }
    static unsigned gold(const StateDump& s) { return s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16; }
    static uint8_t hero(const StateDump& s, int offset) { return s.at(uint16_t(HERO + offset)); }
};

TEST_F(FirstGamePlaythrough, ShopBattleSaveContinueTheCaveAndTheEnding) {
    // Run one: the gold, the shops, the battles and the save at the inn.
    ProgramRun one = play("one");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_FALSE(contains(one.err, "Executed unused opcode")) << one.err;
    EXPECT_EQ(frame_hashes(one.out), expected_hashes("one", KEY_FRAME_FILE)) << one.out;
    StateDump s = state();
    EXPECT_EQ(s.at(GAME_STATE), FIELD);
    EXPECT_EQ(s.at(MAP_GROUP), TOWN) << "in the inn";
    EXPECT_EQ(s.at(MAP_NUMBER), INN);
    EXPECT_GE(hero(s, LEVEL), 1) << "the hero grew in a battle";
    EXPECT_EQ(hero(s, ITEMS), CLUB_WORN) << "the club bought and worn";
    EXPECT_EQ(hero(s, ITEMS + 1), HERB) << "the herb bought";
    EXPECT_EQ(gold(s), 20u) << "50 given, 40 spent, 10 found in the battles";
    EXPECT_EQ(s.at(EVENT_FLAGS) & OPENING_SEEN, OPENING_SEEN) << "the record keeper marked the opening as seen";
    const std::vector<uint8_t> saved = battery();
    ASSERT_EQ(saved.size(), world_map_slot::BATTERY_SIZE);
    const std::vector<uint8_t> slot(saved.begin(), saved.begin() + std::ptrdiff_t(world_map_slot::SLOT_SIZE));
    EXPECT_EQ(slot[world_map_slot::USED], 1) << "the record keeper wrote the first record";
    EXPECT_EQ(uint16_t(slot[0] | slot[1] << 8), world_map_slot::checksum(slot));
    EXPECT_EQ(slot[world_map_slot::slot_offset(MAP_GROUP)], TOWN) << "saved in the inn";
    EXPECT_EQ(slot[world_map_slot::slot_offset(MAP_NUMBER)], INN);

    // Run two: continued from the title, the cave, its guardian beaten and
    // the ending to the closing screen.
    ProgramRun two = play("two");
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_FALSE(contains(two.err, "Executed unused opcode")) << two.err;
    EXPECT_EQ(frame_hashes(two.out), expected_hashes("two", KEY_FRAME_FILE)) << two.out;
    s = state();
    EXPECT_EQ(s.at(GAME_STATE), ENDING) << "the ending";
    EXPECT_EQ(s.at(MAP_GROUP), CAVE) << "started from the guardians' chamber";
    EXPECT_EQ(s.at(MAP_NUMBER), 0);
    EXPECT_EQ(s.at(SPECIAL_BATTLE_STATE), GUARDIAN_BEATEN) << "after the guardians' battle won";
    EXPECT_GE(hero(s, LEVEL), 2) << "the hero at level 3 or more";
}

// Run one on the monochrome Game Boy, to the end of the shop visits.
TEST_F(FirstGamePlaythrough, MonochromeToTheShop) {
    ProgramRun r = play("monochrome", "dmg");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("monochrome", KEY_FRAME_FILE)) << r.out;
    const StateDump s = state();
    EXPECT_EQ(s.at(MAP_GROUP), SHOPS) << "in the house of the shops";
    EXPECT_EQ(s.at(MAP_NUMBER), 0);
    EXPECT_EQ(hero(s, ITEMS), CLUB_WORN);
    EXPECT_EQ(hero(s, ITEMS + 1), HERB);
    EXPECT_EQ(gold(s), 10u);
}

// The differential runner over the shop visits of run one, from a savestate
// taken before the talk to the arms seller.
TEST_F(FirstGamePlaythrough, DifferentialRunMatchesOverTheShops) {
    expect_differential_over_the_shop("first_game");
}

// And from power-on over the whole of run one: the new game, the walks,
// the battles and the save.
TEST_F(FirstGamePlaythrough, DifferentialRunMatchesOverRunOne) {
    const Playthrough p = playthrough("one");
    ProgramRun r = run({"--headless", "--differential", "--differential-frames", std::to_string(p.frames), "--model",
                        "cgb", "--input", p.input});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

}  // namespace
