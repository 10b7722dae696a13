// The transition tables of bank $78 in the image: the tables given in full,
// the pinned places and telling rows, every map of every group reaching an
// ended list, and no wide entrance into the areas whose exits go by the
// entrance used.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

constexpr int MAP_GROUPS = 0x36;

struct Bank78 {
    GuestMachine m{GuestPath::Interpreted};
    Bank78() { m.map_bank(0x78); }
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
    EXPECT_EQ(b.word(0x40EC), 0x4158) << "group 0's row first";
    EXPECT_EQ(b.bytes(0x4158, 2), (Bytes{0x2A, 0x27})) << "a song a game";
    EXPECT_EQ(b.word(0x40EC + 2 * 0x34), 0x4204);
    EXPECT_EQ(b.m.read8(0x4204), 0x27);
    EXPECT_EQ(b.word(0x40EC + 2 * 0x35), b.word(0x40EC + 2 * 0x08)) << "group $35 plays group $08's songs";
    EXPECT_EQ(b.bytes(b.word(0x40EC + 2 * 0x28), 9), (Bytes{0xE5, 0xE5, 0xE8, 0xEB, 0xEE, 0xEE, 0xEE, 0xEE, 0xF1}));
    EXPECT_EQ(b.bytes(b.word(0x40EC + 2 * 0x2D), 8), (Bytes{0xE5, 0xE5, 0xE8, 0xEB, 0xEE, 0xEE, 0xEE, 0xF1}));
    for (int group = 1; group < MAP_GROUPS; ++group) {
        EXPECT_GE(b.word(uint16_t(0x40EC + 2 * group)), 0x415A) << group;
        EXPECT_LE(b.word(uint16_t(0x40EC + 2 * group)), 0x4204) << group;
    }
}

// Map 0 of every group reaches a list that ends with $FF before the
// table's end.
TEST(TransitionTables, EveryMapReachesAnEndedList) {
    Bank78 b;
    struct Table {
        uint16_t place, end;
        size_t row;
    };
    for (const Table& t : {Table{0x4BF8, 0x58BF, 5}, Table{0x5D25, 0x5F55, 4}, Table{0x5F55, 0x6CAD, 5}}) {
        for (int group = 0; group < MAP_GROUPS; ++group) {
            uint16_t at = b.list(t.place, group, 0);
            ASSERT_GE(at, t.place) << group;
            while (b.m.read8(at) != 0xFF && at < t.end) at = uint16_t(at + t.row);
            EXPECT_LT(at, t.end) << group;
        }
    }
}

TEST(TransitionTables, TellingRows) {
    Bank78 b;
    EXPECT_EQ(b.bytes(b.list(0x4BF8, 0x01, 0), 5), (Bytes{0x12, 0x0C, 0x01, 1, 0}));
    EXPECT_EQ(b.bytes(b.list(0x4BF8, 0x0F, 0), 11), (Bytes{8, 10, 0x0F, 2, 0, 8, 10, 0x0F, 3, 0, 0xFF}));
    EXPECT_EQ(b.bytes(b.list(0x5D25, 0x0D, 1), 5), (Bytes{0x1B, 0x04, 0x20, 0x37, 0xFF}));
    EXPECT_EQ(b.list(0x5F55, 0x29, 1), b.list(0x5F55, 0x29, 4)) << "maps 1-4 of group $29 share one list";
    EXPECT_EQ(b.bytes(0x6CAD, 4), (Bytes{0x0F, 0x45, 0x0E, 0x43}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x08, 2), (Bytes{0x8D, 0x78}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x0A, 2), (Bytes{0x8E, 0x7A}));
    EXPECT_EQ(b.bytes(0x6CAD + 2 * 0x32, 2), (Bytes{0x49, 0x94}));
    for (int row = 0x08; row <= 0x14; ++row) {
        const Bytes cell = b.bytes(uint16_t(0x6CAD + 2 * row), 2);
        const int dx = cell[0] - 0x8D, dy = cell[1] - 0x7A;
        EXPECT_TRUE((dx == 0) != (dy == 0)) << row << ": in line with ($8D, $7A)";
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
        for (uint16_t at = list; b.m.read8(at) != 0xFF; at = uint16_t(at + 6), ++rows) {
            const Bytes row = b.bytes(at, 6);
            EXPECT_FALSE(row[2] && several.count(row[3])) << "row " << rows << " of the list at " << list;
        }
        EXPECT_GT(rows, 0);
    }
}

}  // namespace
