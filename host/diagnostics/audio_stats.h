// The audio statistics: counts of the current one-second window, the last
// closed window and the totals, in g_audio_stats (runtime/host_interface.h),
// with the console line and the summary text the overlay shows.
#pragma once

#include <cstdint>

#include "runtime/host_interface.h"

constexpr uint32_t GB_AUDIO_STATS_WINDOW_MS = 1000;

void audio_stats_set_log_to_console(int on);
// Once per paced call with a millisecond clock: closes the window after a
// second (rate, the _last counts, the console line when asked for).
void audio_stats_tick(uint64_t now_ms);
// The "[AUDIO]" line of the last closed window and its warnings, on standard output.
void audio_stats_print();
void audio_stats_update_buffer(uint32_t fill, uint32_t capacity, uint32_t rate);
// The overlay's two lines; the text stays valid until the next call.
const char* audio_stats_get_summary();

// Counting, each only while the statistics are enabled.
void audio_stats_count_queued(uint32_t frames);
void audio_stats_count_dropped();
// Adds newly seen underrun frames, at most 0xFFFFFFFF at a time.
void audio_stats_count_underruns(uint64_t frames);
