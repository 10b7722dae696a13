// Enemy slots and groups of bank $30 on both paths: emptying the slots, the
// grouping of a special battle's enemies by map group (and their layout), and
// the picture size of one type for the enemy viewer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"

// Calls three routines by address on two guest machines, requires that they leave no difference
// between them, then checks the translated machine's memory. The grouping tests depend on call
// order: the slots are emptied first, type bytes are written next, and the grouping routine runs
// last on the same pair of machines. Memory is filled beforehand with values the routine should
// not leave, so a cell it never wrote shows up as a mismatch. Expected bytes are mostly literals,
// with one row read straight from the ROM image.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace battle_enemies;

constexpr uint16_t PICTURE_SIZE_OF = 0x41AF, EMPTY_SLOTS = 0x41CD, GROUP_SLOTS = 0x41F7;

// Takes an address in the switched bank window, $4000-$7FFF, and turns it into an offset in the
// whole image; an address outside that window would read from another bank.
uint8_t rom_byte(uint16_t address) { return rom_data[BANK * 0x4000 + (address - 0x4000)]; }

TEST(EmptySlots, EverySlotEmptyEveryGroupNone) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, EMPTY_SLOTS, [](GuestMachine& m) {
        m.fill(SLOTS, 8 * SLOT_SIZE, 0xA5);
        m.fill(GROUPS, 4, 0x12);
        m.write8(GROUP_COUNT, 3), m.write8(ENEMY_COUNT, 7);
        // A guard: this cell must still hold $5A at the end, so a clearing loop that runs one byte
        // too far fails the test.
        m.write8(uint16_t(SLOTS + 8 * SLOT_SIZE), 0x5A);  // the cell after the slots
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int s = 0; s < 8; ++s) {
        std::vector<uint8_t> expected(SLOT_SIZE, 0);
        expected[0] = EMPTY;
        EXPECT_EQ(m.read(slot(s), SLOT_SIZE), expected) << "slot " << s;
    }
    EXPECT_EQ(groups(m), std::vector<uint8_t>(4, NO_GROUP));
    EXPECT_EQ(m.read8(GROUP_COUNT), 0);
    EXPECT_EQ(m.read8(ENEMY_COUNT), 0);
    EXPECT_EQ(m.read8(uint16_t(SLOTS + 8 * SLOT_SIZE)), 0x5A);
}

// Type $03: 4 tiles wide, 3 high from row 1, fit size 5.
constexpr uint8_t T = 0x03;

// slot_groups and groups can disagree. With three enemies under map group $33, slot 3 is empty but
// still carries group 2, while groups names a type only for groups 0 and 1 and group_count is 2.
struct GroupingCase {
    const char* name;
    uint8_t map_group, map_number, enemies;
    std::vector<Enemy> slots;         // after the layout
    std::vector<uint8_t> slot_groups;  // byte 1 of slots 0-3 (occupied or not)
    std::vector<uint8_t> groups;
    uint8_t group_count;
};

class GroupSlots : public testing::TestWithParam<GroupingCase> {};

TEST_P(GroupSlots, ByTheMapGroupThenLaidOut) {
    const GroupingCase& k = GetParam();
    // One pair serves both calls, because the grouping works on the slots and groups that the
    // emptying left behind.
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(MAP_GROUP, k.map_group), m.write8(MAP_NUMBER, k.map_number);
        m.write8(MATH_SCRATCH, 0x77);
    });
    ASSERT_EQ(pair.call(BANK, EMPTY_SLOTS).difference, "");
    pair.both([&](GuestMachine& m) {
        // Only the type byte is written. The group byte stays 0 from the emptying, so a nonzero
        // group found later was set by the grouping call.
        for (int s = 0; s < k.enemies; ++s) m.write8(slot(s), T);
    });
    const GuestCallPair r = pair.call(BANK, GROUP_SLOTS);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated.returned);
    GuestMachine& m = pair.translated;
    EXPECT_EQ(occupied_slots(m), k.slots) << describe(occupied_slots(m));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(m.read8(uint16_t(slot(s) + 1)), k.slot_groups[s]) << "slot " << s;
    EXPECT_EQ(m.read8(uint16_t(slot(4) + 1)), 0) << "slot 4 keeps its group: only slots 0-3 are laid out";
    // The emptying zeroed this count and the test never sets it, so the value comes from counting
    // the occupied slots.
    EXPECT_EQ(m.read8(ENEMY_COUNT), k.enemies);
    EXPECT_EQ(m.read8(GROUP_COUNT), k.group_count);
    EXPECT_EQ(groups(m), k.groups);
    // Types count from 1 and a record is 18 bytes long, so type $03 points 36 bytes past the first
    // record.
    EXPECT_EQ(word_at(m, GROUP_TYPE_PTRS), TYPE_RECORDS + 18 * (T - 1));
    EXPECT_EQ(m.read(GROUP_RECORDS, 3), (std::vector<uint8_t>{4, 3, 1}));
    EXPECT_EQ(m.read8(MATH_SCRATCH), 0);
}

constexpr uint8_t F = NO_GROUP;

// The columns follow from centring a row of 4-wide pictures on 20 columns: four enemies take 16,
// so the row starts at (20 - 16) / 2 = 2 and goes on at 6, 10 and 14.
INSTANTIATE_TEST_SUITE_P(
    MapGroups, GroupSlots,
    testing::Values(
        // One enemy still gets two groups here (slot 1 group 1); the layout
        // counts the groups of the occupied slots again.
        GroupingCase{"Group0BOneEnemy", 0x0B, 0, 1, {{T, 0, 8}}, {0, 1, 0, 0}, {T, F, F, F}, 1},
        GroupingCase{"Group0BTwoEnemies", 0x0B, 2, 2, {{T, 0, 6}, {T, 1, 10}}, {0, 1, 0, 0}, {T, T, F, F}, 2},
        GroupingCase{"Group2F", 0x2F, 0, 2, {{T, 0, 6}, {T, 1, 10}}, {0, 1, 0, 0}, {T, T, F, F}, 2},
        GroupingCase{"Group30Map0", 0x30, 0, 2, {{T, 0, 6}, {T, 1, 10}}, {0, 1, 0, 0}, {T, T, F, F}, 2},
        GroupingCase{"Group30Map3", 0x30, 3, 2, {{T, 0, 6}, {T, 0, 10}}, {0, 0, 0, 0}, {T, F, F, F}, 1},
        // Slots 0-3 get groups 0, 0, 1, 2, slot 3 even when it is empty.
        GroupingCase{"Group33ThreeEnemies", 0x33, 0, 3, {{T, 0, 4}, {T, 0, 8}, {T, 1, 12}}, {0, 0, 1, 2},
                     {T, T, F, F}, 2},
        GroupingCase{"Group33FourEnemies", 0x33, 0, 4, {{T, 0, 2}, {T, 0, 6}, {T, 1, 10}, {T, 2, 14}}, {0, 0, 1, 2},
                     {T, T, T, F}, 3},
        GroupingCase{"AnyOtherGroup", 0x05, 0, 3, {{T, 0, 4}, {T, 0, 8}, {T, 0, 12}}, {0, 0, 0, 0}, {T, F, F, F}, 1},
        GroupingCase{"WorldMap", 0x00, 0, 1, {{T, 0, 8}}, {0, 0, 0, 0}, {T, F, F, F}, 1}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return std::string(info.param.name); });

// Two of type $79 (7 wide, bit 6 set): both stay, and the row starts one
// column right of the centre.
TEST(GroupSlots, TwoOfTheOffCentreType) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { m.write8(MAP_GROUP, 0x05); });
    ASSERT_EQ(pair.call(BANK, EMPTY_SLOTS).difference, "");
    pair.both([](GuestMachine& m) { m.write8(slot(0), 0x79), m.write8(slot(1), 0x79); });
    ASSERT_EQ(pair.call(BANK, GROUP_SLOTS).difference, "");
    // Two pictures of 7 take 14 columns, so the centred start is (20 - 14) / 2 = 3; the shift
    // makes it 4, and the second follows at 4 + 7 = 11.
    EXPECT_EQ(occupied_slots(pair.translated), (std::vector<Enemy>{{0x79, 0, 4}, {0x79, 0, 11}}));
    EXPECT_EQ(pair.translated.read8(ENEMY_COUNT), 2);
}

struct PictureCase {
    uint8_t type;
    std::vector<uint8_t> size;
};

TEST(PictureSizeOf, CopiesTheTypesEntryIntoGroupRecordZero) {
    // $01 and $7A are the ends of the type range, which catches an index that is off by one. The
    // entry for $40 is looked up at 3 * ($40 - 1).
    for (const PictureCase& k : {PictureCase{0x7A, {8, 6, 0}}, PictureCase{0x01, {2, 2, 4}},
                                 PictureCase{0x03, {4, 3, 1}}, PictureCase{0x79, {7, 6, 0}},
                                 PictureCase{0x40, {rom_byte(PICTURE_SIZES + 3 * 0x3F), rom_byte(PICTURE_SIZES + 3 * 0x3F + 1),
                                                    rom_byte(PICTURE_SIZES + 3 * 0x3F + 2)}}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, PICTURE_SIZE_OF, [&](GuestMachine& m) {
            m.write(GROUPS, std::vector<uint8_t>{k.type, F, F, F});
            m.fill(GROUP_RECORDS, 16, 0x99);
        });
        ASSERT_EQ(r.difference, "") << "type " << int(k.type);
        ASSERT_TRUE(r.translated_call.returned);
        // Only the first three bytes may change: byte 3 of record 0 and the other three records
        // must keep the $99 fill.
        std::vector<uint8_t> expected(16, 0x99);
        std::copy(k.size.begin(), k.size.end(), expected.begin());
        EXPECT_EQ(r.translated.read(GROUP_RECORDS, 16), expected) << "type " << int(k.type);
    }
}

}  // namespace
