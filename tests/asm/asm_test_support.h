// Helpers for the assembler tests: build from in-memory sources, read the map.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sm83asm.h"

using sm83asm::Sm83Options;
using sm83asm::Sm83Result;
using sm83asm::sm83_build;

// Assembles `main` (named "main.asm") with the other in-memory files.
Sm83Result build_text(const std::string& main, const std::map<std::string, std::string>& files = {});

// Bytes of the image at bank:address (ROM0 for bank 0).
std::vector<uint8_t> image_bytes(const Sm83Result& result, uint32_t bank, uint32_t address, size_t count);

struct MapSection {
    std::string area;
    uint32_t bank, address, size;
    std::string name;
};
struct MapSymbol {
    std::string area;
    uint32_t bank, address;
    bool code;
    std::string name;
};
struct MapGuard {
    uint32_t bank, address;
    std::string section;
};
struct MapRange {
    std::string kind;  // code, data, free
    uint32_t bank, address, length;
};
struct ParsedMap {
    bool valid = false;  // every line understood and "end" seen
    uint64_t image_size = 0;
    uint32_t banks = 0;
    std::vector<MapSection> sections;
    std::vector<MapSymbol> symbols;
    std::vector<MapGuard> guards;
    std::vector<MapRange> ranges;
};

ParsedMap parse_map(const std::string& text);
const MapSymbol* find_symbol(const ParsedMap& map, const std::string& name);

// A minimal header ($0100-$014F) with the ROM size byte `size_code`.
std::string header_source(int size_code);
