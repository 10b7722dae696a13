/*
 * Unpacks a block token by token and reports how the stream ended. After the length and the escape
 * byte, any other byte is a literal, while the escape starts a copy from a position counted from
 * the output's start. decode runs unpack over freshly filled memory and collects the bytes
 * produced, even when the stream stops early.
 */
#include "lz_reference.h"

#include <memory>

namespace lz_reference {

Unpacked unpack(std::span<const uint8_t> block, AddressSpace& memory, uint16_t destination) {
    Unpacked r;
    if (block.size() < 3) return r;
    const uint16_t length = uint16_t(block[0] | block[1] << 8);
    const uint8_t escape = block[2];
    const uint16_t start = destination;
    const uint16_t end = uint16_t(start + length);
    size_t de = 3;
    uint16_t hl = destination;
    uint16_t bc = length;
    auto next = [&](uint8_t* byte) {
        if (de >= block.size()) return false;
        *byte = block[de++];
        return true;
    };
    for (;;) {
        uint8_t token;
        if (!next(&token)) break;
        if (token != escape) {
            memory[hl++] = token;
            ++r.produced;
            if (--bc == 0) {
                r.complete = true;
                break;
            }
            continue;
        }
        uint8_t x, y;
        if (!next(&x) || !next(&y)) break;
        uint8_t count = uint8_t((y & 0x0F) + 4);
        if (count == 0x13) {
            uint8_t n;
            if (!next(&n)) break;
            if (n > 0xEC) r.extension_above_ec = true;
            // The sum wraps at 8 bits: $ED gives 0, which the loop below counts down as 256, and
            // $EE gives 1.
            count = uint8_t(n + 0x13);
        }
        uint16_t d = uint16_t(start + ((y >> 4) << 8 | x));
        bool done = false;
        do {
            uint8_t byte;
            // Tested for every byte, since a copy can cross over midway. With length 8, positions
            // $FFE and $FFF read as zero, and the next one wraps to position 0.
            if (d >= end) {
                d = uint16_t(d - 0x1000);
                if (d < start) {
                    d = uint16_t(d + 0x1000);
                    byte = 0;
                } else {
                    byte = memory[d];
                }
            } else {
                byte = memory[d];
            }
            memory[hl++] = byte;
            ++r.produced;
            ++d;
            if (--bc == 0) {
                done = true;
                // `count` still includes the byte just written, so 1 means the copy ended exactly
                // at the length.
                r.last_copy_cut = count != 1;
                break;
            }
        } while (--count != 0);
        if (done) {
            r.complete = true;
            break;
        }
    }
    r.stream_used = de;
    r.end = hl;
    return r;
}

std::vector<uint8_t> decode(std::span<const uint8_t> block, uint16_t destination, uint8_t fill, Unpacked* result) {
    auto memory = std::make_unique<AddressSpace>();
    memory->fill(fill);
    const Unpacked r = unpack(block, *memory, destination);
    if (result) *result = r;
    std::vector<uint8_t> out(r.produced);
    for (size_t i = 0; i < r.produced; ++i) out[i] = (*memory)[uint16_t(destination + i)];
    return out;
}

}  // namespace lz_reference
