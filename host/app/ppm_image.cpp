/*
 * Packs a 160 by 144 frame into PPM bytes and folds the same pixels into a 32-bit hash. The hash
 * takes in the top byte of each pixel, which the image drops, so frames with identical images can
 * still differ in hash.
 */
#include "host/app/ppm_image.h"

#include <cstring>

uint32_t gb_frame_hash(const uint32_t* pixels) {
    uint32_t h = 0;
    for (int i = 0; i < GB_FRAME_PIXELS; ++i) h = (h * 33u) ^ pixels[i];
    return h;
}

std::vector<uint8_t> gb_encode_ppm(const uint32_t* pixels) {
    static const char kHeader[] = "P6\n160 144\n255\n";
    static_assert(sizeof kHeader - 1 == GB_PPM_HEADER_SIZE);
    std::vector<uint8_t> file(GB_PPM_FILE_SIZE);
    std::memcpy(file.data(), kHeader, GB_PPM_HEADER_SIZE);
    uint8_t* out = file.data() + GB_PPM_HEADER_SIZE;
    for (int i = 0; i < GB_FRAME_PIXELS; ++i) {
        uint32_t p = pixels[i];
        *out++ = uint8_t(p >> 16);
        *out++ = uint8_t(p >> 8);
        *out++ = uint8_t(p);
    }
    return file;
}
