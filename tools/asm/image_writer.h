// The cartridge image: sections copied to their bank offsets, unused bytes
// $FF, and the header ($014D) and global ($014E-$014F) checksums fixed.
#pragma once

#include <cstdint>
#include <vector>

#include "assembler.h"
#include "linker.h"

namespace sm83asm {

std::vector<uint8_t> build_image(const Assembler& a, const LinkResult& link);

// The header checksum over $0134-$014C.
uint8_t header_checksum(const uint8_t* image);
// The sum of every byte but $014E-$014F, modulo 65536.
uint16_t global_checksum(const uint8_t* image, size_t size);

}  // namespace sm83asm
