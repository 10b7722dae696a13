// The field's graphics loaders on both paths, against the converted content:
// the tileset with the first game's changed world tiles and palette 3
// (01:4C11), the world-map palettes (01:49D5), the border of each map group
// (01:4B8B), the window graphics (01:4A47), the per-map extras (01:4A69) with
// their slot addresses (01:4B66, 01:4B79), and the full reload (01:4BDB).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"
#include "home/text/text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// Work-RAM addresses: the upload mark for the object palettes, and the canvas record, which holds
// an address followed by the line and tile counts.
constexpr uint16_t OBJ_PALETTES_DIRTY = 0xC804, TEXT_CANVAS = 0xC80A;
constexpr uint8_t WORLD_TILES_BANK = 0x4E;
constexpr uint16_t FIRST_WORLD_TILES = 0x4001;

// Copies from the machine's video memory array, which starts at $8000: $8800 is offset $800. There
// is no range check, so the address must not be below $8000 and the count must stay inside the
// array.
Bytes vram(GuestMachine& m, uint16_t address, size_t count) {
    const auto* at = m.ctx().vram + (address - 0x8000);
    return Bytes(at, at + count);
}

// Unchecked as well: from + count must not pass the end, which is why the tests assert the size of
// a file before they slice it.
Bytes slice(const Bytes& b, size_t from, size_t count) {
    return Bytes(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + count));
}

// The order matters: the fill comes first, then sane_field() puts valid field state over it. Tile
// data from $8000 to $97FF is zeroed last, so any tile that a loader writes stands out, and a zero
// block means nothing was loaded there.
void prepare(GuestMachine& m, uint8_t game, uint8_t group, uint8_t number) {
    fill_ram(m);
    sane_field(m, game, group, number);
    m.fill(0x8000, 0x1800, 0x00);
}

GuestOptions model(uint32_t kind) {
    GuestOptions o;
    o.model = kind;
    return o;
}

const char* model_name(uint32_t kind) { return kind == GB_MODEL_CGB ? "colour" : "monochrome"; }

// --- tileset

struct TilesetCase {
    // changed is the expected outcome. The three bytes above it are the conditions that the loader
    // tests together.
    const char* name;
    uint8_t game, group, world_state_flag;
    bool changed;
};

class Tileset : public testing::TestWithParam<TilesetCase> {};

// Both models get the same tiles. The changed palette 3 belongs to the colour model alone, so the
// monochrome run must leave that palette at the fill.
TEST_P(Tileset, UnpacksTheMapsTilesAndTheChangedWorldTiles) {
    const TilesetCase& c = GetParam();
    const Bytes world = built_content("maps/world1_tiles.2bpp"), extra = built_content("maps/world_extra.2bpp");
    const Bytes palette_3 = built_content("maps/world_palette_3.pal.bin");
    // 130 tiles reach from $8800 to $901F. Fixing the sizes here also keeps the patch below inside
    // the expected block.
    ASSERT_EQ(world.size(), 130u * 16);
    ASSERT_EQ(extra.size(), 32u);
    for (uint32_t kind : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model_name(kind));
        GuestCallOnBothPaths r = call_on_both_paths(
            0x01, 0x4C11,
            [&](GuestMachine& m) {
                prepare(m, c.game, c.group, 0);
                m.write8(MAP_TILESET_BANK, WORLD_TILES_BANK), write16(m, MAP_TILESET_PTR, FIRST_WORLD_TILES);
                m.write8(WORLD_STATE_FLAG, c.world_state_flag);
                m.write8(BG_PALETTES_DIRTY, 0x00);
                m.fill(BG_PALETTES + 32, 32, 0x00);  // unlike the byte after palette 3's colours
            },
            model(kind));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        Bytes expected = world;
        // The tileset starts with tile $80 at $8800, so tile $AA is ($AA - $80) * 16 = $2A0 bytes
        // in, at $8AA0. The 32 bytes replace tiles $AA and $AB and leave the rest of the tileset
        // as unpacked.
        if (c.changed) std::copy(extra.begin(), extra.end(), expected.begin() + (0xAA - 0x80) * 16);
        EXPECT_EQ(vram(m, 0x8800, world.size()), expected);
        const bool palette = c.changed && kind == GB_MODEL_CGB;
        // Palette 3 is the 8 bytes from offset 24. Palette 2 before it and palettes 4 to 7 after
        // it are checked too, so a copy that starts early or runs long is caught.
        EXPECT_EQ(m.read(BG_PALETTES + 24, 8), palette ? palette_3 : Bytes(8, 0xFF)) << "BG palette 3";
        EXPECT_EQ(m.read(BG_PALETTES + 16, 8), Bytes(8, 0xFF));
        EXPECT_EQ(m.read(BG_PALETTES + 32, 32), Bytes(32, 0x00)) << "palettes 4-7 kept";
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0x00) << "not marked for upload";
    }
}

// The change needs the first game, map group 0 and a flag that is not zero. The last three cases
// each break one of these, and $80 shows that the whole byte is tested and not just bit 0.
INSTANTIATE_TEST_SUITE_P(Cases, Tileset,
                         testing::Values(TilesetCase{"FirstWorldChanged", 0, 0, 1, true},
                                         TilesetCase{"FirstWorldChangedByAnyValue", 0, 0, 0x80, true},
                                         TilesetCase{"FirstWorldUnchanged", 0, 0, 0, false},
                                         TilesetCase{"SecondGame", 1, 0, 1, false},
                                         TilesetCase{"FirstGameTown", 0, 1, 1, false}),
                         [](const testing::TestParamInfo<TilesetCase>& info) { return std::string(info.param.name); });

// The changed world tiles' block in the image is the converter's, byte for
// byte: a slipped last byte can unpack to the same two tiles.
TEST(TilesetContent, TheChangedWorldTilesAreTheConvertersBlock) {
    // Compares the packed bytes in the image, where the test above compares the unpacked tiles.
    EXPECT_TRUE(image_holds(WORLD_TILES_BANK, 0x4E85, built_content("maps/world_extra.lz")));
}

// --- world-map palettes

TEST(WorldPalettes, OnlyOnAGameBoyColorOnTheWorldMap) {
    const Bytes world = built_content("maps/world.pal.bin");
    ASSERT_EQ(world.size(), 64u);
    struct Case {
        uint32_t kind;
        uint8_t group;
        bool loaded;
    };
    // Each of the last three cases fails on the group or on the model. Group $34 shares the world
    // map's border in the table below, yet it does not get the world's palettes.
    for (const Case& c : {Case{GB_MODEL_CGB, 0, true}, Case{GB_MODEL_CGB, 1, false}, Case{GB_MODEL_CGB, 0x34, false},
                          Case{GB_MODEL_DMG, 0, false}}) {
        SCOPED_TRACE(std::string(model_name(c.kind)) + ", group " + std::to_string(c.group));
        GuestCallOnBothPaths r = call_on_both_paths(
            0x01, 0x49D5,
            [&](GuestMachine& m) {
                prepare(m, 0, c.group, 0);
                // With the changed world's flag set, this loader must still give the plain world
                // palettes; the changed palette 3 comes from 01:4C11.
                m.write8(WORLD_STATE_FLAG, 1);
                m.write8(BG_PALETTES_DIRTY, 0x00);
                // A zero where a copy longer than 64 bytes would land first.
                m.write8(OBJ_PALETTES, 0x00);
            },
            model(c.kind));
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(BG_PALETTES, 64), c.loaded ? world : Bytes(64, 0xFF));
        EXPECT_EQ(r.translated.read8(OBJ_PALETTES), 0x00) << "the byte after the BG palettes";
        EXPECT_EQ(r.translated.read8(BG_PALETTES_DIRTY), c.loaded ? 0x7F : 0x00);
    }
}

// --- border

TEST(BorderChoice, EveryGroupOnASuperGameBoyAndNoneElsewhere) {
    // The single groups must be tested before the range at the end: group $08 would otherwise give
    // 2 and group $28 would give 5. After them, $13 gives 2 and $14 gives 5. The world-map groups
    // give the game number, 0 or 1.
    auto border = [](int group, int game) -> int {
        if (group == 0x00 || group == 0x31 || group == 0x34) return game;
        for (int six : {0x01, 0x08, 0x0A, 0x0C, 0x0E, 0x11, 0x35}) {
            if (group == six) return 6;
        }
        if (group == 0x28) return 3;
        if (group == 0x30) return 4;
        return group < 0x14 ? 2 : 5;
    };
    // One pair of machines serves all the calls, so every input is written again before each call.
    GuestMachinePair pair;
    for (uint8_t game : {0, 1}) {
        for (int group = 0; group <= 0x40; ++group) {
            for (uint8_t sgb : {1, 0}) {
                pair.both([&](GuestMachine& m) {
                    m.write8(SGB_FLAG, sgb), m.write8(GAME_SELECT, game), m.write8(MAP_GROUP, uint8_t(group));
                    // The border number comes back in A. The patterns in the other registers show
                    // that the routine preserves them for its caller.
                    m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
                });
                const GuestCallPair r = pair.call(0x01, 0x4B8B);
                ASSERT_EQ(r.difference, "");
                const GuestRegisters& g = r.translated.regs;
                EXPECT_EQ(g.a, sgb ? border(group, game) : 0)
                    << "group $" << std::hex << group << ", game " << int(game) << ", sgb " << int(sgb);
                EXPECT_EQ(g.bc(), 0x1234);
                EXPECT_EQ(g.de(), 0x5678);
                EXPECT_EQ(g.hl(), 0x9ABC);
            }
        }
    }
}

// --- window graphics

TEST(WindowGraphics, WindowTilesNamesAndTheMessageCanvas) {
    const Bytes window = built_content("window_tiles.bin");
    // 52 tiles are $340 bytes and fill $94C0 to $97FF exactly. An offset into this file is
    // therefore the tile's address less $94C0.
    ASSERT_EQ(window.size(), 52u * 16);
    struct Case {
        uint8_t game, party_count;
        bool second, third;  // the names at $9580 and $95C0 drawn
    };
    // The first game draws neither of the later names, even with a party count of 3. The second
    // game draws as many as the party has members.
    for (const Case& c : {Case{0, 3, false, false}, Case{1, 2, true, false}, Case{1, 3, true, true}}) {
        SCOPED_TRACE("game " + std::to_string(c.game) + ", party of " + std::to_string(c.party_count));
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4A47, [&](GuestMachine& m) {
            prepare(m, c.game, 1, 1);
            m.write8(PARTY_COUNT, c.party_count);
            const uint8_t order[] = {0, 1, 2};
            // The party order names records 0, 1 and 2, and the name tiles follow this order.
            m.write(0xCAF8, order);
            const uint8_t name[] = {0x0E, 0x0F, 0x10, 0x11, 0xF0, 0xF0, 0xF0, 0xF0};
            // Records are 42 bytes apart and begin with the name, so these are the second and
            // third members. The hero's record is left as prepare() set it.
            m.write(PARTY_RECORDS + 42, name), m.write(PARTY_RECORDS + 84, name);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(vram(m, 0x94C0, 0x80), slice(window, 0, 0x80)) << "$94C0-$953F";
        // A name is drawn over the window tiles already loaded there, so a difference from the
        // file is the proof that it was drawn.
        EXPECT_NE(vram(m, 0x9540, 0x40), slice(window, 0x80, 0x40)) << "the hero's name at $9540";
        // One line for both outcomes: the tiles must equal the file exactly when no name is due.
        // $9580 is $C0 bytes into the file and $95C0 is $100.
        EXPECT_EQ(vram(m, 0x9580, 0x40) == slice(window, 0xC0, 0x40), !c.second) << "$9580";
        EXPECT_EQ(vram(m, 0x95C0, 0x40) == slice(window, 0x100, 0x40), !c.third) << "$95C0";
        EXPECT_EQ(vram(m, 0x9600, 0x200), slice(window, 0x140, 0x200)) << "$9600-$97FF";
        Bytes blank;
        // Each row of a tile is two bytes, low plane first, so $FF, $00 makes all eight pixels
        // colour 1. The 36 tiles are 2 lines of 18 and end at $94BF, just before the window tiles.
        for (int i = 0; i < 36 * 8; ++i) blank.push_back(0xFF), blank.push_back(0x00);
        EXPECT_EQ(vram(m, 0x9280, 36 * 16), blank) << "the message canvas cleared";
        EXPECT_EQ(read16(m, TEXT_CANVAS), 0x9280);
        EXPECT_EQ(m.read(TEXT_CANVAS + 2, 2), (Bytes{2, 18})) << "2 lines of 18 tiles";
    }
}

// --- per-map extras

enum class Extra { None, Rising, Flame, Group7, WorldPatch };

// The inputs and the one extra expected. The defaults stand for a map that has none, so such a row
// gives just the game, group and number.
struct ExtrasCase {
    const char* name;
    uint8_t game, group, number;
    uint8_t world_state_flag = 0;
    bool flag_6d = false;
    Extra extra = Extra::None;
};

class MapExtras : public testing::TestWithParam<ExtrasCase> {};

// Slot 3 puts the effect tiles at $8180, and palette slot 2 starts 16 bytes into the object
// palettes. $5A differs from the slot, so a kept value cannot be taken for a stored one.
constexpr uint8_t SLOT = 3, PALETTE_SLOT = 2, KEPT_SPECIAL_SLOT = 0x5A;

// Every row checks all the places an extra can go, so loading the wrong extra, or a second one,
// fails as well as loading none.
TEST_P(MapExtras, LoadTheRowOfTheGroupAndNumber) {
    const ExtrasCase& c = GetParam();
    const Bytes rising = built_content("field/rising_figure.2bpp"), flame = built_content("field/flame_figure.2bpp");
    const Bytes group_7 = built_content("field/group_7.2bpp"), group_7_palettes = built_content("field/group_7.pal.bin");
    const Bytes patch = built_content("maps/world_patch.2bpp");
    ASSERT_EQ(rising.size(), 256u);
    ASSERT_EQ(flame.size(), 112u);
    ASSERT_EQ(group_7.size(), 32u);
    ASSERT_EQ(group_7_palettes.size(), 32u);
    for (uint32_t kind : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model_name(kind));
        const bool colour = kind == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            0x01, 0x4A69,
            [&](GuestMachine& m) {
                prepare(m, c.game, c.group, c.number);
                m.write8(WORLD_STATE_FLAG, c.world_state_flag);
                // Event flags are numbered from the top bit down. Flag $6D is in byte 13 with mask
                // $80 >> 5 = $04, and the other flags in that byte are cleared.
                m.write8(EVENT_FLAGS + 0x6D / 8, c.flag_6d ? uint8_t(0x80 >> (0x6D & 7)) : 0x00);
                m.write8(SPRITE_TILE_SLOT, SLOT), m.write8(OBJ_PALETTE_SLOT, PALETTE_SLOT);
                m.write8(SPECIAL_SPRITE_SLOT, KEPT_SPECIAL_SLOT);
                m.write8(BG_PALETTES_DIRTY, 0x00), m.write8(OBJ_PALETTES_DIRTY, 0x00);
                m.record_entry_trace(true);
            },
            model(kind));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const bool effect = c.extra == Extra::Rising || c.extra == Extra::Flame;
        const uint16_t slot_tiles = 0x8000 + 0x80 * SLOT;
        if (effect) {
            const Bytes& figure = c.extra == Extra::Rising ? rising : flame;
            EXPECT_EQ(vram(m, slot_tiles, figure.size()), figure);
            // The slot is stored before the counter moves on, so the two differ by one.
            EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), SLOT);
            // The rising figure is 256 bytes, twice the size of a slot, and the flame is 112
            // bytes, less than one. Both still advance the counter by 1.
            EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), SLOT + 1) << "one slot, whatever the length";
            const Bytes palette =
                built_content(c.extra == Extra::Rising ? "field/rising_figure.pal.bin" : "field/flame_figure.pal.bin");
            Bytes obj(64, 0xFF);
            // The monochrome model gets the tiles without the colours, so all 64 bytes keep the
            // fill there.
            if (colour) std::copy(palette.begin(), palette.end(), obj.begin() + 8 * PALETTE_SLOT);
            EXPECT_EQ(m.read(OBJ_PALETTES, 64), obj) << "the slot's palette, the others kept";
        } else {
            // The check covers 256 bytes, the length of the larger figure.
            EXPECT_EQ(vram(m, slot_tiles, 0x100), Bytes(0x100, 0x00)) << "no effect sprite";
            EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), KEPT_SPECIAL_SLOT) << "kept on no match";
            EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), SLOT);
            EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0xFF));
        }
        EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), PALETTE_SLOT) << "the palette slot does not advance";
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x00);
        const bool group_7_loaded = c.extra == Extra::Group7;
        EXPECT_EQ(vram(m, 0x8B50, 32), group_7_loaded ? group_7 : Bytes(32, 0x00));
        Bytes bg(64, 0xFF);
        if (group_7_loaded && colour) {
            // The file's four palettes are not loaded side by side: the first 24 bytes go to
            // palettes 1 to 3, the last 8 to palette 6. Palettes 0, 4, 5 and 7 keep the fill.
            std::copy(group_7_palettes.begin(), group_7_palettes.begin() + 24, bg.begin() + 8);
            std::copy(group_7_palettes.begin() + 24, group_7_palettes.end(), bg.begin() + 48);
        }
        EXPECT_EQ(m.read(BG_PALETTES, 64), bg) << "palettes 1-3 and 6";
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0x00);
        EXPECT_EQ(vram(m, 0x8800, 32), c.extra == Extra::WorldPatch ? patch : Bytes(32, 0x00));
        EXPECT_EQ(m.read(EFFECT_MAP, 2), (Bytes{c.group, c.number})) << "always";
        // Both routines are reached in this order whether or not the map has an extra.
        EXPECT_EQ(reached(r.interpreted, {"02:4C91", "02:4B2F"}), (std::vector<std::string>{"02:4C91", "02:4B2F"}));
    }
}

// Most loading rows stand beside a near miss that loads nothing: map 6 of group $30 beside maps 5
// and 7, map 9 of group $28 beside map 8. Group 7 depends on the world state flag, and the second
// game's world on flag $6D being clear.
INSTANTIATE_TEST_SUITE_P(Rows, MapExtras,
                         testing::Values(ExtrasCase{"Group0FMap2", 0, 0x0F, 2, 0, false, Extra::Rising},
                                         ExtrasCase{"Group0FMap4", 0, 0x0F, 4, 0, false, Extra::Rising},
                                         ExtrasCase{"Group0FMap1", 0, 0x0F, 1}, ExtrasCase{"Group0FMap0", 0, 0x0F, 0},
                                         ExtrasCase{"Group28Map1", 1, 0x28, 1, 0, false, Extra::Flame},
                                         ExtrasCase{"Group28Map9", 1, 0x28, 9, 0, false, Extra::Flame},
                                         ExtrasCase{"Group28Map0", 1, 0x28, 0}, ExtrasCase{"Group28Map8", 1, 0x28, 8},
                                         ExtrasCase{"Group30Map6", 1, 0x30, 6, 0, false, Extra::Flame},
                                         ExtrasCase{"Group30Map5", 1, 0x30, 5}, ExtrasCase{"Group30Map7", 1, 0x30, 7},
                                         ExtrasCase{"Group13Map0", 1, 0x13, 0, 0, false, Extra::Flame},
                                         ExtrasCase{"Group13Map1", 1, 0x13, 1},
                                         ExtrasCase{"Group7Changed", 0, 0x07, 3, 1, false, Extra::Group7},
                                         ExtrasCase{"Group7Unchanged", 0, 0x07, 3},
                                         ExtrasCase{"SecondWorldBeforeFlag6D", 1, 0x00, 0, 0, false, Extra::WorldPatch},
                                         ExtrasCase{"SecondWorldAfterFlag6D", 1, 0x00, 0, 0, true},
                                         ExtrasCase{"FirstWorld", 0, 0x00, 0}, ExtrasCase{"OtherGroup", 0, 0x05, 2}),
                         [](const testing::TestParamInfo<ExtrasCase>& info) { return std::string(info.param.name); });

// Both routines read a slot number from memory and return its address in HL, with BC and DE
// preserved.
TEST(SlotAddresses, NextSpriteSlotAndNextObjPalette) {
    GuestMachinePair pair;
    auto call = [&](uint16_t address, uint16_t cell, uint8_t slot) {
        pair.both([&](GuestMachine& m) {
            m.write8(cell, slot);
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        const GuestCallPair r = pair.call(0x01, address);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a lambda that returns HL.
        EXPECT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated.regs.de(), 0x5678);
        return r.translated.regs.hl();
    };
    // Slot $1F gives $8F80, so the product must carry into the high byte; an 8-bit result would
    // lose it.
    for (uint8_t slot : {0, 1, 3, 7, 0x1F}) {
        EXPECT_EQ(call(0x4B66, SPRITE_TILE_SLOT, slot), 0x8000 + 0x80 * slot) << "slot " << int(slot);
    }
    for (uint8_t slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(call(0x4B79, OBJ_PALETTE_SLOT, slot), OBJ_PALETTES + 8 * slot) << "palette " << int(slot);
    }
}

// --- full reload

TEST(FullReload, RebuildsTheGraphicsInOrderFromSlotZero) {
    // Two entry points that must reach the same calls and leave the same state.
    for (uint16_t entry : {0x4BDB, 0x4BD9}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, entry, [](GuestMachine& m) {
            // Group $0F, map 2 is a row with the rising figure, so the reload has an effect sprite
            // to place after the hero.
            prepare(m, 0, 0x0F, 2);
            m.write8(MAP_TILESET_BANK, WORLD_TILES_BANK), write16(m, MAP_TILESET_PTR, FIRST_WORLD_TILES);
            // Counters left over from an earlier map. The reload must start again from 0:
            // continuing from 5 and 4 would miss the final values of 2 and 2.
            m.write8(SPRITE_TILE_SLOT, 5), m.write8(OBJ_PALETTE_SLOT, 4);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        // 02:4C91 stands once in the filter but twice in the result, as each entry is listed. The
        // second one belongs to 01:4A69, which the extras test shows reaching it before 02:4B2F.
        EXPECT_EQ(reached(r.interpreted, {"01:4C11", "01:4A47", "01:5344", "02:4C91", "02:4001", "02:4A44", "01:522A",
                                          "01:4A69", "02:4B2F"}),
                  (std::vector<std::string>{"01:4C11", "01:4A47", "01:5344", "02:4C91", "02:4001", "02:4A44", "01:522A",
                                            "01:4A69", "02:4C91", "02:4B2F"}))
            << std::hex << entry;
        EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), Bytes(8, 0)) << "the hero's palettes: two of id 0";
        EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 1) << "the effect sprite after the hero (no objects yet)";
        EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), 2);
        // Both palettes are the hero's. The effect sprite uses the next one without advancing the
        // counter.
        EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), 2);
        EXPECT_EQ(vram(m, 0x8000, 0x80), slice(built_content("field/sprites/walker_00.2bpp"), 0, 0x80));
        // The figure runs from $8080 to $817F and so covers slot 2 as well, although the counter
        // names slot 2 as the next.
        EXPECT_EQ(vram(m, 0x8080, 256), built_content("field/rising_figure.2bpp"));
        EXPECT_EQ(vram(m, 0x8800, 16), slice(built_content("maps/world1_tiles.2bpp"), 0, 16)) << "the tileset";
        EXPECT_EQ(vram(m, 0x94C0, 16), slice(built_content("window_tiles.bin"), 0, 16)) << "the window graphics";
        EXPECT_EQ(m.read(EFFECT_MAP, 2), (Bytes{0x0F, 2}));
    }
}

}  // namespace
