// The script commands that give items to the party and take them back, on
// both paths, through the test script 11 of group 9: full lists, equipped
// copies (never matching), the pair $1C/$1D, item 0 and the party's order.
// Every list change leaves the list sorted and member_index on the member.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_cases.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Passed to start_case as the case number, so the order has to match the cases of the test script.
// Cases 6 to 10 repeat 1 to 5 with item 0, in the same order.
enum Case : uint8_t {
    TAKE_OR_JUMP = 1, PARTY_HAS, GIVE_PARTY, GIVE_OR_JUMP, TAKE_PARTY,
    TAKE_OR_JUMP_0, PARTY_HAS_0, GIVE_PARTY_0, GIVE_OR_JUMP_0, TAKE_PARTY_0, TAKE_PAIR
};

using Lists = std::vector<std::vector<uint8_t>>;  // records 0-2

// One run of a command. `order` gives record numbers in party order, while `before` and `after` go
// by record number whatever the party is. Mark 1 means the script went on to the next command, 2
// that it jumped.
struct Transfer {
    const char* name;
    uint8_t which;
    std::vector<uint8_t> order;  // the party
    Lists before, after;
    uint8_t mark;
    int member;  // member_index after, -1: left as it was ($EE)
    uint8_t past_the_list = 0;  // nonzero: each record fully equipped, with an ailment, and this battle defence
};

class ItemTransfer : public testing::TestWithParam<Transfer> {};

// The byte after each list (spells_known) is 5, the number of the item the
// cases give and take: no scan may read past the tenth slot.
constexpr uint16_t SPELLS_KNOWN = 0x1F;
constexpr uint8_t ITEM_OF_THE_CASES = 0x05;
// After spells_known: the status, the four equipment fields and the battle
// defence, which a full list's scan would reach when none of them is 0.
constexpr uint16_t STATUS = 0x20, EQUIPMENT = 0x21, BATTLE_DEFENCE = 0x25;
// None of these is 0, $1C or $1D, so a scan that ran on over them would neither stop early nor
// count them as one of the pair.
const std::vector<uint8_t> kWornEquipment = {0x01, 0x08, 0x0F, 0x44};

TEST_P(ItemTransfer, ListsAfterTheCommand) {
    const Transfer& t = GetParam();
    GuestCallOnBothPaths r = start_case(ITEM_TRANSFER_CASES, t.which, [&](GuestMachine& m) {
        set_party(m, t.order);
        // All three records are filled, including those outside the party, so a command that looks
        // at the wrong record changes a list that is checked.
        for (int i = 0; i < 3; ++i) {
            set_items(m, i, t.before[i]);
            m.write8(uint16_t(record_at(i) + SPELLS_KNOWN), ITEM_OF_THE_CASES);
            if (t.past_the_list) {
                m.write8(uint16_t(record_at(i) + STATUS), 0x40);
                m.write(uint16_t(record_at(i) + EQUIPMENT), kWornEquipment);
                m.write8(uint16_t(record_at(i) + BATTLE_DEFENCE), t.past_the_list);
            }
        }
        // No valid record number, so it shows whether the command chose a member.
        m.write8(MEMBER_INDEX, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> want = t.after[i];
        // Rows name just the leading slots, and the rest must be 0. A 0 written inside a row is a
        // real empty slot and is compared as such.
        want.resize(ITEM_SLOTS, 0);
        EXPECT_EQ(items(m, i), want) << "record " << i;
        // Taking an item closes up the list. The byte behind the tenth slot must not be drawn into
        // it, so it has to be 5 still.
        EXPECT_EQ(m.read8(uint16_t(record_at(i) + SPELLS_KNOWN)), ITEM_OF_THE_CASES) << "record " << i;
        if (t.past_the_list) {
            EXPECT_EQ(m.read8(uint16_t(record_at(i) + BATTLE_DEFENCE)), t.past_the_list) << "record " << i;
        }
    }
    EXPECT_EQ(m.read8(MARK), t.mark);
    EXPECT_EQ(m.read8(MEMBER_INDEX), t.member < 0 ? 0xEE : t.member);
}

// Ten items without $05, so the list has no room and no match. FULL_05_LAST has the item in the
// tenth slot, where a scan one slot short would miss it, and NINE is what remains once it is
// taken.
const std::vector<uint8_t> FULL = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
const std::vector<uint8_t> FULL_05_LAST = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x05};
const std::vector<uint8_t> NINE = {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A};

// The command looks at record 0 alone, even when another member leads the party or holds the item.
// An equipped copy has bit 7 set, $85 for item $05, and does not match. The first empty slot ends
// the scan, so an item behind it is not found. A jump leaves member_index untouched.
INSTANTIATE_TEST_SUITE_P(
    TakeOrJump, ItemTransfer,
    testing::Values(
        Transfer{"TakesFromRecordZero", TAKE_OR_JUMP, {0}, {{0x03, 0x05, 0x07}, {}, {}}, {{0x03, 0x07}, {}, {}}, 1, 0},
        Transfer{"TheTenthSlotIsTested", TAKE_OR_JUMP, {0}, {FULL_05_LAST, {}, {}}, {NINE, {}, {}}, 1, 0},
        Transfer{"AFullListWithoutItJumps", TAKE_OR_JUMP, {0}, {FULL, {}, {}}, {FULL, {}, {}}, 2, -1},
        Transfer{"EquippedCopyJumps", TAKE_OR_JUMP, {0}, {{0x85, 0x07}, {}, {}}, {{0x85, 0x07}, {}, {}}, 2, -1},
        Transfer{"AfterAnEmptySlotJumps", TAKE_OR_JUMP, {0}, {{0x03, 0x00, 0x05}, {}, {}}, {{0x03, 0x00, 0x05}, {}, {}},
                 2, -1},
        Transfer{"OtherMembersNotAsked", TAKE_OR_JUMP, {1, 0}, {{0x03}, {0x05}, {}}, {{0x03}, {0x05}, {}}, 2, -1},
        Transfer{"ItemZeroJumps", TAKE_OR_JUMP_0, {0}, {FULL, {}, {}}, {FULL, {}, {}}, 2, -1}),
    [](const testing::TestParamInfo<Transfer>& info) { return std::string(info.param.name); });

// Here finding the item is what jumps, and member_index is left alone either way. The party's size
// limits the search: record 2 holds the item in APartyOfOneAsksOnlyItsMember but is not asked, and
// neither is record 1 when the party is 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    PartyHas, ItemTransfer,
    testing::Values(
        Transfer{"SecondPositionJumps", PARTY_HAS, {2, 1}, {{}, {0x05}, {0x03}}, {{}, {0x05}, {0x03}}, 2, -1},
        Transfer{"TheTenthSlotIsTested", PARTY_HAS, {0}, {FULL_05_LAST, {}, {}}, {FULL_05_LAST, {}, {}}, 2, -1},
        Transfer{"AFullListWithoutItGoesOn", PARTY_HAS, {0, 1}, {FULL, FULL, {}}, {FULL, FULL, {}}, 1, -1},
        Transfer{"APartyOfOneAsksOnlyItsMember", PARTY_HAS, {0}, {{0x03}, {}, {0x05}}, {{0x03}, {}, {0x05}}, 1, -1},
        Transfer{"OutOfThePartyGoesOn", PARTY_HAS, {0, 2}, {{0x03}, {0x05}, {}}, {{0x03}, {0x05}, {}}, 1, -1},
        Transfer{"EquippedGoesOn", PARTY_HAS, {0, 1}, {{0x85}, {0x85}, {}}, {{0x85}, {0x85}, {}}, 1, -1},
        Transfer{"AfterAnEmptySlotGoesOn", PARTY_HAS, {0}, {{0x03, 0x00, 0x05}, {}, {}}, {{0x03, 0x00, 0x05}, {}, {}},
                 1, -1},
        Transfer{"ItemZeroGoesOn", PARTY_HAS_0, {0, 1, 2}, {{0x03}, {}, {}}, {{0x03}, {}, {}}, 1, -1}),
    [](const testing::TestParamInfo<Transfer>& info) { return std::string(info.param.name); });

// The item goes to the first member in party order with a free slot: with 0, 2, 1 and record 0
// full, that is record 2. When nobody has room the plain give drops the item and goes on, while
// the other form jumps. Sorting is not by item number, since $05 ends up behind $16 and $12.
// Giving item 0 with the jump form still selects the first member, though no list changes.
INSTANTIATE_TEST_SUITE_P(
    Give, ItemTransfer,
    testing::Values(
        Transfer{"FirstMemberWithRoom", GIVE_PARTY, {0, 2, 1}, {FULL, {}, {0x16}}, {FULL, {}, {0x16, 0x05}}, 1, 2},
        Transfer{"FullPartyLosesIt", GIVE_PARTY, {0, 1}, {FULL, FULL, {}}, {FULL, FULL, {}}, 1, -1},
        Transfer{"ItemZeroGivesNothing", GIVE_PARTY_0, {0}, {{0x03}, {}, {}}, {{0x03}, {}, {}}, 1, -1},
        Transfer{"OrJumpSecondPosition", GIVE_OR_JUMP, {1, 0}, {{}, FULL, {}}, {{0x05}, FULL, {}}, 1, 0},
        Transfer{"OrJumpOneMemberFullJumps", GIVE_OR_JUMP, {0}, {FULL, {}, {}}, {FULL, {}, {}}, 2, -1},
        Transfer{"OrJumpThirdPosition", GIVE_OR_JUMP, {0, 1, 2}, {FULL, FULL, {0x83, 0x12}},
                 {FULL, FULL, {0x83, 0x12, 0x05}}, 1, 2},
        Transfer{"OrJumpItemZeroToTheFirst", GIVE_OR_JUMP_0, {2, 0}, {{0x03}, {}, {0x07}}, {{0x03}, {}, {0x07}}, 1, 2}),
    [](const testing::TestParamInfo<Transfer>& info) { return std::string(info.param.name); });

// This scan passes over empty slots, unlike the two searches above, and the removal then closes
// the gaps: $03, 0, $05, $07 becomes $03, $07. One copy is taken from the first holder in party
// order. The script goes on whether or not something was found, and a failed search leaves
// member_index on the last member tried, here record 2.
INSTANTIATE_TEST_SUITE_P(
    TakeFromParty, ItemTransfer,
    testing::Values(
        Transfer{"FirstHolderInPartyOrder", TAKE_PARTY, {2, 1, 0}, {{0x05}, {0x05}, {0x03}}, {{0x05}, {}, {0x03}}, 1, 1},
        Transfer{"EmptySlotsDoNotEndTheScan", TAKE_PARTY, {0}, {{0x03, 0x00, 0x05, 0x07}, {}, {}}, {{0x03, 0x07}, {}, {}},
                 1, 0},
        Transfer{"TheTenthSlotIsTested", TAKE_PARTY, {0}, {FULL_05_LAST, {}, {}}, {NINE, {}, {}}, 1, 0},
        Transfer{"OnlyOneCopy", TAKE_PARTY, {0}, {{0x05, 0x05}, {}, {}}, {{0x05}, {}, {}}, 1, 0},
        Transfer{"NoneLeavesTheLastMemberTried", TAKE_PARTY, {0, 2}, {{0x85}, {0x05}, {0x03}}, {{0x85}, {0x05}, {0x03}},
                 1, 2},
        Transfer{"ItemZeroTakesNothing", TAKE_PARTY_0, {0}, {{0x03, 0x00, 0x07}, {}, {}}, {{0x03, 0x00, 0x07}, {}, {}},
                 1, -1}),
    [](const testing::TestParamInfo<Transfer>& info) { return std::string(info.param.name); });

// Copies of $1C and $1D in record 0 are counted together, and two are enough. The first two in the
// list go, whichever they are: $1C, $05, $1C, $1D leaves $05, $1D. The neighbours $1E, $3C and $5D
// differ from the pair by a single bit, so a comparison that dropped a bit would take them.
// Equipped $9C is neither counted nor taken.
INSTANTIATE_TEST_SUITE_P(
    Pair, ItemTransfer,
    testing::Values(
        Transfer{"OneOfEachTakenAndJumps", TAKE_PAIR, {0}, {{0x1C, 0x1D}, {}, {}}, {{}, {}, {}}, 2, 0},
        Transfer{"ThreeLeaveTheThird", TAKE_PAIR, {0}, {{0x1C, 0x05, 0x1C, 0x1D}, {}, {}}, {{0x05, 0x1D}, {}, {}}, 2, 0},
        Transfer{"OneGoesOn", TAKE_PAIR, {0}, {{0x1C, 0x05}, {}, {}}, {{0x1C, 0x05}, {}, {}}, 1, -1},
        Transfer{"EquippedNotCounted", TAKE_PAIR, {0}, {{0x9C, 0x1D}, {}, {}}, {{0x9C, 0x1D}, {}, {}}, 1, -1},
        Transfer{"EquippedNotTaken", TAKE_PAIR, {0}, {{0x9C, 0x1C, 0x1D}, {}, {}}, {{0x9C}, {}, {}}, 2, 0},
        Transfer{"NeighboursNotCounted", TAKE_PAIR, {0}, {{0x1C, 0x1E, 0x3C, 0x5D}, {}, {}},
                 {{0x1C, 0x1E, 0x3C, 0x5D}, {}, {}}, 1, -1},
        Transfer{"NeighboursNotTaken", TAKE_PAIR, {0}, {{0x1E, 0x3C, 0x5D, 0x1C, 0x1D}, {}, {}},
                 {{0x1E, 0x3C, 0x5D}, {}, {}}, 2, 0},
        // One in the tenth slot; the battle defence 28 ($1C) after the list is no item.
        Transfer{"OneInAFullListGoesOn", TAKE_PAIR, {0}, {{0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x1C}, {}, {}},
                 {{0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x1C}, {}, {}}, 1, -1, 0x1C},
        Transfer{"CountedOverAllTen",
                 TAKE_PAIR,
                 {0},
                 {{0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09, 0x1D, 0x1C}, {}, {}},
                 {{0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x08, 0x09}, {}, {}},
                 2,
                 0},
        Transfer{"OtherMembersNotAsked", TAKE_PAIR, {1, 0}, {{0x1C}, {0x1C, 0x1D}, {}}, {{0x1C}, {0x1C, 0x1D}, {}}, 1,
                 -1}),
    [](const testing::TestParamInfo<Transfer>& info) { return std::string(info.param.name); });

// The give with a target names the receiver and the item; the plain give
// keeps the item for the exchange facility too.
TEST(ItemGive, TheReceiversNameAndTheItemsWord) {
    GuestCallOnBothPaths r = start_case(ITEM_TRANSFER_CASES, GIVE_OR_JUMP, [](GuestMachine& m) {
        set_party(m, {0, 2});
        // Record 0 is full, so the item goes to record 2 and the name must be that member's, not
        // the leader's.
        set_items(m, 0, FULL);
        m.fill(NAME_BUFFER, 9, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // Three letters, and then the end byte $F0 fills the buffer up to its ninth byte, so nothing
    // of the earlier $EE remains.
    EXPECT_EQ(m.read(NAME_BUFFER, 9), (std::vector<uint8_t>{0x0C, 0x0B, 0x0C, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
    EXPECT_EQ(m.read8(FACILITY_ARG), 0x05);
    EXPECT_EQ(text_at(m, TEXT_ITEM).back(), 0xF0);
    // More than the end byte alone: the item's word has really been written.
    EXPECT_GT(text_at(m, TEXT_ITEM).size(), 1u);
}

// With both members full the name is not touched, but the item's word is still written before the
// jump, so the order inside the command matters: the word comes whether or not a receiver is
// found.
TEST(ItemGive, NobodyWithRoomLeavesTheNameBuffer) {
    GuestCallOnBothPaths r = start_case(ITEM_TRANSFER_CASES, GIVE_OR_JUMP, [](GuestMachine& m) {
        set_party(m, {0, 1});
        set_items(m, 0, FULL), set_items(m, 1, FULL);
        m.fill(NAME_BUFFER, 9, 0xEE);
        m.fill(TEXT_ITEM, 4, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(NAME_BUFFER, 9), std::vector<uint8_t>(9, 0xEE));
    EXPECT_NE(r.translated.read8(TEXT_ITEM), 0xEE) << "the item's word is there for the message";
    EXPECT_EQ(r.translated.read8(MARK), JUMPED);
}

TEST(ItemGive, PlainGiveKeepsTheItem) {
    // The party has one member with an empty list, so the give succeeds. The number is kept in
    // FACILITY_ARG just as it is by the form that can jump.
    GuestCallOnBothPaths r = start_case(ITEM_TRANSFER_CASES, GIVE_PARTY, [](GuestMachine& m) { set_party(m, {0}); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(FACILITY_ARG), 0x05);
}

}  // namespace
