// The character table: its lines, the CHARMAP lines made from it, every
// refusal with its line, and the sm83charmap command.
#include "charmap.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(Charmap, ReadsCodesAndTextsAndWritesCharmapLines) {
    std::vector<sm83charmap::Entry> entries;
    std::string error;
    // One table holds the accepted forms: a comment, an empty line, a CRLF ending, a lower-case
    // code, a quoted space and a tab as separator. The text """ is a single quote character
    // between quotes.
    ASSERT_TRUE(sm83charmap::parse("# table\n\n$00 0\r\n$0a A\n$B0 \" \"\n$4D \"\"\"\n$45\t\\\n", &entries, &error))
        << error;
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].code, 0x0A);
    EXPECT_EQ(entries[1].text, "A");
    EXPECT_EQ(entries[2].text, " ");
    EXPECT_EQ(entries[3].text, "\"");
    // The output keeps the table's order, writes codes in upper-case hex, so $0a becomes $0A, and
    // puts a backslash before a quote or a backslash.
    EXPECT_EQ(sm83charmap::to_charmap_include(entries),
              "; The game's character table, converted from its text form.\n"
              "CHARMAP \"0\", $00\nCHARMAP \"A\", $0A\nCHARMAP \" \", $B0\nCHARMAP \"\\\"\", $4D\n"
              "CHARMAP \"\\\\\", $45\n");
}

// A table that parse must refuse, with the exact error text. The name becomes part of the test's
// name, so it may hold only letters and digits.
struct Refusal {
    const char* name;
    const char* text;
    const char* error;
};

class CharmapRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(CharmapRefuses, WithItsLine) {
    std::vector<sm83charmap::Entry> entries;
    std::string error;
    EXPECT_FALSE(sm83charmap::parse(GetParam().text, &entries, &error));
    EXPECT_EQ(error, GetParam().error);
}

// The two-line cases start with a valid line, which shows that the number in the message is that
// of the offending line. A table with no entries has no such line, so its message carries no
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharmapRefuses,
    testing::Values(Refusal{"NoCode", "A $00\n", "line 1: a line starts with a code $XX"},
                    Refusal{"ControlCode", "$00 a\n$E0 b\n", "line 2: codes $E0-$FF are control codes"},
                    Refusal{"NoText", "$01\n", "line 1: the code is followed by spaces and its text"},
                    Refusal{"NoSpace", "$01x\n", "line 1: the code is followed by spaces and its text"},
                    Refusal{"EmptyQuotes", "$01 \"\"\n", "line 1: empty text"},
                    Refusal{"CodeTwice", "$01 a\n$01 b\n", "line 2: code given twice"},
                    Refusal{"TextTwice", "$01 a\n$02 a\n", "line 2: text \"a\" given twice"},
                    Refusal{"Empty", "# none\n", "no characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the tool inside the temporary folder, so arguments can be plain file names. Each call
// overwrites stderr.txt, so its text must be read before the next call. A tool that did not exit
// normally gives -1, which matches none of the expected statuses.
int run_tool(const TempDir& dir, const std::string& arguments) {
    const std::string command =
        "cd '" + dir.path.string() + "' && '" SM83CHARMAP_PATH "' " + arguments + " 2> stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CharmapTool, WritesTheIncludeAndRefusesBadTables) {
    TempDir dir;
    std::ofstream(dir.file("good.txt")) << "$00 0\n";
    std::ofstream(dir.file("bad.txt")) << "$00 0\n$00 1\n";
    ASSERT_EQ(run_tool(dir, "-o out.inc good.txt"), 0);
    std::ifstream in(dir.file("out.inc"));
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("CHARMAP \"0\", $00\n"), std::string::npos);
    EXPECT_EQ(run_tool(dir, "-o bad.inc bad.txt"), 1);
    // A refused table must not leave an output file behind, not even one with the entries before
    // the bad line.
    EXPECT_FALSE(std::filesystem::exists(dir.file("bad.inc")));
    std::ifstream errors(dir.file("stderr.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(errors), {}),
              "sm83charmap: error: bad.txt: line 2: code given twice\n");
    // Status 1 is for a table with errors; 2 is for an input that cannot be read and, below, for a
    // command line without -o.
    EXPECT_EQ(run_tool(dir, "-o out.inc missing.txt"), 2);
    EXPECT_EQ(run_tool(dir, "good.txt"), 2);
}

}  // namespace
