// The enemy pictures of bank $30 on both paths and all three kinds of
// hardware: each group's picture unpacked behind the one before from $8800,
// compared with the converted tile sources; its first tile in the group
// record; on the Game Boy Color its palette in background palette 4 + group;
// and the save-record menu's single enemy, far-called with the screen on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "built_content.h"
#include "battle/battle_enemies.h"
#include "guest_code.h"
#include "guest_machine.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t LOAD_PICTURES = 0x5507, PICTURE_SIZE_OF = 0x41AF;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD, BG_PALETTES = 0xC778, BG_PALETTES_DIRTY = 0xC803;
constexpr uint16_t TILES_TAKEN = 0xD329, PICTURE_GROUP = 0xD32A;
constexpr uint16_t PICTURE_INDEX = 0x74A0, ENEMY_TILES = 0x8800, PALETTE_TABLE = 0x5216;  // banks $30, $33
constexpr uint8_t AROUND = 0xA5, PALETTE_AROUND = 0x5A, DIRTY_BEFORE = 0x00;

enum class Hardware { Colour, Monochrome, SuperGameBoy };
const char* hardware_name(Hardware h) {
    return h == Hardware::Colour ? "colour" : h == Hardware::Monochrome ? "monochrome" : "Super Game Boy";
}

uint8_t rom_byte(uint8_t bank, uint16_t address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
Bytes rom_bytes(uint8_t bank, uint16_t address, size_t count) {
    Bytes b;
    for (size_t i = 0; i < count; ++i) b.push_back(rom_byte(bank, uint16_t(address + i)));
    return b;
}

// What the set-up copies into a group record: the type's width, height and row.
Bytes picture_size(uint8_t type) { return rom_bytes(0x30, uint16_t(PICTURE_SIZES + 3 * (type - 1)), 3); }
uint8_t picture_of(uint8_t type, bool colour) {
    return rom_byte(0x30, uint16_t(PICTURE_INDEX + 3 * (type - 1) + (colour ? 1 : 0)));
}
uint8_t palette_of(uint8_t type) { return rom_byte(0x30, uint16_t(PICTURE_INDEX + 3 * (type - 1) + 2)); }
Bytes palette(uint8_t number) { return rom_bytes(0x33, uint16_t(PALETTE_TABLE + 8 * number), 8); }

// Picture p's tiles as converted from data/battle/steps/pictures: its width x
// height tiles and the zero tile.
Bytes picture_tiles(uint8_t picture) {
    char name[64];
    std::snprintf(name, sizeof name, "battle/pictures/picture_%02x.2bpp", picture);
    return built_content(name);
}

GuestOptions options_for(Hardware h) {
    GuestOptions o;
    o.model = h == Hardware::Colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    return o;
}

void prepare(GuestMachine& m, Hardware h, const std::vector<uint8_t>& groups) {
    m.write8(0xFF40, 0x00);  // the battle's set-up runs with the screen off
    m.fill(0x8000, 0x1800, AROUND);
    m.write8(CGB_FLAG, h == Hardware::Colour ? 1 : 0);
    m.write8(SGB_FLAG, h == Hardware::SuperGameBoy ? 1 : 0);
    m.fill(BG_PALETTES, 64, PALETTE_AROUND);
    m.write8(BG_PALETTES_DIRTY, DIRTY_BEFORE);
    m.write(GROUPS, groups);
    m.write8(ACTOR_PTR, 0x34), m.write8(ACTOR_PTR + 1, 0x12);
    m.fill(GROUP_RECORDS, 16, AROUND);
    for (size_t g = 0; g < 4; ++g) {
        if (groups[g] != NO_GROUP) m.write(uint16_t(GROUP_RECORDS + 4 * g), picture_size(groups[g]));
    }
}

// The pictures of `groups` loaded on hardware `h`, on both paths.
GuestCallOnBothPaths load_pictures(Hardware h, const std::vector<uint8_t>& groups) {
    return call_on_both_paths(
        BANK, LOAD_PICTURES, [&](GuestMachine& m) { prepare(m, h, groups); }, options_for(h));
}

struct PictureCase {
    const char* name;
    std::vector<uint8_t> groups;
};

class EnemyPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(EnemyPictures, EachGroupBehindTheOneBefore) {
    const PictureCase& k = GetParam();
    for (Hardware h : {Hardware::Colour, Hardware::Monochrome, Hardware::SuperGameBoy}) {
        SCOPED_TRACE(hardware_name(h));
        const bool colour = h == Hardware::Colour;
        GuestCallOnBothPaths r = load_pictures(h, k.groups);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        Bytes expected_vram, expected_palettes(64, PALETTE_AROUND);
        unsigned taken = 0;
        uint8_t last = 0;
        for (size_t g = 0; g < 4; ++g) {
            const uint8_t type = k.groups[g];
            if (type == NO_GROUP) {
                EXPECT_EQ(m.read(uint16_t(GROUP_RECORDS + 4 * g), 4), Bytes(4, AROUND)) << "group " << g;
                continue;
            }
            last = type;
            const Bytes size = picture_size(type);
            Bytes tiles = picture_tiles(picture_of(type, colour));
            ASSERT_EQ(tiles.size(), (size[0] * size[1] + 1u) * 16) << "type " << int(type);
            expected_vram.resize(taken * 16);
            expected_vram.insert(expected_vram.end(), tiles.begin(), tiles.end());
            EXPECT_EQ(m.read8(uint16_t(GROUP_RECORDS + 4 * g + 3)), uint8_t(0x80 + taken)) << "group " << g;
            EXPECT_EQ(m.read(uint16_t(GROUP_RECORDS + 4 * g), 3), size) << "group " << g;
            const Bytes colours = palette(palette_of(type));
            std::copy(colours.begin(), colours.end(), expected_palettes.begin() + 8 * (4 + g));
            taken += size[0] * size[1];
        }
        EXPECT_EQ(m.read(ENEMY_TILES, expected_vram.size()), expected_vram);
        EXPECT_EQ(m.read(uint16_t(ENEMY_TILES + expected_vram.size()), 64), Bytes(64, AROUND)) << "nothing behind";
        EXPECT_EQ(m.read(0x8000, 0x800), Bytes(0x800, AROUND)) << "nothing below $8800";
        EXPECT_EQ(m.read8(TILES_TAKEN), uint8_t(taken));
        EXPECT_EQ(m.read8(PICTURE_GROUP), 4);
        EXPECT_EQ(word_at(m, ACTOR_PTR), last ? PICTURE_INDEX + 3 * (last - 1) : 0x1234)
            << "the last group's index entry";
        if (colour) {
            EXPECT_EQ(m.read(BG_PALETTES, 64), expected_palettes);
            EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), last ? 0x7F : DIRTY_BEFORE);
        } else {
            EXPECT_EQ(m.read(BG_PALETTES, 64), Bytes(64, PALETTE_AROUND)) << "no palette touched";
            EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), DIRTY_BEFORE);
        }
    }
}

constexpr uint8_t F = NO_GROUP;

INSTANTIATE_TEST_SUITE_P(Groups, EnemyPictures,
                         testing::Values(
                             // Group 1 takes no tiles: group 2 follows group 0, in palette 6.
                             PictureCase{"GroupsZeroAndTwo", {0x01, F, 0x03, F}},
                             PictureCase{"OneTypeInTwoGroups", {0x3B, 0x3B, F, F}},
                             PictureCase{"FourGroups", {0x2E, 0x06, 0x50, 0x0B}},
                             PictureCase{"OnlyGroupThree", {F, F, F, 0x44}},
                             // Groups 1 and 3: group 3 follows group 1, in palettes 5 and 7.
                             PictureCase{"GroupsOneAndThree", {F, 0x52, F, 0x21}},
                             // Pictures $3E and $3F, $75 and $76: the last and first of their banks.
                             PictureCase{"BankBoundaries", {0x3F, 0x40, 0x72, 0x73}},
                             // Pictures whose colour version is another type's or a colour-only one.
                             PictureCase{"ColourOnlyPictures", {0x27, F, F, F}},
                             PictureCase{"TheLastType", {0x7A, F, F, F}}, PictureCase{"NoGroups", {F, F, F, F}}),
                         [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(EnemyPictureIndex, TheRowsTheBattleReliesOn) {
    struct Row {
        uint8_t type, monochrome, colour, palette;
    };
    for (const Row& row : {Row{0x01, 0x00, 0x00, 0x00}, Row{0x03, 0x02, 0x02, 0x02}, Row{0x06, 0x05, 0x02, 0x05},
                           Row{0x0B, 0x0A, 0x0A, 0x06}, Row{0x29, 0x00, 0x00, 0x00}, Row{0x7A, 0x7E, 0x7D, 0x69}}) {
        EXPECT_EQ(picture_of(row.type, false), row.monochrome) << int(row.type);
        EXPECT_EQ(picture_of(row.type, true), row.colour) << int(row.type);
        EXPECT_EQ(palette_of(row.type), row.palette) << int(row.type);
    }
    EXPECT_EQ(palette_of(0x07), 0x06);
}

TEST(EnemyPictureIndex, TheBankBoundaryCaseShowsTheBoundaryPictures) {
    const uint8_t types[] = {0x3F, 0x40, 0x72, 0x73}, pictures[] = {0x3E, 0x3F, 0x75, 0x76};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(picture_of(types[i], false), pictures[i]);
        EXPECT_EQ(picture_of(types[i], true), pictures[i]);
    }
}

// Type $06 on the Game Boy Color: the picture of type $03 in palette $05.
TEST(EnemyPictures, ColourTypeSixShowsTypeThreesPicture) {
    GuestCallOnBothPaths r = load_pictures(Hardware::Colour, {0x06, F, F, F});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(ENEMY_TILES, 13 * 16), picture_tiles(0x02));
    EXPECT_EQ(r.translated.read(uint16_t(BG_PALETTES + 32), 8), palette(0x05));
    r = load_pictures(Hardware::Monochrome, {0x06, F, F, F});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(ENEMY_TILES, 13 * 16), picture_tiles(0x05));
}

// A 6 x 6 picture alone ends where the smaller backdrops start, an 8 x 6 one
// where the larger ones do; the zero tile lies just behind.
TEST(EnemyPictures, LargePicturesEndAtTheBackdrops) {
    for (const auto& [type, end] : {std::pair<uint8_t, uint16_t>{0x11, 0x8A40}, {0x7A, 0x8B00}}) {
        for (Hardware h : {Hardware::Colour, Hardware::Monochrome}) {
            GuestCallOnBothPaths r = load_pictures(h, {type, F, F, F});
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(ENEMY_TILES + 16 * r.translated.read8(TILES_TAKEN), end) << int(type);
            EXPECT_EQ(r.translated.read(end, 16), Bytes(16, 0)) << int(type) << " the zero tile";
            EXPECT_EQ(r.translated.read(uint16_t(end + 16), 16), Bytes(16, AROUND)) << int(type);
            EXPECT_NE(r.translated.read(uint16_t(end - 16), 16), Bytes(16, AROUND)) << int(type);
        }
    }
}

// The save-record menu shows one enemy: one type and three $FF in
// battle_groups, group 0's size from 30:41AF, then the far call, with the
// screen on. The picture lands at tile $80, in palette 4.
TEST(EnemyPictures, TheRecordMenusSingleEnemy) {
    constexpr uint16_t CALLER = 0xD400;
    constexpr uint8_t TYPE = 0x45;
    for (Hardware h : {Hardware::Colour, Hardware::Monochrome}) {
        SCOPED_TRACE(hardware_name(h));
        GuestCode c(CALLER);
        c.ld_a(TYPE).store_a(GROUPS).ld_a(0xFF).store_a(GROUPS + 1).store_a(GROUPS + 2).store_a(GROUPS + 3);
        c.ld_hl(PICTURE_SIZE_OF).ld_b(0x30).rst(0x10);
        c.ld_hl(LOAD_PICTURES).ld_b(0x30).rst(0x10).ret();
        GuestCallOnBothPaths r = call_on_both_paths(
            0x00, CALLER,
            [&](GuestMachine& m) {
                prepare(m, h, {F, F, F, F});
                m.write8(0xFF40, 0x91);
                c.put(m);
            },
            options_for(h), 16 * 70224);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const Bytes tiles = picture_tiles(picture_of(TYPE, h == Hardware::Colour));
        m.write8(0xFF40, 0x00);
        EXPECT_EQ(m.read(ENEMY_TILES, tiles.size()), tiles);
        Bytes record = picture_size(TYPE);
        record.push_back(0x80);
        EXPECT_EQ(m.read(GROUP_RECORDS, 4), record);
        const Bytes palette_4 = h == Hardware::Colour ? palette(palette_of(TYPE)) : Bytes(8, PALETTE_AROUND);
        EXPECT_EQ(m.read(uint16_t(BG_PALETTES + 32), 8), palette_4);
        EXPECT_EQ(m.read(uint16_t(BG_PALETTES + 40), 24), Bytes(24, PALETTE_AROUND));
    }
}

}  // namespace
