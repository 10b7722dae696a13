// A machine with a sound unit, driven directly: register writes and reads,
// stretches of CPU cycles with a divider the fixture keeps, and the samples
// the unit hands to the platform callback.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/audio.h"
#include "runtime/context.h"

struct AudioSample {
    int16_t left;
    int16_t right;
    bool operator==(const AudioSample&) const = default;
};

inline std::vector<AudioSample>* g_collected_samples = nullptr;

inline void collect_audio_sample(GBContext*, int16_t left, int16_t right) {
    if (g_collected_samples) g_collected_samples->push_back({left, right});
}

inline GBConfig audio_test_config(uint32_t model) {
    GBConfig config{};
    config.model = model;
    config.audio_enabled = 1;
    config.reserved_12 = 100;
    return config;
}

// FNV-1a over the samples as little-endian bytes.
inline uint64_t hash_samples(const std::vector<AudioSample>& samples) {
    uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    };
    for (const AudioSample& s : samples) {
        uint16_t l = static_cast<uint16_t>(s.left);
        uint16_t r = static_cast<uint16_t>(s.right);
        mix(static_cast<uint8_t>(l));
        mix(static_cast<uint8_t>(l >> 8));
        mix(static_cast<uint8_t>(r));
        mix(static_cast<uint8_t>(r >> 8));
    }
    return hash;
}

class AudioMachine {
public:
    explicit AudioMachine(uint32_t model = GB_MODEL_DMG) {
        GBConfig config = audio_test_config(model);
        ctx = gb_context_create(&config);
        GBPlatformCallbacks callbacks{};
        callbacks.audio_sample = collect_audio_sample;
        gb_set_platform_callbacks(ctx, &callbacks);
    }
    ~AudioMachine() { gb_context_destroy(ctx); }
    AudioMachine(const AudioMachine&) = delete;
    AudioMachine& operator=(const AudioMachine&) = delete;

    GBApu* apu() const { return ctx->apu; }
    void write(uint16_t address, uint8_t value) { gb_audio_write(ctx, address, value); }
    uint8_t read(uint16_t address) { return gb_audio_read(ctx, address); }

    // Steps n CPU cycles as one stretch, then moves the divider and phase on.
    void step(uint32_t cpu_cycles) {
        gb_audio_step_timed(ctx, divider, cpu_cycles, double_speed, phase);
        divider = static_cast<uint16_t>(divider + cpu_cycles);
        if (double_speed) phase = static_cast<uint8_t>((phase + cpu_cycles) & 1);
    }
    // Runs n CPU cycles cut into stretches of the given length.
    void run(uint64_t cpu_cycles, uint32_t stretch = 4) {
        while (cpu_cycles > 0) {
            uint32_t n = cpu_cycles < stretch ? static_cast<uint32_t>(cpu_cycles) : stretch;
            step(n);
            cpu_cycles -= n;
        }
    }
    // Cycles until the divider's next sequencer edge, then one clock there.
    void clock_sequencer_once() {
        uint32_t period = double_speed ? 16384 : 8192;
        step(period - (divider & (period - 1)));
    }
    void write_div() {
        gb_audio_div_reset(apu(), divider, double_speed);
        divider = 0;
    }
    void power_on_silent() {
        write(0xFF26, 0x80);
        write(0xFF24, 0x77);
        write(0xFF25, 0xFF);
    }
    std::vector<uint8_t> state() const {
        std::vector<uint8_t> bytes(gb_audio_state_size());
        gb_audio_save_state(apu(), bytes.data(), bytes.size());
        return bytes;
    }

    GBContext* ctx = nullptr;
    uint16_t divider = 0;
    bool double_speed = false;
    uint8_t phase = 0;
};

// Collects the samples of every machine for its lifetime.
class SampleRecorder {
public:
    SampleRecorder() { g_collected_samples = &samples; }
    ~SampleRecorder() { g_collected_samples = nullptr; }
    SampleRecorder(const SampleRecorder&) = delete;
    SampleRecorder& operator=(const SampleRecorder&) = delete;
    std::vector<AudioSample> samples;
};
