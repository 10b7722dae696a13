// The banked word read and the banked VRAM block copy on both paths: what
// they read with bank B mapped, the registers they return and the caller's
// bank mapped again; blocks of fewer and more than 256 words and an odd count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"
#include "message_tables.h"

namespace {

using namespace quillfire_test;

// Covers three routines: a word read and a VRAM block copy that map bank B and then the caller's
// bank again, and a plain copy of BC bytes. Each case sets the registers, runs both paths,
// requires no difference and then checks memory and the returned registers on the translated
// machine. Bytes around the VRAM block and registers that must survive are seeded with known
// values.
constexpr uint16_t LCDC = 0xFF40;

// The bank and address of the word, and the bank mapped by the caller, which must be mapped again
// on return.
struct WordRead {
    const char* name;
    uint8_t bank, caller_bank;
    uint16_t address;
};

class BankedWord : public testing::TestWithParam<WordRead> {};

TEST_P(BankedWord, ReadsTheWordWithTheBankMapped) {
    const WordRead& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x1A9C, [&](GuestMachine& m) {
        m.map_bank(k.caller_bank);
        // B is the bank; C is a filler that must come back unchanged with it.
        m.set_bc(uint16_t(k.bank << 8 | 0x3C)), m.set_hl(k.address);
        m.set_flags(true, false, true, false);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.de(), rom_word(k.bank, k.address));
    // HL moves past the word, so a caller can read successive words without setting it again.
    EXPECT_EQ(c.regs.hl(), k.address + 2);
    EXPECT_EQ(c.regs.bc(), k.bank << 8 | 0x3C);
    EXPECT_EQ(c.regs.a, k.caller_bank);
    EXPECT_TRUE(c.regs.zf && c.regs.hf && !c.regs.nf && !c.regs.cf);
    EXPECT_EQ(r.translated.read8(0x4000), k.caller_bank);
}

INSTANTIATE_TEST_SUITE_P(Reads, BankedWord,
                         testing::Values(WordRead{"OtherBank", 0x22, 0x05, 0x4073},
                                         WordRead{"BankAlreadyMapped", 0x0E, 0x0E, 0x402B},
                                         WordRead{"BankZeroAddress", 0x31, 0x02, 0x1B09}),
                         [](const testing::TestParamInfo<WordRead>& info) { return std::string(info.param.name); });

class BankedBlock : public testing::TestWithParam<uint16_t> {};

TEST_P(BankedBlock, CopiesWholeWordsIntoVram) {
    const uint16_t count = GetParam();
    // The block lies in work RAM, which stays in view whatever bank B maps.
    constexpr uint8_t BANK = 0x31;
    constexpr uint16_t SOURCE = 0xD000;
    // The block starts with its byte count, low byte first, and the data follows.
    std::vector<uint8_t> block = {uint8_t(count), uint8_t(count >> 8)};
    for (size_t i = 0; i < count; ++i) block.push_back(uint8_t(i * 13 + 7));
    constexpr uint16_t DESTINATION = 0x8800;
    constexpr uint8_t CALLER_BANK = 0x03, AROUND = 0x5A;
    // The copy works in words, so an odd count loses its last byte: 5 copies 4.
    const size_t copied = count & ~1u;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x1AAD, [&](GuestMachine& m) {
        // With the LCD off, VRAM takes writes at any time, so the seeding below cannot be refused.
        m.write8(LCDC, 0x00);
        // The fill covers one byte before the destination and two after the copied part. With a
        // count of 5, a fifth byte copied by mistake would show at 0x8804.
        m.fill(DESTINATION - 1, copied + 3, AROUND);
        m.map_bank(CALLER_BANK);
        m.write(SOURCE, block);
        m.set_bc(uint16_t(BANK << 8)), m.set_de(SOURCE), m.set_hl(DESTINATION);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(DESTINATION, copied), std::vector<uint8_t>(block.begin() + 2, block.begin() + 2 + copied));
    EXPECT_EQ(m.read8(DESTINATION - 1), AROUND);
    EXPECT_EQ(m.read8(uint16_t(DESTINATION + copied)), AROUND);
    EXPECT_EQ(c.regs.hl(), DESTINATION + copied);
    // DE ends after the count word and the copied data. For a count of 5 that is 0xD006, which is
    // the address of the byte left out.
    EXPECT_EQ(c.regs.de(), SOURCE + 2 + copied);
    EXPECT_EQ(c.regs.bc(), 0);
    EXPECT_EQ(c.regs.a, CALLER_BANK);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    // Interrupts must be enabled when the copy returns.
    EXPECT_TRUE(m.ctx().ime);
}

INSTANTIATE_TEST_SUITE_P(Counts, BankedBlock, testing::Values(0x0020, 0x0005, 0x0800),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return "Count" + std::to_string(info.param);
                         });

// Source, destination and length of a copy. Both ranges must stay within 0xD100 to 0xD1FF, because
// the test also uses them as offsets into its 256-byte image.
struct BlockCopy {
    const char* name;
    uint16_t from, to, count;
};

class BlockCopyCase : public testing::TestWithParam<BlockCopy> {};

// The block copy: BC bytes one at a time, also onto a destination below an
// overlapping source.
TEST_P(BlockCopyCase, CopiesUpward) {
    const BlockCopy& k = GetParam();
    std::vector<uint8_t> before(0x100);
    for (size_t i = 0; i < before.size(); ++i) before[i] = uint8_t(i * 3 + 1);
    constexpr uint16_t AREA = 0xD100;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x18C7, [&](GuestMachine& m) {
        m.write(AREA, before);
        m.set_de(k.from), m.set_hl(k.to), m.set_bc(k.count);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    std::vector<uint8_t> after = before;
    // The expected image is built in the same upward order as the routine. When 0xD140 is copied
    // to 0xD130, each source byte is read before the copy overwrites it.
    for (uint16_t i = 0; i < k.count; ++i) after[k.to - AREA + i] = after[k.from - AREA + i];
    EXPECT_EQ(r.translated.read(AREA, after.size()), after);
    // The count runs down to zero, which is also why A is 0 and the zero flag is set on return.
    EXPECT_EQ(c.regs.bc(), 0);
    EXPECT_EQ(c.regs.a, 0);
    EXPECT_TRUE(c.regs.zf);
    EXPECT_EQ(c.regs.de(), k.from + k.count);
    EXPECT_EQ(c.regs.hl(), k.to + k.count);
}

INSTANTIATE_TEST_SUITE_P(Copies, BlockCopyCase,
                         testing::Values(BlockCopy{"OneByte", 0xD110, 0xD180, 1},
                                         BlockCopy{"Palettes", 0xD100, 0xD180, 64},
                                         BlockCopy{"OverlapDownward", 0xD140, 0xD130, 0x40}),
                         [](const testing::TestParamInfo<BlockCopy>& info) { return std::string(info.param.name); });

}  // namespace
