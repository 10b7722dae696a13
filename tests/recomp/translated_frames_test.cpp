// The built-in game through the new-game input script, whole frames at a
// time with its translated routines in the plain runtime, where straight runs
// reach work RAM and high RAM directly: after every frame the machine equals
// the interpreter's; and in every record byte it equals the same translated
// code run with every tick taking all its steps (no straight runs, since the
// tick's window stays closed), in normal and in benchmark mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/app/builtin_cartridge.h"
#include "host/app/differential_script.h"
#include "quillfire_builtin_translated/image.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"
#include "support/new_game_script.h"
#include "support/scoped_switch.h"

namespace {

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

struct NewGameRun {
    const char* name;
    uint32_t model;
    const char* choice;
};

void PrintTo(const NewGameRun& run, std::ostream* os) { *os << run.name; }

const NewGameRun kRuns[] = {
    {"FirstGameColour", GB_MODEL_CGB, quillfire_test::FIRST_GAME_CHOICE},
    {"SecondGameColour", GB_MODEL_CGB, quillfire_test::SECOND_GAME_CHOICE},
    {"FirstGameMonochrome", GB_MODEL_DMG, quillfire_test::FIRST_GAME_CHOICE},
};

ContextPtr builtin_machine(uint32_t model, bool audio) {
    GBConfig config = *Orlenwick_I___II__USA__default_config();
    config.model = model;
    config.audio_enabled = audio;
    testing::internal::CaptureStdout();  // the RAM allocation line
    ContextPtr ctx(gb_context_create(&config));
    if (ctx) Orlenwick_I___II__USA__init(ctx.get());
    testing::internal::GetCapturedStdout();
    gbrt_set_translated_image(nullptr);  // each frame says whether it runs translated
    return ctx;
}

// One machine, its translated code on or off, and the script's joypad bytes.
struct Machine {
    Machine(const NewGameRun& run, bool translated, bool audio)
        : ctx(builtin_machine(run.model, audio)), translated(translated) {
        std::string error;
        EXPECT_TRUE(gb_diff_parse_input_script(quillfire_test::new_game_script(run.choice).c_str(), &script, &error))
            << error;
        if (!ctx) return;
        ctx->joypad_state = joypad;
        gb_diff_apply_input_state(script, ctx.get(), joypad);
    }
    // Runs until a frame ends (or the run loop gives up while the display is
    // off), then gives the script's bytes for the next frame.
    void run_frame() {
        gbrt_set_translated_image(translated ? &Orlenwick_I___II__USA__image : nullptr);
        gb_run_cycles(ctx.get(), 0);
        gbrt_set_translated_image(nullptr);
        const bool finished = ctx->frame_done;
        gb_reset_frame(ctx.get());
        if (finished) {
            ++script.frame;
            gb_diff_apply_input_state(script, ctx.get(), joypad);
        }
    }

    ContextPtr ctx;
    bool translated;
    GBDiffInputScript script;
    uint8_t joypad[2] = {0xFF, 0xFF};
};

constexpr int kFrames = quillfire_test::NEW_GAME_NAME_ENTRY_FRAMES;

class TranslatedFrames : public testing::TestWithParam<NewGameRun> {};

TEST_P(TranslatedFrames, EqualTheInterpretersFrames) {
    Machine translated(GetParam(), true, true);
    Machine interpreted(GetParam(), false, true);
    ASSERT_TRUE(translated.ctx && interpreted.ctx);
    for (int frame = 1; frame <= kFrames; ++frame) {
        translated.run_frame();
        interpreted.run_frame();
        const std::string difference = quillfire_test::first_machine_difference(*translated.ctx, *interpreted.ctx);
        ASSERT_EQ(difference, "") << "frame " << frame << "\n  " << quillfire_test::describe_machine(*translated.ctx)
                                  << "\n  " << quillfire_test::describe_machine(*interpreted.ctx);
    }
    EXPECT_LT(translated.ctx->interpreter_instructions, interpreted.ctx->interpreter_instructions);
}

// Straight runs against instruction-by-instruction ticks, both translated.
void expect_runs_equal_ticks(const NewGameRun& run, bool audio) {
    Machine runs(run, true, audio);
    Machine ticks(run, true, audio);
    ASSERT_TRUE(runs.ctx && ticks.ctx);
    for (int frame = 1; frame <= kFrames; ++frame) {
        runs.run_frame();
        {
            ScopedSwitch every_tick(gbrt_force_polled_clock, true);
            ticks.run_frame();
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        quillfire_test::expect_same_machine(runs.ctx.get(), ticks.ctx.get());
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST_P(TranslatedFrames, StraightRunsEqualInstructionByInstructionTicks) { expect_runs_equal_ticks(GetParam(), true); }

TEST_P(TranslatedFrames, StraightRunsEqualInstructionByInstructionTicksInBenchmarkMode) {
    ScopedSwitch benchmark(gbrt_benchmark_fast_tick_enabled, true);
    expect_runs_equal_ticks(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(NewGame, TranslatedFrames, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<NewGameRun>& info) { return info.param.name; });

}  // namespace
