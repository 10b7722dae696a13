/*
 * Scans source text a character at a time. Identifiers, trimmed text and list items are views into
 * the line, so the line must outlive them. The reading functions share a Cursor and move it past
 * what they take; read_identifier and both scanners expect spaces to be skipped already.
 * scan_number and scan_quoted return false when nothing of their kind starts there and true
 * otherwise, so success also needs a look at error, which they never clear.
 */
#include "lexer.h"

namespace sm83asm {

void skip_space(Cursor& c) {
    while (c.p < c.end && is_space(*c.p)) ++c.p;
}

bool at_end(Cursor& c) {
    skip_space(c);
    return c.p >= c.end;
}

bool accept(Cursor& c, char ch) {
    skip_space(c);
    if (c.p < c.end && *c.p == ch) {
        ++c.p;
        return true;
    }
    return false;
}

std::string_view read_identifier(Cursor& c) {
    const char* start = c.p;
    if (c.p < c.end && is_ident_start(*c.p)) {
        ++c.p;
        while (c.p < c.end && is_ident_char(*c.p)) ++c.p;
    }
    return std::string_view(start, static_cast<size_t>(c.p - start));
}

// The 99 lies above every base in use, so a single d >= base test rejects letters, punctuation and
// digits too large for the base.
static int digit_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return 99;
}

static bool scan_digits(Cursor& c, int base, int32_t& value, std::string& error) {
    uint64_t total = 0;
    int digits = 0;
    bool overflow = false;
    while (c.p < c.end) {
        char ch = *c.p;
        if (ch == '_' && digits > 0) {
            ++c.p;
            continue;
        }
        int d = digit_value(ch);
        if (d >= base) break;
        total = total * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Kept as a flag because total itself can wrap round in a long digit run and look small
        // again.
        if (total > 0xFFFFFFFFull) overflow = true;
        ++digits;
        ++c.p;
    }
    if (digits == 0) {
        error = "malformed number";
        return true;
    }
    // A digit or letter stuck to the end spoils the number: %102 stops at the 2 and 12ab at the a,
    // and both are malformed.
    if (c.p < c.end && (is_alpha(*c.p) || is_digit(*c.p))) {
        error = "malformed number";
        return true;
    }
    if (overflow) {
        error = "number does not fit in 32 bits";
        return true;
    }
    // The full unsigned range is accepted, so $FFFFFFFF becomes -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(total));
    return true;
}

bool scan_number(Cursor& c, int32_t& value, std::string& error) {
    if (c.p >= c.end) return false;
    char ch = *c.p;
    if (ch == '$') {
        ++c.p;
        return scan_digits(c, 16, value, error);
    }
    if (ch == '%') {
        ++c.p;
        return scan_digits(c, 2, value, error);
    }
    if (!is_digit(ch)) return false;
    if (ch == '0' && c.p + 1 < c.end) {
        char next = lower_char(c.p[1]);
        if (next == 'x') {
            c.p += 2;
            return scan_digits(c, 16, value, error);
        }
        if (next == 'b' && c.p + 2 < c.end && (c.p[2] == '0' || c.p[2] == '1')) {
            c.p += 2;
            return scan_digits(c, 2, value, error);
        }
    }
    return scan_digits(c, 10, value, error);
}

bool scan_quoted(Cursor& c, char quote, std::string& out, std::string& error) {
    if (c.p >= c.end || *c.p != quote) return false;
    ++c.p;
    out.clear();
    while (c.p < c.end) {
        char ch = *c.p++;
        if (ch == quote) return true;
        if (ch != '\\') {
            out += ch;
            continue;
        }
        // A backslash as the last character leaves the loop and counts as unterminated.
        if (c.p >= c.end) break;
        char e = *c.p++;
        switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case '\\':
            case '"':
            case '\'':
            case ',':
            case '{':
            case '}': out += e; break;
            default: error = std::string("unknown escape \\") + e; return true;
        }
    }
    error = quote == '"' ? "unterminated string" : "unterminated character literal";
    return true;
}

std::string_view strip_comment(std::string_view line) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (quote != 0) {
            // Steps over the escaped character, so an escaped quote does not close the string and
            // expose a later ';'.
            if (ch == '\\')
                ++i;
            else if (ch == quote)
                quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view trim(std::string_view text) {
    size_t a = 0, b = text.size();
    while (a < b && is_space(text[a])) ++a;
    while (b > a && is_space(text[b - 1])) --b;
    return text.substr(a, b - a);
}

void split_list(std::string_view text, std::vector<std::string_view>& items) {
    items.clear();
    // Blank text means no items, while an empty place between or after commas does give an empty
    // item: "a,,b" yields three and "a," yields two. classify depends on this to report a missing
    // operand.
    if (trim(text).empty()) return;
    int depth = 0;
    char quote = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quote != 0) {
            if (ch == '\\')
                ++i;
            else if (ch == quote)
                quote = 0;
            continue;
        }
        switch (ch) {
            case '"':
            case '\'': quote = ch; break;
            case '(':
            case '[': ++depth; break;
            case ')':
            case ']':
                // An unmatched closer is ignored; a negative depth would keep later commas from
                // splitting.
                if (depth > 0) --depth;
                break;
            case ',':
                if (depth == 0) {
                    items.push_back(trim(text.substr(start, i - start)));
                    start = i + 1;
                }
                break;
            default: break;
        }
    }
    items.push_back(trim(text.substr(start)));
}

bool equals_lower(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower_char(text[i]) != lower_word[i]) return false;
    return true;
}

}  // namespace sm83asm
