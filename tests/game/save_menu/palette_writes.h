// The writes of the palette code to the colour palette registers, as the
// observed runtime lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace quillfire_test {

constexpr uint16_t PALETTE_REGISTERS_FIRST = 0xFF68, PALETTE_REGISTERS_LAST = 0xFF6B;
constexpr uint16_t STAT_REGISTER = 0xFF41;

inline std::vector<Access> palette_register_writes(const GuestMachine& m) {
    return without_cycles(accesses_to(m.bus_accesses(), PALETTE_REGISTERS_FIRST, PALETTE_REGISTERS_LAST, true));
}

// Index register = $80, then the colours low byte first to the data register.
inline std::vector<Access> colour_upload(uint16_t index_register, const std::vector<uint16_t>& colours) {
    std::vector<Access> writes = {{index_register, 0x80}};
    for (uint16_t c : colours) {
        writes.push_back({uint16_t(index_register + 1), uint8_t(c)});
        writes.push_back({uint16_t(index_register + 1), uint8_t(c >> 8)});
    }
    return writes;
}

// Empty when a STAT read comes before the index write and before each colour
// (the first of its two data writes) since the palette write before it.
inline std::string unwaited_palette_writes(const GuestMachine& m) {
    bool waited = false;
    int data_writes = 0;
    size_t n = 0;
    for (const BusAccess& a : m.bus_accesses()) {
        if (!a.write && a.address == STAT_REGISTER) waited = true;
        if (!a.write || a.address < PALETTE_REGISTERS_FIRST || a.address > PALETTE_REGISTERS_LAST) continue;
        const bool data = (a.address & 1) != 0;
        const bool first_of_colour = !data || data_writes % 2 == 0;
        if (data) ++data_writes;
        if (first_of_colour && !waited) return "palette write " + std::to_string(n) + " without a wait";
        if (first_of_colour) waited = false;
        ++n;
    }
    return "";
}

}  // namespace quillfire_test
