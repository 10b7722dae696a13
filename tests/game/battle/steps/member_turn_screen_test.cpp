// Members' turns on the screen, on the colour and monochrome machines: key
// frames where each step begins, where each message has printed and at the
// turn's end, against member_turn_key_frames.txt (QUILLFIRE_WRITE_KEY_FRAMES=1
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

std::vector<ShownTurn> shown_turns() {
    std::vector<ShownTurn> all;
    {
        MemberTurn t;  // a hit that defeats the second of two enemies
        t.kind = 1, t.value = 27, t.target = 1;
        t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
        t.hit_points = {{1, 0}};
        all.push_back({"DefeatOfTheSecond", t});
    }
    {
        MemberTurn t;  // a heavy blow in the first game
        t.game = 0, t.kind = 7, t.value = 61, t.weapon = 0x03;
        t.enemies = {{0x01, 0}}, t.groups = {0x01};
        t.hit_points = {{0, 9}};
        all.push_back({"HeavyBlow", t});
    }
    {
        MemberTurn t;  // a spell on each of three, one defeated
        t.kind = 6, t.action = 0x0B, t.results = {12, 0, 30, F, F, F, F, F};
        t.enemies = {{0x3D, 0}, {0x3D, 0}, {0x3D, 0}}, t.groups = {0x3D};
        t.hit_points = {{2, 0}};
        t.party_count = 2;
        all.push_back({"SpellOnEach", t});
    }
    {
        MemberTurn t;  // the banishment: two leave, the caster falls
        t.kind = 6, t.action = 0x14, t.results = {1, 1, F, F, F, F, F, F};
        t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
        t.party_count = 3, t.actor = 2;
        t.stop_steps = {35};
        all.push_back({"Banishment", t});
    }
    {
        MemberTurn t;  // a damaging item with its own figure
        t.kind = 4, t.outcome = 0x0A, t.item = 0x13, t.value = 14;
        t.enemies = {{0x30, 0}}, t.groups = {0x30};
        t.hit_points = {{0, 6}};
        all.push_back({"LanternStrikes", t});
    }
    {
        MemberTurn t;  // an item on a group: its figure, then each enemy's result
        t.kind = 4, t.outcome = 0x05, t.item = 0x2A, t.action = 0x0D, t.results = {8, 0, F, F, F, F, F, F};
        t.enemies = {{0x3D, 0}, {0x3D, 0}}, t.groups = {0x3D};
        t.party_count = 2;
        all.push_back({"HalberdOnTheGroup", t});
    }
    {
        MemberTurn t;  // equipping the weapon that grips, then its blow
        t.kind = 5, t.item = 0x33, t.value = 9, t.command = 5;
        t.enemies = {{0x31, 0}}, t.groups = {0x31};
        t.hit_points = {{0, 20}};
        t.cells = {{0xD325, 0x2F}};
        all.push_back({"ReaperTakenUp", t});
    }
    {
        MemberTurn t;  // the random spell sends every enemy away
        t.kind = 6, t.action = 0x18, t.outcome = 7;
        t.enemies = {{0x30, 0}, {0x31, 1}}, t.groups = {0x30, 0x31};
        t.party_count = 2;
        all.push_back({"EnemiesSentAway", t});
    }
    return all;
}

TEST(MemberTurnScreens, KeyFramesOnBothModels) {
    const std::string list = turn_key_frame_list(shown_turns(), "turn_");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    key_frames::expect_checked_in_list("battle/steps/member_turn_key_frames.txt", list);
}

}  // namespace
