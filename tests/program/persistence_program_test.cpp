// The program's battery file on disk: written only through its staging file,
// a file of the wrong size kept byte for byte, a stage that cannot be made,
// and the program's own folder as the default place. The runs use the small
// battery cartridge of the fixtures, which shows whole frames from the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "program_fixture.h"
#include "program_runner.h"

namespace fs = std::filesystem;

namespace {

const std::string kSaveId = "serial_failed_gbc";
const std::string kBatteryFile = kSaveId + ".sav";
constexpr size_t kBatteryRamSize = 8192;

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 7 + 3);
    return bytes;
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

ino_t inode_of(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class BatteryFile : public Program {
  protected:
    void SetUp() override {
        Program::SetUp();
        saves_ = dir_ / "saves";
        fs::create_directories(saves_);
    }
    ProgramRun run_saving_to(const fs::path& folder) {
        return run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM,
                            {"--headless", "--limit-frames", "2", "--save-dir", folder.string()});
    }
    fs::path saves_;
};

TEST_F(BatteryFile, IsWrittenOnlyThroughItsStage) {
    ProgramRun r = run_saving_to(saves_);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_text_file((saves_ / kBatteryFile).string()), std::string(kBatteryRamSize, '\0'));
    EXPECT_EQ(names_in(saves_), std::set<std::string>{kBatteryFile}) << "no stage is left behind";

    // A second name for the file's contents: a write into the file itself
    // would change them, a staged write replaces the file and leaves them.
    const std::string contents = pattern(kBatteryRamSize);
    write_file(saves_ / kBatteryFile, contents);
    fs::create_hard_link(saves_ / kBatteryFile, dir_ / "witness");
    r = run_saving_to(saves_);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Loaded battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Saved battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_EQ(read_text_file((saves_ / kBatteryFile).string()), contents) << "loaded and saved back";
    EXPECT_NE(inode_of(saves_ / kBatteryFile), inode_of(dir_ / "witness")) << "the file was replaced";
    EXPECT_EQ(read_text_file((dir_ / "witness").string()), contents) << "the old file was never written";
    EXPECT_EQ(names_in(saves_), std::set<std::string>{kBatteryFile});
}

TEST_F(BatteryFile, OfTheWrongSizeIsKeptByteForByte) {
    for (size_t size : {kBatteryRamSize - 1, kBatteryRamSize + 1, size_t(100)}) {
        const std::string contents = pattern(size);
        write_file(saves_ / kBatteryFile, contents);
        ProgramRun r = run_saving_to(saves_);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "[GBRT] Rejected battery RAM '" + (saves_ / kBatteryFile).string() +
                                        "': expected exactly 8192 bytes; automatic persistence overwrite "
                                        "suppressed\n"))
            << r.err;
        EXPECT_TRUE(contains(r.err,
                             "[GBRT] Automatic persistence save suppressed because persisted data was "
                             "rejected during load\n"))
            << r.err;
        EXPECT_FALSE(contains(r.err, "Saved battery RAM")) << r.err;
        EXPECT_EQ(read_text_file((saves_ / kBatteryFile).string()), contents) << size;
        EXPECT_EQ(names_in(saves_), std::set<std::string>{kBatteryFile});
    }
}

TEST_F(BatteryFile, ThatCannotBeStagedKeepsTheOldFileAndTheRunGoesOn) {
    const std::string contents = pattern(kBatteryRamSize);
    write_file(saves_ / kBatteryFile, contents);
    fs::create_directory(saves_ / (kBatteryFile + ".tmp-v1"));
    ProgramRun r = run_saving_to(saves_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] battery RAM transaction v1 could not stage '" +
                                    (saves_ / kBatteryFile).string() +
                                    ".tmp-v1': Is a directory; previous file retained\n"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Failed to save battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_EQ(read_text_file((saves_ / kBatteryFile).string()), contents);
}

TEST_F(BatteryFile, WithoutSaveDirLivesBesideTheProgram) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    fs::copy_file(kSeamedProgram, bin / "quillfire");
    ProgramRun r = run_program((bin / "quillfire").string(), {"--headless", "--limit-frames", "1"}, dir_.string(),
                               {{"QUILLFIRE_TEST_ROM", QUILLFIRE_SERIAL_FAILED_ROM}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(bin / kBatteryFile));
    EXPECT_FALSE(fs::exists(dir_ / kBatteryFile)) << "not in the current folder";
}

}  // namespace
