// Frames per second of translated code against the interpreter, the same
// frames from power-on on each: the built-in game, cpu_instrs and an
// assembled workload that runs from ROM (the best of five runs each, in
// processor time, so other work on the machine disturbs the figures less;
// one run each, for instance under callgrind, with a run count of 1).
//   translated_bench [frames [runs]]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/app/builtin_cartridge.h"
#include "quillfire_builtin_translated/image.h"
#include "recomp_bench_workload/image.h"
#include "rom_blargg_cpu_instrs_cpu_instrs/image.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/timing.h"

namespace {

struct Workload {
    const char* label;
    std::vector<uint8_t> rom;  // empty when the image cannot be read
    GBConfig config;
    const GBTranslatedImage* image;
};

std::vector<uint8_t> read_image(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return {};
    }
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

GBConfig test_rom_config() {
    GBConfig config{};
    config.serial_enabled = 1;
    return config;
}

// Seconds of processor time to run the frames.
double time_run(const Workload& w, const GBTranslatedImage* image, int frames) {
    GBConfig config = w.config;
    GBContext* ctx = gb_context_create(&config);
    gb_context_load_rom(ctx, w.rom.data(), w.rom.size());
    if (w.rom.size() > 0x147) ctx->mbc_type = w.rom[0x147];
    gb_context_reset(ctx, true);
    gbrt_set_translated_image(image);
    gb_run_cycles(ctx, GB_CYCLES_PER_FRAME);  // the digest check happens here, outside the timing
    gb_reset_frame(ctx);
    const std::clock_t start = std::clock();
    for (int f = 0; f < frames; ++f) {
        gb_run_cycles(ctx, GB_CYCLES_PER_FRAME);
        gb_reset_frame(ctx);
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    gbrt_set_translated_image(nullptr);
    gb_context_destroy(ctx);
    return seconds;
}

double best_fps(const Workload& w, const GBTranslatedImage* image, int frames, int runs) {
    double best = -1;
    for (int run = 0; run < runs; ++run) {
        const double seconds = time_run(w, image, frames);
        if (seconds > 0 && (best < 0 || frames / seconds > best)) best = frames / seconds;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3600;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    if (argc > 3 || frames <= 0 || runs <= 0) {
        std::fprintf(stderr, "usage: translated_bench [frames [runs]]\n");
        return 2;
    }
    const Workload workloads[] = {
        {"built-in game (cgb)", std::vector<uint8_t>(rom_data, rom_data + rom_size),
         *Orlenwick_I___II__USA__default_config(), &Orlenwick_I___II__USA__image},
        {"cpu_instrs (dmg)", read_image(std::string(QUILLFIRE_TESTROM_DIR) + "/blargg/cpu_instrs/cpu_instrs.gb"),
         test_rom_config(), &rom_blargg_cpu_instrs_cpu_instrs::blargg_cpu_instrs_cpu_instrs__image},
        {"assembled workload", read_image(BENCH_WORKLOAD_IMAGE), test_rom_config(),
         &recomp_bench_workload::workload__image},
    };
    std::printf("%-22s %14s %14s %8s   (%d frames from power-on, best of %d)\n", "", "interpreted", "translated",
                "ratio", frames, runs);
    int status = 0;
    for (const Workload& w : workloads) {
        if (w.rom.empty()) {
            status = 1;
            continue;
        }
        const double interpreted = best_fps(w, nullptr, frames, runs);
        const double translated = best_fps(w, w.image, frames, runs);
        std::printf("%-22s %10.0f fps %10.0f fps %7.2fx\n", w.label, interpreted, translated, translated / interpreted);
        std::fflush(stdout);
    }
    return status;
}
