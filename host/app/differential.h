// The differential runner: steps a translated and an interpreted machine side
// by side and compares them after every step.
#pragma once

#include <cstdint>

#include "runtime/context.h"

struct GBDifferentialOptions {
    uint64_t step_limit;
    uint64_t frame_limit;
    uint64_t progress_interval;
    bool compare_memory;
    bool log_fallbacks;
    bool fail_on_fallback;
    uint64_t inject_step;
    const char* input_script;
};

struct GBDifferentialResult {
    bool matched;
    uint64_t steps;
    uint64_t frames;
    uint64_t failing_step;
    uint16_t pc;
    uint16_t bank;
    char message[256];
};

// True on a match; false on a mismatch, a fallback failure or a bad script.
bool gb_run_differential(GBContext* generated, GBContext* interpreted, const GBDifferentialOptions* options,
                         GBDifferentialResult* result);
