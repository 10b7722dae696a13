// The cells of a map-change request and the cells around it that the
// checks after a step and the other ways out of bank $78 read and write.
#pragma once

#include <cstdint>

namespace quillfire_test::field {

constexpr uint16_t MAP_ARRIVAL = 0xC925, PENDING = 0xC927, WARP_FROM = 0xC928, ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C;
constexpr uint16_t STEPS_ON_MAP = 0xCAF3, DOOR_STEP = 0xCB99, RETURN_MAP = 0xD29E, WARP_COUNTER = 0xC922;
constexpr uint16_t WARP_VARIANT = 0xCB18, MAP_BITS = 0xD293, WARP_BUSY = 0xCC40, CURRENT_MUSIC = 0xC8A3;
constexpr uint16_t PLAYER_CELL = 0xFF97, EXTRA_X = 0xCB0D, EXTRA_Y = 0xCB10;
constexpr uint8_t MARK = 0x77;  // a cell the case expects kept

}  // namespace quillfire_test::field
