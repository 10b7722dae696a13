// Picture-processor registers $FF40-$FF4B and $FF68-$FF6B: reads, writes,
// the LCD switch and the I/O mirror.
#include <cstdio>

#include "runtime/context.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"

namespace {

uint8_t palette_byte(const uint16_t* palette_ram, uint8_t index) {
    const uint16_t word = palette_ram[(index & PALETTE_INDEX_MASK) >> 1];
    return static_cast<uint8_t>((index & 1) ? word >> 8 : word & 0xFF);
}

void write_palette_byte(uint16_t* palette_ram, uint8_t index, uint8_t value) {
    uint16_t& word = palette_ram[(index & PALETTE_INDEX_MASK) >> 1];
    word = (index & 1) ? static_cast<uint16_t>((word & 0x00FF) | value << 8)
                       : static_cast<uint16_t>((word & 0xFF00) | value);
}

// Palette data write: dropped during mode 3, the index still advances.
void write_palette_data(const GBPpu* p, uint16_t* palette_ram, uint8_t& index, uint8_t value) {
    if (p->mode != PPU_MODE_DRAW) write_palette_byte(palette_ram, index, value);
    if (index & PALETTE_AUTO_INCREMENT) {
        index = static_cast<uint8_t>(PALETTE_AUTO_INCREMENT | ((index + 1) & PALETTE_INDEX_MASK));
    }
}

void reset_for_lcd_switch(GBPpu* p) {
    p->ly = 0;
    p->line = 0;
    p->mode = PPU_MODE_HBLANK;
    p->visible_mode = PPU_MODE_HBLANK;
    p->irq_mode = PPU_MODE_HBLANK;
    p->mode_cycles = 0;
    p->mode3_dots = 172;
    p->hblank_dots = 204;
    p->window_line = 0;
    p->window_triggered = 0;
    p->window_y_reached = 0;
    p->window_active = 0;
    p->window_used = 0;
    p->frame_ready = 0;
}

void write_lcdc(GBPpu* p, GBContext* ctx, uint8_t value) {
    const uint8_t old = p->lcdc;
    const uint8_t old_ly = p->ly;
    const uint32_t old_mode = p->mode;
    p->lcdc = value;
    const bool was_on = (old & LCDC_ON) != 0;
    const bool is_on = (value & LCDC_ON) != 0;
    if (was_on == is_on) return;
    reset_for_lcd_switch(p);
    if (!is_on) {
        p->lcd_startup = 0;
        p->stat &= 0xFC;
    } else {
        p->lcd_startup = 1;
        p->stat = static_cast<uint8_t>((p->stat & 0xF8) | (p->lyc == 0 ? 0x04 : 0x00));
    }
    if (ctx) {
        gb_io(ctx, REG_STAT) = p->stat;
        gb_io(ctx, REG_LY) = p->ly;
    }
    if (is_on) check_stat_interrupt(p, ctx, "lcd-enable-lyc");
    if (ctx) gbrt_note_lcd_transition(ctx, is_on, old, value, old_ly, old_mode);
}

bool is_ppu_register(uint16_t address) {
    return (address >= REG_LCDC && address <= REG_WX) || (address >= REG_BCPS && address <= REG_OCPD);
}

}  // namespace

uint8_t ppu_read_register(const GBPpu* ppu, uint16_t address) {
    if (!ppu) return 0xFF;
    switch (address) {
        case REG_LCDC: return ppu->lcdc;
        case REG_STAT: return static_cast<uint8_t>(ppu->stat | 0x80);
        case REG_SCY: return ppu->scy;
        case REG_SCX: return ppu->scx;
        case REG_LY: return ppu->ly;
        case REG_LYC: return ppu->lyc;
        case REG_DMA: return ppu->dma;
        case REG_BGP: return ppu->bgp;
        case REG_OBP0: return ppu->obp0;
        case REG_OBP1: return ppu->obp1;
        case REG_WY: return ppu->wy;
        case REG_WX: return ppu->wx;
        case REG_BCPS: return static_cast<uint8_t>(ppu->bgpi | 0x40);
        case REG_BCPD:
            return ppu->visible_mode == PPU_MODE_DRAW ? 0xFF : palette_byte(ppu->bg_palette_ram, ppu->bgpi);
        case REG_OCPS: return static_cast<uint8_t>(ppu->obpi | 0x40);
        case REG_OCPD:
            return ppu->visible_mode == PPU_MODE_DRAW ? 0xFF : palette_byte(ppu->obj_palette_ram, ppu->obpi);
        default: return 0xFF;
    }
}

void ppu_write_register(GBPpu* ppu, GBContext* ctx, uint16_t address, uint8_t value) {
    if (!ppu || !is_ppu_register(address)) return;
    const uint8_t old_value = ppu_read_register(ppu, address);
    const bool lcd_on = (ppu->lcdc & LCDC_ON) != 0;
    switch (address) {
        case REG_LCDC: write_lcdc(ppu, ctx, value); break;
        case REG_STAT:
            ppu->stat = static_cast<uint8_t>(0x80 | (value & 0x78) | (ppu->stat & 0x07));
            if (lcd_on) {
                ppu_update_stat(ppu, ctx);
                check_stat_interrupt(ppu, ctx, "stat-write");
            }
            break;
        case REG_SCY: ppu->scy = value; break;
        case REG_SCX: ppu->scx = value; break;
        case REG_LY: break;  // LY is read-only
        case REG_LYC:
            ppu->lyc = value;
            if (lcd_on) {
                ppu_update_stat(ppu, ctx);
                check_stat_interrupt(ppu, ctx, "lyc-write");
            }
            break;
        case REG_DMA: ppu->dma = value; break;
        case REG_BGP: ppu->bgp = value; break;
        case REG_OBP0: ppu->obp0 = value; break;
        case REG_OBP1: ppu->obp1 = value; break;
        case REG_WY: ppu->wy = value; break;
        case REG_WX: ppu->wx = value; break;
        case REG_BCPS: ppu->bgpi = static_cast<uint8_t>(value & ~0x40); break;
        case REG_BCPD: write_palette_data(ppu, ppu->bg_palette_ram, ppu->bgpi, value); break;
        case REG_OCPS: ppu->obpi = static_cast<uint8_t>(value & ~0x40); break;
        case REG_OCPD: write_palette_data(ppu, ppu->obj_palette_ram, ppu->obpi, value); break;
        default: break;
    }
    if (!ctx) return;
    if (address == REG_BCPD) {
        gb_io(ctx, REG_BCPS) = static_cast<uint8_t>(ppu->bgpi | 0x40);
    } else if (address == REG_OCPD) {
        gb_io(ctx, REG_OCPS) = static_cast<uint8_t>(ppu->obpi | 0x40);
    } else {
        ctx->io[address - 0xFF00] = ppu_read_register(ppu, address);
    }
    if (ctx->ppu_trace_file) {
        gbrt_log_ppu_register_write(ctx, ppu->ly, static_cast<uint8_t>(ppu->mode), address, old_value,
                                    ppu_read_register(ppu, address));
    }
}

const char* gbrt_ppu_mode_name(uint32_t mode) {
    switch (mode) {
        case 0: return "HBLANK";
        case 1: return "VBLANK";
        case 2: return "OAM";
        case 3: return "DRAW";
        default: return "UNKNOWN";
    }
}

void gbrt_note_lcd_transition(GBContext* ctx, bool switched_on, uint8_t old_lcdc, uint8_t new_lcdc, uint8_t ly,
                              uint32_t mode) {
    ++ctx->frame_lcd_transitions;
    ++ctx->lcd_transitions_total;
    const char* mode_name = gbrt_ppu_mode_name(mode);
    if (!switched_on) {
        ctx->lcd_off = 1;
        ctx->lcd_off_start_cycles = ctx->cycles;
        ctx->lcd_off_start_frame_cycles = ctx->frame_cycles;
        if (gbrt_log_lcd_transitions) {
            std::fprintf(stderr, "[LCD] OFF cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X transition=%llu\n",
                         ctx->cycles, ctx->frame_cycles, ly, mode_name, old_lcdc, new_lcdc,
                         (unsigned long long)ctx->lcd_transitions_total);
        }
        return;
    }
    uint32_t span = 0, frame_span = 0;
    if (ctx->lcd_off) {
        span = ctx->cycles - ctx->lcd_off_start_cycles;
        frame_span = ctx->frame_cycles - ctx->lcd_off_start_frame_cycles;
        ctx->lcd_off = 0;
        ctx->last_lcd_off_span = span;
        ++ctx->frame_lcd_spans;
        ++ctx->lcd_spans_total;
    }
    if (gbrt_log_lcd_transitions) {
        std::fprintf(stderr,
                     "[LCD] ON cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X span_cycles=%u "
                     "span_frame_cycles=%u frame_lcd_off_cycles=%u span_index=%llu\n",
                     ctx->cycles, ctx->frame_cycles, ly, mode_name, old_lcdc, new_lcdc, span, frame_span,
                     ctx->frame_lcd_off_cycles, (unsigned long long)ctx->lcd_spans_total);
    }
}
