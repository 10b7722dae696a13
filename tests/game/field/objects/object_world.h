// Support for the tests of the objects' behaviour: the test map of group 2
// with every block walkable on foot (the loaded image's walk table changed,
// single blocks made blocking), an object list of records placed on cell
// centres, the player far off, and the random number seed that gives a
// wanted facing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "field/stepping/player_support.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "object_tables.h"

namespace quillfire_test::objects {

using namespace quillfire_test::player;

constexpr uint16_t MATH_SCRATCH = 0xFFCD, OBJECT_SCRATCH = 0xFFD3, RNG_STATE = 0xC881, FRAME_COUNTER = 0xC891;
constexpr uint16_t SPRITE_ANIM_STATE = 0xCC41;
constexpr uint8_t WALKING_TYPE = 0x0B, FIRST_TILE = 0x20;
constexpr uint16_t SLOT_TILES = 0x8000 + 16 * FIRST_TILE;

// Record fields.
constexpr int KIND = 0x00, SPRITE = 0x01, BLOCK_X = 0x02, BLOCK_Y = 0x03, SCRIPT = 0x04, FLAGS = 0x05, FACING = 0x06;
constexpr int WAIT = 0x07, PATTERN = 0x08, POS_FRAC = 0x09, SPEED = 0x0A, ANIM = 0x10, POS_X = 0x18, POS_Y = 0x1A;
constexpr int STAND_X = 0x1C, STAND_Y = 0x1E;

struct Object {
    uint8_t kind;
    uint8_t cell_x, cell_y;  // home cell; the object stands on its centre
    uint8_t facing = 0;
    uint8_t sprite = WALKING_TYPE;
    uint8_t script = 0;
};

inline uint16_t record_address(int n) { return uint16_t(OBJECT_LIST + RECORD_SIZE * n); }
inline uint16_t centre(uint8_t cell) { return uint16_t(16 * cell + 8); }

inline Bytes object_record(const Object& o) {
    Bytes r(RECORD_SIZE, 0);
    r[KIND] = o.kind, r[SPRITE] = o.sprite, r[BLOCK_X] = o.cell_x, r[BLOCK_Y] = o.cell_y, r[SCRIPT] = o.script;
    r[FACING] = o.facing, r[0x16] = FIRST_TILE;
    const uint16_t x = centre(o.cell_x), y = centre(o.cell_y);
    r[POS_X] = uint8_t(x), r[POS_X + 1] = uint8_t(x >> 8), r[POS_Y] = uint8_t(y), r[POS_Y + 1] = uint8_t(y >> 8);
    return r;
}

// The block at cell (x, y) of the test map's first sector.
inline uint8_t test_map_block(uint8_t x, uint8_t y) { return uint8_t(16 * y + x); }

// Makes the block at cell (x, y) of the test map block walking on foot, or
// not.
inline void set_blocking(GuestMachine& m, uint8_t x, uint8_t y, bool blocking) {
    write_rom(m, 0x01, uint16_t(FIELD_WALK_TABLE + test_map_block(x, y)), {uint8_t(blocking ? 0x80 : 0x00)});
}

// The field with `objects` in the list (object_count set, the turn at 0),
// the player standing on cell (1, 1), nothing in the field status.
inline void set_up_objects(GuestMachine& m, const std::vector<Object>& objects) {
    set_up_map(m, 0, TEST_GROUP, 0);
    write_rom(m, 0x01, FIELD_WALK_TABLE, Bytes(256, 0x00));
    m.fill(OBJECT_LIST, OBJECT_LIST_BYTES, 0);
    for (size_t n = 0; n < objects.size(); ++n) m.write(record_address(int(n)), object_record(objects[n]));
    m.write8(record_address(int(objects.size())), 0xFF);
    m.write8(OBJECT_COUNT, uint8_t(objects.size())), m.write8(OBJECT_TURN, 0), m.write8(OBJECT_TURN_FLAGS, 0);
    m.write8(FIELD_STATUS, 0), m.write8(SCRIPT_FLAGS, 0);
    set_player(m, centre(1), centre(1));
    m.write8(PLAYER_FLAGS, 0), m.write8(PLAYER_CELL, 1), m.write8(PLAYER_CELL + 1, 1);
    m.write(RNG_STATE, Bytes{0x12, 0x34, 0x56, 0x78});
    m.write(FRAME_COUNTER, Bytes{0, 0});
}

// Records at any position: record n gets the script $40 + n.
struct Placed {
    uint8_t kind;
    uint16_t x, y;
    uint8_t facing = 0, flags = 0;
};

inline void place_objects(GuestMachine& m, const std::vector<Placed>& objects) {
    for (size_t n = 0; n < objects.size(); ++n) {
        const Placed& p = objects[n];
        Bytes r = object_record({p.kind, 0, 0, p.facing, WALKING_TYPE, uint8_t(0x40 + n)});
        r[FLAGS] = p.flags;
        r[POS_X] = uint8_t(p.x), r[POS_X + 1] = uint8_t(p.x >> 8), r[POS_Y] = uint8_t(p.y), r[POS_Y + 1] = uint8_t(p.y >> 8);
        m.write(record_address(int(n)), r);
    }
    m.write8(record_address(int(objects.size())), 0xFF);
}

// The current object: record n.
inline void make_current(GuestMachine& m, int n) {
    const uint16_t at = record_address(n);
    m.write8(MATH_SCRATCH, uint8_t(at)), m.write8(MATH_SCRATCH + 1, uint8_t(at >> 8));
}

inline uint8_t obj8(GuestMachine& m, int n, int offset) { return m.read8(uint16_t(record_address(n) + offset)); }
inline uint16_t obj16(GuestMachine& m, int n, int offset) { return read16(m, uint16_t(record_address(n) + offset)); }
inline void set_obj8(GuestMachine& m, int n, int offset, uint8_t v) { m.write8(uint16_t(record_address(n) + offset), v); }
inline void set_obj16(GuestMachine& m, int n, int offset, uint16_t v) {
    write16(m, uint16_t(record_address(n) + offset), v);
}

// An rng_state whose next draw (with frame_counter 0) has low bits `facing`.
inline Bytes seed_for_facing(uint8_t facing) {
    GuestMachine probe(GuestPath::Interpreted);
    for (int s = 0; s < 256; ++s) {
        const Bytes seed{0x12, 0x34, uint8_t(s), 0x78};
        probe.write(RNG_STATE, seed);
        probe.write(FRAME_COUNTER, Bytes{0, 0});
        const GuestCall c = probe.call(0x00, 0x0D61);
        if (c.returned && (c.regs.a & 3) == facing) return seed;
    }
    ADD_FAILURE() << "no seed gives facing " << int(facing);
    return {};
}

}  // namespace quillfire_test::objects
