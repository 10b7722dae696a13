// The runeblade's second strike played frame by frame on both paths: the
// member action machine calls the member's attack again after the first
// blow's display, which finds a new target in the same group and strikes it
// with the draws the draw model gives; once per turn (two attack messages),
// never after the winning blow or with another weapon.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/actions/battle_draws.h"
#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "member_turn_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint8_t MSG_ATTACKS = 0x0C, MSG_DAMAGE = 0x35, MSG_NO_DAMAGE = 0x57, MSG_DODGES = 0x62;
constexpr uint8_t SLOT_DEFENCE = 6, SLOT_MAX_HP = 9, SLOT_BEHAVIOUR = 0x0E, RECORD_ATTACK = 0x10;
constexpr uint8_t MEMBER_ATTACK_VALUE = 40, ENEMY_DEFENCE = 10;
constexpr uint16_t SECOND_TARGET_HP = 30;

// A seed for the second strike at frame counter `counter`: the estimate
// (it survives: the weaker is hit), no heavy blow, the dodge test (evasion
// 0), a hit of some damage.
RngSeed second_strike_seed(uint16_t counter) {
    return seed_where(
        [](DrawModel& d) {
            d.byte();
            if (d.byte() < 8) return false;
            d.byte();
            return standard_damage(d, MEMBER_ATTACK_VALUE, ENEMY_DEFENCE) != 0;
        },
        counter);
}

// The frame runs: after each frame until the second strike the generator is
// set to a seed for the frame counter the next frame's logic reads (the
// VBlank handler counts the frame after the frame's logic). `seed` is the
// last one set.
struct SeededRun {
    RngSeed seed{};
    std::function<void(MemberTurnFrames&)> after_frame() {
        return [this](MemberTurnFrames& run) {
            if (run.m().read8(TURN_INDEX) != 0) return;
            const uint16_t counter = uint16_t(run.m().read8(FRAME_COUNTER_CELL) |
                                              run.m().read8(FRAME_COUNTER_CELL + 1) << 8);
            seed = second_strike_seed(counter);
            run.b.both([&](GuestMachine& g) { g.write(RNG_STATE_CELL, seed.state); });
        };
    }
};

struct SecondStrikeCase {
    const char* name;
    uint8_t weapon, value, msg;  // the first blow's result
    uint16_t first_hp;           // the first target's hit points after it
    int strikes;
    std::vector<int> messages;
};

MemberTurn first_blow(const SecondStrikeCase& c) {
    MemberTurn t;
    t.enemies = {{0x30, 0}, {0x31, 1}, {0x31, 1}}, t.groups = {0x30, 0x31};
    t.kind = 1, t.value = c.value, t.msg = c.msg, t.target = 1, t.weapon = c.weapon, t.command = 1;
    t.hit_points = {{1, c.first_hp}, {2, SECOND_TARGET_HP}};
    t.cells = {{uint16_t(record_address(0) + RECORD_ATTACK), MEMBER_ATTACK_VALUE}};
    for (int s : {1, 2}) {
        t.cells.push_back({uint16_t(slot_address(s) + SLOT_BEHAVIOUR), 0});
        t.cells.push_back({uint16_t(slot_address(s) + SLOT_DEFENCE), ENEMY_DEFENCE});
        t.cells.push_back({uint16_t(slot_address(s) + SLOT_MAX_HP), 200});
        t.cells.push_back({uint16_t(slot_address(s) + SLOT_MAX_HP + 1), 0});
    }
    return t;
}

class SecondStrike : public testing::TestWithParam<SecondStrikeCase> {};

TEST_P(SecondStrike, AtTheSameGroupWithANewTarget) {
    const SecondStrikeCase& c = GetParam();
    SeededRun seeded;
    MemberTurnFrames run(first_blow(c), GB_MODEL_CGB, seeded.after_frame());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    GuestMachine& m = run.m();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    if (c.strikes == 0) {
        EXPECT_EQ(m.read8(TURN_INDEX), 0);
        EXPECT_EQ(m.read8(TARGET), 1);
        return;
    }
    DrawModel model(seeded.seed);
    model.byte(), model.byte(), model.byte();
    const uint8_t damage = standard_damage(model, MEMBER_ATTACK_VALUE, ENEMY_DEFENCE);
    EXPECT_EQ(m.read8(TURN_INDEX), 1);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_COMMAND_TARGET)), 1) << "the first target's group";
    EXPECT_EQ(m.read8(TARGET), 2) << "the weaker of the group";
    EXPECT_EQ(m.read8(TARGET_PTR) | m.read8(TARGET_PTR + 1) << 8, slot_address(2));
    EXPECT_EQ(m.read8(EFFECT_KIND), 1);
    EXPECT_EQ(m.read8(EFFECT_VALUE), damage);
    EXPECT_EQ(m.read8(EFFECT_MSG), 0);
    EXPECT_EQ(m.read8(uint16_t(slot_address(2) + SLOT_HP)), SECOND_TARGET_HP - damage);
    EXPECT_EQ(m.read8(uint16_t(slot_address(1) + SLOT_HP)), c.first_hp) << "the first target not struck again";
    EXPECT_EQ(rng_state_of(m), model.state()) << "four draws";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStrike,
    testing::Values(
        SecondStrikeCase{"AfterAHit", 0x31, 9, 0, 40, 1, {MSG_ATTACKS, MSG_DAMAGE, MSG_ATTACKS, MSG_DAMAGE}},
        SecondStrikeCase{"AfterAMiss", 0x31, 0, 0, 40, 1, {MSG_ATTACKS, MSG_NO_DAMAGE, MSG_ATTACKS, MSG_DAMAGE}},
        SecondStrikeCase{"AfterADodge", 0x31, 0xFF, 1, 40, 1, {MSG_ATTACKS, MSG_DODGES, MSG_ATTACKS, MSG_DAMAGE}},
        SecondStrikeCase{"NoneWithAnotherWeapon", 0x30, 9, 0, 40, 0, {MSG_ATTACKS, MSG_DAMAGE}}),
    [](const testing::TestParamInfo<SecondStrikeCase>& info) { return std::string(info.param.name); });

TEST(SecondStrikeAfterTheWinningBlow, NotGiven) {
    SecondStrikeCase c{"", 0x31, 9, 0, 0, 0, {}};
    MemberTurn t = first_blow(c);
    t.enemies = {{0x31, 0}}, t.groups = {0x31};
    t.target = 0, t.hit_points = {{0, 0}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), (std::vector<int>{MSG_ATTACKS, MSG_DAMAGE, 0x6C}));
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), 1);
    EXPECT_EQ(run.m().read8(TURN_INDEX), 0);
}

}  // namespace
