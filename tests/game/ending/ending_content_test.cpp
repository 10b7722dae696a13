// The ending's content in the built image: the page texts and their table,
// the page font, the final page's blocks, the pictures' tilesets, maps and
// palettes at their places and sizes, the figures over picture tiles, and the
// field frames that the figures draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "built_content.h"
#include "credit_pages.h"
#include "ending_support.h"
#include "field/objects/field_frames.h"
#include "guest_code.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::ending;

// Reads the ending's data out of the built image and holds it against fixed addresses, sizes and
// the converted content files; none of the ending's routines is called here. The page and picture
// tests carry an expected address from one item to the next, so a gap, an overlap or a changed
// size shows at the following item or at the closing total. SHAPES drives both the layout test and
// the figure test, which follow the slot tables to the records and from there to the maps.
constexpr uint8_t FINAL_BANK = 0x3C;
constexpr uint16_t PAGES_START = 0x4427, PAGES_END = 0x499D, FONT = 0x4E4C;
// Two header bytes and a byte for each cell of the 20 by 18 screen make 362 (0x16A). The header
// word 0x1214 carries the same sizes: 0x12 is 18 and 0x14 is 20.
constexpr size_t BLOCK_BYTES = 2 + 20 * 18;

TEST(CreditPageContent, PagesBackToBackWithTheirShapes) {
    // The address where the next page must start. It grows by the measured text lengths, which
    // must add up to 1398 (0x576) to reach 0x499D from 0x4427.
    uint16_t at = PAGES_START;
    for (int page = 0; page < 16; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(PAGE_TABLE + 2 * page)), at);
        const std::vector<uint8_t> text = rom_page(page);
        const sm83maps::CreditPageShape& shape = sm83maps::CREDIT_PAGE_SHAPES[size_t(page)];
        EXPECT_EQ(int(text.size()), shape.bytes);
        // The page must hold a byte other than 0xFE, since such a byte is what ends this count.
        int leading = 0;
        while (text[size_t(leading)] == 0xFE) ++leading;
        EXPECT_EQ(leading, shape.leading_breaks);
        at = uint16_t(at + text.size());
    }
    EXPECT_EQ(at, PAGES_END);
    for (int index : {16, 17, 18}) EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(PAGE_TABLE + 2 * index)), 0) << index;
}

TEST(CreditPageContent, TheLongLineTheSixBreaksAndTheSigns) {
    size_t longest = 0;
    std::set<uint8_t> used;
    for (int page = 0; page < 16; ++page) {
        size_t line = 0;
        for (uint8_t c : rom_page(page)) {
            // A line is measured when a byte of 0xFE or above closes it, so characters after a
            // page's last such byte would not count towards the longest.
            if (c >= 0xFE) {
                longest = std::max(longest, line), line = 0;
            } else {
                ++line, used.insert(c);
            }
        }
    }
    EXPECT_EQ(longest, 46u);
    EXPECT_EQ(sm83maps::CREDIT_PAGE_SHAPES[4].leading_breaks, 6);
    EXPECT_EQ(sm83maps::CREDIT_PAGE_SHAPES[9].leading_breaks, 6);
    // These eight signs must occur somewhere in the pages; the check after it works the other way
    // and rejects any character outside the permitted set.
    for (uint8_t c : {'0', '1', '2', '?', '-', '&', '.', '/'}) EXPECT_TRUE(used.count(c)) << char(c);
    for (uint8_t c : used) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string(" ?-&./").find(char(c)) != std::string::npos) << int(c);
}

// Colour of pixel (x, y) of a 2bpp tile.
int pixel(const std::vector<uint8_t>& tiles, size_t tile, int x, int y) {
    // A row takes two bytes, the low bit plane first, with bit 7 as the leftmost pixel. At x 0, lo
    // 0x80 with hi 0x00 gives colour 1, and 0x80 in both gives 3.
    const uint8_t lo = tiles[16 * tile + size_t(2 * y)], hi = tiles[16 * tile + size_t(2 * y + 1)];
    return (lo >> (7 - x) & 1) | (hi >> (7 - x) & 1) << 1;
}

// The packed font as the image holds it (read through a machine) is the
// converted block.
TEST(CreditFontContent, TheImageHoldsTheConvertedBlock) {
    GuestMachine m(GuestPath::Interpreted);
    const std::vector<uint8_t> packed = built_content("ending/credit_font.lz");
    // With an empty file the loop would compare nothing and the test would pass.
    ASSERT_FALSE(packed.empty());
    for (size_t i = 0; i < packed.size(); ++i)
        ASSERT_EQ(rom_byte(m, ENDING_BANK, uint16_t(FONT + i)), packed[i]) << "byte " << i;
}

TEST(CreditFontContent, GlyphsOnColourOne) {
    // The packed block opens with its unpacked length: 0x2F0 is 752 bytes, or 47 tiles of 16
    // bytes, numbered 0x50 to 0x7E.
    EXPECT_EQ(rom_word(ENDING_BANK, FONT), 0x02F0);
    // 538 bytes from 0x4E4C end at 0x5066, where the first picture's map starts, so a longer block
    // would run into it.
    EXPECT_LE(built_content("ending/credit_font.lz").size(), 538u);
    const std::vector<uint8_t> font = built_content("ending/credit_font.2bpp");
    ASSERT_EQ(font.size(), 0x2F0u);
    std::set<int> glyph_colours;
    for (int tile = 0x50; tile <= 0x7E; ++tile) {
        std::set<int> colours;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) colours.insert(pixel(font, size_t(tile - 0x50), x, y));
        // The two ranges give 14 + 28 = 42 glyphs; the other five tiles, 0x5E to 0x60, 0x7D and
        // 0x7E, must be solid colour 1.
        const bool glyph = (tile <= 0x5D) || (tile >= 0x61 && tile <= 0x7C);
        SCOPED_TRACE("tile " + std::to_string(tile));
        EXPECT_TRUE(colours.count(1));
        if (glyph) {
            EXPECT_GT(colours.size(), 1u);
            glyph_colours.insert(colours.begin(), colours.end());
        } else {
            EXPECT_EQ(colours, std::set<int>{1}) << "plain";
        }
    }
    EXPECT_EQ(glyph_colours, (std::set<int>{0, 1, 2, 3}));
}

TEST(FinalPageContent, TilesAndBlocks) {
    EXPECT_EQ(rom_word(FINAL_BANK, 0x4D99), 0x0650);
    // 1171 bytes from 0x4D99 end at 0x522C, which is 16 bytes short of the first block at 0x523C.
    EXPECT_LE(built_content("title/closing.lz").size(), 1171u);
    for (int k = 0; k < 10; ++k) {
        const uint16_t block = uint16_t(0x523C + BLOCK_BYTES * k);
        EXPECT_EQ(rom_word(FINAL_BANK, block), 0x1214) << "block " << k;
    }
    // 0x57E4 and 0x594E are blocks 4 and 5 of the ten, as 0x523C + 4 * 362 is 0x57E4. Adding 2
    // skips the header.
    for (size_t i = 0; i < 360; ++i) {
        EXPECT_LE(rom_byte(FINAL_BANK, uint16_t(0x57E4 + 2 + i)), 0x5E) << i;
        EXPECT_EQ(rom_byte(FINAL_BANK, uint16_t(0x594E + 2 + i)), 0) << i;
    }
}

struct PictureShape {
    int slot;
    uint8_t bank;
    uint16_t tileset;
    int tiles;
    // A stated limit is the room up to what follows: slot 14's 1514 bytes from 0x6B99 reach slot
    // 0's tileset at 0x7183, and slot 12's 1783 from 0x7909 reach the bank's end at 0x8000.
    size_t packed_limit;  // 0: none stated
};
// Keep the rows in slot order: the layout test expects records and blocks to follow one another in
// the order of this list.
const std::vector<PictureShape> SHAPES = {
    {0, 0x46, 0x7183, 120, 1530}, {1, 0x49, 0x4C61, 122, 1596}, {2, 0x46, 0x777D, 120, 0}, {3, 0x49, 0x529D, 120, 0},
    {5, 0x47, 0x4624, 120, 0},    {6, 0x47, 0x51CF, 120, 0},    {7, 0x4B, 0x444C, 106, 0}, {11, 0x47, 0x6FB5, 120, 0},
    {12, 0x48, 0x7909, 120, 1783}, {13, 0x4A, 0x758C, 130, 0},  {14, 0x46, 0x6B99, 120, 1514},
};

TEST(PictureContent, RecordsBlocksAndSizes) {
    uint16_t block = 0x5066;
    // A record takes nine bytes: tileset address, bank, then the addresses of map, attributes and
    // palettes. Eleven records from 0x4A29 therefore end at 0x4A8C.
    uint16_t record = 0x4A29;
    for (const PictureShape& p : SHAPES) {
        SCOPED_TRACE("slot " + std::to_string(p.slot));
        const uint16_t rec = rom_word(ENDING_BANK, uint16_t(PICTURE_TABLE + 2 * p.slot));
        EXPECT_EQ(rec, record);
        record = uint16_t(record + 9);
        EXPECT_EQ(rom_word(ENDING_BANK, rec), p.tileset);
        EXPECT_EQ(rom_byte(ENDING_BANK, uint16_t(rec + 2)), p.bank);
        EXPECT_EQ(rom_word(p.bank, p.tileset), 16 * p.tiles);
        if (p.packed_limit) {
            EXPECT_LE(built_content("ending/picture_" + std::to_string(p.slot) + ".lz").size(), p.packed_limit);
        }
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(rec + 3)), block);
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(rec + 5)), block + BLOCK_BYTES);
        const uint16_t palettes = rom_word(ENDING_BANK, uint16_t(rec + 7));
        // A picture's 64 palette bytes follow its two blocks, and the pointer skips the first 8.
        // Slot 14 has none of its own and points at slot 0's: 0x5066 + 724 + 8 is 0x5342.
        EXPECT_EQ(palettes, p.slot == 14 ? 0x5342 : block + 2 * BLOCK_BYTES + 8);
        for (int k = 0; k < 2; ++k) EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(block + BLOCK_BYTES * k)), 0x1214);
        for (size_t i = 0; i < 360; ++i) {
            const uint8_t tile = rom_byte(ENDING_BANK, uint16_t(block + 2 + i));
            const uint8_t attr = rom_byte(ENDING_BANK, uint16_t(block + BLOCK_BYTES + 2 + i));
            // Loaded tiles start at number 0x80, so 106 tiles allow numbers up to 0xE9. With 130
            // tiles the fixed bound 0xF9 is the tighter one. 0x7F lies just below the loaded
            // tiles.
            EXPECT_TRUE(tile >= 0x7F && tile <= 0xF9 && tile < 0x80 + p.tiles) << "cell " << i << " tile " << int(tile);
            // A value below 7 sets only palette bits, so no cell is flipped, given priority or
            // taken from VRAM bank 1.
            EXPECT_LT(attr, 7) << "cell " << i;
        }
        block = uint16_t(block + 2 * BLOCK_BYTES + (p.slot == 14 ? 0 : 64));
    }
    EXPECT_EQ(record, 0x4A8C);
    EXPECT_EQ(block, 0x7202);
    for (int slot : {4, 8, 9, 10, 15, 16, 17, 18, 19}) {
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(PICTURE_TABLE + 2 * slot)), 0);
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(SPRITE_TABLE + 2 * slot)), 0);
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(FIGURE_TABLE + 2 * slot)), 0);
    }
}

// The field composer's clip test reads the BG tile under each piece's
// centre: every piece lies over a picture tile $81-$DC, so the figures are
// the same with clipping by $78, $82 or $FF.
TEST(PictureContent, EveryFigurePieceOverAPictureTile) {
    for (const PictureShape& p : SHAPES) {
        SCOPED_TRACE("slot " + std::to_string(p.slot));
        const uint16_t rec = rom_word(ENDING_BANK, uint16_t(PICTURE_TABLE + 2 * p.slot));
        const uint16_t map = rom_word(ENDING_BANK, uint16_t(rec + 3));
        const uint16_t list = rom_word(ENDING_BANK, uint16_t(FIGURE_TABLE + 2 * p.slot));
        for (int i = 0; i < rom_byte(ENDING_BANK, list); ++i) {
            // A figure list is a count byte followed by six-byte entries: x and y come first,
            // metasprite and frame last.
            const std::vector<uint8_t> f = rom_bytes(ENDING_BANK, uint16_t(list + 1 + 6 * i), 6);
            for (const field::FramePiece& piece : field::frame_pieces(f[4], f[5])) {
                // Adding 4 moves from a piece's corner to its centre before the division into
                // cells. A figure at x 0 with dx -8 gives (0 + 8 - 8 + 4) / 8, column 0; with dx 0
                // it gives column 1.
                const int column = (f[0] + 8 + piece.dx + 4) / 8, row = (f[1] + 8 + piece.dy + 4) / 8;
                ASSERT_TRUE(column >= 0 && column < 20 && row >= 0 && row < 18) << "figure " << i;
                const uint8_t tile = rom_byte(ENDING_BANK, uint16_t(map + 2 + 20 * row + column));
                EXPECT_TRUE(tile >= 0x81 && tile <= 0xDC) << "figure " << i << " over tile " << int(tile);
            }
        }
    }
}

TEST(PictureContent, TheFiguresFrames) {
    for (uint8_t metasprite : {0x04, 0x05, 0x06, 0x0A, 0x0D, 0x0F, 0x15, 0x1E, 0x20, 0x22, 0x23, 0x27, 0x2C, 0x32, 0x43}) {
        for (uint8_t frame : {0, 2, 4, 6}) {
            SCOPED_TRACE("metasprite " + std::to_string(metasprite) + " frame " + std::to_string(frame));
            const std::vector<field::FramePiece> pieces = field::frame_pieces(metasprite, frame);
            ASSERT_EQ(pieces.size(), 4u);
            // Pairs are dy, then dx: the upper two pieces come first, left before right, and the
            // tile number follows that order.
            const int offsets[4][2] = {{-8, -8}, {-8, 0}, {0, -8}, {0, 0}};
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(pieces[k].dy, offsets[k][0]);
                EXPECT_EQ(pieces[k].dx, offsets[k][1]);
                EXPECT_EQ(pieces[k].tile, k);
                EXPECT_EQ(pieces[k].attr, metasprite == 0x2C && k >= 2 ? 0x11 : 0x00);
            }
        }
    }
    // This metasprite has two pieces stacked in the left column, and its tiles start at 4, not 0.
    const std::vector<field::FramePiece> two = field::frame_pieces(0x4A, 0);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].dy, -16);
    EXPECT_EQ(two[0].dx, -8);
    EXPECT_EQ(two[0].tile, 4);
    EXPECT_EQ(two[1].dy, -8);
    EXPECT_EQ(two[1].dx, -8);
    EXPECT_EQ(two[1].tile, 5);
}

}  // namespace
