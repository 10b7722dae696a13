// sm83recomp in memory: reads an image (with its map, or by descent) and the
// list of entries left to the interpreter, and returns the generated sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output_files.h"

namespace sm83recomp {

struct RecompileOptions {
    std::string image_path;
    std::string map_path;          // empty: recursive descent
    std::string interpreted_path;  // entries that start in the interpreter; may be empty
    OutputOptions output;
    uint32_t max_body_instructions = 1024;
};

struct RecompileResult {
    bool ok = false;
    std::string messages;  // "sm83recomp: ..." lines: errors and warnings
    std::vector<GeneratedFile> files;
    size_t instructions = 0;
    size_t bodies = 0;
};

RecompileResult recompile(const RecompileOptions& options);

}  // namespace sm83recomp
