// Buying in the shop run frame by frame on both paths: the price against
// the party's gold, the herb's stack and its limit, full bags and the
// question whether another member takes the item, the member choice of the
// second game with its list pages, the may-equip refusal, equipping (the old
// item kept unequipped, a fixed old item refused with the jingle), the
// second game's discount and bonus, the special entry's question and the
// bounded hand-over of a herb.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "shop_trade.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;
using namespace quillfire_test::shop;
using Messages = std::vector<int>;

// Stocks: herb, $13, $14 / six pieces of equipment / the special entry in
// row 2 / weapons that member index 1 may not equip.
constexpr uint8_t HERB_GROUP = 0x02, HERB_SCRIPT = 0x13, GEAR_GROUP = 0x02, GEAR_SCRIPT = 0x10,
                  SPECIAL_GROUP = 0x13, SPECIAL_SCRIPT = 0x06, WEAPON_GROUP = 0x13, WEAPON_SCRIPT = 0x04;
// ITEM_PLAIN shares the value 0x13 with HERB_SCRIPT and SPECIAL_GROUP but is an item number: the
// entry in row 1 of the herb stock, reached with one press of Down.
constexpr uint8_t ITEM_STICK = 0x01, ITEM_DAGGER = 0x03, ITEM_SHIELD = 0x0F, ITEM_FIXED_WEAPON = 0x33,
                  ITEM_FIRST_ONLY = 0x30, ITEM_PLAIN = 0x13;

// Message 7 needs both the shop of kind 1 and bit 7 of the item's attribute word. In kind 0 the &&
// stops before the attribute is read, so the answer there is 6 for whatever item is passed.
int price_message(int id, uint8_t item) { return id == 1 && (attribute_word(item) & 0x80) ? 7 : 6; }

// The model, the game and the kind of shop.
using Kind = std::tuple<uint32_t, int, int>;

// Runs the same purchases on two models, two games and two kinds of shop. The party is a single
// member, so the member choice of the second game stays out of the way and one list of expected
// messages serves both games. Differences between the kinds of shop are written into the
// expectations through id().
class ShopBuying : public testing::TestWithParam<Kind> {
  protected:
    uint32_t model() const { return std::get<0>(GetParam()); }
    int game() const { return std::get<1>(GetParam()); }
    int id() const { return std::get<2>(GetParam()); }
    // Builds a new trip per call. Tests that loop over cases call it inside the loop, so gold,
    // bags and the message log of one case do not reach the next.
    ShopTrip trip() {
        ShopTrip t(model(), game(), id());
        t.set_party({0});
        return t;
    }
};

TEST_P(ShopBuying, TooLittleGoldEndsWithNothingPaid) {
    ShopTrip t = trip();
    t.stock(HERB_GROUP, HERB_SCRIPT);
    // One gold below the price is the smallest shortfall, which pins the comparison at its edge.
    // TheSpecialEntryAsksFirst has the other side: exactly the price is enough.
    t.f.set_gold(asking_price(ITEM_HERB) - 1);
    // A fatal assertion inside a helper leaves just that helper. The macro also ends the test
    // here, so that later steps do not run from a state that was never reached.
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_HERB), 2, 4}));
    EXPECT_EQ(t.gold(), asking_price(ITEM_HERB) - 1u);
    EXPECT_EQ(t.items(0), Bytes(10, 0));
}

TEST_P(ShopBuying, AHerbJoinsItsStackAtTheFullPrice) {
    // The herb plus nine plain items fill all ten slots. The purchase can succeed here because the
    // herb joins a stack that already has its slot.
    Bytes full_bag(10, ITEM_PLAIN);
    full_bag[0] = ITEM_HERB;
    const struct {
        const char* name;
        Bytes items, items_after;
    } cases[] = {
        {"a free slot", {ITEM_PLAIN, ITEM_HERB}, {ITEM_HERB, ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a full bag: the stack needs no slot", full_bag, full_bag},
    };
    for (const auto& c : cases) {
        ShopTrip t = trip();
        t.stock(HERB_GROUP, HERB_SCRIPT);
        t.f.set_gold(100);
        t.set_items(0, c.items);
        // The herb count sits in the high digit of this byte. Buying one turns 0x21 into 0x31: two
        // herbs become three, and the 1 in the low digit, which is not the herb's, must survive.
        t.f.set(ITEM_STACKS, 0x21);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        EXPECT_TRUE(t.at_main_menu()) << c.name;
        // The hand-over message depends on the kind of shop: 0x14 in kind 0 and 0x15 in kind 1.
        // The closing 4 belongs to the return to the main menu.
        EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_HERB), 0x14 + id(), 4})) << c.name;
        EXPECT_EQ(t.stacks(), 0x31) << c.name;
        EXPECT_EQ(t.items(0), c.items_after) << c.name << ": no new slot, sorted";
        EXPECT_EQ(t.gold(), 100u - asking_price(ITEM_HERB)) << c.name;
        EXPECT_EQ(t.m().read(NAME_BUFFER, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0})) << c.name << ": the receiver named";
    }
}

TEST_P(ShopBuying, AHerbAtSixIsRefused) {
    ShopTrip t = trip();
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    t.set_items(0, {ITEM_HERB});
    // A high digit of 6 is the limit. Nine slots are free and the gold suffices, so the refusal
    // with message 0x0D can come from the stack count alone.
    t.f.set(ITEM_STACKS, 0x60);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_HERB), 0x0D, 4}));
    EXPECT_EQ(t.stacks(), 0x60);
    EXPECT_EQ(t.gold(), 100u);
}

TEST_P(ShopBuying, AnItemGoesIntoTheFirstEmptySlot) {
    ShopTrip t = trip();
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    // Slot 0 is taken, so the new item has to land in slot 1. It stays behind 0x40 although its
    // own number is smaller, so the expected order is not simply by item number.
    t.set_items(0, {0x40});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_PLAIN), 0x14 + id(), 4}));
    EXPECT_EQ(t.items(0), (Bytes{0x40, ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.gold(), 100u - asking_price(ITEM_PLAIN));
}

TEST_P(ShopBuying, AFullBagAloneEndsTheBuying) {
    ShopTrip t = trip();
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    // Ten items without a herb among them. The item bought is not the herb, so no stack can take
    // it and a free slot would be needed.
    t.set_items(0, Bytes(10, 0x40));
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    // With one member there is nobody else to offer the item to: 0x0B is followed by 0x22 and the
    // main menu. A first-game party of three gets 0x0B without 0x22, as
    // AFullBagInAPartyEndsWithoutTheLastWord checks.
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_PLAIN), 0x0B, 0x22, 4}));
    EXPECT_EQ(t.items(0), Bytes(10, 0x40));
    EXPECT_EQ(t.gold(), 100u);
}

TEST_P(ShopBuying, TheSpecialEntryAsksFirst) {
    for (const bool enough : {true, false}) {
        ShopTrip t = trip();
        t.stock(SPECIAL_GROUP, SPECIAL_SCRIPT);
        const uint16_t price = asking_price(ITEM_SPECIAL);
        // The exact price must pass and leave 0 gold; one less must fail.
        t.f.set_gold(enough ? price : price - 1u);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        ASSERT_EQ(t.substate(), BUY_SPECIAL) << "the question's box";
        // The question 0x24 takes the place of the price message. It appears in the poor case too,
        // since the gold is checked after the yes: message 2 follows 0x24, not the other way
        // round.
        EXPECT_EQ(t.messages, (Messages{0, 0x24}));
        ASSERT_NO_FATAL_FAILURE(t.answer(true));
        if (enough) {
            EXPECT_EQ(t.messages, (Messages{0, 0x24, 0x25, 0x14 + id(), 4}));
            EXPECT_EQ(t.items(0)[0], ITEM_SPECIAL);
            EXPECT_EQ(t.gold(), 0u);
        } else {
            EXPECT_EQ(t.messages, (Messages{0, 0x24, 2, 4}));
            EXPECT_EQ(t.items(0), Bytes(10, 0));
        }
        EXPECT_EQ(t.read(ANSWER_BUYING), 0) << "the box's cursor back on yes";
    }
}

TEST_P(ShopBuying, BackFromTheStockPutsTheRowsBelowItBack) {
    ShopTrip t = trip();
    t.stock(GEAR_GROUP, GEAR_SCRIPT);
    t.f.set_gold(1000);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    // Shows that the panel really covers the field. Without this, the check for restored rows
    // could pass even if nothing had been drawn over them.
    EXPECT_NE(t.f.window_tiles(PANEL_WINDOW, 20, 1), t.field_tiles(PANEL_WINDOW, 20, 1)) << "the panel shows";
    // The number of frames so far is the index of the next one, so frames()[before] below is the
    // first frame of the B press.
    const size_t before = t.f.frames().size();
    ASSERT_NO_FATAL_FAILURE(t.press(B));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.messages, (Messages{0, 4}));
    EXPECT_EQ(t.f.frames()[before].sfx, NO_SOUND) << "no sound";
    // The 100 bytes are five rows of 20 tiles, and the offset 320 skips 16 such rows of the save
    // area.
    EXPECT_EQ(t.f.window_tiles(0x01A0, 20, 5), t.m().read(WINDOW_TILES_SAVE + 320, 100)) << "the kept rows";
}

TEST_P(ShopBuying, StockPagesTurnAndKeepTheRowInside) {
    ShopTrip t = trip();
    // Three rows make a page, so page 0 holds $03 $04 $0B and page 1 holds $0C $0F. Row 2 does not
    // exist on page 1, which is why turning the page from there has to pull the row back to 1.
    t.stock(0x04, 0x0E);  // five items: $03 $04 $0B $0C $0F
    t.f.set_gold(10000);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    EXPECT_EQ(t.read(STOCK_ROW), 2);
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    EXPECT_EQ(t.read(STOCK_PAGE), 1);
    EXPECT_EQ(t.read(STOCK_ROW), 1) << "the last row of a page of two";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    EXPECT_EQ(t.read(STOCK_PAGE), 0) << "past the last page: the first";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT | RIGHT));
    EXPECT_EQ(t.read(STOCK_PAGE), 1) << "Left first: the last page";
    // A with Right: the page turns first, the last row of the new page taken
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    // Both inputs arrive in one frame while page 1 is showing. The chosen item $0B lies on page 0,
    // so the page turn must take effect before A picks the item.
    ASSERT_NO_FATAL_FAILURE(t.frame(A, RIGHT));
    EXPECT_EQ(t.read(FACILITY_ITEM), 0x0B) << "page 0's last row";
}

TEST_P(ShopBuying, AFixedOldItemIsRefusedWithTheJingle) {
    ShopTrip t = trip();
    t.stock(GEAR_GROUP, GEAR_SCRIPT);
    t.f.set_gold(1000);
    t.f.set(CURRENT_MUSIC, 0x21);
    // Worn equipment is recorded twice: as EQUIPPED_BIT on the entry in the bag and as the item
    // number in the equipment bytes. Both are set here so that the shop finds a consistent member.
    t.set_items(0, {EQUIPPED_BIT | ITEM_FIXED_WEAPON, ITEM_PLAIN});
    t.set_equipment(0, {ITEM_FIXED_WEAPON, 0, 0, 0});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));  // the stick
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_STICK), 0x10}));
    // Taken before the answer, so that the song counts below cover the jingle's request and
    // everything after it, but nothing earlier.
    const size_t before = t.f.frames().size();
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    ASSERT_EQ(t.substate(), BUY_JINGLE);
    // The song that was playing, 0x21, is kept here for as long as the jingle runs and is
    // requested again afterwards.
    EXPECT_EQ(t.read(RESUME_MUSIC), 0x21);
    EXPECT_EQ(t.song_requests(SONG_REFUSAL, before), 1);
    // Pressing A must not cut the jingle short.
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(t.frame(A));
    EXPECT_EQ(t.song_requests(0x21, before), 0) << "not while the jingle plays";
    // The end of the jingle is recognised by free channel slots. Slots 2 and 3 are released one at
    // a time to show that one free slot is not enough to bring the old song back.
    t.f.free_channel_slots({2});
    ASSERT_NO_FATAL_FAILURE(t.frame(A));
    EXPECT_EQ(t.song_requests(0x21, before), 0) << "slot 3 still busy";
    t.f.free_channel_slots({3});
    ASSERT_NO_FATAL_FAILURE(t.go());
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.song_requests(0x21, before), 1) << "the previous song once";
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_STICK), 0x10, 0x1B, 0x1E, 4}));
    EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_FIXED_WEAPON, ITEM_PLAIN, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.equipment(0), (Bytes{ITEM_FIXED_WEAPON, 0, 0, 0}));
    // The refusal cancels the whole purchase: the bag, the equipment bytes and the gold stay as
    // they were, and no stick is handed over.
    EXPECT_EQ(t.gold(), 1000u);
}

TEST_P(ShopBuying, EquippingKeepsTheOldItemUnequipped) {
    ShopTrip t = trip();
    t.stock(GEAR_GROUP, GEAR_SCRIPT);
    t.f.set_gold(1000);
    t.set_items(0, {EQUIPPED_BIT | ITEM_SHIELD, EQUIPPED_BIT | ITEM_STICK, ITEM_PLAIN});
    t.set_equipment(0, {ITEM_STICK, 0, ITEM_SHIELD, 0});
    // A base of 10 separates the member's own attack from the weapon's share. After the change the
    // attack must be 10 + 10 = 20, so it has been worked out again with the dagger in place of the
    // stick.
    t.set_record(0, RECORD_BASE_ATTACK, 10);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));  // the dagger
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    EXPECT_TRUE(t.at_main_menu());
    // Here the kind is subtracted, unlike in the hand-over messages: 0x1D in kind 0 and 0x1C in
    // kind 1.
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_DAGGER), 0x10, 0x1B, 0x1D - id(), 4}));
    // The bag grows from three entries to four. The dagger comes in with the equipped mark, and
    // the stick loses its mark and moves behind both worn items.
    EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_SHIELD, EQUIPPED_BIT | ITEM_DAGGER, ITEM_STICK, ITEM_PLAIN, 0, 0,
                                 0, 0, 0, 0}))
        << "behind the equipped, ahead of every unequipped";
    // Byte 0 holds the weapon and byte 2 the shield. Changing the weapon must leave byte 2 alone.
    EXPECT_EQ(t.equipment(0), (Bytes{ITEM_DAGGER, 0, ITEM_SHIELD, 0}));
    EXPECT_EQ(t.record(0, RECORD_ATTACK), 10 + 10) << "the dagger's 10";
    EXPECT_EQ(t.gold(), 1000u - asking_price(ITEM_DAGGER));
}

TEST_P(ShopBuying, EachKindTakesOffTheOldItemOfItsKind) {
    // item is bought while old is worn; row is the item's place on page 1, and byte is the
    // equipment byte both items share. For the first piece the equipment goes from {0x01, 0x09, 0,
    // 0} to {0x01, 0x08, 0, 0}.
    struct Piece {
        uint8_t item, old;
        int row, byte;
    };
    // page 1 of the stock: $08 $09 $0F
    for (const Piece& p : {Piece{0x08, 0x09, 0, 1}, Piece{0x0F, 0x10, 2, 2}}) {
        ShopTrip t = trip();
        t.stock(GEAR_GROUP, GEAR_SCRIPT);
        t.f.set_gold(1000);
        // The cast is needed because the | yields an int that is not a constant, and braces do not
        // accept such a value for a byte. The second entry is built from constants that fit and
        // needs no cast.
        t.set_items(0, {uint8_t(EQUIPPED_BIT | p.old), EQUIPPED_BIT | ITEM_STICK});
        Bytes worn = {ITEM_STICK, 0, 0, 0};
        worn[size_t(p.byte)] = p.old;
        t.set_equipment(0, worn);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
        for (int i = 0; i < p.row; ++i) ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        ASSERT_NO_FATAL_FAILURE(t.answer(true));
        // Changing one byte of the old expectation also checks that the stick in byte 0 and the
        // unused bytes are left alone.
        worn[size_t(p.byte)] = p.item;
        EXPECT_EQ(t.equipment(0), worn) << "item " << int(p.item);
        EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_STICK, uint8_t(EQUIPPED_BIT | p.item), p.old, 0, 0, 0, 0, 0, 0, 0}))
            << "item " << int(p.item);
    }
}

TEST_P(ShopBuying, EquipmentByteZeroTakesNothingOff) {
    ShopTrip t = trip();
    t.stock(GEAR_GROUP, GEAR_SCRIPT);
    t.f.set_gold(1000);
    // The bag marks a stick as worn while the equipment bytes are all 0. What to take off is
    // decided by the equipment byte, so the old stick keeps its mark and the bag ends with two
    // marked sticks.
    t.set_items(0, {EQUIPPED_BIT | ITEM_STICK});
    t.set_equipment(0, {0, 0, 0, 0});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));  // a stick
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_STICK, EQUIPPED_BIT | ITEM_STICK, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.equipment(0), (Bytes{ITEM_STICK, 0, 0, 0}));
}

TEST_P(ShopBuying, NotEquippingHandsItOverPlain) {
    ShopTrip t = trip();
    t.stock(GEAR_GROUP, GEAR_SCRIPT);
    t.f.set_gold(1000);
    t.set_items(0, {EQUIPPED_BIT | ITEM_STICK});
    t.set_equipment(0, {ITEM_STICK, 0, 0, 0});
    // This status marks the member as fallen. The item is still handed over, but the message
    // number is one higher than for a living member: 0x15 instead of 0x14 in kind 0, and 0x16
    // instead of 0x15 in kind 1.
    t.set_record(0, RECORD_STATUS, 0x80);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_NO_FATAL_FAILURE(t.answer(false));
    EXPECT_EQ(t.messages, (Messages{0, price_message(id(), ITEM_STICK), 0x10, 0x15 + id(), 4})) << "a fallen member";
    // The new stick is stored without the mark next to the worn one, and the equipment bytes do
    // not change.
    EXPECT_EQ(t.items(0), (Bytes{EQUIPPED_BIT | ITEM_STICK, ITEM_STICK, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(t.equipment(0), (Bytes{ITEM_STICK, 0, 0, 0}));
}

// GoogleTest needs a distinct name for each instance, made of letters, digits and underscores.
// Model, game and kind together tell all eight combinations apart.
std::string kind_name(const testing::TestParamInfo<Kind>& info) {
    return model_name(std::get<0>(info.param)) + game_name(std::get<1>(info.param)) + "Shop" +
           std::to_string(std::get<2>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShopBuying,
                         testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                                          testing::Values(FIRST_GAME, SECOND_GAME), testing::Values(0, 1)),
                         kind_name);

// The comparison panel below the stock and the member window, by party
// size: a heading, and a row of name and line tiles for each member.
Bytes panel_tiles(int members) {
    // A row is 20 tiles wide. There are a top edge, one row per member, a divider between
    // neighbours and a bottom edge: 1 + 2 * members rows, so five for two members.
    Bytes t = {0x64};
    t.insert(t.end(), 18, 0x6A);
    t.push_back(0x65);
    for (int m = 0; m < members; ++m) {
        if (m > 0) {
            t.push_back(0x68), t.insert(t.end(), 18, 0x7E), t.push_back(0x69);
        }
        t.push_back(0x68);
        // The heading tiles 0x28 to 0x2C stand in the first member's row alone; in the other rows
        // the same six places are blank.
        for (int i = 0; i < 6; ++i) t.push_back(m == 0 && i < 5 ? uint8_t(0x28 + i) : 0x7E);
        // A name takes four tiles in a row, so the members' names start at 0x54, 0x58 and 0x5C.
        for (int i = 0; i < 4; ++i) t.push_back(uint8_t(0x54 + 4 * m + i));
        t.push_back(0x7E);
        // The seven line tiles per member also run on without gaps, starting at 0x2D, 0x34 and
        // 0x3B. The third member ends at 0x41, below the name tiles.
        for (int i = 0; i < 7; ++i) t.push_back(uint8_t(0x2D + 7 * m + i));
        t.push_back(0x69);
    }
    t.push_back(0x66), t.insert(t.end(), 18, 0x6B), t.push_back(0x67);
    return t;
}
Bytes member_window_tiles(int members) {
    // Eight tiles to a row: the top edge, the title with tiles $FC-$FF, and a divider. With the
    // member rows, the dividers between them and the bottom edge this makes 3 + 2 * members rows.
    Bytes t = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0xFC, 0xFD, 0xFE, 0xFF, 0x7E, 0x69,
               0x6C, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6E};
    for (int m = 0; m < members; ++m) {
        if (m > 0) t.insert(t.end(), {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69});
        t.insert(t.end(), {0x68, 0x7E});
        // These are the same tile numbers as the names in the panel, so both windows show one set
        // of name tiles.
        for (int i = 0; i < 4; ++i) t.push_back(uint8_t(0x54 + 4 * m + i));
        t.insert(t.end(), {0x7E, 0x69});
    }
    t.insert(t.end(), {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67});
    return t;
}

TEST(ShopBuyingWindows, ThePanelAndTheMemberWindowByPartySize) {
    for (int members = 1; members <= 3; ++members) {
        ShopTrip t(GB_MODEL_CGB, SECOND_GAME, 0);
        std::vector<uint8_t> order;
        for (int m = 0; m < members; ++m) order.push_back(uint8_t(m));
        t.set_party(order);
        t.stock(HERB_GROUP, HERB_SCRIPT);
        t.f.set_gold(100);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        EXPECT_EQ(t.f.window_tiles(PANEL_WINDOW, 20, 1 + 2 * members), panel_tiles(members))
            << members << " members: the panel";
        // A lone member is not asked who takes the item, so there is no member window to compare.
        if (members < 2) continue;
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        ASSERT_EQ(t.substate(), BUY_MEMBER);
        Bytes window = t.f.window_tiles(MEMBER_WINDOW, 8, 3 + 2 * members);
        // Members stand in every second row from row 3 on. For two members this blanks indices 25
        // and 41, and the next loop blanks 30 and 46, because the cursor and status marks are not
        // part of the expected frame.
        for (int row = 3; row < 3 + 2 * members; row += 2) window[size_t(8 * row + 1)] = 0x7E;  // the cursor column
        for (int row = 3; row < 3 + 2 * members; row += 2) window[size_t(8 * row + 6)] = 0x7E;  // the status marks
        EXPECT_EQ(window, member_window_tiles(members)) << members << " members";
    }
}

// The first game: no member choice, the full price, no bonus.
TEST(ShopBuyingFirstGame, PaysTheFullPriceWithTheDiscountItemCarried) {
    ShopTrip t(GB_MODEL_CGB, FIRST_GAME, 0);
    t.set_party({0});
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.set_items(0, {ITEM_DISCOUNT});
    // 8 gold is just what the herb would cost with the second game's discount, 10 - 2. A discount
    // wrongly given in the first game would therefore let this purchase through.
    t.f.set_gold(asking_price(ITEM_HERB) - 2u);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, 6, 2, 4})) << "8 gold cannot pay 10";
    t.f.set_gold(asking_price(ITEM_HERB));
    // The trip goes on from the main menu and its log keeps growing, so it is emptied to compare
    // the second purchase by itself.
    t.messages.clear();
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, 6, 0x14, 4})) << "no discount, no bonus";
    EXPECT_EQ(t.gold(), 0u);
}

TEST(ShopBuyingFirstGame, AFullBagInAPartyEndsWithoutTheLastWord) {
    ShopTrip t(GB_MODEL_CGB, FIRST_GAME, 0);
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    t.set_items(0, Bytes(10, 0x40));
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, 6, 0x0B, 4})) << "three members, no member choice";
}

// A herb for a full receiver that is not record 0, while record 0 has room:
// no slot is written and nothing is paid.
TEST(ShopBuyingFirstGame, AHerbForAFullReceiverIsRefused) {
    ShopTrip t(GB_MODEL_CGB, FIRST_GAME, 0);
    // The first place in the order receives the item, and here that is record 1. Bags are
    // addressed by record, so the check on items(0) below would catch a herb put into the wrong
    // bag.
    t.set_party({1, 0, 2});
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    // Two herbs are well below the limit of six, so the stack count is not what causes the
    // refusal. The receiver's bag holds no herb entry to join and has no free slot.
    t.f.set(ITEM_STACKS, 0x20);
    t.set_items(1, Bytes(10, 0x40));
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, 6, 0x0B, 4}));
    EXPECT_EQ(t.items(1), Bytes(10, 0x40));
    EXPECT_EQ(t.items(0), Bytes(10, 0));
    EXPECT_EQ(t.stacks(), 0x20);
    EXPECT_EQ(t.gold(), 100u);
}

// The second game with a party: the member choice.
class ShopBuyingParty : public testing::TestWithParam<uint32_t> {
  protected:
    // Kind 0 and the second game are fixed, so the tests below can write the price message as 6
    // and the hand-over message as 0x14.
    ShopTrip trip(std::vector<uint8_t> order) {
        ShopTrip t(GetParam(), SECOND_GAME, 0);
        t.set_party(order);
        return t;
    }
};

TEST_P(ShopBuyingParty, AFullBagAsksForAnotherMember) {
    ShopTrip t = trip({0, 1});
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    t.set_items(0, Bytes(10, 0x40));
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_EQ(t.substate(), BUY_MEMBER) << "the member choice";
    EXPECT_EQ(t.f.window_tiles(MEMBER_WINDOW, 8, 1)[0], 0x64) << "the member window";
    // A tile takes 16 bytes, so tile $FC begins at 0x8000 + 0xFC * 16 = 0x8FC0, and four tiles are
    // 64 bytes.
    EXPECT_EQ(vram_bytes(t.m(), 0x8FC0, 64), printed(9, 8, 4)) << "its title in the tiles $FC-$FF it shows";
    ASSERT_NO_FATAL_FAILURE(t.press(A));  // member 0, full
    ASSERT_EQ(t.substate(), BUY_OTHER);
    EXPECT_EQ(t.read(MEMBER), 0) << "the member's chosen mark cleared";
    EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x0B, 0x0E}));
    t.expect_choice_window();
    ASSERT_NO_FATAL_FAILURE(t.answer(true));
    ASSERT_EQ(t.substate(), BUY_MEMBER) << "the member choice again";
    // Bit 7 is the chosen mark and the lower bits are the cursor, so the mark is masked off before
    // the position is compared.
    EXPECT_EQ(t.read(MEMBER) & 0x7F, 0) << "the cursor still on that member";
    EXPECT_EQ(t.messages.back(), 9);
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_TRUE(t.at_main_menu());
    EXPECT_EQ(t.items(1)[0], ITEM_PLAIN);
    EXPECT_EQ(t.messages.back(), 4);
}

TEST_P(ShopBuyingParty, TheMembersListTurnsRightFirst) {
    ShopTrip t = trip({0, 1, 2});
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    // Ten items at three to a page give four pages, numbered 0 to 3, with a single item on the
    // last.
    t.set_items(1, {0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49});
    t.set_items(0, {0x40});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_EQ(t.substate(), BUY_MEMBER);
    ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
    EXPECT_EQ(t.read(shop::MENU_TEMP), 10);
    // From page 0, Right leads to page 1 and Left would wrap to page 3, so the result tells which
    // of the two is looked at first. The stock list has the opposite order.
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT | LEFT));
    EXPECT_EQ(t.read(LIST_PAGE), 1) << "Right first";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT));
    ASSERT_NO_FATAL_FAILURE(t.frame(0, LEFT));
    EXPECT_EQ(t.read(LIST_PAGE), 3) << "from the first page to the last";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, UP));
    EXPECT_EQ(t.read(LIST_PAGE), 0) << "another member: its own first page";
    ASSERT_NO_FATAL_FAILURE(t.frame(0, RIGHT));
    EXPECT_EQ(t.read(LIST_PAGE), 0) << "one item: one page";
}

TEST_P(ShopBuyingParty, AMemberWhoMayNotEquipIsAskedToTakeItAllTheSame) {
    for (const bool take : {true, false}) {
        ShopTrip t = trip({0, 1});
        t.stock(WEAPON_GROUP, WEAPON_SCRIPT);
        t.f.set_gold(10000);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));  // only member index 0 may equip it
        ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));  // member 1
        EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x12}));
        // Accepting goes straight to the hand-over without the equip question 0x10. Declining
        // leads to the same other-member question as a full bag.
        ASSERT_NO_FATAL_FAILURE(t.answer(take));
        if (take) {
            EXPECT_TRUE(t.at_main_menu());
            EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x12, 0x14, 4}));
            EXPECT_EQ(t.items(1)[0], ITEM_FIRST_ONLY) << "unequipped";
            EXPECT_EQ(t.equipment(1), Bytes(4, 0));
        } else {
            ASSERT_EQ(t.substate(), BUY_OTHER) << "the other-member question";
            EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x12, 0x0E}));
            EXPECT_EQ(t.items(1), Bytes(10, 0));
        }
    }
}

// $2D may be equipped by member indices 0 and 2, $30 by index 0 alone.
TEST_P(ShopBuyingParty, EachMemberHasItsOwnMayEquipBit) {
    // question is the last message expected after the member is chosen: 0x10 offers to equip the
    // item, 0x12 says that this member may not.
    struct Case {
        int member, row, question;
    };
    // Row 0 is $2D and row 2 is $30. Member 2 appears with both rows and gets different answers,
    // so the right depends on the item as well as on the member.
    for (const Case& c : {Case{1, 0, 0x12}, Case{2, 0, 0x10}, Case{0, 2, 0x10}, Case{2, 2, 0x12}}) {
        ShopTrip t = trip({0, 1, 2});
        t.stock(WEAPON_GROUP, WEAPON_SCRIPT);
        t.f.set_gold(10000);
        ASSERT_NO_FATAL_FAILURE(t.to_menu());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        for (int i = 0; i < c.row; ++i) ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        // The party stands in the order 0, 1, 2, so the number of Down presses equals the member
        // index.
        for (int i = 0; i < c.member; ++i) ASSERT_NO_FATAL_FAILURE(t.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(t.press(A));
        EXPECT_EQ(t.last_message(), c.question) << "member " << c.member << ", row " << c.row;
    }
}

TEST_P(ShopBuyingParty, TheDiscountItemTakesAQuarterOff) {
    ShopTrip t = trip({0, 1});
    t.stock(HERB_GROUP, HERB_SCRIPT);
    t.f.set_gold(100);
    // Member 1 carries the item while member 0 receives the herb, so the discount does not depend
    // on the receiver's own bag.
    t.set_items(1, {ITEM_DISCOUNT});
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    ASSERT_NO_FATAL_FAILURE(t.buy());
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    ASSERT_NO_FATAL_FAILURE(t.press(A));
    EXPECT_EQ(t.messages, (Messages{0, 6, 9, 0x14, 0x18, 4}));
    // A quarter of 10 is 2.5, rounded down to 2. The message gets the amount taken off, not the
    // price, and 100 - 8 = 92 gold remain.
    EXPECT_EQ(t.m().read(AMOUNT_ARG, 2), (Bytes{2, 0xF0}));
    EXPECT_EQ(t.gold(), 100u - 8u);
}

std::string model_param_name(const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); }
INSTANTIATE_TEST_SUITE_P(Models, ShopBuyingParty, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), model_param_name);

// The payment and the bonus, entered at sub-state 4 as the hand-over
// leaves them.
struct PaymentCase {
    const char* name;
    int game, id;
    uint16_t price;
    // discount_item puts the item into the second member's bag; stored puts one into the item
    // store instead.
    bool discount_item, stored;
    uint8_t random;
    uint32_t gold;
    // 0 is different from -1: at a price of 3 the quarter rounds down to 0, and the discount
    // message still appears with the amount 0.
    int discount;     // -1: no discount message
    bool bonus;
};

class ShopPayment : public testing::TestWithParam<PaymentCase> {};

TEST_P(ShopPayment, PaysAndDrawsTheBonus) {
    const PaymentCase& c = GetParam();
    ShopTrip t(GB_MODEL_CGB, c.game, c.id);
    t.set_party({0, 1});
    t.f.set_gold(c.gold);
    // The first member has no room, so a bonus has to go to the second, whose two items make slot
    // 2 the first free one.
    t.set_items(0, Bytes(10, 0x40));
    t.set_items(1, {0x41, c.discount_item ? ITEM_DISCOUNT : uint8_t(0x42)});
    if (c.stored) t.f.set(shop::ITEM_STORE + ITEM_DISCOUNT, 1);
    ASSERT_NO_FATAL_FAILURE(t.to_menu());
    t.f.both([&](GuestMachine& g) {
        // Enters the payment directly, without choosing an item or a receiver. Step 0 starts the
        // sub-state at its beginning, and the price and the random byte are set here because the
        // steps that would provide them are skipped.
        g.write8(MENU_STATE, 3), g.write8(MENU_CURSOR, 0x80), g.write8(MENU_SUBSTATE, 4), g.write8(MENU_STEP, 0);
        write16(g, FACILITY_PRICE, c.price);
        g.write8(FACILITY_RANDOM, c.random);
    });
    ASSERT_NO_FATAL_FAILURE(t.go());
    EXPECT_TRUE(t.at_main_menu());
    const uint32_t paid = c.price - uint32_t(c.discount < 0 ? 0 : c.discount);
    // The payment itself does not refuse too small a sum: with 7 gold and a price of 10 the gold
    // ends at 0 instead of wrapping round. Purchases made through the menu are checked against the
    // gold earlier.
    EXPECT_EQ(t.gold(), c.gold > paid ? c.gold - paid : 0u) << "never below 0";
    // The log starts without the 0 and the price message, since the buying menu was never opened.
    // A discount is announced before a bonus.
    Messages expected;
    if (c.discount >= 0) {
        expected.push_back(0x18);
        EXPECT_EQ(t.m().read(AMOUNT_ARG, 2), (Bytes{uint8_t(c.discount), 0xF0}));
    }
    if (c.bonus) expected.push_back(0x1A);
    expected.push_back(4);
    EXPECT_EQ(t.messages, expected);
    const Bytes second = t.items(1);
    EXPECT_EQ(second[2], c.bonus ? ITEM_BONUS : 0) << "behind the second member's items, unsorted";
    EXPECT_EQ(t.items(0), Bytes(10, 0x40));
}

// In the second game's shop of kind 0, without the discount item, the bonus comes when the random
// byte equals the low hexadecimal digit of the gold left. 45 - 10 = 35 is $23 and matches 3; 43 -
// 10 = 33 is $21 and matches 1 but not 3. In the case with price 3, 100 - 3 = 97 is $61 and
// matches 1, yet the carried discount item rules the bonus out.
const PaymentCase payment_cases[] = {
    {"SecondGameDiscountOfTwo", SECOND_GAME, 0, 10, true, false, 1, 100, 2, false},
    {"SecondGameNoDiscountOnThree", SECOND_GAME, 0, 3, true, false, 1, 100, 0, false},
    {"BonusAt35GoldLeft", SECOND_GAME, 0, 10, false, false, 3, 45, -1, true},
    {"NoBonusAt33GoldLeft", SECOND_GAME, 0, 10, false, false, 3, 43, -1, false},
    {"BonusOfOneAt33", SECOND_GAME, 0, 10, false, false, 1, 43, -1, true},
    {"NoBonusAt43GoldLeft", SECOND_GAME, 0, 10, false, false, 3, 53, -1, false},  // $2B: the digit is $B
    {"NoBonusInTheSecondKindOfShop", SECOND_GAME, 1, 10, false, false, 3, 45, -1, false},
    {"NoBonusWithTheDiscountItemStored", SECOND_GAME, 0, 10, false, true, 3, 45, -1, false},
    {"NoBonusInTheFirstGame", FIRST_GAME, 0, 10, false, false, 3, 45, -1, false},
    {"FirstGameFullPriceWithTheItem", FIRST_GAME, 0, 10, true, false, 3, 100, -1, false},
    {"MoreThanTheGoldLeavesNothing", FIRST_GAME, 0, 10, false, false, 3, 7, -1, false},
};

// The case names become test names, so a new entry needs a name of its own without spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ShopPayment, testing::ValuesIn(payment_cases),
                         [](const testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.name); });

}  // namespace
