/*
 * Derives the menu's scale, metrics and binding-row positions by plain arithmetic on the sizes
 * passed in, keeping no state.
 */
#include "host/app/menu_layout.h"

#include <algorithm>

namespace {

constexpr float kReferenceSize = 720;
constexpr float kMinScale = 0.95f;
constexpr float kMaxScale = 1.25f;
constexpr float kSlotsStart = 0.26f;
constexpr float kClearExtra = 12;

}  // namespace

float gb_interface_scale(float display_width, float display_height) {
    const float size = std::min(display_width, display_height);
    // Written as a negation so that a NaN size also yields 1.
    if (!(size > 0)) return 1;
    // A 1920 x 1080 display gives 1080 / 720 = 1.5, held to 1.25.
    return std::clamp(size / kReferenceSize, kMinScale, kMaxScale);
}

GBMenuStyle gb_menu_style(float scale) {
    return GBMenuStyle{{18 * scale, 16 * scale}, {14 * scale, 10 * scale}, {10 * scale, 10 * scale}, 18 * scale};
}

float gb_half_row_button_width(float available_width, float item_spacing_x) {
    return (available_width - item_spacing_x) / 2;
}

float gb_clear_button_width(float frame_padding_x, float clear_text_width) {
    return 2 * frame_padding_x + clear_text_width + kClearExtra;
}

GBBindingRowLayout gb_binding_row_layout(float available_width, float clear_width, float item_spacing_x) {
    const float w = available_width;
    if (w < GB_BINDING_SINGLE_LINE_WIDTH) {
        return GBBindingRowLayout{false, 0, std::max(GB_BINDING_MIN_SLOT_WIDTH, w - clear_width - item_spacing_x)};
    }
    const float start = kSlotsStart * w;
    // With w = 1000, clear_width 80 and spacing 10, the slots start at 260 and each gets (1000 -
    // 260 - 160 - 40) / 2 = 270.
    const float slot = (w - start - 2 * clear_width - 4 * item_spacing_x) / 2;
    return GBBindingRowLayout{true, start, std::max(GB_BINDING_MIN_SLOT_WIDTH, slot)};
}
