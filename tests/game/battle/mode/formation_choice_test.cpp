// The formation choice of bank $30 on both paths, the generator seeded through
// rng_state so that each draw comes out as the case needs and the draws are
// counted: the first game's enemy by the frame counter; the second game's
// weighted picks, patterns, follow-ups, special sets, limits and the cut; the
// weighted picks alone; and the group set-up and screen layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"
#include "random_draws.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace battle_enemies;

constexpr uint16_t FORMATION_CHOICE = 0x4279, LAYOUT = 0x42E9, FIRST_PICK = 0x44B3, FOLLOW_UP_PICK = 0x4502,
                   MARK_PICKED = 0x449B;
constexpr uint16_t FORMATION_PTR = 0xD2F6, USED_MASK = 0xD2C3, CANDIDATES = 0xD2CC;
constexpr uint16_t RAM_RECORD = 0xD500;
constexpr uint8_t F = NO_GROUP, UNTOUCHED = 0x5A;

uint8_t rom_byte(uint16_t address) { return rom_data[BANK * 0x4000 + (address - 0x4000)]; }
uint8_t picture_width(uint8_t type) { return rom_byte(uint16_t(PICTURE_SIZES + 3 * (type - 1))); }

// What every set-up leaves besides the slots it names: the other slot bytes
// 0, the groups' type records and picture sizes, math_scratch = A = 0.
void expect_set_up(GuestMachine& m, const GuestCall& call, size_t enemies) {
    EXPECT_EQ(m.read8(MATH_SCRATCH), 0);
    EXPECT_EQ(call.regs.a, 0);
    EXPECT_EQ(m.read8(ENEMY_COUNT), enemies);
    for (int s = 0; s < 8; ++s) {
        if (s >= int(enemies)) {
            EXPECT_EQ(m.read8(slot(s)), EMPTY) << "slot " << s;
        }
        EXPECT_EQ(m.read(uint16_t(slot(s) + 3), SLOT_SIZE - 3), std::vector<uint8_t>(SLOT_SIZE - 3, 0)) << "slot " << s;
    }
    const std::vector<uint8_t> g = groups(m);
    for (int i = 0; i < 4; ++i) {
        if (g[i] == NO_GROUP) continue;
        EXPECT_EQ(word_at(m, uint16_t(GROUP_TYPE_PTRS + 2 * i)), TYPE_RECORDS + 18 * (g[i] - 1)) << "group " << i;
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(m.read8(uint16_t(GROUP_RECORDS + 4 * i + b)), rom_byte(uint16_t(PICTURE_SIZES + 3 * (g[i] - 1) + b)))
                << "group " << i << " byte " << b;
        }
    }
}

void prepare_choice(GuestMachine& m, uint8_t game, uint8_t zone, const RngSeed& seed) {
    m.write8(GAME_SELECT, game), m.write8(ENCOUNTER_ZONE, zone);
    m.fill(SLOTS, 8 * SLOT_SIZE, 0xA5);
    m.write8(uint16_t(SLOTS + 8 * SLOT_SIZE), UNTOUCHED);  // the cell after the slots
    m.write8(BATTLE_KIND, UNTOUCHED), m.write8(BATTLE_KIND_ARGS, 0x11), m.write8(BATTLE_KIND_ARGS + 1, 0x22);
    m.write8(ENEMY_LIMIT, UNTOUCHED), m.write8(MATH_SCRATCH, UNTOUCHED);
    set_rng_state(m, seed);
}

struct FirstGameCase {
    const char* name;
    uint8_t zone, frame_low, type;
};

class FirstGameChoice : public testing::TestWithParam<FirstGameCase> {};

// One enemy from the zone's row by the frame counter's low byte mod 5, with
// no random draw, in slot 0 at the centre.
TEST_P(FirstGameChoice, OneEnemyByTheFrameCounter) {
    const FirstGameCase& k = GetParam();
    const RngSeed seed = {{0x12, 0x34, 0x56, 0x78}, uint16_t(0x3700 | k.frame_low)};
    GuestCallOnBothPaths r =
        call_on_both_paths(BANK, FORMATION_CHOICE, [&](GuestMachine& m) { prepare_choice(m, 0, k.zone, seed); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint8_t column = uint8_t((20 - picture_width(k.type)) / 2);
    EXPECT_EQ(occupied_slots(m), (std::vector<Enemy>{{k.type, 0, column}})) << describe(occupied_slots(m));
    expect_set_up(m, r.translated_call, 1);
    EXPECT_EQ(groups(m), (std::vector<uint8_t>{k.type, F, F, F}));
    EXPECT_EQ(m.read8(GROUP_COUNT), 1);
    EXPECT_EQ(m.read8(ENEMY_LIMIT), 1);
    EXPECT_EQ(m.read8(BATTLE_KIND), 0);
    EXPECT_EQ(m.read(BATTLE_KIND_ARGS, 2), (std::vector<uint8_t>{0x11, 0x22}));
    EXPECT_EQ(word_at(m, ACTOR_PTR), SLOTS) << "the first game's pick leaves the pointer";
    EXPECT_EQ(rng_state_of(m), seed.state) << "no random draw";
}

INSTANTIATE_TEST_SUITE_P(
    Zones, FirstGameChoice,
    testing::Values(FirstGameCase{"Zone00Frame0", 0x00, 0, 0x01}, FirstGameCase{"Zone00Frame1", 0x00, 1, 0x01},
                    FirstGameCase{"Zone00Frame2", 0x00, 2, 0x01}, FirstGameCase{"Zone00Frame3", 0x00, 3, 0x02},
                    FirstGameCase{"Zone00Frame4", 0x00, 4, 0x02}, FirstGameCase{"Zone00Frame255", 0x00, 255, 0x01},
                    FirstGameCase{"Zone0DFrame7", 0x0D, 7, 0x20}, FirstGameCase{"Zone13Frame4", 0x13, 4, 0x08}),
    [](const testing::TestParamInfo<FirstGameCase>& info) { return std::string(info.param.name); });

struct FormationCase {
    const char* name;
    uint8_t zone;
    std::vector<RandomDraw> draws;  // every draw the choice makes, in order
    std::vector<Enemy> enemies;     // after the layout
    std::vector<uint8_t> groups;
    uint8_t group_count;
    int placed;  // slots the picks filled, where battle_actor_ptr ends
    std::vector<std::pair<uint16_t, uint8_t>> also = {};
};

class SecondGameChoice : public testing::TestWithParam<FormationCase> {};

TEST_P(SecondGameChoice, DrawsPlacesCutsAndLaysOut) {
    const FormationCase& k = GetParam();
    const RngSeed seed = rng_seed_for(k.draws);
    GuestCallOnBothPaths r =
        call_on_both_paths(BANK, FORMATION_CHOICE, [&](GuestMachine& m) { prepare_choice(m, 1, k.zone, seed); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(occupied_slots(m), k.enemies) << describe(occupied_slots(m));
    expect_set_up(m, r.translated_call, k.enemies.size());
    EXPECT_EQ(groups(m), k.groups);
    EXPECT_EQ(m.read8(GROUP_COUNT), k.group_count);
    EXPECT_EQ(m.read8(ENEMY_LIMIT), k.zone < 0x0D ? 3 : 7);
    EXPECT_EQ(m.read8(BATTLE_KIND), 0);
    EXPECT_EQ(word_at(m, ACTOR_PTR), slot(k.placed));
    EXPECT_EQ(rng_state_of(m), rng_after(seed, int(k.draws.size()))) << "the number of random draws";
    EXPECT_EQ(m.read8(uint16_t(SLOTS + 8 * SLOT_SIZE)), UNTOUCHED) << "nothing is written past the slots";
    for (const auto& [address, value] : k.also) EXPECT_EQ(m.read8(address), value) << "at " << address;
}

// Zone records used (entries 0-6): $00 = 01 FF FF FF 01 02 FF (types $29,
// $2A); $02 = FF FF FF 03 02 04 FF; $03 = 04 FF 05 FF 06 03 FF (group sizes
// 3, 5, 7); $08 = 0C 0B 07 0A 09 FF 00; $0E = 06 0E 0F 10 0D 11 03 (group
// sizes 7, 1, 4); $20 = 22 23 24 25 21 26 10; $38 = 2D 2D 2D 2D 2D FF FF.
// A first pick draws k from 0..count - 1 over the weighted candidates.
INSTANTIATE_TEST_SUITE_P(
    Zones, SecondGameChoice,
    testing::Values(
        // Zone $00: candidates 0 0 0 0 4 4 4 5; value $01 has groups of 1-3.
        FormationCase{"Zone00GroupOfThree",
                      0x00,
                      {random_up_to(7, 0, 3), random_up_to(2, 2, 2)},
                      {{0x29, 0, 7}, {0x29, 0, 9}, {0x29, 0, 11}},
                      {0x29, F, F, F},
                      1,
                      3},
        FormationCase{"Zone00LoneGroupOfOne",
                      0x00,
                      {random_up_to(7, 4, 6), random_up_to(2, 0, 0)},
                      {{0x29, 0, 9}},
                      {0x29, F, F, F},
                      1,
                      1},
        FormationCase{"Zone00LoneSingle", 0x00, {random_up_to(7, 7, 7)}, {{0x2A, 0, 7}}, {0x2A, F, F, F}, 1, 1},
        // The single of entry 3 as the first pick: nothing is left to follow.
        FormationCase{"Zone02SingleAlone", 0x02, {random_up_to(6, 0, 2)}, {{0x2B, 0, 9}}, {0x2B, F, F, F}, 1, 1},
        // A lone group of up to 7 stops at the limit 3.
        FormationCase{"Zone03LoneGroupStopsAtTheLimit",
                      0x03,
                      {random_up_to(8, 5, 7), random_up_to(6, 6, 6)},
                      {{0x2E, 0, 7}, {0x2E, 0, 9}, {0x2E, 0, 11}},
                      {0x2E, F, F, F},
                      1,
                      3},
        // After entry 0 only entry 2 is left: weight 1, no draw.
        FormationCase{"Zone03FollowUpOfWeightOne",
                      0x03,
                      {random_up_to(8, 0, 3), random_up_to(2, 0, 0), random_up_to(4, 0, 0), random_byte(0, 0x7F)},
                      {{0x2C, 0, 6}, {0x2D, 1, 10}},
                      {0x2C, 0x2D, F, F},
                      2,
                      2},
        // After entry 2 only entry 0 is left: weight 4, one draw.
        FormationCase{"Zone03FollowUpOfWeightFour",
                      0x03,
                      {random_up_to(8, 4, 4), random_up_to(4, 0, 0), random_up_to(3, 0, 3), random_up_to(2, 0, 0),
                       random_byte(0x80, 0xFF)},
                      {{0x2D, 0, 6}, {0x2C, 1, 9}},
                      {0x2D, 0x2C, F, F},
                      2,
                      2},
        // Zone $08: groups of entries 0 and 1, a byte of $7F goes on to the
        // single of entry 3; the last pick (entry 2) finds the limit.
        FormationCase{"Zone08Byte7FGoesOn",
                      0x08,
                      {random_up_to(14, 0, 3), random_up_to(1, 0, 0), random_up_to(6, 0, 2), random_up_to(3, 0, 0),
                       random_byte(0x7F, 0x7F), random_up_to(3, 1, 3)},
                      {{0x34, 0, 4}, {0x33, 1, 8}, {0x32, 2, 12}},
                      {0x34, 0x33, 0x32, F},
                      3,
                      3},
        FormationCase{"Zone08Byte80Ends",
                      0x08,
                      {random_up_to(14, 0, 3), random_up_to(1, 0, 0), random_up_to(6, 0, 2), random_up_to(3, 0, 0),
                       random_byte(0x80, 0x80)},
                      {{0x34, 0, 6}, {0x33, 1, 10}},
                      {0x34, 0x33, F, F},
                      2,
                      2},
        // Special set $00 (FF FF 09 FF): a group of 2 + bit 0 of a byte.
        FormationCase{"Zone08SpecialSet00",
                      0x08,
                      {random_up_to(14, 14, 14), random_bits(1, 1)},
                      {{0x31, 0, 4}, {0x31, 0, 8}, {0x31, 0, 12}},
                      {0x31, F, F, F},
                      1,
                      3},
        FormationCase{"Zone08SpecialSet00OfTwo",
                      0x08,
                      {random_up_to(14, 14, 14), random_bits(1, 0)},
                      {{0x31, 0, 6}, {0x31, 0, 10}},
                      {0x31, F, F, F},
                      1,
                      2},
        // A group of 7 reaches the limit 7, the single of entry 3 becomes the
        // eighth (slot 7, group 1), entry 1's group places nothing and draws
        // no size; the cut empties slot 7 and the layout drops its group.
        FormationCase{"Zone0ESingleAsTheEighthIsCut",
                      0x0E,
                      {random_up_to(15, 0, 3), random_up_to(6, 6, 6), random_up_to(6, 4, 6), random_up_to(3, 0, 2)},
                      {{0x2E, 0, 3}, {0x2E, 0, 5}, {0x2E, 0, 7}, {0x2E, 0, 9}, {0x2E, 0, 11}, {0x2E, 0, 13}, {0x2E, 0, 15}},
                      {0x2E, F, F, F},
                      1,
                      8,
                      {{uint16_t(slot(7) + 1), 1}}},
        // Bit 0 of the byte alone sizes the group: bit 6 set adds nothing.
        FormationCase{"Zone08SpecialSet00OfTwoBitSixSet",
                      0x08,
                      {random_up_to(14, 14, 14), random_bits(0x41, 0x40)},
                      {{0x31, 0, 6}, {0x31, 0, 10}},
                      {0x31, F, F, F},
                      1,
                      2},
        // Zone $0D (0F 10 FF 12 10 FF 07, group sizes 4 and 2): groups of
        // entries 0 and 1 and the single of entry 3; the third pick finds
        // nothing left below the limit 7 and places nothing.
        FormationCase{"Zone0DThirdPickFindsNone",
                      0x0D,
                      {random_up_to(13, 0, 3), random_up_to(3, 0, 0), random_up_to(5, 0, 2), random_up_to(1, 0, 0),
                       random_byte(0x00, 0x7F), random_up_to(2, 0, 2)},
                      {{0x37, 0, 5}, {0x38, 1, 8}, {0x3A, 2, 13}},
                      {0x37, 0x38, 0x3A, F},
                      3,
                      3},
        // The third pick may be entry 0 when the first was entry 2.
        FormationCase{"Zone0EThirdPickEntry0",
                      0x0E,
                      {random_up_to(15, 7, 7), random_up_to(3, 0, 0), random_up_to(9, 4, 6), random_byte(0x00, 0x7F),
                       random_up_to(6, 4, 6), random_up_to(3, 0, 3), random_up_to(6, 0, 0)},
                      {{0x37, 0, 2}, {0x36, 1, 5}, {0x38, 2, 11}, {0x2E, 3, 16}},
                      {0x37, 0x36, 0x38, 0x2E},
                      4,
                      4},
        // Zone $1D's record starts at 30:70FD: entry 4 lies on the next page.
        FormationCase{"Zone1DLoneGroupAcrossAPage", 0x1D, {random_up_to(15, 11, 13), random_up_to(2, 0, 0)},
                      {{0x4A, 0, 8}}, {0x4A, F, F, F}, 1, 1},
        // A group of value $0E (largest size 1) draws no size.
        FormationCase{"Zone0EGroupOfSizeOne",
                      0x0E,
                      {random_up_to(15, 4, 6), random_up_to(7, 4, 4), random_up_to(3, 0, 0), random_byte(0x80, 0xFF)},
                      {{0x36, 0, 5}, {0x37, 1, 11}},
                      {0x36, 0x37, F, F},
                      2,
                      2},
        // Special set $10 (38 31 FF FF): a single, then a group of 1 + bit 0.
        FormationCase{"Zone20SpecialSet10",
                      0x20,
                      {random_up_to(15, 15, 15), random_bits(1, 0)},
                      {{0x60, 0, 6}, {0x59, 1, 10}},
                      {0x60, 0x59, F, F},
                      2,
                      2},
        // Zone $15 (18 19 1A 1B 19 1C 0B): the group of entry 2, then the
        // follow-up pick's group of entry 1 and a byte that ends.
        FormationCase{"Zone15GroupOfEntry2ThenEntry1",
                      0x15,
                      {random_up_to(15, 7, 7), random_up_to(3, 0, 0), random_up_to(9, 4, 6), random_up_to(1, 0, 0),
                       random_byte(0x80, 0xFF)},
                      {{0x42, 0, 6}, {0x41, 1, 10}},
                      {0x42, 0x41, F, F},
                      2,
                      2},
        // Zone $2A (30 FF 32 33 31 34 FF): the lone group of entry 4.
        FormationCase{"Zone2ALoneGroupOfEntry4", 0x2A, {random_up_to(11, 8, 10), random_up_to(2, 0, 0)},
                      {{0x59, 0, 8}}, {0x59, F, F, F}, 1, 1},
        // Value $1B has groups of 1-2: the size draw's state gives 1 of 0..1
        // (its word is 3 modulo 6, so a largest size of 3 would give 0).
        FormationCase{"Zone17LoneGroupOfTwo", 0x17, {random_up_to(14, 11, 13), random_up_to(5, 3, 3)},
                      {{0x43, 0, 6}, {0x43, 0, 10}}, {0x43, F, F, F}, 1, 2},
        // Zone $30 (37 38 39 3A 38 FF FF): value $37's group of 2 (the size
        // draw as above), then entry 1's group and a byte that ends.
        FormationCase{"Zone30GroupOfTwoThenEntry1",
                      0x30,
                      {random_up_to(13, 0, 3), random_up_to(5, 3, 3), random_up_to(6, 0, 2), random_up_to(3, 0, 0),
                       random_byte(0x80, 0xFF)},
                      {{0x5F, 0, 4}, {0x5F, 0, 8}, {0x60, 1, 12}},
                      {0x5F, 0x60, F, F},
                      2,
                      3},
        // Four groups of 2, 2, 1 and 2 (seven, the limit); the fit test then
        // keeps the first four (46 + 10 reaches 54) and the first two groups.
        FormationCase{"Zone38FourGroupsThenTheFitTest",
                      0x38,
                      {random_up_to(13, 0, 3), random_up_to(1, 1, 1), random_up_to(6, 0, 2), random_up_to(1, 1, 1),
                       random_byte(0x00, 0x7F), random_up_to(3, 1, 3), random_up_to(1, 1, 1)},
                      {{0x55, 0, 2}, {0x55, 0, 6}, {0x55, 1, 10}, {0x55, 1, 14}},
                      {0x55, 0x55, F, F},
                      2,
                      7,
                      {{uint16_t(slot(4) + 1), 2}, {uint16_t(slot(6) + 1), 3}}}),
    [](const testing::TestParamInfo<FormationCase>& info) { return std::string(info.param.name); });

// Zone $3F's record has no entry: no battle, the slots left empty.
TEST(SecondGameChoice, RecordWithoutEntriesGivesNoBattle) {
    const RngSeed seed = {{0x12, 0x34, 0x56, 0x78}};
    GuestCallOnBothPaths r =
        call_on_both_paths(BANK, FORMATION_CHOICE, [&](GuestMachine& m) { prepare_choice(m, 1, 0x3F, seed); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, 0xFF);
    EXPECT_EQ(m.read8(MATH_SCRATCH), 0xFF);
    EXPECT_EQ(occupied_slots(m), (std::vector<Enemy>{})) << describe(occupied_slots(m));
    EXPECT_EQ(m.read8(ENEMY_COUNT), 0);
    EXPECT_EQ(groups(m), (std::vector<uint8_t>{F, F, F, F}));
    EXPECT_EQ(m.read8(BATTLE_KIND), 0);
    EXPECT_EQ(rng_state_of(m), seed.state) << "no random draw";
}

// The limit: 3 below zone $0D, 7 from it on, and no more enemies are kept.
TEST(SecondGameChoice, LimitsOfZones0CAnd0D) {
    for (const auto& entry : {std::pair<uint8_t, uint8_t>{0x0C, 3}, {0x0D, 7}}) {
        const uint8_t zone = entry.first;
        const uint8_t limit = entry.second;
        for (uint32_t i = 0; i < 8; ++i) {
            const RngSeed seed = {{uint8_t(i * 37), uint8_t(i * 91 + 5), uint8_t(i * 13 + 1), uint8_t(i * 7 + 3)}};
            GuestCallOnBothPaths r =
                call_on_both_paths(BANK, FORMATION_CHOICE, [&](GuestMachine& m) { prepare_choice(m, 1, zone, seed); });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(r.translated.read8(ENEMY_LIMIT), limit) << "zone " << int(zone);
            EXPECT_LE(r.translated.read8(ENEMY_COUNT), limit) << "zone " << int(zone);
            EXPECT_GE(r.translated.read8(ENEMY_COUNT), 1) << "zone " << int(zone);
            EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0) << "zone " << int(zone);
        }
    }
}

// The weighted picks alone, on a record in work RAM.
struct PickCase {
    const char* name;
    uint16_t routine;
    std::vector<uint8_t> record;
    uint8_t used;
    std::vector<uint8_t> candidates;  // the list left at turn_order_pairs
    int k;                            // the candidate drawn, or -1 for no draw
    uint8_t picked;
};

class WeightedPick : public testing::TestWithParam<PickCase> {};

TEST_P(WeightedPick, ListsTheCandidatesByWeightAndDraws) {
    const PickCase& k = GetParam();
    const uint8_t n = uint8_t(k.candidates.size() - 1);
    const RngSeed seed = k.k < 0 ? RngSeed{{1, 2, 3, 4}} : rng_seed_for({random_up_to(n, uint8_t(k.k), uint8_t(k.k))});
    GuestCallOnBothPaths r = call_on_both_paths(BANK, k.routine, [&](GuestMachine& m) {
        m.write(RAM_RECORD, k.record);
        m.write8(FORMATION_PTR, uint8_t(RAM_RECORD)), m.write8(FORMATION_PTR + 1, uint8_t(RAM_RECORD >> 8));
        m.write8(USED_MASK, k.used);
        m.fill(CANDIDATES, 16, 0xEE);
        set_rng_state(m, seed);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.picked);
    EXPECT_EQ(r.translated.read(CANDIDATES, k.candidates.size()), k.candidates);
    EXPECT_EQ(rng_state_of(r.translated), rng_after(seed, k.k < 0 ? 0 : 1)) << "the number of random draws";
    EXPECT_EQ(r.translated.read8(USED_MASK), k.used);
}

const std::vector<uint8_t> ALL_PRESENT = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x03};

INSTANTIATE_TEST_SUITE_P(
    Lists, WeightedPick,
    testing::Values(
        PickCase{"FirstOfAllSeven", FIRST_PICK, ALL_PRESENT, 0, {0, 0, 0, 0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6}, 7, 2},
        PickCase{"FirstOfAllSevenLast", FIRST_PICK, ALL_PRESENT, 0,
                 {0, 0, 0, 0, 1, 1, 1, 2, 3, 3, 3, 4, 4, 4, 5, 6}, 15, 6},
        PickCase{"FirstIgnoresTheUsedMask", FIRST_PICK, {F, F, 0x05, F, F, 0x06, F}, 0x24, {2, 5}, 1, 5},
        PickCase{"FirstOfWeightOne", FIRST_PICK, {F, F, 0x05, F, F, F, F}, 0, {2}, -1, 2},
        PickCase{"FirstOfNone", FIRST_PICK, {F, F, F, F, F, F, F}, 0, {}, -1, F},
        PickCase{"FollowUpLeavesUsedEntries", FOLLOW_UP_PICK, ALL_PRESENT, 0x05, {1, 1, 1, 3, 3, 3}, 3, 3},
        PickCase{"FollowUpOfWeightFour", FOLLOW_UP_PICK, ALL_PRESENT, 0x0E, {0, 0, 0, 0}, 2, 0},
        PickCase{"FollowUpOfWeightOne", FOLLOW_UP_PICK, ALL_PRESENT, 0x0B, {2}, -1, 2},
        PickCase{"FollowUpTakesEntries0To3Only", FOLLOW_UP_PICK, {F, F, F, F, 0x01, 0x02, 0x00}, 0, {}, -1, F},
        PickCase{"FollowUpAllUsed", FOLLOW_UP_PICK, ALL_PRESENT, 0x0F, {}, -1, F}),
    [](const testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(MarkPicked, SetsTheEntrysBitAndKeepsAf) {
    for (uint8_t entry = 0; entry < 7; ++entry) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, MARK_PICKED, [&](GuestMachine& m) {
            m.write8(USED_MASK, 0x40);
            m.set_a(entry), m.set_flags(true, false, true, false);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(USED_MASK), 0x40 | 1 << entry) << "entry " << int(entry);
        EXPECT_EQ(r.translated_call.regs.a, entry);
        EXPECT_TRUE(r.translated_call.regs.zf);
        EXPECT_TRUE(r.translated_call.regs.hf);
    }
}

// The group set-up and screen layout alone, on slots filled in work RAM.
struct LayoutCase {
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> slots;  // type and group from slot 0
    std::vector<uint8_t> groups_before;
    std::vector<Enemy> enemies;
    std::vector<uint8_t> groups_after;
    uint8_t group_count;
};

class GroupLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(GroupLayout, FitsCountsAndCentres) {
    const LayoutCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LAYOUT, [&](GuestMachine& m) {
        m.fill(SLOTS, 8 * SLOT_SIZE, 0);
        for (int s = 0; s < 8; ++s) m.write8(slot(s), EMPTY);
        for (size_t s = 0; s < k.slots.size(); ++s) {
            m.write8(slot(int(s)), k.slots[s].first), m.write8(uint16_t(slot(int(s)) + 1), k.slots[s].second);
        }
        m.write(GROUPS, k.groups_before);
        m.write8(ENEMY_COUNT, uint8_t(k.slots.size())), m.write8(GROUP_COUNT, 9);
        m.fill(GROUP_TYPE_PTRS, 8, 0x77), m.fill(GROUP_RECORDS, 16, 0x66);
        m.write8(MATH_SCRATCH, UNTOUCHED);
        m.write8(uint16_t(SLOTS + 8 * SLOT_SIZE), UNTOUCHED), m.write8(uint16_t(GROUPS + 4), UNTOUCHED);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(occupied_slots(m), k.enemies) << describe(occupied_slots(m));
    expect_set_up(m, r.translated_call, k.enemies.size());
    EXPECT_EQ(groups(m), k.groups_after);
    EXPECT_EQ(m.read8(GROUP_COUNT), k.group_count);
    EXPECT_EQ(m.read8(uint16_t(SLOTS + 8 * SLOT_SIZE)), UNTOUCHED) << "nothing is written past the slots";
    EXPECT_EQ(m.read8(uint16_t(GROUPS + 4)), UNTOUCHED) << "nothing is written past the groups";
    for (int g = 0; g < 4; ++g) {
        if (k.groups_before[g] != NO_GROUP) continue;
        EXPECT_EQ(word_at(m, uint16_t(GROUP_TYPE_PTRS + 2 * g)), 0x7777) << "group " << g << " has no record";
        EXPECT_EQ(m.read(uint16_t(GROUP_RECORDS + 4 * g), 4), std::vector<uint8_t>(4, 0x66)) << "group " << g;
    }
    // Every group named before gets its record, even one whose slots are all dropped.
    for (int g = 0; g < 4; ++g) {
        const uint8_t t = k.groups_before[g];
        if (t == NO_GROUP) continue;
        EXPECT_EQ(word_at(m, uint16_t(GROUP_TYPE_PTRS + 2 * g)), TYPE_RECORDS + 18 * (t - 1)) << "group " << g;
        const uint16_t size = uint16_t(PICTURE_SIZES + 3 * (t - 1));
        EXPECT_EQ(m.read(uint16_t(GROUP_RECORDS + 4 * g), 4),
                  (std::vector<uint8_t>{rom_byte(size), rom_byte(uint16_t(size + 1)), rom_byte(uint16_t(size + 2)), 0x66}))
            << "group " << g << " (byte 3 is not set here)";
    }
}

// Types: $01 2 wide (fit 2); $03 4 wide (fit 5); $09 3 wide (fit 4); $75 6
// wide (fit 6); $79 7 wide (fit 10); $7A 8 wide (fit 11). A slot adds twice
// its fit size and 1 in group 0, 2 in the others; it is dropped when that
// brings the total to 54 or more.
INSTANTIATE_TEST_SUITE_P(
    Slots, GroupLayout,
    testing::Values(
        LayoutCase{"FiveOfFitTenTheFifthDropped",
                   {{0x03, 0}, {0x03, 0}, {0x03, 0}, {0x03, 0}, {0x03, 0}},
                   {0x03, F, F, F},
                   {{0x03, 0, 2}, {0x03, 0, 6}, {0x03, 0, 10}, {0x03, 0, 14}},
                   {0x03, F, F, F},
                   1},
        LayoutCase{"SixOfFitEightInGroup0AllKept",
                   {{0x09, 0}, {0x09, 0}, {0x09, 0}, {0x09, 0}, {0x09, 0}, {0x09, 0}},
                   {0x09, F, F, F},
                   {{0x09, 0, 1}, {0x09, 0, 4}, {0x09, 0, 7}, {0x09, 0, 10}, {0x09, 0, 13}, {0x09, 0, 16}},
                   {0x09, F, F, F},
                   1},
        LayoutCase{"SixOfFitEightLastThreeInGroup1",
                   {{0x09, 0}, {0x09, 0}, {0x09, 0}, {0x09, 1}, {0x09, 1}, {0x09, 1}},
                   {0x09, 0x09, F, F},
                   {{0x09, 0, 2}, {0x09, 0, 5}, {0x09, 0, 8}, {0x09, 1, 11}, {0x09, 1, 14}},
                   {0x09, 0x09, F, F},
                   2},
        LayoutCase{"RowWiderThan20StartsAtColumn0",
                   {{0x75, 0}, {0x75, 0}, {0x75, 0}, {0x75, 0}},
                   {0x75, F, F, F},
                   {{0x75, 0, 0}, {0x75, 0, 6}, {0x75, 0, 12}, {0x75, 0, 18}},
                   {0x75, F, F, F},
                   1},
        LayoutCase{"LoneType79OneColumnRight", {{0x79, 0}}, {0x79, F, F, F}, {{0x79, 0, 7}}, {0x79, F, F, F}, 1},
        LayoutCase{"Type79BehindSlot0NotMoved",
                   {{0x03, 0}, {0x79, 1}},
                   {0x03, 0x79, F, F},
                   {{0x03, 0, 4}, {0x79, 1, 8}},
                   {0x03, 0x79, F, F},
                   2},
        // Group 1's record is set up, but its one slot is dropped: the group goes.
        LayoutCase{"GroupBehindTheLastKeptSlotRemoved",
                   {{0x03, 0}, {0x03, 0}, {0x03, 0}, {0x03, 0}, {0x7A, 1}},
                   {0x03, 0x7A, F, F},
                   {{0x03, 0, 2}, {0x03, 0, 6}, {0x03, 0, 10}, {0x03, 0, 14}},
                   {0x03, F, F, F},
                   1},
        LayoutCase{"EightSmallAllKept",
                   {{0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}},
                   {0x01, F, F, F},
                   {{0x01, 0, 2}, {0x01, 0, 4}, {0x01, 0, 6}, {0x01, 0, 8}, {0x01, 0, 10}, {0x01, 0, 12}, {0x01, 0, 14},
                    {0x01, 0, 16}},
                   {0x01, F, F, F},
                   1},
        // 7 x 5 = 35, and the eighth's 22 reaches 57: slot 7 is emptied.
        LayoutCase{"SevenKeptTheEighthDropped",
                   {{0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x01, 0}, {0x7A, 1}},
                   {0x01, 0x7A, F, F},
                   {{0x01, 0, 3}, {0x01, 0, 5}, {0x01, 0, 7}, {0x01, 0, 9}, {0x01, 0, 11}, {0x01, 0, 13}, {0x01, 0, 15}},
                   {0x01, F, F, F},
                   1},
        LayoutCase{"FourGroups",
                   {{0x01, 0}, {0x03, 1}, {0x01, 2}, {0x09, 3}},
                   {0x01, 0x03, 0x01, 0x09},
                   {{0x01, 0, 4}, {0x03, 1, 6}, {0x01, 2, 10}, {0x09, 3, 12}},
                   {0x01, 0x03, 0x01, 0x09},
                   4},
        // 9 + 9 + 12 + 12 = 42: type $52 (fit 5) adds 10 and stays, where a
        // fit of 6 would reach 54.
        LayoutCase{"TheLastKeptBelowTheLimitByItsFit",
                   {{0x09, 0}, {0x09, 0}, {0x03, 1}, {0x03, 1}, {0x52, 2}},
                   {0x09, 0x03, 0x52, F},
                   {{0x09, 0, 1}, {0x09, 0, 4}, {0x03, 1, 7}, {0x03, 1, 11}, {0x52, 2, 15}},
                   {0x09, 0x03, 0x52, F},
                   3}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
