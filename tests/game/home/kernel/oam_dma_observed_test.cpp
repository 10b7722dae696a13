// The OAM DMA start: the DMA register write, then the high-RAM routine's wait
// of 652 cycles before the return.
#include <gtest/gtest.h>

#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

TEST(OamDmaObserved, WaitsSixHundredFiftyTwoCyclesAfterTheDmaWrite) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x008E, [](GuestMachine& m) {
        ASSERT_TRUE(m.call(0x00, 0x0080).returned);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        const GuestCall& c = m == &r.translated ? r.translated_call : r.interpreted_call;
        ASSERT_TRUE(c.returned);
        const std::vector<BusAccess> dma = accesses_to(m->bus_accesses(), 0xFF46, 0xFF46, true);
        ASSERT_EQ(dma.size(), 1u) << guest_path_name(m->path());
        EXPECT_EQ(dma[0].value, 0xC0);
        // ld bc, ld a and jp (36 cycles), then ld [c],a: its write in its last cycle.
        EXPECT_EQ(dma[0].cycle, 36u + 7) << guest_path_name(m->path());
        EXPECT_EQ(c.cycles - 16 - (dma[0].cycle + 1), 652u) << "the wait, before the 16 cycles of the return";
    }
}

}  // namespace
