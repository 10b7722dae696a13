// Where and on whom a field spell takes effect (bank $03), on both paths:
// the test of each spell by its kind over map groups and maps, the light
// mode, the special battle and the script object in front of the party,
// and the target member's hit points and status; the tables in full.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Asks the guest routines whether a field spell works in a given situation and reads the answer
// from the zero flag. A test describes the situation as a Place, mostly through a small builder;
// takes_effect has prepare write it into a machine's RAM on each path, calls the routine and
// returns true for NZ. The parameterized cases enter at the spell dispatcher, while the later
// tests call single routines directly. The last test reads the image's tables, on which the spell
// numbers and map groups of the other cases rest.
constexpr uint16_t SPELL_TEST = 0x6811, ALWAYS = 0x682B, PLACE_TEST = 0x6848, OUTSIDE_PLACES = 0x68AD;
constexpr uint16_t FALLEN_TEST = 0x68E7, AREA_TABLE = 0x67BB, KIND_TABLE = 0x67F1;
constexpr uint16_t MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, LIGHT_MODE = 0xD283, SPECIAL_BATTLE = 0xD291;
constexpr uint16_t PENDING_SCRIPT = 0xCB9C, MENU_STEP = 0xC905;

// The defaults describe group 0, map 0, with no battle, light or script, and a healthy member 1
// with 20 hit points. A case therefore changes only what its spell's kind looks at.
struct Place {
    uint8_t group = 0, number = 0, light = 0, special = 0, pending = 0;
    uint8_t target = 1, hit_points = 20, status = 0;
};

// prepare_party must run first, because it clears RAM and would wipe the fields written here. The
// target has to be 0 to 2, the members that have a record in the party.
void prepare(GuestMachine& m, const Place& p) {
    prepare_party(m, 1, 3);
    m.write8(MAP_GROUP, p.group), m.write8(MAP_NUMBER, p.number), m.write8(LIGHT_MODE, p.light);
    m.write8(SPECIAL_BATTLE, p.special), m.write8(PENDING_SCRIPT, p.pending), m.write8(MENU_STEP, p.target);
    m.write8(uint16_t(record(p.target) + 0x0C), p.hit_points);
    m.write8(uint16_t(record(p.target) + RECORD_STATUS), p.status);
}

// NZ (takes effect) after calling `routine` with A = `a`; the paths agree.
bool takes_effect(uint16_t routine, uint8_t a, const Place& p) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&](GuestMachine& m) {
        prepare(m, p);
        m.set_a(a);
    });
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning bool. A failure here still marks the calling test as failed.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    return !r.translated_call.regs.zf;
}

// The name becomes the test's suffix, so it must be unique within the suite and use only letters
// and digits.
struct SpellCase {
    const char* name;
    uint8_t spell;
    Place place;
    bool effect;
};

class SpellTest : public testing::TestWithParam<SpellCase> {};

TEST_P(SpellTest, AnswersInZ) {
    const SpellCase& c = GetParam();
    EXPECT_EQ(takes_effect(SPELL_TEST, c.spell, c.place), c.effect);
}

Place at(uint8_t group, uint8_t number, uint8_t special = 0) {
    Place p;
    p.group = group, p.number = number, p.special = special;
    return p;
}
// Group 0x14 has area byte 0x01, so it is no world map. That lets the same builder serve the
// ward's failing case as well as the glow's.
Place lit(uint8_t mode) {
    Place p = at(0x14, 0);
    p.light = mode;
    return p;
}
// Purge needs both bit 6 of the status and a living target: 0x40 with 9 hit points passes, 0xBF
// (every bit but 6) fails, and 0xC0 with 0 hit points fails too.
Place target(uint8_t hit_points, uint8_t status = 0) {
    Place p;
    p.hit_points = hit_points, p.status = status;
    return p;
}
// The cases use 0x80 and 0x7F, the values on either side of the point where bit 7 becomes set.
Place facing(uint8_t pending) {
    Place p;
    p.pending = pending;
    return p;
}

// For example, spell 0x08 has kind 1, whose jump table entry at 0x681B is 0x682D. Group 0x01 has
// area byte 0x04 and not the world maps' 0x02, so the answer is Z and the case expects false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpellTest,
    testing::Values(
        // kind 0: everywhere
        SpellCase{"RecallAnywhere", 0x07, at(0x18, 2), true}, SpellCase{"BattleSpellAnywhere", 0x00, at(0x00, 0), true},
        // kind 1: the world maps only
        SpellCase{"WardOnWorldMap", 0x08, at(0x00, 0), true}, SpellCase{"WardOnSecondWorldMap", 0x1C, at(0x34, 0), true},
        SpellCase{"WardInTown", 0x08, at(0x01, 0), false}, SpellCase{"WardInCave", 0x1C, at(0x14, 0), false},
        SpellCase{"WardOnLastGroup", 0x1C, at(0x35, 0), false}, SpellCase{"WardInTower", 0x08, at(0x18, 0), false}, SpellCase{"WardOnDarkMap", 0x08, lit(1), false},
        // kind 2: an object waits for the spell
        SpellCase{"RevealFacingObject", 0x1E, facing(0x80), true},
        SpellCase{"RevealNothingInFront", 0x1E, facing(0x7F), false},
        // kind 3: a dark map
        SpellCase{"GlowOnLitMap", 0x09, lit(0), false}, SpellCase{"GlowOnDarkMap", 0x09, lit(1), true},
        SpellCase{"GlowWhileBurning", 0x09, lit(2), true},
        // kind 4: the place test
        SpellCase{"EgressBattleGroupMap0", 0x06, at(0x30, 0), false},
        SpellCase{"EgressBattleGroupMap3", 0x06, at(0x30, 3), true},
        SpellCase{"EgressBattleMapWithoutBattle", 0x1A, at(0x30, 6, 0), true},
        SpellCase{"EgressBattleMapDuringBattle", 0x1A, at(0x30, 6, 1), false},
        SpellCase{"EgressCave", 0x06, at(0x14, 0), true}, SpellCase{"EgressWorldMap", 0x06, at(0x00, 0), false},
        SpellCase{"EgressTower", 0x1A, at(0x18, 0), false}, SpellCase{"EgressGroup33Map1", 0x1A, at(0x33, 1), true},
        // kinds 6-8: the target
        SpellCase{"MendLivingTarget", 0x15, target(5), true}, SpellCase{"MendFallenTarget", 0x15, target(0), false},
        SpellCase{"RestoreFallenTarget", 0x16, target(0), false}, SpellCase{"RenewFallenTarget", 0x17, target(0), false},
        SpellCase{"RenewLivingTarget", 0x17, target(1), true}, SpellCase{"RaiseFallenTarget", 0x1F, target(0, 0x80), true},
        SpellCase{"RaiseLivingTarget", 0x1F, target(9), false}, SpellCase{"PurgeAilingTarget", 0x19, target(9, 0x40), true},
        SpellCase{"PurgeHealthyTarget", 0x19, target(9, 0xBF), false},
        SpellCase{"PurgeFallenAilingTarget", 0x19, target(0, 0xC0), false}),
    [](const testing::TestParamInfo<SpellCase>& i) { return std::string(i.param.name); });

// The maps of the place test's own list fail; their neighbours pass.
TEST(PlaceTest, ListedMapsFailTheirNeighboursPass) {
    // These groups all have area byte 0x01, which passes by itself, so a failure here comes from
    // the map number. Each number plus one must stay off the list, or the neighbour check breaks.
    const std::vector<std::pair<uint8_t, uint8_t>> fails = {{0x26, 0}, {0x29, 5}, {0x2A, 6}, {0x2B, 6}, {0x2D, 0},
                                                            {0x2E, 7}, {0x30, 0}, {0x33, 0}, {0x33, 8}};
    for (const auto& [group, number] : fails) {
        EXPECT_FALSE(takes_effect(PLACE_TEST, 0, at(group, number))) << std::hex << int(group) << ":" << int(number);
        EXPECT_TRUE(takes_effect(PLACE_TEST, 0, at(group, uint8_t(number + 1))))
            << std::hex << int(group) << ":" << int(number + 1);
    }
    // 0x14 and 0x17 are the two ends of the first range with area byte 0x01, and 0x25 starts the
    // second.
    for (uint8_t group : {0x14, 0x17, 0x25, 0x2C, 0x32}) EXPECT_TRUE(takes_effect(PLACE_TEST, 0, at(group, 0)));
    // Places of no listed group pass whatever their map.
    for (uint8_t number : {2, 12, 21, 24}) EXPECT_TRUE(takes_effect(PLACE_TEST, 0, at(0x28, number))) << int(number);
    EXPECT_TRUE(takes_effect(PLACE_TEST, 0, at(0x26, 14)));
    // These groups have area bytes 0x02, 0x04 or 0x08, and include both ends of the 0x08 range,
    // 0x18 and 0x24.
    for (uint8_t group : {0x00, 0x01, 0x13, 0x18, 0x24, 0x34, 0x35}) EXPECT_FALSE(takes_effect(PLACE_TEST, 0, at(group, 1)));
}

// This is the routine of kind 5, which none of the 32 spells has, so the dispatcher cases above
// cannot reach it and it is called directly.
TEST(OutsidePlaces, PassesWhereThePlaceTestFailsButNotAtTheBattleMap) {
    EXPECT_TRUE(takes_effect(OUTSIDE_PLACES, 0, at(0x00, 0)));
    EXPECT_FALSE(takes_effect(OUTSIDE_PLACES, 0, at(0x14, 0)));
    EXPECT_TRUE(takes_effect(OUTSIDE_PLACES, 0, at(0x30, 0))) << "a listed map of the battle group";
    EXPECT_FALSE(takes_effect(OUTSIDE_PLACES, 0, at(0x30, 6, 0))) << "the place test passes there";
    EXPECT_FALSE(takes_effect(OUTSIDE_PLACES, 0, at(0x30, 6, 1))) << "both fail during the battle";
    EXPECT_FALSE(takes_effect(OUTSIDE_PLACES, 0, at(0x30, 5, 1))) << "the place test passes at the group's other maps";
}

TEST(AlwaysTest, AnswersNZWithTheJumpTablesLowByte) {
    // 0x2B is the low byte of 0x682B, the routine's own address; the next check confirms that the
    // image stores it first in the jump table.
    EXPECT_TRUE(takes_effect(ALWAYS, 0x2B, Place{}));
    EXPECT_EQ(rom_byte(GuestMachine(GuestPath::Translated), BANK, 0x6819), 0x2B) << "the table's first word";
}

TEST(FallenTest, ZWhileAliveNZWhenFallen) {
    for (uint8_t hp : {0, 1, 200}) {
        Place p = target(hp);
        // Must match the 2 passed in A. With another target, prepare would write the hit points to
        // a different record and member 2 would stay at 0 from the cleared RAM.
        p.target = 2;
        EXPECT_EQ(takes_effect(FALLEN_TEST, 2, p), hp == 0) << int(hp);
    }
}

TEST(SpellTables, AreaBytesAndKindsInFull) {
    GuestMachine m(GuestPath::Translated);
    for (int group = 0; group < 0x36; ++group) {
        // The order of the conditions matters: 0, 0x34 and 0x35 are picked out before the ranges
        // that would otherwise claim them. Group 0x18 falls through to 0x08.
        const uint8_t want = group == 0 || group == 0x34 ? 0x02
                             : group <= 0x13 || group == 0x35 ? 0x04
                             : group <= 0x17 ? 0x01
                             : group <= 0x24 ? 0x08
                                             : 0x01;
        EXPECT_EQ(rom_byte(m, BANK, uint16_t(AREA_TABLE + group)), want) << std::hex << group;
    }
    const uint8_t kinds[32] = {0, 0, 0, 0, 0, 0, 4, 0, 1, 3, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0, 6, 6, 6, 0, 8, 4, 0, 1, 0, 2, 7};
    for (int spell = 0; spell < 32; ++spell)
        EXPECT_EQ(rom_byte(m, BANK, uint16_t(KIND_TABLE + spell)), kinds[spell]) << std::hex << spell;
    // Indexed by kind, stored low byte first: kind 5 is read from 0x6823 and 0x6824. The nine
    // words end at 0x682A, just before the first routine.
    const uint16_t tests[9] = {0x682B, 0x682D, 0x683A, 0x6840, 0x6848, 0x68AD, 0x68CE, 0x68D4, 0x68DA};
    EXPECT_EQ(rom_byte(m, BANK, 0x6818), 0xC7) << "rst $00 right before the kinds' table";
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(rom_byte(m, BANK, uint16_t(0x6819 + 2 * kind)) | rom_byte(m, BANK, uint16_t(0x681A + 2 * kind)) << 8,
                  tests[kind])
            << kind;
}

}  // namespace
