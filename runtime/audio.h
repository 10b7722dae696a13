// Sound unit: four channels, frame sequencer, mixer and 44100 Hz output.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

struct GBContext;

// The whole sound-unit state. Savestates store it byte for byte, so the
// layout is fixed (little-endian, 192 bytes); every gap is an explicit field.
struct GBApu {
    // Channel 1: square with frequency sweep
    uint8_t nr10, nr11, nr12, nr13, nr14;  // as written
    uint8_t zero_05[3];
    int32_t ch1_length;
    uint8_t ch1_length_enable;
    uint8_t zero_0d[3];
    int32_t ch1_volume;
    int32_t ch1_envelope_timer;
    uint8_t ch1_enabled;
    uint8_t zero_19[3];
    int32_t sweep_timer;
    uint16_t sweep_shadow;  // 11 bits
    uint8_t sweep_enabled;
    uint8_t zero_23;
    uint32_t ch1_frequency_timer;  // cycles into the current period
    uint32_t ch1_duty_position;    // 0-7

    // Channel 2: square
    uint8_t nr21, nr22, nr23, nr24;
    uint8_t zero_30[4];
    int32_t ch2_length;
    uint8_t ch2_length_enable;
    uint8_t zero_39[3];
    int32_t ch2_volume;
    int32_t ch2_envelope_timer;
    uint8_t ch2_enabled;
    uint8_t zero_45[3];
    uint32_t ch2_frequency_timer;
    uint32_t ch2_duty_position;

    // Channel 3: wave
    uint8_t nr30, nr31, nr32, nr33, nr34;
    uint8_t wave_ram[16];  // $FF30-$FF3F
    uint8_t zero_65[3];
    int32_t ch3_length;  // 0-256
    uint8_t ch3_length_enable;
    uint8_t ch3_enabled;
    uint8_t zero_6e[2];
    uint32_t ch3_wave_position;  // 0-31, high nibble of each byte first
    uint32_t ch3_frequency_timer;

    // Channel 4: noise
    uint8_t nr41, nr42, nr43, nr44;
    int32_t ch4_length;
    uint8_t ch4_length_enable;
    uint8_t zero_81[3];
    int32_t ch4_volume;
    int32_t ch4_envelope_timer;
    uint16_t noise_register;  // 15 bits
    uint8_t ch4_enabled;
    uint8_t zero_8f;
    uint32_t ch4_frequency_timer;

    // Control, sequencer and output
    uint8_t nr50, nr51, nr52;  // only bit 7 of nr52 is meaningful
    uint8_t zero_97;
    uint32_t zero_98;  // cleared at power changes
    uint32_t frame_sequencer_step;  // 0-7
    uint32_t cycles_since_power;    // informational
    uint32_t nominal_cycles_per_sample;  // 95; never read
    uint32_t sample_accumulator;         // gains 44100 per cycle; a sample per 2^22
    int32_t filter_left_previous_in;
    int32_t filter_right_previous_in;
    int32_t filter_left_previous_out;
    int32_t filter_right_previous_out;
    int16_t last_left;
    int16_t last_right;
};

static_assert(std::endian::native == std::endian::little, "GBApu is stored byte for byte as little-endian");
static_assert(sizeof(GBApu) == 192);
static_assert(offsetof(GBApu, nr10) == 0x00);
static_assert(offsetof(GBApu, nr14) == 0x04);
static_assert(offsetof(GBApu, zero_05) == 0x05);
static_assert(offsetof(GBApu, ch1_length) == 0x08);
static_assert(offsetof(GBApu, ch1_length_enable) == 0x0C);
static_assert(offsetof(GBApu, ch1_volume) == 0x10);
static_assert(offsetof(GBApu, ch1_envelope_timer) == 0x14);
static_assert(offsetof(GBApu, ch1_enabled) == 0x18);
static_assert(offsetof(GBApu, sweep_timer) == 0x1C);
static_assert(offsetof(GBApu, sweep_shadow) == 0x20);
static_assert(offsetof(GBApu, sweep_enabled) == 0x22);
static_assert(offsetof(GBApu, ch1_frequency_timer) == 0x24);
static_assert(offsetof(GBApu, ch1_duty_position) == 0x28);
static_assert(offsetof(GBApu, nr21) == 0x2C);
static_assert(offsetof(GBApu, nr24) == 0x2F);
static_assert(offsetof(GBApu, zero_30) == 0x30);
static_assert(offsetof(GBApu, ch2_length) == 0x34);
static_assert(offsetof(GBApu, ch2_length_enable) == 0x38);
static_assert(offsetof(GBApu, ch2_volume) == 0x3C);
static_assert(offsetof(GBApu, ch2_envelope_timer) == 0x40);
static_assert(offsetof(GBApu, ch2_enabled) == 0x44);
static_assert(offsetof(GBApu, ch2_frequency_timer) == 0x48);
static_assert(offsetof(GBApu, ch2_duty_position) == 0x4C);
static_assert(offsetof(GBApu, nr30) == 0x50);
static_assert(offsetof(GBApu, nr34) == 0x54);
static_assert(offsetof(GBApu, wave_ram) == 0x55);
static_assert(offsetof(GBApu, zero_65) == 0x65);
static_assert(offsetof(GBApu, ch3_length) == 0x68);
static_assert(offsetof(GBApu, ch3_length_enable) == 0x6C);
static_assert(offsetof(GBApu, ch3_enabled) == 0x6D);
static_assert(offsetof(GBApu, ch3_wave_position) == 0x70);
static_assert(offsetof(GBApu, ch3_frequency_timer) == 0x74);
static_assert(offsetof(GBApu, nr41) == 0x78);
static_assert(offsetof(GBApu, nr44) == 0x7B);
static_assert(offsetof(GBApu, ch4_length) == 0x7C);
static_assert(offsetof(GBApu, ch4_length_enable) == 0x80);
static_assert(offsetof(GBApu, ch4_volume) == 0x84);
static_assert(offsetof(GBApu, ch4_envelope_timer) == 0x88);
static_assert(offsetof(GBApu, noise_register) == 0x8C);
static_assert(offsetof(GBApu, ch4_enabled) == 0x8E);
static_assert(offsetof(GBApu, ch4_frequency_timer) == 0x90);
static_assert(offsetof(GBApu, nr50) == 0x94);
static_assert(offsetof(GBApu, nr51) == 0x95);
static_assert(offsetof(GBApu, nr52) == 0x96);
static_assert(offsetof(GBApu, zero_97) == 0x97);
static_assert(offsetof(GBApu, zero_98) == 0x98);
static_assert(offsetof(GBApu, frame_sequencer_step) == 0x9C);
static_assert(offsetof(GBApu, cycles_since_power) == 0xA0);
static_assert(offsetof(GBApu, nominal_cycles_per_sample) == 0xA4);
static_assert(offsetof(GBApu, sample_accumulator) == 0xA8);
static_assert(offsetof(GBApu, filter_left_previous_in) == 0xAC);
static_assert(offsetof(GBApu, filter_right_previous_in) == 0xB0);
static_assert(offsetof(GBApu, filter_left_previous_out) == 0xB4);
static_assert(offsetof(GBApu, filter_right_previous_out) == 0xB8);
static_assert(offsetof(GBApu, last_left) == 0xBC);
static_assert(offsetof(GBApu, last_right) == 0xBE);

// Bytes cleared when NR52 turns the unit off: every channel register and
// state, wave RAM, NR50 and NR51.
constexpr size_t GB_APU_POWER_OFF_CLEARED_BYTES = offsetof(GBApu, nr52);
static_assert(GB_APU_POWER_OFF_CLEARED_BYTES == 150);

constexpr uint32_t GB_AUDIO_SAMPLE_RATE = 44100;
constexpr uint32_t GB_AUDIO_CLOCK_HZ = 0x400000;  // the accumulator's threshold too
constexpr uint32_t GB_AUDIO_NOMINAL_CYCLES_PER_SAMPLE = 95;
constexpr uint32_t GB_AUDIO_NO_SAMPLE = 0xFFFFFFFF;

inline constexpr uint8_t DUTY_CYCLES[4][8] = {
    {0, 0, 0, 0, 0, 0, 0, 1},  // 12.5 %
    {1, 0, 0, 0, 0, 0, 0, 1},  // 25 %
    {1, 0, 0, 0, 0, 1, 1, 1},  // 50 %
    {0, 1, 1, 1, 1, 1, 1, 0},  // 75 %
};
inline constexpr uint32_t NOISE_DIVISORS[8] = {8, 16, 32, 48, 64, 80, 96, 112};

GBApu* gb_audio_create();
void gb_audio_destroy(GBApu* apu);
void gb_audio_reset(GBApu* apu);
void gb_audio_write(GBContext* ctx, uint16_t address, uint8_t value);
uint8_t gb_audio_read(GBContext* ctx, uint16_t address);
uint8_t gb_audio_read_pcm12(const GBApu* apu);
uint8_t gb_audio_read_pcm34(const GBApu* apu);
// Steps the unit over a stretch of CPU cycles that starts at divider value
// div_start; phase is the odd CPU cycle carried into the stretch in double
// speed (the context's cgb_system_cycle_remainder at its start).
void gb_audio_step_timed(GBContext* ctx, uint16_t div_start, uint32_t cycles, bool double_speed, uint8_t phase);
// Hands the deferred cycles of the tick's fast path and of the current
// stretch to the unit; the next stretch starts at the next tick.
void gbrt_audio_sync(GBContext* ctx);
// Hands the current stretch over as it stands (the tick's own step).
void gbrt_audio_hand_over(GBContext* ctx);
// System cycles until the next sample; GB_AUDIO_NO_SAMPLE while powered off.
uint32_t gb_audio_cycles_until_sample(const GBApu* apu);
void gb_audio_div_reset(GBApu* apu, uint16_t div_before, bool double_speed);
void gb_audio_get_samples(const GBApu* apu, int16_t* left, int16_t* right);
size_t gb_audio_state_size();
bool gb_audio_save_state(const GBApu* apu, uint8_t* buffer, size_t size);
bool gb_audio_load_state(GBApu* apu, const uint8_t* buffer, size_t size);
void gb_audio_set_debug(bool on);
void gb_audio_set_debug_capture_seconds(uint32_t seconds);
void gb_audio_set_debug_trace(bool on);

// Shared between the sound unit's own files.

// A channel volume as it reaches the output, 0-15 (guards restored states).
inline int32_t audio_volume_level(int32_t volume) { return volume < 0 ? 0 : (volume > 15 ? 15 : volume); }

// Frame sequencer: one 512 Hz clock (lengths, sweep, envelopes).
void audio_clock_frame_sequencer(GBApu* apu);
// Sweep target from a shadow frequency with the current NR10; above 2047 overflows.
uint32_t audio_sweep_target(const GBApu* apu, uint32_t shadow);
// Channels, cycle count and sample clock over system cycles; emits due samples.
void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles);
// Current output of each channel before panning (-15..15).
void audio_channel_outputs(const GBApu* apu, int32_t out[4]);
// Mixes, filters and hands out one sample.
void audio_produce_sample(GBContext* ctx, GBApu* apu);

// Debug capture and trace (process-wide).
extern bool audio_debug_capture_on;
extern bool audio_debug_trace_on;
void audio_debug_close_files();
// Samples a capture takes with the current seconds setting.
uint32_t audio_debug_capture_limit();
void audio_trace_register_write(const GBContext* ctx, uint16_t address, uint8_t value);
void audio_trace_state(const GBContext* ctx, const GBApu* apu, const char* reason);
void audio_debug_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right, const int32_t channels[4]);
