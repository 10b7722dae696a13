// Picture processor line and mode sequence, STAT composition and the STAT
// interrupt line. Each step jumps straight to the next event of its mode.
#include <algorithm>

#include "runtime/context.h"
#include "runtime/dma.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"

namespace {

constexpr uint32_t OAM_SEARCH_DOTS = 80;
constexpr uint32_t LINE_DOTS = 456;
constexpr uint32_t STARTUP_DRAW_START = 79;
constexpr uint8_t LAST_VISIBLE_LINE = 143;
constexpr uint8_t FIRST_VBLANK_LINE = 144;
constexpr uint8_t LAST_LINE = 153;

uint8_t compose_stat(const GBPpu* p) {
    return static_cast<uint8_t>((p->stat & 0xF8) | (p->ly == p->lyc ? 0x04 : 0x00) | (p->visible_mode & 0x03));
}

void mirror_stat_and_ly(const GBPpu* p, GBContext* ctx) {
    if (!ctx) return;
    gb_io(ctx, REG_STAT) = p->stat;
    gb_io(ctx, REG_LY) = p->ly;
}

// Moves mode_cycles toward `target`, spending at most `dots`; true once reached.
inline bool advance_to(GBPpu* p, uint32_t target, uint32_t& dots) {
    if (p->mode_cycles < target) {
        uint32_t n = std::min(dots, target - p->mode_cycles);
        p->mode_cycles += n;
        dots -= n;
    }
    return p->mode_cycles >= target;
}

void reset_window_frame_state(GBPpu* p) {
    p->window_line = 0;
    p->window_triggered = 0;
    p->window_y_reached = 0;
    p->window_active = 0;
    p->window_used = 0;
}

void enter_vblank(GBPpu* p, GBContext* ctx) {
    p->mode = PPU_MODE_VBLANK;
    p->visible_mode = PPU_MODE_VBLANK;
    p->irq_mode = PPU_MODE_VBLANK;
    p->vblank_oam_source = gb_is_cgb(ctx) ? 0 : 1;
    if (!p->frame_ready) {
        if (gbrt_rgb_framebuffer_enabled) ppu_convert_frame(p, ctx);
        p->frame_ready = 1;
        ctx->frame_done = 1;
    }
    gb_io(ctx, REG_IF) |= INT_VBLANK;
    ppu_update_stat(p, ctx);
    check_stat_interrupt(p, ctx, "hblank->next");
    if (p->vblank_oam_source) {
        p->vblank_oam_source = 0;
        check_stat_interrupt(p, ctx, "vblank-oam-dmg-end");
    }
}

void end_hblank(GBPpu* p, GBContext* ctx) {
    p->mode_cycles = 0;
    p->line = static_cast<uint8_t>(p->line + 1);
    p->ly = p->line;
    if (p->lcd_startup == 3) {
        p->mode = PPU_MODE_OAM;
        p->visible_mode = PPU_MODE_HBLANK;
        p->irq_mode = PPU_MODE_HBLANK;
        p->lcd_startup = 0;
        update_stat_deferring_lyc_rise(p, ctx);
        check_stat_interrupt(p, ctx, "lcd-startup-line1");
    } else if (p->line >= FIRST_VBLANK_LINE) {
        enter_vblank(p, ctx);
    } else {
        // irq_mode stays 2 when the early OAM event already happened.
        p->mode = PPU_MODE_OAM;
        p->visible_mode = PPU_MODE_HBLANK;
        update_stat_deferring_lyc_rise(p, ctx);
        check_stat_interrupt(p, ctx, "hblank->next");
    }
}

uint32_t step_hblank(GBPpu* p, GBContext* ctx, uint32_t dots) {
    if (p->visible_mode == PPU_MODE_DRAW) {
        // STAT shows mode 3 for one more dot after a line without sprites.
        p->mode_cycles += 1;
        p->visible_mode = PPU_MODE_HBLANK;
        ppu_update_stat(p, ctx);
        return dots - 1;
    }
    if (p->lcd_startup == 1) {
        if (!advance_to(p, STARTUP_DRAW_START, dots)) return dots;
        p->mode = PPU_MODE_DRAW;
        p->visible_mode = PPU_MODE_DRAW;
        p->irq_mode = PPU_MODE_DRAW;
        p->lcd_startup = 2;
        ppu_begin_dot_transfer(p, ctx);
        ppu_update_stat(p, ctx);
        check_stat_interrupt(p, ctx, "lcd-startup-draw");
        return dots;
    }
    const uint32_t hblank = p->hblank_dots;
    if (p->line != LAST_VISIBLE_LINE && p->lcd_startup == 0 && hblank >= 1 && p->mode_cycles < hblank - 1) {
        if (!advance_to(p, hblank - 1, dots)) return dots;
        p->ly = static_cast<uint8_t>(p->line + 1);
        update_stat_deferring_lyc_rise(p, ctx);
        p->irq_mode = PPU_MODE_OAM;
        check_stat_interrupt(p, ctx, "oam-irq-early");
        return dots;
    }
    if (p->line == LAST_VISIBLE_LINE && gb_is_cgb(ctx) && hblank >= 4 && p->mode_cycles < hblank - 4) {
        if (!advance_to(p, hblank - 4, dots)) return dots;
        p->irq_mode = PPU_MODE_OAM;
        check_stat_interrupt(p, ctx, "vblank-oam-cgb-early");
        return dots;
    }
    if (!advance_to(p, hblank, dots)) return dots;
    end_hblank(p, ctx);
    return dots;
}

uint32_t step_vblank(GBPpu* p, GBContext* ctx, uint32_t dots) {
    if (p->line >= LAST_LINE && p->mode_cycles < 4) {
        if (!advance_to(p, 4, dots)) return dots;
        p->ly = 0;
        ppu_update_stat(p, ctx);
        check_stat_interrupt(p, ctx, "ly153-dot4");
        return dots;
    }
    if (!advance_to(p, LINE_DOTS, dots)) return dots;
    p->mode_cycles = 0;
    if (p->line < LAST_LINE) {
        p->line = static_cast<uint8_t>(p->line + 1);
        p->ly = p->line;
        p->visible_mode = PPU_MODE_VBLANK;
        p->irq_mode = PPU_MODE_VBLANK;
    } else {
        p->line = 0;
        p->ly = 0;
        reset_window_frame_state(p);
        p->mode = PPU_MODE_OAM;
        p->visible_mode = PPU_MODE_OAM;
        p->irq_mode = PPU_MODE_OAM;
    }
    ppu_update_stat(p, ctx);
    check_stat_interrupt(p, ctx, "vblank->next");
    return dots;
}

uint32_t step_oam_search(GBPpu* p, GBContext* ctx, uint32_t dots) {
    if (p->visible_mode == PPU_MODE_HBLANK) {
        if (p->irq_mode != PPU_MODE_OAM) {
            if (!advance_to(p, 3, dots)) return dots;
            p->irq_mode = PPU_MODE_OAM;
            check_stat_interrupt(p, ctx, "oam-irq-early");
            return dots;
        }
        if (!advance_to(p, 4, dots)) return dots;
        p->visible_mode = PPU_MODE_OAM;
        const bool coincidence_was_set = (p->stat & 0x04) != 0;
        ppu_update_stat(p, ctx);
        // The coincidence held back at the line change rises here; it must
        // reach the interrupt line now, not when mode 3 starts.
        if (!coincidence_was_set && (p->stat & 0x04)) check_stat_interrupt(p, ctx, "lyc-dot4");
        return dots;
    }
    if (!advance_to(p, OAM_SEARCH_DOTS, dots)) return dots;
    p->mode = PPU_MODE_DRAW;
    p->irq_mode = PPU_MODE_DRAW;
    ppu_begin_dot_transfer(p, ctx);
    ppu_update_stat(p, ctx);
    check_stat_interrupt(p, ctx, "oam->draw");
    return dots;
}

}  // namespace

void ppu_update_stat(GBPpu* ppu, GBContext* ctx) {
    ppu->stat = compose_stat(ppu);
    mirror_stat_and_ly(ppu, ctx);
}

void update_stat_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx) {
    uint8_t next = compose_stat(ppu);
    if (!(ppu->stat & 0x04)) next &= static_cast<uint8_t>(~0x04);
    ppu->stat = next;
    mirror_stat_and_ly(ppu, ctx);
}

void check_stat_interrupt(GBPpu* ppu, GBContext* ctx, const char* reason) {
    uint8_t present = 0;
    if (ppu->irq_mode == PPU_MODE_HBLANK) present |= 0x01;
    if (ppu->irq_mode == PPU_MODE_VBLANK) present |= 0x02;
    if (ppu->irq_mode == PPU_MODE_OAM || ppu->vblank_oam_source) present |= 0x04;
    if (ppu->stat & 0x04) present |= 0x08;
    const uint8_t enable = (ppu->stat >> 3) & 0x0F;
    const uint8_t active = present & enable;
    const uint8_t previous = ppu->stat_irq_state;
    const uint8_t level = active ? 1 : 0;
    if (ctx && ctx->ppu_trace_file) gbrt_log_stat_irq_check(ctx, reason, present, enable, active, previous, level);
    if (level && !previous && ctx) {
        const uint8_t before = gb_io(ctx, REG_IF);
        gb_io(ctx, REG_IF) = static_cast<uint8_t>(before | INT_STAT);
        if (ctx->ppu_trace_file) gbrt_log_stat_irq_request(ctx, reason, active, before, gb_io(ctx, REG_IF));
    }
    ppu->stat_irq_state = level;
}

void ppu_finish_dot_transfer(GBPpu* ppu, GBContext* ctx) {
    const uint32_t length = ppu->mode_cycles;
    ppu->mode3_dots = static_cast<uint16_t>(std::min<uint32_t>(length, 0xFFFF));
    if (ppu->lcd_startup == 2) {
        ppu->hblank_dots = static_cast<uint16_t>(length >= 373 ? 0 : 373 - length);
        ppu->lcd_startup = 3;
    } else {
        ppu->hblank_dots = static_cast<uint16_t>(length >= 376 ? 0 : 376 - length);
    }
    if (ppu->window_used) ppu->window_line = static_cast<uint8_t>(ppu->window_line + 1);
    if (ctx->ppu_trace_file) {
        if (ppu->ly == 0) gbrt_log_oam_snapshot(ctx, "scanline-0");
        gbrt_log_ppu_scanline(ctx, ppu->ly, static_cast<uint8_t>(ppu->mode));
    }
    ppu->mode = PPU_MODE_HBLANK;
    ppu->visible_mode = ppu->sprite_count ? PPU_MODE_HBLANK : PPU_MODE_DRAW;
    ppu->irq_mode = PPU_MODE_HBLANK;
    ppu->mode_cycles = 0;
    ppu_update_stat(ppu, ctx);
    check_stat_interrupt(ppu, ctx, "draw->hblank");
    gbrt_hdma_hblank(ctx);
}

void ppu_tick(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    if (dots == 0 || !(ppu->lcdc & 0x80) || !ctx) return;
    while (dots) {
        switch (ppu->mode) {
            case PPU_MODE_HBLANK: dots = step_hblank(ppu, ctx, dots); break;
            case PPU_MODE_VBLANK: dots = step_vblank(ppu, ctx, dots); break;
            case PPU_MODE_OAM: dots = step_oam_search(ppu, ctx, dots); break;
            case PPU_MODE_DRAW: dots = ppu_draw_dots(ppu, ctx, dots); break;
            default: ppu->mode = PPU_MODE_HBLANK; break;  // damaged record (savestate)
        }
    }
}
