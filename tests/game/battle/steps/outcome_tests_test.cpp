// The outcome tests of bank $30 on both paths: an enemy defeated (its type
// kept, its slot marked, its rewards booked through its group, the count),
// the victory test, the fallen-party test over the party's positions, the
// large figure for a wide target, and the test of two free music slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

// Entry points in BANK. The tests set up work RAM, call one of these on both paths and require an
// empty difference before anything else; after that the translated machine's cells and registers
// speak for both, so the expected values are checked there only.
constexpr uint16_t ENEMY_DEFEATED = 0x6A52, VICTORY_TEST = 0x6A6B, FALLEN_TEST = 0x6A81, WIDE_TARGET = 0x6AAA,
                   MUSIC_SLOTS_FREE = 0x6AE5;
// The two rewards are words, low byte and high byte in neighbouring cells, so they go through
// set_word and word_at; the count, the last type and RESULT are single bytes. GROUP_COUNTS is four
// bytes, one for each group.
constexpr uint16_t GOLD_REWARD = 0xD2BB, EXP_REWARD = 0xD2BD, DEFEATED_COUNT = 0xD2BF, LAST_DEFEATED = 0xD2C0,
                   RESULT = 0xD2C1, GROUP_COUNTS = 0xD2FE, TARGET_PTR = 0xD31E;
// Member i's status lies at PARTY_RECORDS + 42 * i + $20, so member 1's is at $CA2A.
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, PARTY_RECORDS = 0xC9E0, RECORD_SIZE = 42,
                   RECORD_STATUS = 0x20;
// WIDE_TARGET reads the base type and the mode and writes its choice to FIGURE_TYPE.
constexpr uint16_t FIGURE_TYPE = 0xD2EF, FIGURE_BASE_TYPE = 0xD2F0, FIGURE_MODE = 0xD2F2;
constexpr uint16_t MUSIC_SLOT_2 = 0xDC38, MUSIC_SLOT_3 = 0xDC54;
constexpr uint16_t RECORD = 0xDD00;  // a type record of the test's own, in work RAM no cell names
// Put into RESULT before a call. The tests expect 1 or 2 there when a battle is decided, so a
// remaining $55 shows that the routine did not write the cell at all.
constexpr uint8_t UNCHANGED = 0x55;

// Every slot empty, every group's type pointer on the test's record.
void empty_battle(GuestMachine& m, const Bytes& record) {
    // The fill has to come before the loop: EMPTY goes into the type byte only, and a later fill
    // would wipe it out again.
    m.fill(SLOTS, 8 * SLOT_SIZE, 0x00);
    for (int s = 0; s < 8; ++s) m.write8(slot(s), EMPTY);
    m.write(RECORD, record);
    for (int g = 0; g < 4; ++g) set_word(m, uint16_t(GROUP_TYPE_PTRS + 2 * g), RECORD);
}

// --- an enemy defeated ---

struct DefeatCase {
    const char* name;
    int slot;
    // The type stays below $80, because bit 7 is the mark that the defeat adds. Only the low two
    // bits of the group byte name the group.
    uint8_t type, group_byte;
    uint16_t gold, experience;  // of the record of the enemy's group
    uint8_t map_group;
    uint16_t gold_before, exp_before;
    uint8_t count_before;
    // The old totals plus the record's rewards, except in map group $16, where the totals are
    // replaced.
    uint16_t gold_after, exp_after;
};

class EnemyDefeated : public testing::TestWithParam<DefeatCase> {};

TEST_P(EnemyDefeated, MarksTheSlotAndBooksItsRewards) {
    const DefeatCase& k = GetParam();
    Bytes slot_bytes(SLOT_SIZE);
    // A different value in each byte, so that a byte changed or moved by the routine shows when
    // the whole slot is compared.
    for (int i = 0; i < SLOT_SIZE; ++i) slot_bytes[i] = uint8_t(0x30 + i);
    slot_bytes[0] = k.type, slot_bytes[1] = k.group_byte;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ENEMY_DEFEATED, [&](GuestMachine& m) {
        // The zero record serves the groups the enemy does not belong to: booking through one of
        // them would miss the expected totals.
        empty_battle(m, Bytes(18, 0));
        // only the enemy's own group points at its rewards
        m.write(uint16_t(RECORD + 18), reward_record(k.gold, k.experience));
        // Must follow empty_battle, which points all four groups at RECORD. A group byte of 3 | 5
        // << 2 is 23, and 23 & 3 is 3, so the fourth pointer gets $DD12.
        set_word(m, uint16_t(GROUP_TYPE_PTRS + 2 * (k.group_byte & 3)), uint16_t(RECORD + 18));
        m.write(slot(k.slot), slot_bytes);
        m.write8(MAP_GROUP, k.map_group);
        set_word(m, GOLD_REWARD, k.gold_before), set_word(m, EXP_REWARD, k.exp_before);
        m.write8(DEFEATED_COUNT, k.count_before);
        // HL is the routine's argument: the address of the slot whose enemy is defeated.
        m.set_hl(slot(k.slot));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    Bytes marked = slot_bytes;
    // The mark is bit 7 with the type kept below it, so $41 becomes $C1.
    marked[0] = uint8_t(k.type | 0x80);
    EXPECT_EQ(m.read(slot(k.slot), SLOT_SIZE), marked) << "only the type byte changes";
    // The type as it was before the mark, without bit 7.
    EXPECT_EQ(m.read8(LAST_DEFEATED), k.type);
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.type);
    // The group number with the upper six bits of the group byte stripped; $FE leaves 2.
    EXPECT_EQ(m.read8(MATH_SCRATCH + 1), k.group_byte & 3);
    EXPECT_EQ(word_at(m, GOLD_REWARD), k.gold_after);
    EXPECT_EQ(word_at(m, EXP_REWARD), k.exp_after);
    EXPECT_EQ(m.read8(DEFEATED_COUNT), uint8_t(k.count_before + 1));
    for (int s = 0; s < 8; ++s) {
        if (s != k.slot) {
            EXPECT_EQ(m.read8(slot(s)), EMPTY) << "slot " << s;
        }
    }
}

// LastSlot books 100 + 2047 = 2147 and 200 + 40000 = 40200, which needs both bytes of the word.
// GroupBitsOnly has every upper bit of the group byte set and still books through group 2: 9 +
// $0102 = $010B. FixedEnemy ends at 250 and 950 and not at 1040 and 2030, so neither the old
// totals nor the record count there.
INSTANTIATE_TEST_SUITE_P(
    Slots, EnemyDefeated,
    testing::Values(DefeatCase{"FirstSlot", 0, 0x05, 0x00, 13, 5, 0x05, 0, 0, 0, 13, 5},
                    DefeatCase{"LastSlotNumberedInGroup3", 7, 0x41, 3 | 5 << 2, 2047, 40000, 0x05, 100, 200, 4, 2147,
                               40200},
                    DefeatCase{"GroupBitsOnly", 3, 0x12, 2 | 0x3F << 2, 300, 0x0102, 0x02, 7, 9, 1, 307, 0x010B},
                    // the fixed enemy of map group $16 sets the totals
                    DefeatCase{"FixedEnemy", 2, 0x1F, 0x01, 40, 30, 0x16, 1000, 2000, 3, 250, 950}),
    [](const testing::TestParamInfo<DefeatCase>& info) { return std::string(info.param.name); });

// --- the victory test ---

struct VictoryCase {
    const char* name;
    // A slot counts as left while bit 7 is clear: $05 stands, $85 is defeated and $FF is empty.
    Bytes types;   // type bytes of slots 0-7
    Bytes groups;  // group bytes of slots 0-7
    // The routine's answer in A: 1 when no enemy is left, otherwise 0.
    uint8_t a;
    // 1 on victory; UNCHANGED where an enemy is left, as RESULT is then not written.
    uint8_t result;
    Bytes counts;
};

class VictoryTest : public testing::TestWithParam<VictoryCase> {};

TEST_P(VictoryTest, RecountsTheGroups) {
    const VictoryCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, VICTORY_TEST, [&](GuestMachine& m) {
        empty_battle(m, Bytes(18, 0));
        for (int s = 0; s < 8; ++s) m.write8(slot(s), k.types[s]), m.write8(uint16_t(slot(s) + 1), k.groups[s]);
        // The routine has to clear the counts before it counts; adding to these would give 3 where
        // NoneLeft expects 0.
        m.fill(GROUP_COUNTS, 4, 0x03);  // stale counts
        m.write8(RESULT, UNCHANGED);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    EXPECT_EQ(r.translated.read8(RESULT), k.result);
    EXPECT_EQ(r.translated.read(GROUP_COUNTS, 4), k.counts);
}

const Bytes NO_GROUPS(8, 0x00);

// In TwoLeftOneDefeated slot 0 counts for group 0, slot 1 is skipped because of bit 7, and slot
// 2's group byte 5 gives 5 & 3 = 1, hence the counts 1, 1, 0, 0. LastSlotLeft fails if the scan
// stops before slot 7.
INSTANTIATE_TEST_SUITE_P(Slots, VictoryTest,
                         testing::Values(VictoryCase{"NoneLeft",
                                                     {0x85, 0x85, 0x92, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                                     {0, 0, 1, 0, 0, 0, 0, 0},
                                                     1,
                                                     1,
                                                     {0, 0, 0, 0}},
                                         VictoryCase{"EveryEmptySlotFF", Bytes(8, 0xFF), NO_GROUPS, 1, 1, {0, 0, 0, 0}},
                                         VictoryCase{"OneLeftInGroup3",
                                                     {0x85, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0xFF, 0xFF},
                                                     {0, 0, 0, 0, 0, 3, 0, 0},
                                                     0,
                                                     UNCHANGED,
                                                     {0, 0, 0, 1}},
                                         VictoryCase{"TwoLeftOneDefeated",
                                                     {0x05, 0x85, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                                     {0, 0, 1 | 4, 0, 0, 0, 0, 0},
                                                     0,
                                                     UNCHANGED,
                                                     {1, 1, 0, 0}},
                                         VictoryCase{"LastSlotLeft",
                                                     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7A},
                                                     {0, 0, 0, 0, 0, 0, 0, 2},
                                                     0,
                                                     UNCHANGED,
                                                     {0, 0, 1, 0}}),
                         [](const testing::TestParamInfo<VictoryCase>& info) { return std::string(info.param.name); });

// Defeating the last enemy, then the test: the battle is won.
TEST(VictoryTest, AfterTheLastEnemyIsDefeated) {
    // One pair for the whole sequence: memory carries over from call to call, so the second
    // victory test sees both marks.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        empty_battle(m, reward_record(1, 1));
        m.write8(slot(0), 0x05), m.write8(slot(1), 0x06), m.write8(uint16_t(slot(1) + 1), 1);
        m.write8(MAP_GROUP, 0x05);
        m.write8(RESULT, 0);
        m.set_hl(slot(0));
    });
    GuestCallPair c = pair.call(BANK, ENEMY_DEFEATED);
    ASSERT_EQ(c.difference, "");
    c = pair.call(BANK, VICTORY_TEST);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(c.translated.regs.a, 0) << "slot 1 is left";
    EXPECT_EQ(pair.translated.read8(RESULT), 0);
    // HL has to be set again, since it still belongs to the first defeat or to whatever the calls
    // since then left in it.
    pair.both([](GuestMachine& m) { m.set_hl(slot(1)); });
    ASSERT_EQ(pair.call(BANK, ENEMY_DEFEATED).difference, "");
    c = pair.call(BANK, VICTORY_TEST);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(c.translated.regs.a, 1);
    EXPECT_EQ(pair.translated.read8(RESULT), 1);
    // One for each of the two defeats; the victory tests between them leave the count alone.
    EXPECT_EQ(pair.translated.read8(DEFEATED_COUNT), 2);
    EXPECT_EQ(pair.translated.read8(LAST_DEFEATED), 0x06);
}

// --- the fallen-party test ---

struct FallenCase {
    const char* name;
    uint8_t count;
    // Member numbers by position. Only the first `count` entries belong to the party.
    Bytes order;
    Bytes status;  // record bytes $20 of members 0-2
    // 2 when no position holds a standing member, otherwise 0. RESULT gets the same 2, or is left
    // alone.
    uint8_t a;
    uint8_t result;
};

class FallenPartyTest : public testing::TestWithParam<FallenCase> {};

TEST_P(FallenPartyTest, CountsThePartysPositions) {
    const FallenCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FALLEN_TEST, [&](GuestMachine& m) {
        m.write8(PARTY_COUNT, k.count), m.write(PARTY_ORDER, k.order);
        // what lies behind party_order names the standing member 1, so that
        // reading past the positions shows
        m.fill(uint16_t(PARTY_ORDER + 3), 253, 1);
        // Indexed by member number and not by position: with the order 2, 0, 1 the first position
        // reads status[2].
        for (int i = 0; i < 3; ++i) m.write8(uint16_t(PARTY_RECORDS + RECORD_SIZE * i + RECORD_STATUS), k.status[i]);
        m.write8(RESULT, UNCHANGED);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    EXPECT_EQ(r.translated.read8(RESULT), k.result);
}

// Bit 7 alone decides. STANDING has all the other bits set, so a test for a nonzero status would
// take it for fallen.
constexpr uint8_t FALLEN = 0x80, STANDING = 0x7F;  // the other status bits do not count

// TwoFallenThirdRecordStanding has two positions, members 2 and 0, both fallen; member 1 stands
// but is not in the party, so the answer is 2. NoPositions shows the empty case: with nobody to
// find standing, the party counts as fallen.
INSTANTIATE_TEST_SUITE_P(
    Parties, FallenPartyTest,
    testing::Values(FallenCase{"ThreeTwoFallen", 3, {0, 1, 2}, {FALLEN, STANDING, FALLEN}, 0, UNCHANGED},
                    FallenCase{"ThreeAllFallen", 3, {0, 1, 2}, {FALLEN, FALLEN, 0xFF}, 2, 2},
                    FallenCase{"ThreeFirstStanding", 3, {2, 1, 0}, {STANDING, FALLEN, FALLEN}, 0, UNCHANGED},
                    FallenCase{"OneFallen", 1, {0, 0xFF, 0xFF}, {FALLEN, STANDING, STANDING}, 2, 2},
                    FallenCase{"OneStanding", 1, {0, 0xFF, 0xFF}, {STANDING, FALLEN, FALLEN}, 0, UNCHANGED},
                    // the record outside party_order is never counted
                    FallenCase{"TwoFallenThirdRecordStanding", 2, {2, 0, 1}, {FALLEN, STANDING, FALLEN}, 2, 2},
                    FallenCase{
                        "TwoStandingThirdRecordFallen", 2, {2, 0, 1}, {STANDING, FALLEN, STANDING}, 0, UNCHANGED},
                    FallenCase{"NoPositions", 0, {0, 1, 2}, {FALLEN, STANDING, STANDING}, 2, 2}),
    [](const testing::TestParamInfo<FallenCase>& info) { return std::string(info.param.name); });

// --- the figure for a wide target ---

struct WideCase {
    const char* name;
    // The large figure is taken in mode 0 only; the cases with modes 1 and 2 keep the base type
    // even at width 6.
    uint8_t base_type, mode;
    uint8_t target_group_byte;
    uint8_t width;  // of the target's group; the others are 8 when it is narrow, 2 when wide
    uint8_t type;
};

class WideTarget : public testing::TestWithParam<WideCase> {};

void prepare_wide(GuestMachine& m, const WideCase& k) {
    // The other groups get a width on the far side of the limit of 4, so reading the wrong group's
    // record turns the answer round. The target's own width must be written after this loop.
    for (int g = 0; g < 4; ++g) m.write8(uint16_t(GROUP_RECORDS + 4 * g), k.width < 4 ? 8 : 2);
    m.write8(uint16_t(GROUP_RECORDS + 4 * (k.target_group_byte & 3)), k.width);
    m.write8(uint16_t(slot(5) + 1), k.target_group_byte);
    set_word(m, TARGET_PTR, slot(5));
    // $77 is no case's expected type, so the routine must write FIGURE_TYPE even when the figure
    // stays the base type.
    m.write8(FIGURE_BASE_TYPE, k.base_type), m.write8(FIGURE_TYPE, 0x77), m.write8(FIGURE_MODE, k.mode);
}

TEST_P(WideTarget, TakesTheLargeFigure) {
    const WideCase& k = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare_wide(m, k); });
    // twice, as for the several targets of one figure: the type does not add up
    for (int call = 1; call <= 2; ++call) {
        // Nothing is prepared again between the calls. The type comes from the base type each
        // time: $20 gives $21 twice, where counting up from FIGURE_TYPE would give $22.
        GuestCallPair c = pair.call(BANK, WIDE_TARGET);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned);
        EXPECT_EQ(pair.translated.read8(FIGURE_TYPE), k.type) << "call " << call;
        EXPECT_EQ(pair.translated.read8(FIGURE_BASE_TYPE), k.base_type);
    }
}

// From width 4 on, $20 becomes $21 and $14 becomes $15, one above the base, but $3D becomes $14.
// Width 3 keeps the base type. The group bytes with a number in the upper bits check that these
// are masked off: 3 | 2 << 2 is 11, and 11 & 3 is group 3.
INSTANTIATE_TEST_SUITE_P(
    Targets, WideTarget,
    testing::Values(WideCase{"Type3DWidth4", 0x3D, 0, 0x00, 4, 0x14}, WideCase{"Type20Width4", 0x20, 0, 0x01, 4, 0x21},
                    WideCase{"Type20Width8Group3", 0x20, 0, 0x03 | 2 << 2, 8, 0x21},
                    WideCase{"Type14Width5", 0x14, 0, 0x02, 5, 0x15}, WideCase{"Type3DWidth3", 0x3D, 0, 0x02, 3, 0x3D},
                    WideCase{"Type20Width3", 0x20, 0, 0x01 | 7 << 2, 3, 0x20},
                    WideCase{"Type20Width4Number12", 0x20, 0, 0x02 | 12 << 2, 4, 0x21},
                    WideCase{"Type20Mode1", 0x20, 1, 0x00, 6, 0x20}, WideCase{"Type3DMode2", 0x3D, 2, 0x00, 6, 0x3D}),
    [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

// --- two free music slots ---

TEST(MusicSlotsFree, ZeroFlagWhenBothEventBytesAreFF) {
    struct Case {
        uint8_t slot_2, slot_3;
        bool zero;
    };
    for (const Case& c :
         {Case{0xFF, 0xFF, true}, Case{0xFE, 0xFF, false}, Case{0xFF, 0x7F, false}, Case{0x00, 0x00, false}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, MUSIC_SLOTS_FREE, [&](GuestMachine& m) {
            m.write8(MUSIC_SLOT_2, c.slot_2), m.write8(MUSIC_SLOT_3, c.slot_3);
            // The zero flag starts as the opposite of the expected one, so a routine that left it
            // alone would fail.
            m.set_flags(!c.zero, false, false, false);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.zf, c.zero) << int(c.slot_2) << " " << int(c.slot_3);
        // A holds the AND of both bytes, which is $FF only if both are: $FE and $FF give $FE, $FF
        // and $7F give $7F.
        EXPECT_EQ(r.translated_call.regs.a, c.slot_2 & c.slot_3);
    }
}

}  // namespace
