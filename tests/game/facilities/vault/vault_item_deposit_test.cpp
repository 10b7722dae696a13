// The vault's item deposit run frame by frame on both paths, in both games on
// both models: the item list's pages and cursor, the member choice, the
// deposit of each kind of slot (stacking, equipped, fixed, a full kind), the
// question whether to deposit more, and the ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"
#include "vault_item_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// Offsets into a tile map of 32 cells a row: 0x0069 is row 3, column 9, and the next two lie two
// rows lower each. The member cells are on the same rows in column 1.
constexpr uint16_t DEPOSIT_ITEM_CELLS[3] = {0x0069, 0x00A9, 0x00E9};
constexpr uint16_t DEPOSIT_MEMBER_CELLS[3] = {0x0061, 0x00A1, 0x00E1};

// The parameter joins a model with a game, where game 0 is the first game and a value other than 0
// the second.
class VaultItemDeposit : public testing::TestWithParam<ItemPathConfig> {
  protected:
    // One member (so that both games go straight to the item choice) with
    // these items.
    VaultItemVisit alone(const Bytes& slots) {
        // Each call starts a new visit, so a case cannot inherit slots, counts or messages from
        // the one before.
        VaultItemVisit v(GetParam().model, GetParam().game, 1);
        v.set_items(0, slots);
        return v;
    }
    // From the opening to the item choice of a lone member.
    void to_item_choice(VaultItemVisit& v) {
        // Expects a party of one, as a larger party in the second game is asked for a member
        // first. It ends in step 5 on page 0, row 0, where the item list takes input.
        ASSERT_NO_FATAL_FAILURE(v.to_items(DEPOSIT));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_WHICH_ITEM);
        EXPECT_EQ(v.read(MENU_STEP), 4) << "the item window next, the question not asked again";
        ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    }
    // A in the item choice, then the deposit and its message.
    void deposit(VaultItemVisit& v, uint8_t pressed = A, uint8_t repeat = 0) {
        // A is taken in one frame with its sound and step 6, and the deposit is made in the next.
        // After this call slots and store have changed already, and a refusal has printed its
        // message, while the message for a kept item comes one frame later.
        ASSERT_NO_FATAL_FAILURE(v.frame(pressed, repeat));
        ASSERT_EQ(v.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(v.read(MENU_STEP), 6);
        ASSERT_NO_FATAL_FAILURE(v.frame());
    }
};

TEST_P(VaultItemDeposit, PagesOfThreeWithTheRowKeptOnTheNewPage) {
    struct Case {
        int items, row;
        uint8_t turn;
        int page_after, row_after;
    };
    // Item n is on page n / 3, row n % 3, counted from 0. With five items page 1 holds items 3 and
    // 4, so row 2 is held to row 1. With ten items Left from page 0 wraps to page 3, where item 9
    // is alone and row 1 becomes row 0.
    const Case cases[] = {
        {3, 1, RIGHT, 0, 1}, {3, 2, LEFT, 0, 2},   // one page: the page stays
        {4, 2, RIGHT, 1, 0}, {4, 0, LEFT, 1, 0},   // page 1 holds one item
        {5, 2, RIGHT, 1, 1},                       // clamped to the last of page 1
        {6, 2, RIGHT, 1, 2}, {10, 1, LEFT, 3, 0},  // full page 1; page 3 holds the tenth alone
        {10, 2, RIGHT | LEFT, 1, 2},               // Right wins
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.items) + " items, row " + std::to_string(c.row);
        Bytes slots;
        // The values stay below 0x80, since bit 7 of a slot marks an equipped item.
        for (int i = 0; i < c.items; ++i) slots.push_back(uint8_t(0x30 + i));
        VaultItemVisit v = alone(slots);
        ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
        // Up to three items need no page mark, and the window's plain bottom border stays in its
        // place.
        EXPECT_EQ(v.page_mark(), c.items >= 4 ? page_mark_of(0) : (Bytes{ITEM_BOTTOM, ITEM_BOTTOM})) << name;
        for (int i = 0; i < c.row; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_EQ(v.read(DEPOSIT_ROW), c.row) << name;
        ASSERT_NO_FATAL_FAILURE(v.frame(0, c.turn));
        EXPECT_EQ(v.read(DEPOSIT_PAGE), c.page_after) << name;
        EXPECT_EQ(v.read(DEPOSIT_ROW), c.row_after) << name;
        EXPECT_EQ(v.read(CURSOR_BLINK), 0) << name << ": the cursor drawn at once on the next frame";
        ASSERT_NO_FATAL_FAILURE(v.frame());
        // The pointer is looked for in the cell of the new row, which shows that the picture
        // follows the stored row after it was held to a shorter page.
        EXPECT_EQ(v.window_tiles(DEPOSIT_ITEM_CELLS[c.row_after], 1, 1)[0], CURSOR) << name;
        if (c.items >= 4) {
            EXPECT_EQ(v.page_mark(), page_mark_of(c.page_after)) << name;
        }
    }
}

TEST_P(VaultItemDeposit, TenItemsTurnAroundBothWaysAndUpDownNeverTurnThePage) {
    Bytes slots;
    for (int i = 0; i < 10; ++i) slots.push_back(uint8_t(0x24 + i));
    VaultItemVisit v = alone(slots);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    // The second argument carries the buttons that move the cursor. Buttons other than directions
    // must neither turn the page here nor, in the next frame, keep Left from turning it.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, A | B | SELECT | START));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0) << "other held buttons turn nothing";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT | A | B | SELECT | START));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 3) << "Left with other held buttons";
    // Right wraps from page 3 to page 0, so that the next Left starts from page 0 again. The same
    // is done between the checks below.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT | UP));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 3) << "Left with Up";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT | DOWN));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 3) << "Left with Down";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_EQ(v.read(DEPOSIT_ROW), 0) << "held to page 3's one row";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 3) << "Left from page 0";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(DEPOSIT_ROW), 0) << "page 3 has one row";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0) << "Right from page 3";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(DEPOSIT_ROW), 2) << "Up on row 0 wraps within the page";
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(DEPOSIT_ROW), 0);
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0) << "Down on row 2 wraps within the page";
    // the tenth item from page 3
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    // Page 3, row 0 is slot 3 * 3 + 0 = 9, which holds 0x24 + 9 = 0x2D.
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.store(0x2D), 1);
    EXPECT_EQ(v.items(0), (Bytes{0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0}));
}

// Each page's equipped marks; page 3 shows slot 9 alone with plain marks
// below it, whatever follows the slots in the record; the name canvas stays
// within its three lines.
TEST_P(VaultItemDeposit, EveryPageShowsItsMarksWithinItsCanvas) {
    Bytes slots;
    for (int i = 0; i < 10; ++i) slots.push_back(uint8_t(0x24 + i));
    // Slots 7 and 8 are rows 1 and 2 of page 2, so that page has one plain mark above two equipped
    // ones.
    slots[7] |= 0x80, slots[8] |= 0x80;
    VaultItemVisit v = alone(slots);
    // 0x85 has bit 7 set: a list that read on past slot 9 would put an equipped mark in row 1 of
    // page 3.
    v.set_record(0, 0x1F, 0x85);  // the bytes after the slots are not items
    v.set_record(0, 0x20, 0x07);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    // Reads column 8, just left of the pointer column, in the three item rows.
    auto marks = [&] {
        Bytes m;
        for (uint16_t cell : {0x0068, 0x00A8, 0x00E8}) m.push_back(v.window_tiles(cell, 1, 1)[0]);
        return m;
    };
    // Indexed by page: 0x68 is the plain mark and 0x6F the equipped one.
    const Bytes page_marks[4] = {{0x68, 0x68, 0x68}, {0x68, 0x68, 0x68}, {0x68, 0x6F, 0x6F}, {0x68, 0x68, 0x68}};
    for (int page : {1, 2, 3}) {
        // The pattern is laid down again before each turn, so a page that draws past the canvas is
        // told by its own number. 0xA0 bytes are ten tiles of 16 bytes.
        v.both([](GuestMachine& g) { g.fill(0x9200, 0xA0, 0x5C); });
        ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
        ASSERT_EQ(v.read(DEPOSIT_PAGE), page);
        EXPECT_EQ(marks(), page_marks[page]) << "page " << page;
        EXPECT_EQ(v.m().read(0x9200, 0xA0), Bytes(0xA0, 0x5C)) << "page " << page << ": the tiles after the canvas";
    }
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(DEPOSIT_ROW), 0) << "page 3 has one row";
}

TEST_P(VaultItemDeposit, StackingItemsLeaveACopyOrTheirSlot) {
    struct Case {
        const char* name;
        Bytes slots;
        int row;
        uint8_t stacks, stacks_after;
        int item;
        Bytes slots_after;
    };
    // ITEM_STACKS packs two counts: the high four bits count $12, the low four $16. One copy is
    // taken from its own half, so 0x31 becomes 0x21 for $12 and 0x45 becomes 0x44 for $16. A count
    // that reaches 0 empties the slot and the later items move up. A count of 0 at the start must
    // not borrow from the other half: 0x02 stays 0x02, yet the slot is emptied and the store gains
    // one.
    const Case cases[] = {
        {"three copies of $12: the slot kept", {0x85, 0x12, 0x07}, 1, 0x31, 0x21, 0x12, {0x85, 0x12, 0x07}},
        {"the last copy of $12: emptied, sorted", {0x85, 0x12, 0x07}, 1, 0x11, 0x01, 0x12, {0x85, 0x07}},
        {"$12 at count 0: emptied", {0x12, 0x07}, 0, 0x02, 0x02, 0x12, {0x07}},
        {"two copies of $16: the slot kept", {0x16, 0x07}, 0, 0x12, 0x11, 0x16, {0x16, 0x07}},
        {"the last copy of $16: emptied", {0x07, 0x16, 0x08}, 1, 0x31, 0x30, 0x16, {0x07, 0x08}},
        {"five copies of $12: four kept", {0x12, 0x07}, 0, 0x50, 0x40, 0x12, {0x12, 0x07}},
        {"two copies of $12: one kept", {0x12}, 0, 0x20, 0x10, 0x12, {0x12}},
        {"the last copy of $12 beside four of $16", {0x12, 0x07}, 0, 0x14, 0x04, 0x12, {0x07}},
        {"five copies of $16: four kept", {0x16}, 0, 0x45, 0x44, 0x16, {0x16}},
        {"three copies of $16: two kept", {0x16}, 0, 0x03, 0x02, 0x16, {0x16}},
        {"the last copy of $16 beside four of $12", {0x16, 0x07}, 0, 0x41, 0x40, 0x16, {0x07}},
        {"the last copy of $16 in row 2", {0x07, 0x08, 0x16}, 2, 0x01, 0x00, 0x16, {0x07, 0x08}},
    };
    for (const Case& c : cases) {
        VaultItemVisit v = alone(c.slots);
        v.set(ITEM_STACKS, c.stacks);
        // 99 is a marker that a recomputation would overwrite. The test sets no base value, so a
        // recomputed attack comes out as 0.
        v.set_record(0, RECORD_ATTACK, 99);
        v.set_record(0, RECORD_DEFENCE, 98);
        ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
        for (int i = 0; i < c.row; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(deposit(v));
        EXPECT_EQ(v.read(ITEM_STACKS), c.stacks_after) << c.name;
        EXPECT_EQ(v.store(c.item), 1) << c.name;
        Bytes after = c.slots_after;
        // The cases list just the filled slots; the record has ten, with 0 for an empty one.
        after.resize(10, 0);
        EXPECT_EQ(v.items(0), after) << c.name;
        // The list gets shorter exactly in those cases where the slot was emptied.
        const bool kept = c.slots_after.size() == c.slots.size();
        EXPECT_EQ(v.record(0, RECORD_ATTACK), kept ? 99 : 0) << c.name << ": recomputed only when emptied";
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_ITEM_KEPT) << c.name;
        // The member's name closed by 0xF0, put in the buffer for the message.
        EXPECT_EQ(v.m().read(NAME_BUFFER, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0})) << c.name;
        // One letter is enough to tell the two names apart.
        EXPECT_EQ(v.item_name_arg(1)[0], c.item == 0x12 ? 0x11 : 0x0D) << c.name << ": Herb or Dewdrop";
    }
}

TEST_P(VaultItemDeposit, AKindHeld99TimesEndsTheDeposit) {
    VaultItemVisit v = alone({0x07, 0x07});
    // 98 leaves room for one more: the first item brings the count to 99 and the second has to be
    // refused.
    v.set_store(0x07, 98);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.store(0x07), 99);
    EXPECT_EQ(v.items(0), (Bytes{0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(v.until_step(11));
    EXPECT_EQ(v.last_message(), MSG_DEPOSIT_MORE);
    v.expect_choice_window();
    // Yes is selected when the window opens, so A alone accepts.
    ASSERT_NO_FATAL_FAILURE(v.frame(A));  // yes
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    EXPECT_EQ(v.last_message(), MSG_WHICH_ITEM) << "the same member's items again";
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0);
    EXPECT_EQ(v.read(DEPOSIT_ROW), 0);
    // The refusal is decided after the confirm sound and step 6, so the helper's checks hold here
    // too. The message is printed in the deposit frame itself.
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.last_message(), MSG_KIND_FULL);
    // A full kind leads to step 8, the way out, and not to the question, although the member still
    // has an item.
    EXPECT_EQ(v.read(MENU_STEP), 8);
    EXPECT_EQ(v.store(0x07), 99);
    EXPECT_EQ(v.items(0), (Bytes{0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.messages().back(), MSG_ANYTHING_ELSE);
}

TEST_P(VaultItemDeposit, AFixedEquippedItemIsRefusedAndTheQuestionFollows) {
    // 0xA1 is item 0x21 with the equipped bit. The equipment byte holds the number without that
    // bit.
    VaultItemVisit v = alone({0xA1, 0x07});
    v.set_record(0, RECORD_EQUIPMENT, 0x21);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.last_message(), MSG_ITEM_FIXED);
    EXPECT_EQ(v.item_name_arg(7), (Bytes{0x19, 0x2F, 0x28, 0x27, 0x2A, 0x28, 0xF0})) << "Pledge";
    // A refusal must leave slots, equipment and store as they were, with the equipped bit still
    // set.
    EXPECT_EQ(v.items(0), (Bytes{0xA1, 0x07, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.record(0, RECORD_EQUIPMENT), 0x21);
    EXPECT_EQ(v.store(0x21), 0);
    ASSERT_NO_FATAL_FAILURE(v.until_step(10));
    // One more frame shows that step 10 holds while the text is being printed.
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 10) << "the yes/no window waits for the question";
    ASSERT_NO_FATAL_FAILURE(v.until_step(11));
    EXPECT_EQ(v.last_message(), MSG_DEPOSIT_MORE);
    EXPECT_EQ(v.frames().back().sfx, SFX_CHOICE);
    EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0)) << "the equipped test's scratch cleared with the window";
    auto marks = [&] { return Bytes{v.window_tiles(CHOICE_CURSORS[0], 1, 1)[0], v.window_tiles(CHOICE_CURSORS[1], 1, 1)[0]}; };
    // Directions count through the second argument of frame, so the same buttons given as newly
    // pressed must not move the answer.
    ASSERT_NO_FATAL_FAILURE(v.frame(UP | DOWN | LEFT | RIGHT | SELECT));
    EXPECT_EQ(v.read(MENU_STEP), 11) << "Select and newly pressed directions answer nothing";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(VAULT_ANSWER), 1) << "Up from yes wraps to no";
    EXPECT_EQ(marks(), (Bytes{BLANK, CURSOR}));
    // With two answers Up and Down both change to the other one, so a second Up is back on yes.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(VAULT_ANSWER), 0);
    EXPECT_EQ(marks(), (Bytes{CURSOR, BLANK}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));  // no
    EXPECT_EQ(v.frames().back().sfx, SFX_CONFIRM);
    // The frame of A plays the sound; the answer is carried out in the next one, which sets
    // substate 4.
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_DEPOSIT, MSG_WHICH_ITEM, MSG_ITEM_FIXED, MSG_DEPOSIT_MORE,
                                              MSG_ANYTHING_ELSE}));
    ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
}

TEST_P(VaultItemDeposit, AnEquippedItemLeavesItsEquipmentByteAndTheValuesAreRecomputed) {
    // $85 worn in the second equipment byte; in the first game the fourth
    // byte is never searched
    VaultItemVisit v = alone({0x07, 0x85});
    // The item to deposit is 0x05, found in the second and the fourth byte. The search stops at
    // the first match, so in the second game too the fourth byte keeps its 0x05.
    v.set_record(0, RECORD_EQUIPMENT, 0x03);
    v.set_record(0, RECORD_EQUIPMENT + 1, 0x05);
    v.set_record(0, RECORD_EQUIPMENT + 3, 0x05);
    v.set_record(0, RECORD_BASE_ATTACK, 10);
    v.set_record(0, RECORD_BASE_DEFENCE, 20);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.items(0), (Bytes{0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.store(0x05), 1);
    EXPECT_EQ(v.m().read(uint16_t(record_address(0) + RECORD_EQUIPMENT), 4), (Bytes{0x03, 0x00, 0x00, 0x05}));
    // The attack is 10 + 10 = 20: the weapon 0x03 stays worn, so its value still counts after the
    // recomputation.
    EXPECT_EQ(v.record(0, RECORD_ATTACK), 10 + 10) << "base and the value of $03";
    EXPECT_EQ(v.record(0, RECORD_DEFENCE), 20 + 20) << "base and the fourth byte's $05";
}

// The item named in the message, a refused fixed one or one deposited from
// its equipment byte (armour in the second, a shield in the third).
TEST_P(VaultItemDeposit, TheItemIsNamedAndItsEquipmentByteCleared) {
    struct Case {
        const char* name;
        uint8_t slot;
        bool fixed;
        Bytes equipment_after;
    };
    // The slots are the item numbers with bit 7 set: 0xBA is 0x3A in the second byte, 0xC1 is 0x41
    // in the third. 0x85 is marked equipped, but no equipment byte holds 0x05, so nothing is
    // cleared and the item is still deposited.
    const Case cases[] = {{"FixedItem5E", 0xDE, true, {0x04, 0x3A, 0x41, 0x5E}},
                          {"Armour", 0xBA, false, {0x04, 0x00, 0x41, 0x5E}},
                          {"Shield", 0xC1, false, {0x04, 0x3A, 0x00, 0x5E}},
                          {"WeaponNotWorn", 0x85, false, {0x04, 0x3A, 0x41, 0x5E}}};
    for (const Case& c : cases) {
        VaultItemVisit v = alone({0x07, c.slot});
        v.both([](GuestMachine& g) { g.write(uint16_t(record_address(0) + RECORD_EQUIPMENT), Bytes{0x04, 0x3A, 0x41, 0x5E}); });
        const uint8_t item = c.slot & 0x7F;
        // The expected name is fetched through the game's own routine, with the item number in L
        // and the target address in DE, so no name has to be written out in the test. This is done
        // before the walk, which may use the buffer itself.
        v.both([&](GuestMachine& g) { g.set_hl(uint16_t(0x0B00 | item)), g.set_de(BG_SAVE_BUFFER); });
        // An empty difference means that the compared runs of the routine agreed.
        ASSERT_EQ(v.pair.call(0x00, 0x0903).difference, "");
        Bytes name;
        // The copy ends at 0xF0, and the limit of 16 keeps the loop finite should that byte not
        // appear. The 0xF0 is then added so that the end of the name is compared too.
        for (uint16_t a = BG_SAVE_BUFFER; v.read(a) != 0xF0 && name.size() < 16; ++a) name.push_back(v.read(a));
        name.push_back(0xF0);
        ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(deposit(v));
        // The name is in place in the deposit frame already, for a refused item and for a kept
        // one, whose message follows a frame later.
        EXPECT_EQ(v.item_name_arg(name.size()), name) << c.name;
        EXPECT_EQ(v.store(item), c.fixed ? 0 : 1) << c.name;
        EXPECT_EQ(v.m().read(uint16_t(record_address(0) + RECORD_EQUIPMENT), 4), c.equipment_after) << c.name;
        if (c.fixed) {
            EXPECT_EQ(v.last_message(), MSG_ITEM_FIXED) << c.name;
        }
    }
}

TEST_P(VaultItemDeposit, TheFourthEquipmentByteIsSearchedInTheSecondGameOnly) {
    VaultItemVisit v = alone({0x85});
    // With 0x05 in the fourth byte alone, the first game finds no match: the byte stays, and the
    // item still goes into the store.
    v.set_record(0, RECORD_EQUIPMENT + 3, 0x05);
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    ASSERT_NO_FATAL_FAILURE(deposit(v));
    EXPECT_EQ(v.record(0, RECORD_EQUIPMENT + 3), GetParam().game ? 0x00 : 0x05);
    EXPECT_EQ(v.store(0x05), 1);
}

TEST_P(VaultItemDeposit, TheLastItemEndsWithoutTheQuestionAndAFallenMemberHasItsMessage) {
    // Bit 7 of the status marks a fallen member. The deposit works the same for both values, and
    // the message differs.
    for (uint8_t status : {0x00, 0x80}) {
        VaultItemVisit v = alone({0x07});
        v.set_record(0, RECORD_STATUS, status);
        // If this byte were counted as an item, the member would not seem empty and the question
        // would follow.
        v.set_record(0, 0x1F, 0x85);  // the spells after the slots hold no item
        ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
        ASSERT_NO_FATAL_FAILURE(deposit(v));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), status ? MSG_ITEM_KEPT_FALLEN : MSG_ITEM_KEPT);
        ASSERT_NO_FATAL_FAILURE(v.settle());
        // Substate 4 with step 0 is the way back, entered from the message without steps 10 and
        // 11.
        EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
        EXPECT_EQ(v.read(MENU_STEP), 0);
        ASSERT_NO_FATAL_FAILURE(v.until_back());
        EXPECT_EQ(v.messages().back(), MSG_ANYTHING_ELSE) << "no question";
        EXPECT_EQ(v.store(0x07), 1);
    }
}

TEST_P(VaultItemDeposit, BOrStartEndsTheDepositAndWinsOverA) {
    // With A and B together the item must stay in its slot and out of the store, as the checks at
    // the end of the loop show.
    for (uint8_t cancel : {B, START, uint8_t(A | B)}) {
        VaultItemVisit v = alone({0x07});
        ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
        ASSERT_NO_FATAL_FAILURE(v.frame(UP | DOWN | LEFT | RIGHT | SELECT));
        EXPECT_EQ(v.read(MENU_STEP), 5) << "Select and newly pressed directions do nothing";
        ASSERT_NO_FATAL_FAILURE(v.frame(cancel));
        EXPECT_EQ(v.read(MENU_STEP), 8);
        EXPECT_EQ(v.last_message(), MSG_NOTHING_MOVED);
        // One frame is too short for the message to finish, so the substate must still be 3. A
        // cancel also plays no confirm sound.
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(MENU_SUBSTATE), 3) << "the way back waits for the message";
        EXPECT_EQ(v.frames().back().sfx, NO_SOUND);
        ASSERT_NO_FATAL_FAILURE(v.until_back());
        EXPECT_EQ(v.items(0), (Bytes{0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(v.store(0x07), 0);
        ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
    }
}

TEST_P(VaultItemDeposit, AWithRightTakesTheLastItemOfTheNewPage) {
    VaultItemVisit v = alone({0x01, 0x02, 0x03, 0x04, 0x05});
    ASSERT_NO_FATAL_FAILURE(to_item_choice(v));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    // The page turns before A is taken. Row 2 of page 0 moves to page 1, is held to row 1 there,
    // and A takes slot 3 + 1 = 4, which holds 0x05.
    ASSERT_NO_FATAL_FAILURE(deposit(v, A, RIGHT));
    EXPECT_EQ(v.store(0x05), 1) << "the fifth item, the last of page 1";
    EXPECT_EQ(v.items(0), (Bytes{0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0, 0}));
}

TEST_P(VaultItemDeposit, WithoutItemsTheDepositEnds) {
    VaultItemVisit v = alone({});
    ASSERT_NO_FATAL_FAILURE(v.to_items(DEPOSIT));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_NO_ITEMS);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, 0xF0}));
    // With nothing to list the path goes straight from the message to step 8, without an item
    // window.
    EXPECT_EQ(v.read(MENU_STEP), 8);
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_DEPOSIT, MSG_NO_ITEMS, MSG_ANYTHING_ELSE}));
}

TEST_P(VaultItemDeposit, TheFirstGameHasNoMemberChoiceWithThreeMembers) {
    VaultItemVisit v(GetParam().model, GetParam().game, 3);
    // Two members have items, so a member choice would have something to offer; the first game
    // still goes to the items of the member at position 0.
    v.set_items(0, {0x07});
    v.set_items(1, {0x08});
    ASSERT_NO_FATAL_FAILURE(v.to_items(DEPOSIT));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), GetParam().game ? MSG_WHICH_DEPOSITOR : MSG_WHICH_ITEM);
    ASSERT_NO_FATAL_FAILURE(v.settle());
    if (GetParam().game) {
        EXPECT_EQ(v.read(MENU_STEP), 2);
        // The window is two rows high for each member and three more: 9 rows for three members, 7
        // for two.
        EXPECT_EQ(v.window_tiles(MEMBER_CHOICE_WINDOW, 8, 9), member_window_tiles(3));
    } else {
        EXPECT_EQ(v.read(MENU_STEP), 5);
        // In the first game these cells must still show the field beneath.
        EXPECT_EQ(v.window_tiles(MEMBER_CHOICE_WINDOW, 8, 9), rectangle(v.field_area_tiles(), 0, 8, 9))
            << "no member window";
    }
}

INSTANTIATE_TEST_SUITE_P(Configs, VaultItemDeposit, all_item_path_configs(), config_name);

// The member choice: the second game with two or three members.
class VaultItemDepositMembers : public testing::TestWithParam<uint32_t> {
  protected:
    // Game 1 is the second game, the one that asks for the member, and 3 is the size of the party.
    VaultItemVisit v{GetParam(), 1, 3};
    // Ends in step 2 with the member at position 0 highlighted and its first page on show.
    void to_member_choice() {
        ASSERT_NO_FATAL_FAILURE(v.to_items(DEPOSIT));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.last_message(), MSG_WHICH_DEPOSITOR);
        ASSERT_NO_FATAL_FAILURE(v.until_step(2));
    }
};

TEST_P(VaultItemDepositMembers, TheWindowMarksAndPagesOfTheHighlightedMember) {
    v.set_items(0, {0x01, 0x02});
    v.set_items(1, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    v.set_record(1, RECORD_STATUS, 0x80);
    ASSERT_NO_FATAL_FAILURE(to_member_choice());
    EXPECT_EQ(v.window_tiles(0x0066, 1, 1)[0], 0x7E);
    EXPECT_EQ(v.window_tiles(0x00A6, 1, 1)[0], 0x51) << "the fallen member's mark";
    // MENU_TEMP holds the item count of the highlighted member and has to follow the cursor, since
    // the number of pages comes from it.
    EXPECT_EQ(v.read(MENU_TEMP), 2);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0) << "two items: one page";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(DEPOSITOR), 1);
    EXPECT_EQ(v.read(MENU_TEMP), 7);
    EXPECT_EQ(v.page_mark(), page_mark_of(0));
    // Seven items fill pages 0 to 2, so Left from page 0 wraps to page 2.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, LEFT));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 2);
    EXPECT_EQ(v.page_mark(), page_mark_of(2));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, A | B | SELECT | START));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 2) << "held buttons other than Up and Down keep the page";
    EXPECT_EQ(v.read(DEPOSIT_ROW), 0) << "the row stays";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(DEPOSITOR), 0);
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0) << "another member: its first page";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(DEPOSITOR), 2) << "Up wraps";
    // From position 2 Down wraps to 0, and the second Down reaches member 1, whose page starts at
    // 0 again before Right turns it to 1.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));  // member 1 on page 1
    EXPECT_EQ(v.frames().back().sfx, SFX_CONFIRM);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WHICH_ITEM);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 5), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 4) << "the windows wait for the message";
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 1) << "the page on show stays";
    for (int p = 0; p < 3; ++p) {
        // The mark of the chosen member stays beside the item list, and the other two positions
        // are blank.
        EXPECT_EQ(v.window_tiles(DEPOSIT_MEMBER_CELLS[p], 1, 1)[0], p == 1 ? CHOSEN : BLANK) << "position " << p;
    }
    // Page 1, row 0 is slot 3, which holds 0x04. The three items behind it move up one slot.
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.store(0x04), 1) << "the first item of page 1";
    EXPECT_EQ(v.items(1), (Bytes{0x01, 0x02, 0x03, 0x05, 0x06, 0x07, 0, 0, 0, 0}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_ITEM_KEPT_FALLEN);
}

TEST_P(VaultItemDepositMembers, AMovePageTurnAndAInOneFramePageTheChosenMembersItems) {
    // member 0 has seven items, member 1 two: Down, Left and A together
    // must not leave page 2 of member 0's items for member 1
    v.set_items(0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    v.set_items(1, {0x08, 0x09});
    ASSERT_NO_FATAL_FAILURE(to_member_choice());
    // The move to member 1 has to come first and reset the page; the turn must then go by that
    // member's two items, which make one page, so page 0 remains.
    ASSERT_NO_FATAL_FAILURE(v.frame(A, DOWN | LEFT));
    // Bit 7 is masked off, so the check is on the position alone.
    EXPECT_EQ(v.read(DEPOSITOR) & 0x7F, 1);
    EXPECT_EQ(v.read(DEPOSIT_PAGE), 0);
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    // Up from row 0 wraps to row 1, the last of the two items, so A takes 0x09.
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.store(0x09), 1);
    EXPECT_EQ(v.store(0x00), 0) << "no empty slot deposited";
    EXPECT_EQ(v.items(1), (Bytes{0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_P(VaultItemDepositMembers, AnEmptyMemberOffersAnotherMember) {
    for (bool yes : {true, false}) {
        // Member 1 gets no items, so choosing it leads to the refusal and on to the question.
        VaultItemVisit w(GetParam(), 1, 2);
        w.set_items(0, {0x07});
        ASSERT_NO_FATAL_FAILURE(w.to_items(DEPOSIT));
        ASSERT_NO_FATAL_FAILURE(w.until_step(2));
        EXPECT_EQ(w.window_tiles(MEMBER_CHOICE_WINDOW, 8, 7), member_window_tiles(2));
        ASSERT_NO_FATAL_FAILURE(w.frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(w.frame(A));
        ASSERT_NO_FATAL_FAILURE(w.frame());
        EXPECT_EQ(w.last_message(), MSG_NO_ITEMS);
        EXPECT_EQ(w.m().read(NAME_BUFFER, 5), (Bytes{0x0B, 0x35, 0x28, 0x31, 0xF0}));
        ASSERT_NO_FATAL_FAILURE(w.until_step(14));
        ASSERT_NO_FATAL_FAILURE(w.frame());
        EXPECT_EQ(w.read(MENU_STEP), 14) << "the yes/no window waits for the question";
        ASSERT_NO_FATAL_FAILURE(w.until_step(15));
        EXPECT_EQ(w.last_message(), MSG_ANOTHER_MEMBER);
        w.expect_choice_window();
        if (!yes) {
            ASSERT_NO_FATAL_FAILURE(w.frame(0, DOWN));
        }
        ASSERT_NO_FATAL_FAILURE(w.frame(A));
        // The answer is carried out one frame after A: yes goes back to step 0, and the member
        // question is printed a frame later; no goes to substate 4.
        ASSERT_NO_FATAL_FAILURE(w.frame());
        if (yes) {
            EXPECT_EQ(w.read(MENU_STEP), 0);
            ASSERT_NO_FATAL_FAILURE(w.frame());
            EXPECT_EQ(w.last_message(), MSG_WHICH_DEPOSITOR);
            // Member 1 was chosen before, so a position of 0 shows that the choice starts afresh.
            EXPECT_EQ(w.read(DEPOSITOR), 0) << "the member choice from position 0";
            ASSERT_NO_FATAL_FAILURE(w.until_step(2));
            EXPECT_EQ(w.read(DEPOSIT_PAGE), 0);
        } else {
            EXPECT_EQ(w.read(MENU_SUBSTATE), 4);
            ASSERT_NO_FATAL_FAILURE(w.until_back());
            EXPECT_EQ(w.messages(), (std::vector<int>{MSG_DEPOSIT, MSG_WHICH_DEPOSITOR, MSG_NO_ITEMS,
                                                      MSG_ANOTHER_MEMBER, MSG_ANYTHING_ELSE}));
            ASSERT_NO_FATAL_FAILURE(w.expect_outside_untouched());
        }
    }
}

// The member at party position 2 deposits: its items counted, listed and
// sorted.
TEST_P(VaultItemDepositMembers, ThePositionTwoMemberDeposits) {
    v.set_items(0, {0x01});
    // Position 1 is left without items, so the four items counted after Up can belong to position
    // 2 alone.
    v.set_items(2, {0x07, 0x08, 0x09, 0x0A});
    ASSERT_NO_FATAL_FAILURE(to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(DEPOSITOR), 2);
    EXPECT_EQ(v.read(MENU_TEMP), 4);
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_WHICH_ITEM);
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    EXPECT_EQ(v.page_mark(), page_mark_of(0)) << "four items: two pages";
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.store(0x07), 1);
    EXPECT_EQ(v.items(2), (Bytes{0x08, 0x09, 0x0A, 0, 0, 0, 0, 0, 0, 0})) << "sorted";
    // Sorting must touch the depositing member's slots and no others.
    EXPECT_EQ(v.items(0), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// B or Start ends the member choice, also with A; Select and newly pressed
// directions do nothing; the member marks stay in the member window.
TEST_P(VaultItemDepositMembers, BInTheMemberChoiceEnds) {
    // The cast gives both elements the same type, which the braced list needs.
    for (uint8_t cancel : {uint8_t(A | B), START}) {
        VaultItemVisit w(GetParam(), 1, 3);
        w.set_items(0, {0x07});
        ASSERT_NO_FATAL_FAILURE(w.to_items(DEPOSIT));
        ASSERT_NO_FATAL_FAILURE(w.until_step(2));
        // Had a direction been taken here, the position would have left 0 or the page would have
        // turned.
        ASSERT_NO_FATAL_FAILURE(w.frame(UP | DOWN | LEFT | RIGHT | SELECT));
        EXPECT_EQ(w.read(MENU_STEP), 2);
        EXPECT_EQ(w.read(DEPOSITOR), 0);
        ASSERT_NO_FATAL_FAILURE(w.frame(cancel));
        EXPECT_EQ(w.last_message(), MSG_NOTHING_MOVED);
        EXPECT_EQ(w.read(MENU_STEP), 8);
        ASSERT_NO_FATAL_FAILURE(w.until_back());
        ASSERT_NO_FATAL_FAILURE(w.expect_outside_untouched());
    }
}

// A whole deposit with the member choice and the question: of the item
// paths only the step dispatch starts in the interpreter.
TEST_P(VaultItemDepositMembers, OnlyTheStepDispatchFallsBack) {
    v.set_items(1, {0x07, 0x08});
    // Switched on before the walk, so that the whole path is tracked; the switch is scoped and
    // ends with the test.
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(to_member_choice());
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_step(11));
    // Yes brings back the same member's items. The second deposit takes the last one, so the path
    // then ends without asking again.
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_step(5));
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_back());
    EXPECT_EQ(v.items(1), Bytes(10, 0));
    // The sites are written as bank and address. A further site turning up here would mean that
    // another part of the path starts in the interpreter.
    expect_rom_fallback_sites(v.m().ctx(), (std::vector<std::string>{"1D:430D", "1D:445C", "1D:474E"}));
}

// The helper used here takes the model's value and not the parameter info, so a lambda unwraps it.
INSTANTIATE_TEST_SUITE_P(Models, VaultItemDepositMembers, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return model_name(info.param); });

}  // namespace
