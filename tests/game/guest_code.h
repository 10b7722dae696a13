// Small SM83 routines that tests put in work RAM: callers, tables and targets
// for the game's routines, and runs up to a line or a mode of the picture
// processor. The RAM executor runs them on both paths.
//
//     GuestCode c(0xD400);
//     c.ld_hl(0xD500).ld_b(9).rst(0x10).ret();
//     c.put(m);
//     m.call(0x00, c.origin());
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test {

// Code assembled by hand at an origin in work RAM.
class GuestCode {
  public:
    explicit GuestCode(uint16_t origin) : origin_(origin) {}
    uint16_t origin() const { return origin_; }
    uint16_t here() const { return uint16_t(origin_ + bytes_.size()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    void put(GuestMachine& m) const { m.write(origin_, bytes_); }

    GuestCode& op(std::initializer_list<uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes);
        return *this;
    }
    GuestCode& word(uint16_t w) { return op({uint8_t(w), uint8_t(w >> 8)}); }

    GuestCode& ld_hl(uint16_t nn) { return op({0x21}).word(nn); }
    GuestCode& ld_de(uint16_t nn) { return op({0x11}).word(nn); }
    GuestCode& ld_a(uint8_t n) { return op({0x3E, n}); }
    GuestCode& ld_b(uint8_t n) { return op({0x06, n}); }
    GuestCode& ld_c(uint8_t n) { return op({0x0E, n}); }
    GuestCode& load_a(uint16_t nn) { return op({0xFA}).word(nn); }   // ld a, [nn]
    GuestCode& store_a(uint16_t nn) { return op({0xEA}).word(nn); }  // ld [nn], a
    GuestCode& call(uint16_t nn) { return op({0xCD}).word(nn); }
    GuestCode& rst(uint8_t vector) { return op({uint8_t(0xC7 | vector)}); }
    GuestCode& push_af() { return op({0xF5}); }
    GuestCode& pop_af() { return op({0xF1}); }
    GuestCode& di() { return op({0xF3}); }
    GuestCode& ret() { return op({0xC9}); }
    // ld hl, sp+0, then C bytes from [HL] to DE upward.
    GuestCode& copy_stack_to(uint16_t to, uint8_t count) {
        op({0xF8, 0x00}).ld_de(to).ld_c(count);
        return op({0x2A, 0x12, 0x13, 0x0D, 0x20, 0xFA});  // ld a,[hli]; ld [de],a; inc de; dec c; jr nz
    }

  private:
    uint16_t origin_;
    std::vector<uint8_t> bytes_;
};

// Where the runs below keep their loop: next to the harness's sentinel, in
// work RAM that no cell of the game names.
constexpr uint16_t RUN_UNTIL_ROUTINE = 0xDE00;

// Runs until LY reads `line`; the machine then stands a few cycles into it.
// A and the flags change. False when the line does not come (the LCD is off).
inline bool run_until_line(GuestMachine& m, uint8_t line) {
    GuestCode c(RUN_UNTIL_ROUTINE);
    c.op({0xF0, 0x44, 0xFE, line, 0x20, 0xFA}).ret();  // ldh a,[LY]; cp line; jr nz
    c.put(m);
    return m.call(0x00, c.origin(), 2 * 70224).returned;
}

// Runs until STAT reports `mode`, as run_until_line.
inline bool run_until_mode(GuestMachine& m, uint8_t mode) {
    GuestCode c(RUN_UNTIL_ROUTINE);
    c.op({0xF0, 0x41, 0xE6, 0x03, 0xFE, mode, 0x20, 0xF8}).ret();  // ldh a,[STAT]; and 3; cp mode; jr nz
    c.put(m);
    return m.call(0x00, c.origin(), 2 * 70224).returned;
}

// Replaces bytes of this machine's copy of the image, for stand-ins and
// changed data (bytes no translated routine covers run in the interpreter on
// both paths). Dispatch admits the translated
// routines once, by the image's hash, at the first ROM address it runs:
// write_rom() only after the machine has run ROM code; patch_rom() runs a ROM
// routine first so that the change comes after that check.
inline void write_rom(GuestMachine& m, uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    uint8_t* at = m.ctx().rom + bank * 0x4000 + (address - (bank ? 0x4000 : 0));
    for (size_t i = 0; i < bytes.size(); ++i) at[i] = bytes[i];
}
inline void patch_rom(GuestMachine& m, uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    m.call(0x00, 0x15AE);  // func_15ae: returns at once while the LCD is off
    write_rom(m, bank, address, bytes);
}
inline uint8_t rom_byte(const GuestMachine& m, uint8_t bank, uint16_t address) {
    return m.ctx().rom[bank * 0x4000 + (address - (bank ? 0x4000 : 0))];
}

}  // namespace quillfire_test
