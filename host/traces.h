// Diagnostic outputs: entry trace, picture-processor trace, interpreter
// summary and the serial output hook.
#pragma once

#include <cstdint>
#include <cstdio>

struct GBContext;

extern char* gbrt_trace_filename;
extern bool gbrt_ppu_trace_config_loaded;
extern char* gbrt_ppu_trace_filename;
extern uint64_t gbrt_ppu_trace_start_frame;
extern uint64_t gbrt_ppu_trace_end_frame;
extern GBContext* gbrt_interpreter_summary_ctx;
extern bool gbrt_interpreter_summary_enabled;
extern uint32_t gbrt_interpreter_summary_limit;
extern bool gbrt_interpreter_summary_atexit_registered;
extern uint8_t gbrt_serial_verdict_window[6];
extern bool gbrt_serial_verdict_seen;

const char* gbrt_set_trace_file(const char* filename);
// Reads GBRT_PPU_TRACE and GBRT_PPU_TRACE_FRAMES once per process.
void gbrt_load_ppu_trace_config();
// Opens the configured trace files of a freshly created context.
void gbrt_open_context_traces(GBContext* ctx);
void gbrt_close_context_traces(GBContext* ctx);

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
void gbrt_log_stat_irq_request(GBContext* ctx, const char* reason, uint8_t active, uint8_t if_before,
                               uint8_t if_after);
void gbrt_log_interrupt_service(GBContext* ctx, uint16_t pc, uint16_t sp, uint16_t vector, const char* name,
                                uint8_t bit, uint8_t if_before, uint8_t ie);
void gbrt_log_vram_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted);
void gbrt_log_oam_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted);
void gbrt_log_dma_start(GBContext* ctx, uint8_t value);

void gbrt_flush_interpreter_summary();
void gbrt_serial_stdout(GBContext* ctx, uint8_t byte);
