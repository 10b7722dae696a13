// Runs test ROMs for a fixed number of frames, interpreter only, and prints
// frames per second and emulated clock rate.
//   quillfire_bench [frames]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/timing.h"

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

bool run(const BenchRun& r, int frames) {
    std::string path = std::string(QUILLFIRE_TESTROM_DIR) + "/" + r.rom;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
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
    double cycles = double(ctx->total_cycles - cycles_before);
    std::printf("%-22s %6d frames  %8.0f frames/s  %7.1f MHz emulated\n", r.label, frames, frames / seconds,
                cycles / seconds / 1e6);
    gb_context_destroy(ctx);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    bool ok = true;
    for (const BenchRun& r : RUNS) ok = run(r, frames) && ok;
    return ok ? 0 : 1;
}
