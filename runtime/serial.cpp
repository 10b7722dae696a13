// Serial port with the internal clock; nothing is ever received.
#include "runtime/timing.h"

#include "runtime/hw_registers.h"

void gb_serial_start(GBContext* ctx) {
    gb_flush_tick_window(ctx);
    ctx->serial_active = 0;
    ctx->serial_fast_clock = 0;
    ctx->serial_cycles_remaining = 0;
    uint8_t sc = gb_io(ctx, REG_SC);
    if ((sc & 0x81) == 0x81 && ctx->config.serial_enabled == 1) {
        ctx->serial_active = 1;
        ctx->serial_fast_clock = gb_is_cgb_native(ctx) && (sc & 0x02);
        // Cycles for all eight bits: 16 per bit at the fast clock, 512 at the slow one.
        ctx->serial_cycles_remaining = ctx->serial_fast_clock ? 128 : 4096;
    }
    gb_reschedule(ctx);
}

void gb_serial_tick(GBContext* ctx, uint32_t cycles) {
    if (!ctx->serial_active) return;
    // An exact match finishes the transfer: with 128 left, a tick of 127 leaves 1 and a tick of
    // 128 completes it.
    if (ctx->serial_cycles_remaining > cycles) {
        ctx->serial_cycles_remaining -= cycles;
        return;
    }
    // Read before SB becomes $FF, the value an unconnected port shifts in; otherwise the callback
    // would receive $FF.
    uint8_t sent = gb_io(ctx, REG_SB);
    ctx->serial_active = 0;
    ctx->serial_cycles_remaining = 0;
    gb_io(ctx, REG_SC) &= uint8_t(~SC_START);
    gb_io(ctx, REG_SB) = 0xFF;
    gb_io(ctx, REG_IF) |= INT_SERIAL;
    if (ctx->platform_callbacks.serial_byte) ctx->platform_callbacks.serial_byte(ctx, sent);
}
