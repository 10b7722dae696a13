// The sm83lz command, and a block made by add_compressed_block() that an
// assembled image includes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lz_compress.h"
#include "lz_reference.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty result here, not an error, so a caller that depends
// on the contents has to check for that itself.
Bytes read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary: it is flushed and closed when the statement ends, so the bytes are on
// disk before a later run_tool() starts the command.
void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct ToolRun {
    int status;
    std::string errors;
};

ToolRun run_tool(const TempDir& dir, const std::string& arguments) {
    // The cd lets arguments name files relative to the test's folder. The arguments stay unquoted
    // so that the shell splits them into words.
    const std::string command = "cd '" + dir.path.string() + "' && '" SM83LZ_PATH "' " + arguments + " 2> stderr.txt";
    const int status = std::system(command.c_str());
    std::ifstream in(dir.file("stderr.txt"));
    // std::system() returns a wait status, which has to be unpacked. -1 stands for a shell that
    // did not exit normally and can equal no exit code, as those are 0-255.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(LzTool, WritesTheLibrarysBlock) {
    TempDir dir;
    Bytes data = {1, 2, 3, 4, 1, 2, 3, 4};
    data.resize(300, 0x10);
    write_bytes(dir.file("in.bin"), data);
    const ToolRun r = run_tool(dir, "-o out.lz in.bin");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    Bytes expected;
    std::string error;
    ASSERT_TRUE(sm83lz::compress(data, &expected, &error));
    EXPECT_EQ(read_bytes(dir.file("out.lz")), expected);
    EXPECT_FALSE(fs::exists(dir.file("out.lz.tmp")));
}

// The message is a part of the expected error text, not the whole of it.
struct Failure {
    const char* name;
    const char* arguments;
    int status;
    const char* message;
};

class LzToolFails : public testing::TestWithParam<Failure> {};

TEST_P(LzToolFails, WithItsStatusAndNoOutput) {
    TempDir dir;
    // Both inputs exist in every case and missing.bin in none, so a row picks its situation by its
    // arguments alone.
    write_bytes(dir.file("empty.bin"), {});
    write_bytes(dir.file("data.bin"), {1, 2, 3});
    const ToolRun r = run_tool(dir, GetParam().arguments);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_NE(r.errors.find(GetParam().message), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(dir.file("out.lz")));
    EXPECT_FALSE(fs::exists(dir.file("out.lz.tmp")));
}

// Status 1 is for input that was read but refused, as with empty.bin; the usage and file errors
// here give 2.
INSTANTIATE_TEST_SUITE_P(
    Runs, LzToolFails,
    testing::Values(Failure{"EmptyInput", "-o out.lz empty.bin", 1, "sm83lz: error: empty.bin: the data is empty"},
                    Failure{"MissingInput", "-o out.lz missing.bin", 2, "cannot read missing.bin"},
                    Failure{"FolderInput", "-o out.lz .", 2, "cannot read ."},
                    Failure{"NoOutput", "data.bin", 2, "usage:"},
                    Failure{"TwoInputs", "-o out.lz data.bin data.bin", 2, "one input only"},
                    Failure{"UnknownOption", "-x -o out.lz data.bin", 2, "unknown option -x"},
                    Failure{"UnwritableOutput", "-o no/such/folder/out.lz data.bin", 2, "cannot write"}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

TEST(CompressedBlock, TheBuildMakesTheBlockAndTheImageIncludesIt) {
    const Bytes input = read_bytes(LZ_FIXTURE_INPUT);
    const Bytes block = read_bytes(LZ_FIXTURE_BLOCK);
    const Bytes image = read_bytes(LZ_FIXTURE_IMAGE);
    ASSERT_FALSE(input.empty());
    // This has to stop the test: the iterators below reach image.begin() + 0x300 + block.size().
    ASSERT_GE(image.size(), 0x300 + block.size());
    EXPECT_LT(block.size(), input.size()) << "the sample text repeats itself";
    EXPECT_TRUE(std::equal(block.begin(), block.end(), image.begin() + 0x300)) << "INCBIN at $0300";
    // Decoding the bytes taken from the image, not the block's own file, checks the whole way from
    // the input to the ROM.
    EXPECT_EQ(lz_reference::decode(Bytes(image.begin() + 0x300, image.begin() + 0x300 + block.size()), 0xC000, 0),
              input);
}

}  // namespace
