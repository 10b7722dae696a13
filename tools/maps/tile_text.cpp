/*
 * Packs each row of digits into two bytes as soon as its line is read, and checks for whole tiles
 * only after the last line. Padding up to the requested count comes last, so it starts on a tile
 * boundary. A failure leaves the bytes packed so far in the output.
 */
#include "tile_text.h"

namespace sm83maps {

namespace {

std::string_view strip(std::string_view line) {
    // Cut before trimming, so blanks between the digits and `#` go too.
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// Needs eight digits 0-3, which the caller has checked: `01230000` gives low $50, high $30.
void append_row(const std::string_view digits, std::vector<uint8_t>* tiles) {
    uint8_t low = 0, high = 0;
    for (int i = 0; i < 8; ++i) {
        const int colour = digits[i] - '0';
        low = uint8_t(low << 1 | (colour & 1));
        high = uint8_t(high << 1 | (colour >> 1));
    }
    tiles->push_back(low);
    tiles->push_back(high);
}

}  // namespace

bool convert_tile_text(std::string_view text, const TileOptions& options, std::vector<uint8_t>* tiles,
                       std::string* error) {
    tiles->clear();
    int line_number = 0, rows = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = strip(text.substr(0, end));
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;
        if (line.empty()) continue;
        if (line.size() != 8 || line.find_first_not_of("0123") != std::string_view::npos) {
            *error = "line " + std::to_string(line_number) + ": a tile row is 8 digits 0-3";
            return false;
        }
        append_row(line, tiles);
        ++rows;
    }
    // Blank lines do not close a tile: 20 rows fail with 4 of 8.
    if (rows % 8 != 0) {
        *error = "the last tile has " + std::to_string(rows % 8) + " of its 8 rows";
        return false;
    }
    if (options.fill < 0 || options.fill > 3) {
        *error = "the fill colour is 0-3";
        return false;
    }
    if (options.count) {
        const size_t wanted = size_t(*options.count) * TILE_BYTES;
        // A negative count wraps to a huge `wanted`, so its sign is tested separately.
        if (*options.count < 0 || tiles->size() > wanted) {
            *error = std::to_string(rows / 8) + " tiles given, more than the " + std::to_string(*options.count) +
                     " of the output";
            return false;
        }
        // Every pixel of a plane is alike: colour 2 repeats $00, $FF.
        const uint8_t low = (options.fill & 1) ? 0xFF : 0x00, high = (options.fill & 2) ? 0xFF : 0x00;
        while (tiles->size() < wanted) {
            tiles->push_back(low);
            tiles->push_back(high);
        }
    }
    return true;
}

}  // namespace sm83maps
