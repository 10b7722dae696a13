// The restart and interrupt vectors: the bytes of the vector page, the jump
// table of rst $00 with its tables in work RAM, the far call of rst $10
// through nested banks, and the serial vector's reti.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

TEST(VectorPage, HoldsTheVectorsAndFillerElsewhere) {
    struct Run {
        uint16_t at;
        std::vector<uint8_t> bytes;
    };
    const Run runs[] = {
        // pop hl; add a,a; add a,l; ld l,a; jr nc,+1; inc h; ld a,[hli]; ld h,[hl] ($0008); ld l,a; jp hl
        {0x0000, {0xE1, 0x87, 0x85, 0x6F, 0x30, 0x01, 0x24, 0x2A, 0x66, 0x6F, 0xE9}},
        // ld a,[$4000]; push af; ld a,b; ld [$2100],a; rst $30 ($0018); pop af; ld [$2100],a; ret
        {0x0010, {0xFA, 0x00, 0x40, 0xF5, 0x78, 0xEA, 0x00, 0x21, 0xF7, 0xF1, 0xEA, 0x00, 0x21, 0xC9}},
        {0x0030, {0xE9}},                    // jp hl
        {0x0040, {0xF3, 0xC3, 0x5B, 0x03}},  // di; jp $035B
        {0x0048, {0xC3, 0xE8, 0x22}},        // jp $22E8
        {0x0058, {0xD9}},                    // reti
        // ld c,$80; ld b,5; ld hl,$0096; ld a,[hli]; ld [c],a; inc c; dec b; jr nz; ret
        {0x0080, {0x0E, 0x80, 0x06, 0x05, 0x21, 0x96, 0x00, 0x2A, 0xE2, 0x0C, 0x05, 0x20, 0xFA, 0xC9}},
        {0x008E, {0x01, 0x46, 0x29, 0x3E, 0xC0, 0xC3, 0x80, 0xFF}},  // ld bc,$2946; ld a,$C0; jp $FF80
        {0x0096, {0xE2, 0x05, 0x20, 0xFD, 0xC9}},                    // the routine for high RAM
    };
    std::vector<uint8_t> expected(0x100, 0xFF);
    for (const Run& r : runs) std::copy(r.bytes.begin(), r.bytes.end(), expected.begin() + r.at);
    const std::vector<uint8_t> page(rom_data, rom_data + 0x100);
    for (size_t a = 0; a < page.size(); ++a) EXPECT_EQ(page[a], expected[a]) << "at $" << std::hex << a;
}

// Jump tables: `rst $00` at `rst_at` and 128 entries after it; entry n leads
// to a target of its own, which stores n in MARK and returns with A and the
// flags as it found them.
constexpr uint16_t TARGETS = 0xD000;  // 8 bytes a target
constexpr uint16_t MARK = 0xD7FF;
constexpr uint16_t target_of(int entry) { return uint16_t(TARGETS + 8 * entry); }

void put_jump_table(GuestMachine& m, uint16_t rst_at) {
    GuestCode targets(TARGETS);
    for (int n = 0; n < 128; ++n) targets.push_af().ld_a(uint8_t(n)).store_a(MARK).pop_af().ret();
    targets.put(m);
    GuestCode table(rst_at);
    table.rst(0x00);
    for (int n = 0; n < 128; ++n) table.word(target_of(n));
    table.put(m);
}

struct JumpCase {
    const char* name;
    uint16_t rst_at;
    uint8_t index;
    int entry;
};

class JumpTable : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpTable, ContinuesAtTheEntryWithItsAddressInHl) {
    const JumpCase& j = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, j.rst_at, [&](GuestMachine& m) {
        put_jump_table(m, j.rst_at);
        m.write8(MARK, 0xEE);
        m.set_a(j.index), m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_EQ(r.translated.read8(MARK), j.entry) << "the target that ran";
    EXPECT_EQ(c.regs.hl(), target_of(j.entry));
    EXPECT_EQ(c.regs.a, uint8_t(target_of(j.entry)));
    EXPECT_EQ(c.regs.bc(), 0x1234);
    EXPECT_EQ(c.regs.de(), 0x5678);
    EXPECT_EQ(c.regs.sp, GuestOptions{}.stack) << "the table's address is taken off the stack";
    // The flags of the address arithmetic: add a,l, then inc h when that carries.
    const unsigned low = uint8_t(j.rst_at + 1), high = uint8_t((j.rst_at + 1) >> 8), doubled = uint8_t(2 * j.index);
    const bool carry = low + doubled > 0xFF;
    EXPECT_EQ(c.regs.cf, carry);
    EXPECT_EQ(c.regs.hf, carry ? (high & 0xF) == 0xF : (low & 0xF) + (doubled & 0xF) > 0xF);
    EXPECT_EQ(c.regs.zf, carry ? uint8_t(high + 1) == 0 : uint8_t(low + doubled) == 0);
    EXPECT_FALSE(c.regs.nf);
}

INSTANTIATE_TEST_SUITE_P(
    Indices, JumpTable,
    testing::Values(JumpCase{"Zero", 0xD8FF, 0, 0}, JumpCase{"One", 0xD8FF, 1, 1}, JumpCase{"Last", 0xD8FF, 127, 127},
                    JumpCase{"128WrapsToEntry0", 0xD8FF, 128, 0}, JumpCase{"130WrapsToEntry2", 0xD8FF, 130, 2},
                    JumpCase{"255WrapsToEntry127", 0xD8FF, 255, 127},
                    JumpCase{"AcrossAPageBeforeTheCarry", 0xD9F7, 3, 3},
                    JumpCase{"AcrossAPageCarryToLowByteZero", 0xD9F7, 4, 4},
                    JumpCase{"AcrossAPageLast", 0xD9F7, 127, 127}, JumpCase{"AcrossAPageIndexWraps", 0xD9F7, 0x84, 4},
                    JumpCase{"EntrySplitByThePage", 0xD9F8, 3, 3}, JumpCase{"AfterTheSplitEntry", 0xD9F8, 4, 4}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// Far calls from bank 0 code (here in work RAM) while bank 5 is mapped, to a
// routine "in bank 9" that far-calls one "in bank 12". Each callee records A,
// the byte at $4000 and the six bytes on top of its stack; the bank-9 one
// also records A and $4000 after its own far call, and both return with A
// and the flags changed.
constexpr uint16_t OUTER = 0xD400, INNER_9 = 0xD440, INNER_12 = 0xD480;
constexpr uint16_t RECORD_9 = 0xD500, RECORD_12 = 0xD510;  // A, bank, 6 stack bytes, A after, bank after

struct FarCallFixture {
    uint16_t outer_return = 0;  // the outer caller's address after its rst $10
    uint16_t inner_return = 0;  // the bank-9 routine's address after its rst $10
};

FarCallFixture put_far_calls(GuestMachine& m, bool carry) {
    FarCallFixture f;
    GuestCode outer(OUTER);
    outer.ld_hl(INNER_9).ld_b(9).op({0x37});  // scf
    if (!carry) outer.op({0x3F});             // ccf
    outer.rst(0x10);
    f.outer_return = outer.here();
    outer.ret();
    outer.put(m);

    GuestCode inner9(INNER_9);
    inner9.store_a(RECORD_9).load_a(0x4000).store_a(RECORD_9 + 1).copy_stack_to(RECORD_9 + 2, 6);
    inner9.ld_hl(INNER_12).ld_b(12).rst(0x10);
    f.inner_return = inner9.here();
    inner9.store_a(RECORD_9 + 8).load_a(0x4000).store_a(RECORD_9 + 9);
    inner9.ld_a(0x99).op({0xAF}).ret();  // xor a: Z set, carry clear
    inner9.put(m);

    GuestCode inner12(INNER_12);
    inner12.store_a(RECORD_12).load_a(0x4000).store_a(RECORD_12 + 1).copy_stack_to(RECORD_12 + 2, 6);
    inner12.ld_a(0xCC).op({0x37}).ret();  // scf
    inner12.put(m);
    return f;
}

class FarCall : public testing::TestWithParam<bool> {};

TEST_P(FarCall, NestsBanksAndRestoresTheCallersBankAndFlags) {
    const bool carry = GetParam();
    FarCallFixture f;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, OUTER, [&](GuestMachine& m) {
        f = put_far_calls(m, carry);
        m.map_bank(5);
        m.set_flags(true, true, true, !carry);
        m.set_de(0x4455);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    GuestMachine& m = r.translated;
    const uint16_t stack = GuestOptions{}.stack;
    // The outer caller's flags at its rst: Z as set, N and H cleared by scf/ccf.
    const uint8_t caller_flags = uint8_t(0x80 | (carry ? 0x10 : 0x00));

    const std::vector<uint8_t> at_9 = m.read(RECORD_9, 10);
    EXPECT_EQ(at_9[0], 9) << "A = B";
    EXPECT_EQ(at_9[1], 9) << "bank 9 mapped";
    EXPECT_EQ(at_9[2] | at_9[3] << 8, 0x0019) << "the far call's own return";
    EXPECT_EQ(at_9[4], caller_flags) << "the saved F";
    EXPECT_EQ(at_9[5], 5) << "the saved A: the bank mapped at the call";
    EXPECT_EQ(at_9[6] | at_9[7] << 8, f.outer_return) << "the caller's return";
    EXPECT_EQ(at_9[8], 9) << "A after the nested far call";
    EXPECT_EQ(at_9[9], 9) << "bank 9 mapped again after the nested far call";

    const std::vector<uint8_t> at_12 = m.read(RECORD_12, 8);
    EXPECT_EQ(at_12[0], 12);
    EXPECT_EQ(at_12[1], 12);
    EXPECT_EQ(at_12[2] | at_12[3] << 8, 0x0019);
    EXPECT_EQ(at_12[5], 9);
    EXPECT_EQ(at_12[6] | at_12[7] << 8, f.inner_return);

    EXPECT_EQ(c.regs.a, 5) << "the bank mapped before the call";
    EXPECT_EQ(m.read8(0x4000), 5);
    EXPECT_EQ(c.regs.cf, carry);
    EXPECT_TRUE(c.regs.zf);
    EXPECT_FALSE(c.regs.nf);
    EXPECT_FALSE(c.regs.hf);
    EXPECT_EQ(c.regs.b, 12) << "B, C, D, E, H, L as the callee left them";
    EXPECT_EQ(c.regs.de(), RECORD_12 + 8);
    EXPECT_EQ(c.regs.sp, stack);
}

INSTANTIATE_TEST_SUITE_P(Carry, FarCall, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "CarrySet" : "CarryClear");
});

// rst $30 jumps to HL.
TEST(Restart30, JumpsToHl) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0030, [](GuestMachine& m) {
        GuestCode target(0xD600);
        target.ld_a(0x42).ret();
        target.put(m);
        m.set_hl(0xD600);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0x42);
}

// The serial vector returns at once and enables interrupts.
TEST(SerialVector, ReturnsWithInterruptsEnabled) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0058, [](GuestMachine& m) { m.set_a(0x77); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.cycles, 16u);
    EXPECT_EQ(r.translated_call.regs.a, 0x77);
    EXPECT_EQ(r.translated.ctx().ime, 1);
}

}  // namespace
