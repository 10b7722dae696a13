// Items used from the field command menu, in a game continued from the start
// menu: a new game run into its field gives the record, which the test moves
// onto a cell of the world map with an inventory (and in the second game a
// party of three) of its own and writes into the battery file's first slot of
// the game. The script continues it and opens the command menu with B: in the
// first game it uses the ward item, then puts the worn item on and takes it
// off again; in the second game it heals a hurt member, revives a fallen one,
// cures the ailing one, gives an item and throws one away. On the first
// game's dark cave the hero uses a herb of three, then the lantern, whose
// light grows once the menu has closed.
// Checked: key frames, the state dump (the items and their stack count, the
// ward, the light, points and status), and differential runs over the menu.
#include <gtest/gtest.h>

#include <cstdint>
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

struct ItemRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;  // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;
    uint8_t healed_to = 0;  // the party run: member 1's hit points after the tonic (its draw differs by model)
};

constexpr uint16_t HERO_ITEMS = 0xC9E0 + 0x15, WARD = 0xC9D9, WARD_STEPS = 0xD29C, FIELD_STATUS = 0xC8EC;
constexpr uint8_t ROPE = 0x17, AEGIS = 0x14, EQUIPPED = 0x80;

// The continue: the game's choice, Start on its title, A on the start
// menu's first entry and on the first saved record.
std::string continue_script(const ItemRun& k) { return std::string(k.choice) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }

// From MENU on: B opens the menu; the item command; the rope used; then the
// aegis put on and taken off.
constexpr int MENU = 2800;
struct Press {
    int at;
    const char* pad;
};
const std::vector<Press> ITEM_PRESSES = {
    {0, "B"},   {60, "A"},  {100, "A"}, {130, "A"}, {230, "A"},              // the rope used, its message read
    {290, "A"}, {330, "D"}, {350, "A"}, {380, "A"}, {480, "A"},              // the aegis put on
    {540, "A"}, {580, "A"}, {610, "A"}, {710, "A"}, {770, "B"},              // taken off, the menu closed
};
std::string presses(const std::vector<Press>& list, int first) {
    std::string out;
    for (const Press& p : list)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + p.at) + ":" + p.pad + ":2");
    return out;
}
std::string item_script(int first) { return presses(ITEM_PRESSES, first); }
constexpr int LAST = MENU + 900, WORN = 500;

using Cells = RecordProgram::Cells;

class FieldItemsProgram : public RecordProgram, public testing::WithParamInterface<ItemRun> {
  protected:
    // The new game into its field, its state there made the world-map record
    // of the battery file with `record`'s cells changed.
    void write_the_record(const Cells& record) {
        const ItemRun& k = GetParam();
        write_record(k.model, k.choice, k.game, k.field_frame, k.cell_x, k.cell_y, record);
    }
    // The record written, the game continued to just before the menu and
    // saved; from there the differential run over `list`'s presses to `last`
    // (its script's frames counted from the state).
    void expect_the_differential_run_matching(const Cells& record, const std::vector<Press>& list, int last) {
        const ItemRun& k = GetParam();
        ASSERT_NO_FATAL_FAILURE(write_the_record(record));
        const std::string state = (dir_ / "before_the_menu.state").string();
        ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(MENU - 10),
                                 "--input", continue_script(k), "--save-state-file", state});
        ASSERT_EQ(before.status, 0) << before.err;
        ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                            std::to_string(last - MENU + 10), "--model", k.model, "--input", presses(list, 10)});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
    }
};

// The hero holding the rope and the aegis.
Cells hero_holding(const std::vector<uint8_t>& items) {
    Cells cells;
    for (size_t i = 0; i < 10; ++i) cells.emplace_back(uint16_t(HERO_ITEMS + i), i < items.size() ? items[i] : 0);
    return cells;
}

// The key frames: the action window over the list, the ward's message, the
// put-on message, the list with the worn mark, the take-off message, the
// field again.
std::string key_frames() {
    std::string out;
    for (int at : {110, 200, 470, 580, 690, 899}) out += (out.empty() ? "" : ",") + std::to_string(MENU + at);
    return out;
}
constexpr const char* KEY_FRAME_FILE = "field_items_frames.txt";

std::vector<uint8_t> hero_items(const StateDump& s) {
    std::vector<uint8_t> items;
    for (int i = 0; i < 10; ++i) items.push_back(s.at(uint16_t(HERO_ITEMS + i)));
    return items;
}

TEST_P(FieldItemsProgram, TheWardItemAndTheWornItem) {
    const ItemRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record(hero_holding({ROPE, AEGIS})));
    const std::string input = continue_script(k) + "," + item_script(MENU);
    // while the aegis is worn
    ProgramRun worn = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(MENU + WORN), "--input",
                           input, "--dump-state", "worn.json"});
    ASSERT_EQ(worn.status, 0) << worn.err;
    const StateDump w((dir_ / "worn.json").string());
    EXPECT_EQ(hero_items(w), (std::vector<uint8_t>{AEGIS | EQUIPPED, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the rope used up";
    EXPECT_EQ(w.at(WARD), 0x7F);
    EXPECT_EQ(w.at(WARD_STEPS + 1), 0x7F);
    EXPECT_EQ(w.at(FIELD_STATUS) & 0x02, 0x02) << "the menu open";

    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(LAST), "--input", input,
                        "--dump-frames", key_frames(), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(k.name);
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(hero_items(s), (std::vector<uint8_t>{AEGIS, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "taken off";
    EXPECT_EQ(s.at(WARD), 0x7F) << "no step taken";
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
}

TEST_P(FieldItemsProgram, DifferentialRunMatchesOverTheMenu) {
    expect_the_differential_run_matching(hero_holding({ROPE, AEGIS}), ITEM_PRESSES, LAST);
}

// ---- A party of three ------------------------------------------------------

// The hero holds the tonic, the balm, the elixir, a dagger and a twig;
// member 1 is hurt and ailing, member 2 has fallen.
constexpr uint16_t MEMBER_1 = 0xC9E0 + 42, MEMBER_2 = 0xC9E0 + 84, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint8_t TONIC = 0x47, BALM = 0x5A, ELIXIR = 0x48, DAGGER = 0x03, TWIG = 0x01;
Cells party_of_three() {
    Cells cells = hero_holding({TONIC, BALM, ELIXIR, DAGGER, TWIG});
    cells.insert(cells.end(), {{PARTY_COUNT, 3}, {PARTY_ORDER, 0}, {PARTY_ORDER + 1, 1}, {PARTY_ORDER + 2, 2}});
    auto member = [&](uint16_t at, std::vector<uint8_t> name, uint8_t hp, uint8_t max_hp, uint8_t status, uint8_t item) {
        name.resize(8, 0xF0);
        for (size_t i = 0; i < 42; ++i) cells.emplace_back(uint16_t(at + i), 0);
        for (size_t i = 0; i < 8; ++i) cells.emplace_back(uint16_t(at + i), name[i]);
        cells.insert(cells.end(), {{uint16_t(at + 0x0C), hp}, {uint16_t(at + 0x0D), max_hp},
                                   {uint16_t(at + 0x20), status}, {uint16_t(at + 0x15), item}});
    };
    member(MEMBER_1, {0x0B, 0x18}, 10, 40, 0x40, 0);
    member(MEMBER_2, {0x0C, 0x22}, 0, 30, 0x80, 0x02);
    return cells;
}
const std::vector<Press> PARTY_PRESSES = {
    {0, "B"},     {60, "A"},    {100, "A"},   {140, "A"},   {170, "A"},   {200, "D"},   {220, "A"},   {320, "A"},
    {380, "A"},   {420, "A"},   {460, "A"},   {490, "A"},   {520, "D"},   {540, "D"},   {560, "A"},   {660, "A"},
    {720, "A"},   {760, "A"},   {800, "A"},   {830, "A"},   {860, "D"},   {880, "A"},   {980, "A"},
    {1040, "A"},  {1080, "A"},  {1120, "A"},  {1150, "D"},  {1170, "A"},  {1200, "D"},  {1220, "A"},  {1320, "A"},
    {1380, "A"},  {1420, "A"},  {1460, "A"},  {1490, "D"},  {1510, "D"},  {1530, "A"},  {1630, "A"},  {1730, "A"},
    {1790, "B"},
};
constexpr int PARTY_LAST = MENU + 1900;

class PartyItemsProgram : public FieldItemsProgram {};

// The key frames: the healing's message and the party window after it, the
// revival's message and the window after it, the cure's message, the give's
// message, the throw-away question and its message, the field again.
std::string party_key_frames() {
    std::string out;
    for (int at : {300, 360, 620, 700, 960, 1300, 1620, 1720, 1899})
        out += (out.empty() ? "" : ",") + std::to_string(MENU + at);
    return out;
}

TEST_P(PartyItemsProgram, HealingReviveCureGiveAndThrowAway) {
    const ItemRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record(party_of_three()));
    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(PARTY_LAST), "--input",
                        continue_script(k) + "," + presses(PARTY_PRESSES, MENU), "--dump-frames", party_key_frames(),
                        "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(k.name);
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(hero_items(s), std::vector<uint8_t>(10, 0)) << "used up, given and thrown away";
    EXPECT_EQ(s.at(MEMBER_1 + 0x15), DAGGER) << "the dagger given";
    EXPECT_EQ(s.at(MEMBER_1 + 0x0C), k.healed_to) << "member 1 healed from 10";
    EXPECT_GE(k.healed_to, 30) << "by 20 to 35, up to 40";
    EXPECT_EQ(s.at(MEMBER_1 + 0x20), 0x00) << "member 1 cured";
    EXPECT_EQ(s.at(MEMBER_2 + 0x0C), 30) << "member 2 revived to its maximum";
    EXPECT_EQ(s.at(MEMBER_2 + 0x20), 0x00);
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
}

TEST_P(PartyItemsProgram, DifferentialRunMatchesOverTheMenu) {
    expect_the_differential_run_matching(party_of_three(), PARTY_PRESSES, PARTY_LAST);
}

// ---- The lantern on the dark map -------------------------------------------

// On the dark cave the hurt hero holds three herbs and the lantern: a herb
// heals it (two left, the slot kept), then the lantern is used; its message
// read, the menu closes and the light grows.
constexpr uint16_t ITEM_STACKS = 0xCAF5, HERO_HP = 0xC9E0 + 0x0C, HERO_MAX_HP = 0xC9E0 + 0x0D;
constexpr uint8_t HERB = 0x12, LANTERN = 0x13, HERBS_3 = 0x30, HERBS_2 = 0x20;
// The lantern's light: steady (bit 7), grown to radius $58, size 4.
constexpr uint8_t LIGHT_BURNING = 2, LIGHT_TARGET = 0xD8, LIGHT_GROWN = 0x58, LIGHT_SIZE = 4;
Cells herbs_and_the_lantern() {
    Cells cells = hero_holding({HERB, LANTERN});
    cells.insert(cells.end(), {{ITEM_STACKS, HERBS_3}, {HERO_HP, 5}, {HERO_MAX_HP, 60}});
    return dark_map::on_the_dark_map(cells);
}
const std::vector<Press> LIGHT_PRESSES = {
    {0, "B"},   {60, "A"},  {100, "A"}, {130, "A"}, {230, "A"},  // a herb used, its message read
    {290, "A"}, {330, "D"}, {350, "A"}, {380, "A"}, {480, "A"},  // the lantern used, its message read
};
constexpr int LIGHT_MESSAGE = MENU + 420, LIGHT_LAST = MENU + 700;

class LightItemProgram : public FieldItemsProgram {};

// The target radius, current radius, step count and size.
std::vector<uint8_t> light(const StateDump& s) {
    std::vector<uint8_t> out;
    for (uint16_t i = 0; i < 4; ++i) out.push_back(s.at(uint16_t(dark_map::LIGHT_RADIUS + i)));
    return out;
}

// The key frames: the herb's message, the list after it (two herbs left),
// the lantern's message, the light growing from the player's cell, the lit
// square before the floor's tiles are back, the field lit.
std::string light_key_frames() {
    std::string out;
    for (int at : {200, 314, 466, 505, 520, 699}) out += (out.empty() ? "" : ",") + std::to_string(MENU + at);
    return out;
}

TEST_P(LightItemProgram, TheLanternLightsTheDarkMapOnceTheMenuHasClosed) {
    const ItemRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record(herbs_and_the_lantern()));
    const std::string input = continue_script(k) + "," + presses(LIGHT_PRESSES, MENU);
    // the lantern's message on the screen, the menu still open
    ProgramRun open = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(LIGHT_MESSAGE),
                           "--input", input, "--dump-state", "open.json"});
    ASSERT_EQ(open.status, 0) << open.err;
    const StateDump o((dir_ / "open.json").string());
    EXPECT_EQ(o.at(FIELD_STATUS) & 0x02, 0x02) << "the menu open";
    EXPECT_EQ(o.at(dark_map::LIGHT_MODE), LIGHT_BURNING);
    EXPECT_EQ(light(o), (std::vector<uint8_t>{LIGHT_TARGET, 0, 0, 0})) << "the target set, not grown yet";

    ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(LIGHT_LAST), "--input",
                        input, "--dump-frames", light_key_frames(), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    keep_frames(k.name);
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
    EXPECT_EQ(s.at(dark_map::LIGHT_MODE), LIGHT_BURNING);
    EXPECT_EQ(light(s), (std::vector<uint8_t>{LIGHT_TARGET, LIGHT_GROWN, 0, LIGHT_SIZE}))
        << "grown to the target after the close";
    EXPECT_EQ(hero_items(s), (std::vector<uint8_t>{HERB, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the lantern used up";
    EXPECT_EQ(s.at(ITEM_STACKS), HERBS_2) << "one herb used, its slot kept";
    EXPECT_GE(s.at(HERO_HP), 25) << "healed by 20 to 35";
    EXPECT_LE(s.at(HERO_HP), 40);
}

TEST_P(LightItemProgram, DifferentialRunMatchesOverTheMenu) {
    expect_the_differential_run_matching(herbs_and_the_lantern(), LIGHT_PRESSES, LIGHT_LAST);
}

INSTANTIATE_TEST_SUITE_P(Runs, LightItemProgram,
                         testing::Values(ItemRun{"first_game_colour_lantern", "cgb", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66},
                                         ItemRun{"first_game_monochrome_lantern", "dmg", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66}),
                         [](const testing::TestParamInfo<ItemRun>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Runs, PartyItemsProgram,
                         testing::Values(ItemRun{"second_game_colour_party_items", "cgb", 1,
                                                 quillfire_test::SECOND_GAME_CHOICE, 3470, 99, 110, 32},
                                         ItemRun{"second_game_monochrome_party_items", "dmg", 1,
                                                 quillfire_test::SECOND_GAME_CHOICE, 3550, 99, 110, 33}),
                         [](const testing::TestParamInfo<ItemRun>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Runs, FieldItemsProgram,
                         testing::Values(ItemRun{"first_game_colour_items", "cgb", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66},
                                         ItemRun{"first_game_monochrome_items", "dmg", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66}),
                         [](const testing::TestParamInfo<ItemRun>& info) { return std::string(info.param.name); });

}  // namespace
