/*
 * Draws the settings menu or the overlay with ImGui for one presentation, from the host's global
 * state. draw_settings_menu_or_overlay sets the interface scale and picks one of the two; the menu
 * fills the display, with its sections in a scrolling child and two buttons kept below it. Most
 * controls work on a local copy of a global and pass a changed value to a menu_ function, so the
 * global changes there and is read again in the next frame. Pushes and pops of style, font and IDs
 * have to balance within each drawing.
 */
#include "host/platform_sdl/settings_menu.h"

#include <SDL.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "host/app/input_bindings.h"
#include "host/app/menu_layout.h"
#include "host/app/menu_settings.h"
#include "host/app/menu_texts.h"
#include "host/app/savestate_slots.h"
#include "host/diagnostics/audio_stats.h"
#include "host/platform_sdl/audio_output.h"
#include "host/platform_sdl/binding_capture.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/game_controllers.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/settings_actions.h"
#include "host/platform_sdl/window.h"

bool g_show_menu = false;
// Closing the menu leaves this alone, so an overlay switched on in the menu appears once the menu
// is gone.
bool g_show_overlay = false;

namespace {

constexpr float kMenuBackgroundAlpha = 0.96f;
constexpr float kOverlayBackgroundAlpha = 0.35f;
constexpr float kOverlayMargin = 10;
// Has to equal the number of PushStyleVar calls in push_menu_style, since draw_menu pops this
// many. A seventh push there needs a 7 here, or a value stays on ImGui's style stack.
constexpr int kStyleVarsPushed = 6;

// Prints the line without format parsing, so a percent sign in a device name or file path is not
// read as a conversion.
void text(const std::string& line) { ImGui::TextUnformatted(line.c_str()); }

void disabled_text(const char* line) { ImGui::TextDisabled("%s", line); }

// A disabled note that wraps at the window's edge.
void disabled_note(const char* line) {
    // A wrap position of 0 means the right edge of the window's content; the pop keeps later text
    // from wrapping too.
    ImGui::PushTextWrapPos(0);
    disabled_text(line);
    ImGui::PopTextWrapPos();
}

void section(const char* heading) {
    ImGui::Separator();
    disabled_text(heading);
}

// True for the one slot button whose input is awaited. The active flag is tested first, so values
// left from an ended capture mark nothing.
bool capturing(GBBindingCaptureDevice device, GBInputAction action, int slot) {
    return binding_capture_active() && binding_capture_device() == device && binding_capture_action() == action &&
           binding_capture_slot() == slot;
}

void draw_header() {
    text(GB_MENU_TITLE);
    ImGui::AlignTextToFramePadding();
    disabled_text("Settings");
    ImGui::SameLine();
    // Only clears the flag: the rest of the menu is still drawn in this frame and is left out from
    // the next one.
    if (ImGui::Button("Resume")) g_show_menu = false;
    ImGui::Separator();
    ImGui::TextWrapped("Toggle menu: %s", GB_MENU_TOGGLE_HINT);
    ImGui::TextWrapped("Escape also opens or closes the menu.");
    ImGui::Separator();
}

void draw_graphics() {
    section("Graphics");
    int width = 0, height = 0;
    if (g_window) SDL_GetWindowSize(g_window, &width, &height);
    text(gb_window_size_text(width, height));
    text(gb_viewport_text(g_game_viewport));

    // The checkbox flips this copy. set_fullscreen_enabled returns at once when its argument
    // equals g_fullscreen, so flipping the global in advance would keep the window from switching.
    bool fullscreen = g_fullscreen;
    if (ImGui::Checkbox("Fullscreen", &fullscreen)) menu_set_fullscreen(fullscreen);
    int mode = g_render_scaling_mode;
    if (ImGui::Combo("Scaling Mode", &mode, g_render_scaling_mode_names, IM_ARRAYSIZE(g_render_scaling_mode_names))) {
        menu_set_scaling_mode(mode);
    }
    int filter = g_render_filter_mode;
    if (ImGui::Combo("Scale Filter", &filter, g_render_filter_names, IM_ARRAYSIZE(g_render_filter_names))) {
        menu_set_filter_mode(filter);
    }
    // Reads the global and not the copy, so the list follows the state the window really has, also
    // after a failed switch.
    if (g_fullscreen) {
        disabled_text("Window Size is disabled while fullscreen is active.");
    } else {
        // Presets count from 1 and list items from 0: scale 5 selects item 4, "5x (800x720)".
        int item = g_scale - 1;
        if (ImGui::Combo("Window Size", &item, g_scale_names, IM_ARRAYSIZE(g_scale_names))) {
            menu_choose_window_size(item);
        }
    }
}

void draw_runtime() {
    section("Runtime");
    bool vsync = g_vsync;
    if (ImGui::Checkbox("V-Sync", &vsync)) menu_set_vsync(vsync);
    // This checkbox, the next one and the palette list write straight to their globals. A new
    // palette shows from the next frame, as this frame's picture is uploaded before the menu is
    // drawn.
    ImGui::Checkbox("Show Overlay", &g_show_overlay);
    ImGui::Checkbox("Smooth Slow Frames", &g_smooth_lcd_transitions);
    int speed = g_speed_percent;
    if (ImGui::SliderInt("Speed %", &speed, GB_MENU_MIN_SPEED_PERCENT, GB_MENU_MAX_SPEED_PERCENT, "%d")) {
        menu_set_speed_percent(speed);
    }
    if (ImGui::Button("Reset Speed")) menu_reset_speed();
    text(gb_effective_speed_text(gb_platform_effective_speed_percent()));
    if (const char* notice = gb_speed_shortcut_notice(g_fast_forward_active, g_max_speed_mode)) disabled_text(notice);
    ImGui::Combo("Palette", &g_palette_idx, g_palette_names, GB_PALETTE_COUNT);
}

void draw_output_device_list(const GBAudioPanelTexts& texts) {
    // BeginCombo returns true only while the list is open, and EndCombo may be called only then.
    // The items are built just for those frames.
    if (!ImGui::BeginCombo("Output Device", texts.device_preview.c_str())) return;
    const std::vector<GBOutputDeviceItem> items =
        gb_output_device_items(g_audio_target_device_name, g_audio_output_devices);
    // The choice is noted here and acted on after EndCombo, so the output is not reopened in the
    // middle of the list. The pointer stays valid because items is const and lives until the
    // function returns.
    const GBOutputDeviceItem* chosen = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        // The index as ID keeps two devices with the same label apart.
        ImGui::PushID(int(i));
        if (ImGui::Selectable(items[i].label.c_str(), items[i].selected)) chosen = &items[i];
        if (items[i].selected) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
    ImGui::EndCombo();
    if (chosen) menu_choose_output_device(chosen->request);
}

void draw_audio() {
    section("Audio");
    bool enabled = g_audio_output_enabled;
    if (ImGui::Checkbox("Enable Audio Output", &enabled)) menu_set_audio_enabled(enabled);
    // Relaxed loads are enough: only the single value is shown, and no other data is read on the
    // strength of it.
    bool muted = g_audio_muted.load(std::memory_order_relaxed);
    if (ImGui::Checkbox("Mute", &muted)) menu_set_audio_muted(muted);
    int volume = g_audio_volume_percent.load(std::memory_order_relaxed);
    if (ImGui::SliderInt("Master Volume (%)", &volume, 0, 200)) menu_set_audio_volume(volume);

    const GBAudioPanelTexts texts = gb_audio_panel_texts(current_audio_panel_state());
    draw_output_device_list(texts);
    int latency = g_audio_latency_ms;
    if (ImGui::SliderInt("Target Audio Latency (ms)", &latency, GB_MENU_MIN_LATENCY_MS, GB_MENU_MAX_LATENCY_MS)) {
        menu_set_audio_latency(latency);
    }
    if (ImGui::Button("Refresh Devices")) menu_refresh_audio_devices();
    ImGui::SameLine();
    if (ImGui::Button("Reconnect Audio")) menu_reconnect_audio();
    ImGui::SameLine();
    if (ImGui::Button("Clear Audio Buffer")) menu_clear_audio_buffer();

    // The buttons may have changed the device: the texts again.
    const GBAudioPanelTexts now = gb_audio_panel_texts(current_audio_panel_state());
    text(now.requested);
    text(now.active);
    if (!now.unavailable_notice.empty()) disabled_note(now.unavailable_notice.c_str());
    text(now.ring);
    text(now.device);
    if (!now.pause_notice.empty()) disabled_text(now.pause_notice.c_str());
    if (ImGui::Button("Reset Audio")) menu_reset_audio();
}

void draw_savestates() {
    section("Savestates");
    // Slots are kept from 0 and shown from 1: slot 0 appears as 1, and choosing 3 passes 2 on.
    int shown_slot = g_savestate_slot + 1;
    if (ImGui::SliderInt("Active Slot", &shown_slot, 1, GB_SAVESTATE_SLOT_COUNT)) {
        menu_set_savestate_slot(shown_slot - 1);
    }
    if (ImGui::Button("Save State (F5)")) menu_save_state();
    ImGui::SameLine();
    if (ImGui::Button("Load State (F8)")) menu_load_state();
    ImGui::SameLine();
    if (ImGui::Button("Delete Slot")) menu_delete_slot();
    // Asked for after the slider and the buttons, so the path and status describe the slot as this
    // frame's clicks left it.
    const std::string path = current_slot_file_path();
    text(gb_slot_file_text(path));
    text(gb_slot_status_text(gb_slot_file_present(path)));
    if (!g_savestate_status.empty()) ImGui::TextWrapped("%s", g_savestate_status.c_str());
}

void draw_controls() {
    section("Controls");
    if (g_controller) {
        text(gb_detected_controller_text(g_controller_name));
        disabled_text(gb_controller_profile_text(controller_type_name(g_controller_type)).c_str());
    } else {
        disabled_text("No controller detected.");
    }
    // The two keyboard editors share one table and split it by action index: gameplay runs from 0
    // to just before GB_FIRST_SHORTCUT_ACTION, shortcuts from there to the end. The controller
    // pair does the same, so the place of a new action in the enum decides which editor shows it.
    render_binding_editor("Keyboard Gameplay", GB_CAPTURE_DEVICE_KEYBOARD, g_keyboard_bindings, 0,
                          GB_FIRST_SHORTCUT_ACTION);
    ImGui::Spacing();
    render_binding_editor("Controller Gameplay", GB_CAPTURE_DEVICE_CONTROLLER, g_controller_bindings, 0,
                          GB_FIRST_SHORTCUT_ACTION);
    ImGui::Spacing();
    render_binding_editor("Keyboard Shortcuts", GB_CAPTURE_DEVICE_KEYBOARD, g_keyboard_bindings,
                          GB_FIRST_SHORTCUT_ACTION, GB_INPUT_ACTION_COUNT);
    ImGui::Spacing();
    render_binding_editor("Controller Shortcuts", GB_CAPTURE_DEVICE_CONTROLLER, g_controller_bindings,
                          GB_FIRST_SHORTCUT_ACTION, GB_INPUT_ACTION_COUNT);
    if (binding_capture_active()) {
        ImGui::Separator();
        disabled_text(
            gb_capture_waiting_text(binding_capture_device(), binding_capture_action(), binding_capture_slot())
                .c_str());
        if (ImGui::Button("Cancel Capture")) cancel_binding_capture();
    }
    if (ImGui::Button("Reset Controls")) menu_reset_controls();
    disabled_note(
        "Shortcut bindings can also control fast forward, max speed, savestates, overlay, mute, and the menu.");
    ImGui::BulletText("%s", GB_MENU_TOGGLE_HINT);
    ImGui::BulletText("%s", GB_MENU_ESCAPE_HINT);
}

void draw_interpreter_statistics() {
    // Has to stay ahead of the dereference below; g_registered_ctx is null after
    // gb_platform_shutdown.
    if (!gb_interpreter_stats_shown(g_registered_ctx)) return;
    section("Interpreter Fallback");
    for (const std::string& line : gb_menu_interpreter_lines(*g_registered_ctx)) text(line);
}

void draw_bottom_buttons() {
    ImGui::Separator();
    const float width = gb_half_row_button_width(ImGui::GetContentRegionAvail().x, ImGui::GetStyle().ItemSpacing.x);
    if (ImGui::Button("Reset Display", ImVec2(width, 0))) menu_reset_display();
    ImGui::SameLine();
    if (ImGui::Button("Quit", ImVec2(width, 0))) menu_quit();
}

void push_menu_style(float scale) {
    const GBMenuStyle style = gb_menu_style(scale);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(style.window_padding.x, style.window_padding.y));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.frame_padding.x, style.frame_padding.y));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.item_spacing.x, style.item_spacing.y));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, style.scrollbar_size);
}

// Position and size are set with ImGuiCond_Always, so the menu follows a resized window in every
// frame.
void draw_menu(float scale) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(kMenuBackgroundAlpha);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings;
    // Comes before Begin, which takes the window's rounding, border and padding from the style as
    // it then stands.
    push_menu_style(scale);
    if (ImGui::Begin(GB_MENU_TITLE, nullptr, flags)) {
        draw_header();
        // A negative height leaves room at the bottom: the child ends three frame rows early,
        // which keeps the two buttons in view however long the sections grow. With rows of 30
        // pixels, 90 stay free.
        if (ImGui::BeginChild("SettingsScroll", ImVec2(0, -3 * ImGui::GetFrameHeightWithSpacing()))) {
            text(gb_menu_performance_text(io.Framerate));
            draw_graphics();
            draw_runtime();
            draw_audio();
            draw_savestates();
            draw_controls();
            draw_interpreter_statistics();
        }
        // EndChild and End are called whatever BeginChild and Begin returned, as ImGui demands;
        // only the contents depend on the result.
        ImGui::EndChild();
        draw_bottom_buttons();
    }
    ImGui::End();
    ImGui::PopStyleVar(kStyleVarsPushed);
}

void draw_overlay() {
    update_audio_stats_from_ring();
    ImGui::SetNextWindowPos(ImVec2(kOverlayMargin, kOverlayMargin), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(kOverlayBackgroundAlpha);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Overlay", nullptr, flags)) {
        text(gb_overlay_fps_text(ImGui::GetIO().Framerate));
        text("Press ESC for Menu");
        text("Use F1 or a shortcut binding for Overlay");
        // The mode indexes a table of four names, so a value outside 0 to 3 falls back to entry 0:
        // a mode of 4 is shown as "Pixel Perfect" and nothing is read past the end.
        const int mode = g_render_scaling_mode >= 0 && g_render_scaling_mode < IM_ARRAYSIZE(g_render_scaling_mode_names)
                             ? g_render_scaling_mode
                             : 0;
        text(gb_overlay_viewport_text(g_game_viewport, g_render_scaling_mode_names[mode]));
        const std::vector<std::string> timing = gb_overlay_timing_lines(current_overlay_timings());
        // Without timing lines the overlay ends at the viewport line; the audio summary and the
        // interpreter lines are left out as well.
        if (!timing.empty()) {
            for (const std::string& line : timing) text(line);
            ImGui::TextUnformatted(audio_stats_get_summary());
            if (gb_interpreter_stats_shown(g_registered_ctx)) {
                ImGui::Separator();
                for (const std::string& line : gb_overlay_interpreter_lines(*g_registered_ctx)) text(line);
            }
        }
    }
    ImGui::End();
}

}  // namespace

void toggle_settings_menu() { g_show_menu = !g_show_menu; }

void reset_overlay() { g_show_overlay = false; }

// The table is only read here: a click starts a capture or calls menu_clear_binding, and the next
// frame shows what the table then holds.
void render_binding_editor(const char* title, GBBindingCaptureDevice device, const GBInputBindingTable& bindings,
                           int first_action, int end_action) {
    disabled_text(title);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float clear_width = gb_clear_button_width(style.FramePadding.x, ImGui::CalcTextSize("Clear").x);
    const GBBindingRowLayout layout =
        gb_binding_row_layout(ImGui::GetContentRegionAvail().x, clear_width, style.ItemSpacing.x);
    // The second bound keeps an end_action that is too large from reading past bindings.slots. An
    // empty range draws the title alone.
    for (int a = first_action; a < end_action && a < GB_INPUT_ACTION_COUNT; ++a) {
        const GBInputAction action = GBInputAction(a);
        // Title, action and slot together form the ID. Without them the "Clear" buttons would
        // share one, and so would slot buttons with equal labels.
        ImGui::PushID(title);
        ImGui::PushID(a);
        const float line_start = ImGui::GetCursorPosX();
        if (layout.single_line) ImGui::AlignTextToFramePadding();  // level with the slot buttons
        text(input_action_display_name(action));
        for (int slot = 0; slot < GB_BINDING_SLOT_COUNT; ++slot) {
            // The offset counts from the window's left edge, hence line_start is added for the
            // first slot; 0 places a later slot right after the previous "Clear". When the layout
            // is not a single line, each slot starts a line of its own.
            if (layout.single_line) ImGui::SameLine(slot == 0 ? line_start + layout.slots_x : 0);
            ImGui::PushID(slot);
            const std::string label =
                capturing(device, action, slot) ? "Press Input..." : binding_display_label(bindings.slots[a][slot]);
            if (ImGui::Button(label.c_str(), ImVec2(layout.slot_width, 0))) start_binding_capture(device, action, slot);
            ImGui::SameLine();
            if (ImGui::Button("Clear", ImVec2(clear_width, 0))) menu_clear_binding(device, action, slot);
            ImGui::PopID();
        }
        ImGui::PopID();
        ImGui::PopID();
    }
}

void draw_settings_menu_or_overlay() {
    ImGuiIO& io = ImGui::GetIO();
    // Taken from the display size in every frame, so resizing the window rescales the interface.
    const float scale = gb_interface_scale(io.DisplaySize.x, io.DisplaySize.y);
    io.FontGlobalScale = scale;
    ImGui::PushFont(ImGui::GetFont());  // takes up the new scale in this frame already
    if (g_show_menu) {
        draw_menu(scale);
    } else if (g_show_overlay) {
        draw_overlay();
    }
    ImGui::PopFont();
}
