// The item command's input steps (bank $03), one call of the command's
// input on both paths: the owner (nothing held, items, back, a move), the
// item (pages and the cursor kept within them, back with and without a
// member choice, taken), the action (use by a fallen owner, an item used on
// a chosen member, use at once, give, throw away allowed and refused, the
// second row of a party of one), the receiver (the give outcomes and
// refusals), and the outcome (its answers, the throw-away question, the
// field sequence's bit, the close or the way back).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "field/windows/menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// All five steps enter through this one address; the byte in CMD_MENU_STEP decides which of them a
// call runs, so each test picks its step by seeding that cell.
constexpr uint16_t INPUT = 0x49B2;
// The names mislead in this command: MENU_STEP holds the receiving member's number, while
// MENU_STATE holds the member a message names. The step number itself is CMD_MENU_STEP.
constexpr uint16_t CMD_MENU_STATE = 0xC90B, CMD_MENU_SUBSTATE = 0xC90C, MENU_STATE = 0xC903, MENU_STEP = 0xC905;
// MENU_ARG carries the message number and MENU_TEMP the chosen action: 0 use, 1 give, 2 throw
// away. CURSOR_BLINK holds the chosen item's position in the whole list, counted from 0.
constexpr uint16_t MENU_ARG = 0xC906, MENU_TEMP = 0xC909, CURSOR_BLINK = 0xC90A, CLOSE_FLAG = 0xCB4C;
constexpr uint16_t JOY_PRESSED = 0xC82A, TEXT_STATE = 0xC808, YES_NO = 0xC81F, MAP_GROUP = 0xC923;
constexpr uint16_t FIELD_STATUS = 0xC8EC, ITEM_TAKEN = 0xD450, SPOT_3 = 0xD288, SFX_REQUEST = 0xC8A6;
constexpr uint16_t RECEIVER_PAGE = 0xD453;
// One bit per button, so a case can press several at once by or-ing them, as JOY_START |
// JOY_SELECT does.
constexpr uint8_t JOY_A = 0x01, JOY_B = 0x02, JOY_SELECT = 0x04, JOY_START = 0x08, JOY_RIGHT = 0x10, JOY_LEFT = 0x20,
                  JOY_DOWN = 0x80;
constexpr int RECORD_HP = 0x0C;

// Brings a list to the ten bytes of a member's inventory, with 0 in the empty slots. Tests pad
// their expected lists the same way, so a comparison also catches bytes left behind the last item.
Bytes padded(Bytes b) {
    b.resize(10, 0);
    return b;
}

// The command in its input state at `step`: a party (game, count), owner 0
// holding `items`, hit points 30 each unless given.
struct Command {
    // `step` goes to CMD_MENU_STEP: 0 owner, 1 item, 2 action, 3 receiver, 4 outcome. `pressed` is
    // the button mask the call reads.
    uint8_t game = 1, count = 3, step = 0, pressed = 0;
    Bytes items = {}, receiver_items = {};
    uint8_t owner = 0, receiver = 1;
    // Three entries are needed whatever `count` is, because the setup reads indexes 0 to 2.
    Bytes hp = {30, 30, 30};
    // Runs last in the setup, so it can overwrite any cell seeded before it.
    std::function<void(GuestMachine&)> more = {};
};

// Builds the state an input step expects, then makes a single call. Nothing is drawn or printed
// between steps, so whatever an earlier step would have left (cursor rows, chosen item, action)
// has to be seeded through `more`.
GuestCallOnBothPaths input(const Command& c) {
    return call_on_both_paths(BANK, INPUT, [&](GuestMachine& m) {
        prepare_party(m, c.game, c.count);
        for (int i = 0; i < 3; ++i) m.write8(uint16_t(record(i) + RECORD_HP), c.hp[size_t(i)]);
        m.write(uint16_t(record(c.owner) + RECORD_ITEMS), padded(c.items));
        // Skipped when the owner is also the receiver; otherwise the receiver's list, empty by
        // default, would wipe the owner's items. Giving to oneself and the outcome case with owner
        // 1 depend on this.
        if (c.receiver != c.owner) m.write(uint16_t(record(c.receiver) + RECORD_ITEMS), padded(c.receiver_items));
        m.write8(CMD_MENU_STATE, 3), m.write8(CMD_MENU_SUBSTATE, 1), m.write8(CMD_MENU_STEP, c.step);
        // Bit 7 marks a row as chosen and the low bits are the row, so 0x80 is row 0 of the
        // command list, already taken. The bytes behind it are the cursors of the owner (+1), item
        // (+2), action (+3) and receiver (+4).
        m.write8(MENU_CURSOR, 0x80);
        m.write8(MENU_SUBSTATE, c.owner), m.write8(MENU_STEP, c.receiver);
        Bytes list = c.items;
        // One byte more than an inventory, so that a list of ten items still ends in 0.
        list.resize(11, 0);
        m.write(WORK_LIST, list);
        const uint8_t n = uint8_t(c.items.size());
        // In order: rows on page 1, rows on page 2, items in all, rows on the page shown, page
        // shown (from 0). Seven items give 5, 2, 7, 5, 0; a test that starts on page 2 must change
        // the last two together.
        m.write(CMD_MENU_VARS, Bytes{uint8_t(n < 5 ? n : 5), uint8_t(n > 5 ? n - 5 : 0), n, uint8_t(n < 5 ? n : 5), 0});
        m.write8(JOY_PRESSED, c.pressed);
        // 0xFF means no sound requested, so any other value afterwards came from the call.
        m.write8(SFX_REQUEST, 0xFF);
        if (c.more) c.more(m);
    });
}

// ---- step 0: the owner

TEST(ItemOwnerStep, AOnAnOwnerWithNothingShowsMessageZero) {
    GuestCallOnBothPaths r = input({.step = 0, .pressed = JOY_A, .items = {}, .more = [](GuestMachine& m) {
                                        // A value other than the expected 0, so the check on
                                        // MENU_ARG proves that the step wrote message 0.
                                        m.write8(MENU_ARG, 0x55);
                                    }});
    // An empty string means both paths ended alike. It has to be asserted first, since the checks
    // below read only the translated machine and speak for the other one through this equality.
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), 0);
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 4);
    // State 1 is the draw state: a step that changes what is on screen sends the menu through draw
    // and print before it reads buttons again.
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_CURSOR + 1), 0x80) << "the owner's row marked chosen";
    EXPECT_EQ(m.read8(SFX_REQUEST), 0x35);
}

TEST(ItemOwnerStep, AOnAnOwnerWithItemsGoesToTheItemStep) {
    GuestCallOnBothPaths r = input({.step = 0, .pressed = JOY_A, .items = {0x05}, .more = [](GuestMachine& m) {
                                        m.write8(MENU_ARG, 0x55), m.write8(MENU_CURSOR + 2, 3);
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 1);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_CURSOR + 2), 0) << "the item row from the top";
    EXPECT_EQ(m.read8(MENU_ARG), 0x55) << "no message chosen";
}

TEST(ItemOwnerStep, BGoesBackToTheCommandList) {
    GuestCallOnBothPaths r = input({.step = 0, .pressed = JOY_B, .items = {0x05}});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CMD_MENU_SUBSTATE), 0);
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 0);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_CURSOR), 0x00) << "the command list's cursor unmarked";
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF) << "B makes no sound";
}

TEST(ItemOwnerStep, AMoveShowsTheNextOwnersList) {
    GuestCallOnBothPaths r = input({.step = 0, .pressed = JOY_DOWN, .items = {0x05}, .more = [](GuestMachine& m) {
                                        // Rows and member numbers differ here on purpose: row 1
                                        // shows member 2. With the plain order 0, 1, 2 a step that
                                        // stored the row instead of the member would still pass.
                                        m.write(PARTY_ORDER, Bytes{0, 2, 1});
                                        m.write(uint16_t(record(2) + RECORD_ITEMS), padded({0x81, 0x03, 0x04}));
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_CURSOR + 1), 1);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 2) << "row 1 is member 2 in this order";
    // The receiver is preset to the new owner, not left on the previous one.
    EXPECT_EQ(m.read8(MENU_STEP), 2);
    // The list is copied with its flags: bit 7 of 0x81 marks an equipped item. The cursor skips
    // it, which gives row 1, the position of 0x03.
    EXPECT_EQ(m.read(WORK_LIST, 4), (Bytes{0x81, 0x03, 0x04, 0}));
    EXPECT_EQ(m.read8(MENU_CURSOR + 2), 1) << "on the first unequipped item";
    // State 2, not the 1 that A and B leave: a move only needs the print state again, so the
    // list-cursor step takes one off the input state 3.
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 2) << "the cursor step lowers the state";
}

TEST(ItemOwnerStep, LeftOrRightAloneTurnsTheOwnersPage) {
    // Six items make two pages, so Left and Right both lead from page 0 to page 1. Start and
    // Select must leave the page alone, and none of the four may leave the owner step.
    for (const auto& [pressed, page] : {std::pair{JOY_RIGHT, 1}, std::pair{JOY_LEFT, 1}, std::pair{JOY_START, 0},
                                        std::pair{JOY_SELECT, 0}}) {
        GuestCallOnBothPaths r = input({.step = 0, .pressed = pressed, .items = {1, 2, 3, 4, 5, 6}});
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(CMD_MENU_VARS + 4), page) << "buttons " << int(pressed);
        EXPECT_EQ(r.translated.read8(CMD_MENU_STEP), 0) << "buttons " << int(pressed);
    }
}

// ---- step 1: the item

TEST(ItemListStep, SixItemsTurnToPageTwoAndTheCursorComesWithin) {
    // Row 3 exists on page 1 but not on page 2, which holds 6 - 5 = 1 item. Without the correction
    // the cursor would point behind the end of the list.
    GuestCallOnBothPaths r = input({.step = 1, .pressed = JOY_RIGHT, .items = {1, 2, 3, 4, 5, 6},
                                    .more = [](GuestMachine& m) { m.write8(MENU_CURSOR + 2, 3); }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CMD_MENU_VARS + 4), 1) << "page 2 shown";
    EXPECT_EQ(m.read8(CMD_MENU_VARS + 3), 1) << "its one row drawn";
    EXPECT_EQ(m.read8(MENU_CURSOR + 2), 0) << "the cursor on page 2's only row";
}

TEST(ItemListStep, FiveItemsHaveOnePage) {
    GuestCallOnBothPaths r = input({.step = 1, .pressed = JOY_LEFT, .items = {1, 2, 3, 4, 5},
                                    .more = [](GuestMachine& m) { m.write8(MENU_CURSOR + 2, 3); }});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(CMD_MENU_VARS + 4), 0);
    EXPECT_EQ(r.translated.read8(MENU_CURSOR + 2), 3);
}

TEST(ItemListStep, BackToPageOneKeepsTheRow) {
    GuestCallOnBothPaths r = input({.step = 1, .pressed = JOY_LEFT, .items = {1, 2, 3, 4, 5, 6},
                                    .more = [](GuestMachine& m) {
                                        // Page 2 with its single row, set as a pair because the
                                        // rows shown belong to the page shown.
                                        m.write8(CMD_MENU_VARS + 4, 1), m.write8(CMD_MENU_VARS + 3, 1);
                                        m.write8(MENU_CURSOR + 2, 0);
                                    }});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(CMD_MENU_VARS + 4), 0);
    EXPECT_EQ(r.translated.read8(MENU_CURSOR + 2), 0);
}

TEST(ItemListStep, ATakesTheItemAtItsListPosition) {
    GuestCallOnBothPaths r = input({.step = 1, .pressed = JOY_A, .items = {1, 2, 3, 4, 5, 0x86, 7},
                                    .more = [](GuestMachine& m) {
                                        // Page 2 of seven items, cursor on its first row: list
                                        // position 5 * 1 + 0 = 5, where 0x86 lies. Taking the row
                                        // alone would pick item 1.
                                        m.write8(CMD_MENU_VARS + 4, 1), m.write8(CMD_MENU_VARS + 3, 2);
                                        m.write8(MENU_CURSOR + 2, 0);
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The equipped bit stays in the chosen item, so the later steps can still tell that it is
    // worn.
    EXPECT_EQ(m.read8(CHOSEN_ITEM), 0x86);
    EXPECT_EQ(m.read8(CURSOR_BLINK), 5);
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 2);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_CURSOR + 2), 0x80);
    EXPECT_EQ(m.read8(MENU_CURSOR + 3), 0);
    EXPECT_EQ(m.read8(ITEM_TAKEN), 2);
}

TEST(ItemListStep, BWithoutAMemberChoiceGoesToTheCommandList) {
    // The step is 0 in all three cases, so the substate tells them apart: 0 is the command list, 1
    // the item command at its owner step. A party of one has no owner to choose and skips that
    // step on the way back, in either game.
    for (const auto& [game, count, step, substate] : {std::tuple{0, 1, 0, 0}, std::tuple{1, 1, 0, 0}, std::tuple{1, 2, 0, 1}}) {
        const uint8_t g = uint8_t(game), n = uint8_t(count);
        GuestCallOnBothPaths r = input({.game = g, .count = n, .step = 1, .pressed = JOY_B, .items = {1, 2}});
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(CMD_MENU_STEP), step) << "game " << game << ", " << count << " members";
        EXPECT_EQ(r.translated.read8(CMD_MENU_SUBSTATE), substate) << "game " << game << ", " << count << " members";
    }
}

// ---- step 2: the action

struct ActionCase {
    const char* name;
    // `row` is the row of the action list, not the action: a party of one has no give row, so its
    // row 1 is throw away.
    uint8_t game, count, row;
    Bytes items;
    uint8_t owner_hp;
    // What the call should leave: the next step, the message number and the action in MENU_TEMP.
    uint8_t step, message, temp;
    Bytes items_after;
};

class ItemActionStep : public testing::TestWithParam<ActionCase> {};

TEST_P(ItemActionStep, AOnTheAction) {
    const ActionCase& c = GetParam();
    GuestCallOnBothPaths r = input({.game = c.game, .count = c.count, .step = 2, .pressed = JOY_A, .items = c.items,
                                    .hp = {c.owner_hp, 30, 30}, .more = [&](GuestMachine& m) {
                                        // The chosen item is the first of the list, so `items`
                                        // must not be empty and the position written below is 0.
                                        m.write8(MENU_CURSOR + 3, c.row), m.write8(CHOSEN_ITEM, c.items[0]);
                                        // Message 0x99 is used by no case, so finding it
                                        // afterwards shows that the step chose no message, as when
                                        // giving waits for a receiver.
                                        m.write8(CURSOR_BLINK, 0), m.write8(MENU_ARG, 0x99);
                                        m.write8(SPOT_3, 1);
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CMD_MENU_STEP), c.step);
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(MENU_TEMP), c.temp);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    // The setup put member 1 here, so 0 can only come from the call.
    EXPECT_EQ(m.read8(MENU_STEP), 0) << "the target preset";
    EXPECT_EQ(m.read8(MENU_CURSOR + 3), 0x80 | c.row);
    EXPECT_EQ(m.read(uint16_t(record(0) + RECORD_ITEMS), 10), padded(c.items_after));
}

// Step 3 in the result means a member must still be chosen, step 4 that the message comes next.
// Message 0x05 appears with both, so the step is what separates a fallen owner from an item
// waiting for its target. Using 0x4F keeps it but sorts the list, equipped first and the rest in
// their old order: 4F 02 81 becomes 81 4F 02. Throwing away removes nothing yet, as the question
// has still to be answered.
INSTANTIATE_TEST_SUITE_P(
    Actions, ItemActionStep,
    testing::Values(ActionCase{"UseByAFallenOwner", 1, 3, 0, {0x4F, 0x02}, 0, 4, 0x05, 0, {0x4F, 0x02}},
                    ActionCase{"UseOnAMemberWaitsForTheChoice", 1, 3, 0, {0x12, 0x02}, 30, 3, 0x05, 0, {0x12, 0x02}},
                    ActionCase{"UseAtOnceThenSorted", 1, 3, 0, {0x4F, 0x02, 0x81}, 30, 4, 0x2B, 0, {0x81, 0x4F, 0x02}},
                    ActionCase{"GiveWaitsForTheReceiver", 1, 3, 1, {0x4F}, 30, 3, 0x99, 1, {0x4F}},
                    ActionCase{"ThrowAwayAsks", 1, 3, 2, {0x02}, 30, 4, 0x02, 2, {0x02}},
                    ActionCase{"ThrowAwayRefused", 1, 3, 2, {0x4F}, 30, 4, 0x03, 2, {0x4F}},
                    ActionCase{"AloneTheSecondRowThrowsAway", 0, 1, 1, {0x02}, 30, 4, 0x02, 2, {0x02}},
                    ActionCase{"AloneTheFirstRowUses", 1, 1, 0, {0x4F}, 30, 4, 0x2B, 0, {0x4F}}),
    [](const testing::TestParamInfo<ActionCase>& i) { return std::string(i.param.name); });

// ---- step 3: the receiver

// The receiver's keys while giving: Left or Right alone turns the page of a
// receiver with six items or more; B goes back to the action.
struct ReceiverKeyCase {
    const char* name;
    uint8_t items, pressed;
    uint8_t page, step;
};

class ItemReceiverKeys : public testing::TestWithParam<ReceiverKeyCase> {};

TEST_P(ItemReceiverKeys, PageAndStep) {
    const ReceiverKeyCase& c = GetParam();
    Bytes held;
    // Items 1 to n, all with bit 7 clear, so only the number held matters for the page.
    for (uint8_t i = 1; i <= c.items; ++i) held.push_back(i);
    GuestCallOnBothPaths r = input({.step = 3, .pressed = c.pressed, .items = {0x05}, .receiver_items = held,
                                    .more = [](GuestMachine& m) {
                                        // Action 1 is give; the receiver's cursor stands on row 1,
                                        // member 1.
                                        m.write8(MENU_CURSOR + 4, 1), m.write8(MENU_TEMP, 1), m.write8(CHOSEN_ITEM, 0x05);
                                        m.write8(RECEIVER_PAGE, 0);
                                    }});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(RECEIVER_PAGE), c.page);
    EXPECT_EQ(r.translated.read8(CMD_MENU_STEP), c.step);
}

// Left and Right both turn page 0 to page 1 when there are two pages. Five items fill one page
// exactly, so the sixth is the first that makes the keys work.
INSTANTIATE_TEST_SUITE_P(
    Keys, ItemReceiverKeys,
    testing::Values(ReceiverKeyCase{"RightTurnsSixItems", 6, JOY_RIGHT, 1, 3}, ReceiverKeyCase{"LeftTurnsSixItems", 6, JOY_LEFT, 1, 3},
                    ReceiverKeyCase{"FiveItemsHaveOnePage", 5, JOY_RIGHT, 0, 3},
                    ReceiverKeyCase{"StartAndSelectTurnNothing", 6, JOY_START | JOY_SELECT, 0, 3},
                    ReceiverKeyCase{"BGoesBackToTheAction", 6, JOY_B, 0, 2}),
    [](const testing::TestParamInfo<ReceiverKeyCase>& i) { return std::string(i.param.name); });

struct GiveCase {
    const char* name;
    uint8_t receiver_row;  // party order 0, 1, 2
    Bytes items, receiver_items;
    Bytes hp;
    // `named` is the member number left in MENU_STATE, or 0x77 when the message names nobody.
    uint8_t message, named;
    Bytes owner_after, receiver_after;
};

class ItemGiveStep : public testing::TestWithParam<GiveCase> {};

TEST_P(ItemGiveStep, OutcomeAndInventories) {
    const GiveCase& c = GetParam();
    // Row and member number are the same here because the order is 0, 1, 2.
    const uint8_t receiver = c.receiver_row;
    GuestCallOnBothPaths r = input({.step = 3, .pressed = JOY_A, .items = c.items, .receiver_items = c.receiver_items,
                                    .receiver = receiver, .hp = c.hp, .more = [&](GuestMachine& m) {
                                        m.write8(MENU_CURSOR + 4, receiver), m.write8(MENU_TEMP, 1);
                                        m.write8(CHOSEN_ITEM, c.items[0]), m.write8(CURSOR_BLINK, 0);
                                        // No member has the number 0x77, so it survives only if
                                        // the step leaves the cell alone.
                                        m.write8(MENU_STATE, 0x77);
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(MENU_STATE), c.named) << "the member named";
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 4);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_CURSOR + 4), 0x80 | receiver);
    EXPECT_EQ(m.read(uint16_t(record(0) + RECORD_ITEMS), 10), padded(c.owner_after)) << "the owner";
    // When the owner gives to itself there is a single list, checked just above; `receiver_after`
    // is not looked at then.
    if (receiver) {
        EXPECT_EQ(m.read(uint16_t(record(receiver) + RECORD_ITEMS), 10), padded(c.receiver_after));
    }
}

// A full inventory without an empty slot. It serves as the receiver who has no room and as the
// owner whose own list is full.
const Bytes TEN = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A};

// The equipped bit is dropped on the way: 0x84 arrives as 0x04. 0xA1, with bit 5 set as well,
// stays where it is. Giving to oneself takes the item out and puts it at the end, so 02 03 becomes
// 03 02, and ten items are not refused as full because the slot is freed by the same move. With
// hit points 0, 0, 30 both sides have fallen and member 2 is named.
INSTANTIATE_TEST_SUITE_P(
    Gives, ItemGiveStep,
    testing::Values(
        GiveCase{"CursedEquippedStays", 1, {0xA1, 0x02}, {}, {30, 30, 30}, 0x01, 0x77, {0xA1, 0x02}, {}},
        GiveCase{"PlainEquippedGoes", 1, {0x84, 0x02}, {}, {30, 30, 30}, 0x0B, 0x77, {0x02}, {0x04}},
        GiveCase{"ReceiverFull", 2, {0x02}, TEN, {30, 30, 30}, 0x06, 0x77, {0x02}, TEN},
        GiveCase{"ToAFallenReceiver", 1, {0x02}, {}, {30, 0, 30}, 0x09, 0x77, {}, {0x02}},
        GiveCase{"ByAFallenOwner", 1, {0x02}, {}, {0, 30, 30}, 0x0A, 0x77, {}, {0x02}},
        GiveCase{"BothFallenNamesTheFirstWithHitPoints", 1, {0x02}, {}, {0, 0, 30}, 0x08, 2, {}, {0x02}},
        GiveCase{"ToTheOwnerItself", 0, {0x02, 0x03}, {}, {30, 30, 30}, 0x0C, 0x77, {0x03, 0x02}, {}},
        GiveCase{"ToTheOwnerItselfWithTenItems", 0, TEN, {}, {30, 30, 30}, 0x0C, 0x77,
                 {2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 1}, {}}),
    [](const testing::TestParamInfo<GiveCase>& i) { return std::string(i.param.name); });

// ---- step 4: the outcome

struct OutcomeCase {
    const char* name;
    // `message` is the one just shown, `answer` the choice in YES_NO: 0 is yes, 1 is no. Map group
    // 0 is the world map. Any `close` other than 0 ends the menu.
    uint8_t message, answer, map_group, close;
    Bytes items;
    uint8_t owner_hp;
    uint8_t message_after, state, substate, step, named;
    bool sequence;
    Bytes items_after;
    uint8_t owner = 0;  // member 1 beside a member 0 with hit points
};

class ItemOutcomeStep : public testing::TestWithParam<OutcomeCase> {};

TEST_P(ItemOutcomeStep, AfterTheMessage) {
    const OutcomeCase& c = GetParam();
    // Member 1 has no hit points, so the search for a member to name is put to the test: a fallen
    // owner 0 gives 0, 0, 30 and member 2, a fallen owner 1 gives 30, 0, 30 and member 0.
    Bytes hp = {30, 0, 30};
    hp[c.owner] = c.owner_hp;
    GuestCallOnBothPaths r = input({.step = 4, .items = c.items, .owner = c.owner, .hp = hp, .more = [&](GuestMachine& m) {
                                        m.write8(MENU_ARG, c.message), m.write8(YES_NO, c.answer);
                                        m.write8(MAP_GROUP, c.map_group), m.write8(CLOSE_FLAG, c.close);
                                        m.write8(CHOSEN_ITEM, c.items[0]), m.write8(CURSOR_BLINK, 0);
                                        // Row 2 of the action list, marked as chosen; only the
                                        // answer no to throwing away returns there and has to
                                        // clear the mark.
                                        m.write8(MENU_CURSOR + 3, 0x82), m.write8(MENU_STATE, 0x77);
                                        // Bit 1 is set beforehand and must survive: 0x02 becomes
                                        // 0x0A when the sequence's bit 3 is added, and stays 0x02
                                        // otherwise.
                                        m.write8(FIELD_STATUS, 0x02);
                                    }});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message_after);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), c.state);
    EXPECT_EQ(m.read8(CMD_MENU_SUBSTATE), c.substate);
    EXPECT_EQ(m.read8(CMD_MENU_STEP), c.step);
    EXPECT_EQ(m.read8(MENU_STATE), c.named);
    EXPECT_EQ(m.read8(FIELD_STATUS), c.sequence ? 0x0A : 0x02);
    EXPECT_EQ(m.read8(MENU_VALUE), 0);
    EXPECT_EQ(m.read(uint16_t(record(c.owner) + RECORD_ITEMS), 10), padded(c.items_after));
    if (c.substate == 0) {
        EXPECT_EQ(m.read8(MENU_CURSOR), 0x00) << "the command list's cursor on the item command";
    }
    if (c.step == 2) {
        EXPECT_EQ(m.read8(MENU_CURSOR + 3), 0x02) << "the action row kept, unmarked";
    }
}

// Two items despite the name: the first is the chosen one, the second shows that the list closes
// up, leaving 02 at the front, when the first is thrown away.
const Bytes ONE = {0x05, 0x02};

// State 4 closes the menu; state 1 with substate 0 returns to the command list; state 1 with step
// 4 shows another message and comes back here. Message 0x4D needs map group 0 to set the
// sequence's bit, but closes elsewhere too through the close flag. No to 0x3E leads to 0x40, which
// asks again and repeats for as long as the answer is no; yes leads to 0x3F from either.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ItemOutcomeStep,
    testing::Values(
        OutcomeCase{"SequenceOnTheWorldMap", 0x4D, 0, 0, 1, ONE, 30, 0x4D, 4, 0, 0, 0x77, true, ONE},
        OutcomeCase{"SequenceMessageElsewhere", 0x4D, 0, 3, 1, ONE, 30, 0x4D, 4, 0, 0, 0x77, false, ONE},
        OutcomeCase{"OtherMessageOnTheWorldMap", 0x4E, 0, 0, 0, ONE, 30, 0x4E, 1, 0, 0, 0x77, false, ONE},
        OutcomeCase{"BackToTheCommandList", 0x0B, 0, 3, 0, ONE, 30, 0x0B, 1, 0, 0, 0x77, false, ONE},
        OutcomeCase{"CloseFlagClosesTheMenu", 0x2B, 0, 3, 2, ONE, 30, 0x2B, 4, 0, 0, 0x77, false, ONE},
        OutcomeCase{"QuestionYes", 0x3E, 0, 3, 0, ONE, 30, 0x3F, 1, 1, 4, 0x77, false, ONE},
        OutcomeCase{"QuestionNo", 0x3E, 1, 3, 0, ONE, 30, 0x40, 1, 1, 4, 0x77, false, ONE},
        OutcomeCase{"AskedAgainNo", 0x40, 1, 3, 0, ONE, 30, 0x40, 1, 1, 4, 0x77, false, ONE},
        OutcomeCase{"AskedAgainYes", 0x40, 0, 3, 0, ONE, 30, 0x3F, 1, 1, 4, 0x77, false, ONE},
        OutcomeCase{"ThrowAwayYes", 0x02, 0, 3, 0, ONE, 30, 0x04, 1, 1, 4, 0x77, false, {0x02}},
        OutcomeCase{"ThrowAwayByAFallenOwner", 0x02, 0, 3, 0, ONE, 0, 0x07, 1, 1, 4, 2, false, {0x02}},
        OutcomeCase{"ThrowAwayByAFallenSecondMemberNamesTheFirst", 0x02, 0, 3, 0, ONE, 0, 0x07, 1, 1, 4, 0, false, {0x02},
                    1},
        OutcomeCase{"ThrowAwayCursedEquipped", 0x02, 0, 3, 0, {0xA1, 0x02}, 30, 0x01, 1, 1, 4, 0x77, false,
                    {0xA1, 0x02}},
        OutcomeCase{"ThrowAwayEquippedPlain", 0x02, 0, 3, 0, {0x85, 0x02}, 30, 0x04, 1, 1, 4, 0x77, false, {0x02}},
        OutcomeCase{"ThrowAwayNo", 0x02, 1, 3, 0, ONE, 30, 0x02, 1, 1, 2, 0x77, false, ONE}),
    [](const testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

// With no message printing, 0x0B leads back to the command list, as the table above has it. With
// the text state at 1 the same call must leave state, substate and step alone, so the next frame
// can try again.
TEST(ItemOutcomeStep, WaitsWhileTheMessagePrints) {
    GuestCallOnBothPaths r = input({.step = 4, .items = ONE, .more = [](GuestMachine& m) {
                                        m.write8(MENU_ARG, 0x0B), m.write8(TEXT_STATE, 1);
                                    }});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(CMD_MENU_STATE), 3);
    EXPECT_EQ(r.translated.read8(CMD_MENU_SUBSTATE), 1);
    EXPECT_EQ(r.translated.read8(CMD_MENU_STEP), 4);
}

}  // namespace
