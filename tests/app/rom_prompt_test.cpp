// The start-up cartridge choice: reading the chosen file with its checks,
// the zenity chooser, and the save identifier of a foreign cartridge.
#include "host/app/rom_prompt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/app/builtin_cartridge.h"
#include "host/app/file_chooser.h"
#include "machine_fixture.h"
#include "runtime/context.h"
#include "tests/support/special_files.h"

namespace fs = std::filesystem;

namespace {

// Follows a cartridge file from the user's choice to a loaded context: the dialog answer becomes a
// path, the path becomes a checked buffer, and the file name becomes a save identifier. Prompt
// tests replace the dialog with a host that answers from g_choice and collects messages in
// g_errors. Chooser tests instead put a small script named zenity on PATH and look at its
// arguments and the parsed reply. Both globals outlive a single test, so a test that relies on
// them has to reset them first.
std::string g_choice;  // empty: the dialog is cancelled
std::vector<std::string> g_errors;

// The lambdas capture nothing, so the file-level variables are their link to the running test.
const GBRomPromptHost kHost = {
    [](std::string* path) {
        if (g_choice.empty()) return false;
        *path = g_choice;
        return true;
    },
    [](const char* text) { g_errors.push_back(text); },
};

class RomPrompt : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("quillfire_rom_prompt_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        g_choice.clear();
        g_errors.clear();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file_of_size(const char* name, uintmax_t size) {
        fs::path path = dir_ / name;
        // The temporary stream is closed at the end of this statement, so its byte is on file
        // before the resize. Size 0 then cuts that byte off again, and larger sizes extend the
        // file with zeros.
        std::ofstream(path, std::ios::binary).put('\0');
        fs::resize_file(path, size);  // sparse: cheap even at 32 MiB
        return path.string();
    }

    fs::path dir_;
};

TEST_F(RomPrompt, CancelGivesNothingAndNoMessage) {
    // A non-zero start shows that the call itself writes the zero size on cancel.
    uint64_t size = 99;
    EXPECT_EQ(gb_prompt_for_rom(&size, kHost), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(RomPrompt, UnusableFilesAreReportedAndGiveNothing) {
    struct Case {
        std::string path;
        const char* message;
    };
    ASSERT_TRUE(make_fifo((dir_ / "fifo.gb").string()));
    fs::create_directory(dir_ / "folder.gb");
    // The link leads to a character device, so the check has to judge the target and not the link.
    // Reading it would never reach an end.
    fs::create_symlink("/dev/zero", dir_ / "zero.gb");
    const Case cases[] = {
        {(dir_ / "missing.gb").string(), "Failed to open ROM file."},
        {file_of_size("empty.gb", 0), "Invalid ROM file size."},
        {file_of_size("huge.gb", GB_MAX_ROM_FILE_SIZE + 1), "Invalid ROM file size."},
        // Opened without waiting for a writer, which would never come.
        {(dir_ / "fifo.gb").string(), "ROM file is not a regular file."},
        {(dir_ / "folder.gb").string(), "ROM file is not a regular file."},
        {(dir_ / "zero.gb").string(), "ROM file is not a regular file."},
    };
    for (const Case& c : cases) {
        WaitGuard guard;
        g_choice = c.path;
        // Cleared for each case because the comparison below expects exactly one message, not the
        // messages gathered so far.
        g_errors.clear();
        uint64_t size = 99;
        EXPECT_EQ(gb_prompt_for_rom(&size, kHost), nullptr) << c.path;
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(g_errors, std::vector<std::string>{c.message}) << c.path;
    }
}

TEST_F(RomPrompt, ReadsTheWholeFile) {
    for (uintmax_t length : {uintmax_t(1), uintmax_t(0x8000), uintmax_t(GB_MAX_ROM_FILE_SIZE)}) {
        std::string path = file_of_size("game.gbc", length);
        {
            // Opening for both input and output keeps the existing length; output alone would
            // truncate the file to nothing.
            std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
            f.seekp(0);
            f.put('\x5A');
        }
        g_choice = path;
        uint64_t size = 0;
        std::string chosen;
        uint8_t* data = gb_prompt_for_rom(&size, kHost, &chosen);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(size, length);
        EXPECT_EQ(data[0], 0x5A);
        // In a one-byte file the last byte is the marker itself; in the longer ones it is a zero
        // from the resize.
        EXPECT_EQ(data[size - 1], length == 1 ? 0x5A : 0);
        EXPECT_EQ(chosen, path);
        EXPECT_TRUE(g_errors.empty());
        // The buffer belongs to the caller and is released with free, not delete.
        std::free(data);
    }
}

// The identifier is the last path component with each byte other than an ASCII letter, digit, '-'
// or '_' turned into '_'. The extension stays in, so game.gb and game.gbc get different saves. A
// result equal to the built-in game's identifier gets "_file" appended, which keeps the two sets
// of saves apart.
TEST(RomSaveId, DerivedFromTheFileName) {
    struct Case {
        std::string path;
        bool ok;
        std::string id;
    };
    // The string holds 60 letters: ".gb" brings the identifier to 63 characters, the longest
    // accepted, and ".gbc" to 64, which is refused.
    const std::string sixty_three(60, 'a');
    const Case cases[] = {
        {"/roms/cpu_instrs.gb", true, "cpu_instrs_gb"},
        {"My Game (USA) [!].gbc", true, "My_Game__USA______gbc"},
        {"/x/y-z/Tetris-DX_v1.1.GBC", true, "Tetris-DX_v1_1_GBC"},
        {"/x/\xC3\xBC.gb", true, "___gb"},  // each byte of a multi-byte character
        {"/x/Orlenwick_I___II__USA_", true, "Orlenwick_I___II__USA__file"},
        {"/x/" + sixty_three + ".gb", true, sixty_three + "_gb"},
        {"/x/" + sixty_three + ".gbc", false, ""},
    };
    for (const Case& c : cases) {
        // A refused name must leave the output as it was, and this value makes any write visible.
        std::string id = "untouched";
        EXPECT_EQ(gb_save_id_for_rom_file(c.path, "Orlenwick_I___II__USA_", &id), c.ok) << c.path;
        EXPECT_EQ(id, c.ok ? c.id : "untouched") << c.path;
    }
}

// Another cartridge is loaded alone, says it runs in the interpreter only,
// and gets its own save name; the built-in image chosen from a file is left
// to the caller, which starts it with its translated routines.
TEST(ChosenCartridge, AnotherCartridgeIsLoadedWithItsOwnSaveName) {
    std::vector<uint8_t> rom(0x8000, 0);
    rom[0x147] = 0x03;  // MBC1 with RAM and battery
    // RAM size code 2 means 8 KiB, which is the 8192 checked in eram_size below.
    rom[0x149] = 0x02;
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_load_chosen_cartridge(ctx.get(), rom.data(), rom.size(), "/roms/test game.gb", kHost),
              GBChosenCartridge::loaded);
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 tests for a prefix, so further lines on stderr after this one do not
    // fail the test.
    EXPECT_EQ(err.rfind("[GBRT] Running cartridge file /roms/test game.gb in the interpreter only; its save files are "
                        "named test_game_gb\n",
                        0),
              0u)
        << err;
    EXPECT_STREQ(ctx->save_id, "test_game_gb");
    EXPECT_EQ(ctx->rom_size, rom.size());
    EXPECT_EQ(ctx->mbc_type, 0x03);
    EXPECT_EQ(ctx->eram_size, 8192u);
}

TEST(ChosenCartridge, TheBuiltInImageOrANameTooLongLeavesTheBuiltInGame) {
    testing_support::ContextPtr ctx(gb_context_create(nullptr));
    g_errors.clear();
    testing::internal::CaptureStderr();
    // The image is the built-in one under a different file name, so the name does not decide the
    // result. This call must add no error message.
    EXPECT_EQ(gb_load_chosen_cartridge(ctx.get(), rom_data, rom_size, "/x/copy.gbc", kHost),
              GBChosenCartridge::builtin);
    const std::vector<uint8_t> rom(0x8000, 0);
    // Here 70 letters plus ".gb" make a 73-character identifier, over the limit of 63. The user is
    // told, and the result is the same as for the built-in image.
    EXPECT_EQ(gb_load_chosen_cartridge(ctx.get(), rom.data(), rom.size(), "/x/" + std::string(70, 'a') + ".gb", kHost),
              GBChosenCartridge::builtin);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_errors, std::vector<std::string>{"ROM file name is too long for its save file."});
    EXPECT_EQ(ctx->rom, nullptr) << "nothing is loaded";
    EXPECT_EQ(ctx->save_id[0], 0);
}

// zenity is found through PATH; a stand-in script shows what it was given.
class ZenityChooser : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillfire_zenity_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* path = std::getenv("PATH");
        // Copied at once, because the setenv that follows may invalidate the pointer from getenv.
        // An unset PATH gives null, from which a string must not be built.
        saved_path_ = path ? path : "";
        ::setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", saved_path_.c_str(), 1);
        fs::remove_all(dir_);
    }
    // Writes a script that records its arguments one per line in the args file and then runs body.
    // What body prints is the dialog's answer, and its exit status is the dialog's result. A
    // second call overwrites the first script.
    void install_zenity(const std::string& body) {
        fs::path script = dir_ / "zenity";
        // The stream is a temporary so that the script is closed before it is run; Linux refuses
        // to execute a file still open for writing.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir_ / "args").string() << "'\n" << body;
        fs::permissions(script, fs::perms::owner_all);
    }
    std::string arguments() {
        std::ifstream in(dir_ / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string saved_path_;
};

TEST_F(ZenityChooser, ChosenPathWithTitleAndFilters) {
    // The answer contains a space, a semicolon and a command substitution, and must come back
    // unchanged. The title's spaces and '&' must likewise arrive as part of one argument, with no
    // shell splitting them.
    install_zenity("printf '%s\\n' '/roms/a b;$(x).gb'\n");
    std::string path;
    ASSERT_EQ(gb_choose_file_with_zenity("Select Orlenwick I & II ROM", &path), GBFileChoice::chosen);
    EXPECT_EQ(path, "/roms/a b;$(x).gb");
    EXPECT_EQ(arguments(),
              "--file-selection\n--title=Select Orlenwick I & II ROM\n"
              "--file-filter=Game Boy ROMs (*.gb;*.gbc;*.bin) | *.gb *.gbc *.bin\n"
              "--file-filter=All Files (*.*) | *\n");
}

TEST_F(ZenityChooser, CancelFailureAndAbsenceAreCancels) {
    std::string path = "untouched";
    install_zenity("exit 1\n");
    EXPECT_EQ(gb_choose_file_with_zenity("t", &path), GBFileChoice::cancelled);
    // A path is printed but the exit status is 5, so the status outweighs the output.
    install_zenity("printf '/x.gb\\n'; exit 5\n");
    EXPECT_EQ(gb_choose_file_with_zenity("t", &path), GBFileChoice::cancelled);
    // PATH holds nothing but the test directory, so an installed zenity cannot be picked up in
    // place of the removed script.
    fs::remove(dir_ / "zenity");
    EXPECT_EQ(gb_choose_file_with_zenity("t", &path), GBFileChoice::cancelled);
    EXPECT_EQ(path, "untouched");
}

// No path holds a zero byte: taken as it stands, the path would open the
// file named by the part before it.
TEST_F(ZenityChooser, AnAnswerWithAZeroByteIsACancel) {
    // The script's printf turns the octal escape into a real zero byte in the middle of the
    // answer.
    install_zenity("printf '/roms/a.gb\\000/etc/passwd\\n'\n");
    std::string path = "untouched";
    EXPECT_EQ(gb_choose_file_with_zenity("t", &path), GBFileChoice::cancelled);
    EXPECT_EQ(path, "untouched");
}

TEST(ChooserOutput, IsParsedIntoAPath) {
    using namespace std::string_literals;
    // One trailing newline is removed and the rest is kept, so two newlines leave one in the path.
    // The capacity applies after that removal: a path of exactly that length still fits with its
    // newline, and one more byte is too long. The s suffix on the zero-byte row keeps the bytes
    // after the zero, which a plain literal would lose when converted to a string.
    const struct {
        std::string output;
        GBFileChoice choice;
        std::string path;
    } cases[] = {
        {"/roms/a.gb\n", GBFileChoice::chosen, "/roms/a.gb"},
        {"/roms/a.gb", GBFileChoice::chosen, "/roms/a.gb"},
        {"/roms/a\nb.gb\n", GBFileChoice::chosen, "/roms/a\nb.gb"},  // a name may hold a newline
        {"/roms/a.gb\n\n", GBFileChoice::chosen, "/roms/a.gb\n"},
        {"", GBFileChoice::cancelled, ""},
        {"\n", GBFileChoice::cancelled, ""},
        {"/a\0b\n"s, GBFileChoice::cancelled, ""},
        {std::string(GB_CHOSEN_PATH_CAPACITY, 'a') + "\n", GBFileChoice::chosen,
         std::string(GB_CHOSEN_PATH_CAPACITY, 'a')},
        {std::string(GB_CHOSEN_PATH_CAPACITY + 1, 'a') + "\n", GBFileChoice::path_too_long, ""},
    };
    for (const auto& c : cases) {
        std::string path;
        // The output is cut to 40 characters in failure messages, since the capacity rows would
        // print thousands.
        EXPECT_EQ(gb_parse_chooser_output(c.output, &path), c.choice) << c.output.substr(0, 40);
        EXPECT_EQ(path, c.path) << c.output.substr(0, 40);
    }
}

TEST_F(ZenityChooser, APathTooLongIsSaidSoNotCut) {
    // Prints 5000 letters, more than the path capacity. The tools are named by full path because
    // PATH has been replaced by the test directory.
    install_zenity("/usr/bin/head -c 5000 /dev/zero | /usr/bin/tr '\\0' a\n");
    std::string path = "untouched";
    EXPECT_EQ(gb_choose_file_with_zenity("t", &path), GBFileChoice::path_too_long);
    EXPECT_EQ(path, "untouched");
}

}  // namespace
