// Which instructions of the image are translated, and how they group into
// bodies: from the assembler's map, or by recursive descent for images that
// come without one.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cartridge_image.h"
#include "code_map.h"
#include "decoder.h"

namespace sm83recomp {

// One generated body: the instructions of a routine or of several that jump
// into one another, all in one bank window.
struct Body {
    Location start;                 // its first (lowest) instruction
    std::vector<uint32_t> members;  // indices into Program::instructions, in address order
};

struct Program {
    std::vector<Instruction> instructions;  // every translated instruction, by bank and address
    std::vector<uint32_t> body_of;          // the body of each instruction
    std::vector<Body> bodies;               // by bank and address
    std::vector<std::string> warnings;

    // The translated instruction at a location, or null.
    const Instruction* find(Location at) const;
    int64_t index_of(Location at) const;

    std::unordered_map<uint32_t, uint32_t> by_location;  // Location::key -> instruction index
};

struct AnalysisOptions {
    // Bodies are cut into pieces of at most this many instructions, which keeps
    // the compiler's work per function bounded.
    uint32_t max_body_instructions = 1024;
};

// Every instruction the map lists as code is translated, except those the
// interpreter must start at.
bool analyse_mapped(const CartridgeImage& image, const CodeMap& map, const std::vector<Location>& interpreted,
                    const AnalysisOptions& options, Program* out, std::string* error);

// Follows the code from $0100, the restart and interrupt vectors and every
// direct target. Instructions whose bytes overlap another decoded
// instruction are left to the interpreter.
bool analyse_by_descent(const CartridgeImage& image, const std::vector<Location>& interpreted,
                        const AnalysisOptions& options, Program* out, std::string* error);

}  // namespace sm83recomp
