// The player frame routine (01:578F) and the map-0 prompt (01:5806) on both
// paths, frame by frame from a field at rest on the test map: the counters
// and timers, what the command menu, bits 5 and 6 and a fade stop, the hold
// after a turn, special arrivals, and the second game's prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_walk_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

using Bytes = std::vector<uint8_t>;

// Calls the frame routine on prepared machines and reads back counters, position, facing, palette
// and message state. Single-frame cases use call_on_both_paths; tests that span frames keep a
// GuestMachinePair, so the state one call leaves is the input of the next. Where it matters which
// inner routines run, the interpreted machine records a trace and reached picks the listed
// addresses out of it. Together the expectations fix an order within a frame: the prompt, the
// counters and timers, the hold, then the step handler and the movement.
constexpr uint16_t X5 = centre(5), Y13 = centre(13);

struct Counters {
    uint8_t anim;
    uint16_t frames;
    uint8_t flash, wait;
};

Counters counters(GuestMachine& m) {
    return {m.read8(ANIM_COUNTER), get16(m, FRAME_COUNTER_FIELD), m.read8(FLASH_TIMER), m.read8(WAIT_TIMER)};
}

// A case names the one or two state bytes that should stop the frame. Everything else comes from
// the shared setup, in which a full frame would move the player.
struct StopCase {
    const char* name;
    uint8_t status = 0, fade = 0;
    bool counted;  // counters and timers moved
};

class PlayerFrameStops : public testing::TestWithParam<StopCase> {};

// The player faces right with Right held and has moved since the last
// frame: a frame that runs in full moves him and saves his position.
TEST_P(PlayerFrameStops, CountersTimersAndNothingElse) {
    const StopCase& s = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x578F, [&](GuestMachine& m) {
        field_at_rest(m, Rest{.facing = 2});
        m.write8(JOY_HELD, RIGHT);
        m.write8(FIELD_STATUS, s.status), m.write8(FADE_STATE, s.fade);
        // Both values sit just before a carry: the byte counter must wrap from 0xFF to 0x00, and
        // the 16-bit one must go from 0x12FF to 0x1300 through its high byte.
        m.write8(ANIM_COUNTER, 0xFF), put16(m, FRAME_COUNTER_FIELD, 0x12FF);
        m.write8(FLASH_TIMER, 3), m.write8(WAIT_TIMER, 7);
        // One pixel off the real position, so that a frame which saved the position would be
        // noticed.
        put16(m, PLAYER_POS_SAVED, uint16_t(X5 - 1));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const Counters c = counters(m);
    if (s.counted) {
        // Status bit 0, the message window, freezes this counter while the frame counter and both
        // timers go on. MessageWindowAndBit6 is the case that shows it.
        EXPECT_EQ(c.anim, (s.status & 1) ? 0xFF : 0x00);
        EXPECT_EQ(c.frames, 0x1300);
        EXPECT_EQ(c.flash, 2);
        EXPECT_EQ(c.wait, 6);
    } else {
        EXPECT_EQ(c.anim, 0xFF);
        EXPECT_EQ(c.frames, 0x12FF);
        EXPECT_EQ(c.flash, 3);
        EXPECT_EQ(c.wait, 7);
    }
    EXPECT_EQ(get16(m, PLAYER_X), X5) << "nothing moves";
    EXPECT_EQ(get16(m, PLAYER_POS_SAVED), uint16_t(X5 - 1)) << "no bookkeeping";
}

INSTANTIATE_TEST_SUITE_P(Frames, PlayerFrameStops,
                         testing::Values(StopCase{.name = "CommandMenuOpen", .status = 0x02, .counted = false},
                                         StopCase{.name = "Bit5", .status = 0x20, .counted = true},
                                         StopCase{.name = "Bit6", .status = 0x40, .counted = true},
                                         StopCase{.name = "MessageWindowAndBit6", .status = 0x41, .counted = true},
                                         StopCase{.name = "Fade", .fade = 0x84, .counted = true}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A hold of 5 frames set in frame T: T+1..T+4 run only the counters and the
// bookkeeping, T+5 runs in full (the first pixel of the move) and gives the
// BGP byte back.
TEST(PlayerFrame, AFiveFrameHold) {
    // The same two machines serve all five calls, so the timer and the position carry over from
    // frame to frame.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m, Rest{.facing = 2});
        m.write8(JOY_HELD, RIGHT);
        m.write8(FLASH_TIMER, 5);
        // The trace is taken on the interpreted machine alone, which is why reached is given
        // pair.interpreted below.
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    for (int frame = 1; frame <= 5; ++frame) {
        // Spoilt again before every call, so the check at the end of the loop proves a fresh save
        // in each frame and not one left from an earlier frame.
        pair.both([](GuestMachine& m) { put16(m, SCROLL_SAVED, 0x7777); });
        ASSERT_EQ(pair.call(0x01, 0x578F).difference, "") << frame;
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read8(FLASH_TIMER), 5 - frame) << frame;
        const std::vector<std::string> calls =
            reached(pair.interpreted, {"01:5868", "01:5AD1", "01:620A", "00:34BF", "04:5A5A", "02:4EA0", "01:6266"});
        // The timer is lowered before it is tested. It reads 4 to 1 in these frames and the hold
        // lasts; in frame 5 it reaches 0 and the same call already runs in full.
        if (frame < 5) {
            EXPECT_EQ(calls, std::vector<std::string>{"01:6266"}) << frame;
            EXPECT_EQ(get16(m, PLAYER_X), X5) << frame;
            EXPECT_EQ(m.read8(DMG_PALETTES), 0x2D) << frame;
        } else {
            EXPECT_EQ(calls, (std::vector<std::string>{"01:5868", "01:5AD1", "01:620A", "00:34BF", "04:5A5A",
                                                       "02:4EA0", "01:6266"}));
            EXPECT_EQ(get16(m, PLAYER_X), X5 + 1);
            EXPECT_EQ(m.read8(DMG_PALETTES), 0xD2);
        }
        // The expected value is 0 in the four held frames and 1 in the fifth, when the player has
        // moved one pixel.
        EXPECT_EQ(get16(m, SCROLL_SAVED), uint16_t(get16(m, PLAYER_X) - 0x58)) << frame << ": the scroll saved";
    }
}

TEST(PlayerFrame, AHoldEndingInAFadeLeavesBgp) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x578F, [](GuestMachine& m) {
        field_at_rest(m);
        // With the timer at 1 the hold ends in this very call, but the fade is active, so the
        // palette byte must keep its held value.
        m.write8(FLASH_TIMER, 1), m.write8(FADE_STATE, 0x04);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(FLASH_TIMER), 0);
    EXPECT_EQ(r.translated.read8(DMG_PALETTES), 0x2D);
}

// A turn in frame T does not stop the rest of frame T; the move starts in
// the fifth frame after it.
TEST(PlayerFrame, ATurnThenTheMoveInTheFifthFrame) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        field_at_rest(m, Rest{.facing = 0});
        m.write8(JOY_HELD, RIGHT);
    });
    // Frame 0 makes the turn, after that frame's countdown, so the hold starts at a full 5. Frames
    // 1 to 4 bring it down to 1, and frame 5 reaches 0 and moves.
    for (int frame = 0; frame <= 5; ++frame) {
        ASSERT_EQ(pair.call(0x01, 0x578F).difference, "") << frame;
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read8(PLAYER_FACING), 2) << frame;
        EXPECT_EQ(get16(m, PLAYER_X), frame < 5 ? X5 : X5 + 1) << frame;
    }
}

// While arrival_kind is set the buttons do nothing, but a move under way
// ends its step.
TEST(PlayerFrame, ASpecialArrivalStillEndsAMove) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        // One pixel short of the next centre, with a speed of one pixel a frame, so the first call
        // completes the step. The cell stays at 5, which makes the arrival count as a new cell.
        field_at_rest(m, Rest{.x = uint16_t(X5 + 15), .facing = 2});
        m.write8(PLAYER_CELL, 5);
        put16(m, PLAYER_POS_SAVED, uint16_t(X5 + 15));
        put16(m, SPEED_X, 0x0100);
        m.write8(PLAYER_FLAGS, 0x01);
        m.write8(ARRIVAL_KIND, 1);
        m.write8(JOY_HELD, DOWN);
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    ASSERT_EQ(pair.call(0x01, 0x578F).difference, "");
    // The step handler 01:5868, which reads the buttons, is not entered, yet the movement still
    // runs its arrival work at 10:67A9.
    EXPECT_EQ(reached(pair.interpreted, {"01:5868", "10:67A9"}), std::vector<std::string>{"10:67A9"});
    EXPECT_EQ(get16(pair.translated, PLAYER_X), X5 + 16);
    // The step is over by now, so this second call shows that Down starts neither a move nor a
    // turn.
    ASSERT_EQ(pair.call(0x01, 0x578F).difference, "");
    EXPECT_EQ(get16(pair.translated, PLAYER_Y), Y13) << "Down does nothing";
    EXPECT_EQ(pair.translated.read8(PLAYER_FACING), 2);
}

// --- the map-0 prompt -------------------------------------------------------

struct PromptCase {
    const char* name;
    // The defaults describe a situation in which the prompt opens, so each refusing case changes
    // the one condition it is named after.
    uint8_t game = 1, group = TEST_GROUP, number = 0, done = 0, text = 0, status = 0;
    bool flag = true;
    uint8_t buttons = UP | DOWN;
    bool fires;
    uint8_t facing_after = 1;
};

class MapZeroPrompt : public testing::TestWithParam<PromptCase> {};

TEST_P(MapZeroPrompt, OpensItsMessageOrLetsThePlayerWalk) {
    const PromptCase& p = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x578F, [&](GuestMachine& m) {
        field_at_rest(m, Rest{.game = p.game, .group = p.group, .facing = 1});
        m.write8(MAP_NUMBER, p.number), m.write8(PROMPT_DONE, p.done), m.write8(TEXT_STATE, p.text);
        m.write8(FIELD_STATUS, p.status);
        set_flag(m, 0x78, p.flag);
        // The low bits 0x05 are not directions. They are added to every case to show that the
        // prompt removes Up and Down from the held buttons and nothing else.
        m.write8(JOY_HELD, uint8_t(p.buttons | 0x05));
        m.write8(ANIM_COUNTER, 0x40);
        put16(m, FIELD_MSG, 0x5A5A), m.write8(FIELD_MSG_STATE, 9), m.write8(FIELD_MSG_SUBSTATE, 9);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Up with Down tells the two routes apart: the prompt prefers Up and leaves facing 1, while
    // the ordinary step handler prefers Down and turns the player to 0.
    EXPECT_EQ(m.read8(PLAYER_FACING), p.facing_after);
    if (p.fires) {
        // The prompt comes before the countdown, unlike a turn, which leaves the timer at 5 at the
        // end of its frame.
        EXPECT_EQ(m.read8(FLASH_TIMER), 4) << "set to 5, counted down in the same frame";
        // For Up with Left, Up is removed and Left | 0x05 remains.
        EXPECT_EQ(m.read8(JOY_HELD), uint8_t((p.buttons & ~(UP | DOWN)) | 0x05));
        EXPECT_EQ(get16(m, FIELD_MSG), 0x101C);
        EXPECT_EQ(m.read8(FIELD_STATUS), p.status | 0x01);
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0);
        EXPECT_EQ(m.read8(ANIM_COUNTER), 0x40) << "the open window stops the count";
        EXPECT_EQ(get16(m, PLAYER_Y), Y13) << "held";
    } else {
        // The markers must survive when the prompt stays shut, and the held buttons must reach the
        // step handler unchanged.
        EXPECT_EQ(get16(m, FIELD_MSG), 0x5A5A);
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 9);
        EXPECT_EQ(m.read8(JOY_HELD), uint8_t(p.buttons | 0x05));
    }
}

// The prompt opens in group 0 as well as in the test group, so the map number counts here and not
// the group. WindowOpen keeps facing 1 because an open message window also stops the step handler.
INSTANTIATE_TEST_SUITE_P(
    Prompts, MapZeroPrompt,
    testing::Values(PromptCase{.name = "UpAndDownFacesUp", .fires = true},
                    PromptCase{.name = "DownFacesDown", .buttons = DOWN, .fires = true, .facing_after = 0},
                    PromptCase{.name = "UpWithLeftKeepsLeft", .buttons = UP | LEFT, .fires = true},
                    PromptCase{.name = "WorldMap", .group = 0, .fires = true},
                    PromptCase{.name = "FirstGameWalks", .game = 0, .fires = false, .facing_after = 0},
                    PromptCase{.name = "DoneWalks", .done = 1, .fires = false, .facing_after = 0},
                    PromptCase{.name = "FlagClearWalks", .flag = false, .fires = false, .facing_after = 0},
                    PromptCase{.name = "TextPrinting", .text = 1, .fires = false, .facing_after = 0},
                    PromptCase{.name = "MapOne", .number = 1, .fires = false, .facing_after = 0},
                    PromptCase{.name = "LeftOnly", .buttons = LEFT, .fires = false, .facing_after = 3},
                    PromptCase{.name = "WindowOpen", .status = 0x01, .fires = false}),
    [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

// With the prompt off, Up on map 0 walks the player.
TEST(MapZeroPrompt, DoneFlagLetsUpWalk) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x578F, [](GuestMachine& m) {
        // The player already faces up, so no turn and no hold come first and the move starts in
        // this call. Its speed 0xFF00 is minus one pixel a frame.
        field_at_rest(m, Rest{.game = 1, .facing = 1});
        m.write8(PROMPT_DONE, 1);
        set_flag(m, 0x78, true);
        m.write8(JOY_HELD, UP);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(get16(r.translated, PLAYER_Y), Y13 - 1);
    EXPECT_EQ(get16(r.translated, SPEED_Y), 0xFF00);
}

}  // namespace
