// The places for an enemy that joins a battle, bank $34, on both paths: the
// first free enemy slot, the column map of the present enemies' pictures
// (never written past column 19) and the search of each half of the scene,
// the half searched first chosen by battle_join_number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t FIRST_FREE_SLOT = 0x4EF2, FREE_PLACE = 0x4F0A, RIGHT_HALF = 0x4F68, LEFT_HALF = 0x4F8C;
// The column map takes the first 20 bytes of the 32-byte battle list, so the two share an address,
// and the list goes on at $D2CC + 20 = $D2E0.
constexpr uint16_t COLUMN_MAP = 0xD2CC, BATTLE_LIST = 0xD2CC, BATTLE_LIST_SIZE = 32, JOIN_NUMBER = 0xD2C5;
constexpr int COLUMNS = 20;
// The fill is neither 0 nor 1, the two values of a map cell, so a byte the routine wrote can be
// told from one it left alone.
constexpr uint8_t NONE = 0xFF, LIST_FILL = 0xA5;

struct Present {
    // Bit 7 of the type marks a slot that is empty or defeated. The low two bits of the group byte
    // are the group, which gives the picture's width, and the bits above them number the enemy
    // within it. The column is in the low five bits of its byte: $E2 means column 2.
    uint8_t type, group_byte, column;
};

struct Scene {
    std::vector<Present> slots;  // slots 0 on; the rest $FF
    Bytes widths;                // of groups 0-3
};

// At most eight slots and exactly four widths are expected of the scene. The width sought goes to
// MATH_SCRATCH; the join number's lowest bit picks the half searched first.
void prepare_scene(GuestMachine& m, const Scene& s, uint8_t width, uint8_t join_number) {
    m.fill(SLOTS, 8 * SLOT_SIZE, 0x00);
    // The zero fill alone would leave eight present enemies of type 0, since bit 7 is clear, so
    // all slots are emptied before the scene's own are written.
    for (int i = 0; i < 8; ++i) m.write8(slot(i), EMPTY);
    for (size_t i = 0; i < s.slots.size(); ++i) {
        m.write(slot(int(i)), Bytes{s.slots[i].type, s.slots[i].group_byte, s.slots[i].column});
    }
    // A group's record is four bytes long and begins with the width of its pictures.
    for (int g = 0; g < 4; ++g) m.write8(uint16_t(GROUP_RECORDS + 4 * g), s.widths[g]);
    m.fill(BATTLE_LIST, BATTLE_LIST_SIZE, LIST_FILL);
    m.write8(MATH_SCRATCH, width), m.write8(JOIN_NUMBER, join_number);
}

// A column map from a picture: '#' covered, '.' free.
Bytes map_of(const char* picture) {
    // Any character but '#' counts as free. The result is as long as the picture, so a picture
    // needs 20 characters to be compared with the whole map.
    Bytes b;
    for (const char* p = picture; *p; ++p) b.push_back(*p == '#' ? 1 : 0);
    return b;
}

struct PlaceCase {
    const char* name;
    Scene scene;
    uint8_t width, join_number;
    // The leftmost column of the place expected in A, or NONE when neither half has room.
    uint8_t column;
    const char* map;  // the column map it builds
};

class FreePlace : public testing::TestWithParam<PlaceCase> {};

// An even join number searches columns 10 to 19 upwards first, an odd one columns 9 to 0
// downwards. The nearest run to the middle that is long enough wins, and its leftmost column is
// returned: on a free map a width of 4 gives 10 on the right, but 6 on the left, for columns 6 to
// 9.
TEST_P(FreePlace, NextToTheMiddle) {
    const PlaceCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        RECORD_BANK, FREE_PLACE, [&](GuestMachine& m) { prepare_scene(m, k.scene, k.width, k.join_number); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.column);
    EXPECT_EQ(r.translated.read(COLUMN_MAP, COLUMNS), map_of(k.map));
    EXPECT_EQ(r.translated.read(uint16_t(BATTLE_LIST + COLUMNS), BATTLE_LIST_SIZE - COLUMNS),
              Bytes(BATTLE_LIST_SIZE - COLUMNS, LIST_FILL))
        << "nothing written from $D2E0 on";
}

// Defined before NOBODY, which copies it when it is initialised. The widths themselves have no
// effect there, as no enemy is present to use them.
const Bytes NARROW = {2, 3, 4, 5};
const Scene NOBODY{{}, NARROW};
// columns 0-7 and 12-19 covered
const Scene MIDDLE_FREE{{{0x05, 0x00, 0}, {0x06, 0x01, 12}}, {8, 8, 2, 2}};
const char* const ALL_FREE = "....................";
// The four free columns 8 to 11 straddle the middle, two in each half. A picture of width 4
// therefore finds no place, while one of width 2 goes to 10 or 8.
const char* const MIDDLE_FREE_MAP = "########....########";
// right: 10 covered, 11-12 free, 13 covered, 14-17 free; left: 9 covered,
// 7-8 free, 6 covered, 2-5 free
const Scene GAPS{{{0x05, 0x00, 10},
                  {0x05, 0x00 | 1 << 2, 13},
                  {0x07, 0x01, 18},
                  {0x05, 0x00 | 2 << 2, 9},
                  {0x05, 0x00 | 3 << 2, 6},
                  {0x08, 0x02, 0}},
                 {1, 2, 2, 9}};
// The longest runs are 14-17 on the right and 2-5 on the left, so width 5 fits nowhere. Width 3
// passes over the two-column gaps next to the middle and gets 14, or 3 for columns 3 to 5.
const char* const GAPS_MAP = "##....#..##..#....##";
// slots 0-6 empty, slot 7 present
const Scene LAST_SLOT_ONLY{{{EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {EMPTY, 0x00, 0},
                            {0x05, 0x01, 10}},
                           {2, 4, 2, 2}};

// Width 10 just fills a half and width 11 fits in none, even with all 20 columns free. A picture
// of width 4 at column 18 would reach column 21, but marks just 18 and 19; one that starts at
// column 20 or 31 marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FreePlace,
    testing::Values(
        PlaceCase{"AllFreeEven", NOBODY, 4, 2, 10, ALL_FREE}, PlaceCase{"AllFreeOdd", NOBODY, 4, 3, 6, ALL_FREE},
        PlaceCase{"AllFreeWidth10Even", NOBODY, 10, 0, 10, ALL_FREE},
        PlaceCase{"AllFreeWidth10Odd", NOBODY, 10, 1, 0, ALL_FREE},
        PlaceCase{"Width11Even", NOBODY, 11, 0, NONE, ALL_FREE}, PlaceCase{"Width11Odd", NOBODY, 11, 1, NONE, ALL_FREE},
        PlaceCase{"MiddleFreeWidth4Even", MIDDLE_FREE, 4, 4, NONE, MIDDLE_FREE_MAP},
        PlaceCase{"MiddleFreeWidth4Odd", MIDDLE_FREE, 4, 5, NONE, MIDDLE_FREE_MAP},
        PlaceCase{"MiddleFreeWidth2Even", MIDDLE_FREE, 2, 16, 10, MIDDLE_FREE_MAP},
        PlaceCase{"MiddleFreeWidth2Odd", MIDDLE_FREE, 2, 15, 8, MIDDLE_FREE_MAP},
        PlaceCase{"GapsRightWidth2", GAPS, 2, 0, 11, GAPS_MAP}, PlaceCase{"GapsRightWidth3", GAPS, 3, 0, 14, GAPS_MAP},
        PlaceCase{"GapsLeftWidth2", GAPS, 2, 1, 7, GAPS_MAP}, PlaceCase{"GapsLeftWidth3", GAPS, 3, 1, 3, GAPS_MAP},
        PlaceCase{"GapsWidth5RightThenLeft", GAPS, 5, 0, NONE, GAPS_MAP},
        PlaceCase{"LastSlotCovers", LAST_SLOT_ONLY, 4, 0, 14, "..........####......"},
        // the other half when the first has no room
        PlaceCase{"RightFullThenLeft", {{{0x05, 0x00, 10}}, {10, 2, 2, 2}}, 3, 0, 7, "..........##########"},
        PlaceCase{"LeftFullThenRight", {{{0x05, 0x00, 0}}, {10, 2, 2, 2}}, 3, 1, 10, "##########.........."},
        // defeated and empty slots cover nothing; only the column bits count
        PlaceCase{"DefeatedSlotsFree",
                  {{{0x85, 0x00, 10}, {0xFF, 0x01, 6}, {0x06, 0x02, 0xE2}}, {4, 4, 2, 2}},
                  4,
                  0,
                  10,
                  "..##................"},
        // the marking stops at the map's end, and a width of 0 marks nothing
        PlaceCase{"PictureRunsPastColumn19", {{{0x05, 0x00, 18}}, {4, 2, 2, 2}}, 8, 0, 10, "..................##"},
        PlaceCase{"ColumnPastTheMap", {{{0x05, 0x00, 0x1F}, {0x06, 0x01, 20}}, {4, 8, 2, 2}}, 10, 0, 10, ALL_FREE},
        PlaceCase{"WidthZeroMarksNothing",
                  {{{0x05, 0x00, 5}, {0x06, 0x01, 12}}, {0, 3, 2, 2}},
                  2,
                  1,
                  8,
                  "............###....."}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Each half's search alone, on a column map written by the test.
TEST(HalfSearch, OnlyItsOwnHalf) {
    struct Case {
        const char* name;
        uint16_t routine;
        const char* map;
        uint8_t width, column;
    };
    // A covered column starts the count again: in RightRunRestarts the runs 11 and 13-14 are too
    // short for width 3, and 16-18 gives 16. A run cut off by the edge does not count as longer
    // than it is: six free columns from 14 on hold width 6 but not 7, and on the left three
    // columns down to 0 do not hold 4.
    for (const Case& c : {Case{"RightIgnoresTheLeft", RIGHT_HALF, "..........##########", 1, NONE},
                          Case{"RightLastColumn", RIGHT_HALF, "###################.", 1, 19},
                          Case{"RightRunShortAtColumn19", RIGHT_HALF, "##############......", 7, NONE},
                          Case{"RightRunEndsAtColumn19", RIGHT_HALF, "##############......", 6, 14},
                          Case{"RightRunRestarts", RIGHT_HALF, "..........#.#..#...#", 3, 16},
                          Case{"LeftIgnoresTheRight", LEFT_HALF, "##########..........", 1, NONE},
                          Case{"LeftColumn0", LEFT_HALF, ".#########..........", 1, 0},
                          Case{"LeftDownToColumn0", LEFT_HALF, "...#######..........", 4, NONE},
                          Case{"LeftRunAtColumn0", LEFT_HALF, "...#######..........", 3, 0},
                          Case{"LeftRunRestarts", LEFT_HALF, "#...#..#.#..........", 3, 1}}) {
        GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, c.routine, [&](GuestMachine& m) {
            // The map is written directly and no slots are prepared, because the search works from
            // the map and the width alone.
            m.write(COLUMN_MAP, map_of(c.map));
            m.write8(MATH_SCRATCH, c.width);
        });
        ASSERT_EQ(r.difference, "") << c.name;
        ASSERT_TRUE(r.translated_call.returned) << c.name;
        EXPECT_EQ(r.translated_call.regs.a, c.column) << c.name;
        EXPECT_EQ(r.translated.read(COLUMN_MAP, COLUMNS), map_of(c.map)) << c.name << ": the map is only read";
    }
}

// The first slot whose type byte has bit 7 set: a defeated enemy's slot
// before a higher empty one; none when all eight are present.
TEST(FirstFreeSlot, LowestEmptyOrDefeated) {
    struct Case {
        const char* name;
        Bytes types;
        uint8_t a;
        // Bit 7 is clear by default. The last case sets it, to show that the search ends after
        // eight slots instead of returning 8.
        uint8_t after = 0x11;  // the byte after the eighth slot
    };
    // Bit 7 alone decides: $7A and $7F are present enemies, $FA is a free slot. An empty slot has
    // no preference over a defeated one; the lower number wins.
    for (const Case& c : {Case{"AllEmpty", Bytes(8, 0xFF), 0},
                          Case{"DefeatedBeforeEmpty", {0x05, 0x06, 0x85, 0x05, 0x05, 0xFF, 0xFF, 0xFF}, 2},
                          Case{"EmptyAfterPresent", {0x05, 0x06, 0x07, 0xFF, 0x85, 0xFF, 0xFF, 0xFF}, 3},
                          Case{"OnlyTheLast", {1, 2, 3, 4, 5, 6, 0x7A, 0xFA}, 7},
                          Case{"AllPresent", {1, 2, 3, 4, 5, 6, 0x7A, 0x7F}, NONE},
                          Case{"AllPresentBitSevenAfterThem", {1, 2, 3, 4, 5, 6, 0x7A, 0x7F}, NONE, 0xFF}}) {
        GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, FIRST_FREE_SLOT, [&](GuestMachine& m) {
            // The other bytes of the slots have bit 7 clear as well, so they cannot pass for a
            // free slot.
            m.fill(SLOTS, 8 * SLOT_SIZE, 0x11);
            m.write8(slot(8), c.after);
            for (int s = 0; s < 8; ++s) m.write8(slot(s), c.types[s]);
        });
        ASSERT_EQ(r.difference, "") << c.name;
        EXPECT_EQ(r.translated_call.regs.a, c.a) << c.name;
        // The search only reports a slot and does not claim it: the type bytes must be as they
        // were.
        for (int s = 0; s < 8; ++s) EXPECT_EQ(r.translated.read8(slot(s)), c.types[s]) << c.name;
    }
}

}  // namespace
