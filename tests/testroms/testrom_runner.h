// Runs a test ROM (in the interpreter, or its translated code) and reads its verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expected_results.h"

struct TestRomResult {
    bool finished = false;  // a verdict was read before the time limit
    bool passed = false;
    std::string detail;     // text the ROM reported, or why there is no verdict
    uint64_t frames = 0;
};

TestRomResult run_test_rom(const std::string& testrom_dir, const TestRomSpec& spec,
                           const std::string& failure_frame_path = "");
