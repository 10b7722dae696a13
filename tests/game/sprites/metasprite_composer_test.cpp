// The metasprite composer of the three banks on both paths: a table of frames
// laid out in work RAM, drawn by each bank's copy with the same buffer as the
// result; the banks' own sets through their entries; and the three copies
// equal but for their absolute targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "guest_machine.h"
#include "sprites/metasprite_frame.h"
#include "translation_checks.h"
#include "home/map_engine/map_model.h"

namespace {

using namespace quillfire_test;

// Checks the code that turns a frame's pieces into four-byte OAM entries, in three banks. The
// table tests and the loop tests both set up memory with prepare and enter each copy at its proper
// address; the first compare with entries written by hand, the second with composed_by_the_rules,
// a model in C++ of the same drawing. The data tests enter through the bank's own entry and draw
// its ROM sets. The last test compares the copies byte by byte, allowing for code that sits at
// different addresses.
constexpr uint16_t OAM_BUFFER = 0xC000;
constexpr uint16_t OAM_USED = 0xFFC3;
constexpr uint16_t ANCHOR_X = 0xFFBB;
constexpr uint16_t ANCHOR_Y = 0xFFBD;
constexpr uint16_t DRAW_SET = 0xFFBF;
constexpr uint16_t DRAW_FRAME = 0xFFC0;
constexpr uint16_t TILE_BASE = 0xFFC1;
constexpr uint16_t DRAW_FLAGS = 0xFFC2;
constexpr uint16_t SCREEN_BASES = 0xFFC5;
constexpr uint16_t CLIP_MODE = 0xFFCB;
constexpr uint16_t CLIP_TILE = 0xFFCC;
constexpr uint16_t SCROLL_X = 0xFFB3;
constexpr uint16_t SCROLL_Y = 0xFFB7;
constexpr uint16_t BG_MAP = 0x9800;

// A set table, one frame table and the frame, in work RAM no cell names.
constexpr uint16_t SET_TABLE = RAM_SET_TABLE;
// Marks bytes that must not be written. A composer that wrote this very value would go unnoticed,
// so expected bytes should avoid it.
constexpr uint8_t UNTOUCHED = 0xAA;

// Calls to proper get their set table in DE from prepare, while calls to entry pass no table and
// draw from the bank's own data.
struct Composer {
    uint8_t bank;
    uint16_t entry, proper;
};
// The proper addresses lie $20 and $4C below that of bank $36, the same distances that the
// comparison of the copies uses as shifts. A change here has to be made there too.
constexpr std::array<Composer, 3> COMPOSERS = {
    {{0x36, 0x4001, 0x405A}, {0x37, 0x4001, 0x403A}, {0x3A, 0x4001, 0x400E}}};

using Piece = MetaspritePiece;
using Entry = std::array<uint8_t, 4>;

// One drawing with its expected result. Pieces are y, x, tile, attribute, with y and x as signed
// offsets from the anchor; entries are in OAM order, also Y, X, tile, attribute. The rows
// initialize by position, so the order of the fields is fixed. An expected entry may also be one
// that was begun and rejected, so entries can be longer than used_after - used.
struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<Entry> entries;  // from the first free entry on; then one entry untouched
    uint8_t used_after;
    uint8_t used = 0;
    uint16_t anchor_x = 0x50, anchor_y = 0x58;
    // With the BG map at tile 0, the default clip tile $FF lets each piece through, so a row that
    // sets just clip_mode tests the bounds alone.
    uint8_t flags = 0, tile_base = 0, clip_mode = 0, clip_tile = 0xFF;
    uint16_t scroll_x = 0, scroll_y = 0;
    std::vector<std::pair<uint16_t, uint8_t>> bg_cells = {};  // BG map cells, the rest tile 0
};

void write_word(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value));
    m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

// Sets each input the composer takes, with set 0 and frame 0 selecting the frame that
// lay_out_frame builds. The map is cleared before the case's cells go in, since the fill would
// wipe them out.
void prepare(GuestMachine& m, const Case& c) {
    m.write8(0xFF40, 0x00);  // LCD off: the map is always accessible
    m.fill(BG_MAP, 0x400, 0x00);
    for (const auto& [address, tile] : c.bg_cells) m.write8(address, tile);
    // $A4 bytes are 41 entries, one more than the buffer holds. After a full buffer the check of
    // the next entry reads $C0A0, which therefore needs the marker as well.
    m.fill(OAM_BUFFER, 0xA4, UNTOUCHED);
    // Exactly six bytes, $FFC5 to $FFCA: the clip mode follows at $FFCB.
    m.fill(SCREEN_BASES, 6, UNTOUCHED);
    lay_out_frame(m, c.pieces);
    write_word(m, ANCHOR_X, c.anchor_x);
    write_word(m, ANCHOR_Y, c.anchor_y);
    write_word(m, SCROLL_X, c.scroll_x);
    write_word(m, SCROLL_Y, c.scroll_y);
    m.write8(DRAW_SET, 0);
    m.write8(DRAW_FRAME, 0);
    m.write8(TILE_BASE, c.tile_base);
    m.write8(DRAW_FLAGS, c.flags);
    m.write8(CLIP_MODE, c.clip_mode);
    m.write8(CLIP_TILE, c.clip_tile);
    m.write8(OAM_USED, c.used);
    m.set_de(SET_TABLE);
}

class ComposerTable : public testing::TestWithParam<Case> {};

TEST_P(ComposerTable, EveryBankFillsTheBufferAlike) {
    const Case& c = GetParam();
    for (const Composer& composer : COMPOSERS) {
        SCOPED_TRACE(testing::Message() << "bank $" << std::hex << int(composer.bank));
        GuestCallOnBothPaths r =
            call_on_both_paths(composer.bank, composer.proper, [&](GuestMachine& m) { prepare(m, c); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(OAM_USED), c.used_after);
        // Runs one past the expected entries, so that a piece which should have left no trace is
        // caught by its first byte.
        for (size_t i = 0; i <= c.entries.size(); ++i) {
            const uint16_t address = uint16_t(OAM_BUFFER + 4 * (c.used + i));
            const Entry want = i < c.entries.size() ? c.entries[i] : Entry{UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED};
            const std::vector<uint8_t> got = m.read(address, 4);
            EXPECT_EQ((Entry{got[0], got[1], got[2], got[3]}), want) << "entry " << c.used + i;
        }
        // With 39 entries used the composer gives up before it works out the screen bases,
        // although one entry is still free. A drawing that starts at 38 may still fill both
        // remaining entries and end at 40.
        if (c.used >= 39) {
            EXPECT_EQ(m.read(SCREEN_BASES, 6), std::vector<uint8_t>(6, UNTOUCHED)) << "bases written";
        }
    }
}

// What a piece rejected by its X leaves behind: Y was written first and then put back to 0, and
// the other three bytes were never reached. The count does not move, so the next accepted piece
// overwrites the entry.
constexpr Entry hidden_y{0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED};

// The bases are anchor + 16 for Y and anchor + 8 for X, less the scroll, so the default anchor
// gives $68 and $58. Pairs of pieces sit on either side of a bound: anchor Y $97 gives $A7, which
// is kept, and one row lower $A8, which is dropped. The rows that reach 256 show that the compare
// is 16 bits wide, since in eight bits $100 would pass as 0. A piece dropped by its Y leaves no
// entry, one dropped by its X leaves hidden_y, and one dropped by the tile test leaves its X as
// well.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComposerTable,
    testing::Values(
        Case{"PlainPieces",
             {{-16, -8, 0x21, 0x00}, {-16, 0, 0x22, 0x11}},
             {{0x58, 0x50, 0x11, 0x00}, {0x58, 0x58, 0x12, 0x11}},
             2,
             0,
             0x50,
             0x58,
             0,
             0xF0},
        Case{"EmptyFrame", {}, {}, 5, 5}, Case{"FullAt39", {{0, 0, 1, 0}}, {}, 39, 39},
        Case{"ThreePiecesAt38",
             {{0, 0, 1, 0}, {0, 8, 2, 0}, {0, 16, 3, 0}},
             {{0x68, 0x58, 1, 0}, {0x68, 0x60, 2, 0}},
             40,
             38},
        Case{"LastRowKeptNextDropped", {{0, 0, 1, 0}, {1, 8, 2, 0}}, {{0xA7, 0x58, 1, 0}}, 1, 0, 0x50, 0x97},
        Case{"LastColumnKeptNextDropped", {{0, 0, 1, 0}, {0, 1, 2, 0}}, {{0x68, 0xB7, 1, 0}, hidden_y}, 1, 0, 0xAF},
        Case{"NegativeXDroppedThenTaken", {{0, -16, 1, 0}, {0, -8, 2, 0}}, {{0x68, 0x00, 2, 0}}, 1, 0, 0x00},
        Case{"NegativeYDroppedWhole", {{-17, 0, 1, 0}, {-16, 0, 2, 0}}, {{0x00, 0x58, 2, 0}}, 1, 0, 0x50, 0x00},
        Case{"XOf256Dropped", {{0, 0, 1, 0}, {0, -1, 2, 0}}, {hidden_y}, 0, 0, 0xF8},
        Case{"YOf256Dropped", {{0, 0, 1, 0}}, {}, 0, 0, 0x50, 0xF0},
        Case{"ScrollSubtracted",
             {{0, 0, 1, 0}},
             {{0x58, 0x38, 1, 0}},
             1,
             0,
             0x0150,
             0x0158,
             0,
             0,
             0,
             0xFF,
             0x0120,
             0x0110},
        Case{"MirroredOffsets",
             {{0, 0, 1, 0x00}, {0, -8, 2, 0x20}},
             {{0x68, 0x50, 1, 0x20}, {0x68, 0x58, 2, 0x00}},
             2,
             0,
             0x50,
             0x58,
             0x20},
        Case{"MirroredLastColumn",
             {{0, -0x60, 1, 0}, {0, -0x61, 2, 0}},
             {{0x68, 0xB7, 1, 0x20}, hidden_y},
             1,
             0,
             0x57,
             0x58,
             0x20},
        Case{"PaletteAddedModuloEight", {{0, 0, 1, 0x02}}, {{0x68, 0x58, 1, 0x01}}, 1, 0, 0x50, 0x58, 0x07},
        Case{"BitThreeNeverReachesTheEntry",
             {{0, 0, 1, 0x0A}, {0, 8, 2, 0x42}},
             {{0x68, 0x58, 1, 0x01}, {0x68, 0x60, 2, 0x41}},
             2,
             0,
             0x50,
             0x58,
             0x0F},
        Case{"ClippedBottomBound", {{0, 0, 1, 0}, {1, 8, 2, 0}}, {{0x68, 0x58, 1, 0}}, 1, 0, 0x50, 0x58, 0, 0, 2},
        Case{"ClippedTopBand", {{-0x35, 0, 1, 0}, {-0x34, 8, 2, 0}}, {{0x34, 0x60, 2, 0}}, 1, 0, 0x50, 0x58, 0, 0, 1},
        Case{"ClippedOtherModeHasNoBand", {{-0x35, 0, 1, 0}}, {{0x33, 0x58, 1, 0}}, 1, 0, 0x50, 0x58, 0, 0, 2},
        Case{"ClipTileZeroDropsAll",
             {{0, 0, 1, 0}},
             {{0x00, 0x58, UNTOUCHED, UNTOUCHED}},
             0,
             0,
             0x50,
             0x58,
             0,
             0,
             2,
             0x00},
        // centres: row ($68 - 12) / 8 = 11, columns ($58 - 4) / 8 = 10 and 11
        Case{"ClipTileFFDropsOnlyTileFF",
             {{0, 0, 1, 0}, {0, 8, 2, 0}},
             {{0x68, 0x60, 2, 0}},
             1,
             0,
             0x50,
             0x58,
             0,
             0,
             2,
             0xFF,
             0,
             0,
             {{0x996A, 0xFF}, {0x996B, 0xFE}}},
        Case{"ClipTestFollowsTheScroll",
             {{0, 0, 1, 0}},
             {{0x00, 0x58, UNTOUCHED, UNTOUCHED}},
             0,
             0,
             0x58,
             0x60,
             0,
             0,
             2,
             0x80,
             0x08,
             0x08,
             {{0x998B, 0x80}}},
        Case{"ClippedMirrored", {{0, 0, 1, 0}}, {{0x68, 0x50, 1, 0x20}}, 1, 0, 0x50, 0x58, 0x20, 0, 2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The four loops (plain, mirrored, clipped, clipped mirrored; the clipped ones
// in both clip modes) against the composer's rules, piece by piece: the
// bounds and the clip band, the sign-extended offsets and 16-bit bases, the
// background tile test, the tile base and the attribute byte, the rejected
// entry's Y byte and the full buffer.
std::array<uint8_t, 0xA0> composed_by_the_rules(const Case& c, uint8_t& used) {
    // Starts from a buffer of markers, so the result also says which bytes must stay unwritten.
    // The order of the writes below is part of the rules, because a rejected piece leaves behind
    // whatever was written before its rejection.
    std::array<uint8_t, 0xA0> oam;
    oam.fill(UNTOUCHED);
    used = c.used;
    if (used >= 39) return oam;
    std::array<uint8_t, 0x400> bg{};
    for (const auto& [address, tile] : c.bg_cells) bg[size_t(address - BG_MAP)] = tile;
    // The bases wrap at 16 bits, so an anchor left of or above the scroll gives a value near
    // $FFFF. A positive offset can wrap it back on screen.
    const uint16_t y_base = uint16_t(c.anchor_y + 16 - c.scroll_y), x_base = uint16_t(c.anchor_x + 8 - c.scroll_x);
    // Mirroring turns the offset round, and the extra 8 accounts for the width of the piece: one
    // that covered 0 to 7 right of the anchor then covers -8 to -1.
    const uint16_t mirror_base = uint16_t(x_base - 8);
    const bool mirrored = c.flags & 0x20, clipped = c.clip_mode != 0;
    for (const Piece& p : c.pieces) {
        const uint16_t y = uint16_t(y_base + p.y);
        // Unsigned, so negative positions fail the upper bound too. Clipping lowers the last
        // accepted Y from $A7 to $68, and clip mode 1 alone also drops what lies above $34.
        // Nothing has been written yet, so such a piece leaves the entry as it was.
        if (y >= (clipped ? 0x69 : 0xA8) || (c.clip_mode == 1 && y < 0x34)) continue;
        const size_t e = 4u * used;
        oam[e] = uint8_t(y);
        const uint16_t x = mirrored ? uint16_t(mirror_base - p.x) : uint16_t(x_base + p.x);
        if (x >= 0xB8) {
            oam[e] = 0;
            continue;
        }
        // X goes in before the tile test, which is why a piece dropped by that test keeps its X
        // while its Y returns to 0.
        oam[e + 1] = uint8_t(x);
        if (clipped) {
            // Y is 16 and X is 8 more than the screen position, so taking off 12 and 4 gives the
            // centre of an 8 by 8 piece. The sums wrap at 256, which is 32 tiles, the size of the
            // map. With scroll 8, Y $68 gives (104 + 8 - 12) / 8 = row 12 and X $58 gives (88 + 8
            // - 4) / 8 = column 11, the cell $998B.
            const int row = uint8_t(y + uint8_t(c.scroll_y) - 12) / 8, column = uint8_t(x + uint8_t(c.scroll_x) - 4) / 8;
            // Tiles from clip_tile upward hide the piece: a clip tile of 0 drops everything, and
            // $FF drops only over tile $FF.
            if (bg[size_t(32 * row + column)] >= c.clip_tile) {
                oam[e] = 0;
                continue;
            }
        }
        oam[e + 2] = uint8_t(c.tile_base + p.tile);
        // The upper four bits are combined by exclusive or, so flipping twice cancels out, while
        // the palette is a sum modulo 8. Bit 3 is in neither mask and ends up 0: attribute $0A
        // with flags $0F gives $01.
        oam[e + 3] = uint8_t(((p.attr ^ c.flags) & 0xF0) | ((p.attr + c.flags) & 0x07));
        // Forty entries fill the buffer, and the pieces that remain are not looked at.
        if (++used == 40) break;
    }
    return oam;
}

// The draws each loop is put through; `loop_flags` holds bit 5 for the
// mirrored loops, `clip_mode` selects the clipped ones.
std::vector<Case> loop_draws(uint8_t loop_flags, uint8_t clip_mode) {
    // Builds cases without expected entries; used_after stays 0 and unused, because the caller
    // takes its expectations from composed_by_the_rules.
    std::vector<Case> draws;
    // The reference returned points into the vector, and the next call may reallocate it. Each
    // case must be filled in completely before draw is called again.
    auto draw = [&](const char* name) -> Case& {
        Case c{name, {}, {}, 0};
        c.flags = loop_flags, c.clip_mode = clip_mode;
        draws.push_back(c);
        return draws.back();
    };
    // every bound: Y $10, $33, $34, $68, $69, $A7, $A8 and $FFFF against X 0, $B7, $B8 and $FFFF either way
    Case& edges = draw("Edges");
    for (int8_t y : {-0x58, -0x35, -0x34, 0, 1, 0x3F, 0x40, -0x69}) {
        // The list serves both directions: from the plain base $58 the offset $5F reaches $B7 and
        // $60 reaches $B8, and from the mirrored base $50 the offsets -$67 and -$68 do. At most 30
        // of the 64 pieces are accepted, so the buffer does not fill up and each bound gets
        // tested.
        for (int8_t x : {0, -0x58, 0x5F, 0x60, -0x59, 0x50, -0x68, -0x67})
            edges.pieces.push_back({y, x, uint8_t(edges.pieces.size()), 0});
    }
    // attributes and tiles: piece attributes of every kind against four flag bytes
    for (uint8_t flags : {0x07, 0xD3, 0x5C, 0x9E}) {
        Case& marks = draw("Attributes");
        // Bit 5 must come from the loop under test, or a flag byte would switch to the other
        // direction. The tile base $F3 makes the tile sums overflow: the second piece has tile 29,
        // and 243 + 29 wraps to $10.
        marks.flags = uint8_t((flags & ~0x20) | loop_flags), marks.tile_base = 0xF3;
        // All 36 pieces land inside the bounds, so none of the attribute pairs is lost to a
        // rejection or to a full buffer.
        for (int i = 0; i < 36; ++i)
            marks.pieces.push_back({int8_t(-(i % 4) * 8), int8_t((i % 6) * 8 - 16), uint8_t(i * 29), uint8_t(i * 53 + flags)});
    }
    // 16-bit bases that borrow and pieces brought back on screen
    Case& low = draw("BasesBelowZero");
    // The bases become $FFF0 for Y and $FFF8 for X; offset 32 brings Y back to $10 and offset 16
    // brings X to $08.
    low.anchor_x = 0, low.anchor_y = 0, low.scroll_x = 0x10, low.scroll_y = 0x20;
    low.pieces = {{32, 16, 1, 0}, {32, -32, 2, 0}, {40, 24, 3, 0}, {40, -40, 4, 0}};
    Case& borrow = draw("LowBytesBorrow");
    // Here the low bytes borrow from the high ones: $0110 - $90 is $80 and $0108 - $C0 is $48,
    // both on screen, though the anchor alone lies beyond it.
    borrow.anchor_x = 0x0100, borrow.anchor_y = 0x0100, borrow.scroll_x = 0xC0, borrow.scroll_y = 0x90;
    borrow.pieces = {{0, 0, 1, 0}, {-8, 8, 2, 0}, {-0x7F, -0x7F, 3, 0}};
    Case& mirror_low = draw("MirrorBaseBorrows");
    // The plain base is $0104, so taking off 8 for the mirror borrows and gives $FC. Offset $50
    // then lands at $AC, while -$30 reaches $12C and is dropped.
    mirror_low.anchor_x = 0x00FC, mirror_low.pieces = {{0, 0x50, 1, 0}, {0, -0x30, 2, 0}};
    Case& small_x = draw("MirrorBaseBelowZero");
    // The plain base is 4 and the mirrored one wraps to $FFFC, from which offset -8 comes back to
    // 4.
    small_x.anchor_x = 0, small_x.scroll_x = 4, small_x.pieces = {{0, 8, 1, 0}, {0, -8, 2, 0}};
    // the buffer filling from entries 37 and 38
    for (uint8_t used : {37, 38}) {
        Case& full = draw("FullBuffer");
        full.used = used;
        // Five pieces for three or two free entries, so the drawing has to stop in the middle of
        // the list.
        for (int i = 0; i < 5; ++i) full.pieces.push_back({int8_t(-8 * i), int8_t(8 * i - 16), uint8_t(i + 1), 0});
    }
    // the background tile test over a map of scattered answers (a cell off
    // by a row or column, or by 4, 8 or 16 of them, answers apart for some
    // piece), at two scrolls: the second wraps the sums and reaches rows and
    // columns 16 and on; the pieces meet every pixel phase
    for (uint16_t scroll : {0x000B, 0xC5C5}) {
        Case& tiles = draw("TileTest");
        tiles.clip_tile = 0x80, tiles.scroll_x = uint8_t(scroll), tiles.scroll_y = uint8_t(scroll >> 8);
        // Adding the scroll to the anchor cancels it in the bases, which stay at $68 and $58. The
        // two scrolls thus change the map cells that are looked up and leave the pieces where they
        // are on screen.
        tiles.anchor_x = 0x50 + tiles.scroll_x, tiles.anchor_y = 0x58 + tiles.scroll_y;
        // Bit 20 of a wrapping 32-bit product decides each cell, a fixed pattern that is the same
        // on every run. A cell holds either 0 or $FF, clearly on one side of the clip tile $80.
        for (uint16_t cell = 0; cell < 0x400; ++cell)
            tiles.bg_cells.push_back({uint16_t(BG_MAP + cell), uint8_t((cell * 0x9E3779B1u) >> 20 & 1 ? 0x00 : 0xFF)});
        // The pieces stay inside the bounds in both directions, so without clipping all 40 are
        // accepted, and with it only the tile test can drop one.
        for (int i = 0; i < 40; ++i) tiles.pieces.push_back({int8_t(-((i * 5) % 41)), int8_t(i * 3 - 60), uint8_t(i), 0});
    }
    return draws;
}

TEST(ComposerLoops, EveryLoopFollowsTheRules) {
    struct Loop {
        const char* name;
        uint8_t flags, clip_mode;
    };
    for (const Loop& loop : {Loop{"plain", 0x00, 0}, Loop{"mirrored", 0x20, 0}, Loop{"clipped", 0x00, 2},
                             Loop{"clipped with the band", 0x00, 1}, Loop{"clipped mirrored", 0x20, 2},
                             Loop{"clipped mirrored with the band", 0x20, 1}}) {
        for (const Case& c : loop_draws(loop.flags, loop.clip_mode)) {
            uint8_t used_after = 0;
            // Computed once per case, since the same result is demanded of all three banks.
            const std::array<uint8_t, 0xA0> want = composed_by_the_rules(c, used_after);
            for (const Composer& composer : COMPOSERS) {
                SCOPED_TRACE(testing::Message() << loop.name << ", " << c.name << ", flags $" << std::hex << int(c.flags)
                                                << ", bank $" << int(composer.bank));
                GuestCallOnBothPaths r =
                    call_on_both_paths(composer.bank, composer.proper, [&](GuestMachine& m) { prepare(m, c); });
                ASSERT_EQ(r.difference, "");
                ASSERT_TRUE(r.translated_call.returned);
                EXPECT_EQ(r.translated.read8(OAM_USED), used_after);
                const std::vector<uint8_t> got = r.translated.read(OAM_BUFFER, 0xA0);
                // The whole buffer is compared, markers included, so a stray write outside the
                // expected entries fails as well.
                for (size_t i = 0; i < 0xA0; ++i)
                    ASSERT_EQ(got[i], want[i]) << "entry " << std::dec << i / 4 << " byte " << i % 4;
            }
        }
    }
}

// The bank's own data through its entry.
GuestCallOnBothPaths draw_from_rom(const Composer& composer, uint8_t set, uint8_t frame, uint8_t used = 0) {
    // Sets neither DE nor the clip tile: the table is the entry's business, and clip mode 0 leaves
    // the tile test out.
    return call_on_both_paths(composer.bank, composer.entry, [&](GuestMachine& m) {
        m.fill(OAM_BUFFER, 0xA0, UNTOUCHED);
        write_word(m, ANCHOR_X, 0x50);
        write_word(m, ANCHOR_Y, 0x58);
        write_word(m, SCROLL_X, 0);
        write_word(m, SCROLL_Y, 0);
        m.write8(DRAW_SET, set);
        m.write8(DRAW_FRAME, frame);
        m.write8(TILE_BASE, 0);
        m.write8(DRAW_FLAGS, 0);
        m.write8(CLIP_MODE, 0);
        m.write8(OAM_USED, used);
    });
}

// Doubling $80 gives $100, which is 0 in eight bits, so set $80 must draw the same as set 0.
TEST(ComposerData, SetNumberDoubledInEightBits) {
    for (const Composer& composer : COMPOSERS) {
        GuestCallOnBothPaths low = draw_from_rom(composer, 0, 0);
        GuestCallOnBothPaths high = draw_from_rom(composer, 0x80, 0);
        ASSERT_EQ(low.difference, "");
        ASSERT_EQ(high.difference, "");
        // Without this, two drawings that both produced nothing would count as equal.
        EXPECT_GT(low.translated.read8(OAM_USED), 0);
        EXPECT_EQ(low.translated.read(OAM_BUFFER, 0xA0), high.translated.read(OAM_BUFFER, 0xA0));
    }
}

TEST(ComposerData, FortyPieceFrameFillsTheBuffer) {
    GuestCallOnBothPaths r = draw_from_rom(COMPOSERS[1], 5, 0);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 40);
    // A Y of 0 is what a rejected piece leaves, so this asks for a real position in each of the
    // forty entries.
    for (int i = 0; i < 40; ++i) EXPECT_NE(r.translated.read8(uint16_t(OAM_BUFFER + 4 * i)), 0) << "entry " << i;
}

TEST(ComposerData, BlankFrameOfEveryFullTableDrawsNothing) {
    for (const Composer& composer : COMPOSERS) {
        // The set differs by bank because the set used must have a table that reaches as far as
        // frame $1F.
        const uint8_t set = composer.bank == 0x36 ? 0 : composer.bank == 0x37 ? 2 : 1;
        GuestCallOnBothPaths r = draw_from_rom(composer, set, 0x1F, 3);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(OAM_USED), 3);
        // Stricter than the count: not even the Y byte of a rejected piece may appear.
        EXPECT_EQ(r.translated.read(OAM_BUFFER, 0xA0), std::vector<uint8_t>(0xA0, UNTOUCHED));
    }
}

// Instruction starts of a copy, decoded from its first byte to its last.
std::vector<size_t> absolute_target_offsets(uint8_t bank, uint16_t start, size_t size) {
    // Walks the code in a straight line, one instruction length at a time, and notes where the
    // operand of each absolute jump or call begins. Relative jumps are left out, as their bytes do
    // not change when the code moves.
    std::vector<size_t> offsets;
    for (size_t i = 0; i < size;) {
        const uint8_t op = rom_byte(bank, uint16_t(start + i));
        // $C3 and $CD are the unconditional jump and call. The mask $E7 drops the two condition
        // bits, so $C2, $CA, $D2 and $DA match as one, and likewise $C4, $CC, $D4 and $DC.
        const bool absolute =
            op == 0xC3 || op == 0xCD || ((op & 0xE7) == 0xC2 && op < 0xE0) || ((op & 0xE7) == 0xC4 && op < 0xE0);
        // The operand follows the opcode byte, hence i + 1, the offset of its low byte.
        if (absolute) offsets.push_back(i + 1);
        // Built once, on the first pass. Lengths start at 1, and the two lists then raise those
        // opcodes that carry a word or a byte.
        static const std::array<uint8_t, 256> lengths = [] {
            std::array<uint8_t, 256> l{};
            l.fill(1);
            for (int o :
                 {0x01, 0x11, 0x21, 0x31, 0x08, 0xC2, 0xC3, 0xC4, 0xCA, 0xCC, 0xCD, 0xD2, 0xD4, 0xDA, 0xDC, 0xEA, 0xFA})
                l[o] = 3;
            for (int o : {0x06, 0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0x18, 0x20, 0x28, 0x30, 0x38,
                          0xC6, 0xCE, 0xD6, 0xDE, 0xE6, 0xEE, 0xF6, 0xFE, 0xE0, 0xF0, 0xE8, 0xF8, 0xCB})
                l[o] = 2;
            return l;
        }();
        // A zero byte straight after a $C9, the return opcode, is taken as the end of the code:
        // adding size - i ends the loop, so what follows is not decoded as instructions. The test
        // i > 0 keeps the look back inside the copy.
        i += op == 0x00 && i > 0 && rom_byte(bank, uint16_t(start + i - 1)) == 0xC9 ? size - i : lengths[op];
    }
    return offsets;
}

TEST(ComposerCopies, EqualButForTheirAbsoluteTargets) {
    constexpr size_t SIZE = 726;
    const std::vector<size_t> targets = absolute_target_offsets(0x36, 0x405A, SIZE);
    // If the decoding found nothing, the words would be compared as plain bytes and the shift
    // would never be tested.
    EXPECT_FALSE(targets.empty());
    // Each shift is the distance from the start in bank $36, such as $405A - $403A = $20. A target
    // of $4100 there must read $40E0 in bank $37 and $40B4 in bank $3A.
    for (const auto& [bank, start, shift] : {std::tuple{0x37, 0x403A, 0x20}, std::tuple{0x3A, 0x400E, 0x4C}}) {
        for (size_t i = 0; i < SIZE; ++i) {
            const bool target = std::find(targets.begin(), targets.end(), i) != targets.end();
            if (target) {
                const uint16_t a = rom_word(0x36, uint16_t(0x405A + i));
                const uint16_t b = rom_word(uint8_t(bank), uint16_t(start + i));
                EXPECT_EQ(uint16_t(a - shift), b) << "target at +" << i;
                // Steps over the high byte, which the word compare has covered; compared by itself
                // it could differ whenever the shift borrows.
                ++i;
            } else {
                EXPECT_EQ(rom_byte(0x36, uint16_t(0x405A + i)), rom_byte(uint8_t(bank), uint16_t(start + i)))
                    << "byte +" << i << " of bank " << bank;
            }
        }
    }
}

}  // namespace
