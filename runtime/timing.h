// The machine clock: cycle charging, timer, serial port, interrupts, HALT and
// STOP, and the run loop.
#pragma once

#include <cstdint>

#include "runtime/context.h"
#include "runtime/hw_registers.h"

void gb_tick(GBContext* ctx, uint32_t cycles);
void gb_add_cycles(GBContext* ctx, uint32_t system_cycles);
void gb_sync(GBContext* ctx);
// Recomputes when the tick must next catch the picture processor up; called
// after anything that may move its next event (register writes, DMA starts).
void gb_schedule_ppu_sync(GBContext* ctx);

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

inline bool gb_interrupt_pending(const GBContext* ctx) {
    return (gb_io(ctx, REG_IF) & gb_io(ctx, REG_IE) & INT_MASK) != 0;
}
