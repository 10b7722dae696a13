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
                         testing::Values(ChangeCase{"FadeOut", 0x04, true}, ChangeCase{"FadeIn", 0xFC, false},
                                         ChangeCase{"FadeInWithBit6Clear", 0xBC, false}),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Returns from the routine about to run, as a bare ret would.
void return_at_once(GuestMachine& at) {
    GBContext* c = &at.ctx();
    c->pc = uint16_t(at.read8(c->sp) | at.read8(uint16_t(c->sp + 1)) << 8);
    c->sp = uint16_t(c->sp + 2);
}

struct SetUpRow {
    uint8_t state, bank;
    uint16_t address;
};

const SetUpRow SET_UP_ROWS[] = {{0, 0x06, 0x4001}, {1, 0x01, 0x4001}, {2, 0x03, 0x409F}, {3, 0x30, 0x46E6},
                                {4, 0x0F, 0x41D0}, {5, 0x3B, 0x4001}, {6, 0x08, 0x452D}, {7, 0x08, 0x49DA}};

// The dispatch far-calls the set-up of game_state's row with its bank mapped
// (the set-up stands in by returning at once) and maps the bank found again.
TEST(StateSetUp, EachStateFarCallsTheSetUpOfItsRow) {
    for (const SetUpRow& row : SET_UP_ROWS) {
        GuestMachinePair pair;
        int reached[2] = {0, 0};
        int i = 0;
        pair.both([&](GuestMachine& m) {
            m.write8(GAME_STATE, row.state);
            m.map_bank(5);
            int* seen = &reached[i++];
            m.on_reaching(row.bank, row.address, [seen, row](GuestMachine& at) {
                if (at.ctx().rom_bank == row.bank) ++*seen;
                return_at_once(at);
            });
        });
        const GuestCallPair r = pair.call(0x00, STATE_DISPATCH);
        ASSERT_EQ(r.difference, "") << "state " << int(row.state);
        ASSERT_TRUE(r.translated.returned) << "state " << int(row.state);
        EXPECT_EQ(reached[0], 1) << "interpreted, state " << int(row.state);
        EXPECT_EQ(reached[1], 1) << "translated, state " << int(row.state);
        EXPECT_EQ(pair.translated.ctx().rom_bank, 5) << "state " << int(row.state);
    }
}

// Leaving a state sends packet 0 (the freeze) through the sender in bank $0F.
TEST(StateChange, LeavingSendsTheFreezePacket) {
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestMachinePair pair(options);
    int packets[2] = {-1, -1};
    int i = 0;
    pair.both([&](GuestMachine& m) {
        enter_main_loop(m);
        m.write8(SGB_PACKET_NUMBER, 0x5A);
        int* packet = &packets[i++];
        m.on_reaching(0x0F, 0x4001, [packet](GuestMachine& at) {
            if (at.ctx().rom_bank == 0x0F) *packet = at.read8(SGB_PACKET_NUMBER);
        });
        m.write8(STATE_EXIT, 1);
        // On from the idle loop, where enter_main_loop stopped.
        m.call(0x00, m.ctx().pc, 4 * 70224);
    });
    ASSERT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
    EXPECT_EQ(packets[0], 0) << "interpreted";
    EXPECT_EQ(packets[1], 0) << "translated";
}

}  // namespace
