// The enemies' spells and breaths on the party, on both paths: the armour
// cut of damage spells and breaths, the random damage on one member or on
// all, who can still get a status, the statuses and death on every member,
// the sacrifice, the defence cut, the marked attack and the magic drain.
// Every draw comes from the case's seed through the battle draw model, and
// the draws are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "enemy_spell_fixtures.h"
#include "guest_code.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_spells;
using quillfire_test::battle::seed_where;

// Entry points in ENGINE_BANK, and BREATH_RANGES, which is data. Handlers for whole spells return
// 0 in A when the action was carried out and 1 when it was refused. ARMOUR_CUT, SUSCEPTIBLE and
// GIVE_STATUS are steps inside those handlers, called here directly so that their registers and
// edge values can be checked alone.
constexpr uint16_t SINGLE_SPELL = 0x53B4, BREATH = 0x53CD, BREATH_RANGES = 0x53EC, WIDE_SPELL = 0x53F8,
                   WIDER_SPELL = 0x5402, DEFENCE_CUT = 0x5561, STATUS_SPELL = 0x5671, GIVE_STATUS = 0x570B,
                   DEATH_SPELL = 0x573A, SACRIFICE = 0x5788, MARKED_ATTACK = 0x58AD, DRAIN = 0x58C9,
                   ARMOUR_CUT = 0x5CEA, SUSCEPTIBLE = 0x5D46;

// Names a parameterised case by its name field. GoogleTest wants these names unique within a suite
// and made of letters, digits and underscores, so a new case must follow that.
template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- armour

struct ArmourCase {
    const char* name;
    // The action code in force, the member's armour code, the damage passed in A and the damage
    // expected back in A.
    uint8_t kind, armour, damage, expected;
};

class ArmourCut : public testing::TestWithParam<ArmourCase> {};

TEST_P(ArmourCut, LetsThrough) {
    const ArmourCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{}};
    call.kind = k.kind;
    call.side.members[1].armour = k.armour;
    call.more = [&](GuestMachine& m) {
        // The routine finds the armour through TARGET_PTR, a little-endian record address. Member
        // 1 is used so that a routine reading the first record by mistake would be caught.
        m.write8(TARGET_PTR, uint8_t(record_at(1))), m.write8(TARGET_PTR + 1, uint8_t(record_at(1) >> 8));
        // The value in BC is arbitrary; it is there to show the register pair comes back
        // unchanged.
        m.set_a(k.damage), m.set_bc(0x1234);
    };
    GuestCallOnBothPaths r = call.run(ARMOUR_CUT);
    EXPECT_BOTH_PATHS_AGREE(r);
    EXPECT_EQ(r.translated_call.regs.a, k.expected);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234) << "BC kept";
}

// Armour 0x3C halves, and the others take a quarter off, rounding down once at the end: 3 * 255 /
// 4 = 191, where half plus quarter would give 190 and 255 - 63 would give 192. Codes 0x0D and 0x39
// work on spells alone, 0x0E and 0x3D on spells and breaths. Damage 1 becomes 0 with either cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmourCut,
    testing::Values(ArmourCase{"OneHalvedToZero", 0x06, 0x3C, 1, 0}, ArmourCase{"OneQuarteredToZero", 0x07, 0x0D, 1, 0},
                    ArmourCase{"OneQuarteredByBreathArmour", 0x17, 0x0E, 1, 0},
                    ArmourCase{"OneQuarteredByWard", 0x08, 0x39, 1, 0},
                    ArmourCase{"FullHalved", 0x18, 0x3C, 255, 127}, ArmourCase{"FullQuarteredSpell", 0x08, 0x39, 255, 191},
                    ArmourCase{"FullQuarteredBreath", 0x19, 0x3D, 255, 191},
                    ArmourCase{"SpellQuarteredByBreathArmour", 0x06, 0x0E, 100, 75},
                    ArmourCase{"SpellHalved", 0x07, 0x3C, 99, 49},
                    ArmourCase{"WardLeavesBreathWhole", 0x17, 0x0D, 100, 100},
                    ArmourCase{"SecondWardLeavesBreathWhole", 0x19, 0x39, 100, 100},
                    ArmourCase{"NoArmour", 0x06, 0x00, 100, 100}, ArmourCase{"OtherArmour", 0x18, 0x37, 100, 100},
                    ArmourCase{"PlainAttackWhole", 0x00, 0x3C, 100, 100},
                    ArmourCase{"HealCodeWhole", 0x09, 0x0D, 100, 100},
                    ArmourCase{"StatusBreathWhole", 0x1A, 0x3C, 100, 100}),
    case_name<ArmourCase>);

// ---- damage spells and breaths

TEST(BreathRanges, InTheImage) {
    GuestMachine m(GuestPath::Translated);
    // Six low and high pairs, two for each breath code from 0x17 to 0x19, the first for game 0 and
    // the second for game 1. Code 0x18 in game 1 reads the fourth pair, 34-46.
    const Bytes expected = {12, 20, 12, 20, 16, 23, 34, 46, 65, 72, 90, 110};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rom_byte(m, ENGINE_BANK, uint16_t(BREATH_RANGES + i)), expected[i]) << i;
}

struct DamageCase {
    const char* name;
    uint16_t entry;
    // The breath handler picks its damage range by action code and game.
    uint8_t kind, game;
    // The range the drawn damage must stay in, ends included, before armour and defending.
    uint8_t low, high;
    // The party by position, holding member numbers. Draws follow this order, while the results
    // and the records are indexed by member number.
    Bytes order;
    std::array<Member, 3> members;
    // Decides how many draws are averaged into one damage value.
    uint16_t frame_counter;
};

Member with(uint8_t hp, uint8_t armour = 0, uint8_t battle_status = 0, uint8_t status = 0) {
    Member m;
    m.hp = hp, m.armour = armour, m.battle_status = battle_status, m.status = status;
    return m;
}

// The model of ARMOUR_CUT, used for the expected damage. The product 3 * damage is computed as
// int, so 3 * 255 does not overflow before the division.
uint8_t armour_cut(uint8_t kind, uint8_t armour, uint8_t damage) {
    const bool spell = kind >= 6 && kind <= 8, breath = kind >= 0x17 && kind <= 0x19;
    // Must come before the common rules, as these two armour codes cut spells and leave breaths
    // whole.
    if (spell && (armour == 0x0D || armour == 0x39)) return uint8_t(3 * damage / 4);
    if (!spell && !breath) return damage;
    if (armour == 0x3C) return uint8_t(damage / 2);
    if (armour == 0x0E || armour == 0x3D) return uint8_t(3 * damage / 4);
    return damage;
}

class WholePartyDamage : public testing::TestWithParam<DamageCase> {};

// The expected values are built in two passes: first a damage entry is drawn for the members with
// hit points, then the entries are applied to those not fallen. All draws happen in the first
// pass, so applying damage cannot shift the generator.
TEST_P(WholePartyDamage, StrikesEachMemberWithHitPoints) {
    const DamageCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{}};
    call.kind = k.kind, call.game = k.game;
    call.side.order = k.order;
    for (int i = 0; i < 3; ++i) call.side.members[size_t(i)] = k.members[size_t(i)];
    call.side.seed = seed_where([](DrawModel&) { return true; }, k.frame_counter);
    // the draws in party order, the entries by member number
    DrawModel model(call.side.seed);
    // 0xFF marks a member with no entry, either outside the party or without hit points when the
    // draws were made.
    Bytes entries(3, 0xFF), hp(3);
    for (int i = 0; i < 3; ++i) hp[size_t(i)] = k.members[size_t(i)].hp;
    for (uint8_t member : k.order) {
        const Member& mm = k.members[member];
        // Skipped before the draw, so a member without hit points uses up no random bytes and the
        // following members get the earlier ones.
        if (mm.hp == 0) continue;
        const uint8_t drawn = averaged(model, k.low, k.high);
        ASSERT_GE(drawn, k.low);
        ASSERT_LE(drawn, k.high);
        entries[member] = armour_cut(k.kind, mm.armour, drawn);
    }
    uint8_t last_value = 0;
    for (uint8_t member : k.order) {
        const Member& mm = k.members[member];
        if (mm.status & FALLEN) continue;
        // The halved value is written back, so the result entry shows what a defender really took.
        // With armour 0x39 and code 0x07, a draw of 40 becomes 30 by the armour and 15 by
        // defending.
        if (mm.battle_status & DEFENDING) entries[member] = uint8_t(entries[member] / 2);
        // Hit points stop at 0; an unsigned byte would wrap round otherwise.
        hp[member] = entries[member] > hp[member] ? 0 : uint8_t(hp[member] - entries[member]);
        // The value kept is the damage entry, not the hit points lost: a member with 3 hit points
        // struck for 50 still leaves 50 here.
        last_value = entries[member];
    }
    GuestCallOnBothPaths r = call.run(k.entry);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(m.read(RESULTS, 3), entries);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record_byte(m, i, RECORD_HP), hp[size_t(i)]) << "member " << i;
    }
    EXPECT_EQ(m.read8(TARGET), k.order.back()) << "left at the last position";
    EXPECT_EQ(m.read8(EFFECT_VALUE), last_value);
    EXPECT_EQ(rng_state_of(m), model.state()) << model.draws() << " draws";
}

// Hit points above the highest damage of the ranges used, so no member falls and the full loss can
// be read from the record.
const std::array<Member, 3> three_standing = {with(200), with(200), with(200)};

// The ranges start at 45 in the case that stops at zero, so members with 3 and 44 hit points fall
// whatever is drawn. With order 2, 0, 1 the first draw belongs to member 2 and lands in the third
// entry. In a party of one, the two members outside keep 0xFF and their hit points.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholePartyDamage,
    testing::Values(
        DamageCase{"SecondBreathGameZero", BREATH, 0x18, 0, 16, 23, {0, 1, 2}, three_standing, ONE_DRAW},
        DamageCase{"SecondBreathGameOne", BREATH, 0x18, 1, 34, 46, {0, 1, 2}, three_standing, ONE_DRAW},
        DamageCase{"FirstBreathGameOneEightDraws", BREATH, 0x17, 1, 12, 20, {0, 1, 2}, three_standing, EIGHT_DRAWS},
        DamageCase{"ThirdBreathGameZero", BREATH, 0x19, 0, 65, 72, {0, 1, 2}, three_standing, TWO_DRAWS},
        DamageCase{"ThirdBreathGameOne", BREATH, 0x19, 1, 90, 110, {0, 1, 2}, three_standing, FOUR_DRAWS},
        DamageCase{"StruckInPartyOrderStoredByNumber", WIDE_SPELL, 0x07, 0, 30, 45, {2, 0, 1}, three_standing,
                   ONE_DRAW},
        DamageCase{"PartyOfOne", WIDER_SPELL, 0x08, 0, 45, 65, {1}, three_standing, ONE_DRAW},
        DamageCase{"PartyOfTwoLastPosition", WIDER_SPELL, 0x08, 1, 45, 65, {2, 0}, three_standing, FOUR_DRAWS},
        DamageCase{"NoHitPointsKeepsNoEntry", WIDE_SPELL, 0x07, 0, 30, 45, {0, 1, 2},
                   {with(200), with(0, 0, 0, FALLEN), with(200)}, ONE_DRAW},
        DamageCase{"HitPointsStopAtZero", WIDER_SPELL, 0x08, 0, 45, 65, {0, 1, 2}, {with(3), with(44), with(200)},
                   EIGHT_DRAWS},
        DamageCase{"ArmourCutsPerMember", BREATH, 0x19, 1, 90, 110, {0, 1, 2},
                   {with(200, 0x3C), with(200, 0x0D), with(200, 0x3D)}, ONE_DRAW},
        DamageCase{"DefenderHalvedAfterTheArmour", WIDE_SPELL, 0x07, 0, 30, 45, {0, 1},
                   {with(200, 0x39, DEFENDING), with(200, 0, DEFENDING), with(200)}, ONE_DRAW}),
    case_name<DamageCase>);

// Code $06 at a defender without resistance: 6-12 drawn, 3-6 dealt and shown.
TEST(SingleMemberSpell, DefenderTakesHalfAndSeesIt) {
    for (const uint16_t frames : {ONE_DRAW, EIGHT_DRAWS}) {
        for (int s = 0; s < 6; ++s) {
            SpellCall call;
            call.foes = {Foe{}};
            call.kind = 0x06;
            // With one member in the party the target choice takes no draw, so the model starts
            // directly with the damage.
            call.side.order = {1};
            call.side.members[1] = with(100, 0, DEFENDING);
            int n = 0;
            // The predicate counts its own calls and accepts number s * 37, so the six runs use
            // candidates 0, 37, 74 and so on instead of the same first seed.
            call.side.seed = seed_where([&n, s](DrawModel&) { return n++ == s * 37; }, frames);
            DrawModel model(call.side.seed);
            const uint8_t drawn = averaged(model, 6, 12);
            const uint8_t dealt = uint8_t(drawn / 2);
            GuestCallOnBothPaths r = call.run(SINGLE_SPELL);
            EXPECT_BOTH_PATHS_AGREE(r);
            GuestMachine& m = r.translated;
            EXPECT_EQ(m.read8(TARGET), 1);
            // Half of the range 6-12, rounded down, is 3-6. These bounds hold apart from the
            // model, so a mistake shared by model and routine would still show if it left the
            // range.
            EXPECT_GE(m.read8(EFFECT_VALUE), 3);
            EXPECT_LE(m.read8(EFFECT_VALUE), 6);
            EXPECT_EQ(m.read8(EFFECT_VALUE), dealt);
            EXPECT_EQ(record_byte(m, 1, RECORD_HP), 100 - dealt);
            EXPECT_EQ(rng_state_of(m), model.state());
            EXPECT_EQ(r.translated_call.regs.a, 0);
        }
    }
}

// Code $06 with three living members: the target choice draws first, then the
// damage, cut by the armour of the member chosen.
TEST(SingleMemberSpell, ChosenMemberTakesItThroughItsArmour) {
    SpellCall call;
    call.foes = {Foe{.tactics = 0}};
    call.kind = 0x06;
    call.side.members = {with(100, 0x3C), with(100, 0x3C), with(100, 0x3C)};
    // Keeps a seed whose first byte has the low bits 4, which the target choice turns into
    // position 1. The test needs a member other than the first to be chosen.
    call.side.seed = seed_where([](DrawModel& d) { return (d.byte() & 0x0F) == 4; }, ONE_DRAW);  // position 1
    DrawModel model(call.side.seed);
    // Consumes the target choice's draw, so that the model and the guest are at the same place
    // when the damage is drawn.
    model.byte();
    // Halved by armour 0x3C, not by defending: none of the three members defends.
    const uint8_t dealt = uint8_t(averaged(model, 6, 12) / 2);
    GuestCallOnBothPaths r = call.run(SINGLE_SPELL);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TARGET), 1);
    EXPECT_EQ(m.read8(EFFECT_VALUE), dealt);
    EXPECT_EQ(record_byte(m, 1, RECORD_HP), 100 - dealt);
    EXPECT_EQ(record_byte(m, 0, RECORD_HP), 100);
    EXPECT_EQ(rng_state_of(m), model.state());
}

// ---- who can still get a status

struct SusceptibleCase {
    const char* name;
    uint8_t kind;
    Bytes order;
    std::array<uint8_t, 3> status, battle_status;  // +$20, +$26 of members 0-2
    Bytes results;
    // A is 1 when nobody can get the status and 0 otherwise; count is the number of members who
    // still can, left in MATH_SCRATCH.
    uint8_t a, count;
};

class Susceptibility : public testing::TestWithParam<SusceptibleCase> {};

TEST_P(Susceptibility, MarksByMemberNumber) {
    const SusceptibleCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{}};
    call.kind = k.kind;
    call.side.order = k.order;
    for (int i = 0; i < 3; ++i) {
        call.side.members[size_t(i)].status = k.status[size_t(i)];
        call.side.members[size_t(i)].battle_status = k.battle_status[size_t(i)];
    }
    call.more = [](GuestMachine& m) {
        // Eight bytes of filler, more than the routine owns. The first three must all be
        // rewritten, and the fourth must still hold 0x5A.
        m.fill(RESULTS, 8, 0x5A);
        // B and C start with different values because they end differently: B is used up and comes
        // back as 0, C is preserved.
        m.set_bc(0x7733);
    };
    GuestCallOnBothPaths r = call.run(SUSCEPTIBLE);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    EXPECT_EQ(m.read(RESULTS, 3), k.results);
    EXPECT_EQ(m.read8(uint16_t(RESULTS + 3)), 0x5A);
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.count);
    EXPECT_EQ(m.read8(TARGET), k.order.back());
    EXPECT_EQ(r.translated_call.regs.b, 0);
    EXPECT_EQ(r.translated_call.regs.c, 0x33) << "C kept";
    EXPECT_EQ(rng_state_of(m), call.side.seed.state) << "no draw";
}

constexpr std::array<uint8_t, 3> none = {0, 0, 0};

// An entry is 0 for a member who can still get the status, 0x80 for one who already has it, and
// 0xFF for one fallen or not in the party. Sleep looks at bit 3 alone: 0x07 and 0xF7 are still
// open to it, 0x08 is not. The fallen mark is tested first, so a fallen member who is also
// poisoned gets 0xFF and not 0x80.
INSTANTIATE_TEST_SUITE_P(
    Cases, Susceptibility,
    testing::Values(
        SusceptibleCase{"PartyOfTwoLeavesTheThird", 0x12, {0, 1}, none, none, {0, 0, 0xFF}, 0, 2},
        SusceptibleCase{"OrderOneZeroFillsByNumber", 0x14, {1, 0}, none, {0x20, 0, 0}, {0x80, 0, 0xFF}, 0, 1},
        SusceptibleCase{"AllAffectedRefuses", 0x13, {0, 1, 2}, none, {0x10, 0x30, 0x90}, {0x80, 0x80, 0x80}, 1, 0},
        SusceptibleCase{"FallenWithTheBitKeepsNoMember", 0x1A, {0, 1, 2}, {FALLEN | POISONED, POISONED, 0}, none,
                        {0xFF, 0x80, 0}, 0, 1},
        SusceptibleCase{"SleepTestsOnlyTheAsleepBit", 0x12, {0, 1, 2}, none, {0x07, 0x08, 0xF7}, {0, 0x80, 0}, 0, 2},
        SusceptibleCase{"SleepBreathLikeTheSpell", 0x1B, {2, 1, 0}, none, {0x0C, 0x00, 0x08}, {0x80, 0, 0x80}, 0, 1},
        SusceptibleCase{"PoisonReadsTheLastingStatus", 0x1A, {0, 1, 2}, {POISONED, 0, 0}, {0x40, 0x40, 0x40},
                        {0x80, 0, 0}, 0, 2},
        SusceptibleCase{"AllFallenRefuses", 0x14, {0, 1}, {FALLEN, FALLEN, 0}, none, {0xFF, 0xFF, 0xFF}, 1, 0}),
    case_name<SusceptibleCase>);

// ---- statuses on every member

struct StatusMember {
    // Spells default to a nonzero value, because a member without spells can never be sealed and
    // would take no draw.
    uint8_t status = 0, battle_status = 0, spells = 1;
    bool holds_item = false;
};

// The outcome the rules give from the draws of `d`.
struct StatusOutcome {
    // After the spell an entry is 1 when the status was given, 0 when it missed, 0x80 when the
    // member had it before, and 0xFF when the member was not considered.
    Bytes results;
    std::array<uint8_t, 3> status, battle_status;
};
// Runs in the same two steps as the spell: first mark who can still get the status, then try those
// in party order. The split matters because the refusal must be known before any byte is drawn.
StatusOutcome status_outcome(DrawModel& d, uint8_t kind, const Bytes& order, const std::array<StatusMember, 3>& mm) {
    StatusOutcome o{Bytes(3, 0xFF), {}, {}};
    // Poison is kept in the lasting status byte, the other three in the battle status byte. Codes
    // other than the three tested here mean sleep, which covers both the spell 0x12 and the breath
    // 0x1B.
    const auto has = [kind](const StatusMember& x) {
        if (kind == 0x1A) return (x.status & POISONED) != 0;
        if (kind == 0x14) return (x.battle_status & 0x20) != 0;
        if (kind == 0x13) return (x.battle_status & 0x10) != 0;
        return (x.battle_status & ASLEEP) != 0;
    };
    for (int i = 0; i < 3; ++i) o.status[size_t(i)] = mm[size_t(i)].status, o.battle_status[size_t(i)] = mm[size_t(i)].battle_status;
    bool any = false;
    for (uint8_t m : order) {
        if (mm[m].status & FALLEN) continue;
        o.results[m] = has(mm[m]) ? 0x80 : 0;
        any = any || !has(mm[m]);
    }
    // Nobody can get it: the marks stay in the results, and the generator is left untouched.
    if (!any) return o;
    for (uint8_t m : order) {
        // Bit 7 is set in both 0x80 and 0xFF, so one test passes over those already affected and
        // those not considered.
        if (o.results[m] & 0x80) continue;
        const StatusMember& x = mm[m];
        bool takes;
        // The order of these tests decides who draws. A member without spells escapes the seal
        // even when marked, and takes no draw. A mark makes codes up to 0x14 certain, again
        // without a draw. The item lowers the chance to 12 in 256 for codes up to 0x13, so it does
        // not help against 0x14. The breaths have higher codes and go to the plain 96 in 256.
        if (kind == 0x13 && x.spells == 0) takes = false;
        else if (kind <= 0x14 && (x.status & MARKED)) takes = true;
        else if (kind <= 0x13 && x.holds_item) takes = d.byte() < 0x0C;
        else takes = d.byte() < 0x60;
        o.results[m] = takes ? 1 : 0;
        if (!takes) continue;
        // Poison, dazzle and seal add one bit, while sleep replaces the whole low nibble and keeps
        // the high one: 0x97 becomes 0x9C.
        if (kind == 0x1A) o.status[m] |= POISONED;
        else if (kind == 0x14) o.battle_status[m] |= 0x20;
        else if (kind == 0x13) o.battle_status[m] |= 0x10;
        else o.battle_status[m] = uint8_t((o.battle_status[m] & 0xF0) | PUT_TO_SLEEP);
    }
    return o;
}

struct StatusCase {
    const char* name;
    uint8_t kind;
    Bytes order;
    std::array<StatusMember, 3> members;
    // Restricts the seed to draws that bring about what the case is named for.
    std::function<bool(DrawModel&)> fits;
    // The expected A: 0 when the spell was tried, even if it missed everybody, and 1 when it was
    // refused.
    uint8_t a = 0;
};

class StatusOnEveryMember : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusOnEveryMember, GivesItByChance) {
    const StatusCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{}};
    call.kind = k.kind;
    call.side.order = k.order;
    for (int i = 0; i < 3; ++i) {
        call.side.members[size_t(i)].status = k.members[size_t(i)].status;
        call.side.members[size_t(i)].battle_status = k.members[size_t(i)].battle_status;
    }
    // The frame counter is fixed too, as it is part of the seed the draws come from.
    call.side.seed = seed_where(k.fits, ONE_DRAW);
    DrawModel model(call.side.seed);
    const StatusOutcome o = status_outcome(model, k.kind, k.order, k.members);
    call.more = [&](GuestMachine& m) {
        for (int i = 0; i < 3; ++i) {
            // Spells and items are not part of the side's member setup, so they are written into
            // the records afterwards.
            m.write8(uint16_t(record_at(i) + RECORD_SPELLS), k.members[size_t(i)].spells);
            // the item among other things, in its equipped form for member 2
            m.write8(uint16_t(record_at(i) + RECORD_ITEMS + 3), 0x12);
            // The item lies behind another one, so the search has to go past the first entry it
            // meets. Its equipped form has bit 7 set, 0xCB for 0x4B, and both must count as the
            // same item.
            if (k.members[size_t(i)].holds_item)
                m.write8(uint16_t(record_at(i) + RECORD_ITEMS + 6), i == 2 ? 0xCB : 0x4B);
        }
    };
    GuestCallOnBothPaths r = call.run(STATUS_SPELL);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    EXPECT_EQ(m.read(RESULTS, 3), o.results);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record_byte(m, i, RECORD_STATUS), o.status[size_t(i)]) << "member " << i;
        EXPECT_EQ(record_byte(m, i, RECORD_BATTLE_STATUS), o.battle_status[size_t(i)]) << "member " << i;
    }
    EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(m.read8(EFFECT_MSG), 0);
    EXPECT_EQ(rng_state_of(m), model.state()) << model.draws() << " draws";
}

const auto any_draws = [](DrawModel&) { return true; };
// the n-th member's byte below `below` (or not), the others anything
std::function<bool(DrawModel&)> bytes_are(std::vector<bool> low, uint8_t below) {
    // One entry per draw, not per member: members who are sure to be affected, or who cannot be,
    // take no byte and must be left out of the list. The captures are copies because the predicate
    // outlives this call.
    return [low, below](DrawModel& d) {
        for (bool b : low)
            if ((d.byte() < below) != b) return false;
        return true;
    };
}
const StatusMember plain{};
const StatusMember marked{MARKED, 0, 1, false};
const StatusMember holder{0, 0, 1, true};
const StatusMember marked_holder{MARKED, 0, 1, true};
// Shows which rule comes first: the mark would make the seal certain, but having no spells wins.
const StatusMember no_spells_marked{MARKED, 0, 0, false};

// The exact-byte cases pin both sides of each limit: 0x5F takes and 0x60 misses, and with the item
// 0x0B takes and 0x0C misses. The item cases at the limit use member 2 and member 0, so both the
// equipped and the plain form are covered. In MarkMakesItSure two of the three members draw
// nothing, so its list has one entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusOnEveryMember,
    testing::Values(
        StatusCase{"SleepTakesAndMisses", 0x12, {0, 1, 2}, {plain, plain, plain}, bytes_are({true, false, true}, 0x60)},
        StatusCase{"SleepKeepsTheHighBits", 0x12, {0, 1, 2},
                   {StatusMember{0, 0xB0}, StatusMember{0, 0x97}, plain}, bytes_are({true, true, false}, 0x60)},
        StatusCase{"DazzleTakesAtFiveF", 0x14, {1}, {plain, plain, plain}, [](DrawModel& d) { return d.byte() == 0x5F; }},
        StatusCase{"DazzleMissesAtSixty", 0x14, {1}, {plain, plain, plain}, [](DrawModel& d) { return d.byte() == 0x60; }},
        StatusCase{"SealNeverOnAMemberWithoutSpells", 0x13, {0, 1, 2}, {no_spells_marked, plain, plain},
                   bytes_are({true, true}, 0x60)},
        StatusCase{"MarkMakesItSure", 0x12, {0, 1, 2}, {marked, marked_holder, plain}, bytes_are({false}, 0x60)},
        StatusCase{"MarkMakesTheDazzleSure", 0x14, {0, 1}, {marked, plain, plain}, bytes_are({false}, 0x60)},
        StatusCase{"ItemSleepTakesAtB", 0x12, {2}, {holder, holder, holder}, [](DrawModel& d) { return d.byte() == 0x0B; }},
        StatusCase{"ItemSleepMissesAtC", 0x12, {0}, {holder, holder, holder}, [](DrawModel& d) { return d.byte() == 0x0C; }},
        StatusCase{"ItemResistsSleep", 0x12, {0, 1, 2}, {holder, holder, holder}, bytes_are({true, false, false}, 0x0C)},
        StatusCase{"ItemResistsSeal", 0x13, {2, 0}, {holder, plain, holder}, bytes_are({true, false}, 0x0C)},
        StatusCase{"DazzleIgnoresTheItem", 0x14, {0, 1, 2}, {holder, holder, holder},
                   bytes_are({true, true, true}, 0x60)},
        StatusCase{"PoisonBreathIgnoresMarkAndItem", 0x1A, {0, 1, 2}, {marked, marked_holder, holder},
                   bytes_are({false, false, true}, 0x60)},
        StatusCase{"SleepBreathIgnoresMarkAndItem", 0x1B, {0, 1, 2}, {marked, holder, plain},
                   bytes_are({false, true, false}, 0x60)},
        StatusCase{"AlreadyAffectedDrawsNothing", 0x14, {1, 2, 0},
                   {StatusMember{0, 0x20}, plain, StatusMember{FALLEN, 0}}, bytes_are({true}, 0x60)},
        StatusCase{"ByMemberNumberInPartyOrder", 0x1A, {2, 0}, {plain, plain, plain}, bytes_are({true, false}, 0x60)},
        StatusCase{"AllAffectedRefused", 0x1B, {0, 1}, {StatusMember{0, 0x08}, StatusMember{0, 0x0C}, plain},
                   any_draws, 1}),
    case_name<StatusCase>);

struct GiveCase {
    const char* name;
    uint8_t kind, status, battle_status;
    // Both status bytes are expected in full, so a bit set in the wrong one shows as well.
    uint8_t status_after, battle_status_after;
};

class GiveStatus : public testing::TestWithParam<GiveCase> {};

// Calls the step that sets the bits directly, with no chance and no test of who can get it. The
// member is reached through TARGET_PTR.
TEST_P(GiveStatus, SetsItsBits) {
    const GiveCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{}};
    call.kind = k.kind;
    call.side.members[2].status = k.status, call.side.members[2].battle_status = k.battle_status;
    call.more = [](GuestMachine& m) {
        m.write8(TARGET_PTR, uint8_t(record_at(2))), m.write8(TARGET_PTR + 1, uint8_t(record_at(2) >> 8));
    };
    GuestCallOnBothPaths r = call.run(GIVE_STATUS);
    EXPECT_BOTH_PATHS_AGREE(r);
    EXPECT_EQ(record_byte(r.translated, 2, RECORD_STATUS), k.status_after);
    EXPECT_EQ(record_byte(r.translated, 2, RECORD_BATTLE_STATUS), k.battle_status_after);
}

// Dazzle turns 0x11 into 0x31 and seal turns 0xA7 into 0xB7, each by one added bit. Sleep writes
// the low nibble afresh, so 0x0F goes down to 0x0C instead of keeping its bits. Code 0x09 ends in
// the sleep branch, which has no test of its own.
INSTANTIATE_TEST_SUITE_P(Cases, GiveStatus,
                         testing::Values(GiveCase{"Poison", 0x1A, 0x01, 0x08, 0x41, 0x08},
                                         GiveCase{"Dazzle", 0x14, 0x40, 0x11, 0x40, 0x31},
                                         GiveCase{"Seal", 0x13, 0x00, 0xA7, 0x00, 0xB7},
                                         GiveCase{"SleepKeepsTheHighNibble", 0x12, 0x00, 0xB3, 0x00, 0xBC},
                                         GiveCase{"SleepBreath", 0x1B, 0x00, 0x0F, 0x00, 0x0C},
                                         GiveCase{"AnyOtherCodeSleeps", 0x09, 0x00, 0x50, 0x00, 0x5C}),
                         case_name<GiveCase>);

// ---- death on every member

TEST(DeathOnEveryMember, ThirtyOneInTwoHundredFiftySixByHitPoints) {
    struct Case {
        const char* name;
        Bytes order;
        std::array<Member, 3> members;
        std::function<bool(DrawModel&)> fits;
    };
    // The limit is 0x1F, which gives 31 falling bytes, 0x00 to 0x1E. With order 2, 0, 1 in the
    // fourth case, member 0 has no hit points and takes no draw, so its list has two entries for
    // three members.
    const std::vector<Case> cases = {
        {"FallsAtOneE", {1}, {with(50), with(50), with(50)}, [](DrawModel& d) { return d.byte() == 0x1E; }},
        {"StandsAtOneF", {1}, {with(50), with(50), with(50)}, [](DrawModel& d) { return d.byte() == 0x1F; }},
        {"EachDrawsItsOwn", {0, 1, 2}, {with(50), with(50), with(50)}, bytes_are({true, false, true}, 0x1F)},
        // a member with 0 hit points is skipped however its mark reads; a fallen
        // one with hit points is tried
        {"SkippedByHitPointsNotTheMark", {2, 0, 1}, {with(0), with(40, 0, 0, FALLEN), with(50)},
         bytes_are({true, false}, 0x1F)},
        {"MarkMakesItSure", {0, 1}, {with(9, 0, 0, MARKED), with(9), with(9)}, bytes_are({false}, 0x1F)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SpellCall call;
        call.foes = {Foe{}};
        call.kind = 0x15;
        call.side.order = k.order;
        for (int i = 0; i < 3; ++i) call.side.members[size_t(i)] = k.members[size_t(i)];
        call.side.seed = seed_where(k.fits, ONE_DRAW);
        DrawModel model(call.side.seed);
        Bytes results(3, 0xFF), hp(3);
        for (int i = 0; i < 3; ++i) hp[size_t(i)] = k.members[size_t(i)].hp;
        for (uint8_t mm : k.order) {
            // Hit points decide here, unlike the status spells, which go by the fallen mark.
            if (hp[mm] == 0) continue;
            // The mark is tested first and short-circuits the draw, so a marked member takes no
            // byte from the generator.
            const bool falls = (k.members[mm].status & MARKED) || model.byte() < 0x1F;
            results[mm] = falls ? 1 : 0;
            if (falls) hp[mm] = 0;
        }
        GuestCallOnBothPaths r = call.run(DEATH_SPELL);
        EXPECT_BOTH_PATHS_AGREE(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(r.translated_call.regs.a, 0);
        EXPECT_EQ(m.read(RESULTS, 3), results);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(record_byte(m, i, RECORD_HP), hp[size_t(i)]) << i;
            // The handler takes the hit points to 0 and leaves the status byte alone; a mark set
            // here would already be a change of behaviour.
            EXPECT_EQ(record_byte(m, i, RECORD_STATUS), k.members[size_t(i)].status) << "no fallen mark set here";
        }
        EXPECT_EQ(m.read8(TARGET), k.order.back());
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

// ---- the sacrifice

struct SacrificeCase {
    const char* name;
    // Enemy hit points are 16-bit words, unlike the members' single bytes.
    uint16_t hp, max_hp;
    bool cast;
};

class Sacrifice : public testing::TestWithParam<SacrificeCase> {};

// Runs the accepted and the refused sacrifice through the same checks. When it is refused, nothing
// may have changed: neither the members, nor the caster's slot, nor the results, which stay at
// 0xFF.
TEST_P(Sacrifice, OnlyWhenNearlyBeaten) {
    const SacrificeCase& k = GetParam();
    SpellCall call;
    // A second enemy in slot 0 shows that only the caster is removed. The caster stands in slot 3,
    // so a handler that used the first slot would be caught.
    call.foes = {Foe{.slot = 0, .type = 0x44}, Foe{.slot = 3, .type = 0x32, .hp = k.hp, .max_hp = k.max_hp, .magic = 9}};
    call.actor = 3;
    call.kind = 0x16;
    call.side.order = {1, 2, 0};
    // One member already fallen, one with halving armour who also defends, and one marked. The two
    // standing lose all hit points, so neither armour nor defending softens the sacrifice.
    call.side.members = {with(0, 0, 0, FALLEN), with(200, 0x3C, DEFENDING), with(1, 0, 0, MARKED)};
    GuestCallOnBothPaths r = call.run(SACRIFICE);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.cast ? 0 : 1);
    EXPECT_EQ(m.read(RESULTS, 3), k.cast ? Bytes({0xFF, 1, 1}) : Bytes({0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(record_byte(m, 1, RECORD_HP), k.cast ? 0 : 200);
    EXPECT_EQ(record_byte(m, 2, RECORD_HP), k.cast ? 0 : 1);
    // Bit 7 of the slot's first byte marks it as empty, and the low bits still hold the type: 0x32
    // becomes 0xB2.
    EXPECT_EQ(m.read8(slot_at(3)), k.cast ? 0xB2 : 0x32) << "the caster's slot emptied, its type kept";
    EXPECT_EQ(slot_word(m, 3, SLOT_HP), k.cast ? 0 : k.hp);
    EXPECT_EQ(m.read8(uint16_t(slot_at(3) + SLOT_MAGIC)), 9) << "the turn pays, not the handler";
    EXPECT_EQ(m.read8(slot_at(0)), 0x44);
    if (k.cast) {
        // The last position is held by member 0, who is fallen, so the walk goes through the whole
        // party and does not stop at the last member struck.
        EXPECT_EQ(m.read8(TARGET), 0) << "the last position";
    }
    EXPECT_EQ(rng_state_of(m), call.side.seed.state) << "no draw";
}

// The cases fit a limit of the maximum / 8, rounded down, plus 1: for 100 that is 13, for 7 it is
// 1, and for 0x07F8 it is 0xFF + 1 = 0x0100, which also needs both bytes of the word. An enemy
// with 0 hit points is below the limit and is refused all the same.
INSTANTIATE_TEST_SUITE_P(Cases, Sacrifice,
                         testing::Values(SacrificeCase{"HundredAtThirteen", 13, 100, true},
                                         SacrificeCase{"HundredAtFourteen", 14, 100, false},
                                         SacrificeCase{"SevenAtOne", 1, 7, true},
                                         SacrificeCase{"SevenAtTwo", 2, 7, false},
                                         SacrificeCase{"LargeMaximum", 0x0100, 0x07F8, true},
                                         SacrificeCase{"LargeMaximumOneMore", 0x0101, 0x07F8, false},
                                         SacrificeCase{"ZeroHitPointsRefused", 0, 100, false}),
                         case_name<SacrificeCase>);

// ---- the defence cut

TEST(DefenceCut, HalfTheLastingDefencePerCast) {
    // The lasting defence sets the size of the cut, and the battle defence is what gets reduced.
    struct Member3 {
        uint8_t defence, battle_defence, status;
    };
    // What one cast should leave; the casts of a case follow one another and build on the values
    // before.
    struct Cast {
        Bytes results;
        Bytes battle_defence;
        uint8_t a;
    };
    struct Case {
        const char* name;
        Bytes order;
        std::array<Member3, 3> members;
        std::vector<Cast> casts;
    };
    // The loss is half the lasting defence, but no more than what is left: 31 gives 15, 15 and
    // then 1. The spell is refused when no standing member has battle defence left. In the second
    // case member 2 still has 1, so the third cast goes through with two entries of 0, while the
    // first case, with no such member, is refused.
    const std::vector<Case> cases = {
        {"ThirtyThenRefused", {0}, {Member3{30, 30, 0}, {9, 9, FALLEN}, {9, 9, 0}},
         {{{15, 0xFF, 0xFF}, {15, 9, 9}, 0}, {{15, 0xFF, 0xFF}, {0, 9, 9}, 0}, {{0xFF, 0xFF, 0xFF}, {0, 9, 9}, 1}}},
        {"ThirtyThenNothingLeftBesideAnother", {0, 2}, {Member3{30, 30, 0}, {9, 9, 0}, {0, 1, 0}},
         {{{15, 0xFF, 0}, {15, 9, 1}, 0}, {{15, 0xFF, 0}, {0, 9, 1}, 0}, {{0, 0xFF, 0}, {0, 9, 1}, 0}}},
        {"ThirtyOne", {1}, {Member3{0, 0, 0}, {31, 31, 0}, {0, 0, 0}},
         {{{0xFF, 15, 0xFF}, {0, 16, 0}, 0}, {{0xFF, 15, 0xFF}, {0, 1, 0}, 0}, {{0xFF, 1, 0xFF}, {0, 0, 0}, 0}}},
        // the cut from the lasting defence, however high the battle defence
        {"CutFromTheLastingDefence", {2, 1}, {Member3{0, 0, 0}, {1, 7, 0}, {20, 90, 0}},
         {{{0xFF, 0, 10}, {0, 7, 80}, 0}}},
        {"AFallenMemberBesideLosesNothing", {0, 1}, {Member3{30, 30, 0}, {40, 40, FALLEN}, {0, 0, 0}},
         {{{15, 0xFF, 0xFF}, {15, 40, 0}, 0}}},
        {"FallenMembersNeitherCountNorLose", {0, 1, 2}, {Member3{30, 30, FALLEN}, {40, 40, FALLEN}, {6, 0, 0}},
         {{{0xFF, 0xFF, 0xFF}, {30, 40, 0}, 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Carries the battle defence from cast to cast. Each cast is a fresh call with a newly
        // built side, so the machine itself remembers nothing.
        std::array<Member3, 3> now = k.members;
        for (size_t c = 0; c < k.casts.size(); ++c) {
            SCOPED_TRACE(c);
            SpellCall call;
            call.foes = {Foe{}};
            call.kind = 0x10;
            call.side.order = k.order;
            for (int i = 0; i < 3; ++i) {
                call.side.members[size_t(i)].battle_defence = now[size_t(i)].battle_defence;
                call.side.members[size_t(i)].status = now[size_t(i)].status;
            }
            call.more = [&](GuestMachine& m) {
                // The lasting defence is written separately because the loop above fills in just
                // the battle defence and the status.
                for (int i = 0; i < 3; ++i) m.write8(uint16_t(record_at(i) + RECORD_DEFENCE), now[size_t(i)].defence);
            };
            GuestCallOnBothPaths r = call.run(DEFENCE_CUT);
            EXPECT_BOTH_PATHS_AGREE(r);
            GuestMachine& m = r.translated;
            const Cast& want = k.casts[c];
            EXPECT_EQ(r.translated_call.regs.a, want.a);
            EXPECT_EQ(m.read(RESULTS, 3), want.results);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(record_byte(m, i, RECORD_BATTLE_DEFENCE), want.battle_defence[size_t(i)]) << i;
                // The lasting defence must not move; if it did, the next cut would be half of a
                // smaller number.
                EXPECT_EQ(record_byte(m, i, RECORD_DEFENCE), now[size_t(i)].defence);
                // Takes over the expected value, not the one read back, so one wrong cast does not
                // upset the check of the next.
                now[size_t(i)].battle_defence = want.battle_defence[size_t(i)];
            }
            // After a refusal the target cell is left unchecked.
            if (want.a == 0) {
                EXPECT_EQ(m.read8(TARGET), k.order.back());
            }
        }
    }
}

// ---- the marked attack and the drain

TEST(MarkedAttack, MarksTheMemberAndStrikesIt) {
    for (const int marked : {2, 0, 1}) {
        // Starting bytes with the low two bits clear, partly set and with high bits present, to
        // show that the old mark is replaced and not combined: for member 2, 0x81 becomes 0x83 and
        // 0xFE becomes 0xFF.
        for (const uint8_t before : {0x00, 0xFE, 0x81}) {
            SpellCall call;
            call.foes = {Foe{.slot = 2, .attack = 60, .target = before}};
            call.actor = 2;
            call.kind = 0x1E;
            // Positions 1 and 2 hold members 2 and 1, so a mark made from the position would
            // differ from one made from the member number.
            call.side.order = {0, 2, 1};
            // All fall except the one set up next, so the choice has one candidate and takes no
            // draw before the damage.
            call.side.members = {with(0, 0, 0, FALLEN), with(0, 0, 0, FALLEN), with(0, 0, 0, FALLEN)};
            call.side.members[size_t(marked)] = with(150);
            call.side.members[size_t(marked)].battle_defence = 20;
            // The low six bits of this frame counter are not 0, so the member does not dodge the
            // blow by the frame, and with no armour set there is no dodge draw either.
            call.side.seed = seed_where(any_draws, 0x0141);
            DrawModel model(call.side.seed);
            const uint8_t damage = battle::standard_damage(model, 60, 20);
            GuestCallOnBothPaths r = call.run(MARKED_ATTACK);
            EXPECT_BOTH_PATHS_AGREE(r);
            GuestMachine& m = r.translated;
            EXPECT_EQ(r.translated_call.regs.a, 0);
            // The mark is stored as member + 1 in the low two bits, which leaves 0 free to mean no
            // member.
            EXPECT_EQ(m.read8(uint16_t(slot_at(2) + SLOT_TARGET)), (before & 0xFC) | (marked + 1))
                << "the member + 1, bits 2-7 kept";
            EXPECT_EQ(m.read8(TARGET), marked);
            EXPECT_EQ(m.read8(EFFECT_VALUE), damage);
            EXPECT_EQ(record_byte(m, marked, RECORD_HP), 150 - damage);
            EXPECT_EQ(rng_state_of(m), model.state());
        }
    }
}

struct DrainCase {
    const char* name;
    // The member's magic before the drain, the upper limit of what can be taken.
    uint8_t mp;
    uint16_t frame_counter;
    std::function<bool(DrawModel&)> fits;
};

class MagicDrain : public testing::TestWithParam<DrainCase> {};

TEST_P(MagicDrain, TakesUpToWhatTheMemberHas) {
    const DrainCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{.magic = 4}};
    call.kind = 0x1F;
    call.side.order = {1};
    call.side.seed = seed_where(k.fits, k.frame_counter);
    DrawModel model(call.side.seed);
    uint8_t taken = 0;
    // With no magic to take, the amount is not drawn at all, so the generator must stay where it
    // was.
    if (k.mp != 0) {
        const uint8_t amount = averaged(model, 3, 9);
        ASSERT_GE(amount, 3);
        ASSERT_LE(amount, 9);
        // The draw is made in full and limited afterwards: 7 drawn from a member with 5 takes 5.
        taken = std::min(amount, k.mp);
    }
    call.more = [&](GuestMachine& m) {
        m.write8(uint16_t(record_at(1) + RECORD_MP), k.mp);
        // The shown value starts at 0, which is also what a drain of nothing must leave.
        m.write8(EFFECT_VALUE, 0);
    };
    GuestCallOnBothPaths r = call.run(DRAIN);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(m.read8(TARGET), 1);
    // Subtracting the limited amount, so the magic ends at 0 at the lowest and does not wrap.
    EXPECT_EQ(record_byte(m, 1, RECORD_MP), k.mp - taken);
    EXPECT_EQ(m.read8(EFFECT_VALUE), taken);
    EXPECT_EQ(m.read8(uint16_t(slot_at(0) + SLOT_MAGIC)), 4) << "the enemy gains nothing";
    EXPECT_EQ(rng_state_of(m), model.state()) << model.draws() << " draws";
}

// Looks for a seed by the same averaged draw the test makes, so the amount found here is the one
// the drain will draw. It fits the frame counter given with it, as that decides how many bytes are
// averaged.
std::function<bool(DrawModel&)> drain_of(uint8_t amount) {
    return [amount](DrawModel& d) { return averaged(d, 3, 9) == amount; };
}

// The cases cover the drawn amount above, below and equal to what the member has, and both ends of
// the range, 3 and 9. The last two leave the amount open and check the count of draws instead.
INSTANTIATE_TEST_SUITE_P(Cases, MagicDrain,
                         testing::Values(DrainCase{"FromNothingNothing", 0, ONE_DRAW, any_draws},
                                         DrainCase{"SevenFromFive", 5, ONE_DRAW, drain_of(7)},
                                         DrainCase{"ThreeFromFive", 5, ONE_DRAW, drain_of(3)},
                                         DrainCase{"NineFromNine", 9, ONE_DRAW, drain_of(9)},
                                         DrainCase{"NineFromForty", 40, ONE_DRAW, drain_of(9)},
                                         DrainCase{"EightDraws", 40, EIGHT_DRAWS, any_draws},
                                         DrainCase{"TwoDraws", 40, TWO_DRAWS, any_draws}),
                         case_name<DrainCase>);

// The drained amount stays in 3-9 however many draws it averages.
TEST(MagicDrainRange, AmountAlwaysThreeToNine) {
    // The average is taken over one, two, four or eight draws, and rounding in any of them could
    // push the amount out of the range.
    for (const uint16_t frames : {ONE_DRAW, TWO_DRAWS, FOUR_DRAWS, EIGHT_DRAWS}) {
        for (int s = 0; s < 4; ++s) {
            SpellCall call;
            call.foes = {Foe{}};
            call.kind = 0x1F;
            call.side.order = {0};
            int n = 0;
            // Accepts candidate number 101 * s, so the four runs for a frame counter use seeds
            // well apart.
            call.side.seed = seed_where([&n, s](DrawModel&) { return n++ == 101 * s; }, frames);
            // 200 magic is far above 9, so the member's store never limits the amount and the
            // value read is the drawn one.
            call.more = [](GuestMachine& m) { m.write8(uint16_t(record_at(0) + RECORD_MP), 200); };
            GuestCallOnBothPaths r = call.run(DRAIN);
            EXPECT_BOTH_PATHS_AGREE(r);
            const uint8_t v = r.translated.read8(EFFECT_VALUE);
            EXPECT_GE(v, 3);
            EXPECT_LE(v, 9);
            EXPECT_EQ(record_byte(r.translated, 0, RECORD_MP), 200 - v);
        }
    }
}

}  // namespace
