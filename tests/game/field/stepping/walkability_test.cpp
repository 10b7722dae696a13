// Walkability (01:62A2, 01:62D5, 01:6301) and the player cell (01:61DF) on
// both paths: the walk tables as the image holds them, the on-foot and
// aboard rules on the test map of group 2 and on both world maps, the fixed
// world cells with their flags set and clear, and the cell of a position.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// --- the tables -----------------------------------------------------------

TEST(WalkTables, WorldTableCountsAndTheBlocksItNames) {
    // Counting every value pins the whole distribution: 96 + 19 + 11 + 48 + 82 = 256, so a block
    // whose byte changed to another value would upset two counts, and a new value would add an
    // entry to the map.
    std::map<uint8_t, int> counts;
    for (int b = 0; b < 256; ++b) {
        const uint8_t v = walk_byte(true, uint8_t(b));
        ++counts[v];
        EXPECT_EQ(v & 0x03, 0) << "block " << b;
    }
    EXPECT_EQ(counts, (std::map<uint8_t, int>{{0x40, 96}, {0x44, 19}, {0x60, 11}, {0x80, 48}, {0xC0, 82}}));
    EXPECT_EQ(walk_byte(true, 0x06), 0x40);
    EXPECT_EQ(walk_byte(true, 0x08), 0x80);
    EXPECT_EQ(walk_byte(true, 0x1D), 0x44);
    // These eleven blocks account for the full count of 0x60 above, so no other block in the world
    // table carries that byte.
    for (uint8_t b : {0x30, 0x74, 0x79, 0x7A, 0x7B, 0x7C, 0x82, 0x83, 0x84, 0xC2, 0xC3}) {
        EXPECT_EQ(walk_byte(true, b), 0x60) << "damaging block " << int(b);
    }
    EXPECT_EQ(walk_byte(true, 0x07), 0x80) << "the sea: open only aboard";
    // Bit 0x80 closes a block to walkers and bit 0x40 closes it to a party aboard. A byte of 0x40
    // is therefore open on foot only, 0x80 open aboard only, and 0xC0 closed to both.
    for (uint8_t b : {0x09, 0x0A}) EXPECT_EQ(walk_byte(true, b) & 0x80, 0) << "open on foot: " << int(b);
    for (uint8_t b : {0x0B, 0x0C}) EXPECT_EQ(walk_byte(true, b), 0x80) << "sea: " << int(b);
}

TEST(WalkTables, FieldTableByItsRanges) {
    for (int b = 0; b < 256; ++b) {
        uint8_t want = 0;
        if (b < 0x60) {
            // The range value comes first and the single blocks then override it. Block 0x04 ends
            // as 0x44 and 0x33 as 0x40, both open on foot, while their neighbours stay closed at
            // 0xC0.
            want = 0xC0;
            if (b == 0x04 || (b >= 0x09 && b <= 0x0D) || b == 0x0F) want = 0x44;
            if (b == 0x33 || b == 0x50) want = 0x40;
        } else if (b < 0x80) {
            want = 0x80;
        } else if (b < 0xB0) {
            want = 0xC0;
        } else if (b < 0xD0) {
            // Blocks 0xC1 and 0xC2 carry 0x10 and 0x08 in place of the range's 0x20. All three
            // bytes keep 0x40 set and 0x80 clear, so damaging floor can still be walked on.
            want = b == 0xC1 ? 0x50 : b == 0xC2 ? 0x48 : 0x60;
        } else {
            want = 0x40;
        }
        EXPECT_EQ(walk_byte(false, uint8_t(b)), want) << "block " << b;
    }
}

TEST(WalkTables, TheMapsOwnBlocksReadAsTheirSetsName) {
    for (uint8_t b : {0xD0, 0xD1, 0xD2, 0xD3}) EXPECT_EQ(walk_byte(false, b) & 0x80, 0) << "floor " << int(b);
    for (uint8_t b : {0x80, 0x81, 0x82, 0x83, 0x84}) EXPECT_EQ(walk_byte(false, b) & 0x80, 0x80) << "wall " << int(b);
}

// --- the walkability test -------------------------------------------------

struct WalkCase {
    const char* name;
    uint8_t game, group;
    uint8_t block;  // a cell holding it is probed
    bool aboard;
    // 0x0F means open and 0xFF closed. The first result follows the aboard state, the second
    // ignores it: a field floor probed while aboard gives 0xFF from the player rule and 0x0F from
    // the on-foot rule.
    uint8_t player_result, on_foot_result;  // of 01:62A2 and 01:62D5
};

class Walkability : public testing::TestWithParam<WalkCase> {};

void prepare_walk(GuestMachine& m, const WalkCase& w, std::pair<uint16_t, uint16_t> at) {
    fill_ram(m);
    set_up_map(m, w.game, w.group == 0 ? 0 : TEST_GROUP, 0);
    m.write8(MAP_GROUP, w.group);  // group $34 reads the test map through the world table
    // With every event flag clear no fixed world cell can take the place of the block under test,
    // so the probe reads what the map itself holds.
    m.fill(EVENT_FLAGS, 64, 0x00);
    m.write8(EXTRA_OBJECT_STATE, w.aboard ? 0x01 : 0x00);
    set_probe(m, at.first, at.second);
    // 0x5A is neither of the two results, so a routine that never wrote its answer could not pass
    // by luck.
    m.write8(PROBE_RESULT, 0x5A), m.write8(PROBE_TILE, 0x5A);
}

TEST_P(Walkability, PlayerAndOnFootRules) {
    const WalkCase& w = GetParam();
    // The world search may find no such cell and returns an optional, which the next check turns
    // into a clear failure. The test map's position is wrapped only to give both branches one
    // type.
    const auto at = w.group == 0 ? world_centre_of(w.game, w.block) : std::optional(test_map_centre_of(w.block));
    ASSERT_TRUE(at) << "no cell of block " << int(w.block);
    if (w.group != 0) {
        // Confirms that the chosen position really lies in a cell of the wanted block before any
        // result is judged. Sixteen position units make one cell.
        ASSERT_EQ(test_map_source().cell(at->first / 16, at->second / 16), w.block);
    }
    for (uint16_t entry : {uint16_t(0x62A2), uint16_t(0x62D5)}) {
        // The set-up runs afresh for each entry point, so the second routine cannot pass on a
        // result the first one left.
        GuestCallOnBothPaths r = call_on_both_paths(0x01, entry, [&](GuestMachine& m) { prepare_walk(m, w, *at); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(PROBE_TILE), w.block) << std::hex << entry;
        EXPECT_EQ(m.read8(PROBE_RESULT), entry == 0x62A2 ? w.player_result : w.on_foot_result) << std::hex << entry;
        // The probed position, low byte first, must come back unchanged from both routines.
        EXPECT_EQ(m.read(PROBE_POS, 4), (std::vector<uint8_t>{uint8_t(at->first), uint8_t(at->first >> 8),
                                                              uint8_t(at->second), uint8_t(at->second >> 8)}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Walkability,
    testing::Values(WalkCase{"FieldFloorOnFoot", 0, TEST_GROUP, 0xD0, false, 0x0F, 0x0F},
                    WalkCase{"FieldFloorAboard", 0, TEST_GROUP, 0xD0, true, 0xFF, 0x0F},
                    WalkCase{"FieldWallOnFoot", 0, TEST_GROUP, 0x80, false, 0xFF, 0xFF},
                    WalkCase{"Field80BlockOnFoot", 0, TEST_GROUP, 0x60, false, 0xFF, 0xFF},
                    WalkCase{"Field80BlockAboard", 0, TEST_GROUP, 0x60, true, 0x0F, 0xFF},
                    WalkCase{"Field44BlockAboard", 0, TEST_GROUP, 0x04, true, 0xFF, 0x0F},
                    WalkCase{"DamagingFloorOnFoot", 0, TEST_GROUP, 0xC1, false, 0x0F, 0x0F},
                    // the same test-map block $08 through the world table in group $34
                    WalkCase{"Group34UsesTheWorldTable", 0, 0x34, 0x08, false, 0xFF, 0xFF},
                    WalkCase{"Group34AboardOpen", 0, 0x34, 0x08, true, 0x0F, 0xFF},
                    WalkCase{"Group2SameBlockOpenAboardNot", 0, TEST_GROUP, 0x08, true, 0xFF, 0xFF},
                    WalkCase{"FirstWorldGround", 0, 0, 0x06, false, 0x0F, 0x0F},
                    WalkCase{"FirstWorldGroundAboard", 0, 0, 0x06, true, 0xFF, 0x0F},
                    WalkCase{"FirstWorldSeaOnFoot", 0, 0, 0x07, false, 0xFF, 0xFF},
                    WalkCase{"FirstWorldSeaAboard", 0, 0, 0x07, true, 0x0F, 0xFF},
                    WalkCase{"FirstWorldHills", 0, 0, 0x08, false, 0xFF, 0xFF},
                    WalkCase{"SecondWorldGround", 1, 0, 0x06, false, 0x0F, 0x0F},
                    WalkCase{"SecondWorldSeaAboard", 1, 0, 0x07, true, 0x0F, 0xFF}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// --- the fixed world cells ------------------------------------------------

struct FixedCase {
    const char* name;
    uint8_t game, group;
    std::vector<int> flags;  // set; every other flag clear
    uint16_t x, y;
    bool fixed;         // 01:6301 returns Z
    // Shows how far the routine got. The flag is tested first, the block is stored next, and the
    // position is compared last, so a set flag with a wrong position returns no match but still
    // leaves the block here.
    uint8_t tile_after;  // probe_tile after 01:6301 (0x5A: untouched)
};

class FixedCells : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedCells, MatchOnlyWithTheirFlagAndExactCentre) {
    const FixedCase& f = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6301, [&](GuestMachine& m) {
        fill_ram(m);
        // No map is loaded: the routine decides from the game, the group, the flags and the probed
        // position alone.
        m.write8(GAME_SELECT, f.game), m.write8(MAP_GROUP, f.group);
        m.fill(EVENT_FLAGS, 64, 0x00);
        for (int n : f.flags) set_flag(m, n, true);
        set_probe(m, f.x, f.y);
        m.write8(PROBE_TILE, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.zf, f.fixed);
    EXPECT_EQ(r.translated.read8(PROBE_TILE), f.tile_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FixedCells,
    testing::Values(FixedCase{"FirstGameFlagSet", 0, 0, {0x41}, 0x0418, 0x0328, true, 0x06},
                    FixedCase{"FirstGameFlagClear", 0, 0, {}, 0x0418, 0x0328, false, 0x5A},
                    FixedCase{"FirstGameOffCentre", 0, 0, {0x41}, 0x0419, 0x0328, false, 0x06},
                    FixedCase{"FirstGameYOffCentre", 0, 0, {0x41}, 0x0418, 0x0329, false, 0x06},
                    FixedCase{"FirstGameWrapsAt128Cells", 0, 0, {0x41}, 0x0C18, 0x0B28, true, 0x06},
                    FixedCase{"FirstGameFieldMapNever", 0, 1, {0x41}, 0x0418, 0x0328, false, 0x5A},
                    FixedCase{"Group34Never", 1, 0x34, {0x77, 0x2E}, 0x0758, 0x0C48, false, 0x5A},
                    FixedCase{"SecondGame77", 1, 0, {0x77}, 0x0758, 0x0C48, true, 0x1D},
                    FixedCase{"SecondGame77WrapsAt256Cells", 1, 0, {0x77}, 0x1758, 0x1C48, true, 0x1D},
                    FixedCase{"SecondGame77Clear", 1, 0, {}, 0x0758, 0x0C48, false, 0x5A},
                    FixedCase{"SecondGame77ElsewhereReadsThe2ERow", 1, 0, {0x77, 0x2E}, 0x0468, 0x0858, true, 0x08},
                    FixedCase{"SecondGame77ElsewhereFlag2EClear", 1, 0, {0x77}, 0x0468, 0x0858, false, 0x1D},
                    FixedCase{"Row2EFirstCellTop", 1, 0, {0x2E}, 0x0468, 0x0850, true, 0x08},
                    FixedCase{"Row2ELastCellBottom", 1, 0, {0x2E}, 0x0468, 0x088F, true, 0x08},
                    FixedCase{"Row2EAbove", 1, 0, {0x2E}, 0x0468, 0x084F, false, 0x08},
                    FixedCase{"Row2EBelow", 1, 0, {0x2E}, 0x0468, 0x0890, false, 0x08},
                    FixedCase{"Row2EWrongX", 1, 0, {0x2E}, 0x0469, 0x0858, false, 0x08},
                    FixedCase{"Row2EXHighMasked", 1, 0, {0x2E}, 0x1468, 0x0858, true, 0x08},
                    FixedCase{"Row2EClear", 1, 0, {}, 0x0468, 0x0858, false, 0x5A}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// A fixed cell gives its block to the walkability test whatever the stored
// world map holds; with its flag clear the stored block is read.
TEST(FixedCells, GiveTheirBlockToTheWalkabilityTest) {
    // The position is the first game's fixed cell, so the flag alone decides whether 0x06 or the
    // stored block reaches the walkability rule.
    for (bool flag : {true, false}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x62D5, [&](GuestMachine& m) {
            fill_ram(m);
            set_up_map(m, 0, 0, 0);
            m.fill(EVENT_FLAGS, 64, 0x00);
            set_flag(m, 0x41, flag);
            // The flag must be set after the fill above, which would otherwise clear it again.
            set_probe(m, 0x0418, 0x0328);
        });
        ASSERT_EQ(r.difference, "");
        const uint8_t stored = world_cell(0, 0x0418, 0x0328);
        const uint8_t block = flag ? 0x06 : stored;
        EXPECT_EQ(r.translated.read8(PROBE_TILE), block) << flag;
        // This entry point applies the on-foot rule, so bit 0x80 of whichever block was used
        // decides between 0xFF and 0x0F.
        EXPECT_EQ(r.translated.read8(PROBE_RESULT), (walk_byte(true, block) & 0x80) ? 0xFF : 0x0F) << flag;
    }
}

// --- the player cell ------------------------------------------------------

struct CellCase {
    const char* name;
    uint8_t game, group;
    uint16_t x, y;
    // The position divided by 16, cut to seven bits on the first game's world map and to eight
    // elsewhere. 0x0808 gives 0x80, which becomes 0x00 on that map but stays 0x80 in the second
    // world or on a field map; 0x1FF8 gives 0x1FF, cut to 0xFF.
    uint8_t cell_x, cell_y;
};

class PlayerCell : public testing::TestWithParam<CellCase> {};

TEST_P(PlayerCell, IsThePositionOverSixteenInItsBits) {
    const CellCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x61DF, [&](GuestMachine& m) {
        fill_ram(m);
        // Both cells are needed, because the seven-bit cut depends on the game and the map group
        // together: the first game outside group 0 keeps all eight bits.
        m.write8(GAME_SELECT, c.game), m.write8(MAP_GROUP, c.group);
        set_player(m, c.x, c.y);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(PLAYER_CELL, 2), (std::vector<uint8_t>{c.cell_x, c.cell_y}));
}

INSTANTIATE_TEST_SUITE_P(Positions, PlayerCell,
                         testing::Values(CellCase{"FirstWorld0808", 0, 0, 0x0808, 0x0808, 0x00, 0x00},
                                         CellCase{"SecondWorld0808", 1, 0, 0x0808, 0x0808, 0x80, 0x80},
                                         CellCase{"FirstGameFieldMap0808", 0, 1, 0x0808, 0x0808, 0x80, 0x80},
                                         CellCase{"FirstWorldBelow128", 0, 0, 0x07F8, 0x0418, 0x7F, 0x41},
                                         CellCase{"SecondWorldWraps", 1, 0, 0x1FF8, 0x0C48, 0xFF, 0xC4}),
                         [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
