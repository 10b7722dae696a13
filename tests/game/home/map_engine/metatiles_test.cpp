// Metatile fetches and BG-map writers on both paths: the BG-map address of a
// pixel position, the four bytes of a metatile from the map's tables or the
// world tables, the half-cell writers by scroll bit 3, lit and dark, and the
// square writers in both VRAM banks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls single guest routines with known registers and memory, requires an empty difference
// between the paths, then checks the translated machine's registers, RAM and VRAM. The tests
// follow a metatile on its way to the screen: a position becomes a BG-map address, a metatile
// number becomes four bytes in BUFFER, and such bytes become half a cell at OUT or a square in
// VRAM. TILES_PTR and ATTRS_PTR select either field tables, written to RAM with predictable bytes,
// or world tables in ROM, whose expected bytes come from a fresh machine.
constexpr uint16_t QUERY = 0xFF86, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
constexpr uint16_t BUFFER = 0xC8CB, TILES_PTR = 0xC8D5, ATTRS_PTR = 0xC8D7, LIGHT_MODE = 0xD283, CGB_FLAG = 0xC7FE;
constexpr uint16_t FIELD_TILES = 0xD000, FIELD_ATTRS = 0xD400, OUT = 0xC300;
constexpr uint16_t WORLD_TILES = 0x4EA8, WORLD_ATTRS = 0x5AA8;
constexpr uint8_t WORLD_BANK = 0x4E;

// Positions are in pixels. The address is 0x9800 + (y / 8 mod 32) * 32 + (x / 8 mod 32), and a
// cell is the position / 16 cut to 8 bits. For (0x0A37, 0x0461) that is row 12, column 6, so
// 0x9986, and cell (0xA3, 0x46).
struct Position {
    uint16_t x, y, address;
    uint8_t cell_x, cell_y;
};

class BgMapAddress : public testing::TestWithParam<Position> {};

TEST_P(BgMapAddress, TileAddressThenTheCell) {
    const Position& p = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3233, [&](GuestMachine& m) {
        m.write(QUERY, std::vector<uint8_t>{uint8_t(p.x), uint8_t(p.x >> 8), uint8_t(p.y), uint8_t(p.y >> 8)});
        m.set_bc(0x1357), m.set_de(0x2468);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(c.regs.hl(), p.address);
    // The routine writes the cell numbers over the low bytes of the query and leaves the high
    // bytes, so the pixel position is lost after the call.
    EXPECT_EQ(r.translated.read(QUERY, 4),
              (std::vector<uint8_t>{p.cell_x, uint8_t(p.x >> 8), p.cell_y, uint8_t(p.y >> 8)}));
    EXPECT_EQ(c.regs.bc(), 0x1357);
    EXPECT_EQ(c.regs.de(), 0x2468);
}

INSTANTIATE_TEST_SUITE_P(Positions, BgMapAddress,
                         testing::Values(Position{0x0108, 0x00F8, 0x9BE1, 0x10, 0x0F},
                                         Position{0x0000, 0x0000, 0x9800, 0x00, 0x00},
                                         Position{0xFFE0, 0xFFE0, 0x9B9C, 0xFE, 0xFE},
                                         Position{0x0A37, 0x0461, 0x9986, 0xA3, 0x46}),
                         [](const testing::TestParamInfo<Position>& info) {
                             return "x" + std::to_string(info.param.x) + "_y" + std::to_string(info.param.y);
                         });

// Metatile n of a test table holds base + 4n .. base + 4n + 3 (mod 256).
std::vector<uint8_t> test_table(uint8_t base) {
    std::vector<uint8_t> t(1024);
    // The value wraps at 256: metatile 0x93 of the tile table starts at offset 0x24C and holds
    // 0x4C to 0x4F.
    for (size_t i = 0; i < t.size(); ++i) t[i] = uint8_t(base + i);
    return t;
}

// The two tables of 0x400 bytes fill 0xD000 to 0xD7FF, which includes LIGHT_MODE at 0xD283. A test
// that sets the light mode must do so after this call, or the table leaves 0x83 there.
void put_field_tables(GuestMachine& m) {
    m.write(FIELD_TILES, test_table(0x00));
    m.write(FIELD_ATTRS, test_table(0x40));
    m.write8(TILES_PTR, uint8_t(FIELD_TILES)), m.write8(TILES_PTR + 1, uint8_t(FIELD_TILES >> 8));
    m.write8(ATTRS_PTR, uint8_t(FIELD_ATTRS)), m.write8(ATTRS_PTR + 1, uint8_t(FIELD_ATTRS >> 8));
}

// Sets the pointers alone: the tables lie in ROM bank 0x4E, which the routines must map for
// themselves.
void put_world_tables(GuestMachine& m) {
    m.write8(TILES_PTR, uint8_t(WORLD_TILES)), m.write8(TILES_PTR + 1, uint8_t(WORLD_TILES >> 8));
    m.write8(ATTRS_PTR, uint8_t(WORLD_ATTRS)), m.write8(ATTRS_PTR + 1, uint8_t(WORLD_ATTRS >> 8));
}

std::vector<uint8_t> rom_bytes(uint8_t bank, uint16_t address, size_t count) {
    GuestMachine m(GuestPath::Translated);
    m.map_bank(bank);
    return m.read(address, count);
}

struct Fetch {
    const char* name;
    uint16_t routine;
    bool world, attributes;
};

class MetatileFetch : public testing::TestWithParam<Fetch> {};

TEST_P(MetatileFetch, FourBytesOfTheMetatile) {
    const Fetch& f = GetParam();
    for (uint8_t n : {0x00, 0x01, 0x7F, 0xC5, 0xFF}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, f.routine, [&](GuestMachine& m) {
            f.world ? put_world_tables(m) : put_field_tables(m);
            m.map_bank(0x12);
            m.set_bc(n), m.set_hl(0x7531);
        });
        ASSERT_EQ(r.difference, "");
        const GuestCall& c = r.translated_call;
        ASSERT_TRUE(c.returned);
        std::vector<uint8_t> expected;
        if (f.world) {
            expected = rom_bytes(WORLD_BANK, uint16_t((f.attributes ? WORLD_ATTRS : WORLD_TILES) + 4 * n), 4);
        } else {
            const std::vector<uint8_t> table = test_table(f.attributes ? 0x40 : 0x00);
            expected.assign(table.begin() + 4 * n, table.begin() + 4 * n + 4);
        }
        EXPECT_EQ(r.translated.read(BUFFER, 4), expected) << "metatile " << int(n);
        // BC comes back as the full table offset. Metatile 0xFF gives 0x03FC, so a product cut to
        // 8 bits would fail here.
        EXPECT_EQ(c.regs.bc(), 4 * n);
        EXPECT_EQ(c.regs.hl(), 0x7531);
        EXPECT_EQ(r.translated.read8(0x4000), 0x12) << "the caller's bank";
    }
}

INSTANTIATE_TEST_SUITE_P(Fetches, MetatileFetch,
                         testing::Values(Fetch{"FieldTiles", 0x3269, false, false},
                                         Fetch{"FieldAttributes", 0x3346, false, true},
                                         Fetch{"WorldTiles", 0x328D, true, false},
                                         Fetch{"WorldAttributes", 0x335D, true, true}),
                         [](const testing::TestParamInfo<Fetch>& info) { return std::string(info.param.name); });

enum class Half { Row, Column };

// With metatile_in_a the number is passed in A instead of BC. dark_test marks the writers that
// look at LIGHT_MODE and skip the fetch in the dark; the others must give the same bytes lit or
// dark.
struct Writer {
    const char* name;
    uint16_t entry;
    bool world, attributes, metatile_in_a;
    Half half;
    bool first_when_set;  // bit 3 set takes the top row / left column
    bool dark_test;
};

struct WriterCase {
    Writer w;
    bool bit3, dark;
};

class HalfCellWriter : public testing::TestWithParam<WriterCase> {};

TEST_P(HalfCellWriter, TwoBytesOfTheChosenHalf) {
    const Writer& w = GetParam().w;
    const bool bit3 = GetParam().bit3, dark = GetParam().dark;
    const uint8_t n = 0x93;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, w.entry, [&](GuestMachine& m) {
        w.world ? put_world_tables(m) : put_field_tables(m);
        m.fill(BUFFER, 4, 0xA5);
        m.fill(OUT, 4, 0xEE);
        m.write8(LIGHT_MODE, dark ? 1 : 0);
        // The two values differ in bit 3 alone, which tells the 8-pixel halves of a 16-pixel cell
        // apart.
        const uint8_t scroll = bit3 ? 0x18 : 0x10;
        m.write8(SCROLL_X, scroll), m.write8(SCROLL_Y, scroll);
        m.set_hl(OUT);
        if (w.metatile_in_a) {
            // With BC = 0, a writer that took the number from BC would fetch metatile 0 instead of
            // 0x93 and fail.
            m.set_a(n), m.set_bc(0);
        } else {
            m.set_bc(n);
        }
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(c.regs.hl(), OUT + 2);
    std::vector<uint8_t> metatile;
    if (w.world) {
        metatile = rom_bytes(WORLD_BANK, uint16_t((w.attributes ? WORLD_ATTRS : WORLD_TILES) + 4 * n), 4);
    } else {
        const std::vector<uint8_t> table = test_table(w.attributes ? 0x40 : 0x00);
        metatile.assign(table.begin() + 4 * n, table.begin() + 4 * n + 4);
    }
    const bool first = bit3 == w.first_when_set;
    // A metatile's bytes run top left, top right, bottom left, bottom right, so a row is 0, 1 or
    // 2, 3 and a column is 0, 2 or 1, 3. WorldTileColumn with bit 3 clear has first = false, hence
    // bytes 1 and 3.
    const int a = w.half == Half::Row ? (first ? 0 : 2) : (first ? 0 : 1);
    const int b = a + (w.half == Half::Row ? 1 : 2);
    // Tile numbers go out with bit 7 flipped, attributes as they are: field tile 0x4E is written
    // as 0xCE.
    const uint8_t flip = w.attributes ? 0x00 : 0x80;
    std::vector<uint8_t> expected = {uint8_t(metatile[a] ^ flip), uint8_t(metatile[b] ^ flip), 0xEE, 0xEE};
    if (dark && w.dark_test) {
        // 0x7F is the dark metatile's byte 0xFF after the same flip of bit 7.
        expected = {0x7F, 0x7F, 0xEE, 0xEE};
        EXPECT_EQ(r.translated.read(BUFFER, 4), std::vector<uint8_t>(4, 0xA5)) << "no fetch in the dark";
    } else {
        EXPECT_EQ(r.translated.read(BUFFER, 4), metatile);
    }
    EXPECT_EQ(r.translated.read(OUT, 4), expected);
}

const Writer WRITERS[] = {
    {"WorldTileRow", 0x32AA, true, false, false, Half::Row, true, false},
    {"FieldTileRow", 0x32BC, false, false, false, Half::Row, true, true},
    {"WorldAttributeRow", 0x32C9, true, true, false, Half::Row, false, false},
    {"FieldAttributeRow", 0x32CE, false, true, false, Half::Row, false, false},
    {"FieldTileRowOfA", 0x32E6, false, false, true, Half::Row, false, false},
    {"WorldTileColumn", 0x32F9, true, false, false, Half::Column, true, false},
    {"FieldTileColumn", 0x330A, false, false, false, Half::Column, true, true},
    {"WorldAttributeColumn", 0x3317, true, true, false, Half::Column, false, false},
    {"FieldAttributeColumn", 0x331C, false, true, false, Half::Column, false, false},
    {"FieldTileColumnOfA", 0x3334, false, false, true, Half::Column, false, false},
};

std::vector<WriterCase> writer_cases() {
    std::vector<WriterCase> cases;
    for (const Writer& w : WRITERS) {
        for (bool bit3 : {false, true}) {
            // Dark cases run for writers without the light test too, to show that they ignore
            // LIGHT_MODE: 10 writers * 2 * 2 = 40 cases.
            for (bool dark : {false, true}) cases.push_back({w, bit3, dark});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, HalfCellWriter, testing::ValuesIn(writer_cases()),
                         [](const testing::TestParamInfo<WriterCase>& info) {
                             return std::string(info.param.w.name) + (info.param.bit3 ? "Bit3Set" : "Bit3Clear") +
                                    (info.param.dark ? "Dark" : "Lit");
                         });

TEST(DarkMetatile, FourDarkBytesAndTheLightTest) {
    for (uint8_t light : {0, 1, 2}) {
        GuestCallOnBothPaths r =
            call_on_both_paths(0x00, 0x32A2, [&](GuestMachine& m) { m.write8(LIGHT_MODE, light); });
        ASSERT_EQ(r.difference, "");
        // The four dark bytes lie directly before the routine, at 0x329E to 0x32A1. It returns
        // their address in DE and the light mode in A, with the zero flag set when lit, so a
        // caller can branch at once.
        EXPECT_EQ(r.translated_call.regs.de(), 0x329E);
        EXPECT_EQ(r.translated_call.regs.a, light);
        EXPECT_EQ(r.translated_call.regs.zf, light == 0);
        EXPECT_EQ(r.translated.read(0x329E, 4), std::vector<uint8_t>(4, 0xFF));
    }
}

// Takes a full guest address, not an offset: bank 1 at 0x9A04 is vram[0x3A04].
uint8_t vram_at(const GuestMachine& m, int bank, uint16_t address) {
    return m.ctx().vram[bank * 0x2000 + (address - 0x8000)];
}

TEST(SquareWriters, TilesFlippedAttributesInBankOne) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x30F3, [](GuestMachine& m) {
        m.write(0xC400, std::vector<uint8_t>{0x00, 0x7F, 0x80, 0xFF});
        m.set_de(0xC400), m.set_hl(0x9A04), m.set_bc(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // HL ends on the last cell written, one row (0x20) and one column past the start.
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9A25);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
    EXPECT_EQ(vram_at(r.translated, 0, 0x9A04), 0x80);
    EXPECT_EQ(vram_at(r.translated, 0, 0x9A05), 0xFF);
    EXPECT_EQ(vram_at(r.translated, 0, 0x9A24), 0x00);
    EXPECT_EQ(vram_at(r.translated, 0, 0x9A25), 0x7F);

    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const bool cgb = model == GB_MODEL_CGB;
        GuestOptions options;
        options.model = model;
        GuestCallOnBothPaths a = call_on_both_paths(
            0x00, 0x336E,
            [&](GuestMachine& m) {
                m.write(BUFFER, std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04});
                m.write8(CGB_FLAG, cgb ? 1 : 0);
                // The second row starts at 0x99FE + 0x20 = 0x9A1E, so the step down must carry
                // into the high byte.
                m.set_hl(0x99FE), m.set_bc(0x1234);
            },
            options);
        ASSERT_EQ(a.difference, "");
        ASSERT_TRUE(a.translated_call.returned);
        EXPECT_EQ(a.translated_call.regs.hl(), 0x99FE);
        EXPECT_EQ(a.translated_call.regs.bc(), 0x1234);
        // Bank 0 must be selected again, or later tile writes would land among the attributes.
        EXPECT_EQ(a.translated.ctx().vram_bank, 0);
        const uint16_t cells[] = {0x99FE, 0x99FF, 0x9A1E, 0x9A1F};
        for (int i = 0; i < 4; ++i) {
            // Monochrome hardware has a single bank, where attributes would overwrite tiles, so
            // with CGB_FLAG 0 the routine must leave these cells alone.
            EXPECT_EQ(vram_at(a.translated, 0, cells[i]), 0) << "bank 0 untouched";
            if (cgb) {
                EXPECT_EQ(vram_at(a.translated, 1, cells[i]), i + 1);
            }
        }
    }
}

}  // namespace
