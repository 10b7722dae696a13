// Shared pieces of the start-menu tests: cells and routines of title state 3,
// saved records with a hero's name and level.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/save_slots.h"

namespace quillfire_test::start_menu {

constexpr uint8_t BANK = 0x06;
constexpr uint16_t STEP_DISPATCH = 0x4903, LIST_CURSOR = 0x592F, RECORD_LINE = 0x5981;
constexpr uint16_t ACTION_WINDOW = 0x5A23, EMPTY_WINDOW = 0x5A7D, RECORD_WINDOW = 0x5B90, REDRAW_LEVELS = 0x4F1C;
constexpr uint16_t MARK_DRAWER = 0x5573, SCREEN_CLEAR = 0x5527, SGB_SCENE = 0x54DC, SPEED_CHOICE = 0x55BD;
constexpr uint16_t FIGURE_DRAWER = 0x5D12;

constexpr uint16_t TEXT_ARGS = 0xC200, MODE_WORK = 0xC0D8, MENU_CURSOR = 0xC8B0, MENU_COUNT = 0xC8B5;
constexpr uint16_t MENU_STACK = 0xC8BB, MENU_LIST = 0xC8C3, TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9;
constexpr uint16_t USED_RECORDS = 0xC8AB, SLOT_INDEX = 0xC8AE, BLINK = 0xC8AF;
constexpr uint16_t JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B, SFX_REQUEST = 0xC8A6, MUSIC_REQUEST = 0xC8A5;
constexpr uint16_t MATH_SCRATCH = 0xFFCD, FIELD_FLAGS = 0xC8EB, RESTORE_LIGHT_SKIP = 0xCB8C;
constexpr uint16_t TEXT_STATE = 0xC808, YES_NO_CHOICE = 0xC81F, FADE_STATE = 0xC834;

constexpr size_t HERO_NAME = SLOT_BLOCK1 + (0xC9E0 - BLOCK1), HERO_LEVEL = HERO_NAME + 8;
constexpr uint8_t NAME_END = 0xF0, BLANK = 0xB0;

// A sealed record whose first member has `name` (ended by $F0 when shorter
// than 8 codes) and the level byte `level`.
inline Slot record(std::initializer_list<uint8_t> name, uint8_t level, uint8_t seed = 0x21, int game = 0) {
    Slot s = saved_slot(seed, game);
    size_t i = 0;
    for (uint8_t c : name) s[HERO_NAME + i++] = c;
    if (i < 8) s[HERO_NAME + i] = NAME_END;
    s[HERO_LEVEL] = level;
    return sealed(s);
}

// A slot that fails its check but holds data: reported as damaged.
inline Slot damaged(uint8_t seed) {
    Slot s = saved_slot(seed);
    s[0] ^= 0x55;
    return s;
}

inline uint8_t bg(const GuestMachine& m, uint16_t address) { return m.ctx().vram[address - 0x8000]; }

// The rows of a w x h block drawn at `at`, as the BG map holds them.
inline std::vector<uint8_t> bg_rect(const GuestMachine& m, uint16_t at, int w, int h) {
    std::vector<uint8_t> cells;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) cells.push_back(bg(m, uint16_t(at + 32 * y + x)));
    }
    return cells;
}

// The same rectangle of the block at 06:block in the image.
inline std::vector<uint8_t> block_cells(GuestMachine& m, uint16_t block, int* w, int* h) {
    const uint8_t* p = m.ctx().rom + BANK * 0x4000 + (block - 0x4000);
    *w = p[0], *h = p[1];
    return std::vector<uint8_t>(p + 2, p + 2 + *w * *h);
}

}  // namespace quillfire_test::start_menu
