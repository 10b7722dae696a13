// The battle's opening frame by frame on both paths: state 0 waiting for the
// fade-in, the first strike drawn, the appearance messages group by group,
// the first-strike message and the state that follows; the frame hook's
// table; the round reset alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "random_draws.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

constexpr uint16_t ROUND_RESET = 0x4CF9, STATE_TABLE = 0x4806;

int battle_message(int index) { return message_id(2, index); }

// The enemies of a battle: type and group of each slot, the group types.
struct Enemies {
    std::vector<std::pair<uint8_t, uint8_t>> slots;
    std::vector<uint8_t> groups;
};
const Enemies one_enemy = {{{0x30, 0}}, {0x30}};
const Enemies one_group_of_three = {{{0x3D, 0}, {0x3D, 0}, {0x3D, 0}}, {0x3D}};
const Enemies two_groups = {{{0x30, 0}, {0x31, 1}}, {0x30, 0x31}};
const Enemies three_groups = {{{0x3D, 0}, {0x40, 1}, {0x56, 2}}, {0x3D, 0x40, 0x56}};
const Enemies four_groups = {{{0x3D, 0}, {0x40, 1}, {0x56, 2}, {0x29, 3}}, {0x3D, 0x40, 0x56, 0x29}};

enum class Strike { None, Party, Enemies };

struct OpeningCase {
    const char* name;
    const Enemies* enemies;
    uint8_t kind;
    Strike strike;
    std::vector<int> messages;
    uint8_t next_state;
    std::vector<RandomDraw> draws = {};  // the draws at their bounds; empty: any in range
};

const std::vector<OpeningCase>& opening_cases() {
    static const std::vector<OpeningCase> cases = {
        {"OneEnemyNoFirstStrike", &one_enemy, 0, Strike::None, {0}, 3},
        {"OneEnemyPartyFirst", &one_enemy, 0, Strike::Party, {0, 3}, 3},
        {"OneEnemyEnemiesFirst", &one_enemy, 0, Strike::Enemies, {0, 6}, 6},
        {"GroupOfSeveralNoFirstStrike", &one_group_of_three, 0, Strike::None, {1}, 3},
        {"GroupOfSeveralPartyFirst", &one_group_of_three, 0, Strike::Party, {1, 4}, 3},
        {"GroupOfSeveralEnemiesFirst", &one_group_of_three, 0, Strike::Enemies, {1, 7}, 6},
        {"TwoGroupsNoFirstStrike", &two_groups, 0, Strike::None, {2}, 3},
        {"TwoGroupsEnemiesFirst", &two_groups, 0, Strike::Enemies, {2, 8}, 6},
        {"ThreeGroupsPartyFirst", &three_groups, 0, Strike::Party, {2, 0, 5}, 3},
        {"ThreeGroupsNoFirstStrike", &three_groups, 0, Strike::None, {2, 0}, 3},
        {"FourGroupsEnemiesFirst", &four_groups, 0, Strike::Enemies, {2, 2, 8}, 6},
        {"FourGroupsPartyFirst", &four_groups, 0, Strike::Party, {2, 2, 5}, 3},
        {"SpecialBattleEnemiesFirst", &one_enemy, 1, Strike::Enemies, {0, 6}, 6},
        {"SpecialBattleNoFirstStrike", &one_group_of_three, 2, Strike::None, {1}, 3},
        // the draws at the bound of 8
        {"PartyFirstAtSeven", &one_enemy, 0, Strike::Party, {0, 3}, 3, {random_byte(7, 7)}},
        {"NoneAtEight", &one_enemy, 0, Strike::None, {0}, 3, {random_byte(8, 8), random_byte(8, 0xFF)}},
        {"NoneAtSecondEight", &one_enemy, 0, Strike::None, {0}, 3, {random_byte(8, 0xFF), random_byte(8, 8)}},
        {"EnemiesFirstAtSecondSeven", &one_enemy, 0, Strike::Enemies, {0, 6}, 6,
         {random_byte(8, 0xFF), random_byte(7, 7)}},
        {"SpecialBattleEnemiesAtSeven", &one_enemy, 1, Strike::Enemies, {0, 6}, 6, {random_byte(7, 7)}},
        {"SpecialBattleNoneAtEight", &one_enemy, 1, Strike::None, {0}, 3, {random_byte(8, 8)}},
    };
    return cases;
}

// The draws a case needs and how many the state takes: an ordinary battle
// one byte below 8 for the party, else a second below 8 for the enemies; a
// special battle one byte, below 8 for the enemies.
std::vector<RandomDraw> draws_for(const OpeningCase& c) {
    if (!c.draws.empty()) return c.draws;
    if (c.kind != 0) {
        return {c.strike == Strike::Enemies ? random_byte(0x00, 0x07) : random_byte(0x08, 0xFF)};
    }
    switch (c.strike) {
        case Strike::Party: return {random_byte(0x00, 0x07)};
        case Strike::Enemies: return {random_byte(0x08, 0xFF), random_byte(0x00, 0x07)};
        case Strike::None: break;
    }
    return {random_byte(0x08, 0xFF), random_byte(0x08, 0xFF)};
}

BattleStart start_for(const Enemies& e, uint8_t kind, uint32_t model = GB_MODEL_CGB) {
    BattleStart s;
    s.model = model;
    s.game = 1;
    s.party_count = 3;
    s.enemies = e.slots;
    s.groups = e.groups;
    s.kind = kind;
    // commands left from another battle in all three records
    for (int member = 0; member < 3; ++member) {
        const uint16_t r = record_address(member);
        s.cells.push_back({uint16_t(r + 0x27), uint8_t(1 + member)});
        s.cells.push_back({uint16_t(r + 0x28), 0x44});
        s.cells.push_back({uint16_t(r + 0x29), 0x55});
    }
    return s;
}

class BattleOpening : public testing::TestWithParam<OpeningCase> {};

TEST_P(BattleOpening, MessagesAndNextState) {
    const OpeningCase& c = GetParam();
    BattleFrames b(start_for(*c.enemies, c.kind));
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_EQ(b.m().read8(GROUP_COUNT), c.enemies->groups.size()) << "the layout keeps every group";
    ASSERT_EQ(b.m().read8(ENEMY_COUNT), c.enemies->slots.size());
    // while the fade-in runs, state 0 changes nothing
    const RngState before = rng_state_of(b.m());
    ASSERT_NO_FATAL_FAILURE(b.frames_until_fade_over());
    for (const BattleFrame& f : b.frames()) {
        EXPECT_EQ(f.mode_state, 0);
        EXPECT_EQ(f.message, -1);
    }
    EXPECT_EQ(rng_state_of(b.m()), before) << "no draw during the fade";
    EXPECT_EQ(b.m().read8(FIRST_STRIKE), 0);
    EXPECT_EQ(b.m().read8(uint16_t(record_address(1) + 0x27)), 2) << "no round reset during the fade";
    const size_t fade_frames = b.frames().size();
    // the next handler runs state 0: the draws (its canvas clear waits for
    // the screen byte by byte, so the state may end in a later frame)
    const std::vector<RandomDraw> draws = draws_for(c);
    const RngSeed seed = rng_seed_for(draws);
    b.set_rng(seed);
    ASSERT_NO_FATAL_FAILURE(b.frames_until_state({1, 2, 3, 6}));
    EXPECT_EQ(rng_state_of(b.m()), rng_after(seed, int(draws.size()))) << draws.size() << " draws";
    const uint8_t strike = c.strike == Strike::Party ? 1 : c.strike == Strike::Enemies ? 0xFF : 0;
    EXPECT_EQ(b.m().read8(FIRST_STRIKE), strike);
    EXPECT_EQ(b.m().read8(MODE_STATE), 1);
    for (int member = 0; member < 3; ++member) {
        EXPECT_EQ(b.m().read(uint16_t(record_address(member) + 0x27), 3), Bytes(3, 0)) << "round reset " << member;
    }
    for (int s = 0; s < 8; ++s) EXPECT_EQ(b.m().read8(uint16_t(slot_address(s) + 0x10)), 0x33) << "slot " << s;
    EXPECT_EQ(b.m().read(GROUP_COUNTS, 4)[0], c.enemies == &one_group_of_three ? 3 : 1);
    EXPECT_EQ(b.m().read8(TEXT_WINDOW_ORIGIN), 0xC1);
    EXPECT_EQ(b.m().read8(TEXT_WINDOW_ORIGIN + 1), 0x99);
    ASSERT_NO_FATAL_FAILURE(b.frames_until_state({3, 6}));
    std::vector<int> expected;
    for (int index : c.messages) expected.push_back(battle_message(index));
    EXPECT_EQ(b.messages(), expected) << b.log();
    EXPECT_EQ(b.m().read8(MODE_STATE), c.next_state);
    EXPECT_EQ(b.m().read8(TEXT_STATE), 0);
    EXPECT_EQ(rng_state_of(b.m()), rng_after(seed, int(draws.size()))) << "no draw after state 0";
    // the states went 0, 1 (, 2), then the next
    std::vector<uint8_t> states = {0, 1};
    if (c.strike != Strike::None) states.push_back(2);
    states.push_back(c.next_state);
    EXPECT_EQ(b.states(), states);
    EXPECT_GT(b.frames().size(), fade_frames + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleOpening, testing::ValuesIn(opening_cases()),
                         [](const testing::TestParamInfo<OpeningCase>& info) { return std::string(info.param.name); });

// The names given to the messages: groups in order, two a message into +$00
// and +$10; with one group its name again for the first-strike message.
TEST(BattleOpeningNames, GroupsInOrderTwoAMessage) {
    BattleFrames b(start_for(four_groups, 0));
    ASSERT_NO_FATAL_FAILURE(b.frames_until_fade_over());
    b.set_rng(rng_seed_for({random_byte(0x08, 0xFF), random_byte(0x08, 0xFF)}));
    ASSERT_NO_FATAL_FAILURE(b.frames_until_state({1}));
    const auto name_of = [](uint8_t type) {
        // group 0 of the second bank-$0E table, as the name copy leaves it
        GuestMachine g(GuestPath::Translated);
        g.set_de(0xC300), g.set_hl(type);
        EXPECT_TRUE(g.call(0x00, 0x091A).returned);
        Bytes name;
        for (uint16_t a = 0xC300;; ++a) {
            name.push_back(g.read8(a));
            if (name.back() == 0xF0) break;
        }
        return name;
    };
    EXPECT_EQ(b.text_arg(0x00), name_of(0x3D));
    EXPECT_EQ(b.text_arg(0x10), name_of(0x40));
    EXPECT_EQ(b.m().read8(TURN_INDEX), 2);
    EXPECT_EQ(b.m().read8(ORDER_PTR), 0xFC);
    for (int i = 0; i < 600 && b.messages().size() < 2; ++i) ASSERT_NO_FATAL_FAILURE(b.frame());
    ASSERT_EQ(b.messages(), (std::vector<int>{battle_message(2), battle_message(2)}));
    EXPECT_EQ(b.text_arg(0x00), name_of(0x56));
    EXPECT_EQ(b.text_arg(0x10), name_of(0x29));
    EXPECT_EQ(b.m().read8(ORDER_PTR), 0xFE);

    BattleFrames one(start_for(one_group_of_three, 0));
    ASSERT_NO_FATAL_FAILURE(one.frames_until_fade_over());
    one.set_rng(rng_seed_for({random_byte(0x00, 0x07)}));
    ASSERT_NO_FATAL_FAILURE(one.frames_until_state({1}));
    EXPECT_EQ(one.m().read8(BATTLE_MISC), 1);
    EXPECT_EQ(one.text_arg(0x00), name_of(0x3D));
    // the first-strike message names the group again, whatever the pointer says
    one.set(ORDER_PTR, 0xFD);
    one.set(uint16_t(TEXT_ARGS), 0x00), one.set(uint16_t(TEXT_ARGS + 1), 0xF0);
    ASSERT_NO_FATAL_FAILURE(one.frames_until_state({2}));
    EXPECT_EQ(one.text_arg(0x00), name_of(0x3D));
}

// The hook's table: 20 words, states 0-2 at their routines.
TEST(BattleFrameHook, StateTable) {
    const uint8_t* t = rom_data + BATTLE_BANK * 0x4000 + (STATE_TABLE - 0x4000);
    const uint16_t expected[20] = {0x482E, 0x48B5, 0x4923, 0x493A, 0x49B3, 0x49D6, 0x4A3F, 0x4A4A, 0x4A52, 0x4A75,
                                   0x4AC6, 0x4AD1, 0x4AF4, 0x4B8B, 0x4BEF, 0x4BFD, 0x4C3C, 0x4C65, 0x4C6D, 0x4C77};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t[2 * i] | t[2 * i + 1] << 8, expected[i]) << "state " << i;
}

// States 1 and 2 wait while a message prints; state 2 goes on by the first strike.
TEST(BattleFrameHook, StatesWaitForTheText) {
    for (uint8_t state : {1, 2}) {
        for (uint8_t strike : {0x00, 0x01, 0xFF}) {
            SCOPED_TRACE(std::to_string(state) + " " + std::to_string(strike));
            const auto prepare = [&](GuestMachine& g) {
                g.write8(MODE_STATE, state), g.write8(FIRST_STRIKE, strike), g.write8(TEXT_STATE, 1);
                g.write8(TURN_INDEX, 0x80);
            };
            GuestCallOnBothPaths busy = call_on_both_paths(BATTLE_BANK, FRAME_HOOK, prepare);
            ASSERT_EQ(busy.difference, "");
            EXPECT_EQ(busy.translated.read8(MODE_STATE), state);
            EXPECT_EQ(busy.translated.read8(TURN_INDEX), 0x80);
            if (state != 2) continue;
            GuestCallOnBothPaths idle = call_on_both_paths(BATTLE_BANK, FRAME_HOOK, [&](GuestMachine& g) {
                prepare(g);
                g.write8(TEXT_STATE, 0);
            });
            ASSERT_EQ(idle.difference, "");
            EXPECT_EQ(idle.translated.read8(MODE_STATE), strike == 0xFF ? 6 : 3);
        }
    }
}

// The round reset: all three records whatever the party's size, all eight
// slots, occupied or not; nothing else in the records.
TEST(BattleRoundReset, AllRecordsAndSlots) {
    GuestCallOnBothPaths r = call_on_both_paths(BATTLE_BANK, ROUND_RESET, [](GuestMachine& g) {
        g.write8(PARTY_COUNT, 1);
        g.fill(PARTY_RECORDS, 3 * RECORD_SIZE, 0xC3);
        g.fill(SLOTS, 8 * SLOT_SIZE, 0x9C);
        g.write8(slot_address(7), 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int member = 0; member < 3; ++member) {
        Bytes expected(RECORD_SIZE, 0xC3);
        expected[0x26] = 0x43;
        expected[0x27] = expected[0x28] = expected[0x29] = 0;
        EXPECT_EQ(m.read(record_address(member), RECORD_SIZE), expected) << "record " << member;
    }
    for (int s = 0; s < 8; ++s) {
        Bytes expected(SLOT_SIZE, 0x9C);
        if (s == 7) expected[0] = 0xFF;
        expected[0x10] = 0x33;
        EXPECT_EQ(m.read(slot_address(s), SLOT_SIZE), expected) << "slot " << s;
    }
}

}  // namespace
