// Frames per second of translated code against the interpreter, on
// cpu_instrs and on an assembled workload that runs from ROM (the best of
// five runs each, in processor time, so other work on the machine disturbs
// the figures less).
//   translated_bench [frames]
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "recomp_bench_workload/image.h"
#include "rom_blargg_cpu_instrs_cpu_instrs/image.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/timing.h"

namespace {

struct Workload {
    const char* label;
    std::string rom;
    const GBTranslatedImage* image;
};

// Seconds to run the frames; negative when the image cannot be read.
double time_run(const Workload& w, const GBTranslatedImage* image, int frames) {
    std::ifstream in(w.rom, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", w.rom.c_str());
        return -1;
    }
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GBConfig config{};
    config.serial_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    gb_context_load_rom(ctx, rom.data(), rom.size());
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

double best_fps(const Workload& w, const GBTranslatedImage* image, int frames) {
    double best = -1;
    for (int run = 0; run < 5; ++run) {
        const double seconds = time_run(w, image, frames);
        if (seconds < 0) return -1;
        if (seconds > 0 && (best < 0 || frames / seconds > best)) best = frames / seconds;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: translated_bench [frames]\n");
        return 2;
    }
    const Workload workloads[] = {
        {"cpu_instrs (dmg)", std::string(QUILLFIRE_TESTROM_DIR) + "/blargg/cpu_instrs/cpu_instrs.gb",
         &rom_blargg_cpu_instrs_cpu_instrs::blargg_cpu_instrs_cpu_instrs__image},
        {"assembled workload", BENCH_WORKLOAD_IMAGE, &recomp_bench_workload::workload__image},
    };
    std::printf("%-22s %14s %14s %8s   (%d frames, best of 5)\n", "", "interpreted", "translated", "ratio", frames);
    int status = 0;
    for (const Workload& w : workloads) {
        const double interpreted = best_fps(w, nullptr, frames);
        const double translated = best_fps(w, w.image, frames);
        if (interpreted < 0 || translated < 0) {
            status = 1;
            continue;
        }
        std::printf("%-22s %10.0f fps %10.0f fps %7.2fx\n", w.label, interpreted, translated, translated / interpreted);
    }
    return status;
}
