// The credit page and the picture loader with the picture on, observed: every
// VRAM and VBK write follows a STAT read of mode 0 or 1, one write a wait; VBK
// is 1 around the attributes on colour and never written on monochrome or
// the Super Game Boy.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ending_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::ending;

// Runs one ending routine with the LCD on and compares the number of its VRAM and VBK writes with
// what the content calls for on three kinds of hardware. The set-up comes before 0x91 turns the
// LCD on and before recording starts, so the log holds the routine's own accesses; observed_writes
// then reduces it to the counts compared. The tests skip where the runtime cannot observe the bus.
GuestMachine observed_call(Hardware h, uint16_t routine, const std::function<void(GuestMachine&)>& set_up) {
    GuestMachine m(GuestPath::Translated, options_for(h));
    cleared_screen(m, h, 1);
    set_up(m);
    m.write8(LCDC, 0x91);
    m.record_bus_accesses(true);
    const GuestCall c = m.call(ENDING_BANK, routine);
    EXPECT_TRUE(c.returned);
    return m;
}

class PageWaits : public testing::TestWithParam<Hardware> {};

TEST_P(PageWaits, EveryWriteInAWait) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    const std::vector<uint8_t> text = rom_page(5);
    size_t characters = 0, visible = 0;
    // A space writes a tile but no attribute, so the two counts differ by the page's spaces.
    for (uint8_t c : text) characters += c < 0xFE, visible += c < 0xFE && c != ' ';
    GuestMachine m = observed_call(h, PAGE_ROUTINE, [](GuestMachine& g) { g.write8(PAGE_INDEX, 5); });
    const Written w = observed_writes(m);
    EXPECT_EQ(w.tiles, characters);
    EXPECT_EQ(w.attrs, h == Hardware::Colour ? visible : 0);
    // VBK goes to 1 and back to 0 once for the whole page, not once a character.
    EXPECT_EQ(w.vbk, h == Hardware::Colour ? "10" : "");
}

TEST_P(PageWaits, FinalPageInWaits) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, PAGE_ROUTINE, [](GuestMachine& g) { g.write8(PAGE_INDEX, 18); });
    const Written w = observed_writes(m);
    // 0x650 (1616) bytes of tile data and 360 map cells make 1976 writes.
    EXPECT_EQ(w.tiles, 0x650u + 360u);
    EXPECT_EQ(w.attrs, h == Hardware::Colour ? 360u : 0u);
    EXPECT_EQ(w.vbk, h == Hardware::Colour ? "10" : "");
}

TEST_P(PageWaits, PictureInWaits) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, PICTURE_LOADER, [](GuestMachine& g) { g.write8(PICTURE_INDEX, 13); });
    const Written w = observed_writes(m);
    // Slot 13 has the largest tileset: 2080 bytes and 360 cells make 2440 writes.
    EXPECT_EQ(w.tiles, 130u * 16u + 360u);
    EXPECT_EQ(w.attrs, h == Hardware::Colour ? 360u : 0u);
    EXPECT_EQ(w.vbk, h == Hardware::Colour ? "10" : "");
}

INSTANTIATE_TEST_SUITE_P(Hardware, PageWaits,
                         testing::Values(Hardware::Colour, Hardware::Monochrome, Hardware::SuperGameBoy),
                         [](const testing::TestParamInfo<Hardware>& info) { return hardware_name(info.param); });

}  // namespace
