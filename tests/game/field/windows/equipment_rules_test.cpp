// The equipment command's rules and slots (bank $03) on both paths: the slot
// bytes rebuilt from the equipped marks, the item counts per category, the
// confirmed row carried out or refused (codes 0-3, the cursed item named),
// put, empty and toggle, and the preview line of the item under the cursor
// with the real record untouched.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// MENU_STATE to the chosen item are neighbouring bytes, which StartOfTheCommand uses to write and
// read them as one run.
constexpr uint16_t MENU_STATE = 0xC903, MENU_ARG = 0xC906, CURSOR_BLINK = 0xC90A, RECORD_WORK = 0xCA5E;
constexpr uint16_t REBUILD = 0x562C, REBUILD_ALL = 0x56A7, COUNT = 0x5752, CARRY_OUT = 0x5482, ITEM_NAME = 0x6703;
constexpr uint16_t STATUS_BYTE = 0x20, CATEGORY_COUNTS = 0x56BA, START = 0x5732;
constexpr uint16_t ATTRIBUTE_TABLE = 0x7BE5, PAGE_CURSOR = 0x55E1, LIST_PAGE = 0xCB49;
// Offsets inside a member's record. The equipment is four bytes from 0x21, in the order weapon,
// armour, shield, accessory, which are also steps 1 to 4 of the menu.
constexpr int RECORD_EQUIPMENT = 0x21, RECORD_ATTACK = 0x10, RECORD_DEFENCE = 0x11;

// "-NONE-" and a blank over the preview line: the member may not wear the item.
const Bytes REFUSAL_LINE = {0x1A, 0x10, 0x11, 0x10, 0x17, 0x1A, 0x7E};

// Fills an item list up to the ten slots of a record, with 0 for an empty slot. A longer list
// would be cut to n.
Bytes padded(Bytes b, size_t n = 10) {
    b.resize(n, 0);
    return b;
}
Bytes items_of(GuestMachine& m, int member) { return m.read(uint16_t(record(member) + RECORD_ITEMS), 10); }
Bytes slots_of(GuestMachine& m, int member) { return m.read(uint16_t(record(member) + RECORD_EQUIPMENT), 4); }
// First attribute byte of an item, read from the guest's own table, which has two bytes an item.
// Bit 7 of an item byte is the equipped mark and not part of the number, so 0x81 and 0x01 both
// read the entry at 0x7BE7.
uint8_t kind_of(const GuestMachine& m, uint8_t item) {
    return rom_byte(m, 0x30, uint16_t(ATTRIBUTE_TABLE + 2 * (item & 0x7F)));
}

// Member `member` of a second-game party of three with its items and slots.
void prepare(GuestMachine& m, int member, const Bytes& items, const Bytes& slots) {
    // The party comes first and the bytes of the case after it, so that the case's values are the
    // ones that stand.
    prepare_party(m, 1, 3);
    // The member goes into both bytes, so a routine that takes it from either one works on the
    // record that the test fills and reads back.
    m.write8(MENU_SUBSTATE, uint8_t(member)), m.write8(MENU_STATE, uint8_t(member));
    // All ten slots are written, so no item of the prepared party is left behind the list of the
    // case.
    m.write(uint16_t(record(member) + RECORD_ITEMS), padded(items));
    m.write(uint16_t(record(member) + RECORD_EQUIPMENT), slots);
}

// ---- slot rebuild and counts

TEST(EquipmentSlots, RebuildTakesTheLaterEquippedCopyOfASlot) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REBUILD, [](GuestMachine& m) {
        // Items 1 and 2 are both equipped weapons, and the later one, 2, takes the slot. The
        // unequipped 0x08 moves behind the marked items, which keep their order. The old 0x07
        // bytes must go even from the shield and accessory slots, which get nothing.
        prepare(m, 1, {0x08, 0x81, 0x89, 0x82}, {0x07, 0x07, 0x07, 0x07});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(items_of(r.translated, 1), padded({0x81, 0x89, 0x82, 0x08})) << "sorted, equipped first";
    EXPECT_EQ(slots_of(r.translated, 1), (Bytes{0x02, 0x09, 0, 0}));
}

// Every slot kind from its equipped item, the accessory in the last of ten
// slots.
TEST(EquipmentSlots, RebuildFillsEachKindsSlotToTheLastItemSlot) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REBUILD, [](GuestMachine& m) {
        // Seven equipped weapons leave number 7, the last, in the weapon slot. The accessory sits
        // in the tenth position, so a scan that stopped at nine would leave its slot empty.
        prepare(m, 1, {0x81, 0x8F, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0xC4}, {0, 0, 0, 0});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(slots_of(r.translated, 1), (Bytes{0x07, 0x08, 0x0F, 0x44}));
}

TEST(EquipmentSlots, RebuildWithNothingEquippedEmptiesEverySlot) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REBUILD, [](GuestMachine& m) {
        // The slots start out filled while no item has its mark. The marks decide, so the old slot
        // bytes must not survive.
        prepare(m, 2, {0x01, 0x08}, {0x01, 0x08, 0x43, 0x14});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(slots_of(r.translated, 2), (Bytes{0, 0, 0, 0}));
}

TEST(EquipmentSlots, OpeningRebuildsAllThreeRecords) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REBUILD_ALL, [](GuestMachine& m) {
        prepare(m, 0, {0x81}, {0, 0, 0, 0});
        m.write(uint16_t(record(1) + RECORD_ITEMS), padded({0x88}));
        m.write(uint16_t(record(2) + RECORD_ITEMS), padded({0x83}));
        // The state starts at 2 and must end at 0, so the routine does not put back the value it
        // was given.
        m.write8(MENU_STATE, 2);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(slots_of(r.translated, 0), (Bytes{0x01, 0, 0, 0}));
    EXPECT_EQ(slots_of(r.translated, 1), (Bytes{0, 0x08, 0, 0}));
    EXPECT_EQ(slots_of(r.translated, 2), (Bytes{0x03, 0, 0, 0}));
    EXPECT_EQ(r.translated.read8(MENU_STATE), 0);
}

TEST(EquipmentSlots, CountsPerCategoryMask) {
    const Bytes items = {0x01, 0x82, 0x08, 0x14, 0x94, 0x43, 0x21};
    // One run for each category bit. The trace adds the mask to a failure message, which otherwise
    // would not tell the runs apart.
    for (uint8_t mask : {0x40, 0x10, 0x20, 0x08, 0x04}) {
        SCOPED_TRACE(mask);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, COUNT, [&](GuestMachine& m) {
            prepare(m, 1, items, {0, 0, 0, 0});
            // The member goes in A and the mask in C, with B zero.
            m.set_a(1), m.set_bc(mask);
        });
        ASSERT_EQ(r.difference, "");
        // The expected count comes from the attribute table in the guest's ROM and not from fixed
        // numbers. Equipped and unequipped copies count alike, since kind_of drops the mark.
        int want = 0;
        for (uint8_t item : items) want += (kind_of(r.translated, item) & mask) != 0;
        EXPECT_EQ(r.translated_call.regs.a, want);
        // The zero flag must agree with the count, so a caller can branch on an empty category
        // without testing A.
        EXPECT_EQ(r.translated_call.regs.zf, want == 0);
    }
}

// The command's start: every record's slots rebuilt, menu_arg and the
// chosen item 1, member 0 with its state and step 0, its counts.
TEST(EquipmentSlots, StartOfTheCommand) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, START, [](GuestMachine& m) {
        prepare(m, 0, {0x81, 0x08}, {0, 0, 0, 0});
        // Five bytes go in and six are read back. The fifth, 0x44, is the one the start must leave
        // alone, while the first three are cleared and the argument becomes 1.
        m.write(MENU_STATE, Bytes{2, 1, 2, 0x33, 0x44});
        m.write(uint16_t(record(2) + RECORD_ITEMS), padded({0x83}));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(MENU_STATE, 6), (Bytes{0, 0, 0, 1, 0x44, 1})) << "state, substate, step, arg, value, chosen item";
    EXPECT_EQ(slots_of(m, 0), (Bytes{0x01, 0, 0, 0}));
    EXPECT_EQ(slots_of(m, 2), (Bytes{0x03, 0, 0, 0}));
    // One weapon and one armour are held, so a count of 1 shows that the armour is not counted in
    // the first category.
    EXPECT_EQ(m.read8(CMD_MENU_VARS), 1) << "member 0's weapons";
}

// The count reads the ten slots from the first: the tenth slot's item
// counts.
TEST(EquipmentSlots, CountsTheTenthSlot) {
    const Bytes items = {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x08};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, COUNT, [&](GuestMachine& m) {
        prepare(m, 1, items, {0, 0, 0, 0});
        // The mask keeps the bits that item 8 has and item 1 lacks. The nine copies of item 1 then
        // count for nothing and the result rests on the tenth slot alone.
        m.set_a(1), m.set_bc(kind_of(m, 0x08) & ~kind_of(m, 0x01));
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, 1);
}

// The five category counts of the member into $C90E-$C912; the byte after
// them kept.
TEST(EquipmentSlots, CategoryCountsOfTheMember) {
    const Bytes items = {0x01, 0x82, 0x08, 0x14, 0x94, 0x43, 0x21};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, CATEGORY_COUNTS, [&](GuestMachine& m) {
        prepare(m, 1, items, {0, 0, 0, 0});
        // Six bytes are seeded for five counts. The sixth must still be 0x77, which catches a loop
        // that runs once too often.
        m.fill(CMD_MENU_VARS, 6, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    Bytes want;
    // The order of the masks is the order of the bytes in RAM, so it must not be sorted: 0x10
    // comes before 0x20.
    for (uint8_t mask : {0x40, 0x10, 0x20, 0x08, 0x04}) {
        uint8_t n = 0;
        for (uint8_t item : items) n += (kind_of(r.translated, item) & mask) != 0;
        want.push_back(n);
    }
    want.push_back(0x77);
    EXPECT_EQ(r.translated.read(CMD_MENU_VARS, 6), want);
}

// ---- the list cursor of the page shown

// cursor_blink = A, plus 5 on the second page; every register and flag kept.
struct PageCursorCase {
    const char* name;
    uint8_t page, row, cursor;
};

class PageCursor : public testing::TestWithParam<PageCursorCase> {};

TEST_P(PageCursor, RowOfThePageShown) {
    const PageCursorCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PAGE_CURSOR, [&](GuestMachine& m) {
        m.write8(LIST_PAGE, c.page), m.write8(CURSOR_BLINK, 0x77);
        m.set_a(c.row), m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
        // Adding 5 would change the flags, so the routine has to save and restore them. The
        // pattern mixes set and clear, and the last check expects the same one.
        m.set_flags(true, false, true, true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(CURSOR_BLINK), c.cursor);
    const GuestRegisters& g = r.translated_call.regs;
    EXPECT_EQ(g.a, c.row);
    EXPECT_EQ(g.bc(), 0x1234);
    EXPECT_EQ(g.de(), 0x5678);
    EXPECT_EQ(g.hl(), 0x9ABC);
    EXPECT_TRUE(g.zf && !g.nf && g.hf && g.cf);
}

// The list has ten positions on two pages of five. Row 4 of the second page gives 4 + 5 = 9, the
// last position.
INSTANTIATE_TEST_SUITE_P(
    EquipmentChanges, PageCursor,
    testing::Values(PageCursorCase{"FirstPageTopRow", 0, 0, 0}, PageCursorCase{"FirstPageLastRow", 0, 4, 4},
                    PageCursorCase{"SecondPageTopRow", 1, 0, 5}, PageCursorCase{"SecondPageLastRow", 1, 4, 9}),
    [](const testing::TestParamInfo<PageCursorCase>& i) { return std::string(i.param.name); });

// ---- carrying out a confirmed row

struct RowCase {
    const char* name;
    // Steps 1 to 4 stand for the weapon, armour, shield and accessory slot, and step 5 for the
    // other items, which have marks but no slot byte.
    int member, step;
    Bytes items, slots;
    // The item byte of the confirmed row with its mark: 0x94 is an equipped 0x14. A value of 0 is
    // the empty row.
    uint8_t chosen;
    int cursor;  // list position; item_sort_buffer maps it to the slot it came from
    bool refused;
    // arg is the refusal code and is compared only when the row is refused. chosen_after differs
    // from chosen when a cursed item in the slot is reported in its place.
    uint8_t arg, chosen_after;
    Bytes items_after, slots_after;
    // Empty by default, so a case that does not need a second member can leave it out.
    Bytes next_member_items = {};  // the items of the member after it
};

class ConfirmedRow : public testing::TestWithParam<RowCase> {};

TEST_P(ConfirmedRow, ChangesOrRefuses) {
    const RowCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, CARRY_OUT, [&](GuestMachine& m) {
        prepare(m, c.member, c.items, c.slots);
        m.write8(CMD_MENU_STEP, uint8_t(c.step)), m.write8(CHOSEN_ITEM, c.chosen);
        m.write8(CURSOR_BLINK, uint8_t(c.cursor));
        // The identity order, so the cursor is also the index into the item slots. The empty row
        // lies one past the last item of the list.
        m.write(ITEM_SORT_BUFFER, Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        // Differs from the codes 0 to 3, so a refusal has to write its code, and finishing on the
        // empty row has to write its 0.
        m.write8(MENU_ARG, 0x55);
        // Writes to the record after the member's, so a case that uses it needs a member below 2.
        if (!c.next_member_items.empty()) m.write(uint16_t(record(c.member + 1) + RECORD_ITEMS), padded(c.next_member_items));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The result is in the zero flag: clear means refused. A is compared only on success, where it
    // must be 0.
    EXPECT_EQ(!r.translated_call.regs.zf, c.refused);
    if (c.refused) {
        EXPECT_EQ(m.read8(MENU_ARG), c.arg);
    } else {
        EXPECT_EQ(r.translated_call.regs.a, 0);
    }
    // The empty row of the other items ends the selection. The argument must then be 0 and not the
    // 0x55 put there before the call.
    if (c.step == 5 && !c.chosen) {
        EXPECT_EQ(m.read8(MENU_ARG), 0) << "the finish";
    }
    EXPECT_EQ(m.read8(CHOSEN_ITEM), c.chosen_after);
    EXPECT_EQ(items_of(m, c.member), padded(c.items_after));
    EXPECT_EQ(slots_of(m, c.member), c.slots_after);
}

const Bytes NONE = {0, 0, 0, 0};

// Refusal codes: 0 for a cursed item in the slot, 1 for a member who may not use the item, 2 for a
// cursed item that cannot come off, 3 for a second ring. In the first case item 2 is chosen but
// 0x33 is left as the chosen item. On success marks and slots change together: {0x81, 0x02} with 2
// chosen becomes {0x82, 0x01} and slot 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConfirmedRow,
    testing::Values(
        RowCase{"CursedInTheSlotNamesIt", 0, 1, {0xB3, 0x02}, {0x33, 0, 0, 0}, 0x02, 1, true, 0, 0x33,
                {0xB3, 0x02}, {0x33, 0, 0, 0}},
        RowCase{"MemberMayNotEquip", 2, 1, {0x06}, NONE, 0x06, 0, true, 1, 0x06, {0x06}, NONE},
        RowCase{"MemberMayNotWearOther", 2, 5, {0x33}, NONE, 0x33, 0, true, 1, 0x33, {0x33}, NONE},
        RowCase{"CursedSlotNotEmptied", 0, 1, {0xB3}, {0x33, 0, 0, 0}, 0x00, 1, true, 2, 0x33, {0xB3},
                {0x33, 0, 0, 0}},
        RowCase{"CursedOtherNotTakenOff", 0, 5, {0xA1}, NONE, 0xA1, 0, true, 2, 0xA1, {0xA1}, NONE},
        RowCase{"SecondRing", 0, 5, {0x94, 0x14}, NONE, 0x14, 1, true, 3, 0x14, {0x94, 0x14}, NONE},
        RowCase{"PutReplacesTheSlot", 0, 1, {0x81, 0x02}, {0x01, 0, 0, 0}, 0x02, 1, false, 0, 0x02,
                {0x82, 0x01}, {0x02, 0, 0, 0}},
        RowCase{"PutIntoAnEmptyArmourSlot", 1, 2, {0x01, 0x08}, NONE, 0x08, 0, false, 0, 0x08, {0x88, 0x01},
                {0, 0x08, 0, 0}},
        RowCase{"SecondCopyChangesNothing", 0, 1, {0x81, 0x01}, {0x01, 0, 0, 0}, 0x01, 1, false, 0, 0x01,
                {0x81, 0x01}, {0x01, 0, 0, 0}},
        RowCase{"CursedOwnRowKept", 0, 1, {0xB3}, {0x33, 0, 0, 0}, 0xB3, 0, false, 0, 0xB3, {0xB3},
                {0x33, 0, 0, 0}},
        RowCase{"EmptyRowEmptiesTheSlot", 0, 1, {0x02, 0x81}, {0x01, 0, 0, 0}, 0x00, 2, false, 0, 0x00,
                {0x02, 0x01}, NONE},
        RowCase{"EmptyRowOnAnEmptySlot", 0, 3, {0x02}, NONE, 0x00, 1, false, 0, 0x00, {0x02}, NONE},
        RowCase{"RingPutOn", 0, 5, {0x02, 0x14}, NONE, 0x14, 1, false, 0, 0x14, {0x94, 0x02}, NONE},
        RowCase{"RingTakenOff", 0, 5, {0x94, 0x02}, NONE, 0x94, 0, false, 0, 0x94, {0x14, 0x02}, NONE},
        RowCase{"TheChosenCopyToggles", 0, 5, {0x94, 0x23, 0x23}, NONE, 0x23, 2, false, 0, 0x23,
                {0x94, 0xA3, 0x23}, NONE},
        RowCase{"FinishOnTheEmptyRow", 0, 5, {0x94}, NONE, 0x00, 1, false, 0, 0x00, {0x94}, NONE},
        RowCase{"SecondRingWithTheFirstInTheLastSlot", 0, 5, {0x14, 2, 3, 4, 5, 6, 7, 8, 9, 0x94}, NONE, 0x14, 0, true, 3,
                0x14, {0x14, 2, 3, 4, 5, 6, 7, 8, 9, 0x94}, NONE},
        RowCase{"AnotherMembersRingDoesNotCount", 0, 5, {0x02, 0x14}, NONE, 0x14, 1, false, 0, 0x14, {0x94, 0x02}, NONE,
                {0x94}},
        RowCase{"PutFromTheLastSlot", 0, 1, {0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x01}, NONE, 0x01, 9, false,
                0, 0x01, {0x81, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}, {0x01, 0, 0, 0}},
        RowCase{"PutAWeaponNumberedAboveThirty", 0, 1, {0x01, 0x31}, NONE, 0x31, 1, false, 0, 0x31, {0xB1, 0x01},
                {0x31, 0, 0, 0}},
        RowCase{"CursedArmourOwnRowKept", 0, 2, {0xBE}, {0, 0x3E, 0, 0}, 0xBE, 0, false, 0, 0xBE, {0xBE}, {0, 0x3E, 0, 0}},
        RowCase{"CursedShieldOwnRowKept", 0, 3, {0xC3}, {0, 0, 0x43, 0}, 0xC3, 0, false, 0, 0xC3, {0xC3}, {0, 0, 0x43, 0}},
        RowCase{"SecondMemberMayNotWieldTheCursedWeapon", 1, 1, {0x33}, NONE, 0x33, 0, true, 1, 0x33, {0x33}, NONE},
        RowCase{"PutIntoTheShieldSlot", 0, 3, {0x01, 0x0F}, NONE, 0x0F, 1, false, 0, 0x0F, {0x8F, 0x01}, {0, 0, 0x0F, 0}},
        RowCase{"PutIntoTheAccessorySlot", 0, 4, {0x01, 0x44}, NONE, 0x44, 1, false, 0, 0x44, {0xC4, 0x01},
                {0, 0, 0, 0x44}},
        RowCase{"EmptyRowEmptiesTheArmour", 0, 2, {0x88, 0x8F}, {0, 0x08, 0x0F, 0}, 0x00, 2, false, 0, 0x00, {0x8F, 0x08},
                {0, 0, 0x0F, 0}},
        RowCase{"EmptyRowEmptiesTheShield", 0, 3, {0x88, 0x8F}, {0, 0x08, 0x0F, 0}, 0x00, 2, false, 0, 0x00, {0x88, 0x0F},
                {0, 0x08, 0, 0}},
        RowCase{"EmptyRowEmptiesTheAccessory", 0, 4, {0x8F, 0xC4}, {0, 0, 0x0F, 0x44}, 0x00, 2, false, 0, 0x00,
                {0x8F, 0x44}, {0, 0, 0x0F, 0}}),
    [](const testing::TestParamInfo<RowCase>& i) { return std::string(i.param.name); });

// The wearer's mark for a cursed item: with the jingle when it is put on,
// without when its own equipped row is chosen again.
TEST(ConfirmedCursedRow, PutOnMarksTheWearerWithTheJingle) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, CARRY_OUT, [](GuestMachine& m) {
        prepare(m, 0, {0x33, 0x01}, {0, 0, 0, 0});
        // 0x33 has no equipped mark, so this is a new item going on. The next test passes 0xB3,
        // the same item already worn, and that mark is what separates the two outcomes.
        m.write8(CMD_MENU_STEP, 1), m.write8(CHOSEN_ITEM, 0x33);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.regs.zf);
    EXPECT_EQ(r.translated.read8(MENU_MISC), 1) << "the jingle";
    // Checks that the status is not zero, without fixing which bit the mark uses.
    EXPECT_NE(r.translated.read8(uint16_t(record(0) + STATUS_BYTE)), 0) << "the wearer marked";
    EXPECT_EQ(slots_of(r.translated, 0), (Bytes{0x33, 0, 0, 0}));
}

TEST(ConfirmedCursedRow, OwnRowMarksWithoutTheJingle) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, CARRY_OUT, [](GuestMachine& m) {
        prepare(m, 0, {0xB3}, {0x33, 0, 0, 0});
        m.write8(CMD_MENU_STEP, 1), m.write8(CHOSEN_ITEM, 0xB3);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.regs.zf);
    // The call still succeeds and marks the wearer, so the sound has to depend on the item being
    // newly put on.
    EXPECT_EQ(r.translated.read8(MENU_MISC), 0) << "no jingle";
    EXPECT_NE(r.translated.read8(uint16_t(record(0) + STATUS_BYTE)), 0) << "the wearer marked again";
}

// ---- the preview line

constexpr uint16_t PREVIEW = 0x9CE2;
// The seven cells of the line, from 0x9CE2, which is column 2 of row 7 in the window map: 7 * 32 +
// 2 = 0xE2.
Bytes preview_cells(GuestMachine& m) {
    Bytes b;
    for (int i = 0; i < 7; ++i) b.push_back(cell_at(m, uint16_t(PREVIEW + i)));
    return b;
}
// A value as three cells, where 0x70 plus the digit is its tile and leading zeros are blank. 37
// gives 7E 73 77, 140 gives 71 74 70, and 0 gives 7E 7E 70. It holds for 0 to 999, which covers a
// byte.
Bytes digits(int value) {
    Bytes b = {uint8_t(0x70 + value / 100), uint8_t(0x70 + value / 10 % 10), uint8_t(0x70 + value % 10)};
    if (value < 100) b[0] = 0x7E;
    if (value < 10) b[1] = 0x7E;
    return b;
}

struct PreviewCase {
    const char* name;
    int member, step;
    uint8_t chosen;
    bool refusal_tiles;
    int shape;  // 0 blank, 1 the value alone with $17, 2 both values with $60
};

class PreviewLine : public testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewLine, CellsAndRecordUntouched) {
    const PreviewCase& c = GetParam();
    Bytes before;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ITEM_NAME, [&](GuestMachine& m) {
        // Marks and slots agree here: 0x81 with weapon slot 1 and 0x88 with armour slot 8. The
        // slots are written directly, so no rebuild has to run first.
        prepare(m, c.member, {0x81, 0x02, 0x88, 0x06, 0x14}, {0x01, 0x08, 0, 0});
        // Attack has two digits and defence three, so mixing them up shows in the cells, and both
        // the blanked and the full form get printed.
        m.write8(uint16_t(record(c.member) + RECORD_ATTACK), 37);
        m.write8(uint16_t(record(c.member) + RECORD_DEFENCE), 140);
        m.write8(uint16_t(record(c.member) + 0x13), 30);
        m.write8(uint16_t(record(c.member) + 0x14), 130);
        m.write8(CMD_MENU_STEP, uint8_t(c.step)), m.write8(CHOSEN_ITEM, c.chosen);
        // Seven cells for the line and an eighth that must keep its 0x55.
        m.fill(PREVIEW, 8, 0x55);
        // A nonzero last byte, so a work copy that stopped one byte short would differ from the
        // record.
        m.write8(uint16_t(record(c.member) + RECORD_SIZE - 1), 0x29);
        // The work area and one byte more get a value that shows both a missing copy and one that
        // runs too far.
        m.fill(RECORD_WORK, RECORD_SIZE + 1, 0xEE);
        // Taken after the writes above, so it holds the values of the case. A snapshot made
        // earlier would not match the untouched record.
        before = m.read(record(c.member), RECORD_SIZE);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(record(c.member), RECORD_SIZE), before) << "the real record";
    // With a refusal, or with the item already worn, there is nothing to try on, and the work
    // record must equal the real one. The blank shape without a refusal is not compared.
    if (c.refusal_tiles || c.shape == 1) {
        EXPECT_EQ(m.read(RECORD_WORK, RECORD_SIZE), before) << "the work copy, no trial";
    }
    EXPECT_EQ(m.read8(uint16_t(RECORD_WORK + RECORD_SIZE)), 0xEE) << "the byte after the work copy";
    const Bytes cells = preview_cells(m);
    // The weapon step shows attack and the armour, shield and accessory steps show defence. Step 5
    // prints no numbers, so its offset does not matter there.
    const int value_offset = c.step == 1 ? RECORD_ATTACK : RECORD_DEFENCE;
    // The first number comes from the real record, the second from the work record after the call.
    // The cells are thus compared with what the trial left there, not with a value worked out by
    // the test.
    const int now = before[size_t(value_offset)], then = m.read8(uint16_t(RECORD_WORK + value_offset));
    Bytes want(7, 0x7E);
    if (c.refusal_tiles) {
        want = REFUSAL_LINE;
    } else if (c.shape == 1) {
        // One value stands on the right after the sign tile. With attack 37 the line is 7E 7E 17
        // 7E 7E 73 77.
        want[2] = 0x17;
        const Bytes d = digits(now);
        std::copy(d.begin(), d.end(), want.begin() + 4);
    } else if (c.shape == 2) {
        const Bytes a = digits(now), b = digits(then);
        std::copy(a.begin(), a.end(), want.begin());
        // Both values fill the line with the separator in the middle: cells 0 to 2 now, cell 3 the
        // separator, cells 4 to 6 with the chosen item.
        want[3] = 0x60;
        std::copy(b.begin(), b.end(), want.begin() + 4);
        if (c.chosen) {
            // The trial puts the item number without its mark into the slot of the step. Step 1 is
            // offset 0x21 and step 4 is 0x24, hence the minus one.
            EXPECT_EQ(m.read8(uint16_t(RECORD_WORK + RECORD_EQUIPMENT + c.step - 1)), c.chosen & 0x7F);
        }
    }
    EXPECT_EQ(cells, want);
    EXPECT_EQ(cell_at(m, uint16_t(PREVIEW + 7)), 0x55) << "the cell after the line";
    // The empty row of the other items is the one row without a label. The empty row of a slot
    // keeps it, since taking the item off still changes a value.
    const bool label = !(c.step == 5 && c.chosen == 0);
    // Attack and defence have their own labels, and steps 2 to 4 share the one for defence.
    // Without a label, -1 is passed in place of an index.
    const uint8_t label_index = c.step == 1 ? 0x10 : c.step == 5 ? 0x12 : 0x11;
    EXPECT_EQ(canvas_bytes(m, 0x8C70, 5), printed(7, label ? label_index : -1, 0x8C70, 5)) << "the label";
    EXPECT_EQ(m.read8(0xC9DF), c.member) << "member_index";
}

// The equipped mark picks the shape: 0x81 is worn and shows one value, 0x02 is not and shows two.
// A member who may not use the item gets the refusal tiles in step 5 as well, where an allowed
// item leaves the line blank.
INSTANTIATE_TEST_SUITE_P(
    Items, PreviewLine,
    testing::Values(PreviewCase{"EquippedWeaponShowsItsValue", 0, 1, 0x81, false, 1},
                    PreviewCase{"OtherWeaponBothValues", 0, 1, 0x02, false, 2},
                    PreviewCase{"EmptyWeaponRowBothValues", 1, 1, 0x00, false, 2},
                    PreviewCase{"EquippedArmourShowsItsValue", 0, 2, 0x88, false, 1},
                    PreviewCase{"OtherWeaponNumberedFortySix", 0, 1, 0x2E, false, 2},
                    PreviewCase{"OtherWeaponNumberedFortyNine", 0, 1, 0x31, false, 2},
                    PreviewCase{"OtherArmourBothValues", 0, 2, 0x09, false, 2},
                    PreviewCase{"OtherShieldBothValues", 0, 3, 0x42, false, 2},
                    PreviewCase{"OtherAccessoryBothValues", 0, 4, 0x45, false, 2},
                    PreviewCase{"NotAllowedShowsTheRefusalTiles", 2, 1, 0x06, true, 0},
                    PreviewCase{"OtherItemLabelAlone", 0, 5, 0x14, false, 0},
                    PreviewCase{"OtherItemNotAllowed", 2, 5, 0x33, true, 0},
                    PreviewCase{"EmptyRowOfOtherItemsBlank", 0, 5, 0x00, false, 0}),
    [](const testing::TestParamInfo<PreviewCase>& i) { return std::string(i.param.name); });

}  // namespace
