/*
 * Runs the whole program from argument parsing to exit status. The entry point sets up log
 * redirection, stop signals and options, then starts either a differential run, which compares two
 * contexts set up alike, or a normal run, which drives one context through the benchmark loop or
 * the frame loop. Both give a context its cartridge first, then a data mod, then a saved state,
 * and write the requested outputs before destroying it. The instruction limit callback is a shared
 * global hook: in a normal run the interpreter summary and the exit outputs are stacked on it and
 * taken off in reverse.
 */
#include "host/app/driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/app/builtin_cartridge.h"
#include "host/app/command_line.h"
#include "host/app/console_log.h"
#include "host/app/differential.h"
#include "host/app/file_chooser.h"
#include "host/app/frame_loop.h"
#include "host/app/input_record.h"
#include "host/app/input_script.h"
#include "host/app/stop_request.h"
#include "host/diagnostics/audio_stats.h"
#include "host/diagnostics/traces.h"
#include "host/platform_sdl/events.h"
#include "host/platform_sdl/frame_dumps.h"
#include "host/platform_sdl/message_box.h"
#include "host/platform_sdl/pacing.h"
#include "host/platform_sdl/persistence_paths.h"
#include "host/platform_sdl/window.h"
#include "runtime/audio.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/dispatch.h"
#include "runtime/fallback_stats.h"
#include "runtime/savestate.h"
#include "runtime/state_dump.h"
#include "runtime/switches.h"

namespace {

constexpr int kWindowScale = 5;
constexpr int kExitFailedVerdict = 2;

// Only an overlong path shows an error box; a missing display and a cancelled dialog both just
// return false, with no message.
bool choose_rom_with_dialog(std::string* path) {
    if (!gb_platform_interactive_display()) return false;
    switch (gb_choose_file_with_zenity("Select Orlenwick I & II ROM", path)) {
        case GBFileChoice::chosen: return true;
        case GBFileChoice::path_too_long: gb_platform_show_error("ROM file path is too long."); return false;
        case GBFileChoice::cancelled: return false;
    }
    return false;
}

const GBCommandLineHost kCommandLineHost = {
    gb_platform_set_input_script,        gb_platform_set_input_record_file, gb_platform_set_dump_frames,
    gb_platform_set_dump_present_frames, gb_platform_set_screenshot_prefix, gb_platform_set_persistence_dir,
};

const GBFrameHost kFrameHost = {
    gb_platform_get_smooth_lcd_transitions,
    gb_platform_poll_events,
    gb_platform_present_framebuffer,
    gb_platform_render_lcd_off_frame,
    gb_platform_render_frame,
    gb_platform_get_timing_info,
    gb_platform_vsync,
    gb_platform_performance_counter,
    gb_platform_performance_frequency,
};

void install_serial_output(GBContext* ctx) {
    // Works on a copy of the current callbacks, so that the others stay as installed and only the
    // serial one changes.
    GBPlatformCallbacks callbacks = ctx->platform_callbacks;
    callbacks.serial_byte = gbrt_serial_stdout;
    gb_set_platform_callbacks(ctx, &callbacks);
}

// Creates a context that opens no trace file: only the first machine of a
// differential run writes the traces, which both would otherwise truncate.
GBContext* create_context_without_traces(const GBConfig* config) {
    // The names are globals that context creation goes by, so they are cleared for that one call
    // and put back at once, even when it returns null. No other context may be created in between.
    char* entry_trace = gbrt_trace_filename;
    char* ppu_trace = gbrt_ppu_trace_filename;
    gbrt_trace_filename = nullptr;
    gbrt_ppu_trace_filename = nullptr;
    GBContext* ctx = gb_context_create(config);
    gbrt_trace_filename = entry_trace;
    gbrt_ppu_trace_filename = ppu_trace;
    return ctx;
}

bool write_state_dump(GBContext* ctx, const GBCommandLine& o) {
    // True also when no dump was asked for: false means only that a requested write failed.
    // `write_savestate` follows the same rule.
    if (!o.dump_state || gb_context_write_state_json(ctx, o.dump_state->c_str())) return true;
    std::fprintf(stderr, "Failed to write state snapshot: %s\n", o.dump_state->c_str());
    return false;
}

bool write_savestate(GBContext* ctx, const GBCommandLine& o) {
    if (!o.save_state_file || gb_context_save_state_file(ctx, o.save_state_file->c_str())) return true;
    std::fprintf(stderr, "Failed to write savestate: %s\n", o.save_state_file->c_str());
    return false;
}

// The instruction limit ends the process from inside the machine; the exit
// outputs of the run are written on that way out as well.
struct LimitExit {
    // Both pointers are borrowed, so the context and the options must stay alive for as long as
    // the hook is armed.
    GBContext* ctx = nullptr;
    const GBCommandLine* options = nullptr;
    void (*next)() = nullptr;  // the callback installed before
};
LimitExit g_limit_exit;

void write_outputs_at_limit() {
    // The earlier callback runs first, so an armed interpreter summary is flushed even if a write
    // below fails and ends the process.
    if (g_limit_exit.next) g_limit_exit.next();
    if (!g_limit_exit.ctx) return;
    bool written = write_state_dump(g_limit_exit.ctx, *g_limit_exit.options);
    // The call stands left of `&&`, so the savestate is tried even after the dump failed.
    written = write_savestate(g_limit_exit.ctx, *g_limit_exit.options) && written;
    if (!written) std::exit(1);
}

void arm_limit_exit(GBContext* ctx, const GBCommandLine& o) {
    // Saves whatever callback is in place at this moment, so anything to be chained must be
    // installed earlier. Arming twice without disarming would make the hook its own `next` and
    // recurse without end.
    g_limit_exit = {ctx, &o, gbrt_instruction_limit_callback};
    gbrt_instruction_limit_callback = write_outputs_at_limit;
}

void disarm_limit_exit() {
    if (gbrt_instruction_limit_callback == write_outputs_at_limit) gbrt_instruction_limit_callback = g_limit_exit.next;
    g_limit_exit = {};
}

void arm_interpreter_summary(GBContext* ctx, uint32_t limit) {
    gbrt_interpreter_summary_ctx = ctx;
    gbrt_interpreter_summary_limit = limit;
    gbrt_interpreter_summary_enabled = true;
    // Replaces the callback without keeping the old one, so this must come before
    // `arm_limit_exit`, which does keep it.
    gbrt_instruction_limit_callback = gbrt_flush_interpreter_summary;
    // Handlers given to atexit cannot be taken back, so the flag keeps a second call from
    // registering the flush twice.
    if (!gbrt_interpreter_summary_atexit_registered) {
        std::atexit(gbrt_flush_interpreter_summary);
        gbrt_interpreter_summary_atexit_registered = true;
    }
}

void finish_interpreter_summary() {
    if (!gbrt_interpreter_summary_ctx || !gbrt_interpreter_summary_enabled) return;
    gbrt_flush_interpreter_summary();
    // The context is destroyed soon after, while the atexit handler still runs at process exit, so
    // the pointer must not stay set.
    gbrt_interpreter_summary_ctx = nullptr;
    gbrt_interpreter_summary_enabled = false;
    // Compares with the flush itself, so it clears the hook only after `disarm_limit_exit` has put
    // the flush back.
    if (gbrt_instruction_limit_callback == gbrt_flush_interpreter_summary) gbrt_instruction_limit_callback = nullptr;
}

int run_differential(const GBCommandLine& o, const GBConfig& config) {
    GBContext* generated = gb_context_create(&config);
    GBContext* interpreted = create_context_without_traces(&config);
    if (!generated || !interpreted) {
        std::fprintf(stderr, "Failed to create differential contexts\n");
        gb_context_destroy(generated);
        gb_context_destroy(interpreted);
        return 1;
    }
    auto fail = [&]() {
        gb_context_destroy(generated);
        gb_context_destroy(interpreted);
        return 1;
    };
    gb_context_set_save_id(generated, GB_BUILTIN_SAVE_ID);
    gb_context_set_save_id(interpreted, GB_BUILTIN_SAVE_ID);
    // Only the generated machine prints; with both, a serial byte would appear twice.
    if (o.serial_stdout) install_serial_output(generated);
    if (o.differential_log_fallbacks || o.differential_fail_on_fallback) gbrt_dispatch_fallback_tracking_enabled = true;
    Orlenwick_I___II__USA__init(generated);
    Orlenwick_I___II__USA__init(interpreted);

    if (o.data_mod) {
        int first = gbrt_data_mod_load_file(generated, o.data_mod->c_str());
        int second = gbrt_data_mod_load_file(interpreted, o.data_mod->c_str());
        if (first != GB_DATA_MOD_OK || second != GB_DATA_MOD_OK) {
            std::fprintf(stderr, "Data-mod activation failed: generated=%s interpreted=%s\n",
                         gbrt_data_mod_status_string(first), gbrt_data_mod_status_string(second));
            return fail();
        }
        std::fprintf(stderr, "[DATA-MOD] Active entries=%zu\n", gbrt_data_mod_entry_count(generated));
    }
    if (o.differential_state) {
        const char* path = o.differential_state->c_str();
        if (!gb_context_load_state_file(generated, path) || !gb_context_load_state_file(interpreted, path)) {
            std::fprintf(stderr, "Failed to load differential state: %s\n", path);
            return fail();
        }
        std::fprintf(stderr, "[DIFF] Loaded comparison state: %s\n", path);
    }

    GBDifferentialOptions options{};
    options.step_limit = o.differential_steps;
    options.frame_limit = o.differential_frames;
    options.progress_interval = o.differential_log;
    options.compare_memory = !o.differential_no_memory;
    options.log_fallbacks = o.differential_log_fallbacks;
    options.fail_on_fallback = o.differential_fail_on_fallback;
    options.inject_step = o.differential_inject_mismatch;
    options.input_script = o.input_script ? o.input_script->c_str() : nullptr;
    GBDifferentialResult result{};
    bool matched = gb_run_differential(generated, interpreted, &options, &result);

    // Counters and dump come from the generated machine alone, and must be taken before it is
    // destroyed.
    if (o.report_performance_counters) gbrt_report_performance_counters(generated);
    bool dumped = write_state_dump(generated, o);
    gb_context_destroy(generated);
    gb_context_destroy(interpreted);
    // A mismatch and a failed dump both give 1; the dump is attempted even after a mismatch.
    return matched && dumped ? 0 : 1;
}

int run_normal(const GBCommandLine& o, const GBConfig& config) {
    GBContext* ctx = gb_context_create(&config);
    if (!ctx) {
        std::fprintf(stderr, "Failed to create context\n");
        return 1;
    }
    gb_context_set_save_id(ctx, GB_BUILTIN_SAVE_ID);
    gbrt_log_lcd_transitions = o.log_lcd_transitions;
    gbrt_dispatch_fallback_tracking_enabled = o.log_frame_fallbacks || o.report_interpreter_hotspots;
    if (o.debug_audio) gb_audio_set_debug(true);
    gb_audio_set_debug_capture_seconds(o.debug_audio_seconds);
    if (o.debug_audio_trace) gb_audio_set_debug_trace(true);
    audio_stats_set_log_to_console(o.audio_stats);
    if (o.benchmark || o.headless) gb_platform_set_benchmark_mode(1);

    if (!gb_platform_init(kWindowScale)) {
        std::fprintf(stderr, "Failed to initialize platform\n");
        gb_context_destroy(ctx);
        return 1;
    }
    // For use only once the platform is up; the exits above must not shut it down. The platform
    // goes first because the context gets registered with it below.
    auto fail = [&]() {
        gb_platform_shutdown();
        gb_context_destroy(ctx);
        return 1;
    };
    gb_platform_register_context(ctx);
    if (o.smooth_lcd != GBSmoothLcdOption::host_setting) {
        gb_platform_set_smooth_lcd_transitions(o.smooth_lcd == GBSmoothLcdOption::on);
    }
    if (o.serial_stdout) install_serial_output(ctx);

    uint64_t chosen_size = 0;
    std::string chosen_path;
    uint8_t* chosen = gb_prompt_for_rom(&chosen_size, g_rom_prompt_host, &chosen_path);
    // Another cartridge is loaded alone: the built-in game's battery file is
    // then neither read nor named.
    const GBChosenCartridge cartridge =
        chosen && chosen_size > 0 ? gb_load_chosen_cartridge(ctx, chosen, chosen_size, chosen_path, g_rom_prompt_host)
                                  : GBChosenCartridge::builtin;
    // The buffer belongs to this function and is freed once the loader is done with it, whether or
    // not loading worked. Freeing null, the case when nothing was chosen, does nothing.
    std::free(chosen);
    // A cartridge that was chosen but failed to load ends the run instead of falling back to the
    // built-in game.
    if (cartridge == GBChosenCartridge::failed) return fail();
    if (cartridge == GBChosenCartridge::builtin) Orlenwick_I___II__USA__init(ctx);

    if (o.data_mod) {
        int status = gbrt_data_mod_load_file(ctx, o.data_mod->c_str());
        if (status != GB_DATA_MOD_OK) {
            std::fprintf(stderr, "Data-mod activation failed: %s\n", gbrt_data_mod_status_string(status));
            return fail();
        }
        std::fprintf(stderr, "[DATA-MOD] Active entries=%zu\n", gbrt_data_mod_entry_count(ctx));
    }
    if (o.load_state_file) {
        if (!gb_context_load_state_file(ctx, o.load_state_file->c_str())) {
            std::fprintf(stderr, "Failed to load execution state\n");
            return fail();
        }
        std::fprintf(stderr, "[GBRT] Loaded execution state\n");
    }
    if (o.report_interpreter_hotspots) arm_interpreter_summary(ctx, o.interpreter_hotspot_limit);
    arm_limit_exit(ctx, o);

    GBLoopOptions loop;
    loop.frame_limit = o.limit_frames;
    loop.slow_frame_ms = o.log_slow_frames_ms;
    loop.slow_vsync_ms = o.log_slow_vsync_ms;
    loop.log_frame_fallbacks = o.log_frame_fallbacks;
    loop.stop_on_serial_verdict = o.stop_on_serial_verdict;

    bool written = true;
    GBLoopEnd end;
    if (o.benchmark) {
        end = gb_run_benchmark_loop(ctx, loop);
        // Must precede `finish_interpreter_summary`, which looks for its own callback on the hook,
        // and the destruction of the context the hook points to.
        disarm_limit_exit();
        written = write_state_dump(ctx, o) && written;
        written = write_savestate(ctx, o) && written;
        if (o.report_performance_counters) gbrt_report_performance_counters(ctx);
        gb_platform_shutdown();
        finish_interpreter_summary();
    } else {
        end = gb_run_frame_loop(ctx, kFrameHost, loop);
        disarm_limit_exit();
        gb_platform_shutdown();
        finish_interpreter_summary();
        if (o.report_performance_counters) gbrt_report_performance_counters(ctx);
        written = write_state_dump(ctx, o) && written;
        written = write_savestate(ctx, o) && written;
    }
    gb_context_destroy(ctx);
    // A failed write outranks the verdict: a failed serial verdict with an unwritten dump gives 1,
    // not 2.
    if (!written) return 1;
    // Status 2 needs both conditions: the loop ended on a verdict and that verdict was a failure.
    // A loop that ended for another reason gives 0 even if the flag is set.
    return end == GBLoopEnd::serial_verdict && gbrt_serial_verdict_failed ? kExitFailedVerdict : 0;
}

}  // namespace

GBRomPromptHost g_rom_prompt_host = {choose_rom_with_dialog, gb_platform_show_error};

int Orlenwick_I___II__USA__main(int argc, char** argv) {
    // Looked up ahead of the real parsing, so that messages from the parser already go to the
    // file.
    const std::string log_path = gb_find_log_file_path(argc, argv);
    if (!log_path.empty() && !gb_redirect_console_to_file(log_path.c_str())) return 1;
    // Before the host starts, so that Ctrl-C and SIGTERM end every kind of
    // run as closing the window does (the host's library keeps a handler
    // that is already there).
    gb_install_stop_signals();

    // Lives until the run returns, as the limit hook and the differential options keep pointers
    // into it.
    GBCommandLine options;
    if (!gb_parse_command_line(argc, argv, kCommandLineHost, &options)) return 1;
    GBConfig config;
    if (!gb_apply_command_line(&options, kCommandLineHost, *Orlenwick_I___II__USA__default_config(), &config)) {
        return 1;
    }
    return options.differential ? run_differential(options, config) : run_normal(options, config);
}
