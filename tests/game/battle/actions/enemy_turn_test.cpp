// The enemy turn on both paths, entered where the far calls enter it: an
// empty slot, sleep and waking, confusion, the spell check with its
// message-only turns, new choices after failed attempts, the spell's cost,
// and the blows, the guard and the flight as far as they need no damage
// (a dazzled enemy's miss). Every draw is forced through the generator and
// counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_enemies.h"
#include "enemy_side.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_side;
using Bytes = std::vector<uint8_t>;

// ENEMY_TURN runs a whole turn, from the slot test to the paid spell; SLEEP_STEP, DISPATCH and
// GUARD_HANDLER are parts of it that are also entered alone, with the registers and cells they
// need set by hand. The tables lie back to back: four wake chances end where the spell numbers
// begin, and those 17 bytes end at DISPATCH.
constexpr uint16_t ENEMY_TURN = 0x5111, SLEEP_STEP = 0x51E6, DISPATCH = 0x522D, WAKE_CHANCES = 0x5218,
                   SPELL_NUMBERS = 0x521C, ACTION_HANDLERS = 0x5238, GUARD_HANDLER = 0x537E;
// Action codes, which index the handler table. STRIKE_OWN is its last entry, and DOUBLE shares the
// handler of the plain attack, code 0.
constexpr uint8_t GUARD = 0x04, FLIGHT = 0x05, STRIKE_OWN = 0x20, DOUBLE = 0x1D;
// Message numbers share their range with spell numbers: 0x0A in EFFECT_MSG is the seal message,
// but 0x0A in ACTION is the spell of code $06.
constexpr uint8_t MSG_GUARD = 0x14, MSG_SLEEPS = 0x09, MSG_WAKES = 0x6A, MSG_NO_MAGIC = 0x78, MSG_SEALED = 0x0A;
// Enemy types whose records hold nothing but spell actions, so each new choice is again a spell;
// TheCastersOnlyCast checks this.
constexpr uint8_t CASTER_LEVEL_0 = 0x32, CASTER_LEVEL_1 = 0x44;
// They must match the types above, because the pattern kind decides how a drawn byte is weighted
// into one of the eight actions.
constexpr uint8_t KIND_3_CASTER = 3, KIND_1_CASTER = 1;  // their pattern kinds
constexpr uint8_t PLAIN_TYPE = 0x2F;


TEST(EnemyTurnTables, WakeChancesSpellsAndHandlers) {
    GuestMachine m(GuestPath::Translated);
    const auto bytes = [&](uint16_t at, int n) {
        Bytes b;
        for (int i = 0; i < n; ++i) b.push_back(rom_byte(m, ENGINE_BANK, uint16_t(at + i)));
        return b;
    };
    // Indexed by the sleep counter after it has stepped down, so the entries run from the longest
    // sleep (0, 0xC0) to the turn just after falling asleep (3, 0x00).
    EXPECT_EQ(bytes(WAKE_CHANCES, 4), (Bytes{0xC0, 0x80, 0x40, 0x00}));
    // One spell number for each code from 0x06 to 0x16, found at code - 6.
    EXPECT_EQ(bytes(SPELL_NUMBERS, 17), ENEMY_SPELL_NUMBERS);
    EXPECT_EQ(rom_byte(m, ENGINE_BANK, 0x5237), 0xC7) << "rst $00 before the handlers";
    // 33 entries for codes 0x00 to 0x20. NO_ACTION, $21, lies just past the end, so it must be
    // caught before the table is used.
    const std::vector<uint16_t> handlers = {
        0x527A, 0x52FB, 0x5326, 0x5350, 0x537E, 0x5385, 0x53B4, 0x53F8, 0x5402, 0x5459, 0x54C0,
        0x54DF, 0x5454, 0x54BB, 0x54DA, 0x5519, 0x5561, 0x55E1, 0x5671, 0x5671, 0x5671, 0x573A,
        0x5788, 0x53CD, 0x53CD, 0x53CD, 0x5671, 0x5671, 0x5800, 0x527A, 0x58AD, 0x58C9, 0x58FC};
    const Bytes table = bytes(ACTION_HANDLERS, 66);
    for (size_t code = 0; code < handlers.size(); ++code) {
        // Two bytes for each entry, low byte first.
        EXPECT_EQ(table[2 * code] | table[2 * code + 1] << 8, handlers[code]) << "code " << code;
    }
}

// Other tests here rest on these records: if a caster had a plain attack among its actions, a run
// of eight refusals could end early.
TEST(EnemyTurnContent, TheCastersOnlyCast) {
    for (uint8_t type : {uint8_t(0x32), uint8_t(0x44), uint8_t(0x52), uint8_t(0x64)}) {
        const Bytes r = battle_enemies::type_record(type);
        for (int i = 0; i < 8; ++i) {
            // The eight actions sit at bytes 6 to 13 of the record, with the code in the low five
            // bits.
            const uint8_t code = r[size_t(6 + i)] & 0x1F;
            EXPECT_TRUE(code >= 0x06 && code <= 0x16) << "type " << int(type) << " action " << i;
        }
    }
    // Bits 4-5 of byte 0x0E hold the tactics level; the four casters cover levels 0 to 3 in order.
    EXPECT_EQ(battle_enemies::type_record(0x32)[0x0E] >> 4 & 3, 0);
    EXPECT_EQ(battle_enemies::type_record(0x44)[0x0E] >> 4 & 3, 1);
    EXPECT_EQ(battle_enemies::type_record(0x52)[0x0E] >> 4 & 3, 2);
    EXPECT_EQ(battle_enemies::type_record(0x64)[0x0E] >> 4 & 3, 3);
    // The timid types, which the flight tests expect to flee whatever the party's level; here each
    // must have at least one flight action to choose.
    for (uint8_t type : {uint8_t(0x11), uint8_t(0x58), uint8_t(0x6A)}) {
        const Bytes r = battle_enemies::type_record(type);
        bool flees = false;
        for (int i = 0; i < 8; ++i) flees |= (r[size_t(6 + i)] & 0x1F) == FLIGHT;
        EXPECT_TRUE(flees) << "type " << int(type);
    }
    EXPECT_EQ(battle_enemies::type_record(0x58)[2], 0xFF);
    EXPECT_EQ(battle_enemies::type_record(0x6A)[2], 0xFF);
}

// One turn from a laid-out side. The draws are listed in the order the turn takes them, and their
// number is checked too, so a draw too many or too few fails the case.
struct TurnCase {
    const char* name;
    EnemySide side;
    std::vector<RandomDraw> draws;
    uint8_t kind, msg;
    // Here 0xEE or 0x5A as the value means that the turn must leave the cell alone.
    std::vector<std::pair<uint16_t, uint8_t>> expect;   // cells after the turn
};

// An enemy in slot 0 acting alone against one living member, unless a case
// adds more.
EnemySide actor(Enemy e, int slot = 0) {
    EnemySide side;
    e.slot = slot;
    side.enemies = {e};
    side.actor = uint8_t(slot);
    // With one member in the party the target choice takes no draw, which keeps the draw lists of
    // most cases short.
    side.order = {0};
    return side;
}
// Slot 5 leaves a gap after the actor. Confusion turns an enemy on its own side just when such a
// fellow is present.
EnemySide with_another(EnemySide side) {
    side.enemies.push_back({.slot = 5, .type = PLAIN_TYPE});
    return side;
}
// Needed where the mark or a new target choice matters; with three members the target choice may
// take a draw of its own.
EnemySide with_party(EnemySide side, std::vector<uint8_t> order) {
    side.order = std::move(order);
    return side;
}

uint16_t at(int slot, uint8_t field) { return uint16_t(slot_at(slot) + field); }

// ANY holds a place in the sequence where the value has no effect on what is checked. MISSES is a
// byte from the upper half, with which a dazzled enemy's blow misses, so no damage draws follow.
const RandomDraw ANY = random_byte(0, 255), MISSES = random_byte(0x80, 0xFF);

class EnemyTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(EnemyTurn, LeavesTheOutcome) {
    const TurnCase& k = GetParam();
    EnemySide side = k.side;
    side.seed = rng_seed_for(k.draws);
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) {
        side.put(m);
        // SecondStrikeGoesToTheMark expects to find this filler again, which shows that the living
        // list was not built and the target came from the mark.
        m.fill(RESULTS, 8, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    // A turn that does not return has most likely run into a wrong handler, so the message gives
    // the program counter.
    ASSERT_TRUE(r.translated_call.returned) << "pc " << std::hex << r.translated_call.regs.pc;
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), k.kind);
    EXPECT_EQ(m.read8(EFFECT_MSG), k.msg);
    // The pointer must still name the acting slot at the end, also when the slot was empty or
    // defeated.
    EXPECT_EQ(word_of(m, ACTOR_PTR), slot_at(side.actor));
    for (const auto& [address, value] : k.expect) {
        EXPECT_EQ(m.read8(address), value) << "cell $" << std::hex << address;
    }
    EXPECT_EQ(draws_taken(m, side.seed), int(k.draws.size())) << "the draws";
}

// In the sleep cases bit 3 means asleep and bits 0-2 count. Status 0x3B steps its counter from 3
// to 2, whose chance is 0x40: a draw of 0x3F wakes it and leaves 0x30, while 0x40 would let it
// sleep on. Sleep comes before confusion, so 0x4C takes one draw and not two. Confusion takes its
// draw even when the enemy is alone, and strikes its own side from 0xAA upwards if a fellow is
// present.
INSTANTIATE_TEST_SUITE_P(
    Turns, EnemyTurn,
    testing::Values(
        // an empty slot: code $21 and nothing else
        TurnCase{"EmptySlot", actor({.type = EMPTY}, 2), {}, NO_ACTION, 0,
                 {{EFFECT_VALUE, 0}, {ACTION_ARGS, 0xEE}, {ACTION, 0xEE}, {TURN_INDEX, 0xEE}}},
        TurnCase{"DefeatedSlot", actor({.type = 0x80 | PLAIN_TYPE, .action = GUARD}), {}, NO_ACTION, 0,
                 {{EFFECT_VALUE, 0}, {TURN_INDEX, 0xEE}}},
        // a present enemy without an action this round: no handler, no spell
        TurnCase{"NoActionThisRound", actor({.action = NO_ACTION}), {}, NO_ACTION, 0,
                 {{EFFECT_VALUE, 0}, {ACTION_ARGS, 0}, {ACTION, 0xEE}, {TURN_INDEX, 0}}},
        // sleep: the counter steps down, then its chance
        TurnCase{"JustAsleepNeverWakes", actor({.status = 0x0C, .action = GUARD}), {random_byte(0, 0)},
                 MESSAGE_ONLY, MSG_SLEEPS, {{at(0, SLOT_STATUS), 0x0B}, {ACTION, 0}, {EFFECT_VALUE, 0}}},
        TurnCase{"NextTurnWakesBelowSixtyFour", actor({.status = 0x3B}), {random_byte(0x3F, 0x3F)},
                 MESSAGE_ONLY, MSG_WAKES, {{at(0, SLOT_STATUS), 0x30}, {ACTION, 0}}},
        TurnCase{"NextTurnSleepsOnFromSixtyFour", actor({.status = 0x0B}), {random_byte(0x40, 0x40)},
                 MESSAGE_ONLY, MSG_SLEEPS, {{at(0, SLOT_STATUS), 0x0A}}},
        TurnCase{"CounterZeroWakesBelowC0", actor({.status = 0x08}), {random_byte(0xBF, 0xBF)}, MESSAGE_ONLY,
                 MSG_WAKES, {{at(0, SLOT_STATUS), 0x00}}},
        TurnCase{"CounterZeroStays", actor({.status = 0x88}), {random_byte(0xC0, 0xC0)}, MESSAGE_ONLY, MSG_SLEEPS,
                 {{at(0, SLOT_STATUS), 0x88}}},
        TurnCase{"AsleepAndConfusedSleeps", with_another(actor({.status = 0x4C, .action = GUARD})),
                 {random_byte(0xFF, 0xFF)}, MESSAGE_ONLY, MSG_SLEEPS,
                 {{at(0, SLOT_STATUS), 0x4B}, {at(0, SLOT_ACTION), GUARD}}},
        // the counter is bits 0-2 alone: confusion and the guard stay through
        // the step and the waking
        TurnCase{"AsleepAndConfusedCounterZeroStays", with_another(actor({.status = 0x48, .action = GUARD})),
                 {random_byte(0xC0, 0xC0)}, MESSAGE_ONLY, MSG_SLEEPS, {{at(0, SLOT_STATUS), 0x48}}},
        TurnCase{"WakesKeepingGuardAndConfusion", actor({.status = 0xC9}), {random_byte(0xBF, 0xBF)}, MESSAGE_ONLY,
                 MSG_WAKES, {{at(0, SLOT_STATUS), 0xC0}}},
        // confusion: from $AA, never alone
        TurnCase{"ConfusedStrikesItsOwnSide", with_another(actor({.status = CONFUSED, .action = GUARD})),
                 {random_byte(0xAA, 0xAA), ANY}, STRIKE_OWN, 0,
                 {{at(0, SLOT_ACTION), STRIKE_OWN}, {TURN_INDEX, 0}}},
        TurnCase{"ConfusedBelowTheChance", with_another(actor({.status = CONFUSED, .action = GUARD})),
                 {random_byte(0xA9, 0xA9)}, GUARD, MSG_GUARD, {{at(0, SLOT_ACTION), GUARD}}},
        TurnCase{"ConfusedButAlone", actor({.status = CONFUSED, .action = GUARD}), {random_byte(0xFF, 0xFF)},
                 GUARD, MSG_GUARD, {{at(0, SLOT_ACTION), GUARD}}},
        TurnCase{"ConfusedWithADefeatedFellow",
                 [] {
                     // The draw of 0xFF is well above 0xAA, so nothing but the lack of a living
                     // fellow can keep the enemy to its guard.
                     EnemySide s = actor({.status = CONFUSED, .action = GUARD});
                     // Bit 7 of the type byte marks the slot as defeated, and it does not count as
                     // a fellow.
                     s.enemies.push_back({.slot = 1, .type = 0x80 | PLAIN_TYPE});
                     return s;
                 }(),
                 {random_byte(0xFF, 0xFF)}, GUARD, MSG_GUARD, {}},
        // the guard's turn
        TurnCase{"Guard", actor({.action = GUARD}), {}, GUARD, MSG_GUARD,
                 {{ACTION_ARGS, 0}, {TURN_INDEX, 0}, {EFFECT_VALUE, 0}, {ACTION, 0xEE}}},
        // spells: the message-only turns take no magic points
        TurnCase{"LevelZeroShortOfMagic", actor({.type = CASTER_LEVEL_0, .magic = 1, .pattern = KIND_3_CASTER,
                                                 .action = 0x06}),
                 {}, MESSAGE_ONLY, MSG_NO_MAGIC, {{ACTION, 0x0A}, {ACTION_ARGS, 0}, {at(0, SLOT_MAGIC), 1}}},
        TurnCase{"LevelOneSealedWithEnough",
                 actor({.type = CASTER_LEVEL_1, .magic = 50, .pattern = KIND_1_CASTER, .tactics = 1, .status = SEALED,
                        .action = 0x08}),
                 {}, MESSAGE_ONLY, MSG_SEALED, {{ACTION, 0x0C}, {ACTION_ARGS, 0}, {at(0, SLOT_MAGIC), 50}}},
        // a dazzled enemy's plain attacks that miss: no damage, no dodge
        TurnCase{"DazzledMiss", actor({.attack = 77, .status = DAZZLED, .action = 0x00}), {MISSES}, 0x00, 0,
                 {{EFFECT_VALUE, 0}, {TARGET, 0}, {BATTLE_ATTACK, 77}, {RESULTS, 0}, {RESULTS + 1, 0xFF}}},
        TurnCase{"MarkedMemberFallenChosenAnew",
                 [] {
                     // The low two bits of the target byte hold the marked member's number plus
                     // one: 0xB2 has 2 there, so member 1 is marked.
                     EnemySide s = with_party(actor({.tactics = 1, .status = DAZZLED, .target = 0xB2}), {0, 1, 2});
                     // Leaves 0 and 2 living. At level 1 the new choice draws from 0 to 6, and 5
                     // falls in the upper three values, which give the second of the list, member
                     // 2. The byte loses its mark and becomes 0xB0.
                     s.members[1].hp = 0, s.members[1].status = FALLEN;
                     return s;
                 }(),
                 {random_up_to(6, 5, 5), MISSES}, 0x00, 0,
                 {{at(0, SLOT_TARGET), 0xB0}, {TARGET, 2}, {RESULTS, 0}, {RESULTS + 1, 2}, {RESULTS + 2, 0xFF}}},
        // the fallen mark's bits 0-1 cleared, every other bit of the byte kept
        TurnCase{"MarkedLastMemberFallenOtherBitsKept",
                 [] {
                     // Low bits 3 mark member 2. With every other bit set as well, the expected
                     // 0xFC shows that just the two mark bits are cleared.
                     EnemySide s = with_party(actor({.tactics = 1, .status = DAZZLED, .target = 0xFF}), {0, 1, 2});
                     // Members 0 and 1 remain, and the draw of 5 again takes the second of them,
                     // member 1.
                     s.members[2].hp = 0, s.members[2].status = FALLEN;
                     return s;
                 }(),
                 {random_up_to(6, 5, 5), MISSES}, 0x00, 0,
                 {{at(0, SLOT_TARGET), 0xFC}, {TARGET, 1}, {RESULTS, 0}, {RESULTS + 1, 1}, {RESULTS + 2, 0xFF}}},
        TurnCase{"SecondStrikeGoesToTheMark",
                 with_party(actor({.status = DAZZLED, .action = DOUBLE, .target = 0x82}), {0, 1, 2}), {MISSES},
                 DOUBLE, 0, {{at(0, SLOT_TARGET), 0x82}, {TARGET, 1}, {RESULTS, 0x5A}, {EFFECT_VALUE, 0}}},
        TurnCase{"SecondStrikeTakenByConfusion",
                 with_another(with_party(actor({.status = CONFUSED, .action = DOUBLE, .target = 0xA2}), {0, 1, 2})),
                 {random_byte(0xAA, 0xFF), ANY}, STRIKE_OWN, 0,
                 {{at(0, SLOT_TARGET), 0xA2}, {at(0, SLOT_ACTION), STRIKE_OWN}}},
        TurnCase{"PoisonBlowMissedNoRider", actor({.status = DAZZLED, .action = 0x02}), {MISSES}, 0x00, 0,
                 {{EFFECT_VALUE, 0}, {RECORDS + RECORD_STATUS, 0}}},
        TurnCase{"SleepBlowMissedNoRider", actor({.status = DAZZLED, .action = 0x03}), {MISSES}, 0x00, 0,
                 {{EFFECT_VALUE, 0}, {RECORDS + RECORD_BATTLE_STATUS, 0}}},
        TurnCase{"HeavyBlowNotDrawnIsAPlainAttack", actor({.status = DAZZLED, .action = 0x01}),
                 {random_byte(0x08, 0xFF), MISSES}, 0x00, 0, {{EFFECT_VALUE, 0}}},
        // flight: timid types always, others only in an ordinary battle
        // against a strong party; a refused flight is a plain attack
        TurnCase{"RefusedFlightInASpecialBattle",
                 [] {
                     // Dazzled, so that the plain attack which replaces the flight misses and the
                     // case needs no damage.
                     EnemySide s = actor({.type = PLAIN_TYPE, .status = DAZZLED, .action = FLIGHT});
                     // Any special battle rules out flight for this type before the zone's level
                     // is looked up, which is why ENCOUNTER_LEVEL keeps its 0xEE.
                     s.battle_kind = 1;
                     // Far above what the level test asks for, so the refusal can come from the
                     // battle kind alone.
                     s.members[0].level = 99;
                     return s;
                 }(),
                 {MISSES}, 0x00, 0, {{EFFECT_VALUE, 0}, {ENCOUNTER_LEVEL, 0xEE}}},
        TurnCase{"TimidTypeFleesInASpecialBattle",
                 [] {
                     // A timid type is not held back by the battle kind. It flees without a draw,
                     // and the level lookup is skipped here too.
                     EnemySide s = actor({.type = 0x58, .action = FLIGHT});
                     s.battle_kind = 1;
                     return s;
                 }(),
                 {}, FLIGHT, 0, {{EFFECT_VALUE, 0}, {ENCOUNTER_LEVEL, 0xEE}}}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

// After eight attempts that all give way (the spell check or the handler),
// the enemy attacks; $0C and $10 keep the last new choice, the magic points
// are untouched.
TEST(EnemyTurnAttempts, EightRefusedSpellChecksEndInAnAttack) {
    // With no magic at all each spell check fails, and at level 1 a failed check asks for a new
    // choice instead of giving a message.
    EnemySide side =
        actor({.type = CASTER_LEVEL_1, .magic = 0, .pattern = KIND_1_CASTER, .tactics = 1, .status = DAZZLED,
               .action = 0x06});
    // The first attempt uses the action already in the slot and needs no draw. Refusals one to
    // seven each draw a new choice; the eighth draws none, and the last draw is the attack's miss.
    std::vector<RandomDraw> draws(7, ANY);
    draws.push_back(MISSES);
    side.seed = rng_seed_for(draws);
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) { side.put(m); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // the seventh new choice, from the seventh draw
    RngState s = side.seed.state;
    // Steps the generator as the turn does, since the draws were left open and the seventh choice
    // is known just from the seed found.
    for (int i = 0; i < 7; ++i) s = rng_step(s, side.seed.frame_counter);
    const unsigned index = weighted_index(KIND_1_CASTER, s[2]);
    // The chosen index picks one of the record's eight actions. The code is at least 6 for this
    // type, so code - 6 below is a valid spell index.
    const uint8_t code = battle_enemies::type_record(CASTER_LEVEL_1)[6 + index] & 0x1F;
    EXPECT_EQ(m.read8(EFFECT_KIND), 0x00);
    EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(m.read8(EFFECT_MSG), 0);
    // The number of attempts that gave way; a turn settled at the first attempt leaves 0.
    EXPECT_EQ(m.read8(TURN_INDEX), 8);
    EXPECT_EQ(m.read8(at(0, SLOT_INDEX)), index);
    EXPECT_EQ(m.read8(at(0, SLOT_ACTION)), code);
    EXPECT_EQ(m.read8(ACTION), ENEMY_SPELL_NUMBERS[code - 6]) << "the last spell checked";
    EXPECT_EQ(m.read8(at(0, SLOT_MAGIC)), 0);
    EXPECT_EQ(draws_taken(m, side.seed), 8);
}

TEST(EnemyTurnAttempts, SpellsThatFailInTheirHandlersCostNothing) {
    // a level-1 caster, unhurt, alone, at its defence cap (base 0), against a
    // dazzled party: its heals, its defence raise and its dazzle all give way
    EnemySide side = actor({.type = CASTER_LEVEL_1, .magic = 200, .pattern = KIND_1_CASTER, .tactics = 1,
                            .status = DAZZLED, .action = 0x09});
    // The enemy's dazzle spell has no one left to work on, so its handler gives way as well.
    side.members[0].battle_status = DAZZLED;
    // the new choices fall on indices 2-5 (codes $09, $0B, $0D, $11)
    std::vector<RandomDraw> draws(7, random_byte(80, 200));
    // The eighth draw, for the attack after the last attempt. The enemy is dazzled too, so that
    // this blow can miss.
    draws.push_back(MISSES);
    side.seed = rng_seed_for(draws);
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) {
        side.put(m);
        // Full hit points make the heals give way. They are written after the side is laid out, so
        // that they stand whatever it puts in those bytes.
        m.write8(at(0, 7), 100), m.write8(at(0, 9), 100);  // hit points and maximum
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), 0x00);
    EXPECT_EQ(m.read8(TURN_INDEX), 8);
    // 200 covers the cost on each attempt, so the checks pass and the refusals come from the
    // handlers; the cost must not be taken before a handler succeeds.
    EXPECT_EQ(m.read8(at(0, SLOT_MAGIC)), 200);
    EXPECT_EQ(m.read8(at(0, 7)), 100);
    EXPECT_EQ(draws_taken(m, side.seed), 8);
}

// A spell done is paid for: code $06 deals its damage and the cost comes off.
TEST(EnemyTurnAttempts, SpellDoneAndPaid) {
    // The magic covers code $06, which is spell 0x0A at a cost of 2: 10 becomes 8.
    EnemySide side =
        actor({.type = CASTER_LEVEL_1, .magic = 10, .pattern = KIND_1_CASTER, .tactics = 1, .action = 0x06});
    // The low two bits of the frame counter set how many draws are averaged; 00 means one. The
    // seed is not searched for, so the damage is checked as a range and not as one value.
    side.seed.frame_counter = 0x0100;  // one draw for the damage
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) { side.put(m); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), 0x06);
    EXPECT_EQ(m.read8(ACTION), 0x0A);
    EXPECT_EQ(m.read8(ACTION_ARGS), 2);
    EXPECT_EQ(m.read8(at(0, SLOT_MAGIC)), 8);
    EXPECT_EQ(m.read8(TURN_INDEX), 0);
    const uint8_t dealt = m.read8(EFFECT_VALUE);
    EXPECT_GE(dealt, 6);
    EXPECT_LE(dealt, 12);
    // The member starts with 50 hit points, and what is lost must equal the value reported in
    // EFFECT_VALUE.
    EXPECT_EQ(m.read8(RECORDS + RECORD_HP), 50 - dealt);
    EXPECT_EQ(draws_taken(m, side.seed), 1);
}

// A breath, the code after the last spell code, is no spell: none is named
// or checked, and it costs nothing.
TEST(EnemyTurnAttempts, BreathNamesNoSpellAndCostsNothing) {
    EnemySide side = actor({.type = CASTER_LEVEL_1, .magic = 10, .pattern = KIND_1_CASTER, .action = 0x17});
    side.seed.frame_counter = 0x0100;  // one draw for the damage
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) { side.put(m); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), 0x17);
    // Still the filler from before the turn, so no spell number was written.
    EXPECT_EQ(m.read8(ACTION), 0xEE);
    // The turn clears the cost cell before it acts and a breath does not fill it, so there is
    // nothing to subtract.
    EXPECT_EQ(m.read8(ACTION_ARGS), 0);
    EXPECT_EQ(m.read8(at(0, SLOT_MAGIC)), 10);
    EXPECT_EQ(m.read8(TURN_INDEX), 0);
    EXPECT_LT(m.read8(RECORDS + RECORD_HP), 50) << "the breath struck";
    EXPECT_EQ(draws_taken(m, side.seed), 1);
}

// A level-0 caster short of magic spends every turn on the message.
TEST(EnemyTurnAttempts, LevelZeroShortEveryTurn) {
    GuestMachinePair pair;
    EnemySide side = actor({.type = CASTER_LEVEL_0, .magic = 1, .pattern = KIND_3_CASTER, .action = 0x0C});
    // Laid out once, before the loop, so that each turn starts from what the last one left. A
    // change of action or magic on one turn would carry into the next.
    pair.both([&](GuestMachine& m) { side.put(m); });
    for (int turn = 0; turn < 3; ++turn) {
        const GuestCallPair c = pair.call(ENGINE_BANK, ENEMY_TURN);
        ASSERT_EQ(c.difference, "");
        EXPECT_EQ(pair.translated.read8(EFFECT_KIND), MESSAGE_ONLY) << "turn " << turn;
        EXPECT_EQ(pair.translated.read8(EFFECT_MSG), MSG_NO_MAGIC);
        // At level 0 the message ends the turn, where a higher level would draw a new action; the
        // count of zero draws after the loop confirms it.
        EXPECT_EQ(pair.translated.read8(at(0, SLOT_ACTION)), 0x0C) << "no new choice";
        EXPECT_EQ(pair.translated.read8(at(0, SLOT_MAGIC)), 1);
    }
    EXPECT_EQ(draws_taken(pair.translated, side.seed), 0);
}

// Successive turns of an enemy put to sleep: no wake on the first, 64 of
// 256 on the second, then 128, 192, 192.
TEST(EnemySleep, WakeChancesTurnByTurn) {
    // In 256ths for turns 0 to 4. The last two are equal because the counter reaches 0 on the
    // fourth turn and stays there.
    const std::vector<unsigned> chances = {0, 64, 128, 192, 192};
    for (size_t turn = 0; turn < chances.size(); ++turn) {
        for (const bool wakes : {true, false}) {
            // With a chance of 0 no byte can wake the enemy, and chance - 1 would wrap round to
            // 255.
            if (wakes && chances[turn] == 0) continue;
            // The two bytes on either side of the limit: on turn 1 the chance is 64, so 63 wakes
            // and 64 does not.
            const uint8_t r = wakes ? uint8_t(chances[turn] - 1) : uint8_t(chances[turn]);
            // The counter before the step, 4 on the first turn down to 0 on the fifth.
            const uint8_t counter = uint8_t(turn < 4 ? 4 - turn : 0);
            const RngSeed seed = rng_seed_for({random_byte(r, r)});
            GuestCallOnBothPaths c = call_on_both_paths(ENGINE_BANK, SLEEP_STEP, [&](GuestMachine& m) {
                set_rng_state(m, seed);
                // 0x28 is the sleep bit 3 and an unrelated bit 5, which must outlast both sleeping
                // on and waking.
                m.write8(at(3, SLOT_STATUS), uint8_t(0x28 | counter));
                // The step finds the status byte through HL, so the acting slot needs no pointer
                // set here.
                m.set_hl(at(3, SLOT_STATUS));
            });
            ASSERT_EQ(c.difference, "");
            ASSERT_TRUE(c.translated_call.returned);
            const uint8_t after = counter ? uint8_t(counter - 1) : 0;
            // Waking clears bits 0-3 and leaves 0x20. Sleeping on keeps 0x28 and takes the stepped
            // counter: on turn 1 the byte goes from 0x2B to 0x2A.
            EXPECT_EQ(c.translated.read8(at(3, SLOT_STATUS)), wakes ? 0x20 : 0x28 | after) << "turn " << turn;
            EXPECT_EQ(c.translated.read8(EFFECT_MSG), wakes ? MSG_WAKES : MSG_SLEEPS);
            EXPECT_EQ(c.translated.read8(EFFECT_KIND), MESSAGE_ONLY);
        }
    }
}

// The dispatch clears the message and value and runs the code's handler.
TEST(EnemyDispatch, ClearsAndRunsTheHandler) {
    EnemySide side = actor({.action = GUARD});
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, DISPATCH, [&](GuestMachine& m) {
        // Entering at the dispatch skips the part of the turn that sets the actor pointer, so it
        // is set by hand.
        side.put(m), point_actor_at(m, 0);
        // The dispatch takes its code from EFFECT_KIND. The 9 in EFFECT_VALUE is there to be
        // cleared, since the guard itself deals nothing.
        m.write8(EFFECT_KIND, GUARD), m.write8(EFFECT_VALUE, 9);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), MSG_GUARD);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), 0);
}

TEST(EnemyGuard, MessageOnly) {
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, GUARD_HANDLER, [&](GuestMachine& m) {
        // A starts at a value other than 0, so the 0 on return must come from the handler.
        m.write8(EFFECT_MSG, 0), m.set_a(0x55);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), MSG_GUARD);
}

// Flight in an ordinary battle by member 0's level against the zone's level
// + 5: at + 5 every code-5 enemy flees; at + 4 only the timid types.
struct FlightCase {
    const char* name;
    // The game chooses the table of zone levels and the zone is the index into it; the type must
    // be one that game 0 or 1 has, as the cases pair them.
    uint8_t game, zone, type;
    int margin;  // member 0's level - the zone's level
    bool member_0_fallen;
    bool flees;
};

class EnemyFlightChoice : public testing::TestWithParam<FlightCase> {};

TEST_P(EnemyFlightChoice, ByTheZoneLevel) {
    const FlightCase& k = GetParam();
    GuestMachine rom(GuestPath::Translated);
    // Read from the ROM, so the cases state margins and not levels. The two games' tables lie 20
    // bytes apart in bank 0x30.
    const uint8_t zone_level = rom_byte(rom, 0x30, uint16_t((k.game ? 0x6F3B : 0x6F27) + k.zone));
    EnemySide side = actor({.type = k.type, .status = DAZZLED, .action = FLIGHT});
    // The party holds just member 1, yet member 0's level is the one set: the test reads the first
    // record, whoever is in the party.
    side.order = {1};
    // The sum must stay within a byte, so a margin of -3 needs a zone level of at least 3.
    side.members[0].level = uint8_t(zone_level + k.margin);
    if (k.member_0_fallen) side.members[0].status = FALLEN;
    // Flight takes no draw. A refused flight turns into a plain attack by a dazzled enemy, whose
    // miss takes one.
    side.seed = rng_seed_for(k.flees ? std::vector<RandomDraw>{} : std::vector<RandomDraw>{MISSES});
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) {
        side.put(m);
        m.write8(GAME_SELECT, k.game), m.write8(ENCOUNTER_ZONE, k.zone);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), k.flees ? FLIGHT : 0x00);
    EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
    // Expected for the timid types as well, so in an ordinary battle the level is looked up even
    // where it cannot change the answer.
    EXPECT_EQ(m.read8(ENCOUNTER_LEVEL), zone_level) << "the zone level test ran";
    EXPECT_EQ(draws_taken(m, side.seed), k.flees ? 0 : 1);
}

// The limit lies between margins 4 and 5 for PLAIN_TYPE, while 0x58 and 0x6A flee at 4 and 0x11
// even at 0. FirstRecordCountsEvenFallen gives the fallen member 0 a margin of 6 and still expects
// flight.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyFlightChoice,
    testing::Values(FlightCase{"PlusFiveFlees", 1, 4, PLAIN_TYPE, 5, false, true},
                    FlightCase{"PlusFourAttacks", 1, 4, PLAIN_TYPE, 4, false, false},
                    FlightCase{"PlusFourTimidFlees", 1, 4, 0x58, 4, false, true},
                    FlightCase{"PlusFourSecondTimid", 1, 7, 0x6A, 4, false, true},
                    FlightCase{"FirstGameTimid", 0, 2, 0x11, 0, false, true},
                    FlightCase{"FirstGamePlusFive", 0, 2, 0x0B, 5, false, true},
                    FlightCase{"FirstRecordCountsEvenFallen", 1, 9, PLAIN_TYPE, 6, true, true},
                    FlightCase{"FarBelowAttacks", 1, 9, PLAIN_TYPE, -3, false, false}),
    [](const testing::TestParamInfo<FlightCase>& info) { return std::string(info.param.name); });

}  // namespace
