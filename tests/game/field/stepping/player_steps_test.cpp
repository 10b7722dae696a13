// The step handler (01:5868) and the movement with its step completion
// (01:5AD1, 01:5BE7) on both paths, on the test map of group 2 and the first
// game's world map: the choice of direction, turns, accepted and refused
// moves with the bump sound, the own-cell test, the pixels of a step, the
// chain at the centre of a new cell, scripted walks, dark maps and the
// vehicle's boarding and leaving timeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_walk_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

using Bytes = std::vector<uint8_t>;

Bytes position_bytes(uint16_t x, uint16_t y) { return {uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8)}; }

// --- the step handler -----------------------------------------------------

struct StepCase {
    const char* name;
    uint8_t buttons, facing;
    uint16_t x = centre(5), y = centre(13);
    uint8_t group = TEST_GROUP;
    uint8_t facing_after;
    uint16_t speed_x, speed_y;
    uint8_t flash, refused;
    bool reserved;  // player_pos_copy = the cell ahead
    uint16_t ahead_x = 0, ahead_y = 0;
    uint8_t sound = 0xFF;  // sfx_request after the call
};

class StepHandler : public testing::TestWithParam<StepCase> {};

TEST_P(StepHandler, DecidesTheMove) {
    const StepCase& s = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5868, [&](GuestMachine& m) {
        field_at_rest(m, Rest{.group = s.group, .x = s.x, .y = s.y, .facing = s.facing});
        m.write8(JOY_HELD, s.buttons);
        m.fill(PLAYER_POS_COPY, 4, 0x5A);
        m.write8(PROBE_TILE, 0x00);  // what an earlier test left
        m.write8(POPUP_TIMER, 0x20);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PLAYER_FACING), s.facing_after);
    EXPECT_EQ(get16(m, SPEED_X), s.speed_x);
    EXPECT_EQ(get16(m, SPEED_Y), s.speed_y);
    EXPECT_EQ(m.read8(FLASH_TIMER), s.flash);
    EXPECT_EQ(m.read8(PLAYER_FLAGS), s.refused ? 0x10 : 0x00);
    EXPECT_EQ(m.read(PLAYER_POS_COPY, 4), s.reserved ? position_bytes(s.ahead_x, s.ahead_y) : Bytes(4, 0x5A));
    EXPECT_EQ(m.read8(SFX_REQUEST), s.sound);
    EXPECT_EQ(m.read8(WAIT_TIMER), s.sound == 0x62 ? 0x1E : 0x00);
    // every path ends with the player's own cell tested
    EXPECT_EQ(m.read(PROBE_POS, 4), position_bytes(s.x, s.y));
    EXPECT_EQ(m.read8(PROBE_TILE), test_map_source().cell(s.x / 16, s.y / 16));
}

constexpr uint16_t X5 = centre(5), Y13 = centre(13);
INSTANTIATE_TEST_SUITE_P(
    Moves, StepHandler,
    testing::Values(
        StepCase{.name = "LeftAndUpMoveLeft", .buttons = LEFT | UP, .facing = 3, .facing_after = 3,
                 .speed_x = 0xFF00, .speed_y = 0, .flash = 0, .refused = 0, .reserved = true,
                 .ahead_x = uint16_t(X5 - 16), .ahead_y = Y13},
        StepCase{.name = "DownAndRightMoveDown", .buttons = DOWN | RIGHT, .facing = 0, .facing_after = 0,
                 .speed_x = 0, .speed_y = 0x0100, .flash = 0, .refused = 0, .reserved = true, .ahead_x = X5,
                 .ahead_y = uint16_t(Y13 + 16)},
        StepCase{.name = "UpAndRightMoveUp", .buttons = UP | RIGHT, .facing = 1, .facing_after = 1, .speed_x = 0,
                 .speed_y = 0xFF00, .flash = 0, .refused = 0, .reserved = true, .ahead_x = X5,
                 .ahead_y = uint16_t(Y13 - 16)},
        StepCase{.name = "RightMovesRight", .buttons = RIGHT, .facing = 2, .facing_after = 2, .speed_x = 0x0100,
                 .speed_y = 0, .flash = 0, .refused = 0, .reserved = true, .ahead_x = uint16_t(X5 + 16),
                 .ahead_y = Y13},
        StepCase{.name = "DownAndUpMoveDown", .buttons = DOWN | UP, .facing = 0, .facing_after = 0, .speed_x = 0,
                 .speed_y = 0x0100, .flash = 0, .refused = 0, .reserved = true, .ahead_x = X5,
                 .ahead_y = uint16_t(Y13 + 16)},
        StepCase{.name = "ATurnOnlyTurns", .buttons = LEFT, .facing = 0, .facing_after = 3, .speed_x = 0,
                 .speed_y = 0, .flash = 5, .refused = 0, .reserved = false},
        // into the walls of row 10 ($A5): refused, the bump at once
        StepCase{.name = "WallBumps", .buttons = UP, .facing = 1, .x = X5, .y = centre(11), .facing_after = 1,
                 .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false, .sound = 0x62},
        // the blocks 1-8 of a field map are silent walls, 0 and 9 on sound
        StepCase{.name = "Block0Sounds", .buttons = UP, .facing = 1, .x = centre(0), .y = centre(1),
                 .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false,
                 .sound = 0x62},
        StepCase{.name = "Block1Silent", .buttons = UP, .facing = 1, .x = centre(1), .y = centre(1),
                 .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false},
        StepCase{.name = "Block8Silent", .buttons = UP, .facing = 1, .x = centre(8), .y = centre(1),
                 .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false},
        StepCase{.name = "Block14Sounds", .buttons = UP, .facing = 1, .x = centre(14), .y = centre(1),
                 .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false,
                 .sound = 0x62},
        // group $34 (the world table: block 3 is blocked) always sounds
        StepCase{.name = "Group34Block3Sounds", .buttons = UP, .facing = 1, .x = centre(3), .y = centre(1),
                 .group = 0x34, .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1,
                 .reserved = false, .sound = 0x62},
        // off the centre line of the other axis: refused, the bump by the earlier probe's block 0
        StepCase{.name = "OffAxisRefused", .buttons = UP, .facing = 1, .x = uint16_t(X5 + 3), .y = Y13,
                 .facing_after = 1, .speed_x = 0, .speed_y = 0, .flash = 0, .refused = 1, .reserved = false,
                 .sound = 0x62},
        StepCase{.name = "NoDirection", .buttons = 0x0F, .facing = 2, .facing_after = 2, .speed_x = 0,
                 .speed_y = 0, .flash = 0, .refused = 0, .reserved = false}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The status pop-up is closed on every move attempt, refused or not, but
// not by a turn or with no direction.
TEST(StepHandler, EveryAttemptClosesThePopUp) {
    for (bool wall : {false, true}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5868, [&](GuestMachine& m) {
            field_at_rest(m, Rest{.x = X5, .y = wall ? centre(11) : Y13, .facing = 1});
            m.write8(JOY_HELD, UP);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(reached(r.interpreted, {"01:6640"}), std::vector<std::string>{"01:6640"}) << wall;
    }
}

// Pushing against a wall: the bump at once and again in the 30th frame
// after it, the pop-up closed in every frame.
TEST(StepHandler, TheBumpRepeatsEveryThirtyFrames) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m, Rest{.x = X5, .y = centre(11), .facing = 1});
        m.write8(JOY_HELD, UP);
    });
    std::vector<int> bumps;
    for (int frame = 0; frame <= 61; ++frame) {
        pair.both([](GuestMachine& m) {
            m.write8(SFX_REQUEST, 0xFF);
            m.write8(POPUP_TIMER, 0x30);
        });
        ASSERT_EQ(pair.call(0x01, 0x578F).difference, "") << frame;
        if (pair.translated.read8(SFX_REQUEST) == 0x62) bumps.push_back(frame);
        EXPECT_EQ(get16(pair.translated, PLAYER_Y), centre(11)) << frame;
    }
    EXPECT_EQ(bumps, (std::vector<int>{0, 30, 60}));
}

// On the world map every refused block bumps, the sea's 7 too.
TEST(StepHandler, TheWorldMapBumpsAtTheSea) {
    const sm83maps::MapSource world = map_source("world1");
    int at_x = -1, at_y = -1;
    for (int y = 3; y + 2 < world.cells_high && at_x < 0; ++y) {
        for (int x = 2; x + 2 < world.cells_wide; ++x) {
            if (world.cell(x, y) == 0x06 && world.cell(x, y - 1) == 0x07) {
                at_x = x, at_y = y;
                break;
            }
        }
    }
    ASSERT_GE(at_x, 0) << "ground below the sea";
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5868, [&](GuestMachine& m) {
        field_at_rest(m, Rest{.group = 0, .x = centre(at_x), .y = centre(at_y), .facing = 1});
        m.write8(JOY_HELD, UP);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(PLAYER_FLAGS), 0x10) << "refused";
    EXPECT_EQ(r.translated.read8(SFX_REQUEST), 0x62);
}

struct GateCase {
    const char* name;
    uint8_t move_timer = 0, status = 0, flags = 0, script = 0;
    bool probed;  // the own-cell test ran
    uint8_t flags_after;
};

class StepHandlerGates : public testing::TestWithParam<GateCase> {};

TEST_P(StepHandlerGates, ReadNoButtons) {
    const GateCase& g = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5868, [&](GuestMachine& m) {
        field_at_rest(m, Rest{.facing = 3});
        m.write8(JOY_HELD, LEFT);
        m.write8(MOVE_TIMER, g.move_timer), m.write8(FIELD_STATUS, g.status), m.write8(PLAYER_FLAGS, g.flags);
        m.write8(SCRIPT_FLAGS, g.script);
        set_probe(m, 0x1234, 0x5678);
        m.fill(PLAYER_POS_COPY, 4, 0x5A);
        m.write8(PROBE_TILE, 0x00);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(get16(m, SPEED_X), 0) << "no move started";
    EXPECT_EQ(m.read8(PLAYER_FLAGS), g.flags_after);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF) << "no bump";
    EXPECT_EQ(m.read(PROBE_POS, 4), g.probed ? position_bytes(X5, Y13) : position_bytes(0x1234, 0x5678));
    EXPECT_EQ(m.read(PLAYER_POS_COPY, 4), g.script ? position_bytes(X5, Y13) : Bytes(4, 0x5A));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, StepHandlerGates,
    testing::Values(GateCase{.name = "BoardingCount", .move_timer = 0x1F, .flags = 0x10, .probed = false,
                             .flags_after = 0x10},
                    GateCase{.name = "LoneBit7OfTheCountRuns", .move_timer = 0x80, .flags = 0x11, .probed = true,
                             .flags_after = 0x01},
                    GateCase{.name = "MessageWindow", .status = 0x01, .flags = 0x10, .probed = false,
                             .flags_after = 0x10},
                    GateCase{.name = "DoorStep", .status = 0x80, .probed = false, .flags_after = 0x00},
                    GateCase{.name = "Bit5StillRuns", .status = 0x20, .flags = 0x01, .probed = true,
                             .flags_after = 0x01},
                    GateCase{.name = "StepsOff", .flags = 0x90, .probed = false, .flags_after = 0x80},
                    GateCase{.name = "MoveUnderWay", .flags = 0x01, .probed = true, .flags_after = 0x01},
                    GateCase{.name = "ScriptRuns", .script = 0x01, .probed = true, .flags_after = 0x00}),
    [](const testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// Boarding: the vehicle on the blocked cell ahead starts the move anyway.
TEST(StepHandler, TheVehicleAheadIsBoarded) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5868, [](GuestMachine& m) {
        field_at_rest(m, Rest{.group = TEST_GROUP, .x = X5, .y = centre(11), .facing = 1});
        m.write8(PREV_MAP_GROUP, 0);  // the vehicle belongs to the world map, shown
        put16(m, VEHICLE_X, X5), put16(m, VEHICLE_Y, centre(10));
        m.write8(JOY_HELD, UP);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MOVE_TIMER), 0x20);
    EXPECT_EQ(get16(m, SPEED_Y), 0xFF00);
    EXPECT_EQ(m.read8(PLAYER_FLAGS), 0x00);
    EXPECT_EQ(m.read(PLAYER_POS_COPY, 4), position_bytes(X5, centre(10)));
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF);
}

// --- the movement ---------------------------------------------------------

// A step of 16 frames from a cell centre: a pixel a frame, the scroll on
// the player, the chain only in the 16th frame with the new cell.
TEST(Movement, ASixteenFrameStepRunsTheChainInItsLastFrame) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m, Rest{.facing = 2});
        put16(m, SPEED_X, 0x0100);
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    for (int frame = 1; frame <= 16; ++frame) {
        GuestCallPair c = pair.call(0x01, 0x5AD1);
        ASSERT_EQ(c.difference, "") << frame;
        GuestMachine& m = pair.translated;
        EXPECT_EQ(get16(m, PLAYER_X), X5 + frame) << frame;
        EXPECT_EQ(get16(m, SCROLL_X), X5 + frame - 0x58) << frame;
        const std::vector<std::string> chain = reached(pair.interpreted, CHAIN);
        if (frame < 16) {
            EXPECT_EQ(m.read8(PLAYER_FLAGS), 0x01) << frame;
            EXPECT_EQ(chain, std::vector<std::string>{}) << frame;
        } else {
            EXPECT_EQ(m.read8(PLAYER_FLAGS), 0x00);
            EXPECT_EQ(get16(m, SPEED_X), 0);
            EXPECT_EQ(m.read(PLAYER_CELL, 2), (Bytes{6, 13}));
            EXPECT_EQ(chain, CHAIN) << "the whole chain in its order";
        }
    }
}

// With both speeds set, X moves until its speed stops at a centre, then Y
// (a speed stops only where its own axis reaches a centre).
TEST(Movement, XBeforeY) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m, Rest{.x = uint16_t(X5 - 2), .y = uint16_t(Y13 + 1)});
        put16(m, SPEED_X, 0x0100), put16(m, SPEED_Y, 0x0100);
        m.write8(PLAYER_FLAGS, 0x01);
    });
    const uint16_t want[][2] = {
        {uint16_t(X5 - 1), uint16_t(Y13 + 1)}, {X5, uint16_t(Y13 + 1)}, {X5, uint16_t(Y13 + 2)}, {X5, uint16_t(Y13 + 3)}};
    for (const auto& w : want) {
        ASSERT_EQ(pair.call(0x01, 0x5AD1).difference, "");
        EXPECT_EQ(get16(pair.translated, PLAYER_X), w[0]);
        EXPECT_EQ(get16(pair.translated, PLAYER_Y), w[1]);
    }
    EXPECT_EQ(get16(pair.translated, SPEED_X), 0);
    // Y stops at the next centre, $E8: the whole low nibble is read, not bit 7
    while (get16(pair.translated, PLAYER_Y) < centre(14)) ASSERT_EQ(pair.call(0x01, 0x5AD1).difference, "");
    EXPECT_EQ(get16(pair.translated, PLAYER_Y), centre(14));
    EXPECT_EQ(get16(pair.translated, SPEED_Y), 0);
}

// Negative speeds move back with the fraction and the vehicle along; a
// speed's high sign byte reaches the position's high byte.
TEST(Movement, BackwardsAcrossAPageWithTheVehicle) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5AD1, [](GuestMachine& m) {
        field_at_rest(m, Rest{.x = 0x0100, .y = Y13});
        put16(m, SPEED_X, 0xFF00);
        m.write8(EXTRA_OBJECT_STATE, 0x01);
        m.write8(EXTRA_OBJECT_STATE + 1, 0x00), put16(m, VEHICLE_X, 0x0100);
        m.write8(EXTRA_OBJECT_STATE + 4, 0x00), put16(m, VEHICLE_Y, Y13);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(get16(m, PLAYER_X), 0x00FF);
    EXPECT_EQ(get16(m, VEHICLE_X), 0x00FF);
    EXPECT_EQ(get16(m, VEHICLE_Y), Y13);
    EXPECT_EQ(get16(m, SCROLL_X), 0x00FF - 0x58);
}

struct ArrivalCase {
    const char* name;
    uint8_t game, group;
    uint16_t x_before, y;
    uint8_t cell_before_x;
    uint8_t cell_x, cell_y;
    bool chain;
};

class Arrival : public testing::TestWithParam<ArrivalCase> {};

TEST_P(Arrival, CellOfTheNewCentre) {
    const ArrivalCase& a = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        field_at_rest(m, Rest{.game = a.game, .group = a.group, .x = a.x_before, .y = a.y});
        m.write8(PLAYER_CELL, a.cell_before_x);
        m.write8(PLAYER_CELL + 1, a.cell_y);
        put16(m, SPEED_X, 0x0100);
        m.write8(LIGHT_MODE, 1);  // no background objects drawn
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    GuestCallPair c = pair.call(0x01, 0x5AD1);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(pair.translated.read(PLAYER_CELL, 2), (Bytes{a.cell_x, a.cell_y}));
    EXPECT_EQ(reached(pair.interpreted, {"10:67A9"}).size(), a.chain ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Arrival,
    testing::Values(ArrivalCase{"FirstWorldModulo128", 0, 0, 0x0807, 0x0818, 0x7F, 0x00, 0x01, true},
                    ArrivalCase{"SecondWorldEightBits", 1, 0, 0x0807, 0x0818, 0x7F, 0x80, 0x81, true},
                    ArrivalCase{"FirstGameFieldMapEightBits", 0, TEST_GROUP, 0x0807, 0x0818, 0x7F, 0x80, 0x81, true},
                    ArrivalCase{"SameCellNoChain", 0, TEST_GROUP, 0x0057, 0x0018, 0x05, 0x05, 0x01, false}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

// A walk of the player by a script: the speeds stay 0 and player_flags bit
// 0 set; the chain runs in the first frame that finds a new cell.
TEST(Movement, AScriptedWalksChainRunsOneFrameAfterCrossing) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m);
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    for (uint16_t x = uint16_t(X5 + 1); x <= X5 + 9; ++x) {
        pair.both([x](GuestMachine& m) {
            put16(m, PLAYER_X, x);
            m.write8(PLAYER_FLAGS, 0x01);
        });
        ASSERT_EQ(pair.call(0x01, 0x5AD1).difference, "");
        const bool crossed = x == X5 + 8;  // $60: the first pixel of cell 6
        EXPECT_EQ(reached(pair.interpreted, {"10:67A9"}).size(), crossed ? 1u : 0u) << std::hex << x;
        EXPECT_EQ(pair.translated.read8(PLAYER_FLAGS), 0x00);
        EXPECT_EQ(pair.translated.read8(PLAYER_CELL), x >= X5 + 8 ? 6 : 5);
    }
}

// On a dark map no background objects are drawn at a step; the chain runs
// and counts the light down. A fade skips the poison and floor links.
TEST(Movement, DarkMapAndFadeLinks) {
    struct Row {
        uint8_t light, fade;
        std::vector<std::string> want;
    };
    const Row rows[] = {
        {0, 0, CHAIN},
        {1, 0, {"10:67A9", "01:5C7F", "01:5DE0", "01:5EA8", "01:5FD3", "01:60D9", "01:613F", "00:382B"}},
        {0, 0x04, {"02:4B29", "10:67A9", "01:5C7F", "01:5FD3", "01:60D9", "01:613F", "00:382B"}},
    };
    for (const Row& row : rows) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            field_at_rest(m);
            put16(m, PLAYER_X, uint16_t(X5 + 15)), put16(m, SPEED_X, 0x0100);
            m.write8(PLAYER_FLAGS, 0x01);
            m.write8(LIGHT_MODE, row.light), m.write8(FADE_STATE, row.fade);
            m.record_entry_trace(m.path() == GuestPath::Interpreted);
        });
        ASSERT_EQ(pair.call(0x01, 0x5AD1).difference, "");
        EXPECT_EQ(reached(pair.interpreted, CHAIN), row.want) << int(row.light) << " " << int(row.fade);
    }
}

// --- boarding and leaving the vehicle -------------------------------------

struct TimelineCase {
    const char* name;
    uint8_t timer, state, group;
    uint8_t song_want;  // music_request at frame 46 (the location's: $09 in group $0D, $20 in group 2)
    uint8_t state_after;
    uint8_t playing = 0x10;  // current_music
};

class VehicleTimeline : public testing::TestWithParam<TimelineCase> {};

TEST_P(VehicleTimeline, MoveThenCountThenChain) {
    const TimelineCase& t = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        field_at_rest(m, Rest{.group = t.group, .facing = 2});
        m.write8(MOVE_TIMER, t.timer), m.write8(EXTRA_OBJECT_STATE, t.state), m.write8(CURRENT_MUSIC, t.playing);
        put16(m, VEHICLE_X, X5), put16(m, VEHICLE_Y, Y13);
        put16(m, SPEED_X, 0x0100);
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    for (int frame = 0; frame <= 46; ++frame) {
        GuestCallPair c = pair.call(0x01, 0x5AD1);
        ASSERT_EQ(c.difference, "") << frame;
        GuestMachine& m = pair.translated;
        const std::vector<std::string> chain = reached(pair.interpreted, {"10:67A9"});
        const uint8_t count = m.read8(MOVE_TIMER) & 0x7F;
        if (frame < 15) {
            EXPECT_EQ(get16(m, PLAYER_X), X5 + frame + 1) << frame;
            EXPECT_EQ(count, 0x20) << frame;
        } else if (frame == 15) {
            EXPECT_EQ(get16(m, PLAYER_X), X5 + 16);
            EXPECT_EQ(m.read(PLAYER_CELL, 2), (Bytes{6, 13}));
            EXPECT_EQ(count, 0x1F);
            EXPECT_EQ(m.read8(TRAIL_INDEX), 0);
        } else {
            EXPECT_EQ(get16(m, PLAYER_X), X5 + 16) << frame << ": the player stands";
            EXPECT_EQ(m.read8(TRAIL_INDEX), frame - 15) << frame << ": a record a frame";
        }
        EXPECT_EQ(chain.size(), frame == 46 ? 1u : 0u) << frame;
        if (frame == 45) {
            EXPECT_EQ(m.read8(MUSIC_REQUEST), 0xFF);
        }
    }
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(MOVE_TIMER), 0);
    EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), t.state_after);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), t.song_want);
    EXPECT_EQ(m.read8(TRAIL_INDEX), 31);
    const uint16_t vehicle_moved = (t.state & 1) ? uint16_t(X5 + 16) : X5;
    EXPECT_EQ(get16(m, VEHICLE_X), vehicle_moved) << "the vehicle moves only while ridden";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, VehicleTimeline,
    testing::Values(TimelineCase{"Boarding", 0x20, 0x00, TEST_GROUP, 0xB1, 0x01},
                    TimelineCase{"BoardingInGroup0D", 0x20, 0x80, 0x0D, 0x09, 0x81},
                    TimelineCase{"Leaving", 0xA0, 0x00, TEST_GROUP, 0x20, 0x00},
                    TimelineCase{"BoardingWhileTheSongPlays", 0x20, 0x00, TEST_GROUP, 0xFF, 0x01, 0xB1}),
    [](const testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

}  // namespace
