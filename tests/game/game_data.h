// Readers for the game's shared data files: the RAM symbol includes and the
// routine entry lists. Each reader reports every line it cannot read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string read_file(const std::string& path);

// One `DEF name EQU expr` of an include, with what its comment says.
struct SymbolDef {
    std::string name;
    std::string expr;     // the text after EQU, trimmed
    std::string target;   // for an alias (expr names a symbol): that symbol
    uint32_t offset = 0;  // for an alias: the `+ n` after the symbol
    uint32_t size = 1;    // from a "N bytes" comment, else 1
    int line = 0;
    bool alias() const { return !target.empty(); }
};

struct IncludeFile {
    std::vector<SymbolDef> defs;
    std::vector<std::string> errors;  // "line N: ..." for lines that are not comments, blank or DEF
};

IncludeFile parse_include(const std::string& text);

struct Entry {
    uint32_t bank = 0, address = 0;
    std::string name;
    int subsystem = 0;
    std::string status;
    int line = 0;
};

struct EntryFile {
    std::vector<Entry> entries;
    std::vector<std::string> errors;
};

// game/entries.txt: `BB:AAAA  name  subsystem  status`, optionally `# comment`; comment and blank lines.
EntryFile parse_entries(const std::string& text);

// game/interpreter_entries.txt: `BB:AAAA` and an optional `# comment` per line.
EntryFile parse_interpreter_entries(const std::string& text);
