// Single-item sale (facility 5): visits run frame by frame with the
// facility-frame fixture on both paths and both models: the windows, a sale
// and the question again, too little gold and no room (each then the parting
// message and the close), where the item goes, and the buttons that decline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t SALE = 5, ITEM = 0x17;
constexpr MessagePlace MESSAGES = {0x061A, 0x24, 0, 0x1A};
constexpr int SOLD = 0, SHORT_OF_GOLD = 1, NO_ROOM = 2, FAREWELL = 3;

class Sale : public testing::TestWithParam<uint32_t> {
  protected:
    FacilityVisit v{GetParam(), SALE, MESSAGES};

    // After a sale: message 0 over the gold window, then the question again.
    void sold() {
        ASSERT_EQ(v.last_message(), SOLD);
        ASSERT_EQ(v.read(MENU_STATE), 1);
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_EQ(v.read(MENU_STATE), 2);
    }
    // After a refusal: its message, then the parting message and the close.
    void refused(int message) {
        EXPECT_EQ(v.last_message(), message);
        EXPECT_EQ(v.read(MENU_CURSOR), 0x81) << "the decline follows";
        ASSERT_NO_FATAL_FAILURE(farewell());
    }
    void farewell() {
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), FAREWELL);
        EXPECT_EQ(v.read(MENU_STATE), 4);
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        EXPECT_TRUE(v.f.visiting()) << "closing waits for the message";
        ASSERT_NO_FATAL_FAILURE(v.frame());
        v.expect_closed();
    }
    Bytes gold_row() { return v.f.window_tiles(GOLD_WINDOW + 0x20, 8, 1); }
};

// The gold window's middle row showing `amount`: frame, gold mark, five
// digit cells (leading zeros blank), frame.
Bytes gold_row_of(const std::string& amount) {
    Bytes row = {0x68, 0x50};
    row.insert(row.end(), 5 - amount.size(), BLANK);
    for (char c : amount) row.push_back(uint8_t(0x70 + c - '0'));
    row.push_back(0x69);
    return row;
}

// The windows, a sale, the question again with the cursor still on the first
// entry, and the parting message when declined.
TEST_P(Sale, SellsTheItemAndAsksAgain) {
    v.f.set_gold(12);
    v.set_items(0, {0x05, 0x06});
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    v.expect_choice_window();
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 1), (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65}));
    EXPECT_EQ(gold_row(), gold_row_of("12"));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK}));

    v.f.both([](GuestMachine& m) { m.fill(MENU_CURSOR + 1, 7, 0x81), m.fill(0xC8BB, 8, 0x5A); });
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.m().read(MENU_CURSOR + 1, 7), Bytes(7, 0)) << "cleared with the answer";
    EXPECT_EQ(v.m().read(0xC8BB, 8), Bytes(8, 0));
    EXPECT_EQ(v.gold(), 0u);
    EXPECT_EQ(v.items(0), (Bytes{0x05, 0x06, ITEM, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.items(1), Bytes(10, 0)) << "only record 0";
    EXPECT_EQ(gold_row(), gold_row_of("0"));
    EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW, 6, 5), v.field_tiles(CHOICE_WINDOW, 6, 5))
        << "the choice window is gone while message 0 prints";
    ASSERT_NO_FATAL_FAILURE(sold());
    v.expect_choice_window();
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_CURSOR), 0) << "the cursor stays on the first entry";
    EXPECT_EQ(v.cursor_marks()[1], BLANK);

    // 0 gold now: the next attempt is refused
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x05, 0x06, ITEM, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(refused(SHORT_OF_GOLD));
}

// Opened at another scroll, the windows stand at its origin and closing
// gives its area back.
TEST_P(Sale, TheWindowsFollowTheScroll) {
    v.f.set_gold(500);
    v.f.both([](GuestMachine& g) { g.fill(LABEL_TILES, 32, 0); });
    ASSERT_NO_FATAL_FAILURE(v.open(1, FAR_SCROLL));
    ASSERT_EQ(v.read(MENU_STATE), 2);
    v.expect_choice_window();
    EXPECT_EQ(gold_row(), gold_row_of("500"));
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
}

// 260 gold: the low byte alone (4) is below the price, the amount is not.
TEST_P(Sale, TheWholeAmountIsCompared) {
    v.f.set_gold(260);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.gold(), 248u);
    EXPECT_EQ(v.items(0)[0], ITEM);
    ASSERT_NO_FATAL_FAILURE(sold());
}

TEST_P(Sale, TooLittleGoldSellsNothing) {
    v.f.set_gold(11);
    v.set_items(0, Bytes(10, 0x05));  // no room either: the gold is tested first
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.gold(), 11u);
    ASSERT_NO_FATAL_FAILURE(refused(SHORT_OF_GOLD));
    EXPECT_EQ(v.items(0), Bytes(10, 0x05));
}

// Nine items: the tenth slot takes the item; then no room.
TEST_P(Sale, TheTenthSlotThenNoRoom) {
    v.f.set_gold(100);
    const Bytes nine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    v.set_items(0, nine);
    v.set_items(1, {});  // other members' room does not count
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    Bytes ten = nine;
    ten.push_back(ITEM);
    EXPECT_EQ(v.items(0), ten);
    EXPECT_EQ(v.gold(), 88u);
    ASSERT_NO_FATAL_FAILURE(sold());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.gold(), 88u);
    EXPECT_EQ(v.items(0), ten);
    ASSERT_NO_FATAL_FAILURE(refused(NO_ROOM));
}

// A gap before filled slots takes the item; the list is then sorted (the
// gap closes). Another copy of the item takes another slot and the stack
// counts stay.
TEST_P(Sale, TheFirstEmptySlotAndAnotherCopy) {
    v.f.set_gold(30);
    v.set_items(0, {0x05, 0x00, 0x9C, 0x06});
    v.f.set(ITEM_STACKS, 0x21);
    v.f.set(MEMBER_INDEX, 0);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x9C, 0x05, ITEM, 0x06, 0, 0, 0, 0, 0, 0})) << "into the gap, then sorted";
    ASSERT_NO_FATAL_FAILURE(sold());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x9C, 0x05, ITEM, 0x06, ITEM, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.read(ITEM_STACKS), 0x21);
    EXPECT_EQ(v.gold(), 6u);
    EXPECT_EQ(v.read(MEMBER_INDEX), 0);
}

// The sort is of the member member_index names; the item goes to record 0
// whoever that is.
TEST_P(Sale, RecordZeroWhateverThePartyOrder) {
    v.f.set_gold(12);
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{2, 1, 0}); });
    v.f.set(MEMBER_INDEX, 1);
    v.set_items(1, {0x00, 0x05});
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0)[0], ITEM);
    EXPECT_EQ(v.items(1), (Bytes{0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "member 1's list sorted";
    EXPECT_EQ(v.read(MEMBER_INDEX), 1);
}

// B, Start, and either with A decline at once with the parting message; A
// on the second entry (Down to it, or Up from the first wrapping round)
// declines with the confirm sound.
struct Decline {
    const char* name;
    uint8_t pressed;
    uint8_t move_first;  // a repeated direction before
};
class SaleDecline : public testing::TestWithParam<std::tuple<uint32_t, Decline>> {};
TEST_P(SaleDecline, Declines) {
    const auto& [model, decline] = GetParam();
    FacilityVisit v(model, SALE, MESSAGES);
    v.f.set_gold(500);
    ASSERT_NO_FATAL_FAILURE(v.open());
    if (decline.move_first) {
        ASSERT_NO_FATAL_FAILURE(v.frame(0, decline.move_first));
        EXPECT_EQ(v.cursor_marks(), (Bytes{BLANK, CURSOR}));
    }
    ASSERT_NO_FATAL_FAILURE(v.frame(decline.pressed));
    EXPECT_EQ(v.f.frames().back().sfx, decline.pressed == A ? SFX_CONFIRM : NO_SOUND);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.read(MENU_CURSOR) & 0x7F, 1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3)[9], 0x50) << "the gold window stays";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.gold(), 500u);
    EXPECT_EQ(v.items(0), Bytes(10, 0));
}

// Select and newly pressed directions do nothing at the question; the
// question waits for a message.
TEST_P(Sale, SelectDirectionsAndAPrintingMessageWait) {
    v.f.set_gold(500);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    for (uint8_t key : {SELECT, RIGHT, LEFT, UP, DOWN}) {
        ASSERT_NO_FATAL_FAILURE(v.frame(key));
        EXPECT_EQ(v.read(MENU_STATE), 2) << int(key);
        EXPECT_EQ(v.read(MENU_CURSOR), 0) << int(key);
    }
    v.f.both([](GuestMachine& m) { m.set_hl(FAREWELL); });
    ASSERT_EQ(v.f.pair.call(0x1E, 0x40CE).difference, "");
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.read(MENU_STATE), 2) << "A waits while a message prints";
    EXPECT_EQ(v.read(MENU_CURSOR), 0);
}

const Decline DECLINES[] = {
    {"B", B, 0}, {"Start", START, 0}, {"AWithB", A | B, 0}, {"AWithStart", A | START, 0},
    {"AOnTheSecondEntry", A, DOWN}, {"AOnTheSecondEntryUpFromTheFirst", A, UP}};

INSTANTIATE_TEST_SUITE_P(Models, Sale, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) { return model_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Models, SaleDecline,
                         testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), testing::ValuesIn(DECLINES)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, Decline>>& i) {
                             return model_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });

}  // namespace
