// Calls of the shop's routines (bank $1F) on both paths over the field
// picture of the facility-frame fixture, and what the tests read back: map
// cells at window offsets, canvas lines and the lines a message prints.
//
//     GuestCallOnBothPaths r = shop::run(shop::STOCK_WINDOW_ROUTINE, [](GuestMachine& m) {
//         shop::open_list(m, 0x13, 0x06, 1);   // group $13, script $06, page 1
//     });
//     EXPECT_EQ(shop::cells(r.translated, 0x0151, 1), (Bytes{0x72}));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "facilities/facility_frames.h"
#include "guest_machine.h"

extern const uint8_t rom_data[];

namespace quillfire_test::shop {

using namespace quillfire_test::facility;

constexpr uint8_t BANK = 0x1F, ITEM_BANK = 0x30;
// Routines
constexpr uint16_t COUNT = 0x5670, STOCK_WINDOW_ROUTINE = 0x567D, CHOSEN_ITEM = 0x57B5, PRICE = 0x57D2,
                   ATTRIBUTE_WORD = 0x582A, STOCK_LIST = 0x584A, ITEM_COUNT = 0x586D, ITEM_PAGE = 0x5886,
                   ITEM_MARK = 0x5996, COUNTED_HIGH = 0x59B8, COUNTED_LOW = 0x59C2, CARRIED_OR_STORED = 0x5B9C,
                   CARRIED = 0x5BB1, JINGLE_ENDED = 0x5BE0, PANEL = 0x5BEC, WORN_TEXT = 0x5CDE, COMPARE_TEXT = 0x5D21,
                   ITEM_VALUE = 0x5E19, ADD_LIMITED = 0x5E29, BLANK_LINES = 0x5E32, START_PAGE = 0x5E71,
                   ROOM_FOR_HERB = 0x5EAC, FIXED_TEST = 0x5EC4;
// Tables
constexpr uint16_t STOCK_GROUPS = 0x59D2, EMPTY_GROUP = 0x5A3E, LAYOUTS = 0x579B, PRICE_OFFSETS = 0x57AD,
                   MARK_CELLS = 0x59CA, MENU_BLOCK = 0x6265, ITEM_WINDOW_BLOCK = 0x688E;
constexpr uint16_t ITEM_ATTRIBUTES = 0x7BE5, ITEM_VALUES = 0x7CB1, ITEM_PRICES = 0x7D17;
// Cells
constexpr uint16_t MAP_GROUP = 0xC923, SCRIPT_INDEX = 0xD079, SHOP_LIST_PTR = 0xC8F3, MENU_ARG = 0xC906,
                   MENU_TEMP = 0xC909, FACILITY_ITEM = 0xC8F5, FACILITY_PRICE = 0xC8F6, FACILITY_RANDOM = 0xC8F8,
                   MENU_WORD = 0xC8BB, MENU_SAVED_STEP = 0xC8BD, ITEM_STORE = 0xCA8D;
constexpr uint16_t STOCK_ROW = MENU_CURSOR + 1, STOCK_PAGE = MENU_CURSOR + 2, LIST_ROW = MENU_CURSOR + 2,
                   MEMBER = MENU_CURSOR + 3, LIST_PAGE = MENU_CURSOR + 4;
constexpr uint16_t COMPARE = TEXT_ARGS + 0x30;
constexpr uint8_t RECORD_ATTACK = 0x10, RECORD_DEFENCE = 0x11, RECORD_BASE_ATTACK = 0x13,
                  RECORD_BASE_DEFENCE = 0x14, RECORD_EQUIPMENT = 0x21;
constexpr uint8_t BLANK = 0x7E, EDGE = 0x68, BOTTOM = 0x6B, EQUIPPED = 0x6F, PAGE_END = 0x62, SPACE = 0xB0;

// The window origin of the calls: the window's columns wrap inside the row.
constexpr uint16_t ORIGIN = 0x9800 + 4 * 32 + 25;

inline void over_the_field(GuestMachine& m) {
    put_field(m);
    write16(m, MENU_VALUE, ORIGIN);
}

// One call of a shop routine on both paths over the field picture.
inline GuestCallOnBothPaths run(uint16_t routine, const std::function<void(GuestMachine&)>& prepare,
                                uint32_t model = GB_MODEL_CGB) {
    GuestOptions options;
    options.model = model;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&](GuestMachine& m) {
        over_the_field(m);
        prepare(m);
    }, options);
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned) << "stopped at " << std::hex << r.translated_call.regs.pc;
    return r;
}

// The map cells at a window offset from ORIGIN (or another origin).
inline Bytes cells(GuestMachine& m, uint16_t offset, int columns, int rows = 1, int bank = 0,
                   uint16_t origin = ORIGIN) {
    Bytes out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) out.push_back(vram_byte(m, map_cell(origin, uint16_t(offset + 32 * r + c)), bank));
    }
    return out;
}

inline Bytes vram_bytes(GuestMachine& m, uint16_t address, int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) out.push_back(vram_byte(m, uint16_t(address + i)));
    return out;
}

inline uint8_t rom(uint8_t bank, uint16_t address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
inline uint16_t rom_word(uint8_t bank, uint16_t address) {
    return uint16_t(rom(bank, address) | rom(bank, uint16_t(address + 1)) << 8);
}
inline uint16_t asking_price(uint8_t item) { return rom_word(ITEM_BANK, uint16_t(ITEM_PRICES + 4 * item)); }
inline uint16_t attribute_word(uint8_t item) { return rom_word(ITEM_BANK, uint16_t(ITEM_ATTRIBUTES + 2 * item)); }

// The tiles a bank-$0E message prints alone into a canvas line of `tiles`
// tiles, with the text arguments `args` at text_args + $30.
inline const Bytes& printed(uint8_t group, uint8_t index, int tiles, const Bytes& args = {}) {
    static std::map<std::tuple<int, int, int, Bytes>, Bytes> lines;
    const auto key = std::make_tuple(int(group), int(index), tiles, args);
    auto found = lines.find(key);
    if (found != lines.end()) return found->second;
    GuestMachine m(GuestPath::Translated);
    put_field(m);
    m.write(uint16_t(TEXT_ARGS + 0x30), args);
    const uint16_t canvas = 0x9050;
    m.set_hl(canvas), m.set_de(uint16_t(tiles << 8 | 1));
    m.call(0x00, 0x0931);
    m.write8(MSG_GROUP, group), m.write8(MSG_INDEX, index);
    m.call(0x0E, 0x400F);
    return lines[key] = vram_bytes(m, canvas, 16 * tiles);
}

// A member's ten item slots.
inline void put_items(GuestMachine& m, int member, const Bytes& slots) {
    Bytes all = slots;
    all.resize(10, 0);
    m.write(uint16_t(record_address(member) + RECORD_ITEMS), all);
}

}  // namespace quillfire_test::shop
