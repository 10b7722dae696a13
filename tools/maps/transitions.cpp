#include "transitions.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace sm83maps {

const std::array<const char*, 11> TRANSITION_FILES = {
    "songs.txt",     "warps.txt",        "exits.txt",    "edge_exits.txt",    "edges.txt",       "entrances.txt",
    "camera_moves.txt", "passages.txt", "return_points.txt", "group_cells.txt", "second_game_warps.txt"};

namespace {

// Where each table lies in bank $78, and the pinned address it must end by.
constexpr int SONG_TABLE = 0x40EC, SONG_ROWS = 0x4158, SECOND_WORLD_SONG = 0x4204;
constexpr int WARP_TABLE = 0x4BF8, WARP_TABLE_END = 0x58BF;
constexpr int ENTRANCE_TABLE = 0x58BF, ENTRANCES_FIRST = 0x58C3, ENTRANCES_SECOND = 0x5918, ENTRANCES_END = 0x59FD;
constexpr int EDGE_TABLE = 0x59FD, EDGE_TABLE_END = 0x5D25;
constexpr int EXIT_TABLE = 0x5D25, EXIT_TABLE_END = 0x5F55;
constexpr int EDGE_EXIT_TABLE = 0x5F55, EDGE_EXIT_TABLE_END = 0x6CAD;
constexpr int WORLD_POSITION_TABLE = 0x6CAD;
constexpr int PASSAGE_TABLE = 0x6D13, PASSAGE_TABLE_END = 0x6E69;
constexpr int RETURN_POINT_TABLE = 0x6E69, GROUP_CELL_TABLE = 0x704F;
constexpr int SECOND_WARP_TABLE = 0x6F32, SECOND_WARP_NONE = 0x6FB0;
struct CameraList {
    int map, place, end;
};
constexpr CameraList CAMERA_LISTS[] = {{2, 0x70BB, 0x713C}, {4, 0x713C, 0x714D}, {8, 0x714D, 0x71B6}};

std::string hex(int value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

std::string db_row(const std::vector<uint8_t>& bytes) {
    std::string row = "  db ";
    for (size_t i = 0; i < bytes.size(); ++i) row += (i ? ", " : "") + hex(bytes[i], 2);
    return row + "\n";
}

struct Reader {
    const MapGroups& groups;
    const Arrivals& arrivals;
    std::string file;
    std::string* error;

    bool fail(int line, const std::string& reason) const {
        *error = file + ": line " + std::to_string(line) + ": " + reason;
        return false;
    }
    int map_count(int group) const {
        if (group == 0) return 1;
        const auto found = groups.groups.find(group);
        if (found == groups.groups.end()) return groups.others ? int(groups.others->maps.size()) : 0;
        if (found->second.same_as) return int(groups.groups.at(found->second.same_as).maps.size());
        return int(found->second.maps.size());
    }
    // Numbers of a row: `count` words, each at most `limit`.
    bool numbers(const SourceLine& l, size_t count, const std::string& shape, std::vector<int>* out) const {
        if (l.words.size() != count) return fail(l.number, shape);
        out->clear();
        for (std::string_view w : l.words) {
            int v;
            if (!parse_number(w, &v) || v > 255) return fail(l.number, shape + ", numbers 0-255");
            out->push_back(v);
        }
        return true;
    }
    bool known_map(int line, int group, int map) const {
        if (group > groups.last || map >= map_count(group)) {
            return fail(line, "map " + std::to_string(map) + " of group " + hex(group, 2) +
                                  " is not in the group list");
        }
        return true;
    }
    bool known_arrival(int line, int group, int map, int arrival) const {
        if (!known_map(line, group, map)) return false;
        if (group == 0) return true;
        const auto found = groups.groups.find(group);
        const int owner = found == groups.groups.end() ? OTHERS_GROUP
                          : found->second.same_as      ? found->second.same_as
                                                       : group;
        const auto points = arrivals.find({owner, map});
        if (points == arrivals.end() || size_t(arrival) >= points->second.size()) {
            return fail(line, "arrival " + std::to_string(arrival) + " of map " + std::to_string(map) + " of group " +
                                  hex(group, 2) + " is not in the arrival records");
        }
        return true;
    }
};

using MapRows = std::map<std::pair<int, int>, std::vector<uint8_t>>;  // a map's list, rows back to back

bool bounded(int place, size_t size, int end, const std::string& table, std::string* error) {
    if (place + size <= size_t(end)) return true;
    *error = "the " + table + " takes " + std::to_string(size) + " bytes and passes " + hex(end - 1, 4);
    return false;
}

// A transition table in two levels: a word per group, a word per map, each
// map's list of rows ended by $FF; maps without rows share one lone $FF,
// groups without rows one table of such words, equal lists one copy. With
// `none_at` the words of the groups without rows and the lone $FF come right
// after the group words, the $FF at `none_at`.
bool two_level_table(const Reader& r, const std::string& name, int place, int end, const MapRows& rows,
                     std::ostream& out, int none_at = 0) {
    std::set<int> with_rows;
    for (const auto& [key, bytes] : rows) with_rows.insert(key.first);
    std::vector<std::string> group_tables;
    std::vector<MapWordTable> map_tables;
    int empty_maps = 0;
    for (int n = 0; n <= r.groups.last; ++n) {
        group_tables.push_back(name + (with_rows.count(n) ? "_maps_" + std::to_string(n) : "_maps_none"));
        if (!with_rows.count(n)) empty_maps = std::max(empty_maps, r.map_count(n));
    }
    std::map<std::vector<uint8_t>, std::string> list_labels;
    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> lists;
    for (int n : with_rows) {
        MapWordTable table{name + "_maps_" + std::to_string(n), {}};
        for (int m = 0; m < r.map_count(n); ++m) {
            const auto found = rows.find({n, m});
            if (found == rows.end()) {
                table.words.push_back(name + "_none");
                continue;
            }
            auto [label, added] = list_labels.insert({found->second, name + "_" + std::to_string(n) + "_" + std::to_string(m)});
            if (added) lists.push_back({label->second, &found->second});
            table.words.push_back(label->second);
        }
        map_tables.push_back(table);
    }
    const MapWordTable none_table{name + "_maps_none", std::vector<std::string>(size_t(empty_maps), name + "_none")};
    out << "SECTION \"" << name << "\", ROMX[" << hex(place, 4) << "], BANK[$78]\n" << name << ":\n";
    size_t size;
    if (none_at) {
        size = write_two_level(out, group_tables, {none_table});
        if (place + int(size) != none_at) {
            *r.error = r.file + ": the lone $FF of the " + name + " falls at " + hex(place + int(size), 4) + ", not " +
                       hex(none_at, 4);
            return false;
        }
        out << name << "_none:\n  db $FF\n";
        size += 1 + write_two_level(out, {}, map_tables);
    } else {
        map_tables.push_back(none_table);
        size = write_two_level(out, group_tables, map_tables);
        out << name << "_none:\n  db $FF\n";
        size += 1;
    }
    for (const auto& [label, bytes] : lists) {
        out << label << ":\n" << db_row(*bytes) << "  db $FF\n";
        size += bytes->size() + 1;
    }
    if (!bounded(place, size, end, name, r.error)) return false;
    out << "  ASSERT @ <= " << hex(end, 4) << "\n";
    return true;
}

bool songs_table(const Reader& r, std::string_view text, std::ostream& out) {
    std::map<int, std::vector<uint8_t>> rows;
    for (const SourceLine& l : source_lines(text)) {
        int group;
        if (!parse_number(l.words[0], &group) || group > r.groups.last) {
            return r.fail(l.number, "a song row starts with a group of the group list");
        }
        const auto found = r.groups.groups.find(group);
        if (found != r.groups.groups.end() && found->second.same_as) {
            return r.fail(l.number, "group " + hex(group, 2) + " takes the songs of group " + hex(found->second.same_as, 2));
        }
        if (rows.count(group)) return r.fail(l.number, "group " + hex(group, 2) + " has a song row already");
        const int count = group == 0 ? 2 : r.map_count(group);
        if (int(l.words.size()) != count + 1) {
            return r.fail(l.number, "group " + hex(group, 2) + " has " + std::to_string(count) +
                                        (group == 0 ? " games" : " maps") + ", a song each");
        }
        std::vector<uint8_t>& row = rows[group];
        for (size_t i = 1; i < l.words.size(); ++i) {
            int song;
            if (!parse_number(l.words[i], &song) || song > 255) return r.fail(l.number, "a song is 0-255");
            row.push_back(uint8_t(song));
        }
    }
    if (r.groups.last < SECOND_WORLD_GROUP) {
        *r.error = r.file + ": the group list ends before group " + hex(SECOND_WORLD_GROUP, 2);
        return false;
    }
    auto own = [&](int n) {
        const auto found = r.groups.groups.find(n);
        return found != r.groups.groups.end() && found->second.same_as ? found->second.same_as : n;
    };
    for (int n = 0; n <= r.groups.last; ++n) {
        if (own(n) == n && !rows.count(n)) {
            *r.error = r.file + ": group " + hex(n, 2) + " has no song row";
            return false;
        }
    }
    if (rows.at(SECOND_WORLD_GROUP).size() != 1) {
        *r.error = r.file + ": group " + hex(SECOND_WORLD_GROUP, 2) + " has one map, its song at " + hex(SECOND_WORLD_SONG, 4);
        return false;
    }
    out << "SECTION \"location_song_table\", ROMX[" << hex(SONG_TABLE, 4) << "], BANK[$78]\nlocation_song_table:\n";
    for (int n = 0; n <= r.groups.last; ++n) out << "  dw song_row_" << own(n) << "  ; group " << n << "\n";
    out << "SECTION \"location_song_rows\", ROMX[" << hex(SONG_ROWS, 4) << "], BANK[$78]\n";
    size_t size = 0;
    for (const auto& [n, row] : rows) {
        if (n == SECOND_WORLD_GROUP) continue;
        out << "song_row_" << n << ":\n" << db_row(row);
        size += row.size();
    }
    if (!bounded(SONG_ROWS, size, SECOND_WORLD_SONG, "song rows", r.error)) return false;
    out << "  ASSERT @ <= " << hex(SECOND_WORLD_SONG, 4) << "\n";
    out << "SECTION \"song_row_" << SECOND_WORLD_GROUP << "\", ROMX[" << hex(SECOND_WORLD_SONG, 4) << "], BANK[$78]\nsong_row_"
        << SECOND_WORLD_GROUP << ":\n" << db_row(rows.at(SECOND_WORLD_GROUP));
    return true;
}

bool warp_rows(const Reader& r, std::string_view text, MapRows* rows) {
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 7, "a warp is group, map, x, y, group, map, arrival", &v)) return false;
        if (!r.known_map(l.number, v[0], v[1]) || !r.known_arrival(l.number, v[4], v[5], v[6])) return false;
        if (v[2] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        auto& list = (*rows)[{v[0], v[1]}];
        for (size_t i = 2; i < 7; ++i) list.push_back(uint8_t(v[i]));
    }
    return true;
}

bool exit_rows(const Reader& r, std::string_view text, MapRows* rows) {
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 6, "an exit is group, map, x, y, world x, world y", &v)) return false;
        if (!r.known_map(l.number, v[0], v[1])) return false;
        if (v[2] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        auto& list = (*rows)[{v[0], v[1]}];
        for (size_t i = 2; i < 6; ++i) list.push_back(uint8_t(v[i]));
    }
    return true;
}

bool edge_exit_rows(const Reader& r, std::string_view text, MapRows* rows, std::vector<int>* positions) {
    positions->assign(2 * WORLD_POSITIONS, -1);
    struct WorldRow {
        int line, normal, with_item;
    };
    std::vector<WorldRow> world_rows;
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (l.words[0] == "position") {
            SourceLine numbers{l.number, {l.words.begin() + 1, l.words.end()}};
            if (!r.numbers(numbers, 3, "a position is position, index, world x, world y", &v)) return false;
            if (v[0] >= WORLD_POSITIONS) return r.fail(l.number, "a position index is 0-50");
            if ((*positions)[size_t(2 * v[0])] >= 0) return r.fail(l.number, "the position is given already");
            (*positions)[size_t(2 * v[0])] = v[1], (*positions)[size_t(2 * v[0] + 1)] = v[2];
            continue;
        }
        if (!r.numbers(l, 7, "an edge exit is group, map, x, y, group, map, arrival (or 0, index, index)", &v)) {
            return false;
        }
        if (!r.known_map(l.number, v[0], v[1])) return false;
        if (v[2] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        if (v[4] == 0) {
            world_rows.push_back({l.number, v[5], v[6]});
        } else if (!r.known_arrival(l.number, v[4], v[5], v[6])) {
            return false;
        }
        auto& list = (*rows)[{v[0], v[1]}];
        for (size_t i = 2; i < 7; ++i) list.push_back(uint8_t(v[i]));
    }
    for (const WorldRow& w : world_rows) {
        for (int index : {w.normal, w.with_item}) {
            if (index >= WORLD_POSITIONS || (*positions)[size_t(2 * index)] < 0) {
                return r.fail(w.line, "world position " + std::to_string(index) + " is not given");
            }
        }
    }
    return true;
}

bool positions_table(const std::vector<int>& positions, std::ostream& out) {
    out << "SECTION \"world_exit_positions\", ROMX[" << hex(WORLD_POSITION_TABLE, 4) << "], BANK[$78]\n"
        << "world_exit_positions:\n";
    for (int i = 0; i < WORLD_POSITIONS; ++i) {
        const int x = positions[size_t(2 * i)], y = positions[size_t(2 * i + 1)];
        out << "  db " << (x < 0 ? std::string("$FF, $FF") : hex(x, 2) + ", " + hex(y, 2)) << "  ; " << hex(i, 2)
            << "\n";
    }
    return true;
}

bool edges_table(const Reader& r, std::string_view text, std::ostream& out) {
    const std::vector<uint8_t> never = {0, 255, 0, 255};
    std::map<int, std::vector<uint8_t>> records;  // by group, a record a map
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 6, "an edge record is group, map, x a, x b, y a, y b", &v)) return false;
        if (!r.known_map(l.number, v[0], v[1])) return false;
        if (v[0] == 0 || v[0] == SECOND_WORLD_GROUP) {
            return r.fail(l.number, "group " + hex(v[0], 2) + " is never left through its edge");
        }
        auto& group = records[v[0]];
        if (group.empty()) {
            for (int m = 0; m < r.map_count(v[0]); ++m) group.insert(group.end(), never.begin(), never.end());
        }
        const size_t at = size_t(4 * v[1]);
        if (!std::equal(never.begin(), never.end(), group.begin() + long(at))) {
            return r.fail(l.number, "the map has an edge record already");
        }
        for (size_t i = 0; i < 4; ++i) group[at + i] = uint8_t(v[2 + i]);
    }
    int never_maps = 1;
    for (int n = 0; n <= r.groups.last; ++n) {
        if (!records.count(n)) never_maps = std::max(never_maps, r.map_count(n));
    }
    out << "SECTION \"map_edge_table\", ROMX[" << hex(EDGE_TABLE, 4) << "], BANK[$78]\nmap_edge_table:\n";
    std::map<std::vector<uint8_t>, std::string> labels;
    std::vector<std::pair<std::string, const std::vector<uint8_t>*>> arrays;
    for (int n = 0; n <= r.groups.last; ++n) {
        std::string label = "edge_record_never";
        const auto found = records.find(n);
        if (found != records.end()) {
            auto [entry, added] = labels.insert({found->second, "edge_records_" + std::to_string(n)});
            if (added) arrays.push_back({entry->second, &found->second});
            label = entry->second;
        }
        out << "  dw " << label << "  ; group " << n << "\n";
    }
    out << "edge_record_never:\n";
    for (int m = 0; m < never_maps; ++m) out << db_row(never);
    size_t size = 2 * size_t(r.groups.last + 1) + 4 * size_t(never_maps);
    for (const auto& [label, bytes] : arrays) {
        out << label << ":\n";
        for (size_t i = 0; i < bytes->size(); i += 4) out << db_row({bytes->begin() + long(i), bytes->begin() + long(i + 4)});
        size += bytes->size();
    }
    if (!bounded(EDGE_TABLE, size, EDGE_TABLE_END, "map_edge_table", r.error)) return false;
    out << "  ASSERT @ <= " << hex(EDGE_TABLE_END, 4) << "\n";
    return true;
}

bool entrances_table(const Reader& r, std::string_view text, std::ostream& out) {
    std::vector<uint8_t> lists[2];
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 7, "an entrance is game, x, y, wide, group, map, arrival", &v)) return false;
        if (v[0] > 1) return r.fail(l.number, "a game is 0 or 1");
        if (v[1] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        if (v[4] == 0) return r.fail(l.number, "an entrance leads off the world map");
        if (!r.known_arrival(l.number, v[4], v[5], v[6])) return false;
        for (size_t i = 1; i < 7; ++i) lists[v[0]].push_back(uint8_t(v[i]));
    }
    out << "SECTION \"world_entrance_table\", ROMX[" << hex(ENTRANCE_TABLE, 4) << "], BANK[$78]\n"
        << "world_entrance_table:\n  dw world_entrances_0, world_entrances_1\n";
    const int places[] = {ENTRANCES_FIRST, ENTRANCES_SECOND, ENTRANCES_END};
    for (int game = 0; game < 2; ++game) {
        out << "SECTION \"world_entrances_" << game << "\", ROMX[" << hex(places[game], 4) << "], BANK[$78]\n"
            << "world_entrances_" << game << ":\n";
        for (size_t i = 0; i < lists[game].size(); i += 6) {
            out << db_row({lists[game].begin() + long(i), lists[game].begin() + long(i + 6)});
        }
        out << "  db $FF\n";
        if (!bounded(places[game], lists[game].size() + 1, places[game + 1],
                     "entrance list of game " + std::to_string(game), r.error)) {
            return false;
        }
        out << "  ASSERT @ <= " << hex(places[game + 1], 4) << "\n";
    }
    return true;
}

bool camera_moves_table(const Reader& r, std::string_view text, std::ostream& out) {
    std::map<int, std::vector<uint8_t>> lists;
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 5, "a camera move is map, x, y, to x, to y", &v)) return false;
        if (v[0] != 2 && v[0] != 4 && v[0] != 8) return r.fail(l.number, "camera moves are in maps 2, 4 and 8");
        if (!r.known_map(l.number, LOOPING_GROUP, v[0])) return false;
        if (v[1] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        for (size_t i = 1; i < 5; ++i) lists[v[0]].push_back(uint8_t(v[i]));
    }
    for (const CameraList& c : CAMERA_LISTS) {
        const std::vector<uint8_t>& bytes = lists[c.map];
        out << "SECTION \"camera_moves_" << c.map << "\", ROMX[" << hex(c.place, 4) << "], BANK[$78]\ncamera_moves_"
            << c.map << ":\n";
        if (c.map == CAMERA_LISTS[0].map) out << "camera_move_lists:\n";
        for (size_t i = 0; i < bytes.size(); i += 4) out << db_row({bytes.begin() + long(i), bytes.begin() + long(i + 4)});
        out << "  db $FF\n";
        if (!bounded(c.place, bytes.size() + 1, c.end, "camera move list of map " + std::to_string(c.map), r.error)) {
            return false;
        }
        out << "  ASSERT @ <= " << hex(c.end, 4) << "\n";
    }
    return true;
}


bool passage_rows(const Reader& r, std::string_view text, MapRows* rows) {
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, 7, "a passage is group, map, x, y, to_map, arrival, flag", &v)) return false;
        if (!r.known_map(l.number, v[0], v[1]) || !r.known_arrival(l.number, v[0], v[4], v[5])) return false;
        if (v[2] == 0xFF) return r.fail(l.number, "a cell x of $FF would end the list");
        auto& list = (*rows)[{v[0], v[1]}];
        for (size_t i = 2; i < 7; ++i) list.push_back(uint8_t(v[i]));
    }
    return true;
}

// A row of `width` bytes per group of the list, each given once; `all` asks
// for every group, otherwise rows not given are 0.
bool group_rows(const Reader& r, std::string_view text, const std::string& name, int place, size_t width, bool all,
                const std::string& shape, std::ostream& out) {
    std::map<int, std::vector<uint8_t>> rows;
    for (const SourceLine& l : source_lines(text)) {
        std::vector<int> v;
        if (!r.numbers(l, width + 1, shape, &v)) return false;
        if (v[0] > r.groups.last) return r.fail(l.number, "group " + hex(v[0], 2) + " is not in the group list");
        if (rows.count(v[0])) return r.fail(l.number, "group " + hex(v[0], 2) + " has a row already");
        rows[v[0]] = {v.begin() + 1, v.end()};
    }
    out << "SECTION \"" << name << "\", ROMX[" << hex(place, 4) << "], BANK[$78]\n" << name << ":\n";
    for (int n = 0; n <= r.groups.last; ++n) {
        const auto found = rows.find(n);
        if (found == rows.end() && all) {
            *r.error = r.file + ": group " + hex(n, 2) + " has no row";
            return false;
        }
        std::vector<uint8_t> row(width, 0);
        if (found != rows.end()) row.assign(found->second.begin(), found->second.end());
        out << db_row(row);
    }
    return true;
}

}  // namespace

bool transitions_source(const MapGroups& groups, const Arrivals& arrivals, const TransitionSources& sources,
                        std::string* source, std::string* error) {
    std::ostringstream out;
    out << "; Generated from the map transition sources and the map group list; do not edit.\n";
    auto reader = [&](size_t file) { return Reader{groups, arrivals, TRANSITION_FILES[file], error}; };
    MapRows warps, exits, edge_exits, passages, second_game_warps;
    std::vector<int> positions;
    return songs_table(reader(0), sources.songs, out) && warp_rows(reader(1), sources.warps, &warps) &&
           two_level_table(reader(1), "warp_table", WARP_TABLE, WARP_TABLE_END, warps, out) &&
           exit_rows(reader(2), sources.exits, &exits) &&
           two_level_table(reader(2), "world_exit_table", EXIT_TABLE, EXIT_TABLE_END, exits, out) &&
           edge_exit_rows(reader(3), sources.edge_exits, &edge_exits, &positions) &&
           two_level_table(reader(3), "edge_exit_table", EDGE_EXIT_TABLE, EDGE_EXIT_TABLE_END, edge_exits, out) &&
           positions_table(positions, out) && edges_table(reader(4), sources.edges, out) &&
           entrances_table(reader(5), sources.entrances, out) &&
           camera_moves_table(reader(6), sources.camera_moves, out) &&
           passage_rows(reader(7), sources.passages, &passages) &&
           two_level_table(reader(7), "flagged_passage_table", PASSAGE_TABLE, PASSAGE_TABLE_END, passages, out) &&
           group_rows(reader(8), sources.return_points, "return_point_table", RETURN_POINT_TABLE, 3, true,
                      "a return point is group, to_group, x, y", out) &&
           group_rows(reader(9), sources.group_cells, "group_world_cell_table", GROUP_CELL_TABLE, 2, false,
                      "a group cell is group, x, y", out) &&
           warp_rows(reader(10), sources.second_game_warps, &second_game_warps) &&
           two_level_table(reader(10), "second_game_warp_table", SECOND_WARP_TABLE, GROUP_CELL_TABLE,
                           second_game_warps, out, SECOND_WARP_NONE) &&
           (*source = out.str(), true);
}

}  // namespace sm83maps
