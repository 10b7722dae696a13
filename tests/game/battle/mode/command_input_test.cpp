// A member's command input frame by frame on both paths, in a set-up battle:
// each command into the member's command bytes, the item and spell targets,
// the use or equip choice, every back-out, the refusals with the member's
// name and the way back, and the spell cost shown under the cursor.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "command_round_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::command_round;

constexpr uint8_t WAIT = 0;  // press(): the refusal read
constexpr uint8_t X = UNTOUCHED;
constexpr uint16_t COST_CELLS = 0x99C1, POINTS_CELLS = 0x9A01;
constexpr uint8_t DIGIT_0 = 0x70, BLANK_TILE = 0x7E;

struct InputCase {
    const char* name;
    Round round;
    int member;                  // whose command is given
    std::vector<uint8_t> keys;
    Bytes command;               // +$27, +$28, +$29 at the end
    std::vector<uint8_t> steps;  // the input's steps
    std::vector<int> messages = {};  // opened during the input
};

Round with_items(Round r, int member, const Bytes& items) {
    r.members[size_t(member)].items = items;
    return r;
}
Round with_spells(Round r, int member, uint8_t spells, uint8_t mp = 20) {
    r.members[size_t(member)].spells = spells;
    r.members[size_t(member)].mp = mp;
    return r;
}

const std::vector<InputCase>& input_cases() {
    static const std::vector<InputCase> cases = {
        // member 0 of the second game: attack, item / run, defend
        {"AttackTheSecondGroup", only_member(0), 0, {A, DOWN, A}, {1, X, 1}, {0, 1, 2, 3, 20}},
        {"Run", only_member(0), 0, {DOWN, A}, {2, X, X}, {0, 1, 20}},
        {"Defend", only_member(0), 0, {DOWN, RIGHT, A}, {3, X, X}, {0, 1, 20}},
        {"BackFromTheGroups", only_member(0), 0, {A, B, A, A}, {1, X, 0}, {0, 1, 2, 3, 1, 2, 3, 20}},
        {"FirstMemberCannotBackOut", only_member(0), 0, {B, B, A, A}, {1, X, 0}, {0, 1, 2, 3, 20}},
        // items: the target by the attribute word
        {"ItemOnAGroup", with_items(only_member(0), 0, {0x49}), 0, {RIGHT, A, A, DOWN, A}, {4, 0, 1},
         {0, 1, 4, 5, 6, 7, 20}},
        {"ItemOnAMember", with_items(only_member(0), 0, {0, 0x12}), 0, {RIGHT, A, A, DOWN, A}, {4, 1, 1},
         {0, 1, 4, 5, 8, 9, 20}},
        {"ArmourWithoutATarget", with_items(only_member(0), 0, {0x08}), 0, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        // only bits 0, 1 and 6 of the low byte name a target: $0F ($20), $44 ($08), $22 ($04)
        {"LowByte20WithoutATarget", with_items(only_member(0), 0, {0x0F}), 0, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"LowByte08WithoutATarget", with_items(only_member(0), 0, {0x44}), 0, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"LowByte04WithoutATarget", with_items(only_member(0), 0, {0x22}), 0, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"EquippableWeaponMember0Use", with_items(only_member(0), 0, {0x06}), 0, {RIGHT, A, A, A, A}, {4, 0, 0},
         {0, 1, 4, 5, 10, 11, 12, 13, 20}},
        {"EquippableWeaponMember1Equip", with_items(only_member(1), 1, {0x0A, 0x86}), 1,
         {RIGHT, A, DOWN, A, DOWN, A, DOWN, A}, {5, 1, 1}, {0, 1, 4, 5, 10, 11, 12, 13, 20}},
        // equip asks for a group whatever bit 0; use looks at the chosen slot's item
        {"EquipWithoutBitZeroAsksForAGroup", with_items(only_member(0), 0, {0x31}), 0, {RIGHT, A, A, DOWN, A, A},
         {5, 0, 0}, {0, 1, 4, 5, 10, 11, 12, 13, 20}},
        {"UseOfTheSecondSlotsWeapon", with_items(only_member(0), 0, {0x31, 0x06}), 0, {RIGHT, A, DOWN, A, A, A},
         {4, 1, 0}, {0, 1, 4, 5, 10, 11, 12, 13, 20}},
        {"WeaponForAGroupByMember2", with_items(only_member(2), 2, {0x06}), 2, {RIGHT, A, A, A}, {4, 0, 0},
         {0, 1, 4, 5, 6, 7, 20}},
        {"FirstMembersWeaponMember0Choice", with_items(only_member(0), 0, {0x31}), 0, {RIGHT, A, A, A}, {4, 0, X},
         {0, 1, 4, 5, 10, 11, 20}},
        {"SpellWeaponUsedAtAGroup", with_items(only_member(0), 0, {0x30}), 0, {RIGHT, A, A, A, A}, {4, 0, 0},
         {0, 1, 4, 5, 10, 11, 12, 13, 20}},
        {"FirstMembersWeaponMember1AtOnce", with_items(only_member(1), 1, {0x31}), 1, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"FirstMembersWeaponMember2AtOnce", with_items(only_member(2), 2, {0x31}), 2, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"TwoMembersWeaponMember2Choice", with_items(only_member(2), 2, {0x2C}), 2, {RIGHT, A, A, A}, {4, 0, X},
         {0, 1, 4, 5, 10, 11, 20}},
        {"TwoMembersWeaponMember1AtOnce", with_items(only_member(1), 1, {0x2C}), 1, {RIGHT, A, A}, {4, 0, X},
         {0, 1, 4, 5, 20}},
        {"EquipThenBackToUse", with_items(only_member(0), 0, {0x06}), 0,
         {RIGHT, A, A, DOWN, A, B, B, A, A, A}, {4, 0, 0}, {0, 1, 4, 5, 10, 11, 12, 13, 11, 5, 10, 11, 12, 13, 20}},
        {"BackFromTheItems", with_items(only_member(0), 0, {0x49}), 0, {RIGHT, A, B, LEFT, A, A}, {1, X, 0},
         {0, 1, 4, 5, 1, 2, 3, 20}},
        {"BackFromTheMembersToTheItems", with_items(only_member(0), 0, {0x12}), 0, {RIGHT, A, A, B, B, LEFT, A, A},
         {1, 0, 0}, {0, 1, 4, 5, 8, 9, 5, 1, 2, 3, 20}},
        {"BackFromUseOrEquip", with_items(only_member(0), 0, {0x06}), 0, {RIGHT, A, A, B, B, DOWN, A},
         {3, 0, X}, {0, 1, 4, 5, 10, 11, 5, 1, 20}},
        {"BackFromAnItemsGroup", with_items(only_member(0), 0, {0x49}), 0, {RIGHT, A, A, B, A, A}, {4, 0, 0},
         {0, 1, 4, 5, 6, 7, 5, 6, 7, 20}},
        {"MemberZeroInAPartyOfOne", with_items(hero_alone(), 0, {0x12}), 0, {RIGHT, A, A}, {4, 0, 0},
         {0, 1, 4, 5, 8, 20}},
        // spells: the first game's list $04 $00 $02 ..., the second speller's $15 $0A $10 $16 $0B $13
        {"SpellOnAGroup", with_spells(hero_alone(), 0, 2), 0, {DOWN, A, DOWN, A, DOWN, A}, {6, 0x00, 1},
         {0, 1, 14, 15, 16, 17, 20}},
        {"SpellOnTheHeroAlone", with_spells(hero_alone(), 0, 2), 0, {DOWN, A, A}, {6, 0x04, 0},
         {0, 1, 14, 15, 18, 20}},
        {"SpellWithoutATarget", with_spells(only_member(1), 1, 9), 1, {DOWN, A, RIGHT, DOWN, A}, {6, 0x0B, X},
         {0, 1, 14, 15, 20}},
        {"SpellOnAMember", with_spells(only_member(1), 1, 9), 1, {DOWN, A, A, DOWN, DOWN, A}, {6, 0x15, 2},
         {0, 1, 14, 15, 18, 19, 20}},
        // each spell's own flags: $0A ($84, before $0B's $90) and $10 ($88) on a group, $13 ($82) without a target
        {"SpellBeforeOneWithoutATarget", with_spells(only_member(1), 1, 9), 1, {DOWN, A, DOWN, A, A}, {6, 0x0A, 0},
         {0, 1, 14, 15, 16, 17, 20}},
        {"SpellOfBitThreeOnAGroup", with_spells(only_member(1), 1, 9), 1, {DOWN, A, DOWN, DOWN, A, A}, {6, 0x10, 0},
         {0, 1, 14, 15, 16, 17, 20}},
        {"SpellOfBitOneWithoutATarget", with_spells(only_member(1), 1, 10), 1, {DOWN, A, RIGHT, DOWN, DOWN, A},
         {6, 0x13, X}, {0, 1, 14, 15, 20}},
        {"BackFromTheSpells", with_spells(hero_alone(), 0, 2), 0, {DOWN, A, B, UP, A, A}, {1, X, 0},
         {0, 1, 14, 15, 1, 2, 3, 20}},
        {"BackFromASpellsGroup", with_spells(hero_alone(), 0, 2), 0, {DOWN, A, DOWN, A, B, A, A}, {6, 0x00, 0},
         {0, 1, 14, 15, 16, 17, 15, 16, 17, 20}},
        {"BackFromTheMembersToTheSpells", with_spells(only_member(1), 1, 9), 1, {DOWN, A, A, B, B, UP, A, A},
         {1, 0x15, 0}, {0, 1, 14, 15, 18, 19, 15, 1, 2, 3, 20}},
        // refusals: message 1/5, 1/6, 1/7 with the name, then back
        {"NoItems", only_member(0), 0, {RIGHT, A, WAIT, LEFT, A, A}, {1, X, 0}, {0, 1, 4, 21, 22, 1, 2, 3, 20},
         {message_id(1, 5)}},
        {"NoSpells", hero_alone(), 0, {DOWN, A, WAIT, UP, A, A}, {1, X, 0}, {0, 1, 14, 21, 22, 1, 2, 3, 20},
         {message_id(1, 6)}},
        {"TooFewMagicPoints", with_spells(hero_alone(), 0, 2, 2), 0, {DOWN, A, A, WAIT, DOWN, A, A}, {6, 0x00, 0},
         {0, 1, 14, 15, 21, 22, 15, 16, 17, 20}, {message_id(1, 7)}},
        {"EqualMagicPointsPass", with_spells(hero_alone(), 0, 2, 3), 0, {DOWN, A, A}, {6, 0x04, 0},
         {0, 1, 14, 15, 18, 20}},
    };
    return cases;
}

class CommandInput : public testing::TestWithParam<InputCase> {};

TEST_P(CommandInput, StoresTheCommand) {
    const InputCase& c = GetParam();
    RoundFrames f(c.round);
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_EQ(f.m().read8(MODE_STATE), 4) << "the first member's input set up";
    ASSERT_EQ(f.m().read8(ROUND_ACTOR), c.member);
    for (uint8_t k : c.keys) {
        ASSERT_NO_FATAL_FAILURE(f.press(k));
    }
    f.frames_until_input_over();
    ASSERT_FALSE(testing::Test::HasFailure()) << f.b.log();
    EXPECT_EQ(f.command(c.member), c.command);
    EXPECT_EQ(f.input_steps(), c.steps) << f.b.log();
    std::vector<int> opened;
    for (int id : f.b.messages()) {
        if (id >= message_id(1, 5) && id <= message_id(1, 7)) opened.push_back(id);  // not the windows' words
    }
    EXPECT_EQ(opened, c.messages);
    if (!c.messages.empty()) {
        Bytes name = f.m().read(record_address(c.member), 8);
        name.push_back(0xF0);
        EXPECT_EQ(f.m().read(TEXT_ARGS, 9), name) << "the member's name inserted";
    }
    EXPECT_EQ(f.m().read8(PARTY_FLAG), 0) << "the status window in its command layout";
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandInput, testing::ValuesIn(input_cases()),
                         [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A refusal brings back the menu it came from: the command menu after an
// empty item list, the spell list with its cursor after a spell too dear.
TEST(CommandInputRefusal, BackToTheMenuItCameFrom) {
    {
        RoundFrames f(only_member(0));
        ASSERT_FALSE(testing::Test::HasFailure());
        f.keys({RIGHT, A, WAIT});
        EXPECT_EQ(f.m().read8(MODE_SUBSTATE), 1);
        EXPECT_EQ(f.m().read8(MENU_ID), 0) << "the command menu";
        EXPECT_EQ(f.m().read8(MENU_DEPTH), 0);
        EXPECT_EQ(f.command(0), (Bytes{4, X, X})) << "the command as far as it was written";
    }
    {
        RoundFrames f(with_spells(hero_alone(), 0, 3, 2));
        ASSERT_FALSE(testing::Test::HasFailure());
        f.keys({DOWN, A, DOWN, DOWN, A, WAIT});  // $02 costs 2: enough; $04 would not be
        ASSERT_EQ(f.m().read8(MODE_STATE), 4);
        EXPECT_EQ(f.m().read8(MODE_SUBSTATE), 16) << "spell $02 chosen";
    }
    {
        RoundFrames f(with_spells(hero_alone(), 0, 3, 1));
        ASSERT_FALSE(testing::Test::HasFailure());
        f.keys({DOWN, A, DOWN, DOWN, A, WAIT});
        EXPECT_EQ(f.m().read8(MODE_SUBSTATE), 15);
        EXPECT_EQ(f.m().read8(MENU_ID), 5) << "the spell list";
        EXPECT_EQ(f.m().read8(MENU_DEPTH), 1);
        EXPECT_EQ(f.m().read8(0xC8B0) >> 4, 2) << "the cursor on the spell refused";
        EXPECT_EQ(f.command(0), (Bytes{6, X, X})) << "the command stays a spell";
    }
}

// The cost box follows the cursor in every frame: the first game's spells
// $04 (3), $00 (2), $02 (2) with the hero's 17 magic points; item $46 worn
// makes 3 cost 2.
TEST(CommandInputSpellCost, FollowsTheCursor) {
    for (bool worn : {false, true}) {
        Round r = with_spells(hero_alone(), 0, 3, 17);
        if (worn) r.members[0].items = {0xC6};
        RoundFrames f(r);
        ASSERT_FALSE(testing::Test::HasFailure());
        const auto cells = [&](uint16_t at) { return f.bg(at, 3); };
        const auto number = [](int n) {
            return Bytes{uint8_t(n >= 100 ? DIGIT_0 + n / 100 : BLANK_TILE),
                         uint8_t(n >= 10 ? DIGIT_0 + n / 10 % 10 : BLANK_TILE), uint8_t(DIGIT_0 + n % 10)};
        };
        f.keys({DOWN, A});
        f.settle();
        // the list's first frames draw it, then the box
        for (int i = 0; i < 8 && cells(COST_CELLS) == Bytes(3, BLANK_TILE); ++i) f.b.frame();
        const std::string what = worn ? "worn" : "plain";
        EXPECT_EQ(cells(COST_CELLS), number(worn ? 2 : 3)) << what << ": spell $04";
        EXPECT_EQ(cells(POINTS_CELLS), number(17)) << what;
        f.press(DOWN);
        EXPECT_EQ(cells(COST_CELLS), number(worn ? 1 : 2)) << what << ": spell $00";
        // one frame after the key, before the next: the cost already moved
        f.b.hold(UP);
        f.b.frame();
        f.b.frame();
        EXPECT_EQ(cells(COST_CELLS), number(worn ? 2 : 3)) << what << ": back on spell $04";
        EXPECT_EQ(cells(POINTS_CELLS), number(17)) << what;
    }
}

}  // namespace
