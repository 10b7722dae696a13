/*
 * Turns lines of colour digits into 2-bit tile bytes in one pass over the sources. The span
 * overload of convert does the work, and the other wraps a single text for it. Each line is
 * trimmed, then taken as a picture header, a tile number, a picture row or a tile row, depending
 * on how it starts and on what is being read. Finished tiles are appended to the output while a
 * running tile number keeps step with them, so gaps can be filled and the count checked. The first
 * bad line ends the call with a message.
 */
#include "tile_text.h"

#include <charconv>

namespace sm83tiles {
namespace {

// The comment is cut first, so blanks left in front of the '#' go too. A carriage return is
// stripped at the back only, which is enough for CRLF text: a line of nothing else becomes empty.
std::string_view trim(std::string_view s) {
    const size_t comment = s.find('#');
    if (comment != std::string_view::npos) s = s.substr(0, comment);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole of s must be digits: from_chars stops at the first odd character, so '12x' fails on
// the end test. It also reads a minus sign for an int, hence the last test. A number too big for
// an int comes back as an error code, and a lone '$' is refused.
bool parse_number(std::string_view s, int* value) {
    int radix = 10;
    if (!s.empty() && s.front() == '$') {
        s.remove_prefix(1);
        radix = 16;
    }
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *value, radix);
    return ec == std::errc() && end == s.data() + s.size() && *value >= 0;
}

std::string at_line(const std::string& name, size_t line, const std::string& reason) {
    return (name.empty() ? "line " : name + ":") + std::to_string(line) + ": " + reason;
}

void put_fill(std::vector<uint8_t>* tiles, uint8_t colour) {
    // Colour 2 (binary 10) gives low 0x00 and high 0xFF, so each of the 8 rows is the pair 00 FF.
    const uint8_t low = colour & 1 ? 0xFF : 0x00, high = colour & 2 ? 0xFF : 0x00;
    for (int row = 0; row < 8; ++row) tiles->push_back(low), tiles->push_back(high);
}

constexpr int MAX_PICTURE_TILES = 32;  // a picture's width or height at most

// `picture W H`: true with the size when the line starts a picture; an
// `error` when it names a bad size.
bool picture_header(std::string_view s, int* width, int* height, std::string* error) {
    constexpr std::string_view keyword = "picture";
    if (s.substr(0, keyword.size()) != keyword ||
        (s.size() > keyword.size() && s[keyword.size()] != ' ' && s[keyword.size()] != '\t')) {
        return false;
    }
    std::string_view rest = trim(s.substr(keyword.size()));
    const size_t gap = rest.find_first_of(" \t");
    // The height is all that follows the gap, so a third number makes it unparsable. A bad header
    // still returns true, and the caller has to look at the error text before it uses the size.
    if (gap == std::string_view::npos || !parse_number(rest.substr(0, gap), width) ||
        !parse_number(trim(rest.substr(gap)), height) || *width < 1 || *height < 1 || *width > MAX_PICTURE_TILES ||
        *height > MAX_PICTURE_TILES) {
        *error = "a picture is `picture W H`, 1-" + std::to_string(MAX_PICTURE_TILES) + " tiles each way";
    }
    return true;
}

// The digits of one pixel row into bit-plane bytes, 8 pixels a pair.
bool row_planes(std::string_view s, const Options& options, uint8_t* planes, std::string* reason) {
    for (size_t pixel = 0; pixel < s.size(); ++pixel) {
        const char ch = s[pixel];
        if (ch < '0' || ch > '3') return *reason = std::string("bad digit '") + ch + "'", false;
        const uint8_t colour = options.colours[size_t(ch - '0')];
        uint8_t& low = planes[2 * (pixel / 8)];
        uint8_t& high = planes[2 * (pixel / 8) + 1];
        // Each digit pushes the earlier ones up a bit, so after 8 the first is in bit 7. With the
        // default colours 01230123 gives low 0x55 and high 0x33. Callers pass a multiple of 8
        // digits; a shorter group would be left in the low bits.
        low = uint8_t(low << 1 | (colour & 1));
        high = uint8_t(high << 1 | (colour >> 1));
    }
    return true;
}

}  // namespace

bool convert(std::string_view text, const Options& options, std::vector<uint8_t>* tiles, std::string* error) {
    const Source source{"", text};
    return convert(std::span<const Source>(&source, 1), options, tiles, error);
}

bool convert(std::span<const Source> sources, const Options& options, std::vector<uint8_t>* tiles, std::string* error) {
    // row_planes takes bit 0 and the rest of a colour as single bits; a value above 3 would spill
    // into the neighbouring pixel.
    for (uint8_t c : options.colours) {
        if (c > 3) return *error = "colours must be digits 0-3", false;
    }
    if (options.fill && (*options.fill < 0 || *options.fill > 3)) return *error = "the fill colour must be 0-3", false;
    if (options.base < 0 || (options.count && *options.count <= 0)) return *error = "bad base or count", false;
    // Option errors leave the caller's vector as it was; later errors can leave it with the tiles
    // read so far.
    tiles->clear();
    // Between tiles, next is base plus the number of tiles in the output.
    int next = options.base;  // number of the tile that comes next
    int rows = 0;             // rows of the tile being read
    uint8_t row_bytes[TILE_BYTES] = {};
    size_t tile_line = 0;
    // -1 stands for no limit. With a count it is the first number past the output: base 16 and
    // count 8 give 24.
    const int end = options.count ? options.base + *options.count : -1;
    // A picture being read: its size in tiles, its rows so far and its tiles.
    int picture_width = 0, picture_height = 0, picture_rows = 0;
    size_t picture_line = 0;
    std::vector<uint8_t> picture;
    for (const Source& source : sources) {
        std::string_view text = source.text;
        size_t line = 0;
        const std::string& name = source.name;
        while (!text.empty()) {
            const size_t newline = text.find('\n');
            const std::string_view raw = text.substr(0, newline);
            text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
            ++line;
            const std::string_view s = trim(raw);
            if (s.empty()) continue;
            std::string reason;
            int width = 0, height = 0;
            if (picture_header(s, &width, &height, &reason)) {
                if (!reason.empty()) return *error = at_line(name, line, reason), false;
                if (rows != 0) return *error = at_line(name, line, "a picture inside a tile"), false;
                if (picture_width != 0) return *error = at_line(name, line, "a picture inside a picture"), false;
                // The last tile is next + width * height - 1, so a picture may end exactly at the
                // limit: 2 x 3 from tile 4 fits when end is 10.
                if (end >= 0 && next + width * height > end) {
                    return *error = at_line(name, line, "picture past the count"), false;
                }
                picture_width = width, picture_height = height, picture_rows = 0, picture_line = line;
                picture.assign(size_t(width * height) * TILE_BYTES, 0);
                continue;
            }
            if (s.front() == '@') {
                if (rows != 0) return *error = at_line(name, line, "a tile number inside a tile"), false;
                if (picture_width != 0) return *error = at_line(name, line, "a tile number inside a picture"), false;
                int number = 0;
                if (!parse_number(trim(s.substr(1)), &number))
                    return *error = at_line(name, line, "bad tile number"), false;
                if (number < next) {
                    return *error = at_line(
                               name, line,
                               "tile " + std::to_string(number) + " comes after tile " + std::to_string(next - 1)),
                           false;
                }
                if (number > next && !options.fill) {
                    return *error = at_line(name, line,
                                            "tiles " + std::to_string(next) + "-" + std::to_string(number - 1) +
                                                " missing and no fill colour"),
                           false;
                }
                // Tested before the fill loop, so a large number can't grow the output past the
                // count.
                if (end >= 0 && number >= end) return *error = at_line(name, line, "tile past the count"), false;
                // Without a fill colour the number equals next here and the loop doesn't run, so
                // fill is read only when set.
                for (; next < number; ++next) put_fill(tiles, uint8_t(*options.fill));
                continue;
            }
            if (picture_width != 0) {
                if (s.size() != size_t(8 * picture_width)) {
                    return *error = at_line(
                               name, line, "a row of this picture is " + std::to_string(8 * picture_width) + " digits"),
                           false;
                }
                uint8_t planes[2 * MAX_PICTURE_TILES] = {};
                if (!row_planes(s, options, planes, &reason)) return *error = at_line(name, line, reason), false;
                // Row 13 of a picture 4 tiles wide is pixel row 5 of tile row 1; its column 2 goes
                // to tile 6, bytes 106 and 107 of the buffer.
                const int tile_row = picture_rows / 8, pixel_row = picture_rows % 8;
                for (int column = 0; column < picture_width; ++column) {
                    uint8_t* tile = &picture[size_t(tile_row * picture_width + column) * TILE_BYTES];
                    tile[2 * pixel_row] = planes[2 * column];
                    tile[2 * pixel_row + 1] = planes[2 * column + 1];
                }
                if (++picture_rows == 8 * picture_height) {
                    tiles->insert(tiles->end(), picture.begin(), picture.end());
                    next += picture_width * picture_height;
                    picture_width = 0;
                }
                continue;
            }
            if (s.size() != 8) return *error = at_line(name, line, "a row is 8 digits"), false;
            if (rows == 0) {
                tile_line = line;
                if (end >= 0 && next >= end) return *error = at_line(name, line, "tile past the count"), false;
            }
            uint8_t planes[2] = {};
            if (!row_planes(s, options, planes, &reason)) return *error = at_line(name, line, reason), false;
            row_bytes[2 * rows] = planes[0];
            row_bytes[2 * rows + 1] = planes[1];
            if (++rows == 8) {
                tiles->insert(tiles->end(), row_bytes, row_bytes + TILE_BYTES);
                rows = 0;
                ++next;
            }
        }
        // Checked per source, so a tile or picture can't run on into the next one, though the tile
        // numbers do.
        if (rows != 0)
            return *error = at_line(name, tile_line, "tile has " + std::to_string(rows) + " rows, not 8"), false;
        if (picture_width != 0) {
            return *error = at_line(name, picture_line,
                                    "picture has " + std::to_string(picture_rows) + " rows, not " +
                                        std::to_string(8 * picture_height)),
                   false;
        }
    }
    if (end >= 0) {
        if (next < end && !options.fill) {
            return *error =
                       "tiles " + std::to_string(next) + "-" + std::to_string(end - 1) + " missing and no fill colour",
                   false;
        }
        for (; next < end; ++next) put_fill(tiles, uint8_t(*options.fill));
    }
    if (tiles->empty()) return *error = "no tiles", false;
    return true;
}

}  // namespace sm83tiles
