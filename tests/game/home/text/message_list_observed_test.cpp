// The order of the two screens' VRAM writes on both paths: the picture's map
// copy, one ascending byte at a time, and the blink's two digit cells, high
// digit first.
#include <gtest/gtest.h>

#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Checks the order of VRAM writes, which the final memory contents cannot show. Each machine is
// set up first and recording starts just before the call, so the list holds the routine's own
// writes. vram_writes keeps those to 0x8000-0x9FFF in order; each path is checked against the
// expected list, then both against each other.
std::vector<BusAccess> vram_writes(const GuestMachine& m) {
    std::vector<BusAccess> out;
    for (const BusAccess& a : m.bus_writes()) {
        if (a.address >= 0x8000 && a.address < 0xA000) out.push_back(a);
    }
    return out;
}

TEST(PictureScreenObserved, TheMapIsCopiedByteByByteBeforeTheLcdComesOn) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    std::vector<BusAccess> paths[2];
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        GuestMachine m(path);
        m.write8(0xFF40, 0x00);
        m.record_bus_accesses(true);
        ASSERT_TRUE(m.call(0x08, 0x49DA).returned) << guest_path_name(path);
        const std::vector<BusAccess> writes = vram_writes(m);
        ASSERT_EQ(writes.size(), 1024u) << guest_path_name(path);
        for (size_t i = 0; i < writes.size(); ++i) {
            const size_t r = i / 32, c = i % 32;
            ASSERT_EQ(writes[i].address, 0x9800 + i) << i;
            // The picture fills the top left 16 by 16 cells with tiles 0 to 255, and the rest of
            // the map gets 0xFF. Row 2, column 5 is tile 37 at 0x9845.
            ASSERT_EQ(writes[i].value, r < 16 && c < 16 ? 16 * r + c : 0xFF) << i;
        }
        uint64_t lcd_on = 0;
        for (const BusAccess& a : m.bus_writes()) {
            // Keeps the cycle of the last LCDC write; with no such write it stays 0 and the check
            // below fails.
            if (a.address == 0xFF40) lcd_on = a.cycle;
        }
        EXPECT_GT(lcd_on, writes.back().cycle) << guest_path_name(path);
        EXPECT_EQ(m.read8(0xFF40), 0xC3) << guest_path_name(path);
        paths[path == GuestPath::Translated] = writes;
    }
    EXPECT_EQ(paths[0], paths[1]);
}

TEST(MessageListObserved, TheBlinkWritesTheHighCellFirst) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    struct Case {
        uint8_t phase, hi, lo;
    };
    // Phase 0 puts 0x1F in both cells, phase 1 the two bytes stored at 0xDF06.
    for (const Case c : {Case{0, 0x1F, 0x1F}, Case{1, 0x7A, 0x7B}}) {
        std::vector<BusAccess> paths[2];
        for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
            GuestMachine m(path);
            // The cell address is stored high byte first.
            m.write8(0xDF04, 0x98), m.write8(0xDF05, 0xCE);
            m.write8(0xDF06, 0x7A), m.write8(0xDF07, 0x7B);
            m.write8(0xDF08, 0), m.write8(0xDF09, c.phase);
            m.record_bus_accesses(true);
            ASSERT_TRUE(m.call(0x08, 0x48C9).returned);
            const std::vector<BusAccess> writes = vram_writes(m);
            ASSERT_EQ(writes.size(), 2u) << guest_path_name(path);
            EXPECT_EQ(writes[0].address, 0x98CE);
            EXPECT_EQ(writes[0].value, c.hi);
            EXPECT_EQ(writes[1].address, 0x98CF);
            EXPECT_EQ(writes[1].value, c.lo);
            // The counter, seeded with 0, is reloaded with 10 and the phase flips for the next
            // blink.
            EXPECT_EQ(m.read8(0xDF08), 10);
            EXPECT_EQ(m.read8(0xDF09), c.phase ? 0 : 1);
            paths[path == GuestPath::Translated] = writes;
        }
        EXPECT_EQ(paths[0], paths[1]) << int(c.phase);
    }
}

}  // namespace
