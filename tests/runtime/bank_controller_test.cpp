/*
 * Drives the cartridge controllers and work RAM through bus writes and checks which ROM bank, RAM
 * cell or clock register then becomes visible. ROM banking is table driven: a row's writes are
 * applied in order to a fresh machine, and the result is checked both through the bank resolver
 * and through bytes read from the window. The other tests build their own synthetic cartridge and
 * compare bus reads with the fields of the context. No machine is shared between tests, so
 * register state left by one cannot reach another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "machine_fixture.h"
#include "runtime/bus.h"

using namespace testing_support;

namespace {

// A control write: the address picks the controller register, the value is what it receives.
struct Write {
    uint16_t address;
    uint8_t value;
};

// The type is the cartridge type byte of the header, and banks is the image size in 16 KiB units,
// which limits the bank numbers that can be reached.
struct BankCase {
    const char* name;
    uint8_t type;
    size_t banks;
    std::vector<Write> writes;
    uint16_t bank_low;   // bank visible at $0000-$3FFF
    uint16_t bank_high;  // bank visible at $4000-$7FFF
};

// Bank visible in a window, read back from the bank number each bank starts with.
uint16_t visible_bank(GBContext* ctx, uint16_t window) {
    // The number is stored low byte first, so bank 0x123 starts with 0x23, 0x01. One byte could
    // not tell bank 0x100 from bank 0.
    return uint16_t(gb_read8(ctx, window) | (gb_read8(ctx, uint16_t(window + 1)) << 8));
}

void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

class RomBanking : public ::testing::TestWithParam<BankCase> {};

TEST_P(RomBanking, SelectsTheBankOfTheTable) {
    const BankCase& c = GetParam();
    ContextPtr ctx = make_machine(make_cartridge({c.type, 0x00, c.banks}));
    for (const Write& w : c.writes) gb_write8(ctx.get(), w.address, w.value);
    EXPECT_EQ(gb_resolve_rom_bank(ctx.get(), 0x0000), c.bank_low);
    EXPECT_EQ(gb_resolve_rom_bank(ctx.get(), 0x4000), c.bank_high);
    EXPECT_EQ(visible_bank(ctx.get(), 0x4000), c.bank_high);
    if (c.bank_low != 0) {
        EXPECT_EQ(visible_bank(ctx.get(), 0x0000), c.bank_low);
    }
}

// MBC1 places the upper register above five low bits: 2 and 3 give (2 << 5) | 3 = 0x43. In mode 1
// the upper bits also reach the low window, giving 0x40 there and 0x41 above. Numbers beyond the
// image wrap, so 0x1F in 8 banks becomes 7. MBC2 looks at address bit 8: 0x2100 selects a bank,
// while 0x2000 leaves bank 1 in place. MBC5 takes its ninth bit from 0x3000, so 1 and 0x23 give
// 0x123 in either write order, and it alone allows bank 0 in the high window.
INSTANTIATE_TEST_SUITE_P(
    Controllers, RomBanking,
    ::testing::Values(
        BankCase{"mbc1_reset", 0x01, 64, {}, 0, 1},
        BankCase{"mbc1_bank5", 0x01, 64, {{0x2000, 5}}, 0, 5},
        BankCase{"mbc1_zero_is_one", 0x01, 64, {{0x2000, 0}}, 0, 1},
        // $20 keeps five bits (0), so bank 1 OR the upper bits shows, never $20.
        BankCase{"mbc1_20_with_upper", 0x01, 64, {{0x4000, 1}, {0x2000, 0x20}}, 0, 0x21},
        BankCase{"mbc1_upper_bits", 0x01, 128, {{0x4000, 2}, {0x2000, 3}}, 0, 0x43},
        BankCase{"mbc1_mode1_low_window", 0x01, 128, {{0x4000, 2}, {0x6000, 1}}, 0x40, 0x41},
        BankCase{"mbc1_wraps_to_image", 0x01, 8, {{0x2000, 0x1F}}, 0, 7},
        BankCase{"mbc2_bank", 0x05, 16, {{0x2100, 3}}, 0, 3},
        BankCase{"mbc2_bit8_clear_is_ram_enable", 0x05, 16, {{0x2000, 3}}, 0, 1},
        BankCase{"mbc2_zero_is_one", 0x05, 16, {{0x0100, 0}}, 0, 1},
        BankCase{"mbc3_bank", 0x13, 128, {{0x2000, 0x7F}}, 0, 0x7F},
        BankCase{"mbc3_zero_is_one", 0x13, 128, {{0x2000, 0x00}}, 0, 1},
        BankCase{"mbc5_bank0_selectable", 0x1B, 512, {{0x2000, 0}}, 0, 0},
        BankCase{"mbc5_bit8", 0x1B, 512, {{0x2000, 0x00}, {0x3000, 1}}, 0, 0x100},
        BankCase{"mbc5_low_and_bit8", 0x1B, 512, {{0x3000, 1}, {0x2000, 0x23}}, 0, 0x123},
        BankCase{"no_controller_two_banks", 0x00, 2, {{0x2000, 5}}, 0, 1},
        BankCase{"generic_type", 0x20, 8, {{0x2000, 3}}, 0, 3}),
    [](const ::testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

// A multicart image: the boot logo repeated at $40104 marks the second game.
std::vector<uint8_t> multicart_image() {
    // 64 banks of 0x4000 bytes make 1 MiB, so offset 0x40104 exists: it is 0x104 within bank 0x10.
    std::vector<uint8_t> rom = make_cartridge({0x01, 0x00, 64});
    const uint8_t logo[48] = {
        0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D,
        0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99,
        0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E,
    };
    std::memcpy(&rom[0x104], logo, 48);
    std::memcpy(&rom[0x40104], logo, 48);
    return rom;
}

// On a multicart the upper register is shifted by four, so writing 1 gives U = 0x10. Writing 0x10
// is not zero in five bits, so it is not raised to 1, yet its low four bits are 0 and bank 0x10
// shows. Writing 0 is raised to 1 and gives 0x11. Mode 1 then brings U alone into the low window.
TEST(Mbc1Multicart, UsesFourLowBitsButTestsFiveForZero) {
    ContextPtr ctx = make_machine(multicart_image());
    ASSERT_EQ(ctx->mbc1_multicart, 1);
    gb_write8(ctx.get(), 0x4000, 1);
    gb_write8(ctx.get(), 0x2000, 0x10);
    EXPECT_EQ(gb_resolve_rom_bank(ctx.get(), 0x4000), 0x10);  // 0 OR U
    gb_write8(ctx.get(), 0x2000, 0x00);
    EXPECT_EQ(gb_resolve_rom_bank(ctx.get(), 0x4000), 0x11);  // 1 OR U
    gb_write8(ctx.get(), 0x6000, 1);
    EXPECT_EQ(gb_resolve_rom_bank(ctx.get(), 0x0000), 0x10);
}

// Type and bank count equal those of multicart_image, so neither may be enough to set the flag.
TEST(Mbc1Multicart, PlainImageIsNotAMulticart) {
    ContextPtr ctx = make_machine(make_cartridge({0x01, 0x00, 64}));
    EXPECT_EQ(ctx->mbc1_multicart, 0);
}

// RAM code 3 gives four banks of 8 KiB. Disabled RAM reads 0xFF and drops writes, which is why the
// first read after enabling still finds 0x00.
TEST(CartridgeRam, EnableBankAndSizeRules) {
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x03, 4}));  // 32 KiB
    GBContext* c = ctx.get();
    EXPECT_EQ(gb_read8(c, 0xA000), 0xFF);
    gb_write8(c, 0xA000, 0x12);  // dropped while disabled
    gb_write8(c, 0x0000, 0x1A);  // low nibble $A enables
    EXPECT_EQ(gb_read8(c, 0xA000), 0x00);
    gb_write8(c, 0x4000, 3);
    gb_write8(c, 0xBFFF, 0x34);
    // Bank 3 at 0xBFFF is offset 3 * 0x2000 + 0x1FFF = 0x7FFF, the last byte of the 32 KiB. Bank 4
    // below has no memory behind it and reads 0xFF instead of wrapping to bank 0.
    EXPECT_EQ(c->eram[3 * 0x2000 + 0x1FFF], 0x34);
    gb_write8(c, 0x4000, 4);  // beyond 32 KiB
    EXPECT_EQ(gb_read8(c, 0xA000), 0xFF);
    gb_write8(c, 0x0000, 0x00);
    EXPECT_EQ(gb_read8(c, 0xBFFF), 0xFF);
}

// The cell index is the low nine address bits, so 0xA205 and 0xBE05 both reach cell 5, and 0xB3FF
// reaches cell 0x1FF, read back at 0xA1FF. Just the low nibble is stored and the upper one reads
// as ones: 0xAB comes back as 0xFB.
TEST(CartridgeRam, Mbc2HasFourBitCellsMirroredEvery512Bytes) {
    ContextPtr ctx = make_machine(make_cartridge({0x06, 0x00, 4}));
    GBContext* c = ctx.get();
    ASSERT_EQ(c->eram_size, 512u);
    gb_write8(c, 0x0000, 0x0A);
    gb_write8(c, 0xA005, 0xAB);
    EXPECT_EQ(gb_read8(c, 0xA005), 0xFB);
    EXPECT_EQ(gb_read8(c, 0xA205), 0xFB);
    EXPECT_EQ(gb_read8(c, 0xBE05), 0xFB);
    gb_write8(c, 0xB3FF, 0x07);
    EXPECT_EQ(gb_read8(c, 0xA1FF), 0xF7);
}

TEST(Mbc3Clock, RegisterSelectIgnoresUnassignedValues) {
    ContextPtr ctx = make_machine(make_cartridge({0x10, 0x03, 4}));
    GBContext* c = ctx.get();
    gb_write8(c, 0x4000, 0x02);
    // None of these is a RAM bank or a clock register, so the earlier choice of bank 2 has to
    // survive them.
    for (uint8_t v : {0x04, 0x05, 0x07, 0x0D}) gb_write8(c, 0x4000, v);
    EXPECT_EQ(c->ram_bank, 2);
    EXPECT_EQ(c->rtc_mode, 0);
    gb_write8(c, 0x4000, 0x0A);
    EXPECT_EQ(c->rtc_mode, 1);
    EXPECT_EQ(c->rtc_reg, 0x0A);
}

// A 0 arms the latch and the next write uses that up whatever its value, latching only if it is 1.
// So 0, 0, 1 fails because the second 0 disarms, while 0, 0, 0, 1 arms again and latches.
TEST(Mbc3Clock, LatchSequences) {
    struct Case {
        std::vector<uint8_t> writes;
        bool latched;
    } cases[] = {
        {{0, 1}, true}, {{1, 1}, false}, {{0, 0, 1}, false}, {{0, 0, 0, 1}, true}, {{0, 2, 1}, false},
    };
    for (const Case& k : cases) {
        ContextPtr ctx = make_machine(make_cartridge({0x10, 0x03, 4}));
        GBContext* c = ctx.get();
        // Set directly in the live register as a marker; it can turn up in latched_s only through
        // a latch.
        c->rtc.s = 42;
        for (uint8_t v : k.writes) gb_write8(c, 0x6000, v);
        EXPECT_EQ(c->rtc.latched_s == 42, k.latched);
    }
}

// Seconds, minutes and hours wrap to their range when written: 75 becomes 75 - 60 = 15, 61 becomes
// 1 and 25 becomes 1. The two day registers keep these values as written.
TEST(Mbc3Clock, WritesGoToLiveRegistersAndReadsShowTheLatch) {
    ContextPtr ctx = make_machine(make_cartridge({0x10, 0x03, 4}));
    GBContext* c = ctx.get();
    gb_write8(c, 0x0000, 0x0A);
    struct Case {
        uint8_t reg, value;
        uint8_t GBRtc::* field;
        uint8_t stored;
    } cases[] = {
        {0x08, 75, &GBRtc::s, 15}, {0x09, 61, &GBRtc::m, 1}, {0x0A, 25, &GBRtc::h, 1},
        {0x0B, 0xFE, &GBRtc::dl, 0xFE}, {0x0C, 0x81, &GBRtc::dh, 0x81},
    };
    for (const auto& k : cases) {
        gb_write8(c, 0x4000, k.reg);
        gb_write8(c, 0xA000, k.value);
        EXPECT_EQ(c->rtc.*k.field, k.stored);
    }
    // Register 0x0C is still selected from the loop. Its live value is 0x81, so reading zero shows
    // that reads do not come from the live registers.
    EXPECT_EQ(gb_read8(c, 0xA000), 0x00);  // latched copy still zero
    gb_write8(c, 0x6000, 0);
    gb_write8(c, 0x6000, 1);
    gb_write8(c, 0x4000, 0x08);
    EXPECT_EQ(gb_read8(c, 0xA000), 15);
}

// Bit 6 (0x40) of register 0x0C is the halt bit; active is its inverse.
TEST(Mbc3Clock, HaltBitStopsAndRestartsTheClock) {
    ContextPtr ctx = make_machine(make_cartridge({0x10, 0x03, 4}));
    GBContext* c = ctx.get();
    gb_write8(c, 0x0000, 0x0A);
    gb_write8(c, 0x4000, 0x0C);
    gb_write8(c, 0xA000, 0x40);
    EXPECT_EQ(c->rtc.active, 0);
    gb_write8(c, 0xA000, 0x00);
    EXPECT_EQ(c->rtc.active, 1);
}

// Echo addresses lie 0x2000 above the real ones, so 0xE123 is 0xC123 and 0xF010 follows whichever
// bank is at 0xD010. Selecting bank 0 yields bank 1, and the unused upper bits of 0xFF70 read as
// ones, hence 0xF9.
TEST(WorkRam, EchoAndColourBanks) {
    ContextPtr ctx = make_machine(make_cartridge({}), GB_MODEL_CGB);
    GBContext* c = ctx.get();
    gb_write8(c, 0xE123, 0x42);
    EXPECT_EQ(c->wram[0x123], 0x42);
    EXPECT_EQ(gb_read8(c, 0xC123), 0x42);
    gb_write8(c, 0xFF70, 0);
    EXPECT_EQ(c->wram_bank, 1);
    EXPECT_EQ(gb_read8(c, 0xFF70), 0xF9);
    gb_write8(c, 0xFF70, 5);
    gb_write8(c, 0xD010, 0x99);
    EXPECT_EQ(c->wram[5 * 0x1000 + 0x10], 0x99);
    EXPECT_EQ(gb_read8(c, 0xF010), 0x99);  // echo of the banked half
}

// The bank stays 1 and the register itself reads as unmapped, 0xFF.
TEST(WorkRam, MonochromeIgnoresBankSelect) {
    ContextPtr ctx = make_machine(make_cartridge({}), GB_MODEL_DMG);
    gb_write8(ctx.get(), 0xFF70, 5);
    EXPECT_EQ(ctx->wram_bank, 1);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF70), 0xFF);
}

}  // namespace
