// The whole field command menu in a game continued from the start menu: a new
// game run into its field gives the record, which the test moves onto a cell
// of the world map with an inventory of its own and writes into the battery
// file's first slot of the game. The script continues it, and for each of the
// four commands opens the menu with B from the field, uses the command and
// closes the menu again. The first game's hero uses the ward item, casts the
// ward spell, reads its status pages to the end and puts its equipment on
// category by category; in the second game a party of three does the same
// with a tonic, a healing spell cast by the second member, and the pages of
// two members.
// Checked: key frames, the state dump (items and equipment, the ward, the
// cost paid, the menu closed in the field) and a differential run over the
// four commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

struct MenuRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;  // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;
};

constexpr uint16_t HERO = 0xC9E0, HERO_ITEMS = HERO + 0x15, HERO_SLOTS = HERO + 0x21, HERO_SPELLS = 0xC9FF,
                   HERO_MP = 0xC9EE, WARD = 0xC9D9, FIELD_STATUS = 0xC8EC, GAME_STATE = 0xC872;
constexpr uint8_t ROPE = 0x17, CLUB = 0x02, TUNIC = 0x08, AEGIS = 0x14, EQUIPPED = 0x80;
constexpr uint8_t HERO_MP_BEFORE = 20, WARD_COST = 2;

std::string continue_script(const MenuRun& k) { return std::string(k.choice) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }

struct Press {
    int at;
    const char* pad;
};
// From MENU on, each command between a B that opens the menu in the field
// and the press that closes it: the rope used and its message read; the
// fifth spell cast and its message read; the status, strength and spell
// pages, A on the last closing; the club, the tunic, no shield and the aegis
// put on, the empty row ending the command.
constexpr int MENU = 2800;
const std::vector<Press> MENU_PRESSES = {
    {0, "B"},     {60, "A"},    {100, "A"},   {130, "A"},   {230, "A"},   {290, "B"},                 // item
    {400, "B"},   {500, "R"},   {530, "A"},   {570, "D"},   {590, "D"},   {610, "D"},   {630, "D"},   // spell
    {660, "A"},   {820, "A"},   {880, "B"},                                                         //
    {1000, "B"},  {1100, "D"},  {1130, "A"},  {1200, "A"},  {1270, "A"},  {1340, "A"},              // status
    {1420, "B"},  {1520, "D"},  {1550, "R"},  {1580, "A"},  {1650, "A"},  {1720, "A"},  {1790, "A"}, // equipment
    {1860, "A"},  {1920, "U"},  {1950, "A"},  {2020, "B"},
};
constexpr int LAST = MENU + 2100;
std::string presses(const std::vector<Press>& list, int first) {
    std::string out;
    for (const Press& p : list)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + p.at) + ":" + p.pad + ":2");
    return out;
}

// The key frames: the rope's message, the spell list, the spell's message,
// the status, strength and spell pages, the weapons, the other items with
// the aegis on, the field at the end.
std::string key_frames() {
    std::string out;
    for (int at : {200, 650, 800, 1180, 1250, 1320, 1630, 1900, 2099})
        out += (out.empty() ? "" : ",") + std::to_string(MENU + at);
    return out;
}
constexpr const char* KEY_FRAME_FILE = "field_menu_frames.txt";

using Cells = std::vector<std::pair<uint16_t, uint8_t>>;

class FieldMenuProgram : public Program, public testing::WithParamInterface<MenuRun> {
  protected:
    // The new game into its field, its state there made the world-map record
    // of the battery file with `record`'s cells changed.
    void write_the_record(const Cells& record) {
        const MenuRun& k = GetParam();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.field_frame),
                            "--input", quillfire_test::new_game_script(k.choice), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE), 1) << "in the field";
        std::vector<uint8_t> slot = world_map_slot::slot_on_the_world_map(field, k.cell_x, k.cell_y);
        for (const auto& [cell, value] : record) slot.at(world_map_slot::slot_offset(cell)) = value;
        const uint16_t sum = world_map_slot::checksum(slot);
        slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", k.game, slot));
    }
    // The continued game through `pads` from MENU on, to frame `last`: its
    // key frames checked, the field again with the menu closed at the end.
    void run_the_commands(const std::vector<Press>& pads, int last, const std::string& frames) {
        const MenuRun& k = GetParam();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(last), "--input",
                            continue_script(k) + "," + presses(pads, MENU), "--dump-frames", frames, "--dump-state",
                            "state.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        keep_frames();
        EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
        EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
        const StateDump s = end_state();
        EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
        EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
    }
    StateDump end_state() const { return StateDump((dir_ / "state.json").string()); }
    // The same presses in a differential run from a state saved just before
    // MENU (its script's frames count from the state).
    void differential_run(const std::vector<Press>& pads, int last) {
        const MenuRun& k = GetParam();
        const std::string state = (dir_ / "before_the_menu.state").string();
        ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(MENU - 10),
                                 "--input", continue_script(k), "--save-state-file", state});
        ASSERT_EQ(before.status, 0) << before.err;
        ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                            std::to_string(last - MENU + 10), "--model", k.model, "--input", presses(pads, 10)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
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

// The hero holding the rope, the club, the tunic and the aegis, knowing its spells.
Cells hero_record() {
    Cells cells = {{HERO_SPELLS, 10}, {HERO_MP, HERO_MP_BEFORE}};
    const std::vector<uint8_t> items = {ROPE, CLUB, TUNIC, AEGIS};
    for (size_t i = 0; i < 10; ++i) cells.emplace_back(uint16_t(HERO_ITEMS + i), i < items.size() ? items[i] : 0);
    return cells;
}

std::vector<uint8_t> bytes(const StateDump& s, uint16_t at, int count) {
    std::vector<uint8_t> out;
    for (int i = 0; i < count; ++i) out.push_back(s.at(uint16_t(at + i)));
    return out;
}

TEST_P(FieldMenuProgram, EveryCommandOpenedAndClosedFromTheField) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(hero_record()));
    ASSERT_NO_FATAL_FAILURE(run_the_commands(MENU_PRESSES, LAST, key_frames()));
    const StateDump s = end_state();
    EXPECT_EQ(bytes(s, HERO_ITEMS, 4),
              (std::vector<uint8_t>{CLUB | EQUIPPED, TUNIC | EQUIPPED, AEGIS | EQUIPPED, 0}))
        << "the rope used up, the rest worn";
    EXPECT_EQ(bytes(s, HERO_SLOTS, 4), (std::vector<uint8_t>{CLUB, TUNIC, 0, 0})) << "the aegis takes no slot";
    EXPECT_EQ(s.at(WARD), 0xFF) << "the spell's ward over the item's";
    EXPECT_EQ(s.at(HERO_MP), HERO_MP_BEFORE - WARD_COST);
}

TEST_P(FieldMenuProgram, DifferentialRunMatchesOverTheCommands) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(hero_record()));
    differential_run(MENU_PRESSES, LAST);
}

// ---- A party of three -------------------------------------------------------

// The hero holds the tonic, the club and the tunic; member 1 is hurt and
// knows five spells, member 2 holds nothing. The tonic heals member 1, member
// 1 casts its first spell on itself, the status pages of the hero and of
// member 1 are read, the hero puts on the club and the tunic.
constexpr uint16_t MEMBER_1 = HERO + 42, MEMBER_2 = HERO + 84, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint8_t TONIC = 0x47;
Cells party_of_three() {
    Cells cells = {{HERO_SPELLS, 10}, {HERO_MP, HERO_MP_BEFORE}};
    const std::vector<uint8_t> items = {TONIC, CLUB, TUNIC};
    for (size_t i = 0; i < 10; ++i) cells.emplace_back(uint16_t(HERO_ITEMS + i), i < items.size() ? items[i] : 0);
    cells.insert(cells.end(), {{PARTY_COUNT, 3}, {PARTY_ORDER, 0}, {PARTY_ORDER + 1, 1}, {PARTY_ORDER + 2, 2}});
    auto member = [&](uint16_t at, std::vector<uint8_t> name, uint8_t hp, uint8_t max_hp) {
        name.resize(8, 0xF0);
        for (size_t i = 0; i < 42; ++i) cells.emplace_back(uint16_t(at + i), 0);
        for (size_t i = 0; i < 8; ++i) cells.emplace_back(uint16_t(at + i), name[i]);
        cells.insert(cells.end(), {{uint16_t(at + 0x0C), hp}, {uint16_t(at + 0x0D), max_hp}});
    };
    member(MEMBER_1, {0x0B, 0x18}, 10, 40);
    cells.insert(cells.end(), {{uint16_t(MEMBER_1 + 0x1F), 5}, {uint16_t(MEMBER_1 + 0x0E), 20}});
    member(MEMBER_2, {0x0C, 0x22}, 30, 30);
    return cells;
}
const std::vector<Press> PARTY_PRESSES = {
    {0, "B"},     {60, "A"},    {100, "A"},   {140, "A"},   {170, "A"},   {200, "D"},   {220, "A"},   // item
    {320, "A"},   {380, "B"},                                                                       //
    {480, "B"},   {580, "R"},   {610, "A"},   {650, "D"},   {680, "A"},   {720, "A"},   {760, "D"},   // spell
    {790, "A"},   {950, "A"},   {1010, "B"},                                                        //
    {1110, "B"},  {1210, "D"},  {1240, "A"},  {1310, "D"},  {1380, "A"},  {1450, "B"},  {1510, "B"},  // status
    {1570, "B"},                                                                                    //
    {1670, "B"},  {1770, "D"},  {1800, "R"},  {1830, "A"},  {1870, "A"},  {1940, "A"},  {2010, "A"},  // equipment
    {2080, "A"},  {2150, "A"},  {2220, "A"},  {2290, "B"},
};
constexpr int PARTY_LAST = MENU + 2460;

class PartyMenuProgram : public FieldMenuProgram {};

// The key frames: the tonic's message, the cost and the target's points,
// the spell's message, the hero's and member 1's status pages, member 1's
// strength, the weapons, the shields with both worn, the field at the end.
std::string party_key_frames() {
    std::string out;
    for (int at : {300, 720, 760, 840, 1280, 1320, 1400, 1920, 2040, 2459})
        out += (out.empty() ? "" : ",") + std::to_string(MENU + at);
    return out;
}

TEST_P(PartyMenuProgram, EveryCommandOpenedAndClosedFromTheField) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(party_of_three()));
    ASSERT_NO_FATAL_FAILURE(run_the_commands(PARTY_PRESSES, PARTY_LAST, party_key_frames()));
    const StateDump s = end_state();
    EXPECT_EQ(bytes(s, HERO_ITEMS, 3), (std::vector<uint8_t>{CLUB | EQUIPPED, TUNIC | EQUIPPED, 0}));
    EXPECT_EQ(bytes(s, HERO_SLOTS, 4), (std::vector<uint8_t>{CLUB, TUNIC, 0, 0}));
    EXPECT_EQ(s.at(MEMBER_1 + 0x0C), 40) << "member 1 healed by the tonic, then by its own spell";
    EXPECT_LT(s.at(MEMBER_1 + 0x0E), 20) << "the spell's cost paid";
}

TEST_P(PartyMenuProgram, DifferentialRunMatchesOverTheCommands) {
    ASSERT_NO_FATAL_FAILURE(write_the_record(party_of_three()));
    differential_run(PARTY_PRESSES, PARTY_LAST);
}

INSTANTIATE_TEST_SUITE_P(Runs, PartyMenuProgram,
                         testing::Values(MenuRun{"second_game_colour_party_menu", "cgb", 1,
                                                 quillfire_test::SECOND_GAME_CHOICE, 3470, 99, 110}),
                         [](const testing::TestParamInfo<MenuRun>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Runs, FieldMenuProgram,
                         testing::Values(MenuRun{"first_game_colour_menu", "cgb", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66},
                                         MenuRun{"first_game_monochrome_menu", "dmg", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66}),
                         [](const testing::TestParamInfo<MenuRun>& info) { return std::string(info.param.name); });

}  // namespace
