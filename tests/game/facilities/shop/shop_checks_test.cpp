// The shop's checks and the equipment comparison panel on both paths: the
// panel's heading by kind and its member lines with their comparison texts,
// the values with an item (limited, the same kind left out, the guard
// item's 5), the padded numbers, the message lines blanked, the start page
// of a member's item list, room for item $12, the equipped item that stays
// on and the end of the refusal jingle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop_calls.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::shop;

// The canvas is laid out in 16-byte tiles: five for the heading, 0x9280 + 5 * 16 = 0x92D0, then
// seven for each member line. Three lines end 26 tiles after HEADING, which is the span run_panel
// fills beforehand.
constexpr uint16_t HEADING = 0x9280, MEMBER_LINES = 0x92D0, MEMBER_LINE = 7 * 16;
constexpr uint8_t ARROW = 0xA9, END = 0xF0;

// Leading zeros become SPACE, but the units digit is shown even for 0. A zero in the tens place
// stays a digit once there are hundreds: 205 gives {2, 0, 5}, while 7 gives {SPACE, SPACE, 7}.
Bytes padded(int v) {
    const int h = v / 100, t = v / 10 % 10, u = v % 10;
    return {h ? uint8_t(h) : SPACE, (h || t) ? uint8_t(t) : SPACE, uint8_t(u)};
}
// The text has a fixed length of 3 + 1 + 3 + 1 = 8 bytes, the length the tests read back at
// COMPARE. compared(20, 45) is {SPACE, 2, 0, ARROW, SPACE, 4, 5, END}.
Bytes compared(int now, int with) {
    Bytes b = padded(now);
    b.push_back(ARROW);
    const Bytes w = padded(with);
    b.insert(b.end(), w.begin(), w.end());
    b.push_back(END);
    return b;
}
// Four leading codes, the padded number and END fill the same eight bytes as compared(), so both
// texts can be read back with one length.
Bytes worn(int now) {
    Bytes b = {SPACE, SPACE, 0x0E, SPACE};
    const Bytes n = padded(now);
    b.insert(b.end(), n.begin(), n.end());
    b.push_back(END);
    return b;
}

// The base values differ from the current ones, so adding an item's value to the wrong field gives
// another sum: base attack 15 with a weapon of 30 is 45, while attack 20 would give 50.
struct Member {
    Bytes slots;
    uint8_t attack = 20, defence = 12, base_attack = 15, base_defence = 9;
    Bytes equipment = {0, 0, 0, 0};
};

struct Line {
    uint8_t index;
    Bytes args;  // the comparison text the line printed with, or none
};

// The routine gets the shop and the cursor and has to find the item itself, so item and heading
// are expectations, not input. lines may have fewer than three entries; positions past its end are
// expected to stay unprinted.
struct PanelCase {
    const char* name;
    uint8_t group, script, row, page;  // the shop and the stock cursor
    uint8_t item, heading;
    std::vector<Member> members;  // party positions 0-2: members 0-2
    std::vector<Line> lines;
    uint8_t game = 1;
};

// put_items fills the slot list up to ten with zeros, so a short list also clears the slots behind
// it. The four equipment bytes start at +$21, which puts the armour at +$22.
void put_member(GuestMachine& m, int member, const Member& p) {
    put_items(m, member, p.slots);
    const uint16_t r = record_address(member);
    m.write8(uint16_t(r + RECORD_ATTACK), p.attack), m.write8(uint16_t(r + RECORD_DEFENCE), p.defence);
    m.write8(uint16_t(r + RECORD_BASE_ATTACK), p.base_attack);
    m.write8(uint16_t(r + RECORD_BASE_DEFENCE), p.base_defence);
    m.write(uint16_t(r + RECORD_EQUIPMENT), p.equipment);
}

// Runs the panel once and compares its canvas with the same messages printed alone by printed().
// That cache has no model in its key, so a monochrome run is held to the same tile bytes as a
// colour one.
void run_panel(const PanelCase& c, uint32_t model) {
    const std::string name = std::string(c.name) + (model == GB_MODEL_DMG ? " (monochrome)" : "");
    GuestCallOnBothPaths r = run(PANEL, [&](GuestMachine& m) {
        m.write8(GAME_SELECT, c.game);
        m.write8(MAP_GROUP, c.group), m.write8(SCRIPT_INDEX, c.script);
        m.write8(STOCK_ROW, c.row), m.write8(STOCK_PAGE, c.page);
        m.write8(PARTY_COUNT, uint8_t(c.members.size()));
        for (size_t i = 0; i < c.members.size(); ++i) put_member(m, int(i), c.members[i]);
        // A pattern over the heading and all three lines makes an unprinted tile recognisable; the
        // check for positions without a line depends on it.
        m.fill(HEADING, 26 * 16, 0x55);
    }, model);
    GuestMachine& m = r.translated;
    // The setup writes only the shop and the cursor, so this shows that they lead to the intended
    // item. If it fails, the differences in the lines below follow from the wrong item.
    EXPECT_EQ(m.read8(FACILITY_ITEM), c.item) << name;
    EXPECT_EQ(vram_bytes(m, HEADING, 5 * 16), printed(7, c.heading, 5)) << name << ": heading";
    for (size_t p = 0; p < c.lines.size(); ++p) {
        const Line& l = c.lines[p];
        EXPECT_EQ(vram_bytes(m, uint16_t(MEMBER_LINES + MEMBER_LINE * p), MEMBER_LINE), printed(9, l.index, 7, l.args))
            << name << ": position " << p << " line $" << std::hex << int(l.index);
    }
    if (!c.lines.empty()) {
        EXPECT_EQ(m.read8(MSG_INDEX), c.lines.back().index) << name << ": the last line's message";
    }
    // COMPARE is one buffer, so only the last line's text can be read back after the call. The
    // texts of earlier lines are checked through their tiles.
    if (!c.lines.empty() && !c.lines.back().args.empty()) {
        EXPECT_EQ(m.read(COMPARE, 8), c.lines.back().args) << name << ": the last comparison text";
    }
    for (size_t p = c.lines.size(); p < 3; ++p) {
        EXPECT_EQ(vram_bytes(m, uint16_t(MEMBER_LINES + MEMBER_LINE * p), 16), Bytes(16, 0x55))
            << name << ": no line for position " << p;
    }
    // Whatever the lines were printed into, the call has to end with the text canvas at 0x9280,
    // size bytes 2 and 18, and message group 9 selected.
    EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280) << name;
    EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18})) << name;
    EXPECT_EQ(m.read8(MSG_GROUP), 9) << name;
}

// Item $2C (group $0B, script $08, row 2): a weapon of value 30 that
// members 0 and 2 may equip. Item $47 (group $09, script $03, row 0): no
// equipment.
TEST(ShopComparisonPanel, TheSixMemberLines) {
    // Bit 7 of a slot marks the item as equipped: $AC is a worn $2C. A weapon is compared as base
    // attack plus its value, 15 + 30 = 45, and 200 + 70 = 270 is held at 255. The slot search
    // stops at the first match or at an empty slot, so $2C before $AC reads as carried and a copy
    // behind a 0 is not found.
    const PanelCase cases[] = {
        {"weapon: carried, not allowed, allowed", 0x0B, 0x08, 2, 0, 0x2C, 0x10,
         {{{0x05, 0x2C}}, {{}}, {{}}},
         {{0x0A, {}}, {0x0B, compared(20, 45)}, {0x0D, compared(20, 45)}}},
        {"weapon: worn", 0x0B, 0x08, 2, 0, 0x2C, 0x10,
         {{{0x83, 0xAC}, 120}}, {{0x0D, worn(120)}}},
        {"weapon: the first copy decides", 0x0B, 0x08, 2, 0, 0x2C, 0x10,
         {{{0x2C, 0xAC}}}, {{0x0A, {}}}},
        {"weapon: a gap hides a copy", 0x0B, 0x08, 2, 0, 0x2C, 0x10,
         {{{0x05, 0x00, 0x2C}}, {{0x00, 0xAC}}}, {{0x0D, compared(20, 45)}, {0x0B, compared(20, 45)}}},
        {"no equipment", 0x09, 0x03, 0, 0, 0x47, 0x0F,
         {{{0xC7}}, {{}}, {{0x01, 0x47}}}, {{0x0A, {}}, {0x0C, {}}, {0x0A, {}}}},
        {"base 200 and a weapon of 70: held at 255", 0x13, 0x04, 2, 0, 0x30, 0x10,
         {{{}, 20, 12, 200}}, {{0x0D, compared(20, 255)}}},
        {"one member", 0x0B, 0x08, 2, 0, 0x2C, 0x10, {{{}}}, {{0x0D, compared(20, 45)}}},
        {"the second member may not", 0x0B, 0x08, 2, 0, 0x2C, 0x10, {{{}}, {{}}}, {{0x0D, compared(20, 45)}, {0x0B, compared(20, 45)}}},
    };
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const PanelCase& c : cases) run_panel(c, model);
    }
}

// Item $36 (group $0B, script $08, page 1 row 0): armour of value 12 (the
// equipment byte +$22); $40 (row 2): a shield of value 10 (+$23); $44
// (group $0E, script $0D, page 1 row 2): an accessory of value 6 (+$24).
TEST(ShopComparisonPanel, DefencePiecesCountTheOtherTwoAndTheGuardItem) {
    // equipped: armour $0D (24), shield $0F (4), accessory $45 (20)
    const Bytes wearing = {0, 0x0D, 0x0F, 0x45};
    // These are $0D, $0F and $45 with bit 7 set, so the slots agree with the equipment bytes in
    // wearing.
    const Bytes slots = {0x8D, 0x8F, 0xC5};
    // Defence 57 is the base and the three worn pieces: 9 + 24 + 4 + 20.
    Member m = {slots, 20, 57, 15, 9, wearing};
    // $94 is item $14 equipped; it brings the 5 that makes 62.
    Member guarded = {{0x8D, 0x8F, 0xC5, 0x94}, 20, 62, 15, 9, wearing};
    // The new piece takes the place of the worn one of its kind: armour $36 gives 12 + 4 + 20 + 9
    // = 45, without the worn armour's 24. The guard item counts only with bit 7 set: $94 raises
    // the result to 50, $14 leaves it at 45, and game 0 gives the same 50 as game 1.
    const PanelCase cases[] = {
        {"armour: shield and accessory counted", 0x0B, 0x08, 0, 1, 0x36, 0x11, {m}, {{0x0D, compared(57, 12 + 4 + 20 + 9)}}},
        {"shield: armour and accessory counted", 0x0B, 0x08, 2, 1, 0x40, 0x11, {m}, {{0x0D, compared(57, 10 + 24 + 20 + 9)}}},
        {"accessory: armour and shield counted", 0x0E, 0x0D, 2, 1, 0x44, 0x11, {m}, {{0x0D, compared(57, 6 + 24 + 4 + 9)}}},
        {"the guard item adds 5", 0x0B, 0x08, 0, 1, 0x36, 0x11, {guarded}, {{0x0D, compared(62, 12 + 4 + 20 + 5 + 9)}}},
        {"the guard item in the first game", 0x0B, 0x08, 0, 1, 0x36, 0x11, {guarded},
         {{0x0D, compared(62, 12 + 4 + 20 + 5 + 9)}}, 0},
        {"the guard item unequipped adds nothing", 0x0B, 0x08, 0, 1, 0x36, 0x11,
         {{{0x8D, 0x8F, 0xC5, 0x14}, 20, 57, 15, 9, wearing}}, {{0x0D, compared(57, 12 + 4 + 20 + 9)}}},
        {"the same kind is not counted", 0x02, 0x10, 1, 1, 0x09, 0x11, {m}, {{0x0D, compared(57, 4 + 4 + 20 + 9)}}},
    };
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const PanelCase& c : cases) run_panel(c, model);
    }
}

// 200 + 105 = 305 does not fit in a byte; a sum that wrapped would show 49 instead of 255.
TEST(ShopComparisonPanel, TheValueWithTheItemIsLimitedTo255) {
    // member 0 with attack base 200 looking at the weapon $33 (value 105)
    GuestCallOnBothPaths r = run(COMPARE_TEXT, [](GuestMachine& m) {
        put_member(m, 0, {{}, 180, 12, 200, 9});
        // COMPARE_TEXT is called here without PANEL before it, so the item and the low byte of its
        // attribute word have to be put in place by hand.
        m.write8(FACILITY_ITEM, 0x33), m.write8(MENU_SAVED_STEP, uint8_t(attribute_word(0x33)));
        // C is zero in the direct calls of the two text routines in these tests; B carries a
        // marker that has to come back unchanged.
        m.set_bc(0x4400);
    });
    EXPECT_EQ(r.translated.read(COMPARE, 8), compared(180, 255));
    EXPECT_EQ(r.translated_call.regs.bc(), 0x4400) << "BC kept";
    // defence pieces limited too
    GuestCallOnBothPaths d = run(COMPARE_TEXT, [](GuestMachine& m) {
        // Base 250 and the guard item's 5 already make 255, so the limit has to hold over several
        // additions and not just for one.
        put_member(m, 0, {{0x94}, 20, 250, 15, 250, {0, 0, 0x43, 0x46}});
        m.write8(FACILITY_ITEM, 0x3E), m.write8(MENU_SAVED_STEP, uint8_t(attribute_word(0x3E)));
        m.set_bc(0);
    });
    EXPECT_EQ(d.translated.read(COMPARE, 8), compared(250, 255));
}

TEST(ShopComparisonPanel, PaddedNumbers) {
    // The values cover one, two and three digits, with zeros in the units place, the tens place
    // and both.
    for (int v : {0, 7, 40, 99, 100, 205, 255}) {
        for (bool weapon : {true, false}) {
            GuestCallOnBothPaths r = run(WORN_TEXT, [&](GuestMachine& m) {
                // The figure that must not be used is 3, which is not in the list, so taking
                // attack for defence shows as a wrong number.
                put_member(m, 1, {{}, uint8_t(weapon ? v : 3), uint8_t(weapon ? 3 : v)});
                // Party position 0 leads to member 1, so the record has to be found through the
                // party order.
                m.write8(PARTY_ORDER, 1);
                m.write8(MENU_SAVED_STEP, weapon ? 0x40 : 0x10);
                m.set_bc(0x1200);
            });
            EXPECT_EQ(r.translated.read(COMPARE, 8), worn(v)) << v << (weapon ? " attack" : " defence");
            EXPECT_EQ(r.translated_call.regs.bc(), 0x1200);
        }
    }
    // The texts above are expected through padded(), so the helper itself is pinned to literal
    // bytes. Otherwise the same mistake in the helper and in the routine would agree.
    EXPECT_EQ(padded(0), (Bytes{SPACE, SPACE, 0})) << "the model";
    EXPECT_EQ(padded(40), (Bytes{SPACE, 4, 0}));
    EXPECT_EQ(padded(205), (Bytes{2, 0, 5}));
}

TEST(ShopComparisonPanel, TheValueOfAnItemAndTheLimitedAdd) {
    // The table has one byte per item, so the value of $33 lies at ITEM_VALUES + $33. HL comes
    // back one past the byte stored.
    GuestCallOnBothPaths v = run(ITEM_VALUE, [](GuestMachine& m) { m.set_a(0x33), m.set_hl(0xC300); });
    EXPECT_EQ(v.translated.read8(0xC300), rom(ITEM_BANK, ITEM_VALUES + 0x33));
    EXPECT_EQ(v.translated_call.regs.hl(), 0xC301);
    // 200 + 55 just fits in a byte. Without the limit 200 + 56 = 256 would wrap to 0, and 255 +
    // 255 to 254.
    const struct {
        uint8_t sum, addend, result;
    } adds[] = {{10, 20, 30}, {200, 55, 255}, {200, 56, 255}, {255, 255, 255}, {0, 0, 0}};
    for (const auto& a : adds) {
        GuestCallOnBothPaths r = run(ADD_LIMITED, [&](GuestMachine& m) {
            m.write8(MATH_SCRATCH, a.sum), m.write8(MATH_SCRATCH + 1, a.addend);
            m.set_bc(0x7700), m.set_de(0x1234), m.set_hl(0x5678);
        });
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), a.result) << int(a.sum) << "+" << int(a.addend);
        EXPECT_EQ(g.a, a.result);
        // The addend comes back in C, while B, DE and HL keep the markers set above.
        EXPECT_EQ(g.c, a.addend);
        EXPECT_EQ(g.b, 0x77);
        EXPECT_EQ(g.de(), 0x1234);
        EXPECT_EQ(g.hl(), 0x5678);
    }
}

TEST(ShopChecks, TheMessageLinesAreBlanked) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        GuestCallOnBothPaths r = run(BLANK_LINES, [](GuestMachine& m) { m.set_bc(0x0055), m.set_de(0x1234); }, model);
        GuestMachine& m = r.translated;
        // Offsets count 32 cells to a row: 0x01C1 is row 14, column 1 and 0x0201 is row 16, column
        // 1. Eighteen cells reach column 18, so the neighbouring columns and the row between have
        // to keep the field's tiles.
        EXPECT_EQ(cells(m, 0x01C1, 18), Bytes(18, BLANK));
        EXPECT_EQ(cells(m, 0x0201, 18), Bytes(18, BLANK));
        EXPECT_NE(cells(m, 0x01C0, 1)[0], BLANK) << "column 0 untouched";
        EXPECT_NE(cells(m, 0x01E1, 1)[0], BLANK) << "row 15 untouched";
        EXPECT_NE(cells(m, 0x01D3, 1)[0], BLANK) << "column 19 untouched";
        if (model == GB_MODEL_CGB) {
            // Bank 1 holds the attributes on the colour model. The check relies on the field
            // picture having a non-zero attribute somewhere in these cells.
            EXPECT_NE(cells(m, 0x01C1, 18, 1, 1), Bytes(18, 0)) << "no attributes written";
        }
        EXPECT_EQ(r.translated_call.regs.c, 0x55);
        EXPECT_EQ(r.translated_call.regs.de(), 0x1234);
    }
}

TEST(ShopChecks, TheStartPageOfAMembersItemList) {
    // The cursor starts on the first item that is not equipped, counted five rows to a page: slot
    // 9 is page 9 / 5 = 1, row 4, and slot 3 is page 0, row 3. When an empty slot or the end of
    // the ten slots comes first, both are 0.
    const struct {
        const char* name;
        Bytes slots;
        uint8_t page, row;
    } cases[] = {
        {"five equipped, then an item", {0x81, 0x82, 0x83, 0x84, 0x85, 0x06}, 1, 0},
        {"three equipped, then an item", {0x81, 0x82, 0x83, 0x06}, 0, 3},
        {"nine equipped, then an item", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x0A}, 1, 4},
        {"all ten equipped", Bytes(10, 0x81), 0, 0},
        {"every item equipped, free slots after", {0x81, 0x82, 0x83, 0x84, 0x85, 0x86}, 0, 0},
        {"none equipped", {0x01, 0x82}, 0, 0},
    };
    uint8_t position = 1;  // the member at party positions 1 and 2 in turn, marked by the cursor
    for (const auto& c : cases) {
        // 3 - position swaps 1 and 2, so the first case runs at position 2 and the next at 1.
        position = uint8_t(3 - position);
        GuestCallOnBothPaths r = run(START_PAGE, [&](GuestMachine& m) {
            m.write8(uint16_t(PARTY_ORDER + position), 2);
            // Bit 7 is the cursor's mark and has to be dropped before the position indexes the
            // party order.
            m.write8(MEMBER, uint8_t(0x80 | position));
            put_items(m, 2, c.slots);
            // With ten equipped slots a search that ran on would find this $06 at index 10 and
            // start on page 2 instead of 0.
            m.write8(uint16_t(record_address(2) + RECORD_ITEMS + 10), 0x06);  // past the slots: never read
            // The old 9s match no expected result, so even a page or row of 0 has to be written.
            m.write8(LIST_PAGE, 9), m.write8(LIST_ROW, 9);
        });
        EXPECT_EQ(r.translated.read8(LIST_PAGE), c.page) << c.name;
        EXPECT_EQ(r.translated.read8(LIST_ROW), c.row) << c.name;
    }
}

TEST(ShopChecks, RoomForItem12InMemberZerosSlots) {
    // Z means there is room, and A tells how the search ended: 0 for an empty slot, $12 for an
    // unequipped copy, 1 for neither. $92 is an equipped $12 and does not match.
    const struct {
        const char* name;
        Bytes slots;
        bool room;
        uint8_t a;
    } cases[] = {
        {"an empty slot", {0x05, 0x06}, true, 0},
        {"an unequipped $12 among full slots", {0x05, 0x06, 0x07, 0x12, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}, true, 0x12},
        {"an equipped $12 does not count", {0x05, 0x06, 0x07, 0x92, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}, false, 1},
    };
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(ROOM_FOR_HERB, [&](GuestMachine& m) {
            m.write8(PARTY_ORDER, 1);  // position 0 is another member: member 0's record counts
            put_items(m, 0, c.slots);
            // Member 1 has ten empty slots, so following the party order would report room in the
            // last case.
            put_items(m, 1, {});
            m.set_bc(0x0033);
        });
        EXPECT_EQ(r.translated_call.regs.zf, c.room) << c.name;
        EXPECT_EQ(r.translated_call.regs.a, c.a) << c.name;
        EXPECT_EQ(r.translated_call.regs.c, 0x33) << c.name;
    }
}

TEST(ShopChecks, TheEquippedItemThatStaysOn) {
    // unequipped: Z without reading anything
    GuestCallOnBothPaths u = run(FIXED_TEST, [](GuestMachine& m) {
        // The marker in MENU_WORD shows that a slot with bit 7 clear is answered without the
        // attribute word being loaded.
        write16(m, MENU_WORD, 0xBBAA);
        m.set_a(0x21), m.set_de(0x1234), m.set_hl(0x5678);
        m.record_entry_trace(true);
    });
    EXPECT_TRUE(u.translated_call.regs.zf);
    EXPECT_EQ(u.translated_call.regs.de(), 0x1234);
    EXPECT_EQ(read16(u.translated, MENU_WORD), 0xBBAA);
    for (const GuestEntry& e : u.interpreted.entry_trace()) EXPECT_NE(e.address, 0x0EBE) << "no banked copy";
    for (uint8_t slot : {uint8_t(0xA1), uint8_t(0xA2), uint8_t(0xB3), uint8_t(0xC3), uint8_t(0xA0), uint8_t(0x81)}) {
        GuestCallOnBothPaths r = run(FIXED_TEST, [&](GuestMachine& m) { m.set_a(slot), m.set_hl(0x5678); });
        // Bit 7 comes off before the lookup: slot $A1 uses the word of item $21.
        const uint16_t word = attribute_word(slot & 0x7F);
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(g.de(), word) << std::hex << int(slot);
        EXPECT_EQ(read16(r.translated, MENU_WORD), word);
        // Bit 8 of the word, the lowest bit of its high byte, keeps an equipped item on: a high
        // byte of $01 gives NZ, $00 gives Z.
        EXPECT_EQ(g.zf, (word >> 8 & 1) == 0) << std::hex << int(slot);
        EXPECT_EQ(g.a, slot);
        EXPECT_EQ(g.hl(), 0x5678);
    }
}

TEST(ShopChecks, TheJingleEndsWhenItsChannelBytesAllReadFF) {
    // A is the AND of the three bytes and Z is set only when it is $FF. One clear bit is enough
    // for "not ended": $FF & $7F & $FF = $7F.
    const struct {
        uint8_t slot2, slot3a, slot3b;
        bool ended;
    } cases[] = {{0xFF, 0xFF, 0xFF, true}, {0x00, 0xFF, 0xFF, false}, {0xFF, 0x7F, 0xFF, false}, {0xFF, 0xFF, 0xFE, false}};
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(JINGLE_ENDED, [&](GuestMachine& m) {
            m.write8(0xDC38, c.slot2), m.write8(0xDC54, c.slot3a), m.write8(0xDC55, c.slot3b);
            // The slots lie $1C bytes apart from 0xDC00, so 0xDC38 is in slot 2 and 0xDC54 in slot
            // 3. These zeros would pull the AND down to 0 if they were included.
            m.write8(0xDC00, 0x00), m.write8(0xDC1C, 0x00);  // slots 0 and 1 not read
            m.set_bc(0x1122), m.set_de(0x3344);
        });
        const GuestRegisters& g = r.translated_call.regs;
        EXPECT_EQ(g.zf, c.ended);
        EXPECT_EQ(g.a, c.slot2 & c.slot3a & c.slot3b);
        EXPECT_EQ(g.hl(), 0xDC55);
        EXPECT_EQ(g.bc(), 0x1122);
        EXPECT_EQ(g.de(), 0x3344);
    }
}

}  // namespace
