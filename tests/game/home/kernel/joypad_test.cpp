// The joypad read and the edge step, frame by frame on both paths: each frame
// sets the host's joypad bytes, then calls $0DC7 and $0E3D as the VBlank
// handler does. Newly pressed buttons, auto-repeat and its timer, the pad-2
// bytes, P1 afterwards, and the Super Game Boy read with the flag forced.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t JOYPAD_READ = 0x0DC7;
constexpr uint16_t PAD2_READ = 0x0DFF;
constexpr uint16_t RAW_READ = 0x0E11;
constexpr uint16_t JOYPAD_EDGES = 0x0E3D;

constexpr uint16_t SGB_PAD_BUFFER = 0xC74D;
constexpr uint16_t SGB_FLAG = 0xC7FD;
constexpr uint16_t PAD2_PRESENT = 0xC825;
constexpr uint16_t JOY_HELD = 0xC826;
constexpr uint16_t JOY_HELD_PREV = 0xC827;
constexpr uint16_t JOY2_HELD = 0xC828;
constexpr uint16_t JOY2_HELD_PREV = 0xC829;
constexpr uint16_t JOY_PRESSED = 0xC82A;
constexpr uint16_t JOY_REPEAT = 0xC82B;
constexpr uint16_t JOY_TIMER = 0xC82C;
constexpr uint16_t JOY2_PRESSED = 0xC82E;
constexpr uint16_t JOY2_REPEAT = 0xC82F;
constexpr uint16_t JOY2_TIMER = 0xC830;

// The game's button byte, set when pressed.
constexpr uint8_t BUTTON_A = 0x01, BUTTON_B = 0x02, BUTTON_SELECT = 0x04, BUTTON_START = 0x08;
constexpr uint8_t BUTTON_RIGHT = 0x10, BUTTON_LEFT = 0x20, BUTTON_UP = 0x40, BUTTON_DOWN = 0x80;

struct PadBytes {
    uint8_t held, held_prev, pressed, repeat, timer;
};

// Frames of the pad read and the edge step on both paths, the host's joypad
// bytes set from the game's button byte before each.
class PadFrames {
  public:
    explicit PadFrames(const std::function<void(GuestMachine&)>& prepare = {}) {
        pair_.both([&](GuestMachine& m) {
            m.fill(PAD2_PRESENT, 12, 0x00);
            m.write8(REG_P1, 0x30);
            if (prepare) prepare(m);
        });
    }

    // One frame with `buttons` held; false when the paths disagree.
    bool frame(uint8_t buttons) {
        g_joypad_buttons = uint8_t(0xF0 | (~buttons & 0x0F));
        g_joypad_dpad = uint8_t(0xF0 | (~buttons >> 4 & 0x0F));
        for (uint16_t entry : {JOYPAD_READ, JOYPAD_EDGES}) {
            const GuestCallPair r = pair_.call(0x00, entry);
            if (!r.difference.empty() || !r.translated.returned) {
                ADD_FAILURE() << "frame " << frames_ << ", $" << std::hex << entry << ": " << r.difference;
                return false;
            }
            if (entry == JOYPAD_READ) p1_after_read_.push_back(gb_io(&pair_.translated.ctx(), REG_P1));
        }
        ++frames_;
        return true;
    }

    GuestMachine& machine() { return pair_.translated; }
    PadBytes pad1() {
        GuestMachine& m = machine();
        return {m.read8(JOY_HELD), m.read8(JOY_HELD_PREV), m.read8(JOY_PRESSED), m.read8(JOY_REPEAT),
                m.read8(JOY_TIMER)};
    }
    PadBytes pad2() {
        GuestMachine& m = machine();
        return {m.read8(JOY2_HELD), m.read8(JOY2_HELD_PREV), m.read8(JOY2_PRESSED), m.read8(JOY2_REPEAT),
                m.read8(JOY2_TIMER)};
    }
    // The P1 select bits that each read left.
    const std::vector<uint8_t>& p1_after_read() const { return p1_after_read_; }

  private:
    ScopedSwitch<uint8_t> dpad_{g_joypad_dpad, 0xFF};
    ScopedSwitch<uint8_t> buttons_{g_joypad_buttons, 0xFF};
    GuestMachinePair pair_;
    int frames_ = 0;
    std::vector<uint8_t> p1_after_read_;
};

// The repeat timer after frame `f` of an unchanged held set: 20 at the change,
// down to 0 at frame 20, then 5 at each repeat and down to 0 again.
uint8_t expected_timer(int f) {
    if (f <= 20) return uint8_t(20 - f);
    return uint8_t(5 - (f - 21) % 6);
}

bool repeats_at(int f) { return f == 0 || (f >= 21 && (f - 21) % 6 == 0); }

TEST(JoypadFrames, HoldingARepeatsAfterTwentyOneFramesThenEverySix) {
    PadFrames pad;
    for (int f = 0; f < 40; ++f) {
        ASSERT_TRUE(pad.frame(BUTTON_A));
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.held, BUTTON_A) << "frame " << f;
        EXPECT_EQ(b.pressed, f == 0 ? BUTTON_A : 0) << "frame " << f;
        EXPECT_EQ(b.repeat, repeats_at(f) ? BUTTON_A : 0) << "frame " << f;
        EXPECT_EQ(b.timer, expected_timer(f)) << "frame " << f;
    }
}

TEST(JoypadFrames, ReleasingOneOfTwoButtonsRestartsTheCount) {
    PadFrames pad;
    for (int f = 0; f < 10; ++f) {
        ASSERT_TRUE(pad.frame(BUTTON_DOWN | BUTTON_A));
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.pressed, f == 0 ? BUTTON_DOWN | BUTTON_A : 0) << "frame " << f;
        EXPECT_EQ(b.repeat, f == 0 ? BUTTON_DOWN | BUTTON_A : 0) << "frame " << f;
    }
    for (int f = 0; f < 30; ++f) {  // counted from the release of A
        ASSERT_TRUE(pad.frame(BUTTON_DOWN));
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.held, BUTTON_DOWN);
        EXPECT_EQ(b.held_prev, f == 0 ? BUTTON_DOWN | BUTTON_A : BUTTON_DOWN) << "frame " << f;
        EXPECT_EQ(b.pressed, 0) << "frame " << f;
        EXPECT_EQ(b.repeat, f > 0 && repeats_at(f) ? BUTTON_DOWN : 0) << "frame " << f;
        EXPECT_EQ(b.timer, expected_timer(f)) << "frame " << f;
    }
}

TEST(JoypadFrames, NothingHeldKeepsTheBytesZeroAndTheTimerAtTwenty) {
    PadFrames pad([](GuestMachine& m) { m.write8(JOY_TIMER, 3); });
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(pad.frame(0));
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.held, 0);
        EXPECT_EQ(b.pressed, 0) << "frame " << f;
        EXPECT_EQ(b.repeat, 0) << "frame " << f;
        EXPECT_EQ(b.timer, 20) << "frame " << f;
    }
}

// Every button and direction reaches its bit of the button byte.
TEST(JoypadFrames, EachButtonHasItsBit) {
    PadFrames pad;
    uint8_t previous = 0;
    for (uint8_t button : {BUTTON_A, BUTTON_B, BUTTON_SELECT, BUTTON_START, BUTTON_RIGHT, BUTTON_LEFT, BUTTON_UP,
                           BUTTON_DOWN, uint8_t(0xFF), uint8_t(BUTTON_UP | BUTTON_B)}) {
        ASSERT_TRUE(pad.frame(button));
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.held, button);
        EXPECT_EQ(b.held_prev, previous);
        EXPECT_EQ(b.pressed, button & ~previous);
        EXPECT_EQ(b.repeat, button & ~previous);
        EXPECT_EQ(b.timer, 20);
        previous = button;
    }
}

// Without a Super Game Boy the read marks pad 2 absent, so the edge step
// clears its held bytes every frame, whatever they held before.
TEST(JoypadFrames, PadTwoBytesReadZero) {
    PadFrames pad([](GuestMachine& m) {
        m.write8(PAD2_PRESENT, 1);
        m.write(JOY2_HELD, std::vector<uint8_t>{0x55, 0xAA});
        m.write(JOY2_PRESSED, std::vector<uint8_t>{0x11, 0x22, 0x07});
    });
    for (int f = 0; f < 25; ++f) {
        ASSERT_TRUE(pad.frame(f < 12 ? BUTTON_START | BUTTON_LEFT : 0));
        EXPECT_EQ(pad.machine().read8(PAD2_PRESENT), 0);
        const PadBytes b = pad.pad2();
        EXPECT_EQ(b.held, 0) << "frame " << f;
        EXPECT_EQ(b.held_prev, 0) << "frame " << f;
        EXPECT_EQ(b.pressed, 0) << "frame " << f;
        EXPECT_EQ(b.repeat, 0) << "frame " << f;
        EXPECT_EQ(b.timer, 20) << "frame " << f;
    }
}

TEST(JoypadFrames, EveryReadLeavesNeitherLineSelected) {
    PadFrames pad;
    for (int f = 0; f < 8; ++f) ASSERT_TRUE(pad.frame(uint8_t(0x11 << (f & 3))));
    EXPECT_EQ(pad.p1_after_read(), std::vector<uint8_t>(8, 0x30));
}

// The raw read returns the button byte in A and B and leaves the buttons
// selected; the pad-2 read moves the held byte along and deselects.
TEST(JoypadReads, RawAndPadTwoReads) {
    ScopedSwitch<uint8_t> dpad(g_joypad_dpad, uint8_t(0xF0 | (~0x09 & 0x0F)));        // Right and Down
    ScopedSwitch<uint8_t> buttons(g_joypad_buttons, uint8_t(0xF0 | (~0x06 & 0x0F)));  // B and Select
    GuestCallOnBothPaths raw = call_on_both_paths(0x00, RAW_READ, [](GuestMachine& m) { m.set_hl(0x1234); });
    ASSERT_EQ(raw.difference, "");
    EXPECT_EQ(raw.translated_call.regs.a, 0x96);
    EXPECT_EQ(raw.translated_call.regs.b, 0x96);
    EXPECT_EQ(raw.translated_call.regs.hl(), 0x1234);
    EXPECT_EQ(gb_io(&raw.translated.ctx(), REG_P1), 0x10);

    GuestCallOnBothPaths pad2 = call_on_both_paths(0x00, PAD2_READ, [](GuestMachine& m) {
        m.write(JOY_HELD, std::vector<uint8_t>{0x01, 0x02, 0x33, 0x44});
    });
    ASSERT_EQ(pad2.difference, "");
    EXPECT_EQ(pad2.translated.read(JOY_HELD, 4), (std::vector<uint8_t>{0x01, 0x02, 0x96, 0x33}));
    EXPECT_EQ(gb_io(&pad2.translated.ctx(), REG_P1), 0x30);
}

// With sgb_flag forced on, the read goes through the Super Game Boy's
// controller protocol: the machine reports controller 1 only, so its two
// bytes follow the pad and become joy_held; controllers 2-4 keep theirs, and
// controller 2's held byte becomes joy2_held.
TEST(JoypadFrames, SuperGameBoyReadWithTheFlagForced) {
    const std::vector<uint8_t> others = {0x42, 0x00, 0x5A, 0x5B, 0x6A, 0x6B};
    PadFrames pad([&](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        m.write8(PAD2_PRESENT, 1);  // so that the edge step keeps the pad-2 bytes
        m.write(SGB_PAD_BUFFER + 2, others);
    });
    const uint8_t held[] = {BUTTON_A, BUTTON_A, BUTTON_A | BUTTON_B, BUTTON_B | BUTTON_UP, 0, BUTTON_START};
    uint8_t previous = 0;
    for (int f = 0; f < int(sizeof held); ++f) {
        ASSERT_TRUE(pad.frame(held[f]));
        GuestMachine& m = pad.machine();
        EXPECT_EQ(m.read8(SGB_PAD_BUFFER), held[f]) << "frame " << f;
        EXPECT_EQ(m.read8(SGB_PAD_BUFFER + 1), held[f] & ~previous) << "frame " << f;
        EXPECT_EQ(m.read(SGB_PAD_BUFFER + 2, others.size()), others);
        const PadBytes b = pad.pad1();
        EXPECT_EQ(b.held, held[f]) << "frame " << f;
        EXPECT_EQ(b.held_prev, previous) << "frame " << f;
        EXPECT_EQ(b.pressed, held[f] & ~previous) << "frame " << f;
        EXPECT_EQ(pad.pad2().held, 0x42);
        EXPECT_EQ(pad.pad2().held_prev, f == 0 ? 0x00 : 0x42);
        previous = held[f];
    }
    EXPECT_EQ(pad.p1_after_read(), std::vector<uint8_t>(sizeof held, 0x30));
}

// Through the Super Game Boy read each button reaches controller 1's bytes
// on its own; controller 2's unchanged held byte repeats as pad 2 after 21
// frames and then every 6, like pad 1's.
TEST(JoypadFrames, SuperGameBoyButtonsAndPadTwoRepeats) {
    PadFrames pad([&](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        m.write8(PAD2_PRESENT, 1);
        m.write8(SGB_PAD_BUFFER + 2, BUTTON_B | BUTTON_LEFT);
    });
    for (int f = 0; f < 40; ++f) {
        const uint8_t held = uint8_t(1 << (f % 8));
        ASSERT_TRUE(pad.frame(held));
        GuestMachine& m = pad.machine();
        EXPECT_EQ(m.read8(SGB_PAD_BUFFER), held) << "frame " << f;
        const PadBytes b = pad.pad2();
        EXPECT_EQ(b.held, BUTTON_B | BUTTON_LEFT) << "frame " << f;
        EXPECT_EQ(b.pressed, f == 0 ? BUTTON_B | BUTTON_LEFT : 0) << "frame " << f;
        EXPECT_EQ(b.repeat, repeats_at(f) ? BUTTON_B | BUTTON_LEFT : 0) << "frame " << f;
        EXPECT_EQ(b.timer, expected_timer(f)) << "frame " << f;
    }
}

// An adapter reporting four controllers: the number byte read after each
// controller gives the next one ($E, $D, $C), as the adapter moves on; each
// slot gets the pad's held byte and its newly pressed buttons.
TEST(JoypadReads, SuperGameBoyReadOfFourControllers) {
    constexpr uint16_t CONTROLLER = 0x0AB8, NEXT_NUMBER = 0x0AF5;  // the loop's start, the compare with the first
    ScopedSwitch<uint8_t> dpad(g_joypad_dpad, 0xFB);               // Up
    ScopedSwitch<uint8_t> buttons(g_joypad_buttons, 0xFE);         // A
    const std::vector<uint8_t> before = {0x40, 0x00, 0x01, 0x00, 0x00, 0x00, 0x41, 0x41};
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(REG_P1, 0x30);
        m.write(SGB_PAD_BUFFER, before);
        m.write8(SGB_PAD_BUFFER + 8, 0x5A);
        // The adapter's numbers after controllers 1-3; after the fourth the read stops.
        struct Chain {
            static void next(GuestMachine& g, uint8_t number) {
                g.on_reaching(0x00, NEXT_NUMBER, [number](GuestMachine& at) {
                    at.set_a(number);
                    if (number > 0xFC) {
                        at.on_reaching(0x00, CONTROLLER, [number](GuestMachine& again) { next(again, uint8_t(number - 1)); });
                    }
                });
            }
        };
        Chain::next(m, 0xFE);
    });
    const GuestCallPair r = pair.call(0x00, 0x0AB3);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated.returned);
    std::vector<uint8_t> expected;
    for (int slot = 0; slot < 4; ++slot) {
        const uint8_t previous = before[size_t(2 * slot)];
        expected.push_back(0x41);
        expected.push_back(uint8_t((previous ^ 0x41) & 0x41));
    }
    expected.push_back(0x5A);
    EXPECT_EQ(pair.translated.read(SGB_PAD_BUFFER, 9), expected);
}

}  // namespace
