#include "tile_text.h"

#include <charconv>

namespace sm83tiles {
namespace {

std::string_view trim(std::string_view s) {
    const size_t comment = s.find('#');
    if (comment != std::string_view::npos) s = s.substr(0, comment);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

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
    const uint8_t low = colour & 1 ? 0xFF : 0x00, high = colour & 2 ? 0xFF : 0x00;
    for (int row = 0; row < 8; ++row) tiles->push_back(low), tiles->push_back(high);
}

}  // namespace

bool convert(std::string_view text, const Options& options, std::vector<uint8_t>* tiles, std::string* error) {
    const Source source{"", text};
    return convert(std::span<const Source>(&source, 1), options, tiles, error);
}

bool convert(std::span<const Source> sources, const Options& options, std::vector<uint8_t>* tiles, std::string* error) {
    for (uint8_t c : options.colours) {
        if (c > 3) return *error = "colours must be digits 0-3", false;
    }
    if (options.fill && (*options.fill < 0 || *options.fill > 3)) return *error = "the fill colour must be 0-3", false;
    if (options.base < 0 || (options.count && *options.count <= 0)) return *error = "bad base or count", false;
    tiles->clear();
    int next = options.base;  // number of the tile that comes next
    int rows = 0;             // rows of the tile being read
    uint8_t row_bytes[TILE_BYTES] = {};
    size_t tile_line = 0;
    const int end = options.count ? options.base + *options.count : -1;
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
            if (s.front() == '@') {
                if (rows != 0) return *error = at_line(name, line, "a tile number inside a tile"), false;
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
                if (end >= 0 && number >= end) return *error = at_line(name, line, "tile past the count"), false;
                for (; next < number; ++next) put_fill(tiles, uint8_t(*options.fill));
                continue;
            }
            if (s.size() != 8) return *error = at_line(name, line, "a row is 8 digits"), false;
            if (rows == 0) {
                tile_line = line;
                if (end >= 0 && next >= end) return *error = at_line(name, line, "tile past the count"), false;
            }
            uint8_t low = 0, high = 0;
            for (char ch : s) {
                if (ch < '0' || ch > '3')
                    return *error = at_line(name, line, std::string("bad digit '") + ch + "'"), false;
                const uint8_t colour = options.colours[size_t(ch - '0')];
                low = uint8_t(low << 1 | (colour & 1));
                high = uint8_t(high << 1 | (colour >> 1));
            }
            row_bytes[2 * rows] = low;
            row_bytes[2 * rows + 1] = high;
            if (++rows == 8) {
                tiles->insert(tiles->end(), row_bytes, row_bytes + TILE_BYTES);
                rows = 0;
                ++next;
            }
        }
        if (rows != 0)
            return *error = at_line(name, tile_line, "tile has " + std::to_string(rows) + " rows, not 8"), false;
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
