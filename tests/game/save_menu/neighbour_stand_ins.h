// Stand-ins for the bank-0 routines that the palette code calls and that may
// not be in the image yet: where such an entry still holds its trap, a
// data-mod overlay puts a small routine with the same contract there. The
// overlay is read through the bus, so both paths run it in the interpreter;
// the translated routines stay those of the built image. Once an entry is
// written its own code runs instead.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "guest_machine.h"
#include "runtime/data_mod.h"

namespace quillfire_test {

struct StandIn {
    uint16_t address;
    std::vector<uint8_t> code;
};

constexpr uint8_t TRAP_OPCODE = 0xD3;

// In address order, as the overlay needs them.
inline const std::vector<StandIn>& neighbour_stand_ins() {
    static const std::vector<StandIn> stand_ins = {
        // $0A3E packet delay: nothing to pace without a Super Game Boy.
        {0x0A3E, {0xC9}},
        // $0BD9 packet buffer clear: 16 zeros from $C758; HL and BC kept, A = 0.
        {0x0BD9, {0xC5, 0xE5, 0x21, 0x58, 0xC7, 0xAF, 0x06, 0x10, 0x22, 0x05, 0x20, 0xFC, 0xE1, 0xC1, 0xC9}},
        // $18C7 block copy: BC bytes (0 = 65,536) from DE to HL; BC = 0, A = 0.
        {0x18C7, {0x1A, 0x22, 0x13, 0x0B, 0x78, 0xB1, 0x20, 0xF8, 0xC9}},
    };
    return stand_ins;
}

// Puts the stand-ins that are needed into the machine; returns how many.
inline size_t put_neighbour_stand_ins(GuestMachine& m) {
    GBContext& c = m.ctx();
    std::vector<const StandIn*> needed;
    for (const StandIn& s : neighbour_stand_ins()) {
        if (c.rom[s.address] == TRAP_OPCODE) needed.push_back(&s);
    }
    gbrt_data_mod_unload(&c);
    if (needed.empty()) return 0;
    auto* overlay = static_cast<GBDataModOverlay*>(std::calloc(1, sizeof(GBDataModOverlay)));
    overlay->entries = static_cast<GBDataModEntry*>(std::calloc(needed.size(), sizeof(GBDataModEntry)));
    for (const StandIn* s : needed) {
        auto* bytes = static_cast<uint8_t*>(std::malloc(s->code.size()));
        std::memcpy(bytes, s->code.data(), s->code.size());
        overlay->entries[overlay->entry_count++] = {s->address, uint32_t(s->code.size()), bytes};
    }
    c.data_mod = overlay;
    return needed.size();
}

}  // namespace quillfire_test
