// The command line's values under fuzzing. The first input byte chooses:
//   0: a count, read up to a maximum the second byte chooses; it is taken
//      exactly when it is digits whose value fits, and it is that value.
//   1: milliseconds; a taken value is finite, 0 or more, and what the
//      standard conversion reads from the whole text.
//   2: a list of frame numbers; it is taken exactly when every part between
//      commas is empty or a frame number (blanks around it allowed), and the
//      numbers kept, written out again, read the same.
//   3: the differential runner's input script; a refused one says why and
//      keeps nothing, an accepted one holds entries the rules allow, each
//      pressing from its start, and written out again parses the same.
//   4: a whole command line (arguments split at zero bytes), read and
//      applied with a host that records nothing.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/app/builtin_cartridge.h"
#include "host/app/command_line.h"
#include "host/app/differential_script.h"
#include "host/app/input_script.h"
#include "host/app/option_values.h"
#include "host/diagnostics/traces.h"
#include "runtime/switches.h"

namespace {

using fuzz_support::check;

bool is_digits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Whether the digits name a number at most `max`, compared as text.
bool digits_fit(const std::string& digits, uint64_t max) {
    const size_t first = digits.find_first_not_of('0');
    const std::string number = first == std::string::npos ? "0" : digits.substr(first);
    const std::string limit = std::to_string(max);
    return number.size() < limit.size() || (number.size() == limit.size() && number <= limit);
}

void fuzz_count(const std::string& input) {
    if (input.empty()) return;
    const uint64_t maxima[] = {10, GB_OPTION_COUNT32_MAX, GB_OPTION_COUNT64_MAX, UINT64_MAX};
    const uint64_t max = maxima[uint8_t(input[0]) % 4];
    const std::string text = input.substr(1).c_str();  // an argument ends at its zero byte
    uint64_t value = 0xA5A5A5A5u;
    const bool taken = gb_read_count(text.c_str(), max, &value);
    const bool expected = is_digits(text) && digits_fit(text, max);
    check(taken == expected, "a count is taken exactly when it is digits that fit");
    if (!taken) {
        check(value == 0xA5A5A5A5u, "a refused count changes nothing");
        return;
    }
    check(value <= max, "a count is at most its maximum");
    const size_t first = text.find_first_not_of('0');
    check(std::to_string(value) == (first == std::string::npos ? "0" : text.substr(first)), "a count is its digits");
}

void fuzz_milliseconds(const std::string& text) {
    double value = -1;
    if (!gb_read_milliseconds(text.c_str(), &value)) {
        check(value == -1, "refused milliseconds change nothing");
        return;
    }
    check(std::isfinite(value) && value >= 0, "milliseconds are finite and 0 or more");
    check(text.find_first_not_of("0123456789.eE+-") == std::string::npos && text[0] != '+' && text[0] != '-',
          "milliseconds are written in digits, a point and an exponent");
    char* end = nullptr;
    check(std::strtod(text.c_str(), &end) == value && *end == '\0', "milliseconds are what the whole text reads");
}

void fuzz_frame_list(const std::string& text) {
    constexpr int kCapacity = 16;
    int frames[kCapacity];
    int count = -1;
    const bool taken = gb_read_frame_list(text.c_str(), frames, kCapacity, &count);
    bool expected = true;
    int parts = 0;
    for (size_t at = 0;;) {
        const size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const size_t first = part.find_first_not_of(" \t");
        part = first == std::string::npos ? "" : part.substr(first, part.find_last_not_of(" \t") - first + 1);
        if (!part.empty()) {
            expected = expected && is_digits(part) && digits_fit(part, GB_OPTION_FRAME_NUMBER_MAX);
            ++parts;
        }
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    check(taken == expected, "a list is taken exactly when every part is empty or a frame number");
    if (!taken) {
        check(count == -1, "a refused list changes nothing");
        return;
    }
    check(count == (parts < kCapacity ? parts : kCapacity), "a list keeps its first numbers");
    std::string written;
    for (int i = 0; i < count; ++i) {
        check(frames[i] >= 0, "a frame number is 0 or more");
        written += (i ? "," : "") + std::to_string(frames[i]);
    }
    int again[kCapacity];
    int again_count = -1;
    check(gb_read_frame_list(written.c_str(), again, kCapacity, &again_count), "a list written out again is taken");
    check(again_count == count && std::equal(frames, frames + count, again), "a list written out again reads the same");
}

// The presses of an entry in the runner's letters.
std::string letters(const GBDiffScriptEntry& e) {
    std::string text;
    const char direction_letters[] = "RLUD";
    const char button_letters[] = "ABTS";
    for (int bit = 0; bit < 4; ++bit) {
        if (!(e.direction_bits & (1 << bit))) text += direction_letters[bit];
        if (!(e.button_bits & (1 << bit))) text += button_letters[bit];
    }
    return text;
}

void fuzz_differential_script(const std::string& text) {
    GBDiffInputScript script;
    std::string error;
    if (!gb_diff_parse_input_script(text.c_str(), &script, &error)) {
        check(script.entries.empty(), "a refused script keeps no entries");
        check(error.rfind("invalid input script token: ", 0) == 0 || error == "input script exceeds 2048 entries",
              "a refused script says why");
        return;
    }
    check(script.entries.size() <= GB_DIFF_SCRIPT_MAX_ENTRIES, "a script holds at most 2048 entries");
    std::string written;
    for (const GBDiffScriptEntry& e : script.entries) {
        check(e.kind == GB_DIFF_SCRIPT_FRAMES || e.kind == GB_DIFF_SCRIPT_CYCLES, "an entry's kind is known");
        check(e.duration >= 1, "a press lasts at least one frame or cycle");
        check((e.direction_bits | 0x0F) == 0xFF && (e.button_bits | 0x0F) == 0xFF, "an entry presses joypad lines");
        char token[96];
        std::snprintf(token, sizeof token, "%c%" PRIu64 ":%s:%" PRIu64, e.kind == GB_DIFF_SCRIPT_CYCLES ? 'C' : 'F',
                      e.start, letters(e).c_str(), e.duration);
        written += (written.empty() ? "" : ",") + std::string(token);
        if (e.kind != GB_DIFF_SCRIPT_FRAMES) continue;
        // Without a machine only the frame entries are timed.
        GBDiffInputScript at_start = script;
        at_start.frame = e.start;
        uint8_t joypad[2] = {0xFF, 0xFF};
        gb_diff_apply_input_state(at_start, nullptr, joypad);
        check((joypad[0] | e.direction_bits) == e.direction_bits && (joypad[1] | e.button_bits) == e.button_bits,
              "an entry presses its lines from its first frame");
    }
    GBDiffInputScript again;
    check(gb_diff_parse_input_script(written.c_str(), &again, &error), "a script written out again parses");
    check(again.entries == script.entries, "a script written out again gives the same entries");
}

// The process-wide switches a command line sets, put back after each input
// so that the other targets' machines run as before.
class SavedSwitches {
  public:
    ~SavedSwitches() {
        gbrt_trace_enabled = trace_;
        gbrt_instruction_limit = limit_;
        gbrt_test_breakpoint_enabled = breakpoint_;
        gbrt_force_scalar_timer = scalar_timer_;
        gbrt_force_eager_audio = eager_audio_;
        gbrt_rgb_framebuffer_enabled = rgb_;
        gbrt_benchmark_fast_tick_enabled = fast_tick_;
        gbrt_set_trace_file(nullptr);
    }

  private:
    bool trace_ = gbrt_trace_enabled;
    uint64_t limit_ = gbrt_instruction_limit;
    bool breakpoint_ = gbrt_test_breakpoint_enabled;
    bool scalar_timer_ = gbrt_force_scalar_timer;
    bool eager_audio_ = gbrt_force_eager_audio;
    bool rgb_ = gbrt_rgb_framebuffer_enabled;
    bool fast_tick_ = gbrt_benchmark_fast_tick_enabled;
};

bool take_script(const char* text) {
    std::vector<GBInputScriptEntry> entries;
    std::string error;
    return parse_input_script(text, &entries, &error);
}

bool take_frame_list(const char* list) {
    int frames[100];
    int count = 0;
    return gb_read_frame_list(list, frames, 100, &count);
}

const GBCommandLineHost kQuietHost = {
    take_script,     [](const char*) {}, take_frame_list, take_frame_list, [](const char*) {},
    [](const char*) { return true; },
};

void fuzz_whole_command_line(const std::string& text) {
    constexpr size_t kMaxArguments = 64;
    std::vector<std::string> args = {"quillfire"};
    for (size_t at = 0; args.size() <= kMaxArguments;) {
        const size_t end = text.find('\0', at);
        args.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    SavedSwitches saved;
    gb_find_log_file_path(int(args.size()), argv.data());
    GBCommandLine options;
    if (!gb_parse_command_line(int(args.size()), argv.data(), kQuietHost, &options)) return;
    check(options.limit <= GB_OPTION_COUNT64_MAX && options.limit_frames <= GB_OPTION_COUNT64_MAX &&
              options.differential_steps <= GB_OPTION_COUNT64_MAX && options.rtc_unix_time <= GB_OPTION_COUNT64_MAX,
          "every count of a command line that is read is in its range");
    check(std::isfinite(options.log_slow_frames_ms) && options.log_slow_frames_ms >= 0 &&
              std::isfinite(options.log_slow_vsync_ms) && options.log_slow_vsync_ms >= 0,
          "the thresholds of a command line that is read are finite and 0 or more");
    GBConfig config;
    gb_apply_command_line(&options, kQuietHost, *Orlenwick_I___II__USA__default_config(), &config);
}

}  // namespace

int fuzz_command_line_input(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: fuzz_count(text); break;
        case 1: fuzz_milliseconds(text.c_str()); break;
        case 2: fuzz_frame_list(text.c_str()); break;
        case 3: fuzz_differential_script(text.c_str()); break;
        case 4: fuzz_whole_command_line(text); break;
    }
    return 0;
}
