// The program's command line: the log-file pre-pass, the main pass over every
// option (with the effects that act during the pass) and the checks and
// settings that follow it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/context.h"

// What the pass hands to the host while it reads the options. The driver
// passes the platform's functions; tests pass recorders.
struct GBCommandLineHost {
    bool (*set_input_script)(const char* script);
    void (*set_input_record_file)(const char* path);
    // False for a list with a part that is not a frame number.
    bool (*set_dump_frames)(const char* list);
    bool (*set_dump_present_frames)(const char* list);
    void (*set_screenshot_prefix)(const char* prefix);
    bool (*set_persistence_dir)(const char* path);
};

enum class GBSmoothLcdOption { host_setting, on, off };

struct GBCommandLine {
    // Output, logging and traces
    std::string log_file;
    bool trace = false;
    std::optional<std::string> trace_entries;
    double log_slow_frames_ms = 0;
    double log_slow_vsync_ms = 0;
    bool log_frame_fallbacks = false;
    bool log_lcd_transitions = false;
    bool report_interpreter_hotspots = false;
    uint32_t interpreter_hotspot_limit = 8;
    bool report_performance_counters = false;
    bool debug_performance = false;

    // Run limits and stopping
    uint64_t limit = 0;
    uint64_t limit_frames = 0;
    bool serial_stdout = false;
    bool stop_on_serial_verdict = false;
    bool stop_on_test_breakpoint = false;

    // State and persistence files
    std::optional<std::string> load_state_file;
    std::optional<std::string> save_state_file;
    std::optional<std::string> dump_state;
    std::optional<std::string> data_mod;
    std::optional<std::string> save_dir;
    bool rtc_override = false;
    uint64_t rtc_unix_time = 0;
    bool ignore_rtc_persistence = false;

    // Input and frame dumps
    std::optional<std::string> input_script;
    std::optional<std::string> record_input;
    std::optional<std::string> dump_frames;
    std::optional<std::string> dump_present_frames;
    std::optional<std::string> screenshot_prefix;

    // Audio
    bool no_audio = false;
    bool audio_stats = false;
    bool debug_audio = false;
    uint32_t debug_audio_seconds = 10;
    bool debug_audio_trace = false;
    bool eager_audio = false;

    // Machine, presentation and host mode
    std::string model = "auto";
    bool scalar_timer = false;
    GBSmoothLcdOption smooth_lcd = GBSmoothLcdOption::host_setting;
    uint8_t presentation = 0;  // 1 "native", 0 "original"
    bool benchmark = false;
    bool headless = false;

    // Differential mode
    bool differential = false;
    uint64_t differential_steps = 10000;
    bool differential_steps_given = false;
    uint64_t differential_frames = 0;
    std::optional<std::string> differential_state;
    uint64_t differential_log = 1000;
    bool differential_no_memory = false;
    bool differential_log_fallbacks = false;
    bool differential_fail_on_fallback = false;
    uint64_t differential_inject_mismatch = 0;
};

// The path of the last `--log-file` that has a value, or empty.
std::string gb_find_log_file_path(int argc, char** argv);

// The main pass from argv[1] on. Prints the message of a bad option (one
// line; a numeric value must be one of the option's: whole counts from 0,
// milliseconds from 0, lists of frame numbers) and returns false at once; the
// effects of the options before it have happened. An option that matches no
// name is ignored, and so is one that lacks its value.
bool gb_parse_command_line(int argc, char** argv, const GBCommandLineHost& host, GBCommandLine* out);

// The checks and settings after the pass, in the program's start-up order:
// the save folder, the runtime switches, the performance-debug defaults, the
// configuration record from `defaults`, the model, the differential step
// limit. Prints the message of a failed check and returns false.
bool gb_apply_command_line(GBCommandLine* options, const GBCommandLineHost& host, const GBConfig& defaults,
                           GBConfig* config);
