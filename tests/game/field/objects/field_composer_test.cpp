// The field composer of bank $0D on both paths: frames of a table in work
// RAM drawn through the composer proper (placement, mirroring, bounds, the
// buffer limit, tiles and attributes), the walking figures of its own table
// through the entry, the clipping (the bands of clip modes 1 and 2 and the
// background tile test) and the 2 x 2 composer of the 16 x 16 figures.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "sprites/metasprite_frame.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3, SPRITE_PARAMS = 0xFFBB;
constexpr uint16_t CLIP_MODE = 0xFFCB, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
constexpr uint16_t CLIP_TILE = 0xFFCC, BG_MAP = 0x9800, OAM_ORIGIN = 0xCB9E;
constexpr uint16_t SET_TABLE = RAM_SET_TABLE, FRAME = RAM_FRAME;
constexpr uint8_t UNTOUCHED = 0xAA;

using Piece = MetaspritePiece;
using Entry = std::array<uint8_t, 4>;

struct Params {
    uint16_t x = 0x50, y = 0x58;
    uint8_t metasprite = 0, frame = 0, tile_base = 0, flags = 0;
};

void write_word(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value));
    m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

void set_params(GuestMachine& m, const Params& p, uint8_t used, uint16_t scroll_x = 0, uint16_t scroll_y = 0) {
    m.fill(OAM_BUFFER, 0xA0, UNTOUCHED);
    write_word(m, SPRITE_PARAMS, p.x);
    write_word(m, SPRITE_PARAMS + 2, p.y);
    m.write(SPRITE_PARAMS + 4, std::array<uint8_t, 4>{p.metasprite, p.frame, p.tile_base, p.flags});
    write_word(m, SCROLL_X, scroll_x);
    write_word(m, SCROLL_Y, scroll_y);
    m.write8(CLIP_MODE, 0);
    m.write8(OAM_USED, used);
}

std::vector<Entry> entries(GuestMachine& m, uint8_t from, size_t count) {
    std::vector<Entry> out;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> e = m.read(uint16_t(OAM_BUFFER + 4 * (from + i)), 4);
        out.push_back({e[0], e[1], e[2], e[3]});
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<Entry> entries;  // from the first free entry on, the next one untouched
    uint8_t used_after;
    uint8_t used = 0;
    Params params = {};
    uint16_t scroll_x = 0, scroll_y = 0;
};

class FieldComposer : public testing::TestWithParam<Case> {};

// Clip mode 3 with every tile in front of the figures (threshold $FF, tiles
// $80) runs the clip path, which keeps and places the pieces alike.
TEST_P(FieldComposer, FillsTheBuffer) {
    const Case& c = GetParam();
    for (uint8_t mode : {0, 3}) {
        SCOPED_TRACE(mode ? "through the clip path" : "clipping off");
        GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x40AB, [&](GuestMachine& m) {
            set_params(m, c.params, c.used, c.scroll_x, c.scroll_y);
            m.write8(CLIP_MODE, mode), m.write8(CLIP_TILE, 0xFF);
            m.fill(BG_MAP, 0x400, 0x80);
            lay_out_frame(m, c.pieces);
            m.set_de(SET_TABLE);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(OAM_USED), c.used_after);
        std::vector<Entry> want = c.entries;
        if (c.used + want.size() < 40) want.push_back({UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED});
        EXPECT_EQ(entries(m, c.used, want.size()), want);
    }
}

constexpr Entry hidden{0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED};

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldComposer,
    testing::Values(
        Case{"Plain", {{-8, -8, 0, 0}, {0, 0, 3, 0x11}}, {{0x60, 0x50, 0, 0}, {0x68, 0x58, 3, 0x11}}, 2},
        Case{"EmptyFrame", {}, {}, 5, 5},
        Case{"NothingAt39", {{0, 0, 1, 0}}, {}, 39, 39},
        Case{"TwoAt38", {{0, 0, 1, 0}, {0, 8, 2, 0}, {0, 16, 3, 0}}, {{0x68, 0x58, 1, 0}, {0x68, 0x60, 2, 0}}, 40, 38},
        Case{"LastRowKept", {{0, 0, 1, 0}, {1, 8, 2, 0}}, {{0xA7, 0x58, 1, 0}}, 1, 0, {0x50, 0x97}},
        Case{"LastColumnKept", {{0, 0, 1, 0}, {0, 1, 2, 0}}, {{0x68, 0xB7, 1, 0}, hidden}, 1, 0, {0xAF, 0x58}},
        Case{"AboveTheScrollDropped",
             {{-8, -8, 0, 0}, {-8, 0, 1, 0}, {0, -8, 2, 0}, {0, 0, 3, 0}},
             {{0x00, 0x08, 2, 0}, {0x00, 0x10, 3, 0}},
             2,
             0,
             {0x08, 0x00},
             0,
             0x10},
        Case{"Mirrored",
             {{0, -8, 1, 0x00}, {0, 0, 2, 0x20}},
             {{0x68, 0x58, 1, 0x20}, {0x68, 0x50, 2, 0x00}},
             2,
             0,
             {0x50, 0x58, 0, 0, 0, 0x20}},
        Case{"MirroredLastColumn",
             {{0, -0x60, 1, 0}, {0, -0x61, 2, 0}},
             {{0x68, 0xB7, 1, 0x20}, hidden},
             1,
             0,
             {0x57, 0x58, 0, 0, 0, 0x20}},
        Case{"PaletteShifted", {{0, 0, 1, 0x06}}, {{0x68, 0x58, 1, 0x01}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x03}},
        Case{"BitThreeCleared", {{0, 0, 1, 0x0A}}, {{0x68, 0x58, 1, 0x02}}, 1},
        Case{"TileBaseWraps", {{0, 0, 0x0A, 0}}, {{0x68, 0x58, 0x02, 0}}, 1, 0, {0x50, 0x58, 0, 0, 0xF8, 0}},
        Case{"ScrollSubtracted",
             {{0, 0, 1, 0}},
             {{0x58, 0x38, 1, 0}},
             1,
             0,
             {0x0150, 0x0158},
             0x0120,
             0x0110},
        // Attributes (piece + flags) & 7 | (piece ^ flags) & $F0 with each bit
        // of the sum and of the XOR apart.
        Case{"AttributesF7", {{0, 0, 1, 0x38}}, {{0x68, 0x58, 1, 0xF7}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0xC7}},
        Case{"Attributes00", {{0, 0, 1, 0x49}}, {{0x68, 0x58, 1, 0x00}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x47}},
        Case{"Attributes10", {{0, 0, 1, 0x19}}, {{0x68, 0x58, 1, 0x10}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x07}},
        Case{"Attributes30", {{0, 0, 1, 0x39}}, {{0x68, 0x58, 1, 0x30}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x07}},
        Case{"MirroredAttributesF7", {{0, -8, 1, 0x18}}, {{0x68, 0x58, 1, 0xF7}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0xE7}},
        Case{"MirroredAttributes00", {{0, -8, 1, 0x69}}, {{0x68, 0x58, 1, 0x00}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x67}},
        Case{"MirroredAttributes10", {{0, -8, 1, 0x39}}, {{0x68, 0x58, 1, 0x10}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x27}},
        Case{"MirroredAboveTheScrollDropped",
             {{-8, -8, 0, 0}, {-8, 0, 1, 0}, {0, -8, 2, 0}, {0, 0, 3, 0}},
             {{0x00, 0x10, 2, 0x20}, {0x00, 0x08, 3, 0x20}},
             2,
             0,
             {0x08, 0x00, 0, 0, 0, 0x20},
             0,
             0x10},
        // The bases' 16-bit arithmetic: anchor + 16 or 8 carrying out, the
        // scroll borrowing, a base left of or above the screen.
        Case{"AnchorJustAboveTheTop", {{0, 0, 1, 0}}, {{0x08, 0x58, 1, 0}}, 1, 0, {0x50, 0xFFF8}},
        Case{"BaseAboveTheScreen", {{8, 0, 1, 0}}, {{0x00, 0x58, 1, 0}}, 1, 0, {0x50, 0x00}, 0, 0x18},
        Case{"AnchorJustLeftOfTheEdge", {{0, 8, 1, 0}}, {{0x68, 0x08, 1, 0}}, 1, 0, {0xFFF8, 0x58}},
        Case{"ScrollBorrowsIntoTheHighByte", {{0, 0, 1, 0}}, {{0x68, 0x28, 1, 0}}, 1, 0, {0x0110, 0x58}, 0x00F0},
        Case{"MirroredBaseLeftOfTheScreen",
             {{0, -0x20, 1, 0}},
             {{0x68, 0x10, 1, 0x20}},
             1,
             0,
             {0x0000, 0x58, 0, 0, 0, 0x20},
             0x0010},
        Case{"MirroredBaseNearTheEdge",
             {{0, -8, 1, 0}},
             {{0x68, 0x04, 1, 0x20}},
             1,
             0,
             {0x0010, 0x58, 0, 0, 0, 0x20},
             0x0014},
        Case{"MirroredPlain",
             {{-8, -8, 0, 0}, {0, 0, 3, 0x11}},
             {{0x60, 0x58, 0, 0x20}, {0x68, 0x50, 3, 0x31}},
             2,
             0,
             {0x50, 0x58, 0, 0, 0, 0x20}},
        Case{"MirroredLastRowKept",
             {{0, 0, 1, 0}, {1, 8, 2, 0}},
             {{0xA7, 0x50, 1, 0x20}},
             1,
             0,
             {0x50, 0x97, 0, 0, 0, 0x20}},
        Case{"MirroredTwoAt38",
             {{0, 0, 1, 0}, {0, 8, 2, 0}, {0, 16, 3, 0}},
             {{0x68, 0x50, 1, 0x20}, {0x68, 0x48, 2, 0x20}},
             40,
             38,
             {0x50, 0x58, 0, 0, 0, 0x20}},
        Case{"MirroredTileBaseWraps",
             {{0, 0, 0x0A, 0}},
             {{0x68, 0x50, 0x02, 0x20}},
             1,
             0,
             {0x50, 0x58, 0, 0, 0xF8, 0x20}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The walking figures: frame 2 x facing + step of the name-entry metasprites
// 3-6, 16 x 16 round the anchor, tiles 0-3 or 4-7; metasprite 3's lower
// pieces take palette 1 from frame 2 on.
struct WalkCase {
    uint8_t metasprite, frame, lower_attr;
};

class FieldFigures : public testing::TestWithParam<WalkCase> {};

TEST_P(FieldFigures, DrawTheWalkingFigure) {
    const WalkCase& k = GetParam();
    const Params p{0x18, 0x10, k.metasprite, k.frame, 0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4001, [&](GuestMachine& m) { set_params(m, p, 0); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint8_t t = uint8_t(4 * (k.frame & 1));
    EXPECT_EQ(entries(m, 0, 4), (std::vector<Entry>{{0x18, 0x18, t, 0},
                                                   {0x18, 0x20, uint8_t(t + 1), 0},
                                                   {0x20, 0x18, uint8_t(t + 2), k.lower_attr},
                                                   {0x20, 0x20, uint8_t(t + 3), k.lower_attr}}));
    EXPECT_EQ(m.read8(OAM_USED), 4);
    EXPECT_EQ(m.read(SPRITE_PARAMS, 8),
              (std::vector<uint8_t>{0x18, 0, 0x10, 0, k.metasprite, k.frame, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Figures, FieldFigures,
                         testing::Values(WalkCase{3, 0, 0}, WalkCase{3, 1, 0}, WalkCase{3, 2, 0x11}, WalkCase{4, 0, 0},
                                         WalkCase{5, 1, 0}, WalkCase{6, 7, 0}, WalkCase{0x48, 3, 0}),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             return "set" + std::to_string(info.param.metasprite) + "_frame" +
                                    std::to_string(info.param.frame);
                         });

TEST(FieldFrames, FramesPastTheWalkAreEmpty) {
    const Params p{0x18, 0x10, 3, 8, 0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4001, [&](GuestMachine& m) { set_params(m, p, 0); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
}

// ---- Clipping ------------------------------------------------------------

// One piece at (0, 0) of the anchor through the general composer, its entry
// at OAM (y, x) = anchor + (16, 8); the background map all `under` but for
// the cell `cell` (row, column), which holds `cell_tile`.
struct ClipCase {
    const char* name;
    uint8_t mode, threshold, under;
    uint16_t x, y;  // the anchor
    bool kept;
    uint16_t scroll_x = 0, scroll_y = 0;
    int cell = -1;
    uint8_t cell_tile = 0;
    uint8_t flags = 0;  // $20: mirrored placement
};


class FieldClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(FieldClipping, KeepsOrDropsThePiece) {
    const ClipCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x40AB, [&](GuestMachine& m) {
        set_params(m, Params{c.x, c.y, 0, 0, 0, c.flags}, 0, c.scroll_x, c.scroll_y);
        m.write8(CLIP_MODE, c.mode), m.write8(CLIP_TILE, c.threshold);
        m.fill(BG_MAP, 0x400, c.under);
        if (c.cell >= 0) m.write8(uint16_t(BG_MAP + c.cell), c.cell_tile);
        lay_out_frame(m, {{0, 0, 5, 0}});
        m.set_de(SET_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const bool mirrored = c.flags & 0x20;
    const uint8_t y = uint8_t(c.y + 16 - c.scroll_y), x = uint8_t(c.x + 8 - c.scroll_x - (mirrored ? 8 : 0));
    EXPECT_EQ(m.read8(OAM_USED), c.kept ? 1 : 0);
    EXPECT_EQ(entries(m, 0, 1)[0][0], c.kept ? y : (entries(m, 0, 1)[0][0] == UNTOUCHED ? UNTOUCHED : 0))
        << "a dropped piece leaves its entry free";
    if (c.kept) {
        EXPECT_EQ(entries(m, 0, 1)[0], (Entry{y, x, 5, c.flags}));
    }
}

// Thresholds over the tiles' order $80-$FF, $00-$7F; the bands by OAM y.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldClipping,
    testing::Values(ClipCase{"Threshold78KeepsTile80", 3, 0x78, 0x80, 0x50, 0x50, true},
                    ClipCase{"Threshold78KeepsTileF7", 3, 0x78, 0xF7, 0x50, 0x50, true},
                    ClipCase{"Threshold78DropsTileF8", 3, 0x78, 0xF8, 0x50, 0x50, false},
                    ClipCase{"Threshold78DropsTileFF", 3, 0x78, 0xFF, 0x50, 0x50, false},
                    ClipCase{"Threshold78DropsTile00", 3, 0x78, 0x00, 0x50, 0x50, false},
                    ClipCase{"Threshold78DropsTile7F", 3, 0x78, 0x7F, 0x50, 0x50, false},
                    ClipCase{"Threshold82KeepsTileFF", 3, 0x82, 0xFF, 0x50, 0x50, true},
                    ClipCase{"Threshold82KeepsTile01", 3, 0x82, 0x01, 0x50, 0x50, true},
                    ClipCase{"Threshold82DropsTile02", 3, 0x82, 0x02, 0x50, 0x50, false},
                    ClipCase{"ThresholdFFKeepsTile7E", 3, 0xFF, 0x7E, 0x50, 0x50, true},
                    ClipCase{"ThresholdFFDropsTile7F", 3, 0xFF, 0x7F, 0x50, 0x50, false},
                    ClipCase{"Threshold0DropsEvenTile80", 3, 0x00, 0x80, 0x50, 0x50, false},
                    ClipCase{"ClippingOffKeepsAnyTile", 0, 0x00, 0x7F, 0x50, 0x50, true},
                    ClipCase{"Mode1DropsY33", 1, 0xFF, 0x80, 0x50, 0x33 - 16, false},
                    ClipCase{"Mode1KeepsY34", 1, 0xFF, 0x80, 0x50, 0x34 - 16, true},
                    ClipCase{"Mode1TestsTheTile", 1, 0xFF, 0x7F, 0x50, 0x34 - 16, false},
                    ClipCase{"Mode2KeepsY70", 2, 0xFF, 0x80, 0x50, 0x70 - 16, true},
                    ClipCase{"Mode2DropsY71", 2, 0xFF, 0x80, 0x50, 0x71 - 16, false},
                    ClipCase{"Mode2TestsTheTile", 2, 0xFF, 0x7F, 0x50, 0x70 - 16, false},
                    ClipCase{"Mode3NoBand", 3, 0xFF, 0x80, 0x50, 0x71 - 16, true},
                    ClipCase{"Mode1MirroredDropsY33", 1, 0xFF, 0x80, 0x50, 0x33 - 16, false, 0, 0, -1, 0, 0x20},
                    ClipCase{"Mode1MirroredKeepsY34", 1, 0xFF, 0x80, 0x50, 0x34 - 16, true, 0, 0, -1, 0, 0x20},
                    ClipCase{"Mode2MirroredKeepsY70", 2, 0xFF, 0x80, 0x50, 0x70 - 16, true, 0, 0, -1, 0, 0x20},
                    ClipCase{"Mode2MirroredDropsY71", 2, 0xFF, 0x80, 0x50, 0x71 - 16, false, 0, 0, -1, 0, 0x20},
                    ClipCase{"MirroredTestsTheTile", 1, 0xFF, 0x7F, 0x50, 0x34 - 16, false, 0, 0, -1, 0, 0x20},
                    // Entry (8, $58) under scroll_y $F8: map row 30, column 10.
                    ClipCase{"RowWrapsWithTheScroll", 3, 0x78, 0x80, 0x50, 0xF0, false, 0, 0xF8, 30 * 32 + 10, 0x00},
                    ClipCase{"OtherRowsDoNotCount", 3, 0x78, 0x80, 0x50, 0xF0, true, 0, 0xF8, 29 * 32 + 10, 0x00},
                    // Entry ($60, 8) under scroll_x $F8: map row 10, column 31.
                    ClipCase{"ColumnWrapsWithTheScroll", 3, 0x78, 0x80, 0xF8, 0x50, false, 0xF8, 0, 10 * 32 + 31, 0x00},
                    // The point tested is the entry's (x - 4, y - 12): the first and the
                    // last pixel of a tile in either axis, and the scroll's carry.
                    ClipCase{"ColumnFromItsFirstPixel", 3, 0x78, 0x80, 0x54, 0x50, false, 0, 0, 10 * 32 + 11, 0x00},
                    ClipCase{"ColumnFromItsLastPixel", 3, 0x78, 0x80, 0x5B, 0x50, false, 0, 0, 10 * 32 + 11, 0x00},
                    ClipCase{"RowFromItsFirstPixel", 3, 0x78, 0x80, 0x50, 0x4C, false, 0, 0, 10 * 32 + 10, 0x00},
                    ClipCase{"RowFromItsLastPixel", 3, 0x78, 0x80, 0x50, 0x53, false, 0, 0, 10 * 32 + 10, 0x00},
                    ClipCase{"OddRow", 3, 0x78, 0x80, 0x50, 0x54, false, 0, 0, 11 * 32 + 10, 0x00},
                    ClipCase{"ColumnFromItsLastPixelOnRow8", 3, 0x78, 0x80, 0x5B, 0x3C, false, 0, 0, 8 * 32 + 11, 0x00},
                    ClipCase{"RowFromItsLastPixelInColumn4", 3, 0x78, 0x80, 0x1C, 0x53, false, 0, 0, 10 * 32 + 4, 0x00},
                    ClipCase{"ColumnPastTheScrollsCarry", 3, 0x78, 0x80, 0xFC, 0x50, false, 0xFC, 0, 10 * 32 + 0, 0x00},
                    ClipCase{"RowPastTheScrollsCarry", 3, 0x78, 0x80, 0x50, 0xFC, false, 0, 0xFC, 0 * 32 + 10, 0x00}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// ---- The 2 x 2 composer --------------------------------------------------

struct TwoByTwoCase {
    const char* name;
    uint8_t mode = 0, threshold = 0xFF, under = 0x80, used = 0, flags = 0;
    uint16_t x = 0x60, y = 0x50;            // the figure's map centre; the origin is (8, 16)
    std::vector<Entry> entries;             // from `used` on
    uint8_t used_after = 4;
    uint8_t metasprite = 4, frame = 0, tile_base = 0x10;
    uint16_t origin_x = 8, origin_y = 16;
    std::vector<Piece> pieces = {};  // a frame of our own, drawn through 0D:4388 with the table in RAM
};

class TwoByTwo : public testing::TestWithParam<TwoByTwoCase> {};

// Metasprite 4 frame 0 around (x, y) = ($60, $50) with the origin (8, 16).
const std::vector<Entry> kPlainFigure{{0x38, 0x50, 0x10, 0}, {0x38, 0x58, 0x11, 0}, {0x40, 0x50, 0x12, 0}, {0x40, 0x58, 0x13, 0}};
const std::vector<Piece> kPalette1{{-8, -8, 0, 0x11}, {-8, 0, 1, 0x11}, {0, -8, 2, 0x11}, {0, 0, 3, 0x11}};

std::vector<Entry> fourOf(uint8_t attr) {
    return {{0x38, 0x50, 0x10, attr}, {0x38, 0x58, 0x11, attr}, {0x40, 0x50, 0x12, attr}, {0x40, 0x58, 0x13, attr}};
}

TEST_P(TwoByTwo, DrawsTheFourPiecesAroundTheOrigin) {
    const TwoByTwoCase& c = GetParam();
    const bool own_frame = !c.pieces.empty();
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, own_frame ? 0x4388 : 0x4008, [&](GuestMachine& m) {
        set_params(m, Params{c.x, c.y, c.metasprite, c.frame, c.tile_base, c.flags}, c.used, 0x1234, 0x5678);
        write_word(m, OAM_ORIGIN, c.origin_x), write_word(m, OAM_ORIGIN + 2, c.origin_y);
        m.write8(CLIP_MODE, c.mode), m.write8(CLIP_TILE, c.threshold);
        m.fill(BG_MAP, 0x400, c.under);
        if (own_frame) lay_out_frame(m, c.pieces), m.set_de(SET_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(OAM_USED), c.used_after);
    EXPECT_EQ(entries(m, c.used, c.entries.size()), c.entries);
    EXPECT_EQ(m.read(SPRITE_PARAMS, 8), (std::vector<uint8_t>{uint8_t(c.x), uint8_t(c.x >> 8), uint8_t(c.y),
                                                              uint8_t(c.y >> 8), c.metasprite, c.frame, c.tile_base, c.flags}))
        << "sprite_params unchanged";
}

// Metasprite 4 frame 0: (-8, -8), (-8, 0), (0, -8), (0, 0), tiles 0-3.
INSTANTIATE_TEST_SUITE_P(
    Rows, TwoByTwo,
    testing::Values(
        TwoByTwoCase{"Plain", 0, 0xFF, 0x80, 0, 0, 0x60, 0x50,
                     {{0x38, 0x50, 0x10, 0}, {0x38, 0x58, 0x11, 0}, {0x40, 0x50, 0x12, 0}, {0x40, 0x58, 0x13, 0}}},
        TwoByTwoCase{"ClippingOffReadsNoTile", 0, 0x00, 0x7F, 0, 0, 0x60, 0x50,
                     {{0x38, 0x50, 0x10, 0}, {0x38, 0x58, 0x11, 0}, {0x40, 0x50, 0x12, 0}, {0x40, 0x58, 0x13, 0}}},
        TwoByTwoCase{"TileTestDropsAll", 3, 0x00, 0x80, 0, 0, 0x60, 0x50,
                     {{0x00, 0x58, UNTOUCHED, UNTOUCHED}, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 0},
        TwoByTwoCase{"Mode1HasNoBand", 1, 0xFF, 0x80, 0, 0, 0x60, 0x18,
                     {{0x00, 0x50, 0x10, 0}, {0x00, 0x58, 0x11, 0}, {0x08, 0x50, 0x12, 0}, {0x08, 0x58, 0x13, 0}}},
        TwoByTwoCase{"Mode2HasNoBand", 2, 0xFF, 0x80, 0, 0, 0x60, 0x88,
                     {{0x70, 0x50, 0x10, 0}, {0x70, 0x58, 0x11, 0}, {0x78, 0x50, 0x12, 0}, {0x78, 0x58, 0x13, 0}}},
        TwoByTwoCase{"TwoAt38", 0, 0xFF, 0x80, 38, 0, 0x60, 0x50, {{0x38, 0x50, 0x10, 0}, {0x38, 0x58, 0x11, 0}}, 40},
        TwoByTwoCase{"NoneAt39", 0, 0xFF, 0x80, 39, 0, 0x60, 0x50, {{UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 39},
        TwoByTwoCase{"ThreeAt37", 0, 0xFF, 0x80, 37, 0, 0x60, 0x50,
                     {{0x38, 0x50, 0x10, 0}, {0x38, 0x58, 0x11, 0}, {0x40, 0x50, 0x12, 0}}, 40},
        TwoByTwoCase{"FlippedNotMirrored", 0, 0xFF, 0x80, 0, 0x21, 0x60, 0x50,
                     {{0x38, 0x50, 0x10, 0x21}, {0x38, 0x58, 0x11, 0x21}, {0x40, 0x50, 0x12, 0x21}, {0x40, 0x58, 0x13, 0x21}}},
        // Y0 = 4: the top pieces at -4 are dropped, the lower ones tried.
        TwoByTwoCase{"TopRowOffTheScreen", 0, 0xFF, 0x80, 0, 0, 0x60, 0x14,
                     {{0x04, 0x50, 0x12, 0}, {0x04, 0x58, 0x13, 0}, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        // X0 = 4: the left pieces at -4 leave their entry free (y 0).
        TwoByTwoCase{"LeftColumnOffTheScreen", 0, 0xFF, 0x80, 0, 0, 0x0C, 0x50,
                     {{0x38, 0x04, 0x11, 0}, {0x40, 0x04, 0x13, 0}, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        // Flags' palette and high bits into every entry: $DE & 7 | $DE & $F0.
        TwoByTwoCase{"FlagBitsIntoTheAttributes", 0, 0xFF, 0x80, 0, 0xDE, 0x60, 0x50,
                     {{0x38, 0x50, 0x10, 0xD6}, {0x38, 0x58, 0x11, 0xD6}, {0x40, 0x50, 0x12, 0xD6}, {0x40, 0x58, 0x13, 0xD6}}},
        // The last line and column of the sprite table: y $A7, x $B7 kept.
        TwoByTwoCase{"BottomRowOnTheLastLine", 0, 0xFF, 0x80, 0, 0, 0x60, 0xB7,
                     {{0x9F, 0x50, 0x10, 0}, {0x9F, 0x58, 0x11, 0}, {0xA7, 0x50, 0x12, 0}, {0xA7, 0x58, 0x13, 0}}},
        TwoByTwoCase{"BottomRowPastTheLastLine", 0, 0xFF, 0x80, 0, 0, 0x60, 0xB8,
                     {{0xA0, 0x50, 0x10, 0}, {0xA0, 0x58, 0x11, 0}, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        TwoByTwoCase{"TopRowOnTheLastLine", 0, 0xFF, 0x80, 0, 0, 0x60, 0xBF,
                     {{0xA7, 0x50, 0x10, 0}, {0xA7, 0x58, 0x11, 0}, {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        TwoByTwoCase{"TopRowPastTheLastLine", 0, 0xFF, 0x80, 0, 0, 0x60, 0xC0,
                     {{UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 0},
        TwoByTwoCase{"RightColumnOnTheLastColumn", 0, 0xFF, 0x80, 0, 0, 0xBF, 0x50,
                     {{0x38, 0xAF, 0x10, 0}, {0x38, 0xB7, 0x11, 0}, {0x40, 0xAF, 0x12, 0}, {0x40, 0xB7, 0x13, 0}}},
        TwoByTwoCase{"RightColumnPastTheLastColumn", 0, 0xFF, 0x80, 0, 0, 0xC0, 0x50,
                     {{0x38, 0xB0, 0x10, 0}, {0x40, 0xB0, 0x12, 0}, {0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        TwoByTwoCase{"LeftColumnOnTheLastColumn", 0, 0xFF, 0x80, 0, 0, 0xC7, 0x50,
                     {{0x38, 0xB7, 0x10, 0}, {0x40, 0xB7, 0x12, 0}, {0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 2},
        TwoByTwoCase{"LeftColumnPastTheLastColumn", 0, 0xFF, 0x80, 0, 0, 0xC8, 0x50,
                     {{0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED}}, 0},
        // 16-bit bases: the low byte's borrow into the high byte, on either
        // axis, and an origin above the map (scroll_y 0) whose subtraction
        // wraps past zero and must not reach the X base.
        TwoByTwoCase{.name = "YBaseBorrows", .y = 0x0130, .entries = kPlainFigure, .origin_y = 0x00F0},
        TwoByTwoCase{.name = "XBaseBorrows", .x = 0x0148, .entries = kPlainFigure, .origin_x = 0x00F0},
        TwoByTwoCase{.name = "OriginAboveTheMap", .y = 0x0030, .entries = kPlainFigure, .origin_y = 0xFFF0},
        // Tiles 4-7 + $FC wrap to 0-3: the tile's carry stays out of the palette.
        TwoByTwoCase{.name = "TileBaseWraps", .entries = {{0x38, 0x50, 0x00, 0}, {0x38, 0x58, 0x01, 0},
                                                         {0x40, 0x50, 0x02, 0}, {0x40, 0x58, 0x03, 0}},
                     .frame = 1, .tile_base = 0xFC},
        // Metasprite 0 frame 2: the lower pieces in palette 1 ($11). Palette
        // = ($11 + flags) & 7, the rest = ($11 ^ flags) & $F0.
        TwoByTwoCase{.name = "LowerPiecesPaletteAndFlags", .flags = 0x1F,
                     .entries = {{0x38, 0x50, 0x10, 0x17}, {0x38, 0x58, 0x11, 0x17},
                                 {0x40, 0x50, 0x12, 0x00}, {0x40, 0x58, 0x13, 0x00}},
                     .metasprite = 0, .frame = 2},
        // Pieces of attribute $11 in all four places: flags whose sum with
        // the attribute sets a high bit that the XOR leaves clear (bits 7,
        // 6, 5, 4), and one whose XOR sets low bits that the palette keeps
        // clear (bits 2, 1).
        TwoByTwoCase{.name = "SumBit7KeptOut", .flags = 0x7F, .entries = fourOf(0x60), .metasprite = 0, .pieces = kPalette1},
        TwoByTwoCase{.name = "SumBit6KeptOut", .flags = 0x3F, .entries = fourOf(0x20), .metasprite = 0, .pieces = kPalette1},
        TwoByTwoCase{.name = "SumBit5KeptOut", .flags = 0x1F, .entries = fourOf(0x00), .metasprite = 0, .pieces = kPalette1},
        TwoByTwoCase{.name = "SumBit4KeptOut", .flags = 0xFF, .entries = fourOf(0xE0), .metasprite = 0, .pieces = kPalette1},
        TwoByTwoCase{.name = "XorLowBitsKeptOut", .flags = 0x07, .entries = fourOf(0x10), .metasprite = 0, .pieces = kPalette1}),
    [](const testing::TestParamInfo<TwoByTwoCase>& info) { return std::string(info.param.name); });

// The fixed layout: the first four pieces of any frame, an offset that is
// used read as the byte - 256, the others skipped; a frame's end mark is
// not looked for.
TEST(TwoByTwoLayout, UsedOffsetsAreNegative) {
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4388, [&](GuestMachine& m) {
        set_params(m, Params{0x60, 0x50, 0, 0, 0, 0}, 0);
        write_word(m, OAM_ORIGIN, 0x0008), write_word(m, OAM_ORIGIN + 2, 0x0010);
        m.write8(CLIP_MODE, 0);
        // piece 1 dy 0 (placed 256 up), piece 2 dy -4 dx 77 (dx skipped),
        // piece 3 dy 77 (skipped) dx -12, piece 4 both skipped, a fifth.
        lay_out_frame(m, {{0, -8, 1, 0}, {-4, 0x77, 2, 0}, {0x77, -12, 3, 0}, {0x55, 0x55, 4, 0}, {0, 0, 5, 0}});
        m.write8(FRAME + 16, 0);  // no end mark after four pieces
        m.set_de(SET_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(OAM_USED), 3);
    EXPECT_EQ(entries(m, 0, 4), (std::vector<Entry>{{0x3C, 0x58, 2, 0}, {0x40, 0x4C, 3, 0}, {0x40, 0x58, 4, 0},
                                                  {UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED}}));
}

// A frame of another shape through 0D:4008: the 4 x 4 figure of metasprite
// $49 (pieces at -16, -8, 0, 8 by rows), of which the fixed layout takes the
// first row's four pieces: (-16, -16), (-16, 0), (0, 0 - 256), (0, 0); the
// third lies left of any anchor on the screen.
struct ShapeCase {
    const char* name;
    uint16_t x;  // the anchor; the origin is (8, 16), the anchor's y $60
    std::vector<Entry> entries;
};

class TwoByTwoShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(TwoByTwoShapes, TakesTheFirstFourPieces) {
    const ShapeCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4008, [&](GuestMachine& m) {
        set_params(m, Params{c.x, 0x60, 0x49, 0, 0x20, 0}, 0);
        write_word(m, OAM_ORIGIN, 0x0008), write_word(m, OAM_ORIGIN + 2, 0x0010);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(OAM_USED), c.entries.size());
    EXPECT_EQ(entries(m, 0, c.entries.size()), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TwoByTwoShapes,
    testing::Values(ShapeCase{"FirstRowRead", 0x58, {{0x40, 0x40, 0x20, 0}, {0x40, 0x50, 0x21, 0}, {0x50, 0x50, 0x23, 0}}},
                    // X0 = 12: piece 1 lies left of the sprite table; 2-4 are still tried
                    ShapeCase{"FirstPieceOut", 0x14, {{0x40, 0x0C, 0x21, 0}, {0x50, 0x0C, 0x23, 0}}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
