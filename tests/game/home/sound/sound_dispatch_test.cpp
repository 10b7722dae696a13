// Frame runs of the song and effect requests on both paths, the driver then
// the dispatch in each frame: which requests start, what a start resets, what
// it leaves playing and what it leaves in the request cells.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "sound_frames.h"

namespace {

using namespace quillfire_test;

// A song number is the first of a run of sounds: TOWN fills three slots and leaves LAST_SOUND at
// 0x22, which is TOWN + 2.
constexpr uint8_t TOWN = 0x20, TITLE = 0x8E, CONFIRM = 0x35, SILENCE = 0x02, OVERRIDE = 0x39;
// Bit n stands for slot n, so 0x1C is 4 + 8 + 16, slots 2, 3 and 4.
constexpr uint8_t SLOTS_0 = 0x01, SLOTS_2_4 = 0x1C;

// A town song that has played a while, with snd_last_sound past its last track.
void town_playing(SoundFrames& run) {
    // The driver runs ahead of the dispatch in a frame, so the request's own frame only starts the
    // song and the driver plays it in the 19 that follow.
    run.request_song(TOWN);
    run.frames(20);
}

struct RequestCase {
    const char* name;
    std::function<void(SoundFrames&)> before;  // frames run before the requests
    // -1 makes no request call at all, while NO_REQUEST goes through the call and has to come out
    // as no start.
    int song, effect;                          // -1: none
    int frames_after;                          // frames run after the request's frame
    uint8_t busy;                              // busy slots then
    int current_music;                         // -1: not checked
    int last_sound;                            // -1: not checked
};

const RequestCase CASES[] = {
    {"SongStarts", nullptr, TOWN, -1, 1, SLOTS_2_4, TOWN, TOWN + 2},
    {"SongAndEffectBothSound", nullptr, TOWN, CONFIRM, 1, SLOTS_2_4 | SLOTS_0, TOWN, CONFIRM},
    {"EffectLeavesTheMusic", town_playing, -1, CONFIRM, 1, SLOTS_2_4 | SLOTS_0, TOWN, CONFIRM},
    {"SongTwoSilences", town_playing, SILENCE, -1, 1, 0, SILENCE, TOWN + 2},
    {"SongZeroEndsAtOnce", town_playing, 0x00, -1, 1, 0, 0x00, 0x02},
    {"EffectZeroEndsAtOnceAndLeavesTheMusic",
     [](SoundFrames& run) {
         // Effect 0x50 is started in a frame of its own, so that effect 0x00 meets a started
         // effect while the song's slots have to stay as they are.
         town_playing(run);
         run.request_effect(0x50);
         run.frame();
     },
     -1, 0x00, 1, SLOTS_2_4, TOWN, 0x01},
    {"NoRequest", town_playing, NO_REQUEST, NO_REQUEST, 1, SLOTS_2_4, TOWN, TOWN + 2},
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class SoundDispatch : public testing::TestWithParam<RequestCase> {};

TEST_P(SoundDispatch, StartWhatIsRequestedInTheNextFrame) {
    const RequestCase& c = GetParam();
    SoundFrames run;
    if (c.before) c.before(run);
    if (c.song >= 0) run.request_song(uint8_t(c.song));
    if (c.effect >= 0) run.request_effect(uint8_t(c.effect));
    // A NO_REQUEST value counts as no start, so the NoRequest row leaves the interrupt state
    // unchecked.
    const bool starts = (c.song >= 0 && c.song != NO_REQUEST) || (c.effect >= 0 && c.effect != NO_REQUEST);
    const bool interrupts_on = run.frame();
    if (starts) {
        EXPECT_TRUE(interrupts_on) << "interrupts on after the starts";
    }
    // Both cells are checked in each row, also the one that got no request.
    EXPECT_EQ(run.byte(MUSIC_REQUEST), NO_REQUEST);
    EXPECT_EQ(run.byte(SFX_REQUEST), NO_REQUEST);
    // Tracks started by the dispatch get their first driver run only here, so the busy slots are
    // those left after that run.
    run.frames(c.frames_after);
    EXPECT_EQ(run.busy_slots(), c.busy);
    if (c.current_music >= 0) {
        EXPECT_EQ(run.byte(CURRENT_MUSIC), c.current_music);
    }
    if (c.last_sound >= 0) {
        EXPECT_EQ(run.byte(LAST_SOUND), c.last_sound);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundDispatch, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// Both runs are three frames old when compared, so equal slots mean that the replaced request left
// no trace in them.
TEST(SoundDispatch, TwoSongRequestsInAFrameStartOnlyTheSecond) {
    SoundFrames twice, once;
    twice.request_song(TOWN);
    twice.request_song(TITLE);
    once.request_song(TITLE);
    twice.frames(3), once.frames(3);
    EXPECT_EQ(twice.byte(CURRENT_MUSIC), TITLE);
    EXPECT_EQ(twice.slots(), once.slots());
}

TEST(SoundDispatch, BothMailboxesEmptyAfterTheDispatchStartsASongAndAnEffect) {
    SoundFrames run;
    run.request_song(TITLE);
    run.request_effect(CONFIRM);
    run.frame();
    EXPECT_EQ(run.busy_slots(), SLOTS_2_4 | SLOTS_0) << "the effect survives the song's reset";
    run.driver();
    // 0xFF26 is NR52: bit 7 is the sound power and bits 0 to 2 are the on flags of the two pulses
    // and the wave. The mask leaves out bit 3, the noise channel.
    EXPECT_EQ(run.byte(0xFF26) & 0x87, 0x87) << "pulse 1, pulse 2 and the wave channel sound";
}

TEST(SoundDispatch, TheOverridingEffectKeepsTheMusicPulsesSilentUntilTheNextSong) {
    SoundFrames run;
    town_playing(run);
    run.request_effect(OVERRIDE);
    run.frame();
    EXPECT_EQ(run.busy_slots(), SLOTS_2_4);
    run.frames(100);
    // 0x10 is slot 4 alone. The 200 frames after this show that slots 2 and 3 do not come back by
    // themselves; the new song request fills them again.
    EXPECT_EQ(run.busy_slots(), 0x10) << "only the song's wave part plays on";
    run.frames(200);
    EXPECT_EQ(run.busy_slots(), 0x10);
    run.request_song(TOWN);
    run.frames(2);
    EXPECT_EQ(run.busy_slots(), SLOTS_2_4);
}

// The event index of every slot.
std::vector<uint16_t> positions(SoundFrames& run) {
    std::vector<uint16_t> at;
    for (int s = 0; s < 6; ++s) {
        const uint16_t slot = uint16_t(SLOTS + s * SLOT_SIZE);
        // The index is stored low byte first, and the shift binds tighter than the OR, so only the
        // second byte moves up.
        at.push_back(uint16_t(run.byte(slot) | run.byte(uint16_t(slot + 1)) << 8));
    }
    return at;
}

TEST(SoundDispatch, ARequestOfThePlayingSongRestartsIt) {
    SoundFrames run;
    run.request_song(TOWN);
    run.frame();
    const std::vector<uint16_t> started = positions(run);
    run.frames(40);
    const std::vector<uint16_t> played = positions(run);
    EXPECT_NE(played, started);
    run.request_song(TOWN);
    run.frame();
    // The driver moved the old song on once more before this frame's dispatch, so equal positions
    // mean that the start reset the indexes.
    EXPECT_EQ(positions(run), started);
    run.frames(40);
    EXPECT_EQ(positions(run), played);
}

TEST(SoundDispatch, EveryStartLeavesInterruptsOn) {
    for (const uint8_t song : {uint8_t(0x00), SILENCE, TOWN, uint8_t(0x23), uint8_t(0x09)}) {
        SoundFrames run;
        run.request_song(song);
        EXPECT_TRUE(run.frame()) << std::hex << int(song);
    }
    for (const uint8_t effect : {uint8_t(0x00), CONFIRM, OVERRIDE}) {
        SoundFrames run;
        run.request_effect(effect);
        EXPECT_TRUE(run.frame()) << std::hex << int(effect);
    }
}

// The spare group starts: three or four numbers from A with interrupts off
// around them, A past the last on return.
TEST(SoundDispatch, SpareGroupStartsReturnThePastNumber) {
    struct Spare {
        uint16_t address;
        uint8_t first, past, busy;
    };
    for (const Spare& s : {Spare{0x1677, TOWN, TOWN + 3, SLOTS_2_4}, Spare{0x167D, 0x23, 0x27, 0x3C}}) {
        // Interrupts are off on entry, so a set flag on return comes from the call itself. Filling
        // the slots with 0xFF marks them free, so that only the started ones count below.
        GuestCallOnBothPaths r = call_on_both_paths(0x00, s.address, [&](GuestMachine& m) {
            m.write8(0xFF26, 0x80);
            m.fill(SLOTS, 6 * SLOT_SIZE, 0xFF);
            m.set_a(s.first);
            m.ctx().ime = 0;
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.a, s.past);
        EXPECT_NE(r.translated.ctx().ime, 0);
        uint8_t busy = 0;
        // The low byte is enough here: right after a start no index has got as far as 0x00FF,
        // which would look free too.
        for (int slot = 0; slot < 6; ++slot)
            busy |= uint8_t((r.translated.read8(uint16_t(SLOTS + slot * SLOT_SIZE)) != 0xFF) << slot);
        EXPECT_EQ(busy, s.busy) << std::hex << s.address;
    }
}

}  // namespace
