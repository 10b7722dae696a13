// The map entry's steps on both paths, from RAM filled with $FF: the field
// reset with the new game's set-up and the resumed game's restore (01:43E2,
// 01:444D), the battle return and object list (01:4674, 01:46CB), the
// placement of camera, player and followers with the song, extra object and
// walking order (01:46E1), the party copy of group $35 and the entry script
// (01:4931), and the special arrival's placement (01:49F2).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/test_map.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// The tests poke and read guest memory by absolute address, with $C000-$DFFF being work RAM and
// $FF80 upwards high RAM. Nothing ties these numbers to the program's own symbols, so a variable
// that moves there must be moved here too, or a test will set up and check the wrong cell.
constexpr uint16_t FIELD_PAUSE = 0xC898, POPUP_TIMER = 0xC9DE, FIELD_MSG_STATE = 0xC913;
constexpr uint16_t ENCOUNTER_WARD = 0xC9D9, WARD_STEPS = 0xD29C, FIELD_EFFECT_1 = 0xC91E, STEP_STATE = 0xCC3C;
constexpr uint16_t MAP_ARRIVAL = 0xC925, GOLD = 0xCA88, PARTY_BACKUP_FLAG = 0xCBAA, SAVED_BLOCK_2 = 0xD197;
constexpr uint16_t RESTORE_LIGHT_SKIP = 0xCB8C, SUSPEND_LIGHT = 0xD297, LIGHT_RADIUS = 0xD3C2, SAVE_SLOT = 0xCB19;
constexpr uint16_t SUSPEND_SAVE_SLOT = 0xD29B, BATTLE_RESULT = 0xD2C1, MAP_ENTRY_FLAG = 0xC8EF, FIELD_EFFECT_3 = 0xC920;
constexpr uint16_t EXTRA_OBJECT = 0xCB07, EXTRA_OBJECT_STATE = 0xCB0B, EXTRA_OBJECT_BACKUP = 0xCC2F;
constexpr uint16_t CAMERA_TARGET = 0xCB1F, SPECIAL_BATTLE_FLAG = 0xD291, SPECIAL_BATTLE_STATE = 0xD292;
constexpr uint16_t ARRIVAL_COUNTER = 0xD1AF, FIELD_ANIM_COUNTER = 0xC897, SCRIPT_FLAGS2 = 0xD07D;
constexpr uint16_t ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C, CURRENT_MUSIC = 0xC8A3, PARTY_WALK_MODE = 0xD289;
// The player's cells from $FF97 lie back to back: two bytes of map cell, four of saved position at
// $FF99, four of speed at $FF9D and four of probe position at $FFA1. A write one byte too long in
// one of them therefore shows up in the next.
constexpr uint16_t PLAYER_FACING = 0xFF8E, PLAYER_CELL = 0xFF97, PROBE_POS = 0xFFA1, PLAYER_POS_SAVED = 0xFF99;
constexpr uint16_t PLAYER_SPEED = 0xFF9D, FOLLOWER_TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7, TEXT_CANVAS = 0xC80A;
constexpr uint16_t SCRIPT_WORK = 0xD08E, MAP_SCRIPT_VARS = 0xD277, SCRIPT_GROUP = 0xD078;
constexpr uint16_t PARTY_BACKUP = 0xCBAB, TEXT_ARGS = 0xC200;
// At five bytes a record the trail takes 165 bytes, $A5, so from $C932 it ends right before
// TRAIL_INDEX at $C9D7. Changing the count without moving the index would make the trail checks
// read over it.
constexpr int TRAIL_RECORDS = 33;

// Builds the trail as it looks when the followers are gathered on one spot: the same record 33
// times, x and y low byte first, then the facing. For x $0198, y $0038 and facing 3 a record is 98
// 01 38 00 03.
Bytes trail_of(uint16_t x, uint16_t y, uint8_t facing) {
    Bytes trail;
    for (int i = 0; i < TRAIL_RECORDS; ++i) {
        const uint8_t record[] = {uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8), facing};
        trail.insert(trail.end(), std::begin(record), std::end(record));
    }
    return trail;
}

// Two 16-bit values in guest order, low byte first: words(0x1234, 0x5678) gives 34 12 78 56. This
// lets a neighbouring pair such as x and y be written or compared in one go.
Bytes words(uint16_t a, uint16_t b) { return {uint8_t(a), uint8_t(a >> 8), uint8_t(b), uint8_t(b >> 8)}; }

// --- 01:43E2, the field reset

struct Cell {
    uint16_t address;
    size_t count;
};
// Cleared on a fresh start, in their order.
const Cell FRESH_START_CELLS[] = {
    {ENCOUNTER_WARD, 1}, {WARD_STEPS, 2},   {FIELD_EFFECT_1, 1}, {0xCB92, 1},        {0xC8ED, 1},
    {FIELD_STATUS, 1},   {SCRIPT_FLAGS, 2}, {0xC9D8, 1},         {0xCAF3, 2},        {0xCC52, 1},
    {LIGHT_RADIUS, 1},   {LIGHT_UPDATE, 1}, {LIGHT_RADIUS + 3, 4}, {PARTY_BACKUP_FLAG, 1}, {MAP_ARRIVAL, 1},
    {STEP_STATE, 1},     {SAVED_BLOCK_2, 266}, {GOLD, 3},
};

// Gives the three records names of different shape: four characters and two characters closed by
// $F0, and one that fills its eight bytes with no $F0. A set-up that loses or cuts a name then
// differs from the captured state.
void name_the_party(GuestMachine& m) {
    const uint8_t names[3][8] = {{0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0, 0, 0},
                                 {0x11, 0x12, 0xF0, 0, 0, 0, 0, 0},
                                 {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}};
    // Records are 42 bytes apart with the name at the front, so the three together span the 126
    // bytes that the party copy tests read.
    for (int i = 0; i < 3; ++i) m.write(uint16_t(PARTY_RECORDS + 42 * i), names[i]);
}

// The title's run of the new-game set-up, then the field's first entry: its
// cells cleared (the light's current radius and step counter kept), and the
// new-game state as the title's run left it.
TEST(FieldReset, FreshStartClearsTheFieldAndSetsTheNewGameUpAgain) {
    for (uint8_t game : {0, 1}) {
        SCOPED_TRACE(game ? "second game" : "first game");
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            fill_ram(m);
            m.write8(GAME_SELECT, game);
            name_the_party(m);
        });
        // The set-up is run once by itself to get the reference. What it leaves from the party
        // records up to but not including $CB18 is captured here, and the field's entry further
        // down must arrive at the same bytes.
        GuestCallPair title = pair.call(0x01, 0x4503);
        ASSERT_EQ(title.difference, "");
        const Bytes party = pair.translated.read(PARTY_RECORDS, 0xCB18 - PARTY_RECORDS);
        // The title's run may already have zeroed these cells, so they are filled with $FF again;
        // a zero found later must then come from the field reset itself.
        pair.both([&](GuestMachine& m) {
            for (const Cell& c : FRESH_START_CELLS) m.fill(c.address, c.count, 0xFF);
            // The list clears the byte at LIGHT_RADIUS and the four from LIGHT_RADIUS + 3, leaving
            // a gap of two. Two different marker values in the gap show both an overrun of either
            // clear and a swap of the bytes.
            m.write8(LIGHT_RADIUS + 1, 0x5A), m.write8(LIGHT_RADIUS + 2, 0xA5);
            // Bit 0 clear is what selects the fresh start. The plain entries below have it set
            // with bit 7 clear, and the resumed game has both set.
            m.write8(FIELD_FLAGS, 0x00);
        });
        GuestCallPair entry = pair.call(0x01, 0x43E2);
        ASSERT_EQ(entry.difference, "");
        ASSERT_TRUE(entry.translated.returned);
        GuestMachine& m = pair.translated;
        for (const Cell& c : FRESH_START_CELLS) {
            EXPECT_EQ(m.read(c.address, c.count), Bytes(c.count, 0)) << std::hex << c.address;
        }
        EXPECT_EQ(m.read(LIGHT_RADIUS + 1, 2), (Bytes{0x5A, 0xA5})) << "current radius and step counter kept";
        EXPECT_EQ(m.read8(FIELD_PAUSE), 0);
        EXPECT_EQ(m.read8(POPUP_TIMER), 0);
        EXPECT_EQ(m.read(FIELD_MSG_STATE, 2), Bytes(2, 0));
        EXPECT_EQ(m.read(PARTY_RECORDS, party.size()), party) << "the new-game state of the title's run";
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0x00) << "the map entry's later steps set bit 0";
    }
}

// A map change or a return from a battle or another mode: the message
// window's state, the pause and the pop-up timer, nothing else.
TEST(FieldReset, PlainEntryChangesOnlyTheWindowCells) {
    // These values share bit 0 set and bit 7 clear, while bits 1 to 6 vary up to the full $7F,
    // showing that the other flags do not turn a plain entry into another kind.
    for (uint8_t flags : {0x01, 0x21, 0x61, 0x7F}) {
        SCOPED_TRACE("field_flags " + std::to_string(flags));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            fill_ram(m, 0xA5);
            m.write8(FIELD_FLAGS, flags);
        });
        // The snapshot covers $C000 to $DAFF, so a stray write anywhere in that range is reported
        // by address, not just in the cells this test knows about.
        const Bytes before = pair.translated.read(0xC000, 0xDB00 - 0xC000);
        GuestCallPair r = pair.call(0x01, 0x43E2);
        ASSERT_EQ(r.difference, "");
        const Bytes after = pair.translated.read(0xC000, 0xDB00 - 0xC000);
        // Addresses are collected in a rising scan, so the expected list has to be in rising order
        // as well: $C898, $C913, $C914, $C9DE. A cell added to the reset must be inserted at its
        // place by address.
        std::vector<uint16_t> changed;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i]) changed.push_back(uint16_t(0xC000 + i));
        }
        EXPECT_EQ(changed, (std::vector<uint16_t>{FIELD_PAUSE, FIELD_MSG_STATE, FIELD_MSG_STATE + 1, POPUP_TIMER}));
    }
}

// The first two fields together tell where the resumed game came from. A light_skip of 0 restores
// from the suspend slot; a light_skip of 1 with map_entry_flag 0 is the record continued from the
// title; 1 with 1 skips the light restore but is not treated as continued.
struct ResumeCase {
    uint8_t light_skip, map_entry_flag, group;
};

class ResumedGame : public testing::TestWithParam<ResumeCase> {};

// A resumed game: the suspend slot's light and save slot unless the title
// continued a record; the camera from the player; the record continued from
// the title keeps its position (group 1 on row y $0088), otherwise the arrival
// point but on groups 0 and $34.
TEST_P(ResumedGame, RestoresAndTakesTheCameraFromThePlayer) {
    const ResumeCase& c = GetParam();
    // Seven different bytes, so the comparison with the backup proves length and order of the copy
    // and not merely that something was written.
    const Bytes extra = {0x81, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x43E2, [&](GuestMachine& m) {
        fill_ram(m);
        // Bits 7, 6, 5 and 0 are set. Bit 6 has to go in each case and bit 5 goes when the
        // position is not kept, which gives $A1 or $81 afterwards.
        m.write8(FIELD_FLAGS, 0xE1);
        m.write8(MAP_GROUP, c.group);
        m.write8(RESTORE_LIGHT_SKIP, c.light_skip);
        m.write8(MAP_ENTRY_FLAG, c.map_entry_flag);
        m.write(SUSPEND_LIGHT, words(0x1234, 0x5678));
        m.write8(SUSPEND_SAVE_SLOT, 2);
        m.write(EXTRA_OBJECT_STATE, extra);
        write16(m, PLAYER_X, 0x0123), write16(m, PLAYER_Y, 0x0456);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The clearing belongs to the entry at 01:43E2. The test that starts at 01:444D finds the same
    // cell still at $FF, so the two tests together fix where in the routine it happens.
    EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 0);
    const bool restored = c.light_skip == 0;
    // Without the restore the expected bytes are those of the RAM fill, meaning that the light and
    // the save slot are left alone rather than reset to some default.
    EXPECT_EQ(m.read(LIGHT_RADIUS, 4), restored ? words(0x1234, 0x5678) : Bytes(4, 0xFF));
    EXPECT_EQ(m.read8(SAVE_SLOT), restored ? 2 : 0xFF);
    EXPECT_EQ(m.read8(BATTLE_RESULT), 0);
    EXPECT_EQ(m.read8(0xD27E), 0) << "guest_follower_b";
    EXPECT_EQ(m.read8(0xD287), 0) << "guest_follower_c";
    EXPECT_EQ(m.read8(0xD27D), 0xFF) << "guest_follower_a is not touched";
    EXPECT_EQ(m.read(EXTRA_OBJECT_BACKUP, 7), extra);
    EXPECT_EQ(m.read8(PARTY_BACKUP_FLAG), 0);
    // Only light_skip 1 with map_entry_flag 0 counts as continued. Group 1 then has its row
    // forced, while groups 0 and $34 keep their position whatever the two flags say; group 5 keeps
    // it just when continued.
    const bool continued = c.light_skip != 0 && c.map_entry_flag == 0;
    const bool row_forced = continued && c.group == 1;
    const bool position_kept = continued || c.group == 0 || c.group == 0x34;
    EXPECT_EQ(m.read8(FIELD_FLAGS), position_kept ? 0xA1 : 0x81) << "bit 6 cleared, bit 5 kept or cleared";
    EXPECT_EQ(read16(m, PLAYER_X), 0x0123);
    EXPECT_EQ(read16(m, PLAYER_Y), row_forced ? 0x0088 : 0x0456);
    // The camera sits $58 left of and $48 above the player, so x $0123 gives $00CB. The forced row
    // must be written before the camera is derived from it: y $0088 gives $0040, while the old
    // $0456 would have given $040E.
    EXPECT_EQ(read16(m, CAMERA_X), 0x0123 - 0x58);
    EXPECT_EQ(read16(m, CAMERA_Y), (row_forced ? 0x0088 : 0x0456) - 0x48);
    // The cast on WARD_STEPS + 1 is needed because the sum is an int, and a braced list in a
    // range-for must have a single element type.
    for (uint16_t cell : {FIELD_STATUS, SCRIPT_FLAGS, SCRIPT_FLAGS2, ENCOUNTER_WARD, WARD_STEPS,
                          uint16_t(WARD_STEPS + 1), FIELD_EFFECT_1, STEP_STATE}) {
        EXPECT_EQ(m.read8(cell), 0) << std::hex << cell;
    }
    EXPECT_EQ(m.read8(0xCB92), 0xFF) << "map_special_flag is not a resumed game's";
    EXPECT_EQ(m.read8(MAP_ARRIVAL), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumedGame,
    testing::ValuesIn([] {
        // Two by two by four values give 16 cases. The full product matters because the kept
        // position depends on all three fields, so dropping a combination could hide a wrong
        // branch.
        std::vector<ResumeCase> cases;
        for (uint8_t skip : {0, 1})
            for (uint8_t entry : {0, 1})
                for (uint8_t group : {0x00, 0x01, 0x34, 0x05}) cases.push_back({skip, entry, group});
        return cases;
    }()),
    [](const testing::TestParamInfo<ResumeCase>& info) {
        // The test framework needs unique names made of letters, digits and underscores, so the
        // fields are spelled into the name. The longest result, such as
        // LightSkip1MapEntry1Group34, has 26 characters and fits with its end byte.
        char name[48];
        std::snprintf(name, sizeof name, "LightSkip%uMapEntry%uGroup%02X", info.param.light_skip,
                      info.param.map_entry_flag, info.param.group);
        return std::string(name);
    });

// The resumed path from its own entry, the light restore.
TEST(FieldReset, LightRestoreEntry) {
    // Enters past the start of the reset, so the flags must already describe a resumed game. Group
    // 5 with the restore taken leaves the player's position words alone, and the camera follows as
    // $0200 - $58 = $01A8 and $0100 - $48 = $00B8.
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x444D, [](GuestMachine& m) {
        fill_ram(m);
        m.write8(FIELD_FLAGS, 0x81);
        m.write8(MAP_GROUP, 0x05);
        m.write8(RESTORE_LIGHT_SKIP, 0);
        m.write(SUSPEND_LIGHT, words(0x0102, 0x0304));
        write16(m, PLAYER_X, 0x0200), write16(m, PLAYER_Y, 0x0100);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(LIGHT_RADIUS, 4), words(0x0102, 0x0304));
    EXPECT_EQ(read16(r.translated, CAMERA_X), 0x01A8);
    EXPECT_EQ(read16(r.translated, CAMERA_Y), 0x00B8);
    EXPECT_EQ(r.translated.read8(FIELD_ENTRY_FLAG), 0xFF) << "cleared before the entry";
}

// --- 01:4674, the battle return and the object list

struct ReturnCase {
    // State, result and special_flag are what the battle left behind; the two bools are the
    // outcome. Among these cases an advance needs state 1 and a result other than 2 or $82. The
    // special flag is cleared when it is nonzero and the result is exactly 2, even with state 0.
    const char* name;
    uint8_t state, result, special_flag;
    bool advances, flag_cleared;
};

class BattleReturn : public testing::TestWithParam<ReturnCase> {};

constexpr uint16_t TEST_MAP_PROGRESS = 0xD19C;  // group 2, map 0

TEST_P(BattleReturn, AdvancesTheArrivalPointUnlessThePartyFell) {
    const ReturnCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4674, [&](GuestMachine& m) {
        fill_ram(m);
        // Bits 6, 5 and 0 are set. An advance drops bits 6 and 5, giving $01, and the list build
        // that follows sets bit 6 again, giving $41. Without an advance bit 6 is still set, so the
        // list is kept and the byte stays $61.
        m.write8(FIELD_FLAGS, 0x61);
        m.write8(SPECIAL_BATTLE_STATE, c.state);
        m.write8(BATTLE_RESULT, c.result);
        m.write8(SPECIAL_BATTLE_FLAG, c.special_flag);
        // The counter starts at $FF so that one advance wraps it to 0. A carry into a neighbouring
        // byte or a limit at $FF would be caught here, while the arrival point simply goes from 3
        // to 4.
        m.write8(MAP_ARRIVAL, 3), m.write8(ARRIVAL_COUNTER, 0xFF);
        // An end mark in the first record makes the kept list empty, so the display reset has
        // nothing to walk through in the cases that do not advance.
        m.write8(OBJECT_LIST, 0xFF);
        // a rebuilt list: the test map's empty set
        m.write8(MAP_GROUP, 2), m.write8(MAP_NUMBER, 0), m.write8(TEST_MAP_PROGRESS, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Four bytes are cleared whatever the battle's result, and the four after them must still hold
    // the fill. The check has no branch because this step does not depend on the case.
    EXPECT_EQ(m.read(CAMERA_TARGET, 8), (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    // An advance leaves state 2 and everything else leaves 0. Since state 2 does not advance in
    // its turn, a second return cannot move the arrival point twice for one battle.
    EXPECT_EQ(m.read8(SPECIAL_BATTLE_STATE), c.advances ? 2 : 0);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), c.advances ? 4 : 3);
    EXPECT_EQ(m.read8(ARRIVAL_COUNTER), c.advances ? 0x00 : 0xFF) << "8-bit";
    EXPECT_EQ(m.read(SCRIPT_FLAGS, 2), c.advances ? Bytes(2, 0) : Bytes(2, 0xFF));
    // bits 6 and 5 cleared on an advance; the object list is then built again
    EXPECT_EQ(m.read8(FIELD_FLAGS), c.advances ? 0x41 : 0x61);
    EXPECT_EQ(m.read8(FIELD_ANIM_COUNTER), c.advances ? 0 : 0xFF);
    EXPECT_EQ(m.read8(SPECIAL_BATTLE_FLAG), c.flag_cleared ? 0 : c.special_flag);
    // Flags are stored from the top bit down: $8A is byte $11, bit position 2, so its mask is $80
    // >> 2 = $20. Clearing just that flag in a byte of $FF leaves $DF.
    EXPECT_EQ(m.read8(EVENT_FLAGS + 0x8A / 8), c.flag_cleared ? 0xDF : 0xFF) << "event flag $8A";
}

// Each row varies the state, result or flag around the victory row. The pairs 2 against $82 and
// $81 against $82 matter most: the advance treats 2 and $82 alike, yet the special flag is cleared
// for 2 alone.
INSTANTIATE_TEST_SUITE_P(Cases, BattleReturn,
                         testing::Values(ReturnCase{"Victory", 1, 1, 0, true, false},
                                         ReturnCase{"PartyFell", 1, 2, 0, false, false},
                                         ReturnCase{"Ending82", 1, 0x82, 0, false, false},
                                         ReturnCase{"Ending81", 1, 0x81, 0, true, false},
                                         ReturnCase{"ResumedResultCleared", 1, 0, 0, true, false},
                                         ReturnCase{"LastOneAdvanced", 2, 1, 0, false, false},
                                         ReturnCase{"ScriptsThree", 3, 1, 0, false, false},
                                         ReturnCase{"SpecialBattleLost", 1, 2, 0x01, false, true},
                                         ReturnCase{"SpecialBattleLostNoReturn", 0, 2, 0x80, false, true},
                                         ReturnCase{"SpecialBattleWon", 1, 1, 0x01, true, false},
                                         ReturnCase{"SpecialBattleEnding82", 1, 0x82, 0x01, false, false}),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// Bit 6 keeps the object list and only resets its display marks; without it
// the list is built (here the test map's empty set, chosen by its progress
// byte) and the bit set.
TEST(ObjectListStep, KeptOrBuilt) {
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "built");
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4674, [&](GuestMachine& m) {
            use_test_map(m);
            fill_ram(m);
            m.write8(FIELD_FLAGS, kept ? 0x41 : 0x01);
            // State 0 keeps the battle return from advancing. An advance would clear bit 6 and
            // force the list to be built, so the kept case could not be tested.
            m.write8(SPECIAL_BATTLE_STATE, 0);
            // Makes two records of 32 bytes with an end mark behind them at offset 64. Their
            // display marks are byte 5, at offsets 5 and 37, and are set to $FF so that the reset
            // to $E7, with bits 3 and 4 cleared, can be seen.
            m.fill(OBJECT_LIST, 64, 0x00);
            m.write8(OBJECT_LIST + 5, 0xFF), m.write8(OBJECT_LIST + 37, 0xFF);
            m.write8(OBJECT_LIST + 64, 0xFF);
            m.write8(MAP_GROUP, 2), m.write8(MAP_NUMBER, 0), m.write8(TEST_MAP_PROGRESS, 0);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        // The trace tells the two ways apart directly: exactly one of the display reset at 01:5344
        // and the list build at 02:46E8 must be entered. Memory alone would not show a build that
        // was followed by a needless reset.
        const std::vector<std::string> calls = reached(r.interpreted, {"01:5344", "02:46E8"});
        EXPECT_EQ(calls, std::vector<std::string>{kept ? "01:5344" : "02:46E8"});
        EXPECT_EQ(m.read8(FIELD_ANIM_COUNTER), kept ? 0xFF : 0x00);
        EXPECT_EQ(m.read8(OBJECT_LIST + 5), kept ? 0xE7 : 0x00);
        EXPECT_EQ(m.read8(OBJECT_LIST + 37), kept ? 0xE7 : 0x00);
        // The test map's empty set puts the end mark in the first record, whereas a kept list
        // still has its old first byte. Both ways end with bit 6 set, so the next entry finds a
        // list it may keep.
        EXPECT_EQ(m.read8(OBJECT_LIST), kept ? 0x00 : 0xFF);
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0x41);
    }
}

// --- 01:46E1, the map entry proper

struct Placement {
    // The defaults describe a fresh start of the first game at arrival 5, with neither song nor
    // zone state kept and no extra object. Tests change just the fields they are about, so a new
    // default here alters many of them at once.
    uint8_t game = 0, group = 1, number = 1, arrival = 5, flags = 0x00;
    uint16_t entry_x = 0x0148, entry_y = 0x0128;
    uint8_t field_entry_flag = 0, music_keep = 0, extra_state = 0x00, walk_mode = 0;
};

// The kept player is deliberately not at the usual distance from the kept camera: $0398 - $0321 is
// $77 instead of $58, and $0288 - $0234 is $54 instead of $48. If either were recomputed from the
// other, the test would notice.
constexpr uint16_t KEPT_CAMERA_X = 0x0321, KEPT_CAMERA_Y = 0x0234, KEPT_PLAYER_X = 0x0398, KEPT_PLAYER_Y = 0x0288;

// The order matters: the fill comes first, the field's plausible state goes over it, and the
// case's own values go last so that neither of the earlier steps can overwrite them.
void prepare_placement(GuestMachine& m, const Placement& p) {
    fill_ram(m);
    sane_field(m, p.game, p.group, p.number);
    m.write8(MAP_ARRIVAL, p.arrival);
    m.write8(FIELD_FLAGS, p.flags);
    m.write8(FIELD_EFFECT_3, 0);  // no return-point arrival: the entry hook stands aside
    write16(m, ENTRY_X, p.entry_x), write16(m, ENTRY_Y, p.entry_y);
    m.write8(FIELD_ENTRY_FLAG, p.field_entry_flag);
    m.write8(MUSIC_KEEP, p.music_keep);
    m.write8(CURRENT_MUSIC, 0x21);
    m.write8(EXTRA_OBJECT_STATE, p.extra_state);
    m.write8(PARTY_WALK_MODE, p.walk_mode);
    write16(m, CAMERA_X, KEPT_CAMERA_X), write16(m, CAMERA_Y, KEPT_CAMERA_Y);
    write16(m, PLAYER_X, KEPT_PLAYER_X), write16(m, PLAYER_Y, KEPT_PLAYER_Y);
    m.write8(PLAYER_FACING, 3);
    // These two words are expected back in the saved scroll position. Values unrelated to camera
    // and player show that the copy takes the old scroll and not something computed from the new
    // placement.
    write16(m, SCROLL_X, 0x1357), write16(m, SCROLL_Y, 0x2468);
}

// The optional step runs after the preparation, so a test can override any prepared cell or add a
// hook. Tracing is switched on beforehand because the callers look up the routines that were
// reached.
GuestCallOnBothPaths place(const Placement& p, const std::function<void(GuestMachine&)>& more = {}) {
    return call_on_both_paths(0x01, 0x46E1, [&](GuestMachine& m) {
        prepare_placement(m, p);
        m.record_entry_trace(true);
        if (more) more(m);
    });
}

struct PlacementCase {
    const char* name;
    Placement p;
    // The kept camera x doubles as the sign for a kept position: the test looks at camera_x alone
    // to decide it. A row that moves the player must therefore not expect $0321 here.
    uint16_t camera_x, camera_y;  // KEPT_CAMERA_*: the position is kept
    uint8_t facing;
    bool trail_reset;
};

class MapEntryPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(MapEntryPlacement, CameraPlayerFacingAndTrail) {
    const PlacementCase& c = GetParam();
    GuestCallOnBothPaths r = place(c.p);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(read16(m, CAMERA_X), c.camera_x);
    EXPECT_EQ(read16(m, CAMERA_Y), c.camera_y);
    const bool kept = c.camera_x == KEPT_CAMERA_X;
    // The player is derived from the expected camera, and the casts make the sum wrap as on the
    // guest. A camera x of $FFB0 plus $58 gives $0008, which is the entry point's x in the
    // wrapping row.
    const uint16_t x = kept ? KEPT_PLAYER_X : uint16_t(c.camera_x + 0x58);
    const uint16_t y = kept ? KEPT_PLAYER_Y : uint16_t(c.camera_y + 0x48);
    EXPECT_EQ(read16(m, PLAYER_X), x);
    EXPECT_EQ(read16(m, PLAYER_Y), y);
    // The cell is the position divided by 16 and cut to a byte. The kept position $0398, $0288
    // gives $39, $28, so the cell must be refreshed even when the player is not moved.
    EXPECT_EQ(m.read(PLAYER_CELL, 2), (Bytes{uint8_t(x >> 4), uint8_t(y >> 4)}));
    EXPECT_EQ(m.read8(PLAYER_FACING), c.facing);
    EXPECT_TRUE(m.read8(FIELD_FLAGS) & 0x20) << "the position is valid";
    // Bit 5 is masked out on both sides because it is set by the entry; the rest of the flags must
    // come out as they went in, including bit 0 still clear after a fresh start.
    EXPECT_EQ(m.read8(FIELD_FLAGS) & ~0x20, c.p.flags & ~0x20);
    // A reset trail has to hold the final position and facing, so it must be filled after the
    // placement. An ordinary return leaves the old trail and index, which here still show the
    // fill.
    EXPECT_EQ(m.read(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS),
              c.trail_reset ? trail_of(x, y, c.facing) : Bytes(5 * TRAIL_RECORDS, 0xFF));
    EXPECT_EQ(m.read8(TRAIL_INDEX), c.trail_reset ? 0 : 0xFF);
    EXPECT_EQ(m.read(PLAYER_SPEED, 4), Bytes(4, 0)) << "standing";
    EXPECT_EQ(m.read8(0xFF91), 0) << "player_x_frac";
    EXPECT_EQ(m.read8(0xFF94), 0) << "player_y_frac";
    EXPECT_EQ(m.read(PROBE_POS, 4), words(x, y));
    EXPECT_EQ(m.read(PLAYER_POS_SAVED, 4), words(x, y));
    EXPECT_EQ(m.read(SCROLL_SAVED, 4), words(0x1357, 0x2468)) << "the scroll before the callers set it";
    EXPECT_EQ(m.read8(MUSIC_KEEP), 0);
    EXPECT_EQ(reached(r.interpreted, {"04:5527"}).size(), size_t(!kept)) << "the zone search";
    // The three routines are compared as a sequence, so their order is tested as well. They are
    // reached in each row, kept position or not, unlike the zone search above.
    EXPECT_EQ(reached(r.interpreted, {"78:4ACA", "78:4001", "01:62A2"}),
              (std::vector<std::string>{"78:4ACA", "78:4001", "01:62A2"}));
}

// Builds a row from the fields that matter to placement and leaves the others at their defaults.
// The entry point is written on each call, so the defaults in this signature are the ones in force
// and not those of the struct.
PlacementCase placement(const char* name, uint8_t game, uint8_t group, uint8_t number, uint8_t arrival,
                        uint8_t flags, uint16_t camera_x, uint16_t camera_y, uint8_t facing, bool trail_reset,
                        uint16_t entry_x = 0x0148, uint16_t entry_y = 0x0128) {
    Placement p;
    p.game = game, p.group = group, p.number = number, p.arrival = arrival, p.flags = flags, p.entry_x = entry_x;
    p.entry_y = entry_y;
    return {name, p, camera_x, camera_y, facing, trail_reset};
}

// The flag byte picks the way in: bit 0 clear is a fresh start, $01 and $41 a warp, $21 a return,
// and bit 7 a resumed game whose bit 5 tells whether the position is kept. World map rows subtract
// from the entry point: $0148 - $58 = $00F0, and $0008 - $58 wraps to $FFB0.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapEntryPlacement,
    testing::Values(placement("FreshFirstGameStartView", 0, 1, 1, 5, 0x00, 0x0040, 0x0040, 1, true),
                    placement("FreshSecondGameOnTheStartMap", 1, 1, 1, 0, 0x00, 0x0130, 0x0270, 0, true),
                    placement("FreshOtherMap", 0, 1, 0, 2, 0x40, 0x0020, 0x0030, 0, true),
                    placement("WarpToTheStartMap", 0, 1, 1, 1, 0x01, 0x0040, 0x0040, 0, true),
                    placement("WarpTakesTheRecord", 0, 1, 1, 3, 0x41, 0x01F0, 0x0070, 0, true),
                    placement("WarpToGroup34", 0, 0x34, 0, 2, 0x01, 0x00C0, 0x0140, 0, true),
                    // group $35 takes group 8's list of maps
                    placement("WarpToGroup35", 1, 0x35, 0, 1, 0x01, 0x00A0, 0x00E0, 0, true),
                    placement("WorldMapEntryPoint", 1, 0, 0, 3, 0x01, 0x00F0, 0x00E0, 0, true),
                    placement("WorldMapEntryWrapsBelowZero", 0, 0, 0, 0, 0x01, 0xFFB0, 0x00E0, 0, true, 0x0008),
                    // the borrow of camera_y does not reach player_x
                    placement("WorldMapEntryWrapsAboveTheTop", 0, 0, 0, 0, 0x01, 0x00F0, 0xFFE8, 0, true, 0x0148,
                              0x0030),
                    placement("ReturnKeepsPositionAndTrail", 0, 1, 1, 1, 0x21, KEPT_CAMERA_X, KEPT_CAMERA_Y, 3,
                              false),
                    placement("ResumedKeepsPositionResetsTrail", 1, 8, 2, 1, 0xA1, KEPT_CAMERA_X, KEPT_CAMERA_Y, 3,
                              true),
                    placement("ResumedToTheArrivalPoint", 1, 1, 1, 1, 0x81, 0x0040, 0x0040, 0, true)),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(MapEntry, GlyphStripOnEveryEntry) {
    Placement p;
    // Bit 5 keeps the position, the entry with the least to do, which shows that the strip does
    // not depend on the player being placed anew.
    p.flags = 0x21;
    // Fills 19 tiles of 16 bytes, from $86E0 to $880F: the 17 of the strip, $86F0 to $87FF, with
    // one guard tile on either side. Text drawn too early or too far then spoils a guard.
    GuestCallOnBothPaths r = place(p, [](GuestMachine& m) { m.fill(0x86E0, 18 * 16 + 16, 0xAA); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(TEXT_CANVAS, 4), (Bytes{0xF0, 0x86, 0x01, 0x11})) << "17 tiles from $86F0, one line";
    EXPECT_EQ(m.read(MSG_GROUP, 2), (Bytes{0, 5})) << "message 0/5";
    EXPECT_EQ(m.read8(TEXT_STATE), 0) << "printed to its end";
    EXPECT_NE(m.read(0x86F0, 16), Bytes(16, 0xAA)) << "the strip's first tile is drawn";
    EXPECT_NE(m.read(0x87F0, 16), Bytes(16, 0xAA)) << "and its last";
    EXPECT_EQ(m.read(0x86E0, 16), Bytes(16, 0xAA)) << "nothing before OBJ tile $6F";
    EXPECT_EQ(m.read(0x8800, 16), Bytes(16, 0xAA)) << "nothing past tile $7F";
}

TEST(MapEntry, ZoneSearchSkippedWithTheKeptZoneState) {
    Placement p;
    // The other fields describe a fresh start, which places the player and would normally search
    // for the zone. The search is thus skipped because of this flag alone, and the step at 78:4ACA
    // must run regardless.
    p.field_entry_flag = 1;
    GuestCallOnBothPaths r = place(p);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, {"04:5527", "78:4ACA"}), std::vector<std::string>{"78:4ACA"});
}

TEST(MapEntry, SongKeptAsksNothing) {
    Placement p;
    // The keep flag lasts for one entry: it stops the song lookup at 78:4001 and is then cleared,
    // so the next entry chooses a song again. The request cell still holding the fill means no
    // song was asked for.
    p.music_keep = 1;
    GuestCallOnBothPaths r = place(p);
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(reached(r.interpreted, {"78:4001"}).empty());
    EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), 0xFF);
    EXPECT_EQ(r.translated.read8(MUSIC_KEEP), 0);
}

TEST(MapEntry, SongRequestedOnlyWhenItChanges) {
    // The address comes from the label's name so the hook follows the code when it moves. A result
    // of 0 is refused first, as a hook placed there would not reach the spot this test needs.
    const uint16_t chosen = label_address("func_01_46e1.song_chosen");
    ASSERT_NE(chosen, 0);
    for (uint8_t song : {0x21, 0x33}) {
        SCOPED_TRACE("song " + std::to_string(song));
        GuestCallOnBothPaths r = place(Placement{}, [&](GuestMachine& m) {
            // Replaces the chosen song in register E at the point where the choice is finished.
            // The test then depends on the comparison with the current song, $21, and not on which
            // song the map's data names: $21 asks for nothing and $33 is requested.
            m.on_reaching(0x01, chosen, [song](GuestMachine& at) { at.ctx().e = song; });
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), song == 0x21 ? 0xFF : song);
    }
}

struct ExtraCase {
    const char* name;
    uint8_t state, group, number;
    // Seven bytes: the state, then x and y as little-endian words with a byte before each that is
    // zeroed on placement. So 01 00 BC 0A 00 EF 0D is state $01 at $0ABC, $0DEF.
    Bytes after;        // $CB0B-$CB11
    uint8_t facing_after;  // $CB08
};

class ExtraObject : public testing::TestWithParam<ExtraCase> {};

TEST_P(ExtraObject, PutDownAtTheEntryPointWithThePlayerOrAtHome) {
    const ExtraCase& c = GetParam();
    Placement p;
    // Flags $21 keep the player at the known position $0398, $0288, and the entry point below is
    // far from it. The bytes found afterwards therefore tell which of the two the object was
    // given.
    p.extra_state = c.state, p.group = c.group, p.number = c.number, p.flags = 0x21;
    p.entry_x = 0x0ABC, p.entry_y = 0x0DEF;
    GuestCallOnBothPaths r = place(p, [](GuestMachine& m) { m.write8(EXTRA_OBJECT + 1, 0x77); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(EXTRA_OBJECT_STATE, 7), c.after);
    EXPECT_EQ(r.translated.read8(EXTRA_OBJECT + 1), c.facing_after);
}

// Bit 6 of the state wins even on the home map: the object goes to the entry point and bits 7 and
// 6 are cleared, so $C1 becomes $01. State $81 follows the player and keeps its facing. State 0 is
// put at home on group $0D map 0 alone, and $80 elsewhere stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExtraObject,
    testing::Values(
        ExtraCase{"MovedToTheEntryPoint", 0xC1, 1, 1, {0x01, 0, 0xBC, 0x0A, 0, 0xEF, 0x0D}, 3},
        ExtraCase{"MovedEvenAtHome", 0x40, 0x0D, 0, {0x00, 0, 0xBC, 0x0A, 0, 0xEF, 0x0D}, 3},
        ExtraCase{"WithThePlayer", 0x81, 1, 1, {0x81, 0, 0x98, 0x03, 0, 0x88, 0x02}, 0x77},
        ExtraCase{"AtHome", 0x00, 0x0D, 0, {0x80, 0, 0x98, 0x01, 0, 0xB8, 0x00}, 0},
        ExtraCase{"NotHomeOnMap1", 0x00, 0x0D, 1, {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x77},
        ExtraCase{"Elsewhere", 0x80, 1, 1, {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x77}),
    [](const testing::TestParamInfo<ExtraCase>& info) { return std::string(info.param.name); });

TEST(MapEntry, WalkingOrderByGameAndWalkMode) {
    struct Case {
        uint8_t game, walk_mode;
        Bytes order;
    };
    // In the second game walk mode 1 leaves out member 1 and closes the gap, giving 0, 2, $FF,
    // while modes 0, 2 and 3 keep all three in order. The first game has member 0 alone.
    for (const Case& c : {Case{0, 1, {0, 0xFF, 0xFF}}, Case{1, 1, {0, 2, 0xFF}}, Case{1, 0, {0, 1, 2}},
                          Case{1, 2, {0, 1, 2}}, Case{1, 3, {0, 1, 2}}}) {
        SCOPED_TRACE("game " + std::to_string(c.game) + ", walk mode " + std::to_string(c.walk_mode));
        Placement p;
        p.game = c.game, p.walk_mode = c.walk_mode, p.flags = 0x21;
        GuestCallOnBothPaths r = place(p);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(PARTY_ORDER, 3), c.order);
    }
}

// --- 01:4931, the party copy of group $35 and the entry script

struct PartyState {
    // What the visit to group $35 saves and gives back: 126 bytes of records, 3 of gold, 2 of ward
    // steps and the effect byte. The copy has the same order from $CBAB, so gold lies at $CC29,
    // ward steps at $CC2C and the effect at $CC2E.
    Bytes records, gold, ward;
    uint8_t field_effect_1;
};

PartyState party_state(GuestMachine& m) {
    return {m.read(PARTY_RECORDS, 126), m.read(GOLD, 3), m.read(WARD_STEPS, 2), m.read8(FIELD_EFFECT_1)};
}

// Derives each part from the seed, so states made with the seeds used here differ in records,
// gold, ward and effect. A part that was forgotten in the copy is then found by its old value.
void set_party_state(GuestMachine& m, uint8_t seed) {
    for (uint16_t i = 0; i < 126; ++i) m.write8(uint16_t(PARTY_RECORDS + i), uint8_t(seed + i));
    m.write(GOLD, Bytes{uint8_t(seed), 0x86, 0x01});
    m.write(WARD_STEPS, Bytes{uint8_t(seed ^ 0x55), 0x02});
    m.write8(FIELD_EFFECT_1, uint8_t(seed | 1));
}

TEST(PartyVisit, TakenOnEnteringGroup35KeptInsideGivenBackOutside) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        fill_ram(m);
        m.write8(PARTY_BACKUP_FLAG, 0);
        // A running script keeps the entry from starting the group's own script, so this test sees
        // just the party copy.
        m.write8(SCRIPT_FLAGS, 1);
        set_party_state(m, 0x10);
    });
    const PartyState on_entering = party_state(pair.translated);
    // Sets the group, runs the entry and then overwrites the live party, as play on that map might
    // do. An ASSERT inside the lambda leaves the lambda only, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    auto entry = [&](uint8_t group, uint8_t seed_after) {
        pair.both([&](GuestMachine& m) { m.write8(MAP_GROUP, group); });
        GuestCallPair r = pair.call(0x01, 0x4931);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated.returned);
        pair.both([&](GuestMachine& m) { set_party_state(m, seed_after); });
    };
    ASSERT_NO_FATAL_FAILURE(entry(0x35, 0x40));
    EXPECT_EQ(pair.translated.read8(PARTY_BACKUP_FLAG), 1);
    // The live party already has seed $40 at this point, so matching the seed $10 state proves
    // that the backup is a copy made at the entry.
    EXPECT_EQ(pair.translated.read(PARTY_BACKUP, 126), on_entering.records);
    EXPECT_EQ(pair.translated.read(0xCC29, 3), on_entering.gold);
    EXPECT_EQ(pair.translated.read(0xCC2C, 2), on_entering.ward);
    EXPECT_EQ(pair.translated.read8(0xCC2E), on_entering.field_effect_1);
    ASSERT_NO_FATAL_FAILURE(entry(0x35, 0x70));  // another map of the group
    EXPECT_EQ(pair.translated.read(PARTY_BACKUP, 126), on_entering.records) << "the first copy is kept";
    // The way out is called directly and not through the lambda, which would overwrite the party
    // right after it was given back and before it could be checked.
    pair.both([](GuestMachine& m) { m.write8(MAP_GROUP, 0x08); });
    GuestCallPair out = pair.call(0x01, 0x4931);
    ASSERT_EQ(out.difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(PARTY_BACKUP_FLAG), 0);
    const PartyState given_back = party_state(m);
    // Before this entry the live party had seed $70. Finding seed $10 again shows that the changes
    // made on both maps of the group are dropped, gold and ward steps included.
    EXPECT_EQ(given_back.records, on_entering.records);
    EXPECT_EQ(given_back.gold, on_entering.gold);
    EXPECT_EQ(given_back.ward, on_entering.ward);
    EXPECT_EQ(given_back.field_effect_1, on_entering.field_effect_1);
    // outside with the flag clear nothing is copied
    pair.both([](GuestMachine& m) { set_party_state(m, 0x90); });
    ASSERT_EQ(pair.call(0x01, 0x4931).difference, "");
    EXPECT_EQ(party_state(pair.translated).records, party_state(pair.interpreted).records);
    // The backup still holds the seed $10 bytes after it was given back. Reading $90 here shows
    // that the cleared flag, not the content of the backup, decides whether it is used.
    EXPECT_EQ(pair.translated.read8(PARTY_RECORDS), 0x90);
}

TEST(EntryScript, ScriptWorkClearedAndTheGroupsScriptStarted) {
    for (uint8_t running : {0, 1}) {
        SCOPED_TRACE(running ? "a script still runs" : "no script runs");
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4931, [&](GuestMachine& m) {
            fill_ram(m);
            sane_field(m, 1, 0x0D, 2);
            m.write8(PARTY_BACKUP_FLAG, 0);
            m.write8(SCRIPT_FLAGS, running);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        // Exactly 256 bytes are cleared, $D08E to $D18D, and the next byte must keep the fill.
        // This happens with or without a running script, as do the two map variables.
        EXPECT_EQ(m.read(SCRIPT_WORK, 256), Bytes(256, 0));
        EXPECT_EQ(m.read8(SCRIPT_WORK + 256), 0xFF);
        EXPECT_EQ(m.read(MAP_SCRIPT_VARS, 2), Bytes(2, 0));
        const std::vector<std::string> calls = reached(r.interpreted, {"04:489D", "10:49B8"});
        // The running script holds back both routines and leaves the script group and the text
        // buffers untouched, so an entry does not take the script's state away from it. With none
        // running they are entered in the order listed.
        if (running) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(m.read(SCRIPT_GROUP, 2), Bytes(2, 0xFF));
            EXPECT_EQ(m.read(TEXT_ARGS, 9), Bytes(9, 0xFF)) << "the name buffers as they were";
        } else {
            EXPECT_EQ(calls, (std::vector<std::string>{"04:489D", "10:49B8"}));
            EXPECT_EQ(m.read(SCRIPT_GROUP, 2), (Bytes{0x0D, 0x00})) << "script 0 of the map group";
            EXPECT_EQ(m.read(TEXT_ARGS, 5), (Bytes{0x0A, 0x0B, 0x0C, 0x0D, 0xF0}));
        }
    }
}

// --- 01:49F2, the special arrival's placement

struct ArrivalCase {
    const char* name;
    // Kinds 1 and 2 lift the player and gather the followers. With kind 0 a nonzero effect turns
    // the player to face down and gathers without lifting, and a zero effect changes nothing.
    uint8_t kind, field_effect_2;
    uint8_t facing;  // after; 3 is the facing before
    bool moved, gathered;
};

class SpecialArrival : public testing::TestWithParam<ArrivalCase> {};

TEST_P(SpecialArrival, RiseFaceAndGather) {
    const ArrivalCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x49F2, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(ARRIVAL_KIND, c.kind), m.write8(FIELD_EFFECT_2, c.field_effect_2);
        // The y of $0038 is smaller than the $50 taken off, so the result wraps to $FFE8. Limiting
        // it at 0 would break the test.
        write16(m, PLAYER_X, 0x0198), write16(m, PLAYER_Y, 0x0038);
        m.write8(PLAYER_FACING, 3);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint16_t y = c.moved ? uint16_t(0x0038 - 0x50) : 0x0038;
    EXPECT_EQ(read16(m, PLAYER_Y), y) << "16-bit, wrapping";
    EXPECT_EQ(read16(m, PLAYER_X), 0x0198);
    EXPECT_EQ(m.read8(PLAYER_FACING), c.facing);
    // The expected trail uses the new y and the new facing, so gathering has to come after both.
    // Done earlier, the followers would stand at the old row or look the old way.
    EXPECT_EQ(m.read(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS),
              c.gathered ? trail_of(0x0198, y, c.facing) : Bytes(5 * TRAIL_RECORDS, 0xFF));
    EXPECT_EQ(m.read8(TRAIL_INDEX), c.gathered ? 0 : 0xFF);
    // The effect is used up by the kind 0 arrival alone. With kind 2 it stays at 1, although the
    // player is moved and turned there as well.
    EXPECT_EQ(m.read8(FIELD_EFFECT_2), c.kind == 0 && c.field_effect_2 ? 0 : c.field_effect_2);
    EXPECT_EQ(m.read8(ARRIVAL_KIND), c.kind) << "the entry script clears it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecialArrival,
                         testing::Values(ArrivalCase{"KindOneKeepsTheFacing", 1, 0, 3, true, true},
                                         ArrivalCase{"KindTwoFacesRight", 2, 1, 2, true, true},
                                         ArrivalCase{"SpellExitFacesDown", 0, 2, 0, false, true},
                                         ArrivalCase{"Ordinary", 0, 0, 3, false, false}),
                         [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

}  // namespace
