#include "step_triggers.h"

#include <cstdio>
#include <sstream>

namespace sm83maps {

namespace {

bool fail_at(std::string* error, int line, const std::string& reason) {
    *error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

// The maps of group n as the group list gives them; the world map's group
// has one.
size_t map_count(const MapGroups& groups, int n) {
    if (n == 0) return 1;
    const auto found = groups.groups.find(n);
    if (found == groups.groups.end()) return groups.others ? groups.others->maps.size() : 0;
    if (found->second.same_as) return groups.groups.at(found->second.same_as).maps.size();
    return found->second.maps.size();
}

std::string hex(int v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, unsigned(v));
    return text;
}

}  // namespace

bool parse_triggers(std::string_view text, StepTriggers* triggers, std::string* error) {
    std::vector<Trigger>* rows = nullptr;
    for (const SourceLine& l : source_lines(text)) {
        const std::vector<std::string_view>& w = l.words;
        int v[4];
        bool numbers = true;
        for (size_t i = 1; i < w.size() && i <= 4; ++i) numbers = numbers && parse_number(w[i], &v[i - 1]);
        if (w[0] == "table") {
            if (w.size() != 2 || !numbers || v[0] > 255) return fail_at(error, l.number, "`table group`");
            triggers->own_tables.push_back(v[0]);
        } else if (w[0] == "map") {
            if (w.size() != 3 || !numbers || v[0] > 255 || v[1] > 255) return fail_at(error, l.number, "`map group number`");
            if (triggers->maps.count({v[0], v[1]})) return fail_at(error, l.number, "a map given twice");
            rows = &triggers->maps[{v[0], v[1]}];
        } else {
            int t[4];
            if (w.size() != 4) return fail_at(error, l.number, "a trigger is `flag x y script`");
            for (size_t i = 0; i < 4; ++i)
                if (!parse_number(w[i], &t[i])) return fail_at(error, l.number, "a trigger is `flag x y script`");
            if (!rows) return fail_at(error, l.number, "a trigger before the first `map` line");
            if (t[0] > 0x1FF) return fail_at(error, l.number, "an event flag past $1FF");
            if (t[1] > 0xFFF || t[2] > 0xFFF) return fail_at(error, l.number, "a cell past 4095");
            if (t[3] > 255) return fail_at(error, l.number, "a script number past 255");
            rows->push_back({t[0], 16 * t[1] + 8, 16 * t[2] + 8, t[3]});
        }
    }
    return true;
}

bool triggers_source(const MapGroups& groups, const StepTriggers& triggers, std::string* source, std::string* error) {
    std::map<int, bool> own;  // groups with a map table of their own
    for (int n : triggers.own_tables) own[n] = true;
    for (const auto& [key, rows] : triggers.maps) {
        const auto [group, map] = key;
        if (group > groups.last || size_t(map) >= map_count(groups, group)) {
            *error = "triggers for map " + std::to_string(map) + " of group " + std::to_string(group) +
                     ", which the groups do not give";
            return false;
        }
        own[group] = true;
    }
    for (const auto& [n, yes] : own) {
        if (n > groups.last || map_count(groups, n) == 0) {
            *error = "a map table for group " + std::to_string(n) + ", which the groups do not give";
            return false;
        }
    }
    auto table_name = [](int n) { return "trigger_maps_" + std::to_string(n); };
    auto list_name = [](int group, int map) { return "trigger_list_" + std::to_string(group) + "_" + std::to_string(map); };
    std::vector<std::string> group_words;
    for (int n = 0; n <= groups.last; ++n) group_words.push_back(own.count(n) ? table_name(n) : "trigger_maps_default");
    std::vector<MapWordTable> first, rest;
    for (const auto& [n, yes] : own) {
        MapWordTable table{table_name(n), {}};
        for (size_t m = 0; m < map_count(groups, n); ++m)
            table.words.push_back(triggers.maps.count({n, int(m)}) ? list_name(n, int(m)) : "trigger_list_empty");
        (first.empty() && n == 0 ? first : rest).push_back(table);
    }
    std::ostringstream out;
    out << "; Generated from the step triggers and the map group list; do not edit.\n";
    out << "SECTION \"map_trigger_table\", ROMX[" << hex(TRIGGER_TABLE_PLACE, 4) << "], BANK[$10]\nmap_trigger_table:\n";
    size_t size = write_two_level(out, group_words, first);
    out << "trigger_list_empty:\n  dw $FFFF\n  ASSERT trigger_list_empty == " << hex(TRIGGER_EMPTY_LIST, 4) << "\n";
    size += 2 + write_two_level(out, {}, rest);
    for (const auto& [key, rows] : triggers.maps) {
        out << list_name(key.first, key.second) << ":\n";
        for (const Trigger& t : rows) {
            out << "  dw " << hex(t.flag, 4) << ", " << hex(t.x, 4) << ", " << hex(t.y, 4) << "\n  db " << hex(t.script, 2)
                << ", 0\n";
        }
        out << "  dw $FFFF\n";
        size += 8 * rows.size() + 2;
    }
    if (TRIGGER_TABLE_PLACE + size > size_t(TRIGGER_DEFAULT_TABLE)) {
        *error = "the trigger lists take " + std::to_string(size) + " bytes and pass " + hex(TRIGGER_DEFAULT_TABLE, 4);
        return false;
    }
    out << "  ASSERT @ <= " << hex(TRIGGER_DEFAULT_TABLE, 4) << "\n";
    out << "\n; The map table of the groups without one of their own.\n";
    out << "SECTION \"trigger_maps_default\", ROMX[" << hex(TRIGGER_DEFAULT_TABLE, 4) << "], BANK[$10]\ntrigger_maps_default:\n";
    for (int m = 0; m < TRIGGER_DEFAULT_MAPS; ++m) out << "  dw trigger_list_empty\n";
    *source = out.str();
    return true;
}

bool trigger_lists_source(const MapGroups& groups, const StepTriggers& triggers, int address, std::string* source,
                          std::string* error) {
    if (address < 0x4000 || address > 0x7FFE) {
        *error = "the place " + hex(address, 4) + " lies outside bank $10";
        return false;
    }
    std::ostringstream out;
    out << "; Generated from a test's own step triggers; do not edit.\n";
    out << "SECTION \"test_trigger_lists\", ROMX[" << hex(address, 4) << "], BANK[$10]\n";
    size_t size = 0;
    for (const auto& [key, rows] : triggers.maps) {
        const auto [group, map] = key;
        if (group > groups.last || size_t(map) >= map_count(groups, group)) {
            *error = "triggers for map " + std::to_string(map) + " of group " + std::to_string(group) +
                     ", which the groups do not give";
            return false;
        }
        out << "trigger_list_" << group << "_" << map << ":\n";
        for (const Trigger& t : rows) {
            out << "  dw " << hex(t.flag, 4) << ", " << hex(t.x, 4) << ", " << hex(t.y, 4) << "\n  db " << hex(t.script, 2)
                << ", 0\n";
        }
        out << "  dw $FFFF\n";
        size += 8 * rows.size() + 2;
    }
    if (address + size > 0x8000) {
        *error = "the trigger lists pass the end of bank $10 from " + hex(address, 4);
        return false;
    }
    *source = out.str();
    return true;
}

}  // namespace sm83maps
