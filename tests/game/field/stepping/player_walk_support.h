// A field at rest for the tests of the player frame, the step handler and
// the movement: the map set up, the player standing on a cell centre with the
// camera on him, every timer, flag and activity clear.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player_support.h"

namespace quillfire_test::player {

// Cells of the test map's sector 0 (block = 16 y + x): rows 11-15 are open
// floors, row 10 walls ($A0-$AF), row 0 the blocks 0-15.
constexpr uint16_t centre(int cell) { return uint16_t(16 * cell + 8); }

struct Rest {
    uint8_t game = 0, group = TEST_GROUP;
    uint16_t x = centre(5), y = centre(13);
    uint8_t facing = 0;
};

inline void field_at_rest(GuestMachine& m, const Rest& r = {}) {
    fill_ram(m);
    // group $34 reads the test map, through the world's walk table
    set_up_map(m, r.game, r.group == 0x34 ? TEST_GROUP : r.group, 0);
    m.write8(MAP_GROUP, r.group);
    m.write8(PREV_MAP_GROUP, r.group);
    m.fill(EVENT_FLAGS, 64, 0x00);
    set_player(m, r.x, r.y, r.facing);
    m.write8(PLAYER_FLAGS, 0x00);
    m.fill(SPEED_X, 4, 0x00);
    put16(m, SCROLL_X, uint16_t(r.x - 0x58)), put16(m, SCROLL_Y, uint16_t(r.y - 0x48));
    put16(m, SCROLL_SAVED, uint16_t(r.x - 0x58)), put16(m, uint16_t(SCROLL_SAVED + 2), uint16_t(r.y - 0x48));
    put16(m, PLAYER_POS_SAVED, r.x), put16(m, uint16_t(PLAYER_POS_SAVED + 2), r.y);
    m.write8(PLAYER_CELL, uint8_t(r.x >> 4)), m.write8(PLAYER_CELL + 1, uint8_t(r.y >> 4));
    set_probe(m, r.x, r.y);
    m.write8(FIELD_STATUS, 0), m.write8(FADE_STATE, 0), m.write8(FLASH_TIMER, 0), m.write8(WAIT_TIMER, 0);
    m.write8(SCRIPT_FLAGS, 0), m.write8(MOVE_TIMER, 0), m.write8(EXTRA_OBJECT_STATE, 0);
    m.write8(ANIM_ACTIVE, 0), m.write8(ARRIVAL_KIND, 0), m.write8(POPUP_TIMER, 0), m.write8(TEXT_STATE, 0);
    m.write8(PROMPT_DONE, 0), m.write8(JOY_HELD, 0), m.write8(SFX_REQUEST, 0xFF), m.write8(MUSIC_REQUEST, 0xFF);
    m.write8(TRAIL_INDEX, 0), m.write8(CURRENT_MUSIC, 0x10);
    m.write8(ANIM_COUNTER, 0), put16(m, FRAME_COUNTER_FIELD, 0);
    m.write8(DMG_PALETTES, 0x2D);
    m.write8(0xC890, 0), put16(m, 0xC700, 0);  // the BG-map queue empty and off
}

// The places of the end-of-step chain and the movement's other far calls.
const std::vector<std::string> CHAIN = {"02:4B29", "10:67A9", "01:5C7F", "01:5DE0", "01:5EA8",
                                        "01:5FD3", "01:60D9", "01:613F", "00:382B"};

}  // namespace quillfire_test::player
