// OAM DMA ($FF46) and colour HDMA ($FF51-$FF55).
#include "runtime/dma.h"

#include "runtime/bus.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"
#include "runtime/write_log.h"

namespace {

// 160 bytes at 4 cycles each: 160 * 4 = 640. The copy loop depends on this being a multiple of 4.
constexpr uint16_t OAM_DMA_CYCLES = 640;
constexpr uint8_t OAM_DMA_START_DELAY = 8;

enum class Bus { External, Video, Work, None };

Bus bus_of_address(uint16_t address) {
    if (address < 0x8000) return Bus::External;
    if (address < 0xA000) return Bus::Video;
    if (address < 0xC000) return Bus::External;
    if (address < 0xFE00) return Bus::Work;
    return Bus::None;
}

// Unlike bus_of_address, pages $FE and $FF count as work RAM here, because read_dma_byte folds
// them there on the monochrome model.
Bus bus_of_source_page(uint8_t page) {
    if (page < 0x80) return Bus::External;
    if (page < 0xA0) return Bus::Video;
    if (page < 0xC0) return Bus::External;
    return Bus::Work;
}

void begin_transfer(GBContext* ctx) {
    ctx->dma.active_source_high = ctx->dma.source_high;
    ctx->dma.progress = 0;
    ctx->dma.cycles_remaining = OAM_DMA_CYCLES;
}

uint8_t read_dma_byte(const GBContext* ctx, uint16_t source) {
    // The fold must come before the direct read, which answers $FF from $FE00 up: a monochrome
    // source of $FE10 becomes $DE10.
    if (source >= 0xE000) {
        if (gb_is_cgb(ctx)) return 0xFF;
        source &= 0xDFFF;
    }
    return gb_direct_read_dma_source(ctx, source);
}

// Double speed doubles the CPU cycles, so a 16-byte block takes the same real time in both speeds.
uint32_t hdma_block_cycles(const GBContext* ctx) { return ctx->cgb_double_speed ? 64 : 32; }

}  // namespace

// Reads through the current bank mappings without any blocking test, so a running transfer can
// fetch bytes that the CPU is refused. External RAM that is disabled or beyond its size reads $FF.
uint8_t gb_direct_read_dma_source(const GBContext* ctx, uint16_t address) {
    if (address < 0x4000) return gb_rom_byte(ctx, ctx->rom_map_low + address);
    if (address < 0x8000) return gb_rom_byte(ctx, ctx->rom_map_high + (address & 0x3FFF));
    if (address < 0xA000) return ctx->vram[ctx->vram_bank * 0x2000 + (address & 0x1FFF)];
    if (address < 0xC000) {
        uint64_t offset = uint64_t(ctx->ram_bank) * 0x2000 + (address - 0xA000);
        return ctx->ram_enabled && offset < ctx->eram_size ? ctx->eram[offset] : 0xFF;
    }
    // Must precede the echo test below, which would otherwise turn $FE00 into $DE00.
    if (address >= 0xFE00) return 0xFF;
    if (address >= 0xE000) address = uint16_t(address - 0x2000);
    if (address < 0xD000) return ctx->wram[address - 0xC000];
    return ctx->wram[ctx->wram_bank * 0x1000 + (address - 0xD000)];
}

void gb_oam_dma_write_register(GBContext* ctx, uint8_t value) {
    gb_sync(ctx);
    if (ctx->ppu) ctx->ppu->dma = value;
    gb_io(ctx, REG_DMA) = value;
    gbrt_log_dma_start(ctx, value);
    ctx->dma.source_high = value;
    // A transfer already running keeps its own source page and position through the new start
    // delay; gb_dma_tick switches to the new page when the delay ends.
    if (!ctx->dma.active) begin_transfer(ctx);
    ctx->dma_start_delay = OAM_DMA_START_DELAY;
    ctx->dma_start_pending = 1;
    gb_schedule_ppu_sync(ctx);
}

void gb_dma_advance_active(GBContext* ctx, uint32_t cycles) {
    GBOamDma& dma = ctx->dma;
    while (cycles > 0 && dma.active) {
        // Steps to the next 4-cycle boundary, so the result doesn't depend on how callers split
        // the time. From 640, a call with 6 cycles copies byte 0 at 636 and stops at 634; the next
        // 2 cycles reach 632 and copy byte 1.
        uint32_t piece = dma.cycles_remaining % 4;
        if (piece == 0) piece = 4;
        if (piece > cycles) piece = cycles;
        dma.cycles_remaining = uint16_t(dma.cycles_remaining - piece);
        cycles -= piece;
        if (dma.cycles_remaining % 4 == 0 && dma.progress < 160) {
            uint16_t source = uint16_t(dma.active_source_high * 256 + dma.progress);
            ctx->oam[dma.progress] = read_dma_byte(ctx, source);
            ++dma.progress;
        }
        if (dma.progress >= 160 || dma.cycles_remaining == 0) dma.active = 0;
    }
}

void gb_dma_tick(GBContext* ctx, uint32_t cycles) {
    // The delay uses up its share of the cycles first, while an older transfer still advances.
    // What is left over goes to the new transfer: 12 cycles against a delay of 8 leave 4, which
    // copy its first byte.
    if (ctx->dma_start_pending) {
        uint32_t step = cycles < ctx->dma_start_delay ? cycles : ctx->dma_start_delay;
        if (ctx->dma.active) gb_dma_advance_active(ctx, step);
        ctx->dma_start_delay = uint8_t(ctx->dma_start_delay - step);
        if (ctx->dma_start_delay > 0) return;
        ctx->dma.active = 1;
        ctx->dma_start_pending = 0;
        begin_transfer(ctx);
        cycles -= step;
    }
    if (ctx->dma.active) gb_dma_advance_active(ctx, cycles);
}

bool gb_oam_dma_blocks_cpu_addr(const GBContext* ctx, uint16_t address) {
    // The delay counts down from 8, so the bus stays free for the first 4 cycles after the
    // register write and is blocked from then on.
    bool blocking = ctx->dma.active || (ctx->dma_start_pending && ctx->dma_start_delay < 5);
    if (!blocking || address == REG_DMA || (address >= 0xFF80 && address <= 0xFFFE)) return false;
    uint8_t page = ctx->dma.active ? ctx->dma.active_source_high : ctx->dma.source_high;
    Bus source = bus_of_source_page(page);
    // The colour model blocks just the bus the transfer reads from. On the monochrome model
    // external and work RAM block together, with video RAM apart.
    if (gb_is_cgb(ctx)) return address < 0xFE00 && bus_of_address(address) == source;
    if (address >= 0xFE00) return true;  // $FE00-$FF7F and $FFFF
    bool vram = bus_of_address(address) == Bus::Video;
    return source == Bus::Video ? vram : !vram;
}

uint8_t gb_oam_dma_blocked_read(const GBContext* ctx, uint16_t address) {
    // A blocked monochrome read sees the byte the transfer copied last, hence progress - 1; before
    // the first copy there is none and the result is $FF.
    if (gb_is_cgb(ctx) || !ctx->dma.active || ctx->dma.progress == 0 || address >= 0xFE00) return 0xFF;
    uint16_t source = uint16_t(ctx->dma.active_source_high * 256 + ctx->dma.progress - 1);
    if (source >= 0xE000) source &= 0xDFFF;
    return gb_direct_read_dma_source(ctx, source);
}

void gb_hdma_start(GBContext* ctx, uint8_t value) {
    if (!gb_is_cgb_native(ctx)) return;
    GBHdma& h = ctx->hdma;
    // Clearing bit 7 during an H-blank transfer stops it and starts nothing. blocks_remaining is
    // kept, so with 5 blocks left the status then reads $84.
    if (!(value & 0x80) && h.hblank_mode) {
        h.active = 0;
        h.hblank_mode = 0;
    } else {
        const uint8_t* io = ctx->io;
        // The length field is one less than the block count: $00 means 1 block (16 bytes), $7F
        // means 128 blocks (2048 bytes).
        h.blocks_remaining = uint8_t((value & 0x7F) + 1);
        h.source = uint16_t(io[gb_io_index(REG_HDMA1)] * 256 + (io[gb_io_index(REG_HDMA2)] & 0xF0));
        h.dest = uint16_t(0x8000 + (io[gb_io_index(REG_HDMA3)] & 0x1F) * 256 + (io[gb_io_index(REG_HDMA4)] & 0xF0));
        h.hblank_mode = (value & 0x80) ? 1 : 0;
        h.active = 0;
        if (!h.hblank_mode) {
            h.active = 1;
            gb_schedule_ppu_sync(ctx);
            // Ends because each copy lowers blocks_remaining or sets it to zero; time advances
            // after each block.
            while (h.blocks_remaining > 0) {
                gb_hdma_copy_block(ctx);
                gb_tick(ctx, hdma_block_cycles(ctx));
            }
        }
    }
    gb_hdma_refresh_registers(ctx);
}

void gb_hdma_copy_block(GBContext* ctx) {
    GBHdma& h = ctx->hdma;
    if (h.blocks_remaining > 0) {
        for (uint16_t i = 0; i < 16; ++i) {
            uint16_t dest = uint16_t(h.dest + i);
            if (dest >= 0x8000 && dest < 0xA000) {
                const uint32_t offset = ctx->vram_bank * 0x2000u + (dest & 0x1FFF);
                ctx->vram[offset] = gb_direct_read_dma_source(ctx, uint16_t(h.source + i));
                gbrt_note_write(ctx, GB_WRITE_VRAM, offset);
            }
        }
        h.source = uint16_t(h.source + 16);
        h.dest = uint16_t(h.dest + 16);
        --h.blocks_remaining;
    }
    // Reaching the end of video RAM drops the remaining blocks: 3 blocks to $9FF0 copy one and
    // finish.
    if (h.blocks_remaining == 0 || h.dest >= 0xA000) {
        h.hblank_mode = 0;
        h.blocks_remaining = 0;
        h.active = 0;
    } else if (h.hblank_mode) {
        // Marks the pause between blocks; gbrt_hdma_hblank refuses to copy while active is set.
        h.active = 0;
    }
    gb_hdma_refresh_registers(ctx);
}

void gbrt_hdma_hblank(GBContext* ctx) {
    GBHdma& h = ctx->hdma;
    if (!gb_is_cgb_native(ctx) || !h.hblank_mode || h.active || ctx->halted || ctx->stop_mode_active) return;
    h.active = 1;
    gb_hdma_copy_block(ctx);
    // The cost is added to pending_ticks here, whereas the general transfer spends it through
    // gb_tick.
    ctx->pending_ticks = uint16_t(ctx->pending_ticks + hdma_block_cycles(ctx));
}

uint8_t gb_hdma_status_read(const GBContext* ctx) {
    if (!gb_is_cgb_native(ctx)) return 0xFF;
    const GBHdma& h = ctx->hdma;
    // Bit 7 is clear while a transfer is under way, including the pauses between H-blank blocks.
    // $FF means finished.
    if (h.active || h.hblank_mode) return uint8_t((h.blocks_remaining - 1) & 0x7F);
    if (h.blocks_remaining == 0) return 0xFF;
    return uint8_t(0x80 | ((h.blocks_remaining - 1) & 0x7F));
}

// Writes the advanced addresses back to the registers gb_hdma_start reads, so a following start
// can continue where this one ended.
void gb_hdma_refresh_registers(GBContext* ctx) {
    const GBHdma& h = ctx->hdma;
    gb_io(ctx, REG_HDMA1) = uint8_t(h.source >> 8);
    gb_io(ctx, REG_HDMA2) = uint8_t(h.source & 0xF0);
    gb_io(ctx, REG_HDMA3) = uint8_t((h.dest >> 8) & 0x1F);
    gb_io(ctx, REG_HDMA4) = uint8_t(h.dest & 0xF0);
    gb_io(ctx, REG_HDMA5) = gb_hdma_status_read(ctx);
}
