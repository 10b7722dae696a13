// The field's sprite clipping mode (01:5A7D) on both paths: the mode and
// tile threshold for each field status, the pop-up, dark maps and zones, the
// map group's threshold, and both bytes kept during a fade-out.
#include <gtest/gtest.h>

#include <string>

#include "field/stepping/player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// Seeds both output bytes with this marker, runs the routine for one table row and compares the
// two bytes afterwards with what the row expects. A row that expects the marker therefore says
// that the routine stored nothing, which a preset of 0 could not show, because 0 is itself a real
// mode. Rows share no state beyond their own seeding, so their order is free.
constexpr uint8_t KEPT = 0x5A;

struct ClipCase {
    const char* name;
    uint8_t status = 0, fade = 0, popup = 0, light = 0, zone = 0, group = 2;
    // Unlike the inputs, these have no default value: a row that leaves one out expects 0.
    // Designated initialisers must also follow the declaration order.
    uint8_t mode, tile;  // KEPT: left as they were
};

class ClipMode : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipMode, ModeAndThreshold) {
    const ClipCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5A7D, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(FIELD_STATUS, c.status), m.write8(FADE_STATE, c.fade), m.write8(POPUP_TIMER, c.popup);
        m.write8(LIGHT_MODE, c.light), m.write8(ZONE_INSIDE, c.zone), m.write8(MAP_GROUP, c.group);
        m.write8(CLIP_MODE, KEPT), m.write8(CLIP_TILE, KEPT);
    });
    // An empty difference means that the two paths agree, so the checks below need to read only
    // the translated machine.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(CLIP_MODE), c.mode);
    EXPECT_EQ(r.translated.read8(CLIP_TILE), c.tile);
}

// Several rows pin which condition wins. Status 0x21 sets bits 0 and 5 and keeps both bytes, so
// bit 5 goes before bit 0, which alone gives mode 3. The pop-up counts from 0xB4 and not yet at
// 0xB3; at 0xC0 on a dark map it gives the group's tile 0x82 instead of 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Situations, ClipMode,
    testing::Values(ClipCase{.name = "Idle", .mode = 0, .tile = 0x78},
                    ClipCase{.name = "FadeOutKeepsBoth", .fade = 0x04, .mode = KEPT, .tile = KEPT},
                    ClipCase{.name = "FadeInGoesOn", .fade = 0x84, .mode = 0, .tile = 0x78},
                    ClipCase{.name = "CommandMenuKeeps", .status = 0x02, .mode = KEPT, .tile = KEPT},
                    ClipCase{.name = "SequenceKeeps", .status = 0x08, .mode = KEPT, .tile = KEPT},
                    ClipCase{.name = "Bit5Keeps", .status = 0x21, .mode = KEPT, .tile = KEPT},
                    ClipCase{.name = "MessageWindow", .status = 0x01, .mode = 3, .tile = 0x78},
                    ClipCase{.name = "Facility", .status = 0x10, .mode = 3, .tile = 0x78},
                    ClipCase{.name = "BattlePending", .status = 0x40, .group = 0, .mode = 3, .tile = 0x82},
                    ClipCase{.name = "ZoneChangeOnADarkMap", .status = 0x04, .light = 1, .zone = 1, .mode = 0,
                             .tile = 0x78},
                    ClipCase{.name = "DoorStep", .status = 0x80, .light = 1, .mode = 0, .tile = 0x78},
                    ClipCase{.name = "PopUpShown", .popup = 0xB4, .mode = 3, .tile = 0x78},
                    ClipCase{.name = "PopUpNotYet", .popup = 0xB3, .mode = 0, .tile = 0x78},
                    ClipCase{.name = "PopUpBeforeTheDarkMap", .popup = 0xC0, .light = 2, .group = 0x14, .mode = 3,
                             .tile = 0x82},
                    ClipCase{.name = "DarkMap", .light = 1, .mode = 3, .tile = 0xFF},
                    ClipCase{.name = "InsideAZone", .zone = 1, .mode = 3, .tile = 0xFF},
                    ClipCase{.name = "Group13", .group = 0x13, .mode = 0, .tile = 0x78},
                    ClipCase{.name = "Group14", .group = 0x14, .mode = 0, .tile = 0x82},
                    ClipCase{.name = "Group01", .group = 0x01, .mode = 0, .tile = 0x78},
                    ClipCase{.name = "WorldMap", .group = 0x00, .mode = 0, .tile = 0x82}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

}  // namespace
