// The track source language: the bytes of headers, events, branch tables and
// the track table, and the refusals, each with a small bad source.
#include "sound_bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Parses one track without bank or sound lines, which only build_sound_bank asks for. The result
// is four header bytes followed by two-byte events. If parsing gave no track, it returns an empty
// vector, so the caller's comparison fails instead of reading past the end.
Bytes track(const std::string& body) {
    sm83tracks::SoundBank bank;
    std::string error;
    EXPECT_TRUE(sm83tracks::parse_sound_bank("track t\n" + body + "\n", &bank, &error)) << error;
    return bank.tracks.empty() ? Bytes{} : bank.tracks[0].bytes;
}

TEST(SoundBankSource, HeaderFieldsComeBeforeTheFirstEvent) {
    // The header order is tempo, duty, volume, sweep, whatever the order in the text. In the cases
    // below, fade shares byte 1 with duty, wave shares byte 2 with volume, and pattern shares byte
    // 3 with sweep; unset bytes are 0.
    EXPECT_EQ(track("tempo 8\nduty 2\nvolume 12\nsweep $15\nend"), (Bytes{0x08, 0x02, 0x0C, 0x15, 0xFF, 0xFF}));
    // The low nibble is the volume, 8. The high nibble is the pace 3 with bit 3 set for "up",
    // which makes $B; "7 down 2" further on gives $27.
    EXPECT_EQ(track("envelope 8 up 3\nend"), (Bytes{0x00, 0x00, 0xB8, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(track("fade 40\nwave 4\npattern 9\nend"), (Bytes{0x00, 40, 0x04, 0x09, 0xFF, 0xFF}));
    EXPECT_EQ(track("end"), (Bytes{0, 0, 0, 0, 0xFF, 0xFF})) << "an empty header";
    EXPECT_EQ(track("# a comment\nnote C#4 1  # and another\nend"), (Bytes{0, 0, 0, 0, 0x41, 1, 0xFF, 0xFF}));
    // Once an event has been written, the same word no longer sets a header byte and becomes a
    // two-byte command in the stream.
    EXPECT_EQ(track("note C4 1\ntempo 3\nend"), (Bytes{0, 0, 0, 0, 0x40, 1, 0xAF, 3, 0xFF, 0xFF}))
        << "after an event: the command";
}

// A source line and the two bytes it must become after the track has begun.
struct EventCase {
    std::string line;
    Bytes event;
};

TEST(SoundBankSource, EveryEvent) {
    // In a note the high nibble is the octave and the low one the semitone from C, so C#4 is $41
    // and B9 is $9B; the second byte is the duration. Shared selectors are plain ones with bit 7
    // set: "shared 2" is $82.
    const EventCase cases[] = {
        {"note C0 8", {0x00, 8}},
        {"note C#4 3", {0x41, 3}},
        {"note B9 255", {0x9B, 255}},
        {"rest 4", {0x1F, 4}},
        {"hold 6", {0xA7, 6}},
        {"noise 12 2", {0x0C, 2}},
        {"noise $2F 2", {0x2F, 2}},
        {"volume 9", {0xA0, 0x09}},
        {"envelope 7 down 2", {0xA0, 0x27}},
        {"wave 6", {0xA0, 0x06}},
        {"sweep $34", {0xA1, 0x34}},
        {"pattern 15", {0xA1, 0x0F}},
        {"duty 3", {0xA2, 0x03}},
        {"fade 200", {0xA2, 200}},
        {"vibrato 3 5", {0xA3, 0x35}},
        {"vibrato off", {0xA3, 0xFE}},
        {"pan $F0", {0xA5, 0xF0}},
        {"pan swap", {0xA5, 0x01}},
        {"master $77", {0xA6, 0x77}},
        {"curves 0", {0xA8, 0x00}},
        {"select 127", {0xA9, 0x7F}},
        {"select next", {0xA9, 0xF0}},
        {"select previous", {0xA9, 0xF1}},
        {"shared 2", {0xA9, 0x82}},
        {"shared next", {0xA9, 0xF2}},
        {"shared previous", {0xA9, 0xF3}},
        {"echo 3 5", {0xAA, 0x35}},
        {"echo off", {0xAA, 0x00}},
        {"pitch b", {0xAE, 0x10}},
        {"pitch a", {0xAE, 0x00}},
        {"tempo 15", {0xAF, 0x0F}},
        {"curve 12 48", {0xCC, 48}},
        {"slide up 3 2", {0xD3, 2}},
        {"slide down 3 9", {0xE3, 9}},
    };
    for (const EventCase& c : cases) {
        // The first note ends the header, so words such as volume become commands here. The note
        // after the event lasts 9, longer than the echo of length 3, since a duration not above
        // the echo is refused.
        const Bytes bytes = track("note C4 1\n" + c.line + "\nnote C4 9\nend");
        // Four header bytes and four events of two bytes make 12. Stopping here on a mismatch
        // keeps the slice of bytes 6 and 7 within the vector.
        ASSERT_EQ(bytes.size(), 12u) << c.line;
        EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.begin() + 8), c.event) << c.line;
    }
}

TEST(SoundBankSource, LoopsAndBranchTablesCountInEvents) {
    // No end is needed, because loop also finishes a track. The record number goes in the low
    // nibble of the second byte, so record 2 gives $F2 in all three commands.
    EXPECT_EQ(track("mark 2\nnote C4 1\nrepeat 2 2\nloop 2"),
              (Bytes{0, 0, 0, 0, 0xFD, 0xF2, 0x40, 1, 0xB2, 0xF2, 0xB0, 0xF2}));
    // Events: 2 select, 3 branch, 4-5 the table, 6 first, 7 end, 8 second, 9 end.
    EXPECT_EQ(track("select 0\nbranch first second\nfirst:\nnote C4 1\nend\nsecond:\nnote D4 1\nend"),
              (Bytes{0, 0, 0, 0, 0xA9, 0x00, 0xA9, 0xFF, 6, 0, 8, 0, 0x40, 1, 0xFF, 0xFF, 0x42, 1, 0xFF, 0xFF}));
    // The header takes the place of events 0 and 1, so a label before the first event is number 2.
    // Table entries are 16 bits with the low byte first, and a shared branch has $FE where a plain
    // one has $FF.
    EXPECT_EQ(track("start:\nbranch shared start\nnote C4 1\nend"),
              (Bytes{0, 0, 0, 0, 0xA9, 0xFE, 2, 0, 0x40, 1, 0xFF, 0xFF}));
}

TEST(SoundBankSource, TheBankHoldsTheTableAndTheTracksInOrder) {
    const std::string source =
        "bank $72\nsound $82 2 pulse1 a\nsound $83 3 pulse2 b\nsound $84 4 wave a\n"
        "track a\nend\ntrack b\nnote C4 1\nend\n";
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(sm83tracks::build_sound_bank(source, &bytes, &error)) << error;
    // An entry is the slot times $1C, the channel, and the track address with its low byte first:
    // slot 2 gives $38. Three entries of four bytes put a at $4001 + 12 = $400D, and its six bytes
    // put b at $4013. The first and third sounds share track a, which is stored once.
    EXPECT_EQ(bytes, (Bytes{0x38, 0, 0x0D, 0x40, 0x54, 1,    0x13, 0x40, 0x70, 2, 0x0D, 0x40,  // the table from $4001
                            0,    0, 0,    0,    0xFF, 0xFF,                                   // a at $400D
                            0,    0, 0,    0,    0x40, 1,    0xFF, 0xFF}));                    // b at $4013
}

// on_a_line is false for a refusal that belongs to the bank as a whole, whose message must not
// start with a line number.
struct RefusalCase {
    const char* name;
    std::string source;
    std::string message;  // a part of the reason
    bool on_a_line = true;
};

class SoundBankRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SoundBankRefusal, NamesTheLineAndTheReason) {
    const RefusalCase& c = GetParam();
    Bytes bytes;
    std::string error;
    EXPECT_FALSE(sm83tracks::build_sound_bank("bank $70\nsound $00 0 pulse1 t\n" + c.source + "\n", &bytes, &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // rfind with position 0 can only match at the start, so this asks whether the message begins
    // with "line ".
    EXPECT_EQ(error.rfind("line ", 0) == 0, c.on_a_line) << error;
}

// Limits are tried at or close to the first value beyond them: record 4 above 3, selector 128
// above 127, sound $F4 = 244 above 243, and slot 6 above 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundBankRefusal,
    testing::Values(
        RefusalCase{"RecordAbove3", "track t\nmark 4\nnote C4 1\nloop 4", "line 4: loop record 4 is above 3"},
        RefusalCase{"RepeatRecordAbove3", "track t\nmark 0\nnote C4 1\nrepeat 2 7\nend", "loop record 7 is above 3"},
        RefusalCase{"SelectorAbove127", "track t\nselect 128\nnote C4 1\nend", "selector 128 is above 127"},
        RefusalCase{"SharedSelectorAbove127", "track t\nshared 200\nnote C4 1\nend", "selector 200 is above 127"},
        RefusalCase{"BranchOf129Labels",
                    "track t\na:\nbranch " +
                        [] {
                            std::string labels;
                            // 129 targets would need selectors 0-128, one more than a selector can
                            // reach.
                            for (int i = 0; i < 129; ++i) labels += "a ";
                            return labels;
                        }() +
                        "\nnote C4 1\nend",
                    "selectors above 127"},
        RefusalCase{"DurationNotAboveTheEcho", "track t\necho 3 5\nnote C4 3\nend",
                    "line 5: duration 3 under echo of length 3"},
        RefusalCase{"RestNotAboveTheEcho", "track t\necho 4 5\nrest 2\nend", "duration 2 under echo of length 4"},
        RefusalCase{"LoopWithoutANote", "track t\nmark 0\nvolume 4\nloop 0",
                    "loop 0 has no note, rest, hold or end since its mark"},
        RefusalCase{"LoopWithoutItsMark", "track t\nnote C4 1\nloop 1", "no mark 1 before this"},
        RefusalCase{"WaveLevel3", "track t\nwave 3\nend", "wave level 3 is not 2 (full), 4 (half) or 6 (quarter)"},
        RefusalCase{"WaveLevel0Command", "track t\nnote C4 1\nwave 0\nend", "wave level 0"},
        RefusalCase{"NoFinish", "track t\nnote C4 1", "does not finish with end or loop"},
        RefusalCase{"UnknownTrack", "track u\nend", "no track named 't'"},
        RefusalCase{"UnknownLabel", "track t\nbranch nowhere\nnote C4 1\nend", "no label 'nowhere'"},
        RefusalCase{"UnknownWord", "track t\nplay C4\nend", "unknown word 'play'"},
        RefusalCase{"BadPitch", "track t\nnote H4 1\nend", "'H4' is no pitch"},
        RefusalCase{"NoiseRestValue", "track t\nnoise $1F 1\nend", "noise $1F is neither"},
        RefusalCase{"SoundsOutOfOrder", "sound $02 0 pulse1 t\ntrack t\nend", "sound numbers must follow each other"},
        RefusalCase{"SoundAboveF3", "sound $F4 0 pulse1 t\ntrack t\nend", "sound number $F4 is outside 0-243"},
        RefusalCase{"SlotAbove5", "track t\nend\nsound $01 6 pulse1 t", "slot 6 is outside 0-5"},
        RefusalCase{"HeaderFieldTwice", "track t\ntempo 1\ntempo 2\nend", "header byte 0 is already set"},
        RefusalCase{"PanningOne", "track t\nnote C4 1\npan 1\nend", "write 'pan swap'"},
        RefusalCase{"TooBig",
                    "track t\n" +
                        [] {
                            std::string notes;
                            // 8200 notes of two bytes are 16,400 bytes, just over the 16,384 of a
                            // ROM bank before the table and header are added.
                            for (int i = 0; i < 8200; ++i) notes += "note C4 1\n";
                            return notes;
                        }() +
                        "end",
                    "more than the bank holds", false}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(SoundBankSource, ABankNeedsItsNumberAndSounds) {
    Bytes bytes;
    std::string error;
    // What is missing has no line to point at, so these two messages stand without one.
    EXPECT_FALSE(sm83tracks::build_sound_bank("sound $00 0 pulse1 t\ntrack t\nend\n", &bytes, &error));
    EXPECT_EQ(error, "no bank line");
    EXPECT_FALSE(sm83tracks::build_sound_bank("bank $70\ntrack t\nend\n", &bytes, &error));
    EXPECT_EQ(error, "no sound lines");
    // $76 is 118, one past the last allowed bank. The source has no sounds either, so this also
    // fixes that the bad number is reported first.
    EXPECT_FALSE(sm83tracks::build_sound_bank("bank $76\n", &bytes, &error));
    EXPECT_EQ(error, "line 1: bank $76 is outside 112-117");
}

}  // namespace
