// The run loop, interrupt entry, HALT and STOP.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/interpreter.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

struct InterruptSource {
    uint8_t bit;
    uint16_t vector;
    const char* name;
};

constexpr InterruptSource INTERRUPTS[5] = {
    {0x01, 0x0040, "VBLANK"}, {0x02, 0x0048, "STAT"}, {0x04, 0x0050, "TIMER"},
    {0x08, 0x0058, "SERIAL"}, {0x10, 0x0060, "JOYPAD"},
};

uint32_t cycles_to_wake_event(const GBContext* ctx);

// The 4-cycle steps of a walking halted CPU up to the one that reaches its
// next wake event, as far as they stay inside the tick's window: they change
// nothing but the clocks, so they are one tick.
uint32_t walk_in_one_tick(const GBContext* ctx) {
    if (ctx->tick_window <= 8) return 4;
    const uint32_t inside = (ctx->tick_window - 1) & ~3u;
    const uint32_t until = cycles_to_wake_event(ctx);
    const uint64_t to_event = 4 * (uint64_t(until) / 4 + (until % 4 != 0));
    return uint32_t(std::max<uint64_t>(4, std::min<uint64_t>(inside, to_event)));
}

// Cycles a halted CPU may skip in one tick without passing an event that
// could matter: the picture processor's next mode change (or, in benchmark
// mode with only VBlank enabled, the next VBlank) on a quiet monochrome machine.
uint32_t halted_step_size(const GBContext* ctx) {
    const GBPpu* p = ctx->ppu;
    if (!p || !(gb_io(ctx, REG_LCDC) & LCDC_ON) || ctx->config.model != GB_MODEL_DMG || (gb_io(ctx, REG_TAC) & TAC_ENABLE) ||
        ctx->tima_reload_state != 0 || ctx->dma_start_pending || ctx->dma.active || ctx->serial_active) {
        return 4;
    }
    const uint32_t mode = p->mode;
    const uint32_t mc = p->mode_cycles;
    if (gbrt_benchmark_fast_tick_enabled && (gb_io(ctx, REG_IE) & INT_MASK) == INT_VBLANK && !(gb_io(ctx, REG_IF) & INT_VBLANK)) {
        uint32_t position = 0;
        if (mode == PPU_MODE_HBLANK) position = mc + p->mode3_dots + 80;
        else if (mode == PPU_MODE_VBLANK || mode == PPU_MODE_OAM) position = mc;
        else if (mode == PPU_MODE_DRAW) position = mc + 80;
        if (position <= 455 && p->line <= 153) {
            uint32_t t = uint32_t(p->line) * GB_CYCLES_PER_LINE + position;
            uint32_t target = t < 65664 ? 65664 : 135888;
            uint32_t step = (target - t) & ~3u;
            return step ? step : 4;
        }
    }
    uint32_t target = 0;
    switch (mode) {
        case PPU_MODE_HBLANK: target = p->hblank_dots; break;
        case PPU_MODE_VBLANK: target = (p->line == 153 && mc < 4) ? 4 : 456; break;
        case PPU_MODE_OAM: target = (p->visible_mode == PPU_MODE_HBLANK && mc < 4) ? 4 : 80; break;  // LYC rise at dot 4
        case PPU_MODE_DRAW: target = mc + 4; break;
        default: break;
    }
    if (target <= mc) return 4;
    uint32_t step = (target - mc) & ~3u;
    return step ? step : 4;
}

// CPU cycles until the earliest moment a waiting CPU could see a change: an
// interrupt request (the picture processor's next event, the timer's or the
// serial port's next request when enabled in IE, which a waiting CPU cannot
// change) or the frame end. Until then a pass of the run loop only ticks.
// DMA progress is walked in 4-cycle steps: the picture processor must see
// each OAM byte land.
uint32_t cycles_to_wake_event(const GBContext* ctx) {
    if (ctx->dma_start_pending || ctx->dma.active) return 4;
    uint64_t cpu = GB_NO_EVENT;
    if (ctx->ppu_event_dots != GB_NO_EVENT) {
        const uint32_t behind = ctx->cycles - ctx->last_sync_cycles;
        if (behind >= ctx->ppu_event_dots) return 4;
        const uint64_t system = ctx->ppu_event_dots - behind;
        cpu = (system << ctx->cgb_double_speed) - ctx->cgb_system_cycle_remainder;
    }
    const uint8_t enabled = gb_io(ctx, REG_IE);
    if (enabled & INT_TIMER) cpu = std::min<uint64_t>(cpu, gb_timer_cycles_to_interrupt(ctx));
    if ((enabled & INT_SERIAL) && ctx->serial_active) cpu = std::min<uint64_t>(cpu, ctx->serial_cycles_remaining);
    return uint32_t(std::min<uint64_t>(cpu, GB_NO_EVENT));
}

// Where ticks are counted (the instruction limit) or traced, and in the
// benchmark's own shortcuts, a waiting CPU takes the halted step size.
bool walks_waiting_cpu() {
    return gbrt_force_polled_clock || gbrt_instruction_limit != 0 || gbrt_trace_enabled ||
           gbrt_benchmark_fast_tick_enabled;
}

// The cycles a 4-cycle walk of a waiting CPU reaches in one tick: up to the
// first 4-cycle step that reaches the next wake event, and no more 4-cycle
// steps than the walk takes before the budget ends it (`cut` at the end: a
// halted CPU's last step is cut to the budget, STOP mode is not).
uint32_t skip_length(const GBContext* ctx, uint32_t budget_left, bool cut) {
    if (cut && budget_left < 4) return budget_left;
    const uint32_t system_per_step = ctx->cgb_double_speed ? 2 : 4;
    const uint32_t walk_steps =
        cut ? (budget_left - 4) / system_per_step + 1 : (budget_left + system_per_step - 1) / system_per_step;
    const uint32_t until = cycles_to_wake_event(ctx);
    const uint32_t steps = std::max<uint32_t>(1, until / 4 + (until % 4 != 0));
    return 4 * std::min(steps, walk_steps);
}

// The machine as the caller sees it after a run: the picture processor
// caught up, what the tick's fast path deferred brought up to date, and a
// window for the budget now in force.
void finish_run(GBContext* ctx) {
    gb_sync(ctx);
    gb_reschedule(ctx);
}

// The machine as a single step leaves it: the picture processor caught up
// and what the tick's fast path deferred brought up to date. A step sets no
// budget, so the window, which every tick keeps, stays as it is.
void finish_step(GBContext* ctx) {
    gb_sync(ctx);
    gb_flush_tick_window(ctx);
}

// Interrupt entry, wake-up and STOP mode before a step; true when the step
// was spent waiting in STOP mode. `budget_left` 0: one 4-cycle STOP step.
bool begin_step(GBContext* ctx, uint32_t budget_left) {
    gb_handle_interrupts(ctx);
    if (ctx->halted && gb_interrupt_pending(ctx)) ctx->halted = 0;
    ctx->stopped = 0;
    if (!ctx->stop_mode_active) return false;
    if (!gb_stop_should_resume(ctx)) {
        const bool skip = budget_left != 0 && !walks_waiting_cpu();
        gb_tick(ctx, skip ? skip_length(ctx, budget_left, false) : 4);
        gb_sync(ctx);
        return true;
    }
    ctx->stop_mode_active = 0;
    return false;
}

}  // namespace

void gb_handle_interrupts(GBContext* ctx) {
    if (!ctx->ime || !gb_interrupt_pending(ctx)) return;
    const uint8_t if_before = gb_io(ctx, REG_IF);
    const uint8_t ie_before = gb_io(ctx, REG_IE);
    ctx->ime = 0;
    ctx->halted = 0;
    ctx->stop_mode_active = 0;
    const uint16_t pc = ctx->pc;

    gb_tick(ctx, 11);
    ctx->sp = uint16_t(ctx->sp - 1);
    gb_write8(ctx, ctx->sp, uint8_t(pc >> 8));
    gb_tick(ctx, 1);

    const uint8_t ie = gb_io(ctx, REG_IE);
    gb_tick(ctx, 3);
    ctx->sp = uint16_t(ctx->sp - 1);
    uint8_t flags = gb_io(ctx, REG_IF);
    gb_write8(ctx, ctx->sp, uint8_t(pc));
    if (ctx->sp != REG_IF) flags = gb_io(ctx, REG_IF);
    gb_tick(ctx, 1);

    const uint8_t requests = ie & flags & 0x1F;
    const InterruptSource* taken = nullptr;
    for (const InterruptSource& source : INTERRUPTS) {
        if (requests & source.bit) {
            taken = &source;
            break;
        }
    }
    if (taken) {
        gbrt_log_interrupt_service(ctx, pc, uint16_t(ctx->sp + 2), taken->vector, taken->name, taken->bit, if_before,
                                   ie_before);
        gb_io(ctx, REG_IF) &= uint8_t(~taken->bit);
    } else {
        gbrt_log_interrupt_service(ctx, pc, uint16_t(ctx->sp + 2), 0x0000, "CANCELLED", 0, if_before, ie_before);
    }
    gb_tick(ctx, 3);
    ctx->pc = taken ? taken->vector : 0x0000;
    gb_tick(ctx, 1);
    ctx->stopped = 1;
}

void gbrt_execute_halt(GBContext* ctx, uint16_t next_pc, uint32_t cycles) {
    ctx->pc = next_pc;
    if (ctx->ime) {
        ctx->halted = 1;
    } else if (gb_read8(ctx, 0xFFFF) & gb_read8(ctx, 0xFF0F) & 0x1F) {
        ctx->halted = 0;
        ctx->halt_bug = 1;
    } else {
        ctx->halted = 1;
    }
    gb_tick(ctx, cycles);
}

void gb_stop(GBContext* ctx) {
    if (gb_is_cgb_native(ctx) && (gb_io(ctx, REG_KEY1) & KEY1_PREPARE)) {
        if (ctx->apu) gbrt_audio_sync(ctx);
        gb_flush_tick_window(ctx);
        gb_io(ctx, REG_KEY1) &= uint8_t(~KEY1_PREPARE);
        ctx->cgb_double_speed ^= 1;
        gb_reschedule(ctx);
    } else {
        ctx->stop_mode_active = 1;
    }
    ctx->stopped = 1;
}

bool gb_stop_should_resume(GBContext* ctx) {
    if (!ctx->stop_mode_active) return false;
    return gb_interrupt_pending(ctx) || (gb_read8(ctx, 0xFF00) & 0x0F) != 0x0F;
}

uint32_t gb_step(GBContext* ctx) {
    if (gbrt_instruction_limit != 0 && ++gbrt_instruction_count >= gbrt_instruction_limit) gbrt_instruction_limit_reached();
    if (ctx->halt_bug) {
        gb_interpret(ctx, ctx->pc);
        return 0;
    }
    const uint32_t start = ctx->cycles;
    gb_dispatch(ctx, ctx->pc);
    return ctx->cycles - start;
}

uint32_t gb_run_cycles(GBContext* ctx, uint32_t budget) {
    const uint32_t start = ctx->cycles;
    const uint32_t kept_budget = ctx->cycle_budget;
    const uint32_t kept_budget_start = ctx->cycle_budget_start;
    // An unbudgeted call still returns after a few frames' worth of cycles, so
    // the host can poll events while the guest keeps the LCD off.
    const bool limited = budget != 0 && budget != 0xFFFFFFFFu;
    const uint32_t limit = limited ? budget : GB_UNBUDGETED_RUN_CAP;
    ctx->cycle_budget = limit;
    ctx->cycle_budget_start = start;
    gb_reschedule(ctx);

    while (!ctx->frame_done) {
        const uint32_t elapsed = ctx->cycles - start;
        if (elapsed >= limit) break;
        if (begin_step(ctx, limit - elapsed)) continue;
        if (!ctx->halted) {
            gb_step(ctx);
            continue;
        }
        gb_sync(ctx);
        const uint32_t left = limit - (ctx->cycles - start);
        uint32_t step;
        if (walks_waiting_cpu()) {
            step = halted_step_size(ctx);
            if (step == 4) step = walk_in_one_tick(ctx);
            if (step > left) step = left >= 4 ? (left & ~3u) : left;
        } else {
            step = skip_length(ctx, left, true);
        }
        gb_tick(ctx, step);
    }

    ctx->cycle_budget = kept_budget;
    ctx->cycle_budget_start = kept_budget_start;
    finish_run(ctx);
    return ctx->cycles - start;
}

uint32_t gb_debug_step(GBContext* ctx, bool use_interpreter) {
    const uint32_t start = ctx->cycles;
    if (begin_step(ctx, 0)) {
        finish_step(ctx);
        return ctx->cycles - start;
    }
    if (ctx->halted) {
        gb_tick(ctx, 4);
        finish_step(ctx);
        return ctx->cycles - start;
    }
    const uint8_t kept_single_step = ctx->single_step;
    ctx->single_step = 1;
    ctx->fallback_taken = 0;
    if (use_interpreter || ctx->halt_bug) {
        gb_interpret(ctx, ctx->pc);
    } else {
        gb_dispatch(ctx, ctx->pc);
    }
    ctx->single_step = kept_single_step;
    finish_step(ctx);
    return ctx->cycles - start;
}

void gb_reset_frame(GBContext* ctx) {
    if (ctx->frame_done || ctx->frame_cycles != 0) ++ctx->completed_frames;
    ctx->frame_done = 0;
    ctx->frame_cycles = 0;
    ctx->frame_fallbacks = 0;
    ctx->frame_lcd_off_cycles = 0;
    ctx->frame_lcd_transitions = 0;
    ctx->frame_lcd_spans = 0;
    ctx->frame_first_fallback_bank = ctx->frame_first_fallback_pc = 0;
    ctx->frame_last_fallback_bank = ctx->frame_last_fallback_pc = 0;
    ctx->frame_interpreter_instructions = 0;
    ctx->frame_interpreter_cycles = 0;
    if (ctx->ppu) ppu_clear_frame_ready(ctx->ppu);
}
