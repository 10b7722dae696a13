// The compressor of the cartridge's LZ block format: a 16-bit little-endian
// unpacked length, the block's escape byte, then a token stream. A token is a
// literal byte (any byte but the escape) or a copy: the escape, X and Y, and
// an extension byte N when the low nibble of Y is $F. A copy takes its bytes
// from position ((Y >> 4) << 8 | X) of the output; its count is (Y & $F) + 4,
// or (N + $13) & $FF with nibble $F. Positions at or past the output's length
// read as zero, and the position after $FFF is $000.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sm83lz {

constexpr size_t MAX_UNPACKED_LENGTH = 0xFFFF;
constexpr uint32_t WINDOW = 0x1000;  // copy positions are 12-bit
constexpr uint32_t MIN_COPY = 4;     // the shortest copy without an extension byte
constexpr uint32_t MAX_COPY = 255;   // the longest copy this compressor writes

// Compresses `data` (1 to MAX_UNPACKED_LENGTH bytes) into one block. The
// escape is the lowest byte value that `data` does not hold; when it holds
// all 256, the escape is 0 and its zeros come from copies of the zero
// region, which needs data shorter than the 4 KiB window. Copies read only
// output already produced and never pass the end. The same data always gives
// the same block. False, with the reason in `error`, when the data cannot be
// encoded.
bool compress(std::span<const uint8_t> data, std::vector<uint8_t>* block, std::string* error);

}  // namespace sm83lz
