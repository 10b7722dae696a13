// Single calls of the start menu's steps: the dispatcher and its figure
// drawer, the message-speed window and the redraw of the recorded levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "home/text/message_tables.h"
#include "start_menu_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::start_menu;

// Calls one bank 6 routine at a time on both paths, with guest memory prepared by a lambda instead
// of reached by playing. Most tests go through the dispatcher, where TITLE_STEP picks the step;
// the redraw tests call REDRAW_LEVELS directly. Each requires an empty difference between the
// machines and a call that returned, and after that reads only the translated machine, since the
// interpreted one agrees with it.
constexpr uint16_t TEXT_SPEED_SETTING = 0xC824, GAME_SELECT = 0xC8EA, BATTLE_ACTOR = 0xD31A;
constexpr uint16_t FIGURE_METASPRITE = 0xFFBF;  // the composer's metasprite number

struct FigureCase {
    uint8_t step;
    bool figure;
};

// The figure belongs to steps 8 to 19: both ends and two steps between them, then 7 and 20 as the
// nearest steps outside.
const FigureCase FIGURE_CASES[] = {{7, false}, {8, true}, {12, true}, {18, true}, {19, true}, {20, false}};

class StepDispatch : public testing::TestWithParam<FigureCase> {};

// The drawer names the member's metasprite (3 + game + member) for the
// composer; outside the name-entry steps nothing does.
TEST_P(StepDispatch, DrawsTheFigureOnlyInTheNameEntrySteps) {
    const FigureCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STEP_DISPATCH, [&](GuestMachine& m) {
        m.write8(TITLE_STEP, c.step);
        m.write8(SLOT_INDEX, 1);  // the figure is shown
        m.write8(GAME_SELECT, 0);
        m.write8(BATTLE_ACTOR, 2);
        // A mark that no drawn figure gives here: it survives when nothing is drawn, while game 0
        // and member 2 give 3 + 0 + 2 = 5.
        m.write8(FIGURE_METASPRITE, 0xEE);
        m.write8(MENU_COUNT, 1);
        m.write8(JOY_PRESSED, 0), m.write8(JOY_REPEAT, 0);
        // Slot 0 holds a record and the other two are empty, which agrees with the stack below
        // choosing the first saved record.
        m.write(MODE_WORK, std::vector<uint8_t>{0, 0xFF, 0xFF});
        // play, then the first record: what step 19 redraws
        m.write(MENU_STACK, std::vector<uint8_t>{4, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(FIGURE_METASPRITE), c.figure ? 5 : 0xEE);
}

INSTANTIATE_TEST_SUITE_P(NameEntrySteps, StepDispatch, testing::ValuesIn(FIGURE_CASES),
                         [](const testing::TestParamInfo<FigureCase>& info) {
                             return "step" + std::to_string(info.param.step);
                         });

// Step 0: the labels printed into their canvas, then the sweep under a fade in.
TEST(ScreenSetUp, PrintsTheLabelsAndFadesIn) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STEP_DISPATCH, [](GuestMachine& m) {
        // Turns the display off, so video memory is open to writes throughout the call.
        m.write8(0xFF40, 0x00);
        m.write8(TITLE_STEP, 0);
        m.write8(0xC834, 0);  // fade_state
        // Fills all 44 tiles of the canvas with a pattern, so a tile that the step leaves
        // unwritten can be found afterwards.
        m.fill(0x9000, 44 * 16, 0x33);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TITLE_STEP), 35);
    EXPECT_EQ(m.read8(0xC834), 0xFC) << "a fade in";
    // A set keeps each different tile once: a merely cleared canvas would leave one, and an
    // unwritten tile would leave the 0x33 pattern.
    std::set<std::vector<uint8_t>> tiles;
    for (int i = 0; i < 44; ++i) tiles.insert(m.read(uint16_t(0x9000 + 16 * i), 16));
    EXPECT_GT(tiles.size(), 2u) << "the labels are printed, not a cleared canvas";
    EXPECT_EQ(tiles.count(std::vector<uint8_t>(16, 0x33)), 0u) << "the whole canvas is written";
}

// Step 38: the menu song of each game, then the suspend check.
TEST(MenuSong, OfEachGame) {
    for (const auto& [game, song] : {std::pair<uint8_t, uint8_t>{0, 0x23}, {1, 0x8B}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, STEP_DISPATCH, [&](GuestMachine& m) {
            m.write8(0xFF40, 0x00);
            m.write8(TITLE_STEP, 38);
            m.write8(GAME_SELECT, game);
            // Neither game's song has this number, so the value read afterwards must come from the
            // step.
            m.write8(MUSIC_REQUEST, 0xFF);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), song) << "game " << int(game);
        EXPECT_EQ(r.translated.read8(TITLE_STEP), 1);
    }
}

TEST(SpeedWindow, DrawsTheRowAndStartsOnTheCurrentSpeed) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STEP_DISPATCH, [](GuestMachine& m) {
        m.write8(TITLE_STEP, 23);
        m.write8(TEXT_SPEED_SETTING, 6);
        // A value other than 0, so the check below shows that the step restarts the blink.
        m.write8(BLINK, 0x33);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    int w, h;
    // Reads the block from the machine's own ROM; its first two bytes are the width and height and
    // the cells follow.
    const std::vector<uint8_t> cells = block_cells(m, 0x5DE1, &w, &h);
    ASSERT_EQ(w, 20);
    ASSERT_EQ(h, 7);
    EXPECT_EQ(bg_rect(m, 0x9960, w, h), cells);
    for (int i = 0; i < w * h; ++i) {
        EXPECT_EQ(cells[size_t(i)], rom_byte(BANK, uint16_t(0x5DE1 + 2 + i))) << "the built-in block, cell " << i;
    }
    // Each speed takes two cells, its mark and then its digit: speed 6 has its mark at 0x99CE and
    // digit tile 0x76 at 0x99CF.
    for (int speed = 0; speed < 8; ++speed) {
        EXPECT_EQ(bg(m, uint16_t(0x99C2 + 2 * speed)), 0x7E) << "mark cell of speed " << speed;
        EXPECT_EQ(bg(m, uint16_t(0x99C3 + 2 * speed)), 0x70 + speed) << "digit of speed " << speed;
    }
    EXPECT_EQ(m.read8(MENU_CURSOR), 6);
    EXPECT_EQ(m.read8(BLINK), 0);
    EXPECT_EQ(m.read8(TITLE_STEP), 24);
}

// Start menu entry 3 (copy), then the saved-record list at its first entry
// and the empty-slot list at its second: all three drawn again, each marked,
// and the top level dropped.
TEST(LevelRedraw, RedrawsEveryRecordedLevelWithItsMark) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REDRAW_LEVELS, [](GuestMachine& m) {
        m.write8(USED_RECORDS, 1);
        // Only slot 1 holds a record, so the list of empty slots is 0, 2 and its second entry is
        // slot 2.
        m.write(MODE_WORK, std::vector<uint8_t>{0xFF, 0, 0xFF});
        // Six bytes are in use, counting the first: start menu position 3, then a pair of list and
        // position for each further level, list 1 (saved records) at 0 and list 2 (empty slots) at
        // 1.
        m.write(MENU_STACK, std::vector<uint8_t>{6, 3, 1, 0, 2, 1, 0xFF, 0xFF});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(bg(m, 0x98E1), 0x61);
    EXPECT_EQ(bg(m, 0x9826), 0x61);
    EXPECT_EQ(bg(m, 0x9946), 0x61);
    EXPECT_EQ(bg(m, 0x9906), 0x7E);
    // Dropping a level takes its two bytes off the count, 6 to 4; the list and the entry count
    // still describe the dropped level, ready for a new choice.
    EXPECT_EQ(m.read8(MENU_STACK), 4);
    EXPECT_EQ(m.read(MENU_LIST, 3), (std::vector<uint8_t>{0, 2, 0xFF})) << "the top level's list";
    EXPECT_EQ(m.read8(MENU_COUNT), 2);
    // The entries show their slots counting from 1: slot 0 as digit tile 0x71 and slot 2 as 0x73.
    EXPECT_EQ(bg(m, 0x990F), 0x71);
    EXPECT_EQ(bg(m, 0x994F), 0x73);
}

// The marks of the other entries of the level tables.
struct MarkCase {
    const char* name;
    uint8_t used_records;
    // `status` has one byte per record slot, 0 for a record and 0xFF for empty, and must agree
    // with used_records. `stack` is the whole menu stack, unused bytes 0xFF.
    std::vector<uint8_t> status, stack;
    std::vector<uint16_t> marked;
};

// Entries lie 0x40 apart from each list's first cell: 0x9821 for the start menu, 0x9826 for the
// saved records and 0x9906 for the empty slots. In the first case that gives 0x9821 + 3 * 0x40 =
// 0x98E1, 0x9826 + 0x40 = 0x9866 and 0x9906.
const MarkCase MARK_CASES[] = {
    {"used_entry_1_empty_entry_0", 2, {0, 0, 0xFF}, {6, 3, 1, 1, 2, 0, 0xFF, 0xFF}, {0x98E1, 0x9866, 0x9906}},
    {"empty_entry_2", 0, {0xFF, 0xFF, 0xFF}, {4, 0, 2, 2, 0xFF, 0xFF, 0xFF, 0xFF}, {0x9821, 0x9986}},
    {"start_entry_2", 1, {0, 0xFF, 0xFF}, {4, 2, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF}, {0x98A1, 0x9946}},
};

class LevelMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(LevelMarks, MarkTheChosenEntryOfEachLevel) {
    const MarkCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REDRAW_LEVELS, [&](GuestMachine& m) {
        m.write8(USED_RECORDS, c.used_records);
        m.write(MODE_WORK, c.status);
        m.write(MENU_STACK, c.stack);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (uint16_t cell : c.marked) EXPECT_EQ(bg(r.translated, cell), 0x61) << std::hex << cell;
    EXPECT_EQ(r.translated.read8(MENU_STACK), c.stack[0] - 2);
}

INSTANTIATE_TEST_SUITE_P(Stacks, LevelMarks, testing::ValuesIn(MARK_CASES),
                         [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

}  // namespace
