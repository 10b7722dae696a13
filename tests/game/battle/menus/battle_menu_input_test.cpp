// The battle menus' input step and menu stack on a set-up battle screen, on
// both paths, one input step a frame: which key counts, the rows wrapping and
// skipping positions without an entry, the columns with their modes, the
// item and spell pages turned, the results, the sound, the blinking cursor;
// the levels pushed by A and the back-out's redraw. Also the position and
// list-index helpers alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle_menu_driver.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using namespace quillfire_test::battle_menus;

// Five of the ten slots are filled. With three rows a page that makes pages of 3 and 2. The item
// menu's value is the slot number, not the byte held there, so the second entry gives 1 and not
// 0x85.
const Bytes FIVE_ITEMS{0x01, 0x85, 0x12, 0x16, 0x20, 0, 0, 0, 0, 0};
// No slot is empty, so the pages hold 3, 3, 3 and 1; the last page's only entry is slot 9.
const Bytes TEN_ITEMS{0x01, 0x85, 0x12, 0x16, 0x20, 0xB3, 0x40, 0x52, 0x64, 0x0A};

// The second game's command menu of member 1, who chooses first: attack,
// use item, spell, run.
void open_commands(MenuDriver& d) {
    // The assertion below can only leave this helper, not the test that calls it, so callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE.
    d.act(1, 1);
    ASSERT_EQ(d.open(MENU_COMMANDS), 6);
}

// What the back-out redraws, in order: the windows taken off, then each
// builder reached, with the cursor it starts with (the first run of each).
struct Redraw {
    // The windows-off entry is logged with a cursor of 0 without reading the cursor byte; only
    // builder entries carry a cursor that was read.
    uint8_t bank;
    uint16_t routine;
    uint8_t cursor;
    // Lets EXPECT_EQ compare whole logs, so a missing, extra or reordered redraw fails, as does a
    // wrong starting cursor.
    bool operator==(const Redraw&) const = default;
};
constexpr uint16_t COMMAND_BUILDER = 0x44A1, ITEM_BUILDER = 0x4583, CHOICE_BUILDER = 0x45E1, SPELL_BUILDER = 0x465A;

// The hooks keep a reference to log, so the vector must live as long as a later step can reach one
// of these routines. Call this after the menus are opened, or their own builder runs are logged
// too.
void watch_redraws(MenuDriver& d, std::vector<Redraw>& log) {
    // Both machines watch, so that both run alike; the interpreted one logs.
    for (GuestMachine* g : {&d.b.pair.interpreted, &d.b.pair.translated}) {
        // Copied into the hooks by value, as it is gone when they run. Without it both machines
        // would append, and each redraw would appear twice.
        const bool logs = g == &d.b.pair.interpreted;
        g->on_reaching(SCENE_BANK, WINDOWS_OFF, [&log, logs](GuestMachine&) {
            if (logs) log.push_back({SCENE_BANK, WINDOWS_OFF, 0});
        });
        for (uint16_t builder : {COMMAND_BUILDER, ITEM_BUILDER, CHOICE_BUILDER, SPELL_BUILDER}) {
            g->on_reaching(MENU_BANK, builder, [&log, logs, builder](GuestMachine& m) {
                if (logs) log.push_back({MENU_BANK, builder, m.read8(MENU_CURSOR)});
            });
        }
    }
}

// --- Which key counts ---

TEST(BattleMenuInput, BAtDepthZeroDoesNothingAndBWinsOverA) {
    MenuDriver d(second_game_battle());
    // Setting up the battle can record a failure without ending the test body, so the state is
    // checked before d is used.
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    // An idle step draws the cursor before the map is copied, so the comparison at the end sees
    // only what A with B changes.
    ASSERT_NO_FATAL_FAILURE(d.step(0));
    const Bytes map = d.map();
    const Step s = d.step(A | B);
    EXPECT_EQ(s.result, BACKED_OUT);
    // The mode byte tells the last such key handled: 0 after Right, 1 after Left, 2 after B, 3
    // after A. Up and Down leave it alone. Had A won here, it would be 3, with depth 1 and the
    // confirm sound.
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.depth, 0);
    EXPECT_EQ(s.cursor, 0);
    EXPECT_EQ(s.sfx, NONE) << "no sound";
    EXPECT_EQ(d.map(), map) << "no redraw at depth 0";
}

TEST(BattleMenuInput, UpWithLeftMovesTheRowOnly) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    // Starts from a mode that neither column key writes, so a Left handled by mistake would show
    // as 1. It would also put the cursor at row 1, column 1, with value 2 instead of 6.
    d.b.set(MENU_MODE, 3);
    const Step s = d.step(UP | LEFT);
    EXPECT_EQ(s.cursor, cursor(1, 0));
    EXPECT_EQ(s.mode, 3) << "no column key handled";
    EXPECT_EQ(s.result, CHOSE_NOTHING);
    EXPECT_EQ(s.value, 6) << "the spell command under the cursor";
    EXPECT_EQ(d.cell(0x99C1), BLANK) << "the old cell blanked";
    // Rows are 0x40 apart, two lines of the 32-tile map: 0x99C1 + 0x40 = 0x9A01.
    EXPECT_EQ(d.cell(0x9A01), CURSOR);
    EXPECT_EQ(s.sfx, NONE);
}

TEST(BattleMenuInput, ADirectionWithAChooses) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    // A takes the entry under the cursor before any move. Had the directions counted first, the
    // cursor would be at row 1, column 1, and the result 2.
    const Step s = d.step(DOWN | RIGHT | A);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.value, 1);
    EXPECT_EQ(s.cursor, 0) << "the cursor did not move";
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.sfx, CONFIRM_SOUND);
    EXPECT_EQ(d.cell(0x99C1), MARK);
    EXPECT_EQ(d.m().read8(MENU_STACK), 0) << "slot 0: the command menu's cursor";
}

// --- Rows and columns ---

struct MoveCase {
    const char* name;
    uint8_t keys;
    // What the step must leave behind. The test of skipped rows shares this struct but does not
    // compare the mode.
    uint8_t cursor, value, mode;
};

// The command menu, 2 x 2, walked from its first entry; mode 3 before.
TEST(BattleMenuInput, CommandMenuRowsAndColumnsWrapWithoutPages) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    d.b.set(MENU_MODE, 3);
    // Each case starts where the one before it ended, so the order matters. The entries are 1 and
    // 4 on the upper row, 6 and 2 on the lower. With two columns, Left and Right land on the same
    // entry, so in LeftOverRight only mode 1 tells which key counted.
    const MoveCase moves[] = {
        {"Down", DOWN, cursor(1, 0), 6, 3},
        {"DownWraps", DOWN, cursor(0, 0), 1, 3},
        {"Right", RIGHT, cursor(0, 1), 4, 0},
        {"UpWraps", UP, cursor(1, 1), 2, 0},
        {"Up", UP, cursor(0, 1), 4, 0},
        {"UpOverDown", UP | DOWN, cursor(1, 1), 2, 0},
        {"RightWraps", RIGHT, cursor(1, 0), 6, 0},
        {"LeftWraps", LEFT, cursor(1, 1), 2, 1},
        {"Left", LEFT, cursor(1, 0), 6, 1},
        {"RightOnTheLowerRow", RIGHT, cursor(1, 1), 2, 0},
        {"LeftOnTheLowerRow", LEFT, cursor(1, 0), 6, 1},
        {"LeftOverRight", LEFT | RIGHT, cursor(1, 1), 2, 1},
        {"Nothing", 0, cursor(1, 1), 2, 1},
        {"SelectAndStartDoNothing", SELECT | START, cursor(1, 1), 2, 1},
    };
    // The cell where the cursor was last drawn, starting with the first entry's; it follows the
    // cursor from case to case.
    uint16_t shown = 0x99C1;
    for (const MoveCase& k : moves) {
        SCOPED_TRACE(k.name);
        const Step s = d.step(k.keys);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(s.cursor, k.cursor);
        EXPECT_EQ(s.result, CHOSE_NOTHING);
        EXPECT_EQ(s.value, k.value);
        EXPECT_EQ(s.mode, k.mode);
        EXPECT_EQ(s.sfx, NONE);
        EXPECT_EQ(d.m().read8(MENU_PANEL), 0) << "no page turned";
        // The high nibble is the row and the low three bits the column, so row 1, column 1 is
        // position 1 * 2 + 1 = 3.
        const uint16_t cell = d.cell_of((k.cursor >> 4) * 2 + (k.cursor & 7));
        EXPECT_EQ(d.cell(cell), CURSOR);
        // When the cursor stays put, both are the same cell and it must hold the cursor, so the
        // blank check applies only after a move.
        if (cell != shown) {
            EXPECT_EQ(d.cell(shown), BLANK) << "the old cell blanked";
        }
        shown = cell;
    }
}

// Four groups with the middle two entries taken out by hand: the rows skip
// them in the direction of the move.
TEST(BattleMenuInput, RowsSkipPositionsWithoutAnEntry) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    // The counts must be in place before the menu opens, because its list is made from the groups
    // that are not empty: here 0, 1, 2 and 3.
    d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{1, 3, 2, 8}); });
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    // Done after opening, which builds the list anew. It leaves 0, NONE, NONE, 3, so Down from row
    // 0 passes rows 1 and 2 and stops on row 3.
    d.b.both([](GuestMachine& g) { g.write(MENU_LIST + 1, Bytes{NONE, NONE}); });
    const MoveCase moves[] = {
        {"DownOverTwo", DOWN, cursor(3), 3, 0},
        {"DownWraps", DOWN, cursor(0), 0, 0},
        {"UpWraps", UP, cursor(3), 3, 0},
        {"UpOverTwo", UP, cursor(0), 0, 0},
    };
    for (const MoveCase& k : moves) {
        SCOPED_TRACE(k.name);
        const Step s = d.step(k.keys);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(s.cursor, k.cursor);
        EXPECT_EQ(s.value, k.value);
    }
    // With four groups the first row is at 0x9946, two rows higher up the map than with three. The
    // other rows follow 0x40 apart, and none may keep a cursor left by the walk.
    EXPECT_EQ(d.cell(0x9946), CURSOR);
    for (uint16_t cell : {0x9986, 0x99C6, 0x9A06}) EXPECT_EQ(d.cell(cell), BLANK) << std::hex << cell;
}

// A one-column menu of one page: Left and Right keep the cursor but set the
// mode; nothing is blanked.
TEST(BattleMenuInput, OneColumnPageKeepsItsCursor) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    // Group 1 is empty and gets no row: the list is 0, 2, 3, which is why row 1 has the value 2
    // below.
    d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{1, 0, 2, 3}); });
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    ASSERT_EQ(d.step(DOWN).cursor, cursor(1));
    // Copied after the Down, with the cursor already on row 1, so equality at the end means
    // neither column key changed a tile.
    const Bytes map = d.map();
    Step s = d.step(LEFT);
    EXPECT_EQ(s.cursor, cursor(1));
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.value, 2);
    s = d.step(RIGHT);
    EXPECT_EQ(s.cursor, cursor(1));
    EXPECT_EQ(s.mode, 0);
    EXPECT_EQ(d.map(), map) << "only the cursor, where it was";
    EXPECT_EQ(d.cell(0x99C6), CURSOR);
}

// --- Pages ---

struct PageCase {
    const char* name;
    uint8_t keys;
    // The cursor's page flag flips on each turn and does not follow the panel number. With three
    // spell pages, going Right from panel 2 to panel 0 sets the flag, though the walk began on
    // panel 0 with it clear.
    uint8_t cursor, panel, rows, value;
};

// A paged menu opened after an A (mode 3: the first page), then walked.
struct PageWalk {
    const char* name;
    bool first_game;
    uint8_t menu, member;
    Bytes items;          // the member's item slots, for the item menu
    uint8_t spells_learnt;  // for the spell menu
    std::vector<PageCase> moves;
};

// The name becomes part of the test's name, so within a table each must be different and made of
// letters, digits or underscores. The other two name functions below need the same.
std::string walk_name(const testing::TestParamInfo<PageWalk>& info) { return info.param.name; }

class BattleMenuPages : public testing::TestWithParam<PageWalk> {};

TEST_P(BattleMenuPages, TurnedWithTheRowKeptOrMovedToTheLastEntry) {
    const PageWalk& w = GetParam();
    MenuDriver d(w.first_game ? first_game_battle() : second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    d.act(w.member);
    // The items or spells are set before the menu opens, since opening builds the list and the
    // page from them.
    if (w.menu == MENU_ITEMS) d.items(w.member, w.items);
    if (w.menu == MENU_SPELLS) d.spells_learnt(w.member, w.spells_learnt);
    d.b.set(MENU_MODE, 3);
    ASSERT_EQ(d.open(w.menu), CHOSE_NOTHING);
    // The item menu's cursor column is one tile left of the spell menu's.
    const uint16_t first_cell = w.menu == MENU_ITEMS ? 0x9985 : 0x9986;
    for (const PageCase& k : w.moves) {
        SCOPED_TRACE(k.name);
        const Step s = d.step(k.keys);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(s.cursor, k.cursor);
        EXPECT_EQ(d.m().read8(MENU_PANEL), k.panel);
        EXPECT_EQ(d.m().read8(MENU_ROWS), k.rows);
        EXPECT_EQ(s.result, CHOSE_NOTHING);
        EXPECT_EQ(s.value, k.value);
        EXPECT_EQ(s.sfx, NONE);
        // Taking only the high nibble drops the page flag, so a row has the same cell on whichever
        // page is shown.
        EXPECT_EQ(d.cell(uint16_t(first_cell + 0x40 * (k.cursor >> 4))), CURSOR);
    }
}

// Page turns go round at both ends and keep the row if the new page has an entry there. In
// FiveItems, Right from row 2 reaches a page holding slots 3 and 4, so the cursor drops to row 1,
// value 4. Turning back keeps row 1 and does not return to row 2. Item values are slot numbers;
// spell values are spell numbers.
const PageWalk PAGE_WALKS[] = {
    {"FiveItems", false, MENU_ITEMS, 0, FIVE_ITEMS, 0,
     {
         {"Down", DOWN, cursor(1), 0, 3, 1},
         {"DownToTheLastRow", DOWN, cursor(2), 0, 3, 2},
         {"RightToTheSecondPageItsLastEntry", RIGHT, cursor(1, 0, true), 1, 2, 4},
         {"RightBackRowKept", RIGHT, cursor(1), 0, 3, 1},
         {"LeftToTheSecondPage", LEFT, cursor(1, 0, true), 1, 2, 4},
         {"UpOnTheSecondPage", UP, cursor(0, 0, true), 1, 2, 3},
         {"UpWrapsOnTheSecondPage", UP, cursor(1, 0, true), 1, 2, 4},
         {"LeftBack", LEFT, cursor(1), 0, 3, 1},
     }},
    {"TenItemsLastPageHoldsOne", false, MENU_ITEMS, 0, TEN_ITEMS, 0,
     {
         {"Down", DOWN, cursor(1), 0, 3, 1},
         {"LeftToTheLastPage", LEFT, cursor(0, 0, true), 3, 1, 9},
         {"DownStaysOnTheOne", DOWN, cursor(0, 0, true), 3, 1, 9},
         {"LeftToThirdPage", LEFT, cursor(0), 2, 3, 6},
         {"Down", DOWN, cursor(1), 2, 3, 7},
         {"RightToTheLastPage", RIGHT, cursor(0, 0, true), 3, 1, 9},
         {"RightToTheFirstPage", RIGHT, cursor(0), 0, 3, 0},
         {"RightToTheSecondPage", RIGHT, cursor(0, 0, true), 1, 3, 3},
     }},
    {"NineSpellsOnThreePages", false, MENU_SPELLS, 2, {}, 13,
     {
         {"UpWraps", UP, cursor(2), 0, 3, 0x0D},
         {"Right", RIGHT, cursor(2, 0, true), 1, 3, 0x17},
         {"RightToTheLast", RIGHT, cursor(2), 2, 3, 0x18},
         {"RightAround", RIGHT, cursor(2, 0, true), 0, 3, 0x0D},
         {"LeftAround", LEFT, cursor(2), 2, 3, 0x18},
         {"Left", LEFT, cursor(2, 0, true), 1, 3, 0x17},
     }},
    {"FourSpellsSecondPageHoldsOne", true, MENU_SPELLS, 0, {}, 5,
     {
         {"Down", DOWN, cursor(1), 0, 3, 0x00},
         {"RightToTheOne", RIGHT, cursor(0, 0, true), 1, 1, 0x03},
         {"LeftBackRowKept", LEFT, cursor(0), 0, 3, 0x04},
     }},
};

INSTANTIATE_TEST_SUITE_P(BattleMenus, BattleMenuPages, testing::ValuesIn(PAGE_WALKS), walk_name);

// --- Results and the cursor ---

TEST(BattleMenuInput, AChosenValueOfZero) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    // Group 0 is the first entry, so the choice itself is 0. That result must stay distinct from
    // CHOSE_NOTHING and BACKED_OUT; the sound and the mark confirm that a choice was made.
    d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{2, 0, 1, 0}); });
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    const Step s = d.step(A);
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(s.sfx, CONFIRM_SOUND);
    EXPECT_EQ(d.cell(0x9986), MARK);
}

TEST(BattleMenuInput, CursorBlinksWithBit4OfTheFrameCounter) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    // The cursor shows while bit 4 is clear, 16 frames at a time. The pairs sit on both sides of
    // each change: 0x0F and 0x10, 0x1F and 0x20. In 0xF0 the higher bits are set too and make no
    // difference.
    const std::pair<uint8_t, uint8_t> frames[] = {{0x00, CURSOR}, {0x0F, CURSOR}, {0x10, BLANK},
                                                  {0x1F, BLANK},  {0x20, CURSOR}, {0xF0, BLANK}};
    for (const auto& f : frames) {
        const uint8_t frame = f.first, tile = f.second;
        SCOPED_TRACE(frame);
        const Step s = d.step(0, frame);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_EQ(d.cell(0x99C1), tile);
        EXPECT_EQ(s.result, CHOSE_NOTHING);
        // The entry under the cursor is reported even in the frames where the cursor is hidden.
        EXPECT_EQ(s.value, 1);
        EXPECT_EQ(s.sfx, NONE);
    }
}

// --- The stack ---

// Commands, items, use or equip, enemy groups: A at depths 0-3. The step
// takes no flags: every one is set when it is called.
TEST(BattleMenuStack, PushesAtDepthsZeroToThree) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    d.entry_flags_set = true;
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    d.items(1, FIVE_ITEMS);
    // Right moves from attack to the entry at row 0, column 1, and A then takes it. The value
    // returned is that of the last step.
    Step s = d.steps({RIGHT, A});
    EXPECT_EQ(s.result, 4) << "use item";
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(d.cell(0x99C7), MARK);
    ASSERT_EQ(d.open(MENU_ITEMS), CHOSE_NOTHING);
    s = d.steps({DOWN, A});
    EXPECT_EQ(s.result, 1) << "item slot 1";
    EXPECT_EQ(s.depth, 2);
    EXPECT_EQ(d.cell(0x99C5), MARK);
    ASSERT_EQ(d.open(MENU_USE_OR_EQUIP), 0x0C);
    s = d.steps({DOWN, A});
    EXPECT_EQ(s.result, 5) << "equip";
    EXPECT_EQ(s.depth, 3);
    EXPECT_EQ(d.cell(0x99E1), MARK);
    // Written only now, as the counts matter when the group menu is opened on the next line.
    d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{1, 3, 2, 8}); });
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    s = d.steps({DOWN, DOWN, A});
    EXPECT_EQ(s.result, 2) << "group 2";
    EXPECT_EQ(s.value, 2);
    EXPECT_EQ(s.depth, 4);
    EXPECT_EQ(s.sfx, CONFIRM_SOUND);
    EXPECT_EQ(d.cell(0x99C6), MARK);
    // Level 0 stores just its cursor, because it is the command menu. Each level above stores a
    // menu and its cursor, so level n takes bytes 2n - 1 and 2n: level 3, the group menu, is in
    // bytes 5 and 6, and four levels fill seven bytes.
    EXPECT_EQ(d.m().read(MENU_STACK, 7), (Bytes{cursor(0, 1), MENU_ITEMS, cursor(1), MENU_USE_OR_EQUIP, cursor(1),
                                                MENU_GROUPS, cursor(2)}));
    // Four groups and then NONE up to twelve entries, as the group menu built it; the push of the
    // fourth level must not write into it.
    EXPECT_EQ(d.list(), (Bytes{0, 1, 2, 3, NONE, NONE, NONE, NONE, NONE, NONE, NONE, NONE}))
        << "the list below the stack untouched";
}

// B in the group menu opened for a spell: the spell menu comes back on its
// panel with the chosen spell marked; the command menu shows no mark.
TEST(BattleMenuStack, BackOutRedrawsTheLevelsBelow) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    d.act(2, 1), d.spells_learnt(2, 13);
    ASSERT_EQ(d.open(MENU_COMMANDS), 5);
    Step s = d.steps({DOWN, A});
    ASSERT_EQ(s.result, 6) << "the spell command";
    ASSERT_EQ(d.open(MENU_SPELLS), CHOSE_NOTHING);
    // Right turns to panel 1 and Down goes to row 1, so the saved cursor is row 1 with the page
    // flag set.
    s = d.steps({RIGHT, DOWN, A});
    ASSERT_EQ(s.result, 0x12);
    ASSERT_EQ(s.depth, 2);
    d.b.both([](GuestMachine& g) { g.write(GROUP_COUNTS, Bytes{1, 1, 0, 0}); });
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    ASSERT_NO_FATAL_FAILURE(d.step(DOWN));

    std::vector<Redraw> log;
    // Hooked up after the menus were opened, so the log holds only what the back-out redraws.
    watch_redraws(d, log);
    s = d.step(B);
    EXPECT_EQ(s.result, BACKED_OUT);
    EXPECT_EQ(s.mode, 2);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.sfx, NONE);
    EXPECT_EQ(s.cursor, cursor(1, 0, true)) << "the spell's cursor";
    EXPECT_EQ(d.m().read8(MENU_ID), MENU_SPELLS);
    // Redrawn from the bottom level up. The command menu starts at cursor 0 although row 1 was
    // saved for it, while the spell menu starts with its saved cursor. The group menu being left
    // is not redrawn.
    EXPECT_EQ(log, (std::vector<Redraw>{{SCENE_BANK, WINDOWS_OFF, 0},
                                        {MENU_BANK, COMMAND_BUILDER, 0},
                                        {MENU_BANK, SPELL_BUILDER, cursor(1, 0, true)}}));
    // B has set the mode to 2, which keeps the panel. With the mode still 3 the spell menu would
    // start on panel 0, as in DirectBackOutShowsTheFirstPanel.
    EXPECT_EQ(d.m().read8(MENU_PANEL), 1) << "the panel it showed";
    EXPECT_EQ(d.cell(0x99C6), MARK) << "the chosen spell marked";
    // The cell of row 1, column 0, where the spell command had been chosen.
    EXPECT_EQ(d.cell(0x9A01), BLANK) << "no mark in the command menu";
    for (uint16_t cell : {0x9986, 0x9A06}) EXPECT_EQ(d.cell(cell), BLANK);
    EXPECT_EQ(d.m().read8(MENU_ROWS), 3);
    // The next step's cursor replaces the mark.
    s = d.step(0);
    EXPECT_EQ(d.cell(0x99C6), CURSOR);
    EXPECT_EQ(s.value, 0x12);
}

// Four levels: B in the group menu reopens commands, items and use or
// equip, in that order.
TEST(BattleMenuStack, BackOutFromDepthThree) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_NO_FATAL_FAILURE(open_commands(d));
    d.items(1, FIVE_ITEMS);
    ASSERT_EQ(d.steps({RIGHT, A}).result, 4);
    ASSERT_EQ(d.open(MENU_ITEMS), CHOSE_NOTHING);
    ASSERT_EQ(d.steps({DOWN, DOWN, A}).result, 2);
    ASSERT_EQ(d.open(MENU_USE_OR_EQUIP), 0x0C);
    ASSERT_EQ(d.steps({DOWN, A}).result, 5);
    ASSERT_EQ(d.open(MENU_GROUPS), CHOSE_NOTHING);
    std::vector<Redraw> log;
    watch_redraws(d, log);
    const Step s = d.step(B);
    EXPECT_EQ(s.result, BACKED_OUT);
    EXPECT_EQ(s.depth, 2);
    EXPECT_EQ(s.cursor, cursor(1));
    EXPECT_EQ(d.m().read8(MENU_ID), MENU_USE_OR_EQUIP);
    // Leaving depth 3 reopens level 2, but the menus beneath it are drawn again as well, each of
    // those above the command menu with the cursor saved when its A was pressed.
    EXPECT_EQ(log, (std::vector<Redraw>{{SCENE_BANK, WINDOWS_OFF, 0},
                                        {MENU_BANK, COMMAND_BUILDER, 0},
                                        {MENU_BANK, ITEM_BUILDER, cursor(2)},
                                        {MENU_BANK, CHOICE_BUILDER, cursor(1)}}));
    EXPECT_EQ(d.cell(0x99E1), MARK) << "use or equip's mark on equip";
    EXPECT_EQ(d.cell(0x99A1), BLANK);
    // B again: back to the item menu, and then to the commands.
    Step t = d.step(B);
    EXPECT_EQ(t.depth, 1);
    EXPECT_EQ(t.cursor, cursor(2));
    EXPECT_EQ(d.m().read8(MENU_ID), MENU_ITEMS);
    // Row 2 of the item menu: 0x9985 + 2 * 0x40 = 0x9A05.
    EXPECT_EQ(d.cell(0x9A05), MARK) << "the item's mark";
    t = d.step(B);
    EXPECT_EQ(t.depth, 0);
    EXPECT_EQ(t.cursor, cursor(0, 1)) << "slot 0's cursor";
    EXPECT_EQ(d.m().read8(MENU_ID), MENU_COMMANDS);
    // Back at depth 0 the cursor byte is restored, but its cell stays blank; a later step that
    // handles no B draws the cursor there.
    EXPECT_EQ(d.cell(0x99C7), BLANK) << "level 0 unmarked";
    // One more B than there are levels: the result is still BACKED_OUT, and the depth stays at 0
    // instead of wrapping below it.
    t = d.step(B);
    EXPECT_EQ(t.result, BACKED_OUT);
    EXPECT_EQ(t.depth, 0);
}

// The direct back-out after a refusal: battle_menu_mode is still 3 from the
// A, so the spell menu comes back on its first panel with the saved row.
TEST(BattleMenuStack, DirectBackOutShowsTheFirstPanel) {
    MenuDriver d(second_game_battle());
    ASSERT_FALSE(testing::Test::HasFailure());
    d.act(2, 1), d.spells_learnt(2, 13);
    ASSERT_EQ(d.open(MENU_COMMANDS), 5);
    ASSERT_EQ(d.steps({DOWN, A}).result, 6);
    ASSERT_EQ(d.open(MENU_SPELLS), CHOSE_NOTHING);
    ASSERT_EQ(d.steps({RIGHT, DOWN, A}).result, 0x12);
    // Calls the routine itself, without an input step, so no B is handled and nothing sets the
    // mode to 2.
    ASSERT_NO_FATAL_FAILURE(d.call(BACK_OUT));
    EXPECT_EQ(d.m().read8(MENU_DEPTH), 1);
    EXPECT_EQ(d.m().read8(MENU_MODE), 3) << "the mode of the A";
    EXPECT_EQ(d.m().read8(MENU_ID), MENU_SPELLS);
    // The saved cursor comes back whole, page flag included, although panel 0 is shown. The index
    // of a spell comes from the panel and not the flag, so the next step reads row 1 of panel 0:
    // 0x0F, not the 0x12 chosen before.
    EXPECT_EQ(d.m().read8(MENU_CURSOR), cursor(1, 0, true));
    EXPECT_EQ(d.m().read8(MENU_PANEL), 0) << "the first panel";
    EXPECT_EQ(d.cell(0x99C6), MARK);
    const Step s = d.step(0);
    EXPECT_EQ(s.value, 0x0F) << "row 1 of the first panel";
}

// --- The helpers alone ---

struct IndexCase {
    const char* name;
    uint8_t menu, columns, page_size, panel, cursor;
    // The position counts within the page shown; the index counts from the start of the list.
    uint8_t position, index;
};

std::string index_name(const testing::TestParamInfo<IndexCase>& info) { return info.param.name; }

class CursorIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(CursorIndex, PositionAndListIndex) {
    const IndexCase& k = GetParam();
    // Shared by both calls below, so the second routine starts from the same memory and registers
    // as the first.
    const auto prepare = [&](GuestMachine& m) {
        m.write8(MENU_ID, k.menu), m.write8(MENU_COLUMNS, k.columns), m.write8(PAGE_SIZE, k.page_size);
        m.write8(MENU_PANEL, k.panel);
        // The other registers get recognisable values so that a clobbered one shows. E starts at
        // 0, and as no case expects an index of 0, a routine that left E alone would fail.
        m.set_a(k.cursor), m.set_bc(0x1234), m.set_de(0x5600), m.set_hl(0x9ABC);
    };
    GuestCallOnBothPaths r = call_on_both_paths(MENU_BANK, POSITION_AND_INDEX, prepare);
    // An empty difference means both paths agreed, so checking the translated side's registers
    // covers the two.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.position);
    EXPECT_EQ(r.translated_call.regs.e, k.index);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
    EXPECT_EQ(r.translated_call.regs.d, 0x56);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
    GuestCallOnBothPaths p = call_on_both_paths(MENU_BANK, POSITION, prepare);
    ASSERT_EQ(p.difference, "");
    EXPECT_EQ(p.translated_call.regs.a, k.position);
    EXPECT_EQ(p.translated_call.regs.bc(), 0x1234) << "BC kept";
    EXPECT_EQ(p.translated_call.regs.hl(), 0x9ABC);
}

// The position is row * columns + column: row 2, column 1 of three columns gives 7. The index adds
// the pages before it. Items add panel * page size, so panel 3 gives 3 * 3 + 0 = 9. Spells add 3
// for panel 1 and 6 for panel 2 whatever the page size, and nothing for panel 3. Other menus
// ignore the panel and add one page size if the page flag is set: 1 + 4 = 5.
const IndexCase INDEX_CASES[] = {
    {"CommandsRow1Column1", MENU_COMMANDS, 2, 0, 0, cursor(1, 1), 3, 3},
    {"ThreeColumnsRow2Column1", MENU_GROUPS, 3, 0, 0, cursor(2, 1), 7, 7},
    {"PageFlagIgnoredForThePosition", MENU_MEMBERS, 1, 0, 0, cursor(2, 0, true), 2, 2},
    {"OtherMenuSecondPage", MENU_GROUPS, 1, 4, 0, cursor(1, 0, true), 1, 5},
    {"OtherMenuFirstPagePanelIgnored", MENU_GROUPS, 1, 4, 2, cursor(1), 1, 1},
    {"ItemsPanel0", MENU_ITEMS, 1, 3, 0, cursor(2, 0, true), 2, 2},
    {"ItemsPanel3", MENU_ITEMS, 1, 3, 3, cursor(0), 0, 9},
    {"ItemsPanel2PageFlagIgnored", MENU_ITEMS, 1, 3, 2, cursor(1, 0, true), 1, 7},
    {"ItemsSinglePagePanel2", MENU_ITEMS, 1, 0, 2, cursor(1), 1, 1},
    {"SpellsPanel1", MENU_SPELLS, 1, 3, 1, cursor(2), 2, 5},
    {"SpellsPanel2", MENU_SPELLS, 1, 3, 2, cursor(1), 1, 7},
    {"SpellsPanel3AsPanel0", MENU_SPELLS, 1, 3, 3, cursor(1), 1, 1},
    {"SpellsPanel1WithoutPageSize", MENU_SPELLS, 1, 0, 1, cursor(0), 0, 3},
};

INSTANTIATE_TEST_SUITE_P(BattleMenus, CursorIndex, testing::ValuesIn(INDEX_CASES), index_name);

struct LastEntryCase {
    const char* name;
    uint8_t menu, columns, count, page_size, panel, cursor;
    Bytes list;
    uint8_t result;
};

std::string last_entry_name(const testing::TestParamInfo<LastEntryCase>& info) { return info.param.name; }

class LastEntry : public testing::TestWithParam<LastEntryCase> {};

TEST_P(LastEntry, OfThePageShown) {
    const LastEntryCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(MENU_BANK, LAST_ENTRY, [&](GuestMachine& m) {
        m.write8(MENU_ID, k.menu), m.write8(MENU_COLUMNS, k.columns), m.write8(MENU_COUNT, k.count);
        m.write8(PAGE_SIZE, k.page_size), m.write8(MENU_PANEL, k.panel), m.write8(MENU_CURSOR, k.cursor);
        // The fill comes first, as it would wipe the list otherwise. It makes positions past the
        // list read as NONE, which is what marks a cursor as standing on no entry.
        m.fill(MENU_LIST, 12, NONE), m.write(MENU_LIST, k.list);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The routine's answer is the cursor byte in memory, not a register.
    EXPECT_EQ(r.translated.read8(MENU_CURSOR), k.result);
}

// A cursor without an entry moves to the last one on its page and keeps its page flag.
// ItemsPanel1OfFive: 5 - 3 = 2 entries on the page, so row 1. SpellsPanel2OfEight: 8 - 6 = 2, row
// 1 again. ThreeColumnsByCount: the last index is 4 = 1 * 3 + 1, so row 1, column 1.
// OtherMenuFirstPage: six entries, but the page ends after four, so row 3.
const LastEntryCase LAST_ENTRY_CASES[] = {
    {"AnEntryStaysPut", MENU_GROUPS, 1, 3, 0, 0, cursor(2), {0, 1, 2}, cursor(2)},
    {"SinglePageByCount", MENU_GROUPS, 1, 2, 0, 0, cursor(3), {0, 1}, cursor(1)},
    {"TwoColumnsByCount", MENU_COMMANDS, 2, 3, 0, 0, cursor(1, 1), {1, 4, 6}, cursor(1, 0)},
    {"ThreeColumnsByCount", MENU_GROUPS, 3, 5, 0, 0, cursor(1, 2), {1, 2, 3, 4, 5}, cursor(1, 1)},
    {"ItemsPanel1OfFive", MENU_ITEMS, 1, 5, 3, 1, cursor(2, 0, true), {0, 1, 2, 3, 4}, cursor(1, 0, true)},
    {"ItemsPanel3OfTen", MENU_ITEMS, 1, 10, 3, 3, cursor(2), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, cursor(0)},
    {"SpellsPanel2OfEight", MENU_SPELLS, 1, 8, 3, 2, cursor(2, 0, true), {1, 2, 3, 4, 5, 6, 7, 8}, cursor(1, 0, true)},
    {"OtherMenuFirstPage", MENU_GROUPS, 1, 6, 4, 0, cursor(6), {0, 1, 2, 3, 4, 5}, cursor(3)},
    {"OtherMenuSecondPage", MENU_GROUPS, 1, 6, 4, 0, cursor(3, 0, true), {0, 1, 2, 3, 4, 5}, cursor(1, 0, true)},
};

INSTANTIATE_TEST_SUITE_P(BattleMenus, LastEntry, testing::ValuesIn(LAST_ENTRY_CASES), last_entry_name);

}  // namespace
