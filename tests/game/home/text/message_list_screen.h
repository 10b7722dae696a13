// The message-list and picture screens under the main loop: an interpreted
// and a translated machine taken frame by frame with the same buttons held,
// their pictures compared after every frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "key_frames.h"
#include "home/kernel/main_loop_support.h"
#include "runtime/ppu.h"

namespace quillfire_test::screens {

// Work RAM of the screens
constexpr uint16_t LIST_ENTRY = 0xDF00, LIST_MSG_INDEX = 0xDF01, LIST_PAGE_BASE = 0xDF02, LIST_ROW = 0xDF03;
constexpr uint16_t LIST_CELL_PTR = 0xDF04, LIST_DIGIT_HI = 0xDF06, LIST_DIGIT_LO = 0xDF07;
constexpr uint16_t LIST_BLINK_TIMER = 0xDF08, LIST_BLINK_PHASE = 0xDF09, LIST_SOURCE = 0xDF0A;
constexpr uint16_t LIST_INC_COUNT = 0xDF0B, LIST_DEC_COUNT = 0xDF0C;
constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_BANK = 0xC807, TEXT_STATE = 0xC808;
constexpr uint16_t TEXT_PTR = 0xC810, NAME_BUFFER = 0xC0C8, WORK_BUFFER = 0xC0A0, MENU_CURSOR = 0xC8B0;
constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876, SAVED_GAME_STATE = 0xC89B;
constexpr uint16_t LCDC_SHADOW = 0xC88E, CURRENT_MUSIC = 0xC8A3, MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6;
constexpr uint16_t SND_LAST_SOUND = 0xDCF8;

constexpr uint8_t MESSAGE_LIST = 6, PICTURE = 7, RECORD_MENU = 4;
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;

inline uint8_t vram(const GuestMachine& m, uint16_t address) { return m.ctx().vram[address - 0x8000]; }
inline std::vector<uint8_t> vram_bytes(const GuestMachine& m, uint16_t address, size_t count) {
    const uint8_t* p = m.ctx().vram + (address - 0x8000);
    return {p, p + count};
}

// Both machines of one model, idling in the main loop with state 2 set up,
// the joypad read from `pad`.
class ScreenPair {
  public:
    explicit ScreenPair(uint32_t model)
        : interpreted(GuestPath::Interpreted, options(model)),
          translated(GuestPath::Translated, options(model)),
          model_(model) {
        start();
    }
    ScreenPair(const ScreenPair&) = delete;
    ScreenPair& operator=(const ScreenPair&) = delete;

    // Fresh machines, as the constructor leaves them.
    void restart() {
        interpreted = GuestMachine(GuestPath::Interpreted, options(model_));
        translated = GuestMachine(GuestPath::Translated, options(model_));
        hold(0);
        frames_ = 0;
        start();
    }

    GuestMachine interpreted;
    GuestMachine translated;

    // Applies a step to both machines.
    template <typename Step>
    void both(Step step) {
        step(interpreted);
        step(translated);
    }

    // Buttons held from the next frame on (the game's button byte).
    void hold(uint8_t buttons) {
        pad_[0] = uint8_t(~buttons >> 4 & 0x0F);
        pad_[1] = uint8_t(~buttons & 0x0F);
    }

    // One frame on both; the pictures must agree.
    void frame() {
        interpreted.run_frames(1);
        translated.run_frames(1);
        ++frames_;
        ASSERT_EQ(picture_hash(interpreted), picture_hash(translated)) << "frame " << frames_;
    }
    void frames(int n) {
        for (int i = 0; i < n && !testing::Test::HasFatalFailure(); ++i) frame();
    }
    void press(uint8_t buttons) {
        hold(buttons);
        frame();
        hold(0);
    }

    // Frames until `done` holds on the translated machine (at most `limit`);
    // the count run.
    template <typename Done>
    int frames_until(Done done, int limit) {
        int n = 0;
        while (n < limit && !done(translated) && !testing::Test::HasFatalFailure()) frame(), ++n;
        return n;
    }

    // The two machines alike in every field.
    std::string difference() { return first_difference(interpreted, {}, translated, {}); }

  private:
    void start() {
        for (GuestMachine* m : {&interpreted, &translated}) {
            m->ctx().joypad_state = pad_;
            frame::enter_main_loop(*m);
        }
    }
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }
    uint32_t model_;
    uint8_t pad_[2] = {0x0F, 0x0F};
    int frames_ = 0;
};

}  // namespace quillfire_test::screens
