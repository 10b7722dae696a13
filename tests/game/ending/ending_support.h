// What the ending's tests share: the cells the page and picture routines
// read and write, a machine with the screen cleared as the ending clears it
// before a page (LCD off, so VRAM is open), the BG map and its attributes as
// rows, and the build's converted content.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/map_model.h"

namespace quillfire_test::ending {

constexpr uint8_t ENDING_BANK = 0x3B;
constexpr uint16_t PAGE_ROUTINE = 0x4304, FINAL_PAGE_ROUTINE = 0x4292;
constexpr uint16_t PICTURE_LOADER = 0x499D, SPRITE_LOADER = 0x4A8C, FIGURE_PLACEMENT = 0x4CA1;
constexpr uint16_t PAGE_TABLE = 0x4401, FINAL_PICTURE_TABLE = 0x42EC;
constexpr uint16_t PICTURE_TABLE = 0x4A01, SPRITE_TABLE = 0x4B2C, FIGURE_TABLE = 0x4CE1;
constexpr uint16_t PICTURE_INDEX = 0xC0D8, PAGE_INDEX = 0xC0D9, TILE_DEST = 0xC0E8, PALETTE_DEST = 0xC0EA;
constexpr uint16_t ENDING_FLAG = 0xC74C, GAME_SELECT = 0xC8EA, CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD;
constexpr uint16_t BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8, OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3;
constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, CLIP_MODE = 0xFFCB, CLIP_TILE = 0xFFCC;
constexpr uint16_t BG_MAP = 0x9800, LCDC = 0xFF40, VBK = 0xFF4F;
constexpr int MAP_ROWS = 18, ROW_CELLS = 32, PICTURE_COLUMNS = 20;
constexpr uint8_t SPACE_TILE = 0x5F, AROUND = 0xA5;

// Hardware as the ending tells it apart: only cgb_flag and sgb_flag.
enum class Hardware { Colour, Monochrome, SuperGameBoy };
inline const char* hardware_name(Hardware h) {
    return h == Hardware::Colour ? "Colour" : h == Hardware::Monochrome ? "Monochrome" : "SuperGameBoy";
}
inline GuestOptions options_for(Hardware h) {
    GuestOptions o;
    o.model = h == Hardware::Colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    return o;
}

inline void select_vram_bank(GuestMachine& m, uint8_t bank) { m.write8(VBK, bank); }

// The screen as the ending's clear leaves it: rows 0-17 tile $5F, their
// attributes 0 on colour; the rest of VRAM, the palettes and the sprite
// buffer hold AROUND so that a stray write shows.
inline void cleared_screen(GuestMachine& m, Hardware h, uint8_t game) {
    m.write8(LCDC, 0x00);
    const bool colour = h == Hardware::Colour;
    for (uint8_t bank = 0; bank < (colour ? 2 : 1); ++bank) {
        select_vram_bank(m, bank);
        m.fill(0x8000, 0x2000, AROUND);
        m.fill(BG_MAP, MAP_ROWS * ROW_CELLS, bank ? 0x00 : SPACE_TILE);
    }
    if (colour) select_vram_bank(m, 0);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(SGB_FLAG, h == Hardware::SuperGameBoy ? 1 : 0);
    m.write8(GAME_SELECT, game);
    m.write8(ENDING_FLAG, AROUND);
    m.fill(BG_PALETTES, 128, AROUND);
    m.fill(OAM_BUFFER, 160, AROUND);
    m.write8(OAM_USED, 0);
}

// VRAM bank `bank` from `address` on.
inline std::vector<uint8_t> vram(GuestMachine& m, uint8_t bank, uint16_t address, size_t count) {
    if (gb_is_cgb(&m.ctx())) select_vram_bank(m, bank);
    std::vector<uint8_t> bytes = m.read(address, count);
    if (gb_is_cgb(&m.ctx())) select_vram_bank(m, 0);
    return bytes;
}

// Row `row` of the BG map (or its attributes), columns 0..count-1.
inline std::vector<uint8_t> map_row(GuestMachine& m, uint8_t bank, int row, size_t count = ROW_CELLS) {
    return vram(m, bank, uint16_t(BG_MAP + ROW_CELLS * row), count);
}

inline std::vector<uint8_t> rom_bytes(uint8_t bank, uint16_t address, size_t count) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(rom_byte(bank, uint16_t(address + i)));
    return bytes;
}

// The 20 x 18 tile-map blocks at `map` and `attrs` of ROM bank `bank` as the
// BG map's rows 0-17 (the attributes on colour only), column 20 left clear.
inline void expect_screen_blocks(GuestMachine& m, uint8_t bank, uint16_t map, uint16_t attrs, bool colour) {
    for (int row = 0; row < MAP_ROWS; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(map_row(m, 0, row, PICTURE_COLUMNS), rom_bytes(bank, uint16_t(map + 2 + 20 * row), 20));
        EXPECT_EQ(map_row(m, 0, row)[PICTURE_COLUMNS], SPACE_TILE);
        if (colour) {
            EXPECT_EQ(map_row(m, 1, row, PICTURE_COLUMNS), rom_bytes(bank, uint16_t(attrs + 2 + 20 * row), 20));
        }
    }
}

// Credit page `page` of the image with its end byte.
inline std::vector<uint8_t> rom_page(int page) {
    std::vector<uint8_t> text;
    for (uint16_t at = rom_word(ENDING_BANK, uint16_t(PAGE_TABLE + 2 * page)); text.empty() || text.back() != 0xFF; ++at) {
        text.push_back(rom_byte(ENDING_BANK, at));
    }
    return text;
}

// The VRAM and VBK writes of an observed call: each must follow a STAT read
// of mode 0 or 1, one write a wait; counted by VRAM bank, VBK values in order.
constexpr uint16_t STAT = 0xFF41;

struct Written {
    size_t tiles = 0, attrs = 0;
    std::string vbk;
};

inline Written observed_writes(const GuestMachine& m) {
    Written w;
    int last_stat = -1, bank = 0;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) last_stat = a.value;
        const bool vram = a.address >= 0x8000 && a.address < 0xA000;
        if (!a.write || !(vram || a.address == VBK)) continue;
        EXPECT_NE(last_stat, -1) << "a write to $" << std::hex << a.address << " without a wait";
        EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
        last_stat = -1;
        if (a.address == VBK) {
            bank = a.value & 1;
            w.vbk += char('0' + bank);
        } else {
            (bank ? w.attrs : w.tiles) += 1;
        }
    }
    return w;
}

}  // namespace quillfire_test::ending
