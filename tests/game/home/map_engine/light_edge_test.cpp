// The light edge of a dark map on both paths, reached through the scrolling
// step at fine scroll 5: the edge record for each direction and both halves of
// a cell, without a light (size 0) and with the largest square (size 6),
// against the map sources; a map-block object in the lit run; no VRAM touched;
// and, with the VBlank flush, the BG map it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "map_scroll_model.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SCROLL_STEP = 0x34BF;
constexpr uint16_t SAVED_X = 0x0080, SAVED_Y = 0x0080;
constexpr uint8_t MARKER = 0x5A, UNUSED = 0xEE, OBJECT_BLOCK = 0xD3;

enum class Move { Down, Up, Right, Left };

struct EdgeCase {
    const char* name;
    Move move;
    int pixels;  // into the step: 5 or 13 forward, 3 or 11 backward (fine scroll 5)
    uint8_t mode, size;
    bool object = false;
    uint16_t saved_y = SAVED_Y;  // the view's row before the step
    uint16_t saved_x = SAVED_X;  // and its column
};

bool horizontal(Move m) { return m == Move::Right || m == Move::Left; }
bool forward(Move m) { return m == Move::Right || m == Move::Down; }

struct EdgeModel {
    std::vector<uint8_t> record;  // light_vars from $D3C6, up to the dark run's address
    uint8_t object_x = 0, object_y = 0;
};

// Q: the lit square of size s around the player's cell at the saved scroll.
// The lit run is the cell column (row) just beyond Q's leading side, the dark
// run Q's trailing one; both start at Q's top row (left column), in the tile
// half that bit 3 of the scroll names.
EdgeModel edge_model(const MapUnderTest& map, const EdgeCase& c, uint16_t x, uint16_t y) {
    const int s = c.mode == 1 ? 0 : c.size, n = 2 * (s + 1);
    const int qx = (c.saved_x + 80 - 8 * s) >> 4, qy = (c.saved_y + 64 - 8 * s) >> 4;
    const int q = horizontal(c.move) ? qx : qy;
    const int lit = forward(c.move) ? q + s + 1 : q - 1, dark = forward(c.move) ? q : q + s;
    const int half = ((horizontal(c.move) ? x : y) >> 3) & 1;
    EdgeModel e;
    e.object_x = uint8_t(horizontal(c.move) ? lit : qx + s / 2);
    e.object_y = uint8_t(horizontal(c.move) ? qy + s / 2 : lit);
    auto address = [&](int cell) {
        const int tile_x = horizontal(c.move) ? 2 * cell + half : 2 * qx;
        const int tile_y = horizontal(c.move) ? 2 * qy : 2 * cell + half;
        return uint16_t(0x9800 + 32 * (tile_y & 31) + (tile_x & 31));
    };
    const uint16_t lit_at = address(lit), dark_at = address(dark);
    e.record = {uint8_t(horizontal(c.move) ? 1 : 0), uint8_t(n), uint8_t(lit_at), uint8_t(lit_at >> 8)};
    for (int j = 0; j <= s; ++j) {
        const uint8_t cx = uint8_t(horizontal(c.move) ? lit : qx + j), cy = uint8_t(horizontal(c.move) ? qy + j : lit);
        const uint8_t cell = c.object && cx == e.object_x && cy == e.object_y ? OBJECT_BLOCK : map.cell(cx, cy);
        const std::vector<uint8_t> tiles = half_cell(map, cell, uint16_t(cx << 4 | half << 3),
                                                     uint16_t(cy << 4 | half << 3), !horizontal(c.move), false);
        e.record.insert(e.record.end(), tiles.begin(), tiles.end());
    }
    e.record.push_back(uint8_t(dark_at)), e.record.push_back(uint8_t(dark_at >> 8));
    return e;
}

uint16_t moved_x(const EdgeCase& c) {
    return horizontal(c.move) ? uint16_t(c.saved_x + (forward(c.move) ? c.pixels : -c.pixels)) : c.saved_x;
}
uint16_t moved_y(const EdgeCase& c) {
    return horizontal(c.move) ? c.saved_y : uint16_t(c.saved_y + (forward(c.move) ? c.pixels : -c.pixels));
}

void prepare_edge(GuestMachine& m, const EdgeCase& c, const EdgeModel& e) {
    m.write8(0xFF40, 0x11);
    prepare_map(m, MapKind::Dark);
    m.write8(LIGHT_MODE, c.mode);
    m.write8(LIGHT_RADIUS + 3, c.mode == 1 ? 4 : c.size);  // mode 1 forces 0
    if (c.object) {
        m.write(OBJECT_LIST, std::vector<uint8_t>{0x20, OBJECT_BLOCK, e.object_x, e.object_y});
        m.write8(OBJECT_LIST + 32, 0xFF);
    }
    set_word(m, SCROLL_SAVED, c.saved_x), set_word(m, SCROLL_SAVED + 2, c.saved_y);
    set_scroll(m, moved_x(c), moved_y(c));
    m.fill(LIGHT_VARS, 24, UNUSED);
    m.write8(VRAM_QUEUE, 0), m.write8(VRAM_QUEUE + 1, 0);
    m.write8(VRAM_QUEUE_ON, 0);
}

class LightEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(LightEdge, RecordAtFineScrollFive) {
    const EdgeCase& c = GetParam();
    const MapUnderTest map = map_under_test(MapKind::Dark);
    const EdgeModel e = edge_model(map, c, moved_x(c), moved_y(c));
    GuestCallOnBothPaths r = call_on_both_paths(0x00, SCROLL_STEP, [&](GuestMachine& m) {
        prepare_edge(m, c, e);
        for (int bank = 0; bank < 2; ++bank) std::fill_n(m.ctx().vram + bank * 0x2000 + 0x1800, 1024, MARKER);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(LIGHT_VARS, e.record.size()), e.record);
    EXPECT_EQ(m.read8(uint16_t(LIGHT_VARS + e.record.size())), UNUSED) << "the record ends after the dark address";
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 1);
    EXPECT_EQ(word_at(m, VRAM_QUEUE), 0) << "no queue record";
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    EXPECT_EQ(m.read8(LIGHT_RADIUS + 3), c.mode == 1 ? 0 : c.size);
    int touched = 0;
    for (int i = 0; i < 2 * 1024; ++i) touched += m.ctx().vram[(i / 1024) * 0x2000 + 0x1800 + i % 1024] != MARKER;
    EXPECT_EQ(touched, 0) << "the edge writes no VRAM, tiles or attributes";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, LightEdge,
    testing::Values(
        EdgeCase{"RightSize0FirstHalf", Move::Right, 5, 1, 0}, EdgeCase{"RightSize0SecondHalf", Move::Right, 13, 1, 0},
        EdgeCase{"LeftSize0FirstHalf", Move::Left, 3, 1, 0}, EdgeCase{"LeftSize0SecondHalf", Move::Left, 11, 1, 0},
        EdgeCase{"DownSize0FirstHalf", Move::Down, 5, 1, 0}, EdgeCase{"UpSize0SecondHalf", Move::Up, 11, 1, 0},
        EdgeCase{"RightSize6", Move::Right, 5, 2, 6}, EdgeCase{"LeftSize6", Move::Left, 11, 2, 6},
        EdgeCase{"DownSize6", Move::Down, 13, 2, 6}, EdgeCase{"UpSize6", Move::Up, 3, 2, 6},
        EdgeCase{"Size2", Move::Right, 13, 2, 2}, EdgeCase{"ObjectInTheLitColumn", Move::Right, 5, 2, 6, true},
        EdgeCase{"ObjectInTheLitRow", Move::Up, 11, 2, 4, true},
        // A row with bits 4-6 set: only its fine scroll (0) says the move is not vertical.
        EdgeCase{"RightOnRow112", Move::Right, 5, 2, 6, false, 0x0070},
        // Column and row positions with different high bytes: each difference takes its own axis's bytes.
        EdgeCase{"RightInTheSecondColumnPage", Move::Right, 5, 2, 6, false, SAVED_Y, 0x0100},
        EdgeCase{"DownInTheSecondColumnPage", Move::Down, 5, 2, 6, false, SAVED_Y, 0x0100}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// Fine scroll 5 with no difference to the saved scroll: nothing queued.
TEST(LightEdgeStill, NothingWithoutMovement) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x38BA, [&](GuestMachine& m) {
        prepare_map(m, MapKind::Dark);
        set_word(m, SCROLL_SAVED, 0x0085), set_word(m, SCROLL_SAVED + 2, SAVED_Y);
        set_scroll(m, 0x0085, SAVED_Y);
        m.fill(LIGHT_VARS, 24, UNUSED);
        m.write8(VRAM_QUEUE_ON, 0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(VRAM_QUEUE_ON), 0);
    EXPECT_EQ(r.translated.read8(LIGHT_VARS + 1), 2) << "the count is written before the difference is known";
    EXPECT_EQ(r.translated.read8(LIGHT_VARS + 2), UNUSED);
    EXPECT_EQ(r.translated.read8(0x4000), CALLER_BANK);
}

// With the flush: the lit run written from its address, then n dark tiles.

TEST_P(LightEdge, FlushWritesTheLitRunThenTheDarkRun) {
    const EdgeCase& c = GetParam();
    const MapUnderTest map = map_under_test(MapKind::Dark);
    const EdgeModel e = edge_model(map, c, moved_x(c), moved_y(c));
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_edge(m, c, e);
        std::fill_n(m.ctx().vram + 0x1800, 1024, MARKER);
    });
    ASSERT_EQ(pair.call(0x00, SCROLL_STEP).difference, "");
    ASSERT_EQ(pair.call(0x00, 0x0F4A).difference, "");
    GuestMachine& m = pair.translated;
    const int n = e.record[1];
    const int step = horizontal(c.move) ? 32 : 1;
    auto next = [&](uint16_t at) {
        return step == 1 ? uint16_t((at & ~31) | ((at + 1) & 31)) : uint16_t(0x9800 + ((at - 0x9800 + 32) & 0x3FF));
    };
    std::vector<uint8_t> expected(1024, MARKER);
    uint16_t at = uint16_t(e.record[2] | e.record[3] << 8);
    for (int i = 0; i < n; ++i, at = next(at)) expected[at - 0x9800] = e.record[size_t(4 + i)];
    at = uint16_t(e.record[size_t(4 + n)] | e.record[size_t(5 + n)] << 8);
    for (int i = 0; i < n; ++i, at = next(at)) expected[at - 0x9800] = 0x7F;
    EXPECT_EQ(std::vector<uint8_t>(m.ctx().vram + 0x1800, m.ctx().vram + 0x1C00), expected);
    EXPECT_EQ(m.read8(LIGHT_VARS + 1), 0);
}

}  // namespace
