// Error and warning messages with source locations ("file:line: error: ...").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sm83asm {

struct SourceTable;

struct SourceLoc {
    uint32_t file = 0;  // index into SourceTable::files; 0 = no file
    uint32_t line = 0;
    uint32_t expansion = 0;  // index into Diagnostics::expansions; 0 = top level
};

// One macro call or REPT block; lines expanded from it carry its index.
struct Expansion {
    std::string what;  // "macro 'name'" or "REPT block"
    SourceLoc at;      // the line that started it
};

struct Diagnostics {
    const SourceTable* files = nullptr;
    std::vector<Expansion> expansions{1};
    std::string text;  // every message, in order
    int errors = 0;
    int warnings = 0;
};

constexpr int kMaxErrors = 100;

// "path:line", or "<command line>" for locations without a file.
std::string loc_string(const Diagnostics& diag, SourceLoc loc);
void diag_error(Diagnostics& diag, SourceLoc loc, const std::string& message);
void diag_warning(Diagnostics& diag, SourceLoc loc, const std::string& message);
uint32_t diag_add_expansion(Diagnostics& diag, std::string what, SourceLoc at);

}  // namespace sm83asm
