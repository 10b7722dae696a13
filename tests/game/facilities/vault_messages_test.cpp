// The vault's texts as their sources give them: the menu texts fit the
// menu canvas (lines of four tiles), the item lines fit the list windows'
// nine-tile name lines, and the facility messages the vault shows are there,
// the two that tell an amount inserting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_table.h"

namespace {

constexpr uint8_t END = 0xF0, LINE = 0xF1, ARG = 0xF9;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

sm83msg::MessageTable table(const char* source) {
    sm83msg::Charmap charmap;
    sm83msg::MessageTable t;
    std::string error;
    EXPECT_TRUE(charmap.parse(read_text(DATA_DIR "/text/charmap.txt"), &error)) << error;
    EXPECT_TRUE(sm83msg::parse_table(read_text(std::string(DATA_DIR "/text/messages/") + source), source, charmap, &t,
                                     &error))
        << error;
    return t;
}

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

TEST(VaultTexts, TheMenuTextsFillLinesOfFourTiles) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    ASSERT_GT(t.groups.size(), 9u);
    const auto& menus = t.groups[9].messages;
    ASSERT_GT(menus.size(), 2u);
    EXPECT_EQ(line_lengths(menus[0].bytes), (std::vector<size_t>{4, 4, 4})) << "the main menu";
    EXPECT_EQ(line_lengths(menus[1].bytes), (std::vector<size_t>{4, 4, 4})) << "the sub-menus";
    EXPECT_EQ(line_lengths(menus[2].bytes), std::vector<size_t>{4}) << "the balance label";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menus[i].bytes.back(), END);
}

TEST(VaultTexts, ItemLinesFitTheNameLinesAndEntryZeroIsEmpty) {
    const sm83msg::MessageTable t = table("bank0e_first.txt");
    const auto& lines = t.groups[2].messages;
    ASSERT_GE(lines.size(), 0x72u) << "items $00-$65 and the counted lines of $12 and $16";
    EXPECT_EQ(lines[0].bytes, std::vector<uint8_t>{END});
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(sm83msg::longest_line(lines[i].bytes), 9) << "item line " << i;
        EXPECT_EQ(std::count(lines[i].bytes.begin(), lines[i].bytes.end(), LINE), 0) << "item line " << i;
    }
}

TEST(VaultTexts, TheFacilityMessagesAndTheirAmounts) {
    const sm83msg::MessageTable t = table("bank25.txt");  // base $1200: group 2
    const auto& messages = t.groups[2].messages;
    ASSERT_GE(messages.size(), 0x25u);
    for (int n : {0x00, 0x09, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x24}) {
        EXPECT_TRUE(messages[n].written) << "message " << n;
        const std::vector<uint8_t>& text = messages[n].bytes;
        const bool amount = n == 0x0D || n == 0x1E;
        bool inserts = false;
        for (size_t i = 0; i + 1 < text.size(); ++i) inserts |= text[i] == ARG && text[i + 1] == 0x2A;
        EXPECT_EQ(inserts, amount) << "message " << n;
    }
}

}  // namespace
