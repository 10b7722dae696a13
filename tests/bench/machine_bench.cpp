// Runs test ROMs for a fixed number of frames, interpreter only, and prints
// frames per second and emulated clock rate (the best of three runs).
//   quillfire_bench [frames]
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/timing.h"
#include "tests/support/testrom_folder.h"

namespace {

struct BenchRun {
    const char* label;
    const char* rom;
    uint32_t model;
    bool audio;
};

const BenchRun RUNS[] = {
    {"cpu_instrs dmg", "blargg/cpu_instrs/cpu_instrs.gb", GB_MODEL_DMG, false},
    {"cpu_instrs dmg audio", "blargg/cpu_instrs/cpu_instrs.gb", GB_MODEL_DMG, true},
    {"cpu_instrs cgb", "blargg/cpu_instrs/cpu_instrs.gb", GB_MODEL_CGB, false},
    {"dmg-acid2", "dmg-acid2/dmg-acid2.gb", GB_MODEL_DMG, false},
    {"cgb-acid2", "cgb-acid2/cgb-acid2.gbc", GB_MODEL_CGB, false},
    {"dmg_sound audio off", "blargg/dmg_sound/dmg_sound.gb", GB_MODEL_DMG, false},
    {"dmg_sound audio on", "blargg/dmg_sound/dmg_sound.gb", GB_MODEL_DMG, true},
};

void discard_sample(GBContext*, int16_t, int16_t) {}

// Seconds for one run of the ROM over the given frames; negative when unreadable.
double time_run(const BenchRun& r, int frames, double* emulated_cycles) {
    std::string path = testrom_path(r.rom);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return -1;
    }
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GBConfig config{};
    config.model = r.model;
    config.cgb_compatibility_mode = r.model == GB_MODEL_CGB && !(rom[0x143] & 0x80);
    config.audio_enabled = r.audio;
    config.serial_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    gb_context_load_rom(ctx, rom.data(), rom.size());
    gb_context_reset(ctx, true);
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = discard_sample;
    gb_set_platform_callbacks(ctx, &callbacks);
    auto start = std::chrono::steady_clock::now();
    uint64_t cycles_before = ctx->total_cycles;
    for (int f = 0; f < frames; ++f) {
        gb_run_cycles(ctx, GB_CYCLES_PER_FRAME);
        gb_reset_frame(ctx);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *emulated_cycles = double(ctx->total_cycles - cycles_before);
    gb_context_destroy(ctx);
    return seconds;
}

constexpr int ATTEMPTS = 3;
// Runs that take longer than this report their progress on standard error.
constexpr double PROGRESS_SECONDS = 2.0;

bool run(const BenchRun& r, int frames) {
    double best = 0, cycles = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        double seconds = time_run(r, frames, &cycles);
        if (seconds < 0) return false;
        if (attempt == 0 || seconds < best) best = seconds;
        if (seconds > PROGRESS_SECONDS) {
            std::fprintf(stderr, "%s: run %d of %d took %.1f s\n", r.label, attempt + 1, ATTEMPTS, seconds);
        }
    }
    std::printf("%-22s %6d frames  %8.0f frames/s  %7.1f MHz emulated\n", r.label, frames, frames / best,
                cycles / best / 1e6);
    return true;
}

// A frame count: a whole number from 1 to 10,000,000.
bool parse_frames(const char* text, int* frames) {
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end || value < 1 || value > 10000000) return false;
    *frames = int(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    if (argc > 2 || (argc == 2 && !parse_frames(argv[1], &frames))) {
        std::fprintf(stderr, "usage: quillfire_bench [frames]   (frames: a whole number from 1 to 10000000)\n");
        return 2;
    }
    bool ok = true;
    for (const BenchRun& r : RUNS) ok = run(r, frames) && ok;
    return ok ? 0 : 1;
}
