// The border converter: tiles in the adapter's planar format, map entries
// with tile, palette and flips, palettes, the filler; a clear error for each
// kind of bad text; and the command's exit statuses.
#include "sgb_border.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using sgb_border::BLOCK_SIZE;
using sgb_border::FILLER_SIZE;
using sgb_border::MAP_SIZE;
using sgb_border::TILES_SIZE;

// A map of 28 rows of 32 characters: the top row is all c, the rest '.', and the bottom right
// character is corner. This lets the test check the first and the last entry as well as a row
// change.
std::string map_of(char c, char corner) {
    std::string map = "map\n";
    for (int row = 0; row < 28; ++row) {
        std::string line(32, row == 0 ? c : '.');
        if (row == 27) line[31] = corner;
        map += line + "\n";
    }
    return map;
}

// Tile "a": row 0 has colours 0-7, row 7 colours 8-F, the rest colour 5.
const std::string BORDER =
    "# a border\n"
    "palette 4 7FFF 0001 0002 0003 0004 0005 0006 0007 0008 0009 000A 000B 000C 000D 000E 001F\n"
    "palette 7 0000 1111 2222 3333 4444 5555 6666 7777 0123 4567 0ABC 7DEF 0000 0000 0000 7C00\n"
    "tile a\n"
    "01234567\n"
    "55555555\n"
    "55555555\n"
    "55555555\n"
    "55555555\n"
    "55555555\n"
    "55555555\n"
    "89ABCDEF\n"
    "tile b  # blank but for one pixel\n"
    "........\n"
    "........\n"
    "........\n"
    "...F....\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "key A a 6\n"
    "key Z b 7 h v\n" +
    map_of('A', 'Z');

TEST(SgbBorder, ConvertsTilesMapAndPalettes) {
    std::vector<uint8_t> block;
    std::string error;
    ASSERT_TRUE(sgb_border::convert(BORDER, &block, &error)) << error;
    // Fatal on purpose: the checks below index into the block through raw pointers and need its
    // full size.
    ASSERT_EQ(block.size(), BLOCK_SIZE);
    ASSERT_EQ(BLOCK_SIZE, 0x2880u);
    // Tile 0 is blank; tile 1 is "a".
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 32), std::vector<uint8_t>(32, 0));
    // Each tile takes 32 bytes. Row r has planes 0 and 1 at bytes 2r and 2r + 1, and planes 2 and
    // 3 at 16 + 2r and 17 + 2r; the leftmost pixel is bit 7.
    const uint8_t* a = block.data() + 32;
    // Row 0, colours 0-7 from the left: plane 0 = 01010101, plane 1 = 00110011, plane 2 = 00001111, plane 3 = 0.
    EXPECT_EQ(a[0], 0x55);
    EXPECT_EQ(a[1], 0x33);
    EXPECT_EQ(a[16], 0x0F);
    EXPECT_EQ(a[17], 0x00);
    // Rows 1-6, colour 5: planes 0 and 2.
    EXPECT_EQ(a[2], 0xFF);
    EXPECT_EQ(a[3], 0x00);
    EXPECT_EQ(a[18], 0xFF);
    EXPECT_EQ(a[19], 0x00);
    // Row 7, colours 8-F: plane 3 all set.
    EXPECT_EQ(a[14], 0x55);
    EXPECT_EQ(a[15], 0x33);
    EXPECT_EQ(a[30], 0x0F);
    EXPECT_EQ(a[31], 0xFF);
    // Tile 2, "b": one pixel of colour F at row 3, column 3.
    const uint8_t* b = block.data() + 64;
    // Column 3 is bit 7 - 3 = 4, or 0x10. Colour F sets it in all four planes: bytes 6 and 7, then
    // 22 and 23. Byte 5 belongs to the blank row above.
    EXPECT_EQ(b[6], 0x10);
    EXPECT_EQ(b[7], 0x10);
    EXPECT_EQ(b[22], 0x10);
    EXPECT_EQ(b[23], 0x10);
    EXPECT_EQ(b[5], 0x00);
    // Map: row 0 tile 1 palette 6; '.' tile 0 palette 4; the last entry tile 2, palette 7, both flips.
    const uint8_t* map = block.data() + TILES_SIZE;
    // Entries are 16 bits, low byte first, with the palette from bit 10 up: tile 1 with palette 6
    // is 0x1801. Bytes 62-63 are the last column of row 0 and bytes 64-65 the first of row 1.
    EXPECT_EQ(map[0] | map[1] << 8, 1 | 6 << 10);
    EXPECT_EQ(map[62] | map[63] << 8, 1 | 6 << 10);
    EXPECT_EQ(map[64] | map[65] << 8, 4 << 10);
    // 0x4000 and 0x8000 are the two flips, so this entry is 0xDC02.
    EXPECT_EQ(map[MAP_SIZE - 2] | map[MAP_SIZE - 1] << 8, 2 | 7 << 10 | 0x4000 | 0x8000);
    // Filler, then palettes 4-7; 5 and 6 were not given.
    for (size_t i = 0; i < FILLER_SIZE; ++i) ASSERT_EQ(block[TILES_SIZE + MAP_SIZE + i], 0xFF) << i;
    const uint8_t* palettes = block.data() + TILES_SIZE + MAP_SIZE + FILLER_SIZE;
    // Colours are stored low byte first, 32 bytes a palette: 7FFF becomes FF 7F, and the last
    // colour, 001F, lies at bytes 30 and 31.
    EXPECT_EQ(palettes[0], 0xFF);
    EXPECT_EQ(palettes[1], 0x7F);
    EXPECT_EQ(palettes[30], 0x1F);
    EXPECT_EQ(palettes[31], 0x00);
    // Palettes that the text leaves out still take up their space, as zeros; otherwise palette 7
    // would not start at (7 - 4) * 32 = 96.
    EXPECT_EQ(std::vector<uint8_t>(palettes + 32, palettes + 96), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(palettes[96 + 2], 0x11);
    EXPECT_EQ(palettes[96 + 30], 0x00);
    EXPECT_EQ(palettes[96 + 31], 0x7C);
}

struct BadCase {
    // Becomes part of the gtest name, so it may hold letters and digits only.
    const char* name;
    std::string text;
    const char* error;
};

// Every row ends in a newline, the last one too, so more text can be appended directly as the next
// line.
std::string rows(int n, const std::string& row) {
    std::string s;
    for (int i = 0; i < n; ++i) s += row + "\n";
    return s;
}

const BadCase BAD_CASES[] = {
    {"NoMap", "palette 4 " + rows(1, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"), "no map"},
    {"PaletteNumber", "palette 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "line 1: palette number 4-7 expected"},
    {"FewColours", "palette 5 0 0 0\n", "line 1: 16 colours expected"},
    {"ColourTooLarge", "palette 5 8000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", "line 1: bad colour '8000'"},
    {"ShortTile", "tile t\n" + rows(3, "00000000"), "line 4: tile 't' needs 8 rows"},
    {"BadPixel", "tile t\n" + rows(7, "00000000") + "0000000G\n", "line 9: pixel colours are 0-F or '.'"},
    {"TileTwice", "tile t\n" + rows(8, "00000000") + "tile t\n", "line 10: tile 't' given twice"},
    {"UnknownTile", "key A t 4\n", "line 1: unknown tile 't'"},
    {"KeyPalette", "tile t\n" + rows(8, "00000000") + "key A t 8\n", "line 10: palette 4-7 expected"},
    {"KeyFlip", "tile t\n" + rows(8, "00000000") + "key A t 4 x\n", "line 10: flip h or v expected, not 'x'"},
    {"ShortMap", "map\n" + rows(27, std::string(32, '.')), "line 28: the map needs 28 rows"},
    {"NarrowMap", "map\n" + rows(1, std::string(31, '.')), "line 2: a map row has 32 characters"},
    {"UnknownMapCharacter", "map\nQ" + std::string(31, '.') + "\n", "line 2: unknown map character 'Q'"},
    {"UnknownStatement", "\n\nborder 1\n", "line 3: unknown statement 'border'"},
};

class SgbBorderErrors : public testing::TestWithParam<BadCase> {};

TEST_P(SgbBorderErrors, NameTheLine) {
    std::vector<uint8_t> block;
    std::string error;
    EXPECT_FALSE(sgb_border::convert(GetParam().text, &block, &error));
    // The whole message is compared, so a change of wording in the converter has to be made in the
    // table as well.
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, SgbBorderErrors, testing::ValuesIn(BAD_CASES),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Runs the command inside dir, so relative file names and stderr.txt end up there. Returns its
// exit status, or -1 if it did not exit normally, for instance when a signal ended it.
int run(const TempDir& dir, const std::string& arguments) {
    const std::string command =
        "cd '" + dir.path.string() + "' && '" SGBBORDER_PATH "' " + arguments + " 2> stderr.txt > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SgbBorderTool, WritesTheBlockOrFailsWithoutWriting) {
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(dir.path / "good.txt") << BORDER;
    std::ofstream(dir.path / "bad.txt") << "tile\n";
    EXPECT_EQ(run(dir, "-o good.bin good.txt"), 0);
    EXPECT_EQ(std::filesystem::file_size(dir.path / "good.bin"), BLOCK_SIZE);
    // Status 1 means the text was bad. Status 2, further down, covers an input that can't be
    // opened and wrong arguments: no -o, or an unknown option.
    EXPECT_EQ(run(dir, "-o bad.bin bad.txt"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "bad.bin"));
    // Must be read before the next run, which overwrites stderr.txt.
    std::ifstream errors(dir.path / "stderr.txt");
    std::string line;
    std::getline(errors, line);
    EXPECT_EQ(line, "sgbborder: bad.txt: line 1: tile name expected");
    EXPECT_EQ(run(dir, "-o x.bin missing.txt"), 2);
    EXPECT_EQ(run(dir, "good.txt"), 2);
    EXPECT_EQ(run(dir, "--frobnicate"), 2);
}

}  // namespace
