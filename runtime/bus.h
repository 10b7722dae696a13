// The guest memory map: bank controllers, RAM banking, I/O registers and
// access blocking by the picture processor and OAM DMA.
#pragma once

#include <cstdint>

#include "runtime/context.h"

uint8_t gbrt_read8_impl(GBContext* ctx, uint16_t address, bool oam_bug_check);
void gbrt_write8_impl(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug_check);

inline uint8_t gb_read8(GBContext* ctx, uint16_t address) { return gbrt_read8_impl(ctx, address, true); }
inline void gb_write8(GBContext* ctx, uint16_t address, uint8_t value) { gbrt_write8_impl(ctx, address, value, true); }
uint16_t gb_read16(GBContext* ctx, uint16_t address);
void gb_write16(GBContext* ctx, uint16_t address, uint16_t value);

uint16_t gb_resolve_rom_bank(const GBContext* ctx, uint16_t address);
bool gb_resolve_rom_offset(const GBContext* ctx, uint16_t address, uint64_t* offset);
bool gb_ppu_blocks_cpu_oam_write(const GBContext* ctx);

// Bank-controller register write ($0000-$7FFF).
void gb_mbc_write(GBContext* ctx, uint16_t address, uint8_t value);

// ROM byte at an image offset through the data-mod overlay; $FF past the image.
uint8_t gb_rom_byte(const GBContext* ctx, uint64_t offset);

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
