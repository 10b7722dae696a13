/*
 * Computes picture rectangles from sizes alone, keeping no state.
 */
#include "host/app/viewport_layout.h"

#include <algorithm>

GBRect gb_layout_game_viewport(int mode, int width, int height) {
    const int W = width > 0 ? width : GB_SCREEN_WIDTH;
    const int H = height > 0 ? height : GB_SCREEN_HEIGHT;
    int w = W, h = H;
    switch (mode) {
        case GB_SCALING_PIXEL_PERFECT: {
            // A window of 800x600 gives min(5, 4) = 4, so 640x576 at (80, 12). The lower bound of
            // 1 keeps a tiny window from yielding a zero size.
            int k = std::max(1, std::min(W / GB_SCREEN_WIDTH, H / GB_SCREEN_HEIGHT));
            w = GB_SCREEN_WIDTH * k;
            h = GB_SCREEN_HEIGHT * k;
            break;
        }
        case GB_SCALING_ASPECT_FIT:
        case GB_SCALING_ASPECT_FILL: {
            double sx = double(W) / GB_SCREEN_WIDTH, sy = double(H) / GB_SCREEN_HEIGHT;
            // For 800x600 the factors are 5 and 4.17: fit takes the smaller for 667x600 at (66,
            // 0), fill the larger for 800x720 at (0, -60).
            double s = mode == GB_SCALING_ASPECT_FIT ? std::min(sx, sy) : std::max(sx, sy);
            if (s <= 0) s = 1;
            w = int(GB_SCREEN_WIDTH * s + 0.5);
            h = int(GB_SCREEN_HEIGHT * s + 0.5);
            break;
        }
        default: break;  // stretch: the whole window
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return GBRect{(W - w) / 2, (H - h) / 2, w, h};
}

GBRect gb_layout_windowless_viewport(int scale) {
    return GBRect{0, 0, GB_SCREEN_WIDTH * scale, GB_SCREEN_HEIGHT * scale};
}

int gb_clamp_window_scale(int scale) { return std::clamp(scale, 1, 8); }
