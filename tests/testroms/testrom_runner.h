// Runs a test ROM in the interpreter and reads its verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class VerdictProtocol {
    BlarggSerial,  // "Passed" / "Failed" over the serial port
    BlarggMemory,  // $A001-$A003 = $DE $B0 $61, result code at $A000
    Mooneye,       // 3, 5, 8, 13, 21, 34 (pass) or six $42 (fail) over serial
    Screen,        // the frame equals a reference picture
};

struct TestRomSpec {
    std::string rom;        // path below the test-ROM folder
    uint32_t model = 0;     // 0 monochrome, 1 colour
    VerdictProtocol protocol = VerdictProtocol::BlarggSerial;
    std::string reference;  // picture for the screen protocol
    double seconds = 10;    // emulated time limit
};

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

bool parse_protocol(const std::string& text, VerdictProtocol* protocol, std::string* reference);
