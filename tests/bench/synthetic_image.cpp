// Writes a 2 MiB cartridge image whose every bank is filled with code, and
// its map, to measure what translating and compiling a full image costs.
// Routines of 10-60 instructions of every kind end in RET; loops jump back
// within their routine, calls go to earlier routines of the bank or of bank 0.
//   synthetic_image <image.gb> <image.map>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "runtime/sm83_opcodes.h"

namespace {

constexpr uint32_t BANKS = 128;
constexpr uint32_t BANK_SIZE = 0x4000;

struct Writer {
    std::vector<uint8_t> image = std::vector<uint8_t>(BANKS * BANK_SIZE, 0x00);
    std::string map;

    void code(uint32_t bank, uint32_t address, const uint8_t* bytes, uint32_t length) {
        const uint32_t offset = bank * BANK_SIZE + (address & 0x3FFF);
        for (uint32_t i = 0; i < length; ++i) image[offset + i] = bytes[i];
        char line[48];
        std::snprintf(line, sizeof line, "code %02X:%04X %u\n", bank, address, length);
        map += line;
    }
};

// Opcodes that a routine body may use freely: everything but transfers, HALT,
// STOP, DI/EI, the stack pointer loads and the unused ones.
std::vector<uint8_t> plain_opcodes() {
    std::vector<uint8_t> ops;
    for (int op = 0; op < 256; ++op) {
        const GBOpcodeInfo& info = GB_OPCODES[op];
        if (info.timing == GB_TIMING_UNUSED || info.flow != GB_FLOW_NEXT || op == 0x10 || op == 0x31 || op == 0xF9 ||
            op == 0xE8 || op == 0xF3 || op == 0xFB || op == 0xC1 || op == 0xD1 || op == 0xE1 || op == 0xF1 ||
            op == 0xC5 || op == 0xD5 || op == 0xE5 || op == 0xF5 || op == 0x33 || op == 0x3B) {
            continue;
        }
        ops.push_back(uint8_t(op));
    }
    return ops;
}

void fill_bank(Writer& w, uint32_t bank, std::mt19937& rng, const std::vector<uint8_t>& ops,
               std::vector<uint16_t>& bank0_routines) {
    const uint32_t start = bank == 0 ? 0x0150 : 0x4000;
    const uint32_t end = bank == 0 ? 0x4000 : 0x8000;
    std::vector<uint16_t> routines;
    uint32_t at = start;
    while (at + 8 < end) {
        routines.push_back(uint16_t(at));
        std::vector<uint16_t> starts;
        const int length = 10 + int(rng() % 50);
        for (int i = 0; i < length && at + 8 < end; ++i) {
            uint8_t bytes[3] = {0, 0, 0};
            uint32_t size = 1;
            const uint32_t kind = rng() % 16;
            if (kind == 0 && !starts.empty()) {  // a loop back within the routine
                const uint16_t target = starts[rng() % starts.size()];
                const int offset = int(target) - int(at + 2);
                if (offset >= -128) {
                    bytes[0] = uint8_t(0x20 + 8 * (rng() % 4));
                    bytes[1] = uint8_t(int8_t(offset));
                    size = 2;
                }
            } else if (kind == 1) {  // a call of an earlier routine
                const std::vector<uint16_t>& pool = (rng() % 2 || bank == 0) ? routines : bank0_routines;
                if (!pool.empty()) {
                    const uint16_t target = pool[rng() % pool.size()];
                    bytes[0] = rng() % 2 ? 0xCD : uint8_t(0xC4 + 8 * (rng() % 4));
                    bytes[1] = uint8_t(target);
                    bytes[2] = uint8_t(target >> 8);
                    size = 3;
                }
            } else if (kind == 2) {  // a CB instruction
                bytes[0] = 0xCB;
                bytes[1] = uint8_t(rng());
                size = 2;
            } else if (kind == 3) {
                bytes[0] = uint8_t(0xC0 + 8 * (rng() % 4));  // RET cc
            }
            if (size == 1 && kind != 3) {
                bytes[0] = ops[rng() % ops.size()];
                size = GB_OPCODES[bytes[0]].length;
                for (uint32_t k = 1; k < size; ++k) bytes[k] = uint8_t(rng());
            }
            starts.push_back(uint16_t(at));
            w.code(bank, at, bytes, size);
            at += size;
        }
        const uint8_t ret = 0xC9;
        w.code(bank, at, &ret, 1);
        at += 1;
    }
    while (at < end) {  // the last few bytes: NOPs
        const uint8_t nop = 0x00;
        w.code(bank, at, &nop, 1);
        ++at;
    }
    if (bank == 0) bank0_routines = routines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: synthetic_image <image.gb> <image.map>\n", stderr);
        return 2;
    }
    Writer w;
    std::mt19937 rng(12345);
    const std::vector<uint8_t> ops = plain_opcodes();
    w.map = "# sm83asm map 2\nimage " + std::to_string(BANKS * BANK_SIZE) + " " + std::to_string(BANKS) + "\n";
    // $0000-$014F: vectors that return and the header (MBC5, 2 MiB).
    for (uint32_t a = 0; a < 0x68; a += 8) {
        const uint8_t ret = a < 0x40 ? 0xC9 : 0xD9;
        w.code(0, a, &ret, 1);
    }
    const uint8_t entry[4] = {0x00, 0xC3, 0x50, 0x01};
    w.code(0, 0x0100, entry, 1);
    w.code(0, 0x0101, entry + 1, 3);
    w.image[0x147] = 0x19;
    w.image[0x148] = 0x06;
    std::vector<uint16_t> bank0_routines;
    for (uint32_t bank = 0; bank < BANKS; ++bank) fill_bank(w, bank, rng, ops, bank0_routines);
    w.map += "end\n";
    std::ofstream image(argv[1], std::ios::binary | std::ios::trunc);
    image.write(reinterpret_cast<const char*>(w.image.data()), std::streamsize(w.image.size()));
    std::ofstream map(argv[2], std::ios::trunc);
    map << w.map;
    if (!image || !map) {
        std::fputs("synthetic_image: cannot write the outputs\n", stderr);
        return 2;
    }
    return 0;
}
