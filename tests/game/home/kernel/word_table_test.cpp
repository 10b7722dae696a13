// The word-table lookup on both paths: the word at table + 2 * index, with
// the doubling wrapping in 8 bits and the carry into H across a page.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

struct Lookup {
    const char* name;
    uint16_t table;
    uint8_t index;
    int entry;  // the entry that is read
};

// Entry n of a table holds $A000 + n * $0101 + 1.
constexpr uint16_t word_of(int entry) { return uint16_t(0xA001 + entry * 0x0101); }

class WordTable : public testing::TestWithParam<Lookup> {};

TEST_P(WordTable, ReturnsTheWordOfTheIndex) {
    const Lookup& l = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0EB4, [&](GuestMachine& m) {
        for (int n = 0; n < 128; ++n) {
            m.write8(uint16_t(l.table + 2 * n), uint8_t(word_of(n)));
            m.write8(uint16_t(l.table + 2 * n + 1), uint8_t(word_of(n) >> 8));
        }
        m.set_a(l.index), m.set_hl(l.table), m.set_bc(0x1122), m.set_de(0x3344);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.hl(), word_of(l.entry));
    EXPECT_EQ(c.regs.a, uint8_t(word_of(l.entry)));
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
}

INSTANTIATE_TEST_SUITE_P(Indices, WordTable,
                         testing::Values(Lookup{"First", 0xC400, 0, 0}, Lookup{"Second", 0xC400, 1, 1},
                                         Lookup{"Last", 0xC400, 127, 127}, Lookup{"128Wraps", 0xC400, 128, 0},
                                         Lookup{"255Wraps", 0xC400, 255, 127}, Lookup{"BeforeThePage", 0xC4F0, 7, 7},
                                         Lookup{"AcrossThePage", 0xC4F0, 8, 8},
                                         Lookup{"EntrySplitByThePage", 0xC4F1, 7, 7},
                                         Lookup{"AcrossThePageLast", 0xC4F1, 127, 127}),
                         [](const testing::TestParamInfo<Lookup>& info) { return std::string(info.param.name); });

}  // namespace
