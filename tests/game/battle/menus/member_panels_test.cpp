// The members' panels of bank $34 on both paths, on the colour and the
// monochrome machine: a member's panel at its position (name tiles, status
// mark, hit points, magic points in the full window only), all panels of the
// party, the three-character numbers and the spell cost box's two numbers.
// Every other cell of the map is checked to be left alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_windows.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_windows;

// --- One member's panel ---

struct PanelCase {
    const char* name;
    uint8_t member;
    // The member number standing at each position; $FF leaves a position empty. A fourth byte,
    // where a case gives one, lies just after the three positions in memory and must not count as
    // one.
    Bytes order;
    // The count does not limit the search of a single panel, and any party_flag other than 0
    // selects the compact window: both 1 and $7F do.
    uint8_t count, party_flag;
    // In the order hit points, magic points, status, battle status.
    Member record;
    int position;  // -1: in no position
};

class MemberPanel : public testing::TestWithParam<PanelCase> {};

// The routine gets a member number, not a position, and must find the position in the order
// itself. A member in no position leaves the map as it was, yet HL must still come back as that
// member's record.
TEST_P(MemberPanel, AtItsPosition) {
    const PanelCase& k = GetParam();
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, PANEL,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                put_party(m, k.count, k.order, k.party_flag);
                // All three records first get the same decoy: 99 and 88 with status bit 6 set. A
                // panel read from the wrong record would then show other numbers or another mark
                // than the case expects.
                for (int member = 0; member < 3; ++member) put_member(m, record_of(member), {99, 88, 0x40, 0});
                // Must come after the loop, which would otherwise overwrite the case's record with
                // the decoy.
                put_member(m, record_of(k.member), k.record);
                m.write8(MATH_SCRATCH, k.member);
            },
            options_for(model));
        // An empty difference means both paths ended alike, so the checks below need to look at
        // the translated machine only.
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        MapModel expected;
        // With no position the model stays without a panel, and the comparison then demands that
        // nothing was drawn. The last argument asks for the magic points, which belong to the full
        // window (flag 0).
        if (k.position >= 0) put_panel(expected, k.position, k.record, k.party_flag == 0);
        EXPECT_EQ(map_mismatch(r.translated, colour, expected), "");
        EXPECT_EQ(r.translated_call.regs.hl(), record_of(k.member)) << "HL = the record";
        if (k.position >= 0) {
            // A panel is six columns wide, so positions 0, 1 and 2 leave 0, 6 and 12 here. It is
            // checked just for a member that was found.
            EXPECT_EQ(r.translated.read8(BG_MAP_PTR), 6 * k.position) << "column offset";
        }
    }
}

// The number cases cover both ends of a byte and the zeros inside a number: 105 and 90 must keep
// their zeros while the blanks stand in front. With the order 1, 1, $FF member 1 is drawn at
// position 0 alone, since the search ends at its first match.
INSTANTIATE_TEST_SUITE_P(
    Panels, MemberPanel,
    testing::Values(
        PanelCase{"MemberOneAtPositionTwo", 1, {0, 2, 1}, 3, 0, {123, 45, 0, 0}, 2},
        PanelCase{"MemberZeroAtPositionZero", 0, {0, 1, 2}, 3, 0, {7, 40, 0, 0}, 0},
        PanelCase{"MemberTwoAtPositionOne", 2, {1, 2, 0}, 3, 0, {200, 9, 0, 0}, 1},
        // The compact window: no magic points written.
        PanelCase{"CompactLeavesTheMagicPoints", 1, {0, 1, 2}, 3, 1, {50, 60, 0, 0}, 1},
        PanelCase{"CompactFlag7F", 0, {0, 1, 2}, 3, 0x7F, {50, 60, 0, 0}, 0},
        // Every byte of the order is searched, whatever the count.
        PanelCase{"PositionPastTheCount", 2, {0, 1, 2}, 1, 0, {1, 2, 0, 0}, 2},
        PanelCase{"FirstOfTwoPositions", 1, {1, 1, 0xFF}, 2, 0, {1, 2, 0, 0}, 0},
        PanelCase{"InNoPosition", 2, {0, 1, 0xFF}, 2, 0, {1, 2, 0x80, 0}, -1},
        // Three positions only: the byte after them names no position.
        PanelCase{"InNoPositionNamedAfterThem", 2, {0, 1, 0xFF, 2}, 2, 0, {1, 2, 0x80, 0}, -1},
        PanelCase{"NumbersZero", 0, {0, 1, 2}, 3, 0, {0, 0, 0, 0}, 0},
        PanelCase{"NumbersTenAndHundred", 0, {0, 1, 2}, 3, 0, {10, 100, 0, 0}, 0},
        PanelCase{"NumbersAtTheTop", 0, {0, 1, 2}, 3, 0, {255, 255, 0, 0}, 0},
        PanelCase{"NumbersWithInnerZeros", 1, {0, 1, 2}, 3, 0, {105, 90, 0, 0}, 1}),
    [](const testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// --- The status mark: the first of its tests that holds ---

struct MarkCase {
    const char* name;
    // The two bytes the mark is chosen from, and the tile expected for them; $7E is the blank.
    uint8_t status, battle_status, tile;
};

class StatusMark : public testing::TestWithParam<MarkCase> {};

// Member 1 stands at position 1, so its mark lies in row 1, column 11 of the map at $9800: $9800 +
// $20 + 11 = $982B.
TEST_P(StatusMark, FirstTestThatHolds) {
    const MarkCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PANEL, [&](GuestMachine& m) {
        put_screen(m, true);
        put_party(m, 3, {0, 1, 2}, 0);
        put_member(m, record_of(1), {30, 20, k.status, k.battle_status});
        m.write8(MATH_SCRATCH, 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(0x982B), k.tile);
    // The helper that the other tests' expectations rely on is held to the same hand-written tile,
    // so that it cannot share a mistake with the routine unnoticed.
    EXPECT_EQ(mark_of({30, 20, k.status, k.battle_status}), k.tile) << "the test's own rule";
}

// The order of the tests is status bit 7, then battle status bits 3, 4 and 5, then status bit 6.
// Cases with several bits set pin that order: $40 with $18 has three of them, and bit 3 wins with
// $4E. The low three bits of the battle status are the sleep counter, which shows nothing without
// bit 3.
INSTANTIATE_TEST_SUITE_P(
    Marks, StatusMark,
    testing::Values(MarkCase{"None", 0x00, 0x00, 0x7E},
                    MarkCase{"FallenOverAsleep", 0x80, 0x08, 0x51},
                    MarkCase{"FallenOverEverything", 0xC0, 0x38, 0x51},
                    MarkCase{"AsleepWithCounterFour", 0x00, 0x0C, 0x4E},
                    MarkCase{"AsleepOverSpellsFail", 0x40, 0x18, 0x4E},
                    MarkCase{"SpellsFailOverMayMiss", 0x00, 0x30, 0x50},
                    MarkCase{"MayMiss", 0x00, 0x20, 0x4F},
                    MarkCase{"MayMissOverBitSix", 0x40, 0x20, 0x4F},
                    MarkCase{"BitSix", 0x40, 0x00, 0x53},
                    // Sleep counter, defending and the other status bits show nothing.
                    MarkCase{"CounterAndDefendingOnly", 0x3F, 0xC7, 0x7E}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// --- The second entry: the record given in HL ---

TEST(MemberPanelOfRecord, ReadsTheRecordInHl) {
    constexpr uint16_t OTHER_RECORD = 0xDD00;  // work RAM that no cell names
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PANEL_OF_RECORD, [&](GuestMachine& m) {
        put_screen(m, true);
        // Member 0 is second in the order, so the panel belongs at position 1 although the record
        // is not one of the party's.
        put_party(m, 3, {2, 0, 1}, 0);
        // The member's own record holds other numbers, 1 and 1, which would appear if the routine
        // worked out the record from A instead of taking HL.
        put_member(m, record_of(0), {1, 1, 0, 0});
        m.fill(OTHER_RECORD, RECORD_SIZE, 0);
        put_member(m, OTHER_RECORD, {250, 31, 0, 0x20});
        // A names the member whose position is looked up; HL supplies the numbers and the status.
        m.set_a(0), m.set_hl(OTHER_RECORD);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    MapModel expected;
    put_panel(expected, 1, {250, 31, 0, 0x20}, true);
    EXPECT_EQ(map_mismatch(r.translated, true, expected), "");
    EXPECT_EQ(r.translated_call.regs.hl(), OTHER_RECORD);
}

// --- All panels ---

struct AllPanelsCase {
    const char* name;
    uint8_t count, party_flag;
    Bytes order;
};

class AllPanels : public testing::TestWithParam<AllPanelsCase> {};

TEST_P(AllPanels, PositionsUpToTheCount) {
    const AllPanelsCase& k = GetParam();
    // The three members differ in their numbers and in their marks (none, fallen, asleep), so a
    // panel drawn for the wrong member shows up in the comparison.
    const Member members[3] = {{15, 0, 0, 0}, {240, 199, 0x80, 0}, {8, 64, 0, 0x0C}};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ALL_PANELS, [&](GuestMachine& m) {
        put_screen(m, true);
        put_party(m, k.count, k.order, k.party_flag);
        for (int member = 0; member < 3; ++member) put_member(m, record_of(member), members[member]);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    MapModel expected;
    // Positions from the count on get no panel in the model. In TwoOfThree the third byte names
    // member 2, and drawing it would be a mismatch.
    for (int p = 0; p < k.count; ++p) put_panel(expected, p, members[k.order[size_t(p)]], k.party_flag == 0);
    EXPECT_EQ(map_mismatch(r.translated, true, expected), "");
    // The index needs a count of at least 1. For the order 2, 0, 1 with three members the byte
    // left behind is 1.
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 3), k.order[size_t(k.count - 1)]) << "the last member drawn";
}

INSTANTIATE_TEST_SUITE_P(Parties, AllPanels,
                         testing::Values(AllPanelsCase{"One", 1, 0, {0, 0xFF, 0xFF}},
                                         AllPanelsCase{"TwoOfThree", 2, 0, {0, 1, 2}},
                                         AllPanelsCase{"ThreeOutOfOrder", 3, 0, {2, 0, 1}},
                                         AllPanelsCase{"ThreeCompact", 3, 1, {1, 2, 0}}),
                         [](const testing::TestParamInfo<AllPanelsCase>& info) { return std::string(info.param.name); });

// --- The number printers ---

TEST(PrintRecordByte, AtTheBasePlusTheColumnOffset) {
    // The values lie on both sides of each change in the number of digits, and 100 and 101 have
    // zeros that must be printed.
    for (unsigned value : {0u, 5u, 10u, 99u, 100u, 101u, 255u}) {
        SCOPED_TRACE(value);
        constexpr uint16_t RECORD = 0xDD00;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, PRINT_BYTE, [&](GuestMachine& m) {
            put_screen(m, true);
            // Every other byte of the record is $EE, so a read at a wrong offset would print 238.
            m.fill(RECORD, 0x30, 0xEE);
            m.write8(RECORD + 0x17, uint8_t(value));
            // HL is the record, BC the offset of the byte in it and DE the map address before the
            // column offset is added: $9862 + 12 = $986E.
            m.set_hl(RECORD), m.set_bc(0x17), m.set_de(0x9862);
            m.write8(BG_MAP_PTR, 12);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        MapModel expected;
        expected.put(0x986E, three_characters(value));
        EXPECT_EQ(map_mismatch(r.translated, true, expected), "");
        EXPECT_EQ(r.translated_call.regs.hl(), 0x9871) << "past the three cells";
    }
}

struct DigitsCase {
    const char* name;
    uint8_t hundreds, tens, units;
    // Digit d is tile $70 + d, and a leading zero is the blank $7E.
    Bytes tiles;
};

class PrintDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(PrintDigits, LeadingZerosBlank) {
    const DigitsCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PRINT_DIGITS, [&](GuestMachine& m) {
        put_screen(m, true);
        // The digits lie in memory with the units first, the reverse of the order in which they
        // are printed.
        m.write8(MATH_SCRATCH, k.units), m.write8(MATH_SCRATCH + 1, k.tens), m.write8(MATH_SCRATCH + 2, k.hundreds);
        m.set_hl(0x9A0F);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    MapModel expected;
    expected.put(0x9A0F, k.tiles);
    EXPECT_EQ(map_mismatch(r.translated, true, expected), "");
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9A12);
}

// The units are printed even when all three digits are 0. A zero after a digit that was printed is
// printed too: 1, 0, 0 gives $71, $70, $70, not blanks.
INSTANTIATE_TEST_SUITE_P(Digits, PrintDigits,
                         testing::Values(DigitsCase{"AllZero", 0, 0, 0, {0x7E, 0x7E, 0x70}},
                                         DigitsCase{"Seven", 0, 0, 7, {0x7E, 0x7E, 0x77}},
                                         DigitsCase{"Forty", 0, 4, 0, {0x7E, 0x74, 0x70}},
                                         DigitsCase{"Hundred", 1, 0, 0, {0x71, 0x70, 0x70}},
                                         DigitsCase{"Nine", 9, 9, 9, {0x79, 0x79, 0x79}}),
                         [](const testing::TestParamInfo<DigitsCase>& info) { return std::string(info.param.name); });

// --- The spell cost display ---

struct CostCase {
    const char* name;
    uint8_t cost, magic_points;
};

class SpellCost : public testing::TestWithParam<CostCase> {};

TEST_P(SpellCost, CostAndTheActorsMagicPoints) {
    const CostCase& k = GetParam();
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, COST_DISPLAY,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                // All members have 2 magic points until the next line gives member 2 the case's
                // value, so reading a member other than the actor would print 2.
                for (int member = 0; member < 3; ++member) put_member(m, record_of(member), {1, 2, 0, 0});
                put_member(m, record_of(2), {1, k.magic_points, 0, 0});
                // The pointer to the actor's record is stored low byte first.
                m.write8(ACTOR_PTR, uint8_t(record_of(2))), m.write8(ACTOR_PTR + 1, uint8_t(record_of(2) >> 8));
                m.write8(MATH_SCRATCH + 1, k.cost);
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        MapModel expected;
        // The cost goes to row 14 and the magic points to row 16, both from column 1: $99C1 is
        // $9800 + 14 * $20 + 1.
        expected.put(0x99C1, three_characters(k.cost));
        expected.put(0x9A01, three_characters(k.magic_points));
        EXPECT_EQ(map_mismatch(r.translated, colour, expected), "");
    }
}

// The two numbers are printed independently: a cost of 30 with 0 magic points left still shows
// both as they are.
INSTANTIATE_TEST_SUITE_P(Costs, SpellCost,
                         testing::Values(CostCase{"ZeroAgainstFive", 0, 5}, CostCase{"TwelveAgainstHundred", 12, 100},
                                         CostCase{"AllAtTheTop", 255, 255}, CostCase{"MoreThanLeft", 30, 0}),
                         [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

}  // namespace
