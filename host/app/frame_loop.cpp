#include "host/app/frame_loop.h"

#include <cstdio>

#include "host/app/stop_request.h"
#include "host/diagnostics/traces.h"
#include "runtime/timing.h"

namespace {

constexpr uint32_t kUntilFrameDone = 0xFFFFFFFFu;

double counter_ms(uint64_t ticks, uint64_t frequency) {
    return frequency == 0 ? 0.0 : double(ticks) * 1000.0 / double(frequency);
}

bool verdict_stops(const GBLoopOptions& options) { return options.stop_on_serial_verdict && gbrt_serial_verdict_seen; }

// A frame limit: the run ends once that many frames are drawn, or once that
// many frames' worth of cycles pass without a frame drawn (the guest keeps
// the display off, or is stuck with it on), so that no run with a limit goes
// on for ever. The frames of a run whose display comes back on are counted as
// drawn, whatever its display-off stretches shorter than the limit.
class FrameLimit {
  public:
    explicit FrameLimit(uint64_t limit) : limit_(limit) {}

    // After gb_reset_frame.
    void start_frame(const GBContext* ctx) {
        cycles_ = lcd_off_ = 0;
        seen_cycles_ = ctx->frame_cycles;
        seen_lcd_off_ = ctx->frame_lcd_off_cycles;
    }
    // After every run of the machine; 64-bit sums, as a frame with the
    // display off may last longer than the machine's 32-bit counters.
    void count_run(const GBContext* ctx) {
        cycles_ += uint32_t(ctx->frame_cycles - seen_cycles_);
        lcd_off_ += uint32_t(ctx->frame_lcd_off_cycles - seen_lcd_off_);
        seen_cycles_ = ctx->frame_cycles;
        seen_lcd_off_ = ctx->frame_lcd_off_cycles;
    }
    void finish_frame() { ++drawn_; }

    bool reached() const { return limit_ != 0 && drawn_ >= limit_; }
    // Reached by the frame still running: that many frames' worth undrawn.
    bool reached_in_frame() const { return limit_ != 0 && undrawn_cycles() / GB_CYCLES_PER_FRAME >= limit_; }

    // A budget for the next run that cannot pass the limit within the frame
    // (the undrawn cycles grow by at most one a cycle); until the frame is
    // done without a limit or far from it.
    uint32_t budget() const {
        if (limit_ == 0 || limit_ > GB_UNBUDGETED_RUN_CAP / GB_CYCLES_PER_FRAME + 1) return kUntilFrameDone;
        const uint64_t left = limit_ * GB_CYCLES_PER_FRAME - undrawn_cycles();
        return left >= GB_UNBUDGETED_RUN_CAP ? kUntilFrameDone : uint32_t(left);
    }

  private:
    // The cycles of the running frame with the display off, or beyond its
    // own frame's worth when that is more.
    uint64_t undrawn_cycles() const {
        const uint64_t beyond = cycles_ > GB_CYCLES_PER_FRAME ? cycles_ - GB_CYCLES_PER_FRAME : 0;
        return lcd_off_ > beyond ? lcd_off_ : beyond;
    }

    uint64_t limit_;
    uint64_t drawn_ = 0;
    uint64_t cycles_ = 0, lcd_off_ = 0;  // of the running frame
    uint32_t seen_cycles_ = 0, seen_lcd_off_ = 0;
};

GBLoopEnd report_frame_limit(const GBLoopOptions& options) {
    std::fprintf(stderr, "[LIMIT] Reached frame limit %llu\n", (unsigned long long)options.frame_limit);
    return GBLoopEnd::frame_limit;
}

struct FrameSums {
    double upload = 0, compose = 0, present = 0, render = 0;

    void add(const GBPlatformTimingInfo& timing) {
        upload += timing.upload_ms;
        compose += timing.compose_ms;
        present += timing.present_ms;
        render += timing.render_ms;
    }
};

void log_frame(const GBContext* ctx, uint64_t n, double emulation_ms, const FrameSums& t, uint32_t cycles) {
    std::fprintf(stderr,
                 "[FRAME] #%llu emu=%.3fms render=%.3fms upload=%.3fms compose=%.3fms present=%.3fms cycles=%u "
                 "fallbacks=%u interp_instr=%llu interp_cycles=%llu first=%03X:%04X last=%03X:%04X "
                 "total_fallbacks=%llu lcd_off_cycles=%u lcd_transitions=%u lcd_spans=%u last_lcd_off_span=%u\n",
                 (unsigned long long)n, emulation_ms, t.render, t.upload, t.compose, t.present, cycles,
                 ctx->frame_fallbacks, (unsigned long long)ctx->frame_interpreter_instructions,
                 (unsigned long long)ctx->frame_interpreter_cycles, ctx->frame_first_fallback_bank,
                 ctx->frame_first_fallback_pc, ctx->frame_last_fallback_bank, ctx->frame_last_fallback_pc,
                 (unsigned long long)ctx->dispatch_fallbacks, ctx->frame_lcd_off_cycles, ctx->frame_lcd_transitions,
                 ctx->frame_lcd_spans, ctx->last_lcd_off_span);
}

}  // namespace

GBLoopEnd gb_run_frame_loop(GBContext* ctx, const GBFrameHost& host, const GBLoopOptions& options) {
    FrameLimit limit(options.frame_limit);
    for (uint64_t frame = 0;; ++frame) {
        GBPlatformTimingInfo timing{};
        FrameSums sums;
        double emulation_ms = 0;
        uint32_t paced_cycles = 0;
        gb_reset_frame(ctx);
        ctx->stopped = 0;
        limit.start_frame(ctx);

        while (!ctx->frame_done) {
            const bool smooth = host.get_smooth_lcd_transitions();
            const uint32_t budget = smooth ? GB_CYCLES_PER_FRAME : kUntilFrameDone;
            const uint32_t start = ctx->frame_cycles;
            const uint64_t t0 = host.performance_counter(), f0 = host.performance_frequency();
            gb_run_cycles(ctx, budget);
            const uint64_t t1 = host.performance_counter(), f1 = host.performance_frequency();
            emulation_ms += counter_ms(t1, f1) - counter_ms(t0, f0);
            limit.count_run(ctx);

            if (verdict_stops(options)) return GBLoopEnd::serial_verdict;
            const uint32_t end = ctx->frame_cycles;
            if (!host.poll_events(ctx) || gb_stop_requested()) return GBLoopEnd::quit;

            if (smooth && !ctx->frame_done && end - start >= GB_CYCLES_PER_FRAME) {
                const uint32_t* frame_pixels = gb_get_framebuffer(ctx);
                if (!ctx->lcd_off && (ctx->io[0x40] & 0x80) != 0) {
                    if (frame_pixels) host.present_framebuffer(frame_pixels);
                } else {
                    host.render_lcd_off_frame();
                }
                host.get_timing_info(&timing);
                sums.add(timing);
                host.vsync(end - start);
                paced_cycles += end - start;
            }
            // Slices without the smooth setting run until the frame is done
            // or a few frames' worth, so the limit is looked at that often.
            if (limit.reached_in_frame()) return report_frame_limit(options);
        }

        const uint32_t cycles = ctx->frame_cycles;
        const uint32_t remaining = cycles > paced_cycles ? cycles - paced_cycles : 0;
        if (const uint32_t* frame_pixels = gb_get_framebuffer(ctx)) host.render_frame(frame_pixels);
        const uint64_t n = frame + 1;

        host.get_timing_info(&timing);
        sums.add(timing);

        const bool slow = options.slow_frame_ms > 0 && emulation_ms + sums.render >= options.slow_frame_ms;
        if (slow || (options.log_frame_fallbacks && ctx->frame_fallbacks != 0)) {
            log_frame(ctx, n, emulation_ms, sums, cycles);
        }

        double wait = 0;
        if (cycles > paced_cycles) {
            host.vsync(remaining);
            host.get_timing_info(&timing);
            wait = timing.vsync_ms;
        }
        if (options.slow_vsync_ms > 0 && wait >= options.slow_vsync_ms) {
            std::fprintf(stderr, "[VSYNC] #%llu wait=%.3fms cycles=%u\n", (unsigned long long)n, wait, remaining);
        }

        limit.finish_frame();
        if (limit.reached()) return report_frame_limit(options);
    }
}

GBLoopEnd gb_run_benchmark_loop(GBContext* ctx, const GBLoopOptions& options) {
    FrameLimit limit(options.frame_limit);
    GBLoopEnd end = GBLoopEnd::frame_limit;
    auto ended = [&] {
        if (verdict_stops(options)) {
            end = GBLoopEnd::serial_verdict;
        } else if (gb_stop_requested()) {
            end = GBLoopEnd::quit;
        } else {
            return false;
        }
        return true;
    };
    while (!ended() && !limit.reached()) {
        gb_reset_frame(ctx);
        ctx->stopped = 0;
        limit.start_frame(ctx);
        // A guest that keeps the LCD off finishes no frame; the verdict, a
        // stop request and the limit still end the run.
        while (!ctx->frame_done && !ended() && !limit.reached_in_frame()) {
            gb_run_cycles(ctx, limit.budget());
            limit.count_run(ctx);
        }
        if (!ctx->frame_done) break;
        limit.finish_frame();
    }
    report_frame_limit(options);
    return end;
}
