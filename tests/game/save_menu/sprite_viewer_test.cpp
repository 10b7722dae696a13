// The save-record menu's sprite viewer run frame by frame: the type and
// block rows, A loading a tile block and its palettes, and the metasprite's
// two frames, on both paths and both models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "record_menu_fixture.h"

// Drives the sprite viewer frame by frame through the RecordMenu fixture and checks work RAM, VRAM
// and the palette store. The chosen type and block sit in the first two bytes of WORK and the
// loaded pair in the next two. The direction keys change only the chosen pair; A copies it over,
// with the block clamped, and loads the tiles and palettes. Expected bytes are looked up in
// rom_data through the tables in bank 0x0F. SetUp lays filler over both destinations, so that
// loaded bytes differ from untouched ones.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace record_menu_fixture;

constexpr uint8_t SPRITE_VIEWER = 5;
constexpr uint16_t SPRITE_SET = 0xFFBF, SPRITE_FRAME = 0xFFC0, SPRITE_X = 0xFFBB;  // x word, then y word
constexpr uint16_t OBJ_PALETTES = 0xC7B8, OBJ_PALETTES_DIRTY = 0xC804, SPRITE_TILES = 0x8000;
constexpr uint16_t GRAPHICS_TABLE = 0x59D5, PALETTE_TABLE = 0x5D5D, PALETTE_POINTERS = 0x5D18;

// The built-in image's ROM (not a replacement the machines may load): the
// blocks and palettes that the tables as built name.
class Rom {
  public:
    // Meant for addresses from 0x4000 to 0x7FFF: bank 0x0F, address 0x59D5 is offset 0x3C000 +
    // 0x19D5 = 0x3D9D5 in the image.
    uint8_t byte(uint8_t bank, uint16_t address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
    uint16_t word(uint8_t bank, uint16_t address) {
        return uint16_t(byte(bank, address) | byte(bank, uint16_t(address + 1)) << 8);
    }
    std::vector<uint8_t> bytes(uint8_t bank, uint16_t address, size_t count) {
        // The copy reads straight on through the image, so a count that passes 0x7FFF continues in
        // the next bank instead of wrapping.
        const uint8_t* p = &rom_data[bank * 0x4000 + (address - 0x4000)];
        return std::vector<uint8_t>(p, p + count);
    }
    // The tile block of entry `block` of type `type`: its bytes, without the count.
    std::vector<uint8_t> block(uint8_t type, uint8_t block) {
        // GRAPHICS_TABLE holds a word per type, the address of a list of 3-byte entries: address
        // word, then bank. For type 64 the word is at 0x59D5 + 128 = 0x5A55, and block 2 is 6
        // bytes into the list. Nothing is clamped here, so callers pass the block that is shown.
        const uint16_t entry = uint16_t(word(0x0F, uint16_t(GRAPHICS_TABLE + 2 * type)) + 3 * block);
        const uint16_t address = word(0x0F, entry);
        const uint8_t bank = byte(0x0F, uint16_t(entry + 2));
        // The count stands in the block's own bank, not in bank 0x0F with the tables.
        const uint16_t count = word(bank, address);
        return bytes(bank, uint16_t(address + 2), count);
    }
    // Three lookups: the type's word leads to a list of record numbers, one byte per block, and
    // the record picks a 3-byte pointer of address and bank. Record 15, for example, has its
    // pointer at 0x5D18 + 45 = 0x5D45. The 16 bytes are two palettes of four colours.
    std::vector<uint8_t> palettes(uint8_t type, uint8_t block) {
        const uint8_t record = byte(0x0F, uint16_t(word(0x0F, uint16_t(PALETTE_TABLE + 2 * type)) + block));
        const uint16_t pointer = uint16_t(PALETTE_POINTERS + 3 * record);
        return bytes(byte(0x0F, uint16_t(pointer + 2)), word(0x0F, pointer), 16);
    }
};

class SpriteViewer : public RecordMenu {
  protected:
    explicit SpriteViewer(const GuestOptions& options = {}) : RecordMenu(options) { model_flag = true; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(enter(SPRITE_VIEWER, [](GuestMachine& g) {
            // Two palettes take 16 bytes; the 17th shows a copy that is too long.
            g.fill(OBJ_PALETTES, 17, 0x5A);
            g.write8(OBJ_PALETTES_DIRTY, 0);
        }));
        // Filled after the entry, so that whatever the entry may have put there is covered too.
        pair.both([](GuestMachine& g) { g.fill(SPRITE_TILES, 0x800, 0xA5); });
    }
    Rom rom;
};

struct WrapCase {
    const char* name;
    // The cursor is both the selected row and the offset of its value in WORK: 0 for the type, 1
    // for the block.
    uint8_t cursor, before, repeat, after;
};

// WithParamInterface and not TestWithParam, since SpriteViewer already brings in testing::Test and
// a second copy of that base would be ambiguous.
class SpriteViewerWrap : public SpriteViewer, public testing::WithParamInterface<WrapCase> {};

TEST_P(SpriteViewerWrap, StepsWithWrap) {
    const WrapCase& wc = GetParam();
    set(CURSOR, wc.cursor);
    set(uint16_t(WORK + wc.cursor), wc.before);
    // The key comes as a repeat without a new press, and that is enough for a step.
    ASSERT_NO_FATAL_FAILURE(frame(0, wc.repeat));
    EXPECT_EQ(m().read8(uint16_t(WORK + wc.cursor)), wc.after);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

// The block row runs to 5 even for type 0, which has four blocks; the limit of the type is applied
// only when A loads.
INSTANTIATE_TEST_SUITE_P(Rows, SpriteViewerWrap,
                         testing::Values(WrapCase{"TypeLeftFromZero", 0, 0, LEFT, 0x40},
                                         WrapCase{"TypeRightFromLimit", 0, 0x40, RIGHT, 0},
                                         WrapCase{"BlockLeftFromZero", 1, 0, LEFT, 5},
                                         WrapCase{"BlockRightFromLimit", 1, 5, RIGHT, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteViewer, SetUpAndRows) {
    EXPECT_EQ(vram(m(), 0x9863, 1)[0], 0x12);
    EXPECT_EQ(m().read(0xFFC1, 2), (std::vector<uint8_t>{0, 0}));
    // There are two rows, so UP from the first wraps to the second.
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    EXPECT_EQ(m().read8(CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 0);
    set(WORK + 1, 0x03);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x00));
    EXPECT_EQ(vram(m(), 0x98AC, 2), (std::vector<uint8_t>{0x00, 0x00})) << "the type row blinks";
    // Digit d is drawn as tile d + 1, so block 3 reads 01 04, while tile 00 is the blank.
    EXPECT_EQ(vram(m(), 0x98CC, 2), (std::vector<uint8_t>{0x01, 0x04}));
}

TEST_F(SpriteViewer, ValuesAloneChangeNeitherTilesNorPalettesNorTheSprite) {
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read(WORK, 4), (std::vector<uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(vram(m(), SPRITE_TILES, 0x800), std::vector<uint8_t>(0x800, 0xA5));
    EXPECT_EQ(m().read(OBJ_PALETTES, 16), std::vector<uint8_t>(16, 0x5A));
    EXPECT_EQ(m().read8(SPRITE_SET), 0);
    EXPECT_EQ(m().read(SPRITE_X, 4), (std::vector<uint8_t>{0x50, 0x00, 0x70, 0x00}));
}

struct LoadCase {
    const char* name;
    // The shown block is the wanted one limited to the type's last entry: type 51 has a single
    // entry, so a request for 5 shows 0.
    uint8_t type, block, shown_block;
};

class SpriteViewerLoad : public SpriteViewer, public testing::WithParamInterface<LoadCase> {};

TEST_P(SpriteViewerLoad, ALoadsTheBlocksTilesAndPalettes) {
    const LoadCase& lc = GetParam();
    set(WORK, lc.type);
    set(WORK + 1, lc.block);
    ASSERT_NO_FATAL_FAILURE(frame(A, A, 0x00));
    // The clamp touches only the loaded copy, and the chosen block stays as it was: type 51 with
    // block 5 leaves 51, 5, 51, 0.
    EXPECT_EQ(m().read(WORK, 4), (std::vector<uint8_t>{lc.type, lc.block, lc.type, lc.shown_block}));
    const std::vector<uint8_t> tiles = rom.block(lc.type, lc.shown_block);
    // An empty block would let the next comparison pass without testing anything.
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(vram(m(), SPRITE_TILES, tiles.size()), tiles);
    EXPECT_EQ(vram(m(), uint16_t(SPRITE_TILES + tiles.size()), 16), std::vector<uint8_t>(16, 0xA5)) << "nothing more";
    EXPECT_EQ(m().read(OBJ_PALETTES, 16), rom.palettes(lc.type, lc.shown_block));
    EXPECT_EQ(m().read8(OBJ_PALETTES + 16), 0x5A) << "palettes 0 and 1 only";
    EXPECT_EQ(m().read8(OBJ_PALETTES_DIRTY), 0x7F);
    EXPECT_EQ(m().read8(SPRITE_SET), lc.type);
    // A block has two frames, 2 * block and the one after it, so block 4 has 8 and 9.
    EXPECT_EQ(m().read8(SPRITE_FRAME), 2 * lc.shown_block);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x10));
    EXPECT_EQ(m().read8(SPRITE_FRAME), 2 * lc.shown_block + 1) << "the second frame while frame_counter bit 4 is set";
    // 0x2F has bits 0 to 3 and bit 5 set but bit 4 clear, so the first frame returns.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x2F));
    EXPECT_EQ(m().read8(SPRITE_FRAME), 2 * lc.shown_block);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0xC0));
    EXPECT_EQ(m().read8(SPRITE_FRAME), 2 * lc.shown_block) << "bits 6 and 7 of frame_counter pick nothing";
}

INSTANTIATE_TEST_SUITE_P(Blocks, SpriteViewerLoad,
                         testing::Values(LoadCase{"WalkerBlockOne", 0, 1, 1}, LoadCase{"MemberFigure", 3, 0, 0},
                                         LoadCase{"TypeFifteenBlockFour", 15, 4, 4},
                                         LoadCase{"OneEntryTypeClamped", 51, 5, 0},
                                         LoadCase{"LongestBlock", 62, 3, 0}, LoadCase{"TwoEntryType", 42, 5, 1},
                                         LoadCase{"SharedList", 64, 2, 2},
                                         LoadCase{"WalkerClampedToItsFourthBlock", 0, 5, 3},
                                         LoadCase{"TypeTwentyOneClamped", 21, 5, 3},
                                         LoadCase{"PaletteRecordFifteen", 40, 3, 3},
                                         LoadCase{"FiveEntryTypeClamped", 43, 5, 4},
                                         LoadCase{"SharedListClamped", 64, 5, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteViewer, BLeavesWithoutDrawing) {
    ASSERT_NO_FATAL_FAILURE(frame(B, B | RIGHT));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    // A drawn sprite leaves x 0x50 and y 0x70 here, so the zeros show that B left before the
    // drawing.
    EXPECT_EQ(m().read(SPRITE_X, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

class SpriteViewerMonochrome : public SpriteViewer {
  protected:
    SpriteViewerMonochrome() : SpriteViewer(GuestOptions{.model = GB_MODEL_DMG}) {}
};

TEST_F(SpriteViewerMonochrome, ALoadsTheTilesOnly) {
    set(WORK, 7);
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    const std::vector<uint8_t> tiles = rom.block(7, 0);
    EXPECT_EQ(vram(m(), SPRITE_TILES, tiles.size()), tiles);
    // On this model the filler in the palette store survives the load, and the dirty byte stays 0.
    EXPECT_EQ(m().read(OBJ_PALETTES, 16), std::vector<uint8_t>(16, 0x5A));
    EXPECT_EQ(m().read8(OBJ_PALETTES_DIRTY), 0);
}

}  // namespace
