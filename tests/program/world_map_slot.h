// A saved record on a game's world map, for the program runs that continue a
// game from the start menu: composed from the state dump of a run standing in
// the field as the game's save copies its blocks into a slot, then moved to a
// cell of the world map, and written into the battery file's first slot of
// the game.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "state_dump.h"

namespace world_map_slot {

constexpr size_t SLOT_SIZE = 0x400, GAME_SLOTS = 0x1000, BATTERY_SIZE = 0x2000;
constexpr uint16_t CHECKSUM_SEED = 0x4638;
constexpr size_t USED = 0x002, TEXT_SPEED = 0x3FF;
// The blocks a save copies: slot offset, first RAM cell, size.
struct Block {
    size_t offset;
    uint16_t first;
    uint16_t size;
};
constexpr Block BLOCKS[] = {{0x003, 0xFF8A, 29}, {0x020, 0xC8EA, 559}, {0x24F, 0xD197, 266}};
constexpr uint16_t TEXT_SPEED_SETTING = 0xC824;
constexpr uint16_t FIELD_FLAGS = 0xC8EB, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, ENTRY_X = 0xC92A;
constexpr uint16_t EVENT_FLAGS = 0xD236;
constexpr uint8_t POSITION_KEPT = 0x20;  // field_flags: the player's position is the saved one
constexpr uint8_t OPENING_SEEN = 0x80;   // event flag 0: the first game's opening scene is over

// The slot offset of a RAM cell of the blocks (past the slot for any other).
inline size_t slot_offset(uint16_t cell) {
    for (const Block& b : BLOCKS)
        if (cell >= b.first && cell < b.first + b.size) return b.offset + (cell - b.first);
    return SLOT_SIZE;
}

inline uint16_t checksum(const std::vector<uint8_t>& slot) {
    uint32_t sum = CHECKSUM_SEED;
    for (size_t i = USED; i < SLOT_SIZE; ++i) sum += slot[i];
    return uint16_t(sum);
}

// The record of `field` with the player on cell (x, y) of the world map: the
// field started, the position not kept (the world map's entry point is the
// cell), the opening scene seen.
inline std::vector<uint8_t> slot_on_the_world_map(const StateDump& field, uint8_t x, uint8_t y) {
    std::vector<uint8_t> slot(SLOT_SIZE, 0);
    slot[USED] = 1;
    for (const Block& b : BLOCKS)
        for (uint16_t i = 0; i < b.size; ++i) slot[b.offset + i] = field.at(uint16_t(b.first + i));
    slot[TEXT_SPEED] = field.at(TEXT_SPEED_SETTING);
    slot.at(slot_offset(MAP_GROUP)) = 0;
    slot.at(slot_offset(MAP_NUMBER)) = 0;
    slot.at(slot_offset(FIELD_FLAGS)) = uint8_t(field.at(FIELD_FLAGS) & ~POSITION_KEPT);
    slot.at(slot_offset(EVENT_FLAGS)) = uint8_t(field.at(EVENT_FLAGS) | OPENING_SEEN);
    const uint16_t entry[2] = {uint16_t(16 * x + 8), uint16_t(16 * y + 8)};
    for (int i = 0; i < 2; ++i) {
        slot.at(slot_offset(uint16_t(ENTRY_X + 2 * i))) = uint8_t(entry[i]);
        slot.at(slot_offset(uint16_t(ENTRY_X + 2 * i + 1))) = uint8_t(entry[i] >> 8);
    }
    const uint16_t sum = checksum(slot);
    slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
    return slot;
}

// `slot` with cells of its blocks changed (RAM cell, value) and its checksum
// made anew.
inline std::vector<uint8_t> with_cells(std::vector<uint8_t> slot,
                                       const std::vector<std::pair<uint16_t, uint8_t>>& cells) {
    for (const auto& [cell, value] : cells) slot.at(slot_offset(cell)) = value;
    const uint16_t sum = checksum(slot);
    slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
    return slot;
}

// Puts `slot` into the first slot of `game` in the battery file, keeping the
// rest of the file; false if the file is not a battery file.
inline bool write_first_slot(const std::filesystem::path& battery_file, int game, const std::vector<uint8_t>& slot) {
    std::vector<uint8_t> battery;
    {
        std::ifstream in(battery_file, std::ios::binary);
        battery.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (battery.size() != BATTERY_SIZE || slot.size() != SLOT_SIZE) return false;
    std::copy(slot.begin(), slot.end(), battery.begin() + std::ptrdiff_t(GAME_SLOTS * size_t(game)));
    std::ofstream out(battery_file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(battery.data()), std::streamsize(battery.size()));
    return bool(out);
}

}  // namespace world_map_slot
