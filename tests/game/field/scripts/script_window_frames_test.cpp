// Scripts and the field's message window under the main loop, in the first
// game's town after a new game's set-up, frame by frame on both paths (the
// machines equal after every frame), with the test scripts of group 9
// (fixture/group_09.txt):
// open_message_window, a message shown in the frame the window is ready,
// yield_frame closing the window in the frame the script pauses, wait_ticks
// 1, close_message_window with no window, yield_frame_alt and the end; a
// message met after the window closed stays pending.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "field/scripts/interpreter_test_scripts.h"
#include "field/town_field.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_PC = 0xD07A, FRAME_COUNTER = 0xC891;
constexpr uint16_t FIELD_MSG_STATE = 0xC913, FIELD_MSG = 0xC915;
constexpr uint8_t WINDOW_READY = 0x0B, WINDOW_CLOSING = 0x0C;

struct Pair {
    TownField interpreted{GuestPath::Interpreted}, translated{GuestPath::Translated};
    int frames = 0;
    void both(const std::function<void(GuestMachine&)>& step) { step(interpreted.m), step(translated.m); }
    void frame() {
        interpreted.frame(PAD_NONE), translated.frame(PAD_NONE);
        ++frames;
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frames;
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool frames_until(const std::function<bool(GuestMachine&)>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (testing::Test::HasFatalFailure()) return false;
            if (done(translated.m)) return true;
        }
        return false;
    }
    void start(uint8_t index) {
        both([index](GuestMachine& m) {
            use_interpreter_test_scripts(m);
            m.write8(SCRIPT_GROUP, 9), m.write8(SCRIPT_INDEX, index), m.write8(SCRIPT_FLAGS, 0);
            EXPECT_TRUE(m.call(0x10, 0x49B8).returned);
        });
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "");
    }
    GuestMachine& m() { return translated.m; }
};

uint16_t pc(GuestMachine& m) { return read16(m, SCRIPT_PC); }

TEST(ScriptWindowFrames, OpenShowYieldWaitCloseAndEnd) {
    Pair p;
    GuestMachine& m = p.m();
    ASSERT_NO_FATAL_FAILURE(p.start(8));
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "paused on open_message_window";
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x01);
    EXPECT_EQ(read16(m, FIELD_MSG), 0xFFFF);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);

    // The window opens; the script waits until the sequence stands ready.
    ASSERT_TRUE(p.frames_until([](GuestMachine& g) { return pc(g) != 0; }, 120));
    EXPECT_EQ(pc(m), 1) << "the message word, in the first frame the window was ready";
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), WINDOW_READY);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "shown in the same frame";
    EXPECT_EQ(m.read8(MSG_GROUP), 0x01);
    EXPECT_EQ(m.read8(MSG_INDEX), 0x0B);

    // Printed; the next frame the script yields and the window starts closing.
    ASSERT_TRUE(p.frames_until([](GuestMachine& g) { return pc(g) != 1; }, 400));
    EXPECT_EQ(pc(m), 2) << "yield_frame";
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), WINDOW_CLOSING) << "the window closes in the frame the script pauses";

    // Closed; wait_ticks 1 runs, then ends on the next frame with frame_counter AND 7 = 0.
    ASSERT_TRUE(p.frames_until([](GuestMachine& g) { return pc(g) != 2; }, 400));
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x00) << "the window had closed";
    EXPECT_EQ(pc(m), 4) << "wait_ticks and its operand";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x05);
    int waited = 0;
    while (m.read8(SCRIPT_FLAGS) & 0x04) {
        ASSERT_NO_FATAL_FAILURE(p.frame());
        ASSERT_LT(++waited, 9);
        if (m.read8(SCRIPT_FLAGS) & 0x04) {
            EXPECT_NE(m.read8(FRAME_COUNTER) & 7, 0);
        }
    }
    EXPECT_EQ(pc(m), 4) << "the next word waits for the following frame";
    ASSERT_NO_FATAL_FAILURE(p.frame());
    EXPECT_EQ(pc(m), 5) << "close_message_window with no window: only a pause";
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x00);
    ASSERT_NO_FATAL_FAILURE(p.frame());
    EXPECT_EQ(pc(m), 6) << "yield_frame_alt";
    ASSERT_NO_FATAL_FAILURE(p.frame());
    EXPECT_EQ(pc(m), 7) << "the end";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x00);
}

TEST(ScriptWindowFrames, AMessageAfterTheWindowClosedStaysPending) {
    Pair p;
    GuestMachine& m = p.m();
    ASSERT_NO_FATAL_FAILURE(p.start(9));
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03) << "the first message pending";
    // As a starter does: the window for the script's messages.
    p.both([](GuestMachine& g) {
        write16(g, FIELD_MSG, 0xFFFF), g.write8(FIELD_STATUS, 0x01), g.write8(FIELD_MSG_STATE, 0), g.write8(0xC914, 0);
    });
    ASSERT_TRUE(p.frames_until([](GuestMachine& g) { return pc(g) == 2; }, 600)) << "shown, then the second message";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03);
    for (int i = 0; i < 300; ++i) ASSERT_NO_FATAL_FAILURE(p.frame());
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x00) << "the window closed at the yield";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03) << "no window shows the second message";
    EXPECT_EQ(read16(m, 0xD07E), 0x2101);
    EXPECT_EQ(pc(m), 2);
}

}  // namespace
