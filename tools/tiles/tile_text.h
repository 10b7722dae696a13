// Tile text: 8x8 tiles of the Game Boy's 2-bit format written as colour
// digits. A tile is 8 lines of 8 digits 0-3, the leftmost pixel first; `#`
// starts a comment, blank lines are skipped. A line `@ N` (decimal or $hex)
// gives the number of the tile that follows; without one a tile follows the
// one before. Each tile becomes 16 bytes: per row the low bit-plane byte,
// then the high one, bit 7 the leftmost pixel.
//
// A picture of W x H tiles may be drawn whole: a line `picture W H` (1-32
// each), then 8 x H lines of 8 x W digits. It becomes W x H tiles, row by row
// from the top left, numbered on from the tile before.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sm83tiles {

struct Options {
    int base = 0;              // number of the first tile of the output
    std::optional<int> count;  // tiles in the output; default up to the last one given
    std::optional<int> fill;   // colour of the tiles not given; without it every tile must be given
    std::array<uint8_t, 4> colours = {0, 1, 2, 3};  // digit d is written as colour colours[d]
};

constexpr size_t TILE_BYTES = 16;

// One input: its name in messages and its text.
struct Source {
    std::string name;
    std::string_view text;
};

// Converts tile text into tile data; several sources are read as one, the
// tiles of each following those of the one before. False, with "name:line:
// reason" (or the reason alone) in `error`, when the text or the options do
// not fit.
bool convert(std::span<const Source> sources, const Options& options, std::vector<uint8_t>* tiles, std::string* error);
bool convert(std::string_view text, const Options& options, std::vector<uint8_t>* tiles, std::string* error);

}  // namespace sm83tiles
