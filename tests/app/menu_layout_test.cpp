// The settings menu's sizes: the interface scale from the display, the
// style it scales, the bottom row's buttons and the binding editor's rows.
#include "host/app/menu_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(InterfaceScale, FollowsTheShorterSideWithinItsLimits) {
    const struct {
        float width, height, scale;
    } cases[] = {
        {1920, 1080, 1.25f},  // 1080 / 720 = 1.5, capped
        {800, 720, 1.0f},     // the 5x window
        {720, 800, 1.0f},     // the shorter side counts
        {640, 576, 0.95f},    // 0.8, raised
        {810, 2000, 1.125f},  // within the limits
        {684, 684, 0.95f},    // exactly the lower limit
        {900, 900, 1.25f},    // exactly the upper limit
        {0, 720, 1.0f},       // no size
        {720, -1, 1.0f},      // nor here
        {0, 0, 1.0f},         // a minimised window
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(gb_interface_scale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    }
}

TEST(MenuStyle, ScalesEveryMetric) {
    const GBMenuStyle one = gb_menu_style(1);
    EXPECT_FLOAT_EQ(one.window_padding.x, 18);
    EXPECT_FLOAT_EQ(one.window_padding.y, 16);
    EXPECT_FLOAT_EQ(one.frame_padding.x, 14);
    EXPECT_FLOAT_EQ(one.frame_padding.y, 10);
    EXPECT_FLOAT_EQ(one.item_spacing.x, 10);
    EXPECT_FLOAT_EQ(one.item_spacing.y, 10);
    EXPECT_FLOAT_EQ(one.scrollbar_size, 18);
    const GBMenuStyle big = gb_menu_style(1.25f);
    EXPECT_FLOAT_EQ(big.window_padding.x, 22.5f);
    EXPECT_FLOAT_EQ(big.frame_padding.y, 12.5f);
    EXPECT_FLOAT_EQ(big.item_spacing.x, 12.5f);
    EXPECT_FLOAT_EQ(big.scrollbar_size, 22.5f);
}

TEST(MenuButtons, TheBottomRowSplitsTheWidthAroundTheSpacing) {
    EXPECT_FLOAT_EQ(gb_half_row_button_width(764, 10), 377);
    EXPECT_FLOAT_EQ(gb_clear_button_width(14, 35), 75);  // 2 * 14 + 35 + 12
}

TEST(BindingEditor, OneLineFrom720PixelsAndThreeLinesBelow) {
    const float clear = 75, spacing = 10;
    const GBBindingRowLayout wide = gb_binding_row_layout(720, clear, spacing);
    EXPECT_TRUE(wide.single_line);
    EXPECT_FLOAT_EQ(wide.slots_x, 187.2f);                            // 0.26 * 720
    EXPECT_FLOAT_EQ(wide.slot_width, (720 - 187.2f - 150 - 40) / 2);  // 171.4

    const GBBindingRowLayout narrow = gb_binding_row_layout(719, clear, spacing);
    EXPECT_FALSE(narrow.single_line);
    EXPECT_FLOAT_EQ(narrow.slot_width, 719 - 75 - 10);
}

TEST(BindingEditor, SlotButtonsAreAtLeast120Wide) {
    EXPECT_FLOAT_EQ(gb_binding_row_layout(150, 75, 10).slot_width, 120);
    EXPECT_FLOAT_EQ(gb_binding_row_layout(0, 75, 10).slot_width, 120);
    // A wide Clear button squeezes the single-line slots down to the minimum.
    const GBBindingRowLayout squeezed = gb_binding_row_layout(800, 300, 10);
    EXPECT_TRUE(squeezed.single_line);
    EXPECT_FLOAT_EQ(squeezed.slot_width, 120);
    EXPECT_FLOAT_EQ(gb_binding_row_layout(2000, 75, 10).slot_width, (2000 - 520 - 150 - 40) / 2.0f);
}

}  // namespace
