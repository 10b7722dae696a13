// The texts the settings menu and the overlay show, from plain values of
// the host's state: each function gives one line (or the lines of one part)
// as it appears on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/app/input_actions.h"
#include "host/app/viewport_layout.h"

struct GBContext;

// The header's first lines and the controls section's closing lines.
inline constexpr const char* GB_MENU_TITLE = "Quillfire";
inline constexpr const char* GB_MENU_TOGGLE_HINT = "Guide / Home: Settings Menu";
inline constexpr const char* GB_MENU_ESCAPE_HINT = "Escape: Settings Menu";

// "Performance: %.1f FPS" / "FPS: %.1f".
std::string gb_menu_performance_text(float frames_per_second);
std::string gb_overlay_fps_text(float frames_per_second);

// "Window: %d x %d"; "Viewport: %d x %d (%.2fx)" with width / 160.
std::string gb_window_size_text(int width, int height);
std::string gb_viewport_text(const GBRect& viewport);
// The overlay's "Viewport: %d x %d (%s)" with the scaling mode's name.
std::string gb_overlay_viewport_text(const GBRect& viewport, const char* scaling_mode_name);

// "Effective Speed: %d%%".
std::string gb_effective_speed_text(int percent);
// "Fast forward shortcut is active." while it is held, else "Max speed
// shortcut is active." in max-speed mode, else null.
const char* gb_speed_shortcut_notice(bool fast_forward_held, bool max_speed_mode);

// What the audio section shows of the output.
struct GBAudioPanelState {
    std::string requested_device;  // empty = the system's default
    std::string active_device;     // empty while no device is open
    std::vector<std::string> devices;
    uint32_t buffered_frames;
    uint32_t ring_frames;
    uint32_t sample_rate;
    uint32_t device_buffer_frames;
    uint32_t start_threshold;
    uint32_t low_watermark;
    int speed_percent;
    bool fast_forward_held;
    bool max_speed_mode;
};
struct GBAudioPanelTexts {
    std::string device_preview;      // the list's closed text: the request or "System Default"
    std::string requested;           // "Requested Output: %s"
    std::string active;              // "Active Output: %s", "Unavailable" while none is open
    std::string unavailable_notice;  // empty unless a requested device is not listed
    std::string ring;                // "Ring Buffer: %u / %u samples"
    std::string device;              // "Device: %u Hz, device buffer %u, start %u, low-water %u"
    std::string pause_notice;        // empty unless output pauses for the speed
};
GBAudioPanelTexts gb_audio_panel_texts(const GBAudioPanelState& state);

// "Slot File: %s" ("(unavailable)" for an empty path); "Slot Status: Present" or "Empty".
std::string gb_slot_file_text(const std::string& path);
std::string gb_slot_status_text(bool file_present);

// "Detected Controller: %s", "Profile: %s".
std::string gb_detected_controller_text(const std::string& name);
std::string gb_controller_profile_text(const char* type_display_name);
// "Waiting for keyboard|controller input for <action> slot <slot + 1>".
std::string gb_capture_waiting_text(GBBindingCaptureDevice device, GBInputAction action, int slot);

// The context has met the interpreter: a dispatch fallback, an interpreter
// entry or a coverage gap. False for null.
bool gb_interpreter_stats_shown(const GBContext* ctx);
// The menu's lines under "Interpreter Fallback" and the overlay's lines
// under its separator (both without the heading).
std::vector<std::string> gb_menu_interpreter_lines(const GBContext& ctx);
std::vector<std::string> gb_overlay_interpreter_lines(const GBContext& ctx);

// The overlay's timing part; no lines before the first paced frame.
struct GBOverlayTimings {
    uint32_t frame_count;  // paced calls
    double render_total_ms;
    double vsync_total_ms;
    double upload_ms;
    double compose_ms;
    double present_ms;
    uint32_t buffered_frames;
    uint32_t ring_frames;
    uint64_t underruns;
    bool smooth_slow_frames;
};
std::vector<std::string> gb_overlay_timing_lines(const GBOverlayTimings& timings);
