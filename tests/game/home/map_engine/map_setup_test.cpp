// Map set-up and first draw on both paths: the current-map variables, and
// both VRAM banks' BG maps against a model computed from the map sources, for
// the world maps of both games and for field maps, lit and dark, with the LCD
// off and on and on monochrome hardware.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "translation_checks.h"
#include "map_model.h"
#include "test_map.h"

namespace {

using namespace quillfire_test;

// Puts guest memory into a known state, runs a guest routine through call_on_both_paths and
// requires an empty difference before it inspects the translated machine. World maps and whole
// field set-ups enter at 0x2FD1; the field draw on its own enters through a small stub that jumps
// to 0x3054, so light and objects can vary without the header copy. The VRAM result is compared
// with a BgModel built from the map source, and the fourteen bytes at MAP_VARIABLES with values
// worked out from the header or the game's tables.
constexpr uint16_t LCDC = 0xFF40, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
constexpr uint16_t CGB_FLAG = 0xC7FE, BG_PALETTES = 0xC778, BG_PALETTES_DIRTY = 0xC803, GAME_SELECT = 0xC8EA;
constexpr uint16_t FIELD_STATUS = 0xC8EC, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, EVENT_FLAGS = 0xD236;
constexpr uint16_t MAP_VARIABLES = 0xC8D3, LIGHT_MODE = 0xD283, LIGHT_SIZE = 0xD3C5;
constexpr uint16_t OBJECT_LIST = 0xCC77, FIRST_BG_OBJECT = 0xCC56;
constexpr uint8_t CALLER_BANK = 0x23;

// The offset counts from 0x9800, which is 0x1800 into a bank of 0x2000 bytes: bank 1 with offset
// 0x39C reads vram[0x3B9C], whatever bank the guest has selected.
uint8_t vram_at(const GuestMachine& m, int bank, int offset) { return m.ctx().vram[bank * 0x2000 + 0x1800 + offset]; }

// Compares the machine's BG maps with the model; `colour`: bank 1 holds the
// attributes, else it is untouched (0).
void expect_bg_maps(const GuestMachine& m, const BgModel& model, bool colour) {
    int known = 0, wrong_tiles = 0, wrong_attributes = 0;
    for (int i = 0; i < 1024; ++i) {
        if (model.tiles[size_t(i)]) {
            ++known;
            // The count rises on each mismatch but messages stop after four, so a wholly wrong map
            // gives a short log and still a full total.
            if (vram_at(m, 0, i) != *model.tiles[size_t(i)] && wrong_tiles++ < 4) {
                ADD_FAILURE() << "tile at $" << std::hex << 0x9800 + i << ": $" << int(vram_at(m, 0, i)) << ", model $"
                              << int(*model.tiles[size_t(i)]);
            }
        }
        // Without colour, bank 1 must read 0 in all 1024 cells, even those the model does not
        // know; with colour, unknown cells are skipped.
        const std::optional<uint8_t> attribute = colour ? model.attributes[size_t(i)] : std::optional<uint8_t>(0);
        if (attribute && vram_at(m, 1, i) != *attribute && wrong_attributes++ < 4) {
            ADD_FAILURE() << "attribute at $" << std::hex << 0x9800 + i << ": $" << int(vram_at(m, 1, i)) << ", model $"
                          << int(*attribute);
        }
    }
    // A model with no known tile would otherwise pass, as no tile would have been compared.
    EXPECT_GT(known, 0);
    EXPECT_EQ(wrong_tiles, 0);
    EXPECT_EQ(wrong_attributes, 0);
}

void set_scroll(GuestMachine& m, uint16_t x, uint16_t y) {
    m.write8(SCROLL_X, uint8_t(x)), m.write8(SCROLL_X + 1, uint8_t(x >> 8));
    m.write8(SCROLL_Y, uint8_t(y)), m.write8(SCROLL_Y + 1, uint8_t(y >> 8));
}

// A machine ready for a set-up: colour (or not), the LCD off unless asked,
// an empty object list, the caller's bank mapped.
void prepare_machine(GuestMachine& m, bool colour, bool lcd_on) {
    m.write8(CGB_FLAG, colour ? 1 : 0);
    // Bit 7 of LCDC is clear in 0x11, which turns the screen off. With lcd_on the register keeps
    // the value the machine started with.
    if (!lcd_on) m.write8(LCDC, 0x11);
    // 0xFF in the first byte ends the list at once. An object must be written after this call, or
    // its record would lose its first byte.
    m.write8(OBJECT_LIST, 0xFF);
    m.write8(FIRST_BG_OBJECT, 0);
    m.write8(LIGHT_MODE, 0);
    m.map_bank(CALLER_BANK);
}

struct WorldCase {
    const char* name;
    uint8_t game;
    bool flag0;
    uint16_t scroll_x, scroll_y;
    bool colour = true, lcd_on = false;
};

class WorldSetUp : public testing::TestWithParam<WorldCase> {};

TEST_P(WorldSetUp, TablesOfTheGameAndTheWholeBgMap) {
    const WorldCase& w = GetParam();
    GuestOptions options;
    options.model = w.colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    const std::vector<uint8_t> kept = {0x05, 0x04, 0x11, 0x11, 0x22, 0x22, 0x33,
                                       0x33, 0x50, 0x46, 0x44, 0x44, 0x55, 0x55};
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x2FD1,
        [&](GuestMachine& m) {
            prepare_machine(m, w.colour, w.lcd_on);
            m.write(MAP_VARIABLES, kept);
            m.write8(GAME_SELECT, w.game);
            m.write8(MAP_GROUP, 0);
            // Event flag 0 is the top bit of this byte. The clear case sets the other seven bits,
            // so a routine that tested a wrong bit would pick the wrong tables.
            m.write8(EVENT_FLAGS, w.flag0 ? 0x80 : 0x7F);
            m.fill(BG_PALETTES, 64, 0x3C);
            m.write8(BG_PALETTES_DIRTY, 0);
            set_scroll(m, w.scroll_x, w.scroll_y);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    GuestMachine& m = r.translated;

    const uint16_t tileset = w.game == 0 ? 0x4001 : 0x46A3;
    // The flag matters just for the second game, whose two tile tables start 0x400 bytes apart:
    // 256 metatiles of four bytes. FirstGameWrapsAt128 sets it and still expects 0x4EA8.
    const uint16_t tiles = w.game == 0 ? 0x4EA8 : w.flag0 ? 0x52A8 : 0x56A8;
    const uint16_t attributes = w.game == 0 ? 0x5AA8 : w.flag0 ? 0x5EA8 : 0x62A8;
    std::vector<uint8_t> expected = kept;
    // Eight bytes change: the tile pointer at +2, the attribute pointer at +4, the bank at both +8
    // and +9, and the tileset pointer at +10, low bytes first. For the first game +2 and +3 become
    // 0xA8 and 0x4E. The other six must keep their filler.
    expected[2] = uint8_t(tiles), expected[3] = uint8_t(tiles >> 8);
    expected[4] = uint8_t(attributes), expected[5] = uint8_t(attributes >> 8);
    expected[8] = 0x4E, expected[9] = 0x4E;
    expected[10] = uint8_t(tileset), expected[11] = uint8_t(tileset >> 8);
    EXPECT_EQ(m.read(MAP_VARIABLES, 14), expected);
    EXPECT_EQ(m.read(BG_PALETTES, 64), std::vector<uint8_t>(64, 0x3C)) << "the field mode loads world palettes";
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    EXPECT_EQ(m.ctx().vram_bank, 0);

    const sm83maps::MapSource world = map_source(w.game == 0 ? "world1" : "world2");
    ASSERT_EQ(world.world, w.game + 1) << world.name;
    const MetatileSet set = metatile_set(w.game == 0 ? "world1" : w.flag0 ? "world2_flag_set" : "world2_flag_clear");
    // Cell numbers are 8-bit, so the second game's map wraps at 256 by itself. The first game's
    // needs the mask: from scroll 0x07C0 the screen starts at cell 124, and cell 130 is read as
    // cell 2.
    const BgModel model = first_draw_model(w.scroll_x, w.scroll_y, set, [&](uint8_t x, uint8_t y) {
        return std::optional<uint8_t>(w.game == 0 ? world.cell(x & 127, y & 127) : world.cell(x, y));
    });
    expect_bg_maps(m, model, w.colour);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldSetUp,
                         testing::Values(WorldCase{"FirstGameAtTheOrigin", 0, false, 0x0000, 0x0000},
                                         WorldCase{"FirstGameWrapsAt128", 0, true, 0x07C0, 0x0790},
                                         WorldCase{"FirstGameMidMap", 0, false, 0x0340, 0x0280},
                                         WorldCase{"SecondGameFlagSet", 1, true, 0x0000, 0x0000},
                                         WorldCase{"SecondGameFlagClearAcrossRowBanks", 1, false, 0x0720, 0x0400},
                                         WorldCase{"SecondGameWrapsAt256", 1, true, 0x0FE0, 0x0F00},
                                         WorldCase{"Monochrome", 0, false, 0x0340, 0x0280, false},
                                         WorldCase{"LcdOn", 1, true, 0x0720, 0x0400, true, true}),
                         [](const testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

// The group and number select the header and are also written to guest memory. For TEST_MAP_GROUP
// the source name is not read, as test_map_source() supplies the map. light_size reaches the model
// when light_mode is not 0.
struct FieldCase {
    const char* name;
    uint8_t group, number;
    const char* source;
    uint16_t scroll_x, scroll_y;
    uint8_t light_mode = 0, light_size = 0;
    bool object = false;
    bool colour = true;
};

// An object on a visible cell, shown as a map block.
constexpr uint8_t OBJECT_BLOCK = 0xD3;

class FieldFirstDraw : public testing::TestWithParam<FieldCase> {};

// The field map's current-map variables as the header copy leaves them
// (the header read with the test map laid over the image).
void put_header_variables(GuestMachine& m, const HeaderPlace& h) {
    std::vector<uint8_t> header;
    for (int i = 0; i < 11; ++i) header.push_back(test_map_rom_byte(h.bank, uint16_t(h.address + i)));
    const uint16_t list = uint16_t(h.address + 11);
    // The order differs from the header's: header bytes 5 and 6 go to +2 (the tile pointer at
    // 0xC8D5), 7 and 8 to +4, 2 and 3 to +10, and 9 and 10, the palette pointer, to +12. The list
    // address is not read but computed as the byte after the eleven header bytes.
    m.write(MAP_VARIABLES,
            std::vector<uint8_t>{header[0], header[1], header[5], header[6], header[7], header[8], uint8_t(list),
                                 uint8_t(list >> 8), h.bank, header[4], header[2], header[3], header[9], header[10]});
}

TEST_P(FieldFirstDraw, BgMapOfTheMapLitOrDark) {
    const FieldCase& f = GetParam();
    const bool test_map = f.group == TEST_MAP_GROUP;
    const HeaderPlace header = test_map ? test_map_header() : map_header(f.group, f.number);
    const sm83maps::MapSource source = test_map ? test_map_source() : map_source(f.source);
    ASSERT_EQ(source.world, 0) << source.name;
    // Five cells right of and four below the scroll position, so inside a screen of 10 by 9 cells;
    // scroll 0x0100 on both axes gives cell (21, 20).
    const uint8_t object_x = uint8_t((f.scroll_x >> 4) + 5), object_y = uint8_t((f.scroll_y >> 4) + 4);
    GuestOptions options;
    options.model = f.colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    // The set-up's field part up to the first draw: the header's bank mapped
    // and the caller's on the stack.
    GuestCode stand_in(0xD900);
    // Pushes the mapped bank's number read from 0x4000, maps the header's bank and jumps (0xC3) to
    // 0x3054. A call would put a return address on top of the saved AF, which the routine needs
    // there to map the caller's bank again.
    stand_in.load_a(0x4000).push_af().ld_a(header.bank).store_a(0x2100).op({0xC3}).word(0x3054);
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, stand_in.origin(),
        [&](GuestMachine& m) {
            if (test_map) use_test_map(m);
            prepare_machine(m, f.colour, false);
            stand_in.put(m);
            put_header_variables(m, header);
            m.write8(MAP_GROUP, f.group), m.write8(MAP_NUMBER, f.number);
            m.write8(LIGHT_MODE, f.light_mode), m.write8(LIGHT_SIZE, f.light_size);
            if (f.object) {
                // This replaces the 0xFF that prepare_machine left at the start; the new end mark
                // goes 32 bytes on, where the next record would begin.
                m.write(OBJECT_LIST, std::vector<uint8_t>{0x20, OBJECT_BLOCK, object_x, object_y});
                m.write8(OBJECT_LIST + 32, 0xFF);
            }
            set_scroll(m, f.scroll_x, f.scroll_y);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    EXPECT_EQ(m.ctx().vram_bank, 0);

    const MetatileSet set = metatile_set("field");
    const BgModel model = first_draw_model(
        f.scroll_x, f.scroll_y, set,
        [&](uint8_t x, uint8_t y) -> std::optional<uint8_t> {
            if (f.object && x == object_x && y == object_y) return OBJECT_BLOCK;
            // At scroll 0 the draw also covers cells left of and above the map, whose numbers wrap
            // to high values such as 254. They have no source cell and drop out of the comparison.
            if (x >= source.cells_wide || y >= source.cells_high) return std::nullopt;
            return source.cell(x, y);
        },
        f.light_mode ? std::optional<int>(f.light_size) : std::nullopt);
    expect_bg_maps(m, model, f.colour);
}

INSTANTIATE_TEST_SUITE_P(Maps, FieldFirstDraw,
                         testing::Values(FieldCase{"TownAtTheOrigin", 1, 1, "town1", 0x0000, 0x0000},
                                         FieldCase{"TownMidMap", 1, 1, "town1", 0x0100, 0x0100},
                                         FieldCase{"TownObjectLit", 1, 1, "town1", 0x0100, 0x0100, 0, 0, true},
                                         FieldCase{"TestMapMidMap", 2, 0, "test_rule", 0x0200, 0x0180},
                                         FieldCase{"SecondStartMap", 49, 0, "start2", 0x0520, 0x05C0},
                                         FieldCase{"DarkSize0", 20, 0, "dark", 0x0040, 0x0040, 1, 0},
                                         FieldCase{"DarkSize2", 20, 0, "dark", 0x0040, 0x0040, 2, 2},
                                         FieldCase{"DarkSize3", 20, 0, "dark", 0x0040, 0x0040, 2, 3},
                                         FieldCase{"DarkSize6", 20, 0, "dark", 0x0040, 0x0040, 2, 6, true},
                                         FieldCase{"DarkSize13", 20, 0, "dark", 0x0040, 0x0040, 2, 13},
                                         FieldCase{"DarkAtTheOrigin", 20, 0, "dark", 0x0000, 0x0000, 1, 2},
                                         FieldCase{"MonochromeTown", 1, 1, "town1", 0x0100, 0x0100, 0, 0, false,
                                                   false}),
                         [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The set-up's own field path copies the palettes with func_18c7.

struct FieldSetUpCase {
    const char* name;
    // The bit decides just the mark: the 64 palette bytes are copied in both cases, but with it
    // set BG_PALETTES_DIRTY stays 0 instead of becoming 0x7F.
    bool field_status_bit5;
};

class FieldSetUp : public testing::TestWithParam<FieldSetUpCase> {};

TEST_P(FieldSetUp, HeaderPalettesAndDraw) {
    const FieldSetUpCase& f = GetParam();
    const HeaderPlace header = map_header(1, 1);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2FD1, [&](GuestMachine& m) {
        prepare_machine(m, true, false);
        m.write8(MAP_GROUP, 1), m.write8(MAP_NUMBER, 1);
        m.write8(FIELD_STATUS, f.field_status_bit5 ? 0x20 : 0x00);
        m.write8(BG_PALETTES_DIRTY, 0);
        set_scroll(m, 0x0100, 0x0100);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    GuestMachine expected_machine(GuestPath::Translated);
    put_header_variables(expected_machine, header);
    EXPECT_EQ(m.read(MAP_VARIABLES, 14), expected_machine.read(MAP_VARIABLES, 14));
    // 0xC8DF is MAP_VARIABLES + 12, the palette pointer. It points into the header's bank, at 8
    // palettes of 4 two-byte colours, 64 bytes.
    const uint16_t palettes = uint16_t(expected_machine.read8(0xC8DF) | expected_machine.read8(0xC8E0) << 8);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(m.read8(uint16_t(BG_PALETTES + i)), rom_byte(header.bank, uint16_t(palettes + i)));
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), f.field_status_bit5 ? 0 : 0x7F);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    const sm83maps::MapSource source = map_source("town1");
    const BgModel model = first_draw_model(0x0100, 0x0100, metatile_set("field"), [&](uint8_t x, uint8_t y) {
        return std::optional<uint8_t>(source.cell(x, y));
    });
    expect_bg_maps(m, model, true);
}

INSTANTIATE_TEST_SUITE_P(Status, FieldSetUp,
                         testing::Values(FieldSetUpCase{"PalettesMarked", false},
                                         FieldSetUpCase{"Bit5LeavesTheMark", true}),
                         [](const testing::TestParamInfo<FieldSetUpCase>& info) {
                             return std::string(info.param.name);
                         });

// Group 8's list lies in bank $52, its maps' headers in bank $5A: the
// header is read with its own bank mapped.
TEST(FieldSetUp, HeaderInAnotherBankThanItsGroupsList) {
    const HeaderPlace header = map_header(8, 1);
    // Group entries in bank 0 are three bytes, an address and then a bank; group 8's starts at
    // 0x3AB5, with its bank at 0x3AB7. Were both banks equal, the test could not tell which one
    // was mapped.
    ASSERT_NE(header.bank, rom_byte(0, uint16_t(0x3A9D + 3 * 8 + 2)));
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2FD1, [&](GuestMachine& m) {
        prepare_machine(m, true, false);
        m.write8(MAP_GROUP, 8), m.write8(MAP_NUMBER, 1);
        m.write8(FIELD_STATUS, 0x00);
        set_scroll(m, 0x0040, 0x0040);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine expected_machine(GuestPath::Translated);
    put_header_variables(expected_machine, header);
    EXPECT_EQ(r.translated.read(MAP_VARIABLES, 14), expected_machine.read(MAP_VARIABLES, 14));
    const uint16_t palettes = uint16_t(expected_machine.read8(0xC8DF) | expected_machine.read8(0xC8E0) << 8);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(r.translated.read8(uint16_t(BG_PALETTES + i)), rom_byte(header.bank, uint16_t(palettes + i)));
    EXPECT_EQ(r.translated.read8(0x4000), CALLER_BANK);
}

TEST(FarPointer, WordAndBankByteOfTheEntry) {
    // 85 is the last index whose offset fits in a byte: 3 * 85 = 255, so the entry runs on into
    // 0xC500 and tests the carry.
    for (uint8_t index : {0, 1, 85}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2FE6, [&](GuestMachine& m) {
            for (int i = 0; i < 86 * 3; ++i) m.write8(uint16_t(0xC400 + i), uint8_t(i * 7));
            m.set_a(index), m.set_hl(0xC400);
        });
        ASSERT_EQ(r.difference, "");
        const uint16_t entry = uint16_t(0xC400 + 3 * index);
        // DE returns the entry's word, low byte first, and HL stops on the third byte, where the
        // caller can read the bank. Index 1 reads 0x15 and 0x1C, so DE = 0x1C15 and HL = 0xC405;
        // index 85 gives 0x00F9 and 0xC501.
        EXPECT_EQ(r.translated_call.regs.de(), uint16_t((3 * index * 7 & 0xFF) | ((3 * index + 1) * 7 & 0xFF) << 8));
        EXPECT_EQ(r.translated_call.regs.hl(), entry + 2);
    }
}

}  // namespace
