// The STAT reads of the VRAM-access wait and the guarded writes: one with the
// LCD off; from mode 3, reads until the mode ends and the write after the
// read that found mode 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls the bare wait at $15AE and the two guarded writes at $15B5 and $15C1, and checks the
// recorded STAT reads and VRAM accesses. One test starts with the LCD off, where a single read is
// enough; the other starts in mode 3, where the routine has to poll. The cycles of the accesses
// prove that the write comes after the read that ended the wait.
constexpr uint16_t LCDC = 0xFF40, STAT = 0xFF41, TARGET = 0x9A3F;

class VramAccessObserved : public testing::TestWithParam<uint16_t> {};

TEST_P(VramAccessObserved, OneStatReadWithTheLcdOff) {
    const uint16_t routine = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [](GuestMachine& m) {
        // Bit 7 of 0x11 is clear, which turns the LCD off; STAT then reports mode 0.
        m.write8(LCDC, 0x11);
        m.set_a(0x6B), m.set_hl(TARGET);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        const std::vector<BusAccess> stat = accesses_to(m->bus_accesses(), STAT, STAT);
        ASSERT_EQ(stat.size(), 1u) << guest_path_name(m->path());
        EXPECT_EQ(stat[0].value & 0x03, 0);
        const std::vector<BusAccess> vram = accesses_to(m->bus_accesses(), 0x8000, 0x9FFF);
        // $15AE only waits, so it must leave VRAM alone.
        if (routine == 0x15AE) {
            EXPECT_TRUE(vram.empty());
        } else {
            ASSERT_EQ(vram.size(), 1u);
            EXPECT_EQ(without_cycles(vram)[0], (Access{TARGET, 0x6B}));
            EXPECT_GT(vram[0].cycle, stat[0].cycle);
        }
    }
}

TEST_P(VramAccessObserved, FromModeThreeTheAccessFollowsTheEndOfTheTransfer) {
    const uint16_t routine = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [](GuestMachine& m) {
        ASSERT_TRUE(run_until_mode(m, 3));
        m.set_a(0x6B), m.set_hl(TARGET);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const std::vector<BusAccess>& all = r.translated.bus_accesses();
    const std::vector<BusAccess> stat = accesses_to(all, STAT, STAT);
    // At least one read in mode 3 and the one that ends the wait.
    ASSERT_GE(stat.size(), 2u);
    EXPECT_EQ(stat.front().value & 0x03, 3) << "started in mode 3";
    // Both mode bits are checked here, as mode 3 is followed by mode 0 and a prompt poll sees no
    // other mode first.
    EXPECT_EQ(stat.back().value & 0x03, 0) << "the transfer's end: HBlank";
    for (size_t i = 0; i + 1 < stat.size(); ++i) EXPECT_EQ(stat[i].value & 0x03, 3) << "read " << i;
    EXPECT_EQ(without_cycles(stat), without_cycles(accesses_to(r.interpreted.bus_accesses(), STAT, STAT)));
    const std::vector<BusAccess> vram = accesses_to(all, 0x8000, 0x9FFF);
    if (routine == 0x15AE) {
        EXPECT_TRUE(vram.empty());
    } else {
        ASSERT_EQ(vram.size(), 1u);
        EXPECT_TRUE(vram[0].write);
        EXPECT_GT(vram[0].cycle, stat.back().cycle);
        // The hardware ignores VRAM writes in mode 3, so finding 0x6B in memory shows that the
        // write came late enough. The array starts at $8000, which puts TARGET at 0x1A3F.
        EXPECT_EQ(r.translated.ctx().vram[TARGET - 0x8000], 0x6B) << "the byte is not lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, VramAccessObserved, testing::Values(0x15AE, 0x15B5, 0x15C1),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return info.param == 0x15AE ? "Wait" : info.param == 0x15B5 ? "Write" : "WriteAndAdvance";
                         });

}  // namespace
