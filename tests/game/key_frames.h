// Key frames of the screen tests: a hash of a frame's pixels, a frame written
// as a PPM to look at, and a test's list of frame hashes compared with its
// checked-in copy under tests/game (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "guest_machine.h"
#include "runtime/ppu.h"

namespace quillfire_test {

// Both frame buffers: the shades and the colours.
inline uint64_t picture_hash(const GuestMachine& m) {
    uint64_t h = 1469598103934665603ull;
    const GBPpu* ppu = m.ctx().ppu;
    for (int i = 0; i < GB_SCREEN_PIXELS; ++i) {
        h = (h ^ ppu->framebuffer[i]) * 1099511628211ull;
        h = (h ^ ppu->color_framebuffer[i]) * 1099511628211ull;
    }
    return h;
}

}  // namespace quillfire_test

namespace quillfire_test::key_frames {

inline void write_ppm(GuestMachine& m, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << GB_SCREEN_WIDTH << ' ' << GB_SCREEN_HEIGHT << "\n255\n";
    const uint32_t* pixels = gb_get_framebuffer(&m.ctx());
    for (int i = 0; i < GB_SCREEN_PIXELS; ++i) {
        const char rgb[3] = {char(pixels[i] >> 16), char(pixels[i] >> 8), char(pixels[i])};
        out.write(rgb, 3);
    }
}

// `file_name` relative to tests/game.
inline void expect_checked_in_list(const std::string& file_name, const std::string& list) {
    const std::string path = std::string(GAME_DIR) + "/../tests/game/" + file_name;
    if (const char* write = std::getenv("QUILLFIRE_WRITE_KEY_FRAMES"); write && std::string(write) == "1") {
        std::ofstream(path) << list;
    }
    std::ifstream in(path);
    std::stringstream checked_in;
    checked_in << in.rdbuf();
    EXPECT_EQ(checked_in.str(), list);
}

}  // namespace quillfire_test::key_frames
