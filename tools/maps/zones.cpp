#include "zones.h"

#include <cstdio>
#include <sstream>

namespace sm83maps {
namespace {

bool fail(std::string* error, int line, const std::string& reason) {
    *error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

// Groups without zones of their own: the ones that share a map table.
struct SharedTable {
    const char* label;
    std::vector<int> groups;
    int maps;  // words of the table
    int zoned_group;  // the group whose zones it holds, -1 for none
};
const std::vector<SharedTable>& shared_tables() {
    static const std::vector<SharedTable> tables = {
        {"zone_maps_world", {0x00, 0x34}, 1, -1},
        {"zone_maps_shared_9", {0x07, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x28}, 9, -1},
        {"zone_maps_08", {0x08, 0x35}, 3, 0x08},
        {"zone_maps_shared_7", {0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x31}, 7, -1},
    };
    return tables;
}

const SharedTable* shared_table_of(int group) {
    for (const SharedTable& t : shared_tables()) {
        for (int g : t.groups)
            if (g == group) return &t;
    }
    return nullptr;
}

std::string hex2(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// The number of maps in the group list of group n.
int group_maps(const MapGroups& groups, int n) {
    auto found = groups.groups.find(n);
    if (found != groups.groups.end() && found->second.same_as) found = groups.groups.find(found->second.same_as);
    if (found != groups.groups.end()) return int(found->second.maps.size());
    return groups.others ? int(groups.others->maps.size()) : 0;
}

// Each map's zone list (zone_list_GG_MM: a word per zone, $FFFF) and its
// zones' rectangles (4 bytes each, then $FF); returns the bytes written.
size_t write_zone_lists(std::ostream& out, const ZoneMaps& maps) {
    char text[64];
    size_t size = 0;
    for (const auto& [key, m] : maps) {
        const std::string name = hex2(key.first) + "_" + hex2(key.second);
        out << "zone_list_" << name << ":\n";
        for (size_t z = 0; z < m.zones.size(); ++z) out << "  dw zone_rects_" << name << "_" << hex2(int(z)) << "\n";
        out << "  dw $FFFF\n";
        size += 2 * m.zones.size() + 2;
        for (size_t z = 0; z < m.zones.size(); ++z) {
            out << "zone_rects_" << name << "_" << hex2(int(z)) << ":\n";
            for (const ZoneRectangle& r : m.zones[z]) {
                std::snprintf(text, sizeof text, "  db $%02X, $%02X, $%02X, $%02X\n", r.x_first, r.x_last, r.y_first,
                              r.y_last);
                out << text;
            }
            out << "  db $FF\n";
            size += 4 * m.zones[z].size() + 1;
        }
    }
    return size;
}

}  // namespace

bool parse_zones(std::string_view text, ZoneMaps* maps, std::string* error) {
    maps->clear();
    ZoneMap* current = nullptr;
    for (const SourceLine& l : source_lines(text)) {
        const std::vector<std::string_view>& w = l.words;
        if (w[0] == "map") {
            int group, map;
            if (w.size() != 3) return fail(error, l.number, "a map line is map, group, number");
            if (!parse_number(w[1], &group) || group < 0 || group >= ZONE_GROUPS) {
                return fail(error, l.number, "a group is $00-$35");
            }
            if (!parse_number(w[2], &map) || map < 0 || map > 127) return fail(error, l.number, "a map is 0-127");
            if (maps->count({group, map})) return fail(error, l.number, "the map has zones already");
            current = &(*maps)[{group, map}];
            current->line = l.number;
        } else if (w[0] == "zone") {
            if (!current || w.size() != 1) return fail(error, l.number, "a zone belongs to a map");
            if (current->zones.size() == 255) return fail(error, l.number, "a map holds at most 255 zones");
            current->zones.emplace_back();
        } else {
            if (!current || current->zones.empty()) return fail(error, l.number, "a rectangle belongs to a zone");
            if (w.size() != 4) return fail(error, l.number, "a rectangle is x first, x last, y first, y last");
            int b[4];
            for (size_t i = 0; i < 4; ++i) {
                if (!parse_number(w[i], &b[i]) || b[i] < 0 || b[i] > 255) {
                    return fail(error, l.number, "a rectangle's cells are 0-255");
                }
            }
            if (b[0] == 0xFF) return fail(error, l.number, "an x first of $FF would end the zone");
            current->zones.back().push_back({uint8_t(b[0]), uint8_t(b[1]), uint8_t(b[2]), uint8_t(b[3])});
        }
    }
    for (const auto& [key, m] : *maps) {
        if (m.zones.empty()) return fail(error, m.line, "a map line has at least one zone");
        for (const Zone& z : m.zones) {
            if (z.empty()) return fail(error, m.line, "every zone of the map has a rectangle");
        }
    }
    return true;
}

bool zones_source(const MapGroups& groups, const ZoneMaps& maps, std::string* source, std::string* error) {
    for (const auto& [key, m] : maps) {
        const int group = key.first, map = key.second;
        const SharedTable* shared = shared_table_of(group);
        if (shared && shared->zoned_group != group) {
            return fail(error, m.line, "group $" + hex2(group) + " shares a map table without zones");
        }
        const int count = shared ? shared->maps : group_maps(groups, group);
        if (map >= count || (!shared && group > groups.last)) {
            return fail(error, m.line, "the group list gives group $" + hex2(group) + " no map " + std::to_string(map));
        }
    }
    auto map_word = [&](int group, int map) {
        return maps.count({group, map}) ? "zone_list_" + hex2(group) + "_" + hex2(map) : std::string("zone_list_empty");
    };
    auto table_label = [&](int group) {
        const SharedTable* shared = shared_table_of(group);
        return shared ? std::string(shared->label) : "zone_maps_" + hex2(group);
    };
    std::ostringstream out;
    char text[96];
    out << "; Generated from the zones and the map group list; do not edit.\n";
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[$04]", ZONE_TABLE_PLACE);
    out << "SECTION \"map_zone_table\", " << text << "\nmap_zone_table:\n";
    for (int g = 0; g < ZONE_GROUPS; ++g) out << "  dw " << table_label(g) << "\n";
    out << "zone_maps_world:\n  dw zone_list_empty\n";
    std::snprintf(text, sizeof text, "$%04X", ZONE_EMPTY_LIST);
    out << "  ASSERT @ == " << text << "\nzone_list_empty:\n  dw $FFFF\n";
    auto write_table = [&](const std::string& label, int group, int count) {
        out << label << ":\n";
        for (int m = 0; m < count; ++m) out << "  dw " << map_word(group, m) << "\n";
    };
    for (const SharedTable& t : shared_tables()) {
        if (t.groups[0] != 0) write_table(t.label, t.zoned_group, t.maps);
    }
    for (int g = 1; g < ZONE_GROUPS; ++g) {
        if (!shared_table_of(g)) write_table(table_label(g), g, group_maps(groups, g));
    }
    write_zone_lists(out, maps);
    out << "  ASSERT @ <= $8000\n";
    *source = out.str();
    return true;
}

bool zone_lists_source(const MapGroups& groups, const ZoneMaps& maps, int address, std::string* source,
                       std::string* error) {
    char text[96];
    if (address < 0x4000 || address > 0x7FFF) {
        std::snprintf(text, sizeof text, "the place $%04X lies outside bank $04", unsigned(address));
        return *error = text, false;
    }
    for (const auto& [key, m] : maps) {
        const int group = key.first, map = key.second;
        if (group < 1 || group > groups.last || map >= group_maps(groups, group)) {
            return fail(error, m.line, "the group list gives group $" + hex2(group) + " no map " + std::to_string(map));
        }
    }
    std::ostringstream out;
    std::snprintf(text, sizeof text, "ROMX[$%04X], BANK[$04]", unsigned(address));
    out << "; Generated from a test's own zones; do not edit.\n";
    out << "SECTION \"test_zone_lists\", " << text << "\n";
    const size_t size = write_zone_lists(out, maps);
    if (size_t(address) + size > 0x8000) {
        std::snprintf(text, sizeof text, "the zone lists pass the end of bank $04 from $%04X", unsigned(address));
        return *error = text, false;
    }
    *source = out.str();
    return true;
}

}  // namespace sm83maps
