// Loading of source and binary files, with the include search path.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace sm83asm {

struct SourceFile {
    std::string path;  // as found (used in messages)
    std::string dir;   // folder of path, "" for the current folder
    std::string text;  // whole content
    bool on_disk = false;
};

struct SourceTable {
    std::deque<SourceFile> files{1};  // entry 0 = no file; entries never move
    std::vector<std::string> include_dirs;
    // Files served from memory before the disk is searched (tests).
    const std::map<std::string, std::string>* memory_files = nullptr;
    std::unordered_map<std::string, uint32_t> by_path;
};

// Finds `name`: as given when it is absolute, else next to the file `from`
// (0 = none), then in each include folder, then relative to the current folder.
// Returns the file index, or 0 with `error` set.
uint32_t source_open(SourceTable& table, const std::string& name, uint32_t from, std::string& error);

// Paths of every file read from disk, absolute (for dependency files).
std::vector<std::string> source_dependencies(const SourceTable& table);

}  // namespace sm83asm
