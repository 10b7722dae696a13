// The tools' whole-file reads and writes: a failed write keeps the old file,
// and an input that cannot be read is refused rather than crashing the tool.
#include "file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The bytes are buffered, so the device only refuses them when the temporary is closed.
TEST(FileIo, AWriteThatFailsOnCloseKeepsTheOldFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string path = dir.file("out.bin");
    ASSERT_TRUE(file_io::write_file(path, "old"));
    fs::create_symlink("/dev/full", path + ".tmp");
    EXPECT_FALSE(file_io::write_file(path, "new"));
    ASSERT_FALSE(fs::is_symlink(path)) << "the temporary was renamed into place";
    std::string text;
    ASSERT_TRUE(file_io::read_file(path, &text));
    EXPECT_EQ(text, "old");
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
}

TEST(FileIo, ReadsTheWholeFile) {
    TempDir dir;
    std::string big(100000, 'x');
    big[0] = '\0';
    big.back() = 'y';
    ASSERT_TRUE(file_io::write_file(dir.file("big.bin"), big));
    std::string text;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(file_io::read_file(dir.file("big.bin"), &text));
    ASSERT_TRUE(file_io::read_file(dir.file("big.bin"), &bytes));
    EXPECT_EQ(text, big);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
}

TEST(FileIo, AMissingFileOrAFolderIsNotRead) {
    TempDir dir;
    for (const std::string& path : {dir.file("missing.txt"), dir.path.string()}) {
        std::string text = "kept";
        EXPECT_FALSE(file_io::read_file(path, &text)) << path;
        EXPECT_EQ(text, "kept") << path;
    }
}

}  // namespace
