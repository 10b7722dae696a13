// Enemy numbering of bank $30 on both paths: the same-type numbers given at
// battle start, the number of a newcomer (and of its caller), the count of a
// type and the living enemies of each group.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t NUMBER_AT_START = 0x53C5, NUMBER_NEWCOMER = 0x540D, COUNT_OF_TYPE = 0x54C1, GROUP_COUNTS = 0x54DE;
constexpr uint16_t TARGET_PTR = 0xD31E, JOIN_NUMBER = 0xD2C5, NUMBER_LIST = 0xD2CC, COUNTS = 0xD2FE;
constexpr uint8_t A = 0x2C, B = 0x41, C = 0x05, OTHER = 0xA5;

// Slots 0-7: type and group byte each (the rest of the slots OTHER).
struct Slot {
    uint8_t type = EMPTY, group_byte = 0;
};

void put_slots(GuestMachine& m, const std::vector<Slot>& slots) {
    m.fill(SLOTS, 8 * SLOT_SIZE, OTHER);
    for (int s = 0; s < 8; ++s) {
        const Slot k = s < int(slots.size()) ? slots[size_t(s)] : Slot{};
        m.write8(slot(s), k.type), m.write8(uint16_t(slot(s) + 1), k.group_byte);
    }
}

Bytes group_bytes(GuestMachine& m) {
    Bytes b;
    for (int s = 0; s < 8; ++s) b.push_back(m.read8(uint16_t(slot(s) + 1)));
    return b;
}

uint8_t n(uint8_t number, uint8_t group = 0) { return uint8_t(number << 2 | group); }

struct StartCase {
    const char* name;
    std::vector<Slot> slots;
    uint8_t enemy_count;
    Bytes expected;  // byte 1 of slots 0-7
};

class NumberingAtStart : public testing::TestWithParam<StartCase> {};

TEST_P(NumberingAtStart, EachRepeatedTypeCountsFromOne) {
    const StartCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, NUMBER_AT_START, [&](GuestMachine& m) {
        put_slots(m, k.slots);
        m.write8(ENEMY_COUNT, k.enemy_count);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(group_bytes(r.translated), k.expected);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(r.translated.read8(slot(s)), s < int(k.slots.size()) ? k.slots[size_t(s)].type : EMPTY) << s;
        EXPECT_EQ(r.translated.read8(uint16_t(slot(s) + 2)), OTHER) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formations, NumberingAtStart,
    testing::Values(
        // A, B, A, B, A in groups 0, 1, 0, 1, 0: the group bits stay.
        StartCase{"TwoTypesInTurn",
                  {{A, 0}, {B, 1}, {A, 0}, {B, 1}, {A, 0}},
                  5,
                  {n(1), n(1, 1), n(2), n(2, 1), n(3), 0, 0, 0}},
        StartCase{"ALoneTypeKeepsZero", {{A, 2}, {B, 3}, {A, 2}}, 3, {n(1, 2), 3, n(2, 2), 0, 0, 0, 0, 0}},
        StartCase{
            "EightOfOneType", std::vector<Slot>(8, Slot{C, 0}), 8, {n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8)}},
        StartCase{"OneEnemy", {{A, 0}}, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
        StartCase{"NoEnemies", {{A, 0}, {A, 0}}, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        // A numbered slot starts no numbering of its own, but the numbers of
        // its type are OR-ed into it; the count covers all eight slots, the
        // numbering only the first battle_enemy_count.
        StartCase{"NumberedAlready",
                  {{A, n(5)}, {A, 0}, {B, 0}, {B, 0}},
                  4,
                  {uint8_t(n(5) | n(1)), n(2), n(1), n(2), 0, 0, 0, 0}},
        // every slot of each type numbered already, out of slot order: none is numbered again
        StartCase{"NumberedTypesAreLeft",
                  {{A, n(2)}, {A, n(1)}, {B, n(8, 1)}, {B, n(4, 1)}, {C, n(16, 2)}, {C, n(3, 2)}},
                  6,
                  {n(2), n(1), n(8, 1), n(4, 1), n(16, 2), n(3, 2), 0, 0}},
        StartCase{"CountedBeyondTheEnemyCount", {{A, 0}, {B, 0}, {EMPTY, 0}, {A, 0}}, 2, {n(1), 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(CountOfType, PresentSlotsOfThatTypeAmongAllEight) {
    const std::vector<Slot> slots = {{C, 0}, {uint8_t(C | 0x80), 0}, {C, 3}, {EMPTY, 0}, {A, 0}, {C, n(2)}, {EMPTY, 0},
                                     {C, 0}};
    for (const auto& entry :
         {std::pair<uint8_t, uint8_t>{C, 4}, {A, 1}, {B, 0}, {uint8_t(C | 0x80), 0}, {EMPTY, 0}}) {
        const uint8_t type = entry.first;
        const uint8_t count = entry.second;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, COUNT_OF_TYPE, [&](GuestMachine& m) {
            put_slots(m, slots);
            m.write8(uint16_t(slot(8)), C);  // the bytes after slot 7 are no slot
            m.set_bc(0x1200 | type);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, count) << "type " << int(type);
        EXPECT_EQ(r.translated_call.regs.c, type);
    }
}

struct NewcomerCase {
    const char* name;
    std::vector<Slot> slots;
    int caller, newcomer;
    uint8_t join_number;
    Bytes expected;  // byte 1 of slots 0-7
    uint8_t join_after;
    Bytes listed;  // the numbers in use, in slot order
};

class NewcomerNumber : public testing::TestWithParam<NewcomerCase> {};

TEST_P(NewcomerNumber, AfterTheLastNumberGiven) {
    const NewcomerCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, NUMBER_NEWCOMER, [&](GuestMachine& m) {
        put_slots(m, k.slots);
        m.write8(uint16_t(slot(8)), A), m.write8(uint16_t(slot(8) + 1), n(6));  // after slot 7: no slot
        m.write8(ACTOR_PTR, uint8_t(slot(k.caller))), m.write8(ACTOR_PTR + 1, slot(k.caller) >> 8);
        m.write8(TARGET_PTR, uint8_t(slot(k.newcomer))), m.write8(TARGET_PTR + 1, slot(k.newcomer) >> 8);
        m.write8(JOIN_NUMBER, k.join_number);
        m.fill(NUMBER_LIST, 8, OTHER);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(group_bytes(m), k.expected);
    EXPECT_EQ(m.read8(JOIN_NUMBER), k.join_after);
    EXPECT_EQ(m.read(NUMBER_LIST, k.listed.size()), k.listed);
    EXPECT_EQ(m.read8(uint16_t(NUMBER_LIST + k.listed.size())), OTHER);
    uint8_t highest = 0;
    for (uint8_t v : k.listed) highest = std::max(highest, v);
    EXPECT_EQ(m.read8(MATH_SCRATCH), highest);
    EXPECT_EQ(m.read8(MATH_SCRATCH + 1), k.listed.size());
}

constexpr uint8_t DEFEATED_A = A | 0x80;

INSTANTIATE_TEST_SUITE_P(
    Battles, NewcomerNumber,
    testing::Values(
        NewcomerCase{"ALoneCallerBecomesOne", {{A, 1}, {A, 1}}, 0, 1, 0, {n(1, 1), n(2, 1), 0, 0, 0, 0, 0, 0}, 2, {}},
        NewcomerCase{"ALoneCallerOfASecondType",
                     {{B, n(1)}, {B, n(2)}, {A, 2}, {A, 2}},
                     2,
                     3,
                     0,
                     {n(1), n(2), n(1, 2), n(2, 2), 0, 0, 0, 0},
                     2,
                     {}},
        NewcomerCase{"FirstNewcomerAfterOneAndTwo",
                     {{A, n(1)}, {A, n(2)}, {A, 0}},
                     1,
                     2,
                     0,
                     {n(1), n(2), n(3), 0, 0, 0, 0, 0},
                     3,
                     {1, 2}},
        NewcomerCase{"FirstNewcomerAfterTheHighest",
                     {{A, n(4)}, {A, n(2)}, {EMPTY, 0}, {A, 0}},
                     0,
                     3,
                     0,
                     {n(4), n(2), 0, n(5), 0, 0, 0, 0},
                     5,
                     {4, 2}},
        // After type A's newcomer got 3, type B's newcomer searches on from 4.
        NewcomerCase{"AfterAnotherTypesNumber",
                     {{A, n(1)}, {A, n(2)}, {A, n(3)}, {B, n(1, 1)}, {B, 1}},
                     3,
                     4,
                     3,
                     {n(1), n(2), n(3), n(1, 1), n(4, 1), 0, 0, 0},
                     4,
                     {1}},
        NewcomerCase{"SkipsNumbersInUse",
                     {{A, n(4)}, {A, n(5)}, {A, n(7)}, {A, 0}},
                     0,
                     3,
                     3,
                     {n(4), n(5), n(7), n(6), 0, 0, 0, 0},
                     6,
                     {4, 5, 7}},
        NewcomerCase{"SixteenStartsAgainAtOne",
                     {{A, n(1)}, {A, n(2)}, {A, n(4)}, {A, 0}},
                     0,
                     3,
                     16,
                     {n(1), n(2), n(4), n(3), 0, 0, 0, 0},
                     3,
                     {1, 2, 4}},
        NewcomerCase{
            "AboveSixteenStartsAgainAtOne", {{A, n(2)}, {A, 0}}, 0, 1, 20, {n(2), n(1), 0, 0, 0, 0, 0, 0}, 1, {2}},
        NewcomerCase{"FifteenGivesSixteen", {{A, n(1)}, {A, 0}}, 0, 1, 15, {n(1), n(16), 0, 0, 0, 0, 0, 0}, 16, {1}},
        // Candidates up to 16 all taken: the search goes round from 1.
        NewcomerCase{"RoundFromOne",
                     {{A, n(15)}, {A, n(16)}, {A, n(1)}, {A, 0}},
                     0,
                     3,
                     14,
                     {n(15), n(16), n(1), n(2), 0, 0, 0, 0},
                     2,
                     {15, 16, 1}},
        NewcomerCase{
            "RoundToOne", {{A, n(15)}, {A, n(16)}, {A, 0}}, 0, 2, 14, {n(15), n(16), n(1), 0, 0, 0, 0, 0}, 1, {15, 16}},
        // A defeated enemy keeps its number; an empty slot's bits count for nothing.
        NewcomerCase{"ADefeatedEnemysNumberKept",
                     {{DEFEATED_A, n(2, 1)}, {A, n(1, 1)}, {EMPTY, n(3)}, {A, 1}},
                     1,
                     3,
                     1,
                     {n(2, 1), n(1, 1), n(3), n(3, 1), 0, 0, 0, 0},
                     3,
                     {2, 1}},
        NewcomerCase{"TheLastSlotCounts",
                     {{A, 0}, {}, {}, {}, {}, {}, {}, {A, n(1)}},
                     7,
                     0,
                     0,
                     {n(2), 0, 0, 0, 0, 0, 0, n(1)},
                     2,
                     {1}},
        // the type compared in all of bits 0-6 ($13: bits 4 and 1 too), a defeated one's bit 7 aside
        NewcomerCase{"EveryTypeBitCompared",
                     {{0x93, n(2)}, {0x13, n(1)}, {0x13, 0}, {0x03, n(4)}, {0x11, n(5)}},
                     1,
                     2,
                     0,
                     {n(2), n(1), n(3), n(4), n(5), 0, 0, 0},
                     3,
                     {2, 1}},
        // Another type's numbers are not in the way.
        NewcomerCase{"OnlyItsOwnTypesNumbers",
                     {{B, n(3)}, {A, n(1)}, {A, 0}, {B, n(5)}},
                     1,
                     2,
                     4,
                     {n(3), n(1), n(5), n(5), 0, 0, 0, 0},
                     5,
                     {1}}),
    [](const testing::TestParamInfo<NewcomerCase>& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    std::vector<Slot> slots;
    Bytes counts;
};

class GroupCounts : public testing::TestWithParam<CountCase> {};

TEST_P(GroupCounts, PresentEnemiesOfEachGroup) {
    const CountCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, GROUP_COUNTS, [&](GuestMachine& m) {
        put_slots(m, k.slots);
        m.write(COUNTS, Bytes{9, 9, 9, 9});
        m.write8(COUNTS + 4, OTHER);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(COUNTS, 5), (Bytes{k.counts[0], k.counts[1], k.counts[2], k.counts[3], OTHER}));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, GroupCounts,
    testing::Values(CountCase{"EveryGroup",
                              {{A, n(1)}, {A, n(2)}, {B, 1}, {C, 2}, {C, n(1, 3)}, {C, n(2, 3)}, {C, n(3, 3)}, {A, 0}},
                              {3, 1, 1, 3}},
                    CountCase{"DefeatedAndEmptyLeftOut",
                              {{DEFEATED_A, 0}, {A, 1}, {EMPTY, 2}, {uint8_t(B | 0x80), 3}},
                              {0, 1, 0, 0}},
                    CountCase{"NoneLeft", {{DEFEATED_A, 0}, {EMPTY, 1}}, {0, 0, 0, 0}},
                    CountCase{"GroupsWhateverTheNumbers", {{A, n(4, 1)}, {A, n(8, 2)}, {A, n(16, 3)}, {B, n(12, 0)}},
                              {1, 1, 1, 1}}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

}  // namespace
