/*
 * Gathers audio counts in g_audio_stats and turns them into a rate, a console line and a summary
 * text. The counting functions add to both the open window and the running totals;
 * audio_stats_tick closes the window by copying its counts to the _last fields and zeroing them.
 * Buffer figures arrive separately and are not tied to a window.
 */
#include "host/diagnostics/audio_stats.h"

#include <cstdio>

namespace {

constexpr size_t kSummarySize = 512;
char g_stats_buffer[kSummarySize];

}  // namespace

void audio_stats_init() {
    // The console flag survives the wipe, so it can be set before or after initialisation.
    const uint8_t log_to_console = g_audio_stats.log_to_console;
    g_audio_stats = GBAudioStats{};
    g_audio_stats.enabled = 1;
    g_audio_stats.log_to_console = log_to_console;
}

void audio_stats_set_log_to_console(int on) { g_audio_stats.log_to_console = on ? 1 : 0; }

void audio_stats_tick(uint64_t now_ms) {
    GBAudioStats& s = g_audio_stats;
    if (!s.enabled) return;
    // Zero marks that no window is open yet: the first call only starts the clock, so the first
    // rate is not measured from time zero.
    if (s.last_tick_ms == 0) {
        s.last_tick_ms = now_ms;
        return;
    }
    if (now_ms - s.last_tick_ms < GB_AUDIO_STATS_WINDOW_MS) return;
    const uint64_t elapsed = now_ms - s.last_tick_ms;
    // Dividing by the real elapsed time corrects for late ticks: 45000 frames over 1020 ms give
    // about 44118 Hz.
    s.rate_hz = float(double(s.generated) * 1000.0 / double(elapsed));
    s.generated_last = s.generated;
    s.queued_last = s.queued;
    s.dropped_last = s.dropped;
    // Printing comes before the reset because the underrun count has no _last copy and is read
    // live.
    if (s.log_to_console) audio_stats_print();
    s.generated = 0;
    s.queued = 0;
    s.dropped = 0;
    s.underruns = 0;
    s.last_tick_ms = now_ms;
}

void audio_stats_print() {
    const GBAudioStats& s = g_audio_stats;
    std::printf(
        "[AUDIO] Rate: %.0f Hz (expected: 44100) | Generated: %u | Queued: %u | Dropped: %u | Buffer: %u/%u samples "
        "(%.1f ms) | Underruns: %u\n",
        double(s.rate_hz), s.generated_last, s.queued_last, s.dropped_last, s.buffer_fill, s.buffer_capacity,
        double(s.buffer_ms), s.underruns);
    if (s.dropped_last != 0) {
        // The added 1 keeps the divisor above zero when samples were dropped but none generated.
        std::printf("[AUDIO] WARNING: %.1f%% samples dropped!\n",
                    double(s.dropped_last) * 100.0 / (double(s.generated_last) + 1.0));
    }
    if (s.buffer_ms < 10.0f) {
        std::printf("[AUDIO] WARNING: Low buffer (%.1f ms) - risk of underrun!\n", double(s.buffer_ms));
    }
}

void audio_stats_update_buffer(uint32_t fill, uint32_t capacity, uint32_t rate) {
    GBAudioStats& s = g_audio_stats;
    s.buffer_fill = fill;
    s.buffer_capacity = capacity;
    s.sample_rate = rate;
    // 882 frames at 44100 Hz are 20 ms. A zero rate leaves the previous duration in place.
    if (rate != 0) s.buffer_ms = float(double(fill) * 1000.0 / double(rate));
    if (fill > s.buffer_max) s.buffer_max = fill;
}

const char* audio_stats_get_summary() {
    const GBAudioStats& s = g_audio_stats;
    const char* status = "OK";
    // The worst condition wins: drops in the last closed window, then underruns in the open one,
    // then a buffer below 15 ms.
    if (s.dropped_last != 0) {
        status = "DROPS!";
    } else if (s.underruns != 0) {
        status = "XRUN";
    } else if (s.buffer_ms < 15.0f) {
        status = "LOW BUF";
    }
    const double drop_rate = s.generated_last != 0 ? double(s.dropped_last) * 100.0 / double(s.generated_last) : 0.0;
    std::snprintf(
        g_stats_buffer, sizeof g_stats_buffer,
        "Audio: %.0f Hz | Buf: %.0f ms | Fill: %u/%u | %s\nDropped: %llu | Underruns: %llu | Drop Rate: %.2f%%",
        double(s.rate_hz), double(s.buffer_ms), s.buffer_fill, s.buffer_capacity, status,
        (unsigned long long)s.dropped_total, (unsigned long long)s.underruns_total, drop_rate);
    return g_stats_buffer;
}

void audio_stats_count_queued(uint32_t frames) {
    if (!g_audio_stats.enabled) return;
    g_audio_stats.queued += frames;
    g_audio_stats.queued_total += frames;
}

void audio_stats_count_dropped() {
    if (!g_audio_stats.enabled) return;
    g_audio_stats.dropped += 1;
    g_audio_stats.dropped_total += 1;
}

void audio_stats_count_underruns(uint64_t frames) {
    if (!g_audio_stats.enabled) return;
    const uint32_t capped = frames > UINT32_MAX ? UINT32_MAX : uint32_t(frames);
    g_audio_stats.underruns += capped;
    g_audio_stats.underruns_total += capped;
}
