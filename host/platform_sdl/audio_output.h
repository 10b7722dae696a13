// Sound output: the audio device, the ring between the machine and the
// device callback, and the audio statistics.
#pragma once

#include <cstdint>

struct GBContext;

// The audio-sample platform callback.
void on_audio_sample(GBContext* ctx, int16_t left, int16_t right);

bool open_audio_output_device(const char* name, bool keep_stats);
void reopen_audio_output_device(bool keep_stats);
void close_audio_output_device();
void refresh_audio_output_devices();
// Empties the list of output devices (at shutdown).
void clear_audio_output_devices();
// SDL's id of the open output device; 0 when none is open.
uint32_t audio_output_device_id();
void refresh_audio_device_pause_state();
// Audio output runs, has started and holds fewer frames than its low-water
// mark: pacing then lets the emulation run on to refill it.
bool audio_output_needs_refill();
void update_audio_stats_from_ring();

void audio_stats_set_log_to_console(int on);
void audio_stats_tick(uint64_t now_ms);
