// The generated sources of one image: the private helper header, the
// routines files (bodies, entry functions and a share of the page dispatch
// functions) and the image record with its digest.
#pragma once

#include <string>
#include <vector>

#include "cartridge_image.h"
#include "program.h"

namespace sm83recomp {

struct OutputOptions {
    std::string prefix;      // of the page tables and helpers, e.g. "Orlenwick_I___II__USA__"
    std::string name_space;  // C++ namespace of everything generated; empty for none
    std::string image_name;  // shown in messages
    int body_files = 8;      // number of routines_NN.cpp files
};

struct GeneratedFile {
    std::string name;  // relative to the output folder
    std::string text;
};

std::vector<GeneratedFile> generate_sources(const CartridgeImage& image, const Program& program,
                                            const OutputOptions& options);

// The names of the files generate_sources writes, in its order.
std::vector<std::string> generated_file_names(int body_files);

}  // namespace sm83recomp
