// Picture-processor power-on state and the hand-over of finished frames.
#include <cstring>

#include "runtime/context.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"

void ppu_init(GBPpu* ppu) {
    std::memset(ppu, 0, sizeof(GBPpu));
    ppu_reset(ppu, nullptr);
}

void ppu_reset(GBPpu* ppu, GBContext* ctx) {
    const bool cgb = ctx && gb_is_cgb(ctx);
    const bool native = ctx && gb_is_cgb_native(ctx);

    ppu->lcdc = 0x91;
    ppu->stat = 0x81;
    ppu->scy = 0;
    ppu->scx = 0;
    ppu->ly = 145;
    ppu->line = 145;
    ppu->lyc = 0;
    ppu->dma = cgb ? 0x00 : 0xFF;
    ppu->bgp = 0xFC;
    ppu->obp0 = 0xFF;
    ppu->obp1 = 0xFF;
    ppu->wy = 0;
    ppu->wx = 0;
    ppu->bgpi = 0xC0;
    ppu->obpi = 0xC0;
    ppu->opri = native ? 0 : 1;
    const uint8_t line_registers[8] = {0x91, 0, 0, 0xFC, 0xFF, 0xFF, 0, 0};
    std::memcpy(ppu->line_registers, line_registers, sizeof(line_registers));
    ppu->stat_irq_state = 0;
    std::memset(ppu->pad_19, 0, sizeof(ppu->pad_19));

    ppu->mode = PPU_MODE_VBLANK;
    ppu->visible_mode = PPU_MODE_VBLANK;
    ppu->irq_mode = PPU_MODE_VBLANK;
    ppu->vblank_oam_source = 0;
    ppu->lcd_startup = 0;
    ppu->mode_cycles = 4;
    ppu->mode3_dots = 172;
    ppu->hblank_dots = 204;

    ppu->pixel_x = 0;
    ppu->start_delay = 0;
    ppu->stall_dots = 0;
    ppu->sprite_count = 0;
    std::memset(ppu->sprite_oam_index, 0, sizeof(ppu->sprite_oam_index));
    std::memset(ppu->sprite_x, 0, sizeof(ppu->sprite_x));
    std::memset(ppu->sprite_y, 0, sizeof(ppu->sprite_y));
    ppu->sprite_height = 8;
    ppu->sprite_fetched = 0;
    std::memset(ppu->pad_52, 0, sizeof(ppu->pad_52));
    ppu->tile_fetched = 0;
    ppu->window_line = 0;
    ppu->window_triggered = 0;
    ppu->window_y_reached = 0;
    ppu->window_active = 0;
    ppu->window_used = 0;
    ppu->window_x = 0;
    std::memset(ppu->pad_10e66, 0, sizeof(ppu->pad_10e66));

    ppu_reset_colors(ppu, ctx);
    ppu->frame_ready = 0;
    std::memset(ppu->pad_276e9, 0, sizeof(ppu->pad_276e9));

    if (!ctx) return;
    for (uint16_t address = 0xFF40; address <= REG_WX; ++address) {
        ctx->io[address - 0xFF00] = ppu_read_register(ppu, address);
    }
    gb_io(ctx, REG_BCPS) = static_cast<uint8_t>(ppu->bgpi | 0x40);
    gb_io(ctx, REG_OCPS) = static_cast<uint8_t>(ppu->obpi | 0x40);
    gb_io(ctx, REG_OPRI) = static_cast<uint8_t>(ppu->opri | 0xFE);
}

void ppu_clear_frame_ready(GBPpu* ppu) { ppu->frame_ready = 0; }

const uint32_t* ppu_get_framebuffer(const GBPpu* ppu) { return ppu->rgb_framebuffer; }
