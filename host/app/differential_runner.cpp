/*
 * Two machines are run in lockstep, one through translated code and one through the interpreter,
 * until a limit, a stop request or a failure ends the run. gb_run_differential settles the
 * options, parses the input script and hands both to a DifferentialRun, whose loop does the
 * stepping. For each step it notes the state beforehand, steps both machines, applies the test
 * hooks, checks for a fallback and then compares. The caller's joypad pointers, write logs and
 * instruction limit are replaced during the loop and restored on return. The outcome goes to
 * standard error and, if the caller gave one, into the result.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "host/app/differential.h"
#include "host/app/differential_compare.h"
#include "host/app/differential_script.h"
#include "host/app/stop_request.h"
#include "runtime/bus.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "runtime/write_log.h"

namespace {

// The guest's cartridge ROM ends below this address. Code from here up can change while the
// machine runs, so reports about it also print the bytes found there.
constexpr uint16_t kRamCodeStart = 0x8000;
// A run bounded by frames alone ends when no frame ends for this many
// frames' worth of machine cycles (the guest keeps the display off).
constexpr uint64_t kFramesWithoutFrameEnd = 300;

using ull = unsigned long long;

// The caller's instruction limit, joypad pointers and write logs, suspended
// for the run and given back on every way out of it.
class SuspendedCallerState {
  public:
    // The initialisers save the caller's values before the body clears the two counters. The
    // object must be created before the run installs its own pointers, or those would be what gets
    // restored.
    SuspendedCallerState(GBContext* generated, GBContext* interpreted)
        : generated_(generated),
          interpreted_(interpreted),
          instruction_count_(gbrt_instruction_count),
          instruction_limit_(gbrt_instruction_limit),
          generated_joypad_(generated->joypad_state),
          interpreted_joypad_(interpreted->joypad_state),
          generated_log_(generated->write_log),
          interpreted_log_(interpreted->write_log) {
        gbrt_instruction_count = 0;
        gbrt_instruction_limit = 0;
    }
    // The run's joypad bytes and logs are members of DifferentialRun. Restoring here, as run()
    // returns, keeps the contexts from pointing into that object once it is gone.
    ~SuspendedCallerState() {
        gbrt_instruction_count = instruction_count_;
        gbrt_instruction_limit = instruction_limit_;
        generated_->joypad_state = generated_joypad_;
        interpreted_->joypad_state = interpreted_joypad_;
        generated_->write_log = generated_log_;
        interpreted_->write_log = interpreted_log_;
    }
    // A copy would restore the same state a second time, perhaps after the caller had changed it.
    SuspendedCallerState(const SuspendedCallerState&) = delete;
    SuspendedCallerState& operator=(const SuspendedCallerState&) = delete;

  private:
    GBContext* generated_;
    GBContext* interpreted_;
    uint64_t instruction_count_;
    uint64_t instruction_limit_;
    const uint8_t* generated_joypad_;
    const uint8_t* interpreted_joypad_;
    GBWriteLog* generated_log_;
    GBWriteLog* interpreted_log_;
};

// A single entry timed in cycles is enough to make the run apply the script before every step.
bool has_cycle_entries(const GBDiffInputScript& script) {
    for (const GBDiffScriptEntry& entry : script.entries) {
        if (entry.kind == GB_DIFF_SCRIPT_CYCLES) return true;
    }
    return false;
}

// The 0 for a missing picture processor is just a filler, as the step comparison returns before it
// uses lines or modes in that case.
uint8_t ppu_line(const GBContext* ctx) { return ctx->ppu ? ctx->ppu->line : 0; }
uint8_t ppu_mode(const GBContext* ctx) { return ctx->ppu ? ctx->ppu->mode : 0; }

// The memory cell of a guest address that the comparison looks at, and for
// work, video and cartridge RAM its place in a write log; null elsewhere.
uint8_t* memory_cell(GBContext* ctx, uint16_t address, GBWriteRegion* region, uint32_t* offset, bool* logged) {
    *logged = true;
    // The lower half of the window is a fixed bank and the upper half follows wram_bank. With bank
    // 3 selected, 0xD123 gives offset 0x3123, while 0xC123 gives 0x0123 under any bank.
    if (address >= 0xC000 && address < 0xE000) {
        *region = GB_WRITE_WRAM;
        *offset = address < 0xD000 ? address - 0xC000u : ctx->wram_bank * 0x1000u + (address - 0xD000u);
        return ctx->wram + *offset;
    }
    // The offset counts through the banks: 0x8010 gives 0x0010 in bank 0 and 0x2010 in bank 1.
    if (address >= 0x8000 && address < 0xA000) {
        *region = GB_WRITE_VRAM;
        *offset = ctx->vram_bank * 0x2000u + (address - 0x8000u);
        return ctx->vram + *offset;
    }
    if (address >= 0xA000 && address < 0xC000) {
        *region = GB_WRITE_ERAM;
        *offset = ctx->ram_bank * 0x2000u + (address - 0xA000u);
        // The selected bank may reach past the RAM the cartridge has, so an offset outside it
        // yields null. With no cartridge RAM that is the result for the whole window.
        return *offset < ctx->eram_size ? ctx->eram + *offset : nullptr;
    }
    *logged = false;
    if (address >= 0xFE00 && address < 0xFEA0) return ctx->oam + (address - 0xFE00);
    // The range stops short of 0xFFFF, which is the interrupt enable register and is found among
    // the I/O bytes below.
    if (address >= 0xFF80 && address < 0xFFFF) return ctx->hram + (address - 0xFF80);
    if (address >= 0xFF00 && address < 0xFF80) return ctx->io + (address - 0xFF00);
    if (address == 0xFFFF) return ctx->io + GB_IO_IE;
    return nullptr;
}

// The flags register as the flag bytes give it.
uint8_t packed_flags(const GBContext* ctx) {
    // Any nonzero flag byte counts as set. With Z and C set the result is 0x80 | 0x10 = 0x90, and
    // the low four bits are always 0.
    return uint8_t((ctx->f_z ? 0x80 : 0) | (ctx->f_n ? 0x40 : 0) | (ctx->f_h ? 0x20 : 0) | (ctx->f_c ? 0x10 : 0));
}

// A null result is allowed, so the reporting functions call this without checking. A message too
// long for the field is cut and still terminated.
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

    // Returns true when a limit or a stop request ends the run, and false on a fallback failure, a
    // mismatch or a display that stays off.
    bool run() {
        // Declared first, so that it saves the caller's pointers before the next lines overwrite
        // them.
        SuspendedCallerState suspended(generated_, interpreted_);
        generated_->write_log = &logs_[0];
        interpreted_->write_log = &logs_[1];
        if (script_) {
            generated_->joypad_state = joypad_[0];
            interpreted_->joypad_state = joypad_[1];
            // Applied once before the first step, so that input due at the very start is already
            // in place.
            apply_script();
        }
        // Starting from the current count keeps cycles run before this call, as in a loaded state,
        // out of the wait for a frame's end.
        uint64_t last_frame_end = generated_->total_cycles;
        // A script timed in frames only changes where a frame ends, where it is
        // applied anyway; applying it between steps would change nothing.
        const bool timed_in_cycles = script_ && has_cycle_entries(*script_);
        // Steps count from 1, which is why a step number of 0 in the options means that a hook
        // never fires.
        for (uint64_t step = 1;; ++step) {
            if (timed_in_cycles) apply_script();
            // Location and opcode are read before stepping, since the program counter has moved on
            // by the time a mismatch is found. The casts wrap the address, so the byte after
            // 0xFFFF is read from 0x0000.
            const uint16_t pc = generated_->pc;
            const uint16_t bank = gb_resolve_rom_bank(generated_, pc);
            const uint8_t opcode[3] = {gb_read8(generated_, pc), gb_read8(generated_, uint16_t(pc + 1)),
                                       gb_read8(generated_, uint16_t(pc + 2))};
            // Lines and modes are copied now, before the step changes them. The logs are held by
            // pointer, so the comparison sees the writes recorded later in this step.
            const GBDiffStepChanges changes{{&logs_[0], &logs_[1]},
                                            {ppu_line(generated_), ppu_line(interpreted_)},
                                            {ppu_mode(generated_), ppu_mode(interpreted_)}};
            // Without this the logs would go on collecting earlier steps' writes until they were
            // full.
            logs_[0].count = logs_[1].count = 0;
            gb_debug_step(generated_, false);
            gb_debug_step(interpreted_, true);
            // The flip comes after the step and before the comparison, so it is reported at this
            // same step.
            if (step == options_.inject_step) {
                interpreted_->a ^= 0x01;
                std::fprintf(stderr, "[DIFF] Injected mismatch at step %llu\n", ull(step));
            }
            if (step == options_.disturb_step) disturb_memory(step);
            // The fallback is checked before the comparison, so with `fail_on_fallback` it is
            // given as the reason even if the machines also differ after this step.
            if (generated_->fallback_taken && !note_fallback(step)) return false;
            // The whole machines after the first step, where both finish a
            // frame and at the step limit; else what the step can have changed.
            const bool whole = step == 1 || (generated_->frame_done && interpreted_->frame_done) ||
                               (options_.step_limit != 0 && step >= options_.step_limit);
            // Filled in by a comparison that fails, and read in that case alone.
            char reason[GB_DIFF_MESSAGE_SIZE];
            const bool same =
                whole ? gb_diff_compare_machines(generated_, interpreted_, options_.compare_memory, reason, sizeof reason)
                      : gb_diff_compare_step(generated_, interpreted_, options_.compare_memory, changes, reason,
                                             sizeof reason);
            if (!same) {
                report_mismatch(step, pc, bank, opcode, reason);
                return false;
            }
            // The comparison has just shown frame_done to be the same in both machines, so they
            // finish frames together.
            if (generated_->frame_done && interpreted_->frame_done) {
                // Resetting after the comparison lets the finished frame be compared as the step
                // left it.
                gb_reset_frame(generated_);
                gb_reset_frame(interpreted_);
                if (script_) {
                    // The frame number goes up before the script is applied, so the next step
                    // already runs with the new frame's input.
                    ++script_->frame;
                    apply_script();
                }
                ++frames_;
                if (options_.frame_limit != 0 && frames_ >= options_.frame_limit) return match(step);
                // Moves the start of the wait, so the limit on cycles applies to the time since
                // the latest frame end, not to the whole run.
                last_frame_end = generated_->total_cycles;
            } else if (options_.step_limit == 0 &&
                       generated_->total_cycles - last_frame_end >= kFramesWithoutFrameEnd * GB_CYCLES_PER_FRAME) {
                // Reached just in runs without a step limit. With one, the run ends anyway, even
                // if the guest never turns the display on.
                report_no_frame_end(step);
                return false;
            }
            if (options_.progress_interval != 0 && step % options_.progress_interval == 0) print_progress(step);
            // Checked after the progress line, so the last step can still print one, and before
            // the stop request, so a run that has reached its limit is not reported as stopped.
            if (options_.step_limit != 0 && step >= options_.step_limit) return match(step);
            if (gb_stop_requested()) return stopped(step);
        }
    }

  private:
    // Needs a script; the callers check for one first. The machines get separate joypad bytes,
    // each set from that machine's own state.
    void apply_script() {
        gb_diff_apply_input_state(*script_, generated_, joypad_[0]);
        gb_diff_apply_input_state(*script_, interpreted_, joypad_[1]);
    }

    // Logs a fallback of the first machine at a new location; false when it
    // ends the run.
    bool note_fallback(uint64_t step) {
        const uint16_t bank = generated_->fallback_bank;
        const uint16_t pc = generated_->fallback_pc;
        // Just the last reported location is remembered, so a loop falling back at one place logs
        // a single line. Locations A, A, B, A log A, B and A again.
        if (options_.log_fallbacks && (bank != reported_fallback_bank_ || pc != reported_fallback_pc_)) {
            std::fprintf(stderr, "[DIFF] Generated fallback to interpreter at %03X:%04X\n", bank, pc);
            if (pc >= kRamCodeStart) gb_diff_print_code_bytes(stderr, "Generated fallback", generated_, pc);
            reported_fallback_bank_ = bank;
            reported_fallback_pc_ = pc;
        }
        // Logging and failing are independent options: a fallback can end the run without having
        // been logged above.
        if (!options_.fail_on_fallback) return true;
        char reason[GB_DIFF_MESSAGE_SIZE];
        std::snprintf(reason, sizeof reason, "generated fallback to interpreter at %03X:%04X", bank, pc);
        // The failing step does not count as completed. A fallback in step 42 gives 41 steps and a
        // failing step of 42.
        fill_result(result_, false, step - 1, frames_, step, pc, bank, reason);
        std::fprintf(stderr, "[DIFF] %s\n", reason);
        return false;
    }

    // The test hook: one bit of the second machine's memory flips, as a write
    // of this step.
    void disturb_memory(uint64_t step) {
        GBWriteRegion region{};
        uint32_t offset = 0;
        bool logged = false;
        uint8_t* cell = memory_cell(interpreted_, options_.disturb_address, &region, &offset, &logged);
        // An address with no compared memory behind it leaves the machine unchanged and prints
        // nothing.
        if (!cell) return;
        *cell ^= 0x01;
        // A step comparison reads these RAMs just at logged offsets, so an unlogged flip would
        // stay hidden until the next whole comparison. OAM, HRAM and I/O need no entry because
        // they are compared whole.
        if (logged) gbrt_note_write(interpreted_, region, offset);
        std::fprintf(stderr, "[DIFF] Disturbed memory at %04X at step %llu\n", options_.disturb_address, ull(step));
    }

    // The location and opcode are from before the step, while the two printed states are from
    // after it. Together they show the instruction and what each machine made of it.
    void report_mismatch(uint64_t step, uint16_t pc, uint16_t bank, const uint8_t opcode[3], const char* reason) {
        std::fprintf(stderr, "[DIFF] Mismatch at step %llu before %03X:%04X opcode=%02X %02X %02X\n", ull(step), bank,
                     pc, opcode[0], opcode[1], opcode[2]);
        std::fprintf(stderr, "[DIFF] %s\n", reason);
        gb_diff_print_state(stderr, "Generated", generated_);
        gb_diff_print_state(stderr, "Interpreter", interpreted_);
        // Both machines' bytes are printed, because writable memory may hold different code in
        // each.
        if (pc >= kRamCodeStart) {
            gb_diff_print_code_bytes(stderr, "Generated", generated_, pc);
            gb_diff_print_code_bytes(stderr, "Interpreter", interpreted_, pc);
        }
        fill_result(result_, false, step - 1, frames_, step, pc, bank, reason);
    }

    // The machines still agree here, so all `step` steps count as matched and the failing step
    // stays 0. The location is where the first machine is now, which shows where the guest is
    // waiting.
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
        // The total is shown just when there is one: "1000/10000 steps" with a step limit of
        // 10000, otherwise "1000 steps".
        if (options_.step_limit != 0) {
            std::fprintf(stderr, "[DIFF] Matched %llu/%llu steps at %03X:%04X (frames=%llu)\n", ull(step),
                         ull(options_.step_limit), bank, pc, ull(frames_));
        } else {
            std::fprintf(stderr, "[DIFF] Matched %llu steps at %03X:%04X (frames=%llu)\n", ull(step), bank, pc,
                         ull(frames_));
        }
    }

    // The machines have passed the comparison of this step, so the first one's location stands for
    // both. Returning true lets the loop use this call as its own result.
    bool match(uint64_t step) {
        const uint16_t pc = generated_->pc;
        fill_result(result_, true, step, frames_, 0, pc, gb_resolve_rom_bank(generated_, pc), "matched");
        std::fprintf(stderr, "[DIFF] Matched generated and interpreter execution for %llu steps / %llu frames\n",
                     ull(step), ull(frames_));
        return true;
    }

    // Ctrl-C or SIGTERM: every step so far matched, so the run ends as one
    // that reached its limit, and says so.
    bool stopped(uint64_t step) {
        std::fprintf(stderr, "[DIFF] Stopped by a signal after %llu steps\n", ull(step));
        return match(step);
    }

    GBContext* generated_;
    GBContext* interpreted_;
    // Held by reference, so the options have to outlive the run.
    const GBDifferentialOptions& options_;
    GBDiffInputScript* script_;  // null without a script
    GBDifferentialResult* result_;
    // Joypad lines are active low, so all bits set means that nothing is pressed.
    uint8_t joypad_[2][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}};  // {directions, buttons} of each machine
    GBWriteLog logs_[2] = {};                               // the writes of each machine's step
    uint64_t frames_ = 0;
    // The starting pair lies outside the usual locations, so the first fallback is treated as new.
    uint16_t reported_fallback_bank_ = 0xFFFF;
    uint16_t reported_fallback_pc_ = 0xFFFF;
};

}  // namespace

bool gb_run_differential(GBContext* generated, GBContext* interpreted, const GBDifferentialOptions* options,
                         GBDifferentialResult* result) {
    // Works on a copy, so filling in the default step limit leaves the caller's options as they
    // were.
    GBDifferentialOptions chosen = options ? *options : GB_DIFFERENTIAL_DEFAULT_OPTIONS;
    if (chosen.step_limit == 0 && chosen.frame_limit == 0)
        chosen.step_limit = GB_DIFFERENTIAL_DEFAULT_OPTIONS.step_limit;
    // Cleared before the script is parsed, so that a bad script leaves `matched` false and the
    // counts 0, with just the message set.
    if (result) std::memset(result, 0, sizeof *result);

    GBDiffInputScript script;
    // An empty string counts as no script, the same as null. The contexts then keep their own
    // joypad pointers during the run.
    const bool scripted = chosen.input_script && *chosen.input_script;
    if (scripted) {
        std::string error;
        // A parse error returns before either machine has been stepped or had its pointers
        // replaced.
        if (!gb_diff_parse_input_script(chosen.input_script, &script, &error)) {
            if (result) std::snprintf(result->message, sizeof result->message, "%s", error.c_str());
            std::fprintf(stderr, "[DIFF] %s\n", error.c_str());
            return false;
        }
    }
    // The temporary refers to `chosen` and `script`, locals that live until run() has returned.
    return DifferentialRun(generated, interpreted, chosen, scripted ? &script : nullptr, result).run();
}

// F is put together from the four flag bytes, as the stored register may be out of date. The
// arguments follow the order of the format string, so a new value has to be added to both at the
// same place.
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
    // The cast wraps the address at the top of memory: from 0xFFFC the bytes come from 0xFFFC to
    // 0xFFFF and then 0x0000 to 0x0003.
    for (int i = 0; i < 8; ++i) std::fprintf(out, " %02X", gb_read8(ctx, uint16_t(address + i)));
    std::fputc('\n', out);
}
