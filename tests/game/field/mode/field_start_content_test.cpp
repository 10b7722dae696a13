// The content a new game starts on: the start cells on open floor by the
// walkability test (01:62A2) on the map as the home kernel sets it up, and
// the second game's opening pictures within their room in bank $4B, their
// maps' picture rows clear of the text canvas's tiles.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/stepping/player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// One start cell, in map cells of 16 pixels. The cell numbers fit a byte but pixel positions do
// not: x 99 has its centre at pixel 1592, so the test widens the product to 16 bits. The name
// becomes the test's suffix and must be unique within the suite.
struct StartCell {
    const char* name;
    uint8_t game, group, number, x, y;
};

class StartCells : public testing::TestWithParam<StartCell> {};

TEST_P(StartCells, AreOpenFloorOnFoot) {
    const StartCell& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x62A2, [&](GuestMachine& m) {
        fill_ram(m);
        set_up_map(m, c.game, c.group, c.number);
        m.write8(PREV_MAP_GROUP, c.group);
        m.fill(EVENT_FLAGS, 64, 0x00);
        m.write8(EXTRA_OBJECT_STATE, 0x00);
        // The probe goes to the middle of the cell, not its corner: cell (9, 8) is probed at pixel
        // (152, 136).
        set_probe(m, uint16_t(16 * c.x + 8), uint16_t(16 * c.y + 8));
        // A marker other than the expected $0F, so that a call which writes no result fails.
        m.write8(PROBE_RESULT, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(PROBE_RESULT), 0x0F) << "free";
}

INSTANTIATE_TEST_SUITE_P(
    Cells, StartCells,
    testing::Values(StartCell{"TownStart", 0, 1, 1, 9, 8}, StartCell{"TownStartLeft", 0, 1, 1, 8, 8},
                    StartCell{"TownStartRight", 0, 1, 1, 10, 8}, StartCell{"TownStartBelow", 0, 1, 1, 9, 9},
                    StartCell{"FirstWorldEntry", 0, 0, 0, 44, 44}, StartCell{"SecondWorldStart", 1, 0, 0, 99, 110},
                    StartCell{"SecondWorldStartUp", 1, 0, 0, 99, 109},
                    StartCell{"SecondWorldStartRight", 1, 0, 0, 100, 110},
                    StartCell{"SecondWorldStartLeft", 1, 0, 0, 98, 110},
                    StartCell{"SecondWorldStartDown", 1, 0, 0, 99, 111}),
    [](const testing::TestParamInfo<StartCell>& info) { return std::string(info.param.name); });

TEST(OpeningPictures, PackedWithinTheirRoomAndClearOfTheCanvas) {
    const size_t room[3] = {1151, 1876, 1489};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("picture " + std::to_string(p));
        const std::vector<uint8_t> packed = built_content("field/opening/picture_" + std::to_string(p) + ".lz");
        ASSERT_FALSE(packed.empty());
        EXPECT_LE(packed.size(), room[p]);
        // The first two bytes hold the length, low byte first: $00, $0C reads as $0C00, 3072
        // bytes.
        EXPECT_EQ(packed[0] | packed[1] << 8, 0x0C00) << "unpacked length";
        const std::vector<uint8_t> map = built_content("field/opening/picture_" + std::to_string(p) + "_map.bin");
        // Two size bytes and 360 cells. This asserts rather than expects, because the loop below
        // indexes the map with no check of its own.
        ASSERT_EQ(map.size(), 2u + 20 * 18);
        EXPECT_EQ(map[0], 20);
        EXPECT_EQ(map[1], 18);
        // Only the top 13 of the 18 rows, 260 cells, must avoid tiles $3C-$7F; $3B and $80 are the
        // nearest tiles that pass.
        for (int i = 0; i < 20 * 13; ++i) {
            EXPECT_TRUE(map[2 + i] >= 0x80 || map[2 + i] < 0x3C) << "cell " << i << " tile " << int(map[2 + i]);
        }
    }
}

}  // namespace
