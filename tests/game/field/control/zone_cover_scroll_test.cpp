// The covers on scrolled-in runs (04:5A5A with 04:5A1A .. 04:5BB5) on both
// paths: a run held, patched in two frames (through the jump at $FFD0 on a
// last row) and released, against a model of the zones.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// An address inside the BG map. It serves as a marker that is followed from the queue to the held
// word and back.
constexpr uint16_t RUN_ADDRESS = 0x9A42;
// The four values differ within each set, so two swapped quarters of a cell would show.
constexpr std::array<uint8_t, 4> TILES = {0x11, 0x22, 0x33, 0x44}, ATTRS = {0x05, 0x06, 0x07, 0x01};

enum Move { UP, DOWN, LEFT, RIGHT };

// The scroll words are the position before the move; prepare derives the current one from them.
// The first cell of the run and the half of it that is drawn both follow from this position.
struct RunCase {
    const char* name;
    uint8_t group, map, inside, current;
    Move move;
    bool attributes;
    uint16_t saved_x, saved_y;
    int patched_cells;  // cells the zones give a cover
};

std::vector<uint8_t> queued_bytes() {
    std::vector<uint8_t> bytes(28);
    // Each byte has its own value, so a patch written to the wrong place can be told apart from
    // the bytes that were queued.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(0xA0 + i);
    return bytes;
}

void queue_run(GuestMachine& m, bool attributes, bool column) {
    write16(m, VRAM_QUEUE, RUN_ADDRESS);
    // Bit 7 marks a run of attributes and bit 0 a column; the patch needs both to pick its bytes
    // and quarters.
    m.write8(VRAM_QUEUE_DIR, uint8_t((attributes ? 0x80 : 0) | (column ? 1 : 0)));
    m.write8(VRAM_QUEUE_COUNT, 28);
    const std::vector<uint8_t> bytes = queued_bytes();
    m.write(VRAM_QUEUE_DATA, bytes);
    m.write8(VRAM_QUEUE_ON, 1);
}

void prepare(GuestMachine& m, const RunCase& c) {
    fill_ram(m);
    set_map(m, c.group, c.map);
    m.write8(LIGHT_MODE, 0);
    m.write8(ZONE_INSIDE, c.inside), m.write8(ZONE_CURRENT, c.current);
    // The list pointer and the cover's tiles and attributes are what 04:57A5 leaves in RAM. They
    // are written by hand here so that the scroll routine can run without it.
    write16(m, ZONE_LIST_PTR, zone_list_address(m, c.group, c.map));
    m.write(COVER_TILES, TILES), m.write(COVER_ATTRS, ATTRS);
    write16(m, HELD_QUEUE_ADDR, 0x0000);
    write16(m, SCROLL_SAVED, c.saved_x), write16(m, SCROLL_SAVED + 2, c.saved_y);
    // One pixel on one axis. Apart from the column bit in the queue, this difference between saved
    // and current scroll is all that tells the routine which way the view moved.
    const int dx = c.move == LEFT ? -1 : c.move == RIGHT ? 1 : 0, dy = c.move == UP ? -1 : c.move == DOWN ? 1 : 0;
    write16(m, SCROLL_X, uint16_t(c.saved_x + dx)), write16(m, SCROLL_Y, uint16_t(c.saved_y + dy));
    queue_run(m, c.attributes, c.move == LEFT || c.move == RIGHT);
}

// The run's bytes as the patch leaves them.
std::vector<uint8_t> model(GuestMachine& m, const RunCase& c, int* patched) {
    const bool column = c.move == LEFT || c.move == RIGHT;
    // A row starts two cells left of the view. A column lies 28 pixels left of it or 180 right of
    // its corner, and rows likewise lie 28 above or 164 below.
    const int first_x = c.move == UP || c.move == DOWN ? c.saved_x - 32 : c.move == LEFT ? c.saved_x - 28 : c.saved_x + 180;
    const int first_y = c.move == UP ? c.saved_y - 28 : c.move == DOWN ? c.saved_y + 164 : c.saved_y - 32;
    // Cutting to 16 bits before the shift keeps positions below zero right: 8 - 32 = $FFE8 gives
    // cell $FE. For a saved position ($0030, $008C) the run starts at cell (1, 7).
    const uint8_t x0 = uint8_t(uint16_t(first_x) >> 4), y0 = uint8_t(uint16_t(first_y) >> 4);
    const bool bit3 = ((column ? c.saved_x : c.saved_y) & 8) != 0;
    // Tiles and attributes take opposite halves for the same scroll position. At y $008C bit 3 is
    // set, so a tile row is the top half of its cells and an attribute row the bottom half; at
    // $0094 it is the other way round.
    const bool top_or_left = c.attributes ? !bit3 : bit3;
    const std::vector<Zone> zones = map_zones(m, c.group, c.map);
    std::vector<uint8_t> bytes = queued_bytes();
    *patched = 0;
    for (int i = 0; i < 14; ++i) {
        // Cell numbers wrap at 8 bits, so a run from $FE goes on through $FF to 0 and can still
        // reach zones near the map's edge.
        const uint8_t x = uint8_t(column ? x0 : x0 + i), y = uint8_t(column ? y0 + i : y0);
        const Cover cover = cover_of(zones, c.group, c.inside, c.current, x, y);
        if (!cover.drawn) continue;
        // Counts the covered cells, including those whose bytes stay as they were because the run
        // shows the bottom half of a zone's last row.
        ++*patched;
        // Quarters go top left, top right, bottom left, bottom right. Tile numbers have bit 7
        // flipped on their way to the BG map ($11 becomes $91), attributes are used as they are.
        auto quarter = [&](int q) { return c.attributes ? ATTRS[size_t(q)] : uint8_t(TILES[size_t(q)] ^ 0x80); };
        uint8_t* cell = &bytes[size_t(2 * i)];
        if (!column) {
            // A cell that is not whole has a cover on its top half alone, so a run through its
            // bottom half leaves both bytes as queued.
            if (top_or_left) cell[0] = quarter(0), cell[1] = quarter(1);
            else if (cover.whole) cell[0] = quarter(2), cell[1] = quarter(3);
        } else {
            // A column passes through both halves of a cell: the upper byte gets its cover in any
            // case, the lower one only if the cell is whole.
            cell[0] = quarter(top_or_left ? 0 : 1);
            if (cover.whole) cell[1] = quarter(top_or_left ? 2 : 3);
        }
    }
    return bytes;
}

class CoverScroll : public testing::TestWithParam<RunCase> {};

TEST_P(CoverScroll, HeldPatchedReleased) {
    const RunCase& c = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare(m, c); });
    GuestMachine& m = pair.translated;
    int patched = 0;
    // Worked out before the first call, while the machine still holds the state that prepare gave
    // it.
    const std::vector<uint8_t> expected = model(m, c, &patched);
    // Guards against a case that tests nothing: a run missing the zones by a cell would otherwise
    // agree with its model without a single patch.
    EXPECT_EQ(patched, c.patched_cells) << "the case patches what it says";

    // frame t: held
    GuestCallPair call = pair.call(ZONE_BANK, 0x5A5A);
    ASSERT_EQ(call.difference, "");
    ASSERT_TRUE(call.translated.returned);
    // The address moves out of the queue and the queue is switched off, so the run cannot be drawn
    // before its covers are in.
    EXPECT_EQ(read16(m, HELD_QUEUE_ADDR), RUN_ADDRESS);
    EXPECT_EQ(read16(m, VRAM_QUEUE), 0);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 0);
    EXPECT_EQ(m.read8(PATCH_HALF), 0);
    EXPECT_EQ(read16(m, PATCH_DATA_PTR), VRAM_QUEUE_DATA);
    EXPECT_EQ(m.read(VRAM_QUEUE_DATA, 28), queued_bytes()) << "nothing patched in the frame it is held";
    // frame t + 1: cells 0-6
    call = pair.call(ZONE_BANK, 0x5A5A);
    ASSERT_EQ(call.difference, "");
    EXPECT_EQ(m.read8(PATCH_HALF), 1);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 0);
    // 14 of the 28 bytes come from the finished run, two for each of the seven cells; the rest
    // must still be as queued.
    std::vector<uint8_t> half = queued_bytes();
    std::copy(expected.begin(), expected.begin() + 14, half.begin());
    EXPECT_EQ(m.read(VRAM_QUEUE_DATA, 28), half);
    // frame t + 2: cells 7-13 and the release
    call = pair.call(ZONE_BANK, 0x5A5A);
    ASSERT_EQ(call.difference, "");
    EXPECT_EQ(m.read(VRAM_QUEUE_DATA, 28), expected);
    // The address goes back and the queue is switched on in the same call that patches the last
    // cell, so the run goes out complete.
    EXPECT_EQ(read16(m, VRAM_QUEUE), RUN_ADDRESS);
    EXPECT_EQ(read16(m, HELD_QUEUE_ADDR), 0);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 1);
    if (!c.inside && !map_zones(m, c.group, c.map).empty()) {  // a map without zones walks no cell
        // The group picks how a zone's last row is treated: for $06 row $1D is whole and the other
        // last rows are half, for $2B, $30 and $33 it is whole, and elsewhere it is half.
        const uint16_t handler = c.group == 0x06                                      ? 0x5B85
                                 : c.group == 0x2B || c.group == 0x30 || c.group == 0x33 ? 0x5B8A
                                                                                       : 0x5BB5;
        // $C3 is the processor's jump opcode, and the handler's address follows it with the low
        // byte first.
        EXPECT_EQ(m.read8(COVER_RULE_JUMP), 0xC3);
        EXPECT_EQ(read16(m, COVER_RULE_JUMP + 1), handler);
    }
}

// Group 2 map 0: zone 0 = (4-7, 4-7) and (8-9, 4-5), zone 1 = (8-11, 6-9).
// A row at cell y 7 from cell x 1: cells 4-7 on zone 0's last row (top half
// only), 8-11 inside zone 1 (whole). A column at cell x 5 from cell y 0:
// rows 4-6 whole, row 7 the last.
INSTANTIATE_TEST_SUITE_P(
    Runs, CoverScroll,
    testing::Values(RunCase{"TileRowTopHalf", 2, 0, 0, 4, UP, false, 0x0030, 0x008C, 8},
                    RunCase{"TileRowBottomHalf", 2, 0, 0, 4, UP, false, 0x0030, 0x0094, 8},
                    RunCase{"AttributeRowTopHalf", 2, 0, 0, 4, UP, true, 0x0030, 0x0094, 8},
                    RunCase{"AttributeRowBottomHalf", 2, 0, 0, 4, UP, true, 0x0030, 0x008C, 8},
                    RunCase{"TileRowMovingDown", 2, 0, 0, 4, DOWN, false, 0x0030, 0xFFCC, 8},
                    RunCase{"TileColumnLeft", 2, 0, 0, 4, LEFT, false, 0x006C, 0x0020, 4},
                    RunCase{"TileColumnRight", 2, 0, 0, 4, LEFT, false, 0x0074, 0x0020, 4},
                    RunCase{"AttributeColumnLeft", 2, 0, 0, 4, LEFT, true, 0x0074, 0x0020, 4},
                    RunCase{"AttributeColumnRight", 2, 0, 0, 4, LEFT, true, 0x006C, 0x0020, 4},
                    RunCase{"ColumnMovingRight", 2, 0, 0, 4, RIGHT, false, 0xFFA8, 0x0020, 4},
                    RunCase{"RowFromACellsLastPixel", 2, 0, 0, 4, UP, false, 0x0030, 0x008B, 8},
                    RunCase{"ColumnFromACellsLastPixel", 2, 0, 0, 4, LEFT, false, 0x009B, 0x002F, 4},
                    RunCase{"RowFromBelowPixel32", 2, 0, 0, 4, UP, false, 0x0008, 0x008C, 8},
                    RunCase{"InsideZoneZeroRow", 2, 0, 1, 0, UP, false, 0x0030, 0x0094, 10},
                    RunCase{"InsideZoneOneColumn", 2, 0, 1, 1, LEFT, true, 0x00AC, 0x0020, 10},
                    RunCase{"InsideTheListsEndWordUnchanged", 2, 0, 1, 4, UP, false, 0x0030, 0x008C, 0},
                    RunCase{"EmptyZoneListUnchanged", 0x14, 0, 0, 0, UP, false, 0x0030, 0x008C, 0},
                    RunCase{"GroupSixRow1DWhole", 0x06, 0, 0, 2, UP, false, 0x0030, 0x01F4, 4},
                    RunCase{"GroupSixOtherLastRowHalf", 0x06, 0, 0, 2, UP, false, 0x0030, 0x0074, 4},
                    RunCase{"GroupTwoBLastRowWhole", 0x2B, 0, 0, 1, UP, false, 0x0030, 0x0074, 4},
                    RunCase{"GroupThirtyLastRowWhole", 0x30, 0, 0, 1, UP, false, 0x0030, 0x0060, 4},
                    RunCase{"GroupThirtyThreeColumnWhole", 0x33, 0, 0, 1, LEFT, false, 0x0044, 0x0020, 4}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(CoverScrollCycle, DarkMapLetsTheRunThrough) {
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5A5A, [](GuestMachine& m) {
        // The name and the cell count are not read by prepare, so they are left blank here.
        prepare(m, RunCase{"", 2, 0, 0, 4, UP, false, 0x0030, 0x008C, 0});
        m.write8(LIGHT_MODE, 1);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(read16(r.translated, VRAM_QUEUE), RUN_ADDRESS);
    EXPECT_EQ(read16(r.translated, HELD_QUEUE_ADDR), 0);
    EXPECT_EQ(r.translated.read8(VRAM_QUEUE_ON), 1);
}

TEST(CoverScrollCycle, NothingQueuedNothingHeld) {
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5A5A, [](GuestMachine& m) {
        prepare(m, RunCase{"", 2, 0, 0, 4, UP, false, 0x0030, 0x008C, 0});
        // The low byte is set on purpose: with a zero high byte the word still counts as an empty
        // queue. The $77 shows that the patch state is not touched either.
        write16(m, VRAM_QUEUE, 0x0042);
        m.write8(PATCH_HALF, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(read16(r.translated, HELD_QUEUE_ADDR), 0);
    EXPECT_EQ(r.translated.read8(PATCH_HALF), 0x77);
    EXPECT_EQ(r.translated.read8(VRAM_QUEUE_ON), 1);
}

TEST(CoverScrollCycle, ARunOverAHeldOneGoesOutUnpatched) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare(m, RunCase{"", 2, 0, 0, 4, UP, false, 0x0030, 0x008C, 0}); });
    ASSERT_EQ(pair.call(ZONE_BANK, 0x5A5A).difference, "");
    // Both runs share one data buffer, so a held run cannot outlive a new one. The new address
    // stays in the queue, the held one is dropped, and the bytes go out as they are.
    pair.both([](GuestMachine& m) {
        write16(m, VRAM_QUEUE, 0x9B00);
        m.write8(VRAM_QUEUE_ON, 1);
    });
    const GuestCallPair call = pair.call(ZONE_BANK, 0x5A5A);
    ASSERT_EQ(call.difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(read16(m, VRAM_QUEUE), 0x9B00);
    EXPECT_EQ(read16(m, HELD_QUEUE_ADDR), 0);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 1);
    EXPECT_EQ(m.read(VRAM_QUEUE_DATA, 28), queued_bytes());
}

}  // namespace
