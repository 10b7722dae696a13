// The end of a step (01:5C7F) and the fixed battles (01:5D2B) on both paths:
// the order of the checks, the step counts, the terrain class of the block
// under the player, a battle marked pending; and their tables in the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// PLAYER_CELL is two bytes, x and then y, each the pixel position divided by 16.
constexpr uint16_t PROBE_TILE = 0xFFA6, PROBE_POS = 0xFFA1, PLAYER_CELL = 0xFF97, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t STEPS_ON_MAP = 0xCAF3, STEP_NUMBER = 0xCC3D, MAP_CHANGE_PENDING = 0xC927;
constexpr uint16_t BATTLE_KIND = 0xD2B4, BATTLE_KIND_ARGS = 0xD2B5, TERRAIN_TYPE = 0xC9DC, MENU_STATE = 0xC903;
constexpr uint16_t ENEMY_SLOTS = 0xD331;
// Flags are numbered from the top bit of each byte: $3E is byte 7, bit number 6 from the top, so
// the mask is $80 >> 6 = $02.
constexpr uint16_t FIXED_FLAG_BYTE = EVENT_FLAGS + 0x3E / 8;
constexpr uint8_t FIXED_FLAG_MASK = 0x80 >> (0x3E & 7);
// Marks a byte the code did not write. It cannot be mistaken for a result, since terrain classes
// stop at 11 and the battle bytes expected here are 0 or 1.
constexpr uint8_t KEPT = 0x77;

// The entry points picked out of the trace, written in the order a full step reaches them; each
// case lists the ones it expects.
const std::vector<std::string> CHECKS = {"78:4205", "04:559A", "01:5D2B", "30:4001", "30:4279"};

// The cases use designated initialisers, which must follow the order of declaration, so a new
// field belongs where the cases can still name it in order. The defaults describe a plain step on
// cell 5, 6 that meets nothing.
struct StepCase {
    const char* name;
    uint8_t group = 2, number = 0;
    uint16_t x = 0x0058, y = 0x0068;
    uint8_t block = 0xD3;
    bool script = false, world_state = false, map_change = false;
    // A non-zero encounter leads on to the choice of a formation, and a formation of $FF means no
    // enemies, so no battle is left pending.
    uint8_t encounter = 0, formation = 0xFF;
    uint16_t steps = 5;
    // results
    uint16_t steps_after = 6, step_number = 6;
    // KEPT here says that the step ended before the terrain was looked up.
    uint8_t terrain = KEPT;
    bool pending = false, special = false;
    std::vector<std::string> reached;
};

// A field at rest on a cell centre; the map-change check, the encounter and
// the formation answer as the case says, and the walkability test finds the
// case's block under the player.
void prepare_step(GuestMachine& m, const StepCase& c) {
    fill_ram(m);
    sane_field(m, 0, c.group, c.number);
    write16(m, PLAYER_X, c.x), write16(m, PLAYER_Y, c.y);
    m.write8(SCRIPT_FLAGS, c.script ? 0x01 : 0x00);
    m.write8(WORLD_STATE_FLAG, c.world_state ? 0x01 : 0x00);
    m.write8(MAP_CHANGE_PENDING, 0);
    write16(m, STEPS_ON_MAP, c.steps);
    // Filled with KEPT so that the checks can tell a battle setup that wrote zeros from one that
    // did not run.
    m.write8(TERRAIN_TYPE, KEPT), m.write8(BATTLE_KIND, KEPT);
    m.write8(BATTLE_KIND_ARGS, KEPT), m.write8(BATTLE_KIND_ARGS + 1, KEPT);
    m.write8(MENU_STATE, 0x55);
    // This also clears the fixed battle's flag, without which the fixed cell would not start its
    // battle.
    m.fill(EVENT_FLAGS, 0x40, 0x00);
    // the zone state of the cell, as the map entry's lookup leaves it
    m.write8(PLAYER_CELL, uint8_t(c.x >> 4)), m.write8(uint16_t(PLAYER_CELL + 1), uint8_t(c.y >> 4));
    // The cell has to be in place before this call. It runs ahead of the hooks and the trace, so
    // neither sees it. On failure the assertion leaves only this function, which must return void
    // for it.
    ASSERT_TRUE(m.call(0x04, 0x5527).returned);
    const uint8_t block = c.block;
    // The hooks fire after this function has returned, so they capture copies; a reference to a
    // local would dangle by then.
    m.on_reaching(0x01, 0x61DF, [block](GuestMachine& at) { at.write8(PROBE_TILE, block); });
    if (c.map_change) {
        // The hook clears the step count along with setting the change. The case expects the count
        // still 0 at the end while the step number is 6, so the count is not written again after a
        // change.
        m.on_reaching(0x78, 0x4205, [](GuestMachine& at) {
            at.write8(MAP_CHANGE_PENDING, 1);
            write16(at, STEPS_ON_MAP, 0);
        });
    }
    const uint8_t encounter = c.encounter, formation = c.formation;
    // The answers are replaced at labels inside the step routine, after the called routines have
    // run, so 30:4001 and 30:4279 still appear in the trace.
    m.on_reaching(0x01, label_address("func_01_5c7f.encounter_checked"),
                  [encounter](GuestMachine& at) { at.write8(MATH_SCRATCH, encounter); });
    m.on_reaching(0x01, label_address("func_01_5c7f.formation_chosen"),
                  [formation](GuestMachine& at) { at.write8(MATH_SCRATCH, formation); });
    // Turned on last to keep the setup out of the trace, and only on the interpreted path, the one
    // whose trace the tests read.
    m.record_entry_trace(m.path() == GuestPath::Interpreted);
}

class StepEnd : public testing::TestWithParam<StepCase> {};

TEST_P(StepEnd, ChecksInTheirOrder) {
    const StepCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5C7F, [&](GuestMachine& m) { prepare_step(m, c); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(reached(r.interpreted, CHECKS), c.reached);
    // The position is copied low byte first: $0178 is expected as $78 $01.
    EXPECT_EQ(m.read(PROBE_POS, 4), (Bytes{uint8_t(c.x), uint8_t(c.x >> 8), uint8_t(c.y), uint8_t(c.y >> 8)}));
    EXPECT_EQ(m.read(PLAYER_CELL, 2), (Bytes{uint8_t(c.x >> 4), uint8_t(c.y >> 4)})) << "the cell recomputed";
    EXPECT_EQ(read16(m, STEPS_ON_MAP), c.steps_after);
    EXPECT_EQ(read16(m, STEP_NUMBER), c.step_number);
    EXPECT_EQ(m.read8(TERRAIN_TYPE), c.terrain);
    // The whole status byte is compared, so a battle must set $40 and no other bit.
    EXPECT_EQ(m.read8(FIELD_STATUS), c.pending ? 0x40 : 0x00);
    EXPECT_EQ(m.read8(MENU_STATE), c.pending ? 0x00 : 0x55);
    // A fixed battle skips the terrain lookup and leaves KEPT there, so the terrain alone would
    // not show that the battle check ran.
    const bool battle_checked = c.terrain != KEPT || c.special;
    // The three bytes are zeroed as soon as the battle check runs, even if no enemies come; a
    // script, a map change or the world state flag stops the step earlier and leaves them alone.
    const Bytes kind = c.special           ? Bytes{1, 1, 0}
                       : battle_checked ? Bytes{0, 0, 0}
                                        : Bytes{KEPT, KEPT, KEPT};
    EXPECT_EQ(m.read(BATTLE_KIND, 3), kind);
}

// Where a step ends when 30:4001 brings no encounter: 30:4279 is not reached.
const std::vector<std::string> ALL_BUT_FIXED = {"78:4205", "04:559A", "01:5D2B", "30:4001"};
const std::vector<std::string> WITH_FORMATION = {"78:4205", "04:559A", "01:5D2B", "30:4001", "30:4279"};

// Block $30 shows which table is read: group $34 gets class 2 from the world table, group $33 gets
// $0B from the field table. A count of $FFFF goes to 0, and x $0168 is cell $16, one short of the
// fixed battle's $17.
INSTANTIATE_TEST_SUITE_P(
    Cases, StepEnd,
    testing::Values(
        StepCase{.name = "ActiveScriptOnlyChecksTheZone", .script = true, .steps_after = 5, .step_number = 5,
                 .reached = {"04:559A"}},
        StepCase{.name = "MapChangeEndsTheStepUncounted", .map_change = true, .steps_after = 0, .step_number = 6,
                 .reached = {"78:4205"}},
        StepCase{.name = "WorldStateFlagCountsWithoutBattle", .world_state = true,
                 .reached = {"78:4205", "04:559A"}},
        StepCase{.name = "NoEncounter", .terrain = 0x07, .reached = ALL_BUT_FIXED},
        StepCase{.name = "EncounterWithoutEnemies", .encounter = 1, .formation = 0xFF, .terrain = 0x07,
                 .reached = WITH_FORMATION},
        StepCase{.name = "EncounterBattlePending", .encounter = 1, .formation = 0, .terrain = 0x07, .pending = true,
                 .reached = WITH_FORMATION},
        StepCase{.name = "StepsWrapToZero", .steps = 0xFFFF, .steps_after = 0, .step_number = 0, .terrain = 0x07,
                 .reached = ALL_BUT_FIXED},
        StepCase{.name = "FieldFloorClass", .block = 0xC4, .terrain = 0x02, .reached = ALL_BUT_FIXED},
        StepCase{.name = "FieldLastBlock", .block = 0xFF, .terrain = 0x03, .reached = ALL_BUT_FIXED},
        StepCase{.name = "WorldMapTable", .group = 0x00, .block = 0xF4, .terrain = 0x0A, .reached = ALL_BUT_FIXED},
        StepCase{.name = "EdgeAreaUsesTheWorldTable", .group = 0x34, .block = 0x0E, .terrain = 0x00,
                 .reached = ALL_BUT_FIXED},
        StepCase{.name = "EdgeAreaWorldBlock30", .group = 0x34, .block = 0x30, .terrain = 0x02,
                 .reached = ALL_BUT_FIXED},
        StepCase{.name = "Group33UsesTheFieldTable", .group = 0x33, .block = 0x30, .terrain = 0x0B,
                 .reached = ALL_BUT_FIXED},
        StepCase{.name = "FixedCellSkipsTheEncounter", .group = 0x07, .x = 0x0178, .y = 0x0118, .pending = true,
                 .special = true, .reached = {"78:4205", "04:559A", "01:5D2B"}},
        StepCase{.name = "FixedGroupElsewhereEncounters", .group = 0x07, .x = 0x0168, .y = 0x0118,
                 .terrain = 0x07, .reached = ALL_BUT_FIXED}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// --- the fixed battles --------------------------------------------------

struct FixedCase {
    const char* name;
    uint8_t group, number;
    uint16_t x, y;
    // The flag is set when the battle starts, so a set flag means it has been used up and the cell
    // is quiet.
    bool flag_set;
    bool battle;
};

class FixedBattle : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedBattle, OnlyItsCellWithItsFlagClear) {
    const FixedCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5D2B, [&](GuestMachine& m) {
        fill_ram(m);
        sane_field(m, 0, c.group, c.number);
        write16(m, PLAYER_X, c.x), write16(m, PLAYER_Y, c.y);
        m.fill(EVENT_FLAGS, 0x40, 0x00);
        if (c.flag_set) m.write8(FIXED_FLAG_BYTE, FIXED_FLAG_MASK);
        // Eight slots of 18 bytes, filled with a value that is neither the enemy's number nor the
        // $FF of an empty slot.
        m.fill(ENEMY_SLOTS, 8 * 18, 0x66);
        m.write8(BATTLE_KIND, KEPT), m.write8(BATTLE_KIND_ARGS, KEPT), m.write8(BATTLE_KIND_ARGS + 1, KEPT);
        m.record_entry_trace(m.path() == GuestPath::Interpreted);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const std::vector<std::string> calls =
        reached(r.interpreted, {"00:0EB4", "00:1CDA", "30:41CD", "30:41F7", "00:1CCD"});
    if (!c.battle) {
        // $FF in A is the routine's answer for no battle; the step goes on to the ordinary
        // encounter on it.
        EXPECT_EQ(m.ctx().a, 0xFF);
        EXPECT_EQ(m.read(BATTLE_KIND, 3), (Bytes{KEPT, KEPT, KEPT}));
        EXPECT_EQ(m.read8(ENEMY_SLOTS), 0x66);
        EXPECT_EQ(m.read8(FIXED_FLAG_BYTE), c.flag_set ? FIXED_FLAG_MASK : 0x00);
        // Only the other groups are held to an empty trace; within group 7 the calls are left
        // open, since the place and the flag are judged along the way.
        if (c.group != 7) {
            EXPECT_EQ(calls, std::vector<std::string>{}) << "no table read";
        }
        return;
    }
    EXPECT_NE(m.ctx().a, 0xFF);
    EXPECT_EQ(calls, (std::vector<std::string>{"00:0EB4", "00:0EB4", "00:1CDA", "30:41CD", "30:41F7", "00:1CCD"}))
        << "group table, map table, flag test, empty, write, complete, flag set";
    // $22 is the enemy number in the table row; it fills the first slot and the other seven are
    // marked empty.
    EXPECT_EQ(m.read8(ENEMY_SLOTS), 0x22);
    for (int slot = 1; slot < 8; ++slot) EXPECT_EQ(m.read8(uint16_t(ENEMY_SLOTS + 18 * slot)), 0xFF) << slot;
    EXPECT_EQ(m.read(BATTLE_KIND, 3), (Bytes{1, 1, 0}));
    EXPECT_EQ(m.read8(FIXED_FLAG_BYTE), FIXED_FLAG_MASK) << "set before the battle";
}

// The position is compared in full pixels: $0177 is still cell $17 but does not match, and $0078
// shares the low byte of $0178 and must fail on the high one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedBattle,
    testing::Values(FixedCase{"TheCellFlagClear", 7, 0, 0x0178, 0x0118, false, true},
                    FixedCase{"TheCellFlagSet", 7, 0, 0x0178, 0x0118, true, false},
                    FixedCase{"OnePixelLeft", 7, 0, 0x0177, 0x0118, false, false},
                    FixedCase{"OneCellDown", 7, 0, 0x0178, 0x0128, false, false},
                    FixedCase{"XHighByteDiffers", 7, 0, 0x0078, 0x0118, false, false},
                    FixedCase{"YHighByteDiffers", 7, 0, 0x0178, 0x0018, false, false},
                    FixedCase{"OtherGroupSamePlace", 6, 0, 0x0178, 0x0118, false, false},
                    FixedCase{"WorldMapSamePlace", 0, 0, 0x0178, 0x0118, false, false}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

// --- the tables in the image ----------------------------------------------

Bytes rom_bytes(uint16_t address, size_t count) {
    GuestMachine m(GuestPath::Interpreted);
    // Addresses from $4000 to $7FFF show whichever bank is mapped, so bank 1 has to be selected
    // before the read.
    m.map_bank(0x01);
    return m.read(address, count);
}

TEST(FixedBattleTable, GroupSevenAloneHasARow) {
    const Bytes t = rom_bytes(0x6922, 0x69AE - 0x6922);
    // Takes an address in the image, not an offset into t, and joins the two bytes low first.
    auto word = [&](uint16_t at) { return uint16_t(t[at - 0x6922] | t[at - 0x6922 + 1] << 8); };
    // 54 words take $6C bytes, so the group table ends at $698E, exactly where group 7's own map
    // table begins.
    for (int group = 0; group < 54; ++group)
        EXPECT_EQ(word(uint16_t(0x6922 + 2 * group)), group == 7 ? 0x698E : 0x699A) << group;
    EXPECT_EQ(word(0x698E), 0x6990);
    // One row of four words, flag $003E, x $0178, y $0118 and enemy $0022, closed by $FFFF.
    EXPECT_EQ(Bytes(t.begin() + (0x6990 - 0x6922), t.begin() + (0x699A - 0x6922)),
              (Bytes{0x3E, 0x00, 0x78, 0x01, 0x18, 0x01, 0x22, 0x00, 0xFF, 0xFF}));
    // The other groups share nine map entries that all lead to $69AC, a list holding nothing but
    // its end mark.
    for (int map = 0; map < 9; ++map) EXPECT_EQ(word(uint16_t(0x699A + 2 * map)), 0x69AC) << map;
    EXPECT_EQ(word(0x69AC), 0xFFFF);
}

TEST(BlockTerrainTable, FieldClassesByRange) {
    const Bytes t = rom_bytes(0x7834, 256);
    // Ranges are tested from the bottom up, so each line needs only its upper bound; $C4 passes
    // four of them and gets 2, and everything from $D5 up falls to the default, 3.
    auto expected = [](int b) -> uint8_t {
        if (b < 0x60) return 0x0B;
        if (b < 0x80) return 0x01;
        if (b < 0xB0) return 0x00;
        if (b < 0xC0) return 0x0B;
        if (b < 0xD0) return 0x02;
        switch (b) {
            case 0xD0: return 0x0B;
            case 0xD1: return 0x03;
            case 0xD2: return 0x04;
            case 0xD3: return 0x07;
            case 0xD4: return 0x0A;
            default: return 0x03;
        }
    };
    for (int b = 0; b < 256; ++b) EXPECT_EQ(t[b], expected(b)) << "block " << b;
}

TEST(BlockTerrainTable, WorldNamedBlocksAndAllTwelveClasses) {
    const Bytes t = rom_bytes(0x7734, 256);
    EXPECT_EQ(t[0x00], 0x0B);
    EXPECT_EQ(t[0x01], 0x0B);
    EXPECT_EQ(t[0x0E], 0x00);
    EXPECT_EQ(t[0x30], 0x02);
    EXPECT_EQ(t[0x80], 0x04);
    EXPECT_EQ(t[0xF4], 0x0A);
    std::vector<bool> seen(12, false);
    for (uint8_t v : t) {
        // The check must stop the test before the next line, because a class of 12 or more would
        // index past the end of seen.
        ASSERT_LT(v, 12);
        seen[v] = true;
    }
    for (int cls = 0; cls < 12; ++cls) EXPECT_TRUE(seen[cls]) << "class " << cls;
    // $0B is the class of blocks $00 and $01 above; these two walkable blocks must have a
    // different one.
    for (uint8_t walkable : {0x06, 0x09}) EXPECT_NE(t[walkable], 0x0B) << "ground and forest meet enemies";
}

}  // namespace
