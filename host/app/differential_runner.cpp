#include <cstdio>
#include <cstring>
#include <string>

#include "host/app/differential.h"
#include "host/app/differential_compare.h"
#include "host/app/differential_script.h"
#include "runtime/bus.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

constexpr uint16_t kRamCodeStart = 0x8000;
// A run bounded by frames alone ends when no frame ends for this many
// frames' worth of machine cycles (the guest keeps the display off).
constexpr uint64_t kFramesWithoutFrameEnd = 300;

using ull = unsigned long long;

// The caller's instruction limit and joypad pointers, suspended for the run
// and given back on every way out of it.
class SuspendedCallerState {
  public:
    SuspendedCallerState(GBContext* generated, GBContext* interpreted)
        : generated_(generated),
          interpreted_(interpreted),
          instruction_count_(gbrt_instruction_count),
          instruction_limit_(gbrt_instruction_limit),
          generated_joypad_(generated->joypad_state),
          interpreted_joypad_(interpreted->joypad_state) {
        gbrt_instruction_count = 0;
        gbrt_instruction_limit = 0;
    }
    ~SuspendedCallerState() {
        gbrt_instruction_count = instruction_count_;
        gbrt_instruction_limit = instruction_limit_;
        generated_->joypad_state = generated_joypad_;
        interpreted_->joypad_state = interpreted_joypad_;
    }
    SuspendedCallerState(const SuspendedCallerState&) = delete;
    SuspendedCallerState& operator=(const SuspendedCallerState&) = delete;

  private:
    GBContext* generated_;
    GBContext* interpreted_;
    uint64_t instruction_count_;
    uint64_t instruction_limit_;
    const uint8_t* generated_joypad_;
    const uint8_t* interpreted_joypad_;
};

// The flags register as the flag bytes give it.
uint8_t packed_flags(const GBContext* ctx) {
    return uint8_t((ctx->f_z ? 0x80 : 0) | (ctx->f_n ? 0x40 : 0) | (ctx->f_h ? 0x20 : 0) | (ctx->f_c ? 0x10 : 0));
}

void fill_result(GBDifferentialResult* result, bool matched, uint64_t steps, uint64_t frames, uint64_t failing_step,
                 uint16_t pc, uint16_t bank, const char* message) {
    if (!result) return;
    result->matched = matched;
    result->steps = steps;
    result->frames = frames;
    result->failing_step = failing_step;
    result->pc = pc;
    result->bank = bank;
    std::snprintf(result->message, sizeof result->message, "%s", message);
}

// One call of the runner: both machines, the options, the script and the counters.
class DifferentialRun {
  public:
    DifferentialRun(GBContext* generated, GBContext* interpreted, const GBDifferentialOptions& options,
                    GBDiffInputScript* script, GBDifferentialResult* result)
        : generated_(generated), interpreted_(interpreted), options_(options), script_(script), result_(result) {}

    bool run() {
        SuspendedCallerState suspended(generated_, interpreted_);
        if (script_) {
            generated_->joypad_state = joypad_[0];
            interpreted_->joypad_state = joypad_[1];
            apply_script();
        }
        uint64_t last_frame_end = generated_->total_cycles;
        for (uint64_t step = 1;; ++step) {
            if (script_) apply_script();
            const uint16_t pc = generated_->pc;
            const uint16_t bank = gb_resolve_rom_bank(generated_, pc);
            const uint8_t opcode[3] = {gb_read8(generated_, pc), gb_read8(generated_, uint16_t(pc + 1)),
                                       gb_read8(generated_, uint16_t(pc + 2))};
            gb_debug_step(generated_, false);
            gb_debug_step(interpreted_, true);
            if (step == options_.inject_step) {
                interpreted_->a ^= 0x01;
                std::fprintf(stderr, "[DIFF] Injected mismatch at step %llu\n", ull(step));
            }
            if (generated_->fallback_taken && !note_fallback(step)) return false;
            char reason[GB_DIFF_MESSAGE_SIZE];
            if (!gb_diff_compare_machines(generated_, interpreted_, options_.compare_memory, reason, sizeof reason)) {
                report_mismatch(step, pc, bank, opcode, reason);
                return false;
            }
            if (generated_->frame_done && interpreted_->frame_done) {
                gb_reset_frame(generated_);
                gb_reset_frame(interpreted_);
                if (script_) {
                    ++script_->frame;
                    apply_script();
                }
                ++frames_;
                if (options_.frame_limit != 0 && frames_ >= options_.frame_limit) return match(step);
                last_frame_end = generated_->total_cycles;
            } else if (options_.step_limit == 0 &&
                       generated_->total_cycles - last_frame_end >= kFramesWithoutFrameEnd * GB_CYCLES_PER_FRAME) {
                report_no_frame_end(step);
                return false;
            }
            if (options_.progress_interval != 0 && step % options_.progress_interval == 0) print_progress(step);
            if (options_.step_limit != 0 && step >= options_.step_limit) return match(step);
        }
    }

  private:
    void apply_script() {
        gb_diff_apply_input_state(*script_, generated_, joypad_[0]);
        gb_diff_apply_input_state(*script_, interpreted_, joypad_[1]);
    }

    // Logs a fallback of the first machine at a new location; false when it
    // ends the run.
    bool note_fallback(uint64_t step) {
        const uint16_t bank = generated_->fallback_bank;
        const uint16_t pc = generated_->fallback_pc;
        if (options_.log_fallbacks && (bank != reported_fallback_bank_ || pc != reported_fallback_pc_)) {
            std::fprintf(stderr, "[DIFF] Generated fallback to interpreter at %03X:%04X\n", bank, pc);
            if (pc >= kRamCodeStart) gb_diff_print_code_bytes(stderr, "Generated fallback", generated_, pc);
            reported_fallback_bank_ = bank;
            reported_fallback_pc_ = pc;
        }
        if (!options_.fail_on_fallback) return true;
        char reason[GB_DIFF_MESSAGE_SIZE];
        std::snprintf(reason, sizeof reason, "generated fallback to interpreter at %03X:%04X", bank, pc);
        fill_result(result_, false, step - 1, frames_, step, pc, bank, reason);
        std::fprintf(stderr, "[DIFF] %s\n", reason);
        return false;
    }

    void report_mismatch(uint64_t step, uint16_t pc, uint16_t bank, const uint8_t opcode[3], const char* reason) {
        std::fprintf(stderr, "[DIFF] Mismatch at step %llu before %03X:%04X opcode=%02X %02X %02X\n", ull(step), bank,
                     pc, opcode[0], opcode[1], opcode[2]);
        std::fprintf(stderr, "[DIFF] %s\n", reason);
        gb_diff_print_state(stderr, "Generated", generated_);
        gb_diff_print_state(stderr, "Interpreter", interpreted_);
        if (pc >= kRamCodeStart) {
            gb_diff_print_code_bytes(stderr, "Generated", generated_, pc);
            gb_diff_print_code_bytes(stderr, "Interpreter", interpreted_, pc);
        }
        fill_result(result_, false, step - 1, frames_, step, pc, bank, reason);
    }

    void report_no_frame_end(uint64_t step) {
        const uint16_t pc = generated_->pc;
        const uint16_t bank = gb_resolve_rom_bank(generated_, pc);
        char reason[GB_DIFF_MESSAGE_SIZE];
        std::snprintf(reason, sizeof reason,
                      "no frame ended in %llu frames' worth of cycles (display off?) after %llu of %llu frames, at "
                      "%03X:%04X",
                      ull(kFramesWithoutFrameEnd), ull(frames_), ull(options_.frame_limit), bank, pc);
        fill_result(result_, false, step, frames_, 0, pc, bank, reason);
        std::fprintf(stderr, "[DIFF] %s\n", reason);
    }

    void print_progress(uint64_t step) {
        const uint16_t pc = generated_->pc;
        const uint16_t bank = gb_resolve_rom_bank(generated_, pc);
        if (options_.step_limit != 0) {
            std::fprintf(stderr, "[DIFF] Matched %llu/%llu steps at %03X:%04X (frames=%llu)\n", ull(step),
                         ull(options_.step_limit), bank, pc, ull(frames_));
        } else {
            std::fprintf(stderr, "[DIFF] Matched %llu steps at %03X:%04X (frames=%llu)\n", ull(step), bank, pc,
                         ull(frames_));
        }
    }

    bool match(uint64_t step) {
        const uint16_t pc = generated_->pc;
        fill_result(result_, true, step, frames_, 0, pc, gb_resolve_rom_bank(generated_, pc), "matched");
        std::fprintf(stderr, "[DIFF] Matched generated and interpreter execution for %llu steps / %llu frames\n",
                     ull(step), ull(frames_));
        return true;
    }

    GBContext* generated_;
    GBContext* interpreted_;
    const GBDifferentialOptions& options_;
    GBDiffInputScript* script_;  // null without a script
    GBDifferentialResult* result_;
    uint8_t joypad_[2][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}};  // {directions, buttons} of each machine
    uint64_t frames_ = 0;
    uint16_t reported_fallback_bank_ = 0xFFFF;
    uint16_t reported_fallback_pc_ = 0xFFFF;
};

}  // namespace

bool gb_run_differential(GBContext* generated, GBContext* interpreted, const GBDifferentialOptions* options,
                         GBDifferentialResult* result) {
    GBDifferentialOptions chosen = options ? *options : GB_DIFFERENTIAL_DEFAULT_OPTIONS;
    if (chosen.step_limit == 0 && chosen.frame_limit == 0)
        chosen.step_limit = GB_DIFFERENTIAL_DEFAULT_OPTIONS.step_limit;
    if (result) std::memset(result, 0, sizeof *result);

    GBDiffInputScript script;
    const bool scripted = chosen.input_script && *chosen.input_script;
    if (scripted) {
        std::string error;
        if (!gb_diff_parse_input_script(chosen.input_script, &script, &error)) {
            if (result) std::snprintf(result->message, sizeof result->message, "%s", error.c_str());
            std::fprintf(stderr, "[DIFF] %s\n", error.c_str());
            return false;
        }
    }
    return DifferentialRun(generated, interpreted, chosen, scripted ? &script : nullptr, result).run();
}

void gb_diff_print_state(FILE* out, const char* label, const GBContext* ctx) {
    std::fprintf(out,
                 "[DIFF] %s PC=%03X:%04X SP=%04X A=%02X B=%02X C=%02X D=%02X E=%02X H=%02X L=%02X F=%02X IME=%u "
                 "IME_PENDING=%u HALT=%u STOP=%u STOP_MODE=%u HALT_BUG=%u DS=%u DS_REM=%u ROM=%03X RAM=%02X WRAM=%u "
                 "VRAM=%u DMA=%u/%u HDMA=%04X->%04X/%u CYC=%u FRAME=%u DIV=%04X\n",
                 label, gb_resolve_rom_bank(ctx, ctx->pc), ctx->pc, ctx->sp, ctx->a, ctx->b, ctx->c, ctx->d, ctx->e,
                 ctx->h, ctx->l, packed_flags(ctx), ctx->ime, ctx->ime_pending, ctx->halted, ctx->stopped,
                 ctx->stop_mode_active, ctx->halt_bug, ctx->cgb_double_speed, ctx->cgb_system_cycle_remainder,
                 ctx->rom_bank, ctx->ram_bank, ctx->wram_bank, ctx->vram_bank, ctx->dma.progress,
                 ctx->dma.cycles_remaining, ctx->hdma.source, ctx->hdma.dest, ctx->hdma.blocks_remaining, ctx->cycles,
                 ctx->frame_cycles, ctx->div_counter);
}

void gb_diff_print_code_bytes(FILE* out, const char* label, GBContext* ctx, uint16_t address) {
    std::fprintf(out, "[DIFF] %s bytes at %03X:%04X:", label, gb_resolve_rom_bank(ctx, ctx->pc), address);
    for (int i = 0; i < 8; ++i) std::fprintf(out, " %02X", gb_read8(ctx, uint16_t(address + i)));
    std::fputc('\n', out);
}
