// Cycle charging: every instruction, memory access and DMA block advances
// the counters, the cartridge clock, DMA, serial, timer, picture processor
// and sound unit through gb_tick.
#include <cstdio>
#include <cstdlib>

#include "runtime/audio.h"
#include "runtime/dma.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

uint32_t g_last_tick_trace_cycles = 0;

inline void charge_timers(GBContext* ctx, uint32_t t) {
    if (ctx->dma_start_pending | ctx->dma.active) gb_dma_tick(ctx, t);
    if (ctx->serial_active) gb_serial_tick(ctx, t);
}

inline void add_cycles(GBContext* ctx, uint32_t s) {
    ctx->cycles += s;
    ctx->total_cycles += s;
    ctx->frame_cycles += s;
    if (ctx->cycle_budget != 0 && ctx->cycles - ctx->cycle_budget_start >= ctx->cycle_budget) ctx->stopped = 1;
    if (ctx->lcd_off) {
        ctx->frame_lcd_off_cycles += s;
        ctx->lcd_off_cycles_total += s;
    }
}

// A stopped timer only moves the divider.
inline void step_timer(GBContext* ctx, uint32_t t) {
    if (!(gb_io(ctx, REG_TAC) & TAC_ENABLE) && ctx->tima_reload_state == 0 && !gbrt_force_scalar_timer) {
        ctx->div_counter = uint16_t(ctx->div_counter + t);
        gb_io(ctx, REG_DIV) = uint8_t(ctx->div_counter >> 8);
    } else {
        gb_timer_tick(ctx, t);
    }
}

// The picture processor is caught up once it reaches its next event.
inline bool ppu_needs_sync(const GBContext* ctx) {
    return ctx->cycles - ctx->last_sync_cycles >= ctx->ppu_event_dots;
}

inline void finish_tick(GBContext* ctx) {
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
    }
}

inline void request_stop_if_needed(GBContext* ctx) {
    if (ctx->frame_done || (ctx->ime && gb_interrupt_pending(ctx))) ctx->stopped = 1;
}

void tick_benchmark(GBContext* ctx, uint32_t t) {
    bool idle_units = !(ctx->dma_start_pending | ctx->dma.active) && !ctx->serial_active && !(gb_io(ctx, REG_TAC) & TAC_ENABLE) &&
                      ctx->tima_reload_state == 0;
    bool interrupt_due = ctx->ime && gb_interrupt_pending(ctx);
    if (t == 4 && idle_units && ((ctx->cycles + 4) & 0x3FC) != 0 && !interrupt_due) {
        gb_add_cycles(ctx, 4);
        ctx->div_counter = uint16_t(ctx->div_counter + 4);
        gb_io(ctx, REG_DIV) = uint8_t(ctx->div_counter >> 8);
        finish_tick(ctx);
        return;
    }
    gb_add_cycles(ctx, t);
    charge_timers(ctx, t);
    gb_timer_tick(ctx, t);
    if ((ctx->cycles & 0x3FF) < t || (ctx->ime && gb_interrupt_pending(ctx))) {
        gb_sync(ctx);
        request_stop_if_needed(ctx);
    }
    finish_tick(ctx);
}

void step_audio(GBContext* ctx, uint32_t t, uint32_t s, uint16_t div_before, uint8_t remainder) {
    const bool double_speed = ctx->cgb_double_speed != 0;
    if (gbrt_force_eager_audio) {
        gbrt_audio_sync(ctx);
        gb_audio_step_timed(ctx, div_before, t, double_speed, remainder);
        return;
    }
    bool new_stretch = ctx->audio_pending_cycles == 0;
    if (!new_stretch && (ctx->audio_double_speed_start != 0) != double_speed) {
        gbrt_audio_sync(ctx);
        new_stretch = true;
    }
    if (new_stretch) {
        uint32_t until_sample = gb_audio_cycles_until_sample(ctx->apu);
        if (until_sample == 0xFFFFFFFFu) return;  // powered off: nothing to produce
        ctx->audio_div_start = div_before;
        ctx->audio_remainder_start = remainder;
        ctx->audio_double_speed_start = double_speed;
        ctx->audio_cycles_to_sample = until_sample;
    }
    ctx->audio_pending_cycles += t;
    if (ctx->audio_cycles_to_sample > s) {
        ctx->audio_cycles_to_sample -= s;
    } else {
        gbrt_audio_sync(ctx);
    }
}

}  // namespace

void gb_add_cycles(GBContext* ctx, uint32_t s) { add_cycles(ctx, s); }

void gbrt_instruction_limit_reached() {
    std::printf("Instruction limit reached (%llu)\n", (unsigned long long)gbrt_instruction_limit);
    std::fflush(stdout);
    if (gbrt_instruction_limit_callback) gbrt_instruction_limit_callback();
    std::exit(0);
}

void gb_rtc_tick_second(GBContext* ctx) {
    GBRtc& r = ctx->rtc;
    if (++r.s < 60) return;
    r.s = 0;
    if (++r.m < 60) return;
    r.m = 0;
    if (++r.h < 24) return;
    r.h = 0;
    uint16_t day = uint16_t(((r.dh & 1) << 8) | r.dl);
    if (day == 0x1FF) {
        r.dl = 0;
        r.dh = uint8_t((r.dh & ~1) | 0x80);
    } else {
        ++day;
        r.dl = uint8_t(day);
        r.dh = uint8_t((r.dh & ~1) | (day >> 8));
    }
}

namespace {

// Every step of the cycle charge.
void tick_general(GBContext* ctx, uint32_t t) {
    const uint8_t remainder = ctx->cgb_system_cycle_remainder;
    uint32_t s;
    if (ctx->cgb_double_speed) {
        s = (t + remainder) >> 1;
        ctx->cgb_system_cycle_remainder = uint8_t((t + remainder) & 1);
    } else {
        s = t;
        ctx->cgb_system_cycle_remainder = 0;
        if (gbrt_benchmark_fast_tick_enabled) {
            tick_benchmark(ctx, t);
            return;
        }
    }
    if (gbrt_instruction_limit != 0 && ++gbrt_instruction_count >= gbrt_instruction_limit) {
        gbrt_instruction_limit_reached();
    }
    if (gbrt_trace_enabled && ctx->cycles - g_last_tick_trace_cycles >= 10000) {
        g_last_tick_trace_cycles = ctx->cycles;
        std::fprintf(stderr, "[TICK] Cycles: %u, PC: 0x%04X, IME: %d, IF: 0x%02X, IE: 0x%02X\n", ctx->cycles,
                     ctx->pc, ctx->ime, gb_io(ctx, REG_IF), gb_io(ctx, REG_IE));
    }
    add_cycles(ctx, s);
    if (ctx->rtc.active && ctx->rtc_clocked) {
        ctx->rtc.last_time += s;
        while (ctx->rtc.last_time >= GB_RTC_CYCLES_PER_SECOND) {
            ctx->rtc.last_time -= GB_RTC_CYCLES_PER_SECOND;
            gb_rtc_tick_second(ctx);
        }
    }
    charge_timers(ctx, t);
    const uint16_t div_before = ctx->div_counter;
    step_timer(ctx, t);
    if (s > 0 && ppu_needs_sync(ctx)) gb_sync(ctx);
    request_stop_if_needed(ctx);
    if (t > 0 && ctx->apu) step_audio(ctx, t, s, div_before, remainder);
    finish_tick(ctx);
}

}  // namespace

void gb_tick(GBContext* ctx, uint32_t t) {
    // Most ticks run at normal speed with no diagnostics on and none of the
    // occasional units (DMA, serial, cartridge clock) busy: the same steps
    // without those that have nothing to do.
    const bool general = ctx->cgb_double_speed || ctx->cgb_system_cycle_remainder || ctx->dma_start_pending ||
                         ctx->dma.active || ctx->serial_active || (ctx->rtc.active && ctx->rtc_clocked) ||
                         ctx->lcd_off || gbrt_benchmark_fast_tick_enabled || gbrt_trace_enabled ||
                         gbrt_instruction_limit != 0 || t == 0;
    if (__builtin_expect(general, 0)) {
        tick_general(ctx, t);
        return;
    }
    ctx->cycles += t;
    ctx->total_cycles += t;
    ctx->frame_cycles += t;
    if (ctx->cycle_budget != 0 && ctx->cycles - ctx->cycle_budget_start >= ctx->cycle_budget) ctx->stopped = 1;
    const uint16_t div_before = ctx->div_counter;
    step_timer(ctx, t);
    if (ppu_needs_sync(ctx)) gb_sync(ctx);
    request_stop_if_needed(ctx);
    if (ctx->apu) {
        // Inside a normal-speed stretch the cycles only accumulate.
        if (ctx->audio_pending_cycles != 0 && !ctx->audio_double_speed_start && !gbrt_force_eager_audio) {
            ctx->audio_pending_cycles += t;
            if (ctx->audio_cycles_to_sample > t) {
                ctx->audio_cycles_to_sample -= t;
            } else {
                gbrt_audio_sync(ctx);
            }
        } else {
            step_audio(ctx, t, t, div_before, 0);
        }
    }
    finish_tick(ctx);
}

void gb_sync(GBContext* ctx) {
    for (;;) {
        if (ctx->cycles != ctx->last_sync_cycles) {
            uint32_t dots = ctx->cycles - ctx->last_sync_cycles;
            ctx->last_sync_cycles = ctx->cycles;
            if (ctx->ppu) ppu_tick(ctx->ppu, ctx, dots);
        }
        if (ctx->pending_ticks == 0 || ctx->tick_in_progress) break;
        uint32_t deferred = ctx->pending_ticks;
        ctx->pending_ticks = 0;
        ctx->tick_in_progress = 1;
        gb_tick(ctx, deferred);
        ctx->tick_in_progress = 0;
    }
    gb_schedule_ppu_sync(ctx);
}

void gb_schedule_ppu_sync(GBContext* ctx) {
    // While a DMA unit writes the memories the picture processor draws from,
    // it is caught up on every tick.
    if (!ctx->ppu) {
        ctx->ppu_event_dots = 0xFFFFFFFFu;
    } else if (ctx->dma_start_pending || ctx->dma.active || ctx->hdma.active || gbrt_force_eager_ppu) {
        ctx->ppu_event_dots = 0;
    } else {
        ctx->ppu_event_dots = ppu_dots_until_event(ctx->ppu, ctx);
    }
}
