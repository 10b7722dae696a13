// The shop's texts as their sources give them: the three menu labels fill
// their canvas in canvas order, the item names fit the narrowest canvas that
// shows them (7 tiles) and the counted names the item window's 9, the panel's
// headings fit 5 tiles and its member lines 7 with the comparison text they
// insert.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_table.h"

namespace {

constexpr uint8_t END = 0xF0, LINE = 0xF1, ARG = 0xF9;
constexpr uint8_t COMPARE_ARG = 0x30, COMPARE_CHARACTERS = 7;

sm83msg::MessageTable first_table() {
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    sm83msg::Charmap charmap;
    sm83msg::MessageTable t;
    std::string error;
    EXPECT_TRUE(charmap.parse(read(DATA_DIR "/home/text/charmap.txt"), &error)) << error;
    EXPECT_TRUE(sm83msg::parse_table(read(DATA_DIR "/home/text/messages/bank0e_first.txt"), "bank0e_first.txt", charmap,
                                     &t, &error))
        << error;
    return t;
}

// The characters a one-line message shows, an inserted comparison text
// counted as its seven; -1 for anything else inserted or a second line.
int shown_width(const std::vector<uint8_t>& bytes) {
    int width = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == END) break;
        if (bytes[i] == LINE) return -1;
        if (bytes[i] == ARG) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != COMPARE_ARG) return -1;
            width += COMPARE_CHARACTERS, ++i;
            continue;
        }
        ++width;
    }
    return width;
}

bool inserts_comparison(const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == ARG && bytes[i + 1] == COMPARE_ARG) return true;
    }
    return false;
}

TEST(ShopMessageSources, TheLabelsFillTheirCanvasInCanvasOrder) {
    const sm83msg::MessageTable t = first_table();
    const sm83msg::Message& labels = t.groups[9].messages[5];
    EXPECT_TRUE(labels.written);
    EXPECT_FALSE(labels.runs_on);
    EXPECT_EQ(shown_width(labels.bytes), 11) << "buy (3 tiles), leave (4), sell (4): tiles $F8-$02";
}

TEST(ShopMessageSources, ItemNamesFitSevenTilesAndTheCountedNamesNine) {
    const sm83msg::MessageTable t = first_table();
    const auto& names = t.groups[2].messages;
    ASSERT_GE(names.size(), 0x72u);
    for (size_t item = 1; item <= 0x65; ++item) {
        EXPECT_TRUE(names[item].written) << "item " << item;
        const int width = shown_width(names[item].bytes);
        EXPECT_GE(width, 1) << "item " << item;
        EXPECT_LE(width, 7) << "item " << item;
    }
    for (size_t counted = 0x66; counted <= 0x71; ++counted) {
        const int width = shown_width(names[counted].bytes);
        EXPECT_GE(width, 1) << "counted name " << counted;
        EXPECT_LE(width, 9) << "counted name " << counted;
    }
}

TEST(ShopMessageSources, ThePanelsHeadingsAndMemberLines) {
    const sm83msg::MessageTable t = first_table();
    for (size_t heading = 0x0F; heading <= 0x11; ++heading) {
        const sm83msg::Message& m = t.groups[7].messages[heading];
        EXPECT_TRUE(m.written) << "heading " << heading;
        const int width = shown_width(m.bytes);
        EXPECT_GE(width, 1) << "heading " << heading;
        EXPECT_LE(width, 5) << "heading " << heading;
    }
    for (size_t line = 0x0A; line <= 0x0D; ++line) {
        const sm83msg::Message& m = t.groups[9].messages[line];
        EXPECT_TRUE(m.written) << "line " << line;
        const int width = shown_width(m.bytes);
        EXPECT_GE(width, 1) << "line " << line;
        EXPECT_LE(width, 7) << "line " << line;
        EXPECT_EQ(inserts_comparison(m.bytes), line == 0x0B || line == 0x0D) << "line " << line;
    }
}

}  // namespace
