// The field frame hook (01:53D6) on both paths: which of the map change, the
// opening and the normal field frame runs, the normal frame's calls and their
// gates by the entry trace, oam_origin, and the second game's opening step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Plain work-RAM addresses. prepare() uses the first to park the wave transition, the opening test
// uses the second to lay out the canvas that a message prints into.
constexpr uint16_t MENU_STATE = 0xC903, TEXT_CANVAS = 0xC80A;
constexpr uint8_t IDLE_WAVE_STATE = 12;  // a wave-transition state that does nothing

// Every call the hook can make, in the order of a frame that makes them all.
const std::vector<std::string> HOOK_CALLS = {"01:41B5", "0A:4001", "00:37D0", "02:4C91", "01:578F",
                                             "01:63F9", "10:4001", "04:4001", "10:6602", "01:5A7D",
                                             "04:5C45", "01:66EF", "01:54EB", "02:4DAC", "0A:42F1"};

// The inputs that choose the hook's path. The defaults make a plain normal frame: field_flags bit
// 0 is set, so the opening is passed over, and nothing else is pending. A case therefore names
// only the bytes it changes.
struct Frame {
    uint8_t field_transition = 0, special_mode = 0, field_flags = 0x01, field_started = 0;
    uint8_t field_status = 0, light_update = 0, script_flags = 0;
};

// Sets up both machines alike before the hook runs. fill_ram has to come first because it
// overwrites work RAM. Bytes not written afterwards keep the fill, which is how the untouched
// oam_origin and the fade that holds the opening back come about.
void prepare(GuestMachine& m, const Frame& f) {
    fill_ram(m);
    m.write8(CGB_FLAG, 1), m.write8(SGB_FLAG, 0);
    m.write8(FIELD_TRANSITION, f.field_transition);
    m.write8(FIELD_SPECIAL_MODE, f.special_mode);
    m.write8(FIELD_FLAGS, f.field_flags);
    m.write8(FIELD_STARTED, f.field_started);
    m.write8(FIELD_STATUS, f.field_status);
    m.write8(LIGHT_UPDATE, f.light_update);
    m.write8(LIGHT_MODE, 0);
    m.write8(SCRIPT_FLAGS, f.script_flags);
    // The case with status bit 5 reaches the wave transition, which picks its work by this byte.
    // The idle state keeps that work out of the trace and the compared memory.
    m.write8(MENU_STATE, IDLE_WAVE_STATE);
    write16(m, SCROLL_X, 0x0120), write16(m, SCROLL_Y, 0x0340);
    m.write8(EFFECT_MAP, 0x01), m.write8(EFFECT_MAP + 1, 0x00);  // a map without effects
}

// One input frame and the calls it must reach. Calls outside HOOK_CALLS may happen too, but they
// are filtered out before the comparison.
struct HookCase {
    const char* name;
    Frame frame;
    std::vector<std::string> calls;
};

class FieldFrameHook : public testing::TestWithParam<HookCase> {};

// The trace is taken from the interpreted run. The empty difference has already tied the
// translated run to it, so one list of calls serves for both paths.
TEST_P(FieldFrameHook, RunsItsCallsInOrder) {
    const HookCase& c = GetParam();
    // 01:53D6 is the hook itself. Recording starts after prepare(), so the trace holds what the
    // hook reaches.
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x53D6, [&](GuestMachine& m) {
        prepare(m, c.frame);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // reached() keeps the order of the trace and repeats a call that is entered twice, so a
    // swapped, missing or doubled call fails here.
    EXPECT_EQ(reached(r.interpreted, HOOK_CALLS), c.calls);
}

// The calls that compose the sprites, in order. 01:66EF is the overlay: the cases with status bit
// 2 or 5 spell the list out without it, and status bit 1 drops the whole list.
const std::vector<std::string> SPRITES = {"01:5A7D", "04:5C45", "01:66EF", "01:54EB", "02:4DAC"};

// Takes the first list by value, so the shared constants stay as they are however the calls are
// nested.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The normal frame up to the sprites. 0A:42F1 is left out because it follows the sprites, and each
// case adds it at the end.
const std::vector<std::string> NORMAL = {"0A:4001", "02:4C91", "01:578F", "01:63F9", "10:4001", "04:4001", "10:6602"};
// The same without 01:63F9, the pop-up.
const std::vector<std::string> NO_POPUP = {"0A:4001", "02:4C91", "01:578F", "10:4001", "04:4001", "10:6602"};

// The map change comes first: transition 9 with special_mode 1 still makes the one call 01:41B5. A
// started light steps through 00:37D0 and skips the control and event calls. With the command menu
// open the light does not step, so the control calls return, yet 10:6602 stays out because
// light_update is still 1. The opening case makes no listed call, as its fade state is left at the
// fill and is not zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldFrameHook,
    testing::Values(
        HookCase{"MapChange", {.field_transition = 1}, {"01:41B5"}},
        HookCase{"MapChangeAboveFour", {.field_transition = 9, .special_mode = 1}, {"01:41B5"}},
        HookCase{"SpecialMode", {.special_mode = 1}, {}}, HookCase{"OpeningWhileAFadeRuns", {.field_flags = 0x00}, {}},
        HookCase{"SecondGameAfterItsOpening",
                 {.field_flags = 0x00, .field_started = 1},
                 join(join(NORMAL, SPRITES), {"0A:42F1"})},
        HookCase{"Normal", {}, join(join(NORMAL, SPRITES), {"0A:42F1"})},
        HookCase{"BattleStartKeepsThePopUp", {.field_status = 0x40}, join(join(NORMAL, SPRITES), {"0A:42F1"})},
        HookCase{"MessageWindowHasNoPopUp", {.field_status = 0x01}, join(join(NO_POPUP, SPRITES), {"0A:42F1"})},
        HookCase{"ScriptRunningHasNoPopUp", {.script_flags = 0x01}, join(join(NO_POPUP, SPRITES), {"0A:42F1"})},
        HookCase{"CommandMenuComposesNoSprites", {.field_status = 0x02}, join(NO_POPUP, {"0A:42F1"})},
        HookCase{"ZoneChangeHasNoOverlay",
                 {.field_status = 0x04},
                 join(NO_POPUP, {"01:5A7D", "04:5C45", "01:54EB", "02:4DAC", "0A:42F1"})},
        HookCase{"WaveTransitionHasNoOverlay",
                 {.field_status = 0x20},
                 join(NO_POPUP, {"01:5A7D", "04:5C45", "01:54EB", "02:4DAC", "0A:42F1"})},
        // every bit but 6 keeps the pop-up away; only bits 2 and 5 the overlay
        HookCase{"StatusBit7HasNoPopUp", {.field_status = 0x80}, join(join(NO_POPUP, SPRITES), {"0A:42F1"})},
        HookCase{"StatusBit4HasNoPopUp", {.field_status = 0x10}, join(join(NO_POPUP, SPRITES), {"0A:42F1"})},
        HookCase{"StatusBit3HasNoPopUp", {.field_status = 0x08}, join(join(NO_POPUP, SPRITES), {"0A:42F1"})},
        HookCase{"LightStep", {.light_update = 1}, join({"0A:4001", "00:37D0", "02:4C91"}, join(SPRITES, {"0A:42F1"}))},
        HookCase{"LightWithTheCommandMenuOpen",
                 {.field_status = 0x02, .light_update = 1},
                 {"0A:4001", "02:4C91", "01:578F", "10:4001", "04:4001", "0A:42F1"}}),
    [](const testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// light_update is read again after the field control: a light that the
// script runner or the field control starts skips the automatic events.
TEST(FieldFrameHookLight, SetMeanwhileSkipsTheAutomaticEvents) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x53D6, [](GuestMachine& m) {
        prepare(m, Frame{});
        m.record_entry_trace(true);
        // The write happens on entry to 10:4001, after the first test of light_update has read 0.
        // That is why the expected list has the control calls but neither 00:37D0 nor 10:6602.
        m.on_reaching(0x10, 0x4001, [](GuestMachine& at) { at.write8(LIGHT_UPDATE, 1); });
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(reached(r.interpreted, HOOK_CALLS),
              join({"0A:4001", "02:4C91", "01:578F", "01:63F9", "10:4001", "04:4001"}, join(SPRITES, {"0A:42F1"})));
    // Nothing later in the frame clears the request, so it is still set when the hook returns.
    EXPECT_EQ(r.translated.read8(LIGHT_UPDATE), 1);
}

struct OriginCase {
    uint16_t scroll_x, scroll_y, origin_x, origin_y;
};

// Both words are 16-bit differences that wrap. $0004 - 8 gives $FFFC, $0100 - 8 gives $00F8 with a
// borrow from the high byte, and $0008 - 16 gives $FFF8. $0010 - 16 gives exactly 0, and $1234,
// $0567 needs no borrow at all.
TEST(FieldFrameHookOrigin, IsTheScrollLessEightAndSixteenWithBorrow) {
    for (const OriginCase& c : {OriginCase{0x0004, 0x0010, 0xFFFC, 0x0000}, OriginCase{0x1234, 0x0567, 0x122C, 0x0557},
                                OriginCase{0x0100, 0x0008, 0x00F8, 0xFFF8}}) {
        // a low map group and a high one, with the clip by tile (status bit
        // 6): the clip mode set up just before differs, the origin does not
        for (uint8_t group : {0x01, 0x20}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x53D6, [&](GuestMachine& m) {
                prepare(m, Frame{.field_status = 0x40});
                m.write8(MAP_GROUP, group);
                // Must follow prepare(), which writes its own scroll position.
                write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(read16(r.translated, OAM_ORIGIN), c.origin_x) << std::hex << c.scroll_x << " group " << int(group);
            EXPECT_EQ(read16(r.translated, OAM_ORIGIN + 2), c.origin_y) << std::hex << c.scroll_y;
        }
    }
}

// With status bit 1 the origin is not computed, so the four bytes keep the fill. prepare()'s
// scroll would give $0118 and $0330, so a stray write would show.
TEST(FieldFrameHookOrigin, UntouchedWhileTheCommandMenuIsOpen) {
    GuestCallOnBothPaths r =
        call_on_both_paths(0x01, 0x53D6, [](GuestMachine& m) { prepare(m, Frame{.field_status = 0x02}); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(OAM_ORIGIN, 4), std::vector<uint8_t>(4, 0xFF));
}

// The opening step, reached through the hook while field_flags bit 0 is
// clear and field_started is 0.
struct Opening {
    // The picture step and picture number on entry. The two states default to 0, meaning that
    // neither a fade nor a message holds the step back.
    uint8_t step, id;
    uint8_t fade_state = 0, text_state = 0;
};

// What one call must leave behind. expected_opening() fills it by position, so the order of the
// fields matters.
struct OpeningResult {
    int message = -1;  // the message opened ($1000 + this), or -1 for none
    uint8_t step, id;
    bool fade_out = false;  // field_transition 1 and a fade out of code 8
    bool to_world = false;  // field_started 1, map_group 0, music_keep 1
    bool towards_black = false;
};

// A model of one opening step, written apart from the guest code. Step 0 opens the picture's
// message, step 1 waits for the text and moves to the next picture, and step 2 waits for the last
// message and leaves for the world.
OpeningResult expected_opening(const Opening& o) {
    OpeningResult e{-1, o.step, o.id};
    // A running fade is tested before the step number, so it holds every step unchanged.
    if (o.fade_state) return e;
    if (o.step == 1) {
        if (o.text_state) return e;
        // Pictures 0 and 1 go back to step 0 with the next number and fade towards black. Picture
        // 2 is the last: it opens message 3 and goes to step 2 without a fade.
        if (o.id < 2) return {-1, 0, uint8_t(o.id + 1), true, false, true};
        return {o.id + 1, 2, o.id};
    }
    if (o.step == 2) {
        if (o.text_state) return e;
        return {-1, 0, o.id, true, true, false};
    }
    // Step 0, and any step other than 1 and 2, lands here: step 7 with picture 2 opens message 2
    // and leaves step 8.
    return {o.id, uint8_t(o.step + 1), o.id};
}

TEST(FieldOpeningStep, EveryStepAndPicture) {
    std::vector<Opening> cases;
    for (uint8_t step : {0, 1, 2, 7}) {
        for (uint8_t id : {0, 1, 2}) cases.push_back({step, id});
    }
    // The three ways to wait: a fade during step 0, and text still printing in step 1 and in step
    // 2. Each must change nothing.
    cases.push_back({0, 0, 0x08, 0});
    cases.push_back({1, 0, 0, 0x01});
    cases.push_back({2, 2, 0, 0x01});
    for (const Opening& o : cases) {
        SCOPED_TRACE("picture_step " + std::to_string(o.step) + ", picture_id " + std::to_string(o.id) +
                     (o.fade_state ? ", fading" : "") + (o.text_state ? ", printing" : ""));
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x53D6, [&](GuestMachine& m) {
            prepare(m, Frame{.field_flags = 0x00});
            m.write8(GAME_SELECT, 1);
            m.write8(PICTURE_STEP, o.step), m.write8(PICTURE_ID, o.id);
            // Bit 7 of the fade mode starts clear, so finding it set afterwards proves that the
            // step chose the fade towards black.
            m.write8(FADE_STATE, o.fade_state), m.write8(FADE_MODE, 0x07);
            m.write8(TEXT_STATE, o.text_state);
            // $EE is no message the opening uses, so it shows whether one was opened. The map
            // group of $21 below likewise makes the change to 0 visible.
            m.write8(MSG_GROUP, 0xEE), m.write8(MSG_INDEX, 0xEE);
            m.write8(FIELD_STARTED, 0), m.write8(MAP_GROUP, 0x21), m.write8(MUSIC_KEEP, 0);
            // the picture's canvas, as the picture load sets it; the LCD off
            write16(m, TEXT_CANVAS, 0x9280), m.write8(TEXT_CANVAS + 2, 2), m.write8(TEXT_CANVAS + 3, 18);
            m.write8(LCDC, 0x00);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const OpeningResult e = expected_opening(o);
        if (e.message >= 0) {
            EXPECT_EQ(m.read8(MSG_GROUP), 0) << "message $10xx";
            EXPECT_EQ(m.read8(MSG_INDEX), e.message);
            EXPECT_NE(m.read8(TEXT_STATE), 0) << "the message prints";
        } else {
            EXPECT_EQ(m.read8(MSG_INDEX), 0xEE) << "no message";
        }
        EXPECT_EQ(m.read8(PICTURE_STEP), e.step);
        EXPECT_EQ(m.read8(PICTURE_ID), e.id);
        EXPECT_EQ(m.read8(FIELD_TRANSITION), e.fade_out ? 1 : 0);
        if (e.fade_out) {
            EXPECT_EQ(m.read8(FADE_STATE), 0x08) << "fade out, two frames a step";
        }
        EXPECT_EQ(m.read8(FIELD_STARTED), e.to_world ? 1 : 0);
        EXPECT_EQ(m.read8(MAP_GROUP), e.to_world ? 0 : 0x21);
        EXPECT_EQ(m.read8(MUSIC_KEEP), e.to_world ? 1 : 0);
        EXPECT_EQ(m.read8(FADE_MODE) & 0x80, e.towards_black ? 0x80 : 0);
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0) << "the opening never sets the field up";
    }
}

}  // namespace
