// The walking objects' steps on both paths, each on the current object: the
// step test (02:5479) against blocking cells and the player standing or
// walking, the one-pixel step (02:53CC), the save and restore of the
// standing position (02:567A, 02:56AD) and the facing tiles (02:542D).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_world.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

// --- the step test ------------------------------------------------------------

struct StepTestCase {
    // One call of the step test: the object's state, the player's state in both forms, and the
    // answer expected.
    const char* name;
    // Bit 0 of flags means that the object is already in the middle of a step.
    uint8_t facing, flags;
    uint16_t x, y;
    bool player_walking;
    uint8_t cell_x, cell_y;    // the standing player's cell
    uint16_t copy_x, copy_y;   // the walking player's target
    // Puts a blocking cell where the probe point falls.
    bool blocked_ahead;
    bool refused;
    uint16_t probe_x, probe_y;  // probe_pos after the test (when probed)
};

// Carries the table row only; the machines are made anew in each test.
class StepTest : public testing::TestWithParam<StepTestCase> {};

TEST_P(StepTest, Answers) {
    const StepTestCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x5479, [&](GuestMachine& m) {
        set_up_objects(m, {{0x02, 8, 8, c.facing}});
        make_current(m, 0);
        // The cell given to set_up_objects only places the object at first; the exact pixel
        // position of the case replaces it here.
        set_obj8(m, 0, FLAGS, c.flags), set_obj16(m, 0, POS_X, c.x), set_obj16(m, 0, POS_Y, c.y);
        // Bit 0 decides which player position counts: clear, the cell he stands in; set, the
        // target of his walk. Both are written in each case, so a test that read the wrong one
        // would show.
        m.write8(PLAYER_FLAGS, c.player_walking ? 0x01 : 0x00);
        m.write8(PLAYER_CELL, c.cell_x), m.write8(PLAYER_CELL + 1, c.cell_y);
        put16(m, PLAYER_POS_COPY, c.copy_x), put16(m, uint16_t(PLAYER_POS_COPY + 2), c.copy_y);
        // A value that no case expects as a probe, so an untouched probe_pos can be told from a
        // written one.
        put16(m, PROBE_POS, 0x5A5A), put16(m, uint16_t(PROBE_POS + 2), 0x5A5A);
        // Cells are 16 pixels wide, so a probe at $0091 falls in cell $0091 / 16 = 9.
        if (c.blocked_ahead) set_blocking(m, uint8_t(c.probe_x / 16), uint8_t(c.probe_y / 16), true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The zero flag is the answer: set means the step is refused.
    EXPECT_EQ(r.translated_call.regs.zf, c.refused);
    GuestMachine& m = r.translated;
    // An object under way is let through before any probe is made. In that row the player stands
    // in cell (8, 9), where the object's y of $0090 already lies, and the step still goes on.
    if (c.flags & 1) {
        EXPECT_EQ(get16(m, PROBE_POS), 0x5A5A) << "no probe while stepping";
    } else {
        EXPECT_EQ(get16(m, PROBE_POS), c.probe_x);
        EXPECT_EQ(get16(m, uint16_t(PROBE_POS + 2)), c.probe_y);
    }
}

// 8 * 16 + 8 = 136 = $0088.
constexpr uint16_t C8 = 0x0088;  // the centre of cell 8

// The probe lies 9 pixels from the centre, which reaches the next cell both ways: $88 + 9 = $91 is
// in cell 9 and $88 - 9 = $7F in cell 7. A standing player is compared by bits 4-11 only, so a
// probe y of $1091 counts as cell 9. A walking player's target is compared by bits 4-15: $1098
// gives $109 against $009 and does not match, while an x of $008E gives 8 like $0088 and does. In
// the last row $0104 - 9 = $00FB borrows from the high byte.
const StepTestCase kStepTests[] = {
    {"FreeDown", 0, 0, C8, C8, false, 1, 1, 0, 0, false, false, C8, 0x0091},
    {"Up", 1, 0, C8, C8, false, 1, 1, 0, 0, false, false, C8, 0x007F},
    {"Right", 2, 0, C8, C8, false, 1, 1, 0, 0, false, false, 0x0091, C8},
    {"Left", 3, 0, C8, C8, false, 1, 1, 0, 0, false, false, 0x007F, C8},
    {"FacingAbove3ProbesDown", 7, 0, C8, C8, false, 1, 1, 0, 0, false, false, C8, 0x0091},
    {"BlockingCell", 2, 0, C8, C8, false, 1, 1, 0, 0, true, true, 0x0091, C8},
    {"StandingPlayersCell", 0, 0, C8, C8, false, 8, 9, 0, 0, false, true, C8, 0x0091},
    {"StandingPlayerElsewhere", 0, 0, C8, C8, false, 8, 10, 0, 0, false, false, C8, 0x0091},
    {"StandingPlayerBits4To11Only", 0, 0, C8, 0x1088, false, 8, 9, 0, 0, false, true, C8, 0x1091},
    {"WalkingPlayersTarget", 0, 0, C8, C8, true, 8, 8, 0x0088, 0x0098, false, true, C8, 0x0091},
    {"WalkingPlayerLeavesTheCell", 0, 0, C8, C8, true, 8, 9, 0x0088, 0x00A8, false, false, C8, 0x0091},
    {"WalkingPlayerBits4To15", 0, 0, C8, C8, true, 8, 8, 0x0088, 0x1098, false, false, C8, 0x0091},
    {"WalkingPlayerHighXByteDiffers", 0, 0, C8, C8, true, 8, 8, 0x0188, 0x0098, false, false, C8, 0x0091},
    // x apart in one of bits 4-7 only: another cell; apart in bits 0-3: the same
    {"WalkingPlayerEightCellsLeft", 0, 0, C8, C8, true, 8, 8, 0x0008, 0x0098, false, false, C8, 0x0091},
    {"WalkingPlayerFourCellsRight", 0, 0, C8, C8, true, 8, 8, 0x00C8, 0x0098, false, false, C8, 0x0091},
    {"WalkingPlayerTwoCellsRight", 0, 0, C8, C8, true, 8, 8, 0x00A8, 0x0098, false, false, C8, 0x0091},
    {"WalkingPlayerOneCellRight", 0, 0, C8, C8, true, 8, 8, 0x0098, 0x0098, false, false, C8, 0x0091},
    {"WalkingPlayerSameCellOtherPixel", 0, 0, C8, C8, true, 8, 8, 0x008E, 0x0098, false, true, C8, 0x0091},
    {"StepUnderWayGoesOn", 0, 1, C8, 0x0090, false, 8, 9, 0, 0, true, false, 0, 0},
    {"SubtractBorrows", 3, 0, 0x0104, C8, false, 1, 1, 0, 0, false, false, 0x00FB, C8},
};

INSTANTIATE_TEST_SUITE_P(Cases, StepTest, testing::ValuesIn(kStepTests),
                         [](const testing::TestParamInfo<StepTestCase>& info) { return std::string(info.param.name); });

// --- the one-pixel step -------------------------------------------------------

struct PixelCase {
    // The object's facing and its position in pixels before and after one step.
    const char* name;
    uint8_t facing;
    uint16_t x, y, x_after, y_after;
};

// The rows are given in the INSTANTIATE below, one for each facing and one for a facing above 3.
class OnePixelStep : public testing::TestWithParam<PixelCase> {};

TEST_P(OnePixelStep, MovesAlongTheFacing) {
    const PixelCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x53CC, [&](GuestMachine& m) {
        set_up_objects(m, {{0x02, 8, 8, c.facing}});
        make_current(m, 0);
        set_obj16(m, 0, POS_X, c.x), set_obj16(m, 0, POS_Y, c.y);
        // Bit 6 is set beforehand to show that the step adds bit 0 and keeps the rest: $40 becomes
        // $41. With the fraction at $FF, adding anything to it would change it and carry into the
        // pixel.
        set_obj8(m, 0, FLAGS, 0x40), set_obj8(m, 0, POS_FRAC, 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(obj16(m, 0, POS_X), c.x_after);
    EXPECT_EQ(obj16(m, 0, POS_Y), c.y_after);
    EXPECT_EQ(obj8(m, 0, FLAGS), 0x41);
    EXPECT_EQ(obj8(m, 0, POS_FRAC), 0xFF) << "the fraction untouched";
}

// The four facings cross a byte border, so both bytes of the word must move: $00FF + 1 = $0100
// going down and $0200 - 1 = $01FF going left. A facing above 3 acts as 0, as it does in the step
// test.
INSTANTIATE_TEST_SUITE_P(Facings, OnePixelStep,
                         testing::Values(PixelCase{"Down", 0, 0x0088, 0x00FF, 0x0088, 0x0100},
                                         PixelCase{"Up", 1, 0x0088, 0x0100, 0x0088, 0x00FF},
                                         PixelCase{"Right", 2, 0x01FF, 0x0088, 0x0200, 0x0088},
                                         PixelCase{"Left", 3, 0x0200, 0x0088, 0x01FF, 0x0088},
                                         PixelCase{"FacingAbove3MovesDown", 4, 0x0088, 0x0088, 0x0088, 0x0089}),
                         [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// --- the standing position ----------------------------------------------------

struct SaveCase {
    // The object's flags and position, and whether they allow the standing position to be saved.
    const char* name;
    uint8_t flags;
    uint16_t x, y;
    bool saved;
};

// The rows differ from the first one in a single point each, so a failure names the condition that
// broke.
class SavePosition : public testing::TestWithParam<SaveCase> {};

TEST_P(SavePosition, OnlyOnACentreAtRest) {
    const SaveCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x567A, [&](GuestMachine& m) {
        set_up_objects(m, {{0x02, 8, 8}});
        make_current(m, 0);
        set_obj8(m, 0, FLAGS, c.flags), set_obj16(m, 0, POS_X, c.x), set_obj16(m, 0, POS_Y, c.y);
        // Different marks for x and y, so that a save of one axis alone or a swap of the two is
        // seen. When either axis is off centre, neither word may change.
        set_obj16(m, 0, STAND_X, 0x1111), set_obj16(m, 0, STAND_Y, 0x2222);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(obj16(m, 0, STAND_X), c.saved ? c.x : 0x1111);
    EXPECT_EQ(obj16(m, 0, STAND_Y), c.saved ? c.y : 0x2222);
}

// A centre has 8 in the low four bits: $0A38 is cell $A3 * 16 + 8. All four bits have to match,
// since $C and $A also have bit 3 set and must still be refused. Of the flags only bit 0 prevents
// the save, as the row with $FE shows.
INSTANTIATE_TEST_SUITE_P(Cases, SavePosition,
                         testing::Values(SaveCase{"OnACentre", 0x00, 0x0A38, 0x1248, true},
                                         SaveCase{"OtherFlagBits", 0xFE, 0x0A38, 0x1248, true},
                                         SaveCase{"Stepping", 0x01, 0x0A38, 0x1248, false},
                                         SaveCase{"OffCentreX", 0x00, 0x0A39, 0x1248, false},
                                         SaveCase{"OffCentreY", 0x00, 0x0A38, 0x1240, false},
                                         // low nibbles $C and $A: 8 with one more bit
                                         SaveCase{"OffCentreXByBit2", 0x00, 0x0A3C, 0x1248, false},
                                         SaveCase{"OffCentreXByBit1", 0x00, 0x0A3A, 0x1248, false},
                                         SaveCase{"OffCentreYByBit2", 0x00, 0x0A38, 0x124C, false},
                                         SaveCase{"OffCentreYByBit1", 0x00, 0x0A38, 0x124A, false},
                                         SaveCase{"OffCentreYByBit0", 0x00, 0x0A38, 0x1249, false}),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(RestorePosition, BackOnTheStandingPosition) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x56AD, [](GuestMachine& m) {
        set_up_objects(m, {{0x02, 8, 8}, {0x00, 3, 3}});
        // The second object is the current one, so a routine that always worked on record 0 would
        // fail here.
        make_current(m, 1);
        set_obj16(m, 1, POS_X, 0x0123), set_obj16(m, 1, POS_Y, 0x0456);
        set_obj16(m, 1, STAND_X, 0x0A38), set_obj16(m, 1, STAND_Y, 0x1248);
        // The step bit is set on purpose: the restore moves the object back but does not end its
        // step.
        set_obj8(m, 1, FLAGS, 0x01);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(obj16(m, 1, POS_X), 0x0A38);
    EXPECT_EQ(obj16(m, 1, POS_Y), 0x1248);
    EXPECT_EQ(obj8(m, 1, FLAGS), 0x01);
    // Object 0 is still at the centre of cell 8, where the setup placed it.
    EXPECT_EQ(obj16(m, 0, POS_X), centre(8)) << "other records untouched";
}

// --- the facing tiles ---------------------------------------------------------

TEST(FacingTiles, LoadTheFacingsBlockIntoTheSlot) {
    // The two kinds differ only in bit 6, which marks a hidden object.
    for (const uint8_t kind : {uint8_t(0x02), uint8_t(0x42)}) {
        for (const uint8_t facing : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3)}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x542D, [&](GuestMachine& m) {
                set_up_objects(m, {{kind, 8, 8, facing}});
                make_current(m, 0);
                // The slot is filled with a pattern first, so tiles that were not loaded can be
                // told from loaded ones.
                m.fill(SLOT_TILES, 0x80, 0x5A);
                m.fill(OBJ_PALETTES, 64, 0x5A);
            });
            ASSERT_EQ(r.difference, "");
            GuestMachine& m = r.translated;
            const bool hidden = kind & 0x40;
            SCOPED_TRACE("kind " + std::to_string(kind) + " facing " + std::to_string(facing));
            // The facing serves as the variant of the sprite block, so each of the four facings
            // expects its own $80 bytes. A hidden object loads nothing and the pattern stays.
            EXPECT_EQ(m.read(SLOT_TILES, 0x80), hidden ? Bytes(0x80, 0x5A) : field::sprite_block(WALKING_TYPE, facing));
            // The turn flag is raised only when tiles were loaded; for the hidden kind it stays 0.
            EXPECT_EQ(m.read8(OBJECT_TURN_FLAGS), hidden ? 0x00 : 0x02);
            EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0x5A)) << "no colours";
        }
    }
}

}  // namespace
