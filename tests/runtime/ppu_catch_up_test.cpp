// The tick catches the picture processor up only at its events. Between
// ticks everything the CPU sees without a bus access (interrupt requests,
// the frame flag) must still be exact, and a catch-up must end in the same
// state as advancing on every tick.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/machine_comparison.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {


void tick(GBContext* ctx, bool eager, uint32_t cycles) {
    // The switch is global while the two machines take turns, so it is set for this one call only.
    ScopedSwitch scope(gbrt_force_eager_ppu, eager);
    gb_tick(ctx, cycles);
}

// Register writes use the same mode as the ticks, so each machine stays eager or lazy throughout.
void write(GBContext* ctx, bool eager, uint16_t address, uint8_t value) {
    ScopedSwitch scope(gbrt_force_eager_ppu, eager);
    gb_write8(ctx, address, value);
}

class CatchUp : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CatchUp, InterruptRequestsAreExactBetweenTicks) {
    const uint32_t model = GetParam();
    ContextPtr eager = make_machine(make_cartridge({}), model);
    ContextPtr lazy = make_machine(make_cartridge({}), model);
    // A fixed seed per model makes a failing step repeatable.
    std::mt19937 rng(99 + model);
    // Sprites on some lines, so drawing lengths vary.
    for (int i = 0; i < 40; ++i) {
        for (GBContext* c : {eager.get(), lazy.get()}) {
            // Stored directly in OAM, without a bus write. Y runs from 16 to 165 and X from 0 to
            // 175; sprite 1, for example, gets 53 for both.
            c->oam[4 * i] = uint8_t(16 + (i * 37) % 150);
            c->oam[4 * i + 1] = uint8_t((i * 53) % 176);
        }
    }
    const uint8_t stat_sources[] = {0x08, 0x10, 0x20, 0x40, 0x28, 0x78};
    for (int step = 0; step < 40000; ++step) {
        // The settings change every 5000 steps, eight times in all, so the first two STAT sources
        // come round again.
        if (step % 5000 == 0) {
            uint8_t stat = stat_sources[(step / 5000) % 6];
            // The random values are drawn before the loop over the machines; drawing them inside
            // would give the two different settings.
            uint8_t lyc = uint8_t(rng() % 154);
            uint8_t scx = uint8_t(rng());
            for (bool e : {true, false}) {
                GBContext* c = e ? eager.get() : lazy.get();
                write(c, e, 0xFF41, stat);
                write(c, e, 0xFF45, lyc);
                write(c, e, 0xFF43, scx);
                // $93 and $97 differ only in bit 2, the sprite height.
                write(c, e, 0xFF40, (step / 5000) % 2 ? 0x93 : 0x97);
                c->io[0x0F] = 0;
            }
        }
        // Between 4 and 24 cycles, in multiples of 4.
        uint32_t cycles = 4 * (1 + rng() % 6);
        tick(eager.get(), true, cycles);
        tick(lazy.get(), false, cycles);
        // Read straight from the array, since a bus read could itself trigger a catch-up and hide
        // a late request.
        ASSERT_EQ(eager->io[0x0F], lazy->io[0x0F]) << "step " << step;
        ASSERT_EQ(eager->frame_done, lazy->frame_done) << "step " << step;
        // The flags were just found equal, so testing one machine is enough to reset both.
        if (eager->frame_done) {
            gb_reset_frame(eager.get());
            gb_reset_frame(lazy.get());
        }
    }
    // The lazy machine may still be behind its last tick, so it must catch up before the full
    // state is compared.
    gb_sync(lazy.get());
    quillfire_test::expect_same_machine(eager.get(), lazy.get());
}

INSTANTIATE_TEST_SUITE_P(Models, CatchUp, ::testing::Values(GB_MODEL_DMG, GB_MODEL_CGB),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
                         });

TEST(CatchUpEvents, LcdOffHasNoEvent) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    gb_write8(ctx.get(), 0xFF40, 0x00);
    // The largest 32-bit value stands for no event at all.
    EXPECT_EQ(ppu_dots_until_event(ctx->ppu, ctx.get()), 0xFFFFFFFFu);
}

}  // namespace
