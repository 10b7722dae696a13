// The message-table builder: the bytes of a built table, default texts, and
// each refusal naming the message at fault; the command on fixture files.
#include "message_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sm83msg::Charmap;
using sm83msg::MessageTable;

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Charmap fixture_charmap() {
    Charmap charmap;
    std::string error;
    EXPECT_TRUE(charmap.parse(read_text(MESSAGE_FIXTURE_DIR "/charmap.txt"), &error)) << error;
    return charmap;
}

TEST(MessageTable, BuildsGroupTableMessageTablesAndTextsInOrder) {
    MessageTable table;
    std::string error;
    ASSERT_TRUE(
        sm83msg::parse_table(read_text(MESSAGE_FIXTURE_DIR "/good.txt"), "good.txt", fixture_charmap(), &table, &error))
        << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sm83msg::build_table(table, &bytes, &error)) << error;
    const std::vector<uint8_t> expected = {
        0x14, 0x40, 0x18, 0x40,                    // groups' message tables at $4014, $4018
        0x1A, 0x40, 0x21, 0x40,                    // group 0: texts at $401A, $4021
        0x28, 0x40,                                // group 1: text at $4028
        0x0A, 0x01, 0x43, 0x00, 0x43, 0x00, 0xF0,  // 0/0 by default: A1-0-0
        0x11, 0x12, 0xF1, 0x0B, 0x12, 0x10, 0xF0,  // 0/1: HI, BIG
        0x01, 0x43, 0x00, 0xF0,                    // 1/0 by default, within 3 characters: 1-0
    };
    EXPECT_EQ(bytes, expected);
}

// A default text is its tag, table-group-index in hex, cut to the group's line
// limit and seven characters, and the end code.
TEST(MessageTable, DefaultTextsNameTableGroupAndIndex) {
    MessageTable table;
    std::string error;
    const std::string source =
        "table 2C $4016 $7FFF\n"
        "group 0 1 16\n"
        "group 1 $2D 16\n"
        "group 2 18 4\n"
        "group 3 18 2\n";
    Charmap charmap;
    ASSERT_TRUE(charmap.parse(read_text(GAME_CHARMAP), &error)) << error;
    ASSERT_TRUE(sm83msg::parse_table(source, "tags", charmap, &table, &error)) << error;
    std::vector<uint8_t> t;
    ASSERT_TRUE(charmap.encode("2C-1-2C{end}", &t, &error));
    EXPECT_EQ(table.groups[1].messages[0x2C].bytes, t);
    t.clear();
    ASSERT_TRUE(charmap.encode("2-11{end}", &t, &error));
    EXPECT_EQ(table.groups[2].messages[17].bytes, t);
    t.clear();
    ASSERT_TRUE(charmap.encode("11{end}", &t, &error));
    EXPECT_EQ(table.groups[3].messages[17].bytes, t);
    for (const auto& g : table.groups)
        for (const auto& m : g.messages) EXPECT_LE(sm83msg::longest_line(m.bytes), std::min(g.line_limit, 7));
}

TEST(MessageTable, CodesInBraces) {
    Charmap charmap = fixture_charmap();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(charmap.encode("A{arg $10}{line}{$E8 $09}B~{name}{wait}{cursor}{pause}{page}{end}", &bytes, &error))
        << error;
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0xF9, 0x10, 0xF1, 0xE8, 0x09, 0x0B, 0x92, 0xF6, 0xF7, 0xFA, 0xED, 0xF2,
                                           0xF0}));
    // Marks and argument bytes are no characters; line codes start a line.
    EXPECT_EQ(sm83msg::longest_line(bytes), 1);
    EXPECT_EQ(sm83msg::longest_line({0x0A, 0x92, 0x0A, 0xF9, 0x0A, 0x0A}), 3);
    EXPECT_EQ(sm83msg::longest_line({0x0A, 0x0A, 0xEF, 0xEE, 0x0A}), 2);
}

// A message waits for a button when its last code before the end is the
// wait or a yes/no prompt; an argument byte of that value does not count.
struct WaitCase {
    const char* name;
    std::vector<uint8_t> bytes;
    bool waits;
};

class MessageWait : public testing::TestWithParam<WaitCase> {};

TEST_P(MessageWait, TellsTheLastCodeBeforeTheEnd) {
    EXPECT_EQ(sm83msg::waits_for_button(GetParam().bytes), GetParam().waits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageWait,
    testing::Values(WaitCase{"CursorAndWait", {0x0A, 0xFA, 0xF7, 0xF0}, true},
                    WaitCase{"YesNo", {0x0A, 0xFF, 0xF0}, true},
                    WaitCase{"YesNoInTheWindowMap", {0x0A, 0xE3, 0xF0}, true},
                    WaitCase{"TextToTheEnd", {0x0A, 0x0B, 0xF0}, false},
                    WaitCase{"PauseOnly", {0x0A, 0xED, 0xF0}, false},
                    WaitCase{"WaitThenMoreText", {0x0A, 0xF7, 0x0B, 0xF0}, false},
                    WaitCase{"ArgumentOfTheWaitsValue", {0x0A, 0xFC, 0xF7, 0xF0}, false},
                    WaitCase{"InsertedStringLast", {0xF7, 0xF9, 0x00, 0xF0}, false},
                    WaitCase{"NoEndCode", {0x0A, 0xF7}, false}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// The counts name each written message that waits, by tag, group and index.
TEST(MessageTable, CountsNameTheMessagesThatWait) {
    MessageTable table;
    std::string error;
    const std::string source =
        "table A1 $4010 $40FF\n"
        "group 0 3 8\n"
        "group 1 2 8\n"
        "0/1: HI{cursor}{wait}{end}\n"
        "0/2: HI{end}\n"
        "1/1: BIG{$FF}{end}\n";
    ASSERT_TRUE(sm83msg::parse_table(source, "waits", fixture_charmap(), &table, &error)) << error;
    EXPECT_EQ(sm83msg::counts_source(table),
              "; Generated from the message table source; do not edit.\n"
              "DEF MESSAGES_A1_0 EQU 3\n"
              "DEF MESSAGES_A1_1 EQU 2\n"
              "DEF MESSAGE_WAITS_A1_0_1 EQU 1\n"
              "DEF MESSAGE_WAITS_A1_1_1 EQU 1\n");
}

struct Refusal {
    const char* name;
    const char* source;
    const char* says;  // part of the error
};

class MessageTableRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(MessageTableRefusal, NamesWhatIsWrong) {
    const Refusal& k = GetParam();
    MessageTable table;
    std::string error;
    std::vector<uint8_t> bytes;
    const bool built = sm83msg::parse_table(k.source, "bad.txt", fixture_charmap(), &table, &error) &&
                       sm83msg::build_table(table, &bytes, &error);
    EXPECT_FALSE(built);
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MessageTableRefusal,
    testing::Values(
        Refusal{"IndexPastTheGroup", "table A $4000 $7FFF\ngroup 0 3 8\n0/3: A{end}\n",
                "bad.txt:3: message 0/3: past the 3 messages of group 0"},
        Refusal{"NoSuchGroup", "table A $4000 $7FFF\ngroup 0 3 8\n1/0: A{end}\n", "message 1/0: no group 1"},
        Refusal{"GroupOutOfOrder", "table A $4000 $7FFF\ngroup 1 3 8\n", "group 1 out of order"},
        Refusal{"EmptyGroup", "table A $4000 $7FFF\ngroup 0 0 8\n", "group 0 has no messages"},
        Refusal{"GivenTwice", "table A $4000 $7FFF\ngroup 0 3 8\n0/1: A{end}\n0/1: B{end}\n",
                "message 0/1: given twice"},
        Refusal{"MissingEnd", "table A $4000 $7FFF\ngroup 0 3 8\n0/2: AB\n", "message 0/2: missing end code $F0"},
        Refusal{"EndInTheMiddle", "table A $4000 $7FFF\ngroup 0 3 8\n0/2: A{end}B{end}\n",
                "message 0/2: end code $F0 before the end"},
        Refusal{"RunOnWithEnd", "table A $4000 $7FFF\ngroup 0 3 8\n0/0+: A{end}\n", "has an end code"},
        Refusal{"RunOnPastTheGroup", "table A $4000 $7FFF\ngroup 0 3 8\n0/2+: A\n", "runs on past the end"},
        Refusal{"LineOverItsLimit", "table A $4000 $7FFF\ngroup 0 3 4\n0/1: AB{line}ABCDE{end}\n",
                "message 0/1: a line of 5 characters, over the group's limit of 4"},
        Refusal{"UnknownCharacter", "table A $4000 $7FFF\ngroup 0 3 8\n0/1: AZ{end}\n",
                "message 0/1: character 'Z' is not in the character table"},
        Refusal{"UnknownCode", "table A $4000 $7FFF\ngroup 0 3 8\n0/1: {blink}{end}\n", "unknown code {blink}"},
        Refusal{"ArgumentMissing", "table A $4000 $7FFF\ngroup 0 3 8\n0/1: {$F9}\n", "lacks its argument byte"},
        Refusal{"NoTableLine", "group 0 3 8\n", "the table line comes first"},
        Refusal{"PastItsSpace", "table A $4000 $4010\ngroup 0 2 8\n0/1: ABCDEFGH{end}\n",
                "message 0/1 ends past its last address $4010"},
        Refusal{"WordTablesPastItsSpace", "table A $4000 $4002\ngroup 0 2 8\n", "its word tables ends past"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

int run(const std::string& command) {
    const int status = std::system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* GOOD_COUNTS =
    "; Generated from the message table source; do not edit.\n"
    "DEF MESSAGES_A1_0 EQU 2\n"
    "DEF MESSAGES_A1_1 EQU 1\n";

TEST(MessageTableCommand, WritesTheTableAndRefusesABadSource) {
    const std::string out = testing::TempDir() + "sm83msg_good.bin";
    const std::string tool = std::string(SM83MSG_PATH) + " -c " MESSAGE_FIXTURE_DIR "/charmap.txt -o ";
    ASSERT_EQ(run(tool + out + " " MESSAGE_FIXTURE_DIR "/good.txt"), 0);
    EXPECT_EQ(read_text(out).size(), 28u);
    const std::string counts = testing::TempDir() + "sm83msg_counts.inc";
    ASSERT_EQ(run(tool + out + " --counts " + counts + " " MESSAGE_FIXTURE_DIR "/good.txt"), 0);
    EXPECT_EQ(read_text(counts), GOOD_COUNTS);
    const std::string bad = testing::TempDir() + "sm83msg_bad.bin";
    std::remove(bad.c_str());
    EXPECT_EQ(run(tool + bad + " " MESSAGE_FIXTURE_DIR "/long_line.txt"), 1);
    EXPECT_FALSE(std::ifstream(bad).good());
    EXPECT_EQ(run(std::string(SM83MSG_PATH) + " -o " + bad), 2);
}

}  // namespace
