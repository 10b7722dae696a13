// The talk target on both paths: 02:56FA answers the script and number of
// the first object within 15 pixels of object_scratch on both axes and
// turns it to face the player (its tiles reloaded) unless it never turns;
// 02:5750 is the nearness test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_world.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

constexpr uint16_t SEARCH = 0x56FA;
// The answer when no record matches. The number beside it is then the count of records passed: 0
// for an empty list, 1 for a single far object.
constexpr uint8_t NOBODY = 0xFF;

struct TalkCase {
    const char* name;
    std::vector<Placed> objects;
    uint8_t player_facing;
    uint8_t answer, number;  // $FFCD, $FFCF
    int turned;              // the record turned to face the player, or -1
};

class TalkTarget : public testing::TestWithParam<TalkCase> {};

// The two coordinates differ by 0x100, so a search that compared one axis with the other's word
// would find nothing near.
constexpr uint16_t POINT_X = 0x0188, POINT_Y = 0x0288;

TEST_P(TalkTarget, Answers) {
    const TalkCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, SEARCH, [&](GuestMachine& m) {
        set_up_objects(m, {});
        place_objects(m, c.objects);
        write16(m, OBJECT_SCRATCH, POINT_X), write16(m, OBJECT_SCRATCH + 2, POINT_Y);
        m.write8(PLAYER_FACING, c.player_facing);
        // A pattern over the 0x80 tile bytes lets the last check tell a reload from untouched
        // tiles, so it must be in place before the call.
        m.fill(SLOT_TILES, 0x80, 0x5A);
    });
    // An empty difference means the two paths agreed, so the checks after it read the translated
    // machine alone.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MATH_SCRATCH), c.answer);
    EXPECT_EQ(m.read8(MATH_SCRATCH + 2), c.number);
    EXPECT_EQ(get16(m, OBJECT_SCRATCH), POINT_X) << "the point is kept";
    for (size_t n = 0; n < c.objects.size(); ++n) {
        // Facing the player means flipping bit 0 of the player's facing: 2 wants 3, and 3 wants 2.
        // A turned of -1 equals no record number, so each record must then keep the facing it was
        // placed with.
        const uint8_t want = int(n) == c.turned ? uint8_t(c.player_facing ^ 1) : c.objects[n].facing;
        EXPECT_EQ(obj8(m, int(n), FACING), want) << "record " << n;
    }
    // AlreadyFacingStillReloads depends on this check: its facing is 1 before and after, so the
    // tiles alone show that the turn was carried out.
    EXPECT_EQ(m.read(SLOT_TILES, 0x80),
              c.turned >= 0 ? field::sprite_block(WALKING_TYPE, uint8_t(c.player_facing ^ 1)) : Bytes(0x80, 0x5A))
        << "the tiles reloaded only for a turned object";
}

const uint16_t X = POINT_X, Y = POINT_Y;

// A found object's answer is 0x40 plus its record number, so LaterRecordFound wants 0x42 and 2:
// record 0 is far off and record 1 is disabled, yet both count. The misses at 16, 32, 64, 128 and
// 0x8000 pixels each have a different single bit in the distance, so a test that looked at too few
// bits would fail one of them. Kinds 0x20, 0x40, 0x01 and 0x0A still answer but keep their facing.
const TalkCase kTalks[] = {
    {"EmptyList", {}, 0, NOBODY, 0, -1},
    {"OnThePoint", {{0, X, Y}}, 0, 0x40, 0, 0},
    {"FacesBackAtThePlayer", {{0, X, Y}}, 2, 0x40, 0, 0},
    {"AlreadyFacingStillReloads", {{0, X, Y, 1}}, 0, 0x40, 0, 0},
    {"FifteenPixelsIsNear", {{0, uint16_t(X + 15), uint16_t(Y - 15)}}, 0, 0x40, 0, 0},
    {"SixteenRightIsNot", {{0, uint16_t(X + 16), Y}}, 0, NOBODY, 1, -1},
    {"SixteenLeftIsNot", {{0, uint16_t(X - 16), Y}}, 0, NOBODY, 1, -1},
    {"SixteenUpIsNot", {{0, X, uint16_t(Y - 16)}}, 0, NOBODY, 1, -1},
    {"SixteenDownIsNot", {{0, X, uint16_t(Y + 16)}}, 0, NOBODY, 1, -1},
    {"ThirtyTwoRightIsNot", {{0, uint16_t(X + 32), Y}}, 0, NOBODY, 1, -1},
    {"SixtyFourUpIsNot", {{0, X, uint16_t(Y - 64)}}, 0, NOBODY, 1, -1},
    {"OneHundredTwentyEightLeftIsNot", {{0, uint16_t(X - 128), Y}}, 0, NOBODY, 1, -1},
    {"FarAwayWrapsNot", {{0, uint16_t(X + 0x8000), Y}}, 0, NOBODY, 1, -1},
    {"FirstOfTwoWins", {{0, uint16_t(X + 4), Y}, {0, X, Y}}, 0, 0x40, 0, 0},
    {"LaterRecordFound", {{0, 0x0500, Y}, {0x80, X, Y}, {0x02, X, Y}}, 3, 0x42, 2, 2},
    {"SteppingIsNeverNear", {{0, X, Y, 0, 1}}, 0, NOBODY, 1, -1},
    {"DisabledPassedOver", {{0x80, X, Y}}, 0, NOBODY, 1, -1},
    {"BackgroundKeepsFacing", {{0x20, X, Y}}, 0, 0x40, 0, -1},
    {"ZoneHiddenKeepsFacing", {{0x40, X, Y}}, 0, 0x40, 0, -1},
    {"Kind01KeepsFacing", {{0x01, X, Y}}, 0, 0x40, 0, -1},
    {"Kind0AKeepsFacing", {{0x0A, X, Y}}, 0, 0x40, 0, -1},
    {"Kind11IsTurned", {{0x11, X, Y}}, 0, 0x40, 0, 0},
    {"Kind0BIsTurned", {{0x0B, X, Y}}, 1, 0x40, 0, 0},
    {"Kind04IsTurned", {{0x04, X, Y}}, 2, 0x40, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, TalkTarget, testing::ValuesIn(kTalks),
                         [](const testing::TestParamInfo<TalkCase>& info) { return std::string(info.param.name); });

// An object whose script is $FF answers as nobody would, with its number.
TEST(TalkTarget, ScriptFFLooksLikeNobody) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, SEARCH, [](GuestMachine& m) {
        set_up_objects(m, {{0x01, 0, 0, 0, WALKING_TYPE, 0xFF}, {0x01, 0, 0, 0, WALKING_TYPE, 0xFF}});
        // Only record 1 is moved to the point. The number 1 tells this from a real miss, which
        // would have passed both records and left 2.
        set_obj16(m, 1, POS_X, POINT_X), set_obj16(m, 1, POS_Y, POINT_Y);
        write16(m, OBJECT_SCRATCH, POINT_X), write16(m, OBJECT_SCRATCH + 2, POINT_Y);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0xFF);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 2), 1);
}

// 32 records, none near, no end mark behind them: the search stops after
// the last with the number 32.
TEST(TalkTarget, StopsAfterTheLastRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, SEARCH, [](GuestMachine& m) {
        set_up_objects(m, {});
        for (int n = 0; n < RECORDS; ++n) m.write(record_address(n), object_record({0, 0, 0}));
        // The bytes behind the list are cleared and given the point's position, so a search that
        // ran on to a 33rd record would find one near instead of stopping with 32.
        m.fill(uint16_t(record_address(RECORDS)), 0x40, 0x00);
        write16(m, uint16_t(record_address(RECORDS) + POS_X), POINT_X);
        write16(m, uint16_t(record_address(RECORDS) + POS_Y), POINT_Y);
        write16(m, OBJECT_SCRATCH, POINT_X), write16(m, OBJECT_SCRATCH + 2, POINT_Y);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0xFF);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 2), RECORDS);
}

// The nearness test: Z and A = 0 near, NZ and A = 1 not; HL, BC, DE kept.
TEST(Nearness, AnswersInZAndA) {
    for (const bool near : {true, false}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x5750, [&](GuestMachine& m) {
            set_up_objects(m, {{0, 0, 0}});
            // Only y is varied: 0x0288 against 0x0298 is 16 apart, the smallest distance that is
            // not near.
            set_obj16(m, 0, POS_X, POINT_X), set_obj16(m, 0, POS_Y, near ? POINT_Y : uint16_t(POINT_Y + 16));
            write16(m, OBJECT_SCRATCH, POINT_X), write16(m, OBJECT_SCRATCH + 2, POINT_Y);
            // HL names the record to test; BC and DE carry marks that must come back unchanged.
            m.set_hl(record_address(0)), m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        const GuestRegisters& regs = r.translated_call.regs;
        EXPECT_EQ(regs.zf, near);
        EXPECT_EQ(regs.a, near ? 0 : 1);
        EXPECT_EQ(regs.hl(), record_address(0));
        EXPECT_EQ(regs.bc(), 0x1234);
        EXPECT_EQ(regs.de(), 0x5678);
    }
}

}  // namespace
