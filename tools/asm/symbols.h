// The symbol table: labels, numeric constants, variables and string constants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "diagnostics.h"

namespace sm83asm {

enum class SymbolKind : uint8_t {
    Undefined,  // referenced before (or without) a definition
    Label,      // section + offset
    Constant,   // DEF name EQU value
    Variable,   // DEF name = value (redefinable)
    String,     // DEF name EQUS "text"
};

struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Undefined;
    int32_t value = 0;
    uint32_t section = 0;
    uint32_t offset = 0;
    SourceLoc defined_at;
    bool in_code = false;  // label of an instruction (set after assembly)
    std::string text;      // String
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct SymbolTable {
    std::vector<Symbol> symbols;
    std::unordered_map<std::string, uint32_t, StringHash, std::equal_to<>> by_name;
    uint32_t string_count = 0;  // String symbols defined (expansion is skipped while 0)
};

// Index of `name`, or -1.
int64_t symbol_find(const SymbolTable& table, std::string_view name);
// Index of `name`, adding an Undefined entry when it is new.
uint32_t symbol_get(SymbolTable& table, std::string_view name);
const char* symbol_kind_name(SymbolKind kind);

}  // namespace sm83asm
