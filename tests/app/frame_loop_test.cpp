// The frame loop and the benchmark loop on small guests, with a recording host.
#include "host/app/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/app/stop_request.h"
#include "host/diagnostics/traces.h"
#include "machine_fixture.h"

using testing_support::make_cartridge;
using testing_support::make_machine;

namespace {

std::vector<std::string> g_calls;
int g_polls_left = 0;  // the poll that brings it to 0 asks to quit; negative: never
bool g_smooth = true;
uint64_t g_counter = 0;
GBPlatformTimingInfo g_timing = {};

const GBFrameHost kHost = {
    [] { return g_smooth; },
    [](GBContext*) {
        g_calls.push_back("poll");
        return g_polls_left < 0 || --g_polls_left > 0;
    },
    [](const uint32_t*) { g_calls.push_back("present"); },
    [] { g_calls.push_back("lcd-off"); },
    [](const uint32_t*) { g_calls.push_back("render"); },
    [](GBPlatformTimingInfo* out) { *out = g_timing; },
    [](uint32_t cycles) { g_calls.push_back("vsync:" + std::to_string(cycles)); },
    [] { return g_counter += 1000; },  // 1 ms per reading at 1 MHz
    [] { return uint64_t(1000000); },
};

// Guests: the code at $0100 of a 32 KiB cartridge.
std::vector<uint8_t> guest(std::initializer_list<uint8_t> code) {
    std::vector<uint8_t> rom = make_cartridge({});
    std::copy(code.begin(), code.end(), rom.begin() + 0x100);
    return rom;
}
const std::initializer_list<uint8_t> kIdleWithLcdOn = {0x18, 0xFE};                    // jr @
const std::initializer_list<uint8_t> kLcdOffForever = {0xAF, 0xE0, 0x40, 0x18, 0xFE};  // xor a; ldh [$40],a; jr @
// Each frame, at line 144: the LCD off for about 21500 cycles (less than a
// frame's worth), then on again.
const std::initializer_list<uint8_t> kShortLcdOffEachFrame = {
    0xF0, 0x44, 0xFE, 0x90, 0x20, 0xFA,  // wait: ldh a,[$44]; cp 144; jr nz,wait
    0xAF, 0xE0, 0x40,                    // xor a; ldh [$40],a
    0x01, 0x00, 0x03,                    // ld bc,$0300
    0x0B, 0x78, 0xB1, 0x20, 0xFB,        // loop: dec bc; ld a,b; or c; jr nz,loop
    0x3E, 0x91, 0xE0, 0x40,              // ld a,$91; ldh [$40],a
    0x18, 0xE9};                         // jr wait

class FrameLoop : public testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        g_polls_left = -1;
        g_smooth = true;
        g_timing = {};
        gbrt_serial_verdict_seen = false;
        gb_clear_stop_request();
    }
    void TearDown() override {
        gbrt_serial_verdict_seen = false;
        gb_clear_stop_request();
    }

    size_t count(const std::string& call) const { return size_t(std::count(g_calls.begin(), g_calls.end(), call)); }

    std::vector<std::string> without_polls() const {
        std::vector<std::string> calls;
        for (const std::string& c : g_calls) {
            if (c != "poll") calls.push_back(c);
        }
        return calls;
    }
};

TEST_F(FrameLoop, FrameLimitRendersAndPacesEachFrame) {
    auto ctx = make_machine(guest(kIdleWithLcdOn), GB_MODEL_CGB);
    GBLoopOptions options;
    options.frame_limit = 2;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::frame_limit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 2\n");
    std::vector<std::string> calls = without_polls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "render");
    EXPECT_EQ(calls[1].rfind("vsync:", 0), 0u);
    EXPECT_EQ(calls[2], "render");
    EXPECT_EQ(calls[3].rfind("vsync:", 0), 0u);
}

TEST_F(FrameLoop, SmoothSlicesShowTheLcdOffPictureAndPaceEachSlice) {
    auto ctx = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
    g_polls_left = 3;
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, GBLoopOptions{}), GBLoopEnd::quit);
    // The third poll quits before that slice is presented. A slice may end
    // inside an instruction's cycles past the budget.
    std::vector<std::string> calls = without_polls();
    ASSERT_EQ(calls.size(), 4u);
    for (size_t i : {0, 2}) EXPECT_EQ(calls[i], "lcd-off");
    for (size_t i : {1, 3}) {
        ASSERT_EQ(calls[i].rfind("vsync:", 0), 0u);
        uint64_t cycles = std::stoull(calls[i].substr(6));
        EXPECT_GE(cycles, GB_CYCLES_PER_FRAME);
        EXPECT_LT(cycles, GB_CYCLES_PER_FRAME + 24);
    }
}

TEST_F(FrameLoop, WithoutSmoothSlicesNothingIsShownWhileTheLcdIsOff) {
    auto ctx = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
    g_smooth = false;
    g_polls_left = 2;
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, GBLoopOptions{}), GBLoopEnd::quit);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"poll", "poll"}));
    EXPECT_GE(ctx->frame_cycles, 2 * GB_CYCLES_PER_FRAME);  // each slice ran several frames' worth
}

TEST_F(FrameLoop, FinalPacingCoversOnlyTheCyclesNotYetPaced) {
    // The LCD goes off, a counter runs about 2.45 frames, the LCD comes back on.
    auto ctx = make_machine(guest({0xAF, 0xE0, 0x40,              // xor a; ldh [$40],a
                                   0x01, 0x00, 0x18,              // ld bc,$1800
                                   0x0B, 0x78, 0xB1, 0x20, 0xFB,  // loop: dec bc; ld a,b; or c; jr nz,loop
                                   0x3E, 0x91, 0xE0, 0x40,        // ld a,$91; ldh [$40],a
                                   0x18, 0xFE}),                  // jr @
                            GB_MODEL_CGB);
    const uint64_t start = ctx->total_cycles;
    GBLoopOptions options;
    options.frame_limit = 3;  // this frame and two more: its frames' worth of display off stay below the limit
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::frame_limit);
    testing::internal::GetCapturedStderr();
    std::vector<std::string> calls = without_polls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "render"), 3);
    uint64_t paced = 0;
    for (const std::string& c : calls) {
        if (c.rfind("vsync:", 0) == 0) paced += std::stoull(c.substr(6));
    }
    EXPECT_EQ(paced, ctx->total_cycles - start) << "every cycle paced once";
    // The first frame: two slices of the display off, one presented after
    // it came on, then the frame with its last pacing.
    const auto render = std::find(calls.begin(), calls.end(), "render");
    ASSERT_NE(render, calls.end());
    ASSERT_NE(render + 1, calls.end());
    const std::vector<std::string> first(calls.begin(), render);
    EXPECT_EQ(std::count(first.begin(), first.end(), "lcd-off"), 2);
    EXPECT_EQ(std::count(first.begin(), first.end(), "present"), 1);
    uint64_t last = std::stoull(render[1].substr(6));
    EXPECT_LT(last, uint64_t(GB_CYCLES_PER_FRAME) * 2);
}

// A frame limit counts frames' worth of cycles while the display is off, so
// a guest that never turns it on again still ends the run.
TEST_F(FrameLoop, FrameLimitEndsARunWithTheDisplayOff) {
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth slices" : "whole frames");
        g_calls.clear();
        g_smooth = smooth;
        g_polls_left = 100;  // a quit long after the limit, should the limit not end the run
        auto ctx = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
        const uint64_t start = ctx->total_cycles;
        GBLoopOptions options;
        options.frame_limit = 3;
        testing::internal::CaptureStderr();
        EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::frame_limit);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 3\n");
        // A run of the machine ends every frame's worth with smooth slices,
        // else every few frames' worth; the limit is looked at after each.
        const uint64_t run = ctx->total_cycles - start;
        EXPECT_GE(run, 3 * uint64_t(GB_CYCLES_PER_FRAME));
        EXPECT_LE(run, (smooth ? 4 : 6) * uint64_t(GB_CYCLES_PER_FRAME) + 24);
        EXPECT_EQ(count("render"), 0u);
        EXPECT_EQ(count("lcd-off"), smooth ? 4u : 0u);
    }
}

TEST_F(FrameLoop, BenchmarkLimitEndsARunWithTheDisplayOffAfterThatManyFramesWorth) {
    auto ctx = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
    const uint64_t start = ctx->total_cycles;
    GBLoopOptions options;
    options.frame_limit = 3;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_benchmark_loop(ctx.get(), options), GBLoopEnd::frame_limit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 3\n");
    // Three frames of the display off, after the few cycles that turn it off.
    EXPECT_GE(ctx->total_cycles - start, 3 * uint64_t(GB_CYCLES_PER_FRAME));
    EXPECT_LE(ctx->total_cycles - start, 3 * uint64_t(GB_CYCLES_PER_FRAME) + 64);
    EXPECT_FALSE(ctx->frame_done);
}

// A frame that is drawn counts once, also when the display was off for part
// of it: the frames and the dumps numbered by them are what they were.
TEST_F(FrameLoop, DrawnFramesWithShortDisplayOffSpansCountOnce) {
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth slices" : "whole frames");
        g_calls.clear();
        g_smooth = smooth;
        auto ctx = make_machine(guest(kShortLcdOffEachFrame), GB_MODEL_CGB);
        GBLoopOptions options;
        options.frame_limit = 5;
        testing::internal::CaptureStderr();
        EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::frame_limit);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(count("render"), 5u);
        EXPECT_GT(ctx->frame_cycles, GB_CYCLES_PER_FRAME);  // the frames are longer than a frame's worth
    }
    auto ctx = make_machine(guest(kShortLcdOffEachFrame), GB_MODEL_CGB);
    GBLoopOptions options;
    options.frame_limit = 5;
    const uint64_t before = ctx->completed_frames;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_benchmark_loop(ctx.get(), options), GBLoopEnd::frame_limit);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ctx->completed_frames - before, 4u);  // the fifth is counted by the next reset
    EXPECT_TRUE(ctx->frame_done);
}

// SIGINT and SIGTERM: the loops end as on a quit request, after the slice
// that runs.
TEST_F(FrameLoop, StopRequestEndsBothLoopsAsAQuit) {
    auto ctx = make_machine(guest(kIdleWithLcdOn), GB_MODEL_CGB);
    gb_request_stop();
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, GBLoopOptions{}), GBLoopEnd::quit);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"poll"}));

    auto dark = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_benchmark_loop(dark.get(), GBLoopOptions{}), GBLoopEnd::quit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 0\n");
}

TEST_F(FrameLoop, SerialVerdictEndsTheLoopAtOnceWhenWatched) {
    auto ctx = make_machine(guest(kIdleWithLcdOn), GB_MODEL_CGB);
    gbrt_serial_verdict_seen = true;
    GBLoopOptions options;
    options.stop_on_serial_verdict = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::serial_verdict);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // no "[LIMIT]" line
    EXPECT_TRUE(g_calls.empty());

    options.stop_on_serial_verdict = false;
    options.frame_limit = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_frame_loop(ctx.get(), kHost, options), GBLoopEnd::frame_limit);
    testing::internal::GetCapturedStderr();
}

TEST_F(FrameLoop, SlowFrameAndVsyncLines) {
    auto ctx = make_machine(guest(kIdleWithLcdOn), GB_MODEL_CGB);
    g_timing = {0.5, 0.25, 0.125, 1.0, 2.0, 0};
    GBLoopOptions options;
    options.frame_limit = 1;
    options.slow_frame_ms = 0.001;
    options.slow_vsync_ms = 2.0;
    testing::internal::CaptureStderr();
    gb_run_frame_loop(ctx.get(), kHost, options);
    std::string err = testing::internal::GetCapturedStderr();
    // One slice timed at 1 ms of emulation by the counter; one presentation.
    std::string frame_line =
        "[FRAME] #1 emu=1.000ms render=1.000ms upload=0.500ms compose=0.250ms present=0.125ms cycles=";
    EXPECT_EQ(err.rfind(frame_line, 0), 0u) << err;
    EXPECT_NE(err.find(" fallbacks=0 interp_instr="), std::string::npos) << err;
    EXPECT_NE(err.find("\n[VSYNC] #1 wait=2.000ms cycles="), std::string::npos) << err;
    EXPECT_NE(err.find("\n[LIMIT] Reached frame limit 1\n"), std::string::npos) << err;
}

TEST_F(FrameLoop, BenchmarkLoopRunsWholeFramesThenWritesTheLimitLine) {
    auto ctx = make_machine(guest(kIdleWithLcdOn), GB_MODEL_CGB);
    GBLoopOptions options;
    options.frame_limit = 3;
    uint64_t before = ctx->completed_frames;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_benchmark_loop(ctx.get(), options), GBLoopEnd::frame_limit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 3\n");
    EXPECT_EQ(ctx->completed_frames - before, 2u);  // the third frame is counted by the next reset
    EXPECT_TRUE(ctx->frame_done);
}

TEST_F(FrameLoop, BenchmarkLoopStopsOnAVerdictEvenWhileTheLcdIsOff) {
    auto ctx = make_machine(guest(kLcdOffForever), GB_MODEL_CGB);
    GBLoopOptions options;
    options.stop_on_serial_verdict = true;
    gbrt_serial_verdict_seen = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(gb_run_benchmark_loop(ctx.get(), options), GBLoopEnd::serial_verdict);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[LIMIT] Reached frame limit 0\n");
}

}  // namespace
