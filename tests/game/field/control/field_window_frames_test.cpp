// The field message window and the status pop-up in the first game's
// starting town under the main loop, after the field's set-up of a new game,
// with the pad held frame by frame: A in front of the house's wall opens the
// nothing-found message, which prints and closes, leaving the map as it was;
// standing still, the pop-up is drawn on the 181st call at rest (a frame
// later, since the saving call runs over a frame) and the first step takes
// it down. The interpreted and translated machines equal
// after every frame.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/town_field.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t GAME_STATE = 0xC872, PLAYER_FACING = 0xFF8E, PLAYER_CELL = 0xFF97;
constexpr uint16_t FIELD_MSG = 0xC915, FIELD_MSG_WINDOW = 0xC917, POPUP_TIMER = 0xC9DE, BG_SAVE = 0xC100;

using Map = std::array<uint8_t, 0x800>;  // tiles, then attributes
Map map_of(const GuestMachine& m) {
    Map s;
    for (size_t i = 0; i < 0x400; ++i) s[i] = m.ctx().vram[0x1800 + i], s[0x400 + i] = m.ctx().vram[0x3800 + i];
    return s;
}
uint8_t tile_at(const GuestMachine& m, uint16_t address) { return m.ctx().vram[address - 0x8000]; }

struct Pair {
    TownField interpreted{GuestPath::Interpreted}, translated{GuestPath::Translated};
    int frames = 0;
    void frame(uint8_t direction, uint8_t buttons = 0) {
        interpreted.frame(direction, buttons), translated.frame(direction, buttons);
        ++frames;
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frames;
    }
    GuestMachine& m() { return translated.m; }
};

TEST(FieldWindowFrames, AInFrontOfAWallShowsTheNothingFoundMessage) {
    Pair p;
    ASSERT_EQ(first_difference(p.interpreted.m, {}, p.translated.m, {}), "") << "after the set-up";
    GuestMachine& m = p.m();
    ASSERT_EQ(m.read8(GAME_STATE), GAME_STATE_FIELD);
    for (int i = 0; i < 16; ++i) ASSERT_NO_FATAL_FAILURE(p.frame(PAD_UP));  // onto the door, the wall ahead
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE));
    ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{9, 7}));
    ASSERT_EQ(m.read8(PLAYER_FACING), 1);
    const Map before = map_of(m);

    ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE, BUTTON_A));
    EXPECT_EQ(read16(m, FIELD_MSG), 0x2208);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x01);
    bool full_window = false, printed = false;
    for (int i = 0; i < 600 && (m.read8(FIELD_STATUS) & 0x01); ++i) {
        // A once the message waits for a button
        ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE, (m.read8(TEXT_STATE) & 0x04) ? BUTTON_A : 0));
        const uint16_t window = read16(m, FIELD_MSG_WINDOW);
        if (m.read8(0xC913) == 11) {
            full_window = full_window || (tile_at(m, window) == 0x64 && tile_at(m, uint16_t(window + 0x80)) == 0x66);
            // a glyph in the canvas's first tile: not the blank pattern
            const bool blank = m.ctx().vram[0x1280] == 0xFF && m.ctx().vram[0x1281] == 0x00 &&
                               m.ctx().vram[0x1282] == 0xFF && m.ctx().vram[0x1283] == 0x00;
            printed = printed || (!blank && m.read8(TEXT_STATE) == 0);
        }
    }
    EXPECT_TRUE(full_window) << "the window drawn";
    EXPECT_TRUE(printed) << "the message printed";
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00) << "closed";
    EXPECT_TRUE(map_of(m) == before) << "the map as it was";
    EXPECT_LT(p.frames, 400);
}

TEST(FieldWindowFrames, StandingStillShowsThePopupAndAStepTakesItDown) {
    Pair p;
    GuestMachine& m = p.m();
    for (int i = 0; i < 16; ++i) ASSERT_NO_FATAL_FAILURE(p.frame(PAD_UP));  // a step ends the count
    while (m.read8(POPUP_TIMER) != 1) ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE));  // the first frame at rest
    const Map before = map_of(m);
    // a hook call a frame, but the frame whose call saves the rectangle runs
    // on into the next one, which then has no hook call
    int frames_at_rest = 1;
    while (m.read8(POPUP_TIMER) < 0xB4 && frames_at_rest < 200) {
        ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE));
        ++frames_at_rest;
    }
    EXPECT_EQ(frames_at_rest, 181);
    EXPECT_EQ(m.read8(POPUP_TIMER), 0xB4);
    EXPECT_TRUE(map_of(m) == before) << "nothing drawn in 180 calls";
    EXPECT_NE(read16(m, BG_SAVE), 0) << "the rectangle saved";
    ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE));
    EXPECT_EQ(m.read8(POPUP_TIMER), 0xB5) << "drawn on the 181st call";
    const uint16_t window = read16(m, BG_SAVE);
    EXPECT_EQ(tile_at(m, window), 0x64) << "the pop-up's frame";
    EXPECT_EQ(tile_at(m, uint16_t(window + 0x21)), 0x54) << "the hero's name";
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(p.frame(PAD_NONE));
    EXPECT_EQ(m.read8(POPUP_TIMER), 0xB5) << "shown until the player moves";
    // down: the turn and its hold, then the step, whose first frame closes it
    int frames_of_down = 0;
    while (m.read8(POPUP_TIMER) != 0 && frames_of_down < 30) {
        ASSERT_NO_FATAL_FAILURE(p.frame(PAD_DOWN));
        ++frames_of_down;
    }
    EXPECT_EQ(m.read8(POPUP_TIMER), 0);
    EXPECT_NE(m.read8(0xFF90), 0) << "moving " << frames_of_down;
    EXPECT_EQ(m.read8(PLAYER_FACING), 0);
    EXPECT_EQ(tile_at(m, window), before[window - 0x9800]) << "the map put back";
    EXPECT_EQ(tile_at(m, uint16_t(window + 0x21)), before[window + 0x21 - 0x9800]);
}

}  // namespace
