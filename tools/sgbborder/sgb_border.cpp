/*
 * Parses the border text in a single pass and writes each statement's data straight to its place
 * in a block of fixed size. Because nothing is looked up later, a tile must come before the keys
 * that name it, and a key before the map that uses it; palettes may stand anywhere between
 * statements. Tile and map statements read the lines after them by advancing the same line index
 * as the main loop. When conversion fails, the block may be partly filled.
 */
#include "sgb_border.h"

#include <array>
#include <cctype>
#include <map>
#include <sstream>

namespace sgb_border {
namespace {

// What one map character stands for: tile number 0 to 255, palette 4 to 7 and the two flips.
struct Key {
    int tile;
    int palette;
    bool hflip, vflip;
};

// Cuts at the first '#' and trims the end only. Leading spaces therefore count as columns in tile
// and map rows, and '#' cannot serve as a map character.
std::string strip_comment(const std::string& line) {
    const size_t hash = line.find('#');
    std::string s = hash == std::string::npos ? line : line.substr(0, hash);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// Gives -1 for a character that is no colour, which the caller turns into an error.
int hex_digit(char c) {
    if (c == '.') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One tile's 8 x 8 colour indices in the planar format: rows of planes 0
// and 1 first, then rows of planes 2 and 3.
void encode_tile(const std::array<std::array<int, 8>, 8>& pixels, uint8_t* out) {
    for (int row = 0; row < 8; ++row) {
        for (int plane = 0; plane < 4; ++plane) {
            uint8_t bits = 0;
            // The leftmost pixel goes to bit 7. Colour 5 at x = 0 sets $80 in planes 0 and 2 and
            // leaves planes 1 and 3 clear.
            for (int x = 0; x < 8; ++x) bits |= uint8_t(((pixels[row][x] >> plane) & 1) << (7 - x));
            // Each row takes two neighbouring bytes in each half of the tile: row 3 of plane 2
            // goes to 16 + 6 + 0 = 22.
            out[(plane / 2) * 16 + row * 2 + (plane % 2)] = bits;
        }
    }
}

}  // namespace

bool convert(const std::string& text, std::vector<uint8_t>* block, std::string* error) {
    // Starting from zero leaves tile 0, unused tiles and palettes that are not given at 0. Only
    // the filler, from offset 9984 up to 10240, differs.
    block->assign(BLOCK_SIZE, 0);
    std::fill(block->begin() + TILES_SIZE + MAP_SIZE, block->begin() + TILES_SIZE + MAP_SIZE + FILLER_SIZE, 0xFF);
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
    }
    std::map<std::string, int> tiles;
    std::map<char, Key> keys;
    bool have_map = false;
    // `index` counts from 0, while the message counts lines from 1.
    auto fail = [&](size_t index, const std::string& what) {
        *error = "line " + std::to_string(index + 1) + ": " + what;
        return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = strip_comment(lines[i]);
        std::istringstream words(line);
        std::string word;
        // Blank and comment lines are skipped between statements only. Inside a tile or a map such
        // a line counts as a row and fails the length test.
        if (!(words >> word)) continue;
        if (word == "palette") {
            int number = -1;
            if (!(words >> number) || number < 4 || number > 7) return fail(i, "palette number 4-7 expected");
            for (int c = 0; c < 16; ++c) {
                std::string colour;
                if (!(words >> colour)) return fail(i, "16 colours expected");
                size_t used = 0;
                unsigned long value = 0;
                try {
                    value = std::stoul(colour, &used, 16);
                } catch (...) {
                    used = 0;
                }
                // A colour that made std::stoul throw has `used` set to 0, which cannot equal the
                // size of a word just read, so this one test covers both kinds of error.
                if (used != colour.size() || value > 0x7FFF) return fail(i, "bad colour '" + colour + "'");
                // Colour 2 of palette 5 lands at 10240 + 32 + 4 = 10276, low byte first. A palette
                // given again overwrites the earlier one.
                const size_t at = TILES_SIZE + MAP_SIZE + FILLER_SIZE + (number - 4) * 32 + c * 2;
                (*block)[at] = uint8_t(value);
                (*block)[at + 1] = uint8_t(value >> 8);
            }
            if (words >> word) return fail(i, "more than 16 colours");
        } else if (word == "tile") {
            std::string name;
            if (!(words >> name)) return fail(i, "tile name expected");
            if (tiles.count(name)) return fail(i, "tile '" + name + "' given twice");
            // Numbering starts at 1 to keep tile 0 blank, and 255 is the last number that fits the
            // tile area.
            const int number = int(tiles.size()) + 1;
            if (number > 255) return fail(i, "more than 255 tiles");
            std::array<std::array<int, 8>, 8> pixels{};
            for (int row = 0; row < 8; ++row) {
                // The increment moves the main loop's index too, so rows are not read again as
                // statements. When the text ends early, the error names its last line.
                if (++i >= lines.size()) return fail(i - 1, "tile '" + name + "' needs 8 rows");
                const std::string r = strip_comment(lines[i]);
                if (r.size() != 8) return fail(i, "a tile row has 8 pixels");
                for (int x = 0; x < 8; ++x) {
                    pixels[row][x] = hex_digit(r[x]);
                    if (pixels[row][x] < 0) return fail(i, "pixel colours are 0-F or '.'");
                }
            }
            tiles[name] = number;
            encode_tile(pixels, block->data() + number * 32);
        } else if (word == "key") {
            std::string c, name, flag;
            int palette = -1;
            if (!(words >> c >> name >> palette) || c.size() != 1 || c == ".") {
                return fail(i, "key needs a character, a tile and a palette");
            }
            // This test has to come before tiles[name] below, which would insert an unknown name
            // and so shift the numbers of later tiles.
            if (!tiles.count(name)) return fail(i, "unknown tile '" + name + "'");
            if (palette < 4 || palette > 7) return fail(i, "palette 4-7 expected");
            Key key{tiles[name], palette, false, false};
            while (words >> flag) {
                if (flag == "h") {
                    key.hflip = true;
                } else if (flag == "v") {
                    key.vflip = true;
                } else {
                    return fail(i, "flip h or v expected, not '" + flag + "'");
                }
            }
            // A character defined again takes the new meaning.
            keys[c[0]] = key;
        } else if (word == "map") {
            if (have_map) return fail(i, "a second map");
            have_map = true;
            for (int row = 0; row < 28; ++row) {
                if (++i >= lines.size()) return fail(i - 1, "the map needs 28 rows");
                const std::string r = strip_comment(lines[i]);
                if (r.size() != 32) return fail(i, "a map row has 32 characters");
                for (int x = 0; x < 32; ++x) {
                    Key key{0, 4, false, false};
                    if (r[x] != '.') {
                        auto found = keys.find(r[x]);
                        if (found == keys.end()) return fail(i, std::string("unknown map character '") + r[x] + "'");
                        key = found->second;
                    }
                    // Tile 5 with palette 6, flipped horizontally, gives $0005 | $1800 | $4000 =
                    // $5805, stored as $05 $58.
                    const uint16_t entry =
                        uint16_t(key.tile | key.palette << 10 | (key.hflip ? 0x4000 : 0) | (key.vflip ? 0x8000 : 0));
                    const size_t at = TILES_SIZE + (row * 32 + x) * 2;
                    (*block)[at] = uint8_t(entry);
                    (*block)[at + 1] = uint8_t(entry >> 8);
                }
            }
        } else {
            return fail(i, "unknown statement '" + word + "'");
        }
    }
    // The map is the one statement that must be present, and this is the one error without a line
    // number.
    if (!have_map) {
        *error = "no map";
        return false;
    }
    return true;
}

}  // namespace sgb_border
