// The player walking in the first game's starting town under the main loop,
// after the field's set-up of a new game, with the pad held frame by frame:
// a step up to the door, a bump into the house, a turn and steps down,
// steps right across the border of the map's first sector with the view
// scrolling, and a step left; the interpreted and translated machines equal
// after every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "field/town_field.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t GAME_STATE = 0xC872, PLAYER_FACING = 0xFF8E, WAIT_TIMER = 0xC896;
constexpr uint16_t PLAYER_CELL = 0xFF97;

struct Phase {
    const char* what;
    uint8_t direction;
    int frames;
    uint8_t cell_x, cell_y, facing;
};

TEST(PlayerWalkFrames, FourDirectionsATurnABumpAndASectorBorder) {
    TownField interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "after the set-up";
    GuestMachine& m = translated.m;
    ASSERT_EQ(m.read8(GAME_STATE), GAME_STATE_FIELD);
    ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{9, 8})) << "the start cell";
    ASSERT_EQ(m.read8(PLAYER_FACING), 1) << "facing the door";

    const Phase phases[] = {
        {"a step up onto the door", PAD_UP, 16, 9, 7, 1},
        {"the house's wall: the bump", PAD_UP, 1, 9, 7, 1},
        {"released", PAD_NONE, 2, 9, 7, 1},
        {"a turn down, its hold and three steps", PAD_DOWN, 5 + 48, 9, 10, 0},
        {"a turn right, its hold and seven steps across the sector border", PAD_RIGHT, 5 + 7 * 16, 16, 10, 2},
        {"a turn left, its hold and a step", PAD_LEFT, 5 + 16, 15, 10, 3},
        {"standing", PAD_NONE, 4, 15, 10, 3},
    };
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    int frame_number = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < p.frames; ++i, ++frame_number) {
            interpreted.frame(p.direction), translated.frame(p.direction);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame_number;
        }
        EXPECT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{p.cell_x, p.cell_y}));
        EXPECT_EQ(read16(m, PLAYER_X), 16 * p.cell_x + 8);
        EXPECT_EQ(read16(m, PLAYER_Y), 16 * p.cell_y + 8);
        EXPECT_EQ(m.read8(PLAYER_FACING), p.facing);
        EXPECT_EQ(read16(m, SCROLL_X), uint16_t(16 * p.cell_x + 8 - 0x58));
        EXPECT_EQ(read16(m, SCROLL_Y), uint16_t(16 * p.cell_y + 8 - 0x48));
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(picture_hash(m)));
        list << frame_number << ' ' << p.what << ' ' << hash << '\n';
        if (dump) key_frames::write_ppm(m, std::string(dump) + "/walk_" + std::to_string(frame_number) + ".ppm");
        if (p.direction == PAD_UP && p.frames == 1) {
            EXPECT_EQ(m.read8(WAIT_TIMER), 0x1E) << "the bump sounded";
        }
    }
    key_frames::expect_checked_in_list("field/stepping/player_walk_key_frames.txt", list.str());
}

}  // namespace
