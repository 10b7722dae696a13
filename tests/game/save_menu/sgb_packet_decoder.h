// The Super Game Boy packets that a run of P1 writes carries: each a reset
// pulse ($00, $30), 128 bits from bit 0 of its first byte on ($10 a one, $20
// a zero, each followed by $30) and a stop bit ($20, $30).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

// The packets, or a message saying where the writes break the protocol.
struct DecodedPackets {
    std::vector<std::vector<uint8_t>> packets;
    std::string error;
};

inline DecodedPackets decode_p1(const std::vector<BusAccess>& writes) {
    DecodedPackets d;
    size_t i = 0;
    auto expect = [&](uint8_t value, const char* what) {
        if (i >= writes.size() || writes[i].value != value) {
            d.error = std::string(what) + " expected at write " + std::to_string(i);
            return false;
        }
        ++i;
        return true;
    };
    while (i < writes.size()) {
        if (!expect(0x00, "reset $00") || !expect(0x30, "reset $30")) return d;
        std::vector<uint8_t> packet(16, 0);
        for (int bit = 0; bit < 128; ++bit) {
            if (i >= writes.size() || (writes[i].value != 0x10 && writes[i].value != 0x20)) {
                d.error = "data bit expected at write " + std::to_string(i);
                return d;
            }
            if (writes[i].value == 0x10) packet[bit / 8] |= uint8_t(1 << (bit % 8));
            ++i;
            if (!expect(0x30, "$30 after a bit")) return d;
        }
        if (!expect(0x20, "stop bit $20") || !expect(0x30, "stop bit $30")) return d;
        d.packets.push_back(packet);
    }
    return d;
}

// The one packet the writes carry; empty unless they are exactly one.
inline std::vector<uint8_t> one_packet(const std::vector<BusAccess>& writes) {
    const DecodedPackets d = decode_p1(writes);
    return d.error.empty() && d.packets.size() == 1 ? d.packets[0] : std::vector<uint8_t>{};
}

}  // namespace quillfire_test
