#include "entry_check.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "runtime/sm83_opcodes.h"

namespace sm83entries {

namespace {

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string field; in >> field;) f.push_back(field);
    return f;
}

// A decimal count.
bool parse_count(const std::string& text, uint64_t* value) {
    if (text.empty() || text.size() > 12) return false;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + uint64_t(c - '0');
    }
    *value = v;
    return true;
}

const char kMapHeader[] = "# sm83asm map 2";

// A place of a guard: inside its bank's window or the first address past it.
bool parse_guard_place(const std::string& text, Place* at) {
    if (parse_place(text, at)) return true;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    Place before;
    const std::string address = text.substr(colon + 1);
    if (address == "4000" && parse_place(text.substr(0, colon) + ":3FFF", &before) && before.bank == 0) {
        *at = {0, 0x4000};
        return true;
    }
    if (address == "8000" && parse_place(text.substr(0, colon) + ":7FFF", &before) && before.bank > 0) {
        *at = {before.bank, 0x8000};
        return true;
    }
    return false;
}

std::string bytes(uint32_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The game's vectors that come back to the caller: rst $08 (call through a
// table), rst $10 (far call) and rst $30 (call of HL). The others do not
// (rst $00 jumps through the table behind it).
bool vector_returns(uint8_t opcode) { return opcode == 0xCF || opcode == 0xD7 || opcode == 0xF7; }

// Whether the instruction `opcode` can go on at the address after it.
bool continues(uint8_t opcode, const GBOpcodeInfo& info) {
    switch (info.flow) {
        case GB_FLOW_JUMP:
        case GB_FLOW_RETURN: return info.conditional;
        case GB_FLOW_JUMP_HL: return false;
        case GB_FLOW_RST: return vector_returns(opcode);
        default: return true;
    }
}

}  // namespace

bool parse_map(const std::string& text, const std::string& file_name, ImageMap* map, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, end = false;
    ImageMap read;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) header = line == kMapHeader;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line);
        auto refuse = [&](const char* record) {
            *error = file_name + ":" + std::to_string(number) + ": not " + record + " record";
            return false;
        };
        if (f[0] == "end") {
            end = true;
            break;
        }
        if (f[0] == "image") {
            if (f.size() != 3 || !parse_count(f[1], &read.image_bytes)) return refuse("an image");
        } else if (f[0] == "section") {
            MapSection section;
            uint64_t size;
            if (f.size() < 5 || !parse_count(f[3], &size)) return refuse("a section");
            if ((f[1] != "ROM0" && f[1] != "ROMX") || !parse_place(f[2], &section.at)) continue;
            if (section.at.address + size > window_end(section.at)) return refuse("a section");
            section.size = uint32_t(size);
            size_t name = 0;  // the rest of the line after four fields
            for (int k = 0; k < 4; ++k) name = line.find(' ', name) + 1;
            section.name = line.substr(name);
            section.line = number;
            read.sections.push_back(std::move(section));
        } else if (f[0] == "symbol") {
            MapLabel label;
            if (f.size() != 5 || (f[3] != "code" && f[3] != "data")) return refuse("a symbol");
            if (!parse_place(f[2], &label.at)) continue;  // RAM labels
            label.code = f[3] == "code";
            label.name = f[4];
            read.labels.push_back(std::move(label));
        } else if (f[0] == "guard") {
            MapGuard guard;
            if (f.size() < 3 || !parse_guard_place(f[1], &guard.at)) return refuse("a guard");
            guard.section = line.substr(line.find(' ', line.find(' ') + 1) + 1);
            read.guards.push_back(std::move(guard));
        } else if (f[0] == "code") {
            Place at;
            uint64_t length;
            if (f.size() != 3 || !parse_place(f[1], &at) || !parse_count(f[2], &length) || length < 1 || length > 3) {
                return refuse("a code");
            }
            read.instructions[at.key()] = uint8_t(length);
        }
    }
    if (!header) {
        *error = file_name + " is not an sm83asm map of this version (its first line is not `" + kMapHeader + "`)";
        return false;
    }
    if (!end) {
        *error = file_name + " is incomplete (no `end` record)";
        return false;
    }
    std::stable_sort(read.sections.begin(), read.sections.end(),
                     [](const MapSection& a, const MapSection& b) { return a.at.key() < b.at.key(); });
    *map = std::move(read);
    return true;
}

std::vector<std::string> check_written_entries(const std::vector<Entry>& entries, const std::vector<MapLabel>& labels,
                                               const std::string& entries_name) {
    std::unordered_map<std::string, const MapLabel*> by_name;
    for (const MapLabel& l : labels) by_name.emplace(l.name, &l);
    std::vector<std::string> problems;
    for (const Entry& e : entries) {
        if (!in_sources(e.status)) continue;
        const std::string where = entries_name + ":" + std::to_string(e.line) + ": " +
                                  std::string(status_name(e.status)) + " entry " + e.name + " (" + format_place(e.at) +
                                  ")";
        auto it = by_name.find(e.name);
        if (it == by_name.end()) {
            problems.push_back(where + " has no label " + e.name + " in the image");
        } else if (!(it->second->at == e.at)) {
            problems.push_back(where + ": its label is at " + format_place(it->second->at));
        } else if (!it->second->code) {
            problems.push_back(where + ": its label is on data, not on an instruction");
        }
    }
    return problems;
}

std::vector<std::string> check_fall_through(const ImageMap& map, std::span<const uint8_t> image,
                                            const std::string& map_name, const std::string& image_name) {
    if (image.size() != map.image_bytes) {
        return {image_name + " is " + std::to_string(image.size()) + " bytes, but " + map_name +
                " describes an image of " + std::to_string(map.image_bytes)};
    }
    std::set<std::pair<std::string_view, uint32_t>> guards;  // section, place
    for (const MapGuard& g : map.guards) guards.emplace(g.section, g.at.key());
    std::vector<std::string> problems;
    const std::vector<MapSection>& sections = map.sections;
    for (size_t i = 0; i < sections.size(); ++i) {
        const MapSection& s = sections[i];
        const uint32_t end = uint32_t(s.at.address) + s.size;
        // The instruction that holds the section's last byte, if one does.
        Place last = s.at;
        uint32_t length = 0;
        for (uint32_t n = 1; n <= 3 && n <= s.size && length == 0; ++n) {
            last.address = uint16_t(end - n);
            auto it = map.instructions.find(last.key());
            if (it != map.instructions.end() && it->second == n) length = n;
        }
        if (length == 0) continue;
        const std::string where = map_name + ":" + std::to_string(s.line) + ": section \"" + s.name + "\"";
        const size_t offset = size_t(last.bank) * 0x4000 + (last.address & 0x3FFF);
        if (offset + length > image.size()) {
            problems.push_back(where + " lies outside " + image_name);
            continue;
        }
        const uint8_t opcode = image[offset];
        const GBOpcodeInfo& info = opcode == 0xCB ? GB_CB_OPCODES[image[offset + 1]] : GB_OPCODES[opcode];
        if (!continues(opcode, info)) continue;
        const MapSection* next = nullptr;
        for (size_t j = i + 1; j < sections.size() && sections[j].at.bank == s.at.bank && !next; ++j) {
            if (sections[j].size > 0) next = &sections[j];
        }
        const Place after{s.at.bank, uint16_t(end)};
        std::string text = where + " ends with " + info.mnemonic + " at " + format_place(last) + ", which runs on";
        if (next && next->at.address == end) {
            if (guards.count({s.name, after.key()})) continue;
            const std::string place = format_place(after);
            text += " into the next section \"" + next->name + "\" at " + place + " without a guard: end it with `ASSERT @ == $" +
                    place.substr(place.find(':') + 1) + "`";
        } else if (next) {
            text += " into " + format_place(after) + ", but the next section \"" + next->name + "\" begins at " +
                    format_place(next->at) + ": a gap of " + bytes(next->at.address - end) + " between them";
        } else if (end < window_end(s.at)) {
            text += " into " + format_place(after) + ", but no section follows it in its bank: a gap of " +
                    bytes(window_end(s.at) - end) + " to the end of the bank";
        } else {
            text += " past the end of its bank";
        }
        problems.push_back(std::move(text));
    }
    return problems;
}

bool interpreted_list(const std::vector<Entry>& entries, const std::string& list_text, const std::string& list_name,
                      std::string* out, std::vector<std::string>* errors) {
    std::unordered_map<uint32_t, const Entry*> by_place;
    for (const Entry& e : entries) by_place.emplace(e.at.key(), &e);
    std::string text =
        "# Entries that start in the interpreter, from the game's list without the\n"
        "# entries that are still traps; generated by sm83entries, do not edit.\n";
    std::istringstream in(list_text);
    std::string line;
    int number = 0;
    const size_t errors_before = errors->size();
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> f = split(line);
        if (f.empty()) continue;
        const std::string where = list_name + ":" + std::to_string(number) + ": ";
        Place at;
        if (f.size() != 1 || !parse_place(f[0], &at)) {
            errors->push_back(where + "expected one ROM place BB:AAAA");
            continue;
        }
        auto it = by_place.find(at.key());
        if (it == by_place.end()) {
            errors->push_back(where + format_place(at) + " is no entry of the entry list");
            continue;
        }
        if (it->second->status == EntryStatus::Trap) continue;
        text += format_place(at) + "\n";
    }
    if (errors->size() != errors_before) return false;
    *out = std::move(text);
    return true;
}

}  // namespace sm83entries
