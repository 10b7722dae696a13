// The battle windows' BG-map accesses with the screen on, each call started
// in mode 3: every map cell written after a STAT read of mode 0 or 1 since
// the cell before; VRAM bank 1 selected only around the attribute writes of
// the layout's rectangle and bank 0 again after them on the Game Boy Color;
// no bank switch on the monochrome machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "battle_windows.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_windows;

// The low two bits give the screen mode. Bit 1 is set in modes 2 and 3, so testing that one bit
// tells a busy screen from modes 0 and 1.
constexpr uint16_t STAT = 0xFF41;

// The counts are exact, so a cell written twice or left out fails as surely as one written without
// its wait.
struct AccessCase {
    const char* name;
    uint16_t routine;
    std::function<void(GuestMachine&)> prepare;
    size_t map_writes, attribute_writes;  // the attribute writes on colour only
};

// A full panel writes 11 tiles: four of the name, the mark, three for hit points and three for
// magic points, hence 3 * 11 on top of the layout's 120. The compact panel has no magic points and
// writes 8. The cost box adds 25 tiles, 5 by 5, and no attributes.
std::vector<AccessCase> access_cases() {
    auto layout = [](uint8_t n) { return [n](GuestMachine& m) { m.write8(MATH_SCRATCH, n); }; };
    return {
        {"StatusLayout", DRAW_LAYOUT, layout(2), 120, 120},
        {"FourGroupLayout", DRAW_LAYOUT, layout(10), 135, 135},
        {"SpellLayoutAndCostBox", DRAW_LAYOUT, layout(15), 105 + 25, 105},
        {"CommandLayout", DRAW_LAYOUT, layout(3), 91, 91},
        {"StatusWindowWithPanels", STATUS_WINDOW,
         [](GuestMachine& m) { put_party(m, 3, {0, 1, 2}, 0); }, 120 + 3 * 11, 120},
        {"PanelAlone", PANEL, [](GuestMachine& m) { put_party(m, 3, {0, 1, 2}, 1), m.write8(MATH_SCRATCH, 2); },
         8, 0},
    };
}

class WindowAccesses : public testing::TestWithParam<uint32_t> {};

TEST_P(WindowAccesses, EachMapCellAfterItsWait) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions options;
    options.model = GetParam();
    for (const AccessCase& k : access_cases()) {
        SCOPED_TRACE(k.name);
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, k.routine,
            [&](GuestMachine& m) {
                put_screen(m, colour);
                k.prepare(m);
                // The order matters: the map is patterned with the screen off, then the screen
                // goes on and runs into mode 3, and recording starts last, so no access of the
                // set-up is counted.
                m.write8(LCDC, 0x91);
                ASSERT_TRUE(run_until_mode(m, 3));
                m.record_bus_accesses(true);
            },
            options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
            SCOPED_TRACE(guest_path_name(m->path()));
            int last_stat = -1;
            uint8_t bank = 0;
            std::vector<uint8_t> banks;
            size_t writes = 0, in_bank_one = 0, waited = 0, busy_reads = 0;
            for (const BusAccess& a : m->bus_accesses()) {
                if (a.address == STAT && !a.write) {
                    last_stat = a.value;
                    busy_reads += (a.value & 2) != 0;
                } else if (a.address == VBK && a.write) {
                    bank = a.value & 1;
                    banks.push_back(bank);
                } else if (a.write && a.address >= 0x9800 && a.address < 0xA000) {
                    ++writes;
                    // bank is 0 or 1, so adding it counts just the writes made while bank 1 was
                    // selected.
                    in_bank_one += bank;
                    waited += last_stat >= 0 && !(last_stat & 2);
                    // Forgetting the STAT value after each write makes every cell need a fresh
                    // read; one wait followed by two writes counts as one waited and two written.
                    last_stat = -1;
                }
            }
            const size_t attributes = colour ? k.attribute_writes : 0;
            EXPECT_EQ(writes, k.map_writes + attributes);
            EXPECT_EQ(in_bank_one, attributes);
            EXPECT_EQ(waited, writes) << "each cell after a STAT read of mode 0 or 1";
            // Without a busy read the routine would never have had to wait, and the check above
            // would prove little.
            EXPECT_GT(busy_reads, 0u) << "some wait met mode 2 or 3";
            // One switch to bank 1 and one back for a whole layout. A panel alone, or the
            // monochrome machine, makes none.
            const std::vector<uint8_t> expected_banks = attributes ? std::vector<uint8_t>{1, 0} : std::vector<uint8_t>{};
            EXPECT_EQ(banks, expected_banks) << "VBK writes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, WindowAccesses, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
                         });

}  // namespace
