// The VRAM writes of the lists' cursor, the single-cell writes and the
// buffered block's draw with the LCD on, started in mode 3 and in mode 0:
// each follows a STAT read that shows mode 0 or 1, and every write landed.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Records the bus accesses of six guest routines that write to VRAM and checks the timing of each
// write against the STAT reads before it. A case gives an entry address, a function that sets up
// RAM and registers, and the exact number of VRAM writes expected. Every case runs on both guest
// paths from both starting modes, and the test then replays each machine's recorded accesses in
// order.
constexpr uint16_t STAT = 0xFF41, CELLS = 0xD500, CURSOR = 0xC8B3, MENU_VALUE = 0xC907, BUFFER = 0xC4C0;

struct WriteCase {
    std::string name;
    uint16_t address;
    std::function<void(GuestMachine&)> prepare;
    size_t writes;
};

std::vector<WriteCase> cases() {
    // The table holds five cell addresses, low byte first ($61, $9C is $9C61), and an $FFFF end
    // mark. The counter at 0 makes this call a redraw, and B = 5 lets it reach all five cells,
    // hence five writes.
    auto cursor = [](GuestMachine& m) {
        const std::vector<uint8_t> table = {0x61, 0x9C, 0xA1, 0x9C, 0xE1, 0x9C, 0x21, 0x9D, 0x61, 0x9D, 0xFF, 0xFF};
        m.write(CELLS, table);
        m.write8(CURSOR, 1), m.write8(MENU_VALUE, 0);
        m.set_bc(5 << 8), m.set_hl(CURSOR), m.set_de(CELLS);
    };
    // The two leading bytes, 6 and 4, multiply to the 24 tiles that follow and to the 24 writes
    // expected.
    auto block = [](GuestMachine& m) {
        std::vector<uint8_t> b = {6, 4};
        for (int i = 0; i < 24; ++i) b.push_back(uint8_t(0x80 + i));
        m.write(BUFFER, b);
        m.set_de(0x9C3C);
    };
    return {
        {"CursorStep", 0x602E, cursor, 5},
        {"RememberedCursorStep", 0x6018, cursor, 5},
        {"TileCAtHl", 0x62C6, [](GuestMachine& m) { m.set_hl(0x9C42), m.set_bc(0x0060); }, 1},
        {"TileAAtDe", 0x62CD, [](GuestMachine& m) { m.set_de(0x9C42), m.set_a(0x61); }, 1},
        {"TileCAtHlAndOn", 0x62D6, [](GuestMachine& m) { m.set_hl(0x9C42), m.set_bc(0x007E); }, 1},
        {"BufferedBlock", 0x4216, block, 24},
    };
}

struct ObservedCase {
    WriteCase write;
    uint8_t mode;
};

class MenuVramWrites : public testing::TestWithParam<ObservedCase> {};

TEST_P(MenuVramWrites, EveryWriteFollowsAStatReadOfModeZeroOrOne) {
    const ObservedCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x03, k.write.address, [&](GuestMachine& m) {
        // No case writes $11, so a write that did not land leaves a value that differs from the
        // recorded one.
        std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, uint8_t(0x11));
        k.write.prepare(m);
        ASSERT_TRUE(run_until_mode(m, k.mode));
        // Recording starts last, so the set-up and the wait for the mode stay out of the list.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        // No STAT value can be -1, so it marks that none has been read yet.
        int last_stat = -1;
        size_t writes = 0;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.address == STAT && !a.write) last_stat = a.value;
            if (!a.write || a.address < 0x8000 || a.address >= 0xA000) continue;
            ASSERT_NE(last_stat, -1) << "write to $" << std::hex << a.address << " before any STAT read";
            // STAT's low two bits are the mode, and bit 1 is set in modes 2 and 3 only: $80
            // passes, $83 fails.
            EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
            EXPECT_EQ(m->ctx().vram[a.address - 0x8000], a.value) << "landed at $" << std::hex << a.address;
            ++writes;
        }
        // Without the exact count, a routine that wrote nothing would pass the loop above.
        EXPECT_EQ(writes, k.write.writes);
    }
}

std::vector<ObservedCase> observed_cases() {
    std::vector<ObservedCase> all;
    for (uint8_t mode : {uint8_t(3), uint8_t(0)})
        for (const WriteCase& w : cases()) all.push_back({w, mode});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Routines, MenuVramWrites, testing::ValuesIn(observed_cases()),
                         [](const testing::TestParamInfo<ObservedCase>& info) {
                             return info.param.write.name + "FromMode" + std::to_string(info.param.mode);
                         });

}  // namespace
