// The inputs that say where the code is: the assembler's map and the list of
// entry addresses that must start in the interpreter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cartridge_image.h"

namespace sm83recomp {

struct MapInstruction {
    Location at;
    uint8_t length = 0;
};

// What the recompiler reads from a map (format version 1 of sm83asm).
struct CodeMap {
    uint64_t image_bytes = 0;
    uint32_t banks = 0;
    std::vector<MapInstruction> code;  // every instruction, in map order
};

// Parses a map; on failure the message names the file and line.
bool parse_code_map(const std::string& text, const std::string& file_name, CodeMap* out, std::string* error);

// Parses a list of places ("BB:AAAA", one a line; '#' starts a comment).
bool parse_location_list(const std::string& text, const std::string& file_name, std::vector<Location>* out,
                         std::string* error);

}  // namespace sm83recomp
