// Battles set up with the save-record menu's tools: a guest machine put in
// top-level state 4 (its menu list, as the message list screen of a game in
// progress asks for it) gives the savestate the program starts from. The
// script opens the party editor, sets the party up (composition, levels,
// items), applies it with B, opens the battle tool, picks a game and zone and
// starts the battle with A, then gives the party's commands round by round
// to the battle's end and the field.
// Checked: key frames, the entry trace (no trap, the battle's states), the
// state dump (battle_result, the records, gold) and a differential run from
// the battle's start on, falling back only where the entry list says; in
// the runs against the runs' own enemy types of zones $3D and $3E
// (tests/game/battle/mode/fixture/test_enemy_types.asm, laid over the image
// with a data mod), the order of the enemy action handlers entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "guest_machine.h"
#include "home/kernel/main_loop_support.h"
#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "runtime/savestate.h"
#include "state_dump.h"
#include "test_content.h"

namespace {

using quillfire_test::GuestMachine;
using quillfire_test::GuestOptions;
using quillfire_test::GuestPath;

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876, GAME_SELECT = 0xC8EA,
                   FIELD_FLAGS = 0xC8EB, BATTLE_RESULT = 0xD2C1, GOLD = 0xCA88;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, LEVEL = 0x08, HIT_POINTS = 0x0C, ITEMS = 0x15;
constexpr uint8_t MENU_LIST = 4, GAME_STATE_FIELD = 1, FIELD_STARTED = 0x01;

uint16_t cell(int member, uint16_t field) { return uint16_t(RECORDS + RECORD_SIZE * member + field); }

// A machine idling in the main loop's state 2 on a clean screen, then state
// 4 asked for as the message list screen asks for it, its menu list set up:
// saved to `path`. The records carry the names of a game in progress and the
// field counts as set up, so that it keeps the party after the battle.
void write_menu_state(uint32_t model, const std::string& path) {
    namespace frame = quillfire_test::frame;
    GuestOptions options;
    options.model = model;
    options.audio = true;
    GuestMachine m(GuestPath::Translated, options);
    static const uint8_t released[2] = {0x0F, 0x0F};
    m.ctx().joypad_state = released;
    ASSERT_TRUE(m.call(0x00, frame::DMA_COPIER).returned);
    m.write8(frame::CGB_FLAG, model == GB_MODEL_CGB);
    m.write8(frame::LCDC, 0x00), m.write8(frame::LCDC_SHADOW, 0x00);
    m.write8(frame::IE, 0x00);
    m.write8(GAME_STATE, frame::UNUSED_STATE);
    m.write8(STATE_EXIT, 1);
    ASSERT_FALSE(m.call(0x00, frame::MAIN_LOOP, frame::SET_UP_CYCLES).returned) << "the main loop never returns";
    const uint8_t names[3][5] = {
        {0x0A, 0x35, 0x2C, 0x31, 0xF0}, {0x0B, 0x32, 0x2F, 0xF0, 0xF0}, {0x0C, 0x2B, 0x2D, 0x28, 0xF0}};
    for (int member = 0; member < 3; ++member) m.write(cell(member, 0), names[member]);
    m.write8(FIELD_FLAGS, FIELD_STARTED);
    m.write8(GAME_SELECT, 0);
    m.write8(GAME_STATE, MENU_LIST);
    m.write8(MODE_STATE, 0);
    m.write8(STATE_EXIT, 1);
    m.run_frames(30);
    ASSERT_EQ(m.read8(GAME_STATE), MENU_LIST) << "the menu list";
    m.ctx().joypad_state = nullptr;
    ASSERT_TRUE(gb_context_save_state_file(&m.ctx(), path.c_str()));
}

// bare_victory: a victory without reward (no experience, no gold), which
// leaves the level-up machine out.
enum class Outcome { flight, defeat, victory, bare_victory };

struct Press {
    int frame;
    const char* pad;
};

// A member as the party editor sets it up: its level value and items, the
// equipped ones marked.
struct Member {
    int level;
    std::vector<uint8_t> items;
    std::vector<bool> equipped = {};
};

struct ToolBattle {
    const char* name;
    const char* model;
    int game;
    int composition;  // the party editor's composition code
    std::vector<Member> members;
    int zone;                     // the battle tool's zone
    std::vector<Press> commands;  // frames counted from the battle tool's A
    std::vector<int> key_frames;  // the same
    int length;                   // frames of the run from the battle tool's A on
    Outcome outcome;
    uint8_t result;  // battle_result
    uint32_t gold;
    std::vector<uint8_t> levels;      // the three records' level bytes
    std::vector<uint8_t> hit_points;  // and their current hit points
    std::vector<uint8_t> hero_items;  // the first record's ten item slots
    // The enemies' action codes in the order their handlers are entered;
    // codes that share a handler are told apart by their place only.
    std::vector<uint8_t> enemy_actions = {};
    int differential_frames = 0;            // 0: the whole run
    std::vector<const char*> entered = {};  // entries the run must reach
};

constexpr int GAP = 6;      // frames from one tap to the next
constexpr int OPENED = 50;  // frames a tool or the menu list takes to open
constexpr int EDITOR_ITEM_COUNT = 0x66;

// The script's taps in the menu, the editor and the tool; `start` is set to
// the frame of the battle tool's A.
class MenuScript {
  public:
    std::vector<Press> presses;
    int at = 10;

    void tap(const char* pad, int count = 1) {
        for (int i = 0; i < count; ++i, at += GAP) presses.push_back({at, pad});
    }
    void wait(int frames) { at += frames; }
    // From row `row` to row `to` of the editor.
    void rows(int& row, int to) {
        tap(to > row ? "D" : "U", to > row ? to - row : row - to);
        row = to;
    }
    // A value stepped from 0 to `value` of `count`, the shorter way round.
    void step(int value, int count) {
        if (value <= count / 2)
            tap("R", value);
        else
            tap("L", count - value);
    }
};

// The party editor's level values of a member: its levels plus one.
int level_count(int game, int member) {
    constexpr int SECOND_GAME[3] = {0x33, 0x2E, 0x24};
    return game == 0 ? 0x1F : SECOND_GAME[member];
}

MenuScript menu_script(const ToolBattle& k) {
    MenuScript s;
    s.tap("D", 7);  // the party editor
    s.tap("A");
    s.wait(OPENED);
    int row = 0;
    s.step(k.game, 2);
    s.rows(row, 1);
    s.step(k.composition, 5);
    for (int member = 0; member < int(k.members.size()); ++member) {
        const Member& m = k.members[member];
        s.rows(row, 2);
        if (member > 0) s.tap("R");
        s.rows(row, 3);
        s.step(m.level, level_count(k.game, member));
        for (int slot = 0; slot < int(m.items.size()); ++slot) {
            s.rows(row, 4 + slot);
            s.step(m.items[slot], EDITOR_ITEM_COUNT);
            if (slot < int(m.equipped.size()) && m.equipped[slot]) s.tap("A");
        }
    }
    s.tap("B");
    s.wait(OPENED);
    s.tap("D", 2);  // the battle tool
    s.tap("A");
    s.wait(OPENED);
    if (k.game != 0) s.tap("R");
    s.tap("D");
    s.step(k.zone, k.game == 0 ? 22 : 69);
    s.tap("A");
    s.at -= GAP;
    return s;
}

int battle_start(const ToolBattle& k) { return menu_script(k).at; }
int last_frame(const ToolBattle& k) { return battle_start(k) + k.length; }

constexpr int TAP = 2;  // frames a tap holds

// The whole script, or the part still to come at frame `from`, its frames
// counted from there (a tap under way keeps its remaining frames).
std::string script(const ToolBattle& k, int from = 0) {
    const int start = battle_start(k);
    std::vector<Press> all = menu_script(k).presses;
    for (const Press& p : k.commands) all.push_back({start + p.frame, p.pad});
    std::string out;
    for (const Press& p : all) {
        if (p.frame + TAP <= from) continue;
        const int at = std::max(p.frame, from);
        out += (out.empty() ? "" : ",") +
               ("F" + std::to_string(at - from) + ":" + p.pad + ":" + std::to_string(p.frame + TAP - at));
    }
    return out;
}

// The program's script frame f sets the pad from the end of frame f + 1 on
// (f frames shown, and the pad is read once the next frame is done); the
// differential runner's script frame t from the start of frame t + 1, and
// it counts the frame a savestate of a run ended as its frame 1. So the
// rest of the whole run's script after a savestate of its first `saved`
// frames is that script from frame `saved` - 2 on.
constexpr int RUNNER_LEAD = 2;
std::string runner_script(const ToolBattle& k, int saved) { return script(k, saved - RUNNER_LEAD); }
std::string frame_list(const ToolBattle& k) {
    std::string out;
    for (int at : k.key_frames) out += (out.empty() ? "" : ",") + std::to_string(battle_start(k) + at);
    return out;
}

// The outcome's states in the entry trace: reached, and never reached.
struct StatesPassed {
    std::vector<const char*> reached, skipped;
};
StatesPassed states_passed(Outcome outcome) {
    switch (outcome) {
        case Outcome::flight: return {{"48:4af4", "48:4c6d"}, {"48:4b8b", "48:4bef", "48:4bfd"}};
        case Outcome::defeat: return {{"48:4af4", "48:4b8b", "48:4c6d"}, {"48:4bef", "48:4bfd"}};
        case Outcome::victory: return {{"48:4af4", "48:4b8b", "48:4bef", "48:4bfd", "48:4c6d"}, {}};
        case Outcome::bare_victory: return {{"48:4af4", "48:4b8b", "48:4c6d"}, {"48:4bef", "48:4bfd"}};
    }
    return {};
}

constexpr const char* KEY_FRAME_FILE = "battle_tool_frames.txt";

// The text of a state dump's number or array `name`, empty when it has none.
std::string json_field(const std::string& dump, const std::string& name) {
    const size_t key = dump.find("\"" + name + "\":");
    if (key == std::string::npos) return {};
    const size_t from = key + name.size() + 3;
    const size_t end = dump[dump.find_first_not_of(' ', from)] == '[' ? dump.find(']', from) + 1
                                                                      : dump.find_first_of(",\n}", from);
    return end == std::string::npos ? std::string() : dump.substr(from, end - from);
}

// The enemy action handlers 34:5238 by action code $00-$20, from the ROM.
std::vector<std::string> enemy_action_handlers() {
    std::ifstream f(QUILLFIRE_BUILTIN_ROM, std::ios::binary);
    const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    const size_t at = 0x34 * 0x4000 + 0x5238 - 0x4000;
    for (size_t code = 0; code <= 0x20 && at + 2 * code + 1 < rom.size(); ++code) {
        char name[16];
        std::snprintf(name, sizeof name, "52:%04x", rom[at + 2 * code] | rom[at + 2 * code + 1] << 8);
        out.push_back(name);
    }
    return out;
}

class BattleToolProgram : public Program, public testing::WithParamInterface<ToolBattle> {
  protected:
    std::string state_;
    void SetUp() override {
        Program::SetUp();
        const ToolBattle& k = GetParam();
        state_ = (dir_ / "menu.state").string();
        ASSERT_NO_FATAL_FAILURE(write_menu_state(std::string(k.model) == "dmg" ? GB_MODEL_DMG : GB_MODEL_CGB, state_));
        if (k.zone == 0x3D || k.zone == 0x3E) {
            using namespace quillfire_test;
            const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
            std::string error;
            const std::string mod = (dir_ / "enemy_types.gbdmod").string();
            ASSERT_TRUE(write_data_mod(mod, builtin_image(), {content.section("test_enemy_types")}, &error)) << error;
            own_types_ = {"--data-mod", mod};
        }
    }
    // The run with the runs' own enemy types where its zone has them.
    ProgramRun run(std::vector<std::string> args) {
        args.insert(args.end(), own_types_.begin(), own_types_.end());
        return Program::run(args);
    }

  private:
    std::vector<std::string> own_types_;
};

TEST_P(BattleToolProgram, TheBattleEndsAndTheFieldFollows) {
    const ToolBattle& k = GetParam();
    ProgramRun r = run({"--headless", "--model", k.model, "--load-state-file", state_, "--limit-frames",
                        std::to_string(last_frame(k)), "--input", script(k), "--dump-frames", frame_list(k),
                        "--trace-entries", "entries.txt", "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Executed unused opcode"), std::string::npos) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;

    EXPECT_EQ(traced("15:4497"), 1u) << "the party editor's set-up, once";
    EXPECT_GT(traced("15:539f"), 0u) << "the party editor's frames";
    EXPECT_EQ(traced("15:4323"), 1u) << "the battle tool's set-up, once";
    EXPECT_GT(traced("15:4b33"), 0u) << "the battle tool's frames";
    EXPECT_EQ(traced("48:46e6"), 1u) << "the battle's set-up, once";
    EXPECT_EQ(traced("48:4c77"), 1u) << "to the field, once";
    EXPECT_EQ(traced("1:4001"), 1u) << "the field's set-up, once, after the battle";
    const StatesPassed states = states_passed(k.outcome);
    for (const char* entry : states.reached) EXPECT_GT(traced(entry), 0u) << entry << " reached";
    for (const char* entry : states.skipped) EXPECT_EQ(traced(entry), 0u) << entry << " not reached";
    for (const char* entry : k.entered) EXPECT_GT(traced(entry), 0u) << entry << " reached";

    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), GAME_STATE_FIELD);
    EXPECT_EQ(s.at(GAME_SELECT), k.game);
    EXPECT_EQ(s.at(BATTLE_RESULT), k.result) << "battle_result";
    EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), k.gold) << "gold";
    std::vector<uint8_t> levels, hit_points, items;
    for (int member = 0; member < 3; ++member) {
        levels.push_back(s.at(cell(member, LEVEL)));
        hit_points.push_back(s.at(cell(member, HIT_POINTS)));
    }
    for (int slot = 0; slot < 10; ++slot) items.push_back(s.at(uint16_t(cell(0, ITEMS) + slot)));
    EXPECT_EQ(levels, k.levels) << "the level bytes";
    EXPECT_EQ(hit_points, k.hit_points) << "the hit points";
    EXPECT_EQ(items, k.hero_items) << "the first record's item slots";
}

class BattleToolEnemyActions : public BattleToolProgram {};

TEST_P(BattleToolEnemyActions, EnemiesTakeTheirActionsInOrder) {
    const ToolBattle& k = GetParam();
    ProgramRun r = run({"--headless", "--model", k.model, "--load-state-file", state_, "--limit-frames",
                        std::to_string(last_frame(k)), "--input", script(k), "--trace-entries", "entries.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> handlers = enemy_action_handlers();
    ASSERT_EQ(handlers.size(), 0x21u);
    std::vector<std::string> expected, taken;
    for (uint8_t code : k.enemy_actions) expected.push_back(handlers[code]);
    std::ifstream f(dir_ / "entries.txt");
    for (std::string line; std::getline(f, line);) {
        if (std::find(handlers.begin(), handlers.end(), line) != handlers.end()) taken.push_back(line);
    }
    EXPECT_EQ(taken, expected) << "the enemy action handlers entered, in order";
}

TEST_P(BattleToolProgram, DifferentialRunMatchesThroughTheBattle) {
    const ToolBattle& k = GetParam();
    // saved at the battle tool's A: the runs compared start with the battle
    const int start = battle_start(k);
    const std::string battle = (dir_ / "battle.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--load-state-file", state_, "--limit-frames",
                             std::to_string(start), "--input", script(k), "--save-state-file", battle});
    ASSERT_EQ(before.status, 0) << before.err;
    // the whole run's end is one frame later in the runner's count
    ProgramRun r = run({"--headless", "--differential", "--differential-state", battle, "--differential-frames",
                        std::to_string(k.differential_frames ? k.differential_frames : k.length + 1), "--model",
                        k.model, "--input", runner_script(k, start), "--dump-state", "state.json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    if (k.differential_frames) return;
    // The same battle as the whole run's, to the same end.
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(BATTLE_RESULT), k.result) << "battle_result";
    EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), k.gold) << "gold";
    ProgramRun whole = run({"--headless", "--model", k.model, "--load-state-file", state_, "--limit-frames",
                            std::to_string(last_frame(k)), "--input", script(k), "--dump-state", "whole.json"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const std::string replayed = read_text_file((dir_ / "state.json").string()),
                      full = read_text_file((dir_ / "whole.json").string());
    EXPECT_EQ(json_field(replayed, "total_cycles"), json_field(full, "total_cycles")) << "the same end";
    EXPECT_EQ(json_field(replayed, "pc"), json_field(full, "pc"));
    // (The bank-1 WRAM holds the stack, whose bytes below the stack pointer
    // the stepped machine leaves otherwise.)
    for (const char* ram : {"wram_bank_0_c000_cfff", "hram_ff80_fffe"}) {
        EXPECT_EQ(json_field(replayed, ram), json_field(full, ram)) << ram;
    }
}

// The command menus: Fight, Item / Cast, Flee in the first game; Fight,
// Item / Flee, Defend for the second game's first member and Fight, Item /
// Cast, Defend for the others; the cursor on Fight at each command. A
// round's taps, 30 frames apart from `at` on (counted from the battle tool's
// A).
std::vector<Press> round(int at, std::vector<const char*> pads) {
    std::vector<Press> out;
    for (const char* pad : pads) out.push_back({at, pad}), at += 30;
    return out;
}
std::vector<Press> rounds(std::vector<std::vector<Press>> all) {
    std::vector<Press> out;
    for (const auto& r : all) out.insert(out.end(), r.begin(), r.end());
    return out;
}

// The first member's guard (Right, Down, A) tapped over and over from `from`
// to `to`, 30 frames apart; a tap that misses the menu makes it an attack,
// which the test enemies' defence stops.
std::vector<Press> guards(int from, int to) {
    std::vector<Press> out;
    const char* pads[3] = {"R", "D", "A"};
    for (int at = from, i = 0; at <= to; at += 30, i = (i + 1) % 3) out.push_back({at, pads[i]});
    return out;
}

// The first member's item in slot `slot` used from `at` on (Right to Item,
// A, Down to the slot, A), with `then` more A taps for a target list.
std::vector<Press> item_round(int at, int slot, int then = 0) {
    std::vector<Press> out = {{at, "R"}, {at + 30, "A"}};
    at += 60;
    for (int i = 0; i < slot; ++i, at += 30) out.push_back({at, "D"});
    for (int i = 0; i <= then; ++i, at += 30) out.push_back({at, "A"});
    return out;
}

const std::vector<uint8_t> NO_ITEMS(10, 0);
const std::vector<uint8_t> HERB = {0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// clang-format off
// The hero alone on guard against the runs' own types $6B (actions 00 01
// 04 06 09 0A 0B 15) and $6C (0C 0D 0E 0F 11 1E 1D 05), which take
// their actions in order; $0F finds nobody to revive and gives way
// to $11, $1D strikes twice, the flight of $6C ends its turns; then
// the hero flees
const ToolBattle ENEMY_ACTIONS_0{"second_game_colour_actions_0", "cgb", 1, 1, {{30, {}}}, 0x3D,
    rounds({guards(150, 3900), {{4300, "D"}, {4330, "A"}}}),
    {100, 600, 1300, 2000, 2700, 3400, 4100, 4400, 4499}, 4500, Outcome::flight, 0x82, 0, {29, 0, 0},
    {143, 0, 0}, NO_ITEMS,
    {0x0C, 0x00, 0x01, 0x0D, 0x0E, 0x04, 0x06, 0x0F, 0x11, 0x1E, 0x09, 0x1D, 0x1D, 0x0A, 0x0B, 0x05, 0x15},
    0};

// The hero alone, at level 50, against $6D (07 08 10 1F 17 18 19 16)
// and $6E (1C 02 12 13 14 1A 1B 03), whose call for help brings a
// second $6E; state actions on a hero who has the state already give
// way to the next; then the hero flees
const ToolBattle ENEMY_ACTIONS_1{"second_game_colour_actions_1", "cgb", 1, 1, {{50, {}}}, 0x3E,
    rounds({guards(150, 3270), {{3700, "D"}, {3730, "A"}}}),
    {100, 700, 1400, 2100, 2800, 3500, 3750, 3999}, 4000, Outcome::flight, 0x82, 0, {49, 0, 0},
    {31, 0, 0}, NO_ITEMS,
    {0x07, 0x1C, 0x02, 0x08, 0x02, 0x10, 0x12, 0x12, 0x1F, 0x13, 0x13, 0x14, 0x17, 0x14, 0x1A, 0x1A, 0x18,
        0x19, 0x1B, 0x1B, 0x03, 0x03, 0x16, 0x07},
    0};

INSTANTIATE_TEST_SUITE_P(
    Runs, BattleToolProgram,
    testing::Values(
        // the hero at level 10 with a herb, zone 0: the herb, the spell Mend,
        // then an attack fells the enemy
        ToolBattle{"first_game_colour_victory", "cgb", 0, 1, {{10, {0x12}}}, 0,
                   rounds({round(130, {"R", "A", "A", "A"}), round(440, {"D", "A", "A", "A"}), round(800, {"A", "A"})}),
                   {64, 150, 170, 230, 270, 485, 620, 830, 900, 1120, 1399}, 1400, Outcome::victory, 1, 6, {9, 0, 0},
                   {60, 0, 0}, HERB},
        // the same hero and zone: Right, Down to the flight
        ToolBattle{"first_game_colour_flight", "cgb", 0, 1, {{10, {0x12}}}, 0,
                   rounds({round(130, {"R", "D", "A"})}),
                   {160, 250, 300, 599}, 600, Outcome::flight, 0x82, 0, {9, 0, 0}, {68, 0, 0}, HERB},
        // the hero at level 1 attacks the second special enemy and falls
        ToolBattle{"first_game_colour_defeat", "cgb", 0, 1, {{1, {}}}, 21,
                   rounds({round(130, {"A", "A"})}),
                   {150, 210, 280, 330, 450, 999}, 1000, Outcome::defeat, 2, 0, {0, 0, 0}, {15, 0, 0}, NO_ITEMS},
        // the hero puts the accessory $14 on from the item list, then the
        // spell Spark fells the enemy
        ToolBattle{"first_game_colour_aegis", "cgb", 0, 1, {{10, {0x14}}}, 0,
                   rounds({round(130, {"R", "A", "A", "A", "A"}), round(460, {"D", "A", "D", "A", "A"})}),
                   {145, 175, 225, 300, 525, 570, 675, 780, 885, 1199}, 1200, Outcome::victory, 1, 6, {9, 0, 0}, {67, 0, 0},
                   {0x94, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // the same three on the monochrome machine, whose command menu opens
        // later
        ToolBattle{"first_game_monochrome_victory", "dmg", 0, 1, {{10, {0x12}}}, 0,
                   rounds({round(170, {"R", "A", "A", "A"}), round(370, {"D", "A", "A", "A"}),
                           round(700, {"A", "A"})}),
                   {160, 220, 310, 420, 560, 720, 790, 970, 1120, 1399}, 1400, Outcome::victory, 1, 4, {9, 0, 0},
                   {67, 0, 0}, HERB},
        ToolBattle{"first_game_monochrome_flight", "dmg", 0, 1, {{10, {0x12}}}, 0,
                   rounds({round(170, {"R", "D", "A"})}),
                   {160, 220, 290, 599}, 600, Outcome::flight, 0x82, 0, {9, 0, 0}, {68, 0, 0}, HERB},
        ToolBattle{"first_game_monochrome_defeat", "dmg", 0, 1, {{1, {}}}, 21,
                   rounds({round(170, {"A", "A"})}),
                   {160, 250, 325, 370, 420, 999}, 1000, Outcome::defeat, 2, 0, {0, 0, 0}, {15, 0, 0}, NO_ITEMS},
        // a party of three in zone 1: the hero's herb on itself, Mend cast by
        // the second member, the third on guard; then all three attack
        ToolBattle{"second_game_colour_victory", "cgb", 1, 3, {{30, {0x12}}, {30, {}}, {25, {}}}, 1,
                   rounds({round(130, {"R", "A", "A", "A", "D", "A", "A", "A", "R", "D", "A"}),
                           round(1080, {"A", "A", "A", "A", "A", "A"})}),
                   {145, 205, 325, 385, 1050, 1350, 1650, 1999}, 2000, Outcome::victory, 1, 44, {29, 29, 24},
                   {148, 137, 117}, NO_ITEMS},
        // the same party: the hero leads the flight (Down, A)
        ToolBattle{"second_game_colour_flight", "cgb", 1, 3, {{30, {0x12}}, {30, {}}, {25, {}}}, 1,
                   rounds({round(130, {"D", "A"})}),
                   {150, 205, 325, 599}, 600, Outcome::flight, 0x82, 0, {29, 29, 24}, {148, 137, 117}, HERB},
        // a party of three at level 1 against the last special enemy falls in
        // three rounds; the hero wakes again
        ToolBattle{"second_game_colour_defeat", "cgb", 1, 3, {{1, {}}, {1, {}}, {1, {}}}, 68,
                   rounds({round(130, {"A", "A", "A", "A", "A", "A"}), round(1060, {"A", "A", "A", "A", "A", "A"}),
                           round(1790, {"A", "A"})}),
                   {150, 400, 1800, 2000, 2299}, 2300, Outcome::defeat, 2, 0, {0, 0, 0}, {28, 0, 0}, NO_ITEMS},
        // the same party's spells: the hero on guard, Bol casts Bolt at one
        // enemy, Chje casts Restore on the hero (the other enemy flees); then
        // the hero and Bol attack and Chje casts Slow
        ToolBattle{"second_game_colour_spells", "cgb", 1, 3, {{30, {0x12}}, {30, {}}, {25, {}}}, 1,
                   rounds({round(197, {"R", "D", "A", "D", "A", "D", "A", "D", "A", "D", "A", "A", "A"}),
                           round(1100, {"A", "A", "A", "A", "D", "A", "D", "A", "A"})}),
                   {240, 330, 420, 480, 540, 790, 920, 1110, 1260, 1320, 1400, 1550, 1750, 1999}, 2000, Outcome::victory, 1,
                   16, {29, 29, 24}, {148, 137, 117}, HERB},
        // items in battle, after the enemies strike first: the hero puts the
        // weapon $01 on (Wear) and attacks with it, the second member throws
        // $49 at the group, the third uses the weapon $06's spell; in the
        // second round the hero picks the herb and the second member $08,
        // but the third's $13 fells the last enemy first
        ToolBattle{"second_game_colour_items", "cgb", 1, 3, {{30, {0x01, 0x14, 0x12}}, {30, {0x49, 0x08}}, {25, {0x06, 0x13}}}, 1,
                   rounds({round(560, {"R", "A", "D", "A", "D", "A", "A", "R", "A", "A", "A", "R", "A", "A", "A"}),
                           round(2004, {"R", "A", "D", "A", "A", "R", "A", "A", "R", "A", "D", "A", "A"})}),
                   {665, 725, 1140, 1280, 1420, 1490, 2035, 2100, 2180, 2300, 2420, 2800, 2999}, 3000, Outcome::victory, 1, 60,
                   {29, 29, 24}, {144, 137, 116}, {0x81, 0x12, 0x14, 0, 0, 0, 0, 0, 0, 0}},
        // the hero alone uses the item $09, which has no effect in battle
        // (34:6235) and is kept; then flees
        ToolBattle{"second_game_colour_no_effect", "cgb", 1, 1, {{30, {0x09}}}, 1,
                   {{130, "R"}, {160, "A"}, {190, "A"}, {220, "A"}, {250, "A"}, {700, "D"}, {730, "A"}},
                   {190, 260, 700, 760, 1099}, 1100, Outcome::flight, 0x82, 0, {29, 0, 0}, {147, 0, 0},
                   {0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0, {"52:6235"}},
        // the hero alone wears the accessory $21 (equipped in the editor) and
        // uses it: it will not let go ($65); then puts the accessory $5E on
        // ($64, kept as $DE); the first flight fails, the second succeeds
        ToolBattle{"second_game_colour_worn", "cgb", 1, 1, {{30, {0x21, 0x5E}, {true}}}, 1,
                   {{130, "R"}, {160, "A"}, {190, "A"}, {700, "R"}, {730, "A"}, {760, "D"}, {790, "A"}, {1300, "D"},
                    {1330, "A"}, {1750, "D"}, {1780, "A"}},
                   {180, 260, 760, 850, 1300, 1750, 2099}, 2100, Outcome::flight, 0x82, 0, {29, 0, 0}, {145, 0, 0},
                   {0xA1, 0xDE, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0, {"52:6297"}},
        // the hero alone at level 30 against the second special enemy casts
        // the rest of its list: Chill (the enemy is not affected), Doze (it
        // can cast no more), Restore on itself, Flare (not affected either);
        // then flees
        ToolBattle{"first_game_colour_more_spells", "cgb", 0, 1, {{30, {}}}, 21,
                   {{130, "D"}, {160, "A"}, {190, "D"}, {220, "D"}, {250, "A"}, {280, "A"}, {560, "D"}, {590, "A"},
                    {620, "R"}, {650, "A"}, {680, "A"}, {1000, "D"}, {1030, "A"}, {1060, "R"}, {1090, "D"},
                    {1120, "A"}, {1150, "A"}, {1450, "D"}, {1480, "A"}, {1510, "R"}, {1540, "D"}, {1570, "D"},
                    {1600, "A"}, {1630, "A"}, {2100, "R"}, {2130, "D"}, {2160, "A"}},
                   {70, 185, 275, 455, 630, 930, 1120, 1200, 1630, 2000, 2230, 2599}, 2600, Outcome::flight, 0x82, 0,
                   {29, 0, 0}, {126, 0, 0}, NO_ITEMS},
        // the party of three against the last special enemy: the hero on
        // guard both rounds; Bol casts Drain, then Gust; Chje casts Shield,
        // then attacks (Gust takes no target, so the tap for one falls on
        // Chje's command menu: Fight); then the hero leads the flight
        ToolBattle{"second_game_colour_more_spells", "cgb", 1, 3, {{30, {}}, {30, {}}, {25, {}}}, 68,
                   {{130, "R"}, {160, "D"}, {190, "A"}, {220, "D"}, {250, "A"}, {280, "D"}, {310, "D"}, {340, "A"},
                    {370, "A"}, {400, "D"}, {430, "A"}, {460, "D"}, {490, "D"}, {520, "A"}, {550, "A"}, {1180, "R"},
                    {1210, "D"}, {1240, "A"}, {1270, "D"}, {1300, "A"}, {1330, "R"}, {1360, "D"}, {1390, "A"},
                    {1420, "A"}, {1450, "D"}, {1480, "A"}, {1510, "R"}, {1540, "A"}, {1570, "A"}, {2330, "D"},
                    {2360, "A"}},
                   {100, 335, 365, 515, 545, 940, 1320, 1360, 1760, 2400, 2999}, 3000, Outcome::flight, 0x82, 0,
                   {29, 29, 24}, {98, 43, 16}, NO_ITEMS},
        // the party of three against the runs' own types of zone $3D, the hero
        // on guard every round: Bol casts Smite, Haste (SQUINTER falls and
        // CHITTER raises it), Raise on the hero (nothing happens: nobody has
        // fallen), Restore, attacks twice, then Storm, which fells the enemy
        // and Bol; Chje casts Blind, Mute, Renew, Quake, Raise (nothing
        // happens), Tempest (CHITTER has fled); those types bring no
        // reward
        ToolBattle{"second_game_colour_member_spells", "cgb", 1, 3, {{30, {}}, {30, {}}, {25, {}}}, 0x3D,
                   {{130, "R"}, {160, "D"}, {190, "A"}, {250, "D"}, {280, "A"}, {310, "R"}, {340, "D"}, {370, "D"},
                    {400, "A"}, {460, "D"}, {490, "A"}, {520, "R"}, {550, "A"}, {580, "A"}, {1360, "R"}, {1390, "D"},
                    {1420, "A"}, {1480, "D"}, {1510, "A"}, {1540, "R"}, {1570, "R"}, {1600, "A"}, {1630, "A"},
                    {1690, "D"}, {1720, "A"}, {1750, "R"}, {1780, "D"}, {1810, "A"}, {1840, "A"}, {2420, "R"},
                    {2450, "D"}, {2480, "A"}, {2540, "D"}, {2570, "A"}, {2600, "R"}, {2630, "R"}, {2660, "D"},
                    {2690, "A"}, {2720, "A"}, {2780, "D"}, {2810, "A"}, {2840, "R"}, {2870, "D"}, {2900, "A"},
                    {2930, "A"}, {3720, "R"}, {3750, "D"}, {3780, "A"}, {3840, "D"}, {3870, "A"}, {3900, "R"},
                    {3930, "A"}, {3960, "A"}, {4020, "D"}, {4050, "A"}, {4080, "R"}, {4110, "D"}, {4140, "D"},
                    {4170, "A"}, {4200, "A"}, {4780, "R"}, {4810, "D"}, {4840, "A"}, {4900, "A"}, {4930, "A"},
                    {4990, "D"}, {5020, "A"}, {5050, "R"}, {5080, "R"}, {5110, "A"}, {6020, "R"}, {6050, "D"},
                    {6080, "A"}, {6140, "A"}, {6170, "A"}, {6230, "D"}, {6260, "A"}, {6290, "R"}, {6320, "R"},
                    {6350, "D"}, {6380, "A"}, {6410, "A"}, {7100, "R"}, {7130, "D"}, {7160, "A"}, {7220, "A"},
                    {7250, "A"}, {7310, "D"}, {7340, "A"}, {7370, "R"}, {7400, "R"}, {7430, "D"}, {7460, "D"},
                    {7490, "A"}, {7520, "A"}, {8040, "R"}, {8070, "D"}, {8100, "A"}, {8160, "D"}, {8190, "A"},
                    {8220, "R"}, {8250, "R"}, {8280, "D"}, {8310, "D"}, {8340, "A"}, {8400, "A"}, {8430, "A"}},
                   {140, 380, 640, 960, 1600, 2000, 2700, 2980, 3180, 4260, 4400, 5110, 5170, 6460, 6500, 7490, 7595,
                    8500, 8600, 8690, 8999}, 9000, Outcome::bare_victory, 1, 0, {29, 29, 24}, {148, 0, 117}, NO_ITEMS},
        // the hero alone puts the accessory $22 on ($64, kept as $A2), uses
        // the told items $1E and $4C (their messages $50 and $51, both kept),
        // falls asleep twice, uses $22 again: it will not let go ($65); then
        // flees
        ToolBattle{"second_game_colour_told", "cgb", 1, 1, {{30, {0x22, 0x1E, 0x4C}}}, 1,
                   rounds({item_round(130, 0), item_round(700, 1), item_round(1363, 2), item_round(3200, 0),
                           {{3600, "D"}, {3630, "A"}}}),
                   {190, 250, 850, 1510, 3220, 3310, 3650, 3999}, 4000, Outcome::flight, 0x82, 0, {29, 0, 0}, {136, 0, 0},
                   {0xA2, 0x1E, 0x4C, 0, 0, 0, 0, 0, 0, 0}, {}, 0, {"52:6297", "52:6417", "52:641b"}},
        // the hero alone wears the weapon $33 (Use/Wear -> Wear, kept as
        // $B3) and attacks the second group with it; the weapon $01 worn in
        // its place: $33 will not let go ($65), the attack on that group
        // follows; then the item $1B is blown and the last enemy flees
        ToolBattle{"second_game_colour_reaper", "cgb", 1, 1, {{30, {0x33, 0x01, 0x1B}}}, 1,
                   rounds({{{130, "R"}, {160, "A"}, {190, "A"}, {220, "D"}, {250, "A"}, {280, "D"}, {310, "A"}},
                           {{880, "R"}, {910, "A"}, {940, "D"}, {970, "A"}, {1000, "D"}, {1030, "A"}, {1060, "D"},
                            {1090, "A"}},
                           item_round(1652, 2)}),
                   {220, 280, 400, 1030, 1120, 1240, 1690, 1870, 1990, 2599}, 2600, Outcome::victory, 1, 32, {29, 0, 0},
                   {148, 0, 0}, {0xB3, 0x01, 0x1B, 0, 0, 0, 0, 0, 0, 0}, {}, 0, {"52:65de", "52:6414"}},
        // member items, party of three: the hero's $41 heals its user, Bol's
        // $4D gives magic back, Chje's $48 on the hero (not poisoned) changes
        // nothing; then Bol's $62 on the hero (no magic maximum) changes
        // nothing, Chje on guard, the hero's $59 does nothing; the hero leads
        // the flight
        ToolBattle{"second_game_colour_members", "cgb", 1, 3, {{30, {0x41, 0x59}}, {30, {0x4D, 0x62}}, {25, {0x48}}}, 1,
                   rounds({round(130, {"R", "A", "A", "R", "A", "A", "R", "A", "A", "A"}),
                           round(1100, {"R", "A", "D", "A", "R", "A", "D", "A", "A", "R", "D", "A"}), round(2010, {"D", "A"})}),
                   {190, 280, 370, 460, 610, 730, 1540, 1600, 1690, 2110, 2799}, 2800, Outcome::flight, 0x82, 0,
                   {29, 29, 24}, {147, 136, 116}, {0x41, 0x59, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0,
                   {"52:6326", "52:64c9", "52:642b", "52:654b", "52:652f"}},
        // the same party: the hero raises $1A (no sleeper in enemy slot 0:
        // nothing happens, kept), Bol plays $16 (nothing happens), Chje
        // throws $17 at a group and fells an enemy; then the hero leads the
        // flight
        ToolBattle{"second_game_colour_thrown", "cgb", 1, 3, {{30, {0x1A}}, {30, {0x16}}, {25, {0x17}}}, 1,
                   rounds({round(130, {"R", "A", "A", "R", "A", "A", "R", "A", "A", "A"}), round(1300, {"D", "A"})}),
                   {190, 280, 370, 400, 490, 640, 730, 790, 850, 1390, 1999}, 2000, Outcome::flight, 0x82, 0,
                   {29, 29, 24}, {148, 137, 117}, {0x1A, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0,
                   {"52:63dc", "52:63a1", "52:63a9"}},
        // the same party: Bol uses the told item $5D ($53), Chje $15 (its
        // message $56), the hero the told item $4E ($52), all kept; then the
        // hero leads the flight
        ToolBattle{"second_game_colour_told_more", "cgb", 1, 3, {{30, {0x4E}}, {30, {0x5D}}, {25, {0x15}}}, 1,
                   rounds({round(130, {"R", "A", "A", "R", "A", "A", "R", "A", "A"}), round(1300, {"D", "A"})}),
                   {190, 280, 370, 430, 460, 520, 580, 640, 700, 1390, 1999}, 2000, Outcome::flight, 0x82, 0,
                   {29, 29, 24}, {148, 137, 117}, {0x4E, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0,
                   {"52:641f", "52:6423", "52:6399"}},
        // the hero and Bol at level 30, Chje at level 1, against the last
        // special enemy: all three on guard, Chje falls to the lightning;
        // the hero uses $5A on Chje, who rises again with 32 hit points and
        // the $5A is gone (the second stays; Down twice to Chje in the member
        // list); then the hero leads the flight
        ToolBattle{"second_game_colour_revival", "cgb", 1, 3, {{30, {0x5A, 0x5A}}, {30, {}}, {1, {}}}, 68,
                   rounds({guards(130, 370), {{800, "R"}, {830, "A"}, {860, "A"}, {890, "D"}, {920, "D"}, {950, "A"}}, guards(980, 1040), {{1410, "D"}, {1440, "A"}}}),
                   {600, 870, 1380, 1500, 2099}, 2100, Outcome::flight, 0x82, 0, {29, 29, 0}, {60, 66, 32},
                   {0x5A, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0, {"52:6341"}},
        ENEMY_ACTIONS_0, ENEMY_ACTIONS_1),
    [](const testing::TestParamInfo<ToolBattle>& info) { return std::string(info.param.name); });

// The runs against the runs' own enemy types.
INSTANTIATE_TEST_SUITE_P(
    Runs, BattleToolEnemyActions, testing::Values(ENEMY_ACTIONS_0, ENEMY_ACTIONS_1),
    [](const testing::TestParamInfo<ToolBattle>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
