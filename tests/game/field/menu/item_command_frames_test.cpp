// The item command under the command menu's frame driver, on both paths and
// both models: a party of one starting on its item list with two actions and
// throwing an item away (yes, no, refused); a member holding nothing; a give
// to another member with the receiver's window turned to its second page; the
// item list's second page and the cursor kept within it; a spot item that
// closes the menu after its message; the go-on item's question asked until
// it is answered yes. Messages are not read to their end: once
// a message has started printing, its printing state is cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t TEXT_STATE = 0xC808, YES_NO = 0xC81F, FIELD_STATUS = 0xC8EC, SPOT_3 = 0xD288;
constexpr uint16_t RECEIVER_PAGE = 0xD453, ITEM_CURSOR = 0xC8B2, PAGE_SHOWN = 0xC912;
constexpr uint16_t WORLD_STATE = 0xD276, SEQ_ACTIVE = 0xCBA2;
constexpr uint16_t ACTION_CURSOR = 0xC8B3;
constexpr uint8_t ITEM_STEP_OUTCOME = 4, TILE_BLANK = 0x7E, CURSOR_TILE = 0x60, CHOSEN_TILE = 0x61;
constexpr uint8_t PAGE_DIGIT_1 = 0x71, PAGE_END = 0x62;

Bytes padded(Bytes b) {
    b.resize(10, 0);
    return b;
}

class ItemFlow {
  public:
    ItemFlow(uint32_t model, uint8_t game, uint8_t count, const std::vector<Bytes>& items) : menu_(model) {
        menu_.both([&](GuestMachine& m) {
            MenuParty p;
            p.game = game, p.count = count;
            menu_party(m, p);
            for (size_t i = 0; i < items.size(); ++i) m.write(uint16_t(record(int(i)) + 0x15), padded(items[i]));
        });
    }
    // The menu open, A on the item command, its first step drawn and printed.
    void start() {
        menu_.open();
        press(JOY_A);
    }
    // A frame with `pressed`, then the draw and print frames that follow.
    const MenuFrame& press(uint8_t pressed) {
        const MenuFrame* f = &menu_.frame(pressed);
        for (int i = 0; i < 4 && (f->state == MENU_DRAW || f->state == MENU_PRINT); ++i) {
            f = &menu_.frame();
            if (f->msg_group == 1 && f->text_state) {
                printed_.push_back(f->msg_index);
                EXPECT_EQ(f->text_bank, 0x2B) << "message " << int(f->msg_index) << " from the menu's message bank";
            }
        }
        return *f;
    }
    // The message's printing ended (the answer given where it asks).
    void message_read(uint8_t answer = 0) {
        menu_.both([answer](GuestMachine& m) {
            m.write8(TEXT_STATE, 0), m.write8(YES_NO, answer);
        });
    }
    const MenuFrame& idle() { return press(0); }
    GuestMachine& m() { return menu_.translated(); }
    void both(const std::function<void(GuestMachine&)>& step) { menu_.both(step); }
    // The group-1 messages that started printing, in order.
    const std::vector<uint8_t>& printed() const { return printed_; }

  private:
    MenuFrames menu_;
    std::vector<uint8_t> printed_;
};

class ItemCommandFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(ItemCommandFrames, AloneTheListComesFirstAndThrowingAwayAsks) {
    ItemFlow flow(GetParam(), 0, 1, {{0x4F, 0x02, 0x03}});
    flow.start();
    MenuFrame f = flow.idle();
    EXPECT_EQ(f.substate, 1);
    EXPECT_EQ(f.step, 1) << "no member to choose";
    EXPECT_EQ(f.state, MENU_INPUT);
    f = flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 1);
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, 2);
    EXPECT_EQ(f.tile(2, 7), 0x19) << "the second action row is the throw-away";
    f = flow.press(JOY_DOWN);
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    ASSERT_EQ(flow.printed(), (Bytes{0x02})) << "the question";
    flow.message_read(1);  // no
    f = flow.idle();
    EXPECT_EQ(f.step, 2) << "back to the action, the same item";
    EXPECT_EQ(flow.m().read8(0xC908), 0x02);
    f = flow.press(JOY_A);  // the throw-away row again
    flow.message_read(0);   // yes
    f = flow.idle();
    EXPECT_EQ(flow.printed(), (Bytes{0x02, 0x02, 0x04}));
    EXPECT_EQ(flow.m().read(uint16_t(record(0) + 0x15), 10), padded({0x4F, 0x03}));
    flow.message_read();
    f = flow.idle();
    EXPECT_EQ(f.substate, 0) << "back to the command list";
    EXPECT_EQ(f.cursor, 0x00);
}

TEST_P(ItemCommandFrames, AnItemThatMayNotBeThrownAway) {
    ItemFlow flow(GetParam(), 0, 1, {{0x4F}});
    flow.start();
    flow.press(JOY_A);
    flow.press(JOY_DOWN);
    const MenuFrame& f = flow.press(JOY_A);
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    EXPECT_EQ(flow.printed(), (Bytes{0x03}));
}

TEST_P(ItemCommandFrames, AMemberHoldingNothing) {
    ItemFlow flow(GetParam(), 1, 3, {{}, {0x02}, {}});
    flow.start();
    const MenuFrame& f = flow.press(JOY_A);
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    EXPECT_EQ(flow.printed(), (Bytes{0x00}));
}

TEST_P(ItemCommandFrames, GiveToAnotherMemberWithItsSecondPage) {
    ItemFlow flow(GetParam(), 1, 3, {{0x05, 0x02}, {1, 2, 3, 4, 6, 7}, {}});
    flow.start();
    MenuFrame f = flow.press(JOY_A);  // member 0
    EXPECT_EQ(f.step, 1);
    f = flow.press(JOY_A);  // its first item
    EXPECT_EQ(f.step, 2);
    f = flow.press(JOY_DOWN);
    f = flow.press(JOY_A);  // give
    EXPECT_EQ(f.step, 3);
    f = flow.press(JOY_DOWN);  // member 1
    EXPECT_EQ(flow.m().read8(0xC905), 1);
    EXPECT_EQ(f.tile(17, 15), PAGE_DIGIT_1) << "the receiver's window with its page mark";
    EXPECT_EQ(f.tile(18, 15), PAGE_END);
    f = flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(RECEIVER_PAGE), 1) << "six items: its second page";
    EXPECT_EQ(f.tile(17, 15), PAGE_DIGIT_1 + 1);
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    EXPECT_EQ(flow.printed(), (Bytes{0x0B}));
    EXPECT_EQ(flow.m().read(uint16_t(record(0) + 0x15), 10), padded({0x02}));
    EXPECT_EQ(flow.m().read(uint16_t(record(1) + 0x15), 10), padded({1, 2, 3, 4, 6, 7, 5}));
    flow.message_read();
    f = flow.idle();
    EXPECT_EQ(f.substate, 0);
    EXPECT_EQ(f.state, MENU_INPUT) << "the command list drawn and printed again";
}

TEST_P(ItemCommandFrames, TheListsSecondPageKeepsTheCursorWithin) {
    ItemFlow flow(GetParam(), 1, 2, {{1, 2, 3, 4, 5, 6}, {}});
    flow.start();
    flow.press(JOY_A);
    for (int i = 0; i < 3; ++i) flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 3);
    MenuFrame f = flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(PAGE_SHOWN), 1);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 0);
    EXPECT_EQ(f.tile(9, 12), TILE_BLANK) << "the mark on the first page's row erased";
    // The erase drew the hidden phase: the mark comes back on its row of the
    // new page with the next visible phase, 15 frames on.
    for (int i = 1; i < 15; ++i) ASSERT_EQ(flow.idle().tile(9, 6), TILE_BLANK) << "frame " << i;
    EXPECT_EQ(flow.idle().tile(9, 6), CURSOR_TILE);
    for (const uint8_t other : {JOY_DOWN, JOY_UP, uint8_t(JOY_START | JOY_SELECT)}) {
        flow.press(other);
        EXPECT_EQ(flow.m().read8(PAGE_SHOWN), 1) << "a page of one row: only Left and Right turn it, not " << int(other);
    }
    flow.press(JOY_LEFT);
    EXPECT_EQ(flow.m().read8(PAGE_SHOWN), 0);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 0);
}

// The item and action cursors on each of their rows, wrapping: five items
// alone (two actions), then three members (three actions).
TEST_P(ItemCommandFrames, TheCursorsStandOnTheirRows) {
    auto expect_mark = [](const MenuFrame& f, int column, int first_row, int rows, int at, const char* what) {
        for (int r = 0; r < rows; ++r) {
            EXPECT_EQ(f.tile(column, first_row + 2 * r), r == at ? CURSOR_TILE : TILE_BLANK) << what << " row " << r << ", cursor on " << at;
        }
    };
    ItemFlow alone(GetParam(), 0, 1, {{1, 2, 3, 4, 5}});
    alone.start();
    MenuFrame f = alone.idle();
    ASSERT_EQ(f.step, 1);
    for (int row = 0; row < 5; ++row) {
        expect_mark(f, 9, 6, 5, row, "item");
        f = alone.press(JOY_DOWN);
    }
    expect_mark(f, 9, 6, 5, 0, "item");
    alone.press(JOY_A);
    f = alone.idle();  // the cursor comes with the first input frame
    ASSERT_EQ(f.step, 2);
    expect_mark(f, 1, 5, 3, 0, "action");
    f = alone.press(JOY_DOWN);
    expect_mark(f, 1, 5, 3, 1, "action");
    f = alone.press(JOY_DOWN);
    EXPECT_EQ(alone.m().read8(ACTION_CURSOR), 0) << "two actions alone";
    expect_mark(f, 1, 5, 3, 0, "action");

    ItemFlow three(GetParam(), 1, 3, {{0x05}, {}, {}});
    three.start();
    f = three.idle();
    for (int row = 0; row < 3; ++row) {
        expect_mark(f, 1, 3, 3, row, "member");
        f = three.press(JOY_DOWN);
    }
    expect_mark(f, 1, 3, 3, 0, "member");
    three.press(JOY_A);
    three.press(JOY_A);
    f = three.idle();
    ASSERT_EQ(f.step, 2);
    for (int row = 0; row < 3; ++row) {
        expect_mark(f, 1, 5, 3, row, "action");
        f = three.press(JOY_DOWN);
    }
    expect_mark(f, 1, 5, 3, 0, "action");
    three.press(JOY_DOWN);
    three.press(JOY_A);  // give
    f = three.idle();
    ASSERT_EQ(f.step, 3);
    for (int row = 0; row < 3; ++row) {
        expect_mark(f, 1, 11, 3, row, "receiver");
        f = three.press(JOY_DOWN);
    }
    expect_mark(f, 1, 11, 3, 0, "receiver");
}

// B on the action goes back to the item: the action's mark erased, the item
// unchosen and its cursor blinking on the same row.
TEST_P(ItemCommandFrames, BackFromTheActionToTheItem) {
    ItemFlow flow(GetParam(), 0, 1, {{1, 2, 3}});
    flow.start();
    flow.press(JOY_DOWN);
    flow.press(JOY_A);
    MenuFrame f = flow.idle();
    ASSERT_EQ(f.step, 2);
    EXPECT_EQ(f.tile(9, 8), CHOSEN_TILE) << "the item chosen";
    EXPECT_EQ(f.tile(1, 5), CURSOR_TILE) << "the action cursor";
    flow.press(JOY_B);
    f = flow.idle();
    EXPECT_EQ(f.step, 1);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 1);
    EXPECT_EQ(f.tile(9, 8), CURSOR_TILE) << "the item's cursor again";
    EXPECT_EQ(f.tile(1, 5), TILE_BLANK) << "the action's cursor erased";
    f = flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(ITEM_CURSOR), 2);
}

// B on the receiver goes back to the action: the receiver's mark erased,
// the give row unchosen under the action cursor.
TEST_P(ItemCommandFrames, BackFromTheReceiverToTheAction) {
    ItemFlow flow(GetParam(), 1, 3, {{0x05}, {}, {}});
    flow.start();
    flow.press(JOY_A);
    flow.press(JOY_A);
    flow.press(JOY_DOWN);
    flow.press(JOY_A);  // give
    MenuFrame f = flow.idle();
    ASSERT_EQ(f.step, 3);
    EXPECT_EQ(f.tile(1, 11), CURSOR_TILE) << "the receiver's cursor";
    flow.press(JOY_B);
    f = flow.idle();
    EXPECT_EQ(f.step, 2);
    EXPECT_EQ(f.tile(1, 11), TILE_BLANK) << "the receiver's cursor erased";
    EXPECT_EQ(f.tile(1, 7), CURSOR_TILE) << "the give row under the action cursor again";
}

TEST_P(ItemCommandFrames, ASpotItemClosesTheMenu) {
    ItemFlow flow(GetParam(), 0, 1, {{0x4F}});
    flow.both([](GuestMachine& m) { m.write8(SPOT_3, 1); });
    flow.start();
    flow.press(JOY_A);
    MenuFrame f = flow.press(JOY_A);  // use
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    EXPECT_EQ(flow.printed(), (Bytes{0x2B}));
    EXPECT_EQ(flow.m().read8(SPOT_3), 2);
    flow.message_read();
    f = flow.idle();
    EXPECT_EQ(f.state, MENU_CLOSE);
    f = flow.idle();
    EXPECT_EQ(flow.m().read8(FIELD_STATUS) & 0x02, 0) << "the menu closed";
    EXPECT_EQ(flow.m().read(uint16_t(record(0) + 0x15), 10), padded({0x4F})) << "the item stays";
}

// The go-on item asks until it is answered yes: no, no, then yes; the world
// changed, so no field sequence takes the menu's place.
TEST_P(ItemCommandFrames, TheGoOnQuestionAsksUntilYes) {
    ItemFlow flow(GetParam(), 0, 3, {{0x5F}, {}, {}});
    flow.both([](GuestMachine& m) { m.write8(WORLD_STATE, 1); });
    flow.start();
    flow.press(JOY_A);                // member 0
    flow.press(JOY_A);                // its item
    MenuFrame f = flow.press(JOY_A);  // use
    EXPECT_EQ(f.step, ITEM_STEP_OUTCOME);
    ASSERT_EQ(flow.printed(), (Bytes{0x3E}));
    for (const uint8_t answer : {1, 1, 0}) {
        flow.message_read(answer);
        f = flow.idle();
    }
    EXPECT_EQ(flow.printed(), (Bytes{0x3E, 0x40, 0x40, 0x3F}));
    flow.message_read();
    f = flow.idle();
    EXPECT_EQ(f.substate, 0) << "back to the command list";
    EXPECT_EQ(flow.m().read8(SEQ_ACTIVE), 0);
    EXPECT_EQ(flow.m().read(uint16_t(record(0) + 0x15), 10), padded({0x5F})) << "the item stays";
}

INSTANTIATE_TEST_SUITE_P(Models, ItemCommandFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) {
                             return std::string(i.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
