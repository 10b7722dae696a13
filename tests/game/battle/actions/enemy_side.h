// The enemy side of a battle turn as the harness tests lay it out: the eight
// enemy slots (all empty but the ones a case names), the party's records and
// order, and the action record's cells, with the generator set by a seed.
//
//     EnemySide side;
//     side.enemies = {{.type = 0x36, .pattern = 0}};
//     call_on_both_paths(ENGINE_BANK, 0x4FAA, [&](GuestMachine& m) { side.put(m); });
#pragma once

#include <cstdint>
#include <vector>

#include "guest_machine.h"
#include "random_draws.h"

namespace quillfire_test::enemy_side {

constexpr uint8_t ENGINE_BANK = 0x34;
constexpr uint16_t SLOTS = 0xD331, SLOT_SIZE = 18, RECORDS = 0xC9E0, RECORD_SIZE = 42;
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, BATTLE_ROUND = 0xD2A2, BATTLE_COUNTER = 0xD2C2,
                   TURN_INDEX = 0xD2C4, GROUP_COUNTS = 0xD2FE, BATTLE_KIND = 0xD2B4, ENCOUNTER_ZONE = 0xC9DB,
                   GAME_SELECT = 0xC8EA, ENCOUNTER_LEVEL = 0xC9DD;
constexpr uint16_t ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_KIND = 0xD320,
                   EFFECT_VALUE = 0xD321, EFFECT_MSG = 0xD323, ACTION = 0xD327, ACTION_ARGS = 0xD328,
                   RESULTS = 0xD329, MATH_SCRATCH = 0xFFCD, BATTLE_ATTACK = 0xFFD1, BATTLE_DEFENCE = 0xFFD2;
// slot bytes
constexpr uint8_t SLOT_GROUP = 1, SLOT_ATTACK = 4, SLOT_MAGIC = 0x0B, SLOT_INDEX = 0x0C, SLOT_PATTERN = 0x0D,
                  SLOT_BEHAVIOUR = 0x0E, SLOT_STATUS = 0x0F, SLOT_ACTION = 0x10, SLOT_TARGET = 0x11;
// record bytes
constexpr uint8_t RECORD_LEVEL = 0x08, RECORD_HP = 0x0C, RECORD_STATUS = 0x20, RECORD_ARMOUR = 0x22,
                  RECORD_BATTLE_DEFENCE = 0x25, RECORD_BATTLE_STATUS = 0x26;
constexpr uint8_t EMPTY = 0xFF, FALLEN = 0x80, POISONED = 0x40, ASLEEP = 0x08, DEFENDING = 0x80;
constexpr uint8_t GUARDING = 0x80, CONFUSED = 0x40, DAZZLED = 0x20, SEALED = 0x10, PUT_TO_SLEEP = 0x0C;
constexpr uint8_t NO_ACTION = 0x21, MESSAGE_ONLY = 0x22;
// The spell that each spell code $06-$16 casts.
inline const std::vector<uint8_t> ENEMY_SPELL_NUMBERS = {0x0A, 0x0B, 0x0C, 0x15, 0x16, 0x17, 0x15, 0x16, 0x17,
                                                         0x1F, 0x12, 0x13, 0x0F, 0x10, 0x11, 0x0E, 0x14};

// The weights of the pattern kinds 1-4, and the index a random byte r picks.
constexpr uint8_t PATTERN_WEIGHTS[4][8] = {{38, 38, 34, 34, 30, 30, 26, 26},
                                           {46, 42, 38, 34, 30, 26, 22, 18},
                                           {100, 50, 25, 20, 15, 10, 6, 30},
                                           {64, 64, 64, 13, 13, 13, 13, 12}};
inline unsigned weighted_index(int kind, unsigned r) {
    unsigned sum = 0;
    for (unsigned i = 0; i < 7; ++i) {
        sum += PATTERN_WEIGHTS[kind - 1][i];
        if (sum >= r) return i;
    }
    return 7;
}

inline uint16_t slot_at(int s) { return uint16_t(SLOTS + SLOT_SIZE * s); }
inline uint16_t record_at(int member) { return uint16_t(RECORDS + RECORD_SIZE * (member < 2 ? member : 2)); }
inline uint16_t word_of(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}

struct Enemy {
    int slot = -1;  // -1: the next slot
    uint8_t type = 0x36;
    uint8_t group = 0;
    uint8_t attack = 20;
    uint8_t magic = 0;
    uint8_t index = 0;      // $0C
    uint8_t pattern = 0;    // $0D
    uint8_t tactics = 0;    // bits 4-5 of $0E
    uint8_t status = 0;     // $0F
    uint8_t action = 0;     // $10
    uint8_t target = 0;     // $11
    uint8_t evasion = 0x0F;  // bits 0-3 of $0E: all set, so that they are seen beside the level
};

struct Member {
    uint8_t hp = 50;
    uint8_t status = 0;          // +$20
    uint8_t battle_status = 0;   // +$26
    uint8_t battle_defence = 10;  // +$25
    uint8_t level = 10;
    uint8_t armour = 0;           // +$22
};

struct EnemySide {
    std::vector<Enemy> enemies;
    std::vector<Member> members = {Member{}, Member{}, Member{}};
    std::vector<uint8_t> order = {0, 1, 2};
    uint8_t actor = 0;        // battle_actor
    uint8_t round = 0;        // battle_round
    uint8_t counter = 0;      // battle_counter
    uint8_t battle_kind = 0;
    std::vector<uint8_t> group_counts = {0, 0, 0, 0};
    RngSeed seed = {{0x12, 0x34, 0x56, 0x78}, 0x0101};

    void put(GuestMachine& m) const {
        for (int s = 0; s < 8; ++s) {
            m.fill(slot_at(s), SLOT_SIZE, 0);
            m.write8(slot_at(s), EMPTY);
        }
        int next = 0;
        for (const Enemy& e : enemies) {
            const int s = e.slot >= 0 ? e.slot : next;
            next = s + 1;
            const uint16_t at = slot_at(s);
            m.write8(at, e.type), m.write8(uint16_t(at + SLOT_GROUP), e.group);
            m.write8(uint16_t(at + SLOT_ATTACK), e.attack), m.write8(uint16_t(at + SLOT_MAGIC), e.magic);
            m.write8(uint16_t(at + SLOT_INDEX), e.index), m.write8(uint16_t(at + SLOT_PATTERN), e.pattern);
            m.write8(uint16_t(at + SLOT_BEHAVIOUR), uint8_t(e.tactics << 4 | e.evasion));
            m.write8(uint16_t(at + SLOT_STATUS), e.status), m.write8(uint16_t(at + SLOT_ACTION), e.action);
            m.write8(uint16_t(at + SLOT_TARGET), e.target);
        }
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        for (size_t i = 0; i < members.size() && i < 3; ++i) {
            const Member& r = members[i];
            const uint16_t at = record_at(int(i));
            m.write8(uint16_t(at + RECORD_HP), r.hp), m.write8(uint16_t(at + RECORD_STATUS), r.status);
            m.write8(uint16_t(at + RECORD_BATTLE_STATUS), r.battle_status);
            m.write8(uint16_t(at + RECORD_BATTLE_DEFENCE), r.battle_defence);
            m.write8(uint16_t(at + RECORD_LEVEL), r.level), m.write8(uint16_t(at + RECORD_ARMOUR), r.armour);
        }
        m.write8(PARTY_COUNT, uint8_t(order.size()));
        for (int p = 0; p < 3; ++p) m.write8(uint16_t(PARTY_ORDER + p), p < int(order.size()) ? order[size_t(p)] : 0xFF);
        m.write8(ACTOR, actor);
        m.write8(ACTOR_PTR, 0xEE), m.write8(ACTOR_PTR + 1, 0xEE);
        m.write8(TARGET, 0xEE), m.write8(TARGET_PTR, 0xEE), m.write8(TARGET_PTR + 1, 0xEE);
        m.write8(EFFECT_KIND, 0xEE), m.write8(EFFECT_VALUE, 0xEE), m.write8(EFFECT_MSG, 0xEE);
        m.write8(ACTION, 0xEE), m.write8(ACTION_ARGS, 0xEE);
        m.write8(BATTLE_ROUND, round), m.write8(BATTLE_COUNTER, counter), m.write8(BATTLE_KIND, battle_kind);
        m.write8(TURN_INDEX, 0xEE), m.write8(ENCOUNTER_LEVEL, 0xEE);
        for (int g = 0; g < 4; ++g) m.write8(uint16_t(GROUP_COUNTS + g), group_counts[size_t(g)]);
        set_rng_state(m, seed);
    }
};

// Points battle_actor_ptr at slot `s`, as the round's choice and the turn do.
inline void point_actor_at(GuestMachine& m, int s) {
    m.write8(ACTOR, uint8_t(s));
    m.write8(ACTOR_PTR, uint8_t(slot_at(s))), m.write8(ACTOR_PTR + 1, uint8_t(slot_at(s) >> 8));
}

// The generator steps from `seed` to the state `m` holds, up to `limit`; -1
// when it is none of them.
inline int draws_taken(GuestMachine& m, const RngSeed& seed, int limit = 24) {
    const RngState now = rng_state_of(m);
    RngState s = seed.state;
    for (int n = 0; n <= limit; ++n) {
        if (s == now) return n;
        s = rng_step(s, seed.frame_counter);
    }
    return -1;
}

}  // namespace quillfire_test::enemy_side

namespace quillfire_test {

// A generator state whose next $0D61 byte lies in low..high whatever the
// frame counter holds when it is drawn (the counter only carries into the
// byte), for draws a frame run makes at a frame it does not fix.
inline RngState rng_state_drawing(uint8_t low, uint8_t high) {
    for (uint32_t x = 1; x != 0; x = x * 1103515245u + 12345u) {
        const RngState s = {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x)};
        const uint8_t a = rng_step(s, 0)[2], b = rng_step(s, 0xFFFF)[2];
        if (a >= low && a <= high && b >= low && b <= high) return s;
    }
    return {};
}

}  // namespace quillfire_test
