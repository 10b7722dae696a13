// The per-frame driver and the track interpreter on tracks in work RAM, frame
// by frame on both paths: tempo, durations and echo; every command; loops and
// branches; pitches and noise values; the slot bytes they leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sound_run.h"

namespace {

using namespace quillfire_test;

// A track on pulse 1 in music slot 2.
constexpr int SLOT = 2;

struct TimingCase {
    const char* name;
    std::string body;  // the first note, then `note D4 1`
    int next_read;     // the frame whose run reads the next event
};

class SoundTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(SoundTiming, TheNextEventComesAfterTheNotesTicks) {
    const TimingCase& c = GetParam();
    SoundRun run;
    run.start(SLOT, PULSE1, c.body + "\nnote D4 1\nend");
    run.frame(false);
    const uint16_t first = run.event_index(SLOT);
    for (int frame = 2; frame <= c.next_read; ++frame) {
        run.frame(false);
        if (frame < c.next_read) {
            EXPECT_EQ(run.event_index(SLOT), first) << "frame " << frame;
        } else {
            EXPECT_GT(run.event_index(SLOT), first) << "frame " << frame;
        }
    }
    EXPECT_EQ(run.field(SLOT, FREQ_LO), 0x91) << "D4";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTiming,
    testing::Values(TimingCase{"Tempo0Duration1", "tempo 0\nnote C4 1", 2},
                    TimingCase{"Tempo0Duration2", "tempo 0\nnote C4 2", 3},
                    TimingCase{"DurationZeroActsAsOne", "tempo 0\nnote C4 0", 2},
                    TimingCase{"Tempo8EverySecondFrame", "tempo 8\nnote C4 1", 3},
                    TimingCase{"Tempo8Duration2", "tempo 8\nnote C4 2", 5},
                    TimingCase{"Tempo15OneTickInSixteen", "tempo 15\nnote C4 1", 17},
                    TimingCase{"EchoLength3", "tempo 0\nvolume 15\necho 3 5\nnote C4 8\necho off", 9},
                    TimingCase{"EchoLength1", "tempo 0\nvolume 15\necho 1 5\nnote C4 8\necho off", 9}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST(SoundDriver, TheFirstRunReadsHeaderAndEventsWithoutATick) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 8\nduty 2\nvolume 12\nsweep $15\nnote C4 3\nend");
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 3);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 8) << "no tempo count in the first run";
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    EXPECT_EQ(run.field(SLOT, VOICE_BITS), 0x88);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xC0);
    EXPECT_EQ(run.field(SLOT, SWEEP_WAVE), 0x15);
    EXPECT_EQ(run.field(SLOT, PANNING), 0xFF);
    EXPECT_EQ(run.byte(SND_NR51_SHADOW), 0x11);
    EXPECT_EQ(run.byte(SND_SLOTS_TICKED), 0x00);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 0) << "8 + 8: no tick";
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 8);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 2);
}

TEST(SoundDriver, EchoLowersTheVolumeForItsTicksAndPutsItBack) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nvolume 15\necho 3 5\nnote C4 8\nnote D4 4\nend");
    run.frames(6, false);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 0);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xF0) << "the note's own volume up to tick T + D - n";
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0x60) << "(16 * 6) >> 4";
    EXPECT_EQ(run.field(SLOT, ECHO_SCALE), 0xF5);
    EXPECT_EQ(run.field(SLOT, ECHO_TIMER), 2);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0x60);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xF0) << "put back at the next event read";
    EXPECT_EQ(run.event_index(SLOT), 5);
}

struct EchoScaleCase {
    uint8_t envelope, echo_scale;
    uint8_t scaled_envelope, saved_scale;
};

TEST(SoundEchoScale, ScalesTheVolumeAndKeepsTheNotesOwn) {
    const EchoScaleCase cases[] = {
        {0xC0, 0x05, 0x40, 0xC5},                            // (13 * 6) >> 4 = 4
        {0xF0, 0x05, 0x60, 0xF5}, {0x00, 0x00, 0x10, 0x00},  // (1 * 1) >> 4 = 0, taken as 1
        {0xF7, 0x0F, 0xF7, 0xFF},                            // 16 * 16 >> 4 = 16, held at 15; the period stays
        {0x83, 0x39, 0x53, 0x89},
    };
    for (const EchoScaleCase& c : cases) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2F66, [&](GuestMachine& m) {
            m.write8(0xFFEA, c.envelope);
            m.write8(0xFFF7, c.echo_scale);
            m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(0xFFEA), c.scaled_envelope) << std::hex << int(c.envelope);
        EXPECT_EQ(r.translated.read8(0xFFF7), c.saved_scale) << std::hex << int(c.envelope);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
        EXPECT_EQ(r.translated_call.regs.hl(), 0x9ABC);
    }
}

// A command before the first note (the label ends the header), and the slot
// fields it leaves after the first run.
struct CommandCase {
    const char* name;
    std::string commands;
    std::vector<std::pair<SlotField, uint8_t>> fields;
    uint8_t channel = PULSE1;
};

class SoundCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(SoundCommand, SetsItsFields) {
    const CommandCase& c = GetParam();
    SoundRun run;
    run.start(SLOT, c.channel, "volume 15\nstart:\n" + c.commands + "\nnote C4 8\nend");
    run.frame(false);
    for (const auto& [field, value] : c.fields) {
        EXPECT_EQ(run.field(SLOT, field), value) << "field +" << int(field);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCommand,
    testing::Values(
        CommandCase{"Volume", "volume 9", {{ENVELOPE, 0x90}}},
        CommandCase{"Envelope", "envelope 8 down 3", {{ENVELOPE, 0x83}}},
        CommandCase{"Sweep", "sweep $15", {{SWEEP_WAVE, 0x15}}},
        CommandCase{"Duty", "tempo 3\nduty 3", {{VOICE_BITS, 0xC3}}},
        CommandCase{"Fade", "fade 40", {{CURVE_LENGTH, 40}, {VOICE_BITS, 0x00}}, WAVE},
        CommandCase{"Vibrato", "vibrato 2 3", {{CHANNEL_BITS, 0x30}, {VIBRATO_DELAY, 6}, {VIBRATO_TIMER, 6}}},
        CommandCase{"VibratoOff", "vibrato 2 3\nvibrato off", {{CHANNEL_BITS, 0x00}, {VIBRATO_DELAY, 6}}},
        CommandCase{"Panning", "pan $21", {{PANNING, 0x21}}},
        CommandCase{"PanningSwap", "pan $21\npan swap", {{PANNING, 0x12}}},
        CommandCase{"PanningSwapTwice", "pan $21\npan swap\npan swap", {{PANNING, 0x21}}},
        CommandCase{"CurveTable", "curves 2", {{CURVE_TABLE, 2}}},
        CommandCase{"Echo", "echo 3 5", {{ECHO_CTL, 0xF3}, {ECHO_TIMER, 3}, {ECHO_SCALE, 0x05}, {NOTE_TIMER, 5}}},
        CommandCase{
            "EchoOff", "echo 3 5\necho off", {{ECHO_CTL, 0}, {ECHO_TIMER, 0}, {ECHO_SCALE, 0}, {NOTE_TIMER, 8}}},
        CommandCase{"PitchSetB", "pitch b", {{VOICE_BITS, 0x10}, {FREQ_LO, 0x87}}},
        CommandCase{"PitchSetA", "pitch b\npitch a", {{VOICE_BITS, 0x00}, {FREQ_LO, 0x83}}},
        CommandCase{"Tempo", "tempo 5", {{VOICE_BITS, 0x05}, {TEMPO_ACC, 5}}},
        CommandCase{"Curve", "volume 0\ncurve 1 16", {{CURVE_LENGTH, 16}, {CURVE_NUMBER, 0x10}}},
        CommandCase{
            "CurveOffWithAHardwareEnvelope", "envelope 8 down 3\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveNotOnTheWave", "curve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}, WAVE},
        CommandCase{"SlideUp", "slide up 3 2", {{SLIDE_STEPS, 3}, {SLIDE_INTERVAL, 2}, {SLIDE_TIMER, 2}}},
        CommandCase{"SlideDown", "slide down 3 7", {{SLIDE_STEPS, 0xFD}, {SLIDE_INTERVAL, 7}, {SLIDE_TIMER, 7}}},
        CommandCase{"NoSlideOnTheWave", "slide up 3 2", {{SLIDE_STEPS, 0}, {SLIDE_INTERVAL, 0}}, WAVE},
        CommandCase{"Select", "select 5", {{BRANCH_SELECT, 5}}},
        CommandCase{"SelectHighest", "select 127", {{BRANCH_SELECT, 127}}},
        CommandCase{"SelectNext", "select 5\nselect next", {{BRANCH_SELECT, 6}}},
        CommandCase{"SelectPrevious", "select 5\nselect previous", {{BRANCH_SELECT, 4}}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(SoundCommand, SharedSelectorAndMasterVolume) {
    SoundRun run;
    run.start(SLOT, PULSE1, "start:\nshared 3\nshared next\nshared next\nshared previous\nmaster $53\nnote C4 8\nend");
    run.frame(false);
    EXPECT_EQ(run.byte(SND_GLOBAL_SELECT), 4);
    EXPECT_EQ(run.byte(NR50), 0x53);
}

TEST(SoundCommand, HoldSetsTheTimerAndMergesThePanning) {
    SoundRun run;
    run.pair.both([](GuestMachine& m) { m.write8(SND_NR51_SHADOW, 0x80); });
    run.start(SLOT, PULSE1, "start:\npan $31\nhold 3\nend");
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    EXPECT_EQ(run.event_index(SLOT), 4);
    EXPECT_EQ(run.byte(SND_NR51_SHADOW), 0x11) << "the panning's pulse 1 bits; the rest goes with the frame's claim";
}

// Every operand of the shared-selector command from $80 but the four steps
// and the two jumps sets the shared selector to the operand - $80: $F4-$FD
// among them.
TEST(SoundCommand, SharedSelectorFromEveryOtherHighOperand) {
    std::vector<int> operands = {0x81, 0xEF};
    for (int operand = 0xF4; operand <= 0xFD; ++operand) operands.push_back(operand);
    for (int operand : operands) {
        SoundRun run;
        std::vector<uint8_t> track = track_bytes("volume 15\nstart:\nshared 0\nnote C4 8\nend");
        ASSERT_EQ(track[4], 0xA9);
        track[5] = uint8_t(operand);
        run.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        run.frame(false);
        EXPECT_EQ(run.byte(SND_GLOBAL_SELECT), operand - 0x80) << std::hex << operand;
        EXPECT_EQ(run.field(SLOT, BRANCH_SELECT), 0) << std::hex << operand;
    }
}

// Commands that do nothing: only the event index moves on.
TEST(SoundCommand, UnusedCommandsChangeNothing) {
    for (const std::pair<uint8_t, uint8_t>& event : std::vector<std::pair<uint8_t, uint8_t>>{{0xA4, 0x12},
                                                                                             {0xAB, 0x00},
                                                                                             {0xAC, 0x34},
                                                                                             {0xAD, 0xFF},
                                                                                             {0xB0, 0x10},
                                                                                             {0xB0, 0x20},
                                                                                             {0xF0, 0x00},
                                                                                             {0xF5, 0x55},
                                                                                             {0xFC, 0x01},
                                                                                             {0xFE, 0xFE}}) {
        SoundRun plain, with_event;
        plain.start(SLOT, PULSE1, "volume 15\nnote C4 8\nend");
        std::vector<uint8_t> track = track_bytes("volume 15\nstart:\nmaster $77\nnote C4 8\nend");
        track[4] = event.first, track[5] = event.second;
        with_event.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        plain.frame(false);
        with_event.frame(false);
        std::vector<uint8_t> expected = plain.pair.translated.read(slot_address(SLOT), SOUND_SLOT_SIZE);
        expected[0] += 1;
        EXPECT_EQ(with_event.pair.translated.read(slot_address(SLOT), SOUND_SLOT_SIZE), expected)
            << std::hex << int(event.first) << " " << int(event.second);
    }
}

TEST(SoundBranch, JumpsToTheWordOfTheSelector) {
    const std::string table = "\nbranch first second\nfirst:\nnote C4 1\nend\nsecond:\nnote D4 1\nend";
    SoundRun own, shared, zero;
    own.start(SLOT, PULSE1, "start:\nselect 1" + table);
    shared.start(
        SLOT, PULSE1,
        "start:\nshared 1\nselect 0\nbranch shared first second\nfirst:\nnote C4 1\nend\nsecond:\nnote D4 1\nend");
    zero.start(SLOT, PULSE1, "start:\nselect 0" + table);
    own.frame(false), shared.frame(false), zero.frame(false);
    EXPECT_EQ(own.field(SLOT, FREQ_LO), 0x91) << "the second word: D4";
    EXPECT_EQ(shared.field(SLOT, FREQ_LO), 0x91);
    EXPECT_EQ(zero.field(SLOT, FREQ_LO), 0x83) << "the first word: C4";
}

// First and second endings: the first ending steps the selector and repeats.
TEST(SoundBranch, FirstAndSecondEndings) {
    SoundRun run;
    run.start(SLOT, PULSE1,
              "tempo 0\nselect 0\nmark 0\nnote C4 0\nbranch first second\nfirst:\nselect next\nnote D4 0\nrepeat 1 0\n"
              "second:\nnote E4 0\nend");
    const uint8_t expected[] = {0x83, 0x91, 0x83, 0x9D};
    for (uint8_t freq_lo : expected) {
        run.frame(false);
        EXPECT_EQ(run.field(SLOT, FREQ_LO), freq_lo);
    }
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 0xFFFF);
}

uint8_t loop_count(SoundRun& run, int record) { return run.byte(uint16_t(LOOP_RECORDS + 12 * SLOT + 3 * record)); }

TEST(SoundLoop, ARepeatOfTwoPlaysTheStretchThreeTimes) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nmark 2\nnote C4 0\nrepeat 2 2\nend");
    const uint8_t counts[] = {0, 1, 2};
    for (uint8_t count : counts) {
        run.frame(false);
        EXPECT_EQ(run.event_index(SLOT), 4) << "the note again";
        EXPECT_EQ(loop_count(run, 2), count);
    }
    EXPECT_EQ(run.byte(uint16_t(LOOP_RECORDS + 12 * SLOT + 3 * 2 + 1)), 3) << "the saved event: the note";
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 0xFFFF) << "then the end";
    EXPECT_EQ(loop_count(run, 2), 3) << "a finished repeat keeps its count";
}

TEST(SoundLoop, PassingTheMarkAgainRestartsTheCount) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nmark 0\nmark 2\nnote C4 0\nrepeat 2 2\nloop 0");
    const uint8_t counts[] = {0, 1, 2, 0, 1};
    for (uint8_t count : counts) {
        run.frame(false);
        EXPECT_EQ(loop_count(run, 2), count);
    }
}

TEST(SoundLoop, LoopForEverKeepsTheCount) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nmark 1\nnote C4 0\nrepeat 1 1\nloop 1");
    const uint8_t counts[] = {0, 1, 2, 3, 4};
    for (uint8_t count : counts) {
        run.frame(false);
        EXPECT_EQ(run.event_index(SLOT), 4);
        EXPECT_EQ(loop_count(run, 1), count);
    }
}

struct PitchCase {
    const char* name;
    uint8_t channel;
    std::string note;
    uint8_t freq_lo, freq_hi;
};

class SoundPitch : public testing::TestWithParam<PitchCase> {};

TEST_P(SoundPitch, FrequencyFields) {
    const PitchCase& c = GetParam();
    SoundRun run;
    run.start(SLOT, c.channel, "volume 15\n" + c.note + "\nend");
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, FREQ_LO), c.freq_lo);
    EXPECT_EQ(run.field(SLOT, FREQ_HI), c.freq_hi);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundPitch,
                         testing::Values(PitchCase{"Octave0", PULSE1, "note C0 4", 0x2C, 0x80},
                                         PitchCase{"Octave4", PULSE1, "note C4 4", 0x83, 0x87},
                                         PitchCase{"SetB", PULSE1, "pitch b\nnote C4 4", 0x87, 0x87},
                                         PitchCase{"ClampedBelowFE", PULSE2, "note F9 4", 0xFD, 0x87},
                                         PitchCase{"SetBClamped", PULSE2, "pitch b\nnote B2 4", 0xFD, 0x86},
                                         PitchCase{"Rest", PULSE1, "rest 4", 0x00, 0x80},
                                         PitchCase{"NoiseTableC", NOISE, "noise 12 4", 0x61, 0x80},
                                         PitchCase{"NoiseTableLast", NOISE, "noise 15 4", 0x62, 0x80},
                                         PitchCase{"NoiseValue10", NOISE, "noise $10 4", 0x10, 0x80},
                                         PitchCase{"NoiseValue2F", NOISE, "noise $2F 4", 0x2F, 0x80},
                                         PitchCase{"NoiseZeroIsNoRest", NOISE, "noise 0 4", 0x02, 0x80},
                                         PitchCase{"NoiseRest1F", NOISE, "rest 4", 0x00, 0x80}),
                         [](const testing::TestParamInfo<PitchCase>& info) { return info.param.name; });

// Semitones $C-$E rest like $F.
TEST(SoundPitch, SemitonesAboveElevenRest) {
    for (uint8_t note : {0x4C, 0x4D, 0x4E, 0x4F}) {
        SoundRun run;
        std::vector<uint8_t> track = track_bytes("volume 15\nnote C4 4\nend");
        track[4] = note;
        run.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        run.frame(false);
        EXPECT_EQ(run.field(SLOT, FREQ_LO), 0x00) << std::hex << int(note);
        EXPECT_EQ(run.field(SLOT, FREQ_HI), 0x80);
    }
}

TEST(SoundDriver, AnEmptyTrackFreesItsSlotInTheFirstRun) {
    SoundRun run;
    run.start(0, PULSE1, "end");
    run.start(1, PULSE2, "end", SoundRun::default_address(1));
    run.frame(false);
    EXPECT_EQ(run.event_index(0), 0xFFFF);
    EXPECT_EQ(run.event_index(1), 0xFFFF);
    EXPECT_EQ(run.byte(NR51), 0x00);
}

TEST(SoundDriver, TheBankMappedOnEntryIsMappedAgain) {
    SoundRun run;
    run.start(SLOT, PULSE1, "note C4 4\nend");
    run.pair.both([](GuestMachine& m) { m.map_bank(0x21); });
    run.frame(false);
    EXPECT_EQ(run.byte(0x4000), 0x21);
}

TEST(SoundSlide, StepsAtTheLimitChangeNothingAndAHardwareEnvelopeWaits256Ticks) {
    SoundRun up, down, enveloped;
    up.start(SLOT, PULSE1, "tempo 0\nvolume 15\nslide up 2 1\nnote C4 255\nend");
    down.start(SLOT, PULSE1, "tempo 0\nvolume 1\nslide down 3 1\nnote C4 255\nend");
    enveloped.start(SLOT, PULSE1, "tempo 0\nenvelope 8 down 3\nslide up 2 1\nnote C4 255\nhold 255\nend");
    up.frames(3, false), down.frames(3, false), enveloped.frames(3, false);
    EXPECT_EQ(up.field(SLOT, ENVELOPE), 0xF0);
    EXPECT_EQ(up.field(SLOT, SLIDE_STEPS), 0) << "two steps used up at volume 15";
    EXPECT_EQ(down.field(SLOT, ENVELOPE), 0x00) << "one step down to 0";
    EXPECT_EQ(down.field(SLOT, SLIDE_STEPS), 0xFF);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 0xFF) << "stopped at 0, then wrapped";
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_STEPS), 2);
    enveloped.frames(254, false);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 1);
    enveloped.frame(false);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 0) << "the next attempt, 256 ticks after the first";
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_STEPS), 2);
}

TEST(SoundWave, APatternCommandUnderAClaimOnlySetsTheField) {
    SoundRun run;
    run.start(0, WAVE, "tempo 0\nwave 2\npattern 5\nnote C4 8\nend");
    run.start(4, WAVE, "tempo 0\nwave 2\npattern 3\nstart:\npattern 1\nnote C4 8\nend", SoundRun::default_address(1));
    run.frame(false);
    EXPECT_EQ(run.field(4, SWEEP_WAVE), 1);
    EXPECT_EQ(run.byte(SND_WAVE_LOADED), 5) << "wave RAM keeps the effect's pattern";
}

}  // namespace
