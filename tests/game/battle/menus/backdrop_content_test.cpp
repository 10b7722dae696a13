// The battle backdrops' content: the twelve records of bank $34 and the
// terrain table as given; in bank $35 each packed tile set unpacking by the
// reference decoder to its length and the converted tiles, ending before the
// next; the tile and attribute maps behind their width and height with their
// value ranges; the palette sets with white as colour 1; and the data lying
// at their places from 35:4D39 to 35:79FE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "built_content.h"
#include "lz_reference.h"

extern const uint8_t rom_data[];

namespace {

using Bytes = std::vector<uint8_t>;

constexpr unsigned RECORDS = 0x40D5, TERRAIN_TABLE = 0x4135, DATA_FROM = 0x4D39, MAPS_FROM = 0x6DEF,
                   MAP_BLOCK = 0x7A, PALETTES_FROM = 0x795F, DATA_END = 0x79FF;

uint8_t rom_byte(unsigned bank, unsigned address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
unsigned rom_word(unsigned bank, unsigned address) {
    return unsigned(rom_byte(bank, address) | rom_byte(bank, address + 1) << 8);
}

struct Record {
    unsigned tiles, map, attrs, palettes, length;
};
// The records as the battle reads them: tile block, tile map, attribute
// map, palettes, and the unpacked length in the block's header.
constexpr Record RECORD_TABLE[12] = {
    {0x4D39, 0x6DF1, 0x6E6B, 0x795F, 0x0550}, {0x4FCB, 0x6EE5, 0x6F5F, 0x796F, 0x0550},
    {0x51F4, 0x6FD9, 0x7053, 0x797F, 0x0490}, {0x4D39, 0x70CD, 0x7147, 0x795F, 0x0550},
    {0x55CB, 0x71C1, 0x723B, 0x798F, 0x0550}, {0x58C2, 0x72B5, 0x732F, 0x798F, 0x0490},
    {0x5BF4, 0x73A9, 0x7423, 0x799F, 0x0490}, {0x5EDD, 0x749D, 0x7517, 0x79AF, 0x0550},
    {0x61DB, 0x7591, 0x760B, 0x79BF, 0x0550}, {0x64B6, 0x7685, 0x76FF, 0x79CF, 0x0550},
    {0x6803, 0x7779, 0x77F3, 0x79DF, 0x0550}, {0x6B07, 0x786D, 0x78E7, 0x79EF, 0x0550},
};

TEST(BackdropRecords, AsTheBattleReadsThem) {
    for (unsigned n = 0; n < 12; ++n) {
        const unsigned at = RECORDS + 8 * n;
        const Record& k = RECORD_TABLE[n];
        EXPECT_EQ(rom_word(0x34, at), k.tiles) << "record " << n;
        EXPECT_EQ(rom_word(0x34, at + 2), k.map) << "record " << n;
        EXPECT_EQ(rom_word(0x34, at + 4), k.attrs) << "record " << n;
        EXPECT_EQ(rom_word(0x34, at + 6), k.palettes) << "record " << n;
    }
    const Bytes terrain = {0, 0, 9, 0, 0, 10, 8, 7, 0, 0, 0, 0};
    for (unsigned t = 0; t < 12; ++t) EXPECT_EQ(rom_byte(0x34, TERRAIN_TABLE + t), terrain[t]) << "terrain " << t;
}

TEST(BackdropTiles, EachBlockUnpacksToItsLengthBeforeTheNext) {
    std::set<unsigned> starts;
    for (const Record& k : RECORD_TABLE) starts.insert(k.tiles);
    starts.insert(MAPS_FROM);
    for (unsigned n = 0; n < 12; ++n) {
        const Record& k = RECORD_TABLE[n];
        const unsigned next = *starts.upper_bound(k.tiles);
        Bytes block;
        for (unsigned a = k.tiles; a < 0x8000; ++a) block.push_back(rom_byte(0x35, a));
        lz_reference::Unpacked result;
        const uint16_t destination = k.length == 0x490 ? 0x8B00 : 0x8A40;
        const Bytes tiles = lz_reference::decode(block, destination, 0xA5, &result);
        EXPECT_EQ(rom_word(0x35, k.tiles), k.length) << "record " << n << ": the header's length";
        EXPECT_TRUE(result.complete) << "record " << n;
        EXPECT_EQ(tiles.size(), k.length) << "record " << n;
        EXPECT_EQ(result.end, 0x8F90) << "record " << n << ": up to tile $F8";
        EXPECT_LE(k.tiles + result.stream_used, next) << "record " << n;
        const unsigned set = n == 3 ? 0 : n;
        EXPECT_EQ(tiles, quillfire_test::built_content("battle/backdrops/tiles_" + std::to_string(set) + ".2bpp"))
            << "record " << n << ": the converted tiles";
    }
}

TEST(BackdropMaps, BehindTheirSizeInRangeAttributesFiveOrSix) {
    for (unsigned n = 0; n < 12; ++n) {
        const Record& k = RECORD_TABLE[n];
        const unsigned block = MAPS_FROM + 2 * MAP_BLOCK * n;
        EXPECT_EQ(k.map, block + 2) << "backdrop " << n;
        EXPECT_EQ(k.attrs, block + MAP_BLOCK + 2) << "backdrop " << n;
        for (unsigned header : {block, block + MAP_BLOCK}) {
            EXPECT_EQ(rom_byte(0x35, header), 20) << "backdrop " << n << " width";
            EXPECT_EQ(rom_byte(0x35, header + 1), 6) << "backdrop " << n << " height";
        }
        const unsigned lowest = k.length == 0x490 ? 0x30 : 0x24;
        for (unsigned i = 0; i < 120; ++i) {
            const unsigned v = rom_byte(0x35, k.map + i), a = rom_byte(0x35, k.attrs + i);
            EXPECT_TRUE(v >= lowest && v <= 0x77) << "backdrop " << n << " cell " << i << ": " << v;
            EXPECT_TRUE(a == 5 || a == 6) << "backdrop " << n << " cell " << i << ": attribute " << a;
        }
    }
}

TEST(BackdropPalettes, TenSetsWhiteAsColourOne) {
    std::set<unsigned> named;
    for (const Record& k : RECORD_TABLE) named.insert(k.palettes);
    EXPECT_EQ(named.size(), 10u);
    for (unsigned set = 0; set < 10; ++set) {
        const unsigned at = PALETTES_FROM + 16 * set;
        EXPECT_TRUE(named.count(at)) << "set " << set;
        for (unsigned colour = 0; colour < 8; ++colour) {
            const unsigned c = rom_word(0x35, at + 2 * colour);
            EXPECT_LT(c, 0x8000u) << "set " << set << " colour " << colour;
            if (colour % 4 == 1) {
                EXPECT_EQ(c, 0x7FFFu) << "set " << set << " colour " << colour;
            }
        }
    }
    EXPECT_EQ(PALETTES_FROM + 16 * 10, DATA_END);
}

// The assembler's map: each tile set's section at its record's address (the
// packed blocks leave room behind them), then the maps and palettes as one
// run from 35:6DEF to 35:79FE with no free byte.
TEST(BackdropData, AtTheirPlacesUpTo79FE) {
    std::ifstream in(BUILTIN_MAP);
    ASSERT_TRUE(in) << BUILTIN_MAP;
    std::map<std::string, std::pair<unsigned, unsigned>> sections;
    std::string line;
    while (std::getline(in, line)) {
        unsigned address = 0, length = 0;
        char name[128];
        if (std::sscanf(line.c_str(), "section ROMX 35:%4X %u %127s", &address, &length, name) == 3) {
            sections[name] = {address, length};
        }
        if (std::sscanf(line.c_str(), "free 35:%4X %u", &address, &length) == 2) {
            EXPECT_FALSE(address < DATA_END && address + length > MAPS_FROM) << "free bytes at 35:" << std::hex << address;
        }
    }
    for (unsigned n = 0; n < 12; ++n) {
        if (n == 3) continue;
        const std::string name = "backdrop_tiles_" + std::to_string(n);
        ASSERT_TRUE(sections.count(name)) << name;
        EXPECT_EQ(sections[name].first, RECORD_TABLE[n].tiles) << name;
    }
    EXPECT_EQ(RECORD_TABLE[0].tiles, DATA_FROM);
    ASSERT_TRUE(sections.count("backdrop_maps"));
    EXPECT_EQ(sections["backdrop_maps"].first, MAPS_FROM);
    EXPECT_EQ(sections["backdrop_maps"].first + sections["backdrop_maps"].second, DATA_END);
}

}  // namespace
