/*
 * Formats host and context values into the lines of the settings menu and the overlay. Short
 * numeric lines go through a bounded printf helper, while device names, controller names and paths
 * are joined as strings and so keep their full length. Functions that return several lines leave
 * out those that don't apply, so callers must not rely on a fixed count. Nothing here changes the
 * context or keeps state between calls.
 */
#include "host/app/menu_texts.h"

#include <cstdarg>
#include <cstdio>

#include "host/app/menu_settings.h"
#include "runtime/context.h"

namespace {

constexpr size_t kLineCapacity = 512;

// A result longer than 511 characters is cut, as std::vsnprintf stays within the buffer and
// terminates it. The attribute lets the compiler check arguments against the pattern, hence the
// casts to ull for %llu.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...) {
    char line[kLineCapacity];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(line, sizeof line, pattern, args);
    va_end(args);
    return line;
}

using ull = unsigned long long;

// Looks at the first hotspot slot only, and returns null when it is unused or has no entries, so
// that callers drop the line. The pointer refers into ctx.
const GBHotspot* top_hotspot(const GBContext& ctx) {
    const GBHotspot& top = ctx.hotspots[0];
    return top.used && top.entries != 0 ? &top : nullptr;
}

bool listed(const std::string& name, const std::vector<std::string>& devices) {
    for (const std::string& device : devices) {
        if (device == name) return true;
    }
    return false;
}

}  // namespace

std::string gb_menu_performance_text(float frames_per_second) {
    return format("Performance: %.1f FPS", double(frames_per_second));
}

std::string gb_overlay_fps_text(float frames_per_second) { return format("FPS: %.1f", double(frames_per_second)); }

std::string gb_window_size_text(int width, int height) { return format("Window: %d x %d", width, height); }

std::string gb_viewport_text(const GBRect& viewport) {
    // The conversion to double keeps the fraction: a width of 400 shows 2.50x, where integer
    // division would give 2.
    return format("Viewport: %d x %d (%.2fx)", viewport.w, viewport.h, double(viewport.w) / GB_SCREEN_WIDTH);
}

std::string gb_overlay_viewport_text(const GBRect& viewport, const char* scaling_mode_name) {
    return format("Viewport: %d x %d (%s)", viewport.w, viewport.h, scaling_mode_name ? scaling_mode_name : "");
}

std::string gb_effective_speed_text(int percent) { return format("Effective Speed: %d%%", percent); }

const char* gb_speed_shortcut_notice(bool fast_forward_held, bool max_speed_mode) {
    // Tested first, so a held fast forward wins when max-speed mode is on too.
    if (fast_forward_held) return "Fast forward shortcut is active.";
    if (max_speed_mode) return "Max speed shortcut is active.";
    return nullptr;
}

GBAudioPanelTexts gb_audio_panel_texts(const GBAudioPanelState& s) {
    GBAudioPanelTexts t;
    const bool requested = !s.requested_device.empty();
    t.device_preview = requested ? s.requested_device : GB_SYSTEM_DEFAULT_OUTPUT;
    t.requested = "Requested Output: " + t.device_preview;
    t.active = "Active Output: " + (s.active_device.empty() ? std::string("Unavailable") : s.active_device);
    // The default output is never reported as unavailable, because an empty request skips the
    // search. The comparison is by exact name.
    if (requested && !listed(s.requested_device, s.devices)) {
        t.unavailable_notice = "Requested device is unavailable. Using the default output when possible.";
    }
    t.ring = format("Ring Buffer: %u / %u samples", s.buffered_frames, s.ring_frames);
    t.device = format("Device: %u Hz, device buffer %u, start %u, low-water %u", s.sample_rate, s.device_buffer_frames,
                      s.start_threshold, s.low_watermark);
    // A speed of 0 or less doesn't count as another speed, so by itself it raises no pause notice.
    const bool other_speed = s.speed_percent > 0 && s.speed_percent != 100;
    if (s.max_speed_mode || s.fast_forward_held || other_speed) {
        t.pause_notice = "Audio output pauses while Speed % is not 100.";
    }
    return t;
}

std::string gb_slot_file_text(const std::string& path) {
    return "Slot File: " + (path.empty() ? std::string("(unavailable)") : path);
}

std::string gb_slot_status_text(bool file_present) {
    return std::string("Slot Status: ") + (file_present ? "Present" : "Empty");
}

std::string gb_detected_controller_text(const std::string& name) { return "Detected Controller: " + name; }

std::string gb_controller_profile_text(const char* type_display_name) {
    return std::string("Profile: ") + (type_display_name ? type_display_name : "");
}

std::string gb_capture_waiting_text(GBBindingCaptureDevice device, GBInputAction action, int slot) {
    // Slots count from 0 in the code and from 1 on screen. Any device other than the keyboard is
    // worded as a controller.
    return format("Waiting for %s input for %s slot %d",
                  device == GB_CAPTURE_DEVICE_KEYBOARD ? "keyboard" : "controller", input_action_display_name(action),
                  slot + 1);
}

bool gb_interpreter_stats_shown(const GBContext* ctx) {
    // The null test must come first, as the counters are read through the pointer. One nonzero
    // counter or the gap flag is enough.
    return ctx && (ctx->dispatch_fallbacks != 0 || ctx->interpreter_entries != 0 || ctx->coverage_gap.flag != 0);
}

// The five counter lines are always present; hotspot and coverage gap lines follow only when there
// is something to show.
std::vector<std::string> gb_menu_interpreter_lines(const GBContext& ctx) {
    std::vector<std::string> lines = {
        format("Frame Fallbacks: %u", ctx.frame_fallbacks),
        format("Interp Entries: %llu", ull(ctx.interpreter_entries)),
        format("Total Fallbacks: %llu", ull(ctx.dispatch_fallbacks)),
        format("Interp Instr: frame %llu total %llu", ull(ctx.frame_interpreter_instructions),
               ull(ctx.interpreter_instructions)),
        format("Interp Cycles: frame %llu total %llu", ull(ctx.frame_interpreter_cycles), ull(ctx.interpreter_cycles)),
    };
    if (const GBHotspot* top = top_hotspot(ctx)) {
        // The hexadecimal widths are minimums: bank 1, address 0x4000 prints as 001:4000.
        lines.push_back(format("Top Hotspot: %03X:%04X", unsigned(top->bank), unsigned(top->address)));
        lines.push_back(
            format("Hits %llu Instr %llu Cycles %llu", ull(top->entries), ull(top->instructions), ull(top->cycles)));
    }
    if (ctx.coverage_gap.flag) {
        lines.push_back(format("Coverage Gap: %02X at %03X:%04X", unsigned(ctx.coverage_gap.opcode),
                               unsigned(ctx.coverage_gap.bank), unsigned(ctx.coverage_gap.pc)));
    }
    return lines;
}

std::vector<std::string> gb_overlay_interpreter_lines(const GBContext& ctx) {
    std::vector<std::string> lines = {format("Interp: frame %u total %llu entries %llu", ctx.frame_fallbacks,
                                             ull(ctx.dispatch_fallbacks), ull(ctx.interpreter_entries))};
    // The overlay folds the hit count into the hotspot's own line, where the menu spends a second
    // line on it.
    if (const GBHotspot* top = top_hotspot(ctx)) {
        lines.push_back(
            format("Hotspot: %03X:%04X (%llu hits)", unsigned(top->bank), unsigned(top->address), ull(top->entries)));
    }
    return lines;
}

std::vector<std::string> gb_overlay_timing_lines(const GBOverlayTimings& t) {
    // Also guards the divisions by the frame count below.
    if (t.frame_count == 0) return {};
    const double frames = t.frame_count;
    // Capped before narrowing for %u: 5000000000 shows as 4294967295 instead of wrapping to
    // 705032704.
    const uint64_t underruns = t.underruns > 0xFFFFFFFFu ? 0xFFFFFFFFu : t.underruns;
    // Render and VSync are averages over the counted frames, so a total of 250 ms over 50 frames
    // shows 5.0ms. Upload, compose and present are printed as passed in, without dividing.
    return {
        format("Render: %.1fms, VSync: %.1fms", t.render_total_ms / frames, t.vsync_total_ms / frames),
        format("Upload: %.2f Compose: %.2f Present: %.2f", t.upload_ms, t.compose_ms, t.present_ms),
        format("AudioBuf: %u/%u, Underruns:%u", t.buffered_frames, t.ring_frames, unsigned(underruns)),
        format("Smooth Slow Frames: %s", t.smooth_slow_frames ? "On" : "Off"),
    };
}
