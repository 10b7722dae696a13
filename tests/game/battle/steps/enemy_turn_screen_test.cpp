// Enemies' turns on the screen, on the colour and monochrome machines: key
// frames where each step begins, where each message has printed and at the
// turn's end, against enemy_turn_key_frames.txt (QUILLFIRE_WRITE_KEY_FRAMES=1
// rewrites it, QUILLFIRE_FRAME_DIR=dir writes the frames as PPMs).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "key_frames.h"
#include "member_turn_frames.h"
#include "turn_key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint8_t F = 0xFF;

struct ShownTurn {
    const char* name;
    MemberTurn turn;
};

MemberTurn enemy_turn(uint8_t code, uint8_t value = 0) {
    MemberTurn t;
    t.enemy_turn = true, t.kind = code, t.value = value, t.target_is_member = true;
    return t;
}

std::vector<ShownTurn> shown_turns() {
    std::vector<ShownTurn> all;
    {
        MemberTurn t = enemy_turn(0x01, 14);  // a heavy blow that fells the second of three members
        t.party_count = 3, t.target = 1;
        t.cells = {{uint16_t(record_address(1) + 0x0C), 0}};
        all.push_back({"HeavyBlowFells", t});
    }
    {
        MemberTurn t = enemy_turn(0x05);  // the second of two flees
        t.actor = 1;
        t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
        all.push_back({"Flight", t});
    }
    {
        MemberTurn t = enemy_turn(0x0F);  // a spell brings the first of two back, drawn over a blank scene
        t.action = 0x1F, t.actor = 1, t.target = 0, t.target_is_member = false;
        t.enemies = {{0x3D, 0}, {0x3D, 0}}, t.groups = {0x3D};
        for (int i = 0; i < 192; ++i) t.cells.push_back({uint16_t(SCENE_TILES + i), 0x7E});
        all.push_back({"Revival", t});
    }
    {
        MemberTurn t = enemy_turn(0x17);  // a breath on two members, both fall
        t.game = 0;
        t.party_count = 2, t.results = {8, 11, F, F, F, F, F, F};
        t.cells = {{uint16_t(record_address(0) + 0x0C), 0}, {uint16_t(record_address(1) + 0x0C), 0}};
        all.push_back({"BreathFellsAll", t});
    }
    {
        MemberTurn t = enemy_turn(0x20, 12);  // the first strikes the second down
        t.target = 1, t.target_is_member = false;
        t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
        t.hit_points = {{1, 0}};
        all.push_back({"StrikesOwnDown", t});
    }
    return all;
}

TEST(EnemyTurnScreens, KeyFramesOnBothModels) {
    const std::string list = turn_key_frame_list(shown_turns(), "enemy_turn_");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    key_frames::expect_checked_in_list("battle/steps/enemy_turn_key_frames.txt", list);
}

}  // namespace
