// Tile text to tile data: the bit planes, numbering, fill, colour remap and
// several sources; every refusal names its line; and the sm83tiles command's
// output and exit status.
#include "tile_text.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using sm83tiles::Options;

const char* const kTile =
    "# a tile\n"
    "01230123\n"
    "33333333\n"
    "00000000\n"
    "11111111\n"
    "22222222\n"
    "30000003  # edges\n"
    "03000030\n"
    "00333300\n";

// Two bytes per row, low plane first, with the leftmost pixel in bit 7. Row 01230123 has low bits
// 01010101 = $55 and high bits 00110011 = $33; row 03000030 sets pixels 1 and 6 in both planes,
// giving $42 $42.
const Bytes kTileBytes = {0x55, 0x33, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00,
                          0x00, 0xFF, 0x81, 0x81, 0x42, 0x42, 0x3C, 0x3C};

// The 16 bytes of a tile in a single colour 0-3: bit 0 of the colour fills the low plane and bit 1
// the high one, so colour 2 gives $00 $FF eight times.
Bytes fill_tile(int colour) {
    Bytes b;
    for (int r = 0; r < 8; ++r) b.push_back(colour & 1 ? 0xFF : 0), b.push_back(colour & 2 ? 0xFF : 0);
    return b;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(TileText, RowsBecomeTheLowThenTheHighBitPlane) {
    Bytes tiles;
    std::string error;
    ASSERT_TRUE(sm83tiles::convert(kTile, {}, &tiles, &error)) << error;
    EXPECT_EQ(tiles, kTileBytes);
}

TEST(TileText, NumberedTilesWithAFillAndACount) {
    Options o;
    // Base $4C and count 4 cover tiles $4C-$4F. The text supplies only $4D, so one fill tile is
    // expected before it and two after it.
    o.base = 0x4C, o.count = 4, o.fill = 1;
    Bytes tiles;
    std::string error;
    ASSERT_TRUE(sm83tiles::convert(std::string("@ $4D\n") + kTile, o, &tiles, &error)) << error;
    EXPECT_EQ(tiles, cat({fill_tile(1), kTileBytes, fill_tile(1), fill_tile(1)}));
}

TEST(TileText, ColoursAreRemapped) {
    Options o;
    // The index is the digit in the text and the element is the colour written, so 3 becomes 2 and
    // 1 stays 1. The first row, all 3s, therefore gives $00 $FF, and the second, all 1s, gives $FF
    // $00.
    o.colours = {0, 1, 2, 2};
    Bytes tiles;
    std::string error;
    std::string text = "33333333\n11111111\n";
    for (int row = 2; row < 8; ++row) text += "00000000\n";
    ASSERT_TRUE(sm83tiles::convert(text, o, &tiles, &error)) << error;
    EXPECT_EQ(Bytes(tiles.begin(), tiles.begin() + 4), (Bytes{0x00, 0xFF, 0xFF, 0x00}));
}

// A 2 x 2 picture whose four tiles are each one colour, with one marked
// pixel: the tiles come row by row from the top left, numbered on.
std::string picture_text(int rows = 16) {
    // The header promises 16 rows whatever the argument says; passing fewer rows makes the short
    // picture that the PictureShort case needs.
    std::string text = "picture 2 2  # size\n";
    for (int y = 0; y < rows; ++y) {
        const char top = y < 8 ? '0' : '2', bottom = y < 8 ? '1' : '3';
        std::string row = std::string(8, top) + std::string(8, bottom);
        // Column 9 is pixel 1 of the right-hand tile. The mark shows a picture that is cut at the
        // wrong column or row, which tiles of one colour could hide.
        if (y == 3) row[9] = '3';
        // The blank line and the comment after row 7 check that neither counts as a picture row.
        text += row + (y == 7 ? "\n\n# lower half\n" : "\n");
    }
    return text;
}

TEST(TileText, APictureBecomesItsTilesRowByRow) {
    Options o;
    // Six tiles from $80: kTile, the four of the picture, and one left over for the fill.
    o.base = 0x80, o.count = 6, o.fill = 1;
    Bytes tiles;
    std::string error;
    ASSERT_TRUE(sm83tiles::convert(std::string(kTile) + picture_text(), o, &tiles, &error)) << error;
    Bytes top_right = fill_tile(1);
    // Row 3 starts at byte 6. Its low byte stays $FF because colours 1 and 3 both have bit 0 set;
    // only the high byte changes, with pixel 1 in bit 6 = $40.
    top_right[2 * 3] = 0xFF, top_right[2 * 3 + 1] = 0x40;  // pixel 1 of row 3 in colour 3
    EXPECT_EQ(tiles, cat({kTileBytes, fill_tile(0), top_right, fill_tile(2), fill_tile(3), fill_tile(1)}));
    o.colours = {3, 2, 1, 0};
    // Starting at $82 with base $80 leaves two fill tiles, 32 bytes, in front. Bytes 32-47 are
    // then the top left tile, whose colour 0 is remapped to 3. The vector still holds the first
    // result, so this also needs convert to replace its contents.
    ASSERT_TRUE(sm83tiles::convert(std::string("@ $82\n") + picture_text(), o, &tiles, &error)) << error;
    EXPECT_EQ(Bytes(tiles.begin() + 32, tiles.begin() + 48), fill_tile(3)) << "the remap applies";
}

TEST(TileText, SourcesAreReadAsOneAndRefusalsNameTheirFile) {
    // Tile numbers run on across sources: a.txt gives tile 0, b.txt jumps to 2, and tile 1 comes
    // from the fill. Without a fill colour the gap would be refused.
    const std::string second = std::string("@ 2\n") + kTile;
    std::vector<sm83tiles::Source> sources = {{"a.txt", kTile}, {"b.txt", second}};
    Options o;
    o.fill = 0;
    Bytes tiles;
    std::string error;
    ASSERT_TRUE(sm83tiles::convert(sources, o, &tiles, &error)) << error;
    EXPECT_EQ(tiles, cat({kTileBytes, fill_tile(0), kTileBytes}));
    const std::string bad = "0123012\n";
    sources = {{"a.txt", kTile}, {"b.txt", bad}};
    EXPECT_FALSE(sm83tiles::convert(sources, o, &tiles, &error));
    // Lines are counted afresh in each source, and the file name takes the place of the word
    // "line" used for a single text.
    EXPECT_EQ(error, "b.txt:1: a row is 8 digits");
}

// One refused text. The error is compared whole, so a change of wording in the converter has to be
// made here too.
struct Refusal {
    const char* name;
    std::string text;
    Options options;
    std::string error;
};

// Leaving out fill means there is no fill colour at all, which is different from filling with
// colour 0: missing tiles are then refused.
Options counted(int count, std::optional<int> fill = {}) {
    Options o;
    o.count = count, o.fill = fill;
    return o;
}

// Shared by a header without its height and by one that is 33 tiles wide, one past the limit.
const std::string kPictureSize = "line 1: a picture is `picture W H`, 1-32 tiles each way";

class TileTextRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(TileTextRefuses, WithAClearReason) {
    Bytes tiles;
    std::string error;
    EXPECT_FALSE(sm83tiles::convert(GetParam().text, GetParam().options, &tiles, &error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileTextRefuses,
    testing::Values(Refusal{"BadDigit", "01234012\n", {}, "line 1: bad digit '4'"},
                    Refusal{"ShortRow", "\n0123\n", {}, "line 2: a row is 8 digits"},
                    Refusal{"ShortTile", "# x\n00000000\n00000000\n", {}, "line 2: tile has 2 rows, not 8"},
                    Refusal{"NumberInsideATile", "00000000\n@ 3\n", {}, "line 2: a tile number inside a tile"},
                    Refusal{"BadNumber", "@ $G1\n", {}, "line 1: bad tile number"},
                    Refusal{"NumberGoingBack", std::string(kTile) + "@ 0\n", {}, "line 10: tile 0 comes after tile 0"},
                    Refusal{"GapWithoutFill", "@ 2\n", {}, "line 1: tiles 0-1 missing and no fill colour"},
                    Refusal{"PastTheCount", std::string(kTile) + kTile, counted(1), "line 11: tile past the count"},
                    Refusal{"NumberPastTheCount", "@ 5\n", counted(2, 1), "line 1: tile past the count"},
                    Refusal{"ShortOfTheCount", kTile, counted(3), "tiles 1-2 missing and no fill colour"},
                    Refusal{"Empty", "# nothing\n", {}, "no tiles"},
                    Refusal{"PictureSize", "picture 2\n", {}, kPictureSize},
                    Refusal{"PictureTooWide", "picture 33 1\n", {}, kPictureSize},
                    Refusal{"PictureRow", "picture 2 1\n0000000000000000\n012\n", {},
                            "line 3: a row of this picture is 16 digits"},
                    Refusal{"PictureDigit", "picture 1 1\n00000004\n", {}, "line 2: bad digit '4'"},
                    Refusal{"PictureShort", picture_text(10), {}, "line 1: picture has 10 rows, not 16"},
                    Refusal{"PictureInsideATile", "00000000\npicture 1 1\n", {}, "line 2: a picture inside a tile"},
                    Refusal{"PictureInsideAPicture", "picture 1 1\npicture 1 1\n", {},
                            "line 2: a picture inside a picture"},
                    Refusal{"NumberInsideAPicture", "picture 1 1\n00000000\n@ 1\n", {},
                            "line 3: a tile number inside a picture"},
                    Refusal{"PicturePastTheCount", picture_text(), counted(3), "line 1: picture past the count"}),
    [](const auto& info) { return std::string(info.param.name); });

// status is the exit code, or -1 when the command did not exit normally, for example when a signal
// ended it.
struct ToolRun {
    int status;
    std::string errors;
};

ToolRun run_tool(const TempDir& dir, const std::string& arguments) {
    // The command runs inside the temporary directory, so the tests can use bare file names and
    // stderr.txt lands there too. SM83TILES_PATH has to be a string literal, as it is joined to
    // its neighbours at compile time.
    const std::string command =
        "cd '" + dir.path.string() + "' && '" SM83TILES_PATH "' " + arguments + " 2> stderr.txt";
    // std::system returns a wait status on POSIX, not the exit code, hence the two macros below.
    const int status = std::system(command.c_str());
    std::ifstream in(dir.file("stderr.txt"));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

TEST(TilesTool, WritesTheTilesOfItsInputs) {
    TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(dir.file("a.txt")) << kTile;
    std::ofstream(dir.file("b.txt")) << "@ $4E\n" << kTile;
    // The single quotes keep the shell from expanding $4. a.txt fills $4C and b.txt starts at $4E,
    // so $4D and $4F are left to the fill colour 3.
    const ToolRun r = run_tool(dir, "--base '$4C' --count 4 --fill 3 --colours 0123 -o out.bin a.txt b.txt");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::ifstream in(dir.file("out.bin"), std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), cat({kTileBytes, fill_tile(3), kTileBytes, fill_tile(3)}));
    // A successful run must not leave its temporary file beside the output.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin.tmp")));
}

TEST(TilesTool, ExitStatusOfRefusalsAndBadUsage) {
    TempDir dir;
    std::ofstream(dir.file("bad.txt")) << "0000000\n";
    ToolRun r = run_tool(dir, "-o out.bin bad.txt");
    // Status 1 is for input that was read and refused; status 2 is for bad usage and for a file
    // that cannot be read.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "sm83tiles: error: bad.txt:1: a row is 8 digits\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
    EXPECT_EQ(run_tool(dir, "-o out.bin missing.txt").status, 2);
    // bad.txt would give status 1 by its content, so a 2 here and below shows that the option was
    // what got refused.
    EXPECT_EQ(run_tool(dir, "--fill 4 -o out.bin bad.txt").status, 2);
    EXPECT_EQ(run_tool(dir, "--colours 012 -o out.bin bad.txt").status, 2);
    EXPECT_EQ(run_tool(dir, "bad.txt").status, 2);
    EXPECT_EQ(run_tool(dir, "--what -o x bad.txt").status, 2);
}

}  // namespace
