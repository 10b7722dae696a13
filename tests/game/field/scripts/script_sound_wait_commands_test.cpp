// The script commands of sound and the polling waits, on both paths, through
// the test script 12 of group 9: the requests, the waits standing on their
// word while the channel bytes, the pad or the movement records say so and
// going on in the frame they let go, the frame wait under the runner and the
// calls into the script bank.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_cases.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

enum Case : uint8_t {
    TWO_EFFECTS = 1, TWO_SONGS, MUSIC_DONE, SAVED_MUSIC, DIRECTION, FRAMES_0, FRAMES_1, EFFECT_DONE, HOOK_A, HOOK_B,
    RECORDS_DONE
};

constexpr uint16_t SFX_REQUEST = 0xC8A6, CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4, JOY_PRESSED = 0xC82A;
constexpr uint16_t SOUND_SLOTS = 0xDC00, SLOT_SIZE = 28;

// The word index of the case's command in script 12: the dispatch's eleven
// jumps (four words each) and its end, then each case's words (its commands
// with their operands, the mark's three and the end).
uint16_t command_word(uint8_t which) {
    constexpr int case_words[] = {8, 8, 5, 5, 5, 6, 6, 5, 5, 5, 5};
    int at = 11 * 4 + 1;
    for (int i = 0; i < which - 1; ++i) at += case_words[i];
    return uint16_t(at);
}

TEST(SoundCommands, TwoEffectsInAFrameLeaveTheSecond) {
    GuestCallOnBothPaths r = start_case(SOUND_WAIT_CASES, TWO_EFFECTS);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SFX_REQUEST), 0x36);
    EXPECT_EQ(r.translated.read8(MARK), 1);
}

TEST(SoundCommands, TwoSongsInAFrameKeepTheSongBefore) {
    GuestCallOnBothPaths r = start_case(SOUND_WAIT_CASES, TWO_SONGS, [](GuestMachine& m) {
        m.write8(CURRENT_MUSIC, 0x05), m.write8(RESUME_MUSIC, 0x07);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(RESUME_MUSIC), 0x05);
    EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), 0x0B);
    EXPECT_EQ(r.translated.read8(MARK), 1);
}

TEST(SoundCommands, RestartAsksForTheKeptSong) {
    GuestCallOnBothPaths r = start_case(SOUND_WAIT_CASES, SAVED_MUSIC, [](GuestMachine& m) {
        m.write8(CURRENT_MUSIC, 0x05), m.write8(RESUME_MUSIC, 0x0C);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), 0x0C);
    EXPECT_EQ(r.translated.read8(MARK), 1);
}

struct Wait {
    const char* name;
    uint8_t which;
    std::function<void(GuestMachine&)> hold, release;
};

class PollingWait : public testing::TestWithParam<Wait> {};

// Started while held: the script stands on the word before the command and
// the runner's frames run the command again; still held, nothing moves;
// released, the next word runs in that frame.
TEST_P(PollingWait, HoldsAndLetsGo) {
    const Wait& w = GetParam();
    GuestMachinePair p;
    p.both([&](GuestMachine& m) {
        script_case(m, SOUND_WAIT_CASES, w.which);
        w.hold(m);
    });
    GuestCallPair c = p.call(INTERPRETER_BANK, SCRIPT_START);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(read16(p.translated, SCRIPT_PC), command_word(w.which) - 1);
    EXPECT_EQ(p.translated.read8(MARK), 0);
    for (int frame = 0; frame < 3; ++frame) {
        c = p.call(INTERPRETER_BANK, SCRIPT_RUNNER);
        ASSERT_EQ(c.difference, "");
        EXPECT_EQ(read16(p.translated, SCRIPT_PC), command_word(w.which) - 1) << frame;
        EXPECT_EQ(p.translated.read8(MARK), 0) << frame;
    }
    p.both(w.release);
    c = p.call(INTERPRETER_BANK, SCRIPT_RUNNER);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(p.translated.read8(MARK), 1);
    EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS) & 0xFE, 0);
}

auto busy(int slot) {
    return [slot](GuestMachine& m) { m.write8(uint16_t(SOUND_SLOTS + SLOT_SIZE * slot), 0x00); };
}
auto free_slot(int slot) {
    return [slot](GuestMachine& m) { m.write8(uint16_t(SOUND_SLOTS + SLOT_SIZE * slot), 0xFF); };
}
auto pressed(uint8_t buttons) {
    return [buttons](GuestMachine& m) { m.write8(JOY_PRESSED, buttons); };
}

// The player's record walking 8 pixels right, so the records' pass keeps
// bit 4 set while the wait is held; released with the record ended.
void walking_record(GuestMachine& m) {
    m.write8(SCRIPT_FLAGS, 0x10);
    const uint8_t record[] = {1, 0, 0, 0, 0x08, 0x00, 0x00, 0x00};
    m.write(MOVE_RECORDS, record);
}
void records_done(GuestMachine& m) {
    m.write8(SCRIPT_FLAGS, 0x01);
    m.write8(MOVE_RECORDS, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PollingWait,
    testing::Values(Wait{"MusicSlot2", MUSIC_DONE, busy(2), free_slot(2)},
                    Wait{"MusicSlot3", MUSIC_DONE, busy(3), free_slot(3)},
                    Wait{"MusicSlot4", MUSIC_DONE, busy(4), free_slot(4)},
                    Wait{"MusicSlot5", MUSIC_DONE, busy(5), free_slot(5)},
                    Wait{"EffectSlot0", EFFECT_DONE, busy(0), free_slot(0)},
                    Wait{"EffectSlot1", EFFECT_DONE, busy(1), free_slot(1)},
                    Wait{"DirectionNotA", DIRECTION, pressed(0x0F), pressed(0x20)},
                    Wait{"DirectionDown", DIRECTION, pressed(0x00), pressed(0x80)},
                    Wait{"DirectionUpAndB", DIRECTION, pressed(0x08), pressed(0x42)},
                    Wait{"DirectionRight", DIRECTION, pressed(0x04), pressed(0x10)},
                    Wait{"MoveRecords", RECORDS_DONE, walking_record, records_done}),
    [](const testing::TestParamInfo<Wait>& info) { return std::string(info.param.name); });

struct Free {
    const char* name;
    uint8_t which;
    int busy;  // a slot the command does not look at
};

class WaitAlreadyOver : public testing::TestWithParam<Free> {};

TEST_P(WaitAlreadyOver, GoesOnInTheSameFrame) {
    const Free& f = GetParam();
    GuestCallOnBothPaths r = start_case(SOUND_WAIT_CASES, f.which, [&](GuestMachine& m) {
        if (f.busy >= 0) busy(f.busy)(m);
        m.write8(JOY_PRESSED, 0x40);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MARK), 1);
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitAlreadyOver,
                         testing::Values(Free{"MusicWithAnEffectPlaying", MUSIC_DONE, 1},
                                         Free{"EffectWithMusicPlaying", EFFECT_DONE, 2},
                                         Free{"DirectionUp", DIRECTION, -1}, Free{"NoRecords", RECORDS_DONE, -1}),
                         [](const testing::TestParamInfo<Free>& info) { return std::string(info.param.name); });

// wait_frames n: the runner's frame timer holds the script n served frames
// (0: 256), the next word runs in the frame after.
TEST(FrameWait, HoldsForItsCountUnderTheRunner) {
    for (const auto& row : {std::pair{FRAMES_1, 1}, std::pair{FRAMES_0, 256}}) {
        const uint8_t which = row.first;
        const int count = row.second;
        GuestMachinePair p;
        p.both([&](GuestMachine& m) { script_case(m, SOUND_WAIT_CASES, which); });
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
        EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS2), 0x04) << count;
        EXPECT_EQ(p.translated.read8(SCRIPT_TIMER), uint8_t(count)) << count;
        for (int frame = 1; frame <= count; ++frame) {
            GuestCallPair c = p.call(INTERPRETER_BANK, SCRIPT_RUNNER);
            ASSERT_EQ(c.difference, "") << frame;
            ASSERT_EQ(p.translated.read8(MARK), 0) << count << " frame " << frame;
            ASSERT_EQ(p.translated.read8(SCRIPT_FLAGS2), frame == count ? 0x00 : 0x04) << count << " frame " << frame;
        }
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
        EXPECT_EQ(p.translated.read8(MARK), 1) << count;
    }
}

TEST(FrameWait, TheTimerStepLeavesTheOtherBits) {
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER_BANK, 0x436D, [](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(SCRIPT_TIMER, 1), m.write8(SCRIPT_FLAGS2, 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_TIMER), 0);
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS2), 0xFB);
}

// The hooks call $4050 / $4051 of the script's bank (a bare return there) and
// pause the script for a frame.
TEST(ScriptBankHooks, CallTheBankAndPauseAFrame) {
    for (const auto& row : {std::pair{HOOK_A, 0x4050}, std::pair{HOOK_B, 0x4051}}) {
        const uint8_t which = row.first;
        const int address = row.second;
        GuestMachinePair p;
        p.both([&](GuestMachine& m) {
            script_case(m, SOUND_WAIT_CASES, which);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
        EXPECT_EQ(reached(p.interpreted, {place(0x11, uint16_t(address))}),
                  std::vector<std::string>{place(0x11, uint16_t(address))});
        EXPECT_EQ(p.translated.read8(MARK), 0);
        EXPECT_EQ(read16(p.translated, SCRIPT_PC), command_word(which));
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
        EXPECT_EQ(p.translated.read8(MARK), 1);
    }
}

TEST(ScriptBankHooks, TheBankFollowsTheGroup) {
    struct Row {
        uint8_t group;
        uint16_t handler;
        std::string want;
    };
    for (const Row& row : {Row{0x30, 0x501A, place(0x13, 0x4051)}, Row{0x30, 0x4FF5, place(0x13, 0x4050)},
                           Row{0x0E, 0x4FF5, place(0x12, 0x4050)}, Row{0x2D, 0x501A, place(0x12, 0x4051)},
                           Row{0xFF, 0x4FF5, ""}}) {
        GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER_BANK, row.handler, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(SCRIPT_GROUP, row.group);
            m.record_entry_trace(true);
        });
        ASSERT_EQ(r.difference, "");
        std::vector<std::string> hooks;
        for (uint16_t bank : {0x11, 0x12, 0x13})
            for (uint16_t address : {0x4050, 0x4051})
                for (const std::string& at : reached(r.interpreted, {place(bank, address)})) hooks.push_back(at);
        EXPECT_EQ(hooks, row.want.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.want})
            << int(row.group);
    }
}

}  // namespace
