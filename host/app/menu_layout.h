// Sizes of the settings menu: the interface scale taken from the display,
// the style metrics it scales, the row of two buttons under the menu, and
// where the binding editor puts an action's two slots.
#pragma once

// min(width, height) / 720, within 0.95..1.25; 1 when either is 0 or less.
float gb_interface_scale(float display_width, float display_height);

struct GBMenuVec {
    float x, y;
};

// The menu's style at interface scale `scale`.
struct GBMenuStyle {
    GBMenuVec window_padding;  // (18, 16)
    GBMenuVec frame_padding;   // (14, 10)
    GBMenuVec item_spacing;    // (10, 10)
    float scrollbar_size;      // 18
};
GBMenuStyle gb_menu_style(float scale);

// Each of the two buttons that share a row of `available_width`.
float gb_half_row_button_width(float available_width, float item_spacing_x);

// The "Clear" button: its text, the frame padding on both sides and 12.
float gb_clear_button_width(float frame_padding_x, float clear_text_width);

// One action of the binding editor. From 720 pixels of content width the
// name and both slots share one line, the slots starting at 26 % of it;
// below, the name and each slot take a line of their own.
struct GBBindingRowLayout {
    bool single_line;
    float slots_x;     // single line: where slot 0 starts
    float slot_width;  // the slot button; its "Clear" follows it
};
constexpr float GB_BINDING_SINGLE_LINE_WIDTH = 720;
constexpr float GB_BINDING_MIN_SLOT_WIDTH = 120;
GBBindingRowLayout gb_binding_row_layout(float available_width, float clear_width, float item_spacing_x);
