// The facility window kit's VRAM accesses, in each copy: every cell read or
// written right after its own STAT wait, in row order with the wraps; the
// attribute passes between VBK = 1 and VBK = 0, each switch behind a wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "facilities/facility_frames.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// The LCD status register: its mode bits tell when the CPU may reach VRAM, so a read of it marks a
// wait in the access lists.
constexpr uint16_t STAT = 0xFF41;

// STAT reads, VBK writes and VRAM accesses, in order.
std::vector<Access> waits_and_cells(const GuestMachine& m) {
    // Values are dropped, except bit 0 of VBK, so the lists compare order and address, not the
    // data or whether a cell was read or written. Work RAM accesses fall out. Each STAT read makes
    // its own entry, so a wait that polled twice would not match a list that expects one.
    std::vector<Access> out;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) out.push_back({STAT, 0});
        if (a.address == VBK && a.write) out.push_back({VBK, uint8_t(a.value & 1)});
        if (a.address >= 0x8000 && a.address < 0xA000) out.push_back({a.address, 0});
    }
    return out;
}

// Each cell of the columns x rows rectangle from `start` behind its wait.
std::vector<Access> cells(uint16_t start, int columns, int rows) {
    // The wrap stays inside the 32 x 32 map, for columns and rows separately: 3 x 2 cells from
    // $9BFF (row 31, column 31) are $9BFF, $9BE0, $9BE1, then $981F, $9800, $9801.
    std::vector<Access> out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            out.push_back({STAT, 0});
            out.push_back({map_cell(start, uint16_t(32 * r + c)), 0});
        }
    }
    return out;
}

// The accesses as an attribute pass.
std::vector<Access> in_bank_one(const std::vector<Access>& pass) {
    // One wait stands before each VBK write, besides the waits of the cells: a 3 x 2 pass has 12
    // entries and becomes 16. Ending on bank 0 matters, since later tile accesses would otherwise
    // reach the attributes.
    std::vector<Access> out = {{STAT, 0}, {VBK, 1}};
    out.insert(out.end(), pass.begin(), pass.end());
    out.push_back({STAT, 0});
    out.push_back({VBK, 0});
    return out;
}

std::vector<Access> joined(std::initializer_list<std::vector<Access>> parts) {
    std::vector<Access> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

constexpr uint16_t WORK = 0xD600;

struct AccessCase {
    const char* name;
    uint16_t kit;  // its address in banks $1D and $1E
    // Runs before recording starts, so its own writes stay out of the compared list.
    std::function<void(GuestMachine&)> prepare;
    std::vector<Access> expected;
};

std::vector<AccessCase> access_cases() {
    // Origins chosen so that the windows cross the map's edges: the gold window, 12 columns right
    // of column 16, covers columns 28-31 and then 0-3.
    const uint16_t corner = 0x9BFF, gold_origin = 0x9800 + 6 * 32 + 16;
    const uint16_t list_origin = 0x9800 + 30 * 32 + 30;
    // Two entries for each mark, the wait and then its cell. From row 30, column 30 the four
    // offsets give $9BFF, $981F, $983F and $985F.
    std::vector<Access> marks;
    for (uint16_t offset : {0x0021, 0x0041, 0x0061, 0x0081}) {
        marks.push_back({STAT, 0});
        marks.push_back({map_cell(list_origin, offset), 0});
    }
    // BC holds the columns in B and the rows in C for the rectangles: $0302 is 3 x 2.
    return {
        {"SaveRectangle", 0x4278, [=](GuestMachine& m) { m.set_de(corner), m.set_hl(WINDOW_TILES_SAVE), m.set_bc(0x0302); },
         cells(corner, 3, 2)},
        {"SaveAttributes", 0x40F7, [=](GuestMachine& m) { m.set_de(corner), m.set_hl(WINDOW_ATTRS_SAVE), m.set_bc(0x0302); },
         in_bank_one(cells(corner, 3, 2))},
        {"WriteAttributes", 0x40DC, [=](GuestMachine& m) { m.set_hl(WORK), m.set_de(corner), m.set_bc(0x0302); },
         in_bank_one(cells(corner, 3, 2))},
        {"ClearAttributes", 0x4112, [=](GuestMachine& m) { m.set_hl(corner), m.set_bc(0x0302); },
         in_bank_one(cells(corner, 3, 2))},
        {"CopyFromArea", 0x4194, [=](GuestMachine& m) { m.set_de(WINDOW_TILES_SAVE), m.set_hl(corner), m.set_bc(0x0807); },
         cells(corner, 8, 7)},
        {"CopyAttributesFromArea", 0x41C5,
         [=](GuestMachine& m) { m.set_de(WINDOW_ATTRS_SAVE), m.set_hl(corner), m.set_bc(0x0807); },
         in_bank_one(cells(corner, 8, 7))},
        {"RestoreWindowArea", 0x4171, [=](GuestMachine& m) { write16(m, MENU_VALUE, corner); },
         joined({cells(corner, 20, 13), in_bank_one(cells(corner, 20, 13))})},
        {"ZeroFill", 0x41E0, [](GuestMachine& m) { m.set_hl(0x9800 + 3 * 32 + 30), m.set_bc(0x0500); },
         cells(0x9800 + 3 * 32 + 30, 5, 1)},
        {"GoldWindow", 0x4146, [=](GuestMachine& m) { write16(m, MENU_VALUE, gold_origin); },
         joined({cells(map_cell(gold_origin, 0x000C), 8, 3), in_bank_one(cells(map_cell(gold_origin, 0x000C), 8, 3)),
                 cells(map_cell(gold_origin, 0x002E), 5, 1)})},
        {"CursorMarks", 0x407F,
         [=](GuestMachine& m) {
             write16(m, MENU_VALUE, list_origin);
             // $FFFF ends the list and adds no access, so four offsets give eight entries.
             const uint16_t list[5] = {0x0021, 0x0041, 0x0061, 0x0081, 0xFFFF};
             for (int i = 0; i < 5; ++i) write16(m, uint16_t(WORK + 2 * i), list[i]);
             m.write8(CURSOR_BLINK, 0);
             m.set_a(1), m.set_de(WORK);
         },
         marks},
        {"StatusMarks", 0x42B2,
         [=](GuestMachine& m) {
             write16(m, MENU_VALUE, list_origin);
             write16(m, WORK, 0x0021), write16(m, WORK + 2, 0x0041), write16(m, WORK + 4, 0x0061);
             // Member 1 has status 0 and gets no mark, so the expected list skips marks[2] and
             // marks[3], the pair for offset $0041.
             for (int member = 0; member < 3; ++member)
                 m.write8(uint16_t(record_address(member) + RECORD_STATUS), uint8_t(member == 1 ? 0 : 0x80));
             m.set_bc(0x0300), m.set_de(WORK);
         },
         {marks[0], marks[1], marks[4], marks[5]}},
    };
}

struct CopyCase {
    const char* name;
    uint8_t bank;
    // Added to the bank $1D address: CursorMarks at $407F is called at $40E3 in bank $1F.
    uint16_t shift;
};

class KitAccesses : public testing::TestWithParam<CopyCase> {};

TEST_P(KitAccesses, EachCellBehindItsOwnWaitAndVbkSwitchedBehindWaits) {
    for (const AccessCase& c : access_cases()) {
        GuestCallOnBothPaths r = call_on_both_paths(GetParam().bank, uint16_t(c.kit + GetParam().shift), [&](GuestMachine& m) {
            put_field(m);
            c.prepare(m);
            // Switched on last, or the field's and the case's own VRAM writes would be logged too.
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "") << c.name;
        ASSERT_TRUE(r.translated_call.returned) << c.name;
        // Both paths are held to the written list, as agreement with each other would not prove
        // the order.
        EXPECT_EQ(waits_and_cells(r.translated), c.expected) << c.name;
        EXPECT_EQ(waits_and_cells(r.interpreted), c.expected) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, KitAccesses,
                         testing::Values(CopyCase{"Bank1D", 0x1D, 0}, CopyCase{"Bank1E", 0x1E, 0},
                                         CopyCase{"Bank1F", 0x1F, 0x64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
