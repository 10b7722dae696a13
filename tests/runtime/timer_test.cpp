/*
 * Puts an emulated Game Boy into an exact state, advances it by counted cycles and checks the
 * registers, both at the cycle where something must happen and just before it. Timer state goes
 * straight into io[] and div_counter, so the setup triggers no register-write effects; gb_write8
 * is used where the effect of the write itself matters. The timer and serial tests drive their own
 * tick functions, while the later tests go through gb_tick, which also moves the system clock, the
 * cartridge clock and the picture processor. The last two tests run gb_tick with the fast
 * benchmark switch on.
 */
#include <gtest/gtest.h>

#include <random>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

ContextPtr machine(uint32_t model = GB_MODEL_DMG) { return make_machine(make_cartridge({}), model); }

TEST(Timer, OverflowReloadsFourCyclesLater) {
    ContextPtr ctx = machine();
    GBContext* c = ctx.get();
    c->io[0x0F] = 0;
    c->io[0x06] = 0x42;
    c->io[0x07] = 0x05;  // enabled, bit 3
    c->io[0x05] = 0xFF;
    // The timer counts when the selected divider bit falls. Bit 3 is set in 0x000F and clear in
    // 0x0010, so the very next cycle is a counting edge and takes TIMA from 0xFF to 0x00.
    c->div_counter = 0x000F;
    gb_timer_tick(c, 1);
    EXPECT_EQ(c->io[0x05], 0x00);
    EXPECT_EQ(c->io[0x0F] & 4, 0);
    // Three of the four delay cycles: TIMA must still read 0x00. The single cycle after them loads
    // TMA (0x42) and raises the timer interrupt, bit 2 of IF.
    gb_timer_tick(c, 3);
    EXPECT_EQ(c->io[0x05], 0x00);
    gb_timer_tick(c, 1);
    EXPECT_EQ(c->io[0x05], 0x42);
    EXPECT_EQ(c->io[0x0F] & 4, 4);
}

TEST(Timer, WritesAroundTheReload) {
    struct Case {
        const char* name;
        uint32_t cycles_before_write;  // after the overflow edge
        uint16_t address;
        uint8_t value;
        uint8_t tima_after_reload_window;
        bool interrupt;
    } cases[] = {
        // A TIMA write before the reload cancels it.
        {"tima_write_cancels_reload", 2, 0xFF05, 0x10, 0x10, false},
        // In the four cycles after the reload TIMA writes are dropped...
        {"tima_write_after_reload_dropped", 5, 0xFF05, 0x10, 0x42, true},
        // ...and TMA writes also land in TIMA.
        {"tma_write_after_reload_copies", 5, 0xFF06, 0x77, 0x77, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ContextPtr ctx = machine();
        GBContext* c = ctx.get();
        c->io[0x0F] = 0;
        c->io[0x06] = 0x42;
        c->io[0x07] = 0x05;
        c->io[0x05] = 0xFF;
        c->div_counter = 0x000F;
        // The sum equals cycles_before_write, and its first cycle is the overflow itself. With 2
        // the write comes three cycles ahead of the reload; with 5 the reload happened on the last
        // cycle ticked.
        gb_timer_tick(c, 1 + k.cycles_before_write - 1);
        gb_write8(c, k.address, k.value);
        // Eight more cycles run past the reload and the window after it without another count: the
        // divider reaches at most 0x000F + 5 + 8 = 0x001C, short of the next falling edge at
        // 0x0020.
        gb_timer_tick(c, 8);
        EXPECT_EQ(c->io[0x05], k.tima_after_reload_window);
        EXPECT_EQ((c->io[0x0F] & 4) != 0, k.interrupt);
    }
}

// Register writes can make the timer's input fall without any cycle passing. TAC 0x04 selects
// divider bit 9 and 0x05 selects bit 3. Moving from 0x04 to 0x05 with the divider at 0x0200 goes
// from a set bit to a clear one and counts once; at 0x0208 both bits are set, so nothing falls.
// Switching the timer off with the bit set counts on DMG but not on CGB.
TEST(Timer, DividerAndControlWriteEdges) {
    struct Case {
        const char* name;
        uint32_t model;
        uint16_t div;
        uint8_t tac_before;
        uint16_t address;
        uint8_t value;
        uint8_t tima_increment;
    } cases[] = {
        {"div_write_with_bit9_set", GB_MODEL_DMG, 0x0200, 0x04, 0xFF04, 0x00, 1},
        {"div_write_with_bit9_clear", GB_MODEL_DMG, 0x0100, 0x04, 0xFF04, 0x00, 0},
        {"div_write_timer_off", GB_MODEL_DMG, 0x0200, 0x00, 0xFF04, 0x00, 0},
        {"disable_dmg", GB_MODEL_DMG, 0x0200, 0x04, 0xFF07, 0x00, 1},
        {"disable_cgb", GB_MODEL_CGB, 0x0200, 0x04, 0xFF07, 0x00, 0},
        {"select_clear_bit", GB_MODEL_CGB, 0x0200, 0x04, 0xFF07, 0x05, 1},
        {"select_set_bit", GB_MODEL_DMG, 0x0208, 0x04, 0xFF07, 0x05, 0},
        // Enabling while the selected bit just fell (set in div - 1).
        {"enable_after_fall", GB_MODEL_DMG, 0x0010, 0x00, 0xFF07, 0x05, 1},
        {"enable_bit_low", GB_MODEL_DMG, 0x0011, 0x00, 0xFF07, 0x05, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ContextPtr ctx = machine(k.model);
        GBContext* c = ctx.get();
        c->div_counter = k.div;
        c->io[0x07] = k.tac_before;
        // Far from 0xFF, so the one possible count cannot overflow and start a reload.
        c->io[0x05] = 0x10;
        gb_write8(c, k.address, k.value);
        EXPECT_EQ(c->io[0x05], 0x10 + k.tima_increment);
    }
}

TEST(Timer, DividerWriteResetsTheCounter) {
    ContextPtr ctx = machine();
    ctx->div_counter = 0x1234;
    // The written value is ignored: 0x99 must not show up in the counter or in the register.
    gb_write8(ctx.get(), 0xFF04, 0x99);
    EXPECT_EQ(ctx->div_counter, 0);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF04), 0);
}

// The analytic step must equal n single-cycle steps for any state.
TEST(Timer, AnalyticStepEqualsScalarSteps) {
    // The fixed seed gives the same 20000 states on every run, so the trial number in a failure
    // message is enough to find the state again.
    std::mt19937 rng(1234);
    ContextPtr a = machine();
    ContextPtr b = machine();
    for (int trial = 0; trial < 20000; ++trial) {
        uint16_t div = uint16_t(rng());
        uint8_t tac = uint8_t(rng() & 7);
        // One trial in four starts TIMA at 0xF0-0xFF, so that short runs reach an overflow too.
        uint8_t tima = (rng() & 3) == 0 ? uint8_t(0xF0 + (rng() & 0xF)) : uint8_t(rng());
        uint8_t tma = uint8_t(rng());
        uint8_t reload = 0;
        // Two trials in six begin in the middle of a reload: 1-4 are the cycles left until a
        // pending one (an overflow sets 4), and 0x81-0x84 are the same counts with the top bit
        // set. The others start with none.
        switch (rng() % 6) {
            case 0: reload = uint8_t(1 + rng() % 4); break;
            case 1: reload = uint8_t(0x81 + rng() % 4); break;
            default: break;
        }
        // Half the runs are under 64 cycles and end close to single edges. The rest go up to 4999,
        // which at 16 cycles a count is 312 counts, enough to overflow from any TIMA value.
        uint32_t n = (rng() & 1) ? rng() % 64 : rng() % 5000;
        // Both machines live through all the trials, so every field the timer reads or changes has
        // to be loaded again here, with the same drawn values for both.
        for (GBContext* c : {a.get(), b.get()}) {
            c->div_counter = div;
            c->io[0x07] = tac;
            c->io[0x05] = tima;
            c->io[0x06] = tma;
            c->io[0x0F] = 0;
            c->tima_reload_state = reload;
        }
        gb_timer_tick(a.get(), n);
        gb_timer_tick_scalar(b.get(), n);
        ASSERT_EQ(a->div_counter, b->div_counter) << "trial " << trial;
        ASSERT_EQ(a->io[0x05], b->io[0x05]) << "trial " << trial;
        ASSERT_EQ(a->io[0x0F], b->io[0x0F]) << "trial " << trial;
        ASSERT_EQ(a->tima_reload_state, b->tima_reload_state) << "trial " << trial;
        ASSERT_EQ(a->io[0x04], b->io[0x04]) << "trial " << trial;
    }
}

TEST(Serial, InternalClockTransferCompletes) {
    struct Case {
        uint32_t model;
        uint8_t sc;
        uint32_t cycles;
    } cases[] = {{GB_MODEL_CGB, 0x83, 128}, {GB_MODEL_CGB, 0x81, 4096}, {GB_MODEL_DMG, 0x83, 4096}};
    for (const auto& k : cases) {
        // Static, so the lambda can reach it without a capture. It is set back for each case, and
        // -1 can't be confused with a byte that was sent.
        static int sent = -1;
        sent = -1;
        ContextPtr ctx = machine(k.model);
        GBContext* c = ctx.get();
        GBPlatformCallbacks callbacks{};
        callbacks.serial_byte = [](GBContext*, uint8_t byte) { sent = byte; };
        gb_set_platform_callbacks(c, &callbacks);
        c->io[0x0F] = 0;
        gb_write8(c, 0xFF01, 0x5A);
        gb_write8(c, 0xFF02, k.sc);
        gb_serial_tick(c, k.cycles - 1);
        EXPECT_EQ(sent, -1);
        gb_serial_tick(c, 1);
        EXPECT_EQ(sent, 0x5A);
        // No partner is connected, so ones are shifted in as the byte goes out.
        EXPECT_EQ(gb_read8(c, 0xFF01), 0xFF);
        EXPECT_EQ(gb_read8(c, 0xFF02) & 0x80, 0);
        EXPECT_EQ(c->io[0x0F] & 0x08, 0x08);
    }
}

TEST(Serial, DisabledSerialLeavesStartBitSet) {
    GBConfig config = make_config(GB_MODEL_DMG);
    config.serial_enabled = 0;
    ContextPtr ctx(gb_context_create(&config));
    gb_write8(ctx.get(), 0xFF02, 0x81);
    // More than 24 times the 4096 cycles of a normal transfer, so a transfer that had started
    // would have finished and cleared bit 7.
    gb_serial_tick(ctx.get(), 100000);
    EXPECT_EQ(ctx->serial_active, 0);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF02) & 0x80, 0x80);
}

TEST(Tick, DoubleSpeedHalvesSystemCyclesWithRemainder) {
    ContextPtr ctx = machine(GB_MODEL_CGB);
    GBContext* c = ctx.get();
    c->cgb_double_speed = 1;
    uint32_t start = c->cycles;
    // Two CPU cycles make one system cycle. Three give 1 with 1 left over; the next three plus
    // that remainder are 4, which give 2 more and leave none.
    gb_tick(c, 3);
    EXPECT_EQ(c->cycles - start, 1u);
    EXPECT_EQ(c->cgb_system_cycle_remainder, 1);
    gb_tick(c, 3);
    EXPECT_EQ(c->cycles - start, 3u);
    EXPECT_EQ(c->cgb_system_cycle_remainder, 0);
}

TEST(Tick, CartridgeClockRollsOverTheDayCounter) {
    ContextPtr ctx = make_machine(make_cartridge({0x10, 0x03, 4}));
    GBContext* c = ctx.get();
    // Day 511 (bit 8 of the day is bit 0 of dh), 23:59:59: one more second carries through every
    // register. The day wraps to 0 and leaves the carry flag, bit 7 of dh.
    c->rtc.s = 59, c->rtc.m = 59, c->rtc.h = 23, c->rtc.dl = 0xFF, c->rtc.dh = 0x01;
    c->rtc.last_time = GB_RTC_CYCLES_PER_SECOND - 4;
    gb_tick(c, 4);
    EXPECT_EQ(c->rtc.s, 0);
    EXPECT_EQ(c->rtc.m, 0);
    EXPECT_EQ(c->rtc.h, 0);
    EXPECT_EQ(c->rtc.dl, 0);
    EXPECT_EQ(c->rtc.dh, 0x80);
    EXPECT_EQ(c->rtc.last_time, 0u);
}

TEST(Tick, ClockOnlyRunsOnClockCartridges) {
    ContextPtr ctx = make_machine(make_cartridge({0x13, 0x03, 4}));  // MBC3 without clock
    ctx->rtc.last_time = GB_RTC_CYCLES_PER_SECOND - 4;
    // Passes the second by four cycles, so a running clock would show 1.
    gb_tick(ctx.get(), 8);
    EXPECT_EQ(ctx->rtc.s, 0);
}

}  // namespace

namespace {


TEST(BenchmarkTick, CatchesThePictureProcessorUpEvery1024Cycles) {
    ContextPtr ctx = machine();
    GBContext* c = ctx.get();
    ScopedSwitch mode(gbrt_benchmark_fast_tick_enabled, true);
    c->cycles = 0x10000;  // a 1024-cycle boundary
    c->last_sync_cycles = c->cycles;
    uint16_t div = c->div_counter;
    // 255 ticks of 4 are 1020 cycles, one tick short of the boundary. The picture processor must
    // not have been synced yet, while DIV has to stay exact all along.
    for (int i = 0; i < 255; ++i) gb_tick(c, 4);
    EXPECT_EQ(c->last_sync_cycles, 0x10000u);
    EXPECT_EQ(c->div_counter, uint16_t(div + 1020));
    EXPECT_EQ(c->io[0x04], uint8_t(c->div_counter >> 8));
    gb_tick(c, 4);  // reaches the next boundary
    EXPECT_EQ(c->last_sync_cycles, 0x10000u + 1024u);
}

TEST(BenchmarkTick, RunningTimerTakesTheFullPath) {
    ContextPtr ctx = machine();
    GBContext* c = ctx.get();
    ScopedSwitch mode(gbrt_benchmark_fast_tick_enabled, true);
    c->io[0x07] = 0x05;
    c->io[0x05] = 0xFF;
    // Four cycles take the divider to 0x0010, where bit 3 falls on the last of them. The reload
    // delay has therefore only just begun, and all four of its cycles remain.
    c->div_counter = 0x000C;
    gb_tick(c, 4);
    EXPECT_EQ(c->io[0x05], 0x00);
    EXPECT_EQ(c->tima_reload_state, 4);
}

}  // namespace
