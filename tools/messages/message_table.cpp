#include "message_table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "charmap.h"

namespace sm83msg {

namespace {

std::string hex(unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%X", value);
    return buffer;
}

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Decimal or $hex, the whole word.
bool parse_number(const std::string& word, unsigned long limit, unsigned long* value) {
    if (word.empty()) return false;
    const bool is_hex = word[0] == '$';
    const std::string digits = is_hex ? word.substr(1) : word;
    if (digits.empty() || digits.size() > 8) return false;
    unsigned long v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (is_hex && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (is_hex && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        v = v * (is_hex ? 16 : 10) + unsigned(d);
    }
    if (v > limit) return false;
    *value = v;
    return true;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Argument bytes that follow a control code.
int argument_bytes(uint8_t code) {
    switch (code) {
        case 0xE8:
        case 0xE9:
        case 0xF8:
        case 0xF9:
        case 0xFB:
        case 0xFC: return 1;
        default: return 0;
    }
}

bool is_line_code(uint8_t code) { return code == 0xF1 || code == 0xEF || code == 0xF2 || code == 0xF3; }

struct NamedCode {
    const char* name;
    uint8_t code;
    bool takes_argument;
};

constexpr NamedCode kNamedCodes[] = {
    {"end", 0xF0, false},  {"line", 0xF1, false},   {"page", 0xF2, false},  {"name", 0xF6, false},
    {"wait", 0xF7, false}, {"cursor", 0xFA, false}, {"pause", 0xED, false}, {"arg", 0xF9, true},
};

// The bytes of one brace group's contents.
bool encode_codes(const std::string& inside, std::vector<uint8_t>* out, std::string* error) {
    const std::vector<std::string> parts = words(inside);
    if (parts.empty()) {
        *error = "empty braces";
        return false;
    }
    size_t i = 0;
    while (i < parts.size()) {
        const std::string& w = parts[i];
        unsigned long v;
        if (w[0] == '$') {
            if (!parse_number(w, 0xFF, &v)) {
                *error = "bad byte " + w + " in braces";
                return false;
            }
            out->push_back(uint8_t(v));
            ++i;
            continue;
        }
        const NamedCode* named = nullptr;
        for (const NamedCode& n : kNamedCodes) {
            if (w == n.name) named = &n;
        }
        if (!named) {
            *error = "unknown code {" + w + "}";
            return false;
        }
        out->push_back(named->code);
        ++i;
        if (named->takes_argument) {
            if (i >= parts.size() || !parse_number(parts[i], 0xFF, &v)) {
                *error = std::string("{") + named->name + "} needs a byte";
                return false;
            }
            out->push_back(uint8_t(v));
            ++i;
        }
    }
    return true;
}

// Checks a text's end code: the last byte, and nowhere before it (argument
// bytes aside); a text that runs on has none.
bool check_end(const std::vector<uint8_t>& bytes, bool runs_on, std::string* error) {
    size_t i = 0;
    bool ended = false;
    while (i < bytes.size()) {
        const uint8_t b = bytes[i];
        if (b == END_CODE) {
            if (runs_on) {
                *error = "a text that runs on has an end code";
                return false;
            }
            if (i + 1 != bytes.size()) {
                *error = "end code $F0 before the end of the text";
                return false;
            }
            ended = true;
        }
        if (b >= 0xE0 && i + size_t(argument_bytes(b)) >= bytes.size()) {
            *error = "code $" + hex(b) + " lacks its argument byte";
            return false;
        }
        i += 1 + size_t(b >= 0xE0 ? argument_bytes(b) : 0);
    }
    if (!ended && !runs_on) {
        *error = "missing end code $F0";
        return false;
    }
    return true;
}

std::string default_tag(const std::string& table_tag, unsigned group, unsigned index, int limit) {
    const std::string short_tag = hex(group) + "-" + hex(index);
    const std::string tags[] = {table_tag + "-" + short_tag, short_tag, hex(index)};
    const size_t room = size_t(limit < 7 ? limit : 7);
    for (const std::string& t : tags) {
        if (t.size() <= room) return t;
    }
    return tags[2].substr(0, room);
}

}  // namespace

bool Charmap::parse(const std::string& source, std::string* error) {
    std::vector<sm83charmap::Entry> entries;
    if (!sm83charmap::parse(source, &entries, error)) return false;
    for (const sm83charmap::Entry& e : entries) {
        // Braces open codes in message text, so no character may hold one.
        if (e.text.find_first_of("{}") != std::string::npos) {
            *error = "bad text for $" + hex(e.code);
            return false;
        }
        codes_.emplace(e.text, e.code);
        longest_ = std::max(longest_, e.text.size());
    }
    if (codes_.empty()) {
        *error = "no characters";
        return false;
    }
    return true;
}

bool Charmap::encode(const std::string& text, std::vector<uint8_t>* codes, std::string* error) const {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            if (close == std::string::npos) {
                *error = "unclosed brace";
                return false;
            }
            if (!encode_codes(text.substr(i + 1, close - i - 1), codes, error)) return false;
            i = close + 1;
            continue;
        }
        bool found = false;
        for (size_t n = std::min(longest_, text.size() - i); n > 0 && !found; --n) {
            const auto it = codes_.find(text.substr(i, n));
            if (it != codes_.end()) {
                codes->push_back(it->second);
                i += n;
                found = true;
            }
        }
        if (!found) {
            *error = "character '" + text.substr(i, 1) + "' is not in the character table";
            return false;
        }
    }
    return true;
}

int longest_line(const std::vector<uint8_t>& bytes) {
    int longest = 0, current = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (b < 0xE0) {
            if (b != 0x92 && b != 0x93) ++current;
        } else if (is_line_code(b)) {
            current = 0;
        } else {
            i += size_t(argument_bytes(b));
        }
        if (current > longest) longest = current;
    }
    return longest;
}

bool parse_table(const std::string& source, const std::string& source_name, const Charmap& charmap, MessageTable* table,
                 std::string* error) {
    *table = MessageTable{};
    bool have_table = false;
    std::istringstream in(source);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        *error = source_name + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        const std::vector<std::string> w = words(t);
        unsigned long a, b, c;
        if (w[0] == "table") {
            if (have_table) return fail("a second table line");
            if (w.size() != 4 || !parse_number(w[2], 0x7FFF, &a) || !parse_number(w[3], 0x7FFF, &b) || a < 0x4000 ||
                b < a)
                return fail("expected \"table TAG $START $LAST\" within $4000-$7FFF");
            table->tag = w[1];
            table->start = uint16_t(a);
            table->last = uint16_t(b);
            have_table = true;
            continue;
        }
        if (!have_table) return fail("the table line comes first");
        if (w[0] == "group") {
            if (w.size() != 4 || !parse_number(w[1], 255, &a) || !parse_number(w[2], 256, &b) ||
                !parse_number(w[3], 255, &c))
                return fail("expected \"group NUMBER MESSAGES LINE-LIMIT\"");
            if (a != table->groups.size())
                return fail("group " + std::to_string(a) + " out of order (expected group " +
                            std::to_string(table->groups.size()) + ")");
            if (b == 0) return fail("group " + std::to_string(a) + " has no messages");
            if (c == 0) return fail("group " + std::to_string(a) + " has a line limit of 0");
            Group g;
            g.line_limit = int(c);
            g.messages.resize(b);
            table->groups.push_back(std::move(g));
            continue;
        }
        // A message: G/I: text, or G/I+: text
        const size_t colon = t.find(':');
        const size_t slash = t.find('/');
        if (colon == std::string::npos || slash == std::string::npos || slash > colon)
            return fail("expected \"table\", \"group\" or \"GROUP/INDEX: text\"");
        std::string index_word = trim(t.substr(slash + 1, colon - slash - 1));
        const bool runs_on = !index_word.empty() && index_word.back() == '+';
        if (runs_on) index_word.pop_back();
        if (!parse_number(trim(t.substr(0, slash)), 255, &a) || !parse_number(index_word, 255, &b))
            return fail("bad message number");
        const std::string name = "message " + std::to_string(a) + "/" + std::to_string(b);
        if (a >= table->groups.size()) return fail(name + ": no group " + std::to_string(a));
        Group& g = table->groups[a];
        if (b >= g.messages.size())
            return fail(name + ": past the " + std::to_string(g.messages.size()) + " messages of group " +
                        std::to_string(a));
        Message& m = g.messages[b];
        if (m.written) return fail(name + ": given twice");
        if (runs_on && b + 1 >= g.messages.size()) return fail(name + ": runs on past the end of its group");
        std::string text = line.substr(line.find(':') + 1);
        if (!text.empty() && text[0] == ' ') text.erase(0, 1);
        std::string why;
        if (!charmap.encode(text, &m.bytes, &why)) return fail(name + ": " + why);
        if (!check_end(m.bytes, runs_on, &why)) return fail(name + ": " + why);
        const int longest = longest_line(m.bytes);
        if (longest > g.line_limit)
            return fail(name + ": a line of " + std::to_string(longest) + " characters, over the group's limit of " +
                        std::to_string(g.line_limit));
        m.runs_on = runs_on;
        m.written = true;
    }
    if (!have_table) {
        number = 0;
        return fail("no table line");
    }
    if (table->groups.empty()) {
        number = 0;
        return fail("no groups");
    }
    for (unsigned gi = 0; gi < table->groups.size(); ++gi) {
        Group& g = table->groups[gi];
        for (unsigned mi = 0; mi < g.messages.size(); ++mi) {
            Message& m = g.messages[mi];
            if (m.written) continue;
            std::string why;
            if (!charmap.encode(default_tag(table->tag, gi, mi, g.line_limit), &m.bytes, &why)) {
                number = 0;
                return fail("default text of message " + std::to_string(gi) + "/" + std::to_string(mi) + ": " + why);
            }
            m.bytes.push_back(END_CODE);
        }
    }
    return true;
}

bool build_table(const MessageTable& table, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    size_t words = table.groups.size();
    for (const Group& g : table.groups) words += g.messages.size();
    const size_t room = size_t(table.last) - table.start + 1;
    size_t size = 2 * words;
    for (const Group& g : table.groups)
        for (const Message& m : g.messages) size += m.bytes.size();
    if (size > room) {
        // Name the first message that no longer fits.
        std::string culprit = "its word tables";
        size_t end = 2 * words;
        for (unsigned gi = 0; gi < table.groups.size() && end <= room; ++gi) {
            const Group& g = table.groups[gi];
            for (unsigned mi = 0; mi < g.messages.size() && end <= room; ++mi) {
                end += g.messages[mi].bytes.size();
                if (end > room) culprit = "message " + std::to_string(gi) + "/" + std::to_string(mi);
            }
        }
        *error = "table " + table.tag + " does not fit: " + culprit + " ends past its last address $" +
                 hex(table.last) + " (" + std::to_string(size) + " bytes from $" + hex(table.start) + ", " +
                 std::to_string(size - room) + " too many)";
        return false;
    }
    auto put_word = [&](size_t offset) {
        const unsigned address = table.start + unsigned(offset);
        bytes->push_back(uint8_t(address));
        bytes->push_back(uint8_t(address >> 8));
    };
    size_t next_list = 2 * table.groups.size();
    for (const Group& g : table.groups) {
        put_word(next_list);
        next_list += 2 * g.messages.size();
    }
    size_t next_text = 2 * words;
    for (const Group& g : table.groups) {
        for (const Message& m : g.messages) {
            put_word(next_text);
            next_text += m.bytes.size();
        }
    }
    for (const Group& g : table.groups)
        for (const Message& m : g.messages) bytes->insert(bytes->end(), m.bytes.begin(), m.bytes.end());
    return true;
}

bool waits_for_button(const std::vector<uint8_t>& bytes) {
    uint8_t last = 0;  // the code before the end code, 0 when a character or an argument is
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint8_t b = bytes[i];
        if (b == END_CODE) return last == 0xF7 || last == 0xE0 || last == 0xE3 || last == 0xE6 || last == 0xE7 ||
                                  last == 0xFF;
        last = b >= 0xE0 ? b : 0;
        if (argument_bytes(b)) {
            i += size_t(argument_bytes(b));
            last = 0;
        }
    }
    return false;
}

std::string counts_source(const MessageTable& table) {
    std::string out = "; Generated from the message table source; do not edit.\n";
    for (size_t g = 0; g < table.groups.size(); ++g) {
        out += "DEF MESSAGES_" + table.tag + "_" + std::to_string(g) + " EQU " +
               std::to_string(table.groups[g].messages.size()) + "\n";
    }
    for (size_t g = 0; g < table.groups.size(); ++g) {
        const std::vector<Message>& messages = table.groups[g].messages;
        for (size_t m = 0; m < messages.size(); ++m) {
            if (messages[m].written && waits_for_button(messages[m].bytes))
                out += "DEF MESSAGE_WAITS_" + table.tag + "_" + std::to_string(g) + "_" + std::to_string(m) + " EQU 1\n";
        }
    }
    return out;
}

}  // namespace sm83msg
