// In benchmark mode an interrupt requested by a write inside a straight run
// catches the picture processor up as the benchmark's tick does, so the
// handler reads the same LY from the I/O mirror as with every tick taking
// all its steps.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "recomp_fixture_interrupt_by_write/image.h"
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

ContextPtr machine() {
    std::ifstream in(INTERRUPT_BY_WRITE_IMAGE, std::ios::binary);
    const std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GBConfig config{};
    ContextPtr ctx(gb_context_create(&config));
    if (!ctx || rom.empty() || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) return nullptr;
    gb_context_reset(ctx.get(), true);
    return ctx;
}

TEST(BenchmarkRuns, AnInterruptRequestedByAWriteCatchesThePictureProcessorUp) {
    ScopedSwitch benchmark(gbrt_benchmark_fast_tick_enabled, true);
    ContextPtr runs = machine();
    ContextPtr ticks = machine();
    ASSERT_TRUE(runs && ticks);
    gbrt_set_translated_image(&recomp_fixture_interrupt_by_write::interrupt_by_write__image);
    for (int frame = 0; frame < 4; ++frame) {
        gb_run_cycles(runs.get(), 0);
        gb_reset_frame(runs.get());
        ScopedSwitch every_tick(gbrt_force_polled_clock, true);
        gb_run_cycles(ticks.get(), 0);
        gb_reset_frame(ticks.get());
    }
    gbrt_set_translated_image(nullptr);
    EXPECT_EQ(runs->l, 64) << "every round's interrupt was taken";
    EXPECT_EQ(quillfire_test::first_machine_difference(*runs, *ticks), "");
    // The handler saw LY move on from round to round.
    EXPECT_NE(runs->wram[0], runs->wram[63]);
}

}  // namespace
