// The field's object and sprite tables as the built image holds them: the
// map object table's sets (bank $02 from 57E1), the sprite tile blocks by
// type and variant, the palette codes and the OBJ palettes by id; and a
// model of the object list's build and of its tile and palette loads.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "home/map_engine/map_model.h"

namespace quillfire_test::field {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t MAP_OBJECT_TABLE = 0x57E1, OBJECT_TABLE_END = 0x7DD0;
constexpr uint16_t SPRITE_GRAPHICS_TABLE = 0x41A7, SPRITE_PALETTE_TABLE = 0x44FA, SPRITE_PALETTE_CODES = 0x453F;
constexpr uint16_t OBJECT_VARS = 0xCC57, OBJECT_TURN_FLAGS = 0xCC53, OBJECT_COUNT = 0xCC54, OBJECT_TURN = 0xCC55;
constexpr uint16_t OBJECT_LIST_START = 0xCC77, OBJECT_LIST_BYTES = 1025;  // with the byte after the 32 records
constexpr int RECORD_SIZE = 32, RECORDS = 32;

inline Bytes rom_bytes(uint8_t bank, uint16_t address, size_t count) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) out.push_back(rom_byte(bank, uint16_t(address + i)));
    return out;
}

// The map object table's bytes: the built image's, or those of an image a
// test lays over it (image_with_test_map()).
using ObjectImage = std::span<const uint8_t>;
inline ObjectImage built_object_image() { return {rom_data, rom_size}; }
inline uint8_t object_table_byte(ObjectImage image, uint16_t address) {
    const size_t offset = 2 * 0x4000 + (address - 0x4000);
    return offset < image.size() ? image[offset] : 0xFF;
}
inline uint16_t object_table_word(ObjectImage image, uint16_t address) {
    return uint16_t(object_table_byte(image, address) | object_table_byte(image, uint16_t(address + 1)) << 8);
}

// The map entry of (group, map number), for group 0 the game's.
inline uint16_t object_entry(uint8_t group, uint8_t number, ObjectImage image = built_object_image()) {
    return object_table_word(
        image, uint16_t(object_table_word(image, uint16_t(MAP_OBJECT_TABLE + 2 * group)) + 2 * number));
}
inline uint16_t progress_byte(uint8_t group, uint8_t number, ObjectImage image = built_object_image()) {
    return object_table_word(image, object_entry(group, number, image));
}

// The rows of set `set` of the entry, 6 bytes each.
inline std::vector<Bytes> object_rows(uint16_t entry, uint8_t set, ObjectImage image = built_object_image()) {
    std::vector<Bytes> rows;
    for (uint16_t at = object_table_word(image, uint16_t(entry + 2 + 2 * set)); object_table_byte(image, at) != 0xFF;
         at = uint16_t(at + 6)) {
        Bytes row;
        for (uint16_t i = 0; i < 6; ++i) row.push_back(object_table_byte(image, uint16_t(at + i)));
        rows.push_back(row);
    }
    return rows;
}

struct Far {
    uint8_t bank;
    uint16_t address;
    bool operator==(const Far&) const = default;
};

inline Far sprite_block_entry(uint8_t type, uint8_t variant) {
    const uint16_t entry = uint16_t(rom_word(2, uint16_t(SPRITE_GRAPHICS_TABLE + 2 * type)) + uint8_t(3 * variant));
    return {rom_byte(2, uint16_t(entry + 2)), rom_word(2, entry)};
}
// The tiles of the block of (type, variant), without the length word.
inline Bytes sprite_block(uint8_t type, uint8_t variant) {
    const Far at = sprite_block_entry(type, variant);
    return rom_bytes(at.bank, uint16_t(at.address + 2), rom_word(at.bank, at.address));
}
inline uint8_t palette_code(uint8_t type, uint8_t variant) {
    return rom_byte(2, uint16_t(rom_word(2, uint16_t(SPRITE_PALETTE_CODES + 2 * type)) + variant));
}
inline Bytes id_palettes(int id, int count) {
    const uint16_t row = uint16_t(SPRITE_PALETTE_TABLE + 3 * id);
    return rom_bytes(rom_byte(2, uint16_t(row + 2)), rom_word(2, row), size_t(8 * count));
}

// The list that the build makes of `rows` over RAM that held `before`
// (OBJECT_VARS onward: the 32 sprite bytes, then the records).
struct BuiltList {
    Bytes vars = Bytes(32, 0xFF);
    Bytes records = Bytes(OBJECT_LIST_BYTES, 0);
    uint8_t count = 0, first_bg = 0;
};
inline BuiltList build_model(const std::vector<Bytes>& rows) {
    BuiltList b;
    bool bg_seen = false;
    for (size_t n = 0; n < rows.size(); ++n) {
        const Bytes& r = rows[n];
        if (n < 32) b.vars[n] = r[1];
        if ((r[0] & 0x20) && !bg_seen) bg_seen = true, b.first_bg = uint8_t(n);
        uint8_t* rec = &b.records[n * RECORD_SIZE];
        rec[0] = r[0], rec[1] = r[1], rec[2] = r[2], rec[3] = r[3], rec[4] = r[4], rec[6] = r[5];
        const uint16_t x = uint16_t(16 * r[2] + 8), y = uint16_t(16 * r[3] + 8);
        rec[0x18] = uint8_t(x), rec[0x19] = uint8_t(x >> 8), rec[0x1A] = uint8_t(y), rec[0x1B] = uint8_t(y >> 8);
        ++b.count;
    }
    b.records[rows.size() * RECORD_SIZE] = 0xFF;
    return b;
}

// The sprite graphics that the object loads leave: VRAM tile data, the
// palettes and their counters, and the records' +$16/+$17.
struct LoadModel {
    Bytes tiles = Bytes(0x1000, 0);  // $8000-$8FFF
    Bytes palettes = Bytes(64, 0xFF);
    std::array<uint8_t, 8> slots{};
    uint8_t palette_slot = 0, tile_slot = 0;
    bool colour = true;

    uint8_t allocate(uint8_t id, uint8_t count, bool* copy) {
        for (int i = 0; i < palette_slot; ++i) {
            if (slots[size_t(i)] == id) return *copy = false, uint8_t(i);
        }
        if (palette_slot + count > 8) return *copy = false, uint8_t(palette_slot - count);
        for (int i = 0; i < count; ++i) slots[size_t(palette_slot + i)] = id;
        *copy = true;
        palette_slot = uint8_t(palette_slot + count);
        return uint8_t(palette_slot - count);
    }
    // Record bytes from +0; returns nothing, writes +$16 and +$17.
    void load(uint8_t* record, uint8_t slot) {
        const Bytes block = sprite_block(record[1], record[6]);
        const size_t from = size_t(slot) * 0x80, length = block.size() & ~size_t(1);
        for (size_t i = 0; i < length && from + i < tiles.size(); ++i) tiles[from + i] = block[i];
        ++tile_slot;
        record[0x16] = uint8_t(8 * slot);
        if (!colour) return;
        const uint8_t code = palette_code(record[1], record[6]), id = code & 0x1F, count = code >> 5;
        bool copy = false;
        record[0x17] = allocate(id, count, &copy);
        if (copy) {
            const Bytes p = id_palettes(id, count);
            std::copy(p.begin(), p.end(), palettes.begin() + 8 * (palette_slot - count));
        }
    }
    // The loop of 02:4A44 over `list` (RECORDS records and the byte after).
    void load_all(Bytes& list) {
        uint8_t slot = tile_slot;
        for (int n = 0; n < RECORDS; ++n) {
            uint8_t* rec = &list[size_t(n) * RECORD_SIZE];
            if (rec[0] == 0xFF) break;
            if (rec[0] & 0xE0) continue;
            load(rec, slot++);
        }
    }
};

}  // namespace quillfire_test::field
