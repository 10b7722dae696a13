// The map file: sections, labels and, for every ROM byte, whether it holds an
// instruction, data or nothing. The format is described in README.md.
#pragma once

#include <string>

#include "assembler.h"
#include "linker.h"

namespace sm83asm {

std::string write_map(const Assembler& a, const LinkResult& link);

// The source line of every ROM instruction, `<place> <file>:<line>` a line in
// address order; an instruction from a macro or REPT block gets the line that
// expanded it.
std::string write_line_list(const Assembler& a);

}  // namespace sm83asm
