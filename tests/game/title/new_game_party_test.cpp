// The party's starting values of bank $07 on both paths: the first game's
// hero from the letters of its name, the second game's fixed rows, the
// single-member entry, and what each entry clears.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Four records of 42 bytes run from $C9E0 up to $CA88, exactly where the party variables begin, so
// a write past the last record lands in the variables. MEMBER_INDEX is the byte just before the
// first record.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42;
// The block covers $CA88 to $CB13, and NAME_BITS at $CAF6 is its byte $6E. A test that expects the
// block cleared has to treat that one byte apart once a hero has been derived.
constexpr uint16_t PARTY_VARIABLES = 0xCA88, PARTY_VARIABLES_SIZE = 0x8C;
constexpr uint16_t NAME_BITS = 0xCAF6, MEMBER_INDEX = 0xC9DF, MATH_SCRATCH = 0xFFCD;
// Marks bytes that a call must leave alone. It is not 0, so a cleared byte and an untouched one
// can't be confused.
constexpr uint8_t AROUND = 0x5A;

// Member 2 gives $C9E0 + 2 * 42 = $CA34. Member 3 is the last record before the party variables;
// the range is not checked.
uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }

// One name and the values it must produce. The row is the sum of the low nibbles modulo 16 for a
// name of four letters; the names here with three, eight or no letters expect row 15. In these
// cases even rows go with 6, 6, 3 and odd rows with 7, 5, 2, while hp changes from row to row.
struct HeroCase {
    const char* name;
    std::vector<uint8_t> name_bytes;  // the 8 name bytes
    uint8_t index, hp, attack_base, turn_order, defence_base, name_bits;
};

class HeroFromName : public testing::TestWithParam<HeroCase> {};

TEST_P(HeroFromName, FirstGameClearsAndDerivesTheHero) {
    const HeroCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x07, 0x400A, [&](GuestMachine& m) {
        // The fill covers $C900 to $CBFF and so has to come before the name and the game
        // selection, which it would overwrite. It also makes sure that a 0 read back later was
        // written by the call.
        m.fill(0xC900, 0x300, AROUND);
        m.write(RECORDS, k.name_bytes);
        m.write8(0xC8EA, 0);  // game_select
    });
    // The checks below read only the translated machine, so the comparison with the interpreted
    // path comes first and stops the test when it fails.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(RECORDS, 8), k.name_bytes);
    EXPECT_EQ(m.read8(MATH_SCRATCH), 0) << "the recompute overwrites the index";
    const std::vector<uint8_t> rec = m.read(RECORDS, RECORD_SIZE);
    EXPECT_EQ(rec[0x08], 0);
    EXPECT_EQ(rec[0x0C], k.hp);
    EXPECT_EQ(rec[0x0D], k.hp);
    EXPECT_EQ(rec[0x0E], 0);
    EXPECT_EQ(rec[0x0F], 0);
    EXPECT_EQ(rec[0x10], k.attack_base) << "no equipment: attack = base";
    EXPECT_EQ(rec[0x11], k.defence_base);
    EXPECT_EQ(rec[0x12], k.turn_order);
    // The bases lie three bytes after the values derived from them, +$13 behind +$10 and +$14
    // behind +$11. The pairs are equal here because the equipment bytes are 0.
    EXPECT_EQ(rec[0x13], k.attack_base);
    EXPECT_EQ(rec[0x14], k.defence_base);
    EXPECT_EQ(rec[0x1F], 0);
    for (int i : {0x09, 0x0A, 0x0B, 0x15, 0x20, 0x21, 0x29}) EXPECT_EQ(rec[i], 0) << "byte " << i;
    EXPECT_EQ(m.read8(NAME_BITS), k.name_bits);
    EXPECT_EQ(m.read8(MEMBER_INDEX), 0);
    std::vector<uint8_t> vars = m.read(PARTY_VARIABLES, PARTY_VARIABLES_SIZE);
    // The name bits were checked above; blanking them in the copy lets the other 139 bytes be
    // compared with 0 in one step.
    vars[NAME_BITS - PARTY_VARIABLES] = 0;
    EXPECT_EQ(vars, std::vector<uint8_t>(PARTY_VARIABLES_SIZE, 0));
    // The first byte after the block shows that the clear does not run one byte too far.
    EXPECT_EQ(m.read8(PARTY_VARIABLES + PARTY_VARIABLES_SIZE), AROUND);
    EXPECT_EQ(m.read(record(1), RECORD_SIZE), std::vector<uint8_t>(RECORD_SIZE, AROUND)) << "member 1 untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Names, HeroFromName,
    testing::Values(
        // 4 + 10 + 11 + 14 = 39: index 7
        HeroCase{"FourLetters", {0x24, 0x0A, 0x1B, 0x0E, 0xF0, 0, 0, 0}, 7, 13, 7, 5, 2, 0x0C},
        HeroCase{"ThreeLetters", {0x24, 0x0A, 0x1B, 0xF0, 0, 0, 0, 0}, 15, 15, 7, 5, 2, 0x0C},
        HeroCase{"LeadingEndMark", {0xF0, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0}, 15, 15, 7, 5, 2, 0x0C},
        // 10 + 11 + 12 + 13 + 2 = 48: index 0, the mark not counted as a letter
        HeroCase{"FourLettersAndAMark", {0x0A, 0x0B, 0x0C, 0x0D, 0x92, 0xF0, 0, 0}, 0, 15, 6, 6, 3, 0x03},
        // 10 + 11 + 12 + 3 = 36: three letters and a mark, index 15
        HeroCase{"ThreeLettersAndAMark", {0x0A, 0x0B, 0x0C, 0x93, 0xF0, 0, 0, 0}, 15, 15, 7, 5, 2, 0x0C},
        HeroCase{"EightLettersWithoutEnd", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, 15, 15, 7, 5, 2, 0x0C},
        // 1 + 1 + 1 + 3 = 6: even row 6
        HeroCase{"EvenRow", {0x01, 0x01, 0x01, 0x03, 0xF0, 0, 0, 0}, 6, 13, 6, 6, 3, 0x05},
        // 1 + 1 + 1 + 2 = 5: odd row 5
        HeroCase{"OddRow", {0x01, 0x01, 0x01, 0x02, 0xF0, 0, 0, 0}, 5, 15, 7, 5, 2, 0x0A},
        // 0 + 0 + 0 + 3 = 3: row 3
        HeroCase{"RowThree", {0x00, 0x00, 0x00, 0x03, 0xF0, 0, 0, 0}, 3, 16, 7, 5, 2, 0x0C},
        // 1 + 1 + 1 + 7 = 10: row 10, bit 3 of the index kept
        HeroCase{"RowTen", {0x01, 0x01, 0x01, 0x07, 0xF0, 0, 0, 0}, 10, 14, 6, 6, 3, 0x05},
        // 13 x 4 = 52: index 4, low nibbles only
        HeroCase{"HighNibblesIgnored", {0x3D, 0x2D, 0x1D, 0x0D, 0xF0, 0, 0, 0}, 4, 15, 6, 6, 3, 0x03}),
    [](const testing::TestParamInfo<HeroCase>& info) { return std::string(info.param.name); });

// Uses the FourLetters name again, so hp 13, attack 7 and name bits $0C must come out as they do
// through the clearing entry.
TEST(HeroValues, TheDirectEntryClearsNothingAndWritesOnlyNameBits) {
    GuestCallOnBothPaths r = call_on_both_paths(0x07, 0x4017, [&](GuestMachine& m) {
        m.fill(0xC900, 0x300, AROUND);
        const std::vector<uint8_t> name = {0x24, 0x0A, 0x1B, 0x0E, 0xF0, 0, 0, 0};
        m.write(RECORDS, name);
        m.write8(0xC8EA, 0);
        // This entry clears nothing, so the equipment has to be zeroed by hand before the
        // recompute reads it. With the marker left there, attack could not be relied on to equal
        // its base of 7.
        m.fill(record(0) + 0x21, 4, 0);  // no equipment
        m.fill(record(0) + 0x15, 10, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<uint8_t> rec = m.read(RECORDS, RECORD_SIZE);
    for (int i : {0x09, 0x0A, 0x0B, 0x20, 0x25, 0x29}) EXPECT_EQ(rec[i], AROUND) << "byte " << i;
    EXPECT_EQ(rec[0x0C], 13);
    EXPECT_EQ(rec[0x10], 7);
    EXPECT_EQ(rec[0x1F], 0) << "no spells known";
    std::vector<uint8_t> vars = m.read(PARTY_VARIABLES, PARTY_VARIABLES_SIZE);
    EXPECT_EQ(vars[NAME_BITS - PARTY_VARIABLES], 0x0C);
    // Putting the marker back over the one byte that was written turns the comparison below into
    // proof that the other variables were left alone.
    vars[NAME_BITS - PARTY_VARIABLES] = AROUND;
    EXPECT_EQ(vars, std::vector<uint8_t>(PARTY_VARIABLES_SIZE, AROUND));
}

// The rows of the second game's members: +$0C/+$0D, +$0E/+$0F, +$12, +$13,
// +$14, +$1F.
struct MemberRow {
    // The order follows the record offsets, with the turn order before the bases. HeroCase has the
    // attack base first, so values can't be copied between the two tables as they stand.
    uint8_t hp, mp, turn_order, attack_base, defence_base, spells;
};
constexpr MemberRow MEMBER_ROWS[3] = {{28, 0, 4, 5, 2, 0}, {31, 6, 4, 4, 2, 1}, {32, 28, 22, 2, 11, 1}};

// Checks only what the row itself supplies. The derived bytes +$10 and +$11 are left to the
// callers, because the single-member entry does not recompute them for the record it fills.
void expect_row(GuestMachine& m, uint16_t address, const MemberRow& row) {
    const std::vector<uint8_t> rec = m.read(address, RECORD_SIZE);
    EXPECT_EQ(rec[0x08], 0);
    EXPECT_EQ(rec[0x0C], row.hp);
    EXPECT_EQ(rec[0x0D], row.hp);
    EXPECT_EQ(rec[0x0E], row.mp);
    EXPECT_EQ(rec[0x0F], row.mp);
    EXPECT_EQ(rec[0x12], row.turn_order);
    EXPECT_EQ(rec[0x13], row.attack_base);
    EXPECT_EQ(rec[0x14], row.defence_base);
    EXPECT_EQ(rec[0x1F], row.spells);
}

TEST(SecondGameParty, EveryMemberGetsItsRowAndTheNamesStay) {
    const std::vector<uint8_t> names[3] = {{0x0A, 0x0B, 0xF0, 0, 0, 0, 0, 0},
                                           {0x0C, 0x0D, 0x0E, 0xF0, 0, 0, 0, 0},
                                           {0x0F, 0x10, 0x11, 0x12, 0xF0, 0, 0, 0}};
    GuestCallOnBothPaths r = call_on_both_paths(0x07, 0x40E3, [&](GuestMachine& m) {
        m.fill(0xC900, 0x300, AROUND);
        // The names are in place before the call, inside records that the entry otherwise clears,
        // so they show that the clear spares the 8 name bytes.
        for (int i = 0; i < 3; ++i) m.write(record(i), names[i]);
        m.write8(0xC8EA, 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_GT(r.translated_call.interpreted_instructions, 0u) << "the entry starts in the interpreter";
    GuestMachine& m = r.translated;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "member " << i);
        EXPECT_EQ(m.read(record(i), 8), names[i]);
        expect_row(m, record(i), MEMBER_ROWS[i]);
        const std::vector<uint8_t> rec = m.read(record(i), RECORD_SIZE);
        EXPECT_EQ(rec[0x10], MEMBER_ROWS[i].attack_base);
        EXPECT_EQ(rec[0x11], MEMBER_ROWS[i].defence_base);
        for (int b : {0x09, 0x15, 0x20, 0x21, 0x29}) EXPECT_EQ(rec[b], 0) << "byte " << b;
    }
    // The entry leaves the index on the last member it set up, not back on 0.
    EXPECT_EQ(m.read8(MEMBER_INDEX), 2);
    EXPECT_EQ(m.read(PARTY_VARIABLES, PARTY_VARIABLES_SIZE), std::vector<uint8_t>(PARTY_VARIABLES_SIZE, 0));
    EXPECT_EQ(m.read(record(3), RECORD_SIZE), std::vector<uint8_t>(RECORD_SIZE, AROUND)) << "record_work untouched";
}

TEST(SecondGameParty, OneMemberTakesTheRowOfMemberIndexIntoTheGivenRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x07, 0x4001, [&](GuestMachine& m) {
        m.fill(0xC900, 0x300, AROUND);
        m.fill(record(2) + 0x21, 4, 0);
        m.write8(0xC8EA, 1);
        m.write8(MEMBER_INDEX, 1);
        // The low byte comes first: $34, $CA is $CA34, the record of member 2. MEMBER_INDEX is 1
        // at the same time, so the test can tell the choice of the row from the choice of the
        // destination.
        m.write8(MATH_SCRATCH, 0x34), m.write8(MATH_SCRATCH + 1, 0xCA);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    expect_row(m, record(2), MEMBER_ROWS[1]);
    const std::vector<uint8_t> rec = m.read(record(2), RECORD_SIZE);
    EXPECT_EQ(rec[0x09], AROUND) << "the experience stays";
    EXPECT_EQ(rec[0x10], AROUND) << "the recompute is member_index's, not this record's";
    // Member 1's record is recomputed: no value for equipment byte $5A, so its
    // derived bytes come out as its bases, $5A, and nothing changes.
    EXPECT_EQ(m.read(record(1), RECORD_SIZE), std::vector<uint8_t>(RECORD_SIZE, AROUND));
}

TEST(PartyVariables, TheFillClearsExactlyTheirBytes) {
    // The fill covers $CA80 to $CB1F, which leaves 8 marker bytes before the block and 12 after it
    // to catch a start or a length that is off.
    GuestCallOnBothPaths r = call_on_both_paths(0x07, 0x4171, [&](GuestMachine& m) { m.fill(0xCA80, 0xA0, AROUND); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PARTY_VARIABLES - 1), AROUND);
    EXPECT_EQ(m.read(PARTY_VARIABLES, PARTY_VARIABLES_SIZE), std::vector<uint8_t>(PARTY_VARIABLES_SIZE, 0));
    EXPECT_EQ(m.read8(PARTY_VARIABLES + PARTY_VARIABLES_SIZE), AROUND);
}

}  // namespace
