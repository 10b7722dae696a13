// The party target choice, the enemy spell check and the enemy count on both
// paths, each draw of the target choice forced through the generator.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "enemy_side.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_side;
using Bytes = std::vector<uint8_t>;

// Each routine is entered at its own address in the engine bank and run on both paths. An empty
// difference and a clean return come first, and after that the results are read from the
// translated machine alone. EVEN_CHOICE is the level-0 part of TARGET_CHOICE, and is also entered
// on its own with a register as input.
constexpr uint16_t TARGET_CHOICE = 0x5C32, EVEN_CHOICE = 0x5CBD, POSITION_TABLE = 0x5CDA, SPELL_CHECK = 0x5DB3,
                   ENEMY_COUNT = 0x5DF9;

// Sixteen nibbles cannot split evenly among three positions: 0, 3, 6, 9, 12 and 15 give the first,
// so it gets six of sixteen and the other two five each.
TEST(TargetChoiceTable, PositionsByNibble) {
    GuestMachine m(GuestPath::Translated);
    for (int n = 0; n < 16; ++n) EXPECT_EQ(rom_byte(m, ENGINE_BANK, uint16_t(POSITION_TABLE + n)), n == 15 ? 0 : n % 3);
}

// One party and one forced draw. The status array goes by member number, while order and living go
// by place in the party, so a case with order {2, 0, 1} still gives member 0's status first.
struct TargetCase {
    const char* name;
    Bytes order;
    std::array<uint8_t, 3> status;  // +$20 of members 0-2
    uint8_t tactics;
    std::vector<RandomDraw> draws;  // none: no draw may happen
    // A member number, not a position; 0xFF when nobody is living.
    uint8_t target;
    // The living members in party order, filled up to three entries with 0xFF.
    Bytes living;  // $D329-$D32B
};

class TargetChoice : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetChoice, PicksALivingMember) {
    const TargetCase& k = GetParam();
    EnemySide side;
    // The actor stands in slot 5 and not in the first slot, so a tactics level read from a fixed
    // slot would show up as a wrong pick.
    side.enemies = {{.slot = 5, .tactics = k.tactics}};
    side.order = k.order;
    for (int i = 0; i < 3; ++i) side.members[size_t(i)].status = k.status[size_t(i)];
    // Done for every case, so OneLivingNoDraw picks member 1 even with no hit points left: the
    // status byte alone decides who is living.
    side.members[1].hp = 0;  // hit points are not read
    // Without draws the side keeps its default seed, and the count at the end must then be zero.
    if (!k.draws.empty()) side.seed = rng_seed_for(k.draws);
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, TARGET_CHOICE, [&](GuestMachine& m) {
        side.put(m), point_actor_at(m, 5);
        // A filler that is neither a member number nor 0xFF, so that a write past the three list
        // entries shows.
        m.fill(RESULTS, 8, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TARGET), k.target);
    // Also holds for NoneLivingNoDraw: the pointer is then whatever record_at gives for 0xFF, so
    // it is set even when there is no target.
    EXPECT_EQ(word_of(m, TARGET_PTR), record_at(k.target));
    EXPECT_EQ(m.read(RESULTS, 3), k.living);
    EXPECT_EQ(m.read(uint16_t(RESULTS + 3), 5), Bytes(5, 0x5A)) << "the other entries untouched";
    EXPECT_EQ(draws_taken(m, side.seed), int(k.draws.size()));
}

const std::array<uint8_t, 3> all_living = {0, 0, 0};
const std::array<uint8_t, 3> second_fallen = {0, FALLEN, 0};

// Status 0x7F sets every bit but bit 7 and still counts as living. With one member or none living
// no draw is taken. The pick is a position in the living list, not a member number: in
// PartyOrderKept nibble 2 gives position 2, which in {2, 0, 1} is member 1; in
// LevelThreeThreeLivingMiddle r = 4 gives position 1, which in {1, 2, 0} is member 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetChoice,
    testing::Values(
        TargetCase{"OneLivingNoDraw", {0, 1, 2}, {FALLEN, 0x7F, FALLEN}, 2, {}, 1, {1, 0xFF, 0xFF}},
        TargetCase{"OneLivingAtLevelZeroNoDraw", {2, 0}, {FALLEN, 0, 0}, 0, {}, 2, {2, 0xFF, 0xFF}},
        TargetCase{"NoneLivingNoDraw", {0, 1}, {FALLEN, FALLEN, 0}, 1, {}, 0xFF, {0xFF, 0xFF, 0xFF}},
        TargetCase{"ZeroHitPointsIsLiving", {1}, {0, 0, 0}, 0, {}, 1, {1, 0xFF, 0xFF}},
        // of two by bit 7 alone, whatever the other bits
        TargetCase{"TwoLivingThirdEntryFree", {0, 1, 2}, {0, 0, FALLEN}, 0, {random_byte(0x7F, 0x7F)}, 0, {0, 1, 0xFF}},
        TargetCase{"TwoLivingBitSevenSecond", {0, 1, 2}, {0, 0, FALLEN}, 0, {random_byte(0xFF, 0xFF)}, 1, {0, 1, 0xFF}},
        TargetCase{"PartyOrderKept", {2, 0, 1}, all_living, 0, {random_bits(0x0F, 2)}, 1, {2, 0, 1}},
        TargetCase{"LevelOneThreeLivingLast", {0, 1, 2}, all_living, 1, {random_up_to(8, 8, 8)}, 2, {0, 1, 2}},
        TargetCase{"LevelThreeThreeLivingMiddle", {1, 2, 0}, all_living, 3, {random_up_to(8, 4, 4)}, 2, {1, 2, 0}},
        TargetCase{"LevelTwoSecondFallenThird", {0, 1, 2}, second_fallen, 2, {random_up_to(6, 6, 6)}, 2, {0, 2, 0xFF}}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// One pick for a seed whose next draw is `draw`.
uint8_t pick_for(GuestMachinePair& pair, const EnemySide& side, const RandomDraw& draw) {
    EnemySide s = side;
    s.seed = rng_seed_for({draw});
    // The whole side is laid out again before each call, because the machines are reused and still
    // hold the last pick. The actor is slot 0, so callers must put their enemy there.
    pair.both([&](GuestMachine& m) { s.put(m), point_actor_at(m, 0); });
    const GuestCallPair c = pair.call(ENGINE_BANK, TARGET_CHOICE);
    EXPECT_EQ(c.difference, "");
    EXPECT_EQ(draws_taken(pair.translated, s.seed), 1);
    return pair.translated.read8(TARGET);
}

// The second of three fallen: at levels 1-3 the first for r 0-3 of 0..6,
// the third for 4-6 (4/7 and 3/7).
TEST(TargetChoice, SecondOfThreeFallenFavoursTheFirst) {
    GuestMachinePair pair;
    // The counters start afresh inside the loop, so the 4 to 3 split is required at each level and
    // not just in total.
    for (uint8_t level = 1; level <= 3; ++level) {
        EnemySide side;
        side.enemies = {{.tactics = level}};
        // Reversed, so position and member number differ: with member 1 fallen the living list is
        // 2, 0, and \"the first\" means member 2.
        side.order = {2, 1, 0};
        side.members[1].status = FALLEN;
        int first = 0, third = 0;
        for (uint8_t r = 0; r <= 6; ++r) {
            // Equal bounds force r exactly; running through 0 to 6 covers each outcome of the
            // seven-way draw once, which turns the odds into a plain count.
            const uint8_t target = pick_for(pair, side, random_up_to(6, r, r));
            EXPECT_EQ(target, r < 4 ? 2 : 0) << "level " << int(level) << " r " << int(r);
            first += target == 2, third += target == 0;
        }
        EXPECT_EQ(first, 4);
        EXPECT_EQ(third, 3);
    }
}

// Three living at levels 1-3: r of 0..8 gives the positions 4, 3 and 2 times.
TEST(TargetChoice, ThreeLivingFrontFavoured) {
    GuestMachinePair pair;
    EnemySide side;
    // Level 1 stands for the three levels here; level 3 with three living has a case of its own
    // among the table cases.
    side.enemies = {{.tactics = 1}};
    std::array<int, 3> hits{};
    // Counted by member number, so the expected 4, 3, 2 also depends on the side's default party
    // order being 0, 1, 2.
    for (uint8_t r = 0; r <= 8; ++r) ++hits[pick_for(pair, side, random_up_to(8, r, r))];
    EXPECT_EQ(hits, (std::array<int, 3>{4, 3, 2}));
}

// Level 0 with three living: the low nibble through the table, 0, 3, 6, 9,
// 12 and 15 the first.
TEST(TargetChoice, LevelZeroByTheNibble) {
    GuestMachinePair pair;
    EnemySide side;
    side.enemies = {{.tactics = 0}};
    side.order = {1, 2, 0};
    for (uint8_t nibble = 0; nibble < 16; ++nibble) {
        const uint8_t target = pick_for(pair, side, random_bits(0x0F, nibble));
        // Nibble 14 gives position 2, which in the order {1, 2, 0} is member 0; nibble 15 gives
        // position 0, member 1.
        const uint8_t position = nibble == 15 ? 0 : nibble % 3;
        EXPECT_EQ(target, side.order[position]) << "nibble " << int(nibble);
        // Names the member outright, so this check does not lean on the position worked out above.
        if (nibble % 3 == 0) {
            EXPECT_EQ(target, 1) << "nibble " << int(nibble) << " picks the first";
        }
    }
}

// The level-0 choice alone: A = living members in, position out.
TEST(EvenChoice, TwoByBitSevenThreeByNibble) {
    struct Case {
        uint8_t living;
        RandomDraw draw;
        uint8_t position;
    };
    // For two living, the ranges 0x00-0x7F and 0x80-0xFF let the seed search take any byte with
    // the right top bit. For three, the low nibble is fixed and the high one left free.
    for (const Case& k : {Case{2, random_byte(0x00, 0x7F), 0}, Case{2, random_byte(0x80, 0xFF), 1},
                          Case{3, random_bits(0x0F, 0x0E), 2}, Case{3, random_bits(0x0F, 0x0F), 0},
                          Case{3, random_bits(0x0F, 0x04), 1}}) {
        const RngSeed seed = rng_seed_for({k.draw});
        GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, EVEN_CHOICE, [&](GuestMachine& m) {
            // No side is laid out: the routine needs just the generator state and the count in A.
            set_rng_state(m, seed);
            m.set_a(k.living);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.a, k.position) << int(k.living);
        EXPECT_EQ(draws_taken(r.translated, seed), 1);
    }
}

// The spell check: magic points first, then the seal, by the tactics level.
struct SpellCheckCase {
    const char* name;
    uint8_t spell, magic, tactics, status;
    // 0 lets the spell go ahead, 0xFF asks for another choice, and any other value is the number
    // of the message that takes up the turn.
    uint8_t result;
    // True just in the cases that answer 0; a refusal leaves the cost cell as it was.
    bool cost_stored;
};

class EnemySpellCheck : public testing::TestWithParam<SpellCheckCase> {};

// Spell numbers, not action codes; the check takes the number in A and looks up the cost itself.
constexpr uint8_t SPELL_COSTING_8 = 0x17, SPELL_COSTING_2 = 0x0A;

TEST_P(EnemySpellCheck, AnswersByMagicSealAndLevel) {
    const SpellCheckCase& k = GetParam();
    EnemySide side;
    side.enemies = {{.slot = 3, .magic = k.magic, .tactics = k.tactics, .status = k.status}};
    side.actor = 3;
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, SPELL_CHECK, [&](GuestMachine& m) {
        side.put(m), point_actor_at(m, 3);
        m.set_a(k.spell);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.result);
    // 0xEE is the cell's content from before the call, so finding it shows that no cost was
    // written.
    EXPECT_EQ(m.read8(ACTION_ARGS), k.cost_stored ? (k.spell == SPELL_COSTING_8 ? 8 : 2) : 0xEE);
    EXPECT_EQ(m.read8(MATH_SCRATCH + 2), k.tactics) << "the level";
    // The check compares and does not subtract; the turn takes the cost off later, once the
    // spell's handler has succeeded.
    EXPECT_EQ(m.read8(uint16_t(slot_at(3) + SLOT_MAGIC)), k.magic) << "nothing paid";
    EXPECT_EQ(draws_taken(m, side.seed), 0);
}

// Magic equal to the cost is enough: 8 for a cost of 8 passes, 7 does not. Short of magic, level 0
// gets message 0x78 and levels 1 and 3 get 0xFF. The seal is tolerated one level further: levels 0
// and 1 get 0x0A, levels 2 and 3 get 0xFF. ShortAndSealedLevelOne shows the order, since testing
// the seal first would give 0x0A there. Status 0x6F has many bits set but not the seal, and casts.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemySpellCheck,
    testing::Values(SpellCheckCase{"EqualMagicCasts", SPELL_COSTING_8, 8, 1, 0, 0, true},
                    SpellCheckCase{"PlentyCastsAtLevelZero", SPELL_COSTING_2, 200, 0, 0x6F, 0, true},
                    SpellCheckCase{"LevelZeroShort", SPELL_COSTING_8, 7, 0, 0, 0x78, false},
                    SpellCheckCase{"LevelOneShortChoosesAgain", SPELL_COSTING_8, 7, 1, 0, 0xFF, false},
                    SpellCheckCase{"LevelThreeShortChoosesAgain", SPELL_COSTING_2, 0, 3, 0, 0xFF, false},
                    SpellCheckCase{"LevelZeroSealed", SPELL_COSTING_2, 9, 0, SEALED, 0x0A, false},
                    SpellCheckCase{"LevelOneSealedWithEnough", SPELL_COSTING_8, 8, 1, SEALED, 0x0A, false},
                    SpellCheckCase{"LevelTwoSealedChoosesAgain", SPELL_COSTING_2, 2, 2, SEALED, 0xFF, false},
                    SpellCheckCase{"LevelThreeSealedChoosesAgain", SPELL_COSTING_8, 90, 3, SEALED, 0xFF, false},
                    SpellCheckCase{"ShortAndSealedAnswersByMagic", SPELL_COSTING_8, 1, 0, SEALED, 0x78, false},
                    SpellCheckCase{"ShortAndSealedLevelOne", SPELL_COSTING_8, 1, 1, SEALED, 0xFF, false}),
    [](const testing::TestParamInfo<SpellCheckCase>& info) { return std::string(info.param.name); });

// The count: every slot whose type byte has bit 7 clear, the actor's too.
TEST(EnemyCount, EveryOccupiedSlot) {
    struct Case {
        std::vector<int> present;
        std::vector<int> defeated;
        uint8_t count;
    };
    for (const Case& k : {Case{{}, {}, 0}, Case{{3}, {}, 1}, Case{{0, 7}, {2, 5}, 2},
                          Case{{0, 1, 2, 3, 4, 5, 6, 7}, {}, 8}, Case{{1, 6, 4}, {0}, 3}}) {
        EnemySide side;
        // Bit 7 of 0x7A is clear, which is all the count looks at.
        for (int s : k.present) side.enemies.push_back({.slot = s, .type = 0x7A});
        side.actor = k.present.empty() ? 0 : uint8_t(k.present.front());
        GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_COUNT, [&](GuestMachine& m) {
            side.put(m);
            // Written after the side is laid out, so it replaces the type byte there; 0x81 has bit
            // 7 set and must not be counted.
            for (int s : k.defeated) m.write8(slot_at(s), 0x81);
            // Filler in B and C, so that the count in C and the zero in B must come from the
            // routine itself.
            m.set_bc(0x5A5A);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.a, k.count);
        EXPECT_EQ(r.translated_call.regs.c, k.count);
        EXPECT_EQ(r.translated_call.regs.b, 0);
    }
}

}  // namespace
