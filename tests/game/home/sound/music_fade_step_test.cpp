// The music fade step after the fade start, on both paths: NR50 after every
// call, the driver reset when the volume reaches 0, the refused starts that
// leave the sound alone, and what ends a running fade.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <string>

#include "sound_frames.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t MUSIC_FADE = 0xC87C, MUSIC_FADE_STEPS = 0xC87E, FIELD_TRANSITION = 0xC877, STATE_EXIT = 0xC876, SGB_FLAG = 0xC7FD;
constexpr uint16_t NR50 = 0xFF24;
// SLOTS_2_4 is a mask with one bit per slot: $1C has bits 2, 3 and 4 set.
constexpr uint8_t TOWN = 0x20, SLOTS_2_4 = 0x1C;
// Ten calls more than the latest reset in the cases, at 35, so a change of NR50 after the end of a
// fade would still show.
constexpr int CALLS = 45;

// One fade, from the start's inputs to what each later call leaves. An empty `steps` means that
// the start is refused or its speed is halved to 0, so NR50 must never move.
struct FadeCase {
    const char* name;
    bool sgb;
    uint8_t speed, nr50, state_exit;
    std::map<int, uint8_t> steps;  // call number -> NR50 the call leaves; NR50 keeps its value between them
    int reset_at;                  // the call that resets the driver (0: none)
    int action_at = 0;             // a call before which `action` runs (0: none)
    std::function<void(SoundFrames&)> action = nullptr;
};

// Speed 8 without the Super Game Boy flag is halved to 4, and a step comes every 4 + 1 = 5 calls.
// Each step takes 1 from both volume nibbles, $77 to $66 and so on to $11. The seventh would reach
// 0, so call 35 resets the driver instead and NR50 is back at $77.
const std::map<int, uint8_t> FULL_FADE = {{5, 0x66}, {10, 0x55}, {15, 0x44}, {20, 0x33},
                                          {25, 0x22}, {30, 0x11}, {35, 0x77}};

// The period follows the stored speed: 1 on Super Game Boy steps every 2 calls, 4 halved to 2
// every 3. A nibble already at 0 stays there, so $70 goes to $60, and the fade ends when both are
// 0: $32, $21, $10, then the reset. MonochromeSpeed1 is halved to 0 and never steps.
const FadeCase CASES[] = {
    {"MonochromeSpeed8", false, 8, 0x77, 1, FULL_FADE, 35},
    {"SuperGameBoySpeed1", true, 1, 0x77, 1,
     {{2, 0x66}, {4, 0x55}, {6, 0x44}, {8, 0x33}, {10, 0x22}, {12, 0x11}, {14, 0x77}}, 14},
    {"OneNibbleFalls", false, 8, 0x70, 1,
     {{5, 0x60}, {10, 0x50}, {15, 0x40}, {20, 0x30}, {25, 0x20}, {30, 0x10}, {35, 0x77}}, 35},
    {"LowVolumeEndsSooner", false, 4, 0x32, 1, {{3, 0x21}, {6, 0x10}, {9, 0x77}}, 9},
    {"MonochromeSpeed1", false, 1, 0x77, 1, {}, 0},
    {"Speed0", true, 0, 0x77, 1, {}, 0},
    {"Speed80", true, 0x80, 0x77, 1, {}, 0},
    {"NoStateExit", false, 8, 0x77, 0, {}, 0},
    {"LeftExternalSound", false, 8, 0xF7, 1, {}, 0},
    {"RightExternalSound", false, 8, 0x7F, 1, {}, 0},
    {"FieldTransitionEndsIt", false, 8, 0x77, 1, {{5, 0x66}}, 0, 7,
     [](SoundFrames& run) { run.pair.both([](GuestMachine& m) { m.write8(FIELD_TRANSITION, 1); }); }},
    {"StateExitBit7EndsIt", false, 8, 0x77, 1, {{5, 0x66}}, 0, 9,
     [](SoundFrames& run) { run.pair.both([](GuestMachine& m) { m.write8(STATE_EXIT, 0x81); }); }},
    {"FadeBit7EndsIt", false, 8, 0x77, 1, {{5, 0x66}}, 0, 7,
     [](SoundFrames& run) { run.pair.both([](GuestMachine& m) { m.write8(MUSIC_FADE, 0x80); }); }},
    {"BothExternalSoundBitsEndIt", false, 8, 0x77, 1, {{5, 0x66}, {10, 0xFF}}, 0, 10,
     [](SoundFrames& run) { run.pair.both([](GuestMachine& m) { m.write8(NR50, 0xFF); }); }},
    {"ARefusedStartEndsIt", false, 8, 0x77, 1, {{5, 0x66}}, 0, 6,
     [](SoundFrames& run) {
         // Speed 0 makes the start refuse, and a refusal clears MUSIC_FADE, which ends the fade
         // already running. NR50 stays at the $66 of the last step.
         run.pair.both([](GuestMachine& m) { m.set_a(0); });
         run.call(0x16A4);
     }},
    {"ASongStartDoesNotStopIt", false, 8, 0x77, 1,
     {{5, 0x66}, {10, 0x55}, {12, 0x77}, {15, 0x44}, {20, 0x33}, {25, 0x22}, {30, 0x11}, {35, 0x77}}, 35, 12,
     [](SoundFrames& run) {
         // The song start brings NR50 back to $77 at call 12, yet call 15 leaves $44, the step
         // after $55. The fade therefore goes on from its own kept volume and not from what NR50
         // holds.
         run.request_song(TOWN);
         run.call(0x1683);
     }},
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class MusicFadeStep : public testing::TestWithParam<FadeCase> {};

// Starts a song, arms the fade over it, then calls the step routine CALLS times and compares NR50
// after each one, so a step that comes a call early or late fails at that call.
TEST_P(MusicFadeStep, LowersNr50ByItsPeriod) {
    const FadeCase& c = GetParam();
    SoundFrames run(GB_MODEL_DMG);
    run.request_song(TOWN);
    run.frames(2, false);
    // The song must hold its slots before the fade starts; otherwise the later check that the
    // reset frees them would prove nothing.
    ASSERT_EQ(run.busy_slots(), SLOTS_2_4);
    run.pair.both([&](GuestMachine& m) {
        // The case's NR50 is written only after the song has started, since a song start changes
        // the register, as ASongStartDoesNotStopIt shows.
        m.write8(NR50, c.nr50);
        m.write8(SGB_FLAG, c.sgb), m.write8(STATE_EXIT, c.state_exit), m.write8(FIELD_TRANSITION, 0);
        m.set_a(c.speed);
    });
    run.call(0x16A4);
    uint8_t nr50 = c.nr50;
    for (int call = 1; call <= CALLS; ++call) {
        if (call == c.action_at) c.action(run);
        run.call(0x16F1);
        // Between listed calls the last value stays expected, so the calls in which the timer only
        // counts down are checked too.
        if (const auto step = c.steps.find(call); step != c.steps.end()) nr50 = step->second;
        ASSERT_EQ(run.byte(NR50), nr50) << "call " << call;
        // Looks at the step counter once, at the first step. The start sets it to 8, so one step
        // leaves 7.
        if (!c.steps.empty() && call == c.steps.begin()->first && call != c.reset_at) {
            EXPECT_EQ(run.byte(MUSIC_FADE_STEPS), 7) << "a step counted down from 8";
        }
        if (call == c.reset_at) {
            EXPECT_EQ(run.busy_slots(), 0) << "the driver reset frees every slot";
            EXPECT_EQ(run.byte(MUSIC_FADE), 0);
        } else if (call < c.reset_at) {
            // Until the reset the song must keep all its slots. With reset_at 0 this branch is not
            // taken.
            EXPECT_EQ(run.busy_slots(), SLOTS_2_4) << "call " << call;
        }
        if (call == c.action_at) {
            // Checked after the call, so an ending action must have cleared the cell by then. The
            // cases that end this way have no reset; the one whose fade survives its action still
            // has its reset to come at 35.
            EXPECT_EQ(run.byte(MUSIC_FADE) == 0, c.reset_at == 0) << "ended by the action";
        }
    }
    if (c.steps.empty()) {
        // The cell still reads 0 after all the calls, so none of them armed a fade again.
        EXPECT_EQ(run.byte(MUSIC_FADE), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MusicFadeStep, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace
