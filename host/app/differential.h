// The differential runner: steps a translated and an interpreted machine side
// by side and compares them after every step.
#pragma once

#include <cstdint>
#include <cstdio>

#include "runtime/context.h"

struct GBDifferentialOptions {
    uint64_t step_limit;  // 0 = none
    // 0 = none; with no step limit either, 10000 steps. The only bound, it
    // fails the run once no frame ends for 300 frames' worth of cycles.
    uint64_t frame_limit;
    uint64_t progress_interval;  // a progress line every this many steps; 0 = none
    bool compare_memory;         // the memories and the picture processors' buffers
    // Fallbacks of translated code are seen while
    // gbrt_dispatch_fallback_tracking_enabled is set.
    bool log_fallbacks;
    bool fail_on_fallback;
    uint64_t inject_step;      // after this step, bit 0 of the second machine's A flips; 0 = never
    const char* input_script;  // the joypad script for both machines, or null
    // A test's hook: after this step, bit 0 of the second machine's memory
    // byte at this guest address (work, video, cartridge, object or high RAM,
    // an I/O register) flips; 0 = never.
    uint64_t disturb_step = 0;
    uint16_t disturb_address = 0;
};

// 10000 steps, a progress line every 1000, memory compared, nothing else.
constexpr GBDifferentialOptions GB_DIFFERENTIAL_DEFAULT_OPTIONS = {10000, 0, 1000, true, false, false, 0, nullptr};

struct GBDifferentialResult {
    bool matched;
    uint64_t steps;         // steps completed and matched
    uint64_t frames;        // frames completed
    uint64_t failing_step;  // 0 on a match and when no frame ends
    // Before the failing step (after a fallback failure: the fallback's
    // location; after a match: the first machine's current one).
    uint16_t pc;
    uint16_t bank;
    char message[256];  // "matched" or the reason of the failure
};

// Steps `generated` through translated code and `interpreted` in the
// interpreter, one instruction each, comparing them after every step (what
// the step can have changed: the fields, the picture processors, the sound
// samples, the memories the step wrote; the whole machines after the first
// step, where both finish a frame and at the end, so the first difference is
// found at its step with the message of the whole comparison); both
// were created from one configuration and loaded with one image and state.
// Null options take the defaults; a given result is zeroed and filled. True
// on a match; false on a mismatch, a fallback failure or a bad script. The
// runtime's instruction limit is suspended meanwhile; it and the contexts'
// joypad_state pointers are as they were afterwards. Writes to standard error.
// A run bounded by frames alone fails when frames stop ending. A stop
// request (SIGINT, SIGTERM) ends it after the step that is running as a match
// of the steps so far.
bool gb_run_differential(GBContext* generated, GBContext* interpreted, const GBDifferentialOptions* options,
                         GBDifferentialResult* result);

// "[DIFF] <label> PC=..." with the machine's registers, banks, DMA and timing.
void gb_diff_print_state(FILE* out, const char* label, const GBContext* ctx);
// "[DIFF] <label> bytes at <bank>:<address>:" and the eight bytes read from
// `address` on (the bank is the one visible at the machine's program counter).
void gb_diff_print_code_bytes(FILE* out, const char* label, GBContext* ctx, uint16_t address);
