/*
 * Carries the machine's samples to an SDL device through one shared ring: on_audio_sample produces
 * on the emulation side, sdl_audio_callback consumes on the device's thread. A device opens
 * paused; playback begins once the ring holds the start threshold, and a reset returns to that
 * waiting state. audio_output_should_run gates production, refilling and the pause state alike.
 * The start threshold and low-water mark are derived from the device that was actually opened, so
 * they are computed anew on each open.
 */
#include "host/platform_sdl/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "host/app/audio_latency.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/window.h"

bool g_audio_output_enabled = true;
std::atomic<bool> g_audio_muted{false};
std::atomic<int> g_audio_volume_percent{GB_AUDIO_VOLUME_UNITY};
int g_audio_latency_ms = 80;
std::string g_audio_target_device_name;

std::string g_audio_active_device_name;
std::vector<std::string> g_audio_output_devices;
uint32_t g_audio_device = 0;
uint32_t g_audio_device_sample_rate = GB_AUDIO_SAMPLE_RATE;
uint32_t g_audio_device_buffer_samples = 0;
uint32_t g_audio_start_threshold = 0;
uint32_t g_audio_low_watermark = 0;
bool g_audio_started = false;
// Constant-initialised and never destroyed, so the callback may read it up
// to the moment the device closes, also while the process exits.
GBAudioRing g_audio_ring;
static_assert(std::is_trivially_destructible_v<GBAudioRing>);

namespace {

// Only a request: the levels are computed from the buffer size SDL reports back.
constexpr Uint16 kDeviceBufferFrames = 2048;
constexpr int kChannels = 2;
constexpr int kNormalSpeedPercent = 100;
constexpr const char* kDefaultDeviceName = "System Default";

// Set once std::atexit has accepted the handler, so reopening does not register it again; after a
// refusal the next open retries.
bool g_exit_close_registered = false;

// The instruction limit ends the process from inside the run, past the
// host's shutdown: the device is closed before anything else goes away.
void close_device_at_exit() {
    // Zero after an ordinary close, which keeps the device from being closed twice.
    if (g_audio_device == 0) return;
    SDL_CloseAudioDevice(g_audio_device);
    g_audio_device = 0;
}

// Does nothing once playback runs. The flag is set before the refresh because the refresh reads it
// to decide whether to unpause.
void start_playback_when_filled() {
    if (g_audio_started || gb_audio_ring_buffered(g_audio_ring) < g_audio_start_threshold) return;
    g_audio_started = true;
    refresh_audio_device_pause_state();
}

}  // namespace

void on_audio_sample(GBContext*, int16_t left, int16_t right) {
    // Samples made while output may not run are dropped here, so at 200 % speed, for instance,
    // none enter the ring.
    if (!audio_output_should_run()) return;
    // The fill level is tested only when the ring returns true, not after every sample.
    if (gb_audio_ring_produce(g_audio_ring, left, right)) start_playback_when_filled();
}

void sdl_audio_callback(void* user, uint8_t* stream, int len) {
    GBAudioRing& ring = *static_cast<GBAudioRing*>(user);
    // Mute and volume are read once, so one device buffer is treated uniformly. Relaxed order is
    // enough, as no other data is published through them.
    const bool muted = g_audio_muted.load(std::memory_order_relaxed);
    const int volume = g_audio_volume_percent.load(std::memory_order_relaxed);
    const uint32_t frames = len > 0 ? uint32_t(len) / sizeof(GBAudioFrame) : 0;
    gb_audio_ring_consume(ring, reinterpret_cast<GBAudioFrame*>(stream), frames, muted, volume);
}

bool open_audio_output_device(const char* name, bool keep_stats) {
    if (g_audio_device != 0) close_audio_output_device();  // one consumer at a time
    // SDL takes a null name as the default device, so an empty setting is turned into null.
    const char* device_name = name && *name ? name : nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = int(GB_AUDIO_SAMPLE_RATE);
    wanted.format = AUDIO_S16LSB;
    wanted.channels = kChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = sdl_audio_callback;
    wanted.userdata = &g_audio_ring;
    SDL_AudioSpec obtained{};
    // The last argument allows no changes: if the hardware differs, SDL converts, and the callback
    // still gets 16-bit stereo at the requested rate.
    g_audio_device = SDL_OpenAudioDevice(device_name, 0, &wanted, &obtained, 0);
    if (g_audio_device == 0) return false;
    if (!g_exit_close_registered) g_exit_close_registered = std::atexit(close_device_at_exit) == 0;

    g_audio_device_sample_rate = obtained.freq > 0 ? uint32_t(obtained.freq) : 0;
    g_audio_device_buffer_samples = obtained.samples;
    g_audio_active_device_name = device_name ? device_name : kDefaultDeviceName;
    // Needs the rate and buffer size stored just above.
    update_audio_output_levels();
    reset_audio_output_buffer(keep_stats);
    std::fprintf(stderr,
                 "[SDL] Audio initialized: %d Hz, %d channels, device '%s', buffer %d samples, target latency %u ms\n",
                 obtained.freq, int(obtained.channels), g_audio_active_device_name.c_str(), int(obtained.samples),
                 unsigned(g_audio_latency_ms));
    return true;
}

void reopen_audio_output_device(bool keep_stats) {
    // Without SDL's audio subsystem nothing changes, not even the stored device state.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    const std::string requested = g_audio_target_device_name;
    // Closing first leaves the state reading as closed if both attempts below fail.
    close_audio_output_device();
    if (!requested.empty()) {
        // The requested name stays in the setting after a fallback, so the next reopen tries that
        // device again.
        if (open_audio_output_device(requested.c_str(), keep_stats)) return;
        std::fprintf(stderr, "[SDL] Failed to open requested audio device '%s': %s. Falling back to default output.\n",
                     requested.c_str(), SDL_GetError());
    }
    if (!open_audio_output_device(nullptr, keep_stats))
        std::fprintf(stderr, "[SDL] Failed to open audio: %s\n", SDL_GetError());
}

void close_audio_output_device() {
    if (g_audio_device != 0) {
        // SDL returns from this only when the device's thread is done with the callback. Frames
        // left in the ring stay there until the next open empties it.
        SDL_CloseAudioDevice(g_audio_device);
        g_audio_device = 0;
    }
    g_audio_started = false;
    g_audio_start_threshold = 0;
    g_audio_low_watermark = 0;
    g_audio_device_buffer_samples = 0;
    g_audio_device_sample_rate = GB_AUDIO_SAMPLE_RATE;
    g_audio_active_device_name.clear();
}

void refresh_audio_output_devices() {
    g_audio_output_devices.clear();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    // May be -1 when SDL cannot list the devices; the loop then runs no turns and the list stays
    // empty.
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        if (name && *name) g_audio_output_devices.emplace_back(name);
    }
}

void reset_audio_output_buffer(bool keep_stats) {
    const SDL_AudioDeviceID device = g_audio_device;
    // The lock keeps the callback from consuming while the ring is cleared. The flag must drop
    // before the refresh, which then pauses the device.
    if (device != 0) SDL_LockAudioDevice(device);
    gb_audio_ring_clear(g_audio_ring, keep_stats);
    g_audio_started = false;
    update_audio_stats_from_ring();
    refresh_audio_device_pause_state();
    if (device != 0) SDL_UnlockAudioDevice(device);
}

void update_audio_output_levels() {
    const GBAudioLevels levels =
        gb_audio_levels(g_audio_device_sample_rate, g_audio_latency_ms, g_audio_device_buffer_samples);
    g_audio_start_threshold = levels.start_threshold;
    g_audio_low_watermark = levels.low_watermark;
}

void refresh_audio_device_pause_state() {
    if (g_audio_device == 0) return;
    // SDL's argument is inverted: 0 plays, 1 pauses. The && binds tighter than ?:, so both
    // conditions must hold to play.
    SDL_PauseAudioDevice(g_audio_device, audio_output_should_run() && g_audio_started ? 0 : 1);
}

bool audio_output_should_run() {
    // Nothing here watches these inputs: after one changes, the device follows only when
    // refresh_audio_device_pause_state runs.
    return g_audio_device != 0 && g_audio_output_enabled && !g_benchmark_mode && !g_app_suspended &&
           gb_platform_effective_speed_percent() == kNormalSpeedPercent;
}

void publish_audio_write_batch() {
    // Newly published frames can be what lifts the fill to the start threshold.
    if (gb_audio_ring_publish(g_audio_ring) != 0) start_playback_when_filled();
}

bool audio_output_needs_refill() {
    // False before playback starts, when the start threshold governs instead; a mark of 0 never
    // asks for a refill.
    return audio_output_should_run() && g_audio_started && gb_audio_ring_buffered(g_audio_ring) < g_audio_low_watermark;
}

void update_audio_stats_from_ring() { gb_audio_ring_report_stats(g_audio_ring, g_audio_device_sample_rate); }
