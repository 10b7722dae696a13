// Register file: read masks, power changes, wave RAM access, PCM registers,
// power-on values and the state record.
#include <ostream>

#include "audio_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Drives the sound unit by single register writes and checks what comes back, through the read
// call or straight from the unit's fields. A test builds a fresh AudioMachine, which starts
// powered on with after-boot values, so writes land without a power-on step. Where a channel is
// triggered, its volume or DAC register goes first, because a trigger with the DAC off does not
// start the channel. Time passes only in the fixture's run, so amplitudes and positions stay put
// between a write and the next read.
struct ReadMaskCase {
    uint16_t address;
    uint8_t written;
    uint8_t expected;
};

// The cast prints the byte as a number; a uint8_t would go to the stream as a character.
std::ostream& operator<<(std::ostream& os, const ReadMaskCase& c) { return os << std::hex << c.address << " <= " << int(c.written); }

class AudioReadMask : public ::testing::TestWithParam<ReadMaskCase> {};

// The expected value is the written byte with the register's unreadable bits set: 0x80 to 0xFF11
// gives 0x80 | 0x3F = 0xBF, and 0x40 to 0xFF1C gives 0x40 | 0x9F = 0xDF. A write-only register
// such as 0xFF13 reads 0xFF whatever was written.
TEST_P(AudioReadMask, ReadsBackThroughItsMask) {
    AudioMachine machine;
    const ReadMaskCase& c = GetParam();
    machine.write(c.address, c.written);
    EXPECT_EQ(machine.read(c.address), c.expected) << std::hex << c.address;
}

// Writes of 0x00 show the always-set bits; NRx4 writes avoid a trigger.
INSTANTIATE_TEST_SUITE_P(
    Registers, AudioReadMask,
    ::testing::Values(ReadMaskCase{0xFF10, 0x00, 0x80}, ReadMaskCase{0xFF11, 0x80, 0xBF},
                      ReadMaskCase{0xFF12, 0x5A, 0x5A}, ReadMaskCase{0xFF13, 0x12, 0xFF},
                      ReadMaskCase{0xFF14, 0x40, 0xFF}, ReadMaskCase{0xFF14, 0x07, 0xBF},
                      ReadMaskCase{0xFF15, 0x00, 0xFF}, ReadMaskCase{0xFF16, 0x00, 0x3F},
                      ReadMaskCase{0xFF17, 0xA5, 0xA5}, ReadMaskCase{0xFF18, 0x00, 0xFF},
                      ReadMaskCase{0xFF19, 0x00, 0xBF}, ReadMaskCase{0xFF1A, 0x00, 0x7F},
                      ReadMaskCase{0xFF1B, 0x00, 0xFF}, ReadMaskCase{0xFF1C, 0x00, 0x9F},
                      ReadMaskCase{0xFF1C, 0x40, 0xDF}, ReadMaskCase{0xFF1D, 0x00, 0xFF},
                      ReadMaskCase{0xFF1E, 0x00, 0xBF}, ReadMaskCase{0xFF1F, 0x00, 0xFF},
                      ReadMaskCase{0xFF20, 0x00, 0xFF}, ReadMaskCase{0xFF21, 0x3C, 0x3C},
                      ReadMaskCase{0xFF22, 0x00, 0x00}, ReadMaskCase{0xFF22, 0x9B, 0x9B},
                      ReadMaskCase{0xFF23, 0x00, 0xBF}, ReadMaskCase{0xFF24, 0x00, 0x00},
                      ReadMaskCase{0xFF24, 0x35, 0x35}, ReadMaskCase{0xFF25, 0x00, 0x00},
                      ReadMaskCase{0xFF25, 0x5A, 0x5A}, ReadMaskCase{0xFF27, 0x00, 0xFF},
                      ReadMaskCase{0xFF2F, 0x00, 0xFF}),
    quillfire_test::PrintedCaseName());

TEST(AudioRegisters, PowerOnValuesReadAsAfterBoot) {
    AudioMachine machine;
    const struct {
        uint16_t address;
        uint8_t value;
    } expected[] = {{0xFF10, 0x80}, {0xFF11, 0xBF}, {0xFF12, 0xF3}, {0xFF14, 0xBF}, {0xFF16, 0x3F},
                    {0xFF17, 0x00}, {0xFF19, 0xBF}, {0xFF1A, 0x7F}, {0xFF1C, 0x9F}, {0xFF1E, 0xBF},
                    {0xFF21, 0x00}, {0xFF22, 0x00}, {0xFF23, 0xBF}, {0xFF24, 0x77}, {0xFF25, 0xF3},
                    {0xFF26, 0xF0}};
    for (const auto& e : expected) EXPECT_EQ(machine.read(e.address), e.value) << std::hex << e.address;
    // Step 7 is the one before step 0, so the first sequencer clock after power-on runs step 0.
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 7u);
    EXPECT_EQ(machine.apu()->nominal_cycles_per_sample, 95u);
    // 4194304 / 44100 is about 95.1, so the whole-number field holds 95 while the first sample
    // falls due at cycle 96: 95 * 44100 = 4189500 is still short of 4194304, 96 * 44100 = 4233600
    // is past it.
    EXPECT_EQ(gb_audio_cycles_until_sample(machine.apu()), (0x400000u + 44099u) / 44100u);
}

TEST(AudioRegisters, Nr52ShowsPowerAndEnabledChannels) {
    AudioMachine machine;
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);
    machine.write(0xFF21, 0xF0);
    machine.write(0xFF23, 0x80);
    // 0x80 for power, 0x70 for bits that read as set, 0x01 for channel 1 and 0x08 for channel 4.
    EXPECT_EQ(machine.read(0xFF26), 0xF9);
    // Bits 1 and 2 ask for channels 2 and 3, which were not triggered; a unit that stored them
    // would read 0xFF.
    machine.write(0xFF26, 0x8F);  // low bits are not writable state
    EXPECT_EQ(machine.read(0xFF26), 0xF9);
}

TEST(AudioRegisters, PowerOffClearsRegistersWaveRamAndControl) {
    AudioMachine machine;
    machine.write(0xFF30, 0x12);
    machine.write(0xFF3F, 0xEF);
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x87);
    // Crosses the sequencer clock at 8192 and 105 samples, so the step has left 7 and the counters
    // hold something to clear.
    machine.run(10000);
    machine.write(0xFF26, 0x00);

    const GBApu* apu = machine.apu();
    // 150 is 0x96, the offset of the power byte, so this covers the part of the record in front of
    // it. A field moved across that offset changes what is checked here.
    for (size_t i = 0; i < 150; ++i) EXPECT_EQ(reinterpret_cast<const uint8_t*>(apu)[i], 0) << i;
    EXPECT_EQ(apu->frame_sequencer_step, 7u);
    EXPECT_EQ(apu->cycles_since_power, 0u);
    EXPECT_EQ(apu->sample_accumulator, 0u);
    EXPECT_EQ(apu->last_left, 0);
    // The three fixed bits remain; the power bit and the channel flags are gone.
    EXPECT_EQ(machine.read(0xFF26), 0x70);
    EXPECT_EQ(machine.read(0xFF24), 0x00);
    EXPECT_EQ(machine.read(0xFF25), 0x00);
    EXPECT_EQ(machine.read(0xFF30), 0x00);
    // With the power off no sample is due, and the countdown returns a marker instead of a cycle
    // count.
    EXPECT_EQ(gb_audio_cycles_until_sample(apu), GB_AUDIO_NO_SAMPLE);
}

TEST(AudioRegisters, WritesWhileOffAreIgnoredExceptWaveRam) {
    AudioMachine machine;
    machine.write(0xFF26, 0x00);
    machine.write(0xFF24, 0x77);
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);
    // Wave RAM takes this byte with the power off, and the byte must also survive the power-on
    // below.
    machine.write(0xFF35, 0xA7);
    EXPECT_EQ(machine.read(0xFF24), 0x00);
    EXPECT_EQ(machine.read(0xFF12), 0x00);
    EXPECT_EQ(machine.read(0xFF26), 0x70);
    EXPECT_EQ(machine.read(0xFF35), 0xA7);

    machine.write(0xFF26, 0x80);
    EXPECT_EQ(machine.read(0xFF26), 0xF0);
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 7u);
    EXPECT_EQ(machine.read(0xFF35), 0xA7);
}

TEST(AudioRegisters, StepsWhileOffAreDropped) {
    SampleRecorder recorder;
    AudioMachine machine;
    machine.write(0xFF26, 0x00);
    // With the power on, this would give 1051 samples and 12 sequencer clocks, taking the step
    // from 7 to 3.
    machine.run(100000);
    EXPECT_TRUE(recorder.samples.empty());
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 7u);
    machine.write_div();  // no sequencer clock while off
    EXPECT_EQ(machine.apu()->frame_sequencer_step, 7u);
}

TEST(AudioRegisters, WaveRamWhilePlayingReadsCurrentByteAndDropsWrites) {
    AudioMachine machine;
    // Byte i holds i in both nibbles, so a value read back names the byte it came from.
    for (uint16_t i = 0; i < 16; ++i) machine.write(0xFF30 + i, static_cast<uint8_t>(i * 0x11));
    machine.write(0xFF1A, 0x80);
    machine.write(0xFF1D, 0x00);  // frequency 0: period (2048 - 0) * 2 = 4096
    machine.write(0xFF1E, 0x80);
    EXPECT_EQ(machine.read(0xFF3A), 0x00);  // position 0 is in byte 0
    machine.run(4096 * 5);                   // position 5: byte 2
    EXPECT_EQ(machine.apu()->ch3_wave_position, 5u);
    // While the channel plays, the address within wave RAM does not matter: byte 5 / 2 = 2 answers
    // at both ends of the range.
    EXPECT_EQ(machine.read(0xFF30), 0x22);
    EXPECT_EQ(machine.read(0xFF3F), 0x22);
    machine.write(0xFF34, 0x99);
    machine.write(0xFF1A, 0x00);  // DAC off stops the channel
    // Byte 4 still holds 4 * 0x11, so the write of 0x99 was dropped. With the channel stopped, the
    // address counts again.
    EXPECT_EQ(machine.read(0xFF34), 0x44);
    EXPECT_EQ(machine.read(0xFF30), 0x00);
}

TEST(AudioRegisters, Pcm12And34ShowCurrentAmplitudes) {
    AudioMachine machine;
    EXPECT_EQ(gb_audio_read_pcm12(machine.apu()), 0x00);
    EXPECT_EQ(gb_audio_read_pcm34(machine.apu()), 0x00);

    machine.write(0xFF11, 0xC0);  // 75 %: step 0 low, step 1 high
    machine.write(0xFF12, 0xA0);
    machine.write(0xFF13, 0x00);
    machine.write(0xFF14, 0x87);  // frequency 0x700: period 1024
    machine.write(0xFF16, 0x80);  // 50 %: step 0 high
    machine.write(0xFF17, 0x50);
    machine.write(0xFF19, 0x80);
    // Channel 2 is the high nibble, at volume 5 in a high step. Channel 1 is the low nibble and
    // reads 0 in its low step despite volume 10.
    EXPECT_EQ(gb_audio_read_pcm12(machine.apu()), 0x50);
    // One duty step for channel 1, which is now high. Channel 2 stays in step 0: even with a low
    // frequency byte of 0xFF its period is (2048 - 255) * 4 = 7172 cycles.
    machine.run(1024);
    EXPECT_EQ(gb_audio_read_pcm12(machine.apu()), 0x5A);

    // This has to come before the trigger, as a playing channel drops wave RAM writes. Position 0
    // takes the high nibble, 0xC, and the level halves it to 6.
    machine.write(0xFF30, 0xC3);
    machine.write(0xFF1A, 0x80);
    machine.write(0xFF1C, 0x40);  // level 2: nibble / 2
    machine.write(0xFF1E, 0x80);
    machine.write(0xFF21, 0x70);
    machine.write(0xFF23, 0x80);  // noise register 0x7FFF: bit 0 set, so ch4 reads 0
    EXPECT_EQ(gb_audio_read_pcm34(machine.apu()), 0x06);
    // Setting the field clears bit 0 without letting time pass, so channel 3 keeps its 6 while
    // channel 4 rises to its volume of 7.
    machine.apu()->noise_register = 0x7FFE;
    EXPECT_EQ(gb_audio_read_pcm34(machine.apu()), 0x76);

    machine.write(0xFF26, 0x00);
    EXPECT_EQ(gb_audio_read_pcm12(machine.apu()), 0x00);
    EXPECT_EQ(gb_audio_read_pcm34(machine.apu()), 0x00);
    EXPECT_EQ(gb_audio_read_pcm12(nullptr), 0x00);
}

TEST(AudioRegisters, StateRecordCopiesOnlyWithExactSize) {
    AudioMachine machine;
    machine.write(0xFF12, 0xF0);
    machine.write(0xFF14, 0x80);
    machine.run(5000);
    std::vector<uint8_t> saved = machine.state();
    ASSERT_EQ(saved.size(), 192u);
    // The record is a plain copy of the unit's 192 bytes, so a change in field order or size
    // changes the saved format too.
    EXPECT_EQ(std::memcmp(saved.data(), machine.apu(), 192), 0);

    // One byte longer than the record, so the calls that claim 193 bytes still describe real
    // memory.
    uint8_t buffer[193] = {};
    EXPECT_FALSE(gb_audio_save_state(machine.apu(), buffer, 191));
    EXPECT_FALSE(gb_audio_save_state(machine.apu(), buffer, 193));
    EXPECT_FALSE(gb_audio_save_state(nullptr, buffer, 192));
    EXPECT_FALSE(gb_audio_save_state(machine.apu(), nullptr, 192));
    EXPECT_FALSE(gb_audio_load_state(machine.apu(), buffer, 193));
    EXPECT_FALSE(gb_audio_load_state(machine.apu(), nullptr, 192));

    AudioMachine other;
    ASSERT_TRUE(gb_audio_load_state(other.apu(), saved.data(), saved.size()));
    EXPECT_EQ(other.state(), saved);
}

TEST(AudioRegisters, LastSamplesAreZeroWithoutUnit) {
    // A starting value other than zero shows that the call wrote both outputs.
    int16_t left = 5;
    int16_t right = 5;
    gb_audio_get_samples(nullptr, &left, &right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
}

TEST(AudioRegisters, RestoredStateWithWildValuesStaysInBounds) {
    SampleRecorder recorder;
    AudioMachine machine;
    // Bytes of 0xFF put positions, steps and volumes beyond their normal range. Loading still
    // succeeds, since the contents are not a reason to refuse a record of the right size.
    std::vector<uint8_t> wild(192, 0xFF);
    wild[0x96] = 0x80;  // powered on
    wild[0xA8] = wild[0xA9] = wild[0xAA] = wild[0xAB] = 0;  // accumulator
    ASSERT_TRUE(gb_audio_load_state(machine.apu(), wild.data(), wild.size()));
    machine.apu()->ch4_frequency_timer = 0;
    // 20 stretches of 997 cycles and one of 60, so the ends fall at varied points between samples.
    // No exact output is expected, just that samples still come and that lookups stay inside their
    // tables.
    machine.run(20000, 997);
    EXPECT_FALSE(recorder.samples.empty());
    (void)gb_audio_read(machine.ctx, 0xFF30);
    (void)gb_audio_read_pcm12(machine.apu());
    (void)gb_audio_read_pcm34(machine.apu());
}

}  // namespace
