// The instruction helpers against an independent reference model over all
// inputs: carries from the bits of a wide result, half carries from XOR.
#include <gtest/gtest.h>

#include <random>

#include "runtime/instruction_helpers.h"

namespace {

// The defaulted comparison covers all four flags, so a helper that disturbs an unrelated flag
// fails too.
struct Flags {
    bool z, n, h, c;
    bool operator==(const Flags&) const = default;
};

struct Result {
    uint8_t value;
    Flags flags;
    bool operator==(const Result&) const = default;
};

// Lets the test framework print a mismatch as named fields.
std::ostream& operator<<(std::ostream& os, const Result& r) {
    return os << "value=" << int(r.value) << " z=" << r.flags.z << " n=" << r.flags.n << " h=" << r.flags.h
              << " c=" << r.flags.c;
}

// Reference arithmetic on A for operation op (0 add, 1 adc, 2 sub, 3 sbc, 4 and, 5 xor, 6 or, 7 cp).
Result reference_alu(int op, uint8_t a, uint8_t n, bool carry_in) {
    // Only adc and sbc take the carry in. The other operations are also tested with carry set and
    // must ignore it.
    unsigned cin = (op == 1 || op == 3) && carry_in ? 1 : 0;
    unsigned r;
    switch (op) {
        case 0: case 1:
            r = a + n + cin;
            // XORing both operands with the result leaves the carries that entered each bit, so
            // bit 4 is the half carry. For $0F + $01 = $10 the XOR is $1E, and bit 4 is set.
            return {uint8_t(r), {uint8_t(r) == 0, false, ((a ^ n ^ r) & 0x10) != 0, (r & 0x100) != 0}};
        case 2: case 3: case 7: {
            // Nine bits are kept, so a borrow appears as bit 8: $00 - $01 gives $1FF, that is the
            // value $FF with carry set.
            r = (unsigned(a) - n - cin) & 0x1FF;
            Result res{uint8_t(r), {uint8_t(r) == 0, true, ((a ^ n ^ r) & 0x10) != 0, (r & 0x100) != 0}};
            // A compare sets the flags of a subtraction but leaves A as it was.
            if (op == 7) res.value = a;
            return res;
        }
        case 4: return {uint8_t(a & n), {(a & n) == 0, false, true, false}};
        case 5: return {uint8_t(a ^ n), {(a ^ n) == 0, false, false, false}};
        default: return {uint8_t(a | n), {(a | n) == 0, false, false, false}};
    }
}

// The fields may hold any nonzero value for "set", so they are reduced to true or false before
// comparing.
Flags flags_of(const GBContext& c) { return {c.f_z != 0, c.f_n != 0, c.f_h != 0, c.f_c != 0}; }

GBContext with_flags(uint8_t a, bool z, bool n, bool h, bool carry) {
    GBContext c{};
    c.a = a;
    c.f_z = z, c.f_n = n, c.f_h = h, c.f_c = carry;
    return c;
}

TEST(CpuOps, EightBitArithmeticOverAllInputs) {
    using Helper = void (*)(GBContext*, uint8_t);
    // The order has to match the operation numbers of reference_alu, as the index selects both.
    const Helper helpers[8] = {gb_add8, gb_adc8, gb_sub8, gb_sbc8, gb_and8, gb_xor8, gb_or8, gb_cp8};
    for (int op = 0; op < 8; ++op) {
        for (int a = 0; a < 256; ++a) {
            for (int n = 0; n < 256; ++n) {
                for (int carry = 0; carry < 2; ++carry) {
                    GBContext c = with_flags(uint8_t(a), false, false, false, carry);
                    helpers[op](&c, uint8_t(n));
                    Result expected = reference_alu(op, uint8_t(a), uint8_t(n), carry);
                    Result actual{c.a, flags_of(c)};
                    ASSERT_EQ(actual, expected) << "op " << op << " a " << a << " n " << n << " carry " << carry;
                }
            }
        }
    }
}

TEST(CpuOps, IncrementAndDecrementKeepCarry) {
    for (int v = 0; v < 256; ++v) {
        for (int carry = 0; carry < 2; ++carry) {
            // N starts out as the opposite of the expected result, here and before the decrement
            // below, so a helper that does not write it is noticed.
            GBContext c = with_flags(0, false, true, false, carry);
            uint8_t up = gb_inc8(&c, uint8_t(v));
            unsigned r = unsigned(v) + 1;
            EXPECT_EQ(up, uint8_t(r));
            EXPECT_EQ(flags_of(c), (Flags{uint8_t(r) == 0, false, ((v ^ 1 ^ r) & 0x10) != 0, carry != 0}));
            c = with_flags(0, false, false, false, carry);
            uint8_t down = gb_dec8(&c, uint8_t(v));
            // Decrementing 0 gives $1FF, so the value is $FF and the half carry is set. The borrow
            // in bit 8 is not used, since carry must keep its old value.
            r = (unsigned(v) - 1) & 0x1FF;
            EXPECT_EQ(down, uint8_t(r));
            EXPECT_EQ(flags_of(c), (Flags{uint8_t(r) == 0, true, ((v ^ 1 ^ r) & 0x10) != 0, carry != 0}));
        }
    }
}

// Rotations as a 9-bit (value, carry) word.
Result reference_rotate(int op, uint8_t v, bool carry_in, bool clear_zero) {
    unsigned carry = carry_in;
    unsigned r;
    bool c;
    switch (op) {
        case 0: r = ((v << 1) | (v >> 7)) & 0xFF, c = v >> 7; break;                  // RLC
        case 1: r = ((v >> 1) | (v << 7)) & 0xFF, c = v & 1; break;                   // RRC
        case 2: r = ((v << 1) | carry) & 0xFF, c = v >> 7; break;                      // RL
        case 3: r = (v >> 1) | (carry << 7), c = v & 1; break;                         // RR
        case 4: r = (v << 1) & 0xFF, c = v >> 7; break;                                // SLA
        case 5: r = (v >> 1) | (v & 0x80), c = v & 1; break;                           // SRA
        case 6: r = ((v & 0x0F) << 4) | (v >> 4), c = false; break;                   // SWAP
        default: r = v >> 1, c = v & 1; break;                                         // SRL
    }
    // The accumulator forms leave Z clear even when the result is 0; the others set it from the
    // result.
    return {uint8_t(r), {!clear_zero && r == 0, false, false, c}};
}

TEST(CpuOps, RotatesShiftsAndSwapOverAllInputs) {
    using Helper = uint8_t (*)(GBContext*, uint8_t);
    // Listed in the order of the cases in reference_rotate.
    const Helper helpers[8] = {gb_rlc, gb_rrc, gb_rl, gb_rr, gb_sla, gb_sra, gb_swap, gb_srl};
    for (int op = 0; op < 8; ++op) {
        for (int v = 0; v < 256; ++v) {
            for (int carry = 0; carry < 2; ++carry) {
                // N and H start set, so each helper has to clear them itself.
                GBContext c = with_flags(0, false, true, true, carry);
                uint8_t r = helpers[op](&c, uint8_t(v));
                ASSERT_EQ((Result{r, flags_of(c)}), reference_rotate(op, uint8_t(v), carry, false))
                    << "op " << op << " v " << v;
            }
        }
    }
}

TEST(CpuOps, AccumulatorRotationsAlwaysClearZero) {
    using Helper = void (*)(GBContext*);
    // The four accumulator forms share reference cases 0 to 3.
    const Helper helpers[4] = {gb_rlca, gb_rrca, gb_rla, gb_rra};
    for (int op = 0; op < 4; ++op) {
        for (int v = 0; v < 256; ++v) {
            for (int carry = 0; carry < 2; ++carry) {
                // Z starts set, so the input 0 with carry clear catches a helper that leaves Z
                // alone or derives it from the result.
                GBContext c = with_flags(uint8_t(v), true, true, true, carry);
                helpers[op](&c);
                ASSERT_EQ((Result{c.a, flags_of(c)}), reference_rotate(op, uint8_t(v), carry, true));
            }
        }
    }
}

TEST(CpuOps, BitTestKeepsCarry) {
    for (int bit = 0; bit < 8; ++bit) {
        for (int v = 0; v < 256; ++v) {
            GBContext c = with_flags(0, false, true, false, true);
            gb_bit(&c, bit, uint8_t(v));
            // Z is the inverse of the tested bit, N is cleared, H is set and the carry stays as it
            // was.
            EXPECT_EQ(flags_of(c), (Flags{((v >> bit) & 1) == 0, false, true, true}));
        }
    }
}

// Decimal adjust by the published correction rules.
Result reference_daa(uint8_t a, bool n, bool h, bool carry) {
    // A wide value is used so that an addition may pass $FF: $9A becomes $FA after $60 and $100
    // after $06, which is cut to 0 with carry set.
    unsigned v = a;
    bool c = carry;
    if (!n) {
        if (c || v > 0x99) v += 0x60, c = true;
        // Adding $60 above does not touch the low digit, so testing it afterwards gives the same
        // answer as before.
        if (h || (v & 0x0F) > 9) v += 0x06;
    } else {
        // After a subtraction the flags alone decide; the digits are not examined and carry is
        // passed through unchanged.
        if (c) v -= 0x60;
        if (h) v -= 0x06;
    }
    return {uint8_t(v), {uint8_t(v) == 0, n, false, c}};
}

TEST(CpuOps, DecimalAdjustOverAllInputs) {
    for (int a = 0; a < 256; ++a) {
        for (int flags = 0; flags < 8; ++flags) {
            bool n = flags & 1, h = flags & 2, carry = flags & 4;
            GBContext c = with_flags(uint8_t(a), false, n, h, carry);
            gb_daa(&c);
            ASSERT_EQ((Result{c.a, flags_of(c)}), reference_daa(uint8_t(a), n, h, carry))
                << "a " << a << " n " << n << " h " << h << " c " << carry;
        }
    }
}

TEST(CpuOps, SixteenBitAddLeavesZero) {
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 200000; ++i) {
        uint16_t hl = uint16_t(rng()), v = uint16_t(rng());
        // The first four rounds are set by hand: $FFFF + 1 carries out of bits 11 and 15, $0FFF +
        // 1 out of bit 11 only, and $0FFF + $F001 out of both.
        if (i < 4) hl = uint16_t(i == 0 ? 0xFFFF : 0x0FFF), v = uint16_t(i < 2 ? 1 : 0xF001);
        for (int z = 0; z < 2; ++z) {
            GBContext c = with_flags(0, z, true, false, false);
            gb_set_hl(&c, hl);
            gb_add16(&c, v);
            uint32_t r = uint32_t(hl) + v;
            ASSERT_EQ(gb_hl(&c), uint16_t(r));
            // For 16 bits the half carry is the carry into bit 12 and the full carry is bit 16. Z
            // must come through with the value it had.
            ASSERT_EQ(flags_of(c), (Flags{z != 0, false, ((hl ^ v ^ r) & 0x1000) != 0, (r & 0x10000) != 0}));
        }
    }
}

TEST(CpuOps, StackPointerOffsetFlagsUseTheLowByte) {
    for (int low = 0; low < 256; ++low) {
        for (int e = 0; e < 256; ++e) {
            GBContext c{};
            c.f_z = 1;
            c.sp = uint16_t(0x1200 | low);
            uint16_t r = gb_sp_plus_offset(&c, uint8_t(e));
            // The helper returns the sum and does not store it, so the stack pointer can still be
            // used here.
            EXPECT_EQ(r, uint16_t(c.sp + int8_t(e)));
            // The flags come from adding the raw low bytes without sign. For low byte $01 and
            // offset $FF (-1) the sum is $100, so H and C are both set although the stack pointer
            // goes down.
            unsigned wide = unsigned(low) + unsigned(e);
            ASSERT_EQ(flags_of(c), (Flags{false, false, ((low ^ e ^ wide) & 0x10) != 0, (wide & 0x100) != 0}));
        }
    }
}

TEST(CpuOps, NamedEdgeCases) {
    GBContext c = with_flags(0xFF, false, false, false, false);
    gb_add8(&c, 1);
    EXPECT_EQ((Result{c.a, flags_of(c)}), (Result{0, {true, false, true, true}}));
    c = with_flags(0x00, false, false, false, true);
    // Nothing is subtracted except the carry itself, which is enough to borrow through both
    // digits.
    gb_sbc8(&c, 0);
    EXPECT_EQ((Result{c.a, flags_of(c)}), (Result{0xFF, {false, true, true, true}}));
    c = with_flags(0x9A, false, false, false, false);
    gb_daa(&c);
    EXPECT_EQ((Result{c.a, flags_of(c)}), (Result{0x00, {true, false, false, true}}));
    c = with_flags(0, false, false, false, false);
    c.sp = 0xFFF8;
    c.sp = gb_sp_plus_offset(&c, 0x08);
    EXPECT_EQ(c.sp, 0x0000);
    // The result is 0, yet Z stays clear, because this operation never sets it.
    EXPECT_EQ(flags_of(c), (Flags{false, false, true, true}));
}

TEST(CpuOps, FlagPackingAndConditions) {
    GBContext c{};
    c.f_z = 2, c.f_n = 0, c.f_h = 1, c.f_c = 7;
    gb_pack_flags(&c);
    // Any nonzero field counts as set: Z gives $80, H $20 and C $10, which add up to $B0.
    EXPECT_EQ(c.f, 0xB0);
    gb_unpack_flags(&c, 0xFF);
    // The low four bits of F do not exist as flags and are dropped, so $FF unpacks to $F0.
    EXPECT_EQ(c.f, 0xF0);
    EXPECT_TRUE(c.f_z && c.f_n && c.f_h && c.f_c);
    struct Case {
        bool z, carry;
        bool nz, is_z, nc, is_c;
    } cases[] = {{false, false, true, false, true, false}, {true, true, false, true, false, true}};
    for (const Case& k : cases) {
        c.f_z = k.z, c.f_c = k.carry;
        EXPECT_EQ(gbrt_condition_true(&c, 0), k.nz);
        EXPECT_EQ(gbrt_condition_true(&c, 1), k.is_z);
        EXPECT_EQ(gbrt_condition_true(&c, 2), k.nc);
        EXPECT_EQ(gbrt_condition_true(&c, 3), k.is_c);
        // Codes 0 to 3 stand for NZ, Z, NC and C; a code beyond them is false whatever the flags
        // are.
        EXPECT_FALSE(gbrt_condition_true(&c, 4));
    }
}

}  // namespace
