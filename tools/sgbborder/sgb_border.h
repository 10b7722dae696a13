// Super Game Boy borders from their text form into the block that a border
// bank holds from $4001: 256 tiles of 32 bytes (4 bits a pixel, the adapter's
// planar format), the 32 x 28 map of 16-bit entries, $100 filler bytes of
// $FF, and palettes 4-7 of 16 colours.
//
// Text form, one statement a line; `#` starts a comment:
//   palette N c0 .. c15     palette N (4-7): 16 colours, 15-bit, in hex
//   tile NAME               the next 8 lines: 8 pixels each, colours 0-F
//                           in hex ('.' is 0); tiles are numbered from 1 in
//                           the order given, tile 0 is blank
//   key C NAME P [h] [v]    map character C: tile NAME with palette P
//                           (4-7), flipped horizontally (h) or vertically (v)
//   map                     the next 28 lines: 32 map characters each; '.'
//                           is tile 0 with palette 4
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sgb_border {

constexpr size_t TILES_SIZE = 256 * 32, MAP_SIZE = 32 * 28 * 2, FILLER_SIZE = 0x100, PALETTES_SIZE = 4 * 16 * 2;
constexpr size_t BLOCK_SIZE = TILES_SIZE + MAP_SIZE + FILLER_SIZE + PALETTES_SIZE;

// Converts the text; on failure returns false with `error` naming the line.
bool convert(const std::string& text, std::vector<uint8_t>* block, std::string* error);

}  // namespace sgb_border
