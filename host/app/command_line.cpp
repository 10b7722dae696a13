/*
 * Turns argv into a GBCommandLine and then into a GBConfig and runtime switches. Parsing is driven
 * by a table: each word is looked up by name, its arity decides whether the next word is its
 * value, and its handler stores the result, in some cases also acting on the host or runtime at
 * once. Settings that depend on several options are resolved in a second step, which reads the
 * filled record and so has to run after a successful parse. The log path has its own scan that
 * needs neither, so it can be found before anything is printed.
 */
#include "host/app/command_line.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "host/app/option_values.h"
#include "host/diagnostics/traces.h"
#include "runtime/switches.h"

namespace {

// State handed to each handler. It holds references, so the host table and the output record must
// outlive the pass.
struct Pass {
    const GBCommandLineHost& host;
    GBCommandLine& out;
    const char* option = "";  // the option whose value is read
};

// How many following words an option takes: `flag` none, `value` exactly one whatever it looks
// like, `optional_count` one unless it begins with '-'.
enum class Arity { flag, value, optional_count };

// An option's effect; false stops the pass (the message is printed).
using Apply = bool (*)(Pass& pass, const char* value);

// One table row. The handler is a plain function pointer, so its lambda cannot capture and reaches
// everything through Pass. It gets a null value for a flag and for an optional count that was left
// out.
struct Option {
    const char* name;
    Arity arity;
    Apply apply;
};

// Copies the text into the field and returns true, so a handler can return this call directly as
// its "go on" result.
bool set_optional(std::optional<std::string>& field, const char* value) {
    field = value;
    return true;
}

// The numeric values; a refused one prints one line naming the option.
template <typename Count>
bool read_count(const Pass& p, const char* v, uint64_t max, Count* field) {
    // Parsed into a local first, so a refused value leaves the field at its default. `max` must
    // fit in Count, or the cast below would drop the upper bits.
    uint64_t value = 0;
    if (!gb_read_count(v, max, &value)) {
        std::fprintf(stderr, "Invalid value for %s: '%s' (expected a whole number from 0 to %llu)\n", p.option, v,
                     (unsigned long long)max);
        return false;
    }
    *field = Count(value);
    return true;
}

bool read_count64(const Pass& p, const char* v, uint64_t* field) {
    return read_count(p, v, GB_OPTION_COUNT64_MAX, field);
}

bool read_count32(const Pass& p, const char* v, uint32_t* field) {
    return read_count(p, v, GB_OPTION_COUNT32_MAX, field);
}

bool read_milliseconds(const Pass& p, const char* v, double* field) {
    if (gb_read_milliseconds(v, field)) return true;
    std::fprintf(stderr, "Invalid value for %s: '%s' (expected milliseconds, a number from 0 such as 2 or 0.5)\n",
                 p.option, v);
    return false;
}

// Returns false every time, which lets a handler print the message and stop the pass in one
// statement.
bool refuse_frame_list(const Pass& p, const char* v) {
    std::fprintf(stderr,
                 "Invalid value for %s: '%s' (expected frame numbers from 0 to %llu separated by commas)\n",
                 p.option, v, (unsigned long long)GB_OPTION_FRAME_NUMBER_MAX);
    return false;
}

// Handlers run in command-line order, not table order, and run again for a repeated option, so the
// last value stays. In the flag rows `return field = true` is an assignment whose result, true,
// also keeps the pass going.
const Option kOptions[] = {
    // Output, logging and traces
    {"--log-file", Arity::value, [](Pass&, const char*) { return true; }},  // read by the pre-pass
    {"--trace", Arity::flag,
     [](Pass& p, const char*) {
         std::printf("Trace enabled\n");
         // The runtime switch changes during the pass, so it stays on even if a later option is
         // refused.
         gbrt_trace_enabled = true;
         return p.out.trace = true;
     }},
    {"--trace-entries", Arity::value,
     [](Pass& p, const char* v) {
         gbrt_set_trace_file(v);
         return set_optional(p.out.trace_entries, v);
     }},
    {"--log-slow-frames", Arity::value,
     [](Pass& p, const char* v) { return read_milliseconds(p, v, &p.out.log_slow_frames_ms); }},
    {"--log-slow-vsync", Arity::value,
     [](Pass& p, const char* v) { return read_milliseconds(p, v, &p.out.log_slow_vsync_ms); }},
    {"--log-frame-fallbacks", Arity::flag, [](Pass& p, const char*) { return p.out.log_frame_fallbacks = true; }},
    {"--log-lcd-transitions", Arity::flag, [](Pass& p, const char*) { return p.out.log_lcd_transitions = true; }},
    {"--report-interpreter-hotspots", Arity::flag,
     [](Pass& p, const char*) { return p.out.report_interpreter_hotspots = true; }},
    {"--interpreter-hotspot-limit", Arity::value,
     [](Pass& p, const char* v) { return read_count32(p, v, &p.out.interpreter_hotspot_limit); }},
    {"--report-performance-counters", Arity::flag,
     [](Pass& p, const char*) { return p.out.report_performance_counters = true; }},
    {"--debug-performance", Arity::flag, [](Pass& p, const char*) { return p.out.debug_performance = true; }},

    // Run limits and stopping
    {"--limit", Arity::value,
     [](Pass& p, const char* v) {
         // The message and the runtime limit follow the check, so a refused number changes
         // neither.
         if (!read_count64(p, v, &p.out.limit)) return false;
         std::printf("Instruction limit: %llu\n", (unsigned long long)p.out.limit);
         gbrt_instruction_limit = p.out.limit;
         return true;
     }},
    {"--limit-frames", Arity::value,
     [](Pass& p, const char* v) {
         if (!read_count64(p, v, &p.out.limit_frames)) return false;
         std::printf("Frame limit: %llu\n", (unsigned long long)p.out.limit_frames);
         return true;
     }},
    {"--serial-stdout", Arity::flag, [](Pass& p, const char*) { return p.out.serial_stdout = true; }},
    {"--stop-on-serial-verdict", Arity::flag, [](Pass& p, const char*) { return p.out.stop_on_serial_verdict = true; }},
    {"--stop-on-test-breakpoint", Arity::flag,
     [](Pass& p, const char*) {
         gbrt_test_breakpoint_enabled = true;
         return p.out.stop_on_test_breakpoint = true;
     }},

    // State and persistence files
    {"--load-state-file", Arity::value, [](Pass& p, const char* v) { return set_optional(p.out.load_state_file, v); }},
    {"--save-state-file", Arity::value, [](Pass& p, const char* v) { return set_optional(p.out.save_state_file, v); }},
    {"--dump-state", Arity::value, [](Pass& p, const char* v) { return set_optional(p.out.dump_state, v); }},
    {"--data-mod", Arity::value, [](Pass& p, const char* v) { return set_optional(p.out.data_mod, v); }},
    {"--save-dir", Arity::value, [](Pass& p, const char* v) { return set_optional(p.out.save_dir, v); }},
    {"--rtc-unix-time", Arity::value,
     [](Pass& p, const char* v) {
         // A local holds the number until it is accepted, so the override flag and the time change
         // together.
         uint64_t seconds = 0;
         if (!gb_read_count(v, GB_OPTION_COUNT64_MAX, &seconds)) {
             std::fprintf(stderr, "Invalid RTC Unix time: %s\n", v);
             return false;
         }
         p.out.rtc_override = true;
         p.out.rtc_unix_time = seconds;
         return true;
     }},
    {"--ignore-rtc-persistence", Arity::flag, [](Pass& p, const char*) { return p.out.ignore_rtc_persistence = true; }},

    // Input and frame dumps
    {"--input", Arity::value,
     [](Pass& p, const char* v) {
         // The host judges the script before the field is set; a refused script leaves
         // `input_script` without a value.
         if (!p.host.set_input_script(v)) {
             std::fprintf(stderr, "Invalid input script\n");
             return false;
         }
         return set_optional(p.out.input_script, v);
     }},
    {"--record-input", Arity::value,
     [](Pass& p, const char* v) {
         p.host.set_input_record_file(v);
         return set_optional(p.out.record_input, v);
     }},
    {"--dump-frames", Arity::value,
     [](Pass& p, const char* v) {
         // The host does the parsing and its refusal becomes the printed message; the field keeps
         // the raw list text.
         if (!p.host.set_dump_frames(v)) return refuse_frame_list(p, v);
         return set_optional(p.out.dump_frames, v);
     }},
    {"--dump-present-frames", Arity::value,
     [](Pass& p, const char* v) {
         if (!p.host.set_dump_present_frames(v)) return refuse_frame_list(p, v);
         return set_optional(p.out.dump_present_frames, v);
     }},
    {"--screenshot-prefix", Arity::value,
     [](Pass& p, const char* v) {
         p.host.set_screenshot_prefix(v);
         return set_optional(p.out.screenshot_prefix, v);
     }},

    // Audio
    {"--no-audio", Arity::flag, [](Pass& p, const char*) { return p.out.no_audio = true; }},
    {"--audio-stats", Arity::flag, [](Pass& p, const char*) { return p.out.audio_stats = true; }},
    {"--debug-audio", Arity::flag, [](Pass& p, const char*) { return p.out.debug_audio = true; }},
    {"--debug-audio-seconds", Arity::value,
     [](Pass& p, const char* v) { return read_count32(p, v, &p.out.debug_audio_seconds); }},
    {"--debug-audio-trace", Arity::flag, [](Pass& p, const char*) { return p.out.debug_audio_trace = true; }},
    {"--eager-audio", Arity::flag, [](Pass& p, const char*) { return p.out.eager_audio = true; }},

    // Machine, presentation and host mode
    {"--model", Arity::value,
     [](Pass& p, const char* v) {
         // Any text is accepted here. The name is checked in gb_apply_command_line, so a wrong
         // model is reported only after the whole pass has run.
         p.out.model = v;
         return true;
     }},
    {"--scalar-timer", Arity::flag, [](Pass& p, const char*) { return p.out.scalar_timer = true; }},
    {"--smooth-lcd-transitions", Arity::flag,
     [](Pass& p, const char*) {
         // This and the next option write the same field, so the later one on the command line
         // wins; with neither, it stays `host_setting`.
         p.out.smooth_lcd = GBSmoothLcdOption::on;
         return true;
     }},
    {"--no-smooth-lcd-transitions", Arity::flag,
     [](Pass& p, const char*) {
         p.out.smooth_lcd = GBSmoothLcdOption::off;
         return true;
     }},
    {"--native-presentation", Arity::value,
     [](Pass& p, const char* v) {
         // The match is exact and case-sensitive: "Native" is refused.
         if (std::strcmp(v, "native") == 0) {
             p.out.presentation = 1;
         } else if (std::strcmp(v, "original") == 0) {
             p.out.presentation = 0;
         } else {
             std::fprintf(stderr, "Unknown native presentation '%s' (expected native or original)\n", v);
             return false;
         }
         return true;
     }},
    {"--benchmark", Arity::flag, [](Pass& p, const char*) { return p.out.benchmark = true; }},
    {"--headless", Arity::flag, [](Pass& p, const char*) { return p.out.headless = true; }},

    // Differential mode
    {"--differential", Arity::optional_count,
     [](Pass& p, const char* v) {
         p.out.differential = true;
         // Without a count the default of 10000 steps stays and `differential_steps_given` stays
         // false, which later allows a frame limit to replace the default.
         if (!v) return true;
         p.out.differential_steps_given = true;
         return read_count64(p, v, &p.out.differential_steps);
     }},
    {"--differential-frames", Arity::value,
     [](Pass& p, const char* v) { return read_count64(p, v, &p.out.differential_frames); }},
    {"--differential-state", Arity::value,
     [](Pass& p, const char* v) { return set_optional(p.out.differential_state, v); }},
    {"--differential-log", Arity::value,
     [](Pass& p, const char* v) { return read_count64(p, v, &p.out.differential_log); }},
    {"--differential-no-memory", Arity::flag, [](Pass& p, const char*) { return p.out.differential_no_memory = true; }},
    {"--differential-log-fallbacks", Arity::flag,
     [](Pass& p, const char*) { return p.out.differential_log_fallbacks = true; }},
    {"--differential-fail-on-fallback", Arity::flag,
     [](Pass& p, const char*) { return p.out.differential_fail_on_fallback = true; }},
    {"--differential-inject-mismatch", Arity::value,
     [](Pass& p, const char* v) { return read_count64(p, v, &p.out.differential_inject_mismatch); }},
};

const Option* find_option(const char* name) {
    for (const Option& option : kOptions) {
        // The whole word has to match, so `--limit=5` finds nothing; the value must be a separate
        // word.
        if (std::strcmp(option.name, name) == 0) return &option;
    }
    return nullptr;
}

}  // namespace

std::string gb_find_log_file_path(int argc, char** argv) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        // Stepping over the value keeps it from being read as an option itself. Each later match
        // overwrites the path, and a final `--log-file` without a value leaves the earlier path in
        // place.
        if (std::strcmp(argv[i], "--log-file") == 0 && i + 1 < argc) path = argv[++i];
    }
    return path;
}

bool gb_parse_command_line(int argc, char** argv, const GBCommandLineHost& host, GBCommandLine* out) {
    Pass pass{host, *out};
    for (int i = 1; i < argc; ++i) {
        const Option* option = find_option(argv[i]);
        // Unknown words are skipped one at a time, so a word after an unknown option is looked up
        // as an option in its own right.
        if (!option) continue;
        const char* value = nullptr;
        switch (option->arity) {
            case Arity::flag: break;
            case Arity::value:
                // `continue` acts on the enclosing loop, not the switch, so the handler is not
                // called with a null value.
                if (i + 1 >= argc) continue;  // no value: not an option
                // The next word is taken even if it begins with '-': `--dump-state --trace` stores
                // "--trace" as the path and leaves tracing off.
                value = argv[++i];
                break;
            case Arity::optional_count:
                // `--differential 500` takes 500, while `--differential --headless` leaves the
                // second word for the next round. Any other word is taken as the count and stops
                // the pass if it is not a number.
                if (i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
                break;
        }
        // Set before the handler runs, because the shared value readers take the name for their
        // messages from here.
        pass.option = option->name;
        if (!option->apply(pass, value)) return false;
    }
    return true;
}

bool gb_apply_command_line(GBCommandLine* options, const GBCommandLineHost& host, const GBConfig& defaults,
                           GBConfig* config) {
    GBCommandLine& o = *options;
    // This check comes before any switch or `*config` is written, so a bad directory leaves both
    // untouched. The failures further down return after some of them have changed, so the caller
    // should not use `*config` after false.
    if (o.save_dir && !host.set_persistence_dir(o.save_dir->c_str())) {
        std::fprintf(stderr, "Invalid save directory: %s\n", o.save_dir->c_str());
        return false;
    }
    gbrt_force_scalar_timer = o.scalar_timer;
    gbrt_force_eager_audio = o.eager_audio;

    if (o.debug_performance) {
        // Only a threshold that is still 0 gets a default, so explicit values survive:
        // `--log-slow-frames 5 --debug-performance` gives 5 ms for frames and 0.1 ms for vsync.
        if (o.log_slow_frames_ms <= 0) o.log_slow_frames_ms = 1.0;
        if (o.log_slow_vsync_ms <= 0) o.log_slow_vsync_ms = 0.1;
        std::fprintf(stderr,
                     "[PERF] Enabled performance debug logging (frame>=%.3fms, vsync>=%.3fms, fallbacks, LCD "
                     "transitions, audio stats)\n",
                     o.log_slow_frames_ms, o.log_slow_vsync_ms);
        o.log_frame_fallbacks = true;
        o.log_lcd_transitions = true;
        o.report_interpreter_hotspots = true;
        o.audio_stats = true;
    }

    *config = defaults;
    // These fields are written even when their options are absent, so the values in `defaults` for
    // them have no effect.
    config->rtc_override = o.rtc_override ? 1 : 0;
    config->rtc_unix_time = o.rtc_override ? o.rtc_unix_time : 0;
    config->ignore_rtc_persistence = o.ignore_rtc_persistence ? 1 : 0;
    config->presentation = o.presentation;
    if (o.rtc_override) std::printf("[GBRT] RTC Unix time override: %llu\n", (unsigned long long)o.rtc_unix_time);
    // Audio is only ever switched off here; a default record with audio disabled stays that way.
    if (o.no_audio || o.benchmark) config->audio_enabled = 0;

    gbrt_rgb_framebuffer_enabled = !o.benchmark;
    gbrt_benchmark_fast_tick_enabled = o.benchmark;

    if (o.model == "auto") {
        // The support flag is stored directly as the model, so the model values have to agree with
        // its 0 and 1.
        config->model = config->cgb_supported;
        config->cgb_compatibility_mode = 0;
    } else if (o.model == "dmg") {
        // `cgb_only` comes from the default record; no option changes it.
        if (config->cgb_only) {
            std::fprintf(stderr, "CGB-only ROMs cannot run with --model dmg\n");
            return false;
        }
        config->model = GB_MODEL_DMG;
        config->cgb_compatibility_mode = 0;
    } else if (o.model == "cgb") {
        config->model = GB_MODEL_CGB;
        // Forcing CGB on a cartridge without CGB support selects the compatibility mode instead of
        // failing.
        config->cgb_compatibility_mode = config->cgb_supported ? 0 : 1;
    } else {
        std::fprintf(stderr, "Unknown model '%s' (expected auto, dmg, or cgb)\n", o.model.c_str());
        return false;
    }

    // A frame limit on its own drops the default step count: `--differential --differential-frames
    // 60` gives 0 steps instead of 10000, while `--differential 500 --differential-frames 60`
    // keeps 500.
    if (o.differential_frames != 0 && !o.differential_steps_given) o.differential_steps = 0;

    // Tested after the pass, so the two options conflict in either order.
    if (o.load_state_file && o.differential) {
        std::fprintf(stderr,
                     "--load-state-file is for normal execution; use --differential-state in differential "
                     "mode\n");
        return false;
    }
    return true;
}
