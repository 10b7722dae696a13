// The turn order of a round on both paths: the turn values from the agility
// and the draws (the generator seeded, the draws counted), the order by
// value with its ties, the first strikes, the run's head entry and the
// party positions left empty.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

// Runs the turn order routine for each case on both paths and compares the list it leaves with a
// small model of the rule. pairs_of decides who takes part and the other helpers build on it:
// draws_of turns the pairs into requirements for the seed, and model_order replays that seed to
// get the values and the order. The order of the pairs matters throughout, since it numbers the
// draws, places the values in memory and settles ties. The test then checks the list, the
// generator's state, the pair buffer and the byte behind it.
constexpr uint8_t BANK = 0x30;
constexpr uint16_t TURN_ORDER = 0x5843;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
// The buffer at PAIRS has 16 pairs of two bytes, $D2CC-$D2EB, so FLASH_TIMER is the first byte
// past its end.
constexpr uint16_t SLOTS = 0xD331, SLOT_SIZE = 18, ORDER = 0xD2A3, PAIRS = 0xD2CC, FLASH_TIMER = 0xD2EC;
constexpr uint16_t FIRST_STRIKE = 0xD2C7, FIRST_MEMBER = 0xD2C8, RUN_CHOSEN = 0xD2C9;
constexpr uint8_t SLOT_AGILITY = 3, RECORD_AGILITY = 0x12, NONE = 0xFF;
// Both bounds are inclusive. An enemy can lose up to 127/256 of its agility to the draw, a member
// up to 87/256.
constexpr uint8_t ENEMY_BOUND = 0x7F, MEMBER_BOUND = 0x57;

struct OrderCase {
    const char* name;
    std::array<uint8_t, 8> enemy_agility{};
    std::array<uint8_t, 3> member_agility{};  // by member index
    uint8_t party_count = 3;
    std::array<uint8_t, 3> party_order = {0, 1, 2};
    uint8_t first_strike = 0, run = 0, first_member = 0;
    // Draws count from 0 in pair order: with the eight enemies listed, draw 8 is the first
    // member's. A number must stay below the count of pairs, since draws_of indexes with it.
    std::vector<std::pair<int, uint8_t>> pinned = {};  // draw number, its r
    // Left empty, the list is checked against the model alone. Trailing $FF entries may be
    // omitted, as the test pads to 16.
    Bytes expected = {};                          // the list, when the case states it outright
    std::vector<std::pair<uint8_t, uint8_t>> values = {};  // actor, its turn value
};

// The pairs a case appends, in order: actor and agility, and the draw's bound.
struct Pair {
    uint8_t actor, agility, bound;
};
std::vector<Pair> pairs_of(const OrderCase& k) {
    std::vector<Pair> pairs;
    // Enemies take part as all eight slots or not at all: a slot with agility 0 still gets its
    // pair and its draw.
    if (k.first_strike != 1) {
        for (int s = 0; s < 8; ++s) pairs.push_back({uint8_t(0x80 + s), k.enemy_agility[size_t(s)], ENEMY_BOUND});
    }
    // A chosen run drops the members here; model_order puts the running one in without a pair or a
    // draw.
    if (k.first_strike != 0xFF && k.run == 0) {
        for (int p = 0; p < k.party_count; ++p) {
            const uint8_t m = k.party_order[size_t(p)];
            // The check for NONE has to come before the lookup, because $FF would index far past
            // the three agilities.
            if (m != NONE) pairs.push_back({m, k.member_agility[m], MEMBER_BOUND});
        }
    }
    return pairs;
}

// A range of 0 to the bound leaves a draw open. A pinned draw is narrowed to the single value r
// and keeps the bound of its pair.
std::vector<RandomDraw> draws_of(const OrderCase& k) {
    std::vector<RandomDraw> draws;
    for (const Pair& p : pairs_of(k)) draws.push_back(random_up_to(p.bound, 0, p.bound));
    for (const auto& [index, r] : k.pinned) draws[size_t(index)] = random_up_to(draws[size_t(index)].n, r, r);
    return draws;
}

// The list the rule gives for the draws of `seed`: values from the model of
// the generator, the highest first, the later pair on a tie.
Bytes model_order(const OrderCase& k, const RngSeed& seed, std::vector<uint8_t>& values) {
    const std::vector<Pair> pairs = pairs_of(k);
    RngState s = seed.state;
    values.clear();
    for (const Pair& p : pairs) {
        // One step for each pair, before its value is drawn, with the same frame counter
        // throughout.
        s = rng_step(s, seed.frame_counter);
        const unsigned r = draw_value(random_up_to(p.bound, 0, p.bound), s);
        // The product is shifted down before the subtraction: agility 255 with r = 127 gives 32385
        // >> 8 = 126 and so 129.
        values.push_back(uint8_t(p.agility - (p.agility * r >> 8)));
    }
    Bytes order;
    // When the enemies strike first the run is ignored, so nobody is put at the head.
    if (k.first_strike != 0xFF && k.run != 0) order.push_back(k.first_member);
    std::vector<bool> taken(pairs.size(), false);
    for (size_t n = 0; n < pairs.size(); ++n) {
        int best = -1;
        for (size_t i = 0; i < pairs.size(); ++i) {
            // With >= an equal value further on replaces the best so far; members are appended
            // after the enemies and so win ties against them.
            if (!taken[i] && (best < 0 || values[i] >= values[size_t(best)])) best = int(i);
        }
        taken[size_t(best)] = true;
        order.push_back(pairs[size_t(best)].actor);
    }
    // At most eleven entries exist by now, so this only pads and never cuts.
    order.resize(16, NONE);
    return order;
}

class TurnOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(TurnOrder, ListsTheActorsByValue) {
    const OrderCase& k = GetParam();
    const RngSeed seed = rng_seed_for(draws_of(k));
    GuestCallOnBothPaths r = call_on_both_paths(BANK, TURN_ORDER, [&](GuestMachine& m) {
        // The fills differ from $FF, so an entry the routine leaves unwritten cannot pass for an
        // empty one.
        m.fill(ORDER, 16, 0x11);
        m.fill(PAIRS, 32, 0x22);
        m.write8(FLASH_TIMER, 0x5C);
        m.fill(SLOTS, 8 * SLOT_SIZE, 0);
        for (int s = 0; s < 8; ++s) m.write8(uint16_t(SLOTS + SLOT_SIZE * s + SLOT_AGILITY), k.enemy_agility[size_t(s)]);
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        for (int i = 0; i < 3; ++i) {
            m.write8(uint16_t(RECORDS + RECORD_SIZE * i + RECORD_AGILITY), k.member_agility[size_t(i)]);
            m.write8(uint16_t(PARTY_ORDER + i), k.party_order[size_t(i)]);
        }
        m.write8(PARTY_COUNT, k.party_count);
        m.write8(FIRST_STRIKE, k.first_strike), m.write8(RUN_CHOSEN, k.run), m.write8(FIRST_MEMBER, k.first_member);
        set_rng_state(m, seed);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    std::vector<uint8_t> values;
    const Bytes expected = model_order(k, seed, values);
    EXPECT_EQ(m.read(ORDER, 16), expected);
    if (!k.expected.empty()) {
        Bytes stated = k.expected;
        stated.resize(16, NONE);
        EXPECT_EQ(m.read(ORDER, 16), stated) << "the list the case states";
    }
    const std::vector<Pair> pairs = pairs_of(k);
    // A draw made for an empty party position would leave the generator a step further on and show
    // here.
    EXPECT_EQ(rng_state_of(m), rng_after(seed, int(pairs.size()))) << "one draw a pair";
    for (size_t i = 0; i < 16; ++i) {
        // Listing a pair overwrites its actor with $FF but keeps its value, which is why the
        // values can still be read after the sort. Unused pairs hold $FF in both bytes.
        EXPECT_EQ(m.read8(uint16_t(PAIRS + 2 * i)), NONE) << "pair " << i << " taken";
        if (i < pairs.size()) EXPECT_EQ(m.read8(uint16_t(PAIRS + 2 * i + 1)), values[i]) << "pair " << i << "'s value";
        else EXPECT_EQ(m.read8(uint16_t(PAIRS + 2 * i + 1)), NONE) << "pair " << i << " unused";
    }
    for (const auto& [actor, value] : k.values) {
        size_t i = 0;
        while (i < pairs.size() && pairs[i].actor != actor) ++i;
        // Stops the test before an actor without a pair could index past the values.
        ASSERT_LT(i, pairs.size()) << "actor " << int(actor) << " listed";
        EXPECT_EQ(values[i], value) << "actor " << int(actor);
    }
    EXPECT_EQ(m.read8(FLASH_TIMER), 0x5C) << "the byte behind the pairs";
}

constexpr std::array<uint8_t, 8> MIXED = {40, 200, 0, 90, 17, 255, 1, 120};
// With agility 1 the product shifts down to 0 for every draw, so the value is 1 and the ties hold
// for any seed.
constexpr std::array<uint8_t, 8> ALL_ONE = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<uint8_t, 8> NO_ENEMIES = {};

// The cases fill OrderCase by position, so a field inserted before the last would shift the values
// given here.
INSTANTIATE_TEST_SUITE_P(
    Rounds, TurnOrder,
    testing::Values(
        // turn values at the ends of the draws
        OrderCase{"FullAgilityDrawZero", {255}, {255, 0, 0}, 1, {0, 1, 2}, 0, 0, 0, {{0, 0}, {8, 0}},
                  {0x00, 0x80, 0x87, 0x86, 0x85, 0x84, 0x83, 0x82, 0x81}, {{0x80, 255}, {0x00, 255}}},
        OrderCase{"FullAgilityEnemyMaximum", {255}, {}, 1, {0, 1, 2}, 0, 0, 0, {{0, 127}}, {}, {{0x80, 129}}},
        OrderCase{"FullAgilityMemberMaximum", {}, {0, 0, 255}, 1, {2, 1, 0}, 0, 0, 0, {{8, 87}}, {}, {{0x02, 169}}},
        OrderCase{"AgilityOneAtTheMaxima", {1}, {1}, 1, {0, 1, 2}, 0, 0, 0, {{0, 127}, {8, 87}}, {},
                  {{0x80, 1}, {0x00, 1}}},
        OrderCase{"AgilityZeroAtTheMaxima", {0, 9}, {0}, 1, {0, 1, 2}, 0, 0, 0, {{0, 127}, {8, 87}}, {},
                  {{0x80, 0}, {0x00, 0}}},
        // ties: members before enemies, later positions first, higher slots first
        OrderCase{"TiesGoToTheLaterPair", ALL_ONE, {1, 1, 1}, 3, {1, 2, 0}, 0, 0, 0, {},
                  {0x00, 0x02, 0x01, 0x87, 0x86, 0x85, 0x84, 0x83, 0x82, 0x81, 0x80}},
        OrderCase{"EmptySlotsLastFromSevenDown", {0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0}, 1, {0, 1, 2}, 0, 0, 0, {},
                  {0x00, 0x83, 0x87, 0x86, 0x85, 0x84, 0x82, 0x81, 0x80}},
        OrderCase{"Mixed", MIXED, {60, 130, 25}, 3, {2, 0, 1}},
        OrderCase{"ElevenActors", MIXED, {250, 3, 77}, 3, {0, 1, 2}},
        // first strikes
        OrderCase{"PartyFirstOnlyMembers", MIXED, {60, 130, 25}, 3, {0, 1, 2}, 1},
        OrderCase{"PartyFirstTies", MIXED, {1, 1, 1}, 3, {0, 2, 1}, 1, 0, 0, {}, {0x01, 0x02, 0x00}},
        OrderCase{"EnemiesFirstOnlyEnemies", MIXED, {60, 130, 25}, 3, {0, 1, 2}, 0xFF},
        OrderCase{"EnemiesFirstIgnoreTheRun", MIXED, {60, 130, 25}, 3, {0, 1, 2}, 0xFF, 1, 2},
        // the run: its member at the head, no other member
        OrderCase{"RunHeadsTheEnemies", ALL_ONE, {200, 200, 200}, 3, {0, 1, 2}, 0, 1, 1, {},
                  {0x01, 0x87, 0x86, 0x85, 0x84, 0x83, 0x82, 0x81, 0x80}},
        OrderCase{"RunWithPartyFirstAlone", MIXED, {60, 130, 25}, 3, {0, 1, 2}, 1, 1, 2, {}, {0x02}},
        // positions holding $FF take no pair and no draw
        OrderCase{"EmptyPositionSkipped", NO_ENEMIES, {1, 1, 1}, 3, {0, NONE, 2}, 0, 0, 0, {},
                  {0x02, 0x00, 0x87, 0x86, 0x85, 0x84, 0x83, 0x82, 0x81, 0x80}},
        OrderCase{"PositionsPastTheCountIgnored", MIXED, {9, 9, 9}, 2, {1, 0, 2}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
