// The transition tables of bank $78 in the image: the tables given in full,
// the pinned places and telling rows, every map of every group reaching an
// ended list, and no wide entrance into the areas whose exits go by the
// entrance used.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

// Checks tables in bank $78 of the guest image by comparing bytes at fixed addresses with literal
// values. Each test builds its own Bank78, whose constructor maps the bank, so the tests share no
// state and can run in any order. Pointer lookups lead from a group and a map to a list of
// fixed-size rows, which is then compared byte for byte or walked row by row to its $FF mark. No
// test calls a guest routine; only the data is read.
constexpr int MAP_GROUPS = 0x36;

// The tables lie in the switchable window at $4000-$7FFF, so the constructor maps the bank before
// any read. For list(0x5D25, 0x0D, 1) the group's pointer is read at $5D25 + $1A = $5D3F, and the
// list's address two bytes past where that pointer leads.
struct Bank78 {
    GuestMachine m{GuestPath::Interpreted};
    Bank78() { m.map_bank(0x78); }
    // Pointers are stored low byte first: $C3 at $58BF and $58 at $58C0 give $58C3.
    uint16_t word(uint16_t at) { return uint16_t(m.read8(at) | m.read8(uint16_t(at + 1)) << 8); }
    Bytes bytes(uint16_t at, size_t count) { return m.read(at, count); }
    // The list of (group, map) in a two-level table.
    uint16_t list(uint16_t table, int group, int map) { return word(uint16_t(word(uint16_t(table + 2 * group)) + 2 * map)); }
};

TEST(TransitionTables, GivenInFull) {
    Bank78 b;
    EXPECT_EQ(b.bytes(0x40C7, 9), (Bytes{0x22, 0x60, 0x16, 0x42, 0x22, 0x54, 0x42, 0x55, 0xFF}));
    EXPECT_EQ(b.bytes(0x40E7, 5), (Bytes{0xE5, 0xE8, 0xEB, 0xEE, 0xF1}));
}

TEST(TransitionTables, SongRowsInPlace) {
    Bank78 b;
    // The pointers take two bytes for each of the $36 groups, so they end at $40EC + $6C = $4158,
    // exactly where group 0's row starts.
    EXPECT_EQ(b.word(0x40EC), 0x4158) << "group 0's row first";
    EXPECT_EQ(b.bytes(0x4158, 2), (Bytes{0x2A, 0x27})) << "a song a game";
    EXPECT_EQ(b.word(0x40EC + 2 * 0x34), 0x4204);
    EXPECT_EQ(b.m.read8(0x4204), 0x27);
    EXPECT_EQ(b.word(0x40EC + 2 * 0x35), b.word(0x40EC + 2 * 0x08)) << "group $35 plays group $08's songs";
    // Each byte of this row and the next is one of the five values pinned at $40E7.
    EXPECT_EQ(b.bytes(b.word(0x40EC + 2 * 0x28), 9), (Bytes{0xE5, 0xE5, 0xE8, 0xEB, 0xEE, 0xEE, 0xEE, 0xEE, 0xF1}));
    EXPECT_EQ(b.bytes(b.word(0x40EC + 2 * 0x2D), 8), (Bytes{0xE5, 0xE5, 0xE8, 0xEB, 0xEE, 0xEE, 0xEE, 0xF1}));
    // Group 0 is left out because its two-byte row at $4158 lies below the lower bound, $415A.
    for (int group = 1; group < MAP_GROUPS; ++group) {
        EXPECT_GE(b.word(uint16_t(0x40EC + 2 * group)), 0x415A) << group;
        EXPECT_LE(b.word(uint16_t(0x40EC + 2 * group)), 0x4204) << group;
    }
}

// Map 0 of every group reaches a list that ends with $FF before the
// table's end.
TEST(TransitionTables, EveryMapReachesAnEndedList) {
    Bank78 b;
    // The end is the first address past the table, and the row is the step in bytes from one entry
    // to the next.
    struct Table {
        uint16_t place, end;
        size_t row;
    };
    for (const Table& t : {Table{0x4BF8, 0x58BF, 5}, Table{0x5D25, 0x5F55, 4}, Table{0x5F55, 0x6CAD, 5}}) {
        for (int group = 0; group < MAP_GROUPS; ++group) {
            uint16_t at = b.list(t.place, group, 0);
            // This is an assertion so that the walk never starts from a pointer below its table.
            ASSERT_GE(at, t.place) << group;
            while (b.m.read8(at) != 0xFF && at < t.end) at = uint16_t(at + t.row);
            // The walk looks for $FF only at the start of a row, so an $FF inside a row does not
            // end it. Reaching the end address fails, even if the byte there is $FF.
            EXPECT_LT(at, t.end) << group;
        }
    }
}

TEST(TransitionTables, TellingRows) {
    Bank78 b;
    EXPECT_EQ(b.bytes(b.list(0x4BF8, 0x01, 0), 5), (Bytes{0x12, 0x0C, 0x01, 1, 0}));
    // Two five-byte rows with the same first two bytes, then the end mark as the eleventh byte.
    EXPECT_EQ(b.bytes(b.list(0x4BF8, 0x0F, 0), 11), (Bytes{8, 10, 0x0F, 2, 0, 8, 10, 0x0F, 3, 0, 0xFF}));
    EXPECT_EQ(b.bytes(b.list(0x5D25, 0x0D, 1), 5), (Bytes{0x1B, 0x04, 0x20, 0x37, 0xFF}));
    EXPECT_EQ(b.list(0x5F55, 0x29, 1), b.list(0x5F55, 0x29, 4)) << "maps 1-4 of group $29 share one list";
    EXPECT_EQ(b.bytes(0x6CAD, 4), (Bytes{0x0F, 0x45, 0x0E, 0x43}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x08, 2), (Bytes{0x8D, 0x78}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x0A, 2), (Bytes{0x8E, 0x7A}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x32, 2), (Bytes{0x49, 0x94}));
    for (int row = 0x08; row <= 0x14; ++row) {
        const Bytes cell = b.bytes(uint16_t(0x6CAD + 2 * row), 2);
        // The bytes are widened to int, so the differences can be negative: row $08 is ($8D, $78)
        // and gives dx = 0, dy = -2.
        const int dx = cell[0] - 0x8D, dy = cell[1] - 0x7A;
        EXPECT_TRUE((dx == 0) != (dy == 0)) << row << ": in line with ($8D, $7A)";
        // The check above lets just one difference be nonzero, so the sum's absolute value is the
        // distance along that axis, 2 for row $08.
        EXPECT_LE(std::abs(dx + dy), 4) << row;
    }
    EXPECT_EQ(b.word(0x59FD), 0x5A69);
    EXPECT_EQ(b.word(0x59FD + 2 * 0x34), 0x5A69);
    EXPECT_EQ(b.bytes(0x5A69, 4), (Bytes{0, 255, 0, 255}));
    EXPECT_EQ(b.bytes(0x70BB, 4), (Bytes{80, 26, 16, 26}));
    EXPECT_EQ(b.bytes(0x713C, 4), (Bytes{78, 60, 80, 32}));
    EXPECT_EQ(b.bytes(0x714D, 9), (Bytes{32, 30, 26, 52, 32, 30, 26, 52, 0xFF}));
}

TEST(TransitionTables, EntranceListsInPlaceAndNoWideOneIntoTheAreasWithSeveral) {
    Bank78 b;
    EXPECT_EQ(b.word(0x58BF), 0x58C3);
    EXPECT_EQ(b.word(0x58C1), 0x5918);
    EXPECT_EQ(b.bytes(0x58C3, 6), (Bytes{0x2C, 0x2C, 1, 0x01, 0, 0}));
    const std::set<uint8_t> several = {0x16, 0x26, 0x27, 0x32};
    for (uint16_t list : {0x58C3, 0x5918}) {
        int rows = 0;
        // Rows are six bytes long, and the row count goes up with the address so that a failure
        // can name its row.
        for (uint16_t at = list; b.m.read8(at) != 0xFF; at = uint16_t(at + 6), ++rows) {
            const Bytes row = b.bytes(at, 6);
            // Only a row with a nonzero third byte and a listed fourth byte fails. The first row
            // has 1 and $01, and $01 is not in the set, so it passes.
            EXPECT_FALSE(row[2] && several.count(row[3])) << "row " << rows << " of the list at " << list;
        }
        // An empty list would pass the loop without checking anything.
        EXPECT_GT(rows, 0);
    }
}

// The tables of the ways out that the leaving routines read: the special-area
// exits and the extra object's places in full, the return points' pinned rows,
// every other return point on the world map.
TEST(TransitionTables, ReturnPointsAndSpecialExits) {
    Bank78 b;
    EXPECT_EQ(b.bytes(0x4BDD, 27), (Bytes{0x00, 0x69, 0x2D, 0x00, 0x69, 0x32,                          // $16
                                          0x00, 0x90, 0x17, 0x00, 0x8B, 0x1B, 0x00, 0x90, 0x1C,       // $26
                                          0x00, 0x51, 0x2C, 0x00, 0x51, 0x2F,                         // $27
                                          0x00, 0x75, 0xC4, 0x34, 0x1E, 0x2C}));                      // $32
    // Nine four-byte rows, the $FF mark and two more bytes make 39, which ends at $6F32, where the
    // second-game warp table starts.
    EXPECT_EQ(b.bytes(0x6F0B, 39), (Bytes{0x08, 0xD6, 0x3B, 1, 0x0A, 0xA6, 0x08, 1, 0x0B, 0x7A, 0x57, 1,
                                          0x0D, 0x20, 0x37, 1, 0x0E, 0x3D, 0x2D, 1, 0x10, 0x21, 0xC4, 1,
                                          0x11, 0xDC, 0x90, 1, 0x1B, 0x4E, 0x75, 1, 0x24, 0x21, 0xC4, 1,
                                          0xFF, 0x19, 0x0B}));
    const std::vector<std::pair<int, Bytes>> pinned = {
        {0x00, {0, 0, 0}},          {0x01, {0, 0x2C, 0x2D}},    {0x10, {0, 0x24, 0xBF}}, {0x24, {0x34, 0x3B, 0x0E}},
        {0x30, {0x34, 0x11, 0x18}}, {0x32, {0, 0x75, 0xC4}}, {0x35, {0x34, 0x11, 0x18}}};
    for (const auto& [group, row] : pinned) EXPECT_EQ(b.bytes(uint16_t(0x6E69 + 3 * group), 3), row) << group;
    for (int group = 0; group < MAP_GROUPS; ++group) {
        // These three groups are pinned above with $34 as their first byte, not 0.
        if (group == 0x24 || group == 0x30 || group == 0x35) continue;
        EXPECT_EQ(b.m.read8(uint16_t(0x6E69 + 3 * group)), 0) << group << " returns to the world map";
    }
}

// Only group $32 has flagged passages, and only the maps of the listed rows
// have second-game warp cells: every other group's map 0 reaches an empty
// list.
TEST(TransitionTables, PassagesAndSecondGameWarpsOnlyWhereListed) {
    Bank78 b;
    for (int group = 0; group < MAP_GROUPS; ++group) {
        if (group == 0x32) continue;
        EXPECT_EQ(b.word(uint16_t(0x6D13 + 2 * group)), b.word(0x6D13)) << group << " shares the empty words";
        EXPECT_EQ(b.m.read8(b.list(0x6D13, group, 0)), 0xFF) << group;
    }
    // A key is the group in the high byte and the map in the low byte. The loop below looks up map
    // 0 only, so $1103 does not exempt group $11: its key there is $1100, and its map 0 must still
    // reach the empty list.
    const std::set<int> warp_maps = {0x0800, 0x1000, 0x1103, 0x1A00, 0x1B00, 0x1C00, 0x1D01, 0x1E01, 0x1F00,
                                     0x2000, 0x2201, 0x2400, 0x2600, 0x3500};
    for (int group = 0; group < MAP_GROUPS; ++group) {
        if (warp_maps.count(group << 8)) continue;
        EXPECT_EQ(b.list(0x6F32, group, 0), 0x6FB0) << group << ": the lone end mark";
    }
}

}  // namespace
