// Picture-processor micro-benchmark: full frames of a typical scene (scrolled
// background, a window at the bottom, sprites on some lines), advanced in
// instruction-sized steps as the tick does, and in whole lines for reference.
//   ppu_benchmark [frames per run [colour|monochrome]]   (best of five runs is printed)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/context.h"
#include "runtime/ppu.h"

namespace {

void build_scene(GBContext* ctx, bool native) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return uint8_t(seed >> 16);
    };
    for (size_t i = 0; i < 0x1800; ++i) ctx->vram[i] = next();                  // tile data
    for (size_t i = 0x1800; i < 0x2000; ++i) ctx->vram[i] = uint8_t(next() & 0x7F);  // both maps
    for (size_t i = 0x3800; i < 0x4000; ++i) ctx->vram[i] = uint8_t(next() & 0x07);  // attributes
    std::memset(ctx->oam, 0, GB_OAM_SIZE);
    // Four 2x2 figures on lines 40-71 and a row of eight cursor sprites on lines 120-127.
    int entry = 0;
    for (int figure = 0; figure < 4; ++figure) {
        for (int part = 0; part < 4; ++part, ++entry) {
            uint8_t* e = ctx->oam + 4 * entry;
            e[0] = uint8_t(16 + 40 + figure * 8 + (part / 2) * 8);
            e[1] = uint8_t(8 + 20 + figure * 36 + (part % 2) * 8);
            e[2] = uint8_t(2 * entry);
            e[3] = uint8_t(figure & 7);
        }
    }
    for (int i = 0; i < 8; ++i, ++entry) {
        uint8_t* e = ctx->oam + 4 * entry;
        e[0] = 16 + 120;
        e[1] = uint8_t(8 + 12 + 16 * i);
        e[2] = 0x40;
        e[3] = 0;
    }
    GBPpu* p = ctx->ppu;
    (void)native;
    ppu_write_register(p, ctx, 0xFF40, 0xE3);  // LCD, window map $9C00, window, sprites, bg
    ppu_write_register(p, ctx, 0xFF42, 5);
    ppu_write_register(p, ctx, 0xFF43, 3);
    ppu_write_register(p, ctx, 0xFF4A, 112);
    ppu_write_register(p, ctx, 0xFF4B, 7);
    ppu_write_register(p, ctx, 0xFF47, 0xE4);
    ppu_write_register(p, ctx, 0xFF48, 0xD2);
}

double run(GBContext* ctx, int frames, const uint32_t* steps, size_t step_count) {
    size_t s = 0;
    auto frame = [&] {
        uint32_t left = GB_CYCLES_PER_FRAME;
        while (left) {
            uint32_t n = steps[s];
            s = (s + 1) % step_count;
            if (n > left) n = left;
            ppu_tick(ctx->ppu, ctx, n);
            left -= n;
        }
        ctx->frame_done = 0;
        ppu_clear_frame_ready(ctx->ppu);
    };
    for (int i = 0; i < 30; ++i) frame();
    // Best of five runs: the least disturbed by other work on the machine.
    double best = 1e300;
    for (int repetition = 0; repetition < 5; ++repetition) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) frame();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / frames);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const uint32_t instruction_steps[] = {4, 8, 12, 4, 16, 8, 24, 12, 4, 8};
    const uint32_t line_steps[] = {456};
    struct Config {
        const char* name;
        uint32_t model;
    } configs[] = {{"colour", GB_MODEL_CGB}, {"monochrome", GB_MODEL_DMG}};
    const char* only = argc > 2 ? argv[2] : nullptr;
    for (const Config& c : configs) {
        if (only && std::strcmp(only, c.name) != 0) continue;
        GBConfig config{};
        config.model = c.model;
        GBContext* ctx = gb_context_create(&config);
        if (!ctx || !ctx->ppu) {
            std::fprintf(stderr, "cannot create a machine\n");
            return 1;
        }
        build_scene(ctx, c.model == GB_MODEL_CGB);
        const double small = run(ctx, frames, instruction_steps, std::size(instruction_steps));
        const double lines = run(ctx, frames, line_steps, std::size(line_steps));
        ppu_force_dot_path = true;
        const double dots = run(ctx, frames, instruction_steps, std::size(instruction_steps));
        ppu_force_dot_path = false;
        std::printf("%-10s instruction steps: %8.0f ns/frame %8.0f frames/s\n", c.name, small, 1e9 / small);
        std::printf("%-10s line steps:        %8.0f ns/frame %8.0f frames/s\n", c.name, lines, 1e9 / lines);
        std::printf("%-10s per-dot only:      %8.0f ns/frame %8.0f frames/s\n", c.name, dots, 1e9 / dots);
        gb_context_destroy(ctx);
    }
    return 0;
}
