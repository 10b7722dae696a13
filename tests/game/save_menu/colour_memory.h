// The colour palette memory and the RAM palettes of the tests of the palette
// code, as colour words.
#pragma once

#include <cstdint>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

constexpr uint16_t LCDC = 0xFF40;
constexpr uint16_t BCPS = 0xFF68, BCPD = 0xFF69, OCPS = 0xFF6A, OCPD = 0xFF6B;
constexpr uint16_t BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8;
constexpr uint16_t BG_PALETTES_DIRTY = 0xC803, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD;
constexpr int COLOURS = 32;  // of one palette memory: 8 palettes of 4

// The 32 colours of the palette memory behind `index_register` (BCPS or
// OCPS), read through its data register; the index register is restored.
// The picture processor must allow the access (LCD off, or mode 0 or 1).
inline std::vector<uint16_t> colour_memory(GuestMachine& m, uint16_t index_register) {
    const uint8_t index = uint8_t(m.read8(index_register) & 0xBF);
    std::vector<uint16_t> colours(COLOURS);
    for (int i = 0; i < COLOURS; ++i) {
        m.write8(index_register, uint8_t(2 * i));
        const uint8_t low = m.read8(uint16_t(index_register + 1));
        m.write8(index_register, uint8_t(2 * i + 1));
        colours[i] = uint16_t(low | m.read8(uint16_t(index_register + 1)) << 8);
    }
    m.write8(index_register, index);
    return colours;
}

inline void fill_colour_memory(GuestMachine& m, uint16_t index_register, uint16_t colour) {
    m.write8(index_register, 0x80);
    for (int i = 0; i < COLOURS; ++i) {
        m.write8(uint16_t(index_register + 1), uint8_t(colour));
        m.write8(uint16_t(index_register + 1), uint8_t(colour >> 8));
    }
    m.write8(index_register, 0);
}

inline std::vector<uint16_t> ram_colours(GuestMachine& m, uint16_t address) {
    std::vector<uint16_t> colours(COLOURS);
    for (int i = 0; i < COLOURS; ++i) {
        colours[i] = uint16_t(m.read8(uint16_t(address + 2 * i)) | m.read8(uint16_t(address + 2 * i + 1)) << 8);
    }
    return colours;
}

inline void put_ram_colours(GuestMachine& m, uint16_t address, const std::vector<uint16_t>& colours) {
    for (size_t i = 0; i < colours.size(); ++i) {
        m.write8(uint16_t(address + 2 * i), uint8_t(colours[i]));
        m.write8(uint16_t(address + 2 * i + 1), uint8_t(colours[i] >> 8));
    }
}

// 32 distinct colours with every channel value and bit 15 in some of them.
inline std::vector<uint16_t> sample_colours(uint16_t seed) {
    std::vector<uint16_t> colours(COLOURS);
    uint32_t x = seed * 2654435761u + 12345u;
    for (int i = 0; i < COLOURS; ++i) {
        x = x * 1103515245u + 12345u;
        const uint16_t red = uint16_t(i), green = uint16_t((x >> 8) & 31), blue = uint16_t((31 - i + seed) & 31);
        colours[i] = uint16_t(red | green << 5 | blue << 10 | ((x >> 20) & 1) << 15);
    }
    return colours;
}

}  // namespace quillfire_test
