// The packets of Super Game Boy fades, with the packet sender's calls
// observed: their bytes, which of PAL01 and PAL23 go, and the packet delay
// between them; and the Game Boy Color fade handing each start and step to
// bank $0F.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "sgb_packets.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t RESET = 0x114F, START = 0x118B, STEP = 0x12F1;
constexpr uint16_t FADE_STATE = 0xC834, FADE_MODE = 0xC835, FADE_SGB_MASK = 0xC836;
constexpr uint16_t SGB_COLOURS = 0xC7B8, SGB_FLAG = 0xC7FD, CGB_FLAG = 0xC7FE, BANK_REGISTER = 0x2100;
constexpr uint64_t PACKET_DELAY = 280052;

// Colour i of the four palettes: $0100 * i + $11 * i, so every byte differs.
std::vector<uint8_t> numbered_colours() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 16; ++i) bytes.push_back(uint8_t(0x11 * i)), bytes.push_back(uint8_t(i));
    return bytes;
}

// A packet as the fade builds it from the colour bytes at $C7B8: header, the
// first palette's four colours, the second's last three, a zero.
SgbPacket palette_packet(uint8_t header, const std::vector<uint8_t>& colours, int first_palette) {
    SgbPacket p{};
    p[0] = header;
    const int at = first_palette * 8;
    for (int i = 0; i < 8; ++i) p[1 + i] = colours[at + i];
    for (int i = 0; i < 6; ++i) p[9 + i] = colours[at + 10 + i];
    return p;
}

uint16_t faded_colour(uint16_t c, int level, bool black) {
    auto fade = [&](int v) { return black ? std::max(v - level, 0) : std::min(v + level, 31); };
    return uint16_t(fade(c & 31) | fade(c >> 5 & 31) << 5 | fade(c >> 10 & 31) << 10);
}

struct Observed {
    GuestCallOnBothPaths r;
    std::vector<SentPacket> packets;
};

// Resets the fade on a Super Game Boy with `colours`, applies `prepare`, then
// calls `routine` (A = code) on both paths with the accesses recorded.
Observed sgb_call(const std::vector<uint8_t>& colours, uint16_t routine, uint8_t code,
                  const std::function<void(GuestMachine&)>& prepare) {
    Observed o{call_on_both_paths(
                   0x00, routine,
                   [&](GuestMachine& m) {
                       m.write8(SGB_FLAG, 1), m.write8(CGB_FLAG, 0);
                       m.write(SGB_COLOURS, colours);
                       EXPECT_TRUE(m.call(0x00, RESET).returned);
                       prepare(m);
                       m.fill(SGB_PACKET_BUFFER_CELL, 16, 0xEE);
                       m.write8(SGB_PACKET_NUMBER_CELL, 0x42);
                       m.set_a(code);
                       m.record_bus_accesses(true);
                   },
                   GuestOptions{.model = GB_MODEL_DMG}),
               {}};
    EXPECT_EQ(o.r.difference, "");
    EXPECT_TRUE(o.r.translated_call.returned);
    SgbPacket before;
    before.fill(0xEE);
    o.packets = packets_sent(o.r.translated.bus_accesses(), 0x42, before);
    const std::vector<SentPacket> interpreted = packets_sent(o.r.interpreted.bus_accesses(), 0x42, before);
    EXPECT_EQ(interpreted.size(), o.packets.size());
    for (size_t i = 0; i < interpreted.size() && i < o.packets.size(); ++i) {
        EXPECT_EQ(interpreted[i].buffer, o.packets[i].buffer) << "packet " << i;
        EXPECT_EQ(interpreted[i].number, o.packets[i].number) << "packet " << i;
    }
    return o;
}

struct StepCase {
    const char* name;
    uint8_t mask;
    bool pal23;
};

class SuperGameBoyFadeStepObserved : public testing::TestWithParam<StepCase> {};

TEST_P(SuperGameBoyFadeStepObserved, SendsPal01AndWithMaskBit4Pal23) {
    const StepCase& c = GetParam();
    const std::vector<uint8_t> colours = numbered_colours();
    Observed o = sgb_call(colours, STEP, 0, [&](GuestMachine& m) {
        m.write8(FADE_SGB_MASK, c.mask), m.write8(FADE_MODE, 0x87);
        m.set_a(0xFC);  // fade in from black, delay 0
        EXPECT_TRUE(m.call(0x00, START).returned);
    });
    // The start sent its all-black packets before the recording and left
    // black in every palette; the step recomputes the selected ones at
    // level $1B.
    std::vector<uint8_t> faded(32, 0);
    for (int p = 0; p < 4; ++p) {
        const bool recomputed = (c.mask >> p & 1) && (p < 2 || (c.mask & 0x10));
        if (!recomputed) continue;
        for (int i = p * 4; i < p * 4 + 4; ++i) {
            const uint16_t f = faded_colour(uint16_t(colours[i * 2] | colours[i * 2 + 1] << 8), 0x1B, true);
            faded[i * 2] = uint8_t(f), faded[i * 2 + 1] = uint8_t(f >> 8);
        }
    }
    ASSERT_EQ(o.packets.size(), c.pal23 ? 2u : 1u);
    EXPECT_EQ(o.packets[0].number, 0xFF);
    EXPECT_EQ(o.packets[0].buffer, palette_packet(0x01, faded, 0));
    if (c.pal23) {
        EXPECT_EQ(o.packets[1].number, 0xFF);
        EXPECT_EQ(o.packets[1].buffer, palette_packet(0x09, faded, 2));
        EXPECT_GE(o.packets[1].cycle - o.packets[0].return_cycle, PACKET_DELAY) << "the packet delay between";
        EXPECT_LT(o.packets[1].cycle - o.packets[0].return_cycle, PACKET_DELAY + 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, SuperGameBoyFadeStepObserved,
                         testing::Values(StepCase{"All", 0x1F, true}, StepCase{"Pal01Only", 0x03, false},
                                         StepCase{"Pal23Unchanged", 0x13, true}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(SuperGameBoyFadeObserved, StepPacketsCarryTheFadedColours) {
    const std::vector<uint8_t> colours = numbered_colours();
    // Fade out towards white with delay 0: the first step is at level 5.
    Observed o = sgb_call(colours, STEP, 0, [&](GuestMachine& m) {
        m.write8(FADE_SGB_MASK, 0x12);  // palette 1 only, and PAL23 unchanged
        m.set_a(0x01);
        EXPECT_TRUE(m.call(0x00, START).returned);
    });
    std::vector<uint8_t> expected = colours;
    for (int i = 4; i < 8; ++i) {
        const uint16_t f = faded_colour(uint16_t(colours[i * 2] | colours[i * 2 + 1] << 8), 5, false);
        expected[i * 2] = uint8_t(f), expected[i * 2 + 1] = uint8_t(f >> 8);
    }
    ASSERT_EQ(o.packets.size(), 2u);
    EXPECT_EQ(o.packets[0].buffer, palette_packet(0x01, expected, 0));
    EXPECT_EQ(o.packets[1].buffer, palette_packet(0x09, colours, 2));
}

struct StartCase {
    const char* name;
    uint8_t code, mode, mask;
    size_t packets;
};

class SuperGameBoyFadeStartObserved : public testing::TestWithParam<StartCase> {};

TEST_P(SuperGameBoyFadeStartObserved, AFadeInSendsTheTargetAtOnce) {
    const StartCase& c = GetParam();
    Observed o = sgb_call(numbered_colours(), START, c.code,
                          [&](GuestMachine& m) { m.write8(FADE_MODE, c.mode), m.write8(FADE_SGB_MASK, c.mask); });
    ASSERT_EQ(o.packets.size(), c.packets);
    const uint8_t lo = c.mode & 0x80 ? 0x00 : 0xFF, hi = c.mode & 0x80 ? 0x00 : 0x7F;
    const std::vector<uint8_t> target = [&] {
        std::vector<uint8_t> t;
        for (int i = 0; i < 16; ++i) t.push_back(lo), t.push_back(hi);
        return t;
    }();
    for (size_t i = 0; i < o.packets.size(); ++i) {
        EXPECT_EQ(o.packets[i].number, 0xFF);
        EXPECT_EQ(o.packets[i].buffer, palette_packet(i == 0 ? 0x01 : 0x09, target, int(i) * 2)) << "packet " << i;
    }
    if (c.packets > 0) {
        // A packet delay follows each packet.
        EXPECT_GE(o.r.translated_call.cycles - o.packets.back().return_cycle, PACKET_DELAY);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, SuperGameBoyFadeStartObserved,
                         testing::Values(StartCase{"InFromWhite", 0xFC, 0x07, 0x1F, 2},
                                         StartCase{"InFromBlack", 0xFC, 0x87, 0x1F, 2},
                                         StartCase{"InWithoutPal23", 0xF8, 0x07, 0x0F, 1},
                                         StartCase{"OutSendsNothing", 0x04, 0x07, 0x1F, 0}),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST(SuperGameBoyFadeObserved, TheLastStepOfAFadeInSendsTheStartColours) {
    const std::vector<uint8_t> colours = numbered_colours();
    Observed o = sgb_call(colours, STEP, 0, [&](GuestMachine& m) {
        m.set_a(0xFC);
        EXPECT_TRUE(m.call(0x00, START).returned);
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(m.call(0x00, STEP).returned);
    });
    EXPECT_EQ(o.r.translated.read8(FADE_STATE), 0);
    ASSERT_EQ(o.packets.size(), 2u);
    EXPECT_EQ(o.packets[0].buffer, palette_packet(0x01, colours, 0));
    EXPECT_EQ(o.packets[1].buffer, palette_packet(0x09, colours, 2));
}

// On a Game Boy Color the start stores the code and far-calls bank $0F once;
// each step of a fade out runs the music fade step and far-calls bank $0F.
TEST(ColourFadeObserved, StartAndStepHandTheFadeToBankF) {
    for (uint16_t routine : {START, STEP}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, routine, [&](GuestMachine& m) {
            m.write8(CGB_FLAG, 1), m.write8(SGB_FLAG, 0);
            m.write8(FADE_STATE, 0x04);
            m.set_a(0x08);
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
            const std::vector<BusAccess> banks = accesses_to(m->bus_accesses(), BANK_REGISTER, BANK_REGISTER, true);
            EXPECT_EQ(without_cycles(banks), (std::vector<Access>{{BANK_REGISTER, 0x0F}, {BANK_REGISTER, 0x01}}))
                << guest_path_name(m->path()) << " " << std::hex << routine;
            if (routine == START) {
                const std::vector<BusAccess> state = accesses_to(m->bus_accesses(), FADE_STATE, FADE_STATE, true);
                ASSERT_EQ(state.size(), 1u);
                EXPECT_EQ(state[0].value, 0x08);
                EXPECT_LT(state[0].cycle, banks[0].cycle) << "the code is stored before the call";
            }
        }
    }
}

}  // namespace
