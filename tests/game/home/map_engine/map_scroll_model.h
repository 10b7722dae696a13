// Machines set up on a map for the scrolling and light tests, and what the
// map sources say a BG-map run or cell must hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "map_model.h"

namespace quillfire_test {

constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, SCROLL_SAVED = 0xFFD8;
constexpr uint16_t CGB_FLAG = 0xC7FE, GAME_SELECT = 0xC8EA, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924;
constexpr uint16_t MAP_VARIABLES = 0xC8D3, EVENT_FLAGS = 0xD236, LIGHT_MODE = 0xD283, LIGHT_RADIUS = 0xD3C2;
constexpr uint16_t LIGHT_VARS = 0xD3C6, LIGHT_UPDATE = 0xD44D, LIGHT_DRAW_DARK = 0xFFD2;
constexpr uint16_t OBJECT_LIST = 0xCC77, FIRST_BG_OBJECT = 0xCC56;
constexpr uint16_t VRAM_QUEUE = 0xC700, VRAM_QUEUE_ON = 0xC890;
constexpr uint8_t CALLER_BANK = 0x23;

enum class MapKind { FirstWorld, SecondWorld, Town, Dark };

inline void set_word(GuestMachine& m, uint16_t at, uint16_t value) {
    m.write8(at, uint8_t(value)), m.write8(uint16_t(at + 1), uint8_t(value >> 8));
}

inline uint16_t word_at(GuestMachine& m, uint16_t at) { return uint16_t(m.read8(at) | m.read8(uint16_t(at + 1)) << 8); }

inline void set_scroll(GuestMachine& m, uint16_t x, uint16_t y) { set_word(m, SCROLL_X, x), set_word(m, SCROLL_Y, y); }

// The field map's current-map variables as the set-up's header copy leaves them.
inline void put_header_variables(GuestMachine& m, const HeaderPlace& h) {
    std::vector<uint8_t> header;
    for (int i = 0; i < 11; ++i) header.push_back(rom_byte(h.bank, uint16_t(h.address + i)));
    const uint16_t list = uint16_t(h.address + 11);
    m.write(MAP_VARIABLES,
            std::vector<uint8_t>{header[0], header[1], header[5], header[6], header[7], header[8], uint8_t(list),
                                 uint8_t(list >> 8), h.bank, header[4], header[2], header[3], header[9], header[10]});
}

// The map's cells and metatiles as its sources give them.
struct MapUnderTest {
    MapKind kind;
    sm83maps::MapSource source;
    MetatileSet set;
    bool dark() const { return kind == MapKind::Dark; }
    bool world() const { return kind == MapKind::FirstWorld || kind == MapKind::SecondWorld; }
    uint8_t cell(uint8_t x, uint8_t y) const {
        if (kind == MapKind::FirstWorld) return source.cell(x & 127, y & 127);
        return source.cell(x, y);
    }
};

inline MapUnderTest map_under_test(MapKind kind) {
    switch (kind) {
        case MapKind::FirstWorld: return {kind, map_source("world1"), metatile_set("world1")};
        case MapKind::SecondWorld: return {kind, map_source("world2"), metatile_set("world2_flag_set")};
        case MapKind::Town: return {kind, map_source("town1"), metatile_set("field")};
        case MapKind::Dark: break;
    }
    return {kind, map_source("dark"), metatile_set("field")};
}

// The current map made `kind` without drawing it: the world tables (second
// game with event flag 0 set) or the field map's header variables; a dark map
// in light mode 1; an empty object list; colour or not; the caller's bank.
inline void prepare_map(GuestMachine& m, MapKind kind, bool colour = true) {
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(OBJECT_LIST, 0xFF);
    m.write8(FIRST_BG_OBJECT, 0);
    m.write8(LIGHT_MODE, 0);
    if (kind == MapKind::FirstWorld || kind == MapKind::SecondWorld) {
        m.write8(GAME_SELECT, kind == MapKind::SecondWorld ? 1 : 0);
        m.write8(EVENT_FLAGS, 0x80);
        m.write8(MAP_GROUP, 0);
        m.call(0x00, 0x3117);
    } else {
        const uint8_t group = kind == MapKind::Town ? 1 : 20, number = kind == MapKind::Town ? 1 : 0;
        m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
        put_header_variables(m, map_header(group, number));
        if (kind == MapKind::Dark) m.write8(LIGHT_MODE, 1);
    }
    m.map_bank(CALLER_BANK);
}

// BG-map address of the tile holding a map pixel.
inline uint16_t bg_address(uint16_t x, uint16_t y) { return uint16_t(0x9800 + 32 * ((y >> 3) & 31) + ((x >> 3) & 31)); }

// The two tiles of a cell that hold pixel (x, y): along a row (the tile row
// at y, both columns) or down a column (the tile column at x, both rows), as
// BG-map bytes (tile values XOR $80) or attributes.
inline std::vector<uint8_t> half_cell(const MapUnderTest& map, uint8_t n, uint16_t x, uint16_t y, bool row,
                                      bool attributes) {
    const std::vector<uint8_t>& table = attributes ? map.set.attributes : map.set.tiles;
    const size_t first = row ? size_t(4 * n + 2 * ((y >> 3) & 1)) : size_t(4 * n + ((x >> 3) & 1));
    const size_t second = first + (row ? 1 : 2);
    const uint8_t flip = attributes ? 0 : 0x80;
    return {uint8_t(table[first] ^ flip), uint8_t(table[second] ^ flip)};
}

}  // namespace quillfire_test
