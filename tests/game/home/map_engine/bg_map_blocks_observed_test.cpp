// The VRAM-access waits of the rectangle copy and the block draw with the LCD
// on: each byte is written after a STAT read that shows mode 0 or 1; started
// in mode 2 or 3 the first byte waits, started in HBlank it goes at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Draws the same 4 by 2 cells with the rectangle copy or the block draw while the LCD runs, then
// walks the recorded accesses of each path in order. The walk remembers the latest STAT value and
// holds every write to the BG maps against it. The reads before the first write are kept apart,
// because their number shows whether the call had to wait at its start.
constexpr uint16_t STAT = 0xFF41, SOURCE = 0xC300;

struct WaitCase {
    const char* name;
    uint16_t routine;
    uint8_t start_mode;
};

class BgMapWaits : public testing::TestWithParam<WaitCase> {};

TEST_P(BgMapWaits, EveryByteFollowsAStatReadOfModeZeroOrOne) {
    const WaitCase& k = GetParam();
    const bool block = k.routine == 0x1A5D;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.routine, [&](GuestMachine& m) {
        // The first two bytes, 4 and 2, are the width and height that the block draw reads itself;
        // the cells are 1 to 8.
        m.write(SOURCE, std::vector<uint8_t>{4, 2, 1, 2, 3, 4, 5, 6, 7, 8});
        // The rectangle copy takes HL past the header and the size in BC, 0x0402. The block draw
        // takes HL at the header and a bank in B; the source is in work RAM, so that bank does not
        // change the bytes read.
        m.set_hl(block ? SOURCE : SOURCE + 2), m.set_de(0x99A0), m.set_bc(block ? 0x0500 : 0x0402);
        ASSERT_TRUE(run_until_mode(m, k.start_mode));
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        std::vector<BusAccess> stat_reads_before_first;
        // STAT values are 0 to 255, so -1 can only mean that no read has come yet.
        int last_stat = -1;
        size_t writes = 0;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.address == STAT && !a.write) {
                last_stat = a.value;
                if (writes == 0) stat_reads_before_first.push_back(a);
            }
            if (a.write && a.address >= 0x9800 && a.address < 0xA000) {
                ASSERT_NE(last_stat, -1);
                EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
                ++writes;
            }
        }
        EXPECT_EQ(writes, 8u);
        ASSERT_FALSE(stat_reads_before_first.empty());
        if (k.start_mode == 0) {
            EXPECT_EQ(stat_reads_before_first.size(), 1u) << "no wait in HBlank";
        } else {
            // by the first read, mode 2 may have turned into 3
            EXPECT_NE(stat_reads_before_first.front().value & 0x02, 0);
            EXPECT_GT(stat_reads_before_first.size(), 1u) << "waited for the mode to end";
        }
    }
    // The first and last cells: $99A0 holds 1, and one row of 32 down and 3 across, $99C3, holds
    // 8.
    EXPECT_EQ(r.translated.ctx().vram[0x19A0], 1);
    EXPECT_EQ(r.translated.ctx().vram[0x19C3], 8);
}

INSTANTIATE_TEST_SUITE_P(Modes, BgMapWaits,
                         testing::Values(WaitCase{"RectangleFromMode2", 0x1C74, 2},
                                         WaitCase{"RectangleFromMode3", 0x1C74, 3},
                                         WaitCase{"RectangleFromMode0", 0x1C74, 0},
                                         WaitCase{"BlockFromMode2", 0x1A5D, 2}),
                         [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
