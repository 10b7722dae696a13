/*
 * Turns image bytes into an Instruction by way of the opcode tables, whose flow field then tells
 * where control may go: to a direct target, to the following instruction, or both.
 */
#include "decoder.h"

namespace sm83recomp {

bool Instruction::has_direct_target() const {
    switch (info->flow) {
        case GB_FLOW_JUMP:
        case GB_FLOW_CALL:
        case GB_FLOW_RST: return true;
        default: return false;
    }
}

uint16_t Instruction::direct_target() const {
    // The target is held in the opcode itself: $EF & $38 gives $28.
    if (info->flow == GB_FLOW_RST) return uint16_t(opcode & 0x38);
    if (info->operand == GB_OPERAND_REL8) return uint16_t(next() + int8_t(operand));
    return operand;
}

bool Instruction::continues() const {
    switch (info->flow) {
        case GB_FLOW_JUMP:
        // A conditional jump or return falls through when its condition fails.
        case GB_FLOW_RETURN: return info->conditional;
        case GB_FLOW_JUMP_HL: return false;
        default: return true;
    }
}

bool decode(const CartridgeImage& image, Location at, Instruction* out) {
    if (!image.contains(at)) return false;
    Instruction in;
    in.at = at;
    in.opcode = image.byte(at);
    in.info = &GB_OPCODES[in.opcode];
    if (in.info->timing == GB_TIMING_UNUSED) return false;
    in.length = in.info->length;
    // The bytes past a window's end may belong to another bank, so an instruction that crosses it
    // is refused.
    if (uint32_t(at.address) + in.length > at.window_end()) return false;
    const Location second{at.bank, uint16_t(at.address + 1)};
    if (in.opcode == 0xCB) {
        in.cb = image.byte(second);
        // The length stays the one read from the plain table's $CB entry.
        in.info = &GB_CB_OPCODES[in.cb];
    } else if (in.info->operand == GB_OPERAND_IMM8 || in.info->operand == GB_OPERAND_REL8) {
        in.operand = image.byte(second);
    } else if (in.info->operand == GB_OPERAND_IMM16) {
        in.operand = uint16_t(image.byte(second) | image.byte({at.bank, uint16_t(at.address + 2)}) << 8);
    }
    *out = in;
    return true;
}

}  // namespace sm83recomp
