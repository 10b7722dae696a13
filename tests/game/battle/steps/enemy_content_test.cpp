// The enemies' content in the built image: every picture stream of banks
// $31-$33 unpacks (by the reference decoder) to its size inside its bank, the
// picture index agrees with the picture sizes, the type records and the
// hit-point table hold what the battle relies on, and every type has a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lz_reference.h"
#include "test_content.h"

extern const uint8_t rom_data[];

namespace {

using quillfire_test::RomPatch;
using quillfire_test::TestContent;
using Bytes = std::vector<uint8_t>;

constexpr unsigned TYPES = 0x7A, PICTURES = 0x80;
constexpr uint16_t PICTURE_SIZES = 0x7332, PICTURE_INDEX = 0x74A0, TYPE_RECORDS = 0x6CA6, HP_TABLE = 0x4EA2,
                   PALETTES = 0x5216, NAMES_TABLE = 0x525C;

uint8_t rom_byte(unsigned bank, unsigned address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
uint16_t rom_word(unsigned bank, unsigned address) {
    return uint16_t(rom_byte(bank, address) | rom_byte(bank, address + 1) << 8);
}
Bytes rom_bytes(unsigned bank, unsigned address, size_t count) {
    Bytes b;
    for (size_t i = 0; i < count; ++i) b.push_back(rom_byte(bank, unsigned(address + i)));
    return b;
}

struct Size {
    unsigned width, height;
    bool operator==(const Size&) const = default;
};
Size type_size(unsigned type) {
    return {rom_byte(0x30, PICTURE_SIZES + 3 * (type - 1)), rom_byte(0x30, PICTURE_SIZES + 3 * (type - 1) + 1)};
}
uint8_t index_byte(unsigned type, unsigned i) { return rom_byte(0x30, PICTURE_INDEX + 3 * (type - 1) + i); }
Bytes record(unsigned type) { return rom_bytes(0x34, TYPE_RECORDS + 18 * (type - 1), 18); }

// Where picture p lies: its bank, its pointer's place and the end of the
// room its bank gives pictures.
struct Place {
    unsigned bank, pointer, room_end;
};
Place place_of(unsigned p) {
    if (p < 0x3F) return {0x31, 0x4001 + 2 * p, 0x8000};
    if (p < 0x76) return {0x32, 0x4001 + 2 * (p - 0x3F), 0x8000};
    return {0x33, 0x4001 + 2 * (p - 0x76), PALETTES};
}
unsigned table_end(unsigned bank) { return 0x4001 + 2 * (bank == 0x31 ? 0x3F : bank == 0x32 ? 0x37 : 0x0A); }

struct Stream {
    unsigned bank, start, end;
    Bytes tiles;
    bool complete;
};
Stream stream_of(unsigned p) {
    const Place place = place_of(p);
    const unsigned start = rom_word(place.bank, place.pointer);
    Bytes block;
    for (unsigned a = start; a < 0x8000; ++a) block.push_back(rom_byte(place.bank, a));
    lz_reference::Unpacked result;
    const Bytes tiles = lz_reference::decode(block, 0x8800, 0xA5, &result);
    return {place.bank, start, unsigned(start + result.stream_used), tiles, result.complete};
}

TEST(EnemyPictureStreams, EachUnpacksInsideItsBankAndNoneOverlaps) {
    std::map<unsigned, std::vector<std::pair<unsigned, unsigned>>> used;
    for (unsigned p = 0; p < PICTURES; ++p) {
        const Stream s = stream_of(p);
        const Place place = place_of(p);
        EXPECT_GE(s.start, table_end(s.bank)) << "picture " << p;
        EXPECT_TRUE(s.complete) << "picture " << p;
        EXPECT_LE(s.end, place.room_end) << "picture " << p;
        EXPECT_EQ(s.tiles.size() % 16, 0u) << "picture " << p;
        EXPECT_EQ(Bytes(s.tiles.end() - 16, s.tiles.end()), Bytes(16, 0)) << "picture " << p << ": the zero tile";
        used[s.bank].emplace_back(s.start, s.end);
    }
    for (auto& [bank, ranges] : used) {
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i) EXPECT_LE(ranges[i - 1].second, ranges[i].first) << "bank " << bank;
    }
}

// Both pictures of a type unpack to its width x height tiles and the zero
// tile, so types that share a picture share its size.
TEST(EnemyPictureIndex, AgreesWithThePictureSizes) {
    std::map<unsigned, Size> size_of_picture;
    for (unsigned t = 1; t <= TYPES; ++t) {
        const Size size = type_size(t);
        for (unsigned i : {0u, 1u}) {
            const unsigned p = index_byte(t, i);
            ASSERT_LT(p, PICTURES) << "type " << t;
            EXPECT_EQ(stream_of(p).tiles.size(), (size.width * size.height + 1) * 16) << "type " << t << " byte " << i;
            const auto [it, first] = size_of_picture.emplace(p, size);
            EXPECT_TRUE(first || it->second == size) << "picture " << p << " of type " << t;
        }
        EXPECT_LT(index_byte(t, 2), 0x6A) << "type " << t << " palette";
    }
}

// Each picture's source draws it at the size its types have.
TEST(EnemyPictureIndex, TheSourcesDrawEachPictureAtItsSize) {
    std::map<unsigned, Size> size_of_picture;
    for (unsigned t = 1; t <= TYPES; ++t) {
        for (unsigned i : {0u, 1u}) size_of_picture.emplace(index_byte(t, i), type_size(t));
    }
    for (unsigned p = 0; p < PICTURES; ++p) {
        char name[64];
        std::snprintf(name, sizeof name, "/battle/steps/pictures/picture_%02x.tiles", p);
        std::ifstream in(std::string(DATA_DIR) + name);
        std::string line;
        Size drawn{0, 0};
        while (std::getline(in, line)) {
            if (std::sscanf(line.c_str(), "picture %u %u", &drawn.width, &drawn.height) == 2) break;
        }
        ASSERT_NE(drawn.width, 0u) << "picture " << p;
        EXPECT_EQ(stream_of(p).tiles.size(), (drawn.width * drawn.height + 1) * 16) << "picture " << p;
        const auto it = size_of_picture.find(p);
        if (it == size_of_picture.end()) continue;  // $7F, which no type shows
        EXPECT_EQ(drawn, it->second) << "picture " << p;
    }
}

TEST(EnemyPictureIndex, WhichPicturesEachModelShows) {
    std::set<unsigned> monochrome, colour, differing;
    for (unsigned t = 1; t <= TYPES; ++t) {
        monochrome.insert(index_byte(t, 0)), colour.insert(index_byte(t, 1));
        if (index_byte(t, 0) != index_byte(t, 1)) differing.insert(t);
    }
    EXPECT_EQ(differing.size(), 28u);
    std::set<unsigned> colour_only;
    unsigned another_types = 0;
    for (unsigned t : differing) {
        if (monochrome.count(index_byte(t, 1))) {
            ++another_types;
        } else {
            colour_only.insert(index_byte(t, 1));
        }
    }
    EXPECT_EQ(another_types, 19u) << "types whose colour picture is another type's";
    EXPECT_EQ(colour_only, (std::set<unsigned>{0x27, 0x29, 0x4C, 0x51, 0x5E, 0x62, 0x7D}));
    for (unsigned p = 0; p < PICTURES; ++p) {
        const bool named = monochrome.count(p) || colour.count(p);
        EXPECT_EQ(named, p != 0x7F) << "picture " << p;
    }
}

TEST(EnemyTypeRecords, FieldsInRange) {
    unsigned small_bases = 0, large_bases = 0, first_game_actions = 0, first_game_attacks = 0, high_gold = 0;
    for (unsigned t = 1; t <= TYPES; ++t) {
        const Bytes r = record(t);
        const unsigned gold = r[5] | (r[0x0E] >> 6) << 8 | (r[0x0F] >> 7) << 10;
        const unsigned experience = r[0x10] | r[0x11] << 8;
        EXPECT_NE(r[3], 0) << "type " << t << " hit-point base";
        (r[3] < 10 ? small_bases : large_bases) += 1;
        EXPECT_EQ(r[0x0D] & 0x80, 0) << "type " << t;
        const unsigned item = (r[0x0F] & 0x7F) + 0x24;
        EXPECT_TRUE(item >= 0x24 && item <= 0x5E) << "type " << t << " drop item " << item;
        if (gold > 255) ++high_gold;
        if (t == 0x27 || t == 0x28 || t == 0x79 || t == 0x7A) {
            EXPECT_EQ(gold, 0u) << "type " << t;
            EXPECT_EQ(experience, 0u) << "type " << t;
        } else {
            EXPECT_GT(experience, 0u) << "type " << t;
        }
        if (t <= 0x26) {
            for (unsigned i = 6; i < 14; ++i) first_game_actions += 1, first_game_attacks += (r[i] & 0x1F) == 0;
        }
    }
    EXPECT_GT(small_bases, 0u);
    EXPECT_GT(large_bases, 0u);
    EXPECT_EQ(high_gold, 1u) << "one record uses the gold's bits 8-10";
    EXPECT_GT(first_game_attacks * 4, first_game_actions * 3) << "the first game's enemies mostly attack";
}

// The battle tool runs' own types $6B-$6E (zones $3D and $3E; the tests'
// content, laid over the image) take their eight actions in order (pattern
// kind 5) and together hold every action code $00-$1F once, with magic
// points for every spell and the highest defence.
TEST(EnemyTypeRecords, TheBattleToolRunsTypesHoldEveryActionCode) {
    const RomPatch types = TestContent(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP).section("test_enemy_types");
    ASSERT_EQ(types.offset, 0x34u * 0x4000 + (TYPE_RECORDS - 0x4000) + 18 * (0x6B - 1));
    ASSERT_EQ(types.bytes.size(), 4u * 18);
    std::set<unsigned> codes;
    for (unsigned t = 0x6B; t <= 0x6E; ++t) {
        const Bytes r(types.bytes.begin() + 18 * (t - 0x6B), types.bytes.begin() + 18 * (t - 0x6B + 1));
        EXPECT_EQ(r[0x0C] >> 5, 5) << "type " << t << " pattern kind";
        EXPECT_EQ(r[2], 0xFF) << "type " << t << " defence";
        EXPECT_EQ(r[4], 0xFF) << "type " << t << " magic";
        for (unsigned i = 6; i < 14; ++i) codes.insert(r[i] & 0x1F);
    }
    EXPECT_EQ(codes.size(), 32u) << "the 32 action codes, each once";
}

// Types $6B-$6E (enemy values $43-$46), which the battle tool runs replace
// with their own, stand only in zones $3D and $3E, and no place of either
// world (the world grids, the sea, group $34's grid, the maps' zones) names
// those zones: only the battle tool meets them.
TEST(EnemyTypeRecords, TheBattleToolRunsZonesLieInNoPlace) {
    constexpr uint16_t WORLD_GRIDS = 0x6BD7, SEA_GRID = 0x6D17, GROUP_34_GRID = 0x6E17, MAP_ZONES = 0x6E2B,
                       MAP_ZONES_END = 0x6ED9, FORMATIONS = 0x7032;
    auto is_test_zone = [](unsigned zone) { return zone == 0x3D || zone == 0x3E; };
    for (uint16_t a = WORLD_GRIDS; a < SEA_GRID; ++a) EXPECT_FALSE(is_test_zone(rom_byte(0x30, a))) << "world square at " << a;
    for (uint16_t a = SEA_GRID; a < GROUP_34_GRID; ++a)
        EXPECT_FALSE(is_test_zone(0x3C + rom_byte(0x30, a))) << "sea square at " << a;
    for (uint16_t a = GROUP_34_GRID; a < MAP_ZONES_END; ++a)
        EXPECT_FALSE(is_test_zone(rom_byte(0x30, a))) << "group $34 square or map at " << a;
    static_assert(MAP_ZONES > GROUP_34_GRID);
    for (unsigned zone = 0; zone < 0x40; ++zone) {
        if (is_test_zone(zone)) continue;
        for (unsigned i = 0; i < 6; ++i) {
            const uint8_t value = rom_byte(0x30, FORMATIONS + 7 * zone + i);
            EXPECT_FALSE(value >= 0x43 && value <= 0x46) << "zone " << zone << " entry " << i;
        }
    }
}

// Type $75's row (agility 155, attack 193, defence 153, base 234, magic 5,
// gold 1925, experience 4805, item $3B, chance 0, pattern 3, evasion 1,
// level 3, resistances 6 5 3 7 1 4, actions 00 0A 00 14 17 0B 04 18) as the
// record packs it: resistances, pattern and chance above the actions, gold
// bits 8-9 above the behaviour and bit 10 above the item.
TEST(EnemyTypeRecords, ARowPackedAsTheLayoutSays) {
    EXPECT_EQ(record(0x75), (Bytes{0x9B, 0xC1, 0x99, 0xEA, 0x05, 0x85, 0xC0, 0xAA, 0x60, 0xF4, 0x37, 0x8B, 0x64, 0x18,
                                   0xF1, 0x97, 0xC5, 0x12}));
}

TEST(EnemyHpTable, TenRowsOfEight) {
    EXPECT_EQ(rom_bytes(0x34, HP_TABLE, 80),
              (Bytes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3,
                     3, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4, 3, 3, 5, 5, 5, 5, 4, 4, 4, 4, 6, 6, 6, 6, 5, 5,
                     5, 5, 7, 7, 6, 6, 6, 6, 6, 6, 8, 8, 7, 7, 7, 7, 7, 7, 9, 9, 8, 8, 8, 8, 8, 7}));
}

// Group 0 of the second message table of bank $0E: entry 0 empty, every type
// a name of 3-8 characters without codes.
TEST(EnemyNames, EveryTypeHasOne) {
    const unsigned group_0 = rom_word(0x0E, NAMES_TABLE);
    for (unsigned t = 0; t <= TYPES; ++t) {
        const unsigned text = rom_word(0x0E, group_0 + 2 * t);
        unsigned length = 0;
        while (rom_byte(0x0E, text + length) != 0xF0 && length < 16) {
            EXPECT_LT(rom_byte(0x0E, text + length), 0xE0) << "type " << t;
            ++length;
        }
        if (t == 0) {
            EXPECT_EQ(length, 0u);
        } else {
            EXPECT_TRUE(length >= 3 && length <= 8) << "type " << t << ": " << length;
        }
    }
}

}  // namespace
