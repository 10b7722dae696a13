// Frames as binary PPM images and the frame hash printed beside every dump.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int GB_FRAME_PIXELS = 160 * 144;
// "P6\n160 144\n255\n" and three bytes per pixel.
constexpr size_t GB_PPM_HEADER_SIZE = 15;
constexpr size_t GB_PPM_FILE_SIZE = GB_PPM_HEADER_SIZE + GB_FRAME_PIXELS * 3;

// h = (h * 33) XOR pixel over the 23040 pixels in row order, from 0.
uint32_t gb_frame_hash(const uint32_t* pixels);

// The whole file: header, then red, green, blue of every 0xAARRGGBB pixel.
std::vector<uint8_t> gb_encode_ppm(const uint32_t* pixels);
