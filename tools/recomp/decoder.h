// SM83 instructions decoded from the image with the project's opcode table.
#pragma once

#include <cstdint>

#include "cartridge_image.h"
#include "runtime/sm83_opcodes.h"

namespace sm83recomp {

struct Instruction {
    Location at;
    uint8_t opcode = 0;
    uint8_t cb = 0;  // the second byte of a $CB instruction
    uint8_t length = 1;
    uint16_t operand = 0;                // n, e (the raw byte) or nn
    const GBOpcodeInfo* info = nullptr;  // the CB table's row for $CB instructions

    uint16_t next() const { return uint16_t(at.address + length); }
    // JP nn, JP cc,nn, JR, CALL and RST name their target.
    bool has_direct_target() const;
    uint16_t direct_target() const;
    // The instruction may continue with the one after it (directly or, after
    // a call, HALT or STOP, once control comes back).
    bool continues() const;
    bool ends_flow() const { return !continues(); }
};

// Decodes the instruction at a location. False for unused opcodes, bytes
// outside the image and instructions that would run past their window.
bool decode(const CartridgeImage& image, Location at, Instruction* out);

}  // namespace sm83recomp
