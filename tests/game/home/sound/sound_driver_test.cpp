// The per-frame driver and the track interpreter on tracks in work RAM, frame
// by frame on both paths: tempo, durations and echo; every command; loops and
// branches; pitches and noise values; the slot bytes they leave.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Frame 1 reads the header and the first note. At tempo 0 a note of D ticks therefore has its
    // next event read in frame D + 1.
    int next_read;     // the frame whose run reads the next event
};

class SoundTiming : public testing::TestWithParam<TimingCase> {};

// The index has to stand still up to the frame before next_read and move in that very frame, so a
// tick too many or too few fails. It is compared with greater-than because commands such as `echo
// off` may be read along with D4.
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

// Each frame after the first adds the tempo to a four-bit count that starts at the tempo, and a
// sum past 15 gives no tick. Tempo 8 goes 8, 0 (no tick), 8 (tick), so one tick ends in frame 3
// and two in frame 5. Tempo 15 counts down 14, 13 and on to 0 in frame 16, and ticks in frame 17.
// An echo splits the note's ticks and adds none: 8 ticks still end in frame 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTiming,
    testing::Values(TimingCase{"Tempo0Duration1", "tempo 0\nnote C4 1", 2},
                    TimingCase{"Tempo0Duration2", "tempo 0\nnote C4 2", 3},
                    TimingCase{"DurationZeroActsAsOne", "tempo 0\nnote C4 0", 2},
                    TimingCase{"Tempo8EverySecondFrame", "tempo 8\nnote C4 1", 3},
                    TimingCase{"Tempo8Duration2", "tempo 8\nnote C4 2", 5},
                    TimingCase{"Tempo15OneTickInSixteen", "tempo 15\nnote C4 1", 17},
                    TimingCase{"PitchSetBIsNoTempo", "tempo 0\npitch b\nnote C4 1\npitch a", 2},
                    TimingCase{"EchoLength3", "tempo 0\nvolume 15\necho 3 5\nnote C4 8\necho off", 9},
                    TimingCase{"EchoLength1", "tempo 0\nvolume 15\necho 1 5\nnote C4 8\necho off", 9}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST(SoundDriver, TheFirstRunReadsHeaderAndEventsWithoutATick) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 8\nduty 2\nvolume 12\nsweep $15\nnote C4 3\nend");
    run.frame(false);
    // The header takes the place of events 0 and 1, whatever commands it holds. The note is event
    // 2, and the index already points past it.
    EXPECT_EQ(run.event_index(SLOT), 3);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 8) << "no tempo count in the first run";
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    // Duty 2 sits in bits 6 and 7 as 0x80, and tempo 8 in the low nibble.
    EXPECT_EQ(run.field(SLOT, VOICE_BITS), 0x88);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xC0);
    EXPECT_EQ(run.field(SLOT, SWEEP_WAVE), 0x15);
    EXPECT_EQ(run.field(SLOT, PANNING), 0xFF);
    // The slot's panning is 0xFF, but only the bits of its own channel get into the shadow: 0xFF &
    // 0x11 for pulse 1.
    EXPECT_EQ(run.byte(SND_NR51_SHADOW), 0x11);
    EXPECT_EQ(run.byte(SND_SLOTS_TICKED), 0x00);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 0) << "8 + 8: no tick";
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, TEMPO_ACC), 8);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 2);
}

// A note of D ticks under echo n f, then the next note.
struct EchoCase {
    const char* name;
    std::string volume;  // the header's volume or envelope line
    // The duration has to exceed the length so that the note has ticks at its own volume first,
    // and the length has to be at least 2 for the frame counts of the test.
    int length, factor, duration;
    uint8_t note_envelope, echo_envelope;
};

class SoundEcho : public testing::TestWithParam<EchoCase> {};

// The frames add up to duration + 1: one that reads the note, duration - length ticks at its own
// volume, then length ticks to the next event. For length 3 and duration 8 that is 6 frames, 1
// with the echo's start, 1 more in the echo and 1 that reads D4, 9 in all.
TEST_P(SoundEcho, LowersTheVolumeForItsTicksAndPutsItBack) {
    const EchoCase& c = GetParam();
    SoundRun run;
    // D4 lasts one tick more than the echo, so when it is read it still has a tick at full volume
    // and the restored envelope can be seen.
    run.start(SLOT, PULSE1,
              "tempo 0\n" + c.volume + "\necho " + std::to_string(c.length) + " " + std::to_string(c.factor) +
                  "\nnote C4 " + std::to_string(c.duration) + "\nnote D4 " + std::to_string(c.length + 1) + "\nend");
    run.frames(1 + c.duration - c.length, false);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 0);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), c.note_envelope) << "the note's own volume up to tick T + D - n";
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), c.echo_envelope) << "the echo from the next tick";
    EXPECT_EQ(run.field(SLOT, ECHO_SCALE), (c.note_envelope & 0xF0) | c.factor);
    EXPECT_EQ(run.field(SLOT, ECHO_TIMER), c.length - 1);
    // Written and the note restarted; a volume without a period is written with bit 3.
    EXPECT_EQ(run.byte(NR12), (c.echo_envelope & 0x07) != 0 ? c.echo_envelope : c.echo_envelope | 0x08);
    run.frames(c.length - 2, false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), c.echo_envelope);
    // Events 2 and 3, the echo command and C4, have been read. The index stays at 4 through the
    // echo, as the echo is part of the note and no event of its own.
    EXPECT_EQ(run.event_index(SLOT), 4);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), c.note_envelope) << "put back at the next event read";
    EXPECT_EQ(run.event_index(SLOT), 5);
}

// The echo volume is ((volume + 1) * (factor + 1)) >> 4, so factor 15 gives one more than the
// note's volume: 3 becomes (4 * 16) >> 4 = 4, and 0 becomes 1. In the row with a period the low
// nibble 0xF, direction up and period 7, is carried over unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundEcho,
    testing::Values(EchoCase{"Length3Factor5", "volume 15", 3, 5, 8, 0xF0, 0x60},      // (16 * 6) >> 4
                    EchoCase{"Length5Factor10", "volume 15", 5, 10, 12, 0xF0, 0xB0},   // (16 * 11) >> 4
                    EchoCase{"Length9WithAPeriod", "envelope 7 up 7", 9, 15, 12, 0x7F, 0x8F},
                    EchoCase{"Volume3", "volume 3", 5, 15, 12, 0x30, 0x40},
                    EchoCase{"Volume1", "volume 1", 5, 15, 12, 0x10, 0x20},
                    EchoCase{"Volume0", "volume 0", 5, 15, 12, 0x00, 0x10}),
    [](const testing::TestParamInfo<EchoCase>& info) { return info.param.name; });

// The low nibble of echo_scale is the factor. Its high nibble takes the note's volume, so that the
// volume can be put back after the echo.
struct EchoScaleCase {
    uint8_t envelope, echo_scale;
    uint8_t scaled_envelope, saved_scale;
};

// Calls the scaling routine alone, with values that tracks rarely bring about. The result is held
// between 1 and 15: an echo does not fall silent and does not overflow into the next nibble. For
// 0x83 with 0x39 it is (9 * 10) >> 4 = 5, the period 3 stays, and the old saved 3 gives way to 8.
TEST(SoundEchoScale, ScalesTheVolumeAndKeepsTheNotesOwn) {
    const EchoScaleCase cases[] = {
        {0xC0, 0x05, 0x40, 0xC5},                            // (13 * 6) >> 4 = 4
        {0xF0, 0x05, 0x60, 0xF5}, {0x00, 0x00, 0x10, 0x00},  // (1 * 1) >> 4 = 0, taken as 1
        {0xF7, 0x0F, 0xF7, 0xFF},                            // 16 * 16 >> 4 = 16, held at 15; the period stays
        {0x83, 0x39, 0x53, 0x89},
        {0xF0, 0x09, 0xA0, 0xF9},  // (16 * 10) >> 4 = 10
        {0x5D, 0x02, 0x1D, 0x52},  // (6 * 3) >> 4 = 1; the period and direction bits stay
        {0x30, 0xC5, 0x10, 0x35},  // the saved volume of an earlier echo is no part of the factor
    };
    for (const EchoScaleCase& c : cases) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2F66, [&](GuestMachine& m) {
            m.write8(0xFFEA, c.envelope);
            m.write8(0xFFF7, c.echo_scale);
            // Three distinct values in the register pairs, so that a pair the routine clobbers or
            // swaps with another shows up below.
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
    // Gives operand bytes directly, where the row is about bits of the operand that the command
    // has to use or ignore. The text then only needs a command of the same size to hold the place.
    std::vector<uint8_t> event = {};                            // in place of the first command's bytes
    std::vector<std::pair<SlotField, uint8_t>> before = {};  // slot fields as an earlier part of the track left them
};

class SoundCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(SoundCommand, SetsItsFields) {
    const CommandCase& c = GetParam();
    SoundRun run;
    // The label after `volume 15` ends the header, so the commands under test are read as events.
    // The note after them stops the first run, which would otherwise read on to the end and free
    // the slot.
    std::vector<uint8_t> track = track_bytes("volume 15\nstart:\n" + c.commands + "\nnote C4 8\nend");
    // Events are two bytes long and the header fills the first two, so byte 4 is where the first
    // command begins.
    if (!c.event.empty()) std::copy(c.event.begin(), c.event.end(), track.begin() + 4);
    run.start_bytes(SLOT, c.channel, track, SoundRun::default_address(0));
    // Written after the start and before the first run, so the commands meet these values and not
    // the ones the start left.
    run.pair.both([&](GuestMachine& m) {
        for (const auto& [field, value] : c.before) m.write8(slot_address(SLOT, field), value);
    });
    run.frame(false);
    for (const auto& [field, value] : c.fields) {
        EXPECT_EQ(run.field(SLOT, field), value) << "field +" << int(field);
    }
}

// VOICE_BITS packs the duty in bits 6 and 7, pitch set B in bit 4 and the tempo in the low nibble;
// duty 3, set B and tempo 15 make 0xC0 | 0x10 | 0x0F = 0xDF, and each command has to keep the
// others' bits. Vibrato stores its row plus 1 in a high nibble, which leaves 0 for off, and
// doubles its delay: `vibrato 2 3` gives 0x30 and 6. Slides down are negative bytes, 3 steps being
// 0xFD. A curve is refused when any of the envelope's low four bits is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCommand,
    testing::Values(
        CommandCase{"Volume", "volume 9", {{ENVELOPE, 0x90}}},
        CommandCase{"Envelope", "envelope 8 down 3", {{ENVELOPE, 0x83}}},
        CommandCase{"Sweep", "sweep $15", {{SWEEP_WAVE, 0x15}}},
        CommandCase{"Duty", "tempo 3\nduty 3", {{VOICE_BITS, 0xC3}}},
        CommandCase{"DutyKeepsTheOtherVoiceBits", "tempo 15\npitch b\nduty 3\nduty 0", {{VOICE_BITS, 0x1F}}},
        CommandCase{"DutyFromBits0And1", "master $77", {{VOICE_BITS, 0x40}}, PULSE1, {0xA2, 0xFD}},
        CommandCase{"Fade", "fade 40", {{CURVE_LENGTH, 40}, {VOICE_BITS, 0x00}}, WAVE},
        CommandCase{"Vibrato", "vibrato 2 3", {{CHANNEL_BITS, 0x30}, {VIBRATO_DELAY, 6}, {VIBRATO_TIMER, 6}}},
        CommandCase{"VibratoOff", "vibrato 2 3\nvibrato off", {{CHANNEL_BITS, 0x00}, {VIBRATO_DELAY, 6}}},
        CommandCase{"VibratoOffAfterRow14", "vibrato 14 3\nvibrato off", {{CHANNEL_BITS, 0x00}}},
        CommandCase{"VibratoDelay12", "vibrato 1 12", {{CHANNEL_BITS, 0x20}, {VIBRATO_DELAY, 24}, {VIBRATO_TIMER, 24}}},
        CommandCase{"Panning", "pan $21", {{PANNING, 0x21}}},
        CommandCase{"PanningSwap", "pan $21\npan swap", {{PANNING, 0x12}}},
        CommandCase{"PanningSwapTwice", "pan $21\npan swap\npan swap", {{PANNING, 0x21}}},
        CommandCase{"CurveTable", "curves 2", {{CURVE_TABLE, 2}}},
        CommandCase{"Echo", "echo 3 5", {{ECHO_CTL, 0xF3}, {ECHO_TIMER, 3}, {ECHO_SCALE, 0x05}, {NOTE_TIMER, 5}}},
        CommandCase{
            "EchoOff", "echo 3 5\necho off", {{ECHO_CTL, 0}, {ECHO_TIMER, 0}, {ECHO_SCALE, 0}, {NOTE_TIMER, 8}}},
        // A hold after the command: no note sets the echo timer again.
        CommandCase{"EchoBeforeAHold", "echo 3 5\nhold 20", {{ECHO_CTL, 0xF3}, {ECHO_TIMER, 3}, {ECHO_SCALE, 0x05}}},
        CommandCase{"EchoLength12BeforeAHold",
                    "echo 12 10\nhold 20\necho off",
                    {{ECHO_CTL, 0xFC}, {ECHO_TIMER, 12}, {ECHO_SCALE, 0x0A}, {NOTE_TIMER, 20}}},
        CommandCase{"EchoKeepsTheSavedVolume", "echo 3 0\nhold 20", {{ECHO_SCALE, 0xF0}}, PULSE1, {}, {{ECHO_SCALE, 0xFF}}},
        CommandCase{"PitchSetB", "pitch b", {{VOICE_BITS, 0x10}, {FREQ_LO, 0x87}}},
        CommandCase{"PitchSetA", "pitch b\npitch a", {{VOICE_BITS, 0x00}, {FREQ_LO, 0x83}}},
        CommandCase{"PitchKeepsTheOtherVoiceBits", "tempo 15\nduty 3\npitch b", {{VOICE_BITS, 0xDF}}},
        CommandCase{"PitchFromBit4", "master $77", {{VOICE_BITS, 0x10}, {FREQ_LO, 0x87}}, PULSE1, {0xAE, 0xFF}},
        CommandCase{"Tempo", "tempo 5", {{VOICE_BITS, 0x05}, {TEMPO_ACC, 5}}},
        CommandCase{"TempoKeepsTheOtherVoiceBits", "tempo 15\nduty 3\npitch b\ntempo 0", {{VOICE_BITS, 0xD0}, {TEMPO_ACC, 0}}},
        CommandCase{"TempoFromTheLowNibble", "master $77", {{VOICE_BITS, 0x0A}, {TEMPO_ACC, 0x0A}}, PULSE1, {0xAF, 0xFA}},
        CommandCase{"Curve", "volume 0\ncurve 1 16", {{CURVE_LENGTH, 16}, {CURVE_NUMBER, 0x10}}},
        CommandCase{"Curve15", "volume 0\ncurve 15 20", {{CURVE_LENGTH, 20}, {CURVE_NUMBER, 0xF0}, {SLIDE_STEPS, 0}}},
        CommandCase{"CurveOff", "volume 0\ncurve 1 16\ncurve 0 9", {{CURVE_LENGTH, 9}, {CURVE_NUMBER, 0}}},
        CommandCase{
            "CurveOffWithAHardwareEnvelope", "envelope 8 down 3\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveOffWithTheDirectionUp", "envelope 8 up 0\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveOffWithPeriod4", "envelope 8 down 4\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveOffWithPeriod2", "envelope 8 down 2\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveOffWithPeriod1", "envelope 8 down 1\ncurve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}},
        CommandCase{"CurveNotOnTheWave", "curve 1 16", {{CURVE_LENGTH, 0}, {CURVE_NUMBER, 0}}, WAVE},
        CommandCase{"SlideUp", "slide up 3 2", {{SLIDE_STEPS, 3}, {SLIDE_INTERVAL, 2}, {SLIDE_TIMER, 2}}},
        CommandCase{"SlideDown", "slide down 3 7", {{SLIDE_STEPS, 0xFD}, {SLIDE_INTERVAL, 7}, {SLIDE_TIMER, 7}}},
        CommandCase{"SlideUp15", "slide up 15 2", {{SLIDE_STEPS, 15}, {CURVE_LENGTH, 0}}},
        CommandCase{"SlideDown15", "slide down 15 2", {{SLIDE_STEPS, 0xF1}, {SLIDE_INTERVAL, 2}}},
        CommandCase{"SlideOfNoSteps",
                    "master $77",
                    {{SLIDE_STEPS, 0}, {SLIDE_INTERVAL, 6}, {SLIDE_TIMER, 6}, {CURVE_LENGTH, 0}},
                    PULSE1,
                    {0xD0, 0x06}},
        CommandCase{"NoSlideOnTheWave", "slide up 3 2", {{SLIDE_STEPS, 0}, {SLIDE_INTERVAL, 0}}, WAVE},
        CommandCase{"Select", "select 5", {{BRANCH_SELECT, 5}}},
        CommandCase{"SelectHighest", "select 127", {{BRANCH_SELECT, 127}}},
        CommandCase{"SelectNext", "select 5\nselect next", {{BRANCH_SELECT, 6}}},
        CommandCase{"SelectPrevious", "select 5\nselect previous", {{BRANCH_SELECT, 4}}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

// The selector goes 3, 4, 5 and back to 4. It lives outside the slots, so it is read as a plain
// byte and not as a field of the slot.
TEST(SoundCommand, SharedSelectorAndMasterVolume) {
    SoundRun run;
    run.start(SLOT, PULSE1, "start:\nshared 3\nshared next\nshared next\nshared previous\nmaster $53\nnote C4 8\nend");
    run.frame(false);
    EXPECT_EQ(run.byte(SND_GLOBAL_SELECT), 4);
    EXPECT_EQ(run.byte(NR50), 0x53);
}

TEST(SoundCommand, HoldSetsTheTimerAndMergesThePanning) {
    SoundRun run;
    // Bit 7 is not one of pulse 1's bits 0x11, so the value preset here has to be gone after the
    // frame.
    run.pair.both([](GuestMachine& m) { m.write8(SND_NR51_SHADOW, 0x80); });
    run.start(SLOT, PULSE1, "start:\npan $31\nhold 3\nend");
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, NOTE_TIMER), 3);
    // The panning command is event 2 and the hold event 3. A hold ends the run as a note does,
    // which leaves the index at 4.
    EXPECT_EQ(run.event_index(SLOT), 4);
    EXPECT_EQ(run.byte(SND_NR51_SHADOW), 0x11) << "the panning's pulse 1 bits; the rest goes with the frame's claim";
}

// Every operand of the shared-selector command from $80 but the four steps
// and the two jumps sets the shared selector to the operand - $80: $F4-$FD
// among them.
TEST(SoundCommand, SharedSelectorFromEveryOtherHighOperand) {
    // 0x80, 0x81 and 0xEF stand for the range below the steps and jumps. The loop adds 0xF4 to
    // 0xFD in full, so 0xF4 has to give 0x74.
    std::vector<int> operands = {0x80, 0x81, 0xEF};
    for (int operand = 0xF4; operand <= 0xFD; ++operand) operands.push_back(operand);
    for (int operand : operands) {
        SoundRun run;
        std::vector<uint8_t> track = track_bytes("volume 15\nstart:\nshared 0\nnote C4 8\nend");
        // Makes sure that byte 4 is the shared-selector command, as the next line overwrites the
        // byte after it as its operand.
        ASSERT_EQ(track[4], 0xA9);
        track[5] = uint8_t(operand);
        run.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        run.frame(false);
        EXPECT_EQ(run.byte(SND_GLOBAL_SELECT), operand - 0x80) << std::hex << operand;
        // The track's own selector has to stay 0, since the two selectors are separate bytes.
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
                                                                                             {0xB0, 0xEF},
                                                                                             {0xF0, 0x07},
                                                                                             {0xF5, 0x55},
                                                                                             {0xFC, 0x01},
                                                                                             {0xFE, 0xFE}}) {
        // Both tracks have the same header and note; the second has one event more in between.
        // After one frame the slots may differ by that event alone.
        SoundRun plain, with_event;
        plain.start(SLOT, PULSE1, "volume 15\nnote C4 8\nend");
        std::vector<uint8_t> track = track_bytes("volume 15\nstart:\nmaster $77\nnote C4 8\nend");
        track[4] = event.first, track[5] = event.second;
        with_event.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        plain.frame(false);
        with_event.frame(false);
        std::vector<uint8_t> expected = plain.pair.translated.read(slot_address(SLOT), SOUND_SLOT_SIZE);
        // Byte 0 is the low byte of the event index. The index is 3 without the extra event and 4
        // with it, so no carry into byte 1 has to be allowed for.
        expected[0] += 1;
        EXPECT_EQ(with_event.pair.translated.read(slot_address(SLOT), SOUND_SLOT_SIZE), expected)
            << std::hex << int(event.first) << " " << int(event.second);
    }
}

// The two notes differ in pitch, so FREQ_LO tells which word was taken: 0x83 for C4, 0x91 for D4.
// In the shared run the own selector is set to 0 on purpose, so D4 can only come from the shared
// one, which is 1.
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
    // With selector 0 the branch after C4 goes to the first ending, which sets the selector to 1,
    // plays D4 and repeats from the mark. After the second C4 the branch goes to E4. Notes of
    // duration 0 last one tick, so at tempo 0 each frame reads one note, and the fifth frame reads
    // the end.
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

// A slot has 12 bytes of loop records, four records of 3 bytes. The count comes first and the
// saved event after it, so record 2 of slot 2 starts 24 + 6 = 30 bytes in.
uint8_t loop_count(SoundRun& run, int record) { return run.byte(uint16_t(LOOP_RECORDS + 12 * SLOT + 3 * record)); }

// The mark sets the count to 0 and saves the event after it. Each repeat adds 1 and jumps back
// while the count is no more than its number: 1 and 2 go back, 3 goes on to the end. That makes
// one pass more than the number given.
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

// 15 is the highest number that fits a nibble. The count itself ends at 16, so it has to be kept
// in a whole byte.
TEST(SoundLoop, ARepeatOfFifteenPlaysTheStretchSixteenTimes) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nmark 1\nnote C4 0\nrepeat 15 1\nend");
    for (int pass = 1; pass <= 16; ++pass) {
        run.frame(false);
        EXPECT_EQ(run.event_index(SLOT), 4) << "pass " << pass;
    }
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 0xFFFF);
    EXPECT_EQ(loop_count(run, 1), 16);
}

struct RecordCase {
    uint8_t slot, operand;
    uint16_t address;
};

// The record of the operand's low nibble, whatever its high nibble and
// number; a record past slot 5's page carries into the high byte.
TEST(SoundLoop, TheRecordOfSlotAndOperand) {
    // The address is 0xDCA8 + 12 * slot + 3 * low nibble. Slot 3 with 0x7C gives 36 + 36 = 0x48
    // and so 0xDCF0, the high nibble 7 playing no part. Slot 5 with 0xFF gives 60 + 45 = 0x69, and
    // 0xA8 + 0x69 passes 0xFF, hence 0xDD11.
    const RecordCase cases[] = {
        {0, 0xF0, 0xDCA8}, {0, 0xF3, 0xDCB1}, {2, 0xF2, 0xDCC6}, {5, 0xF3, 0xDCED}, {3, 0x7C, 0xDCF0}, {5, 0xFF, 0xDD11},
    };
    for (const RecordCase& c : cases) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x2F4C, [&](GuestMachine& m) {
            m.write8(SND_CUR_SLOT, c.slot);
            // The operand goes in through B, and C gets a filler that the routine has to replace
            // with the slot's offset. DE has to come back as it was.
            m.set_bc(uint16_t(c.operand << 8 | 0x77)), m.set_de(0x1234);
        });
        ASSERT_EQ(r.difference, "");
        const GuestRegisters& regs = r.translated_call.regs;
        EXPECT_EQ(regs.hl(), c.address) << int(c.slot) << " " << std::hex << int(c.operand);
        EXPECT_EQ(regs.b, c.operand & 0x0F);
        EXPECT_EQ(regs.c, 12 * c.slot);
        EXPECT_EQ(regs.de(), 0x1234);
    }
}

// `loop 0` goes back to a point before mark 2, so the mark is run again and clears its count. The
// third repeat falls through to the loop within one frame, so the count 3 is not seen between 2
// and 0.
TEST(SoundLoop, PassingTheMarkAgainRestartsTheCount) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nmark 0\nmark 2\nnote C4 0\nrepeat 2 2\nloop 0");
    const uint8_t counts[] = {0, 1, 2, 0, 1};
    for (uint8_t count : counts) {
        run.frame(false);
        EXPECT_EQ(loop_count(run, 2), count);
    }
}

// Here the loop uses the same record as the repeat and goes back to the event after the mark. The
// mark is not run again, so the count is not cleared and rises by one with each pass, beyond the
// repeat's number 1.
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

// FREQ_LO is the low byte of the channel's period and FREQ_HI holds its upper bits under bit 7,
// which stays set even for a rest. C4 is thus 0x783 with 0x80 on top.
TEST_P(SoundPitch, FrequencyFields) {
    const PitchCase& c = GetParam();
    SoundRun run;
    run.start(SLOT, c.channel, "volume 15\n" + c.note + "\nend");
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, FREQ_LO), c.freq_lo);
    EXPECT_EQ(run.field(SLOT, FREQ_HI), c.freq_hi);
}

// Pitch set B raises C4 from 0x83 to 0x87 in the low byte. A low byte that would pass 0xFD is held
// there and does not carry into the high byte, as F9 and B2 show. Noise numbers below 0x10 come
// from a table, so 0 sounds as 0x02 and is no rest, while 0x10 and 0x2F are used as they are.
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
    // A note byte has the octave in its high nibble and the semitone in its low one. Only 0 to 11
    // name a pitch, and 0x9F shows that the octave makes no difference to a rest.
    for (uint8_t note : {0x4C, 0x4D, 0x4E, 0x4F, 0x9F}) {
        SoundRun run;
        std::vector<uint8_t> track = track_bytes("volume 15\nnote C4 4\nend");
        track[4] = note;
        run.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
        run.frame(false);
        EXPECT_EQ(run.field(SLOT, FREQ_LO), 0x00) << std::hex << int(note);
        EXPECT_EQ(run.field(SLOT, FREQ_HI), 0x80);
    }
}

// The event after number $FF is number $100.
TEST(SoundDriver, TheEventIndexCarriesIntoItsHighByte) {
    SoundRun run;
    std::vector<uint8_t> track = track_bytes("tempo 0\nvolume 15\nnote C4 0\nend");
    // The track needs room for events up to 0x101, so it grows to 0x102 events of two bytes,
    // filled with zeros. The events in between are jumped over and not played.
    track.resize(2 * 0x102);
    const uint8_t events[] = {0x42, 0x00, 0x44, 0x00, 0xFF, 0xFF};  // D4, E4, end
    std::copy(std::begin(events), std::end(events), track.begin() + 2 * 0xFF);
    run.start_bytes(SLOT, PULSE1, track, SoundRun::default_address(0));
    run.frame(false);
    // The index is moved only after the first run, which has read the header and C4. C4 lasts one
    // tick, so the next frame reads event 0xFF, and the index has to become 0x0100 and not 0x0000.
    run.pair.both([](GuestMachine& m) {
        m.write8(slot_address(SLOT, EVENT_INDEX), 0xFF);
        m.write8(slot_address(SLOT, EVENT_INDEX + 1), 0x00);
    });
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 0x0100);
    EXPECT_EQ(run.field(SLOT, FREQ_LO), 0x91) << "D4";
    run.frame(false);
    EXPECT_EQ(run.event_index(SLOT), 0x0101);
    EXPECT_EQ(run.field(SLOT, FREQ_LO), 0x9D) << "E4";
}

// The end is the first event the driver meets, so both slots have to be free after one frame. With
// no slot left to claim a channel, NR51 is written as 0.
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
    // Mapped after the start and just before the frame, so the driver finds bank 0x21 on entry.
    // The byte at 0x4000 serves as the mark of that bank; another value means the driver left a
    // different one mapped.
    run.pair.both([](GuestMachine& m) { m.map_bank(0x21); });
    run.frame(false);
    EXPECT_EQ(run.byte(0x4000), 0x21);
}

// Frame 1 reads the note and frames 2 and 3 tick, so a slide with interval 1 has two attempts in
// three frames. At the limit an attempt still uses up a step: up goes 2, 1, 0 at volume 15, and
// down goes from -3 to -1, or 0xFF, though the volume moves only once.
TEST(SoundSlide, StepsAtTheLimitChangeNothingAndAHardwareEnvelopeWaits256Ticks) {
    SoundRun up, down, enveloped;
    up.start(SLOT, PULSE1, "tempo 0\nvolume 15\nslide up 2 1\nnote C4 255\nend");
    down.start(SLOT, PULSE1, "tempo 0\nvolume 1\nslide down 3 1\nnote C4 255\nend");
    // The last frame checked is number 258, later than the note's 255 ticks reach. The hold
    // carries the track on without a new note.
    enveloped.start(SLOT, PULSE1, "tempo 0\nenvelope 8 down 3\nslide up 2 1\nnote C4 255\nhold 255\nend");
    up.frames(3, false), down.frames(3, false), enveloped.frames(3, false);
    EXPECT_EQ(up.field(SLOT, ENVELOPE), 0xF0);
    EXPECT_EQ(up.field(SLOT, SLIDE_STEPS), 0) << "two steps used up at volume 15";
    EXPECT_EQ(down.field(SLOT, ENVELOPE), 0x00) << "one step down to 0";
    EXPECT_EQ(down.field(SLOT, SLIDE_STEPS), 0xFF);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 0xFF) << "stopped at 0, then wrapped";
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_STEPS), 2);
    // The timer reached 0 in frame 2 and 0xFF in frame 3. 254 ticks bring it to 1 and one more to
    // 0, in frame 258. The steps stay at 2, as a refused attempt uses none up.
    enveloped.frames(254, false);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 1);
    enveloped.frame(false);
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_TIMER), 0) << "the next attempt, 256 ticks after the first";
    EXPECT_EQ(enveloped.field(SLOT, SLIDE_STEPS), 2);
}

// With a hardware envelope set the slide waits, whichever of bits 0-3 it has.
TEST(SoundSlide, EveryEnvelopeBitHoldsIt) {
    // The four envelopes have the low nibbles 8, 4, 2 and 1, one bit each, so a test of the period
    // bits alone would fail in the first row. The timer at 0xFF shows that it ran down once
    // without a step being taken.
    for (const char* envelope : {"envelope 8 up 0", "envelope 8 down 4", "envelope 8 down 2", "envelope 8 down 1"}) {
        SoundRun run;
        run.start(SLOT, PULSE1, std::string("tempo 0\n") + envelope + "\nslide up 2 1\nnote C4 255\nend");
        run.frames(3, false);
        EXPECT_EQ(run.field(SLOT, SLIDE_TIMER), 0xFF) << envelope;
        EXPECT_EQ(run.field(SLOT, SLIDE_STEPS), 2) << envelope;
        EXPECT_EQ(run.field(SLOT, ENVELOPE) & 0xF0, 0x80) << envelope;
    }
}

// The first tick takes volume 12 to 13 and the second to 14, which uses up both steps. The slot
// keeps 0xD0 while NR12 gets 0xD8: bit 3 is added to the register's value only.
TEST(SoundSlide, AStepUpRaisesTheVolumeByOne) {
    SoundRun run;
    run.start(SLOT, PULSE1, "tempo 0\nvolume 12\nslide up 2 1\nnote C4 255\nend");
    run.frames(2, false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xD0);
    EXPECT_EQ(run.byte(NR12), 0xD8);
    run.frame(false);
    EXPECT_EQ(run.field(SLOT, ENVELOPE), 0xE0);
    EXPECT_EQ(run.field(SLOT, SLIDE_STEPS), 0);
}

// The 16 patterns as they stand in wave RAM after a copy.
TEST(SoundWave, EveryPatternIsCopiedAsItStands) {
    static const uint8_t patterns[16][16] = {
        {0x00, 0x01, 0x12, 0x35, 0x8A, 0xCD, 0xEE, 0xFF, 0xFF, 0xFE, 0xED, 0xCA, 0x85, 0x32, 0x11, 0x00},
        {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00},
        {0xFF, 0xFF, 0xDE, 0xBD, 0x24, 0x12, 0x00, 0x00, 0x00, 0x00, 0x21, 0x42, 0xDB, 0xED, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xEE, 0xCA, 0x53, 0x11, 0x00, 0x00, 0x00, 0x00, 0x11, 0x35, 0xAC, 0xEE, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00},
        {0x00, 0x00, 0x66, 0xAA, 0xBB, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xEE, 0xED, 0xDD, 0xCC, 0xCB, 0xBA, 0xA9, 0x98, 0x87, 0x65, 0x54, 0x43, 0x31, 0x10},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0xFF},
        {0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xBB, 0xCC, 0xDD, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF},
        {0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xBB, 0xCC, 0xDD, 0xDD, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xFF},
        {0x01, 0x12, 0x22, 0x33, 0x35, 0x55, 0x77, 0x99, 0x55, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
        {0xFC, 0xDC, 0xBA, 0x90, 0x70, 0x50, 0x30, 0x15, 0x15, 0x15, 0x15, 0x22, 0x55, 0x77, 0xAA, 0xCC},
        {0xEE, 0xEE, 0xCD, 0xAC, 0x35, 0x23, 0x11, 0x11, 0x11, 0x11, 0x32, 0x53, 0xCA, 0xDC, 0xEE, 0xEE},
        {0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0xDD, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22},
    };
    // One run serves all the patterns, so each copy has to replace the whole 16 bytes of the one
    // before it. DE is the offset in bytes, 16 for each pattern, and not the pattern's number.
    SoundRun run;
    for (int n = 0; n < 16; ++n) {
        run.pair.both([&](GuestMachine& m) {
            m.set_a(0);
            m.set_de(uint16_t(16 * n));
        });
        const GuestCallPair r = run.pair.call(0x00, 0x2F3B);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(run.pair.translated.read(WAVE_RAM, 16), std::vector<uint8_t>(patterns[n], patterns[n] + 16))
            << "pattern " << n;
    }
}

// The end of a track on the wave channel asks the music for its pattern only
// when the track was an effect's (slot 0 or 1).
TEST(SoundWave, AnEffectsEndAsksForTheMusicsPattern) {
    // The note lasts one tick, so frame 2 reads the end and frees the slot. Slots 0 and 1 then
    // leave the reload flag at 0xFF, and slots 2 and 4 leave it at 0.
    for (const auto& [slot, reload] : std::vector<std::pair<int, uint8_t>>{{0, 0xFF}, {1, 0xFF}, {2, 0x00}, {4, 0x00}}) {
        SoundRun run;
        run.start(slot, WAVE, "tempo 0\nwave 2\npattern 3\nnote C4 1\nend");
        run.frames(2, false);
        EXPECT_EQ(run.event_index(slot), 0xFFFF);
        EXPECT_EQ(run.byte(SND_WAVE_RELOAD), reload) << "slot " << slot;
    }
}

// After an effect on the wave channel ends, only a music slot (2 or more)
// loads its own pattern again.
TEST(SoundWave, OnlyAMusicSlotRestoresItsPattern) {
    // The effect in slot 0 loads pattern 5 and ends in frame 2, which sets the reload flag. By
    // frame 3 a music slot has loaded its pattern 3 and cleared the flag. Slot 1 does neither, so
    // 5 stays loaded and the flag stays set for a music slot to answer.
    for (const auto& [slot, loaded] : std::vector<std::pair<int, uint8_t>>{{1, 5}, {2, 3}, {4, 3}}) {
        SoundRun run;
        run.start(0, WAVE, "tempo 0\nwave 2\npattern 5\nnote C4 1\nend");
        run.start(slot, WAVE, "tempo 0\nwave 2\npattern 3\nnote C4 8\nnote D4 8\nend", SoundRun::default_address(1));
        run.frames(3, false);
        EXPECT_EQ(run.byte(SND_WAVE_LOADED), loaded) << "slot " << slot;
        EXPECT_EQ(run.byte(SND_WAVE_RELOAD), loaded == 3 ? 0x00 : 0xFF) << "slot " << slot;
    }
}

// The pattern command loads wave RAM at once on the wave channel, and only there.
TEST(SoundWave, APatternCommandLoadsOnlyOnTheWaveChannel) {
    for (const auto& [channel, loaded] :
         std::vector<std::pair<uint8_t, uint8_t>>{{WAVE, 5}, {PULSE1, 9}, {PULSE2, 9}, {NOISE, 9}}) {
        SoundRun run;
        // 9 is no pattern the track names, so finding it afterwards means that nothing was loaded.
        // The field SWEEP_WAVE takes the 5 on all four channels all the same.
        run.pair.both([](GuestMachine& m) { m.write8(SND_WAVE_LOADED, 9); });
        run.start(SLOT, channel, "tempo 0\nvolume 0\nstart:\npattern 5\nhold 4\nend");
        run.frame(false);
        EXPECT_EQ(run.field(SLOT, SWEEP_WAVE), 5) << int(channel);
        EXPECT_EQ(run.byte(SND_WAVE_LOADED), loaded) << int(channel);
    }
}

// The effect in slot 0 holds the wave channel, so slot 4 may note its new pattern 1 but must not
// touch wave RAM, which would change the sound of the effect. The label puts the pattern command
// after the header, where it is run as an event.
TEST(SoundWave, APatternCommandUnderAClaimOnlySetsTheField) {
    SoundRun run;
    run.start(0, WAVE, "tempo 0\nwave 2\npattern 5\nnote C4 8\nend");
    run.start(4, WAVE, "tempo 0\nwave 2\npattern 3\nstart:\npattern 1\nnote C4 8\nend", SoundRun::default_address(1));
    run.frame(false);
    EXPECT_EQ(run.field(4, SWEEP_WAVE), 1);
    EXPECT_EQ(run.byte(SND_WAVE_LOADED), 5) << "wave RAM keeps the effect's pattern";
}

}  // namespace
