// The checks made when the command menu opens, on both paths: the spot
// bytes of each map group's place (04:45B7), the object ahead that an item
// can act on (04:4775), the object search at a point (04:4B69) with its
// proximity test (04:4BAC), and the battle prepared at the player's
// position (01:69AE).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t PLAYER_FACING = 0xFF8E, MATH_SCRATCH = 0xFFCD, FOUND_RECORD = 0xFFCF, POINT = 0xFFD3;
constexpr uint16_t PENDING_GROUP = 0xCB9C, PENDING_INDEX = 0xCB9D;
constexpr uint16_t TERRAIN_TYPE = 0xC9DC, ENCOUNTER_ZONE = 0xC9DB, PROBE_TILE = 0xFFA6;
constexpr uint16_t BATTLE_KIND = 0xD2B4;
// $55 is never a value the checks are expected to write, so a spot byte that still holds it was
// left alone. That is different from one set to 0.
constexpr uint8_t DOWN = 0, UP = 1, RIGHT = 2, LEFT = 3, UNCHANGED = 0x55;

// The spot bytes 1 and 3-8 (spot 2 belongs to the battle set-up).
constexpr std::array<uint16_t, 7> SPOTS = {0xD280, 0xD288, 0xD28C, 0xD28D, 0xD28E, 0xD28F, 0xD290};
// Kept out of SPOTS because it is written by the battle set-up at 01:69AE, which has tests of its
// own below.
constexpr uint16_t SPOT_2 = 0xD284;
using Spots = std::array<uint8_t, 7>;
constexpr uint8_t U = UNCHANGED;

void set_event_flag(GuestMachine& m, unsigned flag) {
    const uint16_t at = uint16_t(EVENT_FLAGS + flag / 8);
    // ORs the bit in so that flags sharing a byte can be set one after the other: $2E is 46, so
    // byte 5, mask $80 >> 6 = $02.
    m.write8(at, uint8_t(m.read8(at) | 0x80 >> (flag & 7)));
}

struct Object {
    // The defaults describe a background object with a sprite that an item can act on, so a case
    // names just what differs. Named fields have to follow this order.
    uint8_t kind = 0x20, sprite = 1, script = 0x10, flags = 0;
    uint16_t x = 0, y = 0;
};

// object_list with `objects` in order and the end mark after them.
void place_objects(GuestMachine& m, const std::vector<Object>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const uint16_t r = uint16_t(OBJECT_LIST + 32 * i);
        // Wipes the record so that no earlier byte, such as a facing, remains in the fields not
        // written here.
        m.fill(r, 32, 0x00);
        m.write8(r, objects[i].kind), m.write8(uint16_t(r + 1), objects[i].sprite);
        m.write8(uint16_t(r + 4), objects[i].script), m.write8(uint16_t(r + 5), objects[i].flags);
        write16(m, uint16_t(r + 0x18), objects[i].x), write16(m, uint16_t(r + 0x1A), objects[i].y);
    }
    // A full list of 32 has no room for an end mark, and writing one would land behind the list.
    // The search then has to stop by its own count.
    if (objects.size() < 32) m.write8(uint16_t(OBJECT_LIST + 32 * objects.size()), 0xFF);
}

void stand(GuestMachine& m, uint16_t x, uint16_t y, uint8_t facing) {
    write16(m, PLAYER_X, x), write16(m, PLAYER_Y, y);
    m.write8(PLAYER_FACING, facing);
}

// ---- 04:45B7: the spot of each map group

struct SpotCase {
    const char* name;
    uint8_t game, group, number;
    // In pixels, while the world map cells in the case names are these divided by 16: $0B58, $0A38
    // is cell $B5, $A3.
    uint16_t x, y;
    uint8_t facing;
    std::vector<unsigned> flags;
    Spots expected;  // spots 1, 3, 4, 5, 6, 7, 8 after the call; UNCHANGED kept
    // Spot 3 is the one whose old value counts: 0 and 1 are worked out anew, 2 and 3 stay as they
    // are.
    uint8_t spot_3_before = UNCHANGED;
    uint8_t object_script = 0x10;  // of an object one cell ahead, in group $0B
};

class ItemSpotChecks : public testing::TestWithParam<SpotCase> {};

TEST_P(ItemSpotChecks, SetsTheGroupsSpot) {
    const SpotCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x45B7, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, c.game, c.group, c.number);
        for (uint16_t s : SPOTS) m.write8(s, UNCHANGED);
        // Has to follow the loop, which has just put $55 into this byte too.
        m.write8(SPOTS[1], c.spot_3_before);
        for (unsigned f : c.flags) set_event_flag(m, f);
        stand(m, c.x, c.y, c.facing);
        // The object always stands one cell below the player, so facing up turns away from it.
        const uint16_t ahead_y = uint16_t(c.y + 16);
        place_objects(m, {{.script = c.object_script, .x = c.x, .y = ahead_y}});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (size_t i = 0; i < SPOTS.size(); ++i) {
        EXPECT_EQ(r.translated.read8(SPOTS[i]), c.expected[i]) << "spot byte at $" << std::hex << SPOTS[i];
    }
}

// $0108 is 16 * 16 + 8, the centre of cell 16 both ways.
const uint16_t TOWN = 0x0108;  // a cell centre in every group's first map
// The expected bytes show which spots a group owns. Group $0B touches spot 3 and group $0F spot 4.
// The first game's world map touches spot 1; the second's touches 5 and, once flag $37 is set, 6
// or 7. The last five rows, groups $35, $30 and $05, set spots 1, 5, 6, 7 and 8 and leave 3 and 4
// alone. A spot whose event flag is set already is not even cleared: U stays U.
INSTANTIATE_TEST_SUITE_P(
    Groups, ItemSpotChecks,
    testing::Values(
        SpotCase{"Group0BObjectAheadWithScript10", 0, 0x0B, 0, TOWN, TOWN, DOWN, {}, {U, 1, U, U, U, U, U}, 0},
        SpotCase{"Group0BOtherScriptAhead", 0, 0x0B, 0, TOWN, TOWN, DOWN, {}, {U, 0, U, U, U, U, U}, 1, 0x11},
        SpotCase{"Group0BFacingAwayFromTheObject", 0, 0x0B, 0, TOWN, TOWN, UP, {}, {U, 0, U, U, U, U, U}, 0},
        SpotCase{"Group0BUsedSpotKept", 0, 0x0B, 0, TOWN, TOWN, DOWN, {}, {U, 2, U, U, U, U, U}, 2, 0x11},
        SpotCase{"Group0BAboveTwoKept", 0, 0x0B, 0, TOWN, TOWN, DOWN, {}, {U, 3, U, U, U, U, U}, 3, 0x11},
        SpotCase{"Group0FMap2PlaceFacingUp", 0, 0x0F, 2, 0x0068, 0x0078, UP, {}, {U, U, 1, U, U, U, U}},
        SpotCase{"Group0FMap2PlaceFacingDown", 0, 0x0F, 2, 0x0068, 0x0078, DOWN, {}, {U, U, 0, U, U, U, U}},
        SpotCase{"Group0FMap2OneCellRight", 0, 0x0F, 2, 0x0078, 0x0078, UP, {}, {U, U, 0, U, U, U, U}},
        SpotCase{"Group0FMap1", 0, 0x0F, 1, 0x0068, 0x0078, UP, {}, {U, U, 0, U, U, U, U}},
        SpotCase{"Group0FFlag2EKeepsTheSpot", 0, 0x0F, 2, 0x0068, 0x0078, UP, {0x2E}, {U, U, U, U, U, U, U}},
        SpotCase{"FirstWorldCellFacingLeft", 0, 0, 0, 0x0428, 0x0328, LEFT, {}, {1, U, U, U, U, U, U}},
        SpotCase{"FirstWorldCellFacingUp", 0, 0, 0, 0x0428, 0x0328, UP, {}, {0, U, U, U, U, U, U}},
        SpotCase{"FirstWorldCellBelow", 0, 0, 0, 0x0428, 0x0338, LEFT, {}, {0, U, U, U, U, U, U}},
        SpotCase{"FirstWorldFlag41KeepsTheSpot", 0, 0, 0, 0x0428, 0x0328, LEFT, {0x41}, {U, U, U, U, U, U, U}},
        SpotCase{"SecondWorldB5A3FacingDown", 1, 0, 0, 0x0B58, 0x0A38, DOWN, {}, {U, U, U, 1, U, U, U}},
        SpotCase{"SecondWorldB5A3FacingRight", 1, 0, 0, 0x0B58, 0x0A38, RIGHT, {}, {U, U, U, 1, U, U, U}},
        SpotCase{"SecondWorldB5A3FacingUp", 1, 0, 0, 0x0B58, 0x0A38, UP, {}, {U, U, U, 0, U, U, U}},
        SpotCase{"SecondWorldLastRowB9A8FacingUp", 1, 0, 0, 0x0B98, 0x0A88, UP, {}, {U, U, U, 1, U, U, U}},
        SpotCase{"SecondWorldInsideThePlace", 1, 0, 0, 0x0B78, 0x0A58, DOWN, {}, {U, U, U, 0, U, U, U}},
        SpotCase{"SecondWorldFlag37SecondPlace", 1, 0, 0, 0x0748, 0x0C78, UP, {0x37}, {U, U, U, 0, 1, U, U}},
        SpotCase{"SecondWorldFlag37FirstRowEnd", 1, 0, 0, 0x0788, 0x0C58, DOWN, {0x37}, {U, U, U, 0, 1, U, U}},
        SpotCase{"SecondWorldFlag37BesideThePlace", 1, 0, 0, 0x0738, 0x0C78, UP, {0x37}, {U, U, U, 0, 0, U, U}},
        // Cell ($0A, $1F) is a pair of the bytes that follow item_spot_6_cells' end.
        SpotCase{"SecondWorldFlag37CellNamedPastTheList", 1, 0, 0, 0x00A8, 0x01F8, UP, {0x37}, {U, U, U, 0, 0, U, U}},
        SpotCase{"SecondWorldFlags37And77", 1, 0, 0, 0x0748, 0x0C78, UP, {0x37, 0x77}, {U, U, U, 0, U, 0, U}},
        SpotCase{"Group35Anywhere", 0, 0x35, 0, TOWN, TOWN, DOWN, {}, {0, U, U, 0, 0, U, 1}},
        SpotCase{"Group30Map0Cell16_7", 0, 0x30, 0, 0x0108, 0x0078, LEFT, {}, {0, U, U, 0, 0, 1, 0}},
        SpotCase{"Group30Map0Cell16_8", 0, 0x30, 0, 0x0108, 0x0088, LEFT, {}, {0, U, U, 0, 0, 0, 0}},
        SpotCase{"Group30Map1Cell16_7", 0, 0x30, 1, 0x0108, 0x0078, LEFT, {}, {0, U, U, 0, 0, 0, 0}},
        SpotCase{"OtherGroup", 1, 0x05, 0, 0x0108, 0x0078, LEFT, {}, {0, U, U, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

// The second game's two cell lists in full: every row of item_spot_5_cells
// with its facing (and, for a facing not listed at that cell, nothing), every
// cell of item_spot_6_cells.
std::vector<SpotCase> second_world_list_cases() {
    struct Row {
        uint8_t x, y, facing;
    };
    // The cells form a ring round the place and each facing looks inward. The corners ($B5, $A3)
    // and ($B9, $A3) count from two sides and so have two rows each.
    const Row spot_5[] = {{0xB6, 0xA2, DOWN},  {0xB7, 0xA2, DOWN},  {0xB8, 0xA2, DOWN},  {0xB5, 0xA3, DOWN},
                          {0xB5, 0xA3, RIGHT}, {0xB9, 0xA3, DOWN},  {0xB9, 0xA3, LEFT},  {0xB4, 0xA4, RIGHT},
                          {0xBA, 0xA4, LEFT},  {0xB4, 0xA5, RIGHT}, {0xBA, 0xA5, LEFT},  {0xB4, 0xA6, RIGHT},
                          {0xBA, 0xA6, LEFT},  {0xB4, 0xA7, RIGHT}, {0xBA, 0xA7, LEFT},  {0xB5, 0xA8, UP},
                          {0xB6, 0xA8, UP},    {0xB7, 0xA8, UP},    {0xB8, 0xA8, UP},    {0xB9, 0xA8, UP}};
    // SpotCase keeps a bare pointer to its name, so the strings have to live on after this
    // function returns.
    static std::vector<std::string> names;
    names.clear();
    // Room for all names before the first c_str() is taken. If the vector grew later, it would
    // move the strings and the pointers already handed out would dangle. 20 rows with two names
    // each and 16 more make 56, which fits in 76.
    names.reserve(3 * std::size(spot_5) + 16);
    std::vector<SpotCase> cases;
    // Gives the centre of a cell: $B6 becomes $0B68.
    auto pixel = [](uint8_t cell) { return uint16_t(cell * 16 + 8); };
    for (size_t i = 0; i < std::size(spot_5); ++i) {
        const Row& r = spot_5[i];
        names.push_back("Spot5Row" + std::to_string(i));
        cases.push_back({names.back().c_str(), 1, 0, 0, pixel(r.x), pixel(r.y), r.facing, {}, {U, U, U, 1, U, U, U}});
        // Picks a facing that is not listed for this cell. For ($B9, $A3) facing left, 3 + 1 wraps
        // to down, which is listed too, so the loop moves on to up.
        uint8_t other = uint8_t((r.facing + 1) & 3);
        for (const Row& s : spot_5)
            if (s.x == r.x && s.y == r.y && s.facing == other) other = uint8_t((other + 1) & 3);
        names.push_back("Spot5Row" + std::to_string(i) + "OtherFacing");
        cases.push_back({names.back().c_str(), 1, 0, 0, pixel(r.x), pixel(r.y), other, {}, {U, U, U, 0, U, U, U}});
    }
    int row = 0;
    // Rows $C5 and $C6 run from $73 to $78 and row $C7 from $74 to $77, 16 cells in all. The
    // facing does not count for this place, so right serves for all of them.
    for (uint8_t y = 0xC5; y <= 0xC7; ++y)
        for (uint8_t x = y == 0xC7 ? 0x74 : 0x73; x <= (y == 0xC7 ? 0x77 : 0x78); ++x) {
            names.push_back("Spot6Row" + std::to_string(row++));
            cases.push_back({names.back().c_str(), 1, 0, 0, pixel(x), pixel(y), RIGHT, {0x37}, {U, U, U, 0, 1, U, U}});
        }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(SecondWorldLists, ItemSpotChecks, testing::ValuesIn(second_world_list_cases()),
                         [](const testing::TestParamInfo<SpotCase>& info) { return std::string(info.param.name); });

// The order: the battle set-up, the object ahead, the darkness mode.
TEST(ItemSpotChecksOrder, BattleObjectThenDarkness) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x45B7, [](GuestMachine& m) {
        fill_ram(m, 0x00);
        // Group 1 has no spot of its own, so the trace shows the steps that every opening of the
        // menu goes through.
        sane_field(m, 0, 1, 1);
        stand(m, TOWN, TOWN, DOWN);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    // Compares the order of entry and not just the presence of the three routines.
    EXPECT_EQ(reached(r.interpreted, {"01:69AE", "04:4775", "04:4804"}),
              (std::vector<std::string>{"01:69AE", "04:4775", "04:4804"}));
}

// ---- 04:4B69 and 04:4BAC: the object at a point

constexpr uint16_t PX = 0x0208, PY = 0x0308;

struct SearchCase {
    const char* name;
    std::vector<Object> objects;
    uint8_t script;  // $FF: none
    // The index at which the search ended: the record found, or on a miss the number of records
    // passed, so 0 for an empty list and 32 for a full one.
    uint8_t record;
};

class ObjectSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ObjectSearch, FindsTheFirstNearPresentObject) {
    const SearchCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4B69, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        place_objects(m, c.objects);
        write16(m, POINT, PX), write16(m, uint16_t(POINT + 2), PY);
        m.write8(PLAYER_FACING, UP);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The script comes back both in memory and in A, and callers may use either.
    EXPECT_EQ(m.read8(MATH_SCRATCH), c.script);
    EXPECT_EQ(r.translated_call.regs.a, c.script);
    EXPECT_EQ(m.read8(FOUND_RECORD), c.record);
    for (size_t i = 0; i < c.objects.size(); ++i) {
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + 32 * i + 6)), 0) << "the object keeps its facing";
    }
}

Object at(int dx, int dy, uint8_t script = 0x21) {
    // The sum is cut to 16 bits, so negative offsets work: PX - 16 is $01F8.
    return {.script = script, .x = uint16_t(PX + dx), .y = uint16_t(PY + dy)};
}
// Exactly 256 pixels off, so the low bytes of the positions are equal. A comparison of low bytes
// alone would take it for near.
Object far_away() { return at(0x100, 0); }

// Near means less than 16 pixels on both axes, so each side is tried at 15 and at 16.
// "FirstOfTwoWins" has the closer object second: order in the list decides, not distance. A
// stepping or disabled object is passed over even when it stands right on the point.
std::vector<SearchCase> search_cases() {
    std::vector<SearchCase> cases = {
        {"Right15", {at(15, 0)}, 0x21, 0},
        {"Right16", {at(16, 0)}, 0xFF, 1},
        {"Left15", {at(-15, 0)}, 0x21, 0},
        {"Left16", {at(-16, 0)}, 0xFF, 1},
        {"Below15", {at(0, 15)}, 0x21, 0},
        {"Below16", {at(0, 16)}, 0xFF, 1},
        {"Above15", {at(0, -15)}, 0x21, 0},
        {"Above16", {at(0, -16)}, 0xFF, 1},
        {"Diagonal15", {at(-15, 15)}, 0x21, 0},
        {"FarOnTheHighByte", {at(0x1000, 0)}, 0xFF, 1},
        {"SteppingNeverFound", {{.flags = 0x01, .x = PX, .y = PY}}, 0xFF, 1},
        {"DisabledNeverFound", {{.kind = 0x80, .x = PX, .y = PY}}, 0xFF, 1},
        {"DisabledSkippedForTheNext", {{.kind = 0x80, .x = PX, .y = PY}, at(1, 1, 0x33)}, 0x33, 1},
        {"FirstOfTwoWins", {far_away(), at(3, 0, 0x31), at(0, 0, 0x32)}, 0x31, 1},
        {"EmptyList", {}, 0xFF, 0},
    };
    // Without an end mark the search stops after record 31.
    std::vector<Object> full(32, far_away());
    // Nothing is near, so the count has to stop the search, and the record left is 32, one past
    // the last.
    cases.push_back({"ThirtyTwoRecordsWithoutEnd", full, 0xFF, 32});
    // The same full list with a match in its last record shows that the count does not stop one
    // too early.
    full[31] = at(0, 0, 0x3F);
    cases.push_back({"LastOfThirtyTwo", full, 0x3F, 31});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Points, ObjectSearch, testing::ValuesIn(search_cases()),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(ObjectProximity, KeepsHLBCAndDE) {
    // 15 is the last distance that counts as near and 16 the first that does not, so the registers
    // are checked for both outcomes.
    for (int dx : {15, 16}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4BAC, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            place_objects(m, {at(dx, 0)});
            write16(m, POINT, PX), write16(m, uint16_t(POINT + 2), PY);
            // HL points at the record to test. BC and DE hold arbitrary values that have to come
            // back unchanged, so a loop can keep its own state in them.
            m.set_hl(OBJECT_LIST), m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        const GuestRegisters& regs = r.translated_call.regs;
        SCOPED_TRACE("dx " + std::to_string(dx));
        EXPECT_EQ(regs.hl(), OBJECT_LIST);
        EXPECT_EQ(regs.bc(), 0x1234);
        EXPECT_EQ(regs.de(), 0x5678);
        // The answer is in the zero flag and in A: Z and 0 for near, no Z and 1 otherwise.
        EXPECT_EQ(regs.zf, dx == 15);
        EXPECT_EQ(regs.a, dx == 15 ? 0 : 1);
    }
}

// ---- 04:4775: the object ahead that an item can act on

struct AheadCase {
    const char* name;
    uint8_t group;
    Object object;  // placed one cell below the player, who faces down
    bool target;
};

class ObjectAhead : public testing::TestWithParam<AheadCase> {};

TEST_P(ObjectAhead, MarksOnlyAnItemTarget) {
    const AheadCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4775, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, 0, c.group, 0);
        stand(m, TOWN, TOWN, DOWN);
        Object o = c.object;
        // Overrides whatever position the case gave, so the object is always directly ahead.
        o.x = TOWN, o.y = TOWN + 16;
        place_objects(m, {o});
        // Bit 7 of the group is set beforehand, as if a target had been marked. A miss has to
        // clear it and keep the rest, $83 to $03, and leave the index alone.
        m.write8(PENDING_GROUP, 0x83), m.write8(PENDING_INDEX, 0x44);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PENDING_GROUP), c.target ? 0x83 : 0x03) << "bits 0-6 kept";
    EXPECT_EQ(m.read8(PENDING_INDEX), c.target ? c.object.script : 0x44);
}

// Sprites 1, 2, 3, 5 and 8 count as targets and 0, 4 and 9 do not. The kind needs bit 5 set and
// bit 7 clear; bit 6 makes no difference, so $60 passes and $A0 fails. On the world map and in
// group $34 even a fitting object is not looked for.
INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectAhead,
    testing::Values(AheadCase{"Sprite1", 0x01, {.sprite = 1, .script = 0x12}, true},
                    AheadCase{"Sprite3", 0x01, {.sprite = 3, .script = 0x13}, true},
                    AheadCase{"Sprite5", 0x01, {.sprite = 5, .script = 0x15}, true},
                    AheadCase{"Sprite8", 0x01, {.sprite = 8, .script = 0x18}, true},
                    AheadCase{"Sprite0", 0x01, {.sprite = 0, .script = 0x10}, false},
                    AheadCase{"Sprite4", 0x01, {.sprite = 4, .script = 0x14}, false},
                    AheadCase{"Sprite9", 0x01, {.sprite = 9, .script = 0x19}, false},
                    AheadCase{"NotBackgroundKind", 0x01, {.kind = 0x00, .sprite = 1, .script = 0x12}, false},
                    AheadCase{"DisabledBackground", 0x01, {.kind = 0xA0, .sprite = 1, .script = 0x12}, false},
                    AheadCase{"BackgroundWithBit6", 0x01, {.kind = 0x60, .sprite = 1, .script = 0x12}, true},
                    AheadCase{"ScriptNumberOne", 0x01, {.sprite = 2, .script = 0x01}, true},
                    AheadCase{"WorldMapNoSearch", 0x00, {.sprite = 1, .script = 0x12}, false},
                    AheadCase{"Group34NoSearch", 0x34, {.sprite = 1, .script = 0x12}, false}),
    [](const testing::TestParamInfo<AheadCase>& info) { return std::string(info.param.name); });

// ---- 01:69AE: the battle prepared at the player's position

uint8_t rom_byte(GuestMachine& m, uint8_t bank, uint16_t address) {
    // The bank stays mapped in this machine afterwards, so a test reads from a machine of its own
    // or after the call is done.
    m.map_bank(bank);
    return m.read8(address);
}

// The encounter zone of a map outside the world grids, from the zone tables.
uint8_t map_zone(GuestMachine& m, uint8_t group, uint8_t number) {
    // Two steps: the byte at $6ED9 + group is where the group's maps begin in the table at $6E2B,
    // and the map number is added to that. A start of 5 and map 2 would read $6E32. A zone of $FF
    // means no battles.
    return rom_byte(m, 0x30, uint16_t(0x6E2B + rom_byte(m, 0x30, uint16_t(0x6ED9 + group)) + number));
}

GuestCallOnBothPaths prepare_battle(uint8_t game, uint8_t group, uint8_t number, uint8_t block,
                                    uint8_t formation = 0x00) {
    return call_on_both_paths(0x01, 0x69AE, [=](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, game, group, number);
        stand(m, TOWN, TOWN, DOWN);
        m.write8(SPOT_2, 0x55);
        // These marks let the tests tell a cell that was cleared or set from one that was skipped.
        m.write8(ENCOUNTER_ZONE, 0xEE);
        m.write8(BATTLE_KIND, 0x77), write16(m, BATTLE_KIND + 1, 0x6677);
        // Does not return early: the routine goes on from here, with the test's block in place of
        // the one it probed.
        m.on_reaching(0x01, label_address("func_01_69ae.probed"), [block](GuestMachine& g) {
            g.write8(PROBE_TILE, block);
        });
        // Replaces the result of choosing a formation, so both outcomes can be tested whatever the
        // real choice was: 0 is ready, and $FF is none.
        m.on_reaching(0x01, label_address("func_01_69ae.formation_chosen"), [formation](GuestMachine& g) {
            g.write8(MATH_SCRATCH, formation);
        });
    });
}

// A block whose class differs between the world's table and the other one.
uint8_t telling_block(GuestMachine& m) {
    for (unsigned b = 0; b < 256; ++b) {
        if (rom_byte(m, 0x01, uint16_t(0x7734 + b)) != rom_byte(m, 0x01, uint16_t(0x7834 + b))) return uint8_t(b);
    }
    // Also returned when the tables do not differ at all, so the caller has to compare the two
    // entries itself.
    return 0;
}

TEST(SpotBattle, TerrainTableByGroup) {
    GuestMachine rom(GuestPath::Interpreted);
    const uint8_t block = telling_block(rom);
    // If the two entries were equal, the test below would pass whichever table the routine read.
    ASSERT_NE(rom_byte(rom, 0x01, uint16_t(0x7734 + block)), rom_byte(rom, 0x01, uint16_t(0x7834 + block)));
    // The two groups that use the world's table and two that do not, $33 being right next to $34.
    for (uint8_t group : {uint8_t(0x00), uint8_t(0x34), uint8_t(0x01), uint8_t(0x33)}) {
        SCOPED_TRACE("group " + std::to_string(group));
        GuestCallOnBothPaths r = prepare_battle(0, group, 0, block);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        const bool world = group == 0x00 || group == 0x34;
        EXPECT_EQ(r.translated.read8(TERRAIN_TYPE),
                  rom_byte(rom, 0x01, uint16_t((world ? 0x7734 : 0x7834) + block)));
    }
}

// A spot without battles: terrain_type and item_spot_2 (0) change, nothing
// else of work RAM.
TEST(SpotBattle, SpotWithoutBattlesChangesOnlyTerrainAndSpot) {
    GuestMachine rom(GuestPath::Interpreted);
    uint8_t group = 0x01;
    while (group < 0x34 && map_zone(rom, group, 0) != 0xFF) ++group;
    // The search above also stops at group $34 without a hit, so the zone is checked again here.
    ASSERT_EQ(map_zone(rom, group, 0), 0xFF) << "a group without battles";
    // A constant, so the hook below can use it without capturing anything.
    const uint8_t block = 0x30;
    // The two machines are kept so that RAM can be read before the call as well as after it.
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, 0, group, 0);
        stand(m, TOWN, TOWN, DOWN);
        // Set to 1 beforehand, because a 0 written over a 0 would not show up among the changes.
        m.write8(SPOT_2, 0x01);
        // Already the zone that the routine will find, so storing it again does not count as a
        // change.
        m.write8(ENCOUNTER_ZONE, 0xFF);
        m.write8(BATTLE_KIND, 0x77);
        m.on_reaching(0x01, label_address("func_01_69ae.probed"), [](GuestMachine& g) { g.write8(PROBE_TILE, block); });
    });
    // Taken after the preparation and before the call. It covers $C000 to $DAFF, the end address
    // being left out.
    const std::vector<uint8_t> before = pair.translated.read(0xC000, 0xDB00 - 0xC000);
    GuestCallPair r = pair.call(0x01, 0x69AE);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = pair.translated;
    const std::vector<uint8_t> after = m.read(0xC000, 0xDB00 - 0xC000);
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) changed.push_back(place(0, uint16_t(0xC000 + i)));
    }
    // The changes are gathered from low to high addresses, so terrain_type at $C9DC comes before
    // the spot at $D284.
    EXPECT_EQ(changed, (std::vector<std::string>{place(0, TERRAIN_TYPE), place(0, SPOT_2)}));
    EXPECT_EQ(m.read8(SPOT_2), 0);
    EXPECT_EQ(m.read8(TERRAIN_TYPE), rom_byte(m, 0x01, uint16_t(0x7834 + block)));
    EXPECT_EQ(m.read8(BATTLE_KIND), 0x77) << "no formation chosen";
}

TEST(SpotBattle, FormationReadyOrNone) {
    GuestMachine rom(GuestPath::Interpreted);
    // Looks for the first group that does have battles on its map 0. Should there be none, the
    // zone check after the call fails.
    uint8_t group = 0x01;
    while (group < 0x34 && map_zone(rom, group, 0) == 0xFF) ++group;
    for (uint8_t formation : {uint8_t(0x00), uint8_t(0xFF)}) {
        SCOPED_TRACE("formation result " + std::to_string(formation));
        GuestCallOnBothPaths r = prepare_battle(0, group, 0, 0x30, formation);
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        ASSERT_EQ(m.read8(ENCOUNTER_ZONE), map_zone(m, group, 0));
        ASSERT_NE(m.read8(ENCOUNTER_ZONE), 0xFF);
        // The spot is the reverse of the result: 0 from the formation gives 1, $FF gives 0.
        EXPECT_EQ(m.read8(SPOT_2), formation == 0 ? 1 : 0);
        // The three bytes from BATTLE_KIND on are cleared in both cases, so a missing formation
        // does not leave the old $77 standing, as a map without battles does.
        EXPECT_EQ(m.read8(BATTLE_KIND), 0);
        EXPECT_EQ(read16(m, BATTLE_KIND + 1), 0);
    }
}

}  // namespace
