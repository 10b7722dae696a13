// LCD on/off bookkeeping, the performance-counter line, the interpreter
// summary, the entry trace and the serial verdict.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/diagnostics/traces.h"
#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/fallback_stats.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "tests/support/scoped_switch.h"

using namespace testing_support;

namespace {

TEST(LcdBookkeeping, SpansOfTheLcdSwitchedOff) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* c = ctx.get();
    std::string log;
    {
        // The switch covers only the block in which the register is written, so the log holds just
        // these two transitions.
        ScopedSwitch logging(gbrt_log_lcd_transitions, true);
        testing::internal::CaptureStderr();
        // Bit 7 of $FF40 turns the LCD on. The machine starts with $91, so writing $11 clears only
        // that bit, which the log shows as old=91 new=11.
        gb_write8(c, 0xFF40, 0x11);  // off
        gb_tick(c, 400);
        gb_write8(c, 0xFF40, 0x91);  // on
        log = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(c->lcd_off, 0);
    // The span is measured from the off write to the on write. The only time between them is the
    // 400-cycle tick, so the last span, the frame's sum and the logged figures all agree.
    EXPECT_EQ(c->last_lcd_off_span, 400u);
    EXPECT_EQ(c->frame_lcd_off_cycles, 400u);
    EXPECT_EQ(c->frame_lcd_transitions, 2u);
    EXPECT_EQ(c->lcd_spans_total, 1u);
    EXPECT_NE(log.find("[LCD] OFF cyc="), std::string::npos);
    EXPECT_NE(log.find("old=91 new=11 transition=1"), std::string::npos);
    EXPECT_NE(log.find("span_cycles=400 span_frame_cycles=400 frame_lcd_off_cycles=400 span_index=1"),
              std::string::npos);
    // A frame reset clears the per-frame transition count but leaves the running total at 2.
    gb_reset_frame(c);
    EXPECT_EQ(c->frame_lcd_transitions, 0u);
    EXPECT_EQ(c->lcd_transitions_total, 2u);
}

TEST(PerformanceCounters, ReportsSeventeenZeros) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    testing::internal::CaptureStderr();
    gbrt_report_performance_counters(ctx.get());
    std::string line = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at position 0, so this is a prefix test:
    // the line has to start with this text.
    EXPECT_EQ(line.rfind("[PERF-COUNTERS] available=0 tick_commits=0 tick_cycles=0 ", 0), 0u);
    EXPECT_NE(line.find("ppu_stable_span_dots=0 audio_samples=0\n"), std::string::npos);
}

// Points the summary at one machine with the given hotspot limit, flushes it and returns what went
// to stderr. The text is captured while the three switches are still in force.
std::string summary_of(GBContext* ctx, uint32_t limit) {
    ScopedSwitch summary_ctx(gbrt_interpreter_summary_ctx, ctx);
    ScopedSwitch enabled(gbrt_interpreter_summary_enabled, true);
    ScopedSwitch summary_limit(gbrt_interpreter_summary_limit, limit);
    testing::internal::CaptureStderr();
    gbrt_flush_interpreter_summary();
    return testing::internal::GetCapturedStderr();
}

TEST(InterpreterSummary, WithoutFallbacks) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    EXPECT_EQ(summary_of(ctx.get(), 8),
              "[INTERP] Fallback inventory: sites=0 dropped=0 complete=yes\n"
              "[INTERP] No interpreter fallback recorded.\n");
}

TEST(InterpreterSummary, SitesHotspotsAndTheLimit) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* c = ctx.get();
    {
        ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
        // Single stepping makes each dispatch come back after one instruction, here a 4-cycle NOP.
        // That gives the exact counts instructions=1 and cycles=4 below.
        c->single_step = 1;
        gb_dispatch(c, 0x1000);
        // The stop flag is cleared so that the second dispatch does not begin on a stopped
        // machine.
        c->stopped = 0;
        gb_dispatch(c, 0x2000);
    }
    std::string out = summary_of(c, 1);
    EXPECT_NE(out.find("[INTERP] Fallback site #1 000:1000 reason=address_not_compiled entries=1 instructions=1 "
                       "cycles=4 first_frame=1 last_frame=1 compiled_bank_variants=0"),
              std::string::npos);
    EXPECT_NE(out.find("[INTERP] Summary: fallbacks=2 interpreter_entries=2 interpreter_instructions=2"),
              std::string::npos);
    EXPECT_NE(out.find("[INTERP] Hotspot #1 "), std::string::npos);
    // Two locations were interpreted, so a missing second hotspot shows that the limit of 1 was
    // applied. The totals in the summary line still count both.
    EXPECT_EQ(out.find("[INTERP] Hotspot #2 "), std::string::npos);
    // Disarmed: a second flush prints nothing.
    testing::internal::CaptureStderr();
    gbrt_flush_interpreter_summary();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A limit of 0 prints the summary line but no hotspot.
    out = summary_of(c, 0);
    EXPECT_NE(out.find("[INTERP] Summary:"), std::string::npos);
    EXPECT_EQ(out.find("Hotspot"), std::string::npos);
}

TEST(EntryTrace, WritesBankAndAddressPerDispatch) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "quillfire_entry_trace_test.txt";
    // The path is set before stderr is captured. The message expected below must therefore come
    // from creating the machine or dispatching, not from this call.
    gbrt_set_trace_file(path.string().c_str());
    testing::internal::CaptureStderr();
    {
        ContextPtr ctx = make_machine(make_cartridge({}));
        ctx->single_step = 1;
        gb_dispatch(ctx.get(), 0x0150);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // The trace file is a process-wide setting, so it is taken away again before the file is read
    // and removed.
    gbrt_set_trace_file(nullptr);
    EXPECT_NE(err.find("[GBRT] Tracing entry points to "), std::string::npos);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Nine characters are compared: the seven of "0:0150" with its newline, then the bank and
    // colon that open the second entry.
    EXPECT_EQ(text.str().substr(0, 9), "0:0150\n0:");  // dispatch, then the interpreter's own start
    std::filesystem::remove(path);
}

TEST(SerialVerdict, ExactWordsSetItForGood) {
    gbrt_serial_verdict_seen = false;
    testing::internal::CaptureStdout();
    // Matching is case-sensitive: "xpassed" contains "passed" in lower case and sets nothing. The
    // capitalised word fed next does count, although no separator comes before it.
    for (char ch : std::string("xpassed")) gbrt_serial_stdout(nullptr, uint8_t(ch));
    EXPECT_FALSE(gbrt_serial_verdict_seen);
    for (char ch : std::string("Passed")) gbrt_serial_stdout(nullptr, uint8_t(ch));
    EXPECT_TRUE(gbrt_serial_verdict_seen);
    for (char ch : std::string("more")) gbrt_serial_stdout(nullptr, uint8_t(ch));
    // Each character is echoed to stdout, before and after the verdict alike.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "xpassedPassedmore");
    EXPECT_TRUE(gbrt_serial_verdict_seen);
    EXPECT_FALSE(gbrt_serial_verdict_failed);
    gbrt_serial_verdict_seen = false;
}

TEST(SerialVerdict, TheFirstVerdictDecidesWhetherItFailed) {
    struct Case {
        std::string text;
        bool failed;
    };
    const Case cases[] = {{"Failed #3", true}, {"Passed, then Failed", false}, {"Failed, then Passed", true}};
    for (const Case& c : cases) {
        // The first verdict sticks in these globals, so both are cleared before each case.
        // Otherwise the "Failed" of the first case would decide the second.
        gbrt_serial_verdict_seen = false;
        gbrt_serial_verdict_failed = false;
        testing::internal::CaptureStdout();
        for (char ch : c.text) gbrt_serial_stdout(nullptr, uint8_t(ch));
        // The captured text is dropped; fetching it also ends the capture, so the next case can
        // start its own.
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(gbrt_serial_verdict_seen) << c.text;
        EXPECT_EQ(gbrt_serial_verdict_failed, c.failed) << c.text;
    }
    gbrt_serial_verdict_seen = false;
    gbrt_serial_verdict_failed = false;
}

}  // namespace
