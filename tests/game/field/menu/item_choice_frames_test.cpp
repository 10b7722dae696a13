// The item command chosen under the command menu's frame driver, on both
// paths and both models: A on the item command prepares it (member 0's list, the item cursor
// on its first unequipped item, the item-name window), then the draw and
// print frames of its first step: the member window with its cursor shown
// at once and the inventory page; a party of one starts on the item list,
// and with nothing held goes to the message step with message 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "field/windows/menu_windows.h"
#include "menu_frames.h"

namespace {

using namespace quillfire_test;
using quillfire_test::menu::MenuFrame;
using quillfire_test::menu::MenuFrames;
using quillfire_test::menu::MenuParty;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t WORK_LIST = 0xCB3D, LIST_VARS = 0xC90E, ITEM_CURSOR = 0xC8B2, MENU_ARG = 0xC906;

// The first cell of a frame's window map inside `block` drawn at `corner`
// that differs from it and its overlay, or "".
std::string window_difference(const MenuFrame& f, const windows::Block& b, uint16_t corner,
                              const windows::Overlay& over = {}) {
    for (int row = 0; row < b.height; ++row) {
        for (int column = 0; column < b.width; ++column) {
            const uint16_t cell = uint16_t(corner + 32 * row + column);
            uint8_t want = b.tiles[size_t(row * b.width + column)];
            if (const auto it = over.find(cell); it != over.end()) want = it->second;
            const uint8_t got = f.window[size_t(cell - 0x9C00)];
            if (got != want) {
                char text[80];
                std::snprintf(text, sizeof text, "cell $%04X: $%02X, not $%02X", cell, got, want);
                return text;
            }
        }
    }
    return "";
}

struct ChoiceCase {
    const char* name;
    uint8_t game, count;
    Bytes slots;  // member 0's
    uint8_t step, rows, page_rows;  // the step after A; the list's count and first page
    uint8_t item_cursor;
};

class ItemChoiceFrames : public testing::TestWithParam<ChoiceCase> {};

void run_choice(const ChoiceCase& c, uint32_t model) {
    SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
    MenuFrames menu(model);
    menu.both([&](GuestMachine& m) {
        MenuParty p;
        p.game = c.game, p.count = c.count;
        menu::menu_party(m, p);
        m.write(uint16_t(menu::record(0) + 0x15), c.slots);
    });
    menu.open();
    const MenuFrame chosen = menu.frame(menu::JOY_A);
    EXPECT_EQ(chosen.substate, 1);
    EXPECT_EQ(chosen.state, menu::MENU_DRAW);
    EXPECT_EQ(chosen.step, c.step);
    GuestMachine& m = menu.translated();
    Bytes list;
    for (uint8_t s : c.slots)
        if (s) list.push_back(s);
    list.resize(10, 0);
    EXPECT_EQ(m.read(WORK_LIST, 10), list) << "member 0's list";
    EXPECT_EQ(m.read8(LIST_VARS + 2), c.rows);
    EXPECT_EQ(m.read8(LIST_VARS), c.page_rows);
    EXPECT_EQ(m.read8(ITEM_CURSOR), c.item_cursor) << "on the first unequipped item";
    const windows::Block names = windows::rom_block(m, 0x75AA);
    if (c.step == 4) {
        EXPECT_EQ(m.read8(MENU_ARG), 0);
        const MenuFrame drawn = menu.frame();
        EXPECT_EQ(drawn.state, menu::MENU_PRINT);
        EXPECT_EQ(window_difference(drawn, windows::rom_block(m, 0x417C), 0x9DA0), "") << "the message frame";
        const MenuFrame printed = menu.frame();
        EXPECT_EQ(printed.state, menu::MENU_INPUT);
        EXPECT_EQ(printed.msg_group, 1);
        EXPECT_EQ(printed.msg_index, 0);
        EXPECT_NE(printed.text_state, 0) << "message 0 printing";
        return;
    }
    const MenuFrame drawn = menu.frame();
    EXPECT_EQ(drawn.state, menu::MENU_PRINT);
    const MenuFrame printed = menu.frame();
    EXPECT_EQ(printed.state, menu::MENU_INPUT);
    EXPECT_EQ(printed.step, c.step);
    windows::Overlay over;
    for (int row = 0; row < 5; ++row) {
        const uint8_t entry = row < c.page_rows ? list[size_t(row)] : 0;
        over[uint16_t(0x9CC8 + 0x40 * row)] = entry & 0x80 ? 0x6F : 0x68;
    }
    over[0x9DF1] = c.rows >= 6 ? 0x71 : 0x6B, over[0x9DF2] = c.rows >= 6 ? 0x62 : 0x6B;
    EXPECT_EQ(window_difference(printed, names, 0x9CA8, over), "") << "the item-name window and its page";
    if (c.step == 0) {
        const uint16_t block = c.count == 3 ? 0x7560 : 0x7630;
        windows::Overlay marks;
        for (int p = 0; p < c.count; ++p) marks[uint16_t(0x9C00 + 0x66 + 0x40 * p)] = 0x7E;
        marks[0x9C61] = 0x60;
        EXPECT_EQ(window_difference(printed, windows::rom_block(m, block), 0x9C00, marks), "")
            << "the member window, its cursor on member 0";
    }
}

TEST_P(ItemChoiceFrames, PreparedDrawnAndPrinted) {
    for (uint32_t model : {uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)}) run_choice(GetParam(), model);
}

INSTANTIATE_TEST_SUITE_P(
    Parties, ItemChoiceFrames,
    testing::Values(
        ChoiceCase{"SecondGameOfThree", 1, 3, {0x81, 0x82, 0x03, 0x04, 0x05, 0x06, 0, 0, 0, 0}, 0, 6, 5, 2},
        ChoiceCase{"SecondGameOfTwo", 1, 2, {0x12, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2, 2, 0},
        ChoiceCase{"SecondGameAlone", 1, 1, {0x85, 0x07, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 2, 2, 1},
        ChoiceCase{"FirstGame", 0, 1, {0x96, 0x12, 0x05, 0, 0, 0, 0, 0, 0, 0}, 1, 3, 3, 1},
        ChoiceCase{"AloneWithNothing", 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, 0, 0, 0},
        ChoiceCase{"FirstGameWithNothing", 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, 0, 0, 0}),
    [](const testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.name); });

}  // namespace
