// The save-record menu under the main loop: state 4 asked for from the idle
// main loop, and the pad held frame by frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "guest_machine.h"
#include "home/main_loop_support.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876;
constexpr uint16_t WORK = 0xC0A0;
constexpr uint8_t PAD_DOWN = 0x08;  // directions nibble, active low

// The main loop idling in state 2, then state 4 asked for as the message list
// screen asks for it.
void enter_menu(GuestMachine& m, const uint8_t* pad) {
    m.ctx().joypad_state = pad;
    frame::enter_main_loop(m);
    m.write8(GAME_STATE, 4);
    m.write8(MODE_STATE, 0);
    m.write8(STATE_EXIT, 1);
    m.run_frames(30);
}

TEST(RecordMenuScript, DownOnTheLastEntryWrapsToTheFirst) {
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
