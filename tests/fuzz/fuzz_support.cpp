#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace fuzz_support {

namespace {

std::map<std::string, std::string>& scratch_files() {
    static std::map<std::string, std::string> files;
    return files;
}

void remove_scratch_files() {
    for (const auto& [name, path] : scratch_files()) std::remove(path.c_str());
}

}  // namespace

const std::string& scratch_path(const char* name) {
    auto& files = scratch_files();
    auto it = files.find(name);
    if (it != files.end()) return it->second;
    if (files.empty()) std::atexit(remove_scratch_files);
    std::string file = "quillfire-fuzz-" + std::to_string(::getpid()) + "-" + name;
    return files[name] = (std::filesystem::temp_directory_path() / file).string();
}

void write_scratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

std::string random_code_rom() {
    std::string rom(0x10000, '\0');
    uint32_t state = 0x12345678;
    for (size_t i = 0x100; i < rom.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        rom[i] = char(state >> 24);
    }
    const char title[] = "FUZZCART";
    for (size_t i = 0; i < sizeof title - 1; ++i) rom[0x134 + i] = title[i];
    rom[0x143] = char(0x80);  // colour cartridge
    rom[0x147] = 0x1B;        // MBC5 with RAM and battery
    rom[0x148] = 0x01;
    rom[0x149] = 0x02;  // 8 KiB of RAM
    return rom;
}

}  // namespace fuzz_support
