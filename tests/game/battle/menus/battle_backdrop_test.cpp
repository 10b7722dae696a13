// The battle backdrop of bank $34 on both paths, colour and monochrome: the
// choice by game, battle kind, lead enemy type, map group and terrain; with
// the screen off the chosen backdrop's tiles in VRAM as converted from
// data/battle/menus/backdrops, its tile map into columns 0-19 of the scene buffer,
// and on the Game Boy Color its attributes and palettes; nothing at all when
// no backdrop is chosen. And the two map copies alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "built_content.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t BANK = 0x34, DATA_BANK = 0x35;
// The two copies differ in one point: COPY_MAP_PLUS_80 adds 0x80 to each byte, as tile numbers
// need, and COPY_MAP leaves attributes as they are.
constexpr uint16_t CHOOSE_BACKDROP = 0x4001, COPY_MAP_PLUS_80 = 0x4141, COPY_MAP = 0x4183;
// SCENE_ATTRS starts 192 bytes after SCENE_TILES, which is exactly six rows of 32, so a tile copy
// running past its last row would show up in the attributes.
constexpr uint16_t GAME_SELECT = 0xC8EA, BATTLE_KIND = 0xD2B4, FIRST_SLOT = 0xD331, MAP_GROUP = 0xC923,
                   TERRAIN = 0xC9DC, CGB_FLAG = 0xC7FE, BACKDROP = 0xD2B7, BG_PALETTES = 0xC778,
                   BG_PALETTES_DIRTY = 0xC803, SCENE_TILES = 0xC4C0, SCENE_ATTRS = 0xC580;
// The compared range is wider than a backdrop's tiles, which lie within 0x8A40 to 0x8F8F, so stray
// writes on either side are noticed.
constexpr uint16_t TILES_FROM = 0x8800, TILES_END = 0x9800;
// The AROUND values fill memory before the call, and whatever the routine should not touch must
// still hold them afterwards.
constexpr uint8_t NONE = 0xFF, VRAM_AROUND = 0xA5, PALETTE_AROUND = 0x5A, DIRTY_BEFORE = 0x00;

Bytes content(const std::string& name) {
    return built_content("battle/backdrops/" + name);
}
// Records 0 and 3 share their tiles and palettes, 4 and 5 their palettes.
unsigned tile_set(unsigned n) { return n == 3 ? 0 : n; }
unsigned palette_set(unsigned n) { return n == 3 ? 0 : n == 5 ? 4 : n; }
// These backdrops have 0x490 bytes of tiles (73 tiles) loaded at 0x8B00; the others have 0x550 (85
// tiles) at 0x8A40. Both kinds end at 0x8F90.
bool narrow(unsigned n) { return n == 2 || n == 5 || n == 6; }

// The buffer's cells before the call: columns 0-19 as the caller leaves
// them (blank tiles, attributes 0), columns 20-31 a pattern.
uint8_t tile_before(unsigned o) { return o % 32 < 20 ? 0x7E : uint8_t(0x30 + o % 32); }
// Columns 20 to 31 hold 0x54 to 0x5F, a different value in each column, so a row written too wide
// or with the wrong spacing is seen.
uint8_t attr_before(unsigned o) { return o % 32 < 20 ? 0x00 : uint8_t(0x40 + o % 32); }

struct Place {
    uint8_t game, kind, type, map_group, terrain;
};

// Sets up the machine before the call. The test builds its expected buffers from the same starting
// values, so a change here must be made there too.
void put_place(GuestMachine& m, const Place& p, bool colour) {
    // Turning the display off comes first because video memory refuses writes while the screen is
    // being drawn, and the fill below could then be lost.
    m.write8(0xFF40, 0x00);
    m.fill(TILES_FROM, TILES_END - TILES_FROM, VRAM_AROUND);
    for (unsigned o = 0; o < 192; ++o) {
        m.write8(uint16_t(SCENE_TILES + o), tile_before(o));
        m.write8(uint16_t(SCENE_ATTRS + o), attr_before(o));
    }
    m.fill(BG_PALETTES, 64, PALETTE_AROUND);
    m.write8(BG_PALETTES_DIRTY, DIRTY_BEFORE);
    // The routine is called by itself, so the game's own colour flag is set by hand and has to
    // agree with the machine's model.
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(GAME_SELECT, p.game), m.write8(BATTLE_KIND, p.kind), m.write8(FIRST_SLOT, p.type);
    m.write8(MAP_GROUP, p.map_group), m.write8(TERRAIN, p.terrain);
    // 0x55 is neither a backdrop number (0 to 11) nor NONE, so a routine that never stores its
    // choice fails.
    m.write8(BACKDROP, 0x55);
}

struct ChoiceCase {
    const char* name;
    Place place;
    uint8_t backdrop;
};

class BackdropChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BackdropChoice, LoadsTheChosenBackdropWithTheScreenOff) {
    const ChoiceCase& k = GetParam();
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const bool colour = model == GB_MODEL_CGB;
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GuestOptions options;
        options.model = model;
        // The set-up runs on both machines. Once the difference is empty they agree, and checking
        // the translated one is enough.
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, CHOOSE_BACKDROP, [&](GuestMachine& m) { put_place(m, k.place, colour); }, options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(BACKDROP), k.backdrop);

        // The expected memory starts as put_place leaves it and is changed only for a chosen
        // backdrop. With NONE the comparisons below therefore demand that nothing was written.
        Bytes vram(TILES_END - TILES_FROM, VRAM_AROUND), tiles(192), attrs(192), palettes(64, PALETTE_AROUND);
        for (unsigned o = 0; o < 192; ++o) tiles[o] = tile_before(o), attrs[o] = attr_before(o);
        uint8_t dirty = DIRTY_BEFORE;
        if (k.backdrop != NONE) {
            const unsigned n = k.backdrop;
            const Bytes block = content("tiles_" + std::to_string(tile_set(n)) + ".2bpp");
            // The size is checked before the copy, which would otherwise place a wrong number of
            // bytes in the expected tiles.
            ASSERT_EQ(block.size(), narrow(n) ? 0x490u : 0x550u);
            std::copy(block.begin(), block.end(), vram.begin() + ((narrow(n) ? 0x8B00 : 0x8A40) - TILES_FROM));
            const Bytes map = content("backdrop_" + std::to_string(n) + "_map.bin");
            const Bytes attr = content("backdrop_" + std::to_string(n) + "_attr.bin");
            // Two bytes of width and height, then 20 columns by 6 rows: 2 + 120 = 122. The indexes
            // below skip those two bytes.
            ASSERT_EQ(map.size(), 122u);
            ASSERT_EQ(attr.size(), 122u);
            for (unsigned row = 0; row < 6; ++row) {
                for (unsigned column = 0; column < 20; ++column) {
                    // Map values count from tile 0x80. The lowest value of a wide set, 0x24,
                    // becomes tile 0xA4 at 0x8000 + 0xA4 * 16 = 0x8A40, where its tiles were
                    // loaded; a narrow set's 0x30 becomes 0xB0 at 0x8B00.
                    tiles[32 * row + column] = uint8_t(map[2 + 20 * row + column] + 0x80);
                    if (colour) attrs[32 * row + column] = attr[2 + 20 * row + column];
                }
            }
            if (colour) {
                const Bytes colours = content("palettes_" + std::to_string(palette_set(n)) + ".bin");
                ASSERT_EQ(colours.size(), 16u);
                // A palette is 8 bytes, so the 16 bytes fill palettes 5 and 6, the two numbers the
                // attribute maps use. The other six must keep their filling.
                std::copy(colours.begin(), colours.end(), palettes.begin() + 5 * 8);
                dirty = 0x7F;
            }
        }
        EXPECT_EQ(m.read(TILES_FROM, TILES_END - TILES_FROM), vram) << "tile data";
        EXPECT_EQ(m.read(SCENE_TILES, 192), tiles) << "scene tiles";
        EXPECT_EQ(m.read(SCENE_ATTRS, 192), attrs) << "scene attributes";
        EXPECT_EQ(m.read(BG_PALETTES, 64), palettes) << "palettes 5 and 6 alone";
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), dirty);
    }
}

// Cases stand on both sides of a limit: type 0x75 gives none and 0x76 gives 4 in the second game,
// group 0x0D falls through to the terrain and 0x0E gives 1 in the first. Type 0x26 on group 7
// gives 11, but 0x27 gives 2 before the group counts.
INSTANTIATE_TEST_SUITE_P(
    Places, BackdropChoice,
    testing::Values(
        // Second game: none in an ordinary encounter, whatever the enemy.
        ChoiceCase{"SecondGameEncounter", {1, 0, 0x7A, 0x01, 2}, NONE},
        ChoiceCase{"SecondGameFirstType", {1, 1, 0x01, 0x07, 2}, NONE},
        ChoiceCase{"SecondGameBelow76", {1, 2, 0x75, 0x10, 7}, NONE},
        ChoiceCase{"SecondGameType76", {1, 1, 0x76, 0x07, 2}, 4},
        ChoiceCase{"SecondGameType77", {1, 1, 0x77, 0x00, 0}, 4},
        ChoiceCase{"SecondGameType78", {2, 3, 0x78, 0x0E, 5}, 4},
        ChoiceCase{"SecondGameType79", {1, 1, 0x79, 0x00, 0}, 5},
        ChoiceCase{"SecondGameType7A", {1, 1, 0x7A, 0x00, 6}, 6},
        ChoiceCase{"SecondGameType7F", {1, 1, 0x7F, 0x00, 0}, 11},
        // First game: the lead enemy's type, then map group 7, groups from
        // $0E, then the terrain; the battle kind plays no part.
        ChoiceCase{"FirstGameType27OnGroup7", {0, 0, 0x27, 0x07, 7}, 2},
        ChoiceCase{"FirstGameType28Scripted", {0, 1, 0x28, 0x0E, 0}, 2},
        ChoiceCase{"FirstGameType26OnGroup7", {0, 0, 0x26, 0x07, 2}, 11},
        ChoiceCase{"FirstGameGroup0E", {0, 0, 0x01, 0x0E, 2}, 1},
        ChoiceCase{"FirstGameGroup33", {0, 1, 0x10, 0x33, 7}, 1},
        ChoiceCase{"FirstGameGroup0D", {0, 0, 0x01, 0x0D, 2}, 9},
        ChoiceCase{"FirstGameGroup6Terrain5", {0, 1, 0x01, 0x06, 5}, 10},
        ChoiceCase{"FirstGameTerrain0", {0, 0, 0x01, 0x00, 0}, 0},
        ChoiceCase{"FirstGameTerrain1", {0, 0, 0x01, 0x00, 1}, 0},
        ChoiceCase{"FirstGameTerrain2", {0, 0, 0x01, 0x00, 2}, 9},
        ChoiceCase{"FirstGameTerrain3", {0, 0, 0x01, 0x00, 3}, 0},
        ChoiceCase{"FirstGameTerrain4", {0, 0, 0x01, 0x00, 4}, 0},
        ChoiceCase{"FirstGameTerrain5", {0, 0, 0x01, 0x00, 5}, 10},
        ChoiceCase{"FirstGameTerrain6", {0, 0, 0x01, 0x00, 6}, 8},
        ChoiceCase{"FirstGameTerrain7", {0, 0, 0x26, 0x00, 7}, 7},
        ChoiceCase{"FirstGameTerrain8", {0, 0, 0x01, 0x00, 8}, 0},
        ChoiceCase{"FirstGameTerrain9", {0, 0, 0x01, 0x00, 9}, 0},
        ChoiceCase{"FirstGameTerrain10", {0, 0, 0x01, 0x00, 10}, 0},
        ChoiceCase{"FirstGameTerrain11", {0, 0, 0x01, 0x00, 11}, 0}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The copies alone, from bank $35 (here its tile data, bytes of every value)
// into a buffer 32 bytes a row, whose rows may cross a page.
struct CopyCase {
    const char* name;
    uint16_t routine, source, destination;
    uint8_t width, rows;
};

class MapCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(MapCopy, RowsThirtyTwoApartAndHlPastTheSource) {
    const CopyCase& k = GetParam();
    // The area is larger than any case's target, and its 0x3C filling must survive between the
    // rows and around them.
    constexpr uint16_t AREA = 0xD400;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, k.routine, [&](GuestMachine& m) {
        m.fill(AREA, 0x200, 0x3C);
        // The copies take the source bank in B, the rows in C, the source in HL, the destination
        // in DE and the width in A.
        m.set_bc(uint16_t(DATA_BANK << 8 | k.rows)), m.set_hl(k.source), m.set_de(k.destination), m.set_a(k.width);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Reads from 0x4000 to 0x7FFF see whichever bank is mapped, so the source's bank is selected
    // before its bytes are fetched.
    m.map_bank(DATA_BANK);
    const Bytes source = m.read(k.source, size_t(k.width * k.rows));
    Bytes expected(0x200, 0x3C);
    for (unsigned row = 0; row < k.rows; ++row) {
        for (unsigned column = 0; column < k.width; ++column) {
            const uint8_t v = source[k.width * row + column];
            // The source is packed at width bytes a row while the target steps by 32. The addition
            // wraps within a byte, so 0x90 becomes 0x10.
            expected[k.destination - AREA + 32 * row + column] = k.routine == COPY_MAP_PLUS_80 ? uint8_t(v + 0x80) : v;
        }
    }
    EXPECT_EQ(m.read(AREA, 0x200), expected);
    // HL must end just behind the last byte read: from 0x4D40, 20 by 6 cells lead to 0x4DB8.
    EXPECT_EQ(r.translated_call.regs.hl(), k.source + k.width * k.rows);
}

// In the page cases the step to the next row carries into the high byte: 0xD4E6 is followed by
// 0xD506, and 0xD4E3 by 0xD503.
INSTANTIATE_TEST_SUITE_P(
    Copies, MapCopy,
    testing::Values(CopyCase{"TilesWholeScene", COPY_MAP_PLUS_80, 0x4D40, 0xD400, 20, 6},
                    CopyCase{"TilesOneWord", COPY_MAP_PLUS_80, 0x4D41, 0xD45F, 2, 1},
                    CopyCase{"TilesAcrossAPage", COPY_MAP_PLUS_80, 0x5000, 0xD4C6, 6, 4},
                    CopyCase{"AttributesWholeScene", COPY_MAP, 0x4D40, 0xD400, 20, 6},
                    CopyCase{"AttributesAcrossAPage", COPY_MAP, 0x5003, 0xD4E3, 28, 3}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
