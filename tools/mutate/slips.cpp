/*
 * Works on raw instruction bytes: the opcode tables give length, operand kind and mnemonic, while
 * bit patterns in the opcode decide which byte may change. instruction_slips() builds its results
 * through changed(), and describe() and slip_key() later turn the stored before and after bytes
 * into text, the first by way of disassemble(). Table byte slips can be described here but are not
 * made here; names_address() only supplies the address where such a table may lie. Nothing is kept
 * between calls.
 */
#include "slips.h"

#include <cstdio>

#include "runtime/sm83_opcodes.h"

namespace sm83mutate {

namespace {

std::string hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// `bytes` must not be empty. A lone $CB takes its entry from the plain table, so the second byte
// is read only when it is there.
const GBOpcodeInfo& info_of(std::span<const uint8_t> bytes) {
    if (bytes[0] == 0xCB && bytes.size() > 1) return GB_CB_OPCODES[bytes[1]];
    return GB_OPCODES[bytes[0]];
}

// `index` must lie inside `bytes`. Both copies hold the whole instruction even when only its
// operand changes, which lets describe() disassemble either one.
Slip changed(Place at, std::span<const uint8_t> bytes, SlipKind kind, size_t index, uint8_t value) {
    Slip s;
    s.at = at;
    s.instruction = at;
    s.kind = kind;
    s.before.assign(bytes.begin(), bytes.end());
    s.after = s.before;
    s.after[index] = value;
    return s;
}

}  // namespace

const char* slip_kind_name(SlipKind kind) {
    switch (kind) {
        case SlipKind::Condition: return "condition";
        case SlipKind::Carry: return "carry";
        case SlipKind::IncDec: return "inc/dec";
        case SlipKind::Immediate: return "operand";
        case SlipKind::Compare: return "compare";
        case SlipKind::MaskBit: return "mask bit";
        case SlipKind::TableByte: return "table byte";
    }
    return "?";
}

std::string hex_bytes(std::span<const uint8_t> bytes) {
    std::string out;
    for (uint8_t b : bytes) out += hex(b, 2);
    return out;
}

std::string disassemble(Place at, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return "?";
    const GBOpcodeInfo& info = info_of(bytes);
    // Leaving here for a cut-off instruction also keeps the operand reads below inside `bytes`.
    if (bytes.size() < info.length || gb_opcode_is_unused(bytes[0])) return "DB $" + hex(bytes[0], 2);
    std::string operand;
    switch (info.operand) {
        case GB_OPERAND_IMM8: operand = "$" + hex(bytes[1], 2); break;
        case GB_OPERAND_IMM16: operand = "$" + hex(unsigned(bytes[1] | bytes[2] << 8), 4); break;
        case GB_OPERAND_REL8:
            if (bytes[0] == 0xE8 || bytes[0] == 0xF8) {  // ADD SP,e and LD HL,SP+e: a signed offset
                const int e = int8_t(bytes[1]);
                operand = e < 0 ? "-$" + hex(unsigned(-e), 2) : "$" + hex(unsigned(e), 2);
            } else {
                // Relative jumps count from the next instruction, two bytes on: $18 $FE at $4010
                // gives $4010 + 2 - 2 = $4010, a jump to itself.
                operand = "$" + hex(uint16_t(at.address + 2 + int8_t(bytes[1])), 4);
            }
            break;
        case GB_OPERAND_NONE: break;
    }
    // The table spells operands in lower case: nn, n or e.
    std::string text;
    for (const char* p = info.mnemonic; *p;) {
        // The pair must be tried before the single letter, or a 16-bit operand would be written
        // twice.
        if (*p == 'n' && p[1] == 'n') {
            text += operand, p += 2;
        } else if (*p == 'n' || *p == 'e') {
            text += operand, ++p;
        } else {
            text += *p++;
        }
    }
    const size_t plus_minus = text.find("+-");
    if (plus_minus != std::string::npos) text.erase(plus_minus, 1);  // SP+-$02: SP-$02
    return text;
}

std::string describe(const Slip& slip) {
    if (slip.kind == SlipKind::TableByte) {
        return "table byte $" + hex(slip.before[0], 2) + " -> $" + hex(slip.after[0], 2);
    }
    return disassemble(slip.at, slip.before) + " -> " + disassemble(slip.at, slip.after);
}

std::vector<Slip> instruction_slips(Place at, std::span<const uint8_t> bytes) {
    std::vector<Slip> slips;
    if (bytes.empty()) return slips;
    const uint8_t op = bytes[0];
    const GBOpcodeInfo& info = info_of(bytes);
    if (bytes.size() < info.length) return slips;
    if (op == 0xCB) {
        const uint8_t cb = bytes[1];
        // From $40 up, bits 3 to 5 hold the index, so $08 flips its lowest bit: $7F, BIT 7,A,
        // becomes $77, BIT 6,A. The codes below are rotates, shifts and swaps, which have no
        // index.
        if (cb >= 0x40) slips.push_back(changed(at, bytes, SlipKind::MaskBit, 1, uint8_t(cb ^ 0x08)));  // bit index
        return slips;
    }
    if (info.conditional) {
        // Bit 3 separates NZ from Z and NC from C: $20, JR NZ, becomes $28, JR Z.
        slips.push_back(changed(at, bytes, SlipKind::Condition, 0, uint8_t(op ^ 0x08)));
        return slips;
    }
    // add/adc and sub/sbc: bit 3 of $80-$9F and of $C6/$CE/$D6/$DE.
    if ((op >= 0x80 && op <= 0x9F) || op == 0xC6 || op == 0xCE || op == 0xD6 || op == 0xDE) {
        slips.push_back(changed(at, bytes, SlipKind::Carry, 0, uint8_t(op ^ 0x08)));
    }
    if ((op & 0xC6) == 0x04) {  // inc r / dec r, [hl] included
        slips.push_back(changed(at, bytes, SlipKind::IncDec, 0, uint8_t(op ^ 0x01)));
    } else if ((op & 0xC7) == 0x03) {  // inc rr / dec rr
        // Register pairs differ in bit 3, not bit 0: $03, INC BC, becomes $0B, DEC BC.
        slips.push_back(changed(at, bytes, SlipKind::IncDec, 0, uint8_t(op ^ 0x08)));
    }
    const bool load_immediate = (op & 0xC7) == 0x06;  // ld r,n and ld [hl],n
    const bool arithmetic = op == 0xC6 || op == 0xCE || op == 0xD6 || op == 0xDE;
    if (load_immediate || arithmetic || op == 0xFE) {
        const SlipKind kind = op == 0xFE ? SlipKind::Compare : SlipKind::Immediate;
        // The sum wraps within the byte, so $FF gives $00. ADD A,$05 ends up with three slips: ADC
        // A,$05 from above, then ADD A,$06 and ADD A,$04.
        slips.push_back(changed(at, bytes, kind, 1, uint8_t(bytes[1] + 1)));
        slips.push_back(changed(at, bytes, kind, 1, uint8_t(bytes[1] - 1)));
    } else if (op == 0xE6 || op == 0xEE || op == 0xF6) {  // and / xor / or n
        for (int bit = 7; bit >= 0; --bit) {
            slips.push_back(changed(at, bytes, SlipKind::MaskBit, 1, uint8_t(bytes[1] ^ (1u << bit))));
        }
    }
    return slips;
}

bool names_address(std::span<const uint8_t> bytes, uint16_t* address) {
    if (bytes.size() < 3) return false;
    const uint8_t op = bytes[0];
    // LD SP,nn and LD [nn],A are turned down too, and *address then keeps its old value.
    if (op != 0x01 && op != 0x11 && op != 0x21 && op != 0xFA) return false;
    *address = uint16_t(bytes[1] | bytes[2] << 8);
    return true;
}

// The place alone would not tell slips apart, since one AND n yields eight of them at the same
// address.
std::string slip_key(const Slip& slip) {
    return sm83entries::format_place(slip.at) + " " + hex_bytes(slip.before) + ">" + hex_bytes(slip.after);
}

}  // namespace sm83mutate
