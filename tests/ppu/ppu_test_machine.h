// A machine driven only through the picture processor: dot-exact stepping,
// register writes and small helpers to build scenes in VRAM and OAM.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/ppu.h"

enum class Model { Dmg, CgbNative, CgbCompat };

const char* model_name(Model model);
inline void PrintTo(Model model, std::ostream* os) { *os << model_name(model); }

class PpuMachine {
public:
    explicit PpuMachine(Model model);
    ~PpuMachine();
    PpuMachine(const PpuMachine&) = delete;
    PpuMachine& operator=(const PpuMachine&) = delete;

    GBContext* ctx = nullptr;
    GBPpu* ppu = nullptr;

    void tick(uint32_t dots) { ppu_tick(ppu, ctx, dots); }
    void write(uint16_t address, uint8_t value) { ppu_write_register(ppu, ctx, address, value); }
    uint8_t read(uint16_t address) const { return ppu_read_register(ppu, address); }
    uint8_t stat() const { return ctx->io[0x41]; }
    uint8_t stat_mode() const { return ctx->io[0x41] & 3; }
    uint8_t if_register() const { return ctx->io[0x0F]; }
    void clear_if() { ctx->io[0x0F] = 0; }

    // Dot by dot until the given line has just begun (its dot 0).
    void run_to_line_start(uint8_t line);
    // Dot by dot until the given line is at the given dot (dots since the line began).
    void run_to(uint8_t line, uint32_t dot);
    // Dots elapsed since the current line began.
    uint32_t dot_in_line() const { return dot_in_line_; }
    // One dot, keeping the line clock.
    void step();

    // Switches the LCD off and on, then runs to the start of frame line 0.
    void restart_lcd_at_frame_start();

    // Scene helpers (VRAM bank 0 unless noted).
    void set_tile_solid(int bank, int tile, uint8_t color_number);  // tile at $8000 + 16 * tile
    void fill_bg_map(uint16_t map_base, uint8_t tile);               // $9800 or $9C00
    void fill_bg_attributes(uint16_t map_base, uint8_t attributes);  // bank 1
    void set_sprite(int index, int x, int y, uint8_t tile, uint8_t attributes);
    void hide_all_sprites();
    void set_bg_palette_color(int palette, int color, uint16_t rgb555);
    void set_obj_palette_color(int palette, int color, uint16_t rgb555);
    uint8_t pixel(int line, int x) const { return ppu->framebuffer[line * GB_SCREEN_WIDTH + x]; }
    uint16_t color(int line, int x) const { return ppu->color_framebuffer[line * GB_SCREEN_WIDTH + x]; }

private:
    uint8_t last_line_ = 0;
    uint32_t dot_in_line_ = 0;
};

// Opens a picture trace on a machine into a temporary file; closed on destruction.
class TraceCapture {
public:
    explicit TraceCapture(PpuMachine& machine);
    ~TraceCapture();
    std::vector<std::string> lines();
    // The reason= fields of the "[STAT-CHECK]" lines.
    std::vector<std::string> stat_check_reasons();

private:
    PpuMachine& machine_;
    char* saved_filename_;
    uint64_t saved_start_;
    uint64_t saved_end_;
};
