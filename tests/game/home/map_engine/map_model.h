// The map content as the tests see it: the built image's bytes, the map
// sources read through the content converter's library, and the BG map that
// a first draw must leave.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "map_content.h"

extern const uint8_t rom_data[];
extern const size_t rom_size;

namespace quillfire_test {

inline uint8_t rom_byte(uint8_t bank, uint16_t address) {
    const size_t offset = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000);
    return offset < rom_size ? rom_data[offset] : 0xFF;
}

inline uint16_t rom_word(uint8_t bank, uint16_t address) {
    return uint16_t(rom_byte(bank, address) | rom_byte(bank, uint16_t(address + 1)) << 8);
}

inline std::string map_source_text(const std::string& file) {
    std::ifstream in(std::string(MAP_SOURCES_DIR) + "/" + file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline sm83maps::MapSource map_source(const std::string& name) {
    sm83maps::MapSource map;
    std::string error;
    if (!sm83maps::parse_map(map_source_text(name + ".map"), &map, &error)) map.name = "error: " + error;
    return map;
}

struct MetatileSet {
    std::vector<uint8_t> tiles, attributes;
};

inline MetatileSet metatile_set(const std::string& name) {
    MetatileSet set;
    std::string error;
    sm83maps::convert_metatiles(map_source_text(name + ".meta"), &set.tiles, &set.attributes, &error);
    return set;
}

// A map header's far pointer through the group table.
struct HeaderPlace {
    uint8_t bank;
    uint16_t address;
};

inline HeaderPlace map_header(uint8_t group, uint8_t number) {
    const uint16_t entry = uint16_t(0x3A9D + 3 * group);
    const uint8_t group_bank = rom_byte(0, uint16_t(entry + 2));
    const uint16_t group_address = rom_word(0, entry);
    const uint16_t header_entry = uint16_t(group_address + 3 * number);
    return {rom_byte(group_bank, uint16_t(header_entry + 2)), rom_word(group_bank, header_entry)};
}

// The two VRAM banks' BG maps ($9800-$9BFF) as a first draw leaves them;
// cells that the model does not know (a field map's cells outside the map)
// are left out.
struct BgModel {
    std::array<std::optional<uint8_t>, 1024> tiles, attributes;
};

// First draw at the scroll: the cell metatile from `cell` (nullopt: not
// known), its tile values XOR $80 and attributes from `set`; then, in a dark
// map of light size `dark_size`, the tiles outside the lit square dark.
template <typename CellOf>
BgModel first_draw_model(uint16_t scroll_x, uint16_t scroll_y, const MetatileSet& set, CellOf cell,
                         std::optional<int> dark_size = std::nullopt) {
    BgModel model;
    const uint16_t x0 = uint16_t(scroll_x - 32), y0 = uint16_t(scroll_y - 32);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            const uint16_t x = uint16_t(x0 + 16 * column), y = uint16_t(y0 + 16 * row);
            const std::optional<uint8_t> n = cell(uint8_t(x >> 4), uint8_t(y >> 4));
            if (!n) continue;
            const int tile_x = (x & 0xFF) >> 3, tile_y = (y & 0xFF) >> 3;
            for (int i = 0; i < 4; ++i) {
                const int at = 32 * (tile_y + i / 2) + tile_x + i % 2;
                model.tiles[size_t(at)] = uint8_t(set.tiles[size_t(4 * *n + i)] ^ 0x80);
                model.attributes[size_t(at)] = set.attributes[size_t(4 * *n + i)];
            }
        }
    }
    if (dark_size) {
        const int s = *dark_size;
        const int top = (y0 & 0xFF) >> 3, left = (x0 & 0xFF) >> 3;
        // Row r = 28 - c is dark when c > 16 + s or (14 - s) mod 256 >= c; in the
        // other rows pair p = 14 - b when 2b > 14 + s or (12 - s) mod 256 >= 2b.
        for (int c = 28; c >= 1; --c) {
            const bool dark_row = c > 16 + s || uint8_t(14 - s) >= c;
            for (int b = 14; b >= 1; --b) {
                const int e = 2 * b;
                if (!dark_row && !(e > 14 + s || uint8_t(12 - s) >= e)) continue;
                for (int t = 2 * (14 - b); t < 2 * (14 - b) + 2; ++t) {
                    model.tiles[size_t(32 * ((top + 28 - c) & 31) + ((left + t) & 31))] = 0x7F;
                }
            }
        }
    }
    return model;
}

}  // namespace quillfire_test
