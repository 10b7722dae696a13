// The save-record menu under the main loop: the program started, state 4
// asked for, and the pad held frame by frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t MAIN_LOOP_VBLANK = 0x035B, GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876;
constexpr uint16_t WORK = 0xC0A0;
constexpr uint8_t UNUSED_OPCODE = 0xD3;  // what a routine not written yet holds
constexpr uint8_t PAD_DOWN = 0x08;       // directions nibble, active low

bool main_loop_written() {
    GuestMachine m(GuestPath::Interpreted);
    return m.read8(MAIN_LOOP_VBLANK) != UNUSED_OPCODE;
}

// The program run to its title, then state 4 asked for as the message list
// screen asks for it.
void enter_menu(GuestMachine& m, const uint8_t* pad) {
    m.ctx().joypad_state = pad;
    m.call(0x00, 0x0100, 120 * 70224);
    m.write8(GAME_STATE, 4);
    m.write8(MODE_STATE, 0);
    m.write8(STATE_EXIT, 1);
    m.run_frames(30);
}

TEST(RecordMenuScript, DownOnTheLastEntryWrapsToTheFirst) {
    if (!main_loop_written()) GTEST_SKIP() << "needs the main loop and the VBlank handler (func_035b)";
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        uint8_t pad[2] = {0x0F, 0x0F};
        enter_menu(m, pad);
        ASSERT_EQ(m.read8(GAME_STATE), 4) << guest_path_name(path);
        m.write8(WORK, 9);
        pad[0] = uint8_t(0x0F & ~PAD_DOWN);
        m.run_frames(2);
        pad[0] = 0x0F;
        m.run_frames(2);
        EXPECT_EQ(m.read8(WORK), 0) << guest_path_name(path);
    }
}

}  // namespace
