// The checks after a step (bank $78) on both paths, against the image's
// transition tables: the driver's order, the warps, the exits to the world
// map and the edge exits, the entrances and map edges, the looping passages.
// Each case names the cells it expects; every other request cell shows the
// marker it was given when the case says it is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "transition_cells.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The speeds are 16-bit words, so a case may set either byte to make the player count as moving.
// The camera target is four words in a row: the camera's x and y, then the player's x and y in
// pixels.
constexpr uint16_t CAMERA_TARGET = 0xCB1F, SPEED_X = 0xFF9D, SPEED_Y = 0xFF9F;

// DRIVER runs the checks in their fixed order, while the other addresses enter one check directly.
// A case on a single check thus cannot be answered by an earlier one.
constexpr uint16_t DRIVER = 0x4205, WORLD_EXITS = 0x4222, WARPS = 0x42D1, EDGE_EXITS = 0x4463, ITEM_TEST = 0x4534;
constexpr uint16_t LOOPS = 0x4688, ENTRANCES = 0x4760;

// The player at rest on a cell of a map, no change pending, every request
// cell holding MARK (field_flags all set, field_status clear), song $06.
void rest_on(GuestMachine& m, uint8_t game, uint8_t group, uint8_t number, uint8_t x, uint8_t y) {
    // Wipes the event flags and party records too, so it must come before anything a case sets up.
    fill_ram(m, 0x00);
    m.write8(GAME_SELECT, game), m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
    m.write8(MAP_ARRIVAL, MARK), m.write8(PENDING, 0);
    // Two bytes, the group and map being left. Only a map edge or an entrance from the world map
    // is expected to fill them.
    m.write8(WARP_FROM, MARK), m.write8(WARP_FROM + 1, MARK);
    write16(m, ENTRY_X, 0x7777), write16(m, ENTRY_Y, 0x7777);
    // Nonzero because the entrances ignore the player until a step has been made on the map; 5
    // also differs from the 0 and 1 that the changes write.
    write16(m, STEPS_ON_MAP, 5);
    m.write8(FIELD_FLAGS, 0xFF), m.write8(FIELD_STATUS, 0x00);
    m.write8(DOOR_STEP, MARK), m.write8(MUSIC_KEEP, MARK), m.write8(ARRIVAL_KIND, MARK);
    // One byte more than the return point needs. The fourth is a guard: door_change() expects it
    // to keep MARK, which catches a copy that runs too far.
    m.fill(RETURN_MAP, 4, MARK);
    m.write8(WARP_COUNTER, 3), m.write8(WARP_VARIANT, MARK), m.write8(LIGHT_MODE, MARK);
    m.fill(MAP_BITS, 4, 0xFF);
    // Starts nonzero so that the driver's clearing of the cell can be seen, even on a step where
    // no check answers.
    m.write8(WARP_BUSY, 0xFF);
    // Only x has a bit above the low twelve, so a reduction turns 0x1234 into 0x0234 and leaves y
    // at 0x0F80.
    m.write8(EXTRA_OBJECT_STATE, 0x00), write16(m, EXTRA_X, 0x1234), write16(m, EXTRA_Y, 0x0F80);
    m.write8(CURRENT_MUSIC, 0x06);
    // One member and, after the zero fill, no items: the edge exits take the branch without the
    // item unless a case adds one.
    m.write8(PARTY_COUNT, 1), m.write8(PARTY_ORDER, 0);
    write16(m, PLAYER_X, uint16_t(x * 16 + 8)), write16(m, PLAYER_Y, uint16_t(y * 16 + 8));
    // The cell bytes are kept apart from the pixel position. The looping passages move the cell
    // and leave the pixels, so both have to be seeded.
    m.write8(PLAYER_CELL, x), m.write8(PLAYER_CELL + 1, y);
}

using Cells = std::vector<std::pair<uint16_t, uint8_t>>;

// A change with the door sequence: steps 0, pending, door, status bit 7,
// field_flags bits 5 and 6 cleared; the byte after return_map kept.
Cells door_change() {
    // FIELD_FLAGS goes from 0xFF to 0x9F, that is, it loses 0x60. Destination, music and map bits
    // are absent because they vary with the kind of change; each case adds its own.
    return {{STEPS_ON_MAP, 0}, {STEPS_ON_MAP + 1, 0}, {PENDING, 1}, {DOOR_STEP, 1}, {FIELD_STATUS, 0x80},
            {FIELD_FLAGS, 0x9F}, {RETURN_MAP + 3, MARK}};
}
// Appends and does not merge: if an address occurs in both lists, both expectations are checked
// and a later one does not replace an earlier one. The left list is taken by value, so shared
// lists such as NOTHING stay unchanged.
Cells operator+(Cells a, const Cells& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The guest stores words low byte first, so 0x0698 is expected as 0x98 at the address and 0x06
// after it.
Cells word(uint16_t address, uint16_t value) { return {{address, uint8_t(value)}, {uint16_t(address + 1), uint8_t(value >> 8)}}; }
// Expects the values at consecutive addresses. Used on MAP_GROUP it covers group, map and arrival
// at once, since the three cells follow one another; a MARK in third place then says that the
// arrival was not written.
Cells bytes(uint16_t address, std::vector<uint8_t> values) {
    Cells out;
    for (uint8_t v : values) out.push_back({address++, v});
    return out;
}
const Cells MAP_BITS_CLEAR = bytes(MAP_BITS, {0, 0, 0, 0});
const Cells MAP_BITS_KEPT = bytes(MAP_BITS, {0xFF, 0xFF, 0xFF, 0xFF});
// Repeats the seeds of rest_on for the cells a change would write, so the two must be kept in
// step. It does not include the map group and number.
const Cells NOTHING = {{PENDING, 0}, {FIELD_STATUS, 0}, {FIELD_FLAGS, 0xFF}, {STEPS_ON_MAP, 5}, {DOOR_STEP, MARK},
                       {MAP_ARRIVAL, MARK}, {MUSIC_KEEP, MARK}, {WARP_COUNTER, 3}};

struct CheckCase {
    const char* name;
    uint16_t routine;
    uint8_t game, group, number, x, y;
    // Runs after rest_on, so it can override any seeded cell.
    std::function<void(GuestMachine&)> setup;
    // Only the cells listed here are compared with fixed values. Anything else is covered just by
    // the comparison of the two paths.
    Cells expect;
};

// Gives cases without a setup something to call; an empty std::function would throw when invoked.
void nothing_more(GuestMachine&) {}

class MapChecks : public testing::TestWithParam<CheckCase> {};

// One body serves all the tables below: it seeds the machine, applies the case's setup, calls the
// routine named by the case and compares the listed cells one by one. Every wrong cell is
// reported, not just the first.
TEST_P(MapChecks, WriteTheRequest) {
    const CheckCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x78, c.routine, [&](GuestMachine& m) {
        rest_on(m, c.game, c.group, c.number, c.x, c.y);
        c.setup(m);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const auto& [address, value] : c.expect) {
        EXPECT_EQ(r.translated.read8(address), value) << place(0, address);
    }
}

// Returns a function instead of writing at once, because the machine does not exist yet when the
// tables are built. The flag is captured by value so that it outlives this call.
auto set_flag(uint16_t flag) {
    return [flag](GuestMachine& m) {
        const uint16_t at = uint16_t(EVENT_FLAGS + flag / 8);
        m.write8(at, uint8_t(m.read8(at) | 0x80 >> (flag & 7)));
    };
}
auto set(uint16_t address, uint8_t value) {
    return [address, value](GuestMachine& m) { m.write8(address, value); };
}
// Folds over the comma operator, which runs the steps from left to right; if two of them write the
// same cell, the last one wins.
template <typename... Steps>
std::function<void(GuestMachine&)> all(Steps... steps) {
    return [=](GuestMachine& m) { (steps(m), ...); };
}
// Member `index` at party position `position` of a party of `count`, item
// byte `item` in slot `slot`.
auto member_item(uint8_t count, uint8_t position, uint8_t index, uint8_t slot, uint8_t item) {
    return [=](GuestMachine& m) {
        m.write8(PARTY_COUNT, count);
        m.write8(uint16_t(PARTY_ORDER + position), index);
        // When the member leads the party, the second place gets a different index, so the first
        // two places never name the same member. Index 1 is followed by 0, any other index by 1.
        if (position == 0) m.write8(PARTY_ORDER + 1, uint8_t(index == 1 ? 0 : 1));
        // Records are 42 bytes long and their item slots begin at offset 0x15. Slot 9 of member 2
        // is therefore 84 + 21 + 9 = 114 bytes past the first record.
        m.write8(uint16_t(PARTY_RECORDS + 42 * index + 0x15 + slot), item);
    };
}

// The expected cells tell which check answered. A warp fills the return point; a world exit leaves
// return point and arrival at MARK but sets the entry words; an edge exit sets the step count and
// arrival kind to 1; a map edge notes the map left in WARP_FROM. Together the rows fix the order:
// world exit, warp, edge exit, map edge.
INSTANTIATE_TEST_SUITE_P(
    Driver, MapChecks,
    testing::Values(
        CheckCase{"WarpInTheTown", DRIVER, 0, 1, 1, 36, 10, nothing_more,
                  door_change() + bytes(MAP_GROUP, {1, 0, 1}) + bytes(RETURN_MAP, {1, 0, 1}) +
                      Cells{{MUSIC_KEEP, 1}, {WARP_BUSY, 0}, {WARP_COUNTER, 0}, {ARRIVAL_KIND, MARK}}},
        CheckCase{"ExitBeforeWarp", DRIVER, 0, 0x16, 0, 0x12, 0x14, nothing_more,
                  door_change() + bytes(MAP_GROUP, {0, 0, MARK}) + word(ENTRY_X, 0x698) + word(ENTRY_Y, 0x2D8) +
                      bytes(RETURN_MAP, {MARK, MARK, MARK}) + Cells{{WARP_BUSY, 0}}},
        CheckCase{"WarpBeforeEdgeExit", DRIVER, 0, 0x29, 5, 0x10, 0x04, nothing_more,
                  door_change() + bytes(MAP_GROUP, {0x29, 0, 0}) + Cells{{ARRIVAL_KIND, MARK}} + word(ENTRY_X, 0x7777)},
        CheckCase{"EdgeExitBeforeEdge", DRIVER, 0, 0x2E, 1, 0x07, 0x04, nothing_more,
                  bytes(MAP_GROUP, {0, 0, 0}) + word(ENTRY_X, 0x8D8) + word(ENTRY_Y, 0x788) + word(STEPS_ON_MAP, 1) +
                      Cells{{ARRIVAL_KIND, 1}, {DOOR_STEP, MARK}, {WARP_FROM, MARK}}},
        CheckCase{"NoRowNoChange", DRIVER, 0, 1, 1, 9, 8, nothing_more, NOTHING + Cells{{WARP_BUSY, 0}}},
        CheckCase{"EdgeLast", DRIVER, 0, 1, 1, 20, 46, nothing_more,
                  door_change() + bytes(MAP_GROUP, {0, 0, 0}) + bytes(WARP_FROM, {1, 1}) + word(ENTRY_X, 0x7777)}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Not every check looks at the pending cell: the world exit carries on regardless, while the
// others stand down. The loop check still zeroes the first two camera words before it stops, and
// the 0xFF seed shows that the last two are not touched.
INSTANTIATE_TEST_SUITE_P(
    Pending, MapChecks,
    testing::Values(
        CheckCase{"WorldExitDoesNotTest", WORLD_EXITS, 0, 0x0D, 1, 0x1B, 0x04, set(PENDING, 1),
                  bytes(MAP_GROUP, {0, 0}) + Cells{{FIELD_STATUS, 0x80}}},
        CheckCase{"WarpStandsDown", WARPS, 0, 1, 1, 36, 10, set(PENDING, 1),
                  bytes(MAP_GROUP, {1, 1, MARK}) + Cells{{FIELD_STATUS, 0}, {MUSIC_KEEP, MARK}}},
        CheckCase{"EdgeExitStandsDown", EDGE_EXITS, 0, 0x29, 5, 0x11, 0x04, set(PENDING, 1),
                  bytes(MAP_GROUP, {0x29, 5}) + word(ENTRY_X, 0x7777) + word(STEPS_ON_MAP, 5)},
        CheckCase{"LoopStandsDownButClearsTheCamera", LOOPS, 0, 0x32, 2, 80, 26,
                  all(set(PENDING, 1), [](GuestMachine& m) { m.fill(CAMERA_TARGET, 8, 0xFF); }),
                  bytes(CAMERA_TARGET, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) + bytes(PLAYER_CELL, {80, 26})},
        CheckCase{"EntranceStandsDown", ENTRANCES, 0, 0, 0, 0x2C, 0x2C, set(PENDING, 1),
                  bytes(MAP_GROUP, {0, 0, MARK}) + Cells{{FIELD_STATUS, 0}}},
        CheckCase{"EdgeStandsDown", ENTRANCES, 0, 1, 1, 20, 46, set(PENDING, 1),
                  bytes(MAP_GROUP, {1, 1}) + Cells{{FIELD_STATUS, 0}}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Within a group MUSIC_KEEP becomes 1 or 0 by whether the song stays the same; into another group
// an equal song leaves the cell alone. Passing through map 5 of group 0x28 counts 0, 1, 2, 3, 4
// and back to 0, and the song is judged by the new count: from 1 to 2 the song becomes 0xEB, so
// 0xE8 is not kept. The redirect with flag 0x2E set leads to map 3 and leaves the counter alone.
INSTANTIATE_TEST_SUITE_P(
    Warps, MapChecks,
    testing::Values(
        CheckCase{"SameGroupSameSong", WARPS, 0, 1, 1, 36, 10, nothing_more,
                  door_change() + bytes(MAP_GROUP, {1, 0, 1}) + Cells{{MUSIC_KEEP, 1}, {LIGHT_MODE, MARK}} +
                      MAP_BITS_KEPT + Cells{{WARP_VARIANT, MARK}}},
        CheckCase{"SameGroupOtherSong", WARPS, 0, 1, 1, 22, 8, nothing_more,
                  bytes(MAP_GROUP, {1, 2, 0}) + Cells{{MUSIC_KEEP, 0}}},
        CheckCase{"OtherGroupSameSongKeepsMusicKeep", WARPS, 0, 3, 0, 0x18, 0x04, set(CURRENT_MUSIC, 0x09),
                  bytes(MAP_GROUP, {0x17, 0, 0}) + bytes(RETURN_MAP, {0x17, 0, 0}) +
                      Cells{{MUSIC_KEEP, MARK}, {LIGHT_MODE, 0}, {WARP_COUNTER, 0}} + MAP_BITS_CLEAR},
        CheckCase{"OtherGroupOtherSong", WARPS, 0, 0x17, 0, 0x11, 0x1B, nothing_more,
                  bytes(MAP_GROUP, {3, 0, 1}) + Cells{{MUSIC_KEEP, 0}}},
        CheckCase{"RedirectWithoutTheFlag", WARPS, 0, 0x0F, 0, 0x08, 0x0A, nothing_more,
                  bytes(MAP_GROUP, {0x0F, 2, 0}) + bytes(RETURN_MAP, {0x0F, 2, 0}) + Cells{{WARP_COUNTER, 0}}},
        CheckCase{"RedirectWithTheFlag", WARPS, 0, 0x0F, 0, 0x08, 0x0A, set_flag(0x2E),
                  bytes(MAP_GROUP, {0x0F, 3, 0}) + bytes(RETURN_MAP, {0x0F, 3, 0}) + Cells{{WARP_COUNTER, 3}}},
        CheckCase{"CountedPassOneToTwo", WARPS, 0, 0x28, 5, 0x0C, 0x04,
                  all(set(WARP_COUNTER, 1), set(CURRENT_MUSIC, 0xE8)),
                  bytes(MAP_GROUP, {0x28, 5, 0}) + Cells{{WARP_COUNTER, 2}, {MUSIC_KEEP, 0}}},
        CheckCase{"CountedPassFourToZero", WARPS, 0, 0x28, 5, 0x0C, 0x04,
                  all(set(WARP_COUNTER, 4), set(CURRENT_MUSIC, 0xF1)),
                  bytes(MAP_GROUP, {0x28, 5, 0}) + Cells{{WARP_COUNTER, 0}, {MUSIC_KEEP, 0}}},
        CheckCase{"CountedPassThreeToFour", WARPS, 0, 0x28, 5, 0x0C, 0x04, set(WARP_COUNTER, 3),
                  Cells{{WARP_COUNTER, 4}}},
        CheckCase{"CountedPassSameSongKeeps", WARPS, 0, 0x28, 5, 0x0C, 0x04,
                  all(set(WARP_COUNTER, 0), set(CURRENT_MUSIC, 0xE8)),
                  Cells{{WARP_COUNTER, 1}, {MUSIC_KEEP, 1}}},
        CheckCase{"LeavingMap5KeepsTheCount", WARPS, 0, 0x28, 5, 0x0C, 0x0C, nothing_more,
                  bytes(MAP_GROUP, {0x28, 4, 0}) + Cells{{WARP_COUNTER, 3}}},
        CheckCase{"EnteringMap5FromMap4ClearsIt", WARPS, 0, 0x28, 4, 0x0C, 0x04, nothing_more,
                  bytes(MAP_GROUP, {0x28, 5, 0}) + Cells{{WARP_COUNTER, 0}}},
        CheckCase{"FromGroup34SetsTheVariant", WARPS, 0, 0x34, 0, 0x1E, 0x2C, nothing_more,
                  bytes(MAP_GROUP, {0x32, 8, 1}) + Cells{{WARP_VARIANT, 1}}},
        CheckCase{"FromGroup34IntoGroup35", WARPS, 0, 0x34, 0, 0x10, 0x18, nothing_more,
                  bytes(MAP_GROUP, {0x35, 0, 0}) + Cells{{WARP_VARIANT, 1}}},
        CheckCase{"IntoGroup34", WARPS, 0, 0x32, 8, 0x5D, 0x37, nothing_more,
                  bytes(MAP_GROUP, {0x34, 0, 0}) + Cells{{WARP_VARIANT, MARK}}},
        CheckCase{"FirstRowOfTheMap", WARPS, 0, 1, 0, 0x12, 0x0C, nothing_more, bytes(MAP_GROUP, {1, 1, 0})},
        CheckCase{"LastRowOfTheMap", WARPS, 0, 1, 0, 0x22, 0x22, nothing_more, bytes(MAP_GROUP, {1, 2, 0})},
        CheckCase{"CellBesideARow", WARPS, 0, 1, 0, 0x22, 0x21, nothing_more, NOTHING},
        CheckCase{"WorldMapHasNone", WARPS, 0, 0, 0, 9, 7, nothing_more, NOTHING}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A world exit taken while riding adds bit 6 to the object's state, 0x01 to 0x41; on foot the
// state stays 0. Edge exits depend on an equipped item: 0xD0 moves the entry point from (0xF8,
// 0x458) to (0xE8, 0x438), while the same item merely carried, 0x50, does not. The extra object's
// position is trimmed only when the way leads to the world map, not into group 0x34 or another map
// of the group.
INSTANTIATE_TEST_SUITE_P(
    Exits, MapChecks,
    testing::Values(
        CheckCase{"VehicleGroupRiding", WORLD_EXITS, 0, 0x0D, 1, 0x1B, 0x04, set(EXTRA_OBJECT_STATE, 0x01),
                  door_change() + bytes(MAP_GROUP, {0, 0, MARK}) + word(ENTRY_X, 0x208) + word(ENTRY_Y, 0x378) +
                      Cells{{EXTRA_OBJECT_STATE, 0x41}, {WARP_COUNTER, 0}, {LIGHT_MODE, 0}, {ARRIVAL_KIND, MARK},
                            {MUSIC_KEEP, MARK}} +
                      MAP_BITS_CLEAR + bytes(RETURN_MAP, {MARK, MARK, MARK})},
        CheckCase{"VehicleGroupOnFoot", WORLD_EXITS, 0, 0x0D, 1, 0x1B, 0x04, nothing_more,
                  Cells{{EXTRA_OBJECT_STATE, 0x00}, {DOOR_STEP, 1}}},
        CheckCase{"ExtraObjectReduced", WORLD_EXITS, 0, 0x26, 0, 0x08, 0x04, nothing_more,
                  word(EXTRA_X, 0x0234) + word(EXTRA_Y, 0x0F80) + word(ENTRY_X, 0x908) + word(ENTRY_Y, 0x178)},
        CheckCase{"ExtraObjectReducedToTwelveBits", WORLD_EXITS, 0, 0x26, 0, 0x08, 0x04,
                  [](GuestMachine& m) { write16(m, EXTRA_X, 0xFFFF), write16(m, EXTRA_Y, 0xFFFF); },
                  word(EXTRA_X, 0x0FFF) + word(EXTRA_Y, 0x0FFF)},
        CheckCase{"FourCellsOneWorldCell", WORLD_EXITS, 0, 0x32, 0, 0x08, 0x1A, nothing_more,
                  word(ENTRY_X, 0x758) + word(ENTRY_Y, 0xC48)},
        CheckCase{"SecondRowOfTheMap", WORLD_EXITS, 0, 0x16, 0, 0x12, 0x4E, nothing_more,
                  word(ENTRY_X, 0x698) + word(ENTRY_Y, 0x328)},
        CheckCase{"OtherMapOfTheGroup", WORLD_EXITS, 0, 0x0D, 0, 0x1B, 0x04, nothing_more, NOTHING},
        CheckCase{"NoRowPastTheEndMark", WORLD_EXITS, 0, 0x16, 0, 0x5D, 0x10, nothing_more, NOTHING},
        CheckCase{"EdgeNoItem", EDGE_EXITS, 0, 0x29, 5, 0x11, 0x04, nothing_more,
                  bytes(MAP_GROUP, {0, 0, 0}) + word(ENTRY_X, 0xF8) + word(ENTRY_Y, 0x458) + word(STEPS_ON_MAP, 1) +
                      Cells{{ARRIVAL_KIND, 1}, {PENDING, 1}, {WARP_COUNTER, 0}, {FIELD_STATUS, 0x80},
                            {FIELD_FLAGS, 0x9F}, {DOOR_STEP, MARK}, {LIGHT_MODE, MARK}} +
                      MAP_BITS_CLEAR + word(EXTRA_X, 0x0234) + bytes(RETURN_MAP, {MARK, MARK, MARK})},
        CheckCase{"EdgeItemEquippedBySecondMember", EDGE_EXITS, 0, 0x29, 5, 0x11, 0x04,
                  member_item(3, 1, 2, 9, 0xD0), word(ENTRY_X, 0xE8) + word(ENTRY_Y, 0x438)},
        CheckCase{"EdgeItemCarried", EDGE_EXITS, 0, 0x29, 5, 0x11, 0x04, member_item(1, 0, 0, 0, 0x50),
                  word(ENTRY_X, 0xF8) + word(ENTRY_Y, 0x458)},
        CheckCase{"EdgeSongSame", EDGE_EXITS, 0, 0x29, 5, 0x12, 0x04, set(CURRENT_MUSIC, 0x2A),
                  Cells{{MUSIC_KEEP, 1}}},
        CheckCase{"EdgeSongOther", EDGE_EXITS, 0, 0x29, 5, 0x12, 0x04, nothing_more, Cells{{MUSIC_KEEP, 0}}},
        CheckCase{"EdgeIntoAnotherMap", EDGE_EXITS, 0, 6, 1, 0x09, 0x05, nothing_more,
                  bytes(MAP_GROUP, {6, 0, 3}) + word(ENTRY_X, 0x7777) + MAP_BITS_KEPT + word(EXTRA_X, 0x1234) +
                      word(STEPS_ON_MAP, 1) + Cells{{ARRIVAL_KIND, 1}}},
        CheckCase{"EdgeIntoGroup34", EDGE_EXITS, 0, 0x30, 5, 0x05, 0x0E, nothing_more,
                  bytes(MAP_GROUP, {0x34, 0, 6}) + word(EXTRA_X, 0x1234) + word(EXTRA_Y, 0x0F80)},
        CheckCase{"SharedRing", EDGE_EXITS, 0, 0x29, 3, 0x1B, 0x0C, nothing_more, bytes(MAP_GROUP, {0x29, 0, 2})},
        CheckCase{"RingAcrossItsMiddle", EDGE_EXITS, 0, 0x29, 3, 0x17, 0x09, nothing_more, NOTHING}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// An entrance needs the player at rest on both axes and a nonzero step count, read as a full word:
// 0x0100 counts although its low byte is 0. ExactCell seeds variant 5 so that the expected 0 must
// be a write. Entrances note the player's own cell as entry point, so the second cell of the wide
// one gives 0x2D8. The map edges instead leave the entry words and return point as they were.
INSTANTIATE_TEST_SUITE_P(
    Entrances, MapChecks,
    testing::Values(
        CheckCase{"ExactCell", ENTRANCES, 0, 0, 0, 0x2C, 0x2C, set(WARP_VARIANT, 5),
                  door_change() + bytes(MAP_GROUP, {1, 0, 0}) + bytes(RETURN_MAP, {1, 0, 0}) +
                      word(ENTRY_X, 0x2C8) + word(ENTRY_Y, 0x2C8) + bytes(WARP_FROM, {0, 0}) +
                      Cells{{WARP_VARIANT, 0}, {WARP_COUNTER, 0}, {LIGHT_MODE, 0}, {MUSIC_KEEP, MARK}} +
                      MAP_BITS_CLEAR},
        CheckCase{"WideSecondCellWinsOverTheLaterRow", ENTRANCES, 0, 0, 0, 0x2D, 0x2C, nothing_more,
                  bytes(MAP_GROUP, {1, 0, 0}) + word(ENTRY_X, 0x2D8) + Cells{{WARP_VARIANT, MARK}}},
        CheckCase{"NotLeftOfAWideEntrance", ENTRANCES, 0, 0, 0, 0x2B, 0x2C, nothing_more, NOTHING},
        CheckCase{"FirstStepAfterArrival", ENTRANCES, 0, 0, 0, 0x2C, 0x2C,
                  [](GuestMachine& m) { write16(m, STEPS_ON_MAP, 0); }, bytes(MAP_GROUP, {0, 0, MARK})},
        CheckCase{"StepsPastAByte", ENTRANCES, 0, 0, 0, 0x2C, 0x2C,
                  [](GuestMachine& m) { write16(m, STEPS_ON_MAP, 0x0100); }, bytes(MAP_GROUP, {1, 0, 0})},
        CheckCase{"StillMoving", ENTRANCES, 0, 0, 0, 0x2C, 0x2C, set(SPEED_Y + 1, 0x01),
                  bytes(MAP_GROUP, {0, 0, MARK})},
        CheckCase{"StillMovingAcross", ENTRANCES, 0, 0, 0, 0x2C, 0x2C, set(SPEED_X, 0x80),
                  bytes(MAP_GROUP, {0, 0, MARK})},
        CheckCase{"SecondRowOfOneArea", ENTRANCES, 0, 0, 0, 0x69, 0x32, nothing_more,
                  bytes(MAP_GROUP, {0x16, 0, 1}) + Cells{{WARP_VARIANT, 1}}},
        CheckCase{"SecondGameList", ENTRANCES, 1, 0, 0, 0x90, 0x1C, nothing_more,
                  bytes(MAP_GROUP, {0x26, 1, 2}) + Cells{{WARP_VARIANT, 2}}},
        CheckCase{"FirstGameCellInTheSecondGame", ENTRANCES, 1, 0, 0, 0x2C, 0x2C, nothing_more, NOTHING},
        CheckCase{"FirstGameListEndsAtItsMark", ENTRANCES, 0, 0, 0, 0x02, 0x75, nothing_more, NOTHING},
        CheckCase{"SecondGameListEndsAtItsMark", ENTRANCES, 1, 0, 0, 0x00, 0x69, nothing_more, NOTHING},
        CheckCase{"EdgeOfGroup24", ENTRANCES, 0, 0x24, 0, 7, 15, nothing_more,
                  door_change() + bytes(MAP_GROUP, {0x34, 0, 1}) + bytes(WARP_FROM, {0x24, 0}) +
                      word(ENTRY_X, 0x7777) + bytes(RETURN_MAP, {MARK, MARK, MARK}) +
                      Cells{{WARP_VARIANT, MARK}, {WARP_COUNTER, 0}, {LIGHT_MODE, 0}} + MAP_BITS_CLEAR},
        CheckCase{"EdgeOfGroup30", ENTRANCES, 0, 0x30, 0, 3, 15, nothing_more, bytes(MAP_GROUP, {0x34, 0, 2})},
        CheckCase{"EdgeOfGroup35", ENTRANCES, 0, 0x35, 0, 3, 15, nothing_more, bytes(MAP_GROUP, {0x34, 0, 2})},
        CheckCase{"EdgeToTheWorld", ENTRANCES, 0, 0x16, 0, 9, 15, nothing_more,
                  bytes(MAP_GROUP, {0, 0, 0}) + word(ENTRY_X, 0x7777) + word(ENTRY_Y, 0x7777)},
        CheckCase{"EdgeColumnA", ENTRANCES, 1, 0x31, 0, 1, 60, nothing_more, bytes(MAP_GROUP, {0, 0, 0})},
        CheckCase{"EdgeColumnB", ENTRANCES, 0, 0x2E, 1, 255, 60, nothing_more, bytes(MAP_GROUP, {0, 0, 0})},
        CheckCase{"EdgeRowA", ENTRANCES, 0, 0x2E, 1, 9, 4, nothing_more, bytes(MAP_GROUP, {0, 0, 0})},
        CheckCase{"EdgeRowB", ENTRANCES, 0, 0x16, 0, 9, 15, nothing_more, bytes(MAP_GROUP, {0, 0, 0})},
        CheckCase{"OffTheEdge", ENTRANCES, 0, 0x16, 0, 9, 14, nothing_more, NOTHING},
        CheckCase{"Group34NeverLeaves", ENTRANCES, 0, 0x34, 0, 0x10, 0x18, nothing_more, NOTHING}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The new camera target is the cell reached, less 5 columns and 4 rows, in pixels; the two words
// after it are the middle of that cell. For cell (16, 26) this gives 0x00B0, 0x0160, 0x0108 and
// 0x01A8. Only the cell bytes move at once, while PLAYER_X still holds the old position. Where no
// row matches, the first two words end up as zero.
INSTANTIATE_TEST_SUITE_P(
    Loops, MapChecks,
    testing::Values(
        CheckCase{"CorridorEnd", LOOPS, 0, 0x32, 2, 80, 26, [](GuestMachine& m) { m.fill(CAMERA_TARGET, 8, 0xFF); },
                  NOTHING + bytes(PLAYER_CELL, {16, 26}) + word(CAMERA_TARGET, 0x00B0) +
                      word(CAMERA_TARGET + 2, 0x0160) + word(CAMERA_TARGET + 4, 0x0108) +
                      word(CAMERA_TARGET + 6, 0x01A8) + word(PLAYER_X, 80 * 16 + 8)},
        CheckCase{"CorridorOtherEnd", LOOPS, 0, 0x32, 2, 15, 26, nothing_more,
                  NOTHING + bytes(PLAYER_CELL, {79, 26}) + word(CAMERA_TARGET, 0x04A0) +
                      word(CAMERA_TARGET + 2, 0x0160) + word(CAMERA_TARGET + 4, 0x04F8) +
                      word(CAMERA_TARGET + 6, 0x01A8)},
        CheckCase{"VerticalLoopDown", LOOPS, 0, 0x32, 2, 20, 15, nothing_more,
                  bytes(PLAYER_CELL, {20, 43}) + word(CAMERA_TARGET + 2, 0x0270) + word(CAMERA_TARGET + 6, 0x02B8)},
        CheckCase{"Map2NoRowPastTheEndMark", LOOPS, 0, 0x32, 2, 0, 255, nothing_more,
                  bytes(PLAYER_CELL, {0, 255}) + bytes(CAMERA_TARGET, {0, 0, 0, 0})},
        CheckCase{"Map4NoRowPastTheEndMark", LOOPS, 0, 0x32, 4, 0, 255, nothing_more,
                  bytes(PLAYER_CELL, {0, 255}) + bytes(CAMERA_TARGET, {0, 0, 0, 0})},
        CheckCase{"Map4", LOOPS, 0, 0x32, 4, 78, 60, nothing_more,
                  bytes(PLAYER_CELL, {80, 32}) + word(CAMERA_TARGET, 0x04B0) + word(CAMERA_TARGET + 2, 0x01C0)},
        CheckCase{"Map8FirstOfTwoRows", LOOPS, 0, 0x32, 8, 32, 30, nothing_more,
                  bytes(PLAYER_CELL, {26, 52}) + word(CAMERA_TARGET + 4, 0x01A8)},
        CheckCase{"CameraBorrowsIntoTheHighByte", LOOPS, 0, 0x32, 2, 20, 44, nothing_more,
                  bytes(PLAYER_CELL, {20, 16}) + word(CAMERA_TARGET, 0x00F0) + word(CAMERA_TARGET + 2, 0x00C0)},
        CheckCase{"OtherMapOfTheGroup", LOOPS, 0, 0x32, 3, 80, 26,
                  [](GuestMachine& m) { m.fill(CAMERA_TARGET, 8, 0xFF); },
                  bytes(PLAYER_CELL, {80, 26}) + bytes(CAMERA_TARGET, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        CheckCase{"OtherGroup", LOOPS, 0, 0x31, 2, 80, 26, [](GuestMachine& m) { m.fill(CAMERA_TARGET, 4, 0xFF); },
                  bytes(PLAYER_CELL, {80, 26}) + bytes(CAMERA_TARGET, {0, 0, 0, 0})}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The item test alone: carry by whether a member of the party (by
// party_order, within party_count) has the item equipped.
struct ItemCase {
    const char* name;
    // Limits how many places of the order are looked at; the order itself may be longer.
    uint8_t count;
    std::vector<uint8_t> order;
    // An index into the records, not a place in the order: LastSlotOfTheThirdMember puts the item
    // on member 1, who stands third.
    uint8_t member, slot, item;
    bool carry;
};

class EdgeItem : public testing::TestWithParam<ItemCase> {};

TEST_P(EdgeItem, AnswersInCarry) {
    const ItemCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x78, ITEM_TEST, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(PARTY_COUNT, c.count);
        // Writes the whole order even past the party count, so that a case can place an equipped
        // member just outside the party.
        for (size_t i = 0; i < c.order.size(); ++i) m.write8(uint16_t(PARTY_ORDER + i), c.order[i]);
        m.write8(uint16_t(PARTY_RECORDS + 42 * c.member + 0x15 + c.slot), c.item);
    });
    ASSERT_EQ(r.difference, "");
    // The routine's answer is the carry flag alone, set when the item was found equipped.
    EXPECT_EQ(r.translated_call.regs.cf, c.carry);
}

// The ten slots take offsets 0x15 to 0x1E, so slot 10 is the byte just behind them and must not
// count. 0xD0 and 0x50 differ only in the top bit, which marks an item as equipped, and 0xD1 is
// equipped but a different item. The empty party checks that a count of 0 ends the search before
// the first member is read as a match.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeItem,
    testing::Values(ItemCase{"FirstSlotOfTheLeader", 1, {0}, 0, 0, 0xD0, true},
                    ItemCase{"LastSlotOfTheThirdMember", 3, {2, 0, 1}, 1, 9, 0xD0, true},
                    ItemCase{"PastTheSlots", 1, {0}, 0, 10, 0xD0, false},
                    ItemCase{"Carried", 3, {0, 1, 2}, 2, 4, 0x50, false},
                    ItemCase{"OtherItemEquipped", 3, {0, 1, 2}, 2, 4, 0xD1, false},
                    ItemCase{"MemberOutsideTheParty", 2, {0, 1, 2}, 2, 4, 0xD0, false},
                    ItemCase{"EmptyParty", 0, {0}, 0, 0, 0xD0, false}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

}  // namespace
