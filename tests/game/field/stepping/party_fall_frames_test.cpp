// The party's fall on the field and its restart under the main loop: after
// the first game's new-game set-up, the party of one (poisoned, one hit
// point left) is put on the world map beside the town and the field set up
// anew; four steps right, the fourth costs the last hit point, the member
// falls, the wipe-out's song and message start; the message closes into
// silence, a state exit and a fade-out, and the field is set up anew in the
// town at its restart record with the first member revived and half the
// gold. The interpreted and translated machines equal after every frame.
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

constexpr uint16_t GAME_STATE = 0xC872, STATE_EXIT = 0xC876, PLAYER_FACING = 0xFF8E, PLAYER_CELL = 0xFF97;
constexpr uint16_t STEPS_ON_MAP = 0xCAF3, GOLD = 0xCA88, RETURN_MAP_GROUP = 0xCB12, MAP_SPECIAL_FLAG = 0xCB92;
constexpr uint16_t ZONE_INSIDE = 0xC91B, ZONE_CURRENT = 0xC91C;
constexpr uint16_t TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7, FIELD_MSG = 0xC915, CURRENT_MUSIC = 0xC8A3;
constexpr uint16_t TEXT_ARGS = 0xC200, HP = PARTY_RECORDS + 0x0C, STATUS = PARTY_RECORDS + 0x20;
constexpr uint16_t WORLD_ENTRY = 0x02C8;  // the town's entry point on the world map, cell (44, 44)
constexpr uint8_t FACING_UP = 1, FACING_RIGHT = 2, POISONED = 0x40, FALLEN = 0x80;
constexpr uint8_t WIPE_OUT_SONG = 0x0B, SILENCE = 0x02;

// The party of one poisoned with a hit point left and 1,001 gold, put on the
// world map at the town's entry point facing right; the main loop sets the
// field up anew there.
void to_the_world(GuestMachine& m) {
    m.write8(HP, 1);
    m.write8(STATUS, uint8_t(m.read8(STATUS) | POISONED));
    m.write8(GOLD, 0xE9), m.write8(GOLD + 1, 0x03), m.write8(GOLD + 2, 0);
    m.write8(MAP_GROUP, 0), m.write8(MAP_NUMBER, 0);
    m.write8(ZONE_INSIDE, 0), m.write8(ZONE_CURRENT, 0);  // the world map's zone state
    write16(m, PLAYER_X, WORLD_ENTRY), write16(m, PLAYER_Y, WORLD_ENTRY);
    m.write8(PLAYER_FACING, FACING_RIGHT);
    write16(m, CAMERA_X, WORLD_ENTRY - 0x58), write16(m, CAMERA_Y, WORLD_ENTRY - 0x48);
    for (int e = 0; e < 33; ++e) {
        write16(m, uint16_t(TRAIL + 5 * e), WORLD_ENTRY), write16(m, uint16_t(TRAIL + 5 * e + 2), WORLD_ENTRY);
        m.write8(uint16_t(TRAIL + 5 * e + 4), FACING_RIGHT);
    }
    m.write8(TRAIL_INDEX, 0);
    m.write8(FIELD_FLAGS, uint8_t(m.read8(FIELD_FLAGS) | 0x20));  // the position stands
    write16(m, STEPS_ON_MAP, 0);
    m.write8(CURRENT_MUSIC, FIRST_WORLD_SONG);
    m.write8(STATE_EXIT, 1);
}

struct Phase {
    const char* what;
    uint8_t direction;
    int frames;
    uint8_t group, cell_x, cell_y;
};

TEST(PartyFallFrames, PoisonedWalkWipeOutAndRestart) {
    TownField interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "after the town's set-up";
    GuestMachine& m = translated.m;
    ASSERT_EQ(m.read8(RETURN_MAP_GROUP), 1) << "the new game records the town";
    const uint8_t max_hp = m.read8(HP + 1);
    to_the_world(interpreted.m), to_the_world(translated.m);

    const Phase phases[] = {
        {"set up anew on the world map", PAD_NONE, 42, 0, 44, 44},
        {"three steps right", PAD_RIGHT, 55, 0, 47, 44},
        {"the fourth step: the last hit point, the fall", PAD_RIGHT, 16, 0, 48, 44},
        {"the message printed", PAD_NONE, 58, 0, 48, 44},
        {"the message closed: silence and the state exit", PAD_NONE, 7, 0, 48, 44},
        {"the fade-out and the field set up anew in the town", PAD_NONE, 50, 1, 9, 8},
        {"standing at the restart point", PAD_NONE, 20, 1, 9, 8},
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
        EXPECT_EQ(m.read8(GAME_STATE), GAME_STATE_FIELD);
        EXPECT_EQ(m.read8(MAP_GROUP), p.group);
        EXPECT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{p.cell_x, p.cell_y}));
        char hash[24];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(picture_hash(m)));
        list << frame_number << ' ' << p.what << ' ' << hash << '\n';
        if (dump) key_frames::write_ppm(m, std::string(dump) + "/fall_" + std::to_string(frame_number) + ".ppm");

        const long phase = &p - phases;
        if (phase == 1) {
            EXPECT_EQ(m.read8(HP), 1) << "poison takes a hit point on every fourth step";
            EXPECT_EQ(read16(m, STEPS_ON_MAP), 3);
        } else if (phase == 2) {
            EXPECT_EQ(m.read8(HP), 0);
            EXPECT_EQ(m.read8(STATUS), FALLEN) << "fallen, no longer poisoned";
            EXPECT_EQ(read16(m, FIELD_MSG), 0x1100);
            EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x01);
            EXPECT_EQ(m.read(TEXT_ARGS, 9),
                      (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
            EXPECT_EQ(m.read8(MUSIC_REQUEST), WIPE_OUT_SONG);
            EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 1);
        } else if (phase == 3) {
            EXPECT_EQ(m.read8(CURRENT_MUSIC), WIPE_OUT_SONG);
            EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x01) << "the window still open";
        } else if (phase == 4) {
            EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0) << "the window closed by itself";
            EXPECT_EQ(m.read8(CURRENT_MUSIC), SILENCE);
            EXPECT_EQ(m.read8(STATE_EXIT), 1);
            EXPECT_EQ(read16(m, GOLD), 1001);
        } else if (phase == 5) {
            EXPECT_EQ(m.read8(STATE_EXIT), 0) << "the set-up is done";
            EXPECT_EQ(m.read8(MAP_NUMBER), 1);
            EXPECT_EQ(read16(m, PLAYER_X), 0x0098);
            EXPECT_EQ(read16(m, PLAYER_Y), 0x0088);
            EXPECT_EQ(m.read8(PLAYER_FACING), FACING_UP);
            EXPECT_EQ(read16(m, SCROLL_X), 0x0098 - 0x58);
            EXPECT_EQ(read16(m, SCROLL_Y), 0x0088 - 0x48);
            EXPECT_EQ(m.read8(HP), max_hp) << "revived";
            EXPECT_EQ(m.read8(STATUS), 0);
            EXPECT_EQ(read16(m, GOLD), 500);
            EXPECT_EQ(m.read8(GOLD + 2), 0);
            EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 0) << "taken by the town's entry script";
            EXPECT_EQ(m.read8(RETURN_MAP_GROUP), 1);
        }
    }
    key_frames::expect_checked_in_list("field/stepping/party_fall_key_frames.txt", list.str());
}

}  // namespace
