// The picture's place in the window, real-time pacing arithmetic, and the
// frame-dump format with its hash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/app/pacing_math.h"
#include "host/app/ppm_image.h"
#include "host/app/viewport_layout.h"

namespace {

// Checks the arithmetic behind the picture on screen, the frame timing and the frame dumps, mostly
// by running tables of inputs against exact integer results. The functions under test get
// everything through their arguments, so the tests need no window, clock or order among
// themselves. The one value carried between calls is the pacing remainder, which the caller feeds
// from each step into the next.
struct ViewportCase {
    int mode, width, height;
    GBRect expected;
};

TEST(Viewport, ScalingModes) {
    const ViewportCase cases[] = {
        {GB_SCALING_PIXEL_PERFECT, 800, 720, {0, 0, 800, 720}},
        {GB_SCALING_PIXEL_PERFECT, 1000, 720, {100, 0, 800, 720}},
        {GB_SCALING_PIXEL_PERFECT, 100, 100, {-30, -22, 160, 144}},  // at least 1x, cropped
        {GB_SCALING_PIXEL_PERFECT, 159, 100, {0, -22, 160, 144}},    // -1 / 2 truncates toward zero
        {GB_SCALING_PIXEL_PERFECT, 0, -5, {0, 0, 160, 144}},         // no size counts as the picture's
        {GB_SCALING_ASPECT_FIT, 1000, 720, {100, 0, 800, 720}},
        {GB_SCALING_ASPECT_FIT, 161, 145, {0, 0, 161, 145}},  // rounded to the nearest pixel
        {GB_SCALING_ASPECT_FILL, 1000, 720, {0, -90, 1000, 900}},
        {GB_SCALING_ASPECT_FILL, 320, 1000, {-395, 0, 1111, 1000}},
        {GB_SCALING_STRETCH, 1000, 720, {0, 0, 1000, 720}},
        {GB_SCALING_STRETCH, 1, 1, {0, 0, 1, 1}},
    };
    // Centring halves the leftover space, and a picture larger than the window gets negative
    // offsets. Pixel-perfect at 1000x720 takes the smaller of 1000/160 = 6 and 720/144 = 5, so the
    // width is 800 and x is (1000 - 800) / 2 = 100. Aspect fill takes the larger ratio instead:
    // 1000/160 = 6.25 gives a height of 900 and y = (720 - 900) / 2 = -90.
    for (const ViewportCase& c : cases) {
        GBRect r = gb_layout_game_viewport(c.mode, c.width, c.height);
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
                  std::vector<int>({c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << "mode " << c.mode << " in " << c.width << "x" << c.height;
    }
}

TEST(Viewport, WindowSizePresets) {
    const int requested[] = {0, -3, 1, 5, 8, 12};
    // Scales are held to 1 through 8, so zero and negative requests become 1 and 12 becomes 8.
    const int clamped[] = {1, 1, 1, 5, 8, 8};
    for (size_t i = 0; i < std::size(requested); ++i) EXPECT_EQ(gb_clamp_window_scale(requested[i]), clamped[i]);
    GBRect r = gb_layout_windowless_viewport(3);
    EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}), std::vector<int>({0, 0, 480, 432}));
}

TEST(Pacing, EffectiveSpeed) {
    struct Case {
        int speed;
        bool fast_forward, max_speed;
        int expected;
    };
    // A speed of zero or below counts as 100. Fast-forward raises the speed to at least 250 but
    // leaves 300 alone, and max speed gives 500 even when fast-forward is also set.
    const Case cases[] = {
        {100, false, false, 100}, {0, false, false, 100},  {-5, false, false, 100},
        {10, false, false, 10},   {100, true, false, 250}, {300, true, false, 300},
        {250, true, false, 250},  {100, false, true, 500}, {10, true, true, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gb_effective_speed_percent(c.speed, c.fast_forward, c.max_speed), c.expected)
            << c.speed << " " << c.fast_forward << " " << c.max_speed;
    }
}

TEST(Pacing, TicksAndRemainder) {
    struct Case {
        uint32_t cycles;
        uint64_t frequency;
        int percent;
        uint64_t remainder;
        GBPacingStep expected;
    };
    // N is cycles * frequency * 100 + the old remainder, divided by percent * 2^22. In the first
    // row 70224 * 10000000 * 100 over 419430400 gives 167427 ticks with 26419200 left over. The
    // remainder is in units of that divisor, so it depends on the percentage.
    const Case cases[] = {
        {70224, 10000000, 100, 0, {167427, 26419200}},
        {70224, 1000000000, 500, 0, {3348541, 544768000}},
        // 2^32 - 1 cycles against a 1 GHz counter: N is about 4.3e20, far past 64 bits.
        {0xFFFFFFFFu, 1000000000, 100, 0, {1023999999761ull, 243865600}},
        // Less than one tick: one tick, and the whole of N is carried.
        {1, 1000, 100, 0, {1, 100000}},
        {1, 1000, 100, 400000000, {1, 400100000}},
        {0, 1000, 100, 0, {1, 0}},
    };
    for (const Case& c : cases) {
        GBPacingStep step = gb_pacing_step(c.cycles, c.frequency, c.percent, c.remainder);
        EXPECT_EQ(step.ticks, c.expected.ticks) << c.cycles << " at " << c.frequency;
        EXPECT_EQ(step.remainder, c.expected.remainder) << c.cycles << " at " << c.frequency;
    }
}

TEST(Pacing, TheRemainderLosesNoTime) {
    // A minute of frames at a counter that divides no frame evenly.
    const uint64_t frequency = 24000001;
    uint64_t ticks = 0, remainder = 0;
    const int frames = 3600;
    for (int i = 0; i < frames; ++i) {
        // One frame here is 401824 ticks with 405972800 of 419430400 left over. Dropping that
        // remainder would lose about 3484 ticks over the 3600 frames.
        GBPacingStep step = gb_pacing_step(70224, frequency, 100, remainder);
        ticks += step.ticks;
        remainder = step.remainder;
    }
    // The whole minute as a single division, which the summed steps must match exactly in both
    // quotient and remainder.
    const unsigned __int128 n = (unsigned __int128)frames * 70224 * frequency * 100;
    EXPECT_EQ(ticks, uint64_t(n / (100ull << 22)));
    EXPECT_EQ(remainder, uint64_t(n % (100ull << 22)));
}

TEST(Pacing, WaitSteps) {
    // The inputs sit on both sides of the steps: up to 1500 us there is no sleep, and up to 4000
    // it is 1 ms. The larger values match whole milliseconds after taking off 2000 us, as 16742
    // gives 14.
    const uint64_t remaining[] = {0, 1500, 1501, 4000, 4001, 10000, 16742};
    const uint32_t sleep_ms[] = {0, 0, 1, 1, 2, 8, 14};
    for (size_t i = 0; i < std::size(remaining); ++i) EXPECT_EQ(gb_pacing_sleep_ms(remaining[i]), sleep_ms[i]);

    EXPECT_EQ(gb_pacing_remaining_us(0, 1000000000, 1000000000), 1000000u);
    // A deadline that is reached or already past leaves nothing to wait, and so does a counter
    // frequency of zero, which cannot be divided by.
    EXPECT_EQ(gb_pacing_remaining_us(5, 5, 1000), 0u);
    EXPECT_EQ(gb_pacing_remaining_us(9, 5, 1000), 0u);
    EXPECT_EQ(gb_pacing_remaining_us(0, 1000, 0), 0u);
    EXPECT_EQ(gb_pacing_remaining_us(0, uint64_t(1) << 63, 1), UINT64_MAX);  // saturates, no wrap

    // Being late by exactly three frames is still tolerated: 100 - 10 = 90 = 3 * 30, while 91 asks
    // for a resync.
    EXPECT_FALSE(gb_pacing_must_resync(100, 10, 30));
    EXPECT_TRUE(gb_pacing_must_resync(101, 10, 30));
    EXPECT_FALSE(gb_pacing_must_resync(UINT64_MAX, UINT64_MAX - 1, UINT64_MAX));  // no overflow
}

TEST(FrameHash, ZeroFrameAndASinglePixel) {
    std::vector<uint32_t> frame(GB_FRAME_PIXELS, 0);
    // The hash starts from zero with no seed, so an all-zero frame hashes to zero.
    EXPECT_EQ(gb_frame_hash(frame.data()), 0u);
    frame[0] = 0x12345678;  // v * 33^23039 mod 2^32
    EXPECT_EQ(gb_frame_hash(frame.data()), 0x7CED6778u);
    // A first pixel of 1 yields the bare multiplier 33^23039, one factor for each of the 23039
    // pixels after it.
    frame[0] = 1;
    EXPECT_EQ(gb_frame_hash(frame.data()), 0x1E7EC3E1u);
}

TEST(Ppm, HeaderAndRowsWithoutAlpha) {
    std::vector<uint32_t> frame(GB_FRAME_PIXELS, 0xFF000000);
    frame[0] = 0xFF123456;
    frame[1] = 0x00ABCDEF;  // alpha is dropped whatever it is
    frame[GB_FRAME_PIXELS - 1] = 0xFFE0F8D0;
    std::vector<uint8_t> ppm = gb_encode_ppm(frame.data());
    // 15 header bytes plus 160 * 144 * 3 = 69120 colour bytes. The size is asserted because the
    // iterator ranges below would be invalid on a shorter buffer.
    ASSERT_EQ(ppm.size(), 69135u);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + 15), "P6\n160 144\n255\n");
    EXPECT_EQ(std::vector<uint8_t>(ppm.begin() + 15, ppm.begin() + 21),
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(std::vector<uint8_t>(ppm.end() - 3, ppm.end()), (std::vector<uint8_t>{0xE0, 0xF8, 0xD0}));
}

}  // namespace
