// The message tables in the image: every group table at its address with its
// counts, every text ended by its end code inside the table's space, $FF
// after the last text, and the texts other code relies on.
#include "message_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quillfire_test;

// Walks each MessageTableShape from its group table to the message lists and on to the texts. The
// plain TEST cases below take no parameter: one adds up the shape list, the others read chosen
// texts through the same address lookup. They only read, so they can run in any order.
class MessageTables : public testing::TestWithParam<MessageTableShape> {};

TEST_P(MessageTables, GroupsMessagesAndTextsFitTheirSpace) {
    const MessageTableShape& t = GetParam();
    // The first list follows the group table directly, so the first word also gives the table's
    // length. With one group at 0x4E35, a first word of 0x4E37 gives 2 / 2 = 1.
    const uint16_t first_list = rom_word(t.bank, t.groups);
    ASSERT_EQ((first_list - t.groups) / 2, int(t.counts.size()));
    uint16_t expected_list = first_list;
    uint16_t text_end = 0;
    for (int g = 0; g < int(t.counts.size()); ++g) {
        ASSERT_EQ(rom_word(t.bank, uint16_t(t.groups + 2 * g)), expected_list) << "group " << g;
        // Lists lie back to back with two bytes per message. Bank0EFirst has 12 groups at 0x402B,
        // so its lists start at 0x4043 and group 1's, after 15 messages, at 0x4061.
        expected_list = uint16_t(expected_list + 2 * t.counts[g]);
    }
    const uint16_t first_text = expected_list;  // the texts follow the last message table
    for (int g = 0; g < int(t.counts.size()); ++g) {
        for (int i = 0; i < t.counts[g]; ++i) {
            const uint16_t at = message_text_address(t.bank, t.groups, g, i);
            ASSERT_GE(at, first_text) << g << "/" << i;
            const std::vector<uint8_t> text = message_text(t.bank, at);
            // message_text gives up after its limit, so a text without an end code fails here.
            ASSERT_EQ(text.back(), 0xF0) << g << "/" << i;
            // The last address is inclusive, hence the - 1: the end code itself may sit on it.
            ASSERT_LE(at + text.size() - 1, t.last) << g << "/" << i;
            // Keeps the highest end seen, since the texts need not lie in message order.
            if (at + text.size() > text_end) text_end = uint16_t(at + text.size());
        }
    }
    for (unsigned a = text_end; a <= 0x7FFF && a <= t.last; ++a) ASSERT_EQ(rom_byte(t.bank, uint16_t(a)), 0xFF) << a;
}

INSTANTIATE_TEST_SUITE_P(Tables, MessageTables, testing::ValuesIn(message_table_shapes()),
                         [](const testing::TestParamInfo<MessageTableShape>& info) {
                             // The test framework needs unique names of plain letters and digits
                             // here.
                             return std::string(info.param.name);
                         });

TEST(MessageTables, CountsAgreeWithTheMessageNumbers) {
    int groups = 0, messages = 0;
    for (const MessageTableShape& t : message_table_shapes()) {
        groups += int(t.counts.size());
        for (int c : t.counts) messages += c;
    }
    // Both sums come from the shape list alone, with the two tables of bank 0x0E counted
    // separately.
    EXPECT_EQ(groups, 62);
    EXPECT_EQ(messages, 2292);
}

std::vector<uint8_t> text_of(uint8_t bank, uint16_t groups, int group, int index) {
    return message_text(bank, message_text_address(bank, groups, group, index));
}

// The message-list screen's own texts: a heading of two lines and page 0's
// labels that run on into the index symbols and message 2.
TEST(MessageTables, MessageListTextsHaveTheirShapes) {
    const uint16_t groups = 0x4E35;
    const uint16_t heading = message_text_address(0x08, groups, 0, 0);
    const uint16_t page0 = message_text_address(0x08, groups, 0, 1);
    const uint16_t page1 = message_text_address(0x08, groups, 0, 2);
    auto lines = [](uint8_t bank, uint16_t from, uint16_t to) {
        // Starts with one open line, so n breaks give n + 1 lines and a closing $F1 leaves an
        // empty last one.
        std::vector<std::vector<uint8_t>> out(1);
        for (uint16_t a = from; a < to; ++a) {
            const uint8_t b = rom_byte(bank, a);
            if (b == 0xF1) {
                out.emplace_back();
            } else {
                // Also rules out an end code: the heading runs straight into page 0, which is why
                // the next text's address marks where to stop.
                EXPECT_LT(b, 0xE0);
                out.back().push_back(b);
            }
        }
        return out;
    };
    const auto h = lines(0x08, heading, page0);
    ASSERT_EQ(h.size(), 3u);  // two lines, each ended by $F1
    EXPECT_LE(h[0].size(), 15u);
    EXPECT_LE(h[1].size(), 16u);
    EXPECT_TRUE(h[2].empty());
    const auto p = lines(0x08, page0, page1);
    // Four labels end in $F1; the fifth line is the sixteen symbols, with no break after them.
    ASSERT_EQ(p.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_LE(p[i].size(), 12u);
    std::vector<uint8_t> symbols;
    for (uint8_t d = 0; d < 16; ++d) symbols.push_back(d);
    EXPECT_EQ(p[4], symbols);
    for (int i = 2; i <= 15; ++i) {
        const std::vector<uint8_t> text = text_of(0x08, groups, 0, i);
        int breaks = 0;
        for (uint8_t b : text) breaks += b == 0xF1;
        EXPECT_EQ(breaks, 3) << i;
    }
    const std::vector<uint8_t> notice = text_of(0x08, groups, 0, 16);
    // The size includes the end code, so 15 bytes come before it.
    EXPECT_EQ(notice.size(), 16u);
}

TEST(MessageTables, TextsOtherCodeRelyOn) {
    EXPECT_EQ(text_of(0x0E, 0x402B, 3, 0), (std::vector<uint8_t>{0xF6, 0xF0}));
    EXPECT_EQ(text_of(0x0E, 0x525C, 3, 3), (std::vector<uint8_t>{0xF9, 0x00, 0xF0}));
    std::vector<uint8_t> symbols = {0xB0};
    for (uint8_t d = 0; d < 16; ++d) symbols.push_back(d);
    symbols.push_back(0xF0);
    EXPECT_EQ(text_of(0x0E, 0x402B, 0, 5), symbols);
    for (int i = 1; i <= 16; ++i) {
        // Leaves out the end code.
        const size_t n = text_of(0x0E, 0x402B, 3, i).size() - 1;
        EXPECT_GE(n, 3u) << i;
        EXPECT_LE(n, 4u) << i;
    }
    auto ends_with = [](const std::vector<uint8_t>& text, std::vector<uint8_t> codes) {
        // Compares the bytes just before the end code; the strict > leaves room for that code.
        return text.size() > codes.size() && std::equal(codes.begin(), codes.end(), text.end() - 1 - codes.size());
    };
    auto is_yes_no = [](uint8_t code) {
        return code == 0xE0 || code == 0xE3 || code == 0xE6 || code == 0xE7 || code == 0xFF;
    };
    for (int i : {4, 6}) {
        const std::vector<uint8_t> text = text_of(0x0E, 0x525C, 3, i);
        EXPECT_TRUE(is_yes_no(text[text.size() - 2])) << i;
        // $F9 takes one argument, so the pair must stand together.
        const std::vector<uint8_t> insert = {0xF9, 0x00};
        EXPECT_NE(std::search(text.begin(), text.end(), insert.begin(), insert.end()), text.end()) << i;
    }
    for (int i : {7, 8}) EXPECT_TRUE(ends_with(text_of(0x0E, 0x525C, 3, i), {0xF7})) << i;
    for (int i : {0x02, 0x3E, 0x40}) {
        const std::vector<uint8_t> text = text_of(0x2B, 0x4016, 1, i);
        EXPECT_TRUE(is_yes_no(text[text.size() - 2])) << i;
    }
    for (int i : {0x19, 0x23, 0x2B, 0x2F}) {
        const std::vector<uint8_t> text = text_of(0x2A, 0x4016, 0, i);
        EXPECT_TRUE(text[text.size() - 2] == 0xE0 || text[text.size() - 2] == 0xE3) << i;
    }
}

}  // namespace
