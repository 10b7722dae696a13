// The item routines on both paths: the sort of a member's ten slots, the
// count of a member's items by party position, and the four bounded counters
// of the two stacking items in item_stacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Three parameterized tests seed the party data in guest memory, call one routine and check both
// the memory and the registers it returns. Sort and count share the record layout through
// items_of, but find the member differently: the sort reads a record index from memory, the count
// translates a party position in A through an order list. The stack counters work on a single byte
// that holds two counts, one in each nibble.
constexpr uint16_t ITEM_SORT = 0x21E0, ITEM_COUNT = 0x2246;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, MEMBER_INDEX = 0xC9DF, SORT_BUFFER = 0xCB31, PARTY_ORDER = 0xCAF8;
constexpr uint16_t ITEM_STACKS = 0xCAF5;
// The ten item slots fill offsets 21 to 30 of a 42-byte record, so other record data lies on both
// sides of them.
constexpr uint16_t RECORD_SIZE = 42, RECORD_ITEMS = 0x15;

// Takes a record index, not a party position. Member 1 gives 0xC9E0 + 42 + 21 = 0xCA1F.
uint16_t items_of(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member + RECORD_ITEMS); }

using List = std::vector<uint8_t>;

struct SortCase {
    const char* name;
    uint8_t member;
    List before, after;
};

class ItemSort : public testing::TestWithParam<SortCase> {};

// The order is: items with bit 7 set, then 0x12, then 0x16, then the rest, and zeros last. Within
// the first and the last group of items the sequence of the slots is kept, so this is a stable
// grouping and not a sort by value.
TEST_P(ItemSort, PutsTheListInItsFixedOrderAndPacksIt) {
    const SortCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, ITEM_SORT, [&](GuestMachine& m) {
        // Three whole records and one byte beyond them are filled, and the list is written
        // afterwards because the fill covers its slots.
        m.fill(PARTY_RECORDS, 3 * RECORD_SIZE + 1, 0x5C);
        // Twelve bytes leave room for ten items, the closing 0 and one guard byte.
        m.fill(SORT_BUFFER, 12, 0xA7);
        m.write(items_of(k.member), k.before);
        m.write8(MEMBER_INDEX, k.member);
        m.set_a(uint8_t(k.member ^ 1));  // ignored
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(items_of(k.member), 10), k.after);
    List buffer = k.after;
    buffer.push_back(0x00);
    buffer.push_back(0xA7);
    EXPECT_EQ(m.read(SORT_BUFFER, 12), buffer) << "the sorted list, a 0, nothing further";
    // The rest of the records is untouched.
    for (uint16_t a = PARTY_RECORDS; a <= PARTY_RECORDS + 3 * RECORD_SIZE; ++a) {
        // The ten slots were compared above; skipping them leaves the rest of the member's own
        // record and the other two records to check.
        if (a >= items_of(k.member) && a < items_of(k.member) + 10) continue;
        ASSERT_EQ(m.read8(a), 0x5C) << "$" << std::hex << a;
    }
    EXPECT_EQ(r.translated_call.regs.b, 0);
    EXPECT_TRUE(r.translated_call.regs.zf);
}

// In Example, 0x92 and 0x84 come first in slot order, 0x12 passes 0x16 although it stood after it,
// and 0x05 and 0x21 follow. The tenth-slot cases make sure that the last slot is searched for each
// stacking item. 0x96 is 0x16 with bit 7 set and goes to the front group, not beside 0x16.
INSTANTIATE_TEST_SUITE_P(Lists, ItemSort,
                         testing::Values(SortCase{"Example",
                                                  1,
                                                  {0x05, 0x00, 0x92, 0x16, 0x21, 0x12, 0x00, 0x84, 0x00, 0x00},
                                                  {0x92, 0x84, 0x12, 0x16, 0x05, 0x21, 0x00, 0x00, 0x00, 0x00}},
                                         SortCase{"Empty", 0, List(10, 0x00), List(10, 0x00)},
                                         SortCase{"GapsOnly",
                                                  2,
                                                  {0x00, 0x07, 0x00, 0x00, 0x31, 0x02, 0x00, 0x65, 0x00, 0x01},
                                                  {0x07, 0x31, 0x02, 0x65, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}},
                                         SortCase{"FullWithEveryGroup",
                                                  0,
                                                  {0x16, 0x03, 0xC1, 0x12, 0x44, 0x92, 0x12, 0x8A, 0x16, 0x01},
                                                  {0xC1, 0x92, 0x8A, 0x12, 0x12, 0x16, 0x16, 0x03, 0x44, 0x01}},
                                         SortCase{"HighStackingItemInTheTenthSlot",
                                                  1,
                                                  {0x05, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12},
                                                  {0x12, 0x16, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                                         SortCase{"LowStackingItemInTheTenthSlot",
                                                  0,
                                                  {0x12, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16},
                                                  {0x12, 0x16, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                                         SortCase{"EquippedStackingItemCountsAsEquipped",
                                                  2,
                                                  {0x12, 0x00, 0x96, 0x05, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00},
                                                  {0x96, 0x12, 0x16, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}),
                         [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    uint8_t position;
    List items;  // of the member at that position
    uint8_t count;
};

class ItemCount : public testing::TestWithParam<CountCase> {};

// Counting stops at the first 0 or after ten slots, and HL ends one past the last slot read. With
// four items the fifth slot is the 0, so HL is the list's start + 5 and A is 0; a full list gives
// start + 10 and A holds the tenth item.
TEST_P(ItemCount, CountsTheSlotsBeforeTheFirstEmptyOne) {
    const CountCase& k = GetParam();
    // No position maps to its own number, so a routine that used the position as the record index
    // would read the wrong record.
    const List order = {2, 0, 1};
    const int member = order[k.position];
    GuestCallOnBothPaths r = call_on_both_paths(0x00, ITEM_COUNT, [&](GuestMachine& m) {
        // The filler is not 0, so a full list has no terminator behind it and the limit of ten has
        // to end the count.
        m.fill(PARTY_RECORDS, 3 * RECORD_SIZE, 0x33);
        m.write(PARTY_ORDER, order);
        m.write(items_of(member), k.items);
        m.set_a(k.position);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.c, k.count);
    EXPECT_TRUE(regs.zf);
    const bool full = k.count == 10;
    EXPECT_EQ(regs.a, full ? k.items[9] : 0);
    EXPECT_EQ(regs.hl(), items_of(member) + (full ? 10 : k.count + 1));
}

// FirstSlotEmpty has items behind the gap that are not counted, so the count is right for a packed
// list, such as the sort leaves.
INSTANTIATE_TEST_SUITE_P(Lists, ItemCount,
                         testing::Values(CountCase{"Full", 0, {0x81, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A}, 10},
                                         CountCase{"FirstSlotEmpty", 1, {0x00, 2, 3, 0, 0, 0, 0, 0, 0, 0}, 0},
                                         CountCase{"FourItems", 2, {0x92, 0x12, 0x05, 0x21, 0, 0, 0, 0, 0, 0}, 4}),
                         [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

struct StackCase {
    const char* name;
    uint16_t routine;
    uint8_t before, after;
};

class ItemStacks : public testing::TestWithParam<StackCase> {};

// A holds the whole new byte and Z describes that byte, not the changed count: lowering the low
// count of 0x10 leaves 0x10 and Z clear, though that count is 0.
TEST_P(ItemStacks, ChangesOneNibbleWithinZeroToSix) {
    const StackCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.routine, [&](GuestMachine& m) {
        m.write8(ITEM_STACKS, k.before);
        // Zero enters as the opposite of the expected result and carry enters set, so neither
        // check can pass on a flag left over from entry.
        m.set_flags(k.after != 0, true, true, true);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(r.translated.read8(ITEM_STACKS), k.after);
    EXPECT_EQ(regs.a, k.after);
    EXPECT_EQ(regs.zf, k.after == 0);
    EXPECT_FALSE(regs.cf);
    // The routines at 0x225D and 0x2273 change the high nibble, the other two the low one. For
    // 0x65, C is 0x05 after a high change and 0x60 after a low one.
    const bool high = k.routine == 0x225D || k.routine == 0x2273;
    EXPECT_EQ(regs.c, high ? (k.before & 0x0F) : (k.before & 0xF0)) << "the other nibble in place";
}

// A step changes the byte by 0x10 or 0x01: 0x32 becomes 0x42 for the high count and 0x65 becomes
// 0x64 for the low one. At 6 or 0 the byte stays as it is, so no step spills into the neighbouring
// nibble.
INSTANTIATE_TEST_SUITE_P(
    Counts, ItemStacks,
    testing::Values(StackCase{"HighPlusAtSixStays", 0x225D, 0x65, 0x65}, StackCase{"HighPlus", 0x225D, 0x32, 0x42},
                    StackCase{"HighPlusFromZero", 0x225D, 0x00, 0x10}, StackCase{"HighMinus", 0x2273, 0x65, 0x55},
                    StackCase{"HighMinusAtZeroStays", 0x2273, 0x00, 0x00},
                    StackCase{"HighMinusToZero", 0x2273, 0x10, 0x00}, StackCase{"LowPlus", 0x228A, 0x65, 0x66},
                    StackCase{"LowPlusAtSixStays", 0x228A, 0x66, 0x66}, StackCase{"LowMinusToZero", 0x229E, 0x01, 0x00},
                    StackCase{"LowMinusAtZeroStays", 0x229E, 0x00, 0x00}, StackCase{"LowMinus", 0x229E, 0x65, 0x64},
                    // Each count beside every value of the other nibble's bits, and the step to five.
                    StackCase{"HighPlusToFive", 0x225D, 0x42, 0x52},
                    StackCase{"HighPlusAtSixKeepsAnEvenLow", 0x225D, 0x62, 0x62},
                    StackCase{"HighMinusAtZeroKeepsTheLow", 0x2273, 0x02, 0x02},
                    StackCase{"LowPlusBesideAnOddHigh", 0x228A, 0x31, 0x32},
                    StackCase{"LowPlusToFive", 0x228A, 0x24, 0x25},
                    StackCase{"LowMinusAtZeroBesideAnOddHigh", 0x229E, 0x10, 0x10},
                    StackCase{"LowMinusFromTwo", 0x229E, 0x42, 0x41}),
    [](const testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

}  // namespace
