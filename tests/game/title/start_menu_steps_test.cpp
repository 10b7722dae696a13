// Single calls of the start menu's steps: the dispatcher and its figure
// drawer, the message-speed window and the redraw of the recorded levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "start_menu_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::start_menu;

constexpr uint16_t TEXT_SPEED_SETTING = 0xC824, GAME_SELECT = 0xC8EA, BATTLE_ACTOR = 0xD31A;
constexpr uint16_t FIGURE_METASPRITE = 0xFFBF;  // the composer's metasprite number

struct FigureCase {
    uint8_t step;
    bool figure;
};

const FigureCase FIGURE_CASES[] = {{7, false}, {8, true}, {12, true}, {18, true}, {20, false}};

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
        m.write8(FIGURE_METASPRITE, 0xEE);
        m.write8(MENU_COUNT, 1);
        m.write8(JOY_PRESSED, 0), m.write8(JOY_REPEAT, 0);
        m.write(MODE_WORK, std::vector<uint8_t>{0xFF, 0xFF, 0xFF});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(FIGURE_METASPRITE), c.figure ? 5 : 0xEE);
}

INSTANTIATE_TEST_SUITE_P(NameEntrySteps, StepDispatch, testing::ValuesIn(FIGURE_CASES),
                         [](const testing::TestParamInfo<FigureCase>& info) {
                             return "step" + std::to_string(info.param.step);
                         });

TEST(SpeedWindow, DrawsTheRowAndStartsOnTheCurrentSpeed) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STEP_DISPATCH, [](GuestMachine& m) {
        m.write8(TITLE_STEP, 23);
        m.write8(TEXT_SPEED_SETTING, 6);
        m.write8(BLINK, 0x33);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    int w, h;
    const std::vector<uint8_t> cells = block_cells(m, 0x5DE1, &w, &h);
    ASSERT_EQ(w, 20);
    ASSERT_EQ(h, 7);
    EXPECT_EQ(bg_rect(m, 0x9960, w, h), cells);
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
        m.write(MODE_WORK, std::vector<uint8_t>{0xFF, 0, 0xFF});
        m.write(MENU_STACK, std::vector<uint8_t>{6, 3, 1, 0, 2, 1, 0xFF, 0xFF});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(bg(m, 0x98E1), 0x61);
    EXPECT_EQ(bg(m, 0x9826), 0x61);
    EXPECT_EQ(bg(m, 0x9946), 0x61);
    EXPECT_EQ(bg(m, 0x9906), 0x7E);
    EXPECT_EQ(m.read8(MENU_STACK), 4);
    EXPECT_EQ(m.read(MENU_LIST, 3), (std::vector<uint8_t>{0, 2, 0xFF})) << "the top level's list";
    EXPECT_EQ(m.read8(MENU_COUNT), 2);
    EXPECT_EQ(bg(m, 0x990F), 0x71);
    EXPECT_EQ(bg(m, 0x994F), 0x73);
}

}  // namespace
