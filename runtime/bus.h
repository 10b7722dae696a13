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
