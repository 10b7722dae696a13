// SM83 interpreter: runs guest instructions from memory until the first
// control transfer or until the machine asks to stop.
#pragma once

#include <cstdint>

#include "runtime/context.h"

void gb_interpret(GBContext* ctx, uint16_t address);

// The timed last memory access of an instruction: the pending charge less one
// cycle, the access, one cycle.
uint8_t interpreter_final_read8(GBContext* ctx, uint16_t address, uint8_t pending_charge);
void interpreter_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t pending_charge);
// The 16-bit target of JP and CALL, read over 12 cycles.
uint16_t interpreter_read_imm16_timed(GBContext* ctx);
// Stores into the register of a 3-bit operand field (6: the byte at HL, untimed).
void set_reg8(GBContext* ctx, int index, uint8_t value);
