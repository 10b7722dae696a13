// The credit page routine on both paths: the null entries, the final picture
// page by game, the sixteen pages of the image against the page rules, and
// small pages of our own (through a patched table entry) for the leading
// breaks, the character tiles, the long line and the paragraph colours.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "built_content.h"
#include "ending_support.h"
#include "guest_code.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::ending;

// Draws credit pages through the guest routine on both paths and checks the video memory, the
// returned A and the ending flag. Cases call draw, which clears the screen first and then applies
// their own set-up, such as a page index, a patched table entry or a text in work RAM. page_model
// works out the expected screen from the same text and screen_of reads the real one in the same
// form, so the two compare directly. Hand-written cells and tiles check the special cases without
// relying on the model.
constexpr uint16_t OWN_PAGE = 0xD400;  // work RAM that the routine never writes
constexpr uint8_t FINAL_BANK = 0x3C;
constexpr uint16_t FINAL_MAP = 0x57E4, FINAL_ATTRS = 0x594E, UNREAD_MAP = 0x523C;

// The screen a page leaves, by the page rules: tiles and attributes of rows
// 0-17 (the attributes as the clear leaves them where nothing is written).
struct Screen {
    // Both hold MAP_ROWS * ROW_CELLS entries, row after row, including the columns beyond the
    // visible 20.
    std::vector<uint8_t> tiles, attrs;
};

// Letters and digits move up by $20, so 'A' ($41) shows tile $61 and '0' ($30) tile $50. The
// characters listed have tiles of their own, and "?" alone depends on the game.
uint8_t page_tile(uint8_t c, uint8_t game) {
    switch (c) {
        case '?': return game & 1 ? 0x5B : 0x5A;
        case '-': return 0x5C;
        case '&': return 0x5D;
        case ' ': return 0x5F;
        case '/': return 0x7B;
        case '.': return 0x7C;
        default: return uint8_t(c + 0x20);
    }
}

// Works in two passes over the text, tiles first and then attributes. The second pass has no check
// for the end of the vector, so the text must contain $FF, and its lines must fit in the rows of
// the screen.
Screen page_model(const std::vector<uint8_t>& text, uint8_t game, uint8_t attr_under = 0) {
    Screen s{std::vector<uint8_t>(MAP_ROWS * ROW_CELLS, SPACE_TILE), std::vector<uint8_t>(MAP_ROWS * ROW_CELLS, attr_under)};
    // Text begins at row 2, column 0.
    int cell = 2 * ROW_CELLS;
    for (uint8_t c : text) {
        if (c == 0xFF) break;
        if (c == 0xFE) {
            // Moves to the start of the next row, which needs ROW_CELLS to be a power of two. From
            // row 2, column 2 (cell 66) it gives (66 + 32) & ~31 = 96, row 3. After exactly 32
            // characters the cell is already at a row start, so a break then skips a whole row.
            cell = (cell + ROW_CELLS) & ~(ROW_CELLS - 1);
            continue;
        }
        s.tiles[size_t(cell++)] = page_tile(c, game);
    }
    size_t i = 0;
    int leading = 0;
    while (text[i] == 0xFE) ++i, ++leading;
    // Leading breaks only move the start and do not count towards a palette switch. The offset is
    // kept in eight bits: six breaks give 192, which puts the text at row 8, while eight would
    // wrap to 0.
    cell = 2 * ROW_CELLS + uint8_t(ROW_CELLS * leading);
    uint8_t palette = 1;
    int breaks = 0;
    for (; text[i] != 0xFF; ++i) {
        if (text[i] == 0xFE) {
            cell = (cell + ROW_CELLS) & ~(ROW_CELLS - 1);
            // Every second break in a row switches between palettes 1 and 0 and starts the count
            // anew, so three breaks switch once and four switch twice.
            if (++breaks == 2) breaks = 0, palette ^= 1;
            continue;
        }
        // Any character ends a run of breaks, a space too, so a line holding just a space is not a
        // blank line.
        breaks = 0;
        // A space keeps the attribute that lay under it but still takes up its cell.
        if (text[i] != ' ') s.attrs[size_t(cell)] = palette;
        ++cell;
    }
    return s;
}

// Adds no end mark; the pages built from it append $FF themselves.
std::vector<uint8_t> ascii(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Page 0's table entry pointed at `text` in work RAM.
void own_page(GuestMachine& m, const std::vector<uint8_t>& text) {
    // The entry is stored low byte first, so $D400 goes in as $00, $D4.
    patch_rom(m, ENDING_BANK, PAGE_TABLE, {uint8_t(OWN_PAGE), uint8_t(OWN_PAGE >> 8)});
    m.write(OWN_PAGE, text);
    m.write8(PAGE_INDEX, 0);
}

// Without colour there is no second VRAM bank to read, so the attributes are given as zeros.
Screen screen_of(GuestMachine& m, bool colour) {
    Screen s{vram(m, 0, BG_MAP, MAP_ROWS * ROW_CELLS), {}};
    s.attrs = colour ? vram(m, 1, BG_MAP, MAP_ROWS * ROW_CELLS) : std::vector<uint8_t>(MAP_ROWS * ROW_CELLS, 0);
    return s;
}

GuestCallOnBothPaths draw(Hardware h, uint8_t game, const std::function<void(GuestMachine&)>& set_up) {
    return call_on_both_paths(
        ENDING_BANK, PAGE_ROUTINE,
        [&](GuestMachine& m) {
            // The clear comes first so that what set_up writes to the screen or the page index is
            // still there when the routine runs.
            cleared_screen(m, h, game);
            set_up(m);
        },
        options_for(h));
}

class NullPageEntry : public testing::TestWithParam<std::tuple<int, Hardware>> {};

TEST_P(NullPageEntry, ReturnsZeroAndWritesNothing) {
    const int index = std::get<0>(GetParam());
    const Hardware h = std::get<1>(GetParam());
    // This machine gets the same preparation but never the call, so it holds the video memory the
    // routine must leave as it was.
    GuestMachine before(GuestPath::Translated, options_for(h));
    cleared_screen(before, h, 1);
    GuestCallOnBothPaths r = draw(h, 1, [&](GuestMachine& m) { m.write8(PAGE_INDEX, uint8_t(index)); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0);
    // Colour hardware has two banks of 8 KB to compare, the others one.
    for (uint8_t bank = 0; bank < (h == Hardware::Colour ? 2 : 1); ++bank) {
        EXPECT_EQ(vram(r.translated, bank, 0x8000, 0x2000), vram(before, bank, 0x8000, 0x2000)) << "bank " << int(bank);
    }
    EXPECT_EQ(r.translated.read8(ENDING_FLAG), AROUND);
}

// Entries 16 and 17 lie between the sixteen text pages and the final picture at index 18.
INSTANTIATE_TEST_SUITE_P(Entries, NullPageEntry,
                         testing::Combine(testing::Values(16, 17),
                                          testing::Values(Hardware::Colour, Hardware::Monochrome)),
                         [](const testing::TestParamInfo<std::tuple<int, Hardware>>& info) {
                             return "Index" + std::to_string(std::get<0>(info.param)) +
                                    hardware_name(std::get<1>(info.param));
                         });

class FinalPicturePage : public testing::TestWithParam<std::tuple<uint8_t, Hardware>> {};

// Row 5 of the table is pointed at another map: the first game must still
// draw row 2's, the second game row 5's.
TEST_P(FinalPicturePage, TilesAndTheMapsOfItsRow) {
    const auto [game, h] = GetParam();
    const bool colour = h == Hardware::Colour;
    GuestCallOnBothPaths r = draw(h, game, [](GuestMachine& m) {
        // In the image rows 2 and 5 hold the same pointers, so without this patch the result could
        // not tell which row was read. A row has four bytes, the map pointer and then the
        // attribute pointer, and only the first is changed.
        patch_rom(m, ENDING_BANK, uint16_t(FINAL_PICTURE_TABLE + 4 * 5), {uint8_t(UNREAD_MAP), uint8_t(UNREAD_MAP >> 8)});
        m.write8(PAGE_INDEX, 18);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, 1);
    const std::vector<uint8_t> tiles = built_content("title/closing.2bpp");
    ASSERT_EQ(tiles.size(), 0x650u);
    EXPECT_EQ(vram(m, 0, 0x9000, 0x650), tiles);
    // The $650 bytes of tiles end at $964F; the next tile must keep its fill, which shows that the
    // copy stops in time.
    EXPECT_EQ(vram(m, 0, 0x9650, 0x10), std::vector<uint8_t>(0x10, AROUND));
    const uint16_t map = game ? UNREAD_MAP : FINAL_MAP;
    expect_screen_blocks(m, FINAL_BANK, map, FINAL_ATTRS, colour);
    EXPECT_EQ(m.read8(ENDING_FLAG), AROUND);
}

INSTANTIATE_TEST_SUITE_P(Games, FinalPicturePage,
                         testing::Combine(testing::Values(uint8_t(0), uint8_t(1)),
                                          testing::Values(Hardware::Colour, Hardware::Monochrome)),
                         [](const testing::TestParamInfo<std::tuple<uint8_t, Hardware>>& info) {
                             return std::string(std::get<0>(info.param) ? "SecondGame" : "FirstGame") +
                                    hardware_name(std::get<1>(info.param));
                         });

TEST(FinalPictureTable, TheMapsAreTheFinalPicturesOfBothRows) {
    // Row 2 serves the first game and row 5 the second.
    for (int row : {2, 5}) {
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(FINAL_PICTURE_TABLE + 4 * row)), FINAL_MAP);
        EXPECT_EQ(rom_word(ENDING_BANK, uint16_t(FINAL_PICTURE_TABLE + 4 * row + 2)), FINAL_ATTRS);
    }
}

// The six records as the image holds them (read through a machine), the
// rows the ending never reads among them.
TEST(FinalPictureTable, HoldsItsSixRecords) {
    GuestMachine m(GuestPath::Interpreted);
    const uint16_t records[6][2] = {{0x523C, 0x53A6}, {0x5510, 0x567A}, {0x57E4, 0x594E},
                                    {0x5AB8, 0x5C22}, {0x5D8C, 0x5EF6}, {0x57E4, 0x594E}};
    for (int row = 0; row < 6; ++row) {
        for (int half = 0; half < 2; ++half) {
            const uint16_t at = uint16_t(FINAL_PICTURE_TABLE + 4 * row + 2 * half);
            // The shift binds tighter than the |, so this joins the low byte with the high byte
            // that follows it.
            EXPECT_EQ(rom_byte(m, ENDING_BANK, at) | rom_byte(m, ENDING_BANK, uint16_t(at + 1)) << 8, records[row][half])
                << "row " << row;
        }
    }
}

class ImagePage : public testing::TestWithParam<int> {};

TEST_P(ImagePage, DrawnByThePageRulesOnColour) {
    const int page = GetParam();
    const std::vector<uint8_t> text = rom_page(page);
    // Each page is drawn for both games, since the tile of "?" differs between them.
    for (uint8_t game : {0, 1}) {
        SCOPED_TRACE("game " + std::to_string(game));
        GuestCallOnBothPaths r = draw(Hardware::Colour, game, [&](GuestMachine& m) { m.write8(PAGE_INDEX, uint8_t(page)); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.a, 1);
        // The unused bits of VBK read as 1 on the hardware, so only bit 0 is compared.
        EXPECT_EQ(r.translated.read8(VBK) & 1, 0) << "VRAM bank 0 selected again";
        const Screen want = page_model(text, game);
        const Screen got = screen_of(r.translated, true);
        EXPECT_EQ(got.tiles, want.tiles);
        EXPECT_EQ(got.attrs, want.attrs);
        // The model covers rows 0-17; these 14 rows of 32 cells ($1C0) below them must keep their
        // fill in both banks.
        EXPECT_EQ(vram(r.translated, 0, 0x9A40, 0x1C0), std::vector<uint8_t>(0x1C0, AROUND)) << "rows 18-31";
        EXPECT_EQ(vram(r.translated, 1, 0x9A40, 0x1C0), std::vector<uint8_t>(0x1C0, AROUND)) << "attributes 18-31";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ImagePage, testing::Range(0, 16),
                         [](const testing::TestParamInfo<int>& info) { return "Page" + std::to_string(info.param); });

struct OwnPage {
    const char* name;
    std::vector<uint8_t> text;
    // cells (row, column) and the tile and attribute each must show
    struct Cell {
        int row, column;
        uint8_t tile, attr;
    };
    // Lists just the cells that matter to the case; the test compares the rest of the screen with
    // page_model.
    std::vector<Cell> cells;
};

// B is the line break and E the end mark of a page text.
const uint8_t B = 0xFE, E = 0xFF;

// Lets the pages below be joined from pieces; the left operand is taken by value, so neither
// argument is changed.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<OwnPage> own_pages() {
    // 20 letters and 12 spaces fill all 32 cells of row 2, so the 14 letters after them land in
    // row 3, columns 0-13, and the break leads on to row 4.
    const std::vector<uint8_t> long_line = ascii(std::string(20, 'A') + std::string(12, ' ') + std::string(14, 'Z'));
    // An expected attribute of 7 marks a cell that the attribute pass must not touch. Parentheses
    // in vector<uint8_t>(6, B) mean six breaks, whereas braces list the bytes themselves.
    return {
        {"SixLeadingBreaks", std::vector<uint8_t>(6, B) + ascii("AB") + std::vector<uint8_t>{E},
         {{8, 0, 0x61, 1}, {8, 1, 0x62, 1}, {2, 0, 0x5F, 7}, {7, 0, 0x5F, 7}}},
        {"OneBlankLine", ascii("AB") + std::vector<uint8_t>{B, B} + ascii("CD") + std::vector<uint8_t>{B} + ascii("E") +
                             std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {2, 1, 0x62, 1}, {4, 0, 0x63, 0}, {4, 1, 0x64, 0}, {5, 0, 0x65, 0}}},
        {"ThreeBreaksSwitchOnce", ascii("A") + std::vector<uint8_t>{B, B, B} + ascii("B") + std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {5, 0, 0x62, 0}}},
        {"FourBreaksSwitchTwice", ascii("A") + std::vector<uint8_t>{B, B, B, B} + ascii("B") + std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {6, 0, 0x62, 1}}},
        {"TwoBlankLines", ascii("A") + std::vector<uint8_t>{B, B} + ascii("B") + std::vector<uint8_t>{B, B} + ascii("C") +
                              std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {4, 0, 0x62, 0}, {6, 0, 0x63, 1}}},
        {"SpaceLineIsNoBlankLine", ascii("A") + std::vector<uint8_t>{B} + ascii(" ") + std::vector<uint8_t>{B} + ascii("B") +
                                       std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {3, 0, 0x5F, 7}, {4, 0, 0x62, 1}}},
        {"SpacesKeepTheAttribute", ascii("A B") + std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {2, 1, 0x5F, 7}, {2, 2, 0x62, 1}}},
        {"LongLineGoesOnAsOneLine", long_line + std::vector<uint8_t>{B} + ascii("Q") + std::vector<uint8_t>{E},
         {{2, 0, 0x61, 1}, {2, 19, 0x61, 1}, {2, 20, 0x5F, 7}, {2, 31, 0x5F, 7}, {3, 0, 0x7A, 1}, {3, 13, 0x7A, 1},
          {3, 14, 0x5F, 7}, {4, 0, 0x71, 1}}},
    };
}

class OwnCreditPage : public testing::TestWithParam<OwnPage> {};

// The attributes under the page start as 7, so that the cells the pass
// leaves alone show.
TEST_P(OwnCreditPage, CellsOnColour) {
    const OwnPage& p = GetParam();
    GuestCallOnBothPaths r = draw(Hardware::Colour, 0, [&](GuestMachine& m) {
        // The fill goes to whichever bank is selected, so bank 1 is chosen for the attributes and
        // bank 0 put back before the routine starts.
        select_vram_bank(m, 1);
        m.fill(BG_MAP, MAP_ROWS * ROW_CELLS, 7);
        select_vram_bank(m, 0);
        own_page(m, p.text);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const Screen got = screen_of(r.translated, true);
    for (const OwnPage::Cell& c : p.cells) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        EXPECT_EQ(got.tiles[size_t(c.row * ROW_CELLS + c.column)], c.tile);
        EXPECT_EQ(got.attrs[size_t(c.row * ROW_CELLS + c.column)], c.attr);
    }
    // The model gets the same 7 under the page, or the cells left alone would differ.
    const Screen want = page_model(p.text, 0, 7);
    EXPECT_EQ(got.tiles, want.tiles);
    EXPECT_EQ(got.attrs, want.attrs);
}

INSTANTIATE_TEST_SUITE_P(Pages, OwnCreditPage, testing::ValuesIn(own_pages()),
                         [](const testing::TestParamInfo<OwnPage>& info) { return std::string(info.param.name); });

struct Mapping {
    const char* name;
    char c;
    uint8_t first_game, second_game;
};

class CharacterTile : public testing::TestWithParam<Mapping> {};

TEST_P(CharacterTile, ByGame) {
    const Mapping& k = GetParam();
    for (uint8_t game : {0, 1}) {
        SCOPED_TRACE("game " + std::to_string(game));
        GuestCallOnBothPaths r = draw(Hardware::Monochrome, game, [&](GuestMachine& m) {
            // The letters on both sides show that the character takes exactly one cell, and the
            // fourth cell that nothing is drawn after the end mark.
            own_page(m, {uint8_t('A'), uint8_t(k.c), uint8_t('A'), 0xFF});
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(map_row(r.translated, 0, 2, 4),
                  (std::vector<uint8_t>{0x61, game ? k.second_game : k.first_game, 0x61, SPACE_TILE}));
    }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterTile,
                         testing::Values(Mapping{"Question", '?', 0x5A, 0x5B}, Mapping{"Stop", '.', 0x7C, 0x7C},
                                         Mapping{"Slash", '/', 0x7B, 0x7B}, Mapping{"Ampersand", '&', 0x5D, 0x5D},
                                         Mapping{"Dash", '-', 0x5C, 0x5C}, Mapping{"Space", ' ', 0x5F, 0x5F},
                                         Mapping{"A", 'A', 0x61, 0x61}, Mapping{"Z", 'Z', 0x7A, 0x7A},
                                         Mapping{"Zero", '0', 0x50, 0x50}, Mapping{"Nine", '9', 0x59, 0x59}),
                         [](const testing::TestParamInfo<Mapping>& info) { return std::string(info.param.name); });

// The "?" of the first game is taken from game_select's bit 0 alone.
TEST(QuestionTile, QuestionByBitZero) {
    // Game value 2 is nonzero with bit 0 clear, so a test for nonzero would give $5B where $5A is
    // expected.
    GuestCallOnBothPaths r = draw(Hardware::Monochrome, 2, [](GuestMachine& m) { own_page(m, {uint8_t('?'), 0xFF}); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(map_row(r.translated, 0, 2, 1), std::vector<uint8_t>{0x5A});
}

class MonochromePage : public testing::TestWithParam<Hardware> {};

TEST_P(MonochromePage, TilesOnlyAndNoFlag) {
    const Hardware h = GetParam();
    const std::vector<uint8_t> text = rom_page(5);
    GuestCallOnBothPaths r = draw(h, 1, [](GuestMachine& m) { m.write8(PAGE_INDEX, 5); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 1);
    // Tiles follow the same rules as on colour; the model's attributes are left out because this
    // hardware has none.
    EXPECT_EQ(vram(r.translated, 0, BG_MAP, MAP_ROWS * ROW_CELLS), page_model(text, 1).tiles);
    EXPECT_EQ(r.translated.read8(ENDING_FLAG), AROUND);
}

INSTANTIATE_TEST_SUITE_P(Hardware, MonochromePage, testing::Values(Hardware::Monochrome, Hardware::SuperGameBoy),
                         [](const testing::TestParamInfo<Hardware>& info) { return hardware_name(info.param); });

}  // namespace
