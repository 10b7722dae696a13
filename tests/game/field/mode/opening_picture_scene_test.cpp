// The second game's opening pictures on both paths: the picture step
// (01:4FBC), the load of a picture (01:4FC9) with its tiles, window tiles,
// blank canvas, map, frame and canvas tiles, and on colour hardware its
// attributes and palettes; the show step (01:5062); the far-pointer row
// lookup (01:50DC); the canvas on the BG map (01:51EF); and 01:51E6.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t TEXT_CANVAS_ADDR = 0xC80A, TEXT_CANVAS_SIZE = 0xC80C, TEXT_WINDOW_ORIGIN = 0xC821;
constexpr uint16_t SGB_PALETTE_IDS = 0xC83F, SGB_PACKET_BUFFER = 0xC758, DMG_PALETTES = 0xC888;
// The map values are offsets into the VRAM array, not CPU addresses: $1800 is $9800 in bank 0 and
// $3800 the same place in bank 1. BLANK_PATTERN is an address in the fixed ROM bank, read through
// the bus.
constexpr uint16_t BG_MAP = 0x1800, ATTR_MAP = 0x3800, BLANK_PATTERN = 0x0888;
constexpr uint16_t PICTURE_TABLES = 0x50EB;
constexpr uint8_t VRAM_LEFTOVER = 0x5A;

// Takes an offset into the array that holds both VRAM banks. Bank 1 can be read from $2000 on
// without selecting it.
std::vector<uint8_t> vram(GuestMachine& m, uint16_t offset, size_t count) {
    return std::vector<uint8_t>(m.ctx().vram + offset, m.ctx().vram + offset + count);
}

// Leaves picture step and fade at 0, the state in which 01:4FBC loads a picture. Tests that need
// another state write it after this call.
void prepare_load(GuestMachine& m, uint8_t picture) {
    fill_ram(m);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB), m.write8(SGB_FLAG, 0);
    // The display is off, when the hardware leaves VRAM open to the CPU.
    m.write8(LCDC, 0x00);
    m.write8(PICTURE_ID, picture), m.write8(PICTURE_STEP, 0);
    m.write8(FADE_STATE, 0), m.write8(BG_PALETTES_DIRTY, 0);
    // Nonzero scroll words, so that the zeros expected after a load show that the load wrote them.
    write16(m, SCROLL_X, 0x1234), write16(m, SCROLL_Y, 0x5678);
    // Both banks are filled, so a byte that no copy reached can be told apart from copied data.
    std::fill(m.ctx().vram, m.ctx().vram + 0x4000, VRAM_LEFTOVER);
}

// The map of a loaded picture: its rows 0-12, the frame on rows 13-17 with
// the canvas's tiles on rows 14 and 16.
std::vector<uint8_t> expected_map(uint8_t picture) {
    // Both map files have two bytes in front of their cells, which the copies below skip with the
    // 2 + i.
    const std::vector<uint8_t> map = built_content("field/opening/picture_" + std::to_string(picture) + "_map.bin");
    const std::vector<uint8_t> frame = built_content("field/opening/window_frame_map.bin");
    std::vector<uint8_t> screen(20 * 18);
    for (int i = 0; i < 20 * 13; ++i) screen[i] = map[2 + i];
    for (int i = 0; i < 20 * 5; ++i) screen[20 * 13 + i] = frame[2 + i];
    // Comes after the frame copy because it replaces cells of it. Columns 1-18 of row 14 get tiles
    // $3C-$4D and those of row 16 get $4E-$5F, so columns 0 and 19 keep the frame's edge.
    for (int c = 0; c < 18; ++c) screen[20 * 14 + 1 + c] = uint8_t(0x3C + c), screen[20 * 16 + 1 + c] = uint8_t(0x4E + c);
    return screen;
}

std::vector<uint8_t> screen_of(GuestMachine& m, uint16_t map) {
    std::vector<uint8_t> screen;
    for (int row = 0; row < 18; ++row) {
        // A map row is 32 cells, of which the screen shows 20; the other 12 are left out of the
        // comparison.
        const std::vector<uint8_t> r = vram(m, uint16_t(map + 32 * row), 20);
        screen.insert(screen.end(), r.begin(), r.end());
    }
    return screen;
}

class PictureLoad : public testing::TestWithParam<int> {};

TEST_P(PictureLoad, TilesWindowCanvasAndMap) {
    const uint8_t picture = uint8_t(GetParam());
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        GuestOptions options;
        options.model = model;
        // Goes in through the picture step, not the load itself, so step 0 with no fade is also
        // shown to lead to the load.
        GuestCallOnBothPaths r = call_on_both_paths(
            0x01, 0x4FBC, [&](GuestMachine& m) { prepare_load(m, picture); }, options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(PICTURE_STEP), 1);
        EXPECT_EQ(m.read(SCROLL_X, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.read(SCROLL_Y, 2), (std::vector<uint8_t>{0, 0}));
        // tiles: the picture's up to the canvas, the blank canvas, the window's after it
        const std::vector<uint8_t> tiles = built_content("field/opening/picture_" + std::to_string(picture) + ".2bpp");
        // The file fills $0800-$13FF, but the canvas starts at $13C0. Only the first $BC0 bytes
        // can be compared, as the last four tiles share their place with the blank canvas.
        ASSERT_EQ(tiles.size(), 0xC00u);
        EXPECT_EQ(vram(m, 0x0800, 0xBC0), std::vector<uint8_t>(tiles.begin(), tiles.begin() + 0xBC0));
        const std::vector<uint8_t> blank = m.read(BLANK_PATTERN, 16);
        // Two lines of 18 tiles are 36, or $240 bytes, so the canvas ends at $1600, exactly where
        // the window tiles start.
        for (int t = 0; t < 36; ++t) {
            EXPECT_EQ(vram(m, uint16_t(0x13C0 + 16 * t), 16), blank) << "canvas tile " << t;
        }
        const std::vector<uint8_t> window = built_content("window_tiles.bin");
        EXPECT_EQ(vram(m, 0x1600, 0x200), std::vector<uint8_t>(window.end() - 0x200, window.end()))
            << "window tiles $60-$7F";
        // The canvas at $93C0 is tile $3C. Its origin $99C1 is row 14, column 1 of the map: $9800
        // + 32 * 14 + 1.
        EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x93C0);
        EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (std::vector<uint8_t>{2, 18}));
        EXPECT_EQ(read16(m, TEXT_WINDOW_ORIGIN), 0x99C1);
        EXPECT_EQ(screen_of(m, BG_MAP), expected_map(picture));
        if (model == GB_MODEL_CGB) {
            const std::vector<uint8_t> attrs = built_content("field/opening/picture_" + std::to_string(picture) + "_attr.bin");
            // The attribute file covers the picture's 13 rows only. The resize adds the 100 cells
            // of the five frame rows, all with palette 7.
            std::vector<uint8_t> expected(attrs.begin() + 2, attrs.begin() + 2 + 20 * 13);
            expected.resize(20 * 18, 0x07);
            EXPECT_EQ(screen_of(m, ATTR_MAP), expected) << "attributes, the frame's palette 7";
            EXPECT_EQ(m.read(BG_PALETTES, 64), built_content("field/opening/picture_" + std::to_string(picture) + ".pal.bin"));
            // prepare_load filled RAM with $FF, so a palette copy of more than 64 bytes would
            // change this byte.
            EXPECT_EQ(m.read8(BG_PALETTES + 64), 0xFF) << "the byte after the BG palettes";
            EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0) << "not marked: the fade in brings the colours";
            // The attributes are in bank 1, so the load has to switch banks. Later tile and map
            // writes at the same addresses would land in the wrong bank if it stayed selected.
            EXPECT_EQ(m.ctx().vram_bank, 0) << "VRAM bank 0 selected again";
        } else {
            EXPECT_EQ(vram(m, ATTR_MAP, 0x400), std::vector<uint8_t>(0x400, VRAM_LEFTOVER)) << "no attributes";
            EXPECT_EQ(m.read(BG_PALETTES, 64), std::vector<uint8_t>(64, 0xFF));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureLoad, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "Picture" + std::to_string(info.param); });

// One state of the picture step and what it should do. A row with both results false expects the
// call to leave step, fade and transition as they were.
struct StepCase {
    const char* name;
    uint8_t picture_step, fade_state;
    bool loads, shows;
};

class PictureStep : public testing::TestWithParam<StepCase> {};

TEST_P(PictureStep, ShowsLoadsOrWaits) {
    const StepCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4FBC, [&](GuestMachine& m) {
        prepare_load(m, 1);
        // These writes must come after prepare_load, which sets the step and fade state to 0 and
        // fills the rest of RAM.
        m.write8(PICTURE_STEP, c.picture_step), m.write8(FADE_STATE, c.fade_state), m.write8(FADE_MODE, 0x00);
        m.write8(FIELD_TRANSITION, 1);
        m.write8(0xC7F8, 1), m.write8(0xC7F9, 1);  // palette_scene, sgb_attr_file
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(reached(r.interpreted, {"01:5062"}), c.shows ? std::vector<std::string>{"01:5062"} : std::vector<std::string>{});
    // The first byte of the picture's tiles serves as the sign of a load: it keeps the leftover
    // value unless tiles were copied.
    EXPECT_EQ(r.translated.ctx().vram[0x0800] != VRAM_LEFTOVER, c.loads) << "the picture's tiles";
    if (c.shows) {
        EXPECT_EQ(m.read8(PICTURE_STEP), 0);
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
        EXPECT_EQ(m.read8(FADE_STATE), 0xF8) << "fade in from black";
        EXPECT_TRUE(m.read8(FADE_MODE) & 0x80);
        EXPECT_EQ(m.read(DMG_PALETTES, 6), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3}));
        EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), (std::vector<uint8_t>{4, 0, 5, 0, 6, 0, 7, 0}));
        EXPECT_EQ(m.read(SGB_PACKET_BUFFER, 2), (std::vector<uint8_t>{0xB1, 0x01}));
    } else {
        // A load adds one to the step, so step 2 becomes 3 and step 0 becomes 1. A wait leaves it
        // at 0, and the load is tried again on a later call.
        EXPECT_EQ(m.read8(PICTURE_STEP), c.loads ? c.picture_step + 1 : c.picture_step) << "raised by the load";
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 1);
        EXPECT_EQ(m.read8(FADE_STATE), c.fade_state);
    }
}

// Step 1 shows the picture whether or not a fade runs. The other steps tried, 0 and 2, load, and
// step 0 waits while a fade is running.
INSTANTIATE_TEST_SUITE_P(Cases, PictureStep,
                         testing::Values(StepCase{"LoadsOnceNoFadeRuns", 0, 0, true, false},
                                         StepCase{"WaitsForTheFadeOut", 0, 0x08, false, false},
                                         StepCase{"ShowsAtOnce", 1, 0, false, true},
                                         StepCase{"ShowsEvenDuringAFade", 1, 0x08, false, true},
                                         StepCase{"OtherStepLoads", 2, 0, true, false}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The show step's DMG shades on the monochrome machine: BGP $D2, OBP0 $E3,
// OBP1 $D3 and the same in dmg_palettes_last.
TEST(PictureShow, MonochromeShades) {
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x01, 0x5062, [](GuestMachine& m) { prepare_load(m, 0); }, options);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(DMG_PALETTES + 3, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3}));
    EXPECT_EQ(r.translated.read8(PICTURE_STEP), 0);
}

// The four tables of far pointers, each part right after the one before.
TEST(PictureTables, EachPictureInOrderInBank4B) {
    // In the bank the order is by picture: tiles, map, attributes, palettes, then the next
    // picture's tiles. Picture 0's palettes at $57A7 take $40 bytes, which leads to picture 1's
    // tiles at $57E7.
    const uint16_t tiles[3] = {0x5054, 0x57E7, 0x624F}, maps[3] = {0x54D3, 0x5F3B, 0x6820};
    const uint16_t attrs[3] = {0x563D, 0x60A5, 0x698A}, palettes[3] = {0x57A7, 0x620F, 0x6AF4};
    const uint16_t* tables[4] = {tiles, maps, attrs, palettes};
    GuestMachine m(GuestPath::Interpreted);
    // The tables are read through the bus at $50EB, in the switchable half of the ROM, so bank 1
    // has to be mapped first.
    m.map_bank(0x01);
    for (int t = 0; t < 4; ++t) {
        for (int p = 0; p < 3; ++p) {
            // A table is three rows of three bytes, so the next one is 9 bytes on. The attributes
            // of picture 2 are at $50EB + 18 + 6 = $5103.
            const uint16_t row = uint16_t(PICTURE_TABLES + 9 * t + 3 * p);
            EXPECT_EQ(read16(m, row), tables[t][p]) << "table " << t << " picture " << p;
            EXPECT_EQ(m.read8(uint16_t(row + 2)), 0x4B);
        }
    }
}

struct RowCase {
    uint8_t row;
    uint16_t offset;  // of the row from the table
};

// 01:50DC: DE = the row's word, B = its bank, HL on the bank byte; 3 x A is
// formed in 8 bits.
TEST(PictureRowLookup, WordBankAndPlace) {
    // Row 85 gives 255, the last product that fits in 8 bits. Row 86 gives 258, which wraps to 2,
    // row 128 gives 384, or 128, and row 171 gives 513, or 1.
    for (const RowCase& c :
         {RowCase{0, 0}, RowCase{2, 6}, RowCase{85, 255}, RowCase{86, 2}, RowCase{128, 128}, RowCase{171, 1}})
        for (bool carry : {false, true}) {
            SCOPED_TRACE("row " + std::to_string(c.row) + (carry ? ", entered with the carry set" : ""));
            GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x50DC, [&](GuestMachine& m) {
                fill_ram(m);
                const uint8_t bytes[3] = {0x34, 0x12, 0x56};
                // The bytes are put at the wrapped offset, so a lookup that formed the product in
                // 16 bits would read the fill and fail.
                m.write(uint16_t(0xC400 + c.offset), bytes);
                // Each row is tried with the carry clear and set, as a carry left by the caller
                // must not get into the sum.
                m.set_a(c.row), m.set_hl(0xC400), m.set_flags(false, false, false, carry);
            });
            ASSERT_EQ(r.difference, "");
            const GuestRegisters& g = r.translated_call.regs;
            EXPECT_EQ(g.de(), 0x1234);
            EXPECT_EQ(g.b, 0x56);
            // For row 85 the row starts at $C4FF and HL ends on $C501, so the address itself must
            // carry into its high byte although the product does not.
            EXPECT_EQ(g.hl(), 0xC400 + c.offset + 2);
        }
}

struct CanvasCase {
    const char* name;
    uint16_t canvas;
    uint8_t lines, tiles;
    uint16_t origin;
    // The expected tile numbers, listed by line. They decide which map cells the test expects to
    // change.
    std::vector<std::vector<uint8_t>> rows;  // the tiles of each line
};

class TextCanvasOnTheMap : public testing::TestWithParam<CanvasCase> {};

TEST_P(TextCanvasOnTheMap, WritesItsTilesEverySecondRow) {
    const CanvasCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x51EF, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(LCDC, 0x00);
        std::fill(m.ctx().vram, m.ctx().vram + 0x4000, VRAM_LEFTOVER);
        write16(m, TEXT_CANVAS_ADDR, c.canvas), m.write8(TEXT_CANVAS_SIZE, c.lines), m.write8(TEXT_CANVAS_SIZE + 1, c.tiles);
        write16(m, TEXT_WINDOW_ORIGIN, c.origin);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Starts from the leftover value in both maps, so a write outside the expected cells fails the
    // comparison.
    std::vector<uint8_t> expected(0x800, VRAM_LEFTOVER);
    for (size_t line = 0; line < c.rows.size(); ++line) {
        // Lines are $40 bytes apart, which is two map rows, so the row between two lines of text
        // keeps its contents.
        for (size_t i = 0; i < c.rows[line].size(); ++i) expected[c.origin - 0x9800 + 0x40 * line + i] = c.rows[line][i];
    }
    EXPECT_EQ(vram(r.translated, BG_MAP, 0x800), expected) << "both BG maps";
    EXPECT_EQ(vram(r.translated, ATTR_MAP, 0x800), std::vector<uint8_t>(0x800, VRAM_LEFTOVER)) << "bank 1 untouched";
}

// Consecutive tile numbers from `first`, cut to 8 bits, so a run past $FF goes on from $00.
std::vector<uint8_t> run(uint8_t first, int count) {
    std::vector<uint8_t> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(uint8_t(first + i));
    return tiles;
}

// The first tile number is the low byte of the canvas address / 16: $93C0 gives $3C and $8FE0
// gives $FE, which then runs on through $FF to $00. In the case from $981C, six tiles run past
// column 31 and go on at $9820 instead of returning to the start of the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCanvasOnTheMap,
    testing::Values(CanvasCase{"OneLine", 0x9000, 1, 3, 0x9A05, {{0x00, 0x01, 0x02}}},
                    CanvasCase{"OpeningWindow", 0x93C0, 2, 18, 0x99C1, {run(0x3C, 18), run(0x4E, 18)}},
                    CanvasCase{"AcrossThreeLines", 0x8800, 3, 4, 0x9C10, {run(0x80, 4), run(0x84, 4), run(0x88, 4)}},
                    CanvasCase{"WrapsFromFFTo00", 0x8FE0, 1, 4, 0x9800, {{0xFE, 0xFF, 0x00, 0x01}}},
                    CanvasCase{"PositionsDoNotWrapInTheRow", 0x9280, 2, 6, 0x981C, {run(0x28, 6), run(0x2E, 6)}},
                    CanvasCase{"SecondTileOfARow", 0x9010, 1, 2, 0x9A05, {{0x01, 0x02}}},
                    CanvasCase{"LinesOnAcrossAPage", 0x9000, 3, 2, 0x98C1, {{0x00, 0x01}, {0x02, 0x03}, {0x04, 0x05}}}),
    [](const testing::TestParamInfo<CanvasCase>& info) { return std::string(info.param.name); });

TEST(ObjectListEnd, MarksTheFirstRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x51E6, [](GuestMachine& m) {
        // Filled with 0 and not the default $FF, as the end mark is itself $FF and could not be
        // seen against that fill.
        fill_ram(m, 0x00);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OBJECT_LIST), 0xFF);
    EXPECT_EQ(r.translated.read(OBJECT_LIST + 1, 31), std::vector<uint8_t>(31, 0x00));
}

}  // namespace
