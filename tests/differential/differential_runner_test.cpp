// The differential runner on translated public test ROMs and on a small
// program with an interpreted entry and code in work RAM: matching runs by
// steps and by frames, an injected difference with its report, fallbacks
// logged and failing the run, scripted joypad input, and what the caller
// gets back on every way out.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "differential_fixture_mixed_code/image.h"
#include "host/app/differential.h"
#include "machine_pair.h"
#include "rom_blargg_cpu_instrs_cpu_instrs/image.h"
#include "rom_dmg_acid2_dmg_acid2/image.h"
#include "runtime/bus.h"
#include "runtime/timing.h"
#include "support/testrom_folder.h"

namespace {

// The translated image of the small program. It has no translated code for the entry at
// kInterpretedEntry, so a run falls back to the interpreter there and in the routine at
// kRamRoutine.
const GBTranslatedImage* const kMixedCodeImage = &differential_fixture_mixed_code::mixed_code__image;
constexpr uint16_t kInterpretedEntry = 0x0200;
constexpr uint16_t kRamRoutine = 0xC000;
constexpr size_t kDirectionsOffset = 2;  // in work RAM, after the routine's two bytes
constexpr size_t kButtonsOffset = 3;

// Digits is a minimum width: hex(1, 2) gives "01", and a wider value is printed in full.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search resumes one character after each hit, so overlapping occurrences count too. An empty
// part would match at every position.
size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A run of the runner with its standard error.
struct RunnerOutcome {
    bool matched = false;
    GBDifferentialResult result{};
    std::string err;
};

// Captures standard error around the call only, so output from building the pair is not mixed in.
// The machines stay as the run left them, which lets a test look at their registers and memory
// afterwards. Null options select the runner's defaults.
RunnerOutcome run_differential(MachinePair& pair, const GBDifferentialOptions* options) {
    RunnerOutcome run;
    testing::internal::CaptureStderr();
    run.matched = gb_run_differential(pair.generated.get(), pair.interpreted.get(), options, &run.result);
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

// Default options without progress lines, so a test can compare the whole standard error text. A
// steps value of 0 means no step limit; such a test must set a frame limit to bound the run.
GBDifferentialOptions quiet_options(uint64_t steps) {
    GBDifferentialOptions options = GB_DIFFERENTIAL_DEFAULT_OPTIONS;
    options.step_limit = steps;
    options.progress_interval = 0;
    return options;
}

struct PublicRom {
    const char* name;
    const char* path;
    const GBTranslatedImage* image;
    uint32_t model;
};

// Tests outside this suite use entry 0 as their ROM, so cpu_instrs must stay first. The second
// entry runs a DMG cartridge on the colour model.
const PublicRom kPublicRoms[] = {
    {"CpuInstrs", "blargg/cpu_instrs/cpu_instrs.gb",
     &rom_blargg_cpu_instrs_cpu_instrs::blargg_cpu_instrs_cpu_instrs__image, GB_MODEL_DMG},
    {"DmgAcid2OnColour", "dmg-acid2/dmg-acid2.gb", &rom_dmg_acid2_dmg_acid2::dmg_acid2_dmg_acid2__image, GB_MODEL_CGB},
};

class PublicRoms : public testing::TestWithParam<PublicRom> {};

TEST_P(PublicRoms, DefaultRunMatchesTenThousandStepsWithAProgressLineEveryThousand) {
    MachinePair pair(testrom_path(GetParam().path), GetParam().image, GetParam().model);
    ASSERT_TRUE(pair.ready()) << GetParam().path;
    const RunnerOutcome run = run_differential(pair, nullptr);
    ASSERT_TRUE(run.matched) << run.err;
    EXPECT_TRUE(run.result.matched);
    EXPECT_EQ(run.result.steps, 10000u);
    EXPECT_EQ(run.result.failing_step, 0u);
    EXPECT_STREQ(run.result.message, "matched");
    EXPECT_EQ(run.result.pc, pair.generated->pc);
    // Progress lines have a slash before the limit and "at" after the word steps. The closing line
    // says "for 10000 steps", so it is not counted, and 10000 / 1000 gives ten.
    EXPECT_EQ(count_of(run.err, "/10000 steps at "), 10u) << run.err;
    EXPECT_TRUE(contains(run.err, "[DIFF] Matched 1000/10000 steps at ")) << run.err;
    EXPECT_TRUE(contains(run.err, "[DIFF] Matched generated and interpreter execution for 10000 steps / " +
                                      std::to_string(run.result.frames) + " frames\n"))
        << run.err;
    // Most of those steps ran translated code.
    EXPECT_LT(pair.generated->interpreter_instructions, 1000u);
}

TEST_P(PublicRoms, FrameLimitWithoutStepLimitRunsThatManyFrames) {
    MachinePair pair(testrom_path(GetParam().path), GetParam().image, GetParam().model);
    ASSERT_TRUE(pair.ready()) << GetParam().path;
    // With no step limit the frame count alone ends the run. A limit of 0 taken as the default
    // would stop at 10000 steps, which the check on the step count below rules out.
    GBDifferentialOptions options = quiet_options(0);
    options.frame_limit = 3;
    const RunnerOutcome run = run_differential(pair, &options);
    ASSERT_TRUE(run.matched) << run.err;
    EXPECT_EQ(run.result.frames, 3u);
    EXPECT_EQ(pair.generated->completed_frames, 3u);
    EXPECT_GT(run.result.steps, 10000u) << "three frames are more steps than the default limit";
    // Equality, not a search: with progress off the closing line must be the only output.
    EXPECT_EQ(run.err, "[DIFF] Matched generated and interpreter execution for " + std::to_string(run.result.steps) +
                           " steps / 3 frames\n");
}

TEST_P(PublicRoms, WithoutMemoryComparisonTheRunStillMatches) {
    MachinePair pair(testrom_path(GetParam().path), GetParam().image, GetParam().model);
    ASSERT_TRUE(pair.ready()) << GetParam().path;
    GBDifferentialOptions options = quiet_options(20000);
    // Leaves the memories out for twice the default number of steps; the registers and unit fields
    // must still agree.
    options.compare_memory = false;
    EXPECT_TRUE(run_differential(pair, &options).matched);
}

INSTANTIATE_TEST_SUITE_P(Differential, PublicRoms, testing::ValuesIn(kPublicRoms),
                         [](const testing::TestParamInfo<PublicRom>& info) { return info.param.name; });

TEST(Differential, InjectedMismatchAtStepOneFailsOnRegisterAWithBothStateLines) {
    MachinePair pair(testrom_path(kPublicRoms[0].path), kPublicRoms[0].image);
    ASSERT_TRUE(pair.ready());
    GBDifferentialOptions options = GB_DIFFERENTIAL_DEFAULT_OPTIONS;
    // Steps are numbered from 1, so this spoils the very first one. The failing step is not
    // counted as done, hence steps is 0 while failing_step is 1.
    options.inject_step = 1;
    const RunnerOutcome run = run_differential(pair, &options);
    EXPECT_FALSE(run.matched);
    EXPECT_FALSE(run.result.matched);
    EXPECT_EQ(run.result.failing_step, 1u);
    EXPECT_EQ(run.result.steps, 0u);
    // The result gives the address before the failing step, while the state lines further down
    // show both machines after it, at 0101.
    EXPECT_EQ(run.result.pc, 0x0100);
    EXPECT_EQ(run.result.bank, 0);
    // The expected opcode bytes come from the cartridge file and not from either machine, which
    // makes the check independent of the runner.
    const std::vector<uint8_t> rom = read_cartridge(testrom_path(kPublicRoms[0].path));
    const std::string opcode = hex(rom[0x100], 2) + " " + hex(rom[0x101], 2) + " " + hex(rom[0x102], 2);
    const unsigned a = pair.generated->a;
    const unsigned other = pair.interpreted->a;
    // The injected difference is the lowest bit of A.
    EXPECT_EQ(a ^ other, 1u);
    const std::string reason = "a mismatch: " + std::to_string(a) + " != " + std::to_string(other);
    EXPECT_EQ(run.result.message, reason);
    // rfind with position 0 tests for a prefix. The rest of the state line is left open, as the
    // other registers are not the point here.
    EXPECT_EQ(run.err.rfind("[DIFF] Injected mismatch at step 1\n"
                            "[DIFF] Mismatch at step 1 before 000:0100 opcode=" +
                                opcode +
                                "\n"
                                "[DIFF] " +
                                reason + "\n[DIFF] Generated PC=000:0101 SP=FFFE A=" + hex(a, 2) + " ",
                            0),
              0u)
        << run.err;
    EXPECT_TRUE(contains(run.err, "\n[DIFF] Interpreter PC=000:0101 SP=FFFE A=" + hex(other, 2) + " ")) << run.err;
    // The five lines are the injection notice, the location, the reason and one state line for
    // each machine.
    EXPECT_EQ(count_of(run.err, "\n"), 5u) << "code in ROM prints no code bytes: " << run.err;
}

TEST(Differential, AMismatchInWorkRamCodeShowsTheCodeBytesOfBoth) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    // The step that starts in the routine copied to work RAM.
    ContextPtr probe = make_machine(read_cartridge(MIXED_CODE_IMAGE), GB_MODEL_DMG, true);
    uint64_t step = 1;
    // The bound keeps a program that never reaches the routine from hanging the test; the ASSERT
    // below then reports it.
    while (probe->pc != kRamRoutine && step < 1000) {
        gb_debug_step(probe.get(), true);
        ++step;
    }
    ASSERT_EQ(probe->pc, kRamRoutine);
    GBDifferentialOptions options = quiet_options(1000);
    options.inject_step = step;
    const RunnerOutcome run = run_differential(pair, &options);
    EXPECT_FALSE(run.matched);
    EXPECT_EQ(run.result.failing_step, step);
    EXPECT_EQ(run.result.pc, kRamRoutine);
    EXPECT_TRUE(contains(run.err, "[DIFF] Mismatch at step " + std::to_string(step) + " before ")) << run.err;
    // 80 C9 is ADD A,B and RET, the routine's two bytes. They are printed from both machines
    // because code in RAM can differ between them, unlike code in ROM.
    EXPECT_TRUE(contains(run.err, ":C000 opcode=80 C9 ")) << run.err;
    EXPECT_TRUE(contains(run.err, "\n[DIFF] Generated bytes at ")) << run.err;
    EXPECT_TRUE(contains(run.err, ":C000: 80 C9 ")) << run.err;
    EXPECT_TRUE(contains(run.err, "\n[DIFF] Interpreter bytes at ")) << run.err;
}

TEST(Differential, FailOnFallbackReportsTheFallbackLocation) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    GBDifferentialOptions options = quiet_options(1000);
    options.fail_on_fallback = true;
    const RunnerOutcome run = run_differential(pair, &options);
    EXPECT_FALSE(run.matched);
    EXPECT_EQ(run.result.pc, kInterpretedEntry);
    EXPECT_EQ(run.result.bank, 0);
    // The program starts in translated code, so the first step must not be the one that falls
    // back.
    EXPECT_GT(run.result.failing_step, 1u);
    // The step that would have fallen back is not counted, and its location becomes the result's
    // address.
    EXPECT_EQ(run.result.steps, run.result.failing_step - 1);
    EXPECT_STREQ(run.result.message, "generated fallback to interpreter at 000:0200");
    EXPECT_EQ(run.err, "[DIFF] generated fallback to interpreter at 000:0200\n");
}

TEST(Differential, FallbacksAreLoggedWhenTheirLocationChanges) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    GBDifferentialOptions options = quiet_options(5000);
    options.log_fallbacks = true;
    const RunnerOutcome run = run_differential(pair, &options);
    ASSERT_TRUE(run.matched) << run.err;
    // The entry, the work-RAM routine once, then the entry on every pass of the loop.
    EXPECT_EQ(count_of(run.err, "[DIFF] Generated fallback to interpreter at "), 3u) << run.err;
    EXPECT_EQ(count_of(run.err, "[DIFF] Generated fallback to interpreter at 000:0200\n"), 2u) << run.err;
    // For a fallback into work RAM the code bytes follow the location at once, since no cartridge
    // file could show them.
    EXPECT_TRUE(contains(run.err, ":C000\n[DIFF] Generated fallback bytes at ")) << run.err;
    EXPECT_TRUE(contains(run.err, ":C000: 80 C9 ")) << run.err;
    EXPECT_GT(pair.generated->dispatch_fallbacks, 100u) << "the loop fell back on every pass";
}

TEST(Differential, AFrameBoundRunFailsWhenTheDisplayStaysOff) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    // Both machines get the same write; turning off only one display would end the run as a
    // mismatch instead.
    gb_write8(pair.generated.get(), 0xFF40, 0x00);  // LCDC: display off
    gb_write8(pair.interpreted.get(), 0xFF40, 0x00);
    GBDifferentialOptions options = quiet_options(0);
    options.frame_limit = 2;
    const RunnerOutcome run = run_differential(pair, &options);
    EXPECT_FALSE(run.matched);
    EXPECT_FALSE(run.result.matched);
    EXPECT_EQ(run.result.frames, 0u);
    // The machines agreed all along, so no failing step is named although the run failed. The
    // number of steps taken is still reported.
    EXPECT_EQ(run.result.failing_step, 0u);
    EXPECT_GT(run.result.steps, 0u);
    // The place where the run gave up is taken from the result, so this checks that message and
    // result agree and not which address it is.
    const std::string reason = "no frame ended in 300 frames' worth of cycles (display off?) after 0 of 2 frames, at " +
                               hex(run.result.bank, 3) + ":" + hex(run.result.pc, 4);
    EXPECT_EQ(run.result.message, reason);
    EXPECT_EQ(run.err, "[DIFF] " + reason + "\n");
}

TEST(Differential, ScriptedInputReachesBothMachines) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    GBDifferentialOptions options = quiet_options(0);
    options.frame_limit = 2;
    // Each token gives a start, the keys and a length: Right during frame 0, then Down and Start
    // together during frame 1.
    options.input_script = "F0:R:1,F1:DS:1";
    const RunnerOutcome run = run_differential(pair, &options);
    ASSERT_TRUE(run.matched) << run.err;
    // Frame 1's presses, as P1 showed them: Down among the directions, Start among the buttons.
    EXPECT_EQ(pair.interpreted->wram[kDirectionsOffset], 0xE7);
    EXPECT_EQ(pair.interpreted->wram[kButtonsOffset], 0xD7);
    EXPECT_EQ(pair.generated->wram[kDirectionsOffset], 0xE7);
    EXPECT_EQ(pair.generated->last_joypad, 0xFF) << "frame 2 presses nothing";
}

TEST(Differential, ABadScriptEndsTheCallBeforeTheFirstStep) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    GBDifferentialOptions options = quiet_options(100);
    // The first token is valid and the second lacks its length. The whole script must be refused,
    // with the bad token named, before the first token has any effect.
    options.input_script = "F0:R:1,F10:A";
    const uint32_t cycles = pair.generated->cycles;
    const RunnerOutcome run = run_differential(pair, &options);
    EXPECT_FALSE(run.matched);
    EXPECT_STREQ(run.result.message, "invalid input script token: F10:A");
    EXPECT_EQ(run.result.failing_step, 0u);
    EXPECT_EQ(run.err, "[DIFF] invalid input script token: F10:A\n");
    // An unchanged cycle counter shows that no step ran.
    EXPECT_EQ(pair.generated->cycles, cycles);
}

TEST(Differential, MachinesWithoutSoundUnitsCompareWithoutTheirSamples) {
    MachinePair pair(testrom_path(kPublicRoms[0].path), kPublicRoms[0].image, GB_MODEL_DMG, false);
    ASSERT_TRUE(pair.ready());
    // Makes sure that the pair really was built without sound units; otherwise the run would match
    // without testing their absence.
    ASSERT_EQ(pair.generated->apu, nullptr);
    GBDifferentialOptions options = quiet_options(2000);
    EXPECT_TRUE(run_differential(pair, &options).matched);
}

// Every way out of the runner gives back the instruction limit and counter
// and both joypad pointers as they were.
struct ExitPath {
    // Besides a name, each case has the expected verdict and complete options, passed to the
    // runner as they stand.
    const char* name;
    bool matched;
    GBDifferentialOptions options;
};

// The options are filled by position: step limit, frame limit, progress interval, memory
// comparison, fallback logging, failing on fallback, injected step and script. A field added in
// the middle of that struct would shift these values. The rows with a script matter most, since
// scripted input is what makes the runner replace the joypad pointers. BadScript is refused for
// its length of 0.
const ExitPath kExitPaths[] = {
    {"Match", true, {3000, 0, 0, true, false, false, 0, nullptr}},
    {"MatchWithScript", true, {3000, 0, 0, true, false, false, 0, "F0:A:100"}},
    {"FrameLimit", true, {0, 1, 0, true, false, false, 0, "C0:U:10"}},
    {"Mismatch", false, {3000, 0, 0, true, false, false, 50, "F0:A:100"}},
    {"FallbackFailure", false, {3000, 0, 0, true, false, true, 0, "F0:A:100"}},
    {"BadScript", false, {3000, 0, 0, true, false, false, 0, "F0:A:0"}},
};

class ExitPaths : public testing::TestWithParam<ExitPath> {};

TEST_P(ExitPaths, RestoreTheInstructionLimitAndTheJoypadPointers) {
    MachinePair pair(MIXED_CODE_IMAGE, kMixedCodeImage);
    ASSERT_TRUE(pair.ready());
    // The two arrays hold equal bytes but have different addresses. The checks at the end compare
    // pointers, so they also notice if the machines got each other's array back.
    const uint8_t generated_joypad[2] = {0xFE, 0xFF};
    const uint8_t interpreted_joypad[2] = {0xFE, 0xFF};
    pair.generated->joypad_state = generated_joypad;
    pair.interpreted->joypad_state = interpreted_joypad;
    // The matching runs of 3000 steps can only finish if the runner lifts this limit for their
    // duration. The odd count of 7 shows that the counter is put back and not just cleared.
    gbrt_instruction_limit = 100;  // well below the steps the runs take
    gbrt_instruction_count = 7;
    const RunnerOutcome run = run_differential(pair, &GetParam().options);
    // The globals are copied and then cleared before the checks, so a leftover limit cannot stop
    // the machines of later tests in this process, whatever the checks find.
    const uint64_t limit = gbrt_instruction_limit;
    const uint64_t count = gbrt_instruction_count;
    gbrt_instruction_limit = 0;
    gbrt_instruction_count = 0;
    EXPECT_EQ(run.matched, GetParam().matched) << run.err;
    EXPECT_EQ(limit, 100u);
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(pair.generated->joypad_state, generated_joypad);
    EXPECT_EQ(pair.interpreted->joypad_state, interpreted_joypad);
}

INSTANTIATE_TEST_SUITE_P(Differential, ExitPaths, testing::ValuesIn(kExitPaths),
                         [](const testing::TestParamInfo<ExitPath>& info) { return info.param.name; });

}  // namespace
