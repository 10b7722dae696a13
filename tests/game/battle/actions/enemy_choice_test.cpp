// The enemies' action choice on both paths: the first-round pick of every
// pattern kind against the generator's draws, the later-round rules over a
// run of rounds, the store with its guard, and the round's walk over the
// slots.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_enemies.h"
#include "enemy_side.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_side;

// Entry points and tables in ENGINE_BANK. The two pick routines leave the chosen index in A, and
// STORE takes an index in A and writes it to the slot the actor pointer names.
// LATER_PICK_AND_STORE sits three bytes before STORE, and entering there gives the later pick and
// its store in one call. ROUND_CHOICE walks the whole side and chooses between the first and the
// later rules by BATTLE_ROUND.
constexpr uint16_t ROUND_CHOICE = 0x4FAA, LATER_PICK_AND_STORE = 0x4FE1, STORE = 0x4FE4, LATER_PICK = 0x502E,
                   FIRST_PICK = 0x5089, PATTERN_KINDS = 0x5099, WEIGHT_ROWS = 0x50D3;

// The types with eight different actions, by pattern kind.
constexpr std::array<uint8_t, 8> KIND_TYPE = {0x36, 0x30, 0x3B, 0x2D, 0x33, 0x2E, 0x2B, 0x2F};
// The action code that makes the store set bit 7 of the slot's status byte; the other codes leave
// that byte alone.
constexpr uint8_t GUARD = 0x04;

// The eight action bytes start at offset 6 of a type record and the code is their low five bits,
// so the top three are masked off. The index is not limited here: index 11 reads record byte 17,
// and the caller must keep 6 + index inside the record.
uint8_t action_code(uint8_t type, unsigned index) { return battle_enemies::type_record(type)[6 + index] & 0x1F; }

// Reads the tables straight from the image without calling a routine. The kinds table holds eight
// little-endian addresses, and kinds 1-4 share 0x50AF, so their one handler can tell them apart
// only by the weight row that belongs to the kind.
TEST(EnemyChoiceTables, KindsAndWeightsAsGiven) {
    GuestMachine m(GuestPath::Translated);
    const std::array<uint16_t, 8> kinds = {0x50A9, 0x50AF, 0x50AF, 0x50AF, 0x50AF, 0x50FB, 0x50FD, 0x5107};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(rom_byte(m, ENGINE_BANK, uint16_t(PATTERN_KINDS + 2 * k)) |
                      rom_byte(m, ENGINE_BANK, uint16_t(PATTERN_KINDS + 2 * k + 1)) << 8,
                  kinds[size_t(k)])
            << "kind " << k;
    }
    // The one-byte opcode at 0x5098 ends right where PATTERN_KINDS begins at 0x5099, which pins
    // the table as starting directly behind the dispatch.
    EXPECT_EQ(rom_byte(m, ENGINE_BANK, 0x5098), 0xC7) << "rst $00 before the kinds";
    for (int k = 0; k < 4; ++k) {
        const uint16_t row = uint16_t(rom_byte(m, ENGINE_BANK, uint16_t(WEIGHT_ROWS + 2 * k)) |
                                      rom_byte(m, ENGINE_BANK, uint16_t(WEIGHT_ROWS + 2 * k + 1)) << 8);
        // The rows follow their own four pointers without a gap: 0x50D3 + 4 * 2 = 0x50DB. The last
        // row begins at 0x50F3 and ends just before 0x50FB, the handler of kind 5.
        EXPECT_EQ(row, 0x50DB + 8 * k);
        unsigned sum = 0;
        for (int i = 0; i < 8; ++i) {
            // Rows are counted from 0 but belong to kinds 1-4, so PATTERN_WEIGHTS is indexed by
            // kind - 1 here and in the pick tests.
            EXPECT_EQ(rom_byte(m, ENGINE_BANK, uint16_t(row + i)), PATTERN_WEIGHTS[k][i]) << "kind " << k + 1 << " index " << i;
            sum += rom_byte(m, ENGINE_BANK, uint16_t(row + i));
        }
        // A total of 256 gives each value of the random byte a place in the row. The sum is
        // unsigned because 256 does not fit in a byte.
        EXPECT_EQ(sum, 256u);
    }
}

// Guards the assumption the other tests rest on. With eight different codes, the action byte in a
// slot tells which index was stored, and KIND_TYPE[k] must carry pattern kind k in the top three
// bits of record byte 0x0C.
TEST(EnemyChoiceContent, OneTypeOfEachKindWithEightActions) {
    for (int k = 0; k < 8; ++k) {
        const std::vector<uint8_t> r = battle_enemies::type_record(KIND_TYPE[size_t(k)]);
        EXPECT_EQ(r[0x0C] >> 5, k) << "type " << int(KIND_TYPE[size_t(k)]);
        uint32_t codes = 0;
        // One bit per five-bit code, so all codes fit the 32-bit mask and a repeated code would
        // bring the count below eight.
        for (int i = 0; i < 8; ++i) codes |= 1u << (r[size_t(6 + i)] & 0x1F);
        EXPECT_EQ(__builtin_popcount(codes), 8) << "type " << int(KIND_TYPE[size_t(k)]);
    }
    // The guard test depends on this: a kind-5 enemy takes index 0 in round 0, so it must raise
    // the guard there.
    EXPECT_EQ(action_code(KIND_TYPE[5], 0), GUARD) << "the kind-5 type guards first";
}

// The first-round pick of kinds 0-4 for every random byte: one draw, the
// kind kept in math_scratch.
TEST(FirstRoundPick, EveryRandomByteOfKindsZeroToFour) {
    // One pair of machines serves all 5 * 256 calls. The side, seed and actor pointer are put in
    // again before each call, so nothing from the previous pick decides the next one.
    GuestMachinePair pair;
    for (int kind = 0; kind <= 4; ++kind) {
        std::array<int, 8> hits{};
        for (unsigned r = 0; r < 256; ++r) {
            // A range from r to r pins the draw to exactly the byte r, so the expected index
            // follows from r alone.
            const RngSeed seed = rng_seed_for({random_byte(uint8_t(r), uint8_t(r))});
            EnemySide side;
            side.enemies = {{.slot = 3, .type = KIND_TYPE[size_t(kind)], .pattern = uint8_t(kind)}};
            side.seed = seed;
            // The pick works on the slot the actor pointer names, not on a slot number passed in,
            // so the pointer must be set after the side is in place.
            pair.both([&](GuestMachine& m) { side.put(m), point_actor_at(m, 3); });
            const GuestCallPair c = pair.call(ENGINE_BANK, FIRST_PICK);
            ASSERT_EQ(c.difference, "") << "kind " << kind << " r " << r;
            ASSERT_TRUE(c.translated.returned);
            // Kind 0 keeps the low three bits of the byte, so 0x13 gives index 3. The weighted
            // kinds take the index from the helper that walks the kind's weights.
            const unsigned expected = kind == 0 ? r & 7 : weighted_index(kind, r);
            ASSERT_EQ(c.translated.regs.a, expected) << "kind " << kind << " r " << r;
            ASSERT_EQ(pair.translated.read8(MATH_SCRATCH), kind);
            ASSERT_EQ(draws_taken(pair.translated, seed), 1);
            ++hits[c.translated.regs.a & 7];
        }
        // Masking 256 byte values to three bits gives each of the eight indices 256 / 8 = 32 hits.
        if (kind == 0) {
            for (int i = 0; i < 8; ++i) EXPECT_EQ(hits[size_t(i)], 32) << "index " << i;
            continue;
        }
        // index 0 for its weight + 1 bytes, 1-6 for their weights, 7 for its weight - 1
        for (int i = 0; i < 8; ++i) {
            const int weight = PATTERN_WEIGHTS[kind - 1][i];
            // The extra byte of index 0 is the one index 7 lacks, so the hits still total 256.
            // Byte 0 and the bytes up to and including the first weight all fall to index 0, which
            // makes weight + 1 values.
            EXPECT_EQ(hits[size_t(i)], i == 0 ? weight + 1 : i == 7 ? weight - 1 : weight)
                << "kind " << kind << " index " << i;
        }
    }
}

// Byte 0 is the lower edge of the weighted walk, where an off-by-one would show first. The helper
// is checked before the guest routine because the full sweep above takes its expected values from
// it.
TEST(FirstRoundPick, RandomZeroIsTheFirstActionOfEveryWeightedKind) {
    for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(weighted_index(kind, 0), 0u);
    const RngSeed seed = rng_seed_for({random_byte(0, 0)});
    for (int kind = 1; kind <= 4; ++kind) {
        EnemySide side;
        side.enemies = {{.type = KIND_TYPE[size_t(kind)], .pattern = uint8_t(kind)}};
        side.seed = seed;
        GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, FIRST_PICK, [&](GuestMachine& m) {
            side.put(m), point_actor_at(m, 0);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, 0) << "kind " << kind;
    }
}

// Kind 5 takes 0, kind 6 bit 2 of the frame counter (no draw), kind 7 the
// battle counter, which moves on.
struct FirstPickCase {
    const char* name;
    uint8_t kind;
    uint16_t frame_counter;
    // The battle counter before the call; kind 7 takes it as its index.
    uint8_t counter;
    // The index expected in A, then the battle counter expected after the call. The two can differ
    // by one only for kind 7, which moves the counter on.
    uint8_t index, counter_after;
};

class FirstRoundPickWithoutDraw : public testing::TestWithParam<FirstPickCase> {};

TEST_P(FirstRoundPickWithoutDraw, ReadsItsCell) {
    const FirstPickCase& k = GetParam();
    EnemySide side;
    side.enemies = {{.type = KIND_TYPE[k.kind], .pattern = k.kind}};
    // Both possible sources are set in each case, so a kind that read the wrong cell would give a
    // wrong index or move a counter it should leave alone.
    side.seed.frame_counter = k.frame_counter;
    side.counter = k.counter;
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, FIRST_PICK, [&](GuestMachine& m) {
        side.put(m), point_actor_at(m, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.index);
    EXPECT_EQ(r.translated.read8(BATTLE_COUNTER), k.counter_after);
    EXPECT_EQ(draws_taken(r.translated, side.seed), 0);
    EXPECT_EQ(word_of(r.translated, 0xC891), k.frame_counter) << "only read";
}

// 0x00FB has every bit of its low byte set but bit 2, so reading any other bit of that byte would
// give 1. The kind-7 index is handed on unmasked: counter 9 gives index 9, past the eight actions.
// The counter is one byte, so 0xFF is taken as it is and then becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FirstRoundPickWithoutDraw,
    testing::Values(FirstPickCase{"FirstActionAlways", 5, 0x00FF, 0, 0, 0},
                    FirstPickCase{"FrameBitTwoClear", 6, 0x00FB, 0, 0, 0},
                    FirstPickCase{"FrameBitTwoSet", 6, 0x1204, 0, 1, 0},
                    FirstPickCase{"CounterTaken", 7, 0, 5, 5, 6},
                    FirstPickCase{"CounterPastEight", 7, 0, 9, 9, 10},
                    FirstPickCase{"CounterWraps", 7, 0, 0xFF, 0xFF, 0}),
    [](const testing::TestParamInfo<FirstPickCase>& info) { return std::string(info.param.name); });

// The later-round rules from a previous index: kinds 0-4 as in the first
// round, 5 the next, 6 the next pair, 7 moved on by the group's count.
struct LaterPickCase {
    const char* name;
    // The previous index is what the slot's index byte holds before the call. Of the group byte,
    // the low two bits select the entry of group_counts.
    uint8_t kind, previous, group;
    std::vector<uint8_t> group_counts;
    RandomDraw draw;
    // Whether the pick should take a draw. Cases without one still need a seed, so their draw
    // accepts the whole range 0-255.
    bool draws;
    uint8_t index;
};

class LaterRoundPick : public testing::TestWithParam<LaterPickCase> {};

TEST_P(LaterRoundPick, FromThePreviousIndex) {
    const LaterPickCase& k = GetParam();
    EnemySide side;
    side.enemies = {{.slot = 6, .type = KIND_TYPE[k.kind], .group = k.group, .index = k.previous, .pattern = k.kind}};
    side.group_counts = k.group_counts;
    side.seed = rng_seed_for({k.draw});
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, LATER_PICK, [&](GuestMachine& m) {
        side.put(m), point_actor_at(m, 6);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.index);
    EXPECT_EQ(draws_taken(r.translated, side.seed), k.draws ? 1 : 0);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.kind);
}

// For the cases whose kind does not read the group counts.
const std::vector<uint8_t> counts_0 = {0, 0, 0, 0};

// Kind 6 goes to the next pair and lets one random bit choose inside it: from 2, which is in pair
// 1, to pair 2, and the set bit gives 5; from 6 the pair wraps to 0 and gives 1. Kind 7 adds the
// group's count modulo 8: group byte 0x0A has low bits 2, count 3, so 1 + 3 = 4, and 6 + 4 = 10
// comes back to 2. Kind 5 reduces the same way, 0xF6 + 1 = 0xF7 giving 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LaterRoundPick,
    testing::Values(
        LaterPickCase{"AnyAgain", 0, 5, 0, counts_0, random_byte(0x13, 0x13), true, 3},
        LaterPickCase{"WeightedAgain", 3, 0, 0, counts_0, random_byte(0xF0, 0xF0), true, 7},
        LaterPickCase{"WeightedLowest", 2, 7, 0, counts_0, random_byte(0, 0), true, 0},
        LaterPickCase{"NextAction", 5, 3, 0, counts_0, random_byte(0, 255), false, 4},
        LaterPickCase{"NextActionWraps", 5, 7, 0, counts_0, random_byte(0, 255), false, 0},
        LaterPickCase{"NextPairFirst", 6, 1, 0, counts_0, random_bits(0x04, 0), true, 2},
        LaterPickCase{"NextPairSecond", 6, 2, 0, counts_0, random_bits(0x04, 4), true, 5},
        LaterPickCase{"PairsWrap", 6, 6, 0, counts_0, random_bits(0x04, 4), true, 1},
        LaterPickCase{"ByItsGroupsCount", 7, 1, 2, {5, 5, 3, 5}, random_byte(0, 255), false, 4},
        // the group byte's number bits (2-7) play no part
        LaterPickCase{"ByGroupNotItsNumber", 7, 1, 0x0A, {5, 5, 3, 5}, random_byte(0, 255), false, 4},
        LaterPickCase{"ByGroupNotNumberFifteen", 7, 1, 0x3E, {5, 5, 3, 5}, random_byte(0, 255), false, 4},
        LaterPickCase{"ByGroupNotNumberSixteen", 7, 1, 0x42, {5, 5, 3, 5}, random_byte(0, 255), false, 4},
        LaterPickCase{"ByGroupWraps", 7, 6, 3, {0, 0, 0, 4}, random_byte(0, 255), false, 2},
        LaterPickCase{"PastEightComesBack", 7, 9, 1, {0, 1, 0, 0}, random_byte(0, 255), false, 2},
        // whatever the previous index holds, the next is 0-7
        LaterPickCase{"NextOfAnyIndex", 5, 0xF6, 0, counts_0, random_byte(0, 255), false, 7},
        LaterPickCase{"ByGroupFromAnyIndex", 7, 0xF7, 1, {0, 8, 0, 0}, random_byte(0, 255), false, 7}),
    [](const testing::TestParamInfo<LaterPickCase>& info) { return std::string(info.param.name); });

// The store: slot bytes $0C and $10, and the guard for code $04 only, the
// other status bits kept; also for the first type's record and one far on.
TEST(ChoiceStore, IndexCodeAndGuard) {
    for (uint8_t type : {KIND_TYPE[0], KIND_TYPE[5], uint8_t(0x01), uint8_t(0x52)}) {
        for (uint8_t index = 0; index < 8; ++index) {
            EnemySide side;
            // The action byte starts at 0x33, which no five-bit code can equal, so a store that
            // did not happen would be seen. Status 0x4B has bit 7 clear and other bits set, to
            // show both the guard being raised and the rest being kept.
            side.enemies = {{.slot = 2, .type = type, .status = 0x4B, .action = 0x33}};
            GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, STORE, [&](GuestMachine& m) {
                side.put(m), point_actor_at(m, 2);
                m.set_a(index);
            });
            ASSERT_EQ(r.difference, "");
            ASSERT_TRUE(r.translated_call.returned);
            const uint16_t s = slot_at(2);
            const uint8_t code = action_code(type, index);
            EXPECT_EQ(r.translated.read8(uint16_t(s + SLOT_INDEX)), index);
            EXPECT_EQ(r.translated.read8(uint16_t(s + SLOT_ACTION)), code) << "type " << int(type) << " index " << int(index);
            // 0x4B with bit 7 set is 0xCB.
            EXPECT_EQ(r.translated.read8(uint16_t(s + SLOT_STATUS)), code == GUARD ? 0xCB : 0x4B);
            EXPECT_EQ(draws_taken(r.translated, side.seed), 0);
        }
    }
}

// An index of 8 or more reads on past the eight action bytes, up to the
// record's last byte, the last type's too.
TEST(ChoiceStore, IndexPastTheActionsReadsTheNextBytes) {
    // The record offset is 6 + index: index 8 reads byte 14, 10 reads byte 16 and 11 reads byte
    // 17.
    const std::pair<uint8_t, uint8_t> cases[] = {{KIND_TYPE[7], 8}, {KIND_TYPE[7], 11}, {0x29, 10}, {0x7A, 11}};
    for (const auto& [type, index] : cases) {
        SCOPED_TRACE("type " + std::to_string(type) + " index " + std::to_string(index));
        EnemySide side;
        side.enemies = {{.type = type}};
        GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, STORE, [&](GuestMachine& m) {
            side.put(m), point_actor_at(m, 0);
            m.set_a(index);
        });
        ASSERT_EQ(r.difference, "");
        // The index goes into the slot as given, not reduced to 0-7; what is read past the actions
        // is still cut to five bits for the action byte.
        EXPECT_EQ(r.translated.read8(uint16_t(slot_at(0) + SLOT_INDEX)), index);
        EXPECT_EQ(r.translated.read8(uint16_t(slot_at(0) + SLOT_ACTION)),
                  battle_enemies::type_record(type)[6 + index] & 0x1F);
    }
}

// The later pick and its store together (the entry the turn calls).
TEST(ChoiceStore, LaterPickStored) {
    EnemySide side;
    // Kind 5 moves from index 4 to 5. The guard bit is already set, to show that this entry leaves
    // it up; lowering it belongs to the round's walk.
    side.enemies = {{.type = KIND_TYPE[5], .index = 4, .pattern = 5, .status = 0x80}};
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, LATER_PICK_AND_STORE, [&](GuestMachine& m) {
        side.put(m), point_actor_at(m, 0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(uint16_t(slot_at(0) + SLOT_INDEX)), 5);
    EXPECT_EQ(r.translated.read8(uint16_t(slot_at(0) + SLOT_ACTION)), action_code(KIND_TYPE[5], 5));
    EXPECT_EQ(r.translated.read8(uint16_t(slot_at(0) + SLOT_STATUS)), 0x80) << "the store never clears the guard";
}

// Rounds of choices for the slots of `side`, on one pair of machines: round 0
// first, then later rounds. Returns each round's indices, slot by slot.
std::vector<std::vector<uint8_t>> choose_for_rounds(EnemySide side, int rounds, const std::vector<int>& slots,
                                                   std::vector<uint8_t>* statuses = nullptr) {
    std::vector<std::vector<uint8_t>> picked;
    GuestMachinePair pair;
    // The side is put in once, before the loop. Later rounds must start from the indices, counters
    // and generator state the earlier rounds left, so putting it in again would break the
    // sequence.
    pair.both([&](GuestMachine& m) { side.put(m); });
    for (int round = 0; round < rounds; ++round) {
        // Round 0 selects the first pick, any other number the later rules.
        pair.both([&](GuestMachine& m) { m.write8(BATTLE_ROUND, uint8_t(round)); });
        const GuestCallPair c = pair.call(ENGINE_BANK, ROUND_CHOICE);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_EQ(c.difference, "") << "round " << round;
        EXPECT_TRUE(c.translated.returned);
        std::vector<uint8_t> indices;
        for (int s : slots) {
            const uint8_t index = pair.translated.read8(uint16_t(slot_at(s) + SLOT_INDEX));
            indices.push_back(index);
            // The slot's first byte is the enemy's type, read back from the machine so that the
            // expected code belongs to whatever stands in that slot.
            const uint8_t type = pair.translated.read8(slot_at(s));
            EXPECT_EQ(pair.translated.read8(uint16_t(slot_at(s) + SLOT_ACTION)), action_code(type, index & 7))
                << "round " << round << " slot " << s;
            if (statuses) statuses->push_back(pair.translated.read8(uint16_t(slot_at(s) + SLOT_STATUS)));
        }
        picked.push_back(indices);
    }
    return picked;
}

TEST(RoundChoice, KindFiveTakesTheActionsInOrder) {
    EnemySide side;
    side.enemies = {{.type = KIND_TYPE[5], .pattern = 5}};
    // Nine rounds are one more than the eight actions, so the last one shows index 7 going back to
    // 0.
    const auto picked = choose_for_rounds(side, 9, {0});
    const std::vector<std::vector<uint8_t>> expected = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {0}};
    EXPECT_EQ(picked, expected);
}

TEST(RoundChoice, KindSixMovesPairByPair) {
    // The two counters differ in bit 2 alone, which is the bit the first pick of kind 6 reads.
    for (uint16_t frame_counter : {uint16_t(0x0000), uint16_t(0x0004)}) {
        EnemySide side;
        side.enemies = {{.type = KIND_TYPE[6], .pattern = 6}};
        side.seed.frame_counter = frame_counter;
        const auto picked = choose_for_rounds(side, 5, {0});
        ASSERT_EQ(picked.size(), 5u);
        EXPECT_EQ(picked[0][0], frame_counter ? 1 : 0) << "by the frame counter";
        // From round 1 on a random bit picks inside the pair, so only the pair number, index / 2,
        // is fixed: 1, 2, 3, then 0 again.
        for (int round = 1; round < 5; ++round) EXPECT_EQ(picked[size_t(round)][0] / 2, round % 4) << "round " << round;
    }
}

// In round 0 the two take the battle counter one after the other, 0 and 1. After that each adds
// the group's count of 2 to its own index, so they never meet: 0, 2, 4, 6 and 1, 3, 5, 7, then 6 +
// 2 = 8 wraps to 0.
TEST(RoundChoice, TwoKindSevenEnemiesAloneInAGroupGoTwoAtATime) {
    EnemySide side;
    side.enemies = {{.type = KIND_TYPE[7], .group = 1, .pattern = 7}, {.type = KIND_TYPE[7], .group = 1, .pattern = 7}};
    side.group_counts = {0, 2, 0, 0};
    const auto picked = choose_for_rounds(side, 5, {0, 1});
    const std::vector<std::vector<uint8_t>> expected = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 1}};
    EXPECT_EQ(picked, expected);
}

// Code $04 raises the guard when chosen, also for an enemy asleep; the next
// round's choice lowers it first.
TEST(RoundChoice, GuardFromTheChoiceToTheNextChoice) {
    EnemySide side;
    // Status 0x0C is a sleeping enemy. Index 0 raises the guard, giving 0x8C, and index 1 has a
    // different code, so round 1 leaves the bit down.
    side.enemies = {{.type = KIND_TYPE[5], .pattern = 5, .status = 0x0C}};
    std::vector<uint8_t> statuses;
    const auto picked = choose_for_rounds(side, 2, {0}, &statuses);
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(picked[0][0], 0);
    EXPECT_EQ(statuses[0], 0x8C) << "guards, asleep";
    EXPECT_EQ(statuses[1], 0x0C) << "the guard gone with the next choice";
}

// Slots with bit 7 set are passed over whatever they hold; the cursor stays
// at the last present slot; each present slot, the last one too, loses last
// round's guard.
TEST(RoundChoice, SkipsEmptyAndDefeatedSlots) {
    EnemySide side;
    // Slot 4 has the type of kind 0 but pattern 5 in its slot. It moves to index 1 without a draw,
    // so the slot's pattern decides and not the type record.
    side.enemies = {{.slot = 1, .type = KIND_TYPE[5], .pattern = 5, .status = 0x80},
                    {.slot = 4, .type = KIND_TYPE[0], .pattern = 5, .status = 0xA0},
                    {.slot = 7, .type = KIND_TYPE[5], .index = 2, .pattern = 5, .status = 0x80}};
    // Any round but 0 uses the later rules, so the present slots step on from the indices they
    // hold.
    side.round = 3;
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ROUND_CHOICE, [&](GuestMachine& m) {
        side.put(m);
        // Fills all bytes behind the type. 0x9C has bit 7 set, so clearing a guard in a skipped
        // slot would change the filler as surely as storing a choice would.
        for (int s : {0, 2, 3, 5, 6}) m.fill(uint16_t(slot_at(s) + 1), SLOT_SIZE - 1, 0x9C);
        m.write8(slot_at(6), 0x80 | KIND_TYPE[5]);  // defeated
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int s : {0, 2, 3, 5, 6}) {
        EXPECT_EQ(m.read(uint16_t(slot_at(s) + 1), SLOT_SIZE - 1), std::vector<uint8_t>(SLOT_SIZE - 1, 0x9C)) << s;
    }
    EXPECT_EQ(m.read8(uint16_t(slot_at(1) + SLOT_INDEX)), 1);
    EXPECT_EQ(m.read8(uint16_t(slot_at(1) + SLOT_STATUS)), 0x00);
    EXPECT_EQ(m.read8(uint16_t(slot_at(4) + SLOT_INDEX)), 1);
    // Only bit 7 goes: 0xA0 becomes 0x20.
    EXPECT_EQ(m.read8(uint16_t(slot_at(4) + SLOT_STATUS)), 0x20);
    EXPECT_EQ(m.read8(uint16_t(slot_at(7) + SLOT_INDEX)), 3);
    EXPECT_EQ(m.read8(uint16_t(slot_at(7) + SLOT_STATUS)), 0x00);
    EXPECT_EQ(word_of(m, ACTOR_PTR), slot_at(7));
    EXPECT_EQ(draws_taken(m, side.seed), 0);
}

}  // namespace
