// The first draw's write order, seen on the observed runtime: at scroll (0, 0)
// the first metatile lands at $9B9C, its attributes in VRAM bank 1 before its
// tiles in bank 0, and the last VBK write selects bank 0.
#include <gtest/gtest.h>

#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

TEST(FirstDrawObserved, AttributesThenTilesFromTheFirstMetatile) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2FD1, [](GuestMachine& m) {
        m.write8(0xC7FE, 1);     // colour
        m.write8(0xFF40, 0x11);  // LCD off
        m.write8(0xC8EA, 0);     // first game
        m.write8(0xC923, 0);     // world map
        m.write8(0xD283, 0);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    std::vector<Access> writes;
    for (const BusAccess& a : r.translated.bus_accesses()) {
        if (a.write && ((a.address >= 0x9800 && a.address < 0x9C00) || a.address == 0xFF4F)) {
            writes.push_back({a.address, a.value});
        }
    }
    ASSERT_GE(writes.size(), 10u);
    const std::vector<Access> first(writes.begin(), writes.begin() + 6);
    const uint8_t* vram1 = r.translated.ctx().vram + 0x2000;
    const std::vector<Access> expected = {
        {0xFF4F, 1}, {0x9B9C, vram1[0x1B9C]}, {0x9B9D, vram1[0x1B9D]}, {0x9BBC, vram1[0x1BBC]}, {0x9BBD, vram1[0x1BBD]},
        {0xFF4F, 0}};
    EXPECT_EQ(first, expected);
    const uint16_t tiles[] = {0x9B9C, 0x9B9D, 0x9BBC, 0x9BBD};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(writes[size_t(6 + i)].address, tiles[i]);
    const std::vector<BusAccess> vbk = accesses_to(r.translated.bus_accesses(), 0xFF4F, 0xFF4F, true);
    ASSERT_FALSE(vbk.empty());
    EXPECT_EQ(vbk.back().value, 0);
    EXPECT_EQ(writes.size(), 256u * 10u) << "two writes of VBK and eight bytes per metatile";
}

}  // namespace
