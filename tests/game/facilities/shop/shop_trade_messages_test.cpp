// The shops' buying and selling messages as their sources give them, for
// both games (bank $24 group 7, bank $2A group 3) and both kinds of shop
// (message bases from index 2 and 3): each message shown is written, ends,
// inserts exactly what the steps prepare before it (the member's name, the
// item's word, an amount) and, with the widest of each (8, 9 and 5
// characters), fits two lines of its group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "facilities/message_sources.h"

namespace {

using namespace quillfire_test::facility;

struct ShownMessage {
    int number;
    bool name, item, amount;
};

// Facility messages of the first kind of shop and of the second.
const std::vector<ShownMessage> FIRST_KIND = {
    {0x00, false, false, false}, {0x02, false, false, false}, {0x04, false, false, false},
    {0x06, false, true, false},  {0x09, false, false, false}, {0x0B, true, false, false},
    {0x0D, false, false, false}, {0x0E, false, false, false}, {0x10, false, false, false},
    {0x12, true, false, false},  {0x14, true, false, false},  {0x15, true, false, false},
    {0x18, false, false, true},  {0x1A, false, false, false}, {0x1B, false, false, false},
    {0x1D, true, true, false},   {0x1E, false, false, false}, {0x20, false, false, false},
    {0x22, false, false, false}, {0x24, false, false, false}, {0x25, false, false, false},
    {0x26, false, false, false}, {0x28, false, false, false}, {0x2A, true, false, false},
    {0x2C, false, false, false}, {0x2E, false, true, true},   {0x30, false, false, false},
    {0x32, false, false, false}};
const std::vector<ShownMessage> SECOND_KIND = {
    {0x00, false, false, false}, {0x02, false, false, false}, {0x04, false, false, false},
    {0x06, false, true, false},  {0x07, false, true, false},  {0x09, false, false, false},
    {0x0B, true, false, false},  {0x0D, false, false, false}, {0x0E, false, false, false},
    {0x10, false, false, false}, {0x12, true, false, false},  {0x15, true, false, false},
    {0x16, true, false, false},  {0x18, false, false, true},  {0x1B, false, false, false},
    {0x1C, true, true, false},   {0x1E, false, false, false}, {0x20, false, false, false},
    {0x22, false, false, false}, {0x24, false, false, false}, {0x25, false, false, false},
    {0x26, false, false, false}, {0x28, false, false, false}, {0x2A, true, false, false},
    {0x2C, false, false, false}, {0x2E, false, true, true},   {0x30, false, false, false},
    {0x32, false, false, false}};

void check(const char* source, int group_number) {
    const sm83msg::MessageTable t = table(source);
    ASSERT_GT(t.groups.size(), size_t(group_number));
    const sm83msg::Group& group = t.groups[size_t(group_number)];
    for (int kind = 0; kind < 2; ++kind) {
        for (const ShownMessage& s : kind == 0 ? FIRST_KIND : SECOND_KIND) {
            const size_t index = size_t(2 + kind + s.number);
            const std::string name = std::string(source) + " " + std::to_string(group_number) + "/$" +
                                     hex2(int(index)) + " (shop " + std::to_string(kind) + ", message $" +
                                     hex2(s.number) + ")";
            ASSERT_LT(index, group.messages.size()) << name;
            const sm83msg::Message& message = group.messages[index];
            EXPECT_TRUE(message.written) << name;
            EXPECT_FALSE(message.runs_on) << name;
            std::vector<uint8_t> shown;
            int names = 0, items = 0, amounts = 0;
            for (size_t i = 0; i < message.bytes.size(); ++i) {
                const uint8_t b = message.bytes[i];
                const int arg = b == ARG && i + 1 < message.bytes.size() ? message.bytes[i + 1] : -1;
                if (b == NAME) {
                    shown.insert(shown.end(), 8, 0x0A), ++names;
                } else if (arg == 0x1B) {
                    shown.insert(shown.end(), 9, 0x0A), ++items, ++i;
                } else if (arg == 0x2A) {
                    shown.insert(shown.end(), 5, 0x09), ++amounts, ++i;
                } else {
                    shown.push_back(b);
                }
            }
            EXPECT_EQ(names, s.name ? 1 : 0) << name;
            EXPECT_EQ(items, s.item ? 1 : 0) << name;
            EXPECT_EQ(amounts, s.amount ? 1 : 0) << name;
            EXPECT_EQ(std::count(shown.begin(), shown.end(), ARG), 0) << name << " inserts nothing else";
            EXPECT_LE(sm83msg::longest_line(shown), group.line_limit) << name;
            EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1) << name;
        }
    }
}

TEST(ShopTradeMessageSources, FirstGame) { check("bank24.txt", 7); }
TEST(ShopTradeMessageSources, SecondGame) { check("bank2a.txt", 3); }

// The member window's title: the three tiles of its canvas and the fourth
// that the window shows beside them.
TEST(ShopTradeMessageSources, TheMemberWindowsTitleFitsItsFourTiles) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    const sm83msg::Message& title = t.groups[9].messages[8];
    EXPECT_TRUE(title.written);
    EXPECT_LE(sm83msg::longest_line(title.bytes), 4);
}

}  // namespace
