// C++ for translated routines: one body function per Body, switching on pc
// with one case per instruction, and the entry functions that call it.
#pragma once

#include <set>
#include <string>

#include "program.h"

namespace sm83recomp {

struct EmitSettings {
    std::string prefix;            // of the per-file helpers (prefix_fast_read8, ...)
    std::string name_space;        // of the generated functions; empty for none
    bool check_high_bank = false;  // writes may move the window at $4000
    bool check_low_bank = false;   // writes may move the window at $0000 (MBC1)
};

// func_BB_AAAA (func_AAAA in bank 0), or the vector's own name.
std::string entry_function_name(Location at);
std::string body_function_name(Location start);
// The symbol of a generated function `void function(GBContext*)` in the
// Itanium C++ ABI, for aliases.
std::string mangled_name(const std::string& function, const std::string& name_space);

// The body's definition followed by the entry functions of its instructions
// (GBRT_ENTRY: an alias of the body, or a function that tail-calls it).
// Functions of other bodies it calls are added to `external`.
std::string emit_body(const Program& program, uint32_t body, const EmitSettings& settings,
                      std::set<std::string>* external);

// The instruction as an assembler would write it, operands filled in.
std::string describe_instruction(const Instruction& in);

}  // namespace sm83recomp
