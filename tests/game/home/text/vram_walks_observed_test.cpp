// The VRAM accesses of the screen rectangle and of number printing: each
// cell read or written right after its own STAT wait, in walk order with the
// wraps; the attribute pass between VBK = 1 and VBK = 0.
#include <gtest/gtest.h>

#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40, STAT = 0xFF41, VBK = 0xFF4F;

// STAT reads, VBK writes and VRAM accesses, in order, as "S", "V=n" and the address.
std::vector<Access> waits_and_cells(const GuestMachine& m) {
    std::vector<Access> out;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) out.push_back({STAT, 0});
        if (a.address == VBK && a.write) out.push_back(a.value ? Access{VBK, 1} : Access{VBK, 0});
        if (a.address >= 0x8000 && a.address < 0xA000) out.push_back({a.address, 0});
    }
    return out;
}

std::vector<Access> walk(uint16_t top_left) {
    std::vector<Access> out;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 20; ++c) {
            const int row = ((top_left - 0x9800) / 32 + r) % 32, col = ((top_left & 31) + c) % 32;
            out.push_back({STAT, 0});
            out.push_back({uint16_t(0x9800 + row * 32 + col), 0});
        }
    }
    return out;
}

TEST(ScreenRectangleObserved, EachCellBehindItsOwnWait) {
    constexpr uint16_t TOP_LEFT = 0x9800 + 29 * 32 + 30;
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        m.write8(0xC7FE, 1);
        m.set_hl(TOP_LEFT);
        m.record_bus_accesses(true);
    });
    std::vector<Access> cells = walk(TOP_LEFT);
    std::vector<Access> attributes = {{STAT, 0}, {VBK, 1}};
    attributes.insert(attributes.end(), cells.begin(), cells.end());
    attributes.push_back({STAT, 0});
    attributes.push_back({VBK, 0});
    for (uint16_t entry : {0x1BFE, 0x1C56}) {
        GuestCallPair c = pair.call(0x00, entry);
        ASSERT_EQ(c.difference, "");
        EXPECT_EQ(waits_and_cells(pair.translated), attributes) << std::hex << entry;
        EXPECT_EQ(waits_and_cells(pair.interpreted), attributes) << std::hex << entry;
    }
    for (uint16_t entry : {0x1BC6, 0x1C20}) {
        pair.both([&](GuestMachine& m) { m.set_hl(TOP_LEFT); });
        GuestCallPair c = pair.call(0x00, entry);
        ASSERT_EQ(c.difference, "");
        EXPECT_EQ(waits_and_cells(pair.translated), cells) << std::hex << entry;
        EXPECT_EQ(waits_and_cells(pair.interpreted), cells) << std::hex << entry;
    }
}

// Number printing writes one tile per cell, left to right, each behind a wait.
TEST(NumberPrintingObserved, EachCellBehindItsOwnWait) {
    constexpr uint16_t START = 0x9C1D;  // column 29: the row wraps after two cells
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x1E0C, [&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        m.write8(0xFFCD, 0x39), m.write8(0xFFCE, 0x30), m.write8(0xFFCF, 0x00);  // 12,345
        m.set_hl(START);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    std::vector<Access> expected;
    const uint16_t cells[] = {0x9C1D, 0x9C1E, 0x9C1F, 0x9C00, 0x9C01};
    for (int i = 0; i < 5; ++i) expected.push_back({STAT, 0}), expected.push_back({cells[i], 0});
    EXPECT_EQ(waits_and_cells(r.translated), expected);
    EXPECT_EQ(waits_and_cells(r.interpreted), expected);
    std::vector<Access> tiles;
    for (const BusAccess& a : accesses_to(r.translated.bus_accesses(), 0x9C00, 0x9C1F, true))
        tiles.push_back({a.address, a.value});
    EXPECT_EQ(tiles,
              (std::vector<Access>{{0x9C1D, 0x71}, {0x9C1E, 0x72}, {0x9C1F, 0x73}, {0x9C00, 0x74}, {0x9C01, 0x75}}));
}

}  // namespace
