// The position hooks on both paths: the pushback after an object contact
// (01:620A, the contact test's answer given as its far call returns), the
// position bookkeeping and the trail (01:6266 with 01:5C4C), boarding and
// leaving the vehicle (01:6388) and whether it belongs to the map shown
// (01:63EA).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

using Bytes = std::vector<uint8_t>;

constexpr uint16_t AFTER_CONTACT_TEST = 0x6210;  // 01:620A's far call has returned

// One record is five bytes: x and y as little-endian words, then the facing. (0x0128, 0x0458, 3)
// gives 28 01 58 04 03, and record i therefore starts at TRAIL + 5 * i.
Bytes trail_record(uint16_t x, uint16_t y, uint8_t facing) {
    return {uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8), facing};
}

// --- the pushback ---------------------------------------------------------

struct PushCase {
    const char* name;
    bool contact, aboard;
    // The position saved by the last bookkeeping, not the present one. The pushback takes its
    // target from here, so the cases vary it while the player always starts at (0x0131, 0x0457).
    uint16_t saved_x, saved_y;
};

class Pushback : public testing::TestWithParam<PushCase> {};

TEST_P(Pushback, BackToTheCentreOfTheLastCell) {
    const PushCase& p = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x620A, [&](GuestMachine& m) {
        fill_ram(m);
        set_player(m, 0x0131, 0x0457, 2);
        put16(m, PLAYER_POS_SAVED, p.saved_x), put16(m, uint16_t(PLAYER_POS_SAVED + 2), p.saved_y);
        put16(m, SPEED_X, 0x0100), put16(m, SPEED_Y, 0x0000);
        put16(m, SCROLL_X, 0x1111), put16(m, SCROLL_Y, 0x2222);
        m.write8(PLAYER_FLAGS, 0x01);
        m.write8(EXTRA_OBJECT_STATE, p.aboard ? 0x01 : 0x00);
        // The vehicle starts on the player's own spot, which differs from the saved position in
        // every case aboard, so the checks can tell whether the pushback moved it.
        put16(m, VEHICLE_X, 0x0131), put16(m, VEHICLE_Y, 0x0457);
        // Copied into a local and captured by value, because the hook runs during the guest call,
        // after this set-up lambda has ended.
        const bool contact = p.contact;
        // the contact test's answer, given as it returns
        m.on_reaching(0x01, AFTER_CONTACT_TEST, [contact](GuestMachine& at) {
            // Only bit 5 is replaced. Bit 0, set above, stays as it was, so with a contact the
            // routine goes on with 0x21 and has to clear bit 0 itself.
            at.write8(PLAYER_FLAGS, uint8_t((at.read8(PLAYER_FLAGS) & ~0x20) | (contact ? 0x20 : 0)));
        });
    });
    // An empty difference means that both paths ended alike, so the checks below need to read only
    // the translated machine.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // Without a contact the routine must leave position, speed and flags as they were, bit 0
    // included.
    if (!p.contact) {
        EXPECT_EQ(get16(m, PLAYER_X), 0x0131);
        EXPECT_EQ(get16(m, SPEED_X), 0x0100);
        EXPECT_EQ(m.read8(PLAYER_FLAGS), 0x01);
        return;
    }
    // Clearing the low four bits gives the cell's edge and setting bit 3 its centre: 0x0123
    // becomes 0x0120, then 0x0128, and 0x0457 becomes 0x0458.
    const uint16_t x = uint16_t((p.saved_x & 0xFFF0) | 8), y = uint16_t((p.saved_y & 0xFFF0) | 8);
    EXPECT_EQ(get16(m, PLAYER_X), x);
    EXPECT_EQ(get16(m, PLAYER_Y), y);
    // The cast keeps the wrap to 16 bits. In ScrollBorrows x is 0x0018, and 0x0018 - 0x58 is
    // 0xFFC0; without the cast the expected value would be the int -64 and never equal the word
    // read back.
    EXPECT_EQ(get16(m, SCROLL_X), uint16_t(x - 0x58));
    EXPECT_EQ(get16(m, SCROLL_Y), uint16_t(y - 0x48));
    EXPECT_EQ(get16(m, SPEED_X), 0);
    EXPECT_EQ(get16(m, SPEED_Y), 0);
    EXPECT_EQ(m.read8(PLAYER_FLAGS), 0x20) << "bit 0 cleared, the contact kept";
    // Aboard, the vehicle takes the saved words unchanged while the player is centred, so the two
    // can differ by some pixels: saved x 0x0123 puts the vehicle at 0x0123 and the player at
    // 0x0128. On foot the vehicle stays where it was.
    EXPECT_EQ(get16(m, VEHICLE_X), p.aboard ? p.saved_x : 0x0131);
    EXPECT_EQ(get16(m, VEHICLE_Y), p.aboard ? p.saved_y : 0x0457);
}

// Aboard saves a position that is already a cell centre, so it can't tell a stored value from a
// centred one; AboardOffCentreSavedAsStored is the case that separates them. Keep both kinds when
// changing the values.
INSTANTIATE_TEST_SUITE_P(Contacts, Pushback,
                         testing::Values(PushCase{"NoContact", false, false, 0x0123, 0x0457},
                                         PushCase{"OnFoot", true, false, 0x0123, 0x0457},
                                         PushCase{"Aboard", true, true, 0x0128, 0x0458},
                                         PushCase{"AboardOffCentreSavedAsStored", true, true, 0x0123, 0x0457},
                                         PushCase{"ScrollBorrows", true, false, 0x0012, 0x0003}),
                         [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

// One contact with its results written out as plain numbers instead of being computed as in the
// cases above: 0x0128 - 0x58 is 0x00D0 and 0x0458 - 0x48 is 0x0410.
TEST(Pushback, TheExampleOfTheContact) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x620A, [](GuestMachine& m) {
        fill_ram(m);
        set_player(m, 0x0124, 0x0457);
        put16(m, PLAYER_POS_SAVED, 0x0123), put16(m, uint16_t(PLAYER_POS_SAVED + 2), 0x0457);
        m.write8(EXTRA_OBJECT_STATE, 0);
        m.on_reaching(0x01, AFTER_CONTACT_TEST, [](GuestMachine& at) { at.write8(PLAYER_FLAGS, 0x21); });
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(get16(m, PLAYER_X), 0x0128);
    EXPECT_EQ(get16(m, PLAYER_Y), 0x0458);
    EXPECT_EQ(get16(m, SCROLL_X), 0x00D0);
    EXPECT_EQ(get16(m, SCROLL_Y), 0x0410);
    // Four bytes from SPEED_X cover both speed words, as SPEED_Y follows directly.
    EXPECT_EQ(m.read(SPEED_X, 4), Bytes(4, 0));
    EXPECT_EQ(m.read8(PLAYER_FLAGS) & 0x01, 0);
}

// --- the bookkeeping and the trail ----------------------------------------

TEST(Bookkeeping, AStillFrameAddsNoRecordButSavesPositionAndScroll) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6266, [](GuestMachine& m) {
        fill_ram(m);
        set_player(m, 0x0128, 0x0458, 1);
        put16(m, PLAYER_POS_SAVED, 0x0128), put16(m, uint16_t(PLAYER_POS_SAVED + 2), 0x0458);
        put16(m, SCROLL_X, 0x00D0), put16(m, SCROLL_Y, 0x0410);
        // Filler that matches neither the scroll nor a record: the saved scroll has to be
        // overwritten even on a still frame, while the trail's filler has to survive.
        m.fill(SCROLL_SAVED, 4, 0x77);
        m.write8(TRAIL_INDEX, 7);
        m.fill(TRAIL, 5 * TRAIL_RECORDS, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TRAIL_INDEX), 7);
    EXPECT_EQ(m.read(TRAIL, 5 * TRAIL_RECORDS), Bytes(5 * TRAIL_RECORDS, 0x5A));
    EXPECT_EQ(m.read(SCROLL_SAVED, 4), (Bytes{0xD0, 0x00, 0x10, 0x04}));
    EXPECT_EQ(m.read(PLAYER_POS_SAVED, 4), (Bytes{0x28, 0x01, 0x58, 0x04}));
}

// Each byte of the position tells a move: a change of any one adds a record.
TEST(Bookkeeping, AnyChangedByteAddsARecord) {
    for (int byte = 0; byte < 4; ++byte) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6266, [&](GuestMachine& m) {
            fill_ram(m);
            set_player(m, 0x0128, 0x0458, 3);
            put16(m, PLAYER_POS_SAVED, 0x0128), put16(m, uint16_t(PLAYER_POS_SAVED + 2), 0x0458);
            // Flips one bit in one byte of the saved position, so that this byte alone differs
            // from the player's: byte 0 turns x into 0x0138, byte 1 into 0x1128. A comparison of
            // the low bytes alone would miss the second.
            m.write8(uint16_t(PLAYER_POS_SAVED + byte), uint8_t(m.read8(uint16_t(PLAYER_POS_SAVED + byte)) ^ 0x10));
            // The last record's index, so each pass also tests the wrap. The trail's 165 bytes end
            // at 0xC9D6, right before TRAIL_INDEX at 0xC9D7; a record at index 33 would overwrite
            // the index itself.
            m.write8(TRAIL_INDEX, 32);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(TRAIL_INDEX), 0) << "byte " << byte << ": from 32 back to 0";
        EXPECT_EQ(m.read(uint16_t(TRAIL + 5 * 32), 5), trail_record(0x0128, 0x0458, 3)) << "byte " << byte;
        EXPECT_EQ(m.read(PLAYER_POS_SAVED, 4), (Bytes{0x28, 0x01, 0x58, 0x04}));
    }
}

// 33 moving frames fill the trail once: every record the frame's position,
// trail_index round from 0 to 32 and back to 0.
TEST(Bookkeeping, ThirtyThreeMovingFramesFillTheTrailOnce) {
    // One pair of machines is kept for all the calls, because each frame is compared with the
    // position that the frame before it saved, and the trail has to build up.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        fill_ram(m);
        set_player(m, 0x0100, 0x0208, 2);
        // One pixel behind the player, so that the first frame already counts as a move.
        put16(m, PLAYER_POS_SAVED, 0x00FF), put16(m, uint16_t(PLAYER_POS_SAVED + 2), 0x0208);
        m.write8(TRAIL_INDEX, 0);
    });
    for (int frame = 0; frame < TRAIL_RECORDS; ++frame) {
        GuestCallPair c = pair.call(0x01, 0x6266);
        ASSERT_EQ(c.difference, "") << frame;
        EXPECT_EQ(pair.translated.read8(TRAIL_INDEX), (frame + 1) % TRAIL_RECORDS) << frame;
        // The step comes after the call, so frame n records x = 0x0100 + n: the first record holds
        // 0x0100 and the last, frame 32, holds 0x0120.
        pair.both([](GuestMachine& m) { put16(m, PLAYER_X, uint16_t(get16(m, PLAYER_X) + 1)); });
    }
    for (int i = 0; i < TRAIL_RECORDS; ++i) {
        EXPECT_EQ(pair.translated.read(uint16_t(TRAIL + 5 * i), 5), trail_record(uint16_t(0x0100 + i), 0x0208, 2))
            << "record " << i;
    }
}

// The recorder is called directly, without the bookkeeping's test for a move. The whole trail is
// compared, so a byte written outside the record shows up too: index 5 may change bytes 25 to 29
// only.
TEST(TrailRecorder, WritesAtTheIndexAndMovesOn) {
    for (uint8_t index : {0, 5, 31, 32}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5C4C, [&](GuestMachine& m) {
            fill_ram(m);
            set_player(m, 0x0A38, 0x0B48, 1);
            m.write8(TRAIL_INDEX, index);
            m.fill(TRAIL, 5 * TRAIL_RECORDS, 0x5A);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        Bytes want(5 * TRAIL_RECORDS, 0x5A);
        const Bytes record = trail_record(0x0A38, 0x0B48, 1);
        std::copy(record.begin(), record.end(), want.begin() + 5 * index);
        EXPECT_EQ(m.read(TRAIL, 5 * TRAIL_RECORDS), want) << int(index);
        EXPECT_EQ(m.read8(TRAIL_INDEX), index == 32 ? 0 : index + 1);
    }
}

// --- boarding and leaving -------------------------------------------------

struct VehicleCase {
    const char* name;
    // In these cases bit 0 means aboard and bit 7 marks the vehicle of group 0x0D; with bit 7
    // clear it belongs to the world map, group 0.
    uint8_t state;        // extra_object_state +0
    uint8_t shown_group;  // prev_map_group
    uint16_t vehicle_x, vehicle_y;
    uint8_t block;  // the test map's block at the probe, aboard
    // The cases name their fields, and designated initialisers must follow the order of
    // declaration, so moving a field here means reordering the cases as well.
    uint8_t timer_before = 0;
    uint8_t timer_after, state_after;
    bool trail_filled = false;
};

class Vehicle : public testing::TestWithParam<VehicleCase> {};

// The centre of cell (4, 5). None of the probed blocks lies in that cell, so a trail filled from
// the probe instead of the player would be noticed.
constexpr uint16_t PLAYER_AT_X = 0x0048, PLAYER_AT_Y = 0x0058;

TEST_P(Vehicle, BoardsOrLeaves) {
    const VehicleCase& v = GetParam();
    const auto probe = test_map_centre_of(v.block);
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x6388, [&](GuestMachine& m) {
        fill_ram(m);
        set_up_map(m, 0, TEST_GROUP, 0);
        m.write8(PREV_MAP_GROUP, v.shown_group);  // the map being entered stays the test map
        set_player(m, PLAYER_AT_X, PLAYER_AT_Y, 3);
        m.write8(EXTRA_OBJECT_STATE, v.state);
        put16(m, VEHICLE_X, v.vehicle_x), put16(m, VEHICLE_Y, v.vehicle_y);
        set_probe(m, probe.first, probe.second);
        m.write8(MOVE_TIMER, v.timer_before);
        m.fill(TRAIL, 5 * TRAIL_RECORDS, 0x5A);
        // The index is expected to stay 9 in every case: leaving rewrites the records but does not
        // move the index.
        m.write8(TRAIL_INDEX, 9);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MOVE_TIMER), v.timer_after);
    EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), v.state_after);
    EXPECT_EQ(m.read8(TRAIL_INDEX), 9);
    Bytes want(5 * TRAIL_RECORDS, 0x5A);
    // Stepping off writes the player's position and facing into all 33 records, so nothing of the
    // earlier trail is left. In the other cases the filler must remain untouched.
    if (v.trail_filled) {
        want.clear();
        for (int i = 0; i < TRAIL_RECORDS; ++i) {
            const Bytes record = trail_record(PLAYER_AT_X, PLAYER_AT_Y, 3);
            want.insert(want.end(), record.begin(), record.end());
        }
    }
    EXPECT_EQ(m.read(TRAIL, 5 * TRAIL_RECORDS), want);
}

// The probe is the centre of the test map's block cell; on foot it is where
// the vehicle stands (block $60: blocked on foot, open aboard), aboard the
// block decides whether the party may step off.
const auto BOARD_AT = test_map_centre_of(0x60);
// BOARD_AT is (0x0008, 0x0068), and the near misses change x to 0x0009, y to 0x0067 or x to
// 0x0108, so both bytes of x count. Boarding starts the timer at 0x20 and leaves the state alone;
// leaving starts it at 0xA0 and clears bit 0 at once. WorldVehicleInGroup0D and
// ARunningCountChangesNothing each differ from LeavingOntoWalkableGround in one input, which alone
// must stop the move.
INSTANTIATE_TEST_SUITE_P(
    Moves, Vehicle,
    testing::Values(
        VehicleCase{.name = "BoardingExact", .state = 0x00, .shown_group = 0, .vehicle_x = BOARD_AT.first,
                    .vehicle_y = BOARD_AT.second, .block = 0x60, .timer_after = 0x20, .state_after = 0x00},
        VehicleCase{.name = "BoardingOnePixelOffInX", .state = 0x00, .shown_group = 0,
                    .vehicle_x = uint16_t(BOARD_AT.first + 1), .vehicle_y = BOARD_AT.second, .block = 0x60,
                    .timer_after = 0, .state_after = 0x00},
        VehicleCase{.name = "BoardingOnePixelOffInY", .state = 0x00, .shown_group = 0, .vehicle_x = BOARD_AT.first,
                    .vehicle_y = uint16_t(BOARD_AT.second - 1), .block = 0x60, .timer_after = 0,
                    .state_after = 0x00},
        VehicleCase{.name = "BoardingOffInTheHighByte", .state = 0x00, .shown_group = 0,
                    .vehicle_x = uint16_t(BOARD_AT.first + 0x100), .vehicle_y = BOARD_AT.second, .block = 0x60,
                    .timer_after = 0, .state_after = 0x00},
        VehicleCase{.name = "LeavingOntoWalkableGround", .state = 0x01, .shown_group = 0, .vehicle_x = PLAYER_AT_X,
                    .vehicle_y = PLAYER_AT_Y, .block = 0xD0, .timer_after = 0xA0, .state_after = 0x00,
                    .trail_filled = true},
        VehicleCase{.name = "LeavingOntoBlockedGround", .state = 0x01, .shown_group = 0, .vehicle_x = PLAYER_AT_X,
                    .vehicle_y = PLAYER_AT_Y, .block = 0x80, .timer_after = 0, .state_after = 0x01},
        VehicleCase{.name = "Group0DVehicleOnTheWorldMap", .state = 0x80, .shown_group = 0,
                    .vehicle_x = BOARD_AT.first, .vehicle_y = BOARD_AT.second, .block = 0x60, .timer_after = 0,
                    .state_after = 0x80},
        VehicleCase{.name = "WorldVehicleInGroup0D", .state = 0x01, .shown_group = 0x0D, .vehicle_x = PLAYER_AT_X,
                    .vehicle_y = PLAYER_AT_Y, .block = 0xD0, .timer_after = 0, .state_after = 0x01},
        VehicleCase{.name = "Group0DVehicleInGroup0D", .state = 0x80, .shown_group = 0x0D,
                    .vehicle_x = BOARD_AT.first, .vehicle_y = BOARD_AT.second, .block = 0x60,
                    .timer_after = 0x20, .state_after = 0x80},
        VehicleCase{.name = "ARunningCountChangesNothing", .state = 0x01, .shown_group = 0,
                    .vehicle_x = PLAYER_AT_X, .vehicle_y = PLAYER_AT_Y, .block = 0xD0, .timer_before = 0x15,
                    .timer_after = 0x15, .state_after = 0x01}),
    [](const testing::TestParamInfo<VehicleCase>& info) { return std::string(info.param.name); });

struct OwnerCase {
    const char* name;
    uint8_t state, shown_group;
    bool here;
};

class VehicleOwner : public testing::TestWithParam<OwnerCase> {};

TEST_P(VehicleOwner, ZWhenItBelongsToTheMapShown) {
    const OwnerCase& o = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x63EA, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(EXTRA_OBJECT_STATE, o.state), m.write8(PREV_MAP_GROUP, o.shown_group);
        // Always differs from the group shown: 0x00 gives 0x0D, 0x0D gives 0x00 and 0x01 gives
        // 0x0C. Reading the wrong cell would turn the answer round for the first two, and for
        // group 1 it would show in A.
        m.write8(MAP_GROUP, o.shown_group ^ 0x0D);  // the group being entered is not asked
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.zf, o.here);
    // The routine also hands back the shown group in A, whether or not the vehicle belongs there.
    EXPECT_EQ(r.translated_call.regs.a, o.shown_group);
}

// Bit 7 of the state picks the group to compare with, 0x0D when set and 0 when clear. The low bits
// vary to show that they don't matter: 0x41 has bit 7 clear, so group 1 is compared with 0 and the
// answer is no.
INSTANTIATE_TEST_SUITE_P(Groups, VehicleOwner,
                         testing::Values(OwnerCase{"WorldVehicleOnTheWorld", 0x01, 0x00, true},
                                         OwnerCase{"WorldVehicleInGroup0D", 0x00, 0x0D, false},
                                         OwnerCase{"WorldVehicleInGroup1", 0x41, 0x01, false},
                                         OwnerCase{"Group0DVehicleInGroup0D", 0x81, 0x0D, true},
                                         OwnerCase{"Group0DVehicleOnTheWorld", 0x80, 0x00, false}),
                         [](const testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

}  // namespace
