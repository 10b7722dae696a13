// Cells and helpers shared by the figure tests.
#pragma once

#include <cstdint>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/map_model.h"

namespace quillfire_test {

constexpr uint16_t ANIM_POINTER = 0xCC41;
constexpr uint16_t FIGURE_RECORD = 0xCC43;  // active, table, animation, step, frame, timer
constexpr uint16_t FIGURE_REQUEST = 0xD2ED;
constexpr uint16_t FIGURE_STATE = 0xD2EE;  // tile set, type, base type, palette, mode, step
constexpr uint16_t FIGURE_TYPE = 0xD2EF;
constexpr uint16_t FIGURE_MODE = 0xD2F2;
constexpr uint16_t FIGURE_STEP = 0xD2F3;
constexpr uint16_t FIGURE_REPLAYS = 0xD2F4;
constexpr uint16_t SFX_REQUEST = 0xC8A6;
constexpr uint16_t OAM_USED_CELL = 0xFFC3;
constexpr uint8_t FIGURE_BANK = 0x35;

// Unpacks the block at bank:address; the bytes it took in `block_size`.
inline std::vector<uint8_t> unpack_block(uint8_t bank, uint16_t address, size_t* block_size) {
    const uint16_t length = rom_word(bank, address);
    const uint8_t escape = rom_byte(bank, uint16_t(address + 2));
    std::vector<uint8_t> out;
    uint16_t at = uint16_t(address + 3);
    while (out.size() < length && at < 0x8000) {
        const uint8_t byte = rom_byte(bank, at++);
        if (byte != escape) {
            out.push_back(byte);
            continue;
        }
        const uint8_t x = rom_byte(bank, at++);
        const uint8_t y = rom_byte(bank, at++);
        size_t count = (y & 0x0F) + 4;
        if ((y & 0x0F) == 0x0F) count = uint8_t(rom_byte(bank, at++) + 0x13);
        size_t from = size_t(y >> 4) << 8 | x;
        for (size_t i = 0; i < count && out.size() < length; ++i, from = (from + 1) & 0xFFF) {
            out.push_back(from < out.size() ? out[from] : 0);
        }
    }
    *block_size = size_t(at - address);
    return out;
}

}  // namespace quillfire_test
