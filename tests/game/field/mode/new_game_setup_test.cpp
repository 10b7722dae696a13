// The new game's starting state (01:4503) on both paths, for each game: the
// cleared blocks, the party, the walkers, the extra object and the restart
// group, and the same bytes from a second run.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_SELECT = 0xC8EA, MEMBER_INDEX = 0xC9DF;
// Three records of 42 bytes start at $C9E0, $CA0A and $CA34.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42;
// The block runs from $D197 up to but not including $D2A1. prepare fills a little on both sides of
// it so that its edges can be checked.
constexpr uint16_t SECOND_BLOCK = 0xD197, SECOND_BLOCK_SIZE = 0x10A;
constexpr uint16_t PARTY_COUNT = 0xCAF7, WALKERS = 0xCAFB, EXTRA_OBJECT = 0xCB07, RETURN_MAP_GROUP = 0xCB12;
constexpr uint16_t WALKER_SETUP = 0xCB14, NAME_BITS = 0xCAF6, GOLD = 0xCA88;
// A value the set-up must clear or replace inside its blocks and leave alone around them.
constexpr uint8_t AROUND = 0x5A;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }

void prepare(GuestMachine& m, uint8_t game) {
    // The fills come before the other writes. This one covers $C900-$CBFF, with the records, gold,
    // party and walkers; the game choice at $C8EA lies outside it.
    m.fill(0xC900, 0x300, AROUND);
    m.fill(0xD190, 0x120, AROUND);
    m.write8(GAME_SELECT, game);
    const std::vector<uint8_t> name = {0x24, 0x0A, 0x1B, 0x0E, 0xF0, 0, 0, 0};
    // All three records get the same name bytes, whichever game is started, as the set-up reads
    // names that are already there.
    for (int i = 0; i < 3; ++i) m.write(record(i), name);
}

void expect_common(GuestMachine& m) {
    EXPECT_EQ(m.read(SECOND_BLOCK, SECOND_BLOCK_SIZE), std::vector<uint8_t>(SECOND_BLOCK_SIZE, 0));
    // The bytes just before and just after the block still hold $5A, so the clearing neither
    // starts early nor runs over.
    EXPECT_EQ(m.read8(SECOND_BLOCK - 1), AROUND);
    EXPECT_EQ(m.read8(SECOND_BLOCK + SECOND_BLOCK_SIZE), AROUND);
    EXPECT_EQ(m.read(GOLD, 3), std::vector<uint8_t>(3, 0));
    EXPECT_EQ(m.read(0xCAF3, 2), std::vector<uint8_t>(2, 0)) << "steps_on_map";
    EXPECT_EQ(m.read8(0xCB13), 0) << "collected_marks";
}

TEST(NewGameSetup, FirstGame) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4503, [](GuestMachine& m) { prepare(m, 0); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    expect_common(m);
    // The first byte equals the party count in both games, and the other three are the first bytes
    // of the three walkers.
    EXPECT_EQ(m.read(WALKER_SETUP, 4), (std::vector<uint8_t>{0x01, 0x03, 0x27, 0xFF}));
    EXPECT_EQ(m.read8(PARTY_COUNT), 1);
    // Three walkers of four bytes each. All three are written although the party has one member.
    EXPECT_EQ(m.read(WALKERS, 12),
              (std::vector<uint8_t>{0x03, 0, 0, 0, 0x27, 0, 0x02, 0, 0xFF, 0, 0x03, 0}));
    // Eleven bytes from $CB07 end at $CB11, right before the restart group at $CB12, which has its
    // own value.
    EXPECT_EQ(m.read(EXTRA_OBJECT, 11), std::vector<uint8_t>(11, 0));
    EXPECT_EQ(m.read8(RETURN_MAP_GROUP), 1);
    EXPECT_EQ(m.read8(MEMBER_INDEX), 0);
    EXPECT_EQ(m.read8(NAME_BITS), 0x0C);
    EXPECT_EQ(m.read8(record(0) + 0x0C), 13);
    EXPECT_EQ(m.read8(record(1) + 0x0C), AROUND) << "only the hero's record is set";
}

TEST(NewGameSetup, SecondGame) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4503, [](GuestMachine& m) { prepare(m, 1); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    expect_common(m);
    EXPECT_EQ(m.read8(NAME_BITS), 0);
    EXPECT_EQ(m.read(WALKER_SETUP, 4), (std::vector<uint8_t>{0x03, 0x04, 0x05, 0x06}));
    EXPECT_EQ(m.read8(PARTY_COUNT), 3);
    // The walkers start with 4, 5 and 6, the last three set-up bytes, and the rest of each entry
    // is 0.
    EXPECT_EQ(m.read(WALKERS, 12), (std::vector<uint8_t>{0x04, 0, 0, 0, 0x05, 0, 0, 0, 0x06, 0, 0, 0}));
    EXPECT_EQ(m.read(EXTRA_OBJECT, 11),
              (std::vector<uint8_t>{0x0D, 0, 0, 0, 0x80, 0x00, 0x98, 0x01, 0x00, 0xB8, 0x00}));
    EXPECT_EQ(m.read8(RETURN_MAP_GROUP), 8);
    // The index is left on the last of the three members handled, where the first game leaves 0.
    EXPECT_EQ(m.read8(MEMBER_INDEX), 2);
    const std::vector<uint8_t> hero = m.read(record(0), RECORD_SIZE);
    EXPECT_EQ(hero[0x0C], 28);
    EXPECT_EQ(hero[0x15], 0xB5);
    EXPECT_EQ(hero[0x16], 0);
    EXPECT_EQ(hero[0x22], 0x35);
    EXPECT_EQ(hero[0x11], 2 + 6) << "defence base and piece $35";
    EXPECT_EQ(m.read(record(1) + 0x15, 2), (std::vector<uint8_t>{0xA5, 0xB5}));
    EXPECT_EQ(m.read8(record(1) + 0x1F), 1);
    EXPECT_EQ(m.read(record(1) + 0x21, 2), (std::vector<uint8_t>{0x25, 0x35}));
    // The sums keep base and item apart: weapon $25 adds 8 to a base of 4, so +$10 must be 12. The
    // recomputation has to come after the item bytes are in the record, or the item's part would
    // be absent.
    EXPECT_EQ(m.read8(record(1) + 0x10), 4 + 8) << "attack base and weapon $25";
    EXPECT_EQ(m.read8(record(1) + 0x11), 2 + 6);
    // Eight bytes from +$08: four zeros, then two pairs of equal bytes.
    EXPECT_EQ(m.read(record(1) + 0x08, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0x1F, 0x1F, 0x06, 0x06}));
    EXPECT_EQ(m.read(record(2) + 0x08, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0x20, 0x20, 0x1C, 0x1C}));
    EXPECT_EQ(m.read(record(2) + 0x15, 2), (std::vector<uint8_t>{0xA4, 0xB4}));
    EXPECT_EQ(m.read(record(2) + 0x21, 2), (std::vector<uint8_t>{0x24, 0x34}));
    EXPECT_EQ(m.read8(record(2) + 0x10), 2 + 2);
    EXPECT_EQ(m.read8(record(2) + 0x11), 11 + 2);
    EXPECT_EQ(m.read8(record(2) + 0x20), 0) << "status is left as the bank $07 set-up cleared it";
}

TEST(NewGameSetup, ASecondRunLeavesTheSameBytes) {
    for (uint8_t game : {0, 1}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) { prepare(m, game); });
        GuestCallPair first = pair.call(0x01, 0x4503);
        ASSERT_EQ(first.difference, "");
        // Snapshots are taken before the second call, which starts from the first call's result
        // with no new prepare. A value that was added to instead of set would differ after it. The
        // two reads cover $C800-$CFFF and $D000-$D3FF.
        const std::vector<uint8_t> after = pair.translated.read(0xC800, 0x800);
        const std::vector<uint8_t> block = pair.translated.read(0xD000, 0x400);
        GuestCallPair second = pair.call(0x01, 0x4503);
        ASSERT_EQ(second.difference, "");
        EXPECT_EQ(pair.translated.read(0xC800, 0x800), after) << "game " << int(game);
        EXPECT_EQ(pair.translated.read(0xD000, 0x400), block) << "game " << int(game);
    }
}

}  // namespace
