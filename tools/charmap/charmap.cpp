/*
 * Converts the character table between two text forms: parse turns lines into entries and stops at
 * the first bad one, and to_charmap_include prints entries as CHARMAP lines. Duplicates are caught
 * during parsing, so the printing step does no checks of its own.
 */
#include "charmap.h"

#include <set>

namespace sm83charmap {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string at_line(size_t line, const std::string& reason) { return "line " + std::to_string(line) + ": " + reason; }

}  // namespace

// `entries` is emptied first and filled as lines pass, so after a failure it holds the lines
// before the bad one.
bool parse(std::string_view text, std::vector<Entry>* entries, std::string* error) {
    entries->clear();
    std::set<int> codes;
    std::set<std::string> texts;
    size_t line = 0;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        // On a last line without a newline, find gives npos and substr takes all that is left.
        std::string_view s = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++line;
        // Drops the carriage return of CRLF files, which would otherwise end up in an unquoted
        // text.
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        if (s.empty() || s.front() == '#' || s.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (s.size() < 3 || s[0] != '$' || hex_digit(s[1]) < 0 || hex_digit(s[2]) < 0) {
            return *error = at_line(line, "a line starts with a code $XX"), false;
        }
        // $B0 gives 11 * 16 + 0 = 176.
        const int code = hex_digit(s[1]) * 16 + hex_digit(s[2]);
        if (code > LAST_CHARACTER_CODE) return *error = at_line(line, "codes $E0-$FF are control codes"), false;
        s.remove_prefix(3);
        const size_t start = s.find_first_not_of(" \t");
        // A start of 0 means the text touches the code, as in `$80A`; npos means nothing but
        // blanks follows.
        if (start == 0 || start == std::string_view::npos) {
            return *error = at_line(line, "the code is followed by spaces and its text"), false;
        }
        s.remove_prefix(start);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        std::string character(s);
        // Trailing blanks are already gone, so quotes are the way to give a text that is or ends
        // in a space. The size check lets a lone quote stand for itself.
        if (s.size() >= 2 && s.front() == '"' && s.back() == '"') character = std::string(s.substr(1, s.size() - 2));
        if (character.empty()) return *error = at_line(line, "empty text"), false;
        if (!codes.insert(code).second) return *error = at_line(line, "code given twice"), false;
        // Compared after the quotes are removed, so `A` and `"A"` count as the same text.
        if (!texts.insert(character).second) {
            return *error = at_line(line, "text \"" + character + "\" given twice"), false;
        }
        entries->push_back({uint8_t(code), character});
    }
    if (entries->empty()) return *error = "no characters", false;
    return true;
}

std::string to_charmap_include(const std::vector<Entry>& entries) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "; The game's character table, converted from its text form.\n";
    for (const Entry& e : entries) {
        out += "CHARMAP \"";
        for (char c : e.text) {
            // Quotes and backslashes get a backslash in front, so they cannot end or alter the
            // quoted string.
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += "\", $";
        out += digits[e.code >> 4];
        out += digits[e.code & 15];
        out += '\n';
    }
    return out;
}

}  // namespace sm83charmap
