// The sm83asm command and the image built by add_sm83_image().
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asm_test_support.h"

namespace fs = std::filesystem;

namespace {

// A missing file reads as empty text.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a folder of its own, named after the process and the test, so parallel runs do
// not collide. It is cleared before the test as well, in case an earlier process with the same
// number left one behind.
class Cli : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sm83asm_cli_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs sm83asm in the test folder; returns its exit status, stderr in `errors`.
    int run(const std::string& arguments, std::string& errors) {
        // The `cd` comes first, so relative paths in `arguments` and stderr.txt both resolve
        // inside the test folder.
        std::string command = "cd '" + dir_.string() + "' && '" SM83ASM_PATH "' " + arguments + " 2> stderr.txt";
        int status = std::system(command.c_str());
        errors = read_file(dir_ / "stderr.txt");
        // A command ended by a signal has no exit status and gives -1, which matches no expected
        // value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
};

// The sources refer to defs.inc and gfx.bin by bare name, so both INCLUDE and INCBIN must find
// them through `-I inc`.
TEST_F(Cli, WritesImageMapAndDependencies) {
    write_file(dir_ / "src/main.asm",
               header_source(0) + "INCLUDE \"defs.inc\"\nSECTION \"c\", ROM0\n ld a, VALUE\n INCBIN \"gfx.bin\"\n");
    write_file(dir_ / "inc/defs.inc", "DEF VALUE EQU 7\n");
    write_file(dir_ / "inc/gfx.bin", "\x01\x02");
    std::string errors;
    // The first run has to fail with status 2, since the command does not create the output
    // folder; the same arguments succeed once it exists.
    ASSERT_EQ(run("-o out/game.gbc -m out/game.map -d out/game.d -I inc src/main.asm", errors), 2) << "no out/ folder";
    fs::create_directories(dir_ / "out");
    ASSERT_EQ(run("-o out/game.gbc -m out/game.map -d out/game.d -I inc src/main.asm", errors), 0) << errors;
    EXPECT_EQ(errors, "");
    std::string rom = read_file(dir_ / "out/game.gbc");
    ASSERT_EQ(rom.size(), 0x8000u);
    // Section "c" floats and lands at address 0, below the header at $100: 3E 07 is `ld a, 7`, and
    // the two bytes of gfx.bin follow. The length is given explicitly so that the comparison
    // covers exactly four bytes.
    EXPECT_EQ(rom.substr(0, 4), std::string("\x3E\x07\x01\x02", 4));
    EXPECT_TRUE(parse_map(read_file(dir_ / "out/game.map")).valid);
    std::string deps = read_file(dir_ / "out/game.d");
    EXPECT_EQ(deps.rfind("out/game.gbc:", 0), 0u) << deps;
    // Dependencies are listed with full paths, and the temporary folder may itself be reached
    // through a link, so the expected path is made canonical first.
    for (const char* file : {"src/main.asm", "inc/defs.inc", "inc/gfx.bin"})
        EXPECT_NE(deps.find((fs::canonical(dir_) / file).string()), std::string::npos) << file << " in " << deps;
    EXPECT_FALSE(fs::exists(dir_ / "out/game.gbc.tmp"));
}

TEST_F(Cli, ErrorsGiveFileLineAndStatusOne) {
    // The bad jump stands on the second line, which is the line number the message must give.
    write_file(dir_ / "bad.asm", "SECTION \"c\", ROM0\n jr Missing\n");
    std::string errors;
    EXPECT_EQ(run("-o game.gbc bad.asm", errors), 1);
    EXPECT_NE(errors.find("bad.asm:2: error: undefined symbol 'Missing'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("sm83asm: 1 error"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir_ / "game.gbc"));
}

TEST_F(Cli, BadUsageIsStatusTwo) {
    std::string errors;
    EXPECT_EQ(run("", errors), 2);
    EXPECT_NE(errors.find("usage: sm83asm"), std::string::npos);
    EXPECT_EQ(run("--frobnicate x.asm", errors), 2);
    EXPECT_EQ(run("-o", errors), 2);
    // A source that does not exist counts as a failed build, status 1, and not as wrong usage,
    // status 2.
    EXPECT_EQ(run("missing.asm", errors), 1);
    EXPECT_NE(errors.find("cannot find file \"missing.asm\""), std::string::npos) << errors;
}

TEST(ImageFunction, BuiltTheFixtureCartridge) {
    std::string rom = read_file(ASM_FIXTURE_IMAGE);
    ASSERT_EQ(rom.size(), 0x10000u) << "size byte $01: 64 KiB";
    const auto* bytes = reinterpret_cast<const uint8_t*>(rom.data());
    uint8_t header = 0;
    // The header checksum subtracts each byte and 1 more, wrapping at 8 bits; 25 zero bytes, for
    // example, would give 256 - 25 = 0xE7.
    for (size_t i = 0x134; i <= 0x14C; ++i) header = static_cast<uint8_t>(header - bytes[i] - 1);
    EXPECT_EQ(bytes[0x14D], header);
    EXPECT_EQ(rom.substr(0x134, 9), "QUILLTEST");
    ParsedMap map = parse_map(read_file(ASM_FIXTURE_MAP));
    ASSERT_TRUE(map.valid);
    const MapSymbol* tiles = find_symbol(map, "Tiles");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->bank, 1u);
    EXPECT_FALSE(tiles->code);
    // Bank 1 starts at 0x4000 both in the image and in the address space, so the offset equals the
    // symbol's address.
    EXPECT_EQ(rom.substr(0x4000 + (tiles->address - 0x4000), 4), "TILE");
}

}  // namespace
