// The readers of the numeric option values: counts, milliseconds and lists of
// frame numbers, each taking the whole text or refusing it.
#include "host/app/option_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The maximum itself passes (10 of 10) and 11 does not. Leading zeros are allowed, but a sign, a
// blank or a trailing character refuses the whole text.
TEST(OptionCount, DigitsOnlyUpToTheMaximum) {
    struct Case {
        const char* text;
        uint64_t max;
        bool accepted;
        uint64_t value;
    };
    // The long numbers probe the overflow check: 18446744073709551616 is 2^64, which would wrap to
    // 0 and pass the maximum if the reader compared only after the arithmetic.
    const Case cases[] = {
        {"0", 10, true, 0},
        {"7", 10, true, 7},
        {"10", 10, true, 10},
        {"0007", 10, true, 7},
        {"11", 10, false, 0},
        {"9223372036854775807", GB_OPTION_COUNT64_MAX, true, 9223372036854775807ull},
        {"9223372036854775808", GB_OPTION_COUNT64_MAX, false, 0},   // 2^63
        {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
        {"18446744073709551616", UINT64_MAX, false, 0},            // wraps in 64 bits
        {"99999999999999999999999", UINT64_MAX, false, 0},
        {"4294967295", GB_OPTION_COUNT32_MAX, true, 4294967295u},
        {"4294967296", GB_OPTION_COUNT32_MAX, false, 0},
        {"", 10, false, 0},
        {"abc", 10, false, 0},
        {"-1", UINT64_MAX, false, 0},
        {"+1", 10, false, 0},
        {" 1", 10, false, 0},
        {"1 ", 10, false, 0},
        {"1x", 10, false, 0},
        {"1.0", 10, false, 0},
    };
    for (const Case& c : cases) {
        // No case yields 12345, so finding it again shows that a refused text leaves the caller's
        // value alone.
        uint64_t value = 12345;
        EXPECT_EQ(gb_read_count(c.text, c.max, &value), c.accepted) << "'" << c.text << "'";
        EXPECT_EQ(value, c.accepted ? c.value : 12345u) << "'" << c.text << "'";
    }
    uint64_t value = 0;
    EXPECT_FALSE(gb_read_count(nullptr, 10, &value));
}

// The grammar is narrower than strtod's, which would take inf, nan, 0x10, a sign and leading
// blanks. One side of the point may lack digits, but not both, and an exponent needs at least one.
// 1e999 fits the grammar but is too large for a finite double.
TEST(OptionMilliseconds, FiniteDecimalsFromZero) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},        {"2", true, 2},        {"2.5", true, 2.5},   {"0.25", true, 0.25},
        {".5", true, 0.5},     {"5.", true, 5},       {"1e3", true, 1000},  {"1.5E-1", true, 0.15},
        {"1e+2", true, 100},   {"", false, 0},        {".", false, 0},      {"-1", false, 0},
        {"+1", false, 0},      {" 1", false, 0},      {"1 ", false, 0},     {"2.5ms", false, 0},
        {"1e", false, 0},      {"1e+", false, 0},     {"e3", false, 0},     {"inf", false, 0},
        {"nan", false, 0},     {"0x10", false, 0},    {"1e999", false, 0},  {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        double value = -7;
        EXPECT_EQ(gb_read_milliseconds(c.text, &value), c.accepted) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(value, c.accepted ? c.value : -7) << "'" << c.text << "'";
    }
}

TEST(OptionFrameList, CommaSeparatedFrameNumbers) {
    struct Case {
        const char* text;
        bool accepted;
        std::vector<int> frames;
    };
    // Blanks around a number and empty items are skipped, so "1,,3," gives 1 and 3; a blank
    // between digits, as in "1 2", refuses the list. An accepted list may hold no number, as the
    // lone comma does.
    const Case cases[] = {
        {"7", true, {7}},
        {"1,2,3", true, {1, 2, 3}},
        {"1,,3,", true, {1, 3}},
        {" 4 ,\t12", true, {4, 12}},
        {"0,2147483647", true, {0, 2147483647}},
        {"", true, {}},
        {",", true, {}},
        {"a,5", false, {}},
        {"5,a", false, {}},
        {"4,12x", false, {}},
        {"1 2", false, {}},
        {"-1", false, {}},
        {"2147483648", false, {}},
        {"1;2", false, {}},
    };
    for (const Case& c : cases) {
        // In "5,a" the 5 is good, yet neither output may change, so the reader has to check the
        // whole text before it stores anything.
        int out[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        int count = -1;
        EXPECT_EQ(gb_read_frame_list(c.text, out, 8, &count), c.accepted) << "'" << c.text << "'";
        if (c.accepted) {
            EXPECT_EQ(std::vector<int>(out, out + count), c.frames) << "'" << c.text << "'";
        } else {
            EXPECT_EQ(count, -1) << "a refused list changes nothing: '" << c.text << "'";
            EXPECT_EQ(out[0], -1) << "a refused list changes nothing: '" << c.text << "'";
        }
    }
}

TEST(OptionFrameList, KeepsTheFirstNumbersAndChecksTheRest) {
    std::string many;
    // A comma follows every number, so the x added below becomes the 151st item, far past the 100
    // that fit. It still refuses the list: a full array ends the storing, not the checking.
    for (int i = 1; i <= 150; ++i) many += std::to_string(i) + ",";
    int out[100];
    int count = 0;
    ASSERT_TRUE(gb_read_frame_list(many.c_str(), out, 100, &count));
    EXPECT_EQ(count, 100);
    EXPECT_EQ(out[99], 100);
    EXPECT_FALSE(gb_read_frame_list((many + "x").c_str(), out, 100, &count));
}

}  // namespace
