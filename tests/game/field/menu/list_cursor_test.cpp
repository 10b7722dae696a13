// The list-cursor step (03:4626, and 03:4625 with the count in A) on both
// paths: moves up and down with the wrap at both ends, a list of one, the A
// button with the confirm sound, A before a move, Up before Down, the buttons
// the step leaves to its callers; the result flag, the cursor byte,
// menu_value and cmd_menu_state, and HL, C, DE (and B) as the callers rely
// on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using quillfire_test::field::fill_ram;

constexpr uint16_t JOY_PRESSED = 0xC82A, CURSOR = 0xC8B2, MENU_VALUE = 0xC907, CMD_MENU_STATE = 0xC90B;
constexpr uint16_t SFX_REQUEST = 0xC8A6;
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;
constexpr uint16_t DE_IN = 0x5678;
constexpr uint8_t B_IN = 0xB7, BLINK = 0x37;

struct StepCase {
    const char* name;
    uint8_t count, cursor, pressed;
    int moved_to;  // -1: no move
    bool confirm;
};

class ListCursorStep : public testing::TestWithParam<StepCase> {};

void expect_step(const StepCase& k, bool count_in_a) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, count_in_a ? 0x4625 : 0x4626, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(JOY_PRESSED, k.pressed), m.write8(CURSOR, k.cursor);
        m.write8(MENU_VALUE, BLINK), m.write8(CMD_MENU_STATE, 3), m.write8(SFX_REQUEST, 0xFF);
        m.set_hl(CURSOR), m.set_de(DE_IN);
        if (count_in_a) {
            m.set_a(k.count), m.set_bc(uint16_t(B_IN << 8 | 0x99));
        } else {
            m.set_a(0x99), m.set_bc(uint16_t(B_IN << 8 | k.count));
        }
        m.set_flags(k.moved_to >= 0, false, false, false);  // the opposite of the answer
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    GuestMachine& m = r.translated;
    const bool moved = k.moved_to >= 0;
    EXPECT_EQ(regs.zf, !moved);
    EXPECT_EQ(m.read8(CURSOR), moved ? k.moved_to : k.cursor);
    EXPECT_EQ(m.read8(MENU_VALUE), moved ? 0 : BLINK);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), moved ? 2 : 3);
    EXPECT_EQ(m.read8(SFX_REQUEST), k.confirm ? 0x35 : 0xFF);
    if (k.confirm) {
        EXPECT_EQ(regs.a, 0);
    }
    EXPECT_EQ(regs.hl(), CURSOR);
    EXPECT_EQ(regs.de(), DE_IN);
    EXPECT_EQ(regs.c, k.count);
    const bool down = moved && !(k.pressed & UP);
    EXPECT_EQ(regs.b, down ? k.count : B_IN) << "B = C after a move down, else untouched";
}

TEST_P(ListCursorStep, CountInC) { expect_step(GetParam(), false); }
TEST_P(ListCursorStep, CountInA) { expect_step(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(
    Steps, ListCursorStep,
    testing::Values(StepCase{"UpFromTheFirstWrapsToTheLast", 3, 0, UP, 2, false},
                    StepCase{"DownFromTheLastWrapsToTheFirst", 3, 2, DOWN, 0, false},
                    StepCase{"UpInTheMiddle", 3, 2, UP, 1, false},
                    StepCase{"DownInTheMiddle", 3, 0, DOWN, 1, false},
                    StepCase{"DownInALongList", 10, 8, DOWN, 9, false},
                    StepCase{"UpInALongList", 10, 0, UP, 9, false},
                    StepCase{"OneEntryUp", 1, 0, UP, -1, false},
                    StepCase{"OneEntryDown", 1, 0, DOWN, -1, false},
                    StepCase{"OneEntryA", 1, 0, A, -1, true},
                    StepCase{"AWithDown", 3, 1, A | DOWN, -1, true},
                    StepCase{"AWithUp", 3, 1, A | UP, -1, true},
                    StepCase{"UpWithDown", 3, 1, UP | DOWN, 0, false},
                    StepCase{"Nothing", 3, 1, 0, -1, false},
                    StepCase{"OtherButtons", 3, 1, B | SELECT | START | LEFT | RIGHT, -1, false}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A move from the print state's neighbour: the state is lowered by one
// whatever it is, and the result is NZ even when that gives 0.
TEST(ListCursorStep, AMoveLowersTheStateAndAnswersNz) {
    for (uint8_t state : {uint8_t(1), uint8_t(4)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x4626, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(JOY_PRESSED, DOWN), m.write8(CURSOR, 0), m.write8(CMD_MENU_STATE, state);
            m.set_hl(CURSOR), m.set_bc(3);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(CMD_MENU_STATE), state - 1);
        EXPECT_FALSE(r.translated_call.regs.zf) << int(state);
    }
}

}  // namespace
