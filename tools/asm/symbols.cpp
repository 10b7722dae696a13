/*
 * Looks up and adds symbols through a name-to-index map beside the symbol vector. Hold on to
 * indexes rather than references, since adding a symbol can move the vector's storage.
 */
#include "symbols.h"

namespace sm83asm {

int64_t symbol_find(const SymbolTable& table, std::string_view name) {
    auto it = table.by_name.find(name);
    return it == table.by_name.end() ? -1 : static_cast<int64_t>(it->second);
}

uint32_t symbol_get(SymbolTable& table, std::string_view name) {
    auto it = table.by_name.find(name);
    if (it != table.by_name.end()) return it->second;
    // The size before the push is the new entry's position. The name is copied into both
    // containers, so the caller's view may end afterwards.
    uint32_t index = static_cast<uint32_t>(table.symbols.size());
    Symbol symbol;
    symbol.name = std::string(name);
    table.symbols.push_back(std::move(symbol));
    table.by_name.emplace(std::string(name), index);
    return index;
}

const char* symbol_kind_name(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Undefined: return "undefined symbol";
        case SymbolKind::Label: return "label";
        case SymbolKind::Constant: return "constant";
        case SymbolKind::Variable: return "variable";
        case SymbolKind::String: return "string constant";
    }
    return "symbol";
}

}  // namespace sm83asm
