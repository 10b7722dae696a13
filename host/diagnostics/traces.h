// Diagnostic outputs: the trace files and their settings, the interpreter
// summary and the serial output hook. The loggers the machine calls are
// declared in runtime/host_interface.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/host_interface.h"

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
// The verdict that was seen first was "Failed".
extern bool gbrt_serial_verdict_failed;

const char* gbrt_set_trace_file(const char* filename);
void gbrt_flush_interpreter_summary();
void gbrt_serial_stdout(GBContext* ctx, uint8_t byte);
