// Battles played to their end from a record on a game's world map: a new
// game run into its field gives the record, whose party the test sets up
// (hit points, attack, agility, strength, experience of the members), moves
// onto a cell of the world map and writes into the battery file's first slot
// of the game. The script continues it, walks right and left until a random
// encounter starts the battle, and gives the party's commands round by round:
// a flight from the command menu, a party of three falling from 1 hit point,
// three members attacking, defending and running, and a victory with its
// experience, level-ups, an item found and gold. Each ends back in the field.
// Checked: key frames, the entry trace (the outcome's states passed and not
// passed), the state dump (battle_result, the records, gold), and a
// differential run from the battle's opening on, falling back to the
// interpreter only where the entry list says.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_record.h"

namespace {

enum class Outcome { flight, defeat, victory };

struct Press {
    int frame;
    const char* pad;
};

struct BattleEnd {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;         // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;  // the world-map cell of the record
    std::vector<std::pair<uint16_t, uint8_t>> record;  // cells of the saved record changed
    int ways;                   // ways of eight steps, right and left in turn; the battle starts on the last
    std::vector<Press> presses;  // the commands, two frames each
    int opening;                // a frame of the battle's opening: the differential run's state
    std::vector<int> key_frames;
    int last_frame;
    Outcome outcome;
    uint8_t result;  // battle_result
    uint32_t gold;
    std::vector<uint8_t> levels;      // the three records' level bytes
    std::vector<uint8_t> hit_points;  // and their current hit points
    uint8_t found_item;               // the hero's second item slot
};

constexpr int WALK = 2700, WAY = 140, WAY_HOLD = 5 + 8 * 16;
constexpr const char* KEY_FRAME_FILE = "battle_end_frames.txt";
constexpr uint16_t GAME_STATE = 0xC872, BATTLE_RESULT = 0xD2C1, GOLD = 0xCA88;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, LEVEL = 0x08, EXPERIENCE = 0x09, HIT_POINTS = 0x0C,
                   MAX_HIT_POINTS = 0x0D, ATTACK = 0x10, AGILITY = 0x12, STRENGTH = 0x13, SECOND_ITEM = 0x16;
constexpr uint8_t GAME_STATE_FIELD = 1;

uint16_t cell(int member, uint16_t field) { return uint16_t(RECORDS + RECORD_SIZE * member + field); }

// The continue: the game's choice, Start on its title, A on the start
// menu's first entry and on the first saved record.
std::string continue_script(const BattleEnd& k) { return std::string(k.choice) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }
// The ways (none when `walk` is false) and the commands, every frame counted
// from `start`.
std::string battle_script(const BattleEnd& k, int start = 0, bool walk = true) {
    std::string out;
    auto hold = [&](int at, const char* pad, int frames) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(at - start) + ":" + pad + ":" + std::to_string(frames));
    };
    for (int i = 0; walk && i < k.ways; ++i) hold(WALK + WAY * i, i % 2 ? "L" : "R", WAY_HOLD);
    for (const Press& p : k.presses) hold(p.frame, p.pad, 2);
    return out;
}
std::string frame_list(const std::vector<int>& frames) {
    std::string out;
    for (int at : frames) out += (out.empty() ? "" : ",") + std::to_string(at);
    return out;
}

// The outcome's states in the entry trace: reached, and never reached.
struct StatesPassed {
    std::vector<const char*> reached, skipped;
};
StatesPassed states_passed(Outcome outcome) {
    switch (outcome) {
    case Outcome::flight:  // straight to the closing step: no rewards, no gold message
        return {{"48:4af4", "48:4c6d"}, {"48:4b8b", "48:4bef", "48:4c3c", "48:4c65"}};
    case Outcome::defeat:  // the fallen message, no rewards
        return {{"48:4af4", "48:4b8b", "48:4c6d"}, {"48:4bef", "48:4bfd", "48:4c3c", "48:4c65"}};
    case Outcome::victory:  // rewards, the level-ups and the item found, gold, the end sound
        return {{"48:4af4", "48:4b8b", "48:4bef", "48:4bfd", "52:4c5a", "48:4c3c", "48:4c65", "48:4c6d"}, {}};
    }
    return {};
}

class BattleEndProgram : public WorldMapRecordProgram<BattleEnd> {};

TEST_P(BattleEndProgram, TheBattleEndsAndTheFieldReturns) {
    const BattleEnd& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.last_frame), "--input",
                        continue_script(k) + "," + battle_script(k), "--dump-frames", frame_list(k.key_frames),
                        "--trace-entries", "entries.txt", "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Executed unused opcode"), std::string::npos) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;

    EXPECT_EQ(traced("48:46e6"), 1u) << "the battle's set-up, once";
    EXPECT_EQ(traced("48:4c77"), 1u) << "back to the field, once";
    EXPECT_EQ(traced("1:4001"), 2u) << "the field's set-up, again after the battle";
    const StatesPassed states = states_passed(k.outcome);
    for (const char* entry : states.reached) EXPECT_GT(traced(entry), 0u) << entry << " reached";
    for (const char* entry : states.skipped) EXPECT_EQ(traced(entry), 0u) << entry << " not reached";

    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), GAME_STATE_FIELD);
    EXPECT_EQ(s.at(BATTLE_RESULT), k.result) << "battle_result";
    EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), k.gold) << "gold";
    std::vector<uint8_t> levels, hit_points;
    for (int member = 0; member < 3; ++member) {
        levels.push_back(s.at(cell(member, LEVEL)));
        hit_points.push_back(s.at(cell(member, HIT_POINTS)));
    }
    EXPECT_EQ(levels, k.levels) << "the level bytes";
    EXPECT_EQ(hit_points, k.hit_points) << "the hit points";
    EXPECT_EQ(s.at(cell(0, SECOND_ITEM)), k.found_item) << "the hero's second item slot";
}

TEST_P(BattleEndProgram, DifferentialRunMatchesThroughTheBattle) {
    const BattleEnd& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    // saved in the battle's opening: the pad's timing moves the random
    // encounter, so the runs compared start once the battle is met
    const std::string state = (dir_ / "opening.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.opening), "--input",
                             continue_script(k) + "," + battle_script(k), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    // The program sets the pad for a frame from its script frame two
    // before; the runner from the frame before, and it counts the frame the
    // state ended as its first: the same presses come two frames earlier in
    // its count, and the whole run's end one frame later.
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(k.last_frame - k.opening + 1), "--model", k.model, "--input",
                        battle_script(k, k.opening - 2, false), "--dump-state", "state.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(BATTLE_RESULT), k.result) << "the whole run's battle_result";
    EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), k.gold) << "and gold";
}

// Hit points (and their maximum) of a member, or those and attack, agility
// and strength, set to 200; hit points set to 1.
std::vector<std::pair<uint16_t, uint8_t>> tough(std::initializer_list<int> members) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (int m : members)
        for (uint16_t field : {HIT_POINTS, MAX_HIT_POINTS}) out.emplace_back(cell(m, field), 200);
    return out;
}
std::vector<std::pair<uint16_t, uint8_t>> strong(std::initializer_list<int> members) {
    std::vector<std::pair<uint16_t, uint8_t>> out = tough(members);
    for (int m : members)
        for (uint16_t field : {ATTACK, AGILITY, STRENGTH}) out.emplace_back(cell(m, field), 200);
    return out;
}
// The experience of each member one short of its first level, from the
// second game's tables.
std::vector<std::pair<uint16_t, uint8_t>> short_of_a_level(std::initializer_list<int> members) {
    constexpr uint8_t FIRST_LEVEL[3] = {12, 24, 100};
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (int m : members) {
        out.emplace_back(cell(m, EXPERIENCE), uint8_t(FIRST_LEVEL[m] - 1));
        out.emplace_back(cell(m, uint16_t(EXPERIENCE + 1)), 0);
        out.emplace_back(cell(m, uint16_t(EXPERIENCE + 2)), 0);
    }
    return out;
}
std::vector<std::pair<uint16_t, uint8_t>> at_one_hit_point(std::initializer_list<int> members) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (int m : members) out.emplace_back(cell(m, HIT_POINTS), 1);
    return out;
}
// A twice for each of three members from `from` on, 30 frames apart: the
// first command on the first enemy.
std::vector<Press> all_attack(int from, int members = 3) {
    std::vector<Press> out;
    for (int i = 1; i <= 2 * members; ++i) out.push_back({from + 30 * i, "A"});
    return out;
}
template <class T>
std::vector<T> joined(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const char* const FIRST = quillfire_test::FIRST_GAME_CHOICE;
const char* const SECOND = quillfire_test::SECOND_GAME_CHOICE;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, BattleEndProgram,
    testing::Values(
        // the first game's hero runs: Right, Down to the flight, A
        BattleEnd{"first_game_colour_flight", "cgb", 0, FIRST, 4640, 55, 66, tough({0}), 6,
                  {{3688, "R"}, {3718, "D"}, {3753, "A"}}, 3536, {3726, 3830, 3900, 3999}, 4000,
                  Outcome::flight, 0x82, 0, {0, 0, 0}, {200, 0, 0}, 0},
        BattleEnd{"first_game_monochrome_flight", "dmg", 0, FIRST, 4719, 55, 66, tough({0}), 2,
                  {{3181, "R"}, {3211, "D"}, {3253, "A"}}, 2978, {3218, 3340, 3420, 3599}, 3600,
                  Outcome::flight, 0x82, 0, {0, 0, 0}, {200, 0, 0}, 0},
        // the second game's party of three at 1 hit point attacks and falls
        // (in three rounds on the monochrome machine); the hero wakes again
        BattleEnd{"second_game_colour_defeat", "cgb", 1, SECOND, 3470, 104, 110, at_one_hit_point({0, 1, 2}), 8,
                  all_attack(3975), 3840, {4300, 4700, 5070, 5399}, 5400,
                  Outcome::defeat, 2, 0, {0, 0, 0}, {28, 0, 0}, 0},
        BattleEnd{"second_game_monochrome_defeat", "dmg", 1, SECOND, 3550, 101, 110, at_one_hit_point({0, 1, 2}), 1,
                  joined(all_attack(3034), joined(all_attack(4078, 2), all_attack(4687, 1))), 2880,
                  {4090, 4700, 5300, 5500, 5599}, 5600, Outcome::defeat, 2, 0, {0, 0, 0}, {28, 0, 0}, 0},
        // the hero attacks, the second member defends (Right, Down), the
        // third attacks; in the second round the hero leads the party away
        BattleEnd{"second_game_colour_party", "cgb", 1, SECOND, 3470, 101, 110, tough({0, 1, 2}), 6,
                  {{3757, "A"}, {3787, "A"}, {3817, "R"}, {3847, "D"}, {3877, "A"}, {3907, "A"}, {3937, "A"},
                   {4709, "D"}, {4739, "A"}},
                  3590, {3866, 4150, 4715, 4850, 4900, 4999}, 5000,
                  Outcome::flight, 0x82, 0, {0, 0, 0}, {200, 200, 198}, 0},
        BattleEnd{"second_game_monochrome_party", "dmg", 1, SECOND, 3550, 99, 110, tough({0, 1, 2}), 6,
                  {{3698, "A"}, {3728, "A"}, {3758, "R"}, {3788, "D"}, {3818, "A"}, {3848, "A"}, {3878, "A"},
                   {4781, "D"}, {4811, "A"}},
                  3545, {3796, 4350, 4790, 4900, 4950, 5099}, 5100,
                  Outcome::flight, 0x82, 0, {0, 0, 0}, {200, 200, 200}, 0},
        // a strong party of three, each a point short of its next level,
        // fells its enemy: experience, the level-ups of all three, an item
        // found by the hero, gold
        BattleEnd{"second_game_monochrome_item", "dmg", 1, SECOND, 3550, 99, 110,
                  joined(strong({0, 1, 2}), short_of_a_level({0, 1, 2})), 4,
                  {{3500, "A"}, {3530, "A"}, {3560, "A"}, {3590, "A"}, {3620, "A"}, {3665, "A"}}, 3300,
                  {4780, 5350, 5780, 5850, 5940, 5999}, 6000,
                  Outcome::victory, 1, 36, {1, 1, 1}, {200, 200, 200}, 0x32}),
    [](const testing::TestParamInfo<BattleEnd>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
