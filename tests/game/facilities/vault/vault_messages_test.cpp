// The texts of the facilities of bank $1D as their sources give them: the
// menu texts fit the menu canvas (lines of four tiles), the item lines fit
// the list windows' nine-tile name lines, and the facility messages the
// vault, the item counter and the item-swap facility show are there, each
// fitting the message window with the widest amount or names it inserts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "facilities/message_sources.h"

namespace {

using namespace quillfire_test::facility;

// The glyph count of each line of a text of plain glyphs and line codes.
std::vector<size_t> line_lengths(const std::vector<uint8_t>& text) {
    std::vector<size_t> lines(1, 0);
    for (uint8_t b : text) {
        if (b == LINE) {
            lines.push_back(0);
        } else if (b != END) {
            EXPECT_LT(b, 0xE0) << "a glyph";
            ++lines.back();
        }
    }
    return lines;
}

TEST(VaultMessageSources, TheMenuTextsFillLinesOfFourTiles) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    ASSERT_GT(t.groups.size(), 9u);
    const auto& menus = t.groups[9].messages;
    ASSERT_GT(menus.size(), 2u);
    EXPECT_EQ(line_lengths(menus[0].bytes), (std::vector<size_t>{4, 4, 4})) << "the main menu";
    EXPECT_EQ(line_lengths(menus[1].bytes), (std::vector<size_t>{4, 4, 4})) << "the sub-menus";
    EXPECT_EQ(line_lengths(menus[2].bytes), std::vector<size_t>{4}) << "the balance label";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menus[i].bytes.back(), END);
}

TEST(VaultMessageSources, ItemLinesFitTheNameLinesAndEntryZeroIsEmpty) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    const auto& lines = t.groups[2].messages;
    ASSERT_GE(lines.size(), 0x72u) << "items $00-$65 and the counted lines of $12 and $16";
    EXPECT_EQ(lines[0].bytes, std::vector<uint8_t>{END});
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(sm83msg::longest_line(lines[i].bytes), 9) << "item line " << i;
        EXPECT_EQ(std::count(lines[i].bytes.begin(), lines[i].bytes.end(), LINE), 0) << "item line " << i;
    }
}

// The facility messages the vault shows, with the widest amount each can
// insert: the deposited gold (99 thousands: five digits) into $0D, the
// balance in thousands (999: three digits) into $1E.
struct ShownMessage {
    int number;
    int amount_digits;  // 0: inserts nothing
};
constexpr ShownMessage SHOWN[] = {{0x00, 0}, {0x09, 0}, {0x0B, 0}, {0x0C, 0}, {0x0D, 5}, {0x0E, 0},
                                  {0x0F, 0}, {0x10, 0}, {0x11, 0}, {0x1E, 3}, {0x1F, 0}, {0x20, 0},
                                  {0x21, 0}, {0x22, 0}, {0x24, 0}};

TEST(VaultMessageSources, TheFacilityMessagesAndTheirAmounts) {
    const sm83msg::MessageTable t = table("bank25.txt");  // base $1200: group 2
    const sm83msg::Group& group = t.groups[2];
    ASSERT_GE(group.messages.size(), 0x25u);
    for (const ShownMessage& s : SHOWN) {
        const sm83msg::Message& message = group.messages[size_t(s.number)];
        const std::string name = "message $" + hex2(s.number);
        EXPECT_TRUE(message.written) << name;
        EXPECT_FALSE(message.runs_on) << name;
        int insertions = 0;
        const std::vector<uint8_t> shown = with_widest_amount(message.bytes, s.amount_digits, &insertions);
        EXPECT_EQ(insertions, s.amount_digits ? 1 : 0) << name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), ARG), 0) << name << " inserts nothing else";
        EXPECT_LE(sm83msg::longest_line(shown), group.line_limit)
            << name << " with its widest amount fits the message window's line";
        EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1)
            << name << " fits the message window's two lines";
    }
}

// The item paths' messages with the widest member name (8 characters) and
// item name (9) they insert: each written, ended, fitting the window.
struct ItemMessage {
    int number;
    bool member_name, item_name;
};
constexpr ItemMessage ITEM_MESSAGES[] = {
    {0x01, false, false}, {0x02, true, false},  {0x03, false, false}, {0x04, false, false}, {0x05, false, true},
    {0x06, true, true},   {0x08, true, true},   {0x0A, false, false}, {0x12, false, false}, {0x13, false, false},
    {0x14, false, true},  {0x15, false, false}, {0x16, true, true},   {0x18, true, true},   {0x19, false, false},
    {0x1A, false, false}, {0x1B, true, false},  {0x1C, false, false}, {0x1D, false, false}, {0x23, false, false}};

TEST(VaultMessageSources, TheItemPathsMessagesWithTheWidestNames) {
    const sm83msg::MessageTable t = table("bank25.txt");
    const sm83msg::Group& group = t.groups[2];
    for (const ItemMessage& s : ITEM_MESSAGES) {
        const sm83msg::Message& message = group.messages[size_t(s.number)];
        const std::string name = "message $" + hex2(s.number);
        EXPECT_TRUE(message.written) << name;
        EXPECT_FALSE(message.runs_on) << name;
        std::vector<uint8_t> shown;
        int names = 0, items = 0;
        for (size_t i = 0; i < message.bytes.size(); ++i) {
            const uint8_t b = message.bytes[i];
            if (b == NAME) {
                shown.insert(shown.end(), 8, 0x0A), ++names;
            } else if (b == ARG && i + 1 < message.bytes.size() && message.bytes[i + 1] == 0x1B) {
                shown.insert(shown.end(), 9, 0x0A), ++items, ++i;
            } else {
                shown.push_back(b);
            }
        }
        EXPECT_EQ(names, s.member_name ? 1 : 0) << name;
        EXPECT_EQ(items, s.item_name ? 1 : 0) << name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), ARG), 0) << name << " inserts nothing else";
        EXPECT_LE(sm83msg::longest_line(shown), group.line_limit) << name;
        EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1) << name;
    }
}

// The item counter's messages (base $1104: group 1 from 4) and the item-swap
// facility's (base $110B: group 1 from $0B) with the widest member name (8
// characters) and item names (9) they insert.
struct FacilityMessage {
    int number;
    bool member_name, item_name, offered_name;
};
constexpr FacilityMessage FIRST_BANK_MESSAGES[] = {
    {0x04, false, false, false}, {0x05, false, false, false}, {0x06, false, false, false},
    {0x07, false, false, false}, {0x08, false, false, false},                              // the counter
    {0x0B, false, false, false}, {0x0C, false, false, false}, {0x0D, false, false, false},  // the swap: 0-2
    {0x0E, true, true, false},   {0x0F, true, false, false},  {0x10, false, true, false},   // 3-5
    {0x11, true, false, true},   {0x18, false, false, false}, {0x19, false, false, false},  // 6, $0D, $0E
    {0x35, false, false, false}, {0x39, false, false, false}};                              // $2A, $2E

TEST(VaultMessageSources, TheCounterAndSwapMessagesWithTheWidestNames) {
    const sm83msg::MessageTable t = table("bank25.txt");
    const sm83msg::Group& group = t.groups[1];
    for (const FacilityMessage& s : FIRST_BANK_MESSAGES) {
        const sm83msg::Message& message = group.messages[size_t(s.number)];
        const std::string name = "message 1/$" + hex2(s.number);
        EXPECT_TRUE(message.written) << name;
        EXPECT_FALSE(message.runs_on) << name;
        std::vector<uint8_t> shown;
        int names = 0, items = 0, offered = 0;
        for (size_t i = 0; i < message.bytes.size(); ++i) {
            const uint8_t b = message.bytes[i];
            const int arg = b == ARG && i + 1 < message.bytes.size() ? message.bytes[i + 1] : -1;
            if (b == NAME) {
                shown.insert(shown.end(), 8, 0x0A), ++names;
            } else if (arg == 0x1B || arg == 0x2A) {
                shown.insert(shown.end(), 9, 0x0A), ++(arg == 0x1B ? items : offered), ++i;
            } else {
                shown.push_back(b);
            }
        }
        EXPECT_EQ(names, s.member_name ? 1 : 0) << name;
        EXPECT_EQ(items, s.item_name ? 1 : 0) << name;
        EXPECT_EQ(offered, s.offered_name ? 1 : 0) << name;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), ARG), 0) << name << " inserts nothing else";
        EXPECT_LE(sm83msg::longest_line(shown), group.line_limit) << name;
        EXPECT_LE(std::count(shown.begin(), shown.end(), LINE), 1) << name;
    }
}

TEST(VaultMessageSources, TheItemSwapHeadingFillsItsFourTiles) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    const auto& menus = t.groups[9].messages;
    ASSERT_GT(menus.size(), 8u);
    EXPECT_EQ(line_lengths(menus[8].bytes), std::vector<size_t>{4});
}

TEST(VaultMessageSources, EveryItemHasANameThatFitsItsListLineAndItsMessages) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    ASSERT_GT(t.groups.size(), 11u);
    const auto& names = t.groups[11].messages;
    const auto& lines = t.groups[2].messages;
    ASSERT_EQ(names.size(), 102u);
    for (size_t item = 1; item < names.size(); ++item) {
        EXPECT_TRUE(names[item].written) << "item " << item;
        EXPECT_FALSE(names[item].runs_on) << "item " << item;
        EXPECT_EQ(std::count(names[item].bytes.begin(), names[item].bytes.end(), LINE), 0) << "item " << item;
        EXPECT_GE(sm83msg::longest_line(names[item].bytes), 1) << "item " << item;
        EXPECT_LE(sm83msg::longest_line(names[item].bytes), 9) << "item " << item;
        EXPECT_EQ(lines[item].bytes, names[item].bytes) << "item " << item << ": the list line names it alike";
    }
}

}  // namespace
