// Selections from the bus accesses that an observed GuestMachine lists.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

// The accesses to addresses first..last, in order; with `writes_only`, only
// the writes.
inline std::vector<BusAccess> accesses_to(const std::vector<BusAccess>& all, uint16_t first, uint16_t last,
                                          bool writes_only = false) {
    std::vector<BusAccess> picked;
    for (const BusAccess& a : all) {
        if (a.address >= first && a.address <= last && (a.write || !writes_only)) picked.push_back(a);
    }
    return picked;
}

// The writes to the hardware: the I/O registers, IE and the bank controller,
// without stack and memory writes.
inline std::vector<BusAccess> hardware_writes(const std::vector<BusAccess>& all) {
    std::vector<BusAccess> picked;
    for (const BusAccess& a : all) {
        if (a.write && (a.address < 0x8000 || (a.address >= 0xFF00 && a.address < 0xFF80) || a.address == 0xFFFF)) {
            picked.push_back(a);
        }
    }
    return picked;
}

// The address and value of each access, for comparing orders.
struct Access {
    uint16_t address;
    uint8_t value;
    bool operator==(const Access&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Access& a) {
    const char* digits = "0123456789ABCDEF";
    out << '$';
    for (int shift = 12; shift >= 0; shift -= 4) out << digits[(a.address >> shift) & 0xF];
    return out << "=$" << digits[a.value >> 4] << digits[a.value & 0xF];
}

inline std::vector<Access> without_cycles(const std::vector<BusAccess>& accesses) {
    std::vector<Access> plain;
    for (const BusAccess& a : accesses) plain.push_back({a.address, a.value});
    return plain;
}

}  // namespace quillfire_test
