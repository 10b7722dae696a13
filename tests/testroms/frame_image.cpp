/*
 * Loads reference pictures as packed RGB bytes, counts the pixels in which a machine's frame
 * differs from one, and dumps a frame as a binary PPM. Comparison and dump both read the picture
 * processor's buffers: one holds a shade per pixel, the other 15-bit colours with red in the low
 * five bits.
 */
#include "frame_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "runtime/context.h"
#include "runtime/ppu.h"

bool load_png_rgb(const std::string& path, RgbImage* out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = image.message;
        return false;
    }
    // Set between the two read calls: libpng then converts to 8-bit RGB whatever the file holds,
    // and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    out->width = image.width;
    out->height = image.height;
    out->rgb.assign(PNG_IMAGE_SIZE(image), 0);
    // A row stride of 0 means rows without padding, so pixel i starts at byte i * 3.
    if (!png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr)) {
        *error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

namespace {

// Reference greys #FFFFFF #AAAAAA #555555 #000000 are shades 0-3.
int shade_of_grey(uint8_t grey) { return 3 - (grey + 0x2A) / 0x55; }

}  // namespace

uint32_t count_frame_differences(const GBContext* ctx, const RgbImage& reference, FrameComparison comparison) {
    if (!ctx->ppu || reference.width != GB_SCREEN_WIDTH || reference.height != GB_SCREEN_HEIGHT) {
        // Every pixel counts as different, so a caller waiting for 0 never takes this for a match.
        return GB_SCREEN_PIXELS;
    }
    const GBPpu* p = ctx->ppu;
    uint32_t differences = 0;
    for (int i = 0; i < GB_SCREEN_PIXELS; ++i) {
        const uint8_t* px = &reference.rgb[size_t(i) * 3];
        bool same;
        if (comparison == FrameComparison::Shades) {
            // One channel is enough for a grey: 0xAA gives 3 - 212 / 85 = 1.
            same = p->framebuffer[i] == shade_of_grey(px[0]);
        } else {
            uint16_t c = p->color_framebuffer[i];
            // The reference's low three bits are dropped, so 0xF8 and 0xFF both match 31.
            same = (c & 0x1F) == (px[0] >> 3) && ((c >> 5) & 0x1F) == (px[1] >> 3) &&
                   ((c >> 10) & 0x1F) == (px[2] >> 3);
        }
        differences += same ? 0 : 1;
    }
    return differences;
}

bool write_frame_ppm(const GBContext* ctx, const std::string& path) {
    if (!ctx->ppu) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", GB_SCREEN_WIDTH, GB_SCREEN_HEIGHT);
    for (int i = 0; i < GB_SCREEN_PIXELS; ++i) {
        uint16_t c = ctx->ppu->color_framebuffer[i];
        // Scales 0-31 to 0-255, rounding down: 16 becomes 131 and 31 becomes 255.
        uint8_t rgb[3] = {uint8_t((c & 0x1F) * 255 / 31), uint8_t(((c >> 5) & 0x1F) * 255 / 31),
                          uint8_t(((c >> 10) & 0x1F) * 255 / 31)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}
