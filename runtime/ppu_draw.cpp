// Mode 3: sprite search, start delay, window start, sprite stalls and one
// pixel per dot, with background spans where nothing can change in a run.
#include <algorithm>

#include "host/traces.h"
#include "runtime/context.h"
#include "runtime/ppu.h"

bool ppu_force_dot_path = false;

namespace {

constexpr uint8_t LCDC_BG_ENABLE = 0x01;
constexpr uint8_t LCDC_OBJ_ENABLE = 0x02;
constexpr uint8_t LCDC_OBJ_TALL = 0x04;
constexpr uint8_t LCDC_BG_MAP = 0x08;
constexpr uint8_t LCDC_TILE_DATA = 0x10;
constexpr uint8_t LCDC_WINDOW_ENABLE = 0x20;
constexpr uint8_t LCDC_WINDOW_MAP = 0x40;

constexpr uint8_t ATTR_PALETTE = 0x07;
constexpr uint8_t ATTR_BANK = 0x08;
constexpr uint8_t ATTR_DMG_PALETTE = 0x10;
constexpr uint8_t ATTR_HFLIP = 0x20;
constexpr uint8_t ATTR_VFLIP = 0x40;
constexpr uint8_t ATTR_PRIORITY = 0x80;

constexpr uint32_t VRAM_BANK_SIZE = 0x2000;
constexpr int MAX_LINE_SPRITES = 10;
constexpr int OAM_ENTRIES = 40;

// One row of one background or window tile.
struct TileRow {
    uint8_t low;
    uint8_t high;
    uint8_t attributes;
};

inline bool bg_drawn(const GBPpu* p, bool native) { return native || (p->lcdc & LCDC_BG_ENABLE); }

inline unsigned window_start_column(const GBPpu* p) { return static_cast<unsigned>(std::max<int>(p->wx, 7) - 7); }

inline bool window_may_start(const GBPpu* p, bool native) {
    return !p->window_active && p->window_y_reached && (p->lcdc & LCDC_WINDOW_ENABLE) && bg_drawn(p, native) &&
           p->wx <= 166;
}

// Column of the background or window map under the next pixel.
inline unsigned current_column(const GBPpu* p) {
    return p->window_active ? p->window_x : static_cast<unsigned>((p->scx + p->pixel_x) & 0xFF);
}

TileRow fetch_tile_row(const GBPpu* p, const uint8_t* vram, bool native) {
    unsigned map_base;
    unsigned row;
    if (p->window_active) {
        map_base = (p->lcdc & LCDC_WINDOW_MAP) ? 0x1C00 : 0x1800;
        row = p->window_line;
    } else {
        map_base = (p->lcdc & LCDC_BG_MAP) ? 0x1C00 : 0x1800;
        row = (p->scy + p->ly) & 0xFF;
    }
    const unsigned map_address = map_base + 32 * (row / 8) + current_column(p) / 8;
    const uint8_t tile = vram[map_address];
    TileRow out{};
    out.attributes = native ? vram[VRAM_BANK_SIZE + map_address] : 0;
    unsigned fine_row = row & 7;
    if (out.attributes & ATTR_VFLIP) fine_row = 7 - fine_row;
    unsigned data = (p->lcdc & LCDC_TILE_DATA) ? 16u * tile : static_cast<unsigned>(0x1000 + 16 * static_cast<int8_t>(tile));
    data += 2 * fine_row;
    if (out.attributes & ATTR_BANK) data += VRAM_BANK_SIZE;
    out.low = vram[data];
    out.high = vram[data + 1];
    return out;
}

inline uint8_t tile_color(const TileRow& row, unsigned column) {
    const unsigned bit = (row.attributes & ATTR_HFLIP) ? (column & 7) : 7 - (column & 7);
    return static_cast<uint8_t>(((row.low >> bit) & 1) | (((row.high >> bit) & 1) << 1));
}

inline uint8_t shade_of(uint8_t palette_register, uint8_t color_number) {
    return (palette_register >> (2 * color_number)) & 3;
}

inline bool pixel_in_frame(const GBPpu* p) { return p->line < GB_SCREEN_HEIGHT && p->pixel_x < GB_SCREEN_WIDTH; }

void start_window(GBPpu* p) {
    p->window_active = 1;
    p->window_used = 1;
    p->window_triggered = 1;
    p->window_x = static_cast<uint8_t>(p->wx < 7 ? 7 - p->wx : 0);
    p->stall_dots = (p->wx == 0 && (p->scx & 7) != 0) ? 4 : 5;
}

// Charges the sprites that start at pixel_x; true when a stall began.
bool charge_sprite_stall(GBPpu* p, bool native) {
    const int count = std::min<int>(p->sprite_count, MAX_LINE_SPRITES);
    const bool charged_here = native || (p->lcdc & LCDC_OBJ_ENABLE);
    unsigned total = 0;
    for (int i = 0; i < count; ++i) {
        const uint16_t bit = static_cast<uint16_t>(1u << i);
        const int x = p->sprite_x[i];
        if ((p->sprite_fetched & bit) || x > 167 || std::max(x - 8, 0) != p->pixel_x) continue;
        p->sprite_fetched |= bit;
        if (!charged_here) continue;
        const unsigned column = current_column(p);
        const uint64_t tile_bit = uint64_t{1} << ((p->window_active ? 32 : 0) + column / 8);
        if (!(p->tile_fetched & tile_bit)) {
            p->tile_fetched |= tile_bit;
            total += static_cast<unsigned>(std::max(0, 5 - static_cast<int>(column & 7)));
        }
        total += 6;
    }
    if (total == 0) return false;
    p->stall_dots = static_cast<uint8_t>(total - 1);
    return true;
}

struct SpritePixel {
    bool opaque;
    uint8_t color_number;
    uint8_t attributes;
};

SpritePixel find_sprite_pixel(const GBPpu* p, const GBContext* ctx, bool native) {
    SpritePixel chosen{false, 0, 0};
    const bool x_priority = !native || p->opri != 0;
    int chosen_x = 0;
    int chosen_index = 0;
    const int count = std::min<int>(p->sprite_count, MAX_LINE_SPRITES);
    const int height = p->sprite_height;
    for (int i = 0; i < count; ++i) {
        const int x = p->sprite_x[i];
        const int d = p->pixel_x - (x - 8);
        if (d < 0 || d > 7) continue;
        const int index = p->sprite_oam_index[i];
        if (index >= OAM_ENTRIES) continue;
        const uint8_t* entry = ctx->oam + 4 * index;
        const uint8_t attributes = entry[3];
        int row = p->ly + 16 - p->sprite_y[i];
        if (attributes & ATTR_VFLIP) row = height - 1 - row;
        if (row < 0 || row >= height) continue;
        uint8_t tile = entry[2];
        if (height == 16) tile &= 0xFE;
        unsigned address = (16u * tile + 2u * static_cast<unsigned>(row)) % VRAM_BANK_SIZE;
        if (native && (attributes & ATTR_BANK)) address += VRAM_BANK_SIZE;
        const unsigned bit = (attributes & ATTR_HFLIP) ? static_cast<unsigned>(d) : 7u - static_cast<unsigned>(d);
        const uint8_t color =
            static_cast<uint8_t>(((ctx->vram[address] >> bit) & 1) | (((ctx->vram[address + 1] >> bit) & 1) << 1));
        if (color == 0) continue;
        if (!chosen.opaque) {
            chosen = {true, color, attributes};
            chosen_x = x;
            chosen_index = index;
            if (!x_priority) break;
        } else if (x < chosen_x || (x == chosen_x && index < chosen_index)) {
            chosen = {true, color, attributes};
            chosen_x = x;
            chosen_index = index;
        }
    }
    return chosen;
}

void produce_pixel(GBPpu* p, GBContext* ctx, bool native) {
    uint8_t bg_color = 0;
    uint8_t bg_attributes = 0;
    if (bg_drawn(p, native)) {
        const TileRow row = fetch_tile_row(p, ctx->vram, native);
        bg_color = tile_color(row, current_column(p));
        bg_attributes = row.attributes;
    }
    SpritePixel sprite{false, 0, 0};
    if (p->sprite_count && (p->lcdc & LCDC_OBJ_ENABLE)) sprite = find_sprite_pixel(p, ctx, native);

    bool sprite_wins = sprite.opaque;
    if (sprite.opaque && bg_color != 0) {
        if (native) {
            sprite_wins = !((p->lcdc & LCDC_BG_ENABLE) &&
                            ((bg_attributes & ATTR_PRIORITY) || (sprite.attributes & ATTR_PRIORITY)));
        } else {
            sprite_wins = !(sprite.attributes & ATTR_PRIORITY);
        }
    }

    uint8_t index_value;
    uint16_t color;
    if (sprite_wins) {
        if (native) {
            index_value = sprite.color_number;
            color = resolve_obj_color(p, ctx, sprite.attributes & ATTR_PALETTE, sprite.color_number, 0);
        } else {
            const bool second = (sprite.attributes & ATTR_DMG_PALETTE) != 0;
            const uint8_t obp = second ? p->obp1 : p->obp0;
            index_value = shade_of(obp, sprite.color_number);
            color = resolve_obj_color(p, ctx, second ? 1 : 0, sprite.color_number, obp);
        }
    } else if (native) {
        index_value = bg_color;
        color = resolve_bg_color(p, ctx, bg_attributes & ATTR_PALETTE, bg_color, p->bgp);
    } else {
        index_value = shade_of(p->bgp, bg_color);
        color = resolve_bg_color(p, ctx, 0, bg_color, p->bgp);
    }
    if (pixel_in_frame(p)) {
        const unsigned at = p->line * GB_SCREEN_WIDTH + p->pixel_x;
        p->framebuffer[at] = index_value;
        p->color_framebuffer[at] = color;
    }
}

// One dot of mode 3; true when it produced the last pixel of the line.
bool draw_dot(GBPpu* p, GBContext* ctx, bool native) {
    p->mode_cycles += 1;
    if (p->visible_mode != PPU_MODE_DRAW && p->mode_cycles >= 3) {
        p->visible_mode = PPU_MODE_DRAW;
        ppu_update_stat(p, ctx);
    }
    if (p->start_delay) {
        --p->start_delay;
        return false;
    }
    if (p->stall_dots) {
        --p->stall_dots;
        return false;
    }
    if (window_may_start(p, native) && p->pixel_x == window_start_column(p)) {
        start_window(p);
        return false;
    }
    if (p->sprite_count && charge_sprite_stall(p, native)) return false;
    produce_pixel(p, ctx, native);
    p->pixel_x += 1;
    if (p->window_active) p->window_x = static_cast<uint8_t>(p->window_x + 1);
    if (p->pixel_x >= GB_SCREEN_WIDTH) {
        ppu_finish_dot_transfer(p, ctx);
        return true;
    }
    return false;
}

// Spends start delay and stall dots in one step; they only count down.
uint32_t wait_out_delays(GBPpu* p, GBContext* ctx, uint32_t dots) {
    uint8_t& counter = p->start_delay ? p->start_delay : p->stall_dots;
    const uint32_t n = std::min<uint32_t>(dots, counter);
    counter = static_cast<uint8_t>(counter - n);
    p->mode_cycles += n;
    if (p->visible_mode != PPU_MODE_DRAW && p->mode_cycles >= 3) {
        p->visible_mode = PPU_MODE_DRAW;
        ppu_update_stat(p, ctx);
    }
    return dots - n;
}

// Length of the background span that may start now (0 or 1: per-dot path).
uint32_t span_length(const GBPpu* p, bool native, uint32_t dots) {
    if (dots < 2 || p->visible_mode != PPU_MODE_DRAW || p->pixel_x > 158) return 0;
    uint32_t n = std::min<uint32_t>(dots, 159u - p->pixel_x);
    if (window_may_start(p, native)) {
        const unsigned start = window_start_column(p);
        if (start == p->pixel_x) return 0;
        if (start > p->pixel_x) n = std::min<uint32_t>(n, start - p->pixel_x);
    }
    return std::min<uint32_t>(n, 8u - (current_column(p) & 7));
}

}  // namespace

void ppu_begin_dot_transfer(GBPpu* ppu, GBContext* ctx) {
    ppu->line_registers[0] = ppu->lcdc;
    ppu->line_registers[1] = ppu->scy;
    ppu->line_registers[2] = ppu->scx;
    ppu->line_registers[3] = ppu->bgp;
    ppu->line_registers[4] = ppu->obp0;
    ppu->line_registers[5] = ppu->obp1;
    ppu->line_registers[6] = ppu->wy;
    ppu->line_registers[7] = ppu->wx;

    ppu->sprite_height = (ppu->lcdc & LCDC_OBJ_TALL) ? 16 : 8;
    ppu->sprite_count = 0;
    if (ctx) {
        const int top = ppu->ly + 16;
        for (int i = 0; i < OAM_ENTRIES && ppu->sprite_count < MAX_LINE_SPRITES; ++i) {
            const uint8_t* entry = ctx->oam + 4 * i;
            const int y = entry[0];
            if (y <= top && top < y + ppu->sprite_height) {
                ppu->sprite_oam_index[ppu->sprite_count] = static_cast<uint8_t>(i);
                ppu->sprite_x[ppu->sprite_count] = entry[1];
                ppu->sprite_y[ppu->sprite_count] = entry[0];
                ++ppu->sprite_count;
            }
        }
    }

    ppu->mode_cycles = 0;
    ppu->mode3_dots = 0;
    ppu->pixel_x = 0;
    ppu->start_delay = static_cast<uint8_t>((ppu->scx & 7) + 12);
    ppu->stall_dots = 0;
    ppu->sprite_fetched = 0;
    ppu->tile_fetched = 0;
    ppu->window_active = 0;
    ppu->window_used = 0;
    ppu->window_x = 0;
    if (ppu->ly == ppu->wy) ppu->window_y_reached = 1;
}

void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, uint32_t count) {
    const bool native = gb_is_cgb_native(ctx);
    TileRow row{0, 0, 0};
    if (bg_drawn(ppu, native)) row = fetch_tile_row(ppu, ctx->vram, native);
    uint8_t index_values[4];
    uint16_t colors[4];
    for (uint8_t c = 0; c < 4; ++c) {
        if (native) {
            index_values[c] = c;
            colors[c] = resolve_bg_color(ppu, ctx, row.attributes & ATTR_PALETTE, c, ppu->bgp);
        } else {
            index_values[c] = shade_of(ppu->bgp, c);
            colors[c] = resolve_bg_color(ppu, ctx, 0, c, ppu->bgp);
        }
    }
    if (ppu->line >= GB_SCREEN_HEIGHT) return;
    const unsigned column = current_column(ppu);
    const unsigned first = ppu->pixel_x;
    const unsigned last = std::min<unsigned>(first + count, GB_SCREEN_WIDTH);
    uint8_t* index_out = ppu->framebuffer + ppu->line * GB_SCREEN_WIDTH;
    uint16_t* color_out = ppu->color_framebuffer + ppu->line * GB_SCREEN_WIDTH;
    for (unsigned x = first; x < last; ++x) {
        const uint8_t c = tile_color(row, column + (x - first));
        index_out[x] = index_values[c];
        color_out[x] = colors[c];
    }
}

uint32_t ppu_draw_dots(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const bool native = gb_is_cgb_native(ctx);
    const bool batching = !ppu_force_dot_path;
    const bool spans = batching && ppu->sprite_count == 0 && !(ctx->ppu_trace_file && gbrt_ppu_trace_active(ctx));
    while (dots) {
        if (batching && (ppu->start_delay || ppu->stall_dots)) {
            dots = wait_out_delays(ppu, ctx, dots);
            continue;
        }
        if (spans) {
            const uint32_t n = span_length(ppu, native, dots);
            if (n >= 2) {
                ppu_render_background_span(ppu, ctx, n);
                ppu->pixel_x = static_cast<uint16_t>(ppu->pixel_x + n);
                if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + n);
                ppu->mode_cycles += n;
                dots -= n;
                continue;
            }
        }
        --dots;
        if (draw_dot(ppu, ctx, native)) break;
    }
    return dots;
}
