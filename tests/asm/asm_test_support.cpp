/*
 * Builds programs from text held in memory and turns the results into values that tests can
 * compare. A test passes its source to the build, then either takes bytes out of the image by bank
 * and address or parses the map text into records and looks symbols up there. The parser is
 * strict: it returns early on a line it does not know, and the map then stays marked as not valid.
 * No state is kept between calls.
 */
#include "asm_test_support.h"

#include <sstream>

Sm83Result build_text(const std::string& main, const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> all = files;
    // Assigned after the copy, so `main` replaces an entry of that name in `files`.
    all["main.asm"] = main;
    Sm83Options options;
    options.sources = {"main.asm"};
    options.memory_files = &all;
    return sm83_build(options);
}

std::vector<uint8_t> image_bytes(const Sm83Result& result, uint32_t bank, uint32_t address, size_t count) {
    // Banks above 0 are seen at $4000, so bank 2, address $4010 becomes 0x8000 + 0x10 = 0x8010.
    size_t base = bank == 0 ? address : bank * 0x4000 + (address - 0x4000);
    // A range that runs past the image gives an empty vector, not a shortened one.
    if (base + count > result.rom.size()) return {};
    return std::vector<uint8_t>(result.rom.begin() + static_cast<std::ptrdiff_t>(base),
                                result.rom.begin() + static_cast<std::ptrdiff_t>(base + count));
}

// Reads a "bank:address" word with both parts in hexadecimal; false means that there is no colon.
static bool read_place(std::istringstream& in, uint32_t& bank, uint32_t& address) {
    std::string place;
    in >> place;
    size_t colon = place.find(':');
    if (colon == std::string::npos) return false;
    bank = static_cast<uint32_t>(std::stoul(place.substr(0, colon), nullptr, 16));
    address = static_cast<uint32_t>(std::stoul(place.substr(colon + 1), nullptr, 16));
    return true;
}

ParsedMap parse_map(const std::string& text) {
    ParsedMap map;
    std::istringstream lines(text);
    std::string line;
    bool ended = false;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (ended) return map;  // text after "end"
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "image") {
            in >> map.image_size >> map.banks;
        } else if (kind == "section") {
            MapSection s;
            in >> s.area;
            if (!read_place(in, s.bank, s.address)) return map;
            in >> s.size;
            // Takes the one space before the name, so that getline can read a name with spaces
            // whole.
            in.get();
            std::getline(in, s.name);
            map.sections.push_back(s);
        } else if (kind == "symbol") {
            MapSymbol s;
            std::string what;
            in >> s.area;
            if (!read_place(in, s.bank, s.address)) return map;
            in >> what >> s.name;
            if (what != "code" && what != "data") return map;
            s.code = what == "code";
            map.symbols.push_back(s);
        } else if (kind == "guard") {
            MapGuard g;
            if (!read_place(in, g.bank, g.address)) return map;
            in.get();
            std::getline(in, g.section);
            map.guards.push_back(g);
        } else if (kind == "code" || kind == "data" || kind == "free") {
            MapRange r;
            r.kind = kind;
            if (!read_place(in, r.bank, r.address)) return map;
            in >> r.length;
            map.ranges.push_back(r);
        } else if (kind == "end") {
            ended = true;
        } else {
            return map;
        }
        // Catches missing or malformed fields of any kind of line in one place, since a failed
        // read leaves the stream failed.
        if (in.fail()) return map;
    }
    map.valid = ended;
    return map;
}

// The pointer leads into `map`, so it is valid only while that map exists and its symbols are
// unchanged.
const MapSymbol* find_symbol(const ParsedMap& map, const std::string& name) {
    for (const MapSymbol& s : map.symbols)
        if (s.name == name) return &s;
    return nullptr;
}

// Each `ds` pads with zeros up to a fixed address, so the title starts at $134 and the three bytes
// land at $147 to $149: cartridge type, ROM size and RAM size.
std::string header_source(int size_code) {
    return "SECTION \"Header\", ROM0[$100]\n"
           "  nop\n"
           "  jp $150\n"
           "  ds $134 - @, 0\n"
           "  db \"TEST\"\n"
           "  ds $147 - @, 0\n"
           "  db $1B, " +
           std::to_string(size_code) +
           ", $02\n"
           "  ds $150 - @, 0\n";
}
