// The battle's set-up 30:46E6 on both paths and all three machines: the
// battle cells, the members' battle fields, the screen it builds with the
// screen off (maps, scene buffer, tiles in their order, palette 3), the song
// by slot 0's type, and the screen on with the VBlank interrupt alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "battle/battle_frames.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, SGB_PALETTE_IDS = 0xC83F;
constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, SCX = 0xFF43, SCY = 0xFF42;
constexpr uint16_t SCENE_TILES = 0xC4C0, SCENE_ATTRS = 0xC580, GROUP_RECORDS = 0xD30A, BACKDROP = 0xD2B7;
constexpr uint16_t PALETTE_SCENE_TABLE = 0x5F66;  // bank $0F
constexpr uint8_t BLANK = 0x7E;

Bytes vram(GuestMachine& m, uint16_t address, size_t count, int bank = 0) {
    const uint8_t* p = m.ctx().vram + (address - 0x8000) + 0x2000 * bank;
    return Bytes(p, p + count);
}

// A battle of the second game without a backdrop (kind 0, types below $76):
// two groups, three enemies, one type twice so that it is numbered.
BattleStart plain_battle(uint32_t model) {
    BattleStart s;
    s.model = model;
    s.game = 1;
    s.party_count = 3;
    s.party_order = {2, 0, 1};
    s.enemies = {{0x30, 0}, {0x30, 0}, {0x31, 1}};
    s.groups = {0x30, 0x31};
    return s;
}

// The battle cells a set-up clears: the leftovers the test leaves in them
// before, and in the neighbours it must not touch.
const std::vector<std::pair<uint16_t, uint8_t>> leftovers = {
    {0xC9D8, 0x37},                  // encounter_counter
    {0xD2B9, 3},    {0xD2A2, 9},     // failed escapes, round
    {0xD2BB, 0x11}, {0xD2BC, 0x22},  // gold won
    {0xD2BD, 0x33}, {0xD2BE, 0x44},  // experience won
    {0xD2BF, 5},    {0xD2C0, 0x28},  // defeats, last type
    {0xD2C1, 2},    {0xD2C2, 0x66},  // result, engine counter
    {0xD2C5, 7},    {0xD2C7, 0xFF},  // join number, first strike
    {0xD2A1, 0x00},                  // status window
    {0xD2C3, 0x5C}, {0xD2C4, 0x5D}, {0xD2C6, 0x5E}, {0xD2B8, 0x01}, {0xC873, 4}};

TEST(BattleSetup, CellsFieldsAndScreenOnBothModels) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        BattleStart s = plain_battle(model);
        s.kind = 0;
        s.kind_args = 0x1234;
        s.cells = leftovers;
        BattleFrames b(s);
        ASSERT_FALSE(testing::Test::HasFailure());
        GuestMachine& m = b.m();
        // the cells of the set-up's table
        for (uint16_t cleared : {0xC9D8, 0xD2B9, 0xD2A2, 0xD2BB, 0xD2BC, 0xD2BD, 0xD2BE, 0xD2BF, 0xD2C0, 0xD2C1,
                                 0xD2C2, 0xD2C5, 0xD2C7, 0xC873}) {
            EXPECT_EQ(m.read8(cleared), 0) << std::hex << cleared;
        }
        EXPECT_EQ(m.read8(PARTY_FLAG), 0xFF);
        EXPECT_EQ(m.read8(0xD2C3), 0x5C);
        EXPECT_EQ(m.read8(0xD2C4), 0x5D);
        EXPECT_EQ(m.read8(0xD2C6), 0x5E) << "the byte between the join number and the first strike";
        EXPECT_EQ(m.read8(BATTLE_MUSIC), 0x85);
        EXPECT_EQ(m.read8(BATTLE_KIND), 0) << "battle_kind kept";
        EXPECT_EQ(m.read8(BATTLE_KIND_ARGS), 0x34);
        EXPECT_EQ(m.read8(BATTLE_KIND_ARGS + 1), 0x12);
        // scroll
        EXPECT_EQ(m.read8(SCROLL_X), 0);
        EXPECT_EQ(m.read8(SCROLL_Y), 0);
        EXPECT_EQ(m.read8(SCX), 0);
        EXPECT_EQ(m.read8(SCY), 0);
        // every member of the three positions: defence copied, status cleared
        for (int member = 0; member < 3; ++member) {
            const uint16_t r = record_address(member);
            EXPECT_EQ(m.read8(uint16_t(r + RECORD_BATTLE_DEFENCE)), 11 + member) << member;
            EXPECT_EQ(m.read8(uint16_t(r + RECORD_BATTLE_STATUS)), 0) << member;
        }
        // both BG maps blank; the scene rows and the frame drawn over them
        const Bytes maps = vram(m, 0x9800, 0x800);
        for (unsigned i = 0; i < 0x800; ++i) {
            const unsigned row = (i >> 5) & 31, column = i & 31;
            const bool scene = i < 0x400 && row >= 5 && row <= 10 && column < 20;
            const bool window = i < 0x400 && row >= 13 && row <= 17 && column < 20;
            if (!scene && !window) {
                ASSERT_EQ(maps[i], BLANK) << "map cell " << std::hex << i;
            }
        }
        EXPECT_EQ(m.read8(BACKDROP), 0xFF) << "no backdrop";
        // the scene buffer: the pictures over blank tiles and attribute 0
        Bytes tiles(192, BLANK), attrs(192, 0);
        for (int slot = 0; slot < 3; ++slot) {
            const uint8_t group = m.read8(uint16_t(slot_address(slot) + 1)) & 3;
            const uint8_t column = m.read8(uint16_t(slot_address(slot) + 2));
            const Bytes rec = m.read(uint16_t(GROUP_RECORDS + 4 * group), 4);
            uint8_t tile = rec[3];
            for (int y = 0; y < rec[1]; ++y) {
                for (int x = 0; x < rec[0]; ++x) {
                    const unsigned o = 32u * (rec[2] + y) + column + x;
                    tiles[o] = tile++;
                    if (b.colour()) attrs[o] = uint8_t(4 + group);
                }
            }
        }
        EXPECT_EQ(m.read(SCENE_TILES, 192), tiles);
        EXPECT_EQ(m.read(SCENE_ATTRS, 192), attrs);
        // and on the screen: rows 5-10, then the window frame at $99A0
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(vram(m, uint16_t(0x98A0 + 32 * row), 20), Bytes(tiles.begin() + 32 * row, tiles.begin() + 32 * row + 20))
                << "scene row " << row;
            if (b.colour()) {
                EXPECT_EQ(vram(m, uint16_t(0x98A0 + 32 * row), 20, 1),
                          Bytes(attrs.begin() + 32 * row, attrs.begin() + 32 * row + 20))
                    << "scene attributes row " << row;
            }
        }
        EXPECT_EQ(vram(m, 0x99A0, 20), (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A,
                                             0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65}));
        // the message canvas: tiles $28-$4B blank
        const Bytes canvas = vram(m, 0x9280, 36 * 16);
        for (size_t i = 0; i < canvas.size(); ++i) ASSERT_EQ(canvas[i], i % 2 ? 0x00 : 0xFF) << "canvas byte " << i;
        EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE), 2);
        EXPECT_EQ(m.read8(TEXT_CANVAS_SIZE + 1), 18);
        // palettes: 3 the flash palette on colour only, the others kept
        Bytes palettes(64);
        const uint8_t paper[8] = {0x94, 0x52, 0xFF, 0x7F, 0xD6, 0x5A, 0x00, 0x00};
        for (int i = 0; i < 64; ++i) palettes[size_t(i)] = i < 8 ? paper[i] : uint8_t(0x40 + i);
        if (b.colour()) {
            for (int i = 24; i < 30; ++i) palettes[size_t(i)] = 0xFF;
            palettes[30] = palettes[31] = 0x00;
        }
        const Bytes after = m.read(BG_PALETTES, 64);
        for (int i = 0; i < 64; ++i) {
            if (i >= 32 && b.colour()) continue;  // 4-7: the enemies' and the backdrop's
            EXPECT_EQ(after[size_t(i)], palettes[size_t(i)]) << "palette byte " << i;
        }
        // the song requested, the fade started, the screen on with VBlank alone
        EXPECT_EQ(b.setup_music, 0x85);
        EXPECT_NE(m.read8(FADE_STATE), 0);
        EXPECT_EQ(b.setup_lcdc, 0x83) << "LCDC from its shadow, the screen on";
        EXPECT_EQ(b.setup_ie, 0x01) << "VBlank alone";
        EXPECT_EQ(b.setup.translated.regs.pc, 0xDEF0);
        EXPECT_EQ(m.ctx().ime, 1);
    }
}

TEST(BattleSetup, PartyOfFewerMembersLeavesTheOtherRecords) {
    for (uint8_t count : {1, 2}) {
        SCOPED_TRACE(int(count));
        BattleStart s = plain_battle(GB_MODEL_CGB);
        s.party_count = count;
        s.party_order = {1, 2, 0};
        BattleFrames b(s);
        for (int position = 0; position < 3; ++position) {
            const uint16_t r = record_address(s.party_order[size_t(position)]);
            const bool set = position < count;
            EXPECT_EQ(b.m().read8(uint16_t(r + RECORD_BATTLE_DEFENCE)),
                      set ? 11 + s.party_order[size_t(position)] : 0x5A) << position;
            EXPECT_EQ(b.m().read8(uint16_t(r + RECORD_BATTLE_STATUS)), set ? 0 : 0xA5) << position;
        }
    }
}

// Tiles $4C-$7F: the window set, then the names over $54-$5F, the word over
// $7A-$7D, the status marks over $4E-$50. Each part is compared with what
// its routine or its content gives on its own.
TEST(BattleSetup, TilesInTheirOrder) {
    for (uint8_t game : {0, 1}) {
        SCOPED_TRACE(int(game));
        BattleStart s = plain_battle(GB_MODEL_CGB);
        s.game = game;
        BattleFrames b(s);
        Bytes expected = built_content("window_tiles.bin");
        ASSERT_EQ(expected.size(), 832u);
        // names: home $1F40 on a machine with the same party, tiles cleared first
        GuestMachine names(GuestPath::Translated);
        names.write8(LCDC, 0);
        names.write8(GAME_SELECT, game);
        put_party(names, s);
        names.write(0x94C0, expected);
        ASSERT_TRUE(names.call(0x00, 0x1F40).returned);
        const Bytes name_tiles = vram(names, 0x9540, 12 * 16);
        std::copy(name_tiles.begin(), name_tiles.end(), expected.begin() + (0x54 - 0x4C) * 16);
        // the word: message 1/0 of the second bank-$0E table printed into four tiles
        GuestMachine word(GuestPath::Translated);
        word.write8(LCDC, 0);
        word.set_hl(0x97A0), word.set_de(0x0401);
        ASSERT_TRUE(word.call(0x00, 0x0931).returned);
        word.write8(MSG_GROUP, 1), word.write8(MSG_INDEX, 0);
        ASSERT_TRUE(word.call(0x0E, 0x4024).returned);
        const Bytes word_tiles = vram(word, 0x97A0, 64);
        std::copy(word_tiles.begin(), word_tiles.end(), expected.begin() + (0x7A - 0x4C) * 16);
        EXPECT_NE(word_tiles, Bytes(64, 0)) << "the word prints";
        // the marks
        const Bytes marks = built_content("battle/status_marks.2bpp");
        ASSERT_EQ(marks.size(), 48u);
        std::copy(marks.begin(), marks.end(), expected.begin() + (0x4E - 0x4C) * 16);
        EXPECT_EQ(vram(b.m(), 0x94C0, 832), expected);
    }
}

// The song by the whole type byte of slot 0, for each game.
TEST(BattleSetup, SongBySlotZeroType) {
    struct Case {
        const char* name;
        uint8_t game;
        std::vector<std::pair<uint8_t, uint8_t>> enemies;
        std::vector<uint8_t> groups;
        uint8_t slot_0_type;  // written over slot 0 after the layout; 0 keeps it
        uint8_t song;
    };
    const Case cases[] = {
        {"FirstGameSpecial", 0, {{0x28, 0}}, {0x28}, 0, 0x97},
        {"FirstGameOrdinary", 0, {{0x01, 0}}, {0x01}, 0, 0x82},
        {"FirstGameSpecialInSlotOne", 0, {{0x01, 0}, {0x28, 1}}, {0x01, 0x28}, 0, 0x82},
        {"FirstGameSpecialDefeated", 0, {{0x28, 0}}, {0x28}, 0xA8, 0x82},
        {"FirstGameSecondSpecial", 0, {{0x7A, 0}}, {0x7A}, 0, 0x82},
        {"SecondGameSpecial", 1, {{0x7A, 0}}, {0x7A}, 0, 0xAE},
        {"SecondGameOrdinary", 1, {{0x30, 0}}, {0x30}, 0, 0x85},
        {"SecondGameFirstSpecial", 1, {{0x28, 0}}, {0x28}, 0, 0x85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleStart s;
        s.game = c.game;
        s.enemies = c.enemies;
        s.groups = c.groups;
        if (c.slot_0_type) s.cells = {{slot_address(0), c.slot_0_type}};
        BattleFrames b(s);
        EXPECT_EQ(b.m().read8(BATTLE_MUSIC), c.song);
        EXPECT_EQ(b.setup_music, c.song);
    }
}

// On a Super Game Boy the set-up sends the palette set of scene 0 without an
// attribute file change; elsewhere no packet is built.
TEST(BattleSetup, SuperGameBoyPaletteScene) {
    for (bool sgb : {true, false}) {
        SCOPED_TRACE(sgb ? "Super Game Boy" : "monochrome");
        BattleStart s = plain_battle(GB_MODEL_DMG);
        s.sgb = sgb;
        s.cells = {{PALETTE_SCENE, 5}, {SGB_ATTR_FILE, 3}};
        for (int i = 0; i < 8; ++i) s.cells.push_back({uint16_t(SGB_PALETTE_IDS + i), 0xEE});
        BattleFrames b(s);
        GuestMachine& m = b.m();
        EXPECT_EQ(m.read8(PALETTE_SCENE), 0);
        EXPECT_EQ(m.read8(SGB_ATTR_FILE), 0);
        const uint8_t* scene0 = rom_data + 0x0F * 0x4000 + (PALETTE_SCENE_TABLE - 0x4000);
        EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), sgb ? Bytes(scene0, scene0 + 8) : Bytes(8, 0xEE))
            << "the palette set of scene 0 sent";
        Bytes pattern;
        for (int i = 8; i < 64; ++i) pattern.push_back(uint8_t(0x40 + i));
        EXPECT_EQ(m.read(uint16_t(BG_PALETTES + 8), 56), pattern) << "no palette byte written";
        EXPECT_EQ(b.setup_ie, 0x01);
    }
}

}  // namespace
