// The sm83tracks command: a bank written from a source, a refused source that
// leaves no output, bad usage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound_bank.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// status is -1 when the command did not exit normally; errors is all that it wrote to stderr.
struct ToolRun {
    int status;
    std::string errors;
};

ToolRun run_tool(const TempDir& dir, const std::string& arguments) {
    // Relative names in the arguments resolve in the temporary directory, so the fixture path
    // passed in by the tests has to be absolute.
    const std::string command =
        "cd '" + dir.path.string() + "' && '" SM83TRACKS_PATH "' " + arguments + " 2> stderr.txt";
    const int status = std::system(command.c_str());
    std::ifstream in(dir.file("stderr.txt"));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

// Binary mode keeps the bytes unchanged, as this reads the written bank as well as the source
// text. A file that cannot be opened gives an empty string.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TracksTool, WritesTheLibrarysBytes) {
    TempDir dir;
    const std::string source = TRACKS_FIXTURE_DIR "/two_sounds.txt";
    const ToolRun r = run_tool(dir, "-o bank.bin '" + source + "'");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    std::vector<uint8_t> expected;
    std::string error;
    // The tool is compared with the library, and the library with bytes written out by hand, so an
    // error common to both still shows.
    ASSERT_TRUE(sm83tracks::build_sound_bank(read_text(source), &expected, &error)) << error;
    const std::string written = read_text(dir.file("bank.bin"));
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
    // Two entries of four bytes from $4001 put the track at $4009. Both sounds point to it; the
    // second is in slot 1, hence $1C.
    EXPECT_EQ(expected,
              (std::vector<uint8_t>{0x00, 0, 0x09, 0x40, 0x1C, 3, 0x09, 0x40, 2, 1, 12, 0, 0x49, 4, 0xFF, 0xFF}));
    EXPECT_FALSE(fs::exists(dir.file("bank.bin.tmp")));
}

TEST(TracksTool, ARefusedSourceLeavesNoOutput) {
    TempDir dir;
    const ToolRun r = run_tool(dir, "-o bank.bin '" TRACKS_FIXTURE_DIR "/bad_record.txt'");
    EXPECT_EQ(r.status, 1);
    // The tool puts the file name in front of the library's message.
    EXPECT_NE(r.errors.find("bad_record.txt: line 4: loop record 4 is above 3"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(dir.file("bank.bin")));
}

TEST(TracksTool, BadUsage) {
    TempDir dir;
    // In turn: no arguments, an option without its value, an unknown option, two inputs where one
    // is taken, and an input that does not exist.
    for (const char* arguments : {"", "-o", "--bogus x.txt", "-o a.bin one.txt two.txt", "-o a.bin missing.txt"}) {
        const ToolRun r = run_tool(dir, arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_FALSE(r.errors.empty()) << arguments;
    }
}

}  // namespace
