// The decompressors' bank switches, and the guarded one's STAT tests: every
// VRAM write and every read back from the output comes after a STAT read
// that found mode 0 or 1, with no other VRAM access between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t STAT = 0xFF41, BANK_REGISTER = 0x2100, BLOCK_AT = 0xD000, DESTINATION = 0x8800;

// Literals, a copy that reads the output back, a copy from the zero region.
const std::vector<uint8_t> BLOCK = {0x0A, 0x00, 0xE5, 0x41, 0x42, 0xE5, 0x00, 0x00, 0xE5, 0xF0, 0xF0};

// The parameter is the entry address of the routine under test: $1007 is the plain decompressor,
// $1095 the guarded one.
class DecompressObserved : public testing::TestWithParam<uint16_t> {};

TEST_P(DecompressObserved, MapsTheBlocksBankThenTheCallersAgain) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, GetParam(), [](GuestMachine& m) {
        m.write(BLOCK_AT, BLOCK);
        m.map_bank(0x07);
        // B carries the block's bank, so BC = $2300 asks for bank $23. The block itself lies in
        // work RAM and stays readable whichever ROM bank is mapped.
        m.set_bc(0x2300), m.set_de(BLOCK_AT), m.set_hl(DESTINATION);
        // Recording starts last, so no access made while setting up can appear in the log that is
        // compared below.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        EXPECT_EQ(without_cycles(accesses_to(m->bus_accesses(), BANK_REGISTER, BANK_REGISTER, true)),
                  (std::vector<Access>{{BANK_REGISTER, 0x23}, {BANK_REGISTER, 0x07}}))
            << guest_path_name(m->path());
    }
}

TEST_P(DecompressObserved, GuardedAccessesFollowAStatReadInModeZeroOrOne) {
    const bool guarded = GetParam() == 0x1095;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, GetParam(),
        [&](GuestMachine& m) {
            // Clearing LCDC bit 7 turns the LCD off, which leaves VRAM open to the plain routine,
            // as that one does not look at STAT.
            if (!guarded) m.write8(0xFF40, 0x11);
            m.write(BLOCK_AT, BLOCK);
            m.set_bc(0x2300), m.set_de(BLOCK_AT), m.set_hl(DESTINATION);
            m.record_bus_accesses(true);
        },
        {}, 20 * 70224);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        int writes = 0, reads = 0;
        bool stat_allows = false;
        for (const BusAccess& a : m->bus_accesses()) {
            // Bit 1 of STAT is clear in modes 0 and 1 and set in modes 2 and 3: $81 allows an
            // access, $82 does not. This comes before the address filter, which would skip STAT.
            if (a.address == STAT && !a.write) stat_allows = (a.value & 0x02) == 0;
            if (a.address < 0x8000 || a.address >= 0xA000) continue;
            (a.write ? writes : reads) += 1;
            if (guarded) {
                EXPECT_TRUE(stat_allows) << guest_path_name(m->path()) << " at cycle " << a.cycle;
            }
            // One STAT read covers one access, so a copied byte needs two: one before its read and
            // one before its write.
            stat_allows = false;
        }
        // Two literals, four copied bytes and four zeros make the ten bytes that the block's first
        // two bytes, $0A $00, announce.
        EXPECT_EQ(writes, 10) << "one write a byte";
        EXPECT_EQ(reads, 4) << "the copy from the output; the zero region reads nothing";
        EXPECT_EQ(accesses_to(m->bus_accesses(), STAT, STAT).empty(), !guarded);
    }
}

INSTANTIATE_TEST_SUITE_P(Decompressors, DecompressObserved, testing::Values(0x1007, 0x1095),
                         [](const testing::TestParamInfo<uint16_t>& info) {
                             return std::string(info.param == 0x1007 ? "Plain" : "Guarded");
                         });

}  // namespace
