// The facilities, each from a record of its own: the battery file's first
// record of the game, taken from a new game standing in its field, is put on
// the arrival cell of the facility's room with the gold and items the visit
// needs. Every visit runs on both models. The continue from the start menu
// sets the room up; where the room runs the experience report after a load,
// A closes its messages first. The player walks to the column of the
// facility's person, up until the person stops the walk, and A starts the
// person's script, which opens the facility. The presses after the talk buy,
// sell, keep, take, play, pay or decline, and the facility closes back into
// the field. Checked: the facility opened with its base, gold and items
// after the visit, the field free again, key frames in
// fixture/facilities_frames.txt (the report's last message, the first
// window, the visit's work where a frame shows it, and the end), and the
// differential runner from the talk to the end, every fallback it logs an
// interpreter entry of the list or code in RAM.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "new_game_frames.h"
#include "program_fixture.h"
#include "program_runner.h"
#include "room_record.h"
#include "state_dump.h"
#include "support/new_game_script.h"
#include "world_map_slot.h"

namespace {

constexpr int FIELD_FRAMES[] = {4640, 3470};  // each game's new game standing in its field: the records' source
constexpr int WALK = 2760;                    // the continued game standing in the room
constexpr uint8_t ARRIVAL_COLUMN = 5, ARRIVAL_ROW = 7;
constexpr uint16_t GOLD = 0xCA88, HERO_ITEMS = 0xC9F5, ITEM_STACKS = 0xCAF5;
constexpr uint16_t FACILITY_ID = 0xC8F0, FACILITY_MSG_BASE = 0xC8F1, FIELD_STATUS = 0xC8EC, SCRIPT_FLAGS = 0xD07C;
constexpr uint16_t GAME_STATE = 0xC872;
constexpr const char* KEY_FRAME_FILE = "facilities_frames.txt";

struct Press {
    int after;  // frames after the talk
    const char* pad;
};

struct Visit {
    const char* name;
    int game;
    uint8_t group, map, column, row;  // the room (arrival 0) and the person's cell, spoken to from below
    std::vector<std::pair<uint16_t, uint8_t>> record;  // cells of the record changed
    std::vector<Press> colour, monochrome;             // after the talk, on each model
    int frames;                                        // after the talk, to the end
    uint8_t facility;
    uint16_t base;
    uint32_t gold;               // after the visit, on each model
    std::vector<uint8_t> items;  // the hero's first slots after it
    uint8_t stacks;              // item_stacks after it
    bool saves;                  // the record written into the battery file's first slot
    int shown = 0;               // after the talk, a key frame of the visit's work (0: none)
    int reports = 0;  // messages of the report the room runs after a load, each closed with A before the walk
    uint8_t arrival_column = ARRIVAL_COLUMN, arrival_row = ARRIVAL_ROW;  // the room's arrival 0
    int opened = 100;  // after the talk, the key frame of the first window, its message printed
};

std::string pad(int frame, const char* pad, int frames) {
    return "F" + std::to_string(frame) + ":" + pad + ":" + std::to_string(frames);
}

// The report after the load first, its messages 100 frames apart; then the
// walk to the person: right or left to its column, then up against it.
constexpr int REPORT_MESSAGE = 100;
int walk_start(const Visit& v) { return WALK + REPORT_MESSAGE * v.reports; }
int up_hold(const Visit& v) { return 16 * (v.arrival_row - v.row - 1) + 28; }
int cells_across(const Visit& v) {
    return v.column > v.arrival_column ? v.column - v.arrival_column : v.arrival_column - v.column;
}
int talk_frame(const Visit& v) {
    const int cells = cells_across(v);
    return walk_start(v) + (cells > 0 ? 16 * cells + 30 : 0) + up_hold(v) + 10;
}
std::string walk_script(const Visit& v) {
    const int cells = cells_across(v);
    const char* across = v.column > v.arrival_column ? "R" : "L";
    std::string out;
    for (int at = WALK; at < walk_start(v); at += REPORT_MESSAGE) out += pad(at, "A", 2) + ",";
    int at = walk_start(v);
    if (cells > 0) out += pad(at, across, 16 * cells + 4) + ",", at += 16 * cells + 30;
    return out + pad(at, "U", up_hold(v));
}
const std::vector<Press>& presses(const Visit& v, bool colour) { return colour ? v.colour : v.monochrome; }
// The talk and the presses after it, frames counted from `start`.
std::string visit_script(const Visit& v, bool colour, int start = 0) {
    const int talk = talk_frame(v) - start;
    std::string out = pad(talk, "A", 2);
    for (const Press& p : presses(v, colour)) out += "," + pad(talk + p.after, p.pad, 2);
    return out;
}
const char* choice(const Visit& v) {
    return v.game ? quillfire_test::SECOND_GAME_CHOICE : quillfire_test::FIRST_GAME_CHOICE;
}
std::string continue_script(const Visit& v) { return std::string(choice(v)) + ",F2300:S:2,F2500:A:2,F2600:A:2"; }
int last_frame(const Visit& v) { return talk_frame(v) + v.frames; }
// The report's last message where the room runs one, the first window of
// the facility, the visit's work where a key frame shows it, and the end.
std::string key_frames(const Visit& v) {
    const std::string report = v.reports ? std::to_string(walk_start(v) - REPORT_MESSAGE - 10) + "," : "";
    const std::string work = v.shown ? std::to_string(talk_frame(v) + v.shown) + "," : "";
    return report + std::to_string(talk_frame(v) + v.opened) + "," + work + std::to_string(last_frame(v) - 1);
}

using Params = std::tuple<Visit, bool>;

class FacilitiesProgram : public Program, public testing::WithParamInterface<Params> {
  protected:
    const Visit& visit() const { return std::get<0>(GetParam()); }
    bool colour() const { return std::get<1>(GetParam()); }
    const char* model() const { return colour() ? "cgb" : "dmg"; }
    std::string run_name() const { return std::string(visit().name) + (colour() ? "_colour" : "_monochrome"); }

    // The new game into its field (on the colour machine for both models),
    // its state there made the room's record.
    void write_the_record() {
        const Visit& v = visit();
        ProgramRun r = run({"--headless", "--model", "cgb", "--limit-frames", std::to_string(FIELD_FRAMES[v.game]),
                            "--input", quillfire_test::new_game_script(choice(v)), "--dump-state", "field.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const StateDump field((dir_ / "field.json").string());
        ASSERT_EQ(field.at(GAME_STATE), 1) << "in the field";
        const std::vector<uint8_t> slot = room_record::slot_in_a_room(field, v.group, v.map, 0, v.record);
        ASSERT_TRUE(world_map_slot::write_first_slot(dir_ / "Orlenwick_I___II__USA_.sav", v.game, slot));
    }
};

TEST_P(FacilitiesProgram, TalkingToThePersonRunsTheFacility) {
    const Visit& v = visit();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    ProgramRun r = run({"--headless", "--model", model(), "--limit-frames", std::to_string(last_frame(v)), "--input",
                        continue_script(v) + "," + walk_script(v) + "," + visit_script(v, colour()), "--dump-frames",
                        key_frames(v), "--dump-state", "state.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "Executed unused opcode")) << r.err;
    EXPECT_EQ(frame_hashes(r.out), expected_hashes(run_name(), KEY_FRAME_FILE)) << r.out;
    const StateDump s((dir_ / "state.json").string());
    EXPECT_EQ(s.at(GAME_STATE), 1) << "in the field";
    EXPECT_EQ(s.at(FACILITY_ID), v.facility) << "the facility opened";
    EXPECT_EQ(s.word(FACILITY_MSG_BASE), v.base) << "its messages";
    EXPECT_EQ(s.at(FIELD_STATUS), 0) << "closed, the field free";
    EXPECT_EQ(s.at(SCRIPT_FLAGS), 0) << "the person's script ended";
    EXPECT_EQ(uint32_t(s.at(GOLD) | s.at(GOLD + 1) << 8 | s.at(GOLD + 2) << 16), v.gold) << "gold";
    std::vector<uint8_t> items;
    for (size_t i = 0; i < v.items.size(); ++i) items.push_back(s.at(uint16_t(HERO_ITEMS + i)));
    EXPECT_EQ(items, v.items) << "the hero's items";
    EXPECT_EQ(s.at(ITEM_STACKS), v.stacks) << "item_stacks";
    if (!v.saves) return;
    std::ifstream in(dir_ / "Orlenwick_I___II__USA_.sav", std::ios::binary);
    const std::vector<uint8_t> battery{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(battery.size(), world_map_slot::BATTERY_SIZE);
    const auto first = battery.begin() + std::ptrdiff_t(world_map_slot::GAME_SLOTS * size_t(v.game));
    const std::vector<uint8_t> slot(first, first + std::ptrdiff_t(world_map_slot::SLOT_SIZE));
    EXPECT_EQ(slot[world_map_slot::USED], 1) << "the record written";
    EXPECT_EQ(uint16_t(slot[0] | slot[1] << 8), world_map_slot::checksum(slot));
    EXPECT_EQ(slot[world_map_slot::slot_offset(world_map_slot::MAP_GROUP)], v.group) << "saved in the room";
    EXPECT_EQ(slot[world_map_slot::slot_offset(world_map_slot::MAP_NUMBER)], v.map);
    EXPECT_EQ(slot[world_map_slot::slot_offset(GOLD)], uint8_t(v.gold)) << "with the gold";
}

TEST_P(FacilitiesProgram, DifferentialRunMatchesFromTheTalk) {
    const Visit& v = visit();
    ASSERT_NO_FATAL_FAILURE(write_the_record());
    const int saved_at = talk_frame(v) - 10;
    const std::string state = (dir_ / "before_the_talk.state").string();
    ProgramRun before = run({"--headless", "--model", model(), "--limit-frames", std::to_string(saved_at), "--input",
                             continue_script(v) + "," + walk_script(v), "--save-state-file", state});
    ASSERT_EQ(before.status, 0) << before.err;
    ProgramRun r = run({"--headless", "--differential", "--differential-state", state, "--differential-frames",
                        std::to_string(last_frame(v) - saved_at), "--model", model(), "--input",
                        visit_script(v, colour(), saved_at)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[DIFF] Matched generated and interpreter execution")) << r.err;
}

constexpr uint8_t ROPE = 0x17, DEWDROP = 0x16, TONIC = 0x47, TOKEN = 0x4C, GIFT = 0x26, REEL_PRIZE = 0x4B;
constexpr uint8_t WORN = 0xB5;  // the second game's hero: item $35, equipped
const std::vector<std::pair<uint16_t, uint8_t>> GOLD_100 = {{GOLD, 100}};
const std::vector<std::pair<uint16_t, uint8_t>> GOLD_100_AND_A_TOKEN = {{GOLD, 100}, {HERO_ITEMS, TOKEN}};
const std::vector<std::pair<uint16_t, uint8_t>> GOLD_5000 = {{GOLD, 0x88}, {GOLD + 1, 0x13}};
const std::vector<std::pair<uint16_t, uint8_t>> GOLD_100_AND_A_ROPE = {{GOLD, 100}, {HERO_ITEMS, ROPE}};
// Every member of the second game's party of three with ten flasks.
std::vector<std::pair<uint16_t, uint8_t>> gold_100_and_full_bags() {
    constexpr uint16_t RECORD_SIZE = 42;
    std::vector<std::pair<uint16_t, uint8_t>> cells = GOLD_100;
    for (uint16_t member = 0; member < 3; ++member)
        for (uint16_t slot = 0; slot < 10; ++slot)
            cells.emplace_back(uint16_t(HERO_ITEMS + RECORD_SIZE * member + slot), ROPE);
    return cells;
}

// A at its greeting, yes, the first record, its message, yes to go on, its farewell.
const std::vector<Press> RECORD_KEEPER_PRESSES = {{100, "A"}, {200, "A"}, {300, "A"}, {370, "A"},
                                                  {470, "A"}, {570, "A"}, {670, "A"}};

// Sell, the first item, yes, its message; out of the menu and the farewell.
const std::vector<Press> SHOP_SELLING_PRESSES = {{100, "D"}, {118, "A"}, {218, "A"}, {318, "A"},
                                                 {418, "A"}, {518, "B"}, {618, "B"}};
// Keep, gold, 2 thousands (its message closes by itself); Keep again and
// back; take, gold, 1 thousand; out.
const std::vector<Press> VAULT_GOLD_PRESSES = {{118, "A"}, {218, "A"}, {318, "U"}, {338, "U"}, {358, "A"},
                                               {458, "A"}, {558, "B"}, {658, "D"}, {676, "A"}, {776, "A"},
                                               {876, "U"}, {896, "A"}, {996, "B"}};
// Keep, item, the flask; take, item, the flask, its message; out.
const std::vector<Press> VAULT_ITEM_PRESSES = {{118, "A"}, {218, "D"}, {236, "A"}, {336, "A"}, {436, "D"}, {454, "A"},
                                               {554, "D"}, {572, "A"}, {672, "A"}, {772, "A"}, {872, "B"}};
// Yes, on past the rules; A starts the reels, three A stop them 16 and 20
// frames apart, the prize's message closed. The monochrome run's random
// entry lies thirteen symbols back: its stops come 52 frames later.
const std::vector<Press> REEL_PRIZE_COLOUR = {{100, "A"}, {200, "A"}, {400, "A"}, {460, "A"},
                                              {480, "A"}, {496, "A"}, {516, "A"}, {800, "A"}};
const std::vector<Press> REEL_PRIZE_MONOCHROME = {{100, "A"}, {200, "A"}, {400, "A"}, {460, "A"},
                                                  {532, "A"}, {548, "A"}, {568, "A"}, {800, "A"}};

// The gift with no room anywhere: its offer closed with A, then the swap's
// messages and choices, each taken with A.
const std::vector<Press> SWAP_PRESSES = {{70, "A"}, {100, "A"}, {200, "A"}, {300, "A"}, {400, "A"}};

const std::vector<Press> SECOND_RECORD_KEEPER_PRESSES = {{100, "A"}, {200, "A"}, {300, "A"}, {400, "A"}, {500, "A"},
                                                         {600, "A"}, {700, "A"}, {800, "A"}, {900, "A"}};

// clang-format off
const Visit VISITS[] = {
    // the flask for 12 gold, then no to another
    {"single_item_sale", 0, 0x06, 0, 6, 4, GOLD_100, {{100, "A"}, {200, "B"}, {300, "A"}}, {{100, "A"}, {200, "B"}, {300, "A"}},
     380, 5, 0x061A, 88, {ROPE, 0}, 0, false},
    // no to the spin: the token kept
    {"reel_game", 0, 0x06, 0, 7, 4, GOLD_100_AND_A_TOKEN, {{100, "B"}, {200, "A"}}, {{100, "B"}, {200, "A"}},
     300, 6, 0x0F01, 100, {TOKEN, 0}, 0, false},
    // 20 gold paid: the darkening on colour, only the message on monochrome
    {"palette_effect", 0, 0x04, 0, 7, 4, GOLD_100, {{100, "A"}, {300, "A"}}, {{100, "A"}, {200, "A"}},
     380, 7, 0x040B, 80, {0}, 0, false},
    // the vault's menu closed with B
    {"vault", 0, 0x03, 0, 6, 4, GOLD_100, {{100, "B"}}, {{100, "B"}}, 200, 3, 0x1200, 100, {0}, 0, false},
    // one dewdrop for 16 gold, counted in item_stacks, then no
    {"item_counter", 0, 0x05, 0, 6, 4, GOLD_100, {{100, "A"}, {200, "B"}}, {{100, "A"}, {200, "B"}},
     300, 4, 0x1104, 84, {DEWDROP, 0}, 0x01, false},
    // the services' menu closed with B
    {"member_services", 0, 0x06, 0, 12, 4, GOLD_100, {{100, "B"}, {200, "A"}}, {{100, "B"}, {200, "A"}},
     300, 10, 0x0E01, 100, {0}, 0, false},
    // two dewdrops, the second added to the first's slot and counted, then no
    {"item_counter_twice", 0, 0x05, 0, 6, 4, GOLD_100, {{100, "A"}, {200, "A"}, {300, "B"}},
     {{100, "A"}, {200, "A"}, {300, "B"}}, 400, 4, 0x1104, 68, {DEWDROP, 0}, 0x02, false, 270},
    // buy, the first entry, to the hero; then out of the lists
    {"shop", 0, 0x13, 0, 7, 4, GOLD_100, {{100, "A"}, {200, "A"}, {300, "A"}, {400, "B"}, {500, "B"}, {600, "B"}},
     {{100, "A"}, {200, "A"}, {300, "A"}, {400, "B"}, {500, "B"}, {600, "B"}}, 700, 0, 0x2802, 80, {TONIC, 0}, 0, false},
    // sell, the hero's only item for 9 gold; then out of the lists
    {"shop_selling", 0, 0x13, 0, 7, 4, GOLD_100_AND_A_ROPE, SHOP_SELLING_PRESSES, SHOP_SELLING_PRESSES, 700, 0, 0x2802,
     109, {0}, 0, false, 300},
    // keep 2,000 gold, then take 1,000 back; out
    {"vault_gold", 0, 0x03, 0, 6, 4, GOLD_5000, VAULT_GOLD_PRESSES, VAULT_GOLD_PRESSES, 1100, 3, 0x1200, 4000, {0}, 0,
     false, 417},
    // keep the hero's flask, then take it back; out
    {"vault_items", 0, 0x03, 0, 6, 4, GOLD_100_AND_A_ROPE, VAULT_ITEM_PRESSES, VAULT_ITEM_PRESSES, 1000, 3, 0x1200,
     100, {ROPE, 0}, 0, false, 640},
    // the token paid, the reels started and stopped on three of symbol 4: its prize
    {"reel_prize", 0, 0x06, 0, 7, 4, GOLD_100_AND_A_TOKEN, REEL_PRIZE_COLOUR, REEL_PRIZE_MONOCHROME, 900, 6, 0x0F01,
     100, {REEL_PRIZE, 0}, 0, false, 780},
    // the second game: one dewdrop for 32 gold to the hero, after his equipped item
    {"second_item_counter", 1, 0x0A, 0, 6, 4, GOLD_100, {{100, "A"}, {200, "B"}}, {{100, "A"}, {200, "B"}}, 300, 4,
     0x1104, 68, {WORN, DEWDROP, 0}, 0x01, false},
    // the report of the three members after the load, then the paid rest:
    // 90 gold, the darkening, and a friend stays behind to rest
    {"restoring", 1, 0x10, 0, 7, 4, GOLD_100, {{100, "A"}, {200, "A"}, {300, "A"}, {400, "A"}},
     {{100, "A"}, {200, "A"}, {300, "A"}, {400, "A"}}, 500, 2, 0x1721, 10, {WORN, 0}, 0, false, 200, 4},
    // the gift with every bag full: the swap, a flask of the hero's given up
    {"swap", 1, 0x0A, 0, 9, 4, gold_100_and_full_bags(), SWAP_PRESSES, SWAP_PRESSES, 480, 12,
     0x110B, 100, {ROPE, ROPE, ROPE, ROPE, ROPE, ROPE, ROPE, ROPE, ROPE, GIFT}, 0, false, 0, 0, ARRIVAL_COLUMN,
     ARRIVAL_ROW, 120},
    // the second game's record keeper on group $0E, after the load's report:
    // its own reports, yes, the first record, its message, yes to go on,
    // its farewell
    {"second_record_keeper", 1, 0x0E, 0, 7, 4, GOLD_100, SECOND_RECORD_KEEPER_PRESSES, SECOND_RECORD_KEEPER_PRESSES,
     1000, 9, 0x2512, 100, {WORN, 0}, 0, true, 590, 4, ARRIVAL_COLUMN, ARRIVAL_ROW, 120},
    // and the record keeper of the village house (group 8), with the group's
    // own messages, arrived at by the house's door
    {"group_8_record_keeper", 1, 0x08, 0, 11, 11, GOLD_100, SECOND_RECORD_KEEPER_PRESSES, SECOND_RECORD_KEEPER_PRESSES,
     1000, 9, 0x2511, 100, {WORN, 0}, 0, true, 590, 4, 15, 18, 120},
    // the free rest on group 1's map 2: yes, its message, the darkening, the
    // morning's message, later on monochrome
    {"free_rest", 0, 0x01, 2, 6, 4, GOLD_100, {{100, "A"}, {200, "A"}, {400, "A"}},
     {{100, "A"}, {200, "A"}, {510, "A"}}, 600, 2, 0x0521, 100, {0}, 0, false, 300},
    // the first game's record keeper on group 1's map 2: the record written into the first slot, then on
    {"record_keeper", 0, 0x01, 2, 12, 4, GOLD_100, RECORD_KEEPER_PRESSES, RECORD_KEEPER_PRESSES, 760, 8, 0x0003, 100,
     {0}, 0, true, 0, 0, ARRIVAL_COLUMN, ARRIVAL_ROW, 120},
};

// Every visit on both models.
std::vector<Params> runs() {
    std::vector<Params> out;
    for (const Visit& v : VISITS) {
        out.emplace_back(v, true);
        out.emplace_back(v, false);
    }
    return out;
}
// clang-format on

INSTANTIATE_TEST_SUITE_P(Visits, FacilitiesProgram, testing::ValuesIn(runs()),
                         [](const testing::TestParamInfo<Params>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_colour" : "_monochrome");
                         });

}  // namespace
