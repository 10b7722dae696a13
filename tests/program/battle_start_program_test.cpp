// A battle started by a walk on the world map, in a game continued from the
// start menu: a new game run into its field gives the record, which the test
// moves onto a cell of the world map (some runs make its hero stronger) and
// writes into the battery file's first slot of the game. The script
// continues it, walks right and left by the forest until a random encounter
// starts the battle (the wipe, the screen fading in with its song, the
// enemies' appearance message, the command menu), gives every member the
// first command on the first enemy, and the battle goes on through the
// enemies' choice: to the first step not yet written (a trap holds the
// machine there), or through the turns to its outcome, the rewards and
// level-ups of a victory, and back into the field.
// Checked: key frames, the entry trace (the set-up once, the states passed),
// the state dump, and a differential run from the wipe on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_record.h"

namespace {

struct BattleStart {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;         // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;  // the world-map cell of the record
    int ways;                // ways of eight steps, right and left in turn; the battle starts on the last
    int wipe;                // a frame of the wipe into the battle
    int set_up;              // the frame in which the battle's set-up runs
    int commands;            // the frame in which the first member's command input starts
    int members;
    int enemies_choose;               // the frame in which the enemies' choice starts; the trap follows
    uint8_t trap_bank;                // where the machine is held: the first step not yet written
    uint16_t trap;
    uint8_t held_state;               // mode_state there
    uint8_t music;                    // battle_music
    std::vector<uint8_t> slot_types;  // of the eight enemy slots
    // Runs that go on to the battle's end (trap 0): the frame in which the
    // outcome message shows, the frame by which the field is set up again,
    // and what the battle leaves.
    int outcome;
    int field;
    uint8_t result;   // battle_result
    uint8_t level;    // the hero's level byte
    uint32_t gold;
    std::vector<std::pair<uint16_t, uint8_t>> record;  // cells of the saved record changed
    int second_round;  // the frame in which a second round's command input starts, 0 none
};

constexpr int WALK = 2700, WAY = 140, WAY_HOLD = 5 + 8 * 16, COMMAND_GAP = 30;
// Frames run on after the trap is reached.
constexpr int HELD = 20;

// The continue: the game's choice, Start on its title, A on the start
// menu's first entry and on the first saved record.
std::string continue_script(const BattleStart& k) { return std::string(k.choice) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }
// The ways from `first_way` on (none from `ways`), then A twice for each
// member (the first command, the first enemy) from the command input on, and
// again in a second round where one is given; every frame counted from
// `start`.
std::string battle_script(const BattleStart& k, int start = 0, int first_way = 0) {
    std::string out;
    auto hold = [&](int at, const char* pad, int frames) {
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(at - start) + ":" + pad + ":" + std::to_string(frames));
    };
    for (int i = first_way; i < k.ways; ++i) hold(WALK + WAY * i, i % 2 ? "L" : "R", WAY_HOLD);
    for (int round : {k.commands, k.second_round}) {
        for (int i = 0; round != 0 && i < 2 * k.members; ++i) hold(round + COMMAND_GAP * (i + 1), "A", 2);
    }
    return out;
}
bool to_the_end(const BattleStart& k) { return k.trap == 0; }
int last_frame(const BattleStart& k) { return to_the_end(k) ? k.field + HELD : k.enemies_choose + HELD; }

// The key frames: the wipe half done, the screen fading in, the
// appearance message, the command menu, the first member's target list,
// the machine held at the trap, or the outcome message (in a victory the
// level-up message too) and the field again.
std::string key_frames(const BattleStart& k) {
    // the monochrome screen stays white for a while after the set-up
    const int fading_in = k.set_up + (std::string(k.model) == "dmg" ? 26 : 10);
    std::vector<int> frames = {k.wipe, fading_in, k.set_up + 60, k.commands + 10, k.commands + COMMAND_GAP + 10};
    for (int after : {30, 212}) {
        if (to_the_end(k) && k.outcome + after < last_frame(k) - 1) frames.push_back(k.outcome + after);
    }
    frames.push_back(last_frame(k) - 1);
    std::string out;
    for (int at : frames) out += (out.empty() ? "" : ",") + std::to_string(at);
    return out;
}

constexpr const char* KEY_FRAME_FILE = "battle_start_frames.txt";
constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, MAP_GROUP = 0xC923, BATTLE_MUSIC = 0xD2B8,
                   BATTLE_RESULT = 0xD2C1, HERO_LEVEL = 0xC9E8, GOLD = 0xCA88;
constexpr uint16_t ENEMY_SLOTS = 0xD331, ENEMY_SLOT_SIZE = 18;
constexpr uint8_t GAME_STATE_BATTLE = 3, GAME_STATE_FIELD = 1;

std::string trap_message(const BattleStart& k) {
    char text[64];
    std::snprintf(text, sizeof text, "[GB] Interpreter (0x%04X): Executed unused opcode 0xD3", k.trap);
    return text;
}
// An entry as the trace writes it: the bank in decimal, the address in hex.
std::string trap_entry(const BattleStart& k) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%04x", k.trap_bank, k.trap);
    return text;
}

class BattleStartProgram : public WorldMapRecordProgram<BattleStart> {};

TEST_P(BattleStartProgram, AWalkOnTheWorldMapStartsABattle) {
    const BattleStart& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(last_frame(k)), "--input",
                        continue_script(k) + "," + battle_script(k), "--dump-frames", key_frames(k), "--trace-entries",
                        "entries.txt", "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;

    EXPECT_GT(traced("52:4faa"), 0u) << "the enemies' choice";
    EXPECT_EQ(traced("48:46e6"), 1u) << "the battle's set-up, once";
    for (const char* state : {"48:482e", "48:48b5", "48:493a", "48:49b3", "48:49d6", "48:4a3f"})
        EXPECT_GT(traced(state), 0u) << "battle state " << state;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(BATTLE_MUSIC), k.music) << "battle_music";
    if (to_the_end(k)) {
        EXPECT_EQ(r.err.find("Executed unused opcode"), std::string::npos) << r.err;
        EXPECT_GT(traced("48:4af4"), 0u) << "the outcome";
        EXPECT_EQ(traced("48:4c77"), 1u) << "back to the field, once";
        EXPECT_EQ(traced("1:4001"), 2u) << "the field's set-up, again after the battle";
        EXPECT_EQ(s.at(GAME_STATE), GAME_STATE_FIELD);
        EXPECT_EQ(s.at(BATTLE_RESULT), k.result) << "battle_result";
        EXPECT_EQ(s.at(HERO_LEVEL), k.level) << "the hero's level byte";
        EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), k.gold) << "gold";
        return;
    }
    // the one trap, after the enemies' choice
    const std::string trap = trap_message(k);
    EXPECT_TRUE(contains(r.err, trap + "\n")) << r.err;
    EXPECT_EQ(r.err.find("Executed unused opcode"), r.err.find(trap) + trap.find("Executed")) << r.err;
    EXPECT_EQ(traced(trap_entry(k)), 1u) << "held at the trap";
    EXPECT_EQ(traced("1:4001"), 1u) << "the field's set-up, once";
    EXPECT_EQ(traced("48:4ac6"), 0u) << "no member's action yet";
    EXPECT_EQ(s.at(GAME_STATE), GAME_STATE_BATTLE);
    EXPECT_EQ(s.at(MODE_STATE), k.held_state) << "mode_state at the trap";
    EXPECT_EQ(s.at(MAP_GROUP), 0) << "met on the world map";
    std::vector<uint8_t> types;
    for (int slot = 0; slot < 8; ++slot) types.push_back(s.at(uint16_t(ENEMY_SLOTS + ENEMY_SLOT_SIZE * slot)));
    EXPECT_EQ(types, k.slot_types) << "the enemy slots' types";
}

TEST_P(BattleStartProgram, DifferentialRunMatchesIntoTheBattle) {
    const BattleStart& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    // saved in the wipe: the pad's timing moves the random encounter, so
    // the runs compared start once the battle is met
    const int saved_at = k.wipe;
    const std::string state = (dir_ / "before_the_battle.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(saved_at), "--input",
                             continue_script(k) + "," + battle_script(k), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    // the differential run counts its script's frames from the state
    const std::string script = battle_script(k, saved_at, k.ways);
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(last_frame(k) - saved_at), "--model", k.model, "--input", script});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    // its draws may part from the full run's after the commands (the pad's
    // frames count from the state): an action not yet written may end it
}

// The hero of the first game's won battles: hit points, attack, agility and
// strength 200 each, so that it strikes first and fells the enemy (on the
// colour machine's draws in the second round).
const std::vector<std::pair<uint16_t, uint8_t>> STRONG_HERO = {
    {0xC9EC, 200}, {0xC9ED, 200}, {0xC9F0, 200}, {0xC9F2, 200}, {0xC9F3, 200}};
// The second game's party of three at 1 hit point each, so that its enemies
// fell it (in the second round on the colour machine's draws).
const std::vector<std::pair<uint16_t, uint8_t>> WEAK_PARTY = {{0xC9EC, 1}, {0xCA16, 1}, {0xCA40, 1}};
const std::vector<uint8_t> NO_TYPES = {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, BattleStartProgram,
    testing::Values(BattleStart{"first_game_colour_battle", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66,
                                6, 3516, 3572, 3678, 1, 3742, 0, 0, 0, 0x82, NO_TYPES, 3914, 3996, 2, 0, 0, {}, 0},
                    BattleStart{"first_game_monochrome_battle", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4719, 55,
                                66, 3, 2973, 3047, 3171, 1, 3235, 0, 0, 0, 0x82, NO_TYPES, 3410, 3492, 2, 0, 0, {}, 0},
                    BattleStart{"first_game_colour_victory", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66,
                                6, 3516, 3572, 3678, 1, 3742, 0, 0, 0, 0x82, NO_TYPES, 4563, 5887, 1, 3, 70, STRONG_HERO,
                                4184},
                    BattleStart{"first_game_monochrome_victory", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4719, 55,
                                66, 3, 2973, 3047, 3171, 1, 3235, 0, 0, 0, 0x82, NO_TYPES, 4061, 5697, 1, 4, 77, STRONG_HERO,
                                3678},
                    BattleStart{"second_game_colour_battle", "cgb", 1, quillfire_test::SECOND_GAME_CHOICE, 3470, 101,
                                110, 6, 3526, 3619, 3747, 3, 3931, 0, 0, 0, 0x85, NO_TYPES,
                                5259, 5359, 2, 0, 0, WEAK_PARTY, 4660}),
    [](const testing::TestParamInfo<BattleStart>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
