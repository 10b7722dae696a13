// Timed memory accesses and control transfers: each charges its cycles with
// gb_tick around its bus accesses in the SM83's own order, so translated code
// and the interpreter are indistinguishable cycle for cycle.
#pragma once

#include <cstdint>

#include "runtime/bus.h"
#include "runtime/instruction_helpers.h"
#include "runtime/dma.h"
#include "runtime/timing.h"

// Pushes a 16-bit value after `first` cycles; optionally moves pc just
// before the final cycle (calls and restarts).
inline void gbrt_timed_stack_write16(GBContext* ctx, uint16_t value, uint32_t first, bool set_pc, uint16_t new_pc) {
    // The push itself takes 12 cycles, so the total is first + 12. Zero means the caller has
    // already charged the earlier cycles.
    if (first) gb_tick(ctx, first);
    gbrt_trigger_oam_bug_write(ctx, ctx->sp);
    gb_tick(ctx, 4);
    ctx->sp = uint16_t(ctx->sp - 1);
    gbrt_trigger_oam_bug_write(ctx, ctx->sp);
    gb_tick(ctx, 3);
    // The high byte goes first: pushing 0x1234 with sp at 0xFFFE puts 0x12 at 0xFFFD and 0x34 at
    // 0xFFFC. Each write falls after the third cycle of its four.
    gbrt_write8_impl(ctx, ctx->sp, uint8_t(value >> 8), false);
    gb_tick(ctx, 1);
    ctx->sp = uint16_t(ctx->sp - 1);
    gbrt_trigger_oam_bug_write(ctx, ctx->sp);
    gb_tick(ctx, 3);
    gbrt_write8_impl(ctx, ctx->sp, uint8_t(value), false);
    // Set before the last tick, so anything that tick looks at or stops on sees the new pc.
    if (set_pc) ctx->pc = new_pc;
    gb_tick(ctx, 1);
}

// Pops a 16-bit value after `first` cycles; optionally moves pc to it just
// before the final cycle (returns).
inline uint16_t gbrt_timed_stack_read16(GBContext* ctx, uint32_t first, bool set_pc) {
    // The pop takes first + 8 cycles and reads the low byte before the high one.
    gb_tick(ctx, first);
    gbrt_trigger_oam_bug_read(ctx, ctx->sp);
    gb_tick(ctx, 3);
    uint8_t low = gbrt_read8_impl(ctx, ctx->sp, false);
    ctx->sp = uint16_t(ctx->sp + 1);
    gb_tick(ctx, 1);
    gbrt_trigger_oam_bug_read(ctx, ctx->sp);
    gb_tick(ctx, 3);
    uint8_t high = gbrt_read8_impl(ctx, ctx->sp, false);
    ctx->sp = uint16_t(ctx->sp + 1);
    uint16_t value = uint16_t(low | (high << 8));
    if (set_pc) ctx->pc = value;
    gb_tick(ctx, 1);
    return value;
}

// 4 + 12 = 16 cycles; the pop below takes 4 + 8 = 12.
inline void gbrt_timed_push16(GBContext* ctx, uint16_t value) { gbrt_timed_stack_write16(ctx, value, 4, false, 0); }
inline uint16_t gbrt_timed_pop16(GBContext* ctx) { return gbrt_timed_stack_read16(ctx, 4, false); }

// 12 + 12 = 24 cycles, the first 12 covering the opcode, the operand and the internal step.
inline void gbrt_timed_call(GBContext* ctx, uint16_t target, uint16_t return_address) {
    gbrt_timed_stack_write16(ctx, return_address, 12, true, target);
}

// Charges only the 12 cycles of the push; the caller must have charged everything before it.
inline void gbrt_timed_call_after_imm16(GBContext* ctx, uint16_t target, uint16_t return_address) {
    gbrt_timed_stack_write16(ctx, return_address, 0, true, target);
}

// 4 + 12 = 16 cycles.
inline void gbrt_timed_rst(GBContext* ctx, uint16_t vector, uint16_t return_address) {
    gbrt_timed_stack_write16(ctx, return_address, 4, true, vector);
}

// 4 + 8 + 4 = 16 cycles; pc already holds the return address during the last four.
inline void gbrt_timed_ret(GBContext* ctx) {
    gbrt_timed_stack_read16(ctx, 4, true);
    gb_tick(ctx, 4);
}

// The taken case: 8 + 8 + 4 = 20 cycles, with the extra four for testing the condition.
inline void gbrt_timed_ret_cc(GBContext* ctx) {
    gbrt_timed_stack_read16(ctx, 8, true);
    gb_tick(ctx, 4);
}

// Interrupts are enabled at once, not through ime_pending. The ticks of the return ran before ime
// was set here, so a waiting interrupt must be checked for again to request the stop.
inline void gbrt_timed_reti(GBContext* ctx) {
    gbrt_timed_ret(ctx);
    ctx->ime = 1;
    ctx->ime_pending = 0;
    if (gb_interrupt_pending(ctx)) ctx->stopped = 1;
}

inline void gbrt_timed_jump(GBContext* ctx, uint16_t target, uint32_t cycles) {
    // Without this case, cycles - 1 would wrap to 0xFFFFFFFF.
    if (cycles == 0) {
        ctx->pc = target;
        return;
    }
    gb_tick(ctx, cycles - 1);
    ctx->pc = target;
    gb_tick(ctx, 1);
}

// The OAM bug check uses the old value, halfway through the 8 cycles and before the pair changes.
// 0xFFFF wraps to 0x0000.
inline void gbrt_timed_inc16(GBContext* ctx, int pair) {
    uint16_t old = gb_pair(ctx, pair);
    gb_tick(ctx, 4);
    gbrt_trigger_oam_bug_write(ctx, old);
    gb_set_pair(ctx, pair, uint16_t(old + 1));
    gb_tick(ctx, 4);
}

inline void gbrt_timed_dec16(GBContext* ctx, int pair) {
    uint16_t old = gb_pair(ctx, pair);
    gb_tick(ctx, 4);
    gbrt_trigger_oam_bug_write(ctx, old);
    gb_set_pair(ctx, pair, uint16_t(old - 1));
    gb_tick(ctx, 4);
}

// HL moves before the read, so the access uses the saved address. Takes 8 cycles.
inline uint8_t gbrt_timed_hl_read_auto(GBContext* ctx, int delta) {
    uint16_t hl = gb_hl(ctx);
    gb_tick(ctx, 4);
    gb_set_hl(ctx, uint16_t(hl + delta));
    gbrt_trigger_oam_bug_read(ctx, hl);
    gb_tick(ctx, 3);
    uint8_t value = gbrt_read8_impl(ctx, hl, false);
    gb_tick(ctx, 1);
    return value;
}

// Same order as the read: HL is already updated when the byte is stored at the old address.
inline void gbrt_timed_hl_write_auto(GBContext* ctx, uint8_t value, int delta) {
    uint16_t hl = gb_hl(ctx);
    gb_tick(ctx, 4);
    gb_set_hl(ctx, uint16_t(hl + delta));
    gbrt_trigger_oam_bug_write(ctx, hl);
    gb_tick(ctx, 3);
    gbrt_write8_impl(ctx, hl, value, false);
    gb_tick(ctx, 1);
}

// 7 + 9 = 16 cycles, with the operand read before the eighth; sp changes only after all are
// charged.
inline void gbrt_timed_add_sp(GBContext* ctx, uint16_t operand_address) {
    gb_tick(ctx, 7);
    uint8_t e = gb_read8(ctx, operand_address);
    gb_tick(ctx, 9);
    ctx->sp = gb_sp_plus_offset(ctx, e);
}

// 7 + 5 = 12 cycles; sp itself stays as it was.
inline void gbrt_timed_ld_hl_sp_n(GBContext* ctx, uint16_t operand_address) {
    gb_tick(ctx, 7);
    uint8_t e = gb_read8(ctx, operand_address);
    gb_tick(ctx, 5);
    gb_set_hl(ctx, gb_sp_plus_offset(ctx, e));
}

// The access comes just before the final cycle: 7 cycles before it make 8 in total.
inline uint8_t gbrt_timed_bus_read8(GBContext* ctx, uint16_t address, uint32_t cycles_before) {
    gb_tick(ctx, cycles_before);
    uint8_t value = gb_read8(ctx, address);
    gb_tick(ctx, 1);
    return value;
}
