// The light of a dark map on both paths, frame by frame: the radius step's
// growth with its rings, the countdown of wearing and steady lights with the
// darkened rings, the end of a light, the size table and the block draw. The
// BG map is filled with a marker before each call, so what a call draws is
// exactly what differs from it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "guest_machine.h"
#include "map_scroll_model.h"

namespace {

using namespace quillfire_test;

// These routines lie below $4000, so call_step calls them with bank 0.
constexpr uint16_t RADIUS_STEP = 0x37D0, COUNTDOWN = 0x382B, SIZE_OF = 0x3813, BLOCK_DRAW = 0x371A, RING = 0x375D;
// A drawn byte equal to the marker would count as untouched, so the value must not be one that a
// model expects on the screen, such as a set tile of $DA, which is drawn as $DA ^ $80 = $5A.
constexpr uint8_t MARKER = 0x5A;
// With this view the player's cell is (13, 12): ($80 + $50) >> 4 = 13 and ($80 + $40) >> 4 = 12.
constexpr uint16_t VIEW_X = 0x0080, VIEW_Y = 0x0080;

// The field order is the order of the four bytes from LIGHT_RADIUS. put_light and light_of move
// them as one block, so a reordered field would silently swap values.
struct Light {
    uint8_t target, current, counter, size;
};

void put_light(GuestMachine& m, uint8_t mode, const Light& l) {
    m.write8(LIGHT_MODE, mode);
    m.write(LIGHT_RADIUS, std::vector<uint8_t>{l.target, l.current, l.counter, l.size});
}

Light light_of(GuestMachine& m) {
    const std::vector<uint8_t> b = m.read(LIGHT_RADIUS, 4);
    return {b[0], b[1], b[2], b[3]};
}

// A dark map with the view on whole cells and the LCD off.
void prepare_dark(GuestMachine& m) {
    // Bit 7 of $11 is clear, which turns the LCD off. The BG map can then be written at any
    // moment, with no display mode locking VRAM.
    m.write8(0xFF40, 0x11);
    prepare_map(m, MapKind::Dark);
    set_scroll(m, VIEW_X, VIEW_Y);
}

// 1024 bytes are the whole 32 x 32 BG map at $9800, so a write to a wrong cell of it shows up too.
void fill_marker(GuestMachine& m) { m.fill(0x9800, 1024, MARKER); }

// The BG-map bytes that differ from the marker.
std::map<uint16_t, uint8_t> drawn(const GuestMachine& m) {
    // Reads VRAM directly rather than over the bus. Offset $1800 is $9800 less the VRAM base
    // $8000, and the keys are bus addresses so that they compare with those of ring_model.
    std::map<uint16_t, uint8_t> d;
    for (int i = 0; i < 1024; ++i) {
        const uint8_t v = m.ctx().vram[0x1800 + i];
        if (v != MARKER) d[uint16_t(0x9800 + i)] = v;
    }
    return d;
}

// The ring of size s around the player's cell, as map tiles or dark tiles.
std::map<uint16_t, uint8_t> ring_model(const MapUnderTest& map, int s, bool dark, uint16_t view_x = VIEW_X,
                                       uint16_t view_y = VIEW_Y) {
    // A size s spans s + 1 cells a side: 2 gives a 3 x 3 square, 6 a 7 x 7 one. Size 0 means that
    // nothing is drawn, not a single cell.
    std::map<uint16_t, uint8_t> d;
    if (s == 0) return d;
    // The halved size moves from the player's cell to the top-left corner. For the default view
    // and size 6 that is (13 - 3, 12 - 3) = (10, 9), so the ring spans columns 10 to 16 and rows 9
    // to 15.
    const int left = ((view_x + 0x50) >> 4) - s / 2, top = ((view_y + 0x40) >> 4) - s / 2;
    for (int j = 0; j <= s; ++j) {
        for (int i = 0; i <= s; ++i) {
            // Cells inside the square are skipped; a draw that touched them would leave extra
            // entries in drawn and fail the comparison.
            if (i != 0 && i != s && j != 0 && j != s) continue;
            const uint8_t cx = uint8_t(left + i), cy = uint8_t(top + j);
            const uint8_t n = map.cell(cx, cy);
            const uint16_t at = bg_address(uint16_t(cx << 4), uint16_t(cy << 4));
            // A cell is 2 x 2 tiles and a BG row has 32 entries, so the lower pair lies 32 bytes
            // further on.
            const uint16_t tiles[4] = {at, uint16_t(at + 1), uint16_t(at + 32), uint16_t(at + 33)};
            // Block n owns the four set entries from 4 * n. Bit 7 of a map tile is flipped on its
            // way to the BG map, while the dark tile $7F is written as it is.
            for (int t = 0; t < 4; ++t) d[tiles[t]] = dark ? 0x7F : uint8_t(map.set.tiles[size_t(4 * n + t)] ^ 0x80);
        }
    }
    return d;
}

// One call on both machines with a fresh marker.
void call_step(GuestMachinePair& pair, uint16_t routine, const char* what, int frame) {
    // The marker is renewed for each call, so drawings do not add up over frames; the light's own
    // state is left alone and carries over. A failed ASSERT here leaves this helper but not the
    // loop of the calling test.
    pair.both(fill_marker);
    const GuestCallPair r = pair.call(0x00, routine);
    ASSERT_EQ(r.difference, "") << what << " " << frame;
    ASSERT_TRUE(r.translated.returned) << what << " " << frame;
    // The byte at $4000 shows whether the caller's bank is mapped again, so a routine that
    // switches banks to read map data has to switch back.
    ASSERT_EQ(pair.translated.read8(0x4000), CALLER_BANK);
}

// Expected state after one radius step. In the courses update holds the new radius while the light
// is still moving and 0 from the frame that reaches the target.
struct Frame {
    uint8_t current, update, size;
    int ring;  // size of the ring drawn with map tiles, 0 none
};

// The start values are written once. Target and counter must keep them through the whole course,
// as the step moves only the current radius and what follows from it.
struct CourseCase {
    const char* name;
    Light start;
    std::vector<Frame> frames;
    bool dark_rings;  // the rings of the course are darkened
};

class LightCourse : public testing::TestWithParam<CourseCase> {};

TEST_P(LightCourse, FrameByFrame) {
    const CourseCase& c = GetParam();
    const MapUnderTest map = map_under_test(MapKind::Dark);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_dark(m);
        put_light(m, 2, c.start);
        // Sets the step going. Later frames run on the value the step itself left here, so this
        // must not be repeated inside the loop.
        m.write8(LIGHT_UPDATE, 1);
    });
    int frame = 0;
    for (const Frame& f : c.frames) {
        ++frame;
        call_step(pair, RADIUS_STEP, "frame", frame);
        GuestMachine& m = pair.translated;
        const Light l = light_of(m);
        EXPECT_EQ(l.current, f.current) << "frame " << frame;
        EXPECT_EQ(m.read8(LIGHT_UPDATE), f.update) << "frame " << frame;
        EXPECT_EQ(l.size, f.size) << "frame " << frame;
        EXPECT_EQ(l.target, c.start.target) << "frame " << frame;
        EXPECT_EQ(l.counter, c.start.counter) << "frame " << frame << ": only the countdown counts";
        EXPECT_EQ(m.read8(LIGHT_MODE), 2);
        EXPECT_EQ(drawn(m), ring_model(map, f.ring, c.dark_rings)) << "frame " << frame;
    }
}

// The radius moves in steps of $10 and ends on the target without its bit 7, so $D8 stops at $58.
// Growth draws a lit ring when the size changes: $60 to $70 stays at size 6 and draws none. A step
// down darkens the ring of the new size + 2, even from $7F to $60, where the size stays 6 and ring
// 8 is drawn. It can pass the target, as $50 does for $58, and the next frame then goes up to it
// without a ring. The rows after the target is reached show that further calls change nothing.
INSTANTIATE_TEST_SUITE_P(Lights, LightCourse,
                         testing::Values(CourseCase{"WearingLightGrowsFromZero",
                                                    {0x7F, 0, 0, 0},
                                                    {{0x10, 0x10, 0, 0},
                                                     {0x20, 0x20, 0, 0},
                                                     {0x30, 0x30, 0, 0},
                                                     {0x40, 0x40, 2, 2},
                                                     {0x50, 0x50, 4, 4},
                                                     {0x60, 0x60, 6, 6},
                                                     {0x70, 0x70, 6, 0},
                                                     {0x7F, 0, 6, 0},
                                                     {0x7F, 0, 6, 0}},
                                                    false},
                                         CourseCase{"SteadyLightGrowsTo58",
                                                    {0xD8, 0, 0, 0},
                                                    {{0x10, 0x10, 0, 0},
                                                     {0x20, 0x20, 0, 0},
                                                     {0x30, 0x30, 0, 0},
                                                     {0x40, 0x40, 2, 2},
                                                     {0x50, 0x50, 4, 4},
                                                     {0x58, 0, 4, 0},
                                                     {0x58, 0, 4, 0}},
                                                    false},
                                         CourseCase{"SteadyLightStepsDownFromALargerRadius",
                                                    {0xD8, 0x7F, 3, 6},
                                                    {{0x60, 0x60, 6, 8}, {0x50, 0x50, 4, 6}, {0x58, 0, 4, 0}},
                                                    true},
                                         // A target with bits 0-3 and 5 set, kept whole once reached.
                                         CourseCase{"SteadyLightStepsDownToA6FTarget",
                                                    {0xEF, 0x7F, 5, 6},
                                                    {{0x60, 0x60, 6, 8}, {0x6F, 0, 6, 0}, {0x6F, 0, 6, 0}},
                                                    true}),
                         [](const testing::TestParamInfo<CourseCase>& info) { return std::string(info.param.name); });

// A wearing light from $7F, one countdown per new cell: one unit less every
// eighth cell with the ring outside the new square darkened, out after 576.
TEST(LightCountdown, WearingLightGoesOutAfter576Cells) {
    const MapUnderTest map = map_under_test(MapKind::Dark);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_dark(m);
        put_light(m, 2, {0x7F, 0x7F, 0, 6});
    });
    // Kept by the test itself, so that the target in memory is checked against a separate count.
    uint8_t target = 0x7F;
    for (int cell = 1; cell <= 576; ++cell) {
        call_step(pair, COUNTDOWN, "cell", cell);
        GuestMachine& m = pair.translated;
        const Light l = light_of(m);
        ASSERT_EQ(l.counter, cell % 8) << "cell " << cell;
        // Seven of eight cells just raise the counter. The eighth wraps it to 0 and takes one unit
        // off the target.
        if (cell % 8 != 0) {
            ASSERT_EQ(l.target, target) << "cell " << cell;
            ASSERT_TRUE(drawn(m).empty()) << "cell " << cell;
            continue;
        }
        --target;
        if (cell < 576) {
            // The same sizes as the table gives: $60 >> 3 = 12 is the first entry with 6, $48 >> 3
            // = 9 the first with 4, and the targets from $47 down to $38 have 2.
            const uint8_t size = target >= 0x60 ? 6 : target >= 0x48 ? 4 : 2;
            ASSERT_EQ(m.read8(LIGHT_MODE), 2) << "cell " << cell;
            ASSERT_EQ(l.target, target) << "cell " << cell;
            ASSERT_EQ(l.current, target) << "cell " << cell;
            ASSERT_EQ(l.size, size) << "cell " << cell;
            // The ring just outside the lit square is darkened at each lost unit, even if the size
            // stays the same: at $7E the size is still 6 and ring 8 is drawn.
            ASSERT_EQ(drawn(m), ring_model(map, size + 2, true)) << "cell " << cell;
        } else {
            // 576 / 8 = 72 units are gone and $7F - 72 = $37. This is the first radius of size 0,
            // and there the light ends instead of counting on to zero.
            EXPECT_EQ(target, 0x37);
            EXPECT_EQ(m.read8(LIGHT_MODE), 1);
            EXPECT_EQ(l.target, 0);
            EXPECT_EQ(l.current, 0);
            EXPECT_EQ(l.size, 0);
            EXPECT_EQ(drawn(m), ring_model(map, 2, true)) << "the 3 x 3 ring darkened";
        }
    }
}

// The ring is the one expected to be darkened by the last call, with 0 for none.
struct EndCase {
    const char* name;
    uint8_t target;
    int ring;
};

class LightEnd : public testing::TestWithParam<EndCase> {};

TEST_P(LightEnd, LastUnit) {
    const EndCase& c = GetParam();
    const MapUnderTest map = map_under_test(MapKind::Dark);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_dark(m);
        // Counter 7 makes the next call the eighth cell. The stored size is 0 in both cases, so
        // the differing rings must come from the target and not from that byte.
        put_light(m, 2, {c.target, c.target, 7, 0});
    });
    call_step(pair, COUNTDOWN, "call", 1);
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(LIGHT_MODE), 1);
    const Light l = light_of(m);
    EXPECT_EQ(l.target, 0);
    EXPECT_EQ(l.current, 0);
    EXPECT_EQ(l.size, 0);
    EXPECT_EQ(l.counter, 0) << "kept by the end of the light";
    EXPECT_EQ(drawn(m), ring_model(map, c.ring, true));
}

// $01 falls to 0 and ends with nothing drawn. $38 falls to $37, where the size drops from 2 to 0,
// and the ring of size 2 goes dark.
INSTANTIATE_TEST_SUITE_P(Targets, LightEnd,
                         testing::Values(EndCase{"TargetOneReachesZeroWithoutARing", 0x01, 0},
                                         EndCase{"Target38DarkensTheThreeByThreeRing", 0x38, 2}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(LightCountdown, NothingWithoutALight) {
    for (uint8_t mode : {0, 1}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare_dark(m);
            // Counter 7 is one short of a lost unit, so a countdown that ignored the mode would
            // change the target and draw at once.
            put_light(m, mode, {0x7F, 0x7F, 7, 6});
            m.write8(LIGHT_DRAW_DARK, 0);
        });
        call_step(pair, COUNTDOWN, "mode", mode);
        GuestMachine& m = pair.translated;
        const Light l = light_of(m);
        EXPECT_EQ(l.target, 0x7F);
        EXPECT_EQ(l.current, 0x7F);
        EXPECT_EQ(l.counter, 7);
        EXPECT_EQ(l.size, 6);
        EXPECT_EQ(m.read8(LIGHT_DRAW_DARK), 0);
        EXPECT_EQ(m.read8(LIGHT_MODE), mode);
        EXPECT_TRUE(drawn(m).empty());
    }
}

// The radius step without a light clears the flags and does nothing else.
TEST(LightRadiusStep, NothingWithoutALight) {
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_dark(m);
        // The radius $10 is well below its target and the update flag is set. With mode 2 the step
        // would go on to $20, so an unchanged $10 shows that the mode stopped it.
        put_light(m, 1, {0x7F, 0x10, 0, 0});
        m.write8(LIGHT_UPDATE, 1);
        m.write8(LIGHT_DRAW_DARK, 1);
    });
    call_step(pair, RADIUS_STEP, "call", 1);
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(LIGHT_UPDATE), 0);
    EXPECT_EQ(m.read8(LIGHT_DRAW_DARK), 0);
    EXPECT_EQ(light_of(m).current, 0x10);
    EXPECT_TRUE(drawn(m).empty());
}

TEST(LightSize, TableAndLookup) {
    const std::vector<uint8_t> table = {0, 0, 0, 0, 0, 0, 0, 2, 2, 4, 4, 4, 6, 6, 6, 6};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(rom_byte(0, uint16_t(0x38AA + i)), table[size_t(i)]);
    // Steps of 5 are smaller than the 8 radii that share an entry, so no entry is passed over.
    // Radii from $80 repeat the table because the mask drops bit 7: $D8 >> 3 = 27, and 27 & 15 =
    // 11 gives size 4.
    for (int radius = 0; radius < 256; radius += 5) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, SIZE_OF, [&](GuestMachine& m) { m.set_a(uint8_t(radius)); });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, table[size_t((radius >> 3) & 15)]) << "radius " << radius;
    }
}

// The block draw at a cell with a map-block object shows the block, dark or
// lit as light_draw_dark says.
TEST(LightBlockDraw, ObjectBlockOrDark) {
    constexpr uint8_t OBJECT_BLOCK = 0xD3;
    const MapUnderTest map = map_under_test(MapKind::Dark);
    const uint16_t x = 0x00A0, y = 0x0090;
    for (uint8_t dark : {0, 1}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare_dark(m);
            // The object stands on cell (10, 9), the cell of the pixel position x, y that is
            // drawn. Its block number is in the second byte and must take the place of the map's
            // own block there.
            m.write(OBJECT_LIST, std::vector<uint8_t>{0x20, OBJECT_BLOCK, uint8_t(x >> 4), uint8_t(y >> 4)});
            m.write8(OBJECT_LIST + 32, 0xFF);
            m.write8(LIGHT_DRAW_DARK, dark);
            set_word(m, 0xFF86, x), set_word(m, 0xFF88, y);
        });
        call_step(pair, BLOCK_DRAW, "dark", dark);
        std::map<uint16_t, uint8_t> expected;
        const uint16_t at = bg_address(x, y);
        // The lit block uses the four set entries from 4 * $D3 = 844; the dark one ignores the
        // block number.
        const uint16_t tiles[4] = {at, uint16_t(at + 1), uint16_t(at + 32), uint16_t(at + 33)};
        for (int t = 0; t < 4; ++t)
            expected[tiles[t]] = dark ? 0x7F : uint8_t(map.set.tiles[size_t(4 * OBJECT_BLOCK + t)] ^ 0x80);
        EXPECT_EQ(drawn(pair.translated), expected);
    }
}

// The ring drawn with map tiles where its origin's arithmetic borrows and
// carries: the view at the map's top-left corner (the origin's scroll - 8 *
// size goes below 0), and a ring whose rows cross the page of map pixel
// row 256.
struct RingCase {
    const char* name;
    uint16_t view_x, view_y;
    uint8_t size;
};

class LightRing : public testing::TestWithParam<RingCase> {};

TEST_P(LightRing, BorderCellsOfTheSquare) {
    const RingCase& c = GetParam();
    const MapUnderTest map = map_under_test(MapKind::Dark);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_dark(m);
        set_scroll(m, c.view_x, c.view_y);
        m.write8(LIGHT_DRAW_DARK, 0);
        // The ring routine takes its size in B, the high byte of BC, hence the shift by 8.
        m.set_bc(uint16_t(c.size << 8));
    });
    call_step(pair, RING, c.name, 0);
    EXPECT_EQ(drawn(pair.translated), ring_model(map, c.size, false, c.view_x, c.view_y));
}

// At the corner the player's cell is (5, 4), so size 6 still starts at cell (2, 1), though 0 - 8 *
// 6 is negative on the way. In the last case the player's row is ($C0 + $40) >> 4 = 16 and the
// ring covers rows 13 to 19, with row 16 starting at pixel 256.
INSTANTIATE_TEST_SUITE_P(Views, LightRing,
                         testing::Values(RingCase{"AtTheMapCornerSize2", 0x0000, 0x0000, 2},
                                         RingCase{"AtTheMapCornerSize6", 0x0000, 0x0000, 6},
                                         RingCase{"RowsAcrossPixelRow256", 0x0040, 0x00C0, 6}),
                         [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

}  // namespace
