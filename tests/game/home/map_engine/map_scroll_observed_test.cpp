// Bus writes of the scrolling step and the lit-square ring on the observed
// runtime: no bank write for an attribute phase without colour, the second
// game's row banks switched within a run with the caller's bank last, and the
// ring's BG-map writes cell by cell.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "map_scroll_model.h"

namespace {

using namespace quillfire_test;

std::vector<uint8_t> bank_values(const GuestMachine& m) {
    std::vector<uint8_t> values;
    for (const BusAccess& a : accesses_to(m.bus_accesses(), 0x2000, 0x3FFF, true)) values.push_back(a.value);
    return values;
}

TEST(ScrollStepObserved, MonochromeAttributePhaseWritesOnlyTheWorkCells) {
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x34BF,
        [&](GuestMachine& m) {
            prepare_map(m, MapKind::Town, false);
            set_word(m, SCROLL_SAVED, 0x0100), set_word(m, SCROLL_SAVED + 2, 0x0100);
            set_scroll(m, 0x0102, 0x0100);
            m.record_bus_accesses(true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        std::vector<Access> writes;
        for (const BusAccess& a : m->bus_writes()) writes.push_back({a.address, a.value});
        const std::vector<Access> expected = {{0xFFCE, 0xC3}, {0xFFD1, 0xC3}, {0xC703, 28}, {0xFFCD, 14}};
        EXPECT_EQ(writes, expected) << guest_path_name(m->path());
    }
}

TEST(ScrollStepObserved, SecondWorldColumnSwitchesRowBanksAndMapsTheCallersBankLast) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x34BF, [&](GuestMachine& m) {
        prepare_map(m, MapKind::SecondWorld);
        set_word(m, SCROLL_SAVED, 0x0720), set_word(m, SCROLL_SAVED + 2, 0x0400);
        set_scroll(m, 0x0726, 0x0400);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        const std::vector<uint8_t> banks = bank_values(*m);
        ASSERT_FALSE(banks.empty());
        EXPECT_EQ(banks.front(), 0x41) << guest_path_name(m->path());
        EXPECT_EQ(banks.back(), CALLER_BANK) << guest_path_name(m->path());
        // the column's cells 62 and 63 lie in the first row bank, 64 on in the next
        std::vector<uint8_t> row_banks;
        for (uint8_t b : banks)
            if ((b == 0x42 || b == 0x43) && (row_banks.empty() || row_banks.back() != b)) row_banks.push_back(b);
        EXPECT_EQ(row_banks, (std::vector<uint8_t>{0x42, 0x43})) << guest_path_name(m->path());
    }
}

// The ring of size 2 writes each of the eight cells around the player's cell,
// the corners twice, never the player's cell.
TEST(LightRingObserved, SizeTwoDrawsTheEightNeighboursCornersTwice) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x375D, [&](GuestMachine& m) {
        m.write8(0xFF40, 0x11);
        prepare_map(m, MapKind::Dark);
        m.write8(LIGHT_MODE, 2);
        set_scroll(m, 0x0080, 0x0080);
        m.write8(LIGHT_DRAW_DARK, 0);
        m.set_bc(0x0200);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    std::map<uint16_t, int> writes;
    for (const BusAccess& a : accesses_to(r.translated.bus_accesses(), 0x9800, 0x9BFF, true)) ++writes[a.address];
    std::map<uint16_t, int> expected;
    const uint16_t player_x = 0x0080 + 0x50, player_y = 0x0080 + 0x40;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            const int times = dx != 0 && dy != 0 ? 2 : 1;
            const uint16_t x = uint16_t(player_x + 16 * dx), y = uint16_t(player_y + 16 * dy);
            for (uint16_t at : {bg_address(x, y), uint16_t(bg_address(x, y) + 1), uint16_t(bg_address(x, y) + 32),
                                uint16_t(bg_address(x, y) + 33)})
                expected[at] = times;
        }
    }
    EXPECT_EQ(writes, expected);
}

TEST(LightRingObserved, SizeZeroDrawsNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x375D, [&](GuestMachine& m) {
        prepare_map(m, MapKind::Dark);
        m.set_bc(0x0000);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated.bus_writes().empty());
}

}  // namespace
