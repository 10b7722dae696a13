// The figure start entries: the row each number selects (weapon rows with
// the second game's offset, heavy blows, effect and spell rows), the empty
// row, and with the home services in place the tile set unpacked to $8000,
// the palettes copied on the colour machine only and the entry that starts in
// the interpreter.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "figure_support.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Calls the start entries in FIGURE_BANK and checks what they leave: the request number, the
// chosen row in FIGURE_STATE and, after a full run, the tiles at 0x8000 and the palettes. A
// weapon, effect or spell number leads to a row of four bytes, while START_ROW is handed the row's
// address. The row tests cut the call short, because the row is recorded before the tiles load;
// the load tests let it run until it returns. Before each call prepare sets the inputs and lays
// 0xAA over the request and the state, so that unwritten bytes stand out.
constexpr uint16_t WEAPON_START = 0x414D;
constexpr uint16_t EFFECT_START = 0x4176;
// Spell n uses effect row n + 3, so spells 0 to 31 take rows 3 to 34.
constexpr uint16_t SPELL_START = 0x417B;
constexpr uint16_t START_ROW = 0x418B;    // HL = the row
constexpr uint16_t RAM_ROW = 0xDD00;
constexpr uint16_t NUMBER = 0xFFCD;
constexpr uint16_t HEAVY = 0xFFCE;
constexpr uint16_t GAME_SELECT = 0xC8EA;
constexpr uint16_t CGB_FLAG = 0xC7FE;
constexpr uint16_t OBJ_PALETTES = 0xC7B8;
constexpr uint16_t OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t TILE_SET_TABLE = 0x4001;
constexpr uint8_t TILE_BANK = 0x38;
constexpr uint16_t PALETTE_TABLE = 0x4C01;

struct Start {
    const char* name;
    uint16_t entry;
    // The heavy byte works as a flag: 1 and 2 both select the heavy blow. The game byte is 0 for
    // the first game and 1 for the second.
    uint8_t number, heavy, game;
    std::vector<uint8_t> row;  // tile set, type, palette, mode
};

// The row in s is not used here, so callers that only need the inputs pass it empty.
void prepare(GuestMachine& m, const Start& s) {
    m.write8(NUMBER, s.number);
    m.write8(HEAVY, s.heavy);
    m.write8(GAME_SELECT, s.game);
    // One byte of request and the six bytes of state right behind it.
    m.fill(FIGURE_REQUEST, 7, 0xAA);
}

class FigureRows : public testing::TestWithParam<Start> {};

// The row is recorded before the tile set is read, so this holds whatever
// the home services do afterwards; the call is cut short.
TEST_P(FigureRows, RecordsTheRow) {
    const Start& s = GetParam();
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        prepare(m, s);
        m.call(FIGURE_BANK, s.entry, 2000);
        const std::vector<uint8_t> state = m.read(FIGURE_STATE, 6);
        EXPECT_EQ(m.read8(FIGURE_REQUEST), s.number) << guest_path_name(path);
        // The type is stored twice, at offsets 1 and 2, and the sixth byte is left alone.
        EXPECT_EQ(state, (std::vector<uint8_t>{s.row[0], s.row[1], s.row[1], s.row[2], s.row[3], 0xAA}))
            << guest_path_name(path);
    }
}

// In the second game number 0 stays row 0, while 0x24 becomes row 8 and 0x29 row 13, both less
// 0x1C; the heavy half of row 13 is 1B 3A 08 00. Effects and spells take no notice of game or
// heavy, so spell 0 with both set still reads effect row 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, FigureRows,
    testing::Values(Start{"FirstGameWeaponThree", WEAPON_START, 3, 0, 0, {0x00, 0x00, 0x04, 0x00}},
                    Start{"SecondGameNoWeaponIsRowZero", WEAPON_START, 0, 0, 1, {0x03, 0x08, 0x02, 0x02}},
                    Start{"SecondGameFirstWeaponIsRowEight", WEAPON_START, 0x24, 0, 1, {0x03, 0x08, 0x07, 0x02}},
                    Start{"SecondGameHeavyBlow", WEAPON_START, 0x29, 1, 1, {0x1B, 0x3A, 0x08, 0x00}},
                    Start{"FirstGameHeavyBlow", WEAPON_START, 7, 2, 0, {0x00, 0x31, 0x07, 0x00}},
                    Start{"EffectRowIgnoresGameAndHeavy", EFFECT_START, 1, 1, 1, {0x08, 0x12, 0x09, 0x01}},
                    Start{"SpellIsEffectRowPlusThree", SPELL_START, 0, 1, 1, {0x0D, 0x19, 0x0E, 0x00}},
                    Start{"LastSpell", SPELL_START, 31, 0, 0, {0x13, 0x25, 0x14, 0x00}}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

// The row tables in full: weapons (attack and heavy blow) and effect rows.
std::vector<uint8_t> recorded_row(uint16_t entry, uint8_t number, uint8_t heavy) {
    std::vector<uint8_t> state;
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        prepare(m, Start{"", entry, number, heavy, 0, {}});
        m.call(FIGURE_BANK, entry, 2000);
        const std::vector<uint8_t> s = m.read(FIGURE_STATE, 5);
        // The interpreter runs first, so on the second pass state holds its bytes to compare with.
        // A fatal ASSERT cannot stand here, because the function returns a value.
        if (path == GuestPath::Translated) {
            EXPECT_EQ(s, state) << "the paths differ, number " << int(number);
        }
        state = s;
    }
    // Offset 2 repeats the type and is dropped, which leaves the four bytes in the order of the
    // table.
    return {state[0], state[1], state[3], state[4]};
}

TEST(FigureRowTables, EveryWeaponRowAttackAndHeavyBlow) {
    // Each row is an attack half and a heavy-blow half of four bytes. The two halves agree in
    // palette and mode and differ in type, while the tile set changes only in some rows: row 0
    // goes from 03 08 to 1A 30, row 3 from 00 00 to 00 02.
    const uint8_t rows[24][8] = {
        {0x03, 0x08, 0x02, 0x02, 0x1A, 0x30, 0x02, 0x02}, {0x03, 0x08, 0x06, 0x02, 0x1A, 0x30, 0x06, 0x02},
        {0x03, 0x08, 0x04, 0x02, 0x1A, 0x30, 0x04, 0x02}, {0x00, 0x00, 0x04, 0x00, 0x00, 0x02, 0x04, 0x00},
        {0x06, 0x10, 0x08, 0x01, 0x06, 0x3C, 0x08, 0x01}, {0x00, 0x00, 0x05, 0x00, 0x00, 0x02, 0x05, 0x00},
        {0x01, 0x04, 0x02, 0x00, 0x01, 0x33, 0x02, 0x00}, {0x04, 0x0C, 0x07, 0x00, 0x00, 0x31, 0x07, 0x00},
        {0x03, 0x08, 0x07, 0x02, 0x1A, 0x30, 0x07, 0x02}, {0x03, 0x08, 0x04, 0x02, 0x1A, 0x30, 0x04, 0x02},
        {0x00, 0x00, 0x04, 0x00, 0x00, 0x02, 0x04, 0x00}, {0x03, 0x08, 0x00, 0x02, 0x1A, 0x30, 0x00, 0x02},
        {0x00, 0x00, 0x01, 0x00, 0x00, 0x02, 0x01, 0x00}, {0x05, 0x0E, 0x08, 0x00, 0x1B, 0x3A, 0x08, 0x00},
        {0x03, 0x08, 0x03, 0x02, 0x1A, 0x30, 0x03, 0x02}, {0x00, 0x00, 0x08, 0x00, 0x00, 0x02, 0x08, 0x00},
        {0x00, 0x00, 0x05, 0x00, 0x00, 0x02, 0x05, 0x00}, {0x03, 0x09, 0x04, 0x02, 0x03, 0x37, 0x04, 0x02},
        {0x00, 0x00, 0x06, 0x00, 0x00, 0x02, 0x06, 0x00}, {0x04, 0x0C, 0x07, 0x00, 0x00, 0x31, 0x07, 0x00},
        {0x00, 0x00, 0x07, 0x00, 0x00, 0x02, 0x07, 0x00}, {0x00, 0x0A, 0x06, 0x00, 0x00, 0x38, 0x06, 0x00},
        {0x02, 0x06, 0x03, 0x00, 0x02, 0x35, 0x03, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}};
    for (uint8_t row = 0; row < 24; ++row) {  // the first game indexes every row directly
        EXPECT_EQ(recorded_row(WEAPON_START, row, 0), std::vector<uint8_t>(rows[row], rows[row] + 4)) << "attack " << int(row);
        EXPECT_EQ(recorded_row(WEAPON_START, row, 1), std::vector<uint8_t>(rows[row] + 4, rows[row] + 8))
            << "heavy blow " << int(row);
    }
}

TEST(FigureRowTables, EveryEffectRow) {
    // Only the first byte of a row is tested for this mark; {N} leaves the other three at 0, and
    // they are not compared.
    constexpr uint8_t N = 0xFF;  // no figure
    const uint8_t rows[35][4] = {
        {0x07, 0x11, 0x03, 0x01}, {0x08, 0x12, 0x09, 0x01}, {0x09, 0x13, 0x0C, 0x01}, {0x0D, 0x19, 0x0E, 0x00},
        {0x17, 0x2D, 0x18, 0x01}, {0x10, 0x1F, 0x11, 0x00}, {0x16, 0x2B, 0x17, 0x00}, {0x0B, 0x15, 0x0D, 0x00},
        {0x0C, 0x17, 0x0D, 0x00}, {N},                      {N},                      {N},
        {N},                      {0x0D, 0x19, 0x0E, 0x00}, {0x17, 0x2D, 0x18, 0x01}, {0x19, 0x2F, 0x1B, 0x01},
        {0x11, 0x21, 0x12, 0x00}, {N},                      {0x10, 0x1F, 0x11, 0x00}, {0x16, 0x2B, 0x17, 0x00},
        {0x12, 0x23, 0x13, 0x00}, {0x0F, 0x1D, 0x10, 0x00}, {0x0E, 0x1B, 0x0F, 0x00}, {0x18, 0x2E, 0x19, 0x01},
        {0x0B, 0x15, 0x0D, 0x00}, {0x0C, 0x17, 0x0D, 0x00}, {0x0A, 0x3D, 0x0D, 0x00}, {N},
        {N},                      {N},                      {N},                      {N},
        {N},                      {N},                      {0x13, 0x25, 0x14, 0x00}};
    for (uint8_t row = 0; row < 35; ++row) {
        // For an empty row the expected bytes are the filler from prepare, as nothing reaches the
        // state.
        const std::vector<uint8_t> want =
            rows[row][0] == N ? std::vector<uint8_t>(4, 0xAA) : std::vector<uint8_t>(rows[row], rows[row] + 4);
        EXPECT_EQ(recorded_row(EFFECT_START, row, 0), want) << "effect row " << int(row);
    }
}

TEST(FigureStart, EmptyRowWritesOnlyTheRequest) {
    // These are effect rows 9, 12, 17, 27 and 33: both ends of the empty run 9 to 12, the single
    // row 17 and both ends of the run 27 to 33.
    for (uint8_t spell : {6, 9, 14, 24, 30}) {
        GuestCallOnBothPaths r = call_on_both_paths(FIGURE_BANK, SPELL_START, [&](GuestMachine& m) {
            prepare(m, Start{"", SPELL_START, spell, 0, 0, {}});
            // The colour flag is on, so that a palette copy would show if the entry went on past
            // the empty row.
            m.write8(CGB_FLAG, 1);
            m.fill(OBJ_PALETTES, 64, 0x5A);
            // With the LCD off, VRAM can be written and read at any time, so the filler lands and
            // the later read is real.
            m.write8(0xFF40, 0);
            m.fill(0x8000, 0x10, 0x5A);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(FIGURE_REQUEST), spell);
        EXPECT_EQ(r.translated.read(FIGURE_STATE, 6), std::vector<uint8_t>(6, 0xAA));
        EXPECT_EQ(r.translated.read(OBJ_PALETTES, 64), std::vector<uint8_t>(64, 0x5A));
        EXPECT_EQ(r.translated.read(0x8000, 0x10), std::vector<uint8_t>(0x10, 0x5A));
    }
}

// The unpacked length of a tile set, from its block's first word.
uint16_t tile_set_length(uint8_t set) {
    // The inner word is the block's address, which for set 3 is read at 0x4001 + 6 = 0x4007.
    return rom_word(TILE_BANK, rom_word(TILE_BANK, uint16_t(TILE_SET_TABLE + 2 * set)));
}

struct Loaded {
    const char* name;
    uint16_t entry;
    uint8_t number;
    uint32_t model;
    // For START_ROW these two are inputs that go into the row; for the other entries they are what
    // the number is expected to select.
    uint8_t tile_set, palette;
    int palette_bytes;  // -1: none copied
};

class FigureLoad : public testing::TestWithParam<Loaded> {};

TEST_P(FigureLoad, TilesAndPalettes) {
    const Loaded& l = GetParam();
    GuestOptions options;
    options.model = l.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        FIGURE_BANK, l.entry,
        [&](GuestMachine& m) {
            prepare(m, Start{"", l.entry, l.number, 0, 0, {}});
            // This entry gets its row by address in HL and not by number. That lets the test use
            // palettes 0x1C and 0x1D, which no row of the weapon and effect tables above holds.
            if (l.entry == START_ROW) {
                m.write(RAM_ROW, std::vector<uint8_t>{l.tile_set, 0x08, l.palette, 0x02});
                m.set_hl(RAM_ROW);
            }
            // The flag is made to agree with the model, since the palette copy is expected on the
            // colour machine only.
            m.write8(CGB_FLAG, l.model == GB_MODEL_CGB ? 1 : 0);
            // Eight palettes of 8 bytes and one guard byte after them.
            m.fill(OBJ_PALETTES, 65, 0x5A);
            m.write8(OBJ_PALETTES_DIRTY, 0);
        },
        options, 20'000'000);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // VRAM from $8000 holds the set as the test unpacks it
    size_t block_size = 0;
    const std::vector<uint8_t> tiles =
        unpack_block(TILE_BANK, rom_word(TILE_BANK, uint16_t(TILE_SET_TABLE + 2 * l.tile_set)), &block_size);
    m.write8(0xFF40, 0x00);  // LCD off, so that the test reads VRAM in any mode
    EXPECT_EQ(m.read(0x8000, tiles.size()), tiles);
    // Checks the test's own unpacker against the length word in the block, as a result that is too
    // short would still pass the comparison above.
    EXPECT_EQ(tiles.size(), tile_set_length(l.tile_set));
    const std::vector<uint8_t> palettes = m.read(OBJ_PALETTES, 64);
    EXPECT_EQ(m.read8(OBJ_PALETTES + 64), 0x5A) << "nothing copied past the palettes";
    // Without a copy the whole store keeps its filler and the dirty byte stays 0; the checks
    // further down hold only after a copy.
    if (l.palette_bytes < 0) {
        EXPECT_EQ(palettes, std::vector<uint8_t>(64, 0x5A));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
        return;
    }
    for (int i = 0; i < 64; ++i) {
        // Palette p starts at 0x4C01 + 8 * p, and a longer copy runs on into the palettes behind
        // it: 0x19 with 16 bytes starts at 0x4CC9 and takes in 0x1A. Bytes past the count keep the
        // filler.
        const uint8_t want =
            i < l.palette_bytes ? rom_byte(FIGURE_BANK, uint16_t(PALETTE_TABLE + 8 * l.palette + i)) : 0x5A;
        EXPECT_EQ(palettes[size_t(i)], want) << "byte " << i;
    }
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    if (l.entry == EFFECT_START) {
        EXPECT_TRUE(ran_translated(r.translated_call, 2));  // the load and the jump
    }
}

// The palette number decides how many are copied, not the mode: effect row 1, spell 20 and spell
// 12 all have mode 1 and copy three, two and one. The last two cases use rows that differ only in
// the palette, 0x1C and 0x1D, and copy eight and three.
INSTANTIATE_TEST_SUITE_P(Rows, FigureLoad,
                         testing::Values(Loaded{"EffectRowOneCopiesThreePalettes", EFFECT_START, 1, GB_MODEL_CGB, 8, 9,
                                                24},
                                         Loaded{"SpellTwentyCopiesTwo", SPELL_START, 20, GB_MODEL_CGB, 0x18, 0x19, 16},
                                         Loaded{"WeaponCopiesOne", WEAPON_START, 1, GB_MODEL_CGB, 3, 6, 8},
                                         Loaded{"MonochromeCopiesNone", EFFECT_START, 1, GB_MODEL_DMG, 8, 9, -1},
                                         Loaded{"SpellFourCopiesOne", SPELL_START, 4, GB_MODEL_CGB, 0x0B, 0x0D, 8},
                                         Loaded{"SpellTwelveCopiesOne", SPELL_START, 12, GB_MODEL_CGB, 0x19, 0x1B, 8},
                                         Loaded{"WeaponElevenPaletteZero", WEAPON_START, 11, GB_MODEL_CGB, 3, 0, 8},
                                         Loaded{"Palette1CCopiesEight", START_ROW, 0, GB_MODEL_CGB, 3, 0x1C, 64},
                                         Loaded{"Palette1DCopiesThree", START_ROW, 0, GB_MODEL_CGB, 3, 0x1D, 24}),
                         [](const testing::TestParamInfo<Loaded>& info) { return std::string(info.param.name); });

}  // namespace
