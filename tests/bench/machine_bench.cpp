// Runs test ROMs for a fixed number of frames, interpreter only, and prints
// frames per second and emulated clock rate (the best of five runs), each
// with the sound unit off and on.
//   quillfire_bench [frames [label filter]]
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/timing.h"
#include "tests/bench/halt_loop_image.h"
#include "tests/support/testrom_folder.h"

namespace {

// Tells load_image where the cartridge bytes come from. TestRom is read from the test-ROM folder;
// the two halt loop kinds are built in memory, so their entries carry a null rom path that must
// not reach testrom_path.
enum class Image { TestRom, HaltLoop, HaltLoopDoubleSpeed };

struct BenchRun {
    const char* label;
    const char* rom;  // below the test-ROM folder, for Image::TestRom
    uint32_t model;
    Image image;
};

// The table order is the order of the printed lines. A filter picks entries by a substring of the
// label, so "halt" runs two of them and "cgb" three: cpu_instrs cgb, cgb-acid2 and halt loop cgb
// 2x.
const BenchRun RUNS[] = {
    {"cpu_instrs dmg", "blargg/cpu_instrs/cpu_instrs.gb", GB_MODEL_DMG, Image::TestRom},
    {"cpu_instrs cgb", "blargg/cpu_instrs/cpu_instrs.gb", GB_MODEL_CGB, Image::TestRom},
    {"dmg-acid2", "dmg-acid2/dmg-acid2.gb", GB_MODEL_DMG, Image::TestRom},
    {"cgb-acid2", "cgb-acid2/cgb-acid2.gbc", GB_MODEL_CGB, Image::TestRom},
    {"halt loop dmg", nullptr, GB_MODEL_DMG, Image::HaltLoop},
    {"halt loop cgb 2x", nullptr, GB_MODEL_CGB, Image::HaltLoopDoubleSpeed},
    {"dmg_sound", "blargg/dmg_sound/dmg_sound.gb", GB_MODEL_DMG, Image::TestRom},
};

void discard_sample(GBContext*, int16_t, int16_t) {}

bool load_image(const BenchRun& r, std::vector<uint8_t>* rom) {
    if (r.image == Image::HaltLoop || r.image == Image::HaltLoopDoubleSpeed) {
        *rom = make_halt_loop_image(r.image == Image::HaltLoopDoubleSpeed);
        return true;
    }
    std::string path = testrom_path(r.rom);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    rom->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The cartridge header ends at 0x14F. This check also keeps the read of rom[0x143] in time_run
    // within the vector for images that come from disk.
    if (rom->size() < 0x150) {
        std::fprintf(stderr, "%s is too small for a cartridge image\n", path.c_str());
        return false;
    }
    return true;
}

// Seconds for one run of the image over the given frames.
double time_run(const BenchRun& r, const std::vector<uint8_t>& rom, bool audio, int frames, double* emulated_cycles) {
    GBConfig config{};
    config.model = r.model;
    // Bit 7 of header byte 0x143 marks a cartridge with colour support. When it is clear on the
    // colour model, the machine runs in compatibility mode; on the DMG model the expression is
    // false whatever the byte holds.
    config.cgb_compatibility_mode = r.model == GB_MODEL_CGB && !(rom[0x143] & 0x80);
    config.audio_enabled = audio;
    config.serial_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    gb_context_load_rom(ctx, rom.data(), rom.size());
    gb_context_reset(ctx, true);
    GBPlatformCallbacks callbacks{};
    // Samples handed to the callback are dropped, so no audio device can slow down or pace the
    // timed loop.
    callbacks.audio_sample = discard_sample;
    gb_set_platform_callbacks(ctx, &callbacks);
    // The clock starts after creation, loading and reset, so the figure covers only the frame
    // loop.
    auto start = std::chrono::steady_clock::now();
    uint64_t cycles_before = ctx->total_cycles;
    for (int f = 0; f < frames; ++f) {
        gb_run_cycles(ctx, GB_CYCLES_PER_FRAME);
        gb_reset_frame(ctx);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *emulated_cycles = double(ctx->total_cycles - cycles_before);
    // The cycle count has to be read before this, since it lives in the context.
    gb_context_destroy(ctx);
    return seconds;
}

constexpr int ATTEMPTS = 5;
// Runs that take longer than this report their progress on standard error.
constexpr double PROGRESS_SECONDS = 10.0;

void run(const BenchRun& r, const std::vector<uint8_t>& rom, bool audio, int frames) {
    double best = 0, cycles = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        double seconds = time_run(r, rom, audio, frames, &cycles);
        // The first attempt must replace the starting 0, because no measured time would be below
        // it.
        if (attempt == 0 || seconds < best) best = seconds;
        if (seconds > PROGRESS_SECONDS) {
            std::fprintf(stderr, "%s: run %d of %d took %.1f s\n", r.label, attempt + 1, ATTEMPTS, seconds);
        }
    }
    // With 3000 frames, a best time of 0.5 s and 210,000,000 cycles, this prints 6000 frames/s and
    // 420.0 MHz. The cycle count is the one the last attempt stored.
    std::printf("%-18s sound %-3s %6d frames  %8.0f frames/s  %7.1f MHz emulated\n", r.label, audio ? "on" : "off",
                frames, frames / best, cycles / best / 1e6);
    std::fflush(stdout);
}

// A frame count: a whole number from 1 to 10,000,000.
bool parse_frames(const char* text, int* frames) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would make a
    // good number look bad.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    // No digits leaves end at text, and trailing characters leave *end non-zero, so "", "abc" and
    // "30x" are refused, as are 0 and 10000001. *frames keeps its old value on refusal.
    if (errno || end == text || *end || value < 1 || value > 10000000) return false;
    *frames = int(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 3000;
    if (argc > 3 || (argc >= 2 && !parse_frames(argv[1], &frames))) {
        std::fprintf(stderr,
                     "usage: quillfire_bench [frames [label filter]]   (frames: a whole number from 1 to 10000000)\n");
        return 2;
    }
    const char* filter = argc == 3 ? argv[2] : nullptr;
    bool ok = true;
    int matched = 0;
    for (const BenchRun& r : RUNS) {
        if (filter && !std::strstr(r.label, filter)) continue;
        ++matched;
        std::vector<uint8_t> rom;
        if (!load_image(r, &rom)) {
            // An unreadable image does not stop the other runs; it only turns the final exit
            // status into 1.
            ok = false;
            continue;
        }
        for (bool audio : {false, true}) run(r, rom, audio, frames);
    }
    // Without a filter every entry matches, so filter is not null when it is printed here.
    if (matched == 0) {
        std::fprintf(stderr, "no run's label contains \"%s\"\n", filter);
        return 2;
    }
    return ok ? 0 : 1;
}
