// Support for the tests of the command menu's windows on the second BG map:
// a machine with a party, the window map seeded, the LCD on; the built
// image's window blocks; the map compared cell by cell with a block and the
// cells a routine writes over it; the text a canvas shows against the
// message printed on its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace quillfire_test::windows {

using Bytes = std::vector<uint8_t>;
using quillfire_test::field::fill_ram;

constexpr uint8_t BANK = 0x03;
constexpr uint16_t GAME_SELECT = 0xC8EA, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, PARTY_RECORDS = 0xC9E0;
constexpr uint16_t CGB_FLAG = 0xC7FE, LCDC = 0xFF40, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806;
constexpr uint16_t CANVAS_ADDR = 0xC80A, CANVAS_SIZE = 0xC80C, TEXT_ARGS = 0xC200, ITEM_STACKS = 0xCAF5;
constexpr uint16_t MENU_SUBSTATE = 0xC904, MENU_VALUE = 0xC907, CHOSEN_ITEM = 0xC908, MENU_CURSOR = 0xC8B0;
constexpr uint16_t CMD_MENU_STEP = 0xC90D, CMD_MENU_VARS = 0xC90E, MENU_MISC = 0xD44E;
constexpr uint16_t WORK_LIST = 0xCB3D, ITEM_SORT_BUFFER = 0xCB31, BLOCK_BUFFER = 0xC4C0;
constexpr uint16_t WINDOW_MAP = 0x9C00, MAP_SEED = 0xA5;  // every cell of the window map before a call
constexpr int RECORD_SIZE = 42, RECORD_ITEMS = 0x15, RECORD_STATUS = 0x20;

inline uint16_t record(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

// The window map's cell at BG address `cell`.
inline uint8_t cell_at(GuestMachine& m, uint16_t cell) { return m.ctx().vram[cell - 0x8000]; }

// The status mark the menu shows for a status byte.
inline uint8_t mark_of(uint8_t status) {
    if (status & 0x80) return 0x51;
    if (status & 0x40) return 0x53;
    if (status & 0x07) return 0x52;
    return 0x7E;
}

// A machine of the game with a party of `count` in `order`, statuses given,
// RAM cleared, the window map seeded, the LCD on.
inline void prepare_party(GuestMachine& m, uint8_t game, uint8_t count, const Bytes& order = {0, 1, 2},
                          const Bytes& statuses = {0, 0, 0}) {
    fill_ram(m, 0);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB), m.write8(GAME_SELECT, game);
    m.write8(PARTY_COUNT, count);
    m.write(PARTY_ORDER, order);
    for (int member = 0; member < 3; ++member) m.write8(uint16_t(record(member) + RECORD_STATUS), statuses[size_t(member)]);
    for (uint16_t a = 0x9C00; a < 0xA000; ++a) m.ctx().vram[a - 0x8000] = MAP_SEED;
    m.write8(LCDC, 0x91);
}

// A block of the built image: width, height and tiles.
struct Block {
    int width = 0, height = 0;
    Bytes tiles;
};
inline Block rom_block(const GuestMachine& m, uint16_t address) {
    Block b;
    b.width = rom_byte(m, BANK, address), b.height = rom_byte(m, BANK, uint16_t(address + 1));
    for (int i = 0; i < b.width * b.height; ++i) b.tiles.push_back(rom_byte(m, BANK, uint16_t(address + 2 + i)));
    return b;
}

// A window of the standard frame: corners $64 $65 $66 $67, top edge $6A,
// bottom edge $6B, sides $68 and $69, blank $7E inside.
inline Block framed(int width, int height) {
    Block b{width, height, Bytes(size_t(width * height), 0x7E)};
    auto set = [&](int row, int column, uint8_t tile) { b.tiles[size_t(row * width + column)] = tile; };
    for (int column = 1; column < width - 1; ++column) set(0, column, 0x6A), set(height - 1, column, 0x6B);
    for (int row = 1; row < height - 1; ++row) set(row, 0, 0x68), set(row, width - 1, 0x69);
    set(0, 0, 0x64), set(0, width - 1, 0x65), set(height - 1, 0, 0x66), set(height - 1, width - 1, 0x67);
    return b;
}
// `tiles` written into `b` from (row, column) on.
inline void put(Block& b, int row, int column, const Bytes& tiles) {
    for (size_t i = 0; i < tiles.size(); ++i) b.tiles[size_t(row * b.width + column) + i] = tiles[i];
}
// `count` tiles numbered on from `first`, from (row, column) on.
inline void run(Block& b, int row, int column, uint8_t first, int count) {
    for (int i = 0; i < count; ++i) b.tiles[size_t(row * b.width + column + i)] = uint8_t(first + i);
}
// Row `row` as a divider: $6C, $6D across, $6E.
inline void divider(Block& b, int row) {
    Bytes line(size_t(b.width), 0x6D);
    line.front() = 0x6C, line.back() = 0x6E;
    put(b, row, 0, line);
}

// Cells a routine writes over a drawn block, by BG address.
using Overlay = std::map<uint16_t, uint8_t>;

// The first cell of the window map that differs from `block` drawn at
// `corner` with `overlay` written over it (and over cells outside it), or "".
inline std::string map_difference(GuestMachine& m, const Block& block, uint16_t corner, const Overlay& overlay = {}) {
    std::map<uint16_t, uint8_t> want;
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column)
            want[uint16_t(corner + 32 * row + column)] = block.tiles[size_t(row * block.width + column)];
    for (const auto& [cell, tile] : overlay) want[cell] = tile;
    for (uint16_t cell = WINDOW_MAP; cell < 0xA000; ++cell) {
        const auto it = want.find(cell);
        const uint8_t expected = it == want.end() ? uint8_t(MAP_SEED) : it->second;
        if (cell_at(m, cell) != expected) {
            char text[96];
            std::snprintf(text, sizeof text, "cell $%04X (row %d, column %d): $%02X, not $%02X", cell,
                          (cell - WINDOW_MAP) / 32, (cell - WINDOW_MAP) % 32, cell_at(m, cell), expected);
            return text;
        }
    }
    return "";
}

// The tile data of a canvas of `tiles` tiles at `canvas`.
inline Bytes canvas_bytes(GuestMachine& m, uint16_t canvas, int tiles) {
    const uint8_t* v = m.ctx().vram + (canvas - 0x8000);
    return Bytes(v, v + 16 * tiles);
}

// The tiles a message of the first bank-$0E table leaves in a canvas of one
// line of `tiles` at `canvas`, printed on its own; the blank run for none.
inline Bytes printed(uint8_t group, int index, uint16_t canvas, int tiles) {
    GuestMachine m(GuestPath::Translated);
    fill_ram(m, 0);
    m.write8(CGB_FLAG, 1);
    m.write8(LCDC, 0x91);
    m.set_hl(canvas), m.set_de(uint16_t(tiles << 8 | 1));
    m.call(0x00, 0x0931);
    if (index >= 0) {
        m.write8(MSG_GROUP, group), m.write8(MSG_INDEX, uint8_t(index));
        m.call(0x0E, 0x400F);
    }
    return canvas_bytes(m, canvas, tiles);
}

}  // namespace quillfire_test::windows
