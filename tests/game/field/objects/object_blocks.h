// A model of the background objects' blocks in the BG map at $9800: the
// screen origin, the wrapping address steps and the four tiles (and
// attributes) of a block of the test map's metatile set (bank $51).
#pragma once

#include <cstdint>

#include "field/field_support.h"
#include "home/map_engine/test_map.h"
#include "object_tables.h"

namespace quillfire_test::field {

constexpr uint8_t TEST_MAP_BANK = 0x51;
constexpr uint16_t MAP_BANK = 0xC8DB, METATILE_TILES_PTR = 0xC8D5, METATILE_ATTRS_PTR = 0xC8D7;

inline uint16_t in_map_add(uint16_t hl, uint16_t de) { return uint16_t((hl & 0xFC00) | ((hl + de) & 0x03FF)); }
inline uint16_t right_of(uint16_t hl) { return uint16_t((hl & ~0x1F) | ((hl + 1) & 0x1F)); }
inline uint16_t block_origin(uint8_t scroll_x, uint8_t scroll_y) {
    return uint16_t(0x9800 + 4 * (scroll_y & 0xF8) + (scroll_x & 0xF8) / 8);
}

// The map's block tables in the test map's bank (the test map laid over the
// image).
inline void set_test_map_blocks(GuestMachine& m) {
    use_test_map(m);
    m.write8(MAP_BANK, TEST_MAP_BANK);
    write16(m, METATILE_TILES_PTR, test_map_content().address("field_metatile_51_tiles"));
    write16(m, METATILE_ATTRS_PTR, test_map_content().address("field_metatile_51_attrs"));
}

// The BG map (bank 0, then bank 1 on colour) after block `block` drawn at
// screen block (column, row) from `origin`, over `map`.
struct BgMaps {
    Bytes tiles = Bytes(0x400, 0), attrs = Bytes(0x400, 0);
    void draw(uint16_t origin, uint8_t block, uint8_t column, uint8_t row, bool colour) {
        const uint16_t offset = uint16_t(64 * row + 2 * (column & 0x0F));
        uint16_t t = in_map_add(origin, uint16_t(offset & ~0x1F));
        t = uint16_t((t & ~0x1F) | ((t + (offset & 0x1F)) & 0x1F));
        const uint16_t tr = right_of(t), bl = in_map_add(t, 0x20), br = right_of(bl);
        const uint16_t places[4] = {t, tr, bl, br};
        const uint16_t tiles_at = test_map_content().address("field_metatile_51_tiles"),
                       attrs_at = test_map_content().address("field_metatile_51_attrs");
        for (int i = 0; i < 4; ++i) {
            tiles[places[i] - 0x9800] =
                uint8_t(test_map_rom_byte(TEST_MAP_BANK, uint16_t(tiles_at + 4 * block + i)) ^ 0x80);
            if (colour) attrs[places[i] - 0x9800] = test_map_rom_byte(TEST_MAP_BANK, uint16_t(attrs_at + 4 * block + i));
        }
    }
};

inline Bytes bg_map(GuestMachine& m, int bank) {
    const uint8_t* at = m.ctx().vram + bank * 0x2000 + 0x1800;
    return Bytes(at, at + 0x400);
}

}  // namespace quillfire_test::field
