// Length of mode 3 (and with it of the HBlank) from scroll, window and sprites,
// on both drawing paths.
#include <gtest/gtest.h>

#include <vector>

#include "ppu_test_machine.h"

namespace {

// Checks how many dots mode 3 takes on one line, and that HBlank gets the rest, for combinations
// of scroll, window and sprites. Each table case sets the registers and sprites of a fresh
// machine, runs to the end of the sprite search and then crosses the line in one call, on both the
// fast and the per-dot path. A separate test checks which sprites that search keeps and in what
// order.
constexpr uint8_t LINE = 10;
constexpr uint8_t ON_LINE_Y = LINE + 16;  // an 8-pixel sprite whose top row is LINE

// Raw OAM coordinates: screen x plus 8 and screen line plus 16.
struct Sprite {
    int x;
    int y;
};

struct Mode3Case {
    const char* name;
    Model model;
    uint8_t lcdc;
    uint8_t scx;
    uint8_t wx;
    uint8_t wy;
    std::vector<Sprite> sprites;
    uint16_t expected_dots;
};

constexpr uint8_t BASE = 0x93;        // LCD, tile data $8000, sprites and background on
constexpr uint8_t WINDOW = 0x20;
constexpr uint8_t NO_SPRITES = 0x02;  // cleared from BASE
constexpr uint8_t NO_BG = 0x01;       // cleared from BASE
constexpr uint8_t TALL = 0x04;
// Beyond the last value of LY, so the window never triggers.
constexpr uint8_t WY_OFF = 200;

std::vector<Sprite> sprites_at(std::vector<int> xs, int y = ON_LINE_Y) {
    std::vector<Sprite> out;
    for (int x : xs) out.push_back({x, y});
    return out;
}

// The expected length is 172 dots, plus SCX modulo 8, plus 6 when the window starts, plus 6 for
// each sprite reached. The first sprite on a background or window tile adds up to 5 more, less its
// pixel column in that tile. X 20 is pixel 12, column 4, so two sprites there cost 6 + 1 + 6 = 13,
// giving 185. WX 0 with fine scroll 3 is the exception: 180, one dot under the sum.
const Mode3Case kCases[] = {
    {"Empty", Model::Dmg, BASE, 0, 0, WY_OFF, {}, 172},
    {"FineScroll5", Model::Dmg, BASE, 5, 0, WY_OFF, {}, 177},
    {"FineScroll7Cgb", Model::CgbNative, BASE, 15, 0, WY_OFF, {}, 179},
    {"CoarseScrollCostsNothing", Model::Dmg, BASE, 8, 0, WY_OFF, {}, 172},
    {"WindowAtPixel0", Model::Dmg, BASE | WINDOW, 0, 7, 0, {}, 178},
    {"WindowMidLine", Model::Dmg, BASE | WINDOW, 0, 87, 0, {}, 178},
    {"WindowLastColumn", Model::Dmg, BASE | WINDOW, 0, 166, 0, {}, 178},
    {"WindowWx167NeverStarts", Model::Dmg, BASE | WINDOW, 0, 167, 0, {}, 172},
    {"WindowWx0FineScroll", Model::Dmg, BASE | WINDOW, 3, 0, 0, {}, 180},
    {"WindowWx0NoFineScroll", Model::Dmg, BASE | WINDOW, 0, 0, 0, {}, 178},
    {"WindowBelowWy", Model::Dmg, BASE | WINDOW, 0, 7, LINE + 1, {}, 172},
    {"WindowOnWyLine", Model::Dmg, BASE | WINDOW, 0, 7, LINE, {}, 178},
    {"WindowNeedsBgOnDmg", Model::Dmg, (BASE & ~NO_BG) | WINDOW, 0, 7, 0, {}, 172},
    {"WindowIgnoresBgBitCgb", Model::CgbNative, (BASE & ~NO_BG) | WINDOW, 0, 7, 0, {}, 178},
    {"SpriteX0Hidden", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({0}), 183},
    {"SpriteX8", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({8}), 183},
    {"SpriteX167", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({167}), 178},
    {"SpriteX168Free", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({168}), 172},
    {"SpriteFineScrolledColumn", Model::Dmg, BASE, 3, 0, WY_OFF, sprites_at({16}), 183},
    {"TwoSpritesSameX", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({20, 20}), 185},
    {"TwoSpritesSameTile", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({16, 18}), 189},
    {"TwoSpritesTwoTiles", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({16, 32}), 194},
    {"TenSprites", Model::CgbNative, BASE, 0, 0, WY_OFF,
     sprites_at({16, 32, 48, 64, 80, 96, 112, 128, 144, 160}), 282},
    {"EleventhSpriteNeverFound", Model::Dmg, BASE, 0, 0, WY_OFF,
     sprites_at({200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 50}), 172},
    {"SpriteOtherLineFree", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({16}, ON_LINE_Y + 1), 172},
    {"TallSpriteReachesLine", Model::Dmg, BASE | TALL, 0, 0, WY_OFF, sprites_at({16}, ON_LINE_Y - 9), 183},
    {"ShortSpriteMissesLine", Model::Dmg, BASE, 0, 0, WY_OFF, sprites_at({16}, ON_LINE_Y - 9), 172},
    {"SpritesOffDmgCostNothing", Model::Dmg, BASE & ~NO_SPRITES, 0, 0, WY_OFF, sprites_at({16}), 172},
    {"SpritesOffCompatCostNothing", Model::CgbCompat, BASE & ~NO_SPRITES, 0, 0, WY_OFF, sprites_at({16}), 172},
    {"SpritesOffNativeStillCost", Model::CgbNative, BASE & ~NO_SPRITES, 0, 0, WY_OFF, sprites_at({16}), 183},
    {"SpriteOverWindowUsesWindowColumn", Model::Dmg, BASE | WINDOW, 5, 7, 0, sprites_at({16}), 194},
};

class PpuMode3Length : public ::testing::TestWithParam<std::tuple<Mode3Case, bool>> {
protected:
    // Resets the global switch so that the next test starts on the fast path.
    void TearDown() override { ppu_force_dot_path = false; }
};

TEST_P(PpuMode3Length, MatchesTheCostModel) {
    const Mode3Case& c = std::get<0>(GetParam());
    ppu_force_dot_path = std::get<1>(GetParam());
    PpuMachine m(c.model);
    m.hide_all_sprites();
    for (size_t i = 0; i < c.sprites.size(); ++i) m.set_sprite(int(i), c.sprites[i].x, c.sprites[i].y, 0, 0);
    m.write(0xFF40, c.lcdc);
    m.write(0xFF43, c.scx);
    m.write(0xFF4B, c.wx);
    m.write(0xFF4A, c.wy);
    // Sprite search takes the first 80 dots, so this stops where drawing begins.
    m.run_to(LINE, 80);
    // 80 + 375 = 455 of the line's 456 dots. A single large step must still pass through the mode
    // changes at the right dots.
    m.tick(375);  // the rest of the line but one dot, in one call
    ASSERT_EQ(m.ppu->line, LINE);
    EXPECT_EQ(m.ppu->mode3_dots, c.expected_dots);
    // Drawing and HBlank share the 376 dots after the search: 172 leaves 204.
    EXPECT_EQ(m.ppu->hblank_dots, 376 - c.expected_dots);
    m.tick(1);
    EXPECT_EQ(m.ppu->line, LINE + 1);
    EXPECT_EQ(m.ppu->mode_cycles, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PpuMode3Length, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_DotPath" : "_Fast");
                         });

// Twelve sprites touch the line but only ten fit. X falls as the entry number rises, so a list
// sorted by X would come out reversed and fail.
TEST(PpuSpriteSearch, KeepsTheFirstTenEntriesInOamOrder) {
    PpuMachine m(Model::Dmg);
    m.hide_all_sprites();
    // i = 0 is entry 39 and i = 11 is entry 6. The Y offsets of 0-7 put a different sprite row on
    // LINE but keep all twelve on it.
    for (int i = 0; i < 12; ++i) m.set_sprite(39 - 3 * i, 100 + i, ON_LINE_Y - (i % 8), 0, 0);
    // One dot past the search, when the list is complete.
    m.run_to(LINE, 81);
    ASSERT_EQ(m.ppu->sprite_count, 10);
    for (int i = 0; i < 10; ++i) {
        const int found = 9 - i;  // walked from entry 0 upwards: entry 6 (i = 11) comes first
        // Slot 0 holds entry 6 with X 111 and slot 9 entry 33 with X 102. Entries 36 and 39 come
        // too late.
        EXPECT_EQ(m.ppu->sprite_oam_index[i], 39 - 3 * (found + 2));
        EXPECT_EQ(m.ppu->sprite_x[i], 100 + found + 2);
    }
}

}  // namespace
