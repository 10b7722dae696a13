// Where the 160x144 picture goes in a window: the four scaling modes.
#pragma once

struct GBRect {
    int x, y, w, h;
};

constexpr int GB_SCREEN_WIDTH = 160;
constexpr int GB_SCREEN_HEIGHT = 144;

enum GBScalingMode : int {
    GB_SCALING_PIXEL_PERFECT = 0,
    GB_SCALING_ASPECT_FIT = 1,
    GB_SCALING_ASPECT_FILL = 2,
    GB_SCALING_STRETCH = 3,
};

// The picture's rectangle in a window of `width` x `height` (a dimension of
// 0 or less counts as the picture's). Centred; negative where the picture is
// larger than the window and cropped by it.
GBRect gb_layout_game_viewport(int mode, int width, int height);

// The viewport without a window: the window-size preset's size at (0, 0).
GBRect gb_layout_windowless_viewport(int scale);

// Window-size presets run from 1 to 8.
int gb_clamp_window_scale(int scale);
