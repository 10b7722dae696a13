// Levels and rewards of bank $30 on both paths: the level a member's
// experience reaches, one level's growth from the growth tables, the payment
// of a battle's gold and experience, the threshold test, and the content of
// the growth, spell and experience tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "test_content.h"

// Runs routines of bank $30 on two guest machines given the same memory, requires the two to
// agree, then checks the translated machine's registers and memory. Setup zeroes the member
// records and writes the cells a routine reads: the game, the actor, the party and the rewards.
// Growth results are compared with gains looked up by table_gain, while the content tests compare
// table bytes with literal values. Throughout, level byte L stands for the level a member is
// leaving, so entry L of a growth array or threshold run belongs to the step up to level L + 1.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t BANK = 0x30;
constexpr uint16_t LEVEL_REACHED = 0x4F67, LEVEL_GROWTH = 0x4E3D, PAY_REWARDS = 0x4C86, THRESHOLD_TEST = 0x4671;
// Records lie back to back, so member 1 starts at 0xC9E0 + 42 = 0xCA0A and member 2 at 0xCA34.
// MEMBER_INDEX is the byte just before the first record, so filling the records leaves it alone.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, GAME_SELECT = 0xC8EA, NAME_BITS = 0xCAF6,
                   MEMBER_INDEX = 0xC9DF, MATH_SCRATCH = 0xFFCD, ACTOR = 0xD31A, ACTOR_PTR = 0xD31B,
                   LEVEL_SCRATCH = 0xD2CC, GAINS = 0xD329, GOLD = 0xCA88, GOLD_REWARD = 0xD2BB,
                   EXP_REWARD = 0xD2BD, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
// These are byte offsets into a record. Experience takes three bytes, 0x09 to 0x0B, and ends right
// before HP, so a wider write there would spill into the current hit points.
constexpr uint8_t LEVEL = 0x08, EXPERIENCE = 0x09, HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E, MAX_MP = 0x0F, ATTACK = 0x10,
                  DEFENCE = 0x11, AGILITY = 0x12, STRENGTH = 0x13, DEFENCE_BASE = 0x14, SPELLS = 0x1F, STATUS = 0x20;
// Zero cannot stand for "no spell", because 0x00 is a real entry in the first game's spell order.
constexpr uint8_t NO_SPELL = 0xFF;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
// The bank's bytes: rom() of the built image, for what a routine should
// make of its tables; image() as the machines load them (the built image or
// its replacement), for the tables' content itself.
uint8_t rom(uint16_t address) { return rom_data[BANK * 0x4000 + (address - 0x4000)]; }
uint8_t image(uint16_t address) { return image_byte(BANK, address); }
// The qualification is needed: inside the unnamed namespace this one-argument function hides the
// two-argument one brought in by the using directive, so a plain call would not compile.
uint16_t image_word(uint16_t address) { return quillfire_test::image_word(BANK, address); }
uint16_t rom_word(uint16_t address) { return uint16_t(rom(address) | rom(uint16_t(address + 1)) << 8); }
// Stores the low byte first, the order get24 and the three-byte experience runs use. Bits above 23
// are dropped.
void put24(GuestMachine& m, uint16_t address, uint32_t v) {
    m.write(address, Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16)});
}
uint32_t get24(GuestMachine& m, uint16_t address) {
    return uint32_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8 | m.read8(uint16_t(address + 2)) << 16);
}
// Sets the actor's index and the pointer to its record together. The two must agree, since a
// routine may go by either one; for member 1 the pointer bytes are 0x0A, then 0xCA.
void act_as(GuestMachine& m, int member) {
    m.write8(ACTOR, uint8_t(member));
    m.write8(ACTOR_PTR, uint8_t(record(member))), m.write8(ACTOR_PTR + 1, uint8_t(record(member) >> 8));
}

// --- the level reached ---

struct LevelCase {
    const char* name;
    uint8_t game, member;
    uint32_t experience;
    uint8_t level;
};

class LevelReached : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelReached, CountsTheThresholdsReached) {
    const LevelCase& k = GetParam();
    // The lambda prepares the memory for the call. Agreement between the paths is asserted before
    // anything else, so the checks that follow need to look at the translated machine only.
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LEVEL_REACHED, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, k.game);
        act_as(m, k.member);
        put24(m, uint16_t(record(k.member) + EXPERIENCE), k.experience);
        // the first game reads member 0 whatever the actor
        if (k.game == 0) put24(m, uint16_t(record(k.member == 0 ? 1 : 0) + EXPERIENCE), 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The level comes back in register A. It counts the thresholds that are less than or equal to
    // the experience: with 0, 7, 23 at the start of the table, 6 reaches one and gives level 1,
    // while 7 reaches two and gives level 2.
    EXPECT_EQ(r.translated_call.regs.a, k.level);
}

INSTANTIATE_TEST_SUITE_P(
    Experience, LevelReached,
    testing::Values(LevelCase{"FirstNone", 0, 0, 0, 1}, LevelCase{"FirstSix", 0, 0, 6, 1},
                    LevelCase{"FirstSevenIsReached", 0, 0, 7, 2}, LevelCase{"First65000", 0, 0, 65000, 29},
                    LevelCase{"First65534", 0, 0, 65534, 29}, LevelCase{"FirstTop", 0, 0, 65535, 30},
                    LevelCase{"SecondMember0Below", 1, 0, 999999, 49}, LevelCase{"SecondMember0Top", 1, 0, 1000000, 50},
                    LevelCase{"SecondMember2Top", 1, 2, 1000000, 35}, LevelCase{"SecondMember1At24", 1, 1, 24, 2},
                    LevelCase{"SecondMember1At23", 1, 1, 23, 1}, LevelCase{"SecondMember1None", 1, 1, 0, 1},
                    LevelCase{"SecondMember2HighByte", 1, 2, 0x010000, 12},
                    LevelCase{"SecondMember1Below", 1, 1, 999999, 44}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// The first game counts member 0's experience, whoever acts.
TEST(LevelReached, FirstGameReadsMemberZero) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LEVEL_REACHED, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, 0);
        act_as(m, 1);
        // The two records are made to give different answers: 450 is the seventh threshold and
        // yields level 7, whereas the actor's own 0 would yield level 1.
        put24(m, uint16_t(record(0) + EXPERIENCE), 450);
        put24(m, uint16_t(record(1) + EXPERIENCE), 0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, 7);
}

// --- one level's growth ---

// The growth tables: the pointer table of each statistic, in the order of
// the gains, and the first-game name bit that picks its variant.
struct Statistic {
    uint16_t table;
    uint8_t bit, field;
};
// The order must match the five gain bytes, because the tests use one index for both. Agility and
// base defence share bit 1, so that bit switches two statistics at once.
constexpr Statistic STATISTICS[5] = {
    {0x7A28, 2, MAX_HP}, {0x7AF0, 3, MAX_MP}, {0x7898, 1, AGILITY}, {0x77D0, 0, STRENGTH}, {0x7960, 1, DEFENCE_BASE}};

// The gain the tables give: variant v, level byte L.
uint8_t table_gain(int statistic, int v, uint8_t level) {
    const uint16_t p = rom_word(uint16_t(STATISTICS[statistic].table + 2 * v));
    return p == 0 ? 0 : rom(uint16_t(p + level));
}

// The defaults describe the first game's hero at level byte 1 with no spells, so a test names just
// what differs. A negative max_hp means no separate start.
struct Grower {
    uint8_t game = 0, name_bits = 0, member = 0, level = 1, spells = 0;
    uint8_t start = 20;  // every maximum and base before the call
    int max_hp = -1;     // the maximum hit points' own start, else `start`
};

GuestCallOnBothPaths grow(const Grower& g) {
    return call_on_both_paths(BANK, LEVEL_GROWTH, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, g.game), m.write8(NAME_BITS, g.name_bits);
        act_as(m, g.member);
        const uint16_t r = record(g.member);
        m.write8(uint16_t(r + LEVEL), g.level), m.write8(uint16_t(r + SPELLS), g.spells);
        // Current hit and magic points differ from the starting maxima, so a routine that refilled
        // them, or added the gains to them, would be noticed.
        m.write8(uint16_t(r + HP), 7), m.write8(uint16_t(r + MP), 3);
        for (const Statistic& s : STATISTICS) m.write8(uint16_t(r + s.field), g.start);
        // This has to follow the loop, which writes the common start into the maximum hit points
        // as well.
        if (g.max_hp >= 0) m.write8(uint16_t(r + MAX_HP), uint8_t(g.max_hp));
        // Neither 0x55 nor the 0xEE fill is a value the tests expect, so a cell the routine failed
        // to write cannot pass as a result.
        m.write8(MEMBER_INDEX, 0x55);
        m.fill(GAINS, 6, 0xEE);
    });
}

std::vector<uint8_t> gains(GuestMachine& m) { return m.read(GAINS, 6); }

struct GainCase {
    const char* name;
    Grower grower;
    Bytes gains;  // five gains and the spell
    uint8_t spells_after;
};

class LevelGrowth : public testing::TestWithParam<GainCase> {};

TEST_P(LevelGrowth, GainsAndSpell) {
    const GainCase& k = GetParam();
    GuestCallOnBothPaths r = grow(k.grower);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The six bytes are the five gains in STATISTICS order, then the spell learnt or NO_SPELL.
    EXPECT_EQ(gains(m), k.gains);
    const uint16_t rec = record(k.grower.member);
    for (int s = 0; s < 5; ++s) {
        // The sum is compared as an int without a clamp, so a case here must keep start plus gain
        // at 255 or less; with a start of 20 they all do.
        EXPECT_EQ(m.read8(uint16_t(rec + STATISTICS[s].field)), k.grower.start + k.gains[size_t(s)]) << "statistic " << s;
    }
    EXPECT_EQ(m.read8(uint16_t(rec + SPELLS)), k.spells_after);
    EXPECT_EQ(m.read8(uint16_t(rec + HP)), 7) << "current hit points unchanged";
    EXPECT_EQ(m.read8(uint16_t(rec + MP)), 3) << "current magic points unchanged";
    EXPECT_EQ(m.read8(MEMBER_INDEX), k.grower.member);
    EXPECT_EQ(m.read8(LEVEL_SCRATCH), k.grower.level);
    // Attack was zeroed with the record and strength starts at 20, so they can be equal only if
    // the call wrote attack. With the rest of the record zero, nothing is added to the base value.
    EXPECT_EQ(m.read8(uint16_t(rec + ATTACK)), m.read8(uint16_t(rec + STRENGTH))) << "attack recomputed";
    EXPECT_EQ(m.read8(uint16_t(rec + DEFENCE)), m.read8(uint16_t(rec + DEFENCE_BASE))) << "defence recomputed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelGrowth,
    testing::Values(GainCase{"HeroBits05AtLevel2", {.name_bits = 0x05, .level = 1}, {6, 0, 0, 2, 0, NO_SPELL}, 0},
                    GainCase{"HeroLearnsFirstSpell", {.level = 2}, {2, 4, 2, 1, 1, 0x04}, 1},
                    GainCase{"Member1AtLevel3", {.game = 1, .member = 1, .level = 2, .spells = 1}, {1, 4, 2, 2, 1, 0x0A}, 2},
                    GainCase{"Member1NotALearningLevel", {.game = 1, .member = 1, .level = 3, .spells = 2},
                             {4, 5, 1, 0, 0, NO_SPELL}, 2},
                    GainCase{"Member0NoMagic", {.game = 1, .member = 0, .level = 2}, {3, 0, 1, 1, 1, NO_SPELL}, 0},
                    GainCase{"Member2ByCount", {.game = 1, .member = 2, .level = 1, .spells = 1}, {3, 0, 2, 0, 1, 0x0F}, 2}),
    [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

// Each name bit picks the variant of its statistics alone; the spell list
// does not depend on them.
// At level byte 5 every statistic's two variants differ.
TEST(LevelGrowth, EachNameBitPicksItsVariants) {
    for (uint8_t level : {2, 5}) {
        for (uint8_t bits = 0; bits < 16; ++bits) {
            SCOPED_TRACE("name bits " + std::to_string(bits) + ", level byte " + std::to_string(level));
            GuestCallOnBothPaths r = grow({.name_bits = bits, .level = level});
            ASSERT_EQ(r.difference, "");
            const Bytes got = gains(r.translated);
            for (int s = 0; s < 5; ++s) {
                // The shift binds tighter than the mask, so this is (bits >> bit) & 1. For bits
                // 0x04 only maximum hit points use variant 1.
                const int v = bits >> STATISTICS[s].bit & 1;
                EXPECT_EQ(got[size_t(s)], table_gain(s, v, level)) << "statistic " << s;
            }
            EXPECT_EQ(got[5], level == 2 ? 0x04 : NO_SPELL) << "the hero's first spell at level 3, none at 6";
        }
    }
}

// The second game's members read their own arrays at every level.
// Every level of every array: the second game's members their own, the
// first game's hero both variants.
TEST(LevelGrowth, MembersReadTheirOwnArrays) {
    // The arrays hold one byte for each level, so the last valid level byte is the cap minus 1;
    // looping up to the cap itself would read the first byte of whatever follows the array.
    const uint8_t caps[3] = {50, 45, 35};
    for (uint8_t member = 0; member < 3; ++member) {
        for (uint8_t level = 1; level < caps[member]; ++level) {
            SCOPED_TRACE("member " + std::to_string(member) + " level byte " + std::to_string(level));
            // All name bits are set on purpose: if the second game used them, the gains would come
            // from variant 1 instead of 2 + member.
            GuestCallOnBothPaths r = grow({.game = 1, .name_bits = 0x0F, .member = member, .level = level, .spells = 0});
            ASSERT_EQ(r.difference, "");
            const Bytes got = gains(r.translated);
            for (int s = 0; s < 5; ++s) EXPECT_EQ(got[size_t(s)], table_gain(s, 2 + member, level)) << "statistic " << s;
        }
    }
    for (uint8_t bits : {0x00, 0x0F}) {
        for (uint8_t level = 1; level < 30; ++level) {
            SCOPED_TRACE("name bits " + std::to_string(bits) + " level byte " + std::to_string(level));
            GuestCallOnBothPaths r = grow({.name_bits = bits, .level = level});
            ASSERT_EQ(r.difference, "");
            const Bytes got = gains(r.translated);
            for (int s = 0; s < 5; ++s) EXPECT_EQ(got[size_t(s)], table_gain(s, bits ? 1 : 0, level)) << "statistic " << s;
        }
    }
}

// Sums above 255 stop at 255, each of the five.
// A sum held at 255 carries nothing into the next statistic's sum.
TEST(LevelGrowth, OneSumSaturates) {
    GuestCallOnBothPaths r = grow({.level = 11, .max_hp = 255});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Bytes got = gains(m);
    // Without a real gain the sum would stay at 255 by itself and the test would prove nothing
    // about the clamp.
    ASSERT_GT(got[0], 0) << "a gain of maximum hit points";
    EXPECT_EQ(m.read8(uint16_t(record(0) + MAX_HP)), 255);
    for (int s = 1; s < 5; ++s) {
        // A carry left over from the clamped first sum would make one of these 21 plus its gain
        // rather than 20 plus its gain.
        EXPECT_EQ(m.read8(uint16_t(record(0) + STATISTICS[s].field)), 20 + got[size_t(s)]) << "statistic " << s;
    }
}

TEST(LevelGrowth, SumsSaturate) {
    GuestCallOnBothPaths r = grow({.level = 11, .start = 252});
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Bytes got = gains(m);
    for (int s = 0; s < 5; ++s) {
        // Guards the next check: from 252 a gain of 3 lands exactly on 255, and a larger one would
        // wrap without the clamp (252 + 4 gives 0). A gain of 2 would rightly end at 254.
        ASSERT_GE(got[size_t(s)], 3) << "statistic " << s << " gains enough to reach 255";
        EXPECT_EQ(m.read8(uint16_t(record(0) + STATISTICS[s].field)), 255) << "statistic " << s;
    }
}

// A member raised level by level from level 0 ends with the sums of its
// arrays and the spells of its list up to that level.
TEST(LevelGrowth, FromLevelZeroAsInBattle) {
    // Here levels is the last level byte used, one less than the level cap. A member with
    // first_spells 1 starts out with the first spell of its order, and a zero spell_list marks a
    // member that learns none.
    struct Member {
        uint8_t game, member, levels, first_spells;
        uint16_t spell_list, spell_order;
    };
    for (const Member& k : {Member{0, 0, 29, 0, 0x7B90, 0x7BC1}, Member{1, 1, 44, 1, 0x7B9B, 0x7BCB},
                            Member{1, 2, 34, 1, 0x7BA9, 0x7BD8}, Member{1, 0, 49, 0, 0, 0}}) {
        SCOPED_TRACE("game " + std::to_string(k.game) + " member " + std::to_string(k.member));
        // One pair of machines serves all of a member's calls, so the statistics and the spell
        // count build up from one call to the next. Only the level byte is rewritten in between;
        // zeroing the record inside the loop would lose the totals.
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            m.fill(RECORDS, 3 * RECORD_SIZE, 0);
            m.write8(GAME_SELECT, k.game), m.write8(NAME_BITS, 0x06);
            act_as(m, k.member);
            m.write8(uint16_t(record(k.member) + SPELLS), k.first_spells);
        });
        std::vector<uint8_t> learnt;
        for (uint8_t level = 1; level <= k.levels; ++level) {
            pair.both([&](GuestMachine& m) { m.write8(uint16_t(record(k.member) + LEVEL), level); });
            GuestCallPair call = pair.call(BANK, LEVEL_GROWTH);
            ASSERT_EQ(call.difference, "") << "level " << int(level);
            const uint8_t spell = pair.translated.read8(GAINS + 5);
            if (spell != NO_SPELL) learnt.push_back(spell);
        }
        GuestMachine& m = pair.translated;
        for (int s = 0; s < 5; ++s) {
            // Bits 0x06 mix the variants: maximum hit points, agility and base defence use variant
            // 1, while maximum magic points and strength use variant 0.
            const int v = k.game == 0 ? (0x06 >> STATISTICS[s].bit & 1) : 2 + k.member;
            int sum = 0;
            for (uint8_t level = 1; level <= k.levels; ++level) sum += table_gain(s, v, level);
            // Gains are never negative, so clamping after every call ends at the same value as
            // clamping the whole sum once. The record starts at zero, hence no start value is
            // added.
            EXPECT_EQ(m.read8(uint16_t(record(k.member) + STATISTICS[s].field)), std::min(sum, 255)) << "statistic " << s;
        }
        std::vector<uint8_t> expected;
        if (k.spell_list != 0) {
            for (uint16_t a = k.spell_list; rom(a) != 0; ++a) {
                // Level bytes 1 to levels enter levels 2 to levels + 1, so a listed level 1 is
                // left out; that spell is already in first_spells. The size of expected is the
                // number found so far and is read before the push. For member 1, listed level 3
                // takes order entry 0 + 1 = 0x0A and level 6 takes entry 2 = 0x19.
                if (rom(a) >= 2 && rom(a) <= k.levels + 1) expected.push_back(rom(uint16_t(k.spell_order + expected.size() + k.first_spells)));
            }
        }
        EXPECT_EQ(learnt, expected);
        EXPECT_EQ(size_t(m.read8(uint16_t(record(k.member) + SPELLS))), k.first_spells + expected.size());
    }
}

// --- the rewards ---

struct Party {
    uint8_t status;
    uint32_t experience;
};

// Both rewards are 16-bit, while gold and experience are 24-bit. The paid field is the number of
// payments made, not of different members.
struct RewardCase {
    const char* name;
    uint8_t game;
    uint32_t gold_before;
    uint16_t gold_reward, exp_reward;
    std::vector<Party> party;  // records 0, 1, 2
    uint8_t count;
    Bytes order;
    uint32_t gold_after;
    std::vector<uint32_t> experience_after;
    uint8_t paid;
};

class PayRewards : public testing::TestWithParam<RewardCase> {};

TEST_P(PayRewards, GoldAndExperience) {
    const RewardCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PAY_REWARDS, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, k.game);
        put24(m, GOLD, k.gold_before);
        m.write8(GOLD_REWARD, uint8_t(k.gold_reward)), m.write8(GOLD_REWARD + 1, uint8_t(k.gold_reward >> 8));
        m.write8(EXP_REWARD, uint8_t(k.exp_reward)), m.write8(EXP_REWARD + 1, uint8_t(k.exp_reward >> 8));
        for (size_t i = 0; i < k.party.size(); ++i) {
            m.write8(uint16_t(record(int(i)) + STATUS), k.party[i].status);
            put24(m, uint16_t(record(int(i)) + EXPERIENCE), k.party[i].experience);
        }
        m.write8(PARTY_COUNT, k.count);
        // The order holds record indices, and just its first count entries take part. It is
        // separate from the party vector, which fills the records in index order.
        m.write(PARTY_ORDER, k.order);
        // The planted 0x77 shows whether the routine stores the number paid here as well as
        // returning it in A; the expected counts run from 0 to 3.
        m.write8(MATH_SCRATCH, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(get24(m, GOLD), k.gold_after);
    for (size_t i = 0; i < k.experience_after.size(); ++i) {
        EXPECT_EQ(get24(m, uint16_t(record(int(i)) + EXPERIENCE)), k.experience_after[i]) << "member " << i;
    }
    EXPECT_EQ(r.translated_call.regs.a, k.paid);
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayRewards,
    testing::Values(
        RewardCase{"GoldToTheCap", 0, 99950, 100, 5, {{0, 10}}, 1, {0, 1, 2}, 99999, {15}, 1},
        RewardCase{"GoldAtTheCap", 0, 99999, 1, 0, {{0, 10}}, 1, {0, 1, 2}, 99999, {10}, 1},
        RewardCase{"GoldPlain", 1, 1234, 0x1FF, 0, {{0, 0}}, 1, {0, 1, 2}, 1234 + 0x1FF, {0}, 1},
        RewardCase{"FirstGameExperienceCap", 0, 0, 0, 100, {{0, 65500}}, 1, {0, 1, 2}, 0, {65535}, 1},
        RewardCase{"FirstGameBelowTheCap", 0, 0, 0, 34, {{0, 65500}}, 1, {0, 1, 2}, 0, {65534}, 1},
        RewardCase{"FirstGameLowCarry", 0, 0, 0, 0x0101, {{0, 0x00FF}}, 1, {0, 1, 2}, 0, {0x0200}, 1},
        RewardCase{"SecondGameToTheCap", 1, 0, 0, 100, {{0, 999990}}, 1, {0, 1, 2}, 0, {1000000}, 1},
        RewardCase{"SecondGameBelowTheCap", 1, 0, 0, 50, {{0, 999900}}, 1, {0, 1, 2}, 0, {999950}, 1},
        RewardCase{"SecondGameOneBelowTheCap", 1, 0, 0, 50, {{0, 999949}}, 1, {0, 1, 2}, 0, {999999}, 1},
        RewardCase{"SecondGameCarryIntoTheTopByte", 1, 0, 0, 0x8000, {{0, 0x9000}}, 1, {0, 1, 2}, 0, {0x11000}, 1},
        RewardCase{"SecondGameAtTheCap", 1, 0, 0, 65535, {{0, 1000000}}, 1, {0, 1, 2}, 0, {1000000}, 1},
        RewardCase{"EveryLivingMemberTheWhole", 1, 0, 0, 40, {{0, 1}, {0, 2}, {0, 3}}, 3, {2, 0, 1}, 0, {41, 42, 43}, 3},
        RewardCase{"FallenSkipped", 1, 0, 0, 40, {{0x80, 1}, {0x40, 2}, {0x80, 3}}, 3, {0, 1, 2}, 0, {1, 42, 3}, 1},
        RewardCase{"OnlyTheParty", 1, 0, 0, 40, {{0, 1}, {0, 2}, {0, 3}}, 2, {1, 2, 0}, 0, {1, 42, 43}, 2},
        RewardCase{"NoneLiving", 1, 500, 7, 40, {{0x80, 1}}, 1, {0, 1, 2}, 507, {1}, 0},
        RewardCase{"OrderRepeats", 1, 0, 0, 40, {{0, 1}, {0, 2}, {0, 3}}, 3, {0, 0, 0}, 0, {121, 2, 3}, 3}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// --- the level-up machine, one step a call ---

constexpr uint16_t LEVEL_UP_MACHINE = 0x4D28, MODE_SUBSTATE = 0xC874, TEXT_STATE = 0xC808, SOUND_SLOTS = 0xDC00,
                   SOUND_SLOT_SIZE = 0x1C;
constexpr uint8_t DONE = 0xFF;

// One case is a single call of the machine: the state before it, then the expected substate, actor
// and level byte. The initial actor must be 0 to 2, because it also selects the record that is
// checked afterwards.
struct StepCase {
    const char* name;
    uint8_t substate, actor;
    Bytes order;       // party_order; party_count 3
    bool actor_ahead;  // the actor's experience far past its level
    uint8_t text_state;
    uint8_t substate_after, actor_after;
    uint8_t level_after = 4;  // the actor's level byte
    bool jingle = false;      // sound slot 3 still busy, else slots 2-5 free
};

class LevelUpStep : public testing::TestWithParam<StepCase> {};

TEST_P(LevelUpStep, OneStepAFrame) {
    const StepCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LEVEL_UP_MACHINE, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, 1);
        for (int member = 0; member < 3; ++member) m.write8(uint16_t(record(member) + LEVEL), 4);
        // At level byte 4, 5000 is well beyond the threshold (200 for member 1). Without this the
        // experience stays 0 and no level is due.
        if (k.actor_ahead) put24(m, uint16_t(record(k.actor) + EXPERIENCE), 5000);
        m.write8(PARTY_COUNT, 3), m.write(PARTY_ORDER, k.order);
        m.write8(MODE_SUBSTATE, k.substate), m.write8(TEXT_STATE, k.text_state);
        act_as(m, k.actor);
        // The spell byte is NO_SPELL, so a call at step 5 has no spell to announce and goes
        // straight back to step 1.
        m.write(GAINS, Bytes{1, 2, 3, 4, 5, NO_SPELL});
        for (int slot = 2; slot <= 5; ++slot) m.write8(uint16_t(SOUND_SLOTS + SOUND_SLOT_SIZE * slot), 0xFF);
        // Must come after the loop, which marks slots 2 to 5 free with 0xFF. The slot's first byte
        // is at 0xDC00 + 3 * 0x1C = 0xDC54.
        if (k.jingle) m.write8(uint16_t(SOUND_SLOTS + SOUND_SLOT_SIZE * 3), 0x00);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MODE_SUBSTATE), k.substate_after) << "the step";
    EXPECT_EQ(m.read8(ACTOR), k.actor_after) << "the member examined";
    EXPECT_EQ(m.read8(uint16_t(record(k.actor) + LEVEL)), k.level_after) << "the actor's level byte";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LevelUpStep,
    testing::Values(
        // Step 1: the members by index, one a call; done after member 2.
        StepCase{"NoLevelNextMember", 1, 0, {0, 1, 2}, false, 0, 1, 1},
        StepCase{"SecondThenTheThird", 1, 1, {0, 1, 2}, false, 0, 1, 2},
        StepCase{"DoneAfterTheThird", 1, 2, {0, 1, 2}, false, 0, DONE, 3},
        StepCase{"InTheSecondPositionOnly", 1, 1, {2, 1, 2}, true, 0, 2, 1, 5},
        StepCase{"InTheThirdPositionOnly", 1, 1, {2, 2, 1}, true, 0, 2, 1, 5},
        StepCase{"InNoPositionSkipped", 1, 1, {0, 0, 2}, true, 0, 1, 2},
        // Steps 2-6 wait while a message prints.
        StepCase{"GainsWaitForTheJingle", 2, 1, {0, 1, 2}, false, 0, 2, 1, 4, true},
        StepCase{"GainsWaitForTheText", 2, 1, {0, 1, 2}, false, 1, 2, 1},
        StepCase{"StrengthWaitsForTheText", 3, 1, {0, 1, 2}, false, 1, 3, 1},
        StepCase{"AgilityWaitsForTheText", 4, 1, {0, 1, 2}, false, 1, 4, 1},
        StepCase{"SpellWaitsForTheText", 5, 1, {0, 1, 2}, false, 1, 5, 1},
        StepCase{"ExamineAgainWaitsForTheText", 6, 1, {0, 1, 2}, false, 1, 6, 1},
        // Without a spell, and after one, the same member is examined again.
        StepCase{"NoSpellSameMemberAgain", 5, 2, {0, 1, 2}, false, 0, 1, 2},
        StepCase{"AfterTheSpellSameMemberAgain", 6, 2, {0, 1, 2}, false, 0, 1, 2},
        StepCase{"DoneDoesNothing", DONE, 1, {0, 1, 2}, true, 0, DONE, 1}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// --- the threshold test ---

struct ThresholdCase {
    const char* name;
    uint8_t game, member, level;
    uint32_t experience;
    uint8_t above;
};

class ThresholdTest : public testing::TestWithParam<ThresholdCase> {};

TEST_P(ThresholdTest, AboveTheLevelsThreshold) {
    const ThresholdCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, THRESHOLD_TEST, [&](GuestMachine& m) {
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        m.write8(GAME_SELECT, k.game);
        m.write8(uint16_t(record(k.member) + LEVEL), k.level);
        put24(m, uint16_t(record(k.member) + EXPERIENCE), k.experience);
        // This routine takes its member in register A, so no actor is set up as it is for
        // LEVEL_REACHED.
        m.set_a(k.member);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.above);
    // The scratch cells must end up holding the inputs: member, level byte, then the experience
    // low byte first. This ties down the routine's side effects as well as its answer.
    EXPECT_EQ(m.read(MATH_SCRATCH, 5), (Bytes{k.member, k.level, uint8_t(k.experience), uint8_t(k.experience >> 8),
                                              uint8_t(k.experience >> 16)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdTest,
    testing::Values(ThresholdCase{"FirstAtTheThreshold", 0, 0, 1, 7, 0}, ThresholdCase{"FirstAbove", 0, 0, 1, 8, 1},
                    ThresholdCase{"FirstBelow", 0, 0, 5, 219, 0}, ThresholdCase{"FirstHighByteCounts", 0, 0, 29, 0x010000, 1},
                    ThresholdCase{"SecondMember2LevelZero", 1, 2, 0, 1, 1},
                    ThresholdCase{"SecondMember2NoExperience", 1, 2, 0, 0, 0},
                    ThresholdCase{"SecondMember1AtTheThreshold", 1, 1, 3, 110, 0},
                    ThresholdCase{"SecondMember1Above", 1, 1, 3, 111, 1},
                    ThresholdCase{"SecondMember0TopByte", 1, 0, 49, 1000000, 0},
                    ThresholdCase{"SecondMember0TopByteAbove", 1, 0, 48, 970001, 1}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// --- content ---

// Each statistic's pointer table is followed by its arrays; every array's
// byte 0 is 0; the telling rows and sums.
TEST(GrowthTables, LayoutAndTellingRows) {
    const int lengths[5] = {30, 30, 50, 45, 35};
    for (const uint16_t table : {0x77D0, 0x7898, 0x7960, 0x7A28, 0x7AF0}) {
        // Five two-byte pointers take 10 bytes, then the arrays follow without gaps. For 0x77D0
        // they start at 0x77DA, and the 190 bytes of arrays end at 0x7898, where the next pointer
        // table begins.
        uint16_t next = uint16_t(table + 10);
        for (int v = 0; v < 5; ++v) {
            const uint16_t p = image_word(uint16_t(table + 2 * v));
            if (table == 0x7AF0 && v == 2) {
                EXPECT_EQ(p, 0) << "member 0 has no magic points";
                // The expected address stays where it is, because the missing array takes no
                // space; member 1's array directly follows the first game's second variant.
                continue;
            }
            EXPECT_EQ(p, next) << std::hex << table << " variant " << v;
            EXPECT_EQ(image(p), 0) << std::hex << table << " variant " << v;
            next = uint16_t(next + lengths[v]);
        }
    }
    struct Row {
        uint16_t array;
        int length;
        Bytes first;
        int sum;
    };
    for (const Row& row : {Row{0x7A32, 30, {7, 2, 7, 4, 3}, 195}, Row{0x7A50, 30, {6, 2, 6, 4, 4}, 177},
                           Row{0x7A6E, 50, {9, 3, 8, 4, 3}, 210}, Row{0x7AFA, 30, {0, 4, 7, 4, 4}, 193},
                           Row{0x7B63, 35, {0, 7, 9, 4, 0}, 168}, Row{0x7875, 35, {0, 0, 1, 0, 1}, 68},
                           Row{0x7988, 30, {0, 1, 1, 1, 0}, 57}}) {
        Bytes first;
        int sum = 0;
        for (int i = 0; i < row.length; ++i) sum += image(uint16_t(row.array + i));
        // The five telling bytes start at index 1, since byte 0 is the unused zero entry; the sum
        // covers the whole array.
        for (int i = 1; i <= 5; ++i) first.push_back(image(uint16_t(row.array + i)));
        EXPECT_EQ(first, row.first) << std::hex << row.array;
        EXPECT_EQ(sum, row.sum) << std::hex << row.array;
    }
    // variant 1 has the lower sums
    for (int s = 0; s < 5; ++s) {
        int sums[2] = {0, 0};
        for (int v = 0; v < 2; ++v) {
            for (uint8_t level = 0; level < 30; ++level) sums[v] += table_gain(s, v, level);
        }
        // For maximum hit points, for example, the totals are 177 against 195.
        EXPECT_LT(sums[1], sums[0]) << "statistic " << s;
    }
}

TEST(GrowthTables, SpellLists) {
    EXPECT_EQ(image_word(0x7B86), 0x7B90);
    // Both first-game variants point to the same list, which is why the name bits cannot change
    // the spells. A zero pointer marks the second game's member 0, who learns none.
    EXPECT_EQ(image_word(0x7B88), 0x7B90);
    EXPECT_EQ(image_word(0x7B8A), 0);
    EXPECT_EQ(image_word(0x7B8C), 0x7B9B);
    EXPECT_EQ(image_word(0x7B8E), 0x7BA9);
    EXPECT_EQ(image_word(0x7BB7), 0x7BC1);
    EXPECT_EQ(image_word(0x7BB9), 0x7BC1);
    EXPECT_EQ(image_word(0x7BBB), 0);
    EXPECT_EQ(image_word(0x7BBD), 0x7BCB);
    EXPECT_EQ(image_word(0x7BBF), 0x7BD8);
    const auto bytes = [](uint16_t a, int n) {
        Bytes b;
        for (int i = 0; i < n; ++i) b.push_back(image(uint16_t(a + i)));
        return b;
    };
    // The level lists end in 0, but the order lists below have no terminator, because 0x00 is a
    // spell there. Their length follows from the level list: 10 levels go with 10 spells, 13 with
    // 13.
    EXPECT_EQ(bytes(0x7B90, 11), (Bytes{3, 4, 7, 9, 10, 12, 13, 15, 17, 19, 0}));
    EXPECT_EQ(bytes(0x7B9B, 14), (Bytes{1, 3, 6, 8, 10, 12, 14, 17, 18, 20, 23, 25, 28, 0}));
    EXPECT_EQ(bytes(0x7BA9, 14), (Bytes{1, 2, 4, 6, 8, 10, 12, 15, 17, 19, 22, 25, 29, 0}));
    EXPECT_EQ(bytes(0x7BC1, 10), (Bytes{0x04, 0x00, 0x02, 0x09, 0x03, 0x06, 0x07, 0x08, 0x05, 0x01}));
    EXPECT_EQ(bytes(0x7BCB, 13), (Bytes{0x15, 0x0A, 0x19, 0x10, 0x1B, 0x1A, 0x16, 0x1D, 0x0B, 0x13, 0x0E, 0x1F, 0x14}));
    EXPECT_EQ(bytes(0x7BD8, 13), (Bytes{0x16, 0x0F, 0x0D, 0x11, 0x1C, 0x12, 0x19, 0x17, 0x1A, 0x0C, 0x1F, 0x18, 0x1E}));
}

TEST(ExperienceTables, FirstGameInFull) {
    const std::vector<uint16_t> expected = {0,     7,     23,    47,    110,   220,   450,   800,   1300,  2000,
                                            2900,  4000,  5500,  7500,  10000, 13000, 17000, 21000, 25000, 29000,
                                            33000, 37000, 41000, 45000, 49000, 53000, 57000, 61000, 65000, 65535};
    std::vector<uint16_t> got;
    // First-game thresholds are two-byte words, so the last one, 65535, is the largest a word can
    // hold. The 30 entries take 60 bytes and end at 0x764A, where the second game's first run
    // starts.
    for (int i = 0; i < 30; ++i) got.push_back(image_word(uint16_t(0x760E + 2 * i)));
    EXPECT_EQ(got, expected);
}

// The second game's runs: first five and last three thresholds, strictly
// rising, reached through both pointer copies; the level caps.
TEST(ExperienceTables, MemberRuns) {
    struct Run {
        uint16_t address;
        int entries;
        std::vector<uint32_t> first, last;
    };
    const Run runs[3] = {{0x764A, 50, {0, 12, 32, 72, 140}, {920000, 970000, 1000000}},
                         {0x76E0, 45, {0, 24, 60, 110, 200}, {900000, 960000, 1000000}},
                         {0x7767, 35, {0, 100, 300, 600, 1200}, {820000, 910000, 1000000}}};
    for (int member = 0; member < 3; ++member) {
        const Run& run = runs[member];
        EXPECT_EQ(image_word(uint16_t(0x4FF9 + 2 * member)), run.address);
        EXPECT_EQ(image_word(uint16_t(0x46E0 + 2 * member)), run.address);
        // The byte at 0x4FFF + member is both the number of entries in the run and that member's
        // highest level. The three bytes come right after the three pointers at 0x4FF9.
        EXPECT_EQ(image(uint16_t(0x4FFF + member)), run.entries);
        std::vector<uint32_t> values;
        for (int i = 0; i < run.entries; ++i) {
            // Entries are three bytes wide because thresholds up to 1000000 do not fit in a word.
            // Member 0's 50 entries take 150 bytes, which puts the next run at 0x76E0.
            const uint16_t a = uint16_t(run.address + 3 * i);
            values.push_back(uint32_t(image(a) | image(uint16_t(a + 1)) << 8 | image(uint16_t(a + 2)) << 16));
        }
        EXPECT_EQ(std::vector<uint32_t>(values.begin(), values.begin() + 5), run.first) << "member " << member;
        EXPECT_EQ(std::vector<uint32_t>(values.end() - 3, values.end()), run.last) << "member " << member;
        // Two equal neighbours would make one level impossible to stop at, since both thresholds
        // would be reached together.
        for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(values[i - 1], values[i]) << "member " << member << " row " << i;
    }
}

}  // namespace
