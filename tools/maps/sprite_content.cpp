#include "sprite_content.h"

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace sm83maps {

namespace {

struct Line {
    int number;
    std::vector<std::string> words;
};

std::vector<Line> source_lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const size_t comment = raw.find('#');
        if (comment != std::string_view::npos) raw = raw.substr(0, comment);
        Line line{number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
            const size_t start = i;
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') ++i;
            if (i > start) line.words.emplace_back(raw.substr(start, i - start));
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

// Decimal or $hex, with an optional leading minus; nullopt when not a number
// or outside [low, high].
std::optional<int> parse_number(std::string_view word, int low, int high, int base = 10) {
    bool negative = false;
    if (!word.empty() && word[0] == '-') negative = true, word.remove_prefix(1);
    if (!word.empty() && word[0] == '$') base = 16, word.remove_prefix(1);
    if (word.empty() || word.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : word) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        v = v * base + d;
    }
    if (negative) v = -v;
    if (v < low || v > high) return std::nullopt;
    return v;
}

bool fail(std::string* error, int line, const std::string& reason) {
    *error = "line " + std::to_string(line) + ": " + reason;
    return false;
}

std::string hex(int value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "$%0*X", digits, value & (digits == 2 ? 0xFF : 0xFFFF));
    return buffer;
}

std::string byte_line(const std::vector<int>& bytes) {
    std::string out = "  db ";
    for (size_t i = 0; i < bytes.size(); ++i) out += (i ? ", " : "") + hex(bytes[i], 2);
    return out + "\n";
}

struct Frame {
    std::optional<int> shares;
    std::vector<int> bytes;  // 4 a piece
};

struct Set {
    int length = 0;
    std::map<int, Frame> frames;
    std::vector<int> numbers;  // the metasprite numbers of a numbered bank
};

// The head line: `bank B sets N data A` (a set table at $4008, the sets' data
// from A), or `bank B numbers M table T sets N lists L pieces P end E` (a
// word per metasprite number at T, the sets' frame tables together from L,
// their pieces from P up to E), optionally followed by `name N`, the number
// table's label.
struct Layout {
    int bank = 0, sets = 0, data = 0;
    bool numbered = false;
    int numbers = 0, table = 0, lists = 0, pieces = 0, end = 0;
    std::string table_label;
};

bool parse_layout(const Line& head, Layout* layout, std::string* error) {
    const auto& w = head.words;
    if (w.size() == 6 && w[0] == "bank" && w[2] == "sets" && w[4] == "data") {
        const auto bank = parse_number(w[1], 1, 0x1FF);
        const auto set_count = parse_number(w[3], 1, 128);
        const auto data = parse_number(w[5], 0x4008, 0x7FFF);
        if (!bank || !set_count || !data) return fail(error, head.number, "bad bank, set count or data address");
        if (*data < 0x4008 + 2 * *set_count) return fail(error, head.number, "the data overlaps the set table");
        layout->bank = *bank, layout->sets = *set_count, layout->data = *data;
        return true;
    }
    const bool named = w.size() == 16 && w[14] == "name";
    if ((w.size() == 14 || named) && w[0] == "bank" && w[2] == "numbers" && w[4] == "table" && w[6] == "sets" &&
        w[8] == "lists" && w[10] == "pieces" && w[12] == "end") {
        const auto bank = parse_number(w[1], 1, 0x1FF);
        const auto numbers = parse_number(w[3], 1, 128);
        const auto table = parse_number(w[5], 0x4000, 0x7FFF);
        const auto set_count = parse_number(w[7], 1, 128);
        const auto lists = parse_number(w[9], 0x4000, 0x7FFF);
        const auto pieces = parse_number(w[11], 0x4000, 0x7FFF);
        const auto end = parse_number(w[13], 0x4000, 0x8000);
        if (!bank || !numbers || !table || !set_count || !lists || !pieces || !end) {
            return fail(error, head.number, "bad bank, count or address");
        }
        if (*lists < *table + 2 * *numbers) return fail(error, head.number, "the lists overlap the number table");
        if (*pieces <= *lists || *end <= *pieces) return fail(error, head.number, "expected table < lists < pieces < end");
        layout->bank = *bank, layout->sets = *set_count, layout->numbered = true;
        layout->numbers = *numbers, layout->table = *table, layout->lists = *lists;
        layout->pieces = *pieces, layout->end = *end;
        if (named) layout->table_label = w[15];
        return true;
    }
    return fail(error, head.number,
                "expected `bank B sets N data A` or `bank B numbers M table T sets N lists L pieces P end E [name N]`");
}

// `numbers a b-c ...` of a numbered bank into the set; each number once.
bool parse_numbers(const Line& line, int count, std::vector<int>* owner, Set* set, std::string* error) {
    for (size_t i = 1; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        const size_t dash = word.find('-', 1);
        const auto first = parse_number(word.substr(0, dash), 0, count - 1);
        const auto last = dash == std::string::npos ? first : parse_number(word.substr(dash + 1), 0, count - 1);
        if (!first || !last || *last < *first) return fail(error, line.number, "not a metasprite number or range: " + word);
        for (int n = *first; n <= *last; ++n) {
            if ((*owner)[size_t(n)] >= 0) return fail(error, line.number, "metasprite " + hex(n, 2) + " given twice");
            (*owner)[size_t(n)] = 0;
            set->numbers.push_back(n);
        }
    }
    return true;
}

std::string frame_lines(const std::vector<int>& bytes) {
    std::string out;
    for (size_t p = 0; p < bytes.size(); p += 4) {
        out += byte_line({bytes.begin() + long(p), bytes.begin() + long(p) + 4});
    }
    return out + "  db $80\n";
}

// The numbered bank: the number table, the sets' frame tables, then one
// empty piece list for every frame not given and each distinct piece list
// once, in the order of first use.
std::string numbered_source(const Layout& layout, const std::vector<Set>& sets, const std::string& prefix) {
    std::vector<int> set_of(size_t(layout.numbers), 0);
    for (size_t s = 0; s < sets.size(); ++s) {
        for (int n : sets[s].numbers) set_of[size_t(n)] = int(s);
    }
    const std::string bank = hex(layout.bank, 2);
    std::string out = "; Generated from the metasprite source; do not edit.\n";
    out += "SECTION \"" + prefix + "_number_table\", ROMX[" + hex(layout.table, 4) + "], BANK[" + bank + "]\n";
    out += (layout.table_label.empty() ? prefix + "_number_table" : layout.table_label) + ":\n";
    for (int s : set_of) out += "  dw " + prefix + "_set_" + std::to_string(s) + "\n";
    out += "  ASSERT @ <= " + hex(layout.lists, 4) + "\n";

    std::vector<std::vector<int>> lists;  // distinct piece lists
    auto list_label = [&](const std::vector<int>& bytes) {
        for (size_t i = 0; i < lists.size(); ++i) {
            if (lists[i] == bytes) return prefix + "_pieces_" + std::to_string(i);
        }
        lists.push_back(bytes);
        return prefix + "_pieces_" + std::to_string(lists.size() - 1);
    };
    out += "SECTION \"" + prefix + "_lists\", ROMX[" + hex(layout.lists, 4) + "], BANK[" + bank + "]\n";
    for (size_t s = 0; s < sets.size(); ++s) {
        const Set& set = sets[s];
        out += prefix + "_set_" + std::to_string(s) + ":\n";
        for (int f = 0; f < set.length; ++f) {
            const auto found = set.frames.find(f);
            if (found == set.frames.end()) {
                out += "  dw " + prefix + "_empty\n";
                continue;
            }
            const Frame& frame = set.frames.at(found->second.shares.value_or(f));
            out += "  dw " + list_label(frame.bytes) + "\n";
        }
    }
    out += "  ASSERT @ <= " + hex(layout.pieces, 4) + "\n";
    out += "SECTION \"" + prefix + "_pieces\", ROMX[" + hex(layout.pieces, 4) + "], BANK[" + bank + "]\n";
    out += prefix + "_empty:\n  db $80\n";
    for (size_t i = 0; i < lists.size(); ++i) out += prefix + "_pieces_" + std::to_string(i) + ":\n" + frame_lines(lists[i]);
    out += "  ASSERT @ <= " + hex(layout.end, 4) + "\n";
    return out;
}

}  // namespace

bool convert_metasprites(std::string_view text, std::string* source, std::string* error) {
    const std::vector<Line> lines = source_lines(text);
    if (lines.empty()) return fail(error, 1, "no `bank` line");
    Layout layout;
    if (!parse_layout(lines[0], &layout, error)) return false;

    std::vector<Set> sets;
    std::vector<int> owner(size_t(layout.numbers), -1);
    Frame* frame = nullptr;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const auto& w = line.words;
        if (w[0] == "set") {
            if (w.size() != 4 || w[2] != "length") return fail(error, line.number, "expected `set s length L`");
            const int number = parse_number(w[1], 0, 127).value_or(-1);
            const int length = parse_number(w[3], 1, 128).value_or(-1);
            if (number < 0 || length < 0) return fail(error, line.number, "set 0-127, length 1-128");
            if (number != int(sets.size())) {
                return fail(error, line.number, "set " + std::to_string(number) + " out of order");
            }
            if (number >= layout.sets) return fail(error, line.number, "more sets than the bank has");
            sets.push_back({length, {}, {}});
            frame = nullptr;
        } else if (w[0] == "numbers") {
            if (!layout.numbered) return fail(error, line.number, "`numbers` only in a bank with a number table");
            if (sets.empty() || frame || !sets.back().frames.empty()) {
                return fail(error, line.number, "`numbers` follows its `set` line");
            }
            if (!parse_numbers(line, layout.numbers, &owner, &sets.back(), error)) return false;
        } else if (w[0] == "frame") {
            if (sets.empty()) return fail(error, line.number, "a frame before the first set");
            Set& set = sets.back();
            const auto f = w.size() >= 2 ? parse_number(w[1], 0, set.length - 1) : std::nullopt;
            if (!f) return fail(error, line.number, "frame number outside the set's frame table");
            if (set.frames.count(*f)) return fail(error, line.number, "frame " + std::to_string(*f) + " given twice");
            Frame entry;
            if (w.size() == 4 && w[2] == "=") {
                const auto g = parse_number(w[3], 0, set.length - 1);
                if (!g || !set.frames.count(*g) || set.frames[*g].shares) {
                    return fail(error, line.number, "a shared frame names a frame given before it");
                }
                entry.shares = *g;
                set.frames[*f] = entry;
                frame = nullptr;
            } else if (w.size() == 2) {
                frame = &(set.frames[*f] = entry);
            } else {
                return fail(error, line.number, "expected `frame f` or `frame f = g`");
            }
        } else {
            if (!frame) return fail(error, line.number, "a piece outside a frame");
            if (w.size() != 4) return fail(error, line.number, "a piece is `y x tile attr`");
            const auto y = parse_number(w[0], -127, 127);
            const auto x = parse_number(w[1], -128, 127);
            const auto tile = parse_number(w[2], 0, 255);
            const auto attr = parse_number(w[3], 0, 255);
            if (!y) return fail(error, line.number, "Y offset outside -127..127");
            if (!x) return fail(error, line.number, "X offset outside -128..127");
            if (!tile || !attr) return fail(error, line.number, "tile and attributes are bytes");
            if (*attr & 0x88) return fail(error, line.number, "attribute bits 3 and 7 are not used");
            frame->bytes.insert(frame->bytes.end(), {*y & 0xFF, *x & 0xFF, *tile, *attr});
            if (frame->bytes.size() > 4 * 40) return fail(error, line.number, "more than 40 pieces in a frame");
        }
    }
    if (int(sets.size()) != layout.sets) {
        return fail(error, lines.back().number,
                    "the bank has " + std::to_string(layout.sets) + " sets, " + std::to_string(sets.size()) + " given");
    }
    for (int n = 0; n < layout.numbers; ++n) {
        if (owner[size_t(n)] < 0) return fail(error, lines.back().number, "metasprite " + hex(n, 2) + " has no set");
    }

    char bank_text[8];
    std::snprintf(bank_text, sizeof bank_text, "%02x", layout.bank);
    const std::string prefix = std::string("metasprites_") + bank_text;
    if (layout.numbered) {
        *source = numbered_source(layout, sets, prefix);
        return true;
    }
    std::string out = "; Generated from the metasprite source; do not edit.\n";
    out += "SECTION \"" + prefix + "_set_table\", ROMX[$4008], BANK[" + hex(layout.bank, 2) + "]\n";
    out += prefix + "_set_table:\n";
    for (size_t s = 0; s < sets.size(); ++s) out += "  dw " + prefix + "_set_" + std::to_string(s) + "\n";
    out += "  ASSERT @ == " + hex(0x4008 + 2 * layout.sets, 4) + "\n";
    out += "SECTION \"" + prefix + "_data\", ROMX[" + hex(layout.data, 4) + "], BANK[" + hex(layout.bank, 2) + "]\n";
    for (size_t s = 0; s < sets.size(); ++s) {
        const Set& set = sets[s];
        const std::string set_label = prefix + "_set_" + std::to_string(s);
        bool empty_used = false;
        out += set_label + ":\n";
        for (int f = 0; f < set.length; ++f) {
            const auto found = set.frames.find(f);
            std::string target;
            if (found == set.frames.end()) {
                target = set_label + "_empty";
                empty_used = true;
            } else {
                target = set_label + "_frame_" + std::to_string(found->second.shares.value_or(f));
            }
            out += "  dw " + target + "\n";
        }
        for (const auto& [f, entry] : set.frames) {
            if (entry.shares) continue;
            out += set_label + "_frame_" + std::to_string(f) + ":\n" + frame_lines(entry.bytes);
        }
        if (empty_used) out += set_label + "_empty:\n  db $80\n";
    }
    out += "  ASSERT @ <= $8000\n";
    *source = std::move(out);
    return true;
}

bool convert_scripts(std::string_view text, std::string* source, std::string* error) {
    const std::vector<Line> lines = source_lines(text);
    std::optional<int> bank, root, count, limit;
    std::string root_label;
    struct Script {
        int animation;
        std::optional<int> at;
        std::optional<int> shares;
        std::vector<int> bytes;
        int line;
    };
    std::vector<Script> scripts;
    bool open = false;  // a script's steps continue on the next line
    for (const Line& line : lines) {
        const auto& w = line.words;
        size_t first_step = 0;
        if (!open) {
            if (w[0] == "bank" && (w.size() == 4 || (w.size() == 6 && w[4] == "name")) && w[2] == "root") {
                bank = parse_number(w[1], 1, 0x1FF);
                root = parse_number(w[3], 0x4000, 0x7FFF);
                if (!bank || !root) return fail(error, line.number, "bad bank or root address");
                if (w.size() == 6) root_label = w[5];
                continue;
            }
            if (w[0] == "animations" && w.size() == 2) {
                count = parse_number(w[1], 1, 128);
                if (!count) return fail(error, line.number, "1-128 animations");
                continue;
            }
            if (w[0] == "limit" && w.size() == 2) {
                limit = parse_number(w[1], 0x4000, 0x8000);
                if (!limit) return fail(error, line.number, "bad limit");
                continue;
            }
            if (w[0] != "anim" || w.size() < 2) return fail(error, line.number, "expected `anim n: steps`");
            if (!root || !count) return fail(error, line.number, "`bank`, `root` and `animations` come first");
            std::string number = w[1];
            const bool colon = !number.empty() && number.back() == ':';
            if (colon) number.pop_back();
            const auto animation = parse_number(number, 0, *count - 1);
            if (!animation) return fail(error, line.number, "animation number outside the table");
            for (const Script& s : scripts) {
                if (s.animation == *animation) return fail(error, line.number, "animation given twice");
            }
            Script script{*animation, std::nullopt, std::nullopt, {}, line.number};
            size_t i = 2;
            if (!colon && w.size() == 4 && w[2] == "=") {
                script.shares = parse_number(w[3], 0, *count - 1);
                if (!script.shares) return fail(error, line.number, "a shared script names an animation");
                scripts.push_back(script);
                continue;
            }
            if (!colon) {
                if (w.size() < 4 || w[2] != "at" || w[3].empty() || w[3].back() != ':') {
                    return fail(error, line.number, "expected `anim n:` or `anim n at A:`");
                }
                script.at = parse_number(std::string_view(w[3]).substr(0, w[3].size() - 1), 0x4000, 0x7FFF);
                if (!script.at) return fail(error, line.number, "bad address");
                i = 4;
            }
            scripts.push_back(script);
            open = true;
            first_step = i;
        }
        Script& script = scripts.back();
        for (size_t i = first_step; i < w.size(); ++i) {
            if (!open) return fail(error, line.number, "steps after `end`");
            if (w[i] == "end" || w[i] == "hold") {
                if (w[i] == "end") {
                    script.bytes.insert(script.bytes.end(), {0xFF, 0xFF});
                } else {
                    script.bytes.insert(script.bytes.end(), {0xFE, 0x00});
                }
                open = false;
                continue;
            }
            const size_t colon = w[i].find(':');
            const auto f = colon == std::string::npos ? std::nullopt : parse_number(w[i].substr(0, colon), 0, 255, 16);
            const auto d = colon == std::string::npos ? std::nullopt : parse_number(w[i].substr(colon + 1), 0, 255, 16);
            if (!f || !d) return fail(error, line.number, "a step is two hex bytes `ff:dd`: " + w[i]);
            script.bytes.insert(script.bytes.end(), {*f, *d});
        }
    }
    if (open) return fail(error, lines.back().number, "the last script has no `end`");
    if (!root || !count) return fail(error, lines.empty() ? 1 : lines.back().number, "no scripts");

    std::map<int, const Script*> by_animation;
    for (const Script& s : scripts) by_animation[s.animation] = &s;
    for (int a = 0; a < *count; ++a) {
        if (!by_animation.count(a))
            return fail(error, lines.back().number, "animation " + hex(a, 2) + " has no script");
    }
    int address = *root + 2 + 2 * *count;
    for (const Script& s : scripts) {
        if (s.shares) {
            const auto target = by_animation.find(*s.shares);
            if (target == by_animation.end() || target->second->shares) {
                return fail(error, s.line, "a shared script names an animation with a script of its own");
            }
            continue;
        }
        if (s.at && *s.at != address) {
            return fail(error, s.line, "the script lands at " + hex(address, 4) + ", not " + hex(*s.at, 4));
        }
        address += int(s.bytes.size());
    }
    if (limit && address > *limit) {
        return fail(error, lines.back().number, "the scripts end at " + hex(address, 4) + ", past " + hex(*limit, 4));
    }

    // The labels carry the bank, so that the scripts of several banks assemble together.
    const std::string prefix = "anim_" + hex(*bank, 2).substr(1) + "_";
    if (root_label.empty()) root_label = prefix + "root";
    auto label = [&prefix](int a) { return prefix + "script_" + hex(a, 2).substr(1); };
    std::string out = "; Generated from the animation script source; do not edit.\n";
    out += "SECTION \"" + root_label + "\", ROMX[" + hex(*root, 4) + "], BANK[" + hex(*bank, 2) + "]\n";
    out += root_label + ":\n  dw " + prefix + "table_0\n" + prefix + "table_0:\n";
    for (int a = 0; a < *count; ++a) {
        const Script* s = by_animation[a];
        out += "  dw " + label(s->shares.value_or(a)) + "\n";
    }
    for (const Script& s : scripts) {
        if (s.shares) continue;
        out += label(s.animation) + ":\n";
        for (size_t i = 0; i < s.bytes.size(); i += 16) {
            out += byte_line({s.bytes.begin() + long(i), s.bytes.begin() + long(std::min(i + 16, s.bytes.size()))});
        }
    }
    *source = std::move(out);
    return true;
}

}  // namespace sm83maps
