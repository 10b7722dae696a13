// The item counter (facility 4): visits run frame by frame with the
// facility-frame fixture on both paths, both games and both models: the
// price by map group, the gold test, where the copy goes in record 0's slots,
// the six-copies limit, the refusals (each then the parting message, or for
// the limit the close at once), another purchase in the same visit and the
// buttons that leave.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t COUNTER = 4, ITEM = 0x16;
constexpr uint16_t MAP_GROUP_CELL = 0xC923;
constexpr MessagePlace MESSAGES = {0x1104, 0x25, 1, 0x04};
constexpr int TOO_MANY = 0, NO_ROOM = 1, SHORT_OF_GOLD = 2, SOLD = 3, FAREWELL = 4;

using Setting = std::tuple<uint32_t, int>;  // model, game

std::string setting_name(const Setting& s) {
    return model_name(std::get<0>(s)) + (std::get<1>(s) ? "SecondGame" : "FirstGame");
}

class Counter : public testing::TestWithParam<Setting> {
  protected:
    FacilityVisit v{std::get<0>(GetParam()), COUNTER, MESSAGES};

    void SetUp() override {
        v.f.set(GAME_SELECT, uint8_t(std::get<1>(GetParam())));
        v.f.set(MAP_GROUP_CELL, 1);
        v.f.set(MEMBER_INDEX, 0);
    }
    // After a sale: message 3 over the gold window, then the question again
    // with its sound.
    void sold() {
        ASSERT_EQ(v.last_message(), SOLD);
        ASSERT_EQ(v.read(MENU_STATE), 1);
        EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW, 6, 5), v.field_tiles(CHOICE_WINDOW, 6, 5))
            << "the yes/no window is gone while message 3 prints";
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_EQ(v.read(MENU_STATE), 2);
        v.expect_choice_window();
        EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    }
    // After a refusal: its message, then the parting message and the close.
    void refused(int message) {
        EXPECT_EQ(v.last_message(), message);
        EXPECT_EQ(v.read(MENU_CURSOR), 0x81) << "leaving follows";
        ASSERT_NO_FATAL_FAILURE(farewell());
    }
    void farewell() {
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), FAREWELL);
        EXPECT_EQ(v.read(MENU_STATE), 4);
        EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3)[9], 0x50) << "the gold window stays";
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        EXPECT_TRUE(v.f.visiting()) << "closing waits for the message";
        ASSERT_NO_FATAL_FAILURE(v.frame());
        v.expect_closed();
    }
    Bytes gold_amount() { return v.f.window_tiles(GOLD_WINDOW + 0x22, 5, 1); }
    uint8_t copies() { return v.read(ITEM_STACKS) & 0x0F; }
};

// The windows, a sale into the first empty slot, the question again with
// the cursor on yes, and a second copy onto the first.
TEST_P(Counter, SellsACopyAndAsksAgain) {
    v.f.set_gold(100);
    v.set_items(0, {0x05, 0x06});
    v.f.set(ITEM_STACKS, 0x30);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    v.expect_choice_window();
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(100));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK}));

    v.f.both([](GuestMachine& m) { m.fill(MENU_CURSOR + 1, 7, 0x81), m.fill(MENU_WORD, 8, 0x5A); });
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.m().read(MENU_CURSOR + 1, 7), Bytes(7, 0)) << "cleared with the answer";
    EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0));
    EXPECT_EQ(v.gold(), 76u);
    EXPECT_EQ(gold_amount(), gold_cells(76));
    EXPECT_EQ(v.items(0), (Bytes{ITEM, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0})) << "written, then sorted";
    EXPECT_EQ(v.read(ITEM_STACKS), 0x31) << "the other nibble kept";
    ASSERT_NO_FATAL_FAILURE(sold());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_CURSOR), 0) << "the cursor stays on yes";

    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{ITEM, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0})) << "onto the copy held";
    EXPECT_EQ(v.read(ITEM_STACKS), 0x32);
    EXPECT_EQ(v.gold(), 52u);
    ASSERT_NO_FATAL_FAILURE(sold());
}

// The price by map group.
struct PriceCase {
    const char* name;
    uint8_t group;
    uint32_t price;
};
class CounterPrice : public testing::TestWithParam<std::tuple<Setting, PriceCase>> {};
TEST_P(CounterPrice, ChargesTheGroupsPrice) {
    const auto setting = std::get<0>(GetParam());
    const PriceCase c = std::get<1>(GetParam());
    FacilityVisit v(std::get<0>(setting), COUNTER, MESSAGES);
    v.f.set(GAME_SELECT, uint8_t(std::get<1>(setting)));
    v.f.set(MAP_GROUP_CELL, c.group);
    v.f.set_gold(1000);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SOLD);
    EXPECT_EQ(v.gold(), 1000 - c.price);
    EXPECT_EQ(v.items(0)[0], ITEM);
}
const PriceCase PRICES[] = {{"GroupOne", 1, 24},   {"GroupFive", 5, 16},    {"WorldMap", 0, 32},
                            {"GroupTwo", 2, 32},   {"GroupFour", 4, 32},    {"GroupSix", 6, 32},
                            {"GroupNine", 9, 32},  {"GroupFF", 0xFF, 32}};

// Gold equal to the price leaves 0; from 256 on the low byte alone decides
// nothing (260: low byte 4).
struct GoldCase {
    const char* name;
    uint8_t group;
    uint32_t gold, gold_after;
};
class CounterGold : public testing::TestWithParam<std::tuple<Setting, GoldCase>> {};
TEST_P(CounterGold, TheWholeAmountPays) {
    const auto setting = std::get<0>(GetParam());
    const GoldCase c = std::get<1>(GetParam());
    FacilityVisit v(std::get<0>(setting), COUNTER, MESSAGES);
    v.f.set(GAME_SELECT, uint8_t(std::get<1>(setting)));
    v.f.set(MAP_GROUP_CELL, c.group);
    v.f.set_gold(c.gold);
    ASSERT_NO_FATAL_FAILURE(v.open());
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SOLD);
    EXPECT_EQ(v.gold(), c.gold_after);
    EXPECT_EQ(v.read(ITEM_STACKS) & 0x0F, 1);
}
const GoldCase GOLDS[] = {{"ExactlyTwentyFour", 1, 24, 0},  {"ExactlySixteen", 5, 16, 0},
                          {"ExactlyThirtyTwo", 0, 32, 0},   {"TwoHundredSixty", 1, 260, 236},
                          {"SixtyFiveThousand", 0, 65540, 65508}, {"AHundredThousand", 5, 99999, 99983}};

TEST_P(Counter, TooLittleGoldSellsNothing) {
    v.f.set_gold(23);
    v.set_items(0, Bytes(10, 0x05));  // no room either: the gold is tested first
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.gold(), 23u);
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(23)) << "the gold window again";
    ASSERT_NO_FATAL_FAILURE(refused(SHORT_OF_GOLD));
    EXPECT_EQ(v.items(0), Bytes(10, 0x05));
}

// A copy in slot 3 with slot 5 empty: slot 3 is found and nothing written.
TEST_P(Counter, TheCopyHeldIsFoundFirst) {
    v.f.set_gold(50);
    v.f.set(MEMBER_INDEX, 2);  // the sort works on member 2 only
    v.set_items(0, {0x05, 0x06, 0x07, ITEM, 0x08, 0x00, 0x09});
    v.f.set(ITEM_STACKS, 0x02);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x05, 0x06, 0x07, ITEM, 0x08, 0x00, 0x09, 0, 0, 0}));
    EXPECT_EQ(v.read(ITEM_STACKS), 0x03);
    EXPECT_EQ(v.gold(), 26u);
}

// Slot 2 empty before the copy in slot 4: slot 2 takes another; the slots
// sorted are member_index's, here member 1's, not record 0's.
TEST_P(Counter, AnEmptySlotBeforeTheCopyTakesOne) {
    v.f.set_gold(50);
    v.f.set(MEMBER_INDEX, 1);
    v.set_items(0, {0x05, 0x06, 0x00, 0x07, ITEM});
    v.set_items(1, {0x00, 0x09});
    v.f.set(ITEM_STACKS, 0x01);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x05, 0x06, ITEM, 0x07, ITEM, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.items(1), (Bytes{0x09, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "member 1's slots sorted";
    EXPECT_EQ(v.read(ITEM_STACKS), 0x02);
}

// An equipped copy ($96) is not the item: the next empty slot takes one.
TEST_P(Counter, AnEquippedCopyIsNotTheItem) {
    v.f.set_gold(50);
    v.f.set(MEMBER_INDEX, 1);
    v.set_items(0, {0x96, 0x05});
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), (Bytes{0x96, 0x05, ITEM, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(copies(), 1);
}

// Five copies become six; with six the refusal closes without the parting
// message, gold unchanged, and the slot found empty keeps the item.
TEST_P(Counter, SixCopiesAtMost) {
    v.f.set_gold(100);
    v.f.set(MEMBER_INDEX, 1);
    v.set_items(0, {0x05});
    v.f.set(ITEM_STACKS, 0x45);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.read(ITEM_STACKS), 0x46);
    EXPECT_EQ(v.gold(), 76u);
    ASSERT_NO_FATAL_FAILURE(sold());

    v.set_items(0, {0x05});  // the copies' slot gone: the next search writes one
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.last_message(), TOO_MANY);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.read(ITEM_STACKS), 0x46);
    EXPECT_EQ(v.gold(), 76u);
    EXPECT_EQ(v.items(0), (Bytes{0x05, ITEM, 0, 0, 0, 0, 0, 0, 0, 0})) << "the empty slot keeps the item";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.last_message(), TOO_MANY) << "no parting message";
}

// The search reaches the tenth slot: the copy held there, or an empty one.
TEST_P(Counter, TheTenthSlotIsSearched) {
    v.f.set_gold(100);
    v.f.set(MEMBER_INDEX, 1);
    const Bytes nine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    Bytes slots = nine;
    slots.push_back(ITEM);
    v.set_items(0, slots);
    v.f.set(ITEM_STACKS, 0x02);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), slots);
    EXPECT_EQ(v.read(ITEM_STACKS), 0x03);
    ASSERT_NO_FATAL_FAILURE(sold());

    v.set_items(0, nine);
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.items(0), slots) << "the empty tenth slot takes the copy";
    EXPECT_EQ(v.read(ITEM_STACKS), 0x04);
    EXPECT_EQ(v.gold(), 52u);
}

TEST_P(Counter, TenOtherItemsLeaveNoRoom) {
    v.f.set_gold(100);
    const Bytes ten = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
    v.set_items(0, ten);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    EXPECT_EQ(v.gold(), 100u);
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(v.items(0), ten);
    ASSERT_NO_FATAL_FAILURE(refused(NO_ROOM));
}

// Up from yes goes to no, Down from no to yes, Up wins over Down; Select
// and newly pressed directions answer nothing; a printing message holds the
// question.
TEST_P(Counter, TheCursorAndAPrintingMessage) {
    v.f.set_gold(100);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.frame(SELECT | RIGHT | LEFT | UP | DOWN));
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.read(MENU_CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(MENU_CURSOR), 1);
    EXPECT_EQ(v.cursor_marks(), (Bytes{BLANK, CURSOR}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP | DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    v.f.both([](GuestMachine& m) { m.set_hl(FAREWELL); });
    ASSERT_EQ(v.f.pair.call(0x1D, 0x40CE).difference, "");
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.read(MENU_STATE), 2) << "A waits while a message prints";
}

// A whole visit with two purchases falls back to the interpreter only at
// the facility's entry.
TEST_P(Counter, OnlyTheEntryIsInterpreted) {
    v.f.set_gold(100);
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.open_to_question());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    ASSERT_NO_FATAL_FAILURE(sold());
    ASSERT_NO_FATAL_FAILURE(v.confirm_first_entry());
    ASSERT_NO_FATAL_FAILURE(sold());
    ASSERT_NO_FATAL_FAILURE(v.choose(1));
    ASSERT_NO_FATAL_FAILURE(farewell());
    EXPECT_EQ(v.gold(), 52u);
    const GBContext& c = v.m().ctx();
    expect_rom_fallback_sites(c, std::vector<std::string>{"1D:5D1A"});
}

// B, Start, and either with A leave at once without a sound; A on no
// leaves with the confirm sound. At the far scroll the windows follow the
// origin's row and column bits that the default leaves clear.
struct Leave {
    const char* name;
    uint8_t pressed;
    bool down_first;
    bool far_scroll = false;
};
class CounterLeave : public testing::TestWithParam<std::tuple<Setting, Leave>> {};
TEST_P(CounterLeave, Leaves) {
    const auto setting = std::get<0>(GetParam());
    const Leave leave = std::get<1>(GetParam());
    FacilityVisit v(std::get<0>(setting), COUNTER, MESSAGES);
    v.f.set(GAME_SELECT, uint8_t(std::get<1>(setting)));
    v.f.set_gold(500);
    ASSERT_NO_FATAL_FAILURE(v.open(1, leave.far_scroll ? FAR_SCROLL : DEFAULT_SCROLL));
    v.expect_choice_window();
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(500));
    if (leave.down_first) {
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    }
    ASSERT_NO_FATAL_FAILURE(v.frame(leave.pressed));
    EXPECT_EQ(v.f.frames().back().sfx, leave.pressed == A ? SFX_CONFIRM : NO_SOUND);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.read(MENU_CURSOR) & 0x7F, 1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.gold(), 500u);
    EXPECT_EQ(v.items(0), Bytes(10, 0));
    EXPECT_EQ(v.read(ITEM_STACKS), 0);
}
const Leave LEAVES[] = {{"B", B, false},
                        {"Start", START, false},
                        {"AWithB", A | B, false},
                        {"AWithStart", A | START, false},
                        {"AOnNo", A, true},
                        {"BAtAFarScroll", B, false, true}};

const auto SETTINGS = testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), testing::Values(0, 1));

INSTANTIATE_TEST_SUITE_P(Settings, Counter, SETTINGS,
                         [](const testing::TestParamInfo<Setting>& i) { return setting_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Settings, CounterPrice, testing::Combine(SETTINGS, testing::ValuesIn(PRICES)),
                         [](const testing::TestParamInfo<std::tuple<Setting, PriceCase>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, CounterGold, testing::Combine(SETTINGS, testing::ValuesIn(GOLDS)),
                         [](const testing::TestParamInfo<std::tuple<Setting, GoldCase>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });
INSTANTIATE_TEST_SUITE_P(Settings, CounterLeave, testing::Combine(SETTINGS, testing::ValuesIn(LEAVES)),
                         [](const testing::TestParamInfo<std::tuple<Setting, Leave>>& i) {
                             return setting_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });

}  // namespace
