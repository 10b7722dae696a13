// Straight runs in benchmark mode against every tick taking all its steps:
// an interrupt requested by a write inside a run catches the picture
// processor up as the benchmark's tick does, so the handler reads the same LY
// from the I/O mirror; a run that starts too close to the next picture batch
// to fit is ticked exactly at the instruction that reaches the batch and goes
// on as one tick after it, with the same LY read in its middle.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "recomp_fixture_interrupt_by_write/image.h"
#include "recomp_fixture_runs_across_batches/image.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"
#include "support/scoped_switch.h"

namespace {

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

ContextPtr machine(const char* image) {
    std::ifstream in(image, std::ios::binary);
    const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GBConfig config{};
    ContextPtr ctx(gb_context_create(&config));
    if (!ctx || rom.empty() || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) return nullptr;
    gb_context_reset(ctx.get(), true);
    return ctx;
}

// Runs the image `frames` frames in benchmark mode, with straight runs and
// with every tick taking all its steps; `difference` is the first difference
// where a frame ends, with its frame.
struct BenchmarkRunsAndTicks {
    ContextPtr runs;
    ContextPtr ticks;
    std::string difference;
};

BenchmarkRunsAndTicks run_both(const char* path, const GBTranslatedImage* image, int frames) {
    ScopedSwitch benchmark(gbrt_benchmark_fast_tick_enabled, true);
    BenchmarkRunsAndTicks both{machine(path), machine(path), ""};
    if (!both.runs || !both.ticks) return both;
    gbrt_set_translated_image(image);
    for (int frame = 0; frame < frames && both.difference.empty(); ++frame) {
        gb_run_cycles(both.runs.get(), 0);
        {
            ScopedSwitch every_tick(gbrt_force_polled_clock, true);
            gb_run_cycles(both.ticks.get(), 0);
        }
        const std::string difference = quillfire_test::first_machine_difference(*both.runs, *both.ticks);
        if (!difference.empty()) both.difference = "frame " + std::to_string(frame) + ": " + difference;
        gb_reset_frame(both.runs.get());
        gb_reset_frame(both.ticks.get());
    }
    gbrt_set_translated_image(nullptr);
    return both;
}

TEST(BenchmarkRuns, AnInterruptRequestedByAWriteCatchesThePictureProcessorUp) {
    BenchmarkRunsAndTicks both =
        run_both(INTERRUPT_BY_WRITE_IMAGE, &recomp_fixture_interrupt_by_write::interrupt_by_write__image, 4);
    ASSERT_TRUE(both.runs && both.ticks);
    EXPECT_EQ(both.difference, "");
    EXPECT_EQ(both.runs->l, 64) << "every round's interrupt was taken";
    // The handler saw LY move on from round to round.
    EXPECT_NE(both.runs->wram[0], both.runs->wram[63]);
}

TEST(BenchmarkRuns, ARunThatStartsTooCloseToAPictureBatchGoesOnAsOneTickAfterIt) {
    BenchmarkRunsAndTicks both =
        run_both(RUNS_ACROSS_BATCHES_IMAGE, &recomp_fixture_runs_across_batches::runs_across_batches__image, 8);
    ASSERT_TRUE(both.runs && both.ticks);
    EXPECT_EQ(both.difference, "");
    EXPECT_EQ(both.runs->c, 0) << "every round ran";
    // The rounds read LY on many lines.
    std::set<uint8_t> lines(both.runs->wram, both.runs->wram + 160);
    EXPECT_GT(lines.size(), 50u);
}

}  // namespace
