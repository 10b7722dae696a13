// A saved record in a room: the record of a run standing in the field (see
// world_map_slot.h) moved into a map of a group at one of its arrival points,
// with cells of the record changed, for the program runs that continue a
// game there from the start menu.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "state_dump.h"
#include "world_map_slot.h"

namespace room_record {

constexpr uint16_t MAP_ARRIVAL = 0xC925;

inline std::vector<uint8_t> slot_in_a_room(const StateDump& field, uint8_t group, uint8_t number, uint8_t arrival,
                                           const std::vector<std::pair<uint16_t, uint8_t>>& cells = {}) {
    std::vector<uint8_t> slot = world_map_slot::slot_on_the_world_map(field, 0, 0);
    slot.at(world_map_slot::slot_offset(world_map_slot::MAP_GROUP)) = group;
    slot.at(world_map_slot::slot_offset(world_map_slot::MAP_NUMBER)) = number;
    slot.at(world_map_slot::slot_offset(MAP_ARRIVAL)) = arrival;
    for (const auto& cell : cells) slot.at(world_map_slot::slot_offset(cell.first)) = cell.second;
    const uint16_t sum = world_map_slot::checksum(slot);
    slot[0] = uint8_t(sum), slot[1] = uint8_t(sum >> 8);
    return slot;
}

}  // namespace room_record
