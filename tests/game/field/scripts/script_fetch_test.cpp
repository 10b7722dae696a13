// The word fetch at $4001 of the script banks $11-$13, the runner's fetch
// that chooses among them, and their bare returns at $4050/$4051, on both
// paths: the group and word tables at their places,
// BC/HL/DE/A for a word, a word index of $0100, nothing written; the three
// heads the same bytes; each group's script count as its word table holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The fetch is steered by these RAM bytes alone: the group picks a word table, the index picks a
// script in it, and the 16-bit word index at SCRIPT_PC counts words, not bytes, from the script's
// start.
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_PC = 0xD07A;
// The table follows directly on the bare returns at 0x4050 and 0x4051. It has one two-byte entry
// per group number, so group 0x0E is looked up at 0x4052 + 0x1C = 0x406E.
constexpr uint16_t GROUP_TABLE = 0x4052;

// Groups 0x00-0x0D live in bank 0x11, 0x0E-0x2D in 0x12 and the rest in 0x13. Group 0xFF would
// also give 0x13 here, though the runner fetches nothing for it, so that case is tested without
// this helper.
uint8_t bank_of_group(uint8_t group) { return group < 0x0E ? 0x11 : group < 0x2E ? 0x12 : 0x13; }

// Leaves `bank` mapped in the machine. Call it on a finished run, or map the bank again before
// reading or calling anything that relies on another one.
uint16_t rom16(GuestMachine& m, uint8_t bank, uint16_t address) {
    m.map_bank(bank);
    return read16(m, address);
}

struct Fetch {
    const char* name;
    uint8_t group, index;
    uint16_t pc;
    uint16_t group_words, first_word;  // the group's word table, the script's first word
};

// The rows with word index 0x0100 matter for A, which returns the high byte of the index: with
// index 0 alone, a fetch that simply cleared A would pass.
const Fetch FETCHES[] = {
    {"Group00FirstWord", 0x00, 0, 0x0000, 0x40BC, 0x40C8},
    {"Group0EFirstWord", 0x0E, 0, 0x0000, 0x40C0, 0x40EC},
    {"Group00WordIndex0100", 0x00, 0, 0x0100, 0x40BC, 0x40C8},
    {"Group0EWordIndex0100", 0x0E, 0, 0x0100, 0x40C0, 0x40EC},
};

class ScriptFetch : public testing::TestWithParam<Fetch> {};

TEST_P(ScriptFetch, ReturnsTheWordItsAddressAndTheScriptStart) {
    const Fetch& f = GetParam();
    const uint8_t bank = bank_of_group(f.group);
    GuestCallOnBothPaths r = call_on_both_paths(bank, 0x4001, [&](GuestMachine& m) {
        // The fill has to come first, since it would otherwise overwrite the group, index and word
        // index that choose the word.
        fill_ram(m, 0x5A);
        m.write8(SCRIPT_GROUP, f.group), m.write8(SCRIPT_INDEX, f.index), write16(m, SCRIPT_PC, f.pc);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The ROM tables are checked against the literal addresses before the registers, so a wrong
    // table can be told from a wrong fetch.
    EXPECT_EQ(rom16(m, bank, uint16_t(GROUP_TABLE + 2 * f.group)), f.group_words);
    EXPECT_EQ(rom16(m, bank, uint16_t(f.group_words + 2 * f.index)), f.first_word);
    const GuestRegisters& regs = r.translated_call.regs;
    // For group 0x0E with word index 0x0100, the script starts at 0x40EC and the word lies at
    // 0x40EC + 0x0200 = 0x42EC.
    const uint16_t word_at = uint16_t(f.first_word + 2 * f.pc);
    EXPECT_EQ(regs.de(), f.first_word);
    EXPECT_EQ(regs.hl(), word_at);
    EXPECT_EQ(regs.bc(), rom16(m, bank, word_at));
    EXPECT_EQ(regs.a, f.pc >> 8);
    // Nothing written below the harness's stack.
    for (uint16_t a = 0xC000; a < 0xDB00; ++a) {
        // These four bytes hold the test's own set-up, not the 0x5A fill. The word index takes two
        // of them.
        if (a != SCRIPT_GROUP && a != SCRIPT_INDEX && a != SCRIPT_PC && a != SCRIPT_PC + 1) {
            ASSERT_EQ(m.read8(a), 0x5A) << std::hex << a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptFetch, testing::ValuesIn(FETCHES),
                         [](const testing::TestParamInfo<Fetch>& info) { return std::string(info.param.name); });

TEST(ScriptFetch, SixteenBitWordIndexWrapsWithinTheAddressSpace) {
    // A word index whose doubling passes bit 15 of the address.
    GuestCallOnBothPaths r = call_on_both_paths(0x11, 0x4001, [](GuestMachine& m) {
        // Doubling 0xE000 gives 0x1C000, of which 16 bits keep 0xC000. Added to the script start
        // 0x40C8 this passes 0xFFFF again, so HL comes back as 0x00C8.
        m.write8(SCRIPT_GROUP, 0), m.write8(SCRIPT_INDEX, 0), write16(m, SCRIPT_PC, 0xE000);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.hl(), uint16_t(0x40C8 + 0xC000));
    EXPECT_EQ(r.translated_call.regs.a, 0xE0);
}

// The runner's fetch 10:654F far-calls the fetch of the group's bank: the
// same word, address and script start as that bank's own fetch, on both
// sides of each bank boundary.
class RunnerFetch : public testing::TestWithParam<uint8_t> {};

TEST_P(RunnerFetch, GivesWhatTheFetchOfTheGroupsBankGives) {
    const uint8_t group = GetParam();
    // One set-up serves both calls, so the entry point and its bank are all that differs between
    // them. Word index 3 keeps DE and HL apart: HL must be DE + 6.
    const auto set_up = [&](GuestMachine& m) {
        m.write8(SCRIPT_GROUP, group), m.write8(SCRIPT_INDEX, 0), write16(m, SCRIPT_PC, 0x0003);
    };
    GuestCallOnBothPaths runner = call_on_both_paths(0x10, 0x654F, set_up);
    GuestCallOnBothPaths bank = call_on_both_paths(bank_of_group(group), 0x4001, set_up);
    ASSERT_EQ(runner.difference, "");
    ASSERT_EQ(bank.difference, "");
    ASSERT_TRUE(runner.translated_call.returned);
    EXPECT_EQ(runner.translated_call.regs.bc(), bank.translated_call.regs.bc());
    EXPECT_EQ(runner.translated_call.regs.de(), bank.translated_call.regs.de());
    EXPECT_EQ(runner.translated_call.regs.hl(), bank.translated_call.regs.hl());
}

INSTANTIATE_TEST_SUITE_P(Groups, RunnerFetch, testing::Values(0x00, 0x0D, 0x0E, 0x2D, 0x2E, 0x30),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Group%02X", info.param);
                             return std::string(name);
                         });

TEST(RunnerFetch, GroupFFFetchesNothingAndKeepsBCDEAndHL) {
    GuestCallOnBothPaths r = call_on_both_paths(0x10, 0x654F, [](GuestMachine& m) {
        fill_ram(m, 0x5A);
        m.write8(SCRIPT_GROUP, 0xFF), m.write8(SCRIPT_INDEX, 0), write16(m, SCRIPT_PC, 0);
        // Each register pair gets its own value, so clearing a pair or swapping two of them would
        // be noticed. A is not checked, as the fetch may change it here.
        m.set_bc(0x3456), m.set_de(0x789A), m.set_hl(0xBCDE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.bc(), 0x3456);
    EXPECT_EQ(regs.de(), 0x789A);
    EXPECT_EQ(regs.hl(), 0xBCDE);
    for (uint16_t a = 0xC000; a < 0xDB00; ++a) {
        if (a != SCRIPT_GROUP && a != SCRIPT_INDEX && a != SCRIPT_PC && a != SCRIPT_PC + 1) {
            ASSERT_EQ(r.translated.read8(a), 0x5A) << std::hex << a;
        }
    }
}

struct BareReturn {
    uint8_t bank;
    uint16_t address;
};

class ScriptBankReturn : public testing::TestWithParam<BareReturn> {};

TEST_P(ScriptBankReturn, ChangesNoRegisterAndNoFlag) {
    const BareReturn& b = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(b.bank, b.address, [](GuestMachine& m) {
        // Zero and half carry are set while subtract and carry are clear, so code that forced the
        // flags all on or all off would fail.
        m.set_a(0x12), m.set_bc(0x3456), m.set_de(0x789A), m.set_hl(0xBCDE), m.set_flags(true, false, true, false);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.a, 0x12);
    EXPECT_EQ(regs.bc(), 0x3456);
    EXPECT_EQ(regs.de(), 0x789A);
    EXPECT_EQ(regs.hl(), 0xBCDE);
    EXPECT_TRUE(regs.zf && regs.hf && !regs.nf && !regs.cf);
    // Sixteen clock cycles are what a single unconditional RET takes on the Game Boy, so nothing
    // else may run before it.
    EXPECT_EQ(r.translated_call.cycles, 16u);
}

INSTANTIATE_TEST_SUITE_P(Entries, ScriptBankReturn,
                         testing::Values(BareReturn{0x11, 0x4050}, BareReturn{0x11, 0x4051}, BareReturn{0x12, 0x4050},
                                         BareReturn{0x12, 0x4051}, BareReturn{0x13, 0x4050},
                                         BareReturn{0x13, 0x4051}),
                         [](const testing::TestParamInfo<BareReturn>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Bank%02X_%04X", info.param.bank, info.param.address);
                             return std::string(name);
                         });

TEST(ScriptBanks, HeadsAreTheSameBytesAfterTheBankNumber) {
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(0x11);
    // Takes the 0x51 bytes from 0x4001 up to the group table. The byte at 0x4000 is left out
    // because it holds the bank's own number, and the tables differ from bank to bank.
    const std::vector<uint8_t> head = m.read(0x4001, 0x4052 - 0x4001);
    for (uint8_t bank : {uint8_t(0x11), uint8_t(0x12), uint8_t(0x13)}) {
        m.map_bank(bank);
        EXPECT_EQ(m.read8(0x4000), bank);
        EXPECT_EQ(m.read(0x4001, head.size()), head) << int(bank);
    }
}

// The word table of a group ends where its first script begins.
TEST(ScriptBanks, EachGroupHoldsItsScriptCountAndOtherGroupsPointAtTheFiller) {
    // Indexed by group number across all three banks: entries 0-13 belong to bank 0x11, 14-45 to
    // bank 0x12 and 46-54 to bank 0x13. The totals checked per bank below are the sums of these
    // stretches.
    const int counts[] = {6,  49, 26, 20, 25, 28, 30, 4, 49, 19, 25, 23, 10, 22, 22, 20, 24, 23, 21,
                          28, 2,  9,  4,  7,  3,  3,  5, 3,  1,  4,  3,  3,  2,  2,  4,  2,  3,  8,
                          6,  1,  20, 2,  2,  12, 6,  8, 6,  14, 19, 6,  13, 11, 3,  35, 8};
    const uint16_t fillers[] = {0x7D62, 0x7716, 0x7186};
    GuestMachine m(GuestPath::Interpreted);
    for (uint8_t bank = 0x11; bank <= 0x13; ++bank) {
        const uint16_t filler = fillers[bank - 0x11];
        // Bank 0x11 has two entries fewer, and its first word table follows at once: 0x4052 + 2 *
        // 53 = 0x40BC, the table of group 0. With 55 entries bank 0x12 reaches 0x40C0, the table
        // of group 0x0E.
        const int entries = bank == 0x11 ? 53 : 55;
        int total = 0;
        for (int g = 0; g < entries; ++g) {
            const uint16_t table = rom16(m, bank, uint16_t(GROUP_TABLE + 2 * g));
            if (bank_of_group(uint8_t(g)) != bank) {
                EXPECT_EQ(table, filler) << "bank " << int(bank) << " group " << g;
                continue;
            }
            // The first entry doubles as the end of the table, so its distance from the table's
            // start gives the count. For group 0 that is (0x40C8 - 0x40BC) / 2 = 6.
            const uint16_t first = rom16(m, bank, table);
            EXPECT_EQ((first - table) / 2, counts[g]) << "group " << g;
            EXPECT_EQ(table % 2, 0) << "group " << g;
            for (int i = 0; i < counts[g]; ++i) {
                const uint16_t script = rom16(m, bank, uint16_t(table + 2 * i));
                EXPECT_TRUE(script >= first && script < filler && script % 2 == 0) << "group " << g << " " << i;
            }
            total += counts[g];
        }
        EXPECT_EQ(total, bank == 0x11 ? 336 : bank == 0x12 ? 263 : 115);
        // The filler is shaped like a word table with one script: its entry points at the next
        // word, which is 0xFFFF. In bank 0x11, 0x7D62 holds 0x7D64. A lookup of a foreign group
        // therefore still lands on defined bytes.
        EXPECT_EQ(rom16(m, bank, filler), filler + 2);
        EXPECT_EQ(rom16(m, bank, uint16_t(filler + 2)), 0xFFFF);
    }
}

}  // namespace
