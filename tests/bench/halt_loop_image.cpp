#include "tests/bench/halt_loop_image.h"

#include <cstddef>
#include <initializer_list>

namespace {

void put(std::vector<uint8_t>& rom, size_t offset, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) rom[offset++] = b;
}

}  // namespace

std::vector<uint8_t> make_halt_loop_image(bool double_speed) {
    std::vector<uint8_t> rom(0x8000, 0x00);
    put(rom, 0x0040, {0xC3, 0x00, 0x02});        // VBlank: jp $0200
    put(rom, 0x0050, {0xC3, 0x20, 0x02});        // timer: jp $0220
    put(rom, 0x0100, {0x00, 0xC3, 0x50, 0x01});  // nop; jp $0150
    const char title[] = "HALTLOOP";
    for (size_t i = 0; i < sizeof title - 1; ++i) rom[0x134 + i] = uint8_t(title[i]);
    rom[0x143] = double_speed ? 0x80 : 0x00;

    size_t pc = 0x0150;
    put(rom, pc, {0xF3, 0x31, 0xFE, 0xFF});  // di; ld sp,$FFFE
    pc += 4;
    if (double_speed) {
        put(rom, pc, {0x3E, 0x01, 0xE0, 0x4D, 0x10, 0x00});  // ld a,1; ldh [KEY1],a; stop
        pc += 6;
    }
    put(rom, pc,
        {
            0x3E, 0xC0, 0xE0, 0x06,  // ld a,$C0; ldh [TMA],a: an overflow every 64 counts
            0x3E, 0x04, 0xE0, 0x07,  // ld a,$04; ldh [TAC],a: timer on, slowest clock
            0x3E, 0x05, 0xE0, 0xFF,  // ld a,$05; ldh [IE],a: VBlank and timer
            0xAF, 0xE0, 0x0F,        // xor a; ldh [IF],a
            0xFB,                    // ei
            0x76, 0x00, 0x18, 0xFC,  // loop: halt; nop; jr loop
        });
    // VBlank: scroll the background by one pixel.
    // push af; ldh a,[SCX]; inc a; ldh [SCX],a; pop af; reti
    put(rom, 0x0200, {0xF5, 0xF0, 0x43, 0x3C, 0xE0, 0x43, 0xF1, 0xD9});
    // Timer: count the overflows in HRAM.
    // push af; ldh a,[$FF80]; inc a; ldh [$FF80],a; pop af; reti
    put(rom, 0x0220, {0xF5, 0xF0, 0x80, 0x3C, 0xE0, 0x80, 0xF1, 0xD9});
    return rom;
}
