// Real savestates of the game, written by the program at power-on, on the
// title, in the start menu and in the name entry, on both models: each must
// load into a machine of the built-in image, and each is then the savestate
// fuzz target's input, as are block mutations of it. The files stay in the
// build tree as the fuzzer's seed corpus (scripts/fuzz).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>

#include "fuzz_support.h"
#include "program_runner.h"
#include "runtime/context.h"
#include "runtime/savestate.h"

namespace {

namespace fs = std::filesystem;

struct Seed {
    const char* name;
    const char* model;
    int frames;
};

// The new-game program run's presses: the first game on the main title, Start
// on its title, A on the start menu's new-game entry and on the first slot.
constexpr const char* SCRIPT = "F1600:A:2,F2300:S:2,F2500:A:2,F2600:A:2";

constexpr Seed SEEDS[] = {
    {"cgb_power_on", "cgb", 1},      {"cgb_title", "cgb", 1500},      {"cgb_start_menu", "cgb", 2400},
    {"cgb_name_entry", "cgb", 2650}, {"dmg_power_on", "dmg", 1},      {"dmg_title", "dmg", 1500},
    {"dmg_start_menu", "dmg", 2400}, {"dmg_name_entry", "dmg", 2650},
};

void PrintTo(const Seed& seed, std::ostream* out) { *out << seed.name; }

constexpr int MUTATIONS = 40;

// Flips a few bits: a mutation the normal build can make without libFuzzer.
size_t flip_bits(uint8_t* data, size_t size, size_t) {
    static std::minstd_rand random(7);
    for (int i = 0; i < 3; ++i) data[random() % size] ^= uint8_t(1u << (random() % 8));
    return size;
}

class SavestateSeed : public testing::TestWithParam<Seed> {};

TEST_P(SavestateSeed, WrittenByTheProgramLoadsAndIsFuzzed) {
    const Seed& seed = GetParam();
    const fs::path folder = fs::temp_directory_path() / ("quillfire_seed_" + std::to_string(::getpid()) + seed.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = std::string(QUILLFIRE_SAVESTATE_SEEDS) + "/" + seed.name + ".state";
    fs::create_directories(QUILLFIRE_SAVESTATE_SEEDS);
    fs::remove(file);
    const ProgramRun run =
        run_program(QUILLFIRE_PROGRAM,
                    {"--headless", "--model", seed.model, "--save-dir", folder.string(), "--input", SCRIPT,
                     "--limit-frames", std::to_string(seed.frames), "--save-state-file", file},
                    folder.string());
    fs::remove_all(folder);
    ASSERT_EQ(run.status, 0) << run.err;

    const fuzz_support::Bytes state = fuzz_support::read_file(file);
    ASSERT_FALSE(state.empty()) << file;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    GBContext* ctx = fuzz_support::builtin_machine(std::string(seed.model) == "cgb" ? fuzz_support::Model::colour
                                                                                    : fuzz_support::Model::monochrome);
    const bool loaded = gb_context_load_state_file(ctx, file.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    gb_context_destroy(ctx);
    ASSERT_TRUE(loaded) << err;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    fuzz_savestate_input(state.data(), state.size());
    for (int i = 0; i < MUTATIONS; ++i) {
        fuzz_support::Bytes mutated = state;
        mutated.resize(fuzz_savestate_mutate(mutated.data(), mutated.size(), mutated.size(), unsigned(i), flip_bits));
        fuzz_savestate_input(mutated.data(), mutated.size());
    }
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
}

INSTANTIATE_TEST_SUITE_P(Seeds, SavestateSeed, testing::ValuesIn(SEEDS),
                         [](const testing::TestParamInfo<Seed>& info) { return std::string(info.param.name); });

}  // namespace
