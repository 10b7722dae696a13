// A metasprite frame of the test's own, laid out in work RAM that no cell
// names: set 0 of the set table names frame table entry 0, which names the
// frame's pieces, ended by $80. Both composers (bank $0D's and the sprite
// banks') read this layout with DE = the set table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

struct MetaspritePiece {
    int8_t y, x;
    uint8_t tile, attr;
};

constexpr uint16_t RAM_SET_TABLE = 0xDD00, RAM_FRAME_TABLE = 0xDD10, RAM_FRAME = 0xDD20;

inline void lay_out_frame(GuestMachine& m, const std::vector<MetaspritePiece>& pieces) {
    m.write(RAM_SET_TABLE, std::array<uint8_t, 2>{uint8_t(RAM_FRAME_TABLE), uint8_t(RAM_FRAME_TABLE >> 8)});
    m.write(RAM_FRAME_TABLE, std::array<uint8_t, 2>{uint8_t(RAM_FRAME), uint8_t(RAM_FRAME >> 8)});
    uint16_t at = RAM_FRAME;
    for (const MetaspritePiece& p : pieces) {
        m.write(at, std::array<uint8_t, 4>{uint8_t(p.y), uint8_t(p.x), p.tile, p.attr});
        at = uint16_t(at + 4);
    }
    m.write8(at, 0x80);
}

}  // namespace quillfire_test
