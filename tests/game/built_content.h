// The converters' output in the build tree, which the image includes, and a
// check that the image the machines load holds it in its place: what a
// content check compares a converted block of the image with.
//
//     EXPECT_TRUE(image_holds(0x06, 0x70F3, built_content("title/logo.lz")));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_content.h"

namespace quillfire_test {

// File `name` of the build's converted content; empty when it cannot be read.
inline std::vector<uint8_t> built_content(const std::string& name) {
    std::ifstream in(std::string(CONTENT_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Whether the loaded image holds `bytes` from bank:address on; the first
// byte that differs when it does not.
inline testing::AssertionResult image_holds(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return testing::AssertionFailure() << "no content to compare";
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint16_t at = uint16_t(address + i);
        const uint8_t found = image_byte(bank, at);
        if (found != bytes[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "%02X:%04X holds $%02X, byte %zu of the content is $%02X", bank, at,
                          found, i, bytes[i]);
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace quillfire_test
