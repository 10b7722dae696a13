// The dispatch fallback into the interpreter and the statistics it keeps:
// fallback sites, interpreter sessions with their hotspots, and the
// performance-counter report.
#pragma once

#include <cstdint>

#include "runtime/context.h"

// Runs the interpreter from an address that has no translated routine,
// recording the site when fallback tracking is on.
void gbrt_execute_dispatch_fallback(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                    uint16_t compiled_bank_variants);
// Called by the interpreter at the end of each run.
void gbrt_note_interpreter_session(GBContext* ctx, uint16_t bank, uint16_t address, uint64_t instructions,
                                   uint64_t cycles);
void gbrt_report_performance_counters(GBContext* ctx);
