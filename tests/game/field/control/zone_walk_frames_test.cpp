// The first game's town walked to its zone under the main loop, both paths
// equal after every frame: down its column with the zone scrolling into
// view (covered from outside), across its top edge into it (the zone change:
// everything outside covered), back out, and along the edge. After each
// part the BG map under the screen equals a fresh drawing of the map at
// the same scroll position with the covers of the zone state drawn over it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/town_field.h"
#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using namespace quillfire_test::zone;

// Frames after a crossing for the zone change to finish.
constexpr int SETTLE = 40;

// The map drawn afresh at `walked`'s scroll position with the covers of its
// zone state.
GuestMachine fresh_drawing(GuestMachine& walked, uint32_t model) {
    GuestMachine m(GuestPath::Translated, TownField::options(model));
    fill_ram(m);
    sane_field(m, 0, 1, 1);
    write16(m, SCROLL_X, read16(walked, SCROLL_X)), write16(m, SCROLL_Y, read16(walked, SCROLL_Y));
    EXPECT_TRUE(m.call(0x00, 0x2FD1).returned);
    m.write8(ZONE_INSIDE, walked.read8(ZONE_INSIDE)), m.write8(ZONE_CURRENT, walked.read8(ZONE_CURRENT));
    m.write8(VBK, 0);
    EXPECT_TRUE(m.call(ZONE_BANK, 0x57A5).returned);
    return m;
}

// The tiles (and on colour the attributes) of the cells on the screen: the
// view stands on whole cells, 10 across and 9 down.
void expect_fresh_drawing(GuestMachine& walked, uint32_t model) {
    GuestMachine fresh = fresh_drawing(walked, model);
    const int x0 = read16(walked, SCROLL_X) >> 4, y0 = read16(walked, SCROLL_Y) >> 4;
    EXPECT_EQ(read16(walked, SCROLL_X) & 15, 0);
    EXPECT_EQ(read16(walked, SCROLL_Y) & 15, 0);
    const std::vector<uint8_t> banks = model == GB_MODEL_CGB ? std::vector<uint8_t>{0, 1} : std::vector<uint8_t>{0};
    for (uint8_t bank : banks) {
        const std::vector<uint8_t> got = bg_map(walked, bank), want = bg_map(fresh, bank);
        int differing = 0;
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 10; ++col) {
                const int x = (x0 + col) & 15, y = (y0 + row) & 15;
                for (int q : {0, 1, 0x20, 0x21}) {
                    const size_t at = size_t(0x40 * y + 2 * x + q);
                    if (got[at] == want[at]) continue;
                    if (++differing <= 8) {
                        ADD_FAILURE() << (bank ? "attribute" : "tile") << " at $" << std::hex << (BG_MAP + at)
                                      << " (cell " << std::dec << x0 + col << ", " << y0 + row << "): " << int(got[at])
                                      << ", fresh " << int(want[at]);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << (bank ? "attributes" : "tiles");
    }
}

struct Part {
    const char* what;
    uint8_t direction;
    int frames;
    uint8_t cell_x, cell_y, inside;
};

class ZoneWalkFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(ZoneWalkFrames, TheBgMapEqualsAFreshDrawingWithCovers) {
    const uint32_t model = GetParam();
    TownField interpreted(GuestPath::Interpreted, model), translated(GuestPath::Translated, model);
    ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "after the set-up";
    GuestMachine& m = translated.m;
    ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{9, 8})) << "the start cell";

    // The town's zone: cells $26-$2C, $24-$27.
    const Part parts[] = {
        {"three steps down", PAD_DOWN, 5 + 3 * 16, 9, 11, 0},
        {"32 steps right below the houses", PAD_RIGHT, 5 + 32 * 16, 41, 11, 0},
        {"24 steps down, the zone scrolled into view", PAD_DOWN, 5 + 24 * 16, 41, 35, 0},
        {"a step down across the zone's top edge", PAD_DOWN, 16, 41, 36, 1},
        {"a step up out of the zone", PAD_UP, 5 + 16, 41, 35, 0},
        {"three steps left along the edge", PAD_LEFT, 5 + 3 * 16, 38, 35, 0},
    };
    int frame_number = 0;
    for (const Part& p : parts) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < p.frames + SETTLE; ++i, ++frame_number) {
            const uint8_t pad = i < p.frames ? p.direction : PAD_NONE;
            interpreted.frame(pad), translated.frame(pad);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame_number;
        }
        ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{p.cell_x, p.cell_y}));
        EXPECT_EQ(m.read8(ZONE_INSIDE) & 0x7F, p.inside) << "zone_inside";
        EXPECT_EQ(m.read8(ZONE_CURRENT), p.inside ? 0 : 1) << "zone_current: the town's one zone, or past it outside";
        expect_fresh_drawing(m, model);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ZoneWalkFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
