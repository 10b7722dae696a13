// The save-record menu's battle tool run frame by frame: the game and zone
// fields, the special enemies past the ordinary zones, the start of the
// battle state and the refusal of a zone without enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "record_menu_fixture.h"

namespace {

using namespace quillfire_test;
using namespace record_menu_fixture;

// Drives the battle tool by writing its work cells, running single frames with chosen buttons, and
// reading back the state, sound and video memory that result. `BattleTool` enters the tool before
// each test, and the parameterised fixtures derive from it, so each case starts from a fresh
// entry. The two bytes at `WORK` hold the chosen game and zone, and `CURSOR` selects which of them
// the directions change. Pressing A then leads to a special battle, an ordinary encounter or a
// refusal, depending on that pair.
constexpr uint8_t BATTLE_TOOL = 3;
constexpr uint16_t GAME_SELECT = 0xC8EA, ENCOUNTER_ZONE = 0xC9DB, TERRAIN = 0xC9DC, BATTLE_KIND = 0xD2B4;
// The slots lie 18 bytes apart, so slot 1 starts at $D343. The $340 bytes compared from
// `WINDOW_TILES` end at $97FF, just before the tile map at $9800.
constexpr uint16_t SLOTS = 0xD331, FADE_STATE = 0xC834, WINDOW_TILES = 0x94C0;

class BattleTool : public RecordMenu {
  protected:
    // A fatal failure while entering ends `SetUp` as failed, and googletest then skips the test
    // body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter(BATTLE_TOOL)); }
};

TEST_F(BattleTool, SetUpShowsTheLabelBlock) {
    std::vector<uint8_t> row = vram(m(), 0x9863, 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(row[i], 0x12 + i);
    // The label is 4 rows of 11 consecutive tiles, with map rows 32 bytes apart. Its last tile is
    // number 3 * 11 + 10 = 43, so $12 + 43 = $3D.
    EXPECT_EQ(vram(m(), 0x9863 + 3 * 32, 11)[10], 0x12 + 43);
    EXPECT_EQ(m().read(WORK, 2), (std::vector<uint8_t>{0, 0}));
}

struct WrapCase {
    const char* name;
    // Starting values: `cursor` 0 is the game field, 1 the zone field.
    uint8_t game, zone, cursor, repeat;
    uint8_t game_after, zone_after;
};

class BattleToolWrap : public BattleTool, public testing::WithParamInterface<WrapCase> {};

TEST_P(BattleToolWrap, StepsTheCursorFieldWithWrap) {
    const WrapCase& wc = GetParam();
    set(WORK, wc.game);
    set(WORK + 1, wc.zone);
    set(CURSOR, wc.cursor);
    ASSERT_NO_FATAL_FAILURE(frame(0, wc.repeat));
    EXPECT_EQ(m().read8(WORK), wc.game_after);
    EXPECT_EQ(m().read8(WORK + 1), wc.zone_after);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

// The last zone is 21 in the first game and 68 in the second. With only two games, left and right
// both switch to the other one, and the zone is cut to the new game's limit: 60 becomes 21, while
// 21 stays.
INSTANTIATE_TEST_SUITE_P(Fields, BattleToolWrap,
                         testing::Values(WrapCase{"GameLeftFromZero", 0, 5, 0, LEFT, 1, 5},
                                         WrapCase{"GameRightFromOne", 1, 5, 0, RIGHT, 0, 5},
                                         WrapCase{"FirstGameZoneLeftFromZero", 0, 0, 1, LEFT, 0, 21},
                                         WrapCase{"FirstGameZoneRightFrom21", 0, 21, 1, RIGHT, 0, 0},
                                         WrapCase{"SecondGameZoneLeftFromZero", 1, 0, 1, LEFT, 1, 68},
                                         WrapCase{"SecondGameZoneRightFrom68", 1, 68, 1, RIGHT, 1, 0},
                                         WrapCase{"GameChangeClampsTheZone", 1, 60, 0, RIGHT, 0, 21},
                                         WrapCase{"GameChangeKeepsAZoneInRange", 1, 21, 0, LEFT, 0, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTool, UpAndDownSwapTheFieldAndTheCursorFieldBlinks) {
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    // The cursor is left on the zone field, which the blink checks below depend on.
    EXPECT_EQ(m().read8(CURSOR), 1);
    set(WORK, 1);
    set(WORK + 1, 0x3C);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x00));
    // Each value shows as two hex digits, and a digit's tile is the digit plus one, leaving tile 0
    // as the blank. Game $01 gives $01 $02, and zone $3C gives $04 $0D.
    EXPECT_EQ(vram(m(), 0x98AC, 2), (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(vram(m(), 0x98CC, 2), (std::vector<uint8_t>{0x00, 0x00})) << "cursor field blank";
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x08));
    EXPECT_EQ(vram(m(), 0x98CC, 2), (std::vector<uint8_t>{0x04, 0x0D}));
}

struct SpecialCase {
    const char* name;
    uint8_t game, zone, type;
};

class BattleToolSpecial : public BattleTool, public testing::WithParamInterface<SpecialCase> {};

TEST_P(BattleToolSpecial, StartsABattleAgainstOneSpecialEnemy) {
    const SpecialCase& sc = GetParam();
    set(WORK, sc.game);
    set(WORK + 1, sc.zone);
    set(TERRAIN, 9);
    set(FADE_STATE, 0x5A);
    // Taken before the A press as the reference for the unpacking check. The terrain and fade
    // cells were preset to 9 and $5A so that clearing the one and leaving the other alone can both
    // be seen.
    const std::vector<uint8_t> before = vram(m(), WINDOW_TILES, 0x340);
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    EXPECT_EQ(m().read8(GAME_STATE), 3);
    EXPECT_EQ(m().read8(MODE_STATE), BATTLE_TOOL);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(GAME_SELECT), sc.game);
    EXPECT_EQ(m().read8(ENCOUNTER_ZONE), sc.zone);
    EXPECT_EQ(m().read8(TERRAIN), 0);
    EXPECT_EQ(m().read8(BATTLE_KIND), 1);
    EXPECT_EQ(m().read8(SLOTS), sc.type);
    // The first byte of each other slot must be $FF, so the special enemy stands alone.
    for (int s = 1; s < 8; ++s) EXPECT_EQ(m().read8(uint16_t(SLOTS + 18 * s)), 0xFF) << "slot " << s;
    EXPECT_EQ(m().read8(FADE_STATE), 0x5A) << "no fade";
    EXPECT_EQ(m().read8(SFX_REQUEST), 0) << "no sound";
    EXPECT_NE(vram(m(), WINDOW_TILES, 0x340), before) << "window tiles unpacked";
}

// The enemy type follows the zone by a fixed distance per game: zone 20 ($14) + $13 = $27 in the
// first, zone 64 ($40) + $36 = $76 in the second.
INSTANTIATE_TEST_SUITE_P(Zones, BattleToolSpecial,
                         testing::Values(SpecialCase{"FirstGameZone20", 0, 20, 0x27},
                                         SpecialCase{"FirstGameZone21", 0, 21, 0x28},
                                         SpecialCase{"SecondGameZone64", 1, 64, 0x76},
                                         SpecialCase{"SecondGameZone68", 1, 68, 0x7A}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTool, AClampedZoneGivesTheFirstGamesLastSpecialEnemy) {
    set(WORK, 1);
    set(WORK + 1, 60);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // A second frame shows that the clamped zone is what the battle start uses, not just what the
    // field displays.
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    EXPECT_EQ(m().read8(ENCOUNTER_ZONE), 21);
    EXPECT_EQ(m().read8(SLOTS), 0x28);
    EXPECT_EQ(m().read8(GAME_STATE), 3);
}

struct OrdinaryCase {
    const char* name;
    uint8_t game, zone;
};

class BattleToolOrdinary : public BattleTool, public testing::WithParamInterface<OrdinaryCase> {};

TEST_P(BattleToolOrdinary, StartsTheZonesFieldEncounter) {
    const OrdinaryCase& oc = GetParam();
    set(WORK, oc.game);
    set(WORK + 1, oc.zone);
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    EXPECT_EQ(m().read8(GAME_STATE), 3);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(BATTLE_KIND), 0);
    const uint8_t type = m().read8(SLOTS);
    // Only the range is checked, not a particular enemy; 122 is $7A, the type of the second game's
    // last special zone.
    EXPECT_TRUE(type >= 1 && type <= 122) << "type " << int(type);
}

// Both ends of the ordinary zones: 0 to 19 in the first game, 0 to $3E in the second, whose zone
// $3F is the refused one.
INSTANTIATE_TEST_SUITE_P(Zones, BattleToolOrdinary,
                         testing::Values(OrdinaryCase{"FirstGameZone0", 0, 0},
                                         OrdinaryCase{"FirstGameZone19", 0, 19},
                                         OrdinaryCase{"SecondGameZone0", 1, 0},
                                         OrdinaryCase{"SecondGameZone63Below", 1, 0x3E}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTool, AZoneWithoutEnemiesIsRefused) {
    set(WORK, 1);
    set(WORK + 1, 0x3F);
    const std::vector<uint8_t> before = vram(m(), WINDOW_TILES, 0x340);
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    EXPECT_EQ(m().read8(SFX_REQUEST), REFUSED);
    // The state stays 4 and the exit flag 0, where a started battle gives 3 and 1.
    EXPECT_EQ(m().read8(GAME_STATE), 4);
    EXPECT_EQ(m().read8(MODE_STATE), BATTLE_TOOL);
    EXPECT_EQ(m().read8(STATE_EXIT), 0);
    EXPECT_EQ(vram(m(), WINDOW_TILES, 0x340), before) << "nothing unpacked";
}

TEST_F(BattleTool, BGoesBackToTheEntryList) {
    ASSERT_NO_FATAL_FAILURE(frame(B, B));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(GAME_STATE), 4);
    // The exit flag is also set when only the menu's mode changes, so it must be read together
    // with `GAME_STATE`, still 4 here.
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

}  // namespace
