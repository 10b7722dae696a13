// Support for the tests of the zones: the cells they read and write, and the
// zone table read from the image (the model the routines are checked against).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "field/field_support.h"
#include "home/map_engine/test_map.h"

namespace quillfire_test::zone {

using namespace quillfire_test::field;

constexpr uint16_t ZONE_INSIDE = 0xC91B, ZONE_CURRENT = 0xC91C, ZONE_SCAN = 0xC91D, PLAYER_CELL = 0xFF97;
constexpr uint16_t MAP_CHANGE_PENDING = 0xC927, MENU_STATE = 0xC903, FLASH_TIMER = 0xC895, BGP_SHADOW = 0xC888;
constexpr uint16_t CAMERA_TARGET = 0xCB1F, FOLLOWER_TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7, TRAIL_SHIFT = 0xFFD3;
constexpr uint16_t HELD_QUEUE_ADDR = 0xCB61, PATCH_HALF = 0xCB84, COVER_TILES = 0xCB78, COVER_ATTRS = 0xCB80;
constexpr uint16_t WALKER_ZONE_INDEX = 0xCB89, ZONE_LIST_PTR = 0xD47B, WALKER_SKIP_BITS = 0xC8EE;
constexpr uint16_t COVER_FULL = 0xFF85, VRAM_QUEUE = 0xC700, VRAM_QUEUE_DIR = 0xC702, VRAM_QUEUE_COUNT = 0xC703;
constexpr uint16_t VRAM_QUEUE_DATA = 0xC704, VRAM_QUEUE_ON = 0xC890, COVER_RULE_JUMP = 0xFFD0;
constexpr uint16_t PATCH_DATA_PTR = 0xFFDC, PATCH_CELL_X = 0xFFDE, PATCH_CELL_Y = 0xFFE0;
constexpr uint16_t ZONE_TABLE = 0x6475, EMPTY_ZONE_LIST = 0x64E3;
constexpr uint8_t ZONE_BANK = 0x04;

struct Rectangle {
    uint8_t x_first, x_last, y_first, y_last;
    bool holds(uint8_t x, uint8_t y) const { return x >= x_first && x <= x_last && y >= y_first && y <= y_last; }
};
using Zone = std::vector<Rectangle>;

inline uint16_t rom16(GuestMachine& m, uint16_t address) {
    m.map_bank(ZONE_BANK);
    return read16(m, address);
}
// Bank-$04 address of the zone list of a map.
inline uint16_t zone_list_address(GuestMachine& m, uint8_t group, uint8_t map) {
    const uint16_t table = rom16(m, uint16_t(ZONE_TABLE + 2 * group));
    return rom16(m, uint16_t(table + 2 * map));
}
// The rectangles of the zone whose list starts at `rectangles`.
inline Zone zone_at(GuestMachine& m, uint16_t rectangles) {
    Zone zone;
    m.map_bank(ZONE_BANK);
    for (uint16_t at = rectangles; m.read8(at) != 0xFF; at = uint16_t(at + 4)) {
        zone.push_back({m.read8(at), m.read8(uint16_t(at + 1)), m.read8(uint16_t(at + 2)), m.read8(uint16_t(at + 3))});
    }
    return zone;
}
// The zones of a map as the image holds them.
inline std::vector<Zone> map_zones(GuestMachine& m, uint8_t group, uint8_t map) {
    std::vector<Zone> zones;
    const uint16_t list = zone_list_address(m, group, map);
    for (uint16_t at = list;; at = uint16_t(at + 2)) {
        const uint16_t word = rom16(m, at);
        if (word == 0xFFFF) break;
        zones.push_back(zone_at(m, word));
    }
    return zones;
}
inline bool zone_holds(const Zone& zone, uint8_t x, uint8_t y) {
    for (const Rectangle& r : zone)
        if (r.holds(x, y)) return true;
    return false;
}
// The lowest zone that holds the cell, if any.
inline std::optional<uint8_t> zone_of(const std::vector<Zone>& zones, uint8_t x, uint8_t y) {
    for (size_t z = 0; z < zones.size(); ++z)
        if (zone_holds(zones[z], x, y)) return uint8_t(z);
    return std::nullopt;
}

// Whether cell (x, y) gets a cover and whether whole, by the rule of the
// covers: outside, the first rectangle holding it decides; inside, every cell
// outside the current zone.
struct Cover {
    bool drawn = false, whole = false;
};
inline Cover cover_of(const std::vector<Zone>& zones, uint8_t group, bool inside, uint8_t current, uint8_t x, uint8_t y) {
    if (inside) {
        if (current >= zones.size()) return {};
        return zone_holds(zones[current], x, y) ? Cover{} : Cover{true, true};
    }
    for (const Zone& z : zones) {
        for (const Rectangle& r : z) {
            if (!r.holds(x, y)) continue;
            if (y < r.y_last) return {true, true};
            const bool whole = group == 0x06 ? y == 0x1D : group == 0x2B || group == 0x30 || group == 0x33;
            return {true, whole};
        }
    }
    return {};
}

constexpr uint16_t BG_MAP = 0x9800, BG_MAP_BYTES = 0x400, VBK = 0xFF4F;
// The BG map's tiles (bank 0) or attributes (bank 1), VBK kept.
inline std::vector<uint8_t> bg_map(GuestMachine& m, uint8_t bank) {
    const uint8_t vbk = m.read8(VBK);
    m.write8(VBK, bank);
    std::vector<uint8_t> bytes = m.read(BG_MAP, BG_MAP_BYTES);
    m.write8(VBK, vbk);
    return bytes;
}

inline void set_cell(GuestMachine& m, uint8_t x, uint8_t y) {
    m.write8(PLAYER_CELL, x), m.write8(uint16_t(PLAYER_CELL + 1), y);
}
// The current map; group 2 is the test map (test_map.h), laid over the image.
inline void set_map(GuestMachine& m, uint8_t group, uint8_t map) {
    if (group == TEST_MAP_GROUP) use_test_map(m);
    m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, map);
}

}  // namespace quillfire_test::zone
