// The town's people under the main loop, after the field's set-up of a new
// game, the pad held frame by frame: the random walker wanders within a
// cell of its home and the pattern walker keeps to its ring while the hero
// walks; a standing person stops the hero, who stays on the centre of the
// cell he stood on; A in front of another turns that person to the hero.
// Both machines equal after every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "field/town_field.h"
#include "field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t PLAYER_CELL = 0xFF97, PLAYER_FLAGS = 0xFF90, RNG_STATE = 0xC881;
constexpr uint8_t CONTACT = 0x20;
// people: 0 stands at (12, 12), 1 stands at (25, 14), 2 wanders round
// (30, 16), 3 walks the ring left of (15, 19)
constexpr int STANDING_0 = 0, STANDING_1 = 1, WANDERER = 2, RING_WALKER = 3;

uint16_t word(GuestMachine& m, uint16_t at) { return uint16_t(m.read8(at) | m.read8(uint16_t(at + 1)) << 8); }
std::pair<int, int> cell_of(GuestMachine& m, int record) {
    const uint16_t at = object_record(record);
    return {word(m, uint16_t(at + 0x18)) / 16, word(m, uint16_t(at + 0x1A)) / 16};
}

struct Phase {
    const char* what;
    uint8_t direction, buttons;
    int frames;
    uint8_t cell_x, cell_y;
};

TEST(ObjectBehaviourFrames, PeopleWanderBlockAndTurn) {
    TownField interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    GuestMachine& m = translated.m;
    // A fixed random state from here on, so that the walkers' paths do not
    // hang on what the set-up drew.
    for (TownField* t : {&interpreted, &translated}) t->m.write(RNG_STATE, std::vector<uint8_t>{0xE8, 0x03, 0x00, 0x00});
    const Phase phases[] = {
        {"standing at the door", PAD_NONE, 0, 29, 9, 8},
        {"seven steps down", PAD_DOWN, 0, 5 + 7 * 16, 9, 15},
        {"ten steps right", PAD_RIGHT, 0, 5 + 10 * 16, 19, 15},
        {"standing", PAD_NONE, 0, 200, 19, 15},
        {"sixteen steps right, held a while by the wanderer", PAD_RIGHT, 0, 2 + 16 * 16 + 36, 35, 15},
        {"eleven steps down", PAD_DOWN, 0, 5 + 11 * 16, 35, 26},
        {"a step right", PAD_RIGHT, 0, 5 + 16, 36, 26},
        {"standing again", PAD_NONE, 0, 10, 36, 26},
        {"twelve steps up", PAD_UP, 0, 5 + 12 * 16, 36, 14},
        {"ten steps left, then held against the second person", PAD_LEFT, 0, 5 + 10 * 16 + 40, 26, 14},
        {"two steps up", PAD_UP, 0, 5 + 2 * 16, 26, 12},
        {"thirteen steps left, then held against the first person", PAD_LEFT, 0, 5 + 13 * 16 + 20, 13, 12},
        {"A", PAD_NONE, BUTTON_A, 2, 13, 12},
        {"the window opens", PAD_NONE, 0, 30, 13, 12},
    };
    std::set<std::pair<int, int>> wanderer_cells, ring_cells;
    const std::set<std::pair<int, int>> ring = {{15, 19}, {15, 20}, {14, 20}, {13, 20}, {13, 19},
                                                {13, 18}, {14, 18}, {15, 18}};
    int frame_number = 0, contact_frames = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < p.frames; ++i, ++frame_number) {
            interpreted.frame(p.direction, p.buttons), translated.frame(p.direction, p.buttons);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame_number;
            wanderer_cells.insert(cell_of(m, WANDERER));
            ring_cells.insert(cell_of(m, RING_WALKER));
            if (m.read8(PLAYER_FLAGS) & CONTACT) ++contact_frames;
            EXPECT_EQ(cell_of(m, STANDING_0), (std::pair<int, int>{12, 12}));
            EXPECT_EQ(cell_of(m, STANDING_1), (std::pair<int, int>{25, 14}));
        }
        ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{p.cell_x, p.cell_y})) << "frame " << frame_number;
        if (std::string(p.what).find("held against") != std::string::npos) {
            EXPECT_EQ(word(m, PLAYER_X), 16 * p.cell_x + 8) << "back on the cell's centre";
            EXPECT_EQ(word(m, PLAYER_Y), 16 * p.cell_y + 8);
            EXPECT_EQ(m.read8(PLAYER_FLAGS) & 0x01, 0) << "not stepping";
        }
    }
    EXPECT_GT(contact_frames, 40) << "held against the people";
    for (const auto& [x, y] : wanderer_cells) {
        EXPECT_LE(std::abs(x - 30), 1);
        EXPECT_LE(std::abs(y - 16), 1);
    }
    EXPECT_GT(wanderer_cells.size(), 2u) << "the wanderer moved";
    for (const auto& c : ring_cells) EXPECT_TRUE(ring.count(c)) << c.first << "," << c.second;
    EXPECT_GT(ring_cells.size(), 4u) << "the ring walker moved";
    // A turned the first person to face the hero, who faces left
    EXPECT_EQ(m.read8(uint16_t(object_record(STANDING_0) + 6)), 2);
    EXPECT_EQ(m.read8(uint16_t(object_record(STANDING_0) + 5)) & 0x40, 0x40) << "marked as spoken to";
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x01) << "a field message shows";
}

}  // namespace
