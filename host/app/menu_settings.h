// What the settings menu's reset buttons restore, and the items of its
// output-device list, as plain values the host copies into its state.
#pragma once

#include <string>
#include <vector>

#include "host/app/viewport_layout.h"

// "Reset Display" (nothing of it is saved).
struct GBDisplaySettings {
    int scale;  // window-size preset
    int speed_percent;
    int palette;
    bool smooth_slow_frames;
    bool vsync;
    bool show_overlay;
    bool max_speed_mode;
    int scaling_mode;
    int filter_mode;  // 0 nearest, 1 linear

    friend bool operator==(const GBDisplaySettings&, const GBDisplaySettings&) = default;
};
constexpr GBDisplaySettings GB_RESET_DISPLAY_SETTINGS = {5, 100, 0, true, false, false, false, GB_SCALING_PIXEL_PERFECT,
                                                         0};

// "Reset Speed".
struct GBSpeedSettings {
    int speed_percent;
    bool max_speed_mode;

    friend bool operator==(const GBSpeedSettings&, const GBSpeedSettings&) = default;
};
constexpr GBSpeedSettings GB_RESET_SPEED_SETTINGS = {100, false};

// "Reset Audio": output on, not muted, 80 ms, 100 %, the system's device.
struct GBAudioSettings {
    bool enabled = true;
    bool muted = false;
    int latency_ms = 80;
    int volume_percent = 100;
    std::string device_name;  // empty = the system's default output

    friend bool operator==(const GBAudioSettings&, const GBAudioSettings&) = default;
};

// The speed slider's and latency slider's ranges.
constexpr int GB_MENU_MIN_SPEED_PERCENT = 10;
constexpr int GB_MENU_MAX_SPEED_PERCENT = 500;
constexpr int GB_MENU_MIN_LATENCY_MS = 20;
constexpr int GB_MENU_MAX_LATENCY_MS = 250;

inline constexpr const char* GB_SYSTEM_DEFAULT_OUTPUT = "System Default";

// One entry of the "Output Device" list: its label, whether it shows as
// selected, and the device name choosing it requests (empty: the default).
struct GBOutputDeviceItem {
    std::string label;
    bool selected;
    std::string request;

    friend bool operator==(const GBOutputDeviceItem&, const GBOutputDeviceItem&) = default;
};
// "System Default" (selected when nothing is requested), then one item per
// listed device (selected when its name is exactly the request).
std::vector<GBOutputDeviceItem> gb_output_device_items(const std::string& requested,
                                                       const std::vector<std::string>& devices);
