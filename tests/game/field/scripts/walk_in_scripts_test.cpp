// The entry scripts of the image's groups where special arrivals land (the
// world map, the edge exits' groups $06 and $29, the passages of $32, the
// return points of $34), on both paths: with arrival_kind set the start asks
// for the player's walk of five cells down and keeps the player held; the
// walk's end clears arrival_kind and ends the script; an ordinary arrival
// ends at once. The walk itself runs frame by frame; every group the
// image's return points lead into has such a script.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "script_cases.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t SCRIPT_MOVER = 0xD081, SCRIPT_MOVE_DX = 0xD082, SCRIPT_MOVE_DY = 0xD084, FRAME_COUNTER = 0xC891;
constexpr uint8_t WALK_WAIT = 0x08;
constexpr uint16_t WALK_IN = 80;  // five cells, from where the arrival placement left the player

struct Landing {
    const char* name;
    uint8_t group, number, kind;
};

const Landing kLandings[] = {
    {"WorldMapAfterAReturnPoint", 0x00, 0, 1}, {"Group06AfterAnEdgeExit", 0x06, 0, 1},
    {"Group29AfterAnEdgeExit", 0x29, 0, 1},    {"Group32AfterAPassage", 0x32, 1, 2},
    {"Group34AfterAReturnPoint", 0x34, 0, 1},
};

// A quiet field in the landing's map with `kind` in arrival_kind and the
// map's entry script chosen.
void arrived(GuestMachine& m, const Landing& l, uint8_t kind) {
    fill_ram(m, 0x00);
    sane_field(m, 0, l.group, l.number);
    m.fill(0xDC00, 6 * 28, 0xFF);  // every sound slot free
    m.write8(ARRIVAL_KIND, kind);
    m.write8(SCRIPT_GROUP, l.group), m.write8(SCRIPT_INDEX, 0);
}

class WalkInEntryScript : public testing::TestWithParam<Landing> {};

TEST_P(WalkInEntryScript, TheStartAsksForTheWalkDownAndKeepsThePlayerHeld) {
    const Landing& l = GetParam();
    GuestCallOnBothPaths r =
        call_on_both_paths(INTERPRETER_BANK, SCRIPT_START, [&](GuestMachine& m) { arrived(m, l, l.kind); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_TRUE(m.read8(SCRIPT_FLAGS) & WALK_WAIT) << "paused on the walk";
    EXPECT_EQ(m.read8(SCRIPT_MOVER), 0) << "the player walks";
    EXPECT_EQ(read16(m, SCRIPT_MOVE_DX), 0);
    EXPECT_EQ(read16(m, SCRIPT_MOVE_DY), WALK_IN);
    EXPECT_EQ(m.read8(ARRIVAL_KIND), l.kind) << "held until the walk's end";
}

// Frame by frame on both paths: the player walks 80 pixels down, and in the
// frames after the walk's end arrival_kind goes to 0 and the script ends.
TEST_P(WalkInEntryScript, TheWalksEndFreesThePlayerAndEndsTheScript) {
    const Landing& l = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        arrived(m, l, l.kind);
        write16(m, PLAYER_X, 0x88), write16(m, PLAYER_Y, 0x28);
        write16(m, SCROLL_X, 0x30), write16(m, SCROLL_Y, 0x30);
    });
    ASSERT_EQ(pair.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    GuestMachine& m = pair.translated;
    uint16_t frame = 0;
    for (; (m.read8(SCRIPT_FLAGS) & WALK_WAIT) && frame < 400; ++frame) {
        EXPECT_EQ(m.read8(ARRIVAL_KIND), l.kind) << "held while walking, frame " << frame;
        pair.both([&](GuestMachine& g) { write16(g, FRAME_COUNTER, frame); });
        ASSERT_EQ(pair.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "") << "frame " << frame;
    }
    EXPECT_EQ(read16(m, PLAYER_Y), 0x28 + WALK_IN) << "on the arrival cell";
    EXPECT_EQ(read16(m, PLAYER_X), 0x88);
    for (int more = 0; more < 2 && m.read8(SCRIPT_FLAGS); ++more, ++frame) {
        pair.both([&](GuestMachine& g) { write16(g, FRAME_COUNTER, frame); });
        ASSERT_EQ(pair.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "") << "frame " << frame;
    }
    EXPECT_EQ(m.read8(ARRIVAL_KIND), 0) << "the player free";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0) << "the script over";
}

TEST_P(WalkInEntryScript, AnOrdinaryArrivalEndsAtOnce) {
    const Landing& l = GetParam();
    GuestCallOnBothPaths r =
        call_on_both_paths(INTERPRETER_BANK, SCRIPT_START, [&](GuestMachine& m) { arrived(m, l, 0); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0) << "no script running";
    EXPECT_EQ(read16(m, SCRIPT_MOVE_DY), 0) << "no walk";
    EXPECT_EQ(m.read8(ARRIVAL_KIND), 0);
}

// The return-point warp's walk-in arrival lands in the group of the point's
// row: each such group's entry script asks for the walk.
TEST(WalkInEntryScripts, EveryReturnPointsGroupWalksThePlayerIn) {
    constexpr uint8_t TRANSITIONS_BANK = 0x78, GROUPS = 0x36;
    GuestMachinePair image;
    const uint16_t table = label_address("return_point_table");
    ASSERT_NE(table, 0);
    std::set<uint8_t> groups;
    for (int g = 0; g < GROUPS; ++g) groups.insert(rom_byte(image.translated, TRANSITIONS_BANK, uint16_t(table + 3 * g)));
    for (uint8_t group : groups) {
        const Landing l{"", group, 0, 1};
        GuestCallOnBothPaths r =
            call_on_both_paths(INTERPRETER_BANK, SCRIPT_START, [&](GuestMachine& m) { arrived(m, l, 1); });
        ASSERT_EQ(r.difference, "") << "group " << int(group);
        EXPECT_TRUE(r.translated.read8(SCRIPT_FLAGS) & WALK_WAIT) << "group " << int(group);
        EXPECT_EQ(read16(r.translated, SCRIPT_MOVE_DY), WALK_IN) << "group " << int(group);
    }
    EXPECT_EQ(groups, (std::set<uint8_t>{0x00, 0x34})) << "the world map and group $34";
}

INSTANTIATE_TEST_SUITE_P(Landings, WalkInEntryScript, testing::ValuesIn(kLandings),
                         [](const testing::TestParamInfo<Landing>& info) { return std::string(info.param.name); });

}  // namespace
