// Background objects' blocks in the BG map on both paths with the LCD on:
// the map load's pass of 02:47CA (what lies within 12 x 11 blocks of the
// screen's top-left block is drawn, kinds with low bits skipped), the
// screen origin 02:498C, the block drawing 02:485B / 02:48CC with its
// wrapping steps 02:4949, 02:4960, 02:4971 and 02:4980.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_code.h"
#include "object_blocks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Two different block numbers, so a test can tell which of several rows reached the map: expected
// rows and rows that must be skipped mostly carry different ones.
constexpr uint8_t CLOSED_CHEST = 0x85, OPEN_CHEST = 0x86;

GuestOptions model(uint32_t kind) {
    GuestOptions o;
    o.model = kind;
    return o;
}

// LCDC 0x91 turns on the LCD (bit 7) and the background (bit 0), with the background map at $9800
// because bit 3 is clear. In mode 3 the PPU holds VRAM, so a routine that writes without waiting
// loses its tiles and fails the map comparison. The function returns void because ASSERT_TRUE
// needs that; a failure leaves only this helper, not the calling setup.
void lcd_on(GuestMachine& m) {
    m.write8(LCDC, 0x91);
    ASSERT_TRUE(run_until_mode(m, 3));
}

// x and y count 16-pixel blocks, not pixels or tiles. In a list of rows they are map positions; in
// a list of drawn blocks they are distances from the screen's top-left block.
struct BgRow {
    uint8_t kind, block, x, y;
};

struct PassCase {
    const char* name;
    // Pixel positions in 16 bits. The block in view comes from bits 4 to 11: 0x014A gives column
    // 0x14, and 0x0135 gives row 0x13.
    uint16_t scroll_x, scroll_y;
    std::vector<BgRow> rows;
    std::vector<BgRow> drawn;  // relative to the screen's top-left block
};

// The tuple pairs a case with a console model, so each case runs once with attributes to check and
// once without.
class MapLoadPass : public testing::TestWithParam<std::tuple<PassCase, uint32_t>> {};

TEST_P(MapLoadPass, DrawsTheBlocksInView) {
    const PassCase& c = std::get<0>(GetParam());
    const uint32_t kind = std::get<1>(GetParam());
    const bool colour = kind == GB_MODEL_CGB;
    // The routine runs on an interpreted and a translated machine prepared by the same setup. An
    // empty difference means that they agree, so the checks below look at the translated machine
    // alone.
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x47CA, [&](GuestMachine& m) {
        fill_ram(m);
        // Has to come after fill_ram, which would otherwise overwrite the flag. The routine learns
        // the console type from this byte, so it must agree with the model passed to the call.
        m.write8(CGB_FLAG, colour);
        Bytes list(OBJECT_LIST_BYTES, 0);
        for (size_t n = 0; n < c.rows.size(); ++n) {
            uint8_t* rec = &list[n * RECORD_SIZE];
            rec[0] = c.rows[n].kind, rec[1] = c.rows[n].block, rec[2] = c.rows[n].x, rec[3] = c.rows[n].y;
        }
        // The unused records are zero, and kind 0 is an ordinary object, so without this mark the
        // walk would run on into them.
        list[c.rows.size() * RECORD_SIZE] = 0xFF;
        m.write(OBJECT_LIST_START, list);
        // The same pass also gives sprite objects their tiles and palettes, so its counters need a
        // defined start even though these cases look only at the background.
        m.write8(SPRITE_TILE_SLOT, 0), m.write8(OBJ_PALETTE_SLOT, 0), m.fill(MAP_SPRITE_SLOTS, 8, 0);
        write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
        set_test_map_blocks(m);
        // Last in the setup, so that the routine is entered right in mode 3, with no later setup
        // step between.
        lcd_on(m);
    }, model(kind));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    BgMaps want;
    // The high scroll bytes are dropped because the background map is 256 pixels square and
    // repeats: 0x0E8C and 0x008C start at the same map column.
    const uint16_t origin = block_origin(uint8_t(c.scroll_x), uint8_t(c.scroll_y));
    for (const BgRow& d : c.drawn) want.draw(origin, d.block, d.x, d.y, colour);
    GuestMachine& m = r.translated;
    // The whole map is compared, so a block drawn for a row that should be skipped fails here just
    // as a missing one does.
    EXPECT_EQ(bg_map(m, 0), want.tiles);
    // Attributes live in VRAM bank 1, which only the colour model has.
    if (colour) {
        EXPECT_EQ(bg_map(m, 1), want.attrs);
    }
    EXPECT_EQ(m.read(OBJECT_LIST_START, OBJECT_LIST_BYTES)[5], 0) << "the flag byte is left";
    const bool any = !c.drawn.empty();
    // The rounding is a side effect of working out the screen origin, so it shows whether that
    // step was reached. A scroll of 0x45 becomes 0x40 when something is drawn; 0x8C in the
    // wrapping case stays 0x8C because nothing is.
    EXPECT_EQ(m.read8(SCROLL_X), any ? (c.scroll_x & 0xF8) : (c.scroll_x & 0xFF)) << "rounded when a block is drawn";
}

// In view means relative columns 0 to 11 and rows 0 to 10. Of the kind bits, 5 marks a background
// object, any of 0 to 3 or bit 7 skips it, and 4 and 6 do not matter. A screen at block column or
// row 0 draws nothing, not even (3, 4), which is at relative (3, 1). In the wrapping case the left
// column is 0xF8, and 0xF8 + 11 = 0x103 is kept as 0x03, so column 0xF9 counts as past the right
// edge.
const PassCase kPassCases[] = {
    // top-left block (4, 3); (15, 13) is relative (11, 10)
    {"LastColumnAndRowDrawn", 0x0045, 0x0035,
     {{0x20, CLOSED_CHEST, 15, 13}, {0x20, OPEN_CHEST, 16, 13}, {0x20, OPEN_CHEST, 15, 14}},
     {{0x20, CLOSED_CHEST, 11, 10}}},
    {"FirstColumnAndRowDrawnNotBefore", 0x0045, 0x0035,
     {{0x20, CLOSED_CHEST, 4, 3}, {0x20, OPEN_CHEST, 3, 5}, {0x20, OPEN_CHEST, 6, 2}},
     {{0x20, CLOSED_CHEST, 0, 0}}},
    {"KindsWithLowBitsAndDisabledSkipped", 0x0045, 0x0035,
     {{0x21, CLOSED_CHEST, 5, 4}, {0x28, CLOSED_CHEST, 6, 4}, {0xA0, CLOSED_CHEST, 7, 4}, {0x60, OPEN_CHEST, 8, 4},
      {0x00, 0x0C, 9, 4}},
     {{0x60, OPEN_CHEST, 4, 1}}},
    {"KindBitsOneAndTwoSkippedBitFourNot", 0x0045, 0x0035,
     {{0x22, CLOSED_CHEST, 5, 4}, {0x24, CLOSED_CHEST, 6, 4}, {0x30, OPEN_CHEST, 7, 4}},
     {{0x30, OPEN_CHEST, 3, 1}}},
    // blocks $14 and $13 from the scroll's low nibbles 4 and 3 and high bytes 1
    {"OddScrollBytes", 0x014A, 0x0135, {{0x20, OPEN_CHEST, 0x15, 0x14}}, {{0x20, OPEN_CHEST, 1, 1}}},
    {"ScreenAtBlockColumnZero", 0x0007, 0x0035, {{0x20, CLOSED_CHEST, 0, 4}, {0x20, CLOSED_CHEST, 3, 4}}, {}},
    {"ScreenAtBlockRowZero", 0x0045, 0x0003, {{0x20, CLOSED_CHEST, 5, 0}, {0x20, CLOSED_CHEST, 5, 3}}, {}},
    {"HighScrollBytes", 0x0E8C, 0x0A13, {{0x20, OPEN_CHEST, 0xE9, 0xA2}}, {{0x20, OPEN_CHEST, 1, 1}}},
    // the last column in view taken in 8 bits: past block $F4 it wraps below the screen
    {"LastColumnWrapsIn8Bits", 0x0F8C, 0x0A13, {{0x20, OPEN_CHEST, 0xF9, 0xA2}}, {}},
};

// Combine makes 9 cases times 2 models, 18 tests. Test names must be unique within a suite, hence
// the model suffix; without it both runs of a case would share a name.
INSTANTIATE_TEST_SUITE_P(Cases, MapLoadPass,
                         testing::Combine(testing::ValuesIn(kPassCases), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<std::tuple<PassCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == GB_MODEL_CGB ? "_Colour" : "_Monochrome");
                         });

// ---- The block drawing from a given origin ---------------------------------

struct DrawCase {
    // The origin is the map address of the screen's top-left tile; column and row count blocks
    // from there, two tiles each.
    const char* name;
    uint16_t origin;
    uint8_t block, column, row;
};

class BlockDrawing : public testing::TestWithParam<std::tuple<DrawCase, uint32_t>> {};

// Calls the drawing routine directly, without the list walk or the view test, so origins and
// positions can be chosen that put the wrap at a given tile.
TEST_P(BlockDrawing, FourTilesAndAttributesWrapping) {
    const DrawCase& c = std::get<0>(GetParam());
    const uint32_t kind = std::get<1>(GetParam());
    const bool colour = kind == GB_MODEL_CGB;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x485B, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, colour);
        // The routine takes the origin from $FFCD, where the screen origin routine leaves it.
        // Writing it here makes the scroll registers irrelevant to the result.
        write16(m, 0xFFCD, c.origin);
        set_test_map_blocks(m);
        // The block number goes in C, and B carries 0x12, which must not affect the drawing. The
        // row goes in D and the column in E.
        m.set_bc(uint16_t(0x1200 | c.block));
        m.set_de(uint16_t(c.row << 8 | c.column));
        m.write8(0xC8CF, 0x5A);  // after the four bytes of metatile_buffer
        lcd_on(m);
    }, model(kind));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(0xC8CF), 0x5A) << "only the block's four bytes copied";
    BgMaps want;
    want.draw(c.origin, c.block, c.column, c.row, colour);
    EXPECT_EQ(bg_map(r.translated, 0), want.tiles);
    // Unlike the map load test, this compares bank 1 on the monochrome model too, so a stray
    // attribute write there would fail.
    EXPECT_EQ(bg_map(r.translated, 1), want.attrs);
    // Code that runs afterwards and writes tile numbers would land in the attributes if bank 1
    // stayed selected.
    EXPECT_EQ(r.translated.ctx().vram_bank, 0) << "VRAM bank 0 again";
}

// Column 0x13 counts as 3, which is 6 tiles, and row 2 is 4 tile rows, so the block starts at
// 0x9842 + 0x80 + 6 = 0x98C8. In the last case 0x9BA4 is tile row 29, column 4; 17 blocks down is
// 34 rows, and 63 modulo 32 is row 31, so the block starts at 0x9BEE and its lower half wraps to
// 0x980E.
const DrawCase kDrawCases[] = {
    {"AtTheOrigin", 0x9800, CLOSED_CHEST, 0, 0},
    {"OriginAtColumn31", 0x981F, CLOSED_CHEST, 0, 0},
    {"ColumnTakenModulo16", 0x9842, OPEN_CHEST, 0x13, 2},
    {"RowsWrapInTheMap", 0x9BA4, OPEN_CHEST, 5, 17},
};

// The Cases prefix becomes part of the suite name, which is why a plain TEST below can also use
// BlockDrawing.
INSTANTIATE_TEST_SUITE_P(Cases, BlockDrawing,
                         testing::Combine(testing::ValuesIn(kDrawCases), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<std::tuple<DrawCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == GB_MODEL_CGB ? "_Colour" : "_Monochrome");
                         });

// With the top-left tile at column 31 the top-right goes to column 0 of the
// same row, and the bottom row below them: nothing is written over.
TEST(BlockDrawing, ColumnWrapPutsTheRightTilesInColumnZero) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x485B, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, 1);
        write16(m, 0xFFCD, 0x985F);  // row 2, column 31
        set_test_map_blocks(m);
        m.set_bc(CLOSED_CHEST), m.set_de(0);
        lcd_on(m);
    });
    ASSERT_EQ(r.difference, "");
    const uint16_t tiles = test_map_content().address("field_metatile_51_tiles");
    // Each block has four consecutive tile numbers in the table, so block 0x85 starts 0x214 bytes
    // in. The map receives each number with bit 7 flipped: a 0x05 in the table is expected as
    // 0x85.
    auto tile = [&](int i) {
        return uint8_t(test_map_rom_byte(TEST_MAP_BANK, uint16_t(tiles + 4 * CLOSED_CHEST + i)) ^ 0x80);
    };
    // VRAM begins at $8000, so offset 0x1800 is map address $9800 and the indexes below are row
    // times 32 plus column.
    const uint8_t* map = r.translated.ctx().vram + 0x1800;
    EXPECT_EQ(map[0x5F], tile(0)) << "column 31 of row 2: top-left";
    EXPECT_EQ(map[0x40], tile(1)) << "column 0 of row 2: top-right";
    EXPECT_EQ(map[0x7F], tile(2)) << "column 31 of row 3: bottom-left";
    EXPECT_EQ(map[0x60], tile(3)) << "column 0 of row 3: bottom-right";
    // The four bytes are columns 31 and 0 of rows 1 and 4. Their OR is zero only if each of them
    // is still zero.
    EXPECT_EQ(map[0x3F] | map[0x20] | map[0x9F] | map[0x80], 0) << "nothing in the rows around it";
}

// ---- The origin and the address steps -------------------------------------

// Low bytes below and above $80: bit 7 of each is kept.
TEST(ScreenOrigin, RoundsTheScrollAndStoresTheOrigin) {
    for (uint8_t high : {0x00, 0x80}) {
        SCOPED_TRACE(high ? "low bytes from $80" : "low bytes below $80");
        const uint8_t x = uint8_t(0x38 | high), y = uint8_t(0x58 | high);
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x498C, [&](GuestMachine& m) {
            fill_ram(m);
            // The added 7 sets the three bits that rounding must clear: 0x123F has to come back as
            // 0x1238, with the high byte untouched.
            write16(m, SCROLL_X, uint16_t(0x1207 | x)), write16(m, SCROLL_Y, uint16_t(0x0A07 | y));
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(read16(m, SCROLL_X), 0x1200 | x);
        EXPECT_EQ(read16(m, SCROLL_Y), 0x0A00 | y);
        // A tile row is y / 8 and takes 32 bytes, hence 4 * y. For y 0x58 and x 0x38 that is
        // 0x9800 + 0x160 + 7 = 0x9967.
        EXPECT_EQ(read16(m, 0xFFCD), 0x9800 + 4 * y + x / 8);
        EXPECT_EQ(r.translated_call.regs.hl(), 4 * y) << "A and HL change, BC and DE kept";
        EXPECT_EQ(r.translated_call.regs.bc(), r.interpreted_call.regs.bc());
    }
}

// Not every routine takes all the inputs; those a row does not use are 0.
struct StepCase {
    const char* name;
    uint16_t routine, origin, hl, de, result;
};

class AddressStep : public testing::TestWithParam<StepCase> {};

TEST_P(AddressStep, Wraps) {
    const StepCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, c.routine, [&](GuestMachine& m) {
        fill_ram(m);
        write16(m, 0xFFCD, c.origin);
        m.set_hl(c.hl), m.set_de(c.de), m.set_bc(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.hl(), c.result);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234) << "BC kept";
}

// 0x4949 wraps columns and rows separately: 0x983E is column 30, and 4 more gives column 2 of the
// same row, 0x9822. 0x4971 adds the whole number and keeps the result in the map: 0x9BF0 + 0x1F =
// 0x9C0F becomes 0x980F, with the column carrying into the row. 0x4980 steps one tile right and
// stays in its row, so 0x985F goes back to 0x9840.
const StepCase kStepCases[] = {
    {"OffsetRightAndDown", 0x4949, 0x9823, 0x0045, 0, 0x9868},
    {"OffsetColumnsWrapInTheRow", 0x4949, 0x983E, 0x0004, 0, 0x9822},
    {"OffsetRowsWrapInTheMap", 0x4949, 0x9BC0, 0x0061, 0, 0x9821},
    {"OriginPlusWithinTheMap", 0x4960, 0x9BF0, 0x0020, 0, 0x9810},
    {"SumKeepsTheMap", 0x4971, 0, 0x9BF0, 0x001F, 0x980F},
    {"SumInsideTheMap", 0x4971, 0, 0x9840, 0x001F, 0x985F},
    {"RightWithinTheRow", 0x4980, 0, 0x9845, 0, 0x9846},
    {"RightFromColumn31", 0x4980, 0, 0x985F, 0, 0x9840},
};

INSTANTIATE_TEST_SUITE_P(Cases, AddressStep, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
