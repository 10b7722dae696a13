// The sound unit behind the machine's tick: deferred stretches and stepping on
// every tick give the same samples and register values, and the rate holds.
#include <ostream>
#include <random>

#include "audio_fixture.h"
#include "audio_tune.h"
#include "runtime/bus.h"
#include "runtime/host_interface.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

// Runs the sound unit from gb_tick and the bus instead of the fixture's step, so the machine
// itself decides when the unit catches up. The same seeded script is played with the eager switch
// off and on, and the results must match. EagerAudioSwitch sets that global for a scope and puts
// the old value back, also when an assertion leaves the test early. gbrt_audio_sync has to come
// before samples are counted or state is saved, since deferred cycles may still be pending.
class EagerAudioSwitch {
public:
    explicit EagerAudioSwitch(bool on) : saved_(gbrt_force_eager_audio) { gbrt_force_eager_audio = on; }
    ~EagerAudioSwitch() { gbrt_force_eager_audio = saved_; }
    EagerAudioSwitch(const EagerAudioSwitch&) = delete;
    EagerAudioSwitch& operator=(const EagerAudioSwitch&) = delete;

private:
    bool saved_;
};

// The reads catch a register access that sees a unit not yet brought up to date, which the samples
// alone could miss.
struct MachineRun {
    std::vector<AudioSample> samples;
    std::vector<uint8_t> reads;
    std::vector<uint8_t> final_state;
};

// Tick sizes as instructions, memory accesses and interrupt entries charge them.
uint32_t next_tick(std::mt19937& random) {
    // 4 appears four times, which gives it 4 chances in 13; 1, 3 and 11 push later ticks off the
    // four-cycle grid.
    static const uint32_t sizes[] = {4, 4, 4, 4, 8, 8, 12, 16, 20, 24, 1, 3, 11};
    return sizes[random() % (sizeof(sizes) / sizeof(sizes[0]))];
}

void tick_for(GBContext* ctx, std::mt19937& random, uint32_t cpu_cycles) {
    while (cpu_cycles > 0) {
        uint32_t t = next_tick(random);
        // The cut makes the wait end on the exact cycle, so the next write lands at the same time
        // in both runs.
        if (t > cpu_cycles) t = cpu_cycles;
        gb_tick(ctx, t);
        cpu_cycles -= t;
    }
}

void switch_speed(GBContext* ctx) {
    // Bit 0 of KEY1 arms the change and STOP carries it out, so a call flips between normal and
    // double speed.
    gb_write8(ctx, 0xFF4D, 0x01);
    gb_stop(ctx);
}

// The tune through the bus, with random register traffic, reads, DIV writes
// and speed switches between its writes.
MachineRun run_script(bool eager, uint32_t seed) {
    EagerAudioSwitch mode(eager);
    SampleRecorder recorder;
    // The speed switch and the PCM registers at 0xFF76 and 0xFF77 need the colour model.
    AudioMachine machine(GB_MODEL_CGB);
    GBContext* ctx = machine.ctx;
    // The draws do not depend on what the unit returns, so the same seed gives both runs the same
    // script.
    std::mt19937 random(seed);
    MachineRun run;
    auto read_some = [&] {
        // 0xFF10 to 0xFF3F: the sound registers, the unused addresses after them and wave RAM.
        uint16_t address = static_cast<uint16_t>(0xFF10 + random() % 0x30);
        run.reads.push_back(gb_read8(ctx, address));
        run.reads.push_back(gb_read8(ctx, 0xFF76));
        run.reads.push_back(gb_read8(ctx, 0xFF77));
    };
    int event_index = 0;
    for (const AudioEvent& event : scripted_tune()) {
        tick_for(ctx, random, event.wait_cpu_cycles);
        if (event.address == TUNE_DIV_ADDRESS) {
            gb_write8(ctx, 0xFF04, 0x00);
        } else {
            gb_write8(ctx, event.address, event.value);
        }
        // In a group of seven events the second is followed by reads, the fourth by a speed switch
        // and the sixth by a stray write.
        switch (event_index++ % 7) {
            case 1: read_some(); break;
            case 3: switch_speed(ctx); break;
            case 5: {
                // a stray write to a register that does not stop the tune
                static const uint16_t harmless[] = {0xFF13, 0xFF18, 0xFF1D, 0xFF22, 0xFF24};
                gb_write8(ctx, harmless[random() % 5], static_cast<uint8_t>(random()));
                break;
            }
            default: break;
        }
    }
    // Another 40 * 15013 = 600520 cycles after the tune. Speed switches fall in rounds 4, 13, 22
    // and 31, DIV writes in rounds 6, 17, 28 and 39.
    for (int i = 0; i < 40; ++i) {
        tick_for(ctx, random, 15013);
        read_some();
        if (i % 9 == 4) switch_speed(ctx);
        if (i % 11 == 6) gb_write8(ctx, 0xFF04, 0x00);
    }
    gbrt_audio_sync(ctx);
    run.samples = recorder.samples;
    run.final_state = machine.state();
    return run;
}

TEST(AudioTick, DeferredAndEagerSteppingAgreeBitForBit) {
    for (uint32_t seed : {11u, 12u, 13u}) {
        MachineRun lazy = run_script(false, seed);
        MachineRun eager = run_script(true, seed);
        // Guards against two runs that agree because they hold next to nothing.
        ASSERT_GT(lazy.samples.size(), 10000u);
        EXPECT_EQ(lazy.samples.size(), eager.samples.size()) << "seed " << seed;
        EXPECT_TRUE(lazy.samples == eager.samples) << "seed " << seed;
        EXPECT_TRUE(lazy.reads == eager.reads) << "seed " << seed;
        EXPECT_EQ(lazy.final_state, eager.final_state) << "seed " << seed;
    }
}

struct TickRateCase {
    bool eager;
    bool double_speed;
};

std::ostream& operator<<(std::ostream& os, const TickRateCase& c) { return os << (c.eager ? "eager" : "deferred") << (c.double_speed ? ", double speed" : ", normal speed"); }

class AudioTickRate : public ::testing::TestWithParam<TickRateCase> {};

TEST_P(AudioTickRate, Exactly44100SamplesPerSecondOfSystemCycles) {
    EagerAudioSwitch mode(GetParam().eager);
    SampleRecorder recorder;
    AudioMachine machine(GB_MODEL_CGB);
    if (GetParam().double_speed) switch_speed(machine.ctx);
    const uint32_t seconds = 4;
    // This counter holds system cycles at either speed: a tick of 4 adds 4 at normal speed and 2
    // at double speed, so both land exactly on 4 * 4194304. The unsigned difference also holds if
    // the counter wraps.
    const uint32_t start = machine.ctx->cycles;
    while (machine.ctx->cycles - start < seconds * 4194304u) gb_tick(machine.ctx, 4);
    gbrt_audio_sync(machine.ctx);
    EXPECT_EQ(machine.ctx->cycles - start, seconds * 4194304u);
    EXPECT_EQ(recorder.samples.size(), seconds * 44100u);
}

INSTANTIATE_TEST_SUITE_P(Tick, AudioTickRate,
                         ::testing::Values(TickRateCase{false, false}, TickRateCase{false, true},
                                           TickRateCase{true, false}, TickRateCase{true, true}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the printed
                             // form with its comma and spaces cannot serve here.
                             return std::string(info.param.eager ? "eager" : "deferred") +
                                    (info.param.double_speed ? "_double_speed" : "_normal_speed");
                         });

TEST(AudioTick, StatisticsCountSamplesOnlyWhileEnabled) {
    SampleRecorder recorder;
    AudioMachine machine;
    g_audio_stats.enabled = 0;
    for (int i = 0; i < 70224 / 4; ++i) gb_tick(machine.ctx, 4);
    // Steps the pending cycles while counting is off; otherwise samples of this first stretch
    // could be counted after the switch to enabled.
    gbrt_audio_sync(machine.ctx);
    EXPECT_EQ(g_audio_stats.generated, 0u);
    g_audio_stats.enabled = 1;
    size_t before = recorder.samples.size();
    for (int i = 0; i < 70224 / 4; ++i) gb_tick(machine.ctx, 4);
    gbrt_audio_sync(machine.ctx);
    size_t produced = recorder.samples.size() - before;
    EXPECT_EQ(g_audio_stats.generated, produced);
    EXPECT_EQ(g_audio_stats.generated_total, produced);
    // The statistics are global, so they go back to their initial values for later tests.
    g_audio_stats = GBAudioStats{};
}

}  // namespace
