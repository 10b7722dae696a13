// The SM83 assembler and linker as a library: sources in, cartridge image and
// map out. The command-line tool (main.cpp) and the tests use this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sm83asm {

struct Sm83Options {
    std::vector<std::string> sources;  // assembled in order, as one program
    std::vector<std::string> include_dirs;
    // Files served from memory before the disk is searched (name -> content).
    const std::map<std::string, std::string>* memory_files = nullptr;
};

struct Sm83Result {
    bool ok = false;
    std::vector<uint8_t> rom;  // empty unless ok
    std::string map;           // empty unless ok
    std::string lines;         // each instruction's source line; empty unless ok
    std::string messages;      // errors and warnings, one "file:line: kind: text" each
    int errors = 0;
    int warnings = 0;
    std::vector<std::string> dependencies;  // absolute paths of every file read from disk
};

Sm83Result sm83_build(const Sm83Options& options);

}  // namespace sm83asm
