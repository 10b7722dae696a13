// What the fuzz targets share: their entry points and a scratch file per
// process for the loaders, which read only from paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Each returns 0; a crash or a sanitizer report is the finding.
int fuzz_savestate_input(const uint8_t* data, size_t size);
int fuzz_data_mod_input(const uint8_t* data, size_t size);

namespace fuzz_support {

// A file in the temporary folder, named for this process and removed at exit.
const std::string& scratch_path(const char* name);
void write_scratch(const std::string& path, const uint8_t* data, size_t size);

// A 64 KiB MBC5 image with battery RAM whose code area is filled with
// pseudo-random bytes, so that a running machine executes a bit of everything.
std::string random_code_rom();

}  // namespace fuzz_support
