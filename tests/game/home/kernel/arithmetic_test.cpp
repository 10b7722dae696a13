// The multiply, divide and decimal-digit routines on both paths: the edge
// rows with every register and flag, all input pairs of the 8-bit routines,
// random inputs of the wider ones, and the two conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Entry addresses of the routines. They all lie below 0x4000, so the calls in this file pass bank
// 0.
constexpr uint16_t MULTIPLY_8X8 = 0x18D0;
constexpr uint16_t MULTIPLY_8X16 = 0x18F8;
constexpr uint16_t DIVIDE_8 = 0x190D;
constexpr uint16_t DIVIDE_16 = 0x191F;
constexpr uint16_t DIVIDE_24 = 0x1930;
constexpr uint16_t THREE_DIGITS = 0x1943;
constexpr uint16_t SEVEN_DIGITS = 0x197C;

// Four bytes: the three-digit routine writes the first three, the seven-digit one all four.
constexpr uint16_t MATH_SCRATCH = 0xFFCD;
// The 24-bit input of the seven-digit routine, low byte first. The routine uses it up, so it must
// be written again before each call.
constexpr uint16_t BCD_INPUT = 0xC885;

struct Flags {
    bool z, n, h, c;
};

// Both the input and the expected output of a row. The flags are kept apart because a row states
// them in full only for the output.
struct Registers {
    uint8_t a;
    uint16_t bc, de, hl;
};

// Expectations throughout, so one failing row shows all its wrong registers and flags at once.
void expect_registers(const GuestRegisters& got, const Registers& want, const Flags& flags) {
    EXPECT_EQ(got.a, want.a);
    EXPECT_EQ(got.bc(), want.bc);
    EXPECT_EQ(got.de(), want.de);
    EXPECT_EQ(got.hl(), want.hl);
    EXPECT_EQ(got.zf, flags.z);
    EXPECT_EQ(got.nf, flags.n);
    EXPECT_EQ(got.hf, flags.h);
    EXPECT_EQ(got.cf, flags.c);
}

void set_registers(GuestMachine& m, const Registers& r) {
    m.set_a(r.a), m.set_bc(r.bc), m.set_de(r.de), m.set_hl(r.hl);
}

// Rows are filled in by position, so a new field has to go where the existing rows still line up.
// Leaving out the last value enters the routine with all flags set.
struct EdgeRow {
    const char* name;
    uint16_t entry;
    Registers in;
    Registers out;
    Flags flags;
    bool flags_in = true;  // the flags the routine is entered with, all set or all clear
};

class ArithmeticEdge : public testing::TestWithParam<EdgeRow> {};

// The expected values are checked on the translated call only; the empty difference asserted
// before them carries the result over to the interpreted one.
TEST_P(ArithmeticEdge, ReturnsEveryRegisterAndFlag) {
    const EdgeRow& row = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, row.entry, [&](GuestMachine& m) {
        set_registers(m, row.in);
        // A flag the routine merely leaves alone would come out as it went in. Rows that expect a
        // flag opposite to its entry value show that it is really written.
        m.set_flags(row.flags_in, row.flags_in, row.flags_in, row.flags_in);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    // The return has popped the pushed address and the routine left nothing else on the stack.
    EXPECT_EQ(r.translated_call.regs.sp, GuestOptions{}.stack);
    expect_registers(r.translated_call.regs, row.out, row.flags);
}

// Unchanged registers enter with values of their own so that a change shows.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArithmeticEdge,
    testing::Values(EdgeRow{"Multiply255By255",
                            MULTIPLY_8X8,
                            {0xFF, 0x77FF, 0x1234, 0x5555},
                            {0xFF, 0xFF00, 0x1234, 0xFE01},
                            {false, false, false, false}},
                    EdgeRow{"MultiplyByZero",
                            MULTIPLY_8X8,
                            {0x07, 0x7700, 0x1234, 0x5555},
                            {0x07, 0x0000, 0x1234, 0x0000},
                            {true, false, false, false}},
                    EdgeRow{"MultiplyZeroBy200",
                            MULTIPLY_8X8,
                            {0x00, 0x77C8, 0x1234, 0x5555},
                            {0x00, 0xC800, 0x1234, 0x0000},
                            {false, false, false, false}},
                    EdgeRow{"Multiply13By17",
                            MULTIPLY_8X8,
                            {0x0D, 0x0011, 0x1234, 0x5555},
                            {0x0D, 0x1100, 0x1234, 0x00DD},
                            {false, false, false, false},
                            false},
                    EdgeRow{"Multiply255By65535",
                            MULTIPLY_8X16,
                            {0xFF, 0xFFFF, 0x1234, 0x5555},
                            {0xFE, 0xFE01, 0x12FE, 0xFF01},
                            {false, false, false, false}},
                    EdgeRow{"Multiply0By4660",
                            MULTIPLY_8X16,
                            {0x00, 0x1234, 0x1234, 0x5555},
                            {0x00, 0x0000, 0x1200, 0x0000},
                            {true, false, false, false}},
                    EdgeRow{"MultiplyWithACarryIntoTheTopByte",
                            MULTIPLY_8X16,
                            {0xFF, 0x01FF, 0x1234, 0x5555},
                            {0x01, 0x00FF, 0x1201, 0xFD01},
                            {false, false, false, false}},
                    EdgeRow{"MultiplyWithAHalfCarryIntoTheTopByte",
                            MULTIPLY_8X16,
                            {0xFF, 0x10FF, 0x1234, 0x5555},
                            {0x10, 0x0FF0, 0x1210, 0xEE01},
                            {false, false, true, false},
                            false},
                    EdgeRow{"Divide200By7",
                            DIVIDE_8,
                            {0x07, 0xC855, 0x1234, 0x5678},
                            {0x04, 0x1C55, 0x0007, 0x5678},
                            {true, true, false, true}},
                    EdgeRow{"Divide255By255",
                            DIVIDE_8,
                            {0xFF, 0xFF55, 0x1234, 0x5678},
                            {0x00, 0x0155, 0x00FF, 0x5678},
                            {true, true, false, false}},
                    EdgeRow{"Divide5By0",
                            DIVIDE_8,
                            {0x00, 0x0555, 0x1234, 0x5678},
                            {0x05, 0xFF55, 0x0000, 0x5678},
                            {true, true, false, false}},
                    EdgeRow{"Divide0By1",
                            DIVIDE_8,
                            {0x01, 0x0055, 0x1234, 0x5678},
                            {0x00, 0x0055, 0x0001, 0x5678},
                            {true, true, false, true},
                            false},
                    EdgeRow{"Divide65535By255",
                            DIVIDE_16,
                            {0xFF, 0x1234, 0x5678, 0xFFFF},
                            {0x00, 0x1234, 0x00FF, 0x0101},
                            {true, true, false, false}},
                    EdgeRow{"Divide4660By0",
                            DIVIDE_16,
                            {0x00, 0x1234, 0x5678, 0x1234},
                            {0x34, 0x1234, 0x0000, 0xFFFF},
                            {true, true, false, false}},
                    // The last step's partial remainder is 256 or more: its subtraction wraps and borrows.
                    EdgeRow{"Divide2011By169",
                            DIVIDE_16,
                            {0xA9, 0x1234, 0x5678, 0x07DB},
                            {0x98, 0x1234, 0x00A9, 0x000B},
                            {true, true, false, true},
                            false},
                    EdgeRow{"Divide16777215By2",
                            DIVIDE_24,
                            {0x02, 0x3456, 0x12FF, 0xFFFF},
                            {0x01, 0x0256, 0x007F, 0xFFFF},
                            {true, true, false, false}},
                    EdgeRow{"Divide24BitsBy0",
                            DIVIDE_24,
                            {0x00, 0x3456, 0x12AB, 0xCDEF},
                            {0xEF, 0x0056, 0x00FF, 0xFFFF},
                            {true, true, false, false}}),
    [](const testing::TestParamInfo<EdgeRow>& info) { return std::string(info.param.name); });

// The carry of a division's last compare-or-subtract step: a compare that
// finds the partial remainder below the divisor, or a subtraction from a
// partial remainder of 256 or more, which wraps.
bool last_step_carry(uint32_t quotient, uint8_t remainder, uint8_t divisor) {
    // An even quotient means the last compare failed and set carry: 200 / 7 is 28. With an odd
    // one, remainder + divisor is the partial remainder before the last subtraction: 2011 / 169
    // gives 11 and 152, and 152 + 169 = 321 is over 255, so it wraps. 255 / 255 gives 1 and 0, the
    // sum is 255, and carry stays clear. A zero divisor has an all-ones quotient and a sum of at
    // most 255, so carry is clear there too.
    return (quotient & 1) == 0 || remainder + divisor > 0xFF;
}

// One machine per path, called once for each input: each call checked against
// integer arithmetic, the two paths' calls against each other, and the two
// machines compared once at the end.
template <typename Prepare, typename Check>
void sweep(uint16_t entry, size_t cases, Prepare prepare, Check check) {
    // The machines are kept across all cases, so whatever a call leaves in memory is there for the
    // next. prepare must set each register that check relies on.
    GuestMachinePair pair;
    for (size_t i = 0; i < cases; ++i) {
        GuestCall calls[2];
        GuestMachine* machines[2] = {&pair.interpreted, &pair.translated};
        for (int p = 0; p < 2; ++p) {
            prepare(*machines[p], i);
            calls[p] = machines[p]->call(0x00, entry);
            // A fatal assertion returns from the enclosing function, which must therefore return
            // void. Here it ends the whole sweep at the first call that runs into the cycle limit.
            ASSERT_TRUE(calls[p].returned) << guest_path_name(machines[p]->path()) << " case " << i;
        }
        const GuestRegisters& a = calls[0].regs;
        const GuestRegisters& b = calls[1].regs;
        // One combined condition, cycles included, evaluated for each case. The stack pointer and
        // memory are not part of it.
        ASSERT_TRUE(a.a == b.a && a.bc() == b.bc() && a.de() == b.de() && a.hl() == b.hl() && a.zf == b.zf &&
                    a.nf == b.nf && a.hf == b.hf && a.cf == b.cf && calls[0].cycles == calls[1].cycles)
            << "paths differ in case " << i;
        // The translated registers are enough, since they were just found equal to the interpreted
        // ones. The sweep stops at the first wrong case, so a broken routine gives one failure and
        // not up to 65,536.
        if (!check(b, i)) {
            ADD_FAILURE() << "case " << i;
            return;
        }
    }
    // The empty calls compare equal, leaving the machines' own state to differ. A stray write made
    // by one path in some case shows here if later cases have not covered it, though without the
    // case's number.
    EXPECT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
}

// The index holds the pair, A in its high byte and C in its low byte. B enters as 0x55 to show
// that it is overwritten. Index 0x0D11 is 13 times 17: HL becomes 0x00DD, B 0x11 and C 0.
TEST(ArithmeticSweep, Multiply8x8EveryPair) {
    sweep(
        MULTIPLY_8X8, 0x10000,
        [](GuestMachine& m, size_t i) { m.set_a(uint8_t(i >> 8)), m.set_bc(uint16_t(0x5500 | (i & 0xFF))); },
        [](const GuestRegisters& r, size_t i) {
            const uint8_t a = uint8_t(i >> 8), c = uint8_t(i);
            // The product is computed in int and is at most 65,025, so HL holds it whole. Zero
            // follows C, not the product: 0 times 200 gives HL 0 with the flag clear.
            return r.hl() == a * c && r.a == a && r.b == c && r.c == 0 && r.zf == (c == 0) && !r.nf && !r.hf && !r.cf;
        });
}

// The dividend is the high byte of the index, the divisor the low one. Index 0xC807 is 200 / 7: B
// becomes 28 and A 4. C and HL enter with values of their own because the check wants them back
// unchanged.
TEST(ArithmeticSweep, Divide8By8EveryPair) {
    sweep(
        DIVIDE_8, 0x10000,
        [](GuestMachine& m, size_t i) {
            m.set_a(uint8_t(i)), m.set_bc(uint16_t((i & 0xFF00) | 0x55)), m.set_hl(0x1234);
        },
        [](const GuestRegisters& r, size_t i) {
            const uint8_t dividend = uint8_t(i >> 8), divisor = uint8_t(i);
            // Dividing by zero is defined for the routine: every quotient bit is set and the
            // dividend is left as the remainder. The test on the divisor also keeps the host from
            // dividing by zero, which is undefined in C++.
            const uint8_t quotient = divisor ? uint8_t(dividend / divisor) : 0xFF;
            const uint8_t remainder = divisor ? uint8_t(dividend % divisor) : dividend;
            return r.b == quotient && r.a == remainder && r.c == 0x55 && r.d == 0 && r.e == divisor &&
                   r.hl() == 0x1234 && r.zf && r.nf && !r.hf && r.cf == last_step_carry(quotient, remainder, divisor);
        });
}

constexpr size_t RANDOM_CASES = 4096;

// The standard fixes the generator's output for a given seed, so a reported case number means the
// same input on every run. The mask keeps the low bits that the caller splits into registers.
std::vector<uint32_t> random_words(uint32_t seed, uint32_t mask) {
    std::mt19937 gen(seed);
    std::vector<uint32_t> words(RANDOM_CASES);
    for (uint32_t& w : words) w = gen() & mask;
    return words;
}

// D enters as 0x77 and must come back, while E receives the top byte of the product.
TEST(ArithmeticSweep, Multiply8x16RandomInputs) {
    const std::vector<uint32_t> in = random_words(816, 0xFFFFFF);  // A in bits 16-23, BC below
    sweep(
        MULTIPLY_8X16, in.size(),
        [&](GuestMachine& m, size_t i) { m.set_a(uint8_t(in[i] >> 16)), m.set_bc(uint16_t(in[i])), m.set_de(0x7700); },
        [&](const GuestRegisters& r, size_t i) {
            const uint32_t a = in[i] >> 16, bc = in[i] & 0xFFFF;
            const uint32_t product = a * bc;
            // The product of A and B, which the routine leaves in BC. The full product is this
            // shifted up by eight bits plus A times C.
            const uint32_t high = a * (bc >> 8);
            // Half carry comes from adding the low bytes' carry to the top byte. For 0xFF times
            // 0x10FF, high is 0x0FF0 and A times C is 0xFE01: 0xF0 + 0xFE passes 0xFF, and 0xF + 1
            // passes 0xF, so the flag is set.
            const bool half = ((high >> 8 & 0xF) + ((high & 0xFF) + ((a * (bc & 0xFF)) >> 8) > 0xFF)) > 0xF;
            // Zero is set whenever the top byte is 0, so for any product below 65,536. Carry can't
            // be set: the top byte of high is at most 0xFE and takes at most 1 more.
            return (uint32_t(r.e) << 16 | r.hl()) == product && r.a == r.e && r.bc() == high && r.d == 0x77 &&
                   r.zf == (r.e == 0) && !r.nf && r.hf == half && !r.cf;
        });
}

// BC is not used by the division and must come back as 0x4321. An input of 0xA907DB would be 2011
// / 169, leaving 11 in HL and 152 in A.
TEST(ArithmeticSweep, Divide16By8RandomInputs) {
    const std::vector<uint32_t> in = random_words(168, 0xFFFFFF);  // divisor in bits 16-23, dividend below
    sweep(
        DIVIDE_16, in.size(),
        [&](GuestMachine& m, size_t i) { m.set_a(uint8_t(in[i] >> 16)), m.set_hl(uint16_t(in[i])), m.set_bc(0x4321); },
        [&](const GuestRegisters& r, size_t i) {
            const uint8_t divisor = uint8_t(in[i] >> 16);
            const uint16_t dividend = uint16_t(in[i]);
            const uint16_t quotient = divisor ? uint16_t(dividend / divisor) : 0xFFFF;
            // The remainder is one byte, so for a zero divisor only the dividend's low byte is
            // left: 0x1234 by 0 gives 0x34.
            const uint8_t remainder = divisor ? uint8_t(dividend % divisor) : uint8_t(dividend);
            return r.hl() == quotient && r.a == remainder && r.d == 0 && r.e == divisor && r.bc() == 0x4321 && r.zf &&
                   r.nf && !r.hf && r.cf == last_step_carry(quotient, remainder, divisor);
        });
}

// Dividend and divisor take 32 bits together and come from two lists of equal length, read at the
// same index. The seeds must differ: with the same one, each divisor would be the low byte of its
// dividend.
TEST(ArithmeticSweep, Divide24By8RandomInputs) {
    const std::vector<uint32_t> dividends = random_words(248, 0xFFFFFF);
    const std::vector<uint32_t> divisors = random_words(824, 0xFF);
    sweep(
        DIVIDE_24, dividends.size(),
        [&](GuestMachine& m, size_t i) {
            // The shift binds tighter than the or, so E gets the dividend's top byte and D gets
            // 0x99, which the routine has to clear.
            m.set_a(uint8_t(divisors[i])), m.set_de(uint16_t(0x9900 | dividends[i] >> 16));
            m.set_hl(uint16_t(dividends[i])), m.set_bc(0x4321);
        },
        [&](const GuestRegisters& r, size_t i) {
            const uint8_t divisor = uint8_t(divisors[i]);
            const uint32_t quotient = divisor ? dividends[i] / divisor : 0xFFFFFF;
            const uint8_t remainder = divisor ? uint8_t(dividends[i] % divisor) : uint8_t(dividends[i]);
            // The quotient comes back in E and HL, with the divisor moved to B; only C survives
            // from the BC that went in. 16,777,215 / 2 gives E 0x7F, HL 0xFFFF and A 1.
            return (uint32_t(r.e) << 16 | r.hl()) == quotient && r.a == remainder && r.d == 0 && r.b == divisor &&
                   r.c == 0x21 && r.zf && r.nf && !r.hf && r.cf == last_step_carry(quotient, remainder, divisor);
        });
}

// Three digits: hundreds, tens and units, one a byte.
struct ThreeDigitsRow {
    // For 32,868, or 0x8064, taking off 100 leaves 0x8000, whose top bit is set. No hundred is
    // counted, and the low byte 0x64 ends up as the units. One less, 32,867, still counts 328
    // hundreds, kept as 328 - 256 = 72.
    uint16_t value;
    uint8_t hundreds, tens, units;
    uint16_t hl;  // the units below 32,868; the value itself from there on
    Flags flags;
};

class ThreeDigits : public testing::TestWithParam<ThreeDigitsRow> {};

// DE must come back unchanged, and BC ends as 0x000A whatever it held before.
TEST_P(ThreeDigits, WritesTheDigitsAndReturnsTheUnits) {
    const ThreeDigitsRow& row = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, THREE_DIGITS, [&](GuestMachine& m) {
        // The fourth byte is filled as well, though the routine writes three: it must still read
        // 0xEE afterwards.
        m.fill(MATH_SCRATCH, 4, 0xEE);
        m.set_hl(row.value), m.set_de(0x1357), m.set_bc(0x2468);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The units lie at the lowest address: 407 is stored as 7, 0, 4.
    EXPECT_EQ(m.read(MATH_SCRATCH, 4), (std::vector<uint8_t>{row.units, row.tens, row.hundreds, 0xEE}));
    expect_registers(r.translated_call.regs, {row.units, 0x000A, 0x1357, row.hl}, row.flags);
}

// Up to 32,867 the hundreds byte holds (value / 100) modulo 256; from 32,868
// on the first subtraction already looks negative.
INSTANTIATE_TEST_SUITE_P(Values, ThreeDigits,
                         testing::Values(ThreeDigitsRow{0, 0, 0, 0, 0, {true, true, false, true}},
                                         ThreeDigitsRow{100, 1, 0, 0, 0, {true, true, false, true}},
                                         ThreeDigitsRow{999, 9, 9, 9, 9, {false, true, false, true}},
                                         ThreeDigitsRow{407, 4, 0, 7, 7, {true, true, false, true}},
                                         ThreeDigitsRow{58, 0, 5, 8, 8, {false, true, false, true}},
                                         ThreeDigitsRow{32867, 72, 6, 7, 7, {false, true, false, true}},
                                         ThreeDigitsRow{32868, 0, 0, 0x64, 32868, {true, true, false, false}}),
                         [](const testing::TestParamInfo<ThreeDigitsRow>& info) {
                             return "Value" + std::to_string(info.param.value);
                         });

// Seven digits: millions as a plain count at $FFD0, then two packed digits a
// byte; bcd_input is left holding the units digit.
struct SevenDigitsRow {
    // The value must fit in 24 bits. The millions are binary, not packed: 16,777,215 gives a count
    // of 16, stored as 0x10, then 0x77, 0x72 and 0x15.
    uint32_t value;
    uint8_t millions, d5_d4, d3_d2, d1_d0;
};

class SevenDigits : public testing::TestWithParam<SevenDigitsRow> {};

// Each of the four output bytes is prefilled, so one the routine failed to write would read 0xEE,
// which is no digit pair in these rows.
TEST_P(SevenDigits, WritesPackedDigitsAndConsumesTheInput) {
    const SevenDigitsRow& row = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, SEVEN_DIGITS, [&](GuestMachine& m) {
        m.fill(MATH_SCRATCH, 4, 0xEE);
        m.write(BCD_INPUT, std::vector<uint8_t>{uint8_t(row.value), uint8_t(row.value >> 8), uint8_t(row.value >> 16)});
        // All flags enter set, so the three expected clear at the end must have been cleared by
        // the routine.
        m.set_flags(true, true, true, true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // In memory the order is reversed, lowest digits first: 1,234,567 reads 0x67, 0x45, 0x23, 1.
    EXPECT_EQ(m.read(MATH_SCRATCH, 4), (std::vector<uint8_t>{row.d1_d0, row.d3_d2, row.d5_d4, row.millions}));
    // The input does not survive the call: 1,234,567 leaves 7, 0, 0.
    EXPECT_EQ(m.read(BCD_INPUT, 3), (std::vector<uint8_t>{uint8_t(row.value % 10), 0, 0}));
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.a, row.d1_d0);
    // E keeps the tens digit in its upper half: for 0x67 it is 0x60.
    EXPECT_EQ(regs.e, row.d1_d0 & 0xF0);
    EXPECT_EQ(regs.hl(), BCD_INPUT + 2);
    // Zero tells only about the last packed byte, not the value: 10,000,000 sets it too.
    EXPECT_EQ(regs.zf, row.d1_d0 == 0);
    EXPECT_FALSE(regs.nf);
    EXPECT_FALSE(regs.hf);
    EXPECT_FALSE(regs.cf);
}

// The rows cover both ends of the 24-bit range, a millions count past 9, and zeros between digits,
// as in 5,060,708. Each value also names its test, so it may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Values, SevenDigits,
    testing::Values(SevenDigitsRow{0, 0, 0x00, 0x00, 0x00}, SevenDigitsRow{99999, 0, 0x09, 0x99, 0x99},
                    SevenDigitsRow{1234567, 1, 0x23, 0x45, 0x67}, SevenDigitsRow{9999999, 9, 0x99, 0x99, 0x99},
                    SevenDigitsRow{10000000, 10, 0x00, 0x00, 0x00}, SevenDigitsRow{16777215, 16, 0x77, 0x72, 0x15},
                    SevenDigitsRow{5060708, 5, 0x06, 0x07, 0x08}),
    [](const testing::TestParamInfo<SevenDigitsRow>& info) { return "Value" + std::to_string(info.param.value); });

}  // namespace
