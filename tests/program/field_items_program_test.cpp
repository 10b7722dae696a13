// Items used from the field command menu, in a game continued from the start
// menu: a new game run into its field gives the record, which the test moves
// onto a cell of the world map with an inventory of its own and writes into
// the battery file's first slot of the game. The script continues it, opens
// the command menu with B, takes the item command and uses the ward item,
// then puts the worn item on and takes it off again.
// Checked: key frames, the state dump (the items, the ward, the worn item's
// mark), and a differential run over the menu.
#include <gtest/gtest.h>

#include <cstdint>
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

struct ItemRun {
    const char* name;
    const char* model;
    int game;
    const char* choice;
    int field_frame;  // a frame of the new game standing in its field: the record's source
    uint8_t cell_x, cell_y;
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
std::string item_script(int first) {
    std::string out;
    for (const Press& p : ITEM_PRESSES)
        out += (out.empty() ? "" : ",") + ("F" + std::to_string(first + p.at) + ":" + p.pad + ":2");
    return out;
}
constexpr int LAST = MENU + 900, WORN = 500;

class FieldItemsProgram : public Program, public testing::WithParamInterface<ItemRun> {
  protected:
    // The new game into its field, its state there made the world-map record
    // of the battery file, holding the rope and the aegis.
    void write_the_record() {
        const ItemRun& k = GetParam();
        ProgramRun r = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(k.field_frame),
                            "--input", quillfire_test::new_game_script(k.choice), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(0xC872), 1) << "in the field";
        std::vector<uint8_t> slot = world_map_slot::slot_on_the_world_map(field, k.cell_x, k.cell_y);
        const uint8_t items[] = {ROPE, AEGIS, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 10; ++i) slot.at(world_map_slot::slot_offset(uint16_t(HERO_ITEMS + i))) = items[i];
        const uint16_t sum = world_map_slot::checksum(slot);
        slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", k.game, slot));
    }
};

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
    ASSERT_NO_FATAL_FAILURE(write_the_record());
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
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(k.name, KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(hero_items(s), (std::vector<uint8_t>{AEGIS, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "taken off";
    EXPECT_EQ(s.at(WARD), 0x7F) << "no step taken";
    EXPECT_EQ(s.at(FIELD_STATUS) & 0x02, 0) << "the menu closed";
}

TEST_P(FieldItemsProgram, DifferentialRunMatchesOverTheMenu) {
    const ItemRun& k = GetParam();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    const std::string state = (dir_ / "before_the_menu.state").string();
    ProgramRun before = run({"--headless", "--model", k.model, "--limit-frames", std::to_string(MENU - 10), "--input",
                             continue_script(k), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    // the differential run counts its script's frames from the state
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(LAST - MENU + 10), "--model", k.model, "--input", item_script(10)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Runs, FieldItemsProgram,
                         testing::Values(ItemRun{"first_game_colour_items", "cgb", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4640, 55, 66},
                                         ItemRun{"first_game_monochrome_items", "dmg", 0,
                                                 quillfire_test::FIRST_GAME_CHOICE, 4719, 56, 66}),
                         [](const testing::TestParamInfo<ItemRun>& info) { return std::string(info.param.name); });

}  // namespace
