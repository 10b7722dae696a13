// The enemy tables of bank $30 in the built image: the rows the game's rules
// fix, the ranges of our own rows, the tables lying end to end, and the tile
// budget: the pictures of every battle our formations can set up fit below
// the backdrop's tiles or, without a backdrop, below the command canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bank_30_tables.h"

namespace {

using bank_30::byte_at;
using bank_30::Bytes;
using bank_30::bytes_at;

constexpr uint16_t GROUP_LAYOUT_BYTES = 0x4275, FORMATION_PATTERNS = 0x448D, ENTRY_WEIGHTS = 0x44FB,
                   GROUP_SIZES = 0x6F7B, ZONE_ENEMIES = 0x6FCE, FORMATIONS = 0x7032, SPECIAL_SETS = 0x71F2,
                   FIT_SIZES = 0x723E, PICTURE_SIZES = 0x7332, TABLES_END = 0x760E;
constexpr uint8_t NONE = 0xFF, SECOND_GAME_TYPES = 0x28;

Bytes formation(unsigned zone) { return bytes_at(uint16_t(FORMATIONS + 7 * zone), 7); }
Bytes special_set(unsigned s) { return bytes_at(uint16_t(SPECIAL_SETS + 4 * s), 4); }
Bytes picture_size(unsigned type) { return bytes_at(uint16_t(PICTURE_SIZES + 3 * (type - 1)), 3); }
Bytes fit_size(unsigned type) { return bytes_at(uint16_t(FIT_SIZES + 2 * (type - 1)), 2); }
unsigned tiles(unsigned type) { return picture_size(type)[0] * picture_size(type)[1]; }

TEST(EnemyTables, FirstGameZoneEnemies) {
    const Bytes expected = {
        0x01, 0x01, 0x01, 0x02, 0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x01, 0x02, 0x03, 0x04, 0x04, 0x02, 0x02,
        0x03, 0x04, 0x03, 0x04, 0x05, 0x06, 0x06, 0x07, 0x04, 0x05, 0x06, 0x07, 0x0C, 0x06, 0x07, 0x0C, 0x0D,
        0x05, 0x0C, 0x0D, 0x0E, 0x0F, 0x0F, 0x0E, 0x10, 0x0E, 0x13, 0x1A, 0x10, 0x10, 0x13, 0x16, 0x1A, 0x16,
        0x17, 0x18, 0x1B, 0x1D, 0x18, 0x1B, 0x1C, 0x1D, 0x11, 0x1B, 0x1C, 0x1D, 0x1E, 0x20, 0x1E, 0x1F, 0x20,
        0x20, 0x21, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x12, 0x13, 0x14, 0x15, 0x18, 0x1E, 0x1F, 0x20, 0x21, 0x22,
        0x21, 0x22, 0x23, 0x23, 0x24, 0x21, 0x24, 0x25, 0x25, 0x26, 0x04, 0x05, 0x07, 0x08, 0x08};
    EXPECT_EQ(bytes_at(ZONE_ENEMIES, 100), expected);
}

TEST(EnemyTables, SpecialSets) {
    const std::vector<Bytes> expected = {
        {NONE, NONE, 0x09, NONE}, {NONE, NONE, 0x0D, NONE}, {NONE, 0x1C, NONE, 0x0E}, {NONE, 0x15, NONE, 0x06},
        {NONE, NONE, NONE, 0x09}, {NONE, 0x17, NONE, 0x13}, {NONE, 0x1D, NONE, 0x0D}, {NONE, 0x28, NONE, 0x06},
        {NONE, NONE, 0x31, 0x0E}, {0x2D, NONE, NONE, 0x13}, {NONE, NONE, NONE, 0x30}, {0x36, NONE, NONE, 0x2D},
        {0x47, NONE, NONE, 0x41}, {0x42, NONE, NONE, 0x06}, {NONE, NONE, NONE, 0x12}, {NONE, NONE, 0x23, NONE},
        {0x38, 0x31, NONE, NONE}, {NONE, NONE, NONE, 0x0A}, {0x12, NONE, 0x06, NONE}};
    for (unsigned s = 0; s < expected.size(); ++s) EXPECT_EQ(special_set(s), expected[s]) << "set " << s;
}

TEST(EnemyTables, PatternsWeightsAndLayoutBytes) {
    const uint16_t handlers[] = {0x453A, 0x452B, 0x452F, 0x4533, 0x457F, 0x45F6, 0x462B};
    for (unsigned e = 0; e < 7; ++e) {
        const uint16_t word = uint16_t(byte_at(uint16_t(FORMATION_PATTERNS + 2 * e)) |
                                       byte_at(uint16_t(FORMATION_PATTERNS + 2 * e + 1)) << 8);
        EXPECT_EQ(word, handlers[e]) << "entry " << e;
    }
    EXPECT_EQ(bytes_at(ENTRY_WEIGHTS, 7), (Bytes{4, 3, 1, 3, 3, 1, 1}));
    EXPECT_EQ(bytes_at(GROUP_LAYOUT_BYTES, 4), (Bytes{0, 0, 1, 2}));
}

// The rows the rules name, and our rows within their ranges.
TEST(EnemyTables, FormationsAndGroupSizes) {
    EXPECT_EQ(formation(0x00), (Bytes{0x01, NONE, NONE, NONE, 0x01, 0x02, NONE}));
    EXPECT_EQ(formation(0x08), (Bytes{0x0C, 0x0B, 0x07, 0x0A, 0x09, NONE, 0x00}));
    EXPECT_EQ(formation(0x38), (Bytes{0x2D, 0x2D, 0x2D, 0x2D, 0x2D, NONE, NONE}));
    EXPECT_EQ(formation(0x3F), Bytes(7, NONE)) << "the zone no map uses offers no enemy";
    for (unsigned z = 0; z < 0x3F; ++z) {
        const Bytes r = formation(z);
        EXPECT_NE(r, Bytes(7, NONE)) << "zone " << z << " has no entry";
        for (unsigned e = 0; e < 6; ++e) {
            EXPECT_TRUE(r[e] == NONE || (r[e] >= 0x01 && r[e] <= 0x52)) << "zone " << z << " entry " << e;
        }
        EXPECT_TRUE(r[6] == NONE || r[6] <= 0x12) << "zone " << z;
    }
    const Bytes sizes = bytes_at(GROUP_SIZES, 0x53);
    EXPECT_EQ(sizes[0x00], 1);
    EXPECT_EQ(sizes[0x01], 3);
    EXPECT_EQ(sizes[0x06], 7);
    EXPECT_EQ(sizes[0x30], 8);
    EXPECT_EQ(sizes[0x35], 1);
    for (unsigned v = 0x4D; v <= 0x52; ++v) EXPECT_EQ(sizes[v], 1) << "value " << v;
    for (unsigned v = 0; v < sizes.size(); ++v) {
        EXPECT_TRUE(sizes[v] >= 1 && sizes[v] <= 8) << "value " << v;
    }
}

TEST(EnemyTables, PictureAndFitSizes) {
    EXPECT_EQ(picture_size(0x01), (Bytes{2, 2, 4}));
    EXPECT_EQ(picture_size(0x02), (Bytes{2, 2, 4}));
    EXPECT_EQ(picture_size(0x03), (Bytes{4, 3, 1}));
    EXPECT_EQ(picture_size(0x28), (Bytes{8, 6, 0}));
    EXPECT_EQ(picture_size(0x79), (Bytes{7, 6, 0}));
    EXPECT_EQ(picture_size(0x7A), (Bytes{8, 6, 0}));
    EXPECT_EQ(fit_size(0x01), (Bytes{0x02, 0x02}));
    EXPECT_EQ(fit_size(0x28), (Bytes{0x0A, 0x0C}));
    EXPECT_EQ(fit_size(0x29), (Bytes{0x02, 0x02}));
    EXPECT_EQ(fit_size(0x7A), (Bytes{0x0B, 0x0C}));
    for (unsigned t = 0x01; t <= 0x7A; ++t) {
        const Bytes p = picture_size(t);
        EXPECT_TRUE(p[0] >= 2 && p[0] <= 8) << "type " << t << " width";
        EXPECT_TRUE(p[1] >= 2 && p[1] <= 6) << "type " << t << " height";
        EXPECT_LE(p[2] + p[1], 6) << "type " << t << " row";
        EXPECT_TRUE(fit_size(t)[0] >= 1 && fit_size(t)[0] <= 11) << "type " << t << " fit";
    }
}

// Each group's picture is unpacked from tile $80 ($8800) on, a copy per group,
// with one zero tile behind the last. A backdrop's tiles start at $8A40 (36
// tiles) or, for backdrops 2, 5 and 6, at $8B00 (48), and it overwrites that
// zero tile; without a backdrop the pictures and the zero tile stay below the
// command canvas at $8F80 (120 tiles).
constexpr unsigned BACKDROP_AT_8A40 = 36, BACKDROP_AT_8B00 = 48, NO_BACKDROP = 120;

// The second game's ordinary battles have no backdrop. The groups of one
// formation: the combining entries 0-3 together (at most one group each), or
// a lone entry, or a special set's groups.
TEST(EnemyTables, SecondGamePicturesFitWithoutABackdrop) {
    for (unsigned z = 0; z < 0x40; ++z) {
        const Bytes r = formation(z);
        std::vector<std::vector<unsigned>> battles;
        std::vector<unsigned> combined;
        for (unsigned e = 0; e < 4; ++e) {
            if (r[e] != NONE) combined.push_back(r[e] + SECOND_GAME_TYPES);
        }
        battles.push_back(combined);
        for (unsigned e : {4u, 5u}) {
            if (r[e] != NONE) battles.push_back({unsigned(r[e] + SECOND_GAME_TYPES)});
        }
        if (r[6] != NONE) {
            std::vector<unsigned> set;
            for (uint8_t v : special_set(r[6])) {
                if (v != NONE) set.push_back(v + SECOND_GAME_TYPES);
            }
            battles.push_back(set);
        }
        for (const std::vector<unsigned>& battle : battles) {
            unsigned total = 1;  // the zero tile
            for (unsigned type : battle) total += tiles(type);
            EXPECT_LE(total, NO_BACKDROP) << "zone " << z;
        }
    }
}

// The first game always has a backdrop: at $8B00 for a lead type of $27 and
// above, else at $8A40. Its ordinary battles are one enemy of the zone's row;
// the second game's backdrops come with types $76-$7A (4 at $8A40, 5 and 6 at
// $8B00), alone in their battles.
TEST(EnemyTables, PicturesFitBelowTheBackdrop) {
    for (uint16_t i = 0; i < 100; ++i) {
        const unsigned type = byte_at(uint16_t(ZONE_ENEMIES + i));
        EXPECT_LE(tiles(type), type >= 0x27 ? BACKDROP_AT_8B00 : BACKDROP_AT_8A40) << "zone " << i / 5 << " type " << type;
    }
    for (unsigned type = 0x01; type <= 0x28; ++type) {
        EXPECT_LE(tiles(type), type >= 0x27 ? BACKDROP_AT_8B00 : BACKDROP_AT_8A40) << "type " << type;
    }
    for (unsigned type = 0x76; type <= 0x7A; ++type) {
        EXPECT_LE(tiles(type), type >= 0x79 ? BACKDROP_AT_8B00 : BACKDROP_AT_8A40) << "type " << type;
    }
}

// The tables lie end to end from 30:6F7B to 30:760D, each at its place.
TEST(EnemyTables, OneChainAtTheirPlaces) {
    const std::vector<std::string> labels = bank_30::labels();
    for (const char* label : {"4275 group_layout_bytes", "448D formation_patterns", "44FB formation_entry_weights", "6F7B group_size_table",
                              "6FCE zone_enemy_table", "7032 formation_table", "71F2 special_formation_table",
                              "723E enemy_fit_sizes", "7332 enemy_picture_sizes",
                              "74A0 enemy_picture_index"}) {
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    }
    for (const auto& [first, end] : bank_30::free_ranges()) {
        EXPECT_FALSE(first < TABLES_END && end > GROUP_SIZES) << "free bytes from " << std::hex << first;
    }
}

}  // namespace
