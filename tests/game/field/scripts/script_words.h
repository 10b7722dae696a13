// Scripts of a test's own for the command and wait tests: the words are put
// into the loaded image in free bytes of script bank $11 and named by the
// last, unwritten index of the interpreter's test group, so the command
// handlers fetch them as any script's. ScriptFrames runs the runner frame by
// frame on both paths.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace quillfire_test::field {

constexpr uint16_t SCRIPT_MOVER = 0xD081, SCRIPT_DX = 0xD082, SCRIPT_DY = 0xD084;
constexpr uint16_t FRAME_COUNTER = 0xC891, STATE_EXIT = 0xC876;
constexpr uint16_t PLAYER_FACING = 0xFF8E, PLAYER_FLAGS = 0xFF90, TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7;
constexpr uint16_t RNG_STATE = 0xC881, MATH_SCRATCH = 0xFFCD;
constexpr uint8_t INTERPRETER = 0x10, OWN_SCRIPT_BANK = 0x11, OWN_GROUP = 0x09, OWN_INDEX = 18;
constexpr uint16_t OWN_SCRIPT_AT = 0x7E00;  // free in bank $11
constexpr uint16_t RUNNER = 0x4001, START = 0x49B8;

// Flag bits of script_flags.
constexpr uint8_t RUNNING = 0x01, TICKS = 0x04, WALK = 0x08, RECORDS = 0x10, LOCK = 0x20, RECORDS2 = 0x40,
                  CAMERA = 0x80;

// A command word.
constexpr uint16_t cmd(uint8_t number) { return uint16_t(0xFF00 | number); }
constexpr uint16_t END = 0xFFFF;

inline uint16_t object_record(int n) { return uint16_t(OBJECT_LIST + 32 * (n - 1)); }

// `words` as the test group's script 18.
inline void load_script(GuestMachine& m, const std::vector<uint16_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) bytes.push_back(uint8_t(w)), bytes.push_back(uint8_t(w >> 8));
    patch_rom(m, OWN_SCRIPT_BANK, OWN_SCRIPT_AT, bytes);
    const uint16_t table = label_address("script_group_09");
    write_rom(m, OWN_SCRIPT_BANK, uint16_t(table + 2 * OWN_INDEX), {uint8_t(OWN_SCRIPT_AT), uint8_t(OWN_SCRIPT_AT >> 8)});
    m.write8(SCRIPT_GROUP, OWN_GROUP), m.write8(SCRIPT_INDEX, OWN_INDEX);
}

// A quiet lit field (no window, fade, text or transition), the player at
// (0x200, 0x180) facing down, the object list empty, script `words` loaded.
inline void quiet_script_field(GuestMachine& m, const std::vector<uint16_t>& words) {
    fill_ram(m, 0x00);
    sane_field(m, 0, 1, 1);
    write16(m, PLAYER_X, 0x200), write16(m, PLAYER_Y, 0x180);
    write16(m, SCROLL_X, 0x1A8), write16(m, SCROLL_Y, 0x138);
    load_script(m, words);
}

// An object record n of kind 0 (a standing person) at (x, y) facing `facing`.
inline void put_object(GuestMachine& m, int n, uint16_t x, uint16_t y, uint8_t facing) {
    const uint16_t r = object_record(n);
    m.fill(r, 32, 0x00);
    m.write8(r + 1, 0x0B);  // a walking person's sprite type
    m.write8(r + 6, facing);
    m.write8(r + 0x16, uint8_t(8 * n));
    write16(m, uint16_t(r + 0x18), x), write16(m, uint16_t(r + 0x1A), y);
    m.write8(uint16_t(r + 32), 0xFF);
}

// A running script whose words from index $FF on are `words` (the group
// table names $7C00 as its first word, so index $FF lies at $7DFE), with
// script_pc on index $FE: the next runner call runs index $FF.
inline void running_from_index_ff(GuestMachine& m, const std::vector<uint16_t>& words) {
    quiet_script_field(m, {END});
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) bytes.push_back(uint8_t(w)), bytes.push_back(uint8_t(w >> 8));
    patch_rom(m, OWN_SCRIPT_BANK, 0x7DFE, bytes);
    write_rom(m, OWN_SCRIPT_BANK, uint16_t(label_address("script_group_09") + 2 * OWN_INDEX), {0x00, 0x7C});
    write16(m, SCRIPT_PC, 0x00FE);
    m.write8(SCRIPT_FLAGS, RUNNING);
}

// Both paths, prepared alike, the script started, then runner frames.
class ScriptFrames {
  public:
    ScriptFrames(const std::vector<uint16_t>& words, const std::function<void(GuestMachine&)>& more = {}) {
        pair.both([&](GuestMachine& m) {
            quiet_script_field(m, words);
            if (more) more(m);
        });
        pair.interpreted.record_entry_trace(true);
        check(pair.call(INTERPRETER, START));
    }
    // One runner call in a frame whose frame_counter is `frame`.
    void frame(uint16_t frame) {
        pair.both([&](GuestMachine& m) { write16(m, FRAME_COUNTER, frame); });
        check(pair.call(INTERPRETER, RUNNER));
    }
    // Frames `first`, first + 1, ... while `going` holds, at most `limit`;
    // the number run.
    int frames_while(uint16_t first, const std::function<bool(GuestMachine&)>& going, int limit = 400) {
        int n = 0;
        while (n < limit && going(t())) frame(uint16_t(first + n++));
        return n;
    }
    GuestMachine& t() { return pair.translated; }
    uint8_t flags() { return t().read8(SCRIPT_FLAGS); }
    // How often the interpreted path's last call entered bank:address.
    int entered(uint8_t bank, uint16_t address) {
        int n = 0;
        bool inside = false;  // a run of the same place counts once
        for (const GuestEntry& e : pair.interpreted.entry_trace()) {
            const bool here = e.bank == bank && e.address == address;
            n += here && !inside;
            inside = here;
        }
        return n;
    }
    GuestMachinePair pair;

  private:
    void check(const GuestCallPair& r) {
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated.returned);
    }
};

}  // namespace quillfire_test::field
