// Machine set-ups shared by the tests of the message routines: a text canvas
// in tile data with the LCD off.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "guest_machine.h"
#include "message_tables.h"

namespace quillfire_test {

constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_BANK = 0xC807, TEXT_STATE = 0xC808;
constexpr uint16_t TEXT_CANVAS_ADDR = 0xC80A, TEXT_CANVAS_SIZE = 0xC80C, TEXT_OUT_PTR = 0xC81A;
constexpr uint16_t TEXT_WINDOW_ORIGIN = 0xC821, JOY_PRESSED = 0xC82A, NAME_BUFFER = 0xC0C8, TEXT_ARGS = 0xC200;
constexpr uint16_t LCDC = 0xFF40;

// LCD off, a canvas of `lines` x `tiles` at
// `address`, empty inserted strings, the A button newly pressed for any prompt.
inline void prepare_text(GuestMachine& m, uint16_t address = 0x8800, uint8_t lines = 1, uint8_t tiles = 16) {
    m.write8(LCDC, 0x00);
    m.write8(TEXT_CANVAS_ADDR, uint8_t(address)), m.write8(TEXT_CANVAS_ADDR + 1, uint8_t(address >> 8));
    m.write8(TEXT_CANVAS_SIZE, lines), m.write8(TEXT_CANVAS_SIZE + 1, tiles);
    m.write8(TEXT_WINDOW_ORIGIN, 0x00), m.write8(TEXT_WINDOW_ORIGIN + 1, 0x9C);
    m.fill(NAME_BUFFER, 9, 0xF0);
    m.fill(TEXT_ARGS, 128, 0xF0);
    m.write8(JOY_PRESSED, 0x01);
}

}  // namespace quillfire_test
