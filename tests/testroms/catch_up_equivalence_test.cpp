// Two machines run the same ROM frame by frame, one with a unit stepped on
// every tick and one with it caught up at its events; after every frame they
// must be identical, and they must have handed the host the same sound
// samples and serial bytes.
//   PictureCatchUp: the picture processor caught up on every tick or only at
//   its events.
//   ClockCatchUp: every tick taking all its steps and a halted or stopped CPU
//   walking in 4-cycle steps, or the tick's fast path with the skip of a
//   waiting CPU to its next event.
//   BenchmarkClockCatchUp: the same in benchmark mode (no sound unit), whose
//   tick catches the picture processor up in 1024-cycle batches.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/case_names.h"
#include "tests/support/machine_comparison.h"
#include "tests/support/scoped_switch.h"
#include "tests/support/testrom_folder.h"

namespace {

// What a machine handed the host, folded into one number per stream.
struct HostOutput {
    uint64_t samples = 0;
    uint64_t sample_hash = 0;
    uint64_t serial_hash = 0;
};

struct Machine {
    GBContext* ctx = nullptr;
    HostOutput output;
    ~Machine() { gb_context_destroy(ctx); }
};

HostOutput& output_of(GBContext* ctx);

void on_sample(GBContext* ctx, int16_t left, int16_t right) {
    HostOutput& out = output_of(ctx);
    ++out.samples;
    out.sample_hash = out.sample_hash * 1099511628211ull + (uint16_t(left) | uint32_t(uint16_t(right)) << 16);
}

void on_serial(GBContext* ctx, uint8_t byte) {
    HostOutput& out = output_of(ctx);
    out.serial_hash = out.serial_hash * 1099511628211ull + byte + 1;
}

Machine* g_machines[2] = {nullptr, nullptr};

HostOutput& output_of(GBContext* ctx) { return (g_machines[0]->ctx == ctx ? g_machines[0] : g_machines[1])->output; }

struct RomCase {
    const char* rom;
    uint32_t model;
    int frames;
    bool audio = true;
};

void PrintTo(const RomCase& c, std::ostream* os) { *os << c.rom << (c.model ? " cgb" : " dmg"); }

bool load(const RomCase& c, Machine* m) {
    std::ifstream in(testrom_path(c.rom), std::ios::binary);
    std::vector<uint8_t> rom((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (rom.size() < 0x150) return false;
    GBConfig config{};
    config.model = c.model;
    config.cgb_compatibility_mode = c.model == GB_MODEL_CGB && !(rom[0x143] & 0x80);
    config.audio_enabled = c.audio;
    config.serial_enabled = 1;
    m->ctx = gb_context_create(&config);
    gb_context_load_rom(m->ctx, rom.data(), rom.size());
    gb_context_reset(m->ctx, true);
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = on_sample;
    callbacks.serial_byte = on_serial;
    gb_set_platform_callbacks(m->ctx, &callbacks);
    return true;
}

void run_frame(GBContext* ctx, bool& stepwise_switch, bool stepwise) {
    ScopedSwitch scope(stepwise_switch, stepwise);
    gb_run_cycles(ctx, 0);
    gb_reset_frame(ctx);
}

void expect_identical(const Machine& a, const Machine& b, int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    quillfire_test::expect_same_machine(a.ctx, b.ctx);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(a.output.samples, b.output.samples);
    ASSERT_EQ(a.output.sample_hash, b.output.sample_hash);
    ASSERT_EQ(a.output.serial_hash, b.output.serial_hash);
}

void expect_same_machines(const RomCase& c, bool& stepwise_switch) {
    Machine stepwise, lazy;
    g_machines[0] = &stepwise;
    g_machines[1] = &lazy;
    ASSERT_TRUE(load(c, &stepwise) && load(c, &lazy)) << "cannot read " << c.rom;
    for (int frame = 1; frame <= c.frames; ++frame) {
        run_frame(stepwise.ctx, stepwise_switch, true);
        run_frame(lazy.ctx, stepwise_switch, false);
        expect_identical(stepwise, lazy, frame);
        if (testing::Test::HasFatalFailure()) return;
    }
}

class PictureCatchUp : public ::testing::TestWithParam<RomCase> {};

TEST_P(PictureCatchUp, MachinesStayIdentical) { expect_same_machines(GetParam(), gbrt_force_eager_ppu); }

INSTANTIATE_TEST_SUITE_P(
    Roms, PictureCatchUp,
    ::testing::Values(RomCase{"dmg-acid2/dmg-acid2.gb", GB_MODEL_DMG, 30},
                      RomCase{"dmg-acid2/dmg-acid2.gb", GB_MODEL_CGB, 30},
                      RomCase{"cgb-acid2/cgb-acid2.gbc", GB_MODEL_CGB, 30},
                      RomCase{"blargg/oam_bug/rom_singles/2-causes.gb", GB_MODEL_DMG, 120},
                      RomCase{"blargg/cpu_instrs/individual/02-interrupts.gb", GB_MODEL_DMG, 60},
                      RomCase{"blargg/dmg_sound/rom_singles/02-len ctr.gb", GB_MODEL_DMG, 60},
                      RomCase{"mooneye-test-suite/acceptance/ppu/stat_irq_blocking.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/ppu/intr_2_mode0_timing_sprites.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/ppu/lcdon_timing-GS.gb", GB_MODEL_DMG, 30},
                      RomCase{"mooneye-test-suite/acceptance/oam_dma_timing.gb", GB_MODEL_DMG, 30},
                      RomCase{"blargg/interrupt_time/interrupt_time.gb", GB_MODEL_CGB, 60}),
    quillfire_test::PrintedCaseName());

class ClockCatchUp : public ::testing::TestWithParam<RomCase> {};

TEST_P(ClockCatchUp, MachinesStayIdentical) { expect_same_machines(GetParam(), gbrt_force_polled_clock); }

struct RomFrames {
    const char* rom;
    int frames;
};

// Each ROM on both models.
std::vector<RomCase> on_both_models(std::initializer_list<RomFrames> roms, bool audio) {
    std::vector<RomCase> cases;
    for (const RomFrames& r : roms) {
        for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) cases.push_back({r.rom, model, r.frames, audio});
    }
    return cases;
}

// The picture processor's ROMs, then ROMs that halt, use the timer or the
// serial port, or switch the colour model's speed.
std::vector<RomCase> clock_cases() {
    return on_both_models(
        {
            {"dmg-acid2/dmg-acid2.gb", 30},
            {"cgb-acid2/cgb-acid2.gbc", 30},
            {"blargg/oam_bug/rom_singles/2-causes.gb", 120},
            {"blargg/cpu_instrs/individual/02-interrupts.gb", 60},
            {"blargg/dmg_sound/rom_singles/02-len ctr.gb", 60},
            {"mooneye-test-suite/acceptance/ppu/stat_irq_blocking.gb", 30},
            {"mooneye-test-suite/acceptance/ppu/intr_2_mode0_timing_sprites.gb", 30},
            {"mooneye-test-suite/acceptance/ppu/lcdon_timing-GS.gb", 30},
            {"mooneye-test-suite/acceptance/oam_dma_timing.gb", 30},
            {"blargg/interrupt_time/interrupt_time.gb", 60},
            {"blargg/halt_bug.gb", 60},
            {"mooneye-test-suite/acceptance/halt_ime0_ei.gb", 30},
            {"mooneye-test-suite/acceptance/halt_ime0_nointr_timing.gb", 30},
            {"mooneye-test-suite/acceptance/halt_ime1_timing.gb", 30},
            {"mooneye-test-suite/acceptance/halt_ime1_timing2-GS.gb", 30},
            {"mooneye-test-suite/acceptance/intr_timing.gb", 30},
            {"mooneye-test-suite/acceptance/di_timing-GS.gb", 30},
            {"mooneye-test-suite/acceptance/timer/div_write.gb", 30},
            {"mooneye-test-suite/acceptance/timer/rapid_toggle.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tim00.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tim01_div_trigger.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tim10.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tim11_div_trigger.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tima_reload.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tima_write_reloading.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tma_write_reloading.gb", 30},
            {"mooneye-test-suite/acceptance/serial/boot_sclk_align-dmgABCmgb.gb", 30},
            {"blargg/cpu_instrs/individual/03-op sp,hl.gb", 60},  // double speed from frame 19 on the colour model
            {"blargg/cpu_instrs/individual/08-misc instrs.gb", 60},
            {"blargg/cgb_sound/rom_singles/02-len ctr.gb", 60},
        },
        true);
}

INSTANTIATE_TEST_SUITE_P(Roms, ClockCatchUp, ::testing::ValuesIn(clock_cases()), quillfire_test::PrintedCaseName());

class BenchmarkClockCatchUp : public ::testing::TestWithParam<RomCase> {};

TEST_P(BenchmarkClockCatchUp, MachinesStayIdentical) {
    ScopedSwitch benchmark(gbrt_benchmark_fast_tick_enabled, true);
    expect_same_machines(GetParam(), gbrt_force_polled_clock);
}

// The picture processor's ROMs, the timer, interrupts and HALT, the serial
// port and the speed switch.
std::vector<RomCase> benchmark_cases() {
    return on_both_models(
        {
            {"dmg-acid2/dmg-acid2.gb", 30},
            {"cgb-acid2/cgb-acid2.gbc", 30},
            {"blargg/cpu_instrs/individual/02-interrupts.gb", 60},
            {"mooneye-test-suite/acceptance/ppu/stat_irq_blocking.gb", 30},
            {"mooneye-test-suite/acceptance/halt_ime1_timing2-GS.gb", 30},
            {"mooneye-test-suite/acceptance/timer/tima_reload.gb", 30},
            {"mooneye-test-suite/acceptance/serial/boot_sclk_align-dmgABCmgb.gb", 30},
            {"blargg/cpu_instrs/individual/03-op sp,hl.gb", 60},
            {"blargg/interrupt_time/interrupt_time.gb", 60},
        },
        false);
}

INSTANTIATE_TEST_SUITE_P(Roms, BenchmarkClockCatchUp, ::testing::ValuesIn(benchmark_cases()),
                         quillfire_test::PrintedCaseName());

}  // namespace
