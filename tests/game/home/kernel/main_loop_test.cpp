// The main loop with state 2, whose set-up and hook only return: what the
// set-up finds, the clearing after it, the frame counter from 0, and the
// state change, held back by a running fade out and not by a fade in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_machine.h"
#include "main_loop_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

class MainLoop : public testing::TestWithParam<uint32_t> {};

TEST_P(MainLoop, SetUpFindsABlankScreenAndTheLoopClearsAfterIt) {
    GuestOptions options;
    options.model = GetParam();
    GuestMachinePair pair(options);
    pair.both(enter_main_loop);
    ASSERT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
    GuestMachine& m = pair.translated;
    const bool colour = GetParam() == GB_MODEL_CGB;
    for (int bank = 0; bank < (colour ? 2 : 1); ++bank) EXPECT_TRUE(vram_zero(m, bank, 0x9800, 0xA000)) << bank;
    EXPECT_TRUE(all_bytes(m, OAM_BUFFER, 160, 0));
    EXPECT_EQ(m.read8(OAM_USED), 0);
    EXPECT_EQ(m.read(DMG_PALETTES, 6), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3}));
    EXPECT_TRUE(all_bytes(m, SCROLL_X, 8, 0));
    EXPECT_EQ(m.read8(FADE_STATE), 0);
    EXPECT_EQ(m.read8(TEXT_STATE), 0);
    EXPECT_TRUE(all_bytes(m, TEXT_CANVAS_SIZE, 2, 0));
    EXPECT_EQ(m.read8(GAME_STATE), UNUSED_STATE);
    // After the set-up
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 0);
    EXPECT_TRUE(all_bytes(m, VRAM_QUEUE, 2, 0));
    EXPECT_EQ(m.read8(VBLANK_BUSY), 0);
    EXPECT_TRUE(all_bytes(m, FRAME_COUNTER, 2, 0));
    EXPECT_EQ(m.read8(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(m.read8(SOUND_BUSY), 0);
    EXPECT_TRUE(all_bytes(m, SCREEN_SHAKE_CELLS, 4, 0));
    // State 2's set-up switches nothing on.
    EXPECT_EQ(m.read8(LCDC) & 0x80, 0);
    EXPECT_EQ(m.ctx().ime, 0);
    EXPECT_EQ(m.read8(IE) & 0x01, 0);
}

TEST_P(MainLoop, IdleLoopAdvancesTheGeneratorAndNeverHalts) {
    GuestOptions options;
    options.model = GetParam();
    GuestMachine m(GuestPath::Translated, options);
    enter_main_loop(m);
    const std::vector<uint8_t> before = m.read(RNG_STATE, 4);
    m.run_frames(1);
    EXPECT_NE(m.read(RNG_STATE, 4), before);
    EXPECT_EQ(m.ctx().halted, 0);
}

TEST_P(MainLoop, FrameCounterStartsFromZero) {
    GuestOptions options;
    options.model = GetParam();
    GuestMachinePair pair(options);
    pair.both([](GuestMachine& m) {
        enter_main_loop(m);
        switch_frames_on(m);
        m.run_frames(4);
    });
    ASSERT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
    // The first of the four frames was the one with the LCD just switched
    // on; each completed frame ended with a VBlank.
    const int counted = pair.translated.read8(FRAME_COUNTER) | pair.translated.read8(FRAME_COUNTER + 1) << 8;
    EXPECT_GE(counted, 3);
    EXPECT_LE(counted, 4);
    EXPECT_EQ(pair.translated.read8(STATE_EXIT), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, MainLoop, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

struct ChangeCase {
    const char* name;
    uint8_t fade_code;
    bool waits_for_the_fade;
};

class StateChange : public testing::TestWithParam<ChangeCase> {};

// state_exit set with game_state unchanged: the loop sets state 2 up again,
// after the fade out has ended, or at once during a fade in.
TEST_P(StateChange, WaitsForAFadeOutOnly) {
    const ChangeCase& c = GetParam();
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestMachinePair pair(options);
    pair.both([&](GuestMachine& m) {
        enter_main_loop(m);
        switch_frames_on(m);
        m.run_frames(2);
        start_fade(m, c.fade_code);
        m.fill(0x9800, 0x20, 0x5C);  // to see the BG maps cleared again
        m.write8(STATE_EXIT, 1);
    });
    int fade_end = -1, set_up_again = -1;
    for (int frame = 1; frame <= 60 && set_up_again < 0; ++frame) {
        pair.both([](GuestMachine& m) { m.run_frames(1); });
        ASSERT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "") << "frame " << frame;
        GuestMachine& m = pair.translated;
        if (fade_end < 0 && m.read8(FADE_STATE) == 0) fade_end = frame;
        if (m.read8(STATE_EXIT) == 0) set_up_again = frame;
    }
    ASSERT_GT(set_up_again, 0) << "the state was set up again";
    GuestMachine& m = pair.translated;
    EXPECT_TRUE(vram_zero(m, 0, 0x9800, 0x9820));
    EXPECT_TRUE(all_bytes(m, FRAME_COUNTER, 2, 0));
    EXPECT_EQ(m.read8(GAME_STATE), UNUSED_STATE);
    EXPECT_EQ(m.read8(LCDC) & 0x80, 0) << "the change switched the LCD off";
    if (c.waits_for_the_fade) {
        ASSERT_GT(fade_end, 0);
        EXPECT_GE(set_up_again, fade_end);
        EXPECT_GT(set_up_again, 20) << "four steps of a fade out";
    } else {
        EXPECT_LE(set_up_again, 4) << "at once: the LCD off in line 145 and the clears";
    }
}

INSTANTIATE_TEST_SUITE_P(Fades, StateChange,
                         testing::Values(ChangeCase{"FadeOut", 0x04, true}, ChangeCase{"FadeIn", 0xFC, false}),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
