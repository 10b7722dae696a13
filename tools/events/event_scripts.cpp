/*
 * Translates event scripts written as text, one file per group, into assembly source made of `dw`
 * words. event_scripts_source builds all the script banks, and group_scripts_source places a
 * single group at a chosen address. Both read the bank list, then collect labels, then let
 * parse_group turn a file into assembler lines with word counts, which write_group lays out behind
 * a table of pointers. The labels must be complete before parse_group runs, since it tells a label
 * from a plain expression by looking in that map. What only the assembler knows, such as a label's
 * bank, is left to generated ASSERT lines.
 */
#include "event_scripts.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <set>
#include <sstream>

namespace sm83events {

namespace {

// Where each script bank's table of group pointers begins. Group g has its word at GROUP_TABLE + 2
// * g, so group $10 is at $4072.
constexpr int GROUP_TABLE = 0x4052;

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Both `#` and `;` start a comment, wherever they stand in the line, so neither can be part of an
// operand.
std::string strip_comment(const std::string& line) {
    const size_t at = line.find_first_of("#;");
    return trim(at == std::string::npos ? line : line.substr(0, at));
}

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A number written $hex, 0xhex or decimal; false for anything else.
bool parse_number(const std::string& text, long* value) {
    std::string digits = text;
    int base = 10;
    // The size tests leave a bare `$` or `0x` in base 10, where the digit loop refuses it.
    if (digits.size() > 1 && digits[0] == '$') {
        digits = digits.substr(1), base = 16;
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2), base = 16;
    }
    if (digits.empty()) return false;
    long v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * base + d;
        // The limit is tested at each digit, so v cannot overflow. Callers apply their own
        // narrower ranges; negative numbers do not occur, as a minus sign is no digit.
        if (v > 0xFFFFFF) return false;
    }
    *value = v;
    return true;
}

bool is_identifier(const std::string& s) {
    // The casts matter: std::isalpha and std::isalnum are undefined for a negative char other than
    // EOF, which a byte above 0x7F can be.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// digits is a minimum width, not a limit: hex(5, 2) gives "$05" and hex(0x4052, 2) gives "$4052".
std::string hex(long v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*lX", digits, v);
    return text;
}

// Used to build symbol names, so group $1A always appears as "1a" in them. Only the low eight bits
// are kept.
std::string lower_hex2(int v) {
    char text[12];
    std::snprintf(text, sizeof text, "%02x", unsigned(v) & 0xFF);
    return text;
}

std::string at_line(const std::string& file, int line, const std::string& reason) {
    return file + ": line " + std::to_string(line) + ": " + reason;
}

// Splits operands at commas outside parentheses.
std::vector<std::string> operands_of(const std::string& text) {
    // Blank text has no operands, but a comma always separates two: "a," gives "a" and an empty
    // string, which the callers refuse. "f(a, b), 3" gives two operands, because the first comma
    // is inside parentheses.
    std::vector<std::string> out;
    if (trim(text).empty()) return out;
    int depth = 0;
    std::string current;
    for (char c : text) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            out.push_back(trim(current)), current.clear();
        } else {
            current += c;
        }
    }
    out.push_back(trim(current));
    return out;
}

// A script bank holds groups first to last. Its pointer table has `table` entries, which may be
// more than the groups it holds; the spare ones lead to the filler group at address `filler`.
struct Bank {
    int number = 0, first = 0, last = 0, table = 0, filler = 0;
};

struct BankList {
    std::vector<Bank> banks;
    std::map<int, int> counts;  // group -> scripts
};

bool parse_banks(const std::string& name, const std::string& text, BankList* list, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::vector<std::string> w = words_of(strip_comment(raw));
        if (w.empty()) continue;
        long a, b, c, d, e;
        if (w[0] == "bank" && w.size() == 8 && w[2] == "groups" && w[4] == "table" && w[6] == "filler" &&
            parse_number(w[1], &a) && w[3].find('-') != std::string::npos &&
            parse_number(w[3].substr(0, w[3].find('-')), &b) && parse_number(w[3].substr(w[3].find('-') + 1), &c) &&
            parse_number(w[5], &d) && parse_number(w[7], &e)) {
            // The last group must have a slot in the table, and the filler must start behind the
            // table: with $20 entries that is $4092 or later. $7FFC is the highest start that
            // leaves room for the filler's two words. The comma operator in the return sets the
            // message and then yields false, as in the functions below.
            if (a < 1 || a > 0x7F || b > c || c >= d || d > 0x80 || e < GROUP_TABLE + 2 * d || e > 0x7FFC)
                return *error = at_line(name, line, "a bank line out of range"), false;
            list->banks.push_back({int(a), int(b), int(c), int(d), int(e)});
        } else if (w[0] == "group" && w.size() == 3 && parse_number(w[1], &a) && parse_number(w[2], &b)) {
            if (a > 0xFE || b < 1 || b > 0x7F) return *error = at_line(name, line, "a group line out of range"), false;
            if (!list->counts.emplace(int(a), int(b)).second)
                return *error = at_line(name, line, "group " + hex(a, 2) + " given twice"), false;
        } else {
            return *error = at_line(name, line, "not a bank or group line"), false;
        }
    }
    // Checked after the whole text is read, so `group` lines may come before or after their bank.
    // Later code relies on this when it calls counts.at() for each group of a bank.
    for (const Bank& bank : list->banks)
        for (int g = bank.first; g <= bank.last; ++g)
            if (!list->counts.count(g))
                return *error = name + ": group " + hex(g, 2) + " of bank " + hex(bank.number, 2) + " has no count",
                       false;
    return true;
}

// words counts only what takes up ROM. Label and ASSERT lines stand in `lines` too but add nothing
// to it.
struct Script {
    std::vector<std::string> lines;  // assembler lines of its words
    int words = 0;
};

struct Group {
    std::map<int, Script> scripts;
};

const Command* find_command(const std::vector<Command>& commands, const std::string& name) {
    for (const Command& c : commands)
        if (c.name == name) return &c;
    return nullptr;
}

// The prefix keeps labels from the script files apart from generated names such as script_1a_03 or
// script_group_1a.
std::string label_symbol(const std::string& label) { return "script_label_" + label; }

// Collects the labels of every group file, refusing one defined twice.
bool collect_labels(const std::map<int, GroupFile>& files, std::map<std::string, int>* label_groups,
                    std::string* error) {
    // Runs over all the files before any of them is translated, so a script can name a label that
    // comes later or lies in another group's file. The names share one space across groups, hence
    // the refusal of a second definition.
    for (const auto& [group, file] : files) {
        std::istringstream in(file.text);
        std::string raw;
        for (int line = 1; std::getline(in, raw); ++line) {
            const std::string text = strip_comment(raw);
            if (text.size() < 2 || text.back() != ':') continue;
            const std::string label = text.substr(0, text.size() - 1);
            if (!is_identifier(label)) return *error = at_line(file.name, line, "a bad label " + label), false;
            if (!label_groups->emplace(label, group).second)
                return *error = at_line(file.name, line, "label " + label + " defined twice"), false;
        }
    }
    return true;
}

// Translates one group file into assembler lines per script. Scripts may come in any order, as the
// map sorts them by index, but each must lie below count and appear once. Expects collect_labels
// to have accepted the same file, because label lines are not checked again here.
bool parse_group(const std::vector<Command>& commands, const std::map<std::string, int>& labels,
                 const GroupFile& file, int group, int count, int bank, Group* out, std::string* error) {
    std::istringstream in(file.text);
    std::string raw;
    bool header = false;
    Script* script = nullptr;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string text = strip_comment(raw);
        if (text.empty()) continue;
        auto fail = [&](const std::string& reason) { return *error = at_line(file.name, line, reason), false; };
        const std::vector<std::string> w = words_of(text);
        long n;
        if (!header) {
            // The number in the file must match the group the caller filed it under, so a file
            // under the wrong group is refused instead of landing in another group's slot.
            if (w.size() != 2 || w[0] != "group" || !parse_number(w[1], &n) || n != group)
                return fail("the file starts with `group " + hex(group, 2) + "`");
            header = true;
            continue;
        }
        if (w[0] == "script") {
            if (w.size() != 2 || !parse_number(w[1], &n)) return fail("`script N` takes one number");
            if (n >= count)
                return fail("script " + std::to_string(n) + " past group " + hex(group, 2) + "'s " +
                            std::to_string(count) + " scripts");
            if (out->scripts.count(int(n))) return fail("script " + std::to_string(n) + " given twice");
            script = &out->scripts[int(n)];
            script->lines.push_back("script_" + lower_hex2(group) + "_" + lower_hex2(int(n)) + ":");
            continue;
        }
        if (!script) return fail("words before the first `script N`");
        // A label marks the place of the next word in the current script and takes no space
        // itself.
        if (text.back() == ':') {
            script->lines.push_back(label_symbol(text.substr(0, text.size() - 1)) + ":");
            continue;
        }
        const size_t space = text.find_first_of(" \t");
        const std::string name = text.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
        const std::vector<std::string> ops = operands_of(rest);
        // `end`, `word` and `message` are tested before the command list, so they win over a
        // command of the same name.
        if (name == "end") {
            if (!ops.empty()) return fail("`end` takes no operand");
            script->lines.push_back("  dw $FFFF");
            script->words += 1;
        } else if (name == "word") {
            if (ops.size() != 1 || ops[0].empty()) return fail("`word` takes one value");
            // A known label gets its prefix; anything else goes to the assembler unchanged, so
            // constants and expressions work here.
            script->lines.push_back("  dw " + (labels.count(ops[0]) ? label_symbol(ops[0]) : ops[0]));
            script->words += 1;
        } else if (name == "message") {
            if (ops.size() != 1 || !parse_number(ops[0], &n) || n > 0xFFFF)
                return fail("`message` takes one 16-bit number");
            {
                // Words from $FF00 up are commands or the end word, so a message number there
                // would be read as one of those.
                if ((n >> 8) == 0xFF) return fail("message " + hex(n, 4) + " is a command word");
                const std::string count_expr = message_count_expression(int(n >> 8));
                if (count_expr.empty()) return fail("message " + hex(n, 4) + " lies in no message group");
                // The size of a message group is a symbol only the assembler can evaluate, so the
                // check is written into the source. Message $0203 gives `ASSERT $03 <
                // (MESSAGES_22_2 + MESSAGES_2C_0)`, with the script file and line as its text.
                script->lines.push_back("  ASSERT " + hex(n & 0xFF, 2) + " < " + count_expr + ", \"" + file.name +
                                        ": line " + std::to_string(line) + ": message " + hex(n, 4) +
                                        " past its group's count\"");
            }
            script->lines.push_back("  dw " + hex(n, 4));
            script->words += 1;
        } else {
            const Command* command = find_command(commands, name);
            if (!command) return fail("unknown command " + name);
            if (ops.size() != command->operands.size())
                return fail(name + " takes " + std::to_string(command->operands.size()) + " operands, not " +
                            std::to_string(ops.size()));
            // A command is one word $FFNN followed by one word per operand. Command $05 with two
            // operands becomes $FF05 and two more words, six bytes in all.
            script->lines.push_back("  dw " + hex(0xFF00 | command->number, 4) + "  ; " + name);
            for (size_t i = 0; i < ops.size(); ++i) {
                if (ops[i].empty()) return fail(name + ": an empty operand");
                std::string value = ops[i];
                const bool is_label = labels.count(value) != 0;
                if (is_label) value = label_symbol(value);
                // The operand's name in the command list decides this check. A target is stored as
                // a 16-bit address without its bank, so the label must lie in the bank of this
                // script, which the assembler verifies through BANK().
                if (command->operands[i] == "target") {
                    if (!is_label) return fail(name + ": the target " + ops[i] + " is no label");
                    script->lines.push_back("  ASSERT BANK(" + value + ") == " + hex(bank, 2) + ", \"" + file.name +
                                            ": line " + std::to_string(line) + ": target " + ops[i] +
                                            " in another bank\"");
                }
                script->lines.push_back("  dw " + value);
            }
            script->words += 1 + int(ops.size());
        }
    }
    // Reached without a header when the file is empty or holds only comments.
    if (!header) return *error = file.name + ": the file starts with `group " + hex(group, 2) + "`", false;
    return true;
}

// Writes group `g`'s word table and scripts in index order (indexes without
// a script share one lone end word, placed at the first such index); returns
// their size in bytes.
long write_group(std::ostream& out, int g, int count, const Group& group) {
    const std::string gname = lower_hex2(g);
    out << "\n; group " << hex(g, 2) << ", " << count << " scripts\nscript_group_" << gname << ":\n";
    for (int i = 0; i < count; ++i)
        out << "  dw "
            << (group.scripts.count(i) ? "script_" + gname + "_" + lower_hex2(i) : "script_" + gname + "_unwritten")
            << "\n";
    // Starts with the pointer table. For three scripts of which only script 1 is written, with
    // four words, the size is 6 for the table, 2 for the shared end word and 8 for the script: 16
    // bytes.
    long bytes = 2 * count;
    bool end_written = false;
    for (int i = 0; i < count; ++i) {
        if (group.scripts.count(i)) {
            const Script& script = group.scripts.at(i);
            for (const std::string& line : script.lines) out << line << "\n";
            // Must agree with the lines printed above, since the callers compare this size with
            // the room in the bank.
            bytes += 2 * script.words;
        } else if (!end_written) {
            out << "script_" << gname << "_unwritten:\n  dw $FFFF\n";
            bytes += 2, end_written = true;
        }
    }
    return bytes;
}

}  // namespace

// Maps the high byte of a message number to the assembler expression for the size of its group:
// the byte is the index into the rows, $00 to $28, so their order matters. An empty string means
// that no group has this byte. The sums are in parentheses so that they stay one term inside a
// larger expression.
std::string message_count_expression(int high) {
    static const char* const rows[] = {
        "MESSAGES_22_0", "MESSAGES_22_1", "(MESSAGES_22_2 + MESSAGES_2C_0)",
        "MESSAGES_23_0", "MESSAGES_23_1", "MESSAGES_23_2",
        "MESSAGES_24_0", "MESSAGES_24_1", "MESSAGES_24_2", "MESSAGES_24_3", "MESSAGES_24_4", "MESSAGES_24_5",
        "MESSAGES_24_6", "MESSAGES_24_7", "MESSAGES_2C_1", "MESSAGES_2C_2",
        "MESSAGES_25_0", "MESSAGES_25_1", "MESSAGES_25_2", "MESSAGES_25_3", "MESSAGES_2C_3",
        "MESSAGES_26_0", "MESSAGES_26_1", "MESSAGES_26_2", "MESSAGES_26_3",
        "MESSAGES_27_0", "MESSAGES_27_1", "MESSAGES_27_2", "MESSAGES_2C_4",
        "MESSAGES_28_0", "MESSAGES_28_1", "MESSAGES_28_2",
        "MESSAGES_29_0", "MESSAGES_29_1", "MESSAGES_29_2", "MESSAGES_2D_0", "MESSAGES_2D_1",
        "MESSAGES_2A_0", "MESSAGES_2A_1", "MESSAGES_2A_2", "MESSAGES_2A_3",
    };
    if (high < 0 || high >= int(sizeof rows / sizeof rows[0])) return "";
    return rows[high];
}

// Reads lines of a number, a name and operand names; the operand count becomes the number of
// operands a script must give. Commands are appended as they are read, so after a failure the
// vector may hold the lines before the bad one. The messages carry only the line, as no file name
// is known here.
bool parse_commands(const std::string& text, std::vector<Command>* commands, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    std::set<int> numbers;
    std::set<std::string> names;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::vector<std::string> w = words_of(strip_comment(raw));
        if (w.empty()) continue;
        long n;
        // $FF is refused because command $FF would become the word $FFFF, which ends a script.
        if (w.size() < 2 || !parse_number(w[0], &n) || n > 0xFE || !is_identifier(w[1]))
            return *error = "line " + std::to_string(line) + ": not `$NN name operand...`", false;
        if (!numbers.insert(int(n)).second || !names.insert(w[1]).second)
            return *error = "line " + std::to_string(line) + ": command " + w[1] + " given twice", false;
        Command c{int(n), w[1], {w.begin() + 2, w.end()}};
        for (const std::string& op : c.operands)
            if (!is_identifier(op)) return *error = "line " + std::to_string(line) + ": a bad operand name", false;
        commands->push_back(c);
    }
    return true;
}

// Builds the source of all the script banks. A group that has a count but no file is still
// written, with all its pointers on a shared end word. *source is set only when everything
// succeeded.
bool event_scripts_source(const std::vector<Command>& commands, const std::string& banks_name,
                          const std::string& banks, const std::map<int, GroupFile>& files, std::string* source,
                          std::string* error) {
    BankList list;
    if (!parse_banks(banks_name, banks, &list, error)) return false;
    std::map<std::string, int> labels;
    if (!collect_labels(files, &labels, error)) return false;
    std::ostringstream out;
    out << "; The event scripts of the script banks, generated by sm83events from " << banks_name << ".\n";
    // The loop below visits only groups that some bank holds, so without this check a file for any
    // other group would be left out with no message.
    for (const auto& [group, file] : files) {
        bool held = false;
        for (const Bank& bank : list.banks) held = held || (group >= bank.first && group <= bank.last);
        if (!held) return *error = file.name + ": group " + hex(group, 2) + " lies in no script bank", false;
    }
    for (const Bank& bank : list.banks) {
        const std::string b = lower_hex2(bank.number);
        out << "\nSECTION \"script_group_table_" << b << "\", ROMX[" << hex(GROUP_TABLE, 4) << "], BANK["
            << hex(bank.number, 2) << "]\nscript_group_table_" << b << ":\n";
        // Fills each slot of the table, so that a group number this bank does not hold leads to
        // the filler and not to stray bytes.
        for (int g = 0; g < bank.table; ++g)
            out << "  dw "
                << (g >= bank.first && g <= bank.last ? "script_group_" + lower_hex2(g) : "script_filler_" + b)
                << "\n";
        // Despite its name this is an address: it starts behind the pointer table, at $4092 for
        // $20 entries, and moves on by the size of each group.
        long bytes = GROUP_TABLE + 2 * bank.table;
        for (int g = bank.first; g <= bank.last; ++g) {
            const int count = list.counts.at(g);
            Group group;
            if (files.count(g) &&
                !parse_group(commands, labels, files.at(g), g, count, bank.number, &group, error))
                return false;
            bytes += write_group(out, g, count, group);
        }
        // Ending exactly at the filler is allowed, as it starts right behind. The ASSERT written
        // below repeats the test with the assembler's own address.
        if (bytes > bank.filler)
            return *error = banks_name + ": the scripts of bank " + hex(bank.number, 2) + " pass its filler group at " +
                            hex(bank.filler, 4),
                   false;
        out << "  ASSERT @ <= " << hex(bank.filler, 4) << ", \"the scripts of bank " << hex(bank.number, 2)
            << " pass its filler group\"\n";
        // The filler is a complete small group: its one pointer leads to the word behind it, which
        // is the end word. It takes four bytes.
        out << "\nSECTION \"script_filler_" << b << "\", ROMX[" << hex(bank.filler, 4) << "], BANK["
            << hex(bank.number, 2) << "]\nscript_filler_" << b << ":\n  dw script_filler_" << b
            << " + 2\n  dw $FFFF\n";
    }
    *source = out.str();
    return true;
}

// Builds the source for one group at a given address, plus the word in the bank's group table that
// points to it. Only this file's labels are known, so a target in another group's file is refused.
bool group_scripts_source(const std::vector<Command>& commands, const std::string& banks_name,
                          const std::string& banks, const GroupFile& file, int address, std::string* source,
                          std::string* error) {
    BankList list;
    if (!parse_banks(banks_name, banks, &list, error)) return false;
    long group = -1;
    {
        // The group number is needed to find the bank and the script count before parse_group can
        // run, so the header is read here first; parse_group then reads the file again from its
        // start.
        std::istringstream in(file.text);
        std::string raw;
        while (group < 0 && std::getline(in, raw)) {
            const std::vector<std::string> w = words_of(strip_comment(raw));
            if (w.empty()) continue;
            if (w.size() != 2 || w[0] != "group" || !parse_number(w[1], &group) || group > 0xFE)
                return *error = file.name + ": the file starts with `group $GG`", false;
        }
        if (group < 0) return *error = file.name + ": the file starts with `group $GG`", false;
    }
    const Bank* bank = nullptr;
    for (const Bank& b : list.banks)
        if (group >= b.first && group <= b.last) bank = &b;
    if (!bank) return *error = file.name + ": group " + hex(group, 2) + " lies in no script bank", false;
    // The address must lie behind the pointer table, so the group cannot overlap the table word
    // written at the end.
    if (address < GROUP_TABLE + 2 * bank->table || address > 0x7FFE || address % 2)
        return *error = "the place " + hex(address, 4) + " is not an even address past bank " +
                        hex(bank->number, 2) + "'s group table",
               false;
    std::map<std::string, int> labels;
    if (!collect_labels({{int(group), file}}, &labels, error)) return false;
    Group parsed;
    const int count = list.counts.at(int(group));
    if (!parse_group(commands, labels, file, int(group), count, bank->number, &parsed, error)) return false;
    const std::string gname = lower_hex2(int(group)), b = hex(bank->number, 2);
    std::ostringstream out;
    out << "; Group " << hex(group, 2) << " alone, generated by sm83events from " << file.name << ".\n";
    out << "\nSECTION \"test_group_" << gname << "\", ROMX[" << hex(address, 4) << "], BANK[" << b << "]\n";
    const long bytes = write_group(out, int(group), count, parsed);
    // The size is known only once the group is written. A group may end exactly at $8000, the
    // first address past the bank.
    if (address + bytes > 0x8000)
        return *error = file.name + ": the group passes the end of bank " + b + " from " + hex(address, 4), false;
    // Sets only this group's slot in the table: for group $12 that is the word at $4076.
    out << "\nSECTION \"test_group_entry_" << gname << "\", ROMX[" << hex(GROUP_TABLE + 2 * group, 4) << "], BANK["
        << b << "]\n  dw script_group_" << gname << "\n";
    *source = out.str();
    return true;
}

}  // namespace sm83events
