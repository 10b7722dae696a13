// Runs a test ROM (in the interpreter, or its translated code) and reads its verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expected_results.h"

struct TestRomResult {
    bool ran = false;       // the ROM (and its reference picture) was read and run
    bool finished = false;  // a verdict was read before the time limit
    bool passed = false;
    std::string detail;     // text the ROM reported, or why there is no verdict
    uint64_t frames = 0;
    bool frame_saved = false;  // the last frame was written to the failure path
};

TestRomResult run_test_rom(const std::string& testrom_dir, const TestRomSpec& spec,
                           const std::string& failure_frame_path = "");

// Empty when the run matches its row; otherwise why it does not. A ROM that
// did not run (missing, unreadable) never counts as an expected failure.
std::string judge_run(const TableRow& row, const TestRomResult& result, const std::string& frame_path);
