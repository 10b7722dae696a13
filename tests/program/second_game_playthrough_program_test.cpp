// The second game played as a player plays it, by input script only, the
// program started anew between the runs with the battery file it kept.
// Run one: a new game walks into the village up and right of the start,
// takes the villager's gold, buys a tonic at the shop, walks the world
// until a won battle lifts the hero a level, and saves at the record keeper
// of the village house. Run two: the record continued from the title, the
// party walks to the cave in the hills, falls there, and wakes by the
// village fountain (the restart cell of its group), only the hero standing,
// the others fallen, half the gold left. Run three: the record continued
// again, the party wins a battle in the cave, walks back to the paid rest
// by the village fountain, returns to the cave's final place, beats its
// keeper (a battle drawn on its backdrop) and the ending plays to the
// closing screen.
// Each run's input script, length and key frames are in
// fixture/second_game_playthrough_<run>.txt; the hashes in
// fixture/second_game_playthrough_frames.txt. Checked besides: the places,
// the party and the battery record each run leaves, a monochrome run of run
// one to the shop, and a differential run over the shop visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "playthrough_fixture.h"
#include "program_runner.h"
#include "state_dump.h"

namespace {

Playthrough playthrough(const std::string& run) { return read_playthrough("second_game", run); }

constexpr uint16_t GAME_STATE = 0xC872, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, GOLD = 0xCA88, RECORDS = 0xC9E0;
constexpr int RECORD_SIZE = 42, LEVEL = 8, HP = 0x0C, MAX_HP = 0x0D, STATUS = 0x20;
constexpr uint8_t FALLEN = 0x80, VILLAGE = 0x08, CAVE = 0x25;
constexpr size_t SECOND_GAME_SLOT = 0x1000, SLOT_USED = 2, SLOT_PARTY = 0x116, PARTY_SIZE = 3 * RECORD_SIZE;
// Run two's party carries 354 gold into the battle it loses.
constexpr unsigned FALL_GOLD = 354 / 2;

class SecondGamePlaythrough : public PlaythroughProgram {
  protected:
    ProgramRun play(const std::string& name, const std::string& model = "cgb", int frames = 0) {
        const Playthrough p = playthrough(name);
        EXPECT_GT(p.frames, 0) << name;
        std::vector<std::string> args = {"--headless", "--model", model, "--limit-frames",
                                         std::to_string(frames ? frames : p.frames), "--input", p.input,
                                         "--dump-state", "state.json"};
        if (!frames) args.insert(args.end(), {"--dump-frames", p.keys});
        return run(args);
    }
    std::vector<uint8_t> wram() const {
        return dumped_bytes(read_text_file((dir_ / "state.json").string()), "wram_bank_0_c000_cfff");
    }
    std::vector<uint8_t> battery() const { return read_battery(dir_); }
    static uint8_t member(const std::vector<uint8_t>& w, int m, int offset) {
        return w[size_t(RECORDS - 0xC000 + RECORD_SIZE * m + offset)];
    }
    static unsigned gold(const std::vector<uint8_t>& w) {
        return w[GOLD - 0xC000] | w[GOLD + 1 - 0xC000] << 8 | w[GOLD + 2 - 0xC000] << 16;
    }
};

TEST_F(SecondGamePlaythrough, ShopBattleSaveContinueFallAndTheEnding) {
    // Run one: the village, the shop, a won battle and the save.
    ProgramRun one = play("one");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_FALSE(contains(one.err, "Executed unused opcode")) << one.err;
    EXPECT_EQ(frame_hashes(one.out), expected_hashes("one", "second_game_playthrough_frames.txt")) << one.out;
    std::vector<uint8_t> w = wram();
    ASSERT_EQ(w.size(), 0x1000u);
    EXPECT_EQ(w[MAP_GROUP - 0xC000], VILLAGE) << "in the village house";
    EXPECT_EQ(w[MAP_NUMBER - 0xC000], 0);
    EXPECT_GE(member(w, 0, LEVEL), 1) << "the hero grew in the battle";
    EXPECT_NE(gold(w), 0u) << "the battle's gold";
    const std::vector<uint8_t> saved = battery();
    ASSERT_GT(saved.size(), SECOND_GAME_SLOT + SLOT_USED);
    EXPECT_EQ(saved[SECOND_GAME_SLOT + SLOT_USED], 1) << "the first record is in use";
    // The new game already fills the first record; the keeper's record holds
    // the party as the battle left it.
    ASSERT_GE(saved.size(), SECOND_GAME_SLOT + SLOT_PARTY + PARTY_SIZE);
    EXPECT_TRUE(std::equal(w.begin() + (RECORDS - 0xC000), w.begin() + (RECORDS - 0xC000 + PARTY_SIZE),
                           saved.begin() + SECOND_GAME_SLOT + SLOT_PARTY))
        << "the record keeper wrote the party with its level-up";

    // Run two: continued from the title; the party falls in the cave and
    // wakes by the village fountain.
    ProgramRun two = play("two");
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(frame_hashes(two.out), expected_hashes("two", "second_game_playthrough_frames.txt")) << two.out;
    w = wram();
    EXPECT_EQ(w[MAP_GROUP - 0xC000], VILLAGE) << "back at the restart place of the village";
    EXPECT_EQ(w[MAP_NUMBER - 0xC000], 1);
    EXPECT_EQ(member(w, 0, HP), member(w, 0, MAX_HP)) << "the hero revived";
    EXPECT_EQ(member(w, 0, STATUS) & FALLEN, 0);
    EXPECT_EQ(member(w, 1, STATUS) & FALLEN, FALLEN) << "the others stay fallen";
    EXPECT_EQ(member(w, 2, STATUS) & FALLEN, FALLEN);
    EXPECT_EQ(gold(w), FALL_GOLD) << "half of the gold carried into the lost battle";

    // Run three: continued again, the final place, its keeper beaten and the
    // ending to the closing screen.
    ProgramRun three = play("three");
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(frame_hashes(three.out), expected_hashes("three", "second_game_playthrough_frames.txt")) << three.out;
    w = wram();
    EXPECT_EQ(w[GAME_STATE - 0xC000], 5) << "the ending";
    EXPECT_EQ(w[MAP_GROUP - 0xC000], CAVE) << "started from the cave's final place";
    EXPECT_EQ(w[MAP_NUMBER - 0xC000], 1);
}

// Run one on the monochrome Game Boy, to the end of the shop visit.
TEST_F(SecondGamePlaythrough, MonochromeToTheShop) {
    const Playthrough p = playthrough("monochrome");
    ProgramRun r = run({"--headless", "--model", "dmg", "--limit-frames", std::to_string(p.frames), "--input", p.input,
                        "--dump-frames", p.keys, "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes("monochrome", "second_game_playthrough_frames.txt")) << r.out;
    const std::vector<uint8_t> w = wram();
    EXPECT_EQ(w[MAP_GROUP - 0xC000], VILLAGE) << "in the village shop";
    EXPECT_EQ(w[MAP_NUMBER - 0xC000], 2);
}

// The differential runner over the shop visit of run one, from a savestate
// taken before the talk to the shopkeeper.
TEST_F(SecondGamePlaythrough, DifferentialRunMatchesOverTheShop) {
    expect_differential_over_the_shop("second_game");
}

}  // namespace
