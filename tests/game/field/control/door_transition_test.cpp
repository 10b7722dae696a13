// The door transition (04:44DA) on both paths: one step a call, the waits
// for the effect slot and the fade, the door sound with the fade out, and the
// hand-over of the new map through the map change machine (the song kept) or
// a state exit (silence, the sound reset, the darkness mode of the new map).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t DOOR_STEP = 0xCB99, SOUND_SLOT_0 = 0xDC00, MUSIC_FADE = 0xC87C, SFX_REQUEST = 0xC8A6;
constexpr uint16_t FIELD_EFFECT_1 = 0xC91E, STATE_EXIT = 0xC876;
constexpr uint8_t SLOT_FREE = 0xFF, SLOT_BUSY = 0x2C, NO_REQUEST = 0xEE;
constexpr uint8_t DOOR_FADE = 4, SFX_DOOR = 0x2D, SONG_SILENCE = 2;

struct Door {
    uint8_t step;
    uint8_t slot = SLOT_FREE;
    uint8_t fade_state = 0;
    uint8_t music_keep = 1;
};

void prepare(GuestMachine& m, const Door& d) {
    fill_ram(m);
    sane_field(m, 0, 1, 1);
    m.write8(LCDC, 0x80);
    m.write8(FIELD_STATUS, 0x84);
    m.write8(DOOR_STEP, d.step);
    m.write8(SOUND_SLOT_0, d.slot);
    m.write8(FADE_STATE, d.fade_state), m.write8(FADE_MODE, 0x00);
    m.write8(MUSIC_KEEP, d.music_keep);
    m.write8(MUSIC_FADE, 0x55);
    m.write8(MUSIC_REQUEST, NO_REQUEST), m.write8(SFX_REQUEST, NO_REQUEST);
    m.write8(FIELD_EFFECT_1, 0x33);
    m.write8(FIELD_TRANSITION, 0), m.write8(STATE_EXIT, 0);
}

GuestCallOnBothPaths step(const Door& d) {
    return call_on_both_paths(0x04, 0x44DA, [&](GuestMachine& m) {
        prepare(m, d);
        m.record_entry_trace(true);
    });
}

struct StepCase {
    const char* name;
    Door door;
    uint8_t step_after;
    bool fade_started, sound_requested, ended;
};

class DoorTransitionStep : public testing::TestWithParam<StepCase> {};

TEST_P(DoorTransitionStep, AdvancesWaitsOrEnds) {
    const StepCase& c = GetParam();
    GuestCallOnBothPaths r = step(c.door);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(DOOR_STEP), c.step_after);
    EXPECT_EQ(m.read8(FADE_STATE), c.fade_started ? DOOR_FADE : c.door.fade_state) << "fade out, code 4";
    EXPECT_EQ(m.read8(MUSIC_FADE), c.sound_requested ? 0x00 : 0x55) << "music_fade";
    EXPECT_EQ(m.read8(SFX_REQUEST), c.sound_requested ? SFX_DOOR : NO_REQUEST) << "the door sound";
    EXPECT_EQ(m.read8(FIELD_STATUS), c.ended ? 0x00 : 0x84) << "bits 7 and 2 cleared at the end";
    EXPECT_EQ(m.read8(FIELD_EFFECT_1), c.ended ? 0x00 : 0x33);
    EXPECT_EQ(m.read8(FIELD_TRANSITION), c.ended ? 1 : 0) << "the map change machine takes over";
    EXPECT_EQ(m.read8(STATE_EXIT), 0);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), NO_REQUEST) << "the song kept";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DoorTransitionStep,
    testing::Values(StepCase{"OneToTwo", {.step = 1}, 2, false, false, false},
                    StepCase{"TwoStartsTheSoundAndTheFade", {.step = 2}, 3, true, true, false},
                    StepCase{"TwoWaitsForTheEffectSlot", {.step = 2, .slot = SLOT_BUSY}, 2, false, false, false},
                    StepCase{"ThreeToFour", {.step = 3}, 4, false, false, false},
                    StepCase{"FourEnds", {.step = 4}, 0, false, false, true},
                    StepCase{"FourWaitsForTheSound", {.step = 4, .slot = SLOT_BUSY}, 4, false, false, false},
                    StepCase{"FourWaitsForAFadeIn", {.step = 4, .fade_state = 0xF8}, 4, false, false, false},
                    StepCase{"ZeroFadesAndEndsAtOnce", {.step = 0}, 0, true, false, true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Without music_keep the end silences the song, resets the sound driver,
// leaves the field mode and sets the new map's darkness mode.
TEST(DoorTransitionEnd, WithoutMusicKeepLeavesTheField) {
    for (uint8_t door_step : {4, 0}) {
        SCOPED_TRACE("door_step " + std::to_string(door_step));
        GuestCallOnBothPaths r = step({.step = door_step, .music_keep = 0});
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MUSIC_REQUEST), SONG_SILENCE);
        EXPECT_EQ(m.read8(SOUND_SLOT_0), SLOT_FREE) << "the driver reset";
        EXPECT_EQ(m.read8(STATE_EXIT), 1);
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x00);
        EXPECT_EQ(m.read8(FIELD_EFFECT_1), 0x00);
        EXPECT_EQ(m.read8(DOOR_STEP), 0);
        EXPECT_EQ(m.read8(FADE_STATE), door_step == 0 ? DOOR_FADE : 0) << "the fade out only just started";
        EXPECT_EQ(reached(r.interpreted, {"00:15CE", "00:2503", "04:4804"}),
                  (std::vector<std::string>{"00:15CE", "00:2503", "04:4804"}));
    }
}

TEST(DoorTransitionEnd, WithMusicKeepNeitherSilencesNorResets) {
    GuestCallOnBothPaths r = step({.step = 4, .slot = SLOT_FREE, .music_keep = 1});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, {"00:15CE", "00:2503", "04:4804"}), std::vector<std::string>{});
}

// The whole door, one call a frame: the effect slot busy at first, then the
// sound playing until it ends.
TEST(DoorTransitionRun, OneStepAFrame) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare(m, {.step = 1}); });
    struct Frame {
        uint8_t slot, step_after;
    };
    const std::vector<Frame> frames = {{SLOT_BUSY, 2}, {SLOT_BUSY, 2}, {SLOT_FREE, 3},
                                       {0x2D, 4},      {0x2D, 4},      {SLOT_FREE, 0}};
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        pair.both([&](GuestMachine& m) {
            m.write8(SOUND_SLOT_0, frames[i].slot);
            m.write8(FADE_STATE, 0);  // the fade out has ended by the next field frame
        });
        GuestCallPair r = pair.call(0x04, 0x44DA);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(pair.translated.read8(DOOR_STEP), frames[i].step_after);
    }
    EXPECT_EQ(pair.translated.read8(FIELD_TRANSITION), 1);
    EXPECT_EQ(pair.translated.read8(FIELD_STATUS), 0);
}

}  // namespace
