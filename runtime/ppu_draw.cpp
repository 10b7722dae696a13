// Mode 3: sprite search, start delay, window start, sprite stalls and one
// pixel per dot, with background spans where nothing can change in a run.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "runtime/context.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"

bool ppu_force_dot_path = false;

namespace {

constexpr uint32_t VRAM_BANK_SIZE = 0x2000;
constexpr int MAX_LINE_SPRITES = 10;
constexpr int OAM_ENTRIES = 40;

// Eight colour numbers of one tile row, one per byte, leftmost pixel lowest.
using RowPixels = uint64_t;

constexpr std::array<uint64_t, 256> make_bit_spread() {
    std::array<uint64_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        for (unsigned pixel = 0; pixel < 8; ++pixel) {
            if ((value >> (7 - pixel)) & 1) table[value] |= uint64_t{1} << (8 * pixel);
        }
    }
    return table;
}
constexpr std::array<uint64_t, 256> kBitSpread = make_bit_spread();

inline RowPixels decode_row(uint8_t low, uint8_t high, bool flipped) {
    const RowPixels pixels = kBitSpread[low] | kBitSpread[high] << 1;
    return flipped ? __builtin_bswap64(pixels) : pixels;
}

inline uint8_t pixel_at(RowPixels row, unsigned index) { return static_cast<uint8_t>(row >> (8 * index)) & 3; }

// One row of one background or window tile.
struct TileRow {
    RowPixels pixels;
    uint8_t attributes;
};

inline bool bg_drawn(const GBPpu* p, bool native) { return native || (p->lcdc & LCDC_BG_ON); }

inline unsigned window_start_column(const GBPpu* p) { return static_cast<unsigned>(std::max<int>(p->wx, 7) - 7); }

inline bool window_may_start(const GBPpu* p, bool native) {
    return !p->window_active && p->window_y_reached && (p->lcdc & LCDC_WINDOW_ON) && bg_drawn(p, native) &&
           p->wx <= 166;
}

// Column of the background or window map under the next pixel.
inline unsigned current_column(const GBPpu* p) {
    return p->window_active ? p->window_x : static_cast<unsigned>((p->scx + p->pixel_x) & 0xFF);
}

// Where the line's background (or, once it has started, window) tiles come
// from; fixed while nothing writes the registers, so within one
// ppu_draw_dots call it changes only when the window starts.
struct TileSource {
    const uint8_t* vram;
    unsigned map_row;   // VRAM offset of the map row
    unsigned fine_row;  // row inside the tiles
    bool unsigned_tiles;
    bool native;
};

TileSource tile_source(const GBPpu* p, const uint8_t* vram, bool native) {
    unsigned map_base;
    unsigned row;
    if (p->window_active) {
        map_base = (p->lcdc & LCDC_WINDOW_MAP) ? 0x1C00 : 0x1800;
        row = p->window_line;
    } else {
        map_base = (p->lcdc & LCDC_BG_MAP) ? 0x1C00 : 0x1800;
        row = (p->scy + p->ly) & 0xFF;
    }
    return TileSource{vram, map_base + 32 * (row / 8), row & 7, (p->lcdc & LCDC_TILE_DATA) != 0, native};
}

inline TileRow tile_row(uint32_t bytes) {
    TileRow out;
    out.attributes = static_cast<uint8_t>(bytes);
    out.pixels = decode_row(static_cast<uint8_t>(bytes >> 8), static_cast<uint8_t>(bytes >> 16), out.attributes & ATTR_XFLIP);
    return out;
}

// The line's tiles from one source, by their map column: for each the
// attributes and the tile's two row bytes (attributes lowest), all a
// background tile's pixels depend on.
struct TileBytes {
    const uint8_t* vram;
    const uint8_t* map;         // the map row
    const uint8_t* attributes;  // its attributes (native colour mode), else null
    unsigned row_offset;        // 2 * fine row
    unsigned flipped_offset;    // the same for a vertically flipped tile
    bool unsigned_tiles;

    explicit TileBytes(const TileSource& s)
        : vram(s.vram),
          map(s.vram + s.map_row),
          attributes(s.native ? s.vram + VRAM_BANK_SIZE + s.map_row : nullptr),
          row_offset(2 * s.fine_row),
          flipped_offset(2 * (7 - s.fine_row)),
          unsigned_tiles(s.unsigned_tiles) {}

    // Tile column `tile_column` (0-31) of the map row.
    uint32_t at(unsigned tile_column) const {
        const uint8_t tile = map[tile_column];
        const uint8_t attr = attributes ? attributes[tile_column] : 0;
        unsigned data = unsigned_tiles ? 16u * tile : static_cast<unsigned>(0x1000 + 16 * static_cast<int8_t>(tile));
        data += (attr & ATTR_YFLIP) ? flipped_offset : row_offset;
        if (attr & ATTR_BANK) data += VRAM_BANK_SIZE;
        return attr | uint32_t(vram[data]) << 8 | uint32_t(vram[data + 1]) << 16;
    }
};

inline TileRow fetch_tile_row(const TileSource& source, unsigned column) {
    return tile_row(TileBytes(source).at((column & 0xFF) / 8));
}

inline uint8_t shade_of(uint8_t palette_register, uint8_t color_number) {
    return (palette_register >> (2 * color_number)) & 3;
}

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
    const bool charged_here = native || (p->lcdc & LCDC_OBJ_ON);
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

// What one ppu_draw_dots call may keep between dots: nothing outside the
// picture processor changes registers, VRAM or OAM during one call.
struct DotPathCache {
    TileSource source;
    TileRow row;
    bool row_valid;
    int next_stall_pixel;  // smallest max(X - 8, 0) of the sprites not yet charged
    int sprites_left;      // leftmost pixel any sprite of the line covers
    int sprites_right;     // one past the rightmost
    uint16_t sprite_rows_ready;
    RowPixels sprite_rows[MAX_LINE_SPRITES];
    uint8_t sprite_attributes[MAX_LINE_SPRITES];
};

constexpr int NO_PIXEL = 1 << 20;

int next_stall_pixel(const GBPpu* p) {
    int next = NO_PIXEL;
    const int count = std::min<int>(p->sprite_count, MAX_LINE_SPRITES);
    for (int i = 0; i < count; ++i) {
        const int x = p->sprite_x[i];
        if (!(p->sprite_fetched & (1u << i)) && x <= 167) next = std::min(next, std::max(x - 8, 0));
    }
    return next;
}

void init_cache(DotPathCache& cache, const GBPpu* p, const GBContext* ctx, bool native) {
    cache.source = tile_source(p, ctx->vram, native);
    cache.row_valid = false;
    cache.next_stall_pixel = next_stall_pixel(p);
    cache.sprites_left = NO_PIXEL;
    cache.sprites_right = -NO_PIXEL;
    cache.sprite_rows_ready = 0;
    const int count = std::min<int>(p->sprite_count, MAX_LINE_SPRITES);
    for (int i = 0; i < count; ++i) {
        cache.sprites_left = std::min(cache.sprites_left, p->sprite_x[i] - 8);
        cache.sprites_right = std::max(cache.sprites_right, int(p->sprite_x[i]));
    }
}

// The line's row of sprite i, horizontal flip applied; 0 (transparent) when off the sprite.
RowPixels sprite_row(const GBPpu* p, const GBContext* ctx, bool native, int i, DotPathCache& cache) {
    const uint16_t bit = static_cast<uint16_t>(1u << i);
    if (cache.sprite_rows_ready & bit) return cache.sprite_rows[i];
    cache.sprite_rows_ready |= bit;
    cache.sprite_rows[i] = 0;
    cache.sprite_attributes[i] = 0;
    const int index = p->sprite_oam_index[i];
    if (index >= OAM_ENTRIES) return 0;
    const uint8_t* entry = ctx->oam + 4 * index;
    const uint8_t attributes = entry[3];
    cache.sprite_attributes[i] = attributes;
    const int height = p->sprite_height;
    int row = p->ly + 16 - p->sprite_y[i];
    if (attributes & ATTR_YFLIP) row = height - 1 - row;
    if (row < 0 || row >= height) return 0;
    uint8_t tile = entry[2];
    if (height == 16) tile &= 0xFE;
    unsigned address = (16u * tile + 2u * static_cast<unsigned>(row)) % VRAM_BANK_SIZE;
    if (native && (attributes & ATTR_BANK)) address += VRAM_BANK_SIZE;
    cache.sprite_rows[i] = decode_row(ctx->vram[address], ctx->vram[address + 1], attributes & ATTR_XFLIP);
    return cache.sprite_rows[i];
}

// The winning opaque sprite pixel of each column of a run (colour 0: none).
struct SpriteLayer {
    uint8_t color[GB_SCREEN_WIDTH];
    uint8_t attributes[GB_SCREEN_WIDTH];
    uint8_t x[GB_SCREEN_WIDTH];      // X byte of the winner
    uint8_t index[GB_SCREEN_WIDTH];  // OAM entry of the winner
};

// Fills the layer for pixels [first, first + count); false when no sprite
// pixel is opaque there. Sprites are taken in search order: with X priority
// a later one wins with a smaller X (or the same X and a smaller entry),
// with OAM priority the first opaque one wins.
bool build_sprite_layer(const GBPpu* p, const GBContext* ctx, bool native, DotPathCache& cache, int first, int count,
                        SpriteLayer& layer) {
    const int end = first + count;
    if (end <= cache.sprites_left || first >= cache.sprites_right) return false;
    const bool x_priority = !native || p->opri != 0;
    bool any = false;
    const int sprites = std::min<int>(p->sprite_count, MAX_LINE_SPRITES);
    for (int i = 0; i < sprites; ++i) {
        const int x = p->sprite_x[i];
        const int left = x - 8;
        const int from = std::max(first, left);
        const int to = std::min(end, left + 8);
        if (from >= to) continue;
        const RowPixels row = sprite_row(p, ctx, native, i, cache);
        if (row == 0) continue;
        if (!any) {
            std::memset(layer.color, 0, size_t(count));
            any = true;
        }
        const uint8_t index = p->sprite_oam_index[i];
        for (int px = from; px < to; ++px) {
            const uint8_t color = pixel_at(row, unsigned(px - left));
            if (color == 0) continue;
            const int slot = px - first;
            if (layer.color[slot] != 0 &&
                !(x_priority && (x < layer.x[slot] || (x == layer.x[slot] && index < layer.index[slot])))) {
                continue;
            }
            layer.color[slot] = color;
            layer.attributes[slot] = cache.sprite_attributes[i];
            layer.x[slot] = uint8_t(x);
            layer.index[slot] = index;
        }
    }
    return any;
}

void render_span(GBPpu* p, GBContext* ctx, bool native, const TileSource& source, uint32_t count);

// Forgets what a record says of the tile slots that hold pixels [first,
// end): another path or layer draws there.
void forget_slots(GBDrawnLine& record, int first, int end) {
    if (!record.valid || first >= end) return;
    const int fine = record.column_offset & 7;
    const int from = (first + fine) / 8;
    const int to = std::min((end - 1 + fine) / 8, GB_LINE_TILE_SLOTS - 1);
    if (from <= to) record.slots_drawn &= ~(((2u << to) - 1) & ~((1u << from) - 1));
}

void forget_slots(GBPpu* p, GBContext* ctx, int first, int end) {
    if (!ctx->drawn_lines || p->line >= GB_SCREEN_HEIGHT) return;
    for (GBDrawnLine& record : ctx->drawn_lines->lines[p->line]) forget_slots(record, first, end);
}

// Produces `count` pixels from pixel_x on, a sprite's pixels among them, one
// at a time; as produce_pixels.
void produce_mixed_pixels(GBPpu* p, GBContext* ctx, bool native, DotPathCache& cache, uint32_t count) {
    const bool bg_on = bg_drawn(p, native);
    const bool sprites_on = p->sprite_count && (p->lcdc & LCDC_OBJ_ON);
    const bool bg_priority_possible = !native || (p->lcdc & LCDC_BG_ON);
    const bool window = p->window_active;
    const bool in_frame = p->line < GB_SCREEN_HEIGHT;
    uint8_t* index_out = p->framebuffer + (in_frame ? p->line : 0) * GB_SCREEN_WIDTH;
    uint16_t* color_out = p->color_framebuffer + (in_frame ? p->line : 0) * GB_SCREEN_WIDTH;
    const int first = p->pixel_x;
    const int end = first + int(count);
    if (in_frame) {
        forget_slots(p, ctx, first, std::min(end, GB_SCREEN_WIDTH));
    } else if (ctx->drawn_lines) {
        for (GBDrawnLine& record : ctx->drawn_lines->lines[0]) record.valid = 0;
    }

    SpriteLayer layer;
    const bool sprites = sprites_on && build_sprite_layer(p, ctx, native, cache, first, int(count), layer);

    // Outside native colour mode the shades and colours of the palette registers.
    uint8_t bg_index[4], obj_index[2][4];
    uint16_t bg_rgb[4], obj_rgb[2][4];
    if (!native) {
        for (uint8_t c = 0; c < 4; ++c) {
            bg_index[c] = shade_of(p->bgp, c);
            bg_rgb[c] = resolve_bg_color(p, ctx, 0, c, p->bgp);
            obj_index[0][c] = shade_of(p->obp0, c);
            obj_index[1][c] = shade_of(p->obp1, c);
            obj_rgb[0][c] = resolve_obj_color(p, ctx, 0, c, p->obp0);
            obj_rgb[1][c] = resolve_obj_color(p, ctx, 1, c, p->obp1);
        }
    }

    int x = first;
    unsigned column = window ? p->window_x : (p->scx + unsigned(first)) & 0xFF;
    while (x < end) {
        // One stretch of a single tile.
        const int stretch_start = x;
        if (bg_on && (!cache.row_valid || (column & 7) == 0)) {
            cache.row = fetch_tile_row(cache.source, column);
            cache.row_valid = true;
        }
        const int stretch_end = std::min(end, x + int(8 - (column & 7)));
        RowPixels pixels = bg_on ? cache.row.pixels >> (8 * (column & 7)) : 0;
        const uint8_t bg_attributes = bg_on ? cache.row.attributes : 0;
        const uint16_t* bg_palette = p->bg_palette_ram + (bg_attributes & ATTR_PALETTE_MASK) * 4;
        uint64_t stretch_sprites = 0;
        if (sprites) std::memcpy(&stretch_sprites, layer.color + (x - first), size_t(stretch_end - x));
        if (in_frame && stretch_end <= GB_SCREEN_WIDTH && stretch_sprites == 0) {
            // No sprite pixel in this stretch: the background alone.
            for (; x < stretch_end; ++x, pixels >>= 8) {
                const uint8_t bg_color = pixels & 3;
                index_out[x] = native ? bg_color : bg_index[bg_color];
                color_out[x] = native ? bg_palette[bg_color] : bg_rgb[bg_color];
            }
            column = (column + unsigned(stretch_end - stretch_start)) & 0xFF;
            continue;
        }
        for (; x < stretch_end; ++x, pixels >>= 8) {
            const uint8_t bg_color = pixels & 3;
            uint8_t index_value;
            uint16_t color;
            const int slot = x - first;
            const uint8_t sprite_color = sprites ? layer.color[slot] : 0;
            bool sprite_wins = sprite_color != 0;
            if (sprite_wins && bg_color != 0 && bg_priority_possible) {
                const uint8_t behind = native ? (bg_attributes | layer.attributes[slot]) : layer.attributes[slot];
                sprite_wins = !(behind & ATTR_PRIORITY);
            }
            if (sprite_wins) {
                const uint8_t attributes = layer.attributes[slot];
                if (native) {
                    index_value = sprite_color;
                    color = p->obj_palette_ram[(attributes & ATTR_PALETTE_MASK) * 4 + sprite_color];
                } else {
                    const int second = (attributes & ATTR_DMG_PALETTE) ? 1 : 0;
                    index_value = obj_index[second][sprite_color];
                    color = obj_rgb[second][sprite_color];
                }
            } else if (native) {
                index_value = bg_color;
                color = bg_palette[bg_color];
            } else {
                index_value = bg_index[bg_color];
                color = bg_rgb[bg_color];
            }
            if (in_frame && x < GB_SCREEN_WIDTH) {
                index_out[x] = index_value;
                color_out[x] = color;
            }
        }
        column = (column + unsigned(stretch_end - stretch_start)) & 0xFF;
    }
    p->pixel_x = static_cast<uint16_t>(x);
    if (window) p->window_x = static_cast<uint8_t>(p->window_x + count);
}

// Produces `count` pixels from pixel_x on, none of which starts the window or
// charges a sprite; pixel_x and window_x advance, mode_cycles is the caller's.
// Where no sprite of the line reaches, they are background pixels, drawn as a
// span.
void produce_pixels(GBPpu* p, GBContext* ctx, bool native, DotPathCache& cache, uint32_t count) {
    const int first = p->pixel_x;
    const int end = first + int(count);
    if (p->line >= GB_SCREEN_HEIGHT) {
        produce_mixed_pixels(p, ctx, native, cache, count);
        return;
    }
    const auto background = [&](int n) {
        render_span(p, ctx, native, cache.source, uint32_t(n));
        cache.row_valid = false;
        p->pixel_x = static_cast<uint16_t>(p->pixel_x + n);
        if (p->window_active) p->window_x = static_cast<uint8_t>(p->window_x + n);
    };
    const bool sprites_on = p->sprite_count && (p->lcdc & LCDC_OBJ_ON);
    if (!sprites_on) {
        background(int(count));
        return;
    }
    const int left = std::clamp(cache.sprites_left, first, end);
    const int right = std::clamp(cache.sprites_right, left, end);
    if (left > first) background(left - first);
    if (right > left) produce_mixed_pixels(p, ctx, native, cache, uint32_t(right - left));
    if (end > right) background(end - right);
}

// One dot of mode 3; true when it produced the last pixel of the line.
bool draw_dot(GBPpu* p, GBContext* ctx, bool native, DotPathCache& cache) {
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
        cache.source = tile_source(p, ctx->vram, native);
        cache.row_valid = false;
        return false;
    }
    if (p->pixel_x == cache.next_stall_pixel) {
        const bool stalled = charge_sprite_stall(p, native);
        cache.next_stall_pixel = next_stall_pixel(p);
        if (stalled) return false;
    }
    produce_pixels(p, ctx, native, cache, 1);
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

// Length of the background span that may start now (0 or 1: per-dot path):
// up to the window start or the end of the line, across tiles.
uint32_t span_length(const GBPpu* p, bool native, uint32_t dots) {
    if (dots < 2 || p->visible_mode != PPU_MODE_DRAW || p->pixel_x > 158) return 0;
    uint32_t n = std::min<uint32_t>(dots, uint32_t(GB_SCREEN_WIDTH) - p->pixel_x);
    if (window_may_start(p, native)) {
        const unsigned start = window_start_column(p);
        if (start == p->pixel_x) return 0;
        if (start > p->pixel_x) n = std::min<uint32_t>(n, start - p->pixel_x);
    }
    return n;
}

// Pixels the dot path may produce back to back from now: none of them starts
// the window, charges a sprite or ends the line.
uint32_t pixel_run_length(const GBPpu* p, bool native, const DotPathCache& cache, uint32_t dots) {
    if (p->visible_mode != PPU_MODE_DRAW) return 0;
    int limit = std::min(GB_SCREEN_WIDTH - 1, cache.next_stall_pixel);
    if (window_may_start(p, native)) limit = std::min(limit, int(window_start_column(p)));
    if (limit <= p->pixel_x) return 0;
    return std::min<uint32_t>(dots, uint32_t(limit - p->pixel_x));
}

// The line's record of what its spans drew, made to hold this span's source
// and palette; null without records.
GBDrawnLine* drawn_line(GBPpu* p, GBContext* ctx, bool native, bool bg_on, const TileSource& source,
                        unsigned column, const uint8_t shades[4], const uint16_t colors[4]) {
    if (!ctx->drawn_lines) return nullptr;
    GBDrawnLine& line = ctx->drawn_lines->lines[p->line][p->window_active ? 1 : 0];
    const uint8_t column_offset = static_cast<uint8_t>(column - p->pixel_x);
    const bool same = line.valid && line.native == native && line.bg_on == bg_on &&
                      line.unsigned_tiles == source.unsigned_tiles && line.fine_row == source.fine_row &&
                      line.map_row == source.map_row && line.column_offset == column_offset &&
                      (native ? std::memcmp(line.bg_palette, p->bg_palette_ram, sizeof line.bg_palette) == 0
                              : std::memcmp(line.shades, shades, 4) == 0 && std::memcmp(line.colors, colors, 8) == 0);
    if (!same) {
        line.valid = 1;
        line.native = native;
        line.bg_on = bg_on;
        line.unsigned_tiles = source.unsigned_tiles;
        line.fine_row = static_cast<uint8_t>(source.fine_row);
        line.map_row = static_cast<uint16_t>(source.map_row);
        line.column_offset = column_offset;
        if (native) {
            std::memcpy(line.bg_palette, p->bg_palette_ram, sizeof line.bg_palette);
        } else {
            std::memcpy(line.shades, shades, 4);
            std::memcpy(line.colors, colors, 8);
        }
        line.slots_drawn = 0;
    }
    return &line;
}

// Background or window pixels from pixel_x on, a tile at a time; a tile slot
// the line's record shows drawn from the same bytes is left as it is.
void render_span(GBPpu* p, GBContext* ctx, bool native, const TileSource& source, uint32_t count) {
    if (p->line >= GB_SCREEN_HEIGHT) return;
    const bool bg_on = bg_drawn(p, native);
    uint8_t index_values[4] = {};
    uint16_t colors[4] = {};
    if (!native) {
        for (uint8_t c = 0; c < 4; ++c) {
            index_values[c] = shade_of(p->bgp, c);
            colors[c] = resolve_bg_color(p, ctx, 0, c, p->bgp);
        }
    }
    uint8_t* index_out = p->framebuffer + p->line * GB_SCREEN_WIDTH;
    uint16_t* color_out = p->color_framebuffer + p->line * GB_SCREEN_WIDTH;
    unsigned x = p->pixel_x;
    const unsigned last = std::min<unsigned>(x + count, GB_SCREEN_WIDTH);
    unsigned column = current_column(p);
    GBDrawnLine* drawn = drawn_line(p, ctx, native, bg_on, source, column, index_values, colors);
    if (drawn) forget_slots(ctx->drawn_lines->lines[p->line][p->window_active ? 0 : 1], int(x), int(last));
    // Tile slot s of the line holds the pixels x with (x + fine) / 8 = s, from
    // map tile column first_tile + s.
    const unsigned fine = (column - x) & 7;
    const unsigned first_tile = ((column - x) & 0xFF) / 8;
    const TileBytes tiles(source);
    const unsigned slots = fine ? GB_LINE_TILE_SLOTS : GB_LINE_TILE_SLOTS - 1;
    if (drawn && x == 0 && last == GB_SCREEN_WIDTH && drawn->slots_drawn == (1u << slots) - 1) {
        // The whole line, drawn before: unchanged unless a tile's bytes are.
        unsigned s = 0;
        while (s < slots && drawn->tiles[s] == (bg_on ? tiles.at((first_tile + s) & 31) : 0)) ++s;
        if (s == slots) return;
    }
    while (x < last) {
        const unsigned slot_end = x + 8 - (column & 7);
        const unsigned stretch_end = std::min(last, slot_end);
        const unsigned slot = (x + fine) / 8;
        const uint32_t bytes = bg_on ? tiles.at((first_tile + slot) & 31) : 0;
        const uint32_t bit = 1u << slot;
        // The stretch covers the slot from its first pixel in the line to its last.
        const bool whole_slot =
            ((column & 7) == 0 || x == 0) && (stretch_end == slot_end || stretch_end == GB_SCREEN_WIDTH);
        if (drawn && whole_slot) {
            if ((drawn->slots_drawn & bit) && drawn->tiles[slot] == bytes) {
                column += stretch_end - x;
                x = stretch_end;
                continue;
            }
            drawn->slots_drawn |= bit;
            drawn->tiles[slot] = bytes;
        } else if (drawn) {
            drawn->slots_drawn &= ~bit;
        }
        const TileRow row = tile_row(bytes);
        RowPixels pixels = row.pixels >> (8 * (column & 7));
        const uint16_t* palette = native ? p->bg_palette_ram + (row.attributes & ATTR_PALETTE_MASK) * 4 : colors;
        column += stretch_end - x;
        if (stretch_end - x == 8) {
            // A whole tile, unrolled; in native colour mode the colour
            // numbers are the row's bytes.
            if (native && std::endian::native == std::endian::little) {
                std::memcpy(index_out + x, &pixels, 8);
#pragma GCC unroll 8
                for (unsigned k = 0; k < 8; ++k, pixels >>= 8) color_out[x + k] = palette[pixels & 3];
            } else {
#pragma GCC unroll 8
                for (unsigned k = 0; k < 8; ++k, pixels >>= 8) {
                    const unsigned c = pixels & 3;
                    index_out[x + k] = native ? uint8_t(c) : index_values[c];
                    color_out[x + k] = palette[c];
                }
            }
            x += 8;
            continue;
        }
        for (; x < stretch_end; ++x, pixels >>= 8) {
            const uint8_t c = pixels & 3;
            index_out[x] = native ? c : index_values[c];
            color_out[x] = palette[c];
        }
    }
}

// The line's sprites into sprite_oam_index, sprite_x and sprite_y: the
// first ten whose rows include LY. A line searched before with OAM as it is
// now takes that search's result.
int search_sprites(GBPpu* ppu, GBContext* ctx, int height) {
    if (!ctx) return 0;
    GBDrawnLines* records = ctx->drawn_lines;
    GBLineSprites* kept = nullptr;
    if (records && ppu->ly < GB_SCREEN_HEIGHT) {
        if (!records->searched_oam_valid || std::memcmp(records->searched_oam, ctx->oam, GB_OAM_SIZE) != 0) {
            std::memcpy(records->searched_oam, ctx->oam, GB_OAM_SIZE);
            records->searched_oam_valid = 1;
            for (GBLineSprites& search : records->searches) search.valid = 0;
        }
        kept = &records->searches[ppu->ly];
        if (kept->valid && kept->height == height) {
            std::memcpy(ppu->sprite_oam_index, kept->oam_index, kept->count);
            std::memcpy(ppu->sprite_x, kept->x, kept->count);
            std::memcpy(ppu->sprite_y, kept->y, kept->count);
            return kept->count;
        }
    }
    int found = 0;
    // Y - 16 <= LY < Y - 16 + height, as one unsigned comparison.
    const unsigned top = ppu->ly + 16u;
    const uint8_t* oam = ctx->oam;
#pragma GCC unroll 4
    for (int i = 0; i < OAM_ENTRIES; ++i) {
        const uint8_t* entry = oam + 4 * i;
        if (top - entry[0] >= unsigned(height)) continue;
        ppu->sprite_oam_index[found] = static_cast<uint8_t>(i);
        ppu->sprite_x[found] = entry[1];
        ppu->sprite_y[found] = entry[0];
        if (++found == MAX_LINE_SPRITES) break;
    }
    if (kept) {
        kept->valid = 1;
        kept->height = static_cast<uint8_t>(height);
        kept->count = static_cast<uint8_t>(found);
        std::memcpy(kept->oam_index, ppu->sprite_oam_index, size_t(found));
        std::memcpy(kept->x, ppu->sprite_x, size_t(found));
        std::memcpy(kept->y, ppu->sprite_y, size_t(found));
    }
    return found;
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

    const int height = (ppu->lcdc & LCDC_OBJ_TALL) ? 16 : 8;
    ppu->sprite_height = static_cast<uint8_t>(height);
    ppu->sprite_count = static_cast<uint8_t>(search_sprites(ppu, ctx, height));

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

void ppu_forget_drawn_lines(GBContext* ctx) {
    if (!ctx->drawn_lines) return;
    for (auto& layers : ctx->drawn_lines->lines) {
        for (GBDrawnLine& record : layers) record.valid = 0;
    }
    ctx->drawn_lines->searched_oam_valid = 0;
}

void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, uint32_t count) {
    const bool native = gb_is_cgb_native(ctx);
    render_span(ppu, ctx, native, tile_source(ppu, ctx->vram, native), count);
}

uint32_t ppu_draw_dots(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const bool native = gb_is_cgb_native(ctx);
    const bool batching = !ppu_force_dot_path;
    const bool spans = batching && ppu->sprite_count == 0 && !(ctx->ppu_trace_file && gbrt_ppu_trace_active(ctx));
    DotPathCache cache;
    init_cache(cache, ppu, ctx, native);
    while (dots) {
        if (batching) {
            if (ppu->start_delay || ppu->stall_dots) {
                dots = wait_out_delays(ppu, ctx, dots);
                continue;
            }
            const uint32_t span = spans ? span_length(ppu, native, dots) : 0;
            if (span >= 2) {
                render_span(ppu, ctx, native, cache.source, span);
                cache.row_valid = false;
                ppu->pixel_x = static_cast<uint16_t>(ppu->pixel_x + span);
                if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + span);
                ppu->mode_cycles += span;
                dots -= span;
                if (ppu->pixel_x >= GB_SCREEN_WIDTH) {
                    // The last pixel's dot, as the per-dot path ends the line.
                    ppu_finish_dot_transfer(ppu, ctx);
                    break;
                }
                continue;
            }
            const uint32_t run = pixel_run_length(ppu, native, cache, dots);
            if (run) {
                produce_pixels(ppu, ctx, native, cache, run);
                ppu->mode_cycles += run;
                dots -= run;
                continue;
            }
        }
        --dots;
        if (draw_dot(ppu, ctx, native, cache)) break;
    }
    return dots;
}
