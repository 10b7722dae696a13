// The order of the new game's writes (01:4503), from the observed build: the
// first game's values after the party set-up, in the order of their table,
// and the second game's members, walkers and extra object.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// The work-RAM writes from the first write of `value` to `first_of_ours` on.
std::vector<Access> writes_after_party(GuestMachine& m, uint16_t first_of_ours, uint8_t value) {
    std::vector<Access> out;
    // Latches on the first match and stays set, so every later work-RAM write is kept in order.
    // Address and value must both match, as the party set-up may write the same cell with another
    // value. With no match the result is empty, and the comparison in the test fails.
    bool ours = false;
    for (const BusAccess& a : m.bus_accesses()) {
        // Reads are dropped, and so are writes outside $C800-$CFFF.
        if (!a.write || a.address < 0xC800 || a.address >= 0xD000) continue;
        if (a.address == first_of_ours && a.value == value) ours = true;
        if (ours) out.push_back({a.address, a.value});
    }
    return out;
}

TEST(NewGameSetupOrder, FirstGameWritesInTheOrderOfItsTable) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4503, [](GuestMachine& m) {
        m.write8(0xC8EA, 0);
        m.fill(0xC9E0, 8, 0x0A);
        // Recording starts after the cells above are prepared and goes on through the call.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    // Each path's order is compared with the expected list by itself, with the path's name in the
    // trace.
    for (GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        std::vector<Access> writes;
        for (const Access& a : writes_after_party(*m, 0xCB14, 0x01)) {
            writes.push_back(a);
        }
        // The whole list is compared, so an extra write in the range fails as well as a swapped
        // one. The values 3, $27 and $FF set at $CB15-$CB17 come again as the first bytes of the
        // walkers at $CAFB, $CAFF and $CB03.
        EXPECT_EQ(writes, (std::vector<Access>{{0xCB14, 0x01},
                                               {0xCB15, 0x03},
                                               {0xCB16, 0x27},
                                               {0xCB17, 0xFF},
                                               {0xCAF7, 0x01},
                                               {0xCAFB, 0x03},
                                               {0xCAFC, 0x00},
                                               {0xCAFD, 0x00},
                                               {0xCAFF, 0x27},
                                               {0xCB00, 0x00},
                                               {0xCB01, 0x02},
                                               {0xCB03, 0xFF},
                                               {0xCB04, 0x00},
                                               {0xCB05, 0x03},
                                               {0xCB12, 0x01}}));
    }
}

TEST(NewGameSetupOrder, SecondGameRecomputesEachMemberAfterItsBytes) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4503, [](GuestMachine& m) {
        m.write8(0xC8EA, 1);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        // after the bank $07 set-up: from member 0's item $35 in +$22 on
        std::vector<uint16_t> order;
        // Only chosen cells are followed here. Records are 42 bytes from $C9E0, so $CA12 is member
        // 1's +$08 and $CA3C member 2's. $CA1A and $CA44 are +$10 of members 1 and 2. Each appears
        // twice: first as a written byte, then as the recomputed value after +$15.
        for (const Access& a : writes_after_party(*m, 0xCA02, 0x35)) {
            if (a.address == 0xCA02 || a.address == 0xC9F5 || a.address == 0xC9F0 || a.address == 0xC9F1 ||
                a.address == 0xCA12 || a.address == 0xCA29 || a.address == 0xCA1F || a.address == 0xCA1A ||
                a.address == 0xCA3C || a.address == 0xCA49 || a.address == 0xCA44 || a.address == 0xCB0C ||
                a.address == 0xCB0B || a.address == 0xCB07 || a.address == 0xCB12) {
                order.push_back(a.address);
            }
        }
        // member 0: +$22, +$15, recompute (+$10, +$11); member 1: +$08, ...,
        // +$1F, +$15, recompute; member 2 likewise; then the extra object
        EXPECT_EQ(order, (std::vector<uint16_t>{0xCA02, 0xC9F5, 0xC9F0, 0xC9F1, 0xCA12, 0xCA1A, 0xCA29, 0xCA1F,
                                                0xCA1A, 0xCA3C, 0xCA44, 0xCA49, 0xCA44, 0xCB0C, 0xCB0B, 0xCB07,
                                                0xCB12}));
    }
}

}  // namespace
