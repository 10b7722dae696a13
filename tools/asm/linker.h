// The linker: places sections in their banks, resolves every fix, checks the
// deferred assertions, and finds the image size from the header.
#pragma once

#include <cstdint>

#include "assembler.h"

namespace sm83asm {

struct LinkResult {
    uint32_t rom_banks = 2;         // 16 KiB banks in the image
    uint8_t rom_size_code = 0;      // value of $0148
    bool size_from_header = false;  // false: no section holds $0148; the writer sets it
};

// False when any error was reported.
bool link_program(Assembler& a, LinkResult& result);

}  // namespace sm83asm
