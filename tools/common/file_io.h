// Whole-file reads and writes shared by the build tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace file_io {

// Reads the whole file. False when it cannot be opened or read (a folder
// included); the output is then left as it was.
bool read_file(const std::string& path, std::string* text);
bool read_file(const std::string& path, std::vector<uint8_t>* bytes);

// Writes next to the target first (path + ".tmp"), then renames it into place:
// a failed write leaves the old file as it was and no temporary behind.
bool write_file(const std::string& path, const void* data, size_t size);
bool write_file(const std::string& path, const std::string& text);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace file_io
