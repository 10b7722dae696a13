// The built cartridge image: header and checksums, every bank's own number,
// the stand-ins at the entries not written yet, the list of entries the
// recompiler leaves to the interpreter, and the same image again from the
// same sources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "entry_list.h"
#include "support/temp_dir.h"
#include "trap_source.h"

// The image under test, linked in as an array. These declarations must stay outside the unnamed
// namespace, or they would name different objects with internal linkage.
extern const uint8_t rom_data[];
extern const size_t rom_size;

namespace {

using sm83entries::Entry;
using sm83entries::EntryStatus;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parsed once, on the first call, and shared afterwards. A parse failure is therefore reported in
// the test that calls first.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = [] {
        std::vector<Entry> e;
        std::vector<std::string> errors;
        EXPECT_TRUE(sm83entries::parse_entries(read_file(GAME_DIR "/entries.txt"), "entries.txt", &e, &errors));
        return e;
    }();
    return list;
}

// Turns a bank and a CPU address into an image offset. The mask removes the $4000 base of the
// switchable window: bank 2, address $4123 is $8000 + $0123 = $8123.
size_t offset_of(const Entry& e) { return size_t(e.at.bank) * 0x4000 + (e.at.address & 0x3FFF); }

// 128 banks of $4000 bytes. An assertion here ends this test alone; the others still run and index
// the array on their own.
TEST(Image, IsTwoMebibytes) { ASSERT_EQ(rom_size, 0x200000u); }

TEST(Image, Header) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rom_data + 0x134), 5), "KX1&2");
    // The title is five characters and the rest of its field is zero.
    for (int a = 0x139; a <= 0x142; ++a) EXPECT_EQ(rom_data[a], 0) << std::hex << a;
    EXPECT_EQ(rom_data[0x143], 0x80);  // colour flag: both kinds of hardware
    EXPECT_EQ(rom_data[0x144], 0x00);
    EXPECT_EQ(rom_data[0x145], 0x00);
    EXPECT_EQ(rom_data[0x146], 0x03);  // Super Game Boy functions
    EXPECT_EQ(rom_data[0x147], 0x1B);  // MBC5 + RAM + battery
    // The size code is a shift of 32 KiB: 32 KiB << 6 is 2 MiB.
    EXPECT_EQ(rom_data[0x148], 0x06);  // 2 MiB
    EXPECT_EQ(rom_data[0x149], 0x02);  // 8 KiB
    EXPECT_EQ(rom_data[0x14A], 0x00);
    EXPECT_EQ(rom_data[0x14B], 0x00);
    EXPECT_EQ(rom_data[0x14C], 0x00);
}

TEST(Image, Checksums) {
    uint8_t header = 0;
    // Each of the 25 header bytes is subtracted along with one more, modulo 256. If they were all
    // zero the result would be -25, or $E7.
    for (int a = 0x134; a <= 0x14C; ++a) header = uint8_t(header - rom_data[a] - 1);
    EXPECT_EQ(rom_data[0x14D], header);
    uint16_t global = 0;
    for (size_t i = 0; i < rom_size; ++i) {
        // The sum leaves out its own two bytes but takes in the header checksum at $14D, so that
        // one has to be final first. It is stored high byte first, unlike the CPU's usual order.
        if (i != 0x14E && i != 0x14F) global = uint16_t(global + rom_data[i]);
    }
    EXPECT_EQ(rom_data[0x14E] << 8 | rom_data[0x14F], global);
}

TEST(Image, EveryBankStartsWithItsOwnNumber) {
    // Bank 0 is left out: it starts at address 0 and carries no number.
    for (size_t bank = 1; bank < 128; ++bank) EXPECT_EQ(rom_data[bank * 0x4000], bank) << "bank " << bank;
}

TEST(Image, EntriesNotWrittenHoldTheirStandIns) {
    const std::vector<Entry>& list = entries();
    ASSERT_FALSE(list.empty());
    // Walks by index because trap_size needs the list and the entry's position in it. Entries with
    // any other status are passed over.
    for (size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list[i];
        const uint8_t* at = rom_data + offset_of(e);
        if (e.status == EntryStatus::InterimRet) {
            EXPECT_EQ(at[0], 0xC9) << e.name;
        } else if (e.status == EntryStatus::Trap) {
            // How much is checked depends on the room. Three bytes hold the trap opcode and a
            // jump, two hold the opcode twice, and for other sizes the first byte alone is
            // compared. The jump's $FE is -2, counted from the byte after it, which leads back to
            // the $18.
            const uint32_t size = sm83entries::trap_size(list, i);
            EXPECT_EQ(at[0], sm83entries::TRAP_OPCODE) << e.name;
            if (size == 3) {
                EXPECT_EQ(at[1], 0x18) << e.name;  // JR to itself
                EXPECT_EQ(at[2], 0xFE) << e.name;
            } else if (size == 2) {
                EXPECT_EQ(at[1], sm83entries::TRAP_OPCODE) << e.name;
            }
        }
    }
}

TEST(Image, TheFillRoutineIsWritten) {
    // Address $0D09 is in bank 0, so it is also the offset in the image. The bytes must match
    // exactly; a rewrite of the routine has to change them here too.
    const uint8_t code[] = {0x57, 0x7A, 0x22, 0x0B, 0x78, 0xB1, 0x20, 0xF9, 0xC9};
    EXPECT_EQ(std::memcmp(rom_data + 0x0D09, code, sizeof code), 0);
}

// The places of a list of entries, one a line with `#` comments.
std::vector<std::string> places_of(const std::string& text) {
    std::vector<std::string> places;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find returns npos, and erase would throw for a position past the end. The
        // min turns that into the line's length, which erases nothing.
        line.erase(std::min(line.find('#'), line.size()));
        std::istringstream fields(line);
        // Takes the first field and ignores the rest. Blank and comment lines have no field and
        // add nothing.
        if (std::string place; fields >> place) places.push_back(place);
    }
    return places;
}

TEST(Image, TheRecompilerIsGivenTheWholeInterpreterList) {
    const std::vector<std::string> listed = places_of(read_file(GAME_DIR "/interpreter_entries.txt"));
    EXPECT_FALSE(listed.empty());
    // Comparing the vectors checks order and repeats as well as the places themselves.
    EXPECT_EQ(places_of(read_file(GENERATED_DIR "/interpreted.txt")), listed);
}

// Gives the command's exit code, or -1 when the shell could not be started or was ended by a
// signal.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Repeats the build's steps in a temporary folder: first the generated inputs, each compared with
// the build's copy, then the assembly that uses them. Comparing in stages shows which tool's
// output differs before the whole image is compared.
TEST(Image, TheSameSourcesGiveTheSameImage) {
    TempDir dir;
    ASSERT_EQ(run("'" SM83ENTRIES_PATH "' traps -o '" + dir.file("entry_traps.asm") + "' '" GAME_DIR "/entries.txt'"),
              0);
    EXPECT_EQ(read_file(dir.file("entry_traps.asm")), read_file(GENERATED_DIR "/entry_traps.asm"));
    for (int border = 0; border <= 6; ++border) {
        const std::string name = "border_" + std::to_string(border);
        ASSERT_EQ(run("'" SGBBORDER_PATH "' -o '" + dir.file(name + ".bin") + "' '" BORDER_DIR "/" + name + ".txt'"),
                  0);
        EXPECT_EQ(read_file(dir.file(name + ".bin")), read_file(GENERATED_DIR "/" + name + ".bin"));
    }
    for (const char* bank : {"70", "71", "72", "73", "74", "75"}) {
        const std::string name = std::string("sound_bank_") + bank + ".bin";
        const std::string source = std::string(DATA_DIR "/home/sound/bank_") + bank + ".txt";
        ASSERT_EQ(run("'" SM83TRACKS_PATH "' -o '" + dir.file(name) + "' '" + source + "'"), 0);
        EXPECT_EQ(read_file(dir.file(name)), read_file(GENERATED_DIR "/" + name));
    }
    // The folder has to exist before the tool is given output paths inside it.
    std::filesystem::create_directory(dir.file("messages"));
    // The directory order is unspecified, which does no harm as each source is converted and
    // compared on its own.
    for (const auto& source : std::filesystem::directory_iterator(DATA_DIR "/home/text/messages")) {
        if (source.path().extension() != ".txt") continue;
        const std::string table = "messages/" + source.path().stem().string() + ".bin";
        const std::string counts = "messages/" + source.path().stem().string() + "_counts.inc";
        ASSERT_EQ(run("'" SM83MSG_PATH "' -c '" DATA_DIR "/home/text/charmap.txt' -o '" + dir.file(table) +
                      "' --counts '" + dir.file(counts) + "' '" + source.path().string() + "'"),
                  0);
        EXPECT_EQ(read_file(dir.file(table)), read_file(GENERATED_DIR "/" + table));
        EXPECT_EQ(read_file(dir.file(counts)), read_file(GENERATED_DIR "/" + counts));
    }
    // What was remade here is found first; the map and text content come from the build's folder.
    ASSERT_EQ(run("'" SM83ASM_PATH "' -o '" + dir.file("again.gbc") + "' -m '" + dir.file("again.map") + "' -I '" +
                  dir.path.string() + "' -I '" GENERATED_DIR "' '" GAME_DIR "/main.asm'"),
              0);
    const std::string image = read_file(dir.file("again.gbc"));
    // Must stop the test on a difference, since memcmp below reads rom_size bytes from both sides.
    ASSERT_EQ(image.size(), rom_size);
    EXPECT_EQ(std::memcmp(image.data(), rom_data, rom_size), 0);
    // The map is compared too, so symbols that move or change name are noticed even where the
    // bytes agree.
    EXPECT_EQ(read_file(dir.file("again.map")), read_file(BUILTIN_MAP));
}

}  // namespace
