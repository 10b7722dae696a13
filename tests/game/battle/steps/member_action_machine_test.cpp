// The member action machine's routines alone on both paths: the test of
// free music slots, the head on a finished turn and on a step, the first
// step by each result kind, and the machine's tables in the image.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls routines of bank $30 one at a time on both paths, after a callback has set the memory
// cells and registers each one reads. A test first requires that the two paths do not differ, then
// reads the outcome from the translated side. MODE_SUBSTATE ties the routines together: it holds
// the step number, the head runs the step it names, that step stores the next number, and $FF ends
// the turn. The table test calls no routine and only compares bytes of the image.
constexpr uint8_t BANK = 0x30;
constexpr uint16_t MUSIC_FINISHED = 0x59A9, HEAD = 0x59BB, FIRST_STEP = 0x5A3A, MESSAGE_WAIT_STEP = 0x5A76;
constexpr uint16_t STEP_TABLE = 0x59C2, FIRST_STEPS = 0x5A49, SPELL_STEPS = 0x5C9F;
constexpr uint16_t MODE_SUBSTATE = 0xC874, EFFECT_KIND = 0xD320, SOUND_CHANNELS = 0xDC00, TEXT_STATE = 0xC808;
// Slot s starts at $DC00 + 28 * s, so slot 5 starts at $DC00 + 140 = $DC8C.
constexpr uint16_t SLOT_SIZE = 28;

// --- the music slots ---

struct MusicCase {
    const char* name;
    std::array<uint8_t, 6> first_bytes;  // of slots 0-5
    bool free;
    // The AND of the first bytes of slots 2-5, which is $FF only if all four are $FF.
    uint8_t a;
};

class MusicFinished : public testing::TestWithParam<MusicCase> {};

TEST_P(MusicFinished, ZOnlyWithSlots2To5Free) {
    const MusicCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MUSIC_FINISHED, [&](GuestMachine& m) {
        // The slots' other bytes become 0, not $FF, so a read at a wrong offset would see a busy
        // slot and fail AllFree.
        m.fill(SOUND_CHANNELS, 6 * SLOT_SIZE, 0x00);
        for (int s = 0; s < 6; ++s) m.write8(uint16_t(SOUND_CHANNELS + SLOT_SIZE * s), c.first_bytes[size_t(s)]);
        // Marker values: BC and DE must come back unchanged, while HL is used to walk the slots.
        m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.zf, c.free);
    EXPECT_EQ(regs.a, c.a);
    // HL is left on the last slot tested, slot 5, even if an earlier one was busy.
    EXPECT_EQ(regs.h << 8 | regs.l, 0xDC8C);
    EXPECT_EQ(regs.b << 8 | regs.c, 0x1234);
    EXPECT_EQ(regs.d << 8 | regs.e, 0x5678);
}

// TwoBusyBitsApart tells an AND over all four slots from a stop at the first busy one: $F0 & $0F
// gives 0, where stopping early would leave $F0 in A.
INSTANTIATE_TEST_SUITE_P(
    Slots, MusicFinished,
    testing::Values(MusicCase{"AllFree", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true, 0xFF},
                    MusicCase{"SlotsZeroAndOneBusy", {0x00, 0x12, 0xFF, 0xFF, 0xFF, 0xFF}, true, 0xFF},
                    MusicCase{"SlotTwoBusy", {0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0xFF}, false, 0x00},
                    MusicCase{"SlotThreeBusy", {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF}, false, 0x7F},
                    MusicCase{"SlotFourBusy", {0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF}, false, 0xFE},
                    MusicCase{"SlotFiveBusy", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, false, 0x01},
                    MusicCase{"TwoBusyBitsApart", {0xFF, 0xFF, 0xF0, 0x0F, 0xFF, 0xFF}, false, 0x00}),
    [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

// --- the head ---

TEST(MemberActionHead, NothingOnceTheTurnIsOver) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, HEAD, [](GuestMachine& m) {
        // $FF is no index into the 60-entry step table, so the head has to test for it before the
        // lookup. Kind 1 would show up as step 4 if step 0 ran after all.
        m.write8(MODE_SUBSTATE, 0xFF);
        m.write8(EFFECT_KIND, 1);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), 0xFF);
    EXPECT_LT(r.translated_call.cycles, 60u) << "it returns at once";
}

TEST(MemberActionHead, RunsTheStepOfMode) {
    // step 0 picks the first step; step 14 only moves on
    for (const auto& [step_run, after] : {std::pair<uint8_t, uint8_t>{0, 4}, {14, 15}}) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const uint8_t step = step_run;
        GuestCallOnBothPaths r = call_on_both_paths(BANK, HEAD, [&](GuestMachine& m) {
            m.write8(MODE_SUBSTATE, step);
            m.write8(EFFECT_KIND, 7);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), after) << int(step);
    }
}

// --- step 0 ---

class FirstStep : public testing::TestWithParam<int> {};

TEST_P(FirstStep, ByResultKind) {
    const uint8_t kind = uint8_t(GetParam());
    // Indexed by result kind. Kinds 1 and 7 share step 4, kinds 3 and 8 share step 1, and kind 0
    // ends the turn at once.
    const uint8_t expected[9] = {0xFF, 4, 11, 1, 36, 54, 13, 4, 1};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FIRST_STEP, [&](GuestMachine& m) {
        m.write8(MODE_SUBSTATE, 0);
        m.write8(EFFECT_KIND, kind);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), expected[kind]);
}

// The end of Range is exclusive, so the kinds run from 0 to 8 and stay inside expected[9].
INSTANTIATE_TEST_SUITE_P(Kinds, FirstStep, testing::Range(0, 9),
                         [](const testing::TestParamInfo<int>& info) { return "Kind" + std::to_string(info.param); });

// --- step 3 ---

TEST(MessageWaitStep, TheTurnEndsOnceTheMessageHasPrinted) {
    // Any value but 0 keeps the step waiting; $80 shows that bit 7 alone is enough.
    for (uint8_t printing : {1, 0x80, 0}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, MESSAGE_WAIT_STEP, [&](GuestMachine& m) {
            m.write8(MODE_SUBSTATE, 3);
            m.write8(TEXT_STATE, printing);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), printing ? 3 : 0xFF) << "text state " << int(printing);
    }
}

// --- the tables ---

TEST(MemberActionTables, InTheImage) {
    GuestMachine m(GuestPath::Translated);
    const uint16_t steps[60] = {
        0x5A3A, 0x5A52, 0x5A60, 0x5A76, 0x5A81, 0x5A98, 0x5AA7, 0x5B1B, 0x5B53, 0x5B79, 0x5BB0, 0x5C19,
        0x5C32, 0x5C53, 0x5C6F, 0x5C74, 0x5CBF, 0x5CD2, 0x5CF8, 0x5D0F, 0x5D20, 0x5D97, 0x5E1A, 0x5E33,
        0x5E71, 0x5E93, 0x5F0D, 0x5F18, 0x5F74, 0x5FE7, 0x5FF4, 0x6029, 0x606A, 0x6075, 0x60EA, 0x60F5,
        0x6109, 0x6165, 0x6170, 0x619F, 0x61A9, 0x61C1, 0x61DB, 0x6201, 0x621C, 0x6224, 0x6234, 0x6251,
        0x626A, 0x628C, 0x62A0, 0x62B8, 0x62F0, 0x631A, 0x635A, 0x637B, 0x6392, 0x62FC, 0x6306, 0x62D8};
    for (int i = 0; i < 60; ++i) {
        const uint16_t at = uint16_t(STEP_TABLE + 2 * i);
        // Entries are stored low byte first. The 60 words fill $59C2-$5A39, so the table ends
        // right where step 0 begins at $5A3A.
        EXPECT_EQ(rom_byte(m, BANK, at) | rom_byte(m, BANK, uint16_t(at + 1)) << 8, steps[i]) << "step " << i;
    }
    const uint8_t first[9] = {0xFF, 4, 11, 1, 36, 54, 13, 4, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rom_byte(m, BANK, uint16_t(FIRST_STEPS + i)), first[i]) << "kind " << i;
    // Indexed by spell number, giving the step that follows the cast: spell $04 goes to $11 = step
    // 17, and $FF ends the turn. The 32 bytes end at $5CBE, just before step 16.
    const uint8_t spells[32] = {0x10, 0x13, 0x1B, 0x1B, 0x11, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x10,
                                0x13, 0x13, 0x14, 0x14, 0x1B, 0x1B, 0x1B, 0x1B, 0x19, 0x13, 0x11,
                                0x11, 0x11, 0x1E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x12};
    for (int i = 0; i < 32; ++i) EXPECT_EQ(rom_byte(m, BANK, uint16_t(SPELL_STEPS + i)), spells[i]) << "spell " << i;
}

}  // namespace
