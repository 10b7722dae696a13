// The text engine's content in the built image: the font's layout and its
// two sets, the character table, the window tiles and the two small blocks of
// bank $09 (each unpacked by the game's decompressor and checked against the
// converted tiles), the blank pattern and the argument placeholder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "built_content.h"
#include "charmap.h"
#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Reads the built cartridge image through a guest machine and compares it with the converted
// files, or with rules on ink colours and blank tiles. Packed blocks go through unpack, which runs
// the game's own routine in a fresh machine and hands back both the output and the address where
// reading stopped, so that a test can also check that a block fits its space. The font is read
// from its mapped bank or through glyph. No message is opened here.
constexpr uint16_t UNPACK = 0x1007, UNPACKED = 0xD000;

struct Unpacked {
    Bytes bytes;
    // DE as the routine leaves it; the tests compare it with the room the block has.
    uint16_t block_end;
};

// The routine takes the bank in B, the block in DE and the target in HL; bank 3 makes BC $0300.
// The length is not passed on: it only says how much of the output to read back.
Unpacked unpack(uint8_t bank, uint16_t block, size_t length) {
    GuestMachine m(GuestPath::Translated);
    m.set_bc(uint16_t(bank << 8)), m.set_de(block), m.set_hl(UNPACKED);
    const GuestCall c = m.call(0x00, UNPACK);
    EXPECT_TRUE(c.returned);
    return {m.read(UNPACKED, length), c.regs.de()};
}

// Colour of pixel x of a row's two plane bytes.
int colour(uint8_t low, uint8_t high, int x) { return (low >> (7 - x) & 1) | (high >> (7 - x) & 1) << 1; }

TEST(TextContent, TheFontBankHoldsTwoSetsOf224Glyphs) {
    GuestMachine m(GuestPath::Translated);
    m.map_bank(0x0C);
    EXPECT_EQ(m.read8(0x4000), 0x0C);
    // One bank byte and 15 filler bytes make 16, which is why the first set starts at $4010. Its
    // 224 glyphs take $E00 bytes and end at $4E0F, before the second set at $5000.
    EXPECT_EQ(m.read(0x4001, 15), Bytes(15, 0xFF));
    const Bytes first = built_content("font_first_set.bin"), second = built_content("font_second_set.bin");
    ASSERT_EQ(first.size(), 224u * 16);
    ASSERT_EQ(second.size(), 224u * 16);
    EXPECT_EQ(m.read(0x4010, first.size()), first);
    EXPECT_EQ(m.read(0x5000, second.size()), second);
    // Steps by one pixel row, which is two bytes, the low plane first.
    for (size_t i = 0; i < first.size(); i += 2) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_NE(colour(first[i], first[i + 1], x), 2) << "the first set inks with colour 3";
            EXPECT_NE(colour(second[i], second[i + 1], x), 3) << "the second with colour 2";
            const bool ink = colour(first[i], first[i + 1], x) == 3;
            EXPECT_EQ(colour(second[i], second[i + 1], x) == 2, ink) << "the same shapes";
        }
    }
}

TEST(TextContent, TheSpaceAndUnusedCodesAreTheBlankPattern) {
    GuestMachine m(GuestPath::Translated);
    const Bytes blank = m.read(0x0888, 16);
    EXPECT_EQ(blank, blank_tile());
    // The space and two codes without a character, which must be blank in both sets.
    for (uint8_t code : {uint8_t(0xB0), uint8_t(0xA4), uint8_t(0xDF)}) {
        EXPECT_EQ(glyph(m, code), blank) << int(code);
        EXPECT_EQ(glyph(m, code, true), blank) << int(code);
    }
}

TEST(TextContent, TheMarksAreInkedInTheirFirstTwoRowsOnColourZero) {
    GuestMachine m(GuestPath::Translated);
    for (uint8_t mark : {uint8_t(0x92), uint8_t(0x93)}) {
        const Bytes g = glyph(m, mark);
        // A mark is ORed onto the glyph before it, so zero bytes here leave the lower six rows of
        // that glyph as they were.
        EXPECT_EQ(Bytes(g.begin() + 4, g.end()), Bytes(12, 0x00)) << "rows 2-7 colour 0";
        EXPECT_NE(g[0] | g[1] | g[2] | g[3], 0) << "inked";
        for (int i = 0; i < 4; i += 2) {
            for (int x = 0; x < 8; ++x) EXPECT_NE(colour(g[i], g[i + 1], x), 1);
        }
    }
    // Byte 3 is the high plane of row 1, and bit 1 of it is pixel 6.
    EXPECT_EQ(glyph(m, 0x92)[3] & 0x02, 0);
    EXPECT_EQ(glyph(m, 0x93)[3] & 0x02, 0x02) << "the overlay clears it";
}

TEST(TextContent, TheCharacterTableAndItsGlyphs) {
    std::ifstream in(std::string(GAME_DIR) + "/../data/home/text/charmap.txt");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<sm83charmap::Entry> entries;
    std::string error;
    ASSERT_TRUE(sm83charmap::parse(text, &entries, &error)) << error;
    std::map<std::string, int> code;
    for (const auto& e : entries) code[e.text] = e.code;
    for (int d = 0; d < 10; ++d) EXPECT_EQ(code[std::string(1, char('0' + d))], d);
    for (int l = 0; l < 26; ++l) EXPECT_EQ(code[std::string(1, char('A' + l))], 0x0A + l);
    EXPECT_EQ(code[" "], 0xB0);
    EXPECT_EQ(code["N"], 0x17);
    EXPECT_EQ(code["M"], 0x16);
    GuestMachine m(GuestPath::Translated);
    for (const auto& e : entries) {
        // The space is the one table entry whose glyph is meant to be blank.
        if (e.code != 0xB0) {
            EXPECT_NE(glyph(m, e.code), blank_tile()) << e.text;
        }
    }
}

TEST(TextContent, TheWindowTilesUnpackToTheConvertedSetWithinTheirSpace) {
    const Bytes set = built_content("window_tiles.bin");
    ASSERT_EQ(set.size(), 52u * 16);
    const Unpacked tiles = unpack(0x03, 0x6ED8, set.size());
    EXPECT_EQ(tiles.bytes, set);
    EXPECT_LE(tiles.block_end, 0x7077);
    // The set starts with tile $4C, so tile $7E is found at ($7E - $4C) * 16 = 800. The 52 tiles
    // run up to $7F.
    const auto tile = [&](int number) {
        return Bytes(set.begin() + (number - 0x4C) * 16, set.begin() + (number - 0x4B) * 16);
    };
    EXPECT_EQ(tile(0x7E), blank_tile());
    EXPECT_EQ(tile(0x7F), Bytes(16, 0xFF));
    for (int number : {0x4F, 0x50, 0x51, 0x52, 0x53, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A,
                       0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x79, 0x7A, 0x7C, 0x7D}) {
        EXPECT_NE(tile(number), blank_tile()) << number;
    }
    EXPECT_NE(tile(0x63), tile(0x6B)) << "the cursor blinks";
}

TEST(TextContent, TheRestoreTilesAreTheStartOfTheWindowSetAndTheLabelFits) {
    const Unpacked set = unpack(0x03, 0x6ED8, 32);
    const Unpacked restore = unpack(0x09, 0x4022, 32);
    EXPECT_EQ(restore.bytes, set.bytes);
    // The block has 27 bytes of room from $4022. The label's block before it must end by $4022, or
    // the two would overlap.
    EXPECT_LE(restore.block_end, 0x4022 + 27);
    const Unpacked label = unpack(0x09, 0x4001, 32);
    EXPECT_EQ(label.bytes, built_content("no_label.bin"));
    EXPECT_LE(label.block_end, 0x4022);
    EXPECT_NE(label.bytes, set.bytes);
}

TEST(TextContent, TheArgumentPlaceholderEndsTheTextArea) {
    GuestMachine m(GuestPath::Translated);
    const Bytes placeholder = m.read(0x0A37, 7);
    // Six characters and then the $F0 that ends the string, so it can be printed like an inserted
    // one.
    EXPECT_EQ(placeholder[6], 0xF0);
    for (int i = 0; i < 6; ++i) EXPECT_NE(glyph(m, placeholder[i]), blank_tile()) << "a character " << i;
}

}  // namespace
