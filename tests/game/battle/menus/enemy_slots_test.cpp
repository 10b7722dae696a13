// Enemy slot set-up of bank $34 on both paths: one slot from its group's type
// record (every field at its limits, the fixed enemy of map group $16), the
// hit-point rule by game, type and base with its draws forced, and every
// present slot of a battle.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t SLOT_BANK = 0x34;
constexpr uint16_t SET_UP_ALL = 0x4D8F, SET_UP_ONE = 0x4DAB, HP_STEP = 0x4E1F, HP_DRAW = 0x4E70;
constexpr uint16_t RECORD = 0xDD00;  // a record of the test's own, in work RAM no cell names
constexpr uint8_t UNTOUCHED = 0xA5;

// An 18-byte type record with the fields the set-up reads.
struct Record {
    uint8_t agility = 0, attack = 0, defence = 0, hp_base = 0, magic = 0;
    uint8_t byte_0c = 0, byte_0d = 0, byte_0e = 0;
    Bytes bytes() const {
        Bytes r(18, 0x5A);  // gold, actions and the rest: not read
        r[0] = agility, r[1] = attack, r[2] = defence, r[3] = hp_base, r[4] = magic;
        r[0x0C] = byte_0c, r[0x0D] = byte_0d, r[0x0E] = byte_0e;
        return r;
    }
};

// Slot `s` of type `type` in group `group` (number bits as given), its
// record at RECORD for that group, every other byte of the slot UNTOUCHED.
void prepare_slot(GuestMachine& m, int s, uint8_t type, uint8_t group_byte, const Record& record, uint8_t game,
                  uint8_t map_group) {
    m.fill(SLOTS, 8 * SLOT_SIZE, UNTOUCHED);
    m.write8(slot(s), type), m.write8(uint16_t(slot(s) + 1), group_byte), m.write8(uint16_t(slot(s) + 2), 7);
    m.write(RECORD, record.bytes());
    m.fill(GROUP_TYPE_PTRS, 8, 0x00);
    const uint8_t g = group_byte & 3;
    m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g), uint8_t(RECORD)),
        m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g + 1), RECORD >> 8);
    m.write8(GAME_SELECT, game), m.write8(MAP_GROUP, map_group);
    m.write8(MATH_SCRATCH, 0x77);
}

// Bytes 3-17 of a set-up slot.
Bytes slot_values(uint8_t agility, uint8_t attack, uint8_t defence, uint16_t hp, uint16_t max_hp, uint8_t magic,
                  uint8_t pattern, uint8_t behaviour) {
    return {agility,
            attack,
            defence,
            defence,
            uint8_t(hp),
            uint8_t(hp >> 8),
            uint8_t(max_hp),
            uint8_t(max_hp >> 8),
            magic,
            0,
            pattern,
            behaviour,
            0,
            0,
            0};
}

struct SlotCase {
    const char* name;
    int slot;
    uint8_t type, group_byte;
    Record record;
    uint8_t game, map_group;
    Bytes expected;  // bytes 3-17
};

class SetUpOneSlot : public testing::TestWithParam<SlotCase> {};

TEST_P(SetUpOneSlot, FromItsGroupsRecord) {
    const SlotCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ONE, [&](GuestMachine& m) {
        prepare_slot(m, k.slot, k.type, k.group_byte, k.record, k.game, k.map_group);
        set_rng_state(m, RngState{1, 2, 3, 4});
        m.set_a(uint8_t(k.slot));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(slot(k.slot), 3), (Bytes{k.type, k.group_byte, 7})) << "bytes 0-2 stay";
    EXPECT_EQ(m.read(uint16_t(slot(k.slot) + 3), 15), k.expected);
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.type);
    for (int s = 0; s < 8; ++s) {
        if (s == k.slot) continue;
        EXPECT_EQ(m.read(slot(s), SLOT_SIZE), Bytes(SLOT_SIZE, UNTOUCHED)) << "slot " << s;
    }
    EXPECT_EQ(rng_state_of(m), (RngState{1, 2, 3, 4})) << "no draw from $76 on nor for the fixed enemy";
}

// Types from $76 on keep the base as hit points, so nothing here is drawn.
const Record ZEROS{};
const Record FULL{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const Record FIELDS{0x12, 0x34, 0x56, 0x78, 0x9A, 0xE0, 0x60, 0xC0};      // pattern 7, behaviour 0 under gold bits
const Record LOW_FIELDS{0x01, 0x02, 0x03, 0x04, 0x05, 0x1F, 0x00, 0x3F};  // pattern 0 under actions, behaviour $3F

INSTANTIATE_TEST_SUITE_P(
    Records, SetUpOneSlot,
    testing::Values(
        SlotCase{"AllZero", 0, 0x76, 0x00, ZEROS, 1, 0x05, slot_values(0, 0, 0, 0, 0, 0, 0, 0)},
        SlotCase{"AllFull", 7, 0x77, 0x03, FULL, 1, 0x05, slot_values(255, 255, 255, 255, 255, 255, 7, 0x3F)},
        SlotCase{"HighBitsOfPatternAndBehaviour", 3, 0x76, 0x02 | 3 << 2, FIELDS, 0, 0x05,
                 slot_values(0x12, 0x34, 0x56, 0x78, 0x78, 0x9A, 7, 0x00)},
        SlotCase{"LowBitsOfPatternAndBehaviour", 5, 0x7A, 0x01, LOW_FIELDS, 0, 0x05,
                 slot_values(0x01, 0x02, 0x03, 0x04, 0x04, 0x05, 0, 0x3F)},
        // A same-type number in every bit above the group.
        SlotCase{"NumberBitsAboveTheGroup", 2, 0x76, 0x01 | 0x3F << 2, FIELDS, 1, 0x05,
                 slot_values(0x12, 0x34, 0x56, 0x78, 0x78, 0x9A, 7, 0x00)},
        // Type $1F on map group $16, in both games: the fixed values, the
        // pattern and behaviour still the record's.
        SlotCase{"FixedEnemyFirstGame", 1, 0x1F, 0x01, FULL, 0, 0x16, slot_values(35, 58, 72, 153, 153, 0, 7, 0x3F)},
        SlotCase{"FixedEnemySecondGame", 6, 0x1F, 0x00, FIELDS, 1, 0x16, slot_values(35, 58, 72, 153, 153, 0, 7, 0)}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

// Type $1F elsewhere, and another type on map group $16, take the record's
// values (a base of 10 or more, drawn with n = 20: the base itself).
TEST(SetUpOneSlot, TheFixedEnemyOnlyOnItsMapGroup) {
    const Record record{40, 50, 60, 100, 7, 0, 0, 0};
    struct Case {
        uint8_t type, map_group;
    };
    for (const Case& c : {Case{0x1F, 0x15}, Case{0x1F, 0x17}, Case{0x20, 0x16}, Case{0x1E, 0x16}}) {
        const RngSeed seed = rng_seed_for({random_up_to(20, 20, 20)});
        GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ONE, [&](GuestMachine& m) {
            prepare_slot(m, 2, c.type, 0x00, record, 0, c.map_group);
            set_rng_state(m, seed);
            m.set_a(2);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(uint16_t(slot(2) + 3), 15), slot_values(40, 50, 60, 100, 100, 7, 0, 0))
            << "type " << int(c.type) << " on map group " << int(c.map_group);
        EXPECT_EQ(rng_state_of(r.translated), rng_after(seed, 1));
    }
}

// A group pointed at its type's record in the image the machines load:
// agility, attack, defence (twice) and magic points from the record, here
// the first type's, one of the second game's and the last type's.
TEST(SetUpOneSlot, FromATypeRecordOfTheImage) {
    for (uint8_t type : {uint8_t(0x01), uint8_t(0x2A), uint8_t(0x7A)}) {
        const Bytes record = type_record(type);
        GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ONE, [&](GuestMachine& m) {
            prepare_slot(m, 0, type, 0x00, Record{}, 1, 0x05);
            const uint16_t at = type_record_address(type);
            m.write8(GROUP_TYPE_PTRS, uint8_t(at)), m.write8(GROUP_TYPE_PTRS + 1, uint8_t(at >> 8));
            m.set_a(0);
        });
        ASSERT_EQ(r.difference, "");
        const Bytes slot_bytes = r.translated.read(uint16_t(slot(0) + 3), 9);
        EXPECT_EQ(Bytes(slot_bytes.begin(), slot_bytes.begin() + 4), (Bytes{record[0], record[1], record[2], record[2]}))
            << "type " << int(type);
        EXPECT_EQ(slot_bytes[8], record[4]) << "type " << int(type) << " magic points";
    }
}

struct HpCase {
    const char* name;
    uint8_t game, type, base;
    std::vector<RandomDraw> draws;
    uint16_t hp, max_hp;
};

class HitPointRule : public testing::TestWithParam<HpCase> {};

TEST_P(HitPointRule, ByGameTypeAndBase) {
    const HpCase& k = GetParam();
    const RngSeed seed = k.draws.empty() ? RngSeed{{9, 8, 7, 6}} : rng_seed_for(k.draws);
    Record record{1, 2, 3, k.base, 4, 0, 0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ONE, [&](GuestMachine& m) {
        prepare_slot(m, 4, k.type, 0x02, record, k.game, 0x05);
        set_rng_state(m, seed);
        m.set_a(4);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(uint16_t(slot(4) + 7), 4),
              (Bytes{uint8_t(k.hp), uint8_t(k.hp >> 8), uint8_t(k.max_hp), uint8_t(k.max_hp >> 8)}));
    EXPECT_EQ(rng_state_of(m), rng_after(seed, int(k.draws.size()))) << "the number of draws";
}

RandomDraw percent(uint8_t n) { return random_up_to(20, n, n); }
RandomDraw low_bits(uint8_t bits) { return random_bits(0x07, bits); }

INSTANTIATE_TEST_SUITE_P(
    Bases, HitPointRule,
    testing::Values(
        HpCase{"FirstGameBoss", 0, 0x28, 200, {}, 350, 350}, HpCase{"SecondGame78", 1, 0x78, 200, {}, 320, 320},
        HpCase{"SecondGame79", 1, 0x79, 200, {}, 460, 460}, HpCase{"SecondGame7A", 1, 0x7A, 200, {}, 1750, 1750},
        // The other game's boss types fall under the rule.
        HpCase{"Type28InTheSecondGame", 1, 0x28, 200, {percent(0)}, 160, 200},
        HpCase{"Type7AInTheFirstGame", 0, 0x7A, 200, {}, 200, 200}, HpCase{"Type76", 1, 0x76, 5, {}, 5, 5},
        HpCase{"Type77FirstGame", 0, 0x77, 180, {}, 180, 180},
        HpCase{"Type75IsDrawn", 1, 0x75, 180, {percent(0)}, 144, 180},
        HpCase{"Base10Low", 1, 0x50, 10, {percent(0)}, 8, 10}, HpCase{"Base10High", 1, 0x50, 10, {percent(20)}, 10, 10},
        HpCase{"Base255Low", 0, 0x10, 255, {percent(0)}, 204, 255},
        HpCase{"Base255High", 0, 0x10, 255, {percent(20)}, 255, 255},
        HpCase{"Base255Nineteen", 0, 0x10, 255, {percent(19)}, 252, 255},
        HpCase{"Base123Seven", 1, 0x30, 123, {percent(7)}, 107, 123}, HpCase{"Base0", 0, 0x01, 0, {low_bits(5)}, 1, 0},
        HpCase{"Base1", 0, 0x01, 1, {low_bits(7)}, 1, 1}, HpCase{"Base2", 0, 0x01, 2, {low_bits(0)}, 1, 2},
        HpCase{"Base3", 0, 0x01, 3, {low_bits(6)}, 2, 3}, HpCase{"Base4Last", 0, 0x01, 4, {low_bits(7)}, 2, 4},
        HpCase{"Base4First", 0, 0x01, 4, {low_bits(6)}, 3, 4}, HpCase{"Base5", 1, 0x2A, 5, {low_bits(6)}, 3, 5},
        HpCase{"Base5Low", 1, 0x2A, 5, {low_bits(5)}, 4, 5}, HpCase{"Base6", 0, 0x02, 6, {low_bits(3)}, 5, 6},
        HpCase{"Base6High", 0, 0x02, 6, {low_bits(4)}, 4, 6}, HpCase{"Base7", 0, 0x02, 7, {low_bits(4)}, 5, 7},
        HpCase{"Base8", 0, 0x02, 8, {low_bits(1)}, 7, 8}, HpCase{"Base8Two", 0, 0x02, 8, {low_bits(2)}, 6, 8},
        HpCase{"Base9", 1, 0x29, 9, {low_bits(1)}, 8, 9}, HpCase{"Base9Seven", 1, 0x29, 9, {low_bits(7)}, 7, 9}),
    [](const testing::TestParamInfo<HpCase>& info) { return std::string(info.param.name); });

// The hit-point step alone leaves HL on slot byte 11; the draw alone returns
// its hit points in A.
TEST(HitPointRule, TheStepAndTheDrawAlone) {
    GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, HP_STEP, [](GuestMachine& m) {
        m.write8(RECORD + 3, 40);
        m.write8(GAME_SELECT, 1), m.write8(MATH_SCRATCH, 0x76);
        m.set_hl(uint16_t(slot(2) + 7)), m.set_de(RECORD + 3);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.hl(), slot(2) + 11);
    EXPECT_EQ(r.translated.read(uint16_t(slot(2) + 7), 4), (Bytes{40, 0, 40, 0}));
    const RngSeed seed = rng_seed_for({percent(10)});
    r = call_on_both_paths(SLOT_BANK, HP_DRAW, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        m.set_a(200);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, 180);
}

// The battle's set-up: every slot with bit 7 clear, in order; empty and
// defeated slots stay as they were; math_scratch = the last type set up.
TEST(SetUpAllSlots, PresentSlotsOnly) {
    const Record records[2] = {{10, 11, 12, 50, 13, 0x40, 0, 0x05}, {20, 21, 22, 5, 23, 0x20, 0, 0x12}};
    const uint8_t types[8] = {0x30, 0x31, 0xFF, 0x30, 0xB1, 0x31, 0xFF, 0x30};
    const uint8_t group_bytes[8] = {0x04, 0x01, 0x00, 0x08, 0x05, 0x09, 0x00, 0x0C};
    const RngSeed seed = rng_seed_for({percent(0), low_bits(0), percent(20), low_bits(7), percent(10)});
    GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ALL, [&](GuestMachine& m) {
        m.fill(SLOTS, 8 * SLOT_SIZE, UNTOUCHED);
        for (int s = 0; s < 8; ++s) m.write8(slot(s), types[s]), m.write8(uint16_t(slot(s) + 1), group_bytes[s]);
        m.write(RECORD, records[0].bytes()), m.write(RECORD + 18, records[1].bytes());
        m.write(GROUP_TYPE_PTRS, Bytes{uint8_t(RECORD), RECORD >> 8, uint8_t(RECORD + 18), RECORD >> 8, 0, 0, 0, 0});
        m.write8(GAME_SELECT, 1), m.write8(MAP_GROUP, 0x05), m.write8(MATH_SCRATCH, 0x77);
        set_rng_state(m, seed);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const Bytes expected[8] = {slot_values(10, 11, 12, 40, 50, 13, 2, 5),
                               slot_values(20, 21, 22, 4, 5, 23, 1, 0x12),
                               Bytes(15, UNTOUCHED),
                               slot_values(10, 11, 12, 50, 50, 13, 2, 5),
                               Bytes(15, UNTOUCHED),
                               slot_values(20, 21, 22, 3, 5, 23, 1, 0x12),
                               Bytes(15, UNTOUCHED),
                               slot_values(10, 11, 12, 45, 50, 13, 2, 5)};
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(m.read(slot(s), 2), (Bytes{types[s], group_bytes[s]})) << "slot " << s;
        EXPECT_EQ(m.read8(uint16_t(slot(s) + 2)), UNTOUCHED) << "slot " << s << " column";
        EXPECT_EQ(m.read(uint16_t(slot(s) + 3), 15), expected[s]) << "slot " << s;
    }
    EXPECT_EQ(m.read8(MATH_SCRATCH), 0x30) << "the last type set up";
    EXPECT_EQ(rng_state_of(m), rng_after(seed, 5));
}

TEST(SetUpAllSlots, NoPresentSlotLeavesEverything) {
    GuestCallOnBothPaths r = call_on_both_paths(SLOT_BANK, SET_UP_ALL, [](GuestMachine& m) {
        m.fill(SLOTS, 8 * SLOT_SIZE, UNTOUCHED);
        for (int s = 0; s < 8; ++s) m.write8(slot(s), s % 2 ? 0xFF : 0x83);
        m.write8(MATH_SCRATCH, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(r.translated.read(uint16_t(slot(s) + 1), SLOT_SIZE - 1), Bytes(SLOT_SIZE - 1, UNTOUCHED)) << s;
    }
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0x77);
}

}  // namespace
