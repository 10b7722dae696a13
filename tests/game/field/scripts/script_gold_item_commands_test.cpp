// The script commands of gold, items and the party's points on both paths,
// through the test script 10 of group 9: give and take gold with its
// ceiling and floor, the gold test, the party's fee, the give to record 0
// (stacking items, full lists), the test and use of the stacking item $16,
// the restores and the item word. Every list change leaves the list sorted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_cases.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// These are the bytes test script 10 compares with CASE_BYTE, counted from GIVE_65535 as 1 to
// NAME_AT as 14. They must stay in step with the script, whose operands (amounts, prices, item
// numbers) are fixed there. The tests vary only the RAM around them.
enum Case : uint8_t {
    GIVE_65535 = 1, GIVE_0, BELOW_1000, TAKE_50, FEE_10, FEE_65535, GIVE_16, GIVE_12, GIVE_05, HAS_16, TAKE_16,
    RESTORE_HP, RESTORE_MP, NAME_AT
};

// `more` runs after the quiet field is set up, so what it writes is what the command finds.
GuestCallOnBothPaths run(uint8_t which, const std::function<void(GuestMachine&)>& more) {
    return start_case(GOLD_ITEM_CASES, which, more);
}

// The word func_0903 writes for `item` (bank $0E, group $0B).
std::vector<uint8_t> item_word(uint8_t item) {
    // Runs the game's own word routine on a separate machine, so the expected text is not spelled
    // out here. The tests using it prove that a command writes the same word as the routine, not
    // which characters that word has.
    GuestMachine m(GuestPath::Interpreted);
    fill_ram(m, 0x00);
    // H carries the group 0x0B and L the item, so item 0x16 is asked for with HL = 0x0B16. DE is
    // where the word is written.
    m.set_hl(uint16_t(0x0B00 | item)), m.set_de(0xC300);
    EXPECT_TRUE(m.call(0x00, 0x0903).returned);
    return text_at(m, 0xC300);
}

struct Gold {
    const char* name;
    uint8_t which;
    uint32_t before, after;
    std::vector<uint8_t> text;  // at TEXT_AMOUNT; empty: not checked
    uint8_t mark;
};

class GoldCommands : public testing::TestWithParam<Gold> {};

TEST_P(GoldCommands, ChangeGoldAndWriteTheAmount) {
    const Gold& g = GetParam();
    GuestCallOnBothPaths r = run(g.which, [&](GuestMachine& m) {
        set_gold(m, g.before);
        // The filler holds no 0xF0, so text_at finds an end mark only if the command wrote one,
        // and digits left out would read as 0xEE.
        m.fill(TEXT_AMOUNT, 8, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(gold(m), g.after);
    // Rows for the gold test and for taking gold leave the text empty, so what those commands do
    // at TEXT_AMOUNT is not checked.
    if (!g.text.empty()) {
        EXPECT_EQ(text_at(m, TEXT_AMOUNT), g.text);
    }
    EXPECT_EQ(m.read8(MARK), g.mark);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0) << "the script ran to its end";
}

// Giving 65535 to 99000 would make 164535, so gold stops at 99999 while the text still shows the
// full 65535. 0x0101F4 is 66036, whose low word is 500: a test that compared the low word alone
// would find it below 1000 and jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoldCommands,
    testing::Values(Gold{"GiveCappedAtTheMostWritesTheAmountsDigits", GIVE_65535, 99000, 99999, {6, 5, 5, 3, 5, 0xF0}, 1},
                    Gold{"GiveAdds", GIVE_65535, 1000, 66535, {6, 5, 5, 3, 5, 0xF0}, 1},
                    Gold{"GiveZeroWritesOnlyTheEnd", GIVE_0, 1234, 1234, {0xF0}, 1},
                    Gold{"BelowJumps", BELOW_1000, 999, 999, {}, JUMPED},
                    Gold{"EqualGoesOn", BELOW_1000, 1000, 1000, {}, CONTINUED},
                    Gold{"AboveGoesOn", BELOW_1000, 1001, 1001, {}, CONTINUED},
                    Gold{"HighByteGoesOnWhateverTheLowWord", BELOW_1000, 0x0101F4, 0x0101F4, {}, CONTINUED},
                    Gold{"TakeStopsAtZero", TAKE_50, 30, 0, {}, 1},
                    Gold{"TakeSubtracts", TAKE_50, 80, 30, {}, 1},
                    Gold{"TakeAll", TAKE_50, 50, 0, {}, 1}),
    [](const testing::TestParamInfo<Gold>& info) { return std::string(info.param.name); });

struct Fee {
    const char* name;
    uint8_t which;
    std::vector<uint8_t> hp, status;  // records 0-2, the party in that order
    std::vector<uint8_t> text;
};

class PartyFee : public testing::TestWithParam<Fee> {};

// A member counts when its points are not 0 and status bit 0x80 is clear. Other status bits, such
// as 0x40, do not exclude it. With points 5, 0, 9 and the third fallen, one member stands and a
// price of 10 stays 10.
TEST_P(PartyFee, PriceTimesTheMembersStanding) {
    const Fee& f = GetParam();
    GuestCallOnBothPaths r = run(f.which, [&](GuestMachine& m) {
        // Must come before the loop, because set_party clears the status byte that the loop then
        // sets.
        set_party(m, {0, 1, 2});
        for (int i = 0; i < 3; ++i) {
            m.write8(uint16_t(record_at(i) + 0x0C), f.hp[i]);
            m.write8(uint16_t(record_at(i) + RECORD_STATUS), f.status[i]);
        }
        set_gold(m, 500);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(text_at(r.translated, TEXT_AMOUNT), f.text);
    EXPECT_EQ(gold(r.translated), 500u) << "nothing taken";
}

// The row with nobody standing rules members out by either condition alone, zero points or the
// fallen bit, and expects a digit 0, unlike a gift of zero gold, which writes just the end mark.
// Three times 65535 is 196605, past both 16 bits and the gold ceiling, and all six digits have to
// appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyFee,
    testing::Values(Fee{"OneStanding", FEE_10, {5, 0, 9}, {0, 0, 0x80}, {1, 0, 0xF0}},
                    Fee{"NobodyStandingIsZero", FEE_10, {0, 7, 9}, {0, 0x80, 0x80}, {0, 0xF0}},
                    Fee{"ThreeOfTheLargestPrice", FEE_65535, {1, 1, 1}, {0, 0x40, 0}, {1, 9, 6, 6, 0, 5, 0xF0}}),
    [](const testing::TestParamInfo<Fee>& info) { return std::string(info.param.name); });

struct Give {
    const char* name;
    uint8_t which;
    std::vector<uint8_t> before;
    uint8_t stacks_before;
    std::vector<uint8_t> after;
    uint8_t stacks_after;
    uint8_t mark;
};

class GiveToFirstRecord : public testing::TestWithParam<Give> {};

TEST_P(GiveToFirstRecord, PlacesTheItemOrJumps) {
    const Give& g = GetParam();
    const uint8_t item = g.which == GIVE_16 ? 0x16 : g.which == GIVE_12 ? 0x12 : 0x05;
    GuestCallOnBothPaths r = run(g.which, [&](GuestMachine& m) {
        set_items(m, 0, g.before);
        m.write8(ITEM_STACKS, g.stacks_before);
        // Starts at 2 so that both outcomes can be seen: a gift that succeeds sets it to record 0,
        // one that jumps leaves it at 2.
        m.write8(MEMBER_INDEX, 2);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    std::vector<uint8_t> after = g.after;
    after.resize(ITEM_SLOTS, 0);
    EXPECT_EQ(items(m, 0), after);
    // Sorting an already sorted list changes nothing, so comparing the list with its own sorted
    // form checks the order apart from the literal row. The lists in the jumping rows are given
    // sorted for this reason.
    EXPECT_EQ(items(m, 0), sorted_items(items(m, 0)));
    EXPECT_EQ(m.read8(ITEM_STACKS), g.stacks_after);
    EXPECT_EQ(m.read8(MARK), g.mark);
    EXPECT_EQ(m.read8(FACILITY_ARG), item) << "kept for the exchange facility";
    EXPECT_EQ(text_at(m, TEXT_ITEM), item_word(item)) << "the word either way";
    EXPECT_EQ(m.read8(MEMBER_INDEX), g.mark == CONTINUED ? 0 : 2);
}

// The full list is the same before and after, since a refused gift may not move anything. NINE
// leaves out 5, so giving item 0x05 adds an item not yet held, and 0x16 ends up in front of the
// others after the sort.
const std::vector<uint8_t> TEN = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<uint8_t> NINE = {1, 2, 3, 4, 6, 7, 8, 9, 10};
const std::vector<uint8_t> NINE_AND_05 = {1, 2, 3, 4, 6, 7, 8, 9, 10, 0x05};
const std::vector<uint8_t> NINE_AND_16 = {0x16, 1, 2, 3, 4, 6, 7, 8, 9, 10};

// ITEM_STACKS packs two counts: the low hex digit for item 0x16 and the high one for 0x12, each up
// to 6. Giving 0x16 at 0x32 makes 0x33 and giving the first 0x12 at 0x02 makes 0x12. At 0x16
// another 0x16 is refused because the low digit is 6, whatever the high one says. An item already
// counted takes no further slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiveToFirstRecord,
    testing::Values(Give{"SixteenHeldSixTimesJumps", GIVE_16, {0x16, 0x05}, 0x06, {0x16, 0x05}, 0x06, JUMPED},
                    Give{"SixteenHeldTwiceCountsOneMore", GIVE_16, {0x16, 0x05}, 0x32, {0x16, 0x05}, 0x33, CONTINUED},
                    Give{"SixteenNewTakesASlot", GIVE_16, {0x85, 0x07}, 0x30, {0x85, 0x16, 0x07}, 0x31, CONTINUED},
                    Give{"TwelveHeldSixTimesJumps", GIVE_12, {0x12}, 0x62, {0x12}, 0x62, JUMPED},
                    Give{"TwelveNewTakesASlot", GIVE_12, {0x16, 0x07}, 0x02, {0x12, 0x16, 0x07}, 0x12, CONTINUED},
                    Give{"StackingIntoAFullListJumps", GIVE_16, TEN, 0x00, TEN, 0x00, JUMPED},
                    Give{"ItemIntoAFullListJumps", GIVE_05, TEN, 0x00, TEN, 0x00, JUMPED},
                    Give{"ItemAfterTheOthers", GIVE_05, {0x83, 0x16, 0x07}, 0x01, {0x83, 0x16, 0x07, 0x05}, 0x01,
                         CONTINUED},
                    Give{"ItemIntoAnEmptyList", GIVE_05, {}, 0x00, {0x05}, 0x00, CONTINUED},
                    Give{"ItemIntoTheTenthSlot", GIVE_05, NINE, 0x00, NINE_AND_05, 0x00, CONTINUED},
                    Give{"SixteenIntoTheTenthSlot", GIVE_16, NINE, 0x00, NINE_AND_16, 0x01, CONTINUED},
                    Give{"SixteenSixTimesBesideSixTwelvesJumps", GIVE_16, {0x12, 0x16}, 0x66, {0x12, 0x16}, 0x66,
                         JUMPED},
                    Give{"SixteenSixTimesBesideOneTwelveJumps", GIVE_16, {0x12, 0x16}, 0x16, {0x12, 0x16}, 0x16,
                         JUMPED},
                    Give{"TwelveSixTimesBesideFourSixteensJumps", GIVE_12, {0x12}, 0x64, {0x12}, 0x64, JUMPED},
                    Give{"TwelveSixTimesBesideOneSixteenJumps", GIVE_12, {0x12}, 0x61, {0x12}, 0x61, JUMPED}),
    [](const testing::TestParamInfo<Give>& info) { return std::string(info.param.name); });

// `flags` goes to ITEM_TARGET_FLAGS and matters to the HAS_16 rows. The TAKE_16 rows leave it at
// 0.
struct Sixteen {
    const char* name;
    uint8_t which;
    std::vector<uint8_t> before;
    uint8_t stacks_before, flags;
    std::vector<uint8_t> after;
    uint8_t stacks_after, mark;
};

class ItemSixteen : public testing::TestWithParam<Sixteen> {};

TEST_P(ItemSixteen, TestAndTake) {
    const Sixteen& s = GetParam();
    GuestCallOnBothPaths r = run(s.which, [&](GuestMachine& m) {
        set_items(m, 0, s.before);
        m.write8(ITEM_STACKS, s.stacks_before);
        m.write8(ITEM_TARGET_FLAGS, s.flags);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    std::vector<uint8_t> after = s.after;
    after.resize(ITEM_SLOTS, 0);
    EXPECT_EQ(items(m, 0), after);
    EXPECT_EQ(m.read8(ITEM_STACKS), s.stacks_after);
    EXPECT_EQ(m.read8(MARK), s.mark);
}

// With the flags at 0 the test jumps only if a slot holds plain 0x16 and the low digit of the
// stacks is not 0; the equipped form 0x96 does not count. The rows with flags 0x82 and 0x0F jump
// without the item. Taking lowers the low digit and empties the slot when it reaches 0: 0x21
// becomes 0x20 and {0x12, 0x16, 0x05} closes up to {0x12, 0x05}. With none held, 0x40 stays as it
// is, so nothing is borrowed from the high digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemSixteen,
    testing::Values(Sixteen{"UsedHereJumpsWithoutTheItem", HAS_16, {0x05}, 0x00, 0x82, {0x05}, 0x00, JUMPED},
                    Sixteen{"EffectFlagsJump", HAS_16, {}, 0x00, 0x0F, {}, 0x00, JUMPED},
                    Sixteen{"HeldAndCountedJumps", HAS_16, {0x05, 0x16}, 0x02, 0x00, {0x05, 0x16}, 0x02, JUMPED},
                    Sixteen{"HeldUncountedGoesOn", HAS_16, {0x16}, 0x50, 0x00, {0x16}, 0x50, CONTINUED},
                    Sixteen{"EquippedCopyGoesOn", HAS_16, {0x96}, 0x01, 0x00, {0x96}, 0x01, CONTINUED},
                    Sixteen{"NotHeldGoesOn", HAS_16, {0x05}, 0x03, 0x00, {0x05}, 0x03, CONTINUED},
                    Sixteen{"HeldOnceJumps", HAS_16, {0x16}, 0x01, 0x00, {0x16}, 0x01, JUMPED},
                    Sixteen{"HeldFourTimesJumps", HAS_16, {0x16, 0x05}, 0x34, 0x00, {0x16, 0x05}, 0x34, JUMPED},
                    Sixteen{"HeldUncountedBesideSixTwelvesGoesOn", HAS_16, {0x16}, 0x60, 0x00, {0x16}, 0x60, CONTINUED},
                    Sixteen{"TakeOfTwoKeepsTheSlot", TAKE_16, {0x16, 0x05}, 0x22, 0x00, {0x16, 0x05}, 0x21, 1},
                    Sixteen{"TakeOfTheLastEmptiesTheSlot", TAKE_16, {0x12, 0x16, 0x05}, 0x21, 0x00, {0x12, 0x05}, 0x20,
                            1},
                    Sixteen{"TakeOfFiveKeepsTheSlot", TAKE_16, {0x16}, 0x05, 0x00, {0x16}, 0x04, 1},
                    Sixteen{"TakeOfThreeKeepsTheSlot", TAKE_16, {0x16, 0x07}, 0x03, 0x00, {0x16, 0x07}, 0x02, 1},
                    Sixteen{"TakeOfTheLastBesideFiveTwelves", TAKE_16, {0x16, 0x12}, 0x51, 0x00, {0x12}, 0x50, 1},
                    Sixteen{"TakeOfNoneChangesNoSlot", TAKE_16, {0x05, 0x07}, 0x40, 0x00, {0x05, 0x07}, 0x40, 1}),
    [](const testing::TestParamInfo<Sixteen>& info) { return std::string(info.param.name); });

// Records 0-2 with points (current 1-3, maximum 20-22). In the party of 2,
// 1 record 1 has fallen and record 0 is out; in the party of 1, 2, 0 the last
// position, record 0 (whose status byte lies past a page end), has fallen.
class Restore : public testing::TestWithParam<bool> {};

// `fallen` and `refilled` go by record number, not by position in `order`.
struct RestoreParty {
    const char* name;
    std::vector<uint8_t> order;
    int fallen;
    bool refilled[3];
};

TEST_P(Restore, RefillsTheMembersInThePartyWhoStand) {
    const bool hp = GetParam();
    // The current value sits at this offset and its maximum one byte after it: 0x0C and 0x0D for
    // HP, 0x0E and 0x0F for MP.
    const uint16_t at = hp ? 0x0C : 0x0E;
    // In the party 2, 1 record 0 stands but is not a member, so it keeps its 1. Record 1 has
    // fallen and keeps 2, and record 2 goes from 3 to 22.
    for (const RestoreParty& p : {RestoreParty{"party 2, 1", {2, 1}, 1, {false, false, true}},
                                  RestoreParty{"party 1, 2, 0", {1, 2, 0}, 0, {false, true, true}}}) {
        GuestCallOnBothPaths r = run(hp ? RESTORE_HP : RESTORE_MP, [&](GuestMachine& m) {
            set_party(m, p.order);
            for (int i = 0; i < 3; ++i) {
                // Each record gets its own current and maximum value, so a refill that took the
                // maximum from the wrong record would show.
                m.write8(uint16_t(record_at(i) + at), uint8_t(1 + i));
                m.write8(uint16_t(record_at(i) + at + 1), uint8_t(20 + i));
                m.write8(uint16_t(record_at(i) + (hp ? 0x0E : 0x0C)), 3);
                // Those standing carry 0x41, so the test also proves that other status bits
                // neither block the refill nor are cleared by it.
                m.write8(uint16_t(record_at(i) + RECORD_STATUS), i == p.fallen ? 0x80 : 0x41);
            }
        });
        ASSERT_EQ(r.difference, "") << p.name;
        GuestMachine& m = r.translated;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m.read8(uint16_t(record_at(i) + at)), p.refilled[i] ? 20 + i : 1 + i) << p.name << " record " << i;
            EXPECT_EQ(m.read8(uint16_t(record_at(i) + (hp ? 0x0E : 0x0C))), 3) << p.name << " the other points kept";
            EXPECT_EQ(m.read8(uint16_t(record_at(i) + RECORD_STATUS)), i == p.fallen ? 0x80 : 0x41)
                << p.name << " no status bit changed";
        }
        EXPECT_EQ(m.read8(MARK), 1) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Points, Restore, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Hp" : "Mp"); });

TEST(ItemName, TheWordOfTheItemAtTheAddressGoesToTheOffset) {
    for (uint8_t item : {uint8_t(0x07), uint8_t(0x16)}) {
        GuestCallOnBothPaths r = run(NAME_AT, [&](GuestMachine& m) {
            // The script names this address and not the item, so the same case gives a different
            // word for each byte put here.
            m.write8(0xC110, item);
            m.fill(TEXT_ITEM, 4, 0xEE);
        });
        ASSERT_EQ(r.difference, "");
        // The command adds an offset of 4 to TEXT_ITEM. The four bytes before it must keep their
        // 0xEE, which rules out a word written from the start of the buffer.
        EXPECT_EQ(text_at(r.translated, uint16_t(TEXT_ITEM + 4)), item_word(item)) << int(item);
        EXPECT_EQ(r.translated.read(TEXT_ITEM, 4), std::vector<uint8_t>(4, 0xEE)) << "nothing before the offset";
        EXPECT_EQ(r.translated.read8(MARK), 1);
    }
}

}  // namespace
