// A reference decoder of the cartridge's LZ block format, written apart from
// the compressor: it unpacks a block into a 64 KiB address space the way the
// bank-0 decompressors do, with their 16-bit counters and address arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lz_reference {

using AddressSpace = std::array<uint8_t, 0x10000>;

struct Unpacked {
    bool complete = false;            // the stream held every token the length asked for
    size_t stream_used = 0;           // bytes of the block read, header included
    size_t produced = 0;              // output bytes written
    uint16_t end = 0;                 // the destination pointer afterwards
    bool last_copy_cut = false;       // the final copy token asked for more bytes than were left
    bool extension_above_ec = false;  // some copy used an extension byte above $EC
};

// Unpacks `block` into `memory` from `destination`; memory outside the
// output keeps its bytes, and copies read whatever memory holds.
Unpacked unpack(std::span<const uint8_t> block, AddressSpace& memory, uint16_t destination);

// The bytes a block unpacks to at `destination`, over memory filled with `fill`.
std::vector<uint8_t> decode(std::span<const uint8_t> block, uint16_t destination, uint8_t fill,
                            Unpacked* result = nullptr);

}  // namespace lz_reference
