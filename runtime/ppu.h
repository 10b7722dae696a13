// Picture processor: dot-level LCD timing, registers and drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

constexpr int GB_SCREEN_WIDTH = 160;
constexpr int GB_SCREEN_HEIGHT = 144;
constexpr int GB_SCREEN_PIXELS = GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT;

// One flat record; savestates store it byte for byte, so the layout is fixed.
struct GBPpu {
    uint8_t lcdc;
    uint8_t stat;
    uint8_t scy;
    uint8_t scx;
    uint8_t ly;
    uint8_t line;
    uint8_t lyc;
    uint8_t dma;
    uint8_t bgp;
    uint8_t obp0;
    uint8_t obp1;
    uint8_t wy;
    uint8_t wx;
    uint8_t bgpi;
    uint8_t obpi;
    uint8_t opri;
    uint8_t line_registers[8];  // LCDC SCY SCX BGP OBP0 OBP1 WY WX at mode-3 start
    uint8_t stat_irq_state;
    uint8_t pad_19[3];
    uint32_t mode;
    uint8_t visible_mode;
    uint8_t irq_mode;
    uint8_t vblank_oam_source;
    uint8_t lcd_startup;
    uint32_t mode_cycles;
    uint16_t mode3_dots;
    uint16_t hblank_dots;
    uint16_t pixel_x;
    uint8_t start_delay;
    uint8_t stall_dots;
    uint8_t sprite_count;
    uint8_t sprite_oam_index[10];
    uint8_t sprite_x[10];
    uint8_t sprite_y[10];
    uint8_t sprite_height;
    uint16_t sprite_fetched;
    uint8_t pad_52[6];
    uint64_t tile_fetched;
    uint8_t window_line;
    uint8_t window_triggered;
    uint8_t window_y_reached;
    uint8_t window_active;
    uint8_t window_used;
    uint8_t window_x;
    uint8_t framebuffer[GB_SCREEN_PIXELS];
    uint16_t color_framebuffer[GB_SCREEN_PIXELS];
    uint8_t pad_10e66[2];
    uint32_t rgb_framebuffer[GB_SCREEN_PIXELS];
    uint16_t bg_palette_ram[32];
    uint16_t obj_palette_ram[32];
    uint8_t frame_ready;
    uint8_t pad_276e9[7];
};

static_assert(sizeof(GBPpu) == 161520);
static_assert(offsetof(GBPpu, line_registers) == 0x10);
static_assert(offsetof(GBPpu, stat_irq_state) == 0x18);
static_assert(offsetof(GBPpu, mode) == 0x1C);
static_assert(offsetof(GBPpu, visible_mode) == 0x20);
static_assert(offsetof(GBPpu, lcd_startup) == 0x23);
static_assert(offsetof(GBPpu, mode_cycles) == 0x24);
static_assert(offsetof(GBPpu, mode3_dots) == 0x28);
static_assert(offsetof(GBPpu, hblank_dots) == 0x2A);
static_assert(offsetof(GBPpu, pixel_x) == 0x2C);
static_assert(offsetof(GBPpu, start_delay) == 0x2E);
static_assert(offsetof(GBPpu, stall_dots) == 0x2F);
static_assert(offsetof(GBPpu, sprite_count) == 0x30);
static_assert(offsetof(GBPpu, sprite_oam_index) == 0x31);
static_assert(offsetof(GBPpu, sprite_x) == 0x3B);
static_assert(offsetof(GBPpu, sprite_y) == 0x45);
static_assert(offsetof(GBPpu, sprite_height) == 0x4F);
static_assert(offsetof(GBPpu, sprite_fetched) == 0x50);
static_assert(offsetof(GBPpu, tile_fetched) == 0x58);
static_assert(offsetof(GBPpu, window_line) == 0x60);
static_assert(offsetof(GBPpu, window_x) == 0x65);
static_assert(offsetof(GBPpu, framebuffer) == 0x66);
static_assert(offsetof(GBPpu, color_framebuffer) == 0x5A66);
static_assert(offsetof(GBPpu, rgb_framebuffer) == 0x10E68);
static_assert(offsetof(GBPpu, bg_palette_ram) == 0x27668);
static_assert(offsetof(GBPpu, obj_palette_ram) == 0x276A8);
static_assert(offsetof(GBPpu, frame_ready) == 0x276E8);

// Internal modes.
constexpr uint8_t PPU_MODE_HBLANK = 0;
constexpr uint8_t PPU_MODE_VBLANK = 1;
constexpr uint8_t PPU_MODE_OAM = 2;
constexpr uint8_t PPU_MODE_DRAW = 3;

void ppu_init(GBPpu* ppu);
void ppu_reset(GBPpu* ppu, GBContext* ctx);
void ppu_tick(GBPpu* ppu, GBContext* ctx, uint32_t dots);
uint8_t ppu_read_register(const GBPpu* ppu, uint16_t address);
void ppu_write_register(GBPpu* ppu, GBContext* ctx, uint16_t address, uint8_t value);
void ppu_clear_frame_ready(GBPpu* ppu);
const uint32_t* ppu_get_framebuffer(const GBPpu* ppu);
void check_stat_interrupt(GBPpu* ppu, GBContext* ctx, const char* reason);
void update_stat_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx);
void ppu_begin_dot_transfer(GBPpu* ppu, GBContext* ctx);

// LCD on/off bookkeeping, called when a write changes LCDC bit 7.
void gbrt_note_lcd_transition(GBContext* ctx, bool switched_on, uint8_t old_lcdc, uint8_t new_lcdc, uint8_t ly,
                              uint32_t mode);
const char* gbrt_ppu_mode_name(uint32_t mode);

// Drawing and colours.
void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, uint32_t count);

// What the background spans last drew on a line: the tiles' bytes and where
// they stood. A span that would draw a whole tile slot from the same bytes,
// palette memory and position leaves the frame buffers alone, since they hold
// those pixels already. Kept beside the picture processor's record (not in
// savestates); what anything else draws on a line is forgotten there.
constexpr int GB_LINE_TILE_SLOTS = GB_SCREEN_WIDTH / 8 + 1;
struct GBDrawnLine {
    uint8_t valid;
    // The source and palette of the span: equal ones draw equal pixels from
    // equal tiles.
    uint8_t native, bg_on, unsigned_tiles, fine_row, column_offset;
    uint16_t map_row;
    uint8_t shades[4];        // outside native colour mode
    uint16_t colors[4];       // outside native colour mode
    uint16_t bg_palette[32];  // native colour mode
    uint32_t slots_drawn;  // bit per tile slot drawn whole from the bytes below
    // Per slot: the tile's attributes and its two row bytes (attributes lowest).
    uint32_t tiles[GB_LINE_TILE_SLOTS];
};
// The sprite search of a line: the sprites found for one OAM content.
struct GBLineSprites {
    uint8_t valid;
    uint8_t height;
    uint8_t count;
    uint8_t oam_index[10];
    uint8_t x[10];
    uint8_t y[10];
};

// Per line a record for the background and one for the window, each
// forgetting the slots where the other (or a sprite's path) draws; and the
// sprite searches of the lines while OAM holds what it held at them.
struct GBDrawnLines {
    GBDrawnLine lines[GB_SCREEN_HEIGHT][2];
    uint8_t searched_oam_valid;
    uint8_t searched_oam[160];
    GBLineSprites searches[GB_SCREEN_HEIGHT];
};
// Forgets every line (the frame buffers were replaced).
void ppu_forget_drawn_lines(GBContext* ctx);
// Colour of a background or sprite pixel (palette: attribute palette in
// native colour mode, 0/1 for OBP0/OBP1 otherwise). Inline: used per pixel.
inline uint16_t resolve_bg_color(const GBPpu* ppu, const GBContext* ctx, uint8_t palette, uint8_t color_number,
                                 uint8_t bgp);
inline uint16_t resolve_obj_color(const GBPpu* ppu, const GBContext* ctx, uint8_t palette, uint8_t color_number,
                                  uint8_t obp);
// Fills rgb_framebuffer from color_framebuffer.
void convert_to_rgb(GBPpu* ppu);
// The same, converting only the rows that changed since the context's last
// conversion.
void ppu_convert_frame(GBPpu* ppu, GBContext* ctx);

// Shared between the picture-processor units.
// STAT recomposed from visible_mode, LY and LYC, mirrored to $FF41/$FF44.
void ppu_update_stat(GBPpu* ppu, GBContext* ctx);
// Runs mode 3 for up to `dots` dots; returns the dots left when mode 3 ended.
uint32_t ppu_draw_dots(GBPpu* ppu, GBContext* ctx, uint32_t dots);
// The dot that produced pixel 159: line lengths, trace, change to HBlank.
void ppu_finish_dot_transfer(GBPpu* ppu, GBContext* ctx);
// Frame buffers and palette memory as after power-on for the context's model.
void ppu_reset_colors(GBPpu* ppu, const GBContext* ctx);
// Compatibility palette combination (0-50) chosen from a cartridge header.
uint8_t ppu_compat_palette_combination(const uint8_t* rom, uint64_t rom_size);
void ppu_load_compat_palettes(GBPpu* ppu, uint8_t combination);

extern const uint16_t dmg_palette_rgb555[4];

// Test hook: when set, mode 3 runs strictly dot by dot (no spans, no batched
// delays) so tests can compare both paths. Off in normal runs.
extern bool ppu_force_dot_path;

// Dots until the next event that changes anything but the position inside
// the current mode; $FFFFFFFF while the LCD is off.
uint32_t ppu_dots_until_event(const GBPpu* ppu, const GBContext* ctx);

inline uint16_t resolve_bg_color(const GBPpu* ppu, const GBContext* ctx, uint8_t palette, uint8_t color_number,
                                 uint8_t bgp) {
    const uint8_t shade = (bgp >> (2 * (color_number & 3))) & 3;
    if (!ctx || !gb_is_cgb(ctx)) return dmg_palette_rgb555[shade];
    if (ctx->config.cgb_compatibility_mode) return ppu->bg_palette_ram[shade];
    return ppu->bg_palette_ram[(palette & 7) * 4 + (color_number & 3)];
}

inline uint16_t resolve_obj_color(const GBPpu* ppu, const GBContext* ctx, uint8_t palette, uint8_t color_number,
                                  uint8_t obp) {
    const uint8_t shade = (obp >> (2 * (color_number & 3))) & 3;
    if (!ctx || !gb_is_cgb(ctx)) return dmg_palette_rgb555[shade];
    if (ctx->config.cgb_compatibility_mode) return ppu->obj_palette_ram[(palette & 1) * 4 + shade];
    return ppu->obj_palette_ram[(palette & 7) * 4 + (color_number & 3)];
}
