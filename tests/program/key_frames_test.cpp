// The key-frame lists' rewrite (new_game_frames.h): a run's lines replaced
// in place, every other line kept, a list with nothing changed written back
// byte for byte, and a comparison that rewrites only when asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "new_game_frames.h"

namespace {

// Binary mode keeps the bytes as stored, which the byte-for-byte comparisons need; a file that
// can't be opened reads as an empty string.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Run `a` is split around `b` and a blank line, so a rewrite has to gather its lines.
const std::string kList =
    "# comment\n"
    "a 10 0000000A\n"
    "a 20 0000001A\n"
    "b 5 0000000B\n"
    "\n"
    "a 30 0000002A\n";

// Feeding back each run's own hashes restores the text only while its lines stand together, in
// ascending frame order, single-spaced and newline-ended.
TEST(KeyFrameList, UnchangedHashesGiveTheCheckedInFileByteForByte) {
    const std::string text = read(std::string(FIXTURE_DIR) + "/zone_frames.txt");
    std::set<std::string> runs;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') runs.insert(line.substr(0, line.find(' ')));
    }
    // Without a run the loop below would pass having checked nothing.
    ASSERT_FALSE(runs.empty());
    for (const std::string& run : runs) EXPECT_EQ(with_hashes(text, run, hashes_in(text, run)), text) << run;
}

TEST(KeyFrameList, ARunsLinesAreReplacedWhereItsFirstLineStood) {
    // Frames 20 and 30 are missing from the new map, so their lines go, even the one after the
    // blank line.
    EXPECT_EQ(with_hashes(kList, "a", {{10, "0000000A"}, {15, "FFFFFFFF"}}),
              "# comment\na 10 0000000A\na 15 FFFFFFFF\nb 5 0000000B\n\n");
}

TEST(KeyFrameList, ANewRunIsAppended) {
    EXPECT_EQ(with_hashes(kList, "c", {{1, "0000000C"}}), kList + "c 1 0000000C\n");
}

TEST(KeyFrameList, ADifferenceRewritesTheFileOnlyWhenAsked) {
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("quillfire_key_frames_" + std::to_string(::getpid())))
                                   .string();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/frames.txt";
    std::ofstream(path, std::ios::binary) << kList;
    // Built by hand, since expected_hashes would point the rewrite at the checked-in fixture.
    const KeyFrames expected{"b", path, hashes_in(kList, "b")};
    const std::map<int, std::string> printed = {{5, "1234567B"}};
    ::unsetenv("QUILLFIRE_REWRITE_KEY_FRAMES");
    // This == is the one from new_game_frames.h, which may write the file as a side effect.
    EXPECT_FALSE(printed == expected);
    EXPECT_EQ(read(path), kList);
    ::setenv("QUILLFIRE_REWRITE_KEY_FRAMES", "1", 1);
    const std::map<int, std::string> none;
    EXPECT_FALSE(none == expected) << "a run that printed no frame keeps its lines";
    EXPECT_TRUE(printed == expected);
    ::unsetenv("QUILLFIRE_REWRITE_KEY_FRAMES");
    // Had the empty map erased `b`, its new line would now stand at the end.
    EXPECT_EQ(read(path), "# comment\na 10 0000000A\na 20 0000001A\nb 5 1234567B\n\na 30 0000002A\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
