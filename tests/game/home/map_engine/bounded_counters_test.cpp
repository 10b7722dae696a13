// The bounded byte and word counters on both paths, and their variants that
// take the amount from HL: the bound replaces a result that passes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Each case seeds a counter at one fixed address, calls one of eight routines and checks the
// stored value, the registers left behind and the bytes around the counter. The routine's address
// alone tells the test body whether the counter is a word or a byte and whether the amount comes
// from DE or HL. HL doubles as the counter's address, so the HL variants add or subtract that
// address itself, or its low byte.
constexpr uint16_t COUNTER = 0xD401;

struct BoundedCase {
    const char* name;
    uint16_t routine;
    uint16_t before, amount, bound, after;  // bytes for the byte counters
    bool carry_in = false;                   // the carry flag on entry, which no result depends on
};

class BoundedCounter : public testing::TestWithParam<BoundedCase> {};

TEST_P(BoundedCounter, StoresTheResultOrTheBound) {
    const BoundedCase& k = GetParam();
    // A word routine added to the table has to be listed here too; otherwise it is judged as a
    // byte counter and its high byte is expected to stay 0x5A.
    const bool word = k.routine == 0x1D4D || k.routine == 0x1D61 || k.routine == 0x1D2C || k.routine == 0x1D3D;
    const bool amount_is_hl = k.routine < 0x1D4D;  // the variants that copy HL into DE first
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.routine, [&](GuestMachine& m) {
        // Four bytes are filled so that one guard byte lies on each side of a word counter.
        m.fill(COUNTER - 1, 4, 0x5A);
        m.write(COUNTER, std::vector<uint8_t>{uint8_t(k.before), uint8_t(k.before >> 8)});
        // The write above also stored the high byte of before; for a byte counter this turns that
        // position back into a guard.
        if (!word) m.write8(COUNTER + 1, 0x5A);
        m.set_hl(COUNTER), m.set_de(k.amount), m.set_bc(k.bound);
        m.set_flags(false, false, false, k.carry_in);
    });
    // The expectations below read the translated side alone, so the comparison of the two paths
    // comes first and ends the test on a mismatch.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    if (word) {
        EXPECT_EQ(m.read8(COUNTER) | m.read8(COUNTER + 1) << 8, k.after);
        EXPECT_EQ(r.translated_call.regs.de(), k.after);
        EXPECT_EQ(r.translated_call.regs.hl(), COUNTER);
    } else {
        EXPECT_EQ(m.read8(COUNTER), k.after);
        EXPECT_EQ(r.translated_call.regs.a, k.after);
        EXPECT_EQ(m.read8(COUNTER + 1), 0x5A);
    }
    EXPECT_EQ(m.read8(COUNTER - 1), 0x5A);
    EXPECT_EQ(m.read8(COUNTER + 2), 0x5A);
    EXPECT_EQ(r.translated_call.regs.bc(), k.bound);
    // The word variants overwrite DE with their result, so the copied HL can be seen there just
    // after a byte variant.
    if (amount_is_hl && !word) {
        EXPECT_EQ(r.translated_call.regs.de(), COUNTER) << "DE = HL";
    }
}

// This is 0x01, so ByteAddOfL expects 0x10 + 1 = 0x11 and ByteSubtractOfL 0x0F.
constexpr uint16_t L = COUNTER & 0xFF;  // the amount of the byte variants that take E = L

// The overflow cases show that the wrapped result is not what gets compared: 0xFFF0 + 0x0020 wraps
// to 0x0010, below the bound, yet 0xFFFF is stored. The 0x9999 amounts are fillers in DE that the
// HL variants replace.
INSTANTIATE_TEST_SUITE_P(
    Counters, BoundedCounter,
    testing::Values(BoundedCase{"WordAdd", 0x1D4D, 0x1234, 0x0100, 0x2000, 0x1334},
                    BoundedCase{"WordAddReachesTheBound", 0x1D4D, 0x1F00, 0x0100, 0x2000, 0x2000},
                    BoundedCase{"WordAddWithCarryOnEntry", 0x1D4D, 0x1234, 0x0100, 0x2000, 0x1334, true},
                    BoundedCase{"WordAddBelowTheBoundInTheLowByte", 0x1D4D, 0x1200, 0x0010, 0x1220, 0x1210},
                    BoundedCase{"WordAddOverflows", 0x1D4D, 0xFFF0, 0x0020, 0xFFFF, 0xFFFF},
                    BoundedCase{"WordSubtract", 0x1D61, 0x1234, 0x0234, 0x0500, 0x1000},
                    BoundedCase{"WordSubtractToTheBound", 0x1D61, 0x1234, 0x0D34, 0x0500, 0x0500},
                    BoundedCase{"WordSubtractBelowTheBound", 0x1D61, 0x1234, 0x0E00, 0x0500, 0x0500},
                    BoundedCase{"WordSubtractBorrows", 0x1D61, 0x0010, 0x0020, 0x0000, 0x0000},
                    BoundedCase{"WordSubtractWithCarryOnEntry", 0x1D61, 0x1234, 0x0234, 0x0500, 0x1000, true},
                    BoundedCase{"WordSubtractBelowTheBoundInTheLowByte", 0x1D61, 0x1230, 0x0020, 0x1220, 0x1220},
                    BoundedCase{"ByteAddWithCarryOnEntry", 0x1D7A, 10, 5, 20, 15, true},
                    BoundedCase{"ByteSubtractWithCarryOnEntry", 0x1D84, 10, 5, 3, 5, true},
                    BoundedCase{"ByteAdd", 0x1D7A, 10, 5, 20, 15},
                    BoundedCase{"ByteAddReachesTheBound", 0x1D7A, 10, 10, 20, 20},
                    BoundedCase{"ByteAddOverflows", 0x1D7A, 250, 10, 255, 255},
                    BoundedCase{"ByteSubtract", 0x1D84, 10, 5, 3, 5},
                    BoundedCase{"ByteSubtractBelowTheBound", 0x1D84, 10, 8, 3, 3},
                    BoundedCase{"ByteSubtractBorrows", 0x1D84, 5, 6, 0, 0},
                    BoundedCase{"WordAddOfHl", 0x1D2C, 0x0010, 0x9999, 0xFFFF, 0x0010 + COUNTER},
                    BoundedCase{"ByteAddOfL", 0x1D34, 0x10, 0x9999, 0xFF, 0x10 + L},
                    BoundedCase{"WordSubtractOfHl", 0x1D3D, 0xE000, 0x9999, 0x0000, 0xE000 - COUNTER},
                    BoundedCase{"ByteSubtractOfL", 0x1D45, 0x10, 0x9999, 0x00, 0x10 - L}),
    [](const testing::TestParamInfo<BoundedCase>& info) { return std::string(info.param.name); });

}  // namespace
