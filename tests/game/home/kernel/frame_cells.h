// Cells, entries and helpers shared by the tests of the boot, the main loop,
// the VBlank and STAT handlers and the frame end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "guest_machine.h"

namespace quillfire_test::frame {

// Entries
constexpr uint16_t GB_MAIN = 0x0100, COLD_START = 0x0150, SOFT_RESET = 0x015A, MAIN_LOOP = 0x02A1;
// All these entries lie below $4000, in the ROM area that bank switching leaves in place, so tests
// can call them with any bank mapped.
constexpr uint16_t STATE_DISPATCH = 0x030F, VBLANK_HANDLER = 0x035B, FRAME_END = 0x0403, SCREEN_SHAKE = 0x0461;
constexpr uint16_t QUEUE_GATE = 0x04A3, PALETTE_RESET = 0x0ED1, SPRITE_HIDING = 0x0F28, QUEUE = 0x0F4A;
constexpr uint16_t STAT_HANDLER = 0x22E8, DMA_COPIER = 0x0080, FADE_RESET = 0x114F, FADE_START = 0x118B;

// Work RAM and high RAM
constexpr uint16_t OAM_BUFFER = 0xC000, RASTER_TABLE = 0xC100, VRAM_QUEUE = 0xC700, VRAM_QUEUE_DIR = 0xC702;
// The queue cells are adjacent: the direction at $C702 is followed by the count at $C703, and the
// data starts right behind.
constexpr uint16_t VRAM_QUEUE_COUNT = 0xC703, VRAM_QUEUE_DATA = 0xC704, SGB_PACKET_NUMBER = 0xC755;
// The two palette buffers are 64 bytes apart, the size of one colour palette memory: 8 palettes of
// 4 colours of 2 bytes.
constexpr uint16_t BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8, SGB_BORDER_ID = 0xC7FC, SGB_FLAG = 0xC7FD;
constexpr uint16_t CGB_FLAG = 0xC7FE, BG_DIRTY = 0xC803, OBJ_DIRTY = 0xC804, TEXT_STATE = 0xC808;
// The frame end tells fades apart by FADE_STATE: 0 is none, bit 7 set is a fade in, and $01 to $7F
// is a fade out.
constexpr uint16_t TEXT_CANVAS_SIZE = 0xC80C, TEXT_SPEED = 0xC824, JOY_HELD = 0xC826, FADE_STATE = 0xC834;
constexpr uint16_t FADE_MODE = 0xC835, RESET_LOCK = 0xC850, VBLANK_END_LY = 0xC86E, GAME_STATE = 0xC872;
constexpr uint16_t MODE_STATE = 0xC873, STATE_EXIT = 0xC876, FIELD_TRANSITION = 0xC877, RASTER_ON = 0xC87A;
constexpr uint16_t RNG_STATE = 0xC881, DMG_PALETTES = 0xC888, DMG_PALETTES_LAST = 0xC88B, LCDC_SHADOW = 0xC88E;
constexpr uint16_t VBLANK_BUSY = 0xC88F, VRAM_QUEUE_ON = 0xC890, FRAME_COUNTER = 0xC891, SCREEN_SHAKE_CELLS = 0xC89F;
constexpr uint16_t MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6, SOUND_BUSY = 0xC8A7, LIGHT_VARS = 0xD3C6;
constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, WINDOW_POS = 0xFFB1, OAM_USED = 0xFFC3;
constexpr uint16_t SPRITE_CLIP_MODE = 0xFFCB;

// Hardware
constexpr uint16_t P1 = 0xFF00, IF = 0xFF0F, LCDC = 0xFF40, STAT = 0xFF41, SCY = 0xFF42, SCX = 0xFF43;
constexpr uint16_t LY = 0xFF44, LYC = 0xFF45, DMA = 0xFF46, BGP = 0xFF47, OBP0 = 0xFF48, OBP1 = 0xFF49;
constexpr uint16_t WY = 0xFF4A, WX = 0xFF4B, VBK = 0xFF4F, RP = 0xFF56, BCPS = 0xFF68, BCPD = 0xFF69;
// ROM_BANK is an address in ROM whose writes reach the cartridge's bank switch. Reading it gives
// ROM data, not the bank, so tests take the mapped bank from the context's rom_bank.
constexpr uint16_t OCPS = 0xFF6A, OCPD = 0xFF6B, SVBK = 0xFF70, IE = 0xFFFF, ROM_BANK = 0x2100;

// The game's button byte, set when held.
constexpr uint8_t BUTTON_A = 0x01, BUTTON_B = 0x02, BUTTON_SELECT = 0x04, BUTTON_START = 0x08;


// Any model other than the CGB counts as monochrome. It is inline so that several test sources can
// include this header without clashing definitions.
inline const char* model_name(uint32_t model) { return model == GB_MODEL_CGB ? "Colour" : "Monochrome"; }

}  // namespace quillfire_test::frame
