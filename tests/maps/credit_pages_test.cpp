// The credit pages' conversion: the game's source, each refusal from a small
// change of it, and the tool's exit codes for the kind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "credit_pages.h"

namespace {

std::string game_source() {
    std::ifstream in(std::string(DATA_DIR) + "/ending/credit_pages.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The source with the first `from` after "page N" replaced by `to`.
std::string changed(int page, const std::string& from, const std::string& to) {
    std::string s = game_source();
    // The newline on both sides keeps page 1 from matching pages 10-15. It also means that page 0
    // needs a line before it.
    const size_t start = s.find("\npage " + std::to_string(page) + "\n");
    // The search starts at the newline before the header, so the header itself can be changed, as
    // PageOutOfOrder does. It does not stop at the next page: `from` has to occur in page N, or a
    // later page is changed.
    const size_t at = s.find(from, start);
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

TEST(CreditPages, TheGameSourceConverts) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(sm83maps::convert_credit_pages(game_source(), &bytes, &error)) << error;
    // The difference is $576, so 1398 bytes for all the pages.
    EXPECT_EQ(bytes.size(), size_t(0x499D - 0x4427));
    size_t at = 0;
    for (const sm83maps::CreditPageShape& shape : sm83maps::CREDIT_PAGE_SHAPES) {
        at += size_t(shape.bytes);
        // A shape's size counts the $FF that ends the page, so after the addition at - 1 is that
        // page's last byte.
        EXPECT_EQ(bytes[at - 1], 0xFF);
    }
    EXPECT_EQ(at, bytes.size());
}

TEST(CreditPages, LinesJoinedByRowBreaks) {
    std::string s = game_source();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(sm83maps::convert_credit_pages(s, &bytes, &error)) << error;
    // page 0: two leading breaks, then its first line as it stands
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xFE);
    // Bytes 2 to 17 are 16 characters, stored with their ASCII values; the line's own leading
    // spaces are kept.
    EXPECT_EQ(std::string(bytes.begin() + 2, bytes.begin() + 18), "  ORLENWICK I & ");
}

struct Refusal {
    const char* name;
    std::string source;
    std::string message;
};

std::vector<Refusal> refusals() {
    // LeadingBreaks and BlankLines drop an empty line but add a space, so the page keeps its
    // length and the length check cannot answer first. PastRowSeventeen and
    // VisiblePastColumnNineteen do lengthen their page, and so also fix that the row and column
    // are reported ahead of the length.
    return {
        {"Length", changed(1, "|       STORY   |", "|       STORY    |"), "page 1 is 43 bytes with its end, not 42"},
        {"LeadingBreaks", changed(4, "||\n| AND NOW THE MAKERS|", "| AND NOW THE MAKERS |"),
         "page 4 has 5 leading row breaks, not 6"},
        {"BlankLines", changed(0, "|  TWO CHRONICLES|\n||\n", "|  TWO CHRONICLES |\n"), "page 0 has 0 blank lines, not 1"},
        {"PastRowSeventeen", changed(7, "|THE IRON YARD|", "|THE IRON YARD|\n|A|\n|B|\n|C|"), "page 7 runs past BG row 17"},
        {"VisiblePastColumnNineteen", changed(1, "|       STORY   |", "|                    X|"),
         "page 1 has 'X' in column 20, past column 19"},
        {"SmallLetter", changed(2, "SCENARIO", "SCENARIo"), "page 2 uses 'o'"},
        {"LineWithoutBars", changed(3, "|    WORLD DESIGN|", "    WORLD DESIGN"), "a page line is |text|"},
        {"PageOutOfOrder", changed(5, "page 5", "page 6"), "the next page is page 5"},
        {"PageMissing", game_source().substr(0, game_source().find("\npage 15\n")), "the source ends after 15"},
        {"SeventeenPages", game_source() + "page 16\n|A|\n", "there are 16 pages, 0-15"},
    };
}

class CreditPageRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(CreditPageRefusal, SaysWhy) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(sm83maps::convert_credit_pages(GetParam().source, &bytes, &error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// refusals() runs while the tests are registered, before any test body, so the game's source has
// to be readable by then.
INSTANTIATE_TEST_SUITE_P(Sources, CreditPageRefusal, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(CreditPages, ToolExitCodes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sm83maps_credits_test";
    std::filesystem::create_directories(dir);
    const std::string bad = (dir / "bad.txt").string(), out = (dir / "out.bin").string();
    // This is the change of the Length case, a source that can be read but not converted, hence
    // exit code 1 below.
    std::ofstream(bad) << changed(1, "|       STORY   |", "|       STORY    |");
    auto run = [](const std::string& arguments) {
        return WEXITSTATUS(std::system((std::string(SM83MAPS_PATH) + " " + arguments + " 2>/dev/null").c_str()));
    };
    // A file left by an earlier run would otherwise satisfy the size check.
    std::filesystem::remove(out);
    EXPECT_EQ(run("credits -o " + out + " " + std::string(DATA_DIR) + "/ending/credit_pages.txt"), 0);
    EXPECT_EQ(std::filesystem::file_size(out), size_t(0x499D - 0x4427));
    // The good run's output has to go, or the check that a refused source writes nothing would
    // find it.
    std::filesystem::remove(out);
    EXPECT_EQ(run("credits -o " + out + " " + bad), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove_all(dir);
}

}  // namespace
