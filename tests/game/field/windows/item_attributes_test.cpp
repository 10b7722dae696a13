// The item attribute table (30:7BE5) as the image holds it: every item may
// be equipped by the first member, the stacking items by all three, only the
// six items that stay on their member carry the flag that keeps them, and
// item 0 has the word 0.
#include <gtest/gtest.h>

#include <set>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr int ITEMS = 0x66, ATTRIBUTE_BANK = 0x30, ATTRIBUTE_TABLE = 0x7BE5;

class ItemAttributes : public testing::Test {
  protected:
    GuestMachine m{GuestPath::Translated};
    uint8_t low(int item) { return m.ctx().rom[ATTRIBUTE_BANK * 0x4000 + (ATTRIBUTE_TABLE - 0x4000) + 2 * item]; }
    uint8_t high(int item) {
        return m.ctx().rom[ATTRIBUTE_BANK * 0x4000 + (ATTRIBUTE_TABLE - 0x4000) + 2 * item + 1];
    }
};

TEST_F(ItemAttributes, EveryItemAllowsTheFirstMember) {
    for (int item = 1; item < ITEMS; ++item) EXPECT_TRUE(high(item) & 0x80) << "item " << item;
}

TEST_F(ItemAttributes, TheStackingItemsAllowEveryMember) {
    EXPECT_EQ(high(0x12), 0xE0);
    EXPECT_EQ(high(0x16), 0xE0);
}

TEST_F(ItemAttributes, OnlyTheSixKeptItemsCarryTheFlag) {
    const std::set<int> kept = {0x21, 0x22, 0x33, 0x3E, 0x43, 0x5E};
    for (int item = 0; item < ITEMS; ++item) EXPECT_EQ(high(item) & 1, kept.count(item) ? 1 : 0) << "item " << item;
}

TEST_F(ItemAttributes, ItemZeroHasTheWordZero) {
    EXPECT_EQ(low(0), 0);
    EXPECT_EQ(high(0), 0);
}

TEST_F(ItemAttributes, SomeItemsAreForTwoMembersOnly) {
    int two = 0;
    for (int item = 1; item < ITEMS; ++item) two += (high(item) & 0xE0) == 0xC0;
    EXPECT_GT(two, 0) << "refusals need items a member may not equip";
}

}  // namespace
