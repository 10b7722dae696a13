// Runs of the sound driver, one call of func_2645 per frame, on both paths,
// with tracks written in the track language and put in work RAM, where the
// driver reads them whatever bank it maps.
//
//     SoundRun run;
//     run.start(2, PULSE1, "tempo 0\nvolume 15\nnote C4 2\nend");
//     std::vector<Access> writes = run.frame();  // observed build: the sound register writes
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "sound_bank.h"

namespace quillfire_test {

enum SoundChannel : uint8_t { PULSE1 = 0, PULSE2 = 1, WAVE = 2, NOISE = 3 };

constexpr uint16_t SOUND_CHANNELS = 0xDC00, SOUND_SLOT_SIZE = 0x1C, LOOP_RECORDS = 0xDCA8;
constexpr uint16_t SND_CLAIMED = 0xDCF0, SND_NR51_SHADOW = 0xDCF1, SND_FRAME = 0xDCF6, SND_CUR_SLOT = 0xDCF7,
                   SND_LAST_SOUND = 0xDCF8, SND_TEMPO_SYNC_MASK = 0xDCFA, SND_TEMPO_SYNC_VALUE = 0xDCFB,
                   SND_SLOTS_TICKED = 0xDCFC, SND_FIRST_SLOT = 0xDCFD, SND_SAVED_NR51 = 0xDCFE,
                   SND_WAVE_LOADED = 0xDCFF, SND_GLOBAL_SELECT = 0xDD00, SND_WAVE_RELOAD = 0xDD01;
constexpr uint16_t NR10 = 0xFF10, NR11 = 0xFF11, NR12 = 0xFF12, NR13 = 0xFF13, NR14 = 0xFF14, NR21 = 0xFF16,
                   NR22 = 0xFF17, NR23 = 0xFF18, NR24 = 0xFF19, NR30 = 0xFF1A, NR31 = 0xFF1B, NR32 = 0xFF1C,
                   NR33 = 0xFF1D, NR34 = 0xFF1E, NR41 = 0xFF20, NR42 = 0xFF21, NR43 = 0xFF22, NR44 = 0xFF23,
                   NR50 = 0xFF24, NR51 = 0xFF25, NR52 = 0xFF26, WAVE_RAM = 0xFF30;

// Offsets of the fields of a channel slot.
enum SlotField : uint8_t {
    EVENT_INDEX = 0,
    CHANNEL_BITS = 2,
    TRACK_ADDR = 3,
    TRACK_BANK = 5,
    VOICE_BITS = 6,
    TEMPO_ACC = 7,
    ENVELOPE = 8,
    NOTE_TIMER = 9,
    SWEEP_WAVE = 10,
    SPARE = 11,
    BRANCH_SELECT = 12,
    CURVE_NUMBER = 13,
    CURVE_LENGTH = 14,
    NOTE_FRAMES = 15,
    SLIDE_STEPS = 16,
    SLIDE_INTERVAL = 17,
    SLIDE_TIMER = 18,
    FREQ_LO = 19,
    FREQ_HI = 20,
    ECHO_SCALE = 21,
    PANNING = 22,
    VIBRATO_DELAY = 23,
    VIBRATO_TIMER = 24,
    CURVE_TABLE = 25,
    ECHO_TIMER = 26,
    ECHO_CTL = 27
};

constexpr uint16_t slot_address(int slot, int field = 0) {
    return uint16_t(SOUND_CHANNELS + slot * SOUND_SLOT_SIZE + field);
}

// The bytes of one track, its header and events, from the lines of its body.
inline std::vector<uint8_t> track_bytes(const std::string& body) {
    sm83tracks::SoundBank bank;
    std::string error;
    EXPECT_TRUE(sm83tracks::parse_sound_bank("track fixture\n" + body + "\n", &bank, &error)) << error;
    return bank.tracks.empty() ? std::vector<uint8_t>{} : bank.tracks[0].bytes;
}

class SoundRun {
  public:
    GuestMachinePair pair{GuestOptions{.audio = true}};

    // Both machines with the LCD on, the sound unit powered off and on again
    // (every channel register 0) by the driver reset.
    SoundRun() {
        pair.both([](GuestMachine& m) {
            m.write8(0xFF40, 0x91);
            m.write8(NR52, 0x00);
        });
        const GuestCallPair r = pair.call(0x00, 0x2503);
        EXPECT_EQ(r.difference, "");
    }

    // The track at `address` in slot `slot` on `channel`, primed as the sound start primes it.
    void start(int slot, uint8_t channel, const std::string& body, uint16_t address = default_address(0)) {
        start_bytes(slot, channel, track_bytes(body), address);
    }
    void start_bytes(int slot, uint8_t channel, const std::vector<uint8_t>& track, uint16_t address) {
        pair.both([&](GuestMachine& m) {
            m.write(address, track);
            m.fill(slot_address(slot), SOUND_SLOT_SIZE, 0x00);
            m.write8(slot_address(slot, CHANNEL_BITS), channel);
            m.write8(slot_address(slot, TRACK_ADDR), uint8_t(address));
            m.write8(slot_address(slot, TRACK_ADDR + 1), uint8_t(address >> 8));
            m.write8(slot_address(slot, TRACK_BANK), 0x70);
            m.write8(slot_address(slot, SWEEP_WAVE), 0xFF);
        });
    }
    static constexpr uint16_t default_address(int n) { return uint16_t(0xD000 + 0x200 * n); }

    // One driver run; with `in_vblank`, at the start of the next VBlank. The
    // sound register writes of the run (observed build; empty otherwise).
    std::vector<Access> frame(bool in_vblank = true) {
        if (in_vblank) {
            pair.both([](GuestMachine& m) {
                EXPECT_TRUE(run_until_line(m, 0));
                EXPECT_TRUE(run_until_line(m, 144));
            });
        }
        pair.both([](GuestMachine& m) { m.record_bus_accesses(true); });
        const GuestCallPair r = pair.call(0x00, 0x2645);
        EXPECT_EQ(r.difference, "");
        EXPECT_TRUE(r.translated.returned);
        return without_cycles(accesses_to(pair.translated.bus_writes(), 0xFF10, 0xFF3F, true));
    }
    // `count` runs; the writes of all of them.
    std::vector<Access> frames(int count, bool in_vblank = true) {
        std::vector<Access> all;
        for (int i = 0; i < count; ++i) {
            const std::vector<Access> one = frame(in_vblank);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }

    uint8_t byte(uint16_t address) { return pair.translated.read8(address); }
    uint8_t field(int slot, SlotField f) { return byte(slot_address(slot, f)); }
    uint16_t event_index(int slot) { return uint16_t(field(slot, EVENT_INDEX) | byte(slot_address(slot, 1)) << 8); }
};

}  // namespace quillfire_test
