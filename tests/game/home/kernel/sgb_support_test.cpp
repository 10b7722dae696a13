// Super Game Boy support on both paths: the delays' cycles, what every
// routine does without the adapter, the packet buffer clear, and the two VRAM
// transfers with the flag forced: the block at $8800, the transfer map, the
// registers and the bank they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SGB_FLAG = 0xC7FD, SGB_PACKET_NUMBER = 0xC755, SGB_PACKET_BUFFER = 0xC758, LCDC_SHADOW = 0xC88E,
                   SCROLL_SHADOWS = 0xFFB3;
constexpr uint16_t LCDC = 0xFF40, SCY = 0xFF42, SCX = 0xFF43, BGP = 0xFF47;
// Distinct values that the routines must hand back where they promise to keep a register pair.
constexpr uint16_t BC_BEFORE = 0x0001, DE_BEFORE = 0x3344, HL_BEFORE = 0x5566;

struct DelayCase {
    const char* name;
    uint16_t routine;
    bool sgb;
    uint16_t bc;
    uint64_t cycles;
};

// Every call costs 40 cycles beyond its waiting, which is all that is left without the adapter.
// Twelve units give 12 * 70036 + 40 = 840472.
const DelayCase DELAY_CASES[] = {
    {"PacketDelay", 0x0A3E, true, 0x1234, 280052},       {"PacketDelayWithoutAdapter", 0x0A3E, false, 0x1234, 40},
    {"FrameDelayOneUnit", 0x0B00, true, 1, 70076},       {"FrameDelayTwoUnits", 0x0B00, true, 2, 70076 + 70036},
    {"FrameDelayTwelveUnits", 0x0B00, true, 12, 840472}, {"FrameDelayWithoutAdapter", 0x0B00, false, 12, 40},
};

class SgbDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(SgbDelay, TakesItsCycles) {
    const DelayCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, c.routine, [&](GuestMachine& m) {
        m.write8(SGB_FLAG, c.sgb);
        m.set_bc(c.bc), m.set_de(DE_BEFORE), m.set_hl(HL_BEFORE);
        m.set_a(0x99);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    EXPECT_EQ(call.cycles, c.cycles);
    EXPECT_EQ(call.regs.a, 0);
    EXPECT_TRUE(call.regs.zf);
    EXPECT_EQ(call.regs.hl(), HL_BEFORE);
    // DE is the inner counter and runs down to 0 when a delay is made. Without the adapter the
    // routine returns before loading it, so the old value survives.
    EXPECT_EQ(call.regs.de(), c.sgb ? 0 : DE_BEFORE);
    // Only $0B00 takes its number of units in BC and counts it down; the packet delay has a fixed
    // length and leaves BC as it was.
    const bool counts_bc = c.sgb && c.routine == 0x0B00;
    EXPECT_EQ(call.regs.bc(), counts_bc ? 0 : c.bc);
}

INSTANTIATE_TEST_SUITE_P(Cases, SgbDelay, testing::ValuesIn(DELAY_CASES),
                         [](const testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// Without the adapter the transfers store the packet number and return.
class SgbTransferWithoutAdapter : public testing::TestWithParam<uint16_t> {};

TEST_P(SgbTransferWithoutAdapter, OnlyStoresThePacketNumber) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, GetParam(), [](GuestMachine& m) {
        m.write8(LCDC, 0x91);
        m.map_bank(0x05);
        m.set_a(0x0C), m.set_bc(0x0F00), m.set_de(0x6172), m.set_hl(0x0F00);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    // Too short for a copy or a delay, so the flag must be tested before either begins.
    EXPECT_LT(call.cycles, 100u);
    EXPECT_EQ(call.regs.a, 0);
    EXPECT_TRUE(call.regs.zf);
    EXPECT_EQ(r.translated.read8(SGB_PACKET_NUMBER), 0x0C);
    // The byte at $4000 holds the bank's own number, so reading it tells which bank is mapped.
    EXPECT_EQ(r.translated.read8(0x4000), 0x05) << "the bank is left alone";
    EXPECT_EQ(r.translated.read8(LCDC), 0x91) << "the LCD is left alone";
}

INSTANTIATE_TEST_SUITE_P(Routines, SgbTransferWithoutAdapter, testing::Values(0x0B16, 0x0B73),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return std::string(info.param == 0x0B16 ? "Compressed" : "Raw");
                         });

TEST(SgbPacketBuffer, ClearZerosItAndKeepsBcAndHl) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0BD9, [](GuestMachine& m) {
        // One byte more on each side of the 16, at $C757 and $C768, shows a clear that starts
        // early or runs on.
        m.fill(SGB_PACKET_BUFFER - 1, 18, 0xAB);
        m.set_a(0x77), m.set_bc(BC_BEFORE), m.set_hl(HL_BEFORE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(SGB_PACKET_BUFFER, 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(r.translated.read8(SGB_PACKET_BUFFER - 1), 0xAB);
    EXPECT_EQ(r.translated.read8(SGB_PACKET_BUFFER + 16), 0xAB);
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(r.translated_call.regs.bc(), BC_BEFORE);
    EXPECT_EQ(r.translated_call.regs.hl(), HL_BEFORE);
}

// The LCD on, VRAM marked, the scroll registers and shadows set and bank 3
// mapped, as a transfer finds them.
void prepare_transfer(GuestMachine& m) {
    m.write8(SGB_FLAG, 1);
    // The LCD has to be off while VRAM is filled, since the hardware blocks access to it during
    // part of each line. It is switched on afterwards, so the transfer has to turn it off itself.
    m.write8(LCDC, 0x00);
    m.fill(0x8800, 0x1000, 0x77);
    m.fill(0x9800, 0x400, 0xEE);
    m.write8(LCDC, 0xE3), m.write8(LCDC_SHADOW, 0xE3);
    m.write8(SCX, 0x12), m.write8(SCY, 0x34), m.write8(BGP, 0x1B);
    m.fill(SCROLL_SHADOWS, 8, 0x56);
    m.map_bank(0x03);
}

// The transfer map and the registers every transfer leaves.
void expect_transfer_screen(GuestMachine& m) {
    // The numbers wrap on purpose: 13 rows of 20 are 260 cells, so they run $80-$FF, then $00-$7F
    // from row 6, column 8, and the last four cells repeat $80-$83. With LCDC bit 4 clear, that
    // order shows the 0x1000 bytes from $8800 to $97FF in sequence.
    uint8_t tile = 0x80;
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 32; ++column) {
            const uint16_t at = uint16_t(0x9800 + row * 32 + column);
            if (column < 20) {
                EXPECT_EQ(m.read8(at), tile++) << "row " << row << " column " << column;
            } else {
                EXPECT_EQ(m.read8(at), 0xEE) << "row " << row << " column " << column;
            }
        }
    }
    EXPECT_EQ(m.read8(0x9800 + 13 * 32), 0xEE) << "13 rows";
    EXPECT_EQ(m.read8(LCDC), 0x01) << "LCD off, the transfer screen's bits kept";
    EXPECT_EQ(m.read8(LCDC_SHADOW), 0x01);
    EXPECT_EQ(m.read8(BGP), 0xE4);
    EXPECT_EQ(m.read8(SCX), 0);
    EXPECT_EQ(m.read8(SCY), 0);
    EXPECT_EQ(m.read(SCROLL_SHADOWS, 8), std::vector<uint8_t>(8, 0));
}

TEST(SgbRawTransfer, ShowsTheBytesAndLeavesTheRest) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0B73, [](GuestMachine& m) {
        prepare_transfer(m);
        // H is the source bank, DE the address in it and BC the count. Half a block is sent, so
        // the rest of the marked VRAM can show that the copy stops in time.
        m.set_a(0x0C), m.set_hl(0x0600), m.set_de(0x4010), m.set_bc(0x800);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    GuestMachine& m = r.translated;
    EXPECT_EQ(call.regs.a, 0x03) << "the caller's bank";
    EXPECT_EQ(m.read8(0x4000), 0x03);
    EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0x0C);
    expect_transfer_screen(m);
    EXPECT_EQ(m.read(0x9000, 0x800), std::vector<uint8_t>(0x800, 0x77)) << "beyond the count";
    const std::vector<uint8_t> shown = m.read(0x8800, 0x800);
    // Mapping the source bank changes the machine, so it comes after the check that the caller's
    // bank was restored.
    m.map_bank(0x06);
    EXPECT_EQ(shown, m.read(0x4010, 0x800));
    // 11 frame units, the copy (48 cycles a byte) and up to two LCD waits.
    EXPECT_GT(call.cycles, 11 * 70036u);
    // The bounds come to 770396 and 1079372 cycles. The spare frame over the two waits takes in
    // the setup work.
    EXPECT_LT(call.cycles, 11 * 70036u + 0x800 * 48 + 3 * 70224u);
}

TEST(SgbCompressedTransfer, ShowsTheAttributeFilesOverZeros) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0B16, [](GuestMachine& m) {
        prepare_transfer(m);
        m.set_a(0x0D), m.set_bc(0x0F00), m.set_de(0x6166);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& call = r.translated_call;
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(ran_translated(call));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0x0D);
    EXPECT_EQ(m.read8(0x4000), 0x03) << "the caller's bank";
    expect_transfer_screen(m);
    // VRAM held $77 before the call, so these zeros must have been written by the transfer, over
    // the full 0x1000 bytes and not just the length of the data.
    std::vector<uint8_t> expected(0x1000, 0x00);
    // An attribute file is 90 bytes, 20 by 18 characters at two bits each. The first file is all
    // zero and the second is $AA throughout, palette 2 for every character.
    std::fill(expected.begin() + 90, expected.begin() + 180, 0xAA);
    EXPECT_EQ(m.read(0x8800, 0x1000), expected);
}

}  // namespace
