// The RAM executor's entry for an opcode already read: the interpreter reads
// each opcode once and offers it here before decoding it itself.
#pragma once

#include <cstdint>

#include "runtime/context.h"

// True when the instruction at pc (in $C000-$FFFE, its opcode op) was
// executed, exactly as gbrt_try_execute_ram_stub would have executed it.
bool gbrt_execute_ram_opcode(GBContext* ctx, uint16_t pc, uint8_t op);
