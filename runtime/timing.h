// The machine clock: cycle charging, timer, serial port, interrupts, HALT and
// STOP, and the run loop.
#pragma once

#include <cstdint>

#include "runtime/context.h"
#include "runtime/hw_registers.h"

// Charges CPU cycles (defined below: the fast path inside the tick's window).
inline void gb_tick(GBContext* ctx, uint32_t cycles);
// The tick's every step, for the ticks that reach a unit's next event.
void gbrt_tick_full(GBContext* ctx, uint32_t cycles);
// A tick inside the window found an enabled interrupt waiting: the stop
// request (in benchmark mode also the picture processor's catch-up).
void gbrt_interrupt_due(GBContext* ctx);
void gb_add_cycles(GBContext* ctx, uint32_t system_cycles);
void gb_sync(GBContext* ctx);
// Recomputes when the tick must next catch the picture processor up, then
// the tick's window; called after anything that may move the picture
// processor's next event (register writes, DMA starts).
void gb_schedule_ppu_sync(GBContext* ctx);
// Brings what the tick's fast path deferred up to date and opens a new
// window from the units' next events; called after anything that may move one
// (timer, serial, sound and clock register writes, the speed switch, budgets).
void gb_reschedule(GBContext* ctx);
// Brings what the tick's fast path deferred up to date: the sound unit's
// deferred cycles, the serial countdown, the cartridge clock and the LCD-off
// statistics. Called before anything that reads or replaces them.
void gb_flush_tick_window(GBContext* ctx);
// Closes the window without flushing it (the machine state was replaced).
void gb_restart_tick_window(GBContext* ctx);

// CPU cycles until the timer's next falling edge, and until its next
// interrupt request (GB_NO_EVENT when there is none ahead).
uint32_t gb_timer_cycles_to_edge(const GBContext* ctx);
uint32_t gb_timer_cycles_to_interrupt(const GBContext* ctx);
void gb_timer_tick(GBContext* ctx, uint32_t cycles);
void gb_timer_tick_scalar(GBContext* ctx, uint32_t cycles);
void gb_timer_write_div(GBContext* ctx);
void gb_timer_write_tac(GBContext* ctx, uint8_t value);
void gb_timer_write_tima(GBContext* ctx, uint8_t value);
void gb_timer_write_tma(GBContext* ctx, uint8_t value);

void gb_serial_start(GBContext* ctx);
void gb_serial_tick(GBContext* ctx, uint32_t cycles);

// Advances the cartridge clock by one second.
void gb_rtc_tick_second(GBContext* ctx);

void gb_handle_interrupts(GBContext* ctx);
uint32_t gb_run_cycles(GBContext* ctx, uint32_t budget);
uint32_t gb_step(GBContext* ctx);
uint32_t gb_debug_step(GBContext* ctx, bool use_interpreter);
void gbrt_execute_halt(GBContext* ctx, uint16_t next_pc, uint32_t cycles);
void gb_stop(GBContext* ctx);
bool gb_stop_should_resume(GBContext* ctx);
void gb_reset_frame(GBContext* ctx);

// The tick's and the step's end of the run at the instruction limit: prints
// the limit, calls the limit callback and exits with status 0.
[[noreturn]] void gbrt_instruction_limit_reached();

// Unbudgeted run-loop calls return after this many system cycles even when no
// frame completes (the guest keeps the LCD off).
constexpr uint32_t GB_UNBUDGETED_RUN_CAP = 4 * GB_CYCLES_PER_FRAME;

constexpr uint32_t GB_NO_EVENT = 0xFFFFFFFFu;

inline bool gb_interrupt_pending(const GBContext* ctx) {
    return (gb_io(ctx, REG_IF) & gb_io(ctx, REG_IE) & INT_MASK) != 0;
}

// A tick inside the window reaches no unit's next event: it moves the
// counters and the divider, and requests a stop for an enabled pending
// interrupt; the rest of its steps are deferred to the next flush (the
// window's length makes them exactly the steps a full tick would take). The
// tick that lets an EI take effect is a full one: its new schedule closes the
// window while an interrupt waits, so translated code starts no straight run
// before the stop the next tick requests.
inline void gb_tick(GBContext* ctx, uint32_t cycles) {
    if (__builtin_expect((cycles >= ctx->tick_window) | ctx->ime_pending, 0)) {
        gbrt_tick_full(ctx, cycles);
        return;
    }
    ctx->tick_window -= cycles;
    const uint32_t double_speed = ctx->cgb_double_speed;  // 0 or 1 while a window is open
    const uint32_t halves = cycles + ctx->cgb_system_cycle_remainder;
    const uint32_t system = halves >> double_speed;
    ctx->cgb_system_cycle_remainder = uint8_t(halves & double_speed);
    ctx->cycles += system;
    ctx->total_cycles += system;
    ctx->frame_cycles += system;
    ctx->div_counter = uint16_t(ctx->div_counter + cycles);
    gb_io(ctx, REG_DIV) = uint8_t(ctx->div_counter >> 8);
    if (ctx->ime && gb_interrupt_pending(ctx)) gbrt_interrupt_due(ctx);
}

// Two ticks with no access between them. When both stay inside the window
// and no EI takes effect, they are one fast tick: the stop request of either
// depends on the same IME and interrupt lines.
inline void gb_tick_twice(GBContext* ctx, uint32_t first, uint32_t second) {
    if (first + second < ctx->tick_window && !ctx->ime_pending) {
        gb_tick(ctx, first + second);
        return;
    }
    gb_tick(ctx, first);
    gb_tick(ctx, second);
}
