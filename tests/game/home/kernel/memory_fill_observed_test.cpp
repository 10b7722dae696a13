// The fill routine's bus writes on both paths: one a round of the loop, each
// on the last cycle of its LD [HL+],A.
#include <gtest/gtest.h>

#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

TEST(FillObserved, OneWriteEachFortyCycles) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    std::vector<BusAccess> expected;
    for (uint16_t i = 0; i < 5; ++i) expected.push_back({uint16_t(0xC3FE + i), 0x81, true, 15u + 40u * i});
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        m.set_a(0x81), m.set_hl(0xC3FE), m.set_bc(5);
        m.record_bus_accesses(true);
        const GuestCall c = m.call(0x00, 0x0D09);
        ASSERT_TRUE(c.returned) << guest_path_name(path);
        EXPECT_EQ(m.bus_writes(), expected) << guest_path_name(path);
        // The return pops the sentinel: the last two reads are the stack's.
        const std::vector<BusAccess>& all = m.bus_accesses();
        ASSERT_GE(all.size(), 2u);
        EXPECT_EQ(all[all.size() - 2].address, GuestOptions{}.stack - 2) << guest_path_name(path);
        EXPECT_EQ(all.back().address, GuestOptions{}.stack - 1) << guest_path_name(path);
        EXPECT_EQ(all.back().cycle, c.cycles - 5) << guest_path_name(path);
    }
}

}  // namespace
