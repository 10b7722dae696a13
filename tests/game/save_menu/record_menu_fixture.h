// The save-record menu's frame-run fixture: the init for a sub-state, then
// one hook call per frame with the joypad bytes, on both paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test::record_menu_fixture {

inline constexpr uint8_t BANK = 0x0F;
inline constexpr uint16_t INIT = 0x41D0, HOOK = 0x4761;
inline constexpr uint16_t LCDC = 0xFF40, IE = 0xFFFF;
inline constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, MODE_SUBSTATE = 0xC874, STATE_EXTRA = 0xC875;
inline constexpr uint16_t STATE_EXIT = 0xC876, WORK = 0xC0A0, CURSOR = 0xC8B0, JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B;
inline constexpr uint16_t FRAME_COUNTER = 0xC891, SFX_REQUEST = 0xC8A6, MUSIC_REQUEST = 0xC8A5, NR51_SHADOW = 0xDCF1;
inline constexpr uint16_t FIELD_FLAGS = 0xC8EB, FIELD_STATUS = 0xC8EC, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924;
inline constexpr uint16_t ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C, TEXT_SCREEN_VARS = 0xDF00, TEXT_STATE = 0xC808;
inline constexpr uint16_t TEXT_SPEED = 0xC824, TEXT_ARGS = 0xC200, CAMERA_X = 0xC86A, CAMERA_Y = 0xC86C;
inline constexpr uint16_t FIELD_MSG_STATE = 0xC913, SCRIPT_FLAGS = 0xD07C, PARTY_NAME = 0xC9E0;
inline constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;
inline constexpr uint8_t MOVE = 0x35, REFUSED = 0x32;
inline constexpr uint16_t CGB_FLAG = 0xC7FE;

inline uint16_t word(GuestMachine& m, uint16_t address) { return uint16_t(m.read8(address) | m.read8(address + 1) << 8); }

// VRAM as written (the runs keep the LCD off, so every byte reads back).
inline std::vector<uint8_t> vram(GuestMachine& m, uint16_t address, size_t count) { return m.read(address, count); }

// Both paths through the mode: the init for a sub-state, then hook frames.
class RecordMenu : public testing::Test {
  protected:
    explicit RecordMenu(const GuestOptions& options = {}) : pair(options) {}
    GuestMachinePair pair;
    bool model_flag = false;  // cgb_flag set for the model, as the boot sets it

    void enter(uint8_t mode_state, const std::function<void(GuestMachine&)>& before = {}) {
        pair.both([&](GuestMachine& m) {
            m.write8(LCDC, 0x00);
            m.write8(GAME_STATE, 4);
            m.write8(MODE_STATE, mode_state);
            m.write8(STATE_EXIT, 0);
            if (model_flag) m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
            if (before) before(m);
        });
        GuestCallPair c = pair.call(BANK, INIT, 200 * 70224);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned) << "stopped at " << std::hex << c.translated.regs.pc;
        pair.both([](GuestMachine& m) {
            m.write8(IE, 0x00);    // no VBlank handler in these runs
            m.write8(LCDC, 0x00);  // the frames' access waits pass at once
            m.write8(SFX_REQUEST, 0);
        });
    }

    // One hook call with these buttons, frame_counter bit 3 set (values shown).
    void frame(uint8_t pressed, uint8_t repeat, uint8_t counter = 0x08) {
        pair.both([&](GuestMachine& m) {
            m.write8(JOY_PRESSED, pressed);
            m.write8(JOY_REPEAT, repeat);
            m.write8(FRAME_COUNTER, counter);
        });
        GuestCallPair c = pair.call(BANK, HOOK);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned) << "stopped at " << std::hex << c.translated.regs.pc;
    }

    GuestMachine& m() { return pair.translated; }
    void set(uint16_t address, uint8_t value) {
        pair.both([&](GuestMachine& g) { g.write8(address, value); });
    }
};

}  // namespace quillfire_test::record_menu_fixture
