/*
 * Decodes and runs guest instructions one at a time, keeping guest time in step with each memory
 * access. The loop in gb_interpret fetches an opcode, takes its cycle count from a table into a
 * Step and hands both to the decoder. An instruction either leaves that charge for the loop to
 * tick at the end, or ticks around its own accesses and sets the charge to 0; doing both would
 * count its time twice. Registers, flags, pc and the stop requests live in the shared GBContext. A
 * run ends after a control transfer, or when single stepping or a stop is requested.
 */
#include "runtime/interpreter.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "runtime/bus.h"
#include "runtime/instruction_helpers.h"
#include "runtime/dispatch.h"
#include "runtime/fallback_stats.h"
#include "runtime/host_interface.h"
#include "runtime/ram_code_executors.h"
#include "runtime/sm83_opcodes.h"
#include "runtime/switches.h"
#include "runtime/timed_helpers.h"
#include "runtime/timing.h"

namespace {

// Offsets of the registers named by a 3-bit operand field (6 is [HL]).
constexpr size_t REGISTER_OFFSETS[8] = {
    offsetof(GBContext, b), offsetof(GBContext, c), offsetof(GBContext, d), offsetof(GBContext, e),
    offsetof(GBContext, h), offsetof(GBContext, l), 0, offsetof(GBContext, a),
};

// Index 6 has no register, and its table entry is only a filler. Callers must send 6 to memory at
// HL before they get here.
inline uint8_t& reg(GBContext* ctx, int index) {
    return *(reinterpret_cast<uint8_t*>(ctx) + REGISTER_OFFSETS[index]);
}

#ifdef GBRT_BUS_OBSERVER
// An observed build turns off the direct ROM path in fetch_byte, so that every fetch passes
// through gb_read8.
constexpr bool GBRT_OBSERVED_BUILD = true;
#else
constexpr bool GBRT_OBSERVED_BUILD = false;
#endif

// Opcode and operand bytes come through the bus; ROM without a running OAM
// DMA is read straight from the mapped bank, which is what the bus returns.
inline uint8_t fetch_byte(GBContext* ctx, uint16_t address) {
    // A DMA that is about to start also rules out the shortcut, not only one already running.
    if (address < 0x8000 && !(ctx->dma.active | ctx->dma_start_pending) && !GBRT_OBSERVED_BUILD) {
        // The map values are the ROM offsets of the two 16 KB windows: address 0x4123 reads
        // rom_map_high + 0x0123.
        return gb_rom_byte(ctx, (address < 0x4000 ? ctx->rom_map_low : ctx->rom_map_high) + (address & 0x3FFF));
    }
    return gb_read8(ctx, address);
}

// pc moves past each byte as it is read, and wraps from 0xFFFF to 0. Callers rely on pc pointing
// at the next instruction once the operands are fetched.
inline uint8_t fetch_imm8(GBContext* ctx) {
    uint8_t v = fetch_byte(ctx, ctx->pc);
    ctx->pc = uint16_t(ctx->pc + 1);
    return v;
}

inline uint16_t fetch_imm16(GBContext* ctx) {
    // The low byte comes first in memory, so the two fetches must stay separate statements in this
    // order.
    uint8_t low = fetch_imm8(ctx);
    uint8_t high = fetch_imm8(ctx);
    return uint16_t(low | (high << 8));
}

// Targets below 0x4000 are logged as bank 0. Every other target gets the current ROM bank, even
// one in RAM.
inline uint16_t trace_bank(const GBContext* ctx, uint16_t target) { return target < 0x4000 ? 0 : ctx->rom_bank; }

inline void trace_target(GBContext* ctx, uint16_t target) {
    if (ctx->entry_trace_on) gbrt_log_trace(ctx, trace_bank(ctx, target), target);
}

// Guest code outside ROM goes to the stub executors first; an opcode read
// from RAM has no side effects, so it is read once for both.
bool offer_to_executors(GBContext* ctx, uint16_t pc, uint8_t op) {
    // The two page 0xFF ranges have their own stub executors. If one declines, the opcode executor
    // below still gets its chance. True means the instruction is done: the caller then neither
    // moves pc nor ticks, so the executor must have done both.
    if (pc >= 0xFF00 && pc < 0xFF80) {
        if (gbrt_try_execute_highmem_stub(ctx, pc)) return true;
    } else if (pc >= 0xFF80 && pc < 0xFFFF) {
        if (gbrt_try_execute_hram_stub(ctx, pc)) return true;
    }
    // The test on op comes first and spares the call for opcodes the executors don't take. 0xFFFF
    // is never offered.
    return pc < 0xFFFF && gbrt_ram_stub_may_handle(op) && gbrt_execute_ram_opcode(ctx, pc, op);
}

// Ends the whole process with exit status 0. The callback, if set, is the last chance to do work
// before that.
[[noreturn]] void interpreter_limit_reached() {
    std::fprintf(stderr, "[LIMIT] Reached instruction limit %llu\n", (unsigned long long)gbrt_instruction_limit);
    if (gbrt_instruction_limit_callback) gbrt_instruction_limit_callback();
    std::exit(0);
}

// operation is bits 3 to 5 of the opcode. XOR (5) comes before OR (6), and 7 is CP, which leaves A
// unchanged.
inline void alu(GBContext* ctx, int operation, uint8_t v) {
    switch (operation) {
        case 0: gb_add8(ctx, v); break;
        case 1: gb_adc8(ctx, v); break;
        case 2: gb_sub8(ctx, v); break;
        case 3: gb_sbc8(ctx, v); break;
        case 4: gb_and8(ctx, v); break;
        case 5: gb_xor8(ctx, v); break;
        case 6: gb_or8(ctx, v); break;
        default: gb_cp8(ctx, v); break;
    }
}

inline uint8_t rotate_shift(GBContext* ctx, int operation, uint8_t v) {
    switch (operation) {
        case 0: return gb_rlc(ctx, v);
        case 1: return gb_rrc(ctx, v);
        case 2: return gb_rl(ctx, v);
        case 3: return gb_rr(ctx, v);
        case 4: return gb_sla(ctx, v);
        case 5: return gb_sra(ctx, v);
        case 6: return gb_swap(ctx, v);
        default: return gb_srl(ctx, v);
    }
}

// One decoded instruction in flight: the cycles still to charge and whether
// it transferred control (which ends the run).
struct Step {
    // Starts as the table's cycle count. Code that ticks for itself must set it to 0, since
    // gb_interpret ticks whatever is left.
    uint32_t charge;
    bool transfer;
};

// Spends the whole remaining charge around the read, so it must be the instruction's last timed
// act, with a charge of at least 1.
inline uint8_t final_read(GBContext* ctx, uint16_t address, Step& step) {
    uint8_t v = interpreter_final_read8(ctx, address, uint8_t(step.charge));
    step.charge = 0;
    return v;
}

inline void final_write(GBContext* ctx, uint16_t address, uint8_t value, Step& step) {
    interpreter_final_write8(ctx, address, value, uint8_t(step.charge));
    step.charge = 0;
}

// The CB byte splits into group (bits 6-7), bit number or shift kind (bits 3-5) and operand (bits
// 0-2). 0x7E is group 1, bit 7, operand 6: BIT 7,[HL].
void execute_cb(GBContext* ctx, uint8_t cb, Step& step) {
    const int index = cb & 7;
    const int group = cb >> 6;
    const int bit = (cb >> 3) & 7;
    if (index != 6) {
        uint8_t& r = reg(ctx, index);
        switch (group) {
            case 0: r = rotate_shift(ctx, bit, r); break;
            case 1: gb_bit(ctx, bit, r); break;
            case 2: r = uint8_t(r & ~(1u << bit)); break;
            default: r = uint8_t(r | (1u << bit)); break;
        }
        // Register forms leave the charge set by the caller, which gb_interpret ticks afterwards.
        return;
    }
    const uint16_t hl = gb_hl(ctx);
    // The memory forms place their accesses by hand: read after 11 cycles, and write after 12. BIT
    // ends at 12 cycles because it writes nothing back; the others add 4 and end at 16.
    gb_tick(ctx, 11);
    uint8_t v = gb_read8(ctx, hl);
    gb_tick(ctx, 1);
    step.charge = 0;
    if (group == 1) {
        gb_bit(ctx, bit, v);
        return;
    }
    switch (group) {
        case 0: v = rotate_shift(ctx, bit, v); break;
        case 2: v = uint8_t(v & ~(1u << bit)); break;
        default: v = uint8_t(v | (1u << bit)); break;
    }
    gb_write8(ctx, hl, v);
    gb_tick(ctx, 4);
}

void execute(GBContext* ctx, uint8_t op, uint16_t op_address, Step& step) {
    switch (op) {
        case 0x00: return;
        case 0x01: case 0x11: case 0x21: case 0x31:
            // op >> 4 is the pair number: 0x21 gives 2, HL.
            gb_set_pair(ctx, op >> 4, fetch_imm16(ctx));
            return;
        case 0x02: final_write(ctx, gb_bc(ctx), ctx->a, step); return;
        case 0x12: final_write(ctx, gb_de(ctx), ctx->a, step); return;
        case 0x22: gbrt_timed_hl_write_auto(ctx, ctx->a, +1), step.charge = 0; return;
        case 0x32: gbrt_timed_hl_write_auto(ctx, ctx->a, -1), step.charge = 0; return;
        case 0x03: case 0x13: case 0x23: case 0x33:
            gbrt_timed_inc16(ctx, op >> 4), step.charge = 0;
            return;
        case 0x0B: case 0x1B: case 0x2B: case 0x3B:
            gbrt_timed_dec16(ctx, op >> 4), step.charge = 0;
            return;
        case 0x04: case 0x0C: case 0x14: case 0x1C: case 0x24: case 0x2C: case 0x3C: {
            // op >> 3 is the register index, as 0x3C >> 3 = 7 is A. 0x34 would give 6, so the [HL]
            // form has its own case below.
            uint8_t& r = reg(ctx, op >> 3);
            r = gb_inc8(ctx, r);
            return;
        }
        case 0x05: case 0x0D: case 0x15: case 0x1D: case 0x25: case 0x2D: case 0x3D: {
            uint8_t& r = reg(ctx, op >> 3);
            r = gb_dec8(ctx, r);
            return;
        }
        case 0x34: case 0x35: {
            const uint16_t hl = gb_hl(ctx);
            // Read after 7 cycles, write after 8, then 4 more: 12 in all. HL is kept in a local
            // for both accesses.
            gb_tick(ctx, 7);
            uint8_t v = gb_read8(ctx, hl);
            gb_tick(ctx, 1);
            v = op == 0x34 ? gb_inc8(ctx, v) : gb_dec8(ctx, v);
            gb_write8(ctx, hl, v);
            gb_tick(ctx, 4);
            step.charge = 0;
            return;
        }
        case 0x06: case 0x0E: case 0x16: case 0x1E: case 0x26: case 0x2E: case 0x3E:
            reg(ctx, op >> 3) = fetch_imm8(ctx);
            return;
        case 0x36: {
            uint8_t n = fetch_imm8(ctx);
            final_write(ctx, gb_hl(ctx), n, step);
            return;
        }
        case 0x07: gb_rlca(ctx); return;
        case 0x0F: gb_rrca(ctx); return;
        case 0x17: gb_rla(ctx); return;
        case 0x1F: gb_rra(ctx); return;
        case 0x08: {
            uint16_t address = fetch_imm16(ctx);
            gb_write16(ctx, address, ctx->sp);
            return;  // 20 cycles after the untimed accesses
        }
        case 0x09: case 0x19: case 0x29: case 0x39:
            gb_add16(ctx, gb_pair(ctx, op >> 4));
            return;
        case 0x0A: ctx->a = final_read(ctx, gb_bc(ctx), step); return;
        case 0x1A: ctx->a = final_read(ctx, gb_de(ctx), step); return;
        case 0x2A: ctx->a = gbrt_timed_hl_read_auto(ctx, +1), step.charge = 0; return;
        case 0x3A: ctx->a = gbrt_timed_hl_read_auto(ctx, -1), step.charge = 0; return;
        case 0x10:
            // pc still points at the byte after the opcode when gb_stop runs; that second byte of
            // STOP is then skipped.
            gb_stop(ctx);
            ctx->pc = uint16_t(ctx->pc + 1);
            return;
        case 0x18: case 0x20: case 0x28: case 0x30: case 0x38: {
            // The offset is fetched even when the jump is not taken, so pc ends past it. It also
            // counts from the following instruction: at 0x0150 an offset of 0xFE (-2) gives 0x0152
            // - 2 = 0x0150, a jump to itself.
            int8_t offset = int8_t(fetch_imm8(ctx));
            // 0x18 must be tested first, since its condition bits are 3 and would read as C.
            bool taken = op == 0x18 || gbrt_condition_true(ctx, (op >> 3) & 3);
            if (!taken) return;
            uint16_t target = uint16_t(ctx->pc + offset);
            trace_target(ctx, target);
            ctx->pc = target;
            // The table's charge serves the branch not taken; a taken one costs 12 cycles.
            step.charge = 12;
            step.transfer = true;
            return;
        }
        case 0x27: gb_daa(ctx); return;
        case 0x2F: gb_cpl(ctx); return;
        case 0x37: gb_scf(ctx); return;
        case 0x3F: gb_ccf(ctx); return;
        case 0x76:
            gbrt_execute_halt(ctx, ctx->pc, 4);
            step.charge = 0;
            // HALT ends the run like a jump, so the caller regains control.
            step.transfer = true;
            return;
        // LD B,B changes nothing, which lets it serve as a breakpoint for test programs. Without
        // the switch it is a plain load with its normal charge.
        case 0x40:
            if (gbrt_test_breakpoint_enabled) ctx->stopped = 1;
            return;
        case 0xC0: case 0xC8: case 0xD0: case 0xD8:
            // When the condition fails, the table's charge still stands and the run goes on.
            if (!gbrt_condition_true(ctx, (op >> 3) & 3)) return;
            gbrt_timed_ret_cc(ctx);
            step.charge = 0;
            step.transfer = true;
            return;
        case 0xC9:
            gbrt_timed_ret(ctx);
            step.charge = 0;
            step.transfer = true;
            return;
        case 0xD9:
            gbrt_timed_reti(ctx);
            step.charge = 0;
            step.transfer = true;
            return;
        case 0xC1: case 0xD1: case 0xE1: {
            uint16_t v = gbrt_timed_pop16(ctx);
            gb_set_pair(ctx, (op >> 4) & 3, v);
            step.charge = 0;
            return;
        }
        case 0xF1: {
            // The low four bits of F don't exist, so they are cleared before A and the flags are
            // split out.
            uint16_t v = uint16_t(gbrt_timed_pop16(ctx) & 0xFFF0);
            ctx->a = uint8_t(v >> 8);
            gb_unpack_flags(ctx, uint8_t(v));
            step.charge = 0;
            return;
        }
        case 0xC5: case 0xD5: case 0xE5:
            gbrt_timed_push16(ctx, gb_pair(ctx, (op >> 4) & 3));
            step.charge = 0;
            return;
        case 0xF5:
            // F is rebuilt from the flag bytes first; otherwise a stale value would be pushed.
            gb_pack_flags(ctx);
            gbrt_timed_push16(ctx, uint16_t(((ctx->a << 8) | ctx->f) & 0xFFF0));
            step.charge = 0;
            return;
        case 0xC2: case 0xCA: case 0xD2: case 0xDA: case 0xC3: {
            // The operand costs its 12 cycles whether or not the jump is taken, so the charge is
            // cleared before the condition is tested.
            uint16_t target = interpreter_read_imm16_timed(ctx);
            step.charge = 0;
            // 0xC3 has to be excluded by name: its condition bits are 0 and would read as NZ.
            if (op != 0xC3 && !gbrt_condition_true(ctx, (op >> 3) & 3)) return;
            trace_target(ctx, target);
            gbrt_timed_jump(ctx, target, 4);
            step.transfer = true;
            return;
        }
        case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xCD: {
            uint16_t target = interpreter_read_imm16_timed(ctx);
            step.charge = 0;
            if (op != 0xCD && !gbrt_condition_true(ctx, (op >> 3) & 3)) return;
            trace_target(ctx, target);
            // pc is now past the operand, which makes it the return address.
            gbrt_timed_call_after_imm16(ctx, target, ctx->pc);
            step.transfer = true;
            return;
        }
        case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
            // The vector sits in the opcode itself: 0xEF & 0x38 = 0x28.
            gbrt_timed_rst(ctx, uint16_t(op & 0x38), ctx->pc);
            step.charge = 0;
            step.transfer = true;
            return;
        case 0xC6: case 0xCE: case 0xD6: case 0xDE: case 0xE6: case 0xEE: case 0xF6: case 0xFE:
            alu(ctx, (op >> 3) & 7, fetch_imm8(ctx));
            return;
        case 0xCB: {
            uint8_t cb = fetch_imm8(ctx);
            // The CB table's count replaces the one loaded for the prefix. It must be in place
            // before execute_cb runs, as the register forms keep it.
            step.charge = GB_CB_OPCODES[cb].cycles;
            execute_cb(ctx, cb, step);
            return;
        }
        case 0xE0: {
            uint8_t n = fetch_imm8(ctx);
            final_write(ctx, uint16_t(0xFF00 + n), ctx->a, step);
            return;
        }
        case 0xF0: {
            uint8_t n = fetch_imm8(ctx);
            ctx->a = final_read(ctx, uint16_t(0xFF00 + n), step);
            return;
        }
        case 0xE2: final_write(ctx, uint16_t(0xFF00 + ctx->c), ctx->a, step); return;
        case 0xF2: ctx->a = final_read(ctx, uint16_t(0xFF00 + ctx->c), step); return;
        case 0xEA: {
            uint16_t address = fetch_imm16(ctx);
            final_write(ctx, address, ctx->a, step);
            return;
        }
        case 0xFA: {
            uint16_t address = fetch_imm16(ctx);
            ctx->a = final_read(ctx, address, step);
            return;
        }
        case 0xE8: {
            // The helper takes the address of the offset byte and not its value, so pc is moved
            // past the byte here by hand.
            uint16_t operand = ctx->pc;
            ctx->pc = uint16_t(ctx->pc + 1);
            gbrt_timed_add_sp(ctx, operand);
            step.charge = 0;
            return;
        }
        case 0xF8: {
            uint16_t operand = ctx->pc;
            ctx->pc = uint16_t(ctx->pc + 1);
            gbrt_timed_ld_hl_sp_n(ctx, operand);
            step.charge = 0;
            return;
        }
        case 0xE9: {
            // The target is HL itself; no memory is read.
            uint16_t target = gb_hl(ctx);
            trace_target(ctx, target);
            gbrt_timed_jump(ctx, target, 4);
            step.charge = 0;
            step.transfer = true;
            return;
        }
        case 0xF9: ctx->sp = gb_hl(ctx); return;
        case 0xF3:
            // Clearing the pending flag too cancels an EI whose effect has not yet come.
            ctx->ime = 0;
            ctx->ime_pending = 0;
            return;
        // Only a request: ime itself is not changed here.
        case 0xFB: ctx->ime_pending = 1; return;
        default:
            break;
    }
    if (gb_opcode_is_unused(op)) {
        std::fprintf(stderr, "[GB] Interpreter (0x%04X): Executed unused opcode 0x%02X\n", op_address, op);
        return;
    }
    if (op >= 0x40 && op < 0x80) {  // LD r,r' (HALT handled above)
        // 0x40 and 0x76 never get here, so src and dst can't both be 6. 0x7E gives dst 7 and src
        // 6: A is loaded from [HL].
        const int dst = (op >> 3) & 7, src = op & 7;
        if (src == 6) {
            reg(ctx, dst) = final_read(ctx, gb_hl(ctx), step);
        } else if (dst == 6) {
            final_write(ctx, gb_hl(ctx), reg(ctx, src), step);
        } else {
            reg(ctx, dst) = reg(ctx, src);
        }
        return;
    }
    // 0x80-0xBF: ALU A,r
    const int src = op & 7;
    // The operand is read before alu changes A or the flags. 0xBE is operation 7 on [HL], a
    // compare.
    const uint8_t v = src == 6 ? final_read(ctx, gb_hl(ctx), step) : reg(ctx, src);
    alu(ctx, (op >> 3) & 7, v);
}

}  // namespace

uint8_t interpreter_final_read8(GBContext* ctx, uint16_t address, uint8_t pending_charge) {
    // pending_charge must be at least 1, or the subtraction wraps to a huge tick. A charge of 8
    // means 7 cycles, the read, then 1.
    gb_tick(ctx, uint32_t(pending_charge) - 1);
    uint8_t v = gb_read8(ctx, address);
    gb_tick(ctx, 1);
    return v;
}

void interpreter_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t pending_charge) {
    gb_tick(ctx, uint32_t(pending_charge) - 1);
    gb_write8(ctx, address, value);
    gb_tick(ctx, 1);
}

uint16_t interpreter_read_imm16_timed(GBContext* ctx) {
    // The low byte is read after 7 cycles and the high byte after 11; the last tick makes 12. pc
    // ends past the operand.
    gb_tick(ctx, 7);
    uint8_t low = fetch_imm8(ctx);
    gb_tick_twice(ctx, 1, 3);
    uint8_t high = fetch_imm8(ctx);
    gb_tick(ctx, 1);
    return uint16_t(low | (high << 8));
}

// Index 6 writes through the bus without ticking, so the caller must account for the time.
void set_reg8(GBContext* ctx, int index, uint8_t value) {
    if (index == 6) {
        gb_write8(ctx, gb_hl(ctx), value);
    } else {
        reg(ctx, index) = value;
    }
}

// Runs at least one instruction unless the machine is already stopped or the limit is reached.
// Bank and address are those of the entry point and stay fixed for the closing note, however far
// pc moves.
void gb_interpret(GBContext* ctx, uint16_t address) {
    ctx->pc = address;
    const uint16_t bank = gb_resolve_rom_bank(ctx, address);
    const uint32_t start_cycles = ctx->cycles;
    if (ctx->entry_trace_on) gbrt_log_trace(ctx, bank, address);
    uint64_t instructions = 0;
    if (ctx->stopped) {
        // A stopped machine still has pc set and a session noted, with no instructions and no
        // cycles.
        gbrt_note_interpreter_session(ctx, bank, address, 0, 0);
        return;
    }
    for (;;) {
        // Tested before the fetch, so the instruction at the limit does not run. A limit of 0
        // turns the test off. The count is global and carries over from one run to the next.
        if (gbrt_instruction_limit != 0 && gbrt_instruction_count >= gbrt_instruction_limit) {
            interpreter_limit_reached();
        }
        ++gbrt_instruction_count;
        if (gbrt_trace_enabled) {
            std::fprintf(stderr,
                         "[GB] Interpreter (0x%04X): Regs A=%02X B=%02X C=%02X D=%02X E=%02X H=%02X L=%02X SP=%04X "
                         "HL=%04X\n",
                         ctx->pc, ctx->a, ctx->b, ctx->c, ctx->d, ctx->e, ctx->h, ctx->l, ctx->sp, gb_hl(ctx));
        }
        const uint16_t op_address = ctx->pc;
        uint8_t op;
        if (ctx->halt_bug) {
            // After the HALT bug pc is not advanced, so the same byte is read again: INC A runs
            // twice, and a two-byte instruction takes its own opcode as operand. The flag is
            // cleared so that this happens once.
            op = fetch_byte(ctx, op_address);
            ctx->halt_bug = 0;
        } else {
            op = fetch_byte(ctx, op_address);
            if (op_address >= 0xC000 && offer_to_executors(ctx, op_address, op)) {
                ++instructions;
                // An instruction handled by an executor has no Step, so a jump inside it does not
                // end the run; only these two requests do.
                if (ctx->single_step || ctx->stopped) break;
                continue;
            }
            ctx->pc = uint16_t(op_address + 1);
        }
        Step step{GB_OPCODES[op].cycles, false};
        execute(ctx, op, op_address, step);
        // Ticks what the instruction did not spend itself; 0 means its time is already counted.
        if (step.charge) gb_tick(ctx, step.charge);
        ++instructions;
        if (step.transfer || ctx->single_step || ctx->stopped) break;
    }
    gbrt_note_interpreter_session(ctx, bank, address, instructions, ctx->cycles - start_cycles);
}
