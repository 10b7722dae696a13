// The save-record menu under the main loop: state 4 asked for from the idle
// main loop, and the pad held frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "guest_machine.h"
#include "home/kernel/main_loop_support.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876;
constexpr uint16_t WORK = 0xC0A0, GAME_SELECT = 0xC8EA, SLOTS = 0xD331, PARTY_ORDER = 0xCAF8, PARTY_COUNT = 0xCAF7;
constexpr uint16_t LEVELS = 0xC0B0, HERO_LEVEL = 0xC9E0 + 8;
constexpr uint8_t PAD_DOWN = 0x08;  // directions nibble, active low
constexpr uint8_t PAD_A = 0x01, PAD_B = 0x02;  // buttons nibble, active low

// Button `button` held for two frames, then two frames released.
void tap(GuestMachine& m, uint8_t* pad, uint8_t button) {
    pad[1] = uint8_t(0x0F & ~button);
    m.run_frames(2);
    pad[1] = 0x0F;
    m.run_frames(2);
}

// Entry `entry` of the list opened with A.
void open_tool(GuestMachine& m, uint8_t* pad, uint8_t entry) {
    m.write8(WORK, entry);
    tap(m, pad, PAD_A);
    m.run_frames(30);
}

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

TEST(RecordMenuScript, TheBattleToolStartsTheBattleStateWithTheSpecialEnemy) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        uint8_t pad[2] = {0x0F, 0x0F};
        enter_menu(m, pad);
        open_tool(m, pad, 2);
        ASSERT_EQ(m.read8(MODE_STATE), 3) << guest_path_name(path);
        m.write8(WORK + 1, 21);
        pad[1] = uint8_t(0x0F & ~PAD_A);
        int frames = 0;
        while (m.read8(GAME_STATE) == 4 && frames < 60) m.run_frames(1), ++frames;
        EXPECT_EQ(m.read8(GAME_STATE), 3) << guest_path_name(path) << " after " << frames << " frames";
        EXPECT_EQ(m.read8(SLOTS), 0x28) << guest_path_name(path);
        EXPECT_EQ(m.read8(GAME_SELECT), 0) << guest_path_name(path);
    }
}

TEST(RecordMenuScript, ThePartyEditorAppliesOnBAndTheListComesBack) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        uint8_t pad[2] = {0x0F, 0x0F};
        enter_menu(m, pad);
        m.write8(GAME_SELECT, 0);
        open_tool(m, pad, 7);
        ASSERT_EQ(m.read8(MODE_STATE), 8) << guest_path_name(path);
        m.write8(WORK + 1, 4);
        m.write8(LEVELS, 3);
        tap(m, pad, PAD_B);
        m.run_frames(30);
        EXPECT_EQ(m.read8(GAME_STATE), 4) << guest_path_name(path);
        EXPECT_EQ(m.read8(MODE_STATE), 0) << guest_path_name(path);
        EXPECT_EQ(m.read(PARTY_ORDER, 3), (std::vector<uint8_t>{0, 2, 0xFF})) << guest_path_name(path);
        EXPECT_EQ(m.read8(PARTY_COUNT), 2) << guest_path_name(path);
        EXPECT_EQ(m.read8(HERO_LEVEL), 2) << guest_path_name(path);
    }
}

}  // namespace
