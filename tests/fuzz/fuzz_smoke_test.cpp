// Runs each fuzz target over a fixed set of generated inputs, so the normal
// build (and its sanitizer build) exercises them without libFuzzer.
#include <gtest/gtest.h>

#include <vector>

#include "fuzz_support.h"

namespace {

// Inputs of both shapes: raw files (first byte odd) and edit lists.
std::vector<std::vector<uint8_t>> generated_inputs(int count, size_t max_size, uint32_t seed) {
    std::vector<std::vector<uint8_t>> inputs;
    uint32_t state = seed;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < count; ++i) {
        std::vector<uint8_t> input(1 + next() % max_size);
        for (uint8_t& b : input) b = uint8_t(next());
        input[0] = uint8_t(i % 4);
        inputs.push_back(input);
    }
    return inputs;
}

template <typename Target>
void run_quietly(Target target, const std::vector<std::vector<uint8_t>>& inputs) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const auto& input : inputs) target(input.data(), input.size());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

TEST(FuzzSmoke, SavestateLoader) {
    run_quietly(fuzz_savestate_input, generated_inputs(200, 64, 1));
    run_quietly(fuzz_savestate_input, {{0}, {2, 0, 0}, {1}});
}

TEST(FuzzSmoke, DataModLoader) {
    run_quietly(fuzz_data_mod_input, generated_inputs(400, 200, 2));
    // One valid entry: count 1, offset 0, length 4, zero source, a replacement.
    std::vector<uint8_t> valid(1 + 32, 0);
    const uint8_t tail[] = {1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    valid.insert(valid.end(), tail, tail + sizeof tail);
    run_quietly(fuzz_data_mod_input, {valid});
}

}  // namespace
