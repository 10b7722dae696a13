// Sample timing: the exact output rate in both speeds, the countdown the tick
// uses, and that any cut of time into stretches gives the same output.
#include <ostream>
#include <random>

#include "audio_fixture.h"
#include "audio_tune.h"
#include "tests/support/case_names.h"

namespace {

// Steps the unit straight through the fixture, so a test chooses the stretches and knows the exact
// cycle. The first tests check when samples come; the later ones play the scripted tune through
// play_tune and compare different cuts with each other or the output with a stored hash. Time is
// given in CPU cycles, two to a system cycle at double speed, and the fixture carries the divider
// and the odd half cycle from one stretch to the next.
struct RateCase {
    bool double_speed;
    uint32_t stretch;
};

std::ostream& operator<<(std::ostream& os, const RateCase& c) { return os << (c.double_speed ? "double speed" : "normal speed") << ", stretches of " << c.stretch; }

class AudioSampleRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(AudioSampleRate, Exactly44100PerSecondOfSystemCycles) {
    const RateCase& c = GetParam();
    SampleRecorder recorder;
    AudioMachine machine(GB_MODEL_CGB);
    machine.double_speed = c.double_speed;
    const uint64_t cpu_per_second = c.double_speed ? 2 * 4194304ull : 4194304ull;
    const int seconds = 12;
    for (int second = 1; second <= seconds; ++second) {
        machine.run(cpu_per_second, c.stretch);
        // A second of 4194304 system cycles holds a whole number of samples, so the count is exact
        // at its end and no remainder builds up. Checking after every second shows where a drift
        // starts.
        ASSERT_EQ(recorder.samples.size(), 44100u * second) << "second " << second;
    }
    // The informational cycle count holds system cycles.
    EXPECT_EQ(machine.apu()->cycles_since_power, 4194304u * seconds);
}

// 1 << 30 is more than a second, so run makes one step of the whole second. Lengths 3 and 12345
// are odd and can end a stretch in the middle of a system cycle.
INSTANTIATE_TEST_SUITE_P(Timing, AudioSampleRate,
                         ::testing::Values(RateCase{false, 4}, RateCase{false, 70224}, RateCase{false, 1 << 30},
                                           RateCase{true, 4}, RateCase{true, 3}, RateCase{true, 12345},
                                           RateCase{true, 1 << 30}),
                         quillfire_test::PrintedCaseName());

TEST(AudioTiming, CountdownNamesTheCycleOfTheNextSample) {
    SampleRecorder recorder;
    AudioMachine machine;
    for (int i = 0; i < 500; ++i) {
        // At normal speed a CPU cycle is a system cycle, so the countdown can go to step as it is.
        // The gaps vary between 95 and 96: the first sample comes at cycle 96, the second at 191,
        // because 2 * 4194304 / 44100 is about 190.2.
        uint32_t until = gb_audio_cycles_until_sample(machine.apu());
        ASSERT_GE(until, 1u);
        ASSERT_LE(until, 96u);
        size_t before = recorder.samples.size();
        machine.step(until - 1);
        ASSERT_EQ(recorder.samples.size(), before);
        machine.step(1);
        ASSERT_EQ(recorder.samples.size(), before + 1);
    }
}

TEST(AudioTiming, DoubleSpeedCarriesTheOddCycle) {
    SampleRecorder recorder;
    AudioMachine machine(GB_MODEL_CGB);
    machine.double_speed = true;
    machine.run(2 * 96 - 1, 1);  // 95.5 system cycles
    EXPECT_TRUE(recorder.samples.empty());
    // CPU cycle 192 completes system cycle 96, where the first sample is due. That needs the half
    // cycle to survive from one single-cycle stretch to the next.
    machine.step(1);
    EXPECT_EQ(recorder.samples.size(), 1u);

    AudioMachine odd_start(GB_MODEL_CGB);
    odd_start.double_speed = true;
    odd_start.phase = 1;  // a half cycle carried in
    // The recorder gathers from both machines, so the first machine's sample has to go.
    recorder.samples.clear();
    // The carried half and 191 CPU cycles make 96 system cycles, one CPU cycle sooner than above.
    odd_start.step(2 * 96 - 1);
    EXPECT_EQ(recorder.samples.size(), 1u);
}

// At cycle 2^22 after power-on a sample and the 512th sequencer clock (an
// envelope step) fall on the same cycle: the sample already hears the step.
TEST(AudioTiming, SequencerClockComesBeforeASampleOnTheSameCycle) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.write(0xFF24, 0x77);
    // Channel 1 goes to the left side alone, so the left sample rests on one known amplitude.
    machine.write(0xFF25, 0x10);
    const uint32_t second = 4194304;
    // Eight sequencer clocks of 8192 cycles are left, so the note started below meets a single
    // envelope step, on the very last cycle.
    machine.run(second - 65536 + 100);  // just past the 504th clock, a step 7
    machine.write(0xFF11, 0x80);         // 50 %: position 7 is high
    machine.write(0xFF12, 0xF1);         // volume 15, down every envelope step
    machine.write(0xFF13, 0x00);
    machine.write(0xFF14, 0x80);         // frequency 0: a duty step per 8192 cycles
    // These 65435 cycles hold seven duty steps of 8192, which take the position from 0 to 7, and
    // end one cycle before the sample.
    machine.run(65536 - 100 - 1);
    size_t before = recorder.samples.size();
    // The last step overwrites the filter's memory, so the inputs for the expected result are
    // taken now.
    int32_t previous_in = machine.apu()->filter_left_previous_in;
    int32_t previous_out = machine.apu()->filter_left_previous_out;
    machine.step(1);
    ASSERT_EQ(recorder.samples.size(), before + 1);
    EXPECT_EQ(machine.apu()->ch1_volume, 14);
    EXPECT_EQ(machine.apu()->ch1_duty_position, 7u);
    // Volume 14 times master level 7 + 1 times a scale of 64 is 7168. A sample taken before the
    // envelope step would have volume 15 and give 7680.
    int32_t in = 14 * 8 * 64;
    // The output filter: the change of the input plus 255/256 of the previous output, rounded down
    // by the shift.
    EXPECT_EQ(recorder.samples.back().left, in - previous_in + ((previous_out * 255) >> 8));
}

// Plays the tune cutting the time between writes into stretches of the
// lengths the generator gives.
template <typename NextStretch>
void play_tune(AudioMachine& machine, NextStretch next_stretch) {
    auto wait = [&](uint64_t cycles) {
        while (cycles > 0) {
            uint32_t n = next_stretch();
            if (n > cycles) n = static_cast<uint32_t>(cycles);
            machine.step(n);
            cycles -= n;
        }
    };
    for (const AudioEvent& event : scripted_tune()) {
        wait(event.wait_cpu_cycles);
        if (event.address == TUNE_DIV_ADDRESS) {
            // Resets the fixture's divider along with the unit, so the next stretch starts from 0.
            machine.write_div();
        } else {
            machine.write(event.address, event.value);
        }
    }
    // Time after the last event, so that its effect reaches the samples too.
    wait(TUNE_TAIL_CPU_CYCLES);
}

struct SplitCase {
    bool double_speed;
    uint8_t phase;
    uint32_t seed;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << (c.double_speed ? "double speed" : "normal speed") << ", phase " << int(c.phase) << ", seed " << c.seed; }

class AudioStretchSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(AudioStretchSplit, AnyCutGivesTheSameSamplesAndState) {
    const SplitCase& c = GetParam();
    std::vector<AudioSample> whole;
    std::vector<uint8_t> whole_state;
    {
        // The inner block ends this recorder before the next one starts, as both use the one
        // global pointer.
        SampleRecorder recorder;
        AudioMachine machine(GB_MODEL_CGB);
        machine.double_speed = c.double_speed;
        machine.phase = c.phase;
        // Cut down to the wait, this steps the whole time between two events at once.
        play_tune(machine, [] { return 0xFFFFFFFFu; });
        whole = recorder.samples;
        whole_state = machine.state();
    }
    SampleRecorder recorder;
    AudioMachine machine(GB_MODEL_CGB);
    machine.double_speed = c.double_speed;
    machine.phase = c.phase;
    std::mt19937 random(c.seed);
    // From 1, so a stretch moves time on, to 400, which can span four samples at normal speed.
    std::uniform_int_distribution<uint32_t> length(1, 400);
    play_tune(machine, [&] { return length(random); });
    ASSERT_GT(whole.size(), 8000u);
    EXPECT_EQ(recorder.samples.size(), whole.size());
    EXPECT_TRUE(recorder.samples == whole);
    EXPECT_EQ(machine.state(), whole_state);
}

INSTANTIATE_TEST_SUITE_P(Timing, AudioStretchSplit,
                         ::testing::Values(SplitCase{false, 0, 1}, SplitCase{false, 0, 2}, SplitCase{true, 0, 3},
                                           SplitCase{true, 1, 4}, SplitCase{true, 0, 5}),
                         quillfire_test::PrintedCaseName());

// The bytes of the samples of the tune: any change of the output shows here.
struct GoldenCase {
    bool double_speed;
    // Waits are in CPU cycles, so at double speed the tune lasts half as long and gives about half
    // the samples: 8097 against 16196.
    size_t sample_count;
    uint64_t hash;
};

std::ostream& operator<<(std::ostream& os, const GoldenCase& c) { return os << (c.double_speed ? "double speed" : "normal speed"); }

class AudioGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(AudioGolden, TuneSamplesKeepTheirHash) {
    const GoldenCase& c = GetParam();
    SampleRecorder recorder;
    AudioMachine machine(GB_MODEL_CGB);
    machine.double_speed = c.double_speed;
    play_tune(machine, [] { return 4u; });
    EXPECT_EQ(recorder.samples.size(), c.sample_count);
    // A mismatch prints the new hash, which is the value this table needs after an intended change
    // of the output.
    EXPECT_EQ(hash_samples(recorder.samples), c.hash) << std::hex << "0x" << hash_samples(recorder.samples);
    size_t nonzero = 0;
    for (const AudioSample& s : recorder.samples) nonzero += (s.left != 0 || s.right != 0);
    // Keeps the hash from standing for mostly silent output.
    EXPECT_GT(nonzero, recorder.samples.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Timing, AudioGolden,
                         ::testing::Values(GoldenCase{false, 16196, 0x5DCC449DC34430DFull},
                                           GoldenCase{true, 8097, 0x68F5A9692B64BEA7ull}),
                         quillfire_test::PrintedCaseName());

}  // namespace
