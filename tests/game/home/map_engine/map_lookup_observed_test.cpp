// Bank writes and reads of the map lookups and writers, seen on the observed
// runtime: the second game's row bank is written only when it changes, the
// width is read only below the first sector row, and the attribute square
// writer leaves VRAM bank selection alone without colour.
#include <gtest/gtest.h>

#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_SELECT = 0xC8EA, QUERY_Y = 0xFF88, MAP_WIDTH = 0xC8D3, SECTOR_LIST_PTR = 0xC8D9;

std::vector<Access> bank_writes(const GuestMachine& m) {
    std::vector<Access> writes;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.write && a.address >= 0x2000 && a.address < 0x4000) writes.push_back({a.address, a.value});
    }
    return writes;
}

TEST(WorldLookupObserved, RowBankWrittenOnlyWhenItChanges) {
    GuestCode c(0xD900);
    for (uint8_t y : {63, 64, 70, 127, 128}) c.ld_a(y).op({0xE0, 0x88}).call(0x3465);  // ldh [$FF88], a
    c.ret();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, c.origin(), [&](GuestMachine& m) {
        c.put(m);
        m.write8(GAME_SELECT, 1);
        m.write8(0xFF86, 0x21);
        m.map_bank(0x23);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const std::vector<Access> expected = {{0x2100, 0x42}, {0x2100, 0x43}, {0x2100, 0x44}};
    EXPECT_EQ(bank_writes(r.translated), expected);
    EXPECT_EQ(bank_writes(r.interpreted), expected);
}

TEST(FieldLookupObserved, WidthReadOnlyBelowTheFirstSectorRow) {
    for (uint8_t y : {0x0F, 0x10}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3475, [&](GuestMachine& m) {
            m.write8(SECTOR_LIST_PTR, 0x00), m.write8(SECTOR_LIST_PTR + 1, 0xD4);
            m.write8(MAP_WIDTH, 3);
            m.write8(QUERY_Y, y);
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(accesses_to(r.translated.bus_accesses(), MAP_WIDTH, MAP_WIDTH).size(), y >= 0x10 ? 1u : 0u)
            << "cell row " << int(y);
    }
}

TEST(SquareWriterObserved, MonochromeWritesNoVramAndNoBankSelect) {
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x336E,
        [](GuestMachine& m) {
            m.write8(0xC7FE, 0);
            m.set_hl(0x9900);
            m.record_bus_accesses(true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(accesses_to(r.translated.bus_accesses(), 0x8000, 0x9FFF, true).empty());
    EXPECT_TRUE(accesses_to(r.translated.bus_accesses(), 0xFF4F, 0xFF4F).empty());
}

}  // namespace
