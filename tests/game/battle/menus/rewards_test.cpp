// The spoils of bank $34 on both paths: a defeated enemy's gold and
// experience added to the battle's totals through its group's record (held
// at $FFFF, replaced for the fixed enemy of map group $16), and the item found
// after a victory with its random byte forced, given to the first member with
// room and announced for the first standing member.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace battle_enemies;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t ITEM_FOUND = 0x4C5A, FIRST_WITH_ROOM = 0x4CE2, ADD_REWARDS = 0x4D0E;
constexpr uint16_t GOLD_REWARD = 0xD2BB, EXP_REWARD = 0xD2BD, LAST_DEFEATED = 0xD2C0, FIXED_ITEM = 0xD2B6,
                   BATTLE_ITEM = 0xD326, MEMBER_INDEX = 0xC9DF, DROP_CHANCES = 0x4CDE;
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, PARTY_RECORDS = 0xC9E0, RECORD_SIZE = 42,
                   RECORD_ITEMS = 0x15, RECORD_STATUS = 0x20;
constexpr uint16_t RECORD = 0xDD00;  // a type record of the test's own, in work RAM no cell names

// --- rewards of a defeated enemy ---

struct Totals {
    uint16_t gold, experience;
    bool operator==(const Totals&) const = default;
};

void set_totals(GuestMachine& m, Totals t) { set_word(m, GOLD_REWARD, t.gold), set_word(m, EXP_REWARD, t.experience); }
Totals totals_of(GuestMachine& m) { return {word_at(m, GOLD_REWARD), word_at(m, EXP_REWARD)}; }

// Every group points at a zero record; group `group` at `record`.
void point_group_at(GuestMachine& m, uint8_t group, uint16_t record) {
    m.write(RECORD, Bytes(18, 0));
    for (int g = 0; g < 4; ++g) set_word(m, uint16_t(GROUP_TYPE_PTRS + 2 * g), RECORD);
    set_word(m, uint16_t(GROUP_TYPE_PTRS + 2 * group), record);
}

struct RewardCase {
    const char* name;
    uint8_t type, group;
    uint16_t gold, experience;  // of the record at RECORD + 18
    uint8_t map_group, game;
    Totals before, after;
};

class AddRewards : public testing::TestWithParam<RewardCase> {};

TEST_P(AddRewards, ToTheTotals) {
    const RewardCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, ADD_REWARDS, [&](GuestMachine& m) {
        point_group_at(m, k.group, uint16_t(RECORD + 18));
        m.write(uint16_t(RECORD + 18), reward_record(k.gold, k.experience));
        m.write8(MAP_GROUP, k.map_group), m.write8(GAME_SELECT, k.game);
        m.write8(MATH_SCRATCH, k.type), m.write8(MATH_SCRATCH + 1, k.group);
        set_totals(m, k.before);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(totals_of(m), k.after) << "gold " << totals_of(m).gold << ", experience " << totals_of(m).experience;
    if (k.map_group != 0x16 || k.type != 0x1F) {
        EXPECT_EQ(word_at(m, MATH_SCRATCH + 2), k.gold) << "the enemy's gold";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, AddRewards,
    testing::Values(RewardCase{"Plain", 0x05, 0, 13, 5, 0x05, 1, {100, 200}, {113, 205}},
                    RewardCase{"GoldBits8To9", 0x10, 1, 0x3AB, 0x1234, 0x05, 0, {0, 0}, {0x3AB, 0x1234}},
                    RewardCase{"GoldBit10", 0x10, 2, 0x400, 0, 0x05, 0, {1, 1}, {0x401, 1}},
                    RewardCase{"GoldAt2047", 0x10, 3, 2047, 65535, 0x05, 0, {0, 0}, {2047, 65535}},
                    RewardCase{"LowBytesCarry", 0x10, 0, 0x20, 0x20, 0x05, 0, {0x00F0, 0x01F0}, {0x0110, 0x0210}},
                    RewardCase{"ExperienceHeld", 0x10, 0, 0x10, 0x20, 0x05, 0, {0x1000, 0xFFF0}, {0x1010, 0xFFFF}},
                    RewardCase{"GoldHeld", 0x10, 1, 0x20, 0x10, 0x05, 0, {0xFFF0, 0x1000}, {0xFFFF, 0x1010}},
                    RewardCase{"BothHeld", 0x10, 1, 2047, 65535, 0x05, 1, {0xFFFF, 0x0001}, {0xFFFF, 0xFFFF}},
                    RewardCase{"ExactlyFFFF", 0x10, 1, 0x20, 0x20, 0x05, 1, {0xFFDF, 0xFFDF}, {0xFFFF, 0xFFFF}},
                    // the fixed enemy's totals replace what earlier enemies gave
                    RewardCase{"FixedEnemyFirstGame", 0x1F, 0, 40, 30, 0x16, 0, {1000, 2000}, {250, 950}},
                    RewardCase{"FixedEnemySecondGame", 0x1F, 2, 40, 30, 0x16, 1, {0xFFFF, 0}, {250, 950}},
                    RewardCase{"Type1FElsewhere", 0x1F, 0, 40, 30, 0x15, 0, {1, 2}, {41, 32}},
                    RewardCase{"OtherTypeOnGroup16", 0x20, 0, 40, 30, 0x16, 1, {1, 2}, {41, 32}}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The reward is that of the group's record, whatever type $FFCD names: here
// the built-in records, the types without rewards among them.
TEST(AddRewards, TheGroupsRecordInTheImage) {
    struct Case {
        uint8_t type_named, group, record_type;
    };
    for (const Case& c : {Case{0x27, 0, 0x27}, Case{0x28, 1, 0x28}, Case{0x79, 2, 0x79}, Case{0x7A, 3, 0x7A},
                          Case{0x05, 2, 0x75}, Case{0x75, 1, 0x30}}) {
        const Bytes rec = type_record(c.record_type);
        const uint16_t gold = uint16_t(rec[5] | (rec[0x0E] >> 6) << 8 | (rec[0x0F] >> 7) << 10);
        const uint16_t experience = uint16_t(rec[0x10] | rec[0x11] << 8);
        const Totals before{1234, 567};
        GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, ADD_REWARDS, [&](GuestMachine& m) {
            point_group_at(m, c.group, type_record_address(c.record_type));
            m.write8(MAP_GROUP, 0x05), m.write8(GAME_SELECT, 1);
            m.write8(MATH_SCRATCH, c.type_named), m.write8(MATH_SCRATCH + 1, c.group);
            set_totals(m, before);
        });
        ASSERT_EQ(r.difference, "");
        const Totals expected{uint16_t(before.gold + gold), uint16_t(before.experience + experience)};
        EXPECT_EQ(totals_of(r.translated), expected) << "record of type " << int(c.record_type);
        EXPECT_EQ(word_at(r.translated, MATH_SCRATCH + 2), gold);
        if (c.record_type == 0x27 || c.record_type == 0x28 || c.record_type >= 0x79) {
            EXPECT_EQ(totals_of(r.translated), before) << "no rewards from type " << int(c.record_type);
        }
        if (c.record_type == 0x75) {
            EXPECT_GT(gold, 255) << "the record with gold above 255";
        }
    }
}

// After the fixed enemy the totals grow again from its 250 and 950, in both
// games.
TEST(AddRewards, AdditionsAfterTheFixedEnemy) {
    for (uint8_t game : {0, 1}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            point_group_at(m, 1, uint16_t(RECORD + 18));
            m.write(uint16_t(RECORD + 18), reward_record(7, 11));
            m.write8(MAP_GROUP, 0x16), m.write8(GAME_SELECT, game);
            set_totals(m, {300, 400});
        });
        const std::vector<uint8_t> types = {0x20, 0x1F, 0x20, 0x21};
        const std::vector<Totals> after = {{307, 411}, {250, 950}, {257, 961}, {264, 972}};
        for (size_t i = 0; i < types.size(); ++i) {
            pair.both([&](GuestMachine& m) { m.write8(MATH_SCRATCH, types[i]), m.write8(MATH_SCRATCH + 1, 1); });
            GuestCallPair c = pair.call(RECORD_BANK, ADD_REWARDS);
            ASSERT_EQ(c.difference, "");
            EXPECT_EQ(totals_of(pair.translated), after[i]) << "game " << int(game) << ", enemy " << i;
        }
    }
}

// --- the item found after a victory ---

struct Member {
    uint8_t status = 0;
    Bytes items = Bytes(10, 0);  // the ten item slots
    bool no_spell_learnt = false;  // the record byte after the slots 0
};

// Ten full slots, equipped and not.
const Bytes FULL = {0x81, 0x02, 0x83, 0x04, 0x05, 0x86, 0x07, 0x08, 0x09, 0x0A};
Bytes free_from(int first_free) {
    Bytes b = FULL;
    for (int i = first_free; i < 10; ++i) b[i] = 0;
    return b;
}

struct Party {
    uint8_t count;
    Bytes order;
    std::vector<Member> members;  // records 0-2
};

void prepare_party(GuestMachine& m, const Party& p) {
    m.write8(PARTY_COUNT, p.count), m.write(PARTY_ORDER, p.order);
    for (int i = 0; i < 3; ++i) {
        const uint16_t record = uint16_t(PARTY_RECORDS + RECORD_SIZE * i);
        m.fill(record, RECORD_SIZE, uint8_t(0x40 + i));
        m.write(uint16_t(record + RECORD_ITEMS), p.members[i].items);
        m.write8(uint16_t(record + RECORD_STATUS), p.members[i].status);
        if (p.members[i].no_spell_learnt) m.write8(uint16_t(record + RECORD_ITEMS + 10), 0);
    }
}

std::vector<Bytes> items_of(GuestMachine& m) {
    std::vector<Bytes> items;
    for (int i = 0; i < 3; ++i) items.push_back(m.read(uint16_t(PARTY_RECORDS + RECORD_SIZE * i + RECORD_ITEMS), 10));
    return items;
}

constexpr uint8_t FALLEN = 0x80, STANDING = 0x41;  // other status bits set
constexpr uint8_t ITEM_BEFORE = 0x99, MEMBER_BEFORE = 0x77;

const Party THREE_WITH_ROOM{
    3, {0, 1, 2}, {{STANDING, free_from(4)}, {STANDING, free_from(0)}, {STANDING, free_from(9)}}};

struct Found {
    uint8_t fixed_item, game, last_type;
    Party party;
    std::vector<RandomDraw> draws;  // the random byte, when one is drawn
};

struct FoundResult {
    uint8_t scratch, item, member;
    int receiver = -1, slot = -1;  // where the item goes; -1 nowhere
};

void expect_found(const char* name, const Found& k, const FoundResult& e) {
    const RngSeed seed = k.draws.empty() ? RngSeed{{3, 1, 4, 1}} : rng_seed_for(k.draws);
    GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, ITEM_FOUND, [&](GuestMachine& m) {
        prepare_party(m, k.party);
        m.write8(FIXED_ITEM, k.fixed_item), m.write8(GAME_SELECT, k.game), m.write8(LAST_DEFEATED, k.last_type);
        m.write8(BATTLE_ITEM, ITEM_BEFORE), m.write8(MEMBER_INDEX, MEMBER_BEFORE), m.write8(MATH_SCRATCH, 0x55);
        set_rng_state(m, seed);
    });
    ASSERT_EQ(r.difference, "") << name;
    ASSERT_TRUE(r.translated_call.returned) << name;
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MATH_SCRATCH), e.scratch) << name;
    EXPECT_EQ(m.read8(BATTLE_ITEM), e.item) << name;
    EXPECT_EQ(m.read8(MEMBER_INDEX), e.member) << name << ": the member named";
    std::vector<Bytes> expected;
    for (const Member& member : k.party.members) expected.push_back(member.items);
    if (e.receiver >= 0) expected[e.receiver][e.slot] = e.item;
    EXPECT_EQ(items_of(m), expected) << name << ": the item slots";
    EXPECT_EQ(rng_state_of(m), rng_after(seed, int(k.draws.size()))) << name << ": the number of draws";
}

TEST(ItemFound, FixedItemOrNone) {
    expect_found("FixedItemFirstGame", {0x2A, 0, 0x05, THREE_WITH_ROOM, {}}, {0, 0x2A, 0, 0, 4});
    expect_found("FixedItemSecondGame", {0x2A, 1, 0x45, THREE_WITH_ROOM, {}}, {0, 0x2A, 0, 0, 4});
    expect_found("FixedItemAfterRemoval", {0x3C, 1, 0xFF, THREE_WITH_ROOM, {}}, {0, 0x3C, 0, 0, 4});
    expect_found("FirstGameNoDrop", {0, 0, 0x05, THREE_WITH_ROOM, {}}, {1, ITEM_BEFORE, MEMBER_BEFORE});
    expect_found("RemovalNoDrop", {0, 1, 0xFF, THREE_WITH_ROOM, {}}, {1, ITEM_BEFORE, MEMBER_BEFORE});
}

// A type of the built records with its drop and its class's chance.
struct DropType {
    uint8_t type, item, chance;
};
DropType drop_of(unsigned type) {
    const Bytes rec = type_record(type);
    const uint8_t chance = rom_data[RECORD_BANK * 0x4000 + (DROP_CHANCES - 0x4000) + (rec[0x0D] >> 5 & 3)];
    return {uint8_t(type), uint8_t((rec[0x0F] & 0x7F) + 0x24), chance};
}
DropType first_of_class(int k) {
    for (unsigned t = 1; t <= 0x7A; ++t) {
        if ((type_record(t)[0x0D] >> 5 & 3) == k) return drop_of(t);
    }
    ADD_FAILURE() << "no type of chance class " << k;
    return {};
}

TEST(ItemFound, EachDropClassAtItsChance) {
    const Bytes chances = {0x20, 0x10, 0x08, 0x02};
    for (int k = 0; k < 4; ++k) {
        const DropType d = first_of_class(k);
        ASSERT_EQ(d.chance, chances[k]) << "enemy_drop_chances " << k;
        const std::string which = "class " + std::to_string(k);
        expect_found((which + " below").c_str(),
                     {0, 1, d.type, THREE_WITH_ROOM, {random_byte(uint8_t(d.chance - 1), uint8_t(d.chance - 1))}},
                     {0, d.item, 0, 0, 4});
        expect_found((which + " at").c_str(), {0, 1, d.type, THREE_WITH_ROOM, {random_byte(d.chance, d.chance)}},
                     {1, ITEM_BEFORE, MEMBER_BEFORE});
    }
    const DropType d = first_of_class(0);
    expect_found("class 0 byte 0", {0, 1, d.type, THREE_WITH_ROOM, {random_byte(0, 0)}}, {0, d.item, 0, 0, 4});
    expect_found("class 0 byte FF", {0, 1, d.type, THREE_WITH_ROOM, {random_byte(0xFF, 0xFF)}},
                 {1, ITEM_BEFORE, MEMBER_BEFORE});
    // type $75's drop byte also holds gold bit 10, which is no part of the item
    const DropType gold_bit = drop_of(0x75);
    ASSERT_EQ(type_record(0x75)[0x0F] & 0x80, 0x80);
    expect_found("drop byte with the gold bit",
                 {0, 1, gold_bit.type, THREE_WITH_ROOM, {random_byte(0, uint8_t(gold_bit.chance - 1))}},
                 {0, gold_bit.item, 0, 0, 4});
}

TEST(ItemFound, TheFirstMemberWithRoom) {
    const Member full{STANDING, FULL};
    // nobody has room: the item is kept in battle_item only, member_index the last tried
    expect_found("EverySlotFull", {0x2A, 1, 0x05, {3, {2, 0, 1}, {full, full, full}}, {}}, {1, 0x2A, 1});
    expect_found("FirstFullNextHasRoom",
                 {0x2A, 1, 0x05, {3, {0, 1, 2}, {full, {STANDING, free_from(3)}, {STANDING, free_from(0)}}}, {}},
                 {0, 0x2A, 0, 1, 3});
    // ten slots only: the zero after them is no room
    expect_found("FullWithNoSpellLearnt",
                 {0x2A, 1, 0x05, {3, {0, 1, 2}, {{STANDING, FULL, true}, {STANDING, free_from(3)}, full}}, {}},
                 {0, 0x2A, 0, 1, 3});
    // the first empty slot, wherever it lies
    Member gap{STANDING, FULL};
    gap.items[6] = 0;
    expect_found("AGapInTheSlots", {0x2A, 1, 0x05, {2, {1, 0, 0xFF}, {full, gap, full}}, {}}, {0, 0x2A, 1, 1, 6});
    // a position of $FF is tried (as the third record) but never named
    expect_found("FFPositionTriedNotNamed",
                 {0x2A, 1, 0x05, {3, {0, 0xFF, 1}, {full, full, {STANDING, free_from(2)}}}, {}}, {0, 0x2A, 0, 2, 2});
    expect_found("FFPositionSkippedInTheName",
                 {0x2A, 1, 0x05, {1, {0xFF, 2, 0}, {{STANDING, FULL}, full, {FALLEN, free_from(5)}}}, {}},
                 {0, 0x2A, 0, 2, 5});
}

TEST(ItemFound, TheMemberNamed) {
    const Member full{STANDING, FULL};
    // the receiver has fallen; the message names the first standing member
    expect_found("ReceiverFallen", {0x2A, 1, 0x05, {2, {0, 1, 0xFF}, {{FALLEN, free_from(1)}, full, full}}, {}},
                 {0, 0x2A, 1, 0, 1});
    // the name looks at all three positions, whatever party_count says
    expect_found("BeyondPartyCount",
                 {0x2A, 1, 0x05, {1, {0, 2, 0xFF}, {{FALLEN, free_from(0)}, full, {STANDING, FULL}}}, {}},
                 {0, 0x2A, 2, 0, 0});
    // with nobody standing, the last member looked at
    expect_found("NobodyStanding",
                 {0x2A, 1, 0x05, {3, {1, 2, 0}, {{FALLEN, FULL}, {FALLEN, free_from(8)}, {FALLEN, FULL}}}, {}},
                 {0, 0x2A, 0, 1, 8});
    expect_found("NobodyStandingLastPositionFF",
                 {0x2A, 1, 0x05, {2, {2, 1, 0xFF}, {{FALLEN, FULL}, {FALLEN, FULL}, {FALLEN, free_from(9)}}}, {}},
                 {0, 0x2A, 1, 2, 9});
    // no position names a member: member 0, though the item went to the record of $FF
    expect_found("EveryPositionFF", {0x2A, 1, 0x05, {1, {0xFF, 0xFF, 0xFF}, {full, full, {STANDING, free_from(3)}}}, {}},
                 {0, 0x2A, 0, 2, 3});
}

// The search alone: A and HL, and member_index at the member it stopped at.
TEST(FirstMemberWithRoom, ReturnsTheSlot) {
    struct Case {
        const char* name;
        Party party;
        uint8_t a, member;
        uint16_t hl;  // when A is 0
    };
    const Member full{STANDING, FULL};
    const uint16_t record_1_items = PARTY_RECORDS + RECORD_SIZE + RECORD_ITEMS;
    for (const Case& c :
         {Case{"SecondMemberSlot7",
               {2, {0, 1, 2}, {full, {FALLEN, free_from(7)}, full}},
               0,
               1,
               uint16_t(record_1_items + 7)},
          Case{"AllFull", {2, {0, 1, 2}, {full, full, {STANDING, free_from(0)}}}, 1, 1, 0},
          Case{"NoPositions", {0, {0, 1, 2}, {{STANDING, free_from(0)}, full, full}}, 1, MEMBER_BEFORE, 0}}) {
        GuestCallOnBothPaths r = call_on_both_paths(RECORD_BANK, FIRST_WITH_ROOM, [&](GuestMachine& m) {
            prepare_party(m, c.party);
            m.write8(MEMBER_INDEX, MEMBER_BEFORE);
        });
        ASSERT_EQ(r.difference, "") << c.name;
        EXPECT_EQ(r.translated_call.regs.a, c.a) << c.name;
        EXPECT_EQ(r.translated.read8(MEMBER_INDEX), c.member) << c.name;
        if (c.a == 0) {
            EXPECT_EQ(r.translated_call.regs.hl(), c.hl) << c.name;
        }
    }
}

}  // namespace
