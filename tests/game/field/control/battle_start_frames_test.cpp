// A battle that starts in the first game's starting town under the main
// loop: from a pending battle (field_status bit 6, menu_state 0) through the
// song, each of the three wipes and the wait for the song's end to the
// field's state exit. The interpreted and translated machines equal after
// every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "field/town_field.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t GAME_STATE = 0xC872, STATE_EXIT = 0xC876, MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904;
constexpr uint16_t MENU_TEMP = 0xC909, SPRITE_CLIP_MODE = 0xFFCB;
constexpr uint8_t WIPE_TILE = 0x7F, GAME_STATE_BATTLE = 3;
constexpr int FRAME_LIMIT = 900;

struct Pair {
    TownField interpreted{GuestPath::Interpreted}, translated{GuestPath::Translated};
    int frames = 0;
    void both(uint16_t address, uint8_t value) {
        interpreted.m.write8(address, value), translated.m.write8(address, value);
    }
    void frame() {
        interpreted.frame(PAD_NONE), translated.frame(PAD_NONE);
        ++frames;
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frames;
    }
    GuestMachine& m() { return translated.m; }
};

// The visible screen's cells that hold the wipe tile, from the origin the
// transition computed.
int covered_cells(const GuestMachine& m, uint16_t origin) {
    int covered = 0;
    const unsigned row0 = (origin - 0x9800) / 32, column0 = origin % 32;
    for (unsigned row = 0; row < 18; ++row) {
        for (unsigned column = 0; column < 20; ++column) {
            const unsigned at = (row0 + row) % 32 * 32 + (column0 + column) % 32;
            covered += m.ctx().vram[0x1800 + at] == WIPE_TILE;
        }
    }
    return covered;
}

class BattleStartFrames : public testing::TestWithParam<uint8_t> {};

TEST_P(BattleStartFrames, WipeThenStateExit) {
    const uint8_t kind = GetParam();
    Pair p;
    GuestMachine& m = p.m();
    ASSERT_EQ(m.read8(GAME_STATE), GAME_STATE_FIELD);
    p.both(FIELD_STATUS, 0x40), p.both(MENU_STATE, 0);
    ASSERT_NO_FATAL_FAILURE(p.frame());
    ASSERT_EQ(m.read8(MENU_STATE), 1) << "state 0 ran";
    EXPECT_EQ(m.read8(SPRITE_CLIP_MODE), 3);
    p.both(MENU_SUBSTATE, kind);
    const uint16_t origin = read16(m, MENU_TEMP);
    int covered_at = 0;
    while (m.read8(STATE_EXIT) == 0 && p.frames < FRAME_LIMIT) {
        ASSERT_NO_FATAL_FAILURE(p.frame());
        if (!covered_at && covered_cells(m, origin) == 360) covered_at = p.frames;
    }
    EXPECT_GT(covered_at, 0) << "the whole screen covered";
    EXPECT_EQ(m.read8(STATE_EXIT), 1) << "within " << FRAME_LIMIT << " frames";
    EXPECT_EQ(m.read8(GAME_STATE), GAME_STATE_BATTLE);
    EXPECT_EQ(m.read8(MODE_STATE), 0);
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x40, 0);
    EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 1);
    EXPECT_EQ(m.read8(FADE_STATE), 4) << "the fade out started";
    EXPECT_EQ(read16(m, CAMERA_X), uint16_t(read16(m, PLAYER_X) - 0x58));
    EXPECT_EQ(read16(m, CAMERA_Y), uint16_t(read16(m, PLAYER_Y) - 0x48));
    // With the LCD on, a wipe call's VRAM waits can run past the next VBlank,
    // which then has no field call; a ring's writes can span two frames more.
    const int wipe_calls[] = {20, 60, 17};
    EXPECT_GE(covered_at, 1 + wipe_calls[kind]);
    EXPECT_LE(covered_at, 1 + 3 * wipe_calls[kind]);
}

const char* const WIPE_NAMES[] = {"ColumnSweep", "DoubleSpiral", "ConcentricRings"};
INSTANTIATE_TEST_SUITE_P(Kinds, BattleStartFrames, testing::Values(uint8_t(0), uint8_t(1), uint8_t(2)),
                         [](const testing::TestParamInfo<uint8_t>& info) { return std::string(WIPE_NAMES[info.param]); });

}  // namespace
