// Sound output through SDL: the device opened at host start under the dummy
// driver, when playback starts and pauses, which speeds play, the callback,
// resets, device removal and reopening; and the samples SDL's disk driver
// writes at several volumes and muted.
#include "host/platform_sdl/audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/diagnostics/audio_stats.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/window.h"

namespace fs = std::filesystem;

namespace {

// Drives the host's audio path through its global settings and ring, with SDL's dummy or disk
// driver in place of a sound card. Samples enter through on_audio_sample, reach the ring in
// batches, and are taken out by the audio callback once enough frames are waiting for playback to
// start. The fixture resets the settings before each test, so a test may change them freely. It
// shuts the host down only while started_ is set, so a test that does this itself must clear the
// flag. The disk tests build on the same fixture and compare what came out at the far end.
class AudioOutput : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        // Needed here as well as in the headless test: a failed ASSERT there returns before
        // benchmark mode is switched off again.
        gb_platform_set_benchmark_mode(0);
        g_audio_output_enabled = true;
        g_audio_muted = false;
        g_audio_volume_percent = 100;
        g_audio_latency_ms = 80;
        g_audio_target_device_name.clear();
        g_speed_percent = 100;
        g_fast_forward_active = false;
        g_max_speed_mode = false;
        audio_stats_init();
    }
    void TearDown() override {
        if (started_) gb_platform_shutdown();
        g_speed_percent = 100;
        g_fast_forward_active = false;
        g_audio_stats = GBAudioStats{};
    }

    // Starts the host; returns what it printed.
    std::string start() {
        testing::internal::CaptureStderr();
        started_ = gb_platform_init(1);
        std::string err = testing::internal::GetCapturedStderr();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The captured text is attached since it no longer reaches the console.
        EXPECT_TRUE(started_) << err;
        return err;
    }
    static void feed(uint32_t frames, int16_t value = 1000) {
        // The right channel is the negated left one, which makes the channels distinguishable.
        for (uint32_t i = 0; i < frames; ++i) on_audio_sample(nullptr, value, int16_t(-value));
    }
    static bool paused() { return SDL_GetAudioDeviceStatus(g_audio_device) == SDL_AUDIO_PAUSED; }

    bool started_ = false;
};

TEST_F(AudioOutput, HostStartOpensTheDefaultDevicePaused) {
    std::string err = start();
    EXPECT_NE(err.find("[SDL] SDL initialized.\n[SDL] Audio initialized: 44100 Hz, 2 channels, device 'System "
                       "Default', buffer 2048 samples, target latency 80 ms\n[SDL] Creating window...\n"),
              std::string::npos)
        << err;
    ASSERT_NE(g_audio_device, 0u);
    EXPECT_EQ(g_audio_active_device_name, "System Default");
    EXPECT_EQ(g_audio_device_sample_rate, 44100u);
    EXPECT_EQ(g_audio_device_buffer_samples, 2048u);
    // The 80 ms latency at 44,100 Hz is 44,100 * 80 / 1000 = 3528 frames; the low-water mark is
    // half of that.
    EXPECT_EQ(g_audio_start_threshold, 3528u);
    EXPECT_EQ(g_audio_low_watermark, 1764u);
    EXPECT_FALSE(g_audio_started);
    EXPECT_TRUE(paused());
    for (const std::string& name : g_audio_output_devices) EXPECT_FALSE(name.empty());

    gb_platform_shutdown();
    // Keeps TearDown from shutting the host down a second time.
    started_ = false;
    EXPECT_EQ(g_audio_device, 0u);
    EXPECT_EQ(g_audio_active_device_name, "");
    EXPECT_EQ(g_audio_start_threshold, 0u);
    EXPECT_EQ(g_audio_device_buffer_samples, 0u);
    EXPECT_TRUE(g_audio_output_devices.empty());
}

TEST_F(AudioOutput, PlaybackStartsWithTheBatchThatReachesTheThreshold) {
    start();
    // Frames reach the ring in batches of 32. 3551 is 110 * 32 + 31, so 3520 are in the ring and
    // 31 still wait for their batch.
    feed(3551);  // 3520 published, short of 3528
    EXPECT_FALSE(g_audio_started);
    EXPECT_TRUE(paused());
    EXPECT_EQ(g_audio_ring.samples_written, 3520u);
    // Completes batch 111; the ring has now received 3552 frames, which passes the threshold of
    // 3528.
    feed(1);
    EXPECT_TRUE(g_audio_started);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(g_audio_device), SDL_AUDIO_PLAYING);
    EXPECT_EQ(g_audio_stats.queued, 3552u);

    // Assigning the global does nothing to the device by itself; the refresh call applies it.
    g_speed_percent = 150;
    refresh_audio_device_pause_state();
    EXPECT_TRUE(paused()) << "started, but not at 100 %";
    g_speed_percent = 100;
    refresh_audio_device_pause_state();
    EXPECT_FALSE(paused());

    // Unlike the speed, suspending needs no separate refresh to reach the device.
    set_app_suspended(true);
    EXPECT_TRUE(paused());
    set_app_suspended(false);
    EXPECT_FALSE(paused());
}

TEST_F(AudioOutput, OnlyTheNormalSpeedIsQueued) {
    struct Case {
        const char* name;
        int speed;
        bool fast_forward, max_speed, enabled;
    };
    const Case cases[] = {
        {"150 %", 150, false, false, true},
        {"50 %", 50, false, false, true},
        {"fast-forward", 100, true, false, true},
        {"max speed", 100, false, true, true},
        {"output disabled", 100, false, false, false},
    };
    start();
    for (const Case& c : cases) {
        g_speed_percent = c.speed;
        g_fast_forward_active = c.fast_forward;
        g_max_speed_mode = c.max_speed;
        g_audio_output_enabled = c.enabled;
        EXPECT_FALSE(audio_output_should_run()) << c.name;
        // More than the start threshold, so playback would begin if these frames were let in.
        feed(4000);
        EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u) << c.name;
        // Nothing may wait in the unfinished batch either, or old samples would come out on the
        // return to normal speed.
        EXPECT_EQ(g_audio_ring.pending_write_frames, 0u) << c.name;
        EXPECT_TRUE(paused()) << c.name;
    }
    g_max_speed_mode = false;
    g_fast_forward_active = false;
    g_audio_output_enabled = true;
    // Zero and negative speeds do not stop the sound.
    for (int speed : {100, 0, -20}) {
        g_speed_percent = speed;
        EXPECT_TRUE(audio_output_should_run()) << speed << " counts as 100 %";
    }
}

TEST_F(AudioOutput, TheCallbackAppliesMuteAndVolumeAndCountsUnderruns) {
    start();
    // Three whole batches, so all 96 frames are in the ring, yet far too few to start playback.
    feed(96, 20000);
    g_audio_volume_percent = 200;
    // Filled with 7 so that a zero further down proves the callback wrote silence and did not just
    // leave the rest of the buffer alone.
    std::vector<int16_t> stream(1024 * 2, 7);
    // The device is paused, so this is the only consumer.
    sdl_audio_callback(&g_audio_ring, reinterpret_cast<uint8_t*>(stream.data()), int(stream.size() * 2));
    // 20000 at 200 % would be 40000, which does not fit 16 bits and is clamped; the right channel
    // is clamped at the other end.
    EXPECT_EQ(stream[0], 32767);
    EXPECT_EQ(stream[1], -32768);
    // Two values make a frame, so this is the left sample of the last frame fed, and 96 * 2 is the
    // first one with no data.
    EXPECT_EQ(stream[95 * 2], 32767);
    EXPECT_EQ(stream[96 * 2], 0);
    // The callback counts in the ring; the statistics show it only after this copy.
    update_audio_stats_from_ring();
    // Counted per missing frame, not per callback: 928 here.
    EXPECT_EQ(g_audio_stats.underruns, 1024u - 96u);
    EXPECT_EQ(g_audio_stats.buffer_fill, 0u);

    feed(32, 500);
    g_audio_muted = true;
    // The length is in bytes: 32 frames of two 16-bit samples. stream[0] still holds 32767 from
    // the first call, so the zero below is newly written.
    sdl_audio_callback(&g_audio_ring, reinterpret_cast<uint8_t*>(stream.data()), 32 * 4);
    EXPECT_EQ(stream[0], 0);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u) << "muted output consumes the ring";
}

TEST_F(AudioOutput, ResetEmptiesTheRingAndWaitsForTheThresholdAgain) {
    start();
    feed(4000);
    ASSERT_TRUE(g_audio_started);
    for (bool keep : {true, false}) {
        // Two whole batches, below the threshold: in the second pass they put something in the
        // ring without starting playback again.
        feed(64);
        const uint64_t written = g_audio_ring.samples_written;
        reset_audio_output_buffer(keep);
        EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
        EXPECT_FALSE(g_audio_started);
        EXPECT_TRUE(paused());
        // The argument decides whether the running count of written frames survives; the ring is
        // emptied in both cases.
        EXPECT_EQ(g_audio_ring.samples_written, keep ? written : 0u);
    }
}

TEST_F(AudioOutput, NeedsRefillOnlyWhilePlayingBelowTheLowWaterMark) {
    start();
    EXPECT_FALSE(audio_output_needs_refill()) << "not started";
    feed(3552);
    ASSERT_TRUE(g_audio_started);
    // With the callback locked out the fill level cannot change between the three questions. The
    // answers are kept in variables and checked after the unlock.
    SDL_LockAudioDevice(g_audio_device);  // the device reads nothing meanwhile
    // No fill level is below zero, so this stands for a ring with enough frames; the ring's full
    // capacity, set next, stands for one that is short.
    g_audio_low_watermark = 0;
    const bool full = audio_output_needs_refill();
    g_audio_low_watermark = GB_AUDIO_RING_FRAMES;
    const bool short_of_frames = audio_output_needs_refill();
    g_speed_percent = 150;
    const bool other_speed = audio_output_needs_refill();
    SDL_UnlockAudioDevice(g_audio_device);
    EXPECT_FALSE(full);
    EXPECT_TRUE(short_of_frames);
    EXPECT_FALSE(other_speed);
}

TEST_F(AudioOutput, RemovingTheOpenDeviceReopensTheOutputKeepingTheCounts) {
    start();
    feed(96);
    const uint32_t device = g_audio_device;
    const uint64_t written = g_audio_ring.samples_written;
    auto removal = [](uint32_t which, bool capture) {
        SDL_Event e{};
        e.type = SDL_AUDIODEVICEREMOVED;
        e.adevice.which = which;
        e.adevice.iscapture = capture ? 1 : 0;
        SDL_PushEvent(&e);
        testing::internal::CaptureStderr();
        // The queued event is handled inside this call, so whatever reopening prints falls within
        // the capture.
        EXPECT_TRUE(gb_platform_poll_events(nullptr));
        return testing::internal::GetCapturedStderr();
    };

    EXPECT_EQ(removal(device + 7, false), "") << "another device only refreshes the list";
    // Same number, but with the capture flag set: the id alone must not be enough to reopen the
    // output.
    EXPECT_EQ(removal(device, true), "") << "a capture device is not ours";
    EXPECT_EQ(g_audio_device, device);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 96u);

    std::string err = removal(device, false);
    EXPECT_NE(err.find("[SDL] Audio initialized: 44100 Hz"), std::string::npos) << err;
    // Only checked for being open, since SDL may give the new device the same id as the old one.
    EXPECT_NE(g_audio_device, 0u);
    EXPECT_EQ(g_audio_active_device_name, "System Default");
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    EXPECT_EQ(g_audio_ring.samples_written, written) << "reopening keeps the statistics";
    EXPECT_TRUE(paused());
    // The ring was emptied, so the full threshold has to be reached once more.
    feed(3552);
    EXPECT_TRUE(g_audio_started) << "the new device plays";
}

TEST_F(AudioOutput, AMissingRequestedDeviceFallsBackToTheDefault) {
    start();
    g_audio_target_device_name = "No Such Device";
    testing::internal::CaptureStderr();
    reopen_audio_output_device(false);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[SDL] Failed to open requested audio device 'No Such Device': "), std::string::npos) << err;
    EXPECT_NE(err.find(". Falling back to default output.\n[SDL] Audio initialized: 44100 Hz, 2 channels, device "
                       "'System Default'"),
              std::string::npos)
        << err;
    EXPECT_NE(g_audio_device, 0u);
    EXPECT_EQ(g_audio_target_device_name, "No Such Device") << "the request stays for the next reopen";
}

TEST_F(AudioOutput, ADeviceThatCannotOpenLeavesAudioOffAndTheHostRunning) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/no/such/folder/audio.raw", 1);
    // The disk driver creates its file when the device is opened, so the missing folder makes that
    // step fail after SDL's audio has been initialised.
    std::string err = start();
    ::unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_NE(err.find("[SDL] Failed to open audio: "), std::string::npos) << err;
    EXPECT_NE(err.find("[SDL] Creating window...\n"), std::string::npos) << err;
    EXPECT_EQ(g_audio_device, 0u);
    EXPECT_EQ(g_audio_active_device_name, "");
    EXPECT_FALSE(audio_output_should_run());
    // Two whole batches, which would show in the ring if frames were accepted without a device.
    feed(64);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    refresh_audio_device_pause_state();  // nothing to pause
}

TEST_F(AudioOutput, HeadlessHostOpensNoDevice) {
    // Has to be set before gb_platform_init, which decides at start whether to open a device.
    gb_platform_set_benchmark_mode(1);
    started_ = gb_platform_init(1);
    ASSERT_TRUE(started_);
    EXPECT_EQ(g_audio_device, 0u);
    reopen_audio_output_device(true);  // SDL's audio is not initialised
    EXPECT_EQ(g_audio_device, 0u);
    feed(64);
    EXPECT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u);
    gb_platform_shutdown();
    started_ = false;
    gb_platform_set_benchmark_mode(0);
}

// SDL's disk driver writes what the callback hands it to a file: the samples
// as the speaker would get them, with silence before playback starts and
// after the ring runs dry.
struct DiskCase {
    // Used in the test's name and in the file's, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    bool muted;
    int volume;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class DiskAudio : public AudioOutput, public testing::WithParamInterface<DiskCase> {};

// Holds both extremes for clamping at 200 % and small odd values for rounding at 50 %. The first
// entry must stay nonzero after scaling, because the test finds the start of playback by the first
// nonzero sample.
const int16_t kPattern[] = {20000, -20000, -3, 3, 32767, -32768, 1234, -4321, 2, -2};

TEST_P(DiskAudio, WritesTheScaledSamples) {
    const DiskCase& c = GetParam();
    const fs::path file = fs::path(testing::TempDir()) / (std::string("quillfire_disk_audio_") + c.name + ".raw");
    fs::remove(file);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    start();
    g_audio_muted = c.muted;
    g_audio_volume_percent = c.volume;
    ASSERT_NE(g_audio_device, 0u);

    constexpr uint32_t kFrames = 4000;  // past the start threshold
    std::vector<int16_t> expected;
    for (uint32_t i = 0; i < kFrames; ++i) {
        const int16_t left = kPattern[i % std::size(kPattern)];
        // Shifted by three entries so that swapped channels would not match.
        const int16_t right = kPattern[(i + 3) % std::size(kPattern)];
        on_audio_sample(nullptr, left, right);
        expected.push_back(c.muted ? 0 : gb_audio_scale_sample(left, c.volume));
        expected.push_back(c.muted ? 0 : gb_audio_scale_sample(right, c.volume));
    }
    // Pushes out a batch that is not full yet. 4000 frames are 125 whole batches, so this matters
    // only for a kFrames that is no multiple of 32.
    publish_audio_write_batch();
    ASSERT_TRUE(g_audio_started);
    // The ring is drained on SDL's audio thread; the limit of ten seconds turns a stalled device
    // into a failure instead of an endless wait.
    const uint64_t deadline = SDL_GetTicks64() + 10000;
    while (gb_audio_ring_buffered(g_audio_ring) != 0 && SDL_GetTicks64() < deadline) SDL_Delay(2);
    ASSERT_EQ(gb_audio_ring_buffered(g_audio_ring), 0u) << "the device consumed the ring";
    gb_platform_shutdown();  // closes the file
    started_ = false;
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    std::vector<int16_t> written(bytes.size() / 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    // More than expected is normal, as the driver also writes the silence before and after.
    ASSERT_GE(written.size(), expected.size());

    // How much silence comes first depends on timing, so the start is searched for instead of
    // computed.
    size_t first = 0;
    while (first < written.size() && written[first] == 0) ++first;
    if (c.muted) {
        EXPECT_EQ(first, written.size()) << "muted output writes only silence";
        return;
    }
    // An even index is a left sample; an odd one would mean that half a frame was lost or added.
    ASSERT_EQ(first % 2, 0u) << "frames stay whole";
    ASSERT_LE(first + expected.size(), written.size());
    EXPECT_EQ(std::vector<int16_t>(written.begin() + first, written.begin() + first + expected.size()), expected);
    for (size_t i = first + expected.size(); i < written.size(); ++i) {
        ASSERT_EQ(written[i], 0) << "silence after the ring ran dry, sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Volumes, DiskAudio,
                         testing::Values(DiskCase{"volume50", false, 50}, DiskCase{"volume100", false, 100},
                                         DiskCase{"volume200", false, 200}, DiskCase{"muted", true, 100}),
                         [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

}  // namespace
