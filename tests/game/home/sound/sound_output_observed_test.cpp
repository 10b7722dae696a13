// The sound register writes of the driver, frame by frame, in their order:
// note output and volume writes, rests, vibrato, the wave channel's loads,
// restarts and fade, and the claim of a channel by the lowest busy slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "sound_run.h"

namespace {

using namespace quillfire_test;
using Writes = std::vector<Access>;

// Only the writes to one register.
std::vector<uint8_t> values_written(const Writes& writes, uint16_t address) {
    // The values keep their write order and repeats, so a test can check both how often and with
    // what a register was written. A register left alone gives an empty vector, which is different
    // from one written with $00.
    std::vector<uint8_t> values;
    for (const Access& a : writes) {
        if (a.address == address) values.push_back(a.value);
    }
    return values;
}

// The row index is the pattern number, so the empty rows hold the places of 1, 2 and 4 and would
// expect sixteen zero bytes. `pattern` must lie in 0 to 5, as nothing checks it. The bytes go to
// wave RAM in rising address order, which the comparisons in the tests depend on.
Writes wave_pattern_writes(int pattern) {
    static const uint8_t patterns[][16] = {
        {0x00, 0x01, 0x12, 0x35, 0x8A, 0xCD, 0xEE, 0xFF, 0xFF, 0xFE, 0xED, 0xCA, 0x85, 0x32, 0x11, 0x00},
        {},
        {},
        {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00},
        {},
        {0xFF, 0xFF, 0xEE, 0xCA, 0x53, 0x11, 0x00, 0x00, 0x00, 0x00, 0x11, 0x35, 0xAC, 0xEE, 0xFF, 0xFF},
    };
    Writes writes;
    for (int i = 0; i < 16; ++i) writes.push_back({uint16_t(WAVE_RAM + i), patterns[pattern][i]});
    return writes;
}

// Lets the expected writes of a frame be put together as the writes before a pattern load, its
// sixteen bytes and the writes after it.
Writes joined(std::initializer_list<Writes> parts) {
    Writes all;
    for (const Writes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// NR51 is written even when nothing plays, so the expected lists below end with it. It has one bit
// per channel in each nibble, one nibble per output side: $11 is pulse 1, $44 the wave channel and
// $88 noise on both sides.
TEST(SoundOutput, WithEverySlotFreeOnlyNr51IsWritten) {
    SoundRun run;
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x00}}));
}

// Volume $F0 is written as $F8, an equal read-back is skipped, $00 is written as $08.
TEST(SoundOutput, PulseNotesAndVolumeWrites) {
    SoundRun run;
    // At tempo 0 a length of 1 lasts one frame, so each run.frame() below meets the next note.
    run.start(2, PULSE1, "tempo 0\nduty 2\nvolume 15\nnote C4 1\nnote D4 1\nvolume 0\nnote E4 1\nend");
    // A volume write is three writes: NR12, then NR14 and NR11 from what the slot holds at that
    // time. Before the first note these are still $00; the note's own registers follow. NR11 gets
    // duty 2 ($80) with the length bits full ($BF), then $80 once NR14 has started the note.
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0xF8},
                                   {NR14, 0x00},
                                   {NR11, 0x00},
                                   {NR10, 0x00},
                                   {NR13, 0x83},
                                   {NR11, 0xBF},
                                   {NR14, 0x87},
                                   {NR11, 0x80},
                                   {NR51, 0x11}}));
    // D4 has the same volume as C4, and NR12 still reads $F8, so the three volume writes drop out
    // and only the note's registers remain.
    EXPECT_EQ(run.frame(),
              (Writes{{NR10, 0x00}, {NR13, 0x91}, {NR11, 0xBF}, {NR14, 0x87}, {NR11, 0x80}, {NR51, 0x11}}));
    // The volume writes come before the new pitch, so NR14 gets the $87 left by D4. With the upper
    // five bits of NR12 clear the hardware turns the channel's DAC off; $08 is volume 0 with the
    // DAC still on.
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0x08},
                                   {NR14, 0x87},
                                   {NR11, 0x80},
                                   {NR10, 0x00},
                                   {NR13, 0x9D},
                                   {NR11, 0xBF},
                                   {NR14, 0x87},
                                   {NR11, 0x80},
                                   {NR51, 0x11}}));
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x00}})) << "the end takes pulse 1 off the outputs";
}

TEST(SoundOutput, AVolumeWithAPeriodIsWrittenAsItIs) {
    // A period fills the low three bits, and bit 3 is then not added: period 3 gives $F3, while a
    // plain volume 15 gives $F8.
    for (const int period : {3, 4, 2}) {
        SoundRun run;
        run.start(3, PULSE2, "envelope 15 down " + std::to_string(period) + "\nnote C4 1\nend");
        const std::vector<uint8_t> nr22 = values_written(run.frame(), NR22);
        // Stops the test here, as nr22[0] on an empty vector would be undefined.
        ASSERT_FALSE(nr22.empty());
        EXPECT_EQ(nr22[0], 0xF0 | period);
    }
}

TEST(SoundOutput, ARestSilencesOnceAndThenWritesNothing) {
    SoundRun run;
    run.start(2, PULSE1, "tempo 0\nvolume 15\nnote C4 1\nrest 3\nend");
    run.frame();
    // The rest sets volume 0 and triggers the channel, since NR12 takes effect on a trigger. The
    // slot stays busy while it rests, so NR51 keeps $11.
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0x08}, {NR14, 0x80}, {NR11, 0x00}, {NR51, 0x11}}));
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}})) << "NR12 reads back $08";
}

struct VibratoCase {
    const char* name;
    std::string vibrato;
    int first_frame;  // the first frame that writes NR13 on its own
    uint8_t nr13;
};

// Each case is played on pulse 1 over a long C4, whose low frequency byte without vibrato is $83.
class SoundVibrato : public testing::TestWithParam<VibratoCase> {};

TEST_P(SoundVibrato, WritesTheLowFrequencyByteOnly) {
    const VibratoCase& c = GetParam();
    SoundRun run;
    run.start(2, PULSE1, "tempo 0\nvolume 15\nstart:\n" + c.vibrato + "\nnote C4 20\nend");
    run.frame();
    // Frame 1 was the note-on above, so the count starts at 2. A case with first_frame 2 skips
    // this loop; with 6, frames 2 to 5 must write NR51 alone.
    for (int frame = 2; frame < c.first_frame; ++frame) EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}})) << frame;
    // Three equal frames show that the offset is taken from the note's own pitch and does not add
    // up: row 5 gives $81 each time, not $81, $7F, $7D.
    for (int frame = c.first_frame; frame < c.first_frame + 3; ++frame) {
        EXPECT_EQ(run.frame(), (Writes{{NR13, c.nr13}, {NR51, 0x11}})) << frame;
    }
}

// Against the $83 of C4, row 5 is an offset of -2 and row 7 of +2. Rows 8 to 14 leave the pitch as
// it is, yet NR13 is still written in each frame checked.
INSTANTIATE_TEST_SUITE_P(
    Rows, SoundVibrato,
    testing::Values(VibratoCase{"Row5", "vibrato 5 0", 2, 0x81},
                    VibratoCase{"Row5AfterFourTicks", "vibrato 5 2", 6, 0x81},
                    VibratoCase{"Row7", "vibrato 7 0", 2, 0x85}, VibratoCase{"Row8", "vibrato 8 0", 2, 0x83},
                    VibratoCase{"Row9", "vibrato 9 0", 2, 0x83}, VibratoCase{"Row10", "vibrato 10 0", 2, 0x83},
                    VibratoCase{"Row11", "vibrato 11 0", 2, 0x83}, VibratoCase{"Row12", "vibrato 12 0", 2, 0x83},
                    VibratoCase{"Row13", "vibrato 13 0", 2, 0x83}, VibratoCase{"Row14", "vibrato 14 0", 2, 0x83}),
    [](const testing::TestParamInfo<VibratoCase>& info) { return info.param.name; });

TEST(SoundVibrato, NoiseGetsNone) {
    for (const char* vibrato : {"vibrato 5 0", "vibrato 0 0"}) {
        SoundRun run;
        run.start(5, NOISE, std::string("tempo 0\nvolume 15\nstart:\n") + vibrato + "\nnoise 4 20\nend");
        run.frame();
        // On pulse 1 the same "vibrato 5 0" writes NR13 from the second frame; here that frame
        // must hold nothing but NR51.
        EXPECT_EQ(run.frame(), (Writes{{NR51, 0x88}})) << vibrato;
    }
}

// The rows that change with the phase, the low nibble of the driver's frame
// count, here from a count of $F0 on.
TEST(SoundVibrato, ThePhaseIsTheLowNibbleOfTheFrameCount) {
    // Signed offsets to the low frequency byte, one row per vibrato number and one column per
    // phase.
    static const int8_t rows[4][16] = {
        {0, 0, 1, 1, 0, 0, -1, -1, 0, 0, 1, 1, 0, 0, -1, -1},
        {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, -1, -1, -1, -1},
        {0, 1, 2, 1, 0, -1, -2, -1, 0, 1, 2, 1, 0, -1, -2, -1},
        {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, -1, -1, -2, -2, -1, -1},
    };
    for (int row = 0; row < 4; ++row) {
        SoundRun run;
        run.start(2, PULSE1, "tempo 0\nvolume 15\nstart:\nvibrato " + std::to_string(row) + " 0\nnote C4 40\nend");
        run.frame();
        // Set after the note-on frame, which would otherwise move the count on. The driver counts
        // before it takes the phase, so $EF becomes $F0, phase 0, in the first frame of the loop,
        // and sixteen frames end at $FF.
        run.pair.both([](GuestMachine& m) { m.write8(SND_FRAME, 0xEF); });
        for (int phase = 0; phase < 16; ++phase) {
            // Row 2 at phase 6 has offset -2, so $83 becomes $81. An offset of 0 is written too,
            // as $83.
            EXPECT_EQ(run.frame(), (Writes{{NR13, uint8_t(0x83 + rows[row][phase])}, {NR51, 0x11}}))
                << "row " << row << " phase " << phase;
        }
        EXPECT_EQ(run.byte(SND_FRAME), 0xFF);
    }
}

// The second wave note only changes the pitch; after a rest the note restarts the channel.
TEST(SoundWave, RestartsOnlyWhenTheChannelHasStopped) {
    SoundRun run;
    run.start(4, WAVE, "tempo 0\nwave 2\npattern 3\nnote C4 1\nnote D4 1\nrest 1\nnote E4 1\nend");
    // The load turns the channel off through NR30, fills wave RAM and turns it on again, before
    // the note's registers. NR34 $87 has the trigger bit 7 set.
    EXPECT_EQ(
        run.frame(),
        joined({{{NR30, 0x00}},
                wave_pattern_writes(3),
                {{NR30, 0x80}, {NR32, 0x20}, {NR33, 0x83}, {NR31, 0x00}, {NR34, 0x87}, {NR31, 0xC0}, {NR51, 0x44}}}));
    // NR34 is $07: the high frequency bits are the same but bit 7 is clear, so the running wave is
    // not restarted.
    EXPECT_EQ(
        run.frame(),
        (Writes{{NR30, 0x80}, {NR32, 0x20}, {NR33, 0x91}, {NR31, 0x00}, {NR34, 0x07}, {NR31, 0xC0}, {NR51, 0x44}}));
    // The rest stops the channel at NR30, which is what makes the next note trigger again.
    EXPECT_EQ(run.frame(), (Writes{{NR30, 0x00}, {NR51, 0x44}}));
    // The channel is first muted through NR32, then switched on and triggered with $87. Pattern 3
    // is still in wave RAM, so no bytes are loaded.
    EXPECT_EQ(run.frame(), (Writes{{NR32, 0x08},
                                   {NR34, 0x80},
                                   {NR31, 0xC0},
                                   {NR30, 0x80},
                                   {NR32, 0x20},
                                   {NR33, 0x9D},
                                   {NR31, 0x00},
                                   {NR34, 0x87},
                                   {NR31, 0xC0},
                                   {NR51, 0x44}}));
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x00}}));
}

TEST(SoundWave, APatternChangeLoadsBeforeTheNextNote) {
    SoundRun run;
    run.start(4, WAVE, "tempo 0\nwave 2\npattern 3\nnote C4 1\npattern 0\nnote C4 1\nend");
    run.frame();
    // The pitch is the same as before, but the load has stopped the channel, so NR34 carries the
    // trigger bit here, unlike a note change without a load.
    EXPECT_EQ(
        run.frame(),
        joined({{{NR30, 0x00}},
                wave_pattern_writes(0),
                {{NR30, 0x80}, {NR32, 0x20}, {NR33, 0x83}, {NR31, 0x00}, {NR34, 0x87}, {NR31, 0xC0}, {NR51, 0x44}}}));
    EXPECT_EQ(run.byte(SND_WAVE_LOADED), 0);
}

struct FadeCase {
    const char* name;
    std::string header;
    // The positions must rise, because the test only runs forward.
    std::vector<std::pair<int, uint8_t>> levels;  // note_frames p and the NR32 value of the frame that uses it
};

class SoundWaveFade : public testing::TestWithParam<FadeCase> {};

TEST_P(SoundWaveFade, LevelByCurvePosition) {
    const FadeCase& c = GetParam();
    SoundRun run;
    run.start(4, WAVE, "tempo 0\n" + c.header + "\npattern 0\nnote C4 255\nend");
    run.frame(false);
    // The position the next frame will use; the frame above was the note-on.
    int p = 0;
    for (const auto& [frames, level] : c.levels) {
        // Runs the frames between two entries unchecked. In Length16, after p = 0 has been
        // checked, it passes 1 and 2, and the checked frame is p = 3.
        for (; p < frames; ++p) run.frame(false);
        // Expects exactly one NR32 write, also where the level has not changed since the frame
        // before.
        EXPECT_EQ(values_written(run.frame(false), NR32), (std::vector<uint8_t>{level})) << "p = " << frames;
        ++p;
    }
}

// In NR32 $20 is full level, $40 half, $60 a quarter and $00 mute. The level drops after each
// quarter of the length: every 4 frames for 16, and at 36 = 3 * 12 for the last step of 48. Length
// $80 is mute at 127 and back at full level from 128, and $FF stays at full level at the positions
// checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundWaveFade,
    testing::Values(FadeCase{"Length16",
                             "fade 16\nwave 2",
                             {{0, 0x20},
                              {3, 0x20},
                              {4, 0x40},
                              {7, 0x40},
                              {8, 0x60},
                              {11, 0x60},
                              {12, 0x00},
                              {15, 0x00},
                              {16, 0x00},
                              {20, 0x00}}},
                    FadeCase{"Length48", "fade 48\nwave 2", {{35, 0x60}, {36, 0x00}, {47, 0x00}, {48, 0x00}}},
                    FadeCase{"Length80", "fade $80\nwave 2", {{127, 0x00}, {128, 0x20}, {140, 0x20}}},
                    FadeCase{"LengthFF", "fade $FF\nwave 2", {{0, 0x20}, {100, 0x20}, {200, 0x20}}},
                    FadeCase{"HalfLevelFromTheFourthStep", "fade 16\nwave 4", {{4, 0x40}, {7, 0x40}, {8, 0x60}}},
                    FadeCase{"SilentNoteGetsFullLevel", "fade 16\nvolume 0", {{0, 0x20}, {4, 0x40}}}),
    [](const testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

TEST(SoundWaveFade, AHalfLevelNoteWritesNothingAboveItsLevel) {
    SoundRun run;
    run.start(4, WAVE, "tempo 0\nfade 16\nwave 4\npattern 0\nnote C4 255\nend");
    run.frame();
    // "Above" means louder, not a larger number. This is why the half-level case in the table
    // starts at p = 4.
    EXPECT_EQ(values_written(run.frame(), NR32), std::vector<uint8_t>{}) << "q = 0: $20 is above the note's $40";
}

// An effect on the wave channel ends; the music slot on it gets its own pattern back.
TEST(SoundWave, TheMusicsPatternComesBackAfterAnEffect) {
    // Pattern 5 differs from the music's and must be replaced after the effect; pattern 3 is the
    // same one, so a reload would be needless.
    for (const int effect_pattern : {5, 3}) {
        SoundRun run;
        run.start(0, WAVE, "tempo 0\nwave 2\npattern " + std::to_string(effect_pattern) + "\nnote C4 1\nend");
        run.start(4, WAVE, "tempo 0\nwave 2\npattern 3\nnote C4 8\nnote D4 8\nend", SoundRun::default_address(1));
        const Writes first = run.frame();
        EXPECT_EQ(std::count(first.begin(), first.end(), Access{NR30, 0x00}), 1) << "only the effect loads";
        // The music's pattern command was read while the effect held the channel: it loaded
        // nothing, but the slot keeps the number for the reload.
        EXPECT_EQ(run.field(4, SWEEP_WAVE), 3);
        // The effect's note lasted one frame, so this frame reaches its end.
        run.frame();
        EXPECT_EQ(run.byte(SND_WAVE_RELOAD), 0xFF);
        const Writes third = run.frame();
        if (effect_pattern == 5) {
            // The load puts pattern 3 back and clears the reload flag, but NR51 stays $00: the
            // music's C4 is still running and the slot is heard only from its next note.
            EXPECT_EQ(third, joined({{{NR32, 0x08}, {NR34, 0x00}, {NR31, 0xC0}, {NR30, 0x00}},
                                     wave_pattern_writes(3),
                                     {{NR30, 0x80}, {NR51, 0x00}}}));
            EXPECT_EQ(run.byte(SND_WAVE_RELOAD), 0x00);
            EXPECT_EQ(run.byte(SND_WAVE_LOADED), 3);
        } else {
            // Wave RAM already holds pattern 3, so only the channel is silenced. The flag is
            // cleared by a load, and without one it keeps $FF.
            EXPECT_EQ(third, (Writes{{NR32, 0x08}, {NR34, 0x00}, {NR31, 0xC0}, {NR51, 0x00}})) << "already loaded";
            EXPECT_EQ(run.byte(SND_WAVE_RELOAD), 0xFF);
        }
    }
}

struct ClaimCase {
    const char* name;
    // low_slot must be the smaller number, as it is the one expected to hold the channel.
    int low_slot, high_slot;
    uint8_t channel;
    std::string low, high;  // the high slot's fourth event is its first heard
    uint16_t frequency_register;
    uint8_t heard;
    uint8_t nr51;
    // Counts the commands as well as the notes: three commands and three unheard notes give 6 in
    // the first case, two and three give 5 in the second.
    uint16_t events_read;  // the high slot's event index after three frames
};

class SoundClaim : public testing::TestWithParam<ClaimCase> {};

// The higher slot writes nothing while the lower one plays on the channel,
// in the frame of its end too, and is heard from its next note.
TEST_P(SoundClaim, TheLowerSlotHoldsTheChannel) {
    const ClaimCase& c = GetParam();
    // `alone` plays only the lower slot's tune and serves as the reference. The two runs must
    // advance by the same number of frames, or the comparison would be between different moments.
    SoundRun alone, both;
    alone.start(c.low_slot, c.channel, c.low);
    both.start(c.low_slot, c.channel, c.low);
    both.start(c.high_slot, c.channel, c.high, SoundRun::default_address(1));
    // The lower tune has a note of two frames and its end in the third. Equal lists in all three
    // show that the higher slot added no write.
    for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(both.frame(), alone.frame()) << "frame " << frame;
    EXPECT_EQ(both.event_index(c.high_slot), c.events_read) << "its events went on";
    EXPECT_EQ(both.field(c.high_slot, FREQ_LO), 0x00) << "its notes set no frequency";
    const Writes fourth = both.frame();
    // The reference has no busy slot left, so what `both` writes beyond NR51 in this frame comes
    // from the higher slot.
    EXPECT_EQ(alone.frame(), (Writes{{NR51, 0x00}}));
    // back() below needs at least one write.
    ASSERT_FALSE(fourth.empty());
    EXPECT_EQ(values_written(fourth, c.frequency_register), std::vector<uint8_t>{c.heard});
    EXPECT_EQ(fourth.back(), (Access{NR51, c.nr51}));
}

// The rule goes by slot number, so it holds between slots 0 and 1 just as between 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundClaim,
    testing::Values(ClaimCase{"MusicUnderAnEffect", 0, 2, PULSE1, "tempo 0\nvolume 15\nnote C4 2\nend",
                              "tempo 0\nvolume 10\nstart:\nvolume 5\nnote E4 1\nnote F4 1\nnote G4 1\nnote A4 1\nend",
                              NR13, 0xB6, 0x11, 6},
                    ClaimCase{"TwoEffectsOnNoise", 0, 1, NOISE, "tempo 0\nvolume 15\nnoise 5 2\nend",
                              "tempo 0\nvolume 9\nnoise 7 1\nnoise 8 1\nnoise 9 1\nnoise 10 1\nend", NR43, 0x33, 0x88,
                              5}),
    [](const testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

// Curve 1 (F1 D0 B0 90 70 50 30 15 ...) over 16 frames at volume 15: the first
// step at note-on; steps without bit 0 write only when the direction bit
// differs; step $15 at q = 7 writes level 1 without a period, $10 as $18.
TEST(SoundCurve, TheStepsOfCurveOne) {
    SoundRun run;
    run.start(2, PULSE1, "tempo 0\nvolume 15\nstart:\ncurve 1 16\nnote C4 40\nend");
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0xF1},
                                   {NR14, 0x00},
                                   {NR11, 0x00},
                                   {NR10, 0x00},
                                   {NR13, 0x83},
                                   {NR11, 0x3F},
                                   {NR14, 0x87},
                                   {NR11, 0x00},
                                   {NR51, 0x11}}));
    // $F1 is already in NR12, and $D0 to $30 have bit 0 clear and the same direction bit 3, so
    // none of them is written. The hardware's own envelope, down with period 1, lowers the level
    // meanwhile.
    for (int q = 0; q < 7; ++q) EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}})) << "q = " << q;
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0x18}, {NR14, 0x87}, {NR11, 0x00}, {NR51, 0x11}})) << "q = 7";
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}})) << "q = 8: the same value";
}

TEST(SoundCurve, ACurveOfLengthZeroWritesNoVolumeAtNoteOn) {
    SoundRun run;
    run.start(2, PULSE1, "tempo 0\nvolume 15\nstart:\ncurve 1 0\nnote C4 40\nend");
    // NR12 and the two writes that go with it are absent although the volume is 15; the note is
    // still triggered through NR14.
    EXPECT_EQ(run.frame(),
              (Writes{{NR10, 0x00}, {NR13, 0x83}, {NR11, 0x3F}, {NR14, 0x87}, {NR11, 0x00}, {NR51, 0x11}}));
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}}));
}

TEST(SoundSlide, EachStepWritesTheNewVolume) {
    SoundRun run;
    run.start(2, PULSE1, "tempo 0\nvolume 12\nstart:\nslide down 2 2\nnote C4 40\nend");
    run.frame();
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}}));
    // The volume goes from 12 to 11 two frames after the note-on and to 10 two frames later,
    // written as $B8 and $A8. Each step triggers the channel again so that the new NR12 takes
    // effect.
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0xB8}, {NR14, 0x87}, {NR11, 0x00}, {NR51, 0x11}}));
    EXPECT_EQ(run.frame(), (Writes{{NR51, 0x11}}));
    EXPECT_EQ(run.frame(), (Writes{{NR12, 0xA8}, {NR14, 0x87}, {NR11, 0x00}, {NR51, 0x11}}));
    EXPECT_EQ(run.frames(3), (Writes{{NR51, 0x11}, {NR51, 0x11}, {NR51, 0x11}})) << "both steps used";
}

}  // namespace
