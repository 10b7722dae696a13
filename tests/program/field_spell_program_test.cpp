// The first game's hero casts the ward from the command menu on the world
// map, continued from a battery file the test writes from a new game: B opens
// the menu, Right and A choose the spell command, Down four times and A cast
// the fifth field spell; the message is read, B closes the menu. Key frames
// (the spell list, the message, the field again), the state at the end (the
// ward and its step count, the cost paid, the menu closed) and the
// differential run over the cast. Then, in the same way, the hero healing
// itself, the hero refused for too few magic points, and the second game's
// caster healing a hurt member; the light on a dark map, growing, then
// burning down a unit over the party's steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "record_program.h"
#include "state_dump.h"
#include "support/new_game_script.h"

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

using Cells = RecordProgram::Cells;

class FieldSpellProgram : public RecordProgram, public testing::WithParamInterface<SpellRun> {
  protected:
    // The hero knowing all its spells.
    void write_the_record() {
        const SpellRun& k = GetParam();
        write_record(k.model, quillfire_test::FIRST_GAME_CHOICE, 0, k.field_frame, k.cell_x, k.cell_y,
                     {{HERO_SPELLS, 10}, {HERO_MP, HERO_MP_BEFORE}});
    }
};

TEST_P(FieldSpellProgram, TheWardIsCastOnTheWorldMap) {
    const SpellRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(LAST_FRAME), "--input",
                        continue_script() + "," + spell_script(), "--dump-frames", KEY_FRAMES, "--dump-state",
                        "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(k.name);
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


// ---- Heals and refusals ----------------------------------------------------

// A cast from the command menu of a continued game: the record's cells
// changed, the presses counted from CAST_MENU, the cells checked at the end.
struct Press {
    int at;
    const char* pad;  // the pad, held two frames unless it says how long
};
struct CastRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;
    uint8_t cell_x, cell_y;
    Cells record;
    std::vector<Press> presses;
    std::vector<int> key_frames;          // after CAST_MENU
    Cells expected;                       // exact cells at the end
    uint16_t ranged_cell;                 // 0: none; else a cell in [low, high] at the end
    uint8_t low, high;
    int length = 700;  // frames from CAST_MENU to the end
};
void PrintTo(const CastRun& k, std::ostream* os) { *os << k.name; }
constexpr int CAST_MENU = 2800;
constexpr uint16_t HERO = 0xC9E0, MEMBER_1 = HERO + 42, MEMBER_2 = HERO + 84;
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint8_t HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E, SPELLS = 0x1F;

std::string cast_presses(const std::vector<Press>& list, int first) {
    std::string out;
    for (const Press& p : list)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + p.at) + ":" + p.pad +
                                           (std::string(p.pad).find(':') == std::string::npos ? ":2" : ""));
    return out;
}
std::string cast_frames(const std::vector<int>& list) {
    std::string out;
    for (int at : list) out += (out.empty() ? "" : ",") + std::to_string(CAST_MENU + at);
    return out;
}

// The first game's hero, hurt, with `mp` magic points and ten spells.
Cells hurt_hero(uint8_t mp) {
    return {{uint16_t(HERO + HP), 5}, {uint16_t(HERO + MAX_HP), 20}, {uint16_t(HERO + MP), mp},
            {uint16_t(HERO + SPELLS), 10}};
}
// The second game's party of three: member 1 knows thirteen spells, member 2
// is hurt.
Cells party_with_a_caster() {
    Cells cells{{PARTY_COUNT, 3}, {PARTY_ORDER, 0}, {PARTY_ORDER + 1, 1}, {PARTY_ORDER + 2, 2}};
    auto member = [&](uint16_t at, std::vector<uint8_t> name, uint8_t hp, uint8_t max_hp, uint8_t mp, uint8_t spells) {
        name.resize(8, 0xF0);
        for (size_t i = 0; i < 42; ++i) cells.emplace_back(uint16_t(at + i), 0);
        for (size_t i = 0; i < 8; ++i) cells.emplace_back(uint16_t(at + i), name[i]);
        cells.insert(cells.end(), {{uint16_t(at + HP), hp}, {uint16_t(at + MAX_HP), max_hp},
                                   {uint16_t(at + MP), mp}, {uint16_t(at + SPELLS), spells}});
    };
    member(MEMBER_1, {0x0B, 0x18}, 30, 30, 12, 13);
    member(MEMBER_2, {0x0C, 0x22}, 10, 40, 0, 0);
    return cells;
}

// B opens the menu, Right and A the spell command, A the first spell; its
// message read, B closes the menu.
const std::vector<Press> FIRST_SPELL = {{0, "B"}, {100, "R"}, {130, "A"}, {200, "A"}, {400, "A"}, {500, "B"}};
// The second game: Down and A choose member 1, A the first spell, Down
// twice and A the target member 2; the message read, B closes the menu.
const std::vector<Press> HEAL_MEMBER_2 = {{0, "B"},   {100, "R"}, {130, "A"}, {200, "D"}, {230, "A"},
                                          {290, "A"}, {340, "D"}, {360, "D"}, {400, "A"}, {560, "A"},
                                          {620, "B"}};

// On the dark map: Down and A the light, its message read (the light
// closes the menu), then ten steps down and up.
std::vector<Press> light_and_walk() {
    std::vector<Press> out = {{0, "B"}, {100, "R"}, {130, "A"}, {200, "D"}, {220, "A"}, {400, "A"}};
    for (int i = 0; i < 10; ++i) out.push_back({480 + 40 * i, i % 2 ? "U:16" : "D:16"});
    return out;
}
using dark_map::LIGHT_MODE, dark_map::LIGHT_RADIUS, dark_map::on_the_dark_map;

class FieldCastProgram : public RecordProgram, public testing::WithParamInterface<CastRun> {
  protected:
    void write_the_record() {
        const CastRun& k = GetParam();
        write_record(k.model, k.choice, k.game, k.field_frame, k.cell_x, k.cell_y, k.record);
    }
    std::string continue_with() const { return std::string(GetParam().choice) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }
};

TEST_P(FieldCastProgram, TheCastAndItsOutcome) {
    const CastRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(CAST_MENU + k.length),
                        "--input", continue_with() + "," + cast_presses(k.presses, CAST_MENU), "--dump-frames",
                        cast_frames(k.key_frames), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(k.name);
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    EXPECT_EQ(r.err.find("Executed unused opcode"), std::string::npos) << r.err;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
    for (const auto& [cell, value] : k.expected) EXPECT_EQ(s.at(cell), value) << "cell " << cell;
    if (k.ranged_cell) {
        EXPECT_GE(s.at(k.ranged_cell), k.low);
        EXPECT_LE(s.at(k.ranged_cell), k.high);
    }
}

TEST_P(FieldCastProgram, DifferentialRunMatchesOverTheCast) {
    const CastRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    const std::string state = (dir_ / "before.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(CAST_MENU - 10),
                             "--input", continue_with(), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(k.length + 10), "--model", k.model, "--input", cast_presses(k.presses, 10)});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("[DIFF] Matched generated and interpreter execution"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FieldCastProgram,
    testing::Values(
        CastRun{"first_game_colour_heal", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66, hurt_hero(12),
                FIRST_SPELL, {180, 300, 699}, {{uint16_t(HERO + HP), 20}, {uint16_t(HERO + MP), 9}}, 0, 0, 0},
        CastRun{"first_game_monochrome_heal", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66, hurt_hero(12),
                FIRST_SPELL, {180, 300, 699}, {{uint16_t(HERO + HP), 20}, {uint16_t(HERO + MP), 9}}, 0, 0, 0},
        CastRun{"first_game_colour_too_few_points", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66,
                hurt_hero(2), FIRST_SPELL, {180, 300, 699}, {{uint16_t(HERO + HP), 5}, {uint16_t(HERO + MP), 2}}, 0,
                0, 0},
        CastRun{"first_game_monochrome_too_few_points", "dmg", 0, quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66,
                hurt_hero(2), FIRST_SPELL, {180, 300, 699}, {{uint16_t(HERO + HP), 5}, {uint16_t(HERO + MP), 2}}, 0,
                0, 0},
        CastRun{"second_game_colour_heal_member", "cgb", 1, quillfire_test::SECOND_GAME_CHOICE, 3470, 99, 110,
                party_with_a_caster(), HEAL_MEMBER_2, {270, 380, 500, 699},
                {{uint16_t(MEMBER_1 + MP), 9}, {uint16_t(MEMBER_1 + HP), 30}}, uint16_t(MEMBER_2 + HP), 35, 40},
        CastRun{"first_game_colour_light", "cgb", 0, quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66,
                on_the_dark_map(hurt_hero(12)), light_and_walk(), {425, 430, 460, 899},
                {{LIGHT_MODE, 2}, {LIGHT_RADIUS, 0x7E}, {LIGHT_RADIUS + 1, 0x7E}, {LIGHT_RADIUS + 2, 2},
                 {uint16_t(HERO + MP), 10}},
                0, 0, 0, 900}),
    [](const testing::TestParamInfo<CastRun>& info) { return std::string(info.param.name); });

}  // namespace
