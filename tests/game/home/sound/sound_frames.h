// Frame runs of the sound requests on both paths: in each frame the driver
// runs, then the request dispatch, as the VBlank handler calls them, on the
// tracks of the image.
//
//     SoundFrames run;
//     run.request_song(0x20);
//     run.frame();                  // the dispatch starts the song
//     run.frame();                  // the driver plays its first notes
//     EXPECT_TRUE(run.slot_busy(2));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace quillfire_test {

constexpr uint16_t MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6, CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4,
                   LAST_SOUND = 0xDCF8;
constexpr uint16_t SLOTS = 0xDC00, SLOT_SIZE = 0x1C;
constexpr uint8_t NO_REQUEST = 0xFF;

class SoundFrames {
  public:
    GuestMachinePair pair;

    // Both machines with the LCD on, the mailboxes empty and the driver reset,
    // as the start-up leaves them.
    explicit SoundFrames(uint32_t model = GB_MODEL_CGB) : pair(GuestOptions{.model = model, .audio = true}) {
        pair.both([](GuestMachine& m) {
            m.write8(0xFF40, 0x91);
            m.write8(0xFF26, 0x00);
            m.write8(MUSIC_REQUEST, NO_REQUEST);
            m.write8(SFX_REQUEST, NO_REQUEST);
        });
        call(0x2503);
    }

    void request_song(uint8_t n) {
        pair.both([n](GuestMachine& m) { m.write8(MUSIC_REQUEST, n); });
    }
    void request_effect(uint8_t n) {
        pair.both([n](GuestMachine& m) { m.write8(SFX_REQUEST, n); });
    }

    // One frame: with `in_vblank`, up to the start of the next VBlank; then the
    // driver and the dispatch. Whether the dispatch left interrupts enabled.
    bool frame(bool in_vblank = true) {
        if (in_vblank) {
            pair.both([](GuestMachine& m) {
                EXPECT_TRUE(run_until_line(m, 0));
                EXPECT_TRUE(run_until_line(m, 144));
            });
        }
        call(0x2645);
        pair.both([](GuestMachine& m) { m.ctx().ime = 0; });
        call(0x1683);
        return pair.translated.ctx().ime != 0 && pair.interpreted.ctx().ime != 0;
    }
    void frames(int count, bool in_vblank = true) {
        for (int i = 0; i < count; ++i) frame(in_vblank);
    }
    // The driver alone, as a frame with nothing requested would run it.
    void driver() { call(0x2645); }

    void call(uint16_t address) {
        const GuestCallPair r = pair.call(0x00, address);
        EXPECT_EQ(r.difference, "") << std::hex << address;
        EXPECT_TRUE(r.translated.returned) << std::hex << address;
    }

    uint8_t byte(uint16_t address) { return pair.translated.read8(address); }
    bool slot_busy(int slot) {
        const uint16_t at = uint16_t(SLOTS + slot * SLOT_SIZE);
        return (byte(at) & byte(uint16_t(at + 1))) != 0xFF;
    }
    // Bit n set while slot n is busy.
    uint8_t busy_slots() {
        uint8_t bits = 0;
        for (int s = 0; s < 6; ++s) bits |= uint8_t(slot_busy(s) << s);
        return bits;
    }
    std::vector<uint8_t> slots() { return pair.translated.read(SLOTS, 6 * SLOT_SIZE); }
};

}  // namespace quillfire_test
