// Switching the LCD off waits for line 145 and switches off in it, whatever
// line it starts in; with the LCD off nothing reads LY. Switching on writes
// the shadow, LCDC, IF and IE in that order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// The LCD-on test is the only one that looks at IF and IE by value; the LCD-off cases follow LY,
// LCDC and the shadow.
constexpr uint16_t LCDC = 0xFF40, LY = 0xFF44, IF = 0xFF0F, IE = 0xFFFF, LCDC_SHADOW = 0xC88E;
// Clock cycles of one failed poll, 32 in all, so a new value of LY is seen at most that long after
// the line begins.
constexpr uint64_t POLL = 12 + 8 + 12;  // ldh a,[LY]; cp; jr nz taken

// The name becomes the test's suffix, so it must be unique and purely alphanumeric.
struct OffCase {
    const char* name;
    int start_line;
    uint32_t model;
};

class LcdOffObserved : public testing::TestWithParam<OffCase> {};

// The recorded LY reads show how long the routine waited, and the single LCDC write shows where it
// stopped the LCD.
TEST_P(LcdOffObserved, SwitchesOffInLine145) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    const OffCase& o = GetParam();
    GuestOptions options;
    options.model = o.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0BFB,
        [&](GuestMachine& m) {
            // LCDC and the shadow differ below bit 7, so the results $13 and $43 show that each is
            // cleared from its own value and not copied from the other. Bit 7 must be set before
            // the run to the start line, because LY stands still while the LCD is off.
            m.write8(LCDC, 0x93), m.write8(LCDC_SHADOW, 0xC3);
            ASSERT_TRUE(run_until_line(m, uint8_t(o.start_line)));
            m.record_bus_accesses(true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const std::vector<BusAccess> reads = accesses_to(r.translated.bus_accesses(), LY, LY);
    const std::vector<BusAccess> lcdc = accesses_to(r.translated.bus_accesses(), LCDC, LCDC, true);
    // Both paths must read and write the same values in the same order; cycles are left out of
    // this comparison.
    EXPECT_EQ(without_cycles(reads), without_cycles(accesses_to(r.interpreted.bus_accesses(), LY, LY)));
    EXPECT_EQ(without_cycles(lcdc), without_cycles(accesses_to(r.interpreted.bus_accesses(), LCDC, LCDC, true)));
    ASSERT_FALSE(reads.empty());
    ASSERT_EQ(lcdc.size(), 1u);
    EXPECT_EQ(lcdc[0].value, 0x13) << "only bit 7 cleared";
    EXPECT_EQ(reads.back().value, 145);
    // The wait ends at the first 145 it reads, so no earlier read may have seen it.
    for (size_t i = 0; i + 1 < reads.size(); ++i) EXPECT_NE(reads[i].value, 145) << "read " << i;
    EXPECT_GT(lcdc[0].cycle, reads.back().cycle);
    if (o.start_line == 145) {
        EXPECT_EQ(reads.size(), 1u) << "already in line 145";
    } else {
        // The read before found line 144 one poll earlier, so line 145 began
        // less than a poll before the last read, and the write follows soon.
        ASSERT_GE(reads.size(), 2u);
        EXPECT_EQ(reads[reads.size() - 2].value, 144);
        EXPECT_EQ(reads.back().cycle - reads[reads.size() - 2].cycle, POLL);
        EXPECT_LT(lcdc[0].cycle - reads.back().cycle + POLL, 456u) << "within line 145";
    }
    const std::vector<BusAccess> shadow = accesses_to(r.translated.bus_accesses(), LCDC_SHADOW, LCDC_SHADOW, true);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].value, 0x43);
    EXPECT_GT(shadow[0].cycle, lcdc[0].cycle) << "LCDC first, then the shadow";
}

INSTANTIATE_TEST_SUITE_P(Lines, LcdOffObserved,
                         testing::Values(OffCase{"Line0", 0, GB_MODEL_CGB}, OffCase{"Line100", 100, GB_MODEL_CGB},
                                         OffCase{"Line144", 144, GB_MODEL_CGB}, OffCase{"Line145", 145, GB_MODEL_CGB},
                                         OffCase{"Line146", 146, GB_MODEL_CGB}, OffCase{"Line152", 152, GB_MODEL_CGB},
                                         OffCase{"MonochromeLine10", 10, GB_MODEL_DMG},
                                         OffCase{"MonochromeLine146", 146, GB_MODEL_DMG}),
                         [](const testing::TestParamInfo<OffCase>& info) { return std::string(info.param.name); });

TEST(LcdOffObserved, NothingReadsLyWhenTheLcdIsOffAlready) {
    for (uint16_t routine : {uint16_t(0x0BF2), uint16_t(0x0BFB)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [](GuestMachine& m) {
            m.write8(LCDC, 0x13), m.write8(IE, 0x1F), m.write8(IF, 0x1F);
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(accesses_to(r.translated.bus_accesses(), LY, LY).empty()) << std::hex << routine;
        // $0BF2 still clears IF and then masks IE when the LCD is off, $1F becoming $02; $0BFB
        // writes no hardware register, LCDC included.
        const std::vector<Access> expected =
            routine == 0x0BF2 ? std::vector<Access>{{IF, 0x00}, {IE, 0x02}} : std::vector<Access>{};
        EXPECT_EQ(without_cycles(hardware_writes(r.translated.bus_accesses())), expected);
        EXPECT_EQ(without_cycles(hardware_writes(r.interpreted.bus_accesses())), expected);
    }
}

TEST(LcdOnObserved, WritesTheShadowLcdcIfAndIeInOrder) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0BE8, [](GuestMachine& m) {
        m.write8(LCDC, 0x13), m.write8(LCDC_SHADOW, 0x13);
        m.set_a(0x03);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    std::vector<Access> writes;
    for (const BusAccess& a : r.translated.bus_accesses()) {
        // The shadow lies in work RAM and has to be named; everything from $FF00 up counts too, so
        // a stray write to another register would fail the comparison.
        if (a.write && (a.address == LCDC_SHADOW || a.address >= 0xFF00)) writes.push_back({a.address, a.value});
    }
    EXPECT_EQ(writes, (std::vector<Access>{{LCDC_SHADOW, 0x93}, {LCDC, 0x93}, {IF, 0x00}, {IE, 0x03}}));
}

}  // namespace
