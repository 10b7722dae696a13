// The memory map for CPU reads and writes.
#include "runtime/bus.h"

#include "runtime/bus_observer.h"
#include "runtime/data_mod.h"
#include "runtime/dma.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"
#include "runtime/write_log.h"

// Slow path of gb_rom_byte, taken when a data mod is loaded.
uint8_t gbrt_rom_byte_through_data_mod(const GBContext* ctx, uint64_t offset) {
    return gbrt_data_mod_read_rom(ctx, offset, false);
}

bool gb_ppu_blocks_cpu_oam_write(const GBContext* ctx) {
    if (const GBPpu* p = ctx->ppu) {
        // Narrower than oam_read_blocked: in the OAM scan a write is refused only when both the
        // visible and the internal mode say so, while either one is enough to block a read.
        return p->visible_mode == PPU_MODE_DRAW || (p->visible_mode == PPU_MODE_OAM && p->mode == PPU_MODE_OAM);
    }
    return (gb_io(ctx, REG_STAT) & STAT_MODE_MASK) >= 2;
}

namespace {

bool vram_read_blocked(const GBContext* ctx) {
    // Either mode is enough, so reads are refused from the earlier of the two entering the drawing
    // mode until the later one leaves it.
    if (const GBPpu* p = ctx->ppu) return p->mode == PPU_MODE_DRAW || p->visible_mode == PPU_MODE_DRAW;
    return (gb_io(ctx, REG_STAT) & STAT_MODE_MASK) == 3;
}

bool oam_read_blocked(const GBContext* ctx) {
    if (const GBPpu* p = ctx->ppu) {
        return p->mode == PPU_MODE_OAM || p->visible_mode == PPU_MODE_OAM || p->visible_mode == PPU_MODE_DRAW;
    }
    return (gb_io(ctx, REG_STAT) & STAT_MODE_MASK) >= 2;
}

uint8_t* wram_at(GBContext* ctx, uint16_t address) {
    // address is in $C000-$DFFF
    if (address < 0xD000) return ctx->wram + (address - 0xC000);
    // The upper window is banked in 4 KiB steps: $D123 with wram_bank 3 is offset 0x3123.
    return ctx->wram + ctx->wram_bank * 0x1000 + (address - 0xD000);
}

void write_wram(GBContext* ctx, uint16_t address, uint8_t value) {
    uint8_t* cell = wram_at(ctx, address);
    *cell = value;
    // The log gets the offset into the whole of work RAM, bank included, so echo writes and direct
    // writes to one cell are noted alike.
    gbrt_note_write(ctx, GB_WRITE_WRAM, uint32_t(cell - ctx->wram));
}

bool is_mbc2(const GBContext* ctx) { return ctx->mbc_type == 0x05 || ctx->mbc_type == 0x06; }

uint8_t read_cartridge_ram(const GBContext* ctx, uint16_t address) {
    if (!ctx->ram_enabled) return 0xFF;
    if (ctx->rtc_mode) return gb_rtc_read_register(ctx);
    // This controller has 512 half-bytes that repeat through the window, so $A200 is cell 0 again.
    // The missing upper half reads as ones: a stored 0x05 comes back as 0xF5.
    if (is_mbc2(ctx)) return ctx->eram ? uint8_t(ctx->eram[address & 0x1FF] | 0xF0) : 0xFF;
    uint64_t offset = uint64_t(ctx->ram_bank) * 0x2000 + (address - 0xA000);
    // The bounds test also covers a cartridge without RAM, whose eram_size is 0, so the null
    // pointer is not followed. Bank 2 at $A010 is offset 0x4010.
    return offset < ctx->eram_size ? ctx->eram[offset] : 0xFF;
}

void write_cartridge_ram(GBContext* ctx, uint16_t address, uint8_t value) {
    if (!ctx->ram_enabled) return;
    if (ctx->rtc_mode) {
        gb_rtc_write_register(ctx, value);
        return;
    }
    if (is_mbc2(ctx)) {
        if (!ctx->eram) return;
        ctx->eram[address & 0x1FF] = value & 0x0F;
        // gb_context_load_rom reads this flag to decide whether the outgoing image's RAM must be
        // saved first.
        ctx->eram_dirty = 1;
        gbrt_note_write(ctx, GB_WRITE_ERAM, address & 0x1FF);
        return;
    }
    uint64_t offset = uint64_t(ctx->ram_bank) * 0x2000 + (address - 0xA000);
    if (offset < ctx->eram_size) {
        ctx->eram[offset] = value;
        ctx->eram_dirty = 1;
        gbrt_note_write(ctx, GB_WRITE_ERAM, uint32_t(offset));
    }
}


uint8_t bus_read(GBContext* ctx, uint16_t address, bool oam_bug_check) {
    // Tested ahead of the memory map, so a blocked access has none of the effects below, such as
    // the sync or the OAM bug.
    if ((ctx->dma.active | ctx->dma_start_pending) && gb_oam_dma_blocks_cpu_addr(ctx, address)) {
        return gb_oam_dma_blocked_read(ctx, address);
    }
    // The top three address bits pick an 8 KiB block. Block 7 holds several small areas and is
    // sorted out by the comparisons after the switch.
    switch (address >> 13) {
        case 0: case 1:
            return gb_rom_byte(ctx, ctx->rom_map_low + address);
        case 2: case 3:
            return gb_rom_byte(ctx, ctx->rom_map_high + (address & 0x3FFF));
        case 4:
            // The mode test below reads picture state, so the sync has to come first.
            gb_sync(ctx);
            if (vram_read_blocked(ctx)) return 0xFF;
            return ctx->vram[ctx->vram_bank * 0x2000 + (address & 0x1FFF)];
        case 5:
            return read_cartridge_ram(ctx, address);
        case 6:
            return *wram_at(ctx, address);
        default:
            break;
    }
    // Echo area: $E000-$FDFF shows the same cells as $C000-$DDFF.
    if (address < 0xFE00) return *wram_at(ctx, uint16_t(address - 0x2000));
    if (address < 0xFF00) {
        gb_sync(ctx);
        // Triggered before the range and mode tests, so it also happens for reads that return $FF.
        if (oam_bug_check) gbrt_trigger_oam_bug_read(ctx, address);
        if (address >= 0xFEA0 || oam_read_blocked(ctx)) return 0xFF;
        return ctx->oam[address - 0xFE00];
    }
    if (address < 0xFF80) return gb_io_read(ctx, address);
    if (address < REG_IE) return ctx->hram[address - 0xFF80];
    return gb_io(ctx, REG_IE);
}

void bus_write(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug_check) {
    if ((ctx->dma.active | ctx->dma_start_pending) && gb_oam_dma_blocks_cpu_addr(ctx, address)) return;
    switch (address >> 13) {
        case 0: case 1: case 2: case 3:
            gb_mbc_write(ctx, address, value);
            return;
        case 4: {
            gb_sync(ctx);
            // Writes go by the mode bits in STAT alone, unlike reads. The log entry is made either
            // way and carries the verdict.
            bool accepted = (gb_io(ctx, REG_STAT) & STAT_MODE_MASK) != 3;
            if (accepted) {
                const uint32_t offset = ctx->vram_bank * 0x2000u + (address & 0x1FFF);
                ctx->vram[offset] = value;
                gbrt_note_write(ctx, GB_WRITE_VRAM, offset);
            }
            gbrt_log_vram_write(ctx, address, value, accepted);
            return;
        }
        case 5:
            write_cartridge_ram(ctx, address, value);
            return;
        case 6:
            write_wram(ctx, address, value);
            return;
        default:
            break;
    }
    if (address < 0xFE00) {
        write_wram(ctx, uint16_t(address - 0x2000), value);
        return;
    }
    if (address < 0xFF00) {
        gb_sync(ctx);
        if (oam_bug_check) gbrt_trigger_oam_bug_write(ctx, address);
        // Nothing is stored above the 160 bytes of OAM, and such writes leave no log entry.
        if (address >= 0xFEA0) return;
        bool accepted = !gb_ppu_blocks_cpu_oam_write(ctx);
        if (accepted) ctx->oam[address - 0xFE00] = value;
        gbrt_log_oam_write(ctx, address, value, accepted);
        return;
    }
    if (address < 0xFF80) {
        gb_io_write(ctx, address, value);
        return;
    }
    if (address < REG_IE) {
        ctx->hram[address - 0xFF80] = value;
        return;
    }
    // All eight bits are kept, and bus_read returns them unchanged.
    gb_io(ctx, REG_IE) = value;
}

}  // namespace

#ifdef GBRT_BUS_OBSERVER
GBBusObserverFn gbrt_bus_observer = nullptr;
#endif

uint8_t gbrt_read8_impl(GBContext* ctx, uint16_t address, bool oam_bug_check) {
    uint8_t value = bus_read(ctx, address, oam_bug_check);
    GBRT_OBSERVE_BUS(ctx, address, value, false);
    return value;
}

void gbrt_write8_impl(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug_check) {
    // Observed before the write takes effect, so the hook still finds the old state; a read is
    // reported afterwards because its value must be known.
    GBRT_OBSERVE_BUS(ctx, address, value, true);
    bus_write(ctx, address, value, oam_bug_check);
}

uint16_t gb_read16(GBContext* ctx, uint16_t address) {
    // Two separate bus accesses, low byte first, each with its own blocking and side effects. The
    // second address wraps from $FFFF to $0000; bytes 0x34 and 0x12 give 0x1234.
    uint8_t low = gb_read8(ctx, address);
    uint8_t high = gb_read8(ctx, uint16_t(address + 1));
    return uint16_t(low | (high << 8));
}

void gb_write16(GBContext* ctx, uint16_t address, uint16_t value) {
    gb_write8(ctx, address, uint8_t(value));
    gb_write8(ctx, uint16_t(address + 1), uint8_t(value >> 8));
}
