// The vault's item withdrawal run frame by frame on both paths, in both games
// on both models: the store list's pages and cursor, the receiver's choice
// with its item pages, the refusals (full slots, six copies, a member that
// may not equip the item), the question answered both ways, the stacking
// items' counts, and the offer of another withdrawal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"
#include "vault_item_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// A store with one copy of each of these kinds.
void store_kinds(VaultItemVisit& v, const std::vector<int>& kinds, uint8_t count = 1) {
    // Every listed kind gets the same count, one copy by default. With a single copy, the gift
    // takes the kind out of the store, which decides whether another withdrawal is offered.
    for (int k : kinds) v.set_store(k, count);
}

// From the opening to the store list taking buttons.
void to_store_list(VaultItemVisit& v) {
    // The path's step 0 runs in the first frame and sends the question. The second frame must
    // still find step 2, because the list takes no buttons until the message is through, and step
    // 3 is where it does. A fatal failure in here only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(v.to_items(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WHICH_KIND);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.read(MENU_STEP), 2) << "the list waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.until_step(3));
}

// A on the store list (with `repeat`), then the kind taken: message $14.
void take(VaultItemVisit& v, uint8_t repeat = 0) {
    // Needs the list at step 3. The press of A and the repeated direction arrive in the same
    // frame, so a test can turn the page and take at once. Step 5 follows in that frame, and the
    // message for the kind one frame later.
    ASSERT_NO_FATAL_FAILURE(v.frame(A, repeat));
    ASSERT_EQ(v.read(MENU_STEP), 5);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_KIND_CHOSEN);
}

// After the kind's message, one receiver: the checks and the gift.
void give_alone(VaultItemVisit& v) {
    // Step 9 holds the checks, so the single frame after it either gives the item or refuses it.
    // The result message, slots, counts and store can be read right after this returns.
    ASSERT_NO_FATAL_FAILURE(v.until_step(9));
    ASSERT_NO_FATAL_FAILURE(v.frame());
}

// Pads to ten slots with zeros, the length that items() reads back, so an expected list need only
// name the filled slots. {0x02, 0x07} becomes those two bytes and eight zeros.
Bytes slots_of(Bytes s) {
    s.resize(10, 0);
    return s;
}

// Runs each test for both games on both models. The tests that use alone() have a party of one, so
// the path goes from the kind's message to the checks without asking for a receiver.
class VaultItemWithdrawal : public testing::TestWithParam<ItemPathConfig> {
  protected:
    VaultItemVisit alone() { return VaultItemVisit(GetParam().model, GetParam().game, 1); }
};

TEST_P(VaultItemWithdrawal, AnEmptyStoreEndsAtOnce) {
    VaultItemVisit v = alone();
    v.set_balance(1);  // the sub-menu needs something kept
    ASSERT_NO_FATAL_FAILURE(v.to_items(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_STORE_EMPTY);
    // The list window must not be drawn even for a moment, so the tiles are compared right after
    // the message is sent and not only at the end.
    EXPECT_EQ(v.area_tiles(), v.field_area_tiles()) << "no list";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 1) << "the way back waits for the message";
    EXPECT_EQ(v.read(MENU_SUBSTATE), 3);
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    // The whole message order from the side's entry to the main menu's return. Nothing may come
    // between the empty store's message and the closing question, so the path skips the message
    // for nothing moved.
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_STORE_EMPTY, MSG_ANYTHING_ELSE}));
}

TEST_P(VaultItemWithdrawal, StoreListPagesAndTheRowOnTheLastPage) {
    // One page turn or cursor move: the number of kinds stored, the row the cursor is brought to
    // first, the button, and the page and row expected afterwards. Pages and rows count from 0,
    // with three rows to a page.
    struct Case {
        int kinds, row;
        uint8_t turn;
        int page_after, row_after;
    };
    // With 7 kinds the pages hold 3, 3 and 1. Left from page 0 wraps to page 2, where row 1 does
    // not exist, so the cursor drops to row 0. With 8 kinds page 1 is full, so Right keeps row 2.
    const Case cases[] = {
        {3, 2, RIGHT, 0, 2}, {3, 1, LEFT, 0, 1},   // one page
        {4, 2, RIGHT, 1, 0}, {4, 1, LEFT, 1, 0},   // page 1 holds one kind
        {7, 1, LEFT, 2, 0},  {8, 2, RIGHT, 1, 2},  // the last page's row; full pages keep it
        {5, 0, UP, 0, 2},                          // Up wraps over a full page's three rows
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.kinds) + " kinds, row " + std::to_string(c.row);
        VaultItemVisit v = alone();
        // The kinds are 3, 5, 7 and so on, so an item number differs from its place in the list
        // and a mix-up of the two shows. Being odd, they also miss the stacking items $12 and $16,
        // which have rules of their own.
        for (int k = 0; k < c.kinds; ++k) v.set_store(3 + 2 * k, uint8_t(k + 1));
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        // MENU_TEMP holds the number of kinds while the list stands, not the number of copies. In
        // the receiver's choice the same byte counts a member's items.
        EXPECT_EQ(v.read(MENU_TEMP), c.kinds) << name;
        for (int i = 0; i < c.row; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_EQ(v.read(STORE_ROW), c.row) << name;
        ASSERT_NO_FATAL_FAILURE(v.frame(0, c.turn));
        EXPECT_EQ(v.read(STORE_PAGE), c.page_after) << name;
        EXPECT_EQ(v.read(STORE_ROW), c.row_after) << name;
        if (c.turn == UP) {
            EXPECT_EQ(v.page_mark(), page_mark_of(c.page_after)) << name;
            // the cursor's cells, one per row
            auto marks = [&] {
                Bytes m;
                // The cells lie 0x40 apart, which is two rows of the 32-tile wide map, so the list
                // has one line on every second tile row.
                for (uint16_t cell : {0x0067, 0x00A7, 0x00E7}) m.push_back(v.window_tiles(cell, 1, 1)[0]);
                return m;
            };
            EXPECT_EQ(marks(), (Bytes{BLANK, BLANK, CURSOR})) << name;
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            EXPECT_EQ(marks(), (Bytes{CURSOR, BLANK, BLANK})) << name;
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            EXPECT_EQ(marks(), (Bytes{BLANK, CURSOR, BLANK})) << name;
            // The third Down brings the cursor from row 1 back to row 2, where Up had put it. The
            // take below therefore expects the third kind, item 3 + 2 * 2 = 7.
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
        } else if (c.kinds >= 4) {
            // A page turn resets the blink counter when it redraws the list. With a single page
            // the button does nothing, so the counter keeps running and is not 0.
            EXPECT_EQ(v.read(CURSOR_BLINK), 0) << name << ": redrawn";
            EXPECT_EQ(v.page_mark(), page_mark_of(c.page_after)) << name;
        } else {
            EXPECT_NE(v.read(CURSOR_BLINK), 0) << name << ": nothing redrawn";
        }
        if (c.kinds == 4 && c.turn == RIGHT) {
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            EXPECT_EQ(v.read(STORE_ROW), 0) << "a one-row page";
            // Right from the last page wraps to page 0. The row stays at 0 and does not return to
            // the row 2 held before the first turn, so no earlier row is remembered.
            ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
            EXPECT_EQ(v.read(STORE_PAGE), 0);
            EXPECT_EQ(v.read(STORE_ROW), 0) << "back on page 0, still row 0";
        }
        // the kind under the cursor
        const int kind = 3 * v.read(STORE_PAGE) + v.read(STORE_ROW);
        ASSERT_NO_FATAL_FAILURE(take(v));
        // The item taken must be the one at the list place worked out from page and row. With 8
        // kinds, page 1 and row 2 give place 5, which is item 3 + 2 * 5 = 13.
        EXPECT_EQ(v.read(MENU_WORD), 3 + 2 * kind) << name;
    }
}

TEST_P(VaultItemWithdrawal, BEndsAndWinsOverA) {
    // B is tried alone and together with A. If A were looked at first, the second case would reach
    // step 5 and take the item instead of ending at step 4.
    for (uint8_t cancel : {B, uint8_t(A | B)}) {
        VaultItemVisit v = alone();
        store_kinds(v, {5});
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(v.frame(cancel));
        EXPECT_EQ(v.read(MENU_STEP), 4);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_NOTHING_MOVED);
        ASSERT_NO_FATAL_FAILURE(v.until_back());
        // Read after the way back is complete, so that a copy taken late on the path would show as
        // well.
        EXPECT_EQ(v.store(5), 1);
    }
}

TEST_P(VaultItemWithdrawal, AWithRightTakesFromTheNewPage) {
    VaultItemVisit v = alone();
    store_kinds(v, {1, 2, 3, 4, 5});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    // The cursor is on kind 3, the last row of page 0. Right is applied before A: page 1 holds
    // only kinds 4 and 5, so row 2 drops to row 1 and the take yields 5. With A handled first it
    // would be 3.
    ASSERT_NO_FATAL_FAILURE(take(v, RIGHT));
    EXPECT_EQ(v.read(MENU_WORD), 5) << "the last kind of page 1";
    EXPECT_EQ(v.item_name_arg(6), (Bytes{0x1C, 0x33, 0x28, 0x24, 0x35, 0xF0})) << "Spear";
}

TEST_P(VaultItemWithdrawal, TheLastCopyEndsWithoutTheOfferAndTheFirstMemberReceives) {
    // Three members in the first game and one in the second. Neither may lead to the receiver's
    // choice: the first game gives to the first member without asking, and a single member leaves
    // nothing to choose.
    VaultItemVisit v(GetParam().model, GetParam().game, GetParam().game ? 1 : 3);
    store_kinds(v, {7});
    v.set_items(0, {0x02});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0}));
    EXPECT_EQ(v.items(0), slots_of({0x02, 0x07}));
    EXPECT_EQ(v.store(7), 0);
    // Compares the member window's first 8 by 5 tiles with the field behind it, so a window opened
    // for three members in the first game would be caught here.
    EXPECT_EQ(v.window_tiles(MEMBER_CHOICE_WINDOW, 8, 5), rectangle(v.field_area_tiles(), 0, 8, 5))
        << "no member window";
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    // The only copy has left the store, so the offer of another withdrawal must be absent between
    // the gift and the closing question.
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_WHICH_KIND, MSG_KIND_CHOSEN, MSG_ITEM_GIVEN,
                                              MSG_ANYTHING_ELSE}));
}

TEST_P(VaultItemWithdrawal, AFallenReceiverHasItsMessage) {
    VaultItemVisit v = alone();
    store_kinds(v, {7, 8});
    // The status byte is set before the visit starts. It changes only the message: the item still
    // goes into the first free slot.
    v.set_record(0, RECORD_STATUS, 0x80);
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN_FALLEN);
    EXPECT_EQ(v.items(0), slots_of({0x07}));
}

TEST_P(VaultItemWithdrawal, AnotherWithdrawalStartsAgainAtThefirstPageAndRow) {
    VaultItemVisit v = alone();
    // Two copies of each kind keep all five in the list after the first gift. The second list
    // therefore has the same pages, and only the cleared cursor explains why item 1 is taken then.
    store_kinds(v, {1, 2, 3, 4, 5}, 2);
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(take(v));
    EXPECT_EQ(v.read(MENU_WORD), 5);
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    ASSERT_NO_FATAL_FAILURE(v.until_step(19));
    EXPECT_EQ(v.last_message(), MSG_WITHDRAW_MORE);
    v.expect_choice_window();
    EXPECT_EQ(v.frames().back().sfx, SFX_CHOICE);
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.frames().back().sfx, SFX_CONFIRM);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 0);
    // These four bytes are the store row, the store page, the receiver and the receiver's page.
    // All must be cleared before step 0 runs again, or the new list would open on page 1 at row 1,
    // where the first item was taken.
    EXPECT_EQ(v.m().read(STORE_ROW, 4), Bytes(4, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WHICH_KIND);
    ASSERT_NO_FATAL_FAILURE(v.until_step(3));
    ASSERT_NO_FATAL_FAILURE(take(v));
    // A pressed without moving takes the first kind, which shows that the cleared row and page are
    // what the new list really uses.
    EXPECT_EQ(v.read(MENU_WORD), 1);
}

TEST_P(VaultItemWithdrawal, NoToAnotherWithdrawalAndBOrStartAnswerNoSilently) {
    // DOWN stands here for moving the cursor to no and confirming with A. B and START are pressed
    // directly and answer no from the yes row, without the confirm sound.
    for (uint8_t answer : {DOWN, B, START}) {
        VaultItemVisit v = alone();
        store_kinds(v, {1, 2});
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(take(v));
        ASSERT_NO_FATAL_FAILURE(give_alone(v));
        ASSERT_NO_FATAL_FAILURE(v.until_step(19));
        if (answer == DOWN) {
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            ASSERT_NO_FATAL_FAILURE(v.frame(A));
            EXPECT_EQ(v.frames().back().sfx, SFX_CONFIRM);
        } else {
            ASSERT_NO_FATAL_FAILURE(v.frame(answer));
            EXPECT_EQ(v.frames().back().sfx, NO_SOUND);
        }
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_NOTHING_MOVED);
        // Substate 4 is the back handler's, entered in the same frame that sends the message. The
        // path has left its own substate 3 by then.
        EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
        EXPECT_EQ(v.read(VAULT_ANSWER), 0);
        ASSERT_NO_FATAL_FAILURE(v.until_back());
    }
}

TEST_P(VaultItemWithdrawal, AGiftFillingTheOnlyMembersLastSlotEndsSilently) {
    // Two kinds are stored so that one remains after the gift. The missing offer then comes from
    // the member's full slots and not from an empty store.
    VaultItemVisit v = alone();
    store_kinds(v, {1, 2});
    // Nine items leave only the tenth slot free, and item 1 goes there. An ordinary item is
    // appended without sorting, unlike a stacking one.
    v.set_items(0, {3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.items(0), (Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11, 1}));
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_WHICH_KIND, MSG_KIND_CHOSEN, MSG_ITEM_GIVEN,
                                              MSG_ANYTHING_ELSE}));
}

TEST_P(VaultItemWithdrawal, TenFullSlotsOfTheOnlyMemberAreRefused) {
    VaultItemVisit v = alone();
    store_kinds(v, {1, 2});
    v.set_items(0, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.last_message(), MSG_NO_ROOM);
    // Full slots of the only member lead to step 17, which adds a second message before the way
    // back. A stacking item refused for its six copies goes to step 21 instead, and on to the
    // offer.
    EXPECT_EQ(v.read(MENU_STEP), 17);
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_WITHDRAW, MSG_WHICH_KIND, MSG_KIND_CHOSEN, MSG_NO_ROOM,
                                              MSG_ONLY_MEMBER_FULL, MSG_ANYTHING_ELSE}));
    // A refusal must leave both sides as they were: the copy stays in the store and no slot is
    // overwritten.
    EXPECT_EQ(v.store(1), 1);
    EXPECT_EQ(v.items(0), (Bytes{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_P(VaultItemWithdrawal, SixCopiesOfAStackingItemAreRefusedAndAnotherWithdrawalOffered) {
    // ITEM_STACKS packs two counts into one byte, $12 in the high four bits and $16 in the low
    // four. 0x56 means five of $12 and six of $16, so $16 is refused. 0x65 and 0x62 both have $12
    // at six, whatever the other count is.
    for (const auto& [item, stacks] : {std::pair<int, uint8_t>{0x16, 0x56}, std::pair<int, uint8_t>{0x12, 0x65},
                                     std::pair<int, uint8_t>{0x12, 0x62}}) {
        VaultItemVisit v = alone();
        store_kinds(v, {item});
        v.set(ITEM_STACKS, stacks);
        // The member holds the item and has nine free slots, so only the count of six can be the
        // reason for the refusal.
        v.set_items(0, {uint8_t(item)});
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(take(v));
        ASSERT_NO_FATAL_FAILURE(give_alone(v));
        EXPECT_EQ(v.last_message(), MSG_NO_ROOM) << item;
        EXPECT_EQ(v.read(MENU_STEP), 21) << item;
        EXPECT_EQ(v.read(ITEM_STACKS), stacks) << item;
        EXPECT_EQ(v.store(item), 1) << item;
        ASSERT_NO_FATAL_FAILURE(v.until_step(19));
        EXPECT_EQ(v.last_message(), MSG_WITHDRAW_MORE) << item;
        auto marks = [&] { return Bytes{v.window_tiles(CHOICE_CURSORS[0], 1, 1)[0], v.window_tiles(CHOICE_CURSORS[1], 1, 1)[0]}; };
        // Down moves from yes to no, and a second Down wraps back to yes, since the window has
        // just the two rows.
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        EXPECT_EQ(marks(), (Bytes{BLANK, CURSOR})) << item;
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        EXPECT_EQ(marks(), (Bytes{CURSOR, BLANK})) << item;
        ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
    }
}

TEST_P(VaultItemWithdrawal, ARefusalLeavingTheOnlyMembersTenthSlotFreeOffersMore) {
    VaultItemVisit v = alone();
    store_kinds(v, {0x16});
    v.set(ITEM_STACKS, 0x56);
    // The item is refused for its six copies while nine slots are filled. What follows depends on
    // the tenth slot: since it is free, the member could still take something else and the offer
    // is made, not the message for a full member.
    v.set_items(0, {0x16, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.last_message(), MSG_NO_ROOM);
    ASSERT_NO_FATAL_FAILURE(v.until_step(19));
    EXPECT_EQ(v.last_message(), MSG_WITHDRAW_MORE) << "slot 10 is free";
}

TEST_P(VaultItemWithdrawal, StackingItemsJoinTheirCount) {
    // The packed counts and the slots before a gift, and both again after it.
    struct Case {
        const char* name;
        int item;
        uint8_t stacks;
        Bytes slots;
        uint8_t stacks_after;
        Bytes slots_after;
    };
    // The first case has no $12 counted, so the gift needs a slot: the count goes from 0x00 to
    // 0x10, and ten slots are filled. The others show the sort and the low count: 0x25 becomes
    // 0x26, six being allowed. A slot with its top bit set, 0x87, sorts ahead of the stacking
    // item, and the rest keep their order behind it.
    const Case cases[] = {
        {"$12 at 0 into nine items: the tenth slot, sorted", 0x12, 0x00, {3, 4, 5, 6, 0x87, 8, 9, 10, 11}, 0x10,
         {0x87, 0x12, 3, 4, 5, 6, 8, 9, 10, 11}},
        {"$12 at 2, held: no slot", 0x12, 0x20, {3, 0x12}, 0x30, {0x12, 3}},
        {"$16 at 5, held: no slot", 0x16, 0x25, {0x16}, 0x26, {0x16}},
        {"$16 at 0: a slot", 0x16, 0x30, {3}, 0x31, {0x16, 3}},
    };
    for (const Case& c : cases) {
        VaultItemVisit v = alone();
        store_kinds(v, {c.item}, 4);
        v.set(ITEM_STACKS, c.stacks);
        v.set_items(0, c.slots);
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(take(v));
        ASSERT_NO_FATAL_FAILURE(give_alone(v));
        EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN) << c.name;
        EXPECT_EQ(v.read(ITEM_STACKS), c.stacks_after) << c.name;
        EXPECT_EQ(v.items(0), slots_of(c.slots_after)) << c.name;
        // Four copies are stored and one leaves, even where the gift filled no slot.
        EXPECT_EQ(v.store(c.item), 3) << c.name;
    }
}

TEST_P(VaultItemWithdrawal, TenFullSlotsHoldingAStackingItemAtCountZeroWriteNoSlot) {
    // an inconsistent state: the member holds $12 while the count says none
    VaultItemVisit v = alone();
    store_kinds(v, {0x12}, 3);
    v.set_items(0, {0x12, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Taken before the visit starts: the rest of the first record from offset 0x1F and a further
    // RECORD_SIZE bytes. A search for a free slot that ran past the tenth would write somewhere in
    // this range.
    const Bytes tail = v.m().read(uint16_t(record_address(0) + 0x1F), RECORD_SIZE - 0x1F + RECORD_SIZE);
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(give_alone(v));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
    EXPECT_EQ(v.items(0), (Bytes{0x12, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(v.m().read(uint16_t(record_address(0) + 0x1F), RECORD_SIZE - 0x1F + RECORD_SIZE), tail)
        << "nothing written past the slots";
    EXPECT_EQ(v.read(ITEM_STACKS), 0x10) << "the copy joins the count";
    EXPECT_EQ(v.store(0x12), 2) << "and leaves the store";
}

// Ten full slots take a stacking item only onto a copy held, the tenth slot
// included.
TEST_P(VaultItemWithdrawal, TenFullSlotsTakeAStackingItemOnlyOntoACopyHeld) {
    // The slots before and after, and whether the item is given. A refusal must also leave the
    // slots unsorted.
    struct Case {
        const char* name;
        int item;
        uint8_t stacks;
        Bytes slots;
        bool given;
        Bytes slots_after;  // sorted after a gift
        // The default of -1 leaves that byte as the visit set it up, because 0 would itself be a
        // valid value to write.
        int spells = -1;    // the record byte after the slots, when set
    };
    // All cases start from counts of 0x21, two of $12 and one of $16, so neither is near six and
    // the slots alone decide. In the last case the byte right behind the tenth slot equals the
    // item, and it must not pass for an eleventh slot that holds a copy.
    const Case cases[] = {{"$16 held in the tenth slot", 0x16, 0x21, {3, 4, 5, 6, 7, 8, 9, 10, 11, 0x16}, true,
                           {0x16, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          {"$12 held in the tenth slot", 0x12, 0x21, {3, 4, 5, 6, 7, 8, 9, 10, 11, 0x12}, true,
                           {0x12, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                          {"$16 not held", 0x16, 0x21, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false,
                           {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          {"$16 not held, the spells byte after the slots $16", 0x16, 0x21,
                           {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0x16}};
    for (const Case& c : cases) {
        VaultItemVisit v = alone();
        store_kinds(v, {c.item}, 2);
        v.set(ITEM_STACKS, c.stacks);
        v.set_items(0, c.slots);
        // Ten slots from RECORD_ITEMS end at offset 9, so offset 10 is the first byte that the
        // search for a held copy must not look at.
        if (c.spells >= 0) v.set(uint16_t(record_address(0) + RECORD_ITEMS + 10), uint8_t(c.spells));
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(take(v));
        ASSERT_NO_FATAL_FAILURE(give_alone(v));
        EXPECT_EQ(v.last_message(), c.given ? MSG_ITEM_GIVEN : MSG_NO_ROOM) << c.name;
        EXPECT_EQ(v.items(0), c.slots_after) << c.name;
        // A copy of $12 adds 0x10 and a copy of $16 adds 1, so 0x21 becomes 0x31 or 0x22. After a
        // refusal the byte is unchanged.
        EXPECT_EQ(v.read(ITEM_STACKS), c.given ? (c.item == 0x12 ? 0x31 : 0x22) : c.stacks) << c.name;
        EXPECT_EQ(v.store(c.item), c.given ? 1 : 2) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Configs, VaultItemWithdrawal, all_item_path_configs(), config_name);

// The receiver's choice: the second game with two or three members.
class VaultItemWithdrawalMembers : public testing::TestWithParam<uint32_t> {
  protected:
    // After the kind's message: the member window, step 8 taking buttons.
    void to_receiver(VaultItemVisit& v) {
        // Used after a kind is taken, and again after yes to another receiver, since both come
        // through step 7. Buttons sent before step 8 would meet a window that is still waiting for
        // its question.
        ASSERT_NO_FATAL_FAILURE(v.until_step(7));
        EXPECT_EQ(v.last_message(), MSG_WHICH_RECEIVER);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_EQ(v.read(MENU_STEP), 7) << "the member window waits for the question";
        ASSERT_NO_FATAL_FAILURE(v.until_step(8));
    }
    // A on the receiver at `position`, then the checks.
    void choose_receiver(VaultItemVisit& v, int position) {
        // The position counts Down presses from where the cursor stands, not from the first
        // member. A position of 0 chooses the member already under the cursor.
        for (int i = 0; i < position; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(v.frame(A));
        EXPECT_EQ(v.frames().back().sfx, NO_SOUND) << "no sound for the choice";
        ASSERT_EQ(v.read(MENU_STEP), 9);
        ASSERT_NO_FATAL_FAILURE(v.frame());
    }
};

TEST_P(VaultItemWithdrawalMembers, ATenItemMembersPagesAndAnotherMembersFirstPage) {
    VaultItemVisit v(GetParam(), 1, 3);
    store_kinds(v, {7});
    // Three cases for the page count: the first member has no items, the second ten on four pages,
    // the third one item on one page. Item 7 is left out of the ten so that the refusal is for
    // room alone.
    v.set_items(1, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11});
    v.set_items(2, {1});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    EXPECT_EQ(v.window_tiles(MEMBER_CHOICE_WINDOW, 8, 9), member_window_tiles(3));
    EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.read(RECEIVER_PAGE), 0) << "no items: one page";
    // Unlike the store list, this window is redrawn by a page turn even when there is only one
    // page.
    EXPECT_EQ(v.read(CURSOR_BLINK), 0) << "redrawn all the same";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_TEMP), 10);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.read(RECEIVER_PAGE), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, A | B | SELECT | START));
    EXPECT_EQ(v.read(RECEIVER_PAGE), 1) << "held buttons other than Up and Down keep the page";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(RECEIVER), 0);
    EXPECT_EQ(v.read(RECEIVER_PAGE), 0) << "Up: the other member's first page";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    // Ten items fill pages of 3, 3, 3 and 1, so Left from page 0 wraps to page 3 and Right from
    // there returns to 0.
    EXPECT_EQ(v.read(RECEIVER_PAGE), 3);
    EXPECT_EQ(v.page_mark(), page_mark_of(3));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.read(RECEIVER_PAGE), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    // Leaves the ten-item member on its last page on purpose. If the page were kept, the third
    // member's single item would be looked up on a page 3 it does not have.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(RECEIVER), 2);
    EXPECT_EQ(v.read(RECEIVER_PAGE), 0) << "another member: its first page";
    EXPECT_EQ(v.read(MENU_TEMP), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 0));  // the ten-item member
    EXPECT_EQ(v.last_message(), MSG_NO_ROOM);
    EXPECT_EQ(v.read(MENU_STEP), 13);
    // VAULT_ANSWER and RECEIVER_PAGE are the same byte. The page was 0 when the receiver was
    // chosen, so the 1 read here was written by the refusal.
    EXPECT_EQ(v.read(VAULT_ANSWER), 1);
    ASSERT_NO_FATAL_FAILURE(v.until_step(15));
    EXPECT_EQ(v.last_message(), MSG_OTHER_RECEIVER);
    ASSERT_NO_FATAL_FAILURE(v.frame(A));  // yes: the receiver again
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 6);
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    // The second choice starts at the first member again and not at the one just refused, so two
    // presses of Down reach the third member.
    EXPECT_EQ(v.read(RECEIVER), 0);
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 2));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
    EXPECT_EQ(v.items(2), slots_of({1, 7}));
    EXPECT_EQ(v.m().read(NAME_BUFFER, 5), (Bytes{0x0C, 0x32, 0x35, 0x24, 0xF0}));
}

TEST_P(VaultItemWithdrawalMembers, TwoMembersOfferAnotherReceiverAfterARefusal) {
    // The same refusal with the smallest party that has a choice. The other member is empty, and
    // the question must come as it does with three.
    VaultItemVisit v(GetParam(), 1, 2);
    store_kinds(v, {7});
    v.set_items(0, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 0));
    EXPECT_EQ(v.last_message(), MSG_NO_ROOM);
    EXPECT_EQ(v.read(MENU_STEP), 13);
    EXPECT_EQ(v.read(VAULT_ANSWER), 1);
    ASSERT_NO_FATAL_FAILURE(v.until_step(15));
    EXPECT_EQ(v.last_message(), MSG_OTHER_RECEIVER);
}

TEST_P(VaultItemWithdrawalMembers, TwoMembersAreOfferedMoreWithTheFirstRecordFull) {
    VaultItemVisit v(GetParam(), 1, 2);
    // Item 12 stays in the store after 7 is given, so the store is not empty. The first member's
    // ten full slots must not end the visit the way they would for a party of one.
    store_kinds(v, {7, 12});
    v.set_items(0, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 1));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
    ASSERT_NO_FATAL_FAILURE(v.until_step(19));
    EXPECT_EQ(v.last_message(), MSG_WITHDRAW_MORE) << "the other member has room";
}

TEST_P(VaultItemWithdrawalMembers, AMemberThatMayNotEquipTheItemIsAsked) {
    // party order 0, 2: position 1 is member 2, and $24 allows members 0 and 1
    for (int answer : {0, 1, 2}) {  // yes, no, B
        VaultItemVisit v(GetParam(), 1, 2);
        // The order is written before the visit starts. The choice then works with positions while
        // the items belong to member records, so position 1 must end up at record 2.
        v.both([](GuestMachine& g) { g.write8(PARTY_ORDER + 1, 2), g.write8(PARTY_ORDER + 2, 1); });
        store_kinds(v, {0x24});
        ASSERT_NO_FATAL_FAILURE(to_store_list(v));
        ASSERT_NO_FATAL_FAILURE(take(v));
        ASSERT_NO_FATAL_FAILURE(to_receiver(v));
        ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 1));
        EXPECT_EQ(v.last_message(), MSG_NOT_FOR_MEMBER);
        EXPECT_EQ(v.m().read(MENU_WORD + 1, 2), (Bytes{0x40, 0xC0})) << "the attribute word";
        ASSERT_NO_FATAL_FAILURE(v.until_step(11));
        v.expect_choice_window();
        if (answer == 1) {
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            EXPECT_EQ(v.window_tiles(CHOICE_CURSORS[0], 1, 1)[0], BLANK);
            EXPECT_EQ(v.window_tiles(CHOICE_CURSORS[1], 1, 1)[0], CURSOR) << "the cursor on no";
            ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
        } else if (answer == 0) {
            // Sets the blink to a known phase, so that finding the cursor on yes does not depend
            // on how many frames have passed.
            v.set(CURSOR_BLINK, 0);
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_EQ(v.window_tiles(CHOICE_CURSORS[0], 1, 1)[0], CURSOR) << "the cursor on yes";
        }
        ASSERT_NO_FATAL_FAILURE(v.frame(answer == 2 ? B : A));
        EXPECT_EQ(v.frames().back().sfx, answer == 2 ? NO_SOUND : SFX_CONFIRM);
        // All three answers go to the same step. The next frame tells them apart: yes gives the
        // item, while no and B ask for another receiver.
        EXPECT_EQ(v.read(MENU_STEP), 13);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        if (answer == 0) {
            EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
            // Read from record 2, although the receiver was chosen at position 1. Using the
            // position as the record would leave this empty.
            EXPECT_EQ(v.items(2), slots_of({0x24}));
            EXPECT_EQ(v.store(0x24), 0);
            ASSERT_NO_FATAL_FAILURE(v.until_back());
        } else {
            EXPECT_EQ(v.last_message(), MSG_OTHER_RECEIVER);
            ASSERT_NO_FATAL_FAILURE(v.until_step(15));
            // No to another receiver ends the visit with nothing moved. Store and slots must both
            // be as before, although the item had already been chosen.
            ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            ASSERT_NO_FATAL_FAILURE(v.frame(A));  // no other member
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_EQ(v.last_message(), MSG_NOTHING_MOVED);
            EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
            EXPECT_EQ(v.store(0x24), 1);
            EXPECT_EQ(v.items(2), slots_of({}));
        }
    }
}

TEST_P(VaultItemWithdrawalMembers, AStackingItemHeldByAnotherMemberJoinsTheCountWithoutASlot) {
    VaultItemVisit v(GetParam(), 1, 2);
    store_kinds(v, {0x12}, 2);
    // Two copies are counted and the first member has the slot for them. The receiver has nine
    // items, so a slot wrongly written would show in its tenth. The count is shared by the party,
    // so it only goes up to 0x30.
    v.set(ITEM_STACKS, 0x20);
    v.set_items(0, {0x12});
    v.set_items(1, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 1));
    EXPECT_EQ(v.last_message(), MSG_ITEM_GIVEN);
    EXPECT_EQ(v.read(ITEM_STACKS), 0x30);
    EXPECT_EQ(v.items(1), slots_of({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(v.items(0), slots_of({0x12}));
    EXPECT_EQ(v.store(0x12), 1);
}

TEST_P(VaultItemWithdrawalMembers, BInTheReceiverChoiceEnds) {
    VaultItemVisit v(GetParam(), 1, 3);
    store_kinds(v, {7});
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    // B wins over A here as in the store list. If A won, the step would be 9 and the first member
    // would receive the item.
    ASSERT_NO_FATAL_FAILURE(v.frame(uint8_t(A | B)));
    EXPECT_EQ(v.read(MENU_STEP), 16);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_NOTHING_MOVED);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.store(7), 1);
}

// A whole withdrawal with the receiver's choice, the question and another
// withdrawal: nothing of the item withdrawal starts in the interpreter.
TEST_P(VaultItemWithdrawalMembers, NothingFallsBack) {
    VaultItemVisit v(GetParam(), 1, 2);
    // Makes position 1 stand for member 2, who may not equip $24, so that the run also passes
    // through the question at step 11.
    v.both([](GuestMachine& g) { g.write8(PARTY_ORDER + 1, 2); });
    // The second kind keeps the store filled after the gift. Without it the offer at step 19 would
    // not come.
    store_kinds(v, {0x24, 0x25});
    // Switched on before the first frame that the test runs, so that the steps from the opening
    // onwards are all tracked.
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(to_store_list(v));
    ASSERT_NO_FATAL_FAILURE(take(v));
    ASSERT_NO_FATAL_FAILURE(to_receiver(v));
    ASSERT_NO_FATAL_FAILURE(choose_receiver(v, 1));
    ASSERT_NO_FATAL_FAILURE(v.until_step(11));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_step(19));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_step(3));
    // Ends the second withdrawal from the list, so one run covers a gift, the return to step 0 and
    // the way out by B.
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.items(2), slots_of({0x24}));
    // The run is expected to record these two sites. A step of the withdrawal that began to fall
    // back would add its own.
    expect_rom_fallback_sites(v.m().ctx(), (std::vector<std::string>{"1D:430D", "1D:445C"}));
}

// Only the model varies, because these tests fix the game to the second one, where the receiver is
// chosen.
INSTANTIATE_TEST_SUITE_P(Models, VaultItemWithdrawalMembers, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return model_name(info.param); });

}  // namespace
