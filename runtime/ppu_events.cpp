// How far the picture processor may run behind the CPU: the dots until its
// next event that can request an interrupt, end the frame or start an HBlank
// transfer. Everything else that changes in between (the position inside a
// mode, STAT's mode bits, the sprite search, the pixels) is read only by
// accesses that catch it up first, so the tick may catch it up at that event
// instead of on every instruction.
#include "runtime/context.h"
#include "runtime/ppu.h"

namespace {

constexpr uint32_t NO_EVENT = 0xFFFFFFFFu;
constexpr uint32_t OAM_SEARCH_DOTS = 80;
constexpr uint32_t STARTUP_DRAW_START = 79;
// The fewest dots of a mode 3: start delay 12 + (SCX mod 8), one per pixel.
constexpr uint32_t MIN_DRAW_DOTS = 12 + GB_SCREEN_WIDTH;

inline uint32_t until(uint32_t target, uint32_t position) { return target > position ? target - position : 0; }

// Dots from the start of a mode 3 that begins now to its end, at least.
inline uint32_t draw_dots_at_least(const GBPpu* p) { return MIN_DRAW_DOTS + (p->scx & 7); }

}  // namespace

uint32_t ppu_dots_until_event(const GBPpu* p, const GBContext* ctx) {
    if (!(p->lcdc & 0x80)) return NO_EVENT;
    const uint32_t mc = p->mode_cycles;
    switch (p->mode) {
        case PPU_MODE_HBLANK: {
            // STAT leaving mode 3 one dot in is no event; the start-up line's
            // mode 3 begins without a request, so its end is the next event.
            if (p->lcd_startup == 1) return until(STARTUP_DRAW_START, mc) + draw_dots_at_least(p);
            const uint32_t hblank = p->hblank_dots;
            if (p->line != 143 && p->lcd_startup == 0 && hblank >= 1 && mc < hblank - 1) return hblank - 1 - mc;
            if (p->line == 143 && gb_is_cgb(ctx) && hblank >= 4 && mc < hblank - 4) return hblank - 4 - mc;
            return until(hblank, mc);
        }
        case PPU_MODE_VBLANK:
            if (p->line >= 153 && mc < 4) return 4 - mc;
            return until(456, mc);
        case PPU_MODE_OAM:
            if (p->visible_mode == PPU_MODE_HBLANK) {
                if (p->irq_mode != PPU_MODE_OAM) return until(3, mc);
                // Dot 4 requests only when the coincidence held back at the
                // line change rises there.
                if (p->ly == p->lyc && !(p->stat & 0x04)) return until(4, mc);
            }
            // Mode 3 starts without a request (only the coincidence source,
            // unchanged, stays); its end is the next event.
            return until(OAM_SEARCH_DOTS, mc) + draw_dots_at_least(p);
        case PPU_MODE_DRAW: {
            // Each dot yields at most one pixel; delays and stalls only lengthen the line.
            uint32_t pixels_left = p->pixel_x < GB_SCREEN_WIDTH ? GB_SCREEN_WIDTH - p->pixel_x : 1;
            return p->start_delay + p->stall_dots + pixels_left;
        }
        default:
            return 0;
    }
}
