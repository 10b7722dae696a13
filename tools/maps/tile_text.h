// Tile text: 8x8 tiles of the Game Boy's 2-bit format written as colour
// digits. A tile is 8 lines of 8 digits 0-3, the leftmost pixel first; `#`
// starts a comment and blank lines are skipped. Each tile becomes 16 bytes:
// per row the low bit-plane byte, then the high one, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sm83maps {

constexpr size_t TILE_BYTES = 16;

struct TileOptions {
    std::optional<int> count;  // tiles in the output, the rest filled; default: the tiles given
    int fill = 0;              // colour of the filled tiles
};

// Converts tile text into tile data. False, with "line N: reason" (or the
// reason alone) in `error`, when the text or the options do not fit.
bool convert_tile_text(std::string_view text, const TileOptions& options, std::vector<uint8_t>* tiles,
                       std::string* error);

}  // namespace sm83maps
