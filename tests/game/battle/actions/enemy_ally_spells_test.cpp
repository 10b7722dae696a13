// The enemies' actions on their own side, on both paths: the fellow enemy a
// heal, revival or confused blow goes to, the heals and the revival, the
// defence raise of every enemy, the call for help and the confused blow; and
// one enemy turn for every action code. Draws come from the case's seed
// through the battle draw model and are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "enemy_spell_fixtures.h"
#include "guest_code.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_spells;
using quillfire_test::battle::seed_where;

// Guest code addresses that the cases hand to SpellCall::run. Each OTHER_ heal entry lies five
// bytes before its own-side twin: 0x5454 and 0x5459, 0x54BB and 0x54C0, 0x54DA and 0x54DF.
constexpr uint16_t OTHER_SMALL_HEAL = 0x5454, SMALL_HEAL = 0x5459, OTHER_LARGE_HEAL = 0x54BB, LARGE_HEAL = 0x54C0,
                   OTHER_FULL_HEAL = 0x54DA, FULL_HEAL = 0x54DF, REVIVAL = 0x5519, RAISE_DEFENCE = 0x55E1,
                   CALL_FOR_HELP = 0x5800, ALLY_BLOW = 0x58FC, OWN_SIDE = 0x5AB4, OTHER_GROUPS = 0x5ADE,
                   OWN_GROUP_WOUNDED = 0x5B3F, WOUNDED_TEST = 0x5B85, DEFEATED = 0x5BA0, PICK = 0x5BCE,
                   FELLOW_ENEMY = 0x5BE6, ENEMY_TURN = 0x5111;
// Type records are 18 bytes long and numbered from 1, so type $2E lies at 0x6CA6 + 18 * 45 =
// 0x6FD0. GROUP_RECORDS steps by 4 bytes a group with the width in the first byte. GROUP_TYPE_PTRS
// holds one pointer a group, low byte first, and the four of them end where GROUP_RECORDS begins.
constexpr uint16_t ENEMY_LIMIT = 0xD2F5, GROUP_RECORDS = 0xD30A, GROUP_TYPE_PTRS = 0xD302, JOIN_NUMBER = 0xD2C5,
                   MAP_GROUP = 0xC923, TYPE_RECORDS = 0x6CA6;
// Offset of the column inside an enemy slot; byte 2 of the slot image that the revival test
// compares whole.
constexpr uint8_t SLOT_COLUMN = 2;

// Serves every case struct here that has a `name` field. GoogleTest builds the test name from it,
// so a name must be unique within its suite and hold letters and digits without spaces.
template <class Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// For cases where the drawn values don't matter: it accepts any seed and leaves the choice to the
// frame counter passed beside it.
const auto any_draws = [](DrawModel&) { return true; };

// ---- the wounded test

struct WoundedCase {
    const char* name;
    uint16_t max_hp, hp;
    // Expected register A: 0 when hp is at most max_hp / 2 rounded down, otherwise 1. With a
    // maximum of 41 the limit is 20, so 20 gives 0 and 21 gives 1.
    uint8_t a;
};

class WoundedTest : public testing::TestWithParam<WoundedCase> {};

TEST_P(WoundedTest, AtMostHalfTheMaximum) {
    const WoundedCase& k = GetParam();
    SpellCall call;
    call.foes = {Foe{.slot = 6, .hp = k.hp, .max_hp = k.max_hp}};
    // The routine takes the address of the slot to test in HL, not a slot number, so HL must point
    // at the same slot 6 that was filled above.
    call.more = [](GuestMachine& m) { m.set_hl(slot_at(6)); };
    GuestCallOnBothPaths r = call.run(WOUNDED_TEST);
    EXPECT_BOTH_PATHS_AGREE(r);
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    // The test of the hit points must not draw: one extra draw would shift the random numbers of
    // whatever follows in the battle.
    EXPECT_EQ(rng_state_of(r.translated), call.side.seed.state);
}

// The pairs sit on both sides of the limit. The last four need 16-bit arithmetic: half of 0x01FF
// is 0x00FF, which comes out wrong if the bit shifted out of the high byte is lost, and 0x01FF
// against 0x0200 must count as wounded although its low byte is the larger one.
INSTANTIATE_TEST_SUITE_P(Cases, WoundedTest,
                         testing::Values(WoundedCase{"FortyAtTwenty", 40, 20, 0}, WoundedCase{"FortyAtTwentyOne", 40, 21, 1},
                                         WoundedCase{"FortyOneAtTwenty", 41, 20, 0},
                                         WoundedCase{"FortyOneAtTwentyOne", 41, 21, 1},
                                         WoundedCase{"ElevenAtFive", 11, 5, 0}, WoundedCase{"ElevenAtSix", 11, 6, 1},
                                         WoundedCase{"OneAtZero", 1, 0, 0}, WoundedCase{"OneAtOne", 1, 1, 1},
                                         WoundedCase{"AcrossTheByte", 0x01FF, 0x00FF, 0},
                                         WoundedCase{"AcrossTheByteOneMore", 0x01FF, 0x0100, 1},
                                         WoundedCase{"HighByteDecides", 0x0400, 0x01FF, 0},
                                         WoundedCase{"HighByteDecidesOneMore", 0x0400, 0x0201, 1}),
                         case_name<WoundedCase>);

// ---- the target sets

constexpr uint16_t UNHURT = 100, HURT = 50;  // of a maximum of 100

struct SetCase {
    const char* name;
    // The routine under test; it also decides in the test body whether the group is passed through
    // the scratch cell.
    uint16_t entry;
    std::vector<Foe> foes;
    // A slot number, not an index into `foes`: with foes in slots 1, 2 and 3, actor 2 is the
    // second entry.
    int actor;
    std::vector<uint8_t> candidates;  // in slot order; empty: nobody (A = 1)
    bool preset = false;              // the caller put the actor into the first entry
};

// Each with a same-type number beside its group (16 - slot: bits 2-6 of the
// byte between them).
Foe foe(int slot, uint8_t group, uint16_t hp, uint8_t tactics = 0, uint8_t type = 0x36) {
    // The maximum is fixed at 100, so HURT (50) is just wounded and 51 is just not. Enemies that
    // need another maximum are built with hurt().
    Foe f;
    f.slot = slot, f.group = group, f.hp = hp, f.max_hp = 100, f.tactics = tactics, f.type = type;
    // Mates of one group get different numbers, so a routine that compares the whole byte instead
    // of its two group bits would take them for strangers. Slot 4 gets 12, stored as 12 << 2
    // beside the group.
    f.number = uint8_t(16 - slot);
    return f;
}

class TargetSet : public testing::TestWithParam<SetCase> {};

// Runs the entry once for each candidate, with a seed that makes the pick land on that one, and
// checks register A, the list, the pick and the number of draws. With no candidate or a single one
// there is one run and the seed stays as it is.
TEST_P(TargetSet, ListsAndPicks) {
    const SetCase& k = GetParam();
    SpellCall call;
    call.foes = k.foes;
    call.actor = k.actor;
    // with two or more candidates the pick draws once; take each of them
    const size_t runs = k.candidates.size() < 2 ? 1 : k.candidates.size();
    std::set<uint8_t> taken;
    for (size_t run = 0; run < runs; ++run) {
        // The draw up to size - 1 is an index into the candidates, so run 0 wants the first and
        // run 1 the second. The seed must be set before call.run, and the checks below compare
        // against the same seed.
        if (k.candidates.size() >= 2)
            call.side.seed = seed_where(
                [&](DrawModel& d) { return d.up_to(uint8_t(k.candidates.size() - 1)) == run; }, ONE_DRAW);
        // A refusal has to leave this entry alone, so the marker 0x5A is a value that no slot
        // number takes. The own-side cases start with the actor's slot here, because that routine
        // returns it when the caster heals itself.
        const uint8_t first = k.preset ? uint8_t(k.actor) : 0x5A;
        call.more = [first](GuestMachine& m) {
            // 0x77 is no slot number either, so a list entry the routine failed to write can't
            // pass for a candidate.
            m.fill(RESULTS, 8, 0x77);
            m.write8(RESULTS, first);
        };
        // the own-group set alone reads the group from the scratch cell
        if (k.entry == OWN_GROUP_WOUNDED) {
            // Taken from the first foe, so a case for this entry must list a member of the wanted
            // group first. In the present case that is slot 4 of group 2, the group of actor 5.
            const uint8_t group = k.foes[0].group;
            // This assignment replaces the hook set above instead of adding to it, so the markers
            // have to be written again. `group` ends with this block while the hook runs later,
            // hence the capture by value.
            call.more = [first, group](GuestMachine& m) {
                m.fill(RESULTS, 8, 0x77), m.write8(RESULTS, first);
                m.write8(uint16_t(MATH_SCRATCH + 2), group);
            };
        }
        GuestCallOnBothPaths r = call.run(k.entry);
        EXPECT_BOTH_PATHS_AGREE(r);
        GuestMachine& m = r.translated;
        if (k.candidates.empty()) {
            EXPECT_EQ(r.translated_call.regs.a, 1);
            EXPECT_EQ(m.read8(RESULTS), first) << "the first entry kept";
            EXPECT_EQ(rng_state_of(m), call.side.seed.state) << "no draw";
            continue;
        }
        EXPECT_EQ(r.translated_call.regs.a, 0);
        if (k.candidates.size() >= 2) {
            // The pick is copied over the first entry, so the list loses its own first member
            // there and the loop below starts at 1. With candidates 0 and 7 and the second one
            // picked, the entries read 7, 7.
            EXPECT_EQ(m.read8(RESULTS), k.candidates[run]);
            EXPECT_EQ(rng_after(call.side.seed, 1), rng_state_of(m)) << "one draw";
            // With two or more candidates the scratch cell still holds their count after the pick.
            EXPECT_EQ(m.read8(MATH_SCRATCH), k.candidates.size());
            for (size_t i = 1; i < k.candidates.size(); ++i)
                EXPECT_EQ(m.read8(uint16_t(RESULTS + i)), k.candidates[i]) << "list entry " << i;
        } else {
            EXPECT_EQ(m.read8(RESULTS), k.candidates[0]);
            EXPECT_EQ(rng_state_of(m), call.side.seed.state) << "no draw";
        }
        taken.insert(m.read8(RESULTS));
    }
    // Each run must have given a different slot, which shows that each candidate can be reached,
    // the last one included.
    if (k.candidates.size() >= 2) {
        EXPECT_EQ(taken.size(), k.candidates.size());
    }
}

// Type $FF is an empty slot and any other type with the top bit set is defeated: $B6 is $36
// fallen. The type byte decides, not the hit points, so a $36 with 0 hit points is listed as
// wounded while a $B6 with 5 is not. At tactics level 0 the caster heals itself, or any member of
// another group, even when unhurt; from level 1 a target must be wounded. When the other groups
// offer nobody, the caster's own group is searched for wounded members at level 0 too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetSet,
    testing::Values(
        // own side: the caster first, then the wounded of its group
        SetCase{"OwnWoundedCasterItself", OWN_SIDE, {foe(1, 0, HURT), foe(2, 0, 10, 2), foe(3, 0, 10, 2)}, 2, {2}, true},
        SetCase{"OwnLevelZeroUnhurtHealsItself", OWN_SIDE, {foe(0, 1, 10), foe(4, 1, UNHURT, 0)}, 4, {4}, true},
        SetCase{"OwnLevelOneAWoundedMate", OWN_SIDE, {foe(0, 1, UNHURT, 1), foe(2, 1, 51), foe(5, 1, HURT)}, 0, {5},
                true},
        SetCase{"OwnLevelThreeTwoWoundedMates", OWN_SIDE,
                {foe(0, 2, 3), foe(1, 0, 3), foe(3, 2, UNHURT, 3), foe(7, 2, 0)}, 3, {0, 7}, true},
        SetCase{"OwnLevelTwoNobody", OWN_SIDE, {foe(0, 1, 10), foe(1, 0, UNHURT, 2), foe(2, 0, 90)}, 1, {}, true},
        SetCase{"OwnDefeatedMateNotListed", OWN_SIDE,
                {foe(0, 0, 5, 0, 0xB6), foe(1, 0, UNHURT, 1), foe(2, 0, 5, 0, 0xFF)}, 1, {}, true},
        // other groups first
        SetCase{"OtherLevelZeroAnyOfAnother", OTHER_GROUPS, {foe(0, 0, UNHURT), foe(3, 2, UNHURT)}, 0, {3}},
        SetCase{"OtherLevelZeroTwoOthers", OTHER_GROUPS,
                {foe(1, 1, UNHURT), foe(2, 0, UNHURT), foe(4, 3, UNHURT), foe(5, 1, 1, 0, 0xA0)}, 2, {1, 4}},
        SetCase{"OtherLevelZeroOwnGroupWhenNoOther", OTHER_GROUPS, {foe(2, 1, HURT), foe(6, 1, 20)}, 6, {2, 6}},
        SetCase{"OtherLevelZeroOwnUnhurtNobody", OTHER_GROUPS, {foe(2, 1, UNHURT), foe(6, 1, 60)}, 6, {}},
        SetCase{"OtherLevelTwoOnlyTheWounded", OTHER_GROUPS,
                {foe(0, 1, UNHURT, 2), foe(1, 2, UNHURT), foe(2, 3, HURT), foe(3, 2, 51)}, 0, {2}},
        SetCase{"OtherLevelOneOwnWoundedAfter", OTHER_GROUPS, {foe(0, 0, UNHURT), foe(1, 3, HURT, 1)}, 1, {1}},
        SetCase{"OtherLevelThreeNobody", OTHER_GROUPS, {foe(0, 0, UNHURT), foe(1, 3, UNHURT, 3)}, 1, {}},
        // the wounded of the own group alone
        SetCase{"OwnGroupWoundedWhateverTheLevel", OWN_GROUP_WOUNDED,
                {foe(4, 2, HURT, 0), foe(5, 2, UNHURT), foe(6, 1, HURT), foe(7, 2, 0)}, 5, {4, 7}},
        // the revival: defeated enemies of any group, never an empty slot
        SetCase{"RevivalOneDefeated", DEFEATED, {foe(0, 0, 0, 0, 0xB6), foe(1, 1, UNHURT), foe(2, 2, 0, 0, 0xFF)}, 1,
                {0}},
        SetCase{"RevivalTwoOfTwoGroups", DEFEATED, {foe(1, 1, UNHURT), foe(3, 0, 0, 0, 0x81), foe(6, 3, 0, 0, 0xFE)},
                1, {3, 6}},
        SetCase{"RevivalNobody", DEFEATED, {foe(1, 1, UNHURT), foe(3, 0, 0, 0, 0xFF)}, 1, {}}),
    case_name<SetCase>);

TEST(AllyPick, OneCandidateNoDrawThreeOneDraw) {
    // One candidate is the case without a draw; 3 and 8 take one draw, 8 being the full length of
    // the list.
    for (const uint8_t n : {1, 3, 8}) {
        for (uint8_t want = 0; want < n; ++want) {
            SpellCall call;
            call.foes = {Foe{}};
            // For a single candidate the seed is left alone, since no draw is expected and there
            // is nothing to steer.
            if (n > 1) call.side.seed = seed_where([&](DrawModel& d) { return d.up_to(uint8_t(n - 1)) == want; });
            call.more = [n](GuestMachine& m) {
                // Each entry carries its own index, so the value picked tells which place it came
                // from. Entries past the count are filled as well: with n = 3, a pick of 0x43
                // would show that the count was overrun.
                for (int i = 0; i < 8; ++i) m.write8(uint16_t(RESULTS + i), uint8_t(0x40 + i));
                // The count goes in through BC; the list itself is read from RESULTS.
                m.set_bc(n);
            };
            GuestCallOnBothPaths r = call.run(PICK);
            EXPECT_BOTH_PATHS_AGREE(r);
            EXPECT_EQ(r.translated_call.regs.a, 0);
            EXPECT_EQ(r.translated.read8(RESULTS), 0x40 + want);
            EXPECT_EQ(rng_state_of(r.translated), rng_after(call.side.seed, n > 1 ? 1 : 0));
        }
    }
}

TEST(FellowEnemy, TheLowestOccupiedSlotWithoutADraw) {
    struct Case {
        const char* name;
        std::vector<Foe> foes;
        int actor;
        uint8_t target;
    };
    // The choice goes by slot number alone. The actor isn't left out (slot 2 gets itself), and the
    // group plays no part: actor 6 of group 0 gets slot 1 of group 2 although its mate stands in
    // slot 4.
    const std::vector<Case> cases = {
        {"TheActorItself", {foe(2, 0, UNHURT), foe(5, 1, UNHURT)}, 2, 2},
        {"BelowTheActor", {foe(1, 2, UNHURT), foe(4, 0, UNHURT), foe(6, 0, UNHURT)}, 6, 1},
        {"DefeatedAndEmptySkipped", {foe(0, 0, 0, 0, 0x95), foe(3, 1, UNHURT), foe(7, 1, UNHURT)}, 7, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SpellCall call;
        call.foes = k.foes;
        call.actor = k.actor;
        GuestCallOnBothPaths r = call.run(FELLOW_ENEMY);
        EXPECT_BOTH_PATHS_AGREE(r);
        GuestMachine& m = r.translated;
        // The slot number and the slot's address are stored separately and must name the same
        // enemy.
        EXPECT_EQ(m.read8(TARGET), k.target);
        EXPECT_EQ(word_of(m, TARGET_PTR), slot_at(k.target));
        EXPECT_EQ(rng_state_of(m), call.side.seed.state);
    }
}

// ---- the heals and the revival

struct HealCase {
    const char* name;
    uint16_t entry;
    uint8_t low, high;  // 0, 0: to the maximum
    std::vector<Foe> foes;
    int actor;
    int healed;  // -1: refused
    // Passed to seed_where along with any_draws, so a case picks its random state by this value
    // alone.
    uint16_t frame_counter = ONE_DRAW;
};

class Heal : public testing::TestWithParam<HealCase> {};

// A model started from the same seed works out the amount beforehand, and after the call its state
// must equal that of the guest. The pick isn't modelled, so a case here may have at most one
// candidate; with two, the pick would take a draw that the model lacks.
TEST_P(Heal, RestoresTheChosenSlot) {
    const HealCase& k = GetParam();
    SpellCall call;
    call.foes = k.foes;
    call.actor = k.actor;
    call.side.seed = seed_where(any_draws, k.frame_counter);
    DrawModel model(call.side.seed);
    const bool full = k.low == 0 && k.high == 0;
    // A refusal and a heal to the maximum draw nothing. Calling averaged for them would move the
    // model ahead of the guest and break the last check.
    const uint8_t amount = full || k.healed < 0 ? 0 : averaged(model, k.low, k.high);
    GuestCallOnBothPaths r = call.run(k.entry);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    // Goes through each foe of the case, not just the healed one, so a heal that writes to a wrong
    // slot or changes a maximum shows up.
    for (const Foe& f : k.foes) {
        uint16_t hp = f.hp;
        // The sum is formed in `unsigned` and then capped. 250 plus an amount of at least 15 gives
        // 265 or more, so a maximum of 255 or 261 stops it, while 245 of 600 passes from the low
        // byte into the high byte.
        if (f.slot == k.healed) hp = full ? f.max_hp : uint16_t(std::min<unsigned>(f.hp + amount, f.max_hp));
        EXPECT_EQ(slot_word(m, f.slot, SLOT_HP), hp) << "slot " << f.slot;
        EXPECT_EQ(slot_word(m, f.slot, SLOT_MAX_HP), f.max_hp);
    }
    if (k.healed < 0) {
        EXPECT_EQ(r.translated_call.regs.a, 1);
        EXPECT_EQ(m.read8(TARGET), 0xEE) << "the target fields untouched";
        EXPECT_EQ(word_of(m, TARGET_PTR), 0xEEEE);
    } else {
        EXPECT_EQ(r.translated_call.regs.a, 0);
        EXPECT_EQ(m.read8(TARGET), k.healed);
        EXPECT_EQ(word_of(m, TARGET_PTR), slot_at(k.healed));
        if (!full) {
            // The amount is kept as drawn, before the cap: an enemy with 20 of 60 gains 40, yet
            // the cell holds a value from 85 to 100.
            EXPECT_EQ(m.read8(MATH_SCRATCH), amount) << "the amount kept";
        }
    }
    EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(m.read8(EFFECT_MSG), 0);
    EXPECT_EQ(rng_state_of(m), model.state()) << model.draws() << " draws";
}

// Like foe(), with type $36 and the number 16 - slot, but with a maximum of its own, so 16-bit hit
// points can be tested.
Foe hurt(int slot, uint8_t group, uint16_t hp, uint16_t max_hp, uint8_t tactics = 0) {
    Foe f = foe(slot, group, hp, tactics);
    f.max_hp = max_hp;
    return f;
}

// A maximum of 90 puts the limit at 45: a mate with 40 is healed, one with 46 is not, and a level
// 3 caster with full hit points is then refused. In the level 2 refusal the enemy with 5 hit
// points doesn't help, because it belongs to another group and the own-side entry doesn't look
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Heal,
    testing::Values(
        HealCase{"SmallAcrossTheByteStopsAtTheMaximum", SMALL_HEAL, 15, 20, {hurt(0, 0, 250, 255)}, 0, 0},
        HealCase{"SmallIntoTheHighByte", SMALL_HEAL, 15, 20, {hurt(1, 0, 245, 600)}, 1, 1, EIGHT_DRAWS},
        HealCase{"SmallCappedAboveTheByte", SMALL_HEAL, 15, 20, {hurt(1, 0, 250, 261)}, 1, 1},
        HealCase{"SmallUnhurtLevelZeroItself", SMALL_HEAL, 15, 20, {hurt(0, 1, 30, 90), hurt(3, 0, 90, 90)}, 3, 3},
        HealCase{"SmallLevelTwoUnhurtRefused", SMALL_HEAL, 15, 20, {hurt(0, 0, 90, 90, 2), hurt(1, 1, 5, 90)}, 0, -1},
        HealCase{"SmallLevelOneTheWoundedMate", SMALL_HEAL, 15, 20, {hurt(0, 2, 90, 90, 1), hurt(2, 2, 40, 90)}, 0, 2,
                 FOUR_DRAWS},
        HealCase{"SmallOtherGroupFirst", OTHER_SMALL_HEAL, 15, 20, {hurt(0, 0, 10, 90), hurt(5, 3, 80, 90)}, 0, 5},
        HealCase{"LargeOwnSide", LARGE_HEAL, 85, 100, {hurt(2, 0, 20, 300)}, 2, 2, TWO_DRAWS},
        HealCase{"LargeCapped", LARGE_HEAL, 85, 100, {hurt(2, 0, 20, 60)}, 2, 2},
        HealCase{"LargeOtherGroupFirst", OTHER_LARGE_HEAL, 85, 100, {hurt(1, 1, 50, 300), hurt(4, 2, 30, 300)}, 4, 1},
        HealCase{"LargeOtherRefused", OTHER_LARGE_HEAL, 85, 100, {hurt(1, 1, 299, 300, 1)}, 1, -1},
        HealCase{"FullOwnSide", FULL_HEAL, 0, 0, {hurt(3, 1, 1, 0x0345)}, 3, 3},
        HealCase{"FullOtherGroupFirst", OTHER_FULL_HEAL, 0, 0, {hurt(0, 1, 1, 90), hurt(6, 2, 80, 0x0123)}, 0, 6},
        HealCase{"FullRefused", FULL_HEAL, 0, 0, {hurt(0, 0, 90, 90, 3), hurt(1, 0, 46, 90)}, 0, -1}),
    case_name<HealCase>);

TEST(Revival, StandsAgainWithNothingButItsBase) {
    SpellCall call;
    Foe fallen = hurt(4, 2, 0, 0x0133);
    // The leftovers of the fight are chosen so that each differs from what the revival must put in
    // its place: defence 2 against a base of 33, all status bits set, and action $09.
    fallen.type = 0xB6, fallen.base_defence = 33, fallen.defence = 2, fallen.status = 0xFF, fallen.action = 0x09;
    fallen.magic = 7, fallen.target = 0x83;
    call.foes = {hurt(1, 1, 30, 90), fallen, hurt(5, 0, 0, 50)};
    // Slot 5 also has 0 hit points, but its type says empty. It would become a second candidate,
    // and cost a draw, if the hit points were what the routine looked at.
    call.foes[2].type = 0xFF;
    call.actor = 1;
    call.more = [](GuestMachine& m) {
        // Column, index and pattern get values other than 0, so the comparison below can tell a
        // field that was kept from one that was cleared.
        m.write8(uint16_t(slot_at(4) + SLOT_COLUMN), 13), m.write8(uint16_t(slot_at(4) + SLOT_INDEX), 6);
        m.write8(uint16_t(slot_at(4) + SLOT_PATTERN), 3);
    };
    GuestCallOnBothPaths r = call.run(REVIVAL);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_EQ(m.read8(TARGET), 4);
    EXPECT_EQ(word_of(m, TARGET_PTR), slot_at(4));
    const Bytes slot = m.read(slot_at(4), SLOT_SIZE);
    // The whole slot after the revival. $B6 loses its top bit and becomes $36, the current defence
    // goes back to 33, both hit point words read 0x0133, the status is cleared and the action is
    // $21. Group, number, column, magic, index, pattern and target stay as they were.
    const Bytes expected = {0x36, 2 | 12 << 2, 13, 0, 20, 33, 33, 0x33, 0x01, 0x33, 0x01, 7, 6, 3, 0x0F, 0x00, 0x21, 0x83};
    EXPECT_EQ(slot, expected);
    EXPECT_EQ(m.read8(slot_at(5)), 0xFF) << "an empty slot is never revived";
    EXPECT_EQ(rng_state_of(m), call.side.seed.state) << "one candidate, no draw";
}

TEST(Revival, NobodyDefeatedRefused) {
    SpellCall call;
    // The second foe has no hit points left but is turned into an empty slot below, which leaves
    // nobody to revive.
    call.foes = {hurt(1, 1, 30, 90), hurt(2, 0, 0, 50)};
    call.foes[1].type = 0xFF;
    call.actor = 1;
    GuestCallOnBothPaths r = call.run(REVIVAL);
    EXPECT_BOTH_PATHS_AGREE(r);
    EXPECT_EQ(r.translated_call.regs.a, 1);
    EXPECT_EQ(r.translated.read8(slot_at(2)), 0xFF);
    EXPECT_EQ(r.translated.read8(TARGET), 0xEE);
}

// ---- the defence raise

struct RaiseCase {
    const char* name;
    // The level of slot 0 alone; the other slots get 0.
    uint8_t tactics;
    std::vector<std::pair<uint8_t, uint8_t>> slots;  // base, current by slot; base $FF: empty
    uint8_t a;
    // Gain by slot, with $FF for a slot that takes no part. After a refusal (A = 1) the entries
    // hold the caps instead: bases 10, 0 and 5 leave 20, 0 and 10.
    Bytes results;
    // $EE marks a slot that isn't checked. The list may be shorter than eight, and the slots
    // behind its end aren't checked either.
    Bytes after;  // current defences
    uint8_t evasion = 0x0F;  // the actor's, beside its level
};

class DefenceRaise : public testing::TestWithParam<RaiseCase> {};

TEST_P(DefenceRaise, RaisesEveryEnemy) {
    const RaiseCase& k = GetParam();
    SpellCall call;
    for (size_t s = 0; s < k.slots.size(); ++s) {
        // An unused slot is left out of call.foes altogether, so positions in call.foes and slot
        // numbers can differ; f.slot carries the real number.
        if (k.slots[s].first == 0xFF && k.slots[s].second == 0xFF) continue;
        Foe f;
        f.slot = int(s), f.base_defence = k.slots[s].first, f.defence = k.slots[s].second;
        f.tactics = s == 0 ? k.tactics : 0;
        f.evasion = s == 0 ? k.evasion : 0x0F;
        call.foes.push_back(f);
    }
    call.kind = 0x11;
    GuestCallOnBothPaths r = call.run(RAISE_DEFENCE);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(r.translated_call.regs.a, k.a);
    EXPECT_EQ(m.read(RESULTS, 8), k.results);
    for (size_t s = 0; s < k.after.size(); ++s)
        if (k.after[s] != 0xEE) {
            EXPECT_EQ(m.read8(uint16_t(slot_at(int(s)) + SLOT_DEFENCE)), k.after[s]) << s;
        }
    // The raise may touch the defence but not the type byte, where a change would make an enemy
    // defeated, empty or another kind.
    for (const Foe& f : call.foes) EXPECT_EQ(m.read8(slot_at(f.slot)), f.type) << "slot " << f.slot << " kept";
    EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
    EXPECT_EQ(rng_state_of(m), call.side.seed.state);
}

// Stands for an empty slot in the lists below. Both bytes must be $FF for the test to skip the
// slot.
constexpr std::pair<uint8_t, uint8_t> NONE = {0xFF, 0xFF};
const Bytes NO_SLOTS(8, 0xFF);

// The gain is half the base rounded down, and the raise stops at $FE: base 9 at 251 would gain 4
// but gets 3 and ends at 254. From level 1 twice the base is a cap as well, so 15 with base 10
// stops at 20. The cast is refused when each enemy has reached its cap; one below it is enough,
// even if it gains nothing, as with base 1, whose half is 0. Level 0 has no such refusal: enemies
// already at $FE and $FF still give A = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefenceRaise,
    testing::Values(
        RaiseCase{"LevelZeroPassesTwiceTheBase", 0, {{10, 20}, {10, 30}, NONE, {9, 251}}, 0,
                  {5, 5, 0xFF, 3, 0xFF, 0xFF, 0xFF, 0xFF}, {25, 35, 0xEE, 254}},
        RaiseCase{"LevelZeroAtTheTopGainsNothing", 0, {{40, 0xFE}, {40, 0xFF}, {0, 3}}, 0,
                  {0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE, 0xFF, 3}},
        RaiseCase{"LevelOneStopsAtTwiceTheBase", 1, {{10, 15}, {10, 20}, {11, 11}, NONE, {0, 0}}, 0,
                  {5, 0, 5, 0xFF, 0, 0xFF, 0xFF, 0xFF}, {20, 20, 16, 0xEE, 0}},
        RaiseCase{"LevelTwoBaseFromEightyStopsAtTheTop", 2, {{0x80, 0xFA}, {0xC0, 0x10}}, 0,
                  {4, 0x60, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE, 0x70}},
        RaiseCase{"LevelThreeBaseOneCastGainsNothing", 3, {{1, 1}, {4, 8}}, 0,
                  {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {1, 8}},
        RaiseCase{"LevelOneAllAtTheCapRefused", 1, {{10, 20}, {0, 0}, NONE, {5, 200}}, 1,
                  {20, 0, 0xFF, 10, 0xFF, 0xFF, 0xFF, 0xFF}, {20, 0, 0xEE, 200}},
        RaiseCase{"SumPastTheByte", 0, {{0xF0, 0xA0}}, 0, {0x5E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE}},
        RaiseCase{"LevelZeroToJustBelowTheTop", 0, {{2, 0xFC}}, 0, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  {0xFD}},
        // the evasion bits beside the tactics level are no level
        RaiseCase{"LevelZeroWhateverTheEvasion", 0, {{10, 20}}, 0, {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  {25}, 0x0C},
        RaiseCase{"LevelTwoStopsAtTwiceTheBase", 2, {{10, 18}}, 0, {2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  {20}},
        // twice a base from $80 is capped at $FF: $FE is still below it
        RaiseCase{"LevelOneBaseFromEightyBelowTheCap", 1, {{0x80, 0xFE}}, 0,
                  {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFE}},
        RaiseCase{"LevelOneOnlyTheLastSlotBelowItsCap", 1, {{10, 20}, NONE, NONE, NONE, NONE, NONE, NONE, {10, 15}}, 0,
                  {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 5}, {20, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 20}}),
    case_name<RaiseCase>);

// A defeated slot takes no part, with a cap (tactics level 1) or without.
TEST(DefenceRaiseSlots, DefeatedSlotsKeepNoResult) {
    // Level 1 compares with the caps before raising and level 0 does not, so the defeated slot has
    // to be passed over in both courses.
    for (const uint8_t tactics : {0, 1}) {
        SCOPED_TRACE(int(tactics));
        SpellCall call;
        Foe a, b;
        a.slot = 0, a.base_defence = 10, a.defence = 10, a.tactics = tactics;
        // Same base and defence as the first enemy, so if this slot took part it would show a gain
        // of 5 and a defence of 15.
        b.slot = 2, b.type = 0xB6, b.base_defence = 10, b.defence = 10;
        call.foes = {a, b};
        call.kind = 0x11;
        GuestCallOnBothPaths r = call.run(RAISE_DEFENCE);
        EXPECT_BOTH_PATHS_AGREE(r);
        EXPECT_EQ(r.translated.read(RESULTS, 3), Bytes({5, 0xFF, 0xFF}));
        EXPECT_EQ(r.translated.read8(uint16_t(slot_at(2) + SLOT_DEFENCE)), 10);
    }
}

// ---- the call for help

struct HelpCase {
    const char* name;
    std::vector<Foe> foes;  // the caller is slot `actor`
    // In the order of `foes`, not by slot number: with foes in slots 0 and 1 the two agree, but a
    // lone foe in slot 2 has its column at index 0.
    std::vector<uint8_t> columns;  // by foe
    // Groups past the end of the list get width 0.
    std::vector<uint8_t> widths;   // by group
    int actor;
    uint8_t limit;
    // From $7F on somebody comes; $7E still brings nobody.
    uint8_t first_byte;  // the first random byte
    int newcomer;        // slot, -1: nobody came (A = 0), -2: refused (A = 1)
    uint8_t column = 0;
};

class CallForHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(CallForHelp, BringsOneOfItsKind) {
    const HelpCase& k = GetParam();
    SpellCall call;
    call.foes = k.foes;
    for (Foe& f : call.foes) f.number = uint8_t(16 - f.slot);  // beside the group bits
    call.actor = k.actor;
    call.kind = 0x1C;
    call.side.seed = seed_where([&](DrawModel& d) { return d.byte() == k.first_byte; });
    // The caller is either the first foe or taken to be the second, so a case must keep it among
    // the first two entries.
    const Foe& caller = k.foes[size_t(k.actor == k.foes[0].slot ? 0 : 1)];
    call.more = [&](GuestMachine& m) {
        for (size_t i = 0; i < k.foes.size(); ++i)
            m.write8(uint16_t(slot_at(k.foes[i].slot) + SLOT_COLUMN), k.columns[i]);
        for (int g = 0; g < 4; ++g) {
            m.write8(uint16_t(GROUP_RECORDS + 4 * g), g < int(k.widths.size()) ? k.widths[size_t(g)] : 0);
            // Each of the four groups points at the record of the caller's type. For type $49 that
            // is 0x6CA6 + 18 * 72 = 0x71B6.
            const uint16_t record = uint16_t(TYPE_RECORDS + 18 * (caller.type - 1));
            m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g), uint8_t(record));
            m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g + 1), uint8_t(record >> 8));
        }
        m.write8(ENEMY_LIMIT, k.limit);
        m.write8(JOIN_NUMBER, 0);
        m.write8(MAP_GROUP, 0);
    };
    GuestCallOnBothPaths r = call.run(CALL_FOR_HELP);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    // A = 0 stands both for a call that nobody answered and for one that was answered. EFFECT_MSG
    // tells them apart: 0 without a newcomer, 1 with one.
    EXPECT_EQ(r.translated_call.regs.a, k.newcomer == -2 ? 1 : 0);
    EXPECT_EQ(word_of(m, ACTOR_PTR), slot_at(k.actor)) << "the actor restored";
    if (k.newcomer < 0) {
        EXPECT_EQ(m.read8(EFFECT_MSG), 0);
        EXPECT_EQ(m.read8(TARGET), 0xEE);
        for (int s = 0; s < 8; ++s) {
            // Slots that the case doesn't list were empty before the call and must still be; a
            // listed slot may hold a defeated enemy and is not checked here.
            bool listed = false;
            for (const Foe& f : k.foes) listed = listed || f.slot == s;
            if (!listed) {
                EXPECT_EQ(m.read8(slot_at(s)), 0xFF) << "slot " << s << " stays empty";
            }
        }
        // For an unanswered call the single draw is the one that decided it. The draws of a
        // refusal are left unchecked.
        if (k.newcomer == -1) {
            EXPECT_EQ(rng_after(call.side.seed, 1), rng_state_of(m)) << "one draw only";
        }
        return;
    }
    const uint16_t at = slot_at(k.newcomer);
    const uint16_t record = uint16_t(TYPE_RECORDS + 18 * (caller.type - 1));
    EXPECT_EQ(m.read8(EFFECT_MSG), 1);
    EXPECT_EQ(m.read8(TARGET), k.newcomer);
    EXPECT_EQ(word_of(m, TARGET_PTR), at);
    EXPECT_EQ(m.read8(at), caller.type);
    // The whole byte is compared, so the number bits beside the group must be 0, whatever number
    // the caller has.
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_GROUP)), caller.group) << "number 0";
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_COLUMN)), k.column);
    // Attack and defence come from bytes 1 and 2 of the type record, not from the caller's slot,
    // whose current values may have changed during the fight.
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_ATTACK)), rom_byte(m, ENGINE_BANK, uint16_t(record + 1)));
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_DEFENCE)), rom_byte(m, ENGINE_BANK, uint16_t(record + 2)));
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_ACTION)), 0x21) << "no action this round";
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_STATUS)) & 0x80, 0) << "no guard";
    // A type record lists eight actions, so the index of the chosen one has to stay below 8.
    EXPECT_LT(m.read8(uint16_t(at + SLOT_INDEX)), 8);
    EXPECT_EQ(m.read8(uint16_t(at + SLOT_TARGET)), 0);
}

Foe of_type(int slot, uint8_t type, uint8_t group) {
    Foe f;
    f.slot = slot, f.type = type, f.group = group;
    return f;
}

// The draw comes before the limit: with one enemy, a limit of 1 and the byte $00 the result is
// nobody, not a refusal. Defeated enemies don't count towards the limit. The newcomer must fit
// into one half of ten columns, and the right half, 10 to 19, goes first: a width of 4 lands at 10
// although the left half has room beside the caller. Width 10 just fits, 11 never does, and two
// callers of width 8 at 0 and 10 leave two columns in each half.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallForHelp,
    testing::Values(
        HelpCase{"NobodyBelowSevenF", {of_type(0, 0x49, 1)}, {0}, {4, 4}, 0, 3, 0x7E, -1},
        HelpCase{"NobodyEvenWhenFull", {of_type(0, 0x49, 1)}, {0}, {4, 4}, 0, 1, 0x00, -1},
        HelpCase{"SevenFComes", {of_type(0, 0x49, 1)}, {0}, {4, 4}, 0, 3, 0x7F, 1, 10},
        HelpCase{"LimitOneRefused", {of_type(0, 0x49, 0)}, {0}, {4}, 0, 1, 0xFF, -2},
        HelpCase{"LimitZeroRefused", {of_type(0, 0x49, 0)}, {0}, {4}, 0, 0, 0x90, -2},
        HelpCase{"LimitReachedRefused", {of_type(0, 0x4D, 0), of_type(1, 0x4D, 0)}, {0, 5}, {4}, 1, 2, 0x90, -2},
        // the right half has no run of five beside the caller, the left half's place is 5-9
        HelpCase{"DefeatedSlotReused", {of_type(0, 0x96, 0), of_type(1, 0x4D, 2)}, {0, 12}, {3, 0, 5}, 1, 2, 0xC0, 0,
                 5},
        HelpCase{"WidthElevenNeverFits", {of_type(2, 0x51, 3)}, {0}, {0, 0, 0, 11}, 2, 7, 0xC0, -2},
        HelpCase{"WidthTenFitsAHalf", {of_type(2, 0x51, 3)}, {0}, {0, 0, 0, 10}, 2, 7, 0xC0, 0, 10},
        HelpCase{"NoPlaceLeftRefused", {of_type(0, 0x49, 0), of_type(1, 0x49, 0)}, {0, 10}, {8}, 0, 7, 0xC0, -2},
        HelpCase{"GuardChosenStillNoGuard", {of_type(0, 0x2E, 0)}, {4}, {4}, 0, 3, 0x80, 1, 10}),
    case_name<HelpCase>);

// The newcomer whose first-round choice is the guard (type $2E's first action)
// starts without it.
TEST(CallForHelpGuard, FirstRoundGuardDropped) {
    SpellCall call;
    call.foes = {of_type(0, 0x2E, 0)};
    call.kind = 0x1C;
    // Any first byte from $7F on brings a newcomer, which this test needs before it can look at
    // the choice.
    call.side.seed = seed_where([](DrawModel& d) { return d.byte() >= 0x7F; });
    call.more = [](GuestMachine& m) {
        m.write8(uint16_t(GROUP_RECORDS), 4);
        const uint16_t record = uint16_t(TYPE_RECORDS + 18 * (0x2E - 1));
        m.write8(GROUP_TYPE_PTRS, uint8_t(record)), m.write8(GROUP_TYPE_PTRS + 1, uint8_t(record >> 8));
        m.write8(ENEMY_LIMIT, 3), m.write8(JOIN_NUMBER, 0), m.write8(MAP_GROUP, 0);
    };
    GuestCallOnBothPaths r = call.run(CALL_FOR_HELP);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    // Ends the test here if nobody came, since slot 1 would then be empty and the checks below
    // would say nothing about the guard.
    ASSERT_EQ(m.read8(EFFECT_MSG), 1);
    // type $2E has pattern kind 5: its first pick is index 0, the guard
    EXPECT_EQ(m.read8(uint16_t(slot_at(1) + SLOT_INDEX)), 0);
    // The choice stays recorded as index 0, while the action is $21 and the guard bit, bit 7 of
    // the status, stays clear.
    EXPECT_EQ(m.read8(uint16_t(slot_at(1) + SLOT_ACTION)), 0x21);
    EXPECT_EQ(m.read8(uint16_t(slot_at(1) + SLOT_STATUS)) & 0x80, 0);
}

// ---- the confused blow

TEST(AllyBlow, NoLandingTestHalvedForAGuard) {
    struct Case {
        const char* name;
        uint8_t attack, defence, status;
        uint16_t hp;
        // Tells seed_where which draws the case needs, so that a given damage comes out.
        std::function<bool(DrawModel&)> fits;
    };
    // An attack of 3 against a defence of 200 gives no damage when the low bit of the first byte
    // is clear. The guard case asks for a damage of 7, which is odd, so halving has to round down
    // to 3.
    const std::vector<Case> cases = {
        {"ZeroDamageTouchesNothing", 3, 200, 0, 40, [](DrawModel& d) { return (d.byte() & 1) == 0; }},
        {"GuardHalvesSeven", 18, 0, 0x80, 40, [](DrawModel& d) { return battle::standard_damage(d, 18, 0) == 7; }},
        {"StrikesWithoutADodge", 120, 10, 0, 0x0105, any_draws},
        {"HitPointsStopAtZero", 250, 0, 0, 20, any_draws},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SpellCall call;
        Foe actor, target;
        actor.slot = 1, actor.attack = k.attack, actor.status = 0x40, actor.group = 0;
        // Slot 0 is below the actor's slot 1. The blow goes to the lowest occupied slot, so it
        // meets this enemy and not the actor itself.
        target.slot = 0, target.defence = k.defence, target.status = k.status, target.hp = k.hp, target.group = 1;
        call.foes = {actor, target};
        call.actor = 1;
        call.kind = 0x20;
        call.side.seed = seed_where(k.fits, 0x0140);  // the dodge frame of a member makes no difference
        DrawModel model(call.side.seed);
        // The model draws for the damage and for nothing else. As its state must equal the guest's
        // at the end, a landing or dodge test that took a draw would show up there.
        uint8_t damage = battle::standard_damage(model, k.attack, k.defence);
        const uint8_t dealt = (k.status & 0x80) && damage ? uint8_t(damage / 2) : damage;
        GuestCallOnBothPaths r = call.run(ALLY_BLOW);
        EXPECT_BOTH_PATHS_AGREE(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(r.translated_call.regs.a, 0);
        EXPECT_EQ(m.read8(TARGET), 0);
        EXPECT_EQ(m.read8(EFFECT_VALUE), dealt);
        EXPECT_EQ(m.read8(EFFECT_MSG), 0);
        // The effect value is the damage after the guard, not the hit points lost: a blow larger
        // than the 20 left is reported in full, while the hit points stop at 0 and don't wrap
        // around.
        EXPECT_EQ(slot_word(m, 0, SLOT_HP), dealt >= k.hp ? 0 : k.hp - dealt);
        EXPECT_EQ(m.read8(BATTLE_ATTACK), k.attack);
        EXPECT_EQ(m.read8(BATTLE_DEFENCE), k.defence);
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

// ---- one turn of every action code

class EveryCode : public testing::TestWithParam<uint8_t> {};

TEST_P(EveryCode, TurnEndsWithoutATrap) {
    const uint8_t code = GetParam();
    SpellCall call;
    // The caster has 10 of 200 hit points and tactics level 1, so the heals on its own side find a
    // target: itself. Its magic of 200 leaves room to pay for the spell.
    Foe caster = hurt(0, 0, 10, 200, 1);
    caster.type = 0x49, caster.magic = 200, caster.action = code;
    Foe fellow = hurt(3, 1, 5, 100);
    // Turns the second enemy into a defeated one, so the revival code has somebody to raise.
    fellow.type = 0xB6;
    Foe other = hurt(4, 1, 60, 100);
    call.foes = {caster, fellow, other};
    call.kind = 0xEE;
    call.side.order = {0, 1, 2};
    call.more = [](GuestMachine& m) {
        for (int g = 0; g < 4; ++g) {
            // Width and type pointer are set for each group, since the code for the call for help
            // needs them to place a newcomer.
            m.write8(uint16_t(GROUP_RECORDS + 4 * g), 4);
            const uint16_t record = uint16_t(TYPE_RECORDS + 18 * (0x49 - 1));
            m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g), uint8_t(record));
            m.write8(uint16_t(GROUP_TYPE_PTRS + 2 * g + 1), uint8_t(record >> 8));
        }
        m.write8(uint16_t(slot_at(4) + SLOT_COLUMN), 6);
        m.write8(ENEMY_LIMIT, 7), m.write8(JOIN_NUMBER, 0), m.write8(MAP_GROUP, 0);
        for (int i = 0; i < 3; ++i) {
            m.write8(uint16_t(record_at(i) + RECORD_MP), 20), m.write8(uint16_t(record_at(i) + RECORD_SPELLS), 3);
            m.write8(uint16_t(record_at(i) + RECORD_DEFENCE), 12);
        }
    };
    GuestCallOnBothPaths r = call.run(ENEMY_TURN);
    EXPECT_BOTH_PATHS_AGREE(r);
    GuestMachine& m = r.translated;
    EXPECT_LE(m.read8(EFFECT_KIND), 0x22);
    // The first choice carried out: a spell code names its spell and is paid
    // for; any other code names none and costs nothing.
    if (m.read8(EFFECT_KIND) == code && m.read8(TURN_INDEX) == 0) {
        // Codes $06 to $16 are the spells. The table of spell numbers starts with code $06, so $06
        // reads entry 0 and $16 reads entry 16; for other codes the $EE in ACTION must still be
        // there.
        const bool spell = code >= 0x06 && code <= 0x16;
        EXPECT_EQ(m.read8(ACTION), spell ? ENEMY_SPELL_NUMBERS[code - 6] : 0xEE);
        if (spell) {
            EXPECT_GT(m.read8(ACTION_ARGS), 0) << "its cost";
        }
        // The magic must fall by exactly the cost the turn recorded in ACTION_ARGS, and stay at
        // 200 for a code that is no spell.
        EXPECT_EQ(m.read8(uint16_t(slot_at(0) + SLOT_MAGIC)), spell ? 200 - m.read8(ACTION_ARGS) : 200);
    }
}

// Range leaves out its upper end, so the last code run is $20.
INSTANTIATE_TEST_SUITE_P(Codes, EveryCode, testing::Range(uint8_t(0x00), uint8_t(0x21)),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             char name[16];
                             // Two hexadecimal digits keep the names equally long and in order, as
                             // in Code0A; the cast gives %X the unsigned int it expects.
                             std::snprintf(name, sizeof name, "Code%02X", unsigned(info.param));
                             return std::string(name);
                         });

// ---- the content: an enemy type for every code, healers, revivers and callers

TEST(EnemyContent, TypesCarryEveryCodeAndEveryTacticsLevel) {
    // Used here to read the type records; no guest routine is called.
    GuestMachine m(GuestPath::Translated);
    std::set<uint8_t> codes;
    // Pairs of code and tactics, because the target rules differ between level 0 and the levels
    // above it and the data should exercise both.
    std::set<std::pair<uint8_t, bool>> healers, revivers;  // code, tactics above 0
    bool caller = false;
    for (int type = 1; type <= 0x7A; ++type) {
        const uint16_t record = uint16_t(TYPE_RECORDS + 18 * (type - 1));
        // Bits 4 and 5 of byte 14 hold the tactics level; any value but 0 counts as clever.
        const bool clever = (rom_byte(m, ENGINE_BANK, uint16_t(record + 14)) & 0x30) != 0;
        for (int i = 0; i < 8; ++i) {
            // The eight actions are bytes 6 to 13 of the record, with the code in the low five
            // bits. The upper three bits are masked off, so a byte of $A9 counts as code $09.
            const uint8_t code = rom_byte(m, ENGINE_BANK, uint16_t(record + 6 + i)) & 0x1F;
            codes.insert(code);
            // Three codes at a time are taken as one kind of heal: $09 to $0B are entered as $09
            // and $0C to $0E as $0C. One type for each kind and tactics class is enough, so $0D on
            // a clever enemy satisfies the clever $0C.
            if (code >= 0x09 && code <= 0x0E) healers.insert({code <= 0x0B ? 0x09 : 0x0C, clever});
            if (code == 0x0F) revivers.insert({code, clever});
            caller = caller || code == 0x1C;
        }
    }
    // Starts at the first spell code; $00 to $05 aren't required of the data. It ends at $1F, the
    // largest value five bits can hold, so $20 can't be found in a record.
    for (uint8_t code = 0x06; code <= 0x1F; ++code) {
        EXPECT_TRUE(codes.count(code)) << "code " << int(code);
    }
    for (const bool clever : {false, true}) {
        EXPECT_TRUE(healers.count({0x09, clever})) << clever;
        EXPECT_TRUE(healers.count({0x0C, clever})) << clever;
        EXPECT_TRUE(revivers.count({0x0F, clever})) << clever;
    }
    EXPECT_TRUE(caller);
}

}  // namespace
