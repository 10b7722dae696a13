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

// The user made the file read-only: it is loaded, kept as it is and stays
// read-only; a staged write would have replaced it all the same.
TEST_F(BatteryFile, ThatIsReadOnlyIsLoadedAndKept) {
    const std::string contents = pattern(kBatteryRamSize);
    const fs::path file = saves_ / kBatteryFile;
    write_file(file, contents);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProgramRun r = run_saving_to(saves_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Loaded battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] battery RAM transaction v1 refused '" + file.string() +
                                    "': the file is read-only; previous file retained\n"))
        << r.err;
    EXPECT_EQ(read_text_file(file.string()), contents);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(names_in(saves_), std::set<std::string>{kBatteryFile});
}

// A link planted at the stage would have sent the save to the file it names,
// outside the save folder, and made the battery file that link.
TEST_F(BatteryFile, ALinkAtTheStageIsNotFollowed) {
    const fs::path outside = dir_ / "outside.txt";
    write_file(outside, "outside");
    fs::create_symlink(outside, saves_ / (kBatteryFile + ".tmp-v1"));
    ProgramRun r = run_saving_to(saves_);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Saved battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_EQ(read_text_file(outside.string()), "outside");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saves_ / kBatteryFile)));
    EXPECT_EQ(names_in(saves_), std::set<std::string>{kBatteryFile});
}

// A savestate's save name edited to another cartridge's: the run keeps its
// own, and the other cartridge's battery file is never written.
TEST_F(BatteryFile, ALoadedSavestateDoesNotBringItsSaveName) {
    ProgramRun r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "2", "--save-dir",
                                                              saves_.string(), "--save-state-file", "run.state"});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path state = dir_ / "run.state";
    {
        std::fstream f(state, std::ios::in | std::ios::out | std::ios::binary);
        const char other[16] = "other_cart";
        f.seekp(56 + 0x120);  // the core block's save name
        f.write(other, sizeof other);
        ASSERT_TRUE(f);
    }
    const std::string other_contents = pattern(kBatteryRamSize);
    write_file(saves_ / "other_cart.sav", other_contents);
    r = run_with_rom(QUILLFIRE_SERIAL_FAILED_ROM, {"--headless", "--limit-frames", "2", "--save-dir", saves_.string(),
                                                   "--load-state-file", "run.state"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "[GBRT] Saved battery RAM for '" + kSaveId + "'\n")) << r.err;
    EXPECT_FALSE(contains(r.err, "other_cart")) << r.err;
    EXPECT_EQ(read_text_file((saves_ / "other_cart.sav").string()), other_contents);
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
