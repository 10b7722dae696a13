/*
 * Reads two line-based text formats into lists of ROM locations. Both parsers split a line into
 * fields, check places through parse_place() and is_rom_place(), and build a local result that is
 * moved to *out only on success, so a failed parse leaves the caller's data alone. Errors stop at
 * the first bad line and need a valid `error` pointer.
 */
#include "code_map.h"

#include <charconv>
#include <sstream>

namespace sm83recomp {

namespace {

std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

// The whole text must be hex digits: from_chars() takes no 0x prefix, and stopping early, as at
// the G of "1G", is a failure. *value is written only on success.
bool parse_hex(const std::string& text, uint32_t limit, uint32_t* value) {
    if (text.empty()) return false;
    uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size() || v > limit) return false;
    *value = v;
    return true;
}

// Unlike parse_hex(), this may write *value and still fail: "12x" stores 12 and returns false.
// Callers must discard the value then.
bool parse_decimal(const std::string& text, uint64_t* value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value, 10);
    return ec == std::errc() && end == text.data() + text.size();
}

// "BB:AAAA" naming a ROM location: bank 0 below $4000, bank 1 and up from $4000 to $7FFF.
bool parse_place(const std::string& text, Location* at) {
    // Checks only the form and the numeric limits; C000 is accepted as an address, so callers that
    // need ROM must ask is_rom_place() too. The number of digits is free: "1:4000" equals
    // "01:4000".
    size_t colon = text.find(':');
    uint32_t bank = 0, address = 0;
    if (colon == std::string::npos || !parse_hex(text.substr(0, colon), 0x1FF, &bank) ||
        !parse_hex(text.substr(colon + 1), 0xFFFF, &address)) {
        return false;
    }
    at->bank = uint16_t(bank);
    at->address = uint16_t(address);
    return true;
}

bool is_rom_place(Location at) {
    if (at.address < 0x4000) return at.bank == 0;
    return at.address < 0x8000 && at.bank >= 1;
}

std::string where(const std::string& file_name, int line) { return file_name + ":" + std::to_string(line) + ": "; }

}  // namespace

bool parse_code_map(const std::string& text, const std::string& file_name, CodeMap* out, std::string* error) {
    CodeMap map;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool have_image = false, ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Comments were skipped above, so they may still follow the end record.
        if (ended) {
            *error = where(file_name, number) + "text after the end record";
            return false;
        }
        std::vector<std::string> f = split_fields(line);
        const std::string& kind = f[0];
        // Returns false so that a record can set the message and leave in one statement.
        auto bad = [&](const std::string& what) {
            *error = where(file_name, number) + what;
            return false;
        };
        if (kind == "image") {
            uint64_t banks = 0;
            // The field count is tested first, which keeps f[1] and f[2] from being read when they
            // do not exist; the other records depend on the same order.
            if (f.size() != 3 || !parse_decimal(f[1], &map.image_bytes) || !parse_decimal(f[2], &banks)) {
                return bad("expected: image <bytes> <banks>");
            }
            map.banks = uint32_t(banks);
            have_image = true;
        } else if (kind == "section") {
            if (f.size() < 5) return bad("expected: section <type> <place> <size> <name>");
        } else if (kind == "symbol") {
            // Labels add nothing: every instruction the map lists is an entry.
            Location at;
            if (f.size() < 5 || !parse_place(f[2], &at) || (f[3] != "code" && f[3] != "data")) {
                return bad("expected: symbol <type> <place> <code|data> <name>");
            }
        } else if (kind == "guard") {
            // Guards say where a section ends on purpose; the code is in the code records.
            Location at;
            if (f.size() < 3 || !parse_place(f[1], &at)) return bad("expected: guard <place> <section>");
        } else if (kind == "code" || kind == "data" || kind == "free") {
            Location at;
            uint64_t length = 0;
            if (f.size() != 3 || !parse_place(f[1], &at) || !parse_decimal(f[2], &length)) {
                return bad("expected: " + kind + " <place> <length>");
            }
            // Data and free records are checked like code but not stored. Whether the image really
            // holds the bank is not asked here; decode() does that through contains().
            if (!is_rom_place(at)) return bad(kind + " record outside ROM: " + f[1]);
            if (kind == "code") {
                // SM83 instructions take one to three bytes, and none may run past its window: at
                // 00:3FFE a length of 2 ends exactly at $4000 and passes, while 3 reaches $4001
                // and is refused.
                if (length < 1 || length > 3 || at.address + length > at.window_end()) {
                    return bad("instruction length " + f[2] + " does not fit at " + f[1]);
                }
                map.code.push_back({at, uint8_t(length)});
            }
        } else if (kind == "end") {
            ended = true;
        } else {
            return bad("unknown record '" + kind + "'");
        }
    }
    if (!have_image) {
        *error = file_name + ": no image record";
        return false;
    }
    // The end record is what reveals a map that was cut short, since its remaining lines could all
    // be valid.
    if (!ended) {
        *error = file_name + ": incomplete map (no end record)";
        return false;
    }
    *out = std::move(map);
    return true;
}

bool parse_location_list(const std::string& text, const std::string& file_name, std::vector<Location>* out,
                         std::string* error) {
    std::vector<Location> list;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        // Here a comment may follow a place on the same line. Splitting on white space also drops
        // a trailing carriage return, so no separate step is needed.
        if (hash != std::string::npos) line.erase(hash);
        std::vector<std::string> f = split_fields(line);
        if (f.empty()) continue;
        Location at;
        if (f.size() != 1 || !parse_place(f[0], &at) || !is_rom_place(at)) {
            *error = where(file_name, number) + "expected one ROM place BB:AAAA (bank 0 below $4000, 1 and up above)";
            return false;
        }
        // File order and duplicates are kept, and a text without places succeeds with an empty
        // list.
        list.push_back(at);
    }
    *out = std::move(list);
    return true;
}

}  // namespace sm83recomp
