/*
 * Turns the text of the shared data files into records, one line at a time. The parsers share a
 * pattern: count the line, cut its comment, trim it, skip it if nothing is left, then check its
 * fields. A line that fails becomes a "line N: ..." message and reading goes on, so a single pass
 * reports the bad lines together. Lines are counted before blank ones are skipped, so that N
 * matches the line in the text.
 */
#include "game_data.h"

#include <cctype>
#include <fstream>
#include <sstream>

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::string trim(const std::string& s) {
    // "\r" is in the set so that files with CRLF line ends parse alike; std::getline has already
    // taken the "\n".
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

bool is_name(const std::string& s) {
    // The casts matter: std::isalpha and std::isalnum are undefined for a negative char.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

// Wants exactly `digits` digits: "1F" with 2 gives 1 * 16 + 15 = 31. `value` may hold a partial
// result after a failure.
bool parse_hex(const std::string& s, size_t digits, uint32_t& value) {
    if (s.size() != digits) return false;
    value = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            value = value * 16 + uint32_t(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            value = value * 16 + uint32_t(c - 'A' + 10);
        } else {
            return false;  // upper-case digits only
        }
    }
    return true;
}

// `$1F` or decimal.
bool parse_number(const std::string& s, uint32_t& value) {
    if (s.empty()) return false;
    // One to four digits may follow the `$`, so $FFFF is the largest hexadecimal value.
    if (s[0] == '$') return s.size() > 1 && s.size() <= 5 && parse_hex(s.substr(1), s.size() - 1, value);
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint32_t(c - '0');
    }
    return true;
}

// "BB:AAAA" with upper-case digits.
bool parse_place(const std::string& s, uint32_t& bank, uint32_t& address) {
    // The size test comes first because s[2] and the substr calls rely on it. "03:4A10" gives bank
    // 3 and address 0x4A10.
    return s.size() == 7 && s[2] == ':' && parse_hex(s.substr(0, 2), 2, bank) && parse_hex(s.substr(3), 4, address);
}

std::string at_line(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

IncludeFile parse_include(const std::string& text) {
    IncludeFile file;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        size_t semicolon = raw.find(';');
        // Without a semicolon, find() gives npos and substr() takes the whole line.
        std::string code = trim(raw.substr(0, semicolon));
        std::string comment = semicolon == std::string::npos ? "" : raw.substr(semicolon + 1);
        if (code.empty()) continue;
        std::istringstream words(code);
        std::string def, name, equ;
        if (!(words >> def >> name >> equ) || def != "DEF" || equ != "EQU" || !is_name(name)) {
            file.errors.push_back(at_line(number, "not a DEF name EQU value line"));
            continue;
        }
        SymbolDef sym;
        sym.name = name;
        sym.line = number;
        std::getline(words, sym.expr);
        sym.expr = trim(sym.expr);
        // Words split at blanks: `wFoo + 3` gives target wFoo and offset 3. When the first word is
        // not a name, as in `$C0A0`, target stays empty and only expr holds the value.
        std::istringstream expr(sym.expr);
        std::string first, plus, offset, rest;
        expr >> first >> plus >> offset >> rest;
        if (is_name(first)) {
            sym.target = first;
            if (!plus.empty() && (plus != "+" || !parse_number(offset, sym.offset) || !rest.empty())) {
                // Unlike a malformed DEF line, this one is reported and its definition still kept.
                file.errors.push_back(at_line(number, "an alias is `symbol` or `symbol + n`"));
            }
        }
        // The size comment, "N bytes", comes first in the comment.
        std::istringstream note(comment);
        std::string count, unit;
        if (note >> count >> unit && (unit == "bytes" || unit == "bytes,") && parse_number(count, sym.size)) {
            if (sym.size == 0) file.errors.push_back(at_line(number, "size 0"));
        } else {
            // parse_number() may have left a partial value, such as 12 from "12x bytes", so the
            // default is set again.
            sym.size = 1;
        }
        file.defs.push_back(sym);
    }
    return file;
}

EntryFile parse_entries(const std::string& text) {
    EntryFile file;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string place, name, subsystem, status, extra;
        // Missing fields stay empty and a fifth word lands in `extra`; the test below refuses
        // both.
        words >> place >> name >> subsystem >> status >> extra;
        Entry entry;
        entry.line = number;
        uint32_t value = 0;
        // The test for `$` keeps the subsystem decimal, since parse_number() alone would also take
        // hexadecimal.
        if (!parse_place(place, entry.bank, entry.address) || !is_name(name) || status.empty() || !extra.empty() ||
            subsystem.empty() || subsystem[0] == '$' || !parse_number(subsystem, value)) {
            file.errors.push_back(at_line(number, "not `BB:AAAA  name  subsystem  status`: " + line));
            continue;
        }
        entry.name = name;
        entry.subsystem = int(value);
        entry.status = status;
        file.entries.push_back(entry);
    }
    return file;
}

EntryFile parse_interpreter_entries(const std::string& text) {
    EntryFile file;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        Entry entry;
        entry.line = number;
        // The whole trimmed line must be the place, so a name after it is an error. The entry's
        // name, subsystem and status keep their defaults.
        if (!parse_place(line, entry.bank, entry.address)) {
            file.errors.push_back(at_line(number, "not `BB:AAAA  # comment`: " + trim(raw)));
            continue;
        }
        file.entries.push_back(entry);
    }
    return file;
}
