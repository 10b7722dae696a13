// A field spell's outcome (bank $03) on both paths: the result message by
// the spell's test and kind, the spell and its name kept, the cost paid
// (down to 0), each field effect's work RAM (the ward, the light, the four
// field flags, the heals, the cure, the revival); the revival, the wearer's
// marks with and without the jingle, the spell that opens what waits in
// front of the party, and the draw between two bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Each entry point here and in the next two lines is called in `BANK`, except `AVERAGED_DRAW` and
// `NAME_COPY`, which are called in bank 0. Calling one with the wrong bank would run other bytes
// at the same address.
constexpr uint16_t NO_TARGET = 0x6917, ALONE = 0x695D, CHOSEN_TARGET = 0x6979, PAY = 0x69C3, EFFECT = 0x6A01;
constexpr uint16_t HEAL = 0x6A46, HEAL_MORE = 0x6A6B, OPEN_SPOT = 0x6AED, REVIVE = 0x6B01, DRAW = 0x6B14;
constexpr uint16_t MARK_WITH_JINGLE = 0x6B22, MARK = 0x6B4C, AVERAGED_DRAW = 0x0D24, NAME_COPY = 0x0903;
constexpr uint16_t MENU_ARG = 0xC906, MENU_STEP = 0xC905, CMD_MENU_STATE = 0xC90B, SPELL_COUNT = 0xCB3C;
constexpr uint16_t TAKES_EFFECT = 0xCB4B, CLOSE_FLAG = 0xCB4C, SPELL_NAME = 0xC209;
constexpr uint16_t MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, LIGHT_MODE = 0xD283, LIGHT_RADIUS = 0xD3C2;
constexpr uint16_t LIGHT_UPDATE = 0xD44D, WARD = 0xC9D9, WARD_STEPS = 0xD29C, FIELD_EFFECT_1 = 0xC91E;
constexpr uint16_t FIELD_EFFECT_2 = 0xC91F, FIELD_EFFECT_3 = 0xC920, FIELD_EFFECT_4 = 0xC921;
constexpr uint16_t FRAME_COUNTER = 0xC891, RNG_STATE = 0xC881, RANGE_LOW = 0xFFCD, RANGE_HIGH = 0xFFCE;
constexpr uint16_t CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4, MUSIC_REQUEST = 0xC8A5;
// Offsets into a member's record. `HP` and `MAX_HP` are neighbours, so the tests set both with one
// two-byte write that starts at `HP`.
constexpr int HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E;

// A fixed generator state, so that a draw gives the same value on both paths and in each run.
const Bytes RNG = {0x12, 0x9A, 0x47, 0xE3};

// Game 1, a party of three, the caster at party position 1 (member 2: the
// order is 0, 2, 1) with 20 magic points, `spell` the only spell of its list
// and chosen, the target member 1 with 30 of 60 hit points; a world map.
void casting(GuestMachine& m, uint8_t spell) {
    // With this order a party position is not a member number: position 1 is member 2 and position
    // 2 is member 1. A routine that skipped the order would charge or heal the wrong record.
    prepare_party(m, 1, 3, {0, 2, 1});
    // Three cursors in a row: caster, spell, target. Bit 7 is set in each and has to be masked
    // off, so $81 is position 1 (member 2), $80 the first spell and $82 position 2 (member 1).
    m.write(uint16_t(MENU_CURSOR + 1), Bytes{0x81, 0x80, 0x82});
    m.write8(SPELL_COUNT, 1), m.write(WORK_LIST, Bytes{spell, 0xFF});
    m.write8(uint16_t(record(2) + MP), 20);
    // For the effect routines `MENU_STEP` is the member acted on, by member number and not by
    // position. The revival test changes it to 2 and finds record 2 changed.
    m.write8(MENU_STEP, 1), m.write(uint16_t(record(1) + HP), Bytes{30, 60});
    m.write8(MAP_GROUP, 0x00), m.write8(MAP_NUMBER, 0);
    // The values here differ from what a cast should leave (0, 1 and 4), so a write that never
    // happens shows up as a failed check. The $77 bytes below work the same way for the message
    // and the test's answer.
    m.write8(MENU_VALUE, 0x33), m.write8(CMD_MENU_STATE, 3), m.write8(CMD_MENU_STEP, 1);
    m.write8(MENU_ARG, 0x77), m.write8(TAKES_EFFECT, 0x77);
    m.write(RNG_STATE, RNG);
}

// The expected name comes from the home routine and not from a table in the test, so it follows
// the ROM. The result includes the $F0 that ends the name.
Bytes spell_name(uint8_t spell) {
    GuestMachine m(GuestPath::Translated);
    fill_ram(m, 0);
    // H picks the name list, 5 for spells, and L the entry in it; DE is where the copy goes.
    m.set_de(0xD000), m.set_hl(uint16_t(0x0500 | spell));
    m.call(0x00, NAME_COPY);
    Bytes name;
    for (uint16_t a = 0xD000;; ++a) {
        name.push_back(m.read8(a));
        // The size check ends the loop after 17 bytes if no $F0 turns up, so a bad copy fails a
        // comparison and does not hang the test.
        if (name.back() == 0xF0 || name.size() > 16) break;
    }
    return name;
}

struct CastCase {
    const char* name;
    uint16_t routine;
    uint8_t spell;
    // An optional change to the starting state. It runs after `casting`, so it can overwrite what
    // that set; null means the plain state.
    std::function<void(GuestMachine&)> where;
    uint8_t message, takes_effect;  // takes_effect $77: not written
};

class Cast : public testing::TestWithParam<CastCase> {};

// One body serves the three entry points. Steps, cost and name are checked alike in each case, so
// a spell that fails its test (message 5) must still be paid for and still leave its name behind.
TEST_P(Cast, MessageStepCostAndName) {
    const CastCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, c.routine, [&](GuestMachine& m) {
        casting(m, c.spell);
        if (c.where) c.where(m);
        m.set_a(0x80);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(TAKES_EFFECT), c.takes_effect);
    EXPECT_EQ(m.read8(CHOSEN_ITEM), c.spell);
    EXPECT_EQ(m.read8(CMD_MENU_STEP), 4);
    EXPECT_EQ(m.read8(CMD_MENU_STATE), 1);
    EXPECT_EQ(m.read8(MENU_VALUE), 0);
    const Bytes name = spell_name(c.spell);
    EXPECT_EQ(m.read(SPELL_NAME, name.size()), name);
    // The costs are one byte per spell from $413C, indexed by the spell number. Spell $1F costs
    // 15, for example, which leaves the caster 5 of 20.
    const uint8_t cost = rom_byte(m, BANK, uint16_t(0x413C + c.spell));
    EXPECT_EQ(m.read8(uint16_t(record(2) + MP)), 20 - cost) << "the caster at party position 1 pays";
    EXPECT_EQ(m.read8(uint16_t(record(1) + MP)), 0);
}

// A nonzero map group is enough for the ward to be refused; group 0 is the world map that
// `casting` sets.
void in_town(GuestMachine& m) { m.write8(MAP_GROUP, 0x01); }
// Light mode 1 is what lets the light spell take effect. With the mode left alone the same spell
// gives message 5.
void on_dark_map(GuestMachine& m) {
    m.write8(MAP_GROUP, 0x14), m.write8(LIGHT_MODE, 1);
    // The light spell goes on to the map draw at 00:2FD1. The hook returns from it at once, so the
    // case needs no map data. It is set on each of the two machines, as the set-up runs once for
    // each.
    m.on_reaching(0x00, 0x2FD1, quillfire_test::field::return_at_once);
}
void target_fallen(GuestMachine& m) { m.write8(uint16_t(record(1) + HP), 0); }
// $40 is the status bit the cure looks for and clears.
void target_ailing(GuestMachine& m) { m.write8(uint16_t(record(1) + RECORD_STATUS), 0x40); }

// Message 5 is the shared "no effect" answer and goes with `takes_effect` 0. The others depend on
// the kind of spell: 4 the ward, 6 the other field spells, 7 a heal, 8 a revival, 9 a cure. With a
// party of one no test is made: the message is 7 even for a heal on a fallen member or a revival
// on a living one, and `TAKES_EFFECT` keeps its $77.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Cast,
    testing::Values(CastCase{"WardOnWorldMap", NO_TARGET, 0x1C, nullptr, 4, 1},
                    CastCase{"WardInTown", NO_TARGET, 0x1C, in_town, 5, 0},
                    CastCase{"RecallAnywhere", NO_TARGET, 0x1B, in_town, 6, 1},
                    CastCase{"FloatAnywhere", NO_TARGET, 0x1D, nullptr, 6, 1},
                    CastCase{"EgressOnWorldMap", NO_TARGET, 0x1A, nullptr, 5, 0},
                    CastCase{"GlowOnDarkMap", NO_TARGET, 0x09, on_dark_map, 6, 1},
                    CastCase{"GlowOnLitMap", NO_TARGET, 0x09, nullptr, 5, 0},
                    CastCase{"MendLivingTarget", CHOSEN_TARGET, 0x15, nullptr, 7, 1},
                    CastCase{"MendFallenTarget", CHOSEN_TARGET, 0x15, target_fallen, 5, 0},
                    CastCase{"RaiseFallenTarget", CHOSEN_TARGET, 0x1F, target_fallen, 8, 1},
                    CastCase{"RaiseLivingTarget", CHOSEN_TARGET, 0x1F, nullptr, 5, 0},
                    CastCase{"PurgeAilingTarget", CHOSEN_TARGET, 0x19, target_ailing, 9, 1},
                    CastCase{"PurgeHealthyTarget", CHOSEN_TARGET, 0x19, nullptr, 5, 0},
                    CastCase{"RenewLivingTarget", CHOSEN_TARGET, 0x17, nullptr, 7, 1},
                    CastCase{"PartyOfOneNoTest", ALONE, 0x15, target_fallen, 7, 0x77},
                    CastCase{"PartyOfOneRaiseOnLiving", ALONE, 0x1F, nullptr, 7, 0x77}),
    [](const testing::TestParamInfo<CastCase>& i) { return std::string(i.param.name); });

// The subtraction is on bytes, so 3 - 15 would wrap to 244 if it were not stopped at 0. The value
// 15 covers the exact case, where nothing is left over and nothing is missing.
TEST(SpellCost, EqualMagicPointsGoToZeroAndACostAboveThemStopsAtZero) {
    for (uint8_t mp : {15, 3, 0}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, PAY, [&](GuestMachine& m) {
            casting(m, 0x1F);  // costs 15
            m.write8(uint16_t(record(2) + MP), mp);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(uint16_t(record(2) + MP)), 0) << int(mp);
    }
}

// The cursor $81 means entry 1 once bit 7 is gone, so spell $18 is charged: 20 - 15 = 5. Taking
// entry 0 would leave 17, and an unmasked index would read far past the list.
TEST(SpellCost, TheWholeSpellCursorByteIsMasked) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PAY, [&](GuestMachine& m) {
        casting(m, 0x15);
        m.write(WORK_LIST, Bytes{0x15, 0x18});  // 3 and 15
        m.write8(uint16_t(MENU_CURSOR + 2), 0x81);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(uint16_t(record(2) + MP)), 5);
}

// One effect run through the table with the test's answer given.
GuestCallOnBothPaths effect(uint8_t spell, uint8_t takes, const std::function<void(GuestMachine&)>& more = nullptr) {
    // `EFFECT` takes the spell from `CHOSEN_ITEM` and the answer from `TAKES_EFFECT`, which a cast
    // would have written before it. Here both are given directly, so an effect can be run with
    // either answer whatever the target's state.
    return call_on_both_paths(BANK, EFFECT, [&](GuestMachine& m) {
        casting(m, spell);
        m.write8(CHOSEN_ITEM, spell), m.write8(TAKES_EFFECT, takes), m.write8(CLOSE_FLAG, 0);
        // Neighbouring bytes get different values, so a write that is one byte too wide is seen.
        // The ward may change $11 but not $22, and the light may change the first and third of its
        // four bytes only.
        m.write(WARD_STEPS, Bytes{0x11, 0x22}), m.write8(WARD, 0);
        m.write(LIGHT_RADIUS, Bytes{0x20, 0x30, 0x05, 0x11});
        // This runs last, so a test can replace any of the values above.
        if (more) more(m);
    });
}

// Spells $08 and $1C share one table entry, so the two halves test one routine with both answers:
// with 1 the ward and its count are set, with 0 both stay as they were.
TEST(SpellEffects, WardSetsItsOwnStepCountOnly) {
    GuestCallOnBothPaths r = effect(0x08, 1);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(WARD), 0xFF);
    EXPECT_EQ(r.translated.read(WARD_STEPS, 2), (Bytes{0x7F, 0x22}));
    EXPECT_EQ(r.translated.read8(CLOSE_FLAG), 0);
    GuestCallOnBothPaths none = effect(0x1C, 0);
    ASSERT_EQ(none.difference, "");
    EXPECT_EQ(none.translated.read8(WARD), 0);
    EXPECT_EQ(none.translated.read(WARD_STEPS, 2), (Bytes{0x11, 0x22}));
}

TEST(SpellEffects, LightOnADarkMapDrawsTheMapOnce) {
    for (uint8_t takes : {1, 0}) {
        // One counter per path: index 0 for the interpreted run, 1 for the translated one. A
        // single counter would not show one path drawing twice and the other not at all.
        int draws[2] = {0, 0};
        GuestCallOnBothPaths r = effect(0x09, takes, [&](GuestMachine& m) {
            m.write8(LIGHT_MODE, 1), m.write8(LIGHT_UPDATE, 0);
            // The comparison gives 0 or 1 as the index. The hook keeps the pointer, which stays
            // valid because both runs end inside `effect`, while `draws` is still in scope.
            int* count = &draws[m.path() == GuestPath::Translated];
            m.on_reaching(0x00, 0x2FD1, [count](GuestMachine& at) {
                ++*count;
                quillfire_test::field::return_at_once(at);
            });
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(draws[0], takes) << "interpreted";
        EXPECT_EQ(draws[1], takes) << "translated";
        EXPECT_EQ(m.read8(LIGHT_MODE), takes ? 2 : 1);
        EXPECT_EQ(m.read8(CLOSE_FLAG), takes ? 2 : 0);
        // Only the first and third bytes change, $20 to $7F and $05 to 0. The bytes between and
        // after them must survive.
        EXPECT_EQ(m.read(LIGHT_RADIUS, 4), takes ? (Bytes{0x7F, 0x30, 0x00, 0x11}) : (Bytes{0x20, 0x30, 0x05, 0x11}));
        EXPECT_EQ(m.read8(LIGHT_UPDATE), takes);
    }
}

struct FlagCase {
    const char* name;
    uint8_t spell, takes;
    std::function<void(GuestMachine&)> where;
    // The one flag of the four that the spell may change; `value` is what it holds afterwards, 0
    // when the spell has no effect.
    uint16_t flag;
    uint8_t value, close;
};

class FieldFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(FieldFlags, FlagAndCloseFlag) {
    const FlagCase& c = GetParam();
    GuestCallOnBothPaths r = effect(c.spell, c.takes, [&](GuestMachine& m) {
        // The flags are cleared before `where` runs. In the other order the 7 that `facing_object`
        // puts in the fourth flag would be lost.
        m.fill(FIELD_EFFECT_1, 4, 0);
        if (c.where) c.where(m);
    });
    ASSERT_EQ(r.difference, "");
    // The four flags lie at consecutive addresses, so the loop also proves that the three flags
    // not named by the case stay 0.
    for (uint16_t flag = FIELD_EFFECT_1; flag <= FIELD_EFFECT_4; ++flag)
        EXPECT_EQ(r.translated.read8(flag), flag == c.flag ? c.value : 0) << std::hex << flag;
    EXPECT_EQ(r.translated.read8(CLOSE_FLAG), c.close);
}

// Group $14 changes the value the recall spell leaves in its flag, and the close flag with it,
// from 1 to 2.
void in_cave(GuestMachine& m) { m.write8(MAP_GROUP, 0x14); }
void facing_object(GuestMachine& m) { m.write8(FIELD_EFFECT_4, 7); }

// The close flag does not simply follow the answer: the float spell takes effect and leaves it at
// 0. The last case starts with 7 in the fourth flag and expects 0, so a failed reveal has to write
// the flag and not just skip it.
INSTANTIATE_TEST_SUITE_P(
    Flags, FieldFlags,
    testing::Values(FlagCase{"EgressTakesEffect", 0x06, 1, nullptr, FIELD_EFFECT_2, 1, 1},
                    FlagCase{"EgressNoEffect", 0x1A, 0, nullptr, FIELD_EFFECT_2, 0, 0},
                    FlagCase{"RecallOutsidePlaces", 0x07, 1, nullptr, FIELD_EFFECT_3, 1, 1},
                    FlagCase{"RecallInCave", 0x1B, 1, in_cave, FIELD_EFFECT_3, 2, 2},
                    FlagCase{"FloatTakesEffect", 0x1D, 1, nullptr, FIELD_EFFECT_1, 1, 0},
                    FlagCase{"FloatNoEffect", 0x1D, 0, nullptr, FIELD_EFFECT_1, 0, 0},
                    FlagCase{"RevealTakesEffect", 0x1E, 1, nullptr, FIELD_EFFECT_4, 2, 2},
                    FlagCase{"RevealNoEffectClearsTheState", 0x1E, 0, facing_object, FIELD_EFFECT_4, 0, 0}),
    [](const testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

// Here the message is written by the effect itself. `casting` leaves $77 in `MENU_ARG`, so both 5
// and 6 prove a write.
TEST(RevealSpell, MessagesOfTheSpotRule) {
    for (uint8_t takes : {0, 1}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, OPEN_SPOT, [&](GuestMachine& m) {
            casting(m, 0x1E);
            m.write8(TAKES_EFFECT, takes), m.write8(CLOSE_FLAG, 0);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MENU_ARG), takes ? 6 : 5);
    }
}

struct HealCase {
    const char* name;
    uint16_t routine;
    uint8_t hit_points, maximum, want;  // want 0 with hit points: computed from the draw
};

class Heals : public testing::TestWithParam<HealCase> {};

TEST_P(Heals, HitPointsAfter) {
    const HealCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, c.routine, [&](GuestMachine& m) {
        casting(m, 0x15);
        m.write(uint16_t(record(1) + HP), Bytes{c.hit_points, c.maximum});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + HP)), c.want);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + MAX_HP)), c.maximum);
}

// The numbers are chosen so that any draw gives the same result. `HEAL` adds at least 25: 250 + 25
// = 275 no longer fits a byte and must give the maximum, not 19, and 10 + 25 = 35 is cut to 30.
// `HEAL_MORE` adds at least 85: 10 + 85 = 95 is cut to 90, and 200 + 85 = 285 overflows and gives
// 250. A member at 0 stays at 0, as a heal does not revive.
INSTANTIATE_TEST_SUITE_P(Heal, Heals,
                         testing::Values(HealCase{"PastTheByteGivesMaximum", HEAL, 250, 255, 255},
                                         HealCase{"CappedAtMaximum", HEAL, 10, 30, 30},
                                         HealCase{"FallenUnchanged", HEAL, 0, 30, 0},
                                         HealCase{"MoreCappedAtMaximum", HEAL_MORE, 10, 90, 90},
                                         HealCase{"MoreFallenUnchanged", HEAL_MORE, 0, 200, 0},
                                         HealCase{"MorePastTheByte", HEAL_MORE, 200, 250, 250}),
                         [](const testing::TestParamInfo<HealCase>& i) { return std::string(i.param.name); });

// 25 + the home routine's draw of 0..5 from the same state.
TEST(Heals, UniformDrawFrom25To30) {
    std::vector<int> seen;
    for (uint8_t seed = 0; seed < 12; ++seed) {
        // The factors spread a small seed over the state, with the products cut to a byte: seed 3
        // gives 3, 111 and 22 before the fixed $3C.
        const Bytes state = {seed, uint8_t(seed * 37), uint8_t(seed * 91 + 5), 0x3C};
        GuestMachine ref(GuestPath::Translated);
        casting(ref, 0x15);
        ref.write(RNG_STATE, state);
        // A holds the upper bound, and the bound itself can be drawn, so 5 allows six results.
        ref.set_a(5);
        const GuestCall draw = ref.call(0x00, 0x0D12);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, HEAL, [&](GuestMachine& m) {
            casting(m, 0x15);
            // 100 of 200 leaves room for the largest gain, 130, so the cap cannot hide the drawn
            // value.
            m.write(uint16_t(record(1) + HP), Bytes{100, 200});
            m.write(RNG_STATE, state);
        });
        ASSERT_EQ(r.difference, "");
        const int gained = r.translated.read8(uint16_t(record(1) + HP)) - 100;
        EXPECT_GE(gained, 25);
        EXPECT_LE(gained, 30);
        EXPECT_EQ(gained, 25 + draw.regs.a) << "seed " << int(seed);
        seen.push_back(gained);
    }
    // Shows that the seeds reach different draws; with one constant result the comparison above
    // would prove little.
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen[0]), long(seen.size())) << "the draws vary";
}

// The averaged draw: as many draws as frame_counter AND 3 says, from the
// generator's state; the same average as the home routine gives.
TEST(Heals, AveragedDrawByFrameCounter) {
    // 7 AND 3 is 3, so the last frame value must behave like 3; it checks that the upper bits of
    // the counter are ignored.
    for (uint8_t frame : {0, 1, 2, 3, 7}) {
        GuestMachine ref(GuestPath::Translated);
        fill_ram(ref, 0);
        // The reference starts from the same state that `casting` writes, as the two averages can
        // agree only if both begin at the same point of the generator.
        ref.write(RNG_STATE, RNG), ref.write8(FRAME_COUNTER, frame);
        // The home routine takes its bounds from these two bytes. For the heal the test does not
        // set them, so `HEAL_MORE` has to supply 85 and 100 itself.
        ref.write8(RANGE_LOW, 85), ref.write8(RANGE_HIGH, 100);
        const GuestCall draw = ref.call(0x00, AVERAGED_DRAW);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, HEAL_MORE, [&](GuestMachine& m) {
            casting(m, 0x16);
            m.write8(FRAME_COUNTER, frame);
            // The largest result is 10 + 100 = 110, well below 250, so the cap plays no part.
            m.write(uint16_t(record(1) + HP), Bytes{10, 250});
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_GE(draw.regs.a, 85);
        EXPECT_LE(draw.regs.a, 100);
        EXPECT_EQ(r.translated.read8(uint16_t(record(1) + HP)), 10 + draw.regs.a) << int(frame);
    }
}

// The full heal leaves a fallen member at 0. The cure clears only $40, so $C5 becomes $85, and it
// does so although the answer given is 0: it does not depend on `TAKES_EFFECT`.
TEST(SpellEffects, FullHealAndCure) {
    GuestCallOnBothPaths full = effect(0x17, 1);
    ASSERT_EQ(full.difference, "");
    EXPECT_EQ(full.translated.read8(uint16_t(record(1) + HP)), 60);
    GuestCallOnBothPaths fallen = effect(0x17, 0, target_fallen);
    ASSERT_EQ(fallen.difference, "");
    EXPECT_EQ(fallen.translated.read8(uint16_t(record(1) + HP)), 0);
    GuestCallOnBothPaths cure = effect(0x19, 0, [](GuestMachine& m) {
        m.write8(uint16_t(record(1) + RECORD_STATUS), 0xC5);
    });
    ASSERT_EQ(cure.difference, "");
    EXPECT_EQ(cure.translated.read8(uint16_t(record(1) + RECORD_STATUS)), 0x85) << "cleared even on a fallen member";
}

// A sample of the spells whose table entry is the shared do-nothing address. Even with the answer
// 1 they must leave the hit points and the close flag alone.
TEST(SpellEffects, OtherSpellsDoNothing) {
    for (uint8_t spell : {0x00, 0x03, 0x0A, 0x14, 0x18}) {
        GuestCallOnBothPaths r = effect(spell, 1);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(CLOSE_FLAG), 0);
        EXPECT_EQ(r.translated.read8(uint16_t(record(1) + HP)), 30);
    }
}

// $81 becomes $01: the fallen bit goes, the low mark stays, and the hit points rise from 0 to the
// maximum of 60.
TEST(SpellEffects, RevivalThroughTheTable) {
    GuestCallOnBothPaths r = effect(0x1F, 1, [](GuestMachine& m) {
        m.write8(uint16_t(record(1) + HP), 0), m.write8(uint16_t(record(1) + RECORD_STATUS), 0x81);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + HP)), 60);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + RECORD_STATUS)), 0x01);
}

TEST(SpellEffects, TableInFull) {
    GuestMachine m(GuestPath::Translated);
    // Entries not named below point to $6A45, the byte right after the table: 32 words from $6A05
    // take 64 bytes, and $6A05 + $40 = $6A45.
    std::vector<uint16_t> want(32, 0x6A45);
    want[0x04] = want[0x15] = 0x6A46, want[0x05] = want[0x16] = 0x6A6B, want[0x06] = want[0x1A] = 0x6A81;
    want[0x07] = want[0x1B] = 0x6A90, want[0x08] = want[0x1C] = 0x6AA0, want[0x09] = 0x6AB1, want[0x17] = 0x6AD0;
    want[0x19] = 0x6ADA, want[0x1D] = 0x6AE1, want[0x1E] = 0x6AED, want[0x1F] = 0x6B01;
    EXPECT_EQ(rom_byte(m, BANK, 0x6A04), 0xC7);
    for (int spell = 0; spell < 32; ++spell)
        EXPECT_EQ(rom_byte(m, BANK, uint16_t(0x6A05 + 2 * spell)) | rom_byte(m, BANK, uint16_t(0x6A06 + 2 * spell)) << 8,
                  want[size_t(spell)])
            << std::hex << spell;
    EXPECT_EQ(rom_byte(m, BANK, 0x6A45), 0xC9);
}

TEST(Revival, FallenMemberGetsItsMaximumAndKeepsItsMarks) {
    // Revival clears the top two status bits and no others: $C4 becomes $04 and $BE becomes $3E.
    // Between them the two values have each of the lower six bits set at least once.
    for (uint8_t status : {0xC4, 0xBE}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, REVIVE, [&](GuestMachine& m) {
            casting(m, 0x1F);
            m.write8(MENU_STEP, 2), m.write(uint16_t(record(2) + HP), Bytes{0, 40});
            m.write8(uint16_t(record(2) + RECORD_STATUS), status);
        });
        ASSERT_EQ(r.difference, "");
        // The flags and A describe the member as it was found: zero and 0 for a fallen one,
        // although the record now holds 40. A living member gives its hit points and a clear zero
        // flag.
        EXPECT_TRUE(r.translated_call.regs.zf);
        EXPECT_EQ(r.translated_call.regs.a, 0);
        EXPECT_EQ(r.translated.read8(uint16_t(record(2) + HP)), 40);
        EXPECT_EQ(r.translated.read8(uint16_t(record(2) + RECORD_STATUS)), status & 0x3F) << "the other bits kept";
    }
}

TEST(Revival, LivingMemberUnchanged) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, REVIVE, [](GuestMachine& m) {
        casting(m, 0x1F);
        // Both top bits are set on a living member to show that the hit points alone decide; the
        // status is neither tested nor changed.
        m.write8(uint16_t(record(1) + RECORD_STATUS), 0xC0);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_FALSE(r.translated_call.regs.zf);
    EXPECT_EQ(r.translated_call.regs.a, 30);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + HP)), 30);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + RECORD_STATUS)), 0xC0);
}

struct MarkCase {
    const char* name;
    uint8_t game, item, status_after;
    bool jingle;
};

class WearerMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(WearerMarks, StatusAndJingle) {
    const MarkCase& c = GetParam();
    // Both entry points must set the same mark; they differ only in the music.
    for (uint16_t routine : {MARK_WITH_JINGLE, MARK}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&](GuestMachine& m) {
            prepare_party(m, c.game, 3);
            // `MENU_SUBSTATE` names the wearer here, so record 2 is the one marked.
            m.write8(MENU_SUBSTATE, 2), m.write8(CHOSEN_ITEM, c.item);
            // A bit that none of the items sets, so the result shows that the mark is added to the
            // status and does not replace it: $08 with $02 gives $0A.
            m.write8(uint16_t(record(2) + RECORD_STATUS), 0x08);
            // With the jingle, the current music 5 must be saved for resuming and 9 requested.
            // Without it, $EE and 0 must stay.
            m.write8(CURRENT_MUSIC, 0x05), m.write8(RESUME_MUSIC, 0x00), m.write8(MUSIC_REQUEST, 0xEE);
            m.write8(MENU_MISC, 0);
            // Both register pairs must come back unchanged.
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const bool jingle = c.jingle && routine == MARK_WITH_JINGLE;
        EXPECT_EQ(m.read8(uint16_t(record(2) + RECORD_STATUS)), c.status_after);
        EXPECT_EQ(m.read8(MUSIC_REQUEST), jingle ? 9 : 0xEE) << std::hex << routine;
        EXPECT_EQ(m.read8(RESUME_MUSIC), jingle ? 5 : 0) << std::hex << routine;
        EXPECT_EQ(m.read8(MENU_MISC), jingle ? 1 : 0) << std::hex << routine;
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

// Item $5E sets $02 in both games, while $21 sets $04 in the first and $01 in the second. With bit
// 7 added, $DE is no longer treated as $5E: it sets $01, like the cursed items.
INSTANTIATE_TEST_SUITE_P(Marks, WearerMarks,
                         testing::Values(MarkCase{"MarkItemFirstGame", 0, 0x5E, 0x0A, true},
                                         MarkCase{"MarkItemSecondGame", 1, 0x5E, 0x0A, true},
                                         MarkCase{"EquippedMarkItemFollowsItsCursedBit", 1, 0xDE, 0x09, true},
                                         MarkCase{"CursedFirstGame", 0, 0x21, 0x0C, true},
                                         MarkCase{"CursedSecondGame", 1, 0x21, 0x09, true},
                                         MarkCase{"CursedEquippedEntry", 1, 0xA1, 0x09, true},
                                         MarkCase{"PlainWeapon", 0, 0x02, 0x08, false}),
                         [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

// The mark is already there, so the status stays $01, but the jingle is still requested: it
// depends on the item and not on whether the status changed.
TEST(WearerMarks, SecondCursedItemSetsTheSameMarkAgain) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MARK_WITH_JINGLE, [](GuestMachine& m) {
        prepare_party(m, 1, 1);
        m.write8(MENU_SUBSTATE, 0), m.write8(CHOSEN_ITEM, 0x21), m.write8(record(0) + RECORD_STATUS, 0x01);
        m.write8(MUSIC_REQUEST, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(record(0) + RECORD_STATUS), 0x01);
    EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), 9);
}

TEST(BoundedDraw, WithinTheBoundsAndEqualBounds) {
    for (uint8_t seed = 0; seed < 8; ++seed) {
        // Both bounds can be drawn. Equal bounds leave one possible result, so 40 and 40 must give
        // exactly 40, and 0 and 0 must give 0.
        for (auto [low, high] : {std::pair<uint8_t, uint8_t>{25, 30}, {40, 40}, {0, 0}}) {
            // The bounds are copied by name because C++17 does not let a lambda capture structured
            // bindings directly.
            GuestCallOnBothPaths r = call_on_both_paths(BANK, DRAW, [&, low = low, high = high](GuestMachine& m) {
                fill_ram(m, 0);
                m.write(RNG_STATE, Bytes{seed, 0x55, uint8_t(seed * 29), 0x81});
                m.write8(RANGE_LOW, low), m.write8(RANGE_HIGH, high);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_GE(r.translated_call.regs.a, low);
            EXPECT_LE(r.translated_call.regs.a, high);
        }
    }
}

}  // namespace
