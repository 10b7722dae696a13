// The Super Game Boy packets that a call sent, picked out of an observed
// machine's bus accesses: no adapter is modelled and the packet sender in
// bank $0F returns at once, so a packet is the packet number and the packet
// buffer as they stood at each call of that sender.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

constexpr uint16_t SGB_PACKET_NUMBER_CELL = 0xC755, SGB_PACKET_BUFFER_CELL = 0xC758;
constexpr uint8_t SGB_SENDER_BANK = 0x0F;

using SgbPacket = std::array<uint8_t, 16>;

struct SentPacket {
    uint64_t cycle;         // of the bank switch that enters the sender
    uint64_t return_cycle;  // of the bank switch back on its return
    uint8_t number;
    SgbPacket buffer;
};

// Replays the writes to the packet number and buffer from their values
// before the call; a far call into the sender is a switch to bank $0F that
// the far-call restart follows with the push of its own return address
// $0019 (a decompression from that bank switches without it).
inline std::vector<SentPacket> packets_sent(const std::vector<BusAccess>& accesses, uint8_t number, SgbPacket buffer) {
    std::vector<SentPacket> sent;
    for (size_t i = 0; i < accesses.size(); ++i) {
        const BusAccess& a = accesses[i];
        if (!a.write) continue;
        if (a.address == SGB_PACKET_NUMBER_CELL) number = a.value;
        if (a.address >= SGB_PACKET_BUFFER_CELL && a.address < SGB_PACKET_BUFFER_CELL + 16) {
            buffer[a.address - SGB_PACKET_BUFFER_CELL] = a.value;
        }
        if (a.address < 0x2000 || a.address >= 0x4000 || a.value != SGB_SENDER_BANK) continue;
        std::vector<BusAccess> next;
        for (size_t j = i + 1; j < accesses.size() && next.size() < 2; ++j) {
            if (accesses[j].write) next.push_back(accesses[j]);
        }
        if (next.size() == 2 && next[0].value == 0x00 && next[1].value == 0x19 &&
            next[1].address == uint16_t(next[0].address - 1)) {
            uint64_t return_cycle = a.cycle;
            for (size_t j = i + 1; j < accesses.size(); ++j) {
                if (accesses[j].write && accesses[j].address >= 0x2000 && accesses[j].address < 0x4000) {
                    return_cycle = accesses[j].cycle;
                    break;
                }
            }
            sent.push_back({a.cycle, return_cycle, number, buffer});
        }
    }
    return sent;
}

}  // namespace quillfire_test
