// Reference screenshots (PNG) and frame dumps (PPM) for test-ROM runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GBContext;

struct RgbImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3
};

bool load_png_rgb(const std::string& path, RgbImage* out, std::string* error);

// How a frame is compared with a reference: monochrome shades, or colours
// at five bits per channel.
enum class FrameComparison { Shades, Rgb555 };

// Number of pixels of the context's current frame that differ from the image.
uint32_t count_frame_differences(const GBContext* ctx, const RgbImage& reference, FrameComparison comparison);

bool write_frame_ppm(const GBContext* ctx, const std::string& path);
