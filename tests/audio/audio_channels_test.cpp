// Channel behaviour: triggers, length counters, envelopes, the sweep, the
// extra sequencer clock of a DIV write, and channel outputs.
#include <ostream>

#include "audio_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Drives a new AudioMachine in each test through register writes, advances it by cycles, divider
// steps or single sequencer clocks, and compares NR52 status bits, GBApu fields, channel outputs
// or recorded samples. The parameterised suites pair a struct of register values and expected
// results with a stream operator that prints the case. Writes follow a fixed order: the DAC
// register (NRx2, or NR30 for channel 3) comes before the trigger, because a trigger with the DAC
// off leaves the channel disabled. The sequencer starts at step 7, so the first clock performs
// step 0, and the clock counts in the tests rely on that.
struct TriggerCase {
    const char* name;
    uint16_t dac_register;
    uint8_t dac_value;
    uint16_t trigger_register;
    uint8_t nr52_bit;
    bool enabled;
};

// GoogleTest finds this operator by the argument's namespace and prints the case with it; without
// it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TriggerCase& c) { return os << c.name; }

class AudioTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(AudioTrigger, EnablesOnlyWithDacOn) {
    const TriggerCase& c = GetParam();
    AudioMachine machine;
    machine.write(c.dac_register, c.dac_value);
    machine.write(c.trigger_register, 0x80);
    EXPECT_EQ((machine.read(0xFF26) & c.nr52_bit) != 0, c.enabled) << c.name;
}

// For NRx2 the DAC is on when any of the upper five bits is set: 0x08 & 0xF8 is 8, so on, while
// 0x07 & 0xF8 is 0, so off. This means volume 0 with the up bit still counts as on. NR30 looks at
// bit 7 alone, so 0x7F is off.
INSTANTIATE_TEST_SUITE_P(
    Channels, AudioTrigger,
    ::testing::Values(TriggerCase{"ch1 dac on", 0xFF12, 0x08, 0xFF14, 0x01, true},
                      TriggerCase{"ch1 dac off", 0xFF12, 0x07, 0xFF14, 0x01, false},
                      TriggerCase{"ch2 dac on", 0xFF17, 0xF0, 0xFF19, 0x02, true},
                      TriggerCase{"ch2 dac off", 0xFF17, 0x00, 0xFF19, 0x02, false},
                      TriggerCase{"ch3 dac on", 0xFF1A, 0x80, 0xFF1E, 0x04, true},
                      TriggerCase{"ch3 dac off", 0xFF1A, 0x7F, 0xFF1E, 0x04, false},
                      TriggerCase{"ch4 dac on", 0xFF21, 0x0F, 0xFF23, 0x08, true},
                      TriggerCase{"ch4 dac off", 0xFF21, 0x06, 0xFF23, 0x08, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "ch1 dac on"
        // becomes ch1_dac_on.
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

TEST(AudioChannels, TriggerResetsTimersAndLoadsEnvelope) {
    AudioMachine machine;
    machine.write(0xFF12, 0xB5);
    machine.write(0xFF14, 0x80);
    // At frequency 0 a duty step lasts 8192 cycles, so these 3000 leave the frequency timer
    // partway through a step for the second trigger to clear.
    machine.run(3000);
    machine.write(0xFF12, 0xC0);
    machine.write(0xFF14, 0x80);
    const GBApu* apu = machine.apu();
    EXPECT_EQ(apu->ch1_frequency_timer, 0u);
    EXPECT_EQ(apu->ch1_duty_position, 0u);
    // The high nibble of 0xC0 is the volume, 12, and replaces the 11 loaded from 0xB5.
    EXPECT_EQ(apu->ch1_volume, 12);
    EXPECT_EQ(apu->ch1_envelope_timer, 8);  // period 0 loads 8
    // Length was 0 when the channel was first triggered, which loads the full 64. Without length
    // enable nothing counts it down afterwards.
    EXPECT_EQ(apu->ch1_length, 64);

    machine.write(0xFF21, 0x93);
    machine.write(0xFF23, 0x80);
    EXPECT_EQ(apu->noise_register, 0x7FFF);
    EXPECT_EQ(apu->ch4_volume, 9);
    EXPECT_EQ(apu->ch4_envelope_timer, 3);
}

// Channel 1 takes its length from the low six bits of NR11, channel 3 from all eight bits of NR31.
// A trigger reloads a counter only when it stands at 0, so the 2 written here survives.
TEST(AudioChannels, LengthLoadAndTriggerKeepsNonZeroLength) {
    AudioMachine machine;
    machine.write(0xFF11, 0x3E);  // 64 - 62 = 2
    EXPECT_EQ(machine.apu()->ch1_length, 2);
    machine.write(0xFF1B, 0x10);
    EXPECT_EQ(machine.apu()->ch3_length, 256 - 0x10);
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);
    EXPECT_EQ(machine.apu()->ch1_length, 2);
    machine.write(0xFF1A, 0x80);
    // 0 gives the longest length, 256 - 0 = 256, which needs a field wider than eight bits.
    machine.write(0xFF1B, 0x00);
    machine.write(0xFF1E, 0x80);
    EXPECT_EQ(machine.apu()->ch3_length, 256);
}

// Length is clocked on steps 0, 2, 4 and 6. Reaching 0 clears the channel's NR52 bit, provided
// that bit 6 of NRx4 is set.
TEST(AudioChannels, LengthCounterDisablesOnEvenSteps) {
    AudioMachine machine;
    machine.write(0xFF11, 0x3E);  // length 2
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0xC0);  // trigger with length enable
    machine.clock_sequencer_once();  // step 0: length 1
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x01);
    machine.clock_sequencer_once();  // step 1: no length clock
    EXPECT_EQ(machine.apu()->ch1_length, 1);
    machine.clock_sequencer_once();  // step 2: length 0, disabled
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x00);
    EXPECT_EQ(machine.apu()->ch1_length, 0);
}

TEST(AudioChannels, LengthEnableWithoutTriggerStartsCounting) {
    AudioMachine machine;
    machine.write(0xFF21, 0xF0);
    machine.write(0xFF20, 0x3F);  // length 1
    machine.write(0xFF23, 0x80);  // no length enable
    // One whole round passes all four length steps and leaves the counter at 1, because length is
    // not enabled. It also brings the sequencer back to step 7, so the single clock further down
    // is step 0, which does count.
    for (int i = 0; i < 8; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->ch4_length, 1);
    EXPECT_EQ(machine.read(0xFF26) & 0x08, 0x08);
    machine.write(0xFF23, 0x40);  // enable length without a trigger
    machine.clock_sequencer_once();
    EXPECT_EQ(machine.read(0xFF26) & 0x08, 0x00);
}

struct EnvelopeCase {
    uint8_t nrx2;
    int sequencer_clocks;  // whole sequencer periods (8 clocks each)
    int32_t volume;
};

// The casts to int make the bytes print as numbers rather than characters. std::dec has to come
// back before the period count, or 20 would print as 14.
std::ostream& operator<<(std::ostream& os, const EnvelopeCase& c) { return os << "NRx2=" << std::hex << int(c.nrx2) << std::dec << " after " << c.sequencer_clocks << " envelope periods"; }

class AudioEnvelope : public ::testing::TestWithParam<EnvelopeCase> {};

// The envelope is clocked once per round, on step 7, so n rounds of eight clocks give n envelope
// clocks. The high nibble of NRx2 is the starting volume, bit 3 selects up, and the low three bits
// say how many envelope clocks one move takes. 0xF3 therefore stays at 15 after two rounds and
// drops to 14 on the third.
TEST_P(AudioEnvelope, MovesVolumeOnStepSeven) {
    const EnvelopeCase& c = GetParam();
    AudioMachine machine;
    machine.write(0xFF17, c.nrx2);
    machine.write(0xFF19, 0x80);
    for (int i = 0; i < c.sequencer_clocks * 8; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->ch2_volume, c.volume) << std::hex << int(c.nrx2) << " after " << std::dec
                                                   << c.sequencer_clocks;
}

INSTANTIATE_TEST_SUITE_P(Channels, AudioEnvelope,
                         ::testing::Values(EnvelopeCase{0xF1, 1, 14},    // down, period 1
                                           EnvelopeCase{0xF1, 3, 12},
                                           EnvelopeCase{0x21, 5, 0},     // stops at 0
                                           EnvelopeCase{0x29, 3, 5},     // up, period 1
                                           EnvelopeCase{0xE9, 4, 15},    // stops at 15
                                           EnvelopeCase{0xF3, 2, 15},    // period 3: not yet
                                           EnvelopeCase{0xF3, 3, 14},
                                           EnvelopeCase{0xF0, 20, 15},   // period 0: no change
                                           EnvelopeCase{0x88, 20, 8}),   // up with period 0
                         quillfire_test::PrintedCaseName());

TEST(AudioChannels, EnvelopeFollowsNrx2RewrittenAfterTrigger) {
    AudioMachine machine;
    machine.write(0xFF17, 0x81);  // volume 8, down, period 1
    machine.write(0xFF19, 0x80);
    for (int i = 0; i < 8; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->ch2_volume, 7);
    // Direction and period are taken from the register as it stands, but the volume nibble is
    // loaded only by a trigger. Volume goes on from 7 and makes one move up in the next two
    // envelope clocks, to 8; had the write loaded its nibble, it would end at 9.
    machine.write(0xFF17, 0x8A);  // now up with period 2, volume untouched
    for (int i = 0; i < 16; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->ch2_volume, 8);
}

TEST(AudioChannels, DacOnWithZeroVolumeStaysEnabledButSilent) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.power_on_silent();
    machine.write(0xFF11, 0x80);
    // Volume 0 with the up bit set: the DAC is on, yet both halves of the square come out as 0.
    machine.write(0xFF12, 0x08);
    machine.write(0xFF14, 0x87);
    machine.run(70224);
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x01);
    int32_t outputs[4];
    audio_channel_outputs(machine.apu(), outputs);
    EXPECT_EQ(outputs[0], 0);
    // With no samples the loop below would pass without checking anything.
    ASSERT_FALSE(recorder.samples.empty());
    for (const AudioSample& s : recorder.samples) EXPECT_EQ(s, (AudioSample{0, 0}));
}

// The DAC test looks at the written register, still 0x11, and not at the current volume, so fading
// to 0 does not clear the NR52 bit.
TEST(AudioChannels, EnvelopeAtZeroKeepsChannelEnabled) {
    AudioMachine machine;
    machine.write(0xFF12, 0x11);  // volume 1, down, period 1
    machine.write(0xFF14, 0x80);
    for (int i = 0; i < 8; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->ch1_volume, 0);
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x01);
}

// A nonzero shift makes the trigger itself test the next frequency: 2047 + (2047 >> 1) = 3070 is
// above 2047, so the channel goes off before any sequencer clock. The sweep flag is still set,
// since it depends on the period or shift being nonzero.
TEST(AudioChannels, SweepTriggerOverflowDisablesAtOnce) {
    AudioMachine machine;
    machine.write(0xFF10, 0x01);  // period 0, shift 1
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF13, 0xFF);
    machine.write(0xFF14, 0x87);  // frequency 2047
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x00);
    EXPECT_EQ(machine.apu()->sweep_enabled, 1);
}

struct SweepCase {
    const char* name;
    // Bits 4 to 6 are the period, bit 3 subtracts and bits 0 to 2 are the shift: 0x19 is period 1,
    // down, shift 1.
    uint8_t nr10;
    uint16_t frequency;
    int sweep_clocks;  // sequencer steps 2 and 6 passed
    uint16_t expected_frequency;
    bool enabled;
};

std::ostream& operator<<(std::ostream& os, const SweepCase& c) { return os << c.name; }

class AudioSweep : public ::testing::TestWithParam<SweepCase> {};

// The loop stops right on the last sweep step: one sweep clock takes 3 sequencer clocks (steps 0
// to 2), two take 7 (steps 0 to 6). NR10 and NR12 are written before the trigger, which reads
// both.
TEST_P(AudioSweep, UpdatesFrequencyAndChecksOverflow) {
    const SweepCase& c = GetParam();
    AudioMachine machine;
    machine.write(0xFF10, c.nr10);
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF13, static_cast<uint8_t>(c.frequency & 0xFF));
    // The top three frequency bits share NR14 with the trigger: 0x600 is written as 0x00 and then
    // 0x86.
    machine.write(0xFF14, static_cast<uint8_t>(0x80 | (c.frequency >> 8)));
    // Steps 0..7: steps 2 and 6 clock the sweep, so 4 clocks per sweep clock.
    for (int i = 0; i < c.sweep_clocks * 4 - 1; ++i) machine.clock_sequencer_once();
    // The sweep writes its result back into NR13 and NR14, so the frequency is rebuilt from there.
    // The mask drops the trigger and length enable bits.
    uint16_t frequency = static_cast<uint16_t>(machine.apu()->nr13 | ((machine.apu()->nr14 & 7) << 8));
    EXPECT_EQ(frequency, c.expected_frequency) << c.name;
    EXPECT_EQ((machine.read(0xFF26) & 0x01) != 0, c.enabled) << c.name;
}

// Each change is the current frequency shifted right by the shift: 0x100 + 0x80 = 0x180, then
// 0x180 + 0xC0 = 0x240. With period 2 the first sweep clock only counts down, and with shift 0
// nothing is written back.
INSTANTIATE_TEST_SUITE_P(
    Channels, AudioSweep,
    ::testing::Values(SweepCase{"up_period1", 0x11, 0x100, 1, 0x180, true},
                      SweepCase{"up_period1_twice", 0x11, 0x100, 2, 0x240, true},
                      SweepCase{"down_period1", 0x19, 0x400, 1, 0x200, true},
                      SweepCase{"period2_waits", 0x21, 0x100, 1, 0x100, true},
                      SweepCase{"period2_second", 0x21, 0x100, 2, 0x180, true},
                      SweepCase{"shift0_no_change", 0x10, 0x100, 3, 0x100, true},
                      // 0x600 + 0x300 = 0x900 already overflows at the trigger
                      SweepCase{"overflow_at_trigger", 0x11, 0x600, 1, 0x600, false},
                      // 0x500 -> 0x780 written; the second check 0x780 + 0x3C0 overflows
                      SweepCase{"overflow_second_check", 0x11, 0x500, 1, 0x780, false}),
    quillfire_test::PrintedCaseName());

// The check at the trigger passes, 0x400 + 0x100 = 0x500. The 64 clocks then pass 16 sweep steps,
// none of which may write a frequency.
TEST(AudioChannels, SweepPeriodZeroNeverChangesFrequency) {
    AudioMachine machine;
    machine.write(0xFF10, 0x02);  // period 0, shift 2: checked at trigger only
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF13, 0x00);
    machine.write(0xFF14, 0x84);
    for (int i = 0; i < 64; ++i) machine.clock_sequencer_once();
    EXPECT_EQ(machine.apu()->nr13, 0x00);
    EXPECT_EQ(machine.apu()->nr14 & 7, 4);
    EXPECT_EQ(machine.read(0xFF26) & 0x01, 0x01);
}

struct DivResetCase {
    bool double_speed;
    uint16_t divider;
    uint32_t expected_step;
};

std::ostream& operator<<(std::ostream& os, const DivResetCase& c) { return os << (c.double_speed ? "double speed" : "normal speed") << " divider=" << std::hex << c.divider; }

class AudioDivReset : public ::testing::TestWithParam<DivResetCase> {};

// The sequencer advances when one divider bit falls: bit 12 at normal speed, bit 13 at double
// speed. A DIV write clears the divider, so it makes that edge at once if the bit was set, and
// step 7 wraps to 0.
TEST_P(AudioDivReset, ClocksSequencerWhenItsBitIsSet) {
    const DivResetCase& c = GetParam();
    AudioMachine machine(GB_MODEL_CGB);
    // Set before stepping, because 0x3FFF at normal speed would already pass a falling edge of bit
    // 12 at 0x2000.
    machine.double_speed = c.double_speed;
    machine.step(c.divider);  // from divider 0; no edge before the value
    ASSERT_EQ(machine.apu()->frame_sequencer_step, 7u);
    machine.write_div();
    EXPECT_EQ(machine.apu()->frame_sequencer_step, c.expected_step);
}

// 0x1000 has bit 12 set but bit 13 clear, so the same divider clocks the sequencer at normal speed
// and leaves it at 7 at double speed.
INSTANTIATE_TEST_SUITE_P(Channels, AudioDivReset,
                         ::testing::Values(DivResetCase{false, 0x1000, 0}, DivResetCase{false, 0x0FFF, 7},
                                           DivResetCase{false, 0x1FFF, 0}, DivResetCase{true, 0x1000, 7},
                                           DivResetCase{true, 0x2000, 0}, DivResetCase{true, 0x3FFF, 0}),
                         quillfire_test::PrintedCaseName());

TEST(AudioChannels, SequencerClocksOnDividerEdgesAfterDivWrite) {
    AudioMachine machine;
    // Bit 12 is set at 0x1800 and has not fallen yet. After the write the count restarts from 0,
    // so the next edge is a full 8192 cycles away.
    machine.step(0x1800);
    machine.write_div();  // extra clock: step 0
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 0u);
    machine.step(8191);
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 0u);
    machine.step(1);
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 1u);
}

TEST(AudioChannels, WaveLevelTwoGivesMinusEightToMinusOne) {
    AudioMachine machine;
    for (uint16_t i = 0; i < 8; ++i) {
        // Each half of wave RAM holds the nibbles 0 to 15 in order, high nibble first: bytes 0x01,
        // 0x23 up to 0xEF.
        machine.write(0xFF30 + i, static_cast<uint8_t>(((2 * i) << 4) | (2 * i + 1)));
        machine.write(0xFF38 + i, static_cast<uint8_t>(((2 * i) << 4) | (2 * i + 1)));
    }
    machine.write(0xFF1A, 0x80);
    machine.write(0xFF1C, 0x40);
    machine.write(0xFF1D, 0x00);
    // (2048 - 0x700) * 2 = 512 cycles per nibble, so every run below moves on by exactly one
    // position. Outputs are read before the run, which makes the first one position 0.
    machine.write(0xFF1E, 0x87);  // frequency 0x700: period 512
    std::vector<int32_t> seen;
    for (int position = 0; position < 32; ++position) {
        int32_t outputs[4];
        audio_channel_outputs(machine.apu(), outputs);
        seen.push_back(outputs[2]);
        machine.run(512, 512);
    }
    for (int position = 0; position < 32; ++position) {
        // The nibble is halved by the level and then centred by subtracting 8. Position 21 plays
        // nibble 5: 5 / 2 = 2, and 2 - 8 = -6.
        EXPECT_EQ(seen[position], (position % 16) / 2 - 8) << position;
    }
}

struct WaveLevelCase {
    uint8_t nr32;
    int32_t output;  // of nibble 0xF
};

std::ostream& operator<<(std::ostream& os, const WaveLevelCase& c) { return os << "NR32=" << std::hex << int(c.nr32); }

class AudioWaveLevel : public ::testing::TestWithParam<WaveLevelCase> {};

TEST_P(AudioWaveLevel, ShiftsTheNibble) {
    AudioMachine machine;
    // Without any run the channel stays at position 0, so only the high nibble of the first byte
    // is heard.
    machine.write(0xFF30, 0xF0);
    machine.write(0xFF1A, 0x80);
    machine.write(0xFF1C, GetParam().nr32);
    machine.write(0xFF1E, 0x80);
    int32_t outputs[4];
    audio_channel_outputs(machine.apu(), outputs);
    EXPECT_EQ(outputs[2], GetParam().output);
}

// Nibble 15 is shifted first and centred afterwards: 15 - 8 = 7, 7 - 8 = -1, 3 - 8 = -5. Level 0
// is silence and gives 0, not -8.
INSTANTIATE_TEST_SUITE_P(Channels, AudioWaveLevel,
                         ::testing::Values(WaveLevelCase{0x00, 0}, WaveLevelCase{0x20, 7}, WaveLevelCase{0x40, -1},
                                           WaveLevelCase{0x60, -5}),
                         quillfire_test::PrintedCaseName());

TEST(AudioChannels, NoiseRegisterFollowsItsFeedback) {
    AudioMachine machine;
    machine.write(0xFF21, 0xF0);
    machine.write(0xFF22, 0x00);  // divisor 8
    machine.write(0xFF23, 0x80);
    machine.run(8 * 3, 8);
    // 0x7FFF: feedback 0 three times: 0x3FFF, 0x1FFF, 0x0FFF
    EXPECT_EQ(machine.apu()->noise_register, 0x0FFF);

    machine.write(0xFF22, 0x08);  // 7-bit mode copies feedback to bit 6
    // The trigger refills the register to 0x7FFF. One shift gives 0x3FFF, and the feedback of 0
    // also clears bit 6, which leaves 0x3FBF.
    machine.write(0xFF23, 0x80);
    machine.run(8, 8);
    EXPECT_EQ(machine.apu()->noise_register, 0x3FBF);
}

TEST(AudioChannels, NoisePeriodUsesDivisorAndShift) {
    AudioMachine machine;
    machine.write(0xFF21, 0xF0);
    // Divisor code 5 stands for 5 * 16 = 80, and the high nibble is the shift. The register must
    // hold still for 319 cycles and move on the 320th, with nothing left in the timer.
    machine.write(0xFF22, 0x25);  // divisor 80 << 2 = 320
    machine.write(0xFF23, 0x80);
    machine.run(319, 319);
    EXPECT_EQ(machine.apu()->noise_register, 0x7FFF);
    machine.run(1, 1);
    EXPECT_EQ(machine.apu()->noise_register, 0x3FFF);
    EXPECT_EQ(machine.apu()->ch4_frequency_timer, 0u);
}

TEST(AudioChannels, PanningAndMasterVolumeShapeTheMix) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.write(0xFF24, 0x70);  // left x8, right x1
    // The high nibble of NR51 routes to the left and the low nibble to the right, with one bit per
    // channel.
    machine.write(0xFF25, 0x12);  // ch1 left only, ch2 right only
    machine.write(0xFF11, 0xC0);  // 75 %: step 0 low
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);
    machine.write(0xFF16, 0x80);  // 50 %: step 0 high
    machine.write(0xFF17, 0x30);
    machine.write(0xFF19, 0x80);
    // 4194304 / 44100 is about 95.1, so 96 cycles are the fewest that yield a sample.
    machine.run(96, 1);
    ASSERT_EQ(recorder.samples.size(), 1u);
    // First sample after a reset filter: out = in.
    EXPECT_EQ(recorder.samples[0].left, -15 * 8 * 64);
    EXPECT_EQ(recorder.samples[0].right, 3 * 1 * 64);
}

TEST(AudioChannels, DcFilterDecaysAConstantInput) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.write(0xFF25, 0x11);
    machine.write(0xFF24, 0x77);
    machine.write(0xFF11, 0x80);  // 50 %
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);  // frequency 0: step 0 lasts 8192 cycles
    machine.run(96 * 3, 1);
    ASSERT_EQ(recorder.samples.size(), 3u);
    // The filter adds the change of the input to 255/256 of its last output. With a constant input
    // only the decay remains: 7680, 7650, 7620.
    int32_t in = 15 * 8 * 64;
    int32_t first = in;
    int32_t second = (first * 255) >> 8;
    int32_t third = (second * 255) >> 8;
    EXPECT_EQ(recorder.samples[0].left, first);
    EXPECT_EQ(recorder.samples[1].left, second);
    EXPECT_EQ(recorder.samples[2].right, third);
}

TEST(AudioChannels, DcFilterFloorsNegativeOutputs) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.write(0xFF25, 0x10);
    machine.write(0xFF24, 0x00);
    machine.write(0xFF11, 0x00);  // 12.5 %: step 0 low
    machine.write(0xFF12, 0x10);  // volume 1
    machine.write(0xFF14, 0x80);
    machine.run(96 * 2, 1);
    ASSERT_EQ(recorder.samples.size(), 2u);
    EXPECT_EQ(recorder.samples[0].left, -64);
    // -64 * 255 / 256 is -63.75. The shift rounds down to -64, where a division would cut it to
    // -63, so this output stays put.
    EXPECT_EQ(recorder.samples[1].left, -64);  // floor(-64 * 255 / 256) = -64
}

}  // namespace
