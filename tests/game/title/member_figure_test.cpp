// The name-entry member figure on both paths: the tiles and colour palettes
// of each member, monochrome leaving the palettes alone, and the two frames
// drawn beside the name box.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Runs two guest routines of bank 6, the figure's loader at 0x5CB7 and its drawer at 0x5D12, on
// both paths and then inspects guest memory. A callback sets up the guest before each call, with
// GAME_SELECT and BATTLE_ACTOR together picking the member. The empty difference is asserted
// first, so the checks made on the translated machine can stand for both paths. Memory that has to
// stay untouched is filled with AROUND beforehand, which makes a stray write show up.
constexpr uint16_t GAME_SELECT = 0xC8EA, BATTLE_ACTOR = 0xD31A, CGB_FLAG = 0xC7FE;
constexpr uint16_t OBJ_PALETTES = 0xC7B8, OBJ_PALETTES_DIRTY = 0xC804, FIGURE_SHOWN = 0xC8AE;
constexpr uint16_t FRAME_COUNTER = 0xC891, SPRITE_PARAMS = 0xFFBB, OAM_USED = 0xFFC3, OAM_BUFFER = 0xC000;
constexpr uint8_t AROUND = 0x5A;

struct Member {
    const char* name;
    uint8_t game, actor;
    uint16_t tiles, palettes;  // sources in banks $18 and $1B
};

// Leaves the bank mapped afterwards, so a later read from the switchable ROM window sees this bank
// until the next map_bank.
std::vector<uint8_t> rom(GuestMachine& m, uint8_t bank, uint16_t address, size_t count) {
    m.map_bank(bank);
    return m.read(address, count);
}

void prepare(GuestMachine& m, const Member& k, bool colour) {
    m.write8(0xFF40, 0x00);  // LCD off: VRAM always open
    // Twice the 0x80 bytes that are loaded: the upper half shows a copy that runs too long.
    m.fill(0x8000, 0x100, AROUND);
    m.fill(OBJ_PALETTES, 64, AROUND);
    m.write8(OBJ_PALETTES_DIRTY, 0);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(GAME_SELECT, k.game), m.write8(BATTLE_ACTOR, k.actor);
    m.fill(SPRITE_PARAMS, 8, AROUND);
}

class NameFigureLoad : public testing::TestWithParam<Member> {};

TEST_P(NameFigureLoad, TilesAndColourPalettesOfTheMember) {
    const Member& k = GetParam();
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "monochrome");
        GuestOptions options;
        options.model = colour ? GB_MODEL_CGB : GB_MODEL_DMG;
        GuestCallOnBothPaths r = call_on_both_paths(
            0x06, 0x5CB7, [&](GuestMachine& m) { prepare(m, k, colour); }, options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        // The source opens with 0x0080, low byte first, which equals the number of bytes copied.
        // The tiles follow it, so for 0x4619 they are read from 0x461B.
        EXPECT_EQ(rom(m, 0x18, k.tiles, 2), (std::vector<uint8_t>{0x80, 0x00}));
        EXPECT_EQ(m.read(0x8000, 0x80), rom(m, 0x18, uint16_t(k.tiles + 2), 0x80));
        EXPECT_EQ(m.read(0x8080, 0x80), std::vector<uint8_t>(0x80, AROUND));
        EXPECT_EQ(m.read8(SPRITE_PARAMS + 6), 0);
        EXPECT_EQ(m.read8(SPRITE_PARAMS + 7), 0);
        if (colour) {
            // Sixteen bytes are two palettes of four two-byte colours. Sources may overlap: 0x4019
            // and 0x4021 are eight bytes apart, so the second palette of one member is the first
            // of the next.
            EXPECT_EQ(m.read(OBJ_PALETTES, 16), rom(m, 0x1B, k.palettes, 16));
            EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
        } else {
            EXPECT_EQ(m.read(OBJ_PALETTES, 16), std::vector<uint8_t>(16, AROUND));
            EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
        }
        // With the 16 bytes above this covers the whole 64-byte palette buffer, in both modes.
        EXPECT_EQ(m.read(OBJ_PALETTES + 16, 48), std::vector<uint8_t>(48, AROUND));
    }
}

INSTANTIATE_TEST_SUITE_P(Members, NameFigureLoad,
                         testing::Values(Member{"FirstGameHero", 0, 0, 0x4619, 0x4001},
                                         Member{"SecondGameMember0", 1, 0, 0x4821, 0x4001},
                                         Member{"SecondGameMember1", 1, 1, 0x4A29, 0x4019},
                                         Member{"SecondGameMember2", 1, 2, 0x4C31, 0x4021}),
                         [](const testing::TestParamInfo<Member>& info) { return std::string(info.param.name); });

// The load test compares VRAM with the member's own source and would also pass if two members had
// equal graphics, so the sources are compared here. The addresses repeat those of the Members list
// and have to change with them.
TEST(NameFigureTiles, EveryMemberHasItsOwnTiles) {
    GuestMachine m(GuestPath::Translated);
    const uint16_t sources[] = {0x4619, 0x4821, 0x4A29, 0x4C31};
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            EXPECT_NE(rom(m, 0x18, uint16_t(sources[a] + 2), 0x80), rom(m, 0x18, uint16_t(sources[b] + 2), 0x80))
                << a << " and " << b;
        }
    }
}

// The expected frame is bit 4 of the counter: 0x35 >> 4 is 3, which is odd, so frame 1. The
// metasprite is 3 in game 0 and 4 + actor in game 1.
struct DrawCase {
    uint8_t game, actor, frame_counter, metasprite, frame;
};

class NameFigureDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(NameFigureDraw, TwoFramesOfSixteenFrames) {
    const DrawCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x5D12, [&](GuestMachine& m) {
        m.write8(FIGURE_SHOWN, 1);
        m.write8(GAME_SELECT, k.game), m.write8(BATTLE_ACTOR, k.actor);
        m.write8(FRAME_COUNTER, k.frame_counter);
        m.fill(SPRITE_PARAMS, 8, 0);
        m.fill(0xFFB3, 6, 0);  // scroll_x, scroll_y
        m.write8(0xFFCB, 0);   // sprite_clip_mode
        m.write8(OAM_USED, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(SPRITE_PARAMS, 8), (std::vector<uint8_t>{24, 0, 16, 0, k.metasprite, k.frame, 0, 0}));
    EXPECT_EQ(m.read8(OAM_USED), 4);
    // An OAM entry is Y, X, tile, attributes. Frame 1 starts at tile 4, halfway through the eight
    // 16-byte tiles that the loader copies.
    EXPECT_EQ(m.read(OAM_BUFFER, 4), (std::vector<uint8_t>{0x18, 0x18, uint8_t(4 * k.frame), 0}));
}

// 0x0F/0x10 and 0x1F/0x20 are the counter values on either side of a frame change.
INSTANTIATE_TEST_SUITE_P(Frames, NameFigureDraw,
                         testing::Values(DrawCase{0, 0, 0x00, 3, 0}, DrawCase{0, 0, 0x0F, 3, 0},
                                         DrawCase{0, 0, 0x10, 3, 1}, DrawCase{0, 0, 0x1F, 3, 1},
                                         DrawCase{0, 0, 0x20, 3, 0}, DrawCase{1, 0, 0x35, 4, 1},
                                         DrawCase{1, 1, 0x00, 5, 0}, DrawCase{1, 2, 0xF0, 6, 1}),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             const DrawCase& k = info.param;
                             return "game" + std::to_string(k.game) + "_member" + std::to_string(k.actor) + "_counter" +
                                    std::to_string(k.frame_counter);
                         });

TEST(NameFigureHidden, HiddenFigureChangesNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x5D12, [&](GuestMachine& m) {
        m.write8(FIGURE_SHOWN, 0);
        m.fill(SPRITE_PARAMS, 8, AROUND);
        // A count other than zero, so that a reset shows up as well as an increment.
        m.write8(OAM_USED, 3);
        m.fill(OAM_BUFFER, 0xA0, AROUND);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(SPRITE_PARAMS, 8), std::vector<uint8_t>(8, AROUND));
    EXPECT_EQ(m.read8(OAM_USED), 3);
    EXPECT_EQ(m.read(OAM_BUFFER, 0xA0), std::vector<uint8_t>(0xA0, AROUND));
}

}  // namespace
