// The battle scene as the tests of bank $30's scene routines set it up: the
// enemy pictures' group records and slots, a scene buffer holding a backdrop
// pattern, and a background map (both VRAM banks) holding a pattern of its
// own, so that every cell a routine writes or leaves can be told apart.
#pragma once

#include <cstdint>
#include <vector>

#include "guest_machine.h"

namespace battle_scene {

using quillfire_test::GuestMachine;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t BANK = 0x30;
constexpr uint16_t DRAW_ALL = 0x5608, DRAW_ONE = 0x5626, NUMBERS_INTO_RAM = 0x5648, FILL_RAM = 0x565F,
                   ERASE = 0x5675, COPY_SCENE = 0x5681, COPY_TO_VRAM = 0x56EF, PLACE = 0x570E,
                   NUMBERS_INTO_VRAM = 0x574C, FILL_VRAM = 0x5765, BLINK = 0x577D, HIDE = 0x57B3, FLASH = 0x57BE,
                   SCREEN_FLASH = 0x5805, SET_ATTRIBUTES = 0x582A, CLEAR_WINDOWS = 0x5317;
constexpr uint16_t SCENE_TILES = 0xC4C0, SCENE_ATTRS = 0xC580, PLANE_SIZE = 192, SCENE_MAP = 0x98A0, BG_MAP = 0x9800,
                   MAP_SIZE = 0x400;
constexpr uint16_t SLOTS = 0xD331, SLOT_SIZE = 18, GROUP_RECORDS = 0xD30A, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t CGB_FLAG = 0xC7FE, BACKDROP = 0xD2B7, PARTY_FLAG = 0xD2A1, PARTY_COUNT = 0xCAF7,
                   FLASH_TIMER = 0xD2EC, BGP_SHADOW = 0xC888, LCDC = 0xFF40, STAT = 0xFF41, VBK = 0xFF4F;
constexpr uint8_t BLANK = 0x7E, LINE_ABOVE = 0x6B, LINE_BELOW = 0x6A, NO_BACKDROP = 0xFF, NO_STATUS_WINDOW = 0xFF;

// A group's picture: width and height in tiles, the scene row of its top
// edge, its first tile number.
struct Picture {
    uint8_t width, height, row, first;
};

// A slot's first three bytes: type (bit 7 set: empty or defeated), group
// and number, column.
struct Slot {
    uint8_t type, group, column;
};

struct Scene {
    std::vector<Picture> pictures;  // groups 0, 1, ...
    std::vector<Slot> slots;        // slots 0, 1, ...; the others empty
    uint8_t backdrop = 0, party_flag = 0, party_count = 3;
};

// The patterns: the buffer's backdrop cells, the map's cells in VRAM banks 0
// and 1 before a call. None is a tile or attribute that a routine writes.
inline uint8_t backdrop_tile(unsigned offset) { return uint8_t(0xA4 + offset % 0x50); }
inline uint8_t backdrop_attribute(unsigned offset) { return uint8_t(5 + offset % 2); }
inline uint8_t map_tile(unsigned cell) { return uint8_t(0x01 + cell % 0x20); }
inline uint8_t map_attribute(unsigned cell) { return uint8_t(0x40 | cell % 8); }

inline uint16_t slot_address(int s) { return uint16_t(SLOTS + SLOT_SIZE * s); }
// The picture's scene offset: 32 x row + column, in 8 bits.
inline unsigned place_of(const Picture& p, const Slot& s) { return uint8_t(32 * p.row + s.column); }

// The background map of VRAM bank `bank` (bank 0 on the monochrome machine).
inline Bytes map_plane(GuestMachine& m, int bank) {
    m.write8(VBK, uint8_t(bank));
    Bytes plane = m.read(BG_MAP, MAP_SIZE);
    m.write8(VBK, 0);
    return plane;
}

inline Bytes initial_map_plane(int bank) {
    Bytes plane(MAP_SIZE);
    for (unsigned i = 0; i < MAP_SIZE; ++i) plane[i] = bank ? map_attribute(i) : map_tile(i);
    return plane;
}

inline Bytes initial_buffer_tiles() {
    Bytes plane(PLANE_SIZE);
    for (unsigned o = 0; o < PLANE_SIZE; ++o) plane[o] = backdrop_tile(o);
    return plane;
}

inline Bytes initial_buffer_attrs() {
    Bytes plane(PLANE_SIZE);
    for (unsigned o = 0; o < PLANE_SIZE; ++o) plane[o] = backdrop_attribute(o);
    return plane;
}

// The screen off (every VRAM write lands), the patterns in place, the
// pictures and slots as given, the cells the frame lines depend on.
inline void put_scene(GuestMachine& m, bool colour, const Scene& s) {
    m.write8(LCDC, 0x00);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
        m.write8(VBK, uint8_t(bank));
        m.write(BG_MAP, initial_map_plane(bank));
    }
    m.write8(VBK, 0);
    m.write(SCENE_TILES, initial_buffer_tiles());
    m.write(SCENE_ATTRS, initial_buffer_attrs());
    m.fill(GROUP_RECORDS, 16, 0xFF);
    for (size_t g = 0; g < s.pictures.size(); ++g) {
        const Picture& p = s.pictures[g];
        m.write(uint16_t(GROUP_RECORDS + 4 * g), Bytes{p.width, p.height, p.row, p.first});
    }
    for (int slot = 0; slot < 8; ++slot) {
        m.fill(slot_address(slot), SLOT_SIZE, 0);
        m.write8(slot_address(slot), 0xFF);
    }
    for (size_t slot = 0; slot < s.slots.size(); ++slot) {
        const Slot& e = s.slots[slot];
        m.write(slot_address(int(slot)), Bytes{e.type, e.group, e.column});
    }
    m.write8(BACKDROP, s.backdrop);
    m.write8(PARTY_FLAG, s.party_flag);
    m.write8(PARTY_COUNT, s.party_count);
}

// The buffer after func_30_5608: each occupied slot's picture in slot order
// over the planes, its attributes on the Game Boy Color.
struct Planes {
    Bytes tiles = initial_buffer_tiles(), attrs = initial_buffer_attrs();
};

inline void draw_picture(Planes& planes, const Scene& s, int slot, bool colour) {
    const Slot& e = s.slots[size_t(slot)];
    const unsigned g = e.group & 3;
    const Picture& p = s.pictures[g];
    const unsigned place = place_of(p, e);
    for (unsigned r = 0; r < p.height; ++r) {
        for (unsigned c = 0; c < p.width; ++c) {
            planes.tiles[place + 32 * r + c] = uint8_t(p.first + p.width * r + c);
            if (colour) planes.attrs[place + 32 * r + c] = uint8_t(4 + g);
        }
    }
}

inline Planes drawn_scene(const Scene& s, bool colour) {
    Planes planes;
    for (size_t slot = 0; slot < s.slots.size(); ++slot) {
        if (!(s.slots[slot].type & 0x80)) draw_picture(planes, s, int(slot), colour);
    }
    return planes;
}

}  // namespace battle_scene
