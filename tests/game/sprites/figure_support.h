// Cells and helpers shared by the figure tests.
#pragma once

#include <cstdint>

#include "guest_machine.h"
#include "home/map_model.h"

namespace quillfire_test {

constexpr uint16_t ANIM_POINTER = 0xCC41;
constexpr uint16_t FIGURE_RECORD = 0xCC43;  // active, table, animation, step, frame, timer
constexpr uint16_t FIGURE_REQUEST = 0xD2ED;
constexpr uint16_t FIGURE_STATE = 0xD2EE;   // tile set, type, base type, palette, mode, step
constexpr uint16_t FIGURE_TYPE = 0xD2EF;
constexpr uint16_t FIGURE_MODE = 0xD2F2;
constexpr uint16_t FIGURE_STEP = 0xD2F3;
constexpr uint16_t FIGURE_REPLAYS = 0xD2F4;
constexpr uint16_t SFX_REQUEST = 0xC8A6;
constexpr uint16_t OAM_USED_CELL = 0xFFC3;
constexpr uint8_t FIGURE_BANK = 0x35;
constexpr uint8_t TRAP_OPCODE = 0xD3;

// Whether the home routine at `address` is still a trap in this image.
inline bool is_trap(uint16_t address) { return rom_byte(0, address) == TRAP_OPCODE; }

}  // namespace quillfire_test
