// Cost of the sound unit: emulated seconds of 4-cycle ticks with the unit
// absent, stepped in deferred stretches and stepped on every tick, while all
// four channels play. Prints figures; not a test.
#include <chrono>
#include <cstdio>

#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/scoped_switch.h"

namespace {

// Times the same run of gb_tick calls three ways, and main prints the two runs with sound against
// the run without it as a baseline. run_seconds builds a new context each time, starts the
// channels if there is a sound unit, and times the ticks alone. Samples go to an empty callback,
// so handling them adds next to nothing to the figures.
void ignore_sample(GBContext*, int16_t, int16_t) {}

// Power comes first and each trigger follows its channel's DAC register. The triggers leave bit 6
// clear and the envelope periods are 0, so no channel runs out or fades during the measurement.
void start_all_channels(GBContext* ctx) {
    static const struct {
        uint16_t address;
        uint8_t value;
    } writes[] = {
        {0xFF26, 0x80}, {0xFF24, 0x77}, {0xFF25, 0xFF}, {0xFF10, 0x00}, {0xFF11, 0x80}, {0xFF12, 0xF0},
        {0xFF13, 0x00}, {0xFF14, 0x86}, {0xFF16, 0x40}, {0xFF17, 0xF0}, {0xFF18, 0x80}, {0xFF19, 0x87},
        {0xFF30, 0x01}, {0xFF31, 0x23}, {0xFF32, 0x45}, {0xFF33, 0x67}, {0xFF1A, 0x80}, {0xFF1C, 0x20},
        {0xFF1D, 0x00}, {0xFF1E, 0x87}, {0xFF21, 0xF0}, {0xFF22, 0x11}, {0xFF23, 0x80},
    };
    for (const auto& w : writes) gb_audio_write(ctx, w.address, w.value);
}

// Nanoseconds per emulated second.
double run_seconds(bool audio, bool eager, uint32_t seconds) {
    GBConfig config{};
    config.model = GB_MODEL_DMG;
    config.audio_enabled = audio ? 1 : 0;
    GBContext* ctx = gb_context_create(&config);
    GBPlatformCallbacks callbacks{};
    callbacks.audio_sample = ignore_sample;
    gb_set_platform_callbacks(ctx, &callbacks);
    if (ctx->apu) start_all_channels(ctx);
    ScopedSwitch eager_audio(gbrt_force_eager_audio, eager);
    // 1048576 ticks per emulated second. The cast comes before the product, which would pass 32
    // bits from 1024 seconds on.
    const uint64_t ticks = uint64_t(seconds) * 4194304 / 4;
    auto start = std::chrono::steady_clock::now();
    for (uint64_t i = 0; i < ticks; ++i) gb_tick(ctx, 4);
    // Stays inside the timed part, so that deferred stepping also pays for the stretch still
    // pending after the last tick.
    gbrt_audio_sync(ctx);
    auto elapsed = std::chrono::steady_clock::now() - start;
    gb_context_destroy(ctx);
    return std::chrono::duration<double, std::nano>(elapsed).count() / seconds;
}

}  // namespace

int main() {
    const uint32_t seconds = 20;
    double off = run_seconds(false, false, seconds);
    double deferred = run_seconds(true, false, seconds);
    double eager = run_seconds(true, true, seconds);
    std::printf("sound unit over %u emulated seconds of 4-cycle ticks (ms per emulated second)\n", seconds);
    std::printf("  no sound unit:      %8.3f\n", off / 1e6);
    std::printf("  deferred stepping:  %8.3f  (+%.3f)\n", deferred / 1e6, (deferred - off) / 1e6);
    std::printf("  eager stepping:     %8.3f  (+%.3f)\n", eager / 1e6, (eager - off) / 1e6);
    return 0;
}
