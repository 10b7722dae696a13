// The restart after the whole party has fallen (01:4C51) on both paths:
// nothing while a member stands; the ordinary restart at the restart record
// of return_map_group with the first record revived and the gold halved; the
// fall inside map group $35 that gives back the party as it entered; the
// extra object of the second game; every map group's record.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/stepping/player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// A Field describes the state before the call, fallen_field writes it into guest memory, and
// restart runs the routine on both paths. restart_of holds the expected placement for each map
// group, and expect_placed_at checks what the ordinary restart and the backup restart have in
// common. The suites then check where the two differ: gold, party records, MAP_SPECIAL_FLAG and
// the trail. The fixture chooses between them with PARTY_BACKUP_FLAG, as the current map is group
// 0x2A in both.
constexpr uint16_t GOLD = 0xCA88, RETURN_MAP_GROUP = 0xCB12, PARTY_BACKUP_FLAG = 0xCBAA, PARTY_BACKUP = 0xCBAB;
// The backup is one run of bytes: 126 of party records from 0xCBAB, three of gold from 0xCC29,
// then three more from 0xCC2C.
constexpr uint16_t GOLD_BACKUP = 0xCC29, WARD_BACKUP = 0xCC2C, WARD_STEPS = 0xD29C, FIELD_EFFECT_1 = 0xC91E;
constexpr uint16_t MAP_SPECIAL_FLAG = 0xCB92, MAP_EVENT_FLAG = 0xD28B, MAP_BITS = 0xD293, SCRIPT_FLAGS2 = 0xD07D;
constexpr uint16_t ENTRY_X = 0xC92A, RETURN_MAP = 0xD29E;
constexpr uint16_t RECORD_SIZE = 42;
// HP starts four bytes: a current value and its maximum, then a second such pair. FALLEN is bit 7
// of the status byte.
constexpr uint8_t HP = 0x0C, STATUS = 0x20, FALLEN = 0x80;

uint16_t record(uint8_t member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

struct Restart {
    uint8_t map, facing;
    uint16_t x, y, entry_x, entry_y;
    std::array<uint8_t, 3> return_map;
    // Compared only where the extra object is expected to move, which takes the second game with
    // event flag 0x25 set.
    uint16_t object_x, object_y;
};
constexpr Restart ELSEWHERE{0, 0, 0x0008, 0x0008, 0x0008, 0x0008, {0, 0, 0}, 0x0008, 0x0008};
// The group passed in must already be resolved: a return group of 0 is replaced by the routine, so
// callers pass the replacement. Groups without a case of their own share ELSEWHERE.
Restart restart_of(uint8_t group) {
    switch (group) {
        case 0x01: return {1, 1, 0x0098, 0x0088, 0x02C8, 0x02C8, {0x01, 0x01, 0x01}, 0x0008, 0x0008};
        case 0x08: return {1, 1, 0x0148, 0x0148, 0x0D78, 0x03A8, {0x08, 0x01, 0x05}, 0x0D68, 0x03B8};
        case 0x0A: return {0, 1, 0x0088, 0x0088, 0x0A18, 0x00F8, {0x0A, 0x00, 0x04}, 0x0A68, 0x0088};
        case 0x0B: return {0, 1, 0x0158, 0x0078, 0x07E8, 0x0548, {0x0B, 0x00, 0x06}, 0x07A8, 0x0578};
        case 0x0D: return {0, 1, 0x00C8, 0x0198, 0x01E8, 0x0368, {0x0D, 0x00, 0x08}, 0x0208, 0x0378};
        case 0x0E: return {0, 1, 0x0238, 0x00D8, 0x03B8, 0x02C8, {0x0E, 0x00, 0x06}, 0x03D8, 0x02D8};
        case 0x10: return {0, 1, 0x0098, 0x0098, 0x0248, 0x0C08, {0x10, 0x00, 0x04}, 0x0218, 0x0C48};
        case 0x11: return {3, 1, 0x0148, 0x00C8, 0x0D78, 0x08C8, {0x11, 0x03, 0x06}, 0x0DC8, 0x0908};
        case 0x24: return {0, 1, 0x00A8, 0x0058, 0x0758, 0x0C48, {0x24, 0x00, 0x01}, 0x0218, 0x0C48};
        default: return ELSEWHERE;
    }
}

// The defaults describe the first game with three fallen members and 1000 gold, so a case names
// only what it changes.
struct Field {
    uint8_t game = 0, count = 3;
    std::array<uint8_t, 3> order{0, 1, 2};
    // Indexed by record, not by party position.
    std::array<uint8_t, 3> status{FALLEN, FALLEN, FALLEN};
    uint8_t return_group = 0x01, backup_flag = 0;
    uint32_t gold = 1000;
    // flag_2b keeps MAP_EVENT_FLAG from being cleared; flag_25 moves the extra object, in the
    // second game only.
    bool flag_2b = false, flag_25 = false;
};

// The order matters: fill_ram overwrites memory broadly, sane_field makes the field usable, and
// the case's own values go on top.
void fallen_field(GuestMachine& m, const Field& f) {
    fill_ram(m);
    sane_field(m, f.game, 0x2A, 5);
    m.write8(PARTY_COUNT, f.count);
    m.write(PARTY_ORDER, f.order);
    for (uint8_t i = 0; i < 3; ++i) {
        // The maxima differ by record (30, 31, 32 and 10, 11, 12), so values restored from the
        // wrong record would show.
        m.write8(uint16_t(record(i) + HP), 0), m.write8(uint16_t(record(i) + HP + 1), uint8_t(30 + i));
        m.write8(uint16_t(record(i) + HP + 2), 1), m.write8(uint16_t(record(i) + HP + 3), uint8_t(10 + i));
        m.write8(uint16_t(record(i) + STATUS), f.status[i]);
    }
    m.write8(RETURN_MAP_GROUP, f.return_group), m.write8(PARTY_BACKUP_FLAG, f.backup_flag);
    // Gold is three bytes, lowest first: 1000 is stored as 0xE8, 0x03, 0x00.
    m.write8(GOLD, uint8_t(f.gold)), m.write8(GOLD + 1, uint8_t(f.gold >> 8)),
        m.write8(GOLD + 2, uint8_t(f.gold >> 16));
    // Clears the filler from the event flags, which would otherwise read as set and steer the
    // restart.
    m.fill(EVENT_FLAGS, 64, 0x00);
    set_flag(m, 0x2B, f.flag_2b), set_flag(m, 0x25, f.flag_25);
    // 0x41 differs from the 0x21 a restart leaves, and 0xFF in the object bytes shows whether they
    // were written.
    m.write8(FIELD_FLAGS, 0x41), m.write8(EXTRA_OBJECT_STATE, 0xFF), m.write8(EXTRA_OBJECT + 1, 0xFF);
    set_player(m, 0x0123, 0x0234, 3);
}

uint32_t gold_of(GuestMachine& m) { return uint32_t(m.read8(GOLD) | m.read8(GOLD + 1) << 8 | m.read8(GOLD + 2) << 16); }

GuestCallOnBothPaths restart(const Field& f) {
    return call_on_both_paths(0x01, 0x4C51, [&](GuestMachine& m) { fallen_field(m, f); });
}

// Holds for both kinds of restart, so it leaves out gold, records, trail and MAP_SPECIAL_FLAG,
// where they differ.
void expect_placed_at(GuestMachine& m, uint8_t group, const Restart& r) {
    EXPECT_EQ(m.read8(MAP_GROUP), group);
    EXPECT_EQ(m.read8(MAP_NUMBER), r.map);
    EXPECT_EQ(get16(m, PLAYER_X), r.x);
    EXPECT_EQ(get16(m, PLAYER_Y), r.y);
    EXPECT_EQ(m.read8(PLAYER_FACING), r.facing);
    EXPECT_EQ(get16(m, ENTRY_X), r.entry_x);
    EXPECT_EQ(get16(m, uint16_t(ENTRY_X + 2)), r.entry_y);
    EXPECT_EQ(m.read(RETURN_MAP, 3), std::vector<uint8_t>(r.return_map.begin(), r.return_map.end()));
    // The subtraction wraps at 16 bits: x 0x0098 gives camera 0x0040, but ELSEWHERE's 0x0008 gives
    // 0xFFB0.
    EXPECT_EQ(get16(m, CAMERA_X), uint16_t(r.x - 0x58));
    EXPECT_EQ(get16(m, CAMERA_Y), uint16_t(r.y - 0x48));
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x21) << "position valid, objects to build";
    EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 0);
    EXPECT_EQ(m.read(MAP_BITS, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(m.read8(LIGHT_MODE), 0);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2), 0);
}

// A member standing, at any party position, keeps everything as it was.
TEST(PartyRestart, AMemberStandsNothingChanges) {
    for (int standing = 0; standing < 3; ++standing) {
        SCOPED_TRACE(standing);
        Field f{.order = {2, 0, 1}};
        // standing is a position, so it goes through order first: position 0 makes record 2 stand.
        // 0x40 has bit 7 clear, which counts as standing.
        f.status[f.order[standing]] = 0x40;
        GuestCallOnBothPaths r = restart(f);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MAP_GROUP), 0x2A);
        EXPECT_EQ(m.read8(MAP_NUMBER), 5);
        EXPECT_EQ(get16(m, PLAYER_X), 0x0123);
        EXPECT_EQ(gold_of(m), 1000u);
        // Still the filler from the set-up, which shows that the routine left before writing its
        // flags.
        EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 0xFF);
        EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 0xFF);
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0x41);
        EXPECT_EQ(m.read8(uint16_t(record(0) + STATUS)), f.status[0]);
    }
}

struct OrdinaryCase {
    const char* name;
    Field field;
    // The group expected afterwards. It differs from field.return_group when that is 0: group 0x01
    // in the first game, 0x08 in the second.
    uint8_t group;
    // Half the gold, rounded down over all three bytes: 99999 leaves 49999.
    uint32_t gold_after;
    bool object_moved = false;
};

class OrdinaryRestart : public testing::TestWithParam<OrdinaryCase> {};

TEST_P(OrdinaryRestart, PlacedRevivedHalved) {
    const OrdinaryCase& c = GetParam();
    GuestCallOnBothPaths r = restart(c.field);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const Restart at = restart_of(c.group);
    expect_placed_at(m, c.group, at);
    EXPECT_EQ(m.read8(RETURN_MAP_GROUP), c.group);
    EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 1);
    // With flag 0x2B set the byte keeps its filler 0xFF; otherwise the restart clears it.
    EXPECT_EQ(m.read8(MAP_EVENT_FLAG), c.field.flag_2b ? 0xFF : 0x00);
    EXPECT_EQ(gold_of(m), c.gold_after);
    // the first record revived, whatever party_order holds; the others stay
    EXPECT_EQ(m.read(uint16_t(record(0) + HP), 4), (std::vector<uint8_t>{30, 30, 10, 10}));
    // Revival clears bits 7 and 6 and keeps the rest: 0xC5 becomes 0x05.
    EXPECT_EQ(m.read8(uint16_t(record(0) + STATUS)), uint8_t(c.field.status[0] & 0x3F));
    for (uint8_t i = 1; i < 3; ++i) {
        EXPECT_EQ(m.read(uint16_t(record(i) + HP), 4), (std::vector<uint8_t>{0, uint8_t(30 + i), 1, uint8_t(10 + i)}));
        EXPECT_EQ(m.read8(uint16_t(record(i) + STATUS)), c.field.status[i]);
    }
    EXPECT_EQ(m.read8(TRAIL_INDEX), 0xFF) << "the trail is left to the restart scene";
    if (c.object_moved) {
        EXPECT_EQ(get16(m, uint16_t(EXTRA_OBJECT_STATE + 2)), at.object_x);
        EXPECT_EQ(get16(m, uint16_t(EXTRA_OBJECT_STATE + 5)), at.object_y);
        EXPECT_EQ(m.read8(EXTRA_OBJECT + 1), 1);
        EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), 0x7E);
    } else {
        // Five bytes from offset 2 cover both coordinate words, at offsets 2 and 5, and the byte
        // between them.
        EXPECT_EQ(m.read(uint16_t(EXTRA_OBJECT_STATE + 2), 5), (std::vector<uint8_t>(5, 0xFF)));
        EXPECT_EQ(m.read8(EXTRA_OBJECT + 1), 0xFF);
        EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), 0xFF);
    }
}

// SecondGameRevivesRecordZeroOnly puts member 1 in the first position, yet record 0 is the one
// revived. PartyOfOne and PartyOfTwo leave status 0x00 in records outside the count, which must
// not stop the restart.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrdinaryRestart,
    testing::Values(
        OrdinaryCase{"FirstGameGroup1", {}, 0x01, 500}, OrdinaryCase{"GoldZeroStaysZero", {.gold = 0}, 0x01, 0},
        OrdinaryCase{"GoldOneBecomesZero", {.gold = 1}, 0x01, 0},
        OrdinaryCase{"GoldNinetyNineThousand", {.gold = 99999}, 0x01, 49999},
        OrdinaryCase{"GoldAllThreeBytes", {.gold = 0xFFFFFF}, 0x01, 0x7FFFFF},
        OrdinaryCase{"ReturnGroupZeroFirstGame", {.return_group = 0}, 0x01, 500},
        OrdinaryCase{"ReturnGroupZeroSecondGame", {.game = 1, .return_group = 0, .flag_25 = true}, 0x08, 500, true},
        OrdinaryCase{"UnlistedGroupGoesElsewhere", {.return_group = 0x2A}, 0x2A, 500},
        OrdinaryCase{"SecondGameRevivesRecordZeroOnly",
                     {.game = 1, .order = {1, 0, 2}, .status = {0xC5, 0xC0, 0x80}, .return_group = 0x11},
                     0x11,
                     500},
        OrdinaryCase{
            "SecondGameFlag25MovesTheObject", {.game = 1, .return_group = 0x0D, .flag_25 = true}, 0x0D, 500, true},
        OrdinaryCase{"FirstGameIgnoresTheObject", {.return_group = 0x0D, .flag_25 = true}, 0x0D, 500},
        OrdinaryCase{"MapEventFlagKeptWithFlag2B", {.return_group = 0x24, .flag_2b = true}, 0x24, 500},
        OrdinaryCase{"PartyOfOne", {.count = 1, .status = {0x80, 0x00, 0x00}, .return_group = 0x0A}, 0x0A, 500},
        OrdinaryCase{"PartyOfTwo", {.count = 2, .status = {0x80, 0x80, 0x00}, .return_group = 0x0B}, 0x0B, 500}),
    [](const testing::TestParamInfo<OrdinaryCase>& info) { return std::string(info.param.name); });

// Every map group's record, by the ordinary restart.
TEST(PartyRestart, EveryGroupsRecord) {
    // Starts at 1 because 0 stands for a default group. Group 0x35 also takes the ordinary path
    // here, as the backup flag is clear.
    for (uint8_t group = 1; group <= 0x35; ++group) {
        SCOPED_TRACE(int(group));
        // The second game with flag 0x25 set, so that the object's place can be checked for every
        // group as well.
        GuestCallOnBothPaths r = restart({.game = 1, .return_group = group, .flag_25 = true});
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const Restart at = restart_of(group);
        expect_placed_at(m, group, at);
        EXPECT_EQ(get16(m, uint16_t(EXTRA_OBJECT_STATE + 2)), at.object_x);
        EXPECT_EQ(get16(m, uint16_t(EXTRA_OBJECT_STATE + 5)), at.object_y);
    }
}

// A fall inside map group $35: the party, gold, ward and field_effect_1 as
// they entered, no revival, no halving, the flag clear, the trail gathered.
class VisitRestart : public testing::TestWithParam<std::pair<uint8_t, uint8_t>> {};

TEST_P(VisitRestart, GivesBackThePartyAsItEntered) {
    const uint8_t game = GetParam().first, return_group = GetParam().second;
    // With a backup, return group 0 leads to 0x08 in both games, unlike the ordinary restart,
    // which sends the first game to 0x01.
    const uint8_t group = return_group ? return_group : 0x08;
    std::vector<uint8_t> backup(3 * RECORD_SIZE);
    // The 126 values are all different, since 7 is odd and the bytes wrap at 256, so a shifted or
    // shortened copy cannot match.
    for (size_t i = 0; i < backup.size(); ++i) backup[i] = uint8_t(i * 7 + 3);
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4C51, [&](GuestMachine& m) {
        // Must precede the backup writes, because its fill_ram would overwrite them.
        fallen_field(m, {.game = game, .return_group = return_group, .backup_flag = 1});
        m.write(PARTY_BACKUP, backup);
        // 0x002710 is 10000, far from the 1000 carried at the fall, so restored gold cannot be
        // mistaken for kept or halved gold.
        m.write(GOLD_BACKUP, std::vector<uint8_t>{0x10, 0x27, 0x00});
        // The first two bytes return to WARD_STEPS and the third to FIELD_EFFECT_1.
        m.write(WARD_BACKUP, std::vector<uint8_t>{0x12, 0x34, 0x02});
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const Restart at = restart_of(group);
    expect_placed_at(m, group, at);
    EXPECT_EQ(m.read8(RETURN_MAP_GROUP), group);
    EXPECT_EQ(m.read8(PARTY_BACKUP_FLAG), 0);
    // Compares the records whole, status bytes included, so a revival of record 0 after the copy
    // would fail here.
    EXPECT_EQ(m.read(PARTY_RECORDS, backup.size()), backup);
    EXPECT_EQ(gold_of(m), 10000u);
    EXPECT_EQ(m.read(WARD_STEPS, 2), (std::vector<uint8_t>{0x12, 0x34}));
    EXPECT_EQ(m.read8(FIELD_EFFECT_1), 0x02);
    EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 0);
    // Every trail record holds the new position and facing in five bytes, low byte first: for
    // group 0x01 that is 0x98, 0x00, 0x88, 0x00, 1.
    for (int e = 0; e < TRAIL_RECORDS; ++e) {
        EXPECT_EQ(
            m.read(uint16_t(TRAIL + 5 * e), 5),
            (std::vector<uint8_t>{uint8_t(at.x), uint8_t(at.x >> 8), uint8_t(at.y), uint8_t(at.y >> 8), at.facing}))
            << e;
    }
    EXPECT_EQ(m.read8(TRAIL_INDEX), 0);
}

// The group is printed in decimal, so 0x10 appears as ReturnGroup16. Each pair must stay unique,
// or two tests would share a name.
INSTANTIATE_TEST_SUITE_P(Cases, VisitRestart,
                         testing::Values(std::make_pair(uint8_t(0), uint8_t(0x01)),
                                         std::make_pair(uint8_t(0), uint8_t(0)), std::make_pair(uint8_t(1), uint8_t(0)),
                                         std::make_pair(uint8_t(1), uint8_t(0x10))),
                         [](const testing::TestParamInfo<std::pair<uint8_t, uint8_t>>& info) {
                             return std::string(info.param.first ? "SecondGame" : "FirstGame") + "ReturnGroup" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
