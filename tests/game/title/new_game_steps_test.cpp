// The title steps after the name entry on both paths: the new game's start
// for each game (party, starting map and cell, the record saved at once, the
// next title state), play of a loaded record with the rename buttons, the
// renamed record's save, the companions' names and title state 4.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/save_slots.h"
#include "home/text/message_tables.h"

namespace {

using namespace quillfire_test;

// Guest addresses that the title steps read or write. The tests start a step by calling its
// routine directly, so TITLE_STATE and TITLE_STEP are set by hand and then show where the step
// leads.
constexpr uint16_t TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9, FIELD_FLAGS = 0xC8EB, MAP_GROUP = 0xC923;
constexpr uint16_t MAP_NUMBER = 0xC924, ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C, FADE_STATE = 0xC834;
constexpr uint16_t RESTORE_LIGHT_SKIP = 0xCB8C, EVENT_FLAGS = 0xD236, JOY_HELD = 0xC826;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, BATTLE_ACTOR = 0xD31A, ACTOR_PTR = 0xD31B;
// STATE_EXIT lies four bytes after GAME_STATE, which lets the hand-over test read both in one
// block of five bytes.
constexpr uint16_t GAME_STATE = 0xC872, STATE_EXIT = 0xC876, MUSIC_REQUEST = 0xC8A5;
// Button masks as they appear in JOY_HELD; they combine by OR, so START with LEFT is $28.
constexpr uint8_t START = 0x08, RIGHT = 0x10, LEFT = 0x20, AROUND = 0x5A;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
// Reads a 16-bit value with its low byte first. The shift binds tighter than the OR, and the cast
// on the second address wraps $FFFF to $0000.
uint16_t word(GuestMachine& m, uint16_t a) { return uint16_t(m.read8(a) | m.read8(uint16_t(a + 1)) << 8); }

// Common starting point: title state 3, slot 2 of the given game, text speed 5 and a four-letter
// hero. Tests that need another value must write it after this call, as PlayRecord does with the
// field flags.
void prepare_title(GuestMachine& m, uint8_t game) {
    // $FF40 is the LCD control register; 0 switches the display off.
    m.write8(0xFF40, 0x00);
    m.fill(0xDC00, 0xA8, 0xFF);
    m.write8(MUSIC_REQUEST, 0xFF), m.write8(0xC8A6, 0xFF);
    m.write8(FADE_STATE, 0);
    m.write8(TITLE_STATE, 3);
    select_slot(m, game, 2);
    m.write8(TEXT_SPEED, 5);
    const std::vector<uint8_t> name = {0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0, 0, 0};
    m.write(RECORDS, name);
    // All bits set, so that a step which clears the flags can be told from one that leaves them.
    m.write8(FIELD_FLAGS, 0xFF);
}

struct Start {
    const char* name;
    uint8_t game, group, number;
    uint16_t x, y;
    uint8_t next_state;
};

class NewGameStart : public testing::TestWithParam<Start> {};

// Runs step 13 for both games. The first goes to title state 7 with the step back at 0 and a fade;
// the second goes to state 4 with the step still at 13 and no fade.
TEST_P(NewGameStart, SetsUpSavesAndGoesOn) {
    const Start& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4D42, [&](GuestMachine& m) {
        prepare_title(m, k.game);
        m.write8(TITLE_STEP, 13);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MAP_GROUP), k.group);
    EXPECT_EQ(m.read8(MAP_NUMBER), k.number);
    EXPECT_EQ(word(m, ENTRY_X), k.x);
    EXPECT_EQ(word(m, ENTRY_Y), k.y);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0);
    EXPECT_EQ(m.read8(TITLE_STATE), k.next_state);
    EXPECT_EQ(m.read8(0xCAF7), k.game ? 3 : 1) << "party_count";
    if (k.game == 0) {
        EXPECT_EQ(m.read8(TITLE_STEP), 0);
        EXPECT_EQ(m.read8(FADE_STATE), 0x04) << "a fade out runs";
    } else {
        EXPECT_EQ(m.read8(TITLE_STEP), 13);
        EXPECT_EQ(m.read8(FADE_STATE), 0);
        // companions of the name sum $0A + $0B + $0C + $0D = $2E: pair 5
        EXPECT_EQ(m.read(record(1), 4), message_text(0x0E, message_text_address(0x0E, 0x402B, 3, 6), 4));
        // The second name of a pair lies 8 messages after the first: pair 5 gives message 5 + 1 =
        // 6 for member 1 and 5 + 9 = 14 for member 2. Four bytes are within even the shortest of
        // these texts.
        EXPECT_EQ(m.read(record(2), 4), message_text(0x0E, message_text_address(0x0E, 0x402B, 3, 14), 4));
    }
    // The slot is read back after the call, so these checks show that the step saved the new
    // values and not those from before the setup.
    const Slot s = slot_in(m, k.game, 2);
    EXPECT_EQ(s[SLOT_USED], 1);
    // The checksum fills the first two bytes of the slot, low byte first, and is worked out again
    // here from the slot's contents.
    EXPECT_EQ(uint16_t(s[0] | s[1] << 8), slot_checksum(s));
    EXPECT_EQ(s[SLOT_BLOCK1 + 0], k.game);
    EXPECT_EQ(s[SLOT_BLOCK1 + 1], 0) << "field_flags saved as 0";
    // The first saved block mirrors guest memory from BLOCK1 on, so a variable's place in the slot
    // is its address minus BLOCK1. Only the low byte of the entry column is compared: $02C8 gives
    // $C8.
    EXPECT_EQ(s[SLOT_BLOCK1 + (MAP_GROUP - BLOCK1)], k.group);
    EXPECT_EQ(s[SLOT_BLOCK1 + (ENTRY_X - BLOCK1)], uint8_t(k.x));
    EXPECT_EQ(s[SLOT_TEXT_SPEED], 5);
}

INSTANTIATE_TEST_SUITE_P(Games, NewGameStart,
                         testing::Values(Start{"FirstGame", 0, 1, 1, 0x02C8, 0x02C8, 7},
                                         Start{"SecondGame", 1, 0x31, 0, 0x0638, 0x06E8, 4}),
                         [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

struct Play {
    const char* name;
    uint8_t game, held, flags;
    uint8_t next_state;
};

class PlayRecord : public testing::TestWithParam<Play> {};

TEST_P(PlayRecord, GoesOnToTheOpeningOrTheHandOver) {
    const Play& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4E14, [&](GuestMachine& m) {
        prepare_title(m, k.game);
        // Bit 7 starts clear and bit 0 set, so the result $81 shows that the step adds bit 7 and
        // keeps what was there.
        m.write8(FIELD_FLAGS, 0x01);
        m.write8(TITLE_STEP, 16);
        m.write8(JOY_HELD, k.held);
        m.write8(EVENT_FLAGS, k.flags);
        m.write8(RESTORE_LIGHT_SKIP, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x81);
    EXPECT_EQ(m.read8(RESTORE_LIGHT_SKIP), 1);
    EXPECT_EQ(m.read8(TITLE_STATE), k.next_state);
    // The opening restarts the step count at 0; the hand-over keeps 16, just as the second game's
    // new start keeps 13.
    EXPECT_EQ(m.read8(TITLE_STEP), k.next_state == 7 ? 0 : 16);
    EXPECT_EQ(m.read8(FADE_STATE), k.next_state == 7 ? 0x04 : 0) << "a fade out with the opening only";
}

// The event flags are tried as all clear or all set, so these cases don't fix which bit records
// that the opening was seen. The last two show that START alone, or the directions without START,
// rename nobody.
INSTANTIATE_TEST_SUITE_P(
    Records, PlayRecord,
    testing::Values(Play{"FirstGameOpeningNotSeen", 0, 0, 0x00, 7}, Play{"FirstGameOpeningSeen", 0, 0, 0xFF, 4},
                    Play{"FirstGameIgnoresTheRenameButtons", 0, START | LEFT, 0xFF, 4},
                    Play{"SecondGame", 1, 0, 0x00, 4}, Play{"SecondGameStartAlone", 1, START, 0x00, 4},
                    Play{"SecondGameLeftWithoutStart", 1, LEFT | RIGHT, 0x00, 4}),
    [](const testing::TestParamInfo<Play>& info) { return std::string(info.param.name); });

// A held combination and the member it must choose. With LEFT and RIGHT both held, LEFT wins and
// member 1 is renamed.
struct Rename {
    const char* name;
    uint8_t held, member;
};

class RenameMember : public testing::TestWithParam<Rename> {};

TEST_P(RenameMember, OpensTheNameEntryForTheMember) {
    const Rename& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4E14, [&](GuestMachine& m) {
        prepare_title(m, 1);
        m.write8(TITLE_STEP, 16);
        m.write8(JOY_HELD, k.held);
        // Eight equal codes stand for the old name; they differ from the hero's name, so a copy
        // from the wrong record would show.
        m.fill(record(k.member), 8, 0x0C);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(BATTLE_ACTOR), k.member);
    // The pointer must agree with the member number: member 1 gives $CA0A and member 2 gives
    // $CA34.
    EXPECT_EQ(word(m, ACTOR_PTR), record(k.member));
    EXPECT_EQ(m.read8(TITLE_STEP), 18);
    EXPECT_EQ(m.read8(TEXT_SPEED), 5) << "the rename keeps the speed";
    EXPECT_EQ(m.read(record(k.member), 8), std::vector<uint8_t>(8, 0x0C)) << "the old name stays";
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0xFF);
    // The opening's scene timer counts its frames in this same byte.
    EXPECT_EQ(m.read8(0xC8AE), 1) << "the figure is shown";
}

INSTANTIATE_TEST_SUITE_P(Buttons, RenameMember,
                         testing::Values(Rename{"StartLeft", START | LEFT, 1}, Rename{"StartRight", START | RIGHT, 2},
                                         Rename{"StartLeftRight", START | LEFT | RIGHT, 1}),
                         [](const testing::TestParamInfo<Rename>& info) { return std::string(info.param.name); });

TEST(RenamedRecord, IsSavedAndTheStartMenuFollows) {
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x4E83, [&](GuestMachine& m) {
        prepare_title(m, 1);
        m.write8(TITLE_STEP, 20);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TITLE_STEP), 4);
    const Slot s = slot_in(m, 1, 2);
    EXPECT_EQ(s[SLOT_USED], 1);
    // The saved name must start with $0A, the first code of the hero that prepare_title wrote,
    // which shows that the records in memory reached the slot.
    EXPECT_EQ(s[SLOT_BLOCK1 + (RECORDS - BLOCK1)], 0x0A);
}

TEST(HandOver, SwitchesToTheFieldMode) {
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x48EA, [&](GuestMachine& m) {
        prepare_title(m, 0);
        m.write8(TITLE_STATE, 4);
        // Covers the state and the three bytes after it, so the zeros expected below have to be
        // written by the step. STATE_EXIT follows directly and starts at 0 because it must turn
        // into 1.
        m.fill(GAME_STATE, 4, AROUND);
        m.write8(STATE_EXIT, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(GAME_STATE, 5), (std::vector<uint8_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(m.read8(MUSIC_REQUEST), 2);
    EXPECT_EQ(m.read8(FADE_STATE), 0x04) << "a fade out";
}

// A hero's name and the pair it selects, which is bits 3 to 5 of the sum of the codes before the
// end mark. For $0A + $0B = 21 that is 21 / 8 = 2, the remainder dropped.
struct Pair {
    const char* name;
    std::vector<uint8_t> hero;
    int pair;
};

class CompanionNames : public testing::TestWithParam<Pair> {};

TEST_P(CompanionNames, ThePairOfBitsThreeToFive) {
    const Pair& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x06, 0x545F, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, AROUND);
        m.write(RECORDS, k.hero);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int member : {1, 2}) {
        const std::vector<uint8_t> text =
            message_text(0x0E, message_text_address(0x0E, 0x402B, 3, k.pair + (member == 1 ? 1 : 9)), 8);
        // The text is read with a limit of 8 bytes; ending in $F0 proves that the limit did not
        // cut it. This has to hold before the text's size is used to find the untouched rest.
        ASSERT_EQ(text.back(), 0xF0);
        ASSERT_LE(text.size(), 5u) << "at most four codes";
        EXPECT_EQ(m.read(record(member), text.size()), text) << "member " << member;
        // Only the text and its end mark are copied. The remaining name bytes keep the marker, so
        // the name field is not padded.
        EXPECT_EQ(m.read(uint16_t(record(member) + text.size()), 8 - text.size()),
                  std::vector<uint8_t>(8 - text.size(), AROUND));
    }
    EXPECT_EQ(m.read(RECORDS, k.hero.size()), k.hero);
}

// Adding $40 gives 85, and 85 / 8 = 10 keeps 2 in its low three bits. $F8 + $10 + $0A is $112; the
// carry lies above bit 5, so the pair is again 2. Eight times $3D is $1E8, which gives 5. Codes
// behind a leading end mark count for nothing, hence pair 0.
INSTANTIATE_TEST_SUITE_P(
    Names, CompanionNames,
    testing::Values(Pair{"EndMarkFirst", {0xF0, 0x3D, 0x3D}, 0}, Pair{"SumTwentyOne", {0x0A, 0x0B, 0xF0}, 2},
                    Pair{"SumSixtyFourMore", {0x0A, 0x0B, 0x40, 0xF0}, 2},
                    Pair{"LowBitsDiffer", {0x0A, 0x0C, 0xF0}, 2}, Pair{"SumWraps", {0xF8, 0x10, 0x0A, 0xF0}, 2},
                    Pair{"EightBytesWithoutEnd", {0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D, 0x3D}, 5},
                    Pair{"EveryPair", {0x38, 0xF0}, 7}),
    [](const testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

// Checks the message table itself without running a routine: the names within a pair differ, and
// no two pairs are the same.
TEST(CompanionPairs, EightDistinctPairs) {
    std::vector<std::vector<uint8_t>> seen;
    for (int pair = 0; pair < 8; ++pair) {
        std::vector<uint8_t> both = message_text(0x0E, message_text_address(0x0E, 0x402B, 3, pair + 1), 8);
        const std::vector<uint8_t> second = message_text(0x0E, message_text_address(0x0E, 0x402B, 3, pair + 9), 8);
        EXPECT_NE(both, second);
        // The sizes include the end mark, so a name has three or four codes. They are taken before
        // the second name is appended to the first below.
        for (size_t n : {both.size(), second.size()}) {
            EXPECT_GE(n, 4u);
            EXPECT_LE(n, 5u);
        }
        both.insert(both.end(), second.begin(), second.end());
        for (const auto& other : seen) EXPECT_NE(both, other);
        seen.push_back(both);
    }
}

}  // namespace
