// The divider and the TIMA/TMA/TAC timer, stepped a cycle at a time or
// analytically between falling edges.
#include "runtime/audio.h"
#include "runtime/hw_registers.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

// Advances the 16-bit divider and bumps TIMA when the divider bit chosen by TAC falls, through
// counting or through a register write. An overflow leaves TIMA at 0 and sets tima_reload_state to
// 4; four cycles later TMA is copied in and the interrupt requested, and 0x84 down to 0x81 then
// mark the four cycles after the reload. Ticks and register writes share this state, so a tick
// that jumps between edges must leave the values that stepping would.
constexpr uint16_t TIMER_MASKS[4] = {512, 8, 32, 128};

// The mask is half the period: TAC 5 picks mask 8, so TIMA counts every 16 cycles.
inline uint16_t timer_mask(uint8_t tac) { return TIMER_MASKS[tac & 3]; }
inline bool timer_signal(uint8_t tac, uint16_t div) { return (tac & 4) && (div & timer_mask(tac)); }

inline void increment_tima(GBContext* ctx) {
    uint8_t& tima = gb_io(ctx, REG_TIMA);
    if (tima == 0xFF) {
        tima = 0;
        ctx->tima_reload_state = 4;
    } else {
        ++tima;
    }
}

inline void timer_cycle(GBContext* ctx) {
    uint8_t& state = ctx->tima_reload_state;
    if (state >= 1 && state <= 4) {
        if (--state == 0) {
            gb_io(ctx, REG_TIMA) = gb_io(ctx, REG_TMA);
            gb_io(ctx, REG_IF) |= INT_TIMER;
            state = 0x84;
        }
    } else if (state >= 0x81 && state <= 0x84) {
        // Steps 0x84, 0x83, 0x82, 0x81, then straight to 0, because 0x81 & 0x7E is 0.
        state = (state & 0x7E) ? uint8_t(state - 1) : 0;
    }
    uint8_t tac = gb_io(ctx, REG_TAC);
    bool before = timer_signal(tac, ctx->div_counter);
    ++ctx->div_counter;
    if (before && !timer_signal(tac, ctx->div_counter)) increment_tima(ctx);
}

inline bool in_post_reload_window(const GBContext* ctx) { return ctx->tima_reload_state >= 0x81; }

}  // namespace

uint32_t gb_timer_cycles_to_edge(const GBContext* ctx) {
    const uint8_t tac = gb_io(ctx, REG_TAC);
    if (!(tac & TAC_ENABLE)) return GB_NO_EVENT;
    const uint32_t period = 2u * timer_mask(tac);
    // Ranges from 1 to period, never 0: right on an edge, a whole period remains.
    return period - (ctx->div_counter & (period - 1));
}

uint32_t gb_timer_cycles_to_interrupt(const GBContext* ctx) {
    const uint8_t state = ctx->tima_reload_state;
    if (state >= 1 && state <= 4) return state;
    if (state != 0) return 1;  // after a reload: stepped cycle by cycle
    const uint32_t to_edge = gb_timer_cycles_to_edge(ctx);
    if (to_edge == GB_NO_EVENT) return GB_NO_EVENT;
    // The overflowing edge, then four cycles of reload.
    const uint32_t period = 2u * timer_mask(gb_io(ctx, REG_TAC));
    // With TIMA 0xFE, TAC 5 and a divider of 0: 16 cycles to reach 0xFF, 16 to overflow, 4 to
    // reload, 36 in all.
    return uint32_t(gb_io(ctx, REG_TIMA) ^ 0xFF) * period + to_edge + 4;
}

void gb_timer_tick_scalar(GBContext* ctx, uint32_t cycles) {
    for (uint32_t i = 0; i < cycles; ++i) timer_cycle(ctx);
    gb_io(ctx, REG_DIV) = uint8_t(ctx->div_counter >> 8);
}

void gb_timer_tick(GBContext* ctx, uint32_t cycles) {
    if (gbrt_force_scalar_timer) {
        gb_timer_tick_scalar(ctx, cycles);
        return;
    }
    while (cycles > 0) {
        if (ctx->tima_reload_state != 0) {
            timer_cycle(ctx);
            --cycles;
            continue;
        }
        uint8_t tac = gb_io(ctx, REG_TAC);
        if (!(tac & 4)) {
            ctx->div_counter = uint16_t(ctx->div_counter + cycles);
            break;
        }
        uint32_t period = 2u * timer_mask(tac);
        uint32_t to_edge = period - (ctx->div_counter & (period - 1));
        if (cycles < to_edge) {
            ctx->div_counter = uint16_t(ctx->div_counter + cycles);
            break;
        }
        // With 40 cycles, 4 to the first edge and a period of 16, edges fall at 4, 20 and 36: 1 +
        // 36 / 16 = 3.
        uint32_t edges = 1 + (cycles - to_edge) / period;
        uint8_t& tima = gb_io(ctx, REG_TIMA);
        if (edges <= uint32_t(0xFF - tima)) {
            tima = uint8_t(tima + edges);
            ctx->div_counter = uint16_t(ctx->div_counter + cycles);
            break;
        }
        // At least 256 - tima edges fit in cycles here, so the subtraction below cannot wrap. What
        // is left is stepped through the reload.
        uint32_t to_overflow = uint32_t(tima ^ 0xFF) * period + to_edge;
        ctx->div_counter = uint16_t(ctx->div_counter + to_overflow);
        tima = 0;
        ctx->tima_reload_state = 4;
        cycles -= to_overflow;
    }
    gb_io(ctx, REG_DIV) = uint8_t(ctx->div_counter >> 8);
}

void gb_timer_write_div(GBContext* ctx) {
    if (ctx->apu) gbrt_audio_sync(ctx);
    uint16_t old = ctx->div_counter;
    // Zeroing the divider clears the selected bit, so a bit that was set counts as a falling edge.
    bool falling = timer_signal(gb_io(ctx, REG_TAC), old);
    ctx->div_counter = 0;
    gb_io(ctx, REG_DIV) = 0;
    if (ctx->apu) gb_audio_div_reset(ctx->apu, old, ctx->cgb_double_speed != 0);
    if (falling) increment_tima(ctx);
}

void gb_timer_write_tac(GBContext* ctx, uint8_t value) {
    uint8_t old_tac = gb_io(ctx, REG_TAC);
    uint16_t div = ctx->div_counter;
    bool before = timer_signal(old_tac, div);
    bool after = timer_signal(value, div);
    bool was_enabled = old_tac & 4;
    bool now_enabled = value & 4;
    bool disabling = was_enabled && !now_enabled;
    if (before && !after && !(gb_is_cgb(ctx) && disabling)) {
        increment_tima(ctx);
    } else if (!was_enabled && now_enabled) {
        uint16_t mask = timer_mask(value);
        // Enabling also counts an edge the divider passed on its latest cycle: with TAC 5 and div
        // 0x10, bit 3 is clear but was set in 0x0F.
        if (!(div & mask) && (uint16_t(div - 1) & mask)) increment_tima(ctx);
    }
    gb_io(ctx, REG_TAC) = value;
}

void gb_timer_write_tima(GBContext* ctx, uint8_t value) {
    if (in_post_reload_window(ctx)) return;
    gb_io(ctx, REG_TIMA) = value;
    // A write during the four-cycle countdown cancels both the TMA copy and the interrupt.
    ctx->tima_reload_state = 0;
}

void gb_timer_write_tma(GBContext* ctx, uint8_t value) {
    gb_io(ctx, REG_TMA) = value;
    // Before the reload no copy is needed, since timer_cycle reads TMA only when the countdown
    // ends.
    if (in_post_reload_window(ctx)) gb_io(ctx, REG_TIMA) = value;
}
