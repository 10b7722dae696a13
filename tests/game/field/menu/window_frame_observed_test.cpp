// The standard message window with the LCD on: every write to VRAM, the
// canvas clear's and the frame's, follows a STAT read that shows mode 0 or 1
// (started in mode 3 as in mode 0); the canvas gets 576 writes, the map 100.
#include <gtest/gtest.h>

#include <string>

#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t STAT = 0xFF41;
constexpr size_t CANVAS_BYTES = 36 * 16, FRAME_CELLS = 20 * 5;

class WindowFrameWaits : public testing::TestWithParam<uint8_t> {};

TEST_P(WindowFrameWaits, EveryVramWriteFollowsAStatReadOfModeZeroOrOne) {
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x40A1, [&](GuestMachine& m) {
        ASSERT_TRUE(run_until_mode(m, GetParam()));
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        int last_stat = -1;
        size_t canvas_writes = 0, map_writes = 0;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.address == STAT && !a.write) last_stat = a.value;
            if (!a.write || a.address < 0x8000 || a.address >= 0xA000) continue;
            ASSERT_NE(last_stat, -1) << "write to $" << std::hex << a.address << " before any STAT read";
            EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
            (a.address >= 0x9800 ? map_writes : canvas_writes) += 1;
        }
        EXPECT_EQ(canvas_writes, CANVAS_BYTES);
        EXPECT_EQ(map_writes, FRAME_CELLS);
    }
}

INSTANTIATE_TEST_SUITE_P(StartModes, WindowFrameWaits, testing::Values(uint8_t(3), uint8_t(0)),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             return "FromMode" + std::to_string(info.param);
                         });

}  // namespace
