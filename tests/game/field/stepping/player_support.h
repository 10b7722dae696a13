// Support for the tests of the player's walking: the player block and the
// cells around it, a map set up for the block lookup (the test map of group
// 2 or a world map), and positions of cells that hold a wanted block.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/map_model.h"
#include "home/map_engine/test_map.h"

namespace quillfire_test::player {

using namespace quillfire_test::field;

// The player block in high RAM and the cells the walking code shares.
constexpr uint16_t PLAYER_FACING = 0xFF8E, PLAYER_FLAGS = 0xFF90, PLAYER_X_FRAC = 0xFF91, PLAYER_Y_FRAC = 0xFF94;
constexpr uint16_t PLAYER_CELL = 0xFF97, PLAYER_POS_SAVED = 0xFF99, SPEED_X = 0xFF9D, SPEED_Y = 0xFF9F;
constexpr uint16_t PROBE_POS = 0xFFA1, PROBE_RESULT = 0xFFA5, PROBE_TILE = 0xFFA6;
constexpr uint16_t CLIP_MODE = 0xFFCB, CLIP_TILE = 0xFFCC;
constexpr uint16_t JOY_HELD = 0xC826, DMG_PALETTES = 0xC888, FRAME_COUNTER_FIELD = 0xC893, FLASH_TIMER = 0xC895;
constexpr uint16_t WAIT_TIMER = 0xC896, ANIM_COUNTER = 0xC897, CURRENT_MUSIC = 0xC8A3, SFX_REQUEST = 0xC8A6;
constexpr uint16_t FIELD_MSG_STATE = 0xC913, FIELD_MSG_SUBSTATE = 0xC914, FIELD_MSG = 0xC915, ZONE_INSIDE = 0xC91B;
constexpr uint16_t TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7, POPUP_TIMER = 0xC9DE, PLAYER_POS_COPY = 0xCC38;
constexpr uint16_t ANIM_ACTIVE = 0xCC43, MOVE_TIMER = 0xD285, PROMPT_DONE = 0xD286;
constexpr int TRAIL_RECORDS = 33;

// Joypad bits of joy_held.
constexpr uint8_t DOWN = 0x80, UP = 0x40, LEFT = 0x20, RIGHT = 0x10;

inline void put16(GuestMachine& m, uint16_t address, uint16_t value) { write16(m, address, value); }
inline uint16_t get16(GuestMachine& m, uint16_t address) { return read16(m, address); }

inline void set_player(GuestMachine& m, uint16_t x, uint16_t y, uint8_t facing = 0) {
    put16(m, PLAYER_X, x), put16(m, PLAYER_Y, y);
    m.write8(PLAYER_X_FRAC, 0), m.write8(PLAYER_Y_FRAC, 0);
    m.write8(PLAYER_FACING, facing);
}
inline void set_probe(GuestMachine& m, uint16_t x, uint16_t y) { put16(m, PROBE_POS, x), put16(m, uint16_t(PROBE_POS + 2), y); }

// The vehicle's position words.
constexpr uint16_t VEHICLE_X = EXTRA_OBJECT_STATE + 2, VEHICLE_Y = EXTRA_OBJECT_STATE + 5;

// The event flag n set or clear.
inline void set_flag(GuestMachine& m, int n, bool on) {
    const uint16_t at = uint16_t(EVENT_FLAGS + n / 8);
    const uint8_t mask = uint8_t(0x80 >> (n % 8));
    m.write8(at, on ? uint8_t(m.read8(at) | mask) : uint8_t(m.read8(at) & ~mask));
}

// The current map set up by the home kernel's map set-up (LCD off), so that
// the block lookup reads it: group 0 is the world map of `game`, group 2 the
// test map (test_map.h), laid over the image first.
inline void set_up_map(GuestMachine& m, uint8_t game, uint8_t group, uint8_t number) {
    if (group == TEST_MAP_GROUP) use_test_map(m);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
    m.write8(LCDC, 0x11);
    m.write8(GAME_SELECT, game), m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
    m.write8(OBJECT_LIST, 0xFF), m.write8(FIRST_BG_OBJECT, 0), m.write8(LIGHT_MODE, 0);
    put16(m, SCROLL_X, 0), put16(m, SCROLL_Y, 0);
    ASSERT_TRUE(m.call(0x00, 0x2FD1).returned) << "map set-up";
}

// The map of group 2, map 0: every cell tells its sector and position, so
// sector 0 holds every block b at cell (b AND 15, b >> 4).
constexpr uint8_t TEST_GROUP = TEST_MAP_GROUP;
inline std::pair<uint16_t, uint16_t> test_map_centre_of(uint8_t block) {
    return {uint16_t(16 * (block & 15) + 8), uint16_t(16 * (block >> 4) + 8)};
}

// The centre of the first cell of a world map's source that holds `block`,
// away from the bank-number cells and the map's edges.
inline std::optional<std::pair<uint16_t, uint16_t>> world_centre_of(uint8_t game, uint8_t block) {
    static const sm83maps::MapSource worlds[2] = {map_source("world1"), map_source("world2")};
    const sm83maps::MapSource& w = worlds[game];
    for (int y = 2; y + 2 < w.cells_high; ++y) {
        for (int x = 2; x + 2 < w.cells_wide; ++x) {
            if (w.cell(x, y) == block) return std::make_pair(uint16_t(16 * x + 8), uint16_t(16 * y + 8));
        }
    }
    return std::nullopt;
}

inline uint8_t world_cell(uint8_t game, uint16_t x, uint16_t y) {
    static const sm83maps::MapSource worlds[2] = {map_source("world1"), map_source("world2")};
    return worlds[game].cell(x / 16 % worlds[game].cells_wide, y / 16 % worlds[game].cells_high);
}

// The walk table bytes as the image holds them.
constexpr uint16_t WORLD_WALK_TABLE = 0x7934, FIELD_WALK_TABLE = 0x7A34;
inline uint8_t walk_byte(bool world_table, uint8_t block) {
    return rom_byte(0x01, uint16_t((world_table ? WORLD_WALK_TABLE : FIELD_WALK_TABLE) + block));
}

}  // namespace quillfire_test::player
