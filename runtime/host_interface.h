// What the host program provides to the machine: the joypad lines, the audio
// statistics it keeps, and the trace loggers with their files. The runtime
// declares them here; host/diagnostics defines them.
#pragma once

#include <cstdint>

struct GBContext;

// Joypad lines, active low (0 = pressed); bits 4-7 always 1.
// Directions: bit 0 Right, 1 Left, 2 Up, 3 Down. Buttons: 0 A, 1 B, 2 Select, 3 Start.
extern uint8_t g_joypad_dpad;
extern uint8_t g_joypad_buttons;

struct GBAudioStats {
    uint32_t generated;
    uint32_t queued;
    uint32_t dropped;
    uint32_t buffer_fill;
    uint32_t buffer_capacity;
    uint32_t buffer_max;
    float buffer_ms;
    uint32_t sample_rate;
    uint64_t last_tick_ms;
    float rate_hz;
    uint32_t generated_last;
    uint32_t queued_last;
    uint32_t dropped_last;
    uint32_t underruns;
    uint64_t generated_total;
    uint64_t queued_total;
    uint64_t dropped_total;
    uint64_t underruns_total;
    uint8_t enabled;
    uint8_t log_to_console;
};

extern GBAudioStats g_audio_stats;

// Clears the statistics and starts collecting them (a context with a sound
// unit is being created); whether they go to the console stays as set.
void audio_stats_init();

// Reads GBRT_PPU_TRACE and GBRT_PPU_TRACE_FRAMES once per process.
void gbrt_load_ppu_trace_config();
// Opens the configured trace files of a freshly created context.
void gbrt_open_context_traces(GBContext* ctx);
void gbrt_close_context_traces(GBContext* ctx);

// Entry trace: one line per dispatched or interpreted entry.
void gbrt_log_trace(GBContext* ctx, uint16_t bank, uint16_t address);

// Picture-processor trace; each returns at once unless a trace is open for
// the current frame.
bool gbrt_ppu_trace_active(const GBContext* ctx);
void gbrt_log_ppu_scanline(GBContext* ctx, uint8_t ly, uint8_t mode);
void gbrt_log_oam_snapshot(GBContext* ctx, const char* reason);
void gbrt_log_ppu_register_write(GBContext* ctx, uint8_t ly, uint8_t mode, uint16_t address, uint8_t old_value,
                                 uint8_t new_value);
void gbrt_log_stat_irq_check(GBContext* ctx, const char* reason, uint8_t state, uint8_t enable, uint8_t active,
                             uint8_t previous, uint8_t line);
void gbrt_log_stat_irq_request(GBContext* ctx, const char* reason, uint8_t active, uint8_t if_before, uint8_t if_after);
void gbrt_log_interrupt_service(GBContext* ctx, uint16_t pc, uint16_t sp, uint16_t vector, const char* name,
                                uint8_t bit, uint8_t if_before, uint8_t ie);
void gbrt_log_vram_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted);
void gbrt_log_oam_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted);
void gbrt_log_dma_start(GBContext* ctx, uint8_t value);
