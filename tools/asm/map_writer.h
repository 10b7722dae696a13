// The map file: sections, labels and, for every ROM byte, whether it holds an
// instruction, data or nothing. The format is described in README.md.
#pragma once

#include <string>

#include "assembler.h"
#include "linker.h"

namespace sm83asm {

std::string write_map(const Assembler& a, const LinkResult& link);

}  // namespace sm83asm
