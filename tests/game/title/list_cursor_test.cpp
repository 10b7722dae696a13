// The title's list cursor: Up and Down with wrap-around, A chooses, B leaves.
#include <gtest/gtest.h>

#include <cstdint>

#include "start_menu_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::start_menu;

constexpr uint16_t USED_SLOT_CELLS = 0x4E0A;
constexpr uint8_t DOWN = 0x80, UP = 0x40, A = 0x01, B = 0x02;
constexpr uint8_t NO_EFFECT = 0x00, CONFIRM = 0x35;

// The first four numbers are written to RAM before the call, the rest are expected after it.
// `result` is register A: $FF for leaving, otherwise 0. A choice is shown by bit 7 of the cursor
// instead, so entry 1 becomes $81.
struct CursorCase {
    const char* name;
    uint8_t count, cursor, repeat, pressed;
    uint8_t result, cursor_after, effect;
    bool blink_restarts;
};

const CursorCase CURSOR_CASES[] = {
    {"one_entry_down", 1, 0, DOWN, 0, 0, 0, NO_EFFECT, true},
    {"one_entry_up", 1, 0, UP, 0, 0, 0, NO_EFFECT, true},
    {"down", 3, 1, DOWN, 0, 0, 2, NO_EFFECT, true},
    {"down_on_the_last_wraps", 3, 2, DOWN, 0, 0, 0, NO_EFFECT, true},
    {"up_on_the_first_wraps", 3, 0, UP, 0, 0, 2, NO_EFFECT, true},
    {"down_before_up", 4, 1, DOWN | UP, 0, 0, 2, NO_EFFECT, true},
    {"direction_with_a_moves_only", 3, 0, DOWN, A, 0, 1, NO_EFFECT, true},
    {"a_chooses", 3, 1, 0, A, 0, 0x81, CONFIRM, true},
    {"a_with_b_takes_a", 3, 2, 0, A | B, 0, 0x82, CONFIRM, true},
    {"b_leaves", 3, 1, 0, B, 0xFF, 1, NO_EFFECT, false},
    {"nothing", 3, 1, 0, 0, 0, 1, NO_EFFECT, false},
};

class ListCursor : public testing::TestWithParam<CursorCase> {};

TEST_P(ListCursor, FollowsTheFirstRuleThatApplies) {
    const CursorCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LIST_CURSOR, [&](GuestMachine& m) {
        m.write8(MENU_COUNT, c.count);
        m.write8(MENU_CURSOR, c.cursor);
        // A start value of $25 tells three outcomes apart: 1 after a restart, $26 when counted on,
        // $25 when untouched.
        m.write8(BLINK, 0x25);
        m.write8(JOY_REPEAT, c.repeat);
        m.write8(JOY_PRESSED, c.pressed);
        m.write8(SFX_REQUEST, NO_EFFECT);
        // The filler differs from both marks, $60 and $61, so a drawn cell can be told from one
        // left alone.
        for (uint16_t cell : {0x9826, 0x9866, 0x98A6, 0x98E6}) m.ctx().vram[cell - 0x8000] = 0x44;
        m.set_de(USED_SLOT_CELLS);
    });
    // The two paths must agree first, because the checks below read only the translated machine.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, c.result);
    EXPECT_EQ(m.read8(MENU_CURSOR), c.cursor_after);
    EXPECT_EQ(m.read8(SFX_REQUEST), c.effect);
    const bool drawer_ran = c.result == 0;
    if (drawer_ran) {
        // The mark drawer counts on from the restarted or the old counter and
        // draws when the restarted one had its low bits clear.
        EXPECT_EQ(m.read8(BLINK), c.blink_restarts ? 1 : 0x26);
        if (c.blink_restarts) {
            const uint8_t mark = (c.cursor_after & 0x80) ? 0x61 : 0x60;
            // Entries are two rows of 32 cells apart. Cursor $81 is masked to 1, so the chosen
            // mark $61 is expected at $9826 + $40 = $9866.
            EXPECT_EQ(bg(m, uint16_t(0x9826 + 0x40 * (c.cursor_after & 0x7F))), mark);
        }
    }
    // Leaving with B must skip the drawer, so the counter and the first two mark cells keep their
    // start values.
    if (!drawer_ran) {
        EXPECT_EQ(m.read8(BLINK), 0x25);
        EXPECT_EQ(bg(m, 0x9826), 0x44);
        EXPECT_EQ(bg(m, 0x9866), 0x44);
    }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ListCursor, testing::ValuesIn(CURSOR_CASES),
                         [](const testing::TestParamInfo<CursorCase>& i) { return std::string(i.param.name); });

}  // namespace
