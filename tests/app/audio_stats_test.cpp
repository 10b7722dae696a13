// The audio statistics: the one-second window, the console line with its
// warnings, the buffer figures and the overlay's summary text.
#include "host/diagnostics/audio_stats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the audio statistics with made-up times and counts, so no clock or sound device is
// involved. The tests write the fields of the global g_audio_stats directly, then call a tick, a
// print or the summary and compare the resulting fields or text. Counts gather in the running
// fields and move to the _last fields when a window closes, and the printed line and the drop rate
// are built from those.
class AudioStats : public testing::Test {
  protected:
    void SetUp() override { audio_stats_init(); }
    // Init keeps the console choice, so only this full reset stops one test's setting from
    // reaching the next.
    void TearDown() override { g_audio_stats = GBAudioStats{}; }

    static std::string printed() {
        // Each capture must be ended by GetCapturedStdout before another one starts.
        testing::internal::CaptureStdout();
        audio_stats_print();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(AudioStats, InitClearsAndEnablesButKeepsTheConsoleChoice) {
    g_audio_stats.generated_total = 5;
    audio_stats_set_log_to_console(1);
    audio_stats_init();
    EXPECT_EQ(g_audio_stats.generated_total, 0u);
    EXPECT_EQ(g_audio_stats.enabled, 1);
    EXPECT_EQ(g_audio_stats.log_to_console, 1);
    audio_stats_set_log_to_console(0);
    EXPECT_EQ(g_audio_stats.log_to_console, 0);
}

TEST_F(AudioStats, TheFirstTickOnlyRecordsTheTimeAndAWindowLastsASecond) {
    g_audio_stats.generated = 44100;
    audio_stats_tick(5000);
    EXPECT_EQ(g_audio_stats.last_tick_ms, 5000u);
    // The first tick has no earlier time to measure from, so it closes no window and leaves the
    // count running.
    EXPECT_EQ(g_audio_stats.generated, 44100u);

    audio_stats_tick(5999);
    EXPECT_EQ(g_audio_stats.last_tick_ms, 5000u) << "999 ms change nothing";
    EXPECT_EQ(g_audio_stats.generated_last, 0u);
}

TEST_F(AudioStats, ClosingAWindowKeepsItsCountsAndStartsTheNext) {
    audio_stats_tick(1000);
    g_audio_stats.generated = 44982;
    g_audio_stats.queued = 44960;
    g_audio_stats.dropped = 3;
    g_audio_stats.underruns = 7;
    testing::internal::CaptureStdout();
    // The window lasted 1020 ms, and the rate is scaled by that real length: 44982 / 1.02 = 44100.
    audio_stats_tick(2020);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing printed unless asked for";
    EXPECT_FLOAT_EQ(g_audio_stats.rate_hz, 44100.0f);
    EXPECT_EQ(g_audio_stats.generated_last, 44982u);
    EXPECT_EQ(g_audio_stats.queued_last, 44960u);
    EXPECT_EQ(g_audio_stats.dropped_last, 3u);
    EXPECT_EQ(g_audio_stats.generated, 0u);
    EXPECT_EQ(g_audio_stats.queued, 0u);
    EXPECT_EQ(g_audio_stats.dropped, 0u);
    EXPECT_EQ(g_audio_stats.underruns, 0u);
    EXPECT_EQ(g_audio_stats.last_tick_ms, 2020u);
}

TEST_F(AudioStats, WithTheConsoleOnAClosedWindowPrintsItsLine) {
    audio_stats_set_log_to_console(1);
    // The buffer figures are not tied to the window; the line shows the latest update, 4410 /
    // 44100 = 100 ms.
    audio_stats_update_buffer(4410, 16384, 44100);
    audio_stats_tick(1);
    g_audio_stats.generated = 44100;
    g_audio_stats.queued = 44100;
    testing::internal::CaptureStdout();
    // Exactly 1000 ms is enough to close the window.
    audio_stats_tick(1001);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[AUDIO] Rate: 44100 Hz (expected: 44100) | Generated: 44100 | Queued: 44100 | Dropped: 0 | Buffer: "
              "4410/16384 samples (100.0 ms) | Underruns: 0\n");
}

TEST_F(AudioStats, TicksDoNothingWhileDisabled) {
    g_audio_stats.enabled = 0;
    audio_stats_tick(1000);
    EXPECT_EQ(g_audio_stats.last_tick_ms, 0u);
}

TEST_F(AudioStats, PrintWarnsOfDropsAndALowBuffer) {
    // The _last fields are set directly because printing needs no closed window. 44099.6 is
    // rounded to 44100, 50 of 999 frames is 5.0 %, and 220 frames last 4.99 ms, shown as 5.0.
    g_audio_stats.rate_hz = 44099.6f;
    g_audio_stats.generated_last = 999;
    g_audio_stats.queued_last = 949;
    g_audio_stats.dropped_last = 50;
    g_audio_stats.underruns = 12;
    audio_stats_update_buffer(220, 16384, 44100);
    EXPECT_EQ(printed(),
              "[AUDIO] Rate: 44100 Hz (expected: 44100) | Generated: 999 | Queued: 949 | Dropped: 50 | Buffer: "
              "220/16384 samples (5.0 ms) | Underruns: 12\n"
              "[AUDIO] WARNING: 5.0% samples dropped!\n"
              "[AUDIO] WARNING: Low buffer (5.0 ms) - risk of underrun!\n");
}

TEST_F(AudioStats, UpdateBufferKeepsTheHighestFill) {
    audio_stats_update_buffer(3000, 16384, 44100);
    audio_stats_update_buffer(100, 16384, 48000);
    EXPECT_EQ(g_audio_stats.buffer_fill, 100u);
    EXPECT_EQ(g_audio_stats.buffer_max, 3000u);
    EXPECT_EQ(g_audio_stats.sample_rate, 48000u);
    EXPECT_FLOAT_EQ(g_audio_stats.buffer_ms, 100.0f * 1000.0f / 48000.0f);
    // Dividing by a rate of 0 has no meaning, so the earlier 2.08 ms stay although the fill
    // changes.
    audio_stats_update_buffer(200, 16384, 0);
    EXPECT_FLOAT_EQ(g_audio_stats.buffer_ms, 100.0f * 1000.0f / 48000.0f) << "a rate of 0 keeps the milliseconds";
}

TEST_F(AudioStats, SummaryStatusAndText) {
    struct Case {
        uint32_t dropped_last, underruns, fill;
        const char* status;
    };
    // Ordered by precedence: drops hide underruns, and underruns hide a low buffer, even when all
    // three hold as in the first case.
    const Case cases[] = {
        {2, 5, 100, "DROPS!"},
        {0, 5, 100, "XRUN"},
        {0, 0, 661, "LOW BUF"},  // 14.99 ms
        {0, 0, 662, "OK"},       // 15.01 ms
    };
    for (const Case& c : cases) {
        g_audio_stats.dropped_last = c.dropped_last;
        g_audio_stats.underruns = c.underruns;
        audio_stats_update_buffer(c.fill, 16384, 44100);
        const std::string summary = audio_stats_get_summary();
        // The bar before and the line break after pin the match to the status at the end of the
        // first line.
        EXPECT_NE(summary.find(std::string("| ") + c.status + "\n"), std::string::npos) << summary;
    }

    g_audio_stats.rate_hz = 44100.0f;
    g_audio_stats.generated_last = 400;
    // The drop rate covers the last window only: 3 of 400 is 0.75 %, while the text beside it
    // shows the total of 9.
    g_audio_stats.dropped_last = 3;
    g_audio_stats.dropped_total = 9;
    g_audio_stats.underruns_total = 4096;
    audio_stats_update_buffer(3528, 16384, 44100);
    EXPECT_STREQ(audio_stats_get_summary(),
                 "Audio: 44100 Hz | Buf: 80 ms | Fill: 3528/16384 | DROPS!\n"
                 "Dropped: 9 | Underruns: 4096 | Drop Rate: 0.75%");
    // With nothing generated the rate must read 0.00 % rather than divide by zero, even though
    // dropped_last is still 3.
    g_audio_stats.generated_last = 0;
    EXPECT_NE(std::string(audio_stats_get_summary()).find("Drop Rate: 0.00%"), std::string::npos);
}

}  // namespace
