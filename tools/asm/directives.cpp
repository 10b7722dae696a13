// Directives: SECTION, DEF, labels, data (db/dw/ds/INCBIN), INCLUDE, CHARMAP,
// ASSERT/FAIL/WARN; block directives go to the preprocessor.
#include <cstdio>

#include "assembler.h"
#include "lexer.h"

namespace sm83asm {

namespace {

enum class Directive : uint8_t {
    None,
    Section,
    Def,
    Redef,
    Db,
    Dw,
    Ds,
    Include,
    Incbin,
    Macro,
    Endm,
    Shift,
    Rept,
    Endr,
    If,
    Elif,
    Else,
    Endc,
    Assert,
    Fail,
    Warn,
    Charmap,
};

Directive find_directive(std::string_view word) {
    static constexpr struct {
        std::string_view name;
        Directive d;
    } kTable[] = {
        {"section", Directive::Section}, {"def", Directive::Def},       {"redef", Directive::Redef},
        {"db", Directive::Db},           {"dw", Directive::Dw},         {"ds", Directive::Ds},
        {"include", Directive::Include}, {"incbin", Directive::Incbin}, {"macro", Directive::Macro},
        {"endm", Directive::Endm},       {"shift", Directive::Shift},   {"rept", Directive::Rept},
        {"endr", Directive::Endr},       {"if", Directive::If},         {"elif", Directive::Elif},
        {"else", Directive::Else},       {"endc", Directive::Endc},     {"assert", Directive::Assert},
        {"fail", Directive::Fail},       {"warn", Directive::Warn},     {"charmap", Directive::Charmap},
    };
    // The longest names (section, include, charmap) have 7 letters, so longer words skip the table
    // search. Adding a longer directive means raising this limit too, or it would not be found.
    if (word.size() > 7) return Directive::None;
    for (const auto& entry : kTable)
        if (equals_lower(word, entry.name)) return entry.d;
    return Directive::None;
}

// `digits` is a minimum width: $150 prints as $0150, while a negative address cast to uint32_t
// shows eight digits, -1 as $FFFFFFFF.
std::string hex(uint32_t value, int digits = 4) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%0*X", digits, value);
    return buf;
}

// A whole item that is one "string"; false (reported) otherwise.
bool string_item(Assembler& a, std::string_view item, std::string& out, const char* what) {
    Cursor c = cursor_of(item);
    skip_space(c);
    std::string error;
    // Two kinds of failure are told apart: a false result is reported as a missing string, while a
    // true result with `error` set means a string was started but has a fault of its own.
    if (!scan_quoted(c, '"', out, error)) {
        error_here(a, std::string(what) + " needs a string in double quotes");
        return false;
    }
    if (!error.empty()) {
        error_here(a, error);
        return false;
    }
    // Text after the closing quote is an error, so an item such as "A"+1 is not taken as a string
    // followed by something ignored.
    if (!at_end(c)) {
        error_here(a, "unexpected '" + std::string(cursor_rest(c)) + "' after string");
        return false;
    }
    return true;
}

// "WORD[expr]" or "WORD": reads WORD into `word` and the bracketed value.
bool bracket_option(Assembler& a, std::string_view item, std::string_view& word, bool& has_value, int32_t& value) {
    Cursor c = cursor_of(item);
    skip_space(c);
    word = read_identifier(c);
    has_value = false;
    if (at_end(c)) return !word.empty();
    if (*c.p != '[' || item.back() != ']') {
        error_here(a, "expected " + std::string(word) + "[value] in SECTION");
        return false;
    }
    // The view runs from after the '[' to before the final ']': for ROMX[$4000] it is $4000. It
    // points into `item`, so no text is copied.
    std::string_view inner(c.p + 1, static_cast<size_t>(item.data() + item.size() - 1 - (c.p + 1)));
    has_value = true;
    return constant_expression(a, inner, value);
}

// Builds the new section in a local variable and checks every option before touching the
// assembler. A rejected SECTION therefore leaves the section list, the current section and the
// label scope as they were.
void directive_section(Assembler& a, std::string_view rest) {
    std::vector<std::string_view> items;
    split_list(rest, items);
    if (items.size() < 2) {
        error_here(a, "SECTION needs a name and a type: SECTION \"name\", ROMX[$4000], BANK[1]");
        return;
    }
    Section s;
    if (!string_item(a, items[0], s.name, "SECTION")) return;
    s.defined_at = a.loc;
    std::string_view word;
    bool has_value = false;
    int32_t value = 0;
    if (!bracket_option(a, items[1], word, has_value, value)) return;
    if (!area_from_name(word, s.area)) {
        error_here(a, "unknown section type '" + std::string(word) + "' (ROM0, ROMX, VRAM, SRAM, WRAM0, WRAMX, HRAM)");
        return;
    }
    const AreaInfo& info = area_info(s.area);
    if (has_value) {
        // The start is included and start + size is not: an area at $4000 of size $4000 accepts
        // $4000 to $7FFF. The comparison is signed, so a negative value fails the first test
        // instead of wrapping to a large address.
        if (value < static_cast<int32_t>(info.start) || value >= static_cast<int32_t>(info.start + info.size)) {
            error_here(a, "address " + hex(static_cast<uint32_t>(value)) + " is outside " + info.name + " (" +
                              hex(info.start) + "-" + hex(info.start + info.size - 1) + ")");
            return;
        }
        s.fixed_address = value;
    }
    for (size_t i = 2; i < items.size(); ++i) {
        if (!bracket_option(a, items[i], word, has_value, value)) return;
        if (!equals_lower(word, "bank") || !has_value) {
            error_here(a, "unknown SECTION option '" + std::string(items[i]) + "' (expected BANK[n])");
            return;
        }
        // An area whose first and last bank are the same leaves nothing to choose, so BANK is
        // refused there even with the matching number.
        if (info.first_bank == info.last_bank) {
            error_here(a, std::string(info.name) + " sections have no banks");
            return;
        }
        if (value < static_cast<int32_t>(info.first_bank) || value > static_cast<int32_t>(info.last_bank)) {
            error_here(a, "bank " + std::to_string(value) + " is outside " + info.name + " banks " +
                              std::to_string(info.first_bank) + "-" + std::to_string(info.last_bank));
            return;
        }
        s.fixed_bank = value;
    }
    auto known = a.section_by_name.find(s.name);
    uint32_t index = static_cast<uint32_t>(a.sections.size());
    // A name can already have an index while its section is not marked defined. That slot is
    // filled in place, so indexes already taken for the name keep referring to this section.
    if (known != a.section_by_name.end()) {
        if (a.sections[known->second].defined) {
            error_here(a, "section \"" + s.name + "\" is already defined at " +
                              loc_string(a.diag, a.sections[known->second].defined_at));
            return;
        }
        index = known->second;
        a.sections[index] = std::move(s);
    } else {
        // The name is entered in the map before `s` is moved into the list; after the move s.name
        // could no longer be relied on.
        a.section_by_name.emplace(s.name, index);
        a.sections.push_back(std::move(s));
    }
    a.section = static_cast<int32_t>(index);
    // Local labels take their parent from `scope`. Clearing it keeps a .local label in the new
    // section from attaching to the last global label of the previous one.
    a.scope.clear();
}

enum class Assign : uint8_t { None, Equ, Equs, Set, Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr };

// Reads the operator after a symbol name: EQU, EQUS, =, +=, ...
Assign read_assign(Cursor& c) {
    skip_space(c);
    // Looks ahead on a copy, so that a word other than EQU or EQUS is not consumed. On a match the
    // caller's cursor ends up just after the operator, where the value begins.
    Cursor word_cursor = c;
    std::string_view word = read_identifier(word_cursor);
    if (equals_lower(word, "equ")) {
        c = word_cursor;
        return Assign::Equ;
    }
    if (equals_lower(word, "equs")) {
        c = word_cursor;
        return Assign::Equs;
    }
    static const struct {
        const char* text;
        Assign op;
    } kOps[] = {{"<<=", Assign::Shl}, {">>=", Assign::Shr}, {"+=", Assign::Add}, {"-=", Assign::Sub},
                {"*=", Assign::Mul},  {"/=", Assign::Div},  {"%=", Assign::Mod}, {"&=", Assign::And},
                {"|=", Assign::Or},   {"^=", Assign::Xor},  {"=", Assign::Set}};
    std::string_view rest = cursor_rest(c);
    for (const auto& op : kOps) {
        std::string_view text(op.text);
        if (rest.substr(0, text.size()) == text) {
            // "x == 1" is a comparison, not an assignment of "= 1". Returning None lets
            // run_old_style_definition decline the line without an error.
            if (op.op == Assign::Set && rest.size() > 1 && rest[1] == '=') return Assign::None;
            c.p += text.size();
            return op.op;
        }
    }
    return Assign::None;
}

// A dot joins a global label to its local label, so neither ".x" nor "a.x" can name a constant.
bool valid_constant_name(std::string_view name) {
    return !name.empty() && name[0] != '.' && name.find('.') == std::string_view::npos;
}

// Shared by DEF, REDEF and the old style without DEF. The name and the kind rules are checked
// first, then the value is evaluated, and the symbol is written last, so an error on the way
// leaves an existing symbol with its old kind and value.
void define_symbol(Assembler& a, std::string_view name, Assign op, std::string_view value_text, bool redefine) {
    if (!valid_constant_name(name)) {
        error_here(a, "'" + std::string(name) + "' is not a valid constant name");
        return;
    }
    if (name == "_NARG" || name == "@") {
        error_here(a, "'" + std::string(name) + "' is reserved");
        return;
    }
    int64_t existing = symbol_find(a.symbols, name);
    SymbolKind old_kind = existing >= 0 ? a.symbols.symbols[static_cast<size_t>(existing)].kind : SymbolKind::Undefined;
    // Plain = and the compound operators all give a Variable, the one kind that can be assigned
    // again without REDEF.
    SymbolKind new_kind = op == Assign::Equ    ? SymbolKind::Constant
                          : op == Assign::Equs ? SymbolKind::String
                                               : SymbolKind::Variable;
    bool compound = op != Assign::Equ && op != Assign::Equs && op != Assign::Set;
    // A compound operator reads the old value, so the symbol must already hold one: "DEF n += 1"
    // fails unless n was set with = before.
    if (compound && old_kind != SymbolKind::Variable) {
        error_here(a, "'" + std::string(name) + "' must be a variable (DEF " + std::string(name) + " = ...) first");
        return;
    }
    // A symbol may be written when it is still undefined, when a variable is assigned again, or
    // when REDEF keeps its kind. So EQU over EQU needs REDEF, and REDEF cannot turn an EQU
    // constant into an EQUS string. Labels are never replaced.
    bool allowed = old_kind == SymbolKind::Undefined ||
                   (old_kind == SymbolKind::Variable && new_kind == SymbolKind::Variable) ||
                   (redefine && old_kind == new_kind && old_kind != SymbolKind::Label);
    if (!allowed) {
        // `existing` cannot be negative here: a missing symbol counts as Undefined, which is
        // always allowed.
        const Symbol& old = a.symbols.symbols[static_cast<size_t>(existing)];
        error_here(a, "'" + std::string(name) + "' is already defined as a " + symbol_kind_name(old_kind) + " at " +
                          loc_string(a.diag, old.defined_at));
        return;
    }
    std::string text;
    int32_t value = 0;
    if (op == Assign::Equs) {
        if (!string_item(a, value_text, text, "EQUS")) return;
    } else if (!constant_expression(a, value_text, value)) {
        return;
    }
    // The reference is taken after the value has been evaluated, so growth of the symbol vector
    // during evaluation cannot leave it dangling.
    uint32_t index = symbol_get(a.symbols, name);
    Symbol& s = a.symbols.symbols[index];
    if (compound) {
        // Working in 64 bits avoids signed overflow, which would be undefined in 32 bits:
        // $80000000 (the lowest int32_t) divided by -1 gives 2147483648 here and is cut back to 32
        // bits below.
        int64_t x = s.value, y = value;
        if ((op == Assign::Div || op == Assign::Mod) && y == 0) {
            error_here(a, "division by zero");
            return;
        }
        if ((op == Assign::Shl || op == Assign::Shr) && y < 0) {
            error_here(a, "negative shift count");
            return;
        }
        int64_t r = 0;
        switch (op) {
            case Assign::Add: r = x + y; break;
            case Assign::Sub: r = x - y; break;
            case Assign::Mul: r = x * y; break;
            case Assign::Div: r = x / y; break;
            case Assign::Mod: r = x % y; break;
            case Assign::And: r = x & y; break;
            case Assign::Or: r = x | y; break;
            case Assign::Xor: r = x ^ y; break;
            case Assign::Shl:
                // Shifts the 32-bit pattern as unsigned, since left-shifting a negative number is
                // a trap in C++. Counts of 32 and more give 0; without that test, a count of 64 or
                // more would be undefined.
                r = y >= 32 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(x)) << y);
                break;
            // The sign is kept: -8 >> 1 is -4. For counts of 32 and more the result is what
            // repeated shifting would reach, -1 for negative values and 0 for the others.
            case Assign::Shr: r = y >= 32 ? (x < 0 ? -1 : 0) : (x >> y); break;
            default: break;
        }
        // Keeps the low 32 bits, so results wrap around: $7FFFFFFF + 1 becomes -2147483648.
        value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(r)));
    }
    // Counts symbols that become strings, not assignments: REDEF of an existing EQUS must not
    // raise the number a second time.
    if (new_kind == SymbolKind::String && s.kind != SymbolKind::String) ++a.symbols.string_count;
    s.kind = new_kind;
    s.value = value;
    s.text = std::move(text);
    s.defined_at = a.loc;
}

void directive_def(Assembler& a, std::string_view rest, bool redefine) {
    Cursor c = cursor_of(rest);
    skip_space(c);
    std::string_view name = read_identifier(c);
    if (name.empty()) {
        error_here(a, "DEF needs a symbol name");
        return;
    }
    Assign op = read_assign(c);
    if (op == Assign::None) {
        error_here(a, "expected EQU, EQUS, = or a compound assignment after DEF " + std::string(name));
        return;
    }
    define_symbol(a, name, op, cursor_rest(c), redefine);
}

void directive_db(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    if (a.list.empty()) {
        // "label: db" in a RAM section reserves one byte.
        if (a.section >= 0 && !area_info(a.sections[static_cast<size_t>(a.section)].area).rom) {
            Section& s = a.sections[static_cast<size_t>(a.section)];
            // The item records the old size as its offset, so it must be added before the size
            // grows: at size 5 it covers offset 5 and the size becomes 6. No bytes are stored for
            // it.
            s.items.push_back(SectionItem{s.size, 1, a.loc, false});
            s.size += 1;
            return;
        }
        error_here(a, "db needs values");
        return;
    }
    // a.list is scratch space shared across the assembler, so the loop walks its own copy. The
    // views themselves point into the source line, not into the list.
    std::vector<std::string_view> items = a.list;
    // Items are emitted one at a time. When one fails the rest are dropped, but bytes of the items
    // before it stay in the section.
    for (std::string_view item : items) {
        if (item.empty()) {
            error_here(a, "empty value in db");
            return;
        }
        // An item that begins with a quote must be one whole string; it is never handed to the
        // expression parser.
        if (item[0] == '"') {
            std::string text;
            if (!string_item(a, item, text, "db")) return;
            a.bytes.clear();
            charmap_encode(a.charmap, text, a.bytes);
            // The empty string encodes to no bytes and is skipped without reserving an item.
            if (a.bytes.empty()) continue;
            std::vector<uint8_t> encoded = a.bytes;
            uint8_t* at = emit_bytes(a, static_cast<uint32_t>(encoded.size()), false);
            if (at == nullptr) return;
            std::copy(encoded.begin(), encoded.end(), at);
            continue;
        }
        // Parsed before the byte is reserved, so a syntax error does not leave a stray byte
        // behind.
        if (!parse_expression(a, item, a.nodes)) return;
        uint8_t* at = emit_bytes(a, 1, false);
        if (at == nullptr) return;
        *at = 0;
        // emit_bytes has already grown the section, so the reserved byte is at size - 1: starting
        // from size 10, the size is now 11 and the value belongs at offset 10.
        emit_value(a, a.nodes, FixKind::Byte, a.sections[static_cast<size_t>(a.section)].size - 1);
    }
}

void directive_dw(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    if (a.list.empty()) {
        if (a.section >= 0 && !area_info(a.sections[static_cast<size_t>(a.section)].area).rom) {
            Section& s = a.sections[static_cast<size_t>(a.section)];
            s.items.push_back(SectionItem{s.size, 2, a.loc, false});
            s.size += 2;
            return;
        }
        error_here(a, "dw needs values");
        return;
    }
    std::vector<std::string_view> items = a.list;
    for (std::string_view item : items) {
        // Unlike db, there is no string case here: each item goes to the expression parser and
        // takes two bytes.
        if (!parse_expression(a, item, a.nodes)) return;
        uint8_t* at = emit_bytes(a, 2, false);
        if (at == nullptr) return;
        at[0] = at[1] = 0;
        // size - 2 is the first of the two bytes just reserved. They stay zero until emit_value
        // writes the value or the linker applies the recorded fix.
        emit_value(a, a.nodes, FixKind::Word, a.sections[static_cast<size_t>(a.section)].size - 2);
    }
}

void directive_ds(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    std::vector<std::string_view> items = a.list;
    if (items.empty()) {
        error_here(a, "ds needs a size");
        return;
    }
    int32_t count = 0;
    if (!constant_expression(a, items[0], count)) return;
    // Checked while the count is still signed, before the casts to uint32_t below. Zero is
    // allowed, and so is a full 65536.
    if (count < 0 || count > 0x10000) {
        error_here(a, "ds size " + std::to_string(count) + " is not in 0..65536");
        return;
    }
    if (a.section < 0) {
        error_here(a, "ds outside a section (SECTION first)");
        return;
    }
    Section& s = a.sections[static_cast<size_t>(a.section)];
    if (!area_info(s.area).rom) {
        if (items.size() > 1) {
            error_here(a, std::string("ds in ") + area_info(s.area).name + " reserves space; it takes no fill value");
            return;
        }
        // The 64-bit sum cannot wrap. A section may reach exactly 64 KiB: size $FFF0 plus $10
        // passes, plus $11 does not.
        if (s.size + static_cast<uint64_t>(count) > 0x10000) {
            error_here(a, "section \"" + s.name + "\" grows past 64 KiB");
            return;
        }
        s.items.push_back(SectionItem{s.size, static_cast<uint32_t>(count), a.loc, false});
        s.size += static_cast<uint32_t>(count);
        return;
    }
    std::vector<uint8_t> fill;
    for (size_t i = 1; i < items.size(); ++i) {
        int32_t value = 0;
        if (!constant_expression(a, items[i], value)) return;
        // Accepts both signed and unsigned bytes: -1 and 255 are each stored as $FF.
        if (value < -128 || value > 255) {
            error_here(a, "ds fill value " + std::to_string(value) + " does not fit in 8 bits");
            return;
        }
        fill.push_back(static_cast<uint8_t>(value));
    }
    // The default fill of 0 also keeps the modulo in the copy loop from dividing by zero.
    if (fill.empty()) fill.push_back(0);
    if (count == 0) return;
    uint8_t* at = emit_bytes(a, static_cast<uint32_t>(count), false);
    if (at == nullptr) return;
    // The fill values repeat as a pattern and may be cut off at the end: "ds 5, 1, 2" writes 1 2 1
    // 2 1.
    for (int32_t i = 0; i < count; ++i) at[i] = fill[static_cast<size_t>(i) % fill.size()];
}

void directive_include(Assembler& a, std::string_view rest) {
    std::string name;
    if (!string_item(a, rest, name, "INCLUDE")) return;
    // Stops a file that includes itself from adding frames without end.
    if (a.include_depth >= 64) {
        error_here(a, "INCLUDE nested too deeply (does \"" + name + "\" include itself?)");
        return;
    }
    std::string error;
    uint32_t file = source_open(a.sources, name, a.loc.file, error);
    if (file == 0) {
        error_here(a, error);
        return;
    }
    // Nothing is assembled here. The new frame makes next_line deliver the included file's lines
    // before the rest of the current one.
    push_file_frame(a, file);
}

void directive_incbin(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    std::vector<std::string_view> items = a.list;
    if (items.empty() || items.size() > 3) {
        error_here(a, "INCBIN needs \"file\"[, offset[, length]]");
        return;
    }
    std::string name;
    if (!string_item(a, items[0], name, "INCBIN")) return;
    // A length of -1 stands for "up to the end of the file". A negative length written in the
    // source must therefore be recognised by the number of items, as done below.
    int32_t offset = 0, length = -1;
    if (items.size() > 1 && !constant_expression(a, items[1], offset)) return;
    if (items.size() > 2 && !constant_expression(a, items[2], length)) return;
    if (!in_data_section(a, "INCBIN")) return;
    std::string error;
    uint32_t file = source_open(a.sources, name, a.loc.file, error);
    if (file == 0) {
        error_here(a, error);
        return;
    }
    const std::string& data = a.sources.files[file].text;
    int64_t size = static_cast<int64_t>(data.size());
    if (length < 0 && items.size() > 2) {
        error_here(a, "INCBIN length " + std::to_string(length) + " is negative");
        return;
    }
    // The sum is formed in 64 bits so that large operands cannot overflow. For a file of 100
    // bytes, offset 90 with length 10 passes and length 11 fails; offset 100 is valid and leaves
    // nothing to copy.
    if (offset < 0 || offset > size || (length >= 0 && offset + static_cast<int64_t>(length) > size)) {
        error_here(a, "INCBIN range (offset " + std::to_string(offset) + ", length " +
                          (length < 0 ? std::string("rest") : std::to_string(length)) + ") is outside \"" + name +
                          "\" (" + std::to_string(size) + " bytes)");
        return;
    }
    int64_t count = length < 0 ? size - offset : length;
    if (count == 0) return;
    // Tested before the count is narrowed to uint32_t for emit_bytes.
    if (count > 0x10000) {
        error_here(a, "INCBIN of " + std::to_string(count) + " bytes is larger than a section can be");
        return;
    }
    uint8_t* at = emit_bytes(a, static_cast<uint32_t>(count), false);
    if (at == nullptr) return;
    const std::string& again = a.sources.files[file].text;
    // The range check above keeps both ends of this copy inside the file text.
    std::copy(again.begin() + offset, again.begin() + offset + count, at);
}

// Whether `nodes` is `@ == value` with no other `@` in the value: the address
// of the statement itself is compared, so the condition pins it.
bool is_guard(const std::vector<ExprNode>& nodes) {
    // Nodes are in postfix order, so `@ == value` starts with the @ and ends with the ==.
    // Everything between must build the value alone.
    if (nodes.size() < 3 || nodes.front().op != ExprOp::Pc || nodes.back().op != ExprOp::Eq) return false;
    int depth = 1;  // the @ on the stack
    // Tracks the stack depth without evaluating. `@ == $100 + 2` goes 1, 2, 3, then 2 after the
    // addition, and is a guard. `@ + 1 == 5` goes 1, 2, then 1 at the addition, which has used up
    // the @, and is not.
    for (size_t i = 1; i + 1 < nodes.size(); ++i) {
        switch (nodes[i].op) {
            case ExprOp::Pc:
            case ExprOp::AndJump:
            case ExprOp::AndEnd:
            case ExprOp::OrJump:
            // Short-circuit operators can skip nodes, which a straight count of the stack cannot
            // follow.
            case ExprOp::OrEnd: return false;
            case ExprOp::Const:
            case ExprOp::Symbol:
            case ExprOp::BankOfSymbol:
            case ExprOp::BankOfSection: ++depth; break;
            case ExprOp::Neg:
            case ExprOp::Cpl:
            case ExprOp::Not:
            case ExprOp::High:
            case ExprOp::Low:
                if (depth < 2) return false;  // applied to the @
                break;
            // Every operator not listed above is counted as binary: two values off, one on. A new
            // ExprOp that pushes a value or takes a single operand needs its own case, or the
            // depth goes wrong.
            default:
                if (--depth < 2) return false;  // a binary operator that takes the @
                break;
        }
    }
    // The final == must find exactly two entries: the @ and one finished value.
    return depth == 2;
}

void directive_assert(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    std::vector<std::string_view> items = a.list;
    if (items.empty() || items.size() > 2) {
        error_here(a, "ASSERT needs a condition and an optional \"message\"");
        return;
    }
    std::string message;
    if (items.size() == 2 && !string_item(a, items[1], message, "ASSERT message")) return;
    if (!parse_expression(a, items[0], a.nodes)) return;
    // The leading @ node holds the section and offset the statement stands at, which is what the
    // map lists.
    if (is_guard(a.nodes)) a.guards.push_back(Guard{a.nodes.front().section, uint32_t(a.nodes.front().value)});
    int32_t value = 0;
    std::string error;
    EvalStatus st = evaluate_now(a, a.nodes, value, error);
    if (st == EvalStatus::Error) {
        error_here(a, error);
    } else if (st == EvalStatus::Ok) {
        if (value == 0) error_here(a, message.empty() ? "assertion failed" : "assertion failed: " + message);
    } else {
        DeferredAssert d;
        // The expression is copied because a.nodes is overwritten by the next statement. It is
        // kept as a start index and a count, which stay valid when fix_nodes grows, and the start
        // must be read before the insert: with 40 nodes present and 5 new ones, it is 40 and 5.
        d.expr_begin = static_cast<uint32_t>(a.fix_nodes.size());
        d.expr_count = static_cast<uint32_t>(a.nodes.size());
        d.message = std::move(message);
        d.loc = a.loc;
        a.fix_nodes.insert(a.fix_nodes.end(), a.nodes.begin(), a.nodes.end());
        a.asserts.push_back(std::move(d));
    }
}

void directive_charmap(Assembler& a, std::string_view rest) {
    split_list(rest, a.list);
    std::vector<std::string_view> items = a.list;
    if (items.size() < 2) {
        error_here(a, "CHARMAP needs \"text\", value[, value...]");
        return;
    }
    std::string text;
    if (!string_item(a, items[0], text, "CHARMAP")) return;
    if (text.empty()) {
        error_here(a, "CHARMAP text is empty");
        return;
    }
    std::vector<uint8_t> bytes;
    for (size_t i = 1; i < items.size(); ++i) {
        int32_t value = 0;
        if (!constant_expression(a, items[i], value)) return;
        // Stricter than the ds fill: negative values are refused here.
        if (value < 0 || value > 255) {
            error_here(a, "CHARMAP value " + std::to_string(value) + " is not a byte");
            return;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    // Reached after every value has passed, so a faulty line leaves the map unchanged. Mapping the
    // same text again replaces its bytes.
    charmap_add(a.charmap, text, std::move(bytes));
}

void directive_message(Assembler& a, std::string_view rest, bool fatal) {
    std::string message;
    if (!string_item(a, rest, message, fatal ? "FAIL" : "WARN")) return;
    // FAIL counts as an error and also sets `stopped`; WARN adds to the warning count and assembly
    // goes on.
    if (fatal) {
        error_here(a, message);
        a.stopped = true;
    } else {
        diag_warning(a.diag, a.loc, message);
    }
}

}  // namespace

// True means the keyword was a directive, even if handling it reported an error, so the caller
// must not try the word as anything else.
bool run_directive(Assembler& a, std::string_view keyword, std::string_view rest) {
    switch (find_directive(keyword)) {
        case Directive::None: return false;
        case Directive::Section: directive_section(a, rest); break;
        case Directive::Def: directive_def(a, rest, false); break;
        case Directive::Redef: directive_def(a, rest, true); break;
        case Directive::Db: directive_db(a, rest); break;
        case Directive::Dw: directive_dw(a, rest); break;
        case Directive::Ds: directive_ds(a, rest); break;
        case Directive::Include: directive_include(a, rest); break;
        case Directive::Incbin: directive_incbin(a, rest); break;
        case Directive::Macro: begin_macro_definition(a, rest); break;
        // Lines inside a definition are consumed by next_line, so an ENDM that gets this far has
        // no open block; the same holds for ENDR.
        case Directive::Endm: error_here(a, "ENDM without MACRO"); break;
        case Directive::Shift: directive_shift(a, rest); break;
        case Directive::Rept: begin_rept(a, rest); break;
        case Directive::Endr: error_here(a, "ENDR without REPT"); break;
        case Directive::If: directive_if(a, rest); break;
        case Directive::Elif: directive_elif(a, rest); break;
        case Directive::Else: directive_else(a, rest); break;
        case Directive::Endc: directive_endc(a, rest); break;
        case Directive::Assert: directive_assert(a, rest); break;
        case Directive::Fail: directive_message(a, rest, true); break;
        case Directive::Warn: directive_message(a, rest, false); break;
        case Directive::Charmap: directive_charmap(a, rest); break;
    }
    return true;
}

bool run_old_style_definition(Assembler& a, std::string_view name, std::string_view rest) {
    Cursor c = cursor_of(rest);
    Assign op = read_assign(c);
    if (op == Assign::None) return false;
    // Passes false for `redefine`: "n = 2" may update a variable, but "n EQU 2" fails if n is
    // already a constant.
    define_symbol(a, name, op, cursor_rest(c), false);
    return true;
}

void define_label(Assembler& a, std::string_view name) {
    std::string full, error;
    if (!qualify_name(a, name, full, error)) {
        error_here(a, error);
        return;
    }
    // Only a name without a dot opens a new scope: "Main" does, ".loop" and "Main.loop" do not. It
    // is set before the checks below, so local labels after a rejected global label still belong
    // to it.
    if (name[0] != '.' && name.find('.') == std::string_view::npos) a.scope = full;
    if (a.section < 0) {
        error_here(a, "label '" + full + "' outside a section (SECTION first)");
        return;
    }
    uint32_t index = symbol_get(a.symbols, full);
    Symbol& s = a.symbols.symbols[index];
    // An entry that exists but is still Undefined is free to become this label and keeps its
    // index.
    if (s.kind != SymbolKind::Undefined) {
        error_here(a, "'" + full + "' is already defined as a " + symbol_kind_name(s.kind) + " at " +
                          loc_string(a.diag, s.defined_at));
        return;
    }
    s.kind = SymbolKind::Label;
    s.section = static_cast<uint32_t>(a.section);
    // The current size is the offset of the next byte emitted. It is relative to the section, so
    // it holds wherever the section is placed.
    s.offset = a.sections[static_cast<size_t>(a.section)].size;
    s.defined_at = a.loc;
}

}  // namespace sm83asm
