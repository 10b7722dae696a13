// The encounter ward's countdown (01:60D9) and the floor guard (01:613F with
// 01:6173) on both paths: two steps a counted step, the message of the
// counter that runs out, the maps that count, and the guard's states over
// the walking slots on the test map of group 2.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// Checks two routines that run as the party walks: a ward kept by two byte counters, and a guard
// whose state depends on the floor under the party's slots. The ward cases share ward_field(),
// which plants marker values in the message cells so that a message that was not started can be
// told from one that was. The guard cases share guard_field(), which puts a chosen block under the
// player and under the trail records the followers stand on; SlotFloor uses it too, to test the
// floor lookup for a single slot.
constexpr uint16_t ENCOUNTER_WARD = 0xC9D9, WARD_STEPS = 0xD29C, FIELD_EFFECT_1 = 0xC91E;
constexpr uint8_t FLOOR = 0xD0, MILD = 0xC0, SEVERE = 0xC2;

void ward_field(GuestMachine& m, uint8_t group, uint8_t ward, uint8_t byte0, uint8_t byte1) {
    fill_ram(m);
    sane_field(m, 0, group, 0);
    m.write8(ENCOUNTER_WARD, ward);
    m.write8(WARD_STEPS, byte0), m.write8(WARD_STEPS + 1, byte1);
    // These markers must survive a step that starts no message. A started message resets state and
    // substate to 0 and replaces the pointer 0x1234.
    m.write8(FIELD_MSG_STATE, 0x33), m.write8(FIELD_MSG_SUBSTATE, 0x44);
    put16(m, FIELD_MSG, 0x1234);
}

struct WardCase {
    const char* name;
    // 0xFF and 0x7F both appear as running wards and 0 as none. The two counter bytes are
    // independent, and the ward is cleared only when neither has anything left.
    uint8_t group = 0, field_status = 0, ward = 0xFF, byte0 = 0, byte1 = 0;
    uint8_t byte0_after = 0, byte1_after = 0, ward_after = 0xFF;
    uint16_t message = 0;  // 0: none started
};

class WardCountdown : public testing::TestWithParam<WardCase> {};

TEST_P(WardCountdown, OneCountedStep) {
    const WardCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x60D9, [&](GuestMachine& m) {
        ward_field(m, c.group, c.ward, c.byte0, c.byte1);
        m.write8(FIELD_STATUS, c.field_status);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(WARD_STEPS, 2), (std::vector<uint8_t>{c.byte0_after, c.byte1_after}));
    EXPECT_EQ(m.read8(ENCOUNTER_WARD), c.ward_after);
    if (c.message) {
        EXPECT_EQ(get16(m, FIELD_MSG), c.message);
        // Starting a message sets bit 0 of the field status. Any status bit stops the countdown,
        // so a step taken with this one still set is not counted.
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x01);
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0);
    } else {
        EXPECT_EQ(get16(m, FIELD_MSG), 0x1234);
        EXPECT_EQ(m.read8(FIELD_STATUS), c.field_status);
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0x33);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WardCountdown,
    testing::Values(
        WardCase{.name = "TwoStepsOffByte0", .byte0 = 0x7F, .byte0_after = 0x7D},
        WardCase{.name = "TwoStepsOffByte1", .ward = 0x7F, .byte1 = 0x7F, .byte1_after = 0x7D, .ward_after = 0x7F},
        WardCase{.name = "Byte0AtTwoRunsOut", .byte0 = 2, .ward_after = 0, .message = 0x2204},
        WardCase{.name = "Byte0AtOneRunsOut", .byte0 = 1, .ward_after = 0, .message = 0x2204},
        WardCase{.name = "Byte1AtTwoRunsOut", .ward = 0x7F, .byte1 = 2, .ward_after = 0, .message = 0x220E},
        WardCase{.name = "Byte1AtOneRunsOut", .ward = 0x7F, .byte1 = 1, .ward_after = 0, .message = 0x220E},
        WardCase{.name = "Byte1OutKeepsByte0", .byte0 = 0x40, .byte1 = 1, .byte0_after = 0x40, .message = 0x220E},
        WardCase{.name = "BothRunning", .byte0 = 0x40, .byte1 = 0x20, .byte0_after = 0x3E, .byte1_after = 0x1E},
        WardCase{.name = "Byte0OutWhileByte1Runs", .byte0 = 1, .byte1 = 9, .byte1_after = 7, .message = 0x2204},
        WardCase{.name = "BothIdleWardEndsSilently", .ward_after = 0},
        WardCase{.name = "EdgeAreaCounts", .group = 0x34, .byte0 = 5, .byte0_after = 3},
        WardCase{.name = "TownDoesNotCount", .group = 0x01, .byte0 = 5, .byte0_after = 5},
        WardCase{.name = "Group33DoesNotCount", .group = 0x33, .byte0 = 1, .byte0_after = 1},
        WardCase{.name = "NoWardNoCount", .ward = 0, .byte0 = 5, .byte0_after = 5, .ward_after = 0},
        WardCase{.name = "FallMessageStepNotCounted", .field_status = 0x01, .byte0 = 5, .byte0_after = 5},
        WardCase{.name = "AnyFieldStatusBitStops", .field_status = 0x40, .byte0 = 2, .byte0_after = 2}),
    [](const testing::TestParamInfo<WardCase>& info) { return std::string(info.param.name); });

// A ward at $7F on the world map runs out on its 64th counted step.
TEST(WardCountdown, SixtyFourStepsFromSeventyF) {
    // The same pair of machines is kept for all 64 calls, so each step works on the counter the
    // last one left. From 127, step 63 leaves 127 - 126 = 1, and step 64 must stop at 0 instead of
    // wrapping to 0xFF.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { ward_field(m, 0, 0xFF, 0x7F, 0); });
    for (int step = 1; step <= 64; ++step) {
        GuestCallPair c = pair.call(0x01, 0x60D9);
        ASSERT_EQ(c.difference, "") << step;
        GuestMachine& m = pair.translated;
        if (step < 64) {
            EXPECT_EQ(m.read8(WARD_STEPS), 0x7F - 2 * step) << step;
            EXPECT_EQ(m.read8(FIELD_STATUS), 0) << step;
            EXPECT_EQ(m.read8(ENCOUNTER_WARD), 0xFF) << step;
        } else {
            EXPECT_EQ(m.read8(WARD_STEPS), 0);
            EXPECT_EQ(get16(m, FIELD_MSG), 0x2204);
            EXPECT_EQ(m.read8(FIELD_STATUS), 0x01);
            EXPECT_EQ(m.read8(ENCOUNTER_WARD), 0);
        }
    }
}

// --- the floor guard ------------------------------------------------------

struct GuardCase {
    const char* name;
    // The guard is 0 when off, 1 when armed and 2 while on damaging floor. An armed guard waits on
    // plain floor and turns to 2 when a tested slot meets damage; from 2 it stays while some
    // tested slot is on such floor and otherwise ends at 0.
    uint8_t guard, count = 3, group = TEST_GROUP;
    // Indexed by slot: 0 is the player's own position, 1 and 2 are the followers, placed through
    // the trail.
    std::array<uint8_t, 3> blocks{FLOOR, FLOOR, FLOOR};
    uint8_t trail_index = 20;
    uint8_t guard_after;
};

class FloorGuard : public testing::TestWithParam<GuardCase> {};

void guard_field(GuestMachine& m, const GuardCase& c) {
    fill_ram(m);
    set_up_map(m, 0, TEST_GROUP, 0);
    // Must follow set_up_map(), which is given the test group. Changing only the group number
    // keeps the test map's cells but has group 0x34 read them through the world table, where 0x30
    // damages and 0xC1 does not.
    m.write8(MAP_GROUP, c.group);
    m.write8(FIELD_EFFECT_1, c.guard);
    m.write8(PARTY_COUNT, c.count);
    const auto [fx, fy] = test_map_centre_of(FLOOR);
    // Every trail record first points at plain floor, so a lookup that picks the wrong record
    // finds no damage and the case fails. A record takes five bytes, with x at offset 0 and y at
    // offset 2.
    for (int e = 0; e < TRAIL_RECORDS; ++e) {
        put16(m, uint16_t(TRAIL + 5 * e), fx), put16(m, uint16_t(TRAIL + 5 * e + 2), fy);
    }
    m.write8(TRAIL_INDEX, c.trail_index);
    for (int slot = 1; slot < 3; ++slot) {
        // A follower stands 16 records behind the one before it, and the trail is a ring. Index 20
        // gives record 4 for slot 1; index 5 gives 5 - 16 = -11, which wraps to 22 in a ring of 33
        // records, and slot 2 gives 5 - 32 = -27, which wraps to 6.
        int record = c.trail_index - 16 * slot;
        if (record < 0) record += TRAIL_RECORDS;
        // Both followers are placed even when the party is smaller, so the cases for a slot past
        // the party have damaging floor there that must be ignored.
        const auto [x, y] = test_map_centre_of(c.blocks[slot]);
        put16(m, uint16_t(TRAIL + 5 * record), x), put16(m, uint16_t(TRAIL + 5 * record + 2), y);
    }
    const auto [px, py] = test_map_centre_of(c.blocks[0]);
    set_player(m, px, py);
}

TEST_P(FloorGuard, StatesOverTheWalkingSlots) {
    const GuardCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x613F, [&](GuestMachine& m) { guard_field(m, c); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(FIELD_EFFECT_1), c.guard_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloorGuard,
    testing::Values(GuardCase{.name = "OffStaysOff", .guard = 0, .blocks = {MILD, MILD, MILD}, .guard_after = 0},
                    GuardCase{.name = "ArmedOnPlainFloorStays", .guard = 1, .guard_after = 1},
                    GuardCase{.name = "ArmedMeetsFloor", .guard = 1, .blocks = {MILD, FLOOR, FLOOR}, .guard_after = 2},
                    GuardCase{.name = "OnFloorStays", .guard = 2, .blocks = {FLOOR, FLOOR, SEVERE}, .guard_after = 2},
                    GuardCase{.name = "OffTheFloorEnds", .guard = 2, .guard_after = 0},
                    GuardCase{.name = "AboveTwoEnds", .guard = 5, .guard_after = 0},
                    GuardCase{.name = "PartyOfTwoSlot1", .guard = 1, .count = 2, .blocks = {FLOOR, SEVERE, FLOOR},
                              .guard_after = 2},
                    GuardCase{.name = "PartyOfTwoSlot2NotTested", .guard = 2, .count = 2,
                              .blocks = {FLOOR, FLOOR, SEVERE}, .guard_after = 0},
                    GuardCase{.name = "PartyOfOneSlot1NotTested", .guard = 1, .count = 1,
                              .blocks = {FLOOR, SEVERE, SEVERE}, .guard_after = 1},
                    GuardCase{.name = "TrailIndex5Slot1Record22", .guard = 1, .blocks = {FLOOR, MILD, FLOOR},
                              .trail_index = 5, .guard_after = 2},
                    GuardCase{.name = "TrailIndex5Slot2Record6", .guard = 1, .blocks = {FLOOR, FLOOR, MILD},
                              .trail_index = 5, .guard_after = 2},
                    GuardCase{.name = "WorldTableBlock30", .guard = 1, .group = 0x34, .blocks = {0x30, FLOOR, FLOOR},
                              .guard_after = 2},
                    GuardCase{.name = "WorldTablePlainC1", .guard = 2, .group = 0x34, .blocks = {0xC1, FLOOR, FLOOR},
                              .guard_after = 0}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

struct SlotCase {
    const char* name;
    uint8_t slot, count, block;
    // The damage bits of the block's walk byte: 0x60 for MILD gives 0x20, 0x50 for block 0xC1
    // gives 0x10, and 0x48 for SEVERE gives 0x08. Plain floor and a slot past the party both give
    // 0.
    uint8_t result;
};

class SlotFloor : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotFloor, KindAndZeroFlag) {
    const SlotCase& s = GetParam();
    // Only the count and the blocks matter to this lookup; guard_after is not compared in this
    // test.
    GuardCase c{.name = s.name, .guard = 1, .count = s.count, .guard_after = 0};
    c.blocks[s.slot] = s.block;
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6173, [&](GuestMachine& m) {
        guard_field(m, c);
        // The routine takes the slot number in A and hands its result back in the same register,
        // with the zero flag set when that result is 0.
        m.set_a(s.slot);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters g = r.translated.registers();
    EXPECT_EQ(g.a, s.result);
    EXPECT_EQ(g.zf, s.result == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotFloor,
                         testing::Values(SlotCase{"LeaderMild", 0, 3, MILD, 0x20},
                                         SlotCase{"LeaderHarsh", 0, 1, 0xC1, 0x10},
                                         SlotCase{"Slot1Severe", 1, 3, SEVERE, 0x08},
                                         SlotCase{"Slot2Plain", 2, 3, FLOOR, 0x00},
                                         SlotCase{"Slot2PastTheParty", 2, 2, SEVERE, 0x00},
                                         SlotCase{"Slot1PastTheParty", 1, 1, SEVERE, 0x00}),
                         [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

}  // namespace
