// The banked copy on both paths: C bytes (0 meaning 256) from a ROM bank,
// with the caller's bank mapped again afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

// Runs the guest routine at 00:0EBE on the interpreted and the translated path and checks
// registers and memory afterwards. An empty difference ties the two paths together, so the
// detailed checks read only the translated machine. The expected bytes come straight from
// rom_data, independent of any bank mapping in the guest.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

struct Copy {
    const char* name;
    uint8_t bank;         // the source bank
    uint16_t source;      // in $4000-$7FFF
    uint8_t count;        // C
    uint8_t caller_bank;  // mapped at the call
};

// One byte below a page boundary: even the one-byte copy must carry, leaving HL at $C400.
constexpr uint16_t DESTINATION = 0xC3FF;
constexpr uint8_t AROUND = 0x11;

class BankedCopy : public testing::TestWithParam<Copy> {};

TEST_P(BankedCopy, CopiesFromTheBankAndMapsTheCallersBankAgain) {
    const Copy& k = GetParam();
    const size_t n = k.count ? k.count : 256;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0EBE, [&](GuestMachine& m) {
        // The fill is one byte longer than the copy at each end, so a write just outside the
        // destination shows up as a changed AROUND.
        m.fill(DESTINATION - 1, n + 2, AROUND);
        m.map_bank(k.caller_bank);
        m.set_bc(uint16_t(k.bank << 8 | k.count)), m.set_de(k.source), m.set_hl(DESTINATION);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    GuestMachine& m = r.translated;
    // rom_data holds the banks end to end, 0x4000 bytes each: bank $31, source $4000 starts at
    // 0x31 * 0x4000 = 0xC4000.
    const uint8_t* from = rom_data + k.bank * 0x4000 + (k.source - 0x4000);
    EXPECT_EQ(m.read(DESTINATION, n), std::vector<uint8_t>(from, from + n));
    EXPECT_EQ(m.read8(DESTINATION - 1), AROUND);
    EXPECT_EQ(m.read8(uint16_t(DESTINATION + n)), AROUND);
    EXPECT_EQ(c.regs.hl(), DESTINATION + n);
    EXPECT_EQ(c.regs.de(), k.source + n);
    EXPECT_EQ(c.regs.c, 0);
    EXPECT_EQ(c.regs.b, k.bank);
    EXPECT_EQ(c.regs.a, k.caller_bank);
    // Reads through the mapping itself; this relies on the caller's bank holding its own number in
    // its first byte.
    EXPECT_EQ(m.read8(0x4000), k.caller_bank);
}

INSTANTIATE_TEST_SUITE_P(Copies, BankedCopy,
                         testing::Values(Copy{"OneByte", 0x31, 0x4000, 1, 0x07},
                                         Copy{"SixteenBytes", 0x4E, 0x4000, 16, 0x02},
                                         Copy{"ZeroMeans256", 0x7F, 0x4000, 0, 0x05},
                                         Copy{"255Bytes", 0x0F, 0x4000, 255, 0x01},
                                         Copy{"FromTheCallersOwnBank", 0x09, 0x4000, 8, 0x09}),
                         [](const testing::TestParamInfo<Copy>& info) { return std::string(info.param.name); });

}  // namespace
