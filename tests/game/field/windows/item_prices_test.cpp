// The item price table (30:7D17) as the image holds it: two words per item,
// the price a shop asks and the gold it pays (0: the item is not bought back,
// nor may it be given up for another). No item pays more than it asks.
#include <gtest/gtest.h>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr int ITEMS = 0x66, PRICE_BANK = 0x30, PRICE_TABLE = 0x7D17;

class ItemPrices : public testing::Test {
  protected:
    GuestMachine m{GuestPath::Translated};
    int word(int item, int which) {
        const uint8_t* at = m.ctx().rom + PRICE_BANK * 0x4000 + (PRICE_TABLE - 0x4000) + 4 * item + 2 * which;
        return at[0] | at[1] << 8;
    }
    int asks(int item) { return word(item, 0); }
    int pays(int item) { return word(item, 1); }
};

TEST_F(ItemPrices, NoItemIsWorthNothingToAsk) {
    EXPECT_EQ(asks(0), 0);
    EXPECT_EQ(pays(0), 0) << "an empty slot cannot be given up";
    for (int item = 1; item < ITEMS; ++item) {
        EXPECT_GT(asks(item), 0) << "item " << item;
        EXPECT_LE(pays(item), asks(item)) << "item " << item;
    }
}

TEST_F(ItemPrices, TheValuesTheFacilitiesRelyOn) {
    EXPECT_EQ(pays(0x21), 180) << "the fixed ring may be given up unequipped";
    EXPECT_EQ(pays(0x58), 0) << "the quill is never given up";
    EXPECT_EQ(asks(0x01), 10);
    EXPECT_EQ(pays(0x01), 5);
    EXPECT_EQ(asks(0x12), 10);
    EXPECT_EQ(pays(0x12), 5);
    EXPECT_EQ(asks(0x3A), 65000);
    EXPECT_EQ(pays(0x3A), 48750);
}

}  // namespace
