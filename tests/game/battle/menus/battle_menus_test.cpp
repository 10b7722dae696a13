// The six battle menus opened on a set-up battle screen, on both paths: each
// builder's entries, shape, cursor cells and result, the window it draws (or
// that it draws nothing), the record cells that opening leaves alone, the
// cursor kept by the second entry, and the tables in the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle_menu_driver.h"
#include "window_layouts.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::battle_menus;

// The record cells opening must leave alone, and the list bytes the short
// menus do not reach, patterned before the open.
constexpr uint8_t UNUSED_PATTERN = 0x5A, PANEL_PATTERN = 0x02, MODE_PATTERN = 0x03, LIST_TAIL_PATTERN = 0x33;
// Eight different bytes, written from MENU_DEPTH on and read back after the open, so one lost,
// moved or rewritten byte in the depth or the stack shows.
const Bytes STACK_PATTERN{0x02, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};

// Runs after a case's preparation and just before the open. It writes both machines alike, so any
// later difference between the two paths comes from the menu code and not from this pattern.
void put_record_pattern(MenuDriver& d) {
    d.b.both([&](GuestMachine& g) {
        g.write8(MENU_CURSOR, 0x25);
        // No case expects 0xC7 as its columns, rows, count or page size, so a builder that skips
        // one of these cells is caught. This includes the menus that do not open, whose cases
        // expect zeros there.
        g.fill(MENU_ID, 7, 0xC7);
        g.write8(UNUSED_CELL, UNUSED_PATTERN);
        g.write8(MENU_PANEL, PANEL_PATTERN);
        g.write8(MENU_MODE, MODE_PATTERN);
        g.write(MENU_DEPTH, STACK_PATTERN);
        g.fill(MENU_LIST, 8, 0x44);
        // The list's last four bytes get a value of their own: the item and spell menus fill all
        // twelve bytes, while the other menus stop after eight and must leave these four as they
        // are.
        g.fill(MENU_LIST + 8, 4, LIST_TAIL_PATTERN);
    });
}

// Whether layout n stands at its origin: the whole block for the layouts
// nothing writes over (the command layouts but their name cells), the four
// corners for the list windows that print into theirs.
std::string layout_mismatch(MenuDriver& d, int n) {
    const battle_windows::LayoutSpec& spec = battle_windows::layout_specs()[size_t(n)];
    const Bytes tiles = battle_windows::layout_tiles(spec);
    const bool whole = (n >= 3 && n <= 6) || (n >= 12 && n <= 14);
    for (int r = 0; r < spec.height; ++r) {
        for (int c = 0; c < spec.width; ++c) {
            const bool corner = (r == 0 || r == spec.height - 1) && (c == 0 || c == spec.width - 1);
            // The background map is 32 cells wide, so one row down is 32 addresses on, whatever
            // the width of the window.
            const uint16_t at = uint16_t(spec.origin + 32 * r + c);
            // The command menu prints the acting member's name over these four cells, so the
            // layout's own tiles are gone from them. The builder test checks them through
            // name_tiles instead.
            if (n >= 3 && n <= 6 && at >= 0x9981 && at <= 0x9984) continue;
            if (!whole && !corner) continue;
            const uint8_t expected = tiles[size_t(r * spec.width + c)];
            if (d.cell(at) != expected) {
                char text[64];
                std::snprintf(text, sizeof text, "layout %d at $%04X: $%02X, expected $%02X", n, at, d.cell(at), expected);
                return text;
            }
        }
    }
    // An empty string means a match. Callers compare with "", so a failure prints the first
    // differing cell.
    return "";
}

// One menu opening: the state to prepare, then what the record, the list and the screen must hold
// afterwards. A menu with nothing to offer is a case too, with zeros for its shape and -1 for its
// layout.
struct BuilderCase {
    const char* name;
    bool first_game;
    uint8_t menu;
    std::function<void(MenuDriver&)> prepare;
    // The byte left in MATH_SCRATCH. In these cases it is the layout number for the command,
    // use-or-equip and member menus (0x0E is layout 14), 0xFF for the group, item and spell lists,
    // and 0 when no menu opens.
    uint8_t result;
    Bytes entries;  // menu_list, NONE behind them
    // The address of a table of cursor cells in the menu bank, not a cell itself; the words behind
    // these addresses are checked in the table test below.
    uint16_t cells;
    // count covers the whole list while rows covers one page: ten items give 3 rows, count 10 and
    // page_size 3. A list of up to three entries has page_size 0, and so have the four groups,
    // which are shown at once.
    uint8_t columns, rows, count, page_size;
    int layout;        // the window drawn, -1 none
    int name_tiles;    // the command menu's name tiles at $9981, -1 none
};

std::string case_name(const testing::TestParamInfo<BuilderCase>& info) { return info.param.name; }

// These helpers return closures that the case table keeps and the test runs much later, so they
// capture by value; a reference to an argument would dangle by then.
auto actor(int member, int first_commander = 0) {
    return [=](MenuDriver& d) { d.act(member, first_commander); };
}
// The positions are written as given, with no limit of three. One case passes four bytes to put a
// member's number right behind the last position.
auto order(uint8_t count, Bytes positions) {
    return [=](MenuDriver& d) {
        d.b.both([&](GuestMachine& g) { g.write8(PARTY_COUNT, count), g.write(PARTY_ORDER, positions); });
    };
}
auto counts(Bytes group_counts) {
    return [=](MenuDriver& d) { d.b.both([&](GuestMachine& g) { g.write(GROUP_COUNTS, group_counts); }); };
}
// Member 0 is made the acting member and also receives the slots, since the item menu lists the
// items of whoever acts.
auto items(Bytes slots) {
    return [=](MenuDriver& d) { d.act(0), d.items(0, slots); };
}
auto spells(int member, uint8_t learnt) {
    return [=](MenuDriver& d) { d.act(member), d.spells_learnt(member, learnt); };
}
// The comma fold runs the setters from left to right on the same driver, so where two of them
// write the same cell the last one wins.
template <typename... F>
auto all(F... f) {
    return [=](MenuDriver& d) { (f(d), ...); };
}

// Parentheses matter here: this is ten zero bytes, while braces would make a list of the two bytes
// 10 and 0.
const Bytes NO_ITEMS(10, 0);
// No slot is zero, so all ten are listed. Bit 7 is set in 0x85 and 0xB3, which must still count as
// items. Both lists stand before the case table because its initialisers copy them.
const Bytes TEN_ITEMS{0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0x52, 0x64, 0x0A};

// Command cases: the name tiles start at 0x54 plus 4 for each party position. With order {0, 2,
// 1}, member 1 stands at position 2 and gets 0x5C, and member 2 at position 1 gets 0x58; a member
// found in no position falls back to 0x54. Group cases: the layout is the number of groups with a
// count above zero, plus 6, so {1, 0, 2, 0} lists groups 0 and 2 in layout 8.
const BuilderCase BUILDER_CASES[] = {
    // The command rows and the acting member's name tiles
    {"CommandsFirstGame", true, MENU_COMMANDS, actor(0), 3, {1, 4, 6, 2}, COMMAND_CELLS, 2, 2, 4, 0, 3, 0x54},
    {"CommandsMemberZero", false, MENU_COMMANDS, actor(0, 1), 4, {1, 4, 2, 3}, COMMAND_CELLS, 2, 2, 4, 0, 4, 0x54},
    {"CommandsFirstCommander", false, MENU_COMMANDS, actor(2, 2), 6, {1, 4, 6, 2}, COMMAND_CELLS, 2, 2, 4, 0, 6, 0x5C},
    {"CommandsAnotherMemberAtPosition2", false, MENU_COMMANDS, all(actor(1, 2), order(3, {0, 2, 1})), 5,
     {1, 4, 6, 3}, COMMAND_CELLS, 2, 2, 4, 0, 5, 0x5C},
    {"CommandsMemberAtPosition1", false, MENU_COMMANDS, all(actor(2, 0), order(3, {0, 2, 1})), 5, {1, 4, 6, 3},
     COMMAND_CELLS, 2, 2, 4, 0, 5, 0x58},
    {"CommandsMemberInNoPosition", false, MENU_COMMANDS, all(actor(1, 0), order(3, {0, 2, 0})), 5, {1, 4, 6, 3},
     COMMAND_CELLS, 2, 2, 4, 0, 5, 0x54},
    // Only the three positions are searched, not the byte after them.
    {"CommandsMemberInNoPositionNamedAfterThem", false, MENU_COMMANDS, all(actor(1, 0), order(3, {0, 2, 0, 1})), 5,
     {1, 4, 6, 3}, COMMAND_CELLS, 2, 2, 4, 0, 5, 0x54},
    // Enemy groups with enemies present, in group order
    {"GroupsZeroAndTwo", false, MENU_GROUPS, counts({1, 0, 2, 0}), 0xFF, {0, 2}, GROUP_CELLS, 1, 2, 2, 0, 8, -1},
    {"FourGroups", false, MENU_GROUPS, counts({1, 3, 2, 8}), 0xFF, {0, 1, 2, 3}, FOUR_GROUP_CELLS, 1, 4, 4, 0, 10, -1},
    {"OneGroup", false, MENU_GROUPS, counts({0, 0, 0, 5}), 0xFF, {3}, GROUP_CELLS, 1, 1, 1, 0, 7, -1},
    {"ThreeGroups", false, MENU_GROUPS, counts({2, 1, 0, 1}), 0xFF, {0, 1, 3}, GROUP_CELLS, 1, 3, 3, 0, 9, -1},
    // The acting member's items, by slot
    {"ItemsInSlots147", false, MENU_ITEMS, items({0, 0x12, 0, 0, 0x85, 0, 0, 0x20, 0, 0}), 0xFF, {1, 4, 7},
     ITEM_CELLS, 1, 3, 3, 0, 11, -1},
    {"TenItems", false, MENU_ITEMS, items(TEN_ITEMS), 0xFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ITEM_CELLS, 1, 3, 10, 3,
     11, -1},
    // The record byte after the ten slots (the spells learnt) is no slot.
    {"TenItemsBesideLearntSpells", false, MENU_ITEMS, all(items(TEN_ITEMS), spells(0, 5)), 0xFF,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, ITEM_CELLS, 1, 3, 10, 3, 11, -1},
    {"ItemsInSlots089", false, MENU_ITEMS, items({0x12, 0, 0, 0, 0, 0, 0, 0, 0x16, 0x85}), 0xFF, {0, 8, 9}, ITEM_CELLS, 1,
     3, 3, 0, 11, -1},
    {"NoItems", false, MENU_ITEMS, items(NO_ITEMS), 0, {}, 0, 0, 0, 0, 0, -1, -1},
    // Use or equip
    {"UseOrEquip", false, MENU_USE_OR_EQUIP, actor(1), 0x0C, {4, 5}, CHOICE_CELLS, 1, 2, 2, 0, 12, -1},
    // The party members, in party order
    {"ThreeMembers", false, MENU_MEMBERS, order(3, {2, 0, 1}), 0x0E, {2, 0, 1}, THREE_MEMBER_CELLS, 1, 3, 3, 0, 14, -1},
    {"TwoMembers", false, MENU_MEMBERS, order(2, {1, 0, 2}), 0x0D, {1, 0}, TWO_MEMBER_CELLS, 1, 2, 2, 0, 13, -1},
    {"EmptyPositionLeftOut", false, MENU_MEMBERS, order(3, {0, 0xFF, 1}), 0x0E, {0, 1}, THREE_MEMBER_CELLS, 1, 3, 3,
     0, 14, -1},
    {"PartyOfOne", true, MENU_MEMBERS, actor(0), 0, {}, 0, 0, 0, 0, 0, -1, -1},
    // The acting member's spells, in learning order
    {"FirstGameFourSpells", true, MENU_SPELLS, spells(0, 4), 0xFF, {0x04, 0x00, 0x02}, SPELL_CELLS, 1, 3, 3, 0, 15,
     -1},
    {"FirstGameTenSpells", true, MENU_SPELLS, spells(0, 10), 0xFF, {0x04, 0x00, 0x02, 0x03, 0x05, 0x01}, SPELL_CELLS,
     1, 3, 6, 3, 15, -1},
    {"FirstGameOneSpell", true, MENU_SPELLS, spells(0, 1), 0xFF, {0x04}, SPELL_CELLS, 1, 1, 1, 0, 15, -1},
    {"SecondGameMember2ThirteenSpells", false, MENU_SPELLS, spells(2, 13), 0xFF,
     {0x16, 0x0F, 0x0D, 0x11, 0x12, 0x17, 0x0C, 0x1F, 0x18}, SPELL_CELLS, 1, 3, 9, 3, 15, -1},
    {"SecondGameMember1ThirteenSpells", false, MENU_SPELLS, spells(1, 13), 0xFF,
     {0x15, 0x0A, 0x10, 0x16, 0x0B, 0x13, 0x0E, 0x1F, 0x14}, SPELL_CELLS, 1, 3, 9, 3, 15, -1},
    {"SecondGameMember1FourSpells", false, MENU_SPELLS, spells(1, 4), 0xFF, {0x15, 0x0A, 0x10}, SPELL_CELLS, 1, 3, 3,
     0, 15, -1},
    {"NoSpells", false, MENU_SPELLS, spells(1, 0), 0, {}, 0, 0, 0, 0, 0, -1, -1},
};

class MenuBuilder : public testing::TestWithParam<BuilderCase> {};

TEST_P(MenuBuilder, EntriesShapeAndWindow) {
    const BuilderCase& k = GetParam();
    MenuDriver d(k.first_game ? first_game_battle() : second_game_battle());
    // A failure noted while the driver was being set up does not end this body, so the test stops
    // here rather than check a battle that never got ready.
    ASSERT_FALSE(testing::Test::HasFailure());
    const bool paged = k.menu == MENU_ITEMS || k.menu == MENU_SPELLS;
    k.prepare(d);
    put_record_pattern(d);
    // Taken after the preparation, so the comparison for a menu that draws nothing sees only what
    // the opening itself changed.
    const Bytes map_before = d.map(), attributes_before = d.attributes();
    ASSERT_NO_FATAL_FAILURE(d.open(k.menu));

    EXPECT_EQ(d.m().read8(MATH_SCRATCH), k.result) << "the result";
    EXPECT_EQ(d.m().read8(MENU_CURSOR), 0) << "the cursor on the first entry";
    EXPECT_EQ(d.m().read8(MENU_ID), k.menu);
    EXPECT_EQ(d.word(MENU_CELLS), k.cells) << "cursor cells";
    EXPECT_EQ(d.m().read8(MENU_COLUMNS), k.columns) << "columns";
    EXPECT_EQ(d.m().read8(MENU_ROWS), k.rows) << "rows";
    EXPECT_EQ(d.m().read8(MENU_COUNT), k.count) << "entries";
    EXPECT_EQ(d.m().read8(PAGE_SIZE), k.page_size) << "page size";
    // The expected list is built as the builder fills it. Groups {0, 2} become 0, 2 and six NONE
    // bytes, then the four untouched pattern bytes; ten items become the ten slots and two NONE
    // bytes.
    Bytes list = k.entries;
    list.resize(paged ? 12 : 8, NONE);
    if (!paged) list.insert(list.end(), 4, LIST_TAIL_PATTERN);
    EXPECT_EQ(d.list(), list) << "menu_list";
    EXPECT_EQ(d.m().read8(UNUSED_CELL), UNUSED_PATTERN);
    EXPECT_EQ(d.m().read8(MENU_MODE), MODE_PATTERN) << "battle_menu_mode left alone";
    EXPECT_EQ(d.m().read(MENU_DEPTH, 8), STACK_PATTERN) << "depth and stack left alone";
    // An item or spell menu that opens goes to panel 0, because the pattern set the mode to 3.
    // With nothing to list, the builder leaves before it touches the panel.
    if (paged && k.layout >= 0) {
        EXPECT_EQ(d.m().read8(MENU_PANEL), 0) << "the first panel after an A";
    } else {
        EXPECT_EQ(d.m().read8(MENU_PANEL), PANEL_PATTERN) << "menu_panel left alone";
    }
    if (k.layout < 0) {
        EXPECT_EQ(d.map(), map_before) << "nothing drawn";
        EXPECT_EQ(d.attributes(), attributes_before) << "no attribute written";
    } else {
        EXPECT_EQ(layout_mismatch(d, k.layout), "");
    }
    if (k.name_tiles >= 0) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(d.cell(uint16_t(0x9981 + i)), k.name_tiles + i) << "name tile " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BattleMenus, MenuBuilder, testing::ValuesIn(BUILDER_CASES), case_name);

// An item or spell menu reopened by 34:447A keeps its cursor and, after B
// (battle_menu_mode 2), its panel; 34:4476 after an A starts on the first.
TEST(BattleMenuOpening, SecondEntryKeepsCursorAndPanel) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    d.act(0);
    // Seven items fill two pages of three and leave one for a third, so the panel 1 used below is
    // a full page with three rows.
    d.items(0, {0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0, 0, 0});
    d.b.both([](GuestMachine& g) { g.write8(MENU_MODE, 3); });
    ASSERT_NO_FATAL_FAILURE(d.open(MENU_ITEMS));
    EXPECT_EQ(d.m().read8(MENU_PANEL), 0);
    d.b.both([](GuestMachine& g) {
        // Stands for a player who moved to the second page and then came back out of a later menu:
        // mode 2 is what lets the panel survive the second entry.
        g.write8(MENU_CURSOR, cursor(1, 0, true)), g.write8(MENU_MODE, 2), g.write8(MENU_PANEL, 1);
    });
    EXPECT_EQ(d.open(MENU_ITEMS, REOPEN), 0xFF);
    EXPECT_EQ(d.m().read8(MENU_CURSOR), cursor(1, 0, true)) << "the cursor kept";
    EXPECT_EQ(d.m().read8(MENU_PANEL), 1) << "the panel kept";
    EXPECT_EQ(d.m().read8(MENU_ROWS), 3);
    EXPECT_EQ(d.m().read8(MENU_MODE), 2);
    // With the mode back at 3, the ordinary entry has to reset both the cursor and the panel that
    // the reopening kept.
    d.b.both([](GuestMachine& g) { g.write8(MENU_MODE, 3); });
    ASSERT_NO_FATAL_FAILURE(d.open(MENU_ITEMS));
    EXPECT_EQ(d.m().read8(MENU_CURSOR), 0) << "a fresh cursor";
    EXPECT_EQ(d.m().read8(MENU_PANEL), 0) << "the first panel";
}

// The tables as the image holds them.
TEST(BattleMenuTables, InTheImage) {
    // One machine is enough, as the test reads bytes of the image and calls no routine.
    GuestMachine m(GuestPath::Interpreted);
    const auto bytes = [&](uint16_t address, size_t n) {
        Bytes b;
        for (size_t i = 0; i < n; ++i) b.push_back(rom_byte(m, MENU_BANK, uint16_t(address + i)));
        return b;
    };
    const auto words = [&](uint16_t address, size_t n) {
        std::vector<uint16_t> w;
        for (size_t i = 0; i < n; ++i) {
            // Words are stored low byte first: 0xA1 followed by 0x44 reads as 0x44A1.
            w.push_back(uint16_t(rom_byte(m, MENU_BANK, uint16_t(address + 2 * i)) |
                                 rom_byte(m, MENU_BANK, uint16_t(address + 2 * i + 1)) << 8));
        }
        return w;
    };
    EXPECT_EQ(rom_byte(m, MENU_BANK, 0x4494), 0xC7) << "rst $00 before the builders";
    // Six builder addresses, twelve bytes from 0x4495 to 0x44A0, so the first builder begins right
    // behind its own table at 0x44A1.
    EXPECT_EQ(words(0x4495, 6), (std::vector<uint16_t>{0x44A1, 0x4534, 0x4583, 0x45E1, 0x460D, 0x465A}));
    // Four rows of four commands, equal to the entries that the cases expect for layouts 3, 4, 5
    // and 6 in that order. The first and last rows are the same, so those two menus differ in
    // their window and not in their entries.
    EXPECT_EQ(bytes(0x451C, 16), (Bytes{1, 4, 6, 2, 1, 4, 2, 3, 1, 4, 6, 3, 1, 4, 6, 2}));
    // The cells run along a row first and then down: 6 columns between the two commands of a row,
    // and 0x40, two map rows, between the rows.
    EXPECT_EQ(words(COMMAND_CELLS, 4), (std::vector<uint16_t>{0x99C1, 0x99C7, 0x9A01, 0x9A07}));
    EXPECT_EQ(words(FOUR_GROUP_CELLS, 4), (std::vector<uint16_t>{0x9946, 0x9986, 0x99C6, 0x9A06}));
    EXPECT_EQ(words(ITEM_CELLS, 3), (std::vector<uint16_t>{0x9985, 0x99C5, 0x9A05}));
    EXPECT_EQ(words(CHOICE_CELLS, 2), (std::vector<uint16_t>{0x99A1, 0x99E1}));
    EXPECT_EQ(words(THREE_MEMBER_CELLS, 3), (std::vector<uint16_t>{0x9981, 0x99C1, 0x9A01}));
    EXPECT_EQ(words(SPELL_CELLS, 3), (std::vector<uint16_t>{0x9986, 0x99C6, 0x9A06}));
    // A 0xFF stands at a step that teaches no battle spell and is left out of the menu. Four
    // spells learnt take 04 00 02 FF and list three entries; all ten steps list six. The three
    // tables follow each other without a gap, at 0x46D0, 0x46DA and 0x46E7.
    EXPECT_EQ(bytes(0x46D0, 10), (Bytes{0x04, 0x00, 0x02, 0xFF, 0x03, 0xFF, 0xFF, 0xFF, 0x05, 0x01}));
    EXPECT_EQ(bytes(0x46DA, 13), (Bytes{0x15, 0x0A, 0xFF, 0x10, 0xFF, 0xFF, 0x16, 0xFF, 0x0B, 0x13, 0x0E, 0x1F, 0x14}));
    EXPECT_EQ(bytes(0x46E7, 13), (Bytes{0x16, 0x0F, 0x0D, 0x11, 0xFF, 0x12, 0xFF, 0x17, 0xFF, 0x0C, 0x1F, 0x18, 0xFF}));
}

}  // namespace
