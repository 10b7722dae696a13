// Save-slot fixtures for the tests of the cartridge-RAM routines: slot images
// with their checksums, put into and read back from a machine's cartridge
// RAM directly (without the RAM enable).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "guest_machine.h"

namespace quillfire_test {

constexpr size_t SLOT_SIZE = 0x400;
constexpr size_t SLOT_USED = 0x002, SLOT_HRAM = 0x003, SLOT_BLOCK1 = 0x020, SLOT_BLOCK2 = 0x24F;
constexpr size_t SLOT_UNWRITTEN = 0x359, SLOT_TEXT_SPEED = 0x3FF;
constexpr size_t HRAM_SIZE = 29, BLOCK1_SIZE = 559, BLOCK2_SIZE = 266, UNWRITTEN_SIZE = 166;

constexpr uint16_t HRAM_BLOCK = 0xFF8A, BLOCK1 = 0xC8EA, BLOCK2 = 0xD197;
constexpr uint16_t GAME_SELECT = 0xC8EA, SAVE_SLOT = 0xCB19, SAVE_PRESENT = 0xC8E9, TEXT_SPEED = 0xC824;

using Slot = std::array<uint8_t, SLOT_SIZE>;

// Offset of a slot in the cartridge RAM: four slots of $400 per game, game 1 from $1000.
inline size_t slot_offset(int game, int slot) { return size_t(0x1000 * game + SLOT_SIZE * slot); }
inline uint16_t slot_base(int game, int slot) { return uint16_t(0xA000 + slot_offset(game, slot)); }

// $4638 plus the bytes +$002..+$3FF, modulo $10000.
inline uint16_t slot_checksum(const Slot& s) {
    uint32_t sum = 0x4638;
    for (size_t i = 2; i < SLOT_SIZE; ++i) sum += s[i];
    return uint16_t(sum);
}

// The slot with its checksum written.
inline Slot sealed(Slot s) {
    const uint16_t sum = slot_checksum(s);
    s[0] = uint8_t(sum), s[1] = uint8_t(sum >> 8);
    return s;
}

inline Slot filled_slot(uint8_t value) {
    Slot s;
    s.fill(value);
    return s;
}

// A used slot of `game` (its saved game_select) with varied contents (no two
// neighbouring bytes alike), sealed.
inline Slot saved_slot(uint8_t seed, int game = 0) {
    Slot s;
    for (size_t i = 0; i < SLOT_SIZE; ++i) s[i] = uint8_t(seed + i * 37 + (i >> 8));
    s[SLOT_USED] = 1;
    s[SLOT_BLOCK1] = uint8_t(game);
    return sealed(s);
}

// The last nonzero byte of +$002..+$3FF, as the checksum leaves it in save_present.
inline uint8_t last_nonzero(const Slot& s, uint8_t otherwise) {
    uint8_t last = otherwise;
    for (size_t i = 2; i < SLOT_SIZE; ++i) {
        if (s[i]) last = s[i];
    }
    return last;
}

inline void put_slot(GuestMachine& m, int game, int slot, const Slot& s) {
    std::memcpy(m.ctx().eram + slot_offset(game, slot), s.data(), SLOT_SIZE);
}

inline Slot slot_in(const GuestMachine& m, int game, int slot) {
    Slot s;
    std::memcpy(s.data(), m.ctx().eram + slot_offset(game, slot), SLOT_SIZE);
    return s;
}

inline void select_slot(GuestMachine& m, int game, int slot) {
    m.write8(GAME_SELECT, uint8_t(game));
    m.write8(SAVE_SLOT, uint8_t(slot));
}

}  // namespace quillfire_test
