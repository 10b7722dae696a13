// Gold and the 24-bit counters on both paths: the add with its ceiling (and
// the 24-bit wrap that takes gold away), the subtract with its floor of 0 and
// the three-way compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Amounts and counters are 24-bit values stored low byte first, and helpers convert them to and
// from plain integers. One parameterized test covers the adds and subtracts, choosing the
// counter's address and the argument registers by routine; a second covers the compare, which
// changes neither the gold nor BC, DE and HL. Carry is part of the result throughout, so the cases
// state it explicitly.
constexpr uint16_t GOLD_ADD = 0x1D08, GOLD_SUBTRACT = 0x1D12, GOLD_COMPARE = 0x1D1C;
constexpr uint16_t COUNTER_ADD = 0x1D8E, COUNTER_ADD_WIDE = 0x1DAF, COUNTER_SUBTRACT = 0x1DCB;
constexpr uint16_t GOLD = 0xCA88, COUNTER = 0xD401;

// Bits above 23 are dropped by the casts.
void put24(GuestMachine& m, uint16_t address, uint32_t value) {
    m.write(address, std::vector<uint8_t>{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16)});
}

uint32_t get24(GuestMachine& m, uint16_t address) {
    const std::vector<uint8_t> b = m.read(address, 3);
    return b[0] | b[1] << 8 | b[2] << 16;
}

// An add returns carry when the stored sum is below the ceiling and no carry at or above it: 99997
// + 1 returns carry, 99990 + 20 does not. A subtract returns carry when the floor replaced the
// result, as in 100 - 250; 250 - 250 reaches 0 without it.
struct GoldCase {
    const char* name;
    uint16_t routine;
    uint32_t before, amount, after;
    bool carry;
    int carry_in = -1;  // the carry flag on entry; -1: the opposite of the one returned
};

class GoldChange : public testing::TestWithParam<GoldCase> {};

// The gold entries take E:H:L; the counter routines take HL and C:D:E.
TEST_P(GoldChange, StoresTheResultAndReturnsItInCde) {
    const GoldCase& k = GetParam();
    // The gold entries work on the fixed GOLD address, so HL is free to carry the low 16 bits of
    // the amount; the counter routines need HL for the address.
    const bool gold_entry = k.routine == GOLD_ADD || k.routine == GOLD_SUBTRACT;
    const uint16_t counter = gold_entry ? GOLD : COUNTER;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, k.routine, [&](GuestMachine& m) {
        // The three counter bytes lie between two guard bytes.
        m.fill(counter - 1, 5, 0x5A);
        put24(m, counter, k.before);
        if (gold_entry) {
            m.set_de(uint16_t(k.amount >> 16)), m.set_hl(uint16_t(k.amount));
        } else {
            m.set_bc(uint16_t(k.amount >> 16)), m.set_de(uint16_t(k.amount)), m.set_hl(counter);
        }
        // Entering with the opposite carry means that a routine which merely left the flag alone
        // would fail. Cases that set carry_in to 1 instead check that a carry on entry is not
        // added to the sum: 1000 + 5 has to give 1005, not 1006.
        m.set_flags(false, false, false, k.carry_in < 0 ? !k.carry : k.carry_in == 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(get24(m, counter), k.after);
    EXPECT_EQ(m.read8(counter - 1), 0x5A);
    EXPECT_EQ(m.read8(counter + 3), 0x5A);
    EXPECT_EQ(uint32_t(regs.c << 16 | regs.de()), k.after);
    EXPECT_EQ(regs.a, uint8_t(k.after >> 16));
    // HL ends on the counter's highest byte, whose value is also in A.
    EXPECT_EQ(regs.hl(), counter + 2);
    EXPECT_EQ(regs.cf, k.carry);
}

// Negative amounts are 24-bit two's complement: 0xFFFF06 is -250, and 250 + 0xFFFF06 = 0x1000000
// wraps to 0. The ceiling is compared with the wrapped sum, so 0xFFFFFF + 2 stores 1. In
// CounterAddWideAboveInTheMiddleByte the sum 1000192 is 0x0F4300: its low byte is below 0x3F, but
// its middle byte 0x43 is above 0x42, so the ceiling applies.
INSTANTIATE_TEST_SUITE_P(
    Amounts, GoldChange,
    testing::Values(GoldCase{"AddUpToTheCeiling", GOLD_ADD, 99990, 20, 99999, false},
                    GoldCase{"AddExactlyTheCeiling", GOLD_ADD, 0, 99999, 99999, false},
                    GoldCase{"AddNothingAtTheCeiling", GOLD_ADD, 99999, 0, 99999, false},
                    GoldCase{"AddBelowTheCeiling", GOLD_ADD, 99997, 1, 99998, true},
                    GoldCase{"AddWithCarriesThroughTheBytes", GOLD_ADD, 0x00FFFF, 0x000001, 0x010000, true},
                    GoldCase{"AddMinus250To250", GOLD_ADD, 250, 0xFFFF06, 0, true},
                    GoldCase{"AddMinus100To250", GOLD_ADD, 250, 0xFFFF9C, 150, true},
                    GoldCase{"SubtractMoreThanThereIs", GOLD_SUBTRACT, 100, 250, 0, true},
                    GoldCase{"SubtractAll", GOLD_SUBTRACT, 250, 250, 0, false},
                    GoldCase{"SubtractWithBorrowsThroughTheBytes", GOLD_SUBTRACT, 70000, 4465, 65535, false},
                    GoldCase{"CounterAddCeiling", COUNTER_ADD, 99998, 5, 99999, false},
                    GoldCase{"CounterAddWideKeepsSumsAbove99999", COUNTER_ADD_WIDE, 500000, 1, 500001, true},
                    GoldCase{"CounterAddWideCeiling", COUNTER_ADD_WIDE, 999000, 5000, 999999, false},
                    GoldCase{"CounterAddWideWrapsIn24Bits", COUNTER_ADD_WIDE, 0xFFFFFF, 2, 1, true},
                    GoldCase{"CounterAddWithCarryOnEntry", COUNTER_ADD, 1000, 5, 1005, true, 1},
                    GoldCase{"CounterAddWrapsOntoTheCeiling", COUNTER_ADD, 0xFFFFFF, 100000, 99999, false},
                    GoldCase{"CounterAddWideWithCarryOnEntry", COUNTER_ADD_WIDE, 1000, 5, 1005, true, 1},
                    // Sums about 999,999 = $0F423F that differ from it in one byte.
                    GoldCase{"CounterAddWideExactlyTheCeiling", COUNTER_ADD_WIDE, 999990, 9, 999999, false},
                    GoldCase{"CounterAddWideOneBelowTheCeiling", COUNTER_ADD_WIDE, 999990, 8, 999998, true},
                    GoldCase{"CounterAddWideBelowInTheMiddleByte", COUNTER_ADD_WIDE, 999000, 800, 999800, true},
                    GoldCase{"CounterAddWideBelowInTheLowByte", COUNTER_ADD_WIDE, 999900, 52, 999952, true},
                    GoldCase{"CounterAddWideAboveInTheMiddleByte", COUNTER_ADD_WIDE, 1000000, 192, 999999, false},
                    GoldCase{"CounterAddWideBelowInTheHighByte", COUNTER_ADD_WIDE, 900000, 83040, 983040, true},
                    GoldCase{"CounterAddWideWrapsOntoTheCeiling", COUNTER_ADD_WIDE, 0xFFFFFF, 1000000, 999999, false},
                    GoldCase{"CounterSubtractFloor", COUNTER_SUBTRACT, 5, 6, 0, true},
                    GoldCase{"CounterSubtract", COUNTER_SUBTRACT, 0x123456, 0x023456, 0x100000, false}),
    [](const testing::TestParamInfo<GoldCase>& info) { return std::string(info.param.name); });

// Z means equal and C means less gold than the amount. The value left in A shows that comparing
// starts at the high byte and stops at the first difference: 1000 is 0x0003E8 and 1024 is
// 0x000400, so the middle bytes decide and A is 0x03.
struct CompareCase {
    const char* name;
    uint32_t gold, amount;
    bool z, c;
    uint8_t a;  // the last gold byte compared
};

class GoldCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(GoldCompare, SetsZAndCAndKeepsBcDeHl) {
    const CompareCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, GOLD_COMPARE, [&](GuestMachine& m) {
        put24(m, GOLD, k.gold);
        // D holds a filler, 0x99, beside the amount's high byte in E; a compare that took D into
        // account would go wrong.
        m.set_bc(0x7788), m.set_de(uint16_t(0x9900 | k.amount >> 16)), m.set_hl(uint16_t(k.amount));
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.zf, k.z);
    EXPECT_EQ(regs.cf, k.c);
    EXPECT_EQ(regs.a, k.a);
    EXPECT_EQ(regs.bc(), 0x7788);
    EXPECT_EQ(regs.de(), 0x9900 | k.amount >> 16);
    EXPECT_EQ(regs.hl(), uint16_t(k.amount));
    EXPECT_EQ(get24(r.translated, GOLD), k.gold);
}

// In MoreInTheHighByteAlone the two lower gold bytes are both less than the amount's, so the high
// byte has to settle the result alone.
INSTANTIATE_TEST_SUITE_P(Amounts, GoldCompare,
                         testing::Values(CompareCase{"Equal", 1000, 1000, true, false, 0xE8},
                                         CompareCase{"LessInTheMiddleByte", 1000, 1024, false, true, 0x03},
                                         CompareCase{"MoreInTheLowByte", 1000, 999, false, false, 0xE8},
                                         CompareCase{"MoreInTheHighByteAlone", 65536, 0xFFFF, false, false, 0x01},
                                         CompareCase{"LessInTheHighByte", 99999, 0x020000, false, true, 0x01}),
                         [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

}  // namespace
