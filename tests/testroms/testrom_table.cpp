/*
 * Parses one table row, derives a test name from it and judges a run against it. Nothing here
 * reads the table file: the caller passes each line with its number, which is stored in the row
 * and comes back in the message about an unexpected pass.
 */
#include "testrom_table.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Each column is trimmed, so the spacing around '|' is free. An empty last column is not produced,
// which leaves a row ending in "pass |" with five columns.
std::vector<std::string> split_columns(const std::string& line) {
    std::vector<std::string> columns;
    std::stringstream in(line);
    std::string column;
    while (std::getline(in, column, '|')) columns.push_back(trim(column));
    return columns;
}

}  // namespace

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Stops at the first bad column and sets `error`; the fields before it have already been written
// to `row`.
bool parse_row(const std::string& line, int number, TableRow* row, std::string* error) {
    std::vector<std::string> c = split_columns(line);
    if (c.size() < 5) {
        *error = "expected: rom | model | protocol | seconds | pass/fail | note";
        return false;
    }
    row->line = number;
    row->spec.rom = c[0];
    if (c[1] == "dmg") {
        row->spec.model = 0;
    } else if (c[1] == "cgb") {
        row->spec.model = 1;
    } else {
        *error = "model must be dmg or cgb";
        return false;
    }
    if (!parse_protocol(c[2], &row->spec.protocol, &row->spec.reference)) {
        *error = "unknown protocol " + c[2];
        return false;
    }
    char* end = nullptr;
    row->spec.seconds = std::strtod(c[3].c_str(), &end);
    // `*end` is nonzero when text follows the number, as in "10x"; zero, negative numbers and NaN
    // fail the last test.
    if (c[3].empty() || *end || !(row->spec.seconds > 0)) {
        *error = "emulated seconds must be a positive number";
        return false;
    }
    if (c[4] != "pass" && c[4] != "fail") {
        *error = "expected result must be pass or fail";
        return false;
    }
    row->expect_pass = c[4] == "pass";
    row->note = c.size() > 5 ? c[5] : "";
    // The reason is required because judge_run quotes it once the ROM starts to pass.
    if (!row->expect_pass && row->note.empty()) {
        *error = "an expected failure needs the reason";
        return false;
    }
    return true;
}

std::string test_name(const TableRow& row) {
    std::string name;
    for (char ch : row.spec.rom.substr(0, row.spec.rom.rfind('.'))) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // above 0x7F can be.
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    }
    return name + (row.spec.model == 1 ? "_cgb" : "_dmg");
}

std::string judge_run(const TableRow& row, const TestRomResult& result, const std::string& frame_path) {
    // Comes before the expectation is looked at: an unreadable ROM must not pass for an expected
    // failure.
    if (!result.ran) return row.spec.rom + ": " + result.detail;
    const std::string frame = result.frame_saved ? " (frame saved to " + frame_path + ")" : "";
    if (row.expect_pass) {
        return result.passed ? std::string() : row.spec.rom + ": " + result.detail + frame;
    }
    if (result.passed) {
        return row.spec.rom + " now passes; it is listed as an expected failure (" + row.note + ") at line " +
               std::to_string(row.line);
    }
    return std::string();
}
