// The ending's screen clear, closing screen and Super Game Boy refresh with
// the picture on, observed: every VRAM and VBK write in a wait; the refresh's
// packet and colours (no adapter is modelled: a packet is a far call of the
// sender with the buffer as it stood), and the refresh before the fade-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ending_frames.h"
#include "ending_support.h"
#include "home/kernel/sgb_packets.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::ending;

constexpr uint16_t SCREEN_CLEAR = 0x4210, SGB_REFRESH = 0x4247, PAGE_STEP = 0x40FB, CLOSING_STEP = 0x41B7;
constexpr uint16_t P1 = 0xFF00, SGB_PALETTE_TABLE = 0x6172, SGB_COLOURS = OBJ_PALETTES;
constexpr uint8_t SGB_BANK = 0x0F, ATTR_SET_ONE = 0xB1, CANVAS = 0x6B;

GuestMachine observed_call(Hardware h, uint8_t game, uint16_t routine) {
    GuestMachine m(GuestPath::Translated, options_for(h));
    cleared_screen(m, h, game);
    m.write8(PALETTE_SCENE, SCENE), m.write8(SGB_ATTR_FILE, ATTR_FILE);
    m.fill(SGB_PACKET_BUFFER, 16, CANVAS), m.fill(SGB_COLOURS, 32, CANVAS);
    m.write8(FADE_STATE, 0), m.write8(PAGE_INDEX, 0);
    m.write8(LCDC, 0x91);
    m.record_bus_accesses(true);
    EXPECT_TRUE(m.call(ENDING_BANK, routine, 600 * 70224).returned);
    return m;
}

class SequenceWaits : public testing::TestWithParam<Hardware> {};

TEST_P(SequenceWaits, ScreenClearWritesEveryByteInAWait) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, 0, SCREEN_CLEAR);
    const Written w = observed_writes(m);
    EXPECT_EQ(w.tiles, 576u);
    EXPECT_EQ(w.attrs, h == Hardware::Colour ? 576u : 0u);
    EXPECT_EQ(w.vbk, h == Hardware::Colour ? "10" : "");
}

TEST_P(SequenceWaits, ClosingScreenWritesEveryByteInAWait) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, 1, CLOSING_STEP);
    const Written w = observed_writes(m);
    EXPECT_EQ(w.tiles, 0x300u + 360u);
    EXPECT_EQ(w.attrs, h == Hardware::Colour ? 360u : 0u);
    EXPECT_EQ(w.vbk, h == Hardware::Colour ? "10" : "");
}

// The refresh: one ATTR_SET packet with the attribute file, its palettes'
// colours, pulses on P1 only with sgb_flag set.
TEST_P(SequenceWaits, RefreshSendsItsPacketOnTheSuperGameBoyOnly) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, 0, SGB_REFRESH);
    SgbPacket canvas;
    canvas.fill(CANVAS);
    // Two far calls into bank $0F: the sender, then the colour copy.
    const std::vector<SentPacket> sent = packets_sent(m.bus_accesses(), CANVAS, canvas);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, 0xFF);
    SgbPacket expected = canvas;
    expected[0] = ATTR_SET_ONE, expected[1] = ATTR_FILE;
    EXPECT_EQ(sent[0].buffer, expected) << "bytes 2-15 left as they were";
    size_t pulses = 0;
    for (const BusAccess& a : m.bus_accesses()) pulses += a.write && a.address == P1;
    std::vector<uint8_t> colours(32, CANVAS);
    if (h == Hardware::SuperGameBoy) {
        EXPECT_GT(pulses, 100u);
        colours.clear();
        for (int i = 0; i < 4; ++i) {
            const std::vector<uint8_t> p = rom_bytes(SGB_BANK, uint16_t(SGB_PALETTE_TABLE + 8 * (4 * SCENE + i)), 8);
            colours.insert(colours.end(), p.begin(), p.end());
        }
    } else {
        EXPECT_EQ(pulses, 0u);
    }
    EXPECT_EQ(m.read(SGB_COLOURS, 32), colours);
}

// A page's step refreshes before it starts the fade-in, whose Super Game Boy
// path takes the colours as its target.
TEST_P(SequenceWaits, PageRefreshesBeforeItsFadeIn) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware h = GetParam();
    GuestMachine m = observed_call(h, 0, PAGE_STEP);
    SgbPacket canvas;
    canvas.fill(CANVAS);
    // The first far call into bank $0F is the refresh's sender.
    const std::vector<SentPacket> sent = packets_sent(m.bus_accesses(), CANVAS, canvas);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].number, 0xFF);
    EXPECT_EQ(sent[0].buffer[0], ATTR_SET_ONE);
    EXPECT_EQ(sent[0].buffer[1], ATTR_FILE);
    uint64_t fade_in = 0;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.write && a.address == FADE_STATE && a.value == 0xFC) fade_in = a.cycle;
    }
    ASSERT_NE(fade_in, 0u);
    EXPECT_LT(sent[0].return_cycle, fade_in);
    EXPECT_EQ(m.read8(MODE_SUBSTATE), STEP_PAGE_HOLD);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SequenceWaits,
                         testing::Values(Hardware::Colour, Hardware::Monochrome, Hardware::SuperGameBoy),
                         [](const testing::TestParamInfo<Hardware>& info) { return std::string(hardware_name(info.param)); });

}  // namespace
