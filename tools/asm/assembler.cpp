// Statement dispatch and the helpers that directives and instructions share:
// name resolution, expressions evaluated now or left to the linker, emission.
#include "assembler.h"

#include <algorithm>

#include "lexer.h"

namespace sm83asm {

namespace {

// Ignores case, so "HL" and "hl" are both caught. The length test relies on the longest entry
// having three letters; a longer name added to the list would never match until it is raised.
bool is_register_name(std::string_view name) {
    if (name.size() > 3) return false;
    static constexpr std::string_view kNames[] = {"a",  "b",  "c",  "d",   "e",   "h",  "l", "af", "bc",
                                                  "de", "hl", "sp", "hli", "hld", "nz", "z", "nc"};
    for (std::string_view n : kNames)
        if (equals_lower(name, n)) return true;
    return false;
}

// An area with a single bank decides by itself, whatever the section says. Otherwise the section's
// own choice counts, where a negative fixed_bank means none was made. On false, bank is left
// untouched.
bool fixed_bank_of(const Section& s, int32_t& bank) {
    const AreaInfo& info = area_info(s.area);
    if (info.first_bank == info.last_bank) {
        bank = static_cast<int32_t>(info.first_bank);
        return true;
    }
    if (s.fixed_bank >= 0) {
        bank = s.fixed_bank;
        return true;
    }
    return false;
}

// Names as the assembler sees them while reading the source.
struct AssemblyNames : ExprNames {
    Assembler& a;
    explicit AssemblyNames(Assembler& assembler) : a(assembler) {}

    // Turns a name into one expression node. Numbers known now are folded to constants; labels and
    // names not defined yet stay as symbol indexes, to be looked up when the expression is
    // evaluated.
    bool name(std::string_view name, std::vector<ExprNode>& out, std::string& error) override {
        // Tested before the symbol table, so a symbol called _NARG cannot hide the argument count.
        if (name == "_NARG") {
            int32_t narg = 0;
            if (!current_narg(a, narg)) {
                error = "_NARG outside a macro";
                return false;
            }
            out.push_back(ExprNode{ExprOp::Const, 0, narg});
            return true;
        }
        // Without this test a register used as a value would become a reference to an undefined
        // symbol, and the mistake would surface later with a less helpful message.
        if (is_register_name(name)) {
            error = "'" + std::string(name) + "' is a register or condition, not a value here" +
                    " (memory operands are written [hl], [$C000])";
            return false;
        }
        std::string full;
        if (!qualify_name(a, name, full, error)) return false;
        uint32_t index = symbol_get(a.symbols, full);
        Symbol& s = a.symbols.symbols[index];
        switch (s.kind) {
            case SymbolKind::Constant:
            // The value is copied, so a variable counts as it stands on this line: if it is 1 here
            // and is set to 2 later, a stored expression still uses 1.
            case SymbolKind::Variable: out.push_back(ExprNode{ExprOp::Const, 0, s.value}); return true;
            case SymbolKind::String: error = "string constant '" + full + "' used as a number"; return false;
            case SymbolKind::Undefined:
            case SymbolKind::Label:
                // An undefined name is no error yet, since its label may follow further down.
                out.push_back(ExprNode{ExprOp::Symbol, 0, static_cast<int32_t>(index)});
                return true;
        }
        return false;
    }

    // Adds a bank node even when the bank is already known; symbol_bank works it out on
    // evaluation. A constant or string can never have a bank, so those are refused here, while an
    // undefined name may still become a label.
    bool bank_of_name(std::string_view name, std::vector<ExprNode>& out, std::string& error) override {
        std::string full;
        if (!qualify_name(a, name, full, error)) return false;
        uint32_t index = symbol_get(a.symbols, full);
        Symbol& s = a.symbols.symbols[index];
        if (s.kind != SymbolKind::Label && s.kind != SymbolKind::Undefined) {
            error = "BANK() of " + std::string(symbol_kind_name(s.kind)) + " '" + full + "'; it needs a label";
            return false;
        }
        out.push_back(ExprNode{ExprOp::BankOfSymbol, 0, static_cast<int32_t>(index)});
        return true;
    }

    // Nodes refer to sections by index, so the placeholder's slot has to remain the section's slot
    // once it is defined. A misspelt name is not reported here, as it looks the same as a section
    // that comes later.
    bool bank_of_section(const std::string& section, std::vector<ExprNode>& out, std::string&) override {
        auto it = a.section_by_name.find(section);
        uint32_t index = 0;
        if (it != a.section_by_name.end()) {
            index = it->second;
        } else {
            // Named before its SECTION line: a placeholder that the definition fills in.
            Section placeholder;
            placeholder.name = section;
            placeholder.defined = false;
            placeholder.defined_at = a.loc;
            // Taken before push_back, when the size is the index that the new element will get.
            index = static_cast<uint32_t>(a.sections.size());
            a.sections.push_back(std::move(placeholder));
            a.section_by_name.emplace(section, index);
        }
        out.push_back(ExprNode{ExprOp::BankOfSection, index, 0});
        return true;
    }

    bool current_pc(std::vector<ExprNode>& out, std::string& error) override {
        if (a.section < 0) {
            error = "@ outside a section";
            return false;
        }
        // Uses the offset at the start of the statement, not the current size. In "db 1, @" at
        // offset 4, @ is 4 although a byte may already have been emitted.
        out.push_back(ExprNode{ExprOp::Pc, static_cast<uint32_t>(a.section), static_cast<int32_t>(a.statement_offset)});
        return true;
    }

    bool bank_of_pc(std::vector<ExprNode>& out, std::string& error) override {
        if (a.section < 0) {
            error = "BANK(@) outside a section";
            return false;
        }
        // The same node as for BANK of a named section, here with the index of the current one.
        out.push_back(ExprNode{ExprOp::BankOfSection, static_cast<uint32_t>(a.section), 0});
        return true;
    }

    // Uses symbol_find, whose negative index means not found, and also tests the kind, because a
    // name that was only referred to can be in the table as Undefined. A malformed name counts as
    // not defined and its message is dropped.
    bool is_defined(std::string_view name) override {
        std::string full, error;
        if (!qualify_name(a, name, full, error)) return false;
        int64_t index = symbol_find(a.symbols, full);
        return index >= 0 && a.symbols.symbols[static_cast<size_t>(index)].kind != SymbolKind::Undefined;
    }

    bool char_value(const std::string& chars, int32_t& value, std::string& error) override {
        if (chars.empty()) {
            error = "empty character literal";
            return false;
        }
        // a.bytes is a shared buffer and is overwritten here, so a caller must not keep unfinished
        // data in it while an expression is parsed.
        a.bytes.clear();
        charmap_encode(a.charmap, chars, a.bytes);
        // What counts is the length after the character map, not the number of characters typed:
        // several characters that map to one byte are accepted.
        if (a.bytes.size() != 1) {
            error = "character literal '" + chars + "' is " + std::to_string(a.bytes.size()) + " bytes, not one";
            return false;
        }
        value = a.bytes[0];
        return true;
    }
};

// Values known while assembling: constants, and labels of sections with a fixed place.
struct AssemblyValues : ExprValues {
    Assembler& a;
    explicit AssemblyValues(Assembler& assembler) : a(assembler) {}

    // Unknown means "not yet" and lets the caller leave the value to the linker; Error means no
    // later step can help. A label is known only in a section with a fixed address: at offset $12
    // in one placed at $4000 it is $4012.
    EvalStatus symbol(uint32_t index, int32_t& value, std::string& error) override {
        const Symbol& s = a.symbols.symbols[index];
        switch (s.kind) {
            case SymbolKind::Constant:
            case SymbolKind::Variable: value = s.value; return EvalStatus::Ok;
            case SymbolKind::Label: {
                const Section& sec = a.sections[s.section];
                if (sec.fixed_address < 0) return EvalStatus::Unknown;
                value = sec.fixed_address + static_cast<int32_t>(s.offset);
                return EvalStatus::Ok;
            }
            case SymbolKind::String:
                error = "string constant '" + s.name + "' used as a number";
                return EvalStatus::Error;
            case SymbolKind::Undefined: return EvalStatus::Unknown;
        }
        return EvalStatus::Unknown;
    }

    // A bank can be known while the address is not: a floating section in an area with a single
    // bank already has its bank.
    EvalStatus symbol_bank(uint32_t index, int32_t& value, std::string& error) override {
        const Symbol& s = a.symbols.symbols[index];
        if (s.kind == SymbolKind::Undefined) return EvalStatus::Unknown;
        if (s.kind != SymbolKind::Label) {
            error = "BANK() of " + std::string(symbol_kind_name(s.kind)) + " '" + s.name + "'; it needs a label";
            return EvalStatus::Error;
        }
        return fixed_bank_of(a.sections[s.section], value) ? EvalStatus::Ok : EvalStatus::Unknown;
    }

    EvalStatus pc(uint32_t section, int32_t offset, int32_t& value, std::string&) override {
        const Section& sec = a.sections[section];
        if (sec.fixed_address < 0) return EvalStatus::Unknown;
        value = sec.fixed_address + offset;
        return EvalStatus::Ok;
    }

    EvalStatus section_bank(uint32_t section, int32_t& value, std::string&) override {
        const Section& s = a.sections[section];
        // defined is tested first because the area of a placeholder is not settled yet, and
        // fixed_bank_of would take a bank from it all the same.
        return s.defined && fixed_bank_of(s, value) ? EvalStatus::Ok : EvalStatus::Unknown;
    }
};

// Replaces names of string constants (DEF x EQUS "...") by their text.
bool expand_string_constants(Assembler& a, std::string_view& text) {
    std::string_view current = text;
    // One pass replaces one level: if A is "B" and B is "5", the first pass gives B, the second 5,
    // and the third finds nothing and ends. The limit of 64 stops constants that refer to each
    // other in a circle.
    for (int pass = 0; pass < 64; ++pass) {
        std::string& out = a.equs_buffer;
        // Built in a separate string because from the second pass on current is a view into
        // equs_buffer; writing there directly would destroy the text being read.
        std::string next;
        bool replaced = false;
        bool skip_next_name = false;  // the name after DEF/REDEF, and inside DEF()
        size_t i = 0;
        while (i < current.size()) {
            char ch = current[i];
            // Quoted text is copied unchanged, so a name inside a string is not replaced. A
            // backslash skips the character after it, which keeps an escaped quote from ending the
            // string.
            if (ch == '"' || ch == '\'') {
                size_t j = i + 1;
                while (j < current.size() && current[j] != ch) j += current[j] == '\\' ? 2 : 1;
                // Without a closing quote, or with a backslash as the last character, j runs past
                // the end; this brings it back.
                j = std::min(j + 1, current.size());
                next.append(current.substr(i, j - i));
                i = j;
                continue;
            }
            // Numbers are copied whole so that their letters are not read as names: in $AB, a
            // string constant called AB must not replace the digits.
            if (is_digit(ch) || ch == '$' || ch == '\\') {
                size_t j = i + 1;
                while (j < current.size() && (is_ident_char(current[j]) && current[j] != '.')) ++j;
                next.append(current.substr(i, j - i));
                i = j;
                continue;
            }
            if (is_ident_start(ch)) {
                size_t j = i + 1;
                while (j < current.size() && is_ident_char(current[j])) ++j;
                std::string_view word = current.substr(i, j - i);
                // The name after one of these words is the symbol itself. If name stands for foo,
                // "REDEF name EQUS ..." would otherwise turn into a definition of foo.
                bool definer = equals_lower(word, "def") || equals_lower(word, "redef") || equals_lower(word, "purge");
                int64_t index = (skip_next_name || definer) ? -1 : symbol_find(a.symbols, word);
                if (index >= 0 && a.symbols.symbols[static_cast<size_t>(index)].kind == SymbolKind::String) {
                    next += a.symbols.symbols[static_cast<size_t>(index)].text;
                    replaced = true;
                } else {
                    next.append(word);
                }
                skip_next_name = definer;
                i = j;
                continue;
            }
            // Spaces and an opening parenthesis keep the flag, so "DEF (x)" leaves x alone as
            // well; any other character handled here ends it.
            if (!is_space(ch) && ch != '(') skip_next_name = false;
            next += ch;
            ++i;
        }
        // A constant that contains its own name twice doubles with each pass and would use up
        // memory long before pass 64. Above 1 MiB the loop gives up with the same message.
        if (next.size() > (1u << 20)) break;
        out = std::move(next);
        current = out;
        if (!replaced) {
            // The result is a view into a.equs_buffer and lasts only until the next expansion, so
            // whoever keeps text from a line must copy it.
            text = current;
            return true;
        }
    }
    error_here(a, "string constants expand into each other without end");
    return false;
}

// Takes one source line through conditions, macro arguments, string constants and labels, then
// offers its first word to directives, instructions, macros and old-style definitions in that
// order. The first taker ends the line, so a macro named like an instruction is never reached.
void process_line(Assembler& a, std::string_view raw) {
    // Comes first, so a line taken here is neither expanded nor checked for syntax.
    if (handle_skipped_line(a, raw)) return;
    std::string_view text;
    // The comment is cut before arguments are put in, so a semicolon that arrives through an
    // argument is not taken for a comment.
    if (!substitute_macro_args(a, strip_comment(raw), text)) return;
    if (a.symbols.string_count > 0 && !expand_string_constants(a, text)) return;
    Cursor c = cursor_of(text);
    if (at_end(c)) return;
    // Fixed before anything is emitted; current_pc reads it as the value of @ for the whole line.
    a.statement_offset = a.section >= 0 ? a.sections[static_cast<size_t>(a.section)].size : 0;

    std::string_view word = read_identifier(c);
    if (!word.empty() && c.p < c.end && *c.p == ':') {
        ++c.p;
        if (c.p < c.end && *c.p == ':') ++c.p;  // "Name::" (exported) is the same here: one program
        // Looks ahead on a copy: unless the line is exactly "name: MACRO", c must still stand
        // right after the colon for the label and the statement that follows.
        Cursor peek = c;
        skip_space(peek);
        std::string_view next = read_identifier(peek);
        if (equals_lower(next, "macro") && at_end(peek)) {
            begin_macro_definition(a, word);
            return;
        }
        define_label(a, word);
        if (at_end(c)) return;
        word = read_identifier(c);
    } else if (!word.empty() && word[0] == '.' && (c.p >= c.end || is_space(*c.p))) {
        // A local label may do without its colon when a space or the end of the line follows.
        // Other names need the colon, as they could be instructions or macros.
        define_label(a, word);
        if (at_end(c)) return;
        word = read_identifier(c);
    }
    if (word.empty()) {
        error_here(a, "syntax error at '" + std::string(trim(cursor_rest(c))) + "'");
        return;
    }
    std::string_view rest = cursor_rest(c);
    if (run_directive(a, word, rest)) return;
    if (run_instruction(a, word, rest)) return;
    auto macro = a.macros.find(word);
    if (macro != a.macros.end()) {
        call_macro(a, *macro->second, rest);
        return;
    }
    if (run_old_style_definition(a, word, rest)) return;
    error_here(a, "unknown instruction, directive or macro '" + std::string(word) + "'");
}

}  // namespace

// diag keeps a pointer into this same object, so the Assembler must stay at its address after this
// call.
void assembler_init(Assembler& a) { a.diag.files = &a.sources; }

// Runs a file and what it pulls in until no frame has a line left. Symbols, sections and fixes
// stay for the next file, while the reading state is cleared at the end.
void assemble_file(Assembler& a, uint32_t file) {
    constexpr uint64_t kMaxLines = 20'000'000;
    push_file_frame(a, file);
    std::string_view line;
    while (next_line(a, line)) {
        process_line(a, line);
        if (a.diag.errors > kMaxErrors) a.stopped = true;
        // The count lives in the Assembler and so covers all files together. Testing for equality
        // reports the limit once, even if more lines were to follow.
        if (++a.lines_processed == kMaxLines) {
            error_here(a, "more than 20,000,000 lines assembled; is a REPT or macro running away?");
            a.stopped = true;
        }
    }
    // Stopped early (FAIL): drop what is left without more messages.
    a.frames.clear();
    a.conditions.clear();
    a.capture = Capture{};
    a.include_depth = 0;
    // -1 means no section, so the next file has to open its own before it emits anything.
    a.section = -1;
    // With an empty scope, a local label at the top of the next file is refused instead of joining
    // the last global label of this one.
    a.scope.clear();
}

// Marks the labels that stand exactly at the start of an instruction. It has to run after the last
// emission, as it looks at the finished item lists.
void assembler_finish(Assembler& a) {
    for (Symbol& s : a.symbols.symbols) {
        if (s.kind != SymbolKind::Label) continue;
        const Section& sec = a.sections[s.section];
        // The binary search needs items in order of offset, which holds because emit_bytes appends
        // at the end. With code at 0-2 and data from 3, a label at 0 is in code and one at 3 is
        // not; a label inside an item or at the section's end is not either.
        auto it = std::lower_bound(sec.items.begin(), sec.items.end(), s.offset,
                                   [](const SectionItem& item, uint32_t offset) { return item.offset < offset; });
        s.in_code = it != sec.items.end() && it->offset == s.offset && it->code;
    }
}

void error_here(Assembler& a, const std::string& message) { diag_error(a.diag, a.loc, message); }

// The whole text has to be one expression. Failures are already reported on return, so the caller
// only stops. nodes is cleared first but may hold a partial expression after a failure. Parsing
// can also add placeholder sections through AssemblyNames.
bool parse_expression(Assembler& a, std::string_view text, std::vector<ExprNode>& nodes) {
    nodes.clear();
    Cursor c = cursor_of(text);
    if (at_end(c)) {
        error_here(a, "expected an expression");
        return false;
    }
    AssemblyNames names(a);
    std::string error;
    if (!expr_parse(c, nodes, names, error)) {
        error_here(a, error);
        return false;
    }
    if (!at_end(c)) {
        error_here(a, "unexpected '" + std::string(cursor_rest(c)) + "' after expression");
        return false;
    }
    return true;
}

// Reports nothing itself: the caller decides whether Unknown is acceptable, as in emit_value, or
// an error, as in constant_expression.
EvalStatus evaluate_now(Assembler& a, const std::vector<ExprNode>& nodes, int32_t& value, std::string& error) {
    AssemblyValues values(a);
    return expr_eval(nodes.data(), nodes.size(), values, value, error);
}

// For places that need a number at once and cannot wait for the linker. It parses into the shared
// a.nodes, overwriting the expression that was there.
bool constant_expression(Assembler& a, std::string_view text, int32_t& value) {
    if (!parse_expression(a, text, a.nodes)) return false;
    std::string error;
    EvalStatus st = evaluate_now(a, a.nodes, value, error);
    if (st == EvalStatus::Ok) return true;
    if (st == EvalStatus::Error) {
        error_here(a, error);
        return false;
    }
    // Name the first value that is still unknown.
    for (const ExprNode& n : a.nodes) {
        // Only these four kinds of node can wait for a placement or a definition; operators and
        // plain numbers are passed over.
        if (n.op != ExprOp::Symbol && n.op != ExprOp::BankOfSymbol && n.op != ExprOp::Pc &&
            n.op != ExprOp::BankOfSection)
            continue;
        if (n.op == ExprOp::Pc || n.op == ExprOp::BankOfSection) {
            error_here(a, "expression must be constant, but the section \"" + a.sections[n.section].name +
                              "\" has no fixed " + (n.op == ExprOp::Pc ? "address" : "bank") + " yet");
            return false;
        }
        const Symbol& s = a.symbols.symbols[static_cast<size_t>(n.value)];
        if (s.kind == SymbolKind::Undefined) {
            error_here(a, "expression must be constant, but '" + s.name + "' is not defined (yet)");
            return false;
        }
        if (s.kind == SymbolKind::Label) {
            // A label in a fixed section is known and not to blame, so each one is evaluated
            // alone. In "Fixed + Floating" the first is passed over and the message names the
            // second.
            int32_t unused = 0;
            std::string err;
            AssemblyValues values(a);
            EvalStatus known = n.op == ExprOp::Symbol ? values.symbol(static_cast<uint32_t>(n.value), unused, err)
                                                      : values.symbol_bank(static_cast<uint32_t>(n.value), unused, err);
            if (known == EvalStatus::Unknown) {
                error_here(a, "expression must be constant, but label '" + s.name + "' is only placed by the linker");
                return false;
            }
        }
    }
    error_here(a, "expression must be constant");
    return false;
}

// With scope "Main", ".loop" becomes "Main.loop", while "Main" and "Main.loop" are kept as they
// are. "Main." and "a.b.c" are refused, as a name has at most one dot with something after it.
// full is only meaningful when this returns true.
bool qualify_name(Assembler& a, std::string_view name, std::string& full, std::string& error) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        full.assign(name);
        return true;
    }
    if (name.find('.', dot + 1) != std::string_view::npos || dot + 1 == name.size()) {
        error = "'" + std::string(name) + "' is not a valid label name";
        return false;
    }
    if (dot > 0) {
        full.assign(name);
        return true;
    }
    if (a.scope.empty()) {
        error = "local label '" + std::string(name) + "' has no global label before it";
        return false;
    }
    full = a.scope;
    full.append(name);
    return true;
}

// what opens the error message, so it should read as its subject, such as "data" or "instruction".
bool in_data_section(Assembler& a, const char* what) {
    if (a.section < 0) {
        error_here(a, std::string(what) + " outside a section (SECTION first)");
        return false;
    }
    const Section& s = a.sections[static_cast<size_t>(a.section)];
    if (!area_info(s.area).rom) {
        error_here(a, std::string(what) + " in " + area_info(s.area).name + " section \"" + s.name +
                          "\"; RAM sections only reserve space with ds");
        return false;
    }
    return true;
}

uint8_t* emit_bytes(Assembler& a, uint32_t length, bool code) {
    if (!in_data_section(a, code ? "instruction" : "data")) return nullptr;
    Section& s = a.sections[static_cast<size_t>(a.section)];
    // The sum is made in 64 bits so that a huge length cannot wrap round to a small one. Exactly
    // 64 KiB still fits.
    if (static_cast<uint64_t>(s.size) + length > 0x10000) {
        error_here(a, "section \"" + s.name + "\" grows past 64 KiB");
        return nullptr;
    }
    uint32_t offset = s.size;
    SourceLoc loc = a.loc;
    // Adjacent data from one statement is kept as one item, so three bytes emitted one by one for
    // "db 1, 2, 3" give a single item of length 3. The expansion is compared too, which keeps
    // apart repeated runs of the same source line. Instructions are never joined, because
    // assembler_finish needs an item at the start of each.
    if (!code && !s.items.empty()) {
        SectionItem& last = s.items.back();
        if (!last.code && last.offset + last.length == offset && last.loc.file == loc.file &&
            last.loc.line == loc.line && last.loc.expansion == loc.expansion) {
            last.length += length;
            s.bytes.resize(offset + length);
            s.size += length;
            return s.bytes.data() + offset;
        }
    }
    s.items.push_back(SectionItem{offset, length, loc, code});
    s.bytes.resize(offset + length);
    s.size += length;
    return s.bytes.data() + offset;
}

// Fills in a value whose bytes have already been reserved with emit_bytes, or records a Fix when
// it is not known yet. section_offset counts from the start of the section, not of the statement.
void emit_value(Assembler& a, const std::vector<ExprNode>& nodes, FixKind kind, uint32_t section_offset) {
    Section& s = a.sections[static_cast<size_t>(a.section)];
    int32_t value = 0;
    std::string error;
    EvalStatus st = evaluate_now(a, nodes, value, error);
    // A relative value needs both ends: with a known target but a floating section, the distance
    // is still unknown, so it is left to the linker.
    if (st == EvalStatus::Ok && kind == FixKind::Relative && s.fixed_address < 0) st = EvalStatus::Unknown;
    if (st == EvalStatus::Ok) {
        // A relative jump counts from the byte after its one-byte operand. In a section at $0150
        // with the operand at offset 1, that is $0152, so a jump back to $0150 is -2. For other
        // kinds the section may have no address, and the number then means nothing.
        int64_t next_pc = static_cast<int64_t>(s.fixed_address) + section_offset + 1;
        if (!fix_apply(kind, value, next_pc, s.bytes.data() + section_offset, error)) error_here(a, error);
        return;
    }
    if (st == EvalStatus::Error) {
        error_here(a, error);
        return;
    }
    Fix fix;
    fix.section = static_cast<uint32_t>(a.section);
    fix.offset = section_offset;
    fix.kind = kind;
    // Noted before the insert below, when the size is still the index of the first copied node.
    // The nodes are copied because the caller's vector may be a buffer that the next expression
    // overwrites.
    fix.expr_begin = static_cast<uint32_t>(a.fix_nodes.size());
    fix.expr_count = static_cast<uint32_t>(nodes.size());
    // Keeps the place of the statement, so that an error found after assembly can still point to
    // it.
    fix.loc = a.loc;
    a.fix_nodes.insert(a.fix_nodes.end(), nodes.begin(), nodes.end());
    a.fixes.push_back(fix);
}

}  // namespace sm83asm
