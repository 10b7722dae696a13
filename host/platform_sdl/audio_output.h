// Sound output: the SDL audio device and its choice, the ring between the
// machine and the device callback, when playback starts and pauses, and the
// audio statistics taken from the ring.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "host/app/audio_ring.h"

struct GBContext;

// Settings (runtime_prefs.ini, the menu).
extern bool g_audio_output_enabled;
extern std::atomic<bool> g_audio_muted;          // read by the device callback
extern std::atomic<int> g_audio_volume_percent;  // 0..200; read by the device callback
extern int g_audio_latency_ms;                   // target latency; the menu offers 20..250
extern std::string g_audio_target_device_name;   // requested output device; empty = system default

// Device state.
extern std::string g_audio_active_device_name;  // the open device's name or "System Default"; empty while closed
extern std::vector<std::string> g_audio_output_devices;
extern uint32_t g_audio_device;  // SDL's id of the open device; 0 = none
extern uint32_t g_audio_device_sample_rate;
extern uint32_t g_audio_device_buffer_samples;  // frames; 0 while closed
extern uint32_t g_audio_start_threshold;        // buffered frames before playback starts
extern uint32_t g_audio_low_watermark;          // below it pacing does not wait
extern bool g_audio_started;                    // playback has started since the last reset
extern GBAudioRing g_audio_ring;

// The audio-sample platform callback (main thread).
void on_audio_sample(GBContext* ctx, int16_t left, int16_t right);
// SDL's device callback (the device's thread); `len` in bytes.
void sdl_audio_callback(void* user, uint8_t* stream, int len);

// Opens the named output device (null or empty: the default) paused, with
// an emptied ring; false when SDL refuses (the caller reports it).
bool open_audio_output_device(const char* name, bool keep_stats);
// Closes and opens again: the requested device, else the default one.
void reopen_audio_output_device(bool keep_stats);
void close_audio_output_device();
void refresh_audio_output_devices();

// Empties the ring with the device locked; playback waits for the start
// threshold again. Without `keep_stats` the ring's counters restart too.
void reset_audio_output_buffer(bool keep_stats);
// The start threshold and low-water mark from the latency and the device.
void update_audio_output_levels();
// Pauses the device unless output should run and playback has started.
void refresh_audio_device_pause_state();
// A device is open, output is enabled, the host is neither headless nor
// suspended, and the effective speed is exactly 100 %.
bool audio_output_should_run();
void publish_audio_write_batch();
// Audio output runs, has started and holds fewer frames than its low-water
// mark: pacing then lets the emulation run on to refill it.
bool audio_output_needs_refill();
void update_audio_stats_from_ring();
