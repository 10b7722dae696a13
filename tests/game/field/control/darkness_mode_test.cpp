// The darkness mode of the map (04:4804) on both paths: the dark groups and
// maps, a burning light kept, the light cells of a lit map kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// Each row puts the machine on one map with a given light mode, calls the routine on the
// interpreted and the translated path, and checks that both end up equal before the translated
// machine is held against the row. The light cells start at known nonzero values, so a cell that
// was left alone can be told from one that was cleared.
constexpr uint16_t LIGHT_RADIUS = 0xD3C2;

struct DarkCase {
    const char* name;
    // mode_before decides as much as the map does: on a dark map modes 2 and 5 survive, while 0
    // and 1 end as 1 with the radius cleared.
    uint8_t group, number, mode_before;
    uint8_t mode_after;
    bool radius_cleared;
};

class DarknessMode : public testing::TestWithParam<DarkCase> {};

TEST_P(DarknessMode, ByGroupAndMap) {
    const DarkCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4804, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(MAP_GROUP, c.group), m.write8(MAP_NUMBER, c.number);
        m.write8(LIGHT_MODE, c.mode_before);
        m.write(LIGHT_RADIUS, Bytes{0x30, 0x28, 0x05, 0x0A});
        m.write8(LIGHT_UPDATE, 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(LIGHT_MODE), c.mode_after);
    EXPECT_EQ(m.read(LIGHT_RADIUS, 4),
              c.radius_cleared ? (Bytes{0x00, 0x00, 0x05, 0x00}) : (Bytes{0x30, 0x28, 0x05, 0x0A}))
        << "target, current, step counter (never touched), visible size";
    EXPECT_EQ(m.read8(LIGHT_UPDATE), c.radius_cleared ? 0 : 1);
}

// The rows bracket each boundary: 0x13 and 0x14, 0x17 and 0x18, then 0x27 and 0x29 around group
// 0x28, where map 1 is dark but maps 0 and 8 are lit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DarknessMode,
    testing::Values(DarkCase{"LitGroup", 0x13, 0, 1, 0, false},
                    DarkCase{"LitWorldMap", 0x00, 0, 3, 0, false},
                    DarkCase{"FirstDarkGroup", 0x14, 0, 0, 1, true},
                    DarkCase{"LastDarkGroup", 0x17, 5, 1, 1, true},
                    DarkCase{"LitAfterTheDarkGroups", 0x18, 0, 1, 0, false},
                    DarkCase{"BurningLightKept", 0x15, 0, 2, 2, false},
                    DarkCase{"Group28Map1KeepsTheLight", 0x28, 1, 5, 5, false},
                    DarkCase{"Group28Map1WithoutLight", 0x28, 1, 0, 1, true},
                    DarkCase{"Group28Map8Lit", 0x28, 8, 2, 0, false},
                    DarkCase{"Group28Map0Lit", 0x28, 0, 1, 0, false},
                    DarkCase{"Group27Lit", 0x27, 1, 1, 0, false},
                    DarkCase{"Group29Lit", 0x29, 1, 1, 0, false}),
    [](const testing::TestParamInfo<DarkCase>& info) { return std::string(info.param.name); });

}  // namespace
