// The message sources of data/home/text/messages/ read as the converter reads
// them, for the tests of what a facility's messages say and how wide they
// print.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "message_table.h"

namespace quillfire_test::facility {

constexpr uint8_t END = 0xF0, LINE = 0xF1, NAME = 0xF6, ARG = 0xF9;

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline sm83msg::MessageTable table(const char* source) {
    sm83msg::Charmap charmap;
    sm83msg::MessageTable t;
    std::string error;
    EXPECT_TRUE(charmap.parse(read_text(DATA_DIR "/home/text/charmap.txt"), &error)) << error;
    EXPECT_TRUE(sm83msg::parse_table(read_text(std::string(DATA_DIR "/home/text/messages/") + source), source, charmap,
                                     &t, &error))
        << error;
    return t;
}

inline std::string hex2(int n) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[n >> 4 & 15], digits[n & 15]};
}

// The text with every amount insertion replaced by `digits` nines; the
// insertions counted into `insertions`.
inline std::vector<uint8_t> with_widest_amount(const std::vector<uint8_t>& text, int digits, int* insertions) {
    std::vector<uint8_t> shown;
    *insertions = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ARG && i + 1 < text.size() && text[i + 1] == 0x2A) {
            shown.insert(shown.end(), size_t(digits), 0x09);
            ++*insertions, ++i;
        } else {
            shown.push_back(text[i]);
        }
    }
    return shown;
}

}  // namespace quillfire_test::facility
