// A member's turn on both paths with the draw model: whether the member
// acts (fallen, asleep and its chance to wake, the turn lost one time in
// four, the spell pre-check with its costs), the execution by category, the
// member's attack (dazzle, heavy blow, dodge, damage, guard) and running
// away with its rules in order and its chances.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "battle_draws.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

// Runs battle routines of bank 0x34 through call_on_both_paths and checks the cells, registers and
// random state they leave. put_member and put_enemies lay out the acting member, the battle cells
// and the eight enemy slots; a test writes its own changes after them, because both helpers reset
// what they cover. Cases with draws get a seed from rng_seed_for that yields the wanted bytes in
// order. After the call the two paths must agree first, and only then is the translated machine
// compared with the case. Where the random state is compared with rng_after, a draw too many or
// too few fails too.
constexpr uint8_t BANK = 0x34;
// Guest addresses inside the bank, with code and data mixed: the four wake chances at 0x602B end
// exactly where EXECUTE begins at 0x602F, and the seven words at 0x603A end at 0x6048, the first
// routine they name.
constexpr uint16_t ASLEEP_TEST = 0x5F3D, MEMBER_TURN = 0x5F7E, EXECUTE = 0x602F, ATTACK = 0x6049, RUN = 0x60E4,
                   SPELL_CHECK = 0x6667, CATEGORY_TABLE = 0x603A, WAKE_CHANCES = 0x602B, ESCAPE_CHANCES = 0x6127;
// The pointers take two bytes, so ACTOR_PTR fills 0xD31B and 0xD31C right up to TARGET, and
// TARGET_PTR ends right before EFFECT_KIND. The asleep test leaves two counts at MATH_SCRATCH and
// the byte after it.
constexpr uint16_t ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_KIND = 0xD320,
                   EFFECT_VALUE = 0xD321, EFFECT_MSG = 0xD323, ACTION = 0xD327, RESULTS = 0xD329,
                   MATH_SCRATCH = 0xFFCD;
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, SLOTS = 0xD331, SLOT_SIZE = 18;
// ZONE_LEVELS is the odd one here: a ROM address in bank 0x30, read through rom_bank, while the
// other cells are RAM that the tests write.
constexpr uint16_t KIND_ARGS = 0xD2B5, FIRST_STRIKE = 0xD2C7, ESCAPE_FAILS = 0xD2B9, GAME_SELECT = 0xC8EA,
                   ENCOUNTER_ZONE = 0xC9DB, ENCOUNTER_LEVEL = 0xC9DD, ZONE_LEVELS = 0x6F27;
// Byte offsets into a record. The two status bytes must not be mixed up: bit 7 at 0x20 marks a
// fallen member and bit 0 may cost the turn, while at 0x26 bit 3 is sleep, bits 0-2 its counter,
// bit 4 the seal and bit 5 the dazzle.
constexpr uint8_t RECORD_LEVEL = 0x08, RECORD_HP = 0x0C, RECORD_MP = 0x0E, RECORD_ATTACK = 0x10,
                  RECORD_ITEMS = 0x15, RECORD_STATUS = 0x20, RECORD_BATTLE_STATUS = 0x26, RECORD_COMMAND = 0x27,
                  RECORD_COMMAND_ARG = 0x28, RECORD_COMMAND_TARGET = 0x29;
// Offsets into an enemy slot; both hit point fields are words. In SLOT_STATUS bit 3 is sleep, bit
// 5 the dazzle and bit 7 the guard that halves damage. Of SLOT_BEHAVIOUR the attack uses the low
// nibble as the evasion.
constexpr uint8_t SLOT_GROUP = 1, SLOT_DEFENCE = 6, SLOT_HP = 7, SLOT_MAX_HP = 9, SLOT_BEHAVIOUR = 0x0E,
                  SLOT_STATUS = 0x0F;
// Record 1 starts 42 bytes into the table, so a routine that wrongly read record 0 would find
// other values than the ones put_member wrote.
constexpr uint8_t ACTOR_MEMBER = 1;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
using battle_enemies::set_word;
using battle_enemies::slot;
using battle_enemies::word_at;
// Gives a pointer that is indexed with guest addresses directly. A switched bank appears at
// 0x4000-0x7FFF, so that base is taken off once: bank 0x34 starts at 0xD0000 in the image, and
// address 0x602B lands on 0xD202B. Addresses below 0x4000 would read the bank before.
const uint8_t* rom_bank(GuestMachine& m, uint8_t bank) { return m.ctx().rom + bank * 0x4000 - 0x4000; }

// The cases fill this by position, so the field order is part of their meaning: {0, 5, 0x00, 0x80}
// is slot 0, type 5, group 0, status 0x80. Inserting a field in the middle would silently shift
// the values in the tables.
struct Enemy {
    int slot;
    uint8_t type = 5, group = 0, status = 0, behaviour = 0, defence = 0xFF;
    uint16_t hp = 200, max_hp = 200;
};

// Rebuilds the whole slot table, so a second call replaces the first one's enemies. A type with
// bit 7 set, such as 0x85, stands for a defeated enemy that still fills its slot.
void put_enemies(GuestMachine& m, const std::vector<Enemy>& enemies) {
    m.fill(SLOTS, 8 * SLOT_SIZE, 0x00);
    // Marks the slots empty after the zero fill; the other way round the fill would wipe the 0xFF
    // marks and leave eight enemies of type 0.
    for (int s = 0; s < 8; ++s) m.write8(slot(s), 0xFF);
    for (const Enemy& e : enemies) {
        m.write8(slot(e.slot), e.type);
        m.write8(uint16_t(slot(e.slot) + SLOT_GROUP), e.group);
        m.write8(uint16_t(slot(e.slot) + SLOT_DEFENCE), e.defence);
        set_word(m, uint16_t(slot(e.slot) + SLOT_HP), e.hp);
        set_word(m, uint16_t(slot(e.slot) + SLOT_MAX_HP), e.max_hp);
        m.write8(uint16_t(slot(e.slot) + SLOT_BEHAVIOUR), e.behaviour);
        m.write8(uint16_t(slot(e.slot) + SLOT_STATUS), e.status);
    }
}

// The acting member (number 1) and the cells a turn starts from.
struct Member {
    // The defaults describe an attack (command 1) at group 0 by a healthy member with 50 magic
    // points. The commands used below are 2 run, 3 defend, 4 item, 5 equip and 6 spell.
    uint8_t status = 0, battle_status = 0, command = 1, arg = 0, group = 0, mp = 50, attack = 40;
    std::vector<uint8_t> items;
};

// Zeroes the three records before filling number 1, so the levels and items of the others are 0
// until a test writes them.
void put_member(GuestMachine& m, const Member& k) {
    m.fill(RECORDS, 3 * RECORD_SIZE, 0);
    const uint16_t r = record(ACTOR_MEMBER);
    m.write8(uint16_t(r + RECORD_HP), 30);
    m.write8(uint16_t(r + RECORD_MP), k.mp);
    m.write8(uint16_t(r + RECORD_ATTACK), k.attack);
    m.write(uint16_t(r + RECORD_ITEMS), k.items);
    m.write8(uint16_t(r + RECORD_STATUS), k.status);
    m.write8(uint16_t(r + RECORD_BATTLE_STATUS), k.battle_status);
    m.write8(uint16_t(r + RECORD_COMMAND), k.command);
    m.write8(uint16_t(r + RECORD_COMMAND_ARG), k.arg);
    m.write8(uint16_t(r + RECORD_COMMAND_TARGET), k.group);
    m.write8(ACTOR, ACTOR_MEMBER);
    set_word(m, ACTOR_PTR, record(ACTOR_MEMBER));
    // Distinct marks instead of zeros: a routine that clears a cell can be told from one that
    // leaves it alone. A message still at 0x77 or an action still at 0x44 means that nothing wrote
    // it.
    m.write8(EFFECT_KIND, 0x55), m.write8(EFFECT_VALUE, 0x66), m.write8(EFFECT_MSG, 0x77), m.write8(ACTION, 0x44);
    m.write8(TARGET, 0x5A), set_word(m, TARGET_PTR, 0x1234);
    // The neutral state for running away: escape allowed, no first strike, no failed attempt. A
    // test that needs other values must write them after this call.
    m.write8(KIND_ARGS, 0), m.write8(FIRST_STRIKE, 0), m.write8(ESCAPE_FAILS, 0);
}

uint8_t member_byte(GuestMachine& m, uint8_t offset) { return m.read8(uint16_t(record(ACTOR_MEMBER) + offset)); }

// Reads the tables straight from the ROM image without running a routine, so the thresholds that
// the cases below rely on are pinned down by themselves.
TEST(MemberTurnTables, InTheImage) {
    GuestMachine m(GuestPath::Translated);
    const uint8_t* bank = rom_bank(m, BANK);
    // Indexed by the sleep counter after its step down, not before. Counter 4 steps to 3 and uses
    // 0x40, counter 3 uses 0x80, and counters 2, 1 and 0 use 0xC0, since 0 stays 0.
    EXPECT_EQ(std::vector<uint8_t>(bank + WAKE_CHANCES, bank + WAKE_CHANCES + 4),
              (std::vector<uint8_t>{0xC0, 0xC0, 0x80, 0x40}));
    // Indexed by the number of failed attempts, which stops at 3: a draw below the entry escapes,
    // so the chance rises from 128 to 224 in 256.
    EXPECT_EQ(std::vector<uint8_t>(bank + ESCAPE_CHANCES, bank + ESCAPE_CHANCES + 4),
              (std::vector<uint8_t>{0x80, 0x80, 0xC0, 0xE0}));
    const uint16_t routines[7] = {0x6048, 0x6049, 0x60E4, 0x612B, 0x6131, 0x65DE, 0x670A};
    for (int c = 0; c < 7; ++c) {
        // The entries are words with the low byte first. Entry 1 lies at 0x603C and gives 0x6049,
        // the address of ATTACK; entry 2 gives 0x60E4, that of RUN.
        EXPECT_EQ(bank[CATEGORY_TABLE + 2 * c] | bank[CATEGORY_TABLE + 2 * c + 1] << 8, routines[c]) << c;
    }
    // 0xC9 is the ret instruction of the Game Boy's processor.
    EXPECT_EQ(bank[0x6048], 0xC9) << "category 0 returns at once";
    // An rst pushes the address of the byte after it, here 0x603A, which is where the table
    // begins. Code put between the two would make that pushed address miss the table.
    EXPECT_EQ(bank[0x6039], 0xC7) << "the execution's rst $00 right before its table";
}

// --- the member turn ---

struct TurnCase {
    const char* name;
    Member member;
    std::vector<RandomDraw> draws;  // what the seed must give, in order
    // Expected effect kind and message. Kind 0 means no action and kind 8 a turn spent on a
    // message alone, such as 0x6A for waking, 0x09 for sleeping on or 0x0B for a lost turn.
    uint8_t kind, msg;
    int draw_count;
    uint8_t battle_status_after;
    uint8_t command_after;
    uint8_t kind_args = 0;
    // One default enemy in slot 0, which belongs to group 0. That makes groups 1 to 3 gone, as the
    // spell cases need.
    std::vector<Enemy> enemies = {{0}};
};

class MemberTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(MemberTurn, KindMessageAndDraws) {
    const TurnCase& k = GetParam();
    // Cases without draws take a fixed seed; any state would do, as the check below then demands
    // that it stays unchanged.
    const RngSeed seed = k.draws.empty() ? RngSeed{{9, 8, 7, 6}, 0x0011} : rng_seed_for(k.draws);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MEMBER_TURN, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        put_member(m, k.member);
        put_enemies(m, k.enemies);
        // Has to follow put_member, which sets this cell to 0 and would allow the escape again.
        m.write8(KIND_ARGS, k.kind_args);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(word_at(m, ACTOR_PTR), record(ACTOR_MEMBER));
    EXPECT_EQ(m.read8(EFFECT_KIND), k.kind);
    EXPECT_EQ(m.read8(EFFECT_MSG), k.msg);
    // Compares the whole generator state with the seed advanced by the expected draws, so a result
    // that is right by luck after a superfluous draw still fails.
    EXPECT_EQ(rng_state_of(m), rng_after(seed, k.draw_count));
    EXPECT_EQ(member_byte(m, RECORD_BATTLE_STATUS), k.battle_status_after);
    EXPECT_EQ(member_byte(m, RECORD_COMMAND), k.command_after);
}

// The argument and group stay 0, and magic and attack keep their defaults.
Member with(uint8_t status, uint8_t battle_status, uint8_t command) {
    Member m;
    m.status = status, m.battle_status = battle_status, m.command = command;
    return m;
}

// The spell number goes into the command's argument and the aimed group into its own byte; the
// pre-check reads both.
Member casting(uint8_t spell, uint8_t group, uint8_t mp, uint8_t battle_status = 0) {
    Member m;
    m.command = 6, m.arg = spell, m.group = group, m.mp = mp, m.battle_status = battle_status;
    return m;
}

// The untouched message of the fixture, for kinds that set none.
constexpr uint8_t UNTOUCHED = 0x77;
// An attack on the fixture's enemy (defence $FF, evasion 0): heavy test,
// dodge test, the formula's coin: three draws.
const std::vector<RandomDraw> ordinary_attack = {random_byte(8, 0xFF), random_byte(0, 0xFF), random_byte(0, 0xFF)};

// Sleep traced with 0x3C: bit 3 is set and the counter is 4. It steps to 3, whose chance is 0x40;
// a draw of 0x3F wakes the member and clears the low nibble, leaving 0x30, while 0x40 leaves 0x3B.
// The turn loss looks at the two low bits of its draw alone: 0xFC loses, 0x01 does not. A sleeper
// spends its turn on the wake test even when it wakes, so no second draw follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberTurn,
    testing::Values(
        TurnCase{"FallenIsKindZero", with(0x80, 0x00, 1), {}, 0, UNTOUCHED, 0, 0x00, 1},
        TurnCase{"FallenAsleepRunning", with(0x81, 0x0C, 2), {}, 0, UNTOUCHED, 0, 0x0C, 2},
        // a battle that forbids escape: the run fails without a draw, so no
        // wake test and no turn-loss draw ran
        TurnCase{"RunBypassesSleepAndBitZero", with(0x01, 0x0C, 2), {}, 2, 1, 0, 0x0C, 2, 1},
        TurnCase{"WakeAfterCounterFourBelowChance", with(0, 0x3C, 1), {random_byte(0x3F, 0x3F)}, 8, 0x6A, 1, 0x30, 1},
        TurnCase{"SleepAfterCounterFourAtChance", with(0, 0x3C, 1), {random_byte(0x40, 0x40)}, 8, 0x09, 1, 0x3B, 1},
        TurnCase{"WakeAfterCounterThree", with(0, 0x0B, 1), {random_byte(0x7F, 0x7F)}, 8, 0x6A, 1, 0x00, 1},
        TurnCase{"SleepAfterCounterThree", with(0, 0x0B, 1), {random_byte(0x80, 0x80)}, 8, 0x09, 1, 0x0A, 1},
        TurnCase{"WakeAfterCounterTwo", with(0, 0x8A, 1), {random_byte(0xBF, 0xBF)}, 8, 0x6A, 1, 0x80, 1},
        TurnCase{"SleepAfterCounterTwo", with(0, 0x0A, 1), {random_byte(0xC0, 0xC0)}, 8, 0x09, 1, 0x09, 1},
        TurnCase{"WakeAfterCounterOne", with(0, 0x09, 1), {random_byte(0xBF, 0xBF)}, 8, 0x6A, 1, 0x00, 1},
        TurnCase{"SleepAfterCounterOne", with(0, 0x09, 1), {random_byte(0xC0, 0xC0)}, 8, 0x09, 1, 0x08, 1},
        TurnCase{"WakeAtCounterZero", with(0, 0x18, 1), {random_byte(0xBF, 0xBF)}, 8, 0x6A, 1, 0x10, 1},
        TurnCase{"SleepAtCounterZeroStaysZero", with(0, 0x08, 1), {random_byte(0xC0, 0xC0)}, 8, 0x09, 1, 0x08, 1},
        // bit 6 beside the counter stays through the step and the waking
        TurnCase{"SleepAtCounterZeroKeepsBitSix", with(0, 0x48, 1), {random_byte(0xC0, 0xC0)}, 8, 0x09, 1, 0x48, 1},
        TurnCase{"WakeKeepsBitSix", with(0, 0x49, 1), {random_byte(0xBF, 0xBF)}, 8, 0x6A, 1, 0x40, 1},
        TurnCase{"AsleepWithoutACommandStillTriesToWake", with(0, 0x0C, 0), {random_byte(0xFF, 0xFF)}, 8, 0x09, 1,
                 0x0B, 0},
        TurnCase{"AsleepWithBitZeroOnlyTheWakeDraw", with(0x01, 0x0C, 3), {random_byte(0x00, 0x00)}, 8, 0x6A, 1,
                 0x00, 3},
        TurnCase{"AwakeWithoutACommandIsKindZero", with(0x01, 0x00, 0), {}, 0, UNTOUCHED, 0, 0x00, 0},
        TurnCase{"BitZeroLosesTheAttack", with(0x01, 0x00, 1), {random_bits(0x03, 0)}, 8, 0x0B, 1, 0x00, 1},
        TurnCase{"BitZeroLosesTheDefence", with(0x41, 0x80, 3), {random_bits(0x03, 0)}, 8, 0x0B, 1, 0x80, 3},
        TurnCase{"BitZeroLosesTheItem", with(0x01, 0x00, 4), {random_bits(0x03, 0)}, 8, 0x0B, 1, 0x00, 4},
        TurnCase{"BitZeroLosesTheEquipping", with(0x01, 0x00, 5), {random_bits(0x03, 0)}, 8, 0x0B, 1, 0x00, 5},
        TurnCase{"BitZeroLosesTheSpell", with(0x01, 0x00, 6), {random_bits(0x03, 0)}, 8, 0x0B, 1, 0x00, 6},
        TurnCase{"BitZeroKeepsTheDefence", with(0x01, 0x80, 3), {random_bits(0x03, 2)}, 3, 0x14, 1, 0x80, 3},
        TurnCase{"BitZeroKeepsTheDefenceAtOne", with(0x01, 0x80, 3), {random_byte(0x01, 0x01)}, 3, 0x14, 1, 0x80, 3},
        TurnCase{"BitZeroLosesByTheLowBitsAlone", with(0x01, 0x80, 3), {random_byte(0xFC, 0xFC)}, 8, 0x0B, 1, 0x80, 3},
        TurnCase{"Defends", with(0x00, 0x80, 3), {}, 3, 0x14, 0, 0x80, 3},
        TurnCase{"OtherStatusBitsAct", with(0x7E, 0x70, 3), {}, 3, 0x14, 0, 0x70, 3},
        // the pre-check: a group spell at a group that is gone becomes an
        // attack in the same turn, before the cost and the seal
        TurnCase{"SpellAtAGroupGoneAttacks", casting(0x00, 2, 50), ordinary_attack, 1, 0, 3, 0x00, 1},
        TurnCase{"SpellAtAGroupGoneAttacksSealedAndShort", casting(0x01, 3, 0, 0x10), ordinary_attack, 1, 0, 3,
                 0x10, 1},
        TurnCase{"SpellShortLosesTheMagic", casting(0x01, 0, 3), {}, 8, 0x78, 0, 0x00, 6},
        TurnCase{"SpellSealed", casting(0x04, 1, 10, 0x10), {}, 8, 0x0A, 0, 0x10, 6},
        TurnCase{"SpellSealedAndShort", casting(0x04, 1, 2, 0x10), {}, 8, 0x78, 0, 0x10, 6},
        TurnCase{"SpellOneShortOfEight", casting(0x05, 1, 7), {}, 8, 0x78, 0, 0x00, 6}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// The magic points and the spell left by the pre-check's refusals.
TEST(MemberTurnSpell, RefusalsAndMagicPoints) {
    struct Row {
        Member member;
        // The magic points left and the ACTION cell. A spell refused for its cost or the seal is
        // still stored there, while a spell turned into an attack leaves the fixture's 0x44.
        uint8_t mp_after, action_after;
    };
    // The order of the tests shows in the third row: spell 4 costs 3, only 2 points are there, and
    // the shortage wins over the seal, so the 2 points are lost. In the second row 10 points cover
    // the cost, the seal refuses, and nothing is paid.
    const Row rows[] = {
        {casting(0x01, 0, 3), 0, 0x01},           // short: all lost
        {casting(0x04, 1, 10, 0x10), 10, 0x04},   // sealed: kept
        {casting(0x04, 1, 2, 0x10), 0, 0x04},     // sealed and short: lost
        {casting(0x00, 2, 50), 50, 0x44},         // at a group gone: nothing paid, no spell set
    };
    for (const Row& row : rows) {
        // One seed serves the four rows, though only the last one draws: its spell becomes an
        // attack and needs the three draws.
        const RngSeed seed = rng_seed_for(ordinary_attack);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, MEMBER_TURN, [&](GuestMachine& m) {
            set_rng_state(m, seed);
            put_member(m, row.member);
            put_enemies(m, {{0}});
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(member_byte(r.translated, RECORD_MP), row.mp_after) << int(row.member.arg);
        EXPECT_EQ(r.translated.read8(ACTION), row.action_after) << int(row.member.arg);
    }
}

// --- the pre-check alone: what is cast and what it costs ---

struct CostCase {
    // Cases are filled by position. With nothing worn, {0x01, 0, {}, 9, 6, 4, 6} casts spell 1 at
    // group 0 with 9 points; the cost of 5 leaves 4, and kind and command stay 6.
    const char* name;
    uint8_t spell, group;
    std::vector<uint8_t> items;
    uint8_t mp;
    uint8_t kind, mp_after, command_after;
};

class SpellPreCheck : public testing::TestWithParam<CostCase> {};

TEST_P(SpellPreCheck, KindAndCost) {
    const CostCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SPELL_CHECK, [&](GuestMachine& m) {
        Member member = casting(k.spell, k.group, k.mp);
        member.items = k.items;
        put_member(m, member);
        // The pre-check is entered directly here, so the test supplies kind 6 itself. It stays 6
        // when the spell is cast and becomes 1 when the spell turns into an attack.
        m.write8(EFFECT_KIND, 6);
        put_enemies(m, {{0, 5, 0x00}, {3, 5, 0x05}});  // groups 0 and 1; 2 and 3 gone
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), k.kind);
    EXPECT_EQ(member_byte(m, RECORD_MP), k.mp_after);
    EXPECT_EQ(member_byte(m, RECORD_COMMAND), k.command_after);
    // The spell number is stored when cast; a spell turned into an attack must leave the fixture's
    // mark.
    EXPECT_EQ(m.read8(ACTION), k.kind == 6 ? k.spell : 0x44);
    EXPECT_EQ(m.read8(EFFECT_MSG), 0x77) << "no message when cast or turned";
}

// 0xC6 is item 0x46 with bit 7 set, the mark of a worn item. It stands second, so looking at the
// first item alone would miss it.
const std::vector<uint8_t> worn_saver = {0x01, 0xC6};

// The reduced costs fit three quarters rounded down, with a floor of 1: 15 gives 11, 5 gives 3,
// and 1 stays 1 instead of 0. The worn cases start with exactly the reduced cost and must end at
// 0, so a cost one higher would be refused and one lower would leave a point. Without bit 7 on the
// item the full 15 is due.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpellPreCheck,
    testing::Values(
        CostCase{"CastPaysTheCost", 0x01, 0, {}, 9, 6, 4, 6}, CostCase{"CastWithExactlyTheCost", 0x18, 0, {}, 15, 6, 0, 6},
        // costs 1, 2, 3, 5, 8 and 15 with item $46 worn: 1, 1, 2, 3, 6, 11
        CostCase{"WornOneCostsOne", 0x14, 0, worn_saver, 1, 6, 0, 6},
        CostCase{"WornTwoCostsOne", 0x00, 0, worn_saver, 1, 6, 0, 6},
        CostCase{"WornThreeCostsTwo", 0x04, 0, worn_saver, 2, 6, 0, 6},
        CostCase{"WornFiveCostsThree", 0x01, 1, worn_saver, 3, 6, 0, 6},
        CostCase{"WornEightCostsSix", 0x05, 0, worn_saver, 6, 6, 0, 6},
        CostCase{"WornFifteenCostsEleven", 0x18, 0, worn_saver, 11, 6, 0, 6},
        CostCase{"CarriedUnequippedPaysInFull", 0x18, 0, {0x46}, 15, 6, 0, 6},
        // the group test: spells $00, $01 (flag bit 2) and $0D (bit 3) take it, $04, $0B, $0C, $13, $14 and $18
        // (flags $C1, $90, $82) never do
        CostCase{"SpellOneAtAGroupGone", 0x01, 2, {}, 9, 1, 9, 1},
        CostCase{"SpellZeroAtTheLastGroupGone", 0x00, 3, {}, 9, 1, 9, 1},
        CostCase{"SpellThirteenAtAGroupGone", 0x0D, 2, {}, 9, 1, 9, 1},
        CostCase{"SpellElevenIgnoresTheGroup", 0x0B, 2, {}, 9, 6, 5, 6},
        CostCase{"SpellTwelveIgnoresTheGroup", 0x0C, 3, {}, 9, 6, 1, 6},
        CostCase{"SpellTwentyIgnoresTheGroup", 0x14, 2, {}, 9, 6, 8, 6},
        CostCase{"SpellTwentyFourIgnoresTheGroup", 0x18, 2, {}, 15, 6, 0, 6},
        CostCase{"SpellFourIgnoresTheGroup", 0x04, 2, {}, 9, 6, 6, 6},
        CostCase{"SpellNineteenIgnoresTheGroup", 0x13, 3, {}, 9, 6, 7, 6},
        CostCase{"GroupSpellAtALivingGroup", 0x0D, 1, {}, 9, 6, 5, 6}),
    [](const testing::TestParamInfo<CostCase>& info) { return std::string(info.param.name); });

// --- the execution ---

TEST(ActionExecution, CategoryZeroClearsTheResultOnly) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, EXECUTE, [&](GuestMachine& m) {
        put_member(m, with(0, 0, 0));
        m.write8(EFFECT_KIND, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The message and the value go from the fixture's 0x77 and 0x66 to 0, which proves that the
    // execution cleared them, as category 0 itself returns at once.
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), 0);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(r.translated.read8(EFFECT_KIND), 0);
    // Target and action keep their marks, so the clearing stops at the result cells.
    EXPECT_EQ(r.translated.read8(TARGET), 0x5A);
    EXPECT_EQ(r.translated.read8(ACTION), 0x44);
}

TEST(ActionExecution, DefendChangesNoRecord) {
    std::vector<uint8_t> records_before, slots_before;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, EXECUTE, [&](GuestMachine& m) {
        put_member(m, with(0x40, 0x8C, 3));
        put_enemies(m, {{0, 5, 0x00, 0x80}});
        m.write8(EFFECT_KIND, 3);
        // Copied as the last step of the setup, so that the comparison after the call covers only
        // what the routine did. The member's 0x8C holds the guard bit and a sleep counter of 4,
        // and defending must change neither.
        records_before = m.read(RECORDS, 3 * RECORD_SIZE);
        slots_before = m.read(SLOTS, 8 * SLOT_SIZE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), 0x14);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(r.translated.read8(EFFECT_KIND), 3);
    EXPECT_EQ(r.translated.read(RECORDS, 3 * RECORD_SIZE), records_before);
    EXPECT_EQ(r.translated.read(SLOTS, 8 * SLOT_SIZE), slots_before);
}

// --- the member's attack ---

enum class Outcome { Miss, Heavy, Dodge, Hit };

// Tells the test which branch of its model to follow; it is not a guest value.
struct AttackCase {
    const char* name;
    uint8_t battle_status, attack;
    std::vector<Enemy> enemies;
    std::vector<RandomDraw> draws;
    // The outcome is stated by the case and must agree with its draws; the test does not work it
    // out from them.
    Outcome outcome;
    int draw_count;
    // The slot that foe() fills. Only the case with two enemies in the group expects another one.
    int target = 2;
    // The kind on entry. A hit, a miss and a dodge leave it as it was; only a heavy blow replaces
    // it, with 7.
    uint8_t kind_in = 1;
};

class MemberAttack : public testing::TestWithParam<AttackCase> {};

// The outcome from the draws: the last one is the formula's (heavy or
// standard) for a heavy blow or a hit.
TEST_P(MemberAttack, OutcomeFromTheDraws) {
    const AttackCase& k = GetParam();
    const RngSeed seed = rng_seed_for(k.draws);
    const Enemy* target = nullptr;
    for (const Enemy& e : k.enemies) {
        if (e.slot == k.target) target = &e;
    }
    ASSERT_NE(target, nullptr);
    DrawModel model(seed);
    // Skips the draws before the formula's own, which is the last one. With four draws (dazzle,
    // heavy, dodge, formula) three are dropped and the fourth feeds the damage. For a miss or a
    // dodge the skipping has no effect, as the model is not used afterwards.
    for (int i = 0; i + 1 < k.draw_count; ++i) model.byte();
    uint8_t value = 0, kind = k.kind_in, msg = 0;
    switch (k.outcome) {
        case Outcome::Miss: value = 0; break;
        // 0xFF is a mark for the dodge, not damage, so it must not reach the hit points.
        case Outcome::Dodge: value = 0xFF, msg = 1; break;
        case Outcome::Heavy: value = heavy_blow(model, k.attack), kind = 7; break;
        case Outcome::Hit: value = standard_damage(model, k.attack, target->defence); break;
    }
    // Only a heavy blow or a hit above 0 touches the enemy; a formula result of 0 leaves the hit
    // points alone.
    const bool applied = k.outcome == Outcome::Heavy || (k.outcome == Outcome::Hit && value != 0);
    // The guard halves heavy blows as well, rounding down, so a damage of 1 becomes 0. The halved
    // number is also what the value cell must show.
    if (applied && (target->status & 0x80) != 0) value /= 2;
    // Hit points stop at 0 instead of wrapping: with 20 left, a damage of 20 or more gives 0.
    const uint16_t hp_after = !applied ? target->hp : target->hp > value ? uint16_t(target->hp - value) : 0;

    GuestCallOnBothPaths r = call_on_both_paths(BANK, ATTACK, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        Member member;
        member.battle_status = k.battle_status, member.attack = k.attack, member.group = 1;
        put_member(m, member);
        // The execution normally clears the message before the attack. Called directly, the attack
        // would leave the fixture's 0x77, so the test clears it here. The value keeps its 0x66,
        // and so a miss has to write its 0.
        m.write8(EFFECT_KIND, k.kind_in), m.write8(EFFECT_MSG, 0);
        put_enemies(m, k.enemies);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TARGET), k.target) << "chosen whatever the outcome";
    EXPECT_EQ(word_at(m, TARGET_PTR), slot(k.target));
    EXPECT_EQ(m.read8(EFFECT_KIND), kind);
    EXPECT_EQ(m.read8(EFFECT_VALUE), value);
    EXPECT_EQ(m.read8(EFFECT_MSG), msg);
    EXPECT_EQ(word_at(m, uint16_t(slot(k.target) + SLOT_HP)), hp_after);
    EXPECT_EQ(rng_state_of(m), rng_after(seed, k.draw_count)) << "draws";
}

// An enemy in slot 2 and group 1, the group the attacking member aims at. The maximum stays at the
// default 200, whatever hit points are given.
Enemy foe(uint8_t status, uint8_t behaviour, uint8_t defence, uint16_t hp = 150) {
    Enemy e;
    e.slot = 2, e.group = 0x01, e.status = status, e.behaviour = behaviour, e.defence = defence, e.hp = hp;
    return e;
}

// For draws whose value does not change the outcome but which must still be taken.
const RandomDraw any = random_byte(0, 0xFF);
// A second byte of 0 to 7 would be needed for a heavy blow, 8 chances in 256; from 8 upwards the
// attack goes on to the dodge test.
const RandomDraw no_heavy = random_byte(8, 0xFF);

// The dodge limit is four times the evasion: 15 gives 0x3C, so 0x3B dodges and 0x3C is struck; 1
// gives 4, so 3 dodges. Evasion 0 still takes its draw, but an enemy asleep or dazzled takes none,
// which is why those hits count two draws instead of three. A heavy blow skips the dodge draw too.
// A dazzled member draws first and misses from 0x80 upwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberAttack,
    testing::Values(
        AttackCase{"DazzledMisses", 0x20, 60, {foe(0, 0, 20)}, {random_byte(0x80, 0xFF)}, Outcome::Miss, 1},
        AttackCase{"DazzledMissesFromHalf", 0x20, 60, {foe(0, 0, 20)}, {random_byte(0x80, 0x80)}, Outcome::Miss, 1},
        AttackCase{"DazzledBelowHalfStrikes", 0x20, 60, {foe(0, 0, 20)}, {random_byte(0x7F, 0x7F), no_heavy, any, any},
                   Outcome::Hit, 4},
        AttackCase{"HeavyBlowThroughSleepDazzleEvasionAndDefence", 0x00, 100, {foe(0x28, 0x0F, 0xFF)},
                   {random_byte(0x00, 0x07), any}, Outcome::Heavy, 2},
        AttackCase{"HeavyBlowAtSevenPastEvasion", 0x00, 252, {foe(0x00, 0x3F, 0xFF)}, {random_byte(0x07, 0x07), any},
                   Outcome::Heavy, 2},
        AttackCase{"HeavyBlowOfADazzledMember", 0x20, 80, {foe(0x00, 0x0F, 0x10)},
                   {random_byte(0x00, 0x7F), random_byte(0x00, 0x07), any}, Outcome::Heavy, 3},
        AttackCase{"HeavyBlowOnAGuard", 0x00, 100, {foe(0x80, 0x00, 0x10)}, {random_byte(0x00, 0x07), any},
                   Outcome::Heavy, 2},
        AttackCase{"HeavyBlowMayEndTheHitPoints", 0x00, 200, {foe(0x00, 0x00, 0x10, 30)},
                   {random_byte(0x00, 0x07), any}, Outcome::Heavy, 2},
        AttackCase{"EvasionZeroNeverDodges", 0x00, 60, {foe(0, 0x30, 20)}, {no_heavy, random_byte(0, 0), any},
                   Outcome::Hit, 3},
        AttackCase{"EvasionFifteenDodgesBelow3C", 0x00, 60, {foe(0, 0x3F, 20)}, {no_heavy, random_byte(0x3B, 0x3B)},
                   Outcome::Dodge, 2},
        AttackCase{"EvasionFifteenStruckAt3C", 0x00, 60, {foe(0, 0x0F, 20)}, {no_heavy, random_byte(0x3C, 0x3C), any},
                   Outcome::Hit, 3},
        AttackCase{"EvasionByTheLowNibbleAlone", 0x00, 60, {foe(0, 0xFF, 20)},
                   {no_heavy, random_byte(0x3C, 0x3C), any}, Outcome::Hit, 3},
        AttackCase{"EvasionOneDodgesBelow4", 0x00, 60, {foe(0, 0x01, 20)}, {no_heavy, random_byte(0x03, 0x03)},
                   Outcome::Dodge, 2},
        AttackCase{"AsleepEnemyCannotDodge", 0x00, 60, {foe(0x08, 0x0F, 20)}, {no_heavy, any}, Outcome::Hit, 2},
        AttackCase{"DazzledEnemyCannotDodge", 0x00, 60, {foe(0x20, 0x0F, 20)}, {no_heavy, any}, Outcome::Hit, 2},
        AttackCase{"GuardingSealedAndCountBitsStillDodge", 0x00, 60, {foe(0x97, 0x0F, 20)},
                   {no_heavy, random_byte(0, 0)}, Outcome::Dodge, 2},
        AttackCase{"ConfusedEnemyStillDodges", 0x00, 60, {foe(0x40, 0x0F, 20)}, {no_heavy, random_byte(0, 0)},
                   Outcome::Dodge, 2},
        AttackCase{"FormulaZeroLeavesTheHitPoints", 0x00, 0, {foe(0, 0, 0)}, {no_heavy, any, random_bits(1, 0)},
                   Outcome::Hit, 3},
        AttackCase{"GuardHalvesOneToZero", 0x00, 3, {foe(0x80, 0, 0)}, {no_heavy, any, random_bits(1, 1)}, Outcome::Hit,
                   3},
        AttackCase{"GuardHalvesTheHit", 0x00, 100, {foe(0x80, 0, 40)}, {no_heavy, any, any}, Outcome::Hit, 3},
        AttackCase{"HitEndsTheHitPoints", 0x00, 255, {foe(0, 0, 0, 20)}, {no_heavy, any, any}, Outcome::Hit, 3},
        // two enemies in the group: the estimate draws first (attack 40
        // never fells 200: the weaker, slot 4, is hit)
        AttackCase{"EstimateDrawsFirst",
                   0x00,
                   40,
                   {foe(0, 0, 20), Enemy{4, 5, 0x05, 0, 0, 20, 90, 200}},
                   {any, no_heavy, any, any},
                   Outcome::Hit,
                   4,
                   4},
        // called by the equip routine with kind 0
        AttackCase{"KindZeroStaysOnAHit", 0x00, 60, {foe(0, 0, 20)}, {no_heavy, any, any}, Outcome::Hit, 3, 2, 0}),
    [](const testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

// The execution passes category 1 to the attack, after clearing the result.
TEST(ActionExecution, CategoryOneAttacks) {
    // A dazzled member and a byte of at least 0x80 give a miss after one draw, the shortest way to
    // show that the attack was reached. The single enemy in the group costs no draw for choosing
    // it.
    const RngSeed seed = rng_seed_for({random_byte(0x80, 0xFF)});
    GuestCallOnBothPaths r = call_on_both_paths(BANK, EXECUTE, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        Member member;
        member.battle_status = 0x20, member.group = 1;
        put_member(m, member);
        m.write8(EFFECT_KIND, 1);
        put_enemies(m, {foe(0, 0, 20)});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), 0) << "a dazzled miss";
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), 0);
    EXPECT_EQ(r.translated.read8(TARGET), 2);
    EXPECT_EQ(rng_state_of(r.translated), rng_after(seed, 1));
}

// --- running away ---

struct RunCase {
    const char* name;
    // The level difference is added to a level read from the image, so the cases hold without
    // naming that level. Any nonzero kind_args forbids the escape (1 and 0x80 are tried), but only
    // a first strike of 1 helps the party; 0xFF does not.
    uint8_t kind_args, first_strike, level_over_zone;  // member 0's level - the zone's level
    bool all_asleep;
    uint8_t fails;
    std::vector<RandomDraw> draws;
    uint8_t msg, fails_after;
    int draw_count;
    bool zone_tested;
    uint8_t second_member_level = 1;
};

class RunningAway : public testing::TestWithParam<RunCase> {};

constexpr uint8_t ZONE = 7;

TEST_P(RunningAway, RulesInOrder) {
    const RunCase& k = GetParam();
    const RngSeed seed = k.draws.empty() ? RngSeed{{3, 1, 4, 1}, 0x0005} : rng_seed_for(k.draws);
    uint8_t zone_level = 0;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RUN, [&](GuestMachine& m) {
        set_rng_state(m, seed);
        put_member(m, with(0, 0, 2));
        // Read inside the setup because the image is reached through the machine; the variable is
        // kept outside for the check after the call.
        zone_level = rom_bank(m, 0x30)[ZONE_LEVELS + ZONE];
        // 0xEE marks the encounter level as unwritten. The zone test stores the zone's level
        // there, which reveals whether the routine got that far.
        m.write8(GAME_SELECT, 0), m.write8(ENCOUNTER_ZONE, ZONE), m.write8(ENCOUNTER_LEVEL, 0xEE);
        // These levels must be written after put_member, which zeroes the records.
        m.write8(uint16_t(record(0) + RECORD_LEVEL), uint8_t(zone_level + k.level_over_zone));
        m.write8(uint16_t(record(1) + RECORD_LEVEL), uint8_t(zone_level + k.second_member_level));
        // Slot 1 sleeps and slot 4 decides the case. Slot 6 is awake but defeated (0x85), so it
        // must not keep the party from escaping when the other two sleep.
        put_enemies(m, {{1, 5, 0, 0x08}, {4, 5, 1, uint8_t(k.all_asleep ? 0x0C : 0x00)}, {6, 0x85, 2, 0x00}});
        m.write8(KIND_ARGS, k.kind_args), m.write8(FIRST_STRIKE, k.first_strike), m.write8(ESCAPE_FAILS, k.fails);
        m.fill(RESULTS, 8, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_MSG), k.msg);
    EXPECT_EQ(m.read8(ESCAPE_FAILS), k.fails_after);
    EXPECT_EQ(rng_state_of(m), rng_after(seed, k.draw_count));
    EXPECT_EQ(m.read8(ENCOUNTER_LEVEL), k.zone_tested ? zone_level : 0xEE) << "the zone level test";
}

// The rules run from the top and the first that fits ends the attempt: escape forbidden, first
// strike, a first record five or more levels above the zone, the enemies asleep, and last a draw
// against the chance for the failed attempts. Failing raises the count up to 3, even where escape
// is forbidden; escaping leaves it. With two failures the limit is 0xC0: 0xBF escapes and keeps 2,
// 0xC0 fails and makes it 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunningAway,
    testing::Values(
        RunCase{"ForbiddenFailsEvenWithEverything", 1, 1, 20, true, 0, {}, 1, 1, 0, false},
        RunCase{"ForbiddenRaisesTheCountToThree", 0x80, 0, 0, false, 2, {}, 1, 3, 0, false},
        RunCase{"ForbiddenCountStaysAtThree", 1, 0, 0, false, 3, {}, 1, 3, 0, false},
        RunCase{"FirstStrikeEscapesWithoutDrawOrZoneTest", 0, 1, 0, false, 2, {}, 0, 2, 0, false},
        RunCase{"EnemiesFirstStrikeDoesNotHelp", 0, 0xFF, 0, false, 0, {random_byte(0x80, 0x80)}, 1, 1, 1, true},
        RunCase{"StrongPartyEscapes", 0, 0, 5, false, 1, {}, 0, 1, 0, true},
        RunCase{"FourLevelsAboveIsNotStrong", 0, 0, 4, false, 0, {random_byte(0x80, 0xFF)}, 1, 1, 1, true},
        RunCase{"OnlyTheFirstRecordCounts", 0, 0, 0, false, 0, {random_byte(0x80, 0xFF)}, 1, 1, 1, true, 30},
        RunCase{"EveryEnemyAsleepEscapes", 0, 0, 0, true, 3, {}, 0, 3, 0, true},
        RunCase{"FirstAttemptBelow128", 0, 0, 0, false, 0, {random_byte(0x7F, 0x7F)}, 0, 0, 1, true},
        RunCase{"FirstAttemptAt128Fails", 0, 0, 0, false, 0, {random_byte(0x80, 0x80)}, 1, 1, 1, true},
        RunCase{"SecondAttemptBelow128", 0, 0, 0, false, 1, {random_byte(0x7F, 0x7F)}, 0, 1, 1, true},
        RunCase{"SecondAttemptAt128Fails", 0, 0, 0, false, 1, {random_byte(0x80, 0x80)}, 1, 2, 1, true},
        RunCase{"ThirdAttemptBelow192", 0, 0, 0, false, 2, {random_byte(0xBF, 0xBF)}, 0, 2, 1, true},
        RunCase{"ThirdAttemptAt192Fails", 0, 0, 0, false, 2, {random_byte(0xC0, 0xC0)}, 1, 3, 1, true},
        RunCase{"LaterAttemptBelow224", 0, 0, 0, false, 3, {random_byte(0xDF, 0xDF)}, 0, 3, 1, true},
        RunCase{"LaterAttemptAt224FailsAtThree", 0, 0, 0, false, 3, {random_byte(0xE0, 0xE0)}, 1, 3, 1, true}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The asleep test writes all eight results, whatever was there.
struct AsleepCase {
    const char* name;
    std::vector<Enemy> enemies;
    // The answer comes back in register A, 1 when the two counts are equal; the counts themselves
    // are left in the scratch bytes.
    uint8_t answer, asleep, present;
    std::vector<uint8_t> results;
};

class EveryEnemyAsleep : public testing::TestWithParam<AsleepCase> {};

TEST_P(EveryEnemyAsleep, AnswerCountsAndResults) {
    const AsleepCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ASLEEP_TEST, [&](GuestMachine& m) {
        put_enemies(m, k.enemies);
        // Runs after put_enemies, which zeroes the status bytes. Slots outside the case get the
        // sleep bit, so a routine that read the status without checking for an empty slot would
        // count too many.
        for (int s = 0; s < 8; ++s) {
            bool listed = false;
            for (const Enemy& e : k.enemies) listed = listed || e.slot == s;
            if (!listed) m.write8(uint16_t(slot(s) + SLOT_STATUS), 0x08);  // empty slots' bytes ignored
        }
        m.fill(RESULTS, 8, 0x77);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, k.answer);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.asleep);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 1), k.present);
    // The fill with 0x77 shows up here if a slot's result is skipped: a sleeper gets 0xFF, and any
    // other slot, empty or defeated ones included, gets 0.
    EXPECT_EQ(r.translated.read(RESULTS, 8), k.results);
}

// In the first case slot 2 is defeated and not counted, and 0x37 lacks bit 3, so slot 3 is awake:
// 3 asleep of 4 present, answer 0. With no enemy present the counts are 0 and 0, which are equal,
// so the answer is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryEnemyAsleep,
    testing::Values(
        AsleepCase{"OneAwake",
                   {{0, 5, 0, 0x08}, {2, 0x85, 0, 0x08}, {3, 5, 1, 0x37}, {4, 5, 1, 0x0C}, {7, 5, 3, 0xF8}},
                   0, 3, 4, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF}},
        AsleepCase{"AllAsleep", {{1, 5, 0, 0x08}, {7, 5, 3, 0x0F}}, 1, 2, 2, {0, 0xFF, 0, 0, 0, 0, 0, 0xFF}},
        AsleepCase{"NonePresent", {{3, 0x85, 0, 0x08}}, 1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const testing::TestParamInfo<AsleepCase>& info) { return std::string(info.param.name); });

}  // namespace
