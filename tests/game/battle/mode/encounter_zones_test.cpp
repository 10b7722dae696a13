// The encounter tables of bank $30 in the built image: the rates, spans,
// levels and grids the game's rules fix, byte for byte; our second world and
// sea within their zones; the zone lists of the map groups, each covering the
// maps its group holds; and the tables lying end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bank_30_tables.h"

extern const uint8_t rom_data[];

namespace {

using bank_30::byte_at;
using bank_30::Bytes;
using bank_30::bytes_at;

constexpr uint16_t SPAN_TABLE = 0x40DF, WORLD_GRID_1 = 0x6BD7, WORLD_GRID_2 = 0x6C17, SEA_GRID = 0x6D17,
                   GROUP_34_GRID = 0x6E17, MAP_ZONE_LIST = 0x6E2B, MAP_ZONE_BASE = 0x6ED9, RATE_TABLE = 0x6F0F,
                   LEVEL_TABLE = 0x6F27, TABLES_END = 0x6F7B;
constexpr size_t MAP_ZONE_LIST_SIZE = 174, MAP_GROUPS = 54;
constexpr uint8_t NO_ZONE = 0xFF;

// Bank $0F: the largest map number of each group, which the map converter
// writes from the group list.
uint8_t largest_map_number(unsigned group) { return rom_data[0x0F * 0x4000 + (0x7000 - 0x4000) + group]; }

TEST(EncounterTables, SpansRatesAndLevels) {
    EXPECT_EQ(bytes_at(SPAN_TABLE, 17), (Bytes{0, 255, 128, 85, 64, 51, 42, 36, 32, 28, 25, 23, 21, 19, 18, 17, 16}));
    EXPECT_EQ(bytes_at(RATE_TABLE, 12), (Bytes{0, 0, 12, 5, 0, 10, 14, 10, 0, 0, 10, 0}));
    EXPECT_EQ(bytes_at(RATE_TABLE + 12, 12), (Bytes{0, 3, 7, 5, 7, 9, 12, 7, 0, 0, 10, 0}));
    EXPECT_EQ(bytes_at(LEVEL_TABLE, 20), (Bytes{0, 1, 2, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 16, 8, 10, 17, 18, 19, 5}));
    EXPECT_EQ(bytes_at(LEVEL_TABLE + 20, 64),
              (Bytes{0x00, 0x00, 0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x04, 0x04, 0x05, 0x06, 0x06, 0x07,
                     0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0C, 0x0D, 0x0D, 0x0E, 0x0E, 0x0F, 0x10, 0x11, 0x11, 0x12,
                     0x13, 0x13, 0x14, 0x15, 0x16, 0x16, 0x17, 0x17, 0x18, 0x18, 0x19, 0x19, 0x19, 0x1A, 0x1A, 0x1B,
                     0x1B, 0x1C, 0x1C, 0x1C, 0x1D, 0x1D, 0x19, 0x19, 0x1C, 0x0E, 0x0E, 0x0E, 0x0D, 0x0D, 0x13, 0x14}));
}

TEST(EncounterTables, FirstWorldAndGroup34Grids) {
    EXPECT_EQ(bytes_at(WORLD_GRID_1, 64),
              (Bytes{0x03, 0x03, 0x02, 0x02, 0x03, 0x05, 0x04, 0x05, 0x03, 0x02, 0x01, 0x02, 0x03, 0x03, 0x04, 0x05,
                     0x04, 0x01, 0x00, 0x00, 0x02, 0x03, 0x04, 0x05, 0x05, 0x01, 0x01, 0x0C, 0x06, 0x06, 0x06, 0x06,
                     0x05, 0x05, 0x04, 0x0C, 0x09, 0x07, 0x07, 0x07, 0x0A, 0x09, 0x08, 0x0C, 0x0C, 0x0C, 0x08, 0x07,
                     0x0A, 0x0A, 0x0B, 0x0C, 0x0D, 0x0D, 0x09, 0x08, 0x0B, 0x0B, 0x0C, 0x0D, 0x0D, 0x0C, 0x09, 0x09}));
    EXPECT_EQ(bytes_at(GROUP_34_GRID, 20), (Bytes{0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,
                                                  0x33, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32}));
}

// The second world's zones lie in $00-$3B with row 14 as the game has it and
// row 15 without encounters; the sea's values are 0-3, row 15 zero.
TEST(EncounterTables, SecondWorldAndSea) {
    for (unsigned i = 0; i < 14 * 16; ++i) {
        EXPECT_LE(byte_at(uint16_t(WORLD_GRID_2 + i)), 0x3B) << "square " << i;
    }
    EXPECT_EQ(bytes_at(WORLD_GRID_2 + 14 * 16, 16), (Bytes{0x0D, 0x0E, 0x21, 0x21, 0x1B, 0x25, 0x1B, 0x1B, 0x1B, 0x1B,
                                                           0x22, 0x22, 0x22, 0x22, 0x01, 0x23}));
    EXPECT_EQ(bytes_at(WORLD_GRID_2 + 15 * 16, 16), Bytes(16, NO_ZONE));
    for (unsigned i = 0; i < 15 * 16; ++i) EXPECT_LE(byte_at(uint16_t(SEA_GRID + i)), 3) << "square " << i;
    EXPECT_EQ(bytes_at(SEA_GRID + 15 * 16, 16), Bytes(16, 0));
    // The first world names first-game zones only.
    for (unsigned i = 0; i < 64; ++i) EXPECT_LE(byte_at(uint16_t(WORLD_GRID_1 + i)), 0x13) << "square " << i;
}

// Each group's entries: from its base to the next group's (the last group's
// to the end of the list).
std::vector<Bytes> group_zone_lists() {
    std::vector<Bytes> lists;
    for (unsigned g = 0; g < MAP_GROUPS; ++g) {
        const unsigned base = byte_at(uint16_t(MAP_ZONE_BASE + g));
        const unsigned end = g + 1 < MAP_GROUPS ? byte_at(uint16_t(MAP_ZONE_BASE + g + 1)) : MAP_ZONE_LIST_SIZE;
        lists.push_back(end > base ? bytes_at(uint16_t(MAP_ZONE_LIST + base), end - base) : Bytes{});
    }
    return lists;
}

TEST(EncounterTables, ZonesOfTheListedGroupsAndNoneElsewhere) {
    const std::map<unsigned, Bytes> listed = {
        {0x07, {0x0D}},
        {0x0C, {0x11, 0x11}},
        {0x15, {0x13, 0x0E}},
        {0x16, {0x13}},
        {0x17, {0x0E, 0x07, 0x0F, 0x0F}},
        {0x25, {0x0A, 0x0B}},
        {0x26, {0xFF, 0x0C}},
        {0x28, {0x10, 0x10, 0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x12}},
        {0x29, {0x39, 0x39, 0x39, 0x3A, 0x3A, 0x3A}},
        {0x2A, {0x39, 0x39, 0x39, 0x3A, 0x3A, 0x3A, 0x3A}},
        {0x2B, {0x26, 0x27, 0x27, 0x28, 0x28, 0x29, 0x29}},
        {0x2C, {0x09, 0xFF}},
        {0x2D, {0xFF, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0xFF}},
        {0x2E, {0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x14, 0x14}},
        {0x2F, {0x2A, 0x2B, 0x2C, 0x2C, 0x2C, 0x36, 0x37, 0x37}},
        {0x30, {0xFF, 0x35, 0x34, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x32, {0x2D, 0x38, 0x2E, 0x2E, 0x2F, 0x30, 0x31, 0x31, 0x31}},
        {0x33, {0xFF, 0x1D, 0x1E, 0x1E, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}},
    };
    EXPECT_EQ(byte_at(MAP_ZONE_BASE), 0) << "group 0 starts the list";
    const std::vector<Bytes> lists = group_zone_lists();
    size_t total = 0;
    for (unsigned g = 0; g < MAP_GROUPS; ++g) {
        total += lists[g].size();
        const auto it = listed.find(g);
        if (it != listed.end()) {
            EXPECT_EQ(lists[g], it->second) << "group " << g;
        } else {
            EXPECT_EQ(lists[g], Bytes(lists[g].size(), NO_ZONE)) << "group " << g;
        }
    }
    EXPECT_EQ(total, MAP_ZONE_LIST_SIZE) << "the groups fill the list in order";
    EXPECT_EQ(lists[0x00].size(), 1u);
    EXPECT_EQ(lists[0x34].size(), 1u);
}

// Every map of a group finds its own entry: the group's entries cover its
// largest map number, and base + map number never passes 255.
TEST(EncounterTables, EveryGroupCoversItsMaps) {
    const std::vector<Bytes> lists = group_zone_lists();
    for (unsigned g = 0; g < MAP_GROUPS; ++g) {
        if (g == 0x00 || g == 0x34) continue;  // these take their zones from the grids
        const unsigned largest = largest_map_number(g);
        EXPECT_GT(lists[g].size(), largest) << "group " << g;
        EXPECT_LE(byte_at(uint16_t(MAP_ZONE_BASE + g)) + largest, 255u) << "group " << g;
    }
}

// The tables lie end to end from 30:6BD7 to 30:6F7A, each at its place.
TEST(EncounterTables, OneChainAtTheirPlaces) {
    const std::vector<std::string> labels = bank_30::labels();
    for (const char* label : {"40DF encounter_span_table", "6BD7 world_zone_grid", "6C17 world_zone_grid.second_game",
                              "6D17 sea_zone_grid", "6E17 group_34_zone_grid", "6E2B map_zone_list",
                              "6ED9 map_zone_base", "6F0F encounter_rate_table", "6F1B encounter_rate_table.second_game",
                              "6F27 zone_level_table", "6F3B zone_level_table.second_game"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }
    for (const auto& [first, end] : bank_30::free_ranges()) {
        EXPECT_FALSE(first < TABLES_END && end > WORLD_GRID_1) << "free bytes from " << std::hex << first;
    }
}

}  // namespace
