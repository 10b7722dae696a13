// Message numbers on both paths: the bank, group and index each range gives,
// the overflow banks reached through the first bank's stub, and the caller's
// bank mapped again with A = its number.
#include <gtest/gtest.h>

#include <string>

#include "guest_machine.h"
#include "translation_checks.h"
#include "message_tables.h"
#include "message_text_machine.h"

namespace {

using namespace quillfire_test;

struct Number {
    uint16_t number;
    uint8_t bank, group, index;
    uint16_t groups;  // the group table the open routine is given
};

constexpr uint8_t CALLER_BANK = 0x05;

class MessageNumber : public testing::TestWithParam<Number> {};

TEST_P(MessageNumber, OpensTheMessageInItsBank) {
    const Number& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x1B09,
        [&](GuestMachine& m) {
            prepare_text(m);
            m.map_bank(CALLER_BANK);
            m.set_hl(k.number);
        });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const GuestCall& c = r.translated_call;
    EXPECT_EQ(m.read8(MSG_GROUP), k.group);
    EXPECT_EQ(m.read8(MSG_INDEX), k.index);
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(m.read8(TEXT_BANK), k.bank);
    EXPECT_EQ(m.read8(TEXT_STATE), 1);
    EXPECT_EQ(c.regs.a, CALLER_BANK);
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    // F as the range test left it: the bound H lies below, or H = $25 or more.
    const uint8_t high = uint8_t(k.number >> 8);
    EXPECT_EQ(c.regs.cf, high < 0x25);
    EXPECT_EQ(c.regs.zf, high == 0x25);
    EXPECT_TRUE(c.regs.nf);
}

std::string number_name(const testing::TestParamInfo<Number>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "Number%04X", info.param.number);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ranges, MessageNumber,
                         testing::Values(Number{0x0000, 0x22, 0, 0x00, 0x4073}, Number{0x0217, 0x22, 2, 0x17, 0x4073},
                                         Number{0x0218, 0x2C, 0, 0x00, 0x4016}, Number{0x022C, 0x2C, 0, 0x14, 0x4016},
                                         Number{0x0300, 0x23, 0, 0x00, 0x4016}, Number{0x0D35, 0x24, 7, 0x35, 0x4052},
                                         Number{0x0E00, 0x2C, 1, 0x00, 0x4016}, Number{0x0F0C, 0x2C, 2, 0x0C, 0x4016},
                                         Number{0x1000, 0x25, 0, 0x00, 0x404F}, Number{0x1400, 0x2C, 3, 0x00, 0x4016},
                                         Number{0x1C23, 0x2C, 4, 0x23, 0x4016}, Number{0x2300, 0x2D, 0, 0x00, 0x4016},
                                         Number{0x2401, 0x2D, 1, 0x01, 0x4016}, Number{0x2500, 0x2A, 0, 0x00, 0x4016},
                                         // the first and last high byte of the other ranges
                                         Number{0x0500, 0x23, 2, 0x00, 0x4016}, Number{0x1300, 0x25, 3, 0x00, 0x404F},
                                         Number{0x1500, 0x26, 0, 0x00, 0x4016}, Number{0x1800, 0x26, 3, 0x00, 0x4016},
                                         Number{0x1900, 0x27, 0, 0x00, 0x404F}, Number{0x1B00, 0x27, 2, 0x00, 0x404F},
                                         Number{0x1D00, 0x28, 0, 0x00, 0x4016}, Number{0x1F00, 0x28, 2, 0x00, 0x4016},
                                         Number{0x2000, 0x29, 0, 0x00, 0x404F}, Number{0x2200, 0x29, 2, 0x00, 0x404F},
                                         Number{0x2800, 0x2A, 3, 0x00, 0x4016}),
                         number_name);

}  // namespace
