// The SM83 instruction set as data: length, cycles, the timing class that
// says where an instruction's memory accesses fall, and its control flow.
// The interpreter charges from this table and the recompiler generates from
// it, so there is one cycle table in the project.
#pragma once

#include <cstdint>

// Where an instruction's bus accesses fall within its cycles.
enum GBTimingClass : uint8_t {
    GB_TIMING_INTERNAL,           // no access besides the fetch: all cycles after the effect
    GB_TIMING_FINAL_READ,         // one read on the last cycle: tick cycles - 1, read, tick 1
    GB_TIMING_FINAL_WRITE,        // one write on the last cycle
    GB_TIMING_READ_MODIFY_WRITE,  // tick cycles - 5, read, tick 1, write, tick 4
    GB_TIMING_HL_AUTO_READ,       // LD A,[HL+/-]: gbrt_timed_hl_read_auto
    GB_TIMING_HL_AUTO_WRITE,      // LD [HL+/-],A: gbrt_timed_hl_write_auto
    GB_TIMING_PAIR_STEP,          // INC/DEC rr: gbrt_timed_inc16/dec16 (OAM corruption check)
    GB_TIMING_PUSH,               // gbrt_timed_push16
    GB_TIMING_POP,                // gbrt_timed_pop16
    GB_TIMING_JUMP,               // JP, JR, JP HL: gbrt_timed_jump when taken
    GB_TIMING_CALL,               // gbrt_timed_call when taken
    GB_TIMING_RST,                // gbrt_timed_rst
    GB_TIMING_RET,                // gbrt_timed_ret / gbrt_timed_ret_cc when taken
    GB_TIMING_RETI,               // gbrt_timed_reti
    GB_TIMING_STACK_OFFSET,       // ADD SP,e and LD HL,SP+e: the helper reads e through the bus
    GB_TIMING_STORE_SP,           // LD [nn],SP: two untimed writes, then all cycles
    GB_TIMING_HALT,               // gbrt_execute_halt
    GB_TIMING_STOP,               // gb_stop
    GB_TIMING_PREFIX,             // $CB: the second byte selects from the CB table
    GB_TIMING_UNUSED,             // no instruction: 4 cycles and a diagnostic
};

// How an instruction moves the program counter.
enum GBControlFlow : uint8_t {
    GB_FLOW_NEXT,      // falls through to the next instruction
    GB_FLOW_JUMP,      // JP nn, JR e (conditional ones may fall through)
    GB_FLOW_JUMP_HL,   // JP HL: target known only at run time
    GB_FLOW_CALL,      // CALL nn (conditional ones may fall through)
    GB_FLOW_RST,       // RST n: a call of the vector
    GB_FLOW_RETURN,    // RET, RETI (RET cc may fall through)
    GB_FLOW_HALT,      // HALT: resumes at the next instruction later
    GB_FLOW_STOP,      // STOP: resumes two bytes on
};

// The operand bytes that follow the opcode.
enum GBOperandKind : uint8_t {
    GB_OPERAND_NONE,
    GB_OPERAND_IMM8,   // n
    GB_OPERAND_REL8,   // e, relative to the next instruction
    GB_OPERAND_IMM16,  // nn, little-endian
};

struct GBOpcodeInfo {
    const char* mnemonic;   // "LD A,[nn]", "JR NZ,e", ...; operands spelled n, e, nn
    uint8_t length;         // bytes, opcode included (the CB table counts the prefix)
    uint8_t cycles;         // clock cycles; a conditional transfer's not-taken count
    uint8_t taken_cycles;   // a conditional transfer's taken count; else equal to cycles
    GBTimingClass timing;
    GBControlFlow flow;
    GBOperandKind operand;
    bool conditional;       // NZ, Z, NC or C in bits 3-4 of the opcode
};

extern const GBOpcodeInfo GB_OPCODES[256];
// CB-prefixed instructions, indexed by the second byte; length 2, prefix cycles included.
extern const GBOpcodeInfo GB_CB_OPCODES[256];

// The SM83's unused primary opcodes.
inline bool gb_opcode_is_unused(uint8_t op) { return GB_OPCODES[op].timing == GB_TIMING_UNUSED; }
