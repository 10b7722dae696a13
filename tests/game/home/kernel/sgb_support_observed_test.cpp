// Super Game Boy support with the packet sender's calls observed: the
// detection's packets and P1 sequence, a transfer's packet between 5 and 6
// frame units of the transfer screen, and the border selection's three
// transfers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "translation_checks.h"
#include "sgb_packets.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SGB_FLAG = 0xC7FD, SGB_BORDER_ID = 0xC7FC, LCDC_SHADOW = 0xC88E;
constexpr uint16_t P1 = 0xFF00, LCDC = 0xFF40, BANK_REGISTER = 0x2100;
// In clock cycles. FRAME is a real LCD frame, 154 lines of 456 cycles. FRAME_UNIT is the delay
// routine's own step, 188 cycles shorter, so counted units drift against the screen; PACKET_DELAY
// is a little under four frames.
constexpr uint64_t PACKET_DELAY = 280052, FRAME_UNIT = 70036, FRAME = 70224;

struct Observed {
    GuestCallOnBothPaths r;
    std::vector<SentPacket> packets;
};

// Runs the routine on both paths with the adapter flag set and collects the packets of the
// translated run; the interpreted run is only held to the same number of packets. A border
// transfer sequence needs a larger limit than the default.
Observed observe(uint16_t routine, const std::function<void(GuestMachine&)>& prepare,
                 uint64_t limit = DEFAULT_CYCLE_LIMIT) {
    Observed o{call_on_both_paths(
                   0x00, routine,
                   [&](GuestMachine& m) {
                       m.write8(SGB_FLAG, 1);
                       // A marker that no case expects as a packet number. The replay below starts
                       // from the same value, because this write comes before recording and is not
                       // in the log.
                       m.write8(SGB_PACKET_NUMBER_CELL, 0x42);
                       // The case's own setup comes after the defaults, so it can override them,
                       // as the no-transfer cases do with the flag. Recording starts last, which
                       // keeps all setup writes out of the log.
                       prepare(m);
                       m.record_bus_accesses(true);
                   },
                   {}, limit),
               {}};
    EXPECT_EQ(o.r.difference, "");
    EXPECT_TRUE(o.r.translated_call.returned);
    EXPECT_TRUE(ran_translated(o.r.translated_call));
    o.packets = packets_sent(o.r.translated.bus_accesses(), 0x42, {});
    EXPECT_EQ(packets_sent(o.r.interpreted.bus_accesses(), 0x42, {}).size(), o.packets.size());
    return o;
}

std::vector<uint8_t> numbers(const std::vector<SentPacket>& packets) {
    std::vector<uint8_t> n;
    for (const SentPacket& p : packets) n.push_back(p.number);
    return n;
}

// The P1 accesses made while bank $0F is not mapped: the detection's own,
// without the packet sender's pulses.
std::vector<BusAccess> p1_outside_the_sender(const std::vector<BusAccess>& accesses) {
    std::vector<BusAccess> p1;
    bool in_sender = false;
    for (const BusAccess& a : accesses) {
        // A write to $2000-$3FFF selects the bank, so the last such write tells whether the sender
        // is mapped. The flag changes with the switch itself and holds until the next one.
        if (a.write && a.address >= 0x2000 && a.address < 0x4000) in_sender = a.value == SGB_SENDER_BANK;
        if (a.address == P1 && !in_sender) p1.push_back(a);
    }
    return p1;
}

TEST(SgbDetectionObserved, AskForTwoControllersWatchesP1AndAsksForOne) {
    Observed o = observe(0x0A4F, [](GuestMachine& m) { m.write8(P1, 0x30); });
    const GuestCall& call = o.r.translated_call;
    EXPECT_FALSE(call.regs.cf) << "no adapter answers";
    EXPECT_EQ(call.regs.a, 0);
    EXPECT_EQ(numbers(o.packets), (std::vector<uint8_t>{0x0B, 0x0A}));
    EXPECT_EQ(o.r.translated.read8(SGB_PACKET_NUMBER_CELL), 0x0A);
    // P1: one read after the first packet's delay, then the pulses and reads.
    std::vector<std::pair<bool, uint8_t>> expected = {{false, 0}, {true, 0x20}, {false, 0},
                                                      {false, 0}, {true, 0x30}, {true, 0x10}};
    expected.insert(expected.end(), 6, {false, 0});
    expected.push_back({true, 0x30});
    expected.insert(expected.end(), 4, {false, 0});
    for (const GuestMachine* m : {&o.r.translated, &o.r.interpreted}) {
        const std::vector<BusAccess> p1 = p1_outside_the_sender(m->bus_accesses());
        std::vector<std::pair<bool, uint8_t>> got;
        for (const BusAccess& a : p1) got.push_back({a.write, a.write ? a.value : 0});
        EXPECT_EQ(got, expected) << guest_path_name(m->path());
        ASSERT_FALSE(p1.empty());
        // The cycles of both machines are measured against the translated run's packets. The whole
        // P1 sequence has to fall between the delay after the first packet and the start of the
        // second.
        EXPECT_GT(p1.front().cycle, o.packets[0].return_cycle + PACKET_DELAY) << "after the packet delay";
        EXPECT_LT(p1.back().cycle, o.packets[1].cycle);
        // With nothing answering, the low two bits stay 11 to the last read, which is what the
        // detection takes as no adapter.
        EXPECT_EQ(p1.back().value & 0x03, 0x03);
    }
    EXPECT_GT(call.cycles, o.packets[1].return_cycle + PACKET_DELAY) << "a packet delay after the last packet";
}

// An adapter that answers with the second controller's number right after
// the first packet: the detection asks for one controller again and sets
// carry.
TEST(SgbDetectionObserved, AnAnswerAsksForOneControllerAndSetsCarry) {
    constexpr uint16_t FIRST_NUMBER_READ = 0x0A5F;  // the instruction after the first P1 read
    Observed o = observe(0x0A4F, [](GuestMachine& m) {
        m.write8(P1, 0x30);
        // No adapter is modelled, so the answer is put in A just after the read of P1. $FE has low
        // bits 10 instead of 11, which is enough for the detection to see another controller
        // number.
        m.on_reaching(0x00, FIRST_NUMBER_READ, [](GuestMachine& at) { at.set_a(0xFE); });
    });
    const GuestCall& call = o.r.translated_call;
    EXPECT_TRUE(call.regs.cf) << "an adapter answered";
    EXPECT_EQ(numbers(o.packets), (std::vector<uint8_t>{0x0B, 0x0A}));
    EXPECT_EQ(o.r.translated.read8(SGB_PACKET_NUMBER_CELL), 0x0A);
    EXPECT_GT(call.cycles, o.packets.back().return_cycle + PACKET_DELAY) << "a packet delay after the last packet";
}

// The LCD comes on with the transfer screen, the packet goes 5 frame units
// later, and the LCD goes off after 6 more.
void expect_transfer_timing(const GuestMachine& m, uint64_t on_from, const SentPacket& packet) {
    // on_from skips the LCDC writes of earlier transfers in the same log. After it, the first
    // write of $81 is the screen coming on, and the first write with bit 7 clear after the
    // packet's return is the screen going off. Both pointers refer into this local vector.
    std::vector<BusAccess> lcdc = accesses_to(m.bus_accesses(), LCDC, LCDC, true);
    const BusAccess* on = nullptr;
    const BusAccess* off = nullptr;
    for (const BusAccess& a : lcdc) {
        if (a.cycle < on_from) continue;
        if (!on && a.value == 0x81) on = &a;
        if (on && !off && a.cycle > packet.return_cycle && (a.value & 0x80) == 0) off = &a;
    }
    ASSERT_TRUE(on && off);
    // Five units are 350180 cycles; the 200 above them leave room for the instructions between the
    // LCDC write and the bank switch into the sender.
    EXPECT_GE(packet.cycle - on->cycle, 5 * FRAME_UNIT);
    EXPECT_LT(packet.cycle - on->cycle, 5 * FRAME_UNIT + 200);
    EXPECT_GE(off->cycle - packet.return_cycle, 6 * FRAME_UNIT);
    // Switching the LCD off waits for a given line, which can take up to a whole frame, so this
    // upper bound is much looser than the one for the packet.
    EXPECT_LT(off->cycle - packet.return_cycle, 6 * FRAME_UNIT + FRAME + 400) << "then the wait for line 145";
}

TEST(SgbTransferObserved, ThePacketGoesBetweenFiveAndSixFrameUnits) {
    for (uint16_t routine : {uint16_t(0x0B16), uint16_t(0x0B73)}) {
        Observed o = observe(routine, [&](GuestMachine& m) {
            m.write8(LCDC, 0x91);
            m.map_bank(0x02);
            // The two routines take their source differently: $0B16 has the bank in B, $0B73 has
            // it in H with the byte count in BC. Both name bank $0F here, the sender's own bank,
            // so the replay must tell the switch for the data from the far call and still find one
            // packet.
            m.set_a(0x0D), m.set_bc(routine == 0x0B16 ? 0x0F00 : 0x0010), m.set_de(0x6166), m.set_hl(0x0F00);
        });
        ASSERT_EQ(numbers(o.packets), std::vector<uint8_t>{0x0D}) << std::hex << routine;
        expect_transfer_timing(o.r.translated, 0, o.packets[0]);
        EXPECT_EQ(o.r.translated.read8(LCDC_SHADOW), 0x01);
    }
}

// --- borders ---------------------------------------------------------------

constexpr uint64_t BORDER_LIMIT = 80 * FRAME;

// The reads of first..last while `bank` is mapped (the caller's bank 4 at
// the start).
size_t reads_in_bank(const std::vector<BusAccess>& accesses, uint8_t bank, uint16_t first, uint16_t last) {
    // The bank is followed from the log alone, so the count is right only if the call starts with
    // bank 4 mapped. Both ends of the range are included.
    size_t reads = 0;
    uint8_t mapped = 0x04;
    for (const BusAccess& a : accesses) {
        if (a.write && a.address >= 0x2000 && a.address < 0x4000) mapped = a.value;
        if (!a.write && mapped == bank && a.address >= first && a.address <= last) ++reads;
    }
    return reads;
}

TEST(SgbBorderObserved, Border5SendsThreeBlocksFromBank79) {
    Observed o = observe(
        0x1763,
        [](GuestMachine& m) {
            // $FF differs from the requested border, so the routine can't return early as it does
            // for a border already shown.
            m.write8(SGB_BORDER_ID, 0xFF);
            m.map_bank(0x04);
            m.set_a(5);
        },
        BORDER_LIMIT);
    GuestMachine& m = o.r.translated;
    EXPECT_EQ(m.read8(SGB_BORDER_ID), 5);
    EXPECT_EQ(o.r.translated_call.regs.a, 0x04) << "the caller's bank";
    EXPECT_EQ(m.read8(0x4000), 0x04);
    // Stops the test on a mismatch, because the loop below indexes three packets.
    ASSERT_EQ(numbers(o.packets), (std::vector<uint8_t>{0x10, 0x11, 0x0F}));
    // Each block is read once from bank $79, whole.
    struct Range {
        uint16_t first, last;
    };
    // The blocks are 0x1000, 0x1000 and 0x880 bytes and follow each other without a gap. The count
    // must be exact, so a short copy or a second pass over a block fails.
    for (const Range& range : {Range{0x4001, 0x5000}, Range{0x5001, 0x6000}, Range{0x6001, 0x6880}}) {
        EXPECT_EQ(reads_in_bank(m.bus_accesses(), 0x79, range.first, range.last), size_t(range.last - range.first + 1))
            << std::hex << range.first;
    }
    EXPECT_EQ(reads_in_bank(m.bus_accesses(), 0x79, 0x6881, 0x7FFF), 0u);
    const std::vector<BusAccess> banks = accesses_to(m.bus_accesses(), BANK_REGISTER, BANK_REGISTER, true);
    int border_bank_writes = 0;
    for (const BusAccess& a : banks) border_bank_writes += a.value == 0x79;
    // Each transfer maps $79 once for its copy, and the far call to the sender maps it again on
    // its way back, which makes six writes in all.
    EXPECT_EQ(border_bank_writes, 3 + 3) << "each transfer, and each sender call's return";
    // The packet delay after the first two transfers.
    uint64_t from = 0;
    for (size_t i = 0; i < 3; ++i) {
        expect_transfer_timing(m, from, o.packets[i]);
        // The LCD goes off no earlier than this, so the next search begins after this transfer's
        // $81 and before the next one's. Starting from 0 each time would find the first transfer's
        // screen again.
        from = o.packets[i].return_cycle + 6 * FRAME_UNIT;
        if (i < 2) {
            // Six units until the LCD goes off, the packet delay, then five units of the next
            // screen: at least 1050448 cycles from one packet's return to the next packet.
            EXPECT_GT(o.packets[i + 1].cycle - o.packets[i].return_cycle, 11 * FRAME_UNIT + PACKET_DELAY);
        }
    }
    // What the last two transfers left: the map block over the second half
    // of the second block's tiles.
    const std::vector<uint8_t> shown = m.read(0x8800, 0x1000);
    m.map_bank(0x79);
    std::vector<uint8_t> expected = m.read(0x6001, 0x880);
    const std::vector<uint8_t> rest = m.read(0x5001 + 0x880, 0x1000 - 0x880);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(shown, expected);
}

struct BorderBankCase {
    uint8_t border, bank;
};

class SgbBorderBankObserved : public testing::TestWithParam<BorderBankCase> {};

TEST_P(SgbBorderBankObserved, EachBorderComesFromItsBank) {
    const BorderBankCase& c = GetParam();
    Observed o = observe(
        0x1763,
        [&](GuestMachine& m) {
            m.write8(SGB_BORDER_ID, 0xFF);
            m.set_a(c.border);
        },
        BORDER_LIMIT);
    const std::vector<BusAccess> banks = accesses_to(o.r.translated.bus_accesses(), BANK_REGISTER, BANK_REGISTER, true);
    ASSERT_FALSE(banks.empty());
    // The first bank write maps the border's data, ahead of any switch to the sender. Later writes
    // are not looked at here.
    EXPECT_EQ(banks.front().value, c.bank);
    EXPECT_EQ(o.packets.size(), 3u);
}

// The banks do not follow the border numbers in order, so each pair is listed. Border 5 is left to
// the test above, which covers bank $79 in full.
INSTANTIATE_TEST_SUITE_P(Borders, SgbBorderBankObserved,
                         testing::Values(BorderBankCase{0, 0x7D}, BorderBankCase{1, 0x7E}, BorderBankCase{2, 0x7C},
                                         BorderBankCase{3, 0x7B}, BorderBankCase{4, 0x7A}, BorderBankCase{6, 0x7F}),
                         [](const testing::TestParamInfo<BorderBankCase>& info) {
                             return "Border" + std::to_string(info.param.border);
                         });

struct NoTransferCase {
    const char* name;
    uint8_t sgb, shown, number;
};

class SgbBorderNoTransferObserved : public testing::TestWithParam<NoTransferCase> {};

TEST_P(SgbBorderNoTransferObserved, OnlyRecordsTheNumber) {
    const NoTransferCase& c = GetParam();
    Observed o = observe(0x1763, [&](GuestMachine& m) {
        // Replaces the flag that observe has already set to 1, so a case can run without the
        // adapter.
        m.write8(SGB_FLAG, c.sgb);
        m.write8(SGB_BORDER_ID, c.shown);
        m.write8(LCDC, 0x91);
        m.map_bank(0x04);
        m.set_a(c.number);
    });
    GuestMachine& m = o.r.translated;
    EXPECT_EQ(m.read8(SGB_BORDER_ID), c.number);
    EXPECT_TRUE(o.packets.empty());
    EXPECT_TRUE(accesses_to(m.bus_accesses(), BANK_REGISTER, BANK_REGISTER, true).empty());
    EXPECT_TRUE(accesses_to(m.bus_accesses(), 0x8000, 0x9FFF).empty()) << "VRAM untouched";
    EXPECT_EQ(m.read8(LCDC), 0x91);
    // Asking for the border already shown returns at once, with the number still in A and in under
    // 64 cycles. The check on the number comes before the adapter matters, as the case with flag 0
    // shows.
    if (c.number == c.shown) {
        EXPECT_EQ(o.r.translated_call.regs.a, c.number);
        EXPECT_LT(o.r.translated_call.cycles, 64u);
    }
}

// Borders run from 0 to 6, so 7 and $FE have no data to send; their numbers are recorded all the
// same. The last case has a valid border and is held back by the flag alone.
INSTANTIATE_TEST_SUITE_P(Cases, SgbBorderNoTransferObserved,
                         testing::Values(NoTransferCase{"AlreadyShown", 1, 3, 3},
                                         NoTransferCase{"AlreadyShownWithoutAdapter", 0, 0, 0},
                                         NoTransferCase{"Number7", 1, 0xFF, 7}, NoTransferCase{"NumberFE", 1, 2, 0xFE},
                                         NoTransferCase{"WithoutAdapter", 0, 0, 4}),
                         [](const testing::TestParamInfo<NoTransferCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
