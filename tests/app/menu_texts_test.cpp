// What the settings menu and the overlay say: the output device list, the
// audio section's texts, the slot, capture and controller lines, the
// interpreter statistics and the overlay's timings.
#include "host/app/menu_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/menu_settings.h"
#include "machine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Each item holds the label shown, whether it is selected, and a device name. The default entry
// has a label of its own, while a real device uses one string for both.
TEST(OutputDevices, SystemDefaultFirstAndTheRequestSelected) {
    const std::vector<std::string> devices = {"Speakers", "Headphones"};
    EXPECT_EQ(gb_output_device_items("", devices),
              (std::vector<GBOutputDeviceItem>{
                  {"System Default", true, ""}, {"Speakers", false, "Speakers"}, {"Headphones", false, "Headphones"}}));
    EXPECT_EQ(gb_output_device_items("Headphones", devices),
              (std::vector<GBOutputDeviceItem>{
                  {"System Default", false, ""}, {"Speakers", false, "Speakers"}, {"Headphones", true, "Headphones"}}));
    // A request no device has exactly (names compare case-sensitively) selects nothing.
    for (const GBOutputDeviceItem& item : gb_output_device_items("speakers", devices)) EXPECT_FALSE(item.selected);
    EXPECT_EQ(gb_output_device_items("", {}), (std::vector<GBOutputDeviceItem>{{"System Default", true, ""}}));
}

// The default device open at 44100 Hz with 80 ms of latency, at 100 %.
GBAudioPanelState audio_state() {
    // The braces value-initialise the state, so the fields not set below, such as requested_device
    // and the two speed flags, have defined values. Each test then changes only the fields it is
    // about.
    GBAudioPanelState s{};
    s.active_device = "System Default";
    s.devices = {"Speakers"};
    s.buffered_frames = 3000;
    s.ring_frames = 16384;
    s.sample_rate = 44100;
    s.device_buffer_frames = 2048;
    // 80 ms at 44100 Hz are 0.080 * 44100 = 3528 frames, the start threshold; the low watermark of
    // 1764 is half of that, 40 ms.
    s.start_threshold = 3528;
    s.low_watermark = 1764;
    s.speed_percent = 100;
    return s;
}

TEST(AudioTexts, DeviceLines) {
    GBAudioPanelTexts t = gb_audio_panel_texts(audio_state());
    EXPECT_EQ(t.device_preview, "System Default");
    EXPECT_EQ(t.requested, "Requested Output: System Default");
    EXPECT_EQ(t.active, "Active Output: System Default");
    EXPECT_EQ(t.unavailable_notice, "");
    EXPECT_EQ(t.ring, "Ring Buffer: 3000 / 16384 samples");
    EXPECT_EQ(t.device, "Device: 44100 Hz, device buffer 2048, start 3528, low-water 1764");
    EXPECT_EQ(t.pause_notice, "");

    GBAudioPanelState listed = audio_state();
    listed.requested_device = listed.active_device = "Speakers";
    t = gb_audio_panel_texts(listed);
    EXPECT_EQ(t.device_preview, "Speakers");
    EXPECT_EQ(t.requested, "Requested Output: Speakers");
    EXPECT_EQ(t.active, "Active Output: Speakers");
    EXPECT_EQ(t.unavailable_notice, "");

    // The requested device unplugged: the output fell back to the default.
    GBAudioPanelState unplugged = audio_state();
    // Only the request changes: the name is missing from devices and active_device still says
    // System Default. The two lines therefore differ, and the notice explains why.
    unplugged.requested_device = "USB Headset";
    t = gb_audio_panel_texts(unplugged);
    EXPECT_EQ(t.requested, "Requested Output: USB Headset");
    EXPECT_EQ(t.active, "Active Output: System Default");
    EXPECT_EQ(t.unavailable_notice, "Requested device is unavailable. Using the default output when possible.");

    GBAudioPanelState closed = audio_state();
    closed.active_device.clear();
    EXPECT_EQ(gb_audio_panel_texts(closed).active, "Active Output: Unavailable");
}

// The notice depends on three inputs. Either flag shows it whatever the percentage is, even at 0;
// without a flag it takes a percentage above 0 other than 100. So 150 and 10 show it, while 0 and
// -5 count like 100.
TEST(AudioTexts, ThePauseNoticeFollowsTheSpeed) {
    const struct {
        int speed;
        bool fast_forward, max_speed, shown;
    } cases[] = {
        {100, false, false, false}, {0, false, false, false}, {-5, false, false, false}, {150, false, false, true},
        {10, false, false, true},   {100, true, false, true}, {100, false, true, true},  {0, true, false, true},
    };
    for (const auto& c : cases) {
        GBAudioPanelState s = audio_state();
        s.speed_percent = c.speed;
        s.fast_forward_held = c.fast_forward;
        s.max_speed_mode = c.max_speed;
        EXPECT_EQ(gb_audio_panel_texts(s).pause_notice, c.shown ? "Audio output pauses while Speed % is not 100." : "")
            << c.speed << " " << c.fast_forward << " " << c.max_speed;
    }
}

TEST(RuntimeTexts, SpeedAndShortcutNotices) {
    EXPECT_EQ(gb_effective_speed_text(250), "Effective Speed: 250%");
    // No shortcut gives a null pointer rather than a text, so a caller has to test the result
    // before printing it. With both held, the fast forward text wins.
    EXPECT_EQ(gb_speed_shortcut_notice(false, false), nullptr);
    EXPECT_STREQ(gb_speed_shortcut_notice(true, false), "Fast forward shortcut is active.");
    EXPECT_STREQ(gb_speed_shortcut_notice(true, true), "Fast forward shortcut is active.");
    EXPECT_STREQ(gb_speed_shortcut_notice(false, true), "Max speed shortcut is active.");
}

TEST(DisplayTexts, WindowViewportAndFrameRate) {
    EXPECT_EQ(gb_window_size_text(1000, 720), "Window: 1000 x 720");
    EXPECT_EQ(gb_viewport_text({100, 0, 800, 720}), "Viewport: 800 x 720 (5.00x)");
    EXPECT_EQ(gb_viewport_text({0, -90, 1000, 900}), "Viewport: 1000 x 900 (6.25x)");
    EXPECT_EQ(gb_overlay_viewport_text({0, 0, 161, 145}, "Aspect Fit"), "Viewport: 161 x 145 (Aspect Fit)");
    EXPECT_EQ(gb_menu_performance_text(59.94f), "Performance: 59.9 FPS");
    EXPECT_EQ(gb_overlay_fps_text(60.0f), "FPS: 60.0");
}

TEST(SlotTexts, FileAndStatus) {
    EXPECT_EQ(gb_slot_file_text("/saves/game.state3"), "Slot File: /saves/game.state3");
    EXPECT_EQ(gb_slot_file_text(""), "Slot File: (unavailable)");
    EXPECT_EQ(gb_slot_status_text(true), "Slot Status: Present");
    EXPECT_EQ(gb_slot_status_text(false), "Slot Status: Empty");
}

TEST(ControlTexts, ControllerAndCapture) {
    EXPECT_EQ(gb_detected_controller_text("Xbox Wireless Controller"), "Detected Controller: Xbox Wireless Controller");
    EXPECT_EQ(gb_controller_profile_text("Xbox One"), "Profile: Xbox One");
    // The slot index counts from 0 and the text from 1: index 0 reads slot 1, index 1 reads slot
    // 2.
    EXPECT_EQ(gb_capture_waiting_text(GB_CAPTURE_DEVICE_KEYBOARD, GB_ACTION_A, 0),
              "Waiting for keyboard input for Game Boy A slot 1");
    EXPECT_EQ(gb_capture_waiting_text(GB_CAPTURE_DEVICE_CONTROLLER, GB_ACTION_TOGGLE_PORT_UI, 1),
              "Waiting for controller input for Toggle Game Panel slot 2");
}

// gtest builds a new fixture for each test, so counters written into the context by one test do
// not reach the next. The tests set them by hand; no instruction has to run.
class InterpreterTexts : public testing::Test {
  protected:
    testing_support::ContextPtr ctx_ = testing_support::make_machine(testing_support::make_cartridge({}));
};

TEST_F(InterpreterTexts, ShownOnceTheInterpreterRan) {
    EXPECT_FALSE(gb_interpreter_stats_shown(nullptr));
    EXPECT_FALSE(gb_interpreter_stats_shown(ctx_.get()));
    ctx_->dispatch_fallbacks = 1;
    EXPECT_TRUE(gb_interpreter_stats_shown(ctx_.get()));
    // The counter checked before goes back to 0, so that one nonzero value alone has to turn the
    // statistics on: fallbacks, then entries, then the coverage gap's flag.
    ctx_->dispatch_fallbacks = 0;
    ctx_->interpreter_entries = 3;
    EXPECT_TRUE(gb_interpreter_stats_shown(ctx_.get()));
    ctx_->interpreter_entries = 0;
    ctx_->coverage_gap.flag = 1;
    EXPECT_TRUE(gb_interpreter_stats_shown(ctx_.get()));
}

TEST_F(InterpreterTexts, MenuAndOverlayLines) {
    GBContext& c = *ctx_;
    c.frame_fallbacks = 2;
    c.dispatch_fallbacks = 70;
    c.interpreter_entries = 90;
    c.frame_interpreter_instructions = 12;
    c.interpreter_instructions = 3400;
    c.frame_interpreter_cycles = 48;
    c.interpreter_cycles = 13600;
    EXPECT_EQ(gb_menu_interpreter_lines(c),
              (Lines{"Frame Fallbacks: 2", "Interp Entries: 90", "Total Fallbacks: 70",
                     "Interp Instr: frame 12 total 3400", "Interp Cycles: frame 48 total 13600"}));
    EXPECT_EQ(gb_overlay_interpreter_lines(c), (Lines{"Interp: frame 2 total 70 entries 90"}));

    // A used hotspot without hits is not shown.
    c.hotspots[0].used = 1;
    // The bank is printed with three hex digits and the address with four, zeros filled in: 0x1F
    // and 0x4A0 become 01F:04A0.
    c.hotspots[0].bank = 0x1F;
    c.hotspots[0].address = 0x4A0;
    EXPECT_EQ(gb_menu_interpreter_lines(c).size(), 5u);
    c.hotspots[0].entries = 7;
    c.hotspots[0].instructions = 700;
    c.hotspots[0].cycles = 2800;
    c.coverage_gap = GBCoverageGap{1, 0xD3, 0x002, 0x4123};
    const Lines menu = gb_menu_interpreter_lines(c);
    // The first five lines were compared above; after them come two for the hotspot and one for
    // the gap. The overlay, checked next, shows the hotspot but leaves the gap out.
    EXPECT_EQ(Lines(menu.begin() + 5, menu.end()),
              (Lines{"Top Hotspot: 01F:04A0", "Hits 7 Instr 700 Cycles 2800", "Coverage Gap: D3 at 002:4123"}));
    EXPECT_EQ(gb_overlay_interpreter_lines(c),
              (Lines{"Interp: frame 2 total 70 entries 90", "Hotspot: 01F:04A0 (7 hits)"}));
}

TEST(OverlayTexts, TimingLinesAfterTheFirstPacedFrame) {
    // The first value is the frame count, and 0 gives no lines at all. The 50 and 160 are tenths
    // of a millisecond, printed as 5.0ms and 16.0ms, while the three times after them are printed
    // unscaled with two decimals.
    GBOverlayTimings t{0, 50, 160, 0.1, 0.75, 2.5, 3000, 16384, 12, true};
    EXPECT_TRUE(gb_overlay_timing_lines(t).empty());
    t.frame_count = 10;
    EXPECT_EQ(gb_overlay_timing_lines(t),
              (Lines{"Render: 5.0ms, VSync: 16.0ms", "Upload: 0.10 Compose: 0.75 Present: 2.50",
                     "AudioBuf: 3000/16384, Underruns:12", "Smooth Slow Frames: On"}));
    t.smooth_slow_frames = false;
    // 0x123456789 is 4886718345, more than 32 bits hold. The text stops at 4294967295; a plain
    // truncation would show 591751049, which looks like a real count.
    t.underruns = 0x123456789ull;  // capped
    const Lines lines = gb_overlay_timing_lines(t);
    EXPECT_EQ(lines[2], "AudioBuf: 3000/16384, Underruns:4294967295");
    EXPECT_EQ(lines[3], "Smooth Slow Frames: Off");
}

}  // namespace
