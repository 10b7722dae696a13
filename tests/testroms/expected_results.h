// The table of expected test-ROM verdicts (expected_results.txt): one row per
// run, with the ROM, model, verdict protocol, time limit and expected result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GBTranslatedImage;

enum class VerdictProtocol {
    BlarggSerial,  // "Passed" / "Failed" over the serial port
    BlarggMemory,  // $A001-$A003 = $DE $B0 $61, result code at $A000
    Mooneye,       // 3, 5, 8, 13, 21, 34 (pass) or six $42 (fail) over serial
    Screen,        // the frame equals a reference picture
};

struct TestRomSpec {
    std::string rom;     // path below the test-ROM folder
    uint32_t model = 0;  // 0 monochrome, 1 colour
    VerdictProtocol protocol = VerdictProtocol::BlarggSerial;
    std::string reference;                          // picture for the screen protocol
    double seconds = 10;                            // emulated time limit
    const GBTranslatedImage* translated = nullptr;  // run this image's translated code, not only the interpreter
};

struct TableRow {
    TestRomSpec spec;
    bool expect_pass = true;
    std::string note;
    int line = 0;
};

bool parse_protocol(const std::string& text, VerdictProtocol* protocol, std::string* reference);

// One row, "rom | model | protocol | seconds | pass/fail | note"; false with
// the reason when it is malformed.
bool parse_expected_row(const std::string& line, int number, TableRow* row, std::string* error);

// Reads the table. A bad row adds a message naming the file and line to
// `errors` and is skipped; false when the file cannot be read.
bool read_expected_results(const std::string& path, std::vector<TableRow>* rows, std::vector<std::string>* errors);

// A test name for the row: the ROM path in identifier characters and the model.
std::string row_test_name(const TableRow& row);
