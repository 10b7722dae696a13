// Selling in the shop run frame by frame on both paths: the seller (member
// choice in the second game with a party, position 0 otherwise), the item
// choice with its pages, the offer with its yes/no box, items the shop does
// not buy, the sale of stacked, equipped and fixed items, the gold's
// ceiling, the ways back and the main menu after every ending; and a whole
// visit that only starts the selling's item choice in the interpreter.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "runtime/switches.h"
#include "support/scoped_switch.h"
#include "shop_trade.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;
using namespace quillfire_test::shop;
using Messages = std::vector<int>;

// ITEM_WORTHLESS has a sale word of 0 in the price table, and that is what makes the shop turn it
// down. ITEM_DAGGER and ITEM_FIXED_WEAPON are both carried equipped in the tests below, and differ
// in that the first can be sold and the second is refused.
constexpr uint8_t ITEM_PLAIN = 0x13, ITEM_OTHER = 0x40, ITEM_WORTHLESS = 0x07, ITEM_DAGGER = 0x03,
                  ITEM_FIXED_WEAPON = 0x33, ITEM_DEAR = 0x26;
// Numbers as ShopTrip records them in `messages`. Every ending adds the literal 4 when the main
// menu comes back, so each expected list that reaches the menu closes with it.
constexpr int MSG_SELL_WHO = 0x26, MSG_WHICH = 0x28, MSG_NOTHING = 0x2A, MSG_NOT_BOUGHT = 0x2C, MSG_OFFER = 0x2E,
              MSG_SOLD = 0x30, MSG_KEPT = 0x32;

// An item's price record is four bytes: the asking price first, then the word the shop pays. For
// item $13 the record starts $4C bytes into the table and the word read here is at $4E. Reading it
// from the ROM keeps the expected gold free of hard-coded amounts.
uint16_t value(uint8_t item) { return rom_word(ITEM_BANK, uint16_t(ITEM_PRICES + 4 * item + 2)); }

// The model and the game; a party of one, so no member choice.
using Alone = std::tuple<uint32_t, int>;

// Tests build a trip, then poke whatever extra state they need (stacks, equipment, gold, music),
// and then call to_items(). The pokes come before the visit starts so that the shop's code sees
// them from its first frame.
class ShopSellingAlone : public testing::TestWithParam<Alone> {
  protected:
    // Only the second game gets a party list written, and a list of one is what keeps the member
    // choice away there. The 500 gold is the baseline that the later checks add to or expect
    // unchanged.
    ShopTrip trip(const Bytes& items) {
        ShopTrip t(std::get<0>(GetParam()), std::get<1>(GetParam()), 0);
        if (std::get<1>(GetParam()) == SECOND_GAME) t.set_party({0});
        t.set_items(0, items);
        t.f.set_gold(500);
        return t;
    }
    // To the item choice.
    void to_items(ShopTrip& t) {
        // A fatal assertion inside a helper ends just that helper, so each call is wrapped to stop
        // the caller as well. The same holds for every test that calls to_items() or sell_row().
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.sell());
        ASSERT_EQ(t.substate(), SELL_ITEM) << "the item choice";
    }
    // The item at `row` offered and accepted.
    void sell_row(ShopTrip& t, int row) {
        // One frame with Down moves the cursor one row, and row 0 needs none. No page is turned,
        // so `row` counts within the page being shown, not through all ten slots.
        for (int i = 0; i < row; ++i) ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        ASSERT_EQ(t.substate(), SELL_OFFER) << "the offer's box";
        // For an ordinary item this runs on to the main menu. For a fixed equipped item it comes
        // back while the sale is still waiting for the jingle, so callers check the substate or
        // the menu themselves.
        ASSERT_NO_FATAL_FAILURE(t.answer(true));
    }
};

TEST_P(ShopSellingAlone, SellsWithoutAMemberWindow) {
    ShopTrip t = trip({ITEM_OTHER, ITEM_PLAIN});
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    // The first message is already the item question. With one possible seller MSG_SELL_WHO is
    // skipped.
    EXPECT_EQ(t.messages, (Messages{MSG_WHICH}));
    // The area where the member window would open is compared with the field's own tiles, so a
    // window drawn there by mistake would show up even if no message betrayed it.
    EXPECT_EQ(t.f.window_tiles(MEMBER_WINDOW, 8, 9), t.field_tiles(MEMBER_WINDOW, 8, 9)) << "no member window";
    EXPECT_EQ(t.f.window_tiles(ITEM_WINDOW, 12, 1)[0], 0x64) << "the item window";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    t.expect_choice_window();
    // The amount is stored as one digit per byte, highest first, and closed by $F0, so these bytes
    // read 30.
    EXPECT_EQ(t.m().read(AMOUNT_ARG, 3), (Bytes{3, 0, 0xF0})) << "the value offered";
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{MSG_WHICH, MSG_OFFER, MSG_SOLD, 4}));
    // The item sold was in the second slot. The first stays where it was and the freed slot reads
    // 0.
    EXPECT_EQ(t.items(0), (Bytes{ITEM_OTHER, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.gold(), 500u + value(ITEM_PLAIN));
    EXPECT_EQ(t.read(MENU_CURSOR), 0) << "the main menu's cursor on buying";
}

TEST_P(ShopSellingAlone, AMemberWithoutItems) {
    ShopTrip t = trip({});
    // to_items() can't be used here, because it insists on reaching the item choice and an empty
    // member is sent back before that.
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.sell());
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{MSG_NOTHING, 4}));
    // The seller's name is put in the buffer even without a member choice: four characters and the
    // $F0 that ends them.
    EXPECT_EQ(t.m().read(NAME_BUFFER, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0}));
}

TEST_P(ShopSellingAlone, AnItemWithoutValueIsNotBought) {
    ShopTrip t = trip({ITEM_WORTHLESS});
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    // The refusal comes right after the item is chosen. No offer box opens, which is why
    // sell_row(), with its check for SELL_OFFER, does not fit.
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{MSG_WHICH, MSG_NOT_BOUGHT, 4}));
    EXPECT_EQ(t.items(0)[0], ITEM_WORTHLESS);
    EXPECT_EQ(t.gold(), 500u);
}

TEST_P(ShopSellingAlone, DecliningKeepsTheItem) {
    // Three ways to say no: the cursor on "no" (0 stands for that), B alone, and A with B. The
    // last one shows that B wins when both are pressed in the same frame, otherwise the item would
    // be sold.
    for (const uint8_t buttons : {uint8_t(0), uint8_t(B), uint8_t(A | B)}) {
        ShopTrip t = trip({ITEM_PLAIN});
        ASSERT_NO_FATAL_FAILURE(to_items(t));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        // The count of frames so far is also the index of the next one, so frames()[before] is the
        // first frame of the B press.
        const size_t before = t.f.frames().size();
        if (buttons == 0) {
            ASSERT_NO_FATAL_FAILURE(t.answer(false));
        } else {
            ASSERT_NO_FATAL_FAILURE(t.press(buttons));
            EXPECT_EQ(t.f.frames()[before].sfx, NO_SOUND) << "B answers no without a sound";
        }
        EXPECT_TRUE(t.at_main_menu());
        EXPECT_EQ(t.messages, (Messages{MSG_WHICH, MSG_OFFER, MSG_KEPT, 4})) << "buttons " << int(buttons);
        EXPECT_EQ(t.items(0)[0], ITEM_PLAIN);
        EXPECT_EQ(t.gold(), 500u);
    }
}

TEST_P(ShopSellingAlone, BackOrStartLeavesTheItemChoice) {
    // Leaving here is not the same as declining an offer: MSG_KEPT is not shown and the main menu
    // follows directly.
    for (const uint8_t buttons : {uint8_t(B), uint8_t(START)}) {
        ShopTrip t = trip({ITEM_PLAIN});
        ASSERT_NO_FATAL_FAILURE(to_items(t));
        ASSERT_NO_FATAL_FAILURE(t.press(buttons));
        EXPECT_TRUE(t.at_main_menu());
        EXPECT_EQ(t.messages, (Messages{MSG_WHICH, 4}));
        EXPECT_EQ(t.read(MENU_CURSOR), 0);
    }
}

TEST_P(ShopSellingAlone, AHerbOfThreeLeavesTwoAndItsSlot) {
    ShopTrip t = trip({ITEM_HERB, ITEM_OTHER, ITEM_PLAIN});
    // Both stack counts share one byte, herbs in the high nibble and dewdrops in the low one. $31
    // is three herbs and one dewdrop, and selling a herb takes $10 off, giving $21.
    t.f.set(ITEM_STACKS, 0x31);
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
    EXPECT_EQ(t.stacks(), 0x21);
    EXPECT_EQ(t.items(0), (Bytes{ITEM_HERB, ITEM_OTHER, ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0})) << "the slot kept";
    EXPECT_EQ(t.gold(), 500u + value(ITEM_HERB));
}

TEST_P(ShopSellingAlone, TheLastDewdropLeavesItsSlot) {
    ShopTrip t = trip({ITEM_DEWDROP, ITEM_PLAIN});
    // One dewdrop and no herbs. The sale brings the count to 0, so the slot is emptied and the
    // plain item behind it moves up to the first slot.
    t.f.set(ITEM_STACKS, 0x01);
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
    EXPECT_EQ(t.stacks(), 0x00);
    EXPECT_EQ(t.items(0), (Bytes{ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "cleared and sorted";
}

// One of a stack sold: the slot stays while copies of the item are left,
// whatever the other stacked item's count beside it in item_stacks.
TEST_P(ShopSellingAlone, OneOfAStackKeepsTheSlotWhileCopiesAreLeft) {
    // Rows such as $16 to $06 are the telling ones: the byte is still not 0 after the sale, but
    // the herb's own nibble is. Testing the whole byte would wrongly keep the slot there.
    const struct {
        const char* name;
        uint8_t item, stacks, stacks_after;
        bool kept;
    } cases[] = {
        {"herb of five", ITEM_HERB, 0x56, 0x46, true},
        {"herb of two", ITEM_HERB, 0x21, 0x11, true},
        {"last herb beside six dewdrops", ITEM_HERB, 0x16, 0x06, false},
        {"last herb beside a dewdrop", ITEM_HERB, 0x11, 0x01, false},
        {"dewdrop of five", ITEM_DEWDROP, 0x05, 0x04, true},
        {"dewdrop of three", ITEM_DEWDROP, 0x03, 0x02, true},
        {"dewdrop of two", ITEM_DEWDROP, 0x02, 0x01, true},
        {"last dewdrop beside six herbs", ITEM_DEWDROP, 0x61, 0x60, false},
        {"last dewdrop beside a herb", ITEM_DEWDROP, 0x11, 0x10, false},
    };
    for (const auto& c : cases) {
        ShopTrip t = trip({c.item, ITEM_PLAIN});
        t.f.set(ITEM_STACKS, c.stacks);
        ASSERT_NO_FATAL_FAILURE(to_items(t));
        ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
        EXPECT_EQ(t.stacks(), c.stacks_after) << c.name;
        // When the slot is given up, the list closes the gap and the plain item from the second
        // slot stands first. A 0 in the first slot would mean that the sorting step was missed.
        EXPECT_EQ(t.items(0)[0], c.kept ? c.item : ITEM_PLAIN) << c.name;
    }
}

TEST_P(ShopSellingAlone, AnEquippedWeaponLeavesItsEquipmentByte) {
    // The slot carries the item with the equipped mark, while the equipment byte holds the bare
    // number. The sale has to match the two across that difference.
    ShopTrip t = trip({EQUIPPED_BIT | ITEM_DAGGER, ITEM_PLAIN});
    t.set_equipment(0, {ITEM_DAGGER, 0, 0, 0});
    // The stored attack of 20 is deliberately different from the base of 10. With the weapon gone
    // a recomputation gives 10, while a sale that skipped it would leave the 20 standing.
    t.set_record(0, RECORD_BASE_ATTACK, 10);
    t.set_record(0, RECORD_ATTACK, 20);
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
    EXPECT_EQ(t.equipment(0), Bytes(4, 0));
    EXPECT_EQ(t.items(0), (Bytes{ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.record(0, RECORD_ATTACK), 10) << "recomputed without it";
}

TEST_P(ShopSellingAlone, OnlyTheFirstEquipmentByteWithTheItemIsCleared) {
    // The search runs from the first equipment byte to the fourth and stops at the first match.
    // With the dagger in the second and third bytes, just the second becomes 0.
    const struct {
        const char* name;
        Bytes equipment;  // the four equipment bytes and the record byte after them
        Bytes after;
    } cases[] = {
        {"the first of two", {0, ITEM_DAGGER, ITEM_DAGGER, 0, 0}, {0, 0, ITEM_DAGGER, 0, 0}},
        {"the fourth", {0, 0, 0, ITEM_DAGGER, 0}, {0, 0, 0, 0, 0}},
        {"none: the byte after them is not equipment", {0, 0, 0, 0, ITEM_DAGGER}, {0, 0, 0, 0, ITEM_DAGGER}},
    };
    for (const auto& c : cases) {
        ShopTrip t = trip({EQUIPPED_BIT | ITEM_DAGGER});
        // In these cases the list is five bytes long and so also sets the record byte behind the
        // equipment. The third case puts the dagger's number there to catch a search that runs one
        // byte too far.
        t.set_equipment(0, c.equipment);
        ASSERT_NO_FATAL_FAILURE(to_items(t));
        ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
        EXPECT_EQ(t.m().read(uint16_t(record_address(0) + RECORD_EQUIPMENT), 5), c.after) << c.name;
    }
}

TEST_P(ShopSellingAlone, AFixedEquippedItemIsRefusedWithTheJingle) {
    ShopTrip t = trip({EQUIPPED_BIT | ITEM_FIXED_WEAPON, ITEM_PLAIN});
    t.set_equipment(0, {ITEM_FIXED_WEAPON, 0, 0, 0});
    // A song has to be playing beforehand, since the refusal replaces it with the jingle and must
    // bring this same number back afterwards.
    t.f.set(CURRENT_MUSIC, 0x21);
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    // Song requests are counted from this frame on, so anything started while walking to the shop
    // does not disturb the two counts of 1.
    const size_t before = t.f.frames().size();
    ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
    ASSERT_EQ(t.substate(), SELL_SALE) << "the jingle plays";
    EXPECT_EQ(t.song_requests(SONG_REFUSAL, before), 1);
    EXPECT_EQ(t.read(RESUME_MUSIC), 0x21);
    // The sale waits for the jingle's sound channels. Freeing them by hand ends the wait, and go()
    // then runs on to the main menu.
    t.f.free_channel_slots({2, 3});
    ASSERT_NO_FATAL_FAILURE(t.go());
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.song_requests(0x21, before), 1);
    // MSG_SOLD is still shown before the refusal $1E, so the message list alone does not tell a
    // sale from a refusal. The unchanged slots, equipment and gold below do.
    EXPECT_EQ(t.messages, (Messages{MSG_WHICH, MSG_OFFER, MSG_SOLD, 0x1E, 4}));
    EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_FIXED_WEAPON, ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.equipment(0), (Bytes{ITEM_FIXED_WEAPON, 0, 0, 0}));
    EXPECT_EQ(t.gold(), 500u);
}

TEST_P(ShopSellingAlone, TheGoldStopsAt99999) {
    ShopTrip t = trip({ITEM_DEAR});
    // The gold is 9 below the ceiling, so a sale worth more than that is cut to 99999 instead of
    // being refused or wrapping round.
    t.f.set_gold(99990);
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    ASSERT_NO_FATAL_FAILURE(sell_row(t, 0));
    EXPECT_EQ(t.gold(), 99999u);
    EXPECT_EQ(t.items(0), Bytes(10, 0)) << "taken all the same";
}

TEST_P(ShopSellingAlone, ThreeItemsHaveOnePage) {
    ShopTrip t = trip({0x40, 0x41, 0x42});
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    // Three rows are one full page. The window is kept as it looks before Left and Right are
    // pressed, so the later comparison also catches a redraw that leaves the page number at 0.
    const Bytes window = t.f.window_tiles(ITEM_WINDOW, 12, 7);
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT));
    EXPECT_EQ(t.read(LIST_PAGE), 0);
    EXPECT_EQ(t.f.window_tiles(ITEM_WINDOW, 12, 7), window) << "nothing redrawn, no page digit";
}

TEST_P(ShopSellingAlone, TenItemsTurnToTheLastPageAndBack) {
    // A page holds three slots, so ten items make pages 0 to 3 and the last one has a single row.
    // The slot chosen is 3 * page + row.
    ShopTrip t = trip({0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49});
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT));
    EXPECT_EQ(t.read(LIST_PAGE), 3) << "Left on the first page: page 3";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    // The high bit of the row byte is a mark and not part of the row number, so it is masked off.
    // Down has nowhere to go on a page of one row.
    EXPECT_EQ(t.read(LIST_ROW) & 0x7F, 0) << "page 3 has one row";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    EXPECT_EQ(t.read(LIST_PAGE), 0) << "Right on the last page: page 0";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    // Page 3, row 0 gives slot 3 * 3 + 0 = 9, the tenth item.
    EXPECT_EQ(t.read(FACILITY_ITEM), 0x49) << "slot 9";
}

TEST_P(ShopSellingAlone, AWithRightTakesTheLastRowOfTheNextPage) {
    ShopTrip t = trip({0x40, 0x41, 0x42, 0x43, 0x44});
    ASSERT_NO_FATAL_FAILURE(to_items(t));
    // Right takes effect before A in the same press. Page 1 holds slots 3 and 4, and the choice
    // falls on its last row: 3 * 1 + 1 = 4, item $44.
    ASSERT_NO_FATAL_FAILURE(t.press(A, RIGHT));
    EXPECT_EQ(t.read(LIST_PAGE), 1);
    EXPECT_EQ(t.read(FACILITY_ITEM), 0x44) << "slot 4";
}

std::string alone_name(const testing::TestParamInfo<Alone>& info) {
    return model_name(std::get<0>(info.param)) + game_name(std::get<1>(info.param));
}

// Every test of the fixture runs four times, once for each pair of console model and game.
INSTANTIATE_TEST_SUITE_P(Kinds, ShopSellingAlone,
                         testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                                          testing::Values(FIRST_GAME, SECOND_GAME)),
                         alone_name);

// The second game with a party: the member choice.
class ShopSellingParty : public testing::TestWithParam<uint32_t> {
  protected:
    // Items are left to each test, since who carries what is the point of these cases. Two members
    // are enough to bring up the member choice.
    ShopTrip trip() {
        ShopTrip t(GetParam(), SECOND_GAME, 0);
        t.set_party({0, 1});
        t.f.set_gold(500);
        return t;
    }
};

TEST_P(ShopSellingParty, AMemberWithoutItemsIsNamed) {
    ShopTrip t = trip();
    // Only the second member is given something to sell. A without a direction picks the first,
    // who has nothing.
    t.set_items(1, {ITEM_PLAIN});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.sell());
    ASSERT_EQ(t.substate(), SELL_MEMBER) << "the member choice";
    EXPECT_EQ(t.messages, (Messages{MSG_SELL_WHO}));
    EXPECT_EQ(t.f.window_tiles(MEMBER_WINDOW, 8, 1)[0], 0x64) << "the member window";
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{MSG_SELL_WHO, MSG_NOTHING, 4}));
}

TEST_P(ShopSellingParty, TheShownPageCarriesIntoTheItemChoice) {
    ShopTrip t = trip();
    // Eight items make pages of 3, 3 and 2. Two presses of Right show page 2, which starts at slot
    // 6, item $46.
    t.set_items(0, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.sell());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    EXPECT_EQ(t.read(LIST_PAGE), 2);
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_EQ(t.substate(), SELL_ITEM);
    EXPECT_EQ(t.read(LIST_PAGE), 2);
    EXPECT_EQ(t.read(LIST_ROW) & 0x7F, 0);
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.read(FACILITY_ITEM), 0x46);
}

TEST_P(ShopSellingParty, AWithDownSellsForTheNextMember) {
    ShopTrip t = trip();
    t.set_items(0, {0x40, 0x41, 0x42, 0x43});
    t.set_items(1, {0x50, 0x56});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.sell());
    // The first member's list is turned to page 1 beforehand. That way the page 0 expected after
    // moving on proves a reset and not just an untouched value.
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(t.press(A, DOWN));
    ASSERT_EQ(t.substate(), SELL_ITEM);
    EXPECT_EQ(t.read(LIST_PAGE), 0) << "the next member's first page";
    EXPECT_EQ(t.m().read(NAME_BUFFER, 5), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0}));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.read(FACILITY_ITEM), 0x56);
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    // The second row, $56, is gone from the second member's slots, and the first member's four
    // items are untouched.
    EXPECT_EQ(t.items(1), (Bytes{0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.items(0), (Bytes{0x40, 0x41, 0x42, 0x43, 0, 0, 0, 0, 0, 0}));
}

std::string model_param_name(const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); }
INSTANTIATE_TEST_SUITE_P(Models, ShopSellingParty, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), model_param_name);

// A visit that buys and sells falls back to the interpreter only at the
// selling's item choice.
TEST(ShopTrade, OnlyTheItemChoiceEntryIsInterpreted) {
    ShopTrip t(GB_MODEL_CGB, SECOND_GAME, 0);
    t.set_party({0, 1});
    // This shop sells $12, $13 and $14, so the visit has something to buy.
    t.stock(0x02, 0x13);
    t.f.set_gold(500);
    t.set_items(0, {ITEM_PLAIN});
    // The switch goes on before the first frame so that fallbacks are recorded for the whole
    // visit, and its old value comes back when the test ends.
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_TRUE(t.at_main_menu());
    ASSERT_NO_FATAL_FAILURE(t.sell());
    // The first A picks the member at the top of the list and the second A the item in the first
    // slot.
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    ASSERT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x14, 4, MSG_SELL_WHO, MSG_WHICH, MSG_OFFER, MSG_SOLD, 4}));
    const GBContext& c = t.m().ctx();
    // The check names the exact bank and address, so a fallback anywhere else in the visit, the
    // purchase included, fails the test.
    expect_rom_fallback_sites(c, std::vector<std::string>{"1F:5234"});
}

}  // namespace
