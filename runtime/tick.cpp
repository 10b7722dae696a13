// Cycle charging: every instruction, memory access and DMA block advances
// the counters, the cartridge clock, DMA, serial, timer, picture processor
// and sound unit through gb_tick. Most ticks reach no unit's next event: the
// tick's window says how far that holds, and those ticks take the fast path
// of timing.h; the full tick brings the skipped steps up to date first.
#include <algorithm>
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

constexpr uint32_t WINDOW_LIMIT = 0x40000000u;
// The benchmark's picture batches.
constexpr uint32_t BENCHMARK_SYNC_CYCLES = 1024;

// Opens a sound stretch at the current tick, exactly as the next tick would
// open it; none while the unit is powered off (its cycles are dropped).
void open_audio_stretch(GBContext* ctx) {
    ctx->tick_audio_stretch_opened = 0;
    const uint32_t until_sample = gb_audio_cycles_until_sample(ctx->apu);
    if (until_sample == GB_AUDIO_NO_SAMPLE) return;
    ctx->audio_div_start = ctx->div_counter;
    ctx->audio_remainder_start = ctx->cgb_system_cycle_remainder;
    ctx->audio_double_speed_start = ctx->cgb_double_speed != 0;
    ctx->audio_cycles_to_sample = until_sample;
    ctx->tick_audio_stretch_opened = 1;
}

// CPU cycles from now on which no tick reaches an event of any unit: the
// picture processor's next event, the budget, the next clock second, a timer
// edge, the end of a serial transfer. 0 while a unit needs every tick (DMA, a
// TIMA reload, the diagnostic switches, a finished frame, an enabled
// interrupt waiting to be taken). The sound unit sets no limit: its stretch
// is cut-invariant, so the flush hands it over once the deferred cycles reach
// its next sample. The benchmark's tick at normal speed catches the picture
// processor up only at 1024-cycle boundaries and steps neither the sound unit
// nor the clock: its window ends at the next boundary, and it has none while
// either of those runs.
uint32_t window_length(GBContext* ctx) {
    if (gbrt_force_polled_clock || gbrt_trace_enabled || gbrt_instruction_limit != 0 || gbrt_force_scalar_timer ||
        gbrt_force_eager_audio) {
        return 0;
    }
    if (ctx->frame_done || ctx->dma_start_pending || ctx->dma.active || ctx->tima_reload_state != 0) return 0;
    const uint32_t double_speed = ctx->cgb_double_speed;
    if (double_speed > 1 || ctx->cgb_system_cycle_remainder > double_speed) return 0;
    // An interrupt about to be taken: every tick requests the stop.
    if (ctx->ime && gb_interrupt_pending(ctx)) return 0;

    uint32_t system = GB_NO_EVENT;
    const bool benchmark = gbrt_benchmark_fast_tick_enabled && !double_speed;
    if (benchmark) {
        if (ctx->apu || (ctx->rtc.active && ctx->rtc_clocked)) return 0;
        system = BENCHMARK_SYNC_CYCLES - (ctx->cycles & (BENCHMARK_SYNC_CYCLES - 1));
    } else {
        const uint32_t behind = ctx->cycles - ctx->last_sync_cycles;
        if (behind >= ctx->ppu_event_dots) return 0;
        system = ctx->ppu_event_dots - behind;
    }
    if (ctx->cycle_budget != 0) {
        const uint32_t used = ctx->cycles - ctx->cycle_budget_start;
        if (used >= ctx->cycle_budget) return 0;
        system = std::min(system, ctx->cycle_budget - used);
    }
    if (!benchmark && ctx->rtc.active && ctx->rtc_clocked) {
        if (ctx->rtc.last_time >= GB_RTC_CYCLES_PER_SECOND) return 0;
        system = std::min(system, uint32_t(GB_RTC_CYCLES_PER_SECOND - ctx->rtc.last_time));
    }
    if (!benchmark && ctx->apu) {
        if (ctx->audio_pending_cycles == 0) {
            open_audio_stretch(ctx);
        } else if ((ctx->audio_double_speed_start != 0) != (double_speed != 0)) {
            return 0;
        }
    }

    // A tick of c CPU cycles charges (c + remainder) >> double_speed system cycles.
    uint64_t cpu = (uint64_t(system) << double_speed) - ctx->cgb_system_cycle_remainder;
    cpu = std::min<uint64_t>(cpu, gb_timer_cycles_to_edge(ctx));
    if (ctx->serial_active) cpu = std::min<uint64_t>(cpu, ctx->serial_cycles_remaining);
    return uint32_t(std::min<uint64_t>(cpu, WINDOW_LIMIT));
}

}  // namespace

void gbrt_interrupt_due(GBContext* ctx) {
    ctx->stopped = 1;
    if (gbrt_benchmark_fast_tick_enabled && !ctx->cgb_double_speed) gb_sync(ctx);
}

void gb_add_cycles(GBContext* ctx, uint32_t s) {
    add_cycles(ctx, s);
    gb_reschedule(ctx);
}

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

void gbrt_tick_full(GBContext* ctx, uint32_t t) {
    gb_flush_tick_window(ctx);
    const uint8_t outer = ctx->tick_window_held;
    ctx->tick_window_held = 1;
    ctx->tick_window = ctx->tick_window_span = 0;
    tick_general(ctx, t);
    ctx->tick_window_held = outer;
    if (!outer) gb_reschedule(ctx);
}

void gb_sync(GBContext* ctx) {
    // Nothing moved since the last catch-up: the picture processor's next
    // event and the tick's window still hold.
    if (ctx->cycles == ctx->last_sync_cycles && ctx->pending_ticks == 0) return;
    // A catch-up short of the next event leaves that event where it was, and
    // with it the window: only its distance from the catch-up shrinks. What
    // the window deferred is brought up to date, as a new schedule would.
    const uint32_t behind = ctx->cycles - ctx->last_sync_cycles;
    if (ctx->pending_ticks == 0 && behind < ctx->ppu_event_dots) {
        ctx->last_sync_cycles = ctx->cycles;
        if (ctx->ppu) ppu_tick(ctx->ppu, ctx, behind);
        if (ctx->ppu_event_dots != GB_NO_EVENT) ctx->ppu_event_dots -= behind;
        if (!ctx->tick_window_held) gb_flush_tick_window(ctx);
        return;
    }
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
        ctx->ppu_event_dots = GB_NO_EVENT;
    } else if (ctx->dma_start_pending || ctx->dma.active || ctx->hdma.active || gbrt_force_eager_ppu) {
        ctx->ppu_event_dots = 0;
    } else {
        ctx->ppu_event_dots = ppu_dots_until_event(ctx->ppu, ctx);
    }
    gb_reschedule(ctx);
}

void gb_flush_tick_window(GBContext* ctx) {
    const uint32_t cpu = ctx->tick_window_span - ctx->tick_window;
    if (cpu == 0) return;
    // The fast path carried the half cycle exactly, so the system cycles it
    // charged follow from the CPU cycles and the remainder at the last flush.
    const uint32_t system = (cpu + ctx->tick_window_remainder) >> ctx->cgb_double_speed;
    ctx->tick_window_span = ctx->tick_window;
    ctx->tick_window_remainder = ctx->cgb_system_cycle_remainder;
    if (ctx->lcd_off) {
        ctx->frame_lcd_off_cycles += system;
        ctx->lcd_off_cycles_total += system;
    }
    if (ctx->rtc.active && ctx->rtc_clocked) ctx->rtc.last_time += system;
    if (ctx->serial_active) ctx->serial_cycles_remaining -= cpu;
    if (ctx->audio_pending_cycles != 0 || ctx->tick_audio_stretch_opened) {
        // The deferred cycles are one tick to the sound unit's stretch.
        ctx->tick_audio_stretch_opened = 0;
        ctx->audio_pending_cycles += cpu;
        if (ctx->audio_cycles_to_sample > system) {
            ctx->audio_cycles_to_sample -= system;
        } else {
            gbrt_audio_hand_over(ctx);
            open_audio_stretch(ctx);
        }
    }
}

void gb_restart_tick_window(GBContext* ctx) {
    ctx->tick_window = ctx->tick_window_span = 0;
    ctx->tick_window_remainder = ctx->cgb_system_cycle_remainder;
    ctx->tick_window_held = 0;
    ctx->tick_audio_stretch_opened = 0;
}

void gb_reschedule(GBContext* ctx) {
    if (ctx->tick_window_held) return;
    gb_flush_tick_window(ctx);
    ctx->tick_window = ctx->tick_window_span = window_length(ctx);
    ctx->tick_window_remainder = ctx->cgb_system_cycle_remainder;
}
