// Everything generated translated code calls: the instruction helpers with
// their flag rules, the timed accesses and control transfers, the fast memory
// paths, the page-dispatch type, the tick, HALT and STOP, and the switches a
// routine reads. Generated sources include this header and nothing else from
// the runtime; each wraps the fast paths under its image's prefix
// (Orlenwick_I___II__USA__fast_read8, ..._fast_write8).
#pragma once

#include <cstdint>

#include "runtime/bus.h"
#include "runtime/context.h"
#include "runtime/instruction_helpers.h"
#include "runtime/dispatch.h"
#include "runtime/fallback_stats.h"
#include "runtime/hw_registers.h"
#include "runtime/switches.h"
#include "runtime/timed_helpers.h"
#include "runtime/timing.h"

// A translated instruction returns to dispatch after its effect when the
// machine must stop (interrupt, frame end, budget) or single-steps.
inline bool gbrt_must_return(const GBContext* ctx) { return ctx->stopped || ctx->single_step; }

// Work RAM and HRAM directly while no OAM DMA transfer copies (a pending
// start does not count); in benchmark mode the picture registers and DIV
// come from the I/O mirror without catching the picture processor up.
inline uint8_t gbrt_fast_read8(GBContext* ctx, uint16_t address) {
    if (ctx->dma.active || address < 0x8000) return gb_read8(ctx, address);
    if (address >= 0xC000 && address < 0xD000) return ctx->wram[address - 0xC000];
    if (address >= 0xD000 && address < 0xE000) return ctx->wram[ctx->wram_bank * 0x1000 + (address - 0xD000)];
    if (address >= 0xFF80 && address <= 0xFFFE) return ctx->hram[address - 0xFF80];
    if (gbrt_benchmark_fast_tick_enabled) {
        if (address >= REG_LCDC && address <= REG_WX) return ctx->io[address - 0xFF00];
        if (address == REG_DIV) return uint8_t(ctx->div_counter >> 8);
    }
    return gb_read8(ctx, address);
}

inline void gbrt_fast_write8(GBContext* ctx, uint16_t address, uint8_t value) {
    if (!ctx->dma.active && !ctx->write_log) {
        if (address >= 0xC000 && address < 0xD000) {
            ctx->wram[address - 0xC000] = value;
            return;
        }
        if (address >= 0xD000 && address < 0xE000) {
            ctx->wram[ctx->wram_bank * 0x1000 + (address - 0xD000)] = value;
            return;
        }
        if (address >= 0xFF80 && address <= 0xFFFE) {
            ctx->hram[address - 0xFF80] = value;
            return;
        }
    }
    gb_write8(ctx, address, value);
}
