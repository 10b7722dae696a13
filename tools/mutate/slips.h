// Slips: small plausible changes to one instruction or one table byte of the
// image, as a programmer might make them, and the text of an instruction.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "entry_list.h"

namespace sm83mutate {

using sm83entries::Place;

enum class SlipKind {
    Condition,   // jr/jp/call/ret cc: the condition inverted
    Carry,       // add <-> adc, sub <-> sbc
    IncDec,      // inc <-> dec
    Immediate,   // an 8-bit operand one more or one less
    Compare,     // cp n: the operand one more or one less
    MaskBit,     // and/or/xor n: one bit of the mask flipped; bit/res/set: the bit index
    TableByte,   // a byte of a table the routine names, one more
};

const char* slip_kind_name(SlipKind kind);

struct Slip {
    Place at;                    // the first byte changed: the instruction's, or the table byte
    std::vector<uint8_t> before;  // the bytes at `at` before and after the slip
    std::vector<uint8_t> after;
    SlipKind kind = SlipKind::Condition;
    Place instruction;  // the instruction slipped, or the one that names the table
};

// "LD A,$3F", "JR NZ,$5DA2", "BIT 7,A": the instruction `bytes` at `at`.
std::string disassemble(Place at, std::span<const uint8_t> bytes);

// "AND $80 -> AND $00", or "table byte $12 -> $13".
std::string describe(const Slip& slip);

// The instruction's slips; none for an instruction with nothing to slip.
std::vector<Slip> instruction_slips(Place at, std::span<const uint8_t> bytes);

// The 16-bit operand of `ld bc/de/hl, nn` or `ld a, [nn]` (which may name a
// table); false for other instructions.
bool names_address(std::span<const uint8_t> bytes, uint16_t* address);

// "01:5DA5 E63F>E61F": the place and the bytes before and after, the key of a
// slip in the equivalent list.
std::string slip_key(const Slip& slip);
std::string hex_bytes(std::span<const uint8_t> bytes);

}  // namespace sm83mutate
