// A member's item from the command input to the member action state, frame
// by frame on both paths: the command round, the turn start and the item
// used by its handler, up to the frame that hands the outcome to the member
// action machine.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/mode/command_round_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::command_round;

constexpr uint16_t ITEM_KIND_CELL = 0xD324, ITEM_CELL = 0xD326, EFFECT_VALUE = 0xD321, ITEM_STACKS = 0xCAF5;
constexpr uint8_t RECORD_HP_BYTE = 0x0C, ITEM_MEMBER_STATE = 10, ITEM_KIND = 4;

Round item_user(uint8_t item) {
    Round r = hero_alone();
    r.members[0].items = {item, 0x05};
    r.members[0].agility = 200;
    r.cells = {{ITEM_STACKS, 0x21}};
    return r;
}

uint16_t enemy_hp(GuestMachine& m, int s) {
    return uint16_t(m.read8(uint16_t(slot_address(s) + 7)) | m.read8(uint16_t(slot_address(s) + 8)) << 8);
}

TEST(MemberItemFrames, LanternThrownAtTheChosenGroup) {
    RoundFrames f(item_user(0x13));
    ASSERT_FALSE(testing::Test::HasFailure());
    f.keys({RIGHT, A, A, A});  // item, slot 0, group 0
    f.frames_until_input_over();
    ASSERT_EQ(f.command(0), (Bytes{4, 0, 0}));
    const uint16_t before = enemy_hp(f.m(), 0), other = enemy_hp(f.m(), 1);
    f.frames_until_state({ITEM_MEMBER_STATE});
    GuestMachine& m = f.m();
    ASSERT_EQ(m.read8(MODE_STATE), ITEM_MEMBER_STATE) << f.b.log();
    EXPECT_EQ(m.read8(TURN_EFFECT_KIND), ITEM_KIND);
    EXPECT_EQ(m.read8(ITEM_CELL), 0x13);
    EXPECT_EQ(m.read8(ITEM_KIND_CELL), 0x0A);
    const uint8_t damage = m.read8(EFFECT_VALUE);
    EXPECT_GE(damage, 4);
    EXPECT_LE(damage, 6);
    EXPECT_EQ(enemy_hp(m, 0), before > damage ? before - damage : 0);
    EXPECT_EQ(enemy_hp(m, 1), other) << "the other group untouched";
    EXPECT_EQ(m.read(uint16_t(record_address(0) + RECORD_ITEMS), 3), (Bytes{0x05, 0, 0})) << "used up, no gap";
    EXPECT_EQ(m.read8(MODE_SUBSTATE), 0) << "the member action machine comes next";
}

TEST(MemberItemFrames, HerbOnTheHero) {
    RoundFrames f(item_user(0x12));
    ASSERT_FALSE(testing::Test::HasFailure());
    f.keys({RIGHT, A, A});  // item, slot 0; a party of one needs no member chosen
    f.frames_until_input_over();
    ASSERT_EQ(f.command(0), (Bytes{4, 0, 0}));
    f.frames_until_state({ITEM_MEMBER_STATE});
    GuestMachine& m = f.m();
    ASSERT_EQ(m.read8(MODE_STATE), ITEM_MEMBER_STATE) << f.b.log();
    EXPECT_EQ(m.read8(ITEM_KIND_CELL), 0x09);
    EXPECT_EQ(m.read8(uint16_t(record_address(0) + RECORD_HP_BYTE)), 30) << "20 + 20..35, at most 30";
    EXPECT_EQ(m.read8(ITEM_STACKS), 0x11) << "one copy counted off";
    EXPECT_EQ(m.read(uint16_t(record_address(0) + RECORD_ITEMS), 2), (Bytes{0x12, 0x05})) << "kept";
}

}  // namespace
