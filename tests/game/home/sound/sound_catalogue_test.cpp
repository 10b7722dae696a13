// Every song and effect of the catalogue, requested as the game requests it,
// in frame runs on both paths: the slots each one takes, the ending ones free
// exactly those slots in time, the looping ones play on; and the waits of the
// game's code on jingles open.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "sound_frames.h"

namespace {

using namespace quillfire_test;

// Songs and effects share one range of numbers but are requested by different calls, and the same
// number may be listed as both, as $00 is.
enum class Kind { Song, Effect };

// What one request must do. The tracks have consecutive numbers from `first` on, so song $23 with
// 4 tracks stands for $23 to $26.
struct Entry {
    Kind kind;
    uint8_t first;
    uint8_t slots;   // bit n: slot n plays one of its tracks
    int tracks;      // numbers it starts
    bool ends;       // every track ends
    bool empty;      // every track ends at once
};

// Names the entry in test output by kind and hexadecimal number, such as "song $9a", in place of
// its raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << (e.kind == Kind::Song ? "song $" : "effect $") << std::hex << int(e.first);
}

constexpr uint8_t S0 = 0x01, S1 = 0x02, S2 = 0x04, S3 = 0x08, S4 = 0x10, S5 = 0x20;

// Builds the table in groups of entries that share slots, track count and ending. A new sound must
// be added here, since NamesEverySoundNumber requires the numbers to be complete.
std::vector<Entry> catalogue() {
    std::vector<Entry> all;
    auto add = [&](Kind kind, std::initializer_list<int> numbers, uint8_t slots, int tracks, bool ends,
                   bool empty = false) {
        for (const int n : numbers) all.push_back({kind, uint8_t(n), slots, tracks, ends, empty});
    };
    // The only songs on slots 2 to 4 with notes that end; the others in the list below loop.
    const std::set<int> ending_three = {0x06, 0x11, 0x16};
    add(Kind::Song, {0x23, 0x9A, 0xA4}, S2 | S3 | S4 | S5, 4, false);
    for (const int n : {0x06, 0x11, 0x16, 0x1D, 0x20, 0x27, 0x2A, 0x79, 0x7C, 0x7F, 0x82, 0x85, 0x88, 0x8B, 0x8E, 0x91,
                        0x94, 0x97, 0x9E, 0xA1, 0xA8, 0xAB, 0xAE, 0xB1, 0xC1, 0xC6, 0xC9, 0xD1, 0xD4, 0xE5, 0xE8, 0xEB,
                        0xEE, 0xF1})
        add(Kind::Song, {n}, S2 | S3 | S4, 3, ending_three.count(n) != 0);
    add(Kind::Song, {0x09, 0x0D, 0x0F, 0x14, 0xB6, 0xB8, 0xCF}, S2 | S3, 2, true);
    add(Kind::Song, {0x0B, 0x19, 0x1B, 0xBA, 0xBC}, S0 | S1, 2, true);
    // As a song, $00 starts three empty tracks on slots 0 to 2; as an effect, further down, it
    // starts two on slots 0 and 1.
    add(Kind::Song, {0x00}, S0 | S1 | S2, 3, true, true);
    add(Kind::Song, {0xBE, 0xCC}, S2 | S3 | S4, 3, true, true);
    add(Kind::Effect, {0x00}, S0 | S1, 2, true, true);
    add(Kind::Effect, {0x33, 0x45, 0xE0, 0x50, 0x58, 0x62, 0x66, 0xD8, 0xDA, 0xDE}, S0 | S1, 2, true);
    add(Kind::Effect, {0x39, 0x3D}, S2 | S3, 2, true);
    add(Kind::Effect, {0x2E, 0x2F, 0x30, 0x31, 0x35, 0x36, 0x37, 0x38, 0x3B, 0x40, 0x41, 0x43, 0x47, 0x4B, 0x4C,
                       0x4D, 0x4E, 0x4F, 0x54, 0x6E, 0x73, 0xD7, 0xDC, 0x61, 0x2D, 0x32, 0x3C, 0x42, 0x44, 0x48,
                       0x49, 0x4A, 0x5A, 0x60, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x70, 0x71, 0x72, 0x74,
                       0x78, 0xDD, 0xE2, 0xE3, 0xE4},
        S0, 1, true);
    add(Kind::Effect, {0x55}, S1, 1, true);
    add(Kind::Effect, {0x3F}, S4, 1, true);
    add(Kind::Effect, {0x52, 0x53, 0x56, 0x57, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x64, 0x65, 0x75, 0x76, 0x77, 0xB4, 0xB5,
                       0xC4, 0xC5},
        S0, 1, true, true);
    // The empty numbers behind song $00's three, as effects on their own slots.
    add(Kind::Effect, {0x03}, S3, 1, true, true);
    add(Kind::Effect, {0x04}, S4, 1, true, true);
    add(Kind::Effect, {0x05}, S5, 1, true, true);
    return all;
}

constexpr int SONG_LIMIT = 120;    // frames: an ending song ends within two seconds
constexpr int EFFECT_LIMIT = 60;   // an effect within one
constexpr int LOOP_FRAMES = 300;   // longer than any looping song's first pass

// The set merges numbers that several entries cover, such as $00 to $02. With $F4 different
// numbers, none below 0 and the highest $F3, there can be no gap between $00 and $F3.
TEST(SoundCatalogue, NamesEverySoundNumber) {
    std::set<int> numbers;
    for (const Entry& e : catalogue())
        for (int i = 0; i < e.tracks; ++i) numbers.insert(e.first + i);
    EXPECT_EQ(numbers.size(), 0xF4u);
    EXPECT_EQ(*numbers.rbegin(), 0xF3);
}

class SoundCatalogueEntry : public testing::TestWithParam<Entry> {};

// Follows one sound from its request: the slots after the first frame, then one of three ends.
// Empty tracks must be gone a frame later, looping songs must still hold their slots after
// LOOP_FRAMES more, and the rest must free them within their limit.
TEST_P(SoundCatalogueEntry, TakesItsSlotsAndEndsOrPlaysOn) {
    const Entry& e = GetParam();
    // Each entry gets its own run, so no slot is still held by an earlier sound.
    SoundFrames run;
    if (e.kind == Kind::Song) {
        run.request_song(e.first);
    } else {
        run.request_effect(e.first);
    }
    run.frame(false);
    ASSERT_EQ(run.busy_slots(), e.slots) << "the slots of the started tracks";
    // LAST_SOUND tells how many tracks were started even when the slots alone look right: for song
    // $23 it must be $23 + 4 - 1 = $26.
    EXPECT_EQ(run.byte(LAST_SOUND), uint8_t(e.first + e.tracks - 1)) << "the count of numbers started";
    // Has to come before the check that the slots are still busy, which an empty track could not
    // pass.
    if (e.empty) {
        run.frame(false);
        EXPECT_EQ(run.busy_slots(), 0) << "empty tracks end in the first driver run";
        return;
    }
    run.frame(false);
    ASSERT_EQ(run.busy_slots(), e.slots) << "every track plays a note first";
    // Returns here because the loop below waits for slots to become free, which a looping song
    // never does.
    if (!e.ends) {
        for (int f = 0; f < LOOP_FRAMES; ++f) run.frame(false);
        EXPECT_EQ(run.busy_slots(), e.slots) << "a looping song plays on";
        return;
    }
    const int limit = e.kind == Kind::Song ? SONG_LIMIT : EFFECT_LIMIT;
    int frame = 0;
    // Tracks may end at different times, so fewer slots than at the start are fine, but a slot
    // outside the entry's mask is not. The frame limit keeps a sound that does not end from
    // hanging the test.
    while (run.busy_slots() != 0 && frame < limit) {
        EXPECT_EQ(run.busy_slots() & ~e.slots, 0);
        run.frame(false);
        ++frame;
    }
    EXPECT_EQ(run.busy_slots(), 0) << "ends within " << limit << " frames";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SoundCatalogueEntry, testing::ValuesIn(catalogue()),
                         [](const testing::TestParamInfo<Entry>& info) {
                             char name[16];
                             // The kind belongs in the name: song $00 and effect $00 would
                             // otherwise both be "00", and GoogleTest requires unique names within
                             // a suite.
                             std::snprintf(name, sizeof name, "%s%02X",
                                           info.param.kind == Kind::Song ? "Song" : "Effect", info.param.first);
                             return std::string(name);
                         });

// What the game's code tests before it goes on after a jingle.
struct WaitCase {
    const char* name;
    uint8_t song;
    std::function<bool(SoundFrames&)> open;
};

// The AND gives $FF only if all three bytes are $FF, so one part still playing keeps the wait
// closed.
bool text_wait_open(SoundFrames& run) { return (run.byte(0xDC38) & run.byte(0xDC54) & run.byte(0xDC55)) == 0xFF; }
bool effect_slots_free(SoundFrames& run) { return run.byte(0xDC00) == 0xFF && run.byte(0xDC1C) == 0xFF; }
// Looks at slots 2 to 4 only; an effect on slot 0 or 1 does not hold this wait up.
bool music_slots_free(SoundFrames& run) { return (run.busy_slots() & (S2 | S3 | S4)) == 0; }
bool pulse_parts_free(SoundFrames& run) { return (run.byte(0xDC38) & run.byte(0xDC54)) == 0xFF; }

// Each wait is paired with a song that uses slots it watches, and all of these songs end. A
// looping song would never open its wait.
const WaitCase WAITS[] = {
    {"TextResumeAfterSong09", 0x09, text_wait_open}, {"EffectSlotsAfterSong19", 0x19, effect_slots_free},
    {"EffectSlotsAfterSongBA", 0xBA, effect_slots_free}, {"MusicSlotsAfterSong06", 0x06, music_slots_free},
    {"MusicSlotsAfterSong11", 0x11, music_slots_free},   {"MusicSlotsAfterSong16", 0x16, music_slots_free},
    {"PulsePartsAfterSong0D", 0x0D, pulse_parts_free},   {"PulsePartsAfterSong0F", 0x0F, pulse_parts_free},
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class JingleWait : public testing::TestWithParam<WaitCase> {};

// Checks the wait in both states: closed after two frames of the jingle, then open within
// SONG_LIMIT frames.
TEST_P(JingleWait, OpensWithinTwoSeconds) {
    const WaitCase& c = GetParam();
    SoundFrames run;
    run.request_song(c.song);
    run.frame();
    run.frame();
    // Without this check, a condition that is true all along would pass the test without having
    // waited for anything.
    EXPECT_FALSE(c.open(run)) << "closed while the jingle plays";
    int frame = 0;
    while (!c.open(run) && frame < SONG_LIMIT) run.frame(), ++frame;
    // Asked again after the loop, which also stops when the frames run out.
    EXPECT_TRUE(c.open(run));
}

INSTANTIATE_TEST_SUITE_P(Waits, JingleWait, testing::ValuesIn(WAITS),
                         [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

}  // namespace
