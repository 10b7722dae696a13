// How far the picture processor may run behind the CPU: the dots until its
// next event that can request an interrupt, end the frame or start an HBlank
// transfer. Everything else that changes in between (the position inside a
// mode, LY, STAT's bits, the sprite search, the pixels) is read only by
// accesses that catch it up first, so the tick may catch it up at that event
// instead of on every instruction.
//
// Which events can request depends on the STAT enables (which only a write,
// followed by a new schedule, changes): an event requests only when a source
// it switches on is enabled. The line sequence is fixed except for the
// length of mode 3, so distances beyond the current mode 3 are lower bounds:
// a visible line lasts at least 456 dots and a mode 3 at least
// 12 + (SCX mod 8) + 160.
#include "runtime/context.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"

namespace {

constexpr uint32_t NO_EVENT = 0xFFFFFFFFu;
constexpr uint32_t OAM_SEARCH_DOTS = 80;
constexpr uint32_t LINE_DOTS = 456;
constexpr uint32_t MIN_DRAW_DOTS = 12 + GB_SCREEN_WIDTH;
constexpr uint32_t LAST_VISIBLE_LINE = 143;
constexpr uint32_t VISIBLE_LINES = 144;
constexpr uint32_t LAST_LINE = 153;

inline uint32_t until(uint32_t target, uint32_t position) { return target > position ? target - position : 0; }
inline uint32_t min(uint32_t a, uint32_t b) { return a < b ? a : b; }
inline uint32_t max(uint32_t a, uint32_t b) { return a > b ? a : b; }

// Every event, also those that cannot request anything: the granularity the
// picture trace records at, and the first line after the LCD is switched on.
uint32_t dots_until_any_event(const GBPpu* p, const GBContext* ctx) {
    const uint32_t mc = p->mode_cycles;
    switch (p->mode) {
        case PPU_MODE_HBLANK: {
            if (p->visible_mode == PPU_MODE_DRAW) return 1;  // STAT leaves mode 3 on the next dot
            if (p->lcd_startup == 1) return until(79, mc);
            const uint32_t hblank = p->hblank_dots;
            if (p->line != LAST_VISIBLE_LINE && p->lcd_startup == 0 && hblank >= 1 && mc < hblank - 1) {
                return hblank - 1 - mc;
            }
            if (p->line == LAST_VISIBLE_LINE && gb_is_cgb(ctx) && hblank >= 4 && mc < hblank - 4)
                return hblank - 4 - mc;
            return until(hblank, mc);
        }
        case PPU_MODE_VBLANK:
            if (p->line >= LAST_LINE && mc < 4) return 4 - mc;
            return until(LINE_DOTS, mc);
        case PPU_MODE_OAM:
            if (p->visible_mode == PPU_MODE_HBLANK) return until(p->irq_mode != PPU_MODE_OAM ? 3 : 4, mc);
            return until(OAM_SEARCH_DOTS, mc);
        case PPU_MODE_DRAW: {
            if (p->visible_mode != PPU_MODE_DRAW) return until(3, mc);
            // Each dot yields at most one pixel; delays and stalls only lengthen the line.
            uint32_t pixels_left = p->pixel_x < GB_SCREEN_WIDTH ? GB_SCREEN_WIDTH - p->pixel_x : 1;
            return p->start_delay + p->stall_dots + pixels_left;
        }
        default: return 0;
    }
}

// What the events ahead can request.
struct Requests {
    bool oam;     // the OAM source (the early OAM events, a line's dot 3, line 0)
    bool lyc;     // the coincidence source
    bool hblank;  // the HBlank source, or an HBlank transfer waiting
    uint32_t lyc_line;
    uint32_t first_draw_end;  // dots from a line's start to the end of its mode 3, at least
};

// Dots to the first possible request on the visible lines from `line` on, the
// first of them beginning `start` dots from now; the frame's VBlank entry at
// the latest.
uint32_t from_visible_line(const Requests& r, uint32_t line, uint32_t start) {
    if (line >= VISIBLE_LINES) return start;  // VBlank entry
    if (r.oam) return start + 3;
    uint32_t best = start + (VISIBLE_LINES - line) * LINE_DOTS;
    if (r.hblank) best = min(best, start + r.first_draw_end);
    if (r.lyc && r.lyc_line >= line && r.lyc_line < VISIBLE_LINES) {
        best = min(best, start + (r.lyc_line - line) * LINE_DOTS + 4);
    }
    return best;
}

// The same from VBlank line `line`, `mc` dots into it and `to_next` dots
// before its end: the next frame's lines included.
uint32_t from_vblank_line(const Requests& r, uint32_t line, uint32_t mc, uint32_t to_next) {
    uint32_t best = NO_EVENT;
    // Line changes inside VBlank raise the coincidence for LYC 145-153; LY
    // reads 0 from dot 4 of line 153.
    if (r.lyc) {
        if (r.lyc_line > line && r.lyc_line <= LAST_LINE) best = to_next + (r.lyc_line - line - 1) * LINE_DOTS;
        if (r.lyc_line == 0) {
            if (line < LAST_LINE)
                best = min(best, to_next + (LAST_LINE - line - 1) * LINE_DOTS + 4);
            else if (mc < 4)
                best = min(best, 4 - mc);
        }
    }
    const uint32_t frame_start = to_next + (LAST_LINE - line) * LINE_DOTS;
    if (r.oam || r.lyc) return min(best, frame_start);  // line 0 enters mode 2 at once
    // Line 0 has no dot-3 or dot-4 event; its mode 3 end, then the lines after it.
    uint32_t next = frame_start + LINE_DOTS * VISIBLE_LINES;  // the next VBlank entry
    if (r.hblank) next = min(next, frame_start + r.first_draw_end);
    return min(best, next);
}

}  // namespace

uint32_t ppu_dots_until_event(const GBPpu* p, const GBContext* ctx) {
    if (!(p->lcdc & LCDC_ON)) return NO_EVENT;
    if (p->lcd_startup != 0 || ctx->ppu_trace_file) return dots_until_any_event(p, ctx);

    const uint8_t enables = p->stat;
    Requests r;
    r.oam = enables & STAT_OAM_IRQ;
    r.lyc = enables & STAT_LYC_IRQ;
    r.hblank = (enables & STAT_HBLANK_IRQ) || (gb_is_cgb_native(ctx) && ctx->hdma.hblank_mode);
    r.lyc_line = p->lyc;
    r.first_draw_end = OAM_SEARCH_DOTS + MIN_DRAW_DOTS + (p->scx & 7);
    const uint32_t line = p->line;
    const uint32_t mc = p->mode_cycles;
    const bool cgb = gb_is_cgb(ctx);

    switch (p->mode) {
        case PPU_MODE_OAM: {
            if (p->visible_mode == PPU_MODE_HBLANK) {
                if (p->irq_mode != PPU_MODE_OAM && mc < 3 && r.oam) return 3 - mc;
                // Dot 4 requests only when the coincidence held back at the line change rises there.
                if (mc < 4 && r.lyc && p->ly == p->lyc && !(p->stat & STAT_LYC_MATCH)) return 4 - mc;
            }
            // Mode 3 starts without a request (only the coincidence source, unchanged, stays).
            const uint32_t draw_end = until(OAM_SEARCH_DOTS, mc) + MIN_DRAW_DOTS + (p->scx & 7);
            if (r.hblank) return draw_end;
            const uint32_t line_end = max(until(LINE_DOTS, mc), draw_end);
            if (r.oam) return line == LAST_VISIBLE_LINE ? (cgb ? line_end - 4 : line_end) : line_end - 1;
            return from_visible_line(r, line + 1, line_end);
        }
        case PPU_MODE_DRAW: {
            // Each dot yields at most one pixel; delays and stalls only lengthen the line.
            const uint32_t pixels_left = p->pixel_x < GB_SCREEN_WIDTH ? GB_SCREEN_WIDTH - p->pixel_x : 1;
            const uint32_t draw_end = p->start_delay + p->stall_dots + pixels_left;
            if (r.hblank) return draw_end;
            const uint32_t line_end = max(until(LINE_DOTS, OAM_SEARCH_DOTS + mc), draw_end);
            if (r.oam) return max(draw_end, line == LAST_VISIBLE_LINE ? (cgb ? line_end - 4 : line_end) : line_end - 1);
            return from_visible_line(r, line + 1, line_end);
        }
        case PPU_MODE_HBLANK: {
            const uint32_t hblank = p->hblank_dots;
            if (r.oam) {
                if (line != LAST_VISIBLE_LINE && hblank >= 1 && mc < hblank - 1) return hblank - 1 - mc;
                if (line == LAST_VISIBLE_LINE && cgb && hblank >= 4 && mc < hblank - 4) return hblank - 4 - mc;
            }
            // The line change itself requests nothing (the coincidence rise is
            // held back), except that line 144 is the VBlank entry.
            return from_visible_line(r, line + 1, until(hblank, mc));
        }
        case PPU_MODE_VBLANK: return from_vblank_line(r, line, mc, until(LINE_DOTS, mc));
        default: return 0;
    }
}
