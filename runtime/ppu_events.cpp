// How far the picture processor may run behind the CPU: the dots until its
// next event (a mode, LY, STAT or interrupt change, or the end of drawing).
// Between events only its position inside the mode moves, so the tick may
// catch it up at the event instead of on every instruction; every reader of
// its state catches it up first.
#include "runtime/context.h"
#include "runtime/ppu.h"

namespace {

constexpr uint32_t NO_EVENT = 0xFFFFFFFFu;

inline uint32_t until(uint32_t target, uint32_t position) { return target > position ? target - position : 0; }

}  // namespace

uint32_t ppu_dots_until_event(const GBPpu* p, const GBContext* ctx) {
    if (!(p->lcdc & 0x80)) return NO_EVENT;
    const uint32_t mc = p->mode_cycles;
    switch (p->mode) {
        case PPU_MODE_HBLANK: {
            if (p->visible_mode == PPU_MODE_DRAW) return 1;  // STAT leaves mode 3 on the next dot
            if (p->lcd_startup == 1) return until(79, mc);
            const uint32_t hblank = p->hblank_dots;
            if (p->line != 143 && p->lcd_startup == 0 && hblank >= 1 && mc < hblank - 1) return hblank - 1 - mc;
            if (p->line == 143 && gb_is_cgb(ctx) && hblank >= 4 && mc < hblank - 4) return hblank - 4 - mc;
            return until(hblank, mc);
        }
        case PPU_MODE_VBLANK:
            if (p->line >= 153 && mc < 4) return 4 - mc;
            return until(456, mc);
        case PPU_MODE_OAM:
            if (p->visible_mode == PPU_MODE_HBLANK) return until(p->irq_mode != PPU_MODE_OAM ? 3 : 4, mc);
            return until(80, mc);
        case PPU_MODE_DRAW: {
            if (p->visible_mode != PPU_MODE_DRAW) return until(3, mc);
            // Each dot yields at most one pixel; delays and stalls only lengthen the line.
            uint32_t pixels_left = p->pixel_x < GB_SCREEN_WIDTH ? GB_SCREEN_WIDTH - p->pixel_x : 1;
            return p->start_delay + p->stall_dots + pixels_left;
        }
        default:
            return 0;
    }
}
