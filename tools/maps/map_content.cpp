#include "map_content.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace sm83maps {

namespace {

struct Line {
    int number;
    std::string_view text;  // without comment and surrounding blanks
};

std::string_view strip(std::string_view line) {
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

// Lines with their numbers; with `keep_blank`, grid rows keep their blanks.
std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        lines.push_back({number, raw});
    }
    return lines;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool number(std::string_view word, int base, int* value) {
    if (word.empty()) return false;
    if (word[0] == '$') base = 16, word.remove_prefix(1);
    if (word.empty() || word.size() > 8) return false;
    int v = 0;
    for (char c : word) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        if (d >= base) return false;
        v = v * base + d;
    }
    *value = v;
    return true;
}

bool fail(std::string* error, int line, const std::string& reason) {
    *error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

bool byte_word(std::string_view word, int base, uint8_t* value) {
    int v;
    if (!number(word, base, &v) || v > 255) return false;
    *value = uint8_t(v);
    return true;
}

}  // namespace

std::vector<SourceLine> source_lines(std::string_view text) {
    std::vector<SourceLine> out;
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (!line.empty()) out.push_back({l.number, words(line)});
    }
    return out;
}

bool parse_number(std::string_view word, int* value) { return number(word, 10, value); }

size_t write_two_level(std::ostream& out, const std::vector<std::string>& group_tables,
                       const std::vector<MapWordTable>& map_tables) {
    for (size_t n = 0; n < group_tables.size(); ++n) out << "  dw " << group_tables[n] << "  ; group " << n << "\n";
    size_t size = 2 * group_tables.size();
    for (const MapWordTable& table : map_tables) {
        out << table.label << ":\n";
        for (const std::string& word : table.words) out << "  dw " << word << "\n";
        size += 2 * table.words.size();
    }
    return size;
}

bool convert_palettes(std::string_view text, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> colours = words(line);
        if (colours.size() != 4) return fail(error, l.number, "a palette is four colours r,g,b");
        for (std::string_view colour : colours) {
            int rgb[3];
            for (int i = 0; i < 3; ++i) {
                const size_t comma = colour.find(',');
                const std::string_view part = i < 2 ? colour.substr(0, comma) : colour;
                if ((i < 2 && comma == std::string_view::npos) || !number(part, 10, &rgb[i]) || rgb[i] > 31) {
                    return fail(error, l.number, "a colour is r,g,b with each 0-31");
                }
                if (i < 2) colour.remove_prefix(comma + 1);
            }
            const int value = rgb[0] | rgb[1] << 5 | rgb[2] << 10;
            bytes->push_back(uint8_t(value));
            bytes->push_back(uint8_t(value >> 8));
        }
    }
    return true;
}

bool convert_metatiles(std::string_view text, std::vector<uint8_t>* tiles, std::vector<uint8_t>* attributes,
                       std::string* error) {
    tiles->assign(METATILE_TABLE_BYTES, 0);
    attributes->assign(METATILE_TABLE_BYTES, 0);
    std::set<int> given;
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        uint8_t n;
        if (w.size() != 9 || !byte_word(w[0], 10, &n)) {
            return fail(error, l.number, "a metatile is its number, four tile values and four attributes");
        }
        if (!given.insert(n).second) return fail(error, l.number, "metatile " + std::to_string(n) + " given twice");
        for (int i = 0; i < 4; ++i) {
            if (!byte_word(w[1 + i], 16, &(*tiles)[4 * n + i]) || !byte_word(w[5 + i], 16, &(*attributes)[4 * n + i])) {
                return fail(error, l.number, "tile values and attributes are hex bytes");
            }
        }
    }
    return true;
}

bool convert_block(std::string_view text, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    int width = -1, height = -1, rows = 0;
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        if (w[0] == "width" || w[0] == "height") {
            int v;
            if (w.size() != 2 || !number(w[1], 10, &v) || v < 1 || v > 255) {
                return fail(error, l.number, std::string(w[0]) + " is 1-255");
            }
            (w[0] == "width" ? width : height) = v;
            if (width > 0 && height > 0) bytes->assign({uint8_t(width), uint8_t(height)});
            continue;
        }
        if (width < 0 || height < 0) return fail(error, l.number, "width and height come before the rows");
        if (int(w.size()) != width) return fail(error, l.number, "a row has " + std::to_string(width) + " numbers");
        if (++rows > height) return fail(error, l.number, "more than " + std::to_string(height) + " rows");
        for (std::string_view word : w) {
            uint8_t v;
            if (!byte_word(word, 16, &v)) return fail(error, l.number, "the numbers are hex bytes");
            bytes->push_back(v);
        }
    }
    if (width < 0 || height < 0 || rows != height) {
        *error = "a block needs its width, its height and all its rows";
        return false;
    }
    return true;
}

bool parse_map(std::string_view text, MapSource* map, std::string* error) {
    *map = MapSource();
    std::map<char, uint8_t> legend;
    std::optional<char> fill;
    bool rule = false;
    std::vector<std::string_view> grid;
    int grid_line = 0;
    const std::vector<Line> lines = lines_of(text);
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        const std::string_view key = w[0];
        auto value = [&](int* v, int base) { return w.size() == 2 && number(w[1], base, v); };
        if (key == "grid" && w.size() == 1) {
            grid_line = l.number + 1;
            ++i;
            break;
        } else if (key == "map" && w.size() == 2) {
            map->name = std::string(w[1]);
        } else if (key == "world") {
            if (!value(&map->world, 10) || map->world < 1 || map->world > 2) {
                return fail(error, l.number, "world is 1 or 2");
            }
        } else if (key == "bank") {
            if (!value(&map->bank, 10) || map->bank < 1 || map->bank > 127) {
                return fail(error, l.number, "bank is 1-127");
            }
        } else if (key == "place") {
            int v;
            if (!value(&v, 10) || v < 0x4000 || v > 0x7FFF) return fail(error, l.number, "place is $4000-$7FFF");
            map->place = v;
        } else if (key == "size") {
            if (w.size() != 3 || !number(w[1], 10, &map->width) || !number(w[2], 10, &map->height) || map->width < 1 ||
                map->height < 1 || map->width > 15 || map->height > 15) {
                return fail(error, l.number, "size is width and height in sectors, 1-15 each");
            }
        } else if ((key == "tileset" || key == "metatiles" || key == "palettes") && w.size() == 2) {
            (key == "tileset" ? map->tileset : key == "metatiles" ? map->metatiles : map->palettes) = std::string(w[1]);
        } else if (key == "legend" && w.size() == 3 && w[1].size() == 1) {
            uint8_t v;
            if (!byte_word(w[2], 10, &v)) return fail(error, l.number, "a legend gives a metatile 0-255");
            if (!legend.emplace(w[1][0], v).second) return fail(error, l.number, "character given twice");
        } else if (key == "fill" && w.size() == 2 && w[1].size() == 1) {
            fill = w[1][0];
        } else if (key == "rule" && w.size() == 2 && w[1] == "sector_cells") {
            rule = true;
        } else {
            return fail(error, l.number, "unknown line \"" + std::string(line) + "\"");
        }
    }
    for (; i < lines.size(); ++i) {
        std::string_view row = lines[i].text;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (!row.empty() && row[0] == '#') continue;
        grid.push_back(row);
    }
    while (!grid.empty() && strip(grid.back()).empty()) grid.pop_back();

    if (map->world) {
        map->cells_wide = map->cells_high = map->world == 1 ? 128 : 256;
    } else {
        if (map->name.empty() || map->bank < 0 || !map->width || map->tileset.empty() || map->metatiles.empty() ||
            map->palettes.empty()) {
            *error = "a field map needs map, bank, size, tileset, metatiles and palettes";
            return false;
        }
        map->cells_wide = map->width * SECTOR_CELLS;
        map->cells_high = map->height * SECTOR_CELLS;
    }
    if (rule == (grid_line != 0)) {
        *error = "a map has either a grid or a rule";
        return false;
    }
    map->cells.assign(size_t(map->cells_wide) * size_t(map->cells_high), 0);
    if (rule) {
        for (int y = 0; y < map->cells_high; ++y) {
            for (int x = 0; x < map->cells_wide; ++x) {
                const int sector = (y / SECTOR_CELLS) * map->width + x / SECTOR_CELLS;
                map->cells[size_t(y) * size_t(map->cells_wide) + size_t(x)] =
                    uint8_t(29 * sector + 16 * (y & 15) + (x & 15));
            }
        }
    } else {
        if (int(grid.size()) > map->cells_high) {
            return fail(error, grid_line + map->cells_high, "the grid has more rows than the map");
        }
        for (int y = 0; y < map->cells_high; ++y) {
            const std::string_view row = y < int(grid.size()) ? grid[size_t(y)] : std::string_view();
            if (int(row.size()) > map->cells_wide) {
                return fail(error, grid_line + y, "the row is longer than the map");
            }
            for (int x = 0; x < map->cells_wide; ++x) {
                char c;
                if (x < int(row.size())) {
                    c = row[size_t(x)];
                } else if (fill) {
                    c = *fill;
                } else {
                    return fail(error, grid_line + y, "the row is short and no fill is given");
                }
                const auto found = legend.find(c);
                if (found == legend.end()) {
                    return fail(error, grid_line + y, std::string("character '") + c + "' is not in the legend");
                }
                map->cells[size_t(y) * size_t(map->cells_wide) + size_t(x)] = found->second;
            }
        }
    }
    if (map->world) {
        const int stride = map->world == 1 ? 0 : 64;
        for (int k = 0; k < (map->world == 1 ? 1 : 4); ++k) {
            if (map->cell(0, k * stride) != BANK_NUMBER_CELL) {
                *error =
                    "cell (0, " + std::to_string(k * stride) + ") lies under the bank's number: it shows metatile 7";
                return false;
            }
        }
    }
    return true;
}

namespace {

// A field map's header, sector list and sectors under its label, and the
// checks that its tables share its bank; returns the bytes written.
size_t write_field_map(std::ostream& out, const MapSource& map) {
    const std::string label = "map_" + map.name;
    out << label << ":\n";
    out << "  db " << map.width << ", " << map.height << "\n";
    out << "  dw " << map.tileset << "\n";
    out << "  db BANK(" << map.tileset << ")\n";
    out << "  dw " << map.metatiles << "_tiles, " << map.metatiles << "_attrs, " << map.palettes << "\n";
    // The sectors, equal ones shared, in the order first met.
    std::vector<std::vector<uint8_t>> sectors;
    std::vector<size_t> list;
    for (int sy = 0; sy < map.height; ++sy) {
        for (int sx = 0; sx < map.width; ++sx) {
            std::vector<uint8_t> sector;
            for (int y = 0; y < SECTOR_CELLS; ++y) {
                for (int x = 0; x < SECTOR_CELLS; ++x)
                    sector.push_back(map.cell(sx * SECTOR_CELLS + x, sy * SECTOR_CELLS + y));
            }
            size_t index = 0;
            while (index < sectors.size() && sectors[index] != sector) ++index;
            if (index == sectors.size()) sectors.push_back(sector);
            list.push_back(index);
        }
    }
    for (int sy = 0; sy < map.height; ++sy) {
        out << "  dw ";
        for (int sx = 0; sx < map.width; ++sx) {
            out << (sx ? ", " : "") << label << "_sector_" << list[size_t(sy * map.width + sx)];
        }
        out << "\n";
    }
    for (size_t s = 0; s < sectors.size(); ++s) {
        out << label << "_sector_" << s << ":\n";
        for (int row = 0; row < SECTOR_CELLS; ++row) {
            out << "  db ";
            for (int x = 0; x < SECTOR_CELLS; ++x) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "$%02X", sectors[s][size_t(row * SECTOR_CELLS + x)]);
                out << (x ? ", " : "") << hex;
            }
            out << "\n";
        }
    }
    out << "  ASSERT BANK(" << map.metatiles << "_tiles) == BANK(" << label << ")\n";
    out << "  ASSERT BANK(" << map.metatiles << "_attrs) == BANK(" << label << ")\n";
    out << "  ASSERT BANK(" << map.palettes << ") == BANK(" << label << ")\n";
    return 11 + 2 * list.size() + SECTOR_BYTES * sectors.size();
}

}  // namespace

std::string field_map_source(const MapSource& map) {
    std::ostringstream out;
    out << "; Generated from the map source \"" << map.name << "\"; do not edit.\n";
    out << "SECTION \"map_" << map.name << "\", ROMX";
    if (map.place) {
        char place[16];
        std::snprintf(place, sizeof place, "$%04X", *map.place);
        out << "[" << place << "]";
    }
    out << ", BANK[" << map.bank << "]\n";
    write_field_map(out, map);
    return out.str();
}

bool test_field_map_source(const MapSource& map, int address, std::string* source, std::string* error) {
    char text[64];
    if (map.world) return *error = "a world map has no place of a test's own", false;
    if (map.place) return *error = "the map has a place of its own", false;
    if (address < 0x4000 || address > 0x7FFF) {
        std::snprintf(text, sizeof text, "the place $%04X lies outside a bank", unsigned(address));
        return *error = text, false;
    }
    std::ostringstream out;
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[%d]", unsigned(address), map.bank);
    out << "; Generated from a test's own map source \"" << map.name << "\"; do not edit.\n";
    out << "SECTION \"test_map_" << map.name << "\", " << text << "\n";
    out << "test_map_list_" << map.name << ":\n  dw map_" << map.name << "\n  db BANK(map_" << map.name << ")\n";
    const size_t size = 3 + write_field_map(out, map);
    if (size_t(address) + size > 0x8000) {
        std::snprintf(text, sizeof text, "the map takes %zu bytes and passes the bank's end from $%04X", size,
                      unsigned(address));
        return *error = text, false;
    }
    *source = out.str();
    return true;
}

std::vector<uint8_t> world_map_banks(const MapSource& map) {
    std::vector<uint8_t> banks;
    if (map.world == 1) {
        banks.assign(BANK_BYTES, 0);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                banks[size_t(256 * (8 * (y >> 4) + (x >> 4)) + 16 * (y & 15) + (x & 15))] = map.cell(x, y);
            }
        }
    } else {
        banks.assign(4 * BANK_BYTES, 0);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                banks[size_t(BANK_BYTES * size_t(y >> 6) + size_t(256 * (16 * ((y >> 4) & 3) + (x >> 4))) +
                             size_t(16 * (y & 15) + (x & 15)))] = map.cell(x, y);
            }
        }
    }
    return banks;
}

bool parse_groups(std::string_view text, MapGroups* groups, std::string* error) {
    *groups = MapGroups();
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        if (w[0] == "last" && w.size() == 2) {
            if (!number(w[1], 10, &groups->last) || groups->last < 1 || groups->last > 84) {
                return fail(error, l.number, "last is 1-84");
            }
        } else if (w[0] == "group" && w.size() >= 4) {
            int n;
            if (!number(w[1], 10, &n) || n < 1 || n > 84) return fail(error, l.number, "a group is 1-84");
            MapGroup g;
            if (w[2] == "same") {
                if (w.size() != 4 || !number(w[3], 10, &g.same_as) || !groups->groups.count(g.same_as)) {
                    return fail(error, l.number, "same names a group given before");
                }
            } else {
                const size_t colon = w[2].find(':');
                const bool placed = colon != std::string_view::npos;
                if (!number(w[2].substr(0, colon), 10, &g.bank) || g.bank < 1 || g.bank > 127 ||
                    (placed && (!number(w[2].substr(colon + 1), 10, &g.address) || g.address < 0x4000 ||
                                g.address > 0x7FFF))) {
                    return fail(error, l.number, "a group's place is bank:address or bank");
                }
                for (size_t i = 3; i < w.size(); ++i) g.maps.emplace_back(w[i]);
            }
            if (!groups->groups.emplace(n, g).second) return fail(error, l.number, "group given twice");
        } else if (w[0] == "others" && w.size() >= 3) {
            MapGroup g;
            if (!number(w[1], 10, &g.bank) || g.bank < 1 || g.bank > 127) return fail(error, l.number, "bank is 1-127");
            for (size_t i = 2; i < w.size(); ++i) g.maps.emplace_back(w[i]);
            groups->others = g;
        } else {
            return fail(error, l.number, "unknown line \"" + std::string(line) + "\"");
        }
    }
    if (!groups->last) {
        *error = "the last group is not given";
        return false;
    }
    for (int n = 1; n <= groups->last; ++n) {
        if (!groups->groups.count(n) && !groups->others) {
            *error = "group " + std::to_string(n) + " has no maps and no others line is given";
            return false;
        }
    }
    return true;
}

std::string groups_source(const MapGroups& groups) {
    std::ostringstream out;
    auto label = [&](int n) {
        const auto found = groups.groups.find(n);
        if (found == groups.groups.end()) return std::string("map_group_others");
        if (found->second.same_as) n = found->second.same_as;
        return "map_group_" + std::to_string(n);
    };
    out << "; Generated from the map group list; do not edit.\n";
    out << "SECTION \"map_group_table\", ROM0[$3A9D]\n";
    out << "map_group_table:\n";
    out << "  db 0, 0, 0  ; the world map has no group\n";
    for (int n = 1; n <= groups.last; ++n) {
        out << "  dw " << label(n) << "\n  db BANK(" << label(n) << ")\n";
    }
    auto group_list = [&](const std::string& name, const MapGroup& g) {
        out << "SECTION \"" << name << "\", ROMX";
        if (g.address >= 0) {
            char place[16];
            std::snprintf(place, sizeof place, "$%04X", g.address);
            out << "[" << place << "]";
        }
        out << ", BANK[" << g.bank << "]\n" << name << ":\n";
        for (const std::string& m : g.maps) out << "  dw map_" << m << "\n  db BANK(map_" << m << ")\n";
    };
    for (const auto& [n, g] : groups.groups) {
        if (!g.same_as) group_list("map_group_" + std::to_string(n), g);
    }
    if (groups.others) group_list("map_group_others", *groups.others);
    return out.str();
}

std::vector<std::string> group_map_names(const MapGroups& groups) {
    std::vector<std::string> names;
    auto add = [&](const MapGroup& g) {
        for (const std::string& m : g.maps)
            if (std::find(names.begin(), names.end(), m) == names.end()) names.push_back(m);
    };
    for (const auto& [n, g] : groups.groups) add(g);
    if (groups.others) add(*groups.others);
    return names;
}

bool warp_limits_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells, std::string* source,
                        std::string* error) {
    auto maps_of = [&](int n) -> const std::vector<std::string>& {
        static const std::vector<std::string> none;
        const auto found = groups.groups.find(n);
        if (found == groups.groups.end()) return groups.others ? groups.others->maps : none;
        if (found->second.same_as) return groups.groups.at(found->second.same_as).maps;
        return found->second.maps;
    };
    auto largest = [](int n) { return std::min(n, 256) - 1; };
    std::ostringstream out;
    out << "; Generated from the map group list and the maps; do not edit.\n";
    out << "SECTION \"warp_map_counts\", ROMX[$7000], BANK[$0F]\n";
    out << "warp_map_counts:\n  db 0  ; the world map\n";
    for (int n = 1; n <= groups.last; ++n) {
        const size_t count = maps_of(n).size();
        out << "  db " << (count ? std::min<int>(int(count), WARP_MAPS) - 1 : 0) << "\n";
    }
    out << "warp_cell_limits:\n  db 127, 127, 255, 255";
    for (int m = 2; m < WARP_MAPS; ++m) out << ", 0, 0";
    out << "  ; the world maps of games 1 and 2\n";
    for (int n = 1; n <= groups.last; ++n) {
        const std::vector<std::string>& maps = maps_of(n);
        out << "  db ";
        for (int m = 0; m < WARP_MAPS; ++m) {
            int x = 0, y = 0;
            if (size_t(m) < maps.size()) {
                const auto found = cells.find(maps[size_t(m)]);
                if (found == cells.end()) {
                    *error = "map " + maps[size_t(m)] + " of group " + std::to_string(n) + " is not given";
                    return false;
                }
                x = largest(found->second.wide), y = largest(found->second.high);
            } else if (!maps.empty()) {
                // a map number the group does not have is clamped to its last map first
                const auto found = cells.find(maps.back());
                if (found != cells.end()) x = largest(found->second.wide), y = largest(found->second.high);
            }
            out << (m ? ", " : "") << x << ", " << y;
        }
        out << "  ; group " << n << "\n";
    }
    *source = out.str();
    return true;
}

bool parse_arrivals(std::string_view text, Arrivals* arrivals, std::string* error) {
    arrivals->clear();
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        int group = OTHERS_GROUP, map, x, y;
        if (w.size() != 4) return fail(error, l.number, "an arrival point is group, map, camera x, camera y");
        if (w[0] != "others" && (!number(w[0], 10, &group) || group < 1 || group > 84)) {
            return fail(error, l.number, "a group is 1-84 or others");
        }
        if (!number(w[1], 10, &map) || map > 255) return fail(error, l.number, "a map is 0-255");
        if (!number(w[2], 10, &x) || !number(w[3], 10, &y) || x > 0xFFFF || y > 0xFFFF) {
            return fail(error, l.number, "a camera position is 0-$FFFF");
        }
        (*arrivals)[{group, map}].push_back({x, y});
    }
    return true;
}

bool arrivals_source(const MapGroups& groups, const Arrivals& arrivals, std::string* source, std::string* error) {
    auto list_name = [](int group) {
        return group == OTHERS_GROUP ? std::string("others") : std::to_string(group);
    };
    // The groups with a list of their own, in group order, the shared list last.
    std::vector<std::pair<int, const MapGroup*>> lists;
    for (const auto& [n, g] : groups.groups) {
        if (!g.same_as) lists.push_back({n, &g});
    }
    if (groups.others) lists.push_back({OTHERS_GROUP, &*groups.others});
    for (const auto& [key, points] : arrivals) {
        const auto found = std::find_if(lists.begin(), lists.end(), [group = key.first](const auto& l) { return l.first == group; });
        const std::string where = "map " + std::to_string(key.second) + " of group " + list_name(key.first);
        if (found == lists.end()) {
            const auto group = groups.groups.find(key.first);
            *error = group != groups.groups.end() && group->second.same_as
                         ? "group " + list_name(key.first) + " takes the arrival points of group " +
                               std::to_string(group->second.same_as)
                         : "arrival points for " + where + ", which the groups do not list";
            return false;
        }
        if (size_t(key.second) >= found->second->maps.size()) {
            *error = "arrival points for " + where + ", which the group does not have";
            return false;
        }
    }
    std::ostringstream out;
    out << "; Generated from the arrival points and the map group list; do not edit.\n";
    char place[48];
    std::snprintf(place, sizeof place, "ROMX[$%04X], BANK[$01]", ARRIVAL_TABLE_PLACE);
    out << "SECTION \"arrival_camera_table\", " << place << "\narrival_camera_table:\n";
    auto own_list = [&](int n) {
        const auto found = groups.groups.find(n);
        if (found == groups.groups.end()) return list_name(OTHERS_GROUP);
        return list_name(found->second.same_as ? found->second.same_as : n);
    };
    out << "  dw arrival_maps_" << own_list(1) << "  ; group 0, the world map: never read\n";
    for (int n = 1; n <= groups.last; ++n) out << "  dw arrival_maps_" << own_list(n) << "  ; group " << n << "\n";
    size_t size = 2 * size_t(groups.last + 1);
    for (const auto& [n, g] : lists) {
        const std::string name = list_name(n);
        out << "arrival_maps_" << name << ":\n";
        for (size_t m = 0; m < g->maps.size(); ++m) out << "  dw arrival_points_" << name << "_" << m << "\n";
        size += 2 * g->maps.size();
        for (size_t m = 0; m < g->maps.size(); ++m) {
            const auto points = arrivals.find({n, int(m)});
            if (points == arrivals.end()) {
                *error = "map " + std::to_string(m) + " of group " + name + " has no arrival point";
                return false;
            }
            out << "arrival_points_" << name << "_" << m << ":\n";
            for (const ArrivalPoint& p : points->second) {
                char row[40];
                std::snprintf(row, sizeof row, "  dw $%04X, $%04X\n", p.camera_x, p.camera_y);
                out << row;
            }
            size += 4 * points->second.size();
        }
    }
    if (ARRIVAL_TABLE_PLACE + size > size_t(ARRIVAL_TABLE_END)) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "the arrival table takes %zu bytes and passes $%04X", size,
                      ARRIVAL_TABLE_END - 1);
        *error = reason;
        return false;
    }
    std::snprintf(place, sizeof place, "  ASSERT @ <= $%04X\n", ARRIVAL_TABLE_END);
    out << place;
    *source = out.str();
    return true;
}

bool parse_overlays(std::string_view text, OverlayLists* lists, std::string* error) {
    lists->clear();
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        int group, map;
        OverlayRow row;
        if (w.size() != 6) return fail(error, l.number, "an overlay row is group, map, flag, overlay, cell x, cell y");
        if (!number(w[0], 10, &group) || group > 84) return fail(error, l.number, "a group is 0-84");
        if (!number(w[1], 10, &map) || map > 255) return fail(error, l.number, "a map is 0-255");
        if (!number(w[2], 10, &row.flag) || row.flag > 0x1FF) return fail(error, l.number, "a flag is 0-$1FF");
        if (!number(w[3], 10, &row.overlay) || row.overlay < 1 || row.overlay > 26) {
            return fail(error, l.number, "an overlay is 1-26");
        }
        if (!number(w[4], 10, &row.cell_x) || !number(w[5], 10, &row.cell_y) || row.cell_x > 255 ||
            row.cell_y > 255) {
            return fail(error, l.number, "a cell is 0-255");
        }
        (*lists)[{group, map}].push_back(row);
    }
    return true;
}

bool overlays_source(const MapGroups& groups, const OverlayLists& lists, std::string* source, std::string* error) {
    // The maps of each group 0..last; a `same` group is looked up as its group.
    auto own_group = [&](int n) {
        const auto found = groups.groups.find(n);
        return found != groups.groups.end() && found->second.same_as ? found->second.same_as : n;
    };
    auto map_count = [&](int n) -> size_t {
        if (n == 0) return 1;
        const auto found = groups.groups.find(n);
        if (found != groups.groups.end()) return found->second.maps.size();
        return groups.others ? groups.others->maps.size() : 0;
    };
    std::set<int> with_rows;
    for (const auto& [key, rows] : lists) {
        const auto [group, map] = key;
        const std::string where = "map " + std::to_string(map) + " of group " + std::to_string(group);
        if (group > groups.last) {
            *error = "an overlay list for " + where + ", which the groups do not list";
            return false;
        }
        if (own_group(group) != group) {
            *error = "group " + std::to_string(group) + " takes the overlay lists of group " +
                     std::to_string(own_group(group));
            return false;
        }
        if (size_t(map) >= map_count(group)) {
            *error = "an overlay list for " + where + ", which the group does not have";
            return false;
        }
        with_rows.insert(group);
    }
    size_t empty_maps = 0;
    for (int n = 0; n <= groups.last; ++n) {
        if (!with_rows.count(own_group(n))) empty_maps = std::max(empty_maps, map_count(n));
    }
    const size_t words_end = OVERLAY_LISTS_PLACE + 2 * size_t(groups.last + 1);
    if (words_end > size_t(OVERLAY_EMPTY_LIST)) {
        *error = "the overlay lists' group words pass the empty list";
        return false;
    }
    std::ostringstream out;
    char text[64];
    out << "; Generated from the map overlay lists and the map group list; do not edit.\n";
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[$01]", OVERLAY_LISTS_PLACE);
    out << "SECTION \"overlay_map_lists\", " << text << "\noverlay_map_lists:\n";
    for (int n = 0; n <= groups.last; ++n) {
        const int own = own_group(n);
        out << "  dw overlay_maps_" << (with_rows.count(own) ? std::to_string(own) : std::string("empty"))
            << "  ; group " << n << "\n";
    }
    std::snprintf(text, sizeof text, "  ds $%04X - @, $FF\n", OVERLAY_EMPTY_LIST);
    out << text << "overlay_empty_list:\n  db $FF, $FF\n";
    size_t size = 2;
    out << "overlay_maps_empty:\n";
    for (size_t m = 0; m < empty_maps; ++m) out << "  dw overlay_empty_list\n";
    size += 2 * empty_maps;
    for (int n : with_rows) {
        out << "overlay_maps_" << n << ":\n";
        for (size_t m = 0; m < map_count(n); ++m) {
            if (lists.count({n, int(m)})) {
                out << "  dw overlay_list_" << n << "_" << m << "\n";
            } else {
                out << "  dw overlay_empty_list\n";
            }
        }
        size += 2 * map_count(n);
        for (size_t m = 0; m < map_count(n); ++m) {
            const auto rows = lists.find({n, int(m)});
            if (rows == lists.end()) continue;
            out << "overlay_list_" << n << "_" << m << ":\n";
            for (const OverlayRow& r : rows->second) {
                std::snprintf(text, sizeof text, "  dw $%04X\n  db %d, $%02X, $%02X\n", r.flag, r.overlay, r.cell_x,
                              r.cell_y);
                out << text;
            }
            out << "  db $FF, $FF\n";
            size += 5 * rows->second.size() + 2;
        }
    }
    if (OVERLAY_EMPTY_LIST + size > size_t(OVERLAY_LISTS_END)) {
        std::snprintf(text, sizeof text, "the overlay lists pass $%04X", OVERLAY_LISTS_END - 1);
        *error = text;
        return false;
    }
    std::snprintf(text, sizeof text, "  ASSERT @ <= $%04X\n", OVERLAY_LISTS_END);
    out << text;
    *source = out.str();
    return true;
}

}  // namespace sm83maps

namespace sm83maps {

bool parse_object_sets(std::string_view text, ObjectSets* sets, std::string* error) {
    *sets = ObjectSets();
    ObjectEntry* entry = nullptr;
    auto progress_byte = [](std::string_view word, int* value) {
        return number(word, 10, value) && *value >= PROGRESS_FIRST && *value <= PROGRESS_LAST;
    };
    for (const Line& l : lines_of(text)) {
        const std::string_view line = strip(l.text);
        if (line.empty()) continue;
        const std::vector<std::string_view> w = words(line);
        if (w[0] == "others") {
            if (w.size() != 2 || !progress_byte(w[1], &sets->others_progress)) {
                return fail(error, l.number, "others takes a progress byte address, $D197-$D235");
            }
        } else if (w[0] == "map") {
            int group, map, progress;
            if (w.size() != 4) return fail(error, l.number, "a map entry is map, group, number, progress byte");
            if (!number(w[1], 10, &group) || group > 84) return fail(error, l.number, "a group is 0-84");
            if (!number(w[2], 10, &map) || map > 255) return fail(error, l.number, "a map is 0-255");
            if (!progress_byte(w[3], &progress)) return fail(error, l.number, "a progress byte lies in $D197-$D235");
            if (sets->maps.count({group, map})) return fail(error, l.number, "the map has an entry already");
            entry = &sets->maps[{group, map}];
            entry->line = l.number;
            entry->progress = progress;
        } else if (w[0] == "set") {
            if (!entry || w.size() != 1) return fail(error, l.number, "a set belongs to a map entry");
            entry->sets.emplace_back();
            entry->row_lines.emplace_back();
        } else {
            if (!entry || entry->sets.empty()) return fail(error, l.number, "a row belongs to a set");
            uint8_t b[6];
            if (w.size() != 6) return fail(error, l.number, "a row is kind, sprite, x, y, script, facing");
            for (size_t i = 0; i < 6; ++i) {
                if (!byte_word(w[i], 10, &b[i])) return fail(error, l.number, "a row's numbers are 0-255");
            }
            if (b[0] == 0xFF) return fail(error, l.number, "a kind of $FF would end the set");
            if (entry->sets.back().size() == size_t(OBJECT_SET_ROWS)) {
                return fail(error, l.number, "a set holds at most 32 rows");
            }
            entry->sets.back().push_back({b[0], b[1], b[2], b[3], b[4], b[5]});
            entry->row_lines.back().push_back(l.number);
        }
    }
    if (sets->others_progress < 0) {
        *error = "no others line gives the progress byte of the maps without sets";
        return false;
    }
    for (const auto& [key, e] : sets->maps) {
        if (e.sets.empty()) return fail(error, e.line, "a map entry has at least one set");
    }
    return true;
}

namespace {

// The object table's map lists: group 0 the two world maps, then the
// groups' own lists and the shared one.
struct ObjectMapList {
    std::string name;
    int group;  // its entries' group, OTHERS_GROUP for the shared list
    std::vector<MapCells> maps;
};

// The list group n takes: group 0 the world maps', a `same` group its
// group's, a group without a list of its own the shared one.
const ObjectMapList* object_list_of(const MapGroups& groups, const std::vector<ObjectMapList>& lists, int n) {
    const auto found = groups.groups.find(n);
    std::string name = n == 0 ? "0" : "others";
    if (found != groups.groups.end()) name = std::to_string(found->second.same_as ? found->second.same_as : n);
    for (const ObjectMapList& l : lists)
        if (l.name == name) return &l;
    return nullptr;
}

// The lists of `groups` and the one each group takes (by the list's name);
// false when a map of a list is not in `cells`. Then false when an entry of
// `sets` names a map the groups do not give or a row lies outside its map.
bool object_map_lists(const MapGroups& groups, const std::map<std::string, MapCells>& cells, const ObjectSets& sets,
                      std::vector<ObjectMapList>* lists, std::string* error) {
    lists->push_back({"0", 0, {{128, 128}, {256, 256}}});
    auto add_list = [&](const std::string& name, int group, const MapGroup& g) -> bool {
        ObjectMapList list{name, group, {}};
        for (const std::string& m : g.maps) {
            const auto found = cells.find(m);
            if (found == cells.end()) {
                *error = "map " + m + " of group " + name + " is not given";
                return false;
            }
            list.maps.push_back(found->second);
        }
        lists->push_back(list);
        return true;
    };
    for (const auto& [n, g] : groups.groups) {
        if (!g.same_as && !add_list(std::to_string(n), n, g)) return false;
    }
    if (groups.others && !add_list("others", OTHERS_GROUP, *groups.others)) return false;
    for (const auto& [key, entry] : sets.maps) {
        const auto [group, map] = key;
        const std::string where = "map " + std::to_string(map) + " of group " + std::to_string(group);
        const ObjectMapList* list = group <= groups.last ? object_list_of(groups, *lists, group) : nullptr;
        if (!list || list->group != group || size_t(map) >= list->maps.size()) {
            *error = "line " + std::to_string(entry.line) + ": objects for " + where +
                     (list && list->group != group ? ", which has no map list of its own"
                                                   : ", which the groups do not give");
            return false;
        }
        const MapCells size = list->maps[size_t(map)];
        for (size_t s = 0; s < entry.sets.size(); ++s) {
            for (size_t r = 0; r < entry.sets[s].size(); ++r) {
                const ObjectRow& row = entry.sets[s][r];
                if (row.x >= size.wide || row.y >= size.high) {
                    *error = "line " + std::to_string(entry.row_lines[s][r]) + ": a row at (" +
                             std::to_string(row.x) + ", " + std::to_string(row.y) + ") outside " + where;
                    return false;
                }
            }
        }
    }
    return true;
}

// The entries of `sets` (object_entry_G_M: progress byte word, a word per
// set) and their sets (6-byte rows, then $FF); empty sets name `empty_set`.
// Returns the bytes written.
size_t write_object_entries(std::ostream& out, const ObjectSets& sets, const std::string& empty_set) {
    char text[96];
    size_t size = 0;
    for (const auto& map : sets.maps) {
        const auto& [group, number] = map.first;
        const auto& entry = map.second;
        const std::string name = std::to_string(group) + "_" + std::to_string(number);
        auto set_name = [&](size_t s) {
            return entry.sets[s].empty() ? empty_set : "object_set_" + name + "_" + std::to_string(s);
        };
        std::snprintf(text, sizeof text, "object_entry_%s:\n  dw $%04X", name.c_str(), entry.progress);
        out << text;
        for (size_t s = 0; s < entry.sets.size(); ++s) out << ", " << set_name(s);
        out << "\n";
        size += 2 + 2 * entry.sets.size();
        for (size_t s = 0; s < entry.sets.size(); ++s) {
            if (entry.sets[s].empty()) continue;
            out << set_name(s) << ":\n";
            for (const ObjectRow& r : entry.sets[s]) {
                std::snprintf(text, sizeof text, "  db $%02X, $%02X, $%02X, $%02X, $%02X, $%02X\n", r.kind, r.sprite,
                              r.x, r.y, r.script, r.facing);
                out << text;
            }
            out << "  db $FF\n";
            size += 6 * entry.sets[s].size() + 1;
        }
    }
    return size;
}

}  // namespace

bool object_sets_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells,
                        const ObjectSets& sets, std::string* source, std::string* error) {
    std::vector<ObjectMapList> lists;
    if (!object_map_lists(groups, cells, sets, &lists, error)) return false;
    std::ostringstream out;
    char text[96];
    out << "; Generated from the object sets and the map group list; do not edit.\n";
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[$02]", OBJECT_TABLE_PLACE);
    out << "SECTION \"map_object_table\", " << text << "\nmap_object_table:\n";
    std::vector<std::string> group_tables;
    for (int n = 0; n <= groups.last; ++n) group_tables.push_back("object_maps_" + object_list_of(groups, lists, n)->name);
    auto entry_name = [&](const ObjectMapList& l, size_t m) {
        return sets.maps.count({l.group, int(m)}) ? "object_entry_" + l.name + "_" + std::to_string(m)
                                                  : std::string("object_entry_none");
    };
    std::vector<MapWordTable> map_tables;
    for (const ObjectMapList& l : lists) {
        MapWordTable table{"object_maps_" + l.name, {}};
        for (size_t m = 0; m < l.maps.size(); ++m) table.words.push_back(entry_name(l, m));
        map_tables.push_back(table);
    }
    size_t size = write_two_level(out, group_tables, map_tables);
    std::snprintf(text, sizeof text, "object_entry_none:\n  dw $%04X, object_set_empty\n", sets.others_progress);
    out << text << "object_set_empty:\n  db $FF\n";
    size += 5;
    size += write_object_entries(out, sets, "object_set_empty");
    if (OBJECT_TABLE_PLACE + size > size_t(OBJECT_TABLE_END)) {
        std::snprintf(text, sizeof text, "the object table takes %zu bytes and passes $%04X", size,
                      OBJECT_TABLE_END - 1);
        *error = text;
        return false;
    }
    std::snprintf(text, sizeof text, "  ASSERT @ <= $%04X\n  ds $8000 - @, $FF\n", OBJECT_TABLE_END);
    out << text;
    *source = out.str();
    return true;
}

bool object_entries_source(const MapGroups& groups, const std::map<std::string, MapCells>& cells,
                           const ObjectSets& sets, int address, std::string* source, std::string* error) {
    char text[96];
    if (address < 0x4000 || address > 0x7FFF) {
        std::snprintf(text, sizeof text, "the place $%04X lies outside bank $02", unsigned(address));
        return *error = text, false;
    }
    std::vector<ObjectMapList> lists;
    if (!object_map_lists(groups, cells, sets, &lists, error)) return false;
    std::ostringstream out;
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[$02]", unsigned(address));
    out << "; Generated from a test's own object sets; do not edit.\n";
    out << "SECTION \"test_object_entries\", " << text << "\ntest_object_set_empty:\n  db $FF\n";
    const size_t size = 1 + write_object_entries(out, sets, "test_object_set_empty");
    if (size_t(address) + size > 0x8000) {
        std::snprintf(text, sizeof text, "the object sets pass the end of bank $02 from $%04X", unsigned(address));
        return *error = text, false;
    }
    *source = out.str();
    return true;
}

}  // namespace sm83maps
