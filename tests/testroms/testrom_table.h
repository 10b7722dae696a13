// The table of expected test-ROM verdicts: row parsing, test names, and the
// judgement of one run against its row.
#pragma once

#include <string>

#include "testrom_runner.h"

struct TableRow {
    TestRomSpec spec;
    bool expect_pass = true;
    std::string note;  // the reason of an expected failure
    int line = 0;
};

// Parses "rom | model | protocol | seconds | pass/fail | note"; false with a
// message when the row is malformed.
bool parse_row(const std::string& line, int number, TableRow* row, std::string* error);
std::string trim(const std::string& s);
// "cpu_instrs_cgb": the ROM's name without extension, non-alphanumerics as '_', and the model.
std::string test_name(const TableRow& row);

// Empty when the run matches the row; otherwise why it does not. A ROM that
// did not run (missing, unreadable) never counts as an expected failure.
std::string judge_run(const TableRow& row, const TestRomResult& result, const std::string& frame_path);
