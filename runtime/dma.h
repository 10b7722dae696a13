// OAM DMA, colour HDMA and the monochrome OAM corruption.
#pragma once

#include <cstdint>

#include "runtime/context.h"

bool gb_oam_dma_blocks_cpu_addr(const GBContext* ctx, uint16_t address);
// Meant for an address that gb_oam_dma_blocks_cpu_addr has refused; it doesn't repeat that test.
uint8_t gb_oam_dma_blocked_read(const GBContext* ctx, uint16_t address);
void gb_oam_dma_write_register(GBContext* ctx, uint8_t value);
void gb_dma_tick(GBContext* ctx, uint32_t cycles);
// Does nothing unless a transfer is active. The start delay is counted in gb_dma_tick, which calls
// this.
void gb_dma_advance_active(GBContext* ctx, uint32_t cycles);
uint8_t gb_direct_read_dma_source(const GBContext* ctx, uint16_t address);

void gb_hdma_start(GBContext* ctx, uint8_t value);
// Copies at most one 16-byte block and updates the registers, but leaves charging the time to its
// caller.
void gb_hdma_copy_block(GBContext* ctx);
void gbrt_hdma_hblank(GBContext* ctx);
uint8_t gb_hdma_status_read(const GBContext* ctx);
void gb_hdma_refresh_registers(GBContext* ctx);

void gbrt_trigger_oam_bug_read(GBContext* ctx, uint16_t address);
void gbrt_trigger_oam_bug_write(GBContext* ctx, uint16_t address);
bool gbrt_dmg_accessed_oam_row(const GBContext* ctx, size_t* row);
