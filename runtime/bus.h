// The guest memory map: bank controllers, RAM banking, I/O registers and
// access blocking by the picture processor and OAM DMA.
#pragma once

#include <cstdint>

#include "runtime/context.h"
#include "runtime/hw_registers.h"

uint8_t gbrt_read8_impl(GBContext* ctx, uint16_t address, bool oam_bug_check);
void gbrt_write8_impl(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug_check);

// Work RAM and high RAM answer directly unless an OAM DMA may block them (or
// work RAM's writes are noted in a write log); the result is what the full
// bus would give.
inline uint8_t* gb_direct_ram(GBContext* ctx, uint16_t address) {
#ifndef GBRT_BUS_OBSERVER
    if (address >= 0xFF80 && address != REG_IE) return ctx->hram + (address - 0xFF80);
    if ((address >> 13) == 6 && !(ctx->dma.active | ctx->dma_start_pending) && !ctx->write_log) {
        return address < 0xD000 ? ctx->wram + (address - 0xC000) : ctx->wram + ctx->wram_bank * 0x1000 + (address - 0xD000);
    }
#else
    (void)ctx, (void)address;
#endif
    return nullptr;
}

inline uint8_t gb_read8(GBContext* ctx, uint16_t address) {
    if (const uint8_t* ram = gb_direct_ram(ctx, address)) return *ram;
    return gbrt_read8_impl(ctx, address, true);
}

inline void gb_write8(GBContext* ctx, uint16_t address, uint8_t value) {
    if (uint8_t* ram = gb_direct_ram(ctx, address)) {
        *ram = value;
        return;
    }
    gbrt_write8_impl(ctx, address, value, true);
}
uint16_t gb_read16(GBContext* ctx, uint16_t address);
void gb_write16(GBContext* ctx, uint16_t address, uint16_t value);

// The ROM bank visible at an address (0 above $7FFF), from the cached mapping.
uint16_t gb_resolve_rom_bank(const GBContext* ctx, uint16_t address);
bool gb_resolve_rom_offset(const GBContext* ctx, uint16_t address, uint64_t* offset);
bool gb_ppu_blocks_cpu_oam_write(const GBContext* ctx);

// Bank-controller register write ($0000-$7FFF).
void gb_mbc_write(GBContext* ctx, uint16_t address, uint8_t value);

// ROM byte at an image offset through the data-mod overlay; $FF past the image.
uint8_t gbrt_rom_byte_through_data_mod(const GBContext* ctx, uint64_t offset);
inline uint8_t gb_rom_byte(const GBContext* ctx, uint64_t offset) {
    if (ctx->data_mod) return gbrt_rom_byte_through_data_mod(ctx, offset);
    return offset < ctx->rom_size ? ctx->rom[offset] : 0xFF;
}

// Recomputes the cached image offsets of the two ROM windows; called after
// every bank-controller write, reset, image load and state restore.
void gb_refresh_rom_mapping(GBContext* ctx);

enum GBMbcFamily { GB_MBC_NONE, GB_MBC1, GB_MBC2, GB_MBC3, GB_MBC5, GB_MBC_GENERIC };
GBMbcFamily gb_mbc_family(uint8_t type);

// I/O registers $FF00-$FF7F.
uint8_t gb_io_read(GBContext* ctx, uint16_t address);
void gb_io_write(GBContext* ctx, uint16_t address, uint8_t value);

// MBC3 clock registers at $A000-$BFFF: reads show the latched copy.
uint8_t gb_rtc_read_register(const GBContext* ctx);
void gb_rtc_write_register(GBContext* ctx, uint8_t value);
