// A machine in the main loop's idle step with state 2 set up, for the tests
// of the main loop, the soft reset and the frames that state 2 runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "frame_cells.h"
#include "guest_machine.h"

namespace quillfire_test::frame {

constexpr uint8_t UNUSED_STATE = 2;
constexpr uint64_t SET_UP_CYCLES = 6 * 70224;  // the clears and the set-up, with room to idle

inline bool all_bytes(GuestMachine& m, uint16_t address, size_t count, uint8_t value) {
    for (size_t i = 0; i < count; ++i) {
        if (m.read8(uint16_t(address + i)) != value) return false;
    }
    return true;
}

inline bool vram_bytes(const GuestMachine& m, int bank, uint16_t first, uint16_t end, uint8_t value) {
    for (uint32_t a = first; a < end; ++a) {
        if (m.ctx().vram[bank * 0x2000 + (a - 0x8000)] != value) return false;
    }
    return true;
}

inline bool vram_zero(const GuestMachine& m, int bank, uint16_t first, uint16_t end) {
    return vram_bytes(m, bank, first, end, 0);
}

// Leftovers of a previous state in everything the loop resets.
inline void leave_leftovers(GuestMachine& m) {
    const bool colour = m.ctx().config.model == GB_MODEL_CGB;
    for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
        if (colour) m.write8(VBK, uint8_t(bank));
        m.fill(0x9800, 0x800, 0x5C);
    }
    if (colour) m.write8(VBK, 0);
    m.fill(OAM_BUFFER, 160, 0x5C);
    m.write8(OAM_USED, 12);
    m.fill(DMG_PALETTES, 6, 0x1B);
    m.fill(SCROLL_X, 8, 0x44);
    m.write8(TEXT_STATE, 3), m.write8(TEXT_CANVAS_SIZE, 9), m.write8(TEXT_CANVAS_SIZE + 1, 9);
    m.write8(FIELD_TRANSITION, 1), m.write8(VRAM_QUEUE_ON, 1);
    m.write8(VRAM_QUEUE, 0x20), m.write8(VRAM_QUEUE + 1, 0x98);
    m.write8(VBLANK_BUSY, 1), m.write8(FRAME_COUNTER, 0x77), m.write8(FRAME_COUNTER + 1, 0x77);
    m.write8(SPRITE_CLIP_MODE, 2), m.write8(SOUND_BUSY, 1);
    m.fill(SCREEN_SHAKE_CELLS, 4, 6);
}

// A machine in the main loop's idle step with state 2 set up; LCD and
// interrupts off as the start-up leaves them.
inline void enter_main_loop(GuestMachine& m) {
    ASSERT_TRUE(m.call(0x00, DMA_COPIER).returned);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
    m.write8(LCDC, 0x00), m.write8(LCDC_SHADOW, 0x00);
    m.write8(IE, 0x00);
    m.write8(GAME_STATE, UNUSED_STATE);
    leave_leftovers(m);
    m.write8(STATE_EXIT, 1);
    const GuestCall c = m.call(0x00, MAIN_LOOP, SET_UP_CYCLES);
    ASSERT_FALSE(c.returned) << "the main loop never returns";
    ASSERT_EQ(m.read8(STATE_EXIT), 0) << "the set-up has returned";
}

// Starts the fade of `code` between two instructions of the idle loop, as a
// frame hook would.
inline void start_fade(GuestMachine& m, uint8_t code) {
    const uint16_t pc = m.ctx().pc;
    m.set_a(code);
    ASSERT_TRUE(m.call(0x00, FADE_START).returned);
    m.ctx().pc = pc;
}

// The LCD and the VBlank interrupt switched on by the test, since state 2's
// set-up leaves them off.
inline void switch_frames_on(GuestMachine& m) {
    m.write8(LCDC_SHADOW, 0x91), m.write8(LCDC, 0x91);
    m.write8(IF, 0x00), m.write8(IE, 0x01);
    m.ctx().ime = 1;
}

}  // namespace quillfire_test::frame
