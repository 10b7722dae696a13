// The status and equipment commands under the command menu's frame driver,
// on both paths and both models: the status and strength pages of each
// member, back to the command choice, the one-member second game closing
// after its strength page; the first game's equipment through categories 1,
// 2, 3 and 5 (two frames in the draw state at the start), the other items
// turned on and off until the empty row, a list of six items on two pages,
// a refusal and back to its category; the open rebuilding every record's
// slot bytes. Messages are not read to their end: once a refusal message
// has started printing, its printing state is cleared. Of the menu's own
// routines these frames drive the status input step (func_03_4666), the
// equipment draw steps (draw_equipment_member, draw_category) and the
// equipment message's print (print_equipment_message).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "field/menu/menu_frames.h"
#include "home/text/text_fixture.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t TEXT_STATE = 0xC808, LIST_PAGE = 0xCB49, MENU_PANEL = 0xC8B9;
constexpr uint8_t STATUS_COMMAND = 3, EQUIPMENT_COMMAND = 4;

Bytes padded(Bytes b) {
    b.resize(10, 0);
    return b;
}

class Flow {
  public:
    Flow(uint32_t model, uint8_t game, uint8_t count, const std::vector<Bytes>& items,
         const std::vector<Bytes>& slots = {})
        : menu_(model) {
        menu_.both([&](GuestMachine& m) {
            MenuParty p;
            p.game = game, p.count = count;
            menu_party(m, p);
            for (size_t i = 0; i < items.size(); ++i) m.write(uint16_t(record(int(i)) + 0x15), padded(items[i]));
            for (size_t i = 0; i < slots.size(); ++i) m.write(uint16_t(record(int(i)) + 0x21), slots[i]);
        });
        menu_.open();
    }
    // A frame with `pressed`, then the draw and print frames that follow.
    const MenuFrame& press(uint8_t pressed) {
        draws_ = 0;
        const MenuFrame* f = &menu_.frame(pressed);
        for (int i = 0; i < 6 && (f->state == MENU_DRAW || f->state == MENU_PRINT); ++i) {
            draws_ += f->state == MENU_DRAW;
            f = &menu_.frame();
        }
        return *f;
    }
    const MenuFrame& status() {
        press(JOY_DOWN);
        return press(JOY_A);
    }
    const MenuFrame& equipment() {
        press(JOY_DOWN);
        return press(JOY_RIGHT | JOY_A);
    }
    int draw_frames() const { return draws_; }
    // With $QUILLFIRE_FRAME_DIR set, the screen as a PPM to look at (one more
    // frame of the main loop shows what the last call drew).
    void look(const std::string& name) {
        const char* dir = std::getenv("QUILLFIRE_FRAME_DIR");
        if (!dir) return;
        menu_.both([](GuestMachine& m) { m.run_frames(1); });
        key_frames::write_ppm(m(), std::string(dir) + "/" + name + (m().ctx().config.model == GB_MODEL_CGB ? "_colour" : "_monochrome") + ".ppm");
    }
    // One frame alone.
    const MenuFrame* menu_frame(uint8_t pressed) { return &menu_.frame(pressed); }
    GuestMachine& m() { return menu_.translated(); }
    void both(const std::function<void(GuestMachine&)>& step) { menu_.both(step); }
    Bytes items(int member) { return m().read(uint16_t(record(member) + 0x15), 10); }
    Bytes slots(int member) { return m().read(uint16_t(record(member) + 0x21), 4); }

  private:
    MenuFrames menu_;
    int draws_ = 0;
};

Bytes cells(const MenuFrame& f, int column, int row, int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(f.tile(column + i, row));
    return b;
}
Bytes three_digits(int v) {
    Bytes b = {uint8_t(0x70 + v / 100), uint8_t(0x70 + v / 10 % 10), uint8_t(0x70 + v % 10)};
    if (v < 100) b[0] = 0x7E;
    if (v < 10) b[1] = 0x7E;
    return b;
}

// An item's name as the text engine copies it from its name group, with its
// end code.
Bytes item_name(uint8_t item) {
    GuestMachine ref(GuestPath::Translated);
    ref.fill(0xD000, 0x20, 0x77);
    ref.set_de(0xD000), ref.set_hl(uint16_t(0x0B00 | item));
    ref.call(0x00, 0x0903);
    Bytes name = ref.read(0xD000, 0x20);
    name.resize(size_t(std::find(name.begin(), name.end(), 0xF0) - name.begin() + 1));
    return name;
}

// The equipment message names the member shown and the item of the message
// (without its equipped mark), from the menu's message bank.
void expect_equipment_message_names(Flow& flow, int member, uint8_t item) {
    const Bytes name = item_name(item);
    ASSERT_GT(name.size(), 1u) << "a name, then its end";
    EXPECT_EQ(flow.m().read(text::TEXT_ARGS, name.size()), name) << "item " << int(item);
    Bytes member_name = flow.m().read(record(member), 8);
    member_name.push_back(0xF0);
    EXPECT_EQ(flow.m().read(text::NAME_BUFFER, 9), member_name) << "member " << member;
    EXPECT_EQ(flow.m().read8(text::TEXT_BANK), 0x2B);
}

// The marks of a list: the cursor ($60) on row `at` of `rows` rows two map
// rows apart from (column, first_row), every other row blank.
void expect_mark(const MenuFrame& f, int column, int first_row, int rows, int at, const char* what) {
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(f.tile(column, first_row + 2 * r), r == at ? 0x60 : 0x7E) << what << " row " << r << ", cursor on " << at;
    }
}

class StatusEquipmentFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(StatusEquipmentFrames, StatusPagesOfEachMemberAndBack) {
    Flow flow(GetParam(), 1, 3, {});
    flow.both([](GuestMachine& m) {
        for (int i = 0; i < 3; ++i) m.write8(uint16_t(record(i) + 0x08), uint8_t(10 * i));
    });
    const MenuFrame* f = &flow.status();
    EXPECT_EQ(f->state, MENU_INPUT);
    EXPECT_EQ(f->substate, STATUS_COMMAND);
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(cells(*f, 16, 1, 3), three_digits(1)) << "member 0's level";
    expect_mark(*flow.menu_frame(0), 1, 5, 3, 0, "member");
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(cells(*f, 16, 1, 3), three_digits(11)) << "member 1's status page";
    expect_mark(*f, 1, 5, 3, 1, "member");
    expect_mark(flow.press(JOY_DOWN), 1, 5, 3, 2, "member");
    flow.press(JOY_UP);
    flow.look("status_page");
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 1);
    EXPECT_EQ(f->tile(8, 3), 0x6C) << "the strength window";
    flow.look("strength_page");
    f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(f->step, 1) << "the page stays";
    EXPECT_EQ(cells(*f, 16, 1, 3), three_digits(1)) << "wrapped to position 0";
    f = &flow.press(JOY_LEFT);
    EXPECT_EQ(f->step, 1) << "Left does nothing here";
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(f->substate, STATUS_COMMAND);
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->substate, 0) << "back to the command choice";
    EXPECT_EQ(f->cursor, 2) << "its cursor on the status command, unchosen";
    EXPECT_EQ(f->state, MENU_INPUT);
}

TEST_P(StatusEquipmentFrames, OneMemberOfTheSecondGameClosesAfterStrength) {
    Flow flow(GetParam(), 1, 1, {});
    const MenuFrame* f = &flow.status();
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(f->step, 0) << "one row: Down does nothing";
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 1);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->state, MENU_CLOSE);
    EXPECT_EQ(f->substate, 0);
    EXPECT_EQ(f->step, 0);
    EXPECT_EQ(f->cursor & 0x80, 0);
}

TEST_P(StatusEquipmentFrames, OpeningRebuildsEverySlotByte) {
    Flow flow(GetParam(), 1, 1, {{0x81, 0x88}, {0x83}, {0x82, 0x94}}, {{0, 0, 0, 0}, {9, 9, 9, 9}, {0, 0, 0x43, 0}});
    EXPECT_EQ(flow.slots(0), (Bytes{0x01, 0x08, 0, 0}));
    EXPECT_EQ(flow.slots(1), (Bytes{0x03, 0, 0, 0}));
    EXPECT_EQ(flow.slots(2), (Bytes{0x02, 0, 0, 0})) << "beyond the party too";
}

TEST_P(StatusEquipmentFrames, FirstGameEquipmentThroughItsCategories) {
    Flow flow(GetParam(), 0, 1, {{0x01, 0x02, 0x08, 0x14, 0x23}});
    const MenuFrame* f = &flow.equipment();
    EXPECT_EQ(flow.draw_frames(), 2) << "the member step draws, then the first category";
    EXPECT_EQ(f->substate, EQUIPMENT_COMMAND);
    EXPECT_EQ(f->step, 1);
    flow.look("equipment_weapons");
    f = &flow.press(JOY_DOWN);  // the second weapon
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2);
    EXPECT_EQ(flow.slots(0), (Bytes{0x02, 0, 0, 0}));
    EXPECT_EQ(flow.items(0)[0], 0x82) << "sorted, the equipped item first";
    f = &flow.press(JOY_A);  // the armour
    EXPECT_EQ(f->step, 3);
    EXPECT_EQ(flow.slots(0), (Bytes{0x02, 0x08, 0, 0}));
    f = &flow.press(JOY_A);  // no shield: the empty row alone
    EXPECT_EQ(f->step, 5) << "the first game has no category 4";
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->step, 3) << "and back over it";
    EXPECT_EQ(flow.draw_frames(), 1) << "drawn again";
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 5);
    f = &flow.press(JOY_A);  // the ring on
    EXPECT_EQ(f->step, 5) << "the other items stay";
    flow.look("equipment_other_items");
    Bytes items = flow.items(0);
    EXPECT_NE(std::find(items.begin(), items.end(), 0x94), items.end());
    f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_A);  // the second other item on
    items = flow.items(0);
    EXPECT_NE(std::find(items.begin(), items.end(), 0xA3), items.end());
    f = &flow.press(JOY_A);  // the first row again: the ring off
    items = flow.items(0);
    EXPECT_NE(std::find(items.begin(), items.end(), 0x14), items.end());
    EXPECT_EQ(f->step, 5);
    f = &flow.press(JOY_UP);  // the empty row
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->substate, 0) << "the empty row ends the command";
    EXPECT_EQ(flow.draw_frames(), 1) << "the command choice drawn again";
    EXPECT_EQ(f->cursor, 3);
    EXPECT_EQ(f->state, MENU_INPUT) << "the menu stays open";
    f = &flow.press(0);
    EXPECT_EQ(f->state, MENU_INPUT) << "and stays so";
}

TEST_P(StatusEquipmentFrames, SixWeaponsOnTwoPages) {
    Flow flow(GetParam(), 0, 1, {{0x01, 0x02, 0x03, 0x04, 0x05, 0x07}});
    const MenuFrame* f = &flow.equipment();
    EXPECT_EQ(f->step, 1);
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 0);
    const uint8_t under_cursor[6] = {0x02, 0x03, 0x04, 0x05, 0x00, 0x01};  // rows 1-5, then 0 again
    for (int i = 0; i < 5; ++i) {
        f = &flow.press(JOY_DOWN);
        EXPECT_EQ(flow.m().read8(0xC908), under_cursor[i]) << "the entry of row " << i + 1;
    }
    EXPECT_EQ(flow.m().read8(0xC8B2) & 0x7F, 5) << "the empty row of page 1";
    EXPECT_EQ(f->tile(11, 15), 0x60) << "its cursor";
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(0xC8B2) & 0x7F, 0) << "wrapped from the empty row";
    EXPECT_EQ(flow.m().read8(0xC908), under_cursor[5]);
    for (int i = 0; i < 5; ++i) f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 1);
    EXPECT_EQ(flow.m().read8(0xC8B2) & 0x7F, 0) << "moved to the page's last item";
    EXPECT_EQ(flow.m().read8(0xC908), 0x07);
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(0xC8B2) & 0x7F, 1) << "page 2's empty row";
    EXPECT_EQ(flow.m().read8(0xC908), 0);
    f = &flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(0xC8B2) & 0x7F, 0) << "page 2 wraps after its empty row";
    EXPECT_EQ(flow.m().read8(0xC908), 0x07);
    f = &flow.press(JOY_START | JOY_SELECT);
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 1) << "only Left and Right turn the page";
    f = &flow.press(JOY_LEFT);
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 0);
    f = &flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 1);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2);
    EXPECT_EQ(flow.slots(0)[0], 0x07);
}

// B goes back from a list of two pages as from any other.
TEST_P(StatusEquipmentFrames, BLeavesAListOfTwoPages) {
    Flow flow(GetParam(), 0, 1, {{0x01, 0x02, 0x03, 0x04, 0x05, 0x07}});
    const MenuFrame* f = &flow.equipment();
    ASSERT_EQ(f->step, 1);
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->substate, 0) << "back to the command choice";
    EXPECT_EQ(flow.m().read8(LIST_PAGE), 0);
}

TEST_P(StatusEquipmentFrames, ARefusalAndBackToTheCategory) {
    Flow flow(GetParam(), 0, 1, {{0xB3, 0x01}}, {{0x33, 0, 0, 0}});
    const MenuFrame* f = &flow.equipment();
    EXPECT_EQ(f->step, 1);
    f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 6) << "the refusal message";
    EXPECT_EQ(flow.draw_frames(), 1) << "its frame drawn";
    EXPECT_EQ(f->tile(11, 7), 0x61) << "the chosen row's mark";
    flow.look("equipment_refusal");
    EXPECT_EQ(f->msg_group, 2);
    EXPECT_EQ(f->msg_index, 0);
    EXPECT_NE(f->text_state, 0);
    expect_equipment_message_names(flow, 0, 0x33);
    f = &flow.press(0);
    EXPECT_EQ(f->step, 6) << "held while it prints";
    flow.both([](GuestMachine& m) { m.write8(TEXT_STATE, 0); });
    f = &flow.press(0);
    EXPECT_EQ(f->step, 1) << "the same category again";
    for (int c = 0; c < 20; ++c) EXPECT_NE(f->tile(c, 17), 0x6B) << "the message frame's bottom row blanked, column " << c;
    EXPECT_EQ(flow.m().read8(0xC8B2), 0) << "from its first row";
    EXPECT_EQ(flow.slots(0), (Bytes{0x33, 0, 0, 0}));
    EXPECT_EQ(flow.items(0), padded({0xB3, 0x01}));
}

// Three members: the member cursor on each row, the chosen member's solid
// mark, B from the weapons back to that member and B again to the command
// choice; the weapon list's cursor rows, the empty row last, wrapping.
TEST_P(StatusEquipmentFrames, MemberChoiceAndBackOfThree) {
    Flow flow(GetParam(), 1, 3, {{0x01}, {0x01, 0x02, 0x03}, {}});
    flow.equipment();
    const MenuFrame* f = flow.menu_frame(0);
    ASSERT_EQ(f->step, 0);
    for (int row = 0; row < 3; ++row) {
        expect_mark(*f, 1, 3, 3, row, "member");
        f = &flow.press(JOY_DOWN);
    }
    expect_mark(*f, 1, 3, 3, 0, "member");
    f = &flow.press(JOY_DOWN);
    f = flow.menu_frame(JOY_A);
    EXPECT_EQ(f->tile(1, 5), 0x61) << "member 1 chosen";
    f = &flow.press(0);
    EXPECT_EQ(f->step, 1);
    f = flow.menu_frame(0);
    for (int row = 0; row < 4; ++row) {
        expect_mark(*f, 11, 5, 4, row, "weapon");
        f = &flow.press(JOY_DOWN);
    }
    expect_mark(*f, 11, 5, 4, 0, "weapon");
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->step, 0) << "back to the member choice";
    EXPECT_EQ(flow.m().read8(0xC8B1), 1) << "on member 1, unchosen";
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->substate, 0) << "back to the command choice";
    EXPECT_EQ(f->cursor, 3);
}

// The second game's five categories, each with its own rows: its items and
// the empty row, the cursor wrapping after the empty row.
TEST_P(StatusEquipmentFrames, EachCategoryHasItsItemsAndTheEmptyRow) {
    Flow flow(GetParam(), 1, 1, {{0x01, 0x08, 0x09, 0x0F, 0x44, 0x45, 0x14}});
    const MenuFrame* f = &flow.equipment();
    const int items[5] = {1, 2, 1, 2, 1};
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(f->step, step);
        const int rows = items[step - 1] + 1;
        for (int i = 1; i <= rows; ++i) {
            f = &flow.press(JOY_DOWN);
            EXPECT_EQ(flow.m().read8(uint16_t(0xC8B1 + step)) & 0x7F, i % rows) << "category " << step;
        }
        expect_mark(*f, 11, 5, rows, 0, "category");
        if (step < 5) f = &flow.press(JOY_A);
    }
}

// The first game's hero behind a cursed shield: another shield is refused
// naming the cursed one, its own equipped row is kept; the equipped kept-on
// ring of category 5 may not be taken off, the message naming it.
TEST_P(StatusEquipmentFrames, CursedShieldAndKeptOnRingNamedByTheirMessages) {
    Flow flow(GetParam(), 0, 1, {{0xC3, 0x0F, 0xA1}}, {{0, 0, 0x43, 0}});
    const MenuFrame* f = &flow.equipment();
    ASSERT_EQ(f->step, 1);
    f = &flow.press(JOY_A);  // no weapon: the empty row
    f = &flow.press(JOY_A);  // no armour
    ASSERT_EQ(f->step, 3);
    f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_A);
    ASSERT_EQ(f->step, 6);
    EXPECT_EQ(f->msg_index, 0) << "the cursed shield stays";
    expect_equipment_message_names(flow, 0, 0x43);
    flow.both([](GuestMachine& m) { m.write8(TEXT_STATE, 0); });
    f = &flow.press(0);
    ASSERT_EQ(f->step, 3);
    f = &flow.press(JOY_A);  // its own row
    ASSERT_EQ(f->step, 5);
    f = &flow.press(JOY_A);
    ASSERT_EQ(f->step, 6);
    EXPECT_EQ(f->msg_index, 2) << "kept on";
    expect_equipment_message_names(flow, 0, 0x21);
}

// The second member of two may not wield the first weapon of its list.
TEST_P(StatusEquipmentFrames, AWeaponTheChosenMemberMayNotWield) {
    Flow flow(GetParam(), 1, 2, {{0x01}, {0x2C, 0x01}});
    const MenuFrame* f = &flow.equipment();
    EXPECT_EQ(f->step, 0) << "the member choice";
    f = &flow.press(JOY_DOWN);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 1);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 6) << "the refusal message";
    EXPECT_EQ(f->msg_group, 2);
    EXPECT_EQ(f->msg_index, 1);
    expect_equipment_message_names(flow, 1, 0x2C);
    EXPECT_EQ(flow.slots(1), (Bytes{0, 0, 0, 0}));
}

TEST_P(StatusEquipmentFrames, SpellPageClosesWithAAndGoesBackWithB) {
    Flow flow(GetParam(), 1, 3, {});
    const MenuFrame* f = &flow.status();
    f = &flow.press(JOY_A);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2) << "the spell page";
    EXPECT_EQ(flow.m().read8(MENU_PANEL), 0);
    f = &flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(MENU_PANEL), 0) << "three spells: the first half again";
    f = &flow.press(JOY_B);
    EXPECT_EQ(f->step, 1) << "back to the strength page";
    EXPECT_EQ(f->tile(8, 0), 0x64) << "the top window redrawn";
    EXPECT_EQ(f->tile(14, 1), 0x4E) << "with the name row";
    EXPECT_EQ(f->tile(8, 3), 0x6C) << "over the strength window";
    flow.look("strength_after_spells");
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->state, MENU_CLOSE) << "A on the spell page closes the menu";
    EXPECT_EQ(f->substate, 0);
}

TEST_P(StatusEquipmentFrames, SpellPageTurnsAtEightSpells) {
    Flow flow(GetParam(), 1, 2, {});
    flow.both([](GuestMachine& m) { m.write8(uint16_t(record(0) + 0x1F), 9); });
    flow.status();
    flow.press(JOY_A);
    const MenuFrame* f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2);
    f = &flow.press(JOY_RIGHT);
    EXPECT_EQ(flow.m().read8(MENU_PANEL), 1) << "the second half";
    f = &flow.press(JOY_LEFT);
    EXPECT_EQ(flow.m().read8(MENU_PANEL), 0) << "the first half";
    EXPECT_EQ(f->step, 2);
}

TEST_P(StatusEquipmentFrames, FirstGameHeroStatusPagesToTheEnd) {
    Flow flow(GetParam(), 0, 1, {});
    flow.both([](GuestMachine& m) { m.write8(uint16_t(record(0) + 0x1F), 9); });
    const MenuFrame* f = &flow.status();
    EXPECT_EQ(f->step, 0);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 1);
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->step, 2) << "the hero's spell page";
    for (const uint8_t other : {JOY_UP, JOY_DOWN, JOY_START, JOY_SELECT}) {
        f = &flow.press(other);
        EXPECT_EQ(flow.m().read8(MENU_PANEL), 0) << "only Left and Right turn the spell page, not " << int(other);
    }
    f = &flow.press(JOY_A);
    EXPECT_EQ(f->state, MENU_CLOSE);
}

TEST_P(StatusEquipmentFrames, CursedWeaponHoldsInputWhileTheJinglePlays) {
    Flow flow(GetParam(), 0, 1, {{0x01, 0x33}}, {{0x01, 0, 0, 0}});
    flow.both([](GuestMachine& m) { m.write8(CURRENT_MUSIC, 0x05); });
    const MenuFrame* f = &flow.equipment();
    EXPECT_EQ(f->step, 1);
    f = &flow.press(JOY_DOWN);
    flow.both([](GuestMachine& m) { m.write8(SOUND_SLOT_2, 0x00); });  // the jingle holds slot 2
    f = &flow.press(JOY_A);
    EXPECT_EQ(flow.m().read8(MENU_MISC), 1) << "the jingle started";
    EXPECT_EQ(flow.m().read8(RESUME_MUSIC), 0x05);
    EXPECT_EQ(flow.slots(0)[0], 0x33) << "the change is made at once";
    EXPECT_EQ(f->step, 1) << "the next category waits";
    for (int i = 0; i < 3; ++i) {
        f = &flow.press(JOY_DOWN | JOY_B);
        EXPECT_EQ(f->step, 1) << "input held";
        EXPECT_EQ(f->substate, EQUIPMENT_COMMAND);
    }
    flow.both([](GuestMachine& m) {
        m.write8(SOUND_SLOT_2, 0xFF), m.write8(SOUND_SLOT_3, 0xFF), m.write8(field::MUSIC_REQUEST, 0xFF);
    });
    f = flow.menu_frame(0);
    EXPECT_EQ(f->music, 0x05) << "the song comes back";
    EXPECT_EQ(f->step, 2) << "the next category in the frame the slots free";
    EXPECT_EQ(flow.m().read8(MENU_MISC), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, StatusEquipmentFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) {
                             return std::string(i.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
