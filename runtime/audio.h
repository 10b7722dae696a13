// Sound unit: four channels, frame sequencer, mixer and 44100 Hz output.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;
struct GBApu;

GBApu* gb_audio_create();
void gb_audio_destroy(GBApu* apu);
void gb_audio_reset(GBApu* apu);
void gb_audio_write(GBContext* ctx, uint16_t address, uint8_t value);
uint8_t gb_audio_read(GBContext* ctx, uint16_t address);
uint8_t gb_audio_read_pcm12(const GBApu* apu);
uint8_t gb_audio_read_pcm34(const GBApu* apu);
void gb_audio_step_timed(GBContext* ctx, uint16_t div_start, uint32_t cycles, bool double_speed, uint8_t phase);
void gbrt_audio_sync(GBContext* ctx);
uint32_t gb_audio_cycles_until_sample(const GBApu* apu);
void gb_audio_div_reset(GBApu* apu, uint16_t div_before, bool double_speed);
void gb_audio_get_samples(const GBApu* apu, int16_t* left, int16_t* right);
size_t gb_audio_state_size();
bool gb_audio_save_state(const GBApu* apu, uint8_t* buffer, size_t size);
bool gb_audio_load_state(GBApu* apu, const uint8_t* buffer, size_t size);
void gb_audio_set_debug(bool on);
void gb_audio_set_debug_capture_seconds(uint32_t seconds);
void gb_audio_set_debug_trace(bool on);
