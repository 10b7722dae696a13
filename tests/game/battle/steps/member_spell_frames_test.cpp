// A member's spell from the command input to the member action state, frame
// by frame on both paths: the command round, the turn start with the
// pre-check paying the cost and the spell carried out by its handler, up to
// the frame that hands the outcome to the member action machine.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/mode/command_round_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::command_round;

constexpr uint16_t SPELL_ACTION = 0xD327, SPELL_RESULTS = 0xD329, SPELL_KIND = 0xD320;
constexpr uint8_t RECORD_HP_BYTE = 0x0C, SPELL_MEMBER_STATE = 10;

// The hero alone of the first game, first in the turn order, knowing the
// first two spells of its list ($04 on a member, $00 on a group).
Round speller() {
    Round r = hero_alone();
    r.members[0].spells = 2, r.members[0].mp = 20, r.members[0].agility = 200;
    return r;
}

uint16_t enemy_hp(GuestMachine& m, int s) {
    return uint16_t(m.read8(uint16_t(slot_address(s) + 7)) | m.read8(uint16_t(slot_address(s) + 8)) << 8);
}

TEST(MemberSpellFrames, AttackSpellOnTheChosenGroup) {
    RoundFrames f(speller());
    ASSERT_FALSE(testing::Test::HasFailure());
    f.keys({DOWN, A, DOWN, A, DOWN, A});  // spell, the second of the list ($00), group 1
    f.frames_until_input_over();
    ASSERT_EQ(f.command(0), (Bytes{6, 0x00, 1}));
    const uint16_t before = enemy_hp(f.m(), 1), other = enemy_hp(f.m(), 0);
    f.frames_until_state({10});
    GuestMachine& m = f.m();
    ASSERT_EQ(m.read8(MODE_STATE), SPELL_MEMBER_STATE) << f.b.log();
    EXPECT_EQ(m.read8(SPELL_KIND), 6);
    EXPECT_EQ(m.read8(SPELL_ACTION), 0x00);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_MP)), 20 - 2) << "the cost paid";
    const uint8_t damage = m.read8(SPELL_RESULTS);
    EXPECT_GE(damage, 8);
    EXPECT_LE(damage, 20);
    EXPECT_EQ(enemy_hp(m, 1), before > damage ? before - damage : 0);
    EXPECT_EQ(enemy_hp(m, 0), other) << "the other group untouched";
    EXPECT_EQ(m.read8(MODE_SUBSTATE), 0) << "the member action machine comes next";
}

TEST(MemberSpellFrames, HealingSpellOnTheHero) {
    RoundFrames f(speller());
    ASSERT_FALSE(testing::Test::HasFailure());
    f.keys({DOWN, A, A});  // spell $04 on the hero
    f.frames_until_input_over();
    ASSERT_EQ(f.command(0), (Bytes{6, 0x04, 0}));
    f.frames_until_state({10});
    GuestMachine& m = f.m();
    ASSERT_EQ(m.read8(MODE_STATE), SPELL_MEMBER_STATE) << f.b.log();
    EXPECT_EQ(m.read8(SPELL_ACTION), 0x04);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_MP)), 20 - 3);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_HP_BYTE)), 30) << "20 + 25..30, at most 30";
    EXPECT_EQ(m.read8(SPELL_RESULTS), 0);
    EXPECT_EQ(m.read8(SPELL_KIND), 6);
}

}  // namespace
