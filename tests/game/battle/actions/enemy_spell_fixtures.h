// Fixtures of the enemies' spell tests: an enemy slot with every field the
// spells read, the averaged random number as the draws give it, and a call of
// a handler on both paths with the side laid out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "battle_draws.h"
#include "enemy_side.h"
#include "guest_machine.h"

namespace quillfire_test::enemy_spells {

using namespace quillfire_test::enemy_side;
using battle::DrawModel;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t SLOT_BASE_DEFENCE = 5, SLOT_DEFENCE = 6, SLOT_HP = 7, SLOT_MAX_HP = 9;
constexpr uint8_t RECORD_MP = 0x0E, RECORD_DEFENCE = 0x11, RECORD_ITEMS = 0x15, RECORD_SPELLS = 0x1F;
constexpr uint8_t MARKED = 0x02;  // +$20 bit 1
constexpr uint16_t ONE_DRAW = 0x0100, TWO_DRAWS = 0x0101, FOUR_DRAWS = 0x0102, EIGHT_DRAWS = 0x0103;

// Every field of an enemy slot that the spells read or write.
struct Foe {
    int slot = 0;
    uint8_t type = 0x36;
    uint8_t group = 0;
    uint8_t number = 0;  // among enemies of its type, bits 2-7 of the group byte
    uint8_t base_defence = 10, defence = 10;
    uint16_t hp = 50, max_hp = 100;
    uint8_t tactics = 0;
    uint8_t evasion = 0x0F;  // all four bits, seen beside the tactics level
    uint8_t status = 0;
    uint8_t action = 0;
    uint8_t attack = 20;
    uint8_t magic = 0;
    uint8_t target = 0;
};

inline void put_foe(GuestMachine& m, const Foe& f) {
    const uint16_t at = slot_at(f.slot);
    m.fill(at, SLOT_SIZE, 0);
    m.write8(at, f.type), m.write8(uint16_t(at + SLOT_GROUP), uint8_t(f.group | f.number << 2));
    m.write8(uint16_t(at + SLOT_ATTACK), f.attack);
    m.write8(uint16_t(at + SLOT_BASE_DEFENCE), f.base_defence), m.write8(uint16_t(at + SLOT_DEFENCE), f.defence);
    m.write8(uint16_t(at + SLOT_HP), uint8_t(f.hp)), m.write8(uint16_t(at + SLOT_HP + 1), uint8_t(f.hp >> 8));
    m.write8(uint16_t(at + SLOT_MAX_HP), uint8_t(f.max_hp));
    m.write8(uint16_t(at + SLOT_MAX_HP + 1), uint8_t(f.max_hp >> 8));
    m.write8(uint16_t(at + SLOT_MAGIC), f.magic);
    m.write8(uint16_t(at + SLOT_BEHAVIOUR), uint8_t(f.tactics << 4 | f.evasion));
    m.write8(uint16_t(at + SLOT_STATUS), f.status), m.write8(uint16_t(at + SLOT_ACTION), f.action);
    m.write8(uint16_t(at + SLOT_TARGET), f.target);
}

inline uint16_t slot_word(GuestMachine& m, int slot, uint8_t field) {
    return word_of(m, uint16_t(slot_at(slot) + field));
}
inline uint8_t record_byte(GuestMachine& m, int member, uint8_t field) {
    return m.read8(uint16_t(record_at(member) + field));
}

// func_0d24: the mean of 1, 2, 4 or 8 draws (frame counter bits 0-1) of
// low + 0..high - low, the remainder dropped.
inline uint8_t averaged(DrawModel& d, uint8_t low, uint8_t high) {
    const unsigned n = 1u << (d.frame_counter() & 3);
    unsigned sum = 0;
    for (unsigned i = 0; i < n; ++i) sum += uint8_t(low + d.up_to(uint8_t(high - low)));
    return uint8_t(sum / n);
}

// A handler called on both paths: the side laid out, the actor at its slot,
// battle_effect_kind = `kind`, then `more` for the case's own cells.
struct SpellCall {
    EnemySide side;
    std::vector<Foe> foes;
    int actor = 0;
    uint8_t kind = 0;
    uint8_t game = 0;
    std::function<void(GuestMachine&)> more = [](GuestMachine&) {};

    GuestCallOnBothPaths run(uint16_t address) const {
        return call_on_both_paths(ENGINE_BANK, address, [&](GuestMachine& m) {
            side.put(m);
            for (const Foe& f : foes) put_foe(m, f);
            point_actor_at(m, actor);
            m.write8(EFFECT_KIND, kind), m.write8(EFFECT_VALUE, 0), m.write8(EFFECT_MSG, 0);
            m.write8(GAME_SELECT, game);
            more(m);
        });
    }
};

#define EXPECT_BOTH_PATHS_AGREE(r)          \
    do {                                   \
        ASSERT_EQ((r).difference, "");     \
        ASSERT_TRUE((r).translated_call.returned); \
    } while (0)

}  // namespace quillfire_test::enemy_spells
