// The order of the hardware writes of the shadow routines and the palette
// uploads, and the mode wait before LCDC is written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Runs the shadow and palette routines on the translated and the interpreted path with the bus
// recorded, and compares the accesses with literal lists in which position is order. Plain write
// orders go through writes_of, which drops the cycle of each access before comparing. The LCDC
// test keeps the cycles, since it has to place a write after a STAT read. Setup comes first and
// recording starts last, so the lists hold the accesses of the call alone.
constexpr uint16_t LCDC = 0xFF40, STAT = 0xFF41, SCY = 0xFF42, SCX = 0xFF43, BGP = 0xFF47, OBP0 = 0xFF48, OBP1 = 0xFF49,
                   WY = 0xFF4A, WX = 0xFF4B, BANK_REGISTER = 0x2100;
constexpr uint16_t LCDC_SHADOW = 0xC88E;

// The hardware writes of a call on both paths, which must agree.
std::vector<Access> writes_of(uint16_t routine, const std::function<void(GuestMachine&)>& prepare) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [&](GuestMachine& m) {
        prepare(m);
        m.record_bus_accesses(true);
    });
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void, and this one
    // returns the list.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    const std::vector<Access> translated = without_cycles(hardware_writes(r.translated.bus_accesses()));
    EXPECT_EQ(translated, without_cycles(hardware_writes(r.interpreted.bus_accesses())));
    return translated;
}

TEST(VideoRegistersObserved, ScrollXScrollYWindowXWindowY) {
    const std::vector<Access> writes = writes_of(0x0C35, [](GuestMachine& m) {
        // From $FFB1 the bytes are WX, WY, SCX at $FFB3 and SCY at $FFB7, so 0x07, 0x10, 0x21 and
        // 0x32 reach the registers in another order than they lie in memory.
        m.write(0xFFB1, std::vector<uint8_t>{0x07, 0x10, 0x21, 0x00, 0, 0, 0x32, 0x00});
    });
    EXPECT_EQ(writes, (std::vector<Access>{{SCX, 0x21}, {SCY, 0x32}, {WX, 0x07}, {WY, 0x10}}));
}

TEST(VideoRegistersObserved, RemapFarCallThenBgpObp0Obp1) {
    const std::vector<Access> writes = writes_of(0x0C52, [](GuestMachine& m) {
        m.write(0xC888, std::vector<uint8_t>{0xE4, 0xD0, 0x1B});
        m.map_bank(0x06);
    });
    // The far call shows as two bank writes: 0x0F, then 0x06, the bank mapped in the setup. Both
    // must come before the first palette write.
    EXPECT_EQ(writes, (std::vector<Access>{
                          {BANK_REGISTER, 0x0F}, {BANK_REGISTER, 0x06}, {BGP, 0xE4}, {OBP0, 0xD0}, {OBP1, 0x1B}}));
}

struct PaletteOrder {
    const char* name;
    uint16_t routine;
    uint16_t index_register, source, dirty;
    // Bit 7 set means one palette, with the start index in the low bits: 0x90 starts at byte 16
    // and sends 8 bytes. Bit 7 clear, as in 0x7F, means all 64 bytes from index 0.
    uint8_t dirty_value;
    uint8_t first;  // first source byte
    int count;
};

class PaletteUploadObserved : public testing::TestWithParam<PaletteOrder> {};

TEST_P(PaletteUploadObserved, IndexThenTheDataBytesInOrder) {
    const PaletteOrder& p = GetParam();
    const std::vector<Access> writes = writes_of(p.routine, [&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        // Each source byte tells its own offset, so palette 2 must arrive as 0x50 to 0x57.
        for (int i = 0; i < 64; ++i) m.write8(uint16_t(p.source + i), uint8_t(0x40 + i));
        m.write8(p.dirty, p.dirty_value);
    });
    // Bit 7 of the index register makes the index advance after each data write, so one index
    // write serves the whole upload.
    std::vector<Access> expected = {{p.index_register, uint8_t(p.dirty_value & 0x80 ? p.dirty_value : 0x80)}};
    for (int i = 0; i < p.count; ++i) expected.push_back({uint16_t(p.index_register + 1), uint8_t(0x40 + p.first + i)});
    EXPECT_EQ(writes, expected);
}

INSTANTIATE_TEST_SUITE_P(Uploads, PaletteUploadObserved,
                         testing::Values(PaletteOrder{"BgAll", 0x0C66, 0xFF68, 0xC778, 0xC803, 0x7F, 0, 64},
                                         PaletteOrder{"BgPalette2", 0x0C66, 0xFF68, 0xC778, 0xC803, 0x90, 16, 8},
                                         PaletteOrder{"ObjAll", 0x0C8F, 0xFF6A, 0xC7B8, 0xC804, 0x7F, 0, 64},
                                         PaletteOrder{"ObjPalette2", 0x0C8F, 0xFF6A, 0xC7B8, 0xC804, 0x90, 16, 8}),
                         [](const testing::TestParamInfo<PaletteOrder>& info) { return std::string(info.param.name); });

// LCDC is written only after a STAT read that reports mode 0 or 1; every read
// before it reported mode 2 or 3.
class LcdcWaitObserved : public testing::TestWithParam<int> {};

TEST_P(LcdcWaitObserved, WritesLcdcAfterTheModeWait) {
    const int mode = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0C46, [&](GuestMachine& m) {
        m.write8(LCDC_SHADOW, 0x97);
        ASSERT_TRUE(run_until_mode(m, uint8_t(mode)));
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const std::vector<BusAccess>& all = r.translated.bus_accesses();
    const std::vector<BusAccess> stat = accesses_to(all, STAT, STAT);
    const std::vector<BusAccess> lcdc = accesses_to(all, LCDC, LCDC, true);
    ASSERT_FALSE(stat.empty());
    ASSERT_EQ(lcdc.size(), 1u);
    EXPECT_EQ(lcdc[0].value, 0x97);
    // Bit 1 of STAT is clear in modes 0 and 1 and set in modes 2 and 3.
    EXPECT_EQ(stat.back().value & 0x02, 0) << "the last read found mode 0 or 1";
    for (size_t i = 0; i + 1 < stat.size(); ++i) EXPECT_NE(stat[i].value & 0x02, 0) << "read " << i;
    EXPECT_GT(lcdc[0].cycle, stat.back().cycle);
    // The comparison works both ways: from mode 0 or 1 there must be one read, from mode 2 or 3
    // more than one.
    EXPECT_EQ(stat.size() == 1, mode < 2) << "no wait in HBlank or VBlank";
    EXPECT_EQ(without_cycles(stat), without_cycles(accesses_to(r.interpreted.bus_accesses(), STAT, STAT)));
}

INSTANTIATE_TEST_SUITE_P(Modes, LcdcWaitObserved, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return "Mode" + std::to_string(info.param); });

}  // namespace
