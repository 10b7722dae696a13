// Names for the cases of parameterised tests, so that a test's name says
// which case it runs: INSTANTIATE_TEST_SUITE_P(prefix, Suite, values,
// PrintedCaseName()) names each case by its printed form (its PrintTo).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace quillfire_test {

// Text as a test name: its letters and digits, every run of other
// characters between them one '_'.
inline std::string case_name(const std::string& text) {
    std::string name;
    bool gap = false;
    for (unsigned char c : text) {
        if (!std::isalnum(c)) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) name += '_';
        name += char(c);
        gap = false;
    }
    return name.empty() ? "blank" : name;
}

struct PrintedCaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return case_name(testing::PrintToString(info.param));
    }
};

}  // namespace quillfire_test
