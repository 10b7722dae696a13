// Objects in the player's way on both paths: 02:5520 (interpreter-only)
// sets player_flags bit 5 when an object stands on, or walks into, the cell
// the player stands on or walks into; 02:5618 gives the point ahead of the
// player and 02:559E tests one object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_world.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

// On the translated path too, this address is entered in the interpreter, which the instruction
// count at the end of the main test confirms.
constexpr uint16_t HOOK = 0x5520;
// Bit 5 of the player's flags, the one bit the routine may change.
constexpr uint8_t CONTACT = 0x20;

// Positions are in pixels, for the player and the objects alike. When script_flags is not zero the
// routine gives up before it computes a point, so that case's point fields are only placeholders.
struct ContactCase {
    const char* name;
    uint16_t player_x, player_y;
    uint8_t player_facing;
    std::vector<Placed> objects;
    uint8_t light_mode, script_flags;
    bool blocked;
    uint16_t point_x, point_y;  // object_scratch afterwards
};

class ObjectContact : public testing::TestWithParam<ContactCase> {};

// Starts with every flag set, so one run shows both that bit 5 is cleared when nothing is in the
// way and that the other seven bits survive: 0xFF becomes 0xDF.
TEST_P(ObjectContact, SetsTheBit) {
    const ContactCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, HOOK, [&](GuestMachine& m) {
        set_up_objects(m, {});
        place_objects(m, c.objects);
        set_player(m, c.player_x, c.player_y, c.player_facing);
        m.write8(LIGHT_MODE, c.light_mode), m.write8(SCRIPT_FLAGS, c.script_flags);
        m.write8(PLAYER_FLAGS, 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PLAYER_FLAGS), c.blocked ? 0xFF : 0xDF) << "only bit 5 changes";
    // With a script running the scratch bytes are not filled in, so there is no point to compare.
    if (!c.script_flags) {
        EXPECT_EQ(get16(m, OBJECT_SCRATCH), c.point_x);
        EXPECT_EQ(get16(m, uint16_t(OBJECT_SCRATCH + 2)), c.point_y);
        // The cell number is bits 4 to 11 of the point: 0x0094 gives 9, and 0x1088 would give 8
        // because the top four bits fall away.
        EXPECT_EQ(m.read8(MATH_SCRATCH), uint8_t(c.point_x >> 4));
        EXPECT_EQ(m.read8(MATH_SCRATCH + 1), uint8_t(c.point_y >> 4));
    }
    EXPECT_GT(r.translated_call.interpreted_instructions, 0u) << "the hook starts in the interpreter";
}

// Centres of blocks 8, 9 and 7: block 8 begins at 0x80 and its middle is 8 pixels further. A
// figure at a centre is standing; between two centres it is walking.
constexpr uint16_t C8 = 0x0088, C9 = 0x0098, C7 = 0x0078;

// A player off centre is tested 8 pixels ahead: y 0x8C facing down gives 0x94, block 9, and his
// old cell no longer counts. A walking object takes the cell it heads for: from x 0x84 facing left
// that is block 7. An object off centre on x with any facing but left counts as going right, and
// on y with any but up as going down. Flag 0x10 excludes an object only while light_mode is 0. Bit
// 7 of the kind excludes it, as do bits 5 and 3 together; bit 3 alone or bit 6 alone does not.
const ContactCase kContacts[] = {
    {"NobodyThere", C8, C8, 0, {{0, C9, C8}}, 0, 0, false, C8, C8},
    {"OnThePlayersCell", C8, C8, 0, {{0, C8, C8}}, 0, 0, true, C8, C8},
    {"ScriptRunning", C8, C8, 0, {{0, C8, C8}}, 0, 1, false, 0, 0},
    {"PlayerWalkingTestsTheCellAhead", C8, 0x008C, 0, {{0, C8, C9}}, 0, 0, true, C8, 0x0094},
    {"PlayerWalkingNotHisOldCell", C8, 0x008C, 0, {{0, C8, C8}}, 0, 0, false, C8, 0x0094},
    {"PlayerWalkingUp", C8, 0x0084, 1, {{0, C8, C7}}, 0, 0, true, C8, 0x007C},
    {"PlayerWalkingRight", 0x008C, C8, 2, {{0, C9, C8}}, 0, 0, true, 0x0094, C8},
    {"PlayerWalkingLeft", 0x0084, C8, 3, {{0, C7, C8}}, 0, 0, true, 0x007C, C8},
    {"ObjectWalkingLeftTakesTheCellLeft", C7, C8, 0, {{0, 0x0084, C8, 3, 1}}, 0, 0, true, C7, C8},
    {"ObjectWalkingLeftNotTheCellItLeaves", C8, C8, 0, {{0, 0x0084, C8, 3, 1}}, 0, 0, false, C8, C8},
    {"ObjectOnXOtherFacingTakesTheCellRight", C9, C8, 0, {{0, 0x008C, C8, 0, 1}}, 0, 0, true, C9, C8},
    {"ObjectWalkingUpTakesTheCellAbove", C8, C7, 0, {{0, C8, 0x0084, 1, 1}}, 0, 0, true, C8, C7},
    {"ObjectOnYOtherFacingTakesTheCellBelow", C8, C8, 0, {{0, C8, 0x007C, 3, 1}}, 0, 0, true, C8, C8},
    {"ObjectOnYNotTheCellItLeaves", C8, C7, 0, {{0, C8, 0x007C, 0, 1}}, 0, 0, false, C8, C7},
    {"OutOfViewOnALitMap", C8, C8, 0, {{0, C8, C8, 0, 0x10}}, 0, 0, false, C8, C8},
    {"OutOfViewOnADarkMap", C8, C8, 0, {{0, C8, C8, 0, 0x10}}, 1, 0, true, C8, C8},
    {"Disabled", C8, C8, 0, {{0x80, C8, C8}}, 0, 0, false, C8, C8},
    {"BackgroundWithBit3", C8, C8, 0, {{0x28, C8, C8}}, 0, 0, false, C8, C8},
    {"BackgroundWithoutBit3", C8, C8, 0, {{0x21, C8, C8}}, 0, 0, true, C8, C8},
    {"BackgroundWithBit3AndOtherBits", C8, C8, 0, {{0x68, C8, C8}, {0x38, C8, C8}, {0x2F, C8, C8}}, 0, 0, false, C8, C8},
    {"OrdinaryWithBit3", C8, C8, 0, {{0x08, C8, C8}}, 0, 0, true, C8, C8},
    {"ZoneHidden", C8, C8, 0, {{0x40, C8, C8}}, 0, 0, true, C8, C8},
    {"SeveralOnTheCell", C8, C8, 0, {{0, C8, C8}, {0, C8, C8}, {0x80, C8, C8}}, 0, 0, true, C8, C8},
    {"LaterRecordsStillTested", C8, C8, 0, {{0, C9, C8}, {0, C8, C9}, {0, C8, C8}}, 0, 0, true, C8, C8},
    {"Bits4To11Only", C8, C8, 0, {{0, 0x1088, 0x2088}}, 0, 0, true, C8, C8},
    // the last pixel before the centre it walks to, the first after the one it left
    {"ObjectRightOnePixelShort", C9, C8, 0, {{0, 0x0097, C8, 2, 1}}, 0, 0, true, C9, C8},
    {"ObjectLeftOnePixelOn", C7, C8, 0, {{0, 0x0087, C8, 3, 1}}, 0, 0, true, C7, C8},
    {"ObjectRightIntoTheNextPage", 0x0108, C8, 0, {{0, 0x00F9, C8, 2, 1}}, 0, 0, true, 0x0108, C8},
    {"ObjectLeftIntoThePageBefore", 0x00F8, C8, 0, {{0, 0x0107, C8, 3, 1}}, 0, 0, true, 0x00F8, C8},
    {"HighBlockNumbers", 0x0EE8, 0x0FF8, 0, {{0, 0x0EE8, 0x0FF8}}, 0, 0, true, 0x0EE8, 0x0FF8},
    {"HighBlockNumbersDiffer", 0x0EE8, 0x0FF8, 0, {{0, 0x0CE8, 0x0EF8}, {0, 0x06E8, 0x0DF8}}, 0, 0, false, 0x0EE8,
     0x0FF8},
};

// The case name becomes the test name, so it must be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectContact, testing::ValuesIn(kContacts),
                         [](const testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

// 32 records, none with the end mark after them: the walk stops after the
// last record (the byte behind it is no end mark here).
TEST(ObjectContact, StopsAfterTheLastRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, HOOK, [](GuestMachine& m) {
        set_up_objects(m, {});
        // Fills every record with an enabled object at 0x0500, block 0x50 in both directions, far
        // from the player's block 8, so no real record can set the bit.
        for (int n = 0; n < RECORDS; ++n) {
            m.write(record_address(n), object_record({0, 0, 0}));
            set_obj16(m, n, POS_X, 0x0500), set_obj16(m, n, POS_Y, 0x0500);
        }
        // Builds a would-be 33rd record of kind 0 standing exactly on the player's cell. If the
        // walk relied on the end mark alone it would read this and report a contact.
        m.fill(uint16_t(record_address(RECORDS)), 0x40, 0x00);
        write16(m, uint16_t(record_address(RECORDS) + POS_X), C8);
        write16(m, uint16_t(record_address(RECORDS) + POS_Y), C8);
        set_player(m, C8, C8);
        // Starts from 0, unlike the main test, so a bit that turns up afterwards was set by the
        // routine.
        m.write8(PLAYER_FLAGS, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(PLAYER_FLAGS), 0);
}

// 32 records: the last one is tested too.
TEST(ObjectContact, TheLastOfThirtyTwoRecordsBlocks) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, HOOK, [](GuestMachine& m) {
        set_up_objects(m, {});
        for (int n = 0; n < RECORDS; ++n) {
            m.write(record_address(n), object_record({0, 0, 0}));
            // Only record 31 stands on the player's cell. A walk that counted one record too few
            // would leave the flag clear.
            set_obj16(m, n, POS_X, n == RECORDS - 1 ? C8 : 0x0500), set_obj16(m, n, POS_Y, n == RECORDS - 1 ? C8 : 0x0500);
        }
        // An end mark follows the list here, so this test is about reaching the last record, not
        // about stopping after it.
        m.write8(uint16_t(record_address(RECORDS)), 0xFF);
        set_player(m, C8, C8);
        m.write8(PLAYER_FLAGS, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(PLAYER_FLAGS), CONTACT);
}

// The point ahead of the player by his facing.
TEST(PointAhead, EightPixelsAlongTheFacing) {
    // Facings 0 to 3 are down, up, right and left; 5 shows that another value is handled like
    // down. The start of 0x0100, 0x0200 makes the steps up and left borrow from the high byte:
    // 0x0200 - 8 = 0x01F8.
    const struct {
        uint8_t facing;
        uint16_t x, y;
    } rows[] = {{0, 0x0100, 0x0208}, {1, 0x0100, 0x01F8}, {2, 0x0108, 0x0200}, {3, 0x00F8, 0x0200}, {5, 0x0100, 0x0208}};
    for (const auto& row : rows) {
        // Called directly, the routine steps ahead whatever the position. Leaving a standing
        // player on his own cell is decided by its caller, as the contact cases show.
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x5618, [&](GuestMachine& m) {
            fill_ram(m);
            set_player(m, 0x0100, 0x0200, row.facing);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(get16(r.translated, OBJECT_SCRATCH), row.x) << "facing " << int(row.facing);
        EXPECT_EQ(get16(r.translated, uint16_t(OBJECT_SCRATCH + 2)), row.y) << "facing " << int(row.facing);
    }
}

// The object test keeps DE and HL.
TEST(ObjectContact, TheObjectTestKeepsDeAndHl) {
    // The caller walks the list with these registers, so an object test that changed them would
    // send the walk to a wrong record.
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x559E, [](GuestMachine& m) {
        // These positions are blocks, not pixels as in the contact table: the object has to match
        // cell 8, written to the scratch bytes next.
        set_up_objects(m, {{0, 8, 8}});
        m.write8(MATH_SCRATCH, 8), m.write8(MATH_SCRATCH + 1, 8);
        m.write8(PLAYER_FLAGS, 0);
        // On entry HL points at the record's flag byte, not at its start; DE gets a recognisable
        // value.
        m.set_hl(uint16_t(record_address(0) + FLAGS)), m.set_de(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(PLAYER_FLAGS), CONTACT);
    EXPECT_EQ(r.translated_call.regs.de(), 0x1234);
    EXPECT_EQ(r.translated_call.regs.hl(), record_address(0) + FLAGS);
}

}  // namespace
