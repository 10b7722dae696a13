// The enemy slots and groups of a battle as the tests read them back from a
// machine, and the cells that the enemy set-up routines of bank $30 use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "guest_machine.h"

extern const uint8_t rom_data[];

namespace battle_enemies {

using quillfire_test::GuestMachine;

constexpr uint8_t BANK = 0x30;
constexpr uint16_t SLOTS = 0xD331, SLOT_SIZE = 18, GROUPS = 0xD2FA, GROUP_COUNT = 0xD2F8, ENEMY_COUNT = 0xD2F9,
                   ENEMY_LIMIT = 0xD2F5, GROUP_TYPE_PTRS = 0xD302, GROUP_RECORDS = 0xD30A, ACTOR_PTR = 0xD31B,
                   BATTLE_KIND = 0xD2B4, BATTLE_KIND_ARGS = 0xD2B5, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t GAME_SELECT = 0xC8EA, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, ENCOUNTER_ZONE = 0xC9DB;
constexpr uint16_t PICTURE_SIZES = 0x7332, TYPE_RECORDS = 0x6CA6;  // bank $30; bank $34
constexpr uint8_t EMPTY = 0xFF, NO_GROUP = 0xFF;

inline uint16_t slot(int s) { return uint16_t(SLOTS + SLOT_SIZE * s); }

// An occupied slot as the set-up leaves it: type, group and column.
struct Enemy {
    uint8_t type, group, column;
    bool operator==(const Enemy&) const = default;
};

inline std::string describe(const std::vector<Enemy>& enemies) {
    std::string text;
    char part[32];
    for (const Enemy& e : enemies) {
        std::snprintf(part, sizeof part, "(%02X g%u c%u) ", e.type, e.group, e.column);
        text += part;
    }
    return text;
}

// The slots before the first whose type byte is $FF.
inline std::vector<Enemy> occupied_slots(GuestMachine& m) {
    std::vector<Enemy> enemies;
    for (int s = 0; s < 8 && m.read8(slot(s)) != EMPTY; ++s) {
        enemies.push_back({m.read8(slot(s)), m.read8(uint16_t(slot(s) + 1)), m.read8(uint16_t(slot(s) + 2))});
    }
    return enemies;
}

inline std::vector<uint8_t> groups(GuestMachine& m) { return m.read(GROUPS, 4); }

inline uint16_t word_at(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}
inline void set_word(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value)), m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

// The type record of `type` (1-$7A) in the built image, and its address.
constexpr uint8_t RECORD_BANK = 0x34;
inline uint16_t type_record_address(unsigned type) { return uint16_t(TYPE_RECORDS + 18 * (type - 1)); }
inline std::vector<uint8_t> type_record(unsigned type) {
    const uint8_t* record = rom_data + RECORD_BANK * 0x4000 + (type_record_address(type) - 0x4000);
    return std::vector<uint8_t>(record, record + 18);
}

// A type record with the rewards given (gold 0-2047, experience) and every
// other bit of the bytes that hold gold set, so that a reader must mask.
inline std::vector<uint8_t> reward_record(uint16_t gold, uint16_t experience) {
    std::vector<uint8_t> r(18, 0x5A);
    r[0x05] = uint8_t(gold);
    r[0x0E] = uint8_t(0x3F | (gold >> 8 & 3) << 6);
    r[0x0F] = uint8_t(0x7F | (gold >> 10 & 1) << 7);
    r[0x10] = uint8_t(experience), r[0x11] = uint8_t(experience >> 8);
    return r;
}

}  // namespace battle_enemies
