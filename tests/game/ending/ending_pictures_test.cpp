// The ending's picture routines on both paths: the empty slots, every
// picture's tiles, maps, attributes and palettes, every slot's sprite blocks
// and OBJ palettes, and the figures that the placement draws, against the
// slot tables of the image and a model of the field composer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "built_content.h"
#include "ending_support.h"
#include "field/objects/field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::ending;
using quillfire_test::field::composed;
using quillfire_test::field::OamEntry;

// Calls the picture loader, the sprite loader and the figure placement on both execution paths,
// then compares VRAM, palettes and the sprite buffer with what the image's slot tables call for.
// The set-up fills the targets with AROUND, so a write beyond the expected range shows as a
// changed byte. A test first requires that the two paths agree and then examines the translated
// machine alone. Expected sprite entries come from figures_model, which feeds a slot's figure list
// through the composer model.
constexpr uint16_t PICTURE_TILES = 0x8800;

struct Picture {
    int slot;
    int tiles;
};
const std::vector<Picture> PICTURES = {{0, 120}, {1, 122}, {2, 120},  {3, 120},  {5, 120}, {6, 120},
                                       {7, 106}, {11, 120}, {12, 120}, {13, 130}, {14, 120}};
// Together with PICTURES this covers slots 0 to 19, each once. A slot that gains or loses a
// picture has to move between the two lists.
const std::vector<int> EMPTY_SLOTS = {4, 8, 9, 10, 15, 16, 17, 18, 19};

// Reads a guest word with the low byte first, as the console's processor stores it.
uint16_t word(GuestMachine& m, uint16_t address) { return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8); }

// An empty slot gives 0 here, which is no record, so this is called for filled slots only.
uint16_t record(int slot) { return rom_word(ENDING_BANK, uint16_t(PICTURE_TABLE + 2 * slot)); }

void prepare(GuestMachine& m, Hardware h, int slot, uint8_t game = 1) {
    cleared_screen(m, h, game);
    m.fill(OBJ_PALETTES, 64, AROUND);
    // The load destinations start as filler, so the values that the sprite test finds there
    // afterwards come from the loader.
    m.fill(TILE_DEST, 4, AROUND);
    m.write8(PICTURE_INDEX, uint8_t(slot));
    // figures_model adds no scroll, so both scroll words must be zero for its positions to match.
    m.write(SCROLL_X, std::vector<uint8_t>{0, 0});
    m.write(SCROLL_Y, std::vector<uint8_t>{0, 0});
    m.write8(CLIP_MODE, 0);
}

// `more` runs after prepare on both machines, so a test can override the defaults there, such as
// the clip mode or the count of used sprite entries.
GuestCallOnBothPaths call(uint16_t routine, Hardware h, int slot, uint8_t game = 1,
                          const std::function<void(GuestMachine&)>& more = {}) {
    return call_on_both_paths(
        ENDING_BANK, routine,
        [&](GuestMachine& m) {
            prepare(m, h, slot, game);
            if (more) more(m);
        },
        options_for(h));
}

struct Snapshot {
    std::vector<uint8_t> vram0, vram1, ram;
};
// Takes the VRAM and the RAM from 0xC000 to 0xCFFF. Without colour there is no second VRAM bank,
// and vram1 stays empty.
Snapshot snapshot(GuestMachine& m) {
    const bool colour = gb_is_cgb(&m.ctx());
    return {vram(m, 0, 0x8000, 0x2000), colour ? vram(m, 1, 0x8000, 0x2000) : std::vector<uint8_t>{},
            m.read(0xC000, 0x1000)};
}

class EmptySlot : public testing::TestWithParam<int> {};

TEST_P(EmptySlot, NoRoutineWritesAnything) {
    const int slot = GetParam();
    for (uint16_t routine : {PICTURE_LOADER, SPRITE_LOADER, FIGURE_PLACEMENT}) {
        SCOPED_TRACE("routine " + std::to_string(routine));
        // This machine gets the same preparation but no call, so it shows what memory must still
        // look like after a routine that does nothing.
        GuestMachine before(GuestPath::Translated);
        prepare(before, Hardware::Colour, slot);
        GuestCallOnBothPaths r = call(routine, Hardware::Colour, slot);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        const Snapshot a = snapshot(before), b = snapshot(r.translated);
        EXPECT_EQ(b.vram0, a.vram0);
        EXPECT_EQ(b.vram1, a.vram1);
        EXPECT_EQ(b.ram, a.ram);
        EXPECT_EQ(r.translated.read8(OAM_USED), 0);
        // The loader reports an empty slot with A at 0 and the zero flag set; for a filled slot
        // the load test expects A to be 1. The other two routines' registers are not checked.
        if (routine == PICTURE_LOADER) {
            EXPECT_EQ(r.translated_call.regs.a, 0);
            EXPECT_TRUE(r.translated_call.regs.zf);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, EmptySlot, testing::ValuesIn(EMPTY_SLOTS),
                         [](const testing::TestParamInfo<int>& info) { return "Slot" + std::to_string(info.param); });

class EndingPictureLoad : public testing::TestWithParam<std::tuple<Picture, Hardware>> {};

TEST_P(EndingPictureLoad, TilesMapsAttributesAndPalettes) {
    const auto [p, h] = GetParam();
    const bool colour = h == Hardware::Colour;
    GuestCallOnBothPaths r = call(PICTURE_LOADER, h, p.slot);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 1);
    GuestMachine& m = r.translated;
    if (colour) {
        // Only bit 0 of VBK selects the bank, and the unused bits read as ones on the hardware,
        // hence the mask.
        EXPECT_EQ(m.read8(VBK) & 1, 0) << "VRAM bank 0 selected again";
    }
    const uint16_t rec = record(p.slot);
    const std::vector<uint8_t> tiles = built_content("ending/picture_" + std::to_string(p.slot) + ".2bpp");
    ASSERT_EQ(tiles.size(), size_t(16 * p.tiles));
    EXPECT_EQ(vram(m, 0, PICTURE_TILES, tiles.size()), tiles);
    // The tile after the last one must still be filler, which shows that the load stops at the
    // exact length. With 120 tiles the data ends at 0x8F80.
    EXPECT_EQ(vram(m, 0, uint16_t(PICTURE_TILES + tiles.size()), 16), std::vector<uint8_t>(16, AROUND));
    const uint16_t map = rom_word(ENDING_BANK, uint16_t(rec + 3)), attrs = rom_word(ENDING_BANK, uint16_t(rec + 5));
    expect_screen_blocks(m, ENDING_BANK, map, attrs, colour);
    EXPECT_EQ(m.read(BG_PALETTES, 8), std::vector<uint8_t>(8, AROUND)) << "palette 0 is kept";
    const uint16_t palettes = rom_word(ENDING_BANK, uint16_t(rec + 7));
    // 56 bytes are palettes 1 to 7 at 8 bytes each. Without colour the loader must leave them
    // alone.
    EXPECT_EQ(m.read(BG_PALETTES + 8, 56), colour ? rom_bytes(ENDING_BANK, palettes, 56) : std::vector<uint8_t>(56, AROUND));
    // OBJ palettes belong to the sprite loader, so the picture loader may not touch them.
    EXPECT_EQ(m.read(OBJ_PALETTES, 64), std::vector<uint8_t>(64, AROUND));
}

INSTANTIATE_TEST_SUITE_P(Pictures, EndingPictureLoad,
                         testing::Combine(testing::ValuesIn(PICTURES),
                                          testing::Values(Hardware::Colour, Hardware::Monochrome)),
                         [](const testing::TestParamInfo<std::tuple<Picture, Hardware>>& info) {
                             return "Slot" + std::to_string(std::get<0>(info.param).slot) +
                                    hardware_name(std::get<1>(info.param));
                         });

TEST(PictureContent, SlotFourteenBorrowsSlotZerosPalettes) {
    // Equal pointers show that the image stores the palettes once; the two loads below show that
    // the same colours also arrive.
    EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(record(14) + 7)), rom_word(ENDING_BANK, uint16_t(record(0) + 7)));
    GuestCallOnBothPaths a = call(PICTURE_LOADER, Hardware::Colour, 0), b = call(PICTURE_LOADER, Hardware::Colour, 14);
    ASSERT_EQ(a.difference, "");
    ASSERT_EQ(b.difference, "");
    EXPECT_EQ(b.translated.read(BG_PALETTES, 64), a.translated.read(BG_PALETTES, 64));
}

TEST(PictureContent, SlotThirteenReachesTheLowTileArea) {
    GuestCallOnBothPaths r = call(PICTURE_LOADER, Hardware::Colour, 13, 1, [](GuestMachine& m) {
        // 130 tiles are 0x820 bytes, so from 0x8800 they end at 0x9020 and the last two lie at
        // 0x9000. The pattern put there first would remain if the load stopped at 0x9000.
        m.fill(0x9000, 0x20, 0x3C);
    });
    ASSERT_EQ(r.difference, "");
    const std::vector<uint8_t> tiles = built_content("ending/picture_13.2bpp");
    EXPECT_EQ(vram(r.translated, 0, 0x9000, 0x20), std::vector<uint8_t>(tiles.end() - 0x20, tiles.end()));
    EXPECT_EQ(vram(r.translated, 0, 0x9020, 0x10), std::vector<uint8_t>(0x10, AROUND));
}

// The blocks a slot's sprite list names, in order: bank, address, palette
// address, palette bytes.
struct Block {
    uint8_t bank;
    uint16_t address, palette;
    uint8_t palette_bytes;
};
std::vector<Block> sprite_list(int slot) {
    std::vector<Block> blocks;
    const uint16_t list = rom_word(ENDING_BANK, uint16_t(SPRITE_TABLE + 2 * slot));
    for (int i = 0; i < rom_byte(ENDING_BANK, list); ++i) {
        // A sprite list is a count byte and then seven-byte entries: block address at 0, bank at
        // 2, palette address at 3, palette bank at 5 and palette length at 6.
        const uint16_t e = uint16_t(list + 1 + 7 * i);
        // The palette bank is the same for all entries, so Block does not store it and the sprite
        // test reads the colours from 0x1B directly.
        EXPECT_EQ(rom_byte(ENDING_BANK, uint16_t(e + 5)), 0x1B);
        blocks.push_back({rom_byte(ENDING_BANK, uint16_t(e + 2)), rom_word(ENDING_BANK, e),
                          rom_word(ENDING_BANK, uint16_t(e + 3)), rom_byte(ENDING_BANK, uint16_t(e + 6))});
    }
    return blocks;
}

class SpriteLoad : public testing::TestWithParam<std::tuple<Picture, Hardware>> {};

TEST_P(SpriteLoad, BlocksAndObjPalettes) {
    const auto [p, h] = GetParam();
    const bool colour = h == Hardware::Colour;
    GuestCallOnBothPaths r = call(SPRITE_LOADER, h, p.slot);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<Block> blocks = sprite_list(p.slot);
    std::vector<uint8_t> palettes;
    for (size_t k = 0; k < blocks.size(); ++k) {
        SCOPED_TRACE("block " + std::to_string(k));
        const Block& b = blocks[k];
        // Blocks lie 0x80 bytes, or eight tiles, apart. Block 3 lands at 0x8180 and so starts at
        // tile 0x18, a number the figure tests rely on.
        const uint16_t at = uint16_t(0x8000 + 0x80 * k);
        // Only the last block of slots 3 and 13 is packed. It unpacks to fewer than 0x80 bytes, so
        // the remaining 64 or 16 bytes of its place must still be filler.
        const bool packed = k + 1 == blocks.size() && (p.slot == 3 || p.slot == 13);
        if (packed) {
            const std::vector<uint8_t> tiles =
                built_content(p.slot == 3 ? "field/overlays/overlay_26.2bpp" : "field/flame_figure.2bpp");
            ASSERT_EQ(tiles.size(), p.slot == 3 ? 64u : 112u);
            EXPECT_EQ(rom_word(b.bank, b.address), tiles.size()) << "the packed block's length";
            EXPECT_EQ(vram(m, 0, at, tiles.size()), tiles);
            EXPECT_EQ(vram(m, 0, uint16_t(at + tiles.size()), 0x80 - tiles.size()),
                      std::vector<uint8_t>(0x80 - tiles.size(), AROUND));
        } else {
            // An unpacked block starts with its length, 0x80, and the tile bytes follow two bytes
            // further on.
            EXPECT_EQ(rom_word(b.bank, b.address), 0x0080);
            EXPECT_EQ(vram(m, 0, at, 0x80), rom_bytes(b.bank, uint16_t(b.address + 2), 0x80));
        }
        // Palettes are joined without gaps in list order, whatever their lengths, while tile
        // blocks keep a fixed distance.
        const std::vector<uint8_t> colours = rom_bytes(0x1B, b.palette, b.palette_bytes);
        palettes.insert(palettes.end(), colours.begin(), colours.end());
    }
    EXPECT_EQ(vram(m, 0, uint16_t(0x8000 + 0x80 * blocks.size()), 0x80), std::vector<uint8_t>(0x80, AROUND));
    // The tile destination advances by 0x80 for a short packed block too, so four blocks leave it
    // at 0x8200 in any slot.
    EXPECT_EQ(word(m, TILE_DEST), 0x8000 + 0x80 * blocks.size());
    if (colour) {
        EXPECT_EQ(m.read(OBJ_PALETTES, palettes.size()), palettes);
        EXPECT_EQ(word(m, PALETTE_DEST), OBJ_PALETTES + palettes.size());
    } else {
        // Without colour no palette is copied, and the destination stays at its starting point.
        EXPECT_EQ(word(m, PALETTE_DEST), OBJ_PALETTES);
    }
    // The untouched tail of the OBJ palettes. If 24 bytes were loaded on colour, the other 40 from
    // offset 24 must be filler; without colour that holds for all 64.
    const size_t rest = colour ? 64 - palettes.size() : 64;
    EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 64 - rest), rest), std::vector<uint8_t>(rest, AROUND));
    EXPECT_EQ(m.read(BG_PALETTES, 64), std::vector<uint8_t>(64, AROUND));
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpriteLoad,
                         testing::Combine(testing::ValuesIn(PICTURES),
                                          testing::Values(Hardware::Colour, Hardware::Monochrome)),
                         [](const testing::TestParamInfo<std::tuple<Picture, Hardware>>& info) {
                             return "Slot" + std::to_string(std::get<0>(info.param).slot) +
                                    hardware_name(std::get<1>(info.param));
                         });

// The OAM entries the slot's figures must give, through the composer model,
// with the screen's scroll at 0.
std::vector<OamEntry> figures_model(int slot) {
    std::vector<OamEntry> out;
    const uint16_t list = rom_word(ENDING_BANK, uint16_t(FIGURE_TABLE + 2 * slot));
    for (int i = 0; i < rom_byte(ENDING_BANK, list); ++i) {
        const std::vector<uint8_t> f = rom_bytes(ENDING_BANK, uint16_t(list + 1 + 6 * i), 6);
        // The sum with 8 wraps at 256 as a byte; the further 8 and 16 are the hardware's OAM
        // offsets. An x of 0 gives 16, and a piece at dx -8 then has OAM X 8.
        const int x0 = uint8_t(f[0] + 8) + 8, y0 = uint8_t(f[1] + 8) + 16;
        // The number of entries so far is passed on, so that a figure is modelled as following the
        // ones placed before it.
        const std::vector<OamEntry> e = composed(f[4], f[5], x0, y0, f[3], f[2], int(out.size()), false);
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

// One placement run: `entries` is the number of sprite entries that the slot's figures give
// together, and `name` becomes the test's suffix.
struct FigureCase {
    const char* name;
    int slot;
    size_t entries;
    Hardware hardware;
    uint8_t clip_mode, clip_tile;
};

class EndingFigures : public testing::TestWithParam<FigureCase> {};

// With clipping by the BG tile the picture is loaded first, so that the
// tiles under the pieces are the picture's.
TEST_P(EndingFigures, OamEntriesOfTheFigures) {
    const FigureCase& c = GetParam();
    GuestCallOnBothPaths r = call(FIGURE_PLACEMENT, c.hardware, c.slot, 1, [&](GuestMachine& m) {
        // The loader leaves its tiles and map in VRAM on the same machine, ready for the placement
        // call that follows this set-up.
        if (c.clip_mode == 3) m.call(ENDING_BANK, PICTURE_LOADER);
        m.write8(CLIP_MODE, c.clip_mode), m.write8(CLIP_TILE, c.clip_tile);
        m.write8(OAM_USED, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<OamEntry> want = figures_model(c.slot);
    ASSERT_EQ(want.size(), c.entries);
    EXPECT_EQ(m.read8(OAM_USED), c.entries);
    EXPECT_EQ(field::oam_entries(m, 0, int(c.entries)), want);
    // The first byte of an entry is its Y; past the last figure it must still be filler, so the
    // placement neither hides nor clears unused entries.
    for (size_t i = c.entries; i < 40; ++i) EXPECT_EQ(m.read8(uint16_t(OAM_BUFFER + 4 * i)), AROUND) << "entry " << i;
    EXPECT_EQ(m.read(0xFFBC, 1), std::vector<uint8_t>{0});
    EXPECT_EQ(m.read(0xFFBE, 1), std::vector<uint8_t>{0});
}

// The clipped cases expect the same counts as the unclipped ones for their slots, since no piece
// may be dropped over the picture. Slot 14 fills all 40 hardware entries.
INSTANTIATE_TEST_SUITE_P(
    Slots, EndingFigures,
    testing::Values(FigureCase{"Slot0", 0, 12, Hardware::Colour, 0, 0}, FigureCase{"Slot1", 1, 8, Hardware::Colour, 0, 0},
                    FigureCase{"Slot2", 2, 12, Hardware::Colour, 0, 0}, FigureCase{"Slot3", 3, 12, Hardware::Colour, 0, 0},
                    FigureCase{"Slot5", 5, 16, Hardware::Colour, 0, 0}, FigureCase{"Slot6", 6, 24, Hardware::Colour, 0, 0},
                    FigureCase{"Slot7", 7, 16, Hardware::Colour, 0, 0}, FigureCase{"Slot11", 11, 16, Hardware::Colour, 0, 0},
                    FigureCase{"Slot12", 12, 28, Hardware::Colour, 0, 0},
                    FigureCase{"Slot13", 13, 20, Hardware::Colour, 0, 0},
                    FigureCase{"Slot14", 14, 40, Hardware::Colour, 0, 0},
                    FigureCase{"Slot0Monochrome", 0, 12, Hardware::Monochrome, 0, 0},
                    FigureCase{"Slot14Monochrome", 14, 40, Hardware::Monochrome, 0, 0},
                    FigureCase{"Slot0ClippedAt78", 0, 12, Hardware::Colour, 3, 0x78},
                    FigureCase{"Slot12ClippedAt82", 12, 28, Hardware::Colour, 3, 0x82},
                    FigureCase{"Slot13ClippedAtFF", 13, 20, Hardware::Colour, 3, 0xFF},
                    FigureCase{"Slot14ClippedAt78", 14, 40, Hardware::Colour, 3, 0x78}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST(FigureEntries, TelltaleEntries) {
    // slot 0's third figure at x 0: its left pieces at OAM X 8
    std::vector<OamEntry> slot0 = figures_model(0);
    // An entry is Y, X, tile and attributes. Two figures of four pieces come before this one, so
    // it starts at index 8. Its tiles start at 0x10, the start of block 2.
    EXPECT_EQ(slot0[8], (OamEntry{0x70 + 24 - 8, 8, 0x10, 2}));
    EXPECT_EQ(slot0[10], (OamEntry{0x70 + 24, 8, 0x12, 2}));
    // slot 12: four figures on block 3 with palette 3
    std::vector<OamEntry> slot12 = figures_model(12);
    // Three figures of four pieces fill entries 0 to 11, so the four figures meant here take 12 to
    // 27. Block 3 starts at tile 3 * 8 = 0x18, and its fourth tile is 0x1B.
    for (size_t i = 12; i < 28; ++i) EXPECT_EQ(slot12[i][3], 3) << i;
    EXPECT_EQ(slot12[12][2], 0x18);
    EXPECT_EQ(slot12[27][2], 0x1B);
    // slot 13: the two-piece figures of tiles $24 and $25, the lower pieces of
    // $2C in palette 3 + 1
    std::vector<OamEntry> slot13 = figures_model(13);
    // The lower pieces carry attribute 0x11, which added to palette 3 gives 0x14. Tile 0x1A is the
    // third of block 3.
    EXPECT_EQ(slot13[14], (OamEntry{0x30 + 24, 0x50 + 8, 0x1A, 0x14}));
    // The two pieces sit at dy -16 and -8 and use tiles 4 and 5 of block 4, which starts at 0x20.
    EXPECT_EQ(slot13[16], (OamEntry{0x40 + 24 - 16, 0x34 + 8, 0x24, 5}));
    EXPECT_EQ(slot13[17], (OamEntry{0x40 + 24 - 8, 0x34 + 8, 0x25, 5}));
}

// With the game selection at 0 the placement leaves the buffer and its count alone, even for slot
// 14, whose figures would fill the whole buffer.
TEST(FigureEntries, FirstGameWritesNoOam) {
    GuestCallOnBothPaths r = call(FIGURE_PLACEMENT, Hardware::Colour, 14, 0);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(OAM_BUFFER, 160), std::vector<uint8_t>(160, AROUND));
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
}

// Slot 0 needs 12 entries but only 10 are left after 30, so the last two are dropped. The cut
// falls inside the third figure, which keeps its upper two pieces.
TEST(FigureEntries, AfterOtherSpritesTheBufferEndsAtForty) {
    GuestCallOnBothPaths r = call(FIGURE_PLACEMENT, Hardware::Colour, 0, 1, [](GuestMachine& m) { m.write8(OAM_USED, 30); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 40);
    const std::vector<OamEntry> all = figures_model(0);
    EXPECT_EQ(field::oam_entries(r.translated, 30, 40), std::vector<OamEntry>(all.begin(), all.begin() + 10));
}

}  // namespace
