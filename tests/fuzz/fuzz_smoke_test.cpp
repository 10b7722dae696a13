// Runs each fuzz target over generated inputs, its seeds (seeds/<target>/)
// and the inputs kept in regressions/<target>/ (each once made the target
// fail), so the normal build (and its sanitizer build) exercises them
// without libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using Inputs = std::vector<fuzz_support::Bytes>;

// A row of the table both tests run over. A failed check aborts the process, so a bad input ends
// the whole test program rather than one test.
struct Target {
    const char* name;
    int (*entry)(const uint8_t* data, size_t size);
    int count;        // generated inputs
    size_t max_size;  // their largest size
    Inputs fixed;     // inputs written out here
};

// GoogleTest finds this by argument-dependent lookup; without it a parameter would print as a dump
// of raw bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

// Random bytes whose first byte counts up, so each shape a first byte
// selects comes up.
Inputs generated_inputs(int count, size_t max_size, uint32_t seed) {
    Inputs inputs;
    uint32_t state = seed;
    // Xorshift generator: a state of 0 would stay 0 for good, so the seed must be nonzero. The
    // same seed repeats the same inputs.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < count; ++i) {
        // The size is 1 to max_size, so max_size must not be 0 and input[0] below exists. With 64,
        // a draw of 130 gives 1 + 130 % 64 = 3 bytes.
        fuzz_support::Bytes input(1 + next() % max_size);
        for (uint8_t& b : input) b = uint8_t(next());
        // The counter wraps at 256: with a count of 400, first bytes 0 to 143 come up twice and
        // 144 to 255 once.
        input[0] = uint8_t(i);
        inputs.push_back(input);
    }
    return inputs;
}

fuzz_support::Bytes text(const char* chars) { return fuzz_support::Bytes(chars, chars + std::strlen(chars)); }

// A shape byte, then text.
fuzz_support::Bytes shaped(uint8_t shape, const char* chars) {
    fuzz_support::Bytes input = text(chars);
    input.insert(input.begin(), shape);
    return input;
}

// A shape byte, then arguments separated by zero bytes.
fuzz_support::Bytes arguments(uint8_t shape, std::initializer_list<const char*> args) {
    fuzz_support::Bytes input = {shape};
    for (const char* arg : args) {
        // The separator goes before an argument, so none trails: shape 4 with "--limit", "-1"
        // gives 4, "--limit", 0, "-1".
        if (input.size() > 1) input.push_back(0);
        input.insert(input.end(), arg, arg + std::strlen(arg));
    }
    return input;
}

// The files of tests/fuzz/<kind>/<target>/, in name order.
Inputs kept_inputs(const char* kind, const char* target) {
    Inputs inputs;
    const fs::path folder = fs::path(QUILLFIRE_FUZZ_INPUTS) / kind / target;
    // A target without such a folder has nothing to run; the iterator below would throw on a
    // missing one.
    if (!fs::is_directory(folder)) return inputs;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps runs repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) inputs.push_back(fuzz_support::read_file(file.string()));
    return inputs;
}

// The captured text is dropped. A failed check still shows, as it writes to a copy of standard
// error made before the capture.
void run_quietly(const Target& target, const Inputs& inputs) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    for (const auto& input : inputs) target.entry(input.data(), input.size());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

// One valid data-mod entry: count 1, offset 0, length 4, zero source, a replacement.
fuzz_support::Bytes valid_data_mod() {
    const uint8_t tail[] = {1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    // Shape byte 0 selects the prefixed form, where the target puts 56 header bytes first. With 32
    // identifier bytes and the 4-byte count that makes the stated header size of 92; the other 16
    // bytes are the entry. Its zero source matches because the target's image starts with zeros.
    fuzz_support::Bytes valid(1 + 32 + sizeof tail, 0);
    std::copy(tail, tail + sizeof tail, valid.begin() + 1 + 32);
    return valid;
}

// The name also picks the input folders and ends the test's name, so it must be unique and hold
// only letters, digits and underscores. The written inputs reach what random bytes rarely do, such
// as 4096 characters where generated ones stop at 64. "\x02" stands apart from the digits after it
// because a hex escape would swallow them.
const Target kTargets[] = {
    {"savestate", fuzz_savestate_input, 30, 64, {{}, {0}, {'G', 'B', 'S', 'V'}}},
    {"data_mod", fuzz_data_mod_input, 400, 200, {{0}, {2, 0, 0}, {1}, valid_data_mod()}},
    {"input_script",
     fuzz_input_script_input,
     400,
     120,
     {shaped(0, "F10:A:1,c5:UDLRABST:3, p100-1000/300:S:10 ,20:B:2"), shaped(0, "C5:ABCD:3"), shaped(0, ""),
      shaped(1, "")}},
    {"preferences",
     fuzz_preferences_input,
     300,
     160,
     {text("audio.latency_ms=2147483647\naudio.volume_percent=500\nsavestate.slot=9\n"),
      text("controller.toggle_menu.1=button:8\ncontroller.up.1=axis:1:x\nkeyboard.start.1=key:44\n"),
      text("controller.toggle_port_ui.0=none\ncontroller.toggle_menu.1=button:8\naudio.device_name= a b \n")}},
    {"battery_clock", fuzz_battery_clock_input, 300, 96, {}},
    {"cartridge", fuzz_cartridge_input, 24, 200, {}},
    {"command_line",
     fuzz_command_line_input,
     500,
     80,
     {shaped(0, "\x02" "9223372036854775807"), shaped(0, "\x02" "9223372036854775808"), shaped(0, "\x01" "007"),
      shaped(1, "2.5"), shaped(1, "1e999"), shaped(1, ".5e-3"), shaped(2, " 1, 60 ,,"), shaped(2, "1,x"),
      shaped(3, "F0:R:60,C100000:A:4"), shaped(3, "F10:A:0"), shaped(3, "c5: u d :3"),
      arguments(4, {"--limit-frames", "5", "--dump-frames", "1,2", "--log-slow-frames", "0.5", "--differential", "7"}),
      arguments(4, {"--limit", "-1", "--benchmark"}), arguments(4, {"--input", "F1:A:1", "--dump-frames"})}},
    {"file_chooser",
     fuzz_file_chooser_input,
     400,
     64,
     {text("/roms/a b;$(x).gb\n"), text(""), text("\n"), text("\n\n"), fuzz_support::Bytes{'/', 'a', 0, 'b', '\n'},
      fuzz_support::Bytes(4095, 'a'), fuzz_support::Bytes(4096, 'a')}},
};

class FuzzSmoke : public testing::TestWithParam<Target> {};

TEST_P(FuzzSmoke, GeneratedAndWrittenInputs) {
    const Target& t = GetParam();
    // The name's length is a fixed, nonzero seed: data_mod starts from 8.
    run_quietly(t, generated_inputs(t.count, t.max_size, uint32_t(std::strlen(t.name))));
    run_quietly(t, t.fixed);
}

TEST_P(FuzzSmoke, SeedAndRegressionInputs) {
    const Target& t = GetParam();
    run_quietly(t, kept_inputs("seeds", t.name));
    run_quietly(t, kept_inputs("regressions", t.name));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSmoke, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
