/*
 * Gives the fuzz targets scratch files, a check that aborts, an image of pseudo-random code and
 * ready machines. Scratch paths live in one map for the whole process: the first request for a
 * name makes its path, later ones return the same string, and an exit handler deletes what the
 * paths name. A machine from builtin_machine comes loaded and reset, ready for run_cycles, which
 * steps it by at most one frame at a time.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "host/app/builtin_cartridge.h"
#include "runtime/cartridge.h"
#include "runtime/context.h"
#include "runtime/timing.h"

namespace fuzz_support {

namespace fs = std::filesystem;

namespace {

// Scratch files and folders by name, removed at exit.
std::map<std::string, std::string>& scratch_entries() {
    static std::map<std::string, std::string> entries;
    return entries;
}

// Errors are ignored, since a path may never have been written. An abort skips exit handlers, so a
// failed check leaves its scratch files behind.
void remove_scratch_entries() {
    std::error_code error;
    for (const auto& [name, path] : scratch_entries()) fs::remove_all(path, error);
}

const std::string& scratch_entry(const char* name, bool folder) {
    auto& entries = scratch_entries();
    auto it = entries.find(name);
    if (it != entries.end()) return it->second;
    // Registered after the map is built, so the handler runs before the map is destroyed.
    if (entries.empty()) std::atexit(remove_scratch_entries);
    const std::string file = "quillfire-fuzz-" + std::to_string(::getpid()) + "-" + name;
    // References into a std::map survive later insertions, so callers may hold several paths at
    // once.
    const std::string& path = entries[name] = (fs::temp_directory_path() / file).string();
    if (folder) {
        std::error_code error;
        fs::remove_all(path, error);
        fs::create_directories(path, error);
        check(!error, "the scratch folder can be made");
    }
    return path;
}

}  // namespace

// Standard error as the process started with it: the targets' loaders are
// silenced (captured, or closed by libFuzzer), a failed check never is.
const int report_fd = ::dup(2);

void check(bool ok, const char* what) {
    if (ok) return;
    const std::string line = std::string("fuzz check failed: ") + what + "\n";
    if (::write(report_fd >= 0 ? report_fd : 2, line.data(), line.size()) < 0) std::abort();
    std::abort();
}

const std::string& scratch_path(const char* name) { return scratch_entry(name, false); }

const std::string& scratch_folder(const char* name) { return scratch_entry(name, true); }

void write_scratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "the scratch file can be written");
    // An empty input may come with a null pointer, so fwrite is skipped; opening with "wb" has
    // already emptied the file.
    check(size == 0 || std::fwrite(data, 1, size, file) == size, "the scratch file is written whole");
    std::fclose(file);
}

Bytes read_file(const std::string& path) {
    Bytes bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

std::string random_code_rom() {
    std::string rom(0x10000, '\0');
    uint32_t state = 0x12345678;
    for (size_t i = 0x100; i < rom.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, as the low bits of this kind of generator repeat after short
        // periods.
        rom[i] = char(state >> 24);
    }
    // The header bytes are set after the fill, which would otherwise overwrite them.
    const char title[] = "FUZZCART";
    for (size_t i = 0; i < sizeof title - 1; ++i) rom[0x134 + i] = title[i];
    rom[0x143] = char(0x80);  // colour cartridge
    rom[0x147] = 0x1B;        // MBC5 with RAM and battery
    rom[0x148] = 0x01;
    rom[0x149] = 0x02;  // 8 KiB of RAM
    return rom;
}

GBContext* builtin_machine(Model model) {
    // A copy, so the monochrome changes leave the shared default configuration alone.
    GBConfig config = *Orlenwick_I___II__USA__default_config();
    if (model == Model::monochrome) {
        config.model = GB_MODEL_DMG;
        config.cgb_compatibility_mode = 0;
    }
    GBContext* ctx = gb_context_create(&config);
    check(ctx != nullptr, "a machine can be made");
    gb_context_set_save_id(ctx, GB_BUILTIN_SAVE_ID);
    gb_context_load_rom(ctx, rom_data, rom_size);
    ctx->mbc_type = rom_data[0x147];
    gb_context_reset(ctx, true);
    return ctx;
}

void run_cycles(GBContext* ctx, uint64_t cycles) {
    const uint64_t end = ctx->total_cycles + cycles;
    while (ctx->total_cycles < end) {
        const uint64_t left = end - ctx->total_cycles;
        const uint64_t before = ctx->total_cycles;
        gb_run_cycles(ctx, uint32_t(left < GB_CYCLES_PER_FRAME ? left : GB_CYCLES_PER_FRAME));
        // Without progress the loop would never end. Standing still is accepted only with a
        // finished frame, which is then reset.
        check(ctx->total_cycles > before || ctx->frame_done, "a run advances the machine");
        if (ctx->frame_done) gb_reset_frame(ctx);
    }
}

}  // namespace fuzz_support
