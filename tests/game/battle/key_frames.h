// Key frames of the battle's screen tests: a frame written as a PPM to look
// at, and a test's list of frame hashes compared with its checked-in copy in
// this folder (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "guest_machine.h"
#include "runtime/ppu.h"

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

inline void expect_checked_in_list(const std::string& file_name, const std::string& list) {
    const std::string path = std::string(GAME_DIR) + "/../tests/game/battle/" + file_name;
    if (const char* write = std::getenv("QUILLFIRE_WRITE_KEY_FRAMES"); write && std::string(write) == "1") {
        std::ofstream(path) << list;
    }
    std::ifstream in(path);
    std::stringstream checked_in;
    checked_in << in.rdbuf();
    EXPECT_EQ(checked_in.str(), list);
}

}  // namespace quillfire_test::key_frames
