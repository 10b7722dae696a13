// The random-encounter check of bank $30 on both paths, with the random byte
// forced through the generator state: the counter, the rates and spans, the
// halved zone 0, the ward; the zone look-up of the world maps, the sea, map
// group $34 and the other groups' maps; the level test against the zone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "random_draws.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

constexpr uint8_t BANK = 0x30;
constexpr uint16_t ENCOUNTER_CHECK = 0x4001, LEVEL_TEST = 0x40F0, ZONE_LOOKUP = 0x411B;

constexpr uint16_t ENCOUNTER_COUNTER = 0xC9D8, ENCOUNTER_WARD = 0xC9D9, ZONE_INDEX = 0xC9DA, ENCOUNTER_ZONE = 0xC9DB,
                   TERRAIN_TYPE = 0xC9DC, ENCOUNTER_LEVEL = 0xC9DD, FIRST_MEMBER_LEVEL = 0xC9E0 + 8,
                   GAME_SELECT = 0xC8EA, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924;
constexpr uint16_t PLAYER_X = 0xFF92, PLAYER_Y = 0xFF95, MATH_SCRATCH = 0xFFCD, SPAN = 0xFFCF;

constexpr uint16_t WORLD_GRID_1 = 0x6BD7, WORLD_GRID_2 = 0x6C17, SEA_GRID = 0x6D17;

constexpr uint8_t UNTOUCHED = 0x5A;  // put into the outputs that a case must leave alone
constexpr int NO_DRAW = -1;

uint8_t rom_byte(uint16_t address) { return rom_data[BANK * 0x4000 + (address - 0x4000)]; }

// Where the player stands and which game runs.
struct Place {
    uint8_t game, group, map;
    uint8_t row, column;   // the square: the high bytes of player_y and player_x
    uint8_t x_low = 0x80;  // the low byte of player_x
};

void put_place(GuestMachine& m, const Place& p, uint8_t terrain) {
    m.write8(GAME_SELECT, p.game), m.write8(MAP_GROUP, p.group), m.write8(MAP_NUMBER, p.map);
    m.write8(PLAYER_X, p.x_low), m.write8(PLAYER_X + 1, p.column);
    m.write8(PLAYER_Y, 0x80), m.write8(PLAYER_Y + 1, p.row);
    m.write8(TERRAIN_TYPE, terrain);
}

struct CheckCase {
    const char* name;
    Place place;
    uint8_t terrain, counter, ward, level;
    int byte;  // the random byte forced, or NO_DRAW when the check must not draw
    uint8_t result, counter_after, zone;
    int zone_index = -1;       // -1: left alone
    int encounter_level = -1;  // -1: left alone (the level test did not run)
    int span = -1;             // -1: left alone
};

RngSeed seed_for_byte(int byte) {
    return byte == NO_DRAW ? RngSeed{{0x12, 0x34, 0x56, 0x78}, 0x0102}
                           : rng_seed_for({random_byte(uint8_t(byte), uint8_t(byte))});
}

void prepare_check(GuestMachine& m, const Place& place, uint8_t terrain, uint8_t counter, uint8_t ward, uint8_t level,
                   const RngSeed& seed) {
    put_place(m, place, terrain);
    m.write8(ENCOUNTER_COUNTER, counter), m.write8(ENCOUNTER_WARD, ward), m.write8(FIRST_MEMBER_LEVEL, level);
    m.write8(ZONE_INDEX, UNTOUCHED), m.write8(ENCOUNTER_LEVEL, UNTOUCHED), m.write8(SPAN, UNTOUCHED);
    m.write8(MATH_SCRATCH, UNTOUCHED);
    set_rng_state(m, seed);
}

class EncounterCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(EncounterCheck, AnswersCountsAndNamesTheZone) {
    const CheckCase& k = GetParam();
    const RngSeed seed = seed_for_byte(k.byte);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, ENCOUNTER_CHECK, [&](GuestMachine& m) {
        prepare_check(m, k.place, k.terrain, k.counter, k.ward, k.level, seed);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MATH_SCRATCH), k.result);
    EXPECT_EQ(r.translated_call.regs.a, k.result);
    EXPECT_EQ(m.read8(ENCOUNTER_COUNTER), k.counter_after);
    EXPECT_EQ(m.read8(ENCOUNTER_ZONE), k.zone);
    EXPECT_EQ(m.read8(ZONE_INDEX), k.zone_index < 0 ? UNTOUCHED : k.zone_index);
    EXPECT_EQ(m.read8(ENCOUNTER_LEVEL), k.encounter_level < 0 ? UNTOUCHED : k.encounter_level);
    EXPECT_EQ(m.read8(SPAN), k.span < 0 ? UNTOUCHED : k.span);
    EXPECT_EQ(rng_state_of(m), rng_after(seed, k.byte == NO_DRAW ? 0 : 1)) << "the number of random draws";
}

// First game, world map: square (0, 0) is zone 3 (level 3), square (2, 2)
// zone 0; terrain 2 has the rate 12 (span 21), so counter 12 gives E = 9.
constexpr Place WORLD_1{0, 0x00, 0, 0, 0}, WORLD_1_ZONE_0{0, 0x00, 0, 2, 2};

INSTANTIATE_TEST_SUITE_P(
    Cases, EncounterCheck,
    testing::Values(
        // The counter
        CheckCase{"CounterZeroNeverFights", WORLD_1, 2, 0, 0, 0, NO_DRAW, 0, 2, 0x03, 0, -1, 21},
        CheckCase{"CounterRisesTo250", WORLD_1, 2, 248, 0, 0, 48, 0, 250, 0x03, 0, -1, 21},
        CheckCase{"CounterStaysAt250", WORLD_1, 2, 250, 0, 0, 48, 0, 250, 0x03, 0, -1, 21},
        CheckCase{"CounterAt249StaysThere", WORLD_1, 2, 249, 0, 0, 48, 0, 249, 0x03, 0, -1, 21},
        CheckCase{"ByteBelowTheRateFights", WORLD_1, 2, 12, 0, 0, 8, 1, 12, 0x03, 0, -1, 21},
        CheckCase{"ByteEqualToTheRateDoesNot", WORLD_1, 2, 12, 0, 0, 9, 0, 14, 0x03, 0, -1, 21},
        // Terrain 3 (R = 5, S = 51), counter 60: E = C + C / 2 = 7, rounded down
        CheckCase{"OddRateAboveTheSpanMisses", WORLD_1, 3, 60, 0, 0, 7, 0, 62, 0x03, 0, -1, 51},
        // No rate, no zone: no draw, the counter still rises
        CheckCase{"TerrainOfRateZero", WORLD_1, 0, 12, 0, 0, NO_DRAW, 0, 14, 0x03, 0},
        CheckCase{"NoZoneInTheBottomRow", {1, 0x00, 0, 15, 3}, 2, 12, 0, 0, NO_DRAW, 0, 14, 0xFF, 0xF3},
        CheckCase{"NoZoneOnTheMap", {0, 0x2D, 0, 0, 0}, 2, 12, 0, 0, NO_DRAW, 0, 14, 0xFF},
        // Zone 0 of the first game halves C (6: E = 5 at counter 12), but S
        // stays 21 (counter 22 gives C + C / 2 = 9, not 5 as with S = 42)
        CheckCase{"ZoneZeroHalvedFights", WORLD_1_ZONE_0, 2, 12, 0, 0, 4, 1, 12, 0x00, 18, -1, 21},
        CheckCase{"ZoneZeroHalvedMisses", WORLD_1_ZONE_0, 2, 12, 0, 0, 5, 0, 14, 0x00, 18, -1, 21},
        CheckCase{"ZoneZeroSpanFromTheFullRate", WORLD_1_ZONE_0, 2, 22, 0, 0, 8, 1, 22, 0x00, 18, -1, 21},
        // Second game: terrain 4 has the rate 7 (span 36); zone 0 keeps it
        // whole (E = 6 at counter 12; halved it would be 3)
        CheckCase{"SecondGameZoneZeroNotHalved", {1, 0x00, 0, 6, 6}, 4, 12, 0, 0, 5, 1, 12, 0x00, 0x66, -1, 36},
        // The ward: level L + 5 is spared, L + 4 fights; bit 7 alone is no ward
        CheckCase{"WardSparesLevelPlusFive", WORLD_1, 2, 12, 0x7F, 8, 0, 0, 14, 0x03, 0, 3, 21},
        CheckCase{"WardLetsLevelPlusFourFight", WORLD_1, 2, 12, 0x7F, 7, 0, 1, 12, 0x03, 0, 3, 21},
        CheckCase{"WardBitSevenAloneIsNone", WORLD_1, 2, 12, 0x80, 40, 0, 1, 12, 0x03, 0, -1, 21},
        CheckCase{"WardOnGroup34Spares", {1, 0x34, 0, 0, 0}, 0, 12, 0xFF, 0x21, 0, 0, 14, 0x33, 0, 0x1C, 42},
        CheckCase{"WardOnGroup34LevelPlusFour", {1, 0x34, 0, 0, 0}, 0, 12, 0xFF, 0x20, 0, 1, 12, 0x33, 0, 0x1C, 42},
        CheckCase{"WardIgnoredOnOtherGroups", {0, 0x28, 0, 0, 0}, 0, 12, 0xFF, 100, 0, 1, 12, 0x10, -1, -1, 42},
        // Second game, square (14, 15): its leftmost 16 pixels read square (14, 14)
        CheckCase{"SplitSquareLowByte0", {1, 0x00, 0, 14, 15, 0}, 2, 12, 0, 0, 0xFF, 0, 14, 0x01, 0xEE, -1, 36},
        CheckCase{"SplitSquareLowByte15", {1, 0x00, 0, 14, 15, 15}, 2, 12, 0, 0, 0xFF, 0, 14, 0x01, 0xEE, -1, 36},
        CheckCase{"SplitSquareLowByte16", {1, 0x00, 0, 14, 15, 16}, 2, 12, 0, 0, 0xFF, 0, 14, 0x23, 0xEF, -1, 36},
        // Terrain 1 reads the sea grid (square (0, 0) holds 3; rate 3, E = 3)
        CheckCase{"SeaZone", {1, 0x00, 0, 0, 0}, 1, 12, 0, 0, 2, 1, 12, 0x3F, 0x00, -1, 85},
        CheckCase{"SeaTerrainInTheFirstGameIsLand", WORLD_1, 1, 12, 0, 0, NO_DRAW, 0, 14, 0x03, 0},
        // Group $34: its own grid, 5 squares a row, the rate 6 whatever the terrain
        CheckCase{"Group34Row2", {0, 0x34, 0, 2, 2}, 2, 12, 0, 0, 0xFF, 0, 14, 0x32, 12, -1, 42},
        CheckCase{"Group34Row0", {0, 0x34, 0, 0, 4}, 11, 12, 0, 0, 0xFF, 0, 14, 0x33, 4, -1, 42},
        CheckCase{"Group34Row1Column3", {0, 0x34, 0, 1, 3}, 2, 12, 0, 0, 0xFF, 0, 14, 0x33, 8, -1, 42},
        // The listed groups' maps
        CheckCase{"Group07Map0", {0, 0x07, 0, 0, 0}, 2, 12, 0, 0, 0xFF, 0, 14, 0x0D, -1, -1, 42},
        CheckCase{"Group28Map5", {0, 0x28, 5, 0, 0}, 2, 12, 0, 0, 0xFF, 0, 14, 0x12, -1, -1, 42},
        CheckCase{"Group2DMap3", {1, 0x2D, 3, 0, 0}, 2, 12, 0, 0, 0xFF, 0, 14, 0x1C, -1, -1, 42},
        CheckCase{"Group2DMap7", {1, 0x2D, 7, 0, 0}, 2, 12, 0, 0, NO_DRAW, 0, 14, 0xFF},
        CheckCase{"Group33Map8", {1, 0x33, 8, 0, 0}, 2, 12, 0, 0, 0xFF, 0, 14, 0x1F, -1, -1, 42}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Every one of the ward's bits 0-6 alone wards (the field counts the ward
// down through them): level L + 5 is spared.
TEST(EncounterCheck, EachWardBitAloneWards) {
    for (int bit = 0; bit < 7; ++bit) {
        SCOPED_TRACE("ward bit " + std::to_string(bit));
        const RngSeed seed = seed_for_byte(0);
        GuestCallOnBothPaths r = call_on_both_paths(BANK, ENCOUNTER_CHECK, [&](GuestMachine& m) {
            prepare_check(m, WORLD_1, 2, 12, uint8_t(1 << bit), 8, seed);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0);
        EXPECT_EQ(r.translated.read8(ENCOUNTER_COUNTER), 14);
        EXPECT_EQ(r.translated.read8(ENCOUNTER_LEVEL), 3) << "the level test ran";
    }
}

// The chances per step that the game's rules give, as E out of 256, for the
// first game's terrain 2 away from zone 0 (R = 12, S = 21) and for any map
// group other than the world map (R = 6, S = 42), at every counter: for the
// even counters these are the game's list of odds; at the odd ones the span
// bounds S, 2S and 3S and the counter ranges 1-3, 4-7 and 8-10 show.
int world_terrain_2_rate(int n) {
    if (n <= 3) return 3;
    if (n <= 7) return 1;
    if (n <= 10) return 5;
    if (n <= 20) return 9;
    if (n <= 41) return 18;
    if (n <= 62) return 24;
    return 48;
}

int map_rate(int n) {
    if (n <= 7) return 1;
    if (n <= 10) return 3;
    if (n <= 41) return 5;
    if (n <= 83) return 9;
    if (n <= 125) return 12;
    return 24;
}

struct OddsCase {
    const char* name;
    Place place;
    int (*rate)(int);
};

class EncounterOdds : public testing::TestWithParam<OddsCase> {};

TEST_P(EncounterOdds, ByteBelowTheRateFightsAndTheRateItselfDoesNot) {
    const OddsCase& k = GetParam();
    GuestMachinePair pair;
    for (int n = 1; n <= 250; ++n) {
        const int e = k.rate(n);
        for (int byte : {e - 1, e}) {
            const RngSeed seed = seed_for_byte(byte);
            pair.both([&](GuestMachine& m) { prepare_check(m, k.place, 2, uint8_t(n), 0, 0, seed); });
            const GuestCallPair r = pair.call(BANK, ENCOUNTER_CHECK);
            ASSERT_EQ(r.difference, "") << "counter " << n << ", byte " << byte;
            EXPECT_EQ(pair.translated.read8(MATH_SCRATCH), byte < e ? 1 : 0) << "counter " << n << ", byte " << byte;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, EncounterOdds,
                         testing::Values(OddsCase{"FirstWorldTerrain2", WORLD_1, world_terrain_2_rate},
                                         OddsCase{"AnyOtherGroup", {0, 0x28, 0, 0, 0}, map_rate}),
                         [](const testing::TestParamInfo<OddsCase>& info) { return std::string(info.param.name); });

struct LevelCase {
    const char* name;
    uint8_t game, zone, level;
    uint8_t zone_level, result;
};

class LevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelTest, ComparesTheFirstMemberWithTheZonePlusFive) {
    const LevelCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, LEVEL_TEST, [&](GuestMachine& m) {
        m.write8(GAME_SELECT, k.game), m.write8(ENCOUNTER_ZONE, k.zone), m.write8(FIRST_MEMBER_LEVEL, k.level);
        m.write8(0xC9E0 + 42 + 8, 99);  // the second record's level plays no part
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(ENCOUNTER_LEVEL), k.zone_level);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.result);
    EXPECT_EQ(r.translated_call.regs.a, k.result);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, LevelTest,
    testing::Values(LevelCase{"FirstGameBelow", 0, 0x03, 7, 3, 0}, LevelCase{"FirstGameAtPlusFive", 0, 0x03, 8, 3, 1},
                    LevelCase{"FirstGameLastZone", 0, 0x13, 10, 5, 1}, LevelCase{"FirstGameLastZoneBelow", 0, 0x13, 9, 5, 0},
                    LevelCase{"SecondGameBelow", 1, 0x3F, 0x18, 0x14, 0},
                    LevelCase{"SecondGameAtPlusFive", 1, 0x3F, 0x19, 0x14, 1},
                    LevelCase{"SecondGameZoneZero", 1, 0x00, 5, 0, 1}, LevelCase{"FarAbove", 1, 0x31, 0xFE, 0x1C, 1}),
    [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// The look-up alone over every square of both worlds (land and sea), with
// high bytes past the grid's size wrapping onto it: A and encounter_zone are
// the grid's byte, zone_index its index.
TEST(ZoneLookup, EverySquareOfBothWorlds) {
    struct World {
        uint8_t game, terrain, size;
        uint16_t grid;
        uint8_t added;
    };
    const World worlds[] = {{0, 2, 8, WORLD_GRID_1, 0}, {1, 2, 16, WORLD_GRID_2, 0}, {1, 1, 16, SEA_GRID, 0x3C}};
    GuestMachinePair pair;
    for (const World& w : worlds) {
        for (unsigned row = 0; row < w.size; ++row) {
            for (unsigned column = 0; column < w.size; ++column) {
                // The square as given, and once more with the high bytes a grid further on.
                for (unsigned wrap : {0u, w.size == 8 ? 8u : 16u}) {
                    const Place p{w.game, 0x00, 0, uint8_t(row + wrap), uint8_t(column + wrap), 0x40};
                    pair.both([&](GuestMachine& m) { put_place(m, p, w.terrain); });
                    const GuestCallPair r = pair.call(BANK, ZONE_LOOKUP);
                    const unsigned index = row * w.size + column;
                    const std::string where = "game " + std::to_string(w.game) + " terrain " +
                                              std::to_string(w.terrain) + " square " + std::to_string(index);
                    ASSERT_EQ(r.difference, "") << where;
                    const uint8_t zone = uint8_t(rom_byte(uint16_t(w.grid + index)) + w.added);
                    EXPECT_EQ(r.translated.regs.a, zone) << where;
                    EXPECT_EQ(pair.translated.read8(ENCOUNTER_ZONE), zone) << where;
                    EXPECT_EQ(pair.translated.read8(ZONE_INDEX), index) << where;
                }
            }
        }
    }
}

}  // namespace
