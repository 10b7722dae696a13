// The enemy's blows at a member through the enemy turn on both paths, with
// the damage they deal: the landing test only for a blow that would do harm,
// the dodge, the defending member's half, the heavy blow past mark, dazzle
// and defence, and the poison and sleep riders after a damaging blow. Each
// outcome is the rule applied to the draws the generator gives (the battle
// draw model), and the draws are counted.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle_draws.h"
#include "enemy_side.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::enemy_side;
using quillfire_test::battle::DrawModel;
using quillfire_test::battle::heavy_blow;
using quillfire_test::battle::seed_where;
using quillfire_test::battle::standard_damage;

constexpr uint16_t ENEMY_TURN = 0x5111;
constexpr uint8_t DODGE_ARMOUR = 0x37;
constexpr uint16_t DODGE_FRAME = 0x0140, ANY_FRAME = 0x0141;  // low six bits 0: every member awake dodges

// What the turn should leave, from the draws of the case's seed.
struct Outcome {
    uint8_t kind, value, msg;
    uint8_t hp, status, battle_status;
    int draws;
};

struct AttackCase {
    const char* name;
    uint8_t code, attack;
    Member member;            // member 0, alone in the party
    uint8_t enemy_status = 0;  // slot byte $0F
    uint8_t target_byte = 0;   // slot byte $11
    uint16_t frame_counter = ANY_FRAME;
    // whether a seed's draws suit the case, and what the turn makes of them
    std::function<bool(DrawModel&)> fits;
    std::function<Outcome(DrawModel&)> outcome;
};

// A plain blow of `attack` at member 0 with the case's record: the damage
// formula, then (for damage) the landing test, then the member's half when
// defending. Draws as the routines make them; `dodged` when it does not land.
struct Blow {
    uint8_t damage = 0;  // the formula's value
    uint8_t dealt = 0;   // the value shown and taken
    bool dodged = false;
};
Blow plain_blow(DrawModel& model, uint8_t attack, const Member& m, uint16_t frame_counter) {
    Blow b;
    b.damage = standard_damage(model, attack, m.battle_defence);
    if (b.damage == 0) return b;
    if ((m.battle_status & 0x48) == 0) {
        if ((frame_counter & 0x3F) == 0) b.dodged = true;
        else if (m.armour == DODGE_ARMOUR) b.dodged = model.byte() < 0x20;
    }
    if (b.dodged) return b;
    b.dealt = m.battle_status & DEFENDING ? uint8_t(b.damage / 2) : b.damage;
    return b;
}
uint8_t hp_after(const Member& m, uint8_t dealt) { return dealt > m.hp ? 0 : uint8_t(m.hp - dealt); }

// The plain attack's outcome for code `code` (no rider).
Outcome attack_outcome(DrawModel& model, uint8_t attack, const Member& m, uint16_t frame_counter) {
    const Blow b = plain_blow(model, attack, m, frame_counter);
    return {0x00, b.dealt, uint8_t(b.dodged ? 1 : 0), hp_after(m, b.dealt), m.status, m.battle_status, model.draws()};
}

// A rider's outcome: `from` the least rider byte, `has` whether the member
// has the state already, `give` the state given.
Outcome rider_outcome(DrawModel& model, uint8_t code, uint8_t attack, const Member& m, uint16_t frame_counter) {
    const Blow b = plain_blow(model, attack, m, frame_counter);
    Outcome o = {code, b.dealt, uint8_t(b.dodged ? 1 : 0), hp_after(m, b.dealt), m.status, m.battle_status, 0};
    const bool poison = code == 0x02;
    bool takes = false;
    if (b.dealt != 0) {
        const uint8_t r = model.byte();
        const bool has = poison ? (m.status & POISONED) != 0 : (m.battle_status & ASLEEP) != 0;
        takes = r >= (poison ? 0x40 : 0x60) && !has;
    }
    if (!takes) o.kind = 0x00;
    else if (poison) o.status = uint8_t(m.status | POISONED);
    else o.battle_status = uint8_t((m.battle_status & 0xF0) | PUT_TO_SLEEP);
    o.draws = model.draws();
    return o;
}

const std::function<bool(DrawModel&)> any_seed = [](DrawModel&) { return true; };

Member member(uint8_t hp = 120, uint8_t battle_defence = 20, uint8_t battle_status = 0, uint8_t status = 0,
              uint8_t armour = 0) {
    Member m;
    m.hp = hp, m.battle_defence = battle_defence, m.battle_status = battle_status, m.status = status;
    m.armour = armour;
    return m;
}

std::vector<AttackCase> attack_cases() {
    std::vector<AttackCase> cases;
    const auto plain = [](const char* name, uint8_t attack, Member m, uint16_t frame,
                          std::function<bool(DrawModel&)> fits) {
        AttackCase c{name, 0x00, attack, m, 0, 0, frame, std::move(fits), {}};
        c.outcome = [attack, m, frame](DrawModel& d) { return attack_outcome(d, attack, m, frame); };
        return c;
    };
    // a blow of 0 never reaches the landing test (the armour would draw)
    cases.push_back(plain("FormulaZeroSkipsTheLandingTest", 0, member(120, 0, 0, 0, DODGE_ARMOUR), ANY_FRAME,
                          [](DrawModel& d) { return (d.byte() & 1) == 0; }));
    cases.push_back(plain("Lands", 50, member(), ANY_FRAME, any_seed));
    cases.push_back(plain("DodgedOnTheFrame", 50, member(), DODGE_FRAME, any_seed));
    cases.push_back(plain("AsleepNeverDodges", 50, member(120, 20, ASLEEP), DODGE_FRAME, any_seed));
    cases.push_back(plain("ArmourDodges", 50, member(120, 20, 0, 0, DODGE_ARMOUR), ANY_FRAME, [](DrawModel& d) {
        standard_damage(d, 50, 20);
        return d.byte() < 0x20;
    }));
    cases.push_back(plain("ArmourLands", 50, member(120, 20, 0, 0, DODGE_ARMOUR), ANY_FRAME, [](DrawModel& d) {
        standard_damage(d, 50, 20);
        return d.byte() >= 0x20;
    }));
    cases.push_back(plain("DefendingHalvesTheShownValue", 100, member(120, 40, DEFENDING), ANY_FRAME,
                          [](DrawModel& d) { return standard_damage(d, 100, 40) % 2 == 1; }));
    cases.push_back(plain("MoreThanTheHitPointsShownWhole", 255, member(5, 0), ANY_FRAME, any_seed));
    // a dazzled enemy misses from $80 on, and strikes below
    for (const bool misses : {true, false}) {
        const Member m = member();
        AttackCase c{misses ? "DazzledMissesFromEighty" : "DazzledStrikesBelowEighty", 0x00, 50, m, DAZZLED, 0,
                     ANY_FRAME, [misses](DrawModel& d) { return d.byte() == (misses ? 0x80 : 0x7F); }, {}};
        c.outcome = [m, misses](DrawModel& d) {
            d.byte();
            if (misses) return Outcome{0x00, 0, 0, m.hp, m.status, m.battle_status, d.draws()};
            return attack_outcome(d, 50, m, ANY_FRAME);
        };
        cases.push_back(c);
    }
    // riders
    const auto rider = [](const char* name, uint8_t code, uint8_t attack, Member m,
                          std::function<bool(DrawModel&)> fits) {
        AttackCase c{name, code, attack, m, 0, 0, ANY_FRAME, std::move(fits), {}};
        c.outcome = [code, attack, m](DrawModel& d) { return rider_outcome(d, code, attack, m, ANY_FRAME); };
        return c;
    };
    const auto rider_byte = [](uint8_t attack, uint8_t defence, bool high, uint8_t from) {
        return [=](DrawModel& d) {
            standard_damage(d, attack, defence);
            return (d.byte() >= from) == high;
        };
    };
    cases.push_back(rider("PoisonTakes", 0x02, 50, member(), rider_byte(50, 20, true, 0x40)));
    cases.push_back(rider("PoisonBelowItsByte", 0x02, 50, member(), rider_byte(50, 20, false, 0x40)));
    const auto rider_exact = [](uint8_t attack, uint8_t defence, uint8_t byte) {
        return [=](DrawModel& d) {
            standard_damage(d, attack, defence);
            return d.byte() == byte;
        };
    };
    cases.push_back(rider("PoisonTakesAtItsByte", 0x02, 50, member(), rider_exact(50, 20, 0x40)));
    cases.push_back(rider("PoisonMissesJustBelowItsByte", 0x02, 50, member(), rider_exact(50, 20, 0x3F)));
    cases.push_back(rider("SleepTakesAtItsByte", 0x03, 100, member(120, 20, 0x10), rider_exact(100, 20, 0x60)));
    cases.push_back(rider("SleepMissesJustBelowItsByte", 0x03, 100, member(120, 20, 0x10), rider_exact(100, 20, 0x5F)));
    cases.push_back(rider("AlreadyPoisonedDrawsOnce", 0x02, 50, member(120, 20, 0, POISONED), any_seed));
    cases.push_back(rider("OneOnADefenderNoRider", 0x02, 3, member(120, 0, DEFENDING),
                          [](DrawModel& d) { return standard_damage(d, 3, 0) == 1; }));
    cases.push_back(rider("FelledMemberStillPoisoned", 0x02, 255, member(5, 0), rider_byte(255, 0, true, 0x40)));
    cases.push_back(rider("DodgedBlowNoRider", 0x03, 50, member(120, 20, 0, 0, DODGE_ARMOUR), [](DrawModel& d) {
        standard_damage(d, 50, 20);
        return d.byte() < 0x20;
    }));
    cases.push_back(rider("SleepKeepsTheHighBits", 0x03, 100, member(120, 20, 0xB0), rider_byte(100, 20, true, 0x60)));
    cases.push_back(rider("SleepKeepsBitSixAlone", 0x03, 100, member(120, 20, 0x40), rider_byte(100, 20, true, 0x60)));
    cases.push_back(rider("SleepBelowItsByte", 0x03, 100, member(120, 20, 0x10), rider_byte(100, 20, false, 0x60)));
    cases.push_back(rider("AlreadyAsleepDrawsOnce", 0x03, 100, member(120, 20, 0x0A), any_seed));
    // the heavy blow: no mark, no dazzle test, no landing test, no defence
    {
        const Member m = member(200, 0xFF, 0, 0, DODGE_ARMOUR);
        AttackCase c{"HeavyBlowPastMarkDazzleAndDefence", 0x01, 120, m, DAZZLED, 0x02, DODGE_FRAME,
                     [](DrawModel& d) { return d.byte() < 8; }, {}};
        c.outcome = [m](DrawModel& d) {
            d.byte();
            const uint8_t dealt = heavy_blow(d, 120);
            return Outcome{0x01, dealt, 0, hp_after(m, dealt), m.status, m.battle_status, d.draws()};
        };
        cases.push_back(c);
    }
    {
        const Member m = member(200, 0, DEFENDING);
        AttackCase c{"HeavyBlowHalvedForADefender", 0x01, 200, m, 0, 0, ANY_FRAME,
                     [](DrawModel& d) { return d.byte() < 8 && heavy_blow(d, 200) % 2 == 1; }, {}};
        c.outcome = [m](DrawModel& d) {
            d.byte();
            const uint8_t dealt = uint8_t(heavy_blow(d, 200) / 2);
            return Outcome{0x01, dealt, 0, hp_after(m, dealt), m.status, m.battle_status, d.draws()};
        };
        cases.push_back(c);
    }
    {
        const Member m = member();
        AttackCase c{"HeavyBlowBelowEight", 0x01, 50, m, 0, 0, ANY_FRAME, [](DrawModel& d) { return d.byte() == 7; },
                     {}};
        c.outcome = [m](DrawModel& d) {
            d.byte();
            const uint8_t dealt = heavy_blow(d, 50);
            return Outcome{0x01, dealt, 0, hp_after(m, dealt), m.status, m.battle_status, d.draws()};
        };
        cases.push_back(c);
    }
    {
        const Member m = member();
        AttackCase c{"NoHeavyBlowFromEight", 0x01, 50, m, 0, 0, ANY_FRAME, [](DrawModel& d) { return d.byte() == 8; },
                     {}};
        c.outcome = [m](DrawModel& d) {
            d.byte();
            return attack_outcome(d, 50, m, ANY_FRAME);
        };
        cases.push_back(c);
    }
    return cases;
}

class EnemyBlow : public testing::TestWithParam<AttackCase> {};

TEST_P(EnemyBlow, DealsItsDamage) {
    const AttackCase& k = GetParam();
    EnemySide side;
    side.enemies = {{.attack = k.attack, .status = k.enemy_status, .action = k.code, .target = k.target_byte}};
    side.members[0] = k.member;
    side.order = {0};
    side.seed = seed_where(k.fits, k.frame_counter);
    DrawModel model(side.seed);
    const Outcome o = k.outcome(model);
    GuestCallOnBothPaths r = call_on_both_paths(ENGINE_BANK, ENEMY_TURN, [&](GuestMachine& m) { side.put(m); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), o.kind);
    EXPECT_EQ(m.read8(EFFECT_VALUE), o.value);
    EXPECT_EQ(m.read8(EFFECT_MSG), o.msg);
    EXPECT_EQ(m.read8(TARGET), 0);
    EXPECT_EQ(word_of(m, TARGET_PTR), record_at(0));
    EXPECT_EQ(m.read8(uint16_t(record_at(0) + RECORD_HP)), o.hp);
    EXPECT_EQ(m.read8(uint16_t(record_at(0) + RECORD_STATUS)), o.status);
    EXPECT_EQ(m.read8(uint16_t(record_at(0) + RECORD_BATTLE_STATUS)), o.battle_status);
    EXPECT_EQ(m.read8(uint16_t(slot_at(0) + SLOT_TARGET)), k.target_byte) << "the mark stays";
    EXPECT_EQ(rng_state_of(m), model.state()) << o.draws << " draws";
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyBlow, testing::ValuesIn(attack_cases()),
                         [](const testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

}  // namespace
