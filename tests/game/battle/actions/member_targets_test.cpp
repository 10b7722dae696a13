// Which enemy a member's blow hits, on both paths with the draw model: one
// enemy, the weakest or the strongest of several by the kill estimate (the
// member's own blow drawn, or a stored damage), ties, the search of the
// neighbouring groups by the frame counter's bit 0, and no enemy at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_enemies.h"
#include "battle_draws.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint8_t BANK = 0x34;
constexpr uint16_t RESOLVE = 0x5E0E, WEAKEST = 0x5EC7, STRONGEST = 0x5EDF, ESTIMATE = 0x5EF9;
constexpr uint16_t ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_VALUE = 0xD321,
                   LIST = 0xD2CC, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, SLOTS = 0xD331, SLOT_SIZE = 18;
constexpr uint8_t RECORD_ATTACK = 0x10, RECORD_COMMAND_TARGET = 0x29;
constexpr uint8_t SLOT_GROUP = 1, SLOT_DEFENCE = 6, SLOT_HP = 7, SLOT_MAX_HP = 9;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
using battle_enemies::set_word;
using battle_enemies::slot;
using battle_enemies::word_at;

struct Enemy {
    int slot;
    uint8_t type, group;  // group byte: bits 0-1 the group, above them the number
    uint16_t hp, max_hp;
    uint8_t defence = 10;
};

struct TargetCase {
    const char* name;
    std::vector<Enemy> enemies;  // the other slots are empty ($FF)
    uint8_t group;               // the member's RECORD_COMMAND_TARGET
    uint8_t value;               // battle_effect_value: $FF estimates the member's blow
    uint8_t attack = 40;
    uint16_t frame_counter = 0;
    int target;                  // -1: none found, the target cells untouched
    std::vector<uint8_t> listed;  // the list's pairs after the call
};

void prepare(GuestMachine& m, const TargetCase& k, const RngSeed& seed) {
    set_rng_state(m, seed);
    m.fill(SLOTS, 8 * SLOT_SIZE, 0x00);
    for (int s = 0; s < 8; ++s) m.write8(slot(s), 0xFF);
    for (const Enemy& e : k.enemies) {
        m.write8(slot(e.slot), e.type);
        m.write8(uint16_t(slot(e.slot) + SLOT_GROUP), e.group);
        m.write8(uint16_t(slot(e.slot) + SLOT_DEFENCE), e.defence);
        set_word(m, uint16_t(slot(e.slot) + SLOT_HP), e.hp);
        set_word(m, uint16_t(slot(e.slot) + SLOT_MAX_HP), e.max_hp);
    }
    m.fill(RECORDS, 3 * RECORD_SIZE, 0);
    m.write8(uint16_t(record(1) + RECORD_ATTACK), k.attack);
    m.write8(uint16_t(record(1) + RECORD_COMMAND_TARGET), k.group);
    set_word(m, ACTOR_PTR, record(1));
    m.write8(EFFECT_VALUE, k.value);
    m.write8(TARGET, 0x5A), set_word(m, TARGET_PTR, 0x1234);
    m.fill(LIST, 32, 0x00);
}

class TargetResolution : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetResolution, ChosenSlotListAndDraws) {
    const TargetCase& k = GetParam();
    const RngSeed seed = {{0x31, 0x41, 0x59, 0x26}, k.frame_counter};
    // The model: a draw only when two or more are listed and the value is $FF,
    // for the first listed slot's defence.
    DrawModel model(seed);
    const size_t pairs = k.listed.size() / 2;
    if (pairs >= 2 && k.value == 0xFF) {
        uint8_t defence = 0;
        for (const Enemy& e : k.enemies) {
            if (e.slot == k.listed[1]) defence = e.defence;
        }
        standard_damage(model, k.attack, defence);
    }
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RESOLVE, [&](GuestMachine& m) { prepare(m, k, seed); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    if (k.target < 0) {
        EXPECT_EQ(m.read8(TARGET), 0x5A);
        EXPECT_EQ(word_at(m, TARGET_PTR), 0x1234);
    } else {
        EXPECT_EQ(m.read8(TARGET), k.target);
        EXPECT_EQ(word_at(m, TARGET_PTR), slot(k.target));
    }
    std::vector<uint8_t> list = m.read(LIST, 32);
    std::vector<uint8_t> expected(32, 0xFF);
    std::copy(k.listed.begin(), k.listed.end(), expected.begin());
    EXPECT_EQ(list, expected);
    EXPECT_EQ(m.read8(MATH_SCRATCH), pairs);
    EXPECT_EQ(rng_state_of(m), model.state()) << "draws: " << model.draws();
    EXPECT_EQ(m.read8(uint16_t(record(1) + RECORD_COMMAND_TARGET)), k.group) << "the chosen group kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetResolution,
    testing::Values(
        TargetCase{"OneEnemyWithoutADraw", {{3, 0x05, 0x01, 40, 40}, {4, 0x06, 0x02, 10, 10}}, 1, 0xFF, 40, 0, 3,
                   {40, 3}},
        // a stored damage below the first's maximum: the weakest
        TargetCase{"SurvivesTheWeakest",
                   {{1, 5, 0x02, 30, 50}, {2, 5, 0x06, 12, 50}, {5, 5, 0x0A, 20, 50}}, 2, 20, 40, 0, 2,
                   {30, 1, 12, 2, 20, 5}},
        TargetCase{"FelledTheStrongest",
                   {{1, 5, 0x02, 30, 50}, {2, 5, 0x06, 12, 50}, {5, 5, 0x0A, 44, 50}}, 2, 60, 40, 0, 5,
                   {30, 1, 12, 2, 44, 5}},
        TargetCase{"DamageEqualToTheMaximumFells", {{0, 5, 0x00, 10, 50}, {6, 5, 0x04, 40, 50}}, 0, 50, 40, 0, 6,
                   {10, 0, 40, 6}},
        TargetCase{"OneBelowTheMaximumSurvives", {{0, 5, 0x00, 10, 50}, {6, 5, 0x04, 40, 50}}, 0, 49, 40, 0, 0,
                   {10, 0, 40, 6}},
        TargetCase{"TiesToTheLowerSlotWeakest", {{2, 5, 0x03, 25, 90}, {4, 5, 0x07, 25, 90}}, 3, 1, 40, 0, 2,
                   {25, 2, 25, 4}},
        TargetCase{"TiesToTheLowerSlotStrongest", {{2, 5, 0x03, 25, 90}, {4, 5, 0x07, 25, 90}}, 3, 200, 40, 0, 2,
                   {25, 2, 25, 4}},
        TargetCase{"MaximumOf256AlwaysSurvives", {{1, 5, 0x01, 90, 256}, {3, 5, 0x05, 30, 300}}, 1, 254, 40, 0,
                   3, {90, 1, 30, 3}},
        // 300 hit points compare as 44
        TargetCase{"HitPointsByTheirLowByte", {{1, 5, 0x01, 300, 400}, {3, 5, 0x05, 50, 400}}, 1, 5, 40, 0, 1,
                   {44, 1, 50, 3}},
        // the member's own blow estimated: attack 255 on defence 0 fells 50
        TargetCase{"EstimatedBlowFells", {{1, 5, 0x01, 20, 50}, {3, 5, 0x05, 30, 50, 0}}, 1, 0xFF, 255, 0, 3,
                   {20, 1, 30, 3}},
        TargetCase{"EstimatedBlowDoesNotFell",
                   {{1, 5, 0x01, 20, 200, 40}, {3, 5, 0x05, 30, 200, 0}}, 1, 0xFF, 60, 0, 1, {20, 1, 30, 3}},
        // group 1 gone: upwards 2, 3, 0 on an even frame, downwards 0, 3, 2 on an odd one
        TargetCase{"EvenFrameSearchesUpToGroupZero", {{6, 5, 0x00, 9, 9}}, 1, 0xFF, 40, 0x0102, 6, {9, 6}},
        TargetCase{"OddFrameSearchesDownToGroupTwo", {{6, 5, 0x02, 9, 9}}, 1, 0xFF, 40, 0x0103, 6, {9, 6}},
        TargetCase{"EvenFrameFindsGroupThreeBeforeZero", {{0, 5, 0x00, 9, 9}, {7, 5, 0x03, 8, 9}}, 1, 0xFF, 40,
                   0x0000, 7, {8, 7}},
        TargetCase{"OddFrameFindsGroupZeroBeforeThree", {{0, 5, 0x00, 9, 9}, {7, 5, 0x03, 8, 9}}, 1, 0xFF, 40,
                   0x0001, 0, {9, 0}},
        // the groups by bits 0-1 alone: of the slots' bytes beside their
        // numbers, and of the member's chosen byte
        TargetCase{"GroupsWhateverTheNumbers", {{1, 5, 0x42, 30, 50}, {2, 5, 0x3E, 12, 50}, {5, 5, 0x31, 20, 50}}, 2,
                   20, 40, 0, 2, {30, 1, 12, 2}},
        TargetCase{"ChosenGroupTwoBesideGroupZero", {{0, 5, 0x00, 9, 9}, {7, 5, 0x02, 8, 9}}, 2, 0xFF, 40, 0, 7,
                   {8, 7}},
        TargetCase{"ChosenByteAboveThree", {{0, 5, 0x00, 9, 9}, {7, 5, 0x03, 8, 9}}, 0xFF, 0xFF, 40, 0, 7, {8, 7}},
        TargetCase{"DefeatedEnemiesAreSkipped", {{0, 0x85, 0x01, 0, 9}, {2, 5, 0x01, 7, 9}}, 1, 0xFF, 40, 0, 2,
                   {7, 2}},
        TargetCase{"NoEnemyAtAllLeavesTheTarget", {{0, 0x85, 0x01, 0, 9}}, 1, 0xFF, 40, 0, -1, {}}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The estimate alone: a stored damage against the maximum's two bytes.
struct EstimateCase {
    const char* name;
    uint8_t value;
    uint16_t max_hp;
    uint8_t survives;
};

class KillEstimate : public testing::TestWithParam<EstimateCase> {};

TEST_P(KillEstimate, ByTheMaximum) {
    const EstimateCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ESTIMATE, [&](GuestMachine& m) {
        set_word(m, uint16_t(slot(4) + SLOT_MAX_HP), k.max_hp);
        set_word(m, uint16_t(slot(4) + SLOT_HP), 1);
        set_word(m, TARGET_PTR, slot(4));
        m.write8(EFFECT_VALUE, k.value);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, k.survives);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillEstimate,
                         testing::Values(EstimateCase{"Below", 9, 10, 1}, EstimateCase{"Equal", 10, 10, 0},
                                         EstimateCase{"Above", 11, 10, 0}, EstimateCase{"ZeroMaximum", 0, 0, 0},
                                         EstimateCase{"HighByte", 254, 0x0100, 1},
                                         EstimateCase{"MaximumFE", 0xFE, 0xFE, 0}),
                         [](const testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.name); });

// Weakest and strongest over a longer list: the first of equals.
TEST(ListedPairs, WeakestAndStrongestOfEight) {
    const std::vector<uint8_t> list = {50, 0, 7, 1, 90, 2, 7, 3, 90, 4, 60, 5, 8, 6, 89, 7};
    for (const auto& [routine, expected] : {std::pair{WEAKEST, 1}, std::pair{STRONGEST, 2}}) {
        const uint16_t address = routine;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, address, [&](GuestMachine& m) {
            m.write(LIST, list);
            m.write8(MATH_SCRATCH, 8);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, expected) << std::hex << address;
    }
    // falling, then rising: the last pair is the lowest, then the highest
    for (const auto& [routine, expected] : {std::pair{WEAKEST, 7}, std::pair{STRONGEST, 0}}) {
        const uint16_t address = routine;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, address, [&](GuestMachine& m) {
            m.write(LIST, std::vector<uint8_t>{50, 0, 40, 1, 30, 2, 20, 3, 10, 4, 9, 5, 8, 6, 7, 7});
            m.write8(MATH_SCRATCH, 8);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, expected) << std::hex << address;
    }
    for (const auto& [routine, expected] : {std::pair{WEAKEST, 0}, std::pair{STRONGEST, 7}}) {
        const uint16_t address = routine;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, address, [&](GuestMachine& m) {
            m.write(LIST, std::vector<uint8_t>{5, 0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12, 7});
            m.write8(MATH_SCRATCH, 8);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, expected) << std::hex << address;
    }
    // only the counted pairs: two of them
    for (const auto& [routine, expected] : {std::pair{WEAKEST, 1}, std::pair{STRONGEST, 0}}) {
        const uint16_t address = routine;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, address, [&](GuestMachine& m) {
            m.write(LIST, list);
            m.write8(MATH_SCRATCH, 2);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, expected) << std::hex << address;
    }
}

}  // namespace
