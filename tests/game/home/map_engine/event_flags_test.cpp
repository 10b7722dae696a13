// Event flags and bit arrays on both paths: the byte and mask of a bit, set,
// clear and test with their results, and the registers they keep.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Two families of routines get the same checks: one takes a 16-bit flag number in BC over a fixed
// array, the other an 8-bit number in A and the array's address in HL. Each case names the
// expected byte and mask, and the tests build the byte values before and after a call from that
// mask. All calls leave the byte's address in HL and keep BC and DE.
constexpr uint16_t EVENT_FLAGS = 0xD236, MAP_BITS = 0xD293;
constexpr uint16_t FLAG_POSITION = 0x1CDF, FLAG_SET = 0x1CCD, FLAG_CLEAR = 0x1CD3, FLAG_TEST = 0x1CDA;
constexpr uint16_t BIT_POSITION = 0x1CB2, BIT_SET = 0x1CA0, BIT_CLEAR = 0x1CA6, BIT_TEST = 0x1CAD;

// Bit 0 is the leftmost one: entry i is 0x80 >> i, so the low three bits of a bit number pick its
// mask.
TEST(BitMasks, TableAtItsAddress) {
    GuestMachine m(GuestPath::Translated);
    EXPECT_EQ(m.read(0x1D00, 8), (std::vector<uint8_t>{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}));
}

// The byte is EVENT_FLAGS + number / 8 and the mask 0x80 >> (number % 8). Flag 13 gives 0xD236 + 1
// = 0xD237 and 0x80 >> 5 = 0x04.
struct Flag {
    uint16_t number;
    uint16_t byte;
    uint8_t mask;
};

class EventFlag : public testing::TestWithParam<Flag> {};

// The 64 bytes are cleared before the one under test is written, since the fill covers it. DE and
// HL get recognisable fillers, and carry enters set so that a clear carry on return is the
// routine's own doing.
GuestCallOnBothPaths call_flag(uint16_t routine, uint16_t number, uint8_t byte_value, uint16_t byte) {
    return call_on_both_paths(0x00, routine, [&](GuestMachine& m) {
        m.fill(EVENT_FLAGS, 64, 0x00);
        m.write8(byte, byte_value);
        m.set_bc(number), m.set_de(0x5A3C), m.set_hl(0x1234);
        m.set_flags(false, false, false, true);
    });
}

TEST_P(EventFlag, PositionIsTheByteAndMask) {
    const Flag& f = GetParam();
    GuestCallOnBothPaths r = call_flag(FLAG_POSITION, f.number, 0, f.byte);
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.hl(), f.byte);
    EXPECT_EQ(c.regs.a, f.mask);
    EXPECT_EQ(c.regs.bc(), f.number);
    EXPECT_EQ(c.regs.de(), 0x5A3C);
}

// Set and clear return the whole new byte in A, while test returns the isolated bit; Z follows A
// in all three. With mask 0x04 and a byte of 0xFF, clear gives A = 0xFB and test gives A = 0x04.
TEST_P(EventFlag, SetClearAndTest) {
    const Flag& f = GetParam();
    struct Step {
        uint16_t routine;
        uint8_t before, after, a;
        bool z;
    };
    // The complement is computed as an int, so the cast is needed to cut it back to eight bits.
    const uint8_t others = uint8_t(~f.mask);
    const Step steps[] = {
        {FLAG_SET, 0x00, f.mask, f.mask, false},    {FLAG_SET, f.mask, f.mask, f.mask, false},    // already set
        {FLAG_SET, others, 0xFF, 0xFF, false},      {FLAG_CLEAR, f.mask, 0x00, 0x00, true},       // the last set bit
        {FLAG_CLEAR, 0xFF, others, others, false},  {FLAG_CLEAR, others, others, others, false},  // already clear
        {FLAG_TEST, f.mask, f.mask, f.mask, false}, {FLAG_TEST, 0xFF, 0xFF, f.mask, false},
        {FLAG_TEST, others, others, 0x00, true},    {FLAG_TEST, 0x00, 0x00, 0x00, true},
    };
    for (const Step& s : steps) {
        // Without the int conversion the uint8_t would be printed as a character.
        SCOPED_TRACE(testing::Message() << "routine $" << std::hex << s.routine << " byte before $" << int(s.before));
        GuestCallOnBothPaths r = call_flag(s.routine, f.number, s.before, f.byte);
        ASSERT_EQ(r.difference, "");
        const GuestCall& c = r.translated_call;
        ASSERT_TRUE(c.returned);
        EXPECT_EQ(r.translated.read8(f.byte), s.after);
        EXPECT_EQ(c.regs.a, s.a);
        EXPECT_EQ(c.regs.zf, s.z);
        EXPECT_FALSE(c.regs.cf);
        EXPECT_EQ(c.regs.hl(), f.byte);
        EXPECT_EQ(c.regs.bc(), f.number);
        EXPECT_EQ(c.regs.de(), 0x5A3C);
        // The other 63 bytes started at 0, so a write to a wrong address shows up here.
        for (uint16_t a = EVENT_FLAGS; a < EVENT_FLAGS + 64; ++a) {
            if (a != f.byte) {
                EXPECT_EQ(r.translated.read8(a), 0) << "byte $" << std::hex << a;
            }
        }
    }
}

// 7 and 8 straddle a byte boundary, 256 needs the high byte of BC, and 511 is the last bit of the
// 64 bytes.
INSTANTIATE_TEST_SUITE_P(Flags, EventFlag,
                         testing::Values(Flag{0, 0xD236, 0x80}, Flag{7, 0xD236, 0x01}, Flag{8, 0xD237, 0x80},
                                         Flag{13, 0xD237, 0x04}, Flag{256, 0xD256, 0x80}, Flag{511, 0xD275, 0x01}),
                         [](const testing::TestParamInfo<Flag>& info) { return std::to_string(info.param.number); });

// The number is eight bits wide, so the byte lies at most 31 past the array's start.
struct Bit {
    const char* name;
    uint16_t array;
    uint8_t number;
    uint16_t byte;
    uint8_t mask;
};

class BitArray : public testing::TestWithParam<Bit> {};

// The position is checked first, then the three routines that act on that bit.
TEST_P(BitArray, PositionSetClearAndTest) {
    const Bit& b = GetParam();
    auto call = [&](uint16_t routine, uint8_t before) {
        return call_on_both_paths(0x00, routine, [&](GuestMachine& m) {
            // Forty bytes reach past offset 31, the furthest a bit number can select.
            m.fill(b.array, 40, 0x00);
            m.write8(b.byte, before);
            m.set_a(b.number), m.set_hl(b.array), m.set_bc(0x7E81), m.set_de(0x5A3C);
        });
    };
    {
        GuestCallOnBothPaths r = call(BIT_POSITION, 0);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), b.byte);
        EXPECT_EQ(r.translated_call.regs.a, b.mask);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x7E81);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5A3C);
    }
    struct Step {
        uint16_t routine;
        uint8_t before, after, a;
        bool z;
    };
    const uint8_t others = uint8_t(~b.mask);
    const Step steps[] = {
        {BIT_SET, 0x00, b.mask, b.mask, false}, {BIT_SET, others, 0xFF, 0xFF, false},
        {BIT_CLEAR, b.mask, 0x00, 0x00, true},  {BIT_CLEAR, 0xFF, others, others, false},
        {BIT_TEST, 0xFF, 0xFF, b.mask, false},  {BIT_TEST, others, others, 0x00, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "routine $" << std::hex << s.routine << " byte before $" << int(s.before));
        GuestCallOnBothPaths r = call(s.routine, s.before);
        ASSERT_EQ(r.difference, "");
        const GuestCall& c = r.translated_call;
        ASSERT_TRUE(c.returned);
        EXPECT_EQ(r.translated.read8(b.byte), s.after);
        EXPECT_EQ(c.regs.a, s.a);
        EXPECT_EQ(c.regs.zf, s.z);
        EXPECT_FALSE(c.regs.cf);
        EXPECT_EQ(c.regs.hl(), b.byte);
        EXPECT_EQ(c.regs.bc(), 0x7E81);
        EXPECT_EQ(c.regs.de(), 0x5A3C);
    }
}

// CarryIntoH has 17 / 8 = 2, and 0xC4FE + 2 = 0xC500 changes the high byte of the address; the
// mask is 0x80 >> 1 = 0x40.
INSTANTIATE_TEST_SUITE_P(Bits, BitArray,
                         testing::Values(Bit{"MapBits0", MAP_BITS, 0, 0xD293, 0x80},
                                         Bit{"MapBits9", MAP_BITS, 9, 0xD294, 0x40},
                                         Bit{"MapBits31", MAP_BITS, 31, 0xD296, 0x01},
                                         Bit{"CarryIntoH", 0xC4FE, 17, 0xC500, 0x40},
                                         Bit{"Bit255", 0xC600, 255, 0xC61F, 0x01}),
                         [](const testing::TestParamInfo<Bit>& info) { return std::string(info.param.name); });

}  // namespace
