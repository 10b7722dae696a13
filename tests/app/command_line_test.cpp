// The command line: every option's value and effect, missing values, unknown
// arguments, the log-file pre-pass and the checks after the pass.
#include "host/app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/app/builtin_cartridge.h"
#include "host/diagnostics/traces.h"
#include "runtime/switches.h"

namespace {

// What the pass handed to the host, in order.
std::vector<std::string> g_host_calls;
// The answers the recording host gives for an input script and a save directory.
// reset_process_state sets both back to true, so a test that wants a refusal must change them
// after the reset.
bool g_accept_script = true;
bool g_accept_save_dir = true;

// The callbacks capture nothing, so they record into the globals above. Each one notes its call
// before it answers, which means that refused values are recorded too. The two frame lists are
// refused for exactly the text bad-list; the script and the directory follow the two switches.
const GBCommandLineHost kRecordingHost = {
    [](const char* s) {
        g_host_calls.push_back(std::string("input:") + s);
        return g_accept_script;
    },
    [](const char* s) { g_host_calls.push_back(std::string("record:") + s); },
    [](const char* s) {
        g_host_calls.push_back(std::string("dump:") + s);
        return std::string(s) != "bad-list";
    },
    [](const char* s) {
        g_host_calls.push_back(std::string("present:") + s);
        return std::string(s) != "bad-list";
    },
    [](const char* s) { g_host_calls.push_back(std::string("prefix:") + s); },
    [](const char* s) {
        g_host_calls.push_back(std::string("save-dir:") + s);
        return g_accept_save_dir;
    },
};

// Parsing and applying write process-wide switches, which would otherwise carry over from one case
// to the next: after a --trace case, a later check that tracing is off would fail. Note that the
// RGB framebuffer is the one runtime switch that starts out true.
void reset_process_state() {
    g_host_calls.clear();
    g_accept_script = true;
    g_accept_save_dir = true;
    gbrt_trace_enabled = false;
    gbrt_instruction_limit = 0;
    gbrt_test_breakpoint_enabled = false;
    gbrt_force_scalar_timer = false;
    gbrt_force_eager_audio = false;
    gbrt_rgb_framebuffer_enabled = true;
    gbrt_benchmark_fast_tick_enabled = false;
    gbrt_set_trace_file(nullptr);
}

// What one pass returned and printed. The runtime switches and g_host_calls are not part of it, so
// a test must look at them before the next parse resets them.
struct Outcome {
    bool ok;
    GBCommandLine options;
    std::string out, err;
};

// Builds a C argument vector that points into the given strings. The strings must outlive it and
// must not be changed or moved while it is in use. The closing null matches what main receives and
// is not counted, so callers pass args.size() as the count.
std::vector<char*> argv_of(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Runs one pass from a clean state and returns its result with both output streams. Arguments are
// given without the program name: parse({"--limit", "5"}) calls the parser with a count of 3 and
// the vector quillfire, --limit, 5, null.
Outcome parse(std::vector<std::string> args) {
    reset_process_state();
    // The program name takes index 0. It has to go in before argv_of runs, because inserting moves
    // the strings and would leave the pointers stale.
    args.insert(args.begin(), "quillfire");
    std::vector<char*> argv = argv_of(args);
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.ok = gb_parse_command_line(int(args.size()), argv.data(), kRecordingHost, &o.options);
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

// One accepted command line. A row that leaves out the last two members still checks them: it
// demands that nothing is printed to stdout and that the host is not called.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::function<bool(const GBCommandLine&)> check;
    std::string out = "";
    std::vector<std::string> host_calls = {};
};

class Parse : public testing::TestWithParam<ParseCase> {};

TEST_P(Parse, SetsTheOption) {
    const ParseCase& c = GetParam();
    Outcome o = parse(c.args);
    EXPECT_TRUE(o.ok);
    EXPECT_TRUE(c.check(o.options));
    EXPECT_EQ(o.out, c.out);
    // Accepted lines must leave stderr empty, so even a warning about an ignored argument would
    // fail the UnknownArgumentsIgnored row.
    EXPECT_EQ(o.err, "");
    // Compares the order as well as the content, so the host has to be called in command-line
    // order, once for each occurrence: InputTwiceKeepsTheSecond expects both scripts to be handed
    // over although only the second stays in the options.
    EXPECT_EQ(g_host_calls, c.host_calls);
}

using L = GBCommandLine;
// This is 2^63 - 1, or 9223372036854775807. The limit is that of a signed number although it is
// held unsigned here, so 2^63 is refused even though it would fit in uint64_t.
const uint64_t kMax64 = INT64_MAX;  // the largest 64-bit count an option takes

// clang-format off
const ParseCase kParseCases[] = {
    {"NoArguments", {}, [](const L& o) {
        // The counts in force when nothing is given. A zero on the command line must replace them
        // and not be taken for an absent value: ZeroCounts expects a hotspot limit of 0 where this
        // row expects 8.
        return o.model == "auto" && o.interpreter_hotspot_limit == 8 && o.debug_audio_seconds == 10 &&
               o.differential_steps == 10000 && o.differential_log == 1000 && !o.dump_state && !o.benchmark &&
               o.smooth_lcd == GBSmoothLcdOption::host_setting && o.presentation == 0; }},
    {"UnknownArgumentsIgnored", {"rom.gb", "--Benchmark", "--dump-state=x", "-h", "--help"},
     [](const L& o) { return !o.benchmark && !o.dump_state; }},
    // Flags
    {"Trace", {"--trace"}, [](const L& o) { return o.trace && gbrt_trace_enabled; }, "Trace enabled\n"},
    {"LogFrameFallbacks", {"--log-frame-fallbacks"}, [](const L& o) { return o.log_frame_fallbacks; }},
    {"LogLcdTransitions", {"--log-lcd-transitions"}, [](const L& o) { return o.log_lcd_transitions; }},
    {"ReportHotspots", {"--report-interpreter-hotspots"}, [](const L& o) { return o.report_interpreter_hotspots; }},
    {"ReportCounters", {"--report-performance-counters"}, [](const L& o) { return o.report_performance_counters; }},
    {"DebugPerformance", {"--debug-performance"}, [](const L& o) { return o.debug_performance; }},
    {"SerialStdout", {"--serial-stdout"}, [](const L& o) { return o.serial_stdout; }},
    {"StopOnVerdict", {"--stop-on-serial-verdict"}, [](const L& o) { return o.stop_on_serial_verdict; }},
    {"StopOnBreakpoint", {"--stop-on-test-breakpoint"},
     [](const L& o) { return o.stop_on_test_breakpoint && gbrt_test_breakpoint_enabled; }},
    {"IgnoreRtcPersistence", {"--ignore-rtc-persistence"}, [](const L& o) { return o.ignore_rtc_persistence; }},
    {"NoAudio", {"--no-audio"}, [](const L& o) { return o.no_audio; }},
    {"AudioStats", {"--audio-stats"}, [](const L& o) { return o.audio_stats; }},
    {"DebugAudio", {"--debug-audio"}, [](const L& o) { return o.debug_audio; }},
    {"DebugAudioTrace", {"--debug-audio-trace"}, [](const L& o) { return o.debug_audio_trace; }},
    {"EagerAudio", {"--eager-audio"}, [](const L& o) { return o.eager_audio; }},
    {"ScalarTimer", {"--scalar-timer"}, [](const L& o) { return o.scalar_timer; }},
    {"Benchmark", {"--benchmark"}, [](const L& o) { return o.benchmark; }},
    {"Headless", {"--headless"}, [](const L& o) { return o.headless; }},
    {"DifferentialNoMemory", {"--differential-no-memory"}, [](const L& o) { return o.differential_no_memory; }},
    {"DifferentialLogFallbacks", {"--differential-log-fallbacks"},
     [](const L& o) { return o.differential_log_fallbacks; }},
    {"DifferentialFailOnFallback", {"--differential-fail-on-fallback"},
     [](const L& o) { return o.differential_fail_on_fallback; }},
    {"SmoothLastWins", {"--smooth-lcd-transitions", "--no-smooth-lcd-transitions"},
     [](const L& o) { return o.smooth_lcd == GBSmoothLcdOption::off; }},
    {"SmoothOn", {"--no-smooth-lcd-transitions", "--smooth-lcd-transitions"},
     [](const L& o) { return o.smooth_lcd == GBSmoothLcdOption::on; }},
    // Values
    {"TraceEntries", {"--trace-entries", "entries.txt"},
     [](const L& o) { return o.trace_entries == "entries.txt" && std::string(gbrt_trace_filename) == "entries.txt"; }},
    {"SlowThresholds", {"--log-slow-frames", "2.5", "--log-slow-vsync", "0.25"},
     [](const L& o) { return o.log_slow_frames_ms == 2.5 && o.log_slow_vsync_ms == 0.25; }},
    {"SlowThresholdZeroIsOff", {"--log-slow-frames", "0", "--log-slow-vsync", "0.0"},
     [](const L& o) { return o.log_slow_frames_ms == 0 && o.log_slow_vsync_ms == 0; }},
    {"HotspotLimit", {"--interpreter-hotspot-limit", "3"}, [](const L& o) { return o.interpreter_hotspot_limit == 3; }},
    {"Limit", {"--limit", "123"}, [](const L& o) { return o.limit == 123 && gbrt_instruction_limit == 123; },
     "Instruction limit: 123\n"},
    {"LimitFrames", {"--limit-frames", "7"}, [](const L& o) { return o.limit_frames == 7; }, "Frame limit: 7\n"},
    {"StateFiles", {"--load-state-file", "a", "--save-state-file", "b", "--dump-state", "c", "--data-mod", "d",
                    "--save-dir", "e"},
     [](const L& o) { return o.load_state_file == "a" && o.save_state_file == "b" && o.dump_state == "c" &&
                             o.data_mod == "d" && o.save_dir == "e"; }},
    {"RtcUnixTime", {"--rtc-unix-time", "1700000000"},
     [](const L& o) { return o.rtc_override && o.rtc_unix_time == 1700000000; }},
    {"RtcZeroIsAnOverride", {"--rtc-unix-time", "0"}, [](const L& o) { return o.rtc_override && o.rtc_unix_time == 0; }},
    {"HostSettingsNow", {"--input", "s", "--record-input", "r", "--dump-frames", "1,2", "--dump-present-frames", "3",
                         "--screenshot-prefix", "shots/x"},
     [](const L& o) { return o.input_script == "s" && o.record_input == "r"; }, "",
     {"input:s", "record:r", "dump:1,2", "present:3", "prefix:shots/x"}},
    {"InputTwiceKeepsTheSecond", {"--input", "one", "--input", "two"},
     [](const L& o) { return o.input_script == "two"; }, "", {"input:one", "input:two"}},
    {"DebugAudioSeconds", {"--debug-audio-seconds", "3"}, [](const L& o) { return o.debug_audio_seconds == 3; }},
    {"Model", {"--model", "dmg"}, [](const L& o) { return o.model == "dmg"; }},
    {"ModelUnknownIsRecorded", {"--model", "gba"}, [](const L& o) { return o.model == "gba"; }},
    {"NativePresentation", {"--native-presentation", "native"}, [](const L& o) { return o.presentation == 1; }},
    {"OriginalPresentation", {"--native-presentation", "native", "--native-presentation", "original"},
     [](const L& o) { return o.presentation == 0; }},
    {"DifferentialDefault", {"--differential"},
     [](const L& o) { return o.differential && o.differential_steps == 10000 && !o.differential_steps_given; }},
    {"DifferentialCount", {"--differential", "5000"},
     [](const L& o) { return o.differential_steps == 5000 && o.differential_steps_given; }},
    {"DifferentialLeavesAnOption", {"--differential", "--benchmark"},
     [](const L& o) { return o.differential && o.benchmark && !o.differential_steps_given; }},
    {"DifferentialLeavesADash", {"--differential", "-5"},
     [](const L& o) { return o.differential_steps == 10000 && !o.differential_steps_given; }},
    {"DifferentialValues", {"--differential-frames", "9", "--differential-state", "s", "--differential-log", "0",
                            "--differential-inject-mismatch", "44"},
     [](const L& o) { return o.differential_frames == 9 && o.differential_state == "s" && o.differential_log == 0 &&
                             o.differential_inject_mismatch == 44; }},
    // How values are read
    {"ValueMayLookLikeAnOption", {"--dump-state", "--benchmark"},
     [](const L& o) { return o.dump_state == "--benchmark" && !o.benchmark; }},
    {"MissingValueIgnored", {"--benchmark", "--dump-state"}, [](const L& o) { return o.benchmark && !o.dump_state; }},
    {"MissingCountPrintsNothing", {"--limit"}, [](const L& o) { return o.limit == 0 && gbrt_instruction_limit == 0; }},
    {"LogFileSkippedWithItsValue", {"--log-file", "--benchmark"}, [](const L& o) { return !o.benchmark; }},
    {"LaterValueReplaces", {"--dump-state", "a", "--dump-state", "b"}, [](const L& o) { return o.dump_state == "b"; }},
    // Zero keeps its meaning of each option: no limit, none, never, the default.
    {"ZeroCounts", {"--limit", "0", "--limit-frames", "0", "--differential-frames", "0", "--differential-log", "0",
                    "--differential-inject-mismatch", "0", "--interpreter-hotspot-limit", "0",
                    "--debug-audio-seconds", "0", "--differential", "0"},
     [](const L& o) { return o.limit == 0 && o.limit_frames == 0 && o.differential_frames == 0 &&
                             o.differential_log == 0 && o.differential_inject_mismatch == 0 &&
                             o.interpreter_hotspot_limit == 0 && o.debug_audio_seconds == 0 &&
                             o.differential_steps == 0 && o.differential_steps_given; },
     "Instruction limit: 0\nFrame limit: 0\n"},
    {"LargestCounts", {"--limit-frames", "9223372036854775807", "--interpreter-hotspot-limit", "4294967295",
                       "--debug-audio-seconds", "0004294967295"},
     [](const L& o) { return o.limit_frames == kMax64 && o.interpreter_hotspot_limit == 4294967295u &&
                             o.debug_audio_seconds == 4294967295u; },
     "Frame limit: 9223372036854775807\n"},
    {"FrameListsWithBlanksAndEmptyParts", {"--dump-frames", " 1, 60 ,,", "--dump-present-frames", ""},
     [](const L& o) { return o.dump_frames == " 1, 60 ,," && o.dump_present_frames == ""; }, "",
     {"dump: 1, 60 ,,", "present:"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(CommandLine, Parse, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// One refused command line. The message is compared in full, with its newline, so a second line of
// output would also fail.
struct RejectCase {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};

class Reject : public testing::TestWithParam<RejectCase> {};

TEST_P(Reject, PrintsTheMessageAndStops) {
    Outcome o = parse(GetParam().args);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.err, GetParam().err);
}

// The time stops at 2^63 - 1 like the 64-bit counts, so 9223372036854775808 is refused although it
// fits an unsigned 64-bit number. An empty value is an error and not a zero. Presentation names
// are case-sensitive, hence the refusal of Native.
const RejectCase kRejectCases[] = {
    {"RtcWithJunk", {"--rtc-unix-time", "12x"}, "Invalid RTC Unix time: 12x\n"},
    {"RtcEmpty", {"--rtc-unix-time", ""}, "Invalid RTC Unix time: \n"},
    {"RtcTooLarge", {"--rtc-unix-time", "99999999999999999999"}, "Invalid RTC Unix time: 99999999999999999999\n"},
    {"RtcNegative", {"--rtc-unix-time", "-1"}, "Invalid RTC Unix time: -1\n"},
    {"RtcTwoToThe63", {"--rtc-unix-time", "9223372036854775808"}, "Invalid RTC Unix time: 9223372036854775808\n"},
    {"Presentation",
     {"--native-presentation", "Native"},
     "Unknown native presentation 'Native' (expected native or original)\n"},
};

// The prefix may be the same as for Parse because the suite name follows it: these tests run as
// CommandLine/Reject.PrintsTheMessageAndStops/RtcWithJunk and so on. The last part comes from the
// row's name, which must therefore be unique in its table and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CommandLine, Reject, testing::ValuesIn(kRejectCases),
                         [](const testing::TestParamInfo<RejectCase>& info) { return info.param.name; });

// Every numeric option refuses what is not one of its values with one line
// naming the option and the value, and the pass stops there.
TEST(CommandLine, NumericOptionsRefuseWhatIsNotTheirValue) {
    // Grouped by the largest value accepted. --differential belongs here because its count,
    // although optional, follows the same rule once a word is taken as the count.
    const char* const counts64[] = {"--limit", "--limit-frames", "--differential-frames", "--differential-log",
                                    "--differential-inject-mismatch", "--differential"};
    const char* const counts32[] = {"--interpreter-hotspot-limit", "--debug-audio-seconds"};
    // No entry starts with a dash, because the list is also used for --differential, which would
    // leave such a word alone and succeed with its default count.
    const char* const bad_counts[] = {"abc", "", "12x", " 12", "+5", "1.5", "0x10", "1e3"};
    // Puts --benchmark after the bad value as a marker: if the pass went on, the option would be
    // set. The empty stdout shows that lines such as "Instruction limit: ..." are printed only
    // once the value has been accepted.
    auto expect_refused = [](const std::string& option, const std::string& value, const std::string& expected) {
        Outcome o = parse({option, value, "--benchmark"});
        EXPECT_FALSE(o.ok) << option << " " << value;
        EXPECT_EQ(o.err, "Invalid value for " + option + ": '" + value + "' (expected " + expected + ")\n");
        EXPECT_FALSE(o.options.benchmark) << "the pass stops at " << option;
        EXPECT_EQ(o.out, "") << option << " " << value;
    };
    const std::string whole64 = "a whole number from 0 to 9223372036854775807";
    const std::string whole32 = "a whole number from 0 to 4294967295";
    for (const char* option : counts64) {
        for (const char* value : bad_counts) expect_refused(option, value, whole64);
        expect_refused(option, "9223372036854775808", whole64);  // 2^63
        // This is 2^64, which wraps to 0 in 64-bit arithmetic. Reading it that way would silently
        // turn a huge limit into no limit.
        expect_refused(option, "18446744073709551616", whole64);
    }
    for (const char* option : counts32) {
        for (const char* value : bad_counts) expect_refused(option, value, whole32);
        // This is 2^32, one more than the largest 32-bit value; cut to 32 bits it would become 0.
        expect_refused(option, "4294967296", whole32);
    }
    for (const char* option : {"--log-slow-frames", "--log-slow-vsync"}) {
        // strtod alone would take several of these: inf, nan, 0x10, a leading blank and a leading
        // plus. The option must therefore check the form of the text as well as the result. 1e999
        // is well formed but too large for a double. A dash-led word can be tested here because
        // these options always take the next word as their value.
        for (const char* value : {"", "2.5ms", "-1", "inf", "nan", "1e999", "0x10", " 1", ".", "1e", "+1"}) {
            expect_refused(option, value, "milliseconds, a number from 0 such as 2 or 0.5");
        }
    }
    for (const char* option : {"--dump-frames", "--dump-present-frames"}) {
        // The refusal comes from the host, not from the parser's own reading: the recording host
        // answers false for bad-list, and the pass turns that answer into the usual message.
        expect_refused(option, "bad-list", "frame numbers from 0 to 2147483647 separated by commas");
    }
}

// A dash-led word after --differential is not its count; any other word is,
// and must be a count.
TEST(CommandLine, DifferentialCountIsReadOnlyWhenGiven) {
    // The -1 stays behind as an argument of its own and is then ignored as unknown, so the pass
    // succeeds and keeps the default count.
    Outcome dash = parse({"--differential", "-1"});
    EXPECT_TRUE(dash.ok);
    EXPECT_FALSE(dash.options.differential_steps_given);
    // Elsewhere on the line rom.gb would be ignored as an unknown argument. Directly after
    // --differential it is taken as the count and stops the pass.
    Outcome word = parse({"--differential", "rom.gb"});
    EXPECT_FALSE(word.ok);
    EXPECT_EQ(word.err,
              "Invalid value for --differential: 'rom.gb' (expected a whole number from 0 to 9223372036854775807)\n");
}

// Calls the parser directly, because parse() would reset g_accept_script to true before the pass
// and the script could not be refused.
TEST(CommandLine, RejectedScriptStopsThePassAfterEarlierEffects) {
    reset_process_state();
    std::vector<std::string> args = {"quillfire", "--dump-frames", "3", "--limit-frames", "2", "--input",
                                     "bad",       "--limit",       "5", "--trace"};
    std::vector<char*> argv = argv_of(args);
    g_accept_script = false;
    GBCommandLine options;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_parse_command_line(int(args.size()), argv.data(), kRecordingHost, &options));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Frame limit: 2\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Invalid input script\n");
    // Nothing is rolled back: the frame list before the bad script has already reached the host
    // and the frame limit has been printed. --limit and --trace come after it, so their switches
    // keep the reset values checked below.
    EXPECT_EQ(g_host_calls, (std::vector<std::string>{"dump:3", "input:bad"}));
    EXPECT_EQ(gbrt_instruction_limit, 0u);
    EXPECT_FALSE(gbrt_trace_enabled);
}

// The log path is found by a scan separate from the main pass, which only steps over --log-file
// and its value. Both must agree on what counts as the value, even when it looks like an option;
// LogFileSkippedWithItsValue checks the other side.
TEST(LogFilePrePass, LastPathWinsAndAMissingValueIsNoPath) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
    };
    const Case cases[] = {
        {{}, ""},
        {{"--log-file", "a.log"}, "a.log"},
        {{"--log-file", "a.log", "--trace", "--log-file", "b.log"}, "b.log"},
        {{"--log-file", ""}, ""},
        {{"--log-file", "a.log", "--log-file"}, "a.log"},
        {{"--log-file", "--log-file", "c.log"}, "--log-file"},  // the value is taken, the scan goes on after it
    };
    for (const Case& c : cases) {
        // The table is const, while argv needs writable strings, so each case works on its own
        // copy.
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "quillfire");
        std::vector<char*> argv = argv_of(args);
        EXPECT_EQ(gb_find_log_file_path(int(args.size()), argv.data()), c.path) << testing::PrintToString(c.args);
    }
}

// The settings after the pass.
struct Applied {
    // The result of both steps. The options are those left after applying, which may differ from
    // what was parsed: --debug-performance, for example, fills in further ones.
    bool ok;
    GBCommandLine options;
    GBConfig config;
    std::string out, err;
};

// Parses the arguments, which must succeed, and then applies them to the given default record. The
// process state is reset only by the parse, so afterwards the switches show the effects of both
// steps. What the pass itself printed is dropped: out and err hold the second step alone.
Applied apply(std::vector<std::string> args, const GBConfig& defaults = *Orlenwick_I___II__USA__default_config()) {
    Outcome parsed = parse(std::move(args));
    EXPECT_TRUE(parsed.ok);
    Applied a{false, parsed.options, {}, "", ""};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    a.ok = gb_apply_command_line(&a.options, kRecordingHost, defaults, &a.config);
    a.out = testing::internal::GetCapturedStdout();
    a.err = testing::internal::GetCapturedStderr();
    return a;
}

// No model is named, so auto decides. The built-in record has cgb_supported set and therefore gets
// colour hardware without compatibility mode. Nothing may be printed on this path.
TEST(ApplyCommandLine, DefaultsGiveTheBuiltInRecordOnColourHardware) {
    Applied a = apply({});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.config.model, GB_MODEL_CGB);
    EXPECT_EQ(a.config.cgb_compatibility_mode, 0);
    EXPECT_EQ(a.config.audio_enabled, 1);
    EXPECT_EQ(a.config.serial_enabled, 1);
    EXPECT_EQ(a.config.reserved_12, 100u);
    EXPECT_EQ(a.config.rtc_override, 0);
    EXPECT_TRUE(gbrt_rgb_framebuffer_enabled);
    EXPECT_FALSE(gbrt_benchmark_fast_tick_enabled);
    EXPECT_EQ(a.out + a.err, "");
}

// The outcome depends on both the option and the record. auto follows cgb_supported, while a named
// model is taken as given unless the record is cgb_only and the model is dmg.
TEST(ApplyCommandLine, ModelTable) {
    GBConfig monochrome_only = *Orlenwick_I___II__USA__default_config();
    monochrome_only.cgb_supported = 0;
    GBConfig colour_only = *Orlenwick_I___II__USA__default_config();
    colour_only.cgb_only = 1;
    struct Case {
        const char* model;
        // A reference, not a copy: the rows refer to the records above, which must stay alive as
        // long as the table.
        const GBConfig& defaults;
        uint32_t expected_model;
        uint8_t expected_compatibility;
    };
    // Compatibility mode is set only when colour hardware is asked for and the record does not
    // support it: cgb with monochrome_only gives model 1 and mode 1, whereas auto with the same
    // record gives 0 and 0.
    const Case cases[] = {
        {"auto", *Orlenwick_I___II__USA__default_config(), 1, 0},
        {"dmg", *Orlenwick_I___II__USA__default_config(), 0, 0},
        {"cgb", *Orlenwick_I___II__USA__default_config(), 1, 0},
        {"auto", monochrome_only, 0, 0},
        {"cgb", monochrome_only, 1, 1},
        {"cgb", colour_only, 1, 0},
    };
    for (const Case& c : cases) {
        Applied a = apply({"--model", c.model}, c.defaults);
        ASSERT_TRUE(a.ok) << c.model << a.err;
        EXPECT_EQ(a.config.model, c.expected_model) << c.model;
        EXPECT_EQ(a.config.cgb_compatibility_mode, c.expected_compatibility) << c.model;
    }
    Applied rejected = apply({"--model", "dmg"}, colour_only);
    EXPECT_FALSE(rejected.ok);
    EXPECT_EQ(rejected.err, "CGB-only ROMs cannot run with --model dmg\n");
}

TEST(ApplyCommandLine, ErrorsInCheckOrder) {
    struct Case {
        std::vector<std::string> args;
        bool reject_save_dir;
        std::string err;
    };
    // Rows with two errors show which check comes first, since only one message may appear: the
    // save directory before the model, and the model before the clash between --differential and
    // --load-state-file.
    const Case cases[] = {
        {{"--model", "gba"}, false, "Unknown model 'gba' (expected auto, dmg, or cgb)\n"},
        {{"--save-dir", "nowhere", "--model", "gba"}, true, "Invalid save directory: nowhere\n"},
        {{"--model", "gba", "--differential", "--load-state-file", "s"},
         false,
         "Unknown model 'gba' (expected auto, dmg, or cgb)\n"},
        {{"--differential", "--load-state-file", "s"},
         false,
         "--load-state-file is for normal execution; use --differential-state in differential mode\n"},
    };
    for (const Case& c : cases) {
        Outcome parsed = parse(c.args);
        // Must follow parse(), which sets the switch back to true. It still takes effect because
        // the host is asked about the directory when the options are applied, not during the pass:
        // the StateFiles row gives --save-dir and expects no host call.
        g_accept_save_dir = !c.reject_save_dir;
        GBConfig config;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(
            gb_apply_command_line(&parsed.options, kRecordingHost, *Orlenwick_I___II__USA__default_config(), &config));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
}

TEST(ApplyCommandLine, ConfigurationFieldsAndRuntimeSwitches) {
    Applied a = apply({"--rtc-unix-time", "42", "--ignore-rtc-persistence", "--native-presentation", "native",
                       "--scalar-timer", "--eager-audio", "--no-audio"});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.config.rtc_override, 1);
    EXPECT_EQ(a.config.rtc_unix_time, 42u);
    EXPECT_EQ(a.config.ignore_rtc_persistence, 1);
    EXPECT_EQ(a.config.presentation, 1);
    EXPECT_EQ(a.config.audio_enabled, 0);
    EXPECT_TRUE(gbrt_force_scalar_timer);
    EXPECT_TRUE(gbrt_force_eager_audio);
    // The pass itself prints nothing for this option, as the RtcUnixTime row checks; the line
    // appears when the override goes into the configuration.
    EXPECT_EQ(a.out, "[GBRT] RTC Unix time override: 42\n");
}

// Sound goes off without --no-audio: the default record has audio_enabled at 1, and --benchmark
// alone turns it to 0.
TEST(ApplyCommandLine, BenchmarkDropsSoundAndColourConversion) {
    Applied a = apply({"--benchmark"});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.config.audio_enabled, 0);
    EXPECT_FALSE(gbrt_rgb_framebuffer_enabled);
    EXPECT_TRUE(gbrt_benchmark_fast_tick_enabled);
}

TEST(ApplyCommandLine, PerformanceDebugDefaultsAndLine) {
    Applied a = apply({"--debug-performance", "--log-slow-vsync", "0.5"});
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.options.log_slow_frames_ms, 1.0);
    EXPECT_EQ(a.options.log_slow_vsync_ms, 0.5);
    EXPECT_TRUE(a.options.log_frame_fallbacks && a.options.log_lcd_transitions &&
                a.options.report_interpreter_hotspots && a.options.audio_stats);
    EXPECT_EQ(a.err,
              "[PERF] Enabled performance debug logging (frame>=1.000ms, vsync>=0.500ms, fallbacks, LCD transitions, "
              "audio stats)\n");
}

// A frame limit without a step count lifts the default of 10000 steps to 0, meaning no limit, so
// the run is not cut short before its frames are done. A count given on the line stays, here 20.
// differential_steps_given is what tells a typed 10000 from the default.
TEST(ApplyCommandLine, DifferentialStepLimit) {
    EXPECT_EQ(apply({"--differential", "--differential-frames", "3"}).options.differential_steps, 0u);
    EXPECT_EQ(apply({"--differential", "20", "--differential-frames", "3"}).options.differential_steps, 20u);
    EXPECT_EQ(apply({"--differential"}).options.differential_steps, 10000u);
}

}  // namespace
