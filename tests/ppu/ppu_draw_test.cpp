// Pixels: background, window and sprite layers and their priority rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ppu_test_machine.h"

namespace {

// Draws small scenes of solid tiles and checks single pixels of finished lines, both as colour
// number or shade and as final colour. Each test sets up VRAM, sprites and registers on a fresh
// machine, runs past the line of interest and only then reads it. The priority cases run on both
// drawing paths, selected by the global ppu_force_dot_path. The window tests share a fixture whose
// map rows differ in colour, so a pixel tells which window line was drawn.
constexpr uint8_t LINE = 20;
constexpr uint8_t ON_LINE_Y = LINE + 16;
constexpr uint8_t LCDC_SCENE = 0x93;  // LCD, $8000 tile data, sprites, background
constexpr uint8_t ATTR_PRIORITY = 0x80;
constexpr uint8_t ATTR_OBP1 = 0x10;

// Tiles 0-3 are solid in colour number 0-3 (both VRAM banks).
void load_solid_tiles(PpuMachine& m) {
    // A tile's number is also its colour number, which lets the cases name a colour by its tile.
    // Both banks start equal, so a test that needs to tell them apart must overwrite one.
    for (int bank = 0; bank < 2; ++bank) {
        for (int c = 0; c < 4; ++c) m.set_tile_solid(bank, c, uint8_t(c));
    }
}

struct SpriteSetup {
    int oam_index;
    // OAM X, which is the screen position plus 8: 20 covers pixels 12-19.
    int x;
    uint8_t color_tile;
    uint8_t attributes;
};

struct PriorityCase {
    const char* name;
    Model model;
    uint8_t lcdc;
    // Priority mode for native colour: 0 ranks sprites by OAM entry, 1 by smaller X. The Dmg and
    // compat cases leave it at 0 and still expect smaller X to win.
    uint8_t opri;
    uint8_t bg_color_tile;
    uint8_t bg_attributes;
    std::vector<SpriteSetup> sprites;
    int x;
    uint8_t expected;  // colour number (native) or shade (otherwise)
};

// Pixel 13 lies in the overlap of A and B (12-15), so the result names the winner: 2 for A, 3 for
// B. LCDC bit 0 cleared means two things: native colour still draws the background but puts
// sprites on top, while on Dmg the background becomes colour 0 and even a sprite with its priority
// bit set shows.
const PriorityCase kPriorityCases[] = {
    // Sprite A (entry 0) covers pixels 12-19, sprite B (entry 1) pixels 8-15.
    {"OamOrderWinsWithOpri0", Model::CgbNative, LCDC_SCENE, 0, 0, 0, {{0, 20, 2, 0}, {1, 16, 3, 0}}, 13, 2},
    {"SmallerXWinsWithOpri1", Model::CgbNative, LCDC_SCENE, 1, 0, 0, {{0, 20, 2, 0}, {1, 16, 3, 0}}, 13, 3},
    {"SmallerXWinsDmg", Model::Dmg, LCDC_SCENE, 0, 0, 0, {{0, 20, 2, 0}, {1, 16, 3, 0}}, 13, 3},
    {"SmallerXWinsCompat", Model::CgbCompat, LCDC_SCENE, 0, 0, 0, {{0, 20, 2, 0}, {1, 16, 3, 0}}, 13, 3},
    {"EqualXLowerEntryWins", Model::Dmg, LCDC_SCENE, 0, 0, 0, {{5, 16, 2, 0}, {9, 16, 3, 0}}, 10, 2},
    {"TransparentSpriteShowsTheNext", Model::CgbNative, LCDC_SCENE, 0, 1, 0, {{0, 16, 0, 0}, {1, 16, 3, 0}}, 10, 3},
    {"OnlyLeftOfTheSprite", Model::CgbNative, LCDC_SCENE, 0, 1, 0, {{0, 16, 3, 0}}, 7, 1},
    {"BgAttributePriorityBeatsSprite", Model::CgbNative, LCDC_SCENE, 0, 1, ATTR_PRIORITY, {{0, 16, 2, 0}}, 10, 1},
    {"BgAttributePriorityLosesOnColor0", Model::CgbNative, LCDC_SCENE, 0, 0, ATTR_PRIORITY, {{0, 16, 2, 0}}, 10, 2},
    {"SpritePriorityBitCgb", Model::CgbNative, LCDC_SCENE, 0, 1, 0, {{0, 16, 2, ATTR_PRIORITY}}, 10, 1},
    {"Lcdc0ClearNativeSpritesOnTop", Model::CgbNative, LCDC_SCENE & ~1, 0, 1, ATTR_PRIORITY,
     {{0, 16, 2, ATTR_PRIORITY}}, 10, 2},
    {"Lcdc0ClearNativeBgStillDrawn", Model::CgbNative, LCDC_SCENE & ~1, 0, 1, 0, {}, 10, 1},
    {"SpritePriorityBitDmg", Model::Dmg, LCDC_SCENE, 0, 1, 0, {{0, 16, 2, ATTR_PRIORITY}}, 10, 1},
    {"SpritePriorityBitOverColor0Dmg", Model::Dmg, LCDC_SCENE, 0, 0, 0, {{0, 16, 2, ATTR_PRIORITY}}, 10, 2},
    {"Lcdc0ClearDmgShowsColor0", Model::Dmg, LCDC_SCENE & ~1, 0, 3, 0, {}, 10, 0},
    {"Lcdc0ClearDmgSpriteBehindStillShows", Model::Dmg, LCDC_SCENE & ~1, 0, 3, 0, {{0, 16, 2, ATTR_PRIORITY}}, 10,
     2},
    {"SpritesOffDmg", Model::Dmg, LCDC_SCENE & ~2, 0, 1, 0, {{0, 16, 2, 0}}, 10, 1},
};

class PpuPriority : public ::testing::TestWithParam<std::tuple<PriorityCase, bool>> {
protected:
    // The switch is global and would leak into later tests. TearDown also runs after a failed
    // assertion.
    void TearDown() override { ppu_force_dot_path = false; }
};

TEST_P(PpuPriority, ChoosesTheWinningLayer) {
    const PriorityCase& c = std::get<0>(GetParam());
    ppu_force_dot_path = std::get<1>(GetParam());
    PpuMachine m(c.model);
    load_solid_tiles(m);
    m.fill_bg_map(0x9800, c.bg_color_tile);
    m.fill_bg_attributes(0x9800, c.bg_attributes);
    m.hide_all_sprites();
    for (const SpriteSetup& s : c.sprites) m.set_sprite(s.oam_index, s.x, ON_LINE_Y, s.color_tile, s.attributes);
    // Set directly in the picture processor's state, not through a register write.
    m.ppu->opri = c.opri;
    // 0xE4 is 11 10 01 00 in binary, so colour n becomes shade n and one expected value serves
    // both meanings.
    m.write(0xFF47, 0xE4);  // identity shades
    m.write(0xFF48, 0xE4);
    m.write(0xFF40, c.lcdc);
    // Stopping at the start of the next line means LINE has been drawn completely before its pixel
    // is read.
    m.run_to_line_start(LINE + 1);
    EXPECT_EQ(m.pixel(LINE, c.x), c.expected);
}

// Combine pairs each of the 17 cases with false and true, giving 34 tests.
INSTANTIATE_TEST_SUITE_P(Cases, PpuPriority, ::testing::Combine(::testing::ValuesIn(kPriorityCases), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names within a suite must be unique, so the suffix keeps the
                             // two runs of a case apart.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_DotPath" : "_Fast");
                         });

// The same kind of scene on each model: Dmg turns shades into fixed colours, native colour looks
// up colour numbers in the palette chosen by the attributes, and compat passes the colour through
// the shade register first and then through a colour palette.
TEST(PpuColors, ShadesAndPalettesPerModel) {
    {
        PpuMachine m(Model::Dmg);
        load_solid_tiles(m);
        m.fill_bg_map(0x9800, 1);
        m.hide_all_sprites();
        m.set_sprite(0, 16, ON_LINE_Y, 2, ATTR_OBP1);
        m.write(0xFF47, 0x1B);  // colour 1 -> shade 2
        m.write(0xFF49, 0x30);  // colour 2 -> shade 3
        m.write(0xFF40, LCDC_SCENE);
        m.run_to_line_start(LINE + 1);
        EXPECT_EQ(m.pixel(LINE, 0), 2);
        EXPECT_EQ(m.color(LINE, 0), dmg_palette_rgb555[2]);
        EXPECT_EQ(m.pixel(LINE, 10), 3);
        EXPECT_EQ(m.color(LINE, 10), dmg_palette_rgb555[3]);
    }
    {
        PpuMachine m(Model::CgbNative);
        load_solid_tiles(m);
        m.fill_bg_map(0x9800, 1);
        m.fill_bg_attributes(0x9800, 0x0D);  // palette 5, tile bank 1
        // Bank 1 now differs from bank 0, so reading 3 at pixel 0 proves that the attribute's bank
        // bit was used; bank 0 would give 1.
        m.set_tile_solid(1, 1, 3);
        m.hide_all_sprites();
        m.set_sprite(0, 16, ON_LINE_Y, 2, 0x0E);  // palette 6, tile bank 1
        // The same check for the sprite: bank 0 would give colour 2 here.
        m.set_tile_solid(1, 2, 1);
        m.set_bg_palette_color(5, 3, 0x1234);
        m.set_obj_palette_color(6, 1, 0x4321);
        m.write(0xFF40, LCDC_SCENE);
        m.run_to_line_start(LINE + 1);
        EXPECT_EQ(m.pixel(LINE, 0), 3);
        EXPECT_EQ(m.color(LINE, 0), 0x1234);
        EXPECT_EQ(m.pixel(LINE, 10), 1);
        EXPECT_EQ(m.color(LINE, 10), 0x4321);
    }
    {
        PpuMachine m(Model::CgbCompat);
        load_solid_tiles(m);
        m.fill_bg_map(0x9800, 1);
        m.fill_bg_attributes(0x9800, 0x07);  // ignored outside native mode
        m.hide_all_sprites();
        m.set_sprite(0, 16, ON_LINE_Y, 2, ATTR_OBP1 | 0x07);
        // Background colour 1 becomes shade 2 through 0x1B, and shade 2 picks entry 2 of palette
        // 0.
        m.set_bg_palette_color(0, 2, 0x0AAA);
        // Sprite colour 2 becomes shade 3 through 0x30. The OBP1 bit selects object palette 1, and
        // the low attribute bits (7) are ignored.
        m.set_obj_palette_color(1, 3, 0x0BBB);
        m.write(0xFF47, 0x1B);
        m.write(0xFF49, 0x30);
        m.write(0xFF40, LCDC_SCENE);
        m.run_to_line_start(LINE + 1);
        EXPECT_EQ(m.pixel(LINE, 0), 2);
        EXPECT_EQ(m.color(LINE, 0), 0x0AAA);
        EXPECT_EQ(m.pixel(LINE, 10), 3);
        EXPECT_EQ(m.color(LINE, 10), 0x0BBB);
    }
}

TEST(PpuColors, PaletteWriteDuringMode3KeepsTheLineColours) {
    PpuMachine m(Model::CgbNative);
    load_solid_tiles(m);
    m.fill_bg_map(0x9800, 0);
    m.write(0xFF40, LCDC_SCENE);
    // Dot 120 lies inside mode 3, after the 80 dots of sprite search, so the line is already being
    // drawn.
    m.run_to(LINE, 120);
    // Bit 7 makes the index advance after a data write, so the next two bytes are the low and high
    // half of colour 0: 0x001F.
    m.write(0xFF68, 0x80);
    m.write(0xFF69, 0x1F);
    m.write(0xFF69, 0x00);
    m.run_to_line_start(LINE + 1);
    for (int x = 0; x < GB_SCREEN_WIDTH; ++x) ASSERT_EQ(m.color(LINE, x), 0x7FFF) << x;
    // The index is set again so that both bytes land on colour 0 wherever the earlier writes left
    // it. This time the line has only just begun, and the new colour shows on it.
    m.write(0xFF68, 0x80);
    m.write(0xFF69, 0x1F);
    m.write(0xFF69, 0x00);
    m.run_to_line_start(LINE + 2);
    EXPECT_EQ(m.color(LINE + 1, 0), 0x001F);
}

TEST(PpuTiles, SignedTileDataFlipsAndScroll) {
    PpuMachine m(Model::CgbNative);
    // Tile 0x80 in the $8800 area: row 0 has only its leftmost pixel in colour 1.
    uint8_t* tile = m.ctx->vram + 0x0800;
    // The low bit plane of row 0. Bit 7 is the leftmost pixel, and the high plane stays 0, which
    // makes colour 1.
    tile[0] = 0x80;
    m.fill_bg_map(0x9C00, 0x80);
    m.fill_bg_attributes(0x9C00, 0x00);
    m.ctx->vram[0x2000 + 0x1C00 + 1] = 0x20;  // second map column flipped horizontally
    m.write(0xFF40, 0x89);                  // LCD, map $9C00, tile data $8800, background
    m.write(0xFF42, 256 - LINE);            // row 0 of the map on LINE
    // Screen pixel x now shows map pixel x + 1, the column named in the checks below.
    m.write(0xFF43, 1);
    m.run_to_line_start(LINE + 1);
    EXPECT_EQ(m.pixel(LINE, 0), 0);   // column 1
    EXPECT_EQ(m.pixel(LINE, 6), 0);   // column 7
    EXPECT_EQ(m.pixel(LINE, 7), 0);   // column 8: flipped tile, pixel 0 now last
    EXPECT_EQ(m.pixel(LINE, 14), 1);  // column 15
    EXPECT_EQ(m.pixel(LINE, 15), 1);  // column 16: next tile, unflipped
    EXPECT_EQ(m.pixel(LINE + 0, 16), 0);
}

// Window rows 0, 1 and 2 use tiles 1, 2 and 3 over a background of 0, so the colour at a pixel is
// the window line divided by 8, plus 1, and 0 means no window.
struct WindowFixture {
    explicit WindowFixture(Model model) : m(model) {
        load_solid_tiles(m);
        m.fill_bg_map(0x9800, 0);
        m.fill_bg_map(0x9C00, 1);
        std::memset(m.ctx->vram + 0x1C00 + 32, 2, 32);  // window map row 1 (window lines 8-15)
        std::memset(m.ctx->vram + 0x1C00 + 64, 3, 32);  // window map row 2 (window lines 16-23)
        m.hide_all_sprites();
        m.write(0xFF47, 0xE4);
        m.write(0xFF4B, 7);
    }
    PpuMachine m;
};

constexpr uint8_t LCDC_WINDOW = 0x80 | 0x40 | 0x20 | 0x10 | 0x01;

TEST(PpuWindow, LineCounterCountsOnlyDrawnLines) {
    WindowFixture f(Model::Dmg);
    PpuMachine& m = f.m;
    m.write(0xFF4A, 0);
    m.write(0xFF40, LCDC_WINDOW);
    m.run_to_line_start(0);
    m.run_to_line_start(10);
    m.write(0xFF40, LCDC_WINDOW & ~0x20);  // window off for lines 10-19
    m.run_to_line_start(20);
    m.write(0xFF40, LCDC_WINDOW);
    m.run_to_line_start(30);
    EXPECT_EQ(m.ppu->window_line, 20);
    EXPECT_EQ(m.pixel(7, 50), 1);   // window line 7
    EXPECT_EQ(m.pixel(9, 50), 2);   // window line 9
    EXPECT_EQ(m.pixel(15, 50), 0);  // background
    EXPECT_EQ(m.pixel(20, 50), 2);  // window line 10
    EXPECT_EQ(m.pixel(26, 50), 3);  // window line 16
    m.run_to_line_start(0);
    EXPECT_EQ(m.ppu->window_line, 0);
}

TEST(PpuWindow, StartsOnlyAfterLyMatchedWyThisFrame) {
    WindowFixture f(Model::CgbNative);
    PpuMachine& m = f.m;
    // LY never reaches 200, so the window cannot trigger yet.
    m.write(0xFF4A, 200);
    m.write(0xFF40, LCDC_WINDOW);
    m.run_to_line_start(0);
    m.run_to(20, 100);
    m.write(0xFF4A, 20);  // too late for line 20
    m.run_to_line_start(30);
    m.write(0xFF4A, 30);
    m.run_to_line_start(40);
    m.write(0xFF4A, 0);  // the window stays triggered
    m.run_to_line_start(50);
    EXPECT_EQ(m.pixel(29, 50), 0);
    EXPECT_EQ(m.pixel(30, 50), 1);  // window line 0
    EXPECT_EQ(m.pixel(45, 50), 2);  // window line 15
    EXPECT_EQ(m.ppu->window_triggered, 1);
    EXPECT_EQ(m.ppu->window_line, 20);
}

struct WindowXCase {
    uint8_t wx;
    int first_window_pixel;  // -1: never
    // Window pixel shown at the first screen pixel. Below WX 7 the window's left edge is cut off
    // by 7 - WX pixels: WX 3 starts at window pixel 4.
    uint8_t window_x_start;
};

TEST(PpuWindow, HorizontalStart) {
    const WindowXCase cases[] = {{7, 0, 0}, {3, 0, 4}, {0, 0, 7}, {50, 43, 0}, {166, 159, 0}, {167, -1, 0}};
    for (const WindowXCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wx " << int(c.wx));
        WindowFixture f(Model::Dmg);
        PpuMachine& m = f.m;
        // Window map row 0: tile 1 in column 0, tile 3 from column 1, so window_x is visible.
        std::memset(m.ctx->vram + 0x1C00, 3, 32);
        m.ctx->vram[0x1C00] = 1;
        m.write(0xFF4A, 0);
        m.write(0xFF4B, c.wx);
        m.write(0xFF40, LCDC_WINDOW);
        m.run_to_line_start(0);
        m.run_to_line_start(1);
        for (int x = 0; x < GB_SCREEN_WIDTH; ++x) {
            uint8_t expected = 0;
            if (c.first_window_pixel >= 0 && x >= c.first_window_pixel) {
                // With WX 3, screen pixel 3 is window pixel 7 (tile 1) and screen pixel 4 is
                // window pixel 8 (tile 3).
                const int window_x = c.window_x_start + (x - c.first_window_pixel);
                expected = window_x < 8 ? 1 : 3;
            }
            ASSERT_EQ(m.pixel(0, x), expected) << "x " << x;
        }
    }
}

}  // namespace
