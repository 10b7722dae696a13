// Small executors for guest code outside ROM: the HRAM wait loops of the
// OAM DMA routine, the control instructions of $FF00-$FF7F, and a subset of
// instructions for code in work RAM and HRAM.
#include "runtime/ram_code_executors.h"

#include <array>

#include "runtime/bus.h"
#include "runtime/instruction_helpers.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timed_helpers.h"

namespace {

// One entry point into the wait routine. Unused places in bytes are zero and never compared. The
// flags tell which leading instructions the pattern still contains, and so which cycles the
// executor must add.
struct WaitLoopPattern {
    uint8_t bytes[8];
    uint8_t length;
    bool writes_dma;
    bool loads_delay;
};

// LDH [$46],A; LD A,$28; DEC A; JR NZ,-3; RET and its two tails.
constexpr WaitLoopPattern WAIT_LOOPS[3] = {
    {{0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9}, 8, true, true},
    {{0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9}, 6, false, true},
    {{0x3D, 0x20, 0xFD, 0xC9}, 4, false, false},
};

// The last byte must lie at or below $FFFE: with length 8, address $FFF7 is accepted and $FFF8
// refused. The 32-bit sum keeps a high address from wrapping past the test.
bool matches(GBContext* ctx, uint16_t address, const WaitLoopPattern& p) {
    if (uint32_t(address) + p.length - 1 > 0xFFFE) return false;
    for (uint8_t i = 0; i < p.length; ++i) {
        if (gb_read8(ctx, uint16_t(address + i)) != p.bytes[i]) return false;
    }
    return true;
}

inline uint8_t operand8(GBContext* ctx, uint16_t pc) { return gb_read8(ctx, uint16_t(pc + 1)); }

inline uint16_t operand16(GBContext* ctx, uint16_t pc) {
    return uint16_t(gb_read8(ctx, uint16_t(pc + 1)) | (gb_read8(ctx, uint16_t(pc + 2)) << 8));
}

inline void advance(GBContext* ctx, uint16_t pc, uint16_t bytes, uint32_t cycles) {
    ctx->pc = uint16_t(pc + bytes);
    gb_tick(ctx, cycles);
}

// The read lands one cycle before the instruction ends: a 12-cycle load ticks 11, reads, then
// ticks 1. cycles must be at least 1, as 0 would wrap to a huge tick.
inline void final_read_a(GBContext* ctx, uint16_t address, uint32_t cycles) {
    gb_tick(ctx, cycles - 1);
    ctx->a = gb_read8(ctx, address);
    gb_tick(ctx, 1);
}

inline void final_write_a(GBContext* ctx, uint16_t address, uint32_t cycles) {
    gb_tick(ctx, cycles - 1);
    gb_write8(ctx, address, ctx->a);
    gb_tick(ctx, 1);
}


// The displacement is signed and counts from the next instruction: at $FF85 an operand of $FD is
// -3 and leads to $FF85 + 2 - 3 = $FF84.
inline void relative_jump(GBContext* ctx, uint16_t pc, bool taken) {
    int8_t e = int8_t(operand8(ctx, pc));
    ctx->pc = taken ? uint16_t(pc + 2 + e) : uint16_t(pc + 2);
    gb_tick(ctx, taken ? 12 : 8);
}

inline void conditional_return(GBContext* ctx, uint16_t pc, int cc) {
    if (gbrt_condition_true(ctx, cc)) {
        gbrt_timed_ret_cc(ctx);
    } else {
        gb_tick(ctx, 7);
        ctx->pc = uint16_t(pc + 1);
        gb_tick(ctx, 1);
    }
}

// Conditional and unconditional JP/CALL/RST shared by both executors.
bool execute_transfer(GBContext* ctx, uint16_t pc, uint8_t op) {
    switch (op) {
        case 0x18: relative_jump(ctx, pc, true); return true;
        case 0x20: case 0x28: case 0x30: case 0x38:
            // Opcode bits 3 and 4 select the condition: $20 gives 0, $28 gives 1, $30 gives 2, $38
            // gives 3. The RET and JP groups below use the same bits.
            relative_jump(ctx, pc, gbrt_condition_true(ctx, (op >> 3) & 3));
            return true;
        case 0xC0: case 0xC8: case 0xD0: case 0xD8: conditional_return(ctx, pc, (op >> 3) & 3); return true;
        case 0xC2: case 0xCA: case 0xD2: case 0xDA:
            if (gbrt_condition_true(ctx, (op >> 3) & 3)) {
                gbrt_timed_jump(ctx, operand16(ctx, pc), 16);
            } else {
                gbrt_timed_jump(ctx, uint16_t(pc + 3), 12);
            }
            return true;
        case 0xC3: gbrt_timed_jump(ctx, operand16(ctx, pc), 16); return true;
        case 0xC9: gbrt_timed_ret(ctx); return true;
        case 0xD9: gbrt_timed_reti(ctx); return true;
        case 0xE9: gbrt_timed_jump(ctx, gb_hl(ctx), 4); return true;
        // Nothing has been ticked or changed here, so the instruction can still be executed by
        // other means.
        default: return false;
    }
}

bool execute_call(GBContext* ctx, uint16_t pc, uint8_t op) {
    // $CD has to be told apart by value: its condition bits read as 1, so without this test the
    // unconditional call would depend on the same condition as $CC.
    const bool conditional = op != 0xCD;
    if (conditional && !gbrt_condition_true(ctx, (op >> 3) & 3)) {
        gb_tick(ctx, 11);
        ctx->pc = uint16_t(pc + 3);
        gb_tick(ctx, 1);
        return true;
    }
    gbrt_timed_call(ctx, operand16(ctx, pc), uint16_t(pc + 3));
    return true;
}

}  // namespace

// Replaces all passes of a wait loop by one tick that leaves the same registers. The patterns
// begin with three different bytes, so at most one can match.
bool gbrt_try_execute_hram_stub(GBContext* ctx, uint16_t address) {
    if (address < 0xFF80 || address > 0xFFFE) return false;
    for (const WaitLoopPattern& p : WAIT_LOOPS) {
        if (!matches(ctx, address, p)) continue;
        uint32_t cycles = 0;
        if (p.writes_dma) {
            gb_write8(ctx, 0xFF46, ctx->a);
            cycles += 12;
        }
        uint32_t loop_cycles;
        if (p.loads_delay) {
            cycles += 8;
            // $28 in A gives 40 passes: 39 with the jump taken at 4 + 12 = 16 cycles, and a last
            // one at 4 + 8 = 12, added in the tick below. The full routine takes 12 + 8 + 624 + 12
            // = 656 cycles before its RET.
            loop_cycles = 39 * 16;
        } else {
            // A holds the passes still to go. The 8-bit subtraction makes 0 count as 256 passes,
            // as DEC does: 255 taken jumps, 4080 cycles. A = 1 gives no taken jump.
            loop_cycles = uint32_t(uint8_t(ctx->a - 1)) * 16;
        }
        ctx->a = 0;
        // These are the flags of the last DEC A, from 1 to 0. Carry stays as it was because DEC
        // does not touch it.
        ctx->f_z = 1, ctx->f_n = 1, ctx->f_h = 0;
        // Points at the RET, the last pattern byte. If the tick below stops the context, the
        // function still returns true and the RET remains to be executed from this pc.
        ctx->pc = uint16_t(address + p.length - 1);
        gb_tick(ctx, cycles + loop_cycles + 12);
        if (!ctx->stopped) gbrt_timed_ret(ctx);
        return true;
    }
    return false;
}

// The range and DMA tests come before the opcode fetch, so a refused pc causes no bus read; these
// addresses are I/O registers.
bool gbrt_try_execute_highmem_stub(GBContext* ctx, uint16_t pc) {
    if (pc < 0xFF00 || pc >= 0xFF80 || ctx->dma.active) return false;
    const uint8_t op = gb_read8(ctx, pc);
    switch (op) {
        case 0x00: advance(ctx, pc, 1, 4); return true;
        case 0xC4: case 0xCC: case 0xD4: case 0xDC: case 0xCD: return execute_call(ctx, pc, op);
        case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
            // The target sits in opcode bits 3 to 5: $EF & $38 is $0028. RST has no operand, so it
            // returns to pc + 1.
            gbrt_timed_rst(ctx, uint16_t(op & 0x38), uint16_t(pc + 1));
            return true;
        case 0xF3:
            ctx->ime = 0;
            advance(ctx, pc, 1, 4);
            return true;
        case 0xFB:
            ctx->ime = 1;
            advance(ctx, pc, 1, 4);
            return true;
        default: return execute_transfer(ctx, pc, op);
    }
}

namespace {

// HRAM is covered even during a DMA, work RAM and its echo up to $FDFF only while none is active.
// $FE00-$FF7F and $FFFF are in neither range.
inline bool ram_executor_covers(const GBContext* ctx, uint16_t pc) {
    const bool hram = pc >= 0xFF80 && pc <= 0xFFFE;
    return hram || (pc >= 0xC000 && pc <= 0xFDFF && !ctx->dma.active);
}

}  // namespace

bool gbrt_try_execute_ram_stub(GBContext* ctx, uint16_t pc) {
    if (!ram_executor_covers(ctx, pc)) return false;
    return gbrt_execute_ram_opcode(ctx, pc, gb_read8(ctx, pc));
}

namespace {

// What the RAM executor does with each opcode; a dense code, so that the
// dispatch on it is one table jump.
enum class RamOp : uint8_t {
    // Must stay the first enumerator: make_ram_ops starts from a zero-filled table, so an opcode
    // it does not name becomes Transfer and ends in execute_transfer, which returns false for
    // those it does not know.
    Transfer,  // JR, RET, JP, RETI, JP HL, or not handled
    Nop, IncDecLoad, StoreHlInc, StoreHlDec, LoadHlInc, LoadHlDec, Breakpoint, StoreHl, LoadHl, XorA,
    JumpConditional, Call, StoreHigh, StoreHighC, AndImmediate, AddSp, StoreAbsolute, XorImmediate,
    LoadHigh, LoadHighC, OrImmediate, LoadHlSp, LoadAbsolute, CompareImmediate,
};

constexpr std::array<RamOp, 256> make_ram_ops() {
    std::array<RamOp, 256> ops{};
    ops[0x00] = RamOp::Nop;
    for (int r = 0; r < 8; ++r) {
        // Row 6 is the (HL) form, which works on memory and not on a register. $34, $35 and $36
        // therefore stay Transfer and are refused.
        if (r == 6) continue;
        ops[(r << 3) | 4] = ops[(r << 3) | 5] = ops[(r << 3) | 6] = RamOp::IncDecLoad;
    }
    ops[0x22] = RamOp::StoreHlInc, ops[0x32] = RamOp::StoreHlDec;
    ops[0x2A] = RamOp::LoadHlInc, ops[0x3A] = RamOp::LoadHlDec;
    ops[0x40] = RamOp::Breakpoint, ops[0x77] = RamOp::StoreHl, ops[0x7E] = RamOp::LoadHl, ops[0xAF] = RamOp::XorA;
    ops[0xC2] = ops[0xCA] = ops[0xD2] = ops[0xDA] = RamOp::JumpConditional;
    ops[0xC4] = ops[0xCC] = ops[0xD4] = ops[0xDC] = ops[0xCD] = RamOp::Call;
    ops[0xE0] = RamOp::StoreHigh, ops[0xE2] = RamOp::StoreHighC, ops[0xE6] = RamOp::AndImmediate;
    ops[0xE8] = RamOp::AddSp, ops[0xEA] = RamOp::StoreAbsolute, ops[0xEE] = RamOp::XorImmediate;
    ops[0xF0] = RamOp::LoadHigh, ops[0xF2] = RamOp::LoadHighC, ops[0xF6] = RamOp::OrImmediate;
    ops[0xF8] = RamOp::LoadHlSp, ops[0xFA] = RamOp::LoadAbsolute, ops[0xFE] = RamOp::CompareImmediate;
    return ops;
}
constexpr std::array<RamOp, 256> RAM_OPS = make_ram_ops();

}  // namespace

// Every false return comes before any tick or change to the context, so the caller can go on to
// execute the same opcode itself.
bool gbrt_execute_ram_opcode(GBContext* ctx, uint16_t pc, uint8_t op) {
    if (!ram_executor_covers(ctx, pc) || !gbrt_ram_stub_may_handle(op)) return false;
    switch (RAM_OPS[op]) {
        case RamOp::Nop: advance(ctx, pc, 1, 4); return true;
        case RamOp::IncDecLoad: {
            // Indexed by opcode bits 3 to 5 in the CPU's register encoding. The null slot is not
            // reached, since the table leaves row 6 out. No mask is needed: the highest opcode
            // here, $3E, gives 7.
            static constexpr uint8_t GBContext::* REGISTERS[8] = {&GBContext::b, &GBContext::c, &GBContext::d,
                                                                  &GBContext::e, &GBContext::h, &GBContext::l,
                                                                  nullptr,       &GBContext::a};
            uint8_t& r = ctx->*REGISTERS[op >> 3];
            switch (op & 7) {
                case 4: r = gb_inc8(ctx, r); advance(ctx, pc, 1, 4); break;
                case 5: r = gb_dec8(ctx, r); advance(ctx, pc, 1, 4); break;
                default: r = operand8(ctx, pc); advance(ctx, pc, 2, 8); break;
            }
            return true;
        }
        case RamOp::StoreHlInc: gbrt_timed_hl_write_auto(ctx, ctx->a, +1); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::StoreHlDec: gbrt_timed_hl_write_auto(ctx, ctx->a, -1); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::LoadHlInc: ctx->a = gbrt_timed_hl_read_auto(ctx, +1); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::LoadHlDec: ctx->a = gbrt_timed_hl_read_auto(ctx, -1); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::Breakpoint:
            advance(ctx, pc, 1, 4);
            // pc is already past the instruction, so resuming does not meet the same breakpoint
            // again. With the switch off, LD B,B is a plain 4-cycle no-op.
            if (gbrt_test_breakpoint_enabled) ctx->stopped = 1;
            return true;
        case RamOp::StoreHl: final_write_a(ctx, gb_hl(ctx), 8); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::LoadHl: final_read_a(ctx, gb_hl(ctx), 8); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::XorA:
            ctx->a = 0;
            gb_set_flags(ctx, true, false, false, false);
            advance(ctx, pc, 1, 4);
            return true;
        case RamOp::JumpConditional:
            // The operand takes pc + 1 and pc + 2. From $FFFE the second byte would wrap to $0000;
            // from $FFFD it still fits, ending at $FFFF.
            if (pc >= 0xFFFE) return false;
            return execute_transfer(ctx, pc, op);
        case RamOp::Call:
            // One address stricter than the jump: at $FFFD the operand fits, but the return
            // address pc + 3 would wrap to $0000.
            if (pc >= 0xFFFD) return false;
            return execute_call(ctx, pc, op);
        case RamOp::StoreHigh: {
            uint16_t address = uint16_t(0xFF00 + operand8(ctx, pc));
            final_write_a(ctx, address, 12);
            ctx->pc = uint16_t(pc + 2);
            return true;
        }
        case RamOp::StoreHighC: final_write_a(ctx, uint16_t(0xFF00 + ctx->c), 8); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::AndImmediate: gb_and8(ctx, operand8(ctx, pc)); advance(ctx, pc, 2, 8); return true;
        // The helper gets the address of the operand byte, not its value, and pc is moved before
        // the call instead of after it.
        case RamOp::AddSp: ctx->pc = uint16_t(pc + 2); gbrt_timed_add_sp(ctx, uint16_t(pc + 1)); return true;
        case RamOp::StoreAbsolute: {
            if (pc >= 0xFFFE) return false;
            uint16_t address = operand16(ctx, pc);
            final_write_a(ctx, address, 16);
            ctx->pc = uint16_t(pc + 3);
            return true;
        }
        case RamOp::XorImmediate: gb_xor8(ctx, operand8(ctx, pc)); advance(ctx, pc, 2, 8); return true;
        case RamOp::LoadHigh: {
            uint16_t address = uint16_t(0xFF00 + operand8(ctx, pc));
            final_read_a(ctx, address, 12);
            ctx->pc = uint16_t(pc + 2);
            return true;
        }
        case RamOp::LoadHighC: final_read_a(ctx, uint16_t(0xFF00 + ctx->c), 8); ctx->pc = uint16_t(pc + 1); return true;
        case RamOp::OrImmediate: gb_or8(ctx, operand8(ctx, pc)); advance(ctx, pc, 2, 8); return true;
        case RamOp::LoadHlSp: ctx->pc = uint16_t(pc + 2); gbrt_timed_ld_hl_sp_n(ctx, uint16_t(pc + 1)); return true;
        case RamOp::LoadAbsolute: {
            if (pc >= 0xFFFE) return false;
            uint16_t address = operand16(ctx, pc);
            final_read_a(ctx, address, 16);
            ctx->pc = uint16_t(pc + 3);
            return true;
        }
        case RamOp::CompareImmediate: gb_cp8(ctx, operand8(ctx, pc)); advance(ctx, pc, 2, 8); return true;
        case RamOp::Transfer: break;
    }
    return execute_transfer(ctx, pc, op);
}
